// The one-phase walk on the catalogue in the program folder, with a
// scripted rating: every rating, store and question is written to a call
// log, so a test shows which candidates each rule prunes, rates and keeps.
#include <gtest/gtest.h>
#include <unistd.h>

#include "KdTestEnv.h"

#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../rating/tests/RatingChecks.h"
#include "PAineOm.h"
#include "PHTGlob.h"
#include "PLCCalc1.h"
#include "PRefrP.h"
#include "PUIGlob.h"
#include "SelectionDuties.h"
#include "WalkFixture.h"
#include "platform/Messages.h"

namespace fs = std::filesystem;

namespace {

std::string ProgramDir() { return kdtest::ProgramDir(); }

using TLog = std::vector<std::string>;

// The window side, answered from a script.
class TScriptedHost : public TSelectionHost {
 public:
  explicit TScriptedHost(TLog& log) : FLog(log) {}
  void ShowGeneralError(const EKDGeneralError& e) override {
    FLog.push_back("error " + std::to_string(e.ErrNum) + (e.ExtraText.empty() ? "" : " " + e.ExtraText));
  }
  void ShowException(const std::exception& e) override { FLog.push_back(std::string("exception ") + e.what()); }
  bool AskContinue() override {
    FLog.push_back("continue?");
    if (Answers.empty()) return false;
    const bool yes = Answers.front();
    Answers.pop_front();
    return yes;
  }
  void Yield() override { ++Yields; }
  void SeriesStarted(const TSeriesNotice& n) override { FLog.push_back("series " + n.Code); }
  void Ended() override { FLog.push_back("end"); }
  bool Block(int32_t n) override { return CancelAtBlock > 0 && n >= CancelAtBlock; }
  void Started() override {
    FLog.push_back("start");
    if (OnStart) OnStart();
  }

  std::deque<bool> Answers;
  int32_t CancelAtBlock = 0;
  std::function<void()> OnStart;
  int32_t Yields = 0;

 private:
  TLog& FLog;
};

// The current candidate as the log names it: block key, circuits, fan id
// and fin-pitch code.
struct TCandidate {
  int32_t Block, Circuits, Fan, Fin;
};

std::string Name(const TCandidate& c) {
  return std::to_string(c.Block) + "/" + std::to_string(c.Circuits) + "/" + std::to_string(c.Fan) + "/" +
         std::to_string(c.Fin);
}

// A liquid-cooler engine whose rating is a script: the element, circuiting
// and fan are set up for real, the fluid flows at the design flow (so the
// tube velocity, Reynolds number and pressure drop are the real ones), and
// the capacity comes from the script; the fluid leaves at the required
// outlet temperature.
class TScriptedEngine : public T1fDB2Valinta {
 public:
  using TScript = std::function<double(const TCandidate&, bool quick)>;

  TScriptedEngine(TSelectionHost* host, TLog& log) : T1fDB2Valinta(host, 0), FLog(log) {}

  void Run() {
    TLSProsessiSetup setup;
    setup.ElemTyyppi = 11;
    setup.Ilma = InputRec.Ilma;
    setup.Fluid = InputRec.Neste;
    setup.Korjaus = InputRec.Korjaus;
    setup.Puhallin = FanRec;
    Owned = std::make_unique<TIlmanLammitys1f>(setup);
    Owned->ShareCPU1 = 0;
    Owned->ShareCPU2 = 0;
    SetProcess(Owned.get());
    Prepare();
    Owned->SetIlma_i_RH(TKelvin{InputRec.T1_i}, TRelHumidity{InputRec.RH1_i});
    Execute();
  }

  void RateCandidate(bool quick) override {
    SetUpCandidate(&FanRec, quick);
    const TCandidate c = Current();
    FLog.push_back(std::string(quick ? "quick " : "full ") + Name(c) + " fan " + std::to_string(FanRec.Puh_id));
    Owned->SetFluid_qm(TKelvin{InputRec.T1_p}, TMassFlow{qm_des});
    Owned->Fluid_o->SetLampotila(InputRec.T2_p_haluttu);
    Owned->Q = Script ? Script(c, quick) : Q_req;
    Capacity = Owned->Q;
  }

  void CalcSound() override { Lp = SoundOfRating; }

  void StoreCandidate() override {
    T1fDB2Valinta::StoreCandidate();
    FLog.push_back("store " + Name(Current()));
    TValintaRec rec;
    rec.TuoteSarja = FCurrSarja;
    rec.TyyppiStr = DB->LO.A1601;
    rec.Ptot = Capacity;
    rec.Virheet = &Owned->Notes;
    rec.Elementti = Owned->FMyCoil.get();
    List().Add(rec);
  }

  TCandidate Current() const { return {DB->LO.A1200, DB->P1.A1109, DB->PU.A1115, DB->IV.A1117}; }

  TScript Script;
  double SoundOfRating = 0;
  TPuhallinRec FanRec = [] {
    TPuhallinRec r;
    r.Puhallin = 1;
    r.UlosPuh = 1;
    r.PuhLkm = 1;
    r.UseFanESP = 1;
    r.UseFanRes = 1;
    r.Virtaama = 1.0;
    r.VirtausYksikko = 2;
    return r;
  }();
  std::unique_ptr<TIlmanLammitys1f> Owned;

