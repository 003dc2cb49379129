#include <memory>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include "form_scroll_bar.h"
#include "touch_targets.h"

// Where a finger works a scroll bar, by the size of its contact and the room
// the layout leaves: the bar of a 17-pixel slider, as a window lays it out.
class TouchTargetsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void aTouchMeetsAnArrowByItsContactAndTheRoomAround_data();
    void aTouchMeetsAnArrowByItsContactAndTheRoomAround();
};

void TouchTargetsTest::initTestCase()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void TouchTargetsTest::aTouchMeetsAnArrowByItsContactAndTheRoomAround_data()
{
    QTest::addColumn<QPointF>("fromArrow"); // from the right arrow's middle
    QTest::addColumn<qreal>("contact");     // its width; 0 where the touch gives none
    QTest::addColumn<bool>("textBelow");    // a text box 5 px under the bar
    QTest::addColumn<bool>("meets");
    QTest::newRow("a fingertip 21 px up, in a roomy target") << QPointF(0, -21) << 0.0 << false << true;
    QTest::newRow("a fingertip 30 px up, past target and tip") << QPointF(0, -30) << 0.0 << false << false;
    QTest::newRow("a 50-px contact 30 px up reaches it") << QPointF(0, -30) << 50.0 << false << true;
    QTest::newRow("a 2-px contact 10 px up, in the least target") << QPointF(0, -10) << 2.0 << false << true;
    QTest::newRow("a 2-px contact 20 px down, with room") << QPointF(0, 20) << 2.0 << false << true;
    QTest::newRow("a 2-px contact 20 px down, a text box there") << QPointF(0, 20) << 2.0 << true << false;
    QTest::newRow("a 2-px contact 20 px beside, past the bar's end") << QPointF(20, 0) << 2.0 << false << true;
}

void TouchTargetsTest::aTouchMeetsAnArrowByItsContactAndTheRoomAround()
{
    QFETCH(QPointF, fromArrow);
    QFETCH(qreal, contact);
    QFETCH(bool, textBelow);
    QFETCH(bool, meets);
    QWidget window;
    window.resize(480, 260);
    auto* bar = new FormScrollBar(&window);
    bar->setGeometry(80, 136, 321, 17);
    bar->setRange(0, 100);
    bar->setPageStep(1);
    if (textBelow)
        (new QPlainTextEdit(&window))->setGeometry(8, 158, 457, 80);
    const TouchTargets targets(*bar);
    window.show();
    const QPointF arrow = QRectF(bar->part(QStyle::SC_ScrollBarAddLine)).center();
    const auto hot = targets.hotSpot(arrow + fromArrow, contact);
    QCOMPARE(hot.has_value(), meets);
    if (meets)
        QCOMPARE(*hot, arrow);
}

QTEST_MAIN(TouchTargetsTest)
#include "touch_targets_test.moc"
