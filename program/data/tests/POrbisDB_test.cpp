// The product database readers on the catalogue the build puts into the
// program folder, and on small fixtures built by the data builder.
#include "POrbisDB.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <unistd.h>

#include "CatalogueSource.h"
#include "Orbis.h"
#include "POptions.h"
#include "POrbisRec.h"
#include "PPuhGlob.h"
#include "ProgramCatalogue.h"
#include "platform/Messages.h"

namespace fs = std::filesystem;

namespace {

using kdtest::ProgramDir;

// Points the readers at the program folder's catalogue for one test.
using Catalogue = TProgramCatalogueTest;

// Series of the sample catalogue, one or two of each product kind and
// element family.
const std::vector<int32_t> kCatalogueSeries = {22, 23, 25, 39, 14, 37, 59, 9, 58, 18, 24, 54};
const std::set<int32_t> kTwoPhaseSeries = {9, 58, 18, 54};

// Fin-pitch codes the element families of the catalogue allow, by the
// block's element code (1103).
const std::map<int16_t, std::set<int16_t>> kAllowedFins = {
    {1, {2, 4, 10, 15, 25, 35, 45, 55, 65, 105}},                                       // Y1_FeSS_Al
    {2, {2, 4, 10, 15, 25, 35, 45, 55, 65, 105}},                                       // Y1_RSt_Al
    {4, {2, 4, 7, 8, 10, 12, 13, 15, 25, 27, 30, 35, 45, 50, 55, 60, 63, 65, 85, 105}},  // Y5
    {6, {4, 7, 8, 10, 15, 25}},                                                         // Y5_020Epoxy
    {8, {16, 30, 45, 65, 85, 105, 135, 146}},                                           // U1
    {10, {16, 30, 45, 65, 85, 105, 135, 146}},                                          // U3
    {21, {60, 65}},  // Y4 free convection
};

TEST_F(Catalogue, EverySeriesHasConsistentProductsInTheOrderTheWalksAssume) {
  for (int32_t series : kCatalogueSeries) {
    SCOPED_TRACE("series " + std::to_string(series));
    TOrbisDB2 db;
    ASSERT_EQ(db.Load(series, 2), 0);
    EXPECT_EQ(db.FileCode(), SeriesFileCode(series));
    EXPECT_GT(db.Count(TOrbisDB2::cLO), 0);
    bool twoPhase = kTwoPhaseSeries.count(series) > 0;
    // The estimate counts one-phase circuitings.
    EXPECT_EQ(db.Estimate() > 0, !twoPhase);
    int32_t position = 0;
    for (bool lo = db.FirstLO(); lo; lo = db.NextLO()) {
      ++position;
      SCOPED_TRACE("product " + std::to_string(db.LO.A1200));
      EXPECT_EQ(db.LO.A1201, position) << "sound key = position of its point group";
      ASSERT_TRUE(kAllowedFins.count(db.LO.A1103));
      EXPECT_LE(db.LO.A1106, db.LO.A1105);
      int32_t freeTubes = db.LO.A1103 == 21 ? db.LO.A1104 : db.LO.A1104 * db.LO.A1106;

      int32_t circuitings = 0, lastCircuits = 0;
      auto circuit = [&](int32_t circuits, int32_t passes) {
        ++circuitings;
        EXPECT_GT(circuits, lastCircuits) << "circuitings by rising circuit count";
        EXPECT_LE(circuits * passes, freeTubes);
        lastCircuits = circuits;
      };
      if (twoPhase) {
        for (bool p = db.FirstP2(); p; p = db.NextP2()) circuit(db.P2.A1109, db.P2.A1110);
      } else {
        for (bool p = db.FirstP1(); p; p = db.NextP1()) circuit(db.P1.A1109, db.P1.A1110);
      }
      EXPECT_GT(circuitings, 0);

      int32_t fans = 0, lastSpeed = -1;
      float firstFlow = -1, smallestFlow = 1e30f;
      for (bool pu = db.FirstPU(); pu; pu = db.NextPU()) {
        ++fans;
        EXPECT_GE(db.PU.A1113, lastSpeed) << "fan rows grouped by speed index";
        if (fans == 1) {
          EXPECT_EQ(db.PU.A1113, 0) << "the strongest fan first";
        }
        lastSpeed = db.PU.A1113;
        if (db.PU.A1115 > 1) {
          EXPECT_GE(EtsiPuhArrNdx(db.PU.A1115), 0) << db.PU.A1115;
        }
        ASSERT_EQ(db.PU.A1603.size(), 2u);
        int32_t fins = 0, lastFin = -1;
        float lastFlow = 0;
        for (bool iv = db.FirstIV(); iv; iv = db.NextIV()) {
          ++fins;
          EXPECT_EQ(db.IV.A1113, db.PU.A1113);
          EXPECT_EQ(db.IV.A1114, db.PU.A1114);
          EXPECT_GT(db.IV.A1117, lastFin) << "fin variants by rising code";
          EXPECT_GE(db.IV.A1305, lastFlow) << "air flow rises with the fin pitch";
          EXPECT_TRUE(kAllowedFins.at(db.LO.A1103).count(db.IV.A1117)) << db.IV.A1117;
          lastFin = db.IV.A1117;
          lastFlow = db.IV.A1305;
          if (firstFlow < 0) firstFlow = db.IV.A1305;
          smallestFlow = std::min(smallestFlow, db.IV.A1305);
        }
        EXPECT_GT(fins, 0);
      }
      EXPECT_GT(fans, 0);
      // The one-phase walk leaves a product when its first fan row's first
      // fin variant has too much air, and ends the fan rows of a product at
      // the first speed index that gives too little capacity: both hold
      // only when the first variant is also the product's smallest air flow.
      if (!twoPhase) {
        EXPECT_EQ(firstFlow, smallestFlow) << "the first fin variant has the smallest air flow";
      }
    }
    TOrbisDBFanCoordMemTable points(db);
    EXPECT_EQ(points.Count(), db.Count(TOrbisDB2::cLO));
    db.ReleaseAll();
    EXPECT_EQ(TOrbisDB2::OpenHandle(), -1);
  }
}

TEST_F(Catalogue, MissingSeriesFileOpensNothing) {
  TOrbisDB2 db;
  EXPECT_EQ(db.Load(13, 2), ProductDBFileMissing);
  EXPECT_FALSE(db.IsLoaded());
  EXPECT_EQ(TOrbisDB2::OpenHandle(), -1);
  EXPECT_FALSE(db.FirstLO());
  T2fOrbisDB2 two;
  EXPECT_EQ(two.Open(0, 13), ProductDBFileMissing);
  EXPECT_EQ(two.LoadRefrTable(22, 13), ProductDBFileMissing);  // no refrigerant file
  EXPECT_EQ(TOrbisDB2::OpenHandle(), -1);
}

TEST_F(Catalogue, JoinWalksFollowTheCurrentProductAndFan) {
  using kdtest::SourceRowsWhere;
  const auto lo = kdtest::SourceTable("series", 22, "LO");
  const auto p1 = kdtest::SourceTable("series", 22, "P1");
  ASSERT_GE(lo.size(), 2u);
  const std::string first = lo[0].at("1200"), second = lo[1].at("1200");
  const auto firstCircuits = SourceRowsWhere(p1, "1200", first);
  ASSERT_GE(firstCircuits.size(), 2u);

  TOrbisDB2 db;
  ASSERT_EQ(db.Load(22, 2), 0);
  ASSERT_TRUE(db.FirstLO());
  EXPECT_EQ(std::to_string(db.LO.A1200), first);
  EXPECT_EQ(db.LO.A1601, lo[0].at("1601"));
  ASSERT_TRUE(db.FirstP1());
  EXPECT_EQ(std::to_string(db.P1.A1109), firstCircuits.front().at("1109"));
  for (size_t i = 1; i < firstCircuits.size(); ++i) ASSERT_TRUE(db.NextP1());
  EXPECT_EQ(std::to_string(db.P1.A1109), firstCircuits.back().at("1109"));
  EXPECT_FALSE(db.NextP1()) << "the last circuiting of the product";
  EXPECT_EQ(std::to_string(db.P1.A1109), firstCircuits.back().at("1109")) << "an ended walk leaves the current values";

  ASSERT_TRUE(db.NextLO());
  EXPECT_EQ(std::to_string(db.LO.A1200), second);
  ASSERT_TRUE(db.FirstP1());
  EXPECT_EQ(std::to_string(db.P1.A1200), second) << "FirstP1 starts over for the new product";
  EXPECT_EQ(std::to_string(db.P1.A1109), SourceRowsWhere(p1, "1200", second).front().at("1109"));

  ASSERT_TRUE(db.FirstPU());
  EXPECT_EQ(std::to_string(db.PU.A1200), second);
  EXPECT_EQ(std::to_string(db.PU.A1115), SourceRowsWhere(kdtest::SourceTable("series", 22, "PU"), "1200", second)
                                             .front().at("1115"));
  EXPECT_FALSE(db.NextPU()) << "a liquid cooler has one speed";

  const int32_t key = db.LO.A1200;
  ASSERT_TRUE(db.FirstM1(key));
  size_t m1 = 1;
  while (db.NextM1(key)) ++m1;
  EXPECT_EQ(m1, SourceRowsWhere(kdtest::SourceTable("series", 22, "M1"), "1200", second).size())
      << "every dimension record, the other hand's too";
  EXPECT_EQ(db.M1.A1200, key);
  const auto m2 = SourceRowsWhere(kdtest::SourceTable("series", 22, "M2"), "1200", second);
  ASSERT_FALSE(m2.empty());
  const int32_t fin = std::atoi(m2.front().at("1117").c_str());
  ASSERT_TRUE(db.FirstM2(key, static_cast<uint8_t>(fin)));
  EXPECT_EQ(db.M2.A1621, "@m");
  EXPECT_FALSE(db.FirstM2(key, 9)) << "no fin code 9 in the series";
  db.ReleaseAll();

  // The fin variants follow the current fan row's speed index.
  const auto pu18 = kdtest::SourceTable("series", 18, "PU");
  const auto iv18 = kdtest::SourceTable("series", 18, "IV");
  const std::string key18 = kdtest::SourceTable("series", 18, "LO")[1].at("1200");
  const auto rows18 = SourceRowsWhere(pu18, "1200", key18);
  ASSERT_GE(rows18.size(), 2u);
  ASSERT_EQ(db.Load(18, 2), 0);
  ASSERT_TRUE(db.FirstLO());
  ASSERT_TRUE(db.NextLO());
  EXPECT_EQ(std::to_string(db.LO.A1200), key18);
  ASSERT_TRUE(db.FirstPU());
  ASSERT_TRUE(db.NextPU());
  EXPECT_EQ(db.PU.A1113, 1);
  EXPECT_EQ(std::to_string(db.PU.A1115), rows18[1].at("1115"));
  EXPECT_EQ(std::to_string(db.PU.A1116), rows18[1].at("1116"));
  EXPECT_EQ(db.PU.A1606, rows18[1].at("1606"));
  ASSERT_TRUE(db.FirstIV());
  EXPECT_EQ(std::to_string(db.IV.A1200), key18);
  EXPECT_EQ(db.IV.A1113, 1);
  auto variants = SourceRowsWhere(SourceRowsWhere(iv18, "1200", key18), "1113", "1");
  ASSERT_FALSE(variants.empty());
  EXPECT_EQ(std::to_string(db.IV.A1117), variants.front().at("1117"));
  EXPECT_NEAR(db.IV.A1305, kdtest::SourceNumber(variants.front(), "1305"), 1e-3);
}

// A joined walk goes on from the record it stands after, for the product
// current at each step: a NextP1 after NextLO takes the next product's
// first circuiting, and a walk that has passed a product's records finds
// none of an earlier product. The dimension records are counted as the
// source has them.
TEST_F(Catalogue, JoinedWalksGoOnFromWhereTheyStand) {
  using kdtest::SourceRowsWhere;
  const auto lo = kdtest::SourceTable("series", 22, "LO");
  const auto p1 = kdtest::SourceTable("series", 22, "P1");
  const auto iv = kdtest::SourceTable("series", 22, "IV");
  ASSERT_GE(lo.size(), 3u);
  const std::string a = lo[0].at("1200"), b = lo[1].at("1200"), c = lo[2].at("1200");
  TOrbisDB2 db;
  ASSERT_EQ(db.Load(22, 2), 0);
  ASSERT_TRUE(db.FirstLO());
  ASSERT_TRUE(db.FirstP1());
  ASSERT_TRUE(db.NextLO());
  ASSERT_TRUE(db.NextP1()) << "the walk goes on to the records of the new product";
  EXPECT_EQ(std::to_string(db.P1.A1200), b);
  EXPECT_EQ(std::to_string(db.P1.A1109), SourceRowsWhere(p1, "1200", b).front().at("1109"));
  ASSERT_TRUE(db.NextLO());
  ASSERT_TRUE(db.NextP1()) << "and on past them to the third product's";
  EXPECT_EQ(std::to_string(db.P1.A1200), c);
  ASSERT_TRUE(db.FirstLO());
  EXPECT_FALSE(db.NextP1()) << "the first product's records lie behind the walk";
  EXPECT_EQ(std::to_string(db.P1.A1200), c) << "an ended walk leaves the current values";
  EXPECT_FALSE(db.NextP1()) << "an ended walk stays ended";
  ASSERT_TRUE(db.FirstP1()) << "until it starts over";
  EXPECT_EQ(std::to_string(db.P1.A1200), a);

  // The fin variants of a fan row, the same way.
  ASSERT_TRUE(db.FirstPU());
  ASSERT_TRUE(db.FirstIV());
  const auto ivA = SourceRowsWhere(iv, "1200", a);
  for (size_t i = 1; i < ivA.size(); ++i) ASSERT_TRUE(db.NextIV());
  EXPECT_EQ(std::to_string(db.IV.A1117), ivA.back().at("1117"));
  ASSERT_TRUE(db.NextLO());
  ASSERT_TRUE(db.FirstPU());
  ASSERT_TRUE(db.NextIV());
  EXPECT_EQ(std::to_string(db.IV.A1200), b);
  EXPECT_EQ(std::to_string(db.IV.A1117), SourceRowsWhere(iv, "1200", b).front().at("1117"));

  EXPECT_EQ(db.Count(TOrbisDB2::cM1), static_cast<int32_t>(kdtest::SourceTable("series", 22, "M1").size()));
  EXPECT_EQ(db.Count(TOrbisDB2::cM2), static_cast<int32_t>(kdtest::SourceTable("series", 22, "M2").size()));
  EXPECT_EQ(db.Count(TOrbisDB2::cIV), static_cast<int32_t>(iv.size()));
  db.ReleaseAll();
  EXPECT_EQ(db.Count(TOrbisDB2::cM1), 0);
  EXPECT_EQ(db.Count(TOrbisDB2::cIV), 0);
}

TEST_F(Catalogue, CapacityRowsOfTheSeriesFileAreFilteredByMediumNumber) {
  struct Case {
    int32_t series, group;
    int32_t value;
    double dt1;
  };
  const Case cases[] = {{18, 13, 313, 15}, {58, 13, 273, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE("series " + std::to_string(c.series));
    // The groups R404A, R134a and R22 and the medium numbers their rows of
    // the series file carry.
    const std::pair<int32_t, int32_t> groups[] = {{13, 8}, {14, 9}, {15, 10}};
    for (const auto& [group, medium] : groups) {
      SCOPED_TRACE("group " + std::to_string(group));
      T2fOrbisDB2 two;
      ASSERT_EQ(two.Open(c.series, group), 0);
      TOrbisDB2& db = two.Reader();
      int32_t expected = 0;
      for (bool lo = db.FirstLO(); lo; lo = db.NextLO())
        for (bool pu = db.FirstPU(); pu; pu = db.NextPU())
          for (bool iv = db.FirstIV(); iv; iv = db.NextIV()) {
            ++expected;
            ASSERT_TRUE(db.FindH1(c.value, c.dt1));
            EXPECT_EQ(db.H1.A1204, medium);
            EXPECT_EQ(db.H1.A1200, db.LO.A1200);
            EXPECT_EQ(db.H1.A1117, db.IV.A1117);
            EXPECT_FALSE(db.FindH1(c.value + 1, c.dt1));
            TP2Rec p2;
            EXPECT_TRUE(two.FindP2(db.LO.A1200, db.H1.A1627, p2)) << db.H1.A1627;
          }
      EXPECT_EQ(two.H1Count(), expected);
      ASSERT_TRUE(db.FirstLO());
      ASSERT_TRUE(db.FirstPU());
      ASSERT_TRUE(db.FirstIV());
      ASSERT_TRUE(db.FindH1(c.value, c.dt1));
      // The first row of the source table in the group's medium number.
      const auto rows =
          kdtest::SourceRowsWhere(kdtest::SourceTable("series", c.series, "H1"), "1204", std::to_string(medium));
      ASSERT_FALSE(rows.empty());
      EXPECT_NEAR(db.H1.A1312, kdtest::SourceNumber(rows.front(), "1312"), 1e-3);
    }
  }
}

TEST_F(Catalogue, RefrigerantTableWalksTheRowsOfTheCurrentVariant) {
  using kdtest::SourceRowsWhere;
  const auto refr = SourceRowsWhere(kdtest::SourceTable("refr", 9, "H1"), "1204", std::to_string(MediumNumber(13)));
  const std::string key = kdtest::SourceTable("series", 9, "LO")[1].at("1200");
  const auto ivs = SourceRowsWhere(kdtest::SourceTable("series", 9, "IV"), "1200", key);
  ASSERT_GE(ivs.size(), 2u);
  const std::string fin = ivs[1].at("1117");
  const auto rowsOfVariant = SourceRowsWhere(SourceRowsWhere(refr, "1200", key), "1117", fin);
  ASSERT_GE(rowsOfVariant.size(), 2u);

  T2fOrbisDB2 two;
  EXPECT_EQ(two.LoadRefrTable(9, 13), static_cast<int32_t>(refr.size()));
  ASSERT_EQ(two.Open(9, 13), 0);
  TOrbisDB2& db = two.Reader();
  ASSERT_TRUE(db.FirstLO());
  ASSERT_TRUE(db.NextLO());  // the second product
  ASSERT_TRUE(db.FirstPU());
  ASSERT_TRUE(db.FirstIV());
  ASSERT_TRUE(db.NextIV());  // its second fin code
  ASSERT_TRUE(db.FirstRefr());
  EXPECT_EQ(std::to_string(db.H1.A1200), key);
  EXPECT_EQ(std::to_string(db.H1.A1117), fin);
  EXPECT_EQ(std::to_string(db.H1.A1130), rowsOfVariant.front().at("1130"));
  EXPECT_EQ(std::to_string(db.H1.A1131), rowsOfVariant.front().at("1131"));
  EXPECT_EQ(db.H1.A1627, rowsOfVariant.front().at("1627"));
  EXPECT_EQ(db.H1.A1603, "A");
  EXPECT_FALSE(db.PrevRefr()) << "nothing of this variant before its first row";
  size_t rows = 1;
  int32_t lastDt1 = db.H1.A1130, lastT = db.H1.A1131;
  while (db.NextRefr()) {
    ++rows;
    EXPECT_TRUE(db.H1.A1130 > lastDt1 || (db.H1.A1130 == lastDt1 && db.H1.A1131 > lastT));
    lastDt1 = db.H1.A1130;
    lastT = db.H1.A1131;
  }
  EXPECT_EQ(rows, rowsOfVariant.size());
  EXPECT_EQ(std::to_string(db.H1.A1130), rowsOfVariant.back().at("1130"));
  ASSERT_TRUE(db.PrevRefr());
  const auto& beforeLast = rowsOfVariant[rowsOfVariant.size() - 2];
  EXPECT_EQ(std::to_string(db.H1.A1130), beforeLast.at("1130"));
  EXPECT_EQ(std::to_string(db.H1.A1131), beforeLast.at("1131"));
  // The circuit row of the table's name, found whatever its case and
  // surrounding blanks.
  const auto p2 = SourceRowsWhere(SourceRowsWhere(kdtest::SourceTable("series", 9, "P2"), "1200", key), "1627",
                                  rowsOfVariant.front().at("1627"));
  ASSERT_EQ(p2.size(), 1u);
  std::string name = rowsOfVariant.front().at("1627");
  for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  TP2Rec found;
  ASSERT_TRUE(two.FindP2(std::atoi(key.c_str()), " " + name + " ", found));
  EXPECT_EQ(std::to_string(found.A1109), p2.front().at("1109"));
  EXPECT_EQ(found.A1628, p2.front().at("1628"));
  EXPECT_EQ(found.A1629, p2.front().at("1629"));
  two.CloseRefrTable();
  EXPECT_EQ(RefrTableCount(), 0);
  EXPECT_EQ(two.LoadRefrTable(9, 19), 0) << "no ammonia rows";
}

TEST_F(Catalogue, FindP2WithoutMatchGivesTheDefaultRecord) {
  T2fOrbisDB2 two;
  ASSERT_EQ(two.Open(18, 13), 0);
  TP2Rec p2;
  EXPECT_FALSE(two.FindP2(1801, "nothing", p2));
  EXPECT_EQ(p2.Name, "err");
  EXPECT_EQ(p2.A1109, 1);
  EXPECT_EQ(p2.A1110, 2);
  EXPECT_EQ(p2.A1603, "C1");
  EXPECT_EQ(p2.A1628, "err");
  EXPECT_EQ(p2.A1129, 0);
  const std::string name = kdtest::SourceTable("series", 18, "P2")[0].at("1627");
  EXPECT_TRUE(two.FindP2(1801, name, p2));
  EXPECT_FALSE(two.FindP2(1802, name, p2)) << "the name belongs to another product";
}

TEST_F(Catalogue, ControllerPriceBySideLetterAndPriceList) {
  // A liquid cooler's (side "l") and a condenser's (side "r") controller
  // rows, and a fan of another product of the liquid coolers.
  const auto v3lc = kdtest::SourceTable("series", 22, "V3");
  const auto v3co = kdtest::SourceTable("series", 18, "V3");
  ASSERT_FALSE(v3lc.empty());
  ASSERT_FALSE(v3co.empty());
  const auto& lcRow = v3lc.back();
  const auto& coRow = v3co.front();
  const int32_t lc = std::atoi(lcRow.at("1200").c_str()), lcFan = std::atoi(lcRow.at("1115").c_str());
  const int32_t co = std::atoi(coRow.at("1200").c_str()), coFan = std::atoi(coRow.at("1115").c_str());
  const double lcPrice = kdtest::SourceNumber(lcRow, "1302"), coPrice = kdtest::SourceNumber(coRow, "1302");
  const int32_t otherFan = std::atoi(v3lc.front().at("1115").c_str()) == lcFan ? 3250 : std::atoi(v3lc.front().at("1115").c_str());
  struct Case {
    int32_t series, product, fan, kind, network;
    double domestic;
  };
  const Case cases[] = {
      {22, lc, lcFan, 0, 1, lcPrice},  // liquid cooler: side "l"
      {22, lc, lcFan, 6, 1, lcPrice},  // kind 6 also looks for "l"
      {22, lc, lcFan, 2, 1, 0.0},      // a refrigerant kind looks for "r"
      {22, lc, otherFan, 0, 1, 0.0},   // not the fan of that product
      {18, co, coFan, 2, 1, coPrice},
      {18, co, coFan, 2, 4, 0.0},      // no row for that network
      {18, co, 3250, 2, 1, 0.0},       // nor for that fan
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.series) + "/" + std::to_string(c.kind) + "/" + std::to_string(c.fan));
    SetPriceListSource([] { return TPriceList::Domestic; });
    EXPECT_NEAR(GetV3Price(c.series, c.product, c.fan, c.kind, c.network), c.domestic, 1e-3);
    SetPriceListSource([] { return TPriceList::Export; });
    EXPECT_NEAR(GetV3Price(c.series, c.product, c.fan, c.kind, c.network), c.domestic * 1.18,
                1e-2 * std::max(1.0, c.domestic / 100));
  }
  // Without a source the program options choose the list.
  SetPriceListSource(nullptr);
  TOptionsRec saved = ProgramOptions();
  ProgramOptions().Or_VHin = 0;
  EXPECT_NEAR(GetV3Price(18, co, coFan, 2, 1), coPrice, 1e-3);
  ProgramOptions().Or_VHin = 1;
  EXPECT_NEAR(GetV3Price(18, co, coFan, 2, 1), kdtest::SourceNumber(coRow, "1303"), 1e-2);
  ProgramOptions() = saved;
  EXPECT_EQ(GetV3Price(13, 1, 7910, 0, 1), 0.0) << "a series without a file";
  EXPECT_EQ(TOrbisDB2::OpenHandle(), -1) << "closed again";