 private:
  TLog& FLog;
};

// The dry cooler's duty at 30 kW, with a pressure drop that limits no
// candidate, a narrower capacity window and the mode's yielding.
void DryCoolerDuty(TInputRec& in, TDefRec& def) {
  seltest::DryCoolerDuty(in, def, 30000);
  in.Max_dp_p = 1e6;
  def.DTeho_ylos = 1.2;
  def.ShareCPU = true;
}

class SelectionWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string folder = seltest::WalkFixtureFolder();
    ASSERT_TRUE(fs::exists(folder + "/AkDatab.DDX")) << folder;
    SetProductDBFolder(folder);
    DryCoolerDuty(In, Def);
    Series = TSarjaSet{22};
  }
  void TearDown() override { SetProductDBFolder(""); }

  // Runs the engine and returns the log without the notices.
  TLog Run(const TScriptedEngine::TScript& script, int32_t noticeLevel = 0) {
    Log.clear();
    Engine = std::make_unique<TScriptedEngine>(&Host, Log);
    Engine->SetInput(Series, In, static_cast<uint8_t>(noticeLevel), Def);
    Engine->Script = script;
    Engine->SoundOfRating = SoundOfRating;
    Engine->Run();
    return Log;
  }

  // The entries of the log that begin with a word.
  static TLog Only(const TLog& log, const std::string& word) {
    TLog out;
    for (const std::string& e : log) {
      if (e.rfind(word, 0) == 0) out.push_back(e);
    }
    return out;
  }

  TInputRec In;
  TDefRec Def;
  TSarjaSet Series;
  double SoundOfRating = 0;
  TLog Log;
  TScriptedHost Host{Log};
  std::unique_ptr<TScriptedEngine> Engine;
};

// The dry coolers of series 22 as the catalogue holds them: block keys,
// their fan ids, circuit counts and fin-pitch codes.
const std::vector<int32_t> kBlocks = {2201, 2202, 2203, 2204, 2205, 2206, 2207};
int32_t FanOf(int32_t block) { return block <= 2204 ? 7910 : block <= 2206 ? 7911 : 7912; }
std::vector<int32_t> CircuitsOf(int32_t block) {
  return block == 2204 ? std::vector<int32_t>{16, 32, 48} : std::vector<int32_t>{8, 16, 32};
}
const std::vector<int32_t> kFins = {7, 8, 10};

// Log entries "<word> block/circuits/fan/fin" of every combination; an
// empty circuit list takes each block's own circuitings.
TLog Entries(const std::string& word, const std::vector<int32_t>& blocks, const std::vector<int32_t>& circuits,
             const std::vector<int32_t>& fins) {
  TLog out;
  for (int32_t b : blocks) {
    for (int32_t c : circuits.empty() ? CircuitsOf(b) : circuits) {
      for (int32_t f : fins) out.push_back(word + " " + Name({b, c, FanOf(b), f}));
    }
  }
  return out;
}

// The rating entries of a log without the fan id that follows them.
TLog Rated(const TLog& log) {
  TLog out;
  for (const std::string& e : log) {
    if (e.rfind("quick ", 0) == 0 || e.rfind("full ", 0) == 0) out.push_back(e.substr(0, e.find(" fan ")));
  }
  return out;
}

}  // namespace


// ---------------------------------------------------------------------------
// The duty window.

namespace {

// The six flows of a window, worked by hand from the glycol's property
// formulas at the window's temperatures.
struct TDutyFlows {
  double qm_des, qV_des, qm_lo, qm_hi, qV_lo, qV_hi;
};

struct TDutyCase {
  const char* Name;
  double T1_p, T2_p, DT_up, DT_down, Q, Factor_down, Factor_up;
  // Expected where a rule sets a value of its own; NaN where the formula
  // alone gives it.
  double DT_down_used, dT_min, Q_min, Q_max;
  TDutyFlows Flows;
};

}  // namespace

