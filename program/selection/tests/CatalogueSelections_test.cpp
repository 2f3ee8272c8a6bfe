// Selections over the whole catalogue in the program folder, run as the
// selection windows run them: each window's own default records with every
// series it allows ticked lists alternatives without an error, and so do
// duties across each product kind's range in realistic conditions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "../../data/tests/ProgramCatalogue.h"
#include "CatalogueSource.h"
#include "KdTestEnv.h"
#include "P2fCalc2.h"
#include "PEvSelF1Rules.h"
#include "PLCCalc1_Engines.h"
#include "PLCGlob.h"
#include "PLCSelF1Rules.h"
#include "POrbisDB.h"
#include "PPuhIEC.h"
#include "PRefrP.h"
#include "InfoPageSelections.h"
#include "SelectionDuties.h"
#include "platform/NumberText.h"

namespace {

constexpr double Kelvin = 273.15;

using CatalogueSelections = TProgramCatalogueTest;

using infopage::OnePhaseDefaults;
using infopage::TRun;
using infopage::TwoPhaseDefaults;
using infopage::RunTwoPhase;

TRun RunOnePhase(int32_t mode, const TInputRec& in, const TDefRec& def) {
  int32_t checkError = 0;
  TRun run = infopage::RunOnePhase(mode, in, def, &checkError);
  EXPECT_EQ(checkError, 0);
  return run;
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) out += t + "; ";
  return out;
}

// The capacity a window compares: total, or sensible when asked.
double Compared(const TInputRec& in, const TValintaRec& r) { return std::fabs(in.VertTeho ? r.Peff : r.Ptot); }

// Every record of a one-phase run lies in the engine's capacity window: the
// tolerances around the capacity asked, where a window limit below 2 kW
// becomes 100 W (lowest) and 2.5 kW (highest).
void ExpectInTheWindow(const TInputRec& in, const TDefRec& def, const TRun& run) {
  const double asked = std::max(in.Ptot_haluttu, in.Peff_haluttu);
  double lo = def.DTeho_alas * asked, hi = def.DTeho_ylos * asked;
  if (lo < 2000) lo = 100;
  if (hi < 2000) hi = 2500;
  for (const TValintaRec& r : run.Records) {
    EXPECT_GE(Compared(in, r), lo * 0.999) << r.TyyppiStr.Str();
    EXPECT_LE(Compared(in, r), hi * 1.001) << r.TyyppiStr.Str();
  }
}

}  // namespace

TEST_F(CatalogueSelections, EveryWindowsDefaultsWithEverySeriesListAlternatives) {
  for (int32_t mode = 0; mode < 3; ++mode) {
    SCOPED_TRACE("one-phase mode " + std::to_string(mode));
    TInputRec in;
    TDefRec def;
    OnePhaseDefaults(mode, in, def);
    const TRun run = RunOnePhase(mode, in, def);
    EXPECT_TRUE(run.Errors.empty()) << Joined(run.Errors);
    ASSERT_FALSE(run.Records.empty());
    ExpectInTheWindow(in, def, run);
  }
  for (int32_t mode = 0; mode < 3; ++mode) {
    SCOPED_TRACE("two-phase mode " + std::to_string(mode));
    TInputRec in;
    TDefRec def;
    TwoPhaseDefaults(mode, in, def);
    const TRun run = RunTwoPhase(mode, in, def);
    EXPECT_TRUE(run.Errors.empty()) << Joined(run.Errors);
    ASSERT_FALSE(run.Records.empty());
  }
}

namespace {

// A duty over a window's defaults: the capacity asked and the conditions.
struct TDuty {
  const char* Name;
  double kW;
  double AirC, RH;
  double FluidInC, FluidOutC;  // one-phase fluid; two-phase: the refrigerant at FluidInC
  double Concentration = 0;    // of the glycol, % (0: the window's)
};

// Every allowed series ticked, the window's tolerances, and the duty.
void ApplyDuty(const TDuty& d, TInputRec& in) {
  in.Ptot_haluttu = in.Peff_haluttu = d.kW * 1000;
  in.T1_i = d.AirC + Kelvin;
  in.RH1_i = d.RH;
  in.T1_p = d.FluidInC + Kelvin;
  in.T2_p_haluttu = d.FluidOutC + Kelvin;
  in.T2_i_haluttu = in.T1_i;
  in.T_refr = d.FluidInC + Kelvin;
  if (d.Concentration > 0) in.Neste.Konsentraatio = d.Concentration;
}

}  // namespace

