#include "form_scroll_bar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionSlider>

FormScrollBar::FormScrollBar(QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent)
{
    // Qt's menu (scroll here, left edge, ...) is no part of the slider, and
    // its jumps would be changes no arrow, click or key makes.
    setContextMenuPolicy(Qt::NoContextMenu);
}

void FormScrollBar::keyPressEvent(QKeyEvent* event)
{
    held_ = event->isAutoRepeat();
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        triggerAction(SliderSingleStepSub);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        triggerAction(SliderSingleStepAdd);
        break;
    case Qt::Key_PageUp:
        triggerAction(SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        triggerAction(SliderPageStepAdd);
        break;
    case Qt::Key_Home:
        triggerAction(SliderToMinimum);
        break;
    case Qt::Key_End:
        triggerAction(SliderToMaximum);
        break;
    default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    event->accept();
}

void FormScrollBar::keyReleaseEvent(QKeyEvent* event)
{
    QScrollBar::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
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
    if (!held_)
        return;
    held_ = false;
    emit letGo();
}

void FormScrollBar::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus())
        return;
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect thumb = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRect(thumb.adjusted(2, 2, -2, -2));
}
