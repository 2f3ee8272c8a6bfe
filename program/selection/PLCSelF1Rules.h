#pragma once
// What the one-phase selection window (forms/PLCSelF1) decides without its
// controls: the fluids offered per mode, the concentration field of a
// fluid, storing an edit's value into the input record by the edit's tag,
// the temperature order checks, the engine of a mode and method, the mode
// layout, the lines of the list of alternatives, the price column, the mode
// of an opened project, the process kind a save stores, the accessory
// pre-dialog rule, the running-cost defaults and the printed list.
//
// Modes: 0 liquid coolers (the fluid is cooled by air), 1 indirect air
// coolers (the air is cooled by a brine or glycol), 2 free-convection
// indirect coolers.
//
// How unclear rules are read here:
// - The capacity-kind texts are the first two entries of the one-phase
//   list texts (total, sensible); the concentration unit of a fluid is the
//   entry of its substance code among the 17 per-code entries of that table.
// - The range message of an edit takes the field name of its tag from the
//   last 11 entries of the one-phase list texts, the first of them for tag 2.
// - A saved case opens in the window of its own product kind: process 1
//   (and the evaporator kinds 3 and 4) in mode 1, the free-convection kinds
//   6 and 7 in mode 2, whatever mode the opening window had.
// - The printed list states the desired capacity that was entered: the
//   sensible one when the duty is sensible.
// - The element's S/N in the list are its circuits and its tubes per
//   circuit.
// - The list's columns are the widths given for them where their headings
//   fit; a column whose heading or unit is wider is widened to it, and the
//   designation column holds the longest stored designation (26
//   characters) and a blank, so that no designation runs into the capacity
//   and every heading stands over its figures (ListColumns.h).
#include <array>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "ListColumns.h"
#include "PLCGlob.h"

class TPrintTarget;
class EMinMaxError;

