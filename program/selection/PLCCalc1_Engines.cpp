// The concrete one-phase selection engines (see PLCCalc1_Engines.h).
#include "PLCCalc1_Engines.h"

#include <algorithm>
#include <cmath>

#include "PAineOm.h"
#include "PEnergy1.h"
#include "PHTSt1.h"
#include "POptions.h"
#include "PProc.h"
#include "PPuhIEC.h"
#include "PTypeCode.h"
#include "PUIGlob.h"
#include "PUIGlob_Records.h"

// ---------------------------------------------------------------------------
// The flow search.

uint8_t& FlowSearchMemory() {
  // One value serves every engine in the program, so the first candidate of a new engine starts
  // from the way the previous engine's last completed search ended.
  static uint8_t memory = FlowMemoryNone;
  return memory;
}

// Worked numbers: 50 kW gives 250 W to either side. 1 kW would give 5 W and is raised to 9.9 W,
// 200 kW would give 1000 W and is cut to 499 W.
double CapacityWindow(double Q_req) { return std::clamp(0.005 * Q_req, 9.9, 499.0); }

double TFlowSearch::StartFlow(uint8_t memory, double current, double design) const {
  switch (memory) {
    case FlowMemoryTooLittle:
      return qm_hi;
    case FlowMemoryTooMuch:
      return qm_lo;
    case FlowMemoryFound:
      return current;
    default:
      return design;
  }
}

double TFlowSearch::RateAt(double w) {
  ++Ratings;
  Flow = w;
  Capacity = Rate(w);
  return Capacity;
}

TFlowSearchOutcome TFlowSearch::Run(uint8_t& memory, double w0) {
  Passes = 0;
  Ratings = 0;
  const double c0 = RateAt(w0);
  // After a failure StartFlow has put w0 at the range end that failed, so this one rating proves
  // the same failure again and no walk is needed. This holds only when w0 comes from StartFlow
  // with the same memory. If the capacity is now on the usable side, the search goes on from that
  // end.
  if ((memory == FlowMemoryTooLittle && c0 < Q_min) || (memory == FlowMemoryTooMuch && c0 > Q_max)) {
    return memory == FlowMemoryTooLittle ? TFlowSearchOutcome::TooLittle : TFlowSearchOutcome::TooMuch;
  }
  double c = c0, w = w0, D = 0.1 * w0;
  bool up = false;
  while (!InWindow(c)) {
    if (Passes >= MaxPasses) return TFlowSearchOutcome::NotFound;
    // A cancel leaves the memory as it was, just as running out of passes does. Only a proven end
    // or a hit in the window changes it.
    if (Stop && Stop()) return TFlowSearchOutcome::Cancelled;
    const bool first = Passes == 0;
    if (c >= Q_req) {  // too much capacity: lower the flow
      if (first) {
        const double c_lo = RateAt(qm_lo);
        if (c_lo > Q_max) {
          memory = FlowMemoryTooMuch;
          return TFlowSearchOutcome::TooMuch;
        }
        // The line through the two rated points is read at Q_req. With w0 = 2, qm_lo = 1, c0 = 60
        // kW, c_lo = 40 kW and Q_req = 50 kW, w becomes 2 - 10/20 * 1 = 1.5 and the first walking
        // step D is 0.25. The search relies on capacity rising with flow.
        w = c0 != c_lo ? w0 - (c0 - Q_req) / (c0 - c_lo) * (w0 - qm_lo) : qm_lo;
        D = std::fabs(w - w0) / 2;
      } else {
        // The step is halved only when the direction turns; in the same direction it keeps its
        // length until the target is passed. From 1.5 with D = 0.25 after a downward pass, too
        // little capacity gives 1.625, then 1.75, and too much there gives 1.6875.
        if (up) D /= 2;
        w -= D;
      }
      up = false;
    } else {  // too little: raise the flow
      if (first) {
        const double c_hi = RateAt(qm_hi);
        if (c_hi < Q_min) {
          memory = FlowMemoryTooLittle;
          return TFlowSearchOutcome::TooLittle;
        }
        w = c_hi != c0 ? w0 + (Q_req - c0) / (c_hi - c0) * (qm_hi - w0) : qm_hi;
        D = std::fabs(w - w0) / 2;
      } else {
        if (!up) D /= 2;
        w += D;
      }
      up = true;
    }
    // Inside the range: halfway from the flow rated last to the bound.
    if (w < qm_lo) {
      // When c_lo lies between Q_req and Q_max, the secant step overshoots the bound. Flow is then
      // qm_lo itself, so the halfway point is exactly qm_lo, which was just rated inside the
      // window. On later passes the distance to the bound is halved instead, so the walk never
      // leaves the range.
      w = (Flow + qm_lo) / 2;
    } else if (w > qm_hi) {
      w = (Flow + qm_hi) / 2;
    }
    c = RateAt(w);
    if (Passes > 20) {
      // After more than 20 completed passes, a flow pinned to within 1e-4 of a bound shows that
      // the target lies beyond it. Moving the bound by 5 %, for example from 0.80 to 0.76, lets
      // the next steps go on past the old limit.
      if (c > Q_max && std::fabs(w - qm_lo) <= 1e-4) qm_lo *= 0.95;
      if (c < Q_min && std::fabs(w - qm_hi) <= 1e-4) qm_hi *= 1.05;
    }
    ++Passes;
  }
  memory = FlowMemoryFound;
  return TFlowSearchOutcome::Found;
}

