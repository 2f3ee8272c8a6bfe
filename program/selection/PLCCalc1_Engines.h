#pragma once
// The concrete one-phase selection engines: liquid coolers (dry coolers) at
// constant fluid flow or constant capacity, indirect air coolers and
// free-convection brine coolers. Each creates its heat-transfer process for
// one run, rates the walk's current candidate, computes its sound and turns
// an accepted candidate into a selection record of the result list.
//
//   TLCACValinta              the engine's fan record, the run's set-up
//     TLCValinta              liquid coolers, TIlmanLammitys1f
//       TLCValinta_qVC        constant fluid flow
//         TLCValinta_PtotC    constant capacity: a flow search per candidate
//     TACValinta              indirect air coolers, TIlmanJaahdytys1f
//       TACValinta_qVC        constant fluid flow
//     TYKGValinta             free-convection brine coolers, no fan
//
// The window picks the engine with CreateOnePhaseEngine (mode and
// calculation method), gives it the duty with SetInput, its progress
// handlers with SetCallbacks and runs Execute.
//
// The constant-capacity search looks, for every candidate, for the fluid
// mass flow at which the candidate gives the required capacity within
// ±0.5 % (at least 9.9 W, at most 499 W). It starts where the previous
// search ended (a program-wide memory), rates the other end of the flow
// range once, takes one secant step between the two rated points and then
// walks in halving steps. It ends found, "too little even at the highest
// flow", "too much even at the lowest flow", cancelled, or not found after
// 60 passes.
//
// How unclear rules are read here:
// - The process's Laske takes the candidate's start capacity and start air
//   flow: the constant-flow ratings pass the target double (-1, no start
//   capacity) and the variant's air flow, the constant-capacity search the
//   required capacity and the variant's air flow, the free-convection
//   cooler -1 and a zero air flow.
// - The smallest fluid temperature change of the flow range is the one of
//   the walk's duty window: the change in the fluid's own direction, held
//   at 0.1 K when the change asked is not larger than the tolerance toward
//   it, so the highest flow is finite and positive.
// - The secant step from a too large capacity moves toward lower flow:
//   w0 - (c0 - Q_req) / (c0 - c_lo) (w0 - qm_lo).
// - The "last flow" of the range clamp is the flow rated just before the
//   clamp (on the first pass that is the range end just rated).
// - The search ends after 60 passes without the window as not found: the
//   memory keeps its value.
// - A candidate whose search does not end in the window keeps the capacity
//   "not computed"; only in the window it takes the process's capacity.
// - The widened flow range of a long search stays for the later
//   candidates of the run (the engine's own range).
// - The free-convection engine's sound is nothing: no fan, Lp 0.
// - The fan's current of the operating point is the rated current
//   (FMaxCurrent, of an impeller fan its motor's I_max); a fan model that
//   has none (the single-curve fans) leaves the current the record holds,
//   which the engines take from the catalogue row of the fan (1606), so
//   the window shows the catalogue's current, not 0 A. The rated motor
//   value PuhTP_P_mot is the fan's rated input power.
// - QV_p is the fluid's volume flow at the inlet.
// - SarjaDBName holds the series file code cut to the record's 5
//   characters.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "PHTGlob.h"
#include "PLCCalc1.h"

class TFreeConv_1ph_AirCooling;

// ---------------------------------------------------------------------------
// The constant-capacity flow search.

// Why the last search ended; 0 before the first search of the program.
enum : uint8_t {
  FlowMemoryNone = 0,
  FlowMemoryTooLittle = 1,  // too little capacity even at the highest flow
  FlowMemoryTooMuch = 2,    // too much capacity even at the lowest flow
  FlowMemoryFound = 3,
};

// The program-wide memory of the constant-capacity search.
uint8_t& FlowSearchMemory();

enum class TFlowSearchOutcome { Found, TooLittle, TooMuch, NotFound, Cancelled };

// The capacity window of a required capacity: ±0.5 % within [9.9, 499] W.
double CapacityWindow(double Q_req);

class TFlowSearch {
 public:
  static constexpr int32_t MaxPasses = 60;

  double Q_req = 0, Q_min = 0, Q_max = 0;
  double qm_lo = 0, qm_hi = 0;  // the flow range, kg/s; widened by a long search
  // Rates the candidate at a fluid mass flow and returns its capacity.
  std::function<double(double qm)> Rate;
  // Runs at the start of every pass; true stops the search (cancel).
  std::function<bool()> Stop;

  // The start flow by the memory: the highest flow after "too little", the
  // lowest after "too much", the present flow after "found", else the
  // design flow.
  double StartFlow(uint8_t memory, double current, double design) const;
  // Searches from w0; updates the memory.
  TFlowSearchOutcome Run(uint8_t& memory, double w0);

