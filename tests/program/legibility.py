"""Contrast as WCAG 2 measures it, read from screenshots of the window: each
box's own colour against its most contrasting pixel."""

import collections

from desktop import wait_for
from window_design import BAR, BAR_LEFT, BAR_ROWS, CAPTIONS, CONTROLS, EXPLANATION as _EXPLANATION, ISO_OCTANE, \
    SLIDER as _SLIDER, SPLIT_AT_35 as _SPLIT_AT_35, edges

SPLIT_AT_35 = (BAR_LEFT + _SPLIT_AT_35 - 1, BAR_ROWS[1])  # the last iso-octane pixel at 35
# Boxes as (left, top, right, bottom), right and bottom outside: the
# explanation's text inside its frame, short of its scroll bar.
EXPLANATION = (_EXPLANATION.x + 2, _EXPLANATION.y + 2, _EXPLANATION.x + _EXPLANATION.width - 25,
               _EXPLANATION.y + _EXPLANATION.height - 2)
SLIDER = edges(_SLIDER)
PICTURE = edges(CONTROLS["Picture1"].rect)
PICTURE_BORDER = BAR.x - CONTROLS["Picture1"].rect.x


def luminance(colour):
    def linear(channel):
        channel /= 255
        return channel / 12.92 if channel <= 0.04045 else ((channel + 0.055) / 1.055) ** 2.4
    red, green, blue = (linear(c) for c in colour)
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def contrast(first, second):
    darker, lighter = sorted((luminance(first), luminance(second)))
    return (lighter + 0.05) / (darker + 0.05)


def pixels(screen, box):
    left, top, right, bottom = box
    return [screen.pixel(x, y) for y in range(top, bottom) for x in range(left, right)]


def most_common(colours):
    return collections.Counter(colours).most_common(1)[0][0]


def strongest_contrast(colours, back):
    return max(contrast(colour, back) for colour in colours)


def text_contrasts(screen):
    """Each caption's and the explanation's contrast, by name, and the
    captions' back colours as shown."""
    measured, backs = {}, {}
    for name, (box, back) in CAPTIONS.items():
        colours = pixels(screen, box)
        backs[name] = most_common(colours)
        measured[name] = strongest_contrast(colours, back)
    text = pixels(screen, EXPLANATION)
    measured["explanation"] = strongest_contrast(text, most_common(text))
    return measured, backs


def frame(box, width):
    left, top, right, bottom = box
    return [(x, y) for y in range(top, bottom) for x in range(left, right)
            if not (left + width <= x < right - width and top + width <= y < bottom - width)]


def slider_mark_contrast(focused, unfocused):
    """How far the slider's focus mark stands out from what it covers: the
    median contrast of the pixels that differ once the focus has gone, or
    None where nothing differs."""
    left, top, right, bottom = SLIDER
    ratios = sorted(contrast(focused.pixel(x, y), unfocused.pixel(x, y))
                    for y in range(top, bottom) for x in range(left, right)
                    if focused.pixel(x, y) != unfocused.pixel(x, y))
    return ratios[len(ratios) // 2] if ratios else None


def picture_mark_contrast(focused, unfocused, around):
    """How far the picture box's focus mark, its frame, stands out from the
    colour around it; None where the frame does not change with the focus."""
    border = frame(PICTURE, PICTURE_BORDER)
    if all(focused.pixel(*p) == unfocused.pixel(*p) for p in border):
        return None
    return strongest_contrast([focused.pixel(*p) for p in border], around)


def pictures_at_35(desktop, window, process, timeout=20):
    """Tab and Right x 35 in a shown window: its pictures with the focus on
    the slider, then on the bar."""
    settled = wait_for("the window", lambda: desktop.settled_screenshot(window), timeout, process=process)
    desktop.keys("Tab", *["Right"] * 35)
    on_slider = wait_for("the bar at 35", lambda: desktop.settled_screenshot(window, settled)
                         if desktop.screenshot(window).pixel(*SPLIT_AT_35) == ISO_OCTANE else None,
                         timeout, process=process)
    desktop.keys("Tab")
    on_picture = wait_for("the focus on the bar", lambda: desktop.settled_screenshot(window, on_slider),
                          timeout, process=process)
    return on_slider, on_picture


def described(measured):
    return ", ".join(f"{name} {ratio:.1f}:1" for name, ratio in measured.items())
