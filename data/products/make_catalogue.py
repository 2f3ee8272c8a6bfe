#!/usr/bin/env python3
"""Writes the tables of the sample product catalogue.

Run from this folder after changing a series: python3 make_catalogue.py
The tables it writes (series/Sarj<NN>/*.tsv and refr/Sarj<NN>/H1.tsv) are
the sources the build compiles; they are kept in the tree. So are the
drawing records (drawings/DR.tsv, compiled into "AkDRW.DB") and their
pictures (../wmf/<name>.wmf, written by tools/wmf/drawings.py): one
drawing of the vertical ("V") and one of the horizontal ("H") model per
product, drawn from the product's own dimensions; and the lines of the
series info texts (../seriesinfo/texts) after each text's first line, the
series' own description: its fans, tube rows, fin spacings, capacity range
at the kind's rating point and refrigerants, written from the data in
Finnish, Swedish and English. It then runs the checks of
catalogue_checks.py over what it wrote (the build runs them too) and
stops on a fault.

A maker's rules the series follow (catalogue_checks.py holds the physics
and the ranges): weights from the coil's tubes and fins, the casing's
sheet and the fans; defrost heaters by the coil's outer surface at its
densest fin, tray heaters by the unit's length, fan-ring heaters by the
ring; the two-phase connections the smallest pipes that keep the
refrigerant's velocity in the usual range at the rated capacity, of a
circuit count with an even number of passes, so that both connections lie
on the end the drawings show them; fans with sound data only, each within
its nominal input (an impeller fan's the largest its variants draw at +20
°C) and its largest current, the electrical data of a unit its fans';
every fan row with a standard fin pitch of its series; and a designation
of its own for every unit: where a series' maker's short designation holds
no fan code and the line has several fans, each fin variant's codes begin
with its fan's speed letter (H, M, L) in place of the kind's letter, and
the series whose designations name no fin (NZD, NZJ, YK and their G
versions) have their standard fin spacing and at most one other, whose
units the designations tell apart by the B-product mark "E" (NZD, NZJ 5
mm; their G versions 5 mm and 7 mm for frosting duties; YK 7.5 mm and the
8 mm its selection's fin set holds; YKG 7.5 mm).

The catalogue holds every series that the selection windows offer, each a
product line of its own:
  liquid coolers (dry coolers)      22, 23, 24, 25, 39, 53, 57
  indirect air coolers              14, 15, 16, 17, 27, 32, 34, 37, 45, 49, 51
  free-convection brine coolers     59
  condensers                        18, 19, 20, 21, 38, 52, 56
  evaporators                       9, 10, 11, 12, 26, 28, 30, 36, 44, 48, 50, 54
  free-convection DX coolers        58
A product is a coil block in its casing with one fan module repeated
along its length (one or two rows of fans); its air flow, fan text, sound
and capacity rows follow from its fans' operating points on its coil as
the program's fan models and rating give them (fan_points.tsv, written by
the fan_points tool of bench/ from a built catalogue: after a change of
the product lines make the catalogue, build, run fan_points, make the
catalogue again), its dimensions, weights and prices from the coil and the
fans.

Record order is key order (text object IDs, a running number per class),
and the walks of the selection engines rely on it:
  - circuitings (P1, P2) of a product by rising circuit count;
  - fan rows (PU) of a product by speed index, index 0 the strongest fan;
  - the first fan row's first fin variant has the smallest air flow of the
    product (an air flow above the largest useful one ends the product).
    Both hold together only when a product's fan rows share one speed
    index, so the products of the one-phase series (liquid coolers,
    indirect air coolers, free-convection coolers) have a single speed
    index and a slower fan makes a product of its own; only the two-phase
    series, whose walk has neither cut-off, carry several speeds;
  - fin variants (IV) of a fan row by rising fin-pitch code;
  - sound points (PK) in groups 1, 2, 3 ... = the 1-based position of the
    product, which is its sound key LO.1201;
  - capacity rows of the evaporators (refr/) by DT1 rising, temperature
    rising within one DT1.
Every product has circuitings and fan rows, every fan row fin variants.

A larger catalogue of the same series, for measuring how the selection
walks grow with it:  python3 make_catalogue.py --scale N --out DIR
writes the tables into DIR/series and DIR/refr with every product repeated
N times under keys of its own (key * 1000 + copy), each copy with the
original's circuitings, fan rows, fin variants, capacity rows, sound points,
dimensions and accessories, so that blocks and fin variants all grow N
times. The copies of a product follow each other, so every order above
still holds. N may be any count up to 1000, which the keys keep apart (the
benchmarks use 20 and 200; the rows are repeated in one pass, so N = 200
takes seconds). --series 22,14 writes only the series named. No drawings
are written then, and the tree is left alone.
"""
import argparse
import math
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "wmf"))
import drawings  # noqa: E402
import catalogue_checks as checks  # noqa: E402
from catalogue_checks import fin_pitch  # noqa: E402

WMF_FOLDER = os.path.join(HERE, "..", "wmf")

# Medium numbers of the capacity rows (1204): R404A group (R404A, R407C and
# the other HFC blends the engines rate as R404A), R134a, R22 (also the
# group of a user refrigerant), R717.
R404A, R134A, R22, R717 = 8, 9, 10, 13
REFRIGERANT_FACTOR = {R404A: 1.0, R134A: 0.93, R22: 1.04, R717: 1.08}
HFC = (R404A, R134A, R22)
AMMONIA = (R717, R22)

# Supply networks of the fan catalogue: voltage and phase factor.
NETWORK = checks.NETWORKS

# Element families by block element code (1103): tube pitch across the air
# flow s1 and row pitch s2 (mm).
ELEMENT = {0: (64.0, 32.0), 1: (64.0, 32.0), 2: (64.0, 32.0), 4: (35.0, 30.31),
           6: (35.0, 30.31), 8: (57.74, 50.0), 10: (57.74, 50.0), 21: (40.0, 40.0)}
# Price factor of the coil by element code.
COIL_PRICE = {0: 1.1, 1: 1.6, 2: 1.25, 4: 1.0, 6: 1.15, 8: 1.35, 10: 1.2, 21: 0.8}


def money(x):
    return "%.1f" % x


def prices(domestic):
    """Domestic, export and third-list prices of one row."""
    return [money(domestic), money(domestic * 1.18), money(domestic * 1.27)]


# ---------------------------------------------------------------------------
# The fans of the fan catalogue used: number -> (diameter mm, rated speed
# rpm, rated input W, largest current A or None, network, fan codes 1607 /
# 1608). The values are the fan models' own: the single-curve and EC fans'
# rated speed and input, the EC fans' current; a single-curve fan's largest
# current is its rated input over the network's voltage and phase factor at
# a power factor of 0.85, raised by the fan models' cold-air factor
# 1.453 / 1.2 (the current at -30 °C). The impeller fans with an IEC motor
# run at the speed and input of their operating point on the coil (from
# fan_points.tsv) and draw their motor's largest current.
FANS = {
    # Wevra AXT 914 with its IEC motor, 3/400 V.
    7910: (914, 950, None, 7.00, 1, "W914H", "950"),
    7911: (914, 720, None, 4.30, 1, "W914M", "720"),
    7912: (914, 600, None, 2.80, 1, "W914L", "600"),
    # Wevra Max AXT 1240, 3/400 V.
    7022: (1240, 560, None, 11.0, 1, "X124H", "560"),
    7023: (1240, 470, None, 7.50, 1, "X124M", "470"),
    7024: (1240, 350, None, 6.20, 1, "X124L", "350"),
    # Single-curve fans of the first maker, 3/400 V.
    1412: (450, 1080, 260.0, None, 1, "F450M", "1150"),
    1414: (450, 935, 170.0, None, 1, "F450L", "900"),
    1510: (500, 1350, 670.0, None, 1, "F500H", "1400"),
    1514: (500, 905, 240.0, None, 1, "F500L", "900"),
    1540: (560, 1360, 650.0, None, 1, "F560H", "1400"),
    1544: (560, 925, 330.0, None, 1, "F560L", "900"),
    # Zentra fans, 1/230 V.
    3250: (254, 1300, 58.0, None, 2, "Z254", "1300"),
    3252: (254, 1300, 58.0, None, 2, "D254", "1300"),
    # EC fans, 3/400 V.
    4550: (500, 1350, 595.0, 1.574, 1, "E500H", "1400"),
    4554: (500, 870, 240.0, 0.620, 1, "E500L", "900"),
    4650: (630, 1320, 900.0, 2.300, 1, "E630H", "1400"),
    4654: (630, 770, 440.0, 1.200, 1, "E630L", "900"),
    # Multifan impellers with IEC motors, 3/400 V.
    7610: (630, 1400, None, 4.197, 1, "M630H", "1400"),
    7611: (630, 950, None, 1.868, 1, "M630L", "950"),
    7620: (630, 1400, None, 4.197, 1, "Q630H", "1400"),
    7621: (630, 950, None, 1.868, 1, "Q630L", "950"),
}