// ---------------------------------------------------------------------------
// TLCACValinta

TLCACValinta::TLCACValinta(TSelectionHost* owner, uint8_t mode) : T1fDB2Valinta(owner, mode) {
  // Start values of the fan record. TLCValinta::Execute goes on with the record as it stands,
  // while the air and free-convection engines replace it as a whole once Prepare has run.
  FanRec.Puhallin = 1;
  FanRec.UlosPuh = 1;
  FanRec.Puh_id = 0;
  FanRec.PuhLkm = 1;
  FanRec.ESP = 0;
  FanRec.VastusK = 0;
  FanRec.UseFanESP = 1;
  FanRec.UseFanRes = 1;
  FanRec.Virtaama = 1.0;
  FanRec.VirtausYksikko = 2;
  FanRec.Sahkoverkko = 0;
}

void TLCACValinta::RunWith(T1FaasiProsessi& process, bool waterSpray, const std::function<void()>& afterPrepare) {
  process.ShareCPU1 = process.ShareCPU2 = DefRec.ShareCPU ? 1 : 0;
  SetProcess(&process);
  struct TRelease {
    TLCACValinta& Engine;
    // The process belongs to the calling Execute and dies when that returns. The destructor clears
    // the engine's pointer on every way out, including the early return below and an exception
    // from the walk, so it never dangles.
    ~TRelease() { Engine.SetProcess(nullptr); }
  } release{*this};
  try {
    Prepare();
    if (afterPrepare) afterPrepare();
    double T = InputRec.T1_i, RH = InputRec.RH1_i;
    if (waterSpray && InputRec.Rakenne.VesiSuuttimet) {
      LaskeVesisuutinKostutus1(InputRec.Ilma.Paine, InputRec.T1_i, InputRec.RH1_i, T, RH);
    }
    // ITD and the process use the local air state, which the water spray may have changed.
    // InputRec keeps the inlet air as it was entered.
    ITD = InputRec.T1_p - T;
    process.SetIlma_i_RH(TKelvin{T}, TRelHumidity{RH});
    process.SetFluid_qm(TKelvin{InputRec.T1_p}, TMassFlow{qm_des});
  } catch (const EKDGeneralError& e) {
    ShowError(e);
    return;
  }
  // The qualified name is needed: a plain Execute() would call the derived override again and
  // recurse. The walk runs outside the try block, so its exceptions pass on to the caller.
  T1fDB2Valinta::Execute();
}

TLSProsessiSetup TLCACValinta::ProcessSetup(uint8_t element) const {
  TLSProsessiSetup setup;
  setup.ElemTyyppi = element;
  setup.PutkitusTapa = Circuiting;
  setup.Puhallin = FanRec;
  setup.Ilma = InputRec.Ilma;
  setup.Fluid = InputRec.Neste;
  setup.Korjaus = InputRec.Korjaus;
  return setup;
}

double TLCACValinta::Rate(double Q_start, double airFlow) {
  Process1f->Laske(TCapacity{Q_start}, TVolumeFlow{airFlow});
  return Process1f->Q;
}

