#pragma once

#include <cstdint>

// A 24-bit RGB colour as the design and the bar name it.
struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend constexpr bool operator==(Colour, Colour) = default;
};
