"""The physics a maker's data follow and the catalogue is sized by: the
coil geometry of the element families (fin pitches, outer surfaces, coil
and fan weights), the refrigerants' states at the rated duties, the
connection pipes and the refrigerant velocities in them, the kinds of the
series and the evaporator factor of the air."""
import math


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


# The inlet temperature difference of the one-phase duty of fan_points.tsv:
# liquid coolers 15 K, indirect air coolers 8 K.
LIQUID_COOLER_SERIES = (22, 23, 24, 25, 39, 53, 57)
