"""The built program as a native Wayland client, on sway's headless backend:
its window, the keys and the bar beside the X11 window, scale 2, closing
after long-open windows, and what it loads."""

import json
import os
import pwd
import shutil
import subprocess
import tempfile
import time
import unittest

from desktop import BACK, HEPTANE, ISO_OCTANE, WINDOW_TITLE, Desktop, Picture, wait_for

PROGRAM = os.environ["TARVELIN"]
APP_ID = "example.tarvelin.Tarvelin"  # the desktop file's name, by which compositors find its icon
SIZE = (476, 345)
SPLIT_AT_35 = 101  # the last iso-octane column at 35, in the drawing area
BAR_LEFT, BAR_ROWS = 98, (90, 112, 133)
LONG_OPEN = 35  # seconds; Qt 6.4 hung on closing only windows open this long
# What a GL driver brings along; the window draws without GL.
GL_LIBRARIES = ("libEGL_mesa", "/dri/", "libgallium", "libLLVM")


def unprivileged():
    """The command prefix that drops root: sway refuses to run as root."""
    if os.geteuid() != 0:
        return [], None
    nobody = pwd.getpwnam("nobody")
    return ["setpriv", f"--reuid={nobody.pw_uid}", f"--regid={nobody.pw_gid}", "--clear-groups"], nobody


class Compositor:
    """sway on its headless backend with one output at the scale and, unless
    told otherwise, a virtual keyboard held for its life: with none, each
    key sender's keyboard comes and goes, as a keyboard plugged in and out
    does, and the keys it sends before the program has taken the new
    keyboard are lost."""

    def __init__(self, scale=1, held_keyboard=True):
        self.folder = tempfile.mkdtemp(prefix="tarvelin-sway-")
        os.chmod(self.folder, 0o755)
        runtime = os.path.join(self.folder, "runtime")
        os.mkdir(runtime, 0o700)
        config = os.path.join(self.folder, "config")
        with open(config, "w") as file:
            file.write(f"output HEADLESS-1 resolution 1024x768 scale {scale}\nxwayland disable\n")
        os.chmod(config, 0o644)
        drop, user = unprivileged()
        if user is not None:
            os.chown(runtime, user.pw_uid, user.pw_gid)
        self.log = open(os.path.join(self.folder, "sway.log"), "w")
        self.sway = subprocess.Popen(
            [*drop, "sway", "--config", config],
            env={"PATH": os.environ["PATH"], "HOME": self.folder, "XDG_RUNTIME_DIR": runtime,
                 "WLR_BACKENDS": "headless", "WLR_RENDERER": "pixman", "WLR_LIBINPUT_NO_DEVICES": "1"},
            stdout=self.log, stderr=subprocess.STDOUT)
        self.keyboard = None
        try:
            self.connect(runtime, held_keyboard)
        except BaseException:
            # Nothing left running to hold the test's output open.
            self.close()
            raise

    def connect(self, runtime, held_keyboard):
        def sockets():
            names = os.listdir(runtime)
            display = [n for n in names if n.startswith("wayland-") and not n.endswith(".lock")]
            ipc = [n for n in names if n.startswith("sway-ipc.")]
            return (display[0], ipc[0]) if display and ipc else None
        display, ipc = wait_for("sway's sockets", sockets, process=self.sway)
        self.ipc = os.path.join(runtime, ipc)
        self.env = dict(os.environ, WAYLAND_DISPLAY=os.path.join(runtime, display), QT_QPA_PLATFORM="wayland",
                        LC_ALL="C.UTF-8")
        for variable in ("DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING"):
            self.env.pop(variable, None)
        if not held_keyboard:
            return
        self.keyboard = subprocess.Popen(["wtype", "-"], env=self.env, stdin=subprocess.PIPE)
        wait_for("the held keyboard", lambda: "keyboard" in self.message("-t", "get_seats"))

    def close(self):
        for process in (self.keyboard, self.sway):
            if process is not None:
                process.kill()
                process.wait()
        if self.keyboard is not None:
            self.keyboard.stdin.close()
        self.log.close()
        shutil.rmtree(self.folder)

    def message(self, *arguments):
        return subprocess.run(["swaymsg", "--socket", self.ipc, "--raw", *arguments],
                              capture_output=True, text=True, check=True).stdout

    def start(self, program=PROGRAM, **extra_env):
        return subprocess.Popen([program], env=dict(self.env, **extra_env),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def windows(self):
        found = []

        def walk(node):
            if node.get("pid"):
                found.append(node)
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)
        walk(json.loads(self.message("-t", "get_tree")))
        return found

    def window(self, process):
        """The process's window as sway describes it now, or None."""
        return next((w for w in self.windows() if w["pid"] == process.pid), None)

    def wait_for_window(self, process):
        """The process's window once it is shown where it stays: sway tiles
        a new window first, and floats one of a fixed size a moment later."""
        def placed():
            window = self.window(process)
            return window if window and window["visible"] and window["type"] == "floating_con" else None
        return wait_for("the window", placed, process=process)

    def focus(self, process):
        self.message(f"[pid={process.pid}] focus")
        wait_for("the focus on the window",
                 lambda: any(w["pid"] == process.pid and w["focused"] for w in self.windows()))

    def close_window(self, process):
        self.message(f"[pid={process.pid}] kill")

    def keys(self, *keys):
        subprocess.run(["wtype", *[a for key in keys for a in ("-k", key)]], env=self.env, check=True)

    def screenshot(self, process):
        """The window's content in buffer pixels, as rows of (r, g, b)."""
        window = self.window(process)
        x = window["rect"]["x"] + window["window_rect"]["x"]
        y = window["rect"]["y"] + window["window_rect"]["y"]
        width, height = window["window_rect"]["width"], window["window_rect"]["height"]
        ppm = subprocess.run(["grim", "-t", "ppm", "-g", f"{x},{y} {width}x{height}", "-"], env=self.env,
                             capture_output=True, check=True).stdout
        magic, size, depth, raw = ppm.split(b"\n", 3)
        assert magic == b"P6" and depth == b"255", ppm[:20]
        columns, rows = (int(n) for n in size.split())
        return Picture(columns, rows, raw)