// Every number of the window against the formulas, with the freezing
// margin, the 0.1 K floor of the smallest temperature change in both
// directions and the small-capacity floors of a heated fluid.
//
// The flows are worked by hand. 35 % ethylene glycol below 353.15 K has
//   cp(T) = 1.0052^-35 * (-0.040188 T^2 + 28.463 T - 526.57)  J/(kg K)
//   rho(T) = 0.0764027 * 35 + 555.194 - (0.368253 T - 553.171)
//            + 338.971 * 35 / T  kg/m3
// and freezes at 252.5104 K (its T_min polynomial at 35 %). The cooled
// glycol, 313.15 -> 308.15 K with 1.5 K either way: T_low 306.65,
// T_high 309.65, mean 310.65 K; cp 3707.661 (inlet), 3688.392 (T_low),
// 3697.637 (T_high), 3700.585 (mean); rho 1033.607 (inlet), 1036.804
// (T_low), 1034.833 (mean). So
//   qm_des = 30000 / (5 * 3700.585)           = 1.621365 kg/s
//   qV_des = 1.621365 / 1034.833              = 1.566790e-3 m3/s
//   qm_lo  = 27900 / (6.5 * max(3688.392, 3707.661)) = 1.157686 kg/s
//   qm_hi  = 33000 / (3.5 * min(3697.637, 3707.661)) = 2.549891 kg/s
//   qV_lo  = 1.157686 / min(1036.804, 1033.607)      = 1.120045e-3 m3/s
//   qV_hi  = 2.549891 / max(1036.804, 1033.607)      = 2.459376e-3 m3/s
// and the other cases alike at their own temperatures.
TEST_F(SelectionWalk, DutyWindowFollowsTheFormulas) {
  const TValiaineRec fluid = LiquidRecord(AineEtyleeniGlykoli, 35);
  const double T_min = [&] {
    auto m = CreateValiaine(fluid);
    m->SetLampotila(280);
    return m->T_min;
  }();
  const double nan = std::nan("");
  const TDutyCase cases[] = {
      {"cooled glycol", 313.15, 308.15, 1.5, 1.5, 30000, 0.93, 1.1, nan, nan, nan, nan,
       {1.62136526, 1.56678992e-3, 1.15768616, 2.54989078, 1.12004475e-3, 2.45937647e-3}},
      {"outlet near freezing", T_min + 5.15, T_min + 1.15, 1.5, 1.5, 30000, 0.93, 1.1, 1.05, nan, nan, nan,
       {2.18087402, 2.05104864e-3, 1.60042439, 3.84203455, 1.50670669e-3, 3.60761010e-3}},
      {"cooled, outlet window reaching the inlet", 300.15, 298.15, 2.0, 1.0, 30000, 0.93, 1.1, nan, 0.1, nan, nan,
       {4.09540676, 3.93586403e-3, 2.53662328, 90.0092132, 2.43897819e-3, 8.64194308e-2}},
      {"cooled by less than the upward tolerance", 313.15, 312.15, 1.5, 1.5, 30000, 0.93, 1.1, nan, 0.1, nan, nan,
       {8.09437122, 7.82933438e-3, 3.00998401, 89.0049034, 2.91211635e-3, 8.60089883e-2}},
      {"heated to where the lowest outlet is the inlet", T_min + 2, T_min + 6, 1.5, 4, 30000, 0.93, 1.1, nan, 0.1,
       nan, nan, {2.17733733, 2.04862184e-3, 1.47834585, 96.1719609, 1.39345804e-3, 9.03931073e-2}},
      {"heated, small capacity", 275.15, 280.15, 1.5, 1.5, 1500, 0.93, 1.1, nan, nan, 100, 2500,
       {8.40826296e-2, 7.99626286e-5, 4.30578381e-3, 0.200930254, 4.10291822e-6, 1.90847231e-4}},
  };
  for (const TDutyCase& c : cases) {
    SCOPED_TRACE(c.Name);
    In.Neste = fluid;
    In.T1_p = c.T1_p;
    In.T2_p_haluttu = c.T2_p;
    In.Ptot_haluttu = In.Peff_haluttu = c.Q;
    Def.DT2_p_ylos = c.DT_up;
    Def.DT2_p_alas = c.DT_down;
    Def.DTeho_alas = c.Factor_down;
    Def.DTeho_ylos = c.Factor_up;
    TScriptedEngine e(&Host, Log);
    e.SetInput(Series, In, 0, Def);
    e.Prepare();

    const double T1 = In.T1_p, T2 = In.T2_p_haluttu;
    const double down = std::isnan(c.DT_down_used) ? c.DT_down : c.DT_down_used;
    EXPECT_NEAR(e.DefRec.DT2_p_alas, down, 1e-9);
    const double T_low = T2 - down, T_high = T2 + c.DT_up;
    EXPECT_NEAR(e.T_low, T_low, 1e-9);
    EXPECT_NEAR(e.T_high, T_high, 1e-9);
    const bool cooled = T1 > T2;
    EXPECT_EQ(e.NesteJaahtyy, cooled);
    const double dT_max = cooled ? T1 - T_low : T1 - T_high;
    const double dT_min = std::isnan(c.dT_min) ? (cooled ? T1 - T_high : T1 - T_low) : c.dT_min;
    EXPECT_NEAR(e.dT_max, dT_max, 1e-9);
    EXPECT_NEAR(e.dT_min, dT_min, 1e-9);
    const double Q_min = std::isnan(c.Q_min) ? c.Factor_down * c.Q : c.Q_min;
    const double Q_max = std::isnan(c.Q_max) ? c.Factor_up * c.Q : c.Q_max;
    EXPECT_NEAR(e.Q_req, c.Q, 1e-9);
    EXPECT_NEAR(e.Q_min, Q_min, 1e-9);
    EXPECT_NEAR(e.Q_max, Q_max, 1e-9);

    const TDutyFlows& f = c.Flows;
    EXPECT_NEAR(e.qm_des, f.qm_des, 1e-6 * f.qm_des);
    EXPECT_NEAR(e.qV_des, f.qV_des, 1e-6 * f.qV_des);
    EXPECT_NEAR(e.qm_lo, f.qm_lo, 1e-6 * f.qm_lo);
    EXPECT_NEAR(e.qm_hi, f.qm_hi, 1e-6 * f.qm_hi);
    EXPECT_NEAR(e.qV_lo, f.qV_lo, 1e-6 * f.qV_lo);
    EXPECT_NEAR(e.qV_hi, f.qV_hi, 1e-6 * f.qV_hi);
  }
}

// ---------------------------------------------------------------------------
// The walk.

