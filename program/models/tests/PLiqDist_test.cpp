/*
 * Checks the choice of liquid distributors: pressure-drop windows, nozzle capacities per
 * refrigerant, the size and item table, and the list built from them. Reset takes the window,
 * given or by default, brings the refrigerant's selector up to date and keeps a row for each
 * nozzle type whose drop fits the widened window. It then marks one row as selected. SetLoad
 * repeats this from the stored inputs, and copies and records must carry enough state to do the
 * same. The selectors hold state as well: SetState must come before P_nom_kW or Dp.
 */
#include "PLiqDist.h"

#include <gtest/gtest.h>

#include <vector>

#include "PTypes.h"

namespace {

// Codes 16, 18 and 21 appear below as plain numbers: 16 has no default window, 18 has a window but
// no selector, and 21 shares the R404A capacities.
constexpr uint8_t kR404A = 13, kR134a = 14, kR22 = 15, kR407C = 17, kR717 = 19, kR744 = 20;

// Keeps the row order, so one comparison checks both which nozzle types were kept and how they are
// sorted.
std::vector<int> NozzleTypes(const TLiquidDistributorList& list) {
  std::vector<int> types;
  for (const auto& row : list.Rows) types.push_back(row.NozzleType);
  return types;
}

// R22, 12 circuits, 24 kW, T_0 263.15 K, liquid 303.15 K, load factor 1.
void ResetWorkedExample(TLiquidDistributorList& list, double loadFactor = 1.0) {
  // The two -1 values ask for the default window, which for R22 at 263.15 K is 70000 to 200000 Pa.
  list.Reset(kR22, 12, 303.15, 24000.0, 263.15, loadFactor, -1.0, -1.0);
}

}  // namespace

TEST(LiquidDistributorList, WorkedExampleR22TwelveCircuits) {
  TLiquidDistributorList list;
  EXPECT_EQ(list.Status, kDistributorNotComputed);
  EXPECT_EQ(list.Selected, -1);
  ResetWorkedExample(list);

  EXPECT_DOUBLE_EQ(list.Dp_min, 70000.0);
  EXPECT_DOUBLE_EQ(list.Dp_max, 200000.0);
  ASSERT_NE(list.Selector, nullptr);
  // Each circuit carries 24 / 12 = 2 kW. With b = 2 / P_nom * k, a b below 1 gives a drop of b *
  // 100000 Pa: type 2 has b = 2 / 2.88272 * 0.86502 = 0.60014 and so 60014 Pa.
  EXPECT_NEAR(list.Selector->k, 0.86502, 5e-6);
  EXPECT_NEAR(list.Selector->P_nom_kW(0), 0.88968, 5e-6);
  EXPECT_NEAR(list.Selector->P_nom_kW(1), 1.40397, 5e-6);
  EXPECT_NEAR(list.Selector->P_nom_kW(2), 2.88272, 5e-6);
  EXPECT_NEAR(list.Selector->Dp(0), 268018.0, 1.0);
  EXPECT_NEAR(list.Selector->Dp(3), 21776.0, 1.0);
  EXPECT_NEAR(list.Selector->Dp(4), 10614.0, 1.0);

  EXPECT_EQ(list.Status, kDistributorComputed);
  // Rows are kept from 0.7 * 70000 = 49000 to 1.3 * 200000 = 260000 Pa. Type 0 with 268018 Pa is
  // just too high and type 3 with 21776 Pa too low.
  ASSERT_EQ(NozzleTypes(list), (std::vector<int>{1, 2}));
  // Selected is an index into Rows, not a nozzle type: row 0 is type 1, the first drop inside the
  // unwidened window.
  EXPECT_EQ(list.Selected, 0);
  const TDistributorRow& row0 = list.Rows[0];
  EXPECT_NEAR(row0.Dp, 127280.0, 1.0);
  EXPECT_FLOAT_EQ(row0.LoadFactor, 1.0f);
  EXPECT_EQ(row0.SizeText, "16");
  EXPECT_EQ(row0.Item, "57307");
  // The code joins size, nozzle text and circuits: size 16, text 5 for nozzle type 1, 12 circuits.
  EXPECT_EQ(row0.Code, "16.5.12");
  EXPECT_EQ(row0.Designation, "VK 16.5.12 - Type B");
  const TDistributorRow& row1 = list.Rows[1];
  EXPECT_NEAR(row1.Dp, 60014.0, 1.0);
  EXPECT_EQ(row1.SizeText, "16");  // size code 5
  EXPECT_EQ(row1.Item, "6502");
  EXPECT_EQ(row1.Code, "16.6.12");
  EXPECT_EQ(row1.Designation, "VK 16.6.12 - Type B");
}

