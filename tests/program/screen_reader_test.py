"""What a blind pupil hears: Debian's Orca beside the real program, driven by
keyboard and mouse, judged by the utterances in Orca's debug log. The
program's own voice, left on from an earlier start, stays silent: a test
service listens for it."""

import datetime
import os
import subprocess
import tempfile
import time
import unittest

from desktop import (Desktop, SpeechService, accessible_application, announcement, descendants, start_orca,
                     utterances_by_step, wait_for)
from window_design import RIGHT_ARROW, SLIDER_NAME, WINDOW_TITLE

PROGRAM = os.environ["TARVELIN"]
# Orca works through its event queue a little after each change.
SETTLE = 1.5


QT_VERSION = tuple(int(part) for part in os.environ["TARVELIN_QT_VERSION"].split("."))


def heard_reading(value):
    """As Orca says it: built against Qt 6.8 or later the reading comes as an
    announcement, before that as a notification, which Orca says as such."""
    return announcement(value) if QT_VERSION >= (6, 8) else f"notification {announcement(value)}"


class ScreenReader(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # The accessibility bus keeps whether a screen reader runs in the
        # user's settings; the test's bus keeps its own, in memory.
        subprocess.run(["dbus-update-activation-environment", "GSETTINGS_BACKEND=memory"], check=True)
        cls.desktop = Desktop()
        cls.folder = tempfile.TemporaryDirectory()
        cls.speech = SpeechService(cls.folder.name)
        config = os.path.join(cls.folder.name, "home-config")
        os.makedirs(os.path.join(config, "www.tarvelin.example"))
        with open(os.path.join(config, "www.tarvelin.example", "Tarvelin.conf"), "w") as settings:
            settings.write("[readAloud]\non=true\n")
        # As a desktop's screen-reader switch starts Orca: the bus's flag
        # first, which Orca itself does not set.
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                        "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                        "string:ScreenReaderEnabled", "variant:boolean:true"], check=True, capture_output=True)
        cls.orca, cls.log = start_orca(cls.desktop.env, cls.folder.name)
        cls.program = cls.desktop.start(PROGRAM, XDG_CONFIG_HOME=config, SPEECHD_ADDRESS=cls.speech.address)
        cls.window = cls.desktop.wait_for_window(WINDOW_TITLE, cls.program)
        application = accessible_application(cls.program)
        cls.slider = wait_for("the slider", lambda: next(
            (a for a in descendants(application) if a.name == SLIDER_NAME), None), process=cls.program)
        time.sleep(SETTLE * 2)  # Orca greets the desktop first
        cls.steps = []
        cls.drive()
        cls.program.kill()
        cls.program.communicate()
        # Orca writes its log as it ends.
        cls.orca.terminate()
        cls.orca.wait(timeout=30)
        cls.heard = utterances_by_step(cls.log, cls.steps)

    @classmethod
    def tearDownClass(cls):
        cls.speech.close()
        cls.desktop.close()
        cls.folder.cleanup()

    @classmethod
    def step(cls, name, value, *actions):
        cls.steps.append((name, datetime.datetime.now()))
        for action in actions:
            action()
        wait_for(f"the value {value} after {name}", lambda: cls.slider.queryValue().currentValue == value,
                 process=cls.program)
        time.sleep(SETTLE)

    @classmethod
    def drive(cls):
        desktop, window = cls.desktop, cls.window
        desktop.activate(window)
        hold = lambda key, seconds: lambda: (desktop.run("xdotool", "keydown", key), time.sleep(seconds),  # noqa: E731
                                             desktop.run("xdotool", "keyup", key))
        cls.step("Tab to the slider", 0, lambda: desktop.keys("Tab"))
        cls.step("one Right", 1, lambda: desktop.keys("Right"))
        cls.step("End", 100, lambda: desktop.keys("End"))
        cls.step("Home", 0, lambda: desktop.keys("Home"))
        cls.steps.append(("a held Right", datetime.datetime.now()))
        hold("Right", 1.2)()
        time.sleep(SETTLE)
        cls.held_to = int(cls.slider.queryValue().currentValue)
        cls.steps.append(("a held Right ended by minimising", datetime.datetime.now()))
        desktop.run("xdotool", "keydown", "Right")
        time.sleep(1.0)
        # The release comes after the window has gone: the slider never sees it.
        cls.steps.append(("minimising", datetime.datetime.now()))
        desktop.run("xdotool", "windowminimize", "--sync", str(window), "keyup", "Right")
        time.sleep(SETTLE)
        cls.minimised_at = int(cls.slider.queryValue().currentValue)
        cls.steps.append(("back to the window", datetime.datetime.now()))
        desktop.run("xdotool", "windowmap", "--sync", str(window))
        desktop.activate(window)
        time.sleep(SETTLE)
        cls.step("Home again", 0, lambda: desktop.keys("Home"))
        cls.step("an arrow-button click", 1, lambda: desktop.click(window, *RIGHT_ARROW))
        extents = cls.slider.queryComponent().getExtents(0)
        left, top, _, _ = desktop.geometry(window)
        thumb = (extents.x - left + 17 + 10, extents.y - top + 8)  # right of the left arrow
        cls.steps.append(("a released drag", datetime.datetime.now()))
        desktop.drag(window, thumb, (thumb[0] + 60, thumb[1]))
        desktop.release()
        wait_for("the drag's change", lambda: cls.slider.queryValue().currentValue > 1, process=cls.program)
        cls.dragged_to = int(cls.slider.queryValue().currentValue)
        time.sleep(SETTLE)

    def readings(self, step):
        return [text for text in self.heard[step] if "Октаново число" in text]

    def test_tab_names_the_slider_and_its_value_and_no_reading_the_screen_does_not_show(self):
        # Orca 48 adds the value as a share of the range.
        said = set(self.heard["Tab to the slider"])
        self.assertTrue(said & {f"{SLIDER_NAME} slider 0.", f"{SLIDER_NAME} slider 0 0 percent."}, said)
        self.assertEqual(self.readings("Tab to the slider"), [])

    def test_each_completed_change_says_the_new_reading_once(self):
        for step, value in [("one Right", 1), ("End", 100), ("Home", 0)]:
            with self.subTest(step):
                self.assertEqual(self.readings(step), [heard_reading(value)])

    def test_a_held_key_says_only_the_final_reading_once_it_is_let_go(self):
        self.assertGreater(self.held_to, 3, "the key repeated")
        self.assertEqual(self.readings("a held Right"), [heard_reading(self.held_to)])

    def test_minimising_the_window_with_a_key_held_counts_as_letting_go(self):
        self.assertEqual(self.readings("a held Right ended by minimising"), [], "nothing while held")
        # A repeat already on its way when the window goes is a change too.
        said = self.readings("minimising")
        self.assertTrue(said)
        self.assertEqual(said[-1], heard_reading(self.minimised_at))

    def test_the_programs_own_voice_left_on_stays_silent_beside_the_screen_reader(self):
        self.assertEqual(self.speech.said(), [])

    def test_mouse_changes_are_said_once_each(self):
        self.assertEqual(self.readings("an arrow-button click"), [heard_reading(1)])
        self.assertEqual(self.readings("a released drag"), [heard_reading(self.dragged_to)])


if __name__ == "__main__":
    unittest.main()
