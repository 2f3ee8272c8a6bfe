#pragma once
// The rules of the selection dialogs, kept apart from their windows so that
// they can be used and tested without one: which series and sort kinds a
// dialog lists, where a series' info text and pictures lie, what a click or
// a choice changes in the copy of a record, what OK checks and the texts of
// its messages.
//
// How unclear rules are read here:
// - The sort dialog offers the same kinds for one-phase and two-phase
//   products: all eight in Finnish, kinds 0 and 2 to 7 in any other
//   language. Kinds 5 and 7 are the one-phase default keys, so leaving them
//   out would leave the dialog unable to show its own defaults.
// - A sort box that shows its first item because the record's kind is not
//   listed has chosen that item: the copy takes its kind and default digits,
//   so OK writes what the box shows.
// - The no-alternatives offer never makes a tolerance tighter than the
//   current one: each fluid temperature tolerance becomes the larger of the
//   inlet temperature difference and its current value, at least 0.1 K (the
//   lowest the tolerance field takes); the capacity factors widen to 0.5 and
//   2.0 unless they are already wider.
// - The per-series picture names (up to 8 characters) are ours: "Kuva" and
//   the two digits of the series for the series of the sample catalogue,
//   empty for the others.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "PLCGlob.h"

class EMinMaxError;

// ---------------------------------------------------------------------------
// Product series and product types.

// The series boxes of the two series dialogs.
constexpr int32_t SeriesDialogBoxes = 10;  // product series and models
constexpr int32_t TypesDialogBoxes = 12;   // product series and types

// The allowed series in the series dialog's fixed order, at most ten.
std::vector<int32_t> ListedSeriesLCT2(const TSarjaSet& allowed);
// The allowed series in ascending order, at most twelve.
std::vector<int32_t> ListedSeriesACTS(const TSarjaSet& allowed);

// Which logo the series dialog shows over a series box: 1 the first, 2 the
// second, 0 none.
int32_t SeriesLogoLCT2(int32_t series);
// Whether the types dialog shows its logo over a series box.
bool SeriesLogoACTS(int32_t series);

// Ticks or unticks a series: adds it to the set or removes it.
void SetSeriesChosen(TSarjaSet& chosen, int32_t series, bool ticked);
// The text of a failed OK of either series dialog: 10451 when no series is
// chosen, else 0.
int32_t SeriesOKError(const TDefRec& def);

// The language letter of the info files: "" in Finnish, "S" in Swedish,
// "E" in any other language.
std::string InfoFileLanguageLetter(int32_t languageCode);
// folder + file code of the series + language letter + ".txt".
std::string SeriesInfoTextPath(const std::string& folder, int32_t series, int32_t languageCode);
// The picture name of a series; empty when it has none.
std::string SeriesPictureName(int32_t series);
// folder + picture name + ".bmp"; empty when the series has no picture.
std::string SeriesPicturePath(const std::string& folder, int32_t series);
// The extra picture right of the series picture: "Ev1.bmp", "Ev2.bmp",
// "Ev3.bmp" or empty. The types dialog shows only "Ev1.bmp".
std::string SeriesExtraPictureLCT2(int32_t series);
std::string SeriesExtraPictureACTS(int32_t series);

// H/V model: the V-model button is selected for 1, the H-model for any
// other value; OK stores 0 or 1.
inline bool VModelSelected(int32_t hvMalli) { return hvMalli == 1; }
inline int32_t HVMalliOf(bool vModel) { return vModel ? 1 : 0; }

// The product types of the types dialog.
enum class TProductType { A, B };
// The free-convection series 42, 43, 58 and 59.
bool IsFreeConvectionSeries(int32_t series);
// Whether one of the listed series is a free-convection series (the dialog
// then shows the free-convection picture instead of the type boxes).
bool ListsFreeConvection(const std::vector<int32_t>& listed);
// Whether the series belongs to the product type.
bool IsSeriesOfType(TProductType type, int32_t series);
// The type boxes, the type group and the B-products box are disabled when
// the product types hold member 14 or 15.
bool ProductTypesLocked(const TTuoteTyyppiSet& types);
// The type box is ticked when the types hold member 1 or 2 (A), 3 or 4 (B).
bool TypeBoxTicked(const TTuoteTyyppiSet& types, TProductType type);
// A click on a type box: ticked adds member 2 (A) or 4 (B) to the product
// types, unticked removes it. When the dialog has been filled, the listed
// series of the type are chosen or dropped with it.
void ApplyTypeBoxClick(TDefRec& def, TProductType type, bool ticked, bool filled, const std::vector<int32_t>& listed);

