/*
 * Two event handlers work the form through the TarvelinControls interface alone. A change turns
 * the slider's value and maximum into one reading, from which the bar and both captions follow, so
 * the three agree.
 */
#include "tarvelin_handlers.h"

#include <string>

#include "label.h"
#include "mixture_bar.h"
#include "octane_reading.h"
#include "scroll_bar.h"
#include "tarvelin_controls.h"

namespace {

void setLabel1Caption(TarvelinControls& form, int index, const std::string& caption)
{
    // The element is checked before its pointer is used, so a failed fetch never reaches
    // setCaption.
    Label* label = check(form.Label1().element(index), LabelArray::Element);
    check(label->setCaption(caption), Label::SetCaption);
}

} // namespace

void Form_Load(TarvelinControls& form)
{
    // Repeats the design table's range of 0 to 100; a change made only there would be overwritten
    // here.
    check(form.HScroll1().setMaximum(100), ScrollBar::SetMaximum);
    check(form.HScroll1().setMinimum(0), ScrollBar::SetMinimum);
    PaintAllHeptane(form.Picture1());
}

void HScroll1_Change(TarvelinControls& form)
{
    const auto value = check(form.HScroll1().value(), ScrollBar::GetValue);
    const auto maximum = check(form.HScroll1().maximum(), ScrollBar::GetMaximum);
    const OctaneReading reading = ComputeOctaneReading(value, maximum);
    PaintRatio(form.Picture1(), reading.Ratio);
    setLabel1Caption(form, 1, OctaneNumberCaption(reading));
    setLabel1Caption(form, 2, RatioCaption(reading));
}
