"""Each check of catalogue_checks.py catches a deliberately wrong row.

The rows are the tree's own series, each case changing one row to a value
a maker's data never hold (most of them the faults an engineer found in an
earlier catalogue); the unchanged series passes every check.

    python3 -m unittest -v catalogue_checks_test
"""
import copy
import unittest

import catalogue_checks as checks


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
    context.fan_points[(22, 7910, 4, 7)] = (6.3814, 933.0, 3526.0, 90.2, 3.1261, 2613.0, 2500.0)


def point_without_motor_load(tables, context):
    # A fan point written before the tool gave the motor's load.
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
    ("the info text's capacity", 18, info_text("sv", "Kapaciteter 81–", "Kapaciteter 40–"), "states 40 to"),
    ("the info text without its capacity", 10, drop_capacity_line("en"), "must state one capacity range"),
    ("the info text's refrigerants", 10, info_text("sv", ", R134a och R22", " och R134a"),
     "names the refrigerants"),
    ("a fanless unit's info text", 59, info_text("en", "Without fans", "With 2 to 4 fans"), "no fans"),
]


class CatalogueChecks(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.context = checks.load_context()
        cls.series = {}

    def tables(self, number):
        if number not in self.series:
            self.series[number] = checks.read_series(checks.HERE, number)
        tables = copy.deepcopy(self.series[number])
        tables["_series"] = number
        return tables

    def test_the_catalogue_passes_every_check(self):
        faults = checks.check_tree()
        self.assertEqual(faults, [], "\n".join(faults[:20]))

    def test_each_check_catches_a_wrong_row(self):
        for name, number, change, words in CASES:
            with self.subTest(name):
                context = copy.deepcopy(self.context)
                tables = self.tables(number)
                self.assertEqual(checks.check_series(number, tables, context), [])
                change(tables, context)
                faults = checks.check_series(number, tables, context)
                self.assertTrue(any(words in f for f in faults), "%s: %s" % (words, faults[:5]))


if __name__ == "__main__":
    unittest.main()
