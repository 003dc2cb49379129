"""The real program under the desktop themes a pupil may have: every caption
and the explanation must read (4.5:1), the design's colours stay, and the
focus marks of the slider and the bar stand out (3:1). Contrast is measured
in screenshots, between a box's own colour and its most contrasting pixel."""

import os
import sys
import unittest

from desktop import DesktopTestCase
from window_design import BACK, BACK_POINT, BAR_LEFT, BAR_ROWS, HEPTANE, ISO_OCTANE, SPLIT_AT_35, WINDOW_TITLE
from legibility import (CAPTIONS, described, picture_mark_contrast, pictures_at_35, slider_mark_contrast,
                        text_contrasts)

PROGRAM = os.environ["TARVELIN"]

GTK = dict(QT_QPA_PLATFORMTHEME="gtk3")
THEMES = {
    "the default look": {},
    "GTK's Adwaita dark": dict(GTK, GTK_THEME="Adwaita:dark"),
    "GTK's high contrast": dict(GTK, GTK_THEME="HighContrast"),
    "GTK's inverse high contrast": dict(GTK, GTK_THEME="HighContrastInverse"),
}


class Themes(DesktopTestCase):
    def show_at_35(self, env):
        """The window after Tab and Right x 35: pictures with the focus on the
        slider, then on the bar."""
        process = self.desktop.start(PROGRAM, **env)
        self.processes.append(process)
        window = self.desktop.wait_for_window(WINDOW_TITLE, process)
        self.desktop.activate(window)
        return pictures_at_35(self.desktop, window, process)

    def test_every_text_reads_and_the_design_colours_stay_in_every_theme(self):
        for theme, env in THEMES.items():
            with self.subTest(theme):
                on_slider, on_picture = self.show_at_35(env)
                measured, backs = text_contrasts(on_slider)
                self.assertEqual(backs, {name: back for name, (_, back) in CAPTIONS.items()})
                print(f"{theme}: {described(measured)}",
                      file=sys.stderr)
                for name, ratio in measured.items():
                    self.assertGreaterEqual(ratio, 4.5, name)
                self.assertEqual(on_slider.pixel(BAR_LEFT + SPLIT_AT_35 - 1, BAR_ROWS[1]), ISO_OCTANE)
                self.assertEqual(on_slider.pixel(BAR_LEFT + SPLIT_AT_35, BAR_ROWS[1]), HEPTANE)
                self.assertEqual(on_slider.pixel(*BACK_POINT), BACK)

    def test_the_focus_marks_stand_out_in_every_theme(self):
        for theme, env in THEMES.items():
            with self.subTest(theme):
                on_slider, on_picture = self.show_at_35(env)
                self.assertGreaterEqual(slider_mark_contrast(on_slider, on_picture) or 0, 3, "the slider's mark")
                self.assertGreaterEqual(picture_mark_contrast(on_picture, on_slider, BACK) or 0, 3, "the bar's mark")
                self.assertEqual(on_picture.pixel(BAR_LEFT + SPLIT_AT_35 - 1, BAR_ROWS[1]), ISO_OCTANE, "the bar inside stays")


if __name__ == "__main__":
    unittest.main()
