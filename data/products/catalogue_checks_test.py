"""Each check of catalogue_checks.py catches a deliberately wrong row.

The rows are the tree's own series, each case changing one row (or what
the checks read beside the tables) to a value a maker's data never hold;
the unchanged series passes every check.

    python3 -m unittest -v catalogue_checks_test
"""
import copy
import unittest

import catalogue_checks
from checks.records import HERE, load_context, read_series


def row(tables, cls, **match):
    """The first row of a class whose attributes have the given values
    (attribute numbers written a1200=...)."""
    for r in tables[cls]:
        if all(r[k[1:]] == v for k, v in match.items()):
            return r
    raise LookupError("%s %s" % (cls, match))


def set_value(cls, attribute, value, **match):
    def change(tables, context):
        row(tables, cls, **match)[attribute] = value
    return change


def set_all(cls, attribute, value, **match):
    def change(tables, context):
        for r in tables[cls]:
            if all(r[k[1:]] == v for k, v in match.items()):
                r[attribute] = value
    return change


def strip_speed_letters(tables, context):
    """The slow fan's fin variants coded as the fast fan's."""
    for r in tables["IV"]:
        r["1609"] = "D" + r["1609"][1:]
        r["1610"] = "F" + r["1610"][1:]


def ring_heater_on_fanless(tables, context):
    heater = dict(row(tables, "V4", a1119="61"), **{"1119": "80", "1614": "0.2", "1616": ""})
    tables["V4"].append(heater)


def fan_without_sound_data(tables, context):
    # The Zentra Junior fan as the program's fan model rates it on this
    # coil: its model has no sound spectrum.
    for r in tables["PU"]:
        r["1115"] = "3150"
    for r in tables["IV"]:
        context.fan_points[(27, 3150, 4, int(r["1117"]))] = (0.0899, 1500.0, 17.0, 7.0, 0.0)


def overloaded_motor(tables, context):
    # The 950 rpm fan of the 914 mm impeller on a coil face of 1.34 m2 per
    # fan, as the fan models rate it there: 6.4 m3/s at 933 rpm and 2.61 kW
    # at 1.2 kg/m3 on the shaft of its 2.5 kW motor.
    context.fan_points[(22, 7910, 4, 7)] = (6.3814, 933.0, 3526.0, 90.2, 3.1261, 2613.0, 2500.0, 3090.0, 3256.0)


def fan_above_its_rating(tables, context):
    # The 450 mm fan at 1370 rpm on the ceiling coolers' coil, as its model
    # rates it at the variants' air flows in air of +20 C: 430 W against
    # its nominal 340 W (357 W with the density and the margin).
    for r in tables["PU"]:
        if r["1115"] == "1412":
            r.update({"1115": "1410", "1606": "450|1370|0.34|0.70", "1607": "F450H", "1608": "1400"})
    for code in (25, 55, 105):
        context.fan_points[(12, 1410, 4, code)] = (1.4139, 1370.0, 430.0, 83.0, 0.5, 0.0, 0.0, 430.0, 0.0)


def impeller_above_its_motor(tables, context):
    # The 950 rpm fan of the 914 mm impeller at a variant's air flow that
    # takes more than its 2.5 kW motor's rated input of 3.26 kW.
    key = (22, 7910, 4, 7)
    context.fan_points[key] = context.fan_points[key][:7] + (3600.0,) + context.fan_points[key][8:]


def fan_off_its_curve(tables, context):
    key = (44, 7620, 6, 30)
    context.fan_points[key] = context.fan_points[key][:7] + (-1.0,) + context.fan_points[key][8:]


def drop_fin_variants(code):
    def change(tables, context):
        tables["IV"] = [r for r in tables["IV"] if r["1117"] != code]
    return change


def both_pitches_standard(tables, context):
    # Were the wider fin standard too, its units would be designated as the
    # standard ones, the fin not being named.
    context.standard_pitches[16] = {35, 55}


def drop_accessory(kind):
    def change(tables, context):
        tables["V4"] = [r for r in tables["V4"] if r["1119"] != kind]
    return change


def electrical_data_on_fanless(tables, context):
    # An electrical-data item on a fanless unit: its height under "G1".
    tables["M1"].append({"1200": "5901", "1611": "l", "1620": "E", "1621": "G1", "1622": "", "1623": "400"})


