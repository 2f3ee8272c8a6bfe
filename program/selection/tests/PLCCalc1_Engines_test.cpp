// The concrete one-phase engines: the constant-capacity flow search on
// scripted capacity curves, the duty window of the constant-capacity
// engine, the choice of engine, and full selections over the catalogue in
// the program folder whose records must meet the duty and balance their
// energy.
#include <gtest/gtest.h>

#include "../../data/tests/ProgramCatalogue.h"
#include "CatalogueSource.h"
#include "KdTestEnv.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../../rating/tests/RatingChecks.h"
#include "PAineOm.h"
#include "PHTGlob.h"
#include "PLCCalc1_Engines.h"
#include "POrbisDB.h"
#include "PRefrP.h"
#include "PProc.h"
#include "PUIGlob.h"
#include "SelectionDuties.h"

namespace {

// ---------------------------------------------------------------------------
// The flow search on scripted curves: 10 kW asked, window ±50 W, flow range
// 0.5 to 2.0 kg/s.

struct TScripted {
  TFlowSearch Search;
  std::vector<double> Flows;  // every rated flow, in order

  explicit TScripted(std::function<double(double)> curve) {
    Search.Q_req = 10000;
    Search.Q_min = 9950;
    Search.Q_max = 10050;
    Search.qm_lo = 0.5;
    Search.qm_hi = 2.0;
    Search.Rate = [this, curve](double w) {
      Flows.push_back(w);
      return curve(w);
    };
  }
  TFlowSearchOutcome Run(uint8_t& memory, double w0) {
    Flows.clear();
    return Search.Run(memory, w0);
  }
};

std::function<double(double)> Linear(double k) {
  return [k](double w) { return k * w; };
}

TEST(FlowSearch, OneSecantStepFromEitherSideReachesALinearCurve) {
  struct TCase {
    const char* Name;
    double w0;
    double BoundRated;
  };
  for (const TCase& c : {TCase{"too much at the start: toward lower flow", 1.5, 0.5},
                         TCase{"too little at the start: toward higher flow", 0.6, 2.0}}) {
    SCOPED_TRACE(c.Name);
    TScripted s(Linear(10000));
    uint8_t memory = FlowMemoryNone;
    EXPECT_EQ(s.Run(memory, c.w0), TFlowSearchOutcome::Found);
    EXPECT_EQ(memory, FlowMemoryFound);
    EXPECT_EQ(s.Search.Passes, 1);
    ASSERT_EQ(s.Flows.size(), 3U);
    EXPECT_EQ(s.Flows[1], c.BoundRated);
    EXPECT_NEAR(s.Flows[2], 1.0, 1e-12);
    EXPECT_NEAR(s.Search.Capacity, 10000, 1e-6);
  }
}

TEST(FlowSearch, EndsAtTheRangeEndsAndTheNextSearchStartsThere) {
  // Too little even at the highest flow: memory 1; the next candidate
  // starts at the highest flow and is not searched when it is short too,
  // but searched when it reaches the window from there.
  {
    TScripted s(Linear(4000));
    uint8_t memory = FlowMemoryFound;
    EXPECT_EQ(s.Run(memory, 1.0), TFlowSearchOutcome::TooLittle);
    EXPECT_EQ(memory, FlowMemoryTooLittle);
    EXPECT_EQ(s.Flows, (std::vector<double>{1.0, 2.0}));

    const double w0 = s.Search.StartFlow(memory, 0.9, 1.1);
    EXPECT_EQ(w0, 2.0);
    EXPECT_EQ(s.Run(memory, w0), TFlowSearchOutcome::TooLittle);
    EXPECT_EQ(s.Flows, (std::vector<double>{2.0}));
    EXPECT_EQ(s.Search.Passes, 0);

    TScripted next(Linear(10000));
    EXPECT_EQ(next.Run(memory, w0), TFlowSearchOutcome::Found);
    EXPECT_EQ(memory, FlowMemoryFound);
  }
  // Too much even at the lowest flow: memory 2, the next start the lowest.
  {
    TScripted s(Linear(30000));
    uint8_t memory = FlowMemoryNone;
    EXPECT_EQ(s.Run(memory, 1.0), TFlowSearchOutcome::TooMuch);
    EXPECT_EQ(memory, FlowMemoryTooMuch);
    EXPECT_EQ(s.Flows, (std::vector<double>{1.0, 0.5}));
    const double w0 = s.Search.StartFlow(memory, 0.9, 1.1);
    EXPECT_EQ(w0, 0.5);
    EXPECT_EQ(s.Run(memory, w0), TFlowSearchOutcome::TooMuch);
    EXPECT_EQ(s.Flows.size(), 1U);
  }
}

TEST(FlowSearch, StartFlowFollowsTheMemory) {
  TFlowSearch s;
  s.qm_lo = 0.5;
  s.qm_hi = 2.0;
  const double current = 0.9, design = 1.1;
  EXPECT_EQ(s.StartFlow(FlowMemoryNone, current, design), design);
  EXPECT_EQ(s.StartFlow(FlowMemoryTooLittle, current, design), 2.0);
  EXPECT_EQ(s.StartFlow(FlowMemoryTooMuch, current, design), 0.5);
  EXPECT_EQ(s.StartFlow(FlowMemoryFound, current, design), current);
}

TEST(FlowSearch, AStepBelowTheBoundIsClampedFromTheFlowRatedLast) {
  // The capacity at the lowest flow lies inside the window, so the secant
  // through the start and the lowest flow points below the range; halfway
  // from the flow rated last (the lowest flow itself) is the lowest flow.
  TScripted s([](double w) { return 10020 + 10000 * (w - 0.5); });
  uint8_t memory = FlowMemoryNone;
  EXPECT_EQ(s.Run(memory, 1.0), TFlowSearchOutcome::Found);
  EXPECT_EQ(s.Flows, (std::vector<double>{1.0, 0.5, 0.5}));
  EXPECT_NEAR(s.Search.Capacity, 10020, 1e-9);
}

TEST(FlowSearch, AJumpOverTheWindowStopsAfterSixtyPassesAsNotFound) {
  // The capacity jumps from 9 kW to 11 kW at 1.0 kg/s: no flow gives the
  // window. The search halves toward the jump and gives up; the memory
  // keeps what it held.
  TScripted s([](double w) { return w < 1.0 ? 9000.0 : 11000.0; });
  uint8_t memory = FlowMemoryTooMuch;
  EXPECT_EQ(s.Run(memory, 0.5), TFlowSearchOutcome::NotFound);
  EXPECT_EQ(memory, FlowMemoryTooMuch);
  EXPECT_EQ(s.Search.Passes, TFlowSearch::MaxPasses);
  EXPECT_EQ(s.Flows.size(), 2U + TFlowSearch::MaxPasses);
  EXPECT_NEAR(s.Flows.back(), 1.0, 1e-6);
  EXPECT_EQ(s.Search.qm_lo, 0.5);
  EXPECT_EQ(s.Search.qm_hi, 2.0);
}

TEST(FlowSearch, ALongSearchAtTheLowestFlowWidensTheRangeAfterPassTwenty) {
  // The jump lies just above the lowest flow: the search closes in on it
  // with too much capacity within 1e-4 kg/s of the bound, and the bound
  // moves down by 5 %, once, after pass 20.
  int32_t widenedAtRating = 0;
  TScripted* self = nullptr;
  TScripted s([&](double w) {
    if (widenedAtRating == 0 && self->Search.qm_lo < 0.5) widenedAtRating = static_cast<int32_t>(self->Flows.size());
    return w < 0.50005 ? 9000.0 : 11000.0;
  });
  self = &s;
  uint8_t memory = FlowMemoryNone;
  EXPECT_EQ(s.Run(memory, 1.0), TFlowSearchOutcome::NotFound);
  EXPECT_DOUBLE_EQ(s.Search.qm_lo, 0.5 * 0.95);
  EXPECT_EQ(s.Search.qm_hi, 2.0);
  // Ratings: the start, the lowest flow, then one per pass; the bound moved
  // after a rating of pass 21 or later.
  EXPECT_GT(widenedAtRating, 2 + 21);
}

TEST(FlowSearch, CancelStopsAtTheStartOfAPass) {
  TScripted s([](double w) { return w < 1.0 ? 9000.0 : 11000.0; });
  int32_t calls = 0;
  s.Search.Stop = [&calls] { return ++calls == 3; };
  uint8_t memory = FlowMemoryNone;
  EXPECT_EQ(s.Run(memory, 1.5), TFlowSearchOutcome::Cancelled);
  EXPECT_EQ(s.Search.Passes, 2);
  EXPECT_EQ(memory, FlowMemoryNone);
}

TEST(FlowSearch, CapacityWindowIsHalfAPercentWithinItsLimits) {
  struct TCase {
    double Q_req, Window;
  };
  for (const TCase& c : {TCase{1000, 9.9}, TCase{30000, 150}, TCase{200000, 499}}) {
    EXPECT_DOUBLE_EQ(CapacityWindow(c.Q_req), c.Window) << c.Q_req;
  }
}

// ---------------------------------------------------------------------------
// Duties.

using seltest::DryCoolerDuty;

TEST(ConstantCapacityEngine, DutyWindowAndFlowRange) {
  struct TCase {
    const char* Name;
    double Q, T2, Window, SmallestChange;
  };
  for (const TCase& c : {
           TCase{"5 K asked, 1.5 K tolerances", 30000, 308.15, 150, 5 - 1.5},
           TCase{"1 kW", 1000, 308.15, 9.9, 5 - 1.5},
           TCase{"200 kW", 200000, 308.15, 499, 5 - 1.5},
           TCase{"1 K asked, not more than the upward tolerance", 30000, 312.15, 150, 0.1},
       }) {
    SCOPED_TRACE(c.Name);
    TInputRec in;
    TDefRec def;
    DryCoolerDuty(in, def, c.Q);
    in.T2_p_haluttu = c.T2;
    TLCValinta_PtotC engine(nullptr, 0);
    engine.SetInput(TSarjaSet{22}, in, 0, def);
    engine.Prepare();
    EXPECT_NEAR(engine.Q_min, c.Q - c.Window, 1e-9);
    EXPECT_NEAR(engine.Q_max, c.Q + c.Window, 1e-9);
    const double cp = engine.Neste_i->GetCp();
    const double largest = in.T1_p - (c.T2 - def.DT2_p_alas);
    EXPECT_NEAR(engine.qm_lo, c.Q / (cp * 1.05 * largest), 1e-9 * engine.qm_lo);
    EXPECT_NEAR(engine.qm_hi, c.Q / (cp * 0.95 * c.SmallestChange), 1e-9 * engine.qm_hi);
    EXPECT_GT(engine.qV_hi, engine.qV_lo);
    EXPECT_GT(engine.qV_lo, 0);
    // Preparing again (the walk does) changes nothing.
    const double hi = engine.qm_hi;
    engine.Prepare();
    EXPECT_EQ(engine.qm_hi, hi);
  }
}

TEST(OnePhaseEngines, FactoryPicksTheEngineOfModeAndMethod) {
  EXPECT_NE(dynamic_cast<TLCValinta_PtotC*>(CreateOnePhaseEngine(nullptr, 0, 0).get()), nullptr);
  {
    auto e = CreateOnePhaseEngine(nullptr, 0, 1);
    EXPECT_NE(dynamic_cast<TLCValinta_qVC*>(e.get()), nullptr);
    EXPECT_EQ(dynamic_cast<TLCValinta_PtotC*>(e.get()), nullptr);
  }
  EXPECT_NE(dynamic_cast<TACValinta_qVC*>(CreateOnePhaseEngine(nullptr, 1, 1).get()), nullptr);
  EXPECT_NE(dynamic_cast<TYKGValinta*>(CreateOnePhaseEngine(nullptr, 2, 1).get()), nullptr);

  struct TBad {
    int32_t Mode, Method;
    const char* Text;
  };
  for (const TBad& b : {TBad{0, 2, "KD- I-error: Illegal \"2\" in TFormLJValinta1.SBtnValitseClick in module PLCSelF1."},
                        TBad{1, 0, "KD- I-error: Illegal \"0\" in TFormLJValinta1.SBtnValitseClick in module PLCSelF1."},
                        TBad{2, 0,
                             "KD- Internal error: Illegal \"0\" in TFormLJValinta1.SBtnValitseClick in module "
                             "PLCSelF1."}}) {
    try {
      CreateOnePhaseEngine(nullptr, b.Mode, b.Method);
      ADD_FAILURE() << "mode " << b.Mode << " method " << b.Method;
    } catch (const EInternalError& e) {
      EXPECT_STREQ(e.what(), b.Text);
    }
  }
  EXPECT_THROW(CreateOnePhaseEngine(nullptr, 3, 1), EInternalError);
}

// ---------------------------------------------------------------------------
// Full selections over the catalogue.

// Plain copies of the records of an engine's list (valid while the list
// lives).
std::vector<TValintaRec> Records(TLCACValinta& e) {
  std::vector<TValintaRec> out(static_cast<size_t>(e.List().Count()));
  for (size_t i = 0; i < out.size(); ++i) e.List().Get(static_cast<int32_t>(i), out[i]);
  return out;
}

class TRecordingHost : public TSelectionHost {
 public:
  void ShowGeneralError(const EKDGeneralError& e) override { Errors.push_back("error " + std::to_string(e.ErrNum)); }
  void ShowException(const std::exception& e) override { Errors.push_back(e.what()); }
  bool AskContinue() override {
    Errors.push_back("continue?");
    return GoOn;
  }
  void Yield() override {}
  std::vector<std::string> Errors;
  bool GoOn = false;
};

// A dry coil whose rating fails once, at a given call.
class TFailingCoil : public TIlmanLammitys1f {
 public:
  TFailingCoil(const TLSProsessiSetup& setup, int32_t failAt) : TIlmanLammitys1f(setup), FFailAt(failAt) {}
  void Laske(TCapacity Q_start, TVolumeFlow qv_start) override {
    if (++Calls == FFailAt) throw EIterNoConvergence();
    TIlmanLammitys1f::Laske(Q_start, qv_start);
  }
  int32_t Calls = 0;

