"""A headless desktop for tests of the real program: Xvfb at 96 dpi, openbox,
the AT-SPI bus, and helpers to drive and read windows as a user would."""

import datetime
import os
import re
import struct
import subprocess
import sys
import tempfile
import time
import unittest

import pyatspi

from window_design import BAR_LEFT, BAR_ROWS, ISO_OCTANE, SPLIT_AT_35, WINDOW_TITLE
from window_driver import AtspiReader, WindowDriver, place
# Chords typed before openbox's key bindings are taken as given up.
BINDING_TRIES = 5


def announcement(value):
    """The reading as the program announces it to screen readers."""
    return f"Октаново число {value}. Нормален хептан : изо-октан = {100 - value}:{value}."


def wait_for(what, predicate, timeout=20.0, process=None):
    """Polls until predicate() gives something truthy; fails after timeout,
    or as soon as the process it waits on has ended, with its output."""
    deadline = time.monotonic() + timeout
    while True:
        result = predicate()
        if result:
            return result
        if process is not None and process.poll() is not None:
            raise AssertionError(f"waiting for {what}: the command ended first, with code {process.returncode}"
                                 + output_of(process))
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


def holds(what, predicate, duration, process=None):
    """Polls for duration seconds; fails as soon as predicate() is falsy."""
    deadline = time.monotonic() + duration
    while time.monotonic() < deadline:
        if not predicate():
            raise AssertionError(f"{what} no longer held" + ("" if process is None or process.poll() is None
                                                              else output_of(process)))
        time.sleep(0.05)


def output_of(process):
    """What an ended process wrote to its pipes, if it had any."""
    if process.stdout is None and process.stderr is None:
        return ""
    out, err = process.communicate()
    return "".join(f"\n{name}:\n{text}" for name, text in (("stdout", out), ("stderr", err)) if text)


def write_authority(path):
    """A new cookie in an authority file that any display number matches:
    the server takes it, and so do its clients."""
    def counted(data):
        return struct.pack(">H", len(data)) + data
    wild_family = 0xFFFF
    with open(path, "wb") as authority:
        authority.write(struct.pack(">H", wild_family) + counted(b"") + counted(b"")
                        + counted(b"MIT-MAGIC-COOKIE-1") + counted(os.urandom(16)))


def start_x_server(depth=24, authority=None):
    """An Xvfb at 96 dpi and its display name; with an authority file, only
    clients that hold its cookie may connect."""
    read_end, write_end = os.pipe()
    access = ["-auth", authority] if authority else []
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"1280x1024x{depth}", "-dpi", "96", "-nolisten", "tcp",
         *access],
        pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as display:
        number = display.readline().strip()
    if not number:
        raise AssertionError(f"Xvfb ended before it named its display, with code {server.wait()}")
    return server, ":" + number


