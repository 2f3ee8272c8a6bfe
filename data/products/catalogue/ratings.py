"""The units' ratings at the conditions of their series' info texts, from
which the info texts state their capacity ranges and which the checks hold
them against."""


def rated_unit_capacities(number_, tables, context):
    """The capacity (kW) of every unit (product, fan row and fin variant)
    that its series' selection lists at the conditions the series' info
    text names, as the fan-point tool found them in the selection's lists
    (unit_ratings.tsv)."""
    return [kw for unit, kw in sorted(context.unit_ratings.items()) if unit[0] == number_ and kw > 0]
