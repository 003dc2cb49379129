#pragma once

#include "colour.h"

// One solid box of the bar, between two opposite corners given in either
// order, in twips from the top-left corner of the drawing area.
struct BarBox {
    float X1 = 0.0F;
    float Y1 = 0.0F;
    float X2 = 0.0F;
    float Y2 = 0.0F;
    ::Colour Colour;

    friend constexpr bool operator==(const BarBox&, const BarBox&) = default;
};
