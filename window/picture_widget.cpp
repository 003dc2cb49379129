/*
 * Keeps a drawing both as a list of fills and as an image made from it. A new fill joins the list
 * and is painted straight onto the image; clearing, resizing or a changed pixel ratio goes through
 * render(), which replays the list in order, so later fills cover earlier ones. Painting then only
 * copies the image inside the frame.
 */
#include "picture_widget.h"

#include <QPainter>

#include "accessible_role.h"

PictureWidget::PictureWidget(QWidget* parent)
    : QFrame(parent)
{
    // Assistive technology meets the picture box as an image.
    installAccessibleRole<PictureWidget, QAccessible::Graphic>();
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    // The frame and the image cover every pixel: nothing beneath is repainted.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

bool PictureWidget::clear()
{
    fills_.clear();
    return render();
}

bool PictureWidget::fillRect(const QRect& area, const QColor& colour)
{
    fills_.append({area, colour});
    if (image_.isNull())
        return render();
    QPainter(&image_).fillRect(area, colour);
    update(contentsRect());
    return true;
}

bool PictureWidget::render()
{
    const qreal ratio = devicePixelRatioF();
    // The image is sized in device pixels: 100 by 50 at a ratio of 1.5 gives 150 by 75.
    const QSize size = contentsRect().size() * ratio;
    if (image_.size() != size || image_.devicePixelRatio() != ratio) {
        image_ = QImage(size, QImage::Format_RGB32);
        if (image_.isNull())
            return false;
        image_.setDevicePixelRatio(ratio);
    }
    image_.fill(palette().color(QPalette::Window));
    QPainter painter(&image_);
    for (const Fill& fill : fills_)
        painter.fillRect(fill.area, fill.colour);
    // The frame stays as it is.
    update(contentsRect());
    return true;
}

void PictureWidget::paintEvent(QPaintEvent* event)
{
    if (!contentsRect().contains(event->rect()))
        QFrame::paintEvent(event);
    // The ratio can change without a resize, as when the window moves to another screen.
    if (image_.devicePixelRatio() != devicePixelRatioF())
        render();
    QPainter(this).drawImage(contentsRect().topLeft(), image_);
}

void PictureWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    render();
}
