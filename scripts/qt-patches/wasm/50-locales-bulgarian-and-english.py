#!/usr/bin/env python3
"""Qt's locale data cut down to C, Bulgarian and English.

    50-locales-bulgarian-and-english.py QT_SOURCE

The page shows Bulgarian texts of its own and formats no date, currency or
number by the browser's locale, yet Qt brings every locale's names of
months and days, formats and symbols: 290 KB of the program's data. The
rows of the kept languages stay, in their order, in the locale table and
in the Gregorian calendar's (which QLocale indexes alike), and each string
table keeps only the stretches those rows point into; every other language
finds no row and falls back to C, as a language Qt has no data for does.
"""

import re
import sys

KEPT = ("C", "Bulgarian", "English")


def table(text, name):
    """The values of the char16_t table NAME, and the span of its text."""
    match = re.search(r"static inline constexpr char16_t %s\[\] = \{\n(.*?)\n\};" % name, text, re.S)
    values = [int(value, 16) for value in re.findall(r"0x[0-9a-f]+", match.group(1))]
    return values, match.span(1)


def write_table(values):
    return "\n".join(", ".join(f"{v:#x}" for v in values[at:at + 12]) + ","
                     for at in range(0, len(values), 12)).rstrip(",")


def rows(text, array):
    """Each row line of ARRAY: its span, its numbers before any inner
    brace, and the language named in its comment."""
    start = text.index(f"{array}[] = {{\n")
    end = text.index("\n};", start)
    found = []
    for match in re.finditer(r"^( *\{)([^{}\n]*?)(,? *\{[^}]*\}[^\n]*|\}[^\n]*)$", text[start:end], re.M):
        numbers = [int(n) for n in match.group(2).split(",") if n.strip()]
        comment = re.search(r"// *([^/]*)/", match.group(3))
        found.append((start + match.start(), start + match.end(), match, numbers,
                      comment.group(1).strip() if comment else None))
    return found


class Stretches:
    """The parts of a string table that kept rows point into, packed."""

    def __init__(self, values):
        self.values, self.spans = values, set()

    def need(self, start, size):
        if size:
            self.spans.add((start, start + size))

    def pack(self):
        merged = []
        for start, end in sorted(self.spans):
            if merged and start <= merged[-1][1]:
                merged[-1][1] = max(merged[-1][1], end)
            else:
                merged.append([start, end])
        self.moves, packed = [], []
        for start, end in merged:
            self.moves.append((start, end, len(packed) - start))
            packed += self.values[start:end]
        return packed

    def moved(self, start, size):
        if not size:
            return 0
        for first, end, shift in self.moves:
            if first <= start and start + size <= end:
                return start + shift
        raise ValueError(f"no stretch holds {start}+{size}")


def cut(text, array, ranges, kept_ids=None):
    """Keeps ARRAY's rows of the kept languages and the guard row, packs the
    string tables RANGES names for its range columns (a table per column,
    offsets from column 3, sizes after them) and renumbers the offsets."""
    all_rows = rows(text, array)
    guard = all_rows[-1]
    kept = [row for row in all_rows[:-1] if row[4] in KEPT]
    assert guard[3] and not any(guard[3]), f"{array}: no guard row at its end"
    if kept_ids is not None:
        assert [tuple(r[3][:3]) for r in kept] == kept_ids, f"{array}: rows differ from the locales'"
    tables = {name: Stretches(table(text, name)[0]) for name in set(ranges)}
    count = len(ranges)
    for row in kept:
        for column, name in enumerate(ranges):
            tables[name].need(row[3][3 + column], row[3][3 + count + column])
    packed = {name: stretches.pack() for name, stretches in tables.items()}
    lines = []
    for row in kept + [guard]:
        numbers = list(row[3])
        if row is not guard:
            for column, name in enumerate(ranges):
                numbers[3 + column] = tables[name].moved(numbers[3 + column], numbers[3 + count + column])
        match = row[2]
        lines.append(match.group(1) + " " + ", ".join(str(n) for n in numbers) + match.group(3))
    first, last = all_rows[0][0], guard[1]
    text = text[:first] + "\n".join(lines) + text[last:]
    for name, values in packed.items():
        _, (start, end) = table(text, name)
        text = text[:start] + write_table(values) + text[end:]
    return text, [tuple(r[3][:3]) for r in kept]


def main():
    source = sys.argv[1]
    locale_path = f"{source}/src/corelib/text/qlocale_data_p.h"
    calendar_path = f"{source}/src/corelib/time/qromancalendar_data_p.h"
    text = open(locale_path, encoding="utf-8").read()
    single = ["single_character_data"]
    ranges = (["list_pattern_part_data"] * 4 + single * 12 + ["date_format_data"] * 2
              + ["time_format_data"] * 2 + ["days_data"] * 6 + ["am_data", "pm_data"]
              + ["byte_unit_data"] * 3 + ["currency_symbol_data", "currency_display_name_data"]
              + ["currency_format_data"] * 2 + ["endonyms_data"] * 2)
    text, kept = cut(text, "locale_data", ranges)
    # Each language's first row, or none (0, as for a language without data).
    first = {}
    for index, (language, _, _) in enumerate(kept):
        first.setdefault(language, index)
    start = text.index("locale_index[] = {\n")
    end = text.index("\n};", start)
    lines = text[start:end].split("\n")
    language = 0
    for at, line in enumerate(lines[1:], 1):
        match = re.match(r"^( *)(\d+)(,? *//.*)$", line)
        if match and "trailing" not in line:
            lines[at] = f"{match.group(1)}{first.get(language, 0)}{match.group(3)}"
            language += 1
    text = text[:start] + "\n".join(lines) + text[end:]
    open(locale_path, "w", encoding="utf-8").write(text)

    calendar = open(calendar_path, encoding="utf-8").read()
    calendar, _ = cut(calendar, "locale_data", ["months_data"] * 6, kept)
    open(calendar_path, "w", encoding="utf-8").write(calendar)
    print(f"locales: {len(kept)} rows kept", file=sys.stderr)


if __name__ == "__main__":
    main()
