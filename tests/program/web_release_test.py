"""A new release put over the old one on a school's server, as pupils'
browsers meet it: Debian's nginx and Apache, each started by the test with
its default caching and with the headers docs/web.md recommends; the old
release's files dated a month back, so that a browser's heuristics hold its
copies fresh for days; headless Chromium visiting at each way a school
links to the page, before and after the new release is in place, and while
it is half copied.

The new release is the build's own page and worker scripts run again over
the built one, with one change to the page's template and a program file
that differs, as the next build's does."""

import json
import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest

from browser import WINDOW_SHOWN, Browser
from desktop import wait_for
from web_servers import Apache, Nginx
from window_design import SIZE

SITE = os.environ["TARVELIN_WEB_SITE_DIR"]
TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MONTH = 30 * 24 * 3600
NEW_MARK = "Ново. "  # the next release's change to the page's description
UPDATE_NOTICE = "Има нова версия: ще се отвори следващия път."
COPYING = "Сървърът още получава тази версия на програмата. Опитайте отново след малко."
PROGRAM = re.compile(r"^tarvelin\.[0-9a-f]{16}\.(js|wasm)$")

# The ways schools link to the page: the address in the browser (the page
# in a sub-folder, or inside a lesson's page as a frame).
FORMS = {"/": "", "/index.html": "index.html", "/?scale=1": "?scale=1", "a sub-path": "tarvelin/",
         "an iframe": "lesson.html"}
LESSON = '<!doctype html><title>Урок</title><iframe src="./?scale=1" width="1000" height="760"></iframe>'

# The frame that holds the page, once it does: a frame's first, empty
# document shares its window with the page that follows, and the worker's
# objects taken from it then are of no use to the page.
FRAME = """const frame = document.querySelector('iframe')?.contentWindow ?? window;
    if (frame.location.href === 'about:blank') return null;"""
# The page's state, in the frame that holds it: shown, of which release,
# with which program files, and what it says.
STATE = """(() => {
    %s
    const page = frame.document;
    const shown = (() => { const document = page; return %s; })();
    return {
        shown,
        next: page.querySelector('meta[name=description]')?.content.startsWith(%s) ?? false,
        programs: frame.performance.getEntriesByType('resource').map(entry => entry.name.split('/').pop())
            .filter(name => /^tarvelin\\.[0-9a-f]{16}\\.(js|wasm)$/.test(name)),
        named: [...page.querySelectorAll('script[src]')].map(script => script.getAttribute('src'))
            .filter(name => name.startsWith('tarvelin.')),
        update: page.getElementById('update')?.hidden === false ? page.getElementById('update').textContent : '',
        loading: page.getElementById('loading-text')?.textContent ?? '',
        retry: page.getElementById('retry')?.hidden === false,
        kept: frame.navigator.serviceWorker?.controller ? 'controlled' : '',
    };
})()""" % (FRAME, WINDOW_SHOWN, json.dumps(NEW_MARK))
CACHES = """(() => { %s
    return frame.navigator.serviceWorker?.controller && frame.caches.keys().then(keys => keys.length === 1 && keys[0]);
})()""" % FRAME


def program_files(folder):
    return {name for name in os.listdir(folder) if PROGRAM.match(name)}


def worker_names(folder):
    """The files the release's worker keeps, by their served names."""
    with open(os.path.join(folder, "service-worker.js"), encoding="utf-8") as worker:
        return json.loads(re.search(r"const FILES = (\[.*\]);", worker.read())[1])


def cmake_script(script, **definitions):
    subprocess.run(["cmake", *[f"-D{name}={value}" for name, value in definitions.items()], "-P",
                    os.path.join(TOP, "cmake", script)], check=True, capture_output=True)


