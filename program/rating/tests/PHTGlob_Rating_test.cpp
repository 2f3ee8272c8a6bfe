// Ratings of real coils: the dry coil, the wet coil and the constant
// tube-side coefficient, with the effectiveness routines and the
// iteration limits. Every rating is checked by CheckRatingLaws.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "PAir.h"
#include "PHTGlob.h"
#include "PProc.h"
#include "RatingChecks.h"

namespace {

// A Y5 coil with the catalogue fan 56AC/4/6/20 (1400) against an external
// pressure, or with a fixed air mass flow when esp is negative.
TLSProsessiSetup CoilSetup(TValiaineRec fluid, double esp) {
  TLSProsessiSetup s;
  s.ElemTyyppi = etY5_CA;
  s.PutkitusTapa = 0;
  if (esp >= 0) {
    s.Puhallin.Puh_id = 2550;
    s.Puhallin.PuhLkm = 1;
    s.Puhallin.ESP = esp;
  } else {
    s.Puhallin.Puh_id = 0;
    s.Puhallin.Virtaama = 2.0;  // kg/s, kept when the air state changes
    s.Puhallin.VirtausYksikko = 0;
  }
  s.Ilma = AirRecord();
  s.Fluid = fluid;
  s.Korjaus.Const = 3000;
  return s;
}

const TValiaineRec kWater = LiquidRecord(AineVesi, 0);
const TValiaineRec kGlycol = LiquidRecord(AineEtyleeniGlykoli, 30);

struct YieldHookGuard {
  ~YieldHookGuard() { SetYieldHook(nullptr); }
};

// The fan works where its curve meets the coil and the external pressure.
void ExpectFanMeetsCoil(TLSProsessi& p) {
  ASSERT_NE(p.Fan(), nullptr);
  EXPECT_NEAR(p.Fan()->Fps, p.dp_ilma + p.ESP, 2.0);
}

// The log-mean of the end temperature differences of a counter-flow coil.
double CounterFlowLogMean(const T1FaasiProsessi& p) {
  const double atAirOutlet = p.Fluid_i->T - p.Ilma_o->T;
  const double atAirInlet = p.Fluid_o->T - p.Ilma_i->T;
  return (atAirOutlet - atAirInlet) / std::log(atAirOutlet / atAirInlet);
}

// What the end temperatures of a counter-flow rating hold whatever its
// coefficients, with the air as the stream that ε and NTU are taken on
// (Incropera & DeWitt, Fundamentals of Heat and Mass Transfer, 6th ed.,
// sections 11.3 and 11.4): ε is the air's share of the greatest
// temperature change; the two streams carry one heat, so Cr is the ratio
// of the fluid's temperature change to the air's; and Q = U A ΔT_lm with
// the log-mean of the end differences, so that NTU = ΔT_air / ΔT_lm.
void ExpectCounterFlowEnds(const TIlmanLammitys1f& p) {
  const double dT_max = p.Fluid_i->T - p.Ilma_i->T;
  const double dT_air = p.Ilma_o->T - p.Ilma_i->T;
  const double dT_fluid = p.Fluid_i->T - p.Fluid_o->T;
  const double lmtd = CounterFlowLogMean(p);
  EXPECT_NEAR(p.Eps, dT_air / dT_max, 1e-9);
  EXPECT_NEAR(p.Cr, dT_fluid / dT_air, 1e-9);
  EXPECT_NEAR(p.NTU, dT_air / lmtd, 1e-9);
  EXPECT_NEAR(p.Q_ilma, p.U * p.FMyCoil->A_o * lmtd, 1e-9 * std::fabs(p.Q_ilma));
}

}  // namespace

