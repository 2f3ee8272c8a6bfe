// The process base: element, fan or air flow, air states, the fan's
// operating point and the final checks.
#include "PHTGlob.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "PAir.h"
#include "PPuhIEC.h"
#include "PProc.h"
#include "PRefrP.h"

// An element type that is not listed counts as 0, so a new type of this tube kind has to be added
// here.
uint8_t TubeTypeOf(const TElementti& element) {
  switch (element.ElemTyyppi) {
    case etY3_CAT_XH:
    case etY3_CAT:
    case etY5_CAT:
    case etY5_CAT_XH:
      return 1;
    default:
      return 0;
  }
}

// The change is relative to the second argument: 102 against 100 gives 0.02. With a zero there,
// only two zeros agree; anything else is infinite and fails every finite tolerance.
double RelativeChange(double previous, double next) {
  if (next == 0) return previous == 0 ? 0 : std::numeric_limits<double>::infinity();
  return std::fabs(previous / next - 1);
}

// ---------------------------------------------------------------------------

TLSProsessi::TLSProsessi(const TLSProsessiSetup& setup) {
  w_p_min = 0.15F;
  w_p_max = 1.9F;
  w_yhde_max = -1;
  // Ku and R_lisa_U must be set before SetElementti, which hands them to the new coil.
  Ku = setup.Korjaus.Ku;
  R_lisa_U = setup.Korjaus.R_lisa_U;
  Ks = setup.Korjaus.Ks;

  // The order matters: the circuiting mode is written into the coil, and VaihdaPuhallin reads the
  // inlet medium. Being called from a constructor, these reach the versions of this class, not
  // those of derived classes.
  SetElementti(setup.ElemTyyppi);
  VaihdaPutkitusTapa(setup.PutkitusTapa);
  SetValiaine(setup.Ilma);
  VaihdaPuhallin(setup.Puhallin);

  Notes.Clear();
  Q = kUnsetQ;
  Q_sens = kUnsetQ_sens;
  Q_ilma = kUnsetQ_ilma;
  Q_ilma_sens = kUnsetQ_ilma_sens;
  Q_p = kUnsetQ_p;
  BalanceTolerance = 0.015;
  ShareCPU1 = 1;
  ShareCPU2 = 1;
  SelectConnectionsOn = 1;
}

TLSProsessi::~TLSProsessi() = default;

// Gives null for a medium that is not humid air; callers use this to choose between the humid and
// the plain path.
TIlma* TLSProsessi::AsIlma(TValiaine* medium) { return dynamic_cast<TIlma*>(medium); }

double TLSProsessi::XOf(const TValiaine& medium) {
  const auto* air = dynamic_cast<const TIlma*>(&medium);
  return air ? air->x : 0;
}

void TLSProsessi::CollectNotes() {
  Notes.AddList(Ilma_i->Notes);
  Notes.AddList(Ilma_m->Notes);
  Notes.AddList(Ilma_o->Notes);
  Notes.AddList(FIlmaMaara->FVirheet);
}

void TLSProsessi::VaihdaPutkitusTapa(uint8_t mode) { FMyCoil->FPutkitusTapa = mode; }

// The call is virtual, so a class that refuses mode 2, as TLauhdutus does, throws from here for a
// single row.
void TLSProsessi::CrossFlowForSingleRow() {
  if (FMyCoil->TubesPerCircuit == 1 || FMyCoil->RowsInUse == 1) VaihdaPutkitusTapa(2);
}

void TLSProsessi::SetElementti(uint8_t code) {
  // The same code keeps the present coil with its circuits; a changed Ku alone does not reach it
  // this way.
  if (FMyCoil && FMyCoil->ElemTyyppi == code) return;
  // The new coil is built completely before it replaces the old one, so an exception that leaves
  // this method keeps the old coil in place.
  std::unique_ptr<TElementti> coil = CreateElementti(code, Ku, R_lisa_U);
  const TElementti* old = FMyCoil.get();
  auto giveGeometry = [&](uint8_t finCode) {
    if (old) {
      coil->SetGeometryFromHeight(old->Rows, old->RowsInUse, old->L, old->H, 0, 0, finCode, false);
    } else {
      coil->SetGeometry(12, 4, 1.0, 4, 0, 0, finCode, false);
    }
  };
  // A fin pitch that is not one of the new family's is not an error: the
  // element then keeps its own first allowed pitch, so that it still gets
  // its geometry.
  uint8_t wanted = old ? old->FinCode : 10;
  if (!coil->IsAllowedFinCode(wanted)) wanted = coil->FinCode;
  try {
    giveGeometry(wanted);
  } catch (const ELaitonLJako&) {
    // The exception is dropped if the coil got its geometry all the same; only a coil without
    // tubes or face area is given the geometry again, with its own pitch.
    if (coil->TubesPerRow == 0 || coil->FaceArea <= 0) giveGeometry(coil->FinCode);
  }
  FMyCoil = std::move(coil);
  // The circuit count is not carried over from the old coil and has to be set again by the caller.
  FMyCoil->SetCircuits(1);
}

