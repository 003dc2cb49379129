#include <cmath>

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QScrollBar>
#include <QTest>

#include "platform.h"
#include "tarvelin_window.h"

// Runs with QT_SCALE_FACTOR set: the window keeps its logical size and the
// bar is drawn at the device pixel ratio, in pure colours.
class ScaledWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void windowKeepsItsLogicalSize();
    void barIsSharpAndSplitsAtTheScaledColumn_data();
    void barIsSharpAndSplitsAtTheScaledColumn();
    void assistiveTechnologyFindsEachControlWhereTheScreenShowsIt_data();
    void assistiveTechnologyFindsEachControlWhereTheScreenShowsIt();

private:
    TarvelinWindow window_;
};

void ScaledWindowTest::initTestCase()
{
    QVERIFY(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
    window_.load();
    window_.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window_));
}

void ScaledWindowTest::windowKeepsItsLogicalSize()
{
    QCOMPARE(window_.size(), QSize(476, 345));
    QCOMPARE(window_.devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
}

void ScaledWindowTest::barIsSharpAndSplitsAtTheScaledColumn_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("splitColumn"); // logical column where heptane starts
    QTest::newRow("1") << 1 << 2;
    QTest::newRow("35") << 35 << 101;
    QTest::newRow("50") << 50 << 144;
}

void ScaledWindowTest::barIsSharpAndSplitsAtTheScaledColumn()
{
    QFETCH(int, value);
    QFETCH(int, splitColumn);
    window_.findChild<QScrollBar*>(QStringLiteral("HScroll1"))->setValue(value);
    auto* picture = window_.findChild<QFrame*>(QStringLiteral("Picture1"));
    const qreal ratio = picture->devicePixelRatioF();
    const QImage grabbed = picture->grab().toImage();
    QCOMPARE(grabbed.devicePixelRatio(), ratio);
    const QRect drawingArea(picture->contentsRect().topLeft() * ratio, QSize(285, 45) * ratio);
    const QImage shown = grabbed.copy(drawingArea);

    // The split falls on the device pixel nearest its scaled position.
    const int firstHeptane = static_cast<int>(std::floor(splitColumn * ratio + 0.5));
    for (int y : {0, shown.height() / 2, shown.height() - 1}) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor expected = x < firstHeptane ? QColor(210, 30, 30) : QColor(100, 130, 230);
            QCOMPARE(QColor(shown.pixel(x, y)), expected);
        }
    }
}

void ScaledWindowTest::assistiveTechnologyFindsEachControlWhereTheScreenShowsIt_data()
{
    QTest::addColumn<QString>("control");
    for (const char* name : {"Label1(1)", "Label2(0)", "Picture1", "HScroll1", "Text1(0)"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// Where the platform's assistive technology counts the screen's own pixels,
// a control's rectangle is the pixels it covers, and a point asked about
// finds the control under it.
void ScaledWindowTest::assistiveTechnologyFindsEachControlWhereTheScreenShowsIt()
{
    QFETCH(QString, control);
    const qreal ratio = AccessibleScreenOrigin(window_) ? window_.devicePixelRatioF() : 1;
    const auto* widget = window_.findChild<QWidget*>(control);
    QVERIFY(widget);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(widget));
    const QRect rect = accessible->rect();
    QVERIFY(std::abs(rect.width() - widget->width() * ratio) < 1);
    QVERIFY(std::abs(rect.height() - widget->height() * ratio) < 1);
    QVERIFY(std::abs(rect.x() - widget->mapToGlobal(QPoint()).x() * ratio) < 1);

    QAccessibleInterface* hit = QAccessible::queryAccessibleInterface(&window_)->childAt(
        rect.center().x(), rect.center().y());
    QCOMPARE(hit, accessible);
}

QTEST_MAIN(ScaledWindowTest)
#include "scaled_window_test.moc"
