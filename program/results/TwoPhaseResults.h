#pragma once
// The two-phase result windows and data sheets without their windows: the
// formulas both the evaporator window (TFormEvTulokset1) and its sheet
// (TFormEvPrint2), and both the condenser window (TFormCondTulokset1) and
// its sheet (TFormCondPrint1), show alike — the refrigerant rows, the
// refrigerant temperature matching the required capacity, the subcooling
// rows, the circuits row and the condenser connection counts — and the two
// window fills built on the one-phase fills they differ from.
//
// How unclear rules are read here:
// - The matching refrigerant temperature scales the temperature difference
//   by the required over the achieved capacity. For a duty given as a
//   sensible capacity (VertTeho 1) the sensible capacities are compared,
//   the ones the selection matched; otherwise the total capacities.
// - With an achieved capacity of 0 (a unit without a catalogue row) no
//   temperature matches: the row shows "--". A unit without circuits shows
//   "--" in place of the capacity per circuit.
// - A unit "has condenser connections" when its element holds both sides of
//   a condenser connection pair. The first connection is the gas side, the
//   second the liquid side.
// - The evaporator window has no single connection row: a refrigerant coil
//   has no fluid header to name there (the row read "--"); its inlet and
//   suction connections stand in the dimension group.
#include <cstdint>
#include <optional>
#include <string>

#include "OnePhaseResults.h"
#include "PLCGlob.h"

// ---- Refrigerant ----
// The refrigerant on the windows: the name, for codes 3 to 8 directly
// followed by the concentration and "%", for a user medium (code 0) a
// blank and the quoted user name. Shown as plain text.
std::string RefrigerantWindowText(const TValiaineRec& fluid);
// The refrigerant box of the sheets: the table name, or for a user
// refrigerant (code 0) text 12020, a blank and the quoted user name with
// its capacity ratio to R22 (3 significant digits).
struct TSheetRefrigerant {
  std::string Name;
  bool RatioShown = false;
  std::string Ratio;
};
TSheetRefrigerant SheetRefrigerant(const TValiaineRec& fluid);

// ---- Refrigerant temperatures ----
// The target (and achieved) evaporating or condensing temperature "t °C".
std::string RefrigerantTemperatureText(const TInputRec& in);
// The refrigerant temperature at which the unit gives the required
// capacity, K (as a single); none when the unit gives no capacity.
std::optional<float> MatchingRefrigerantTemperature(const TInputRec& in, const TValintaRec& v, bool condenser);
std::string MatchingRefrigerantTemperatureText(const TInputRec& in, const TValintaRec& v, bool condenser);

// ---- Evaporator connections ----
// An evaporator's connection as the catalogue names it ("1xØ21.3", a tube
// "28x1.5"), its sizes with the program's decimal separator.
std::string EvaporatorConnectionText(const std::string& catalogueText);

// ---- Condenser rows ----
// The capacity rows: with a subcooling section the condensing capacity
// without the section, the total and "DT K, P kW" of the section; without
// one the capacity alone.
struct TSubcoolingRows {
  bool Subcooled = false;
  std::string Capacity;    // LPtot
  std::string Total;       // LPtot2, subcooled only
  std::string Subcooling;  // LPsub_2, subcooled only
};
TSubcoolingRows SubcoolingRows(const TValintaRec& v);
// "[2*]n*P kW": the circuits (halved after "2*" for a variant series) and
// the capacity per circuit.
std::string CircuitsText(const TValintaRec& v);
// The connection rows of a condenser with condenser connections:
// "nxØsize" of the gas side, and of the liquid side with the counts of a
// joined element's condenser connections added: a subcooling section's
// inlets and outlets carry liquid too. Total counts every connection of the
// unit, the section's included (the inlet and outlet counts together), as
// the window, the data sheet and the drawing all say it.
struct TCondenserConnections {
  bool Present = false;
  std::string In, Out;
  int32_t Total = 0;
};
TCondenserConnections CondenserConnections(const TValintaRec& v);

// Whether the sheet shows EVLogo for the series.
bool EvSheetLogoSeries(int32_t series);
bool CondSheetLogoSeries(int32_t series);
// Free-convection direct-expansion cooler (process 7).
bool TwoPhaseFreeConvection(const TResultRec1& rec);

// ---- The window fills ----
// Neither fill names the one-phase fluid rows nor the single connection
// row (the refrigerant connections have rows of their own); the condenser
// fill does not name the one-phase capacity row.
// The evaporator window's fill made at creation (on the air-cooler fill).
TResultFill FillEvResult(const TResultRec1& rec);
// The condenser window's fill made at creation (on the liquid-cooler fill).
TResultFill FillCondResult(const TResultRec1& rec);
