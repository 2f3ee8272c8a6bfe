// The catalogue in the program folder, record by record: every series the
// selection windows allow has its database, every product the records the
// walks read, in the order they rely on, and numbers a maker could print:
// fan rows that agree with the fan catalogue and the supply network,
// casings that hold their fans, packing volumes of the unit's box, weights
// and prices that grow with the coil, sound that grows with the fans, and
// drawings that show the dimensions of the lists and fans only where the
// unit has them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../../data/tests/ProgramCatalogue.h"
#include "CatalogueSeries.h"
#include "KdTestEnv.h"
#include "PElem.h"
#include "PEvSelF1Rules.h"
#include "PLCGlob.h"
#include "POrbisDB.h"
#include "POrbisDBDrawing.h"
#include "PPuhGlob.h"
#include "PPuhIEC.h"
#include "PWmf.h"
#include "RecordingCanvas.h"

namespace fs = std::filesystem;

namespace {

using cattest::AllowedSeries;
using cattest::HasRefrigerantFile;
using cattest::TAllowed;
using cattest::TFamily;

bool TwoPhase(TFamily f) { return f == TFamily::Condenser || f == TFamily::Evaporator || f == TFamily::FreeDx; }
bool FreeConvection(TFamily f) { return f == TFamily::FreeBrine || f == TFamily::FreeDx; }

// The element type code of a block's element code (1103).
uint8_t ElementTypeOfBlock(int32_t code) {
  static const uint8_t map[23] = {0, 1, 2, 3, 11, 13, 15, 17, 19, 20, 21, 4,
                                  5, 6, 7, 8, 9,  12, 14, 16, 18, 22, 10};
  return code >= 0 && code < 23 ? map[code] : 255;
}

// The ceiling units blowing to both sides, whose fans sit in the casing's
// bottom; the unit coolers carry their fans on the front in both models.
bool CeilingUnit(int32_t s) {
  for (int32_t c : {11, 12, 16, 17, 28, 32, 44, 45, 48, 49, 50, 51}) {
    if (s == c) return true;
  }
  return false;
}

std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, sep)) parts.push_back(part);
  return parts;
}

// The supply network's voltage and phase factor.
double NetworkVoltsTimesPhase(int32_t network) {
  switch (network) {
    case 1: return 400 * std::sqrt(3.0);
    case 2: return 230;
    case 3: return 230 * std::sqrt(3.0);
    case 4: return 440 * std::sqrt(3.0);
    case 5: return 230 * std::sqrt(3.0);
    default: return 0;
  }
}

// A product's records, read once.
struct TFanRow {
  TPUValues PU;
  std::vector<TIVValues> IV;
};
struct TProduct {
  TLOValues LO;
  std::vector<TP1Values> P1;
  std::vector<TP2Values> P2;
  std::vector<TFanRow> Fans;
  std::map<std::string, std::string> Dims;  // M1 kind "2" and the "@" texts
  std::map<int32_t, double> Weight;         // by fin code
  std::vector<TV4Values> V4;
  int32_t Dim(const char* key) const {
    auto it = Dims.find(key);
    return it == Dims.end() ? -1 : std::atoi(it->second.c_str());
  }
};

std::vector<TProduct> ReadSeries(TOrbisDB2& db) {
  std::vector<TProduct> out;
  for (bool lo = db.FirstLO(); lo; lo = db.NextLO()) {
    TProduct p;
    p.LO = db.LO;
    for (bool r = db.FirstP1(); r; r = db.NextP1()) p.P1.push_back(db.P1);
    for (bool r = db.FirstP2(); r; r = db.NextP2()) p.P2.push_back(db.P2);
    for (bool r = db.FirstPU(); r; r = db.NextPU()) {
      TFanRow row;
      row.PU = db.PU;
      for (bool v = db.FirstIV(); v; v = db.NextIV()) row.IV.push_back(db.IV);
      p.Fans.push_back(row);
    }
    for (bool m = db.FirstM1(p.LO.A1200); m; m = db.NextM1(p.LO.A1200)) {
      if (db.M1.A1620 == "2" || db.M1.A1621.rfind("@", 0) == 0) p.Dims[db.M1.A1621] = db.M1.A1623;
    }
    for (const TFanRow& row : p.Fans) {
      for (const TIVValues& iv : row.IV) {
        const uint8_t code = static_cast<uint8_t>(iv.A1117);
        for (bool m = db.FirstM2(p.LO.A1200, code); m; m = db.NextM2(p.LO.A1200, code)) {
          if (db.M2.A1621 == "@m") p.Weight[iv.A1117] = std::atof(db.M2.A1623.c_str());
        }
      }
    }
    for (bool v = db.FirstV4(p.LO.A1200, -1); v; v = db.NextV4(p.LO.A1200, -1)) p.V4.push_back(db.V4);
    out.push_back(p);
  }
  return out;
}

