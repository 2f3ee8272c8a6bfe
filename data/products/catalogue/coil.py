"""The coil: its element families' tube pitches, its air-side effectiveness
and sensible capacity, and the circuit counts a maker gives it (even
passes, the connections on one end)."""
import math

from checks.physics import fin_pitch


# Element families by block element code (1103): tube pitch across the air
# flow s1 and row pitch s2 (mm).
ELEMENT = {0: (64.0, 32.0), 1: (64.0, 32.0), 2: (64.0, 32.0), 4: (35.0, 30.31),
           6: (35.0, 30.31), 8: (57.74, 50.0), 10: (57.74, 50.0), 21: (40.0, 40.0)}


# Air-side effectiveness of a coil: the share of the inlet temperature
# difference the air takes, from the rows and the fin pitch.
def effectiveness(rows, code, element):
    k = {8: 0.15, 10: 0.17}.get(element, 0.19 if element in (0, 1, 2) else 0.22)
    ntu = k * rows * (2.5 / fin_pitch(code)) ** 0.6
    return 1.0 - math.exp(-ntu)


def sensible_kw_per_k(flow, rows, code, element):
    """Sensible capacity per kelvin of inlet temperature difference, kW/K."""
    return effectiveness(rows, code, element) * flow * 1.2 * 1.006


def even_passes(free, circuits):
    """Whether circuits divide the free tubes into an even number of passes
    each, so that a circuit's inlet and outlet lie on the same end of the
    coil, where the drawings show the connections."""
    return free % circuits == 0 and (free // circuits) % 2 == 0


def two_phase_circuits(free, length, target):
    """Two circuit counts of even passes, the first the largest not above
    the target count (the refrigerant's mass flux at least the target's;
    the smallest where all are above it), the second the next larger, with
    circuits no longer than 32 m."""
    counts = [c for c in range(1, free + 1) if even_passes(free, c) and free // c * length <= 32.0]
    if len(counts) < 2:
        counts = [c for c in range(1, free + 1) if even_passes(free, c)][-2:]
    first = max([c for c in counts[:-1] if c <= target] or counts[:1])
    second = counts[counts.index(first) + 1]
    return first, second


def circuitings(tpr, rows, length):
    """One-phase circuit counts with their passes, rising: each divides the
    free tubes evenly into an even number of passes (the connections on one
    end of the coil), and no circuit is longer than 30 m."""
    free = tpr * rows
    out = []
    for passes in (rows * 4, rows * 2, rows, rows // 2 if rows % 2 == 0 else 0):
        if passes >= 2 and passes % 2 == 0 and free % passes == 0 and (passes * length <= 30.0 or passes <= 2):
            out.append((free // passes, passes))
    if not out and free % 2 == 0:
        out.append((free // 2, 2))  # a long coil: circuits of two passes
    return sorted(set(out))