// Without pruning every circuiting, fan and variant of every block is
// rated, whatever its capacity, and only the tube velocity decides: at the
// design flow 16 circuits run at about 0.77 m/s, 8 at 1.5 and 32 at 0.4. A
// candidate whose rating failed is never stored.
TEST_F(SelectionWalk, WithoutPruningEveryCandidateIsRatedAndTheVelocityDecides) {
  Def.KarsintaPaalla = false;
  Def.OptimointiPaalla = true;  // off with pruning
  Def.BTuotteetOK = false;
  Def.Min_w_p = 0.7;
  Def.Max_w_p = 1.0;
  In.LJakoSet = TLJakoSet{7};
  const TLog log = Run([](const TCandidate& c, bool) {
    return c.Block == 2205 && c.Circuits == 16 && c.Fin == 8 ? T1fDB2Valinta::NotComputed : 1.0;
  });
  EXPECT_EQ(Rated(log), Entries("full", kBlocks, {}, kFins));
  TLog stored = Entries("store", kBlocks, {16}, kFins);
  stored.erase(std::find(stored.begin(), stored.end(), "store 2205/16/7911/8"));
  EXPECT_EQ(Only(log, "store"), stored);
  EXPECT_EQ(Engine->List().Count(), static_cast<int32_t>(stored.size()));
}

namespace {

struct TWalkCase {
  const char* Rule;
  std::function<void(TInputRec&, TDefRec&, double& soundOfRating)> Set;
  TScriptedEngine::TScript Script;
  TLog Rated;
  TLog Stored;
};

template <class... T>
TLog Join(const T&... parts) {
  TLog out;
  (out.insert(out.end(), parts.begin(), parts.end()), ...);
  return out;
}

}  // namespace

// Each pruning rule on the dry coolers: which candidates are rated and which
// are stored.
TEST_F(SelectionWalk, EachPruningRuleCutsItsCandidates) {
  const auto inWindow = [](const TCandidate&, bool) { return 30000.0; };
  const auto velocityWindow = [](TInputRec&, TDefRec& d, double&) {
    d.OptimointiPaalla = true;
    d.Min_w_p = 0.7;  // 32 circuits too slow at the highest flow: the block ends
    d.Max_w_p = 1.0;  // 8 circuits too fast at the lowest flow: the next is tried
  };
  const std::vector<int32_t> quiet = {2201, 2205, 2206, 2207};  // catalogue level at most 52 dB(A)
  const TWalkCase cases[] = {
      {"the tube velocity window of a circuiting", velocityWindow, inWindow,
       Entries("full", kBlocks, {16}, kFins), Entries("store", kBlocks, {16}, kFins)},
      {"B products not allowed",
       [&](TInputRec& i, TDefRec& d, double& s) {
         velocityWindow(i, d, s);
         d.BTuotteetOK = false;
       },
       inWindow, Entries("full", {2201, 2202, 2203, 2205, 2206, 2207}, {16}, kFins),
       Entries("store", {2201, 2202, 2203, 2205, 2206, 2207}, {16}, kFins)},
      {"too much capacity skips the variant only", velocityWindow,
       [](const TCandidate& c, bool) { return c.Fin == 7 ? 40000.0 : 30000.0; },
       Entries("full", kBlocks, {16}, kFins), Entries("store", kBlocks, {16}, {8, 10})},
      {"too little capacity at the strongest speed stops the fins and the circuitings",
       [](TInputRec&, TDefRec& d, double&) { d.OptimointiPaalla = true; },
       [](const TCandidate& c, bool) { return c.Fin == 7 ? 1000.0 : 30000.0; },
       Join(Entries("full", {2201, 2202, 2203}, {8}, {7}), Entries("full", {2204}, {16}, {7}),
            Entries("full", {2205, 2206, 2207}, {8}, {7})),
       {}},
      {"too little capacity without optimisation goes on", [](TInputRec&, TDefRec&, double&) {},
       [](const TCandidate& c, bool) { return c.Fin == 7 ? 1000.0 : 30000.0; },
       Entries("full", kBlocks, {}, kFins), Entries("store", kBlocks, {}, {8, 10})},
      {"chosen fin pitches", [](TInputRec& i, TDefRec&, double&) { i.LJakoSet = TLJakoSet{7, 10}; }, inWindow,
       Entries("full", kBlocks, {}, {7, 10}), Entries("store", kBlocks, {}, {7, 10})},
      {"another supply network than the fans'",
       [](TInputRec& i, TDefRec&, double&) { i.PuhRec.Sahkoverkko = 2; }, inWindow, {}, {}},
      {"the fans' own supply network", [](TInputRec& i, TDefRec&, double&) { i.PuhRec.Sahkoverkko = 1; },
       inWindow, Entries("full", kBlocks, {}, kFins), Entries("store", kBlocks, {}, kFins)},
      {"catalogue sound level above the limit at the nominal point",
       [](TInputRec& i, TDefRec& d, double& s) {
         i.AaniTarkastelu = true;
         i.Lp_NimellisPiste = true;
         i.Max_Lp = 49;
         d.DMax_Lp = 3;
         s = 50;
       },
       inWindow, Entries("full", quiet, {}, kFins), Entries("store", quiet, {}, kFins)},
      {"computed sound level above the limit at 15 m",
       [](TInputRec& i, TDefRec& d, double& s) {
         i.AaniTarkastelu = true;
         i.Lp_NimellisPiste = false;
         i.Lp_HavaintoPisteX = 15;
         i.Max_Lp = 49;
         d.DMax_Lp = 3;
         s = 53;
       },
       inWindow, Entries("full", kBlocks, {}, kFins), {}},
  };
  for (const TWalkCase& c : cases) {
    SCOPED_TRACE(c.Rule);
    DryCoolerDuty(In, Def);
    SoundOfRating = 0;
    c.Set(In, Def, SoundOfRating);
    const TLog log = Run(c.Script);
    EXPECT_EQ(Rated(log), c.Rated);
    EXPECT_EQ(Only(log, "store"), c.Stored);
    EXPECT_EQ(Only(log, "error"), TLog{});
  }
}

