#include "octane_reading.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "checked_arithmetic.h"

namespace {

constexpr std::string_view kOctaneNumberLiteral = "Октаново число: ";
constexpr std::string_view kRatioLiteral = "нормален хептан : изо-октан = ";

// Rounds through two-decimal text, as the display always has. std::to_chars
// rounds the exact binary value, so a quotient exactly halfway between two
// hundredths (k/8) goes to the even hundredth.
double roundToHundredths(double quotient)
{
    std::array<char, 32> text{};
    const auto written = std::to_chars(text.begin(), text.end(), quotient, std::chars_format::fixed, 2);
    double rounded = 0.0;
    std::from_chars(text.begin(), written.ptr, rounded);
    return rounded;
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
