"""The built program as a user meets it: a real window under Xvfb, driven with
xdotool and read through the accessibility bus and the screen."""

import os
import unittest

import pyatspi

from desktop import (DesktopTestCase, X11Driver, accessible_application, descendants, holds, shown, wait_for,
                     window_icons, xpm_argb)
from window_checks import WindowChecks, octane_caption, off_the_split, ratio_caption
from window_driver import result_labels
from window_design import (BAR, BAR_ROWS, CONTROLS, HEPTANE, ISO_OCTANE_LEGEND_POINT, RIGHT_ARROW, SIZE, SLIDER_NAME,
                           THUMB_AT_0, TRACK, WINDOW_TITLE)

PROGRAM = os.environ["TARVELIN"]
FAULTY_PROGRAM = os.environ["FAULTY_TARVELIN"]
ICON_SOURCE = os.environ["TARVELIN_ICON_XPM"]
REPORT_TITLE = "www.tarvelin.example"


class ProgramTestCase(DesktopTestCase):
    def launch(self, *arguments, program=PROGRAM, title=WINDOW_TITLE, **extra_env):
        process = self.desktop.start(program, *arguments, **extra_env)
        self.processes.append(process)
        window = self.desktop.wait_for_window(title, process)
        self.desktop.activate(window)
        return process, window

    def controls(self, process):
        """The accessible objects of the process's window, by role and name."""
        application = accessible_application(process)
        return list(descendants(application))

    def one(self, process, role, name=None):
        found = [a for a in self.controls(process) if a.getRole() == role and (name is None or a.name == name)]
        self.assertEqual(len(found), 1, f"one {role} named {name!r}")
        return found[0]

    def result_labels(self, process):
        return result_labels(accessible_application(process))

    def wait_for_captions(self, process, value):
        expected = [octane_caption(value), ratio_caption(value)]
        wait_for(f"the captions for {value}", lambda: [a.name for a in self.result_labels(process)] == expected,
                 process=process)

    def focused(self, process):
        """The focused controls; a text box's viewport shares its focus."""
        return [a for a in self.controls(process)
                if a.getState().contains(pyatspi.STATE_FOCUSED) and a.getRole() != pyatspi.ROLE_FILLER]

    def close_window(self, process, window):
        self.desktop.activate(window)
        self.desktop.keys("alt+F4")
        return process.wait(timeout=20)


class X11Window(WindowChecks, DesktopTestCase):
    """The window's checks of every platform, under X11."""

    def driver(self):
        return X11Driver(PROGRAM, self.desktop)


class StartAndClose(ProgramTestCase):
    def test_the_focus_starts_in_the_explanation(self):
        process, window = self.launch()
        self.assertEqual([a.name for a in self.focused(process)], ["Обяснение и задача"])

    def test_window_carries_the_hamburger_icon(self):
        _, window = self.launch()
        width, height, expected = xpm_argb(ICON_SOURCE)
        shown = window_icons(self.desktop, window)[(width, height)]
        self.assertEqual([p if p >> 24 else 0 for p in shown], expected)

    def test_toolkit_options_on_the_command_line_change_nothing(self):
        process, window = self.launch("-platform", "nonexistent", "-reverse", "-stylesheet", "missing.qss")
        screen = self.desktop.screenshot(window)
        self.assertEqual(screen.pixel(*ISO_OCTANE_LEGEND_POINT), (255, 0, 0), "the iso-octane legend is still on the right")

    def test_two_copies_run_independently(self):
        first, first_window = self.launch()
        second, second_window = self.launch()
        self.assertNotEqual(first_window, second_window)
        self.desktop.activate(first_window)
        self.desktop.keys("Tab", "Right", "Right")
        self.wait_for_captions(first, 2)
        self.assertEqual([a.name for a in self.result_labels(second)], ["Октаново число:", ""])
        self.assertEqual(self.close_window(first, first_window), 0)
        self.desktop.activate(second_window)
        self.desktop.keys("Tab", "Right")
        self.wait_for_captions(second, 1)