TEST(Effectiveness, TablesOfTheThreeArrangements) {
  auto p = Y5Coil<TIlmanLammitys1f>(CoilSetup(kWater, -1));
  struct Case {
    double NTU, Cr, counter, parallel, cross;
  };
  for (const Case& c : {
           Case{1, 0, 0.6321205588285577, 0.6321205588285577, 0.6321205588285577},
           Case{1, 0.5, 0.5647334016064162, 0.5179132265677134, 0.5447637120146873},
           Case{1, 1, 0.5, 0.43233235838169365, 0.46853639461338437},
           Case{3, 0.25, 0.9188112743982029, 0.7811858033151927, 0.896396461124556},
           Case{0.2, 0.9, 0.16806251928854654, 0.16638873199349694, 0.16172697717924078},
       }) {
    EXPECT_NEAR(p->Eps_Vastavirta(c.NTU, c.Cr), c.counter, 1e-12) << c.NTU << " " << c.Cr;
    EXPECT_NEAR(p->Eps_Myotavirta(c.NTU, c.Cr), c.parallel, 1e-12) << c.NTU << " " << c.Cr;
    EXPECT_NEAR(p->Eps_Ristivirta(c.NTU, c.Cr), c.cross, 1e-12) << c.NTU << " " << c.Cr;
  }
  EXPECT_EQ(p->Eps_Ristivirta(0, 0.5), 0);
  EXPECT_EQ(p->Eps_Vastavirta(0, 0.5), 0);
}

// Full ratings of the dry coil: water heating air, and glycol cooled by air
// (a liquid cooler), each at the fan's operating point.
TEST(DryCoil, RatingsAtTheFanOperatingPoint) {
  struct Case {
    const char* what;
    TValiaineRec fluid;
    double T_air, RH, T_fluid, qm;
  };
  for (const Case& c : {Case{"water heats air", kWater, 278.15, 60, 318.15, 1.2},
                        Case{"air cools glycol", kGlycol, 298.15, 40, 313.15, 1.5}}) {
    SCOPED_TRACE(c.what);
    auto p = Y5Coil<TIlmanLammitys1f>(CoilSetup(c.fluid, 60));
    p->SetIlma_i_RH(TKelvin{c.T_air}, TRelHumidity{c.RH});
    p->SetFluid_qm(TKelvin{c.T_fluid}, TMassFlow{c.qm});
    p->Laske(kNoStartCapacity, kNoStartFlow);

    EXPECT_TRUE(CheckRatingLaws(*p));
    EXPECT_FALSE(p->Notes.Contains(305));
    EXPECT_EQ(p->SHR, 1);
    EXPECT_GT(p->Q, 10000);
    ExpectFanMeetsCoil(*p);
    // A counter-flow coil: its mean temperature difference is the log-mean
    // of the end differences.
    EXPECT_NEAR(p->dT_m, CounterFlowLogMean(*p), 1e-9 * p->dT_m);
    EXPECT_GT(p->dp_p, 0);
    EXPECT_TRUE(p->FMyCoil->Tukki);
  }
}

// The last pass of the dry counter-flow coil: its end temperatures keep the
// exchanger relations, and its overall coefficient is the air side's and
// the tube side's resistances in series on the outer area.
TEST(DryCoil, LastPassKeepsTheCounterFlowRelations) {
  auto p = Y5Coil<TIlmanLammitys1f>(CoilSetup(kWater, 60));
  p->SetIlma_i_RH(TKelvin{278.15}, TRelHumidity{60});
  p->SetFluid_qm(TKelvin{318.15}, TMassFlow{1.2});
  p->Laske(kNoStartCapacity, kNoStartFlow);

  // The air changes more than the water: it is the smaller capacity rate.
  ASSERT_GT(p->Ilma_o->T - 278.15, 318.15 - p->Fluid_o->T);
  ExpectCounterFlowEnds(*p);
  const TElementti& e = *p->FMyCoil;
  TAlfaTerms terms;
  p->FMyCoil->AlfaU_tod(terms, p->w_ilma, p->Ilma_m->Pr, p->Ilma_m->GetLambda(), p->Ilma_m->GetNyy());
  EXPECT_NEAR(p->AlfaU, 1 / (terms.R_sum + terms.InvAlfaRf), 1e-9);
  EXPECT_NEAR(p->U, 1 / (1 / p->AlfaU + (e.A_o / e.A_i) / p->AlfaS), 1e-9);
  EXPECT_TRUE(CheckRatingLaws(*p));
}

