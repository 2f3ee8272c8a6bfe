// The circuiting walk of a one-phase coil at a constant fluid flow (see
// PFDCalc1.h).
#include "PFDCalc1.h"

#include <cmath>
#include <exception>
#include <string>

#include "PAineOm.h"
#include "PElem.h"
#include "PEnergy1.h"
#include "PLCCalc1_Engines.h"
#include "POptions.h"
#include "PProc.h"
#include "PPuhGlob.h"
#include "PPuhIEC.h"
#include "PTypeCode.h"

// ---------------------------------------------------------------------------
// Circuit counts.

int32_t TubesPerCircuitFor(int32_t freeTubes, int32_t S) {
  // Odd counts are rounded down to even ones, except 3: 48 free tubes in 5 circuits give 9, so 8
  // are used, while 16 circuits keep 3. A quotient of 1 becomes 0, which means no usable
  // circuiting.
  if (S <= 0) return 0;
  int32_t n = freeTubes / S;
  if (n % 2 == 1 && n != 3) --n;
  return n;
}

// Finds the next count above S after which the tubes per circuit drop, that is, the largest count
// that still gives its N. With 48 free tubes, S = 5 leads to 6 circuits of 8 tubes, and S = 6 to 8
// circuits of 6, skipping 7, which gives 6 tubes as well. When it returns false, S and N are
// unchanged.
bool NextCircuitCount(int32_t freeTubes, int32_t& S, int32_t& N) {
  for (int32_t c = S + 1; c < freeTubes; ++c) {
    const int32_t n = TubesPerCircuitFor(freeTubes, c);
    if (TubesPerCircuitFor(freeTubes, c + 1) < n) {
      S = c;
      N = n;
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------
// TFDMitoitus

TFDMitoitus::TFDMitoitus(TSelectionHost* owner) : Owner(owner), FList(std::make_unique<TValintaList>()) {}

TFDMitoitus::~TFDMitoitus() = default;

void TFDMitoitus::JaaLohko_B(int32_t parts) {
  if (parts != 1) {
    throw EInternalError("KD -internal error: TFDMitoitus.JaaLohko_B() not implemented in module PFDCalc1");
  }
  BlockParts = parts;
}

void TFDMitoitus::SetInput(const TInputRec& input, const TDefRec& def, uint8_t noticeLevel) {
  if (input.Lohko_class == nullptr) {
    throw EInternalError("KD -internal error: no element in TFDMitoitus.SetInput() in module PFDCalc1");
  }
  InputRec = input;
  DefRec = def;
  NoticeLevel = noticeLevel;
  // The walk works on its own copy of the element, and the record is pointed at that copy, so
  // InputRec no longer refers to the caller's element.
  Elementti = CopyElementti(*input.Lohko_class);
  InputRec.Lohko_class = Elementti.get();
  if (FProcess) FProcess->VaihdaPuhallin(InputRec.PuhRec);
  Q_req = std::fmax(InputRec.Ptot_haluttu, InputRec.Peff_haluttu);
  // The accepted band around the duty: a factor of 0.9 on 50 kW gives a lower limit of 45 kW.
  // Alustukset1 may set Q_req again, but these limits stay as computed here.
  Q_lo = DefRec.DTeho_alas * Q_req;
  Q_hi = DefRec.DTeho_ylos * Q_req;
  if (LCC) {
    LCC->SetInput(InputRec.Energia);
  } else {
    LCC = std::make_unique<TLCC_Energy>(InputRec.Energia);
  }
}

// Prepares one run: the duty chosen by VertTeho, the inlet air in whichever humidity unit the
// record uses, and the counters. The sprayed air goes only to the process; InputRec keeps the
// state before the spray.
void TFDMitoitus::Alustukset1() {
  TLSProsessi& p = *FProcess;
  p.ShareCPU1 = YieldFlag;
  p.ShareCPU2 = YieldFlag;
  switch (InputRec.VertTeho) {
    case 0: Q_req = InputRec.Ptot_haluttu; break;
    case 1: Q_req = InputRec.Peff_haluttu; break;
    case 2: Q_req = -1; break;
    default: break;
  }
  double T = InputRec.T1_i;
  double humidity = InputRec.RH1_i;
  if (InputRec.Rakenne.VesiSuuttimet) {
    // The spray calculation takes relative humidity, so a humidity ratio (unit 0) is converted
    // first; an enthalpy is refused here, though it is accepted without sprays.
    double RH = humidity;
    switch (InputRec.KosteusYks1_i) {
      case 0: {
        TIlma air(InputRec.Ilma.Paine);
        air.SetX_T(T, humidity);
        RH = air.GetRH();
        break;
      }
      case 1: break;
      default: throw EInternalError("KD-error: with Water Sprays you must input air inlet RH!");
    }
    LaskeVesisuutinKostutus1(InputRec.Ilma.Paine, InputRec.T1_i, RH, T, humidity);
    // The sprayed state is a relative humidity; it goes back in the unit
    // of the record.
    if (InputRec.KosteusYks1_i == 0) {
      TIlma air(InputRec.Ilma.Paine);
      air.SetRH_T(T, humidity);
      humidity = air.x;
    }
  }
  switch (InputRec.KosteusYks1_i) {
    case 0: p.SetIlma_i(TKelvin{T}, THumidityRatio{humidity}); break;
    case 1: p.SetIlma_i_RH(TKelvin{T}, TRelHumidity{humidity}); break;
    default: p.SetIlma_i_H(TKelvin{T}, TEnthalpy{humidity}); break;
  }
  // Cleared for each run, so a cancel or the counts of an earlier run do not carry over.
  Cancel = false;
  Alternatives = 0;
  Compared = 0;
  StartCount = 1;
}

void TFDMitoitus::Alustukset2() {
  const TElementti& e = *Elementti;
  TElementti& pe = *FProcess->FMyCoil;
  pe.SetGeometry(e.TubesPerRow, e.Rows, e.L, e.RowsInUse, e.ReservedPerUsedRow, e.OtherReserved, e.FinCode, false);
  if (e.FPutkitusTapa > 2) {
    throw EInternalError("KD -internal error 1 in TFDMitoitus.Alustukset2() in module PFDCalc1");
  }
  // The largest circuit count feeds half the tubes across b, rounded up: 48 free tubes with 4 rows
  // in use give b = 2 and S_max = 24, and 3 rows also give b = 2. If b is 0, S_max is 0 and Walk
  // ends with ESuuri_qV_p.
  int32_t b = e.FPutkitusTapa == 2 ? e.TubesPerRow : e.RowsInUse;
  b = (b + 1) / 2;
  S_max = b > 0 ? pe.FreeTubes() / b : 0;
}

void TFDMitoitus::Yield() {
  if (Owner) {
    Owner->Yield();
  } else {
    DoProcessMessages();
  }
}

// Fills Rec from the process as just rated. The derived class adds the fluid side and puts Rec in
// the list afterwards, which is why the notice announces Count() + 1. A cancel answered here does
// not stop the storing.
void TFDMitoitus::StoreCandidate() {
  if (NoticeLevel > 0) Cancel = NotifySelected(FList->Count() + 1);
  BeforeStore();
  TLSProsessi& p = *FProcess;
  TElementti& e = *p.FMyCoil;
  e.CalcWeights(-1);
  p.FinishChecks();

  std::string viite;
  ElementCodeText(e, false, viite);
  Rec.Viite = viite;
  Rec.VarianttiKoodi = p.HasFan && p.Fan() ? std::to_string(std::lround(p.Fan()->FSpeed)) : std::string("--");

  Rec.Ptot = p.Q;
  Rec.Peff = p.Q_sens;
  Rec.SHR_i = p.SHR;
  Rec.T2_i = p.Ilma_o->T;
  // Stays 0 when the outlet state is not a TIlma; otherwise it is given in the unit KosteusYks2_i
  // asks for.
  Rec.RH2_i = 0;
  if (auto* out = dynamic_cast<TIlma*>(p.Ilma_o.get())) {
    switch (InputRec.KosteusYks2_i) {
      case 0: Rec.RH2_i = out->x; break;
      case 1: Rec.RH2_i = out->GetRH(); break;
      default: Rec.RH2_i = out->GetH(); break;
    }
  }
  // This pointer and the next refer to objects inside the process, which the following candidate
  // changes, so they describe this candidate only while it is the current one.
  Rec.Virheet = &p.Notes;
  Rec.Elementti = &e;
  Rec.PuhRec = InputRec.PuhRec;

  // The fan operating point.
  float inputPower = 0;
  if (p.HasFan && p.Fan()) {
    StoreFanPoint(Rec, p);
    inputPower = static_cast<float>(p.FanCount) * Rec.PuhTP_P_otto;
  } else {
    // Rec is a member reused for each candidate, so without a fan its fan fields are cleared
    // explicitly.
    Rec.PuhTP_D = Rec.PuhTP_RPM = Rec.PuhTP_P_mot = 0;
    Rec.PuhTP_p_dyn = Rec.PuhTP_w0 = Rec.PuhTP_Suht_dp = 0;
    Rec.PuhTP_I_max = Rec.PuhTP_P_nim = Rec.PuhTP_P_otto = 0;
    StoreAirFlowPoint(Rec, p);
    Rec.PuhTP_Verkko = InputRec.PuhRec.Sahkoverkko;
  }
  // Uses the price already in Rec, which this method does not set, and the power of all fans
  // together: 3 fans at 500 W count as 1500 W.
  LCC->SetParams(0, LifeCycleInvestment(Rec.Hinta, DefRec.Optiot), inputPower, 0);
  Rec.LCC = LCC->Result;
}

void TFDMitoitus::ShowProgress() {
  if (!FProgress && ProgressFactory) FProgress = ProgressFactory();
  if (FProgress) FProgress->Start();
}

// Without a progress object the current Cancel is returned, so assigning the answer back to Cancel
// does not lose an earlier cancel.
bool TFDMitoitus::NotifySelected(int32_t n) { return FProgress ? FProgress->Selected(n) : Cancel; }

bool TFDMitoitus::NotifyAlternative(int32_t n, int32_t S_, int32_t N_) {
  return FProgress ? FProgress->Alternative(n, S_, N_) : Cancel;
}

void TFDMitoitus::CloseProgress() {
  if (FProgress) FProgress->Finish();
}

// ---------------------------------------------------------------------------
// TReittiValinta1f_Const_qm

TReittiValinta1f_Const_qm::TReittiValinta1f_Const_qm(TSelectionHost* owner) : TFDMitoitus(owner) {}

std::unique_ptr<TReittiValinta1f_Const_qm> TReittiValinta1f_Const_qm::Create(TSelectionHost* owner,
                                                                             uint8_t noticeLevel,
                                                                             const TDefRec& def,
                                                                             const TInputRec& input) {
  std::unique_ptr<TReittiValinta1f_Const_qm> walk(new TReittiValinta1f_Const_qm(owner));
  walk->BlockParts = 1;
  walk->SetInput(input, def, noticeLevel);
  // Setting this after SetInput is early enough, because Alustukset1 copies it to the process at
  // the start of each run.
  walk->YieldFlag = 1;
  return walk;
}

void TReittiValinta1f_Const_qm::SetInput(const TInputRec& input, const TDefRec& def, uint8_t noticeLevel) {
  // The base goes first: the comparison below reads the new InputRec, and CreateRatingProcess
  // reads the element copy made there. Equal air and fluid temperatures count as heating.
  TFDMitoitus::SetInput(input, def, noticeLevel);
  AirCooling = InputRec.T1_i > InputRec.T1_p;
  CreateRatingProcess();
}

// Builds the process for the chosen direction. Afterwards just one of Cooling and Heating holds an
// object, and FProcess points to it without owning it.
void TReittiValinta1f_Const_qm::CreateRatingProcess() {
  TLSProsessiSetup setup;
  setup.ElemTyyppi = Elementti->ElemTyyppi;
  setup.Korjaus = InputRec.Korjaus;
  setup.Fluid = InputRec.Neste;
  setup.Ilma = InputRec.Ilma;
  setup.Puhallin = InputRec.PuhRec;
  setup.PutkitusTapa = Elementti->FPutkitusTapa;
  // The process in use is left before the other one goes.
  FProcess = nullptr;
  if (AirCooling) {
    Heating.reset();
    Cooling = std::make_unique<TIlmanJaahdytys1f>(setup);
    FProcess = Cooling.get();
  } else {
    Cooling.reset();
    Heating = std::make_unique<TIlmanLammitys1f>(setup);
    FProcess = Heating.get();
  }
  FProcess->SetElementti(setup.ElemTyyppi);
}

void TReittiValinta1f_Const_qm::Alustukset1() {
  TFDMitoitus::Alustukset1();
  // Written as a negated comparison so that a NaN flow is refused along with zero and negative
  // ones.
  if (!(InputRec.Virtaama_p > 0)) {
    throw EInternalError("KD -internal error: no fluid flow in TReittiValinta1f_Const_qm in module PFDCalc1");
  }
  FProcess->SetValiaine_p(InputRec.Neste);
  const TKelvin T1{InputRec.T1_p};
  switch (InputRec.VirtausYks_p) {
    case 0: FProcess->SetFluid_qm(T1, TMassFlow{InputRec.Virtaama_p}); break;
    // Unit 1 is a thousandth of the volume flow unit the process takes: 1.5 becomes 0.0015.
    case 1: FProcess->SetFluid_qV(T1, TVolumeFlow{InputRec.Virtaama_p * 0.001}); break;
    default: FProcess->SetFluid_qV(T1, TVolumeFlow{InputRec.Virtaama_p}); break;
  }
}

int32_t TReittiValinta1f_Const_qm::TubesPerCircuitFor(int32_t S_) const {
  return ::TubesPerCircuitFor(FProcess->FMyCoil->FreeTubes(), S_);
}

bool TReittiValinta1f_Const_qm::NextCircuitCount(int32_t& S_, int32_t& N_) const {
  return ::NextCircuitCount(FProcess->FMyCoil->FreeTubes(), S_, N_);
}

void TReittiValinta1f_Const_qm::ResetCurrent() { FList->ItemIndex = -1; }

void TReittiValinta1f_Const_qm::SuoritaValinta() {
  // The destructor closes the progress display also when the walk throws, for instance
  // ESuuri_qV_p; NotifyDone is not reached in that case, but it is after a cancel.
  struct TProgressGuard {
    TFDMitoitus* walk;
    bool shown;
    ~TProgressGuard() {
      if (shown) walk->CloseProgress();
    }
  } guard{this, NoticeLevel > 0};
  if (guard.shown) ShowProgress();

  FList->Clear();
  Alustukset1();
  ResetCurrent();
  Walk();
  NotifyDone();
}

// Tries circuit counts in rising order at constant flow. More circuits mean a lower velocity in
// each tube and so less heat transfer, which is why the walk can stop at the first candidate that
// is too weak or too slow instead of trying the rest.
void TReittiValinta1f_Const_qm::Walk() {
  Alustukset2();
  TIlmanLammitys1f& p = AirCooling ? static_cast<TIlmanLammitys1f&>(*Cooling) : *Heating;
  const double qV = p.qv_p_i;
  const double A_tube = p.FMyCoil->InnerCrossSection;
  // Searches for the lowest count that keeps the velocity within Max_w_p: 0.002 m³/s through tubes
  // of 0.0001 m² with a limit of 2 m/s needs 10 circuits.
  int32_t S0 = StartCount;
  while (S0 <= S_max && !(qV / (S0 * A_tube) <= DefRec.Max_w_p)) ++S0;
  if (S0 > S_max) throw ESuuri_qV_p();

  // One less than the lowest count, as NextCircuitCount starts at S + 1 and S0 itself must stay
  // eligible. With 48 free tubes and S0 = 10 the first candidate is 12 circuits of 4 tubes.
  S = S0 - 1;
  if (!NextCircuitCount(S, N)) throw ESuuri_qV_p();
  N = TubesPerCircuitFor(S);
  if (N <= 0) throw ESuuri_qV_p();
  PreviousQ = -1;

  for (;;) {
    ++Alternatives;
    if (NoticeLevel > 1) Cancel = NotifyAlternative(Alternatives, S, N);
    Yield();
    if (Cancel) return;
    p.FMyCoil->SetCircuiting(S, N);
    p.VaihdaPutkitusTapa(Elementti->FPutkitusTapa);
    RateCandidate();
    // A failed rating leaves Compared at -1, which is below a Q_lo of zero or more and so ends the
    // walk here too.
    if (Compared < Q_lo) return;
    // A capacity above Q_hi is only skipped, since a larger count may bring it down into the band.
    if (Compared <= Q_hi && DefRec.Min_w_p <= p.w_p && p.w_p <= DefRec.Max_w_p && p.Re_p >= DefRec.Min_Re_p &&
        p.dp_p <= InputRec.Max_dp_p) {
      StoreCandidate();
    }
    // A cancel answered to the stored circuiting ends the walk at the next
    // count's notice, like a cancel answered there.
    if (!(p.w_p > DefRec.Min_w_p && p.Re_p >= DefRec.Min_Re_p)) return;
    if (!NextCircuitCount(S, N) || S > S_max) return;
  }
}

// Rates the current circuiting, starting from the last successful capacity when that is positive
// and from -1, meaning no estimate, otherwise. Errors do not leave this method: they are shown
// through the owner, if there is one and the error is not a silent one, and refusing to continue
// sets Cancel.
void TReittiValinta1f_Const_qm::RateCandidate() {
  TLSProsessi& p = *FProcess;
  try {
    p.Laske(TCapacity{PreviousQ > 0 ? PreviousQ : -1.0}, kNoStartFlow);
    PreviousQ = p.Q;
    // Absolute values let cooling and heating be held against the same positive limits; VertTeho 0
    // compares the total capacity, other values the sensible one.
    Compared = InputRec.VertTeho == 0 ? std::fabs(p.Q) : std::fabs(p.Q_sens);
  } catch (const std::exception& e) {
    Compared = -1;
    if (Owner && !dynamic_cast<const EKDSilentError*>(&e)) {
      if (const auto* general = dynamic_cast<const EKDGeneralError*>(&e)) {
        Owner->ShowGeneralError(*general);
      } else {
        Owner->ShowException(e);
      }
      if (!Owner->AskContinue()) Cancel = true;
    }
  }
}

void TReittiValinta1f_Const_qm::StoreCandidate() {
  // The base fills the air side, fan and cost first; Add comes last so that the list receives a
  // complete record.
  TFDMitoitus::StoreCandidate();
  const T1FaasiProsessi& p = *FProcess;
  Rec.T2_p = p.Fluid_o->T;
  Rec.Qm_p = p.qm_p;
  Rec.QV_p = p.qv_p_i;
  Rec.W_p = p.w_p;
  Rec.Re_p = p.Re_p;
  Rec.Dp_p = p.dp_p;
  FList->Add(Rec);
}
