#include "checked_arithmetic.h"

#include <cfenv>
#include <functional>
#include <limits>

#include "run_time_error.h"

namespace {

constexpr int kFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// Only the step's own flags count. Clearing them costs ten times as much as
// testing them, so they are cleared only when something earlier left one set.
// The volatile copies keep the step between the two tests, where the
// optimiser could otherwise move it.
template <typename Step>
double checkedStep(Step step, double left, double right)
{
    if (std::fetestexcept(kFaults) != 0)
        std::feclearexcept(kFaults);
    const volatile double a = left;
    const volatile double b = right;
    const volatile double result = step(double{a}, double{b});
    if (std::fetestexcept(kFaults) != 0)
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
