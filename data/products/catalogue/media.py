"""Refrigerant groups of the capacity rows and the factors their capacities
take, and the groups a line's series are rated for."""


# Medium numbers of the capacity rows (1204): R404A group (R404A, R407C and
# the other HFC blends the engines rate as R404A), R134a, R22 (also the
# group of a user refrigerant), R717.
R404A, R134A, R22, R717 = 8, 9, 10, 13
REFRIGERANT_FACTOR = {R404A: 1.0, R134A: 0.93, R22: 1.04, R717: 1.08}
HFC = (R404A, R134A, R22)
AMMONIA = (R717, R22)