  // With another series open the look-up still reads its own series.
  TOrbisDB2 db;
  ASSERT_EQ(db.Load(18, 2), 0);
  SetPriceListSource([] { return TPriceList::Domestic; });
  EXPECT_NEAR(GetV3Price(22, lc, lcFan, 0, 1), lcPrice, 1e-3);
  EXPECT_NEAR(GetV3Price(18, co, coFan, 2, 1), coPrice, 1e-3);
  EXPECT_EQ(TOrbisDB2::OpenSeries(), 18) << "the loaded series stays open";
}

TEST_F(Catalogue, FanCoordinateGroupsHoldOnePointPerFan) {
  const auto lo = kdtest::SourceTable("series", 18, "LO");
  const auto pk = kdtest::SourceTable("series", 18, "PK");
  TOrbisDB2 db;
  ASSERT_EQ(db.Load(18, 2), 0);
  TOrbisDBFanCoordMemTable points(db);
  ASSERT_EQ(points.Count(), static_cast<int32_t>(lo.size()));
  for (bool l = db.FirstLO(); l; l = db.NextLO()) {
    ASSERT_TRUE(db.FirstPU());
    EXPECT_EQ(points.PointCount(db.LO.A1201), db.PU.A1116);
  }
  // The third point of the third group as the source gives it.
  const auto group3 = kdtest::SourceRowsWhere(pk, "1201", "3");
  ASSERT_GE(group3.size(), 3u);
  double x, y, z;
  ASSERT_TRUE(points.GetPoint(3, 3, x, y, z));
  EXPECT_NEAR(x, kdtest::SourceNumber(group3[2], "1307"), 1e-6);
  EXPECT_NEAR(y, kdtest::SourceNumber(group3[2], "1308"), 1e-6);
  EXPECT_NEAR(z, kdtest::SourceNumber(group3[2], "1309"), 1e-6);
  EXPECT_FALSE(points.GetPoint(3, static_cast<int32_t>(group3.size()) + 1, x, y, z));
  EXPECT_FALSE(points.GetPoint(static_cast<int32_t>(lo.size()) + 1, 1, x, y, z));
  EXPECT_EQ(points.PointCount(0), 0);
}

