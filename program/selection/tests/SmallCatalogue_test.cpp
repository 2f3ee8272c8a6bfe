// Two-phase selections and a condenser rating over a small catalogue of
// their own (tests/fixture), built with the data builder: unit coolers
// whose catalogue tables hold or miss the duty, and a condenser whose air
// is moved by a fan outside the fan catalogue (Puh_id 1). The capacities
// expected are the tables' own rows, scaled by hand.
#include <gtest/gtest.h>

#include "KdTestEnv.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "P2fCalc1.h"
#include "P2fCalc2.h"
#include "PEvSimF1Rules.h"
#include "POrbisDB.h"
#include "PUIGlob_Records.h"
#include "SelectionDuties.h"
#include "SmallCatalogue.h"

namespace fs = std::filesystem;

namespace {

class SmallCatalogue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = fs::temp_directory_path() / ("kd_small_catalogue_" + std::to_string(::getpid()));
    ASSERT_TRUE(smallcat::Build(folder_));
  }
  static void TearDownTestSuite() { fs::remove_all(folder_); }
  void SetUp() override { SetProductDBFolder(folder_.string()); }
  void TearDown() override { SetProductDBFolder(""); }

  T2fDB2Valinta& Run(int32_t mode, int32_t series) {
    Engine = CreateTwoPhaseEngine(&Host, mode);
    Engine->SetInput(TSarjaSet{series}, In, 0, Def);
    Engine->Execute();
    return *Engine;
  }
  std::vector<TValintaRec> Records() const {
    std::vector<TValintaRec> out;
    for (int32_t i = 0; i < Engine->List().Count(); ++i) {
      TValintaRec r;
      Engine->List().Get(i, r);
      out.push_back(r);
    }
    return out;
  }

  static fs::path folder_;
  seltest::TQuietHost Host;
  TInputRec In;
  TDefRec Def;
  std::unique_ptr<T2fDB2Valinta> Engine;
};
fs::path SmallCatalogue::folder_;

}  // namespace

// Block 901's table holds ITD 10 K; block 902's only DT1 5 K. Evaporating
// at -9.85 °C in air at 0.15 °C, 85 %: between the rows of 263 and 268 K at
// 10 K, 1.3 + 0.3 / 5 * 0.1 = 1.306 kW sensible, times the evaporator
// factor 0.04 * 273.3 - 9.776 = 1.156 total. Block 902 lies outside its
// table and is never a candidate, with pruning or without.
TEST_F(SmallCatalogue, AUnitCoolerOutsideItsTableIsNeverStored) {
  for (bool pruning : {true, false}) {
    SCOPED_TRACE(pruning ? "pruning" : "no pruning");
    seltest::EvaporatorDuty(In, Def, 1500);
    In.T1_i = 273.3;
    In.T_refr = 263.3;
    Def.KarsintaPaalla = pruning;
    Run(1, 9);
    EXPECT_TRUE(Host.Errors.empty()) << Host.Errors.front();
    const std::vector<TValintaRec> records = Records();
    ASSERT_EQ(records.size(), 1u);
    const TValintaRec& r = records.front();
    EXPECT_EQ(r.DBLohkoNdx, 901);
    const double sensible = 1000 * (1.3 + 0.3 / 5 * 0.1);
    EXPECT_NEAR(r.Peff, sensible, 1e-3);
    EXPECT_NEAR(r.Ptot, (0.04 * 273.3 - 9.776) * sensible, 1e-3);
    EXPECT_NEAR(r.P_nim, 1.4, 1e-6) << "the row last read, kW";
    // The connections: count, "x", "Ø" and the size, ten characters.
    EXPECT_EQ(r.Yhde_in.Str(), "2xØ12.7 mm");
    EXPECT_EQ(r.Yhde_out.Str(), "1xØ22.2 mm");
  }
}

