#pragma once
// Coil circuit dimensioning: the circuiting walk of a one-phase coil at a
// constant fluid flow.
//
// TFDMitoitus is the frame of a dimensioning run: the duty (an input record
// and a definition record), the element to be circuited, the list of the
// accepted circuitings, the walk's counters and the progress notices.
// TReittiValinta1f_Const_qm rates one given element at the fluid flow of its
// input record with a one-phase air heating or air cooling process, circuit
// count after circuit count, and keeps every circuiting that meets the
// velocity, Reynolds-number, pressure-drop and capacity limits.
//
// The counts it tries: with F free tubes, S circuits take F div S tubes each
// (an odd number other than 3 one less, TubesPerCircuitFor); the walk steps
// to the largest circuit count of every tubes-per-circuit value
// (NextCircuitCount), so F = 40 is walked as 1, 2, 3, 4, 5, 6, 10, 13, ...
// circuits of 40, 20, 12, 10, 8, 6, 4, 3 tubes.
//
// The unit is split in three files: this one (the walk, in the selection
// folder), PFDCalc1_Subcool (the condenser with a subcooling section, which
// rates its section with this walk, so it lives beside it) and
// forms/PFDCalc1_Seuranta (the progress window). The walk talks to its
// window only through TFDProgress and to its owner through TSelectionHost
// (PLCCalc1.h).
//
// Creation is in two steps (the constructor reaches no operation a subclass
// overrides): Create builds the object and then runs SetInput, which
// creates the rating process.
//
// How unclear rules are read here:
// - The fluid volume flow of the velocity test before the walk is the
//   process's flow at the fluid inlet.
// - Without an owner (the subcooling section) a failed rating shows nothing
//   and asks nothing: the walk ends there and keeps what it stored; with an
//   owner the error is shown and the continue question asked, and No
//   cancels.
// - When no circuit count follows the velocity limit's count, the element
//   has no usable circuit count (error 309), as for a tubes-per-circuit
//   value of 0.
// - The program has no "application is closing" state of its own: a closing
//   window cancels the walk through its progress window's cancel answer.
// - The fan operating point of a stored circuiting is that of the one-phase
//   engines (PLCCalc1_Engines): with a fan its flows, pressures, speed and
//   powers; without one (the subcooling section) the air flow's flows, the
//   coil's pressure drop and face velocity and the fan record's network.
// - QV_p of a stored circuiting is the fluid's volume flow at the inlet.
#include <cstdint>
#include <functional>
#include <memory>

#include "PHTGlob.h"
#include "PLCCalc1.h"
#include "PLCGlob.h"

class TLCC_Energy;

// Error 309: no circuit count keeps the fluid velocity at or below the
// allowed one, or the element has no usable circuit count.
constexpr int32_t ErrSuuri_qV_p = 309;
class ESuuri_qV_p : public EKDGeneralError {
 public:
  ESuuri_qV_p() : EKDGeneralError(ErrSuuri_qV_p) {}
};

// The circuit-count rules for F free tubes. TubesPerCircuitFor(F, S) is
// F div S, an odd result other than 3 reduced by 1 (0 for S <= 0).
int32_t TubesPerCircuitFor(int32_t freeTubes, int32_t S);
// From S on, the next count c (S < c < F) after which the tubes per circuit
// drop: S := c, N := its tubes per circuit, true; false when there is none.
bool NextCircuitCount(int32_t freeTubes, int32_t& S, int32_t& N);

// The progress notices of a walk with a notice level above 0. Alternative
// and Selected return the cancel answer.
class TFDProgress {
 public:
  virtual ~TFDProgress() = default;
  // Shows the window without blocking: cancel answer false, the cancel
  // button enabled, the values "---".
  virtual void Start() = 0;
  virtual bool Alternative(int32_t n, int32_t S, int32_t N) = 0;
  virtual bool Selected(int32_t n) = 0;
  // Closes the window and brings its owner to the front.
  virtual void Finish() = 0;
};
using TFDProgressFactory = std::function<std::unique_ptr<TFDProgress>()>;

