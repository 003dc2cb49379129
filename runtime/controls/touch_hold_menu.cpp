#include "touch_hold_menu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWidget>

TouchHoldMenu::TouchHoldMenu(QWidget& widget) : QObject(&widget), widget_(widget)
{
    held_.setSingleShot(true);
    held_.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    connect(&held_, &QTimer::timeout, this, &TouchHoldMenu::openMenu);
    widget_.installEventFilter(this);
}

// A touch no child took reaches the widget as Qt's mouse events.
bool TouchHoldMenu::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        const auto& mouse = *static_cast<QMouseEvent*>(event);
        if (watched == &widget_ && mouse.source() == Qt::MouseEventSynthesizedByQt)
            follow(mouse);
        break;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void TouchHoldMenu::follow(const QMouseEvent& event)
{
    if (event.type() == QEvent::MouseButtonPress) {
        at_ = event.position();
        held_.start();
    } else if (event.type() == QEvent::MouseButtonRelease
        || (event.position() - at_).manhattanLength() >= QApplication::startDragDistance()) {
        held_.stop();
    }
}

void TouchHoldMenu::openMenu()
{
    const QPoint at = at_.toPoint();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, widget_.mapToGlobal(at));
    QCoreApplication::sendEvent(&widget_, &menu);
}
