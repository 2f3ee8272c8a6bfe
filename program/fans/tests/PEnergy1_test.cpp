// Life-cycle energy cost: full speed, speed control, rounding and the
// program-wide defaults.
#include "PEnergy1.h"

#include <gtest/gtest.h>

namespace {

TLCCParams LowUse(float powerInput, uint8_t controller = 0, float controllerPrice = 0.0f) {
  TLCCParams p;
  p.EnergyPrice = 5.6e-5f;
  p.Inflation = 0.02f;
  p.Escalation = 0.02f;
  p.Interest = 0.05f;
  p.UtilizationDegree = 0.3f;
  p.TotOperYears = 15.0f;
  p.PowerInput = powerInput;
  p.Controller = controller;
  p.ControllerPrice = controllerPrice;
  return p;
}

void ExpectResult(const TLCCResult& r, int32_t total, int32_t pv, int32_t annualCost,
                  float lifeEnergy, float annualEnergy, int32_t lifeHours) {
  EXPECT_EQ(r.TotalCost, total);
  EXPECT_EQ(r.EnergyCostPV, pv);
  EXPECT_EQ(r.AnnualEnergyCost, annualCost);
  EXPECT_NEAR(r.LifeEnergy, lifeEnergy, lifeEnergy * 1e-6);
  EXPECT_NEAR(r.AnnualEnergy, annualEnergy, annualEnergy * 1e-6);
  EXPECT_EQ(r.LifeHours, lifeHours);
}

bool AllZero(const TLCCResult& r) {
  return r.TotalCost == 0 && r.EnergyCostPV == 0 && r.AnnualEnergyCost == 0 &&
         r.LifeEnergy == 0.0f && r.AnnualEnergy == 0.0f && r.LifeHours == 0;
}

}  // namespace

TEST(PEnergy1, FullSpeedCostOfOneKilowattAtLowUse) {
  // 0.3 × 8760 = 2628 h; 1000 W → 2 628 000 Wh a year, 147.168 a year.
  // d = 1.05, g = 1.02² = 1.0404: PV = (1 - (g/d)^15)·147.168·g/(d - g) = 2052.74.
  TLCC_Energy e(LowUse(1000.0f));
  ExpectResult(e.Result, 2053, 2053, 147, 39420000.0f, 2628000.0f, 39420);
  EXPECT_TRUE(AllZero(e.ResultControlled));  // no controller
}

TEST(PEnergy1, SpeedControllerOfKindOneRunsAtTheFloorSpeed) {
  // s = 0.2439·0.09 + 0.8775·0.3 - 0.1282 = 0.157 < 0.35: s = 0.35, the fans
  // run 0.3/0.4807244 = 0.62406 of the year (5466.75 h) at 1000 × 0.191269 W.
  TLCC_Energy e(LowUse(1000.0f, 1, 300.0f));
  ExpectResult(e.Result, 2053, 2053, 147, 39420000.0f, 2628000.0f, 39420);  // price ignored
  // 191.2688 W × 5466.75 h = 1 045 618.6 Wh, 58.555 a year, PV 816.74.
  ExpectResult(e.ResultControlled, 1117, 817, 59, 15684279.0f, 1045618.6f, 82001);
}

TEST(PEnergy1, SpeedControllerOfKindTwoAtFullUseRunsAllYear) {
  // s = 0.2439 + 0.8775 - 0.1282 = 0.9932 ≥ 0.45: 8760 h at 1000 × 0.985646 W.
  TLCCParams p = LowUse(1000.0f, 2, 300.0f);
  p.UtilizationDegree = 1.0f;
  TLCC_Energy e(p);
  ExpectResult(e.Result, 6842, 6842, 491, 131400000.0f, 8760000.0f, 131400);
  ExpectResult(e.ResultControlled, 7044, 6744, 484, 129513944.0f, 8634263.0f, 131400);
}

TEST(PEnergy1, RoundingTakesHalvesToTheEvenNeighbour) {
  // 3 W × 0.5 × 8760 h = 13140 Wh at 0.125 per Wh: 1642.5 a year. With all
  // rates zero and one year the present value is the same 1642.5, and the
  // total 2.5 + 1642 = 1644.5. Halves away from zero would give 1643,
  // 1643 and 1645.
  TLCCParams p;
  p.EnergyPrice = 0.125f;
  p.UtilizationDegree = 0.5f;
  p.TotOperYears = 1.0f;
  p.PowerInput = 3.0f;
  p.Investment = 2.5f;
  TLCC_Energy e(p);
  ExpectResult(e.Result, 1644, 1642, 1642, 13140.0f, 13140.0f, 4380);
}

