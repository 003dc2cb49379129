#include "mixture_bar.h"

#include <cmath>

#include "checked_arithmetic.h"
#include "picture_box.h"

double BarSplit(float width, double ratio)
{
    return std::floor(checkedMultiply(width, ratio));
}

std::array<BarBox, 1> AllHeptaneBoxes(float width, float height)
{
    return {{{0.0F, 0.0F, width, height, HeptaneColour}}};
}

// The heptane box is drawn last, so it wins the shared edge at the split.
std::array<BarBox, 2> RatioBoxes(float width, float height, double split)
{
    const auto x = static_cast<float>(split);
    return {{
        {0.0F, 0.0F, x, height, IsoOctaneColour},
        {x, height, width, 0.0F, HeptaneColour},
    }};
}

namespace {

template <std::size_t N>
void fill(PictureBox& picture, const std::array<BarBox, N>& boxes)
{
    for (const BarBox& box : boxes)
        check(picture.filledBox(box), PictureBox::FilledBox);
}

} // namespace

void PaintAllHeptane(PictureBox& picture)
{
    check(picture.clear(), PictureBox::Clear);
    const float width = check(picture.width(), PictureBox::GetWidth);
    const float height = check(picture.height(), PictureBox::GetHeight);
    fill(picture, AllHeptaneBoxes(width, height));
}

// The split comes first, so a faulty product leaves the old bar on view.
void PaintRatio(PictureBox& picture, double ratio)
{
    const double split = BarSplit(check(picture.width(), PictureBox::GetWidth), ratio);
    const float width = check(picture.width(), PictureBox::GetWidth);
    const float height = check(picture.height(), PictureBox::GetHeight);
    check(picture.clear(), PictureBox::Clear);
    fill(picture, RatioBoxes(width, height, split));
}
