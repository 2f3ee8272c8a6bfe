/*
 * Media are built from a TValiaineRec by CreateValiaine, given a temperature, and their density,
 * heat capacity, conductivity and viscosities are compared with figures worked out beforehand.
 * Setting the temperature starts the calculation, so tests that read fields directly do it after
 * SetLampotila, while the getters recompute when a setter has cleared Valid. A slight departure
 * from the valid range leaves a number in Notes; a larger one throws EAineOmFatalErr, which Fatal
 * turns into a number and text for comparison. Further tests cover copying, moist air, a
 * user-defined medium and the factory itself.
 */
#include "PAineOm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <typeinfo>

#include "PRefrP.h"
#include "platform/Locale.h"

namespace {

// A number of 0 with an empty text means that the call threw no fatal range error, so a check for
// a nonzero number also fails when nothing was thrown.
struct FatalResult {
  int32_t number = 0;
  std::string text;
};

// Catches only EAineOmFatalErr. An EInternalError passes through, which is why the tests that
// expect one have their own try block.
FatalResult Fatal(const std::function<void()>& f) {
  try {
    f();
  } catch (const EAineOmFatalErr& e) {
    return {e.ErrNum, e.ExtraText};
  }
  return {};
}

// Pressure is fixed at 101325 Pa, so tests that need another value fill the record themselves. C
// is in percent for the glycols and in g/cm^3 for Tyfoxit. Creation can itself throw, as it does
// for Pekasol at 49 %.
std::unique_ptr<TValiaine> Make(TAineKoodi aine, double C) {
  TValiaineRec rec;
  rec.Aine = aine;
  rec.Paine = 101325;
  rec.Konsentraatio = C;
  return CreateValiaine(rec);
}

void ExpectRel(double actual, double expected, const std::string& what) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-9) << what;
}

class MediaTest : public ::testing::Test {
 protected:
  // The expected error texts hold decimals such as "T_min=9.85", so the separator is set before
  // each test instead of being left to the locale.
  void SetUp() override { platform::SetDecimalSeparator('.'); }
};

}  // namespace