// Evaporating between 273.001 and 274 K (m = 273, the top row of the
// group) takes that row: 1.5 kW sensible at ITD 10 K, the evaporator factor 1.35
// of air at 10 °C and more. At 1.0 °C (m = 274) the table has no row, and
// the run ends in error 2106.
TEST_F(SmallCatalogue, AUnitCoolerAboveTheTopRowByLessThanAKelvinTakesThatRow) {
  for (double t : {-0.1, 0.5, 0.84}) {
    SCOPED_TRACE(t);
    seltest::EvaporatorDuty(In, Def, 2000);
    In.T_refr = 273.15 + t;
    In.T1_i = In.T_refr + 10;
    Run(1, 9);
    EXPECT_TRUE(Host.Errors.empty()) << Host.Errors.front();
    const std::vector<TValintaRec> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NEAR(records.front().Peff, 1500, 1e-3);
    EXPECT_NEAR(records.front().Ptot, 1.35 * 1500, 1e-3);
  }
  seltest::EvaporatorDuty(In, Def, 2000);
  In.T_refr = 274.15;
  In.T1_i = In.T_refr + 10;
  Run(1, 9);
  EXPECT_EQ(Host.Errors, (std::vector<std::string>{"error 2106"}));
  EXPECT_EQ(Engine->List().Count(), 0);
}

// The condenser without a fan model: 36 kW at DT1 15 K for R404A, air at
// 25 °C (air factor 1.5963 - 0.002 * 298.15 = 1). The engine and the
// rating dialog move the variant's 6.38 m³/s over the coil, with the outlet
// air at the inlet temperature; the dialog rates it again at 30 °C air and
// 48 °C condensing: 36 kW * 18 / 15 * (1.5963 - 0.002 * 303.15).
TEST_F(SmallCatalogue, ACondenserWithoutAFanModelIsSelectedAndRated) {
  const double kAirFlow = static_cast<double>(6.38F);  // the variant's single
  seltest::CondenserDuty(In, Def, 36000);
  Run(0, 18);
  ASSERT_TRUE(Host.Errors.empty()) << Host.Errors.front();
  ASSERT_EQ(Engine->List().Count(), 1);
  TValintaRec selected;
  Engine->List().Get(0, selected);
  EXPECT_EQ(selected.PuhRec.Puh_id, 1);
  EXPECT_NEAR(selected.Ptot, 36000, 1e-6);
  EXPECT_DOUBLE_EQ(selected.P_nim, 36.0);
  EXPECT_EQ(selected.T2_i, In.T1_i);
  EXPECT_DOUBLE_EQ(selected.PuhTP_qV_tot, kAirFlow);
  EXPECT_GT(selected.PuhTP_Nimellis_dp, 0);

  TResultRec1 chosen;
  BuildCaseOfAlternative(In, Def, Engine->List(), 0, nullptr, chosen);
  struct TCase {
    const char* Name;
    double T1_i, T_refr;  // °C
    double Q;             // W
  };
  for (const TCase& c : {TCase{"its own conditions", 25, 40, 36000},
                         TCase{"warmer air", 30, 48, 36000 * 18.0 / 15 * (1.5963 - 0.002 * 303.15)}}) {
    SCOPED_TRACE(c.Name);
    evsim::TRatingCase2f rating(chosen);
    evsim::StoreField(evsim::TagT1_i, c.T1_i, rating.Case.InputRec);
    evsim::StoreField(evsim::TagT_refr, c.T_refr, rating.Case.InputRec);
    rating.Rate();
    const TValintaRec& r = rating.Case.ValintaRec;
    EXPECT_NEAR(r.Ptot, c.Q, 1e-6 * c.Q);
    EXPECT_EQ(r.Peff, r.Ptot);
    EXPECT_EQ(r.T2_i, rating.Case.InputRec.T1_i) << "the outlet air at the inlet temperature";
    EXPECT_EQ(rating.Process->FanPasses, 0);
    EXPECT_DOUBLE_EQ(r.PuhTP_qV_tot, kAirFlow);
    EXPECT_EQ(r.PuhTP_D, 0);
    EXPECT_EQ(r.PuhTP_P_otto, 0);
    EXPECT_NEAR(r.PuhTP_Nimellis_dp, selected.PuhTP_Nimellis_dp, 0.05 * selected.PuhTP_Nimellis_dp)
        << "the same air flow over the same coil";
    EXPECT_GT(r.PuhTP_dp_kenno, 0);
  }
}
