#pragma once
// The conservation laws of a finished rating, stated once for every rating
// test:
//   - the air-side and the tube-side capacities agree within the process's
//     balance tolerance, and Q is their mean;
//   - the capacity has the sign of the driving temperature difference (heat
//     given to the air counts positive);
//   - the air outlet lies between the air inlet and the tube-side inlet, and
//     a tube-side outlet between the tube-side inlet and the air inlet;
//   - the sensible heat ratio lies in (0, 1], the sensible capacities are
//     SHR times the totals, and the air's sensible heat matches its
//     temperature change;
//   - a wet coil's air loses no more moisture than saturation allows, and a
//     dry coil's air keeps its humidity ratio.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <sstream>

#include "PHTGlob.h"

// The ends of a rating on the tube side: the inlet temperature (fluid
// inlet or tube temperature) and, where the tube side has one, the outlet.
struct TTubeEnds {
  double T_in;
  bool HasOutlet;
  double T_out;
};

inline bool Between(double value, double a, double b, double slack) {
  const double lo = std::fmin(a, b) - slack;
  const double hi = std::fmax(a, b) + slack;
  return value >= lo && value <= hi;
}

inline ::testing::AssertionResult CheckRatingLaws(TLSProsessi& p, const TTubeEnds& tube) {
  std::ostringstream fail;
  const double T_ai = p.Ilma_i->T;
  const double T_ao = p.Ilma_o->T;
  const double dT = tube.T_in - T_ai;

  for (double v : {p.Q, p.Q_ilma, p.Q_p, p.Q_sens, p.Q_ilma_sens, p.SHR}) {
    if (!std::isfinite(v)) fail << "a capacity or SHR is not finite; ";
  }
  if (p.Q == kUnsetQ || p.Q_ilma == kUnsetQ_ilma || p.Q_p == kUnsetQ_p) fail << "an unset marker is left; ";

  // Energy balance.
  const double scale = std::fmax(std::fabs(p.Q_p), std::fabs(p.Q_ilma));
  if (scale > 0 && std::fabs(p.Q_ilma - p.Q_p) > p.BalanceTolerance * scale) {
    fail << "balance: Q_ilma " << p.Q_ilma << " Q_p " << p.Q_p << "; ";
  }
  if (std::fabs(p.Q - (p.Q_ilma + p.Q_p) / 2) > 1e-9 * (1 + scale)) fail << "Q is not the mean of the sides; ";
  // Sign.
  if (dT == 0) {
    if (p.Q != 0) fail << "capacity " << p.Q << " without a temperature difference; ";
  } else if (p.Q * dT < 0) {
    fail << "capacity " << p.Q << " against the temperature difference " << dT << "; ";
  }
  // Outlets between inlets.
  if (!Between(T_ao, T_ai, tube.T_in, 1e-9)) {
    fail << "air outlet " << T_ao << " outside " << T_ai << " .. " << tube.T_in << "; ";
  }
  if (tube.HasOutlet && !Between(tube.T_out, tube.T_in, T_ai, 1e-9)) {
    fail << "tube outlet " << tube.T_out << " outside " << tube.T_in << " .. " << T_ai << "; ";
  }
  // Sensible parts.
  if (!(p.SHR > 0 && p.SHR <= 1)) fail << "SHR " << p.SHR << "; ";
  if (std::fabs(p.Q_sens - p.SHR * p.Q) > 1e-9 * (1 + scale)) fail << "Q_sens is not SHR Q; ";
  if (std::fabs(p.Q_ilma_sens - p.SHR * p.Q_ilma) > 1e-9 * (1 + scale)) fail << "Q_ilma_sens is not SHR Q_ilma; ";
  const double sensibleFromAir = p.qm_ilma_eff * p.Ilma_m->GetCp() * (T_ao - T_ai);
  if (scale > 0 && std::fabs(sensibleFromAir - p.Q_ilma_sens) > 0.02 * scale) {
    fail << "air sensible heat " << sensibleFromAir << " against Q_ilma_sens " << p.Q_ilma_sens << "; ";
  }
  // Moisture.
  auto* in = dynamic_cast<TIlma*>(p.Ilma_i.get());
  auto* out = dynamic_cast<TIlma*>(p.Ilma_o.get());
  if (in && out) {
    if (p.SHR > 0.999 && std::fabs(out->x - in->x) > 1e-12) fail << "dry coil changed the humidity ratio; ";
    if (out->x > in->x + 1e-12) fail << "the air gained moisture; ";
    if (out->RH > 100 + 1e-9) fail << "outlet air above saturation; ";
  }

  const std::string text = fail.str();
  if (text.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << text;
}

// The laws for a one-phase process, whose tube side is its fluid media.
inline ::testing::AssertionResult CheckRatingLaws(T1FaasiProsessi& p) {
  return CheckRatingLaws(p, TTubeEnds{p.Fluid_i->T, true, p.Fluid_o->T});
}

// Media records of the tests: air at standard pressure, and a liquid.
inline TValiaineRec AirRecord() {
  TValiaineRec rec;
  rec.Aine = AineIlma;
  rec.Paine = 101325;
  return rec;
}
inline TValiaineRec LiquidRecord(TAineKoodi aine, double concentration) {
  TValiaineRec rec;
  rec.Aine = aine;
  rec.Paine = 101325;
  rec.Konsentraatio = concentration;
  return rec;
}

// The process of a Y5 coil of 24 tubes per row, 4 rows, 1.5 m, in 12
// circuits of 8 tubes unless told, set up by `s`: the fin code `fin` (the
// element's own without one); the rating does not yield to the event loop.
template <class TProcess>
std::unique_ptr<TProcess> Y5Coil(const TLSProsessiSetup& s, std::optional<uint8_t> fin = 10, int32_t circuits = 12) {
  auto p = std::make_unique<TProcess>(s);
  p->FMyCoil->SetGeometry(24, 4, 1.5, 4, 0, 0, fin.value_or(p->FMyCoil->FinCode), false);
  p->FMyCoil->SetCircuits(circuits);
  p->ShareCPU1 = 0;
  p->ShareCPU2 = 0;
  return p;
}

// The set-up of a coil of element type `elem` with `refrigerant` in its
// tubes and the catalogue fan 56AC/4/6/20 against 30 Pa.
inline TLSProsessiSetup RefrigerantCoilSetup(TAineKoodi refrigerant, uint8_t elem) {
  TLSProsessiSetup s;
  s.ElemTyyppi = elem;
  s.Puhallin.Puh_id = 2550;
  s.Puhallin.PuhLkm = 1;
  s.Puhallin.ESP = 30;
  s.Ilma = AirRecord();
  s.Fluid.Aine = refrigerant;
  return s;
}
