#include "octane_reading.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "checked_arithmetic.h"

namespace {

constexpr std::string_view kOctaneNumberLiteral = "Октаново число: ";
constexpr std::string_view kRatioLiteral = "нормален хептан : изо-октан = ";

// Rounds the exact binary value to hundredths, a tie to the even one, as its
// two-decimal text does, and gives the double nearest them. Integer work on
// the mantissa, read from the bits: no text, no decimal conversion and no
// call into the maths library, whose tables would be paged in for it.
double roundToHundredths(double quotient)
{
    constexpr int kFractionBits = 52;
    constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;
    const auto bits = std::bit_cast<std::uint64_t>(quotient);
    const int biasedExponent = static_cast<int>(bits >> kFractionBits) & 0x7FF;
    // Not finite: nothing to round.
    if (biasedExponent == 0x7FF)
        return quotient;
    // |quotient| = mantissa / 2^shift; a subnormal has no hidden bit.
    const std::uint64_t hiddenBit = biasedExponent == 0 ? 0 : std::uint64_t{1} << kFractionBits;
    const std::uint64_t mantissa = hiddenBit | (bits & kFractionMask);
    const int shift = 1075 - std::max(biasedExponent, 1);
    // Already whole: nothing to round.
    if (shift <= 0)
        return quotient;
    if (shift >= 64)
        return std::copysign(0.0, quotient);
    // |quotient| * 100 = scaled / 2^shift exactly; 53 bits times 100 fit.
    const std::uint64_t scaled = mantissa * 100U;
    std::uint64_t hundredths = scaled >> shift;
    const std::uint64_t rest = scaled - (hundredths << shift);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && hundredths % 2 == 1))
        ++hundredths;
    return std::copysign(static_cast<double>(hundredths) / 100.0, quotient);
}

void appendDecimal(std::string& text, std::int16_t number)
{
    std::array<char, 8> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), number);
    text.append(digits.data(), static_cast<std::size_t>(written.ptr - digits.data()));
}

// Room for the longest numbers up front, so each caption allocates once.
constexpr std::size_t kLongestNumber = 6;

} // namespace

OctaneReading ComputeOctaneReading(std::int16_t value, std::int16_t maximum)
{
    OctaneReading reading;
    reading.Ratio = roundToHundredths(checkedDivide(value, maximum));
    reading.OctaneNumber = checkedInt16(std::lround(checkedMultiply(reading.Ratio, 100.0)));
    reading.HeptaneShare = checkedSubtract(100, reading.OctaneNumber);
    return reading;
}

std::string OctaneNumberCaption(const OctaneReading& reading)
{
    std::string caption;
    caption.reserve(kOctaneNumberLiteral.size() + kLongestNumber);
    caption.append(kOctaneNumberLiteral);
    appendDecimal(caption, reading.OctaneNumber);
    return caption;
}

std::string RatioCaption(const OctaneReading& reading)
{
    std::string caption;
    caption.reserve(kRatioLiteral.size() + 2 * kLongestNumber + 1);
    caption.append(kRatioLiteral);
    appendDecimal(caption, reading.HeptaneShare);
    caption += ':';
    appendDecimal(caption, reading.OctaneNumber);
    return caption;
}
