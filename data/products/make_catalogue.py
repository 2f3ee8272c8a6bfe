#!/usr/bin/env python3
"""Writes the tables of the sample product catalogue.

Run from this folder after changing a series: python3 make_catalogue.py
The tables it writes (series/Sarj<NN>/*.tsv and refr/Sarj<NN>/H1.tsv) are
the sources the build compiles; they are kept in the tree. So are the
drawing records (drawings/DR.tsv, compiled into "AkDRW.DB") and their
pictures (../wmf/<name>.wmf, written by tools/wmf/drawings.py): one
drawing of the vertical ("V") and one of the horizontal ("H") model per
product.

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
walks grow with it:  python3 make_catalogue.py --scale 20 --out DIR
writes the tables into DIR/series and DIR/refr with every product repeated
20 times under keys of its own (key * 100 + copy), each copy with the
original's circuitings, fan rows, fin variants, capacity rows, sound points,
dimensions and accessories, so that blocks and fin variants both grow 20
times. The copies of a product follow each other, so every order above
still holds. No drawings are written then, and the tree is left alone.
"""
import argparse
import math
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "wmf"))
import drawings  # noqa: E402

WMF_FOLDER = os.path.join(HERE, "..", "wmf")

# Medium numbers of the refrigerant groups (substance code -> number).
R404A, R134A, R22, R717 = 8, 9, 10, 13
REFRIGERANT_FACTOR = {R404A: 1.0, R134A: 0.93, R22: 1.04, R717: 1.0}


def money(x):
    return "%.1f" % x


def prices(domestic):
    """Domestic, export and third-list prices of one row."""
    return [money(domestic), money(domestic * 1.18), money(domestic * 1.27)]


