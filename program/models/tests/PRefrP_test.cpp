/*
 * Checks the refrigerant property classes: single phases, which take a temperature and give
 * density, heat capacity, conductivity and viscosity, and two-phase refrigerants, which own a
 * liquid and a vapour. SetState on a two-phase object takes the dew temperature, the liquid offset
 * or glide, and the superheat, and derives pressures, enthalpies and ratios from both phases. The
 * object remembers what it last computed and skips small changes, so results depend on the order
 * of calls. Many tests therefore start from a new object, and others repeat calls on one to check
 * that memory.
 */
#include "PRefrP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <typeinfo>
#include <vector>

#include "platform/Locale.h"

namespace {

// Returns the number of the fatal error that f raises, or 0 when it raises none. Other exception
// types pass through and fail the test.
int32_t FatalNumber(const std::function<void()>& f) {
  try {
    f();
  } catch (const EAineOmFatalErr& e) {
    return e.ErrNum;
  }
  return 0;
}

// Copies the message into a string before the exception object is gone. Callers compare the whole
// text, including its spacing, which is not the same in each message.
std::string InternalText(const std::function<void()>& f) {
  try {
    f();
  } catch (const EInternalError& e) {
    return e.what();
  }
  return "no error";
}

std::unique_ptr<TRefrigerant_2f> Make2f(TAineKoodi aine) {
  TValiaineRec rec;
  rec.Aine = aine;
  return CreateRefr_2f(rec);
}

// The pressure goes into the record, yet the tests expect p to be 0 once a temperature is set.
std::unique_ptr<TValiaine> MakePhase(TAineKoodi aine) {
  TValiaineRec rec;
  rec.Aine = aine;
  rec.Paine = 101325;
  return CreateValiaine(rec);
}

// The tolerance is a billionth of the expected value, so an expected 0 would demand an exact
// match.
void ExpectRel(double actual, double expected, const std::string& what) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-9) << what;
}

class RefrigerantTest : public ::testing::Test {
 protected:
  // Range errors print their limits with decimals, and the tests compare that text literally, so
  // the separator must not depend on the locale.
  void SetUp() override { platform::SetDecimalSeparator('.'); }
};

}  // namespace

TEST_F(RefrigerantTest, PhasePropertiesFollowTheirCorrelations) {
  struct Case {
    TAineKoodi aine;
    double T, rho, cp, lambda, myy;
  } cases[] = {
      {24, 273.15, 1281.23657747, 1164.99861012, 0.100190752683, 0.000210146495038},
      {33, 273.15, 21.3728943294, 711.736267551, 0.00952229642695, 1.19696480532e-05},
      {22, 250, 1230.86692154, 1212, 0.0846144173273, 0.000250183024129},
      {31, 240, 9.23821351041, 764.147199999, 0.0104794992, 1.04733536e-05},
      {31, 270, 26.866187643, 894.02905, 0.0122452089, 1.12723937e-05},
      {23, 273.15, 1294.8664958, 1344.0150286, 0.0956488744641, 0.00028338973713},
      {23, 345, 985.327547874, 1417.52666625, 0.0657332560999, 0.000130044215653},
      {32, 273.15, 14.425206223, 787.160339314, 0.0114581068026, 1.28141041979e-05},
      {32, 330, 79.5609676615, 887.42386328, 0.0168910005835, 1.62450253836e-05},
      {26, 270, 1246.56084581, 1391.380544, 0.101942665671, 0.000225166801294},
      {35, 280, 24.1168123164, 853.59366144, 0.0131305391429, 1.27792085714e-05},
      {28, 250, 668.886522266, 4517.54125, 0.59255, 0.000244431846501},
      {28, 320, 568.238721111, 4944.11544, 0.4305, 0.000113076125674},
      {37, 260, 2.1140452112, 2460.78334262, 0.0205577551844, 9.95404490366e-06},
      {29, 250, 1046.33523552, 2076.19551225, 0.138430736593, 0.00015469838417},
      {38, 260, 63.9794173633, 1404.26294156, 0.0164684541134, 1.31736760133e-05},
      {38, 280, 121.428287412, 2258.96895517, 0.0226503672806, 1.5092576522e-05},
  };
  for (const Case& c : cases) {
    auto m = MakePhase(c.aine);
    // The temperature must be set before the getters are used, as each correlation is evaluated at
    // it.
    m->SetLampotila(c.T);
    const std::string what = std::to_string(c.aine) + " T=" + std::to_string(c.T);
    ExpectRel(m->GetRho(), c.rho, what + " rho");
    ExpectRel(m->GetCp(), c.cp, what + " cp");
    ExpectRel(m->GetLambda(), c.lambda, what + " lambda");
    ExpectRel(m->GetMyy(), c.myy, what + " myy");
    // Kinematic viscosity has no reference column of its own; it must equal dynamic viscosity over
    // density.
    ExpectRel(m->GetNyy(), c.myy / c.rho, what + " nyy");
    EXPECT_EQ(m->p, 0);
    EXPECT_EQ(m->T_min, 0);
  }
  // Ammonia liquid above 318 K carries note 53.
  auto nh3 = MakePhase(AineR717_liquid);
  nh3->SetLampotila(320);
  // The number 53 is also the fatal error above a range, but here it is a mere note and the
  // properties stay usable. Going back to 300 K must clear it.
  EXPECT_TRUE(nh3->Notes.Contains(53));
  nh3->SetLampotila(300);
  EXPECT_EQ(nh3->Notes.Count(), 0);
}