std::string Name(const TProduct& p) { return std::to_string(p.LO.A1200) + " " + p.LO.A1601; }

using CatalogueRecords = TProgramCatalogueTest;

}  // namespace

TEST_F(CatalogueRecords, EveryAllowedSeriesHasItsDatabaseAndEveryProductItsRecords) {
  const std::vector<TAllowed> allowed = AllowedSeries();
  ASSERT_FALSE(allowed.empty());
  for (const TAllowed& a : allowed) {
    SCOPED_TRACE("series " + std::to_string(a.Series));
    const std::string code = SeriesFileCode(a.Series);
    EXPECT_TRUE(fs::exists(kdtest::ProgramDir() + "/DevDB/Ak" + code + ".db"));
    if (HasRefrigerantFile(a.Series)) {
      EXPECT_TRUE(fs::exists(kdtest::ProgramDir() + "/DevDB/Ak" + code + "Ref.db"));
    }
    TOrbisDB2 db;
    ASSERT_EQ(db.Load(a.Series, 2), 0);
    const std::vector<TProduct> products = ReadSeries(db);
    EXPECT_GE(products.size(), 3u) << "a product line of a few sizes";
    std::set<int32_t> keys;
    int32_t position = 0;
    for (const TProduct& p : products) {
      SCOPED_TRACE(Name(p));
      ++position;
      EXPECT_TRUE(keys.insert(p.LO.A1200).second) << "keys are unique";
      EXPECT_EQ(p.LO.A1201, position) << "the sound key is the product's position";
      // Geometry the coil element takes.
      EXPECT_GE(p.LO.A1106, 1);
      EXPECT_LE(p.LO.A1106, p.LO.A1105);
      EXPECT_LE(p.LO.A1105, 24);
      const int32_t freeTubes = FreeConvection(a.Family) ? p.LO.A1104 : p.LO.A1104 * p.LO.A1106;
      std::unique_ptr<TElementti> element = CreateElementti(ElementTypeOfBlock(p.LO.A1103), 0, 0);
      ASSERT_NE(element, nullptr);
      // Circuitings of the family's kind, by rising circuit count, each
      // within the free tubes.
      if (TwoPhase(a.Family)) {
        EXPECT_TRUE(p.P1.empty());
        ASSERT_FALSE(p.P2.empty());
        for (size_t i = 0; i < p.P2.size(); ++i) {
          EXPECT_LE(p.P2[i].A1109 * p.P2[i].A1110, freeTubes) << p.P2[i].A1627;
          if (i > 0) {
            EXPECT_GT(p.P2[i].A1109, p.P2[i - 1].A1109);
          }
        }
      } else {
        EXPECT_TRUE(p.P2.empty());
        ASSERT_FALSE(p.P1.empty());
        for (size_t i = 0; i < p.P1.size(); ++i) {
          EXPECT_LE(p.P1[i].A1109 * p.P1[i].A1110, freeTubes);
          if (i > 0) {
            EXPECT_GT(p.P1[i].A1109, p.P1[i - 1].A1109);
          }
        }
      }
      // Fan rows by speed index from 0, each with its fin variants by rising
      // fin code, every code one the element family allows.
      ASSERT_FALSE(p.Fans.empty());
      for (size_t i = 0; i < p.Fans.size(); ++i) {
        EXPECT_EQ(p.Fans[i].PU.A1113, static_cast<int16_t>(i));
        ASSERT_FALSE(p.Fans[i].IV.empty());
        for (size_t j = 0; j < p.Fans[i].IV.size(); ++j) {
          const TIVValues& iv = p.Fans[i].IV[j];
          EXPECT_TRUE(element->IsAllowedFinCode(static_cast<uint8_t>(iv.A1117))) << "fin code " << iv.A1117;
          if (j > 0) {
            EXPECT_GT(iv.A1117, p.Fans[i].IV[j - 1].A1117);
          }
          EXPECT_GT(iv.A1305, 0);
        }
      }
      // One-phase products have one speed index, so that their first fin
      // variant carries the smallest air flow.
      if (!TwoPhase(a.Family)) {
        EXPECT_EQ(p.Fans.size(), 1u);
        for (const TIVValues& iv : p.Fans[0].IV) EXPECT_GE(iv.A1305, p.Fans[0].IV[0].A1305);
      }
      // Accessories of the types the list knows, with the letters of the
      // series' units.
      const char own = TwoPhase(a.Family) ? 'r' : 'l';
      EXPECT_FALSE(p.V4.empty());
      for (const TV4Values& v : p.V4) {
        const int32_t t = v.A1119;
        EXPECT_TRUE(t == 1 || (t >= 31 && t <= 37) || t == 61 || t == 80 || t == 200 || t == 210 || t == 300 ||
                    t == 310 || (t >= 500 && t <= 530 && t % 10 == 0))
            << "type " << t;
        EXPECT_TRUE(v.A1611 == "b" || v.A1611 == std::string(1, own)) << v.A1611;
      }
      // The free-convection units can carry a drip tray (types 300, 310).
      if (FreeConvection(a.Family)) {
        EXPECT_TRUE(std::any_of(p.V4.begin(), p.V4.end(), [](const TV4Values& v) { return v.A1119 == 300; }));
      }
    }
    // The sound-source groups 1, 2, 3 ..., one per product.
    std::vector<int32_t> groups;
    for (bool k = db.FirstPK(); k; k = db.NextPK()) {
      if (groups.empty() || groups.back() != db.PK.A1201) groups.push_back(db.PK.A1201);
    }
    ASSERT_EQ(groups.size(), products.size());
    for (size_t i = 0; i < groups.size(); ++i) EXPECT_EQ(groups[i], static_cast<int32_t>(i + 1));
  }
}

