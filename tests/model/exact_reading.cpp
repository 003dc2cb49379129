#include "exact_reading.h"

#include <cmath>
#include <limits>

namespace {

// Wide enough for a 53-bit mantissa times 2^68 with room for the sign.
__extension__ using Wide = __int128;

// x as mantissa * 2^exponent with an integer mantissa; exact.
struct Binary {
    Wide mantissa;
    int exponent;
};

Binary binaryOf(double x)
{
    int exponent = 0;
    const double fraction = std::frexp(x, &exponent);
    return {static_cast<Wide>(std::ldexp(fraction, 53)), exponent - 53};
}

// Sign of (x - numerator / denominator), denominator > 0.
int compare(double x, Wide numerator, Wide denominator)
{
    const Binary b = binaryOf(x);
    Wide left = b.mantissa * denominator;
    Wide right = numerator;
    if (b.exponent >= 0)
        left <<= b.exponent;
    else
        right <<= -b.exponent;
    return (left > right) - (left < right);
}

bool fitsInt16(long x)
{
    return x >= std::numeric_limits<std::int16_t>::min() && x <= std::numeric_limits<std::int16_t>::max();
}

} // namespace

ExactReading exactReading(std::int16_t value, std::int16_t maximum)
{
    if (maximum == 0)
        return {ExactReading::Error::FloatingPoint};
    Wide numerator = Wide{100} * value;
    Wide denominator = maximum;
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    Wide below = numerator / denominator;
    if (numerator % denominator != 0 && numerator < 0)
        --below;
    const Wide twiceRemainder = 2 * (numerator - below * denominator);
    long hundredths = static_cast<long>(below);
    if (twiceRemainder > denominator) {
        ++hundredths;
    } else if (twiceRemainder == denominator) {
        // The quotient the display rounds is the double nearest value / maximum.
        const double quotient = static_cast<double>(value) / maximum;
        const int side = compare(quotient, Wide{value} * (maximum < 0 ? -1 : 1), denominator);
        if (side > 0 || (side == 0 && hundredths % 2 != 0))
            ++hundredths;
    }
    if (!fitsInt16(hundredths) || !fitsInt16(100 - hundredths))
        return {ExactReading::Error::Overflow, hundredths};
    return {ExactReading::Error::None, hundredths};
}

std::string nearestDoubleMismatch(double ratio, long hundredths)
{
    if (hundredths == 0)
        return ratio == 0.0 ? std::string() : "not zero";
    // ratio must lie within half a unit in the last place of hundredths / 100.
    const Binary b = binaryOf(ratio);
    const Wide scaled = Wide{100} * b.mantissa;
    const Wide target = b.exponent >= 0 ? Wide{hundredths} >> b.exponent : Wide{hundredths} << -b.exponent;
    const Wide distance = scaled > target ? scaled - target : target - scaled;
    return distance <= 50 ? std::string() : "more than half a unit in the last place away";
}
