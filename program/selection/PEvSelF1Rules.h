#pragma once
// What the two-phase selection window (forms/PEvSelF1) decides without its
// controls: the defaults of a mode, storing a numeric field by its tag, the
// checks before a run with their numbered errors, the refrigerant box and
// the refrigerant filter of the chosen series, the engine of a duty, the
// lines of the list of alternatives, the mode of an opened project and the
// kind a save stores.
//
// Modes: 0 air-cooled condensers, 1 evaporators (unit air coolers),
// 2 free-convection direct-expansion coolers.
//
// How unclear rules are read here:
// - A refrigerant outside the list (code 0) keeps its capacity ratio to R22
//   in the user-medium data's M_p_c, the value the engines scale by.
// - A refrigerant outside the list with a subcooling section is a numbered
//   error (19) that the user can mend, not an internal error.
// - The default digits of the sort keys are the program-wide ones that the
//   sort dialog edits (SortDefaultDigits).
// - The range message names its field by text 11455 + tag.
// - The list's columns are the widths given for them where their headings
//   fit, widened where a heading or unit is wider; the designation column
//   holds the longest stored designation (26 characters, not 23, which
//   made different units read alike) and a blank (ListColumns.h).
// - A unit without a sound level (a free-convection cooler, which has no
//   fans) shows "--" in the sound column, as a price not shown does, where
//   the significant digits of 0 would give "0.00".
// - The refrigerant box offers only refrigerants the program has
//   properties for: the reserved codes 16 and 18 and the test medium 21 of
//   the mode sets are left out (a selection for "Refrigerant 16" rated
//   condensers of no refrigerant).
// - The refrigerant filter decides the series of one run and leaves the
//   chosen series as the user chose them, so that a later run for another
//   refrigerant goes through the series chosen (RunSeriesForRefrigerant).
// - An alternative has a dimension-drawing record when the dimension list
//   of its unit holds the drawing's dimensions (list 1), the ones its throw
//   pattern is drawn with; the window reads the list for the line when its
//   popup opens, as no run reads it.
#include <cstdint>
#include <string>
#include <vector>

#include "ListColumns.h"
#include "PLCGlob.h"

class EMinMaxError;

namespace evsel {

// The tags of the window's numeric fields.
enum TFieldTag : int32_t {
  TagCapacity = 1,
  TagT1_i = 2,
  TagRH1_i = 3,
  TagT_refr = 4,
  TagMax_Lp = 5,
};

// Fills both records with the defaults of the mode; VertTeho and
// ObligatoryDefrost keep their values in mode 0. Another mode raises
// EInternalError.
void SetDefaults(int32_t mode, TInputRec& input, TDefRec& def);

// Limits and decimals of a numeric field in a mode (°C, kW, %, dB(A)).
struct TFieldLimits {
  double Min = 0, Max = 0;
  int32_t Decimals = 0;
};
TFieldLimits FieldLimits(int32_t mode, int32_t tag);
// Stores the shown value of the field with this tag; unknown tags change
// nothing.
void StoreField(int32_t tag, double value, TInputRec& input);
// The value the field shows for the record.
double FieldValue(int32_t tag, const TInputRec& input);
// Text 12005 with the field's name (text 11455 + tag) and its limits with
// one decimal.
std::string RangeMessage(const EMinMaxError& error);

// The refrigerant codes of the box in item order: the refrigerants of the
// mode whose properties the program holds (condensers R404A, R134a, R22,
// R407C, R717; evaporators and free-convection coolers R404A, R134a, R22,
// R717), then 0, a refrigerant outside the list.
std::vector<int32_t> RefrigerantCodes(int32_t mode);
// The refrigerants a series can be built for (codes 0..39).
bool SeriesTakesRefrigerant(int32_t series, int32_t code);

// The informations a check shows before the run goes on, and the series
// the run goes through.
struct TCheckNotes {
  bool SeriesRemoved = false;     // text 11451
  bool SeriesReplaced = false;    // text 11452
  bool LowTempSeries9 = false;    // text 11463
  TSarjaSet RunSeries;
};
// The series a run for the refrigerant goes through: the chosen series
// that can take it; when none of them can, the allowed series that can
// (the set may stay empty). The user's choice stays as it is, so that a
// run for another refrigerant goes through the series chosen.
TSarjaSet RunSeriesForRefrigerant(const TDefRec& def, int32_t code, TCheckNotes& notes);

// The checks of the temperatures and the refrigerant, then the series of
// the run (RunSeries). A violated rule raises EKDGeneralError (4 to 9, 16,
// 19) and sets focusTag to the field that gets the focus (0 for none).
TCheckNotes CheckInputs(int32_t mode, const TInputRec& input, const TDefRec& def, int32_t& focusTag);

// Whether the accessory dialog opens before the run (modes 1 and 2,
// refrigerant below 270.15 K, no defrost chosen).
bool AccessoryDialogFirst(int32_t mode, const TInputRec& input);

// The engine mode of CreateTwoPhaseEngine picks the subcooling engine for
// a condenser duty with DT_alijaahdytys above 0.1 K.
bool HasSubcooling(const TInputRec& input);

// The columns of the list (ListColumns.h): the designation, the capacity,
// the routes of a condenser (blank in the other modes), Lp and the price
// column of the price kind over the currency label.
listcol::TListColumns ListColumns(int32_t mode, int32_t priceKind, const std::string& currencyLabel);
// One line of the list in those columns.
std::string ListLine(int32_t mode, const TInputRec& input, const TDefRec& def, const TValintaRec& rec,
                     int32_t priceKind);

// The window mode of an opened case.
int32_t ModeOfOpenedCase(int32_t windowMode, const TInputRec& input);
// KDModule and Prosessi a save stores.
void SetSaveKind(int32_t mode, TInputRec& input);

// Whether the rate command is offered for a list whose first alternative
// is this one: condensers without a subcooling section only.
bool RatingOffered(int32_t mode, const TValintaRec& first);
// Whether the throw pattern can be drawn for an alternative: the series 12
// and 17 with a dimension-drawing record (its dimension lists read, see
// EnsureDimensionLists).
bool ThrowPatternOffered(const TValintaRec& rec);
// The series of ThrowPatternOffered.
bool ThrowPatternSeries(int32_t series);

// The no-alternatives retry flag of all two-phase windows: true except
// while a retry dialog or retry run is under way.
bool& RetryAllowed();

}  // namespace evsel
