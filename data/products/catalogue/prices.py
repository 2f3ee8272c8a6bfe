"""Prices: the three price lists of a row, the coil's price by its size and
element, the fans' price by their size."""
from .fans import FANS


# Price factor of the coil by element code.
COIL_PRICE = {0: 1.1, 1: 1.6, 2: 1.25, 4: 1.0, 6: 1.15, 8: 1.35, 10: 1.2, 21: 0.8}


def money(x):
    return "%.1f" % x


def prices(domestic):
    """Domestic, export and third-list prices of one row."""
    return [money(domestic), money(domestic * 1.18), money(domestic * 1.27)]


def coil_price(line, unit):
    length = line.length_mm * unit.n / 1000.0
    height = line.coil_height(unit) / 1000.0
    return (380.0 + 2600.0 * length * height * (0.35 + unit.rows * 0.16)) * COIL_PRICE[line.element]


def fan_price(fan_id, count):
    d = FANS[fan_id][0] if fan_id in FANS else 500
    return count * (60.0 + 0.55 * d + 0.0006 * d * d)