  // Results.
  int32_t Passes = 0;   // passes of the loop
  int32_t Ratings = 0;  // calls of Rate
  double Flow = 0;      // the flow rated last
  double Capacity = 0;  // its capacity

 private:
  bool InWindow(double c) const { return Q_min <= c && c <= Q_max; }
  double RateAt(double w);
};

// ---------------------------------------------------------------------------
// The engines.

class TLCACValinta : public T1fDB2Valinta {
 public:
  TLCACValinta(TSelectionHost* owner, uint8_t mode);

  TPuhallinRec FanRec;
  uint8_t Circuiting = 0;

 protected:
  enum class TKind { Liquid, Air, FreeConvection };
  // Creates nothing: runs the set-up of a run on the created process
  // (yield flags, Prepare, inlet air, design flow), then the walk. The
  // process is released when the run ends.
  void RunWith(T1FaasiProsessi& process, bool waterSpray, const std::function<void()>& afterPrepare);
  // The selection record of the accepted candidate, added to the list.
  void StoreRecord(TKind kind);
  // The set-up of the run's process: the element type, the circuiting
  // byte, the engine's fan record and the input's air, fluid and
  // heat-transfer block.
  TLSProsessiSetup ProcessSetup(uint8_t element) const;
  // Laske with a start capacity and air flow; returns the total capacity.
  double Rate(double Q_start, double airFlow);
  // The capacity compared by VertTeho: |total| (0), |sensible| (1).
  double ComparedCapacity() const;
};

class TLCValinta : public TLCACValinta {
 public:
  using TLCACValinta::TLCACValinta;
  void Execute() override;
  void CalcSound() override;
  void StoreCandidate() override;
};

class TLCValinta_qVC : public TLCValinta {
 public:
  using TLCValinta::TLCValinta;
  void RateCandidate(bool quick) override;
};

class TLCValinta_PtotC : public TLCValinta_qVC {
 public:
  using TLCValinta_qVC::TLCValinta_qVC;
  void Prepare() override;
  void RateCandidate(bool quick) override;

  // The last search of this engine.
  TFlowSearch LastSearch;
  TFlowSearchOutcome LastOutcome = TFlowSearchOutcome::NotFound;

 private:
  bool FRangeSet = false;
};

class TACValinta : public TLCACValinta {
 public:
  using TLCACValinta::TLCACValinta;
  void Execute() override;
  void CalcSound() override;
  void StoreCandidate() override;
};

class TACValinta_qVC : public TACValinta {
 public:
  using TACValinta::TACValinta;
  void RateCandidate(bool quick) override;
};

class TYKGValinta : public TLCACValinta {
 public:
  using TLCACValinta::TLCACValinta;
  void Execute() override;
  void CalcSound() override;
  void RateCandidate(bool quick) override;
  void StoreCandidate() override;
};

// The engine of a one-phase selection: mode 0 liquid coolers (LaskTapa 0
// constant capacity, 1 constant fluid flow), 1 indirect air coolers and 2
// free-convection indirect coolers (both LaskTapa 1 only). Another mode or
// method raises EInternalError. The owner is borrowed.
std::unique_ptr<TLCACValinta> CreateOnePhaseEngine(TSelectionHost* owner, int32_t mode, int32_t laskTapa);

// The performance of a one-phase rating written into the record: total and
// sensible capacity (their magnitudes when absolute), SHR, the air outlet
// with its humidity in the unit asked (0 humidity ratio, 1 %, 2
// enthalpy), the fluid outlet, flows, tube velocity, Reynolds number and
// pressure drop.
void StorePerformance(TValintaRec& rec, T1FaasiProsessi& p, uint8_t humidityUnit, bool absolute);

// The fan operating point of a process that has a fan, written into the
// record's fan fields (diameter, flows, pressures, speed, power, current,
// network), from the motor where the fan has one.
void StoreFanPoint(TValintaRec& rec, TLSProsessi& p);
// The volume and mass flow of the process's air flow itself, as it stands
// after the rating (a process without a fan): the flow it holds at its own
// air state, not the process's flows at the mean air.
void StoreAirFlows(TValintaRec& rec, TLSProsessi& p);
// The air flows of StoreAirFlows with the process's nominal pressure drop,
// coil pressure drop and face velocity.
void StoreAirFlowPoint(TValintaRec& rec, TLSProsessi& p);
// The operating point of a process with a fan; without one, the fan row's
// catalogue text (diameter, speed, power, current) with the air flow's
// flows, the process's pressures and the given supply network.
void StoreFanPointOrCatalogueFan(TValintaRec& rec, TLSProsessi& p, const std::string& fanText, uint8_t network);
