#include <memory>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>

#include "announcer.h"
#include "platform.h"
#include "read_aloud.h"

// What the program's own voice is handed to say, through a voice that
// writes it down, and its entries in the window's menus.
class ReadAloudTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void nothingIsOpenedOrSaidUntilItIsTurnedOn();
    void onceOnItSaysEachAnnouncementAndWhereTheFocusGoes();
    void aTextIsReadFromTheCaretsLine_data();
    void aTextIsReadFromTheCaretsLine();
    void theStopKeyStopsTheVoice();
    void theChoiceIsRememberedButNotOverAScreenReader_data();
    void theChoiceIsRememberedButNotOverAScreenReader();
    void theEntrySaysWhyTheVoiceCannotSpeak_data();
    void theEntrySaysWhyTheVoiceCannotSpeak();
    void theMenusHoldItsEntries_data();
    void theMenusHoldItsEntries();
};

namespace {

const QString Explanation = QStringLiteral("Първи ред.\nВтори ред.\nТрети ред.");

class WrittenVoice final : public Voice {
public:
    WrittenVoice(QStringList& said, Status status) : said_(said) { setStatus(status); }
    void say(const QString& text) override { said_ << text; }
    void stop() override { said_ << QStringLiteral("(stop)"); }

private:
    QStringList& said_;
};

// A window with what the voice meets: an announcer, a text and a slider.
struct Fixture {
    explicit Fixture(bool screenReaderRuns = false, Voice::Status status = Voice::Status::Ready)
        : announcer(new Announcer(&window))
        , text(new QPlainTextEdit(Explanation, &window))
        , slider(new QScrollBar(Qt::Horizontal, &window))
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(text);
        layout->addWidget(slider);
        text->setAccessibleName(QStringLiteral("Обяснение"));
        slider->setAccessibleName(QStringLiteral("Дял"));
        slider->setRange(0, 100);
        slider->setFocusPolicy(Qt::StrongFocus);
        readAloud = std::make_unique<ReadAloud>(
            window,
            [this, status] {
                ++opened;
                return std::make_unique<WrittenVoice>(said, status);
            },
            [screenReaderRuns](QObject*, const std::function<void(bool)>& answer) { answer(screenReaderRuns); });
        readAloud->addTextReading(*text, QStringLiteral("Прочети обяснението"));
        window.show();
        window.activateWindow();
        active = QTest::qWaitForWindowActive(&window);
        text->setFocus();
    }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier | Qt::ShiftModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    void turnOn()
    {
        press(Qt::Key_R);
        said.clear();
    }

    QWidget window;
    bool active = false; // shortcuts work in the active window
    Announcer* announcer;
    QPlainTextEdit* text;
    QScrollBar* slider;
    QStringList said;
    int opened = 0;
    std::unique_ptr<ReadAloud> readAloud;
};

QStringList EntriesOf(const QMenu& menu)
{
    QStringList entries;
    for (const QAction* action : menu.actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return entries;
}

} // namespace

void ReadAloudTest::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void ReadAloudTest::init()
{
    QSettings().clear();
}

void ReadAloudTest::nothingIsOpenedOrSaidUntilItIsTurnedOn()
{
    Fixture fixture;
    QVERIFY(fixture.active);
    fixture.announcer->announce(QStringLiteral("Октаново число 1."));
    fixture.slider->setFocus();
    fixture.press(Qt::Key_T);
    QCOMPARE(fixture.opened, 0);
    QVERIFY(!fixture.readAloud->isOn());

    fixture.press(Qt::Key_R);
    QVERIFY(fixture.readAloud->isOn());
    QCOMPARE(fixture.opened, 1);
    QCOMPARE(fixture.said, QStringList{QStringLiteral("Четене на глас: включено.")});
}

void ReadAloudTest::onceOnItSaysEachAnnouncementAndWhereTheFocusGoes()
{
    Fixture fixture;
    fixture.turnOn();
    fixture.announcer->announce(QStringLiteral("Октаново число 35."));
    fixture.slider->setValue(35);
    fixture.slider->setFocus();
    fixture.slider->setAccessibleDescription(QStringLiteral("Октаново число 35."));
    fixture.text->setFocus();
    fixture.slider->setFocus();
    QCOMPARE(fixture.said,
        (QStringList{QStringLiteral("Октаново число 35."), QStringLiteral("Дял. 35"), QStringLiteral("Обяснение"),
            QStringLiteral("Дял. Октаново число 35.")}));

    fixture.press(Qt::Key_R);
    fixture.said.clear();
    fixture.announcer->announce(QStringLiteral("Октаново число 36."));
    fixture.text->setFocus();
    QCOMPARE(fixture.said, QStringList{});
}