// Dry coolers from 5 to 400 kW with glycol at 40/35 °C or warmer, air
// coolers from 1 to 30 kW for cold rooms and freezer rooms, free-convection
// brine coolers from 0.3 to 4 kW.
TEST_F(CatalogueSelections, OnePhaseDutiesAcrossEachKindsRangeListAlternatives) {
  struct TKind {
    int32_t Mode;
    std::vector<TDuty> Duties;
  };
  const TKind kinds[] = {
      {0,
       {{"small dry cooler", 5, 25, 40, 40, 35},
        {"process cooling", 30, 28, 40, 45, 38},
        {"plant cooling", 80, 25, 40, 40, 35},
        {"large dry cooler", 200, 25, 40, 42, 36},
        {"data centre", 400, 27, 40, 40, 33}}},
      {1,
       {{"chiller cabinet", 1, 4, 85, -4, 0},
        {"cold room", 4, 2, 85, -6, -2},
        {"large cold room", 12, 0, 90, -8, -4},
        {"freezer room", 8, -18, 90, -28, -24, 50},
        {"cold store", 30, 0, 90, -8, -4}}},
      {2,
       {{"chiller cabinet", 0.3, 6, 70, -2, 2},
        {"cold room", 1.2, 2, 80, -8, -4},
        {"default room", 2, 8, 60, -2, 2},
        {"large cold room", 3, 2, 80, -8, -4},
        {"storage room", 4, 4, 80, -6, -2}}},
  };
  for (const TKind& kind : kinds) {
    for (const TDuty& d : kind.Duties) {
      SCOPED_TRACE(std::string(d.Name) + ", " + std::to_string(d.kW) + " kW");
      TInputRec in;
      TDefRec def;
      OnePhaseDefaults(kind.Mode, in, def);
      ApplyDuty(d, in);
      const TRun run = RunOnePhase(kind.Mode, in, def);
      EXPECT_TRUE(run.Errors.empty()) << Joined(run.Errors);
      ASSERT_FALSE(run.Records.empty());
      ExpectInTheWindow(in, def, run);
    }
  }
}

// Condensers from 5 to 400 kW, unit air coolers from 1 to 40 kW for cold
// rooms and freezer rooms (R404A) and ammonia cold stores, free-convection
// DX coolers from 0.3 to 4 kW.
TEST_F(CatalogueSelections, TwoPhaseDutiesAcrossEachKindsRangeListAlternatives) {
  struct TKind {
    int32_t Mode;
    TAineKoodi Refrigerant;
    std::vector<TDuty> Duties;
  };
  const TKind kinds[] = {
      {0, AineR404A,
       {{"small condenser", 5, 25, 40, 40, 0},
        {"supermarket", 60, 30, 40, 45, 0},
        {"cold store plant", 150, 25, 40, 40, 0},
        {"large plant", 400, 25, 40, 40, 0},
        {"R134a chiller", 30, 32, 40, 47, 0}}},
      {0, AineR717, {{"ammonia plant", 120, 25, 40, 40, 0}}},
      {1, AineR404A,
       {{"chiller cabinet", 1, 2, 85, -6, 0},
        {"cold room", 5, 0, 85, -8, 0},
        {"freezer unit cooler", 10, -18, 90, -25, 0},
        {"large cold room", 25, 2, 85, -6, 0},
        {"cold store", 40, 0, 90, -8, 0}}},
      {1, AineR717, {{"ammonia cold store", 30, 0, 90, -8, 0}, {"ammonia freezer", 20, -20, 90, -28, 0}}},
      {2, AineR404A,
       {{"chiller cabinet", 0.3, 4, 80, -4, 0},
        {"cold room", 0.8, 2, 80, -6, 0},
        {"default room", 2, 2, 80, -6, 0},
        {"large cold room", 3, 4, 80, -4, 0},
        {"storage room", 4, 2, 80, -6, 0}}},
  };
  for (const TKind& kind : kinds) {
    for (const TDuty& d : kind.Duties) {
      SCOPED_TRACE(std::string(d.Name) + ", " + std::to_string(d.kW) + " kW");
      TInputRec in;
      TDefRec def;
      TwoPhaseDefaults(kind.Mode, in, def);
      in.Neste.Aine = kind.Refrigerant;
      ApplyDuty(d, in);
      const TRun run = RunTwoPhase(kind.Mode, in, def);
      EXPECT_TRUE(run.Errors.empty()) << Joined(run.Errors);
      ASSERT_FALSE(run.Records.empty());
    }
  }
}

