/*
 * Checks the sizing of a condenser's gas and liquid connections, which share one search in
 * TLauhdutinYhde_0 and differ in the phase whose density and viscosity they use. Part of the tests
 * hand a made-up refrigerant state straight to Valitse2At, so the expected figures can be worked
 * by hand; the others go through Select, which derives the state from the input. Force1 takes a
 * coded text in place of a search. TLauhdutinYhteet joins both sides, adds up their volume and
 * weight, and is taken through copies and records, including damaged ones.
 */
#include "PYhde2.h"

#include <gtest/gtest.h>

#include "PTypes.h"
#include "UserLocale.h"
#include "platform/Locale.h"

namespace {

constexpr double kPi4 = 3.14159265358979323846 / 4.0;

// A condensing state with round numbers: m = 20000 / (20000 + 160000) kg/s
// through one connection.
TCondenserState RoundState() {
  TCondenserState s;
  s.T_v = 313.15;
  s.p_v = 1500000.0;
  s.p_l = 1490000.0;
  s.rho_v = 40.0;
  s.nu_v = 3e-7;
  s.rho_l = 1100.0;
  s.nu_l = 1.5e-7;
  // Each kilogram gives off dh_sh + r = 180000 J, so the 20 kW set in Input need 0.1111 kg/s. At
  // 40 kg/m³ that is 2.78 l/s of gas, or 5.659 m/s in the 25.0 mm bore of copper row 3.
  s.dh_sh = 20000.0;
  s.r = 160000.0;
  return s;
}

TLauhdutinYhdeValinta Input(uint8_t variant, float vMin, float vMax, uint8_t material = 0) {
  TLauhdutinYhdeValinta in;
  in.Count = 1;
  in.HeaderVariant = variant;
  // A negative value switches the temperature-drop limit off and leaves the pressure drop per
  // metre as the limit. SearchAt passes its own limit in "allowed" instead.
  in.dT_per_m = -1.0f;
  in.dp_per_m = 500.0f;
  in.v_min = vMin;
  in.v_max = vMax;
  in.ElementType = 13;
  in.HeaderLength = 1.2f;
  in.Material = material;
  in.Refrigerant = 15;
  in.T_v = 313.15f;
  in.dT_sh = 10.0f;
  in.Q = 20000.0f;
  return in;
}

// Runs the pipe search of one side at the round state.
template <class Side>
void SearchAt(Side& side, const TLauhdutinYhdeValinta& input, double allowed, int32_t n = 1) {
  side.Clear();
  side.Input = input;
  // Sets Table, RowCount and Roughness from Input.Material, so it has to follow the assignment of
  // Input and come before the search. Volume and weight come last because they need the rows that
  // the search found.
  side.AsetaMateriaali();
  side.Valitse2At(n, RoundState(), allowed);
  side.CalcVolumeWeight();
}

}  // namespace

TEST(CondenserConnection, GasPipeByVelocityWindowAndPressureDrop) {
  // Gas in copper, one connection: row 1 13.82 m/s 3246 Pa/m, row 2 8.84 m/s
  // 1071 Pa/m, row 3 5.66 m/s 356 Pa/m, ..., row 9 0.554 m/s.
  const struct {
    const char* what;
    uint8_t variant;
    // A row must lie inside the window and also meet the pressure limit. With 6 to 10 m/s and 500
    // Pa/m, row 1 is too fast at 13.82 m/s, row 2 loses 1071 Pa/m and row 3 is too slow at 5.66
    // m/s, so nothing is left.
    float vMin, vMax;
    double allowed;
    // Variant 1 (M) gives the header the connection's row. Variant 0 (N) goes one row up but not
    // below row 3, so connection row 1 gets header row 3. In copper, N would need a row 10 for
    // connection row 9, beyond the 9 rows counted.
    int32_t connection, header;
  } cases[] = {
      {"pressure drop decides, same-size header", 1, 1.0f, 10.0f, 500.0, 3, 3},
      {"header one size up", 0, 1.0f, 10.0f, 500.0, 3, 4},
      {"row 1, variant N: header row 3", 0, 1.0f, 20.0f, 5000.0, 1, 3},
      {"row 1, variant M: header row 1", 1, 1.0f, 20.0f, 5000.0, 1, 1},
      {"too slow below the window: no size", 1, 6.0f, 10.0f, 500.0, 0, 0},
      {"variant N never tries the last row", 0, 0.5f, 0.6f, 5000.0, 0, 0},
      {"variant M tries the last row", 1, 0.5f, 0.6f, 5000.0, 9, 9},
  };
  for (const auto& c : cases) {
    TKaasuYhde gas;
    SearchAt(gas, Input(c.variant, c.vMin, c.vMax), c.allowed);
    EXPECT_EQ(gas.ConnectionRowNo, c.connection) << c.what;
    EXPECT_EQ(gas.HeaderRowNo, c.header) << c.what;
    EXPECT_EQ(gas.N, c.connection ? 1 : 0) << c.what;
    EXPECT_EQ(gas.SizeText.empty(), c.connection == 0) << c.what;
  }
}

