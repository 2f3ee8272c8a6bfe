/*
 * Turns the sets, keys and tolerances of the selection records into what the dialogs list and
 * show, and writes clicks and choices back into the record the caller passes. Nothing is
 * remembered between calls; the only shared data are constant tables. The lists made first steer
 * later steps: a type-box click touches just the listed series, and the sort boxes are built from
 * the offered kinds and may correct the record while doing so. OK checks return the number of a
 * message text, or 0 when the dialog may close.
 */
#include "SelectionDialogRules.h"

#include <algorithm>
#include <cmath>

#include "NumEditRules.h"
#include "POrbisDB.h"
#include "PUIGlob.h"

namespace {

bool OneOf(int32_t x, std::initializer_list<int32_t> values) {
  return std::find(values.begin(), values.end(), x) != values.end();
}

// The order in which the series dialog lists the series.
constexpr std::array<int32_t, SeriesCount> SeriesOrderLCT2 = {
    1,  56, 2,  3,  4,  60, 18, 38, 19, 20, 21, 52, 40, 46, 5,  57, 6,  7,  8,  61, 22,
    39, 23, 24, 25, 53, 41, 47, 54, 55, 9,  10, 11, 12, 13, 14, 15, 16, 17, 26, 27, 28,
    29, 30, 31, 32, 33, 34, 35, 36, 37, 44, 45, 58, 59, 42, 43, 48, 49, 50, 51, 0};

// The series of the sample catalogue, which have pictures.
constexpr std::array<int32_t, 39> PictureSeries = {9,  10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                                   23, 24, 25, 26, 27, 28, 30, 32, 34, 36, 37, 38, 39,
                                                   44, 45, 48, 49, 50, 51, 52, 53, 54, 56, 57, 58, 59};

}  // namespace

// The result follows the fixed table, not the numbers: with 1, 2 and 56 allowed it is 1, 56, 2.
// Allowed series beyond the tenth are left out of the list but stay in the set.
std::vector<int32_t> ListedSeriesLCT2(const TSarjaSet& allowed) {
  std::vector<int32_t> listed;
  for (int32_t s : SeriesOrderLCT2) {
    if (static_cast<int32_t>(listed.size()) == SeriesDialogBoxes) break;
    if (allowed.Has(s)) listed.push_back(s);
  }
  return listed;
}

std::vector<int32_t> ListedSeriesACTS(const TSarjaSet& allowed) {
  std::vector<int32_t> listed;
  for (int32_t s = 0; s < SeriesCount && static_cast<int32_t>(listed.size()) < TypesDialogBoxes; ++s) {
    if (allowed.Has(s)) listed.push_back(s);
  }
  return listed;
}

int32_t SeriesLogoLCT2(int32_t series) {
  if (OneOf(series, {1, 3, 4, 18, 52, 56})) return 1;
  if (OneOf(series, {22, 53, 57})) return 2;
  return 0;
}

bool SeriesLogoACTS(int32_t series) { return (series >= 9 && series <= 12) || series == 48; }

void SetSeriesChosen(TSarjaSet& chosen, int32_t series, bool ticked) {
  if (ticked) {
    chosen.Include(series);
  } else {
    chosen.Exclude(series);
  }
}

int32_t SeriesOKError(const TDefRec& def) { return def.SarjaSet.Empty() ? 10451 : 0; }

std::string InfoFileLanguageLetter(int32_t languageCode) {
  if (languageCode == LngFinnish) return "";
  if (languageCode == LngSwedish) return "S";
  return "E";
}

std::string SeriesInfoTextPath(const std::string& folder, int32_t series, int32_t languageCode) {
  // The parts are joined as they are, so the folder must already end with its separator.
  return folder + SeriesFileCode(series) + InfoFileLanguageLetter(languageCode) + ".txt";
}

std::string SeriesPictureName(int32_t series) {
  if (std::find(PictureSeries.begin(), PictureSeries.end(), series) == PictureSeries.end()) return "";
  // Two digits with a leading zero: series 9 gives "Kuva09". The table check above keeps the
  // number below 100, which this split needs.
  const char digits[] = {static_cast<char>('0' + series / 10), static_cast<char>('0' + series % 10), '\0'};
  return std::string("Kuva") + digits;
}

std::string SeriesPicturePath(const std::string& folder, int32_t series) {
  const std::string name = SeriesPictureName(series);
  // An empty name must stay empty; joined as usual it would give a path to a file called just
  // ".bmp".
  return name.empty() ? std::string() : folder + name + ".bmp";
}

