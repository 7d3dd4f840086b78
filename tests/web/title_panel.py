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

    def main_colours(self):
        """The colours that cover a tenth or more of what the band draws:
        the texts' own colours where a glyph covers whole pixels, START's rim
        and shade; never the blend at a glyph's edge."""
        total = sum(self.colours.values())
        return {c for c, n in self.colours.items() if n * 10 >= total}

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


def check_same_panel(desktop, page, within=2):
    """The page's title panel against the desktop's: the same parts, each
    where the desktop puts it within so many pixels, in the same colours."""
    expected, shown = bands(desktop), bands(page)
    check(len(expected) >= 5, f"the desktop's title panel shows only {expected}")
    check(len(shown) == len(expected),
          f"the page's title panel shows {len(shown)} parts, {shown}; the desktop's {len(expected)}, {expected}")
    for e, s in zip(expected, shown):
        off = max(abs(a - b) for a, b in zip(e.box(), s.box()))
        check(off <= within, f"a part of the title panel is at {s} on the page, at {e} on the desktop")
        missing = e.main_colours() - set(s.colours)
        check(not missing, f"the part at {e} lacks the desktop's colours {sorted(missing)} on the page, "
                           f"which shows {sorted(s.main_colours())} most")
        check(s.main_colours() <= set(e.colours),
              f"the part at {e} shows colours {sorted(s.main_colours() - set(e.colours))} the desktop never draws")
