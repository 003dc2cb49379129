"""Closing the window as a user does, again and again on a busy machine:
each Alt+F4 ends the program at once, however soon after the window shows."""

import contextlib
import os
import subprocess
import sys
import tempfile
import time
import unittest

from desktop import DesktopTestCase
from window_design import WINDOW_TITLE
from window_check import close

PROGRAM = os.environ["TARVELIN"]
# After the window maps: in its first moments, once settled, and long after.
DELAYS = (0.1, 0.5, 2, 8)
RUNS = 6
# A busy process a core, each ending by itself should the test not end it.
BUSY = "import time\nend = time.monotonic() + 600\nwhile time.monotonic() < end: pass"


class Close(DesktopTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.screens = tempfile.mkdtemp(prefix="tarvelin-close-")  # kept where a close failed
        cls.busy = [subprocess.Popen([sys.executable, "-c", BUSY]) for _ in os.sched_getaffinity(0)]

    @classmethod
    def tearDownClass(cls):
        for process in cls.busy:
            process.kill()
            process.wait()
        with contextlib.suppress(OSError):
            os.rmdir(cls.screens)
        super().tearDownClass()

    def test_one_alt_f4_ends_the_program_every_time(self):
        for delay in DELAYS:
            for run in range(RUNS):
                with self.subTest(delay=delay, run=run):
                    process = self.desktop.start(PROGRAM)
                    self.processes.append(process)
                    window = self.desktop.wait_for_window(WINDOW_TITLE, process)
                    time.sleep(delay)
                    screenshot = os.path.join(self.screens, f"{delay}-{run}.png")
                    code, problems = close(self.desktop, window, process, screenshot)
                    self.assertEqual((code, problems), (0, []))


if __name__ == "__main__":
    unittest.main()
