#pragma once

#include <QAccessibleWidget>

// Makes assistive technology meet every widget of class Widget through an
// Interface made as Interface(widget, arguments...), instead of the one Qt
// would guess for it.
template <typename Widget, typename Interface, auto... arguments>
void installAccessibleInterface()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString& className, QObject* object) -> QAccessibleInterface* {
            if (className == QLatin1String(Widget::staticMetaObject.className()) && object->isWidgetType())
                return new Interface(static_cast<Widget*>(object), arguments...);
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(installed);
}

// The same for a plain widget in the given role.
template <typename Widget, QAccessible::Role role>
void installAccessibleRole()
{
    installAccessibleInterface<Widget, QAccessibleWidget, role>();
}
