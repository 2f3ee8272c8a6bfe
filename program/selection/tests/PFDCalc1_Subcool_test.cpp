// Condensers of the catalogue in the program folder (series 18) rated with
// a subcooling section, as the two-phase engine rates a candidate (quick)
// and as a rating of one unit does (full): the section reaches the required
// subcooling, the liquid gives what the air takes, the capacities add up,
// and a process rates the same condenser alike whatever it rated before.
#include <gtest/gtest.h>

#include "../../data/tests/ProgramCatalogue.h"
#include "CatalogueCandidate.h"
#include "KdTestEnv.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../../rating/tests/RatingChecks.h"
#include "PAineOm.h"
#include "PElem.h"
#include "PFDCalc1_Subcool.h"
#include "PLCCalc1.h"
#include "POrbisDB.h"
#include "PRefrP.h"

namespace {

constexpr double kT_c = 318.15;   // condensing, 45 °C
constexpr double kT_air = 303.15;  // 30 °C, 40 %
constexpr double kSuperheat = 25;

// One condenser of the catalogue: its block, first fan row, fin variant and
// circuiting, and the catalogue capacity at 15 K (W).
struct TCondenser : cattest::TCandidate {
  double Capacity = 0;
};

std::vector<TCondenser> CatalogueCondensers(TAineKoodi refrigerant) {
  std::vector<TCondenser> out;
  T2fOrbisDB2 two;
  if (two.Open(18, refrigerant) != 0) return out;
  TOrbisDB2& db = two.Reader();
  for (bool lo = db.FirstLO(); lo; lo = db.NextLO()) {
    if (!db.FirstPU() || !db.FirstIV() || !db.FirstP2()) continue;
    TCondenser c;
    static_cast<cattest::TCandidate&>(c) = cattest::CandidateOfRecords(db, true);
    c.Capacity = db.FindH1(313, 15) ? 1000.0 * db.H1.A1312 : 20000;
    out.push_back(c);
  }
  return out;
}

// The air flow of a candidate without a fan model.
TPuhallinRec AirFlowOf(const TCondenser& c) {
  TPuhallinRec rec;
  rec.Puhallin = 1;
  rec.UlosPuh = 1;
  rec.Puh_id = 0;
  rec.PuhLkm = 1;
  rec.Virtaama = c.AirFlow;
  rec.VirtausYksikko = 2;
  return rec;
}

std::unique_ptr<TLauhdutus_alij> MakeProcess(TAineKoodi refrigerant, const TCondenser& c) {
  TLSProsessiSetup setup;
  setup.ElemTyyppi = etY5_CA;
  setup.Puhallin = AirFlowOf(c);
  setup.Ilma = AirRecord();
  setup.Fluid.Aine = refrigerant;
  auto p = std::make_unique<TLauhdutus_alij>(setup);
  p->ShareCPU1 = 0;
  p->ShareCPU2 = 0;
  p->SetIlma_i_RH(TKelvin{kT_air}, TRelHumidity{40});
  return p;
}

// Sets the candidate up on the process and rates it with the required
// subcooling: quick as the engine does, or in full.
void RateCandidate(TLauhdutus_alij& p, const TCondenser& c, bool quick, double dT_sub) {
  p.SetElementti(c.ElemTyyppi);
  p.FMyCoil->SetGeometry(c.TubesPerRow, c.Rows, c.Length, c.RowsInUse, c.Reserved, c.Other, c.FinCode, false);
  p.FMyCoil->SetCircuiting(c.Circuits, c.Passes);
  p.VaihdaPuhallin(AirFlowOf(c));
  p.FanOperatingPoint(kNoStartFlow);
  if (quick) {
    p.SetCondensingCapacity(kT_c, kSuperheat, dT_sub, 0.75, c.Capacity);
    p.RateWithSubcooling(true, TCapacity{c.Capacity}, TVolumeFlow{c.AirFlow});
  } else {
    p.Reset1_p(kT_c, kSuperheat, dT_sub);
    p.Laske(kNoStartCapacity, TVolumeFlow{c.AirFlow});
  }
}

class SubcoolingSection : public TProgramCatalogueTest {
 protected:
  void SetUp() override {
    TProgramCatalogueTest::SetUp();
    if (HasFatalFailure()) return;
    condensers = CatalogueCondensers(AineR134a);
    ASSERT_GE(condensers.size(), 2u);
  }