// Every fan row names a fan of the fan catalogue on a network it allows, and
// its catalogue text "D|rpm|kW|A" is the fan's own: its diameter and speed,
// its rated input and its largest current on that network. A row without a
// fan model carries a text whose current and input agree with its network.
TEST_F(CatalogueRecords, FanRowsAgreeWithTheFanCatalogueAndTheNetwork) {
  int32_t modelled = 0, unmodelled = 0;
  for (const TAllowed& a : AllowedSeries()) {
    SCOPED_TRACE("series " + std::to_string(a.Series));
    TOrbisDB2 db;
    ASSERT_EQ(db.Load(a.Series, 2), 0);
    for (const TProduct& p : ReadSeries(db)) {
      SCOPED_TRACE(Name(p));
      for (const TFanRow& row : p.Fans) {
        const TPUValues& pu = row.PU;
        EXPECT_GE(pu.A1116, 1);
        EXPECT_EQ(pu.A1603.size(), 2u);
        if (FreeConvection(a.Family)) {
          EXPECT_EQ(pu.A1115, 1) << "no fan";
          EXPECT_TRUE(pu.A1606.empty());
          continue;
        }
        const std::vector<std::string> text = Split(pu.A1606, '|');
        ASSERT_EQ(text.size(), 4u) << pu.A1606;
        const int32_t d = std::atoi(text[0].c_str()), rpm = std::atoi(text[1].c_str());
        const double kw = std::atof(text[2].c_str()), amp = std::atof(text[3].c_str());
        const double voltsPhase = NetworkVoltsTimesPhase(pu.A1114);
        ASSERT_GT(voltsPhase, 0) << "network " << pu.A1114;
        if (pu.A1115 <= 1) {
          // The apparent power at the cold-air current covers the input at
          // a power factor between 0.6 and 1.
          ++unmodelled;
          const double apparent = amp * voltsPhase / (1.453 / 1.2);
          EXPECT_GE(apparent, kw * 1000 * 0.99) << pu.A1606;
          EXPECT_LE(apparent, kw * 1000 / 0.6) << pu.A1606;
          continue;
        }
        ++modelled;
        std::unique_ptr<TPuhallin> fan = CreateFan(pu.A1115);
        ASSERT_NE(fan, nullptr);
        EXPECT_NO_THROW(fan->SetVerkko(static_cast<uint8_t>(pu.A1114))) << "network " << pu.A1114;
        EXPECT_EQ(d, fan->Diameter_mm()) << pu.A1606;
        auto* impeller = dynamic_cast<TPuhSiipi*>(fan.get());
        const TIECMoottori* motor = impeller ? impeller->Motor() : nullptr;
        if (motor) {
          // An impeller fan's speed and input are those of its operating
          // point on the coil (CatalogueRating checks them there).
          EXPECT_NEAR(amp, motor->I_max, 0.02 * motor->I_max + 0.005) << pu.A1606;
          continue;
        }
        EXPECT_NEAR(rpm, fan->FRpm, 0.02 * fan->FRpm) << pu.A1606;
        const double ratedKw = fan->RatedWatts() / 1000.0;
        EXPECT_NEAR(kw, ratedKw, 0.02 * ratedKw + 0.0005) << pu.A1606;
        if (fan->FMaxCurrent > 0) {
          EXPECT_NEAR(amp, fan->FMaxCurrent, 0.02 * fan->FMaxCurrent + 0.005) << pu.A1606;
        } else {
          // A single-curve fan: its rated input over the network at a power
          // factor of 0.85, at the cold-air factor of the fan models.
          const double expected = fan->RatedWatts() / (voltsPhase * 0.85) * 1.453 / 1.2;
          EXPECT_NEAR(amp, expected, 0.02 * expected + 0.005) << pu.A1606;
        }
      }
    }
  }
  EXPECT_GT(modelled, 0);
  EXPECT_GT(unmodelled, 0) << "a unit rated by its catalogue air flow";
}

