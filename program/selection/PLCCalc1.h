#pragma once
// The selection engine: the base of every engine (TDB2Valinta) and the walk
// of the one-phase products (T1fDB2Valinta).
//
// An engine takes a duty (an input record and a definition record), walks
// the product database of every chosen series and keeps the candidates that
// meet the duty in a TValintaList. The one-phase walk has four levels under
// a series: blocks (LO), their circuitings (P1), the fan rows of the block
// (PU) and the fin variants of a fan row (IV). It prunes before it rates:
//
//   block       B products when they are not allowed; a block more than 3
//               times the size of the smallest accepted block of its element
//               type; a block that cannot carry the accessories asked for;
//   circuiting  B circuitings; the tube velocity window at the lowest and
//               highest fluid flow (a too slow circuiting ends the block,
//               the circuitings rising in circuit count), the Reynolds
//               number and an estimated pressure drop at the lowest flow;
//   fan         the supply network and B fans; the first variant's air flow
//               above the largest useful air flow ends the block;
//   fin variant the chosen fin pitches, B variants, the air-flow ceiling,
//               the catalogue sound level, and the fin-pitch cut-off: a
//               variant that gives too little capacity stops the finer
//               pitches of its fan (and, under the strongest fan speed, the
//               block's further circuitings).
//
// A surviving candidate is rated by the concrete engine (RateCandidate,
// quick: at the catalogue air flow without a fan model), gets its
// connections, is tested against the duty window and, when it passes, is
// rated again with its own fan, tested again, its sound computed and its
// accessories checked; then StoreCandidate keeps it.
//
// Everything the engine shows or asks goes through one interface that the
// window implements (TSelectionHost): numbered errors, other exceptions, the
// question whether to go on after an error in a series, the progress notices
// and the yield that keeps the window alive.
//
// Creation is in two steps: the constructor builds the engine, SetInput
// gives it the duty, Execute runs it; a constructor calls no operation that a
// concrete engine overrides.
//
// How unclear rules are read here:
// - The 0.1 K floor of the smallest fluid temperature change holds for a
//   cooled fluid as well as a heated one, and for a change asked that is
//   not larger than the tolerance toward it (the change in the fluid's own
//   direction is then zero or negative), so no infinite or negative flow
//   reaches the walk; the 2000 W floors of the capacity window stay with the
//   heated fluid.
// - A join that finds no row (no fan row under a block, no fin variant under
//   a fan row) rates nothing: the reader's values of the previous row are
//   never taken for a candidate.
// - The quick rating takes the catalogue air flow with no fan model (fan id
//   0); only the full rating takes the fan of the row (SetUpCandidate).
// - A candidate whose capacity is still "not computed" (-1000) after its
//   rating is never stored, also with pruning off.
// - With pruning on, the acceptance test requires Q_min <= capacity <=
//   Q_max, so the test repeated after the full rating also rejects a unit
//   whose capacity with its own fan falls below the duty window.
// - The smallest accepted block size starts anew with every series (the
//   first block of a series counts as a change of element type), so the
//   small blocks of one series never prune the larger ones of the next.
// - The fin-variant rules "chosen fin pitches, B variants, fin cut-off" are
//   pruning rules: with pruning off every variant is rated.
// - A product database that no series can be read from (the "DevDB"
//   folder or a dictionary missing, a dictionary the engine cannot read or
//   one that every series file is refused against, or every series file or
//   refrigerant table of the run missing) is one error for the run, not one per series: Execute raises it
//   (EKDGeneralError 3105 to 3109 naming the folder or file) before the
//   start notice and reads nothing, so the window shows it once and offers
//   no relaxed run that would read the same files.
// - Only one selection runs at a time, program-wide: Execute of a second
//   engine while one runs shows error 3103 (the product database in use)
//   and ends without a walk, as the reader refuses a second loader.
// - The accessory check compares a selectable defrost accessory's group
//   with the chosen defrost method (both number 1..7).
// - The accessory total added to the price is the sum of the chosen
//   accessories.
// - The two circuit-count tables of the duty window are not kept: nothing
//   reads them.
#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PLCGlob.h"
#include "POrbisDB.h"
#include "PSound.h"

class TLSProsessi;
class T1FaasiProsessi;
class TLCC_Energy;
class TValiaine;

// ---------------------------------------------------------------------------
// Tables.