TEST(LiquidDistributorList, SetLoadRebuildsWithTheStoredDuty) {
  TLiquidDistributorList list;
  ResetWorkedExample(list);
  list.SetLoad(0.5);
  // k = sqrt(0.5) * 0.86502: type 0 147768 Pa (in the window), type 1
  // 87133 Pa, type 2 42436 Pa below 0.7 * 70000.
  EXPECT_DOUBLE_EQ(list.LoadFactor, 0.5);
  EXPECT_DOUBLE_EQ(list.Q, 24000.0);
  EXPECT_EQ(list.Circuits, 12);
  ASSERT_EQ(NozzleTypes(list), (std::vector<int>{0, 1}));
  EXPECT_NEAR(list.Rows[0].Dp, 147768.3, 0.5);
  EXPECT_NEAR(list.Rows[1].Dp, 87133.1, 0.5);
  EXPECT_FLOAT_EQ(list.Rows[0].LoadFactor, 0.5f);
  EXPECT_EQ(list.Selected, 0);
  EXPECT_EQ(list.Rows[0].Code, "16.4.12");
  // An empty item number does not drop the row; it still has its size and code.
  EXPECT_EQ(list.Rows[0].Item, "");
}

TEST(LiquidDistributorList, SelectionWithAGivenWindow) {
  // Worked-example pressure drops 268018, 127280, 60014, 21776, 10614 Pa.
  struct Case {
    double dp_min, dp_max;
    std::vector<int> types;
    int selected;
  };
  // The widened windows are 14000 to 130000, 17500 to 75400 and 91000 to 130000 Pa. In the first,
  // 127280 Pa is kept but lies above 100000, so the selection passes on to 60014 Pa in row 1.
  const Case cases[] = {
      {20000, 100000, {1, 2, 3}, 1},  // first row inside the window
      {25000, 58000, {2, 3}, 1},      // none inside: the middle row (2 div 2)
      {130000, 100000, {1}, 0},       // one row outside: row 0
  };
  for (const auto& c : cases) {
    TLiquidDistributorList list;
    list.Reset(kR22, 12, 303.15, 24000.0, 263.15, 1.0, c.dp_min, c.dp_max);
    EXPECT_DOUBLE_EQ(list.Dp_min, c.dp_min);
    EXPECT_DOUBLE_EQ(list.Dp_max, c.dp_max);
    EXPECT_EQ(NozzleTypes(list), c.types) << c.dp_min << " " << c.dp_max;
    EXPECT_EQ(list.Selected, c.selected) << c.dp_min << " " << c.dp_max;
    EXPECT_EQ(list.Status, kDistributorComputed);
  }
}

