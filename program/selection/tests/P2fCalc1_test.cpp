// The two-phase selection engines: the duty window, the factors, the
// catalogue capacity look-up on a small table, and full selections of every
// two-phase product kind over the catalogue in the program folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include "CatalogueSource.h"

#include "KdTestEnv.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../rating/tests/RatingChecks.h"
#include "P2fCalc1.h"
#include "P2fCalc2.h"
#include "PAineOm.h"
#include "POrbisDB.h"
#include "PRefrP.h"
#include "PUIGlob.h"
#include "SelectionDuties.h"
#include "platform/Messages.h"

namespace fs = std::filesystem;

namespace {

TEST(TwoPhaseDutyWindow, WidensSmallAndNarrowWindows) {
  struct TCase {
    double Q, Down, Up, Min, Max;
  };
  for (const TCase& c : {TCase{1000, 0.93, 1.1, 1, 4000}, TCase{20000, 0.93, 1.1, 18000, 23000},
                         TCase{100000, 0.9, 1.2, 90000, 120000}}) {
    SCOPED_TRACE(c.Q);
    const TDutyWindow2f w = DutyWindow2f(c.Q, 0.5 * c.Q, c.Down, c.Up);
    EXPECT_EQ(w.Q_req, c.Q);
    EXPECT_NEAR(w.Q_min, c.Min, 1e-9);
    EXPECT_NEAR(w.Q_max, c.Max, 1e-9);
  }
}

TEST(TwoPhaseFactors, EvaporatorCatalogueAndFreeConvection) {
  struct TEvap {
    double RH, T_air, Factor;
  };
  // Worked by hand: at 260 K 0.0055556 * 260 = 1.444456, less 0.3675 gives
  // 1.076956; at 275.15 K 0.04 * 275.15 = 11.006, less 9.776 gives 1.23.
  for (const TEvap& c : {TEvap{80, 273.15, 1.15}, TEvap{15, 273.15, 1.0}, TEvap{15, 290, 1.0},
                         TEvap{50, 280, 1.35}, TEvap{50, 240, 1.0}, TEvap{50, 260, 1.076956},
                         TEvap{50, 275.15, 1.23}}) {
    SCOPED_TRACE(c.T_air);
    // The factor depends on the air temperature ITD + T_refr only.
    EXPECT_NEAR(EvaporatorFactor(c.RH, c.T_air - 263.15, 263.15), c.Factor, 1e-9);
    EXPECT_NEAR(EvaporatorFactor(c.RH, c.T_air - 250.0, 250.0), c.Factor, 1e-9);
  }
  struct TCat {
    int32_t Series;
    double K0, K1, K2;
  };
  for (const TCat& c : {TCat{9, 1, 0, 0}, TCat{12, 1, 1.1, 0}, TCat{36, 0.8, 1, 0.95}, TCat{54, 0.85, 1, 0.95},
                        TCat{18, 0, 0, 0}}) {
    SCOPED_TRACE(c.Series);
    EXPECT_EQ(CatalogueFactor(c.Series, 0), c.K0);
    EXPECT_EQ(CatalogueFactor(c.Series, 1), c.K1);
    EXPECT_EQ(CatalogueFactor(c.Series, 2), c.K2);
  }
  EXPECT_EQ(FreeConvDxFactor(0), 0.003441);
  // 8 K: 8^1.48752 = 16 * 2^0.46256 = 16 * 1.377985 = 22.04776; times 0.0452
  // is 0.996559, plus 0.003441 gives 1.000000 (the 8 K row is the
  // catalogue's own).
  EXPECT_NEAR(FreeConvDxFactor(8), 0.9999996, 1e-6);
  EXPECT_EQ(FreeConvDxFactor(40), 2.3);

  TValiaineRec user;
  user.Aine = 0;
  user.MuuAine.M_p_c = 0.9;
  TValiaineRec code18;
  code18.Aine = 18;
  TValiaineRec r22;
  r22.Aine = AineR22;
  EXPECT_EQ(RefrigerantGroup(user).Group, 15);
  EXPECT_EQ(RefrigerantGroup(user).Factor, 0.9);
  EXPECT_EQ(RefrigerantGroup(code18).Group, 13);
  EXPECT_EQ(RefrigerantGroup(r22).Group, AineR22);
  EXPECT_EQ(RefrigerantGroup(r22).Factor, 1.0);
}

// Two DT1 groups, 6 K and 8 K, each at 263 and 268 K.
const std::vector<TCatalogueRow> kTable = {{6, 263, 3.0}, {6, 268, 4.0}, {8, 263, 5.0}, {8, 268, 7.0}};

TEST(CatalogueCapacity, GroupToleranceInterpolationAndOutsideTheTable) {
  struct TCase {
    const char* Name;
    double ITD, T_refr;
    bool Inside;
    double kW;
  };
  for (const TCase& c : {
           TCase{"just below the upper group: it alone", 7.97, 263, true, 5.0},
           TCase{"just above the lower group: it alone", 6.03, 263, true, 3.0},
           TCase{"halfway between the groups", 7.0, 263, true, 4.0},
           TCase{"below the first group, no tolerance", 5.98, 263, false, 0},
           TCase{"above the last group within the tolerance", 8.04, 263, true, 5.0},
           TCase{"above the last group beyond the tolerance", 8.1, 263, false, 0},
           TCase{"a temperature between rows: the real temperature", 8.0, 263.4, true, 5.0 + 0.4 / 5 * 2},
           TCase{"a whole temperature on a row", 8.0, 268.0, true, 7.0},
           TCase{"interpolated in both", 7.0, 265.5, true, 0.5 * (3.5 + 6.0)},
           TCase{"below the temperatures of the group", 8.0, 262.0, false, 0},
           TCase{"above the top row, m on it: the top row", 8.0, 268.5, true, 7.0},
           TCase{"above the top rows of both groups", 7.0, 268.9, true, 0.5 * (4.0 + 7.0)},
           TCase{"above the temperatures of the group", 8.0, 269.0, false, 0},
       }) {
    SCOPED_TRACE(c.Name);
    double kW = -1;
    EXPECT_EQ(CatalogueCapacity(kTable, c.ITD, c.T_refr, kW), c.Inside);
    if (c.Inside) {
      EXPECT_NEAR(kW, c.kW, 1e-9);
    }
  }
  double kW = 0;
  EXPECT_FALSE(CatalogueCapacity({}, 7, 263, kW)) << "no rows: outside, not a capacity read before";
}

// ---------------------------------------------------------------------------
// Full selections.

class TRecordingHost : public TSelectionHost {
 public:
  void ShowGeneralError(const EKDGeneralError& e) override {
    Errors.push_back("error " + std::to_string(e.ErrNum) + (e.ExtraText.empty() ? "" : " " + e.ExtraText));
  }
  void ShowException(const std::exception& e) override { Errors.push_back(e.what()); }
  bool AskContinue() override {
    Errors.push_back("continue?");
    return Answer;
  }
  void SeriesStarted(const TSeriesNotice& n) override { Series.push_back(n.Code); }
  void Yield() override {}
  std::vector<std::string> Errors;
  std::vector<std::string> Series;  // the series notices
  bool Answer = false;              // to the question after an error
};

std::vector<TValintaRec> Records(TDB2Valinta& e) {
  std::vector<TValintaRec> out;
  for (int32_t i = 0; i < e.List().Count(); ++i) {
    TValintaRec r;
    e.List().Get(i, r);
    out.push_back(r);
  }
  return out;
}

using seltest::CondenserDuty;
using seltest::EvaporatorDuty;

class TwoPhaseSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kdtest::ProgramDir() + "/AkDatab.DDX")) << kdtest::ProgramDir();
    SetProductDBFolder(kdtest::ProgramDir());
  }
  void TearDown() override { SetProductDBFolder(""); }

  T2fDB2Valinta& Run(int32_t mode, int32_t series) {
    Engine = CreateTwoPhaseEngine(&Host, mode);
    return RunEngine(series);
  }
  T2fDB2Valinta& RunEngine(int32_t series) {
    Engine->SetInput(TSarjaSet{series}, In, 0, Def);
    Engine->Execute();
    return *Engine;
  }
  // Runs the engine of a mode over a series, which shows no error and
  // lists units accepted and sorted (ExpectAcceptedAndSorted); their
  // records.
  std::vector<TValintaRec> Listed(int32_t mode, int32_t series) {
    T2fDB2Valinta& e = Run(mode, series);
    EXPECT_TRUE(Host.Errors.empty()) << Host.Errors.front();
    EXPECT_GT(e.List().Count(), 0);
    ExpectAcceptedAndSorted(e);
    return Records(e);
  }

  // Every record lies in the window, carries its objects and designation,
  // and the list is in its sort order.
  void ExpectAcceptedAndSorted(T2fDB2Valinta& e) {
    const TValintaList& list = e.List();
    for (int32_t i = 0; i < list.Count(); ++i) {
      TValintaRec r;
      list.Get(i, r);
      SCOPED_TRACE(r.TyyppiStr.Str() + " " + std::to_string(r.DBLohkoNdx) + "/" + std::to_string(r.DBLJako));
      const double compared = In.VertTeho == 1 ? r.Peff : r.Ptot;
      EXPECT_GE(compared, e.Q_min);
      EXPECT_LE(compared, e.Q_max);
      EXPECT_NE(r.Virheet, nullptr);
      ASSERT_NE(r.Elementti, nullptr);
      EXPECT_FALSE(r.TyyppiStr.Str().empty());
      EXPECT_FALSE(r.PutkMerk.Str().empty());
      EXPECT_GT(r.Hinta, 0);
      EXPECT_EQ(r.TuoteSarja, e.FCurrSarja);
      if (i + 1 < list.Count()) {
        EXPECT_LE(list.GetVal(i, 1), list.GetVal(i + 1, 1));
      }
    }
  }

  TRecordingHost Host;
  TInputRec In;
  TDefRec Def;
  std::unique_ptr<T2fDB2Valinta> Engine;
};