TEST_F(RefrigerantTest, PhaseRangeErrorsAndPressure) {
  // The degree sign is two UTF-8 bytes. The literal is split before the C because C is a hex digit
  // and would otherwise be read as part of the escape.
  const std::string deg = "\xC2\xB0" "C  ";
  struct Case {
    TAineKoodi aine;
    double T;
    int32_t number;
    std::string text;
  } cases[] = {
      {AineR134a_liquid, 219, 54, "T_min=-53.15" + deg + "T_max=99.9" + deg},
      {AineR134a_liquid, 374, 53, "T_min=-53.15" + deg + "T_max=99.9" + deg},
      {AineR134a_vapour, 219, 54, "T_min=-53.15" + deg + "T_max=99.9" + deg},
      {AineR134a_vapour, 374, 53, "T_min=-53.15" + deg + "T_max=99.9" + deg},
      // R404A vapour is tested up to 338 K but shows the liquid's limits.
      {AineR404A_vapour, 339, 53, "T_min=-60.15" + deg + "T_max=60.9" + deg},
      {AineR22_liquid, 209, 54, "T_min=-63.15" + deg + "T_max=76.9" + deg},
  };
  // 54 means too cold and 53 too hot. The text gives both limits in °C: -53.15 is 220 K, so 219 K
  // fails.
  for (const Case& c : cases) {
    auto m = MakePhase(c.aine);
    try {
      m->SetLampotila(c.T);
      ADD_FAILURE() << int(c.aine) << " " << c.T;
    } catch (const EAineOmFatalErr& e) {
      EXPECT_EQ(e.ErrNum, c.number);
      EXPECT_EQ(e.ExtraText, c.text);
    }
    // After a refused temperature the density reads -1, so no value from an earlier state can be
    // mistaken for a result.
    EXPECT_EQ(m->Rho, -1);
  }
  auto v = MakePhase(AineR404A_vapour);
  // 336 K is 62.85 °C, above the 60.9 °C printed in the message but below the 338 K that is really
  // tested.
  v->SetLampotila(336);  // within the vapour's own range
  EXPECT_GT(v->GetRho(), 0);
  EXPECT_EQ(InternalText([&] { v->SetPaine(1e5); }),
            "KD - Internal error: Illegal call to TRefrigerant_1f.SetPaine() in module PRefrP.");
}

