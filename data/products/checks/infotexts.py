"""The series info texts: the fan diameters, fan counts, capacity range and
refrigerants they name against the series' data and ratings."""
import re

from catalogue.ratings import rated_unit_capacities

from .physics import MEDIUM_NAMES
from .records import fan_diameter, number, rounds_to, series_media, units_of


# The facts an info text states, in each language.
INFO_PATTERNS = {
    "en": {"count": r"(\d+)(?: to (\d+))? (?:EC )?fans?\b", "none": r"\bwithout fans\b",
           "capacity": r"[Cc]apacit(?:y|ies) (\d+(?:[.,]\d+)?)(?: to (\d+(?:[.,]\d+)?))? kW"},
    "fi": {"count": r"(\d+)(?:–(\d+))? (?:EC-)?puhalli(?:n|nta)\b", "none": r"\bilman puhaltimia\b",
           "capacity": r"[Tt]eho(?:t)? (\d+(?:[.,]\d+)?)(?:–(\d+(?:[.,]\d+)?))? kW"},
    "sv": {"count": r"(\d+)(?:–(\d+))? (?:EC-)?fläkt(?:ar)?\b", "none": r"\butan fläktar\b",
           "capacity": r"[Kk]apacitet(?:er)? (\d+(?:[.,]\d+)?)(?:–(\d+(?:[.,]\d+)?))? kW"},
}
REFRIGERANT_PATTERN = r"\bR(?:404A|407C|134a|22|717)\b"


def series_facts(number_, tables, context):
    """What the info texts must say: fan diameters, the fewest and most fans
    of a unit, the rated capacity range (kW, when the data rate it) and the
    refrigerants."""
    pus = tables.get("PU", [])
    fans = [pu for pu in pus if int(pu["1115"]) > 1 or pu.get("1606", "")]
    diameters = sorted({fan_diameter(pu) for pu in fans})
    counts = sorted({int(pu["1116"]) for pu in fans})
    media = series_media(tables, number_)
    capacities = [kw for kw in rated_unit_capacities(number_, tables, context) if kw > 0]
    return {"diameters": diameters, "counts": (counts[0], counts[-1]) if counts else None,
            "media": sorted(MEDIUM_NAMES[m] for m in media),
            "capacity": (min(capacities), max(capacities)) if capacities else None}


def stated_range(match):
    low = number(match.group(1))
    high = number(match.group(2)) if match.group(2) else low
    return low, high


def check_info_texts(number_, tables, context):
    faults = []
    units = {(number_, int(lo["1200"]), int(pu["1113"]), int(pu["1115"]), int(iv["1117"]))
             for lo, pu, iv, _ in units_of(tables)}
    for unit in sorted(u for u in context.unit_ratings if u[0] == number_ and u not in units):
        faults.append("series %d product %d speed %d fan %d fin %d: a rating at the info text's conditions of no unit "
                      "of the series (unit_ratings.tsv is older than the catalogue)" % unit)
    texts = context.info_texts.get(number_, {})
    facts = series_facts(number_, tables, context)
    for language in ("fi", "sv", "en"):
        where = "series %d info text (%s)" % (number_, language)
        text = texts.get(language)
        if text is None:
            faults.append("%s is missing" % where)
            continue
        p = INFO_PATTERNS[language]
        diameters = sorted({int(d) for d in re.findall(r"Ø(\d+) mm", text)})
        if diameters != facts["diameters"]:
            faults.append("%s names fans of %s mm, the data %s mm" % (where, diameters, facts["diameters"]))
        counts = [stated_range(m) for m in re.finditer(p["count"], text)]
        if facts["counts"]:
            if not counts:
                faults.append("%s names no fan count (the data: %d to %d)" % ((where,) + facts["counts"]))
            else:
                low, high = min(c[0] for c in counts), max(c[1] for c in counts)
                if (low, high) != facts["counts"]:
                    faults.append("%s names %g to %g fans, the data %d to %d"
                                  % ((where, low, high) + facts["counts"]))
        elif counts or not re.search(p["none"], text, re.IGNORECASE):
            faults.append("%s must say that the units have no fans" % where)
        media = sorted(set(m.replace("R407C", "R404A") for m in re.findall(REFRIGERANT_PATTERN, text)))
        if media != facts["media"]:
            faults.append("%s names the refrigerants %s, the data %s" % (where, media, facts["media"]))
        matches = list(re.finditer(p["capacity"], text))
        if facts["capacity"]:
            low, high = facts["capacity"]
            if len(matches) != 1:
                faults.append("%s must state one capacity range (the data: %.3g to %.3g kW)" % (where, low, high))
            else:
                s_low, s_high = stated_range(matches[0])
                shown = (matches[0].group(1), matches[0].group(2) or matches[0].group(1))
                if not (rounds_to(shown[0], low) and rounds_to(shown[1], high)):
                    faults.append("%s states %g to %g kW, its smallest and largest units rate %.3g to %.3g kW"
                                  % (where, s_low, s_high, low, high))
        elif matches:
            faults.append("%s states a capacity that the data do not rate" % where)
    return faults
