"""The dimension records' other data: the packing volume against the
unit's box, the quantity of pieces a count."""
import re

from .records import by_key, number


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
