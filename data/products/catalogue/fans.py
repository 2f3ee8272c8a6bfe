"""The fans: the fan catalogue's fans the lines use, their rated values
and the values of their operating points on a coil (air flow, speed,
input, sound), the fan text of a fan row and the electrical data of a
unit's fans."""
import math

from checks.fans import NETWORKS
from checks.physics import fin_pitch

from .measured import FAN_POINTS


# Supply networks of the fan catalogue: voltage and phase factor.
NETWORK = NETWORKS


# The fans of the fan catalogue used: number -> (diameter mm, rated speed
# rpm, rated input W, largest current A or None, network, fan codes 1607 /
# 1608). The values are the fan models' own: the single-curve and EC fans'
# rated speed and input, the EC fans' current; a single-curve fan's largest
# current is its rated input over the network's voltage and phase factor at
# a power factor of 0.85, raised by the fan models' cold-air factor
# 1.453 / 1.2 (the current at -30 °C). The impeller fans with an IEC motor
# run at the speed of their operating point on the coil, take as their
# nominal input their motor's rated input (fan_points.tsv) and draw their
# motor's largest current.
FANS = {
    # Wevra AXT 914 with its IEC motor, 3/400 V.
    7910: (914, 950, None, 7.00, 1, "W914H", "950"),
    7911: (914, 720, None, 4.30, 1, "W914M", "720"),
    7912: (914, 600, None, 2.80, 1, "W914L", "600"),
    # Wevra Max AXT 1240, 3/400 V.
    7022: (1240, 560, None, 11.0, 1, "X124H", "560"),
    7023: (1240, 470, None, 7.50, 1, "X124M", "470"),
    7024: (1240, 350, None, 6.20, 1, "X124L", "350"),
    # Single-curve fans of the first maker, 3/400 V.
    1412: (450, 1080, 260.0, None, 1, "F450M", "1150"),
    1414: (450, 935, 170.0, None, 1, "F450L", "900"),
    1510: (500, 1350, 670.0, None, 1, "F500H", "1400"),
    1514: (500, 905, 240.0, None, 1, "F500L", "900"),
    1540: (560, 1360, 650.0, None, 1, "F560H", "1400"),
    1544: (560, 925, 330.0, None, 1, "F560L", "900"),
    # Zentra fans, 1/230 V.
    3250: (254, 1300, 58.0, None, 2, "Z254", "1300"),
    3252: (254, 1300, 58.0, None, 2, "D254", "1300"),
    # EC fans, 3/400 V.
    4550: (500, 1350, 595.0, 1.574, 1, "E500H", "1400"),
    4554: (500, 870, 240.0, 0.620, 1, "E500L", "900"),
    4650: (630, 1320, 900.0, 2.300, 1, "E630H", "1400"),
    4654: (630, 770, 440.0, 1.200, 1, "E630L", "900"),
    # Multifan impellers with IEC motors, 3/400 V.
    7610: (630, 1400, None, 4.197, 1, "M630H", "1400"),
    7611: (630, 950, None, 1.868, 1, "M630L", "950"),
    7620: (630, 1400, None, 4.197, 1, "Q630H", "1400"),
    7621: (630, 950, None, 1.868, 1, "Q630L", "950"),
}

# A condenser fan without a model in the program's fan catalogue: an EC fan
# of another maker, rated by its catalogue air flow (Puh_id 1): diameter,
# speed, input W, current A on 3/400 V, and its air flow on the Wevra
# Junior coil (m³/s).
FOREIGN_EC500 = (500, 1350, 0.42, 0.87, 1, "X500", "EC")
FOREIGN_EC500_FLOW = 1.05


def fan_point(series, fan_id, rows, code):
    return FAN_POINTS.get((series, fan_id, rows, code))


def module_flow(series, fan_id, rows, code):
    point = fan_point(series, fan_id, rows, code)
    if point:
        return point[0]
    return estimated_flow(fan_id, rows, code)


def estimated_flow(fan_id, rows, code):
    """A first estimate of one fan's flow where no operating point is known:
    its free-blowing flow, less with more rows and denser fins."""
    d, rpm = FANS[fan_id][0], FANS[fan_id][1]
    free = 0.38 * (d / 1000.0) ** 3 * rpm / 60.0 * 2.2
    return free * (1.0 - 0.04 * rows) * (1.0 - 0.25 / fin_pitch(code))


