// Products of the catalogue in the program folder rated end to end, every
// series the selection windows allow: each block is read from its series,
// its coil element, fan and circuiting are set up from the block's records
// as the selection engines set them up, and the process of its product kind
// rates it at a typical duty. Every rating converges with a consistent
// energy balance, its fan works on its curve, and its capacity is of the
// catalogue's order where the catalogue has a capacity row. Every fin
// variant moves its catalogue air flow, and an impeller fan runs at the
// speed and input its fan row gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../data/tests/ProgramCatalogue.h"
#include "../../rating/tests/RatingChecks.h"
#include "CatalogueCandidate.h"
#include "CatalogueSeries.h"
#include "PHT2f.h"
#include "PHTCond.h"
#include "PHTGlob.h"
#include "POrbisDB.h"
#include "PPuhGlob.h"
#include "PPuhIEC.h"
#include "PRefrP.h"

namespace {

using cattest::CandidateOfRecords;
using cattest::ProcessOf;

using CatalogueRating = TProgramCatalogueTest;

std::string Candidate(const TOrbisDB2& db, int32_t circuits) {
  return "product " + std::to_string(db.LO.A1200) + " " + db.LO.A1601 + ", fan " + std::to_string(db.PU.A1115) +
         ", fin " + std::to_string(db.IV.A1117) + ", " + std::to_string(circuits) + " circuits";
}

// Runs a set-up and rating; an error fails the test with its number. Given
// a counter, a fan's "flow too small" (102) is counted there instead: an
// impeller fan probed at the low end of its flow range can settle to a
// speed whose range lies above that flow, and then reports the flow as too
// small by its own rule; such a unit is not rated.
template <class F>
bool Rates(F rate, int32_t* leftFanRange = nullptr) {
  try {
    rate();
    return true;
  } catch (const EPuhException& e) {
    if (leftFanRange != nullptr && e.ErrNum == ErrPuhFlowTooSmall) {
      ++*leftFanRange;
    } else {
      ADD_FAILURE() << "fan error " << e.ErrNum << " " << e.ExtraText;
    }
  } catch (const EKDGeneralError& e) {
    ADD_FAILURE() << "error " << e.ErrNum << " " << e.ExtraText;
  } catch (const std::exception& e) {
    ADD_FAILURE() << "exception " << e.what();
  }
  return false;
}

// The fan works inside its flow range where its curve meets the coil's
// pressure drop, the external pressure and the outlet loss. An impeller
// fan settles its speed at a flow to 1 %, so its pressure at a flow is
// known to about 2 % and depends on the flow it was set to before; near a
// point where that matters the search can end without meeting the
// tolerance of its last step (a note), but never far from the curve.
void ExpectFanOperatingPoint(TLSProsessi& p) {
  ASSERT_NE(p.Fan(), nullptr);
  TPuhallin& fan = *p.Fan();
  EXPECT_FALSE(p.Notes.Contains(NoteHTFanAboveMax));
  EXPECT_GE(fan.Fqv, fan.Fqv_min);
  EXPECT_LE(fan.Fqv, fan.Fqv_max);
  const double outletLoss = p.Resistance * fan.Fpd;
  EXPECT_NEAR(fan.Fps, p.dp_ilma + p.ESP + outletLoss, 2.0 + 0.03 * fan.Fps);
  EXPECT_NEAR(p.qv_ilma, p.FanCount * fan.Fqv * fan.FRho / p.Ilma_m->GetRho(), 0.02 * p.qv_ilma);
}

// The rated unit moves the air flow of its catalogue: its fans' operating
// point on the coil lies within 15 % of the fin variant's air flow.
void ExpectCatalogueAirFlow(const TLSProsessi& p, const TOrbisDB2& db) {
  EXPECT_NEAR(p.qv_ilma, db.IV.A1305, 0.15 * db.IV.A1305) << "catalogue air flow " << db.IV.A1305;
}

// The air's temperature change over the largest one the tube side allows:
// a finned coil with a fan takes a good part of it (a twelfth at least,
// for the widest fin spacings on four rows), never all.
void ExpectAirEffectiveness(TLSProsessi& p, double T_tube) {
  const double eps = (p.Ilma_o->T - p.Ilma_i->T) / (T_tube - p.Ilma_i->T);
  EXPECT_GT(eps, 0.08);
  EXPECT_LT(eps, 0.97);
}

const TValiaineRec kGlycol35 = LiquidRecord(AineEtyleeniGlykoli, 35);

// The design mass flow of a capacity and a temperature change, with the cp
// of the mean fluid state.
double DesignMassFlow(const TValiaineRec& fluid, double T_in, double T_out, double Q) {
  std::unique_ptr<TValiaine> mean = CreateValiaine(fluid);
  mean->SetLampotila((T_in + T_out) / 2);
  return Q / (std::fabs(T_in - T_out) * mean->GetCp());
}

TValiaineRec Refrigerant(TAineKoodi code) {
  TValiaineRec rec;
  rec.Aine = code;
  return rec;
}

// The duties of the product kinds, set on a process of the reader's fin
// variant.
// Dry coolers: 35 % glycol from 40 to 35 °C in air at 25 °C, 40 %, at the
// design flow of 3.5 kW per m³/s of catalogue air flow.
void DryCoolerDuty(TIlmanLammitys1f& p, const TOrbisDB2& db) {
  p.SetIlma_i_RH(TKelvin{298.15}, TRelHumidity{40});
  p.SetFluid_qm(TKelvin{313.15}, TMassFlow{DesignMassFlow(kGlycol35, 313.15, 308.15, 3500.0 * db.IV.A1305)});
}
// Indirect air coolers: air at 0 °C, 90 % cooled by 35 % glycol entering
// at -8 °C, at the design flow of 4 kW per m³/s of catalogue air flow and a
// 3 K rise.
void AirCoolerDuty(TIlmanJaahdytys1f& p, const TOrbisDB2& db) {
  p.SetIlma_i_RH(TKelvin{273.15}, TRelHumidity{90});
  p.SetFluid_qm(TKelvin{265.15}, TMassFlow{DesignMassFlow(kGlycol35, 265.15, 268.15, 4000.0 * db.IV.A1305)});
}
// Direct expansion: a dew point of -8 °C, liquid at 30 °C, 5 K superheat,
// air at 0 °C, 90 %.
void DirectExpansionDuty(TSuorahoyrystys& p, const TOrbisDB2&) {
  p.SetIlma_i_RH(TKelvin{273.15}, TRelHumidity{90});
  p.Reset1_p(265.15, 303.15, 5.0);
}
// Condensers: condensing at 45 °C with 25 K gas superheat, air at 30 °C,
// 40 %.
void CondenserDuty(TLauhdutus& p, const TOrbisDB2&) {
  p.SetIlma_i_RH(TKelvin{303.15}, TRelHumidity{40});
  p.Reset1_p(318.15, 25.0, 0);
}
// Flooded evaporators: -8 °C, circulation ratio 4, air at 0 °C, 90 %, the
// circuits running up the coil's height.
void FloodedDuty(TMarkahoyrystys& p, const TOrbisDB2&) {
  p.FMyCoil->FPutkitusSuunta = 3;
  p.SetIlma_i_RH(TKelvin{273.15}, TRelHumidity{90});
  p.Reset1_p(265.15, 4.0, 0);
}

// The catalogue capacity (kW) of the current variant's refrigerant-table
// rows at an inlet temperature difference and refrigerant temperature
// inside the table: linear in the temperature within a DT1 group, then
// linear in DT1; -1 outside the table.
double CatalogueEvaporatorCapacity(TOrbisDB2& db, double itd, double T_refr) {
  std::map<int, std::map<int, double>> groups;  // DT1 -> temperature -> kW
  for (bool row = db.FirstRefr(); row; row = db.NextRefr()) groups[db.H1.A1130][db.H1.A1131] = db.H1.A1312;
  auto atTemperature = [&](const std::map<int, double>& rows) {
    auto hi = rows.lower_bound(static_cast<int>(std::ceil(T_refr)));
    if (hi == rows.end() || hi == rows.begin()) return -1.0;
    auto lo = std::prev(hi);
    return lo->second + (T_refr - lo->first) / (hi->first - lo->first) * (hi->second - lo->second);
  };
  auto hi = groups.lower_bound(static_cast<int>(std::ceil(itd)));
  if (hi == groups.end() || hi == groups.begin()) return -1;
  auto lo = std::prev(hi);
  const double c_lo = atTemperature(lo->second), c_hi = atTemperature(hi->second);
  if (c_lo < 0 || c_hi < 0) return -1;
  return c_lo + (itd - lo->first) / (hi->first - lo->first) * (c_hi - c_lo);
}

// The candidates rated and those there were.
struct TRatedCount {
  int32_t Rated = 0, Candidates = 0;
};

// Rates every one-phase circuiting of every product of a series with 35 %
// glycol at the duty, on the first fin variant of the product's first fan
// row or on each of its fin variants (everyFin), and checks each rating
// with check.
template <class TProcess>
void RateEveryCircuiting(int32_t series, bool everyFin, void (*duty)(TProcess&, const TOrbisDB2&),
                         const std::function<void(TProcess&, const TOrbisDB2&)>& check, TRatedCount& count) {
  TOrbisDB2 db;
  ASSERT_EQ(db.Load(series, 2), 0);
  for (bool lo = db.FirstLO(); lo; lo = db.NextLO()) {
    ASSERT_TRUE(db.FirstPU());
    const bool firstFin = db.FirstIV();
    if (!everyFin) {
      ASSERT_TRUE(firstFin);
    }
    for (bool iv = firstFin; iv; iv = everyFin && db.NextIV()) {
      for (bool p1 = db.FirstP1(); p1; p1 = db.NextP1()) {
        SCOPED_TRACE(Candidate(db, db.P1.A1109));
        ++count.Candidates;
        std::unique_ptr<TProcess> p;
        const bool rates = Rates([&] {
          p = ProcessOf<TProcess>(CandidateOfRecords(db, false), kGlycol35);
          duty(*p, db);
          p->Laske(kNoStartCapacity, TVolumeFlow{db.IV.A1305});
        });
        if (!rates) continue;
        ++count.Rated;
        check(*p, db);
      }
    }
  }
}

}  // namespace