  std::vector<TCondenser> condensers;
};

// The section as rated: the subcooling reached, the liquid's heat equal to
// the air's, the section's liquid at the condenser's liquid temperature and
// flow, its air warmed, and the capacities adding up.
void ExpectSubcooledSection(TLauhdutus_alij& p, double dT_req) {
  ASSERT_TRUE(p.SubcoolingOn);
  ASSERT_NE(p.Route(), nullptr);
  ASSERT_GT(p.Route()->List().Count(), 0);
  TValintaRec section;
  p.Route()->List().Get(0, section);

  EXPECT_GE(p.DT_sub, dT_req);
  EXPECT_NEAR(p.DT_sub_tot, p.DT_sub + p.dT_p, 1e-9);
  EXPECT_NEAR(p.T1_p_sub(), p.T_v - p.GlideSection - p.dT_p, 1e-9);
  EXPECT_NEAR(section.Qm_p, p.qm_r, 1e-12);
  TValiaineRec liquidRec;
  liquidRec.Aine = p.Refr->PhaseCode();
  std::unique_ptr<TValiaine> liquid = CreateValiaine(liquidRec);
  liquid->SetLampotila(p.T1_p_sub() - p.DT_sub / 2);
  EXPECT_NEAR(p.P_sub, section.Qm_p * liquid->GetCp() * p.DT_sub, 0.02 * p.P_sub);
  EXPECT_GT(p.P_sub, 0);
  EXPECT_GT(p.T2_i_sub(), kT_air);
  EXPECT_LT(p.T2_i_sub(), p.T1_p_sub());
  EXPECT_NEAR(p.Tav_i(), (p.T2_i_sub() + kT_air) / 2, 1e-9);
  EXPECT_GT(p.W_p_sub, 0);
  EXPECT_GT(p.Re_p_sub, 0);
  EXPECT_GT(p.Dp_p_sub, 0);
  EXPECT_GT(p.Dp_dTsat_p_sub, 0);
  EXPECT_GT(p.QV_p_sub, 0);

  EXPECT_NEAR(p.Q, p.Q_condensing + p.P_sub, 1e-9 * p.Q);
  EXPECT_NEAR(p.Q_sens, p.Q, 1e-9 * p.Q);
  // The section's tubes are reserved in the condenser and joined to it.
  const TElementti& e = *p.FMyCoil;
  ASSERT_NE(e.Joined, nullptr);
  EXPECT_EQ(e.Joined->TubesPerRow, e.ReservedPerUsedRow);
  EXPECT_EQ(e.Joined->Circuits, section.Elementti->Circuits);
  EXPECT_EQ(e.InactiveReservedTubes, 1);
}

}  // namespace

TEST_F(SubcoolingSection, QuickRatingSubcoolsEveryCatalogueCondenser) {
  for (const TCondenser& c : condensers) {
    SCOPED_TRACE("condenser of " + std::to_string(c.TubesPerRow) + " tubes per row, " + std::to_string(c.Rows) +
                 " rows");
    auto p = MakeProcess(AineR134a, c);
    RateCandidate(*p, c, true, 3.0);
    ExpectSubcooledSection(*p, 3.0);
    // The condensing part lost the section's tubes.
    EXPECT_LT(p->Q_condensing, c.Capacity);
  }
}

TEST_F(SubcoolingSection, FullRatingBalancesTheCondenserAndItsSection) {
  const TCondenser& c = condensers.front();
  auto p = MakeProcess(AineR134a, c);
  RateCandidate(*p, c, false, 3.0);
  ExpectSubcooledSection(*p, 3.0);
  EXPECT_NEAR(p->Q_condensing, (p->Q_ilma + p->Q_p) / 2, 1e-9 * p->Q);
  EXPECT_NEAR(p->Q_ilma, p->Q_p, p->BalanceTolerance * p->Q_p);
}

// With the section off a full rating is the condenser's alone and a quick
// one rates nothing; the condensing capacity without a section keeps its
// cleared value in both.
TEST_F(SubcoolingSection, ASubcoolingOfAtMostATenthIsOff) {
  const TCondenser& c = condensers.front();
  for (bool quick : {false, true}) {
    SCOPED_TRACE(quick ? "quick" : "full");
    auto p = MakeProcess(AineR134a, c);
    RateCandidate(*p, c, quick, 0.1);
    EXPECT_FALSE(p->SubcoolingOn);
    EXPECT_EQ(p->DT_req, 0);
    EXPECT_EQ(p->Route(), nullptr);
    EXPECT_EQ(p->FMyCoil->Joined, nullptr);
    EXPECT_EQ(p->P_sub, 0);
    EXPECT_EQ(p->Q_condensing, 0);
    if (quick) {
      EXPECT_EQ(p->Q, kUnsetQ);
    } else {
      EXPECT_GT(p->Q, 0);
      EXPECT_TRUE(CheckRatingLaws(*p, TTubeEnds{kT_c, false, 0}));
    }
  }
}