TEST_F(TwoPhaseSelection, EvaporatorsTakeTheirCapacityFromTheCatalogueTable) {
  EvaporatorDuty(In, Def, 2500);
  const std::vector<TValintaRec> listed = Listed(1, 9);
  // ITD 10 K is a catalogue group; -10 °C lies between the table's rows at
  // 263 and 273 K, interpolated in the temperature; the total capacity
  // takes the evaporator factor at 0 °C. The expected capacities, circuit
  // names and connections come from the catalogue's source tables.
  const double E = 0.04 * 273.15 - 9.776;
  const auto refr = kdtest::SourceRowsWhere(
      kdtest::SourceRowsWhere(kdtest::SourceTable("refr", 9, "H1"), "1204", std::to_string(MediumNumber(13))),
      "1130", "10");
  const auto p2 = kdtest::SourceTable("series", 9, "P2");
  auto row = [&](const TValintaRec& r, int32_t temperature) {
    for (const auto& x : refr) {
      if (x.at("1200") == std::to_string(r.DBLohkoNdx) && x.at("1117") == std::to_string(r.DBLJako) &&
          x.at("1131") == std::to_string(temperature)) {
        return x;
      }
    }
    ADD_FAILURE() << "no row at " << temperature;
    return kdtest::TSourceRow{};
  };
  for (const TValintaRec& r : listed) {
    SCOPED_TRACE(r.TyyppiStr.Str());
    const kdtest::TSourceRow lo = row(r, 263), hi = row(r, 273);
    const double c263 = kdtest::SourceNumber(lo, "1312"), c273 = kdtest::SourceNumber(hi, "1312");
    const double sensible = 1000 * (c263 + (263.15 - 263) / 10 * (c273 - c263));
    EXPECT_NEAR(r.Peff, sensible, 0.003 * sensible);
    EXPECT_NEAR(r.Ptot, E * r.Peff, 1e-6 * r.Ptot);
    EXPECT_NEAR(r.SHR_i, 1 / E, 1e-12);
    // Both circuit rows of a unit give one capacity: the first, whose name
    // the catalogue row carries, is taken.
    EXPECT_EQ(r.PutkMerk.Str(), lo.at("1627").substr(0, 4));
    EXPECT_EQ(r.BTuote, r.DBLJako == 35) << "the series' standard fin pitches are 25 and 55";
    const auto circuit = kdtest::SourceRowsWhere(
        kdtest::SourceRowsWhere(p2, "1200", std::to_string(r.DBLohkoNdx)), "1627", lo.at("1627"));
    ASSERT_EQ(circuit.size(), 1u);
    EXPECT_EQ(r.Yhde_in.Str(), circuit[0].at("1128") + "x\xC3\x98" + circuit[0].at("1628"));
    // The candidate set-up ran without the sound check: the fan's point and
    // an outlet colder than the inlet.
    EXPECT_GT(r.PuhTP_qV_tot, 0);
    EXPECT_LT(r.T2_i, In.T1_i);
    EXPECT_GT(r.T2_i, In.T_refr);
  }
}