TEST(DryCoil, StartsEightyPerCentOfTheWayToTheFluid) {
  auto p = Y5Coil<TIlmanLammitys1f>(CoilSetup(kWater, -1));
  p->SetIlma_i_RH(TKelvin{278.15}, TRelHumidity{60});
  p->SetFluid_qm(TKelvin{318.15}, TMassFlow{1.2});
  p->Laske(kNoStartCapacity, kNoStartFlow);
  // cp of air at 5 °C: -2.7034e-7 T³ + 7.07909e-4 T² - 0.315967 T + 1044.66
  // = 1005.7252 J/(kg K) at 278.15 K; the outlet 0.8 x 40 K = 32 K warmer;
  // Q = 1005.7252 x 2.0 kg/s x 32 K = 64366.41 W.
  EXPECT_NEAR(p->Q_alku, 64366.41, 0.01);
  EXPECT_TRUE(CheckRatingLaws(*p));

  // A given start value is used as it stands and rates the same coil.
  const double q = p->Q;
  p->Laske(TCapacity{q}, kNoStartFlow);
  EXPECT_EQ(p->Q_alku, q);
  EXPECT_NEAR(p->Q, q, 0.005 * q);
}

// A single circuited row rates as cross-flow whatever mode was set: the
// counter-flow and parallel-flow settings give the cross-flow rating itself,
// and its effectiveness lies between the parallel-flow and the counter-flow
// ones at its NTU and Cr, as every cross-flow arrangement's does (Incropera
// & DeWitt, Fundamentals of Heat and Mass Transfer, 6th ed., Table 11.3 and
// Figs. 11.10-11.15).
TEST(DryCoil, OneCircuitedRowRatesAsCrossFlow) {
  auto rate = [](uint8_t mode) {
    auto p = Y5Coil<TIlmanLammitys1f>(CoilSetup(kWater, -1));
    p->FMyCoil->SetGeometry(24, 4, 1.5, 1, 0, 0, 10, false);
    p->FMyCoil->SetCircuits(3);
    p->VaihdaPutkitusTapa(mode);
    p->SetIlma_i_RH(TKelvin{278.15}, TRelHumidity{60});
    p->SetFluid_qm(TKelvin{318.15}, TMassFlow{0.5});
    p->Laske(kNoStartCapacity, kNoStartFlow);
    return p;
  };
  const auto cross = rate(2);
  const double N = cross->NTU;
  const double C = cross->Cr;
  ASSERT_GT(C, 0);
  const double counter = (1 - std::exp(-N * (1 - C))) / (1 - C * std::exp(-N * (1 - C)));
  const double parallel = (1 - std::exp(-N * (1 + C))) / (1 + C);
  EXPECT_GT(cross->Eps, parallel + 0.01);
  EXPECT_LT(cross->Eps, counter - 0.01);
  EXPECT_TRUE(CheckRatingLaws(*cross));
  for (uint8_t mode : {0, 1}) {
    SCOPED_TRACE(int(mode));
    const auto p = rate(mode);
    EXPECT_EQ(p->FMyCoil->FPutkitusTapa, 2);
    EXPECT_EQ(p->Eps, cross->Eps);
    EXPECT_EQ(p->Q, cross->Q);
    EXPECT_EQ(p->Ilma_o->T, cross->Ilma_o->T);
  }
}

