#!/usr/bin/env python3
"""Writes the tables of the sample product catalogue.

Run from this folder after changing a series: python3 make_catalogue.py
The tables it writes (series/Sarj<NN>/*.tsv and refr/Sarj<NN>/H1.tsv) are
the sources the build compiles; they are kept in the tree. So are the
drawing records (drawings/DR.tsv, compiled into "AkDRW.DB") and their
pictures (../wmf/<name>.wmf, written by tools/wmf/drawings.py): one
drawing of the vertical ("V") and one of the horizontal ("H") model per
product, drawn from the product's own dimensions; and the lines of the
series info texts (../seriesinfo/texts) after each text's first line, the
series' own description: its fans, tube rows, fin spacings, capacity range
at the kind's rating point and refrigerants, written from the data in
Finnish, Swedish and English. It then runs the checks of
catalogue_checks.py over what it wrote (the build runs them too) and
stops on a fault.

The rules a maker's data follow and the product lines are the modules of
the package catalogue/ beside this script (its __init__ names them; the
physics and the ranges are those of the checks, checks/physics.py): weights from the
coil's tubes and fins, the casing's sheet and the fans; defrost heaters
by the coil's outer surface at its densest fin, tray heaters by the
unit's length, fan-ring heaters by the ring; the two-phase connections
the smallest pipes that keep the refrigerant's velocity in the usual
range at the rated capacity, of a circuit count with an even number of
passes, so that both connections lie on the end the drawings show them;
fans with sound data only, each within its nominal input (an impeller
fan's its motor's rated input) and its largest current, the electrical
data of a unit its own fans'; every fan row with a standard
fin pitch of its series; and a designation of its own for every unit:
where a series' maker's short designation holds no fan code and the line
has several fans, each fin variant's codes begin with its fan's speed
letter (H, M, L) in place of the kind's letter, and the series whose
designations name no fin (NZD, NZJ, YK and their G versions) have their
standard fin spacing and at most one other, whose units the designations
tell apart by the B-product mark "E" (NZD, NZJ 5 mm; their G versions 5
mm and 7 mm for frosting duties; YK 7.5 mm and the 8 mm its selection's
fin set holds; YKG 7.5 mm).

The catalogue holds every series that the selection windows offer, each a
product line of its own:
  liquid coolers (dry coolers)      22, 23, 24, 25, 39, 53, 57
  indirect air coolers              14, 15, 16, 17, 27, 32, 34, 37, 45, 49, 51
  free-convection brine coolers     59
  condensers                        18, 19, 20, 21, 38, 52, 56
  evaporators                       9, 10, 11, 12, 26, 28, 30, 36, 44, 48, 50, 54
  free-convection DX coolers        58
A product is a coil block in its casing with one fan module repeated
along its length (one or two rows of fans); its air flow, fan text, sound
and capacity rows follow from its fans' operating points on its coil as
the program's fan models and rating give them (fan_points.tsv, written by
the fan_points tool of bench/ from a built catalogue: after a change of
the product lines make the catalogue, build, run fan_points, make the
catalogue again), its dimensions, weights and prices from the coil and the
fans.

Record order is key order (text object IDs, a running number per class),
and the walks of the selection engines rely on it:
  - circuitings (P1, P2) of a product by rising circuit count;
  - fan rows (PU) of a product by speed index, index 0 the strongest fan;
  - the first fan row's first fin variant has the smallest air flow of the
    product (an air flow above the largest useful one ends the product).
    Both hold together only when a product's fan rows share one speed
    index, so the products of the one-phase series (liquid coolers,
    indirect air coolers, free-convection coolers) have a single speed
    index and a slower fan makes a product of its own; only the two-phase
    series, whose walk has neither cut-off, carry several speeds;
  - fin variants (IV) of a fan row by rising fin-pitch code;
  - sound points (PK) in groups 1, 2, 3 ... = the 1-based position of the
    product, which is its sound key LO.1201;
  - capacity rows of the evaporators (refr/) by DT1 rising, temperature
    rising within one DT1.
Every product has circuitings and fan rows, every fan row fin variants.

A larger catalogue of the same series, for measuring how the selection
walks grow with it:  python3 make_catalogue.py --scale N --out DIR
writes the tables into DIR/series and DIR/refr with every product repeated
N times under keys of its own (key * 1000 + copy), each copy with the
original's circuitings, fan rows, fin variants, capacity rows, sound points,
dimensions and accessories, so that blocks and fin variants all grow N
times. The copies of a product follow each other, so every order above
still holds. N may be any count up to 1000, which the keys keep apart (the
benchmarks use 20 and 200; the rows are repeated in one pass, so N = 200
takes seconds). --series 22,14 writes only the series named. No drawings
are written then, and the tree is left alone.
"""
import argparse
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "wmf"))
import drawings  # noqa: E402
import catalogue_checks as checks  # noqa: E402
from catalogue.builders import make_all  # noqa: E402
from catalogue.infotexts import write_info_texts  # noqa: E402
from catalogue.tables import write_table  # noqa: E402

