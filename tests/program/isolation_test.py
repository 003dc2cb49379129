"""The real program against what its surroundings may hold: no display, one it
can't paint on, a session without a bus or a runtime folder, other programs
acting on its window. Nothing from outside may change what it does, and it
leaves nothing behind."""

import os
import re
import subprocess
import tempfile
import unittest


from desktop import DesktopTestCase, accessible_application, descendants, start_x_server, wait_for
from window_design import BACK_POINT, BAR, CONTROLS, EXPLANATION, SLIDER_NAME, TRACK, WINDOW_TITLE

PROGRAM = os.environ["TARVELIN"]
NO_DISPLAY_LINE = ("Tarvelin: прозорецът не може да се покаже: няма графичен екран, на който да се рисува "
                   "(cannot show the window: no usable display)")


class NoVisibleDisplay(unittest.TestCase):
    """Where nothing can be shown, one plain line and exit code 1, never an abort."""

    @classmethod
    def setUpClass(cls):
        cls.servers = {depth: start_x_server(depth) for depth in (8, 16, 24)}

    @classmethod
    def tearDownClass(cls):
        for server, _ in cls.servers.values():
            server.terminate()
            server.wait()

    def run_program(self, **env):
        environment = {key: value for key, value in dict(os.environ, **env).items() if value is not None}
        environment.pop("QT_QPA_PLATFORM", None)
        environment.update({key: value for key, value in env.items() if value is not None})
        with tempfile.TemporaryDirectory() as folder:
            # A core file would land in the working folder.
            result = subprocess.run([PROGRAM], env=environment, cwd=folder, capture_output=True, text=True,
                                    timeout=30)
            return result, os.listdir(folder)

    def test_each_place_without_a_visible_window_is_refused_plainly(self):
        cases = {
            "no display at all": dict(DISPLAY=None),
            "a display naming no server": dict(DISPLAY=":4711"),
            "an 8-bit display": dict(DISPLAY=self.servers[8][1]),
            "the offscreen platform": dict(QT_QPA_PLATFORM="offscreen", DISPLAY=self.servers[24][1]),
            "the minimal platform": dict(QT_QPA_PLATFORM="minimal", DISPLAY=self.servers[24][1]),
        }
        for name, env in cases.items():
            with self.subTest(name):
                result, left = self.run_program(**env)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stderr.splitlines()[-1:], [NO_DISPLAY_LINE])
                self.assertNotIn("Reinstalling", result.stderr)
                self.assertEqual(left, [], "no core file")

    def test_a_platform_whose_plugin_is_not_installed_is_named_before_the_refusal(self):
        result, _ = self.run_program(QT_QPA_PLATFORM="nosuchplatform")
        self.assertEqual(result.returncode, 1)
        lines = result.stderr.splitlines()
        self.assertEqual(lines[-1:], [NO_DISPLAY_LINE])
        self.assertEqual([line for line in lines[:-1] if '"nosuchplatform"' in line],
                         ['qt.qpa.plugin: Could not find the Qt platform plugin "nosuchplatform" in ""'], lines)

    def test_a_16_and_a_24_bit_display_show_the_window(self):
        for depth in (16, 24):
            with self.subTest(depth=depth):
                env = dict(os.environ, DISPLAY=self.servers[depth][1], QT_QPA_PLATFORM="xcb")
                process = subprocess.Popen([PROGRAM], env=env, stderr=subprocess.PIPE, text=True)
                try:
                    wait_for("the window", lambda: subprocess.run(
                        ["xdotool", "search", "--onlyvisible", "--pid", str(process.pid), "--name", WINDOW_TITLE],
                        env=env, capture_output=True).stdout.strip(), process=process)
                    self.assertIsNone(process.poll())
                finally:
                    process.kill()
                    process.communicate()