TEST(LiquidDistributorList, EmptyResultsAndTheirStatus) {
  struct Case {
    const char* what;
    uint8_t refrigerant;
    int32_t circuits;
    double Q, T_0;
    int32_t status;
  };
  // An empty list has two meanings. kDistributorNone says no usable drop was found, whereas
  // kDistributorComputed says the drops were valid but none came near the window.
  const Case cases[] = {
      // One circuit: nothing is computed.
      {"one circuit", kR22, 1, 24000.0, 263.15, kDistributorNone},
      // t_0 = -61 °C lies outside the R22 range: every type gives -999.
      {"outside range", kR22, 12, 24000.0, 212.15, kDistributorNone},
      // 50 kW per circuit: every pressure drop far above 1.3 * dp_max.
      {"all too high", kR22, 2, 100000.0, 263.15, kDistributorComputed},
  };
  for (const auto& c : cases) {
    TLiquidDistributorList list;
    list.Reset(c.refrigerant, c.circuits, 303.15, c.Q, c.T_0, 1.0, -1.0, -1.0);
    EXPECT_TRUE(list.Rows.empty()) << c.what;
    EXPECT_EQ(list.Selected, -1) << c.what;
    // With Selected at -1 there is no row to point to, so callers must test the result for null.
    EXPECT_EQ(list.SelectedRow(), nullptr) << c.what;
    EXPECT_EQ(list.Status, c.status) << c.what;
  }
}

TEST(LiquidDistributorList, AmmoniaHasNoTypeZeroNozzle) {
  // R717, 8 circuits, 40 kW, T_0 263.15 K: window 70000 to 180000 Pa.
  TLiquidDistributorList list;
  list.Reset(kR717, 8, 303.15, 40000.0, 263.15, 1.0, -1.0, -1.0);
  EXPECT_DOUBLE_EQ(list.Dp_min, 70000.0);
  EXPECT_DOUBLE_EQ(list.Dp_max, 180000.0);
  EXPECT_DOUBLE_EQ(list.Selector->P_nom_kW(0), -1000.0);
  // At 5 kW per circuit type 2 would need 5 / 9.535 * 0.865, about 45400 Pa, which is under the
  // 49000 Pa limit, so type 1 is left alone.
  ASSERT_EQ(NozzleTypes(list), (std::vector<int>{1}));
  EXPECT_NEAR(list.Rows[0].Dp, 93112.4, 0.5);
  EXPECT_EQ(list.Rows[0].Code, "16.5.8");
  EXPECT_EQ(list.Rows[0].Item, "90969");
  EXPECT_EQ(list.Selected, 0);
  // The negative type-0 drop marks 503, but rows were found: status 0.
  EXPECT_EQ(list.Status, kDistributorComputed);
}

TEST(LiquidDistributorList, CircuitsAtAndBeyondTheTableEnd) {
  // 21 circuits, 1 kW per circuit: type 0 (size code 0) 97228 Pa, type 1
  // (size code 7) 61612 Pa.
  TLiquidDistributorList list;
  list.Reset(kR22, 21, 303.15, 21000.0, 263.15, 1.0, -1.0, -1.0);
  ASSERT_EQ(NozzleTypes(list), (std::vector<int>{0, 1}));
  EXPECT_EQ(list.Rows[0].SizeText, "0");
  EXPECT_EQ(list.Rows[0].Item, "");
  EXPECT_EQ(list.Rows[0].Code, "0.4.21");
  EXPECT_EQ(list.Rows[0].Designation, "VK 0.4.21 - Type B");
  EXPECT_EQ(list.Rows[1].SizeText, "22");
  EXPECT_EQ(list.Selected, 0);

  // The load per circuit is still 1 kW, so the same nozzle types are kept. The table ends at 26
  // circuits, so the rows stay in the list but carry Err instead of a code.
  list.Reset(kR22, 27, 303.15, 27000.0, 263.15, 1.0, -1.0, -1.0);
  ASSERT_EQ(NozzleTypes(list), (std::vector<int>{0, 1}));
  for (const auto& row : list.Rows) {
    EXPECT_EQ(row.SizeText, "");
    EXPECT_EQ(row.Item, "");
    EXPECT_EQ(row.Code, "Err");
    EXPECT_EQ(row.Designation, "Err");
  }
}