// Reads the results of the last Laske, so Rate has to run first. Magnitudes are taken because the
// process's capacities carry a sign.
double TLCACValinta::ComparedCapacity() const {
  switch (InputRec.VertTeho) {
    case 0:
      return std::fabs(Process1f->Q);
    case 1:
      return std::fabs(Process1f->Q_sens);
    default:
      return NotComputed;
  }
}

namespace {

// Only the first character counts, and an empty status is not an A.
bool IsA(const std::string& status) { return !status.empty() && status[0] == 'A'; }

}  // namespace

void StorePerformance(TValintaRec& rec, T1FaasiProsessi& p, uint8_t humidityUnit, bool absolute) {
  rec.Ptot = absolute ? std::fabs(p.Q) : p.Q;
  rec.Peff = absolute ? std::fabs(p.Q_sens) : p.Q_sens;
  rec.SHR_i = p.SHR;
  rec.T2_i = p.Ilma_o->T;
  // The humidity is written only when the outlet is moist air and the unit is 0, 1 or 2; otherwise
  // RH2_i keeps the value the record had.
  if (auto* outlet = dynamic_cast<TIlma*>(p.Ilma_o.get())) {
    switch (humidityUnit) {
      case 0:
        rec.RH2_i = outlet->x;
        break;
      case 1:
        rec.RH2_i = outlet->GetRH();
        break;
      case 2:
        rec.RH2_i = outlet->GetH();
        break;
      default:
        break;
    }
  }
  rec.T2_p = p.Fluid_o->T;
  rec.Qm_p = p.qm_p;
  rec.QV_p = p.qv_p_i;
  rec.W_p = p.w_p;
  rec.Re_p = p.Re_p;
  rec.Dp_p = p.dp_p;
}

void StoreFanPointOrCatalogueFan(TValintaRec& rec, TLSProsessi& p, const std::string& fanText, uint8_t network) {
  if (p.HasFan && p.Fan()) {
    // A fan model that knows no current of its own (the single-curve
    // fans) leaves the catalogue row's current in the record.
    TValintaRec catalogue;
    ParseBarFields(catalogue, fanText);
    // Set before StoreFanPoint, which overwrites it when there is a motor or a positive
    // FMaxCurrent.
    rec.PuhTP_I_max = catalogue.PuhTP_I_max;
    StoreFanPoint(rec, p);
    return;
  }
  // The catalogue text goes in first, so that the rated flows, pressures and the given network
  // replace whatever it holds for those fields.
  ParseBarFields(rec, fanText);
  StoreAirFlowPoint(rec, p);
  rec.PuhTP_Verkko = network;
}

void StoreAirFlows(TValintaRec& rec, TLSProsessi& p) {
  rec.PuhTP_qV_tot = p.AirFlow().Fqv;
  rec.PuhTP_qm_tot = p.AirFlow().Fqm;
}

void StoreAirFlowPoint(TValintaRec& rec, TLSProsessi& p) {
  StoreAirFlows(rec, p);
  rec.PuhTP_Nimellis_dp = p.p_puh;
  rec.PuhTP_dp = p.dp_ilma;
  rec.PuhTP_dp_kenno = p.w_ilma;
}

void StoreFanPoint(TValintaRec& rec, TLSProsessi& p) {
  // The process must have a fan, since the pointer is used unchecked; StoreFanPointOrCatalogueFan
  // tests for it before calling.
  TPuhallin& fan = *p.Fan();
  rec.PuhTP_D = fan.Diameter_mm();
  rec.PuhTP_qV_tot = fan.Fqv;
  rec.PuhTP_qm_tot = fan.Fqm;
  rec.PuhTP_Nimellis_dp = fan.Fps_ref;
  rec.PuhTP_dp = fan.Fps;
  rec.PuhTP_p_dyn = fan.Fpd;
  rec.PuhTP_w0 = fan.Fv;
  rec.PuhTP_dp_kenno = p.w_ilma;
  rec.PuhTP_P_mot = static_cast<int32_t>(std::nearbyint(fan.FRatedWatts));
  rec.PuhTP_Suht_dp = fan.PressureRatio();
  const TIECMoottori* motor = p.FPuhSiipi ? p.FPuhSiipi->Motor() : nullptr;
  if (motor) {
    rec.PuhTP_Verkko = motor->Verkko;
    rec.PuhTP_RPM = static_cast<int32_t>(std::nearbyint(motor->RPM));
    rec.PuhTP_I_max = motor->I_max;
    rec.PuhTP_P_otto = static_cast<float>(motor->P_in);
    // Scales the input power by 1.2 / FRho: 500 W at FRho 1.25 is stored as 480 W.
    rec.PuhTP_P_nim = static_cast<float>(motor->P_in * 1.2 / fan.FRho);
  } else {
    rec.PuhTP_Verkko = fan.FNetwork;
    rec.PuhTP_RPM = fan.FRpm;
    if (fan.FMaxCurrent > 0) rec.PuhTP_I_max = fan.FMaxCurrent;
    rec.PuhTP_P_nim = fan.RatedWatts();
    rec.PuhTP_P_otto = fan.InputWatts();
  }
}


