#!/usr/bin/env python3
"""Checks the sample product catalogue against what a maker's data always
satisfy, and the physics the generator (make_catalogue.py) sizes it by.

Run over the tables in the tree (the build does, and stops on a fault):
    python3 catalogue_checks.py [--root FOLDER]
Each fault names the series, the product key and what is wrong; the exit
status is 1 when there is one.

What is checked, per series (the tables of one series are a dictionary of
class name -> list of rows, each row a dictionary of attribute number ->
text, as the table files hold them):
  - heaters: the defrost power (electric, water and brine defrost, the
    free-convection block heater) per m2 of the coil's outer surface at its
    densest fin, the tray heater per metre of unit length, the fan-ring
    heater per metre of ring; a fan-ring heater only on a unit with fans;
  - weights: kg per m2 of outer surface of every fin variant, by the coil's
    tube material (copper and stainless tubes with aluminium fins, hot-dip
    galvanised steel, free convection);
  - connections: the refrigerant velocity in every inlet and outlet of
    every two-phase circuiting at the rated capacity, for every refrigerant
    the series lists: discharge gas 10-18 m/s, liquid 0.5-1.2 m/s, suction
    gas 8-20 m/s (R717 up to 25 m/s), the upper bound for every
    refrigerant and the lower bound for the one that needs the larger
    pipe, unless the connection is already the smallest size;
  - designations: every unit (product, fan row, fin variant and, in the
    full designations, circuiting) has a designation of its own in each of
    the maker's and the alternative designation systems;
  - sound: every fan row with a fan model uses a fan whose model has sound
    data, and every unit with fans carries a catalogue sound level;
  - motors: the fan of every unit with an IEC motor works within the
    motor's maximum shaft load at its operating point at the series' rated
    duty (fan_points.tsv, which gives the load at 1.2 kg/m3 and the
    program's fan models know the motor's maximum: a motor allowed its
    maximum in air of 20 C and above, and that times the density / 1.2 in
    colder air, is then within it at this point in air of any
    temperature);
  - packing volume: between the box of the larger model and 1.5 times it;
  - quantity: the other data's quantity, printed as pieces, is a count;
  - info texts: the fan diameters, the range of fan counts, the capacity
    range and the refrigerants that each series' info texts name are those
    of its data, the capacity range that of the units its selection lists
    at the text's conditions (unit_ratings.tsv, written by the fan_points
    tool from the selection's lists; the selection tests hold the pages
    against the lists themselves).

The rated capacity of a unit, by which the connections are sized, is read
from the catalogue: the condensers' rows at 313 K and DT1 15 K; the
direct-expansion evaporators' rows at DT1 8 K and 263 K, the ammonia
(pump-circulated) evaporators' at DT1 8 K and 243 K (interpolated), both
sensible capacities raised to the total by the evaporator factor of the
air; the free-convection DX coolers' rows at 273 K, 8 K; the flooded
evaporators' from their fans' operating points (fan_points.tsv), at DT1
8 K and 243 K.
"""
import argparse
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))

# ---------------------------------------------------------------------------
# Coil geometry of the element families by block element code (1103):
# tube pitch s1, row pitch s2, tube outer diameter after expansion d_o,
# inner diameter d_i (mm); thin and thick fin thickness (mm) with the first
# fin-pitch code of the thick fins; fin-surface factor; fin density
# (kg/m3); tube mass (kg per metre of tube); zinc of hot-dip galvanising
# (kg per m2 of outer surface).
ELEMENT_GEOMETRY = {
    0: (64.0, 32.0, 17.72, 16.0, 0.18, 0.27, 25, 1.02, 2700.0, 0.232, 0.0),
    1: (64.0, 32.0, 17.75, 15.0, 0.18, 0.27, 25, 1.02, 2700.0, 0.395, 0.0),
    2: (64.0, 32.0, 17.68, 15.6, 0.18, 0.27, 25, 1.02, 2700.0, 0.281, 0.0),
    4: (35.0, 30.31, 13.53, 11.94, 0.18, 0.25, 25, 1.02, 2700.0, 0.132, 0.0),
    6: (35.0, 30.31, 13.53, 11.94, 0.18, 0.18, 25, 1.02, 2700.0, 0.132, 0.0),
    8: (57.74, 50.0, 20.2, 18.0, 0.41, 0.41, 0, 1.0, 7850.0, 0.469, 0.55),
    10: (57.74, 50.0, 20.0, 18.6, 0.40, 0.40, 0, 1.02, 2700.0, 0.380, 0.0),
    21: (40.0, 40.0, 13.53, 11.88, 0.25, 0.25, 0, 1.02, 2700.0, 0.142, 0.0),
}
FREE_CONVECTION_ELEMENT = 21
GALVANISED_ELEMENTS = (8,)
STEEL_PIPE_ELEMENTS = (1, 2, 8)  # steel and stainless tubes: steel connections


def fin_pitch(code):
    """The fin pitch of a fin-pitch code in mm."""
    if code <= 7:
        return (code + 16) / 10.0
    if code == 8:
        return 2.3
    if code == 16:
        return 3.08
    if code <= 145:
        return (code + 15) / 10.0
    return {146: 18.0, 147: 20.0, 148: 24.0, 149: 25.0}[code]


def fin_thickness(element, code):
    g = ELEMENT_GEOMETRY[element]
    return g[5] if g[6] and code >= g[6] else g[4]


def surface_per_tube_metre(element, code):
    """Outer (air-side) surface per metre of tube, m2/m: both faces of the
    fins between the collars, and the tube between the fins."""
    s1, s2, d_o, _, _, _, _, f, _, _, _ = ELEMENT_GEOMETRY[element]
    t = fin_thickness(element, code)
    d_c = d_o + 1.83 * t
    fin = 2.0 * f * (s1 * s2 - math.pi * d_c ** 2 / 4.0)
    return (fin / fin_pitch(code) + math.pi * d_o) / 1000.0


def outer_surface(element, tubes, length, code):
    """The coil's outer surface in m2: tubes x finned length (m)."""
    return tubes * length * surface_per_tube_metre(element, code)


