#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <functional>
#include <limits>

#include "checked_arithmetic.h"
#include "run_time_error.h"

namespace {

using Limits = std::numeric_limits<double>;
constexpr double kInfinity = Limits::infinity();
constexpr double kLargest = Limits::max();

enum class Step { Divide, Multiply };

double checked(Step step, double left, double right)
{
    return step == Step::Divide ? checkedDivide(left, right) : checkedMultiply(left, right);
}

struct StepCase {
    const char* name;
    Step step;
    double left;
    double right;
    bool faults;
};

const StepCase kStepCases[] = {
    {"zero over zero is invalid", Step::Divide, 0.0, 0.0, true},
    {"infinity over infinity is invalid", Step::Divide, kInfinity, -kInfinity, true},
    {"a number over zero divides by zero", Step::Divide, 35.0, 0.0, true},
    {"a number over minus zero divides by zero", Step::Divide, -35.0, -0.0, true},
    {"a quotient beyond the largest double overflows", Step::Divide, kLargest, 0.5, true},
    {"infinity over zero is simply infinite", Step::Divide, kInfinity, 0.0, false},
    {"a third is only inexact", Step::Divide, 1.0, 3.0, false},
    {"a quotient below the smallest double only underflows", Step::Divide, Limits::denorm_min(), 4.0, false},
    {"zero times infinity is invalid", Step::Multiply, 0.0, kInfinity, true},
    {"a product beyond the largest double overflows", Step::Multiply, kLargest, -2.0, true},
    {"infinity times a number is simply infinite", Step::Multiply, kInfinity, 2.0, false},
    {"a quiet NaN passes through", Step::Multiply, Limits::quiet_NaN(), 1.0, false},
    {"a signalling NaN is invalid", Step::Multiply, 1.0, Limits::signaling_NaN(), true},
    {"a product below the smallest double only underflows", Step::Multiply, Limits::min(), Limits::min(), false},
};

TEST(CheckedArithmetic, RaisesForInvalidOperationsDivisionByZeroAndOverflowOnly)
{
    for (const StepCase& row : kStepCases) {
        SCOPED_TRACE(row.name);
        if (row.faults) {
            EXPECT_THROW(checked(row.step, row.left, row.right), FloatingPointError);
        } else {
            EXPECT_NO_THROW(checked(row.step, row.left, row.right));
        }
    }
}

TEST(CheckedArithmetic, GivesTheIeeeResultWhereNothingFaults)
{
    EXPECT_EQ(checkedDivide(1.0, 3.0), 1.0 / 3.0);
    EXPECT_EQ(checkedDivide(kInfinity, -0.0), -kInfinity);
    EXPECT_EQ(checkedMultiply(Limits::min(), 0.5), Limits::min() / 2);
    EXPECT_TRUE(std::isnan(checkedMultiply(Limits::quiet_NaN(), 2.0)));
}

#if defined(FE_INVALID) && defined(FE_DIVBYZERO) && defined(FE_OVERFLOW)
// What the processor's own flags say of the raw step.
bool hardwareFaults(Step step, double left, double right)
{
    constexpr int kFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
    const volatile double a = left;
    const volatile double b = right;
    std::feclearexcept(FE_ALL_EXCEPT);
    const volatile double result = step == Step::Divide ? a / b : a * b;
    static_cast<void>(result);
    return std::fetestexcept(kFaults) != 0;
}

TEST(CheckedArithmetic, FaultsExactlyWhereTheProcessorsFlagsDo)
{
    const double values[] = {0.0, -0.0, 1.0, -3.0, 0.5, 1e300, -1e-300, Limits::min(), Limits::denorm_min(), kLargest,
        -kLargest, kInfinity, -kInfinity, Limits::quiet_NaN(), Limits::signaling_NaN()};
    for (const Step step : {Step::Divide, Step::Multiply}) {
        for (const double left : values) {
            for (const double right : values) {
                SCOPED_TRACE(
                    testing::Message() << (step == Step::Divide ? "divide " : "multiply ") << left << ", " << right);
                bool threw = false;
                try {
                    checked(step, left, right);
                } catch (const FloatingPointError&) {
                    threw = true;
                }
                EXPECT_EQ(threw, hardwareFaults(step, left, right));
            }
        }
    }
}
#endif

} // namespace
