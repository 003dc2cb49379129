"""The program for the web as a pupil meets it: its folder served on
127.0.0.1 and opened in headless Chromium, driven by keys and the mouse,
read through the screen, the live region and the browser's accessibility
tree, beside the Linux program's X11 window."""

import os
import unittest

from browser import Browser, Server
from desktop import (BAR_LEFT, BAR_ROWS, HEPTANE, ISO_OCTANE, RIGHT_ARROW, SLIDER_NAME, SPLIT_AT_35, WINDOW_TITLE,
                     ProcessesTestCase, announcement, holds, wait_for, x11_window_at_35)

SITE = os.environ["TARVELIN_WEB_SITE_DIR"]
FAULTY = os.environ["FAULTY_TARVELIN_WEB_DIR"]
PROGRAM = os.environ["TARVELIN"]
SIZE = (476, 345)
THUMB_AT_0 = (102, 144)  # client pixels: just right of the slider's left arrow
TRACK_RIGHT_END = (380, 144)
SPLIT_AT_10 = 28  # the bar's 289 columns times 0.10, rounded down
KEYS = {"Tab": 9, "ArrowLeft": 37, "ArrowRight": 39, "Home": 36, "End": 35, "Enter": 13}
# Every text the page's live region is given, in order.
SPOKEN = """(() => { const said = []; const region = document.querySelector('[aria-live]');
    new MutationObserver(() => said.push(region.textContent)).observe(region, {childList: true});
    window.said = said; })()"""


class PageTestCase(ProcessesTestCase):
    SCALE = 1

    @classmethod
    def setUpClass(cls):
        cls.server = Server(site=SITE, faulty=FAULTY)

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def setUp(self):
        super().setUp()
        self.browser = Browser(scale=self.SCALE)
        self.addCleanup(self.browser.close)

    def open(self, path="site/"):
        """Opens the page; waits for the window, the status line gone."""
        self.browser.open(self.server.url(path))
        wait_for("the window in the page", lambda: self.browser.evaluate(
            "document.getElementById('status')?.textContent === '' && document.title.length > 30"), 30)
        self.browser.evaluate(SPOKEN)
        self.left, self.top, width, height = self.browser.box("#program")
        return width, height

    def keys(self, *keys):
        for key in keys:
            self.browser.key(key, virtual=KEYS[key])

    def said(self):
        return self.browser.evaluate("window.said")

    def window(self):
        return self.browser.screenshot(self.left, self.top, *SIZE)

    def wait_for_bar(self, colours):
        """A picture of the window once the bar's middle row has the colours
        at the columns given, as {column: colour}."""
        scale, row = self.SCALE, self.SCALE * BAR_ROWS[1]

        def shown():
            picture = self.window()
            return picture if all(picture.pixel(scale * x, row) == colour for x, colour in colours.items()) else None
        return wait_for(f"the bar with {colours}", shown)

    def wait_for_split(self, split):
        return self.wait_for_bar({BAR_LEFT + split - 1: ISO_OCTANE, BAR_LEFT + split: HEPTANE})

    def wait_for_reading(self, value):
        """Waits until the live region has said the reading at the value."""
        wait_for(f"the reading at {value}", lambda: (self.said() or [None])[-1] == announcement(value))