class WaylandTestCase(unittest.TestCase):
    SCALE = 1
    HELD_KEYBOARD = True

    @classmethod
    def setUpClass(cls):
        cls.compositor = Compositor(cls.SCALE, cls.HELD_KEYBOARD)

    @classmethod
    def tearDownClass(cls):
        cls.compositor.close()

    def setUp(self):
        self.processes = []

    def tearDown(self):
        for process in self.processes:
            if process.poll() is None:
                process.kill()
            process.communicate()

    def launch(self):
        process = self.compositor.start()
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


class NativeWindow(WaylandTestCase):
    def test_window_opens_natively_at_its_design_size_with_the_all_heptane_bar(self):
        process, window = self.launch()
        self.assertEqual((window["app_id"], window["name"]), (APP_ID, WINDOW_TITLE))
        self.assertEqual(window["shell"], "xdg_shell", "a Wayland client, not one of XWayland")
        self.assertEqual((window["window_rect"]["width"], window["window_rect"]["height"]), SIZE)
        screen = self.compositor.screenshot(process)
        self.assertEqual(screen.pixel(470, 50), BACK)
        for x in (98, 240, 382):
            self.assertEqual(screen.pixel(x, 112), HEPTANE)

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
        desktop = Desktop()
        try:
            x11 = desktop.start(PROGRAM)
            self.processes.append(x11)
            x11_window = desktop.wait_for_window(WINDOW_TITLE, x11)
            desktop.activate(x11_window)
            desktop.keys("Tab", *["Right"] * 35)
            seen = wait_for("the X11 window at 35", lambda: desktop.settled_screenshot(x11_window))
            while seen.pixel(BAR_LEFT + SPLIT_AT_35 - 1, BAR_ROWS[1]) != ISO_OCTANE:
                seen = wait_for("the X11 window at 35", lambda: desktop.settled_screenshot(x11_window, seen))
        finally:
            desktop.close()
        self.assertEqual((native.width, native.height), (seen.width, seen.height))
        self.assertEqual(native.raw, seen.raw, "the same pixels as the X11 window at 35")
        self.compositor.keys("End")
        self.wait_for_bar(process, window, {BAR_LEFT: ISO_OCTANE, 382: ISO_OCTANE})


class ScaleTwo(WaylandTestCase):
    SCALE = 2

    def test_the_buffer_doubles_and_the_split_stays_sharp(self):
        process, window = self.launch()
        self.assertEqual((window["window_rect"]["width"], window["window_rect"]["height"]), SIZE)
        self.compositor.keys("Tab", *["Right"] * 35)
        screen = self.wait_for_split(process, window, SPLIT_AT_35)
        self.assertEqual((screen.width, screen.height), (2 * SIZE[0], 2 * SIZE[1]))
        for y in (2 * row for row in BAR_ROWS):
            self.assertEqual({screen.pixel(x, y) for x in range(2 * BAR_LEFT, 2 * (BAR_LEFT + SPLIT_AT_35))},
                             {ISO_OCTANE}, y)
            self.assertEqual({screen.pixel(x, y) for x in range(2 * (BAR_LEFT + SPLIT_AT_35),
                                                                 2 * (BAR_LEFT + SPLIT_AT_35) + 20)}, {HEPTANE}, y)


class Closing(WaylandTestCase):
    # Qt 6.4's teardown of its connection hung after a keyboard had come and
    # gone while the window was open.
    HELD_KEYBOARD = False

    def test_every_close_after_a_long_open_window_ends_the_program_at_once_with_code_zero(self):
        processes = [self.compositor.start() for _ in range(20)]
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
