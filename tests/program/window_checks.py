"""The checks of the real window, written once for every platform. A
platform's test case mixes WindowChecks in before unittest.TestCase and
says in driver() how it drives the window (window_driver.py); each check
starts the program afresh."""

from desktop import announcement, holds, wait_for
from window_design import BACK, BACK_POINT, BAR, BAR_COLUMNS, BAR_LEFT, BAR_ROWS, HEPTANE, ISO_OCTANE, SIZE, SPLITS

# The reading may come this long after a change; a second one would too.
SETTLE = 1.5


def octane_caption(value):
    return f"Октаново число: {value}"


def ratio_caption(value):
    return f"нормален хептан : изо-октан = {100 - value}:{value}"


def bar_at(value):
    """The bar's colours, by column, where the value's split shows: its last
    red column and its first blue one, where it has them."""
    split = SPLITS[value]
    colours = {BAR_LEFT + split - 1: ISO_OCTANE} if split else {BAR_LEFT: HEPTANE}
    if split < BAR.width:
        colours[BAR_LEFT + split] = HEPTANE
    return colours


def off_the_split(picture, scale, value, beyond=20):
    """The pixels of the bar's rows, in a picture at a whole scale, that are
    not their side's colour of the value's split, from the bar's left to
    some columns past the split: none where the split is sharp."""
    split = scale * (BAR_LEFT + SPLITS[value])
    return [(x, y) for y in (scale * row for row in BAR_ROWS) for x in range(scale * BAR_LEFT, split + beyond)
            if picture.pixel(x, y) != (ISO_OCTANE if x < split else HEPTANE)]


class WindowChecks:
    def driver(self):
        raise NotImplementedError

    def setUp(self):
        super().setUp()
        self.window = self.driver()
        self.addCleanup(self.window.stop)
        self.window.start()

    def wait_for_value(self, value):
        """A picture of the window once its bar shows the value, on every
        row through it."""
        expected = bar_at(value)

        def shown():
            picture = self.window.screenshot()
            return picture if all(picture.pixel(x, y) == colour for x, colour in expected.items()
                                  for y in BAR_ROWS) else None
        return wait_for(f"the bar at {value}", shown, 30, process=getattr(self.window, "process", None))

    def wait_for_announcements(self, *values):
        expected = [announcement(value) for value in values]
        wait_for(f"the readings at {values} said", lambda: self.window.announced()[-len(expected):] == expected, 30)

    def test_the_window_opens_at_its_design_size_with_the_all_heptane_bar(self):
        self.assertEqual(tuple(self.window.size()), SIZE)
        picture = self.wait_for_value(0)
        self.assertEqual(picture.pixel(*BACK_POINT), BACK)
        for x in BAR_COLUMNS:
            for y in BAR_ROWS:
                self.assertEqual(picture.pixel(x, y), HEPTANE, (x, y))

    def test_keys_move_the_bar_to_each_values_split(self):
        # The focus starts in the explanation, where Right moves only the caret.
        self.window.keys("Tab")
        for keys, value in [(["Right"], 1), (["Right"] * 34, 35), (["Left"], 34), (["End"], 100), (["Home"], 0),
                            (["Right"] * 10, 10)]:
            with self.subTest(keys=keys[0], to=value):
                self.window.keys(*keys)
                self.wait_for_value(value)

    def test_every_mouse_route_steps_the_value_by_one(self):
        self.window.keys("Tab")
        for part, value in [("right arrow", 1), ("track right of the thumb", 2), ("left arrow", 1)]:
            with self.subTest(part):
                self.window.click(part)
                self.wait_for_value(value)

    def test_the_captions_give_the_reading_once_the_slider_has_moved(self):
        for keys, captions in [([], ["Октаново число:", ""]), (["Tab", "Right"], [octane_caption(1), ratio_caption(1)]),
                               (["End"], [octane_caption(100), ratio_caption(100)])]:
            if keys:
                self.window.keys(*keys)
            try:
                wait_for(f"the captions {captions}", lambda: self.window.captions() == captions, 30)
            except AssertionError:
                self.fail(f"the captions are {self.window.captions()}, not {captions}")

    def test_each_completed_change_is_announced_once(self):
        self.window.keys("Tab")
        holds("nothing said before the first change", lambda: self.window.announced() == [], SETTLE)
        self.window.keys("Right")
        self.wait_for_announcements(1)
        self.window.keys("End")
        self.wait_for_announcements(1, 100)
        holds("each reading said once", lambda: self.window.announced() == [announcement(1), announcement(100)],
              SETTLE)

    def test_closing_ends_the_program_at_once_with_exit_code_zero(self):
        self.window.keys("Tab", "End")
        self.wait_for_value(100)
        code = self.window.close()
        if code is None:
            self.skipTest("the platform has no close of its own")
        self.assertEqual(code, 0)
