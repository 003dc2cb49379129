"""Starts a command that ends in the program, under a headless desktop, and
checks what a user first sees: the window at its design size with the
all-heptane bar. Then closes it as a user would, with one Alt+F4, and
expects exit code 0; a close that does not end it fails the check, said
with what tells where it went.

    window_check.py [--timeout SECONDS] [--log FILE] -- COMMAND...

The command may run in another system (a chroot, with process ids of its
own), so the window is found on a display of its own, which only clients
holding its cookie can reach: the one window with the title there is the
command's. The wait gives up as soon as the command ends."""

import argparse
import subprocess
import sys

from desktop import Desktop, wait_for
from window_design import BAR_COLUMNS, BAR_ROWS, HEPTANE, SIZE, THUMB_AT_0_RECT, WINDOW_TITLE

CLOSE_TIMEOUT = 30


def bar_colours(desktop, window):
    screen = desktop.screenshot(window)
    return [screen.pixel(x, BAR_ROWS[1]) for x in BAR_COLUMNS]


def thumb(desktop, window):
    """The slider's thumb at 0, where Tab's focus mark is drawn."""
    screen = desktop.screenshot(window)
    part = THUMB_AT_0_RECT
    return [screen.pixel(x, y) for x in range(part.x, part.x + part.width, 3)
            for y in range(part.y + 1, part.y + part.height, 3)]


def the_window(desktop, process, timeout):
    windows = wait_for("the window", lambda: desktop.windows_named(WINDOW_TITLE), timeout, process=process)
    if len(windows) != 1:
        raise AssertionError(f"{len(windows)} windows named {WINDOW_TITLE!r} on the check's own display")
    return windows[0]


def close(desktop, window, process, screenshot, log=None):
    """One Alt+F4, once the window holds the keyboard focus: the exit code,
    or, if the program does not end, None and what was seen. Keys sent
    before the focus is there go to the window that had it. The moment goes into the program's log, if given,
    among what the program writes there."""
    desktop.activate(window)
    active = desktop.run("xdotool", "getactivewindow").strip()
    if log is not None:
        print("window check: Alt+F4 now", file=log, flush=True)
    desktop.keys("alt+F4")
    try:
        return process.wait(timeout=CLOSE_TIMEOUT), []
    except subprocess.TimeoutExpired:
        pass
    # Whether the close reached the program: its window goes as it closes.
    shown = window in desktop.windows_named(WINDOW_TITLE)
    focused = desktop.run("xdotool", "getwindowfocus").strip()
    desktop.run("import", "-window", "root", screenshot)
    problems = [
        f"the program did not end within {CLOSE_TIMEOUT} s of one Alt+F4",
        f"the window was {'the' if active == str(window) else 'not the'} active one when Alt+F4 was pressed"
        f" (active: {active or 'none'}, the window: {window}); the keyboard focus is now on {focused or 'none'}",
        "its window is still shown: the close did not reach it" if shown
        else "its window is gone: the close reached it, and the process stayed",
        f"the screen then: {screenshot}",
    ]
    return None, problems + ([answers_tab(desktop, window)] if shown else [])


def answers_tab(desktop, window):
    """Whether a program whose close was lost still answers a key by drawing."""
    desktop.activate(window)
    before = thumb(desktop, window)
    desktop.keys("Tab")
    try:
        wait_for("the slider's thumb marked after Tab", lambda: thumb(desktop, window) != before, 5)
        return "it answered Tab by marking the slider's thumb"
    except AssertionError:
        return "it did not mark the slider's thumb after Tab: its event loop did not answer"


def since_the_close(log):
    """What the program wrote to its log file from the Alt+F4 on."""
    if log is sys.stderr:
        return "(on standard error, above)"
    with open(log.name, encoding="utf-8", errors="replace") as written:
        text = written.read()
    return text[text.find("window check: Alt+F4 now"):]


def check(desktop, command, timeout, log, screenshot):
    process = subprocess.Popen(command, env=desktop.env, stdout=log, stderr=subprocess.STDOUT)
    try:
        window = the_window(desktop, process, timeout)
        _, _, width, height = desktop.geometry(window)
        # A first start on a new system builds the font caches: the window
        # may be mapped well before it is painted.
        try:
            wait_for("the all-heptane bar", lambda: bar_colours(desktop, window) == [HEPTANE] * 3, 60)
        except AssertionError:
            pass  # reported below, with what it shows
        bar = bar_colours(desktop, window)
        code, problems = close(desktop, window, process, screenshot, log)
        if code is None:
            problems.append(f"the program's log from the Alt+F4:\n{since_the_close(log)}")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    if (width, height) != SIZE:
        problems.append(f"the window is {width} x {height}")
    if bar != [HEPTANE] * 3:
        problems.append(f"the bar shows {bar}")
    if code not in (0, None):
        problems.append(f"exit code {code}")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--timeout", type=float, default=60)
    parser.add_argument("--log", default=None, help="the command's output; standard error if not given")
    parser.add_argument("command", nargs="+")
    arguments = parser.parse_args()
    log = open(arguments.log, "w") if arguments.log else sys.stderr
    screenshot = (arguments.log or "window-check") + ".png"
    desktop = Desktop()
    try:
        problems = check(desktop, arguments.command, arguments.timeout, log, screenshot)
    except AssertionError as error:
        problems = [str(error)]
    finally:
        desktop.close()
    for problem in problems:
        print(f"window check: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