// The largest useful air flow: a block whose first variant moves more air
// is left with all its circuitings, and the fin walk of a block ends at the
// first variant above it.
TEST_F(SelectionWalk, AirFlowCeilingEndsBlocksAndFinWalks) {
  Def.OptimointiPaalla = false;
  // A capacity window whose ceiling lies between 10.47 and 10.77 m³/s.
  In.Ptot_haluttu = In.Peff_haluttu = 10950;
  const TLog log = Run([this](const TCandidate&, bool) { return Engine->Q_req; });
  ASSERT_GT(Engine->qA_max, 10.56);
  ASSERT_LT(Engine->qA_max, 10.77);
  EXPECT_EQ(Rated(log), Join(Entries("full", {2201, 2205, 2206}, {}, kFins), Entries("full", {2207}, {}, {7, 8})));
}

// With the fan's own rating before storing, the quick rating runs at the
// catalogue air flow without a fan model, also after a full rating, and the
// full rating with the row's fan must still meet the duty window.
TEST_F(SelectionWalk, FullRatingMustStillMeetTheDuty) {
  Def.OptimointiPaalla = true;
  Def.Min_w_p = 0.7;
  Def.Max_w_p = 1.0;
  Def.NimIV_Esikarsinnassa = true;
  In.LJakoSet = TLJakoSet{7};
  // Block 2201: the full rating falls below Q_min; block 2202: it stays in
  // the window; block 2203: it rises above Q_max.
  Series = TSarjaSet{22};
  const TLog log = Run([this](const TCandidate& c, bool quick) {
    if (quick) return Engine->Q_req;
    if (c.Block == 2201) return 0.95 * Engine->Q_min;
    if (c.Block == 2203) return 1.05 * Engine->Q_max;
    return Engine->Q_req;
  });
  TLog ratings;
  for (const std::string& e : log) {
    if (e.rfind("quick ", 0) == 0 || e.rfind("full ", 0) == 0) ratings.push_back(e);
  }
  ASSERT_GE(ratings.size(), 6u);
  EXPECT_EQ(TLog(ratings.begin(), ratings.begin() + 6),
            (TLog{"quick 2201/16/7910/7 fan 0", "full 2201/16/7910/7 fan 7910", "quick 2202/16/7910/7 fan 0",
                  "full 2202/16/7910/7 fan 7910", "quick 2203/16/7910/7 fan 0", "full 2203/16/7910/7 fan 7910"}));
  const TLog stored = Only(log, "store");
  EXPECT_EQ(std::count(stored.begin(), stored.end(), "store 2201/16/7910/7"), 0);
  EXPECT_EQ(std::count(stored.begin(), stored.end(), "store 2202/16/7910/7"), 1);
  EXPECT_EQ(std::count(stored.begin(), stored.end(), "store 2203/16/7910/7"), 0);
}

// Without pruning the full rating's capacity does not decide.
TEST_F(SelectionWalk, WithoutPruningTheFullRatingDoesNotDecideByCapacity) {
  Def.KarsintaPaalla = false;
  Def.Min_w_p = 0.7;
  Def.Max_w_p = 1.0;
  Def.NimIV_Esikarsinnassa = true;
  In.LJakoSet = TLJakoSet{7};
  const TLog log = Run([this](const TCandidate&, bool quick) { return quick ? Engine->Q_req : 0.5 * Engine->Q_min; });
  EXPECT_EQ(Only(log, "store"), Entries("store", kBlocks, {16}, kFins));
}

