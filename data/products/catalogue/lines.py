"""The product lines: what every product is built of (units of a line:
fans in a row, rows of fans, coil rows, fans) and every line of the
catalogue."""
from .coil import ELEMENT
from .designations import names
from .media import AMMONIA, HFC, R717


# What every product is built of.
class Unit:
    """One product: fans in a row, rows of fans, coil rows, the fan numbers
    of its fan rows (one per speed index), status."""

    def __init__(self, n, fan_rows, rows, fans, status="A"):
        self.n, self.fan_rows, self.rows, self.fans, self.status = n, fan_rows, rows, fans, status

    @property
    def count(self):
        return self.n * self.fan_rows


class Line:
    """A product line: series, side letter, element code, tubes per row and
    finned length under one fan, fin codes (rising), the units, and the
    family's way of drawing its designations."""

    def __init__(self, series, letter, element, tpr, length_mm, fins, units, names, kind):
        self.series, self.letter, self.element = series, letter, element
        self.tpr, self.length_mm, self.fins, self.units = tpr, length_mm, fins, units
        self.names, self.kind = names, kind

    def coil_height(self, unit):
        return self.tpr * unit.fan_rows * ELEMENT[self.element][0]

    def coil_depth(self, unit):
        return unit.rows * ELEMENT[self.element][1]


def units(sizes, rows, fans, status="A", fan_rows=1):
    """Units of every size with the given rows and fan rows, one per fan
    (one-phase lines) or with all fans as speed rows (two-phase lines)."""
    return [Unit(n, fan_rows, rows, fans, status) for n in sizes]


def one_phase_units(sizes, rows, fan_ids, fan_rows=1):
    out = []
    for fan_id in fan_ids:
        out.extend(units(sizes, rows, [fan_id], fan_rows=fan_rows))
    return out


AXT914 = [7910, 7911, 7912]
AXT1240 = [7022, 7023, 7024]


def liquid_cooler_lines():
    return [
        Line(22, "l", 4, 48, 1200, [7, 8, 10],
             one_phase_units(range(1, 7), 4, AXT914) + one_phase_units(range(3, 7), 4, AXT914[:2], 2)
             + one_phase_units(range(2, 5), 6, AXT914[1:2]), names("WCAG", "CAG"), "flat"),
        Line(23, "l", 2, 26, 1200, [10, 15, 25],
             one_phase_units(range(1, 6), 4, AXT914[:2]) + one_phase_units(range(3, 6), 4, AXT914[:1], 2),
             names("WZAG", "ZAG"), "flat"),
        Line(24, "l", 1, 26, 1200, [10, 15, 25], one_phase_units(range(1, 6), 4, AXT914[:2]),
             names("WSAG", "SAG"), "flat"),
        Line(25, "l", 8, 28, 1200, [16, 30, 45], one_phase_units(range(1, 6), 4, AXT914[:2]),
             names("WZZG", "ZZG"), "flat"),
        Line(39, "l", 6, 48, 1200, [7, 8, 10], one_phase_units(range(1, 6), 4, AXT914[:2]),
             names("WCAeG", "CEG"), "flat"),
        Line(53, "l", 4, 56, 1650, [8, 10, 12, 15],
             one_phase_units(range(2, 7), 4, AXT1240[:2]) + one_phase_units(range(3, 7), 4, AXT1240[:1], 2),
             names("WXG", "XG"), "flat"),
        Line(57, "l", 4, 14, 600, [7, 8, 10],
             one_phase_units(range(1, 5), 3, [1412, 1414]) + one_phase_units(range(1, 5), 4, [1414]),
             names("WJG", "JG"), "flat"),
    ]


def air_cooler_lines():
    return [
        Line(14, "l", 4, 12, 500, [25, 35, 55], one_phase_units(range(1, 6), 4, [3250]),
             names("NZG", "ZG"), "front"),
        Line(15, "l", 4, 22, 1100, [35, 65, 105],
             one_phase_units(range(1, 7), 4, [1540, 1544]) + one_phase_units(range(2, 7), 6, [1540]),
             names("NVG", "VG"), "front"),
        Line(16, "l", 4, 12, 500, [35, 55], one_phase_units(range(1, 5), 4, [3252]),
             names("NZDG", "ZDG"), "down"),
        Line(17, "l", 4, 14, 900, [25, 55, 105], one_phase_units(range(1, 5), 4, [1412, 1414]),
             names("NVDCAG", "VDG"), "down"),
        Line(27, "l", 4, 8, 400, [35, 55], one_phase_units(range(1, 4), 4, [3250]),
             names("NZJG", "ZJG"), "front"),
        Line(32, "l", 1, 10, 1000, [35, 65, 105], one_phase_units(range(1, 5), 4, [1510, 1514]),
             names("NVDSAG", "VDSG"), "down"),
        Line(34, "l", 1, 12, 1050, [35, 65, 105], one_phase_units(range(1, 5), 4, [1540, 1544]),
             names("NVSAG", "VSG"), "front"),
        Line(37, "l", 10, 18, 1100, [65, 85, 105, 135],
             one_phase_units(range(1, 7), 6, [7610, 7611]), names("UHBG", "HBG"), "front"),
        Line(45, "l", 8, 16, 1100, [30, 45, 65, 85], one_phase_units(range(1, 5), 6, [7620, 7621]),
             names("UTQG", "TQG"), "down"),
        Line(49, "l", 4, 18, 1000, [25, 55, 105], one_phase_units(range(1, 5), 4, [4550, 4554]),
             names("YMPCAG", "MCG"), "down"),
        Line(51, "l", 1, 16, 1250, [35, 65, 105], one_phase_units(range(1, 5), 4, [4650, 4654]),
             names("YMPSAG", "MSG"), "down"),
    ]


