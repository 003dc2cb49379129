#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

#include "touch_hold_menu.h"

// A widget with a label, which does nothing with a press, and a scroll bar,
// whose arrow repeats while held.
class TouchHoldMenuTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void aFingerHeldStillOpensTheMenuWhereItIs_data();
    void aFingerHeldStillOpensTheMenuWhereItIs();
    void theMouseHeldStillOpensNone();

private:
    std::unique_ptr<QWidget> window_;
    QLabel* label_ = nullptr;
    QScrollBar* bar_ = nullptr;
};

void TouchHoldMenuTest::init()
{
    window_ = std::make_unique<QWidget>();
    window_->resize(300, 200);
    window_->setContextMenuPolicy(Qt::CustomContextMenu);
    label_ = new QLabel(QStringLiteral("нормален хептан"), window_.get());
    label_->setGeometry(10, 10, 120, 40);
    bar_ = new QScrollBar(Qt::Horizontal, window_.get());
    bar_->setGeometry(10, 100, 280, 20);
    new TouchHoldMenu(*window_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TouchHoldMenuTest::cleanup()
{
    window_.reset();
}

void TouchHoldMenuTest::aFingerHeldStillOpensTheMenuWhereItIs_data()
{
    const int held = QGuiApplication::styleHints()->mousePressAndHoldInterval() + 200;
    QTest::addColumn<QPoint>("finger"); // in the window's pixels
    QTest::addColumn<int>("hold");      // ms before it moves or lifts
    QTest::addColumn<int>("travel");    // px it moves, then
    QTest::addColumn<bool>("opens");
    QTest::newRow("held on the label") << QPoint(40, 30) << held << 0 << true;
    QTest::newRow("held on the window itself") << QPoint(200, 60) << held << 0 << true;
    QTest::newRow("a tap") << QPoint(40, 30) << 0 << 0 << false;
    QTest::newRow("moved before the moment") << QPoint(40, 30) << 100 << 40 << false;
    QTest::newRow("held on the scroll bar, whose arrow repeats") << QPoint(280, 110) << held << 0 << false;
}

void TouchHoldMenuTest::aFingerHeldStillOpensTheMenuWhereItIs()
{
    QFETCH(QPoint, finger);
    QFETCH(int, hold);
    QFETCH(int, travel);
    QFETCH(bool, opens);
    static QPointingDevice* const screen = QTest::createTouchDevice();
    QSignalSpy asked(window_.get(), &QWidget::customContextMenuRequested);
    QTest::touchEvent(window_.get(), screen).press(0, finger, window_.get());
    QTest::qWait(hold);
    if (travel > 0) {
        for (int step = 1; step <= 4; ++step)
            QTest::touchEvent(window_.get(), screen).move(0, finger + QPoint(travel * step / 4, 0), window_.get());
        QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 200);
    }
    QTest::touchEvent(window_.get(), screen).release(0, finger, window_.get());
    QCOMPARE(asked.count(), opens ? 1 : 0);
    if (opens)
        QCOMPARE(asked.first().first().toPoint(), finger);
}

void TouchHoldMenuTest::theMouseHeldStillOpensNone()
{
    QSignalSpy asked(window_.get(), &QWidget::customContextMenuRequested);
    QTest::mousePress(label_, Qt::LeftButton, {}, QPoint(30, 20));
    QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 200);
    QTest::mouseRelease(label_, Qt::LeftButton, {}, QPoint(30, 20));
    QCOMPARE(asked.count(), 0);
}

QTEST_MAIN(TouchHoldMenuTest)
#include "touch_hold_menu_test.moc"
