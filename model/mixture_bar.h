#pragma once

#include <array>

#include "bar_box.h"
#include "colour.h"

class PictureBox;

inline constexpr Colour IsoOctaneColour{210, 30, 30};
inline constexpr Colour HeptaneColour{100, 130, 230};

// Where the iso-octane box ends: width x ratio, rounded down to whole twips.
// Raises FloatingPointError on an invalid or overflowing product.
double BarSplit(float width, double ratio);

// The boxes of each paint, in drawing order.
std::array<BarBox, 1> AllHeptaneBoxes(float width, float height);
std::array<BarBox, 2> RatioBoxes(float width, float height, double split);

void PaintAllHeptane(PictureBox& picture);
void PaintRatio(PictureBox& picture, double ratio);
