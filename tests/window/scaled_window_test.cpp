#include <cmath>

#include <QApplication>
#include <QFrame>
#include <QScrollBar>
#include <QTest>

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

QTEST_MAIN(ScaledWindowTest)
#include "scaled_window_test.moc"