TEST_F(RefrigerantTest, SaturationPressuresEnthalpiesAndLatentHeat) {
  struct Case {
    TAineKoodi aine;
    double T_v, T_l, p_l, p_v, h_l, h_v;
  } cases[] = {
      {15, 273.15, 273.15, 497874.000753, 497874.000753, 200020.482424, 404547.114958},  // R22 check values
      {15, 313.15, 313.15, 1533435.24787, 1533435.24787, 249354.664464, 415562.269134},
      {13, 253.15, 252.0, 296587.547294, 302650.550245, 21406.584, 207410.599188},
      {14, 273.15, 273.15, 292901.385435, 292901.385435, 100054.466268, 298188.548065},
      {14, 313.15, 313.15, 1010449.98286, 1010449.98286, 156281.606871, 319084.751168},
      {17, 280, 275, 605725.5346, 581274.351744, 102643.186047, 317368.129401},
      {19, 250, 250, 164258.4375, 164258.4375, -868229.891719, 470659.445313},
      {19, 308.15, 308.15, 1346459.90473, 1346459.90473, -596305.636202, 525681.462623},
      {20, 263.15, 263.15, 2649177.30005, 2649177.30005, 176500.271724, 435961.17447},
  };
  for (const Case& c : cases) {
    auto s = Make2f(c.aine);
    // The third argument is an offset from the dew temperature, not a temperature: the R407C row
    // passes 275 - 280 = -5.
    s->SetState(false, c.T_v, c.T_l - c.T_v, 0);
    const std::string what = std::to_string(c.aine) + " T_v=" + std::to_string(c.T_v);
    EXPECT_EQ(s->T_v, c.T_v);
    EXPECT_NEAR(s->T_l, c.T_l, 1e-12);
    EXPECT_NEAR(s->T_mean, (c.T_l + c.T_v) / 2, 1e-12);
    // Each pressure belongs to its own phase temperature, so the two agree where T_l equals T_v
    // and differ in the R404A and R407C rows.
    ExpectRel(s->Liquid->p, c.p_l, what + " p_l");
    ExpectRel(s->Vapour->p, c.p_v, what + " p_v");
    ExpectRel(s->h_l, c.h_l, what + " h_l");
    ExpectRel(s->h_v, c.h_v, what + " h_v");
    // Latent heat is the difference of the two enthalpies, for R22 at 273.15 K 404547.1 - 200020.5
    // = 204526.6 J/kg.
    ExpectRel(s->r, c.h_v - c.h_l, what + " r");
    // Without superheat the two values must be identical, not merely close.
    EXPECT_EQ(s->h_sh, s->h_v);
    ExpectRel(s->pl_pcrit, c.p_l / RefrP_crit(c.aine), what + " p_l/p_crit");
    ExpectRel(s->p_pcrit_mean, (c.p_l + c.p_v) / 2 / RefrP_crit(c.aine), what + " mean");
    ExpectRel(s->MyyRatio, s->Liquid->Myy / s->Vapour->Myy, what + " myy ratio");
    ExpectRel(s->RhoRatio, s->Liquid->Rho / s->Vapour->Rho, what + " rho ratio");
    EXPECT_EQ(s->Liquid->T, c.T_l);
    EXPECT_EQ(s->Vapour->T, c.T_v);
  }
}

TEST_F(RefrigerantTest, GlideOfTheBlends) {
  // R404A: the first call takes the glide of a zero vapour pressure.
  auto s = Make2f(AineR404A);
  s->SetState(true, 253.15, 0, 0);
  // The glide is taken from the vapour pressure of the previous state. A new object has none yet,
  // so its first liquid temperature is off by 0.84813 - 0.67339 = 0.175 K until the call is
  // repeated.
  EXPECT_NEAR(s->T_l, 253.15 - 0.84813, 1e-12);
  // After it the glide belongs to p_v(253.15) = 302650.55 Pa.
  EXPECT_NEAR(s->Glide, 0.673393717773, 1e-9);
  s->SetState(true, 253.15, 0, 0);
  EXPECT_NEAR(s->T_l, 253.15 - 0.673393717773, 1e-9);
  // Without the glide the bubble temperature is T_v + dT_l.
  s->SetState(false, 253.15, -2, 0);
  EXPECT_NEAR(s->T_l, 251.15, 1e-12);

  auto c = Make2f(AineR407C);
  c->SetState(false, 280, 0, 0);
  // The glide is updated even when the call does not use it. A first call with false thus prepares
  // the right value for the next call with true.
  EXPECT_NEAR(c->Glide, 6.2911923392, 1e-8);
  c->SetState(true, 280, 0, 0);
  EXPECT_NEAR(c->T_l, 280 - 6.2911923392, 1e-8);

  for (TAineKoodi aine : {AineR22, AineR134a, AineR717, AineR744, AineRxxx}) {
    auto g = Make2f(aine);
    // The test medium is set at 334.15 K, the one temperature where it raises no note.
    g->SetState(true, aine == AineRxxx ? 334.15 : 263.15, 0, 0);
    EXPECT_EQ(g->Glide, 0) << int(aine);
  }
}