def fan_spec(series, fan_id, rows, codes):
    """(diameter, rpm, kW, A, network, code1, code2) of a fan row: the
    rated values; for an impeller fan the speed of its operating point on
    the product's coil with the middle fin code and as its nominal input
    its motor's rated input (its input at its largest shaft load)."""
    d, rpm, watts, amp, network, code1, code2 = FANS[fan_id]
    if watts is None:
        point = fan_point(series, fan_id, rows, codes[len(codes) // 2])
        if point:
            rpm = point[1]
            watts = point[8]
        else:
            watts = 0.9 * (d / 1000.0) ** 5 * rpm ** 3 / 1.0e6 * 60.0
    if amp is None:
        volts, phase = NETWORK[network]
        amp = watts / (volts * phase * 0.85) * 1.453 / 1.2
    return (d, int(round(rpm)), watts / 1000.0, amp, network, code1, code2)


def fan_sound(series, fan_id, rows, code):
    """One fan's sound pressure level at 10 m in free field over a
    reflecting plane, dB(A): its A-weighted sound power less 28 dB. A fan
    whose model gives no spectrum is estimated from its tip speed and
    diameter."""
    point = fan_point(series, fan_id, rows, code)
    if point and point[3] > 30:
        return point[3] - 28.0
    d, rpm = FANS[fan_id][0], point[1] if point else FANS[fan_id][1]
    tip = math.pi * d / 1000.0 * rpm / 60.0
    return 50.0 * math.log10(tip) + 20.0 * math.log10(d / 1000.0) - 17.0


def fan_text(spec):
    d, rpm, kw, amp = spec[0], spec[1], spec[2], spec[3]
    return "%d|%d|%s|%s" % (d, rpm, ("%.3f" % kw).rstrip("0").rstrip("."), "%.2f" % amp)


def fan_row(series, fan_id, rows, codes, count, spec):
    """What the electrical data of a unit read of one fan row: its fan
    count, the row's spec, whether its fan's nominal input is the fan
    record's own (not for an impeller fan with an IEC motor, whose
    nominal input the program gives from its motor at the operating point)
    and one fan's input at each fin variant's catalogue air flow in air of
    +20 °C, W (none where no operating point is known)."""
    own_nominal = fan_id not in FANS or FANS[fan_id][2] is not None
    return (count, spec, own_nominal, operating_inputs(series, fan_id, rows, codes))


def power_text(kw):
    """A power in kW of at most four characters: two decimals below 10 kW,
    one below 100 kW."""
    return "%.2f" % kw if kw < 9.995 else "%.1f" % kw if kw < 99.95 else "%.0f" % kw


def unit_electrical_items(row, code):
    """The electrical data items of one unit (a fan row and a fin variant):
    the supply ("Un"), its fans' nominal input ("Pn", kW) where the fan
    record gives it, their largest current ("Im", A) together, and their
    input at the variant's catalogue air flow in air of +20 °C ("Po", kW,
    the value saying at which air it holds)."""
    count, spec, own_nominal, inputs = row
    volts, phase = NETWORK[spec[4]]
    # One fan's values as its fan text gives them to the program.
    kw, amp = (float(x) for x in fan_text(spec).split("|")[2:])
    items = [("Un", "%d~%dV" % (3 if phase > 1.0 else 1, volts))]
    if own_nominal:
        items.append(("Pn", power_text(count * kw) + "kW"))
    items.append(("Im", "%.2fA" % (count * amp)))
    if inputs.get(code) is not None:
        items.append(("Po", power_text(count * inputs[code] / 1000.0) + "kW+20C"))
    return items


def electrical_data(fan_rows, codes):
    """The electrical data of a product's units, as its dimension records
    hold them: the records of the product (M1) are read for every unit of
    the product, those of a fin variant (M2) for every unit of that fin
    code whatever its fan row, so each item is stored where its value holds
    for every unit that reads it and left out where the units' fan rows
    differ in it. Gives the product's items and the items by fin code; none
    for a product without fans."""
    if not fan_rows:
        return [], {}
    by_unit = {(i, c): dict(unit_electrical_items(row, c)) for i, row in enumerate(fan_rows) for c in codes}
    order = ["Un", "Pn", "Im", "Po"]

    def common(units):
        values = [by_unit[u] for u in units]
        return [(k, values[0][k]) for k in order if all(v.get(k) == values[0].get(k) and k in v for v in values)]

    # The input at a variant's air flow stands with its fin variant.
    product = [(k, v) for k, v in common(list(by_unit)) if k != "Po"]
    stored = {k for k, _ in product}
    by_fin = {}
    for c in codes:
        items = [(k, v) for k, v in common([(i, c) for i in range(len(fan_rows))]) if k not in stored]
        if items:
            by_fin[c] = items
    return product, by_fin


def operating_inputs(series, fan_id, rows, codes):
    """One fan's input (W) at the operating point of each fin variant, at
    its air flow in air of +20 °C; none where no point is known."""
    out = {}
    for code in codes:
        point = None if fan_id == 1 else fan_point(series, fan_id, rows, code)
        out[code] = point[7] if point and point[7] > 0 else None
    return out
