#include <memory>

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "faulty_controls.h"
#include "label.h"
#include "scroll_bar_parts.h"
#include "tarvelin_window.h"

namespace {

// How long a held button would go on repeating if nothing stopped it: some
// twenty steps after the first half second.
constexpr int kHeldOnMs = 1000;

void drag(QScrollBar* bar, int dx)
{
    const QPoint thumb = scrollBarPart(bar, QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
    QTest::mouseMove(bar, thumb + QPoint(dx, 0));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, thumb + QPoint(dx, 0));
}

} // namespace

// The first run-time error of a change stops the window: the report is its
// last word, and what the error left on view stays.
class RunTimeErrorTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void nothingRunsAfterTheFirstError_data();
    void nothingRunsAfterTheFirstError();

private:
    QScrollBar* slider() const { return window_->findChild<QScrollBar*>(QStringLiteral("HScroll1")); }
    QString caption(const char* name) const { return window_->findChild<QLabel*>(QLatin1String(name))->text(); }

    std::unique_ptr<TarvelinWindow> window_;
    std::unique_ptr<FaultyControls> faulty_;
};

void RunTimeErrorTest::initTestCase()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void RunTimeErrorTest::cleanup()
{
    window_.reset();
    faulty_.reset();
}

void RunTimeErrorTest::nothingRunsAfterTheFirstError_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<FaultRepeats>("repeats");
    // Each change sets two captions: the third call is the second change's
    // first, so the second change fails after it has drawn the bar.
    QTest::newRow("a button held on the right arrow") << "arrow" << FaultRepeats::Once;
    QTest::newRow("a button held in the track") << "track" << FaultRepeats::Once;
    QTest::newRow("a button held while every caption fails") << "arrow" << FaultRepeats::FromThenOn;
    QTest::newRow("keys pressed on after the error") << "keys" << FaultRepeats::Once;
    QTest::newRow("the thumb dragged on after the error") << "drag" << FaultRepeats::Once;
}

void RunTimeErrorTest::nothingRunsAfterTheFirstError()
{
    QFETCH(QString, gesture);
    QFETCH(FaultRepeats, repeats);
    window_ = std::make_unique<TarvelinWindow>();
    faulty_ = std::make_unique<FaultyControls>(*window_, Label::SetCaption, 3, repeats);
    window_->setHandlerControls(*faulty_);
    window_->load();
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    QScrollBar* bar = slider();
    bar->setFocus();
    QSignalSpy errors(window_.get(), &FormWindow::runTimeError);

    const bool held = gesture == "arrow" || gesture == "track";
    const QPoint pressed
        = scrollBarPart(bar, gesture == "arrow" ? QStyle::SC_ScrollBarAddLine : QStyle::SC_ScrollBarAddPage).center();
    const auto step = [&] {
        if (gesture == "keys")
            QTest::keyClick(bar, Qt::Key_Right);
        else
            drag(bar, scrollBarPart(bar, QStyle::SC_ScrollBarSlider).width());
    };
    int beforeError = 0;
    if (held) {
        QTest::mousePress(bar, Qt::LeftButton, {}, pressed);
        QTRY_COMPARE(errors.count(), 1);
        beforeError = bar->value() - 1;
    } else {
        step();
        beforeError = bar->value();
        step();
        QCOMPARE(errors.count(), 1);
    }
    QVERIFY(window_->hasStopped());
    const int atError = bar->value();
    QVERIFY(atError > beforeError);

    // The rest of the gesture, or more of it, runs nothing and moves nothing.
    if (held) {
        QVERIFY(!QTest::qWaitFor([&] { return bar->value() != atError || errors.count() > 1; }, kHeldOnMs));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, pressed);
    } else {
        step();
        step();
    }
    QCOMPARE(bar->value(), atError);
    QCOMPARE(errors.count(), 1);
    QCOMPARE(caption("Label1(1)"), QStringLiteral("Октаново число: %1").arg(beforeError));
    QCOMPARE(caption("Label1(2)"),
        QStringLiteral("нормален хептан : изо-октан = %1:%2").arg(100 - beforeError).arg(beforeError));
}

QTEST_MAIN(RunTimeErrorTest)
#include "run_time_error_test.moc"