TEST_F(RefrigerantTest, SuperheatEnthalpy) {
  struct Case {
    TAineKoodi aine;
    double T_v, dT_sh, dh_sh;
  } cases[] = {
      {15, 273.15, 10, 7140.68993901},  {15, 273.15, 0.1, 71.4068993901},  // the first state computes it too
      {13, 253.15, 10, 8303.96581542},  {13, 300, 30, 31164.21},
      {14, 273.15, 10, 8889.2769},      {17, 280, 10, 8598.191488},
      {17, 295, 26, 24204.6357195},     {19, 300, 10, 30554.9267713},
      {19, 260, 10, 24062.8819316},     {20, 270, 10, 15701.807677},
      {20, 250, 10, 11909.1716356},     {21, 334.15, 5, 41220},
  };
  for (const Case& c : cases) {
    // A new object for each row keeps the superheat threshold from holding on to the value of the
    // row before.
    auto s = Make2f(c.aine);
    s->SetState(false, c.T_v, 0, c.dT_sh);
    const std::string what = std::to_string(c.aine) + " T_v=" + std::to_string(c.T_v);
    ExpectRel(s->dh_sh, c.dh_sh, what);
    EXPECT_EQ(s->dT_sh, c.dT_sh);
    EXPECT_EQ(s->T_sh, c.T_v + c.dT_sh);
    EXPECT_NEAR(s->h_sh, s->h_v + c.dh_sh, 1e-6);
    // These rows also stay inside the superheat limits. For R404A 30 K passes without a note at
    // 300 K, while the next test gets one from 21 K at 280 K.
    EXPECT_EQ(s->GetErrorList().Count(), 0) << what;
  }
  // No superheat: none at or below 0; ammonia below 0.05 K keeps its dT_sh.
  auto r22 = Make2f(AineR22);
  r22->SetState(false, 273.15, 0, -3);
  // A negative request is stored as 0, so later reads see no superheat at all.
  EXPECT_EQ(r22->dT_sh, 0);
  EXPECT_EQ(r22->dh_sh, 0);
  auto nh3 = Make2f(AineR717);
  nh3->SetState(false, 260, 0, 0.03);
  EXPECT_EQ(nh3->dh_sh, 0);
  // For ammonia the two values part: the enthalpy is 0 below 0.05 K, but the requested 0.03 K is
  // still reported.
  EXPECT_EQ(nh3->dT_sh, 0.03);
}

TEST_F(RefrigerantTest, SuperheatLimitsGiveNoteOrError) {
  struct Case {
    TAineKoodi aine;
    double T_v, dT_sh;
    int32_t error;
    bool note;
  } cases[] = {
      {AineR407C, 280, 22, 0, true},  {AineR407C, 280, 26, 60, false}, {AineR407C, 295, 26, 0, false},
      {AineR22, 273.15, 46, 0, true}, {AineR22, 273.15, 51, 60, false}, {AineR404A, 280, 21, 0, true},
      {AineR404A, 300, 45, 0, true},  {AineR134a, 273.15, 36, 0, true}, {AineR134a, 273.15, 46, 60, false},
      {AineR717, 260, 51, 60, false}, {AineR744, 260, 46, 0, true},
  };
  for (const Case& c : cases) {
    auto s = Make2f(c.aine);
    // 60 is used twice: as a note when the superheat passes the first limit and as a fatal error
    // beyond the second. For R22 46 K gives the note and 51 K the error. The limits move with the
    // dew temperature, as R407C takes 26 K at 295 K but not at 280 K.
    const int32_t error = FatalNumber([&] { s->SetState(false, c.T_v, 0, c.dT_sh); });
    EXPECT_EQ(error, c.error) << int(c.aine) << " " << c.dT_sh;
    // Notes are compared only after a successful call, since a fatal error resets the state.
    if (error == 0) {
      EXPECT_EQ(s->GetErrorList().Contains(60), c.note) << int(c.aine) << " " << c.dT_sh;
    }
  }
}

