"""What the checks of the real program know of the window, on every
platform: the design as the build wrote it (tarvelin_design), and the
places they probe, taken from it. ctest puts its own build's module on
PYTHONPATH; elsewhere it is the one of the build that scripts/build makes."""

import os
import sys

try:
    import tarvelin_design as design
except ImportError:
    _ROOT = os.environ.get("TARVELIN_BUILD_ROOT") or os.path.join(os.path.dirname(__file__), "..", "..")
    sys.path.append(os.path.join(_ROOT, "build", "tests", "python"))
    import tarvelin_design as design

WINDOW_TITLE = design.TITLE
SIZE = design.SIZE
BACK, HEPTANE, ISO_OCTANE = design.BACK, design.HEPTANE, design.ISO_OCTANE
CONTROLS = design.CONTROLS
SLIDER = CONTROLS["HScroll1"].rect
SLIDER_NAME = CONTROLS["HScroll1"].name
EXPLANATION = CONTROLS["Text1(0)"].rect
RESULT_LABEL = CONTROLS["Label1(1)"].rect  # the octane number's; the ratio's is as wide

# The slider's parts at 0, each by the point a click or a finger takes.
SLIDER_PARTS = design.SLIDER_PARTS
RIGHT_ARROW = design.SLIDER_PARTS["right arrow"].centre
THUMB_AT_0 = design.SLIDER_PARTS["thumb"].centre
THUMB_AT_0_RECT = design.SLIDER_PARTS["thumb"]
_TRACK = design.SLIDER_PARTS["track right of the thumb"]
TRACK = _TRACK.centre
TRACK_RIGHT_END = (_TRACK.x + _TRACK.width - 8, _TRACK.centre[1])

# The bar: its first column, its middle and last columns, and rows through
# it, the last a row short of its edge, which a scaled picture may blend
# with the frame.
BAR = design.BAR
BAR_LEFT = BAR.x
BAR_RIGHT = BAR.x + BAR.width - 1
BAR_COLUMNS = (BAR_LEFT, BAR.centre[0], BAR_RIGHT)
BAR_ROWS = (BAR.y, BAR.centre[1], BAR.y + BAR.height - 2)
SPLITS = design.SPLITS
SPLIT_AT_10, SPLIT_AT_35 = SPLITS[10], SPLITS[35]

# A point of the window's own back, beside the title; one of the iso-octane
# legend, near its right edge, where a mirrored window would not have it.
_TITLE = CONTROLS["Label1(0)"].rect
BACK_POINT = ((_TITLE.x + _TITLE.width + SIZE[0]) // 2, _TITLE.centre[1])
_LEGEND = CONTROLS["Label2(1)"].rect
ISO_OCTANE_LEGEND_POINT = (_LEGEND.x + _LEGEND.width - 2, _LEGEND.y + 3)


def edges(rect):
    """A rectangle as (left, top, right, bottom), right and bottom outside."""
    return rect.x, rect.y, rect.x + rect.width, rect.y + rect.height


def _uncovered(label, others):
    """The part of a caption's box that no other control covers, cut on the
    side where another lies over it."""
    left, top, right, bottom = edges(label)
    for other in others:
        o_left, o_top, o_right, o_bottom = edges(other)
        if o_right <= left or o_left >= right or o_bottom <= top or o_top >= bottom:
            continue
        if o_left <= left and o_right >= right:
            top, bottom = (top, min(bottom, o_top)) if o_top > top else (max(top, o_bottom), bottom)
        else:
            left, right = (left, min(right, o_left)) if o_left > left else (max(left, o_right), right)
    return left, top, right, bottom


# Each caption's box that no other control covers, with its own back colour.
_OTHERS = [c.rect for c in CONTROLS.values() if c.visible and c.back is None]
CAPTIONS = {
    "title": CONTROLS["Label1(0)"],
    "octane number": CONTROLS["Label1(1)"],
    "ratio": CONTROLS["Label1(2)"],
    "heptane legend": CONTROLS["Label2(0)"],
    "iso-octane legend": CONTROLS["Label2(1)"],
}
CAPTIONS = {what: (_uncovered(c.rect, _OTHERS), c.back) for what, c in CAPTIONS.items()}
