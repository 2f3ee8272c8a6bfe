"""Dimension drawings of the sample catalogue's finned-coil units.

One picture per drawing record: the unit's front and side views, its fans
where the unit has fans, the connection stubs and the dimension lines with
their letters and values ("A = 2700"), the same dimensions the dimension
lists give. The vertical model shows A (length), B (width) and C (height);
the horizontal model A, D (width) and E (height). Coordinates are
millimetres; the drawing's nominal size (attributes 1202, 1203) is the
size of its window.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wmfwriter as w  # noqa: E402

MARGIN = 250     # mm around and between the views
UNITS_PER_INCH = 1000  # 1 mm of drawing = 0.096 screen pixels


class Fans:
    """The fans of a unit: how many in a row, how many rows, their
    diameter (mm), and where they sit: "front" (on the unit's front in
    both models), "flat" (on the front of the vertical model, on top of
    the horizontal one), "down" (in the bottom of a ceiling unit) or
    "none". A unit without fans has 0 in a row."""

    def __init__(self, in_row, rows, diameter, kind):
        self.in_row, self.rows, self.diameter, self.kind = in_row, rows, diameter, kind


def nominal_size(length, width, height):
    """The window of a drawing: front view, side view, margins."""
    return length + width + 3 * MARGIN, height + 2 * MARGIN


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


def drawing(length, width, height, side, fans):
    """The metafile of one drawing; side "V" letters B and C, "H" D and E."""
    nom_w, nom_h = nominal_size(length, width, height)
    m = w.Metafile(0, 0, nom_w, nom_h, UNITS_PER_INCH)
    m.window(0, 0, nom_w, nom_h)
    m.background(w.TRANSPARENT)
    m.text_color(w.rgb(0, 0, 0))
    text_h = max(45, min(MARGIN * 0.3, nom_h / 14.0, nom_w / 40.0))
    outline = m.pen(w.PS_SOLID, max(4, int(text_h // 12)), w.rgb(0, 0, 0))
    thin = m.pen(w.PS_SOLID, 0, w.rgb(0, 0, 0))
    centre = m.pen(w.PS_DASHDOT, 0, w.rgb(0, 0, 160))
    hollow = m.brush(w.BS_NULL)
    font = m.font(int(text_h), 700)
    vfont = m.font(int(text_h), 700, escapement=900)
    m.select(hollow)
    m.select(font)

    x0, y0 = MARGIN, MARGIN
    # Front view: casing and coil block.
    m.select(outline)
    m.rectangle(x0, y0, x0 + length, y0 + height)
    m.select(thin)
    inset = min(height, length) * 0.08
    m.rectangle(x0 + inset, y0 + inset, x0 + length - inset, y0 + height - inset)
    # The fans on the face that carries them: the front of the unit coolers
    # and of the vertical model; the top of the horizontal dry coolers and
    # condensers and the bottom of the ceiling units are seen edge-on.
    facing = fans.in_row > 0 and (fans.kind == "front" or (fans.kind == "flat" and side == "V"))
    on_edge = fans.in_row > 0 and not facing and fans.kind in ("flat", "down")
    pitch = length / max(1, fans.in_row)
    if facing:
        rows = max(1, fans.rows)
        r = min(fans.diameter / 2.0, pitch * 0.45, height / rows * 0.45)
        for j in range(rows):
            cy = y0 + height * (j + 0.5) / rows
            for i in range(fans.in_row):
                _fan(m, x0 + pitch * (i + 0.5), cy, r)
    elif on_edge:
        r = min(fans.diameter / 2.0, pitch * 0.45)
        depth = min(height * 0.12, 120)
        y = y0 if fans.kind == "flat" else y0 + height + depth
        for i in range(fans.in_row):
            cx = x0 + pitch * (i + 0.5)
            _fan_side(m, cx - r, cx + r, y, depth)
    m.select(centre)
    m.line(x0 - MARGIN / 4, y0 + height / 2, x0 + length + MARGIN / 4, y0 + height / 2)
    # Side view: casing, coil block with its tube rows, connection stubs.
    xs = x0 + length + MARGIN
    m.select(outline)
    m.rectangle(xs, y0, xs + width, y0 + height)
    m.select(thin)
    coil_l, coil_r = xs + width * 0.3, xs + width * 0.7
    m.rectangle(coil_l, y0 + inset, coil_r, y0 + height - inset)
    for i in range(1, 4):
        x = coil_l + (coil_r - coil_l) * i / 4
        m.line(x, y0 + inset, x, y0 + height - inset)
    stub = min(width, height) * 0.1
    for y in (y0 + height * 0.25, y0 + height * 0.75):
        m.rectangle(xs + width, y - stub / 3, xs + width + stub, y + stub / 3)
    # Dimension lines with their letters and values.
    second, third = ("B", "C") if side == "V" else ("D", "E")
    _dimension_h(m, x0, x0 + length, y0 - MARGIN * 0.35, _label("A", length), text_h)
    _dimension_h(m, xs, xs + width, y0 - MARGIN * 0.35, _label(second, width), text_h)
    m.select(vfont)
    _dimension_v(m, x0 - MARGIN * 0.35, y0, y0 + height, _label(third, height), text_h)
    m.select(font)
    for obj in (outline, thin, centre, hollow, font, vfont):
        m.delete(obj)
    return m, (nom_w, nom_h)