# A condenser fan without a model in the program's fan catalogue: an EC fan
# of another maker, rated by its catalogue air flow (Puh_id 1): diameter,
# speed, input W, current A on 3/400 V, and its air flow on the Wevra
# Junior coil (m³/s).
FOREIGN_EC500 = (500, 1350, 0.42, 0.87, 1, "X500", "EC")
FOREIGN_EC500_FLOW = 1.05


# The operating points of the fans on the coils of their series, as the
# program's fan models and coil rating give them at the duty of the product
# kind (fan_points.tsv; none before the first run of the fan_points tool):
# (series, fan, coil rows, fin code) -> (air flow of one fan m³/s, speed
# rpm, input of one fan W, sound power LwA dB, for the condensers and
# catalogue evaporators the capacity of one fan's module per kelvin of inlet
# temperature difference kW/K, the motor's shaft load and its maximum W,
# the largest input of one fan at its variant's air flow in air of +20 °C
# W), as catalogue_checks.read_fan_points reads them.
FAN_POINTS = checks.read_fan_points(os.path.join(HERE, "fan_points.tsv"))
# What the checks' rules read besides the tables: the fans' operating points,
# the standard fin pitches and the units' ratings at their info texts'
# conditions (unit_ratings.tsv, written with fan_points.tsv).
CONTEXT = checks.Context(FAN_POINTS, {}, {}, checks.read_standard_pitches(checks.SOURCE),
                         checks.read_unit_ratings(os.path.join(HERE, "unit_ratings.tsv")))


def fan_point(series, fan_id, rows, code):
    return FAN_POINTS.get((series, fan_id, rows, code))


def module_flow(series, fan_id, rows, code):
    point = fan_point(series, fan_id, rows, code)
    if point:
        return point[0]
    return estimated_flow(fan_id, rows, code)


def estimated_flow(fan_id, rows, code):
    """A first estimate of one fan's flow where no operating point is known:
    its free-blowing flow, less with more rows and denser fins."""
    d, rpm = FANS[fan_id][0], FANS[fan_id][1]
    free = 0.38 * (d / 1000.0) ** 3 * rpm / 60.0 * 2.2
    return free * (1.0 - 0.04 * rows) * (1.0 - 0.25 / fin_pitch(code))


