"""The electrical data of the dimension records, as every unit that prints
them reads them, against the unit's own fans."""
import re

from .fans import NETWORKS, fan_record
from .records import by_key, has_fans, rounds_to, units_of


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