class ScreenReaderAndKeyboard(ProgramTestCase):
    def test_tree_names_every_shown_control_and_hides_the_aphorism(self):
        process, _ = self.launch()
        shown_controls = {(a.getRole(), a.name) for a in self.controls(process) if shown(a)}
        for expected in [
            (pyatspi.ROLE_LABEL, "Физика - октаново число"),
            (pyatspi.ROLE_LABEL, "Октаново число:"),
            (pyatspi.ROLE_LABEL, "нормален хептан"),
            (pyatspi.ROLE_LABEL, "изо-октан"),
            (pyatspi.ROLE_SLIDER, SLIDER_NAME),
            (pyatspi.ROLE_IMAGE, "Смес от изо-октан и нормален хептан"),
            (pyatspi.ROLE_TEXT, "Обяснение и задача"),
            (pyatspi.ROLE_SCROLL_BAR, "Превъртане на обяснението"),
        ]:
            self.assertIn(expected, shown_controls)
        self.assertNotIn("Афоризъм", {name for _, name in shown_controls})

    def test_tab_cycles_text_slider_and_picture(self):
        process, _ = self.launch()
        for name in [SLIDER_NAME, "Смес от изо-октан и нормален хептан", "Обяснение и задача"]:
            self.desktop.keys("Tab")
            wait_for(f"the focus on {name}", lambda: [a.name for a in self.focused(process)] == [name],
                     process=process)
        for name in ["Смес от изо-октан и нормален хептан", SLIDER_NAME]:
            self.desktop.keys("shift+Tab")
            wait_for(f"the focus on {name}", lambda: [a.name for a in self.focused(process)] == [name],
                     process=process)

    def test_keys_and_mouse_change_what_assistive_technology_reads(self):
        process, window = self.launch()
        slider = self.one(process, pyatspi.ROLE_SLIDER, SLIDER_NAME)
        picture = self.one(process, pyatspi.ROLE_IMAGE)
        value = slider.queryValue()
        self.assertEqual((value.minimumValue, value.maximumValue), (0, 100))

        self.desktop.keys("Tab", "Right", "Right", "Right")
        self.wait_for_captions(process, 3)
        self.assertEqual(value.currentValue, 3)
        wait_for("the picture's description", lambda: picture.description
                 == "3 процента изо-октан и 97 процента нормален хептан.", process=process)
        # The slider keeps the reading said for when the focus comes back, from
        # when the focus has left it.
        self.desktop.keys("Tab")
        wait_for("the slider's description", lambda: slider.description
                 == "Октаново число 3. Нормален хептан : изо-октан = 97:3.", process=process)
        self.desktop.keys("shift+Tab")

        self.desktop.click(window, *RIGHT_ARROW)
        self.wait_for_captions(process, 4)
        self.assertEqual(value.currentValue, 4)

    def test_a_drag_changes_the_display_once_on_release(self):
        process, window = self.launch()
        slider = self.one(process, pyatspi.ROLE_SLIDER, SLIDER_NAME)
        self.desktop.drag(window, THUMB_AT_0, (THUMB_AT_0[0] + 120, THUMB_AT_0[1]))
        try:
            self.assertEqual([a.name for a in self.result_labels(process)], ["Октаново число:", ""])
            self.assertEqual(self.desktop.screenshot(window).pixel(BAR.x, BAR_ROWS[1]), HEPTANE)
        finally:
            self.desktop.release()
        wait_for("a value after the drag", lambda: slider.queryValue().currentValue > 0, process=process)
        self.wait_for_captions(process, int(slider.queryValue().currentValue))


class Repaint(ProgramTestCase):
    def test_what_a_step_repaints_matches_a_whole_repaint(self):
        # A key's step repaints only the thumb, the bar and the two captions.
        process, window = self.launch()
        self.desktop.keys("Tab")
        # One step at a time, each painted before the next.
        for key, value in [("Right", 1), ("Right", 2), ("Right", 3), ("Left", 2), ("Right", 3)]:
            self.desktop.keys(key)
            self.wait_for_captions(process, value)
            wait_for("a settled window", lambda: self.desktop.settled_screenshot(window), process=process)
        stepped = wait_for("a settled window", lambda: self.desktop.settled_screenshot(window), process=process)
        # Away and back: the slider repaints whole, as it loses and regains
        # its focus mark.
        self.desktop.keys("Tab")
        wait_for("the focus on the bar", lambda: self.focused(process) and self.focused(process)[0].getRole()
                 == pyatspi.ROLE_IMAGE, process=process)
        self.desktop.keys("shift+Tab")
        wait_for("the focus back on the slider", lambda: self.focused(process) and self.focused(process)[0].getRole()
                 == pyatspi.ROLE_SLIDER, process=process)
        repainted = wait_for("a settled window", lambda: self.desktop.settled_screenshot(window), process=process)
        self.assertEqual(stepped.raw, repainted.raw)


