"""Dimension drawings of the sample catalogue's finned-coil units.

One picture per drawing record: the unit's front and side views, its fans
where the unit has fans, the connection stubs and the dimension lines with
their letters and values ("A = 2700"), the same dimensions the dimension
lists give. The vertical model shows A (length), B (width) and C (height);
the horizontal model A, D (width) and E (height). Coordinates are
millimetres; the drawing's nominal size (attributes 1202, 1203) is the
size of its window.

A drawing is a general picture of its block, drawn to fill the pictures
that show it (the viewer's window, about 3 : 2, and the sheet's picture
area, about 5 : 2): its width is at most twice its height. The side view
stands beside the front view, or under it when the unit is too flat for
that, and a front view longer than the picture holds is drawn shortened
(its dimension keeps the unit's length) with break marks in its middle.
The letters are a 24th of the picture's height or a 48th of its width,
whichever is larger, so that they read alike in every drawing at the
size it is shown.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wmfwriter as w  # noqa: E402

UNITS_PER_INCH = 1000  # 1 mm of drawing = 0.096 screen pixels
MAX_ASPECT = 2.0       # the picture's width over its height, at most


class Fans:
    """The fans of a unit: how many in a row, how many rows, their
    diameter (mm), and where they sit: "front" (on the unit's front in
    both models), "flat" (on the front of the vertical model, on top of
    the horizontal one), "down" (in the bottom of a ceiling unit) or
    "none". A unit without fans has 0 in a row."""

    def __init__(self, in_row, rows, diameter, kind):
        self.in_row, self.rows, self.diameter, self.kind = in_row, rows, diameter, kind


class Layout:
    """Where the views go: the front view's drawn length, the letter
    height, the margin around and between the views (three letters and a
    little: a dimension line and its value), the picture's size and each
    view's top left corner.

    In either layout, side by side or the side view under the front
    view, the front view is shortened to keep the picture within
    MAX_ASPECT, but never below one and a half times its height (or its
    whole length).
    The views stand side by side unless that picture is still wider than
    MAX_ASPECT and the other comes about as near it."""

    def __init__(self, length, width, height, above=0.0):
        # above: what stands out of the front view's top (fans seen
        # edge-on), which its dimension line goes over.
        side = self._converged(length, width, height, above, False)
        stack = self._converged(length, width, height, above, True)
        # Side by side unless that picture is still wider than MAX_ASPECT
        # and the other comes about as near it or nearer (a picture too
        # wide leaves more of a window empty than one as much too high).
        side_over = math.log(side["size"][0] / side["size"][1] / MAX_ASPECT)
        stack_off = abs(math.log(stack["size"][0] / stack["size"][1] / MAX_ASPECT))
        self.stacked = side_over > 0 and stack_off < side_over + 0.25
        chosen = stack if self.stacked else side
        self.text_h, self.margin, self.drawn = chosen["text_h"], chosen["margin"], chosen["drawn"]
        self.front, self.side = chosen["front"], chosen["side"]
        self.size = (int(round(chosen["size"][0])), int(round(chosen["size"][1])))

    @staticmethod
    def _converged(length, width, height, above, stacked):
        # The letters follow the picture's size, which follows them.
        text_h = max(45.0, height / 10.0)
        for _ in range(60):
            place = Layout._place(length, width, height, above, text_h, stacked)
            wanted = max(place["size"][1] / 24.0, place["size"][0] / 48.0)
            if abs(wanted - text_h) < 0.01:
                break
            text_h = wanted
        return Layout._place(length, width, height, above, text_h, stacked)

    @staticmethod
    def _place(length, width, height, above, text_h, stacked):
        margin = 3.2 * text_h
        top = margin + above
        shortest = min(length, 1.5 * height)
        if not stacked:
            size_h = height + top + margin
            drawn = min(length, max(shortest, MAX_ASPECT * size_h - width - 3 * margin))
            return {"text_h": text_h, "margin": margin, "drawn": drawn,
                    "size": (drawn + width + 3 * margin, size_h),
                    "front": (margin, top), "side": (2 * margin + drawn, top)}
        # The gap under the front view holds the fans seen edge-on below it
        # and the side view's dimension line.
        size_h = 2 * height + top + 2.5 * margin
        drawn = min(length, max(shortest, MAX_ASPECT * size_h - 2 * margin))
        return {"text_h": text_h, "margin": margin, "drawn": drawn,
                "size": (max(drawn, width) + 2 * margin, size_h),
                "front": (margin, top), "side": (margin, top + height + 1.5 * margin)}


def nominal_size(length, width, height, above=0.0):
    """The window of a drawing."""
    return Layout(length, width, height, above).size


def _arrow(m, x, y, dx, dy, size):
    # An open arrow head at (x, y) pointing along (dx, dy).
    px, py = -dy, dx
    m.polyline([(x - dx * size + px * size / 3, y - dy * size + py * size / 3), (x, y),
                (x - dx * size - px * size / 3, y - dy * size - py * size / 3)])


def _label(letter, value):
    return "%s = %d" % (letter, value)


def _dimension_h(m, x1, x2, y, text, text_h):
    m.line(x1, y, x2, y)
    _arrow(m, x1, y, -1, 0, text_h * 0.6)
    _arrow(m, x2, y, 1, 0, text_h * 0.6)
    m.text_align(w.TA_CENTER | w.TA_BOTTOM)
    m.text((x1 + x2) / 2, y - text_h * 0.2, text)


def _dimension_v(m, x, y1, y2, text, text_h):
    m.line(x, y1, x, y2)
    _arrow(m, x, y1, 0, -1, text_h * 0.6)
    _arrow(m, x, y2, 0, 1, text_h * 0.6)
    # The value reads upwards beside the line.
    m.text_align(w.TA_CENTER | w.TA_BOTTOM)
    m.text(x - text_h * 0.2, (y1 + y2) / 2, text)


def _fan(m, cx, cy, r):
    # A fan ring as a 24-sided polygon and its hub.
    ring = [(cx + r * math.cos(2 * math.pi * i / 24), cy + r * math.sin(2 * math.pi * i / 24))
            for i in range(25)]
    m.polyline(ring)
    hub = r * 0.18
    m.rectangle(cx - hub, cy - hub, cx + hub, cy + hub)


def _fan_side(m, x1, x2, y, depth):
    # A fan seen from the side: its ring as a flat box on the casing.
    m.rectangle(x1, y - depth, x2, y)


def _break_marks(m, x, y1, y2, size):
    # Two zig-zags across a shortened view, at x, from its top to its bottom.
    for dx in (-size / 2, size / 2):
        m.polyline([(x + dx - size / 3, y1 - size / 2), (x + dx + size / 3, y1 + size / 2),
                    (x + dx - size / 3, y2 - size / 2), (x + dx + size / 3, y2 + size / 2)])


def drawing(length, width, height, side, fans):
    """The metafile of one drawing; side "V" letters B and C, "H" D and E."""
    # The fans on the face that carries them: the front of the unit coolers
    # and of the vertical model; the top of the horizontal dry coolers and
    # condensers and the bottom of the ceiling units are seen edge-on.
    facing = fans.in_row > 0 and (fans.kind == "front" or (fans.kind == "flat" and side == "V"))
    on_edge = fans.in_row > 0 and not facing and fans.kind in ("flat", "down")
    depth = min(height * 0.12, 120)
    layout = Layout(length, width, height, depth if on_edge and fans.kind == "flat" else 0.0)
    nom_w, nom_h = layout.size
    m = w.Metafile(0, 0, nom_w, nom_h, UNITS_PER_INCH)
    m.window(0, 0, nom_w, nom_h)
    m.background(w.TRANSPARENT)
    m.text_color(w.rgb(0, 0, 0))
    text_h = layout.text_h
    margin = layout.margin
    drawn = layout.drawn
    outline = m.pen(w.PS_SOLID, max(4, int(text_h // 12)), w.rgb(0, 0, 0))
    thin = m.pen(w.PS_SOLID, 0, w.rgb(0, 0, 0))
    centre = m.pen(w.PS_DASHDOT, 0, w.rgb(0, 0, 160))
    hollow = m.brush(w.BS_NULL)
    font = m.font(int(text_h), 700)
    vfont = m.font(int(text_h), 700, escapement=900)
    m.select(hollow)
    m.select(font)

    x0, y0 = layout.front
    # Front view: casing and coil block.
    m.select(outline)
    m.rectangle(x0, y0, x0 + drawn, y0 + height)
    m.select(thin)
    inset = min(height, drawn) * 0.08
    m.rectangle(x0 + inset, y0 + inset, x0 + drawn - inset, y0 + height - inset)
    pitch = drawn / max(1, fans.in_row)
    if facing:
        rows = max(1, fans.rows)
        r = min(fans.diameter / 2.0, pitch * 0.45, height / rows * 0.45)
        for j in range(rows):
            cy = y0 + height * (j + 0.5) / rows
            for i in range(fans.in_row):
                _fan(m, x0 + pitch * (i + 0.5), cy, r)
    elif on_edge:
        r = min(fans.diameter / 2.0, pitch * 0.45)
        y = y0 if fans.kind == "flat" else y0 + height + depth
        for i in range(fans.in_row):
            cx = x0 + pitch * (i + 0.5)
            _fan_side(m, cx - r, cx + r, y, depth)
    m.select(centre)
    m.line(x0 - margin / 4, y0 + height / 2, x0 + drawn + margin / 4, y0 + height / 2)
    if drawn < length:
        # A shortened view: break marks in its middle.
        m.select(thin)
        _break_marks(m, x0 + drawn / 2, y0, y0 + height, text_h * 0.5)
    # Side view: casing, coil block with its tube rows, connection stubs.
    xs, ys = layout.side
    m.select(outline)
    m.rectangle(xs, ys, xs + width, ys + height)
    m.select(thin)
    side_inset = min(height, width) * 0.08
    coil_l, coil_r = xs + width * 0.3, xs + width * 0.7
    m.rectangle(coil_l, ys + side_inset, coil_r, ys + height - side_inset)
    for i in range(1, 4):
        x = coil_l + (coil_r - coil_l) * i / 4
        m.line(x, ys + side_inset, x, ys + height - side_inset)
    stub = min(width, height) * 0.1
    for y in (ys + height * 0.25, ys + height * 0.75):
        m.rectangle(xs + width, y - stub / 3, xs + width + stub, y + stub / 3)
    # Dimension lines with their letters and values.
    second, third = ("B", "C") if side == "V" else ("D", "E")
    over = depth if on_edge and fans.kind == "flat" else 0.0
    _dimension_h(m, x0, x0 + drawn, y0 - over - margin * 0.35, _label("A", length), text_h)
    _dimension_h(m, xs, xs + width, ys - margin * 0.35, _label(second, width), text_h)
    m.select(vfont)
    _dimension_v(m, x0 - margin * 0.35, y0, y0 + height, _label(third, height), text_h)
    m.select(font)
    for obj in (outline, thin, centre, hollow, font, vfont):
        m.delete(obj)
    return m, (nom_w, nom_h)
