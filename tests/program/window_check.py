"""Starts a command that ends in the program, under a headless desktop, and
checks what a user first sees: the window at its design size with the
all-heptane bar. Then closes it as a user would and expects exit code 0.

    window_check.py [--timeout SECONDS] [--log FILE] -- COMMAND...

The command may run in another system (a chroot), so the window is found by
its title, not by its process."""

import argparse
import subprocess
import sys

from desktop import WINDOW_TITLE, Desktop, wait_for

HEPTANE = (100, 130, 230)


def bar_colours(desktop, window):
    screen = desktop.screenshot(window)
    return [screen.pixel(x, 112) for x in (98, 240, 382)]


def check(desktop, command, timeout, log):
    process = subprocess.Popen(command, env=desktop.env, stdout=log, stderr=subprocess.STDOUT)
    try:
        window = wait_for("the window", lambda: process.poll() is None and desktop.windows_named(WINDOW_TITLE),
                          timeout)[0]
        _, _, width, height = desktop.geometry(window)
        # A first start on a new system builds the font caches: the window
        # may be mapped well before it is painted.
        try:
            wait_for("the all-heptane bar", lambda: bar_colours(desktop, window) == [HEPTANE] * 3, 60)
        except AssertionError:
            pass  # reported below, with what it shows
        bar = bar_colours(desktop, window)
        desktop.activate(window)
        desktop.keys("alt+F4")
        code = process.wait(timeout=30)
    finally:
        if process.poll() is None:
            process.kill()
    problems = []
    if (width, height) != (476, 345):
        problems.append(f"the window is {width} x {height}")
    if bar != [HEPTANE] * 3:
        problems.append(f"the bar shows {bar}")
    if code != 0:
        problems.append(f"exit code {code}")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--timeout", type=float, default=60)
    parser.add_argument("--log", type=argparse.FileType("w"), default=sys.stderr)
    parser.add_argument("command", nargs="+")
    arguments = parser.parse_args()
    desktop = Desktop()
    try:
        problems = check(desktop, arguments.command, arguments.timeout, arguments.log)
    finally:
        desktop.close()
    for problem in problems:
        print(f"window check: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