// Three separate objects of one kind, which lets other methods test the inlet alone and treat the
// other two alike. States set earlier are lost.
void TLSProsessi::SetValiaine(const TValiaineRec& rec) {
  IlmaRec = rec;
  Ilma_i = CreateValiaine(rec);
  Ilma_m = CreateValiaine(rec);
  Ilma_o = CreateValiaine(rec);
}

void TLSProsessi::VaihdaPuhallin(const TPuhallinRec& rec) {
  FPuhallinRec = rec;
  // The flow object is replaced only when its kind changes; otherwise it is updated in place.
  if (!FIlmaMaara || FIlmaMaara->FKind != rec.Puh_id) {
    std::unique_ptr<TIlmaMaara> flow;
    if (rec.Puh_id != 0 && rec.Puh_id != 1) {
      flow = CreateFan(rec.Puh_id);
    } else {
      flow = std::make_unique<TIlmaMaara>(rec.Puh_id);
    }
    FIlmaMaara = std::move(flow);
    // These pointers do not own the object and are valid only as long as FIlmaMaara holds it, so
    // they must be renewed together with it.
    FPuhallin = dynamic_cast<TPuhallin*>(FIlmaMaara.get());
    FPuhSiipi = dynamic_cast<TPuhSiipi*>(FIlmaMaara.get());
    HasFan = FPuhallin ? 1 : 0;
    HasImpellerFan = FPuhSiipi ? 1 : 0;
  }
  TIlmaMaara& flow = *FIlmaMaara;
  if (HasFan) {
    if (rec.PuhLkm < 1) {
      throw EInternalError("KD- I-error: Illegal \"PuhLkm\", TLSProsessi.VaihdaPuhallin() in module PHTGlob.");
    }
    FPuhallin->SetVerkko(rec.Sahkoverkko);
    ESP = rec.ESP + (rec.UseFanESP ? FPuhallin->ExtraPressure() : 0);
    Resistance = rec.VastusK + (rec.UseFanRes ? FPuhallin->LossCoefficient() : 0);
    FanCount = rec.PuhLkm;
    VolumeFlowFixed = 1;
  } else {
    ESP = 0;
    Resistance = 0;
    VolumeFlowFixed = rec.Puhallin;
    flow.FUlosPuh = rec.UlosPuh;
    FanCount = 1;
    if (rec.VirtausYksikko > 2) {
      throw EInternalError("KD- I-error: Illegal \"VirtausYksikko\", TLSProsessi.VaihdaPuhallin() in module PHTGlob.");
    }
  }
  flow.SetP(Ilma_i->p);
  // A new fan or air flow takes the present inlet state at once, so that
  // its density is the air's from the first operating point on.
  if (Ilma_i->T > 0) {
    // The outlet state counts only for a flow given at the outlet and once an outlet temperature
    // is known; otherwise the inlet state is used.
    const TValiaine& state = (flow.FUlosPuh && Ilma_o->T > 0) ? *Ilma_o : *Ilma_i;
    // Remembered before SetT, because a medium other than humid air has no humidity to give and
    // the flow then keeps its own.
    const float x = flow.FX;
    flow.SetT(state.T);
    flow.SetX(AsIlma(Ilma_i.get()) ? static_cast<float>(XOf(state)) : x);
  }
  if (!HasFan) {
    switch (rec.VirtausYksikko) {
      case 0:
        flow.Set_qm(rec.Virtaama);
        break;
      case 1:
        // Given in thousandths of the volume unit: 2500 becomes 2.5.
        flow.Set_qv(rec.Virtaama * 0.001);
        break;
      default:
        flow.Set_qv(rec.Virtaama);
        break;
    }
    // The flow is held as it was given (Set_qm the mass, Set_qv the
    // volume); without the fixed-volume flag the mass flow stays whenever
    // the air state changes.
    if (!VolumeFlowFixed) flow.FMassFlowGiven = 1;
  }
}

void TLSProsessi::AirFlowTakes(double T, double x) {
  TIlmaMaara& flow = *FIlmaMaara;
  const float keptX = flow.FX;
  flow.SetT(T);
  flow.SetX(AsIlma(Ilma_i.get()) ? static_cast<float>(x) : keptX);
}

