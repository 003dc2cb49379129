#include <gtest/gtest.h>

#include <string>

#include "octane_reading.h"
#include "run_time_error.h"

namespace {

// Characters, not bytes: the captions are UTF-8.
std::size_t characterCount(const std::string& text)
{
    std::size_t count = 0;
    for (const unsigned char byte : text)
        count += (byte & 0xC0U) != 0x80U;
    return count;
}

const std::string kOctaneLiteral = "Октаново число: ";
const std::string kRatioLiteral = "нормален хептан : изо-октан = ";

struct ReadingCase {
    const char* name;
    std::int16_t value;
    std::int16_t maximum;
    double ratio;
    std::int16_t octaneNumber;
    std::int16_t heptaneShare;
    const char* octaneSuffix;
    const char* ratioSuffix;
};

const ReadingCase kReadingCases[] = {
    {"no iso-octane", 0, 100, 0.00, 0, 100, "0", "100:0"},
    {"one percent", 1, 100, 0.01, 1, 99, "1", "99:1"},
    {"five percent", 5, 100, 0.05, 5, 95, "5", "95:5"},
    {"thirty-five percent", 35, 100, 0.35, 35, 65, "35", "65:35"},
    {"ninety-nine percent", 99, 100, 0.99, 99, 1, "99", "1:99"},
    {"pure iso-octane", 100, 100, 1.00, 100, 0, "100", "0:100"},
    {"a third rounds down", 1, 3, 0.33, 33, 67, "33", "67:33"},
    {"two thirds round up", 2, 3, 0.67, 67, 33, "67", "33:67"},
    {"a seventh", 1, 7, 0.14, 14, 86, "14", "86:14"},
    {"an exact tie goes to the even hundredth below", 1, 8, 0.12, 12, 88, "12", "88:12"},
    {"an exact tie goes to the even hundredth above", 3, 8, 0.38, 38, 62, "38", "62:38"},
    {"a negative share has a minus sign", -1, 3, -0.33, -33, 133, "-33", "133:-33"},
    {"a negative maximum", 1, -4, -0.25, -25, 125, "-25", "125:-25"},
    {"a share beyond the whole", 327, 1, 327.00, 32700, -32600, "32700", "-32600:32700"},
};

TEST(OctaneReading, GivesTheShareThePercentagesAndBothCaptions)
{
    for (const ReadingCase& row : kReadingCases) {
        SCOPED_TRACE(row.name);
        const OctaneReading reading = ComputeOctaneReading(row.value, row.maximum);
        EXPECT_EQ(reading.Ratio, row.ratio);
        EXPECT_EQ(reading.OctaneNumber, row.octaneNumber);
        EXPECT_EQ(reading.HeptaneShare, row.heptaneShare);
        EXPECT_EQ(OctaneNumberCaption(reading), kOctaneLiteral + row.octaneSuffix);
        EXPECT_EQ(RatioCaption(reading), kRatioLiteral + row.ratioSuffix);
    }
}

TEST(OctaneReading, EveryWholePercentageReadsAsItselfAndAddsUpToAHundred)
{
    for (std::int16_t k = 0; k <= 100; ++k) {
        SCOPED_TRACE(k);
        const OctaneReading reading = ComputeOctaneReading(k, 100);
        EXPECT_EQ(reading.Ratio, k / 100.0);
        EXPECT_EQ(reading.OctaneNumber, k);
        EXPECT_EQ(reading.HeptaneShare, 100 - k);
    }
}

TEST(OctaneReading, CaptionLiteralsHaveTheirExactLengthAndNoTrailingSpace)
{
    EXPECT_EQ(characterCount(kOctaneLiteral), 16U);
    EXPECT_EQ(characterCount(kRatioLiteral), 30U);
    for (std::int16_t k = 0; k <= 100; ++k) {
        const OctaneReading reading = ComputeOctaneReading(k, 100);
        for (const std::string& caption : {OctaneNumberCaption(reading), RatioCaption(reading)}) {
            EXPECT_NE(caption.back(), ' ') << caption;
            EXPECT_EQ(caption.find(" :" + std::to_string(reading.OctaneNumber)), std::string::npos) << caption;
        }
    }
}

TEST(OctaneReading, ZeroMaximumIsAFloatingPointError)
{
    EXPECT_THROW(ComputeOctaneReading(0, 0), FloatingPointError) << "0 / 0 is an invalid operation";
    EXPECT_THROW(ComputeOctaneReading(35, 0), FloatingPointError) << "35 / 0 divides by zero";
    EXPECT_THROW(ComputeOctaneReading(-35, 0), FloatingPointError) << "-35 / 0 divides by zero";
}

TEST(OctaneReading, PercentagesBeyondSixteenBitsAreOverflowErrors)
{
    EXPECT_THROW(ComputeOctaneReading(328, 1), OverflowError) << "octane number 32800";
    EXPECT_THROW(ComputeOctaneReading(-32768, -1), OverflowError) << "octane number 3276800";
    EXPECT_THROW(ComputeOctaneReading(-328, 1), OverflowError) << "octane number -32800";
    EXPECT_THROW(ComputeOctaneReading(-327, 1), OverflowError) << "heptane share 32800";
    EXPECT_NO_THROW(ComputeOctaneReading(-326, 1)) << "heptane share 32700 still fits";
}

} // namespace
