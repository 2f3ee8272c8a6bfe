"""The fans: sound data for every fan unit, and every fan within its
record at its variants' operating points (nominal input, largest current,
its motor's rating and shaft load)."""
import math

from .records import has_fans, number, rounds_to, units_of


def check_sound(number_, tables, context):
    faults = []
    los = {int(r["1200"]): r for r in tables.get("LO", [])}
    for lo, pu, iv, _ in units_of(tables):
        key, fan = int(lo["1200"]), int(pu["1115"])
        where = "series %d product %d fan %d fin %s" % (number_, key, fan, iv["1117"])
        if fan > 1:
            point = context.fan_points.get((number_, fan, int(los[key]["1105"]), int(iv["1117"])))
            if point is None:
                faults.append("%s: no operating point of the fan on this coil" % where)
            elif point[3] < 30.0:
                faults.append("%s: the fan's model has no sound data (%.1f dB)" % (where, point[3]))
        if has_fans([pu]) and number(iv["1306"]) <= 0.0:
            faults.append("%s: a unit with fans without a catalogue sound level" % where)
    return faults


# Supply networks of the fan catalogue: voltage and phase factor.
NETWORKS = {1: (400.0, math.sqrt(3.0)), 2: (230.0, 1.0), 3: (230.0, math.sqrt(3.0)),
            4: (440.0, math.sqrt(3.0)), 5: (230.0, math.sqrt(3.0))}
# The density of air of +20 C, 50 %, at which the fan records give their
# nominal input (kg/m3), the margin an input may lie above it, and the power
# factor of a small fan motor, with which the largest current must carry
# the input.
RHO_20C = 1.199
NOMINAL_MARGIN = 1.05
SMALL_MOTOR_POWER_FACTOR = 0.8


def fan_record(pu):
    """The fan text of a fan row (1606): diameter mm, speed rpm, nominal
    input of one fan kW, largest current of one fan A."""
    d, rpm, kw, amp = pu["1606"].split("|")
    return int(d), int(rpm), number(kw), number(amp)


def check_motor_loads(number_, tables, context):
    """Every fan at the operating points of its units' fin variants within
    its record (the fan text 1606 of the fan row): the nominal input of a
    fan with an IEC motor its motor's rated input (the ninth value of a fan
    point, the motor's input at its maximum shaft load); its input at the
    variant's air flow in air of +20 C (the eighth value) within the
    nominal input corrected for that air's density and a margin of a few
    per cent; the largest current carrying that input at the network's
    voltage with a small motor's power factor; and an IEC motor within its
    maximum shaft load at the rated duty (the sixth and seventh values, both
    0 for a fan without an IEC motor)."""
    faults = []
    los = {int(r["1200"]): r for r in tables.get("LO", [])}
    for lo, pu, iv, _ in units_of(tables):
        key, fan = int(lo["1200"]), int(pu["1115"])
        if fan <= 1:
            continue
        point = context.fan_points.get((number_, fan, int(los[key]["1105"]), int(iv["1117"])))
        if point is None:
            continue  # the sound check names a missing operating point
        where = "series %d product %d fan %d fin %s" % (number_, key, fan, iv["1117"])
        if len(point) < 9:
            faults.append("%s: the operating point gives no motor load, input at +20 C or motor rating "
                          "(fan_points.tsv is older than the tool)" % where)
            continue
        if point[6] > 0 and point[5] > point[6]:
            faults.append("%s: the motor's shaft load of %.0f W at the rated duty is above its maximum of %.0f W"
                          % (where, point[5], point[6]))
        try:
            _, _, kw, amp = fan_record(pu)
            volts, phase = NETWORKS[int(pu["1114"])]
        except (KeyError, ValueError):
            faults.append("%s: the fan text %r or the network cannot be read" % (where, pu.get("1606", "")))
            continue
        if point[6] > 0 and not rounds_to(pu["1606"].split("|")[2], point[8] / 1000.0):
            faults.append("%s: the nominal input %s kW of a fan with an IEC motor, its motor's rated input %.3f kW"
                          % (where, pu["1606"].split("|")[2], point[8] / 1000.0))
        if point[7] < 0:
            faults.append("%s: the variant's air flow lies outside the fan's curve" % where)
            continue
        allowed = 1000.0 * kw * RHO_20C / 1.2 * NOMINAL_MARGIN
        if point[7] > allowed:
            faults.append("%s: an input of %.0f W at the variant's air flow at +20 C is above the nominal %.0f W "
                          "(%.0f W with the density and margin)" % (where, point[7], 1000.0 * kw, allowed))
        carried = amp * volts * phase * SMALL_MOTOR_POWER_FACTOR
        if point[7] > carried:
            faults.append("%s: the largest current of %.2f A carries %.0f W at %g V, less than the input of %.0f W"
                          % (where, amp, carried, volts, point[7]))
    return faults