TEST(CondenserConnection, ResultsOfAFoundPipe) {
  TKaasuYhde gas;
  SearchAt(gas, Input(1, 1.0f, 10.0f), 500.0);
  ASSERT_EQ(gas.ConnectionRowNo, 3);  // 28.0 x 25.0 mm
  EXPECT_DOUBLE_EQ(gas.Rho, 40.0);
  EXPECT_NEAR(gas.Velocity, 5.6588, 1e-4);
  EXPECT_NEAR(gas.DpPerM, 356.26, 0.01);
  // dT/m = (1/rho_v - 1/rho_l) dp/m T_v / r
  EXPECT_NEAR(gas.DtPerM, (1.0 / 40.0 - 1.0 / 1100.0) * gas.DpPerM * 313.15 / 160000.0, 1e-8);
  EXPECT_EQ(gas.SizeText, "28.0");
  // header and connection of 28.0 x 25.0 over 1.2 m and one 0.1 m piece
  EXPECT_NEAR(gas.Volume, kPi4 * 0.025 * 0.025 * 1.3, 1e-9);
  EXPECT_NEAR(gas.Weight, kPi4 * (0.028 * 0.028 - 0.025 * 0.025) * 1.3 * 8950.0, 1e-5);

  // Two connections: half the flow, the piece counted twice.
  SearchAt(gas, Input(1, 1.0f, 10.0f), 500.0, 2);
  // Half the flow makes 6.91 m/s in row 1, which is inside the window, so it is the pressure drop
  // that rules row 1 out.
  ASSERT_EQ(gas.ConnectionRowNo, 2);  // 4.42 m/s, 294 Pa/m
  EXPECT_EQ(gas.N, 2);
  EXPECT_NEAR(gas.Volume, kPi4 * 0.020 * 0.020 * (1.2 + 2 * 0.1), 1e-9);

  // The program's separator, in every locale.
  for (const std::string& locale : kdtest::NumberLocales()) {
    kdtest::CLibraryLocale scope(locale);
    // Unlike the evaporator's pipe names, this size text follows the program's separator. The C
    // library's locale must not affect it.
    for (const auto& [separator, text] : {std::pair{'.', "28.0"}, std::pair{',', "28,0"}}) {
      platform::SetDecimalSeparator(separator);
      SearchAt(gas, Input(1, 1.0f, 10.0f), 500.0);
      EXPECT_EQ(gas.SizeText, text) << locale;
    }
  }
  platform::SetDecimalSeparator('.');
}

TEST(CondenserConnection, LiquidSideUsesTheLiquidPhase) {
  // Liquid at 1100 kg/m³: row 1 0.502 m/s 179 Pa/m, row 2 0.322 m/s 61.5 Pa/m.
  TNesteYhde liquid;
  SearchAt(liquid, Input(1, 0.1f, 1.0f), 100.0);
  EXPECT_DOUBLE_EQ(liquid.Rho, 1100.0);
  EXPECT_DOUBLE_EQ(liquid.Nu, 1.5e-7);
  EXPECT_EQ(liquid.ConnectionRowNo, 2);
  EXPECT_NEAR(liquid.Velocity, 0.32153, 1e-5);
  EXPECT_EQ(liquid.SizeText, "22.0");
}

