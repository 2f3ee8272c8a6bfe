"""The series info texts (../seriesinfo/texts): the data lines after each
text's first line, in Finnish, Swedish and English (the text of every
other language)."""
import math
import os

from checks.physics import (CONDENSER_SERIES, FREE_CONVECTION_DX, LIQUID_COOLER_SERIES, MEDIUM_NAMES,
                            PUMPED_SERIES, R717, fin_pitch)
from checks.records import fan_diameter, series_media

from . import HERE
from .measured import CONTEXT
from .ratings import rated_unit_capacities


# The series info texts (../seriesinfo/texts): the first line of each, the
# series' own description, is kept; the lines after it are written from the
# data, in Finnish, Swedish and English (the text of every other language).
INFO_FOLDER = os.path.join(HERE, "..", "seriesinfo", "texts")
INFO_FILES = {"fi": "Sarj%02d.txt", "sv": "Sarj%02dS.txt", "en": "Sarj%02dE.txt"}
INFO_WORDS = {
    "en": {"fan": ("fan", "fans"), "ec": "EC ", "range": "%s to %s", "of": " of Ø%d mm",
           "speeds": {2: " at two speeds", 3: " at three speeds"}, "or": ", or ",
           "rows": ("%s tube rows", " or "), "fins": ("fin spacing %s mm", "fin spacings %s mm", " and "),
           "none": "Without fans", "capacity": "Capacities %s kW, %s", "for": "for %s",
           "and": " and ", "liquid": "for glycol solutions and water", "brine": "for glycol and brine solutions",
           "lengths": "finned lengths %s m"},
    "fi": {"fan": ("puhallin", "puhallinta"), "ec": "EC-", "range": "%s–%s", "of": " Ø%d mm",
           "speeds": {2: " kahdella nopeudella", 3: " kolmella nopeudella"}, "or": " tai ",
           "rows": ("%s putkiriviä", " tai "), "fins": ("lamellijako %s mm", "lamellijaot %s mm", " ja "),
           "none": "Ilman puhaltimia", "capacity": "Tehot %s kW, %s", "for": "kylmäaineille %s",
           "and": " ja ", "liquid": "glykoliliuoksille ja vedelle", "brine": "glykoli- ja suolaliuoksille",
           "lengths": "lamellipituudet %s m"},
    "sv": {"fan": ("fläkt", "fläktar"), "ec": "EC-", "range": "%s–%s", "of": " Ø%d mm",
           "speeds": {2: " med två varvtal", 3: " med tre varvtal"}, "or": " eller ",
           "rows": ("%s rörrader", " eller "), "fins": ("lamelldelning %s mm", "lamelldelning %s mm", " och "),
           "none": "Utan fläktar", "capacity": "Kapaciteter %s kW vid %s", "for": "för %s",
           "and": " och ", "liquid": "för glykollösningar och vatten", "brine": "för glykol- och saltlösningar",
           "lengths": "lamellängder %s m"},
}
# The rating point of the capacities the texts state, by kind.
INFO_CONDITIONS = {
    "cond": {"en": "condensing at 40 °C, air 25 °C", "fi": "lauhtuminen 40 °C, ilma 25 °C",
             "sv": "kondensering 40 °C, luft 25 °C"},
    "dx": {"en": "evaporating at −10 °C, DT1 8 K", "fi": "höyrystyminen −10 °C, DT1 8 K",
           "sv": "förångning −10 °C, DT1 8 K"},
    "pumped": {"en": "evaporating at −30 °C, DT1 8 K", "fi": "höyrystyminen −30 °C, DT1 8 K",
               "sv": "förångning −30 °C, DT1 8 K"},
    "free": {"en": "evaporating at 0 °C, DT1 8 K", "fi": "höyrystyminen 0 °C, DT1 8 K",
             "sv": "förångning 0 °C, DT1 8 K"},
    "liquid": {"en": "glycol 40/35 °C, air 25 °C", "fi": "glykoli 40/35 °C, ilma 25 °C",
               "sv": "glykol 40/35 °C, luft 25 °C"},
    "air": {"en": "glycol −8/−5 °C, air 0 °C", "fi": "glykoli −8/−5 °C, ilma 0 °C",
            "sv": "glykol −8/−5 °C, luft 0 °C"},
}
AMMONIA_WORDS = {"en": "R717 (ammonia)", "fi": "R717 (ammoniakki)", "sv": "R717 (ammoniak)"}