// No driving temperature difference: zero capacity, outlets at the inlets,
// SHR 1, and no 0/0 anywhere.
TEST(ZeroTemperatureDifference, EveryProcessEndsWithZeroCapacity) {
  {
    auto p = Y5Coil<TIlmanLammitys1f>(CoilSetup(kWater, 60));
    p->SetIlma_i_RH(TKelvin{293.15}, TRelHumidity{50});
    p->SetFluid_qm(TKelvin{293.15}, TMassFlow{1.2});
    p->Laske(kNoStartCapacity, kNoStartFlow);
    EXPECT_EQ(p->Q, 0);
    EXPECT_EQ(p->Ilma_o->T, 293.15);
    EXPECT_EQ(p->Fluid_o->T, 293.15);
    EXPECT_FALSE(p->Notes.Contains(305));
    EXPECT_TRUE(CheckRatingLaws(*p));
  }
  {
    auto p = Y5Coil<TIlmanJaahdytys1f>(CoilSetup(kGlycol, 60));
    p->SetIlma_i_RH(TKelvin{288.15}, TRelHumidity{80});
    p->SetFluid_qm(TKelvin{288.15}, TMassFlow{1.2});
    p->Laske(kNoStartCapacity, kNoStartFlow);
    EXPECT_EQ(p->Q, 0);
    EXPECT_EQ(p->SHR, 1);
    EXPECT_EQ(p->Ilma_o->T, 288.15);
    EXPECT_EQ(dynamic_cast<TIlma&>(*p->Ilma_o).x, dynamic_cast<TIlma&>(*p->Ilma_i).x);
    EXPECT_TRUE(CheckRatingLaws(*p));
  }
  {
    auto p = Y5Coil<TLSProsessiVakioAlfaS>(CoilSetup(kWater, 60));
    p->SetIlma_i_RH(TKelvin{288.15}, TRelHumidity{80});
    p->SetTubeTemperatures(TKelvin{286.15}, TKelvin{290.15});
    p->Laske(kNoStartCapacity, kNoStartFlow);
    EXPECT_EQ(p->Q, 0);
    EXPECT_EQ(p->SHR, 1);
    EXPECT_EQ(p->Ilma_o->T, 288.15);
    EXPECT_TRUE(CheckRatingLaws(*p, TTubeEnds{p->T_m, false, 0}));
  }
}

// Full ratings of the wet coil: air at 27 °C, 50 % cooled by water and by
// glycol well below its dew point of about 15.8 °C.
TEST(WetCoil, RatingsWithCondensation) {
  struct Case {
    const char* what;
    TValiaineRec fluid;
    double T_fluid, qm;
  };
  for (const Case& c : {Case{"water", kWater, 280.15, 1.5}, Case{"glycol", kGlycol, 272.15, 1.8}}) {
    SCOPED_TRACE(c.what);
    auto p = Y5Coil<TIlmanJaahdytys1f>(CoilSetup(c.fluid, 60));
    p->SetIlma_i_RH(TKelvin{300.15}, TRelHumidity{50});
    p->SetFluid_qm(TKelvin{c.T_fluid}, TMassFlow{c.qm});
    p->Laske(kNoStartCapacity, kNoStartFlow);

    EXPECT_TRUE(CheckRatingLaws(*p));
    EXPECT_FALSE(p->Notes.Contains(305));
    EXPECT_LT(p->Q, -10000);
    EXPECT_LT(p->SHR, 0.95);
    EXPECT_LT(dynamic_cast<TIlma&>(*p->Ilma_o).x, dynamic_cast<TIlma&>(*p->Ilma_i).x);
    ExpectFanMeetsCoil(*p);
    // The total heat of the air is its enthalpy change.
    const double h_in = dynamic_cast<TIlma&>(*p->Ilma_i).GetH();
    const double h_out = dynamic_cast<TIlma&>(*p->Ilma_o).GetH();
    EXPECT_NEAR(p->qm_ilma_eff * (h_out - h_in), p->Q_ilma, 0.02 * std::fabs(p->Q_ilma));
  }
}

