/*
 * Presents a QAbstractSlider to assistive technology as a slider whose value can be read and set.
 * Once installFor has registered a factory, Qt asks it for an interface by class name, and the
 * value methods pass straight through to the widget.
 */
#include "slider_accessible.h"

#include <QAbstractSlider>

SliderAccessible::SliderAccessible(QAbstractSlider* slider)
    : QAccessibleWidget(slider, QAccessible::Slider)
{
}

void SliderAccessible::installFor(const char* className)
{
    // The first class name wins and later calls do nothing. Only the pointer is kept, so the
    // string must outlive the factory.
    static const char* installedFor = nullptr;
    if (installedFor != nullptr)
        return;
    installedFor = className;
    // Qt takes a plain function pointer here, so the lambda cannot capture; it reads the name from
    // the static.
    QAccessible::installFactory([](const QString& name, QObject* object) -> QAccessibleInterface* {
        if (name == QLatin1String(installedFor))
            if (auto* slider = qobject_cast<QAbstractSlider*>(object))
                return new SliderAccessible(slider);
        return nullptr;
    });
}

void* SliderAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast must come before the conversion to void*, which would otherwise lose the offset of
    // the value interface within the object.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant SliderAccessible::currentValue() const
{
    return slider()->value();
}

void SliderAccessible::setCurrentValue(const QVariant& value)
{
    // A value that does not convert becomes 0, and Qt keeps the result within the slider's range.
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
