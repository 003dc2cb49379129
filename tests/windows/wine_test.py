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
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "program"))
from desktop import DesktopTestCase, announcement, holds, wait_for, window_icons, xpm_argb  # noqa: E402
from window_design import (BACK, BACK_POINT, BAR_COLUMNS, BAR_LEFT, BAR_RIGHT, BAR_ROWS, CONTROLS, EXPLANATION, HEPTANE,  # noqa: E402
                           ISO_OCTANE, RIGHT_ARROW, SIZE, SLIDER_NAME, SPLIT_AT_35, WINDOW_TITLE)
from legibility import (CAPTIONS, described, picture_mark_contrast, pictures_at_35,  # noqa: E402
                        slider_mark_contrast, text_contrasts)
from wine_driver import UIA_ROOT_CLIENT, WineDriver, notifications  # noqa: E402
from wine_prefix import WINE, WinePrefix  # noqa: E402
from window_checks import WindowChecks  # noqa: E402

PROGRAM = os.environ["TARVELIN_EXE"]
FAULTY_PROGRAM = os.environ["FAULTY_TARVELIN_EXE"]
LINUX_PROGRAM = os.environ["TARVELIN"]
ICON_SOURCE = os.environ["TARVELIN_ICON_XPM"]
REPORT_TITLE = "www.tarvelin.example"

LOADED = "loaded"  # the window before its first change
ABOVE_THE_TEXT = EXPLANATION.y - 2  # client rows above the explanation, whose caret blinks