def coil_weight(element, tubes, length, code):
    """The coil's dry weight in kg: tubes with their bends and headers,
    fins, and the zinc of a hot-dip galvanised coil."""
    s1, s2, d_o, _, _, _, _, _, density, tube_kg, zinc = ELEMENT_GEOMETRY[element]
    t = fin_thickness(element, code)
    d_c = d_o + 1.83 * t
    fins = tubes * length * 1000.0 / fin_pitch(code) * (s1 * s2 - math.pi * d_c ** 2 / 4.0) * 1e-6 \
        * t * 1e-3 * density
    return tubes * length * tube_kg * 1.2 + fins + zinc * outer_surface(element, tubes, length, code)


def fan_weight(diameter_mm):
    """One fan with its motor, guard and plate, kg."""
    return 55.0 * (diameter_mm / 1000.0) ** 2.4


# ---------------------------------------------------------------------------
# Refrigerants. Medium numbers of the capacity rows (1204).
R404A, R134A, R22, R717 = 8, 9, 10, 13
MEDIUM_NAMES = {R404A: "R404A", R134A: "R134a", R22: "R22", R717: "R717"}
# Condensing at 40 C: density of the discharge gas (about 25-60 K of
# superheat) and of the liquid, kg/m3, and the enthalpy given off from the
# discharge gas to the subcooled liquid, kJ/kg.
CONDENSING = {R404A: (76.0, 963.0, 148.0), R134A: (45.0, 1147.0, 187.0),
              R22: (55.0, 1128.0, 194.0), R717: (9.3, 579.0, 1250.0)}
# Evaporating at -30, -10 and 0 C with 5 K of superheat: suction gas
# density kg/m3 and the enthalpy taken up from liquid at 35 C, kJ/kg; the
# density of that liquid. For the pump-circulated ammonia units: the
# density of the pumped liquid at -30 C, its latent heat and the
# circulation rate.
EVAPORATING = {
    R404A: {243: (10.3, 103.0), 263: (21.0, 112.0), 273: (29.5, 116.0)},
    R134A: {243: (4.3, 142.0), 263: (9.8, 148.0), 273: (14.0, 152.0)},
    R22: {243: (7.2, 155.0), 263: (14.8, 161.0), 273: (20.5, 164.0)},
    R717: {243: (0.95, 1050.0), 263: (2.35, 1076.0), 273: (3.4, 1088.0)},
}
LIQUID_35C = {R404A: 990.0, R134A: 1168.0, R22: 1146.0, R717: 588.0}
PUMPED_R717 = (678.0, 1360.0, 4.0)

# Connection pipes: outer diameter text, inner diameter mm.
COPPER_PIPES = [("10", 8.4), ("12", 10.0), ("16", 14.0), ("18", 16.0), ("22", 20.0), ("28", 26.0),
                ("35", 32.0), ("42", 39.0), ("54", 50.0), ("64", 60.0), ("76", 72.0), ("89", 85.0),
                ("108", 103.0)]
STEEL_PIPES = [("21.3", 17.3), ("26.9", 22.3), ("33.7", 28.5), ("42.4", 37.2), ("48.3", 43.1),
               ("60.3", 54.5), ("76.1", 70.3), ("88.9", 82.5), ("114.3", 107.1)]
PIPE_INNER = dict(COPPER_PIPES + STEEL_PIPES)

# The usual velocity ranges at the rated capacity, m/s.
GAS_RANGE = (10.0, 18.0)
LIQUID_RANGE = (0.5, 1.2)
SUCTION_RANGE = (8.0, 20.0)
SUCTION_RANGE_R717 = (8.0, 25.0)

# Series whose evaporators run pump-circulated on ammonia (their ammonia
# rows are rated at -30 C) and the flooded evaporators.
PUMPED_SERIES = (28, 30, 36, 44, 50, 54)
FLOODED_SERIES = 54
FREE_CONVECTION_DX = 58
CONDENSER_SERIES = (18, 19, 20, 21, 38, 52, 56)


def pipe_area(text):
    d = PIPE_INNER[text] / 1000.0
    return math.pi * d * d / 4.0


def connection_flows(kind, medium, kw, temp):
    """Volume flows (m3/s) in the inlet and the outlet at a capacity kw:
    kind "cond" (discharge gas in, liquid out), "dx" (liquid in, suction
    gas out) or "pumped" (pumped liquid in, the return's dry vapour out),
    with the ranges their velocities belong in."""
    if kind == "cond":
        rho_gas, rho_liquid, dh = CONDENSING[medium]
        m = kw / dh
        return (m / rho_gas, GAS_RANGE), (m / rho_liquid, LIQUID_RANGE)
    suction = SUCTION_RANGE_R717 if medium == R717 else SUCTION_RANGE
    if kind == "pumped" and medium == R717:
        rho_liquid, latent, rate = PUMPED_R717
        m = kw / latent
        return (rate * m / rho_liquid, LIQUID_RANGE), (m / EVAPORATING[medium][temp][0], suction)
    rho_gas, dh = EVAPORATING[medium][temp]
    m = kw / dh
    return (m / LIQUID_35C[medium], LIQUID_RANGE), (m / rho_gas, suction)


def smallest_pipe(pipes, flows_per_connection, limit_index=1):
    """The smallest pipe whose velocity stays within the upper bound for
    every (flow, range) given; the largest when none does."""
    for text, _ in pipes:
        a = pipe_area(text)
        if all(q / a <= r[limit_index] for q, r in flows_per_connection):
            return text
    return pipes[-1][0]


# ---------------------------------------------------------------------------
# Reading the tables.
def read_table(path):
    rows = []
    columns = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if columns is None:
                columns = cells[1:]
                continue
            rows.append(dict(zip(columns, cells[1:])))
    return rows


def read_series(root, number):
    tables = {}
    folder = os.path.join(root, "series", "Sarj%02d" % number)
    for name in sorted(os.listdir(folder)):
        if name.endswith(".tsv"):
            tables[name[:-4]] = read_table(os.path.join(folder, name))
    refr = os.path.join(root, "refr", "Sarj%02d" % number, "H1.tsv")
    tables["REFR"] = read_table(refr) if os.path.exists(refr) else []
    return tables


def series_numbers(root):
    return sorted(int(n[4:]) for n in os.listdir(os.path.join(root, "series")) if n.startswith("Sarj"))


