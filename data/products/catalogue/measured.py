"""What the fan_points tool of bench/ measured on a built catalogue (the
fans' operating points, the units' ratings at their info texts'
conditions) and the checks' context over it, which the rules read."""
import os

from checks.records import Context, SOURCE, read_fan_points, read_standard_pitches, read_unit_ratings

from . import HERE


# The operating points of the fans on the coils of their series, as the
# program's fan models and coil rating give them at the duty of the product
# kind (fan_points.tsv; none before the first run of the fan_points tool):
# (series, fan, coil rows, fin code) -> (air flow of one fan m³/s, speed
# rpm, input of one fan W, sound power LwA dB, for the condensers and
# catalogue evaporators the capacity of one fan's module per kelvin of inlet
# temperature difference kW/K, the motor's shaft load and its maximum W,
# the largest input of one fan at its variant's air flow in air of +20 °C
# W, the rated input of its IEC motor W), as catalogue_checks.
# read_fan_points reads them.
FAN_POINTS = read_fan_points(os.path.join(HERE, "fan_points.tsv"))
# What the checks' rules read besides the tables: the fans' operating points,
# the standard fin pitches and the units' ratings at their info texts'
# conditions (unit_ratings.tsv, written with fan_points.tsv).
CONTEXT = Context(FAN_POINTS, {}, {}, read_standard_pitches(SOURCE),
                         read_unit_ratings(os.path.join(HERE, "unit_ratings.tsv")))