def line_ends(picture):
    """Where each line of the explanation in view ends: the last column of
    ink in each band of rows that holds any. A single blank row, as under
    the tall letters of some lines, does not part a band."""
    ends, blank = [], 2
    for y in range(196, 341):
        ink = [x for x in range(14, 440) if sum(picture.pixel(x, y)) < 384]
        if ink and blank >= 2:
            ends.append(0)
        if ink:
            ends[-1] = max(ends[-1], ink[-1])
        blank = 0 if ink else blank + 1
    return ends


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
        cls.wine = WinePrefix(cls.desktop.env, cls.COLOURS)
        cls.prefix, cls.wine_env = cls.wine.folder, cls.wine.env

    @classmethod
    def set_registry(cls, key, values, kind="REG_SZ"):
        cls.wine.set_registry(key, values, kind)

    @classmethod
    def tearDownClass(cls):
        cls.wine.close()
        super().tearDownClass()

    @classmethod
    def start(cls, program, *arguments, title=WINDOW_TITLE):
        """The program under Wine and its window, once shown and active."""
        process = subprocess.Popen([WINE, program, *arguments], env=cls.wine_env,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        # Its own window: one of a program ended just before may linger.
        window = wait_for(f"a window named {title!r}", lambda: cls.desktop.windows_named(title, process.pid), 60,
                          process=process)[0]
        cls.desktop.activate(window)
        return process, window

    def launch(self, program, *arguments, title=WINDOW_TITLE):
        """As start, for this test only."""
        process, window = self.start(program, *arguments, title=title)
        self.processes.append(process)
        return process, window


class WineWindow(WindowChecks, WineTestCase):
    """The window's checks of every platform, under Wine."""

    def driver(self):
        return WineDriver(PROGRAM, self.desktop, self.wine)


class UnderWine(WineTestCase):
    program = PROGRAM  # the copy checked

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.linux = cls.linux_pictures()

    @classmethod
    def linux_pictures(cls):
        """The Linux window at the values the tests compare, by value, and
        as loaded, before any change has written the number and the ratio."""
        desktop = cls.desktop
        process = desktop.start(LINUX_PROGRAM)
        window = desktop.wait_for_window(WINDOW_TITLE, process)
        desktop.activate(window)
        pictures = {LOADED: wait_for("the Linux window", lambda: desktop.settled_screenshot(window))}
        desktop.keys("Tab")
        previous = pictures[LOADED]
        steps = [(1, ["Right"]), (34, ["Right"] * 33), (35, ["Right"]), (36, ["Right"]), (99, ["Right"] * 63),
                 (100, ["Right"]), (0, ["Home"])]
        for value, keys in steps:
            desktop.keys(*keys)
            previous = pictures[value] = wait_for(f"the Linux window at {value}",
                                                  lambda: desktop.settled_screenshot(window, previous))
        process.kill()
        process.communicate()
        return pictures

    def assertShows(self, window, value, candidates):
        """Waits until the window's texts are closest to the Linux window's
        at value, among the candidates, which hold the value it comes from:
        a window not yet changed is nearer that than any other; gives that
        picture."""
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
            ["x86_64-w64-mingw32-objdump", "-p", self.program], check=True, capture_output=True, text=True).stdout)
        self.assertTrue(imports)
        system = {name.lower() for name in os.listdir(os.path.join(self.prefix.name, "drive_c/windows/system32"))}
        # api-ms-win-* are API sets, names Windows' loader maps to its own DLLs.
        self.assertEqual([name for name in imports
                          if name.lower() not in system and not name.lower().startswith("api-ms-win-")], [])
        self.assertEqual([name for name in imports if re.match(r"(?i)(lib|qt6)", name)], [], "no MinGW or Qt DLL")

    def test_window_opens_at_its_design_size_with_the_colours_the_icon_and_the_all_heptane_bar(self):
        process, window = self.launch(self.program)
        _, _, width, height = self.desktop.geometry(window)
        self.assertEqual((width, height), SIZE)
        shown = self.assertShows(window, LOADED, [LOADED, 1])
        self.assertEqual(shown.pixel(*BACK_POINT), BACK)
        for x in BAR_COLUMNS:
            self.assertEqual(shown.pixel(x, BAR_ROWS[1]), HEPTANE)
        width, height, expected = xpm_argb(ICON_SOURCE)
        icon = window_icons(self.desktop, window)[(width, height)]
        self.assertEqual([p if p >> 24 else 0 for p in icon], expected)

    def test_the_explanations_lines_end_where_the_linux_windows_do(self):
        # Lines that wrapped would end far short, the rest of their words on a line of its own.
        process, window = self.launch(self.program)
        wine, linux = line_ends(self.assertShows(window, LOADED, [LOADED, 1])), line_ends(self.linux[LOADED])
        self.assertGreaterEqual(len(linux), 6)
        for line, (shown, expected) in enumerate(zip(wine[:6], linux[:6]), 1):
            self.assertLessEqual(abs(shown - expected), 12, f"line {line}: {wine} against {linux}")

    def test_keys_move_the_slider_once_tab_has_reached_it_and_the_display_follows(self):
        process, window = self.launch(self.program)
        # The focus starts in the explanation, where Right moves only the caret.
        self.desktop.keys("Right")
        self.assertShows(window, LOADED, [LOADED, 1])
        self.desktop.keys("Tab", *["Right"] * 35)
        shown = self.assertShows(window, 35, [34, 35, 36])
        split = SPLIT_AT_35
        for y in BAR_ROWS:
            self.assertEqual(shown.pixel(BAR_LEFT + split - 1, y), ISO_OCTANE, y)
            self.assertEqual(shown.pixel(BAR_LEFT + split, y), HEPTANE, y)
        self.desktop.keys("End")
        shown = self.assertShows(window, 100, [35, 99, 100])
        self.assertEqual([shown.pixel(x, BAR_ROWS[1]) for x in (BAR_LEFT, BAR_RIGHT)], [ISO_OCTANE] * 2)
        self.desktop.keys("Home")
        self.assertShows(window, 0, [0, 1, 100])

    def test_a_failure_in_a_change_shows_the_report_and_ends_the_program_with_an_error_code(self):
        process, window = self.launch(FAULTY_PROGRAM, "Label:set caption", "2")
        self.desktop.keys("Tab", "Right")
        dialog = wait_for("the report", lambda: self.desktop.windows_named(REPORT_TITLE, process.pid), 30,
                          process=process)[0]
        self.desktop.activate(dialog)
        self.desktop.keys("Return")
        self.assertNotEqual(process.wait(timeout=30), 0)

    def test_a_button_held_on_after_an_error_raises_no_second_one(self):
        # From the second change on every caption fails; a held arrow repeats
        # every 50 ms.
        process, window = self.launch(FAULTY_PROGRAM, "Label:set caption", "3+")
        self.desktop.press(window, *RIGHT_ARROW)
        try:
            wait_for("the report", lambda: self.desktop.windows_named(REPORT_TITLE, process.pid), 30, process=process)
            holds("one report", lambda: len(self.desktop.windows_named(REPORT_TITLE, process.pid)) == 1, 1.5, process)
        finally:
            self.desktop.release()
        self.desktop.activate(self.desktop.windows_named(REPORT_TITLE, process.pid)[0])
        self.desktop.keys("Return")
        _, errors = process.communicate(timeout=30)
        self.assertEqual(process.returncode, 1)
        self.assertEqual(len([line for line in errors.splitlines() if "run-time error" in line]), 1)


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


