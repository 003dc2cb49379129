#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What ComputeOctaneReading must give, worked out on integers only.
struct ExactReading {
    enum class Error { None, FloatingPoint, Overflow };

    Error error = Error::None;
    long hundredths = 0; // value / maximum rounded to hundredths
};

// Rounds value / maximum to hundredths the way the display does: the exact
// quotient to the nearest hundredth; where it lies exactly halfway, the
// double nearest to it decides, and an exactly representable tie (k/8) goes
// to the even hundredth.
ExactReading exactReading(std::int16_t value, std::int16_t maximum);

// Empty when ratio is the double nearest hundredths / 100; else why not.
std::string nearestDoubleMismatch(double ratio, long hundredths);
