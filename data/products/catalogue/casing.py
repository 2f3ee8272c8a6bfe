"""The casing: a unit's dimensions by the way its fans sit, its fans'
positions, its weight from the coil, the casing's sheet and the fans."""
from checks.physics import coil_weight, fan_weight

from .fans import FANS, FOREIGN_EC500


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
    return (coil_weight(line.element, tubes, length, code) + CASING_KG_PER_M2 * sheet
            + unit.count * fan_weight(fan_d))


# Casing sheet, frames and legs per m2 of the unit's box (kg).
CASING_KG_PER_M2 = 6.0
FREE_CONVECTION_CASING_KG_PER_M2 = 2.5