def condenser_lines():
    return [
        (Line(18, "r", 4, 48, 1200, [7, 8, 10],
              units(range(1, 7), 4, AXT914) + units(range(3, 7), 4, AXT914[:2], fan_rows=2)
              + units(range(2, 5), 5, AXT914[1:2], "B"), names("WCA", "CA"), "flat"), HFC),
        (Line(19, "r", 2, 26, 1200, [10, 15, 25], units(range(1, 6), 4, AXT914[:2]),
              names("WZA", "ZA"), "flat"), HFC + (R717,)),
        (Line(20, "r", 1, 26, 1200, [10, 15, 25], units(range(1, 6), 4, AXT914[:2]),
              names("WSA", "SA"), "flat"), HFC + (R717,)),
        (Line(21, "r", 8, 28, 1200, [16, 30, 45], units(range(1, 6), 4, AXT914[:2]),
              names("WZZ", "ZZ"), "flat"), HFC + (R717,)),
        (Line(38, "r", 6, 48, 1200, [7, 8, 10], units(range(1, 6), 4, AXT914[:2]),
              names("WCAe", "CE"), "flat"), HFC),
        (Line(52, "r", 4, 56, 1650, [8, 10, 12, 15],
              units(range(2, 7), 4, AXT1240) + units(range(3, 7), 4, AXT1240[:2], fan_rows=2),
              names("WX", "X"), "flat"), HFC),
        # Wevra Junior: the small condensers, and a version with an EC fan
        # of another maker that is rated by its catalogue air flow, made to
        # order (B products).
        (Line(56, "r", 4, 14, 600, [7, 8, 10],
              units(range(1, 5), 3, [1412, 1414]) + units(range(1, 5), 4, [1414])
              + units(range(1, 4), 4, [1], "B"),
              names("WJ", "J"), "flat"), HFC),
    ]


def evaporator_lines():
    return [
        (Line(9, "r", 4, 12, 500, [25, 35, 55], units(range(1, 6), 4, [3250]),
              names("NZ", "Z"), "front"), HFC),
        (Line(10, "r", 4, 22, 1100, [35, 65, 105],
              units(range(1, 7), 4, [1540, 1544]) + units(range(2, 7), 6, [1540, 1544]),
              names("NV", "V"), "front"), HFC),
        (Line(11, "r", 4, 12, 500, [35], units(range(1, 5), 4, [3252]),
              names("NZD", "ZD"), "down"), HFC),
        (Line(12, "r", 4, 14, 900, [25, 55, 105], units(range(1, 5), 4, [1412, 1414]),
              names("NVDCA", "VD"), "down"), HFC),
        (Line(26, "r", 4, 8, 400, [35], units(range(1, 4), 4, [3250]),
              names("NZJ", "ZJ"), "front"), HFC),
        (Line(28, "r", 1, 10, 1000, [35, 65, 105], units(range(1, 5), 4, [1510, 1514]),
              names("NVDSA", "VDS"), "down"), AMMONIA),
        (Line(30, "r", 1, 12, 1050, [35, 65, 105], units(range(1, 5), 4, [1540, 1544]),
              names("NVSA", "VS"), "front"), AMMONIA),
        (Line(36, "r", 8, 18, 1100, [65, 85, 105, 135], units(range(1, 5), 6, [7610, 7611]),
              names("UHB", "HB"), "front"), AMMONIA),
        (Line(44, "r", 8, 16, 1100, [30, 45, 65, 85], units(range(1, 5), 6, [7620, 7621]),
              names("UTQ", "TQ"), "down"), AMMONIA),
        (Line(48, "r", 4, 18, 1000, [25, 55, 105], units(range(1, 7), 4, [4550, 4554]),
              names("YMPCA", "MC"), "down"), HFC),
        (Line(50, "r", 1, 16, 1250, [35, 65, 105], units(range(1, 5), 4, [4650, 4654]),
              names("YMPSA", "MS"), "down"), AMMONIA),
    ]


def flooded_line():
    return Line(54, "r", 8, 20, 1100, [65, 85, 105], units(range(2, 6), 6, [7610, 7611]),
                names("NVZZ", "VZ"), "front")