def first_row_electrical_data(product, items, po=None):
    """The product's first fan row's electrical items stored for every
    unit of it: items for the product, po for each fin variant."""
    def change(tables, context):
        for key, value in items:
            tables["M1"].append({"1200": product, "1611": "r", "1620": "E", "1621": key, "1622": "", "1623": value})
        if po:
            for code in sorted({r["1117"] for r in tables["IV"] if r["1200"] == product}):
                tables["M2"].append({"1200": product, "1117": code, "1611": "r", "1620": "E", "1621": "Po",
                                     "1623": po})
    return change


def rating_of_another_unit(tables, context):
    # The ratings of a catalogue that held a larger unit.
    context.unit_ratings[(22, 2299, 0, 7910, 7)] = 1200.0


def point_without_motor_load(tables, context):
    # A fan point of the first five values only: no motor load, no input
    # at +20 C.
    key = (22, 7910, 4, 7)
    context.fan_points[key] = context.fan_points[key][:5]


def info_text(language, old, new):
    def change(tables, context):
        texts = context.info_texts[tables["_series"]]
        assert old in texts[language], (old, texts[language])
        texts[language] = texts[language].replace(old, new)
    return change


def drop_capacity_line(language):
    def change(tables, context):
        texts = context.info_texts[tables["_series"]]
        texts[language] = "\n".join(texts[language].splitlines()[:2]) + "\n"
    return change


