#pragma once

#include "screen_accessible.h"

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

// The same, only for the widgets of class Widget that lie in a window of
// class Window: the toolkit's own dialogs keep the toolkit's.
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

// The same for a plain widget in the given role.
template <typename Widget, QAccessible::Role role>
void installAccessibleRole()
{
    installAccessibleInterface<Widget, ScreenAccessible, role>();
}