TEST_F(TwoPhaseSelection, EvaporatorsOutsideTheirCatalogueEndWithTheErrorAndNoList) {
  EvaporatorDuty(In, Def, 2500);
  In.T_refr = 218.15;  // below the table's temperatures (from 223 K)
  In.T1_i = 228.15;
  T2fDB2Valinta& e = Run(1, 9);
  EXPECT_EQ(Host.Errors, (std::vector<std::string>{"error 2106"}));
  EXPECT_EQ(e.List().Count(), 0);
}

TEST_F(TwoPhaseSelection, AConnectionLookUpThatFindsNothingKeepsTheDataFound) {
  // The duty kind 1 reads no connection data for series 9: each look-up
  // finds nothing, after ratings inside the table.
  EvaporatorDuty(In, Def, 2500);
  In.HoyrKayttoTapa = 1;
  Def.KarsintaPaalla = false;
  T2fDB2Valinta& e = Run(1, 9);
  EXPECT_TRUE(Host.Errors.empty()) << Host.Errors.front();
  ASSERT_GT(e.List().Count(), 0);
  for (const TValintaRec& r : Records(e)) {
    EXPECT_TRUE(r.BTuote);
    EXPECT_EQ(r.PutkMerk.Str(), "(e)");
    EXPECT_EQ(r.Ptot, 0) << "the series has no catalogue factor for the duty kind";
  }
}

