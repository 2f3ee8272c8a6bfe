"""The connections: the refrigerant velocity in every inlet and outlet of
every two-phase circuiting at the product's rated capacity, and both
connections on the end the drawings show them."""

from .physics import (CONDENSER_SERIES, COPPER_PIPES, FLOODED_SERIES, FREE_CONVECTION_DX, MEDIUM_NAMES, PIPE_INNER,
                      PUMPED_SERIES, R717, STEEL_PIPES, connection_flows, evaporator_factor, pipe_area)
from .records import number, series_media


def rated_capacities(number_, tables, key, context):
    """Rated capacity (kW) by medium of one product at the series' rated
    point, and the connection kind and temperature it is rated at: the
    largest of the product's fan rows and fin variants."""
    out = {}

    def series_rows(temp, dt1):
        for r in tables.get("H1", []):
            if int(r["1200"]) == key and int(r["1131"]) == temp and int(r["1130"]) == dt1:
                m = int(r["1204"])
                out[m] = max(out.get(m, 0.0), number(r["1312"]))
        return out

    if number_ in CONDENSER_SERIES:
        return series_rows(313, 15), "cond", 313
    if number_ == FREE_CONVECTION_DX:
        return series_rows(273, 8), "dx", 273
    if number_ == FLOODED_SERIES:
        lo = [r for r in tables["LO"] if int(r["1200"]) == key][0]
        for pu in tables.get("PU", []):
            if int(pu["1200"]) != key:
                continue
            for iv in tables.get("IV", []):
                if int(iv["1200"]) == key and iv["1113"] == pu["1113"]:
                    point = context.fan_points.get((number_, int(pu["1115"]), int(lo["1105"]), int(iv["1117"])))
                    if point:
                        kw = point[4] * int(pu["1116"]) * 8.0 * (1.0 + 0.004 * (243 - 263))
                        out[R717] = max(out.get(R717, 0.0), kw)
        return out, "pumped", 243
    pumped = number_ in PUMPED_SERIES
    for medium in series_media(tables, number_):
        temp = 243 if pumped else 263
        rows = [r for r in tables.get("REFR", []) if int(r["1200"]) == key and int(r["1204"]) == medium
                and int(r["1130"]) == 8]
        by_temp = {}
        for r in rows:
            t = int(r["1131"])
            by_temp.setdefault(t, []).append(number(r["1312"]))
        temps = sorted(by_temp)
        if not temps:
            continue
        if temp in by_temp:
            kw = max(by_temp[temp])
        else:
            below = max([t for t in temps if t < temp], default=temps[0])
            above = min([t for t in temps if t > temp], default=temps[-1])
            c0, c1 = max(by_temp[below]), max(by_temp[above])
            kw = c0 if above == below else c0 + (temp - below) / (above - below) * (c1 - c0)
        # The rows hold the sensible capacity; the coil takes up the total,
        # the evaporator factor of the air at DT1 8 K above the temperature
        # times it.
        out[medium] = kw * evaporator_factor(temp + 8.0)
    return out, "pumped" if pumped else "dx", 243 if pumped else 263


def check_connections(number_, tables, context):
    faults = []
    for row in tables.get("P2", []):
        key = int(row["1200"])
        where = "series %d product %d circuiting %s" % (number_, key, row["1627"])
        capacities, kind, temp = rated_capacities(number_, tables, key, context)
        if not capacities:
            faults.append("%s: no rated capacity to size the connections by" % where)
            continue
        for side, count_attr, size_attr in (("inlet", "1128", "1628"), ("outlet", "1129", "1629")):
            text = row[size_attr]
            count = max(1, int(row[count_attr]))
            if text not in PIPE_INNER:
                faults.append("%s: the %s size %r is no pipe size" % (where, side, text))
                continue
            area = pipe_area(text)
            velocities = []
            for medium, kw in sorted(capacities.items()):
                flows = connection_flows(kind, medium, kw, temp)
                q, limits = flows[0] if side == "inlet" else flows[1]
                velocities.append((q / count / area, limits, medium))
            worst = max(velocities, key=lambda v: v[0] / v[1][1])
            for v, limits, medium in velocities:
                if v > limits[1]:
                    faults.append("%s: %d x %s mm %s at %.1f m/s for %s, above %g m/s"
                                  % (where, count, text, side, v, MEDIUM_NAMES[medium], limits[1]))
            pipes = STEEL_PIPES if text in dict(STEEL_PIPES) else COPPER_PIPES
            smallest = pipes[0][0] == text
            if not smallest and worst[0] < worst[1][0]:
                faults.append("%s: %d x %s mm %s at %.2f m/s for %s, below %g m/s: too large a pipe"
                              % (where, count, text, side, worst[0], MEDIUM_NAMES[worst[2]], worst[1][0]))
    return faults


def check_connection_ends(number_, tables, context=None):
    """Every circuiting has an even number of passes: its inlet and outlet
    lie on one end of the coil, as the unit's drawings show them (the
    dimension sheet remarks connections at opposite ends for an odd one)."""
    faults = []
    for row in tables.get("P1", []) + tables.get("P2", []):
        passes = int(row["1110"])
        if passes % 2:
            faults.append("series %d product %s: a circuiting of %s circuits of %d passes has its connections at "
                          "opposite ends, the drawings show them on one end" % (number_, row["1200"], row["1109"], passes))
    return faults