def measured_rows(path):
    """The fields of each row of a table the fan-point tool writes, past its
    comments and its heading row; none when the table is not there."""
    if not os.path.exists(path):
        return
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or line.startswith("series"):
                continue
            yield line.rstrip("\n").split("\t")


def read_fan_points(path):
    return {(int(v[0]), int(v[1]), int(v[2]), int(v[3])): tuple(float(x) for x in v[4:13])
            for v in measured_rows(path)}


def read_unit_ratings(path):
    """The capacities of the units their series' selection lists at their
    info texts' conditions (unit_ratings.tsv): (series, product, speed
    index, fan, fin code) -> kW."""
    return {tuple(int(x) for x in v[:5]): float(v[5]) for v in measured_rows(path)}


def read_standard_pitches(source):
    """The standard fin-pitch codes by series, from the selection engines'
    table (a fin pitch outside it makes a unit a B product)."""
    with open(os.path.join(source, "program", "selection", "PLCCalc1.cpp"), encoding="utf-8") as f:
        text = f.read()
    table = text[text.index("kStandardPitches[]"):]
    table = table[:table.index("};")]
    out = {}
    for series, codes in re.findall(r"\{\{([\d, ]+)\},\s*\{([\d, ]+)\}\}", table):
        for s in series.split(","):
            out[int(s)] = {int(c) for c in codes.split(",")}
    return out


class Context:
    """What the checks read besides the series' own tables: the fans'
    operating points, the designation templates, the info texts, the
    standard fin pitches by series and the units' ratings at their info
    texts' conditions."""

    def __init__(self, fan_points, templates, info_texts, standard_pitches=None, unit_ratings=None):
        self.fan_points = fan_points
        self.templates = templates    # series -> {"full", "alt", "short", "altshort"}
        self.info_texts = info_texts  # series -> {"fi", "sv", "en"} texts
        self.standard_pitches = standard_pitches or {}  # series -> fin codes
        self.unit_ratings = unit_ratings or {}  # (series, product, speed, fan, fin) -> kW


def load_context(source=SOURCE, root=HERE):
    return Context(read_fan_points(os.path.join(root, "fan_points.tsv")), read_templates(source),
                   read_info_texts(os.path.join(source, "data", "seriesinfo", "texts")),
                   read_standard_pitches(source), read_unit_ratings(os.path.join(root, "unit_ratings.tsv")))