TEST(CondenserConnection, MaterialsAndVariantsOutsideTheTables) {
  TKaasuYhde gas;
  gas.Input = Input(1, 1.0f, 10.0f, 2);
  gas.AsetaMateriaali();
  // Compares addresses: the object points at the shared steel table and holds no copy of it.
  EXPECT_EQ(gas.Table, &SteelRefrTable());
  EXPECT_EQ(gas.RowCount, 12);
  EXPECT_DOUBLE_EQ(gas.Roughness, 3e-5);
  gas.Input.Material = 0;
  gas.AsetaMateriaali();
  EXPECT_EQ(gas.RowCount, 9);
  EXPECT_DOUBLE_EQ(gas.Roughness, 1.5e-6);

  gas.Input.Material = 4;
  try {
    gas.AsetaMateriaali();
    FAIL();
  } catch (const EInternalError& e) {
    EXPECT_STREQ(e.what(),
                 "KD- Internal error 1 in TLauhdutinYhde_0.AsetaMateriaali() in module PYhde2");
  }
  // Material 4 has just been refused, so a valid one is set first. The exception that follows can
  // then come from variant 2 alone.
  gas.Input.Material = 0;
  gas.AsetaMateriaali();
  gas.Input.HeaderVariant = 2;
  try {
    gas.Valitse2At(1, RoundState(), 500.0);
    FAIL();
  } catch (const EInternalError& e) {
    EXPECT_STREQ(e.what(), "KD- Internal error 1 in TLauhdutinYhde_0.Valitse2() in module PYhde2");
  }
}

TEST(CondenserConnection, ForcedTexts) {
  const struct {
    // A text without a leading '*' is shown as it stands and has no rows, so no volume. After '*'
    // come the variant, M or N, the material, C for copper or F for steel, and the header's item
    // code. An unknown letter gives "err", whereas a missing or unknown code gives an empty size.
    const char* text;
    const char* size;
    int32_t connection, header;
    bool hasVolume;
  } cases[] = {
      {"", "", 0, 0, false},
      {"22 mm", "22 mm", 0, 0, false},
      {"*MC", "", 0, 0, false},
      {"*MC33431", "28", 3, 3, true},   // copper row 3 without decimals
      {"*NC33431", "28", 3, 4, true},
      {"*MF14241", "42", 4, 4, true},   // steel row 4
      {"*NF14332", "219", 12, 13, true},
      {"*XC33431", "err", 0, 0, false},
      {"*MZ33431", "err", 0, 0, false},
      {"*MC99999", "", 0, 0, false},
  };
  for (const auto& c : cases) {
    TNesteYhde side;
    side.Force1(2, c.text, 1.5f);
    EXPECT_EQ(side.Forced, 1) << c.text;
    // The text is kept even when it can't be read as a size, so the input isn't lost.
    EXPECT_EQ(side.ForcedText, c.text) << c.text;
    EXPECT_EQ(side.SizeText, c.size) << c.text;
    EXPECT_EQ(side.ConnectionRowNo, c.connection) << c.text;
    EXPECT_EQ(side.HeaderRowNo, c.header) << c.text;
    EXPECT_EQ(side.Volume > 0.0f, c.hasVolume) << c.text;
  }
  TNesteYhde side;
  side.Force1(2, "*MC33431", 1.5f);
  EXPECT_EQ(side.N, 2);
  EXPECT_FLOAT_EQ(side.Input.HeaderLength, 1.5f);
  // The count given to Force1 multiplies the 0.1 m pieces and not the header: 1.5 + 2 * 0.1 m.
  EXPECT_NEAR(side.Volume, kPi4 * 0.025 * 0.025 * (1.5 + 2 * 0.1), 1e-9);
  EXPECT_NEAR(side.Weight, kPi4 * (0.028 * 0.028 - 0.025 * 0.025) * (1.5 + 0.2) * 8950.0, 1e-5);
}

