#pragma once

#include <QAccessibleValueInterface>

#include "screen_accessible.h"

class QAbstractSlider;

// Presents a scroll bar that serves as a slider as what it is, a slider
// (or, in the role given, a plain scroll bar): with its value, minimum,
// maximum and step, and the value as its text, which screen readers on
// Windows read from UI Automation's Value pattern.
class SliderAccessible final : public ScreenAccessible, public QAccessibleValueInterface {
public:
    explicit SliderAccessible(QAbstractSlider* slider, QAccessible::Role role = QAccessible::Slider);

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