void TLSProsessi::AirFlowFollowsOutlet() {
  if (FIlmaMaara->FUlosPuh) AirFlowTakes(Ilma_o->T, XOf(*Ilma_o));
}

void TLSProsessi::SetAirStates(const TAirStates& states) {
  // Capacities of an earlier state no longer apply; these are close to zero without being zero.
  Q_ilma = 0.001;
  Q_ilma_sens = 0.001;
  Q_p = 0.001;
  TIlma* in = AsIlma(Ilma_i.get());
  const double T_mean = (states.T_in + states.T_out) / 2;
  double x = 0;
  if (in) {
    // The humidity follows from the inlet alone and is given to all three states, so the change is
    // a dry one.
    x = X_from_RH(states.T_in, states.RH, Ilma_m->p);
    in->SetX_T(states.T_in, x);
    AsIlma(Ilma_o.get())->SetX_T(states.T_out, x);
    AsIlma(Ilma_m.get())->SetX_T(T_mean, x);
  } else {
    Ilma_i->SetLampotila(states.T_in);
    Ilma_o->SetLampotila(states.T_out);
    Ilma_m->SetLampotila(T_mean);
  }
  AirFlowTakes(FIlmaMaara->FUlosPuh ? states.T_out : states.T_in, x);
}

void TLSProsessi::SetIlma_i(TKelvin T, THumidityRatio x) {
  if (TIlma* in = AsIlma(Ilma_i.get())) {
    in->SetX_T(T.K, x.x);
  } else {
    Ilma_i->SetLampotila(T.K);
  }
  if (ShareCPU2) DoProcessMessages();
  // Mean and outlet start again from the inlet, so the results of an earlier rating are gone from
  // them.
  Ilma_m->CopyFrom(*Ilma_i);
  Ilma_o->CopyFrom(*Ilma_i);
  AirFlowTakes(Ilma_i->T, XOf(*Ilma_i));
}

void TLSProsessi::SetIlma_i_RH(TKelvin T, TRelHumidity RH) {
  SetIlma_i(T, THumidityRatio{X_from_RH(T.K, RH.pct, Ilma_m->p)});
}

void TLSProsessi::SetIlma_i_H(TKelvin T, TEnthalpy h) {
  SetIlma_i(T, THumidityRatio{X_from_H(T.K, h.J_kg)});
}

double TLSProsessi::FaceShare() const {
  const TElementti& e = *FMyCoil;
  // Twelve tubes per row with two reserved give 10/12 = 0.83. A single reserved tube reduces the
  // share only when reserved tubes are inactive.
  if (e.TubesPerRow > 0 && (e.ReservedPerUsedRow >= 2 || e.InactiveReservedTubes)) {
    return static_cast<double>(e.TubesPerRow - e.ReservedPerUsedRow) / e.TubesPerRow;
  }
  return 1;
}

void TLSProsessi::FanResults(double phi) {
  qm_ilma = FanCount * FPuhallin->Fqm;
  // Only the share phi of the air takes part in the heat exchange, while the velocity below uses
  // the whole flow over the whole face: two fans of 1.5 kg/s at phi = 0.9 give 3.0 and 2.7 kg/s.
  qm_ilma_eff = phi * qm_ilma;
  qv_ilma = qm_ilma / Ilma_m->GetRho();
  w_ilma = qv_ilma / FMyCoil->FaceArea;
  // The curve's pressure at the flow, 1.2 kg/m³. An impeller fan answers
  // it by setting itself to the flow again (its speed iteration from the
  // speed the first setting left).
  p_puh = FPuhallin->CurvePressure(FPuhallin->Fqv);
}

void TLSProsessi::FixedFlowOperatingPoint() {
  FanDownSteps = 0;
  FanUpSteps = 0;
  FanPasses = 0;
  qm_ilma = FIlmaMaara->Fqm;
  qv_ilma = qm_ilma / Ilma_m->GetRho();
  qm_ilma_eff = FaceShare() * qm_ilma;
  w_ilma = qv_ilma / FMyCoil->FaceArea;
  // Without a fan there is no curve, and the pressure is the coil's own resistance at this
  // velocity.
  p_puh = FMyCoil->dpN_ilma(w_ilma);
  FIlmaMaara->FVirheet.Clear();
}