TEST_F(TwoPhaseSelection, CondensersScaleTheirCatalogueRow) {
  CondenserDuty(In, Def, 100000);
  const std::vector<TValintaRec> listed = Listed(0, 18);
  // By hand: ITD 313.15 - 298.15 = 15 K gives a = 15 / 15 = 1; air at
  // 298.15 K gives b = 1.5963 - 0.002 * 298.15 = 1.5963 - 0.5963 = 1; the
  // refrigerant factor of R404A is 1: the capacity is the catalogue row's.
  for (const TValintaRec& r : listed) {
    SCOPED_TRACE(r.TyyppiStr.Str());
    // P_nim is the catalogue row's capacity in its own unit, kW.
    EXPECT_NEAR(r.Ptot, r.P_nim * 1000, 1e-6 * r.Ptot);
    EXPECT_EQ(r.Ptot, r.Peff);
    EXPECT_GT(r.T2_i, In.T1_i);
    EXPECT_GT(r.Lp_a, 0) << "sound with the series' corrections";
    EXPECT_GT(r.PuhTP_P_otto, 0);
    ASSERT_NE(r.Elementti->LauhdutinYhteet, nullptr);
  }
}

TEST_F(TwoPhaseSelection, WithoutHandlersTheCounterNoticesGoToTheWalkAndTheRunEnds) {
  // Notices at the highest level with no handlers set fall back to the
  // walk's own; the run ends with the same units as one without notices.
  CondenserDuty(In, Def, 100000);
  const int32_t expected = Run(0, 18).List().Count();
  ASSERT_GT(expected, 0);
  Engine = CreateTwoPhaseEngine(&Host, 0);
  Engine->SetInput(TSarjaSet{18}, In, 4, Def);
  Engine->Execute();
  EXPECT_EQ(Engine->List().Count(), expected);
}

TEST_F(TwoPhaseSelection, CondensersWithoutACatalogueRowRateNothing) {
  // The catalogue has no ammonia rows for its condensers: without pruning
  // every candidate is stored with capacity 0, none with a row read before.
  EvaporatorDuty(In, Def, 30000);
  In.Prosessi = 2;
  In.Neste.Aine = AineR717;
  In.T1_i = 298.15;
  In.T_refr = 313.15;
  Def.KarsintaPaalla = false;
  T2fDB2Valinta& e = Run(0, 18);
  // The slowest fan of the five-row block cannot work against that coil:
  // its fan error, the series' last candidate, is shown after the others
  // are stored.
  EXPECT_TRUE(Host.Errors.empty() || Host.Errors.front() == "error 102") << Host.Errors.front();
  ASSERT_GT(e.List().Count(), 20);
  for (const TValintaRec& r : Records(e)) {
    EXPECT_EQ(r.Ptot, 0);
    EXPECT_EQ(r.P_nim, 0);
  }
}

