"""The program's own voice, heard through a real Speech Dispatcher: the
test's service, whose output module writes down what it is asked to say and
takes three seconds to "say" it, so that a text cut off by the next is seen
as such."""
import os
import re
import subprocess
import tempfile
import unittest

from desktop import Desktop, ProcessesTestCase, SpeechService, wait_for
from window_design import WINDOW_TITLE

TARVELIN = os.environ["TARVELIN"]
SPEAKING_SECONDS = 3
class VoiceTest(ProcessesTestCase):
    @classmethod
    def setUpClass(cls):
        # The accessibility bus keeps whether a screen reader runs in the
        # user's settings; the test's bus keeps its own, in memory.
        subprocess.run(["dbus-update-activation-environment", "GSETTINGS_BACKEND=memory"], check=True)

    def setUp(self):
        super().setUp()
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)
        self.speech = SpeechService(self.folder.name, SPEAKING_SECONDS)
        self.addCleanup(self.speech.close)
        self.desktop = Desktop()
        self.addCleanup(self.desktop.close)
        self.config = os.path.join(self.folder.name, "home-config")

    def start(self):
        process = self.desktop.start(TARVELIN, SPEECHD_ADDRESS=self.speech.address, XDG_CONFIG_HOME=self.config)
        self.processes.append(process)
        window = self.desktop.wait_for_window(WINDOW_TITLE, process)
        self.desktop.activate(window)
        return process, window

    def test_turned_on_it_says_the_focus_each_reading_once_and_is_cut_off_by_the_next(self):
        process, _ = self.start()
        self.desktop.keys("ctrl+shift+r")
        self.speech.hear("Четене на глас: включено.")
        self.desktop.keys("Tab")
        self.speech.hear("Дял на изо-октана в сместа. 0")
        self.desktop.keys("Right")
        self.speech.hear("Октаново число 1. Нормален хептан : изо-октан = 99:1.")
        self.desktop.keys("End")
        self.speech.hear("Октаново число 100. Нормален хептан : изо-октан = 0:100.")
        # A held key: one reading, when it is let go.
        self.desktop.run("xdotool", "keydown", "Left")
        self.desktop.run("sleep", "1.5")
        self.desktop.run("xdotool", "keyup", "Left")
        held = wait_for("the reading after the held key", lambda: re.fullmatch(
            r"Октаново число (\d\d?)\. Нормален хептан : изо-октан = \d+:\1\.", self.speech.texts()[-1]))[0]
        self.desktop.keys("shift+Tab")
        self.speech.hear("Обяснение и задача")
        said = self.speech.said()
        self.assertEqual([text for text, _ in said], [
            "Четене на глас: включено.",
            "Дял на изо-октана в сместа. 0",
            "Октаново число 1. Нормален хептан : изо-октан = 99:1.",
            "Октаново число 100. Нормален хептан : изо-октан = 0:100.",
            held,
            "Обяснение и задача",
        ])
        self.assertEqual([ended for _, ended in said[:-1]], [False] * 5, "each text cut off by the next")
        self.assertIsNone(process.poll())

    def test_the_explanation_is_read_on_request_and_the_stop_key_cuts_it_off(self):
        self.start()
        self.desktop.keys("ctrl+shift+r")
        self.speech.hear("Четене на глас: включено.")
        self.desktop.keys("ctrl+shift+t")
        wait_for("the explanation", lambda: self.speech.texts()[-1].startswith("Октановото число е условна единица"))
        self.desktop.keys("Escape")
        self.desktop.keys("Tab")
        self.speech.hear("Дял на изо-октана в сместа. 0")
        said = self.speech.said()
        readings = [(text, ended) for text, ended in said if text.startswith("Октановото")]
        self.assertEqual(len(readings), 1)
        self.assertFalse(readings[0][1], f"the explanation was not cut off: {said!r}")
        # Nothing of the explanation after its first chunk.
        self.assertEqual(said[-1][0], "Дял на изо-октана в сместа. 0")
        self.assertEqual(len(said), 3, "more of the explanation was said after the stop")

    def test_the_choice_is_remembered_for_the_next_start_but_yields_to_a_screen_reader(self):
        process, _ = self.start()
        self.desktop.keys("ctrl+shift+r")
        self.speech.hear("Четене на глас: включено.")
        process.terminate()
        process.communicate()

        self.start()
        self.speech.hear("Обяснение и задача")
        self.desktop.keys("Tab")
        self.speech.hear("Дял на изо-октана в сместа. 0")

        # A screen reader says it runs on the accessibility bus.
        for process in self.processes:
            process.kill()
            process.communicate()
        self.processes.clear()
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                        "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                        "string:ScreenReaderEnabled", "variant:boolean:true"], check=True, capture_output=True)
        self.addCleanup(subprocess.run, ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                                         "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                                         "string:org.a11y.Status", "string:ScreenReaderEnabled",
                                         "variant:boolean:false"], capture_output=True)
        before = len(self.speech.said())
        self.start()
        self.desktop.keys("Tab")
        # The voice stays off until turned on there; then it speaks.
        self.desktop.keys("ctrl+shift+r")
        self.speech.hear("Четене на глас: включено.")
        self.assertEqual(len(self.speech.said()), before + 1, self.speech.said())


if __name__ == "__main__":
    unittest.main()
