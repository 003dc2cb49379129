#include <gtest/gtest.h>

#include <limits>

#include "mixture_bar.h"
#include "recording_controls.h"
#include "run_time_error.h"

namespace {

constexpr float kWidth = 4335.0F;
constexpr float kHeight = 735.0F;

TEST(BarSplit, RoundsTheDesignWidthTimesTheRatioDown)
{
    const struct {
        double ratio;
        double split;
    } rows[] = {{0.00, 0}, {0.01, 43}, {0.05, 216}, {0.35, 1517}, {0.50, 2167}, {0.99, 4291}, {1.00, 4335}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.ratio);
        EXPECT_EQ(BarSplit(kWidth, row.ratio), row.split);
    }
}

TEST(BarSplit, AnInvalidOrOverflowingProductIsAFloatingPointError)
{
    EXPECT_THROW(BarSplit(kWidth, std::numeric_limits<double>::max()), FloatingPointError);
    EXPECT_THROW(BarSplit(std::numeric_limits<float>::infinity(), 0.0), FloatingPointError);
}

TEST(MixtureBarBoxes, AllHeptaneCoversTheWholeExtent)
{
    const auto boxes = AllHeptaneBoxes(kWidth, kHeight);
    EXPECT_EQ(boxes[0], (BarBox{0, 0, kWidth, kHeight, HeptaneColour}));
}

TEST(MixtureBarBoxes, RatioDrawsIsoOctaneFromTheLeftThenHeptaneFromTheSplit)
{
    const auto boxes = RatioBoxes(kWidth, kHeight, 1517);
    EXPECT_EQ(boxes[0], (BarBox{0, 0, 1517, kHeight, IsoOctaneColour}));
    EXPECT_EQ(boxes[1], (BarBox{1517, kHeight, kWidth, 0, HeptaneColour}));
}

TEST(MixtureBarPaint, EachPaintCallsThePictureBoxInItsOrder)
{
    const struct {
        const char* name;
        void (*paint)(PictureBox&);
        std::vector<std::string> calls;
    } paints[] = {
        {"all heptane: clear, read the extent, fill it", PaintAllHeptane,
            {"PictureBox: clear", "PictureBox: get width", "PictureBox: get height",
                "PictureBox: filled box (0, 0)-(4335, 735) rgb(100, 130, 230)"}},
        {"ratio 0.35: the width twice, the height, clear, iso-octane, heptane",
            [](PictureBox& picture) { PaintRatio(picture, 0.35); },
            {"PictureBox: get width", "PictureBox: get width", "PictureBox: get height", "PictureBox: clear",
                "PictureBox: filled box (0, 0)-(1517, 735) rgb(210, 30, 30)",
                "PictureBox: filled box (1517, 735)-(4335, 0) rgb(100, 130, 230)"}},
    };
    for (const auto& row : paints) {
        SCOPED_TRACE(row.name);
        RecordingControls controls;
        row.paint(controls.Picture1());
        EXPECT_EQ(controls.log, row.calls);
    }
}

TEST(MixtureBarPaint, AFaultySplitLeavesThePreviousBarUntouched)
{
    RecordingControls controls;
    PaintRatio(controls.Picture1(), 0.35);
    const auto previous = controls.boxes;
    controls.pictureWidth = std::numeric_limits<float>::infinity();
    EXPECT_THROW(PaintRatio(controls.Picture1(), 0.0), FloatingPointError);
    EXPECT_EQ(controls.boxes, previous);
}

} // namespace
