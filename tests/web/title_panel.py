# title_panel.py: the title panel's parts, as a picture of it shows them: each
# band of rows with something drawn, its box and its colours.
from collections import Counter

from page_session import check

BLACK = (0, 0, 0)


class Band:
    def __init__(self, top, bottom, left, right, colours):
        self.top, self.bottom, self.left, self.right = top, bottom, left, right
        self.colours = colours  # Counter of every colour but the panel's black

    def box(self):
        return self.left, self.top, self.right, self.bottom

    def ink(self):
        """The colours a text is drawn in, where its glyphs cover whole
        pixels: the brightest on the panel's black, and any other as
        frequent as a tenth of what the band draws (the title's shadow).
        Never the blends at a glyph's edge, which each font renderer makes
        its own: WebKit 2.54 blends small glyphs so finely that no colour of
        theirs is more frequent than the faint ones at their edges."""
        total = sum(self.colours.values())
        ranked = self.colours.most_common()
        brightest = max(ranked, key=lambda entry: (sum(entry[0]), entry[1]))[0]
        return {brightest} | {c for c, n in ranked if n * 10 >= total}

    def __repr__(self):
        return f"rows {self.top}-{self.bottom}, columns {self.left}-{self.right}"


def bands(picture):
    """The bands of rows that hold anything but black, top to bottom; rows a
    few apart belong to one band, as a text's accents belong to its glyphs."""
    found, rows = [], []
    for y in range(picture.height):
        line = picture.row(y)
        drawn = [x for x in range(picture.width) if line[x * 3:x * 3 + 3] != bytes(BLACK)]
        if drawn:
            rows.append((y, drawn))
    group = []
    for row in rows:
        if group and row[0] - group[-1][0] > 3:
            found.append(group)
            group = []
        group.append(row)
    if group:
        found.append(group)
    result = []
    for group in found:
        colours = Counter()
        for y, drawn in group:
            for x in drawn:
                colours[picture.pixel(x, y)] += 1
        result.append(Band(group[0][0], group[-1][0], min(min(d) for _, d in group),
                           max(max(d) for _, d in group), colours))
    return result


# WebKit 2.50's glyphs at these sizes fill no pixel wholly: the inside of a
# white stroke is 251.
INK_TOLERANCE = 4


def same_inks(page, desktop):
    near = lambda a, b: max(abs(x - y) for x, y in zip(a, b)) <= INK_TOLERANCE
    return all(any(near(a, b) for b in desktop) for a in page) and all(any(near(a, b) for a in page) for b in desktop)


RIM = (171, 171, 171)


def is_start(band):
    """START is the part with a button's grey rim all round it."""
    return band.colours[RIM] * 20 >= sum(band.colours.values())


def check_start(desktop, page, band, within):
    """START: its rim, its label's box in black, and its shade top to bottom."""
    middle = (band.left + band.right) // 2
    for name, x, y in [("top", middle, band.top), ("left", band.left, (band.top + band.bottom) // 2)]:
        check(page.pixel(x, y) == desktop.pixel(x, y) == RIM,
              f"START's rim at its {name} is {page.pixel(x, y)} on the page, {desktop.pixel(x, y)} on the desktop")

    def label(picture):
        dark = [(x, y) for y in range(band.top + 2, band.bottom - 1) for x in range(band.left + 2, band.right - 1)
                if sum(picture.pixel(x, y)) < 300]
        return (min(x for x, _ in dark), min(y for _, y in dark), max(x for x, _ in dark), max(y for _, y in dark),
                any(picture.pixel(x, y) == BLACK for x, y in dark))
    expected, shown = label(desktop), label(page)
    check(shown[4] and expected[4], "START's label is not drawn in black")
    check(max(abs(a - b) for a, b in zip(expected[:4], shown[:4])) <= within,
          f"START's label spans {shown[:4]} on the page, {expected[:4]} on the desktop")
    # The shade is a gradient each renderer steps its own way: a level apart
    # at most, row by row, left of the label.
    for y in range(band.top + 1, band.bottom):
        a, b = desktop.pixel(band.left + 4, y), page.pixel(band.left + 4, y)
        check(max(abs(p - q) for p, q in zip(a, b)) <= 1, f"START's shade at row {y} is {b} on the page, {a} on the desktop")


def check_same_panel(desktop, page, within=2):
    """The page's title panel against the desktop's: the same parts, each
    where the desktop puts it within so many pixels, the texts in the same
    colours, START the same button."""
    expected, shown = bands(desktop), bands(page)
    check(len(expected) >= 5, f"the desktop's title panel shows only {expected}")
    check(len(shown) == len(expected),
          f"the page's title panel shows {len(shown)} parts, {shown}; the desktop's {len(expected)}, {expected}")
    starts = 0
    for e, s in zip(expected, shown):
        off = max(abs(a - b) for a, b in zip(e.box(), s.box()))
        check(off <= within, f"a part of the title panel is at {s} on the page, at {e} on the desktop")
        if is_start(e):
            check_start(desktop, page, e, within)
            starts += 1
        else:
            check(same_inks(s.ink(), e.ink()), f"the text at {e} is drawn in {sorted(s.ink())} on the page, "
                                               f"in {sorted(e.ink())} on the desktop")
    check(starts == 1, f"{starts} parts of the desktop's title panel look like START")