TEST_F(RefrigerantTest, StateFollowsItsThresholdsWithoutDrifting) {
  auto s = Make2f(AineR22);
  s->SetState(false, 273.15, 0, 5);
  const double p = s->Vapour->p;
  const double h_l = s->h_l;
  // 0.04 K away: the phases stay as they were computed.
  s->SetState(false, 273.19, 0, 5);
  // The exact comparison shows that nothing was computed again. T_v still reports the requested
  // 273.19 K, so it can differ slightly from the temperature behind the pressures.
  EXPECT_EQ(s->Vapour->T, 273.15);
  EXPECT_EQ(s->Vapour->p, p);
  EXPECT_EQ(s->T_v, 273.19);
  // Steps of 0.04 K add up against the computed state: the third one
  // (0.12 K from it) computes the vapour, pressures and enthalpies again.
  s->SetState(false, 273.23, 0, 5);
  // 0.08 K from the computed state is still within the threshold.
  EXPECT_EQ(s->Vapour->T, 273.15);
  s->SetState(false, 273.27, 0, 5);
  EXPECT_EQ(s->Vapour->T, 273.27);
  EXPECT_GT(s->Vapour->p, p);
  // The liquid moved 0.12 K only: it stays, and h_l comes from it.
  EXPECT_EQ(s->Liquid->T, 273.15);
  EXPECT_EQ(s->h_l, h_l);
  // A 0.5 K move at once recomputes both phases.
  auto t = Make2f(AineR22);
  t->SetState(false, 273.15, 0, 0);
  t->SetState(false, 273.65, 0, 0);
  EXPECT_EQ(t->Liquid->T, 273.65);
  EXPECT_EQ(t->Vapour->T, 273.65);
  EXPECT_NEAR(t->h_l, t->h_v - t->r, 1e-6);
  // The superheat part follows its own threshold of 0.2 K the same way.
  const double dh = s->dh_sh;
  s->SetState(false, 273.27, 0, 5.15);
  // 5.15 K is 0.15 K from the computed 5 K and changes nothing. 5.3 K is again 0.15 K from the
  // last request but 0.3 K from the computed value, so it must be recomputed; comparing with the
  // last request would let small steps drift away unnoticed.
  EXPECT_EQ(s->dh_sh, dh);
  s->SetState(false, 273.27, 0, 5.3);
  EXPECT_NE(s->dh_sh, dh);
}

TEST_F(RefrigerantTest, EqualSuperheatRequestsGiveEqualStates) {
  // Each row is a sequence of superheat requests at one dew temperature;
  // every request at or below 0 must leave the state of no superheat,
  // however often it is repeated and whatever came before it.
  struct Case {
    TAineKoodi aine;
    double T_v;
    std::vector<double> requests;
  } cases[] = {
      {AineR22, 273.15, {-3, -3}},
      {AineR404A, 253.15, {-0.1, -0.1, -0.1}},
      {AineR134a, 273.15, {5, -2, -2}},
      {AineR717, 260, {-1, -0.9, -1}},
  };
  for (const Case& c : cases) {
    auto s = Make2f(c.aine);
    for (size_t i = 0; i < c.requests.size(); ++i) {
      s->SetState(false, c.T_v, 0, c.requests[i]);
      // A positive request merely prepares the object, as the 5 K for R134a does, and is not
      // checked itself.
      if (c.requests[i] > 0) continue;
      const std::string what = std::to_string(c.aine) + " request " + std::to_string(i);
      // A repeated request falls within the threshold and takes the path that skips the
      // calculation, so the zeros must hold there too.
      EXPECT_EQ(s->dT_sh, 0) << what;
      EXPECT_EQ(s->T_sh, s->T_v) << what;
      EXPECT_EQ(s->dh_sh, 0) << what;
      EXPECT_EQ(s->h_sh, s->h_v) << what;
    }
  }
}

