"""The real program under the desktop themes a pupil may have: every caption
and the explanation must read (4.5:1), the design's colours stay, and the
focus marks of the slider and the bar stand out (3:1). Contrast is measured
in screenshots, between a box's own colour and its most contrasting pixel."""

import collections
import os
import sys
import unittest

from desktop import WINDOW_TITLE, DesktopTestCase, wait_for

PROGRAM = os.environ["TARVELIN"]
BACK = (192, 192, 255)
HEPTANE = (100, 130, 230)
ISO_OCTANE = (210, 30, 30)
LABEL = (255, 192, 128)

# Client pixels of each box that no other control covers, as (left, top,
# right, bottom), right and bottom outside.
CAPTIONS = {
    "title": ((120, 0, 345, 25), LABEL),
    "octane number": ((96, 64, 385, 88), LABEL),
    "ratio": ((96, 153, 385, 177), LABEL),
    "heptane legend": ((16, 120, 80, 169), (128, 128, 255)),
    "iso-octane legend": ((401, 120, 457, 169), (255, 0, 0)),
}
EXPLANATION = (10, 194, 440, 343)
SLIDER = (80, 136, 401, 153)
PICTURE = (96, 88, 385, 137)
PICTURE_BORDER = 2

GTK = dict(QT_QPA_PLATFORMTHEME="gtk3")
THEMES = {
    "the default look": {},
    "GTK's Adwaita dark": dict(GTK, GTK_THEME="Adwaita:dark"),
    "GTK's high contrast": dict(GTK, GTK_THEME="HighContrast"),
    "GTK's inverse high contrast": dict(GTK, GTK_THEME="HighContrastInverse"),
}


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


def frame(box, width):
    left, top, right, bottom = box
    return [(x, y) for y in range(top, bottom) for x in range(left, right)
            if not (left + width <= x < right - width and top + width <= y < bottom - width)]


class Themes(DesktopTestCase):
    def show_at_35(self, env):
        """The window after Tab and Right x 35: pictures with the focus on the
        slider, then on the bar."""
        process = self.desktop.start(PROGRAM, **env)
        self.processes.append(process)
        window = self.desktop.wait_for_window(WINDOW_TITLE, process)
        self.desktop.activate(window)
        settled = wait_for("the window", lambda: self.desktop.settled_screenshot(window))
        self.desktop.keys("Tab", *["Right"] * 35)
        # The split at 35 lies at the drawing area's column 101.
        on_slider = wait_for("the bar at 35", lambda: self.desktop.settled_screenshot(window, settled)
                             if self.desktop.screenshot(window).pixel(98 + 100, 112) == ISO_OCTANE else None)
        self.desktop.keys("Tab")
        on_picture = wait_for("the focus on the bar", lambda: self.desktop.settled_screenshot(window, on_slider))
        return on_slider, on_picture

    def test_every_text_reads_and_the_design_colours_stay_in_every_theme(self):
        for theme, env in THEMES.items():
            with self.subTest(theme):
                on_slider, on_picture = self.show_at_35(env)
                measured = {}
                for name, (box, back) in CAPTIONS.items():
                    colours = pixels(on_slider, box)
                    self.assertEqual(most_common(colours), back, f"the {name}'s back colour")
                    measured[name] = strongest_contrast(colours, back)
                text = pixels(on_slider, EXPLANATION)
                measured["explanation"] = strongest_contrast(text, most_common(text))
                print(f"{theme}: " + ", ".join(f"{name} {ratio:.1f}:1" for name, ratio in measured.items()),
                      file=sys.stderr)
                for name, ratio in measured.items():
                    self.assertGreaterEqual(ratio, 4.5, name)
                self.assertEqual(on_slider.pixel(120, 112), ISO_OCTANE)
                self.assertEqual(on_slider.pixel(300, 112), HEPTANE)
                self.assertEqual(on_slider.pixel(470, 50), BACK)

    def test_the_focus_marks_stand_out_in_every_theme(self):
        for theme, env in THEMES.items():
            with self.subTest(theme):
                on_slider, on_picture = self.show_at_35(env)
                left, top, right, bottom = SLIDER
                # The slider's mark: what differs in it once the focus has gone.
                mark = [(on_slider.pixel(x, y), on_picture.pixel(x, y))
                        for y in range(top, bottom) for x in range(left, right)
                        if on_slider.pixel(x, y) != on_picture.pixel(x, y)]
                self.assertTrue(mark, "the slider marks its focus")
                ratios = sorted(contrast(marked, plain) for marked, plain in mark)
                self.assertGreaterEqual(ratios[len(ratios) // 2], 3, "the slider's mark against its thumb")
                # The bar's mark is its frame; the bar inside stays.
                border = frame(PICTURE, PICTURE_BORDER)
                self.assertTrue(any(on_picture.pixel(*p) != on_slider.pixel(*p) for p in border), "the bar marks its focus")
                self.assertGreaterEqual(strongest_contrast([on_picture.pixel(*p) for p in border], BACK), 3,
                                        "the bar's mark against the window")
                self.assertEqual(on_picture.pixel(120, 112), ISO_OCTANE)


if __name__ == "__main__":
    unittest.main()
