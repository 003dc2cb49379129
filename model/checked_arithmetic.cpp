#include "checked_arithmetic.h"

#include <bit>
#include <cmath>
#include <functional>
#include <limits>

#include "run_time_error.h"

namespace {

// A quiet NaN passes through a step unremarked; a signalling one makes it
// an invalid operation.
bool isSignalling(double x)
{
    constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 51;
    return std::isnan(x) && (std::bit_cast<std::uint64_t>(x) & kQuietBit) == 0;
}

// The faults of one IEEE multiplication or division, read from its operands
// and its result as the processor's flags would have them: a NaN made from
// numbers is an invalid operation, an infinity made from finite numbers a
// division by zero or an overflow. Read so they are the same everywhere,
// also where no flags can be read (WebAssembly has none).
template <typename Step>
double checkedStep(Step step, double left, double right)
{
    const double result = step(left, right);
    const bool invalid = (std::isnan(result) && !std::isnan(left) && !std::isnan(right)) || isSignalling(left)
        || isSignalling(right);
    const bool unbounded = std::isinf(result) && std::isfinite(left) && std::isfinite(right);
    if (invalid || unbounded)
        throw FloatingPointError();
    return result;
}

} // namespace

double checkedDivide(double dividend, double divisor)
{
    return checkedStep(std::divides<double>(), dividend, divisor);
}

double checkedMultiply(double left, double right)
{
    return checkedStep(std::multiplies<double>(), left, right);
}

std::int16_t checkedInt16(long value)
{
    using Limits = std::numeric_limits<std::int16_t>;
    if (value < Limits::min() || value > Limits::max())
        throw OverflowError();
    return static_cast<std::int16_t>(value);
}

std::int16_t checkedSubtract(std::int16_t left, std::int16_t right)
{
    return checkedInt16(long{left} - long{right});
}