def read_templates(source):
    """The designation templates by series: the full ones (texts 42001 +
    series, 40001 + series) and the alternative short one (41001 + series)
    from the language texts, the maker's short one from the program's
    fixed table."""
    texts = {}
    folder = os.path.join(source, "data", "lang")
    for name in os.listdir(folder):
        if not name.endswith(".tsv"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            for line in f:
                cells = line.rstrip("\n").split("\t")
                if len(cells) > 1 and cells[0].isdigit():
                    texts[int(cells[0])] = cells[1]
    short = {}
    with open(os.path.join(source, "program", "records", "PTypeCode.cpp"), encoding="utf-8") as f:
        for m in re.finditer(r'"([^"]*)",\s*//\s*(\d+)', f.read()):
            short[int(m.group(2))] = m.group(1)
    out = {}
    for s in range(62):
        out[s] = {"full": texts.get(42001 + s, ""), "alt": texts.get(40001 + s, ""),
                  "altshort": texts.get(41001 + s, ""), "short": short.get(s, "")}
    return out


def read_info_texts(folder):
    out = {}
    for name in os.listdir(folder):
        m = re.match(r"Sarj(\d+)([ES]?)\.txt$", name)
        if m:
            language = {"": "fi", "S": "sv", "E": "en"}[m.group(2)]
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                out.setdefault(int(m.group(1)), {})[language] = f.read()
    return out


def by_key(rows, key="1200"):
    out = {}
    for row in rows:
        out.setdefault(int(row[key]), []).append(row)
    return out


def number(text):
    return float(text.replace(",", "."))


# ---------------------------------------------------------------------------
# What a unit is made of.
def block_tubes(lo):
    return int(lo["1104"]) * int(lo["1105"])


def fan_diameter(pu):
    text = pu.get("1606", "")
    return int(text.split("|")[0]) if text else 0


def has_fans(pus):
    return any(int(pu["1115"]) > 1 or pu.get("1606", "") for pu in pus)


def fin_codes(ivs):
    return sorted({int(iv["1117"]) for iv in ivs})


def series_media(tables, number_=None):
    """The refrigerants of a series: those of its capacity rows, R717 for
    the flooded evaporators, which are rated by their process."""
    if number_ == FLOODED_SERIES:
        return [R717]
    rows = tables.get("H1", []) + tables.get("REFR", [])
    return sorted({int(r["1204"]) for r in rows})


def dimension(m1_rows, key):
    for row in m1_rows:
        if row["1621"] == key:
            return row["1623"]
    return None


# ---------------------------------------------------------------------------
# The checks. Each returns a list of fault texts.
HEATER_PER_SURFACE = {"forced": (40.0, 120.0), "free": (6.0, 25.0)}   # W/m2
TRAY_HEATER_PER_METRE = (150.0, 600.0)    # W per metre of unit length
RING_HEATER_PER_METRE = (60.0, 200.0)     # W per metre of fan ring
WEIGHT_PER_SURFACE = {"copper": (0.7, 4.5), "galvanised": (2.5, 9.0), "free": (0.6, 2.5)}  # kg/m2


def check_heaters(number_, tables, context=None):
    faults = []
    los = {int(r["1200"]): r for r in tables.get("LO", [])}
    ivs, pus, m1 = by_key(tables.get("IV", [])), by_key(tables.get("PU", [])), by_key(tables.get("M1", []))
    for row in tables.get("V4", []):
        key, kind = int(row["1200"]), int(row["1119"])
        lo = los.get(key)
        if lo is None:
            continue
        where = "series %d product %d accessory %d" % (number_, key, kind)
        element = int(lo["1103"])
        try:
            if kind == 33 and element == FREE_CONVECTION_ELEMENT:
                # The free-convection units' tray defrost: a cable along the
                # tray, by the unit's length.
                kw = number(row["1614"])
                length = number(dimension(m1.get(key, []), "A")) / 1000.0
                w = 1000.0 * kw / length
                if not TRAY_HEATER_PER_METRE[0] <= w <= TRAY_HEATER_PER_METRE[1]:
                    faults.append("%s: tray defrost %.2f kW is %.0f W per metre of %.2f m, not %g-%g"
                                  % ((where, kw, w, length) + TRAY_HEATER_PER_METRE))
            elif kind in (31, 33, 61):
                kw = number(row["1614"] if kind == 33 else row["1616"])
                codes = fin_codes(ivs.get(key, []))
                surface = outer_surface(element, block_tubes(lo), number(lo["1301"]), codes[0])
                lo_w, hi_w = HEATER_PER_SURFACE["free" if element == FREE_CONVECTION_ELEMENT else "forced"]
                w = 1000.0 * kw / surface
                if not lo_w <= w <= hi_w:
                    faults.append("%s: defrost %.2f kW is %.0f W/m2 of %.1f m2 outer surface, not %g-%g"
                                  % (where, kw, w, surface, lo_w, hi_w))
            elif kind == 32:
                kw = number(row["1616"])
                length = number(dimension(m1.get(key, []), "A")) / 1000.0
                w = 1000.0 * kw / length
                if not TRAY_HEATER_PER_METRE[0] <= w <= TRAY_HEATER_PER_METRE[1]:
                    faults.append("%s: tray heater %.2f kW is %.0f W per metre of %.2f m, not %g-%g"
                                  % ((where, kw, w, length) + TRAY_HEATER_PER_METRE))
            elif kind == 80:
                fans = pus.get(key, [])
                if not has_fans(fans):
                    faults.append("%s: a fan-ring heater on a unit without fans" % where)
                    continue
                kw = number(row["1614"])
                ring = int(fans[0]["1116"]) * math.pi * fan_diameter(fans[0]) / 1000.0
                w = 1000.0 * kw / ring
                if not RING_HEATER_PER_METRE[0] <= w <= RING_HEATER_PER_METRE[1]:
                    faults.append("%s: ring heater %.2f kW is %.0f W per metre of %.2f m of ring, not %g-%g"
                                  % ((where, kw, w, ring) + RING_HEATER_PER_METRE))
        except (ValueError, KeyError, IndexError):
            faults.append("%s: the heater's power or the unit's size cannot be read" % where)
    return faults


def check_weights(number_, tables, context=None):
    faults = []
    los = {int(r["1200"]): r for r in tables.get("LO", [])}
    for row in tables.get("M2", []):
        if row["1621"] != "@m":
            continue
        key, code = int(row["1200"]), int(row["1117"])
        lo = los.get(key)
        if lo is None:
            faults.append("series %d: a weight of product %d, which the series does not hold" % (number_, key))
            continue
        element = int(lo["1103"])
        surface = outer_surface(element, block_tubes(lo), number(lo["1301"]), code)
        kg = number(row["1623"])
        kind = ("free" if element == FREE_CONVECTION_ELEMENT else
                "galvanised" if element in GALVANISED_ELEMENTS else "copper")
        low, high = WEIGHT_PER_SURFACE[kind]
        if not low * surface <= kg <= high * surface:
            faults.append("series %d product %d fin %d: %.0f kg is %.2f kg/m2 of %.1f m2, not %g-%g"
                          % (number_, key, code, kg, kg / surface, surface, low, high))
    return faults


def rated_capacities(number_, tables, key, context):
    """Rated capacity (kW) by medium of one product at the series' rated
    point, and the connection kind and temperature it is rated at: the
    largest of the product's fan rows and fin variants."""
    out = {}

    def series_rows(temp, dt1):
        for r in tables.get("H1", []):
            if int(r["1200"]) == key and int(r["1131"]) == temp and int(r["1130"]) == dt1:
                m = int(r["1204"])
                out[m] = max(out.get(m, 0.0), number(r["1312"]))
        return out

    if number_ in CONDENSER_SERIES:
        return series_rows(313, 15), "cond", 313
    if number_ == FREE_CONVECTION_DX:
        return series_rows(273, 8), "dx", 273
    if number_ == FLOODED_SERIES:
        lo = [r for r in tables["LO"] if int(r["1200"]) == key][0]
        for pu in tables.get("PU", []):
            if int(pu["1200"]) != key:
                continue
            for iv in tables.get("IV", []):
                if int(iv["1200"]) == key and iv["1113"] == pu["1113"]:
                    point = context.fan_points.get((number_, int(pu["1115"]), int(lo["1105"]), int(iv["1117"])))
                    if point:
                        kw = point[4] * int(pu["1116"]) * 8.0 * (1.0 + 0.004 * (243 - 263))
                        out[R717] = max(out.get(R717, 0.0), kw)
        return out, "pumped", 243
    pumped = number_ in PUMPED_SERIES
    for medium in series_media(tables, number_):
        temp = 243 if pumped else 263
        rows = [r for r in tables.get("REFR", []) if int(r["1200"]) == key and int(r["1204"]) == medium
                and int(r["1130"]) == 8]
        by_temp = {}
        for r in rows:
            t = int(r["1131"])
            by_temp.setdefault(t, []).append(number(r["1312"]))
        temps = sorted(by_temp)
        if not temps:
            continue
        if temp in by_temp:
            kw = max(by_temp[temp])
        else:
            below = max([t for t in temps if t < temp], default=temps[0])
            above = min([t for t in temps if t > temp], default=temps[-1])
            c0, c1 = max(by_temp[below]), max(by_temp[above])
            kw = c0 if above == below else c0 + (temp - below) / (above - below) * (c1 - c0)
        # The rows hold the sensible capacity; the coil takes up the total,
        # the evaporator factor of the air at DT1 8 K above the temperature
        # times it.
        out[medium] = kw * evaporator_factor(temp + 8.0)
    return out, "pumped" if pumped else "dx", 243 if pumped else 263


def evaporator_factor(t_air):
    """The ratio of total to sensible capacity of a coil in humid air at the
    air inlet temperature (K)."""
    if t_air >= 278.15:
        return 1.35
    if t_air < 246.15:
        return 1.0
    if t_air < 273.15:
        return 0.0055556 * t_air - 0.3675
    return 0.04 * t_air - 9.776


def check_connections(number_, tables, context):
    faults = []
    for row in tables.get("P2", []):
        key = int(row["1200"])
        where = "series %d product %d circuiting %s" % (number_, key, row["1627"])
        capacities, kind, temp = rated_capacities(number_, tables, key, context)
        if not capacities:
            faults.append("%s: no rated capacity to size the connections by" % where)
            continue
        for side, count_attr, size_attr in (("inlet", "1128", "1628"), ("outlet", "1129", "1629")):
            text = row[size_attr]
            count = max(1, int(row[count_attr]))
            if text not in PIPE_INNER:
                faults.append("%s: the %s size %r is no pipe size" % (where, side, text))
                continue
            area = pipe_area(text)
            velocities = []
            for medium, kw in sorted(capacities.items()):
                flows = connection_flows(kind, medium, kw, temp)
                q, limits = flows[0] if side == "inlet" else flows[1]
                velocities.append((q / count / area, limits, medium))
            worst = max(velocities, key=lambda v: v[0] / v[1][1])
            for v, limits, medium in velocities:
                if v > limits[1]:
                    faults.append("%s: %d x %s mm %s at %.1f m/s for %s, above %g m/s"
                                  % (where, count, text, side, v, MEDIUM_NAMES[medium], limits[1]))
            pipes = STEEL_PIPES if text in dict(STEEL_PIPES) else COPPER_PIPES
            smallest = pipes[0][0] == text
            if not smallest and worst[0] < worst[1][0]:
                faults.append("%s: %d x %s mm %s at %.2f m/s for %s, below %g m/s: too large a pipe"
                              % (where, count, text, side, worst[0], MEDIUM_NAMES[worst[2]], worst[1][0]))
    return faults


def fill_template(template, values):
    """The template with each placeholder replaced at its first occurrence
    in the builders' order; placeholders of the user's choices go empty."""
    order = ["%n", "%p", "&p", "%fd", "%j", "%k", "%e", "%dx", "%pc", "%hv", "%l1", "%m1", "%m2",
             "%ss", "%vl", "%su", "%su", "%sp", "%vs", "%tk", "%l2", "%tx", "%te", "%dc", "%yk"]
    text = template
    for placeholder in order:
        i = text.find(placeholder)
        if i >= 0:
            text = text[:i] + values.get(placeholder, "") + text[i + len(placeholder):]
    return text


def units_of(tables):
    """Every unit of a series as (product, fan row, fin variant,
    circuitings) of rows."""
    pus, ivs = by_key(tables.get("PU", [])), by_key(tables.get("IV", []))
    circuits = by_key(tables.get("P1", []) + tables.get("P2", []))
    for lo in tables.get("LO", []):
        key = int(lo["1200"])
        for pu in pus.get(key, []):
            for iv in ivs.get(key, []):
                if iv["1113"] == pu["1113"] and iv["1114"] == pu["1114"]:
                    yield lo, pu, iv, circuits.get(key, [])


def standard_pitch(number_, code, context):
    return code in context.standard_pitches.get(number_, set())


def b_product(number_, rows, code, context):
    """Whether a unit is a B product, which its designations mark with "E":
    a status of its rows (block, fan row, fin variant, circuiting) other
    than "A", or a fin pitch that is not a standard one of its series."""
    return any(not r.get("1603", "A").startswith("A") for r in rows) or not standard_pitch(number_, code, context)


def check_fin_pitches(number_, tables, context):
    """Every fan row of a series whose selection knows standard fin pitches
    offers one of them, so that each of its units has a standard (A
    product) variant."""
    standard = context.standard_pitches.get(number_)
    if not standard:
        return []
    faults = []
    ivs = by_key(tables.get("IV", []))
    for pu in tables.get("PU", []):
        key = int(pu["1200"])
        codes = {int(iv["1117"]) for iv in ivs.get(key, []) if iv["1113"] == pu["1113"] and iv["1114"] == pu["1114"]}
        if codes and not codes & standard:
            faults.append("series %d product %d fan %s: fin codes %s hold none of the series' standard pitches %s"
                          % (number_, key, pu["1115"], sorted(codes), sorted(standard)))
    return faults


def check_designations(number_, tables, context):
    faults = []
    templates = context.templates.get(number_, {})
    seen = {name: {} for name in ("short", "altshort", "full", "alt")}
    for lo, pu, iv, circuitings in units_of(tables):
        key = int(lo["1200"])
        code = int(iv["1117"])
        base = {"%e": "E" if b_product(number_, (lo, pu, iv), code, context) else "", "&p": pu["1116"],
                "%j": "%g" % fin_pitch(code)}
        maker = dict(base, **{"%n": lo["1601"], "%fd": pu["1607"], "%k": iv["1609"]})
        other = dict(base, **{"%n": lo["1602"], "%fd": pu["1608"], "%k": iv["1610"]})
        unit = (key, pu["1113"], pu["1114"], iv["1117"])
        for name, values in (("short", maker), ("altshort", other)):
            text = fill_template(templates.get(name, ""), values)
            seen[name].setdefault(text, set()).add(unit)
        for c in circuitings or [{}]:
            values = {"%p": c.get("1627", "")[:4], "%ss": "-" + c.get("1109", ""),
                      "%e": "E" if b_product(number_, (lo, pu, iv, c), code, context) else ""}
            full = (unit, c.get("1109"), c.get("1627"))
            for name, v in (("full", maker), ("alt", other)):
                text = fill_template(templates.get(name, ""), dict(v, **values))
                seen[name].setdefault(text, set()).add(full)
    for name, texts in seen.items():
        for text, owners in sorted(texts.items()):
            if len(owners) > 1:
                keys = sorted({o[0] if len(o) == 4 else o[0][0] for o in owners})
                faults.append("series %d: the %s designation %r names %d units (products %s)"
                              % (number_, name, text, len(owners), ", ".join(map(str, keys))))
    return faults


def check_sound(number_, tables, context):
    faults = []
    los = {int(r["1200"]): r for r in tables.get("LO", [])}
    for lo, pu, iv, _ in units_of(tables):
        key, fan = int(lo["1200"]), int(pu["1115"])
        where = "series %d product %d fan %d fin %s" % (number_, key, fan, iv["1117"])
        if fan > 1:
            point = context.fan_points.get((number_, fan, int(los[key]["1105"]), int(iv["1117"])))
            if point is None:
                faults.append("%s: no operating point of the fan on this coil" % where)
            elif point[3] < 30.0:
                faults.append("%s: the fan's model has no sound data (%.1f dB)" % (where, point[3]))
        if has_fans([pu]) and number(iv["1306"]) <= 0.0:
            faults.append("%s: a unit with fans without a catalogue sound level" % where)
    return faults


# Supply networks of the fan catalogue: voltage and phase factor.
NETWORKS = {1: (400.0, math.sqrt(3.0)), 2: (230.0, 1.0), 3: (230.0, math.sqrt(3.0)),
            4: (440.0, math.sqrt(3.0)), 5: (230.0, math.sqrt(3.0))}
# The density of air of +20 C, 50 %, at which the fan records give their
# nominal input (kg/m3), the margin an input may lie above it, and the power
# factor of a small fan motor, with which the largest current must carry
# the input.
RHO_20C = 1.199
NOMINAL_MARGIN = 1.05
SMALL_MOTOR_POWER_FACTOR = 0.8


def fan_record(pu):
    """The fan text of a fan row (1606): diameter mm, speed rpm, nominal
    input of one fan kW, largest current of one fan A."""
    d, rpm, kw, amp = pu["1606"].split("|")
    return int(d), int(rpm), number(kw), number(amp)


def check_motor_loads(number_, tables, context):
    """Every fan at the operating points of its units' fin variants within
    its record (the fan text 1606 of the fan row): the nominal input of a
    fan with an IEC motor its motor's rated input (the ninth value of a fan
    point, the motor's input at its maximum shaft load); its input at the
    variant's air flow in air of +20 C (the eighth value) within the
    nominal input corrected for that air's density and a margin of a few
    per cent; the largest current carrying that input at the network's
    voltage with a small motor's power factor; and an IEC motor within its
    maximum shaft load at the rated duty (the sixth and seventh values, both
    0 for a fan without an IEC motor)."""
    faults = []
    los = {int(r["1200"]): r for r in tables.get("LO", [])}
    for lo, pu, iv, _ in units_of(tables):
        key, fan = int(lo["1200"]), int(pu["1115"])
        if fan <= 1:
            continue
        point = context.fan_points.get((number_, fan, int(los[key]["1105"]), int(iv["1117"])))
        if point is None:
            continue  # the sound check names a missing operating point
        where = "series %d product %d fan %d fin %s" % (number_, key, fan, iv["1117"])
        if len(point) < 9:
            faults.append("%s: the operating point gives no motor load, input at +20 C or motor rating "
                          "(fan_points.tsv is older than the tool)" % where)
            continue
        if point[6] > 0 and point[5] > point[6]:
            faults.append("%s: the motor's shaft load of %.0f W at the rated duty is above its maximum of %.0f W"
                          % (where, point[5], point[6]))
        try:
            _, _, kw, amp = fan_record(pu)
            volts, phase = NETWORKS[int(pu["1114"])]
        except (KeyError, ValueError):
            faults.append("%s: the fan text %r or the network cannot be read" % (where, pu.get("1606", "")))
            continue
        if point[6] > 0 and not rounds_to(pu["1606"].split("|")[2], point[8] / 1000.0):
            faults.append("%s: the nominal input %s kW of a fan with an IEC motor, its motor's rated input %.3f kW"
                          % (where, pu["1606"].split("|")[2], point[8] / 1000.0))
        if point[7] < 0:
            faults.append("%s: the variant's air flow lies outside the fan's curve" % where)
            continue
        allowed = 1000.0 * kw * RHO_20C / 1.2 * NOMINAL_MARGIN
        if point[7] > allowed:
            faults.append("%s: an input of %.0f W at the variant's air flow at +20 C is above the nominal %.0f W "
                          "(%.0f W with the density and margin)" % (where, point[7], 1000.0 * kw, allowed))
        carried = amp * volts * phase * SMALL_MOTOR_POWER_FACTOR
        if point[7] > carried:
            faults.append("%s: the largest current of %.2f A carries %.0f W at %g V, less than the input of %.0f W"
                          % (where, amp, carried, volts, point[7]))
    return faults


def check_packing(number_, tables, context=None):
    faults = []
    for key, rows in sorted(by_key(tables.get("M1", [])).items()):
        dims = {r["1621"]: r["1623"] for r in rows if r["1620"] in ("2", "E")}
        try:
            a, b, c, d, e = (number(dims[k]) / 1000.0 for k in "ABCDE")
            packing = number(dims["@V"])
        except (KeyError, ValueError):
            faults.append("series %d product %d: the dimensions or the packing volume cannot be read"
                          % (number_, key))
            continue
        box = a * max(b * c, d * e)
        if not box <= packing <= 1.5 * box:
            faults.append("series %d product %d: packing volume %.2f m3 for a box of %.2f m3"
                          % (number_, key, packing, box))
    return faults


def check_quantities(number_, tables, context=None):
    """The quantity of the other data ("@k" of kind "6"), which the sheets
    print as a number of pieces, is a whole count."""
    faults = []
    for key, rows in sorted(by_key(tables.get("M1", [])).items()):
        for row in rows:
            if row["1620"] == "6" and row["1621"] == "@k" and not re.fullmatch(r"[1-9][0-9]?", row["1623"]):
                faults.append('series %d product %d: the quantity "%s" is no count of pieces'
                              % (number_, key, row["1623"]))
    return faults


# The facts an info text states, in each language.
INFO_PATTERNS = {
    "en": {"count": r"(\d+)(?: to (\d+))? (?:EC )?fans?\b", "none": r"\bwithout fans\b",
           "capacity": r"[Cc]apacit(?:y|ies) (\d+(?:[.,]\d+)?)(?: to (\d+(?:[.,]\d+)?))? kW"},
    "fi": {"count": r"(\d+)(?:–(\d+))? (?:EC-)?puhalli(?:n|nta)\b", "none": r"\bilman puhaltimia\b",
           "capacity": r"[Tt]eho(?:t)? (\d+(?:[.,]\d+)?)(?:–(\d+(?:[.,]\d+)?))? kW"},
    "sv": {"count": r"(\d+)(?:–(\d+))? (?:EC-)?fläkt(?:ar)?\b", "none": r"\butan fläktar\b",
           "capacity": r"[Kk]apacitet(?:er)? (\d+(?:[.,]\d+)?)(?:–(\d+(?:[.,]\d+)?))? kW"},
}
REFRIGERANT_PATTERN = r"\bR(?:404A|407C|134a|22|717)\b"


def series_facts(number_, tables, context):
    """What the info texts must say: fan diameters, the fewest and most fans
    of a unit, the rated capacity range (kW, when the data rate it) and the
    refrigerants."""
    pus = tables.get("PU", [])
    fans = [pu for pu in pus if int(pu["1115"]) > 1 or pu.get("1606", "")]
    diameters = sorted({fan_diameter(pu) for pu in fans})
    counts = sorted({int(pu["1116"]) for pu in fans})
    media = series_media(tables, number_)
    capacities = [kw for kw in rated_unit_capacities(number_, tables, context) if kw > 0]
    return {"diameters": diameters, "counts": (counts[0], counts[-1]) if counts else None,
            "media": sorted(MEDIUM_NAMES[m] for m in media),
            "capacity": (min(capacities), max(capacities)) if capacities else None}


def rated_unit_capacities(number_, tables, context):
    """The capacity (kW) of every unit (product, fan row and fin variant)
    that its series' selection lists at the conditions the series' info
    text names, as the fan-point tool found them in the selection's lists
    (unit_ratings.tsv)."""
    return [kw for unit, kw in sorted(context.unit_ratings.items()) if unit[0] == number_ and kw > 0]


# The inlet temperature difference of the one-phase duty of fan_points.tsv:
# liquid coolers 15 K, indirect air coolers 8 K.
LIQUID_COOLER_SERIES = (22, 23, 24, 25, 39, 53, 57)
ONE_PHASE_ITD = dict((s, 15.0) for s in LIQUID_COOLER_SERIES)


def stated_range(match):
    low = number(match.group(1))
    high = number(match.group(2)) if match.group(2) else low
    return low, high


def rounds_to(text, value):
    """Whether a stated number is the value rounded to the digits it shows."""
    decimals = len(re.split(r"[.,]", text)[1]) if re.search(r"[.,]", text) else 0
    return abs(number(text) - value) <= 0.5 * 10.0 ** -decimals + 1e-9


def check_info_texts(number_, tables, context):
    faults = []
    units = {(number_, int(lo["1200"]), int(pu["1113"]), int(pu["1115"]), int(iv["1117"]))
             for lo, pu, iv, _ in units_of(tables)}
    for unit in sorted(u for u in context.unit_ratings if u[0] == number_ and u not in units):
        faults.append("series %d product %d speed %d fan %d fin %d: a rating at the info text's conditions of no unit "
                      "of the series (unit_ratings.tsv is older than the catalogue)" % unit)
    texts = context.info_texts.get(number_, {})
    facts = series_facts(number_, tables, context)
    for language in ("fi", "sv", "en"):
        where = "series %d info text (%s)" % (number_, language)
        text = texts.get(language)
        if text is None:
            faults.append("%s is missing" % where)
            continue
        p = INFO_PATTERNS[language]
        diameters = sorted({int(d) for d in re.findall(r"Ø(\d+) mm", text)})
        if diameters != facts["diameters"]:
            faults.append("%s names fans of %s mm, the data %s mm" % (where, diameters, facts["diameters"]))
        counts = [stated_range(m) for m in re.finditer(p["count"], text)]
        if facts["counts"]:
            if not counts:
                faults.append("%s names no fan count (the data: %d to %d)" % ((where,) + facts["counts"]))
            else:
                low, high = min(c[0] for c in counts), max(c[1] for c in counts)
                if (low, high) != facts["counts"]:
                    faults.append("%s names %g to %g fans, the data %d to %d"
                                  % ((where, low, high) + facts["counts"]))
        elif counts or not re.search(p["none"], text, re.IGNORECASE):
            faults.append("%s must say that the units have no fans" % where)
        media = sorted(set(m.replace("R407C", "R404A") for m in re.findall(REFRIGERANT_PATTERN, text)))
        if media != facts["media"]:
            faults.append("%s names the refrigerants %s, the data %s" % (where, media, facts["media"]))
        matches = list(re.finditer(p["capacity"], text))
        if facts["capacity"]:
            low, high = facts["capacity"]
            if len(matches) != 1:
                faults.append("%s must state one capacity range (the data: %.3g to %.3g kW)" % (where, low, high))
            else:
                s_low, s_high = stated_range(matches[0])
                shown = (matches[0].group(1), matches[0].group(2) or matches[0].group(1))
                if not (rounds_to(shown[0], low) and rounds_to(shown[1], high)):
                    faults.append("%s states %g to %g kW, its smallest and largest units rate %.3g to %.3g kW"
                                  % (where, s_low, s_high, low, high))
        elif matches:
            faults.append("%s states a capacity that the data do not rate" % where)
    return faults


def check_connection_ends(number_, tables, context=None):
    """Every circuiting has an even number of passes: its inlet and outlet
    lie on one end of the coil, as the unit's drawings show them (the
    dimension sheet remarks connections at opposite ends for an odd one)."""
    faults = []
    for row in tables.get("P1", []) + tables.get("P2", []):
        passes = int(row["1110"])
        if passes % 2:
            faults.append("series %d product %s: a circuiting of %s circuits of %d passes has its connections at "
                          "opposite ends, the drawings show them on one end" % (number_, row["1200"], row["1109"], passes))
    return faults


ELECTRICAL_KEYS = ("Un", "Pn", "Im", "Po")
POWER_TEXT = re.compile(r"(\d+(?:\.\d+)?)kW(\+20C)?$")


def electrical_faults(where, printed, count, pu, point, single_row):
    """What is wrong with the electrical items one unit prints (its
    product's records and its fin variant's) against the unit's own fans:
    the supply of its fan row's network, its fans' nominal input and
    largest current as their fan record (1606) gives them, times its fan
    count, and their input at the variant's catalogue air flow in air of
    +20 C (the eighth value of the fan point), which the item names its
    air for. The nominal input of an impeller fan with an IEC motor is the
    program's own, from the motor at the operating point (a fan point with
    a motor's maximum load): the records do not state one for it. A
    product of one fan row states every item its units have."""
    faults = []
    _, _, kw, amp = fan_record(pu)
    volts, phase = NETWORKS[int(pu["1114"])]
    motor = point is not None and len(point) >= 7 and point[6] > 0
    input20 = point[7] if point is not None and len(point) >= 8 and point[7] > 0 else None
    for key in sorted(set(printed) - set(ELECTRICAL_KEYS)):
        faults.append("%s: an electrical item %s = %r that is none of its fans' data" % (where, key, printed[key]))
    text = printed.get("Un")
    if text is None:
        faults.append("%s: no supply of its fans in its electrical data" % where)
    else:
        m = re.fullmatch(r"([13])~(\d+)V", text)
        if not m or int(m.group(2)) != volts or (m.group(1) == "3") != (phase > 1.0):
            faults.append("%s: the supply %r, its fans' network %g V %s-phase"
                          % (where, text, volts, "three" if phase > 1.0 else "one"))

    def power(key, value, at20):
        text = printed.get(key)
        if text is None:
            return
        m = POWER_TEXT.match(text)
        if not m or bool(m.group(2)) != at20 or not rounds_to(m.group(1), value):
            faults.append("%s: %s = %r, its %d fans' %s %.3f kW" % (where, key, text, count, "input at the variant's "
                          "air flow in air of +20 C" if at20 else "nominal input", value))

    if motor and "Pn" in printed:
        faults.append("%s: Pn = %r for an impeller fan whose nominal input the program gives from its motor at the "
                      "operating point" % (where, printed["Pn"]))
    elif not motor:
        power("Pn", count * kw, False)
    text = printed.get("Im")
    if text is not None:
        m = re.fullmatch(r"(\d+(?:\.\d+)?)A", text)
        if not m or not rounds_to(m.group(1), count * amp):
            faults.append("%s: Im = %r, its %d fans' largest current %.3f A" % (where, text, count, count * amp))
    if "Po" in printed:
        if input20 is None:
            faults.append("%s: Po = %r for fans of no known operating point" % (where, printed["Po"]))
        else:
            power("Po", count * input20 / 1000.0, True)
    if single_row:
        wanted = ["Im"] + ([] if motor else ["Pn"]) + (["Po"] if input20 is not None else [])
        for key in wanted:
            if key not in printed:
                faults.append("%s: its electrical data lack %s" % (where, key))
    return faults


def check_electrical_data(number_, tables, context):
    """The electrical data of the dimension records (kind "E", the items
    the sheets list under their heading; the keys with "@" are texts), as
    every unit that prints them reads them: a product's records (M1) for
    each of its units, a fin variant's (M2) for each unit of that fin code
    whatever its fan row. A unit without fans prints none; a unit with
    fans prints only its own fans' data (electrical_faults)."""
    faults = []
    items, by_fin = {}, {}
    for row in tables.get("M1", []):
        if row["1620"] == "E" and not row["1621"].startswith("@"):
            items.setdefault(int(row["1200"]), {})[row["1621"]] = row["1623"]
    for row in tables.get("M2", []):
        if row["1620"] == "E" and not row["1621"].startswith("@"):
            by_fin.setdefault(int(row["1200"]), {}).setdefault(int(row["1117"]), {})[row["1621"]] = row["1623"]
    pus = by_key(tables.get("PU", []))
    for lo, pu, iv, _ in units_of(tables):
        key, code = int(lo["1200"]), int(iv["1117"])
        printed = dict(items.get(key, {}), **by_fin.get(key, {}).get(code, {}))
        where = "series %d product %d fan %s fin %d" % (number_, key, pu["1115"], code)
        if not has_fans([pu]):
            if printed:
                faults.append("%s: electrical data %s for a unit without fans" % (where, "/".join(sorted(printed))))
            continue
        try:
            fan_record(pu)
            NETWORKS[int(pu["1114"])]
        except (KeyError, ValueError):
            faults.append("%s: the fan text %r cannot be read" % (where, pu.get("1606", "")))
            continue
        point = context.fan_points.get((number_, int(pu["1115"]), int(lo["1105"]), code))
        faults.extend(electrical_faults(where, printed, int(pu["1116"]), pu, point, len(pus.get(key, [])) == 1))
    return faults


# The accessories the selection windows offer by series, each as its text
# and the accessory types (1119) any of which holds it: the free-convection
# window's block defrost, sheet-metal tray and the tray's electric defrost
# (type 33, the defrost group of the tray), and for the DX coolers also the
# expansion valve and the drying coil.
FREE_CONVECTION_OFFERS = [("Electric defrost in fin block", {61}), ("Sheet-metal drip tray", {500}),
                          ("Electric defrost in the drip tray", {33})]
WINDOW_OFFERS = {59: FREE_CONVECTION_OFFERS,
                 58: FREE_CONVECTION_OFFERS + [("Thermostatic expansion valve", {510}), ("Drying coil", {530})]}


def check_window_accessories(number_, tables, context=None):
    """Every accessory a series' window offers is one that some of its
    units have, so that ticking it does not leave out every unit."""
    held = {int(r["1119"]) for r in tables.get("V4", [])}
    return ["series %d: the window offers %r, which no unit of the series has" % (number_, text)
            for text, types in WINDOW_OFFERS.get(number_, []) if not types & held]


CHECKS = [check_heaters, check_weights, check_connections, check_fin_pitches, check_designations, check_sound,
          check_motor_loads, check_packing, check_quantities, check_connection_ends, check_electrical_data,
          check_window_accessories, check_info_texts]


def check_series(number_, tables, context):
    faults = []
    for check in CHECKS:
        faults.extend(check(number_, tables, context))
    return faults


def check_tree(root=HERE, source=SOURCE):
    context = load_context(source, root)
    faults = []
    for n in series_numbers(root):
        faults.extend(check_series(n, read_series(root, n), context))
    return faults


def main():
    parser = argparse.ArgumentParser(description="Checks the sample product catalogue.")
    parser.add_argument("--root", default=HERE, help="the folder of series/ and refr/")
    parser.add_argument("--stamp", help="a file to touch when every check passes")
    args = parser.parse_args()
    faults = check_tree(os.path.abspath(args.root))
    for fault in faults:
        print("catalogue: " + fault, file=sys.stderr)
    if faults:
        print("catalogue: %d faults; mend make_catalogue.py and run it again" % len(faults), file=sys.stderr)
        return 1
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write("checked\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
