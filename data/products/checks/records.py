"""Reading what the checks read: the tables of a series, the tables the
fan-point tool measured (the fans' operating points, the units' ratings),
the standard fin pitches, the designation templates and the info texts,
together the checks' context; and what a unit is made of."""
import os
import re

from .physics import FLOODED_SERIES, R717


# The catalogue's folder (data/products) and the source tree's.
HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE = os.path.normpath(os.path.join(HERE, "..", ".."))


# Reading the tables.
def read_table(path):
    rows = []
    columns = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if columns is None:
                columns = cells[1:]
                continue
            rows.append(dict(zip(columns, cells[1:])))
    return rows


def read_series(root, number):
    tables = {}
    folder = os.path.join(root, "series", "Sarj%02d" % number)
    for name in sorted(os.listdir(folder)):
        if name.endswith(".tsv"):
            tables[name[:-4]] = read_table(os.path.join(folder, name))
    refr = os.path.join(root, "refr", "Sarj%02d" % number, "H1.tsv")
    tables["REFR"] = read_table(refr) if os.path.exists(refr) else []
    return tables


def series_numbers(root):
    return sorted(int(n[4:]) for n in os.listdir(os.path.join(root, "series")) if n.startswith("Sarj"))


def measured_rows(path):
    """The fields of each row of a table the fan-point tool writes, past its
    comments and its heading row; none when the table is not there."""
    if not os.path.exists(path):
        return
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or line.startswith("series"):
                continue
            yield line.rstrip("\n").split("\t")


def read_fan_points(path):
    return {(int(v[0]), int(v[1]), int(v[2]), int(v[3])): tuple(float(x) for x in v[4:13])
            for v in measured_rows(path)}


def read_unit_ratings(path):
    """The capacities of the units their series' selection lists at their
    info texts' conditions (unit_ratings.tsv): (series, product, speed
    index, fan, fin code) -> kW."""
    return {tuple(int(x) for x in v[:5]): float(v[5]) for v in measured_rows(path)}


def read_standard_pitches(source):
    """The standard fin-pitch codes by series, from the selection engines'
    table (a fin pitch outside it makes a unit a B product)."""
    with open(os.path.join(source, "program", "selection", "PLCCalc1.cpp"), encoding="utf-8") as f:
        text = f.read()
    table = text[text.index("kStandardPitches[]"):]
    table = table[:table.index("};")]
    out = {}
    for series, codes in re.findall(r"\{\{([\d, ]+)\},\s*\{([\d, ]+)\}\}", table):
        for s in series.split(","):
            out[int(s)] = {int(c) for c in codes.split(",")}
    return out


class Context:
    """What the checks read besides the series' own tables: the fans'
    operating points, the designation templates, the info texts, the
    standard fin pitches by series and the units' ratings at their info
    texts' conditions."""

    def __init__(self, fan_points, templates, info_texts, standard_pitches=None, unit_ratings=None):
        self.fan_points = fan_points
        self.templates = templates    # series -> {"full", "alt", "short", "altshort"}
        self.info_texts = info_texts  # series -> {"fi", "sv", "en"} texts
        self.standard_pitches = standard_pitches or {}  # series -> fin codes
        self.unit_ratings = unit_ratings or {}  # (series, product, speed, fan, fin) -> kW


def load_context(source=SOURCE, root=HERE):
    return Context(read_fan_points(os.path.join(root, "fan_points.tsv")), read_templates(source),
                   read_info_texts(os.path.join(source, "data", "seriesinfo", "texts")),
                   read_standard_pitches(source), read_unit_ratings(os.path.join(root, "unit_ratings.tsv")))


def read_templates(source):
    """The designation templates by series: the full ones (texts 42001 +
    series, 40001 + series) and the alternative short one (41001 + series)
    from the language texts, the maker's short one from the program's
    fixed table."""
    texts = {}
    folder = os.path.join(source, "data", "lang")
    for name in os.listdir(folder):
        if not name.endswith(".tsv"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            for line in f:
                cells = line.rstrip("\n").split("\t")
                if len(cells) > 1 and cells[0].isdigit():
                    texts[int(cells[0])] = cells[1]
    short = {}
    with open(os.path.join(source, "program", "records", "PTypeCode.cpp"), encoding="utf-8") as f:
        for m in re.finditer(r'"([^"]*)",\s*//\s*(\d+)', f.read()):
            short[int(m.group(2))] = m.group(1)
    out = {}
    for s in range(62):
        out[s] = {"full": texts.get(42001 + s, ""), "alt": texts.get(40001 + s, ""),
                  "altshort": texts.get(41001 + s, ""), "short": short.get(s, "")}
    return out


def read_info_texts(folder):
    out = {}
    for name in os.listdir(folder):
        m = re.match(r"Sarj(\d+)([ES]?)\.txt$", name)
        if m:
            language = {"": "fi", "S": "sv", "E": "en"}[m.group(2)]
            with open(os.path.join(folder, name), encoding="utf-8") as f:
                out.setdefault(int(m.group(1)), {})[language] = f.read()
    return out


def by_key(rows, key="1200"):
    out = {}
    for row in rows:
        out.setdefault(int(row[key]), []).append(row)
    return out


def number(text):
    return float(text.replace(",", "."))


# What a unit is made of.
def block_tubes(lo):
    return int(lo["1104"]) * int(lo["1105"])


def fan_diameter(pu):
    text = pu.get("1606", "")
    return int(text.split("|")[0]) if text else 0


def has_fans(pus):
    return any(int(pu["1115"]) > 1 or pu.get("1606", "") for pu in pus)


def fin_codes(ivs):
    return sorted({int(iv["1117"]) for iv in ivs})


def series_media(tables, number_=None):
    """The refrigerants of a series: those of its capacity rows, R717 for
    the flooded evaporators, which are rated by their process."""
    if number_ == FLOODED_SERIES:
        return [R717]
    rows = tables.get("H1", []) + tables.get("REFR", [])
    return sorted({int(r["1204"]) for r in rows})


def dimension(m1_rows, key):
    for row in m1_rows:
        if row["1621"] == key:
            return row["1623"]
    return None


def units_of(tables):
    """Every unit of a series as (product, fan row, fin variant,
    circuitings) of rows."""
    pus, ivs = by_key(tables.get("PU", [])), by_key(tables.get("IV", []))
    circuits = by_key(tables.get("P1", []) + tables.get("P2", []))
    for lo in tables.get("LO", []):
        key = int(lo["1200"])
        for pu in pus.get(key, []):
            for iv in ivs.get(key, []):
                if iv["1113"] == pu["1113"] and iv["1114"] == pu["1114"]:
                    yield lo, pu, iv, circuits.get(key, [])


def rounds_to(text, value):
    """Whether a stated number is the value rounded to the digits it shows."""
    decimals = len(re.split(r"[.,]", text)[1]) if re.search(r"[.,]", text) else 0
    return abs(number(text) - value) <= 0.5 * 10.0 ** -decimals + 1e-9
