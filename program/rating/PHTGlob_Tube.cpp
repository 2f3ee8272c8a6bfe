// The one-phase tube side: fluid media and flow, Nusselt numbers of plain
// tubes and of tubes with turbulators, the tube-side coefficient, the tube
// pressure drop with the headers and connections, and the tube-side notes.
#include <algorithm>
#include <cmath>

#include "PHTGlob.h"
#include "PProc.h"
#include "PRefrP.h"
#include "PYhde1.h"

// Turns an inlet temperature and a flow into tube velocity, Reynolds number, heat-transfer
// coefficient and pressure drop. Three separate objects of one medium hold the inlet, mean and
// outlet states. Alustukset binds the plain or the turbulator pair of functions by tube type.
// CalcTubeFlow must run before either pair, because they read the Re_p, w_p and Kitkakerroin it
// leaves.
T1FaasiProsessi::T1FaasiProsessi(const TLSProsessiSetup& setup) : TLSProsessi(setup) {
  SetValiaine_p(setup.Fluid);
}

void T1FaasiProsessi::SetValiaine_p(const TValiaineRec& rec) {
  FluidRec = rec;
  Fluid_i = CreateValiaine(rec);
  Fluid_m = CreateValiaine(rec);
  Fluid_o = CreateValiaine(rec);
}

void T1FaasiProsessi::CollectNotes() {
  TLSProsessi::CollectNotes();
  Notes.AddList(Fluid_i->Notes);
  Notes.AddList(Fluid_m->Notes);
  Notes.AddList(Fluid_o->Notes);
}

void T1FaasiProsessi::Alustukset() {
  switch (TubeTypeOf(*FMyCoil)) {
    case 0:
      TubeCoefficient = [this] { AlfaS_Plain(); };
      TubePressureDrop = [this] { return dp_Plain(); };
      break;
    case 1:
      TubeCoefficient = [this] { AlfaS_Enhanced(); };
      TubePressureDrop = [this] { return dp_Enhanced(); };
      break;
    default:
      throw EInternalError("KD- Internal error 1 in T1FaasiProsessi.Alustukset() in module PHTGlob");
  }
}

// Mean and outlet start as copies of the inlet, so this first flow rests on inlet properties until
// a rating moves them and calls CalcTubeFlow again.
void T1FaasiProsessi::SetFluid_qm(TKelvin T_in, TMassFlow qm) {
  Fluid_i->SetLampotila(T_in.K);
  if (ShareCPU2) DoProcessMessages();
  Fluid_m->CopyFrom(*Fluid_i);
  Fluid_o->CopyFrom(*Fluid_i);
  qm_p = qm.kg_s;
  CalcTubeFlow();
}

// The volume flow counts at the inlet state, so the temperature must be set before the density is
// read.
void T1FaasiProsessi::SetFluid_qV(TKelvin T_in, TVolumeFlow qv) {
  Fluid_i->SetLampotila(T_in.K);
  SetFluid_qm(T_in, TMassFlow{Fluid_i->GetRho() * qv.m3_s});
}

void T1FaasiProsessi::CalcTubeFlow() {
  const TElementti& e = *FMyCoil;
  qv_p_i = qm_p / Fluid_i->GetRho();
  qv_p_m = qm_p / Fluid_m->GetRho();
  qv_p_o = qm_p / Fluid_o->GetRho();
  const double crossSection = e.Circuits * e.InnerCrossSection;
  w_p = crossSection > 0 ? qv_p_m / crossSection : 0;
  Re_p = w_p * e.d_i / Fluid_m->GetNyy();
  Kitkakerroin = FrictionFactor(Re_p, e.d_i, 0);
}

// Laminar below Re 2000, turbulent above 2400. Between them the result runs linearly so that it
// has no jump: Re 2200 gives the mean of the two ends.
double T1FaasiProsessi::NusseltPlain(double Re, double Pr, double d_over_L) {
  auto turbulent = [Pr](double re) {
    const double a = 0.790416 * std::log(re) - 1.64;
    const double xi8 = 1 / (a * a) / 8;
    return (re - 1000) * xi8 * Pr / (1 + 12.7 * std::sqrt(xi8) * (Power(Pr, 0.6667) - 1));
  };
  auto laminar = [Pr, d_over_L](double re) {
    return Power(49.028 + 4.17328 * re * Pr * d_over_L, 0.3333);
  };
  if (Re > 2400) return turbulent(Re);
  if (Re < 2000) return laminar(Re);
  // 8346.56 is 4.17328 x 2000, so this is the laminar formula at its upper limit.
  const double nuLam = Power(49.028 + 8346.56 * Pr * d_over_L, 0.3333);
  return nuLam + (turbulent(2400) - nuLam) * (Re - 2000) / 400;
}

