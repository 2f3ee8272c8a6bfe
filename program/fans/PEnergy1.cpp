// Life-cycle energy cost of a unit's fans.
#include "PEnergy1.h"

#include <cmath>
#include <limits>

#include "PProc.h"

namespace {

// To the nearest integer, halves to the even neighbour. A value outside the
// 32-bit range is a fault of the parameters, not a cost to show.
int32_t RoundToInt32(double x) {
  const double r = std::nearbyint(x);
  if (!(r >= static_cast<double>(std::numeric_limits<int32_t>::min()) &&
        r <= static_cast<double>(std::numeric_limits<int32_t>::max()))) {
    throw EInternalError("KD - Internal error in Round() in module PEnergy1");
  }
  return static_cast<int32_t>(r);
}

TLCCParams MakeDefault(float utilizationDegree, float energyPrice) {
  TLCCParams p;
  p.Investment = 0.0f;
  p.ControllerPrice = 0.0f;
  p.EnergyPrice = energyPrice;
  p.Inflation = 0.02f;
  p.Escalation = 0.02f;
  p.Interest = 0.05f;
  p.UtilizationDegree = utilizationDegree;
  p.TotOperYears = 15.0f;
  p.PowerInput = 0.0f;
  p.Controller = 0;
  return p;
}

}  // namespace

float DefaultEnergyPrice(TMarket market) {
  return market == TMarket::Swedish ? 4.5e-4f : 5.6e-5f;
}

TLCCParams DefEnergyHighUse = MakeDefault(0.75f, 5.6e-5f);
TLCCParams DefEnergyLowUse = MakeDefault(0.3f, 5.6e-5f);

void InitLCCDefaults() {
  const float price = DefaultEnergyPrice(Market());
  DefEnergyHighUse = MakeDefault(0.75f, price);
  DefEnergyLowUse = MakeDefault(0.3f, price);
}

TLCC_Energy::TLCC_Energy(const TLCCParams& params) : params_(params), work_(params) { ReCalc(); }

void TLCC_Energy::SetInput(const TLCCParams& params) {
  params_ = params;
  ReCalc();
}

void TLCC_Energy::SetParams(uint8_t controller, float investment, float powerInput,
                            float controllerPrice) {
  params_.Controller = controller;
  params_.Investment = investment;
  params_.PowerInput = powerInput;
  params_.ControllerPrice = controllerPrice;
  ReCalc();
}

void TLCC_Energy::Compute(const TLCCParams& p, TLCCResult& r) {
  if (p.PowerInput < 1.0f) {
    r = TLCCResult{};
    return;
  }
  const float h = p.UtilizationDegree * 8760.0f;
  r.AnnualEnergy = static_cast<float>(static_cast<double>(p.PowerInput) * h);
  r.LifeHours = RoundToInt32(static_cast<double>(p.TotOperYears) * h);
  const double annualCost = static_cast<double>(r.AnnualEnergy) * p.EnergyPrice;
  r.AnnualEnergyCost = RoundToInt32(annualCost);
  r.LifeEnergy = static_cast<float>(static_cast<double>(r.AnnualEnergy) * p.TotOperYears);

  // Present value of a yearly cost that starts at g times today's cost and
  // grows by g every year, discounted by d. When g equals d every year's
  // cost is worth today's cost, and the sum is the life times the annual
  // cost (the limit of the general formula).
  const double d = 1.0 + static_cast<double>(p.Interest);
  const double g = (1.0 + static_cast<double>(p.Inflation)) * (1.0 + static_cast<double>(p.Escalation));
  double pv;
  if (std::fabs(d - g) <= 1e-12 * std::fabs(d)) {
    pv = static_cast<double>(p.TotOperYears) * annualCost;
  } else {
    pv = (1.0 - Power(g / d, p.TotOperYears)) * annualCost * g / (d - g);
  }
  r.EnergyCostPV = RoundToInt32(pv);
  r.TotalCost = RoundToInt32(static_cast<double>(p.Investment) + p.ControllerPrice + r.EnergyCostPV);
}

void TLCC_Energy::ReCalc() {
  work_ = params_;
  TLCCParams plain = params_;
  plain.Controller = 0;
  plain.ControllerPrice = 0.0f;
  Compute(plain, Result);
  switch (work_.Controller) {
    case 0: ResultControlled = TLCCResult{}; break;
    case 1: CalcControlled(0.35f, 0.4807244f); break;
    case 2: CalcControlled(0.45f, 0.5689456f); break;
    default: throw EInternalError("KD -Internal error 1 in TLCC_Energy.ReCalc() in PEnergy1");
  }
}

void TLCC_Energy::CalcControlled(float floor, float knee) {
  const float u = work_.UtilizationDegree;
  // Relative speed at which the controller holds the capacity; below the
  // floor the fans run at the floor speed for part of the year.
  float s = static_cast<float>(0.2439 * u * u + 0.8775 * u - 0.1282);
  float f = 1.0f;
  if (s < floor) {
    s = floor;
    f = u / knee;
  }
  work_.UtilizationDegree = f;
  const float s2 = s * s;
  work_.PowerInput = static_cast<float>(
      work_.PowerInput * (-0.4319 * s2 * s + 1.2734 * s2 + 0.1537 * s));
  Compute(work_, ResultControlled);
}
