#include "picture_widget.h"

#include <QPaintEvent>
#include <QPainter>

#include "accessible_role.h"

PictureWidget::PictureWidget(QWidget* parent) : QFrame(parent)
{
    // Assistive technology meets the picture box as an image.
    installAccessibleRole<PictureWidget, QAccessible::Graphic>();
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    // The frame and the drawing cover every pixel: nothing beneath is repainted.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureWidget::clear()
{
    fills_.clear();
    // The frame stays as it is.
    update(contentsRect());
}

void PictureWidget::fillRect(const QRect& area, const QColor& colour)
{
    fills_.append({area, colour});
    update(contentsRect());
}

// Painting the few fills again costs no more than copying a kept image of
// them would, and keeps no image.
void PictureWidget::paintEvent(QPaintEvent* event)
{
    const QRect drawingArea = contentsRect();
    QPainter painter(this);
    if (!drawingArea.contains(event->rect()))
        paintFrame(painter);
    painter.translate(drawingArea.topLeft());
    const QRect inside(QPoint(), drawingArea.size());
    painter.fillRect(inside, palette().color(QPalette::Window));
    for (const Fill& fill : fills_)
        painter.fillRect(fill.area.intersected(inside), fill.colour);
}

// While it has the focus the frame is dotted black on white, as a classic
// focus mark: one of the two reads on any colour around it, and neither
// looks like a theme's sunken frame.
void PictureWidget::paintFrame(QPainter& painter)
{
    if (!hasFocus()) {
        drawFrame(&painter);
        return;
    }
    const QRegion frame = QRegion(rect()) - contentsRect();
    for (const QRect& part : frame) {
        painter.fillRect(part, Qt::white);
        painter.fillRect(part, QBrush(Qt::black, Qt::Dense4Pattern));
    }
}
