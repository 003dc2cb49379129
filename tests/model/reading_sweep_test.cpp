#include <gtest/gtest.h>

#include "exact_reading.h"
#include "reading_sweep.h"

namespace {

TEST(ExactReading, RoundsTiesByTheDoubleThatCarriesThem)
{
    EXPECT_EQ(exactReading(1, 8).hundredths, 12) << "0.125 is exact: to the even hundredth";
    EXPECT_EQ(exactReading(3, 8).hundredths, 38);
    EXPECT_EQ(exactReading(-1, 8).hundredths, -12);
    EXPECT_EQ(exactReading(1, 200).hundredths, 1) << "the double nearest 0.005 lies above it";
    EXPECT_EQ(exactReading(3, 200).hundredths, 1) << "the double nearest 0.015 lies below it";
    EXPECT_EQ(exactReading(7, 200).hundredths, 4) << "the double nearest 0.035 lies above it";
    EXPECT_EQ(exactReading(5, 0).error, ExactReading::Error::FloatingPoint);
    EXPECT_EQ(exactReading(-327, 1).error, ExactReading::Error::Overflow);
}

TEST(OctaneReadingSweep, EverySixteenBitValueMatchesTheExactReference)
{
    const std::int16_t maxima[] = {100, 1, -1, 3, 7, 64, 99, 101, 200, 32767, -32768};
    for (const std::int16_t maximum : maxima) {
        SCOPED_TRACE(maximum);
        EXPECT_EQ(sweepMaximum(maximum), "");
    }
}

} // namespace