// Properties by each substance's correlations, computed by hand.
TEST_F(MediaTest, LiquidPropertiesFollowTheirCorrelations) {
  // T and T_min are in kelvin. The viscosity columns depend on each other, nyy = myy / rho: for
  // water at 293.15 K, 0.000985347 / 998.2705 = 9.87054e-7.
  struct Case {
    TAineKoodi aine;
    double C, T, rho, cp, lambda, myy, nyy, T_min;
  } cases[] = {
      {2, 0, 293.15, 998.270493071, 4175.95486516, 0.603050831254, 0.000985347190709, 9.87054307974e-07, 273.15},  // water
      {2, 0, 360.0, 967.263136218, 4193.04813952, 0.67434182848, 0.000318535090494, 3.29315858909e-07, 273.15},  // water
      {4, 30, 280, 1028.37568026, 3875.94267455, 0.455287673775, 0.00491132127617, 4.77580457262e-06, 258.359970112},  // pg
      {4, 30, 290, 1022.57526493, 3884.45726385, 0.460532170619, 0.00325548539065, 3.18361445098e-06, 258.359970112},  // pg
      {4, 40, 310, 1018.94396869, 3763.10857232, 0.430032277964, 0.00230880727746, 2.26588247088e-06, 251.193523709},  // pg
      {4, 40, 298, 1026.2222682, 3750.91885997, 0.424286541436, 0.00349091035124, 3.4017098044e-06, 251.193523709},  // pg
      {4, 40, 270, 1043.95363704, 3728.23012948, 0.410879822871, 0.0126154649935, 1.20843153814e-05, 251.193523709},  // pg
      {3, 30, 273.15, 1047.29831783, 3637.28391119, 0.486499850393, 0.0040410805557, 3.85857638355e-06, 256.414586737},  // eg
      {3, 40, 300, 1046.14177052, 3571.90742963, 0.462013734925, 0.00233555508708, 2.23254166203e-06, 248.656013124},  // eg
      {3, 40, 293.15, 1049.72039441, 3546.15910865, 0.459431486932, 0.00282996856976, 2.69592606264e-06, 248.656013124},  // eg
      {3, 30, 358.15, 1004.76375608, 3919.72823269, 0.520498145539, 0.000613586878351, 6.10677758465e-07, 256.414586737},  // eg
      {3, 25, 370, 987.598, 4000.641379, 0.54203135, 0.000456162497513, 4.61890868059e-07, 260.272408635},  // eg
      {5, 30, 263.15, 1194.14, 3149.1249015, 0.4928, 0.00337714141011, 2.8280950392e-06, 252.309},  // fr
      {5, 45, 315, 1288.375, 2886.59851506, 0.539198, 0.00149973339721, 1.16405037137e-06, 228.61108125},  // fr
      {6, 65, 270, 1183.10200315, 3482.22458824, 0.502070784223, 0.00334815280763, 2.82997814112e-06, 253.77},  // pk
      {6, 100, 280, 1289.77211346, 3163.35084801, 0.49182137856, 0.00668162864785, 5.18047225408e-06, 223.145},  // pk
      {6, 85, 290, 1239.26551492, 3290.92833746, 0.515961636365, 0.00259963225704, 2.09772016225e-06, 238.77},  // pk
      {6, 95, 265, 1279.80440976, 3149.38241511, 0.48009399293, 0.00932561014329, 7.28674637482e-06, 228.145},  // pk
      {7, 25, 280, 963.735530214, 4293.7134762, 0.454361407125, 0.00434901818231, 4.51266768316e-06, 258.795128844},  // ea
      {7, 45, 290, 929.916653207, 3904.1738988, 0.366257559675, 0.00330060528595, 3.5493560359e-06, 243.777894874},  // ea
      {7, 5, 275, 994.137863382, 4356.17176087, 0.563992886987, 0.00232531883179, 2.33903054842e-06, 269.768166174},  // ea
      {7, 55, 300, 909.6254076, 3605.196474, 0.331414148925, 0.00219248590499, 2.41031735335e-06, 235.123636749},  // ea
      {7, 60, 270, 922.459836667, 3284.5583397, 0.30553455095, 0.0064209252122, 6.96065558302e-06, 230.15000208},  // ea
      {8, 1.17, 270, 1179.3, 3156.6402, 0.47068136, 0.00568150211748, 4.81769025479e-06, 244.562453461},  // ty
      {8, 1.22, 250, 1237.3, 2902.93125, 0.42704625, 0.025806872113, 2.08574089655e-05, 223.276473999},  // ty
      {8, 1.1, 300, 1097.3, 3563.02, 0.536208, 0.00157115880011, 1.4318407e-06, 263.816552353},  // ty
      {9, 0, 280, 1156.15690864, 3306.228, 0.483854, 0.00314731216564, 2.72221888061e-06, 253.15},  // tmp
      {10, 0, 255, 1241.6032275, 2664.213, 0.4124455, 0.0180865629952, 1.45671037209e-05, 233.15},  // tmp
      {10, 0, 270, 1236.53931, 2709.702, 0.426637, 0.00828813815719, 6.7026887784e-06, 233.15},  // tmp
      {11, 0, 220, 1280.62388, 2233.81, 0.37389228, 0.447942273539, 0.000349784414093, 216.15},  // tmp
      {11, 0, 280, 1261.89248, 2398.24, 0.41780448, 0.0068584795858, 5.43507445721e-06, 216.15},  // tmp
      {9, 0, 318, 1145.5100852, 3393.1568, 0.5333794, 0.00109326965821, 9.54395489254e-07, 253.15},  // tmp
      {12, 0, 300, 882.2975, 1885.05851379, 0.129776086742, 0.144774039535, 0.000164087554974, 252.15},  // rim
  };
  for (const Case& c : cases) {
    auto m = Make(c.aine, c.C);
    // This must come before the reads below, because T_min, Pr and t are read as plain fields,
    // with no getter that could recompute them.
    m->SetLampotila(c.T);
    const std::string what = std::to_string(c.aine) + " C=" + std::to_string(c.C) + " T=" + std::to_string(c.T);
    ExpectRel(m->GetRho(), c.rho, what + " rho");
    ExpectRel(m->GetCp(), c.cp, what + " cp");
    ExpectRel(m->GetLambda(), c.lambda, what + " lambda");
    ExpectRel(m->GetMyy(), c.myy, what + " myy");
    ExpectRel(m->GetNyy(), c.nyy, what + " nyy");
    // Tyfoxit's freezing point sums terms of 1e10 K: agree to 1e-4 K.
    EXPECT_NEAR(m->T_min, c.T_min, 1e-4) << what << " T_min";
    // Pr is derived from three columns, so the table needs none of its own: for water at 293.15 K,
    // 0.000985347 x 4175.955 / 0.603051 = 6.823.
    ExpectRel(m->Pr, c.myy * c.cp / c.lambda, what + " Pr");
    EXPECT_NEAR(m->t, c.T - 273.15, 1e-12);
    EXPECT_EQ(m->Aine, c.aine);
  }
}