class LaunchingTestCase(DesktopTestCase):
    def launch(self, command=None, **env):
        """Starts the program; a variable given as "" is left out."""
        environment = {key: value for key, value in dict(self.desktop.env, **env).items() if value != ""}
        process = subprocess.Popen(command or [PROGRAM], env=environment,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.addCleanup(lambda: (process.poll() is None and process.kill(), process.communicate()))
        window = self.desktop.wait_for_window(WINDOW_TITLE, process, own=False)
        self.desktop.activate(window)
        return process, window


# What a run may create, write or remove, as strace names it.
CHANGING_CALLS = re.compile(r"^(\d+) +(mkdir|mkdirat|rmdir|unlink|unlinkat|rename|renameat2?|creat|truncate|"
                            r"symlink|symlinkat|link|linkat|chmod|fchmodat|chown|fchownat)\((.*)\) += (\d+)")
OPENS = re.compile(r'^(\d+) +(open|openat)\((?:AT_FDCWD, )?"([^"]*)", ([A-Z_|]+).*\) += (\d+)')


def lasting_changes(trace):
    """The files a traced run opened for writing or created, and the folders
    it made and did not remove again."""
    made, changed = [], []
    for line in trace.splitlines():
        opened = OPENS.match(line)
        if opened:
            path, flags = opened.group(3), opened.group(4).split("|")
            if not path.startswith(("/dev/", "/proc/")) and {"O_CREAT", "O_WRONLY", "O_RDWR"} & set(flags):
                changed.append(path)
            continue
        call = CHANGING_CALLS.match(line)
        if call:
            name, path = call.group(2), re.search(r'"([^"]*)"', call.group(3)).group(1)
            if name == "mkdir":
                made.append(path)
            elif name == "rmdir" and path in made:
                made.remove(path)
            else:
                changed.append(f"{name} {path}")
    return made + changed


class NothingLeftBehind(LaunchingTestCase):
    def traced_run(self, env):
        with tempfile.TemporaryDirectory() as folder:
            trace = os.path.join(folder, "trace")
            command = ["strace", "-f", "-qq", "-o", trace, "-e", "trace=%file,%process", PROGRAM]
            # A sanitizer build's leak check cannot run under ptrace.
            process, window = self.launch(command, **env, ASAN_OPTIONS="detect_leaks=0")
            self.desktop.keys("Tab", "Right")
            self.desktop.activate(window)
            self.desktop.keys("alt+F4")
            self.assertEqual(process.wait(timeout=30), 0)
            with open(trace) as log:
                return log.read(), process.pid

    def test_a_run_creates_writes_and_starts_nothing_whatever_the_session_lacks(self):
        with (tempfile.TemporaryDirectory() as home, tempfile.TemporaryDirectory() as runtime,
              tempfile.TemporaryDirectory() as temporary):
            # A temporary folder of its own, where Qt would make a runtime folder.
            session = dict(HOME=home, XDG_RUNTIME_DIR=runtime, TMPDIR=temporary)
            cases = {
                "a whole session": session,
                "no runtime folder": dict(session, XDG_RUNTIME_DIR=""),
                "no home": dict(session, HOME=""),
                "no session bus": dict(session, DBUS_SESSION_BUS_ADDRESS=""),
                "none of them": dict(session, HOME="", XDG_RUNTIME_DIR="", DBUS_SESSION_BUS_ADDRESS=""),
            }
            for name, env in cases.items():
                with self.subTest(name):
                    trace, _ = self.traced_run(env)
                    self.assertEqual(lasting_changes(trace), [])
                    started = [line for line in trace.splitlines() if " execve(" in line]
                    self.assertEqual(len(started), 1, "the program alone, no helper such as dbus-launch")
                    self.assertEqual(os.listdir(home), [])
                    self.assertEqual(os.listdir(runtime), [])
                    self.assertEqual(os.listdir(temporary), [])


class MenusAndRoutes(LaunchingTestCase):
    # Client pixels inside each control. The menus' texts are the widget
    # test's; popups are no children of the application on the bus.
    PLACES = {
        "title label": CONTROLS["Label1(0)"].rect.centre,
        "picture": BAR.centre,
        "slider track": TRACK,
        "legend label": CONTROLS["Label2(0)"].rect.centre,
        "window": BACK_POINT,
        "explanation's scroll bar": (EXPLANATION.x + EXPLANATION.width - 9, EXPLANATION.centre[1]),
        "explanation text": EXPLANATION.centre,
    }

    def shown_windows(self, process):
        return set(self.desktop.run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(process.pid),
                                    "--name", "").split())

    def test_every_place_opens_one_menu_which_escape_closes(self):
        # The window's menu holds the voice's entries; the explanation's its
        # own before them. No scroll bar opens a menu of jumps.
        process, window = self.launch()
        before = self.shown_windows(process)
        for place, point in self.PLACES.items():
            with self.subTest(place):
                self.desktop.click(window, *point, button=3)
                menus = wait_for("the menu", lambda: self.shown_windows(process) - before, process=process)
                self.assertEqual(len(menus), 1)
                self.desktop.keys("Escape")
                wait_for("the menu closed", lambda: not self.shown_windows(process) - before, process=process)

    def test_a_middle_click_in_the_track_steps_by_one_like_a_left_click(self):
        process, window = self.launch()
        slider = next(a for a in descendants(accessible_application(process)) if a.name == SLIDER_NAME)
        for button, expected in ((2, 1), (1, 2), (2, 3)):
            with self.subTest(button=button):
                self.desktop.click(window, 380, 144, button=button)
                wait_for(f"the value {expected}", lambda: slider.queryValue().currentValue == expected,
                         process=process)

    def test_the_process_ends_with_code_zero_when_another_program_destroys_its_window(self):
        process, window = self.launch()
        self.desktop.run("xdotool", "windowclose", str(window))
        self.assertEqual(process.wait(timeout=20), 0)


if __name__ == "__main__":
    unittest.main()