// ---------------------------------------------------------------------------

class TFDMitoitus {
 public:
  virtual ~TFDMitoitus();
  TFDMitoitus(const TFDMitoitus&) = delete;
  TFDMitoitus& operator=(const TFDMitoitus&) = delete;

  // Virtual operations.
  virtual void CreateRatingProcess() = 0;                        // 0
  virtual void Alustukset1();                                    // 1
  virtual void BeforeStore() = 0;                                // 2
  virtual void JaaLohko_B(int32_t parts);                        // 4
  virtual void SetInput(const TInputRec& input, const TDefRec& def, uint8_t noticeLevel);  // 5
  virtual void SuoritaValinta() = 0;                             // 6
  virtual void RateCandidate() = 0;                              // 7
  virtual void StoreCandidate();                                 // 8
  virtual void ShowProgress();                                   // 9
  virtual bool NotifySelected(int32_t n);                        // 10
  virtual bool NotifyAlternative(int32_t n, int32_t S, int32_t N);  // 11
  virtual void NotifyDone() {}                                   // 12
  virtual void CloseProgress();                                  // 13

  // The accepted circuitings of the last run, in the order found.
  TValintaList& List() { return *FList; }
  // The process in use (owned by the subclass).
  T1FaasiProsessi* Process() const { return FProcess; }

  TSelectionHost* Owner = nullptr;  // borrowed; none: nothing is shown or asked
  // Makes the progress window on first use (none: no window).
  TFDProgressFactory ProgressFactory;
  TInputRec InputRec;
  TDefRec DefRec;
  std::unique_ptr<TElementti> Elementti;  // the element to be circuited (a copy)
  uint8_t NoticeLevel = 0;
  int32_t BlockParts = 1;
  TValintaRec Rec;  // the record being built
  bool Cancel = false;
  uint8_t YieldFlag = 1;
  int32_t Alternatives = 0;
  int32_t StartCount = 1;
  int32_t S_max = 0;
  int32_t S = 0, N = 0;
  double Compared = 0;
  double Q_req = 0, Q_lo = 0, Q_hi = 0;
  std::unique_ptr<TLCC_Energy> LCC;

 protected:
  explicit TFDMitoitus(TSelectionHost* owner);
  // The process element takes the element's geometry; S_max.
  void Alustukset2();
  void Yield();

  T1FaasiProsessi* FProcess = nullptr;  // borrowed from the subclass
  std::unique_ptr<TValintaList> FList;
  std::unique_ptr<TFDProgress> FProgress;
};

// ---------------------------------------------------------------------------

class TReittiValinta1f_Const_qm : public TFDMitoitus {
 public:
  // Builds the walk for a duty (the input record's Lohko_class is the
  // element; it is copied).
  static std::unique_ptr<TReittiValinta1f_Const_qm> Create(TSelectionHost* owner, uint8_t noticeLevel,
                                                           const TDefRec& def, const TInputRec& input);

  void CreateRatingProcess() override;
  void Alustukset1() override;
  void BeforeStore() override {}
  void SetInput(const TInputRec& input, const TDefRec& def, uint8_t noticeLevel) override;
  void SuoritaValinta() override;
  void RateCandidate() override;
  void StoreCandidate() override;
  void ResetCurrent();  // 14

  // The circuit-count rules on the process element's free tubes.
  int32_t TubesPerCircuitFor(int32_t S_) const;
  bool NextCircuitCount(int32_t& S_, int32_t& N_) const;

  bool AirCooling = false;
  std::unique_ptr<TIlmanLammitys1f> Heating;
  std::unique_ptr<TIlmanJaahdytys1f> Cooling;
  double PreviousQ = -1;

 protected:
  explicit TReittiValinta1f_Const_qm(TSelectionHost* owner);
  void Walk();
};