TEST_F(Catalogue, AccessoryListsReadTheProductsAccessoriesByType) {
  SetPriceListSource([] { return TPriceList::Domestic; });
  // The source rows of the accessories read below, by type.
  auto accessories = [](int32_t series, int32_t product) {
    std::map<int32_t, kdtest::TSourceRow> byType;
    for (const auto& r : kdtest::SourceRowsWhere(kdtest::SourceTable("series", series, "V4"), "1200",
                                                 std::to_string(product))) {
      byType[std::atoi(r.at("1119").c_str())] = r;
    }
    return byType;
  };
  const auto lcRows = accessories(22, 2202);
  ASSERT_EQ(lcRows.size(), 5u);
  auto price = [&](int32_t type) { return kdtest::SourceNumber(lcRows.at(type), "1302"); };
  // Liquid cooler: water spray (1), connections (200/210), switches (300/310).
  TOrbisDBLisaVar4List lc(0, 2, 22, 'A');
  TVa4Choices choices;
  choices.Type1 = 1;
  choices.Sel200 = 2;
  choices.Sel300 = 1;
  EXPECT_TRUE(lc.ReadAllData(nullptr, 22, 2202, -1, choices, 0));
  EXPECT_EQ(lc.AllCount(), 5);
  EXPECT_EQ(lc.SelectableCount(), 0);
  EXPECT_EQ(lc.Index1, 0);
  EXPECT_EQ(lc.Index200, 1);
  EXPECT_EQ(lc.Index210, 2);
  EXPECT_EQ(lc.Index300, 3);
  EXPECT_EQ(lc.Index310, 4);
  ASSERT_EQ(lc.ChosenCount(), 3);
  EXPECT_EQ(lc.GetChosen(0).Type, 1);
  EXPECT_EQ(lc.GetChosen(1).Type, 210);
  EXPECT_EQ(lc.GetChosen(2).Type, 300);
  EXPECT_NEAR(lc.SumChosen(), price(1) + price(210) + price(300), 1e-3);
  EXPECT_NEAR(lc.SumAll(), price(1) + price(200) + price(210) + price(300) + price(310), 1e-3);
  EXPECT_EQ(lc.MarkedText1(), lcRows.at(1).at("1614"));
  EXPECT_EQ(lc.MarkedText2(), lcRows.at(1).at("1615"));
  EXPECT_EQ(lc.GetAll(0).Letter, 'l');
  EXPECT_EQ(lc.GetAll(0).Code, "V0");
  EXPECT_EQ(TOrbisDB2::OpenHandle(), -1) << "its own reader is released";

  auto copy = lc.Copy();
  EXPECT_EQ(copy->AllCount(), 5);
  EXPECT_EQ(copy->ChosenCount(), 3);
  EXPECT_NEAR(copy->SumAll(), lc.SumAll(), 1e-9);
  EXPECT_EQ(copy->Product(), 2202);

  // Free-convection coolers: bit 1 plate tray, bit 2 expansion valve.
  TOrbisDBLisaVar4List yk(7, 13, 58, 'A');
  TVa4Choices bits;
  bits.Bits = 2 | 4;
  EXPECT_TRUE(yk.ReadAllData(nullptr, 58, 5802, -1, bits, 0));
  EXPECT_EQ(yk.AllCount(), static_cast<int32_t>(accessories(58, 5802).size()));
  ASSERT_EQ(yk.ChosenCount(), 2);
  EXPECT_EQ(yk.GetChosen(0).Type, 500);
  EXPECT_EQ(yk.GetChosen(1).Type, 510);

  // Evaporator: defrost groups 31 -> 1, 32 -> 2 and the fan-ring heater are
  // selectable; the chosen group follows the choices.
  TOrbisDB2 db;
  ASSERT_EQ(db.Load(9, 13), 0);
  EXPECT_TRUE(db.HasV4());
  SetPriceListSource([] { return TPriceList::Export; });
  TOrbisDBLisaVar4List ev(3, 13, 9, 'A');
  TVa4Choices defrost;
  defrost.Group = 2;
  defrost.Type80 = 1;
  EXPECT_TRUE(ev.ReadAllData(&db, 9, 903, -1, defrost, 0));
  ASSERT_EQ(ev.SelectableCount(), 3);
  EXPECT_EQ(ev.GetSelectable(0).Group, 1);
  EXPECT_EQ(ev.GetSelectable(1).Group, 2);
  EXPECT_EQ(ev.GetSelectable(2).Type, 80);
  ASSERT_EQ(ev.ChosenCount(), 2);
  EXPECT_EQ(ev.GetChosen(0).Type, 32);
  EXPECT_NEAR(ev.GetChosen(0).Price, kdtest::SourceNumber(accessories(9, 903).at(32), "1303"), 1e-2)
      << "export price";
  EXPECT_EQ(ev.Index1, -1);
  EXPECT_EQ(ev.MarkedText1(), "");
  EXPECT_TRUE(db.IsLoaded()) << "a reader given to the list stays loaded";

  // A liquid letter set does not take the refrigerant side's accessories.
  TOrbisDBLisaVar4List sideL(0, 2, 9, 'l');
  EXPECT_FALSE(sideL.ReadAllData(&db, 9, 903, -1, defrost, 0));
  EXPECT_EQ(sideL.AllCount(), 0);
}

