#pragma once
// What the one-phase rating dialog (forms/PLCSimF1) decides and computes
// without its window: the case it works on, its four fields with their
// limits and range message, the temperature order, and the rating of the
// chosen unit at the conditions entered.
//
// A rating keeps the chosen unit: its coil element (geometry, fin pitch,
// circuiting), its connections and its fan. It builds a new process
// for every calculation, rates the unit at the entered air inlet state,
// fluid inlet temperature and fluid flow, and writes the results into the
// case's selection record as the selection stores a unit it accepts.
//
// The base TRatingCase is what both rating dialogs share (the two-phase one
// is PEvSimF1Rules).
//
// How unclear rules are read here:
// - The flow field shows the fluid flow in l/s, its own unit. The dialog
//   opens with the chosen unit's fluid flow (its volume flow at the inlet,
//   stored in l/s), so that a calculation without changes rates the unit at
//   the flow it was selected with; a flow stored in kg/s or m³/s is shown
//   converted to l/s (kg/s by the fluid's density at its inlet
//   temperature).
// - The unit keeps the connections it was selected with: the rated
//   element takes copies of the connection objects of the unit's element
//   (KeepRatedConnections), whose header then carries the flow of the
//   rating. Choosing them again at the new flow, as the selection chooses
//   them, would give another unit (a dry cooler rated at another flow would
//   go from DN 50 to R1 1/2, with another inner volume and designation).
// - The flow field shows the unit's flow with four significant digits
//   (FlowFieldDecimals, at least two decimals), so that a calculation
//   without changes rates the unit at its own flow: with two decimals a
//   flow of 0.047 l/s would open as 0.05 and rate 6 % higher.
// - The liquid cooler's heat-transfer block copy gets Ku 2 (from 1 or 2)
//   and Const 1.1; the dry coil's process does not read Const, so only Ku
//   acts. The case's own block keeps its values.
// - The numbers of the range message (text 12007) are written in the
//   general form ("-40", "0.01").
// - A field that cannot be read (not a number) ends the calculation with
//   its error; a value outside the limits is shown and the record keeps the
//   value it held before.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "PLCGlob.h"

class EMinMaxError;
class T1FaasiProsessi;
class TElementti;
class TLCC_Energy;
class TLSProsessi;
struct TLSProsessiSetup;

// ---------------------------------------------------------------------------
// What both rating dialogs share.

// 0 °C in K: temperatures are shown in °C and stored in K.
constexpr double ZeroCelsius = 273.15;

// A numeric field of a rating dialog.
struct TRatingField {
  int32_t Tag;
  double Min;
  double Max;
  int32_t Decimals;
};

// The case of a rating dialog: a copy of the opener's case whose input
// record carries a copy of the chosen unit's element (Lohko_class) and its
// fan record, and the running-cost calculation of its energy block.
class TRatingCase {
 public:
  explicit TRatingCase(const TResultRec1& source);
  virtual ~TRatingCase();
  TRatingCase(const TRatingCase&) = delete;
  TRatingCase& operator=(const TRatingCase&) = delete;

  TResultRec1 Case;
  // The chosen unit's coil; Case.InputRec.Lohko_class borrows it.
  std::unique_ptr<TElementti> Element;
  std::unique_ptr<TLCC_Energy> Energy;

 protected:
  // What a process of the case is created with: the coil's element type
  // and circuiting mode, the case's fan record, air and fluid records and
  // heat-transfer block.
  TLSProsessiSetup ProcessSetup() const;
  // The inlet air: after the water spray (temperature and humidity) when
  // the unit has one, else as entered.
  void InletAir(double& T, double& RH) const;
  // The element of the process takes the coil's geometry and fin pitch.
  void GiveGeometry(TElementti& target) const;
  // Note 2108 when sound is checked and the rounded level of the selection
  // record exceeds the limit.
  void AddSoundNote(TErrorList& notes) const;
  // The running cost of the unit for the process's fan count.
  void StoreRunningCost(int32_t fanCount);
  // The case's selection record takes a copy of the notes.
  void StoreNotes(const TErrorList& notes);
};

// Clears every field of the fan operating point.
void ClearFanPoint(TValintaRec& rec);
// The fan operating point from the process's fan; without a fan, a cleared
// point with the air flow's volume and mass flows. Returns whether the
// process has a fan.
bool StoreFanPointOrAirFlow(TValintaRec& rec, TLSProsessi& p);
// The tags of the inlet-air fields both rating dialogs open with.
constexpr int32_t TagAirTemperature = 1;  // air inlet temperature, °C
constexpr int32_t TagAirHumidity = 2;     // air inlet humidity, %

// The value an inlet-air field shows for the record; empty for another tag.
std::optional<double> InletAirFieldValue(int32_t tag, const TInputRec& input);

// The limits of a range error as its field shows them.
double RangeMin(const EMinMaxError& error);
double RangeMax(const EMinMaxError& error);

// ---------------------------------------------------------------------------
// The one-phase rating.

namespace simf1 {

enum TFieldTag : int32_t {
  TagT1_i = TagAirTemperature,
  TagRH1_i = TagAirHumidity,
  TagT1_p = 3,   // fluid inlet temperature, °C
  TagFlow = 4,   // fluid flow, l/s
};
// The fields by tag 1 to 4.
extern const std::array<TRatingField, 4> Fields;

// The value a field shows for the record.
double FieldValue(int32_t tag, const TInputRec& input);
// The decimals the flow field shows a flow in l/s with: four significant
// digits, at least two decimals (0.047 shows as 0.04700, 12.5 as 12.50).
int32_t FlowFieldDecimals(double litresPerSecond);
// Stores the shown value of the field with this tag (temperatures in K,
// humidity in %, flow in l/s); unknown tags change nothing.
void StoreField(int32_t tag, double value, TInputRec& input);
// Text 12007 with the field's name (text 12300 + tag) and its limits.
std::string RangeMessage(const EMinMaxError& error);

// The temperature order: an air cooler's air must be warmer than its fluid
// (error 11), a liquid cooler's air colder than its fluid (error 10).
void CheckTemperatureOrder(const TInputRec& input, bool airCooler);
// The heat-transfer block of a liquid cooler's rating.
TLSKorjausRec LiquidCoolerKorjaus(const TLSKorjausRec& block);

class TRatingCase1f : public TRatingCase {
 public:
  // airCooler: the one-phase window's modes 1 and 2.
  TRatingCase1f(const TResultRec1& source, bool airCooler);

  const bool AirCooler;

  // Checks the temperature order, rates the unit at the case's conditions
  // and stores the results and the first designation in the case. A
  // numbered error of the rating leaves the case's results as they were.
  void Rate();

 private:
  std::unique_ptr<T1FaasiProsessi> CreateProcess();
  void Store(T1FaasiProsessi& p);
};

}  // namespace simf1
