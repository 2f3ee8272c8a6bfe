"""The heaters: the defrost power per m2 of the coil's outer surface at
its densest fin, the tray heater per metre of unit length, the fan-ring
heater per metre of ring, a fan-ring heater only on a unit with fans."""
import math

from .physics import FREE_CONVECTION_ELEMENT, outer_surface
from .records import block_tubes, by_key, dimension, fan_diameter, fin_codes, has_fans, number


HEATER_PER_SURFACE = {"forced": (40.0, 120.0), "free": (6.0, 25.0)}   # W/m2
TRAY_HEATER_PER_METRE = (150.0, 600.0)    # W per metre of unit length
RING_HEATER_PER_METRE = (60.0, 200.0)     # W per metre of fan ring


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
            if (kind == 33 and element == FREE_CONVECTION_ELEMENT) or kind == 32:
                # The tray heaters by the unit's length: the free-convection
                # units' tray defrost, a cable along the tray, and the
                # evaporators' tray heater.
                name, kw = ("tray defrost", number(row["1614"])) if kind == 33 else ("tray heater", number(row["1616"]))
                length = number(dimension(m1.get(key, []), "A")) / 1000.0
                w = 1000.0 * kw / length
                if not TRAY_HEATER_PER_METRE[0] <= w <= TRAY_HEATER_PER_METRE[1]:
                    faults.append("%s: %s %.2f kW is %.0f W per metre of %.2f m, not %g-%g"
                                  % ((where, name, kw, w, length) + TRAY_HEATER_PER_METRE))
            elif kind in (31, 33, 61):
                kw = number(row["1614"] if kind == 33 else row["1616"])
                codes = fin_codes(ivs.get(key, []))
                surface = outer_surface(element, block_tubes(lo), number(lo["1301"]), codes[0])
                lo_w, hi_w = HEATER_PER_SURFACE["free" if element == FREE_CONVECTION_ELEMENT else "forced"]
                w = 1000.0 * kw / surface
                if not lo_w <= w <= hi_w:
                    faults.append("%s: defrost %.2f kW is %.0f W/m2 of %.1f m2 outer surface, not %g-%g"
                                  % (where, kw, w, surface, lo_w, hi_w))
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