class At150Percent(WineTestCase):
    """A teacher's laptop set to 150 %: the window grows by half and keeps
    the bar's edges sharp."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.set_registry(r"HKCU\Control Panel\Desktop", {"LogPixels": "144"}, "REG_DWORD")

    def test_the_window_grows_by_half_and_the_bar_splits_sharply_at_its_scaled_column(self):
        process, window = self.launch(PROGRAM)
        self.assertEqual(self.desktop.geometry(window)[2:], (714, 518))
        self.desktop.keys("Tab", *["Right"] * 35)
        left, split, right = (round(x * 1.5) for x in (BAR_LEFT, BAR_LEFT + SPLIT_AT_35, BAR_RIGHT))
        row = round(BAR_ROWS[1] * 1.5)

        def split_shown():
            picture = self.desktop.screenshot(window)
            return picture if picture.pixel(split - 1, row) == ISO_OCTANE else None
        shown = wait_for("the bar at 35", split_shown, 30, process=process)
        bar = [shown.pixel(x, row) for x in range(left, right)]
        self.assertEqual(set(bar), {ISO_OCTANE, HEPTANE}, "no blended column")
        self.assertLessEqual(abs(left + bar.index(HEPTANE) - split), 1)


class At200Percent(WineTestCase):
    """A classroom projector or a 4K screen at 200 %: UI Automation hands a
    screen reader, a magnifier or Narrator's touch each element's rectangle
    in the screen's pixels, where the element is drawn."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.set_registry(r"HKCU\Control Panel\Desktop", {"LogPixels": "192"}, "REG_DWORD")

    def test_each_controls_bounding_rectangle_is_where_the_screen_shows_it(self):
        driver = WineDriver(PROGRAM, self.desktop, self.wine)
        driver.start()
        self.addCleanup(driver.end_program)
        left, top, width, height = self.desktop.geometry(driver.window)
        self.assertEqual((width, height), (2 * SIZE[0], 2 * SIZE[1]))
        rects = {}
        for line in driver.first_tree:
            match = re.search(r' name="(.*?)" .*rect=(-?\d+),(-?\d+),(\d+),(\d+)', line)
            if match:
                rects.setdefault(match[1], tuple(int(n) for n in match.groups()[1:]))
        for design_name, control in CONTROLS.items():
            if control.visible and control.name:
                x, y, w, h = control.rect
                self.assertEqual(rects.get(control.name), (left + 2 * x, top + 2 * y, 2 * w, 2 * h), design_name)


# UI Automation's identifiers, as the stand-in records them.
SLIDER_CONTROL = 50015
FOCUS_CHANGED = 20005
RANGE_VALUE_CHANGED = 30047
NOTIFICATION_OTHER = 4
# The reading may wait this long after a change before it is announced.
SETTLE = 1.5