// The casing holds its fans with a margin, the packing volume is that of
// the unit's box, and a bigger coil weighs and costs more.
TEST_F(CatalogueRecords, CasingsPackingWeightsAndPricesFollowTheCoil) {
  for (const TAllowed& a : AllowedSeries()) {
    SCOPED_TRACE("series " + std::to_string(a.Series));
    TOrbisDB2 db;
    ASSERT_EQ(db.Load(a.Series, 2), 0);
    const std::vector<TProduct> products = ReadSeries(db);
    for (const TProduct& p : products) {
      SCOPED_TRACE(Name(p));
      const int32_t A = p.Dim("A"), B = p.Dim("B"), C = p.Dim("C"), D = p.Dim("D"), E = p.Dim("E");
      for (int32_t v : {A, B, C, D, E}) EXPECT_GT(v, 0);
      const double box = A / 1000.0 * std::max(B / 1000.0 * C / 1000.0, D / 1000.0 * E / 1000.0);
      const double packing = std::atof(p.Dims.count("@V") ? p.Dims.at("@V").c_str() : "0");
      EXPECT_GE(packing, 1.0 * box) << "packing " << packing << " m³, box " << box << " m³";
      EXPECT_LE(packing, 1.5 * box) << "packing " << packing << " m³, box " << box << " m³";
      EXPECT_GE(A / 1000.0, p.LO.A1301) << "the casing holds the finned length";
      EXPECT_FALSE(p.Weight.empty());
      for (const auto& [code, kg] : p.Weight) EXPECT_GT(kg, 0) << "fin " << code;
      EXPECT_GT(p.LO.A1302, 0);
      if (FreeConvection(a.Family)) continue;
      // The fans in a row (@P rows of fans) fit along A and across the face
      // that carries them.
      const int32_t fanRows = p.Dim("@P");
      ASSERT_GE(fanRows, 1);
      const int32_t inRow = p.Fans[0].PU.A1116 / fanRows;
      const int32_t fanD = std::atoi(Split(p.Fans[0].PU.A1606, '|')[0].c_str());
      const int32_t margin = 40;
      EXPECT_GE(A, inRow * (fanD + margin));
      if (CeilingUnit(a.Series)) {
        EXPECT_GE(B, fanRows * (fanD + margin)) << "fans in the bottom";
        EXPECT_GE(D, fanRows * (fanD + margin)) << "fans in the bottom";
      } else if (a.Family == TFamily::Liquid || a.Family == TFamily::Condenser) {
        EXPECT_GE(C, fanRows * (fanD + margin)) << "fans on the front of the V model";
        EXPECT_GE(D, fanRows * (fanD + margin)) << "fans on top of the H model";
      } else {
        EXPECT_GE(C, fanRows * (fanD + margin)) << "fans on the front";
        EXPECT_GE(E, fanRows * (fanD + margin)) << "fans on the front";
      }
    }
    // Weights and block prices grow with the coil: a product whose coil has
    // no more face (tubes per row x finned length) and no more rows than
    // another's, and less of one, weighs and costs less.
    auto face = [](const TProduct& p) { return p.LO.A1104 * static_cast<double>(p.LO.A1301); };
    for (const TProduct& p : products) {
      for (const TProduct& q : products) {
        const bool smaller = face(p) <= face(q) * 1.001 && p.LO.A1105 <= q.LO.A1105 &&
                             (face(p) < face(q) * 0.999 || p.LO.A1105 < q.LO.A1105);
        if (!smaller) continue;
        SCOPED_TRACE(Name(p) + " below " + Name(q));
        EXPECT_LT(p.LO.A1302, q.LO.A1302) << "block price";
        const int32_t code = p.Weight.begin()->first;
        if (q.Weight.count(code)) {
          EXPECT_LT(p.Weight.at(code), q.Weight.at(code)) << "weight";
        }
      }
    }
  }
}