void TLCACValinta::StoreRecord(TKind kind) {
  TOrbisDB2& db = *DB;
  T1FaasiProsessi& p = *Process1f;
  const bool air = kind != TKind::Liquid;
  TValintaRec rec;

  rec.TuoteSarja = FCurrSarja;
  const bool allA = IsA(db.LO.A1603) && IsA(db.P1.A1603) && IsA(db.PU.A1603) && IsA(db.IV.A1603);
  // With the BTuotteetOK option on, one catalogue row without an A status is enough to set the
  // mark. A non-standard fin pitch sets it whatever the option says.
  rec.BTuote = (DefRec.BTuotteetOK && !allA) || !IsStandardFinPitch(FCurrSarja, FinCode);

  StoreDesignations(rec, "");

  StorePerformance(rec, p, InputRec.KosteusYks2_i, air);

  // The level is rounded before the comparison, so with a limit of 45 a level of 45.4 passes and
  // 45.6 gets the note. The candidate is stored either way.
  if (InputRec.AaniTarkastelu && std::nearbyint(Lp) > InputRec.Max_Lp) p.Notes.Add(NoteSoundAboveLimit);
  if (kind != TKind::FreeConvection) {
    rec.Lp_a = Lp;
    if (kind == TKind::Air) CalcSound();
    if (Sound) {
      rec.Lw_a = Sound->LwATotal;
      rec.Lw_okt = Sound->Lw;
      if (kind == TKind::Liquid) rec.Lp_okt = Sound->Lp;
    }
  }

  AccessoriesOK();
  const bool hasAccessories = LisaVarusteet && LisaVarusteet->AllCount() > 0;
  if (air && hasAccessories) p.FMyCoil->AccessoryCheck(InputRec.Rakenne.LohkoSulatus, p.Notes);
  // The record only points to the notes and the coil, which the process owns, so notes added later
  // are seen through it too.
  rec.Virheet = &p.Notes;
  rec.Elementti = p.FMyCoil.get();
  rec.LisaVarusteet = hasAccessories ? LisaVarusteet.get() : nullptr;

  rec.PuhRec = FanRec;
  if (kind == TKind::FreeConvection) {
    StoreAirFlows(rec, p);
    rec.PuhTP_dp_kenno = p.w_ilma;
    rec.PuhTP_Verkko = 6;
  } else {
    StoreFanPointOrCatalogueFan(rec, p, db.PU.A1606, FanRec.Sahkoverkko);
  }

  rec.Hinta = Price(true);

  rec.DBLJako = FinCode;
  rec.DBLohkoNdx = db.LO.A1200;
  rec.DBPutkTapa = db.P1.A1111;
  rec.DBPuhID = db.PU.A1115;
  rec.DBRpmNdx = db.PU.A1113;
  rec.DBSVerkko = db.PU.A1114;
  rec.DBYhdeLkm = db.P1.A1112;
  rec.DBYhdeInLkm = rec.DBYhdeOutLkm = 0;
  rec.DBYhdeKoodi = db.P1.A1604;
  rec.DBTukkiKoodi = db.P1.A1605;
  if (air) rec.SarjaDBName = db.FileCode();

  // Needs PuhTP_P_otto from the fan step above, as the investment below needs the price. Four fans
  // of 750 W count as 3000 W.
  const double power = kind == TKind::FreeConvection ? 0.0 : p.FanCount * static_cast<double>(rec.PuhTP_P_otto);
  LCC->SetParams(0, LifeCycleInvestment(rec.Hinta, DefRec.Optiot), static_cast<float>(power), 0);
  rec.LCC = LCC->Result;

  List().Add(rec);
}

