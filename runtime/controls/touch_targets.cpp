#include "touch_targets.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWindow>

#include "form_scroll_bar.h"
#include "platform.h"

namespace {

// A target where the layout leaves room, the least one, and the fingertip
// assumed where a touch does not give its size: CSS pixels.
constexpr qreal kRoomyTarget = 44;
constexpr qreal kLeastTarget = 24;
constexpr qreal kFingertip = 24;

qreal distance(QPointF point, const QRectF& rect)
{
    const qreal dx = std::max({rect.left() - point.x(), 0.0, point.x() - rect.right()});
    const qreal dy = std::max({rect.top() - point.y(), 0.0, point.y() - rect.bottom()});
    return std::hypot(dx, dy);
}

// The rectangle grown, about its centre, to at least that wide.
QRectF widened(const QRectF& rect, qreal width)
{
    const qreal grow = std::max(0.0, (width - rect.width()) / 2);
    return rect.adjusted(-grow, 0, grow, 0);
}

bool isTouchDriven(const QWidget& widget)
{
    return qobject_cast<const QAbstractScrollArea*>(&widget) != nullptr
        || qobject_cast<const QAbstractSlider*>(&widget) != nullptr;
}

} // namespace

TouchTargets::TouchTargets(FormScrollBar& bar) : QObject(&bar), bar_(bar)
{
    // The window's native counterpart, where touches arrive, is made when
    // it is first shown.
    bar.installEventFilter(this);
}

qreal TouchTargets::pixels(qreal css) const
{
    return css / CssPixelsPerPixel();
}

// The band the bar's targets lie in, in its pixels: as tall as a roomy
// target, less where a control a finger drives lies above or below, never
// less than the least target; as wide as the bar and its arrows' targets.
QRectF TouchTargets::strip() const
{
    const QRectF bar = bar_.rect();
    const qreal middle = bar.center().y();
    const qreal least = std::max(bar.height(), pixels(kLeastTarget)) / 2;
    qreal above = std::max(bar.height() / 2, pixels(kRoomyTarget) / 2);
    qreal below = above;
    for (const QWidget* other : bar_.window()->findChildren<QWidget*>()) {
        if (other == &bar_ || other->isAncestorOf(&bar_) || bar_.isAncestorOf(other) || !other->isVisible()
            || !isTouchDriven(*other))
            continue;
        const QRectF there(bar_.mapFromGlobal(other->mapToGlobal(QPoint())), other->size());
        if (there.right() < bar.left() || there.left() > bar.right())
            continue;
        if (there.bottom() <= middle)
            above = std::min(above, middle - there.bottom());
        else if (there.top() >= middle)
            below = std::min(below, there.top() - middle);
    }
    const qreal ends = std::max(0.0, (pixels(kRoomyTarget) - bar.height()) / 2);
    return {QPointF(bar.left() - ends, middle - std::max(above, least)),
        QPointF(bar.right() + ends, middle + std::max(below, least))};
}

std::optional<QPointF> TouchTargets::hotSpot(QPointF point, qreal contact) const
{
    const auto part = [this](QStyle::SubControl control) { return QRectF(bar_.part(control)); };
    const QRectF band = strip();
    const qreal reach = (contact > 0 ? contact : pixels(kFingertip)) / 2;
    const bool onBand = band.contains(point);
    // The nearest of the arrows and the thumb whose target the touch meets.
    std::optional<QRectF> nearest;
    for (const QRectF& rect : std::array{
             part(QStyle::SC_ScrollBarSubLine), part(QStyle::SC_ScrollBarAddLine), part(QStyle::SC_ScrollBarSlider)}) {
        const QRectF wide = widened(rect, pixels(kRoomyTarget));
        const QRectF target(wide.left(), band.top(), wide.width(), band.height());
        const bool met = (onBand && target.contains(point)) || distance(point, rect) <= reach;
        if (met && (!nearest || distance(point, rect) < distance(point, *nearest)))
            nearest = rect;
    }
    if (nearest)
        return nearest->center();
    const QRectF track = part(QStyle::SC_ScrollBarGroove);
    if ((onBand || distance(point, track) <= reach) && point.x() >= track.left() && point.x() <= track.right())
        return QPointF(point.x(), track.center().y());
    return std::nullopt;
}

bool TouchTargets::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &bar_ && event->type() == QEvent::Show && !window_) {
        window_ = bar_.window()->windowHandle();
        if (window_)
            window_->installEventFilter(this);
    }
    if (watched == window_ && event->isPointerEvent()) {
        switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel: return touch(*static_cast<QTouchEvent*>(event));
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

// True for a touch the bar took; the rest go on as Qt would send them.
bool TouchTargets::touch(QTouchEvent& event)
{
    const QList<QEventPoint>& points = event.points();
    if (points.isEmpty())
        return false;
    if (finger_ < 0) {
        if (event.type() != QEvent::TouchBegin)
            return false;
        const QEventPoint& first = points.first();
        const QPointF at = bar_.mapFrom(bar_.window(), first.position());
        const QSizeF contact = first.ellipseDiameters();
        const auto hot = hotSpot(at, std::max(contact.width(), contact.height()));
        if (!hot || !bar_.isEnabled())
            return false;
        finger_ = first.id();
        grip_ = *hot - at;
        last_ = *hot;
        sendMouse(QEvent::MouseButtonPress, *hot, event);
        event.accept();
        return true;
    }
    const auto ours = std::ranges::find(points, finger_, &QEventPoint::id);
    if (ours != points.end())
        last_ = bar_.mapFrom(bar_.window(), ours->position()) + grip_;
    const bool lifted = event.type() == QEvent::TouchCancel || event.type() == QEvent::TouchEnd
        || (ours != points.end() && ours->state() == QEventPoint::Released);
    sendMouse(lifted ? QEvent::MouseButtonRelease : QEvent::MouseMove, last_, event);
    if (lifted)
        finger_ = -1;
    event.accept();
    return true;
}

void TouchTargets::sendMouse(QEvent::Type type, QPointF at, const QTouchEvent& touch)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent mouse(type, at, bar_.mapTo(bar_.window(), at), bar_.mapToGlobal(at), Qt::LeftButton, held,
        touch.modifiers(), touch.pointingDevice());
    QCoreApplication::sendEvent(&bar_, &mouse);
}