// The three groups have no series in common, so the order of the tests does not affect the result.
std::string SeriesExtraPictureLCT2(int32_t series) {
  if (SeriesLogoACTS(series)) return "Ev1.bmp";
  if (SeriesLogoLCT2(series) == 1) return "Ev2.bmp";
  if (SeriesLogoLCT2(series) == 2) return "Ev3.bmp";
  return "";
}

std::string SeriesExtraPictureACTS(int32_t series) { return SeriesLogoACTS(series) ? "Ev1.bmp" : ""; }

bool IsFreeConvectionSeries(int32_t series) { return OneOf(series, {42, 43, 58, 59}); }

bool ListsFreeConvection(const std::vector<int32_t>& listed) {
  return std::any_of(listed.begin(), listed.end(), IsFreeConvectionSeries);
}

// The two lists do not cover every series: series 1, for example, belongs to neither type, so a
// click on a type box leaves it alone.
bool IsSeriesOfType(TProductType type, int32_t series) {
  if (type == TProductType::A) return OneOf(series, {9, 10, 14, 15, 30, 31, 34, 35, 36});
  return OneOf(series, {11, 12, 16, 17, 28, 29, 32, 33, 44, 45, 48, 49, 50, 51});
}

bool ProductTypesLocked(const TTuoteTyyppiSet& types) { return types.Has(14) || types.Has(15); }

bool TypeBoxTicked(const TTuoteTyyppiSet& types, TProductType type) {
  return type == TProductType::A ? types.Has(1) || types.Has(2) : types.Has(3) || types.Has(4);
}

void ApplyTypeBoxClick(TDefRec& def, TProductType type, bool ticked, bool filled, const std::vector<int32_t>& listed) {
  const int32_t member = type == TProductType::A ? 2 : 4;
  if (ticked) {
    def.TuoteTyyppiSet.Include(member);
  } else {
    def.TuoteTyyppiSet.Exclude(member);
  }
  // Until the dialog has been filled, only the product type changes, and the chosen series stay as
  // the record has them.
  if (!filled) return;
  // With 9, 11 and 14 listed, a click on type A changes 9 and 14 and leaves 11. Series of the type
  // that are not listed keep their state.
  for (int32_t s : listed) {
    if (IsSeriesOfType(type, s)) SetSeriesChosen(def.SarjaSet, s, ticked);
  }
}

std::vector<int32_t> OfferedSortKinds(int32_t languageCode) {
  std::vector<int32_t> kinds;
  for (int32_t k = 0; k < SortKindCount; ++k) {
    if (k == 1 && languageCode != LngFinnish) continue;
    kinds.push_back(k);
  }
  return kinds;
}

namespace {
// Returns a reference so that callers can write the key as well as read it. Any level other than 1
// or 2 means the third key, so levels must be checked beforehand.
uint8_t& SortKindOf(TDefRec& def, int32_t level) {
  return level == 1 ? def.Laj_tapa1 : level == 2 ? def.Laj_tapa2 : def.Laj_tapa3;
}
}  // namespace

void ChooseSortKind(TDefRec& def, int32_t level, int32_t kind, const int8_t* digits) {
  // A level or kind out of range changes nothing. The check also guards the index into digits,
  // which must hold SortKindCount entries.
  if (level < 1 || level > 3 || kind < 0 || kind >= SortKindCount) return;
  SortKindOf(def, level) = static_cast<uint8_t>(kind);
  int8_t& kmn = level == 1 ? def.Laj_kmn1 : level == 2 ? def.Laj_kmn2 : def.Laj_kmn3;
  kmn = digits[kind];
}

