#!/usr/bin/env python3
"""Checks the sample product catalogue against what a maker's data always
satisfy. The checks of each concern are the modules of the package
checks/ beside this script (its __init__ names them), with the physics the
generator (make_catalogue.py) sizes the catalogue by; this script runs
them all.

Run over the tables in the tree (the build does, and stops on a fault):
    python3 catalogue_checks.py [--root FOLDER]
Each fault names the series, the product key and what is wrong; the exit
status is 1 when there is one.

What is checked, per series (the tables of one series are a dictionary of
class name -> list of rows, each row a dictionary of attribute number ->
text, as the table files hold them):
  - heaters: the defrost power (electric, water and brine defrost, the
    free-convection block heater) per m2 of the coil's outer surface at its
    densest fin, the tray heater per metre of unit length, the fan-ring
    heater per metre of ring; a fan-ring heater only on a unit with fans;
  - weights: kg per m2 of outer surface of every fin variant, by the coil's
    tube material (copper and stainless tubes with aluminium fins, hot-dip
    galvanised steel, free convection);
  - connections: the refrigerant velocity in every inlet and outlet of
    every two-phase circuiting at the rated capacity, for every refrigerant
    the series lists: discharge gas 10-18 m/s, liquid 0.5-1.2 m/s, suction
    gas 8-20 m/s (R717 up to 25 m/s), the upper bound for every
    refrigerant and the lower bound for the one that needs the larger
    pipe, unless the connection is already the smallest size;
  - designations: every unit (product, fan row, fin variant and, in the
    full designations, circuiting) has a designation of its own in each of
    the maker's and the alternative designation systems;
  - sound: every fan row with a fan model uses a fan whose model has sound
    data, and every unit with fans carries a catalogue sound level;
  - motors: the fan of every unit with an IEC motor works within the
    motor's maximum shaft load at its operating point at the series' rated
    duty (fan_points.tsv, which gives the load at 1.2 kg/m3 and the
    program's fan models know the motor's maximum: a motor allowed its
    maximum in air of 20 C and above, and that times the density / 1.2 in
    colder air, is then within it at this point in air of any
    temperature);
  - packing volume: between the box of the larger model and 1.5 times it;
  - quantity: the other data's quantity, printed as pieces, is a count;
  - info texts: the fan diameters, the range of fan counts, the capacity
    range and the refrigerants that each series' info texts name are those
    of its data, the capacity range that of the units its selection lists
    at the text's conditions (unit_ratings.tsv, written by the fan_points
    tool from the selection's lists; the selection tests hold the pages
    against the lists themselves).

The rated capacity of a unit, by which the connections are sized, is read
from the catalogue: the condensers' rows at 313 K and DT1 15 K; the
direct-expansion evaporators' rows at DT1 8 K and 263 K, the ammonia
(pump-circulated) evaporators' at DT1 8 K and 243 K (interpolated), both
sensible capacities raised to the total by the evaporator factor of the
air; the free-convection DX coolers' rows at 273 K, 8 K; the flooded
evaporators' from their fans' operating points (fan_points.tsv), at DT1
8 K and 243 K.
"""
import argparse
import os
import sys

from checks.accessories import check_window_accessories
from checks.connections import check_connection_ends, check_connections
from checks.designations import check_designations, check_fin_pitches
from checks.dimensions import check_packing, check_quantities
from checks.electrical import check_electrical_data
from checks.fans import check_motor_loads, check_sound
from checks.heaters import check_heaters
from checks.infotexts import check_info_texts
from checks.records import HERE, SOURCE, load_context, read_series, series_numbers
from checks.weights import check_weights


CHECKS = [check_heaters, check_weights, check_connections, check_fin_pitches, check_designations, check_sound,
          check_motor_loads, check_packing, check_quantities, check_connection_ends, check_electrical_data,
          check_window_accessories, check_info_texts]


def check_series(number_, tables, context):
    faults = []
    for check in CHECKS:
        faults.extend(check(number_, tables, context))
    return faults


def check_tree(root=HERE, source=SOURCE):
    context = load_context(source, root)
    faults = []
    for n in series_numbers(root):
        faults.extend(check_series(n, read_series(root, n), context))
    return faults


def main():
    parser = argparse.ArgumentParser(description="Checks the sample product catalogue.")
    parser.add_argument("--root", default=HERE, help="the folder of series/ and refr/")
    parser.add_argument("--stamp", help="a file to touch when every check passes")
    args = parser.parse_args()
    faults = check_tree(os.path.abspath(args.root))
    for fault in faults:
        print("catalogue: " + fault, file=sys.stderr)
    if faults:
        print("catalogue: %d faults; mend make_catalogue.py and run it again" % len(faults), file=sys.stderr)
        return 1
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write("checked\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