// ---------------------------------------------------------------------------
// Sort order.

// The sort kinds and their default digits (SortDefaultDigits): PLCGlob.

// The kinds the sort dialog offers in the language (see the top of the
// unit).
std::vector<int32_t> OfferedSortKinds(int32_t languageCode);

// The three boxes of the sort dialog: the kinds each lists and the index of
// the item it shows.
struct TSortBoxes {
  std::array<std::vector<int32_t>, 3> Kinds;
  std::array<int32_t, 3> Index{};
};
// Builds the boxes for the record's sort keys: box 1 lists every offered
// kind, box 2 those but box 1's, box 3 those but boxes 1 and 2's. Each box
// shows the record's kind of its level, or its first item when that kind is
// not listed; then the level takes that item's kind and default digits.
TSortBoxes BuildSortBoxes(TDefRec& def, const std::vector<int32_t>& offered, const int8_t* digits);
// A choice in box `level` (1 to 3): Laj_tapaN := kind, Laj_kmnN := its
// default digits.
void ChooseSortKind(TDefRec& def, int32_t level, int32_t kind, const int8_t* digits);

// ---------------------------------------------------------------------------
// No alternatives.

// The five boxes of the no-alternatives dialog (all ticked when it opens).
struct TNoAlternativesChoice {
  bool LargeTolerances = true;
  bool AllSeries = true;
  bool BProducts = true;
  bool AllFinSpacings = true;
  bool DefaultNetwork = true;
};
// The relaxed criteria: all series, wide tolerances (see the top of the
// unit), B-products, all fin spacings and the default supply network, as
// ticked, in that order.
void ApplyNoAlternatives(const TNoAlternativesChoice& choice, TInputRec& input, TDefRec& def);
// The lowest fluid temperature tolerance the offer gives, K.
constexpr double MinRelaxedFluidTolerance = 0.1;

// ---------------------------------------------------------------------------
// Numeric fields of the tolerance and sound-point dialogs.

struct TNumFieldSpec {
  int32_t Tag;
  bool FloatEdit;
  double Min;
  double Max;
  int32_t Decimals;
  double DesignValue;
  int32_t NameText;
};

// One-phase tolerances by tag 1 to 5: the fluid leaving warmer and colder,
// the lowest and highest capacity factor, the allowed sound excess.
extern const std::array<TNumFieldSpec, 5> ToleranceFields;
// Text 12005 with the name text of the field, minimum and maximum with two
// decimals.
std::string ToleranceRangeMessage(const EMinMaxError& error);
// The text of a failed OK: 10654 when the highest capacity factor is not
// above the lowest, else 0.
int32_t ToleranceOKError(const TDefRec& def);

// The observation point X, Y, Z by tag 1 to 3, m.
extern const std::array<TNumFieldSpec, 3> SoundPointFields;
// Text 12005 with the name text of the field, the minimum in general form
// and the maximum with one decimal.
std::string SoundPointRangeMessage(const EMinMaxError& error);
// The point must lie at least this far from the origin, m.
constexpr double MinSoundPointDistance = 1.0;
bool SoundPointFarEnough(double x, double y, double z);
// Text 10554 with the least distance.
std::string SoundPointTooCloseMessage();

// The name text of the field with the tag in a table; 0 for an unknown tag.
template <size_t N>
int32_t FieldNameText(const std::array<TNumFieldSpec, N>& fields, int32_t tag) {
  for (const TNumFieldSpec& f : fields) {
    if (f.Tag == tag) return f.NameText;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Calculation method.

// The nominal-air-flow-in-pre-selection box is ticked and disabled while
// the always-nominal box is ticked.
inline bool PreselectionNominalForced(bool nimIVAina) { return nimIVAina; }