// Example with kinds 0 and 2 to 7 offered and the record holding 5, 5, 7: box 1 shows 5. Box 2 no
// longer lists 5, so it shows 0 and the record's second key becomes 0. Box 3 lists 2, 3, 4, 6, 7
// and shows 7 at index 4.
TSortBoxes BuildSortBoxes(TDefRec& def, const std::vector<int32_t>& offered, const int8_t* digits) {
  TSortBoxes boxes;
  std::vector<int32_t> taken;
  for (int32_t level = 1; level <= 3; ++level) {
    std::vector<int32_t>& kinds = boxes.Kinds[static_cast<size_t>(level - 1)];
    for (int32_t k : offered) {
      if (std::find(taken.begin(), taken.end(), k) == taken.end()) kinds.push_back(k);
    }
    // With fewer kinds than boxes, the remaining boxes stay empty with index 0 and their keys in
    // the record are not changed.
    if (kinds.empty()) break;
    const int32_t current = SortKindOf(def, level);
    auto at = std::find(kinds.begin(), kinds.end(), current);
    int32_t index = 0;
    if (at == kinds.end()) {
      ChooseSortKind(def, level, kinds.front(), digits);
    } else {
      index = static_cast<int32_t>(at - kinds.begin());
    }
    boxes.Index[static_cast<size_t>(level - 1)] = index;
    // Records the kind actually shown, after any correction, so that no two boxes can show the
    // same one.
    taken.push_back(kinds[static_cast<size_t>(index)]);
  }
  return boxes;
}

void ApplyNoAlternatives(const TNoAlternativesChoice& choice, TInputRec& input, TDefRec& def) {
  if (choice.AllSeries) def.SarjaSet = def.SallitutSarjatSet;
  if (choice.LargeTolerances) {
    // A difference is the same in K and °C. Inlets of 293.15 K and 285.15 K give 8, so a tolerance
    // of 1.5 becomes 8 while one of 9 stays; equal inlets give 0 and the lower bound applies.
    const double t = std::fabs(input.T1_i - input.T1_p);
    def.DT2_p_ylos = std::max({t, def.DT2_p_ylos, MinRelaxedFluidTolerance});
    def.DT2_p_alas = std::max({t, def.DT2_p_alas, MinRelaxedFluidTolerance});
    // The upper factor can only rise and the lower only fall: 1.1 and 0.9 become 2.0 and 0.5, but
    // an upper factor of 2.5 is kept.
    def.DTeho_ylos = std::max(2.0, def.DTeho_ylos);
    def.DTeho_alas = std::min(0.5, def.DTeho_alas);
  }
  if (choice.BProducts) def.BTuotteetOK = true;
  // Adds the member for all spacings; those already chosen remain in the set.
  if (choice.AllFinSpacings) input.LJakoSet.Include(LJakoAll);
  if (choice.DefaultNetwork) input.PuhRec.Sahkoverkko = 0;
}

const std::array<TNumFieldRow, 5> ToleranceFields = {{
    {1, true, 0.1, 10, 1, 1.5, 10655},
    {2, true, 0.1, 10, 1, 1.5, 10656},
    {3, true, 0.01, 10, 2, 0.9, 10651},
    {4, true, 0.01, 10, 2, 1.1, 10652},
    {5, false, 0, 5, 0, 3, 10653},
}};

std::string ToleranceRangeMessage(const EMinMaxError& error) {
  return FormatText(UnitTexts[4], {LangText(FieldNameText(ToleranceFields, error.Tag)),
                                   FloatToStrFixed(error.MinF, 2), FloatToStrFixed(error.MaxF, 2)});
}

// Both factors share the limits 0.01 to 10, so the fields alone would let them cross. Equal
// factors fail too, as they leave no range between them.
int32_t ToleranceOKError(const TDefRec& def) { return def.DTeho_ylos > def.DTeho_alas ? 0 : 10654; }

// Every axis may be 0, so the limits alone admit the origin itself; SoundPointFarEnough rules that
// out. The design point 10, 0, 0 passes it.
const std::array<TNumFieldRow, 3> SoundPointFields = {{
    {1, true, -1000, 1000, 1, 10, 10551},
    {2, true, -1000, 1000, 1, 0, 10552},
    {3, true, 0, 100, 1, 0, 10553},
}};

std::string SoundPointRangeMessage(const EMinMaxError& error) {
  return FormatText(UnitTexts[4], {LangText(FieldNameText(SoundPointFields, error.Tag)),
                                   FloatToStrGeneral(error.MinF), FloatToStrFixed(error.MaxF, 1)});
}

bool SoundPointFarEnough(double x, double y, double z) {
  // The straight-line distance counts, not the single axes: 0.5, 0.5, 0.5 lies about 0.87 m away
  // and fails, while exactly 1 m passes.
  return std::sqrt(x * x + y * y + z * z) >= MinSoundPointDistance;
}

std::string SoundPointTooCloseMessage() {
  return FormatText(LangText(10554), {FloatToStrGeneral(MinSoundPointDistance)});
}
