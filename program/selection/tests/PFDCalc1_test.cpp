// The circuiting walk at a constant fluid flow: the circuit-count rules,
// the walk on a real coil with its limits, errors and progress notices.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CircuitingFixtures.h"
#include "PAineOm.h"
#include "PElem.h"
#include "PFDCalc1.h"
#include "PFDCalc1_Subcool.h"

namespace {

using TCounts = std::vector<std::pair<int32_t, int32_t>>;  // (S, N)

TCounts WalkedCounts(int32_t F) {
  TCounts out;
  int32_t S = 0, N = 0;
  while (NextCircuitCount(F, S, N)) out.emplace_back(S, N);
  return out;
}

}  // namespace

TEST(CircuitCounts, TubesPerCircuitDropOddValuesButThree) {
  const std::vector<int32_t> expected40 = {40, 20, 12, 10, 8, 6, 4, 4, 4, 4, 3};
  for (int32_t S = 1; S <= 11; ++S) EXPECT_EQ(TubesPerCircuitFor(40, S), expected40[S - 1]) << "S " << S;
  EXPECT_EQ(TubesPerCircuitFor(40, 0), 0);
  EXPECT_EQ(TubesPerCircuitFor(9, 1), 8);  // 9 is odd and not 3
  EXPECT_EQ(TubesPerCircuitFor(9, 3), 3);
}