// An error in one series is shown, naming its series and file, and the
// user is asked whether to go on when a series follows: Yes walks the next
// series, No ends the run with the records found so far. After the last
// series of the set nothing is asked.
TEST_F(SelectionWalk, SeriesErrorsAskAndGoOnOrStopAsAnswered) {
  Def.OptimointiPaalla = true;
  Def.Min_w_p = 0.7;
  Def.Max_w_p = 1.0;
  In.LJakoSet = TLJakoSet{7};
  const auto script = [](const TCandidate&, bool) { return 30000.0; };
  struct TCase {
    std::vector<int32_t> Series;
    bool Answer;
    size_t Stored;
    TLog Questions;
  };
  // Series 12 and 25 have no data file in the walk's folder.
  const std::string missing12 = "error 3102 NVDCA: " + seltest::WalkFixtureFolder() + "/DevDB/AkSarj12.db";
  const std::string missing25 = "error 3102 WZZG: " + seltest::WalkFixtureFolder() + "/DevDB/AkSarj25.db";
  const TCase cases[] = {
      {{12, 22}, true, 7, {missing12, "continue?"}},
      {{12, 22}, false, 0, {missing12, "continue?"}},
      {{22, 25}, false, 7, {missing25}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.Series) + (c.Answer ? " Yes" : " No"));
    Series = TSarjaSet{};
    for (int32_t s : c.Series) Series.Include(s);
    Host.Answers = {c.Answer, c.Answer};
    const TLog log = Run(script, 1);
    TLog questions;
    for (const std::string& e : log) {
      if (e.rfind("error", 0) == 0 || e == "continue?") questions.push_back(e);
    }
    EXPECT_EQ(questions, c.Questions);
    EXPECT_EQ(Only(log, "store").size(), c.Stored);
    EXPECT_EQ(static_cast<size_t>(Engine->List().Count()), c.Stored);
    EXPECT_EQ(log.front(), "start");
    EXPECT_EQ(log.back(), "end");
  }
  // With no series of the set there, the run does not start: one error
  // names the folder and the missing files.
  Series = TSarjaSet{12, 25};
  int32_t error = 0;
  std::string named;
  try {
    Run(script, 1);
  } catch (const EKDGeneralError& e) {
    error = e.ErrNum;
    named = e.ExtraText;
  }
  EXPECT_EQ(error, ErrSeriesFilesMissing);
  EXPECT_EQ(named, seltest::WalkFixtureFolder() + "/DevDB: AkSarj12.db, AkSarj25.db");
  EXPECT_EQ(Log, TLog{});
}

// A series whose database is damaged (here cut short) is named in error
// 3104 with its file, after the progress window has been told the series,
// and the run goes on as after any error of a series: Yes takes the next
// series (whose missing database gives 3102), No ends the run.
TEST_F(SelectionWalk, ADamagedSeriesIsNamedAndTheRunGoesOnAsAnswered) {
  const fs::path folder = fs::temp_directory_path() / ("kd_damaged22_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "DevDB");
  fs::copy_file(fs::path(ProgramDir()) / "AkDatab.DDX", folder / "AkDatab.DDX");
  fs::copy_file(fs::path(ProgramDir()) / "DevDB/AkSarj22.db", folder / "DevDB/AkSarj22.db");
  fs::resize_file(folder / "DevDB/AkSarj22.db", fs::file_size(folder / "DevDB/AkSarj22.db") / 2);
  SetProductDBFolder(folder.string());
  Series = TSarjaSet{22, 25};
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "Yes" : "No");
    Host.Answers = {yes, yes};
    const TLog log = Run([](const TCandidate&, bool) { return 30000.0; }, 1);
    TLog seen;
    for (const std::string& e : log)
      if (e.rfind("error", 0) == 0 || e == "continue?" || e.rfind("series", 0) == 0) seen.push_back(e);
    const std::string damaged = "error 3104 WCAG: " + (folder / "DevDB/AkSarj22.db").string();
    const std::string missing = "error 3102 WZZG: " + (folder / "DevDB/AkSarj25.db").string();
    const TLog expected = yes ? TLog{"series WCAG", damaged, "continue?", "series WZZG", missing}
                              : TLog{"series WCAG", damaged, "continue?"};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Engine->List().Count(), 0);
    EXPECT_EQ(log.back(), "end");
  }
  SetProductDBFolder(ProgramDir());
  fs::remove_all(folder);
}

// A product database that no series can be read from stops the run before
// it starts: one error naming the folder or the file, raised to the window,
// no notice, no series error, no question and no engine message (not error
// 3102 for every series of the set, the folder or dictionary unnamed). The
// walk's folder has no refrigerant tables' dictionary: a one-phase run
// needs none.
TEST_F(SelectionWalk, AnUnusableProductDatabaseStopsTheRunWithOneErrorNamingIt) {
  const fs::path folder = fs::temp_directory_path() / ("kd_unusable_" + std::to_string(::getpid()));
  const std::string dictionary = (folder / "AkDatab.DDX").string();
  struct TCase {
    const char* What;
    std::function<void()> Damage;
    int32_t Error;
    std::string Named;
    TSarjaSet Run = TSarjaSet{12, 22, 25};
  };
  const auto cut = [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); };
  const TCase cases[] = {
      {"no DevDB folder", [&] { fs::remove_all(folder / "DevDB"); }, ErrProductFolderMissing,
       (folder / "DevDB").string()},
      {"no dictionary", [&] { fs::remove(dictionary); }, ErrDictionaryMissing, dictionary},
      {"dictionary cut in half", [&] { cut(dictionary); }, ErrDictionaryDamaged, dictionary},
      {"every series file cut in half",
       [&] {
         cut(folder / "DevDB/AkSarj14.db");
         cut(folder / "DevDB/AkSarj22.db");
       },
       ErrSeriesFilesDamaged, (folder / "DevDB").string() + ": AkSarj14.db, AkSarj22.db", TSarjaSet{14, 22}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    Series = c.Run;
    fs::remove_all(folder);
    fs::copy(seltest::WalkFixtureFolder(), folder, fs::copy_options::recursive);
    c.Damage();
    SetProductDBFolder(folder.string());
    std::vector<std::string> shown;
    platform::MessageSinkScope sink([&](const platform::Message& m) {
      shown.push_back(m.text);
      return platform::MessageResult::Ok;
    });
    Host.Answers = {true, true, true};
    int32_t error = 0;
    std::string named;
    try {
      Run([](const TCandidate&, bool) { return 30000.0; }, 1);
    } catch (const EKDGeneralError& e) {
      error = e.ErrNum;
      named = e.ExtraText;
    }
    EXPECT_EQ(error, c.Error);
    EXPECT_EQ(named, c.Named);
    EXPECT_EQ(Log, TLog{}) << "nothing was walked, shown or asked";
    EXPECT_TRUE(shown.empty()) << shown.front();
    EXPECT_EQ(TOrbisDB2::OpenSeries(), -1);
    EXPECT_FALSE(TDB2Valinta::SelectionRunning());
  }
  SetProductDBFolder(seltest::WalkFixtureFolder());
  fs::remove_all(folder);
}

