"""Tarvelin.exe, as unpacked from the zip, under Wine, beside the Linux
program on the same X server: what a pupil on a Windows PC sees and does,
compared with the Linux window.

Wine draws text with its own hinting, so texts are judged by which Linux
picture they are closest to, the bar and the colours pixel by pixel."""

import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "program"))
from desktop import WINDOW_TITLE, DesktopTestCase, wait_for, window_icons, xpm_argb  # noqa: E402
from legibility import (CAPTIONS, described, picture_mark_contrast, pictures_at_35,  # noqa: E402
                        slider_mark_contrast, text_contrasts)

PROGRAM = os.environ["TARVELIN_EXE"]
FAULTY_PROGRAM = os.environ["FAULTY_TARVELIN_EXE"]
LINUX_PROGRAM = os.environ["TARVELIN"]
ICON_SOURCE = os.environ["TARVELIN_ICON_XPM"]
WINE = os.environ.get("WINE", "/usr/lib/wine/wine64")
REPORT_TITLE = "www.tarvelin.example"

BACK = (192, 192, 255)
HEPTANE = (100, 130, 230)
ISO_OCTANE = (210, 30, 30)
ABOVE_THE_TEXT = 190  # client rows above the explanation, whose caret blinks
BAR_LEFT, BAR_ROWS = 98, (90, 112, 133)  # the drawing area's first column; rows through it


def distance(first, second):
    """How far two pictures of the window differ above the explanation."""
    end = 3 * first.width * ABOVE_THE_TEXT
    return sum(abs(a - b) for a, b in zip(first.raw[:end], second.raw[:end]))


# Windows' high-contrast black scheme, as Wine takes it from the registry.
HIGH_CONTRAST_COLOURS = {
    "Window": "0 0 0", "WindowText": "255 255 255", "ButtonFace": "0 0 0", "ButtonText": "255 255 255",
    "ButtonShadow": "128 128 128", "ButtonHilight": "192 192 192", "ButtonLight": "128 128 128",
    "ButtonDkShadow": "255 255 255", "Hilight": "0 255 255", "HilightText": "0 0 0", "GrayText": "0 255 0",
    "Background": "0 0 0", "Menu": "0 0 0", "MenuText": "255 255 255",
}