// A section whose circuitings are all refused subcools nothing; one that
// would need every tube of a row but one more is too big.
TEST_F(SubcoolingSection, SectionsThatSubcoolNothingGrowUntilTooBig) {
  TCondenser c = condensers.front();
  auto p = MakeProcess(AineR134a, c);
  RateCandidate(*p, c, true, 3.0);
  p->SectionInput.Max_dp_p = 1;  // no circuiting passes
  p->RateSection(2);
  EXPECT_EQ(p->Route()->List().Count(), 0);
  EXPECT_EQ(p->P_sub, 0);
  EXPECT_EQ(p->DT_sub, 0);
  EXPECT_EQ(p->DT_sub_tot, p->dT_p);
  EXPECT_EQ(p->W_p_sub, 0);

  // A section walk that fails (here without a liquid flow) writes no
  // results of its own: those of the rating before stay.
  {
    auto failing = MakeProcess(AineR134a, c);
    RateCandidate(*failing, c, true, 0.1);
    ASSERT_EQ(failing->DT_sub_tot, 0);
    failing->dT_p = 0.75;
    failing->qm_r = 0;
    EXPECT_THROW(failing->RateSection(2), EInternalError);
    EXPECT_EQ(failing->DT_sub_tot, 0);
    EXPECT_EQ(failing->P_sub, 0);
  }

  // A condenser of 8 tubes per row whose every section size subcools too
  // little: by a subcooling beyond what the air allows, or by a liquid flow
  // too large for every circuiting of the section (error 309 of each size
  // only grows the section).
  struct TCase {
    const char* name;
    double dT_req;
    double maxVelocity;
  };
  for (const TCase& k : {TCase{"subcooling beyond the air", 20.0, 1.9}, TCase{"flow too large", 3.0, 0.001}}) {
    SCOPED_TRACE(k.name);
    c.TubesPerRow = 8;
    c.Circuits = 2;
    c.Passes = 2;
    auto q = MakeProcess(AineR134a, c);
    q->SectionDef.Max_w_p = k.maxVelocity;
    try {
      RateCandidate(*q, c, true, k.dT_req);
      ADD_FAILURE() << "no error";
    } catch (const EInternalError& e) {
      EXPECT_STREQ(e.what(), TooBigSectionText);
    }
    EXPECT_EQ(q->FMyCoil->ReservedPerUsedRow, 7);
  }
}

// The same condenser rated first, after another candidate and again gives
// equal results and notes, with a gliding refrigerant, in quick and in
// full mode.
TEST_F(SubcoolingSection, EveryCandidateIsRatedAsIfItWereTheFirst) {
  const std::vector<TCondenser> r404a = CatalogueCondensers(AineR404A);
  ASSERT_GE(r404a.size(), 2u);
  struct TResults {
    std::vector<double> values;
    std::vector<int32_t> notes;
    int32_t sectionTubes = 0, sectionCircuits = 0;
  };
  auto results = [](TLauhdutus_alij& p) {
    TResults r;
    r.values = {p.Q,          p.Q_sens,   p.Q_condensing, p.qm_r,           p.P_sub,    p.DT_sub,
                p.DT_sub_tot, p.Dp_p_sub, p.Dp_dTsat_p_sub, p.W_p_sub,      p.Re_p_sub, p.QV_p_sub,
                p.Tav_i(),    p.T2_i_sub(), p.T1_p_sub(), p.Refr->h_l,      p.dT_p};
    for (int32_t i = 0; i < p.Notes.Count(); ++i) r.notes.push_back(p.Notes.GetItem(i));
    r.sectionTubes = p.FMyCoil->Joined ? p.FMyCoil->Joined->TubesPerRow : -1;
    r.sectionCircuits = p.FMyCoil->Joined ? p.FMyCoil->Joined->Circuits : -1;
    return r;
  };
  auto expectEqual = [](const TResults& r, const TResults& first) {
    ASSERT_EQ(r.values.size(), first.values.size());
    for (size_t i = 0; i < first.values.size(); ++i) EXPECT_EQ(r.values[i], first.values[i]) << "value " << i;
    EXPECT_EQ(r.notes, first.notes);
    EXPECT_EQ(r.sectionTubes, first.sectionTubes);
    EXPECT_EQ(r.sectionCircuits, first.sectionCircuits);
  };
  for (bool quick : {true, false}) {
    SCOPED_TRACE(quick ? "quick" : "full");
    // A candidate whose section has a note and one without, each found on a
    // process of its own with the same rating.
    const TCondenser* noted = nullptr;
    const TCondenser* clean = nullptr;
    for (const TCondenser& c : r404a) {
      auto fresh = MakeProcess(AineR404A, c);
      RateCandidate(*fresh, c, quick, 4.0);
      if (fresh->Notes.Count() > 0 && !noted) noted = &c;
      if (fresh->Notes.Count() == 0 && !clean) clean = &c;
    }
    ASSERT_NE(noted, nullptr);
    ASSERT_NE(clean, nullptr);
    auto p = MakeProcess(AineR404A, *noted);
    // noted, clean, noted, clean, noted
    std::vector<TResults> a, b;
    for (int32_t i = 0; i < 5; ++i) {
      const TCondenser& c = i % 2 == 0 ? *noted : *clean;
      RateCandidate(*p, c, quick, 4.0);
      ASSERT_GE(p->DT_sub, 4.0);
      (i % 2 == 0 ? a : b).push_back(results(*p));
    }
    EXPECT_FALSE(a[0].notes.empty());
    EXPECT_TRUE(b[0].notes.empty());
    for (size_t i = 1; i < a.size(); ++i) {
      SCOPED_TRACE("noted, rating " + std::to_string(i + 1));
      expectEqual(a[i], a[0]);
    }
    SCOPED_TRACE("clean, rating 2");
    expectEqual(b[1], b[0]);
  }
}