class HighDpi(ProgramTestCase):
    def test_at_scale_factor_two_the_window_and_the_split_double_and_stay_sharp(self):
        process, window = self.launch(QT_SCALE_FACTOR="2")
        _, _, width, height = self.desktop.geometry(window)
        self.assertEqual((width, height), (2 * SIZE[0], 2 * SIZE[1]))
        self.desktop.keys("Tab", *["Right"] * 35)
        self.wait_for_captions(process, 35)
        self.assertEqual(off_the_split(self.desktop.screenshot(window), 2, 35), [])

    def test_at_any_scale_assistive_technology_finds_each_control_where_the_screen_shows_it(self):
        # A magnifier following the focus and Orca's mouse review ask in the
        # screen's pixels.
        for scale in (1, 2):
            with self.subTest(scale=scale):
                process, window = self.launch(QT_SCALE_FACTOR=str(scale))
                left, top, width, height = self.desktop.geometry(window)
                frame = accessible_application(process).getChildAtIndex(0).queryComponent()
                self.assertEqual(tuple(frame.getExtents(pyatspi.DESKTOP_COORDS)), (left, top, width, height))
                named = {a.name: a for a in self.controls(process) if a.name}
                for design_name, control in CONTROLS.items():
                    if not control.visible or not control.name:
                        continue
                    x, y, w, h = control.rect
                    found = named[control.name].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                    self.assertEqual(tuple(found), (left + scale * x, top + scale * y, scale * w, scale * h),
                                     design_name)
                    centre_x, centre_y = control.rect.centre
                    hit = frame.getAccessibleAtPoint(left + scale * centre_x, top + scale * centre_y,
                                                     pyatspi.DESKTOP_COORDS)
                    while hit is not None and hit.name != control.name:
                        hit = hit.parent  # a text box's viewport lies over it
                    self.assertIsNotNone(hit, f"{design_name} at its centre")
                self.close_window(process, window)


class RunTimeErrors(ProgramTestCase):
    def report(self, process):
        texts = [a.name for a in self.controls(process) if a.getRole() == pyatspi.ROLE_LABEL]
        return " ".join(texts)

    def dismiss(self, process, dialog):
        self.desktop.activate(dialog)
        self.desktop.keys("Return")
        _, errors = process.communicate(timeout=20)
        return process.returncode, errors.splitlines()

    def test_a_failure_while_loading_is_reported_and_the_window_never_shown(self):
        process, dialog = self.launch("ScrollBar:set maximum", "1", program=FAULTY_PROGRAM, title=REPORT_TITLE)
        self.assertEqual(self.desktop.windows_named(WINDOW_TITLE, process.pid), [])
        wait_for("the report", lambda: "ScrollBar: set maximum failed" in self.report(process), process=process)
        self.assertEqual([a.name for a in self.controls(process) if a.getRole() == pyatspi.ROLE_PUSH_BUTTON],
                         ["Добре"], "the toolkit's button speaks Bulgarian too")
        code, errors = self.dismiss(process, dialog)
        self.assertNotEqual(code, 0)
        self.assertEqual([line for line in errors if "run-time error" in line],
                         ["Tarvelin: run-time error: ScrollBar: set maximum failed (out of memory)"])

    def test_a_failure_in_a_change_is_reported_and_keeps_the_steps_before(self):
        process, window = self.launch("Label:set caption", "2", program=FAULTY_PROGRAM)
        self.desktop.keys("Tab", "Right")
        dialog = self.desktop.wait_for_window(REPORT_TITLE, process)
        wait_for("the report", lambda: "Label: set caption failed" in self.report(process), process=process)
        self.assertEqual([a.name for a in self.result_labels(process)], [octane_caption(1), ""])
        code, errors = self.dismiss(process, dialog)
        self.assertNotEqual(code, 0)
        self.assertEqual(len([line for line in errors if "run-time error" in line]), 1)

    def test_after_an_error_the_window_stays_as_the_error_left_it_behind_one_report(self):
        # The second change fails; "3+" fails every caption from then on.
        for gesture, place, occurrence in [("the right arrow held", RIGHT_ARROW, "3"), ("the track held", TRACK, "3"),
                                           ("the right arrow held, every caption failing", RIGHT_ARROW, "3+")]:
            with self.subTest(gesture):
                process, window = self.launch("Label:set caption", occurrence, program=FAULTY_PROGRAM)
                slider = self.one(process, pyatspi.ROLE_SLIDER, SLIDER_NAME)
                self.desktop.press(window, *place)
                try:
                    dialog = self.desktop.wait_for_window(REPORT_TITLE, process)
                    at_error = slider.queryValue().currentValue
                    # Held on, a repeat would step on every 50 ms.
                    holds("the value at the error", lambda: slider.queryValue().currentValue == at_error, 1.5,
                          process)
                finally:
                    self.desktop.release()
                # A drag of the thumb after it moves nothing either: it stands
                # where a value of 2 puts it, still within its place at 0.
                self.desktop.drag(window, THUMB_AT_0, (THUMB_AT_0[0] + 120, THUMB_AT_0[1]))
                self.desktop.release()
                holds("the value at the error", lambda: slider.queryValue().currentValue == at_error, 0.5, process)
                self.assertEqual(at_error, 2)
                self.assertEqual([a.name for a in self.result_labels(process)], [octane_caption(1), ratio_caption(1)])
                self.assertEqual(len(self.desktop.windows_named(REPORT_TITLE, process.pid)), 1)
                code, errors = self.dismiss(process, dialog)
                self.assertEqual(code, 1)
                self.assertEqual(len([line for line in errors if "run-time error" in line]), 1)


if __name__ == "__main__":
    unittest.main()