// ---------------------------------------------------------------------------
// Liquid coolers.

void TLCValinta::Execute() {
  SeriesSound = true;
  const TLSProsessiSetup setup = ProcessSetup(11);
  const auto process = std::make_unique<TIlmanLammitys1f>(setup);
  RunWith(*process, true, nullptr);
}

void TLCValinta::CalcSound() { CalcFanSound(); }

void TLCValinta::StoreCandidate() {
  T1fDB2Valinta::StoreCandidate();
  StoreRecord(TKind::Liquid);
}

void TLCValinta_qVC::RateCandidate(bool quick) {
  SetUpCandidate(&FanRec, quick);
  // Takes the signed total capacity; VertTeho plays no part for liquid coolers.
  Capacity = Rate(Target1, DB->IV.A1305);
}

void TLCValinta_PtotC::Prepare() {
  T1fDB2Valinta::Prepare();
  // The range is worked out once per engine object, so a later Prepare keeps the limits that long
  // searches have widened. A different duty therefore needs a new engine.
  if (FRangeSet) return;
  const double cp = Neste_i->GetCp();
  // The smallest change is held at 0.1 K by the walk's duty window.
  const double dMin = std::fabs(dT_min);
  const double dMax = std::max(std::fabs(dT_max), dMin);
  // The largest temperature change gives the lowest flow, with 5 % of margin at each end. For 100
  // kW, cp 4000 and changes of 5 to 10 K the range is 2.38 to 5.26 kg/s. Because dMax is at least
  // dMin, the lower bound stays below the upper one.
  qm_lo = Q_req / (cp * 1.05 * dMax);
  qm_hi = Q_req / (cp * 0.95 * dMin);
  TValiaine& R = NesteJaahtyy ? *Neste_low : *Neste_high;
  const double rho_in = Neste_i->GetRho();
  qV_lo = qm_lo / std::min(R.GetRho(), rho_in);
  qV_hi = qm_hi / std::max(R.GetRho(), rho_in);
  const double e = CapacityWindow(Q_req);
  Q_min = Q_req - e;
  Q_max = Q_req + e;
  FRangeSet = true;
}

void TLCValinta_PtotC::RateCandidate(bool quick) {
  SetUpCandidate(&FanRec, quick);
  const double airFlow = DB->IV.A1305;
  TFlowSearch& s = LastSearch;
  s.Q_req = Q_req;
  s.Q_min = Q_min;
  s.Q_max = Q_max;
  s.qm_lo = qm_lo;
  s.qm_hi = qm_hi;
  // The function stays in LastSearch after this method returns, so airFlow must be captured by
  // value. Each call leaves the process at the flow it rated.
  s.Rate = [this, airFlow](double w) {
    Process1f->SetFluid_qm(TKelvin{InputRec.T1_p}, TMassFlow{w});
    return Rate(Q_req, airFlow);
  };
  s.Stop = [this] {
    // Yielding comes before the test, so a cancel that arrives meanwhile stops the search in the
    // same pass.
    if (DefRec.ShareCPU) Yield();
    return Cancel;
  };
  uint8_t& memory = FlowSearchMemory();
  // The present flow has to be read before Run, whose ratings change the process's flow.
  const double w0 = s.StartFlow(memory, Process1f->qm_p, qm_des);
  try {
    LastOutcome = s.Run(memory, w0);
  } catch (const EKDGeneralError& e) {
    LastOutcome = TFlowSearchOutcome::NotFound;
    // The search may have widened its range before the error, and that is kept as after a normal
    // end. Capacity is not set.
    qm_lo = s.qm_lo;
    qm_hi = s.qm_hi;
    ShowError(e);
    AskToContinue();
    return;
  }
  qm_lo = s.qm_lo;
  qm_hi = s.qm_hi;
  // The last flow rated is the one that met the window, so the process still holds the matching
  // state for StoreRecord.
  if (LastOutcome == TFlowSearchOutcome::Found && !Cancel) Capacity = Process1f->Q;
}

// ---------------------------------------------------------------------------
// Indirect air coolers.

