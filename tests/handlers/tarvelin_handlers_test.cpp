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