// The condensers whose fan has no model (rated by their catalogue air flow,
// made to order) are listed with the B products.
TEST_F(CatalogueSelections, CondensersWithoutAFanModelListWithTheBProducts) {
  TInputRec in;
  TDefRec def;
  TwoPhaseDefaults(0, in, def);
  def.SarjaSet = TSarjaSet{56};
  def.BTuotteetOK = true;
  ApplyDuty({"small condenser", 8, 25, 40, 40, 0}, in);
  const TRun run = RunTwoPhase(0, in, def);
  EXPECT_TRUE(run.Errors.empty()) << Joined(run.Errors);
  bool withoutModel = false;
  for (const TValintaRec& r : run.Records) withoutModel = withoutModel || r.DBPuhID == 1;
  EXPECT_TRUE(withoutModel);
}

// The fans whose model knows no current of its own (the Ø254 single-curve
// fan of the indirect air coolers of series 14 and of the NZ evaporators,
// series 9) carry the current of their catalogue row, not 0 A; the rated
// input is the model's, the one the catalogue row gives too.
TEST_F(CatalogueSelections, AFanModelWithoutACurrentKeepsTheCatalogueRowsCurrent) {
  struct TCase {
    bool twoPhase;
    int32_t mode, series;
  } cases[] = {{false, 1, 14}, {true, 1, 9}};
  for (const TCase& c : cases) {
    SCOPED_TRACE("series " + std::to_string(c.series));
    TInputRec in;
    TDefRec def;
    if (c.twoPhase) {
      TwoPhaseDefaults(c.mode, in, def);
    } else {
      OnePhaseDefaults(c.mode, in, def);
    }
    def.SarjaSet = TSarjaSet{c.series};
    const TRun run = c.twoPhase ? RunTwoPhase(c.mode, in, def) : RunOnePhase(c.mode, in, def);
    ASSERT_FALSE(run.Records.empty()) << Joined(run.Errors);
    const std::vector<kdtest::TSourceRow> fans = kdtest::SourceTable("series", c.series, "PU");
    for (const TValintaRec& r : run.Records) {
      SCOPED_TRACE(r.TyyppiStr.Str());
      std::vector<kdtest::TSourceRow> row =
          kdtest::SourceRowsWhere(fans, "1200", std::to_string(r.DBLohkoNdx));
      row = kdtest::SourceRowsWhere(row, "1115", std::to_string(r.DBPuhID));
      ASSERT_FALSE(row.empty());
      // diameter|speed|kW|A
      const std::string text = row.front().at("1606");
      const size_t lastBar = text.rfind('|'), kwBar = text.rfind('|', lastBar - 1);
      ASSERT_NE(kwBar, std::string::npos) << text;
      EXPECT_NEAR(r.PuhTP_I_max, std::atof(text.substr(lastBar + 1).c_str()), 1e-4) << text;
      EXPECT_GT(r.PuhTP_I_max, 0.0f);
      EXPECT_NEAR(r.PuhTP_P_nim / 1000, std::atof(text.substr(kwBar + 1, lastBar - kwBar - 1).c_str()), 5e-4)
          << text;
    }
  }
}

