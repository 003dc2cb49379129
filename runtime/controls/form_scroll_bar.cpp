#include "form_scroll_bar.h"

#include <optional>

#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionSlider>

#include "accessible_role.h"
#include "readable_colours.h"
#include "slider_accessible.h"

FormScrollBar::FormScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent)
{
    installAccessibleInterface<FormScrollBar, SliderAccessible>();
    // Qt's menu (scroll here, left edge, ...) is no part of the slider, and
    // its jumps would be changes no arrow, click or key makes.
    setContextMenuPolicy(Qt::NoContextMenu);
    // A drag changes the value once, on release.
    setTracking(false);
    // A repeating key's releases are not all marked as repeats: under a
    // screen reader's key handling a held key can show a plain release and
    // press between two repeats. A key counts as let go once no press has
    // followed its release for longer than repeats lie apart.
    keyLetGo_.setSingleShot(true);
    keyLetGo_.setInterval(kRepeatGap);
    connect(&keyLetGo_, &QTimer::timeout, this, &FormScrollBar::release);
}

namespace {

std::optional<QAbstractSlider::SliderAction> actionForKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up: return QAbstractSlider::SliderSingleStepSub;
    case Qt::Key_Right:
    case Qt::Key_Down: return QAbstractSlider::SliderSingleStepAdd;
    case Qt::Key_PageUp: return QAbstractSlider::SliderPageStepSub;
    case Qt::Key_PageDown: return QAbstractSlider::SliderPageStepAdd;
    case Qt::Key_Home: return QAbstractSlider::SliderToMinimum;
    case Qt::Key_End: return QAbstractSlider::SliderToMaximum;
    default: return std::nullopt;
    }
}

} // namespace

void FormScrollBar::keyPressEvent(QKeyEvent* event)
{
    const auto action = actionForKey(event->key());
    if (!action) {
        QScrollBar::keyPressEvent(event);
        return;
    }
    // Held from the press: a key may repeat before its first release.
    held_ = true;
    keyLetGo_.stop();
    // With tracking off, a key's step would also repaint the whole bar; it is
    // one change either way.
    setTracking(true);
    triggerAction(*action);
    setTracking(false);
    event->accept();
}

void FormScrollBar::keyReleaseEvent(QKeyEvent* event)
{
    QScrollBar::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
        keyLetGo_.start();
}

// A wheel notch is a change of its own, made with nothing held.
void FormScrollBar::wheelEvent(QWheelEvent* event)
{
    release();
    QScrollBar::wheelEvent(event);
}

// A release that goes elsewhere still lets go.
void FormScrollBar::focusOutEvent(QFocusEvent* event)
{
    QScrollBar::focusOutEvent(event);
    release();
}

void FormScrollBar::hideEvent(QHideEvent* event)
{
    QScrollBar::hideEvent(event);
    release();
}

void FormScrollBar::mousePressEvent(QMouseEvent* event)
{
    held_ = true;
    QMouseEvent left = asLeftButton(*event);
    QScrollBar::mousePressEvent(&left);
}

void FormScrollBar::mouseMoveEvent(QMouseEvent* event)
{
    QMouseEvent left = asLeftButton(*event);
    QScrollBar::mouseMoveEvent(&left);
}

// A released thumb changes the value inside the base handler, still held.
void FormScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    QMouseEvent left = asLeftButton(*event);
    QScrollBar::mouseReleaseEvent(&left);
    release();
}

// Fusion jumps the thumb to where the middle button is pressed; the design
// has one kind of click in the track, so the middle button acts as the left.
QMouseEvent FormScrollBar::asLeftButton(const QMouseEvent& event)
{
    const auto left = [](Qt::MouseButton button) { return button == Qt::MiddleButton ? Qt::LeftButton : button; };
    Qt::MouseButtons buttons = event.buttons();
    if (buttons.testFlag(Qt::MiddleButton))
        buttons = (buttons & ~Qt::MiddleButton) | Qt::LeftButton;
    return QMouseEvent(event.type(), event.position(), event.scenePosition(), event.globalPosition(),
        left(event.button()), buttons, event.modifiers(), event.pointingDevice());
}

void FormScrollBar::release()
{
    keyLetGo_.stop();
    if (!held_)
        return;
    held_ = false;
    emit letGo();
}

// Fusion marks every scroll bar as see-through, as a transient one is. A
// bar that stays shown paints all of its rectangle, so what lies beneath it,
// the picture box's frame and the legends, need not be painted first.
bool FormScrollBar::event(QEvent* event)
{
    const bool handled = QScrollBar::event(event);
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
        setAttribute(Qt::WA_OpaquePaintEvent, !style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this));
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        markColour_ = QColor();
    return handled;
}

void FormScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    paintedThumb_ = part(QStyle::SC_ScrollBarSlider);
    if (!hasFocus())
        return;
    if (!markColour_.isValid())
        markColour_ = focusMarkColour(
            palette().color(QPalette::Highlight), thumbColour(), palette().color(QPalette::ButtonText));
    QPainter painter(this);
    painter.setPen(QPen(markColour_, 2));
    painter.drawRect(paintedThumb_.adjusted(2, 2, -2, -2));
}

// What the style paints where the mark goes: its thumb is no colour of the
// palette (Fusion's is a gradient lighter than the button colour).
QColor FormScrollBar::thumbColour() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.state &= ~QStyle::State_MouseOver;
    option.activeSubControls = QStyle::SC_None;
    QImage image(size(), QImage::Format_RGB32);
    image.fill(palette().color(QPalette::Window));
    QPainter painter(&image);
    style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
    const QRect thumb = part(QStyle::SC_ScrollBarSlider);
    return image.pixelColor(thumb.left() + 2, thumb.center().y());
}

// A step of the value moves only the thumb: repaint where it was and where
// it is, not the whole bar and the controls it overlaps. At either end the
// style may draw the arrow buttons otherwise, so the whole bar is repainted.
void FormScrollBar::sliderChange(SliderChange change)
{
    if (change != SliderValueChange || !paintedThumb_.isValid() || value() == minimum() || value() == maximum()) {
        QScrollBar::sliderChange(change);
        return;
    }
    // The style draws the thumb's outline a little beyond its rectangle.
    update((paintedThumb_ | part(QStyle::SC_ScrollBarSlider)).adjusted(-kThumbOutline, 0, kThumbOutline, 0));
}

QRect FormScrollBar::part(QStyle::SubControl control) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, control, this);
}
