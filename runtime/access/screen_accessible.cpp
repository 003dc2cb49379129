/*
 * Converts rectangles and points between a widget's own coordinates and those of assistive
 * technology. Both directions ask AccessibleScreenOrigin first: given an origin they go through
 * the window and scale by its pixel ratio, otherwise Qt does the mapping.
 */
#include "screen_accessible.h"

#include <cmath>

#include <QWidget>

#include "platform.h"

namespace {

int scaled(int logical, qreal ratio)
{
    return static_cast<int>(std::lround(logical * ratio));
}

} // namespace

// Each edge falls on the screen's pixel nearest it, as the window is drawn.
QRect toAccessibleScreen(const QWidget& widget, const QRect& local)
{
    const QWidget& window = *widget.window();
    const std::optional<QPoint> origin = AccessibleScreenOrigin(window);
    if (!origin)
        return {widget.mapToGlobal(local.topLeft()), local.size()};
    const qreal ratio = window.devicePixelRatioF();
    const QPoint inWindow = widget.mapTo(&window, local.topLeft());
    const QPoint topLeft(scaled(inWindow.x(), ratio), scaled(inWindow.y(), ratio));
    const QPoint bottomRight(scaled(inWindow.x() + local.width(), ratio), scaled(inWindow.y() + local.height(), ratio));
    // QRect counts its bottom right corner as inside, hence the -1. At ratio 1.5, x 3 and width 10
    // give edges 5 and 20, so columns 5 to 19, and a neighbour starting at 13 begins at 20.
    return QRect(topLeft, bottomRight).adjusted(0, 0, -1, -1).translated(*origin);
}

QPoint fromAccessibleScreen(const QWidget& widget, const QPoint& point)
{
    const QWidget& window = *widget.window();
    const std::optional<QPoint> origin = AccessibleScreenOrigin(window);
    if (!origin)
        return widget.mapFromGlobal(point);
    const qreal ratio = window.devicePixelRatioF();
    // Rounded down, not towards zero: -1 / 1.5 must become -1, outside the window, not 0.
    const QPointF inWindow = QPointF(point - *origin) / ratio;
    return widget.mapFrom(
        &window, QPoint(static_cast<int>(std::floor(inWindow.x())), static_cast<int>(std::floor(inWindow.y()))));
}

QRect ScreenAccessible::rect() const
{
    // A hidden widget has no place at all.
    if (!widget()->isVisible())
        return {};
    return toAccessibleScreen(*widget(), widget()->rect());
}
