"""Starts a command that ends in the program, its voice left on from an
earlier start, under a headless desktop and beside a test Speech Dispatcher,
and checks that the voice speaks: the focus's name as the window opens,
then the slider's after Tab. For the installed package on a clean system.

    voice_check.py --folder FOLDER [--timeout SECONDS] -- COMMAND...

FOLDER holds the service's socket and the program's settings; the command
gives the program SPEECHD_ADDRESS=unix_socket:FOLDER/speechd.sock and
XDG_CONFIG_HOME=FOLDER/home-config (one that enters another system binds
FOLDER there at the same path)."""

import argparse
import os
import subprocess
import sys

from desktop import Desktop, SpeechService, wait_for
from window_design import WINDOW_TITLE

HEARD = ["Обяснение и задача", "Дял на изо-октана в сместа. 0"]


def check(desktop, speech, command, timeout):
    process = subprocess.Popen(command, env=desktop.env)
    try:
        window = wait_for("the window", lambda: desktop.windows_named(WINDOW_TITLE), timeout, process=process)[0]
        wait_for(f"the voice saying {HEARD[0]!r}", lambda: HEARD[0] in speech.texts(), 60, process=process)
        desktop.activate(window)
        desktop.keys("Tab")
        wait_for(f"the voice saying {HEARD[1]!r}", lambda: speech.texts()[-1:] == HEARD[1:], 30, process=process)
        return []
    except AssertionError as failure:
        return [f"{failure}; it said {speech.said()!r}"]
    finally:
        process.kill()
        process.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--folder", required=True)
    parser.add_argument("--timeout", type=float, default=600)
    parser.add_argument("command", nargs="+")
    arguments = parser.parse_args()
    settings = os.path.join(arguments.folder, "home-config", "www.tarvelin.example")
    os.makedirs(settings)
    with open(os.path.join(settings, "Tarvelin.conf"), "w") as conf:
        conf.write("[readAloud]\non=true\n")
    speech = SpeechService(arguments.folder)
    desktop = Desktop()
    try:
        problems = check(desktop, speech, arguments.command, arguments.timeout)
    finally:
        desktop.close()
        speech.close()
    for problem in problems:
        print(f"voice check: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