TEST_F(TwoPhaseSelection, CondensersWithASubcoolingSectionCarryTheSectionsResults) {
  CondenserDuty(In, Def, 100000);
  In.DT_alijaahdytys = 3;
  T2fDB2Valinta& e = Run(0, 18);
  EXPECT_TRUE(Host.Errors.empty()) << Host.Errors.front();
  ASSERT_GT(e.List().Count(), 0);
  for (const TValintaRec& r : Records(e)) {
    SCOPED_TRACE(r.TyyppiStr.Str());
    EXPECT_TRUE(r.Alijaahdytys);
    EXPECT_GE(r.DT_sub, 3 - 1e-4);
    EXPECT_GT(r.P_sub, 0);
    // The window holds the condensing capacity without the section.
    EXPECT_GE(r.Ptot - r.P_sub, e.Q_min * (1 - 1e-6));
    EXPECT_LE(r.Ptot - r.P_sub, e.Q_max * (1 + 1e-6));
    EXPECT_LT(r.Ptot - r.P_sub, r.P_nim * 1000)
        << "the section's tubes are taken from the condensing part";
    EXPECT_EQ(r.PutkMerk.Str(), "(e)");
    ASSERT_NE(r.Elementti, nullptr);
    EXPECT_NE(r.Elementti->Joined, nullptr);
    EXPECT_GT(r.Elementti->ReservedPerUsedRow, 0);
    EXPECT_LT(r.T1_p_sub, In.T_refr);
  }
}

TEST_F(TwoPhaseSelection, FreeConvectionCoolersHaveNoFanAndOneFactor) {
  EvaporatorDuty(In, Def, 800);
  In.Prosessi = 7;
  In.T1_i = 273.15;
  In.RH1_i = 85;
  In.T_refr = 265.15;
  const std::vector<TValintaRec> listed = Listed(2, 58);
  // Worked by hand: the surface at -8 + 1.3 = -6.7 °C, saturated at 101325
  // Pa: p_s = 366.15 Pa, x_s = 0.0022558, h_s = -1126.31 J/kg, cp_s =
  // 1005.615 J/(kg K); the air at 0 °C, 85 %: p_s = 607.67 Pa, x = 0.0031870,
  // h = 7970.59 J/kg. SHR = 6.7 x 1005.615 / (7970.59 + 1126.31) = 0.740650,
  // which condenses; the wet-coil factor 0.740650^-0.9524 = 1.331007 and the
  // factor of ITD 8 K 0.0452 x 8^1.48752 + 0.003441 = 0.9999996 scale the
  // catalogue row by 1.331007.
  const double shr = 0.740650;
  for (const TValintaRec& r : listed) {
    SCOPED_TRACE(r.TyyppiStr.Str());
    // The row scaled by the wet-coil factor is the total; the sensible part
    // is the ratio of it, so total, sensible and ratio agree.
    EXPECT_NEAR(r.Ptot, 1.331007 * r.P_nim * 1000, 1e-6 * r.Ptot);
    EXPECT_NEAR(r.SHR_i, shr, 1e-6);
    EXPECT_NEAR(r.Peff, shr * r.Ptot, 1e-6 * r.Ptot);
    EXPECT_LT(r.Peff, r.Ptot);
    EXPECT_EQ(r.Lp_a, 0);
    EXPECT_EQ(r.PuhTP_P_otto, 0);
  }
}

TEST_F(TwoPhaseSelection, FloodedEvaporatorsAreRatedByTheirProcess) {
  EvaporatorDuty(In, Def, 20000);
  In.Neste.Aine = AineR717;
  In.Kiertoluku = 4;
  In.HoyrKayttoTapa = 1;
  Def.DTeho_alas = 0.5;
  Def.DTeho_ylos = 2.0;
  for (const TValintaRec& r : Listed(1, 54)) {
    SCOPED_TRACE(r.TyyppiStr.Str());
    EXPECT_EQ(r.PutkMerk.Str(), "V" + std::to_string(r.Elementti->Circuits));
    EXPECT_LT(r.Peff, r.Ptot) << "the coil condenses";
    EXPECT_LT(r.T2_i, In.T1_i);
    EXPECT_GT(r.T2_i, In.T_refr);
    EXPECT_GT(r.PuhTP_qV_tot, 0);
  }
}

