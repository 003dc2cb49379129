#include "faulty_controls.h"

#include <string>

namespace {

constexpr Status kFailure = Status::OutOfMemory;

template <typename T>
StatusOr<T> failed()
{
    return {kFailure, T{}};
}

} // namespace

FaultyControls::FaultyControls(
    TarvelinControls& inner, ControlOperation operation, int occurrence, FaultRepeats repeats)
    : inner_(inner)
    , rule_(operation, occurrence, kFailure, repeats)
{
}

bool FaultyControls::failsNow(ControlOperation operation)
{
    return rule_.statusOf(operation) != Status::Ok;
}

Status FaultyControls::Bar::setMaximum(std::int16_t maximum)
{
    return owner_.failsNow(SetMaximum) ? kFailure : owner_.inner_.HScroll1().setMaximum(maximum);
}

Status FaultyControls::Bar::setMinimum(std::int16_t minimum)
{
    return owner_.failsNow(SetMinimum) ? kFailure : owner_.inner_.HScroll1().setMinimum(minimum);
}

StatusOr<std::int16_t> FaultyControls::Bar::value() const
{
    return owner_.failsNow(GetValue) ? failed<std::int16_t>() : owner_.inner_.HScroll1().value();
}

StatusOr<std::int16_t> FaultyControls::Bar::maximum() const
{
    return owner_.failsNow(GetMaximum) ? failed<std::int16_t>() : owner_.inner_.HScroll1().maximum();
}

StatusOr<float> FaultyControls::Picture::width() const
{
    return owner_.failsNow(GetWidth) ? failed<float>() : owner_.inner_.Picture1().width();
}

StatusOr<float> FaultyControls::Picture::height() const
{
    return owner_.failsNow(GetHeight) ? failed<float>() : owner_.inner_.Picture1().height();
}

Status FaultyControls::Picture::clear()
{
    return owner_.failsNow(Clear) ? kFailure : owner_.inner_.Picture1().clear();
}

Status FaultyControls::Picture::filledBox(const BarBox& box)
{
    return owner_.failsNow(FilledBox) ? kFailure : owner_.inner_.Picture1().filledBox(box);
}

Status FaultyControls::Caption::setCaption(std::string_view caption)
{
    return owner_.failsNow(SetCaption) ? kFailure : inner_.setCaption(caption);
}

StatusOr<Label*> FaultyControls::Labels::element(int index)
{
    if (owner_.failsNow(Element))
        return failed<Label*>();
    const StatusOr<Label*> found = owner_.inner_.Label1().element(index);
    if (found.status != Status::Ok)
        return found;
    element_.emplace(owner_, *found.value);
    return {Status::Ok, &*element_};
}

std::optional<ControlOperation> controlOperationNamed(std::string_view name)
{
    constexpr ControlOperation operations[] = {
        ScrollBar::SetMaximum,
        ScrollBar::SetMinimum,
        ScrollBar::GetValue,
        ScrollBar::GetMaximum,
        PictureBox::GetWidth,
        PictureBox::GetHeight,
        PictureBox::Clear,
        PictureBox::FilledBox,
        LabelArray::Element,
        Label::SetCaption,
    };
    for (const ControlOperation& operation : operations) {
        if (name == std::string(operation.interface) + ":" + std::string(operation.name))
            return operation;
    }
    return std::nullopt;
}