TEST(LiquidDistributorList, SelectorFollowsTheRefrigerantAfterAnEarlyReturn) {
  TLiquidDistributorList list;
  ResetWorkedExample(list);
  list.Reset(kR717, 1, 303.15, 40000.0, 263.15, 1.0, -1.0, -1.0);  // ends early
  // The early return leaves PrevRefrigerant at R22, matching the selector still held. If it moved
  // to R717 here, the next Reset would see no change and go on with the R22 selector.
  EXPECT_EQ(list.PrevRefrigerant, kR22);
  list.Reset(kR717, 8, 303.15, 40000.0, 263.15, 1.0, -1.0, -1.0);
  EXPECT_EQ(list.PrevRefrigerant, kR717);
  ASSERT_NE(dynamic_cast<DistrSel_R717*>(list.Selector.get()), nullptr);
  EXPECT_EQ(NozzleTypes(list), (std::vector<int>{1}));
}

TEST(LiquidDistributorList, CoolingDutyGivenAsNegativeCapacity) {
  TLiquidDistributorList positive, negative;
  ResetWorkedExample(positive);
  negative.Reset(kR22, 12, 303.15, -24000.0, 263.15, 1.0, -1.0, -1.0);
  // The magnitude of the duty sets the drops, while Q keeps the sign it was given.
  EXPECT_EQ(negative.Rows, positive.Rows);
  EXPECT_EQ(negative.Selected, 0);
  EXPECT_DOUBLE_EQ(negative.Q, -24000.0);
}

TEST(LiquidDistributorList, RefrigerantsWithoutWindowOrSelector) {
  TLiquidDistributorList list;
  try {
    list.Reset(16, 12, 303.15, 24000.0, 263.15, 1.0, -1.0, -1.0);
    FAIL();
  } catch (const EInternalError& e) {
    // The text names the method that threw, which tells a missing window from a missing selector.
    // The same list is used for both calls.
    EXPECT_STREQ(e.what(),
                 "KD - Internal error 1 in TLiquidDistributorList.Def_dp_limits() in module "
                 "PLiqDist");
  }
  // Code 18 has a window but no selector.
  try {
    list.Reset(18, 12, 303.15, 24000.0, 263.15, 1.0, -1.0, -1.0);
    FAIL();
  } catch (const EInternalError& e) {
    EXPECT_STREQ(e.what(),
                 "KD - Internal error 1 in TLiquidDistributorList.Reset() in module PLiqDist");
  }
}

TEST(LiquidDistributorList, DefaultWindowsByRefrigerantAndTemperature) {
  struct Case {
    uint8_t code;
    double T_0, dp_min, dp_max;
  };
  // Pairs 0.01 K apart pin the switch at 257.15 K, where the lower limit is still 100000 Pa. The
  // R404A and R134a rows show that the limits also depend on the refrigerant, and ammonia alone
  // here has the upper limit 180000 Pa.
  const Case cases[] = {
      {kR717, 257.15, 100000, 180000}, {kR717, 257.16, 70000, 180000},
      {kR744, 230.0, 70000, 200000},   {kR744, 280.0, 70000, 200000},
      {kR22, 257.15, 100000, 200000},  {kR22, 257.16, 70000, 200000},
      {kR404A, 273.15, 70000, 200000}, {kR134a, 273.16, 100000, 200000},
      {kR407C, 263.15, 70000, 200000}, {18, 240.0, 100000, 200000},
      {21, 263.15, 70000, 200000},
  };
  for (const auto& c : cases) {
    double lo = 0, hi = 0;
    Def_dp_limits(c.code, c.T_0, &lo, &hi);
    EXPECT_DOUBLE_EQ(lo, c.dp_min) << int(c.code) << " " << c.T_0;
    EXPECT_DOUBLE_EQ(hi, c.dp_max) << int(c.code) << " " << c.T_0;
  }
  double lo = 0, hi = 0;
  EXPECT_THROW(Def_dp_limits(2, 263.15, &lo, &hi), EInternalError);
}