def fan_spec(series, fan_id, rows, codes):
    """(diameter, rpm, kW, A, network, code1, code2) of a fan row: the
    rated values; for an impeller fan the speed of its operating point on
    the product's coil with the middle fin code and as its nominal input
    the largest its variants draw at their air flows in air of +20 °C, the
    state the sheets give the nominal input for."""
    d, rpm, watts, amp, network, code1, code2 = FANS[fan_id]
    if watts is None:
        point = fan_point(series, fan_id, rows, codes[len(codes) // 2])
        if point:
            rpm = point[1]
            inputs = [p[7] for p in (fan_point(series, fan_id, rows, c) for c in codes) if p]
            watts = max(inputs) if min(inputs) > 0 else point[2]
        else:
            watts = 0.9 * (d / 1000.0) ** 5 * rpm ** 3 / 1.0e6 * 60.0
    if amp is None:
        volts, phase = NETWORK[network]
        amp = watts / (volts * phase * 0.85) * 1.453 / 1.2
    return (d, int(round(rpm)), watts / 1000.0, amp, network, code1, code2)


def fan_sound(series, fan_id, rows, code):
    """One fan's sound pressure level at 10 m in free field over a
    reflecting plane, dB(A): its A-weighted sound power less 28 dB. A fan
    whose model gives no spectrum is estimated from its tip speed and
    diameter."""
    point = fan_point(series, fan_id, rows, code)
    if point and point[3] > 30:
        return point[3] - 28.0
    d, rpm = FANS[fan_id][0], point[1] if point else FANS[fan_id][1]
    tip = math.pi * d / 1000.0 * rpm / 60.0
    return 50.0 * math.log10(tip) + 20.0 * math.log10(d / 1000.0) - 17.0


TEMPLATES = checks.read_templates(checks.SOURCE)


def speed_letters(line):
    """The letter of each fan's speed (H, M, L) that a fin variant's codes
    carry when the series' designations would otherwise name two units of
    different fans alike: several fans in the line and no fan code in the
    maker's short designation."""
    fans = {f for unit in line.units for f in unit.fans if f in FANS}
    if len(fans) < 2 or "%fd" in TEMPLATES[line.series]["short"]:
        return {}
    return {f: FANS[f][5][-1] for f in fans if FANS[f][5][-1] in "HML"}


def fan_text(spec):
    d, rpm, kw, amp = spec[0], spec[1], spec[2], spec[3]
    return "%d|%d|%s|%s" % (d, rpm, ("%.3f" % kw).rstrip("0").rstrip("."), "%.2f" % amp)


# Air-side effectiveness of a coil: the share of the inlet temperature
# difference the air takes, from the rows and the fin pitch.
def effectiveness(rows, code, element):
    k = {8: 0.15, 10: 0.17}.get(element, 0.19 if element in (0, 1, 2) else 0.22)
    ntu = k * rows * (2.5 / fin_pitch(code)) ** 0.6
    return 1.0 - math.exp(-ntu)


def sensible_kw_per_k(flow, rows, code, element):
    """Sensible capacity per kelvin of inlet temperature difference, kW/K."""
    return effectiveness(rows, code, element) * flow * 1.2 * 1.006


REFR_COLUMNS = [1200, 1204, 1113, 1114, 1117, 1130, 1131, 1627, 1603, 1312]


class Series:
    def __init__(self, number, letter):
        self.number = number
        self.letter = letter  # accessory and dimension side letter
        self.tables = {}
        self.refr = []
        self.product_index = 0
        self.has_fans = {}   # product -> whether the unit carries fans
        self.drawings = []   # (product, A, B, C, D, E, fans in a row, fan rows, fan diameter, kind)

    def add(self, cls, columns, row):
        table = self.tables.setdefault(cls, {"columns": columns, "rows": []})
        assert table["columns"] == columns, cls
        table["rows"].append(row)

    def multiply(self, scale):
        """Repeats every product scale times under keys key * 1000 + copy."""
        if scale <= 1:
            return
        order = [row[0] for row in self.tables["LO"]["rows"]]
        position = {}  # old sound key -> new sound keys of its copies

        def keyed(rows, key_index):
            by_key = {}
            for row in rows:
                by_key.setdefault(row[key_index], []).append(row)
            out = []
            for key in order:
                group = by_key.get(key, [])
                for copy in range(scale):
                    new_key = key * 1000 + copy
                    for row in group:
                        row = list(row)
                        row[key_index] = new_key
                        out.append(row)
            return out

        for cls, table in self.tables.items():
            columns, rows = table["columns"], table["rows"]
            if cls == "LO":
                out = []
                for row in rows:
                    for copy in range(scale):
                        new = list(row)
                        new[0] = row[0] * 1000 + copy
                        new[1] = len(out) + 1  # the sound key: the product's position
                        position.setdefault(row[1], []).append(new[1])
                        out.append(new)
                table["rows"] = out
            elif 1200 in columns:
                table["rows"] = keyed(rows, columns.index(1200))
        if "PK" in self.tables:
            table = self.tables["PK"]
            groups = {}
            for row in table["rows"]:
                groups.setdefault(row[0], []).append(row)
            out = []
            for group in sorted(groups):
                for new_group in position[group]:
                    out.extend([new_group] + list(row[1:]) for row in groups[group])
            out.sort(key=lambda row: row[0])
            table["rows"] = out
        self.refr = keyed(self.refr, 0)

    def checked_tables(self):
        """The tables as the checks read them: rows of attribute number ->
        text, the refrigerant file's rows as "REFR"."""
        out = {}
        for cls, table in self.tables.items():
            columns = [str(c) for c in table["columns"]]
            out[cls] = [dict(zip(columns, (str(v) for v in row))) for row in table["rows"]]
        columns = [str(c) for c in REFR_COLUMNS]
        out["REFR"] = [dict(zip(columns, (str(v) for v in row))) for row in self.refr]
        return out

    def size_connections(self):
        """Sizes the inlet and outlet of every two-phase circuiting at the
        product's rated capacity: for each side the smallest pipe that keeps
        the velocity within the usual range's upper bound for every
        refrigerant of the series (steel pipes on steel and stainless coils,
        copper on the others); where that pipe leaves the velocity below the
        range's lower bound and the connections pair up, half as many
        connections."""
        if "P2" not in self.tables:
            return
        tables = self.checked_tables()
        context = CONTEXT
        elements = {row["1200"]: int(row["1103"]) for row in tables["LO"]}
        columns = self.tables["P2"]["columns"]
        for row in self.tables["P2"]["rows"]:
            key = row[columns.index(1200)]
            capacities, kind, temp = checks.rated_capacities(self.number, tables, key, context)
            if not capacities or max(capacities.values()) <= 0:
                continue
            pipes = checks.STEEL_PIPES if elements[str(key)] in checks.STEEL_PIPE_ELEMENTS else checks.COPPER_PIPES
            for side, count_attr, size_attr in ((0, 1128, 1628), (1, 1129, 1629)):
                count = max(1, row[columns.index(count_attr)])
                sides = [checks.connection_flows(kind, m, kw, temp)[side] for m, kw in capacities.items()]
                while True:
                    flows = [(q / count, limits) for q, limits in sides]
                    pipe = checks.smallest_pipe(pipes, flows)
                    area = checks.pipe_area(pipe)
                    worst = max(flows, key=lambda f: f[0] / f[1][1])
                    if pipe == pipes[0][0] or worst[0] / area >= worst[1][0] or count % 2:
                        break
                    count //= 2
                row[columns.index(count_attr)] = count
                row[columns.index(size_attr)] = pipe

    def write(self, root=HERE):
        folder = os.path.join(root, "series", "Sarj%02d" % self.number)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        for cls, table in self.tables.items():
            write_table(os.path.join(folder, cls + ".tsv"), table["columns"], table["rows"])
        if self.refr:
            folder = os.path.join(root, "refr", "Sarj%02d" % self.number)
            shutil.rmtree(folder, ignore_errors=True)
            os.makedirs(folder)
            write_table(os.path.join(folder, "H1.tsv"), REFR_COLUMNS, self.refr)

    # --- rows -----------------------------------------------------------
    def product(self, key, element, tpr, rows, length, in_use, name1, name2, price,
                status="A", variant=1, reserved=0, other=0):
        self.product_index += 1
        self.add("LO", [1200, 1201, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 1301, 1302, 1303,
                        1304, 1601, 1602, 1603],
                 [key, self.product_index, variant, element, tpr, rows, in_use, reserved, other,
                  "%.3f" % length] + prices(price) + [name1, name2, status])
        return self.product_index

    def circuit1f(self, key, circuits, passes, connections, price, mode=0, status="A"):
        self.add("P1", [1200, 1109, 1110, 1111, 1112, 1302, 1303, 1304, 1603, 1604, 1605],
                 [key, circuits, passes, mode, connections] + prices(price) + [status, "", ""])

    def circuit2f(self, key, name, circuits, passes, inlets, outlets, size_in, size_out,
                  price, kind=0, status="A"):
        self.add("P2", [1200, 1109, 1110, 1111, 1128, 1129, 1603, 1627, 1628, 1629, 1302,
                        1303, 1304],
                 [key, circuits, passes, kind, inlets, outlets, status, name, size_in,
                  size_out] + prices(price))

    def fan(self, key, speed, network, fan_id, count, text, code1, code2, price, status="A0"):
        self.has_fans[key] = self.has_fans.get(key, False) or fan_id > 1 or bool(text)
        self.add("PU", [1200, 1113, 1114, 1115, 1116, 1302, 1303, 1304, 1603, 1606, 1607,
                        1608],
                 [key, speed, network, fan_id, count] + prices(price) +
                 [status, text, code1, code2])

    def fin(self, key, speed, network, code, air_flow, sound, price, code1, code2,
            status="A"):
        self.add("IV", [1200, 1113, 1114, 1117, 1302, 1303, 1304, 1305, 1306, 1603, 1609,
                        1610],
                 [key, speed, network, code] + prices(price) +
                 ["%.4f" % air_flow, "%.1f" % sound, status, code1, code2])

    def capacity(self, key, medium, speed, network, code, dt1, temp, name, kw):
        self.add("H1", [1200, 1204, 1113, 1114, 1117, 1130, 1131, 1627, 1603, 1312],
                 [key, medium, speed, network, code, dt1, temp, name, "A", "%.3f" % kw])

    def refr_capacity(self, key, medium, speed, network, code, dt1, temp, name, kw):
        self.refr.append([key, medium, speed, network, code, dt1, temp, name, "A", "%.3f" % kw])

    def sound_points(self, group, points):
        for n, (x, y, z) in enumerate(points, 1):
            self.add("PK", [1201, 1120, 1307, 1308, 1309],
                     [group, n, "%.3f" % x, "%.3f" % y, "%.3f" % z])

    def dimensions(self, key, dims, fan_rows, fans_in_row, fan_d, kind, weight_by_fin, fans=None):
        """M1: the main dimensions A-E, the fan rows (@P), the packing volume,
        the free texts and, for a unit with fans, the electrical data of its
        fans (fans: their count, the fan row's spec and one fan's input by
        fin code, of the strongest speed of a unit with several); M2:
        weights and the fans' input at their operating point by fin code.
        kind says where
        the fans sit ("front": on the unit's front in both models; "flat":
        on the front of the V model and on top of the H model; "down": under
        a ceiling unit)."""
        a, b, c, d, e = dims
        cols = [1200, 1611, 1620, 1621, 1622, 1623]
        for sub, value in zip("ABCDE", (a, b, c, d, e)):
            self.add("M1", cols, [key, "b", "2", sub, sub, str(value)])
        self.add("M1", cols, [key, "b", "+", "@P", "", str(fan_rows)])
        # The sheets print "@k" as the quantity of fixing points: two rows of
        # feet or hangers, three of them along a unit of 1.5 m or more.
        self.add("M1", cols, [key, self.letter, "6", "@k", "", str(6 if a >= 1500 else 4)])
        self.add("M1", cols, [key, self.letter, "6", "K1", "", str(a // 2)])
        self.add("M1", cols, [key, "b", "A", "F", "", str(max(b, d) + 60)])
        volume = 1.2 * a * max(b * c, d * e) / 1.0e9
        self.add("M1", cols, [key, self.letter, "E", "@V", "", "%.2f" % volume])
        for item, value in electrical_data(fans):
            self.add("M1", cols, [key, self.letter, "E", item, "", value])
        self.add("M1", cols, [key, "b", "I", "@q", "", str(2 if a < 2500 else 4)])
        self.add("M1", cols, [key, "b", "I", "@r", "", str(min(600, a // 4))])
        # A record of the other hand is not read for this series' units.
        other = "r" if self.letter == "l" else "l"
        self.add("M1", cols, [key, other, "6", "K1", "", str(a // 2 + 80)])
        self.drawings.append((key, a, b, c, d, e, fans_in_row, fan_rows, fan_d, kind))
        for code, weight in weight_by_fin:
            self.add("M2", [1200, 1117, 1611, 1620, 1621, 1623],
                     [key, code, "b", "E", "@m", "%.0f" % weight])
            if fans:
                self.add("M2", [1200, 1117, 1611, 1620, 1621, 1623],
                         [key, code, self.letter, "E", "Po", "%.2fkW" % (fans[0] * fans[2][code] / 1000.0)])

    def accessory(self, key, acc_type, variant, letter, code, texts, price):
        # texts: the name (1612) and a description (1613), then the first,
        # second and third value texts (1614, 1615, 1616) that the accessory
        # lines of the result windows and the data sheets show: the water
        # spray's connection and flow, the power of a defrost kind in the
        # value its kind shows (SS and SS0 the third, SSA the first), the
        # ring heater's in the first, a connection's or an electrical
        # accessory's two details.
        texts = (list(texts) + [""] * 5)[:5]
        self.add("V4", [1200, 1119, 1118, 1302, 1303, 1304, 1611, 1603, 1612, 1613, 1614,
                        1615, 1616],
                 [key, acc_type, variant] + prices(price) + [letter, code] + texts)

    def controller(self, key, fan_id, network, price):
        self.add("V3", [1200, 1115, 1114, 1119, 1302, 1303, 1611],
                 [key, fan_id, network, 1010, money(price), money(price * 1.18), self.letter])


def electrical_data(fans):
    """The electrical data items of a unit's fans: the supply ("Un"), their
    nominal input ("Pn", kW) and their largest current ("Im", A) together;
    none for a unit without fans."""
    if not fans:
        return []
    count, spec, _ = fans
    volts, phase = NETWORK[spec[4]]
    supply = "%d~%dV" % (3 if phase > 1.0 else 1, volts)
    # The fan text's values as it rounds them (fan_text).
    kw, amp = round(spec[2], 3), round(spec[3], 2)
    return [("Un", supply), ("Pn", "%.2fkW" % (count * kw)), ("Im", "%.2fA" % (count * amp))]


def operating_inputs(series, fan_id, rows, codes, spec):
    """One fan's input (W) at the operating point of each fin variant, at
    its air flow in air of +20 °C; the nominal one where no point is
    known."""
    out = {}
    for code in codes:
        point = None if fan_id == 1 else fan_point(series, fan_id, rows, code)
        out[code] = point[7] if point and point[7] > 0 else 1000.0 * spec[2]
    return out


def write_table(path, columns, rows):
    lines = ["# Generated by make_catalogue.py; edit the script, not this table.",
             "\t".join(["id"] + [str(c) for c in columns])]
    lines.extend("%08d\t%s" % (i, "\t".join(str(v) for v in row)) for i, row in enumerate(rows, 1))
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


# ---------------------------------------------------------------------------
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


def casing(line, unit, fan_d):
    """The dimensions A-E (mm) of a unit: A the length; B, C the width and
    height of the V model; D, E those of the H model."""
    n = unit.n
    coil_l = line.length_mm * n
    coil_h = line.coil_height(unit)
    coil_d = line.coil_depth(unit)
    if line.kind == "flat":
        # Dry coolers and condensers: the V model stands with its coil on
        # edge and blows through it horizontally, the H model lies on legs
        # with its fans on top.
        a = coil_l + 300
        face = max(coil_h, unit.fan_rows * (fan_d + 60)) + 140
        b = int(coil_d + 0.45 * fan_d + 320)
        c = face
        d = face
        e = int(coil_d + 0.45 * fan_d + 650)
    elif line.kind == "down":
        # Ceiling units blowing to both sides: the fans sit in the bottom
        # between the two coil halves; a low, wide casing.
        a = coil_l + 260
        b = int(2 * coil_d + fan_d + 320)
        c = int(max(coil_h / 2.0, 0.55 * fan_d) + 120)
        d = b + 40
        e = c + 30
    else:
        # Unit coolers: the fans on the front, the coil behind them.
        a = coil_l + 210
        face = max(coil_h, unit.fan_rows * (fan_d + 50)) + 100
        b = int(coil_d + 0.5 * fan_d + 180)
        c = face
        d = b + 60
        e = face + 40
    return [int(round(v / 10.0)) * 10 for v in (a, b, c, d, e)]


def fan_points(line, unit, dims):
    """The fans' centres from the unit's middle (m): along A, across, up."""
    a, _, c = dims[0], dims[1], dims[2]
    pitch = line.length_mm / 1000.0
    points = []
    for r in range(unit.fan_rows):
        y = (r - (unit.fan_rows - 1) / 2.0) * line.coil_height(unit) / 1000.0 / unit.fan_rows
        for i in range(unit.n):
            x = (i + 0.5) * pitch - unit.n * pitch / 2.0
            z = c / 1000.0 if line.kind == "flat" else c / 2000.0
            points.append((x, y, z))
    return points


def unit_weight(line, unit, code, dims):
    """Weight in kg: the coil (tubes, fins by their pitch and thickness),
    the casing by the sheet of its box and the fans with their motors."""
    tubes = line.tpr * unit.fan_rows * unit.rows
    length = line.length_mm * unit.n / 1000.0
    a, b, c = (v / 1000.0 for v in dims[:3])
    sheet = 2.0 * (a * b + a * c + b * c)
    fan_d = FANS[unit.fans[0]][0] if unit.fans[0] in FANS else FOREIGN_EC500[0]
    return (checks.coil_weight(line.element, tubes, length, code) + CASING_KG_PER_M2 * sheet
            + unit.count * checks.fan_weight(fan_d))


# Casing sheet, frames and legs per m2 of the unit's box (kg).
CASING_KG_PER_M2 = 6.0
FREE_CONVECTION_CASING_KG_PER_M2 = 2.5


# Heaters as a maker sizes them: a defrost by the coil's outer surface at
# its densest fin (W/m2), the tray heater by the unit's length (W/m), the
# fan-ring heater by the ring (W per metre of circumference).
ELECTRIC_DEFROST_W_PER_M2 = 70.0
WATER_DEFROST_W_PER_M2 = 90.0
BLOCK_DEFROST_W_PER_M2 = 12.0
TRAY_HEATER_W_PER_M = 300.0
RING_HEATER_W_PER_M = 100.0


def defrost_kw(line, unit, per_m2):
    tubes = line.tpr * unit.fan_rows * unit.rows
    length = line.length_mm * unit.n / 1000.0
    return per_m2 * checks.outer_surface(line.element, tubes, length, min(line.fins)) / 1000.0


def ring_kw(unit):
    fan_d = FANS[unit.fans[0]][0] if unit.fans[0] in FANS else FOREIGN_EC500[0]
    return RING_HEATER_W_PER_M * unit.count * math.pi * fan_d / 1000.0 / 1000.0


def heater_text(kw):
    return "%.2f" % kw if kw < 1.0 else "%.1f" % kw


def coil_price(line, unit):
    length = line.length_mm * unit.n / 1000.0
    height = line.coil_height(unit) / 1000.0
    return (380.0 + 2600.0 * length * height * (0.35 + unit.rows * 0.16)) * COIL_PRICE[line.element]


def fan_price(fan_id, count):
    d = FANS[fan_id][0] if fan_id in FANS else 500
    return count * (60.0 + 0.55 * d + 0.0006 * d * d)


def even_passes(free, circuits):
    """Whether circuits divide the free tubes into an even number of passes
    each, so that a circuit's inlet and outlet lie on the same end of the
    coil, where the drawings show the connections."""
    return free % circuits == 0 and (free // circuits) % 2 == 0


def two_phase_circuits(free, length, target):
    """Two circuit counts of even passes, the first the largest not above
    the target count (the refrigerant's mass flux at least the target's;
    the smallest where all are above it), the second the next larger, with
    circuits no longer than 32 m."""
    counts = [c for c in range(1, free + 1) if even_passes(free, c) and free // c * length <= 32.0]
    if len(counts) < 2:
        counts = [c for c in range(1, free + 1) if even_passes(free, c)][-2:]
    first = max([c for c in counts[:-1] if c <= target] or counts[:1])
    second = counts[counts.index(first) + 1]
    return first, second


def circuitings(tpr, rows, length):
    """One-phase circuit counts with their passes, rising: each divides the
    free tubes evenly into an even number of passes (the connections on one
    end of the coil), and no circuit is longer than 30 m."""
    free = tpr * rows
    out = []
    for passes in (rows * 4, rows * 2, rows, rows // 2 if rows % 2 == 0 else 0):
        if passes >= 2 and passes % 2 == 0 and free % passes == 0 and (passes * length <= 30.0 or passes <= 2):
            out.append((free // passes, passes))
    if not out and free % 2 == 0:
        out.append((free // 2, 2))  # a long coil: circuits of two passes
    return sorted(set(out))


# ---------------------------------------------------------------------------
# Building a series of a product line.
def one_phase(line, start, accessories):
    """A line of liquid coolers or indirect air coolers."""
    s = Series(line.series, line.letter)
    for i, unit in enumerate(line.units):
        key = start + i
        fan_id = unit.fans[0]
        spec = fan_spec(line.series, fan_id, unit.rows, line.fins)
        tpr = line.tpr * unit.fan_rows
        length = line.length_mm * unit.n / 1000.0
        name1, name2 = line.names(unit)
        s.product(key, line.element, tpr, unit.rows, length, unit.rows, name1, name2,
                  coil_price(line, unit), unit.status)
        for circuits, passes in circuitings(tpr, unit.rows, length):
            s.circuit1f(key, circuits, passes, 2 if circuits <= 24 else 4, 3.0 * circuits + 20.0)
        network = spec[4]
        s.fan(key, 0, network, fan_id, unit.count, fan_text(spec), spec[5], spec[6],
              fan_price(fan_id, unit.count))
        for code in line.fins:
            flow = module_flow(line.series, fan_id, unit.rows, code)
            sound = fan_sound(line.series, fan_id, unit.rows, code) + 10.0 * math.log10(unit.count)
            letter = speed_letters(line).get(fan_id)
            s.fin(key, 0, network, code, flow * unit.count, sound, 4.0 * unit.count * unit.rows,
                  "%s%d" % (letter or "L", code), "%s%d" % (letter or "F", code))
        if network == 1:
            s.controller(key, fan_id, network, 380.0 + 120.0 * unit.count)
        dims = casing(line, unit, spec[0])
        s.sound_points(s.product_index, fan_points(line, unit, dims))
        s.dimensions(key, dims, unit.fan_rows, unit.n, spec[0], line.kind,
                     [(c, unit_weight(line, unit, c, dims)) for c in line.fins], (unit.count, spec, operating_inputs(line.series, fan_id, unit.rows, line.fins, spec)))
        accessories(s, key, line, unit, dims)
    return s


def dry_cooler_accessories(s, key, line, unit, dims):
    n = unit.count
    s.accessory(key, 1, -1, s.letter, "V0", ["Water spray", "Nozzles", "R3/4", "%.1f" % (0.6 * n), ""],
                380.0 + 140.0 * n)
    s.accessory(key, 200, -1, "b", "F0", ["Flanges", "PN16", "DN%d" % (50 if n < 4 else 80), "", ""],
                180.0 + 30.0 * n)
    s.accessory(key, 210, -1, "b", "T0", ["Threaded ends", "Steel", "Threaded", "R2", ""], 90.0)
    s.accessory(key, 300, -1, s.letter, "S0", ["Service switch", "Lockable", "Switch", "IP65", ""], 95.0 * n)
    s.accessory(key, 310, -1, s.letter, "S1", ["Switch cabinet", "Wired", "Cabinet", "IP54", ""],
                420.0 + 40.0 * n)


def air_cooler_accessories(s, key, line, unit, dims):
    n = unit.count
    s.accessory(key, 31, -1, s.letter, "E0",
                ["Electric defrost", "400V", "", "", heater_text(defrost_kw(line, unit, ELECTRIC_DEFROST_W_PER_M2))],
                95.0 * n + 60.0)
    s.accessory(key, 33, -1, s.letter, "W0",
                ["Brine defrost", "Coil", heater_text(defrost_kw(line, unit, WATER_DEFROST_W_PER_M2)), "", ""],
                140.0 * n)
    s.accessory(key, 80, -1, "b", "R0", ["Fan ring heater", "", heater_text(ring_kw(unit)), "", ""], 35.0 * n)
    s.accessory(key, 200, -1, "b", "F0", ["Flanges", "PN10", "DN25" if n < 3 else "DN40", "", ""], 60.0)
    s.accessory(key, 210, -1, "b", "T0", ["Threaded ends", "Steel", "Threaded", "R1", ""], 20.0)
    s.accessory(key, 300, -1, s.letter, "S0", ["Service switch", "Lockable", "Switch", "IP65", ""], 75.0)
    s.accessory(key, 310, -1, s.letter, "S1", ["Drip tray heater", "Cable", "Heater", "230V", ""], 55.0 * n)


def evaporator_accessories(s, key, line, unit, dims):
    n = unit.count
    s.accessory(key, 31, -1, "r", "E0",
                ["Electric defrost", "400V", "", "", heater_text(defrost_kw(line, unit, ELECTRIC_DEFROST_W_PER_M2))],
                95.0 * n + 60.0)
    s.accessory(key, 32, -1, "r", "H0",
                ["Hot-gas defrost", "Tray heater", "", "", heater_text(TRAY_HEATER_W_PER_M * dims[0] / 1.0e6)],
                120.0 * n)
    s.accessory(key, 80, -1, "b", "R0", ["Fan ring heater", "", heater_text(ring_kw(unit)), "", ""], 35.0 * n)
    s.accessory(key, 300, -1, "r", "S0", ["Service switch", "Lockable", "Switch", "IP65", ""], 75.0)
    s.accessory(key, 310, -1, "r", "S1", ["Drip tray heater", "Cable", "Heater", "230V", ""], 55.0 * n)


def condenser_accessories(s, key, line, unit, dims):
    n = unit.count
    s.accessory(key, 200, -1, "r", "F0", ["Brazed stubs", "Cu", "", "", ""], 0.0)
    s.accessory(key, 210, -1, "r", "V0", ["Rotalock valves", "", "Rotalock", "Brass", ""], 90.0 * n + 90.0)
    s.accessory(key, 300, -1, "b", "S0", ["Service switch", "Lockable", "Switch", "IP65", ""], 95.0 * n)
    s.accessory(key, 310, -1, "b", "S1", ["Switch cabinet", "Wired", "Cabinet", "IP54", ""],
                420.0 + 40.0 * n)


def two_phase(line, start, accessories, media, table):
    """A line of condensers ("cond") or catalogue evaporators ("evap"):
    capacity rows in the series file (condensers, at 313 K and DT1 15 K) or
    in the refrigerant file (evaporators, DT1 and temperature rows)."""
    s = Series(line.series, line.letter)
    for i, unit in enumerate(line.units):
        key = start + i
        tpr = line.tpr * unit.fan_rows
        length = line.length_mm * unit.n / 1000.0
        name1, name2 = line.names(unit)
        s.product(key, line.element, tpr, unit.rows, length, unit.rows, name1, name2,
                  coil_price(line, unit), unit.status)
        free = tpr * unit.rows
        base = "%s%d" % (name2.replace("-", "")[:5], i + 1)
        name = base[:8]
        n = unit.count
        # Two circuitings of a few kilowatts per circuit at the duty.
        sizes = ("35", "28", "42", "35") if n < 4 else ("42", "35", "54", "42")
        if table != "cond":
            sizes = ("12", "22", "16", "28") if n < 3 else ("16", "28", "22", "35")
        first_fan = FOREIGN_EC500_FLOW if unit.fans[0] == 1 else module_flow(
            line.series, unit.fans[0], unit.rows, line.fins[0])
        duty_kw = sensible_kw_per_k(first_fan * n, unit.rows, line.fins[0], line.element) * (
            15.0 if table == "cond" else 8.0 * 1.2)
        per_circuit = {"cond": 5.0, "evap": 6.0 if R717 in media else 1.5}[table]
        first, second = two_phase_circuits(free, length, duty_kw / per_circuit)
        inlets = unit.fan_rows * (1 if n < 4 or table != "cond" else 2)
        s.circuit2f(key, name, first, free // first, inlets, inlets, sizes[0], sizes[1], 0.0)
        s.circuit2f(key, name + "B", second, free // second, 2 * inlets, 2 * inlets, sizes[2], sizes[3],
                    30.0 if table == "cond" else 15.0)
        for speed, fan_id in enumerate(unit.fans):
            spec = FOREIGN_EC500 if fan_id == 1 else fan_spec(line.series, fan_id, unit.rows, line.fins)
            network = spec[4]
            s.fan(key, speed, network, fan_id, n, fan_text(spec), spec[5], spec[6],
                  fan_price(fan_id, n) - 20.0 * speed * n)
            for code in line.fins:
                if fan_id == 1:
                    flow = FOREIGN_EC500_FLOW * (1.0 - 0.2 / fin_pitch(code))
                    sound = fan_sound(line.series, 4550, unit.rows, code) - 2.0 + 10.0 * math.log10(n)
                else:
                    flow = module_flow(line.series, fan_id, unit.rows, code)
                    sound = fan_sound(line.series, fan_id, unit.rows, code) + 10.0 * math.log10(n)
                total = flow * n
                letter = speed_letters(line).get(fan_id)
                s.fin(key, speed, network, code, total, sound, 4.0 * n * unit.rows,
                      "%s%d" % (letter or ("C" if table == "cond" else "D"), code), "%s%d" % (letter or "F", code))
                point = None if fan_id == 1 else fan_point(line.series, fan_id, unit.rows, code)
                if point and point[4] > 0:
                    # The rated capacity of the fan's module, for the
                    # refrigerant it was rated with (R717 for the ammonia
                    # series).
                    per_k = point[4] * n / REFRIGERANT_FACTOR[R717 if R717 in media else R404A]
                else:
                    per_k = sensible_kw_per_k(total, unit.rows, code, line.element)
                for medium in media:
                    f = REFRIGERANT_FACTOR[medium]
                    if table == "cond":
                        s.capacity(key, medium, speed, network, code, 15, 313, name, per_k * 15.0 * f)
                    else:
                        for dt1 in (5, 8, 10, 15, 20):
                            for temp in (223, 238, 253, 263, 273, 283):
                                kw = per_k * dt1 * f * (1.0 + 0.004 * (temp - 263))
                                s.refr_capacity(key, medium, speed, network, code, dt1, temp, name, kw)
            if network == 1 and fan_id != 1:
                s.controller(key, fan_id, network, 360.0 + 120.0 * n)
        fan_d = FANS[unit.fans[0]][0] if unit.fans[0] in FANS else FOREIGN_EC500[0]
        dims = casing(line, unit, fan_d)
        s.sound_points(s.product_index, fan_points(line, unit, dims))
        strongest = FOREIGN_EC500 if unit.fans[0] == 1 else fan_spec(line.series, unit.fans[0], unit.rows, line.fins)
        s.dimensions(key, dims, unit.fan_rows, unit.n, fan_d, line.kind,
                     [(c, unit_weight(line, unit, c, dims)) for c in line.fins], (n, strongest, operating_inputs(line.series, unit.fans[0], unit.rows, line.fins, strongest)))
        accessories(s, key, line, unit, dims)
    return s


def flooded(line, start):
    """Pump-circulated ammonia evaporators, rated by their process."""
    s = Series(line.series, line.letter)
    for i, unit in enumerate(line.units):
        key = start + i
        tpr = line.tpr * unit.fan_rows
        length = line.length_mm * unit.n / 1000.0
        name1, name2 = line.names(unit)
        s.product(key, line.element, tpr, unit.rows, length, unit.rows, name1, name2,
                  coil_price(line, unit), unit.status)
        free = tpr * unit.rows
        # Three circulation circuitings between half a circuit and one
        # circuit per tube of a row, of even passes.
        counts = [c for c in range(tpr // 2, tpr + 1) if even_passes(free, c)]
        for circuits in sorted({counts[0], counts[len(counts) // 2], counts[-1]}):
            s.circuit2f(key, "V%d" % circuits, circuits, free // circuits, 1, 1,
                        "25" if unit.count < 4 else "32", "32" if unit.count < 4 else "40",
                        2.0 * circuits)
        n = unit.count
        for speed, fan_id in enumerate(unit.fans):
            spec = fan_spec(line.series, fan_id, unit.rows, line.fins)
            s.fan(key, speed, spec[4], fan_id, n, fan_text(spec), spec[5], spec[6],
                  fan_price(fan_id, n) - 20.0 * speed * n)
            for code in line.fins:
                flow = module_flow(line.series, fan_id, unit.rows, code)
                sound = fan_sound(line.series, fan_id, unit.rows, code) + 10.0 * math.log10(n)
                s.fin(key, speed, spec[4], code, flow * n, sound, 6.0 * n * unit.rows,
                      "Z%d" % code, "F%d" % code)
        dims = casing(line, unit, FANS[unit.fans[0]][0])
        spec0 = fan_spec(line.series, unit.fans[0], unit.rows, line.fins)
        s.sound_points(s.product_index, fan_points(line, unit, dims))
        s.dimensions(key, dims, unit.fan_rows, unit.n, FANS[unit.fans[0]][0], line.kind,
                     [(c, unit_weight(line, unit, c, dims)) for c in line.fins],
                     (n, spec0, operating_inputs(line.series, unit.fans[0], unit.rows, line.fins, spec0)))
        s.accessory(key, 31, -1, "r", "E0",
                    ["Electric defrost", "400V", "", "", heater_text(defrost_kw(line, unit, ELECTRIC_DEFROST_W_PER_M2))],
                    180.0 * n)
        s.accessory(key, 33, -1, "r", "W0",
                    ["Water defrost", "Spray", heater_text(defrost_kw(line, unit, WATER_DEFROST_W_PER_M2)), "", ""],
                    260.0 * n)
        s.accessory(key, 80, -1, "b", "R0", ["Fan ring heater", "", heater_text(ring_kw(unit)), "", ""], 55.0 * n)
        s.accessory(key, 300, -1, "r", "S0", ["Service switch", "Lockable", "Switch", "IP65", ""], 95.0)
        s.accessory(key, 310, -1, "r", "S1", ["Drip tray heater", "Cable", "Heater", "400V", ""], 75.0 * n)
    return s


# ---------------------------------------------------------------------------
# Free-convection coolers: element Y4 free convection (code 21 -> type 22),
# tubes per row even from 2 to 26, three rows of which two are in use; no
# fan. Their capacity is rated by the free-convection processes (brine) or
# taken from the series file at 273 K and DT1 8 K (direct expansion).
FREE_CONVECTION_SIZES = [  # tubes per row, finned length m
    (4, 0.8), (6, 1.0), (8, 1.2), (8, 1.6), (10, 1.6), (12, 2.0), (14, 2.4), (16, 2.4),
    (18, 2.8), (20, 3.0), (24, 3.0), (26, 3.6)]


def free_convection(number, letter, start, code2, dx):
    s = Series(number, letter)
    # The standard fin spacing; the DX coolers also with the wider one their
    # selection's fin set holds, a unit apart from the standard one by its
    # B-product mark.
    fins = [(60, 1.0), (65, 0.95)] if dx else [(60, 1.0)]
    for i, (tpr, length) in enumerate(FREE_CONVECTION_SIZES):
        key = start + i
        area = tpr * length  # tube rows x metres, the coil's size
        name1 = "%d-%d" % (tpr, int(round(length * 10)))
        name2 = "%s%d-%d" % (code2, tpr, int(round(length * 10)))
        s.product(key, 21, tpr, 3, length, 2, name1, name2, 260.0 + 46.0 * area)
        if dx:
            name = "%s%d" % (code2, i + 1)
            # The two fewest circuits of even passes no longer than 24 m (one
            # where only one count gives such circuits).
            counts = [c for c in range(1, tpr + 1) if even_passes(tpr, c) and tpr // c * length <= 24.0]
            s.circuit2f(key, name, counts[0], tpr // counts[0], 1, 1, "10", "12", 0.0)
            if len(counts) > 1:
                s.circuit2f(key, name + "B", counts[1], tpr // counts[1], 1, 1, "10", "16", 12.0)
        else:
            # Circuits of even passes no longer than 16 m, the three fewest.
            counts = [c for c in range(1, tpr + 1) if even_passes(tpr, c) and tpr // c * length <= 16.0]
            for circuits in counts[:3]:
                s.circuit1f(key, circuits, tpr // circuits, 2, 4.0 * circuits)
        s.fan(key, 0, 6, 1, 1, "", "", "", 0.0)
        for code, factor in fins:
            s.fin(key, 0, 6, code, 0.012 * area, 0.0, 2.0 * area, "P%d" % code, "")
            if dx:
                for medium in HFC:
                    kw = 0.052 * area * factor * REFRIGERANT_FACTOR[medium]
                    s.capacity(key, medium, 0, 6, code, 8, 273, name, kw)
        s.sound_points(s.product_index, [(0.0, 0.0, 0.0)])
        a = int(length * 1000) + 160
        b = 3 * 40 + 220            # three rows of 40 mm and the side plates
        c = tpr * 40 + 160          # tubes of 40 mm pitch and the drip tray
        d, e = c, b + 40            # hung under the ceiling: the same box on its side
        dims = [a, b, c, d, e]
        tubes = tpr * 3
        sheet = 2.0 * (a * b + a * c + b * c) / 1.0e6
        s.dimensions(key, dims, 0, 0, 0, "none",
                     [(code, checks.coil_weight(21, tubes, length, code) + FREE_CONVECTION_CASING_KG_PER_M2 * sheet)
                      for code, _ in fins])
        block_kw = BLOCK_DEFROST_W_PER_M2 * checks.outer_surface(21, tubes, length, fins[0][0]) / 1000.0
        s.accessory(key, 61, -1, letter, "D0", ["Block defrost", "230V", "", "", heater_text(block_kw)],
                    40.0 + 18.0 * area)
        s.accessory(key, 300, -1, letter, "S0", ["Service switch", "Lockable", "Switch", "IP65", ""], 75.0)
        s.accessory(key, 310, -1, letter, "S1", ["Terminal box", "Wired", "Terminal", "IP54", ""],
                    55.0 + 24.0 * length)
        s.accessory(key, 500, -1, "b", "P0", ["Drip tray", "Sheet metal", "", "", ""], 25.0 + 18.0 * length)
        # The electric defrost of the sheet-metal tray: a heater cable along
        # the tray, sized by the unit's length.
        s.accessory(key, 33, -1, letter, "A0", ["Tray defrost", "230V", heater_text(TRAY_HEATER_W_PER_M * a / 1.0e6), "", ""],
                    30.0 + 22.0 * length)
        if dx:
            s.accessory(key, 510, -1, letter, "X0", ["Expansion valve", "TEV", "", "", ""], 110.0)
        s.accessory(key, 530, -1, letter, "K0", ["Drying coil", "", "", "", ""], 40.0 + 20.0 * length)
    return s


# ---------------------------------------------------------------------------
# The product lines.
def names(code, alt):
    """Block texts: fans (D for two rows of fans) and coil rows, and the
    alternative designation's block text."""
    def make(unit):
        size = "%d%s" % (unit.n, "D" if unit.fan_rows == 2 else "")
        return ("%s-%dR" % (size, unit.rows), "%s%s%d" % (alt, size, unit.rows))
    return make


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


def make_all():
    made = []
    for line in liquid_cooler_lines():
        made.append(one_phase(line, line.series * 100 + 1, dry_cooler_accessories))
    for line in air_cooler_lines():
        made.append(one_phase(line, line.series * 100 + 1, air_cooler_accessories))
    made.append(free_convection(59, "l", 5901, "KG", False))
    for line, media in condenser_lines():
        made.append(two_phase(line, line.series * 100 + 1, condenser_accessories, media, "cond"))
    for line, media in evaporator_lines():
        made.append(two_phase(line, line.series * 100 + 1, evaporator_accessories, media, "evap"))
    line = flooded_line()
    made.append(flooded(line, line.series * 100 + 1))
    made.append(free_convection(58, "r", 5801, "K", True))
    for s in made:
        s.size_connections()
    return made


# ---------------------------------------------------------------------------
# The series info texts (../seriesinfo/texts): the first line of each, the
# series' own description, is kept; the lines after it are written from the
# data, in Finnish, Swedish and English (the text of every other language).
INFO_FOLDER = os.path.join(HERE, "..", "seriesinfo", "texts")
INFO_FILES = {"fi": "Sarj%02d.txt", "sv": "Sarj%02dS.txt", "en": "Sarj%02dE.txt"}
INFO_WORDS = {
    "en": {"fan": ("fan", "fans"), "ec": "EC ", "range": "%s to %s", "of": " of Ø%d mm",
           "speeds": {2: " at two speeds", 3: " at three speeds"}, "or": ", or ",
           "rows": ("%s tube rows", " or "), "fins": ("fin spacing %s mm", "fin spacings %s mm", " and "),
           "none": "Without fans", "capacity": "Capacities %s kW, %s", "for": "for %s",
           "and": " and ", "liquid": "for glycol solutions and water", "brine": "for glycol and brine solutions",
           "lengths": "finned lengths %s m"},
    "fi": {"fan": ("puhallin", "puhallinta"), "ec": "EC-", "range": "%s–%s", "of": " Ø%d mm",
           "speeds": {2: " kahdella nopeudella", 3: " kolmella nopeudella"}, "or": " tai ",
           "rows": ("%s putkiriviä", " tai "), "fins": ("lamellijako %s mm", "lamellijaot %s mm", " ja "),
           "none": "Ilman puhaltimia", "capacity": "Tehot %s kW, %s", "for": "kylmäaineille %s",
           "and": " ja ", "liquid": "glykoliliuoksille ja vedelle", "brine": "glykoli- ja suolaliuoksille",
           "lengths": "lamellipituudet %s m"},
    "sv": {"fan": ("fläkt", "fläktar"), "ec": "EC-", "range": "%s–%s", "of": " Ø%d mm",
           "speeds": {2: " med två varvtal", 3: " med tre varvtal"}, "or": " eller ",
           "rows": ("%s rörrader", " eller "), "fins": ("lamelldelning %s mm", "lamelldelning %s mm", " och "),
           "none": "Utan fläktar", "capacity": "Kapaciteter %s kW vid %s", "for": "för %s",
           "and": " och ", "liquid": "för glykollösningar och vatten", "brine": "för glykol- och saltlösningar",
           "lengths": "lamellängder %s m"},
}
# The rating point of the capacities the texts state, by kind.
INFO_CONDITIONS = {
    "cond": {"en": "condensing at 40 °C, air 25 °C", "fi": "lauhtuminen 40 °C, ilma 25 °C",
             "sv": "kondensering 40 °C, luft 25 °C"},
    "dx": {"en": "evaporating at −10 °C, DT1 8 K", "fi": "höyrystyminen −10 °C, DT1 8 K",
           "sv": "förångning −10 °C, DT1 8 K"},
    "pumped": {"en": "evaporating at −30 °C, DT1 8 K", "fi": "höyrystyminen −30 °C, DT1 8 K",
               "sv": "förångning −30 °C, DT1 8 K"},
    "free": {"en": "evaporating at 0 °C, DT1 8 K", "fi": "höyrystyminen 0 °C, DT1 8 K",
             "sv": "förångning 0 °C, DT1 8 K"},
    "liquid": {"en": "glycol 40/35 °C, air 25 °C", "fi": "glykoli 40/35 °C, ilma 25 °C",
               "sv": "glykol 40/35 °C, luft 25 °C"},
    "air": {"en": "glycol −8/−5 °C, air 0 °C", "fi": "glykoli −8/−5 °C, ilma 0 °C",
            "sv": "glykol −8/−5 °C, luft 0 °C"},
}
AMMONIA_WORDS = {"en": "R717 (ammonia)", "fi": "R717 (ammoniakki)", "sv": "R717 (ammoniak)"}


def two_significant(x):
    digits = max(0, 1 - int(math.floor(math.log10(abs(x)))))
    return "%.*f" % (digits, round(x, digits))


def localised(text, language):
    return text if language == "en" else text.replace(".", ",")


def word_list(items, words):
    items = list(items)
    return items[0] if len(items) == 1 else ", ".join(items[:-1]) + words["and"] + items[-1]


def info_lines(s, tables, language):
    """The data lines of one series' info text."""
    w = INFO_WORDS[language]
    pus = tables.get("PU", [])
    fans = [pu for pu in pus if int(pu["1115"]) > 1 or pu.get("1606", "")]
    parts = []
    if fans:
        groups = []
        for d in sorted({checks.fan_diameter(pu) for pu in fans}):
            group = [pu for pu in fans if checks.fan_diameter(pu) == d]
            counts = sorted({int(pu["1116"]) for pu in group})
            speeds = len({pu["1115"] for pu in group})
            ec = all(int(pu["1115"]) // 1000 == 4 or int(pu["1115"]) == 1 for pu in group)
            count = w["range"] % (counts[0], counts[-1]) if counts[0] != counts[-1] else str(counts[0])
            noun = w["fan"][0 if counts[-1] == 1 else 1]
            groups.append(count + " " + (w["ec"] if ec else "") + noun + w["of"] % d + w["speeds"].get(speeds, ""))
        parts.append(w["or"].join(groups))
    else:
        parts.append(w["none"])
    rows = sorted({int(r["1105"]) for r in tables["LO"]})
    codes = sorted({int(r["1117"]) for r in tables["IV"]})
    if fans:
        parts.append(w["rows"][0] % w["rows"][1].join(str(r) for r in rows))
    pitches = [localised("%g" % p, language) for p in sorted({fin_pitch(c) for c in codes})]
    parts.append(w["fins"][0 if len(pitches) == 1 else 1] % word_list(pitches, w))
    if not fans:
        lengths = sorted({float(r["1301"]) for r in tables["LO"]})
        parts.append(w["lengths"] % (w["range"] % (localised("%g" % lengths[0], language),
                                                 localised("%g" % lengths[-1], language))))
    facts = "; ".join(parts) + "."
    facts = facts[0].upper() + facts[1:]
    context = CONTEXT
    capacities = [kw for kw in checks.rated_unit_capacities(s.number, tables, context) if kw > 0]
    media = checks.series_media(tables, s.number)
    if media:
        names = [AMMONIA_WORDS[language] if m == checks.R717 else checks.MEDIUM_NAMES[m] for m in media]
        medium_text = w["for"] % word_list(names, w)
        kind = ("cond" if s.number in checks.CONDENSER_SERIES else "free" if s.number == checks.FREE_CONVECTION_DX
                else "pumped" if s.number in checks.PUMPED_SERIES else "dx")
    else:
        liquid = s.number in checks.LIQUID_COOLER_SERIES
        medium_text = w["liquid" if liquid else "brine"]
        kind = "liquid" if liquid else "air"
    if capacities:
        lo, hi = min(capacities), max(capacities)
        rating = w["capacity"] % (w["range"] % (localised(two_significant(lo), language),
                                               localised(two_significant(hi), language)),
                                  INFO_CONDITIONS[kind][language])
        last = rating + "; " + medium_text + "."
    else:
        last = medium_text[0].upper() + medium_text[1:] + "."
    return [facts, last]


def write_info_texts(made):
    for s in made:
        tables = s.checked_tables()
        for language, pattern in INFO_FILES.items():
            path = os.path.join(INFO_FOLDER, pattern % s.number)
            with open(path, encoding="utf-8") as f:
                first = f.readline().rstrip("\n")
            with open(path, "w", encoding="utf-8") as f:
                f.write("\n".join([first] + info_lines(s, tables, language)) + "\n")


def picture_name(series, key, side):
    return "MP%02d_%d%s" % (series, key, side)


def write_drawings(all_series):
    """DR records and one metafile per record, for both models of a product."""
    folder = os.path.join(HERE, "drawings")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    os.makedirs(WMF_FOLDER, exist_ok=True)
    for old in os.listdir(WMF_FOLDER):
        if old.endswith(".wmf"):
            os.remove(os.path.join(WMF_FOLDER, old))
    rows = []
    for s in all_series:
        for key, a, b, c, d, e, fans_in_row, fan_rows, fan_d, kind in s.drawings:
            fans = fans_in_row if s.has_fans.get(key) else 0
            for side, width, height in (("V", b, c), ("H", d, e)):
                name = picture_name(s.number, key, side)
                meta, (nom_w, nom_h) = drawings.drawing(
                    a, width, height, side, drawings.Fans(fans, fan_rows, fan_d, kind))
                meta.save(os.path.join(WMF_FOLDER, name + ".wmf"))
                rows.append([s.number, key, side, "D1", name, nom_w, nom_h])
    write_table(os.path.join(folder, "DR.tsv"), [1121, 1200, 1632, 1633, 1634, 1202, 1203], rows)


def main():
    parser = argparse.ArgumentParser(description="Writes the sample product catalogue.")
    parser.add_argument("--scale", type=int, default=1,
                        help="repeat every product this many times (with --out)")
    parser.add_argument("--out", help="write the tables here instead of the tree")
    parser.add_argument("--series", help="with --out: write only these series (numbers, comma-separated)")
    args = parser.parse_args()
    if args.scale < 1 or args.scale > 1000 or (args.scale > 1 and not args.out):
        parser.error("--scale needs a count of 1 to 1000 and, above 1, --out")
    if args.series and not args.out:
        parser.error("--series needs --out")
    root = os.path.abspath(args.out) if args.out else HERE
    for folder in ("series", "refr"):
        shutil.rmtree(os.path.join(root, folder), ignore_errors=True)
    made = make_all()
    if args.series:
        wanted = {int(n) for n in args.series.split(",")}
        unknown = wanted - {s.number for s in made}
        if unknown:
            parser.error("no series %s in the catalogue" % ", ".join(map(str, sorted(unknown))))
        made = [s for s in made if s.number in wanted]
    for s in made:
        s.multiply(args.scale)
        s.write(root)
    if not args.out:
        write_drawings(made)
        write_info_texts(made)
        faults = checks.check_tree(HERE)
        for fault in faults:
            print("catalogue: " + fault, file=sys.stderr)
        if faults:
            sys.exit("catalogue: %d faults" % len(faults))


if __name__ == "__main__":
    main()