TEST(CondenserConnections, PairTotalsCopyAndRecordOfForcedSizes) {
  TLauhdutinYhteet pair;
  EXPECT_EQ(pair.Gas->N, 0);
  EXPECT_EQ(pair.Liquid->ConnectionRowNo, 0);
  TLauhdutinYhteetForce force;
  force.GasCount = 2;
  force.LiquidCount = 1;
  force.GasText = "*NC33449";  // copper row 4, header row 5
  force.LiquidText = "*MC216";  // copper row 2
  force.HeaderLength = 1.0f;
  pair.Force(force);
  EXPECT_EQ(pair.Gas->SizeText, "35");
  EXPECT_EQ(pair.Liquid->SizeText, "22");
  EXPECT_FLOAT_EQ(pair.TotalVolume, pair.Gas->Volume + pair.Liquid->Volume);
  EXPECT_FLOAT_EQ(pair.TotalWeight, pair.Gas->Weight + pair.Liquid->Weight);
  EXPECT_GT(pair.TotalWeight, 0.0f);

  auto copy = CopyLauhdutinYhteet(pair);
  EXPECT_EQ(copy->Gas->SizeText, "35");
  EXPECT_EQ(copy->Gas->HeaderRowNo, 5);
  EXPECT_EQ(copy->Liquid->Forced, 1);
  EXPECT_FLOAT_EQ(copy->TotalVolume, pair.TotalVolume);
  auto clone = pair.Gas->Clone();
  // Clone is called on one side of a pair and must return the same derived type, because the type
  // decides whether gas or liquid values are used.
  EXPECT_NE(dynamic_cast<TKaasuYhde*>(clone.get()), nullptr);
  EXPECT_EQ(clone->ForcedText, "*NC33449");

  TLauhdutinYhteetRec rec;
  LauhdutinYhteetToRec(pair, &rec);
  EXPECT_EQ(rec.Version, 1);
  EXPECT_EQ(rec.Gas.Tag, 2);
  EXPECT_EQ(rec.Liquid.Tag, 2);
  EXPECT_EQ(rec.Gas.Count, 2);
  EXPECT_EQ(rec.LiquidForcedText, "*MC216");

  TLauhdutinYhteet back;
  back.FromRec(rec);
  EXPECT_EQ(back.Gas->SizeText, "35");
  EXPECT_EQ(back.Gas->N, 2);
  EXPECT_EQ(back.Liquid->SizeText, "22");
  EXPECT_FLOAT_EQ(back.TotalVolume, pair.TotalVolume);
  EXPECT_FLOAT_EQ(back.TotalWeight, pair.TotalWeight);
}

TEST(CondenserConnections, RecordsWithoutASelection) {
  // A pair never selected stores zero inputs; rebuilding it finds no size.
  TLauhdutinYhteet empty;
  TLauhdutinYhteetRec rec;
  LauhdutinYhteetToRec(empty, &rec);
  TLauhdutinYhteet back;
  back.FromRec(rec);
  EXPECT_EQ(back.Gas->N, 0);
  EXPECT_EQ(back.Liquid->SizeText, "");
  EXPECT_FLOAT_EQ(back.TotalVolume, 0.0f);

  // A damaged input (unknown material) leaves the side empty and keeps it.
  rec.Gas.Material = 9;
  rec.Gas.Count = 1;
  back.FromRec(rec);
  EXPECT_EQ(back.Gas->N, 0);
  // FromRec reports nothing itself, so N = 0 is the sign that no size was found. The odd material
  // stays in Input and is written out again unchanged, so loading and saving doesn't alter the
  // record.
  EXPECT_EQ(back.Gas->Input.Material, 9);
  TLauhdutinYhteetRec again;
  LauhdutinYhteetToRec(back, &again);
  EXPECT_EQ(again.Gas.Material, 9);
}

namespace {
// R22 condensing at 40 °C with 10 K superheat, 60 kW: rho_v 66.214,
// rho_l 1128.92 kg/m³, r = 166207.6 J/kg, dh_sh = 9644.3 J/kg.
TLauhdutinYhdeValinta R22Input(int32_t count, uint8_t variant, float vMin, float vMax) {
  TLauhdutinYhdeValinta in = Input(variant, vMin, vMax);
  in.Count = count;
  in.dp_per_m = 300.0f;
  in.T_v = 313.15f;
  in.dT_sh = 10.0f;
  in.Q = 60000.0f;
  return in;
}
}  // namespace

