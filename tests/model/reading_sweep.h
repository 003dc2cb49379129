#pragma once

#include <cstdint>
#include <string>

// Checks ComputeOctaneReading for every 16-bit value at one maximum against
// the exact reference; returns the first mismatch, or nothing.
std::string sweepMaximum(std::int16_t maximum);
