"""The program's own voice under Wine: a stand-in for Windows' speech
(sapi.dll) in the prefix writes down each voice the program asks for and
each text it hands over, with the call's flags, and says nothing."""

import os
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "program"))
from desktop import announcement, holds, wait_for  # noqa: E402
from wine_prefix import WINE, stand_in_record  # noqa: E402
from wine_test import PROGRAM, WineTestCase  # noqa: E402

SAPI_STAND_IN = os.environ["SAPI_STAND_IN"]
SETTINGS = r"HKCU\Software\www.tarvelin.example"
# SAPI's flags for a call to speak, as the stand-in writes them in hexadecimal.
ASYNC, PURGE_BEFORE_SPEAK, NOT_XML = 0x1, 0x2, 0x10


def spoken(text, cuts_off=True):
    flags = ASYNC | NOT_XML | (PURGE_BEFORE_SPEAK if cuts_off else 0)
    return f"speak {flags:x} {text}"


STOP = f"speak {ASYNC | PURGE_BEFORE_SPEAK:x} (none)"


class VoiceTestCase(WineTestCase):
    VOICES = None  # the stand-in's voices' languages; unset, one Bulgarian

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # Where Windows, and Wine, register the speech classes.
        speech = os.path.join(cls.prefix.name, "drive_c/windows/system32/Speech/Common")
        os.makedirs(speech, exist_ok=True)
        shutil.copy(SAPI_STAND_IN, os.path.join(speech, "sapi.dll"))
        cls.log = os.path.join(cls.prefix.name, "sapi.log")
        cls.wine_env.update(SAPI_STAND_IN_LOG="Z:" + cls.log.replace("/", "\\"),
                            WINEDLLOVERRIDES=cls.wine_env["WINEDLLOVERRIDES"] + ";sapi=n")
        if cls.VOICES is not None:
            cls.wine_env["SAPI_STAND_IN_VOICES"] = cls.VOICES

    def setUp(self):
        super().setUp()
        # Each test from a PC where the voice was never turned on.
        subprocess.run([WINE, "reg", "delete", SETTINGS, "/f"], env=self.wine_env, capture_output=True)
        if os.path.exists(self.log):
            os.remove(self.log)

    def recorded(self):
        return stand_in_record(self.log)

    def spoken(self):
        return [line for line in self.recorded() if line.startswith("speak ")]

    def hear(self, *lines, process=None):
        """Waits until the lines are the last calls to speak."""
        count = len(lines)
        try:
            wait_for(f"the voice handed {lines!r}", lambda: self.spoken()[-count:] == list(lines), 30,
                     process=process)
        except AssertionError as failure:
            raise AssertionError(f"{failure}; it was handed {self.recorded()!r}") from None

    def end(self, process):
        process.kill()
        process.communicate()
        self.processes.remove(process)


class VoiceUnderWine(VoiceTestCase):
    def test_turned_on_it_asks_for_a_bulgarian_voice_and_each_text_cuts_off_the_last(self):
        process, _ = self.launch(PROGRAM)
        self.assertEqual(self.recorded(), [], "the voice was opened before it was turned on")
        self.desktop.keys("ctrl+shift+r")
        self.hear(spoken("Четене на глас: включено."), process=process)
        self.assertEqual(self.recorded()[:3], ["new voice", "voices Language=402", "voice stand-in voice 402"])
        self.desktop.keys("Tab")
        self.hear(spoken("Дял на изо-октана в сместа. 0"), process=process)
        self.desktop.keys("Right")
        self.hear(spoken(announcement(1)), process=process)
        self.desktop.keys("End")
        self.hear(spoken(announcement(100)), process=process)
        self.assertEqual(len(self.spoken()), 4, self.recorded())

    def test_the_explanation_goes_a_line_at_a_time_after_the_first_and_escape_drops_the_rest(self):
        process, _ = self.launch(PROGRAM)
        self.desktop.keys("ctrl+shift+r")
        self.hear(spoken("Четене на глас: включено."), process=process)
        self.desktop.keys("ctrl+shift+t")
        wait_for("the explanation's lines", lambda: len(self.spoken()) > 2, 30, process=process)
        lines = self.spoken()[1:]
        self.assertTrue(lines[0].startswith(spoken("Октановото число е условна единица")), lines)
        self.assertTrue(all(line.startswith(spoken("", cuts_off=False)) for line in lines[1:]), lines)
        self.desktop.keys("Escape")
        self.hear(STOP, process=process)

    def test_the_choice_is_remembered_and_yields_to_a_screen_reader(self):
        process, _ = self.launch(PROGRAM)
        self.desktop.keys("ctrl+shift+r")
        self.hear(spoken("Четене на глас: включено."), process=process)
        self.end(process)

        # A start with the voice on says where the focus is.
        process, _ = self.launch(PROGRAM)
        self.hear(spoken("Обяснение и задача"), process=process)
        self.end(process)

        # A screen reader tells Windows it runs.
        self.set_registry(r"HKCU\Control Panel\Accessibility\Blind Access", {"On": "1"})
        self.addCleanup(self.set_registry, r"HKCU\Control Panel\Accessibility\Blind Access", {"On": "0"})
        before = len(self.spoken())
        process, _ = self.launch(PROGRAM)
        self.desktop.keys("Tab")
        holds("the voice silent", lambda: len(self.spoken()) == before, 2, process=process)
        # Turned on there from the slider's context menu, by keyboard.
        self.desktop.keys("shift+F10", "Down", "Return")
        self.hear(spoken("Четене на глас: включено."), process=process)


class WithNoBulgarianVoice(VoiceTestCase):
    VOICES = "409"

    def test_nothing_is_said_in_another_languages_voice_and_the_program_goes_on(self):
        process, _ = self.launch(PROGRAM)
        self.desktop.keys("ctrl+shift+r")
        wait_for("the voices asked for", lambda: "voices (none)" in self.recorded(), 30, process=process)
        self.desktop.keys("Tab", "Right")
        holds("nothing said", lambda: self.spoken() == [] and not any(
            line.startswith("voice ") for line in self.recorded()), 2, process=process)


if __name__ == "__main__":
    unittest.main()