// Dry coolers: 35 % glycol from 40 to 35 °C in air at 25 °C, 40 %, at the
// design flow of 3.5 kW per m³/s of catalogue air flow; every circuiting of
// every product of every series.
TEST_F(CatalogueRating, LiquidCoolersCoolTheGlycolInDryAir) {
  for (int32_t series : cattest::SeriesOf(cattest::TFamily::Liquid)) {
    SCOPED_TRACE("series " + std::to_string(series));
    TRatedCount n;
    RateEveryCircuiting<TIlmanLammitys1f>(
        series, false, DryCoolerDuty,
        [](TIlmanLammitys1f& p, const TOrbisDB2& db) {
          EXPECT_TRUE(CheckRatingLaws(p));
          EXPECT_FALSE(p.Notes.Contains(NoteHTBalance));
          EXPECT_EQ(p.SHR, 1);
          EXPECT_GT(p.Q, 0);
          EXPECT_GT(p.dp_p, 0);
          ExpectFanOperatingPoint(p);
          ExpectCatalogueAirFlow(p, db);
          ExpectAirEffectiveness(p, 313.15);
        },
        n);
    EXPECT_EQ(n.Rated, n.Candidates);
  }
}

// Indirect air coolers: air at 0 °C, 90 % cooled by 35 % glycol entering
// at -8 °C, at the design flow of 4 kW per m³/s of catalogue air flow and a
// 3 K rise; every fin variant and circuiting of every product of every
// series.
TEST_F(CatalogueRating, AirCoolersCoolMoistAirWithGlycol) {
  for (int32_t series : cattest::SeriesOf(cattest::TFamily::AirCooler)) {
    SCOPED_TRACE("series " + std::to_string(series));
    TRatedCount n;
    RateEveryCircuiting<TIlmanJaahdytys1f>(
        series, true, AirCoolerDuty,
        [](TIlmanJaahdytys1f& p, const TOrbisDB2& db) {
          EXPECT_TRUE(CheckRatingLaws(p));
          EXPECT_FALSE(p.Notes.Contains(NoteHTBalance));
          EXPECT_LT(p.Q, 0);
          EXPECT_LT(p.SHR, 1) << "air at 90 % on a coil at -8 °C condenses";
          ExpectFanOperatingPoint(p);
          ExpectCatalogueAirFlow(p, db);
          ExpectAirEffectiveness(p, 265.15);
        },
        n);
    EXPECT_EQ(n.Rated, n.Candidates);
  }
}