TEST(DistributorSelectors, NominalCapacitiesAtMinusTen) {
  struct Case {
    uint8_t code;
    double P[5];
  };
  // t_0 = -10 °C (T_0 263.15 K); C e^(k t_0), R407C with T_0 in K, R134a
  // its cubic.
  const Case cases[] = {
      {kR404A, {0.600950, 0.948143, 1.947226, 5.366467, 11.017550}},
      {21, {0.600950, 0.948143, 1.947226, 5.366467, 11.017550}},
      {kR134a, {0.609301, 0.975226, 2.003432, 5.523502, 11.339805}},
      {kR407C, {0.790874, 1.247739, 2.560760, 7.057334, 14.487783}},
      {kR717, {-1000.0, 4.645025, 9.535466, 26.277332, 53.943279}},
      {kR744, {1.686695, 2.668685, 5.498463, 15.198186, 31.221007}},
  };
  for (const auto& c : cases) {
    auto sel = CreateDistrSel(c.code);
    // The last argument is the duty per circuit in W. P_nom_kW reads the state set here, so the
    // call must come first.
    sel->SetState(c.code, 1.0, 303.15, 263.15, 2000.0);
    for (int type = 0; type < 5; ++type) {
      EXPECT_NEAR(sel->P_nom_kW(type), c.P[type], 5e-6) << int(c.code) << " type " << type;
    }
  }
}

TEST(DistributorSelectors, TemperatureRangesIncludeBothEnds) {
  struct Case {
    uint8_t code;
    double lo, hi;  // °C
  };
  const Case cases[] = {{kR22, -60, 10},  {kR404A, -60, 10}, {kR407C, -55, 10},
                        {kR717, -60, 10}, {kR744, -50, 5},   {kR134a, -30, 10}};
  for (const auto& c : cases) {
    auto sel = CreateDistrSel(c.code);
    // Each call moves the shared selector to a new state, and it stays there. The Dp check at the
    // end of the loop therefore sees the state 0.01 degrees above the upper end.
    auto at = [&](double t) {
      sel->SetState(c.code, 1.0, 303.15, t + 273.15, 2000.0);
      return sel->P_nom_kW(2);
    };
    EXPECT_GT(at(c.lo + 0.01), 0.0) << int(c.code);
    EXPECT_GT(at(c.hi), 0.0) << int(c.code);
    EXPECT_DOUBLE_EQ(at(c.lo - 0.01), -999.0) << int(c.code);
    EXPECT_DOUBLE_EQ(at(c.hi + 0.01), -999.0) << int(c.code);
    // A negative capacity is handed back by Dp unchanged.
    EXPECT_DOUBLE_EQ(sel->Dp(2), -999.0) << int(c.code);
  }
}

TEST(DistributorSelectors, CarbonDioxideLiquidFactor) {
  // t_0 = -10 °C, t_l = -5 °C: A 2.0943787e-4, B 0.027920852, C 0.35502101,
  // m = 0.2206527; with load factor 0.25, k = 0.5 m.
  auto sel = CreateDistrSel(kR744);
  sel->SetState(kR744, 0.25, 268.15, 263.15, 3000.0);
  // The load factor enters as its square root: sqrt(0.25) = 0.5.
  EXPECT_NEAR(sel->k, 0.5 * 0.2206527, 5e-7);
  sel->SetState(kR744, 1.0, 268.15, 263.15, 3000.0);
  // b = 3 / 5.4985 * 0.22065 = 0.12039, hence about 12039 Pa.
  EXPECT_NEAR(sel->Dp(2), 12038.97, 0.05);  // b = 3 / 5.4985 * m < 1
  // Q_c is kept in kW although SetState takes W. The t_0_3 below is the cube of t_0 in °C: (-10)³
  // = -1000.
  EXPECT_DOUBLE_EQ(sel->Q_c, 3.0);
  EXPECT_NEAR(sel->t_0_3, -1000.0, 1e-9);
}