constexpr int32_t ElementTypeCount = 23;
// Inner tube diameter of each element type code, m.
extern const std::array<double, ElementTypeCount> InnerTubeDiameters;
// The element type code of a block's element code (attribute 1103).
extern const std::array<uint8_t, ElementTypeCount> ElementOfBlockCode;
// The network code of a fan row's network index (attribute 1114).
extern const std::array<uint8_t, 7> NetworkOfFanIndex;
// The element type code of a block's element code; EInternalError outside
// 0..22 (a damaged series).
uint8_t ElementTypeOfBlock(int32_t code);
// Errors of a series whose data file cannot be read: it is missing or
// cannot be opened, or it is damaged. Either names the series and the file
// in its extra text.
constexpr int32_t ErrSeriesNotOpened = 3102;
constexpr int32_t ErrSeriesDamaged = 3104;
// Note of a unit whose sound pressure level exceeds the limit asked.
constexpr int32_t NoteSoundAboveLimit = 2108;

// Whether a fin-pitch code is a standard fin pitch of a series.
bool IsStandardFinPitch(int32_t series, int32_t finCode);

// ---------------------------------------------------------------------------
// What the engine shows and asks.

// The start notice of a series.
struct TSeriesNotice {
  std::string Code;        // the series code text
  int32_t Blocks = 0;
  int32_t Estimate = 0;    // the reader's estimate of the candidates
  int32_t FinVariants = 0;
  int32_t Fans = 0;
  int32_t Circuitings = 0;
};

// The window side of a run. The progress notices return whether the user
// asked to cancel.
class TSelectionHost {
 public:
  virtual ~TSelectionHost() = default;
  virtual void ShowGeneralError(const EKDGeneralError& error) = 0;
  virtual void ShowException(const std::exception& error) = 0;
  // Preloaded text 12015: go on with the next series? True for Yes.
  virtual bool AskContinue() = 0;
  // Lets pending window messages be processed.
  virtual void Yield() = 0;

  virtual void Started() {}
  virtual void SeriesStarted(const TSeriesNotice& /*notice*/) {}
  virtual void Accepted(int32_t /*count*/, const std::string& /*designation*/) {}
  virtual bool Block(int32_t /*n*/) { return false; }
  virtual bool Circuit(int32_t /*n*/) { return false; }
  virtual bool Fan(int32_t /*n*/) { return false; }
  virtual bool Fin(int32_t /*n*/) { return false; }
  virtual void Ended() {}
};

// The handlers of the progress window; each may be empty.
struct TProgressHandlers {
  std::function<void(int32_t, int32_t)> Start;
  std::function<void(const TSeriesNotice&)> Series;
  std::function<void(int32_t count, const std::string& designation)> Accepted;
  std::function<bool(int32_t)> Block, Circuit, Fan, Fin;  // true: cancel
  std::function<void(int32_t, int32_t)> End;
};

// ---------------------------------------------------------------------------
// The base of every engine.

// Frees an owned reader and leaves a borrowed one alone. A reader made with
// std::make_unique converts to an owned one.
struct TReaderRelease {
  bool Owned = true;
  TReaderRelease() = default;
  explicit TReaderRelease(bool owned) : Owned(owned) {}
  TReaderRelease(std::default_delete<TOrbisDB2>) {}  // NOLINT: converts like the default deleter
  void operator()(TOrbisDB2* reader) const {
    if (Owned) delete reader;
  }
};
using TReaderPtr = std::unique_ptr<TOrbisDB2, TReaderRelease>;

// Marks the engine whose walk runs for the lifetime of the guard.
class TRunGuard {
 public:
  explicit TRunGuard(const class TDB2Valinta* engine);
  ~TRunGuard();
  TRunGuard(const TRunGuard&) = delete;
  TRunGuard& operator=(const TRunGuard&) = delete;
};

class TDB2Valinta {
 public:
  // The host is borrowed and outlives the engine; without one the engine
  // yields through DoProcessMessages, shows nothing and ends its run at the
  // first error of a series.
  TDB2Valinta(TSelectionHost* owner, uint8_t mode);
  virtual ~TDB2Valinta();
  TDB2Valinta(const TDB2Valinta&) = delete;
  TDB2Valinta& operator=(const TDB2Valinta&) = delete;

  // The result list: the caller owns it from now on; the engine goes on
  // filling it while it runs (the caller keeps it alive until then).
  std::unique_ptr<TValintaList> TakeList();
  TValintaList& List() { return *FList; }
  // Copies the four and sets up the running cost from the energy block.
  void SetInput(const TSarjaSet& series, const TInputRec& input, uint8_t noticeLevel, const TDefRec& def);
  // Once given, the handlers take every notice (a notice without a handler
  // does nothing and leaves the cancel flag); without them the notices go
  // to the host.
  void SetCallbacks(TProgressHandlers handlers);