// Direct-expansion evaporators at a dew point of -8 °C (R404A, or R717 for
// the ammonia series), liquid at 30 °C, 5 K superheat, air at 0 °C, 90 %;
// every fin variant of every product of every catalogue series, each with
// its best circuiting, as the engine keeps the best. The total capacity
// lies within a factor of 3 of the catalogue's: its sensible capacity at
// the inlet temperature difference times the evaporator factor of 0 °C air.
TEST_F(CatalogueRating, DirectExpansionEvaporatorsAgreeWithTheirCatalogue) {
  const double T_v = 265.15, T_air = 273.15;  // DirectExpansionDuty
  const double factor = 0.04 * T_air - 9.776;
  for (int32_t series : cattest::SeriesOf(cattest::TFamily::Evaporator)) {
    if (!cattest::HasRefrigerantFile(series)) continue;
    SCOPED_TRACE("series " + std::to_string(series));
    const TAineKoodi refrigerant = cattest::AmmoniaSeries(series) ? AineR717 : AineR404A;
    T2fOrbisDB2 two;
    ASSERT_GT(two.LoadRefrTable(series, refrigerant), 0);
    ASSERT_EQ(two.Open(series, refrigerant), 0);
    TOrbisDB2& db = two.Reader();
    int32_t rated = 0, candidates = 0;
    for (bool lo = db.FirstLO(); lo; lo = db.NextLO()) {
      ASSERT_TRUE(db.FirstPU());
      for (bool iv = db.FirstIV(); iv; iv = db.NextIV()) {
        const double catalogue = 1000.0 * factor * CatalogueEvaporatorCapacity(db, T_air - T_v, T_v);
        ASSERT_GT(catalogue, 0);
        ++candidates;
        // A circuiting whose refrigerant flow is too small for the coil at
        // this duty (405) is not the one the engine keeps.
        std::unique_ptr<TSuorahoyrystys> best;
        for (bool p2 = db.FirstP2(); p2; p2 = db.NextP2()) {
          SCOPED_TRACE(Candidate(db, db.P2.A1109));
          std::unique_ptr<TSuorahoyrystys> p;
          try {
            p = ProcessOf<TSuorahoyrystys>(CandidateOfRecords(db, true), Refrigerant(refrigerant));
            DirectExpansionDuty(*p, db);
            p->Laske(kNoStartCapacity, TVolumeFlow{db.IV.A1305});
          } catch (const EKDGeneralError& e) {
            EXPECT_EQ(e.ErrNum, 405) << e.ExtraText;
            continue;
          }
          if (!best || p->Q < best->Q) best = std::move(p);
        }
        if (!best) continue;
        ++rated;
        SCOPED_TRACE(Candidate(db, best->FMyCoil->Circuits));
        EXPECT_TRUE(CheckRatingLaws(*best, TTubeEnds{T_v, false, 0}));
        EXPECT_LT(best->Q, 0);
        EXPECT_LT(best->SHR, 1);
        EXPECT_GT(best->A_o_sh, 0);
        ExpectFanOperatingPoint(*best);
        ExpectCatalogueAirFlow(*best, db);
        ExpectAirEffectiveness(*best, T_v);
        EXPECT_GT(-best->Q, catalogue / 3) << "catalogue " << catalogue;
        EXPECT_LT(-best->Q, catalogue * 3) << "catalogue " << catalogue;
      }
    }
    EXPECT_EQ(rated, candidates);
  }
}