class Window(PageTestCase):
    def test_the_page_shows_the_window_at_its_design_size_with_the_all_heptane_bar(self):
        self.assertEqual(self.open(), SIZE)
        # A page's title reads with its runs of spaces as one.
        self.assertEqual(self.browser.evaluate("document.title"), " ".join(WINDOW_TITLE.split()))
        picture = self.wait_for_bar({x: HEPTANE for x in (BAR_LEFT, 240, 382)})
        for row in BAR_ROWS:
            self.assertEqual(picture.pixel(BAR_LEFT, row), HEPTANE, row)

    def test_keys_move_the_reading_and_the_split_as_in_the_x11_window(self):
        # Tab leaves the explanation, where the focus starts, for the slider.
        self.open()
        self.keys("Tab", *["ArrowRight"] * 35)
        page = self.wait_for_split(SPLIT_AT_35)
        seen = x11_window_at_35(PROGRAM, self.processes)
        for row in BAR_ROWS:
            self.assertEqual([page.pixel(x, row) for x in range(BAR_LEFT, 382)],
                             [seen.pixel(x, row) for x in range(BAR_LEFT, 382)], f"the bar's row {row}")
        self.wait_for_reading(35)

    def test_every_route_to_a_change_says_its_reading_once(self):
        self.open()
        self.keys("Tab")
        routes = [
            ("the track", lambda: self.browser.click(self.left + TRACK_RIGHT_END[0], self.top + TRACK_RIGHT_END[1]), 1),
            ("a key", lambda: self.keys("ArrowRight"), 2),
            ("End", lambda: self.keys("End"), 100),
            ("Home", lambda: self.keys("Home"), 0),
            ("the right arrow", lambda: self.browser.click(self.left + RIGHT_ARROW[0], self.top + RIGHT_ARROW[1]), 1),
            ("a wheel notch", lambda: self.browser.send(
                "Input.dispatchMouseEvent", type="mouseWheel", x=self.left + 240, y=self.top + RIGHT_ARROW[1],
                deltaX=0, deltaY=120), 2),
        ]
        for route, change, value in routes:
            with self.subTest(route):
                before = len(self.said())
                change()
                self.wait_for_reading(value)
                self.assertEqual(self.said()[before:], [announcement(value)])

    def test_a_drag_says_the_reading_once_on_release(self):
        self.open()
        x, y = self.left + THUMB_AT_0[0], self.top + THUMB_AT_0[1]
        self.browser.send("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", clickCount=1)
        for step in range(1, 13):
            self.browser.send("Input.dispatchMouseEvent", type="mouseMoved", x=x + 10 * step, y=y, button="left",
                              buttons=1)
        self.wait_for_bar({BAR_LEFT: HEPTANE})
        self.assertEqual(self.said(), [], "nothing while the thumb is held")
        self.browser.send("Input.dispatchMouseEvent", type="mouseReleased", x=x + 120, y=y, button="left",
                          clickCount=1)
        wait_for("a reading after the drag", lambda: self.said())
        self.assertEqual(len(self.said()), 1)
        self.wait_for_bar({BAR_LEFT: ISO_OCTANE})

    def test_a_held_key_says_the_reading_once_it_is_let_go(self):
        self.open()
        self.keys("Tab")
        common = {"key": "ArrowRight", "code": "ArrowRight", "windowsVirtualKeyCode": KEYS["ArrowRight"]}
        self.browser.send("Input.dispatchKeyEvent", type="rawKeyDown", **common)
        for _ in range(9):
            self.browser.send("Input.dispatchKeyEvent", type="rawKeyDown", autoRepeat=True, **common)
        self.wait_for_split(SPLIT_AT_10)
        self.assertEqual(self.said(), [])
        self.browser.send("Input.dispatchKeyEvent", type="keyUp", **common)
        self.wait_for_reading(10)
        self.assertEqual(self.said(), [announcement(10)])

    def test_the_slider_reaches_the_browsers_accessibility_tree_by_its_name(self):
        self.open()
        self.keys("Tab", "ArrowRight")
        self.wait_for_reading(1)

        def slider():
            sliders = [node for node in self.browser.accessible_nodes() if node["role"]["value"] == "slider"]
            return sliders if sliders and sliders[0].get("name", {}).get("value") else None
        sliders = wait_for("a named slider", slider)
        self.assertEqual([node["name"]["value"] for node in sliders], [SLIDER_NAME])


class HighDpi(PageTestCase):
    SCALE = 2

    def test_at_twice_the_pixels_the_window_keeps_its_size_and_the_split_stays_sharp(self):
        self.assertEqual(self.open(), SIZE)
        self.keys("Tab", *["ArrowRight"] * 35)
        picture = self.wait_for_split(SPLIT_AT_35)
        self.assertEqual((picture.width, picture.height), (2 * SIZE[0], 2 * SIZE[1]))
        for row in BAR_ROWS:
            y = 2 * row
            self.assertEqual({picture.pixel(x, y) for x in range(2 * BAR_LEFT, 2 * (BAR_LEFT + SPLIT_AT_35))},
                             {ISO_OCTANE}, y)
            self.assertEqual({picture.pixel(x, y) for x in range(2 * (BAR_LEFT + SPLIT_AT_35),
                                                                 2 * (BAR_LEFT + SPLIT_AT_35) + 20)}, {HEPTANE}, y)


class RunTimeErrors(PageTestCase):
    def page_text(self):
        return self.browser.evaluate("document.getElementById('status').textContent")

    def test_a_failure_in_a_change_is_reported_and_ends_the_program(self):
        self.open("faulty/faulty_tarvelin.page.html?arg=Label:set+caption&arg=2")
        self.keys("Tab", "ArrowRight")
        report = wait_for("the report", lambda: [node for node in self.browser.accessible_nodes()
                                                 if "Label: set caption failed" in str(node.get("name", ""))
                                                 or "Label: set caption failed" in str(node.get("value", ""))])
        self.assertTrue(report)
        self.keys("Enter")
        wait_for("the end of the program", lambda: "код 1" in self.page_text())
        self.assertEqual(self.page_text(), "Програмата завърши с код 1. Презаредете страницата, за да започнете отначало.")
        self.assertEqual(self.browser.evaluate("document.getElementById('program').children.length"), 0)

    def test_after_an_error_a_held_button_changes_nothing_behind_the_one_report(self):
        # The second change fails after the bar, before its captions.
        self.open("faulty/faulty_tarvelin.page.html?arg=Label:set+caption&arg=3")
        x, y = self.left + RIGHT_ARROW[0], self.top + RIGHT_ARROW[1]
        self.browser.send("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", clickCount=1)

        def texts():
            return [str(node.get("name", {}).get("value", "")) for node in self.browser.accessible_nodes()]
        wait_for("the report", lambda: "Label: set caption failed (out of memory)" in texts())
        # The report covers the bar; the captions say where the window stands.
        # Held on, a repeat would step on every 50 ms.
        holds("the captions of the first change", lambda: "Октаново число: 1" in texts()
              and "нормален хептан : изо-октан = 99:1" in texts(), 1.5)
        self.browser.send("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left", clickCount=1)
        holds("the captions of the first change", lambda: "Октаново число: 1" in texts(), 0.5)
        self.assertEqual(texts().count("Label: set caption failed (out of memory)"), 1)
        self.assertEqual(self.said(), [])
        self.keys("Enter")
        wait_for("the end of the program", lambda: "код 1" in self.page_text())

if __name__ == "__main__":
    unittest.main()
