"""The accessories the selection windows offer, each held by some unit of
the series."""


# The accessories the selection windows offer by series, each as its text
# and the accessory types (1119) any of which holds it: the free-convection
# window's block defrost, sheet-metal tray and the tray's electric defrost
# (type 33, the defrost group of the tray), and for the DX coolers also the
# expansion valve and the drying coil.
FREE_CONVECTION_OFFERS = [("Electric defrost in fin block", {61}), ("Sheet-metal drip tray", {500}),
                          ("Electric defrost in the drip tray", {33})]
WINDOW_OFFERS = {59: FREE_CONVECTION_OFFERS,
                 58: FREE_CONVECTION_OFFERS + [("Thermostatic expansion valve", {510}), ("Drying coil", {530})]}


def check_window_accessories(number_, tables, context=None):
    """Every accessory a series' window offers is one that some of its
    units have, so that ticking it does not leave out every unit."""
    held = {int(r["1119"]) for r in tables.get("V4", [])}
    return ["series %d: the window offers %r, which no unit of the series has" % (number_, text)
            for text, types in WINDOW_OFFERS.get(number_, []) if not types & held]