// Condensers: R134a condensing at 45 °C with 25 K gas superheat, air at
// 30 °C, 40 %; every fan row with a fan model of every product of every
// series with its first fin variant and circuiting. The capacity lies
// within a factor of 3 of the catalogue row of the same inlet temperature
// difference (15 K).
TEST_F(CatalogueRating, CondensersAgreeWithTheirCatalogue) {
  const double T_c = 318.15;  // CondenserDuty
  for (int32_t series : cattest::SeriesOf(cattest::TFamily::Condenser)) {
    SCOPED_TRACE("series " + std::to_string(series));
    T2fOrbisDB2 two;
    ASSERT_EQ(two.Open(series, AineR134a), 0);
    TOrbisDB2& db = two.Reader();
    int32_t rated = 0, candidates = 0;
    int32_t leftFanRange = 0;  // candidates whose impeller fan left its range
    for (bool lo = db.FirstLO(); lo; lo = db.NextLO()) {
      for (bool pu = db.FirstPU(); pu; pu = db.NextPU()) {
        if (db.PU.A1115 <= 1) continue;  // rated by its catalogue air flow
        ++candidates;
        ASSERT_TRUE(db.FirstIV());
        ASSERT_TRUE(db.FindH1(313, 15));
        const double catalogue = 1000.0 * db.H1.A1312;
        ASSERT_TRUE(db.FirstP2());
        SCOPED_TRACE(Candidate(db, db.P2.A1109));
        std::unique_ptr<TLauhdutus> p;
        const bool rates = Rates([&] {
          p = ProcessOf<TLauhdutus>(CandidateOfRecords(db, true), Refrigerant(AineR134a));
          CondenserDuty(*p, db);
          p->Laske(kNoStartCapacity, TVolumeFlow{db.IV.A1305});
        }, &leftFanRange);
        if (!rates) continue;
        ++rated;
        EXPECT_TRUE(CheckRatingLaws(*p, TTubeEnds{T_c, false, 0}));
        EXPECT_EQ(p->SHR, 1);
        EXPECT_GT(p->A_o_sh, 0);
        ExpectFanOperatingPoint(*p);
        ExpectCatalogueAirFlow(*p, db);
        ExpectAirEffectiveness(*p, T_c);
        EXPECT_GT(p->Q, catalogue / 3) << "catalogue " << catalogue;
        EXPECT_LT(p->Q, catalogue * 3) << "catalogue " << catalogue;
      }
    }
    EXPECT_EQ(rated + leftFanRange, candidates);
    EXPECT_LE(leftFanRange, candidates / 10);
  }
}

