"""A small writer of Windows metafiles with a placeable header.

Coordinates are logical units of the metafile's window (the drawings use
millimetres); the placeable header's bounding box covers the window and its
units-per-inch value sets the picture's size on screen. Objects (pens,
brushes, fonts) take the lowest free slot of the object table, as the
players expect.
"""
import struct

PLACEABLE_KEY = 0x9AC6CDD7

# Record functions.
SETBKMODE = 0x0102
SETMAPMODE = 0x0103
SELECTOBJECT = 0x012D
SETTEXTALIGN = 0x012E
DELETEOBJECT = 0x01F0
SETTEXTCOLOR = 0x0209
SETWINDOWORG = 0x020B
SETWINDOWEXT = 0x020C
LINETO = 0x0213
MOVETO = 0x0214
CREATEPENINDIRECT = 0x02FA
CREATEFONTINDIRECT = 0x02FB
CREATEBRUSHINDIRECT = 0x02FC
POLYLINE = 0x0325
RECTANGLE = 0x041B
TEXTOUT = 0x0521

PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT = 0, 1, 2, 3
BS_SOLID, BS_NULL = 0, 1
TRANSPARENT, OPAQUE = 1, 2
MM_ANISOTROPIC = 8
TA_LEFT, TA_RIGHT, TA_CENTER = 0, 2, 6
TA_TOP, TA_BOTTOM, TA_BASELINE = 0, 8, 24


def rgb(r, g, b):
    return r | (g << 8) | (b << 16)


def _words(*values):
    return struct.pack("<%dh" % len(values), *values)


class Metafile:
    def __init__(self, left, top, right, bottom, inch):
        self.bbox = (left, top, right, bottom)
        self.inch = inch
        self.records = []
        self.slots = []  # True where an object lives
        self.object_count = 0

    # --- records -----------------------------------------------------
    def _record(self, function, params=b""):
        if len(params) % 2:
            params += b"\0"
        self.records.append(struct.pack("<IH", 3 + len(params) // 2, function) + params)

    def _new_object(self):
        for i, used in enumerate(self.slots):
            if not used:
                self.slots[i] = True
                return i
        self.slots.append(True)
        self.object_count = max(self.object_count, len(self.slots))
        return len(self.slots) - 1

    def window(self, x, y, width, height):
        self._record(SETMAPMODE, _words(MM_ANISOTROPIC))
        self._record(SETWINDOWORG, _words(y, x))
        self._record(SETWINDOWEXT, _words(height, width))

    def background(self, mode):
        self._record(SETBKMODE, _words(mode))

    def text_align(self, align):
        self._record(SETTEXTALIGN, _words(align))

    def text_color(self, color):
        self._record(SETTEXTCOLOR, struct.pack("<I", color))

    def pen(self, style=PS_SOLID, width=0, color=0):
        self._record(CREATEPENINDIRECT, struct.pack("<HhhI", style, width, 0, color))
        return self._new_object()

    def brush(self, style=BS_SOLID, color=0xFFFFFF, hatch=0):
        self._record(CREATEBRUSHINDIRECT, struct.pack("<HIH", style, color, hatch))
        return self._new_object()

    def font(self, height, weight=400, face="Arial", escapement=0):
        """A font; escapement turns its text counter-clockwise, in tenths
        of a degree."""
        name = face.encode("cp1252")[:31].ljust(32, b"\0")
        params = struct.pack("<hhhhhBBBBBBBB", -height, 0, escapement, escapement, weight,
                             0, 0, 0, 0, 0, 0, 0, 0)
        self._record(CREATEFONTINDIRECT, params + name)
        return self._new_object()

    def select(self, index):
        self._record(SELECTOBJECT, _words(index))

    def delete(self, index):
        self._record(DELETEOBJECT, _words(index))
        self.slots[index] = False

    def line(self, x1, y1, x2, y2):
        self._record(MOVETO, _words(round(y1), round(x1)))
        self._record(LINETO, _words(round(y2), round(x2)))

    def polyline(self, points):
        flat = [len(points)]
        for x, y in points:
            flat += [round(x), round(y)]
        self._record(POLYLINE, _words(*flat))

    def rectangle(self, left, top, right, bottom):
        self._record(RECTANGLE, _words(round(bottom), round(right), round(top), round(left)))

    def text(self, x, y, s):
        data = s.encode("cp1252")
        params = struct.pack("<h", len(data)) + data + (b"\0" if len(data) % 2 else b"")
        self._record(TEXTOUT, params + _words(round(y), round(x)))

    # --- file --------------------------------------------------------
    def data(self):
        left, top, right, bottom = self.bbox
        head = struct.pack("<IHhhhhHI", PLACEABLE_KEY, 0, left, top, right, bottom, self.inch, 0)
        checksum = 0
        for (word,) in struct.iter_unpack("<H", head):
            checksum ^= word
        placeable = head + struct.pack("<H", checksum)
        end = struct.pack("<IH", 3, 0)
        body = b"".join(self.records) + end
        size_words = (18 + len(body)) // 2
        largest = max(len(r) // 2 for r in self.records + [end])
        header = struct.pack("<HHHIHIH", 1, 9, 0x0300, size_words, self.object_count, largest, 0)
        return placeable + header + body

    def save(self, path):
        with open(path, "wb") as f:
            f.write(self.data())
