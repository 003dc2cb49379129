#include "slider_accessible.h"

#include <QAbstractSlider>

SliderAccessible::SliderAccessible(QAbstractSlider* slider, QAccessible::Role role) : ScreenAccessible(slider, role)
{
}

void* SliderAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return ScreenAccessible::interface_cast(type);
}

QString SliderAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return QString::number(slider()->value());
    return ScreenAccessible::text(t);
}

QVariant SliderAccessible::currentValue() const
{
    return slider()->value();
}

void SliderAccessible::setCurrentValue(const QVariant& value)
{
    slider()->setValue(value.toInt());
}

QVariant SliderAccessible::maximumValue() const
{
    return slider()->maximum();
}

QVariant SliderAccessible::minimumValue() const
{
    return slider()->minimum();
}

QVariant SliderAccessible::minimumStepSize() const
{
    return slider()->singleStep();
}

QAbstractSlider* SliderAccessible::slider() const
{
    return static_cast<QAbstractSlider*>(object());
}
