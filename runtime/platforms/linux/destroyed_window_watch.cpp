#include "destroyed_window_watch.h"

#include <QCoreApplication>
#include <QWidget>

#ifdef FORMS_HAS_XCB
#include <xcb/xproto.h>
#endif

DestroyedWindowWatch::DestroyedWindowWatch(const QWidget& window) : window_(window)
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

DestroyedWindowWatch::~DestroyedWindowWatch()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool DestroyedWindowWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/)
{
#ifdef FORMS_HAS_XCB
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event another client sent.
    if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
        return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    if (window_.internalWinId() != 0 && destroyed->window == window_.internalWinId())
        QCoreApplication::quit();
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
#endif
    return false;
}