def next_release(built, folder, work):
    """The next release in the folder: the built one with its page written
    again from the template with one change, and its .js as a new build's,
    under its new served name, by the build's own scripts."""
    shutil.copytree(built, folder)
    with open(os.path.join(TOP, "app", "web", "index.html.in"), encoding="utf-8") as source:
        template = source.read().replace('<meta name="description" content="',
                                         f'<meta name="description" content="{NEW_MARK}')
    changed = os.path.join(work, "index.html.in")
    with open(changed, "w", encoding="utf-8") as target:
        target.write(template)
    program = {}
    for name in program_files(built):
        extension = name.rsplit(".", 1)[1]
        program[extension] = os.path.join(work, f"tarvelin.{extension}")
        shutil.copyfile(os.path.join(built, name), program[extension])
    with open(program["js"], "a", encoding="utf-8") as script:
        script.write("\n// the next build\n")
    with open(os.path.join(built, "index.html"), encoding="utf-8") as page:
        site = re.search(r"<title>(.*)</title>", page.read())[1]
    picture = os.path.join(folder, "tarvelin-first-frame.webp")
    with open(picture, "rb") as webp:
        # A lossless WebP's width less one, in the 14 bits after its signature byte.
        scale = ((int.from_bytes(webp.read()[21:25], "little") & 0x3fff) + 1) // SIZE[0]
    cmake_script("web_page.cmake", TEMPLATE=changed, OUTPUT=os.path.join(folder, "index.html"),
                 TARVELIN_WEB_SITE=site, TARVELIN_WEB_PROGRAM="tarvelin", JS=program["js"],
                 WASM=program["wasm"], FILES_DIR=folder, FIRST_FRAME=picture, FIRST_FRAME_SCALE=scale)
    kept = [name for name in worker_names(built) if not PROGRAM.match(name)]
    cmake_script("service_worker.cmake", TEMPLATE=os.path.join(TOP, "app", "web", "service-worker.js.in"),
                 OUTPUT=os.path.join(folder, "service-worker.js"), NAMES="|".join(kept),
                 FILES="|".join(os.path.join(folder, "index.html" if name == "./" else name) for name in kept),
                 PROGRAM_FILES=f"{program['js']}|{program['wasm']}")


def put(release, folder, names=None, dated=None):
    """Copies the release's files (or those named) over the folder, as a
    school does, dated as given (seconds since the epoch) or now."""
    os.makedirs(folder, exist_ok=True)
    for root, _, files in os.walk(release):
        for name in files:
            source = os.path.join(root, name)
            relative = os.path.relpath(source, release)
            if names is not None and relative not in names:
                continue
            target = os.path.join(folder, relative)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(source, target)
            if dated is not None:
                os.utime(target, (dated, dated))