 private:
  int32_t FFailAt;
};

// The constant-capacity engine on that coil.
class TFailingSearchEngine : public TLCValinta_PtotC {
 public:
  TFailingSearchEngine(TSelectionHost* host, int32_t failAt) : TLCValinta_PtotC(host, 0), FFailAt(failAt) {}
  void Execute() override {
    SeriesSound = true;
    Coil = std::make_unique<TFailingCoil>(ProcessSetup(11), FFailAt);
    RunWith(*Coil, true, nullptr);
  }
  std::unique_ptr<TFailingCoil> Coil;

 private:
  int32_t FFailAt;
};

class OnePhaseSelection : public TProgramCatalogueTest {
 protected:

  // Runs the engine of a mode and method; the list stays with the engine.
  TLCACValinta& Run(int32_t mode, int32_t method, int32_t series, const TProgressHandlers* handlers = nullptr) {
    Engine = CreateOnePhaseEngine(&Host, mode, method);
    Engine->SetInput(TSarjaSet{series}, In, handlers ? 4 : 0, Def);
    if (handlers) Engine->SetCallbacks(*handlers);
    Engine->Execute();
    EXPECT_TRUE(Host.Errors.empty()) << Host.Errors.front();
    return *Engine;
  }

  // Every record meets the duty window the engine used, balances its
  // energy on the fluid side, carries its objects and designation, and the
  // list is in its sort order.
  void ExpectAcceptedAndSorted(TLCACValinta& e, bool cooledFluid) {
    const TValintaList& list = e.List();
    auto fluid = CreateValiaine(In.Neste);
    for (int32_t i = 0; i < list.Count(); ++i) {
      TValintaRec r;
      list.Get(i, r);
      SCOPED_TRACE(std::string(r.TyyppiStr.Str()) + " " + std::to_string(r.DBLohkoNdx) + "/" +
                   std::to_string(r.DBLJako));
      const double compared = In.VertTeho == 1 ? r.Peff : r.Ptot;
      EXPECT_GE(compared, e.Q_min);
      EXPECT_LE(compared, e.Q_max);
      EXPECT_GE(r.W_p, Def.Min_w_p);
      EXPECT_LE(r.W_p, Def.Max_w_p);
      EXPECT_LE(r.Dp_p, In.Max_dp_p);
      EXPECT_GE(r.T2_p, e.T_low);
      EXPECT_LE(r.T2_p, e.T_high);
      fluid->SetLampotila((In.T1_p + r.T2_p) / 2);
      const double change = cooledFluid ? In.T1_p - r.T2_p : r.T2_p - In.T1_p;
      EXPECT_GT(change, 0);
      EXPECT_NEAR(r.Qm_p * fluid->GetCp() * change, std::fabs(r.Ptot), 0.02 * std::fabs(r.Ptot));
      EXPECT_NEAR(r.QV_p, r.Qm_p / fluid->GetRho(), 0.03 * r.QV_p);
      EXPECT_NE(r.Virheet, nullptr);
      ASSERT_NE(r.Elementti, nullptr);
      EXPECT_FALSE(r.TyyppiStr.Str().empty());
      EXPECT_GT(r.Hinta, 0);
      EXPECT_EQ(r.PuhTP_qV_tot > 0, e.Process1f == nullptr && Fans) << "air moved by fans only";
      EXPECT_EQ(r.TuoteSarja, e.FCurrSarja);
      if (i + 1 < list.Count()) {
        const auto key = [&list](int32_t k) {
          return std::array<int64_t, 3>{list.GetVal(k, 1), list.GetVal(k, 2), list.GetVal(k, 3)};
        };
        EXPECT_LE(key(i), key(i + 1));
      }
    }
  }

