"""The one protocol by which the checks drive the real window, whatever
drives it: X11 with openbox (desktop.X11Driver), native Wayland with sway
(compositor.WaylandDriver), Wine (wine_prefix.WineDriver) and Chromium
(browser.PageDriver). window_checks.py is written against it once."""

import pyatspi
from gi.repository import GLib

from window_design import CONTROLS, RESULT_LABEL, SIZE, SLIDER_PARTS


def result_labels(application):
    """Label1(1) and Label1(2), which lie under the bar, top down: the
    labels as wide as the octane number's at the window's scale."""
    from desktop import descendants  # desktop.py imports this module
    window = application.getChildAtIndex(0).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    labels = [a for a in descendants(application) if a.getRole() == pyatspi.ROLE_LABEL]
    extents = {id(a): a.queryComponent().getExtents(pyatspi.DESKTOP_COORDS) for a in labels}
    under_bar = [a for a in labels if extents[id(a)].width * SIZE[0] == RESULT_LABEL.width * window.width]
    return sorted(under_bar, key=lambda a: extents[id(a)].y)


def place(part):
    """Where a click on a named part lands, in the window's own pixels: a
    part of the slider (window_design.SLIDER_PARTS) or a control by its
    design name, at its middle."""
    if part in SLIDER_PARTS:
        return SLIDER_PARTS[part].centre
    return CONTROLS[part].rect.centre


class WindowDriver:
    """A platform's way of driving the program's window as a pupil would.
    start() comes first and stop() last; keys go by one name each, the
    X keysym names that xdotool and wtype take ("Tab", "shift+Tab",
    "Right", "Left", "Home", "End", "Return")."""
    process = None  # the program's, once started

    def start(self, *arguments):
        """Starts the program with the arguments and waits until its window
        is shown and has the keyboard's focus."""
        raise NotImplementedError

    def keys(self, *names):
        raise NotImplementedError

    def click(self, part):
        """One click of the left button on a named part (see place())."""
        raise NotImplementedError

    def size(self):
        """The window's width and height in its own pixels."""
        raise NotImplementedError

    def screenshot(self):
        """The window in its own pixels, as a desktop.Picture."""
        raise NotImplementedError

    def announced(self):
        """Every text the program has had screen readers say since it
        started, in order."""
        raise NotImplementedError

    def captions(self):
        """The octane number's and the ratio's captions, as the accessibility
        tree names them."""
        raise NotImplementedError

    def close(self):
        """Closes the window as a user does: the program's exit code, or
        None where the platform has no close of its own (a page)."""
        raise NotImplementedError

    def stop(self):
        """Ends whatever is still running."""
        raise NotImplementedError

    def end_program(self):
        """Kills the program where it still runs, and reaps it."""
        if self.process is None:
            return
        if self.process.poll() is None:
            self.process.kill()
        self.process.communicate()


class AtspiReader:
    """What a screen reader gets of one process over the AT-SPI bus: the
    announcements, Qt 6.8's announcement events or Qt 6.4's notifications
    shown, and the captions. The bus's events come through GLib's main
    context, taken in whenever something is read."""

    def __init__(self):
        self.heard = []
        self.process = None
        pyatspi.Registry.registerEventListener(self.hear, "object:announcement", "object:state-changed:showing")

    def close(self):
        pyatspi.Registry.deregisterEventListener(self.hear, "object:announcement", "object:state-changed:showing")

    def hear(self, event):
        try:
            if self.process is None or event.source.get_process_id() != self.process.pid:
                return
        except GLib.Error:
            return  # from a program that has ended
        if event.type == "object:announcement":
            self.heard.append(str(event.any_data))
        elif event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            self.heard.append(event.source.name)

    def announced(self):
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass
        return list(self.heard)

    def captions(self):
        """Label1(1) and Label1(2), which lie under the bar, top down."""
        from desktop import accessible_application  # desktop.py imports this module
        return [a.name for a in result_labels(accessible_application(self.process))]