TEST(CondenserConnection, SelectionWithTheRefrigerantState) {
  const struct {
    const char* what;
    // A count of -1 leaves the number of connections to the search, which goes on to two when one
    // connection has no fitting row.
    int32_t count;
    uint8_t variant;
    // The temperature limit replaces the 300 Pa/m of R22Input rather than adding to it: with 0.02
    // K/m the gas side accepts row 4 at 623.728 Pa/m, below the 748.56 allowed. With -1 it has to
    // go up to row 5 at 234.231 Pa/m.
    float vMin, vMax, dT;
    bool gas;
    int32_t n, connection;
    double v, dpPerM;
  } cases[] = {
      {"gas, one connection", 1, 1, 2.0f, 15.0f, -1.0f, true, 1, 5, 4.59176, 234.231},
      {"gas, three connections", 3, 1, 2.0f, 15.0f, -1.0f, true, 3, 3, 3.49914, 230.567},
      // n = 1: row 5 too fast, row 6 too slow; n = 2 finds row 4.
      {"gas, count left open", -1, 1, 3.0f, 4.0f, -1.0f, true, 2, 4, 3.41358, 170.515},
      // 0.02 K/m allows p_sat(T_v + 0.02) - p_sat(T_v) = 748.56 Pa/m.
      {"gas, temperature-drop limit", 1, 1, 2.0f, 15.0f, 0.02f, true, 1, 4, 6.82819, 623.728},
      {"liquid", 1, 0, 0.2f, 1.5f, -1.0f, false, 1, 3, 0.615704, 147.683},
      {"liquid, temperature-drop limit", 1, 0, 0.2f, 1.5f, 0.02f, false, 1, 2, 0.962259, 435.047},
  };
  for (const auto& c : cases) {
    TLauhdutinYhdeValinta in = R22Input(c.count, c.variant, c.vMin, c.vMax);
    in.dT_per_m = c.dT;
    std::unique_ptr<TLauhdutinYhde_0> side;
    if (c.gas) {
      side = std::make_unique<TKaasuYhde>();
    } else {
      side = std::make_unique<TNesteYhde>();
    }
    side->Select(in);
    EXPECT_EQ(side->N, c.n) << c.what;
    EXPECT_EQ(side->ConnectionRowNo, c.connection) << c.what;
    // The tolerance is relative, as the velocities run from 0.6 to 6.8 m/s and one absolute margin
    // would not suit them all.
    EXPECT_NEAR(side->Velocity, c.v, 2e-4 * c.v) << c.what;
    EXPECT_NEAR(side->DpPerM, c.dpPerM, 2e-4 * c.dpPerM) << c.what;
    EXPECT_EQ(side->Forced, 0) << c.what;
    EXPECT_GT(side->Volume, 0.0f) << c.what;
  }
}

TEST(CondenserConnections, PairSelectionSurvivesCopyAndRecord) {
  TLauhdutinYhteet pair;
  TLauhdutinYhdeValinta liquid = R22Input(1, 0, 0.2f, 1.5f);
  pair.Select(R22Input(-1, 1, 3.0f, 4.0f), liquid);
  ASSERT_EQ(pair.Gas->N, 2);
  ASSERT_EQ(pair.Liquid->ConnectionRowNo, 3);
  // A searched size keeps its decimal, "35.0", where the same copper row forced by item code reads
  // "35".
  EXPECT_EQ(pair.Gas->SizeText, "35.0");
  EXPECT_EQ(pair.Liquid->SizeText, "28.0");
  EXPECT_FLOAT_EQ(pair.TotalVolume, pair.Gas->Volume + pair.Liquid->Volume);

  auto copy = CopyLauhdutinYhteet(pair);
  EXPECT_EQ(copy->Gas->N, 2);
  EXPECT_FLOAT_EQ(copy->Gas->DpPerM, pair.Gas->DpPerM);
  EXPECT_FLOAT_EQ(copy->TotalWeight, pair.TotalWeight);

  TLauhdutinYhteetRec rec;
  LauhdutinYhteetToRec(pair, &rec);
  // The record holds the count that was asked for, -1 for open, and not the two connections found.
  // The number found has to be read from N after loading.
  EXPECT_EQ(rec.Gas.Count, -1);
  EXPECT_EQ(rec.Gas.ElementType, 13);
  EXPECT_EQ(rec.GasForcedText, "");
  TLauhdutinYhteet back;
  back.FromRec(rec);
  EXPECT_EQ(back.Gas->N, 2);
  EXPECT_EQ(back.Gas->ConnectionRowNo, 4);
  // The liquid side uses variant 0, so its header lies one row above connection row 3.
  EXPECT_EQ(back.Liquid->HeaderRowNo, 4);
  EXPECT_FLOAT_EQ(back.TotalVolume, pair.TotalVolume);
  EXPECT_FLOAT_EQ(back.TotalWeight, pair.TotalWeight);
}