TEST_F(Catalogue, ALoadedSeriesCannotBeReloadedOrClosedByAnotherReader) {
  TOrbisDB2 running;
  ASSERT_EQ(running.Load(22, 2), 0);
  ASSERT_TRUE(running.FirstLO());
  {
    TOrbisDB2 second;
    try {
      second.Load(18, 2);
      FAIL() << "a second load must be refused";
    } catch (const EKDGeneralError& e) {
      EXPECT_EQ(e.ErrNum, ProductDBInUseError);
    }
    second.ReleaseAll();
    T2fOrbisDB2 two;
    EXPECT_THROW(two.Open(18, 13), EKDGeneralError);
    TOrbisDBLisaVar4List list(0, 2, 22, 'A');
    EXPECT_THROW(list.ReadAllData(nullptr, 22, 2201, -1, TVa4Choices{}, 0), EKDGeneralError);
  }  // destroying the other readers leaves the loaded series alone
  EXPECT_TRUE(running.IsLoaded());
  EXPECT_EQ(TOrbisDB2::OpenSeries(), 22);
  ASSERT_TRUE(running.NextLO());
  EXPECT_EQ(running.LO.A1200, 2202);
  running.ReleaseAll();
  TOrbisDB2 after;
  EXPECT_EQ(after.Load(18, 2), 0);
}