// Searches for the flow at which the fan pressure equals the system pressure. Where the fan has
// pressure to spare the flow goes up, otherwise down, and each change of direction halves the
// step.
void TLSProsessi::FanOperatingPoint(TVolumeFlow qv_start) {
  if (!HasFan) {
    if (FIlmaMaara->FKind == 1) throw EKDGeneralError(ErrHTNoFlowKind1);
    FixedFlowOperatingPoint();
    return;
  }
  const double phi = FaceShare();
  FanDownSteps = 0;
  FanUpSteps = 0;
  FanPasses = 0;

  TPuhallin& fan = *FPuhallin;
  const double pMax = fan.MaxPressure();
  // Two percent of the highest pressure, held between 0.2 and 0.5: a maximum of 15 gives 0.3, one
  // of 100 gives 0.5.
  const double tolerance = std::clamp(0.02 * pMax, 0.2, 0.5);
  const double rhoMean = Ilma_m->GetRho();
  const double nuMean = Ilma_m->GetNyy();
  const double faceArea = FMyCoil->FaceArea / FanCount;
  const double rhoFan = fan.FRho;
  const double outletLoss = Resistance * fan.Fpd;  // at the flow the search starts from
  auto dpSys = [&](double q) {
    // The mass flow is the same at fan and coil, so the volume flow is converted from the fan's
    // density to the mean density before it is divided by the face area per fan.
    return FMyCoil->dp_ilma(q * rhoFan / rhoMean / faceArea, rhoMean, nuMean) + ESP + outletLoss;
  };

  const double qMin = fan.Fqv_min;
  const double qMax = fan.Fqv_max;
  // If even the smallest flow needs more than the fan's highest pressure, no operating point
  // exists.
  if (dpSys(qMin) > pMax) throw EHTLowFanPressure();

  // A start flow outside the fan's range is ignored, and the search begins from the flow the fan
  // already has.
  if (qv_start.m3_s >= qMin && qv_start.m3_s <= qMax) fan.Set_qv(qv_start.m3_s);
  double q = fan.Fqv;
  // A range from 0.6 to 3.0 gives 0.4. As lastUp starts false, a first move upwards is already
  // halved to 0.2.
  double step = (qMax - qMin) / 6;
  bool lastUp = false;
  bool atMax = false;
  for (;;) {
    ++FanPasses;
    if (FanPasses >= 50) {
      Notes.Add(NoteHTFanNotFound);
      break;
    }
    if (ShareCPU2) DoProcessMessages();
    const double pFan = fan.PressureAt(q);
    const double pSys = dpSys(q);
    const double diff = pFan - pSys;
    const double qEvaluated = q;
    bool stop = std::fabs(diff) < tolerance;
    if (!stop) {
      if (diff > 0) {
        if (!lastUp) step /= 2;
        q += step;
        lastUp = true;
        ++FanUpSteps;
        if (q > qMax) {
          // The first overshoot only moves the flow to qMax and evaluates it there; if the fan
          // still has pressure to spare at that point, the search ends with a note.
          if (atMax && pFan > pSys) {
            Notes.Add(NoteHTFanAboveMax);
            q = qMax;
            stop = true;
          } else {
            q = qMax;
            atMax = true;
          }
        } else {
          atMax = false;
        }
      } else {
        if (lastUp) step /= 2;
        q -= step;
        lastUp = false;
        ++FanDownSteps;
        if (q < qMin) q = qMin;
      }
    }
    // The trace gets the flow the pressures belong to, not the next one, but the step after any
    // halving.
    if (FanSearchTrace) FanSearchTrace(TFanSearchPass{FanPasses, qEvaluated, pFan, pSys, step});
    if (stop) break;
  }

  // The fan is set to the flow found (also after note 303, at the last flow)
  // and the results are taken (the curve pressure sets an impeller fan once
  // more) before an impeller fan checks its limits, since setting the flow
  // clears the fan's notes.
  fan.Set_qv(q);
  FanResults(phi);
  if (HasImpellerFan) fan.CheckLimits();
}

double TLSProsessi::Calc_dp_p() { return 0; }

void TLSProsessi::FinishChecks() {
  // Mean temperature difference from Q = U A dT: 10000 W with U = 25 and 50 m² gives 8 K. A rating
  // without a U value gets 0.
  dT_m = U > 0 ? Q / (U * FMyCoil->A_o) : 0;
  FMyCoil->FinalCheck(Notes);
  // An imbalance leaves the results as they are and only adds a note: with the 1.5 % set in the
  // constructor, 10200 W against 10000 W is reported.
  if (RelativeChange(Q_ilma, Q_p) > BalanceTolerance) Notes.Add(NoteHTBalance);
  if (HasFan) {
    try {
      // A limit exception becomes a note here, so a finished rating is not lost through it.
      FPuhallin->CheckLimits();
    } catch (const EPuhException& e) {
      Notes.Add(e.ErrNum);
    }
  }
}
