#pragma once

#include "screen_accessible.h"

// Makes assistive technology meet every widget of class Widget that lies in
// a window of class Window through an Interface made as
// Interface(widget, arguments...), instead of the one Qt would guess for it.
template <typename Window, typename Widget, typename Interface, auto... arguments>
void installAccessibleInterfaceIn()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString& className, QObject* object) -> QAccessibleInterface* {
            if (className != QLatin1String(Widget::staticMetaObject.className()) || !object->isWidgetType())
                return nullptr;
            auto* widget = static_cast<Widget*>(object);
            if (qobject_cast<Window*>(widget->window()) == nullptr)
                return nullptr;
            return new Interface(widget, arguments...);
        });
        return true;
    }();
    Q_UNUSED(installed);
}

// The same in any window.
template <typename Widget, typename Interface, auto... arguments>
void installAccessibleInterface()
{
    installAccessibleInterfaceIn<QWidget, Widget, Interface, arguments...>();
}

// The same for a plain widget in the given role.
template <typename Widget, QAccessible::Role role>
void installAccessibleRole()
{
    installAccessibleInterface<Widget, ScreenAccessible, role>();
}
