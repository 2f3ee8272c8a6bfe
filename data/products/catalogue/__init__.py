"""The rules a maker's data follow, and the product lines, from which
make_catalogue.py writes the sample product catalogue:

  media         refrigerant groups of the capacity rows and their factors
  coil          element families, air-side effectiveness, circuit counts
  prices        the price lists of a row, the coil's and the fans' prices
  measured      what the fan_points tool measured on a built catalogue
  fans          the fans, their rated values and operating points, fan texts
  designations  block texts and the speed letters of the fin variants
  casing        dimensions, fan positions and weights of a unit
  heaters       defrost, tray and fan-ring heaters and their power texts
  tables        a series' tables, their copies and their files
  lines         the product lines: every series' units
  builders      the rows of each kind's units and the whole catalogue
  infotexts     the data lines of the series info texts
  ratings       the units' ratings the info texts state their ranges from
"""
import os

# The catalogue's folder (data/products): the tables, the fans' operating
# points and the units' ratings lie here.
HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
