#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QTest>

#include "form_scroll_bar.h"

// What screen readers find of a scroll bar that serves as a slider: on
// Windows, UI Automation's RangeValue pattern reads the value interface and
// its Value pattern the value's text.
class SliderAccessibleTest : public QObject {
    Q_OBJECT

private slots:
    void aScrollBarIsASliderWithItsRangeAndStep();
    void theValuesTextIsItsNumber_data();
    void theValuesTextIsItsNumber();
    void settingTheValueMovesTheScrollBar();
};

namespace {

struct Fixture {
    Fixture()
    {
        bar.setRange(0, 100);
        bar.setPageStep(10);
    }
    QAccessibleInterface* accessible() { return QAccessible::queryAccessibleInterface(&bar); }
    FormScrollBar bar;
};

} // namespace

void SliderAccessibleTest::aScrollBarIsASliderWithItsRangeAndStep()
{
    Fixture fixture;
    QAccessibleInterface* accessible = fixture.accessible();
    QCOMPARE(accessible->role(), QAccessible::Slider);
    QAccessibleValueInterface* value = accessible->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), 100);
    QCOMPARE(value->minimumStepSize().toInt(), 1);
}

void SliderAccessibleTest::theValuesTextIsItsNumber_data()
{
    QTest::addColumn<int>("value");
    QTest::newRow("the lower end") << 0;
    QTest::newRow("between") << 35;
    QTest::newRow("the upper end") << 100;
}

void SliderAccessibleTest::theValuesTextIsItsNumber()
{
    QFETCH(int, value);
    Fixture fixture;
    fixture.bar.setValue(value);
    QCOMPARE(fixture.accessible()->text(QAccessible::Value), QString::number(value));
    QCOMPARE(fixture.accessible()->valueInterface()->currentValue().toInt(), value);
}

void SliderAccessibleTest::settingTheValueMovesTheScrollBar()
{
    Fixture fixture;
    fixture.accessible()->valueInterface()->setCurrentValue(42);
    QCOMPARE(fixture.bar.value(), 42);
    QCOMPARE(fixture.accessible()->text(QAccessible::Value), QStringLiteral("42"));
}

QTEST_MAIN(SliderAccessibleTest)
#include "slider_accessible_test.moc"
