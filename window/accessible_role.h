#pragma once

#include <QAccessibleWidget>

// Makes assistive technology meet every widget of class Widget in the given
// role instead of the one Qt would guess for a plain widget.
template <typename Widget, QAccessible::Role role>
void installAccessibleRole()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString& className, QObject* object) -> QAccessibleInterface* {
            if (className == QLatin1String(Widget::staticMetaObject.className()) && object->isWidgetType())
                return new QAccessibleWidget(static_cast<QWidget*>(object), role);
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(installed);
}
