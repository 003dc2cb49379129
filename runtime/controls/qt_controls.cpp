#include "qt_controls.h"

#include <QLabel>
#include <QScrollBar>

#include "picture_widget.h"
#include "twips.h"
#include "qt_conversions.h"

Status QtScrollBar::setMaximum(std::int16_t maximum)
{
    bar_->setMaximum(maximum);
    return Status::Ok;
}

Status QtScrollBar::setMinimum(std::int16_t minimum)
{
    bar_->setMinimum(minimum);
    return Status::Ok;
}

// The range is only ever set from 16-bit values, so these narrow exactly.
StatusOr<std::int16_t> QtScrollBar::value() const
{
    return {Status::Ok, static_cast<std::int16_t>(bar_->value())};
}

StatusOr<std::int16_t> QtScrollBar::maximum() const
{
    return {Status::Ok, static_cast<std::int16_t>(bar_->maximum())};
}

StatusOr<float> QtPictureBox::width() const
{
    return {Status::Ok, static_cast<float>(widget_->width() * kTwipsPerPixel)};
}

StatusOr<float> QtPictureBox::height() const
{
    return {Status::Ok, static_cast<float>(widget_->height() * kTwipsPerPixel)};
}

Status QtPictureBox::clear()
{
    widget_->clear();
    return Status::Ok;
}

// A box covers every pixel its corners' pixels span, edges included; what
// falls outside the drawing area is clipped.
Status QtPictureBox::filledBox(const BarBox& box)
{
    const QRect area(QPoint(pixelAtTwips(std::min(box.X1, box.X2)), pixelAtTwips(std::min(box.Y1, box.Y2))),
        QPoint(pixelAtTwips(std::max(box.X1, box.X2)), pixelAtTwips(std::max(box.Y1, box.Y2))));
    widget_->fillRect(area, toQColor(box.Colour));
    return Status::Ok;
}

Status QtLabel::setCaption(std::string_view caption)
{
    label_->setText(fromUtf8(caption));
    return Status::Ok;
}

void QtLabelArray::add(int index, QLabel* label)
{
    elements_.emplace(index, QtLabel(label));
}

StatusOr<Label*> QtLabelArray::element(int index)
{
    const auto found = elements_.find(index);
    if (found == elements_.end())
        return {Status::NoSuchElement, nullptr};
    return {Status::Ok, &found->second};
}
