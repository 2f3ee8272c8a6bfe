"""Dimension drawings of the sample catalogue's finned-coil units.

One picture per drawing record: the unit's front and side views with its
fans, the connection stubs and the dimension lines of its letters. The
vertical model shows A (length), B (width) and C (height); the horizontal
model A, D (width) and E (height). Coordinates are millimetres; the
drawing's nominal size (attributes 1202, 1203) is the size of its window.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wmfwriter as w  # noqa: E402

MARGIN = 250     # mm around and between the views
UNITS_PER_INCH = 1000  # 1 mm of drawing = 0.096 screen pixels


def nominal_size(length, width, height):
    """The window of a drawing: front view, side view, margins."""
    return length + width + 3 * MARGIN, height + 2 * MARGIN


def _arrow(m, x, y, dx, dy, size):
    # An open arrow head at (x, y) pointing along (dx, dy).
    px, py = -dy, dx
    m.polyline([(x - dx * size + px * size / 3, y - dy * size + py * size / 3), (x, y),
                (x - dx * size - px * size / 3, y - dy * size - py * size / 3)])


def _dimension_h(m, x1, x2, y, letter, text_h):
    m.line(x1, y, x2, y)
    _arrow(m, x1, y, -1, 0, text_h * 0.8)
    _arrow(m, x2, y, 1, 0, text_h * 0.8)
    m.text_align(w.TA_CENTER | w.TA_BOTTOM)
    m.text((x1 + x2) / 2, y - text_h * 0.2, letter)


def _dimension_v(m, x, y1, y2, letter, text_h):
    m.line(x, y1, x, y2)
    _arrow(m, x, y1, 0, -1, text_h * 0.8)
    _arrow(m, x, y2, 0, 1, text_h * 0.8)
    m.text_align(w.TA_RIGHT | w.TA_BASELINE)
    m.text(x - text_h * 0.3, (y1 + y2) / 2 + text_h * 0.35, letter)


def _fan(m, cx, cy, r):
    # A fan ring as a 24-sided polygon and its hub.
    ring = [(cx + r * math.cos(2 * math.pi * i / 24), cy + r * math.sin(2 * math.pi * i / 24))
            for i in range(25)]
    m.polyline(ring)
    hub = r * 0.18
    m.rectangle(cx - hub, cy - hub, cx + hub, cy + hub)


def drawing(length, width, height, fans, side, title):
    """The metafile of one drawing; side "V" letters B and C, "H" D and E."""
    nom_w, nom_h = nominal_size(length, width, height)
    m = w.Metafile(0, 0, nom_w, nom_h, UNITS_PER_INCH)
    m.window(0, 0, nom_w, nom_h)
    m.background(w.TRANSPARENT)
    m.text_color(w.rgb(0, 0, 0))
    text_h = max(60, nom_h // 14)
    outline = m.pen(w.PS_SOLID, max(4, text_h // 12), w.rgb(0, 0, 0))
    thin = m.pen(w.PS_SOLID, 0, w.rgb(0, 0, 0))
    centre = m.pen(w.PS_DASHDOT, 0, w.rgb(0, 0, 160))
    hollow = m.brush(w.BS_NULL)
    font = m.font(text_h, 700)
    m.select(hollow)
    m.select(font)

    x0, y0 = MARGIN, MARGIN
    # Front view: casing, coil block and fans.
    m.select(outline)
    m.rectangle(x0, y0, x0 + length, y0 + height)
    m.select(thin)
    inset = min(height, length) * 0.08
    m.rectangle(x0 + inset, y0 + inset, x0 + length - inset, y0 + height - inset)
    pitch = length / max(1, fans)
    r = min(pitch, height) * 0.36
    for i in range(fans):
        _fan(m, x0 + pitch * (i + 0.5), y0 + height / 2, r)
    m.select(centre)
    m.line(x0 - MARGIN / 4, y0 + height / 2, x0 + length + MARGIN / 4, y0 + height / 2)
    # Side view: casing, connection stubs.
    xs = x0 + length + MARGIN
    m.select(outline)
    m.rectangle(xs, y0, xs + width, y0 + height)
    m.select(thin)
    # The coil block with its tube rows across the air flow.
    coil_l, coil_r = xs + width * 0.3, xs + width * 0.7
    m.rectangle(coil_l, y0 + inset, coil_r, y0 + height - inset)
    rows = 4
    for i in range(1, rows):
        x = coil_l + (coil_r - coil_l) * i / rows
        m.line(x, y0 + inset, x, y0 + height - inset)
    stub = min(width, height) * 0.1
    for y in (y0 + height * 0.25, y0 + height * 0.75):
        m.rectangle(xs + width, y - stub / 3, xs + width + stub, y + stub / 3)
    # Dimension lines with their letters.
    second, third = ("B", "C") if side == "V" else ("D", "E")
    _dimension_h(m, x0, x0 + length, y0 - MARGIN * 0.35, "A", text_h)
    _dimension_h(m, xs, xs + width, y0 - MARGIN * 0.35, second, text_h)
    _dimension_v(m, x0 - MARGIN * 0.35, y0, y0 + height, third, text_h)
    m.text_align(w.TA_LEFT | w.TA_TOP)
    m.text(x0, y0 + height + MARGIN * 0.3, title)
    for obj in (outline, thin, centre, hollow, font):
        m.delete(obj)
    return m, (nom_w, nom_h)