class WineTestCase(DesktopTestCase):
    """A fresh Wine prefix a class, as a Windows PC has it, with the colours
    of COLOURS for Windows' own where given."""
    COLOURS = {}

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.prefix = tempfile.TemporaryDirectory()
        cls.wine_env = {key: value for key, value in cls.desktop.env.items() if not key.startswith("QT_")}
        cls.wine_env.update(WINEPREFIX=cls.prefix.name, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        subprocess.run([WINE, "wineboot", "--init"], env=cls.wine_env, capture_output=True, check=True)
        # Times New Roman, which Liberation Serif matches in metrics.
        cls.set_registry(r"HKCU\Software\Wine\Fonts\Replacements", {"Times New Roman": "Liberation Serif"})
        cls.set_registry(r"HKCU\Control Panel\Colors", cls.COLOURS)

    @classmethod
    def set_registry(cls, key, values):
        for name, value in values.items():
            subprocess.run([WINE, "reg", "add", key, "/v", name, "/t", "REG_SZ", "/d", value, "/f"],
                           env=cls.wine_env, capture_output=True, check=True)

    @classmethod
    def tearDownClass(cls):
        subprocess.run([WINE.replace("wine64", "wineserver"), "--kill"], env=cls.wine_env, capture_output=True)
        cls.prefix.cleanup()
        super().tearDownClass()

    def launch(self, program, *arguments, title=WINDOW_TITLE):
        process = subprocess.Popen([WINE, program, *arguments], env=self.wine_env,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.processes.append(process)
        window = wait_for(f"a window named {title!r}", lambda: self.desktop.windows_named(title), 60,
                          process=process)[0]
        self.desktop.activate(window)
        return process, window


class UnderWine(WineTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.linux = cls.linux_pictures()

    @classmethod
    def linux_pictures(cls):
        """The Linux window at the values the tests compare, by value."""
        desktop = cls.desktop
        process = desktop.start(LINUX_PROGRAM)
        window = desktop.wait_for_window(WINDOW_TITLE, process)
        desktop.activate(window)
        pictures = {0: wait_for("the Linux window", lambda: desktop.settled_screenshot(window))}
        desktop.keys("Tab")
        for value in (1, 34, 35, 36, 99, 100):
            previous = pictures[max(pictures)]
            desktop.keys(*["Right"] * (value - max(pictures)))
            pictures[value] = wait_for(f"the Linux window at {value}",
                                       lambda: desktop.settled_screenshot(window, previous))
        process.kill()
        process.communicate()
        return pictures

    def assertShows(self, window, value, candidates):
        """Waits until the window's texts are closest to the Linux window's
        at value, among the candidates; gives that picture."""
        closest = {}

        def shown():
            picture = self.desktop.screenshot(window)
            closest["value"] = min(candidates, key=lambda candidate: distance(picture, self.linux[candidate]))
            return picture if closest["value"] == value else None
        try:
            return wait_for(f"the texts for {value}", shown, 30)
        except AssertionError:
            self.fail(f"the texts stay closest to the Linux window's at {closest['value']}, not {value}")

    def test_the_program_needs_no_dll_but_windows_own(self):
        imports = re.findall(r"DLL Name: (\S+)", subprocess.run(
            ["x86_64-w64-mingw32-objdump", "-p", PROGRAM], check=True, capture_output=True, text=True).stdout)
        self.assertTrue(imports)
        system = {name.lower() for name in os.listdir(os.path.join(self.prefix.name, "drive_c/windows/system32"))}
        # api-ms-win-* are API sets, names Windows' loader maps to its own DLLs.
        self.assertEqual([name for name in imports
                          if name.lower() not in system and not name.lower().startswith("api-ms-win-")], [])
        self.assertEqual([name for name in imports if re.match(r"(?i)(lib|qt6)", name)], [], "no MinGW or Qt DLL")

    def test_window_opens_at_its_design_size_with_the_colours_the_icon_and_the_all_heptane_bar(self):
        process, window = self.launch(PROGRAM)
        _, _, width, height = self.desktop.geometry(window)
        self.assertEqual((width, height), (476, 345))
        shown = self.assertShows(window, 0, [0, 1])
        self.assertEqual(shown.pixel(470, 50), BACK)
        for x in (BAR_LEFT, 240, 382):
            self.assertEqual(shown.pixel(x, 112), HEPTANE)
        width, height, expected = xpm_argb(ICON_SOURCE)
        icon = window_icons(self.desktop, window)[(width, height)]
        self.assertEqual([p if p >> 24 else 0 for p in icon], expected)

    def test_keys_move_the_slider_once_tab_has_reached_it_and_the_display_follows(self):
        process, window = self.launch(PROGRAM)
        # The focus starts in the explanation, where Right moves only the caret.
        self.desktop.keys("Right")
        self.assertShows(window, 0, [0, 1])
        self.desktop.keys("Tab", *["Right"] * 35)
        shown = self.assertShows(window, 35, [34, 35, 36])
        split = 101  # 1517 twips
        for y in BAR_ROWS:
            self.assertEqual(shown.pixel(BAR_LEFT + split - 1, y), ISO_OCTANE, y)
            self.assertEqual(shown.pixel(BAR_LEFT + split, y), HEPTANE, y)
        self.desktop.keys("End")
        shown = self.assertShows(window, 100, [99, 100])
        self.assertEqual([shown.pixel(x, 112) for x in (BAR_LEFT, 382)], [ISO_OCTANE] * 2)
        self.desktop.keys("Home")
        self.assertShows(window, 0, [0, 1])

    def test_closing_the_window_ends_the_program_with_exit_code_zero(self):
        process, window = self.launch(PROGRAM)
        self.desktop.keys("Tab", "End")
        self.assertShows(window, 100, [99, 100])
        self.desktop.keys("alt+F4")
        self.assertEqual(process.wait(timeout=30), 0)

    def test_a_failure_in_a_change_shows_the_report_and_ends_the_program_with_an_error_code(self):
        process, window = self.launch(FAULTY_PROGRAM, "Label:set caption", "2")
        self.desktop.keys("Tab", "Right")
        dialog = wait_for("the report", lambda: self.desktop.windows_named(REPORT_TITLE), 30, process=process)[0]
        self.desktop.activate(dialog)
        self.desktop.keys("Return")
        self.assertNotEqual(process.wait(timeout=30), 0)


class UnderWindowsHighContrast(WineTestCase):
    """Windows hands the program its palette: the captions keep black on the
    design's colours, the explanation takes the scheme's, and both read."""
    COLOURS = HIGH_CONTRAST_COLOURS

    def test_every_text_reads_and_the_focus_marks_stand_out(self):
        process, window = self.launch(PROGRAM)
        on_slider, on_picture = pictures_at_35(self.desktop, window, process, 30)
        measured, backs = text_contrasts(on_slider)
        print(f"Windows high contrast: {described(measured)}", file=sys.stderr)
        self.assertEqual(backs, {name: back for name, (_, back) in CAPTIONS.items()})
        for name, ratio in measured.items():
            self.assertGreaterEqual(ratio, 4.5, name)
        self.assertGreaterEqual(slider_mark_contrast(on_slider, on_picture) or 0, 3, "the slider's mark")
        self.assertGreaterEqual(picture_mark_contrast(on_picture, on_slider, BACK) or 0, 3, "the bar's mark")


if __name__ == "__main__":
    unittest.main()
