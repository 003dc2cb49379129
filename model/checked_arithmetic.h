#pragma once

#include <cstdint>

// Floating-point steps that raise FloatingPointError on invalid operation,
// division by zero or overflow; inexact results and underflow pass.
double checkedDivide(double dividend, double divisor);
double checkedMultiply(double left, double right);

// 16-bit signed results that raise OverflowError when they do not fit.
std::int16_t checkedInt16(long value);
std::int16_t checkedSubtract(std::int16_t left, std::int16_t right);