// The catalogue sound at 10 m grows with the number of fans and with the
// fan's size and speed (its tip speed), and the free-convection units are
// silent.
TEST_F(CatalogueRecords, SoundGrowsWithTheFansSizeAndSpeed) {
  for (const TAllowed& a : AllowedSeries()) {
    SCOPED_TRACE("series " + std::to_string(a.Series));
    TOrbisDB2 db;
    ASSERT_EQ(db.Load(a.Series, 2), 0);
    struct TFanSound {
      int32_t Count;
      double Tip;  // m/s
      double Lp;
      std::string Name;
    };
    std::vector<TFanSound> rows;
    for (const TProduct& p : ReadSeries(db)) {
      for (const TFanRow& row : p.Fans) {
        for (const TIVValues& iv : row.IV) {
          if (FreeConvection(a.Family)) {
            EXPECT_EQ(iv.A1306, 0) << Name(p);
            continue;
          }
          EXPECT_GT(iv.A1306, 20) << Name(p);
          EXPECT_LT(iv.A1306, 90) << Name(p);
          const std::vector<std::string> text = Split(row.PU.A1606, '|');
          const double tip = M_PI * std::atof(text[0].c_str()) / 1000 * std::atof(text[1].c_str()) / 60;
          rows.push_back({row.PU.A1116, tip, iv.A1306, Name(p) + " " + row.PU.A1606});
        }
      }
    }
    for (const TFanSound& x : rows) {
      for (const TFanSound& y : rows) {
        if (x.Count <= y.Count && x.Tip < y.Tip - 0.5) {
          EXPECT_LT(x.Lp, y.Lp) << x.Name << " / " << y.Name;
        }
        if (x.Count < y.Count && std::fabs(x.Tip - y.Tip) < 0.5) {
          EXPECT_LT(x.Lp, y.Lp) << x.Name << " / " << y.Name;
        }
      }
    }
  }
}

// Each product's drawings of both models show the dimension lines with the
// values of its dimension list, carry no file name, and show fans only on
// the units that have fans.
TEST_F(CatalogueRecords, DrawingsShowTheDimensionValuesAndFansOnlyWhereThereAreFans) {
  ASSERT_EQ(OpenDrawingDB(), 0);
  for (const TAllowed& a : AllowedSeries()) {
    SCOPED_TRACE("series " + std::to_string(a.Series));
    TOrbisDB2 db;
    ASSERT_EQ(db.Load(a.Series, 2), 0);
    for (const TProduct& p : ReadSeries(db)) {
      SCOPED_TRACE(Name(p));
      for (int32_t model : {0, 1}) {
        TDrawingRec rec;
        ASSERT_TRUE(SearchDrawing(static_cast<int16_t>(a.Series), p.LO.A1200, model, rec)) << "model " << model;
        TWmfPicture picture;
        std::string error;
        ASSERT_TRUE(LoadWmfFile(DrawingPicturePath(rec.Picture), picture, error)) << error;
        TRecordingCanvas canvas;
        picture.Draw(canvas, TRect{0, 0, 1200, 600});
        std::set<std::string> texts;
        for (const TCanvasOp& op : canvas.Texts()) texts.insert(op.Text);
        const char* letters = model == 1 ? "ABC" : "ADE";
        for (const char* l = letters; *l; ++l) {
          const std::string key(1, *l);
          EXPECT_TRUE(texts.count(key + " = " + p.Dims.at(key))) << key << " = " << p.Dims.at(key);
        }
        for (const std::string& t : texts) EXPECT_EQ(t.find(rec.Picture), std::string::npos) << t;
        // Fan rings: closed polylines of many points.
        int32_t rings = 0;
        for (const TCanvasOp& op : canvas.OpsOf(TCanvasOpKind::Polyline)) {
          for (const std::vector<TPoint>& line : op.Points) {
            if (line.size() >= 16 && line.front() == line.back()) ++rings;
          }
        }
        if (FreeConvection(a.Family)) {
          EXPECT_EQ(rings, 0);
        } else if (model == 1 && !CeilingUnit(a.Series)) {
          EXPECT_EQ(rings, p.Fans[0].PU.A1116) << "the fans on the front of the V model";
        }
      }
    }
  }
  CloseDrawingDB();
}
