"""The fans: the fan catalogue's fans the lines use, their rated values
and the values of their operating points on a coil (air flow, speed,
input, sound), the fan text of a fan row and the electrical data of a
unit's fans."""
import math

from catalogue_checks import fin_pitch
import catalogue_checks as checks

from .measured import FAN_POINTS


# Supply networks of the fan catalogue: voltage and phase factor.
NETWORK = checks.NETWORKS


# The fans of the fan catalogue used: number -> (diameter mm, rated speed
# rpm, rated input W, largest current A or None, network, fan codes 1607 /
# 1608). The values are the fan models' own: the single-curve and EC fans'
# rated speed and input, the EC fans' current; a single-curve fan's largest
# current is its rated input over the network's voltage and phase factor at
# a power factor of 0.85, raised by the fan models' cold-air factor
# 1.453 / 1.2 (the current at -30 °C). The impeller fans with an IEC motor
# run at the speed of their operating point on the coil, take as their
# nominal input the largest their variants draw at +20 °C (fan_points.tsv)
# and draw their motor's largest current.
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
    the largest its variants draw at their air flows in air of +20 °C, the
    state the sheets give the nominal input for."""
    d, rpm, watts, amp, network, code1, code2 = FANS[fan_id]
    if watts is None:
        point = fan_point(series, fan_id, rows, codes[len(codes) // 2])
        if point:
            rpm = point[1]
            inputs = [p[7] for p in (fan_point(series, fan_id, rows, c) for c in codes) if p]
            watts = max(inputs) if min(inputs) > 0 else point[2]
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


def electrical_data(fans):
    """The electrical data items of a unit's fans: the supply ("Un"), their
    nominal input ("Pn", kW) and their largest current ("Im", A) together;
    none for a unit without fans."""
    if not fans:
        return []
    count, spec, _ = fans
    volts, phase = NETWORK[spec[4]]
    supply = "%d~%dV" % (3 if phase > 1.0 else 1, volts)
    # The fan text's values as it rounds them (fan_text).
    kw, amp = round(spec[2], 3), round(spec[3], 2)
    return [("Un", supply), ("Pn", "%.2fkW" % (count * kw)), ("Im", "%.2fA" % (count * amp))]


def operating_inputs(series, fan_id, rows, codes, spec):
    """One fan's input (W) at the operating point of each fin variant, at
    its air flow in air of +20 °C; the nominal one where no point is
    known."""
    out = {}
    for code in codes:
        point = None if fan_id == 1 else fan_point(series, fan_id, rows, code)
        out[code] = point[7] if point and point[7] > 0 else 1000.0 * spec[2]
    return out
