#pragma once
// The two-phase selection engines: direct-expansion evaporators (unit air
// coolers), free-convection direct-expansion coolers and air-cooled
// condensers.
//
//   T2fDB2Valinta               the walk, the duty window, the inlet air
//                               and the selection record of an accepted
//                               candidate
//     THoyrystinValinta1        evaporators: the catalogue table of the block
//                               (or, for the flooded series 54, the flooded
//                               evaporation process)
//       TYKValinta1             free-convection DX coolers: one catalogue row
//     TLauhdutinValinta1        condensers: one catalogue row
//       TLauhdutin_alij_Valinta1  with a subcooling section (P2fCalc2)
//
// The capacity of a candidate comes from the maker's catalogue rows of the
// block, fan row and fin variant, corrected for the refrigerant, the duty
// kind and the conditions; the engine's process (a fan and an air stream
// over the element, rating nothing itself) gives the fan's operating point
// and the air outlet state. The walk: series, blocks, fan rows, fin
// variants, and under every fin variant all two-phase circuit rows with a
// best-of pass; the candidate is the circuit row with the largest capacity
// inside the duty window.
//
// The catalogue table of an evaporator is a list of rows (DT1, refrigerant
// temperature, capacity) with DT1 rising and temperatures rising within one
// DT1 group. The capacity at the inlet temperature difference ITD and the
// refrigerant temperature T_refr: the DT1 group at or just above ITD (or
// the last group), used alone within 0.05 K of ITD, else interpolated
// linearly in DT1 with the group below it; within a group linear in the
// temperature between the row at or above trunc(T_refr + 0.001) and the row
// before it, with the real T_refr. A point outside the groups or their
// temperatures is outside the table.
//
// How unclear rules are read here:
// - The best circuit row of a fin variant is remembered by its position in
//   the block's circuit rows, and the walk goes back to it and rates it
//   again; it is never searched for again by an equal capacity (two rows of
//   one capacity, or a rating that does not repeat exactly, would pick
//   another row). Without a row in the window the last row rated stays.
// - A block, fan row and fin variant without catalogue rows, or a row that
//   the look-up needs and does not find, is outside the table: compared
//   capacity 0, never the capacity of a row read before.
// - The candidate set-up (fan, element, air outlet, operating point, final
//   checks) runs for every candidate whose sound is computed, also without
//   the sound check, so that every stored record carries the fan and air
//   values of its own candidate.
// - The data flag of the evaporators is or-ed with every connection look-up
//   (a found circuit row sets it, a missing one leaves it), so a later
//   look-up never clears what a rating inside the table set.
// - Error 2106 after a walk with no catalogue data is shown through the
//   window and empties the list; a cancelled run, and a run in which a
//   series could not be read (its own error named the file), end without
//   it: the refrigerant temperature and DT1 are not blamed for tables that
//   were never read.
// - The refrigerant tables' dictionary is checked with the product
//   dictionary before the run only when the series set holds a series
//   with refrigerant tables.
// - Within a DT1 group, a refrigerant temperature on a row (within
//   0.001 K) takes that row; one between rows is interpolated between the
//   rows on either side of it with the real temperature, so -9.6 °C with
//   rows at 263 and 268 K reads between those two rows. A temperature less
//   than a kelvin above the group's top row (m equal to that row) takes the
//   top row, as a row equal to m does.
// - The flooded evaporator's element takes the header data of the engine's
//   element; a circuiting direction that flooded evaporation refuses (0, 1)
//   is given as the vertical one (3).
// - P_nim is the catalogue capacity of the row last read, in the row's
//   unit, kW.
// - A unit without a fan model (Puh_id 1) moves the air flow of its fin
//   variant: the engine's process takes the operating point of that fixed
//   flow, where a heat-transfer process refuses an air flow of kind 1
//   (error 17); its air outlet stays the inlet temperature.
// - The condenser connections get the element's outer-to-inner tube
//   diameter ratio as their header length, as the selection passes it.
// - The user refrigerant factor is the last value of the user-medium data
//   (M_p_c).
// - A candidate outside its catalogue table (an evaporator or a
//   free-convection DX cooler) is never stored, with pruning or without it.
//   With pruning, a candidate whose compared capacity is 0 (a failed
//   flooded rating, a condenser without its row) is not stored either;
//   without pruning every other candidate goes on.
// - A free-convection DX cooler's catalogue row, scaled by the wet-coil
//   factor of the sensible heat ratio, is its total capacity; its sensible
//   capacity is that ratio times the total, as the process holding the
//   element reports it, and a sensible duty compares the sensible one (a
//   total equal to the sensible with a ratio of 0.8 contradicted itself).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PLCCalc1.h"
#include "PLCCalc1_Engines.h"

