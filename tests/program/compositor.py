"""sway's headless backend, for tests and benchmarks of the real program as
a Wayland client: run as an unprivileged user where the caller is root (sway
refuses root), read through its IPC socket and grim, keys through wtype."""

import json
import os
import pwd
import shutil
import subprocess
import tempfile
import unittest

from desktop import Picture, wait_for
from window_driver import AtspiReader, WindowDriver


def x_display_of(pid):
    """The display whose lock file the process holds, or None: wlroots takes
    XWayland's display in the compositor's own name."""
    for name in os.listdir("/tmp"):
        if name.startswith(".X") and name.endswith("-lock"):
            with open(os.path.join("/tmp", name)) as lock:
                if lock.read().strip(" \n\0") == str(pid):
                    return ":" + name[2:-len("-lock")]
    return None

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

    def __init__(self, scale=1, held_keyboard=True, xwayland=False):
        self.folder = tempfile.mkdtemp(prefix="tarvelin-sway-")
        os.chmod(self.folder, 0o755)
        runtime = os.path.join(self.folder, "runtime")
        os.mkdir(runtime, 0o700)
        config = os.path.join(self.folder, "config")
        with open(config, "w") as file:
            file.write(f"output HEADLESS-1 resolution 1024x768 scale {scale}\n"
                       f"xwayland {'enable' if xwayland else 'disable'}\n")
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
            if xwayland:
                self.x_display = wait_for("XWayland's display", lambda: x_display_of(self.sway.pid),
                                          process=self.sway)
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
        # The socket is there a moment before sway answers on it.
        wait_for("the held keyboard", lambda: "keyboard" in self.message("-t", "get_seats", check=False),
                 process=self.sway)

    def close(self):
        for process in (self.keyboard, self.sway):
            if process is not None:
                process.kill()
                process.wait()
        if self.keyboard is not None:
            self.keyboard.stdin.close()
        self.log.close()
        shutil.rmtree(self.folder)

    def message(self, *arguments, check=True):
        """What sway answers; with check false, nothing where it does not answer."""
        return subprocess.run(["swaymsg", "--socket", self.ipc, "--raw", *arguments],
                              capture_output=True, text=True, check=check).stdout

    def start(self, *command, **extra_env):
        return subprocess.Popen(command, env=dict(self.env, **extra_env),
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
        """Keys by xdotool's names, a chord's modifiers before its key with
        "+" ("shift+Tab")."""
        arguments = []
        for key in keys:
            *modifiers, name = key.split("+")
            arguments += [a for modifier in modifiers for a in ("-M", modifier)] + ["-k", name]
            arguments += [a for modifier in modifiers for a in ("-m", modifier)]
        subprocess.run(["wtype", *arguments], env=self.env, check=True)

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


class WaylandDriver(WindowDriver):
    """The program as a native client of sway's headless backend, keys
    through wtype, read through grim and the AT-SPI bus. The backend has no
    pointer, and wtype types keys only: no click reaches the window."""

    def __init__(self, program, compositor=None):
        self.program = program
        self.compositor = compositor or Compositor()
        self.own_compositor = compositor is None
        self.reader = AtspiReader()

    def start(self, *arguments):
        # As a screen reader's start turns it on.
        self.process = self.reader.process = self.compositor.start(self.program, *arguments,
                                                                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.compositor.wait_for_window(self.process)
        self.compositor.focus(self.process)

    def keys(self, *names):
        self.compositor.keys(*names)

    def click(self, part):
        raise unittest.SkipTest("sway's headless backend has no pointer to click with")

    def size(self):
        rect = self.compositor.window(self.process)["window_rect"]
        return rect["width"], rect["height"]

    def screenshot(self):
        return self.compositor.screenshot(self.process)

    def announced(self):
        return self.reader.announced()

    def captions(self):
        return self.reader.captions()

    def close(self):
        self.compositor.close_window(self.process)
        return self.process.wait(timeout=20)

    def stop(self):
        self.end_program()
        self.reader.close()
        if self.own_compositor:
            self.compositor.close()