void TACValinta::Execute() {
  const TLSProsessiSetup setup = ProcessSetup(11);
  const auto process = std::make_unique<TIlmanJaahdytys1f>(setup);
  RunWith(*process, false, [this] {
    // Clearing the whole record first keeps fields of an earlier run of the same engine from
    // surviving.
    FanRec = TPuhallinRec{};
    FanRec.Puhallin = 1;
    FanRec.UlosPuh = 1;
    FanRec.PuhLkm = 1;
    FanRec.UseFanESP = 1;
    FanRec.UseFanRes = 1;
    FanRec.VirtausYksikko = 2;
    FanRec.Virtaama = 1.0;
    FanRec.Sahkoverkko = 0;
    FanRec.Puh_id = DefRec.NimIV_Esikarsinnassa ? 0 : -1;
  });
}

void TACValinta::CalcSound() { CalcUnitSound(); }

void TACValinta::StoreCandidate() {
  T1fDB2Valinta::StoreCandidate();
  StoreRecord(TKind::Air);
}

void TACValinta_qVC::RateCandidate(bool quick) {
  SetUpCandidate(&FanRec, quick);
  Rate(Target1, DB->IV.A1305);
  Capacity = ComparedCapacity();
}

// ---------------------------------------------------------------------------
// Free-convection brine coolers.

void TYKGValinta::Execute() {
  const TLSProsessiSetup setup = ProcessSetup(22);
  std::unique_ptr<TFreeConv_1ph_AirCooling> process;
  // Create can fail before RunWith and its own error handling are reached, so the error is shown
  // here and the run ends without a walk.
  try {
    process = TFreeConv_1ph_AirCooling::Create(setup);
  } catch (const EKDGeneralError& e) {
    ShowError(e);
    return;
  }
  RunWith(*process, false, [this] {
    FanRec = TPuhallinRec{};
    FanRec.Puhallin = 0;
    FanRec.UlosPuh = 1;
    FanRec.PuhLkm = 1;
    FanRec.VirtausYksikko = 2;
    FanRec.Virtaama = 1.0;
    FanRec.Sahkoverkko = 0;
    FanRec.Puh_id = 1;
    DefRec.NimIV_Esikarsinnassa = true;
    DefRec.NimIV_aina = true;
    // The process was created from the fan record as it stood before this replacement, so it has
    // to be handed the new one.
    Process1f->VaihdaPuhallin(FanRec);
  });
}

void TYKGValinta::CalcSound() {
  Spectrum.fill(0);
  Lp = 0;
}

void TYKGValinta::RateCandidate(bool quick) {
  // No fan record is passed, and the rating below gets a zero air flow.
  SetUpCandidate(nullptr, quick);
  Rate(Target1, 0);
  Capacity = ComparedCapacity();
}

void TYKGValinta::StoreCandidate() {
  T1fDB2Valinta::StoreCandidate();
  StoreRecord(TKind::FreeConvection);
}

// ---------------------------------------------------------------------------

std::unique_ptr<TLCACValinta> CreateOnePhaseEngine(TSelectionHost* owner, int32_t mode, int32_t laskTapa) {
  // The narrowed value is used only in cases 0 to 2, where nothing is lost; the switch tests the
  // full mode, so 256 is refused and not taken for 0.
  const auto m = static_cast<uint8_t>(mode);
  std::string illegal(1, '"');
  illegal += std::to_string(laskTapa);
  illegal += '"';
  const std::string where = " in TFormLJValinta1.SBtnValitseClick in module PLCSelF1.";
  switch (mode) {
    case 0:
      if (laskTapa == 0) return std::make_unique<TLCValinta_PtotC>(owner, m);
      if (laskTapa == 1) return std::make_unique<TLCValinta_qVC>(owner, m);
      break;
    case 1:
      if (laskTapa == 1) return std::make_unique<TACValinta_qVC>(owner, m);
      break;
    case 2:
      if (laskTapa == 1) return std::make_unique<TYKGValinta>(owner, m);
      throw EInternalError("KD- Internal error: Illegal " + illegal + where);
    default:
      throw EInternalError("KD- I-error: Illegal mode \"" + std::to_string(mode) + "\"" + where);
  }
  // Reached from modes 0 and 1 with a method they do not have. EngineKindOf in PLCSelF1Rules.cpp
  // builds the same texts for illegal methods, so the two must be changed together.
  throw EInternalError("KD- I-error: Illegal " + illegal + where);
}