def two_significant(x):
    digits = max(0, 1 - int(math.floor(math.log10(abs(x)))))
    return "%.*f" % (digits, round(x, digits))


def localised(text, language):
    return text if language == "en" else text.replace(".", ",")


def word_list(items, words):
    items = list(items)
    return items[0] if len(items) == 1 else ", ".join(items[:-1]) + words["and"] + items[-1]


def info_lines(s, tables, language):
    """The data lines of one series' info text."""
    w = INFO_WORDS[language]
    pus = tables.get("PU", [])
    fans = [pu for pu in pus if int(pu["1115"]) > 1 or pu.get("1606", "")]
    parts = []
    if fans:
        groups = []
        for d in sorted({fan_diameter(pu) for pu in fans}):
            group = [pu for pu in fans if fan_diameter(pu) == d]
            counts = sorted({int(pu["1116"]) for pu in group})
            speeds = len({pu["1115"] for pu in group})
            ec = all(int(pu["1115"]) // 1000 == 4 or int(pu["1115"]) == 1 for pu in group)
            count = w["range"] % (counts[0], counts[-1]) if counts[0] != counts[-1] else str(counts[0])
            noun = w["fan"][0 if counts[-1] == 1 else 1]
            groups.append(count + " " + (w["ec"] if ec else "") + noun + w["of"] % d + w["speeds"].get(speeds, ""))
        parts.append(w["or"].join(groups))
    else:
        parts.append(w["none"])
    rows = sorted({int(r["1105"]) for r in tables["LO"]})
    codes = sorted({int(r["1117"]) for r in tables["IV"]})
    if fans:
        parts.append(w["rows"][0] % w["rows"][1].join(str(r) for r in rows))
    pitches = [localised("%g" % p, language) for p in sorted({fin_pitch(c) for c in codes})]
    parts.append(w["fins"][0 if len(pitches) == 1 else 1] % word_list(pitches, w))
    if not fans:
        lengths = sorted({float(r["1301"]) for r in tables["LO"]})
        parts.append(w["lengths"] % (w["range"] % (localised("%g" % lengths[0], language),
                                                 localised("%g" % lengths[-1], language))))
    facts = "; ".join(parts) + "."
    facts = facts[0].upper() + facts[1:]
    context = CONTEXT
    capacities = [kw for kw in rated_unit_capacities(s.number, tables, context) if kw > 0]
    media = series_media(tables, s.number)
    if media:
        names = [AMMONIA_WORDS[language] if m == R717 else MEDIUM_NAMES[m] for m in media]
        medium_text = w["for"] % word_list(names, w)
        kind = ("cond" if s.number in CONDENSER_SERIES else "free" if s.number == FREE_CONVECTION_DX
                else "pumped" if s.number in PUMPED_SERIES else "dx")
    else:
        liquid = s.number in LIQUID_COOLER_SERIES
        medium_text = w["liquid" if liquid else "brine"]
        kind = "liquid" if liquid else "air"
    if capacities:
        lo, hi = min(capacities), max(capacities)
        rating = w["capacity"] % (w["range"] % (localised(two_significant(lo), language),
                                               localised(two_significant(hi), language)),
                                  INFO_CONDITIONS[kind][language])
        last = rating + "; " + medium_text + "."
    else:
        last = medium_text[0].upper() + medium_text[1:] + "."
    return [facts, last]


def write_info_texts(made):
    for s in made:
        tables = s.checked_tables()
        for language, pattern in INFO_FILES.items():
            path = os.path.join(INFO_FOLDER, pattern % s.number)
            with open(path, encoding="utf-8") as f:
                first = f.readline().rstrip("\n")
            with open(path, "w", encoding="utf-8") as f:
                f.write("\n".join([first] + info_lines(s, tables, language)) + "\n")