// Every attribute of every record of a data file read from its items in
// one pass (TRecordValues) is what the engine's oxcopyatt copies: the
// numbers by their type, the texts at their full 30 and cut to 2
// characters, and an attribute the record lacks. The number of records
// visited by the checking walk is the file's.
void ExpectRecordValuesAsTheEngineCopiesThem(const std::string& dictionary, const std::string& file) {
  SCOPED_TRACE(file);
  using namespace orbisrec;
  const int16_t db = oxopendatabase(dictionary.c_str(), file.c_str(), 0);
  ASSERT_GE(db, 0);
  ASSERT_GE(oxbeginquickread(db), 0);
  const TKnownAttributes& known = KnownAttributes(dictionary);
  const int32_t idArea = IdAreaLength(db);
  int32_t records = 0, compared = 0;
  const bool whole = WalkWholeFile(db, known, [&](const uint8_t* rec, const TRecordValues& walked) {
    ++records;
    const TRecordValues values(rec, idArea, known);
    EXPECT_TRUE(values.Sound());
    EXPECT_TRUE(walked.Sound());
    std::vector<int16_t> numbers = {1999};  // absent from every record
    int16_t att = 0;
    for (void* v = oxcopyfirstatt(db, rec, &att, nullptr, nullptr, 0); v;
         v = oxcopynextatt(db, rec, &att, nullptr, nullptr, 0)) {
      oxreleaseatt(v);
      numbers.push_back(att);
    }
    for (const int16_t n : numbers) {
      SCOPED_TRACE("attribute " + std::to_string(n));
      ++compared;
      EXPECT_EQ(values.Has(n), Has(db, rec, n));
      switch (n / 100 % 10) {
        case 1: EXPECT_EQ(values.I16(n), I16(db, rec, n)); break;
        case 2: EXPECT_EQ(values.I32(n), I32(db, rec, n)); break;
        case 3: {
          const float mine = values.F32(n), engine = F32(db, rec, n);
          EXPECT_EQ(std::memcmp(&mine, &engine, sizeof mine), 0);
          break;
        }
        default:
          EXPECT_EQ(values.Text(n), Text(db, rec, n));
          EXPECT_EQ(values.Text(n, 2), Text(db, rec, n, 2));
          break;
      }
    }
  });
  EXPECT_TRUE(whole);
  EXPECT_EQ(records, oxgetnrecs(db));
  EXPECT_GT(compared, records);
  oxendquick(db);
  oxclosedatabase(db);
}

TEST_F(Catalogue, RecordValuesAreWhatTheEngineCopies) {
  const std::string dir = ProgramDir() + "/";
  for (int32_t series : {22, 14, 18, 54})
    ExpectRecordValuesAsTheEngineCopiesThem(dir + "AkDatab.DDX", SeriesDataPath(series));
  ExpectRecordValuesAsTheEngineCopiesThem(dir + "AkHT2.ddx", SeriesRefrPath(9));
}

TEST(MediumNumbers, TableAndItsInverse) {
  const std::pair<int32_t, int32_t> cases[] = {{0, 0}, {7, 29}, {12, 7}, {13, 8}, {14, 9},
                                               {15, 10}, {18, 34}, {19, 13}, {39, 28}};
  for (auto [code, number] : cases) {
    EXPECT_EQ(MediumNumber(code), number) << code;
    EXPECT_EQ(SubstanceOfMediumNumber(number), code) << number;
  }
  EXPECT_EQ(MediumNumber(40), -1);
  EXPECT_EQ(MediumNumber(-1), -1);
  std::set<int32_t> numbers(MediumNumbers, MediumNumbers + MediumNumberCount);
  EXPECT_EQ(numbers.size(), 40u) << "one substance per number";
}

TEST(SeriesFiles, CodesAndPaths) {
  SetProductDBFolder("/opt/kd");
  EXPECT_EQ(SeriesFileCode(22), "Sarj22");
  EXPECT_EQ(SeriesFileCode(62), "");
  for (int32_t s = 0; s < SeriesCount; ++s) EXPECT_EQ(SeriesFileCode(s).size(), 6u);
  EXPECT_EQ(SeriesDataPath(9), "/opt/kd/DevDB/AkSarj09.db");
  EXPECT_EQ(SeriesRefrPath(9), "/opt/kd/DevDB/AkSarj09Ref.db");
  EXPECT_EQ(ProductDictionaryPath(), "/opt/kd/AkDatab.DDX");
  EXPECT_EQ(RefrDictionaryPath(), "/opt/kd/AkHT2.ddx");
  SetProductDBFolder("");
}

// ---------------------------------------------------------------------------
// Fixtures built by the data builder into a folder of their own.

class Fixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = fs::temp_directory_path() / ("kd_porbisdb_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "DevDB");
    std::string fixtures = KD_DATA_FIXTURES;
    std::string command = std::string(KD_DATABUILD) + " " + fixtures + "/fixture.dict " +
                          (folder_ / "AkDatab.DDX").string() + " " + fixtures + "/series01 " +
                          (folder_ / "DevDB/AkSarj01.db").string() + " " + fixtures +
                          "/series02 " + (folder_ / "DevDB/AkSarj02.db").string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  static void TearDownTestSuite() { fs::remove_all(folder_); }
  void SetUp() override {
    SetProductDBFolder(folder_.string());
    SetPriceListSource([] { return TPriceList::Domestic; });
  }
  void TearDown() override {
    SetProductDBFolder("");
    SetPriceListSource(nullptr);
  }
  static fs::path folder_;
};
fs::path Fixture::folder_;