// Notes use the same numbers as the fatal errors, but the calculation still completes. In the
// cases, 53 marks a temperature that is too high, 54 one that is too low, 58 a concentration that
// is too low and 59 one that is too high. Temper 20 shows the two stages: 313 K gives nothing, 318
// K gives note 53, and 324 K throws 53 in RangeErrorsCarryTheirLimits.
TEST_F(MediaTest, MildDeparturesBecomeNotes) {
  struct Case {
    TAineKoodi aine;
    double C, T;
    std::vector<int32_t> notes;
  } cases[] = {
      {AineTemper20, 0, 318, {53}},      {AineTemper20, 0, 313, {}},  {AineTemper60, 0, 220, {54}},
      {AineTemper60, 0, 315, {53}},      {AineEthylAlcohol, 5, 275, {58}},
      {AineEthylAlcohol, 55, 300, {59}}, {AineEthylAlcohol, 30, 320, {53}},
      {AineFreezium, 45, 315, {53}},     {AineTyfoxit, 1.15, 325, {53}},  {AineVesi, 0, 300, {}},
  };
  for (const Case& c : cases) {
    auto m = Make(c.aine, c.C);
    m->SetLampotila(c.T);
    // This has to be an ASSERT: with a shorter list than expected, the loop below would ask
    // GetItem for entries that do not exist.
    ASSERT_EQ(m->Notes.Count(), static_cast<int32_t>(c.notes.size())) << int(c.aine) << " " << c.T;
    for (size_t i = 0; i < c.notes.size(); ++i) EXPECT_EQ(m->Notes.GetItem(static_cast<int32_t>(i)), c.notes[i]);
  }
  // Notes belong to the last calculation only.
  auto m = Make(AineTemper20, 0);
  // 318 K leaves note 53 behind, so the count of 0 after 300 K shows that a new calculation clears
  // the list.
  m->SetLampotila(318);
  m->SetLampotila(300);
  EXPECT_EQ(m->Notes.Count(), 0);
}