class ReleaseTestCase(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.TemporaryDirectory(prefix="tarvelin-releases-")
        cls.old = SITE
        cls.new = os.path.join(cls.work.name, "next")
        next_release(SITE, cls.new, cls.work.name)
        cls.releases = {False: program_files(cls.old), True: program_files(cls.new)}
        assert cls.releases[False] != cls.releases[True]
        cls.browser = Browser(width=1100, height=800)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.work.cleanup()

    def serve(self, server, recommended=False, form="/"):
        """A folder of its own served on a port of its own, so that the
        browser meets it as a new site: the server's root, and the folder
        the page lies in."""
        root = tempfile.mkdtemp(prefix="tarvelin-root-")
        self.addCleanup(shutil.rmtree, root)
        with open(os.path.join(root, "lesson.html"), "w", encoding="utf-8") as lesson:
            lesson.write(LESSON)
        running = server(root, recommended)
        self.addCleanup(running.close)
        return running, os.path.join(root, "tarvelin") if form == "a sub-path" else root

    def visit(self, address):
        """Opens the address and waits until the page shows a window or asks
        for another try; its state then."""
        self.browser.open(address)
        return wait_for(f"the page at {address}", self.shown_or_asking, 60)

    def shown_or_asking(self, asking=True):
        """The page's state once it shows a window (or, if asking, asks for
        another try)."""
        state = self.browser.evaluate(STATE)
        return state if state and (state["shown"] or asking and state["retry"]) else None

    def assertWhole(self, state, new):
        """The page of one release, running that release's program files."""
        self.assertTrue(state["shown"], state)
        self.assertEqual(state["next"], new, state)
        self.assertTrue(set(state["programs"]) <= self.releases[new], state)
        self.assertTrue(set(state["named"]) <= self.releases[new], state)

    def wait_for_worker(self):
        return wait_for("the release's worker with its cache", lambda: self.browser.evaluate(CACHES), 30)

    def wait_for_notice(self):
        return wait_for("the notice of the new release", lambda: (self.browser.evaluate(STATE) or {}).get("update"), 30)

    def pupil_before_and_after(self, server, recommended, form):
        running, folder = self.serve(server, recommended, form)
        put(self.old, folder, dated=time.time() - MONTH)
        address = running.url(FORMS[form])
        self.assertWhole(self.visit(address), new=False)
        old_cache = self.wait_for_worker()
        self.assertWhole(self.visit(address), new=False)
        put(self.new, folder)
        self.meets_the_new_release_within_two_visits(address, old_cache)

    def meets_the_new_release_within_two_visits(self, address, old_cache):
        """The first visit shows the old release whole and says a new one is
        ready, or shows the new one; the second shows the new one."""
        first = self.visit(address)
        if not first["next"]:
            self.assertWhole(first, new=False)
            self.assertEqual(self.wait_for_notice(), UPDATE_NOTICE)
        else:
            self.assertWhole(first, new=True)
        second = self.visit(address)
        self.assertWhole(second, new=True)
        self.assertEqual(second["update"], "")
        self.assertNotEqual(self.wait_for_worker(), old_cache)


class ANewRelease(ReleaseTestCase):
    """A pupil whose browser holds the old release meets the new one whole
    within two visits, at every address form."""

    def test_behind_nginx_with_its_defaults(self):
        for form in FORMS:
            with self.subTest(form=form):
                self.pupil_before_and_after(Nginx, False, form)

    def test_behind_apache_with_its_defaults(self):
        for form in FORMS:
            with self.subTest(form=form):
                self.pupil_before_and_after(Apache, False, form)

    def test_behind_either_with_the_recommended_headers(self):
        for server in (Nginx, Apache):
            with self.subTest(server=server.name):
                self.pupil_before_and_after(server, True, "/index.html")


class AHalfCopiedRelease(ReleaseTestCase):
    """While a school copies the new release over the old, a pupil gets one
    release whole, or the page's own message and another try."""

    def test_a_first_visit_to_the_new_page_before_its_program_asks_to_try_again(self):
        running, folder = self.serve(Nginx)
        put(self.old, folder, dated=time.time() - MONTH)
        put(self.new, folder, names={"index.html"})
        asking = self.visit(running.url())
        self.assertEqual((asking["shown"], asking["loading"]), (False, COPYING))
        put(self.new, folder)
        self.browser.evaluate("(document.querySelector('iframe')?.contentWindow ?? window).document"
                              ".getElementById('retry').click()")
        self.assertWhole(wait_for("the new release", lambda: self.shown_or_asking(asking=False), 60), new=True)

    def test_a_first_visit_to_the_old_page_beside_the_new_program_files_gets_the_old_release(self):
        running, folder = self.serve(Nginx)
        put(self.old, folder, dated=time.time() - MONTH)
        put(self.new, folder, names=self.releases[True])
        self.assertWhole(self.visit(running.url()), new=False)

    def test_a_returning_pupil_keeps_the_old_release_until_the_new_one_is_whole(self):
        running, folder = self.serve(Nginx)
        put(self.old, folder, dated=time.time() - MONTH)
        address = running.url()
        self.visit(address)
        old_cache = self.wait_for_worker()
        put(self.new, folder, names={"index.html", "service-worker.js"})
        self.assertWhole(self.visit(address), new=False)
        self.assertEqual(self.wait_for_worker(), old_cache)
        put(self.new, folder)
        self.meets_the_new_release_within_two_visits(address, old_cache)


if __name__ == "__main__":
    unittest.main()