TEST_F(RefrigerantTest, ErrorsResetTheStateAndItCanBeSetAgain) {
  auto s = Make2f(AineR22);
  s->SetState(false, 273.15, 0, 5);
  EXPECT_EQ(FatalNumber([&] { s->SetState(false, 273.15, 0, 55); }), 60);
  // A failed call leaves -1 in the results and a glide of 0, not the last good state, so a caller
  // that catches the error must set the state again before reading.
  EXPECT_EQ(s->T_v, -1);
  EXPECT_EQ(s->h_l, -1);
  EXPECT_EQ(s->r, -1);
  EXPECT_EQ(s->pl_pcrit, -1);
  EXPECT_EQ(s->Glide, 0);
  // The same dew temperature again: everything is computed anew.
  s->SetState(false, 273.15, 0, 5);
  // The temperature is the same as before the failure. If the object still took it for computed,
  // the -1 values would survive this call.
  EXPECT_NEAR(s->h_l, 200020.482424, 1e-3);
  EXPECT_NEAR(s->r, 404547.114958 - 200020.482424, 1e-3);
  EXPECT_GT(s->pl_pcrit, 0);

  // 205 K is below the 210 K lower limit of R22, so the error from a phase reaches the caller and
  // resets the two-phase values as well.
  EXPECT_EQ(FatalNumber([&] { s->SetState(false, 205, 0, 0); }), 54);
  EXPECT_EQ(s->h_v, -1);
  auto c = Make2f(AineR134a);
  EXPECT_EQ(FatalNumber([&] { c->SetState(false, 374, 0, 0); }), 53);
  EXPECT_EQ(FatalNumber([&] { c->SetState(false, 273.15, 0, 0); }), 0);
  // R134a superheat is limited to -50..75 degC of the vapour.
  auto hot = Make2f(AineR134a);
  // 350 K is 76.85 °C, past the 75 °C limit for superheat, although the vapour itself is valid up
  // to 99.9 °C.
  EXPECT_EQ(FatalNumber([&] { hot->SetState(false, 350, 0, 5); }), 53);
}

TEST_F(RefrigerantTest, CopyTakesEveryStateField) {
  auto a = Make2f(AineR407C);
  a->SetState(true, 280, 0, 10);
  auto b = Make2f(AineR407C);
  // The target first gets a quite different state, so that a field left out of the copy would keep
  // a wrong value and be found.
  b->SetState(false, 300, 0, 3);
  b->CopyFrom(*a);
  EXPECT_EQ(b->T_l, a->T_l);
  EXPECT_EQ(b->T_v, a->T_v);
  EXPECT_EQ(b->Glide, a->Glide);
  EXPECT_EQ(b->T_mean, a->T_mean);
  EXPECT_EQ(b->h_l, a->h_l);
  EXPECT_EQ(b->h_sh, a->h_sh);
  EXPECT_EQ(b->dh_sh, a->dh_sh);
  EXPECT_EQ(b->MyyRatio, a->MyyRatio);
  EXPECT_EQ(b->pv_pcrit, a->pv_pcrit);
  EXPECT_EQ(b->Liquid->T, a->Liquid->T);
  EXPECT_EQ(b->Vapour->p, a->Vapour->p);
  EXPECT_EQ(b->Liquid->Aine2f, AineR407C);
  // The copy goes on from the copied state as the original would.
  a->SetState(true, 280.05, 0, 10);
  // The 0.05 K step depends on what the object remembers, such as the glide and the last computed
  // temperatures, so equal results show that this memory was copied too.
  b->SetState(true, 280.05, 0, 10);
  EXPECT_EQ(b->T_l, a->T_l);
  EXPECT_EQ(b->h_v, a->h_v);

  auto other = Make2f(AineR22);
  // Copying between different refrigerant classes is refused, as each class has its own
  // correlations.
  EXPECT_EQ(InternalText([&] { other->CopyFrom(*a); }),
            "KD- Internal error: Invalid \"X.ClassType\" in TRefrigerant_2f.CopyFrom() in module PRefrP.");
}

