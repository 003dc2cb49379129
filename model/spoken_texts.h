#pragma once

#include <string>

#include "octane_reading.h"

// What screen readers say of a reading, UTF-8: the two result captions as
// sentences, and the bar in words.
std::string ReadingAnnouncement(const OctaneReading& reading);
std::string BarDescription(const OctaneReading& reading);