class Desktop:
    """A display of its own: another test's programs, should they find its
    number, cannot put a window on it without its cookie."""

    def __init__(self):
        self.folder = tempfile.TemporaryDirectory()
        self.authority = os.path.join(self.folder.name, "authority")
        write_authority(self.authority)
        try:
            self.start_session()
        except AssertionError as failure:
            # Seen once in a minimal Debian 13 on two loaded cores, its cause
            # not yet known: what the first try saw goes to the log, and a new
            # server and window manager get one more try.
            print(f"desktop: {failure}; starting it once more", file=sys.stderr)
            try:
                self.start_session()
            except AssertionError:
                self.folder.cleanup()
                raise

    def start_session(self):
        """Xvfb and openbox, once openbox has taken the screen; if it does
        not, both are stopped and the error says what each did."""
        self.xvfb, self.display = start_x_server(authority=self.authority)
        self.env = dict(os.environ, DISPLAY=self.display, XAUTHORITY=self.authority, QT_QPA_PLATFORM="xcb",
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="C.UTF-8")
        for variable in ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING"):
            self.env.pop(variable, None)
        log = os.path.join(self.folder.name, "openbox.log")
        with open(log, "w") as output:
            self.openbox = subprocess.Popen(["openbox", "--sm-disable"], env=self.env, stdout=output, stderr=output)
        try:
            wait_for("the window manager", lambda: "_NET_SUPPORTING_WM_CHECK" in self.run("xprop", "-root"),
                     process=self.openbox)
        except AssertionError as failure:
            server = "running" if self.xvfb.poll() is None else f"ended with code {self.xvfb.returncode}"
            self.stop_session()
            with open(log) as output:
                said = output.read()
            raise AssertionError(f"{failure} (Xvfb on {self.display} {server}; openbox said {said!r})") from None
        self.await_bindings()

    def showing_desktop(self):
        return self.run("xprop", "-root", "_NET_SHOWING_DESKTOP").strip().endswith("= 1")

    def await_bindings(self):
        """Types openbox's show-desktop chord until openbox answers it, then
        once more to undo it. The first keys XTEST types on a new server
        switch its core keyboard to the XTEST device, and openbox grabs its
        bindings anew on that: a chord among those first keys goes past the
        grab to the focused window, so a test's Alt+F4 could close nothing."""
        for chord in range(1, BINDING_TRIES + 1):
            self.keys("super+d")
            try:
                wait_for("openbox showing the desktop", self.showing_desktop, 2)
                break
            except AssertionError:
                if chord == BINDING_TRIES:
                    raise AssertionError(f"openbox did not answer {BINDING_TRIES} show-desktop chords") from None
        if chord > 1:
            print(f"desktop: openbox answered show-desktop chord {chord}", file=sys.stderr)
        self.keys("super+d")
        wait_for("openbox showing the windows again", lambda: not self.showing_desktop(), 5)

    def stop_session(self):
        for process in (self.openbox, self.xvfb):
            process.terminate()
            process.wait()

    def close(self):
        self.stop_session()
        self.folder.cleanup()

    def run(self, *command):
        return subprocess.run(command, env=self.env, capture_output=True, text=True).stdout

    def start(self, program, *arguments, **extra_env):
        return subprocess.Popen([program, *arguments], env=dict(self.env, **extra_env),
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def windows_named(self, title, pid=None):
        command = ["xdotool", "search", "--all", "--onlyvisible", "--name", f"^{title}$"]
        if pid is not None:
            command[2:2] = ["--pid", str(pid)]
        return [int(w) for w in self.run(*command).split()]

    def wait_for_window(self, title, process, own=True):
        """The window that the process shows, or, unless own, that a program
        it starts shows; fails as soon as the process ends."""
        pid = process.pid if own else None
        return wait_for(f"a window named {title!r}", lambda: self.windows_named(title, pid), process=process)[0]

    def geometry(self, window):
        info = dict(line.strip().split(": ", 1) for line in self.run("xwininfo", "-id", str(window)).splitlines()
                    if ": " in line)
        return (int(info["Absolute upper-left X"]), int(info["Absolute upper-left Y"]),
                int(info["Width"]), int(info["Height"]))

    def activate(self, window):
        """Makes the window the active one and waits until keys go to it: the
        window manager may call it active a moment before the focus is
        there, and keys sent meanwhile go elsewhere."""
        self.run("xdotool", "windowactivate", "--sync", str(window))
        wait_for("the keyboard focus on the window",
                 lambda: self.run("xdotool", "getwindowfocus").split() == [str(window)])

    def keys(self, *keys):
        self.run("xdotool", "key", "--delay", "20", *keys)

    def click(self, window, x, y, button=1):
        left, top, _, _ = self.geometry(window)
        self.run("xdotool", "mousemove", "--sync", str(left + x), str(top + y), "click", str(button))

    def press(self, window, x, y):
        """Presses the left button there and holds it until release()."""
        left, top, _, _ = self.geometry(window)
        self.run("xdotool", "mousemove", "--sync", str(left + x), str(top + y), "mousedown", "1")

    def drag(self, window, start, end):
        left, top, _, _ = self.geometry(window)
        self.run("xdotool", "mousemove", "--sync", str(left + start[0]), str(top + start[1]), "mousedown", "1")
        self.run("xdotool", "mousemove", "--sync", str(left + (start[0] + end[0]) // 2), str(top + end[1]))
        self.run("xdotool", "mousemove", "--sync", str(left + end[0]), str(top + end[1]))

    def release(self):
        self.run("xdotool", "mouseup", "1")

    def screenshot(self, window):
        """The window's client area as rows of (r, g, b)."""
        _, _, width, height = self.geometry(window)
        raw = subprocess.run(["import", "-window", str(window), "-depth", "8", "rgb:-"], env=self.env,
                             capture_output=True, check=True).stdout
        return Picture(width, height, raw)

    def settled_screenshot(self, window, previous=None):
        """A picture of the window that the next one matches, unlike the
        previous one if given: the window has repainted and finished; or
        None."""
        first = self.screenshot(window)
        if previous is not None and first.raw == previous.raw:
            return None
        return first if first.raw == self.screenshot(window).raw else None


class ProcessesTestCase(unittest.TestCase):
    """Tests whose processes, added to self.processes, end with the test."""

    def setUp(self):
        self.processes = []

    def tearDown(self):
        for process in self.processes:
            if process.poll() is None:
                process.kill()
            process.communicate()


class DesktopTestCase(ProcessesTestCase):
    """Tests that share one desktop a class."""

    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop()

    @classmethod
    def tearDownClass(cls):
        cls.desktop.close()


class XServerDriver(WindowDriver):
    """A window on an X server with openbox (a desktop of its own, or the
    one given, which it leaves open): keys and the mouse through xdotool,
    pictures from the screen."""
    window = None

    def __init__(self, desktop=None):
        self.desktop = desktop or Desktop()
        self.own_desktop = desktop is None

    def close_desktop(self):
        if self.own_desktop:
            self.desktop.close()

    def keys(self, *names):
        self.desktop.keys(*names)

    def click(self, part):
        self.desktop.click(self.window, *place(part))

    def size(self):
        return self.desktop.geometry(self.window)[2:]

    def screenshot(self):
        return self.desktop.screenshot(self.window)

    def close(self):
        self.desktop.activate(self.window)
        self.desktop.keys("alt+F4")
        return self.process.wait(timeout=30)


class X11Driver(XServerDriver):
    """The Linux program under X11, read through the AT-SPI bus."""

    def __init__(self, program, desktop=None, **extra_env):
        super().__init__(desktop)
        self.program, self.extra_env = program, extra_env
        self.reader = AtspiReader()

    def start(self, *arguments):
        self.process = self.reader.process = self.desktop.start(self.program, *arguments, **self.extra_env)
        self.window = self.desktop.wait_for_window(WINDOW_TITLE, self.process)
        self.desktop.activate(self.window)

    def announced(self):
        return self.reader.announced()

    def captions(self):
        return self.reader.captions()

    def stop(self):
        self.end_program()
        self.reader.close()
        self.close_desktop()


def x11_window_at_35(program, processes):
    """The program's window under an X server of its own after Tab and
    Right × 35, once painted and settled; its process joins the list."""
    desktop = Desktop()
    try:
        process = desktop.start(program)
        processes.append(process)
        window = desktop.wait_for_window(WINDOW_TITLE, process)
        desktop.activate(window)
        desktop.keys("Tab", *["Right"] * 35)
        seen = wait_for("the X11 window at 35", lambda: desktop.settled_screenshot(window))
        while seen.pixel(BAR_LEFT + SPLIT_AT_35 - 1, BAR_ROWS[1]) != ISO_OCTANE:
            seen = wait_for("the X11 window at 35", lambda: desktop.settled_screenshot(window, seen))
        return seen
    finally:
        desktop.close()


class Picture:
    def __init__(self, width, height, raw):
        self.width = width
        self.height = height
        self.raw = raw

    def pixel(self, x, y):
        offset = 3 * (y * self.width + x)
        return tuple(self.raw[offset:offset + 3])


def xpm_argb(path):
    """The pixels of a one-character-per-pixel XPM file as ARGB numbers."""
    with open(path) as source:
        rows = re.findall(r'"([^"]*)"', source.read())
    width, height, count = (int(n) for n in rows[0].split()[:3])
    palette = {}
    for line in rows[1:1 + count]:
        colour = line[1:].split()[-1]
        palette[line[0]] = 0 if colour == "None" else 0xFF000000 | int(colour[1:], 16)
    return width, height, [palette[c] for row in rows[1 + count:1 + count + height] for c in row]


def window_icons(desktop, window):
    """The window's _NET_WM_ICON images as ARGB numbers, by (width, height)."""
    numbers = [int(n) for n in re.findall(r"\d+", desktop.run(
        "xprop", "-id", str(window), "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON").split("=", 1)[1])]
    icons = {}
    while numbers:
        width, height = numbers[0], numbers[1]
        icons[(width, height)] = numbers[2:2 + width * height]
        numbers = numbers[2 + width * height:]
    return icons


def accessible_application(process, timeout=20.0):
    """The process's application on the accessibility bus, once it is there."""
    pid = process.pid

    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        # With no main loop to take the bus's events, the list of
        # applications can be stale: ask afresh each time.
        desktop.clearCache()
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            if application is not None and application.get_process_id() == pid:
                return application
        return None
    return wait_for(f"process {pid} on the accessibility bus", find, timeout, process=process)


def descendants(accessible):
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def shown(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


# A line of Orca's debug log that it spoke, with the speech's settings
# after it, as Orca logs what it says of an event; a say-all logs each line
# without them.
ORCA_UTTERANCE = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*)' ?\{'established")
ORCA_ANY_UTTERANCE = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) - SPEECH OUTPUT: '(.*?)' ?(?:[{\[].*)?$")


SPEECH_START, SPEECH_END = "\x1e", "\x1f"


class SpeechService:
    """Speech Dispatcher on a socket of its own in the folder, with one
    output module, Bulgarian's, that writes each text it is given between
    SPEECH_START and SPEECH_END and takes the seconds given to say it; no
    sound card needed."""

    def __init__(self, folder, speaking_seconds=0):
        self.said_file = os.path.join(folder, "said")
        self.socket = os.path.join(folder, "speechd.sock")
        config = os.path.join(folder, "config")
        os.makedirs(os.path.join(config, "modules"))
        with open(os.path.join(config, "speechd.conf"), "w") as conf:
            conf.write('AddModule "written" "sd_generic" "written.conf"\nDefaultModule written\n'
                       'DefaultLanguage "bg"\nAudioOutputMethod "alsa"\nAudioALSADevice "null"\n')
        with open(os.path.join(config, "modules", "written.conf"), "w") as conf:
            # One chunk a text, up to the module's length; ALSA's null device
            # stands for a sound card.
            conf.write(f"GenericExecuteSynth \"printf '\\\\036%s' \\'$DATA\\' >> {self.said_file}; "
                       f"sleep {speaking_seconds}; printf '\\\\037' >> {self.said_file}\"\n"
                       'GenericLanguage "bg" "bg" "utf-8"\nGenericDelimiters "|"\nGenericMaxChunkLength 500\n'
                       'AddVoice "bg" "MALE1" "bg"\n')
        open(self.said_file, "w").close()
        self.process = subprocess.Popen(
            ["speech-dispatcher", "--run-single", "--config-dir", config, "--socket-path", self.socket,
             "--timeout", "0", "--log-dir", folder, "--pid-file", os.path.join(folder, "speechd.pid")],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("Speech Dispatcher's socket", lambda: os.path.exists(self.socket), process=self.process)
        self.address = f"unix_socket:{self.socket}"

    def said(self):
        """Each text the module began, and whether it ended or was cut off."""
        with open(self.said_file, encoding="utf-8") as said:
            return [(text.rstrip(SPEECH_END), text.endswith(SPEECH_END))
                    for text in said.read().split(SPEECH_START)[1:]]

    def texts(self):
        return [text for text, _ in self.said()]

    def hear(self, *texts):
        """Waits until the texts are the last ones said."""
        count = len(texts)
        try:
            wait_for(f"the voice saying {texts!r}", lambda: self.texts()[-count:] == list(texts))
        except AssertionError as failure:
            raise AssertionError(f"{failure}; it said {self.said()!r}") from None

    def close(self):
        self.process.kill()
        self.process.wait()


def start_orca(env, folder):
    """Debian's Orca on the environment's display and bus, with a settings
    folder of its own (no --replace, which would end every Orca of the
    user); its debug log, which it writes as it ends. Its folder's Speech
    Dispatcher settings keep it from starting the system's service: with
    eSpeak NG and no sound card, that service keeps Orca from ending, and
    what Orca says is read from its log."""
    log = os.path.join(folder, "orca.log")
    speech_settings = os.path.join(folder, ".config", "speech-dispatcher")
    os.makedirs(speech_settings)
    with open(os.path.join(speech_settings, "speechd.conf"), "w") as settings:
        settings.write("DisableAutoSpawn\n")
    orca = subprocess.Popen(["orca", f"--debug-file={log}"], env=dict(env, HOME=folder),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return orca, log


def utterances_by_step(log, steps, pattern=ORCA_UTTERANCE):
    """What Orca said in each of the steps, given as (name, start) in order."""
    heard = {name: [] for name, _ in steps}
    starts = [(moment.time(), name) for name, moment in steps]
    with open(log, errors="replace") as lines:
        for line in lines:
            match = pattern.match(line)
            if not match:
                continue
            hours, minutes, seconds, text = match.groups()
            said = datetime.time(int(hours), int(minutes), int(float(seconds)),
                                 int(round(float(seconds) % 1 * 1e6)) % 1000000)
            current = [name for start, name in starts if start <= said]
            if current:
                heard[current[-1]].append(text)
    return heard
