// The ratings: the dry coil (effectiveness by circuiting), the wet coil
// (bypass-factor method) and the process with a constant tube-side
// coefficient and a given tube temperature.
//
// Every capacity iteration compares the new capacity with the previous one
// through RelativeChange, so that a zero driving temperature difference
// (zero capacity on both sides) ends the iteration at once with the outlets
// equal to the inlets instead of comparing 0 with 0.
//
// From pass 81 on, a capacity that comes back to the one before the previous
// (a two-cycle) scales the effectiveness by previous / new, which sets the
// outlets for the previous capacity. That breaks a cycle of the outlets; it
// does not break one that the air flow drives. An impeller fan settles its
// speed to 1 % in every operating-point search, so its pressure at a flow
// is known to about 2 %, more than the search's tolerance of at most 0.5 Pa,
// and the fan's state carries over from one search to the next: two
// searches that start from each other's end can end on either side of the
// band where the curves meet, the air flow alternating by a percent or two
// and the capacity by a few tenths of a percent. Such a rating does not
// settle and ends in EIterNoConvergence 312.
#include <algorithm>
#include <cmath>

#include "PAir.h"
#include "PHTGlob.h"
#include "PProc.h"

namespace {

constexpr int32_t kMaxCapacityIterations = 100;
constexpr int32_t kMaxConstIterations = 50;
constexpr int32_t kDampingFromIteration = 81;
constexpr double kConvergence = 0.003;

// A ratio that is 0 when its denominator is 0.
double Ratio(double a, double b) { return b != 0 ? a / b : 0; }

// The two-cycle test of the capacity iteration: the new capacity is (nearly)
// the one before the previous.
bool TwoCycle(double beforePrevious, double next) {
  return std::fabs(beforePrevious - next) < 10 || RelativeChange(beforePrevious, next) < 0.0005;
}

// Sensible heat ratio from the air's temperature and enthalpy change; 1 when
// above 1, not positive or undefined.
double SensibleHeatRatio(double cp, double T_in, double T_out, double h_in, double h_out) {
  if (h_in == h_out) return 1;
  const double shr = cp * (T_in - T_out) / (h_in - h_out);
  return (shr > 1 || shr <= 0) ? 1 : shr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Dry coil.

TIlmanLammitys1f::TIlmanLammitys1f(const TLSProsessiSetup& setup) : T1FaasiProsessi(setup) {}

double TIlmanLammitys1f::Eps_Vastavirta(double ntu, double cr) const {
  if (std::fabs(cr - 1) <= 1e-15) return ntu / (ntu + 1);
  return 1 - (1 - cr) / (std::exp(ntu * (1 - cr)) - cr);
}

double TIlmanLammitys1f::Eps_Ristivirta(double ntu, double cr) const {
  if (!(ntu > 0)) return 0;
  if (cr <= 1e-15) return 1 - std::exp(-ntu);
  return 1 - std::exp(std::pow(ntu, 0.22) * (std::exp(-cr * std::pow(ntu, 0.78)) - 1) / cr);
}

double TIlmanLammitys1f::Eps_Myotavirta(double ntu, double cr) const {
  return (1 - std::exp(-(1 + cr) * ntu)) / (1 + cr);
}

void TIlmanLammitys1f::PickEffectiveness() {
  switch (FMyCoil->FPutkitusTapa) {
    case 0:
      FEps = &TIlmanLammitys1f::Eps_Vastavirta;
      break;
    case 1:
      FEps = &TIlmanLammitys1f::Eps_Myotavirta;
      break;
    case 2:
      FEps = &TIlmanLammitys1f::Eps_Ristivirta;
      break;
    default:
      throw EInternalError(
          "KD- I-error: Illegal \"CurrElem.FPutkitusTapa \" in TIlmanLammitys1f.Create(), module PHTGlob");
  }
}

double TIlmanLammitys1f::Effectiveness(double ntu, double cr) const { return (this->*FEps)(ntu, cr); }

void TIlmanLammitys1f::Laske(TCapacity Q_start, TVolumeFlow qv_start) {
  Alustukset();
  FMyCoil->FreeConnections();
  Notes.Clear();
  CrossFlowForSingleRow();
  PickEffectiveness();

  FanOperatingPoint(qv_start);
  const double T_ai = Ilma_i->T;
  const double T_fi = Fluid_i->T;
  const double dT_max = T_fi - T_ai;

  // Start values.
  double T_ao;
  if (Q_start.W >= 0) {
    Q_alku = Q_start.W;
    T_ao = T_ai + Ratio(Q_alku, Ilma_i->GetCp() * qm_ilma_eff);
  } else {
    T_ao = T_ai + 0.8 * dT_max;
    Q_alku = Ilma_m->GetCp() * qm_ilma_eff * (T_ao - T_ai);
  }
  double T_fo = T_fi - Ratio(Q_alku, Fluid_i->GetCp() * qm_p);
  if (!(T_fo > Fluid_i->T_min)) T_fo = Fluid_i->T_min + 1;
  try {
    Ilma_o->SetLampotila(T_ao);
  } catch (const EAineOmException&) {
    Ilma_o->SetLampotila(T_ai);
  }
  try {
    Fluid_o->SetLampotila(T_fo);
  } catch (const std::exception&) {
    Fluid_o->SetLampotila(T_fi);
  }

  double qPrevious = Q_alku;
  double qBeforePrevious = Q_alku;
  for (int32_t i = 1;; ++i) {
    if (i > kMaxCapacityIterations) throw EIterNoConvergence();
    Ilma_m->SetLampotila((T_ai + Ilma_o->T) / 2);
    Fluid_m->SetLampotila((T_fi + Fluid_o->T) / 2);
    AirFlowFollowsOutlet();
    FanOperatingPoint(kNoStartFlow);
    CalcTubeFlow();

    int32_t status = 0;
    AlfaU = FMyCoil->AirSideU(status, w_ilma, Ilma_m->Pr, Ilma_m->GetLambda(), Ilma_m->GetNyy());

    const double C_air = Ilma_m->GetCp() * qm_ilma_eff;
    const double C_fluid = Fluid_m->GetCp() * qm_p;
    const double C_min = std::min(C_air, C_fluid);
    Cr = Ratio(C_min, std::max(C_air, C_fluid));
    TubeCoefficient();

    const double A_o = FMyCoil->A_o;
    U = 1 / (1 / AlfaU + (A_o / FMyCoil->A_i) / AlfaS);
    NTU = C_min > 0 ? U * A_o / C_min : 0;
    Eps = Effectiveness(NTU, Cr);

    const double qNew = C_min * Eps * dT_max;
    Q_ilma = qNew;
    if (i >= kDampingFromIteration && TwoCycle(qBeforePrevious, qNew)) Eps *= Ratio(qPrevious, qNew);

    if (C_air < C_fluid) {
      Fluid_o->SetLampotila(T_fi - Cr * Eps * dT_max);
      Ilma_o->SetLampotila(T_ai + Eps * dT_max);
    } else {
      Fluid_o->SetLampotila(T_fi - Eps * dT_max);
      Ilma_o->SetLampotila(T_ai + Cr * Eps * dT_max);
    }

    if (ShareCPU1) DoProcessMessages();
    const bool settled = RelativeChange(qPrevious, qNew) < kConvergence;
    qBeforePrevious = qPrevious;
    qPrevious = qNew;
    if (settled) break;
  }

  SHR = 1;
  Q_ilma_sens = Q_ilma;
  Q_p = Fluid_m->GetCp() * qm_p * (T_fi - Fluid_o->T);
  Q = (Q_p + Q_ilma) / 2;
  Q_sens = Q;
  dp_p = Calc_dp_p();
  dp_ilma = FMyCoil->dp_ilma(w_ilma, Ilma_m->GetRho(), Ilma_m->GetNyy());
  FinishChecks();
  CollectNotes();
}

// ---------------------------------------------------------------------------
// Wet coil.

TIlmanJaahdytys1f::TIlmanJaahdytys1f(const TLSProsessiSetup& setup) : TIlmanLammitys1f(setup) {
  if (setup.Ilma.Aine != AineIlma) {
    throw EInternalError(
        "KD- I-error: Illegal type of \"Valiaine_i\" in TIlmanJaahdytys1f.Create() in module PHTGlob");
  }
}

void TIlmanJaahdytys1f::Laske(TCapacity Q_start, TVolumeFlow qv_start) {
  FMyCoil->FreeConnections();
  Notes.Clear();
  CrossFlowForSingleRow();
  TIlma& in = *AsIlma(Ilma_i.get());
  TIlma& mean = *AsIlma(Ilma_m.get());
  TIlma& out = *AsIlma(Ilma_o.get());
  const double T_ai = in.T;
  const double T_fi = Fluid_i->T;
  const double dT_max = T_fi - T_ai;

  if (Q_start.W >= 0) {
    Alustukset();
    FanOperatingPoint(qv_start);
    Q_alku_j = Q_start.W;
    Fluid_o->SetLampotila(T_fi - Ratio(Q_alku_j, Fluid_i->GetCp() * qm_p));
    out.SetLampotila(T_ai + Ratio(Q_alku_j, in.GetCp() * qm_ilma_eff));
    Q_ilma = Q_alku_j;
  } else {
    TIlmanLammitys1f::Laske(kNoStartCapacity, qv_start);
    Q_alku_j = Q_ilma;
  }
  PickEffectiveness();

  const double p = in.p;
  const double h_in = in.GetH();
  double qPrevious = Q_ilma;
  double qBeforePrevious = Q_ilma;
  for (int32_t i = 1;; ++i) {
    if (ShareCPU1) DoProcessMessages();
    if (i > kMaxCapacityIterations) throw EIterNoConvergence();
    mean.SetLampotila((T_ai + out.T) / 2);
    Fluid_m->SetLampotila((T_fi + Fluid_o->T) / 2);
    AirFlowFollowsOutlet();
    FanOperatingPoint(kNoStartFlow);
    CalcTubeFlow();

    TAlfaTerms terms;
    Alfa_a = FMyCoil->AlfaU_tod(terms, w_ilma, mean.Pr, mean.GetLambda(), mean.GetNyy());
    const double R_a = terms.InvAlfa;
    const double R_f = terms.R_f;
    const double R_o = terms.R_sum;
    AlfaU = 1 / (R_o + R_a + R_f);

    const double C_air = mean.GetCp() * qm_ilma_eff;
    const double C_fluid = Fluid_m->GetCp() * qm_p;
    TubeCoefficient();

    // Bypass factor, outlet and surface enthalpy, surface temperature.
    const double A_o = FMyCoil->A_o;
    const double BF = C_air > 0 ? std::exp(-A_o / (C_air * (R_a + R_f))) : 0;
    const double h_out = h_in + Ratio(Q_ilma, qm_ilma_eff);
    const double h_s = (h_out - BF * h_in) / (1 - BF);
    const double T_s = T_Sat_from_H(h_s, p);
    out.SetH_T(T_s + BF * (T_ai - T_s), h_out);
    SHR = SensibleHeatRatio(mean.GetCp(), T_ai, out.T, h_in, h_out);

    U = 1 / ((A_o / FMyCoil->A_i) / AlfaS + R_o + R_f + SHR * R_a);
    const double C_eff = C_air / SHR;
    Cr = Ratio(C_eff, C_fluid);
    NTU = C_eff > 0 ? U * A_o / C_eff : 0;
    Eps = Effectiveness(NTU, Cr);

    const double qNew = C_eff * Eps * dT_max;
    Q_ilma = qNew;
    if (i >= kDampingFromIteration && TwoCycle(qBeforePrevious, qNew)) Eps *= Ratio(qPrevious, qNew);

    Fluid_o->SetLampotila(T_fi - Ratio(Q_ilma, C_fluid));
    out.SetLampotila(T_ai + Eps * dT_max);

    const bool settled = RelativeChange(qPrevious, qNew) < kConvergence;
    qBeforePrevious = qPrevious;
    qPrevious = qNew;
    if (settled) break;
  }

  if (SHR > 0.999) out.SetX_T(out.T, in.x);
  Q_ilma_sens = SHR * Q_ilma;
  Q_p = Fluid_m->GetCp() * qm_p * (T_fi - Fluid_o->T);
  Q = (Q_p + Q_ilma) / 2;
  Q_sens = SHR * Q;
  dp_p = Calc_dp_p();
  dp_ilma = FMyCoil->dp_ilma(w_ilma, mean.GetRho(), mean.GetNyy());
  FinishChecks();
  CollectNotes();
}

// ---------------------------------------------------------------------------
// Constant tube-side coefficient.

TLSProsessiVakioAlfaS::TLSProsessiVakioAlfaS(const TLSProsessiSetup& setup) : TLSProsessi(setup) {
  AlfaS = setup.Korjaus.Const;
  auto rangeText = [] {
    std::string text = TextByNumber(TextHTAlfaSRange);
    for (const char* limit : {"10", "500000"}) {
      const size_t at = text.find("%s");
      if (at == std::string::npos) break;
      text.replace(at, 2, limit);
    }
    return text;
  };
  if (AlfaS < 10) throw EKDGeneralError(ErrHTAlfaSTooSmall, rangeText());
  if (AlfaS > 500000) throw EKDGeneralError(ErrHTAlfaSTooLarge, rangeText());
}

void TLSProsessiVakioAlfaS::SetTubeTemperatures(TKelvin t1, TKelvin t2) {
  T1 = t1.K;
  T2 = t2.K;
  T_m = (T1 + T2) / 2;
}

void TLSProsessiVakioAlfaS::Laske(TCapacity Q_start, TVolumeFlow qv_start) {
  FMyCoil->FreeConnections();
  Notes.Clear();
  CrossFlowForSingleRow();
  FanOperatingPoint(qv_start);

  const double T_ai = Ilma_i->T;
  const double dT = T_m - T_ai;
  double q = Q_start.W >= 0 ? Q_start.W : 0.5 * Ilma_m->GetCp() * qm_ilma_eff * dT;

  TIlma* in = AsIlma(Ilma_i.get());
  TIlma* out = AsIlma(Ilma_o.get());
  bool dry = dT > 0 || !in;
  if (!dry) dry = !(std::min(T1, T2) < T_Dew_Point(T_ai, in->x, in->p));
  SHR = 1;

  double qPrevious = q;
  for (int32_t i = 1;; ++i) {
    if (i > kMaxConstIterations) {
      const std::string err = FloatToStrDecimals(1, 100, RelativeChange(qPrevious, q) * 100);
      throw EKDGeneralError(ErrHTConstIteration, "Err = " + err + "%");
    }
    if (ShareCPU1) DoProcessMessages();
    Ilma_m->SetLampotila((T_ai + Ilma_o->T) / 2);
    AirFlowFollowsOutlet();
    FanOperatingPoint(kNoStartFlow);

    TAlfaTerms terms;
    Alfa_a = FMyCoil->AlfaU_tod(terms, w_ilma, Ilma_m->Pr, Ilma_m->GetLambda(), Ilma_m->GetNyy());
    const double R_a = terms.InvAlfa;
    const double R_f = terms.R_f;
    const double R_o = terms.R_sum;
    AlfaU = 1 / (R_o + R_a + R_f);

    const double A_o = FMyCoil->A_o;
    const double C_air = Ilma_m->GetCp() * qm_ilma_eff;
    if (!dry) {
      const double h_in = in->GetH();
      const double BF = C_air > 0 ? std::exp(-A_o / (C_air * (R_a + R_f))) : 0;
      const double h_out = h_in + Ratio(q, qm_ilma_eff);
      const double h_s = (h_out - BF * h_in) / (1 - BF);
      const double T_s = T_Sat_from_H(h_s, in->p);
      out->SetH_T(T_s + BF * (T_ai - T_s), h_out);
      SHR = SensibleHeatRatio(Ilma_m->GetCp(), T_ai, out->T, h_in, h_out);
    }

    U = 1 / ((A_o / FMyCoil->A_i) / AlfaS + R_o + R_f + SHR * R_a);
    const double C_eff = C_air / SHR;
    NTU = C_eff > 0 ? U * A_o / C_eff : 0;
    Eps = 1 - std::exp(-NTU);
    qPrevious = q;
    q = C_eff * Eps * dT;
    Ilma_o->SetLampotila(T_ai + Eps * dT);

    if (RelativeChange(qPrevious, q) < kConvergence) break;
  }

  if (SHR > 0.999 && in) out->SetX_T(out->T, in->x);
  Q_ilma_sens = SHR * q;
  Q_sens = Q_ilma_sens;
  Q_ilma = q;
  Q_p = q;
  Q = q;
  dp_p = 0;
  dp_ilma = FMyCoil->dp_ilma(w_ilma, Ilma_m->GetRho(), Ilma_m->GetNyy());
  FinishChecks();
  CollectNotes();
}