// The number tells which limit was broken and the text quotes the limits in °C. Number 52 comes
// without text and means at or below the freezing point: water fails at exactly 273.15 K. Ethylene
// glycol quotes limits that depend on temperature: 5 % at 358 K is refused against 10 to 50 %,
// whereas the refusal at 300 K quotes 0 to 60 %.
TEST_F(MediaTest, RangeErrorsCarryTheirLimits) {
  // The literal is split because C is a hexadecimal digit: "\xB0C" would be read as one overlong
  // escape. The two bytes are the degree sign in UTF-8, and the two trailing spaces belong to the
  // expected text.
  const std::string deg = "\xC2\xB0" "C  ";
  // Limits are printed rounded, so a text can differ from the kelvin limit: water is accepted at
  // 490 K, which is 216.85 °C and appears as 217.
  struct Case {
    TAineKoodi aine;
    double C, T;
    int32_t number;
    std::string text;
  } cases[] = {
      {AineVesi, 0, 273.15, 52, ""},
      {AineVesi, 0, 490.5, 53, "T_min=0.000" + deg + "T_max=217" + deg},
      {AineTemper20, 0, 324, 53, "T_max=50.0" + deg},
      {AineTemper60, 0, 216.15, 52, ""},
      {AineRimula, 0, 282, 54, "T_min=9.85" + deg + "T_max=100" + deg},
      {AineRimula, 0, 374, 53, "T_min=9.85" + deg + "T_max=100" + deg},
      {AineEtyleeniGlykoli, 55, 365, 59, "T_max=150" + deg + "C_min=10.0 %  C_max=50.0 %  "},
      {AineEtyleeniGlykoli, 5, 365, 58, "T_max=150" + deg + "C_min=10.0 %  C_max=50.0 %  "},
      {AineEtyleeniGlykoli, 5, 358, 58, "T_max=150" + deg + "C_min=10.0 %  C_max=50.0 %  "},
      {AineEtyleeniGlykoli, 65, 300, 59, "T_max=150" + deg + "C_min=0.000 %  C_max=60.0 %  "},
      {AineEtyleeniGlykoli, 40, 424, 53, "T_max=150" + deg + "C_min=0.000 %  C_max=60.0 %  "},
      {AineEtyleeniGlykoli, 40, 248, 52, ""},
      {AinePropyleeniGlykoli, 61, 300, 59, "T_max=70.0" + deg + "C_min=0.000 %  C_max=60.0 %  "},
      {AinePropyleeniGlykoli, 30, 344, 53, "T_max=70.0" + deg + "C_min=0.000 %  C_max=60.0 %  "},
      {AineFreezium, 18, 280, 58, "T_max=50.0" + deg + "C_min=19.0 %  C_max=50.0 %  "},
      {AineFreezium, 51, 280, 59, "T_max=50.0" + deg + "C_min=19.0 %  C_max=50.0 %  "},
      {AineFreezium, 30, 324, 53, "T_max=50.0" + deg + "C_min=19.0 %  C_max=50.0 %  "},
      {AineEthylAlcohol, 61, 280, 59, "T_max=50.0" + deg + "C_min=0.000 %  C_max=60.0 %  "},
      {AineEthylAlcohol, 30, 324, 53, "T_max=50.0" + deg + "C_min=0.000 %  C_max=60.0 %  "},
      {AinePekasol50, 60, 356, 53, "T_max=82.0" + deg + "C_min=50.0 %  C_max=100 %  "},
      {AineTyfoxit, 1.3, 280, 58, "T_max=60.0" + deg + "C_min=1.10 g/cm^3  C_max=1.24 g/cm^3  "},
      {AineTyfoxit, 1.0, 280, 58, "T_max=60.0" + deg + "C_min=1.10 g/cm^3  C_max=1.24 g/cm^3  "},
      {AineTyfoxit, 1.15, 334, 53, "T_max=60.0" + deg + "C_min=1.10 g/cm^3  C_max=1.24 g/cm^3  "},
  };
  for (const Case& c : cases) {
    auto m = Make(c.aine, c.C);
    const FatalResult r = Fatal([&] { m->SetLampotila(c.T); });
    EXPECT_EQ(r.number, c.number) << int(c.aine) << " C=" << c.C << " T=" << c.T;
    EXPECT_EQ(r.text, c.text) << int(c.aine) << " C=" << c.C << " T=" << c.T;
    // A refused temperature is not kept: T goes to 0 and the properties to -1, so nothing that
    // looks like a result is left in the fields after the throw.
    EXPECT_EQ(m->T, 0);
    EXPECT_EQ(m->Rho, -1);
    EXPECT_EQ(m->Cp, -1);
    EXPECT_EQ(m->Lambda, -1);
    EXPECT_EQ(m->Myy, -1);
    EXPECT_EQ(m->Nyy, -1);
  }
  // Water at its upper limit is accepted.
  auto water = Make(AineVesi, 0);
  water->SetLampotila(490);
  EXPECT_GT(water->GetRho(), 0);
}

// The lower Pekasol limit acts already at creation and in the concentration setter, before any
// temperature is set, so the text here quotes concentration limits only.
TEST_F(MediaTest, PekasolBelowItsGradesAndEthylAlcoholOutsideItsTable) {
  // Below 50 % there is no freezing point: the medium cannot be made.
  const FatalResult r = Fatal([] { Make(AinePekasol50, 49); });
  EXPECT_EQ(r.number, 58);
  EXPECT_EQ(r.text, "C_min=50.0 %  C_max=100 %  ");
  auto pk = Make(AinePekasol50, 60);
  // The refused setter does not fall back to the earlier 60 %: the two getters after it meet the
  // same error 58.
  EXPECT_EQ(Fatal([&] { pk->SetKonsentraatio(49); }).number, 58);
  EXPECT_EQ(Fatal([&] { pk->GetRho(); }).number, 58);
  EXPECT_EQ(Fatal([&] { pk->GetNyy(); }).number, 58);

  // Unlike Pekasol, ethyl alcohol accepts an impossible concentration when it is created. The
  // failure comes only when the viscosity is calculated, and as an EInternalError, which Fatal
  // would not catch.
  auto ea = Make(AineEthylAlcohol, -1);
  try {
    ea->SetLampotila(290);
    FAIL();
  } catch (const EInternalError& e) {
    EXPECT_STREQ(e.what(), "KD: Internal error 1 in TEthylAlcohol.Calc_Visc() in PAineOm");
  }
}

