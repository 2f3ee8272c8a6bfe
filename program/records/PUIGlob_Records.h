#pragma once
// The window helpers that work on the selection records: the deep copy of a
// selection record, the fin-pitch rule from the air and medium state, the
// fan operating point from a catalogue text, the accessory line, and the
// case and the running-cost block of an alternative a selection window
// chose.
//
// They belong with the shared window helpers of PUIGlob, but need the
// selection records (PLCGlob) and the accessory list, which the foundation
// cannot see; so they live here, above both. PUIGlob keeps the helpers that
// need neither (ValueWithUnit, SplitLines, AccessoryKindCodes).
//
// How unclear rules are read here:
// - The kind of an accessory item in the accessory line is its defrost
//   group (0 for accessories outside the defrost types 31 to 37), the kind
//   AccessoryKindCodes is indexed by; "selected" is its chosen flag; its
//   first, second and third value texts are Text3, Text4 and Text5.
// - Process kind 5 with the air warmer than the fluid inlet takes the fluid
//   inlet temperature T1_p as the medium temperature.
// - A source without its error list or element is an internal error, not a
//   copy that would fail later.
#include <cstdint>
#include <string>

#include "PLCGlob.h"

class QObject;

// Copies the whole record into dest and gives it copies of the source's
// objects, held by owner (its previous objects are freed): a new error list
// with the source's notes, a copy of the element, and copies of the
// dimension lists and the accessory list where the source has them. The
// source must have an error list and an element; otherwise EInternalError
// "KD - Internal error in CopyValintaRec() in module PUIGlob" and nothing
// changes. dest may be the source itself.
void CopyValintaRec(const TValintaRec& source, TValintaRec& dest, TValintaRecObjects& owner);

// Reads the two dimension lists of the record's unit (its block and fin
// spacing of its series) from the series database where the record holds
// none yet, keeps them in owner and points the record at them. The lists
// are made for ownerObject (a window; may be none).
void EnsureDimensionLists(TValintaRec& rec, TValintaRecObjects& owner, QObject* ownerObject);

// The fin-pitch codes allowed by the air and medium state of the input.
struct TAutoLJResult {
  TLJakoSet Set;  // Lowest..Highest and LJakoAutomatic
  int32_t Lowest = 0;
  int32_t Highest = 0;
};
TAutoLJResult AutoLJ1(const TInputRec& input);

// Fills PuhTP_D, PuhTP_RPM, PuhTP_P_nim and PuhTP_I_max from a catalogue
// text "a|b|c|d" (diameter, speed, power in kW, current). Each of a, b, c is
// taken only when its closing "|" is found; d is what follows the third "|".
// A "." stands for the program's decimal separator. A part that is not a
// number ends the parsing with the fields read so far; never raises.
void ParseBarFields(TValintaRec& rec, const std::string& text);

// One line of the chosen accessories of the list ("SS: 2,4 kW, SP: 0,3 kW");
// empty for no list.
std::string AccessoryListText(const TOrbisDBLisaVar4List* list);

// The case of alternative `index` of a selection window's list, as its
// result window, rating dialog and throw pattern receive it: the window's
// records, a plain copy of the entry (borrowing its objects), the full
// designation and the alternative one, no reference, and the window's
// hidden notes (borrowed).
void BuildCaseOfAlternative(const TInputRec& input, const TDefRec& def, const TValintaList& list, int32_t index,
                            const TIntegerList* hiddenNotes, TResultRec1& rec);

// The running-cost block of a chosen alternative: its price as the
// investment, the power of its fans, the price and kind of the controller
// of its fan and network for the process. A fan power below 1 W then raises
// EKDGeneralError 2109 (the block keeps what was written).
void FillUnitEnergy(const TValintaRec& rec, uint8_t prosessi, TLCCParams& energy);
