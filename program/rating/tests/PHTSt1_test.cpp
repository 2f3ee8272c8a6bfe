// Free-convection coolers: the empirical relations worked by hand, the
// creation checks, and ratings of a real free-convection block cooled by
// glycol brine, with the laws every such rating keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "PAineOm.h"
#include "PHTSt1.h"
#include "PProc.h"
#include "RatingChecks.h"

namespace {

const TValiaineRec kGlycol = LiquidRecord(AineEtyleeniGlykoli, 30);

// The fan record of a free-convection rating: no fan model, a fixed flow.
TPuhallinRec NoFanRecord() {
  TPuhallinRec rec;
  rec.Puh_id = 1;
  rec.Puhallin = 0;
  rec.UlosPuh = 1;
  rec.PuhLkm = 1;
  rec.VirtausYksikko = 2;
  rec.Virtaama = 1.0;
  return rec;
}

TLSProsessiSetup FreeConvSetup(uint8_t elementType = etYK, uint8_t mode = 0) {
  TLSProsessiSetup s;
  s.ElemTyyppi = elementType;
  s.PutkitusTapa = mode;
  s.Puhallin = NoFanRecord();
  s.Ilma = AirRecord();
  s.Fluid = kGlycol;
  return s;
}

// A block of 12 tubes per row (3 rows, 2 in use), 2 m finned length, fin
// code 60, in 4 circuits.
std::unique_ptr<TFreeConv_1ph_AirCooling> MakeCooler() {
  auto p = TFreeConv_1ph_AirCooling::Create(FreeConvSetup());
  p->FMyCoil->SetGeometry(12, 3, 2.0, 2, 0, 0, 60, false);
  p->FMyCoil->SetCircuits(4);
  p->ShareCPU1 = 1;  // the capacity passes are counted by the yield hook
  p->ShareCPU2 = 0;
  return p;
}

// Counts the yields of the capacity iteration, one per pass.
struct PassCounter {
  PassCounter() {
    Count() = 0;
    SetYieldHook([] { ++Count(); });
  }
  ~PassCounter() { SetYieldHook(nullptr); }
  static int& Count() {
    static int n = 0;
    return n;
  }
};

struct TextLookupGuard {
  ~TextLookupGuard() { SetTextLookup(nullptr); }
};

// The laws of a finished free-convection rating. There is no air flow and
// no outlet air of the process's own, so the air side is the overall
// coefficient: both sides agree, the capacity has the sign of the driving
// difference, the fluid outlet lies between its inlet and the air, the
// air media keep the inlet state, and nothing moves the air.
::testing::AssertionResult CheckFreeConvLaws(TFreeConv_1ph_AirCooling& p) {
  std::string fail;
  auto bad = [&fail](const std::string& what) { fail += what + "; "; };
  for (double v : {p.Q, p.Q_ilma, p.Q_p, p.Q_sens, p.Q_ilma_sens, p.SHR, p.U, p.AlfaS}) {
    if (!std::isfinite(v)) bad("a result is not finite");
  }
  const double scale = std::fmax(std::fabs(p.Q_ilma), std::fabs(p.Q_p));
  if (std::fabs(p.Q_ilma - p.Q_p) > p.BalanceTolerance * scale) bad("the sides differ");
  if (std::fabs(p.Q - (p.Q_ilma + p.Q_p) / 2) > 1e-9 * (1 + scale)) bad("Q is not the mean of the sides");
  const double T_ai = p.Ilma_i->T;
  const double dT = p.Fluid_i->T - T_ai;
  if (p.Q * dT < 0) bad("capacity against the temperature difference");
  if (!Between(p.Fluid_o->T, p.Fluid_i->T, T_ai, 1e-9)) bad("fluid outlet outside its inlet and the air");
  if (!(p.SHR >= 0.6 && p.SHR <= 1)) bad("SHR outside 0.6 ... 1");
  if (std::fabs(p.Q_sens - p.SHR * p.Q) > 1e-9 * (1 + scale)) bad("Q_sens is not SHR Q");
  if (std::fabs(p.Q_ilma_sens - p.SHR * p.Q_ilma) > 1e-9 * (1 + scale)) bad("Q_ilma_sens is not SHR Q_ilma");
  auto* in = dynamic_cast<TIlma*>(p.Ilma_i.get());
  for (TValiaine* air : {p.Ilma_m.get(), p.Ilma_o.get()}) {
    auto* a = dynamic_cast<TIlma*>(air);
    if (!a || a->T != in->T || a->x != in->x) bad("an air medium left the inlet state");
  }
  for (double v : {p.qv_ilma, p.qm_ilma, p.qm_ilma_eff, p.w_ilma, p.p_puh, p.dp_ilma, p.AirFlow().Fqm}) {
    if (v != 0) bad("the air moves");
  }
  if (fail.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << fail;
}

}  // namespace

// ---------------------------------------------------------------------------
// The relations, worked by hand.

TEST(FreeConvRelations, LengthFactorByHand) {
  struct Case {
    double dT, L, expected;
  };
  for (const Case& c : {
           // 1.24 - 0.225 + 0.04 - 0.35 + 0.375 - 0.0625
           Case{10, 1, 1.0175},
           // 1.24 - 0.45 + 0.16 - 0.35 + 0.75 - 0.25
           Case{10, 2, 1.1},
           // 1.24 - 0.675 + 0.36 - 0.35 + 1.125 - 0.5625
           Case{10, 3, 1.1375},
           // 1.24 - 0.3375 + 0.09 - 0.14 + 0.225 - 0.05625
           Case{4, 1.5, 1.02125},
           // 1.24 - 0.225 + 0.04 - 1.05 + 1.125 - 0.1875 = 0.9425: raised to 1
           Case{30, 1, 1},
           // 1.24 at no length and no difference: lowered to 1.15
           Case{0, 0, 1.15},
           // 1.24 - 0.675 + 0.36 - 0.7 + 2.25 - 1.125 = 1.35: lowered to 1.15
           Case{20, 3, 1.15},
       }) {
    EXPECT_NEAR(TFreeConv_1ph_AirCooling::LengthFactor(c.dT, c.L), c.expected, 1e-12) << c.dT << " K, " << c.L << " m";
  }
}

TEST(FreeConvRelations, WetCoilFactorByHand) {
  struct Case {
    double SHR, expected;
  };
  for (const Case& c : {
           Case{1, 1},
           // exp(0.9524 ln(1/0.6)) = exp(0.9524 * 0.5108256) = exp(0.4865103)
           Case{0.6, 1.6266299},
           // exp(0.9524 * 0.2231436) = exp(0.2125219)
           Case{0.8, 1.2367932},
           // 1.2^-0.9524 < 1: raised to 1
           Case{1.2, 1},
           // exp(0.9524 * 0.6931472) = 1.935: lowered to 1.65
           Case{0.5, 1.65},
       }) {
    EXPECT_NEAR(WetCoilFactor(c.SHR), c.expected, 1e-7) << c.SHR;
  }
}

TEST(FreeConvRelations, OverallCoefficientByHandAndNeverNegative) {
  auto p = MakeCooler();
  struct Case {
    double L, dT, alfa, expected;
  };
  for (const Case& c : {
           // 0.00081537581 * 1000^0.8 = 0.00081537581 * 251.18864 = 0.2048131
           // 3.0373831 * 10^0.25 = 3.0373831 * 1.7782794 = 5.4013158
           // (0.2048131 + 5.4013158 - 2.8068477) * LengthFactor 1.1
           //   = 2.7992812 * 1.1
           Case{2.0, 10, 1000, 3.0792094},
           // 0.00081537581 * 500^0.8 = 0.00081537581 * 144.27 = 0.1176343
           // 3.0373831 * 4^0.25 = 3.0373831 * 1.4142136 = 4.2955084
           // (0.1176343 + 4.2955084 - 2.8068477) * LengthFactor 1.02125
           //   = 1.6062950 * 1.02125
           Case{1.5, 4, 500, 1.6404288},
           // 0.2048131 + 3.0373831 * 0.3^0.25 (= 2.2478) - 2.8068477 < 0:
           // below the crossing (about 0.54 K at 1000 W/(m² K)) no heat flows
           Case{2.0, 0.3, 1000, 0},
           // a fluid warmer than the air carries no free-convection heat
           Case{2.0, -3, 1000, 0},
       }) {
    p->FMyCoil->SetGeometry(12, 3, c.L, 2, 0, 0, 60, false);
    ASSERT_DOUBLE_EQ(p->FMyCoil->L, c.L);
    EXPECT_NEAR(p->Calc_U(c.dT, c.alfa), c.expected, 2e-7) << c.dT << " K, " << c.alfa;
  }
}

// ---------------------------------------------------------------------------
// Sensible heat ratio.

TEST(FreeConvRelations, SensibleHeatRatioOfDryWetAndVeryDryAir) {
  struct Case {
    const char* what;
    double T_air, RH, T_1, T_2;
    double lo, hi;
  };
  for (const Case& c : {
           // dew point far below the surface: nothing condenses
           Case{"dry room air over brine", 293.15, 10, 265.15, 267.15, 1, 1},
           // enthalpy below the saturated surface's (the surface is at
           // 6.3 degC, the air at 8 degC and 5 %): no condensation, ratio 1
           Case{"very dry air near the surface temperature", 281.15, 5, 278.15, 280.15, 1, 1},
           Case{"cold store air over brine", 275.15, 90, 265.15, 267.15, 0.6, 0.999},
           // mostly latent: the ratio stops at 0.6
           Case{"warm saturated air over a cold surface", 303.15, 95, 263.15, 263.15, 0.6, 0.6},
       }) {
    TIlma air(101325);
    air.SetRH_T(c.T_air, c.RH);
    const double shr = SensibleHeatRatio(air, c.T_1, c.T_2);
    EXPECT_GE(shr, c.lo) << c.what;
    EXPECT_LE(shr, c.hi) << c.what;
  }
}

TEST(FreeConvRelations, SensibleHeatRatioOfAirAtTheSurfaceStateIsOne) {
  // The air is the saturated surface itself: no enthalpy difference.
  const double T_1 = 270.0;
  TIlma air(101325);
  air.SetRH_T(T_1 + 0.25 * 0.0 + 1.3, 100);
  EXPECT_EQ(SensibleHeatRatio(air, T_1, T_1), 1);
}

TEST(FreeConvRelations, SensibleHeatRatioFallsWithHumidity) {
  double last = 1.0;
  for (double RH : {60.0, 75.0, 90.0}) {
    TIlma air(101325);
    air.SetRH_T(283.15, RH);
    const double shr = SensibleHeatRatio(air, 268.15, 270.15);
    EXPECT_LT(shr, last) << RH;
    last = shr;
  }
}

TEST(FreeConvRelations, SensibleHeatRatioNeedsMoistAir) {
  std::unique_ptr<TValiaine> water = CreateValiaine(LiquidRecord(AineVesi, 0));
  water->SetLampotila(283.15);
  EXPECT_THROW(SensibleHeatRatio(*water, 268.15, 270.15), EInternalError);
}

// ---------------------------------------------------------------------------
// Creation.

TEST(FreeConvCreation, OnlyTheFreeConvectionElementAndCounterFlow) {
  TextLookupGuard guard;
  SetTextLookup([](int32_t n) { return n == TextHTSeriesPrefix ? std::string("Series: ") : std::string(); });
  TLSProsessiSetup dx = FreeConvSetup(etTesti);
  dx.Fluid.Aine = AineR404A;
  struct Case {
    const char* what;
    std::function<void()> create;
  };
  for (const Case& c : {
           Case{"brine cooler, test element", [] { TFreeConv_1ph_AirCooling::Create(FreeConvSetup(etTesti)); }},
           Case{"brine cooler, forced-air element", [] { TFreeConv_1ph_AirCooling::Create(FreeConvSetup(etY5_CA)); }},
           Case{"direct expansion, test element", [&] { TFreeConv_Dx_AirCooling::Create(dx); }},
       }) {
    try {
      c.create();
      ADD_FAILURE() << c.what << ": created";
    } catch (const EKDGeneralError& e) {
      EXPECT_EQ(e.ErrNum, 18) << c.what;
      EXPECT_EQ(e.ExtraText, "Series: YK") << c.what;
    }
  }

  try {
    TFreeConv_1ph_AirCooling::Create(FreeConvSetup(etYK, 2));
    ADD_FAILURE() << "cross-flow brine cooler created";
  } catch (const EInternalError& e) {
    EXPECT_EQ(std::string(e.what()),
              "KD Internal error 1 in TFreeConv_1ph_AirCooling.VaihdaPutkitusTapa() in module PHTSt1");
  }
  dx.ElemTyyppi = etYK;
  dx.PutkitusTapa = 1;
  try {
    TFreeConv_Dx_AirCooling::Create(dx);
    ADD_FAILURE() << "parallel-flow direct-expansion cooler created";
  } catch (const EHTException& e) {
    EXPECT_EQ(e.ErrNum, ErrHTCircuitingMode);
  }
}

TEST(FreeConvCreation, LaterCircuitingChangeIsRefusedAndStored) {
  auto p = MakeCooler();
  EXPECT_EQ(p->FMyCoil->ElemTyyppi, etYK);
  EXPECT_EQ(p->FMyCoil->FPutkitusTapa, 0);
  EXPECT_THROW(p->VaihdaPutkitusTapa(1), EInternalError);
  EXPECT_EQ(p->FMyCoil->FPutkitusTapa, 1);
}

// ---------------------------------------------------------------------------
// Ratings of the brine cooler.

// A cold store at 2 degC, 85 %, cooled by 30 % glycol entering at -8 degC.
TEST(FreeConvRating, BrineCoolerConvergesWithTheSignsOfACooler) {
  PassCounter passes;
  auto p = MakeCooler();
  p->SetIlma_i_RH(TKelvin{275.15}, TRelHumidity{85});
  p->SetFluid_qm(TKelvin{265.15}, TMassFlow{0.3});
  p->Laske(kNoStartCapacity, kNoStartFlow);

  EXPECT_TRUE(CheckFreeConvLaws(*p));
  EXPECT_LT(p->Q, 0);
  EXPECT_LT(p->Q_ilma, 0);
  EXPECT_LT(p->Q_p, 0);
  EXPECT_GT(p->Fluid_o->T, p->Fluid_i->T);
  EXPECT_LT(p->SHR, 1);  // moist cold-store air condenses on the block
  EXPECT_GT(p->dp_p, 0);
  EXPECT_FALSE(p->Notes.Contains(NoteHTBalance));
  // The rating's fixed point, worked by hand for the outlet at 266.2440 K:
  // the glycol at its mean 265.6970 K by the low-temperature formulas has
  // ρ = 1051.087 kg/m³, cp = 3593.856 J/(kg K), λ = 0.483475 W/(m K),
  // ν = 5.11958e-6 m²/s, Pr = 40.000. 0.3 kg/s in 4 tubes of 12.72 mm:
  // w = 0.561511 m/s, Re = 1395.12, laminar: Nu = (49.028 + 4.17328 Re Pr
  // d / 2 m)^0.3333 = 11.5206, α_s = λ Nu / d = 437.889 W/(m² K). The
  // surface at 265.15 + 0.25 x 1.0940 + 1.3 = 266.7235 K gives SHR =
  // 0.707257 and the wet-coil factor 0.707257^-0.9524 = 1.390794. ΔT =
  // 275.15 - 265.6970 = 9.4530 K, length factor 1.091795: U = 1.091795 x
  // (0.00081537581 x 129.7451 + 3.0373831 x 1.753447 - 2.8068477) x
  // 1.390794 = 3.98571 W/(m² K). On the block's outer area of 31.30503 m²
  // Q = -3.98571 x 9.4530 x 31.30503 = -1179.48 W, which warms the glycol
  // by 1179.48 / (3593.856 x 0.3) = 1.0940 K, the outlet taken. The
  // iteration stops on a step below 0.3 %, a little short of that point.
  EXPECT_NEAR(p->FMyCoil->A_o, 31.30503, 1e-5);
  EXPECT_NEAR(p->AlfaS, 437.889, 0.001);
  EXPECT_NEAR(p->SHR, 0.707257, 1e-6);
  EXPECT_NEAR(p->U, 3.98571, 2e-4);
  EXPECT_NEAR(p->Q, -1179.48, 0.3);
  EXPECT_NEAR(p->Fluid_o->T, 266.2440, 5e-4);
  // The block stands in still room air: its mean temperature difference is
  // that of the fluid's mean temperature to the air's.
  EXPECT_NEAR(p->dT_m, p->Fluid_m->T - 275.15, 1e-9);
  // A fresh process compares its first pass with the unset marker.
  EXPECT_GE(PassCounter::Count(), 2);

  // Rated again at the same states, the first pass meets the last capacity.
  const double Q = p->Q;
  PassCounter::Count() = 0;
  p->Laske(kNoStartCapacity, kNoStartFlow);
  EXPECT_EQ(PassCounter::Count(), 1);
  EXPECT_NEAR(p->Q, Q, 0.003 * std::fabs(Q));
}

// A fluid within the crossing of the air carries no heat: the zero of the
// first pass is met again by the second, and the rating ends with both
// sides at zero and the outlet at the inlet.
TEST(FreeConvRating, FluidNearTheAirTemperatureCarriesNoHeat) {
  PassCounter passes;
  auto p = MakeCooler();
  p->SetIlma_i_RH(TKelvin{275.15}, TRelHumidity{85});
  for (const char* when : {"fresh process", "after a cooling rating"}) {
    SCOPED_TRACE(when);
    PassCounter::Count() = 0;
    p->SetFluid_qm(TKelvin{274.85}, TMassFlow{0.3});
    p->Laske(kNoStartCapacity, kNoStartFlow);
    EXPECT_EQ(PassCounter::Count(), 2);
    EXPECT_EQ(p->U, 0);
    EXPECT_EQ(p->Q, 0);
    EXPECT_EQ(p->Q_p, 0);
    EXPECT_EQ(p->Fluid_o->T, p->Fluid_i->T);
    EXPECT_TRUE(CheckFreeConvLaws(*p));
    // A cooling rating before the second round.
    p->SetFluid_qm(TKelvin{265.15}, TMassFlow{0.3});
    p->Laske(kNoStartCapacity, kNoStartFlow);
    ASSERT_LT(p->Q, 0);
  }
}

// At low fluid flows the outlet can overshoot the air temperature, where
// the block carries nothing; the rating then either settles at a real
// capacity or gives up with 312, never reporting a zero capacity. At a
// flow so low that the overshoot leaves the brine's range, the medium's
// range error passes through.
TEST(FreeConvRating, LowFluidFlowSettlesOrRaises312) {
  auto rate = [](double qm) {
    auto p = MakeCooler();
    p->ShareCPU1 = 0;
    p->SetIlma_i_RH(TKelvin{275.15}, TRelHumidity{85});
    p->SetFluid_qm(TKelvin{265.15}, TMassFlow{qm});
    p->Laske(kNoStartCapacity, kNoStartFlow);
    return p;
  };
  int settled = 0;
  int raised = 0;
  for (double qm : {0.05, 0.03, 0.02, 0.01, 0.005}) {
    SCOPED_TRACE(qm);
    try {
      auto p = rate(qm);
      EXPECT_LT(p->Q, 0);
      EXPECT_TRUE(CheckFreeConvLaws(*p));
      ++settled;
    } catch (const EIterNoConvergence& e) {
      EXPECT_EQ(e.ErrNum, ErrHTNoConvergence);
      ++raised;
    }
  }
  EXPECT_GT(settled, 0);
  EXPECT_GT(raised, 0);
  try {
    rate(0.002);
    ADD_FAILURE() << "rated";
  } catch (const EAineOmFatalErr& e) {
    EXPECT_EQ(e.ErrNum, 53);
  }
}

// Without a fluid flow a block that carries no heat keeps its outlet at the
// inlet, and one that would carry heat sends the outlet out of the brine's
// range; neither leaves an undefined state.
TEST(FreeConvRating, WithoutFluidFlow) {
  auto p = MakeCooler();
  p->ShareCPU1 = 0;
  p->SetIlma_i_RH(TKelvin{275.15}, TRelHumidity{85});
  p->SetFluid_qm(TKelvin{274.85}, TMassFlow{0});
  p->Laske(kNoStartCapacity, kNoStartFlow);
  EXPECT_EQ(p->Q, 0);
  EXPECT_EQ(p->Fluid_o->T, 274.85);

  p->SetFluid_qm(TKelvin{265.15}, TMassFlow{0});
  try {
    p->Laske(kNoStartCapacity, kNoStartFlow);
    ADD_FAILURE() << "rated";
  } catch (const EAineOmFatalErr& e) {
    EXPECT_EQ(e.ErrNum, 53);
  }
}

TEST(FreeConvRating, AFanInPlaceOfTheFixedAirFlowIsRefused) {
  auto p = MakeCooler();
  TPuhallinRec fan;
  fan.Puh_id = 2550;
  fan.PuhLkm = 1;
  p->VaihdaPuhallin(fan);
  p->SetIlma_i_RH(TKelvin{275.15}, TRelHumidity{85});
  p->SetFluid_qm(TKelvin{265.15}, TMassFlow{0.3});
  EXPECT_THROW(p->Laske(kNoStartCapacity, kNoStartFlow), EInternalError);
}

// ---------------------------------------------------------------------------
// The direct-expansion holder.

TEST(FreeConvDx, HolderHasNoAirFlowAndRatesNothing) {
  TLSProsessiSetup s = FreeConvSetup();
  s.Fluid.Aine = AineR404A;
  auto p = TFreeConv_Dx_AirCooling::Create(s);
  p->ShareCPU1 = 0;
  p->ShareCPU2 = 0;
  p->FMyCoil->SetGeometry(12, 3, 2.0, 2, 0, 0, 60, false);
  p->SetIlma_i_RH(TKelvin{275.15}, TRelHumidity{85});
  p->AirFlow().FVirheet.Add(NoteHTFanNotFound);
  p->FanOperatingPoint(TVolumeFlow{0.5});
  for (double v : {p->qv_ilma, p->qm_ilma, p->qm_ilma_eff, p->w_ilma, p->p_puh, p->AirFlow().Fqm}) EXPECT_EQ(v, 0);
  EXPECT_EQ(p->AirFlow().FVirheet.Count(), 0);
  EXPECT_EQ(p->FanPasses, 0);
  // What the engine scales the catalogue capacity with.
  const double shr = SensibleHeatRatio(*p->Ilma_i, 265.15, 265.15);
  EXPECT_GE(shr, 0.6);
  EXPECT_LT(shr, 1);
  EXPECT_GT(WetCoilFactor(shr), 1);
  try {
    p->Laske(kNoStartCapacity, kNoStartFlow);
    ADD_FAILURE() << "rated";
  } catch (const EInternalError& e) {
    EXPECT_NE(std::string(e.what()).find("not implemented"), std::string::npos);
  }
}