TEST_F(MediaTest, EthyleneGlycolBlendsItsPartsBetween353And363K) {
  // At 358.15 K the weight of the high part is 0.5: the mean of the two.
  auto eg = Make(AineEtyleeniGlykoli, 30);
  // A weight of 0.5 here fits a linear blend from 353.15 to 363.15 K: (358.15 - 353.15) / 10 =
  // 0.5.
  eg->SetLampotila(358.15);
  TEtyleeniGlykoli_LT low(101325, 30);
  TEtyleeniGlykoli_HT high(101325, 30);
  low.SetLampotila(358.15);
  high.SetLampotila(358.15);
  EXPECT_NEAR(eg->GetRho(), (low.Rho + high.Rho) / 2, 1e-9);
  EXPECT_NEAR(eg->GetCp(), (low.Cp + high.Cp) / 2, 1e-7);
  // The kinematic viscosity is averaged directly. The dynamic one then follows from the blended
  // density, as the 30 % row at 358.15 K in the first test shows: 6.106778e-7 x 1004.7638 =
  // 6.135869e-4.
  EXPECT_NEAR(eg->GetNyy(), (low.Nyy + high.Nyy) / 2, 1e-18);
  // The high part alone refuses a concentration below its grades.
  TEtyleeniGlykoli_HT thin(101325, 5);
  // The object is created without complaint at 5 %; the concentration is refused only once a
  // temperature is set.
  EXPECT_EQ(Fatal([&] { thin.SetLampotila(370); }).number, 58);
}

TEST_F(MediaTest, SettersInvalidateAndCopyKeepsTheState) {
  auto pg = Make(AinePropyleeniGlykoli, 30);
  pg->SetLampotila(290);
  const double rho30 = pg->Rho;
  // A new concentration updates T_min at once but leaves the other properties until a getter needs
  // them. Valid therefore has to be checked before GetRho, which recalculates at the kept 290 K
  // and sets it again.
  pg->SetKonsentraatio(40);
  EXPECT_FALSE(pg->Valid);
  EXPECT_NEAR(pg->T_min, 251.193523709, 1e-8);
  EXPECT_NE(pg->GetRho(), rho30);  // recomputed at the new concentration
  EXPECT_TRUE(pg->Valid);

  // The target starts at 10 % with no temperature, so the equal values below can only have come
  // from the copy.
  auto copy = Make(AinePropyleeniGlykoli, 10);
  copy->CopyFrom(*pg);
  EXPECT_EQ(copy->C, 40);
  EXPECT_EQ(copy->T, 290);
  EXPECT_EQ(copy->Rho, pg->Rho);
  EXPECT_EQ(copy->T_min, pg->T_min);
  EXPECT_TRUE(copy->Valid);

  auto eg = Make(AineEtyleeniGlykoli, 30);
  eg->SetLampotila(358.15);
  auto eg2 = Make(AineEtyleeniGlykoli, 50);
  eg2->CopyFrom(*eg);
  // Setting the temperature again forces a new calculation. The densities agree only if the copy
  // replaced everything the blend is computed from, not just the finished results; otherwise the
  // original 50 % would show.
  eg2->SetLampotila(358.15);
  EXPECT_EQ(eg2->GetRho(), eg->GetRho());

  auto water = Make(AineVesi, 0);
  try {
    // Copying between different substances is a programming error, so it raises EInternalError and
    // not a range error.
    water->CopyFrom(*pg);
    FAIL();
  } catch (const EInternalError& e) {
    EXPECT_STREQ(e.what(), "KD- Internal error: invalid ClassType in CopyFrom() in module PAineOm.");
  }
  // Water keeps 101325 Pa and no concentration.
  water->SetPaine(200000);
  water->SetKonsentraatio(20);
  EXPECT_EQ(water->p, 101325);
  EXPECT_EQ(water->C, 0);
}