// The last pass of the wet counter-flow coil: the air's effective capacity
// rate is its sensible one over SHR, and the end temperatures keep the
// counter-flow relations with it; the overall coefficient weighs the air
// film by SHR among the resistances in series.
TEST(WetCoil, LastPassKeepsTheCounterFlowRelations) {
  auto p = Y5Coil<TIlmanJaahdytys1f>(CoilSetup(kGlycol, -1));
  p->SetIlma_i_RH(TKelvin{300.15}, TRelHumidity{50});
  p->SetFluid_qm(TKelvin{272.15}, TMassFlow{1.8});
  p->Laske(kNoStartCapacity, kNoStartFlow);

  ASSERT_LT(p->SHR, 0.95);
  ExpectCounterFlowEnds(*p);
  const TElementti& e = *p->FMyCoil;
  TAlfaTerms t;
  const double alfa = p->FMyCoil->AlfaU_tod(t, p->w_ilma, p->Ilma_m->Pr, p->Ilma_m->GetLambda(), p->Ilma_m->GetNyy());
  EXPECT_DOUBLE_EQ(p->Alfa_a, alfa);
  EXPECT_NEAR(p->AlfaU, 1 / (t.R_sum + t.InvAlfa + t.R_f), 1e-9);
  EXPECT_NEAR(p->U, 1 / ((e.A_o / e.A_i) / p->AlfaS + t.R_sum + t.R_f + p->SHR * t.InvAlfa), 1e-9);
  EXPECT_NEAR(p->Q_ilma_sens, p->SHR * p->Q_ilma, 1e-9);
  EXPECT_TRUE(CheckRatingLaws(*p));
}

TEST(WetCoil, StaysDryAboveTheDewPoint) {
  // Air at 27 °C, 30 % has its dew point near 7.9 °C; water at 14 °C keeps
  // the surface above it.
  auto p = Y5Coil<TIlmanJaahdytys1f>(CoilSetup(kWater, 60));
  p->SetIlma_i_RH(TKelvin{300.15}, TRelHumidity{30});
  p->SetFluid_qm(TKelvin{287.15}, TMassFlow{1.5});
  p->Laske(kNoStartCapacity, kNoStartFlow);
  EXPECT_EQ(p->SHR, 1);
  EXPECT_EQ(dynamic_cast<TIlma&>(*p->Ilma_o).x, dynamic_cast<TIlma&>(*p->Ilma_i).x);
  EXPECT_EQ(p->Q_sens, p->Q);
  EXPECT_LT(p->Q, 0);
  EXPECT_TRUE(CheckRatingLaws(*p));
}

TEST(WetCoil, GivenStartValueRatesTheSameCoil) {
  auto p = Y5Coil<TIlmanJaahdytys1f>(CoilSetup(kWater, 60));
  p->SetIlma_i_RH(TKelvin{300.15}, TRelHumidity{50});
  p->SetFluid_qm(TKelvin{280.15}, TMassFlow{1.5});
  p->Laske(kNoStartCapacity, kNoStartFlow);
  const double q = p->Q;
  p->Laske(TCapacity{0}, kNoStartFlow);
  EXPECT_EQ(p->Q_alku_j, 0);
  EXPECT_NEAR(p->Q, q, 0.01 * std::fabs(q));
  EXPECT_TRUE(CheckRatingLaws(*p));
}

