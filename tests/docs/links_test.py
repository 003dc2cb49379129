"""Every relative link of the README and the pages of docs/ leads to a file
of the checkout."""

import glob
import os
import re
import unittest

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# [text](target) and ![text](target), not inside code spans.
LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)")


def pages():
    return [os.path.join(TOP, "README.md"), *sorted(glob.glob(os.path.join(TOP, "docs", "*.md")))]


def relative_links(path):
    with open(path, encoding="utf-8") as page:
        text = re.sub(r"`[^`\n]*`", "", page.read())
    for target in LINK.findall(text):
        if not re.match(r"[a-z]+:", target) and not target.startswith("#"):
            yield target.split("#", 1)[0]


class Links(unittest.TestCase):
    def test_every_relative_link_leads_to_a_file_that_exists(self):
        for page in pages():
            for target in relative_links(page):
                with self.subTest(page=os.path.relpath(page, TOP), link=target):
                    self.assertTrue(os.path.exists(os.path.join(os.path.dirname(page), target)))

    def test_every_page_of_docs_is_reached_from_the_readme(self):
        reached = {os.path.normpath(os.path.join(TOP, target)) for target in relative_links(pages()[0])}
        for page in pages()[1:]:
            with self.subTest(page=os.path.relpath(page, TOP)):
                self.assertIn(page, reached)


if __name__ == "__main__":
    unittest.main()
