#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QPlainTextEdit>
#include <QTest>

#include "text_box_accessible.h"

// What screen readers read of a text box: its text by the lines it shows,
// by words and by paragraphs, each character where it is drawn, and edits
// only where the box takes them.
class TextBoxAccessibleTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void unitsAtAnOffsetAreTheShownOnes_data();
    void unitsAtAnOffsetAreTheShownOnes();
    void aPointOverACharacterFindsThatCharacter_data();
    void aPointOverACharacterFindsThatCharacter();
    void assistiveTechnologyEditsOnlyWhatTheKeyboardMay();

private:
    QPlainTextEdit box_;
    TextBoxAccessible* accessible_ = nullptr;
};

namespace {

// Two paragraphs; the box is narrow enough to wrap the first after "two ".
const QString kText = QStringLiteral("one two three\nfour");

struct Unit {
    QString text;
    int start;
    int end;
};

Unit unitOf(QAccessibleTextInterface& text, int offset, QAccessible::TextBoundaryType type, int direction)
{
    Unit unit{{}, -2, -2};
    if (direction < 0)
        unit.text = text.textBeforeOffset(offset, type, &unit.start, &unit.end);
    else if (direction > 0)
        unit.text = text.textAfterOffset(offset, type, &unit.start, &unit.end);
    else
        unit.text = text.textAtOffset(offset, type, &unit.start, &unit.end);
    return unit;
}

} // namespace

void TextBoxAccessibleTest::initTestCase()
{
    box_.setPlainText(kText);
    box_.setReadOnly(true);
    box_.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QFontMetrics metrics(box_.font());
    box_.resize(metrics.horizontalAdvance(QStringLiteral("one two thr")) + 2 * box_.frameWidth() + 8, 100);
    box_.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box_));
    accessible_ = new TextBoxAccessible(&box_);
    QAccessible::registerAccessibleInterface(accessible_);
}

void TextBoxAccessibleTest::unitsAtAnOffsetAreTheShownOnes_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QAccessible::TextBoundaryType>("type");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::newRow("the first line, as wrapped") << 2 << QAccessible::LineBoundary << 0 << "one two" << 0 << 7;
    QTest::newRow("the wrapped rest of the paragraph") << 9 << QAccessible::LineBoundary << 0 << "three" << 8 << 13;
    QTest::newRow("the line after the first") << 2 << QAccessible::LineBoundary << 1 << "three" << 8 << 13;
    QTest::newRow("the line before the last") << 15 << QAccessible::LineBoundary << -1 << "three" << 8 << 13;
    QTest::newRow("before the first line, the first") << 0 << QAccessible::LineBoundary << -1 << "one two" << 0 << 7;
    QTest::newRow("a word") << 5 << QAccessible::WordBoundary << 0 << "two" << 4 << 7;
    QTest::newRow("a paragraph across its lines")
        << 2 << QAccessible::ParagraphBoundary << 0 << "one two three" << 0 << 13;
    QTest::newRow("the word after, past the space") << 1 << QAccessible::WordBoundary << 1 << "two" << 4 << 7;
    QTest::newRow("the word before, past the space") << 5 << QAccessible::WordBoundary << -1 << "one" << 0 << 3;
    QTest::newRow("after the last line, the last") << 15 << QAccessible::LineBoundary << 1 << "four" << 14 << 18;
    QTest::newRow("the whole text") << 5 << QAccessible::NoBoundary << 0 << kText << 0 << 18;
}

void TextBoxAccessibleTest::unitsAtAnOffsetAreTheShownOnes()
{
    QFETCH(int, offset);
    QFETCH(QAccessible::TextBoundaryType, type);
    QFETCH(int, direction);
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    const Unit unit = unitOf(*accessible_->textInterface(), offset, type, direction);
    QCOMPARE(unit.text, text);
    QCOMPARE(unit.start, start);
    QCOMPARE(unit.end, end);
}

void TextBoxAccessibleTest::aPointOverACharacterFindsThatCharacter_data()
{
    QTest::addColumn<int>("offset");
    QTest::newRow("the first") << 0;
    QTest::newRow("one inside a word") << 5;
    QTest::newRow("the first of a wrapped line") << 8;
    QTest::newRow("the first of the second paragraph") << 14;
    QTest::newRow("the last") << 17;
}

void TextBoxAccessibleTest::aPointOverACharacterFindsThatCharacter()
{
    QFETCH(int, offset);
    QAccessibleTextInterface& text = *accessible_->textInterface();
    const QRect character = text.characterRect(offset);
    QVERIFY(character.isValid());
    QVERIFY(accessible_->rect().contains(character));
    QCOMPARE(text.offsetAtPoint(character.center()), offset);
}

void TextBoxAccessibleTest::assistiveTechnologyEditsOnlyWhatTheKeyboardMay()
{
    QAccessibleEditableTextInterface& editable = *accessible_->editableTextInterface();
    editable.insertText(0, QStringLiteral("zero "));
    QCOMPARE(box_.toPlainText(), kText);
    QVERIFY(accessible_->state().readOnly);

    box_.setReadOnly(false);
    editable.replaceText(0, 3, QStringLiteral("zero"));
    QCOMPARE(box_.toPlainText(), QStringLiteral("zero two three\nfour"));
    QVERIFY(accessible_->state().editable);
    box_.setPlainText(kText);
    box_.setReadOnly(true);
}

QTEST_MAIN(TextBoxAccessibleTest)
#include "text_box_accessible_test.moc"
