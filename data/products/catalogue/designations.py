"""Designations: the block texts of a unit, and the speed letters that keep
two units of different fans apart."""
from checks.records import SOURCE, read_templates

from .fans import FANS


TEMPLATES = read_templates(SOURCE)


def speed_letters(line):
    """The letter of each fan's speed (H, M, L) that a fin variant's codes
    carry when the series' designations would otherwise name two units of
    different fans alike: several fans in the line and no fan code in the
    maker's short designation."""
    fans = {f for unit in line.units for f in unit.fans if f in FANS}
    if len(fans) < 2 or "%fd" in TEMPLATES[line.series]["short"]:
        return {}
    return {f: FANS[f][5][-1] for f in fans if FANS[f][5][-1] in "HML"}


def names(code, alt):
    """Block texts: fans (D for two rows of fans) and coil rows, and the
    alternative designation's block text."""
    def make(unit):
        size = "%d%s" % (unit.n, "D" if unit.fan_rows == 2 else "")
        return ("%s-%dR" % (size, unit.rows), "%s%s%d" % (alt, size, unit.rows))
    return make
