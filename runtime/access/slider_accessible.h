#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class QAbstractSlider;

// Presents a scroll bar that serves as a slider as what it is: a slider,
// with its value, minimum, maximum and step, and the value as its text, which
// screen readers on Windows read from UI Automation's Value pattern.
class SliderAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SliderAccessible(QAbstractSlider* slider);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    QAbstractSlider* slider() const;
};