// Flooded ammonia evaporators: -8 °C, circulation ratio 4, air at 0 °C,
// 90 %, the circuits running up the coil's height; every circuiting of
// every product with its first fan row and fin variant.
TEST_F(CatalogueRating, FloodedEvaporatorsRateEveryCircuiting) {
  T2fOrbisDB2 two;
  ASSERT_EQ(two.Open(54, AineR717), 0);
  TOrbisDB2& db = two.Reader();
  const double T_v = 265.15;  // FloodedDuty
  int32_t rated = 0, candidates = 0;
  for (bool lo = db.FirstLO(); lo; lo = db.NextLO()) {
    ASSERT_TRUE(db.FirstPU());
    ASSERT_TRUE(db.FirstIV());
    for (bool p2 = db.FirstP2(); p2; p2 = db.NextP2()) {
      SCOPED_TRACE(Candidate(db, db.P2.A1109));
      ++candidates;
      std::unique_ptr<TMarkahoyrystys> p;
      const bool rates = Rates([&] {
        p = ProcessOf<TMarkahoyrystys>(CandidateOfRecords(db, true), Refrigerant(AineR717));
        FloodedDuty(*p, db);
        p->Laske(kNoStartCapacity, TVolumeFlow{db.IV.A1305});
      });
      if (!rates) continue;
      ++rated;
      EXPECT_TRUE(CheckRatingLaws(*p, TTubeEnds{T_v, false, 0}));
      EXPECT_LT(p->Q, 0);
      EXPECT_LT(p->SHR, 1);
      EXPECT_EQ(p->A_o_sh, 0);
      EXPECT_GT(p->dp_static, 0);
      ExpectFanOperatingPoint(*p);
      ExpectCatalogueAirFlow(*p, db);
      ExpectAirEffectiveness(*p, T_v);
    }
  }
  EXPECT_EQ(rated, candidates);
}

