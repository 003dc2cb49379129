#pragma once

#include <cmath>

#include <QRect>

// The design's lengths are twips: 15 to a logical pixel, so the window keeps
// its proportions when Qt scales it for the screen.
inline constexpr int kTwipsPerPixel = 15;

constexpr int pixelsFromTwips(int twips)
{
    return twips / kTwipsPerPixel;
}

// The logical pixel that holds a point given in twips.
inline int pixelAtTwips(float twips)
{
    return static_cast<int>(std::floor(twips / kTwipsPerPixel));
}

inline QRect pixelsFromTwips(const QRect& twips)
{
    return {pixelsFromTwips(twips.x()), pixelsFromTwips(twips.y()), pixelsFromTwips(twips.width()),
        pixelsFromTwips(twips.height())};
}