// An exception from a rating inside a series is shown the same way.
TEST_F(SelectionWalk, AnExceptionOfARatingIsShownAndAsked) {
  Series = TSarjaSet{22, 25};
  Host.Answers = {false};
  const TLog log = Run([](const TCandidate& c, bool) -> double {
    if (c.Block == 2202) throw EInternalError("KD - rating failed");
    return 30000.0;
  });
  EXPECT_EQ(Only(log, "exception"), TLog{"exception KD - rating failed"});
  EXPECT_EQ(Only(log, "continue?").size(), 1u);
  EXPECT_EQ(Only(log, "store"), Entries("store", {2201}, {}, kFins));
}

// An empty series set opens nothing and still gives the start and end
// notices; every series yields once and every block once.
TEST_F(SelectionWalk, NoticesAndYields) {
  Series = TSarjaSet{};
  EXPECT_EQ(Run([](const TCandidate&, bool) { return 30000.0; }, 1), (TLog{"start", "end"}));
  EXPECT_EQ(Engine->List().Count(), 0);
  EXPECT_EQ(TOrbisDB2::OpenSeries(), -1);

  Series = TSarjaSet{22};
  Host.Yields = 0;
  const TLog log = Run([](const TCandidate&, bool) { return 0.0; }, 1);
  EXPECT_EQ(Only(log, "series"), TLog{"series " + SeriesCodes[22]});
  EXPECT_EQ(Host.Yields, 1 + static_cast<int32_t>(kBlocks.size()));
}

// The cancel answer of a block notice ends the walk; the records found so
// far stay in the list.
TEST_F(SelectionWalk, CancelEndsTheWalk) {
  Def.OptimointiPaalla = true;
  Def.Min_w_p = 0.7;
  Def.Max_w_p = 1.0;
  Series = TSarjaSet{22, 54};
  Host.CancelAtBlock = 3;
  const TLog log = Run([](const TCandidate&, bool) { return 30000.0; }, 1);
  const TLog rated = Rated(log);
  ASSERT_FALSE(rated.empty());
  // Block 3 is the last one entered: at most its first circuiting's first
  // candidate is rated after the cancel.
  for (const std::string& r : rated) {
    const int32_t block = std::stoi(r.substr(r.find(' ') + 1, 4));
    EXPECT_LE(block, 2203) << r;
  }
  EXPECT_LE(std::count_if(rated.begin(), rated.end(), [](const std::string& r) { return r.find(" 2203/") != std::string::npos; }), 1);
  EXPECT_EQ(Only(log, "series").size(), 1u);
  EXPECT_EQ(Engine->List().Count(), static_cast<int32_t>(Only(log, "store").size()));
}

// A second selection cannot start while one runs: it shows that the product
// database is in use and walks nothing, and the first run goes on.
TEST_F(SelectionWalk, ASecondSelectionCannotStartWhileOneRuns) {
  Def.OptimointiPaalla = true;
  Def.Min_w_p = 0.7;
  Def.Max_w_p = 1.0;
  In.LJakoSet = TLJakoSet{7};
  TLog secondLog;
  TScriptedHost secondHost(secondLog);
  std::unique_ptr<TScriptedEngine> second;
  Host.OnStart = [&] {
    EXPECT_TRUE(TDB2Valinta::SelectionRunning());
    second = std::make_unique<TScriptedEngine>(&secondHost, secondLog);
    second->SetInput(Series, In, 1, Def);
    second->Run();
  };
  const TLog log = Run([](const TCandidate&, bool) { return 30000.0; }, 1);
  EXPECT_EQ(secondLog, TLog{"error 3103"});
  EXPECT_EQ(Only(log, "store"), Entries("store", kBlocks, {16}, {7}));
  EXPECT_FALSE(TDB2Valinta::SelectionRunning());
}

// ---------------------------------------------------------------------------
// Tables and helpers of the base.

TEST(SelectionTables, StandardFinPitchesAndElementCodes) {
  struct TCase {
    int32_t Series, Code;
    bool Standard;
  };
  const TCase cases[] = {{1, 7, true},   {1, 8, false},   {22, 7, true},  {22, 10, false}, {44, 135, true},
                         {58, 60, true}, {13, 7, false},  {2, 10, false}, {36, 200, false}, {9, 55, true}};
  for (const TCase& c : cases) EXPECT_EQ(IsStandardFinPitch(c.Series, c.Code), c.Standard) << c.Series << " " << c.Code;
  EXPECT_EQ(ElementTypeOfBlock(4), 11);
  EXPECT_EQ(ElementTypeOfBlock(22), 10);
  EXPECT_EQ(ElementTypeOfBlock(11), 4);
  EXPECT_THROW(ElementTypeOfBlock(23), EInternalError);
}

