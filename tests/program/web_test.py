"""The program for the web as a pupil meets it: its folder served on
127.0.0.1 and opened in headless Chromium, driven by keys and the mouse,
read through the screen, the live region and the browser's accessibility
tree, beside the Linux program's X11 window."""

import json
import os
import shutil
import subprocess
import tempfile
import unittest

from browser import PAGE_KEYS, Browser, PageDriver, Server, chromium
from desktop import Desktop, ProcessesTestCase, announcement, holds, wait_for, x11_window_at_35
from legibility import described, text_contrasts
from window_checks import WindowChecks, off_the_split
from window_design import (BAR, BAR_LEFT, BAR_RIGHT, BAR_ROWS, EXPLANATION, HEPTANE, ISO_OCTANE,
                           RIGHT_ARROW, SIZE, SLIDER, SLIDER_NAME, SPLIT_AT_10, SPLIT_AT_35, SPLITS, THUMB_AT_0,
                           TRACK_RIGHT_END, WINDOW_TITLE)

SITE = os.environ["TARVELIN_WEB_SITE_DIR"]
# The program's .wasm, under the name that carries its contents' hash.
SERVED_WASM = next(name for name in os.listdir(SITE) if name.endswith(".wasm"))
FAULTY = os.environ["FAULTY_TARVELIN_WEB_DIR"]
PROGRAM = os.environ["TARVELIN"]
# Every text the page's live region is given, in order.
SELECTION = (48, 140, 198)  # Fusion's highlight behind selected text
# Screens in CSS pixels with their device pixels per CSS pixel; touch or not.
PHONE = (360, 740, 3, True)
PHONE_TURNED = (740, 360, 3, True)
TABLET = (800, 1280, 2, True)
BOARD = (1920, 1080, 1, True)
# Whether the element with the browser's focus, within Qt's shadow root,
# makes a phone or tablet raise its on-screen keyboard.
INVITES_KEYBOARD = """(() => { let e = document.activeElement;
    while (e?.shadowRoot?.activeElement) e = e.shadowRoot.activeElement;
    if (!e) return false;
    const typed = e.isContentEditable || e.tagName === 'TEXTAREA'
        || (e.tagName === 'INPUT' && ['text', 'search', 'email', 'url', 'tel', 'number', 'password'].includes(e.type));
    return typed && !e.readOnly && e.inputMode !== 'none'; })()"""


class PageTestCase(ProcessesTestCase):
    SCALE = 1
    DEVICE = None  # a screen to emulate, as above

    @classmethod
    def setUpClass(cls):
        cls.server = Server(site=SITE, faulty=FAULTY)

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def setUp(self):
        super().setUp()
        self.browser = self.start_browser()
        self.addCleanup(self.browser.close)
        if self.DEVICE:
            self.browser.emulate(*self.DEVICE)
        self.page = PageDriver(self.browser, self.server)

    def start_browser(self):
        return Browser(scale=self.SCALE)

    def open(self, path="site/", design_size=True, server=None):
        return self.page.open(path, design_size, server)

    def wait_for_window(self):
        return self.page.wait_for_window()

    # Where the window lies on the page, in CSS pixels, and its scale there.
    left = property(lambda self: self.page.left)
    top = property(lambda self: self.page.top)
    scale = property(lambda self: self.page.scale)

    def at(self, x, y):
        return self.page.at(x, y)

    def keys(self, *keys):
        self.page.keys(*keys)

    def button(self, selector):
        """A page's own button: its text, whether pressed, whether seen."""
        return self.browser.evaluate(f"""(() => {{ const b = document.querySelector('{selector}');
            return [b.textContent, b.getAttribute('aria-pressed'), getComputedStyle(b).visibility]; }})()""")

    def press_button(self, selector):
        left, top, width, height = self.browser.box(selector)
        self.browser.click(left + width / 2, top + height / 2)

    def said(self):
        return self.page.announced()

    def window(self):
        return self.page.screenshot()

    def device_pixel(self, x):
        """The device pixel in which a client pixel's middle lies."""
        return int((x + 0.5) * self.scale * self.browser_scale())

    def browser_scale(self):
        return self.DEVICE[2] if self.DEVICE else self.SCALE

    def wait_for_bar(self, colours):
        """A picture of the window once the bar's middle row has the colours
        at the columns given, as {column: colour}."""
        row = self.device_pixel(BAR_ROWS[1])

        def shown():
            picture = self.window()
            return picture if all(picture.pixel(self.device_pixel(x), row) == colour
                                  for x, colour in colours.items()) else None
        return wait_for(f"the bar with {colours}", shown)

    def wait_for_split(self, split):
        return self.wait_for_bar({BAR_LEFT + split - 1: ISO_OCTANE, BAR_LEFT + split: HEPTANE})

    def wait_for_reading(self, value):
        """Waits until the live region has said the reading at the value."""
        wait_for(f"the reading at {value}", lambda: (self.said() or [None])[-1] == announcement(value))


