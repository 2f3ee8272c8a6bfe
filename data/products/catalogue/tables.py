"""A series' tables: the rows of every class as the generator adds them,
the copies of a larger catalogue, and the table files."""
import os
import shutil

from . import HERE
from .fans import electrical_data
from .prices import money, prices


REFR_COLUMNS = [1200, 1204, 1113, 1114, 1117, 1130, 1131, 1627, 1603, 1312]


class Series:
    def __init__(self, number, letter):
        self.number = number
        self.letter = letter  # accessory and dimension side letter
        self.tables = {}
        self.refr = []
        self.product_index = 0
        self.has_fans = {}   # product -> whether the unit carries fans
        self.drawings = []   # (product, A, B, C, D, E, fans in a row, fan rows, fan diameter, kind)

    def add(self, cls, columns, row):
        table = self.tables.setdefault(cls, {"columns": columns, "rows": []})
        assert table["columns"] == columns, cls
        table["rows"].append(row)

    def multiply(self, scale):
        """Repeats every product scale times under keys key * 1000 + copy."""
        if scale <= 1:
            return
        order = [row[0] for row in self.tables["LO"]["rows"]]
        position = {}  # old sound key -> new sound keys of its copies

        def keyed(rows, key_index):
            by_key = {}
            for row in rows:
                by_key.setdefault(row[key_index], []).append(row)
            out = []
            for key in order:
                group = by_key.get(key, [])
                for copy in range(scale):
                    new_key = key * 1000 + copy
                    for row in group:
                        row = list(row)
                        row[key_index] = new_key
                        out.append(row)
            return out

        for cls, table in self.tables.items():
            columns, rows = table["columns"], table["rows"]
            if cls == "LO":
                out = []
                for row in rows:
                    for copy in range(scale):
                        new = list(row)
                        new[0] = row[0] * 1000 + copy
                        new[1] = len(out) + 1  # the sound key: the product's position
                        position.setdefault(row[1], []).append(new[1])
                        out.append(new)
                table["rows"] = out
            elif 1200 in columns:
                table["rows"] = keyed(rows, columns.index(1200))
        if "PK" in self.tables:
            table = self.tables["PK"]
            groups = {}
            for row in table["rows"]:
                groups.setdefault(row[0], []).append(row)
            out = []
            for group in sorted(groups):
                for new_group in position[group]:
                    out.extend([new_group] + list(row[1:]) for row in groups[group])
            out.sort(key=lambda row: row[0])
            table["rows"] = out
        self.refr = keyed(self.refr, 0)

    def checked_tables(self):
        """The tables as the checks read them: rows of attribute number ->
        text, the refrigerant file's rows as "REFR"."""
        out = {}
        for cls, table in self.tables.items():
            columns = [str(c) for c in table["columns"]]
            out[cls] = [dict(zip(columns, (str(v) for v in row))) for row in table["rows"]]
        columns = [str(c) for c in REFR_COLUMNS]
        out["REFR"] = [dict(zip(columns, (str(v) for v in row))) for row in self.refr]
        return out

    def write(self, root=HERE):
        folder = os.path.join(root, "series", "Sarj%02d" % self.number)
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        for cls, table in self.tables.items():
            write_table(os.path.join(folder, cls + ".tsv"), table["columns"], table["rows"])
        if self.refr:
            folder = os.path.join(root, "refr", "Sarj%02d" % self.number)
            shutil.rmtree(folder, ignore_errors=True)
            os.makedirs(folder)
            write_table(os.path.join(folder, "H1.tsv"), REFR_COLUMNS, self.refr)

    # --- rows -----------------------------------------------------------
    def product(self, key, element, tpr, rows, length, in_use, name1, name2, price,
                status="A", variant=1, reserved=0, other=0):
        self.product_index += 1
        self.add("LO", [1200, 1201, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 1301, 1302, 1303,
                        1304, 1601, 1602, 1603],
                 [key, self.product_index, variant, element, tpr, rows, in_use, reserved, other,
                  "%.3f" % length] + prices(price) + [name1, name2, status])
        return self.product_index

    def circuit1f(self, key, circuits, passes, connections, price, mode=0, status="A"):
        self.add("P1", [1200, 1109, 1110, 1111, 1112, 1302, 1303, 1304, 1603, 1604, 1605],
                 [key, circuits, passes, mode, connections] + prices(price) + [status, "", ""])

    def circuit2f(self, key, name, circuits, passes, inlets, outlets, size_in, size_out,
                  price, kind=0, status="A"):
        self.add("P2", [1200, 1109, 1110, 1111, 1128, 1129, 1603, 1627, 1628, 1629, 1302,
                        1303, 1304],
                 [key, circuits, passes, kind, inlets, outlets, status, name, size_in,
                  size_out] + prices(price))

    def fan(self, key, speed, network, fan_id, count, text, code1, code2, price, status="A0"):
        self.has_fans[key] = self.has_fans.get(key, False) or fan_id > 1 or bool(text)
        self.add("PU", [1200, 1113, 1114, 1115, 1116, 1302, 1303, 1304, 1603, 1606, 1607,
                        1608],
                 [key, speed, network, fan_id, count] + prices(price) +
                 [status, text, code1, code2])

    def fin(self, key, speed, network, code, air_flow, sound, price, code1, code2,
            status="A"):
        self.add("IV", [1200, 1113, 1114, 1117, 1302, 1303, 1304, 1305, 1306, 1603, 1609,
                        1610],
                 [key, speed, network, code] + prices(price) +
                 ["%.4f" % air_flow, "%.1f" % sound, status, code1, code2])

    def capacity(self, key, medium, speed, network, code, dt1, temp, name, kw):
        self.add("H1", [1200, 1204, 1113, 1114, 1117, 1130, 1131, 1627, 1603, 1312],
                 [key, medium, speed, network, code, dt1, temp, name, "A", "%.3f" % kw])

    def refr_capacity(self, key, medium, speed, network, code, dt1, temp, name, kw):
        self.refr.append([key, medium, speed, network, code, dt1, temp, name, "A", "%.3f" % kw])

    def sound_points(self, group, points):
        for n, (x, y, z) in enumerate(points, 1):
            self.add("PK", [1201, 1120, 1307, 1308, 1309],
                     [group, n, "%.3f" % x, "%.3f" % y, "%.3f" % z])

    def dimensions(self, key, dims, fan_rows, fans_in_row, fan_d, kind, weight_by_fin, fans=None):
        """M1: the main dimensions A-E, the fan rows (@P), the packing volume,
        the free texts and, for a unit with fans, the electrical data its
        units share (fans: the product's fan rows, fans.fan_row); M2:
        weights and by fin code the electrical data of that fin's units.
        kind says where
        the fans sit ("front": on the unit's front in both models; "flat":
        on the front of the V model and on top of the H model; "down": under
        a ceiling unit)."""
        a, b, c, d, e = dims
        cols = [1200, 1611, 1620, 1621, 1622, 1623]
        for sub, value in zip("ABCDE", (a, b, c, d, e)):
            self.add("M1", cols, [key, "b", "2", sub, sub, str(value)])
        self.add("M1", cols, [key, "b", "+", "@P", "", str(fan_rows)])
        # The sheets print "@k" as the quantity of fixing points: two rows of
        # feet or hangers, three of them along a unit of 1.5 m or more.
        self.add("M1", cols, [key, self.letter, "6", "@k", "", str(6 if a >= 1500 else 4)])
        self.add("M1", cols, [key, self.letter, "6", "K1", "", str(a // 2)])
        self.add("M1", cols, [key, "b", "A", "F", "", str(max(b, d) + 60)])
        volume = 1.2 * a * max(b * c, d * e) / 1.0e9
        self.add("M1", cols, [key, self.letter, "E", "@V", "", "%.2f" % volume])
        product_items, fin_items = electrical_data(fans, [code for code, _ in weight_by_fin])
        for item, value in product_items:
            self.add("M1", cols, [key, self.letter, "E", item, "", value])
        self.add("M1", cols, [key, "b", "I", "@q", "", str(2 if a < 2500 else 4)])
        self.add("M1", cols, [key, "b", "I", "@r", "", str(min(600, a // 4))])
        # A record of the other hand is not read for this series' units.
        other = "r" if self.letter == "l" else "l"
        self.add("M1", cols, [key, other, "6", "K1", "", str(a // 2 + 80)])
        self.drawings.append((key, a, b, c, d, e, fans_in_row, fan_rows, fan_d, kind))
        for code, weight in weight_by_fin:
            self.add("M2", [1200, 1117, 1611, 1620, 1621, 1623],
                     [key, code, "b", "E", "@m", "%.0f" % weight])
            for item, value in fin_items.get(code, []):
                self.add("M2", [1200, 1117, 1611, 1620, 1621, 1623], [key, code, self.letter, "E", item, value])

    def accessory(self, key, acc_type, variant, letter, code, texts, price):
        # texts: the name (1612) and a description (1613), then the first,
        # second and third value texts (1614, 1615, 1616) that the accessory
        # lines of the result windows and the data sheets show: the water
        # spray's connection and flow, the power of a defrost kind in the
        # value its kind shows (SS and SS0 the third, SSA the first), the
        # ring heater's in the first, a connection's or an electrical
        # accessory's two details.
        texts = (list(texts) + [""] * 5)[:5]
        self.add("V4", [1200, 1119, 1118, 1302, 1303, 1304, 1611, 1603, 1612, 1613, 1614,
                        1615, 1616],
                 [key, acc_type, variant] + prices(price) + [letter, code] + texts)

    def controller(self, key, fan_id, network, price):
        self.add("V3", [1200, 1115, 1114, 1119, 1302, 1303, 1611],
                 [key, fan_id, network, 1010, money(price), money(price * 1.18), self.letter])


def write_table(path, columns, rows):
    lines = ["# Generated by make_catalogue.py; edit the script, not this table.",
             "\t".join(["id"] + [str(c) for c in columns])]
    lines.extend("%08d\t%s" % (i, "\t".join(str(v) for v in row)) for i, row in enumerate(rows, 1))
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