// The price of the current candidate in both lists, with and without the
// circuiting, and a block without a price.
TEST_F(SelectionWalk, PriceOfTheCurrentCandidate) {
  TScriptedEngine e(&Host, Log);
  Def.Optiot.Or_k = 0.5;
  e.SetInput(Series, In, 0, Def);
  e.DB = std::make_unique<TOrbisDB2>();
  e.DB->LO.A1302 = 1000;
  e.DB->LO.A1303 = 2000;
  e.DB->PU.A1302 = 100;
  e.DB->PU.A1303 = 200;
  e.DB->IV.A1302 = 10;
  e.DB->IV.A1303 = 20;
  e.DB->P1.A1302 = 1;
  e.DB->P1.A1303 = 2;
  e.DefRec.Optiot.Or_VHin = 1;
  EXPECT_DOUBLE_EQ(e.Price(true), 2222 * 0.5);
  EXPECT_DOUBLE_EQ(e.Price(false), 2220 * 0.5);
  e.DefRec.Optiot.Or_VHin = 0;
  EXPECT_DOUBLE_EQ(e.Price(true), 1111 * 0.5);
  e.DB->LO.A1302 = 0;
  EXPECT_DOUBLE_EQ(e.Price(true), 0);
}

// The sound set-up of the liquid coolers takes the series' corrections and
// refuses a series that has none.
TEST_F(SelectionWalk, SeriesSoundSetUp) {
  TScriptedEngine e(&Host, Log);
  In.Lp_NimellisPiste = true;
  In.Lp_HavaintoPisteX = 3;
  e.SetInput(Series, In, 0, Def);
  struct TCase {
    uint8_t Series, Alfa, Beta;
  };
  for (const TCase& c : {TCase{1, 1, 0}, TCase{53, 3, 4}, TCase{22, 2, 0}}) {
    e.FCurrSarja = c.Series;
    e.AlustaLauhdutinAaniLaskenta();
    EXPECT_EQ(e.InputRec.AlfaCorrType, c.Alfa);
    EXPECT_EQ(e.InputRec.BetaCorrType, c.Beta);
    EXPECT_EQ(e.InputRec.DistCorrType, 1);
    EXPECT_DOUBLE_EQ(e.Distance, 10);
    ASSERT_NE(e.Sound, nullptr);
  }
  e.FCurrSarja = 9;
  try {
    e.AlustaLauhdutinAaniLaskenta();
    ADD_FAILURE() << "series 9 has no liquid-cooler sound corrections";
  } catch (const EInternalError& err) {
    EXPECT_STREQ(err.what(),
                 "KD - Internal Error: invalid \"FCurrSarja\" in TDB2Valinta.AlustaLauhdutinAaniLaskenta in module "
                 "PLCCalc1.");
  }
}

// The air coolers of series 14: blocks 1401 to 1404, 24 to 96 tubes x
// metres x rows in use, one fan each.
const std::vector<int32_t> kSeries14Blocks = {1401, 1402, 1403, 1404};

// A block more than three times the size of the smallest block accepted
// since its element type last changed is not examined; the next series
// starts anew (its blocks of the same element type are far larger).
TEST_F(SelectionWalk, BlocksThreeTimesTheSmallestAcceptedAreSkipped) {
  Series = TSarjaSet{14, 22};
  In.LJakoSet = TLJakoSet{LJakoAll};
  const TLog log = Run([](const TCandidate&, bool) { return 30000.0; });
  TLog blocks;
  for (const std::string& e : Rated(log)) {
    const std::string b = e.substr(e.find(' ') + 1, 4);
    if (blocks.empty() || blocks.back() != b) blocks.push_back(b);
  }
  EXPECT_EQ(blocks, (TLog{"1401", "1402", "1403", "2201", "2202", "2203", "2204", "2205", "2206", "2207"}));
  EXPECT_EQ(Only(log, "error"), TLog{});
  EXPECT_EQ(Only(log, "exception"), TLog{});
}

// Accessories asked for decide per series and block: a required defrost
// must be among the block's selectable accessories. The air coolers carry
// defrost heaters, the dry coolers none, so those are rated and refused.
TEST_F(SelectionWalk, RequiredAccessoriesDecidePerBlock) {
  Series = TSarjaSet{14, 22};
  Def.ObligatoryDefrost = true;
  In.Rakenne.LohkoSulatus = 1;
  const TLog log = Run([](const TCandidate&, bool) { return 30000.0; });
  for (const std::string& e : Only(log, "store")) EXPECT_EQ(e.substr(6, 2), "14") << e;
  EXPECT_FALSE(Only(log, "store").empty());
  const TLog rated = Rated(log);
  EXPECT_TRUE(std::any_of(rated.begin(), rated.end(), [](const std::string& r) { return r.find(" 22") != std::string::npos; }));
  EXPECT_EQ(Only(log, "exception"), TLog{});
}