TEST(CircuitCounts, EachStepLandsOnTheLargestCountOfATubesPerCircuitValue) {
  struct TCase {
    int32_t F;
    TCounts prefix;  // the first steps from S = 0
    size_t total;
  };
  const TCase cases[] = {
      {40, {{1, 40}, {2, 20}, {3, 12}, {4, 10}, {5, 8}, {6, 6}, {10, 4}, {13, 3}, {20, 2}}, 9},
      {24, {{1, 24}, {2, 12}, {3, 8}, {4, 6}, {6, 4}, {8, 3}, {12, 2}}, 7},
      {2, {{1, 2}}, 1},
      {1, {}, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE("F " + std::to_string(c.F));
    const TCounts walked = WalkedCounts(c.F);
    ASSERT_EQ(walked.size(), c.total);
    for (size_t i = 0; i < c.prefix.size(); ++i) EXPECT_EQ(walked[i], c.prefix[i]) << "step " << i;
  }
  // A step from inside a run of equal values goes to the end of the run.
  int32_t S = 7, N = 0;
  ASSERT_TRUE(NextCircuitCount(40, S, N));
  EXPECT_EQ(S, 10);
  EXPECT_EQ(N, 4);
}

namespace {

// Progress notices answered from a script.
class TScriptedProgress : public TFDProgress {
 public:
  void Start() override {
    Log.push_back("start");
    Cancelled = false;
  }
  bool Alternative(int32_t n, int32_t S, int32_t N) override {
    Log.push_back("alternative " + std::to_string(n) + " S" + std::to_string(S) + " N" + std::to_string(N));
    if (CancelAt > 0 && n >= CancelAt) Cancelled = true;
    return Cancelled;
  }
  // Once pressed, the cancel button answers every later notice too.
  bool Selected(int32_t n) override {
    Log.push_back("selected " + std::to_string(n));
    if (CancelAtSelected > 0 && n >= CancelAtSelected) Cancelled = true;
    return Cancelled;
  }
  void Finish() override { Log.push_back("finish"); }

  std::vector<std::string> Log;
  int32_t CancelAt = 0;
  int32_t CancelAtSelected = 0;
  bool Cancelled = false;
};

// The coil of CircuitingFixtures.h.
class CircuitingWalk : public ::testing::Test {
 public:
  void SetUp() override {
    element = HeatingCoilElement();
    input = HeatingCoilInput(element.get());
    def = DefaultSectionDef();
  }

  std::unique_ptr<TReittiValinta1f_Const_qm> Walk(uint8_t noticeLevel = 0) {
    auto walk = TReittiValinta1f_Const_qm::Create(nullptr, noticeLevel, def, input);
    walk->YieldFlag = 0;
    return walk;
  }

  std::unique_ptr<TElementti> element;
  TInputRec input;
  TDefRec def;
};

}  // namespace

// Every stored circuiting meets the limits, lies on the walk's counts and
// balances its energy; the first is the first count whose velocity is
// allowed, and the walk goes on while the velocity stays above its minimum.
TEST_F(CircuitingWalk, StoresTheCircuitingsThatMeetEveryLimit) {
  auto walk = Walk(2);
  TScriptedProgress* progress = nullptr;
  walk->ProgressFactory = [&progress] {
    auto p = std::make_unique<TScriptedProgress>();
    progress = p.get();
    return std::unique_ptr<TFDProgress>(std::move(p));
  };
  walk->SuoritaValinta();
  TValintaList& list = walk->List();
  ASSERT_GE(list.Count(), 2);
  EXPECT_FALSE(walk->AirCooling);
  ASSERT_NE(dynamic_cast<TIlmanLammitys1f*>(walk->Process()), nullptr);

  const TCounts counts = WalkedCounts(64);
  const double qV = walk->Process()->qv_p_i;
  const double A = walk->Process()->FMyCoil->InnerCrossSection;
  int32_t previousS = 0;
  double previousW = 1e9;
  for (int32_t i = 0; i < list.Count(); ++i) {
    TValintaRec r;
    list.Get(i, r);
    const int32_t S = r.Elementti->Circuits;
    SCOPED_TRACE("S " + std::to_string(S));
    bool onWalk = false;
    for (const auto& c : counts) onWalk = onWalk || (c.first == S && c.second == r.Elementti->TubesPerCircuit);
    EXPECT_TRUE(onWalk);
    EXPECT_GT(S, previousS);
    EXPECT_LT(r.W_p, previousW);
    EXPECT_GE(r.W_p, def.Min_w_p);
    EXPECT_LE(r.W_p, def.Max_w_p);
    EXPECT_GE(r.Re_p, def.Min_Re_p);
    EXPECT_LE(r.Dp_p, input.Max_dp_p);
    EXPECT_DOUBLE_EQ(r.Qm_p, 0.6);
    // The water gives what the air takes.
    std::unique_ptr<TValiaine> water = CreateValiaine(input.Neste);
    water->SetLampotila((input.T1_p + r.T2_p) / 2);
    EXPECT_NEAR(r.Ptot, r.Qm_p * water->GetCp() * (input.T1_p - r.T2_p), 0.02 * r.Ptot);
    EXPECT_GT(r.T2_i, input.T1_i);
    EXPECT_EQ(r.VarianttiKoodi, "--");
    EXPECT_FALSE(r.Viite.Empty());
    previousS = S;
    previousW = r.W_p;
  }
  // The first count rated is the first whose velocity is allowed.
  ASSERT_NE(progress, nullptr);
  ASSERT_GE(progress->Log.size(), 2u);
  const std::string& firstRated = progress->Log[1];
  int32_t S0 = 0;
  for (const auto& c : counts) {
    if (qV / (c.first * A) <= def.Max_w_p) {
      S0 = c.first;
      break;
    }
  }
  ASSERT_GT(S0, 1);
  EXPECT_EQ(firstRated.rfind("alternative 1 S" + std::to_string(S0) + " ", 0), 0u) << firstRated;
  EXPECT_EQ(list.ItemIndex, -1);
}

// The velocity limits are inclusive: a circuiting at exactly the smallest
// velocity is stored, and the walk ends after it.
TEST_F(CircuitingWalk, AVelocityAtTheMinimumIsTheLastCircuiting) {
  auto first = Walk();
  first->SuoritaValinta();
  ASSERT_GE(first->List().Count(), 2);
  TValintaRec r;
  first->List().Get(0, r);
  def.Min_w_p = r.W_p;
  auto walk = Walk();
  walk->SuoritaValinta();
  ASSERT_EQ(walk->List().Count(), 1);
  TValintaRec only;
  walk->List().Get(0, only);
  EXPECT_EQ(only.W_p, def.Min_w_p);
  EXPECT_EQ(only.Elementti->Circuits, walk->S);
}

TEST_F(CircuitingWalk, RefusesWhatItCannotCircuit) {
  struct TCase {
    const char* name;
    std::function<void(CircuitingWalk&)> change;
    int32_t errNum;  // 0: an internal error
  };
  const TCase cases[] = {
      {"a flow too large for every count", [](CircuitingWalk& t) { t.def.Max_w_p = 0.01; }, ErrSuuri_qV_p},
      {"a coil of one free tube", [](CircuitingWalk& t) {
         t.element->SetGeometry(1, 1, 1.5, 1, 0, 0, t.element->FinCode, false);
         t.input.Virtaama_p = 0.05;
       },
       ErrSuuri_qV_p},
      {"no fluid flow", [](CircuitingWalk& t) { t.input.Virtaama_p = 0; }, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.change(*this);
    auto walk = Walk();
    if (c.errNum != 0) {
      try {
        walk->SuoritaValinta();
        ADD_FAILURE() << "no error";
      } catch (const EKDGeneralError& e) {
        EXPECT_EQ(e.ErrNum, c.errNum);
      }
      EXPECT_EQ(walk->Alternatives, 0) << "rated before the error";
    } else {
      EXPECT_THROW(walk->SuoritaValinta(), EInternalError);
    }
    EXPECT_EQ(walk->List().Count(), 0);
  }
  auto walk = Walk();
  EXPECT_NO_THROW(walk->JaaLohko_B(1));
  EXPECT_THROW(walk->JaaLohko_B(2), EInternalError);
}

// With a notice level the walk shows its window, notices every alternative
// and every stored circuiting by number, ends at the cancel answer and
// closes the window also after an error.
TEST_F(CircuitingWalk, NoticesItsProgressAndEndsAtCancel) {
  TScriptedProgress* progress = nullptr;
  auto walk = Walk(2);
  walk->ProgressFactory = [&progress] {
    auto p = std::make_unique<TScriptedProgress>();
    progress = p.get();
    return std::unique_ptr<TFDProgress>(std::move(p));
  };
  walk->SuoritaValinta();
  ASSERT_NE(progress, nullptr);
  const int32_t stored = walk->List().Count();
  ASSERT_GE(stored, 2);
  EXPECT_EQ(progress->Log.front(), "start");
  EXPECT_EQ(progress->Log.back(), "finish");
  int32_t alternatives = 0, selected = 0;
  for (const std::string& line : progress->Log) {
    if (line.rfind("alternative ", 0) == 0) {
      EXPECT_EQ(line.rfind("alternative " + std::to_string(++alternatives) + " ", 0), 0u);
    }
    if (line.rfind("selected ", 0) == 0) {
      EXPECT_EQ(line, "selected " + std::to_string(++selected));
    }
  }
  EXPECT_EQ(alternatives, walk->Alternatives);
  EXPECT_EQ(selected, stored);

  // A cancel at the alternative after the first stored one keeps that one
  // only.
  int32_t firstStored = 0;
  for (size_t i = 0; i < progress->Log.size() && firstStored == 0; ++i) {
    if (progress->Log[i] == "selected 1") firstStored = static_cast<int32_t>(i) - 1;  // after "start"
  }
  ASSERT_GT(firstStored, 0);
  progress->Log.clear();
  progress->CancelAt = firstStored + 1;
  walk->SuoritaValinta();
  EXPECT_EQ(walk->Alternatives, firstStored + 1);
  EXPECT_EQ(walk->List().Count(), 1);
  EXPECT_EQ(progress->Log.back(), "finish");

  // A cancel answered to the first stored circuiting ends the walk at the
  // next count: its notice is the last one shown (when notices of the
  // counts are shown at all), and nothing more is rated or stored.
  for (uint8_t level : {1, 2}) {
    SCOPED_TRACE("notice level " + std::to_string(level));
    auto cancelled = Walk(level);
    TScriptedProgress* window = nullptr;
    cancelled->ProgressFactory = [&window] {
      auto p = std::make_unique<TScriptedProgress>();
      window = p.get();
      return std::unique_ptr<TFDProgress>(std::move(p));
    };
    cancelled->SuoritaValinta();
    ASSERT_NE(window, nullptr);
    window->Log.clear();
    window->CancelAtSelected = 1;
    cancelled->SuoritaValinta();
    EXPECT_EQ(cancelled->Alternatives, firstStored + 1);
    EXPECT_EQ(cancelled->List().Count(), 1);
    ASSERT_GE(window->Log.size(), 3u);
    const std::vector<std::string> tail(window->Log.end() - 3, window->Log.end());
    if (level > 1) {
      EXPECT_EQ(tail[0], "selected 1");
      EXPECT_EQ(tail[1].rfind("alternative " + std::to_string(firstStored + 1) + " ", 0), 0u) << tail[1];
      EXPECT_EQ(tail[2], "finish");
    } else {
      EXPECT_EQ(window->Log, (std::vector<std::string>{"start", "selected 1", "finish"}));
    }
  }

  // An error closes the window too.
  progress->Log.clear();
  walk->DefRec.Max_w_p = 0.01;
  EXPECT_THROW(walk->SuoritaValinta(), ESuuri_qV_p);
  EXPECT_EQ(progress->Log, (std::vector<std::string>{"start", "finish"}));
}

namespace {

// The owner side of a walk: what it is shown and asked.
class TRecordingHost : public TSelectionHost {
 public:
  void ShowGeneralError(const EKDGeneralError& e) override { Log.push_back("error " + std::to_string(e.ErrNum)); }
  void ShowException(const std::exception& e) override { Log.push_back(std::string("exception ") + e.what()); }
  bool AskContinue() override {
    Log.push_back("continue?");
    return Answer;
  }
  void Yield() override { ++Yields; }

  std::vector<std::string> Log;
  bool Answer = true;
  int32_t Yields = 0;
};

}  // namespace

// A rating that fails ends the walk with what it stored; an owner is shown
// the error and asked whether to go on (No cancels), a walk without one (the
// subcooling section) ends quietly.
TEST_F(CircuitingWalk, AFailedRatingEndsTheWalk) {
  input.PuhRec.Puh_id = 1;  // an air flow that cannot be rated
  for (bool withOwner : {true, false}) {
    SCOPED_TRACE(withOwner ? "owner" : "no owner");
    for (bool answer : {true, false}) {
      TRecordingHost host;
      host.Answer = answer;
      auto walk = TReittiValinta1f_Const_qm::Create(withOwner ? &host : nullptr, 0, def, input);
      walk->YieldFlag = 0;
      EXPECT_NO_THROW(walk->SuoritaValinta());
      EXPECT_EQ(walk->Alternatives, 1);
      EXPECT_EQ(walk->List().Count(), 0);
      EXPECT_EQ(walk->Compared, -1);
      if (withOwner) {
        EXPECT_EQ(host.Log, (std::vector<std::string>{"error " + std::to_string(ErrHTNoFlowKind1), "continue?"}));
        EXPECT_EQ(walk->Cancel, !answer);
        EXPECT_EQ(host.Yields, 1);
      } else {
        EXPECT_TRUE(host.Log.empty());
        EXPECT_FALSE(walk->Cancel);
      }
    }
  }
}

// With a fan model the stored circuitings carry the fan's speed, operating
// point and running cost.
TEST_F(CircuitingWalk, StoresTheFanOperatingPoint) {
  input.PuhRec.Puh_id = 4550;
  input.PuhRec.PuhLkm = 1;
  input.PuhRec.UseFanESP = 0;
  input.PuhRec.UseFanRes = 0;
  input.Energia.EnergyPrice = 0.0001F;
  input.Energia.UtilizationDegree = 0.5F;
  input.Energia.TotOperYears = 10;
  TRecordingHost host;
  host.Answer = false;
  auto walk = TReittiValinta1f_Const_qm::Create(&host, 0, def, input);
  walk->YieldFlag = 0;
  walk->SuoritaValinta();
  for (const std::string& line : host.Log) ADD_FAILURE() << line;
  ASSERT_GT(walk->List().Count(), 0);
  TValintaRec r;
  walk->List().Get(walk->List().Count() - 1, r);
  // The fan's speed in the variant field, as its rpm.
  ASSERT_FALSE(r.VarianttiKoodi.Empty());
  EXPECT_NE(r.VarianttiKoodi, "--");
  EXPECT_NEAR(std::stod(r.VarianttiKoodi.Str()), r.PuhTP_RPM, 1.0);
  EXPECT_EQ(r.PuhTP_D, 500) << "fan 4550, the EC fan Akt-EC-500-1400 of 0.5 m";
  EXPECT_GT(r.PuhTP_qV_tot, 0);
  EXPECT_GT(r.PuhTP_P_otto, 0);
  EXPECT_GT(r.PuhTP_dp, 0);
  EXPECT_GT(r.LCC.AnnualEnergy, 0);
}

// Without a fan model the stored circuitings carry the air flow as the
// flow object holds it: the volume flow given when the volume is held, the
// mass flow given when the mass is (not the process's flows at the mean
// air state).
TEST_F(CircuitingWalk, StoresTheAirFlowAsGivenWithoutAFan) {
  struct TCase {
    const char* Name;
    uint8_t Unit;
    double Flow;
  };
  for (const TCase& c : {TCase{"volume flow", 2, 2.0}, TCase{"mass flow", 0, 2.4}}) {
    SCOPED_TRACE(c.Name);
    input.PuhRec.VirtausYksikko = c.Unit;
    input.PuhRec.Virtaama = c.Flow;
    auto walk = Walk();
    walk->SuoritaValinta();
    ASSERT_GT(walk->List().Count(), 0);
    for (int32_t i = 0; i < walk->List().Count(); ++i) {
      TValintaRec r;
      walk->List().Get(i, r);
      if (c.Unit == 2) {
        EXPECT_DOUBLE_EQ(r.PuhTP_qV_tot, 2.0);
        EXPECT_LT(r.PuhTP_qm_tot, 2.0 * 1.2) << "air warmed above 20 °C";
      } else {
        EXPECT_DOUBLE_EQ(r.PuhTP_qm_tot, 2.4);
        EXPECT_GT(r.PuhTP_qV_tot, 2.4 / 1.2);
      }
      EXPECT_EQ(r.PuhTP_D, 0);
      EXPECT_GT(r.PuhTP_dp, 0);
    }
  }
}