// Every unit a two-phase selection lists has a sound level of its own fans
// and a designation no other listed unit has: the unit coolers of two fan
// speeds (NV), and the flooded ammonia coolers (NVZZ), which the sound
// check must rate rather than pass at 0 dB(A).
TEST_F(CatalogueSelections, EveryListedUnitHasItsFansSoundAndADesignationOfItsOwn) {
  struct TCase {
    const char* Name;
    int32_t Series;
    double Q;  // W
    bool Flooded;
  };
  for (const TCase& c : {TCase{"unit coolers of two speeds", 10, 20000, false},
                         TCase{"flooded ammonia coolers", 54, 40000, true}}) {
    SCOPED_TRACE(c.Name);
    TInputRec in;
    TDefRec def;
    seltest::EvaporatorDuty(in, def, c.Q);
    if (c.Flooded) {
      in.Neste.Aine = AineR717;
      in.Kiertoluku = 4;
      in.HoyrKayttoTapa = 1;
    }
    def.DTeho_alas = 0.5;
    def.DTeho_ylos = 2.0;
    def.SarjaSet = TSarjaSet{static_cast<uint8_t>(c.Series)};
    in.AaniTarkastelu = true;
    in.Max_Lp = 90;
    const TRun run = RunTwoPhase(1, in, def);
    EXPECT_TRUE(run.Errors.empty()) << Joined(run.Errors);
    ASSERT_GT(run.Records.size(), 1u);
    std::vector<std::string> names;
    for (const TValintaRec& r : run.Records) {
      // A fan of 254 mm or more, 10 m away, is heard well above 30 dB(A).
      EXPECT_GT(r.Lp_a, 30.0) << r.TyyppiStr.Str();
      EXPECT_LE(r.Lp_a, 90.0) << r.TyyppiStr.Str();
      names.push_back(r.TyyppiStr.Str());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << Joined(names);
  }
}

// The dry coolers and condensers listed for realistic duties run their fans
// within their motors' shaft load: none carries the motor-overload note, in
// air warmer than the catalogue's rating point, where the fans draw less,
// or colder, where they draw more and the motor is allowed more by the same
// share of the density.
TEST_F(CatalogueSelections, ListedDryCoolersAndCondensersRunTheirFansWithinTheirMotors) {
  struct TCase {
    bool TwoPhase;
    TAineKoodi Refrigerant;  // the two-phase cases
    TDuty Duty;
  };
  const TCase cases[] = {
      {false, 0, {"dry cooler in summer air", 150, 32, 40, 40, 35, 35}},
      {false, 0, {"dry cooler at the rating point", 80, 25, 40, 40, 35, 35}},
      {false, 0, {"dry cooler in mild air", 200, 18, 50, 35, 28, 35}},
      {false, 0, {"data centre", 400, 27, 40, 40, 33, 35}},
      {true, AineR404A, {"cold store plant", 150, 25, 40, 40, 0}},
      {true, AineR404A, {"supermarket in summer", 60, 32, 40, 47, 0}},
      {true, AineR404A, {"large plant in mild air", 400, 18, 50, 35, 0}},
      {true, AineR717, {"ammonia plant", 120, 25, 40, 40, 0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Duty.Name) + ", " + std::to_string(c.Duty.kW) + " kW");
    TInputRec in;
    TDefRec def;
    if (c.TwoPhase) {
      TwoPhaseDefaults(0, in, def);
      in.Neste.Aine = c.Refrigerant;
    } else {
      OnePhaseDefaults(0, in, def);
    }
    ApplyDuty(c.Duty, in);
    const TRun run = c.TwoPhase ? RunTwoPhase(0, in, def) : RunOnePhase(0, in, def);
    EXPECT_TRUE(run.Errors.empty()) << Joined(run.Errors);
    ASSERT_FALSE(run.Records.empty());
    for (const TValintaRec& r : run.Records) {
      ASSERT_NE(r.Virheet, nullptr);
      EXPECT_FALSE(r.Virheet->Contains(NoteMotorLoadTooLarge)) << r.TyyppiStr.Str();
    }
  }
}

// The series whose designations name no fin, and the large condensers and
// dry coolers, list units of their standard fin pitch, no B products,
// when the window leaves the B products out.
TEST_F(CatalogueSelections, EachSeriesListsItsStandardPitchUnitsWithoutTheBProducts) {
  struct TCase {
    bool TwoPhase;
    int32_t Mode;
    int32_t Series;
    TDuty Duty;
  };
  const TCase cases[] = {
      {false, 1, 16, {"ceiling cooler", 2, 0, 90, -8, -5}},
      {false, 1, 27, {"small ceiling cooler", 1.5, 0, 90, -8, -5}},
      {false, 0, 53, {"large dry cooler", 400, 25, 40, 40, 35}},
      {true, 0, 52, {"large condenser", 400, 25, 40, 40, 0}},
      {true, 2, 58, {"free-convection cooler", 2, 8, 80, 0, 0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE("series " + std::to_string(c.Series) + ", " + c.Duty.Name);
    TInputRec in;
    TDefRec def;
    if (c.TwoPhase) {
      TwoPhaseDefaults(c.Mode, in, def);
      in.Neste.Aine = AineR404A;
    } else {
      OnePhaseDefaults(c.Mode, in, def);
    }
    ApplyDuty(c.Duty, in);
    def.SarjaSet = TSarjaSet{static_cast<uint8_t>(c.Series)};
    def.BTuotteetOK = false;
    const TRun run = c.TwoPhase ? RunTwoPhase(c.Mode, in, def) : RunOnePhase(c.Mode, in, def);
    EXPECT_TRUE(run.Errors.empty()) << Joined(run.Errors);
    const auto standard = std::count_if(run.Records.begin(), run.Records.end(), [](const TValintaRec& r) {
      return !r.BTuote && r.TyyppiStr.Str().find("E-") == std::string::npos;
    });
    EXPECT_GT(standard, 0) << run.Records.size() << " listed";
  }
}

namespace {

// The capacity range a series' info page states (its English text in the
// program folder: "Capacities 51 to 850 kW, ..."), kW; none when the page
// states none.
bool StatedRange(int32_t series, std::string& low, std::string& high) {
  char name[16];
  std::snprintf(name, sizeof name, "/Sarj%02dE.txt", static_cast<int>(series));
  std::ifstream file(kdtest::ProgramDir() + name);
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::smatch m;
  if (!std::regex_search(text, m, std::regex(R"(Capacit(?:y|ies) ([0-9.]+)(?: to ([0-9.]+))? kW)"))) return false;
  low = m[1];
  high = m[2].matched ? m[2].str() : low;
  return true;
}

double Number(const std::string& text) {
  double x = 0;
  EXPECT_TRUE(platform::TextToNumber(text, x)) << text;
  return x;
}

// Whether a stated number is the value rounded to the digits it shows.
bool RoundsTo(const std::string& stated, double value) {
  const size_t point = stated.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(stated.size() - point - 1);
  return std::fabs(Number(stated) - value) <= 0.5 * std::pow(10.0, -decimals) + 1e-9;
}

}  // namespace

// Every info page's capacity range is what the series' own selection lists
// at the page's conditions, as a user checks a page: asked for capacities
// from the smallest to the largest any unit has, the smallest and the
// largest unit listed rate the page's two numbers.
TEST_F(CatalogueSelections, EveryInfoPagesCapacityRangeIsWhatItsSeriesSelectionLists) {
  const int32_t allSeries[] = {9,  10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30,
                               32, 34, 36, 37, 38, 39, 44, 45, 48, 49, 50, 51, 52, 53, 54, 56, 57, 58, 59};
  for (int32_t series : allSeries) {
    SCOPED_TRACE("series " + std::to_string(series));
    std::string low, high;
    ASSERT_TRUE(StatedRange(series, low, high));
    std::vector<std::string> errors;
    const auto listed = infopage::ListedAtPage(series, infopage::PageSpanFromKw, infopage::PageSpanToKw, errors);
    ASSERT_FALSE(listed.empty());
    auto [smallest, largest] = std::minmax_element(listed.begin(), listed.end(), [](const auto& a, const auto& b) {
      return a.second.Kw < b.second.Kw;
    });
    EXPECT_TRUE(RoundsTo(low, smallest->second.Kw))
        << "the page's smallest " << low << " kW, listed " << smallest->first << " of " << smallest->second.Kw << " kW";
    EXPECT_TRUE(RoundsTo(high, largest->second.Kw))
        << "the page's largest " << high << " kW, listed " << largest->first << " of " << largest->second.Kw << " kW";
  }
}