class ToAScreenReaderUnderWine(WineTestCase):
    """What a Windows screen reader gets through UI Automation, as the
    driver's stand-in records it (wine_driver.py)."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.steps = {}
        cls.driver = WineDriver(PROGRAM, cls.desktop, cls.wine)
        cls.driver.start()
        cls.program, cls.window = cls.driver.process, cls.driver.window
        cls.recorded, cls.ask_for_the_root = cls.driver.recorded, cls.driver.tree
        cls.first_tree = cls.driver.first_tree
        cls.drive()

    @classmethod
    def tearDownClass(cls):
        cls.driver.stop()
        super().tearDownClass()

    @classmethod
    def step(cls, name, value, *actions):
        """Runs the actions, waits until the slider has the value and the
        reading has had time to come; keeps what was recorded meanwhile."""
        before = len(cls.recorded())
        for action in actions:
            action()
        wait_for(f"the value {value} after {name}", lambda: any(
            line.startswith(f"property {RANGE_VALUE_CHANGED} {value}.") for line in cls.recorded()[before:]),
            30, process=cls.program)
        time.sleep(SETTLE)
        cls.steps[name] = cls.recorded()[before:]

    @classmethod
    def drive(cls):
        desktop = cls.desktop
        desktop.activate(cls.window)
        before = len(cls.recorded())
        desktop.keys("Tab")
        wait_for("the focus on the slider", lambda: any(
            line.startswith(f"event {FOCUS_CHANGED} control={SLIDER_CONTROL}") for line in cls.recorded()[before:]),
            30, process=cls.program)
        time.sleep(SETTLE)
        cls.steps["Tab to the slider"] = cls.recorded()[before:]
        cls.step("one Right", 1, lambda: desktop.keys("Right"))
        cls.held = {}

        def hold():
            desktop.run("xdotool", "keydown", "Right")
            time.sleep(1.2)
            cls.held["while held"] = cls.recorded()
            desktop.run("xdotool", "keyup", "Right")
        before = len(cls.recorded())
        hold()
        # A busy program is still working through the repeats queued before
        # the release: the reading is where it ends, with its announcement.
        wait_for("the announcement after the held Right", lambda: any(
            line.startswith("notification ") for line in cls.recorded()[before:]), 30, process=cls.program)
        time.sleep(SETTLE)
        cls.steps["a held Right"] = cls.recorded()[before:]
        cls.held["to"] = max(int(float(line.split()[2])) for line in cls.steps["a held Right"]
                             if line.startswith(f"property {RANGE_VALUE_CHANGED} "))
        cls.held["while held"] = cls.held["while held"][before:]
        cls.held["tree"] = cls.ask_for_the_root()
        cls.step("End", 100, lambda: desktop.keys("End"))
        cls.step("Home", 0, lambda: desktop.keys("Home"))
        cls.step("an arrow-button click", 1, lambda: desktop.click(cls.window, *RIGHT_ARROW))

    def notifications(self, lines):
        found = [re.match(r'notification kind=(\d+) ', line) for line in lines if line.startswith("notification ")]
        self.assertEqual({int(match[1]) for match in found} - {NOTIFICATION_OTHER}, set())
        texts = notifications(lines)
        self.assertEqual(len(texts), len(found), lines)
        return texts

    def slider(self, tree):
        sliders = [line for line in tree if f"control={SLIDER_CONTROL} " in line]
        self.assertEqual(len(sliders), 1, tree)
        return sliders[0]

    def test_the_window_hands_over_a_tree_with_the_slider_its_name_and_its_range(self):
        slider = self.slider(self.first_tree)
        self.assertIn(f'name="{SLIDER_NAME}"', slider)
        self.assertIn(' value="0" range=0 min=0 max=100 small=1 ', slider)

    def test_the_sliders_value_reads_its_number_after_changes(self):
        value = self.held["to"]
        self.assertIn(f' value="{value}" range={value} ', self.slider(self.held["tree"]))

    def test_nothing_is_announced_before_the_first_change(self):
        self.assertEqual(self.notifications(self.first_tree + self.steps["Tab to the slider"]), [])

    def test_each_completed_change_announces_the_new_reading_once(self):
        for step, value in [("one Right", 1), ("End", 100), ("Home", 0), ("an arrow-button click", 1)]:
            with self.subTest(step):
                self.assertEqual(self.notifications(self.steps[step]), [announcement(value)])

    def test_a_held_key_announces_only_the_final_reading_once_it_is_let_go(self):
        self.assertGreater(self.held["to"], 3, "the key repeated")
        self.assertEqual(self.notifications(self.held["while held"]), [], "nothing while held")
        self.assertEqual(self.notifications(self.steps["a held Right"]), [announcement(self.held["to"])])


def wine_version():
    text = subprocess.run([WINE, "--version"], capture_output=True, text=True, check=True).stdout
    return tuple(int(part) for part in re.match(r"wine-(\d+)\.(\d+)", text).groups())


class UnderWinesOwnUiAutomation(WineTestCase):
    """From Wine 10 on, Wine's own UI Automation core writes each
    notification it is handed to its log: a second witness, beside the
    stand-in, that the program hands Windows one reading a change."""

    @classmethod
    def setUpClass(cls):
        if wine_version() < (10, 0):
            raise unittest.SkipTest("Wine before 10 does not log the notifications it is handed")
        super().setUpClass()

    def test_each_completed_change_hands_windows_one_notification_with_the_reading(self):
        with tempfile.TemporaryFile("w+", encoding="utf-8", errors="replace") as log:
            process = subprocess.Popen([WINE, PROGRAM], env=dict(self.wine_env, WINEDEBUG="-all,fixme+uiautomation"),
                                       stdout=subprocess.DEVNULL, stderr=log, text=True)
            self.processes.append(process)
            window = wait_for("the window", lambda: self.desktop.windows_named(WINDOW_TITLE, process.pid), 60,
                              process=process)[0]
            self.desktop.activate(window)
            subprocess.run([WINE, UIA_ROOT_CLIENT, WINDOW_TITLE], env=self.wine_env, check=True, timeout=60)

            def handed():
                log.seek(0)
                return [re.sub(r"\\([0-9a-f]{4})", lambda code: chr(int(code[1], 16)), match[1])
                        for match in re.finditer(r'UiaRaiseNotificationEvent \([^,]*, 4, \d, L"(.*?)"', log.read())]
            for keys, value in [(["Tab", "Right"], 1), (["End"], 100)]:
                before = len(handed())
                self.desktop.keys(*keys)
                wait_for(f"a notification after {keys}", lambda: len(handed()) > before, 30, process=process)
            time.sleep(SETTLE)
            self.assertEqual(handed(), [announcement(1), announcement(100)])


if __name__ == "__main__":
    unittest.main()