  // Virtual operations.
  virtual void Execute() = 0;
  virtual void NotifyStart();
  virtual void NotifySeries();
  virtual void NotifyAccepted();
  virtual void NotifyBlock();
  virtual void NotifyCircuit();
  virtual void NotifyFan();
  virtual void NotifyFin();
  virtual void NotifyEnd();
  virtual void CalcSound() = 0;

  // Sound set-up with the series' corrections (liquid coolers).
  void AlustaLauhdutinAaniLaskenta();
  // Sound set-up at the nominal point.
  void ResetSound();
  // The sound of the current candidate: its fans at the series' fan
  // coordinates, or all at the origin (CalcUnitSound).
  void CalcFanSound();
  void CalcUnitSound();
  // Whether the current candidate has the accessories asked for; a
  // candidate without them marks the run (AccessoriesExcluded).
  bool AccessoriesOK();
  // Whether the current block can carry the accessories asked for (always
  // when none is required); one that cannot marks the run.
  bool BlockTakesAccessories();
  // Whether the series loaded lacks the accessory table that the
  // accessories asked for need; one that lacks it marks the run.
  bool SeriesLacksAccessories();
  // The price of the current candidate, with or without its circuiting.
  double Price(bool withCircuiting);

  // True while an engine runs its walk, program-wide.
  static bool SelectionRunning();

  TSelectionHost* Owner;  // borrowed
  uint8_t Mode;
  TSarjaSet SarjaSet;
  TInputRec InputRec;
  TDefRec DefRec;
  uint8_t NoticeLevel = 0;
  std::unique_ptr<TLCC_Energy> LCC;
  bool Cancel = false;
  uint8_t FCurrSarja = 0;
  uint8_t FinCode = 0;
  // The reader of the series walked: the one-phase walk owns it, the
  // two-phase walk lends the reader of its T2fOrbisDB2 (TReaderRelease).
  TReaderPtr DB;
  bool RakenneOptions = false;        // construction options present
  bool AccessoriesRequired = false;
  // Set by the walk when a candidate, block or series was left out for the
  // accessories asked for: a run that lists nothing can say why.
  bool AccessoriesExcluded = false;
  std::unique_ptr<TOrbisDBLisaVar4List> LisaVarusteet;
  int32_t BlockCount = 0, CircuitCount = 0, FanCount = 0, FinCount = 0;
  double Distance = 0;  // of the observation point, m
  TLSProsessi* Process = nullptr;  // borrowed from the concrete engine
  std::unique_ptr<TSoundSourceGroup> Sound;
  TOctaveBands Spectrum{};  // shared with the group's sources
  std::unique_ptr<TOrbisDBFanCoordMemTable> FanCoords;
  bool SoundSetUp = false;
  bool SoundKeyMemory = false;
  double Lp = 0;  // of the current candidate, dB(A)

 protected:
  // The start notice of the current series.
  TSeriesNotice SeriesNotice() const;
  // Whether the construction options name accessories and whether they are
  // required, for the series about to be walked.
  void SetSeriesOptions();
  // Whether the reader's fan row passes the supply network and status rule
  // (pruning on).
  bool FanOffered() const;
  // The first designation of the record added last; empty for an empty list.
  std::string LastDesignation() const;
  // The choices of the accessory list from the construction options.
  TVa4Choices AccessoryChoices() const;
  char NetworkChar() const;
  // Creates the accessory list when there is none.
  void EnsureAccessoryList();
  // The two short designations and the catalogue codes of the current
  // candidate from the reader's block, fan row and fin variant; mark is the
  // circuiting mark (empty for the one-phase products). BTuote is set.
  void StoreDesignations(TValintaRec& rec, const std::string& mark) const;
  // The start of a series' walk once its database is read: the accessory
  // list when accessories are required, the sound set-up with the series'
  // corrections (seriesSound) or at the nominal point, the series notice, a
  // yield, the block count from 0.
  void StartSeriesWalk(bool seriesSound);
  // Frees what lives for one series.
  void EndSeries();
  void Yield();
  void ShowError(const std::exception& e);
  // The question whether to go on after an error; No (or no host) cancels.
  void AskToContinue();
  // The question after an error that ended the walk of a series: asked only
  // when a series of the set follows (with none left it would decide
  // nothing).
  void AskToContinueAfterSeries();
  // A series whose data file could not be read (a reader's negative code):
  // the series notice, then EKDGeneralError 3102 (missing or cannot be
  // opened) or 3104 (damaged), its extra text naming the series and the
  // file: the series code, ": " and the file.
  [[noreturn]] void RaiseSeriesNotRead(int16_t code, const std::string& file);
  // The series of the set, ascending.
  std::vector<int32_t> RunSeries() const;
  // Checks once, before any series is read, what the run's series need
  // (CheckProductDatabase; refrigerantSeries read their refrigerant
  // tables): the run does not start without it.
  void CheckDatabaseBeforeRun(const std::vector<int32_t>& refrigerantSeries) const;

