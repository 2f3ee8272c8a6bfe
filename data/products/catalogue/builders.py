"""Building a series of a product line: the rows of the one-phase and
two-phase units, the flooded evaporators and the free-convection
coolers, with each kind's accessories, the connection sizing of the
two-phase circuitings, and the whole catalogue."""
import math

from checks.connections import rated_capacities
from checks.physics import (COPPER_PIPES, STEEL_PIPES, STEEL_PIPE_ELEMENTS, coil_weight, connection_flows, fin_pitch,
                            outer_surface, pipe_area, smallest_pipe)

from .casing import FREE_CONVECTION_CASING_KG_PER_M2, casing, fan_points, unit_weight
from .coil import circuitings, even_passes, sensible_kw_per_k, two_phase_circuits
from .designations import speed_letters
from .fans import (FANS, FOREIGN_EC500, FOREIGN_EC500_FLOW, fan_point, fan_sound, fan_spec, fan_text,
                   fan_row, module_flow)
from .heaters import (BLOCK_DEFROST_W_PER_M2, ELECTRIC_DEFROST_W_PER_M2, TRAY_HEATER_W_PER_M,
                      WATER_DEFROST_W_PER_M2, defrost_kw, heater_text, ring_kw)
from .lines import (air_cooler_lines, condenser_lines, evaporator_lines, flooded_line, liquid_cooler_lines)
from .measured import CONTEXT
from .media import HFC, R404A, R717, REFRIGERANT_FACTOR
from .prices import coil_price, fan_price
from .tables import Series


# Building a series of a product line.
def unit_product(s, line, unit, key):
    """Writes a unit's product row; gives its tubes per row, its finned
    length (m) and its two names."""
    tpr = line.tpr * unit.fan_rows
    length = line.length_mm * unit.n / 1000.0
    name1, name2 = line.names(unit)
    s.product(key, line.element, tpr, unit.rows, length, unit.rows, name1, name2,
              coil_price(line, unit), unit.status)
    return tpr, length, name1, name2


def one_phase(line, start, accessories):
    """A line of liquid coolers or indirect air coolers."""
    s = Series(line.series, line.letter)
    for i, unit in enumerate(line.units):
        key = start + i
        fan_id = unit.fans[0]
        spec = fan_spec(line.series, fan_id, unit.rows, line.fins)
        tpr, length, name1, name2 = unit_product(s, line, unit, key)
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
                     [(c, unit_weight(line, unit, c, dims)) for c in line.fins],
                     [fan_row(line.series, fan_id, unit.rows, line.fins, unit.count, spec)])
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
        tpr, length, name1, name2 = unit_product(s, line, unit, key)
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
        rows_of_fans = []
        for speed, fan_id in enumerate(unit.fans):
            spec = FOREIGN_EC500 if fan_id == 1 else fan_spec(line.series, fan_id, unit.rows, line.fins)
            rows_of_fans.append(fan_row(line.series, fan_id, unit.rows, line.fins, n, spec))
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
        s.dimensions(key, dims, unit.fan_rows, unit.n, fan_d, line.kind,
                     [(c, unit_weight(line, unit, c, dims)) for c in line.fins], rows_of_fans)
        accessories(s, key, line, unit, dims)
    return s


def flooded(line, start):
    """Pump-circulated ammonia evaporators, rated by their process."""
    s = Series(line.series, line.letter)
    for i, unit in enumerate(line.units):
        key = start + i
        tpr, length, name1, name2 = unit_product(s, line, unit, key)
        free = tpr * unit.rows
        # Three circulation circuitings between half a circuit and one
        # circuit per tube of a row, of even passes.
        counts = [c for c in range(tpr // 2, tpr + 1) if even_passes(free, c)]
        for circuits in sorted({counts[0], counts[len(counts) // 2], counts[-1]}):
            s.circuit2f(key, "V%d" % circuits, circuits, free // circuits, 1, 1,
                        "25" if unit.count < 4 else "32", "32" if unit.count < 4 else "40",
                        2.0 * circuits)
        n = unit.count
        rows_of_fans = []
        for speed, fan_id in enumerate(unit.fans):
            spec = fan_spec(line.series, fan_id, unit.rows, line.fins)
            rows_of_fans.append(fan_row(line.series, fan_id, unit.rows, line.fins, n, spec))
            s.fan(key, speed, spec[4], fan_id, n, fan_text(spec), spec[5], spec[6],
                  fan_price(fan_id, n) - 20.0 * speed * n)
            for code in line.fins:
                flow = module_flow(line.series, fan_id, unit.rows, code)
                sound = fan_sound(line.series, fan_id, unit.rows, code) + 10.0 * math.log10(n)
                s.fin(key, speed, spec[4], code, flow * n, sound, 6.0 * n * unit.rows,
                      "Z%d" % code, "F%d" % code)
        dims = casing(line, unit, FANS[unit.fans[0]][0])
        s.sound_points(s.product_index, fan_points(line, unit, dims))
        s.dimensions(key, dims, unit.fan_rows, unit.n, FANS[unit.fans[0]][0], line.kind,
                     [(c, unit_weight(line, unit, c, dims)) for c in line.fins], rows_of_fans)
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
                     [(code, coil_weight(21, tubes, length, code) + FREE_CONVECTION_CASING_KG_PER_M2 * sheet)
                      for code, _ in fins])
        block_kw = BLOCK_DEFROST_W_PER_M2 * outer_surface(21, tubes, length, fins[0][0]) / 1000.0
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


# The connections of the two-phase circuitings.
def size_connections(s):
    """Sizes the inlet and outlet of every two-phase circuiting at the
    product's rated capacity: for each side the smallest pipe that keeps
    the velocity within the usual range's upper bound for every
    refrigerant of the series (steel pipes on steel and stainless coils,
    copper on the others); where that pipe leaves the velocity below the
    range's lower bound and the connections pair up, half as many
    connections."""
    if "P2" not in s.tables:
        return
    tables = s.checked_tables()
    elements = {row["1200"]: int(row["1103"]) for row in tables["LO"]}
    columns = s.tables["P2"]["columns"]
    for row in s.tables["P2"]["rows"]:
        key = row[columns.index(1200)]
        capacities, kind, temp = rated_capacities(s.number, tables, key, CONTEXT)
        if not capacities or max(capacities.values()) <= 0:
            continue
        pipes = STEEL_PIPES if elements[str(key)] in STEEL_PIPE_ELEMENTS else COPPER_PIPES
        for side, count_attr, size_attr in ((0, 1128, 1628), (1, 1129, 1629)):
            count = max(1, row[columns.index(count_attr)])
            sides = [connection_flows(kind, m, kw, temp)[side] for m, kw in capacities.items()]
            while True:
                flows = [(q / count, limits) for q, limits in sides]
                pipe = smallest_pipe(pipes, flows)
                area = pipe_area(pipe)
                worst = max(flows, key=lambda f: f[0] / f[1][1])
                if pipe == pipes[0][0] or worst[0] / area >= worst[1][0] or count % 2:
                    break
                count //= 2
            row[columns.index(count_attr)] = count
            row[columns.index(size_attr)] = pipe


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
        size_connections(s)
    return made