TEST_F(MediaTest, MoistAir) {
  TValiaineRec rec;
  rec.Aine = AineIlma;
  rec.Paine = 100000;
  auto medium = CreateValiaine(rec);
  // The reference cast throws std::bad_cast if the factory returned another class. The reference
  // points into the object that medium owns, so medium must outlive it.
  auto& air = dynamic_cast<TIlma&>(*medium);
  EXPECT_EQ(air.p, 100000);
  EXPECT_EQ(air.Phase, PhaseMoistAir);

  // Air at 20 °C, 50 %, 100 kPa worked by hand: p_s = 1e5 exp(11.78 (293.15
  // - 372.79) / (293.15 - 43.15)) = 1e5 exp(-3.7526368) = 2345.5816 Pa,
  // p_w = 1172.7908 Pa, x = 0.622 p_w / (p - p_w) = 0.0073813263; h = 1006 x
  // 20 + (1850 x 20 + 2501000) x = 38853.806 J/kg; ρ = 1.285 (273.15 /
  // 293.15) (98827.209 / 101325) + 1172.7908 x 0.018 / (8.314 x 293.15) =
  // 1.1678158 + 0.0086615 = 1.1764773 kg/m³; cp = -2.7034e-7 T³ + 7.07909e-4
  // T² - 0.315967 T + 1044.66 = 1006.0593 J/(kg K); μ = 1e-6 √T / (85.22974
  // / T + 0.671629 - 2111.475 / T² + 106417 / T³) = 1.8175421e-5 Pa s,
  // ν = μ / ρ = 1.5449019e-5 m²/s.
  air.SetRH_T(293.15, 50);
  // The humidity ratio is what the air keeps between calls; relative humidity, enthalpy and vapour
  // pressure are checked against the same state.
  EXPECT_NEAR(air.x, 0.0073813263, 1e-10);
  EXPECT_NEAR(air.GetRH(), 50, 1e-9);
  EXPECT_NEAR(air.GetH(), 38853.806, 1e-3);
  EXPECT_NEAR(air.p_w, 1172.7908, 1e-4);
  EXPECT_NEAR(air.GetRho(), 1.1764773, 1e-7);
  EXPECT_NEAR(air.GetCp(), 1006.0593, 1e-4);
  EXPECT_NEAR(air.GetNyy(), 1.5449019e-5, 1e-12);
  EXPECT_EQ(air.Notes.Count(), 0);

  // SetLampotila keeps the humidity ratio; SetH_T finds it from h: at 26.85
  // °C, x = (50000 - 1006 x 26.85) / (1850 x 26.85 + 2501000) = 0.0090128780.
  air.SetLampotila(300);
  EXPECT_NEAR(air.x, 0.0073813263, 1e-10);
  air.SetH_T(300, 50000);
  EXPECT_NEAR(air.x, 0.0090128780, 1e-10);

  // Supersaturated air is brought back to saturation, 0.622 x 2345.5816 /
  // (100000 - 2345.5816) = 0.0149399461 at 20 °C; negative x is 0.
  air.SetX_T(293.15, 0.05);
  // An exact comparison is possible because RH is set to the limit when x is cut back, not
  // calculated from the reduced x.
  EXPECT_EQ(air.RH, 100);
  EXPECT_NEAR(air.x, 0.0149399461, 1e-10);
  air.SetX_T(293.15, -0.01);
  EXPECT_EQ(air.x, 0);
  EXPECT_EQ(air.RH, 0);

  // Air has the same two stages as the liquids: 620 K is calculated with note 53, 660 K throws 53.
  air.SetX_T(620, 0);
  EXPECT_TRUE(air.Notes.Contains(53));
  EXPECT_EQ(Fatal([&] { air.SetX_T(660, 0); }).number, 53);
  EXPECT_EQ(Fatal([&] { air.SetX_T(80, 0.001); }).number, 52);
  // After a refusal RH is -100 while p_w and Rho are -1, so code that looks for an invalid state
  // cannot test for one common value.
  EXPECT_EQ(air.RH, -100);
  EXPECT_EQ(air.p_w, -1);
  EXPECT_EQ(air.Rho, -1);
}

