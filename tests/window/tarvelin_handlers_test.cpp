#include <gtest/gtest.h>

#include "mixture_bar.h"
#include "recording_controls.h"
#include "run_time_error.h"
#include "tarvelin_handlers.h"

namespace {

const std::string kDesignOctaneCaption = "Октаново число:";

TEST(FormLoad, SetsTheRangeThenPaintsTheBarAllHeptane)
{
    RecordingControls controls;
    Form_Load(controls);
    const std::vector<std::string> expected{
        "ScrollBar: set maximum 100",
        "ScrollBar: set minimum 0",
        "PictureBox: clear",
        "PictureBox: get width",
        "PictureBox: get height",
        "PictureBox: filled box (0, 0)-(4335, 735) rgb(100, 130, 230)",
    };
    EXPECT_EQ(controls.log, expected);
    EXPECT_EQ(controls.captions[1], kDesignOctaneCaption) << "loading writes no caption";
}

TEST(HScroll1Change, ReadsComputesRedrawsThenWritesBothCaptionsInOrder)
{
    RecordingControls controls;
    controls.value = 35;
    HScroll1_Change(controls);
    const std::vector<std::string> expected{
        "ScrollBar: get value",
        "ScrollBar: get maximum",
        "PictureBox: get width",
        "PictureBox: get width",
        "PictureBox: get height",
        "PictureBox: clear",
        "PictureBox: filled box (0, 0)-(1517, 735) rgb(210, 30, 30)",
        "PictureBox: filled box (1517, 735)-(4335, 0) rgb(100, 130, 230)",
        "LabelArray: element 1",
        "Label: set caption 1",
        "LabelArray: element 2",
        "Label: set caption 2",
    };
    EXPECT_EQ(controls.log, expected);
    EXPECT_EQ(controls.captions[1], "Октаново число: 35");
    EXPECT_EQ(controls.captions[2], "нормален хептан : изо-октан = 65:35");
}

TEST(HScroll1Change, BackAtZeroShowsTheTextsForZeroNotTheDesignCaptions)
{
    RecordingControls controls;
    controls.value = 1;
    HScroll1_Change(controls);
    controls.value = 0;
    HScroll1_Change(controls);
    EXPECT_EQ(controls.captions[1], "Октаново число: 0");
    EXPECT_EQ(controls.captions[2], "нормален хептан : изо-октан = 100:0");
    EXPECT_EQ(controls.boxes.back(), (BarBox{0, 735, 4335, 0, HeptaneColour}));
}

TEST(HScroll1Change, AZeroMaximumFailsBeforeAnythingIsDrawnOrWritten)
{
    RecordingControls controls;
    controls.maximum = 0;
    EXPECT_THROW(HScroll1_Change(controls), FloatingPointError);
    const std::vector<std::string> expected{"ScrollBar: get value", "ScrollBar: get maximum"};
    EXPECT_EQ(controls.log, expected);
    EXPECT_EQ(controls.captions[1], kDesignOctaneCaption);
}

TEST(HScroll1Change, AnOverflowingReadingFailsBeforeAnythingIsDrawnOrWritten)
{
    RecordingControls controls;
    controls.value = 328;
    controls.maximum = 1;
    EXPECT_THROW(HScroll1_Change(controls), OverflowError);
    EXPECT_EQ(controls.log.size(), 2U);
    EXPECT_TRUE(controls.boxes.empty());
}

} // namespace