  bool Fans = true;  // the product kind has fans
  TRecordingHost Host;
  TInputRec In;
  TDefRec Def;
  std::unique_ptr<TLCACValinta> Engine;
};

// The life-cycle total is the purchase price plus the present value of the
// energy cost when prices are money; a relative price in per cent (the
// currency "%") is no money to add to euros, so the total is the energy
// cost alone (not "3305/3313 EUR" for a price of 8 %).
TEST_F(OnePhaseSelection, TheLifeCycleTotalAddsThePurchasePriceOnlyWhenItIsMoney) {
  for (const char* currency : {"%", "EUR"}) {
    SCOPED_TRACE(currency);
    DryCoolerDuty(In, Def, 30000);
    Def.Optiot.Or_val = currency;
    TLCACValinta& e = Run(0, 1, 22);
    ASSERT_GT(e.List().Count(), 0);
    for (const TValintaRec& r : Records(e)) {
      ASSERT_GT(r.Hinta, 0);
      ASSERT_GT(r.LCC.EnergyCostPV, 0);
      const double price = std::string(currency) == "%" ? 0.0 : r.Hinta;
      EXPECT_NEAR(r.LCC.TotalCost, r.LCC.EnergyCostPV + price, 1.0) << r.TyyppiStr.Str();
    }
  }
}

TEST_F(OnePhaseSelection, LiquidCoolersAtConstantFlowAndAtConstantCapacity) {
  DryCoolerDuty(In, Def, 30000);
  TLCACValinta& flow = Run(0, 1, 22);
  ASSERT_GT(flow.List().Count(), 0);
  ExpectAcceptedAndSorted(flow, true);
  TValintaRec first;
  flow.List().Get(0, first);
  EXPECT_EQ(first.SarjaDBName.Str(), "");
  EXPECT_NEAR(first.Qm_p, flow.qm_des, 1e-9 * first.Qm_p) << "at the design flow";
  EXPECT_GT(first.PuhTP_P_otto, 0);
  EXPECT_GT(first.LCC.TotalCost, 0);

  FlowSearchMemory() = FlowMemoryNone;
  TLCACValinta& capacity = Run(0, 0, 22);
  ASSERT_GT(capacity.List().Count(), 0);
  EXPECT_NEAR(capacity.Q_max - capacity.Q_min, 2 * 150, 1e-9);
  ExpectAcceptedAndSorted(capacity, true);
  for (const TValintaRec& r : Records(capacity)) {
    EXPECT_NEAR(r.Ptot, 30000, 150);
  }
  EXPECT_NE(FlowSearchMemory(), FlowMemoryNone);
}

TEST_F(OnePhaseSelection, AUnitStoredFromItsQuickRatingTakesItsFanPointFromTheCatalogue) {
  // With the catalogue air flow kept for good, no fan model rates the unit:
  // the operating point is the catalogue text of the fan row and the
  // coil's air side.
  DryCoolerDuty(In, Def, 30000);
  Def.NimIV_Esikarsinnassa = true;
  Def.NimIV_aina = true;
  TLCACValinta& e = Run(0, 1, 22);
  ASSERT_GT(e.List().Count(), 0);
  ExpectAcceptedAndSorted(e, true);
  for (const TValintaRec& r : Records(e)) {
    EXPECT_EQ(r.PuhRec.Puh_id, 0);
    EXPECT_EQ(r.PuhRec.VirtausYksikko, 2);
    EXPECT_DOUBLE_EQ(r.PuhTP_qV_tot, r.PuhRec.Virtaama) << "the variant's air flow, held as a volume";
    EXPECT_EQ(r.PuhTP_D, 914) << "from the catalogue text";
    EXPECT_GT(r.PuhTP_RPM, 0);
    EXPECT_GT(r.PuhTP_P_nim, 0);
    EXPECT_GT(r.PuhTP_dp, 0);
    EXPECT_GT(r.PuhTP_dp_kenno, 0);
    EXPECT_EQ(r.PuhTP_Suht_dp, 0);
    EXPECT_EQ(r.PuhTP_P_otto, 0);
  }
}

TEST_F(OnePhaseSelection, LiquidCoolersAboveTheSoundLimitCarryTheirNote) {
  // Units within the allowed excess over the sound limit are kept with
  // note 2108 and their sound from the series' fan positions.
  DryCoolerDuty(In, Def, 30000);
  In.AaniTarkastelu = true;
  In.Lp_NimellisPiste = true;
  In.Max_Lp = 45;
  Def.DMax_Lp = 15;
  TLCACValinta& e = Run(0, 1, 22);
  ASSERT_GT(e.List().Count(), 0);
  for (const TValintaRec& r : Records(e)) {
    EXPECT_GT(r.Lp_a, 0);
    EXPECT_GT(r.Lw_a, r.Lp_a);
    EXPECT_GT(r.Lp_okt[3], 0);
    EXPECT_GT(r.Lw_okt[3], r.Lp_okt[3]);
    EXPECT_EQ(r.Virheet->Contains(2108), std::nearbyint(r.Lp_a) > In.Max_Lp) << r.Lp_a;
  }
}

TEST_F(OnePhaseSelection, ProgressHandlersTakeTheNoticesAndCancel) {
  DryCoolerDuty(In, Def, 30000);
  std::vector<std::string> log;
  TProgressHandlers h;
  h.Start = [&log](int32_t, int32_t) { log.push_back("start"); };
  h.Series = [&log](const TSeriesNotice& n) { log.push_back("series " + n.Code + " " + std::to_string(n.Blocks)); };
  h.Accepted = [&log](int32_t count, const std::string& designation) {
    log.push_back("accepted " + std::to_string(count) + " " + designation);
  };
  h.End = [&log](int32_t, int32_t) { log.push_back("end"); };
  TLCACValinta& all = Run(0, 1, 22, &h);
  const int32_t count = all.List().Count();
  ASSERT_GT(count, 0);
  ASSERT_EQ(log.size(), static_cast<size_t>(count) + 3);
  EXPECT_EQ(log.front(), "start");
  EXPECT_EQ(log[1].rfind("series " + SeriesCodes[22], 0), 0U) << log[1];
  TValintaRec first;
  all.List().Get(0, first);
  EXPECT_EQ(log[2].rfind("accepted 1 ", 0), 0U);
  EXPECT_EQ(log.back(), "end");

  // The block handler's answer is the engine's cancel flag: answering
  // "cancel" at the first block leaves the other blocks unvisited; else
  // every block of the series' source table is visited.
  struct TRun {
    bool CancelAtFirst;
    int32_t BlocksVisited;
  };
  const int32_t blocksOfSeries = static_cast<int32_t>(kdtest::SourceTable("series", 22, "LO").size());
  for (const TRun& run : {TRun{false, blocksOfSeries}, TRun{true, 1}}) {
    int32_t blocks = 0;
    h.Block = [&blocks, &run](int32_t) {
      ++blocks;
      return run.CancelAtFirst;
    };
    TLCACValinta& e = Run(0, 1, 22, &h);
    EXPECT_EQ(blocks, run.BlocksVisited);
    EXPECT_EQ(e.Cancel, run.CancelAtFirst);
  }
}

TEST_F(OnePhaseSelection, WithoutHandlersTheCounterNoticesGoToTheWalkAndTheRunEnds) {
  // Counter notices at the highest level with no handlers set fall back to
  // the walk's own notices, which yield to the host; the run ends and lists
  // the same units as a run without notices.
  DryCoolerDuty(In, Def, 30000);
  TLCACValinta& quiet = Run(0, 1, 22);
  const int32_t expected = quiet.List().Count();
  ASSERT_GT(expected, 0);
  Engine = CreateOnePhaseEngine(&Host, 0, 1);
  Engine->SetInput(TSarjaSet{22}, In, 4, Def);
  Engine->Execute();
  EXPECT_TRUE(Host.Errors.empty());
  EXPECT_EQ(Engine->List().Count(), expected);
}

TEST_F(OnePhaseSelection, AnErrorInTheFlowSearchIsShownAndAsksWhetherToGoOn) {
  // The rating fails on its second call, inside the first candidate's
  // search: the error is shown, the question asked; No ends the run with
  // nothing stored, Yes rates the next candidates.
  DryCoolerDuty(In, Def, 30000);
  for (bool goOn : {false, true}) {
    SCOPED_TRACE(goOn);
    FlowSearchMemory() = FlowMemoryNone;
    Host.Errors.clear();
    Host.GoOn = goOn;
    TFailingSearchEngine e(&Host, 2);
    e.SetInput(TSarjaSet{22}, In, 0, Def);
    e.Execute();
    ASSERT_GE(Host.Errors.size(), 2U);
    EXPECT_EQ(Host.Errors[0], "error " + std::to_string(ErrHTNoConvergence));
    EXPECT_EQ(Host.Errors[1], "continue?");
    EXPECT_EQ(e.Cancel, !goOn);
    if (goOn) {
      EXPECT_GT(e.Coil->Calls, 10);
      EXPECT_GT(e.List().Count(), 0);
    } else {
      EXPECT_EQ(e.Coil->Calls, 2);
      EXPECT_EQ(e.List().Count(), 0);
    }
  }
}

// The liquid cooler at constant flow that notes the inlet air of its
// process at every rating.
class TAirWatchingEngine : public TLCValinta_qVC {
 public:
  explicit TAirWatchingEngine(TSelectionHost* host) : TLCValinta_qVC(host, 0) {}
  void RateCandidate(bool quick) override {
    auto& air = dynamic_cast<TIlma&>(*Process1f->Ilma_i);
    Seen.push_back({air.T, air.GetRH()});
    TLCValinta_qVC::RateCandidate(quick);
  }
  struct TAir {
    double T, RH;
  };
  std::vector<TAir> Seen;
};

TEST_F(OnePhaseSelection, WaterSprayCoolsTheAirTheLiquidCoolerSees) {
  // The air at 25 C, 40 %, 101325 Pa, worked by hand: its enthalpy is
  // 45.259 kJ/kg and the wet bulb of that enthalpy 16.13 C. The spray takes
  // the air 60 % of the way there: T = 25 - 0.6 * (25 - 16.13) = 19.68 C.
  // Humidity ratios: in 0.622 * 1272.27 / (101325 - 1272.27) = 0.0079094,
  // saturated at 16.13 C 0.622 * 1837.5 / (101325 - 1837.5) = 0.0114882,
  // out 0.0079094 + 0.6 * (0.0114882 - 0.0079094) = 0.0100567; at 19.68 C
  // (saturation pressure 2299.2 Pa) that is
  // RH = 100 * 0.0100567 * 101325 / (2299.2 * 0.6320567) = 70.12 %.
  struct TCase {
    uint8_t Spray;
    double T, RH;
  };
  for (const TCase& c : {TCase{0, 298.15, 40}, TCase{1, 273.15 + 19.680, 70.12}}) {
    SCOPED_TRACE(static_cast<int>(c.Spray));
    DryCoolerDuty(In, Def, 30000);
    In.Rakenne.VesiSuuttimet = c.Spray;
    TAirWatchingEngine e(&Host);
    e.SetInput(TSarjaSet{22}, In, 0, Def);
    e.Execute();
    EXPECT_TRUE(Host.Errors.empty()) << Host.Errors.front();
    ASSERT_FALSE(e.Seen.empty());
    for (const TAirWatchingEngine::TAir& air : e.Seen) {
      EXPECT_NEAR(air.T, c.T, 0.005);
      EXPECT_NEAR(air.RH, c.RH, 0.05);
    }
    EXPECT_NEAR(e.ITD, In.T1_p - c.T, 0.005);
  }
}

TEST_F(OnePhaseSelection, AirCoolersCompareTheirTotalOrSensibleCapacity) {
  DryCoolerDuty(In, Def, 3000, 1);
  In.T1_i = 273.15;
  In.RH1_i = 90;
  In.T1_p = 265.15;
  In.T2_p_haluttu = 268.15;
  Def.DTeho_alas = 0.7;
  Def.DTeho_ylos = 1.6;
  for (uint8_t compared : {uint8_t{0}, uint8_t{1}}) {
    SCOPED_TRACE(compared);
    In.VertTeho = compared;
    TLCACValinta& e = Run(1, 1, 14);
    ASSERT_GT(e.List().Count(), 0);
    ExpectAcceptedAndSorted(e, false);
    TValintaRec r;
    e.List().Get(0, r);
    EXPECT_GT(r.Ptot, 0);
    EXPECT_LE(r.Peff, r.Ptot);
    EXPECT_EQ(r.SarjaDBName.Str(), SeriesFileCode(14).substr(0, 5));
    EXPECT_GT(r.PuhTP_D, 0) << "rated with its own fan";
  }
}

TEST_F(OnePhaseSelection, FreeConvectionBrineCoolersHaveNoFanAndNoSound) {
  DryCoolerDuty(In, Def, 500, 2);
  In.T1_i = 275.15;
  In.RH1_i = 85;
  In.T1_p = 265.15;
  In.T2_p_haluttu = 268.15;
  In.AaniTarkastelu = false;
  Def.DTeho_alas = 0.5;
  Def.DTeho_ylos = 2.0;
  Fans = false;
  TLCACValinta& e = Run(2, 1, 59);
  ASSERT_GT(e.List().Count(), 0);
  ExpectAcceptedAndSorted(e, false);
  for (const TValintaRec& r : Records(e)) {
    EXPECT_EQ(r.Lp_a, 0);
    EXPECT_EQ(r.Lw_a, 0);
    EXPECT_EQ(r.PuhTP_Verkko, 6);
    EXPECT_EQ(r.PuhTP_D, 0);
    EXPECT_EQ(r.PuhRec.Puhallin, 0);
    EXPECT_EQ(r.LCC.EnergyCostPV, 0);
  }
}

}  // namespace
