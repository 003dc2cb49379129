#pragma once

#include "bar_box.h"
#include "control_status.h"

// The picture box operations the bar paints with. Sizes are the control's
// outer size in twips, border included.
class PictureBox {
public:
    static constexpr ControlOperation GetWidth{"PictureBox", "get width"};
    static constexpr ControlOperation GetHeight{"PictureBox", "get height"};
    static constexpr ControlOperation Clear{"PictureBox", "clear"};
    static constexpr ControlOperation FilledBox{"PictureBox", "filled box"};

    virtual ~PictureBox() = default;

    virtual StatusOr<float> width() const = 0;
    virtual StatusOr<float> height() const = 0;
    virtual Status clear() = 0;
    // Later boxes cover earlier ones; the drawing stays until the next clear.
    virtual Status filledBox(const BarBox& box) = 0;
};
