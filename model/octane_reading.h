#pragma once

#include <cstdint>
#include <string>

// What one slider position means: the iso-octane share and the two percentages.
struct OctaneReading {
    double Ratio = 0.0;            // value / maximum, rounded to hundredths
    std::int16_t OctaneNumber = 0; // iso-octane percentage
    std::int16_t HeptaneShare = 0; // 100 - OctaneNumber
};

// Raises FloatingPointError for a zero maximum and OverflowError when a
// percentage does not fit in 16 bits.
OctaneReading ComputeOctaneReading(std::int16_t value, std::int16_t maximum);

// Caption texts, UTF-8.
std::string OctaneNumberCaption(const OctaneReading& reading);
std::string RatioCaption(const OctaneReading& reading);