// The fit gives about 1.01 at 7000 and 2.68 at 65000, so it meets the constant ends almost without
// a step.
double T1FaasiProsessi::EnhancedNusseltFactor(double Re) {
  if (Re < 7000) return 1;
  if (Re > 65000) return 2.67;
  return (Re * (0.31211 - 1.4635e-6 * Re) - 1390.145) / (Re * (0.085421 - 2.2046e-7 * Re) + 128.9943);
}

// The fit's denominator crosses zero near Re 4500; the limit of 6000 keeps clear of that. Re 20000
// gives about 1.65.
double T1FaasiProsessi::EnhancedFrictionFactor(double Re) {
  if (Re < 6000) return 1;
  return (Re * (1.397e-9 * Re + 1.054e-5) - 0.0909) / (Re * (7.5e-10 * Re + 8.157e-6) - 0.0518);
}

void T1FaasiProsessi::AlfaS_Plain() {
  const TElementti& e = *FMyCoil;
  Nu = NusseltPlain(Re_p, Fluid_m->Pr, e.d_i / e.L);
  // Ks scales the coefficient only; the stored Nu stays without it.
  AlfaS = Fluid_m->GetLambda() * Ks * Nu / e.d_i;
}

void T1FaasiProsessi::AlfaS_Enhanced() {
  const TElementti& e = *FMyCoil;
  Nu = EnhancedNusseltFactor(Re_p) * NusseltPlain(Re_p, Fluid_m->Pr, e.d_i / e.L);
  AlfaS = Fluid_m->GetLambda() * Ks * Nu / e.d_i;
}

// The friction factor acts on the straight length alone, so the turbulator factor leaves the bend
// losses unchanged.
double T1FaasiProsessi::TubeDpWithFriction(double frictionFactor) const {
  const TElementti& e = *FMyCoil;
  return Fluid_m->GetRho() * (frictionFactor * e.CircuitTubeLength / e.d_i + e.BendLossSum) / 2 * w_p * w_p;
}

double T1FaasiProsessi::dp_Plain() { return TubeDpWithFriction(Kitkakerroin); }

double T1FaasiProsessi::dp_Enhanced() {
  return TubeDpWithFriction(Kitkakerroin * EnhancedFrictionFactor(Re_p));
}

double T1FaasiProsessi::ConnectionVelocityLimit() {
  // A negative w_yhde_max means no fixed limit; 0 is a real limit.
  if (w_yhde_max >= 0) return w_yhde_max;
  return MaxVelocity_T(std::max(Fluid_o->T, Fluid_i->T));
}

bool T1FaasiProsessi::SelectConnections(double headerLength) {
  for (int32_t n = 2; n <= 8; n += 2) {
    TElementHeaderParams params;
    params.Count = n;
    params.Material = FMyCoil->TubeMaterial;
    // Connections come in pairs that share the length: 1.2 m with 4 connections gives 0.6 m each.
    // The first count accepted wins.
    params.L = headerLength / (n / 2);
    params.q = qv_p_m;
    params.nu = Fluid_m->GetNyy();
    params.rho = Fluid_m->GetRho();
    params.DpLimit = 900;
    params.VLimit = ConnectionVelocityLimit();
    if (FMyCoil->SelectHeaders(params)) return true;
  }
  Notes.Add(NoteHTNoHeaders);
  return false;
}

double T1FaasiProsessi::Calc_dp_p() {
  // Binds only when nothing is bound yet; after a change of tube type Alustukset must be called
  // again.
  if (!TubePressureDrop) Alustukset();
  if (SelectConnectionsOn) SelectConnections(FMyCoil->H - 0.05);
  double dp = TubePressureDrop();
  if (FMyCoil->Tukki) dp += FMyCoil->Tukki->dp * (FMyCoil->ConnectionTotal1 / 2);
  return dp;
}

void T1FaasiProsessi::FinishChecks() {
  TLSProsessi::FinishChecks();
  const TElementti& e = *FMyCoil;
  if (TubeTypeOf(e) == 1) Notes.Add(NoteHTTurbulators);
  const int32_t n = e.ConnectionTotal1 / 2;
  // The test of n guards the remainder against division by zero when no connections are set.
  if (n > 0 && e.Circuits % n != 0) Notes.Add(NoteHTCircuitsNotDivisible);
  if (e.ConnectionTotal1 > 2) Notes.Add(NoteHTManyConnections);
  if (e.TubesPerCircuit % 2 != 0) Notes.Add(NoteHTOddTubesPerCircuit);
  if (w_p < w_p_min) Notes.Add(NoteHTTubeSlow);
  if (w_p > w_p_max) Notes.Add(NoteHTTubeFast);
  if (Re_p < 2400) Notes.Add(NoteHTLaminar);
  if (e.Tukki && std::max(e.Tukki->v_h, e.Tukki->v_c) > ConnectionVelocityLimit()) Notes.Add(NoteHTHeaderFast);
}