TEST_F(Fixture, TextsAreSizedFromTheDictionaryAndTerminated) {
  TOrbisDB2 db;
  ASSERT_EQ(db.Load(1, 2), 0);
  ASSERT_TRUE(db.FirstLO());
  // A 35-character text in a 40-character field: its first 30 characters.
  EXPECT_EQ(db.LO.A1601, "A designation of thirty-five c");
  ASSERT_TRUE(db.FirstPU());
  EXPECT_EQ(db.PU.A1603, "A0") << "a text filling its whole field";
  ASSERT_TRUE(db.FirstP2());
  EXPECT_EQ(db.P2.A1627, "nz1") << "trimmed of blanks";
  ASSERT_TRUE(db.NextLO());
  // Leading blanks count towards the 30 characters read before the trim.
  EXPECT_EQ(db.LO.A1601, "A designation with blanks b");
  db.ReleaseAll();
  T2fOrbisDB2 two;
  ASSERT_EQ(two.Open(1, 13), 0);
  TP2Rec p2;
  EXPECT_TRUE(two.FindP2(10, " NZ1", p2));
  EXPECT_EQ(p2.A1110, 24);
}

TEST_F(Fixture, RecordValuesOfTextsOfEverySizeAreWhatTheEngineCopies) {
  for (int32_t series : {1, 2})
    ExpectRecordValuesAsTheEngineCopiesThem(ProductDictionaryPath(), SeriesDataPath(series));
}

TEST_F(Fixture, AnEmptyJoinLeavesTheCurrentValues) {
  TOrbisDB2 db;
  ASSERT_EQ(db.Load(1, 2), 0);
  EXPECT_EQ(db.Estimate(), 2 * 1) << "2 x round(2/2 x 2/2)";
  ASSERT_TRUE(db.FirstLO());
  ASSERT_TRUE(db.FirstP1());
  ASSERT_TRUE(db.FirstPU());
  ASSERT_TRUE(db.FirstIV());
  ASSERT_TRUE(db.NextLO());
  EXPECT_EQ(db.LO.A1200, 20);
  EXPECT_EQ(db.LO.A1603, "B");
  EXPECT_FALSE(db.FirstP1());
  EXPECT_FALSE(db.FirstPU());
  EXPECT_FALSE(db.FirstIV());
  EXPECT_FALSE(db.FirstP2());
  EXPECT_EQ(db.P1.A1200, 10);
  EXPECT_EQ(db.P1.A1109, 2);
  EXPECT_EQ(db.PU.A1115, 3250);
  EXPECT_EQ(db.IV.A1117, 25);
  EXPECT_FALSE(db.NextLO());
}

TEST_F(Fixture, ASeriesWithoutProductsHasNoCandidates) {
  TOrbisDB2 db;
  ASSERT_EQ(db.Load(2, 2), 0);
  EXPECT_EQ(db.Count(TOrbisDB2::cLO), 0);
  EXPECT_EQ(db.Count(TOrbisDB2::cPK), 1);
  EXPECT_EQ(db.Estimate(), 0);
  EXPECT_FALSE(db.FirstLO());
  EXPECT_FALSE(db.HasV4());
}

TEST_F(Fixture, PointRunsFollowTheFanNumber) {
  TOrbisDB2 db;
  ASSERT_EQ(db.Load(1, 2), 0);
  TOrbisDBFanCoordMemTable points(db);
  ASSERT_EQ(points.Count(), 2);
  EXPECT_EQ(points.PointCount(1), 2);
  EXPECT_EQ(points.PointCount(2), 3);
  double x, y, z;
  ASSERT_TRUE(points.GetPoint(2, 3, x, y, z));
  EXPECT_DOUBLE_EQ(x, 7);
  EXPECT_DOUBLE_EQ(y, 8);
  EXPECT_DOUBLE_EQ(z, 9);
  ASSERT_TRUE(points.GetPoint(1, 2, x, y, z));
  EXPECT_DOUBLE_EQ(x, -0.5);
}

TEST_F(Fixture, AVariantWithoutAccessoriesTakesThoseOfEveryVariantOnce) {
  TOrbisDB2 db;
  ASSERT_EQ(db.Load(1, 2), 0);
  TVa4Choices choices;
  choices.Group = 1;
  struct Case {
    int32_t variant;
    char variantChar;
    int32_t items;        // defrosts and the water spray; the "r" item is never read
    int32_t chosenPrice;  // the chosen defrost's domestic price
  };
  const Case cases[] = {
      {2, '2', 1, 10},   // only the variant's own defrost
      {3, '3', 3, 20},   // none of variant 3: every variant; the "0" code of no variant
      {3, 0, 3, 20},     // without a variant character the "0" code is chosen
      {-1, '2', 3, 30},  // every variant: the digit and the "0" code of no variant
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("variant " + std::to_string(c.variant));
    TOrbisDBLisaVar4List list(0, 2, 1, 'A');
    EXPECT_TRUE(list.ReadAllData(&db, 1, 10, c.variant, choices, c.variantChar));
    EXPECT_EQ(list.AllCount(), c.items);
    double defrost = 0;
    for (int32_t i = 0; i < list.ChosenCount(); ++i)
      if (list.GetChosen(i).Type == 31) defrost += list.GetChosen(i).Price;
    EXPECT_EQ(defrost, c.chosenPrice);
    EXPECT_EQ(list.Product(), 10);
  }
}

TEST_F(Fixture, AnUnknownAccessoryTypeIsAnInternalError) {
  TOrbisDB2 db;
  ASSERT_EQ(db.Load(1, 2), 0);
  TOrbisDBLisaVar4List list(0, 2, 1, 'A');
  try {
    list.ReadAllData(&db, 1, 30, -1, TVa4Choices{}, 0);
    FAIL() << "type 999 must raise";
  } catch (const EInternalError& e) {
    EXPECT_STREQ(e.what(), "KD: Internal error 1 in TDBLisaVar4List.ReadAllData() in PDBVa4");
  }
  TOrbisDBLisaVar4List none(0, 2, 1, 'A');
  EXPECT_FALSE(none.ReadAllData(&db, 1, 99, -1, TVa4Choices{}, 0));
  EXPECT_EQ(none.AllCount(), 0);
}

TEST_F(Fixture, ADamagedSeriesFileIsNotOpened) {
  fs::path damaged = folder_ / "DevDB/AkSarj03.db";
  {
    std::FILE* f = std::fopen(damaged.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("not an orbis file", f);
    std::fclose(f);
  }
  TOrbisDB2 db;
  EXPECT_EQ(db.Load(3, 2), ProductDBDamaged);
  EXPECT_FALSE(db.IsLoaded());
  EXPECT_EQ(TOrbisDB2::OpenHandle(), -1);
  EXPECT_EQ(GetV3Price(3, 1, 7910, 0, 1), 0.0);
  fs::remove(damaged);
}

}  // namespace

namespace {

// A copy of the catalogue's series 9 (its data file and refrigerant file)
// in a folder of its own, to damage.
class DamagedSeries : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("kd_damagedseries_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "DevDB");
    for (const char* f : {"AkDatab.DDX", "AkHT2.ddx", "DevDB/AkSarj09.db", "DevDB/AkSarj09Ref.db"})
      fs::copy_file(fs::path(ProgramDir()) / f, folder_ / f);
    SetProductDBFolder(folder_.string());
  }
  void TearDown() override {
    SetProductDBFolder("");
    fs::remove_all(folder_);
  }
  std::string File(const char* name) const { return (folder_ / "DevDB" / name).string(); }
  static std::vector<char> Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void Write(const std::string& file, const std::vector<char>& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  fs::path folder_;
};

// What the readers give for the series as it stands, with every message
// box shown on the way.
struct TSeriesRead {
  int16_t Load = 0;
  int16_t Open = 0;
  int32_t RefrRows = 0;
  std::vector<std::string> Shown;
};

TSeriesRead ReadSeries9() {
  TSeriesRead r;
  platform::MessageSinkScope sink([&](const platform::Message& m) {
    r.Shown.push_back(m.text);
    return platform::MessageResult::Ok;
  });
  {
    TOrbisDB2 db;
    r.Load = db.Load(9, 2);
    db.ReleaseAll();
  }
  T2fOrbisDB2 two;
  r.RefrRows = two.LoadRefrTable(9, 13);
  two.CloseRefrTable();
  r.Open = two.Open(9, 13);
  two.Release();
  return r;
}

}  // namespace