class TMarkahoyrystys;
class TElementti;

// An evaporator run none of whose candidates lay inside its catalogue data.
class EEv_Trefr_or_DT1_out_of_DB : public EKDGeneralError {
 public:
  EEv_Trefr_or_DT1_out_of_DB() : EKDGeneralError(2106) {}
};

// ---------------------------------------------------------------------------
// Tables and relations.

// The catalogue factor of a series and duty kind (HoyrKayttoTapa 0, 1, 2);
// 0 for a series or kind without one.
double CatalogueFactor(int32_t series, int32_t dutyKind);
// The evaporator factor at the inlet air's RH (%), ITD (K) and T_refr (K).
double EvaporatorFactor(double RH, double ITD, double T_refr);
// Whether the series reads its capacity rows from the refrigerant file.
bool HasRefrTable(int32_t series);

// The duty window of a two-phase selection, W.
struct TDutyWindow2f {
  double Q_req = 0, Q_min = 0, Q_max = 0;
};
TDutyWindow2f DutyWindow2f(double Peff, double Ptot, double factorDown, double factorUp);

// The refrigerant group and factor of a refrigerant record.
struct TRefrGroup {
  int32_t Group = 0;
  double Factor = 1;
};
TRefrGroup RefrigerantGroup(const TValiaineRec& refrigerant);

// The condenser factors of a refrigerant at the inlet temperature
// difference ITD (K) and the air inlet temperature T1_i (K): the product
// group of the catalogue, the refrigerant factor (a refrigerant outside
// the list keeps the user's factor), the temperature-difference factor a
// and the air factor b. The capacity is a b (refrigerant factor) times the
// catalogue capacity at DT1 15 K and 40 °C.
struct TCatalogueCondenserFactors {
  int32_t Group = 0;
  double RefrFactor = 1;
  double A = 1;
  double B = 1;
};
TCatalogueCondenserFactors CatalogueCondenserFactors(const TValiaineRec& refrigerant, double ITD, double T1_i);

// The process of the two-phase engines and the condenser rating: it moves
// the air over the element with the fan and rates nothing itself (its Laske
// is an internal error).
std::unique_ptr<TLSProsessi> CreateCatalogueProcess(const TLSProsessiSetup& setup);

// One catalogue row of an evaporator table.
struct TCatalogueRow {
  int32_t DT1 = 0;   // K
  int32_t Temp = 0;  // K
  double kW = 0;
};
// The capacity at ITD and T_refr, kW; false outside the table. Index of
// the row last read (the look-up's last row) in lastRow when given.
bool CatalogueCapacity(const std::vector<TCatalogueRow>& rows, double ITD, double T_refr, double& kW,
                       int32_t* lastRow = nullptr);

// ---------------------------------------------------------------------------
// The engines.

class T2fDB2Valinta : public TDB2Valinta {
 public:
  T2fDB2Valinta(TSelectionHost* owner, uint8_t mode);
  ~T2fDB2Valinta() override;

  void Execute() override;
  void CalcSound() override = 0;

  virtual void CreateRatingProcess();
  virtual void Prepare();
  virtual void SetInletAir();
  virtual void CheckEnd() {}
  virtual void LaskeLaiteTeho() = 0;
  virtual void StoreCandidate();
  // The circuit row's connection data; whether it was found.
  virtual bool GetConnectionData(TP2Rec& out);

  // The candidate set-up of the fan and the air side on the engine's
  // process (sound, subcooling section).
  void SetUpCandidate();