TEST(ConstantCoefficient, DryAboveAndWetBelowTheDewPoint) {
  struct Case {
    const char* what;
    double T1, T2;
    bool wet;
  };
  for (const Case& c : {Case{"warm tubes", 318.15, 318.15, false}, Case{"cool tubes above the dew point", 290.15, 294.15, false},
                        Case{"cold tubes", 275.15, 279.15, true}}) {
    SCOPED_TRACE(c.what);
    auto p = Y5Coil<TLSProsessiVakioAlfaS>(CoilSetup(kWater, 60));
    p->SetIlma_i_RH(TKelvin{300.15}, TRelHumidity{50});  // dew point about 15.8 °C
    p->SetTubeTemperatures(TKelvin{c.T1}, TKelvin{c.T2});
    p->Laske(kNoStartCapacity, kNoStartFlow);
    EXPECT_TRUE(CheckRatingLaws(*p, TTubeEnds{p->T_m, false, 0}));
    EXPECT_EQ(p->SHR < 1, c.wet);
    EXPECT_EQ(p->dp_p, 0);
    EXPECT_EQ(p->AlfaS, 3000);
    EXPECT_EQ(p->Q_p, p->Q_ilma);
    // The air against one tube temperature T_m (a stream against a constant
    // temperature, Incropera & DeWitt, section 11.3): ε is the air's share of
    // T_m - T_in, NTU = ln((T_m - T_in) / (T_m - T_out)), and Q = U A ΔT_lm.
    const double inlet = p->T_m - 300.15;
    const double outlet = p->T_m - p->Ilma_o->T;
    const double lmtd = (inlet - outlet) / std::log(inlet / outlet);
    EXPECT_NEAR(p->Eps, (p->Ilma_o->T - 300.15) / inlet, 1e-9);
    EXPECT_NEAR(p->NTU, std::log(inlet / outlet), 1e-9);
    EXPECT_NEAR(p->Q_ilma, p->U * p->FMyCoil->A_o * lmtd, 1e-9 * std::fabs(p->Q_ilma));
  }
}

// The iteration limits: the air flow is changed between passes, so that the
// capacity never settles.
TEST(IterationLimits, EachProcessStopsAtItsPassLimit) {
  YieldHookGuard guard;
  int32_t yields = 0;
  TLSProsessi* current = nullptr;
  SetYieldHook([&] {
    ++yields;
    current->AirFlow().Set_qm(yields % 2 ? 1.0 : 3.0);
  });

  {
    auto p = Y5Coil<TIlmanLammitys1f>(CoilSetup(kWater, -1));
    p->SetIlma_i_RH(TKelvin{278.15}, TRelHumidity{60});
    p->SetFluid_qm(TKelvin{318.15}, TMassFlow{1.2});
    current = p.get();
    p->ShareCPU1 = 1;
    yields = 0;
    EXPECT_THROW(p->Laske(kNoStartCapacity, kNoStartFlow), EIterNoConvergence);
    EXPECT_EQ(yields, 100);  // one per iteration; the 101st raises 312
  }
  {
    auto p = Y5Coil<TIlmanJaahdytys1f>(CoilSetup(kWater, -1));
    p->SetIlma_i_RH(TKelvin{300.15}, TRelHumidity{50});
    p->SetFluid_qm(TKelvin{280.15}, TMassFlow{1.5});
    current = p.get();
    p->ShareCPU1 = 1;
    yields = 0;
    try {
      p->Laske(TCapacity{0}, kNoStartFlow);
      FAIL() << "no error";
    } catch (const EIterNoConvergence& e) {
      EXPECT_EQ(e.ErrNum, 312);
    }
    EXPECT_EQ(yields, 101);  // the yield opens each iteration
  }
  {
    auto p = Y5Coil<TLSProsessiVakioAlfaS>(CoilSetup(kWater, -1));
    p->SetIlma_i_RH(TKelvin{300.15}, TRelHumidity{50});
    p->SetTubeTemperatures(TKelvin{275.15}, TKelvin{279.15});
    current = p.get();
    p->ShareCPU1 = 1;
    yields = 0;
    try {
      p->Laske(kNoStartCapacity, kNoStartFlow);
      FAIL() << "no error";
    } catch (const EKDGeneralError& e) {
      EXPECT_EQ(e.ErrNum, 311);
      EXPECT_TRUE(std::regex_match(e.ExtraText, std::regex("Err = [0-9]+\\.[0-9]%"))) << e.ExtraText;
    }
    EXPECT_EQ(yields, 50);
  }
}