namespace {

// An impeller fan with an IEC motor runs at the speed its fan row's text
// gives ("D|rpm|kW|A"), within what the coil's fin pitch and the duty move
// it, and within the nominal input the text gives, its motor's rated input
// (with the margin of the density of air of +20 °C), not below half of it.
void ExpectImpellerAtItsRowsSpeedAndInput(TLSProsessi& p, const TOrbisDB2& db) {
  const TIECMoottori* motor = p.FPuhSiipi ? p.FPuhSiipi->Motor() : nullptr;
  if (!motor) return;
  const std::string& text = db.PU.A1606;
  const size_t a = text.find('|'), b = text.find('|', a + 1), c = text.find('|', b + 1);
  ASSERT_NE(c, std::string::npos) << text;
  const double rpm = std::atof(text.substr(a + 1, b - a - 1).c_str());
  const double kw = std::atof(text.substr(b + 1, c - b - 1).c_str());
  EXPECT_NEAR(motor->RPM, rpm, 0.03 * rpm) << text;
  const double input = motor->P_in * 1.2 / p.Fan()->FRho / 1000;
  EXPECT_LE(input, 1.05 * kw) << text;
  EXPECT_GE(input, 0.5 * kw) << text;
}

// Rates every fan row with a fan model and every fin variant of every
// product of a series with the product's first circuiting at a duty, and
// checks that the fans deliver the catalogue air flow; the variants rated
// and those there were.
template <class TProcess, class Duty>
TRatedCount RateEveryFinVariant(TOrbisDB2& db, bool twoPhase, const TValiaineRec& tubeSide, Duty duty,
                                int32_t* leftFanRange = nullptr) {
  TRatedCount count;
  for (bool lo = db.FirstLO(); lo; lo = db.NextLO()) {
    for (bool pu = db.FirstPU(); pu; pu = db.NextPU()) {
      if (db.PU.A1115 <= 1) continue;  // rated by its catalogue air flow
      for (bool iv = db.FirstIV(); iv; iv = db.NextIV()) {
        if (twoPhase ? !db.FirstP2() : !db.FirstP1()) continue;
        const cattest::TCandidate c = CandidateOfRecords(db, twoPhase);
        SCOPED_TRACE(Candidate(db, c.Circuits) + ", speed " + std::to_string(db.PU.A1113));
        ++count.Candidates;
        std::unique_ptr<TProcess> p;
        const bool rates = Rates([&] {
          p = ProcessOf<TProcess>(c, tubeSide);
          duty(*p, db);
          p->Laske(kNoStartCapacity, TVolumeFlow{db.IV.A1305});
        }, leftFanRange);
        if (!rates) continue;
        ++count.Rated;
        ExpectFanOperatingPoint(*p);
        ExpectCatalogueAirFlow(*p, db);
        ExpectImpellerAtItsRowsSpeedAndInput(*p, db);
      }
    }
  }
  return count;
}

// The fin variants of a series rated by RateEveryFinVariant: a one-phase
// series with 35 % glycol, a two-phase one with its refrigerant.
template <class TProcess>
TRatedCount RateOnePhaseSeries(int32_t series, void (*duty)(TProcess&, const TOrbisDB2&), int32_t* leftFanRange) {
  TOrbisDB2 db;
  if (db.Load(series, 2) != 0) {
    ADD_FAILURE() << "series " << series << " not read";
    return {};
  }
  return RateEveryFinVariant<TProcess>(db, false, kGlycol35, duty, leftFanRange);
}
template <class TProcess>
TRatedCount RateTwoPhaseSeries(int32_t series, TAineKoodi refrigerant, void (*duty)(TProcess&, const TOrbisDB2&),
                               int32_t* leftFanRange) {
  T2fOrbisDB2 two;
  if (two.Open(series, refrigerant) != 0) {
    ADD_FAILURE() << "series " << series << " not opened";
    return {};
  }
  return RateEveryFinVariant<TProcess>(two.Reader(), true, Refrigerant(refrigerant), duty, leftFanRange);
}

}  // namespace