# series, the change, the words the fault must hold.
CASES = [
    # Heaters: the free-convection cooler's block defrost at six times its
    # cooling capacity; the large ceiling cooler with the small one's
    # electric defrost; a tray heater and a ring heater out of all
    # proportion; a fan-ring heater on a unit without fans.
    ("block defrost six times the duty", 59, set_value("V4", "1616", "9.0", a1200="5910", a1119="61"),
     "defrost 9.00 kW"),
    ("the small unit's defrost on the large one", 49, set_value("V4", "1616", "2.7", a1200="4903", a1119="31"),
     "defrost 2.70 kW"),
    ("a brine defrost of a few watts", 15, set_value("V4", "1614", "0.1", a1200="1501", a1119="33"),
     "defrost 0.10 kW"),
    ("a tray heater of a kilowatt a metre", 10, set_value("V4", "1616", "6.0", a1200="1001", a1119="32"),
     "tray heater"),
    ("a ring heater of 2 kW on one fan", 10, set_value("V4", "1614", "2.0", a1200="1001", a1119="80"),
     "ring heater"),
    ("a fan-ring heater on a fanless cooler", 58, ring_heater_on_fanless, "unit without fans"),
    # Weights: the free-convection cooler as heavy as a dry cooler; an air
    # cooler lighter than its coil.
    ("a free-convection cooler of 275 kg", 59, set_value("M2", "1623", "275", a1200="5910", a1621="@m"),
     "275 kg"),
    ("a cooler lighter than its coil", 49, set_value("M2", "1623", "20", a1200="4904",
                                                     a1621="@m"), "20 kg"),
    # Connections at the rated capacity: the 47 kW condenser on the large
    # pipes, the 200 kW one on the small, the ammonia evaporator's suction
    # of one 33.7 mm pipe, a size that is no pipe.
    ("small condenser on large pipes", 56, set_all("P2", "1628", "54", a1200="5608"), "too large a pipe"),
    ("large condenser on small pipes", 52, set_all("P2", "1629", "28", a1200="5209"), "above 1.2 m/s"),
    ("ammonia suction of one 33.7 mm pipe", 54, set_all("P2", "1629", "33.7", a1200="5404"), "above 25 m/s"),
    ("an evaporator's liquid on a suction pipe", 10, set_all("P2", "1628", "42", a1200="1006"),
     "too large a pipe"),
    ("a size that is no pipe", 10, set_value("P2", "1628", "32", a1200="1001"), "no pipe size"),
    # Designations: two speeds of one unit coded alike.
    ("two fans' variants coded alike", 10, strip_speed_letters, "names 2 units"),
    ("two one-phase units of one block text", 15, strip_speed_letters, "names 2 units"),
    # Sound: a fan whose model has no sound data; a fan unit without a
    # catalogue sound level.
    ("a fan model without sound data", 27, fan_without_sound_data, "no sound data"),
    ("a fan unit without a catalogue level", 10, set_value("IV", "1306", "0.0", a1200="1001"),
     "without a catalogue sound level"),
    # Motors: the fan on a coil whose resistance overloads its motor; an
    # operating point that does not tell the motor's load.
    ("a fan overloading its motor", 22, overloaded_motor, "shaft load of 2613 W at the rated duty is above"),
    ("a fan point without the motor's load", 22, point_without_motor_load, "gives no motor load"),
    # Fans against their records: the 450 mm fan drawing more than its
    # nominal input; the 630 mm fan's current that cannot carry its input;
    # a variant's air flow off the fan's curve.
    ("a fan drawing more than its nominal input", 12, fan_above_its_rating, "430 W at the variant's air flow"),
    ("an impeller fan rated at its variants' largest input", 18,
     set_all("PU", "1606", "914|943|3.13|7.00", a1115="7910"),
     "the nominal input 3.13 kW of a fan with an IEC motor, its motor's rated input 3.256 kW"),
    ("an impeller fan drawing more than its motor's rated input", 22, impeller_above_its_motor,
     "an input of 3600 W at the variant's air flow at +20 C is above the nominal 3256 W"),
    ("a current that cannot carry the input", 44, set_all("PU", "1606", "630|1421|1.68|1.20", a1115="7620"),
     "1.20 A carries"),
    ("an air flow off the fan's curve", 44, fan_off_its_curve, "outside the fan's curve"),
    # Standard fin pitches: the ceiling coolers without their standard
    # 5 mm fins, the condensers without their 2.3 mm ones; two standard
    # variants of a unit whose designations name no fin.
    ("ceiling coolers without their standard fin", 16, drop_fin_variants("35"), "none of the series' standard"),
    ("condensers without their standard fin", 52, drop_fin_variants("8"), "none of the series' standard"),
    ("two standard variants named alike", 16, both_pitches_standard, "names 2 units"),
    # Connections and electrical data as the drawings and sheets show them:
    # a circuiting of odd passes; electrical data on a fanless unit; a fan
    # unit's current other than its fans'.
    ("a circuiting of odd passes", 56, set_value("P2", "1110", "3", a1200="5601"), "opposite ends"),
    ("electrical data on a fanless unit", 59, electrical_data_on_fanless, "for a unit without fans"),
    ("a unit's current other than its fans'", 22, set_value("M1", "1623", "2.80A", a1200="2201", a1621="Im"),
     "Im = '2.80A', its 1 fans' largest current 7.000 A"),
    ("an input at +20 C above the fans'", 22, set_value("M2", "1623", "4.50kW+20C", a1200="2201", a1621="Po"),
     "Po = '4.50kW+20C', its 1 fans' input at the variant's air flow in air of +20 C 3.10"),
    ("an operating input that does not name its air", 22,
     set_value("M2", "1623", "3.10kW", a1200="2201", a1117="7", a1621="Po"), "Po = '3.10kW'"),
    ("a single-curve fan's nominal input of another fan count", 57,
     set_value("M1", "1623", "0.26kW", a1200="5702", a1621="Pn"), "Pn = '0.26kW', its 2 fans' nominal input 0.520"),
    ("a fan unit's supply of another network", 14, set_all("M1", "1623", "3~400V", a1621="Un"),
     "the supply '3~400V', its fans' network 230 V one-phase"),
    ("a unit of one fan row without its current", 22,
     lambda tables, context: tables["M1"].remove(row(tables, "M1", a1200="2201", a1621="Im")),
     "series 22 product 2201 fan 7910 fin 7: its electrical data lack Im"),
    # The electrical data of a product of several fan rows (speeds) are
    # read by the units of every row: the first row's figures stored for
    # the product are the slower rows' wrong ones, and an impeller fan's
    # nominal input is the program's, from its motor.
    ("the fast fan's current for every speed", 18, first_row_electrical_data("1801", [("Im", "7.00A")]),
     "series 18 product 1801 fan 7911 fin 7: Im = '7.00A', its 1 fans' largest current 4.300 A"),
    ("the fast fan's input for every speed", 10, first_row_electrical_data("1001", [("Pn", "0.65kW")]),
     "series 10 product 1001 fan 1544 fin 35: Pn = '0.65kW', its 1 fans' nominal input 0.330 kW"),
    ("the fast fan's input at +20 C for every speed", 10, first_row_electrical_data("1001", [], "0.62kW+20C"),
     "series 10 product 1001 fan 1544 fin 35: Po = '0.62kW+20C'"),
    ("an impeller fan's nominal input", 22, first_row_electrical_data("2201", [("Pn", "3.10kW")]),
     "Pn = '3.10kW' for an impeller fan"),
    # Accessories the windows offer: the free-convection DX coolers without
    # the tray defrost, the brine coolers without the tray; a tray defrost
    # of a kilowatt a metre.
    ("a tray defrost no unit has", 58, drop_accessory("33"), "'Electric defrost in the drip tray'"),
    ("a sheet-metal tray no unit has", 59, drop_accessory("500"), "'Sheet-metal drip tray'"),
    ("a tray defrost of a kilowatt a metre", 59, set_value("V4", "1614", "1.5", a1200="5901", a1119="33"),
     "tray defrost 1.50 kW"),
    # Packing volume: smaller than the unit's box, or far larger.
    ("a packing volume smaller than the box", 22, set_value("M1", "1623", "0.10", a1200="2201", a1621="@V"),
     "packing volume 0.10"),
    ("a packing volume twice the box", 10, set_value("M1", "1623", "9.99", a1200="1001", a1621="@V"),
     "packing volume 9.99"),
    # The quantity of pieces of the other data: a bolt size in its place.
    ("a bolt size for the quantity", 18, set_value("M1", "1623", "M10", a1200="1801", a1621="@k"),
     "no count of pieces"),
    # Info texts: another fan size, fan count, capacity or refrigerants
    # than the data.
    ("the info text's fan size", 10, info_text("en", "Ø560 mm", "Ø500 mm"), "names fans of [500] mm"),
    ("the info text's fan count", 10, info_text("fi", "1–6 puhallinta", "1–4 puhallinta"), "names 1 to 4 fans"),
    ("the info text's capacity", 18, info_text("sv", "Kapaciteter 54–", "Kapaciteter 40–"), "states 40 to"),
    # The capacity ranges against what the smallest and largest units rate
    # at the text's conditions: the dry coolers' text of a smaller unit than
    # any, the unit coolers' of a smaller smallest unit than theirs (the
    # strongest fan's variants alone), and a unit the ratings miss.
    ("a dry cooler smaller than any", 22, info_text("en", "Capacities 54 to", "Capacities 34 to"),
     "states 34 to 952 kW, its smallest and largest units rate"),
    ("the unit coolers' range of their strongest fans", 10, info_text("en", "Capacities 5.6 to", "Capacities 12 to"),
     "states 12 to 97 kW, its smallest and largest units rate"),
    ("a rating of a unit the series does not hold", 22, rating_of_another_unit,
     "series 22 product 2299 speed 0 fan 7910 fin 7: a rating at the info text's conditions of no unit"),
    ("the free-convection coolers' text without its capacity", 59, drop_capacity_line("fi"),
     "must state one capacity range"),
    ("the info text without its capacity", 10, drop_capacity_line("en"), "must state one capacity range"),
    ("the info text's refrigerants", 10, info_text("sv", ", R134a och R22", " och R134a"),
     "names the refrigerants"),
    ("a fanless unit's info text", 59, info_text("en", "Without fans", "With 2 to 4 fans"), "no fans"),
]


class CatalogueChecks(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.context = load_context()
        cls.series = {}

    def tables(self, number):
        if number not in self.series:
            self.series[number] = read_series(HERE, number)
        tables = copy.deepcopy(self.series[number])
        tables["_series"] = number
        return tables

    def test_the_catalogue_passes_every_check(self):
        faults = catalogue_checks.check_tree()
        self.assertEqual(faults, [], "\n".join(faults[:20]))

    def test_each_check_catches_a_wrong_row(self):
        for name, number, change, words in CASES:
            with self.subTest(name):
                context = copy.deepcopy(self.context)
                tables = self.tables(number)
                self.assertEqual(catalogue_checks.check_series(number, tables, context), [])
                change(tables, context)
                faults = catalogue_checks.check_series(number, tables, context)
                self.assertTrue(any(words in f for f in faults), "%s: %s" % (words, faults[:5]))


if __name__ == "__main__":
    unittest.main()