TEST(DistributorTable, SizesAndCells) {
  struct SizeCase {
    int code, type, size;
  };
  // Size code 6 is the one shown to depend on the nozzle type: 16 for types 0 and 1, 22 for types
  // 2 and 4. Codes outside 1 to 8 give 0.
  const SizeCase sizes[] = {{1, 0, 12}, {2, 4, 12}, {3, 2, 12}, {4, 1, 16}, {5, 3, 16},
                            {6, 0, 16}, {6, 1, 16}, {6, 2, 22}, {6, 4, 22}, {7, 0, 22},
                            {8, 3, 22}, {0, 0, 0},  {9, 2, 0},  {-1, 1, 0}};
  for (const auto& c : sizes) {
    EXPECT_EQ(DistributorSize(c.code, c.type), c.size) << c.code << " " << c.type;
  }
  TDistributorCell cell{};
  ASSERT_TRUE(DistributorCell(2, 0, &cell));
  EXPECT_EQ(cell.SizeCode, 1);
  EXPECT_STREQ(cell.Item, "16204");
  ASSERT_TRUE(DistributorCell(26, 1, &cell));
  EXPECT_EQ(cell.SizeCode, 7);
  EXPECT_STREQ(cell.Item, "44370");
  ASSERT_TRUE(DistributorCell(25, 2, &cell));
  EXPECT_STREQ(cell.Item, "211730");
  // Valid cells run from 2 to 26 circuits and nozzle types 0 to 4; each of these three calls goes
  // one step past an end.
  EXPECT_FALSE(DistributorCell(1, 0, &cell));
  EXPECT_FALSE(DistributorCell(27, 0, &cell));
  EXPECT_FALSE(DistributorCell(10, 5, &cell));
  EXPECT_EQ(NozzleText(4), "10");
  EXPECT_EQ(NozzleText(5), "");
}

TEST(LiquidDistributorList, CopyAndRecordRoundTrips) {
  TLiquidDistributorList list;
  ResetWorkedExample(list);

  auto copy = CopyLiquidDistributorList(list);
  EXPECT_EQ(copy->Rows, list.Rows);
  EXPECT_EQ(copy->Selected, list.Selected);
  EXPECT_EQ(copy->Status, list.Status);
  EXPECT_EQ(copy->Refrigerant, kR22);
  EXPECT_DOUBLE_EQ(copy->Dp_min, 70000.0);
  ASSERT_NE(copy->Selector, nullptr);
  // The copy needs a selector of its own, since a shared one would let a Reset of either list
  // change the other's state.
  EXPECT_NE(copy->Selector.get(), list.Selector.get());
  ASSERT_NE(dynamic_cast<DistrSel_R22*>(copy->Selector.get()), nullptr);
  EXPECT_DOUBLE_EQ(copy->Selector->Dp(1), list.Selector->Dp(1));

  TLiquidDistributorRec rec;
  LiquidDistributorListToRec(list, &rec);
  EXPECT_EQ(rec.Version, 1);
  EXPECT_EQ(rec.Circuits, 12);
  EXPECT_EQ(rec.Status, 0);
  ASSERT_EQ(rec.Rows.size(), 2u);
  EXPECT_EQ(rec.Rows[1].Version, 1);

  TLiquidDistributorList back;
  back.FromRec(rec);
  EXPECT_EQ(back.Rows, list.Rows);
  EXPECT_EQ(back.Selected, 0);
  // A record holds inputs and rows but no selector, so Selector is null after FromRec until the
  // next Reset; code that reads it must allow for that.
  EXPECT_EQ(back.Selector, nullptr);
  EXPECT_DOUBLE_EQ(back.T_0, 263.15);
  EXPECT_DOUBLE_EQ(back.T_l, 303.15);
  EXPECT_DOUBLE_EQ(back.LoadFactor, 1.0);
  // The next Reset makes a selector and rebuilds the same rows.
  back.SetLoad(1.0);
  EXPECT_EQ(back.Rows, list.Rows);

  // A record without rows empties the list.
  rec.Rows.clear();
  rec.Selected = 7;  // a damaged index names no row
  back.FromRec(rec);
  EXPECT_TRUE(back.Rows.empty());
  EXPECT_EQ(back.SelectedRow(), nullptr);
}
