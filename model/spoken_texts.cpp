/*
 * Words a reading for screen readers from its two stored percentages, computing nothing anew: 95
 * and 5 are spoken as "95:5" reversed, heptane first, thus "5:95".
 */
#include "spoken_texts.h"

std::string ReadingAnnouncement(const OctaneReading& reading)
{
    const std::string octane = std::to_string(reading.OctaneNumber);
    return "Октаново число " + octane + ". Нормален хептан : изо-октан = " + std::to_string(reading.HeptaneShare) + ":"
        + octane + ".";
}

std::string BarDescription(const OctaneReading& reading)
{
    return std::to_string(reading.OctaneNumber) + " процента изо-октан и " + std::to_string(reading.HeptaneShare)
        + " процента нормален хептан.";
}
