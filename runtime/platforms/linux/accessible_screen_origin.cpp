#include "platform.h"

#include <cmath>
#include <cstdlib>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#ifdef FORMS_HAS_XCB
#include <xcb/xcb.h>
#endif

namespace {

// The X server knows the window's place to the pixel; Qt's logical
// coordinates round it to a logical one, a pixel off at 200 % when the
// window lies at an odd pixel.
std::optional<QPoint> placeFromXServer(const QWidget& window)
{
#ifdef FORMS_HAS_XCB
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    const QWindow* native = window.windowHandle();
    // Other platforms may offer the interface with no connection.
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr || native == nullptr || QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto cookie = xcb_translate_coordinates(connection, static_cast<xcb_window_t>(native->winId()), root, 0, 0);
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(connection, cookie, nullptr);
    if (reply == nullptr)
        return std::nullopt;
    const QPoint place(reply->dst_x, reply->dst_y);
    std::free(reply);
    return place;
#else
    Q_UNUSED(window);
    return std::nullopt;
#endif
}

// Elsewhere (Wayland, which tells no window its place, or no screen at
// all), from Qt's logical place: a screen's logical geometry starts where
// its pixels do.
QPoint placeFromLogical(const QWidget& window)
{
    const QPoint logical = window.mapToGlobal(QPoint());
    const QScreen* screen = window.screen();
    if (screen == nullptr)
        return logical;
    const QPoint origin = screen->geometry().topLeft();
    const QPointF scaled = QPointF(logical - origin) * screen->devicePixelRatio();
    return origin + QPoint(static_cast<int>(std::lround(scaled.x())), static_cast<int>(std::lround(scaled.y())));
}

} // namespace

std::optional<QPoint> AccessibleScreenOrigin(const QWidget& window)
{
    return placeFromXServer(window).value_or(placeFromLogical(window));
}