class PageWindow(WindowChecks, PageTestCase):
    """The window's checks of every platform, in the page."""

    def driver(self):
        return self.page


class Window(PageTestCase):
    def test_the_page_takes_the_windows_caption_as_its_title(self):
        self.open()
        # A page's title reads with its runs of spaces as one.
        self.assertEqual(self.browser.evaluate("document.title"), " ".join(WINDOW_TITLE.split()))

    def test_keys_move_the_reading_and_the_split_as_in_the_x11_window(self):
        # Tab leaves the explanation, where the focus starts, for the slider.
        self.open()
        self.keys("Tab", *["Right"] * 35)
        page = self.wait_for_split(SPLIT_AT_35)
        seen = x11_window_at_35(PROGRAM, self.processes)
        for row in BAR_ROWS:
            self.assertEqual([page.pixel(x, row) for x in range(BAR_LEFT, BAR_RIGHT)],
                             [seen.pixel(x, row) for x in range(BAR_LEFT, BAR_RIGHT)], f"the bar's row {row}")
        self.wait_for_reading(35)

    def test_every_caption_and_the_explanation_read_after_a_change(self):
        # As in the X11 window's themes (theme_test): a text that is not
        # drawn, or drawn in part, leaves its box with too little contrast.
        self.open()
        self.keys("Tab", "Right")
        self.wait_for_reading(1)
        measured, _ = text_contrasts(self.wait_for_split(SPLITS[1]))
        for name, ratio in measured.items():
            with self.subTest(name):
                self.assertGreaterEqual(ratio, 4.5, described(measured))

    def test_every_route_to_a_change_says_its_reading_once(self):
        self.open()
        self.keys("Tab")
        routes = [
            ("the track", lambda: self.browser.click(self.left + TRACK_RIGHT_END[0], self.top + TRACK_RIGHT_END[1]), 1),
            ("a key", lambda: self.keys("Right"), 2),
            ("End", lambda: self.keys("End"), 100),
            ("Home", lambda: self.keys("Home"), 0),
            ("the right arrow", lambda: self.browser.click(self.left + RIGHT_ARROW[0], self.top + RIGHT_ARROW[1]), 1),
            ("a wheel notch", lambda: self.browser.send(
                "Input.dispatchMouseEvent", type="mouseWheel", x=self.left + BAR.centre[0], y=self.top + RIGHT_ARROW[1],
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
        key, virtual = PAGE_KEYS["Right"]
        common = {"key": key, "code": key, "windowsVirtualKeyCode": virtual}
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
        self.keys("Tab", "Right")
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
        self.keys("Tab", *["Right"] * 35)
        picture = self.wait_for_split(SPLIT_AT_35)
        self.assertEqual((picture.width, picture.height), (2 * SIZE[0], 2 * SIZE[1]))
        self.assertEqual(off_the_split(picture, 2, 35), [])


class ReadersTree(PageTestCase):
    """The page's accessibility tree as Chromium hands it to screen readers:
    the whole window from the start, its focus the window's."""

    def nodes(self, role):
        return [node for node in self.browser.accessible_nodes() if node["role"]["value"] == role]

    def named(self, role):
        return {node.get("name", {}).get("value", ""): node for node in self.nodes(role)}

    def focused(self):
        """The role and name of the node with the browser's focus, within
        the page."""
        for node in self.browser.accessible_nodes():
            properties = {p["name"]: p["value"].get("value") for p in node.get("properties", [])}
            if properties.get("focused") and node["role"]["value"] != "RootWebArea":
                return node["role"]["value"], node.get("name", {}).get("value", "")
        return None

    def test_the_tree_stands_for_the_whole_window_from_the_start(self):
        self.open()
        self.assertIn(" ".join(WINDOW_TITLE.split()), self.named("region"))
        texts = [node["name"]["value"] for node in self.nodes("StaticText")]
        for caption in ("Физика - октаново число", "Октаново число:", "нормален хептан", "изо-октан"):
            self.assertIn(caption, texts)
        bar = self.named("image")["Смес от изо-октан и нормален хептан"]
        self.assertEqual(bar["description"]["value"], "0 процента изо-октан и 100 процента нормален хептан.")
        slider = self.named("slider")[SLIDER_NAME]
        properties = {p["name"]: p["value"].get("value") for p in slider["properties"]}
        self.assertEqual((properties["valuemin"], properties["valuemax"], slider["value"]["value"]), (0, 100, 0))
        explanation = self.named("textbox")["Обяснение и задача"]
        lines = explanation["value"]["value"].split("\n")
        self.assertEqual((lines[0], lines[-1]), ("Октановото число е условна единица и е мярка за",
                                                 "число чрез екстраполация."))
        self.assertEqual(len(lines), 18)
        names = [node.get("name", {}).get("value", "") for node in self.browser.accessible_nodes()]
        self.assertNotIn("Афоризъм", names)
        self.assertFalse([text for text in texts if "Неприятното" in text], "the hidden aphorism")

    def test_tab_goes_through_the_window_in_its_order_then_on_to_the_pages_buttons_and_out_and_back(self):
        self.open()
        text, slider = ("textbox", "Обяснение и задача"), ("slider", SLIDER_NAME)
        picture, voice, sound = ("image", "Смес от изо-октан и нормален хептан"), ("button", "Чети на глас"), \
            ("button", "Звук")
        self.assertEqual(wait_for("the focus in the explanation", self.focused), text)
        # None: out of the page, to the browser's own.
        for step, (key, place) in enumerate([("Tab", slider), ("Tab", picture), ("Tab", voice), ("Tab", sound),
                                             ("Tab", None), ("shift+Tab", sound), ("shift+Tab", voice),
                                             ("shift+Tab", picture), ("shift+Tab", slider)], 1):
            with self.subTest(f"{step}: {key}"):
                self.keys(key)
                try:
                    wait_for(f"the focus on {place}", lambda: self.focused_place() == place)
                except AssertionError:
                    self.fail(f"the focus is on {self.focused()}, not {place}")
        # Back in the window, its keys are the window's again.
        self.keys("Right")
        self.wait_for_reading(1)

    def focused_place(self):
        """As focused(), the voice's button by its name's first line."""
        place = self.focused()
        return place and (place[0], place[1].split("(")[0].strip() if place[0] == "button" else place[1])

    def test_captions_and_values_follow_each_change(self):
        self.open()
        self.keys("Tab", "Right")
        self.wait_for_reading(1)
        wait_for("the caption of the change", lambda: "Октаново число: 1" in [
            node["name"]["value"] for node in self.nodes("StaticText")])
        self.assertEqual(self.named("slider")[SLIDER_NAME]["value"]["value"], 1)
        self.assertEqual(self.named("image")["Смес от изо-октан и нормален хептан"]["description"]["value"],
                         "1 процента изо-октан и 99 процента нормален хептан.")

    def test_a_value_a_reader_sets_on_the_slider_reaches_it_and_is_said_once(self):
        self.open()
        # What Chromium does when a reader sets the value or steps it.
        self.browser.evaluate("""(() => {
            const slider = document.querySelector('#qt-shadow-container').shadowRoot
                .querySelector('.forms-page-readers input[type=range]');
            slider.value = 35;
            slider.dispatchEvent(new Event('input', {bubbles: true})); })()""")
        self.wait_for_reading(35)
        self.wait_for_split(SPLIT_AT_35)
        holds("one reading", lambda: self.said() == [announcement(35)], 0.5)


class FitsTheScreen(PageTestCase):
    """The window scaled as a whole to the largest size the viewport holds."""

    def assert_fits(self, device, box):
        """The window as large as the page's width or height allows, and
        beside it, in the room left, the buttons for the voice and the
        sound, apart."""
        width, height, _, _ = device
        scale = min(width / SIZE[0], height / SIZE[1])
        self.assertEqual(box[2:], [int(SIZE[0] * scale), int(SIZE[1] * scale)])
        voice, sound = self.browser.box("#read-aloud"), self.browser.box("#sound")
        for name, (left, top, across, down) in [("window", box), ("voice's button", voice), ("sound's button", sound)]:
            self.assertTrue(left >= 0 and top >= 0 and left + across <= width and top + down <= height,
                            f"the {name} at {(left, top, across, down)} off a page of {width} × {height}")
        for name, switch in [("voice's", voice), ("sound's", sound)]:
            apart = (switch[0] >= box[0] + box[2] or switch[1] >= box[1] + box[3])
            self.assertTrue(apart, f"the {name} button at {switch} on the window at {box}")
            self.assertGreaterEqual(switch[3], 44, f"the {name} button is smaller than a finger")
        self.assertTrue(sound[0] >= voice[0] + voice[2] or sound[1] >= voice[1] + voice[3],
                        f"the sound's button at {sound} on the voice's at {voice}")

    def assert_sharp_bar(self, split):
        """Along the bar's rows, each device pixel is one colour or the
        other, iso-octane up to the split's column, heptane from it."""
        picture = self.wait_for_split(split)
        edge = self.device_pixel(BAR_LEFT + split)
        for row in BAR_ROWS:
            y = self.device_pixel(row)
            colours = [picture.pixel(x, y) for x in range(self.device_pixel(BAR_LEFT), self.device_pixel(BAR_RIGHT - 1))]
            first_heptane = colours.index(HEPTANE)
            self.assertEqual(set(colours[:first_heptane]), {ISO_OCTANE}, row)
            self.assertEqual(set(colours[first_heptane:]), {HEPTANE}, row)
            self.assertLessEqual(abs(self.device_pixel(BAR_LEFT) + first_heptane - edge), self.browser_scale(), row)

    def test_on_each_screen_the_whole_window_shows_at_the_largest_size_that_fits(self):
        for name, device in [("a phone", PHONE), ("a turned phone", PHONE_TURNED), ("a tablet", TABLET),
                             ("the classroom board", BOARD)]:
            with self.subTest(name):
                self.DEVICE = device
                self.browser.emulate(*device)
                self.open(design_size=False)
                self.assert_fits(device, self.browser.box("#program"))

    def test_on_the_board_the_window_fills_the_height(self):
        self.DEVICE = BOARD
        self.browser.emulate(*BOARD)
        self.assertEqual(self.open(design_size=False)[1], BOARD[1])

    def test_on_a_phone_the_bar_is_sharp_at_three_device_pixels(self):
        self.DEVICE = PHONE
        self.browser.emulate(*PHONE)
        self.open(design_size=False)
        self.keys("Tab", *["Right"] * 35)
        self.assert_sharp_bar(SPLIT_AT_35)

    def test_turning_the_phone_refits_the_window_and_keeps_its_reading(self):
        self.DEVICE = PHONE
        self.browser.emulate(*PHONE)
        self.open(design_size=False)
        self.keys("Tab", *["Right"] * 10)
        self.wait_for_reading(10)
        self.DEVICE = PHONE_TURNED
        self.browser.emulate(*PHONE_TURNED)
        wait_for("the window refitted", lambda: self.browser.box("#program")[3] > 300)
        box = self.browser.box("#program")
        self.assert_fits(PHONE_TURNED, box)
        self.page.left, self.page.top, self.page.scale = box[0], box[1], box[2] / SIZE[0]
        self.assert_sharp_bar(SPLIT_AT_10)
        self.assertEqual(self.said(), [announcement(10)])


class Touch(PageTestCase):
    """A pupil's finger on a phone."""
    DEVICE = PHONE

    def setUp(self):
        super().setUp()
        self.open(design_size=False)

    def explanation(self):
        left, top, width, height = EXPLANATION
        return self.browser.screenshot(*self.at(left, top), self.scale * width, self.scale * height)

    def selected(self, picture):
        return any(picture.pixel(x, y) == SELECTION for y in range(0, picture.height, 3)
                   for x in range(0, picture.width, 3))

    def test_a_drag_of_the_thumb_says_the_reading_once_at_its_end(self):
        x, y = THUMB_AT_0
        self.browser.touch(*[self.at(x + 10 * step, y) for step in range(13)])
        wait_for("a reading after the drag", lambda: self.said())
        self.assertEqual(len(self.said()), 1)
        self.wait_for_bar({BAR_LEFT: ISO_OCTANE})

    def test_a_tap_on_an_arrow_says_the_reading_once(self):
        self.browser.touch(self.at(*RIGHT_ARROW))
        self.wait_for_reading(1)
        holds("one reading", lambda: self.said() == [announcement(1)], 0.5)

    def test_a_swipe_scrolls_the_explanation_and_selects_nothing(self):
        before = self.explanation()
        x, y = EXPLANATION[0] + 200, EXPLANATION[1] + 130
        self.browser.touch(*[self.at(x, y - 8 * step) for step in range(13)])
        scrolled = wait_for("the explanation scrolled", lambda: (p := self.explanation()).raw != before.raw and p)
        self.assertFalse(self.selected(scrolled))

    def test_a_finger_held_still_then_moved_selects(self):
        x, y = EXPLANATION[0] + 100, EXPLANATION[1] + 100
        self.browser.touch(*[self.at(x + 15 * step, y) for step in range(8)], hold=1.2)
        wait_for("a selection", lambda: self.selected(self.explanation()))

    def test_no_keyboard_is_invited_at_the_start_after_a_tap_on_the_explanation_or_on_the_slider(self):
        self.assertFalse(self.browser.evaluate(INVITES_KEYBOARD), "at the start")
        for name, point in [("the explanation", (EXPLANATION[0] + 100, EXPLANATION[1] + 50)),
                            ("the slider", RIGHT_ARROW)]:
            with self.subTest(name):
                self.browser.touch(self.at(*point))
                holds("no keyboard", lambda: not self.browser.evaluate(INVITES_KEYBOARD), 0.5)


class Pinch(PageTestCase):
    """A pupil who sees poorly spreads two fingers over the window, on a
    phone's screen in a real (not headless) Chromium, which alone zooms on
    a pinch: the page zooms as it does anywhere else, and one finger still
    works the window."""
    DEVICE = PHONE

    def start_browser(self):
        self.desktop = Desktop()
        self.addCleanup(self.desktop.close)
        return Browser(desktop=self.desktop)

    def test_two_fingers_spread_over_the_window_zoom_the_page_and_one_still_works_the_slider(self):
        self.open(design_size=False)
        self.browser.touch(self.at(*RIGHT_ARROW))
        self.wait_for_reading(1)
        self.browser.pinch(*self.at(*BAR.centre))
        wait_for("the page zoomed", lambda: self.browser.evaluate("visualViewport.scale") > 2)
        self.assertEqual(self.said(), [announcement(1)], "the pinch changed nothing in the window")


class ZoomKeys(PageTestCase):
    """A pupil who sees poorly enlarges the window beyond the page's fit with
    Ctrl and + (or =), - and 0, or Ctrl and the wheel."""
    CTRL = 2
    KEYS = {"+": ("=", "Equal", 187), "-": ("-", "Minus", 189), "0": ("0", "Digit0", 48)}

    def zoom(self, key, times, fit):
        """Presses Ctrl with the key; waits until the window is TIMES the
        width FIT it has at the page's fit."""
        name, code, virtual = self.KEYS[key]
        self.browser.key(name, code=code, virtual=virtual, modifiers=self.CTRL)
        try:
            wait_for(f"the window at {times} times the fit", lambda: round(self.page.measure()[0] / fit, 2) == times)
        except AssertionError:
            self.fail(f"the window is at {self.page.measure()[0] / fit:.2f} times the fit, not {times}")

    def test_ctrl_and_plus_step_up_to_four_times_the_fit_minus_steps_back_and_0_brings_back_the_fit(self):
        fit, _ = self.open(design_size=False)
        for key, times in [("+", 1.25), ("+", 1.5), ("+", 2), ("+", 2.5), ("+", 3), ("+", 4), ("-", 3), ("+", 4),
                           ("+", 4), ("0", 1)]:
            with self.subTest(key=key, times=times):
                self.zoom(key, times, fit)

    def test_ctrl_and_the_wheel_zoom_too(self):
        fit, _ = self.open(design_size=False)
        x, y = self.at(*BAR.centre)
        self.browser.send("Input.dispatchMouseEvent", type="mouseWheel", x=x, y=y, deltaX=0, deltaY=-120,
                          modifiers=self.CTRL)
        wait_for("the window zoomed", lambda: self.page.measure()[0] > fit)
        self.assertEqual(round(self.page.measure()[0] / fit, 2), 1.25)
        self.assertEqual(self.said(), [], "the wheel moved no slider")

    def slider_mirror(self):
        """Where the slider's element lies, from the window's top left."""
        left, top, width, height = self.browser.evaluate("""(() => { const r = document
            .querySelector('#qt-shadow-container').shadowRoot.querySelector('.forms-page-readers input[type=range]')
            .getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()""")
        return [round(left - self.left), round(top - self.top), round(width), round(height)]

    def test_at_twice_the_size_the_split_is_sharp_and_the_readers_elements_lie_over_their_controls(self):
        fit, _ = self.open()
        at_fit = self.slider_mirror()
        for times in (1.25, 1.5, 2):
            self.zoom("+", times, fit)
        self.assertEqual(self.scale, 2)
        self.assertEqual(self.slider_mirror(), [2 * length for length in at_fit])
        self.keys("Tab", *["Right"] * 35)
        self.wait_for_reading(35)
        # The part of the window the page shows, from its top left.
        width, height = self.browser.evaluate("[innerWidth, innerHeight]")
        picture = wait_for("the split drawn", lambda: (p := self.browser.screenshot(
            self.left, self.top, min(width, 2 * SIZE[0]) - self.left, min(height, 2 * SIZE[1]) - self.top))
                          and not off_the_split(p, 2, 35) and p)
        self.assertEqual(off_the_split(picture, 2, 35), [])

    def test_the_focused_control_is_brought_into_view_at_four_times_the_fit(self):
        fit, _ = self.open(design_size=False)
        for times in (1.25, 1.5, 2, 2.5, 3, 4):
            self.zoom("+", times, fit)
        width, height = self.browser.evaluate("[innerWidth, innerHeight]")
        for step, name in enumerate(["slider", "image"], 1):
            with self.subTest(name):
                self.keys("Tab")
                left, top, across, down = wait_for(f"the focus on the {name}", lambda: self.browser.evaluate(
                    f"""(() => {{ let e = document.activeElement; while (e.shadowRoot?.activeElement)
                        e = e.shadowRoot.activeElement; const r = e.getBoundingClientRect();
                        return e.matches('{"input[type=range]" if name == "slider" else "[role=img]"}')
                            && [r.left, r.top, r.width, r.height]; }})()"""))
                self.assertTrue(top < height and top + down > 0 and left < width and left + across > 0,
                                (left, top, across, down, width, height))


class FingerTargets(PageTestCase):
    """A fingertip 24 CSS pixels across that lands beside a slider's part
    works it, on a phone upright and turned and on a tablet."""
    FINGERTIP = 12  # its radius, CSS pixels
    SLIDER_TOP = SLIDER.y

    def step(self, name, path, said):
        """Touches along the path; the reading said since is one, the next."""
        before = len(said)
        self.browser.touch(*path, radius=self.FINGERTIP)
        wait_for(f"a reading after {name}", lambda: len(self.said()) > before)
        holds(f"one reading for {name}", lambda: len(self.said()) == before + 1, 0.3)
        said[:] = self.said()

    def test_taps_and_a_drag_beside_the_parts_say_one_reading_each(self):
        for name, device in [("a phone", PHONE), ("a turned phone", PHONE_TURNED), ("a tablet", TABLET)]:
            with self.subTest(name):
                self.DEVICE = device
                self.browser.emulate(*device)
                self.open(design_size=False)
                said = []
                thumb_x, _ = self.at(*THUMB_AT_0)
                _, above_thumb = self.at(0, self.SLIDER_TOP)
                start = (thumb_x, above_thumb - 8)
                self.step("a drag begun 8 px above the thumb", [(start[0] + 8 * i * self.scale, start[1])
                                                                 for i in range(9)], said)
                dragged = int(said[-1].split()[2].rstrip("."))
                self.assertGreater(dragged, 0)
                arrow_x, arrow_y = self.at(*RIGHT_ARROW)
                track_x, track_top = self.at(TRACK_RIGHT_END[0], self.SLIDER_TOP)
                for offset, (x, y) in enumerate([(arrow_x, arrow_y), (arrow_x, arrow_y - 8), (arrow_x, arrow_y + 8),
                                                 (arrow_x + 8, arrow_y), (track_x, track_top - 8)], start=1):
                    with self.subTest(at=(x, y)):
                        self.step(f"a tap at {(x, y)}", [(x, y)], said)
                        self.assertEqual(said[-1], announcement(dragged + offset))


class InstallableAndOffline(PageTestCase):
    """The page as an installed app: its manifest, and its service worker's
    cache, which opens it with no network and takes a new version."""
    KEPT = "caches.keys()"

    def serve_copy(self):
        """A server of a copy of the folder of its own, which can be changed
        and stopped."""
        folder = tempfile.TemporaryDirectory(prefix="tarvelin-site-")
        self.addCleanup(folder.cleanup)
        shutil.copytree(SITE, folder.name, dirs_exist_ok=True)
        server = Server(site=folder.name)
        self.addCleanup(server.close)
        return folder.name, server

    def wait_for_worker(self):
        """Waits until a worker controls the page and holds one cache; its name."""
        return wait_for("a service worker with its cache", lambda: self.browser.evaluate(
            "navigator.serviceWorker.controller && caches.keys().then(keys => keys.length === 1 && keys[0])"), 30)

    def test_the_page_is_installable_and_its_theme_is_the_windows_back_colour(self):
        self.open()
        wait_for("no installability errors", lambda: self.browser.send("Page.getInstallabilityErrors")
                 ["installabilityErrors"] == [], 30)
        manifest = self.browser.evaluate("fetch('manifest.webmanifest').then(answer => answer.json())")
        self.assertEqual((manifest["lang"], manifest["short_name"]), ("bg", "Тарвелин"))
        back = self.window().pixel(2, 2)
        self.assertEqual(manifest["theme_color"], "#%02x%02x%02x" % back)

    def test_after_one_visit_the_page_opens_and_works_with_no_network(self):
        _, server = self.serve_copy()
        self.open(server=server)
        self.wait_for_worker()
        address = server.url("site/?scale=1")
        server.close()
        self.browser.open(address)
        self.wait_for_window()
        self.keys("Tab", "Right")
        self.wait_for_reading(1)
        self.wait_for_split(2)

    def test_a_second_visit_shows_no_progress(self):
        _, server = self.serve_copy()
        self.browser.before_each_page(PROGRESS_SHOWN)
        self.open(server=server)
        self.assertTrue(self.browser.evaluate("window.progressShown"))
        self.wait_for_worker()
        self.open(server=server)
        self.assertFalse(self.browser.evaluate("window.progressShown"))

    def test_a_new_version_replaces_the_old_on_the_next_visit_with_the_network(self):
        folder, server = self.serve_copy()
        self.open(server=server)
        old = self.wait_for_worker()
        # What a new build changes: a file, and the worker's cache name.
        page, worker = os.path.join(folder, "index.html"), os.path.join(folder, "service-worker.js")
        with open(page, encoding="utf-8") as source:
            text = source.read()
        with open(page, "w", encoding="utf-8") as target:
            target.write(text.replace('<meta name="description" content="', '<meta name="description" content="Ново. '))
        with open(worker, encoding="utf-8") as source:
            text = source.read()
        with open(worker, "w", encoding="utf-8") as target:
            target.write(text.replace(old, old + "-new"))
        self.open(server=server)
        wait_for("the new version's cache alone", lambda: self.wait_for_worker() == old + "-new", 30)
        self.open(server=server)
        self.assertTrue(self.browser.evaluate(
            "document.querySelector('meta[name=description]').content.startsWith('Ново. ')"))


# Whether the page showed its progress on opening, as window.progressShown.
PROGRESS_SHOWN = """document.addEventListener('DOMContentLoaded', () => {
    window.progressShown = !document.getElementById('loading').hidden; })"""
# The page while the program loads: the progress, and the first frame's
# picture, whether drawn, and its place; null once the window has shown.
LOADING = """(() => { const progress = document.getElementById('progress');
    const picture = document.getElementById('first-frame');
    if (!progress || !picture) return null;
    const r = picture.getBoundingClientRect();
    return {value: progress.value, max: progress.max, drawn: picture.complete && picture.naturalWidth > 0,
            place: [r.left, r.top, r.width, r.height]}; })()"""


def dimmed(colour):
    """A colour as the first frame's picture shows it: at 45 % over white."""
    return tuple(round(0.45 * c + 0.55 * 255) for c in colour)


class OnAWeakLine(PageTestCase):
    """The first visit as a pupil's phone makes it on a weak school line: the
    window's first frame at once where the window will be, progress while
    the program comes, and another try where the line drops."""
    # Client pixels in the window's flat colours: its back, and the bar.
    FLAT = ((2, 2), (BAR_LEFT + 100, BAR_ROWS[1]))

    def loading(self):
        return self.browser.evaluate(LOADING)

    def test_the_first_frame_shows_where_the_window_appears_while_the_progress_rises(self):
        self.browser.slow_line()
        self.browser.open(self.server.url("site/?scale=1"))
        first = wait_for("the first frame drawn", lambda: (seen := self.loading()) and seen["drawn"] and seen, 30)
        risen = wait_for("the progress risen", lambda: (seen := self.loading()) and seen["value"] > first["value"]
                         and seen, 60)
        self.assertLess(risen["value"], risen["max"], "the program's bytes had all come")
        left, top, width, height = first["place"]
        picture = self.browser.screenshot(left, top, width, height)
        progress = [node for node in self.browser.accessible_nodes() if node["role"]["value"] == "progressbar"]
        self.assertEqual([node["name"]["value"] for node in progress], ["Изтегляне на програмата"])
        self.browser.slow_line(False)
        self.assertEqual(list(self.wait_for_window()), [width, height])
        self.assertEqual([self.left, self.top], [left, top])
        wait_for("the picture gone", lambda: self.loading() is None)
        window = self.window()
        for x, y in self.FLAT:
            with self.subTest(pixel=(x, y)):
                # Blending rounds as the browser will: a level either way.
                shown, expected = picture.pixel(x, y), dimmed(window.pixel(x, y))
                self.assertTrue(all(abs(a - b) <= 1 for a, b in zip(shown, expected)), (shown, expected))

    def test_a_download_cut_off_part_way_says_so_and_another_try_brings_the_window(self):
        server = Server(cuts={f"/site/{SERVED_WASM}": 1 << 20}, site=SITE)
        self.addCleanup(server.close)
        self.browser.open(server.url("site/?scale=1"))
        told = wait_for("the cut told", lambda: self.browser.evaluate(
            "document.getElementById('retry')?.hidden === false && document.activeElement.id === 'retry'"
            " && document.getElementById('loading-text').textContent"), 60)
        self.assertRegex(told, r"^Връзката прекъсна: изтеглени са [1-9]\d? % от програмата\.$")
        button = [node for node in self.browser.accessible_nodes() if node["role"]["value"] == "button"]
        self.assertEqual([(node["name"]["value"], node["description"]["value"]) for node in button],
                         [("Опитай отново", told)])
        left, top, width, height = self.browser.box("#retry")
        self.browser.click(left + width / 2, top + height / 2)
        self.wait_for_window()
        self.keys("Tab", "Right")
        self.wait_for_reading(1)
        self.wait_for_split(2)


class Lighthouse(unittest.TestCase):
    """The web's own auditor on the folder, served as a server set up for it
    would: with the compressed copies and revalidation. Its performance
    score is a timing, which bench/startup/lighthouse measures."""
    RUN = os.environ.get("LIGHTHOUSE")
    FULL_MARKS = ("accessibility", "best-practices", "seo")

    @classmethod
    def setUpClass(cls):
        cls.server = Server(site=SITE)

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def audit(self, *options):
        with tempfile.TemporaryDirectory(prefix="tarvelin-lighthouse-") as folder:
            report = os.path.join(folder, "report.json")
            # Chromium's sandbox will not start as root; the pupils are not root.
            flags = "--headless" + (" --no-sandbox" if os.geteuid() == 0 else "")
            subprocess.run([self.RUN, self.server.url("site/"), *options, "--quiet", "--output=json",
                            f"--output-path={report}", f"--chrome-flags={flags}"],
                           env={**os.environ, "CHROME_PATH": chromium()}, check=True, timeout=240)
            with open(report, encoding="utf-8") as source:
                return json.load(source)

    @unittest.skipUnless(RUN, "LIGHTHOUSE names no Lighthouse")
    def test_accessibility_best_practices_and_seo_score_full_marks_on_a_phone_and_a_desktop(self):
        for preset, options in [("mobile", []), ("desktop", ["--preset=desktop"])]:
            with self.subTest(preset):
                report = self.audit(*options)
                scores = {name: report["categories"][name]["score"] for name in self.FULL_MARKS}
                failing = [audit["id"] for audit in report["audits"].values()
                           if audit.get("score") == 0 and audit.get("scoreDisplayMode") == "binary"]
                self.assertEqual(scores, dict.fromkeys(self.FULL_MARKS, 1), f"failing: {failing}")


class RunTimeErrors(PageTestCase):
    def page_text(self):
        return self.browser.evaluate("document.getElementById('status').textContent")

    def test_a_failure_in_a_change_is_reported_and_ends_the_program(self):
        self.open("faulty/faulty_tarvelin.page.html?arg=Label:set+caption&arg=2")
        self.keys("Tab", "Right")
        report = wait_for("the report", lambda: [node for node in self.browser.accessible_nodes()
                                                 if "Label: set caption failed" in str(node.get("name", ""))
                                                 or "Label: set caption failed" in str(node.get("value", ""))])
        self.assertTrue(report)
        self.keys("Return")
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
        self.keys("Return")
        wait_for("the end of the program", lambda: "код 1" in self.page_text())

if __name__ == "__main__":
    unittest.main()