// A series file cut short or with damaged records is refused as damaged
// (-1306) before any of its values is read, without the engine's warnings
// about attribute types: a cut file does not read as a series with fewer
// products, and a damaged item shows no "Uknown attributetype".
TEST_F(DamagedSeries, ADamagedSeriesFileIsRefusedAsDamagedWithoutEngineWarnings) {
  const TSeriesRead sound = ReadSeries9();
  ASSERT_EQ(sound.Load, 0);
  ASSERT_EQ(sound.Open, 0);
  ASSERT_GT(sound.RefrRows, 0);
  ASSERT_TRUE(sound.Shown.empty());
  const std::vector<char> data = Bytes(File("AkSarj09.db"));
  const std::vector<char> refr = Bytes(File("AkSarj09Ref.db"));

  struct TCase {
    const char* What;
    std::vector<char> Data, Refr;
    bool DataDamaged, RefrDamaged;
  };
  std::vector<char> renamed = data;
  {
    // An item of the first product renamed to a structured attribute the
    // dictionary does not know.
    const int16_t db = oxopendatabase((folder_ / "AkDatab.DDX").c_str(), File("AkSarj09.db").c_str(), 0);
    uint8_t* lo = oxfirstmember(db, "LO");
    ASSERT_NE(lo, nullptr);
    oxclosedatabase(db);
    int16_t length = 0;
    std::memcpy(&length, lo, 2);
    const std::string record(reinterpret_cast<const char*>(lo), static_cast<size_t>(length));
    oxreleaserec(lo);
    const std::string marker("\x43\x06", 2);  // attribute 1603
    const size_t inRecord = record.find(marker, 2);
    ASSERT_NE(inRecord, std::string::npos);
    const size_t inFile = std::string(data.begin(), data.end()).find(record);
    ASSERT_NE(inFile, std::string::npos);
    renamed[inFile + inRecord] = '\xA9';  // 1705
  }
  const TCase cases[] = {
      {"data file cut in half", std::vector<char>(data.begin(), data.begin() + data.size() / 2), refr, true, false},
      {"data file short of its last byte", std::vector<char>(data.begin(), data.end() - 1), refr, true, false},
      {"refrigerant file cut in half", data, std::vector<char>(refr.begin(), refr.begin() + refr.size() / 2), false,
       true},
      {"an unknown attribute type", renamed, refr, true, false},
      // Files that hold no data file at all are damaged too, not files
      // that cannot be opened.
      {"data file empty", {}, refr, true, false},
      {"refrigerant file empty", data, {}, false, true},
      {"refrigerant file of a few bytes", data, std::vector<char>(refr.begin(), refr.begin() + 40), false, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    Write(File("AkSarj09.db"), c.Data);
    Write(File("AkSarj09Ref.db"), c.Refr);
    const TSeriesRead r = ReadSeries9();
    EXPECT_EQ(r.Load, c.DataDamaged ? ProductDBDamaged : 0);
    EXPECT_EQ(r.Open, c.DataDamaged ? ProductDBDamaged : 0);
    EXPECT_EQ(r.RefrRows, c.RefrDamaged ? ProductDBDamaged : sound.RefrRows);
    EXPECT_TRUE(r.Shown.empty()) << r.Shown.front();
    EXPECT_EQ(TOrbisDB2::OpenHandle(), -1) << "a damaged series stayed open";
  }

  // Single damaged bytes anywhere in the data file: read as a series, or
  // refused as damaged (or as not opening), never with a warning.
  std::mt19937 random(7);
  for (int n = 0; n < 300; ++n) {
    std::vector<char> mutant = data;
    const size_t at = random() % mutant.size();
    mutant[at] = static_cast<char>(mutant[at] ^ static_cast<char>(1 + random() % 255));
    Write(File("AkSarj09.db"), mutant);
    Write(File("AkSarj09Ref.db"), refr);
    SCOPED_TRACE("byte " + std::to_string(at));
    const TSeriesRead r = ReadSeries9();
    EXPECT_TRUE(r.Load == 0 || r.Load == ProductDBDamaged || r.Load == ProductDBOpenFailed) << r.Load;
    EXPECT_TRUE(r.Shown.empty()) << r.Shown.front();
  }
}

// What the check before a run raises for the series: its error number (0
// for none), the folder or file it names, and the messages shown on the way.
struct TCheckOutcome {
  int32_t Error = 0;
  std::string Named;
  std::vector<std::string> Shown;
};

TCheckOutcome CheckOutcome(const std::vector<int32_t>& series, const std::vector<int32_t>& refrigerantSeries) {
  TCheckOutcome outcome;
  platform::MessageSinkScope sink([&](const platform::Message& m) {
    outcome.Shown.push_back(m.text);
    return platform::MessageResult::Ok;
  });
  try {
    CheckProductDatabase(series, refrigerantSeries);
  } catch (const EKDGeneralError& e) {
    outcome.Error = e.ErrNum;
    outcome.Named = e.ExtraText;
  }
  return outcome;
}

// What no series can be read without is checked once, before a run reads
// any: the series folder and the dictionaries, each one missing or damaged
// named in its error, and the engine's own message about a dictionary it
// refuses held back: a damaged dictionary gives no "Dictionary version not
// compatible!" and no error for every series that leaves it unnamed.
TEST_F(DamagedSeries, AMissingFolderOrAnUnreadableDictionaryIsOneErrorNamingIt) {
  const fs::path program = ProgramDir();
  const std::string products = (folder_ / "AkDatab.DDX").string();
  const std::string tables = (folder_ / "AkHT2.ddx").string();
  auto restore = [&] {
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "DevDB");
    for (const char* f : {"AkDatab.DDX", "AkHT2.ddx", "DevDB/AkSarj09.db", "DevDB/AkSarj09Ref.db"})
      fs::copy_file(program / f, folder_ / f);
  };
  auto cut = [](const std::string& file) { fs::resize_file(file, fs::file_size(file) / 2); };
  // A dictionary of another version: its first four bytes hold 99.
  auto otherVersion = [](const std::string& file) {
    std::vector<char> bytes = Bytes(file);
    const int32_t version = 99;
    std::memcpy(bytes.data(), &version, sizeof version);
    Write(file, bytes);
  };
  struct TCase {
    const char* What;
    std::function<void()> Damage;
    bool RefrTables;
    int32_t Error;  // 0: the check passes
    std::string Named;
  };
  const std::string devdb = (folder_ / "DevDB").string();
  const TCase cases[] = {
      {"all there", [] {}, true, 0, ""},
      {"no DevDB folder", [&] { fs::remove_all(folder_ / "DevDB"); }, false, ErrProductFolderMissing, devdb},
      {"DevDB a file",
       [&] {
         fs::remove_all(folder_ / "DevDB");
         Write(devdb, {'x'});
       },
       false, ErrProductFolderMissing, devdb},
      {"product dictionary missing", [&] { fs::remove(products); }, false, ErrDictionaryMissing, products},
      {"product dictionary cut in half", [&] { cut(products); }, false, ErrDictionaryDamaged, products},
      {"product dictionary empty", [&] { fs::resize_file(products, 0); }, false, ErrDictionaryDamaged, products},
      {"product dictionary of another version", [&] { otherVersion(products); }, false, ErrDictionaryDamaged,
       products},
      {"tables' dictionary missing, no tables read", [&] { fs::remove(tables); }, false, 0, ""},
      {"tables' dictionary missing", [&] { fs::remove(tables); }, true, ErrDictionaryMissing, tables},
      {"tables' dictionary cut in half", [&] { cut(tables); }, true, ErrDictionaryDamaged, tables},
      {"tables' dictionary of another version", [&] { otherVersion(tables); }, true, ErrDictionaryDamaged, tables},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    restore();
    c.Damage();
    const TCheckOutcome got = CheckOutcome({9}, c.RefrTables ? std::vector<int32_t>{9} : std::vector<int32_t>{});
    EXPECT_EQ(got.Error, c.Error);
    EXPECT_EQ(got.Named, c.Named);
    EXPECT_TRUE(got.Shown.empty()) << got.Shown.front();
  }
  restore();
}

