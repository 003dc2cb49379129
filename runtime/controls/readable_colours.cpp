#include "readable_colours.h"

#include <algorithm>
#include <cmath>

namespace {

double linear(float channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& colour)
{
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

constexpr double kMarkContrast = 3.0;

} // namespace

double contrastRatio(const QColor& first, const QColor& second)
{
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor focusMarkColour(const QColor& highlight, const QColor& over, const QColor& fallback)
{
    return contrastRatio(highlight, over) >= kMarkContrast ? highlight : fallback;
}
