#pragma once
// Life-cycle energy cost of a unit's fans: yearly and lifetime energy,
// operating hours, first-year energy cost, the present value of the energy
// cost with price escalation, inflation and interest, and the total with the
// purchase price. Two results side by side: on and off at full speed, and
// with a speed controller of kind 1 or 2.
#include <cstdint>

#include "PTypes.h"

// The parameter record; also the energy block of the selection input record.
// Money is in the user's currency.
struct TLCCParams {
  float Investment = 0.0f;         // purchase price of the unit
  float ControllerPrice = 0.0f;    // price of the speed controller
  float EnergyPrice = 0.0f;        // per Wh
  float Inflation = 0.0f;          // fraction per year
  float Escalation = 0.0f;         // real rise of the energy price, fraction per year
  float Interest = 0.0f;           // discount rate, fraction per year
  float UtilizationDegree = 0.0f;  // fraction of the year at full load
  float TotOperYears = 0.0f;       // life in years
  float PowerInput = 0.0f;         // electric input of all fans, W
  uint8_t Controller = 0;          // 0 none, 1 or 2 the controller kind
};

struct TLCCResult {
  int32_t TotalCost = 0;
  int32_t EnergyCostPV = 0;      // present value of the energy cost over the life
  int32_t AnnualEnergyCost = 0;  // one year at today's price
  float LifeEnergy = 0.0f;       // Wh over the life
  float AnnualEnergy = 0.0f;     // Wh per year
  int32_t LifeHours = 0;         // operating hours over the life
};

class TLCC_Energy {
 public:
  explicit TLCC_Energy(const TLCCParams& params);  // copies and recalculates

  void SetInput(const TLCCParams& params);
  void SetParams(uint8_t controller, float investment, float powerInput, float controllerPrice);
  void ReCalc();

  // One result from one parameter record.
  static void Compute(const TLCCParams& p, TLCCResult& r);

  const TLCCParams& Params() const { return params_; }

  TLCCResult Result;            // without speed control
  TLCCResult ResultControlled;  // with speed control (all zero without a controller)

 private:
  void CalcControlled(float floor, float knee);

  TLCCParams params_;
  TLCCParams work_;
};

// The market's default energy price per Wh.
float DefaultEnergyPrice(TMarket market);

// The program-wide defaults the selection windows start from; filled by
// InitLCCDefaults, which start-up runs once the market is known.
extern TLCCParams DefEnergyHighUse;
extern TLCCParams DefEnergyLowUse;
void InitLCCDefaults();
