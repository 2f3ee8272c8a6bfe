"""Heaters as a maker sizes them, and their power texts."""
import math

from checks.physics import outer_surface

from .fans import FANS, FOREIGN_EC500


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
    return per_m2 * outer_surface(line.element, tubes, length, min(line.fins)) / 1000.0


def ring_kw(unit):
    fan_d = FANS[unit.fans[0]][0] if unit.fans[0] in FANS else FOREIGN_EC500[0]
    return RING_HEATER_W_PER_M * unit.count * math.pi * fan_d / 1000.0 / 1000.0


def heater_text(kw):
    return "%.2f" % kw if kw < 1.0 else "%.1f" % kw
