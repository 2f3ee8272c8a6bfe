"""The checks of the sample product catalogue by concern, which
catalogue_checks.py runs over the tables, and what they share:

  physics       coil geometry, refrigerant states, pipes and velocities
  records       reading the tables, the measured tables and the context
  heaters       defrost, tray and fan-ring heaters against the coil
  weights       weights per m2 of the coil's outer surface
  connections   refrigerant velocities in the connections, their ends
  designations  standard fin pitches and a designation for every unit
  fans          sound data, fans within their records and motors
  dimensions    packing volumes and the quantity of pieces
  electrical    the electrical data against every unit's own fans
  accessories   the accessories the selection windows offer
  infotexts     the info texts' facts and capacity ranges
"""
