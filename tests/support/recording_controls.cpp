#include "recording_controls.h"

#include <sstream>

RecordingControls::RecordingControls() = default;

void RecordingControls::failOn(ControlOperation operation, int occurrence, Status status)
{
    fault_.emplace(operation, occurrence, status);
}

Status RecordingControls::record(ControlOperation operation, const std::string& detail)
{
    std::string entry = std::string(operation.interface) + ": " + std::string(operation.name);
    if (!detail.empty())
        entry += " " + detail;
    log.push_back(entry);
    return fault_ ? fault_->statusOf(operation) : Status::Ok;
}

Status RecordingControls::Bar::setMaximum(std::int16_t maximum)
{
    const Status status = owner_.record(SetMaximum, std::to_string(maximum));
    if (status == Status::Ok)
        owner_.maximum = maximum;
    return status;
}

Status RecordingControls::Bar::setMinimum(std::int16_t minimum)
{
    const Status status = owner_.record(SetMinimum, std::to_string(minimum));
    if (status == Status::Ok)
        owner_.minimum = minimum;
    return status;
}

StatusOr<std::int16_t> RecordingControls::Bar::value() const
{
    return {owner_.record(GetValue), owner_.value};
}

StatusOr<std::int16_t> RecordingControls::Bar::maximum() const
{
    return {owner_.record(GetMaximum), owner_.maximum};
}

StatusOr<float> RecordingControls::Picture::width() const
{
    return {owner_.record(GetWidth), owner_.pictureWidth};
}

StatusOr<float> RecordingControls::Picture::height() const
{
    return {owner_.record(GetHeight), owner_.pictureHeight};
}

Status RecordingControls::Picture::clear()
{
    const Status status = owner_.record(Clear);
    if (status == Status::Ok)
        owner_.boxes.clear();
    return status;
}

Status RecordingControls::Picture::filledBox(const BarBox& box)
{
    std::ostringstream detail;
    detail << '(' << box.X1 << ", " << box.Y1 << ")-(" << box.X2 << ", " << box.Y2 << ") rgb(" << int{box.Colour.red}
           << ", " << int{box.Colour.green} << ", " << int{box.Colour.blue} << ')';
    const Status status = owner_.record(FilledBox, detail.str());
    if (status == Status::Ok)
        owner_.boxes.push_back(box);
    return status;
}

Status RecordingControls::Caption::setCaption(std::string_view caption)
{
    const Status status = owner_.record(SetCaption, std::to_string(index_));
    if (status == Status::Ok)
        owner_.captions[index_] = caption;
    return status;
}

StatusOr<Label*> RecordingControls::Labels::element(int index)
{
    const Status status = owner_.record(Element, std::to_string(index));
    if (status != Status::Ok || index < 0 || index >= static_cast<int>(elements_.size()))
        return {status == Status::Ok ? Status::NoSuchElement : status, nullptr};
    return {Status::Ok, &elements_[static_cast<std::size_t>(index)]};
}
