"""The weights: kg per m2 of outer surface of every fin variant, by the
coil's tube material."""

from .physics import FREE_CONVECTION_ELEMENT, GALVANISED_ELEMENTS, outer_surface
from .records import block_tubes, number


WEIGHT_PER_SURFACE = {"copper": (0.7, 4.5), "galvanised": (2.5, 9.0), "free": (0.6, 2.5)}  # kg/m2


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