void ReadAloudTest::aTextIsReadFromTheCaretsLine_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("read");
    QTest::newRow("the caret at the top") << 0 << Explanation;
    QTest::newRow("the caret on the second line") << 1 << QStringLiteral("Втори ред.\nТрети ред.");
    QTest::newRow("the caret on the last line") << 2 << QStringLiteral("Трети ред.");
}

void ReadAloudTest::aTextIsReadFromTheCaretsLine()
{
    QFETCH(int, line);
    QFETCH(QString, read);
    Fixture fixture;
    fixture.turnOn();
    QTextCursor cursor = fixture.text->textCursor();
    cursor.movePosition(QTextCursor::Down, QTextCursor::MoveAnchor, line);
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
    fixture.text->setTextCursor(cursor);
    fixture.press(Qt::Key_T);
    QCOMPARE(fixture.said, QStringList{read});
}

void ReadAloudTest::theStopKeyStopsTheVoice()
{
    Fixture fixture;
    fixture.turnOn();
    fixture.press(Qt::Key_T);
    fixture.press(Qt::Key_Escape, Qt::NoModifier);
    QCOMPARE(fixture.said, (QStringList{Explanation, QStringLiteral("(stop)")}));
}

void ReadAloudTest::theChoiceIsRememberedButNotOverAScreenReader_data()
{
    QTest::addColumn<bool>("screenReaderRuns");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("entry");
    QTest::newRow("no screen reader") << false << true << QStringLiteral("Чети на глас");
    QTest::newRow("a screen reader running") << true << false << QStringLiteral("Чети на глас (работи екранен четец)");
}

void ReadAloudTest::theChoiceIsRememberedButNotOverAScreenReader()
{
    QFETCH(bool, screenReaderRuns);
    QFETCH(bool, on);
    QFETCH(QString, entry);
    {
        Fixture first;
        first.turnOn();
    }
    Fixture next(screenReaderRuns);
    QCOMPARE(next.readAloud->isOn(), on);
    QCOMPARE(next.readAloud->switchAction().text(), entry);
    QCOMPARE(next.opened, on ? 1 : 0);

    // Turned on over the screen reader, it speaks.
    if (!on) {
        next.turnOn();
        next.announcer->announce(QStringLiteral("Октаново число 2."));
        QCOMPARE(next.said, QStringList{QStringLiteral("Октаново число 2.")});
    }
}

void ReadAloudTest::theEntrySaysWhyTheVoiceCannotSpeak_data()
{
    QTest::addColumn<Voice::Status>("status");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("readable");
    QTest::newRow("a voice of the language") << Voice::Status::Ready << QStringLiteral("Чети на глас") << true;
    QTest::newRow("no voice of the language")
        << Voice::Status::NoLanguage << QStringLiteral("Чети на глас (няма български глас)") << false;
    QTest::newRow("no speech service") << Voice::Status::Unavailable
                                       << QStringLiteral("Чети на глас (гласът не е достъпен)") << false;
}

void ReadAloudTest::theEntrySaysWhyTheVoiceCannotSpeak()
{
    QFETCH(Voice::Status, status);
    QFETCH(QString, entry);
    QFETCH(bool, readable);
    Fixture fixture(false, status);
    fixture.turnOn();
    QCOMPARE(fixture.readAloud->switchAction().text(), entry);
    QVERIFY(fixture.readAloud->isOn());
    fixture.press(Qt::Key_T);
    QCOMPARE(fixture.said.size(), readable ? 1 : 0);
}

void ReadAloudTest::theMenusHoldItsEntries_data()
{
    QTest::addColumn<bool>("onTheText");
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("the right button on the window") << false << false;
    QTest::newRow("the right button on the text") << true << false;
    // Where the window system opens the menu on Shift+F10, it is its own.
    if (!SystemOpensContextMenuOnShiftF10())
        QTest::newRow("Shift+F10 in the text") << true << true;
}

void ReadAloudTest::theMenusHoldItsEntries()
{
    QFETCH(bool, onTheText);
    QFETCH(bool, byKeyboard);
    Fixture fixture;
    if (byKeyboard) {
        QTest::keyClick(fixture.text, Qt::Key_F10, Qt::ShiftModifier);
    } else {
        QWidget* target = onTheText ? fixture.text->viewport() : &fixture.window;
        const QPoint at = onTheText ? target->rect().center() : QPoint(2, 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
    }
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    const QStringList entries = EntriesOf(*menu);
    const QStringList own{
        QStringLiteral("Чети на глас"), QStringLiteral("Прочети обяснението"), QStringLiteral("Спри четенето")};
    QCOMPARE(entries.mid(entries.size() - 3), own);
    // The text's own entries (copy, select all) come first.
    QCOMPARE(entries.size() > 3, onTheText);
    QVERIFY(menu->actions().first()->isCheckable() || onTheText);
    menu->close();
}

QTEST_MAIN(ReadAloudTest)
#include "read_aloud_test.moc"