// Every fan row and fin variant of every series of the catalogue, at the
// duties of the tests above: the fans' operating point on the coil gives
// the catalogue air flow of the variant. Only a condenser's impeller fan
// may leave its flow range at the low end (see Rates), one variant in ten
// at the most.
TEST_F(CatalogueRating, EveryFinVariantMovesItsCatalogueAirFlow) {
  using cattest::TFamily;
  std::vector<int32_t> directExpansion = cattest::SeriesOf(TFamily::Evaporator);
  directExpansion.erase(std::remove(directExpansion.begin(), directExpansion.end(), 54), directExpansion.end());
  struct TKindCase {
    const char* Kind;
    std::vector<int32_t> Series;
    TRatedCount (*Rate)(int32_t series, int32_t* leftFanRange);
    bool MayLeaveFanRange;
  };
  const TKindCase cases[] = {
      {"liquid coolers", cattest::SeriesOf(TFamily::Liquid),
       [](int32_t s, int32_t* left) { return RateOnePhaseSeries<TIlmanLammitys1f>(s, DryCoolerDuty, left); }, false},
      {"air coolers", cattest::SeriesOf(TFamily::AirCooler),
       [](int32_t s, int32_t* left) { return RateOnePhaseSeries<TIlmanJaahdytys1f>(s, AirCoolerDuty, left); }, false},
      {"direct-expansion evaporators", directExpansion,
       [](int32_t s, int32_t* left) {
         const TAineKoodi refrigerant = cattest::AmmoniaSeries(s) ? AineR717 : AineR404A;
         return RateTwoPhaseSeries<TSuorahoyrystys>(s, refrigerant, DirectExpansionDuty, left);
       },
       false},
      {"condensers", cattest::SeriesOf(TFamily::Condenser),
       [](int32_t s, int32_t* left) { return RateTwoPhaseSeries<TLauhdutus>(s, AineR134a, CondenserDuty, left); },
       true},
      {"flooded evaporators", {54},
       [](int32_t s, int32_t* left) { return RateTwoPhaseSeries<TMarkahoyrystys>(s, AineR717, FloodedDuty, left); },
       false},
  };
  for (const TKindCase& c : cases) {
    for (int32_t series : c.Series) {
      SCOPED_TRACE(std::string(c.Kind) + ", series " + std::to_string(series));
      int32_t leftFanRange = 0;
      const TRatedCount n = c.Rate(series, c.MayLeaveFanRange ? &leftFanRange : nullptr);
      EXPECT_GT(n.Candidates, 0);
      EXPECT_EQ(n.Rated + leftFanRange, n.Candidates);
      EXPECT_LE(leftFanRange, n.Candidates / 10);
    }
  }
}