  TPuhallinRec FanRec;
  double Q_req = 0, Q_min = 0, Q_max = 0;
  double Compared = 0;  // the capacity compared with the window, W
  double Total = 0, Sensible = 0;  // of the current candidate, W
  double SHR = 1;
  double ITD = 0;  // |T_refr - air inlet temperature|, K
  double T2_flooded = 0;  // air outlet of a flooded evaporator, K
  bool Prepared = false;
  std::unique_ptr<T2fOrbisDB2> DB2f;  // of the series walked
  int32_t ProductGroup = 0;
  double RefrFactor = 1;
  double T_air = 0, RH_air = 0;  // the inlet air after the water spray
  int32_t SoundLimit = 0;
  bool FinSetRestricted = false;
  bool SeriesSound = false;  // sound set-up with the series' corrections
  // The catalogue capacity of the row last read, kW.
  double RowCapacity = 0;
  std::string RowCircuit;  // its circuit name
  // The last rating fell outside the catalogue table: no capacity, and the
  // candidate is not stored.
  bool OutsideTable = false;
  // A series of the run whose data files could not be read: the run's end
  // check does not blame the duty for catalogue data it never read.
  bool SeriesUnread = false;
  int32_t BestPosition = 0;  // 1-based circuit row of the best capacity, 0 none

 protected:
  // The record being built by the base part of StoreCandidate.
  TValintaRec FRec;
  std::unique_ptr<TLSProsessi> FProcess;

  void WalkSeries(int32_t series);
  void WalkBlocks();
  void WalkFins();
  // The best-of pass over the circuit rows of the current fin variant.
  void RateCircuitRows();
  void AcceptCandidate();
  bool Pruning() const { return DefRec.KarsintaPaalla; }
  // The capacity compared by VertTeho (EInternalError for another value).
  double ComparedOf(double total, double sensible, const char* routine) const;
  // The element of the block with the current fin pitch and circuit row.
  void SetUpElement(TLSProsessi& p) const;
  // The condenser capacity of the row at 313 K and DT1 15 K, W; 0 without
  // it.
  double CondenserCapacity(double a, double b);
  // The inlet air after the water spray and ITD.
  void InletAir();
  // The condenser connections of a circuit row on the element and its
  // joined section.
  static void SetCondenserConnections(TElementti& element, const TP2Rec& conn);
  // The 1-based position of the current circuit row of the block.
  int32_t FCircuitPosition = 0;
};

class THoyrystinValinta1 : public T2fDB2Valinta {
 public:
  THoyrystinValinta1(TSelectionHost* owner, uint8_t mode);
  ~THoyrystinValinta1() override;

  void CalcSound() override;
  void Prepare() override;
  void CheckEnd() override;
  void LaskeLaiteTeho() override;
  void StoreCandidate() override;
  bool GetConnectionData(TP2Rec& out) override;

  double E = 1;  // evaporator factor
  bool DataFound = false;
  int32_t LowestFinCode = 0;
  TLJakoSet AutoFinSet;

 protected:
  // The flooded evaporation rating of series 54.
  void RateFlooded();
  // The catalogue rows of the current block, fan row and fin variant.
  std::vector<TCatalogueRow> CatalogueRows();
  std::unique_ptr<TMarkahoyrystys> FFlooded;
  std::vector<std::string> FRowCircuits;  // circuit names of CatalogueRows
};

class TYKValinta1 : public THoyrystinValinta1 {
 public:
  using THoyrystinValinta1::THoyrystinValinta1;

  void CalcSound() override;
  void CreateRatingProcess() override;
  void Prepare() override;
  void CheckEnd() override;
  void LaskeLaiteTeho() override;
  bool GetConnectionData(TP2Rec& out) override;

  double X = 0;  // temperature-difference factor
};

class TLauhdutinValinta1 : public T2fDB2Valinta {
 public:
  TLauhdutinValinta1(TSelectionHost* owner, uint8_t mode);

  void CalcSound() override;
  void Prepare() override;
  void CheckEnd() override {}
  void LaskeLaiteTeho() override;
  void StoreCandidate() override;
  bool GetConnectionData(TP2Rec& out) override;

  double A = 1;  // temperature-difference factor
  double B = 1;  // air factor

 protected:
  // The condenser part of the store: SarjaVariantti, then the record added.
  void AddCondenserRecord();
};

// The free-convection inlet temperature-difference factor
// 0.0452 ITD^1.48752 + 0.003441 within 0 ... 2.3.
double FreeConvDxFactor(double ITD);