TEST_F(RefrigerantTest, TestMediumNotesAwayFromItsReference) {
  auto s = Make2f(AineRxxx);
  s->SetState(false, 334.15, 0, 5);
  // The medium has fixed property values instead of correlations, so these comparisons can be
  // exact.
  EXPECT_EQ(s->Liquid->p, 2159100);
  EXPECT_EQ(s->Vapour->p, 2159100);
  EXPECT_EQ(s->h_l, 694280);
  EXPECT_EQ(s->h_v, 951780);
  EXPECT_EQ(s->dh_sh, 41220);
  EXPECT_EQ(s->Liquid->Rho, 425.85);
  EXPECT_EQ(s->Vapour->Nyy, 1.07e-5 / 50.7);
  EXPECT_EQ(s->GetErrorList().Count(), 0);
  s->SetState(false, 340, 0, 0);
  EXPECT_EQ(s->h_l, 694280);  // unchanged away from the reference
  EXPECT_EQ(s->dh_sh, 0);
  // Away from 334.15 K the constants are still returned, so the note 411 is the one sign that they
  // do not belong to the requested temperature. It appears in both phases and in the combined
  // list.
  EXPECT_TRUE(s->GetErrorList().Contains(411));
  EXPECT_TRUE(s->Vapour->Notes.Contains(411));
  EXPECT_TRUE(s->Liquid->Notes.Contains(411));
}

TEST_F(RefrigerantTest, FactoriesAndCriticalData) {
  // The codes follow a fixed step: liquid is the refrigerant code plus 9 and vapour plus 18, so 13
  // goes with 22 and 31.
  struct Case {
    TAineKoodi aine, liquid, vapour;
    // Held by reference because std::type_info cannot be copied.
    const std::type_info& type;
    float T_crit, p_crit, molarMass;
  } cases[] = {
      {13, 22, 31, typeid(TR404A_2f), 345.22f, 3731500, 97.6f},
      {14, 23, 32, typeid(TR134a_2f), 374.15f, 4055000, 102.03f},
      {15, 24, 33, typeid(TR22_2f), 369.16f, 4977000, 86.476f},
      {17, 26, 35, typeid(TR407C_2f), 359.2f, 4652000, 86.2f},
      {19, 28, 37, typeid(TR717_2f), 405.4f, 11304000, 17.031f},
      {20, 29, 38, typeid(TR744_2f), 304.21f, 7382500, 44.009f},
      {21, 30, 39, typeid(TRxxx_2f), 345.22f, 3731500, 97.6f},
  };
  for (const Case& c : cases) {
    auto s = Make2f(c.aine);
    ASSERT_TRUE(s);
    // typeid on the dereferenced pointer gives the actual class of the object, not the declared
    // base.
    EXPECT_EQ(typeid(*s), c.type);
    EXPECT_EQ(s->GetAine(), c.aine);
    EXPECT_EQ(s->PhaseCode(), c.liquid);
    EXPECT_EQ(s->Vapour->Aine, c.vapour);
    EXPECT_EQ(s->Liquid->Phase, PhaseLiquid);
    EXPECT_EQ(s->Vapour->Phase, PhaseVapour);
    // The reference is a float widened to double, and 345.22f is not equal to the double 345.22,
    // so a double literal would fail this exact comparison.
    EXPECT_EQ(s->T_crit, static_cast<double>(c.T_crit));
    EXPECT_EQ(s->p_crit, static_cast<double>(c.p_crit));
    EXPECT_EQ(RefrMolarMass(c.aine), c.molarMass);
    EXPECT_EQ(s->Threshold_T_l, 0.3);
    if (c.aine != AineRxxx) {
      auto l = MakePhase(c.liquid);
      auto v = MakePhase(c.vapour);
      EXPECT_EQ(typeid(*l), typeid(*s->Liquid));
      EXPECT_EQ(typeid(*v), typeid(*s->Vapour));
      EXPECT_EQ(static_cast<TRefrigerant_1f&>(*v).Aine2f, c.aine);
    }
  }
  // Codes 16 and 18 have no data and give 0 without an error, so callers must check before
  // dividing by it. Code 12 throws instead.
  EXPECT_EQ(RefrT_crit(16), 0);
  EXPECT_EQ(RefrMolarMass(18), 0);
  EXPECT_THROW(RefrT_crit(12), EInternalError);
  EXPECT_EQ(Make2f(AineMuuAine), nullptr);
  // CreateRefr_2f has two kinds of refusal: AineMuuAine gives a null pointer, while these codes
  // throw. 22 is among them because it names a single phase, not a two-phase refrigerant.
  for (int32_t aine : {1, 12, 16, 18, 22, 40}) {
    EXPECT_EQ(InternalText([&] { Make2f(static_cast<TAineKoodi>(aine)); }),
              "KD- Internal error: Invalid \"Aine\" in CreateRefr_2f() in module PRefrP.")
        << aine;
  }
}
