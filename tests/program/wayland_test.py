"""The built program as a native Wayland client, on sway's headless backend:
its window, the keys and the bar beside the X11 window, scale 2, closing
after long-open windows, and what it loads."""

import os
import subprocess
import time
import unittest

from compositor import Compositor, WaylandDriver
from desktop import ProcessesTestCase, wait_for, x11_window_at_35
from window_checks import WindowChecks, off_the_split
from window_design import BAR_LEFT, BAR_RIGHT, BAR_ROWS, HEPTANE, ISO_OCTANE, SIZE, SPLIT_AT_35, WINDOW_TITLE

PROGRAM = os.environ["TARVELIN"]
APP_ID = "example.tarvelin.Tarvelin"  # the desktop file's name, by which compositors find its icon
LONG_OPEN = 35  # seconds; Qt 6.4 hung on closing only windows open this long
# What a GL driver brings along; the window draws without GL.
GL_LIBRARIES = ("libEGL_mesa", "/dri/", "libgallium", "libLLVM")


class WaylandTestCase(ProcessesTestCase):
    SCALE = 1
    HELD_KEYBOARD = True

    @classmethod
    def setUpClass(cls):
        cls.compositor = Compositor(cls.SCALE, cls.HELD_KEYBOARD)

    @classmethod
    def tearDownClass(cls):
        cls.compositor.close()

    def launch(self):
        process = self.compositor.start(PROGRAM)
        self.processes.append(process)
        window = self.compositor.wait_for_window(process)
        self.compositor.focus(process)
        return process, window

    def wait_for_bar(self, process, window, colours):
        """A picture of the window once the bar's middle row has the colours
        at the columns given, as {column: colour}."""
        scale, row = self.SCALE, self.SCALE * BAR_ROWS[1]

        def shown():
            picture = self.compositor.screenshot(process)
            matches = all(picture.pixel(scale * x, row) == colour for x, colour in colours.items())
            return picture if matches else None
        return wait_for(f"the bar with {colours}", shown, process=process)

    def wait_for_split(self, process, window, split):
        """A picture of the window once the bar's red ends at the column."""
        return self.wait_for_bar(process, window, {BAR_LEFT + split - 1: ISO_OCTANE, BAR_LEFT + split: HEPTANE})


class WaylandWindow(WindowChecks, WaylandTestCase):
    """The window's checks of every platform, as a native Wayland client."""

    def driver(self):
        return WaylandDriver(PROGRAM, self.compositor)


class NativeWindow(WaylandTestCase):
    def test_window_opens_natively_at_its_design_size(self):
        process, window = self.launch()
        self.assertEqual((window["app_id"], window["name"]), (APP_ID, WINDOW_TITLE))
        self.assertEqual(window["shell"], "xdg_shell", "a Wayland client, not one of XWayland")
        self.assertEqual((window["window_rect"]["width"], window["window_rect"]["height"]), SIZE)

    def test_no_gl_driver_is_loaded_for_a_window_that_draws_without_gl(self):
        process, window = self.launch()
        self.compositor.keys("Tab", "Right")
        self.wait_for_bar(process, window, {BAR_LEFT: ISO_OCTANE})
        with open(f"/proc/{process.pid}/maps") as maps:
            loaded = {line.split()[-1] for line in maps if "/" in line}
        self.assertEqual([path for path in sorted(loaded) if any(name in path for name in GL_LIBRARIES)], [])

    def test_keys_move_the_bar_and_the_reading_as_in_the_x11_window(self):
        process, window = self.launch()
        self.compositor.keys("Tab", *["Right"] * 35)
        native = self.wait_for_split(process, window, SPLIT_AT_35)
        seen = x11_window_at_35(PROGRAM, self.processes)
        self.assertEqual((native.width, native.height), (seen.width, seen.height))
        self.assertEqual(native.raw, seen.raw, "the same pixels as the X11 window at 35")
        self.compositor.keys("End")
        self.wait_for_bar(process, window, {BAR_LEFT: ISO_OCTANE, BAR_RIGHT: ISO_OCTANE})


class ScaleTwo(WaylandTestCase):
    SCALE = 2

    def test_the_buffer_doubles_and_the_split_stays_sharp(self):
        process, window = self.launch()
        self.assertEqual((window["window_rect"]["width"], window["window_rect"]["height"]), SIZE)
        self.compositor.keys("Tab", *["Right"] * 35)
        screen = self.wait_for_split(process, window, SPLIT_AT_35)
        self.assertEqual((screen.width, screen.height), (2 * SIZE[0], 2 * SIZE[1]))
        self.assertEqual(off_the_split(screen, 2, 35), [])


class Closing(WaylandTestCase):
    # Qt 6.4's teardown of its connection hung in about one close of eight
    # after a keyboard had come and gone while the window was open: seen
    # with no session bus and no LC_ALL, hardly ever with them.
    HELD_KEYBOARD = False

    def test_every_close_after_a_long_open_window_ends_the_program_at_once_with_code_zero(self):
        env = {name: value for name, value in self.compositor.env.items()
               if name not in ("DBUS_SESSION_BUS_ADDRESS", "LC_ALL")}
        processes = [subprocess.Popen([PROGRAM], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                     for _ in range(20)]
        self.processes += processes
        for process in processes:
            self.compositor.wait_for_window(process)
        for process in processes:
            self.compositor.focus(process)
            self.compositor.keys("Tab", "Right", "Right")
        time.sleep(LONG_OPEN)
        for process in processes:
            self.compositor.close_window(process)
        codes = []
        for process in processes:
            try:
                codes.append(process.wait(timeout=10))
            except subprocess.TimeoutExpired:
                codes.append("still running")
        self.assertEqual(codes, [0] * len(processes))


if __name__ == "__main__":
    unittest.main()
