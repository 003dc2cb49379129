"""Tarvelin.exe under Wine as a window driver (window_driver.py): on an X
server of its own, keys and the mouse through xdotool, and what a screen
reader gets from a stand-in for Windows' UI Automation core in the prefix,
which records each event the program raises and the tree of elements when
a client asks the window for its root, as a screen reader does first."""

import os
import re
import shutil
import subprocess

from desktop import XServerDriver, wait_for
from wine_prefix import WINE, WinePrefix, stand_in_record
from window_design import RESULT_LABEL, WINDOW_TITLE

UIA_STAND_IN = os.environ.get("UIA_STAND_IN")
UIA_ROOT_CLIENT = os.environ.get("UIA_ROOT_CLIENT")
TEXT_CONTROL = 50020  # UI Automation's identifier of a text, as the stand-in records it


def install_uia_stand_in(wine):
    """Puts the stand-in in the prefix's system folder, where programs of
    the prefix load it instead of Wine's own; the path of its log."""
    log = os.path.join(wine.folder.name, "uia.log")
    if "uiautomationcore=n" not in wine.env["WINEDLLOVERRIDES"]:
        shutil.copy(UIA_STAND_IN, os.path.join(wine.folder.name, "drive_c/windows/system32/uiautomationcore.dll"))
        wine.env.update(UIA_STAND_IN_LOG="Z:" + log.replace("/", "\\"),
                        WINEDLLOVERRIDES=wine.env["WINEDLLOVERRIDES"] + ";uiautomationcore=n")
    return log


class WineDriver(XServerDriver):
    """In a prefix of its own, or in the one given, which it leaves open."""

    def __init__(self, program, desktop=None, wine=None):
        super().__init__(desktop)
        self.program = program
        self.own_wine = wine is None
        self.wine = wine or WinePrefix(self.desktop.env)
        self.env = self.wine.env
        self.log = install_uia_stand_in(self.wine)
        self.since = 0

    def start(self, *arguments):
        self.since = len(self.recorded())
        self.process = subprocess.Popen([WINE, self.program, *arguments], env=self.env,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        # Its own window: one of a program ended just before may linger.
        self.window = wait_for(f"a window named {WINDOW_TITLE!r}",
                               lambda: self.desktop.windows_named(WINDOW_TITLE, self.process.pid), 60,
                               process=self.process)[0]
        self.desktop.activate(self.window)
        # As a screen reader does first.
        self.first_tree = self.tree()

    def recorded(self):
        return stand_in_record(self.log)

    def tree(self):
        """The tree of elements the window hands over when a client asks for
        its root: a line an element, as the stand-in records it."""
        before = len(self.recorded())
        subprocess.run([WINE, UIA_ROOT_CLIENT, WINDOW_TITLE], env=self.env, check=True, timeout=60)
        wait_for("the tree of elements", lambda: "end" in self.recorded()[before:], 30, process=self.process)
        lines = self.recorded()[before:]
        return lines[lines.index("root"):lines.index("end")]

    def announced(self):
        return notifications(self.recorded()[self.since:])

    def captions(self):
        texts = []
        for line in self.tree():
            match = re.search(rf'control={TEXT_CONTROL} name="(.*)" description=.* rect=(-?\d+),(-?\d+),(\d+),', line)
            if match and int(match[4]) == RESULT_LABEL.width:
                texts.append((int(match[3]), match[1]))
        return [name for _, name in sorted(texts)]

    def stop(self):
        self.end_program()
        if self.own_wine:
            self.wine.close()
        self.close_desktop()


NOTIFICATION = re.compile(r'notification kind=(\d+) processing=\d+ text="(.*)" control=')


def notifications(lines):
    """The texts of the notifications among the stand-in's lines."""
    return [match[2] for match in map(NOTIFICATION.match, lines) if match]