TEST_F(TwoPhaseSelection, ASeriesWithoutItsRefrigerantFileEndsTheRunAfterItsErrorWhenAnsweredNo) {
  // Series 29 has no data in the catalogue: its error, naming it, is shown
  // once and the run ends there, before series 48, which would list units.
  EvaporatorDuty(In, Def, 2500);
  Engine = CreateTwoPhaseEngine(&Host, 1);
  TSarjaSet series{29, 48};
  Engine->SetInput(series, In, 1, Def);
  Engine->Execute();
  const std::string missing = "error 3102 NVDZA: " + (fs::path(kdtest::ProgramDir()) / "DevDB/AkSarj29Ref.db").string();
  EXPECT_EQ(Host.Errors, (std::vector<std::string>{missing, "continue?"}));
  EXPECT_EQ(Host.Series, std::vector<std::string>{"NVDZA"}) << "the progress window shows the series of the error";
  EXPECT_TRUE(Engine->Cancel);
  EXPECT_EQ(Engine->List().Count(), 0);
  EXPECT_EQ(RefrTableCount(), 0) << "the refrigerant table is closed";
}

// Yes to the question after a series that cannot be read goes on with the
// next series, as the one-phase walk does. A series whose file is damaged
// is named in error 3104 with the file.
TEST_F(TwoPhaseSelection, YesAfterASeriesThatCannotBeReadGoesOnWithTheNext) {
  EvaporatorDuty(In, Def, 2500);
  const int32_t alone = Run(1, 48).List().Count();
  ASSERT_GT(alone, 0);
  Host = TRecordingHost{};
  Host.Answer = true;
  Engine = CreateTwoPhaseEngine(&Host, 1);
  Engine->SetInput(TSarjaSet{29, 48}, In, 1, Def);
  Engine->Execute();
  const std::string missing = "error 3102 NVDZA: " + (fs::path(kdtest::ProgramDir()) / "DevDB/AkSarj29Ref.db").string();
  EXPECT_EQ(Host.Errors, (std::vector<std::string>{missing, "continue?"}));
  EXPECT_FALSE(Engine->Cancel);
  EXPECT_EQ(Engine->List().Count(), alone) << "series 48 was walked";

  // Series 9 cut short, before series 12 without its refrigerant file: both
  // named with their files, the question asked where a series follows, and
  // the run ends without error 2106: no catalogue table was read, so the
  // refrigerant temperature and DT1 are not to blame.
  const fs::path folder = fs::temp_directory_path() / ("kd_damaged09_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "DevDB");
  for (const char* f : {"AkDatab.DDX", "AkHT2.ddx", "DevDB/AkSarj09.db", "DevDB/AkSarj09Ref.db"})
    fs::copy_file(fs::path(kdtest::ProgramDir()) / f, folder / f);
  fs::resize_file(folder / "DevDB/AkSarj09.db", fs::file_size(folder / "DevDB/AkSarj09.db") / 2);
  SetProductDBFolder(folder.string());
  Host = TRecordingHost{};
  Host.Answer = true;
  Engine = CreateTwoPhaseEngine(&Host, 1);
  Engine->SetInput(TSarjaSet{9, 12}, In, 1, Def);
  Engine->Execute();
  EXPECT_EQ(Host.Errors, (std::vector<std::string>{"error 3104 NZ: " + (folder / "DevDB/AkSarj09.db").string(),
                                                     "continue?",
                                                     "error 3102 NVDCA: " + (folder / "DevDB/AkSarj12Ref.db").string()}));
  EXPECT_EQ(Host.Series, (std::vector<std::string>{"NZ", "NVDCA"}));
  EXPECT_FALSE(Engine->Cancel);
  EXPECT_EQ(RefrTableCount(), 0);
  fs::remove_all(folder);
}

// A dictionary, folder or set of refrigerant tables that no series of the
// set can be read without stops the run before it starts with one error
// naming it: the refrigerant
// tables' dictionary for evaporators whose capacities lie in refrigerant
// tables, not for condensers, which have none. Neither the engine's own
// message nor error 3102 for every series with tables shows, nor error
// 2106 blaming the refrigerant temperature or DT1.
TEST_F(TwoPhaseSelection, AnUnreadableDictionaryOrFolderStopsTheRunWithOneErrorNamingIt) {
  const fs::path folder = fs::temp_directory_path() / ("kd_unreadable2f_" + std::to_string(::getpid()));
  const std::string products = (folder / "AkDatab.DDX").string();
  const std::string tables = (folder / "AkHT2.ddx").string();
  auto cut = [](const std::string& file) { fs::resize_file(file, fs::file_size(file) / 2); };
  struct TCase {
    const char* What;
    int32_t Mode;
    std::function<void()> Damage;
    int32_t Error;  // 0: the run lists units
    std::string Named;
  };
  const TCase cases[] = {
      {"evaporators, tables' dictionary missing", 1, [&] { fs::remove(tables); }, ErrDictionaryMissing, tables},
      {"evaporators, tables' dictionary cut in half", 1, [&] { cut(tables); }, ErrDictionaryDamaged, tables},
      {"evaporators, product dictionary cut in half", 1, [&] { cut(products); }, ErrDictionaryDamaged, products},
      {"condensers, tables' dictionary missing", 0, [&] { fs::remove(tables); }, 0, ""},
      {"condensers, product dictionary missing", 0, [&] { fs::remove(products); }, ErrDictionaryMissing, products},
      {"condensers, no DevDB folder", 0, [&] { fs::remove_all(folder / "DevDB"); }, ErrProductFolderMissing,
       (folder / "DevDB").string()},
      {"evaporators, every refrigerant table missing", 1,
       [&] {
         fs::remove(folder / "DevDB/AkSarj09Ref.db");
         fs::remove(folder / "DevDB/AkSarj10Ref.db");
       },
       ErrRefrTablesMissing, (folder / "DevDB").string() + ": AkSarj09Ref.db, AkSarj10Ref.db"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    fs::remove_all(folder);
    fs::create_directories(folder / "DevDB");
    for (const char* f : {"AkDatab.DDX", "AkHT2.ddx", "DevDB/AkSarj09.db", "DevDB/AkSarj09Ref.db", "DevDB/AkSarj10.db",
                          "DevDB/AkSarj10Ref.db", "DevDB/AkSarj18.db"})
      fs::copy_file(fs::path(kdtest::ProgramDir()) / f, folder / f);
    c.Damage();
    SetProductDBFolder(folder.string());
    if (c.Mode == 1) {
      EvaporatorDuty(In, Def, 2500);
    } else {
      seltest::CondenserDuty(In, Def, 100000);
    }
    std::vector<std::string> shown;
    platform::MessageSinkScope sink([&](const platform::Message& m) {
      shown.push_back(m.text);
      return platform::MessageResult::Ok;
    });
    Host = TRecordingHost{};
    Host.Answer = true;
    Engine = CreateTwoPhaseEngine(&Host, c.Mode);
    Engine->SetInput(c.Mode == 1 ? TSarjaSet{9, 10} : TSarjaSet{18}, In, 1, Def);
    int32_t error = 0;
    std::string named;
    try {
      Engine->Execute();
    } catch (const EKDGeneralError& e) {
      error = e.ErrNum;
      named = e.ExtraText;
    }
    EXPECT_EQ(error, c.Error);
    EXPECT_EQ(named, c.Named);
    EXPECT_EQ(Host.Errors, std::vector<std::string>{});
    EXPECT_TRUE(shown.empty()) << shown.front();
    if (c.Error != 0) {
      EXPECT_EQ(Host.Series, std::vector<std::string>{}) << "no series was started";
      EXPECT_EQ(Engine->List().Count(), 0);
    } else {
      EXPECT_GT(Engine->List().Count(), 0);
    }
    EXPECT_EQ(RefrTableCount(), 0);
    EXPECT_FALSE(TDB2Valinta::SelectionRunning());
  }
  SetProductDBFolder(kdtest::ProgramDir());
  fs::remove_all(folder);
}

TEST_F(TwoPhaseSelection, ProgressHandlersTakeTheNoticesAndCancel) {
  EvaporatorDuty(In, Def, 2500);
  Engine = CreateTwoPhaseEngine(&Host, 1);
  std::vector<std::string> seen;
  TProgressHandlers h;
  h.Start = [&](int32_t, int32_t) { seen.push_back("start"); };
  h.Series = [&](const TSeriesNotice& n) { seen.push_back("series " + n.Code); };
  h.Accepted = [&](int32_t count, const std::string&) { seen.push_back("accepted " + std::to_string(count)); };
  h.Block = [&](int32_t n) {
    seen.push_back("block " + std::to_string(n));
    return n == 2;  // cancel at the second block
  };
  h.End = [&](int32_t, int32_t) { seen.push_back("end"); };
  Engine->SetCallbacks(h);
  Engine->SetInput(TSarjaSet{9}, In, 1, Def);
  Engine->Execute();
  ASSERT_GE(seen.size(), 5U);
  EXPECT_EQ(seen.front(), "start");
  EXPECT_EQ(seen[1], "series " + SeriesCodes[9]);
  EXPECT_EQ(seen[2], "block 1");
  EXPECT_EQ(seen.back(), "end");
  EXPECT_EQ(seen[seen.size() - 2], "block 2") << "nothing of the second block is walked";
  EXPECT_EQ(seen.size() - 5, static_cast<size_t>(Engine->List().Count()));
}

// An evaporator whose circuit rows give scripted capacities by position.
class TScriptedEvaporator : public THoyrystinValinta1 {
 public:
  TScriptedEvaporator(TSelectionHost* host, std::vector<double> capacities)
      : THoyrystinValinta1(host, 1), FCapacities(std::move(capacities)) {}
  void LaskeLaiteTeho() override {
    Rated.push_back(FCircuitPosition);
    Sensible = Total = -FCapacities.at(static_cast<size_t>(FCircuitPosition - 1));
    Compared = -Total;
    DataFound = true;
  }
  std::vector<int32_t> Rated;

 private:
  std::vector<double> FCapacities;
};

TEST_F(TwoPhaseSelection, TheBestCircuitRowInTheWindowIsStoredByItsPosition) {
  // Three rows per fin variant; the second is the best inside the window,
  // the third rates 0 and the first equals the best outside the window's
  // order of rows.
  EvaporatorDuty(In, Def, 10000);
  In.Neste.Aine = AineR717;
  In.Kiertoluku = 4;
  In.HoyrKayttoTapa = 1;
  Def.BTuotteetOK = true;
  auto scripted = std::make_unique<TScriptedEvaporator>(&Host, std::vector<double>{7000, 11000, 0});
  TScriptedEvaporator& e = *scripted;
  Engine = std::move(scripted);
  RunEngine(54);
  EXPECT_TRUE(Host.Errors.empty()) << Host.Errors.front();
  ASSERT_GT(e.List().Count(), 0);
  const auto p2 = kdtest::SourceTable("series", 54, "P2");
  for (const TValintaRec& r : Records(e)) {
    const auto rows = kdtest::SourceRowsWhere(p2, "1200", std::to_string(r.DBLohkoNdx));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(r.Ptot, 11000);
    EXPECT_EQ(r.PutkMerk.Str(), rows[1].at("1627")) << "the second row's connection data";
    EXPECT_EQ(std::to_string(r.Elementti->Circuits), rows[1].at("1109"));
  }
  // Per fin variant: the three rows, then the second again.
  ASSERT_GE(e.Rated.size(), 4U);
  EXPECT_EQ(std::vector<int32_t>(e.Rated.begin(), e.Rated.begin() + 4), (std::vector<int32_t>{1, 2, 3, 2}));
}

TEST(TwoPhaseEngines, FactoryPicksTheEngineOfTheWindowMode) {
  EXPECT_NE(dynamic_cast<TLauhdutin_alij_Valinta1*>(CreateTwoPhaseEngine(nullptr, 0).get()), nullptr);
  auto evaporators = CreateTwoPhaseEngine(nullptr, 1);
  EXPECT_NE(dynamic_cast<THoyrystinValinta1*>(evaporators.get()), nullptr);
  EXPECT_EQ(dynamic_cast<TYKValinta1*>(evaporators.get()), nullptr);
  EXPECT_NE(dynamic_cast<TYKValinta1*>(CreateTwoPhaseEngine(nullptr, 2).get()), nullptr);
  EXPECT_THROW(CreateTwoPhaseEngine(nullptr, 3), EInternalError);
}

}  // namespace