namespace {

using Handler = void (*)(TarvelinControls&);

// One control operation made to fail, and what the handler must have left.
struct FaultCase {
    const char* name;
    Handler handler;
    ControlOperation operation;
    int occurrence;
    bool rangeSet;  // the slider's range is the new one
    int boxes;      // boxes of the new bar drawn; -1: the old bar untouched
    bool newOctane; // Label1(1) shows the new reading
    bool newRatio;  // Label1(2) shows the new reading
};

const FaultCase kFaults[] = {
    {"loading: setting the maximum", Form_Load, ScrollBar::SetMaximum, 1, false, -1, false, false},
    {"loading: setting the minimum", Form_Load, ScrollBar::SetMinimum, 1, true, -1, false, false},
    {"loading: clearing the picture", Form_Load, PictureBox::Clear, 1, true, -1, false, false},
    {"loading: reading the width", Form_Load, PictureBox::GetWidth, 1, true, 0, false, false},
    {"loading: reading the height", Form_Load, PictureBox::GetHeight, 1, true, 0, false, false},
    {"loading: drawing the bar", Form_Load, PictureBox::FilledBox, 1, true, 0, false, false},
    {"change: reading the value", HScroll1_Change, ScrollBar::GetValue, 1, true, -1, false, false},
    {"change: reading the maximum", HScroll1_Change, ScrollBar::GetMaximum, 1, true, -1, false, false},
    {"change: reading the width for the split", HScroll1_Change, PictureBox::GetWidth, 1, true, -1, false, false},
    {"change: reading the width for the boxes", HScroll1_Change, PictureBox::GetWidth, 2, true, -1, false, false},
    {"change: reading the height", HScroll1_Change, PictureBox::GetHeight, 1, true, -1, false, false},
    {"change: clearing the picture", HScroll1_Change, PictureBox::Clear, 1, true, -1, false, false},
    {"change: drawing the iso-octane box", HScroll1_Change, PictureBox::FilledBox, 1, true, 0, false, false},
    {"change: drawing the heptane box", HScroll1_Change, PictureBox::FilledBox, 2, true, 1, false, false},
    {"change: looking up Label1(1)", HScroll1_Change, LabelArray::Element, 1, true, 2, false, false},
    {"change: writing Label1(1)", HScroll1_Change, Label::SetCaption, 1, true, 2, false, false},
    {"change: looking up Label1(2)", HScroll1_Change, LabelArray::Element, 2, true, 2, true, false},
    {"change: writing Label1(2)", HScroll1_Change, Label::SetCaption, 2, true, 2, true, false},
};

std::string describe(ControlOperation operation)
{
    return std::string(operation.interface) + ": " + std::string(operation.name);
}

// Controls that already show a bar and captions, about to change to 35.
void showTen(RecordingControls& controls)
{
    controls.value = 10;
    HScroll1_Change(controls);
    controls.log.clear();
    controls.value = 35;
    controls.maximum = 100;
}

TEST(HandlerFaults, AFailedOperationStopsTheHandlerThereAndKeepsTheStepsBefore)
{
    for (const FaultCase& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        RecordingControls reference;
        showTen(reference);
        fault.handler(reference);

        RecordingControls controls;
        showTen(controls);
        if (fault.handler == Form_Load)
            controls.maximum = 7; // a range that loading must replace
        const auto oldBoxes = controls.boxes;
        const std::string oldCaptions[] = {controls.captions[1], controls.captions[2]};
        controls.failOn(fault.operation, fault.occurrence);

        try {
            fault.handler(controls);
            ADD_FAILURE() << "no error raised";
        } catch (const ControlError& error) {
            EXPECT_EQ(error.operation(), fault.operation);
            EXPECT_EQ(error.status(), Status::OutOfMemory);
            EXPECT_NE(std::string(error.what()).find(describe(fault.operation)), std::string::npos) << error.what();
        }

        ASSERT_FALSE(controls.log.empty());
        EXPECT_EQ(controls.log.back().rfind(describe(fault.operation), 0), 0U) << "stopped at the failed step";
        const std::vector<std::string> prefix(
            reference.log.begin(), reference.log.begin() + static_cast<std::ptrdiff_t>(controls.log.size()));
        EXPECT_EQ(controls.log, prefix) << "the steps before it ran as usual";

        EXPECT_EQ(controls.maximum == reference.maximum, fault.rangeSet);
        if (fault.boxes < 0) {
            EXPECT_EQ(controls.boxes, oldBoxes);
        } else {
            EXPECT_EQ(
                controls.boxes, std::vector<BarBox>(reference.boxes.begin(), reference.boxes.begin() + fault.boxes));
        }
        EXPECT_EQ(controls.captions[1], fault.newOctane ? reference.captions[1] : oldCaptions[0]);
        EXPECT_EQ(controls.captions[2], fault.newRatio ? reference.captions[2] : oldCaptions[1]);
    }
}

} // namespace