WMF_FOLDER = os.path.join(HERE, "..", "wmf")


def picture_name(series, key, side):
    return "MP%02d_%d%s" % (series, key, side)


def write_drawings(all_series):
    """DR records and one metafile per record, for both models of a product."""
    folder = os.path.join(HERE, "drawings")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    os.makedirs(WMF_FOLDER, exist_ok=True)
    for old in os.listdir(WMF_FOLDER):
        if old.endswith(".wmf"):
            os.remove(os.path.join(WMF_FOLDER, old))
    rows = []
    for s in all_series:
        for key, a, b, c, d, e, fans_in_row, fan_rows, fan_d, kind in s.drawings:
            fans = fans_in_row if s.has_fans.get(key) else 0
            for side, width, height in (("V", b, c), ("H", d, e)):
                name = picture_name(s.number, key, side)
                meta, (nom_w, nom_h) = drawings.drawing(
                    a, width, height, side, drawings.Fans(fans, fan_rows, fan_d, kind))
                meta.save(os.path.join(WMF_FOLDER, name + ".wmf"))
                rows.append([s.number, key, side, "D1", name, nom_w, nom_h])
    write_table(os.path.join(folder, "DR.tsv"), [1121, 1200, 1632, 1633, 1634, 1202, 1203], rows)


def main():
    parser = argparse.ArgumentParser(description="Writes the sample product catalogue.")
    parser.add_argument("--scale", type=int, default=1,
                        help="repeat every product this many times (with --out)")
    parser.add_argument("--out", help="write the tables here instead of the tree")
    parser.add_argument("--series", help="with --out: write only these series (numbers, comma-separated)")
    args = parser.parse_args()
    if args.scale < 1 or args.scale > 1000 or (args.scale > 1 and not args.out):
        parser.error("--scale needs a count of 1 to 1000 and, above 1, --out")
    if args.series and not args.out:
        parser.error("--series needs --out")
    root = os.path.abspath(args.out) if args.out else HERE
    for folder in ("series", "refr"):
        shutil.rmtree(os.path.join(root, folder), ignore_errors=True)
    made = make_all()
    if args.series:
        wanted = {int(n) for n in args.series.split(",")}
        unknown = wanted - {s.number for s in made}
        if unknown:
            parser.error("no series %s in the catalogue" % ", ".join(map(str, sorted(unknown))))
        made = [s for s in made if s.number in wanted]
    for s in made:
        s.multiply(args.scale)
        s.write(root)
    if not args.out:
        write_drawings(made)
        write_info_texts(made)
        faults = checks.check_tree(HERE)
        for fault in faults:
            print("catalogue: " + fault, file=sys.stderr)
        if faults:
            sys.exit("catalogue: %d faults" % len(faults))


if __name__ == "__main__":
    main()