TEST_F(MediaTest, UserMediumHasConstantPropertiesAndRecoversAfterARangeError) {
  TValiaineRec rec;
  rec.Aine = AineMuuAine;
  rec.Paine = 250000;
  rec.MuuAine.M_Nimi = "Brine X";
  rec.MuuAine.M_OloMuoto = 0;
  rec.MuuAine.M_Rho = 1100;
  rec.MuuAine.M_cp = 3500;
  rec.MuuAine.M_Lambda = 0.5;
  rec.MuuAine.M_Nyy = 4e-6;
  rec.MuuAine.M_T_JP = 250;
  auto m = CreateValiaine(rec);
  EXPECT_EQ(m->p, 250000);
  // The properties come straight from the record, so the medium is valid before any temperature
  // has been set.
  EXPECT_TRUE(m->Valid);
  for (double T : {260.0, 300.0, 350.0}) {
    m->SetLampotila(T);
    EXPECT_EQ(m->GetRho(), 1100);
    EXPECT_EQ(m->GetCp(), 3500);
    EXPECT_EQ(m->GetLambda(), 0.5);
    // Dynamic viscosity is not in the record; it is derived as 4e-6 x 1100 = 4.4e-3. The Prandtl
    // number follows as 4.4e-3 x 3500 / 0.5 = 30.8.
    EXPECT_NEAR(m->GetMyy(), 4.4e-3, 1e-15);
    EXPECT_NEAR(m->Pr, 4.4e-3 * 3500 / 0.5, 1e-12);
  }
  // The freezing point itself is refused, as with water. The error overwrites the density with -1,
  // so the next accepted temperature has to bring the constants back from the stored record.
  EXPECT_EQ(Fatal([&] { m->SetLampotila(250); }).number, 52);
  EXPECT_EQ(m->Rho, -1);
  m->SetLampotila(280);  // a valid state again: the record's properties
  EXPECT_EQ(m->GetRho(), 1100);
  EXPECT_EQ(m->GetNyy(), 4e-6);

  // The target starts from an empty record, so the name and density show that CopyFrom takes over
  // the record as well as the calculated values.
  auto other = TMuuAine::Create1(TMuuAineRec{}, 101325, 0);
  other->CopyFrom(*m);
  EXPECT_EQ(other->Block.M_Nimi, "Brine X");
  EXPECT_EQ(other->GetRho(), 1100);
}

TEST_F(MediaTest, FactoryBuildsOnePhaseMediaAndUnitTexts) {
  struct Case {
    TAineKoodi aine;
    // A reference is enough, since type_info objects live until the program ends. The typeid of *m
    // below gives the dynamic class, as these classes are polymorphic.
    const std::type_info& type;
  } cases[] = {
      {0, typeid(TMuuAine)},           {1, typeid(TIlma)},          {2, typeid(TVesi)},
      {3, typeid(TEtyleeniGlykoli)},   {4, typeid(TPropyleeniGlykoli)}, {5, typeid(TFreezium)},
      {6, typeid(TPekasol50)},         {7, typeid(TEthylAlcohol)},  {8, typeid(TTyfoxit)},
      {9, typeid(TTemper_20)},         {10, typeid(TTemper_40)},    {11, typeid(TTemper_60)},
      {12, typeid(TRimula)},
  };
  for (const Case& c : cases) {
    TValiaineRec rec;
    rec.Aine = c.aine;
    rec.Paine = 200000;
    // The concentration must be one the medium can be created with: Pekasol throws below 50 %, and
    // Tyfoxit takes a density between 1.10 and 1.24 g/cm^3.
    rec.Konsentraatio = c.aine == AineTyfoxit ? 1.15 : c.aine == AinePekasol50 ? 60 : 30;
    auto m = CreateValiaine(rec);
    EXPECT_EQ(typeid(*m), c.type) << int(c.aine);
    EXPECT_EQ(m->Aine, c.aine);
    // Only the user medium (0) and air (1) keep the 200000 Pa of the record; the liquids stay at
    // 101325 Pa.
    EXPECT_EQ(m->p, c.aine <= AineIlma ? 200000 : 101325) << int(c.aine);
  }
  // These codes must raise an error rather than return an empty pointer, so callers need no null
  // check for them.
  for (int32_t aine : {16, 18, 25, 27, 30, 34, 36, 39, 40, 255}) {
    TValiaineRec rec;
    rec.Aine = static_cast<TAineKoodi>(aine);
    try {
      CreateValiaine(rec);
      ADD_FAILURE() << aine;
    } catch (const EInternalError& e) {
      EXPECT_STREQ(e.what(), "KD- Internal error: Invalid \"Aine\" in CreateValiaine() in module PRefrP");
    }
  }
  // Codes without an adjustable concentration give an empty text, so a caller can append the unit
  // without a special case.
  for (int32_t aine = 0; aine < kAineCount; ++aine) {
    const std::string expected = aine >= 3 && aine <= 7 ? "%" : aine == 8 ? "g/cm^3" : "";
    EXPECT_EQ(AineUnitText(aine), expected) << aine;
  }
}