TEST(PEnergy1, EqualDiscountAndGrowthGiveTheLifeTimeSum) {
  // Interest 0.02 with escalation 0.02 and no inflation: g = d, and every
  // year costs what it costs today: 15 × 147.168 = 2207.52.
  TLCCParams p = LowUse(1000.0f);
  p.Inflation = 0.0f;
  p.Interest = 0.02f;
  TLCC_Energy e(p);
  EXPECT_EQ(e.Result.EnergyCostPV, 2208);
  EXPECT_EQ(e.Result.TotalCost, 2208);

  // The general formula on either side of the equal case brackets it.
  p.Interest = 0.0201f;
  e.SetInput(p);
  EXPECT_EQ(e.Result.EnergyCostPV, 2206);
  p.Interest = 0.0199f;
  e.SetInput(p);
  EXPECT_EQ(e.Result.EnergyCostPV, 2209);
}

TEST(PEnergy1, LessThanOneWattGivesZeroResults) {
  TLCC_Energy e(LowUse(0.5f, 1, 300.0f));
  EXPECT_TRUE(AllZero(e.Result));
  EXPECT_TRUE(AllZero(e.ResultControlled));

  e.SetParams(2, 1000.0f, 1.0f, 300.0f);  // 1 W is not below 1 W
  EXPECT_EQ(e.Result.LifeHours, 39420);
  EXPECT_EQ(e.Result.TotalCost, 1002);  // PV of 2628 Wh a year is 2.05
  // Speed control scales 1 W below 1 W: zero, even with the controller price.
  EXPECT_TRUE(AllZero(e.ResultControlled));
}

TEST(PEnergy1, SetParamsRecalculatesForEachCandidate) {
  TLCC_Energy e(LowUse(0.0f));
  EXPECT_TRUE(AllZero(e.Result));
  e.SetParams(0, 500.0f, 1000.0f, 0.0f);
  EXPECT_EQ(e.Result.EnergyCostPV, 2053);
  EXPECT_EQ(e.Result.TotalCost, 2553);
  EXPECT_EQ(e.Params().Investment, 500.0f);
  EXPECT_EQ(e.Params().UtilizationDegree, 0.3f);  // the rest of the record stays
  e.SetParams(1, 500.0f, 1000.0f, 300.0f);
  EXPECT_EQ(e.ResultControlled.TotalCost, 500 + 300 + 817);
}

TEST(PEnergy1, UnknownControllerIsAnInternalError) {
  try {
    TLCC_Energy e(LowUse(1000.0f, 3));
    ADD_FAILURE() << "no error";
  } catch (const EInternalError& err) {
    EXPECT_STREQ(err.what(), "KD -Internal error 1 in TLCC_Energy.ReCalc() in PEnergy1");
  }
  TLCC_Energy e(LowUse(1000.0f));
  EXPECT_THROW(e.SetParams(7, 0.0f, 1000.0f, 0.0f), EInternalError);
}

TEST(PEnergy1, DefaultsFollowTheMarket) {
  const TMarket saved = Market();
  for (TMarket m : {TMarket::Finnish, TMarket::Swedish, TMarket::Other}) {
    SetMarket(m);
    InitLCCDefaults();
    const float price = m == TMarket::Swedish ? 4.5e-4f : 5.6e-5f;
    EXPECT_EQ(DefaultEnergyPrice(m), price);
    for (const TLCCParams* p : {&DefEnergyHighUse, &DefEnergyLowUse}) {
      EXPECT_EQ(p->EnergyPrice, price);
      EXPECT_EQ(p->Investment, 0.0f);
      EXPECT_EQ(p->ControllerPrice, 0.0f);
      EXPECT_EQ(p->Inflation, 0.02f);
      EXPECT_EQ(p->Escalation, 0.02f);
      EXPECT_EQ(p->Interest, 0.05f);
      EXPECT_EQ(p->TotOperYears, 15.0f);
      EXPECT_EQ(p->PowerInput, 0.0f);
      EXPECT_EQ(p->Controller, 0);
    }
    EXPECT_EQ(DefEnergyHighUse.UtilizationDegree, 0.75f);
    EXPECT_EQ(DefEnergyLowUse.UtilizationDegree, 0.3f);
  }
  SetMarket(saved);
  InitLCCDefaults();
}