  std::unique_ptr<TValintaList> FOwnedList;
  TValintaList* FList;  // the result list, owned or taken

 private:
  // The accessory test of AccessoriesOK, without marking the run.
  bool HasAccessoriesAskedFor();
  // A notice that may cancel: the handler's answer, or the host's.
  void AskCancel(const std::function<bool(int32_t)>& handler, bool (TSelectionHost::*host)(int32_t), int32_t n);

  TProgressHandlers FHandlers;
  bool FHandlersSet = false;
};

// ---------------------------------------------------------------------------
// The one-phase walk.

class T1fDB2Valinta : public TDB2Valinta {
 public:
  static constexpr double NotComputed = -1000;

  T1fDB2Valinta(TSelectionHost* owner, uint8_t mode);
  ~T1fDB2Valinta() override;

  void Execute() override;
  virtual void Prepare();
  virtual void RateCandidate(bool quick) = 0;
  virtual void StoreCandidate();

  // The process the walk rates with (borrowed; the concrete engine owns it).
  void SetProcess(T1FaasiProsessi* process);
  // The first part of every rating: the block's element and geometry with
  // the current fin pitch, the circuiting, no automatic connections, and
  // with a fan record: the quick rating at the variant's air flow without a
  // fan model, the full rating with the row's fan. Capacity := not computed.
  void SetUpCandidate(TPuhallinRec* fan, bool quick);

  T1FaasiProsessi* Process1f = nullptr;  // borrowed
  bool NesteJaahtyy = false;             // the fluid is cooled
  std::unique_ptr<TValiaine> Neste_i, Neste_o, Neste_m, Neste_low, Neste_high;
  // The duty window.
  double Q_req = 0, Q_min = 0, Q_max = 0;
  double qm_des = 0, qV_des = 0;
  double qm_lo = 0, qm_hi = 0, qV_lo = 0, qV_hi = 0;
  double dT_max = 0, dT_min = 0;
  double T_low = 0, T_high = 0;
  double ITD = 0;  // fluid inlet minus air inlet, K
  double Capacity = NotComputed;
  double Target1 = -1.0, Target2 = -1.0;
  double SmallestSize = 1e38;
  double BlockSize = 0;
  std::array<double, ElementTypeCount> FlowAreas{};  // m²
  bool Prepared = false;
  // Set up by Execute.
  double qA_max = 0;
  double Nu_warm = 0, Nu_cold = 0;
  int32_t SoundLimit = 0;
  bool FinSetRestricted = false;
  // The concrete engine asks for the sound set-up with the series'
  // corrections.
  bool SeriesSound = false;

 protected:
  void WalkSeries(int32_t series);
  void WalkBlocks();
  // Whether the current circuiting passes the flow window; sets tooSlow.
  bool CircuitingPasses(bool& tooSlow) const;
  void WalkFans(bool& stopCircuitings);
  void WalkFins(int32_t& K, bool& stopFins, bool& stopCircuitings);
  void SelectConnections();
  bool Passes() const;
  void AcceptCandidate();
  bool Pruning() const { return DefRec.KarsintaPaalla; }

 private:
  int32_t FPrevElementCode = -1;
};

// The connections of a rated candidate from the keys of its circuiting
// (the number of connections and the connection and header codes): a
// brine connection by code, else headers for the given number, else the
// process's own choice; then the tube pressure drop with them. The header
// length is the element's finned length less 0.05 m, shared between the
// header pairs.
void SelectRatedConnections(T1FaasiProsessi& p, int32_t connectionCount, const std::string& connectionCode,
                            const std::string& headerCode);
// The connections a unit was selected with, kept for a rating at other
// conditions: the process's element takes copies of the unit's connection
// objects, its header carries the flow of this rating shared as the
// selection shared it (the whole flow through a header chosen by its
// connection code, a header pair's share otherwise), and the tube pressure
// drop follows with them.
void KeepRatedConnections(T1FaasiProsessi& p, const TElementti& unit, const std::string& connectionCode);