namespace lcsel {

// ---------------------------------------------------------------------------
// Fields.

// The tags of the window's edits.
enum TFieldTag : int32_t {
  TagCapacity = 2,
  TagT1_i = 3,
  TagRH1_i = 4,
  TagConcentration = 6,
  TagT1_p = 7,
  TagT2_p = 8,
  TagMax_dp_p = 9,
  TagMax_Lp = 12,
};

// Substance codes of the fluid list in list order: codes 1..39 of the
// allowed set in code order, then 0 (user-defined medium) when allowed.
std::vector<int32_t> FluidCodes(int32_t mode);

// The concentration edit for a fluid code.
struct TConcentrationField {
  bool Enabled = false;
  bool FloatEdit = false;
  double Min = 0, Max = 0;
  int32_t Digits = 0;
  double Value = 0;
};
TConcentrationField ConcentrationField(int32_t code, double current);
// Whether the code takes a concentration (3 to 8).
inline bool HasConcentration(int32_t code) { return code >= 3 && code <= 8; }
// The unit label of the concentration of a code.
std::string ConcentrationUnitText(int32_t code);
// The capacity-kind text of VertTeho 0 (total) or 1 (sensible).
std::string CapacityKindText(int32_t vertTeho);

// Stores the value of the edit with this tag into the record; an unknown
// pressure-drop unit raises EInternalError. Unknown tags change nothing.
void StoreField(int32_t tag, double value, TInputRec& input);
// The value an edit shows for the record. The largest pressure drop shows
// in the unit of the unit box, the unit it is stored from, so that leaving
// the field unchanged keeps the pressure drop.
double FieldValue(int32_t tag, const TInputRec& input);
// Pascals in one pressure-drop unit: 0 kPa, 1 MPa, 2 bar; any other unit
// raises EInternalError naming the routine.
double PressureDropUnitPa(uint8_t unit, const char* routine);
// The range message of an edit: text 12005 with the field's name, minimum
// and maximum (3 decimals).
std::string RangeMessage(const EMinMaxError& error);

// ---------------------------------------------------------------------------
// Checks.

// A violated temperature order: the error number (10 to 15) and the tag of
// the edit that gets the focus; Error 0 when the order holds.
struct TTemperatureCheck {
  int32_t Error = 0;
  int32_t FocusTag = 0;
};
TTemperatureCheck CheckTemperatures(int32_t mode, const TInputRec& input);

// Whether the accessory dialog opens before the run (modes 1 and 2, fluid
// inlet below 270.15 K, no defrost chosen).
bool AccessoryDialogFirst(int32_t mode, const TInputRec& input);

// The engine of a mode and calculation method.
enum class TEngineKind { LiquidConstantCapacity, LiquidConstantFlow, AirCoolerConstantFlow, FreeConvection };
// Raises EInternalError for a method the mode has not.
TEngineKind EngineKindOf(int32_t mode, int32_t laskTapa);

// Copying all list lines: error 9003 when lines × 80 exceeds 65520.
void CheckCopyAll(int32_t lines);

// ---------------------------------------------------------------------------
// Layout.

struct TModeLayout {
  std::string Caption;
  std::string FluidGroupCaption;
  bool CapacityKindVisible = false;   // ComboBox_ACTehoTapa
  bool SoundCheckVisible = false;     // CheckBox_ACAaniTarkastelu
  bool SoundChecked = false;
  bool ObservationPointVisible = false;  // RBNimellisTP, RBMuuTP
  bool SoundGroupVisible = true;      // GrBoxAanitiedot
  bool SpecialConstructionVisible = false;  // BtnErikoisrakenne
  bool MethodVisible = true;          // SBtnValintaTapa, Laskentatapa1
  bool FinSpacingVisible = false;     // BtnACLamellijako
  bool DefrostVisible = false;        // BtnDefrost
  bool NetworkVisible = true;         // BtnSahkoverkko
  bool EnergyVisible = true;          // SBtnEnergia
  double Capacity_kW = 0;             // EdNum_P_haluttu
};
// Raises EInternalError for another mode.
TModeLayout ModeLayout(int32_t mode, const TInputRec& input);
// The layout also changes the record: mode 0 turns the sound check on,
// mode 2 off.
void ApplyModeToInput(int32_t mode, TInputRec& input);

// ---------------------------------------------------------------------------
// The list of alternatives.

// The first sort kind of the three that is 0, 1 or 2; 0 when none is.
int32_t PriceColumnMode(const TDefRec& def);
// The two headings of the price column.
struct TPriceHeadings {
  std::string Line1, Line2;
};
TPriceHeadings PriceHeadings(int32_t priceMode);
// "[" + currency (up to 6 characters) + "]".
std::string CurrencyLabel(const TOptionsRec& options);

// The columns of the list (ListColumns.h): the designation (short ones with
// their circuits beside them), the capacity under its kind, T2, qV, dp, Lp
// and the price column of the price-column mode over the currency label.
listcol::TListColumns ListColumns(const TInputRec& input, int32_t priceMode, const std::string& currencyLabel);
// One line of the list in those columns.
std::string ListLine(int32_t mode, const TInputRec& input, const TDefRec& def, const TValintaRec& rec,
                     int32_t priceMode);
// "n/count" of the 0-based index.
std::string PositionText(int32_t index, int32_t count);

// ---------------------------------------------------------------------------
// Projects.

// The window mode of an opened case; EInternalError with `routine` named
// ("Open1Click" or "SelaaKDnumeroita1Click") for a process above 7.
int32_t ModeOfOpenedCase(int32_t windowMode, const TInputRec& input, bool browseEntry);
// KDModule and Prosessi that a save stores for the mode.
struct TSaveKind {
  uint8_t KDModule = 0, Prosessi = 0;
};
TSaveKind SaveKindOfMode(int32_t mode);

// ---------------------------------------------------------------------------
// Running cost.

// After the parameter dialog's OK: the edited block becomes the default of
// the mode's product kind (mode 1 DefEnergyHighUse, else DefEnergyLowUse),
// the other default takes its values except its own utilization degree.
void StoreEnergyDefaults(int32_t mode, const TLCCParams& edited);

// ---------------------------------------------------------------------------
// Program-wide state of the one-phase windows.

// The no-alternatives retry flag: true except during a retry run.
bool& RetryAllowed();

// ---------------------------------------------------------------------------
// The printed list.

// Its texts: the two section titles, the captions of the input lines and
// the headings of the columns that the list window's headings do not have.
inline constexpr int32_t TextPrintedCircuitsHeading = 12470, TextPrintedCapacityHeading = 12491,
                         TextPrintedFluidHeading = 12471,
                         TextPrintedSoundHeading = 12472, TextPrintedInputSection = 12473,
                         TextPrintedAlternativesSection = 12474, TextPrintedCapacity = 12475,
                         TextPrintedAir = 12476, TextPrintedFluid = 12477, TextPrintedConcentration = 12478,
                         TextPrintedTemperatures = 12479, TextPrintedPressureDrop = 12486,
                         TextPrintedSoundLimit = 12487, TextPrintedAtPoint = 12488,
                         TextPrintedNoSoundCheck = 12489, TextPrintedWaterSpray = 12490,
                         TextPrintedPage = 12492;

struct TListPrintInput {
  const TInputRec* Input = nullptr;  // borrowed
  const TValintaList* List = nullptr;  // borrowed
  bool ShowPrices = false;
  std::string DateTime;              // the date and time printed
  std::string CurrencyLabel;         // under the price heading: "[" + currency + "]"
};
// Paints the list on a started print job: the title, the input data and
// the alternatives, over as many pages as they need.
void PaintSelectionList(TPrintTarget& printer, const TListPrintInput& in);
// The lines of the input block of the printed list, in the language of the
// run.
std::vector<std::string> PrintedInputLines(const TInputRec& input);
// The two heading lines of each column of the printed list.
std::vector<std::array<std::string, 2>> PrintedHeadings(const std::string& currencyLabel);
// The cells of one record of the printed list (n is 1-based).
std::vector<std::string> PrintedRecordCells(int32_t n, const TValintaRec& rec, bool showPrices);

}  // namespace lcsel
