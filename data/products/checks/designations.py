"""The designations and fin pitches: a standard fin pitch in every fan
row, and a designation of its own for every unit in each designation
system, with the B-product mark of a non-standard fin."""

from .physics import fin_pitch
from .records import by_key, units_of


def fill_template(template, values):
    """The template with each placeholder replaced at its first occurrence
    in the builders' order; placeholders of the user's choices go empty."""
    order = ["%n", "%p", "&p", "%fd", "%j", "%k", "%e", "%dx", "%pc", "%hv", "%l1", "%m1", "%m2",
             "%ss", "%vl", "%su", "%su", "%sp", "%vs", "%tk", "%l2", "%tx", "%te", "%dc", "%yk"]
    text = template
    for placeholder in order:
        i = text.find(placeholder)
        if i >= 0:
            text = text[:i] + values.get(placeholder, "") + text[i + len(placeholder):]
    return text


def standard_pitch(number_, code, context):
    return code in context.standard_pitches.get(number_, set())


def b_product(number_, rows, code, context):
    """Whether a unit is a B product, which its designations mark with "E":
    a status of its rows (block, fan row, fin variant, circuiting) other
    than "A", or a fin pitch that is not a standard one of its series."""
    return any(not r.get("1603", "A").startswith("A") for r in rows) or not standard_pitch(number_, code, context)


def check_fin_pitches(number_, tables, context):
    """Every fan row of a series whose selection knows standard fin pitches
    offers one of them, so that each of its units has a standard (A
    product) variant."""
    standard = context.standard_pitches.get(number_)
    if not standard:
        return []
    faults = []
    ivs = by_key(tables.get("IV", []))
    for pu in tables.get("PU", []):
        key = int(pu["1200"])
        codes = {int(iv["1117"]) for iv in ivs.get(key, []) if iv["1113"] == pu["1113"] and iv["1114"] == pu["1114"]}
        if codes and not codes & standard:
            faults.append("series %d product %d fan %s: fin codes %s hold none of the series' standard pitches %s"
                          % (number_, key, pu["1115"], sorted(codes), sorted(standard)))
    return faults


def check_designations(number_, tables, context):
    faults = []
    templates = context.templates.get(number_, {})
    seen = {name: {} for name in ("short", "altshort", "full", "alt")}
    for lo, pu, iv, circuitings in units_of(tables):
        key = int(lo["1200"])
        code = int(iv["1117"])
        base = {"%e": "E" if b_product(number_, (lo, pu, iv), code, context) else "", "&p": pu["1116"],
                "%j": "%g" % fin_pitch(code)}
        maker = dict(base, **{"%n": lo["1601"], "%fd": pu["1607"], "%k": iv["1609"]})
        other = dict(base, **{"%n": lo["1602"], "%fd": pu["1608"], "%k": iv["1610"]})
        unit = (key, pu["1113"], pu["1114"], iv["1117"])
        for name, values in (("short", maker), ("altshort", other)):
            text = fill_template(templates.get(name, ""), values)
            seen[name].setdefault(text, set()).add(unit)
        for c in circuitings or [{}]:
            values = {"%p": c.get("1627", "")[:4], "%ss": "-" + c.get("1109", ""),
                      "%e": "E" if b_product(number_, (lo, pu, iv, c), code, context) else ""}
            full = (unit, c.get("1109"), c.get("1627"))
            for name, v in (("full", maker), ("alt", other)):
                text = fill_template(templates.get(name, ""), dict(v, **values))
                seen[name].setdefault(text, set()).add(full)
    for name, texts in seen.items():
        for text, owners in sorted(texts.items()):
            if len(owners) > 1:
                keys = sorted({o[0] if len(o) == 4 else o[0][0] for o in owners})
                faults.append("series %d: the %s designation %r names %d units (products %s)"
                              % (number_, name, text, len(owners), ", ".join(map(str, keys))))
    return faults