// Every data file or every refrigerant table of a run's series missing is
// one error naming the folder and the files, as a missing folder is; a set
// with one of them there leaves the others to be named by their series.
TEST_F(DamagedSeries, AMissingSetOfSeriesFilesIsOneErrorNamingTheFolderAndFiles) {
  for (const char* f : {"DevDB/AkSarj10.db", "DevDB/AkSarj10Ref.db"})
    fs::copy_file(fs::path(ProgramDir()) / f, folder_ / f);
  const std::string devdb = (folder_ / "DevDB").string();
  struct TCase {
    const char* What;
    std::vector<const char*> Removed;
    std::vector<int32_t> Series, Refr;
    int32_t Error;
    std::string Named;
  };
  const TCase cases[] = {
      {"every refrigerant table", {"AkSarj09Ref.db", "AkSarj10Ref.db"}, {9, 10}, {9, 10}, ErrRefrTablesMissing,
       devdb + ": AkSarj09Ref.db, AkSarj10Ref.db"},
      {"one refrigerant table of two", {"AkSarj10Ref.db"}, {9, 10}, {9, 10}, 0, ""},
      {"tables that the run does not read", {"AkSarj09Ref.db", "AkSarj10Ref.db"}, {9, 10}, {}, 0, ""},
      // Series 13 has no data file: it counts as missing.
      {"every data file", {"AkSarj09.db", "AkSarj10.db"}, {9, 10, 13}, {}, ErrSeriesFilesMissing,
       devdb + ": AkSarj09.db, AkSarj10.db, AkSarj13.db"},
      {"one data file of two", {"AkSarj09.db"}, {9, 10}, {}, 0, ""},
      {"the one data file of a run of one series", {"AkSarj09.db"}, {9}, {}, 0, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    for (const char* f : c.Removed) fs::rename(folder_ / "DevDB" / f, folder_ / f);
    int32_t error = 0;
    std::string named;
    try {
      CheckProductDatabase(c.Series, c.Refr);
    } catch (const EKDGeneralError& e) {
      error = e.ErrNum;
      named = e.ExtraText;
    }
    EXPECT_EQ(error, c.Error);
    EXPECT_EQ(named, c.Named);
    for (const char* f : c.Removed) fs::rename(folder_ / f, folder_ / "DevDB" / f);
  }
}

// Every data file or every refrigerant table of a run's series damaged (cut
// short, zeroed) is one error naming the folder and the files, as a missing
// set is; a set with one file that reads, or one missing, leaves the others
// to be named by their series. No engine message is shown on the way.
TEST_F(DamagedSeries, ADamagedSetOfSeriesFilesIsOneErrorNamingTheFolderAndFiles) {
  for (const char* f : {"DevDB/AkSarj10.db", "DevDB/AkSarj10Ref.db"})
    fs::copy_file(fs::path(ProgramDir()) / f, folder_ / f);
  const std::string devdb = (folder_ / "DevDB").string();
  const auto cut = [](const std::string& file) { fs::resize_file(file, fs::file_size(file) / 2); };
  const auto zero = [](const std::string& file) {
    const auto size = fs::file_size(file);
    Write(file, std::vector<char>(size, 0));
  };
  struct TCase {
    const char* What;
    std::vector<std::pair<const char*, void (*)(const std::string&)>> Damage;
    std::vector<const char*> Removed;
    std::vector<int32_t> Series, Refr;
    int32_t Error;
    std::string Named;
  };
  const TCase cases[] = {
      {"every data file cut in half", {{"AkSarj09.db", cut}, {"AkSarj10.db", cut}}, {}, {9, 10}, {},
       ErrSeriesFilesDamaged, devdb + ": AkSarj09.db, AkSarj10.db"},
      {"every refrigerant table cut or zeroed", {{"AkSarj09Ref.db", cut}, {"AkSarj10Ref.db", zero}}, {}, {9, 10},
       {9, 10}, ErrRefrTablesDamaged, devdb + ": AkSarj09Ref.db, AkSarj10Ref.db"},
      // Left to the series: the damaged one is named by its own, the missing
      // one too.
      {"one data file damaged, the other missing", {{"AkSarj10.db", zero}}, {"AkSarj09.db"}, {9, 10}, {}, 0, ""},
      {"one data file of two cut", {{"AkSarj10.db", cut}}, {}, {9, 10}, {}, 0, ""},
      {"one refrigerant table of two zeroed", {{"AkSarj09Ref.db", zero}}, {}, {9, 10}, {9, 10}, 0, ""},
      {"the one data file of a run of one series", {{"AkSarj09.db", cut}}, {}, {9}, {}, 0, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    std::vector<std::pair<std::string, std::vector<char>>> sound;
    for (const auto& [name, damage] : c.Damage) {
      sound.emplace_back(File(name), Bytes(File(name)));
      damage(File(name));
    }
    for (const char* f : c.Removed) fs::rename(folder_ / "DevDB" / f, folder_ / f);
    const TCheckOutcome got = CheckOutcome(c.Series, c.Refr);
    EXPECT_EQ(got.Error, c.Error);
    EXPECT_EQ(got.Named, c.Named);
    EXPECT_TRUE(got.Shown.empty()) << got.Shown.front();
    for (const char* f : c.Removed) fs::rename(folder_ / f, folder_ / "DevDB" / f);
    for (const auto& [file, bytes] : sound) Write(file, bytes);
  }
}

// A product dictionary with flipped bits that the engine still reads makes
// every series file look damaged: the check before the run names the
// dictionary once instead. Of the damaged copies the engine opens, each
// either gives that error or leaves the series readable (a bit flipped
// where nothing depends on it); never are the files blamed for the
// dictionary.
TEST_F(DamagedSeries, AFlippedBitDictionaryIsNamedOnceNotEverySeries) {
  for (const char* f : {"DevDB/AkSarj10.db", "DevDB/AkSarj18.db"})
    fs::copy_file(fs::path(ProgramDir()) / f, folder_ / f);
  const std::string dictionary = (folder_ / "AkDatab.DDX").string();
  const std::vector<char> sound = Bytes(dictionary);
  std::mt19937 random(20261218);
  int opened = 0, named = 0;
  for (int copy = 0; copy < 40; ++copy) {
    std::vector<char> bytes = sound;
    for (int bit = 0; bit < 40; ++bit) {
      const size_t at = std::uniform_int_distribution<size_t>(0, bytes.size() * 8 - 1)(random);
      bytes[at / 8] = static_cast<char>(bytes[at / 8] ^ (1 << (at % 8)));
    }
    Write(dictionary, bytes);
    std::vector<std::string> shown;
    platform::MessageSinkScope sink([&](const platform::Message& m) {
      shown.push_back(m.text);
      return platform::MessageResult::Ok;
    });
    const int16_t handle = ddx_opendatabase(dictionary.c_str(), 0);
    if (handle < 0) continue;  // the engine refuses it: another case
    ddx_releasedatabase(handle);
    ++opened;
    shown.clear();
    int32_t error = 0;
    std::string file;
    try {
      CheckProductDatabase({9, 10, 18}, {});
    } catch (const EKDGeneralError& e) {
      error = e.ErrNum;
      file = e.ExtraText;
    }
    EXPECT_TRUE(shown.empty()) << copy << ": " << shown.front();
    if (error != 0) {
      EXPECT_EQ(error, ErrDictionaryDamaged) << copy;
      EXPECT_EQ(file, dictionary) << copy;
      ++named;
      continue;
    }
    TOrbisDB2 db;
    EXPECT_EQ(db.Load(9, 2), 0) << copy << ": the check passed a dictionary that the series is refused against";
    db.ReleaseAll();
  }
  EXPECT_GT(opened, 10) << "too few damaged copies that the engine opens";
  EXPECT_GT(named, 0);
  // The sound dictionary passes.
  Write(dictionary, sound);
  EXPECT_NO_THROW(CheckProductDatabase({9, 10, 18}, {}));
}
