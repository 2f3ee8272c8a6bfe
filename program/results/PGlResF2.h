#pragma once
// The accessory lines of the data sheets: the chosen accessories of a
// result, one line each, written below a label of the sheet.
//
// A line is "-", the name of the accessory's kind and the kind's details,
// taken from the item's first, second and third value texts. How that
// reads: the value texts are Text3, Text4 and Text5 (1614 to 1616), after
// the item's name and description (Text1, Text2): the texts whose first and
// second the water-spray rows of the result windows show as connection and
// flow, and whose first, second and third the windows' accessory line
// shows, so that a window and its sheet show the same power. The units
// after the powers and the flow ("kW", "m³/h") are the unit texts of the
// language, as everywhere else on the sheet ("кВт", "м³/ч" in Russian). A
// kind the sheets do not know ends the print with EInternalError.
#include <cstdint>
#include <string>

#include "PLayout.h"
#include "PrintForm.h"

class TOrbisDBLisaVar4List;
struct TVa4Item;

// The name of an accessory kind (a language text); an unknown kind gives
// "Err, Va4DB_NUM=", the number and ": ".
std::string AccessoryKindName(int32_t kind);
// The details of an item by its kind; raises EInternalError for a kind
// outside the sheets' table.
std::string AccessoryDetails(const TVa4Item& item);
// "-", the kind's name and its details.
std::string AccessoryLine(const TVa4Item& item);

// Writes the chosen items of the list (none: nothing) below the label: the
// cursor starts at the label's top + 1.5 x its height (scaled), each line in
// Times New Roman 10 with line factor 1.2 at x + 0.8 cm.
void PrintSelectedDBLisaVar4(const TOrbisDBLisaVar4List* list, TLayout2& layout, const TPrintLabel& label,
                             double x);
