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

// One control operation made to fail, and what the handler must have left.
struct FaultCase {
    const char* name;
    ControlOperation operation;
    int occurrence;
    int boxes;          // boxes of the new bar drawn; -1: the old bar untouched
    bool newOctane;     // Label1(1) shows the new reading
    bool newRatio;      // Label1(2) shows the new reading
};

const FaultCase kChangeFaults[] = {
    {"reading the value", ScrollBar::GetValue, 1, -1, false, false},
    {"reading the maximum", ScrollBar::GetMaximum, 1, -1, false, false},
    {"reading the width for the split", PictureBox::GetWidth, 1, -1, false, false},
    {"reading the width for the boxes", PictureBox::GetWidth, 2, -1, false, false},
    {"reading the height", PictureBox::GetHeight, 1, -1, false, false},
    {"clearing the picture", PictureBox::Clear, 1, -1, false, false},
    {"drawing the iso-octane box", PictureBox::FilledBox, 1, 0, false, false},
    {"drawing the heptane box", PictureBox::FilledBox, 2, 1, false, false},
    {"looking up Label1(1)", LabelArray::Element, 1, 2, false, false},
    {"writing Label1(1)", Label::SetCaption, 1, 2, false, false},
    {"looking up Label1(2)", LabelArray::Element, 2, 2, true, false},
    {"writing Label1(2)", Label::SetCaption, 2, 2, true, false},
};

std::string describe(ControlOperation operation)
{
    return std::string(operation.interface) + ": " + std::string(operation.name);
}

TEST(HScroll1ChangeFaults, AFailedOperationStopsTheHandlerThereAndKeepsTheStepsBefore)
{
    RecordingControls reference;
    reference.value = 35;
    HScroll1_Change(reference);

    for (const FaultCase& fault : kChangeFaults) {
        SCOPED_TRACE(fault.name);
        RecordingControls controls;
        controls.value = 10;
        HScroll1_Change(controls);
        const auto oldBoxes = controls.boxes;
        const auto oldCaptions = std::vector<std::string>(controls.captions, controls.captions + 3);
        controls.log.clear();
        controls.value = 35;
        controls.failOn(fault.operation, fault.occurrence);

        try {
            HScroll1_Change(controls);
            ADD_FAILURE() << "no error raised";
        } catch (const ControlError& error) {
            EXPECT_EQ(error.operation(), fault.operation);
            EXPECT_EQ(error.status(), Status::OutOfMemory);
            EXPECT_NE(std::string(error.what()).find(describe(fault.operation)), std::string::npos) << error.what();
        }

        ASSERT_FALSE(controls.log.empty());
        EXPECT_EQ(controls.log.back().rfind(describe(fault.operation), 0), 0U) << "stopped at the failed step";
        const std::vector<std::string> prefix(reference.log.begin(),
            reference.log.begin() + static_cast<std::ptrdiff_t>(controls.log.size()));
        EXPECT_EQ(controls.log, prefix);

        if (fault.boxes < 0) {
            EXPECT_EQ(controls.boxes, oldBoxes);
        } else {
            EXPECT_EQ(controls.boxes, std::vector<BarBox>(reference.boxes.begin(), reference.boxes.begin() + fault.boxes));
        }
        EXPECT_EQ(controls.captions[1], fault.newOctane ? reference.captions[1] : oldCaptions[1]);
        EXPECT_EQ(controls.captions[2], fault.newRatio ? reference.captions[2] : oldCaptions[2]);
    }
}

const FaultCase kLoadFaults[] = {
    {"setting the maximum", ScrollBar::SetMaximum, 1, -1, false, false},
    {"setting the minimum", ScrollBar::SetMinimum, 1, -1, false, false},
    {"clearing the picture", PictureBox::Clear, 1, -1, false, false},
    {"reading the width", PictureBox::GetWidth, 1, 0, false, false},
    {"reading the height", PictureBox::GetHeight, 1, 0, false, false},
    {"drawing the bar", PictureBox::FilledBox, 1, 0, false, false},
};

TEST(FormLoadFaults, AFailedOperationStopsLoadingThereAndKeepsTheStepsBefore)
{
    RecordingControls reference;
    Form_Load(reference);

    for (const FaultCase& fault : kLoadFaults) {
        SCOPED_TRACE(fault.name);
        RecordingControls controls;
        controls.maximum = 7;
        controls.boxes = {BarBox{0, 0, 1, 1, IsoOctaneColour}};
        controls.failOn(fault.operation, fault.occurrence);

        try {
            Form_Load(controls);
            ADD_FAILURE() << "no error raised";
        } catch (const ControlError& error) {
            EXPECT_EQ(error.operation(), fault.operation);
        }

        const std::vector<std::string> prefix(reference.log.begin(),
            reference.log.begin() + static_cast<std::ptrdiff_t>(controls.log.size()));
        EXPECT_EQ(controls.log, prefix);
        EXPECT_EQ(controls.log.back().rfind(describe(fault.operation), 0), 0U);
        EXPECT_EQ(controls.maximum, fault.operation == ScrollBar::SetMaximum ? 7 : 100);
        if (fault.boxes < 0) {
            EXPECT_EQ(controls.boxes.size(), 1U) << "the old drawing stays";
        } else {
            EXPECT_EQ(controls.boxes, std::vector<BarBox>(reference.boxes.begin(), reference.boxes.begin() + fault.boxes));
        }
    }
}

} // namespace