class Series:
    def __init__(self, number, letter):
        self.number = number
        self.letter = letter  # accessory and dimension side letter
        self.tables = {}
        self.refr = []
        self.product_index = 0
        self.fan_count = {}  # product -> fans of its largest fan row
        self.drawings = []   # (product, length, width, height, width H, height H, fans, name)

    def add(self, cls, columns, row):
        table = self.tables.setdefault(cls, {"columns": columns, "rows": []})
        assert table["columns"] == columns, cls
        table["rows"].append(row)

    def multiply(self, scale):
        """Repeats every product scale times under keys key * 100 + copy."""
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
                for copy in range(scale):
                    for row in by_key.get(key, []):
                        row = list(row)
                        row[key_index] = key * 100 + copy
                        out.append(row)
            return out

        for cls, table in self.tables.items():
            columns, rows = table["columns"], table["rows"]
            if cls == "LO":
                out = []
                for row in rows:
                    for copy in range(scale):
                        new = list(row)
                        new[0] = row[0] * 100 + copy
                        new[1] = len(out) + 1  # the sound key: the product's position
                        position.setdefault(row[1], []).append(new[1])
                        out.append(new)
                table["rows"] = out
            elif 1200 in columns:
                table["rows"] = keyed(rows, columns.index(1200))
        if "PK" in self.tables:
            table = self.tables["PK"]
            out = []
            groups = {}
            for row in table["rows"]:
                groups.setdefault(row[0], []).append(row)
            for group in sorted(groups):
                for new_group in position[group]:
                    out.extend([new_group] + list(row[1:]) for row in groups[group])
            out.sort(key=lambda row: row[0])
            table["rows"] = out
        self.refr = keyed(self.refr, 0)

    def write(self, root=HERE):
        folder = os.path.join(root, "series", "Sarj%02d" % self.number)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        for cls, table in self.tables.items():
            with open(os.path.join(folder, cls + ".tsv"), "w", encoding="utf-8") as f:
                f.write("# Generated by make_catalogue.py; edit the script, not this table.\n")
                f.write("\t".join(["id"] + [str(c) for c in table["columns"]]) + "\n")
                for i, row in enumerate(table["rows"], 1):
                    f.write("\t".join(["%08d" % i] + [str(v) for v in row]) + "\n")
        if self.refr:
            folder = os.path.join(root, "refr", "Sarj%02d" % self.number)
            shutil.rmtree(folder, ignore_errors=True)
            os.makedirs(folder)
            with open(os.path.join(folder, "H1.tsv"), "w", encoding="utf-8") as f:
                f.write("# Generated by make_catalogue.py; edit the script, not this table.\n")
                f.write("id\t1200\t1204\t1113\t1114\t1117\t1130\t1131\t1627\t1603\t1312\n")
                for i, row in enumerate(self.refr, 1):
                    f.write("\t".join(["%08d" % i] + [str(v) for v in row]) + "\n")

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
        self.fan_count[key] = max(count, self.fan_count.get(key, 0))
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

    def dimensions(self, key, a, b, c, d, e, fan_rows, weight_by_fin):
        """M1: the main dimensions A-E, the fan rows (@P) and the free texts; M2: weights by fin code."""
        cols = [1200, 1611, 1620, 1621, 1622, 1623]
        for sub, value in zip("ABCDE", (a, b, c, d, e)):
            self.add("M1", cols, [key, "b", "2", sub, sub, str(value)])
        self.add("M1", cols, [key, "b", "+", "@P", "", str(fan_rows)])
        self.add("M1", cols, [key, self.letter, "6", "@k", "", "M10"])
        self.add("M1", cols, [key, self.letter, "6", "K1", "", str(a // 2)])
        self.add("M1", cols, [key, "b", "A", "F", "", str(b + 60)])
        self.add("M1", cols, [key, self.letter, "E", "@V", "", "%.1f" % (a * b / 1.0e5)])
        self.add("M1", cols, [key, self.letter, "E", "G1", "", str(c)])
        self.add("M1", cols, [key, "b", "I", "@q", "", "2"])
        self.add("M1", cols, [key, "b", "I", "@r", "", "400"])
        # A record of the other hand is not read for this series' units.
        other = "r" if self.letter == "l" else "l"
        self.add("M1", cols, [key, other, "6", "K1", "", str(a // 2 + 80)])
        self.drawings.append((key, a, b, c, d, e))
        for code, weight in weight_by_fin:
            self.add("M2", [1200, 1117, 1611, 1620, 1621, 1623],
                     [key, code, "b", "E", "@m", "%.0f" % weight])
            self.add("M2", [1200, 1117, 1611, 1620, 1621, 1623],
                     [key, code, self.letter, "E", "W1", "%.0f" % (weight * 0.1)])

    def accessory(self, key, acc_type, variant, letter, code, texts, price):
        texts = (list(texts) + [""] * 5)[:5]
        self.add("V4", [1200, 1119, 1118, 1302, 1303, 1304, 1611, 1603, 1612, 1613, 1614,
                        1615, 1616],
                 [key, acc_type, variant] + prices(price) + [letter, code] + texts)

    def controller(self, key, fan_id, network, side, price):
        self.add("V3", [1200, 1115, 1114, 1119, 1302, 1303, 1611],
                 [key, fan_id, network, 1010, money(price), money(price * 1.18), side])


# Fan catalogue rows used (fan number, rpm, rated kW, current A).
AXT914 = {0: (7910, 950, 1.95, 3.6), 1: (7911, 720, 1.10, 2.3), 2: (7912, 600, 0.75, 1.7)}
ZENTRA254 = (3250, 1300, 0.016, 0.12)
MF625 = {0: (7631, 1500, 0.95, 1.9), 1: (7630, 1500, 0.78, 1.6)}


# Air flow of one fan at its coil (m³/s), by fan number, coil rows and
# fin-pitch code: the fan's operating point on the coil's air-side pressure
# drop, as the program's fan models and coil rating give it at the duty of
# the product kind, to 0.01 m³/s (0.001 for the small fans). A unit's
# catalogue air flow is its number of fans times this flow. A wider fin
# pitch lets more air through, so the flow rises with the fin code.
FAN_FLOW = {
    # AXT 914 on the Y5 coil of 32 tubes per row and 1.2 m per fan.
    (7910, 4): {7: 6.38, 8: 6.41, 10: 6.53},
    (7910, 5): {7: 5.96, 8: 6.00, 10: 6.13},
    (7910, 6): {7: 5.47, 8: 5.52, 10: 5.73},
    (7911, 4): {7: 4.72, 8: 4.75, 10: 4.86},
    (7911, 5): {7: 4.35, 8: 4.40, 10: 4.51},
    (7912, 4): {7: 3.49, 8: 3.52, 10: 3.59},
    (7912, 5): {7: 3.20, 8: 3.23, 10: 3.35},
    # Zentra 254 on the Y5 coil of 12 tubes per row and 0.5 m per fan.
    (3250, 4): {25: 0.236, 35: 0.239, 55: 0.241},
    # MF 625 on the U1 coil of 20 tubes per row, 6 rows and 1 m per fan.
    (7631, 6): {65: 4.60, 85: 4.66, 105: 4.70},
    (7630, 6): {65: 3.99, 85: 4.02, 105: 4.06},
}


def unit_flow(fan_id, rows, code, fans):
    """The catalogue air flow of a unit: its fans' flow at the coil."""
    return FAN_FLOW[(fan_id, rows)][code] * fans


def fan_text(d, rpm, kw, amp):
    return "%d|%d|%s|%s" % (d, rpm, ("%.3f" % kw).rstrip("0").rstrip("."), "%.2f" % amp)


def spread(n, pitch):
    """Fan centres along the coil, x from the unit's middle."""
    return [((i + 0.5) * pitch - n * pitch / 2.0, 0.0, 0.0) for i in range(n)]


# ---------------------------------------------------------------------------
# Liquid coolers: series 22 (Wevra-CA-G), element Y5 (code 4 -> type 11).
def liquid_coolers():
    s = Series(22, "l")
    blocks = [  # fans, rows, fan speed (AXT914 row), name, status
        (1, 4, 0, "WCAG 1-4R", "A"), (2, 4, 0, "WCAG 2-4R", "A"), (3, 4, 0, "WCAG 3-4R", "A"),
        (2, 6, 0, "WCAG 2-6R", "B"), (1, 4, 1, "WCAG 1-4R-L", "A"),
        (2, 4, 1, "WCAG 2-4R-L", "A"), (3, 4, 2, "WCAG 3-4R-S", "A")]
    fins = [7, 8, 10]  # fin-pitch codes
    for i, (n, rows, speed, name, status) in enumerate(blocks):
        key = 2201 + i
        tpr, length = 32, 1.2 * n
        suffix = ["", "L", "S"][speed]
        s.product(key, 4, tpr, rows, length, rows, name, "CAG-%d%d%s" % (n, rows, suffix),
                  2300.0 * n + 450.0 * rows - 150.0 * speed * n, status)
        free = tpr * rows
        for circuits in ([8, 16, 32] if rows == 4 else [16, 32, 48]):
            s.circuit1f(key, circuits, free // circuits, 2 if circuits <= 16 else 4,
                        8.0 * circuits)
        # One fan row, speed index 0: the product's only speed.
        fan_id, rpm, kw, amp = AXT914[speed]
        s.fan(key, 0, 1, fan_id, n, fan_text(914, rpm, kw, amp), "W914", str(rpm),
              610.0 * n - 60.0 * speed)
        for code in fins:
            flow = unit_flow(fan_id, rows, code, n)
            sound = 52.0 - 30.0 * math.log10(950.0 / rpm) + 10.0 * math.log10(n)
            s.fin(key, 0, 1, code, flow, sound, 40.0 * n, "L%d" % code, "F%d" % code)
        s.controller(key, fan_id, 1, "l", 380.0 + 120.0 * n)
        s.sound_points(s.product_index, [(x, 0.0, 1.1) for x, _, _ in spread(n, 1.2)])
        s.dimensions(key, 1200 * n + 300, 1250, 1100 + 150 * (rows // 6), 950, 620, 1,
                     [(c, 150.0 * n + 12.0 * rows * (11 - c)) for c in fins])
        s.accessory(key, 1, -1, "l", "V0", ["Water spray", "Nozzles", "0.2", "1.5", ""],
                    520.0 * n)
        s.accessory(key, 200, -1, "b", "F0", ["Flanges", "PN16", "DN65", "", ""], 240.0)
        s.accessory(key, 210, -1, "b", "T0", ["Threaded ends", "R2", "", "", ""], 90.0)
        s.accessory(key, 300, -1, "l", "S0", ["Service switch", "IP65", "", "", ""], 160.0 * n)
        s.accessory(key, 310, -1, "l", "S1", ["Switch cabinet", "IP54", "", "", ""], 420.0)
    return s


# ---------------------------------------------------------------------------
# Indirect air coolers: series 14 (Zentra-G), element Y5 (code 4 -> type 11),
# fans of 254 mm on 1/230V/50Hz.
def air_coolers():
    s = Series(14, "l")
    fins = [25, 35, 55]
    fan_id, rpm, kw, amp = ZENTRA254
    for i, n in enumerate([1, 2, 3, 4]):
        key = 1401 + i
        tpr, rows, length = 12, 4, 0.5 * n
        s.product(key, 4, tpr, rows, length, rows, "NZG %d-25" % n, "ZG%d" % n,
                  540.0 + 260.0 * n)
        free = tpr * rows
        for circuits in [2, 4, 6]:
            s.circuit1f(key, circuits, free // circuits, 2, 6.0 * circuits)
        s.fan(key, 0, 2, fan_id, n, fan_text(254, rpm, kw, amp), "Z254", "1300", 48.0 * n)
        for code in fins:
            s.fin(key, 0, 2, code, unit_flow(fan_id, rows, code, n),
                  26.0 + 10.0 * math.log10(n), 12.0 * n, "G%d" % code, "L%d" % code,
                  "A" if code != 55 else "B")
        s.sound_points(s.product_index, spread(n, 0.5))
        s.dimensions(key, 500 * n + 210, 520, 380, 310, 240, 1,
                     [(c, 14.0 * n + 1.5 * (60 - c) / 10.0) for c in fins])
        s.accessory(key, 31, -1, "l", "E0", ["Electric defrost", "230V", "0.4", "0.6", ""],
                    95.0 * n)
        s.accessory(key, 33, -1, "l", "W0", ["Brine defrost", "Coil", "", "", ""], 140.0 * n)
        s.accessory(key, 80, -1, "b", "R0", ["Fan ring heater", "", "0.05", "", ""], 35.0 * n)
        s.accessory(key, 200, -1, "b", "F0", ["Flanges", "PN10", "DN25", "", ""], 60.0)
        s.accessory(key, 210, -1, "b", "T0", ["Threaded ends", "R1", "", "", ""], 20.0)
    return s


# ---------------------------------------------------------------------------
# Free-convection brine coolers: series 59 (YKG), element Y4 free convection
# (code 21 -> type 22): tubes per row even from 2 to 26; no fan.
def free_convection_brine():
    s = Series(59, "l")
    for i, (tpr, length) in enumerate([(8, 1.0), (10, 1.5), (12, 2.0)]):
        key = 5901 + i
        s.product(key, 21, tpr, 3, length, 2, "YKG %d-%d" % (tpr, int(length * 10)),
                  "KG%d" % tpr, 380.0 + 210.0 * length * tpr / 8.0)
        for circuits in [1, 2, tpr // 2]:
            s.circuit1f(key, circuits, tpr // circuits, 2, 4.0 * circuits)
        s.fan(key, 0, 6, 1, 1, "", "", "", 0.0)
        for code in [60, 65]:
            s.fin(key, 0, 6, code, 0.06 * length * tpr / 8.0, 0.0, 0.0, "P%d" % code, "")
        s.sound_points(s.product_index, [(0.0, 0.0, 0.0)])
        s.dimensions(key, int(length * 1000) + 120, tpr * 40 + 90, 260, 200, 120, 1,
                     [(c, 9.0 * length * tpr / 8.0) for c in (60, 65)])
        s.accessory(key, 61, -1, "l", "D0", ["Block defrost", "230V", "0.3", "", ""],
                    70.0 * length)
        s.accessory(key, 500, -1, "b", "P0", ["Plate tray", "", "", "", ""], 45.0 * length)
        s.accessory(key, 530, -1, "l", "K0", ["Drying coil", "", "", "", ""], 90.0 * length)
    return s


# ---------------------------------------------------------------------------
# Evaporators with catalogue capacities: series 9 (Zentra), element Y5
# (code 4 -> type 11); the capacity rows lie in the refrigerant data file.
def evaporators():
    s = Series(9, "r")
    fins = [(25, 1.00), (35, 0.90), (55, 0.76)]  # code, capacity factor
    fan_id, rpm, kw, amp = ZENTRA254
    for i, n in enumerate([1, 2, 3]):
        key = 901 + i
        tpr, rows, length = 12, 4, 0.5 * n
        s.product(key, 4, tpr, rows, length, rows, "NZ %d-25" % n, "Z%d" % n,
                  560.0 + 270.0 * n)
        name = "NZ%d" % n
        s.circuit2f(key, name, 2 * n, 24 // n, 1, 1, "10", "16", 0.0)
        s.circuit2f(key, name + "B", 3 * n, 16 // n, 1, 1, "12", "22", 15.0)
        s.fan(key, 0, 2, fan_id, n, fan_text(254, rpm, kw, amp), "Z254", "1300", 48.0 * n)
        for code, cap in fins:
            s.fin(key, 0, 2, code, unit_flow(fan_id, rows, code, n),
                  26.0 + 10.0 * math.log10(n), 12.0 * n, "D%d" % code, "L%d" % code)
            for medium in (R404A, R134A, R22):
                for dt1 in (5, 7, 10, 15):
                    for temp in (243, 253, 263, 268, 273):
                        kw_row = (1.05 * n * cap * dt1 / 8.0 * (1.0 + 0.012 * (temp - 263)) *
                                  REFRIGERANT_FACTOR[medium])
                        s.refr_capacity(key, medium, 0, 2, code, dt1, temp, name, kw_row)
        s.sound_points(s.product_index, spread(n, 0.5))
        s.dimensions(key, 500 * n + 210, 520, 380, 310, 240, 1,
                     [(c, 13.0 * n + 1.5 * (60 - c) / 10.0) for c, _ in fins])
        s.accessory(key, 31, -1, "r", "E0", ["Electric defrost", "230V", "0.4", "0.6", ""],
                    95.0 * n)
        s.accessory(key, 32, -1, "r", "H0", ["Hot-gas defrost", "Tray", "", "", ""], 120.0 * n)
        s.accessory(key, 80, -1, "b", "R0", ["Fan ring heater", "", "0.05", "", ""], 35.0 * n)
    return s


# ---------------------------------------------------------------------------
# Free-convection DX coolers: series 58 (YK), element Y4 free convection
# (code 21 -> type 22); capacity rows at 273 K and DT1 8 K in the series file.
def free_convection_dx():
    s = Series(58, "r")
    for i, (tpr, length) in enumerate([(8, 1.0), (10, 1.5), (12, 2.0)]):
        key = 5801 + i
        s.product(key, 21, tpr, 3, length, 2, "YK %d-%d" % (tpr, int(length * 10)),
                  "K%d" % tpr, 360.0 + 200.0 * length * tpr / 8.0)
        name = "K%d" % tpr
        s.circuit2f(key, name, 1, tpr, 1, 1, "10", "12", 0.0)
        s.circuit2f(key, name + "B", 2, tpr // 2, 1, 1, "10", "16", 12.0)
        s.fan(key, 0, 6, 1, 1, "", "", "", 0.0)
        for code, factor in [(60, 1.0), (65, 0.96)]:
            s.fin(key, 0, 6, code, 0.06 * length * tpr / 8.0, 0.0, 0.0, "P%d" % code, "")
            for medium in (R404A, R134A, R22):
                kw_row = 0.42 * length * tpr / 8.0 * factor * REFRIGERANT_FACTOR[medium]
                s.capacity(key, medium, 0, 6, code, 8, 273, name, kw_row)
        s.sound_points(s.product_index, [(0.0, 0.0, 0.0)])
        s.dimensions(key, int(length * 1000) + 120, tpr * 40 + 90, 260, 200, 120, 1,
                     [(c, 8.5 * length * tpr / 8.0) for c in (60, 65)])
        s.accessory(key, 61, -1, "r", "D0", ["Block defrost", "230V", "0.3", "", ""],
                    70.0 * length)
        s.accessory(key, 500, -1, "b", "P0", ["Plate tray", "", "", "", ""], 45.0 * length)
        s.accessory(key, 510, -1, "r", "X0", ["Expansion valve", "TEV", "", "", ""], 110.0)
        s.accessory(key, 530, -1, "r", "K0", ["Drying coil", "", "", "", ""], 90.0 * length)
    return s


# ---------------------------------------------------------------------------
# Condensers, with or without a subcooling section: series 18 (Wevra-CA),
# element Y5 (code 4 -> type 11); capacity rows at 313 K and DT1 15 K.
def condensers():
    s = Series(18, "r")
    fins = [(7, 1.00), (8, 0.98), (10, 0.93)]  # code, capacity factor
    for i, (n, rows) in enumerate([(1, 4), (2, 4), (3, 4), (2, 5)]):
        key = 1801 + i
        tpr, length = 32, 1.2 * n
        s.product(key, 4, tpr, rows, length, rows, "WCA %d-%dR" % (n, rows), "CA-%d%d" % (n, rows),
                  2100.0 * n + 420.0 * rows)
        name = "W%d%d" % (n, rows)
        free = tpr * rows
        s.circuit2f(key, name, 8 * n, free // (8 * n), n, n, "35", "28", 0.0)
        s.circuit2f(key, name + "B", 16 * n, free // (16 * n), 2 * n, 2 * n, "42", "35", 30.0)
        for speed, (fan_id, rpm, kw, amp) in AXT914.items():
            s.fan(key, speed, 1, fan_id, n, fan_text(914, rpm, kw, amp), "W914", str(rpm),
                  600.0 * n - 55.0 * speed)
            for code, cap in fins:
                flow = unit_flow(fan_id, rows, code, n)
                sound = 52.0 - 30.0 * math.log10(950.0 / rpm) + 10.0 * math.log10(n)
                s.fin(key, speed, 1, code, flow, sound, 38.0 * n, "C%d" % code, "F%d" % code)
                for medium in (R404A, R134A, R22):
                    kw_row = (36.0 * n * (rpm / 950.0) ** 0.55 * cap * (rows / 4.0) ** 0.6 *
                              REFRIGERANT_FACTOR[medium])
                    s.capacity(key, medium, speed, 1, code, 15, 313, name, kw_row)
            s.controller(key, fan_id, 1, "r", 360.0 + 120.0 * n)
        s.sound_points(s.product_index, [(x, 0.0, 1.1) for x, _, _ in spread(n, 1.2)])
        s.dimensions(key, 1200 * n + 300, 1250, 1100, 950, 620, 1,
                     [(c, 140.0 * n + 12.0 * rows * (11 - c)) for c, _ in fins])
        s.accessory(key, 200, -1, "r", "F0", ["Brazed stubs", "Cu", "", "", ""], 0.0)
        s.accessory(key, 210, -1, "r", "V0", ["Rotalock valves", "", "", "", ""], 180.0 * n)
        s.accessory(key, 300, -1, "b", "S0", ["Service switch", "IP65", "", "", ""], 160.0 * n)
        s.accessory(key, 310, -1, "b", "S1", ["Switch cabinet", "IP54", "", "", ""], 420.0)
    return s


# ---------------------------------------------------------------------------
# Flooded (pump-circulated) ammonia evaporators: series 54 (Voltari ZZ),
# element U1 (code 8 -> type 19), galvanised steel; rated by their process.
def flooded():
    s = Series(54, "r")
    fins = [65, 85, 105]
    for i, n in enumerate([2, 3, 4]):
        key = 5401 + i
        tpr, rows, length = 20, 6, 1.0 * n
        s.product(key, 8, tpr, rows, length, rows, "NVZZ %d-625" % n, "ZZ%d" % n,
                  4200.0 + 1900.0 * n)
        free = tpr * rows
        for circuits in [10, 15, 20]:
            s.circuit2f(key, "V%d" % circuits, circuits, free // circuits, 1, 1, "25", "32",
                        10.0 * circuits)
        for speed, (fan_id, rpm, kw, amp) in MF625.items():
            s.fan(key, speed, 1, fan_id, n, fan_text(625, rpm, kw, amp), "M625", str(rpm),
                  520.0 * n - 40.0 * speed)
            for code in fins:
                flow = unit_flow(fan_id, rows, code, n)
                sound = (50.0 if speed == 0 else 47.0) + 10.0 * math.log10(n)
                s.fin(key, speed, 1, code, flow, sound, 60.0 * n, "Z%d" % code, "F%d" % code)
        s.sound_points(s.product_index, spread(n, 1.0))
        s.dimensions(key, 1000 * n + 400, 1300, 900, 820, 700, 1,
                     [(c, 260.0 * n + 20.0 * (150 - c) / 10.0) for c in fins])
        s.accessory(key, 31, -1, "r", "E0", ["Electric defrost", "400V", "4.5", "6.0", ""],
                    380.0 * n)
        s.accessory(key, 33, -1, "r", "W0", ["Water defrost", "Spray", "", "", ""], 460.0 * n)
        s.accessory(key, 80, -1, "b", "R0", ["Fan ring heater", "", "0.2", "", ""], 55.0 * n)
    return s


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
        for key, a, b, c, d, e in s.drawings:
            fans = s.fan_count.get(key, 0)
            for side, width, height in (("V", b, c), ("H", d, e)):
                name = picture_name(s.number, key, side)
                meta, (nom_w, nom_h) = drawings.drawing(
                    a, width, height, fans, side, "%s  %d" % (name, key))
                meta.save(os.path.join(WMF_FOLDER, name + ".wmf"))
                rows.append([s.number, key, side, "D1", name, nom_w, nom_h])
    with open(os.path.join(folder, "DR.tsv"), "w", encoding="utf-8") as f:
        f.write("# Generated by make_catalogue.py; edit the script, not this table.\n")
        f.write("id\t1121\t1200\t1632\t1633\t1634\t1202\t1203\n")
        for i, row in enumerate(rows, 1):
            f.write("\t".join(["%08d" % i] + [str(v) for v in row]) + "\n")


def main():
    parser = argparse.ArgumentParser(description="Writes the sample product catalogue.")
    parser.add_argument("--scale", type=int, default=1,
                        help="repeat every product this many times (with --out)")
    parser.add_argument("--out", help="write the tables here instead of the tree")
    args = parser.parse_args()
    if args.scale < 1 or (args.scale > 1 and not args.out):
        parser.error("--scale needs a positive count and, above 1, --out")
    root = os.path.abspath(args.out) if args.out else HERE
    for folder in ("series", "refr"):
        shutil.rmtree(os.path.join(root, folder), ignore_errors=True)
    made = []
    for make in (liquid_coolers, air_coolers, free_convection_brine, evaporators,
                 free_convection_dx, condensers, flooded):
        s = make()
        s.multiply(args.scale)
        s.write(root)
        made.append(s)
    if not args.out:
        write_drawings(made)


if __name__ == "__main__":
    main()
