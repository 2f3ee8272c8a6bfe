#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "PPuhIEC.h"

namespace {

void UseTestTexts() {
  SetTextLookup([](int32_t n) -> std::string {
    if (n == 119000) return "Network not allowed.";
    return "text " + std::to_string(n);
  });
}

TPuhSiipi* AsSiipi(const std::unique_ptr<TPuhallin>& fan) {
  auto* siipi = dynamic_cast<TPuhSiipi*>(fan.get());
  if (siipi == nullptr) throw std::runtime_error("not an impeller fan");
  return siipi;
}

// ---- the 914-5-32 impeller (fan 7910) with its motor 7910 on network 1,
// written out from the impeller and motor tables ----

constexpr double kArea914 = std::numbers::pi / 4 * 0.914 * 0.914;

double Pref914(double q) { return std::max(0.0, 295.66 + 40.436 * q - 6.5812 * q * q); }
double Eta914(double q) { return (-1.6967 + 0.6236 * q - 0.0403 * q * q) * 1.011; }
double MotorSpeed7910(double P) { return 988.92 - 0.0035452 * P - 7.5792e-06 * P * P; }
double MotorEta7910(double P) {
  return 0.43551 + 0.00052413 * P - 2.7475e-07 * P * P + 6.1153e-11 * P * P * P -
         5.5402e-15 * P * P * P * P;
}
double MotorCosPhi7910(double P) {
  return 0.077767 + 0.00054315 * P - 1.2504e-07 * P * P + 1.0073e-11 * P * P * P;
}

struct TRound {
  double n;   // speed the round starts from
  double P;   // shaft power of the round
};

// The speed iteration of the fan at a flow, round by round.
std::vector<TRound> ReferenceRounds914(double rho, double n0, double qV) {
  std::vector<TRound> rounds;
  const double v = qV / kArea914;
  const double pd = rho / 2 * v * v;
  double n = n0;
  for (int i = 0; i < 100; ++i) {
    const double qRef = 940 / n * qV;
    double pt = (n / 940) * (n / 940) * Pref914(qRef) * rho / 1.2;
    if (pd > pt) pt = pd;
    const double P = qV * pt / Eta914(qRef);
    rounds.push_back({n, P});
    const double next = MotorSpeed7910(P);
    if (std::fabs(next - n) / n < 0.01) break;
    n = next;
  }
  return rounds;
}

// Fan 7910 that notes the speed at which each round asks for the impeller
// efficiency.
class TTracedFan : public TPuhSiipiAxt_914_5_32 {
 public:
  TTracedFan() : TPuhSiipiAxt_914_5_32(7910, EtsiPuhArrNdx(7910)) {}
  double Efficiency() override {
    Speeds.push_back(FSpeed);
    return TPuhSiipiAxt_914_5_32::Efficiency();
  }
  std::vector<double> Speeds;
};

TEST(ImpellerFan, ConstructionLeavesTheDefaultMotorAndTheFlowAt80PercentOfTheRange) {
  auto fan = CreateFan(7910);
  TPuhSiipi* s = AsSiipi(fan);
  EXPECT_STREQ(s->ClassName(), "TPuhSiipiAxt_914_5_32");
  EXPECT_EQ(s->FDefaultMotorId, 7910);
  ASSERT_NE(s->Motor(), nullptr);
  EXPECT_EQ(s->Motor()->MotorId, 7910);
  EXPECT_EQ(s->Motor()->Verkko, 1);
  EXPECT_EQ(s->FRpm, 940);
  EXPECT_EQ(s->Fn_snd, 715);
  EXPECT_DOUBLE_EQ(s->FD, 0.914);
  EXPECT_DOUBLE_EQ(s->FBladeAngle, 32);
  EXPECT_NEAR(s->FArea, kArea914, 1e-12);
  // The motor's limits become the fan's.
  EXPECT_FLOAT_EQ(s->FT_max, 333.15F);
  EXPECT_FLOAT_EQ(s->FT_min, 223.15F);
  EXPECT_FLOAT_EQ(s->FD04, 0.5F);
  EXPECT_FLOAT_EQ(s->FMaxCurrent, static_cast<float>(5.781F * 1.453 / 1.2));
  EXPECT_EQ(s->FAllowedNetworks, (1 << 1) | (1 << 4));
  // The flow: 80 % of the range at the speed of the motor's starting load
  // point (0.9 x 2500 W), then iterated.
  const double n0 = MotorSpeed7910(2250);
  EXPECT_NEAR(s->Fqv, n0 / 940 * (5 + 0.8 * (9.2 - 5)), 1e-9);
  const std::vector<TRound> rounds = ReferenceRounds914(s->FRho, n0, s->Fqv);
  const double P = rounds.back().P;
  EXPECT_NEAR(s->Motor()->Load, P, 1e-6 * P);
  EXPECT_NEAR(s->FSpeed, MotorSpeed7910(P), 1e-6);
  EXPECT_NEAR(s->FEfficiency, Eta914(940 / s->FSpeed * s->Fqv), 1e-9);
  // The rated spectrum and its energy sum.
  const float spectrum[8] = {75, 80, 80.5F, 80.5F, 78.5F, 75, 72, 68};
  double sum = 0;
  for (int i = 0; i < 8; ++i) {
    EXPECT_FLOAT_EQ(s->FRatedSpectrum[i], spectrum[i]);
    sum += std::pow(10.0, spectrum[i] / 10.0);
  }
  EXPECT_NEAR(s->FLW, 10 * std::log10(sum), 1e-9);
}

TEST(ImpellerFan, SetQvIteratesBetweenImpellerAndMotorRoundByRound) {
  TTracedFan fan;
  const double n0 = fan.Motor()->RPM;
  const double qV = 7.5;
  const double rho = fan.FRho;
  fan.Speeds.clear();
  fan.Set_qv(qV);

  const std::vector<TRound> rounds = ReferenceRounds914(rho, n0, qV);
  ASSERT_GE(rounds.size(), 2U);
  // One efficiency per round, at the speed the round starts from.
  ASSERT_EQ(fan.Speeds.size(), rounds.size());
  for (size_t i = 0; i < rounds.size(); ++i) EXPECT_NEAR(fan.Speeds[i], rounds[i].n, 1e-9) << i;
  EXPECT_EQ(fan.FSpeedRounds, static_cast<int32_t>(rounds.size()));

  // Final state: the motor's load point at the last shaft power, the speed
  // from the motor, and the pressures of the last round.
  const TRound& last = rounds.back();
  const double P = last.P;
  ASSERT_LT(P, 2500);  // inside the motor's range: its speed is that of P
  const double n = MotorSpeed7910(P);
  const double v = qV / kArea914;
  const double pd = rho / 2 * v * v;
  const double rl = last.n / 940;
  const double pt = rl * rl * Pref914(940 / last.n * qV) * rho / 1.2;
  EXPECT_NEAR(fan.FSpeed, n, 1e-6);
  EXPECT_NEAR(fan.Motor()->RPM, n, 1e-6);
  EXPECT_DOUBLE_EQ(fan.Fqv, qV);
  EXPECT_NEAR(fan.Fqm, rho * qV, 1e-12);
  EXPECT_NEAR(fan.Fv, v, 1e-12);
  EXPECT_NEAR(fan.Fpd, pd, 1e-9);
  EXPECT_NEAR(fan.Fpt, pt, 1e-6);
  EXPECT_NEAR(fan.Fps, pt - pd, 1e-6);
  EXPECT_NEAR(fan.Fps_ref, 1.2 / rho * (pt - pd), 1e-6);
  EXPECT_NEAR(fan.Motor()->Load, P, 1e-6);
  const double pIn = P / MotorEta7910(P);
  EXPECT_NEAR(fan.Motor()->P_in, pIn, 1e-6);
  EXPECT_NEAR(fan.Motor()->I, pIn / (1.7320510 * MotorCosPhi7910(P) * 400), 1e-6);
  EXPECT_NEAR(fan.InputWatts(), pIn, 1e-3);
  EXPECT_NEAR(fan.RatedWatts(), pIn * 1.2 / rho, 1e-3);
  EXPECT_NEAR(fan.FRatedWatts, pIn * 1.2 / rho, 1e-3);
  EXPECT_EQ(fan.FSpectrumValid, 0);
  // The flow bounds and maximum pressure follow the final speed.
  EXPECT_NEAR(fan.Fqv_min, n / 940 * 5, 1e-9);
  EXPECT_NEAR(fan.Fqv_max, n / 940 * 9.2, 1e-9);
}

TEST(ImpellerFan, FlowOutsideTheReferenceRangeRaisesAndKeepsTheFlow) {
  auto fan = CreateFan(7910);
  TPuhSiipi* s = AsSiipi(fan);
  const double qV = s->Fqv;
  struct {
    double qRefFactor;
    int32_t error;
  } const cases[] = {{0.5, 102}, {1.5, 103}};
  for (const auto& c : cases) {
    const double n = s->Motor()->RPM;
    s->SetSpeed(0.5 * n);  // bounds of another speed, which the flow setting replaces
    try {
      s->Set_qv(n / 940 * (c.qRefFactor < 1 ? 5 : 9.2) * c.qRefFactor);
      ADD_FAILURE() << "no error";
    } catch (const EPuhException& e) {
      EXPECT_EQ(e.ErrNum, c.error);
    }
    EXPECT_EQ(s->FCurveMode, 0);
    // The motor keeps its load point, and the flow bounds and maximum
    // pressure are those of the speed the fan was left at.
    EXPECT_DOUBLE_EQ(s->Motor()->RPM, n);
    EXPECT_DOUBLE_EQ(s->Fqv_min, s->FSpeed / 940 * 5);
    EXPECT_DOUBLE_EQ(s->Fqv_max, s->FSpeed / 940 * 9.2);
    const double maxPressure = s->Fps_max;
    EXPECT_DOUBLE_EQ(s->MaxPressure(), maxPressure);
    s->Set_qv(qV);
  }
  EXPECT_THROW(s->ToRefFlow(s->FSpeed / 940 * 5 * 0.979), EPuhException);
  EXPECT_NO_THROW(s->ToRefFlow(s->FSpeed / 940 * 5 * 0.981));
  EXPECT_NO_THROW(s->ToRefFlow(s->FSpeed / 940 * 9.2 * 1.019));
  EXPECT_THROW(s->ToRefFlow(s->FSpeed / 940 * 9.2 * 1.021), EPuhException);
}

// Maximum static pressure at a speed and density: r^2 p_ref(q_ref_min) -
// 0.6 (r q_ref_min / A)^2, times rho / 1.2, with r = n / n_ref.
TEST(ImpellerFan, MaxPressureAtSpeedAndDensity) {
  struct {
    int32_t fanId;
    double n, rho, expected;
  } const cases[] = {
      // 914-5-32: p_ref(5) = 333.31, 0.6 (5 / 0.65612)^2 = 34.843
      {7910, 940, 1.2, 333.31 - 0.6 * (5 / kArea914) * (5 / kArea914)},
      {7910, 470, 1.2, (333.31 - 0.6 * (5 / kArea914) * (5 / kArea914)) / 4},
      {7910, 940, 1.32, 1.1 * (333.31 - 0.6 * (5 / kArea914) * (5 / kArea914))},
      // 1965-6-31 at 475 rpm: p_ref(24.12) = 241.12 + 335.115 - 246.207
      {7083, 475, 1.2,
       241.12 + 13.89347 * 24.12 - 0.42319 * 24.12 * 24.12 -
           0.6 * std::pow(24.12 / (std::numbers::pi / 4 * 4), 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fanId);
    auto fan = CreateFan(c.fanId);
    TPuhSiipi* s = AsSiipi(fan);
    s->FRho = c.rho;
    s->FSpeed = c.n;
    EXPECT_NEAR(s->MaxPressure(), c.expected, 1e-9);
    EXPECT_DOUBLE_EQ(s->FSpeed, c.n);  // the speed is put back
    EXPECT_NEAR(s->FpCurveMin, c.expected * 1.2 / c.rho, 1e-9);
  }
  auto fan = CreateFan(7910);
  TPuhSiipi* s = AsSiipi(fan);
  s->FRho = 1.2;
  s->FSpeed = 940;
  EXPECT_NEAR(s->MaxPressure(), 298.47, 0.005);
}

TEST(ImpellerFan, FanLawsMoveFlowBoundsAndPressuresWithSpeed) {
  auto fan = CreateFan(7910);
  TPuhSiipi* s = AsSiipi(fan);
  s->FRho = 1.2;
  s->SetSpeed(940);
  const double maxAtRef = s->Fps_max;
  for (double r : {0.5, 0.75, 1.25}) {
    SCOPED_TRACE(r);
    s->SetSpeed(940 * r);
    EXPECT_NEAR(s->Fqv_min, 5 * r, 1e-12);
    EXPECT_NEAR(s->Fqv_max, 9.2 * r, 1e-12);
    EXPECT_NEAR(s->Fps_max, maxAtRef * r * r, 1e-9);
    EXPECT_NEAR(s->ToRefFlow(7 * r), 7, 1e-12);
    // In curve mode the curve gives the reference pressure at the
    // reference flow.
    s->FCurveMode = 1;
    EXPECT_NEAR(s->CurvePressure(7 * r), Pref914(7), 1e-9);
    s->FCurveMode = 0;
  }
}

TEST(ImpellerFan, StaticPressureNeverNegativeAtLargeFlows) {
  // Near the top of the range the dynamic pressure exceeds the impeller's
  // total pressure.
  auto fan = CreateFan(7910);
  TPuhSiipi* s = AsSiipi(fan);
  s->Set_qv(9.3315);
  EXPECT_DOUBLE_EQ(s->Fps, 0);
  EXPECT_DOUBLE_EQ(s->Fps_ref, 0);
  EXPECT_DOUBLE_EQ(s->Fpt, s->Fpd);
}

// Outside curve mode the curve pressure sets the fan to the flow and gives
// its static pressure at 1.2 kg/m³, and the pressure at a flow gives it at
// the fan's own density; both as the rounds of the impeller and motor
// tables give them from the speed the fan was left at.
TEST(ImpellerFan, CurvePressureOutsideCurveModeMovesTheOperatingPoint) {
  auto fan = CreateFan(7910);
  TPuhSiipi* s = AsSiipi(fan);
  const double rho = s->FRho;
  struct TPoint {
    double ps;   // static pressure at the fan's density
    double pIn;  // the motor's input power
  };
  auto fromTables = [rho](double n0, double qV) {
    const TRound last = ReferenceRounds914(rho, n0, qV).back();
    const double v = qV / kArea914;
    const double pd = rho / 2 * v * v;
    const double rl = last.n / 940;
    const double pt = std::max(rl * rl * Pref914(940 / last.n * qV) * rho / 1.2, pd);
    return TPoint{pt - pd, last.P / MotorEta7910(last.P)};
  };

  const TPoint at65 = fromTables(s->Motor()->RPM, 6.5);
  const double ps_ref = s->CurvePressure(6.5);
  EXPECT_DOUBLE_EQ(s->Fqv, 6.5);
  EXPECT_NEAR(ps_ref, at65.ps * 1.2 / rho, 1e-6);
  EXPECT_DOUBLE_EQ(ps_ref, s->Fps_ref);

  const TPoint at75 = fromTables(s->Motor()->RPM, 7.5);
  const double ps = s->PressureAt(7.5);
  EXPECT_DOUBLE_EQ(s->Fqv, 7.5);
  EXPECT_NEAR(ps, at75.ps, 1e-6);
  EXPECT_DOUBLE_EQ(ps, s->Fps);
  EXPECT_NEAR(s->RatedWatts(), at75.pIn * 1.2 / rho, 1e-3);
}

// Sound at speed: every band and the total move by x = 55 log10(n / n_snd),
// with the corrections of two impellers.
TEST(ImpellerFan, SoundAtSpeed) {
  struct {
    int32_t fanId;
    double n;
    double x;
  } const cases[] = {
      {7950, 715, 0},                   // base rule at n_snd
      {7610, 1400, 0},                  // base rule at n_snd, with a spectrum
      {7610, 700, -16.556649761518965},
      {7910, 940, 7.15519964892399},    // 914-5-32: + 0.62 from 800 rpm
      {7910, 800, 3.303116985497465},
      {7910, 750, 1.461537187484069},   // + 0.32 from 690 rpm
      {7910, 715, 0.32},
      {7910, 690, -0.5301323085103924},
      {7910, 689.9, -0.8535943269967303},  // below 690: the base rule
      {7910, 600, -4.188513527959034},
      {7940, 940, 7.15519964892399},    // the WMax 914-5-32 shares the rule
      {7950, 500, -8.5434820605784},    // 911-4-4-43: base rule from 500 rpm
      {7950, 470, -10.521450112594975}, // - 0.5 from 400 rpm
      {7950, 400, -14.373532776021502},
      {7950, 399.9, -15.379505071715744},  // - 1.5 below
      {7950, 350, -18.56308985979427},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fanId << " at " << c.n);
    auto fan = CreateFan(c.fanId);
    TPuhSiipi* s = AsSiipi(fan);
    s->FSpeed = c.n;
    s->FSpectrumValid = 0;
    float spectrum[8];
    s->GetSoundSpectrum(spectrum);
    EXPECT_EQ(s->FSpectrumValid, 1);
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(spectrum[i], s->FRatedSpectrum[i] + c.x, 2e-5);
    EXPECT_NEAR(s->FSpectrumTotal, s->FLW + c.x, 2e-6);
  }
}

TEST(ImpellerFan, SpectraByClass) {
  struct {
    int32_t fanId;
    float first, second;  // bands 1 and 2
  } const cases[] = {
      {7910, 75, 80}, {7011, 87.6F, 97}, {7020, 96, 103}, {7621, 0.1F, 87.7F},
      {7540, 0, 0},   {7950, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fanId);
    auto fan = CreateFan(c.fanId);
    EXPECT_FLOAT_EQ(fan->FRatedSpectrum[0], c.first);
    EXPECT_FLOAT_EQ(fan->FRatedSpectrum[1], c.second);
  }
  // A spectrum of zeros sums to 10 log10(8).
  EXPECT_NEAR(CreateFan(7950)->FLW, 10 * std::log10(8.0), 1e-9);
}

TEST(ImpellerFan, NetworkRules) {
  UseTestTexts();
  {
    // 60 Hz impeller: network 0 is its default 4; network 1 is not the
    // motor's and the fan's network stays.
    auto fan = CreateFan(7340);
    TPuhSiipi* s = AsSiipi(fan);
    s->SetVerkko(0);
    EXPECT_EQ(s->FNetwork, 4);
    EXPECT_EQ(s->Motor()->Verkko, 4);
    try {
      s->SetVerkko(1);
      ADD_FAILURE() << "no error";
    } catch (const EInternalError& e) {
      EXPECT_STREQ(e.what(), "Network not allowed. Module: PPuhIEC, TIECMoottori.SetVerkko()");
    }
    EXPECT_EQ(s->FNetwork, 4);
    EXPECT_EQ(s->Motor()->Verkko, 4);
  }
  {
    // An "(1800)" entry: its catalogue allows network 4 only, its motor
    // also network 1, and the motor's set is the fan's.
    auto fan = CreateFan(7543);
    TPuhSiipi* s = AsSiipi(fan);
    EXPECT_EQ(s->Motor()->Verkko, 4);
    EXPECT_EQ(s->FAllowedNetworks, (1 << 1) | (1 << 4));
    s->SetVerkko(1);
    EXPECT_EQ(s->FNetwork, 1);
    EXPECT_EQ(s->Motor()->Verkko, 1);
    s->SetVerkko(0);
    EXPECT_EQ(s->FNetwork, 4);
  }
  {
    // A change of network computes nothing; the next flow brings the speed
    // to the new network.
    auto fan = CreateFan(7910);
    TPuhSiipi* s = AsSiipi(fan);
    const double n50 = s->FSpeed;
    const double qV = s->Fqv;
    s->SetVerkko(4);
    EXPECT_DOUBLE_EQ(s->FSpeed, n50);
    EXPECT_EQ(s->Motor()->Verkko, 4);
    s->Set_qv(qV);
    const double load = std::min(s->Motor()->Load, 2500.0);
    EXPECT_NEAR(s->FSpeed, MotorSpeed7910(load) * 60 / 50, 1e-6);
    EXPECT_THROW(s->SetVerkko(2), EInternalError);
    EXPECT_EQ(s->FNetwork, 4);
  }
}

TEST(ImpellerFan, CheckLimitsTurnsMotorLoadErrorsIntoNotes) {
  {
    // Fan 7910 at a low flow loads its motor above 2500 W.
    auto fan = CreateFan(7910);
    TPuhSiipi* s = AsSiipi(fan);
    s->Set_qv(4.9698);
    ASSERT_GT(s->Motor()->Load, 2500);
    EXPECT_NO_THROW(s->CheckLimits());
    EXPECT_TRUE(s->FVirheet.Contains(NoteMotorLoadTooLarge));
  }
  {
    // A small impeller on a large motor: the load is below the range.
    auto fan = CreateFan(7914);
    TPuhSiipi* s = AsSiipi(fan);
    s->SetMotor(7014);  // 100 to 750 W at 329 rpm
    EXPECT_EQ(s->Motor()->MotorId, 7014);
    ASSERT_LT(s->Motor()->Load, s->Motor()->MinLoad);
    EXPECT_NO_THROW(s->CheckLimits());
    EXPECT_TRUE(s->FVirheet.Contains(NoteMotorLoadTooSmall));
    s->SetMotor(-1);
    EXPECT_EQ(s->Motor()->MotorId, 7914);
    // An unknown motor id keeps the motor the fan has.
    EXPECT_THROW(s->SetMotor(7915), EInternalError);
    ASSERT_NE(s->Motor(), nullptr);
    EXPECT_EQ(s->Motor()->MotorId, 7914);
  }
  {
    // Air at the motor's lowest temperature: note 306 beside the load.
    auto fan = CreateFan(7910);
    TPuhSiipi* s = AsSiipi(fan);
    s->SetT(223.15);
    s->Set_qv(s->Fqv);
    s->CheckLimits();
    EXPECT_TRUE(s->FVirheet.Contains(306));
  }
  {
    // A rising curve: just above the lowest flow the static pressure is
    // above the maximum pressure.
    auto fan = CreateFan(7340);
    TPuhSiipi* s = AsSiipi(fan);
    s->Set_qv(0.3832);
    try {
      s->CheckLimits();
      ADD_FAILURE() << "no error";
    } catch (const EKDGeneralError& e) {
      EXPECT_EQ(e.ErrNum, 302);
    }
  }
}

TEST(ImpellerFan, OscillatingRoundsSettleThroughTheDampedRounds) {
  // At this flow the plain rounds swing above and below the answer and
  // shrink too slowly to settle within the plain rounds.
  TTracedFan fan;
  fan.Speeds.clear();
  fan.Set_qv(4.9698);
  EXPECT_GT(fan.FSpeedRounds, TPuhSiipi::PlainRounds);
  EXPECT_LE(fan.FSpeedRounds, TPuhSiipi::PlainRounds + TPuhSiipi::DampedRounds);
  const double n = fan.Speeds.back();
  for (int i = 1; i + 1 < TPuhSiipi::PlainRounds; ++i) {
    const double a = fan.Speeds[i] - n, b = fan.Speeds[i + 1] - n;
    EXPECT_LT(a * b, 0) << "round " << i;
  }
  // The plain rounds are those of the undamped iteration.
  const std::vector<TRound> plain = ReferenceRounds914(fan.FRho, fan.Speeds[0], 4.9698);
  ASSERT_GT(plain.size(), static_cast<size_t>(TPuhSiipi::PlainRounds));
  for (int i = 0; i < TPuhSiipi::PlainRounds; ++i) EXPECT_NEAR(fan.Speeds[i], plain[i].n, 1e-9);
  // The settled speed answers the motor within 1 %; the fan then runs at
  // the motor's speed of its load clamped into 500 to 2500 W.
  const double P = fan.Motor()->Load;
  EXPECT_LT(std::fabs(MotorSpeed7910(P) - n) / n, 0.01);
  EXPECT_NEAR(fan.FSpeed, MotorSpeed7910(std::min(P, 2500.0)), 1e-6);
}

// A motor whose speed jumps between two values whatever the load.
class TJumpingMotor : public TIECMoottori {
 public:
  TJumpingMotor() : TIECMoottori(0) {
    MinLoad = 500;
    MaxLoad = 2500;
    AllowedNetworks = 1 << 1;
    SetVerkko(1);
    InitLoadPoint();
  }
  double Efficiency() override { return 0.8; }
  double PowerFactor() override { return 0.8; }
  double Speed(double) override { return (++calls_ % 2) ? 800 : 1000; }

 private:
  int calls_ = 0;
};

TEST(ImpellerFan, SpeedThatNeverSettlesEndsWithTheFanError) {
  auto fan = CreateFan(7910);
  TPuhSiipi* s = AsSiipi(fan);
  s->FMotor = std::make_unique<TJumpingMotor>();
  try {
    s->Set_qv(7.0);
    ADD_FAILURE() << "no error";
  } catch (const EPuhException& e) {
    EXPECT_EQ(e.ErrNum, ErrPuhSpeedNotSettled);
  }
  EXPECT_EQ(s->FSpeedRounds, TPuhSiipi::PlainRounds + TPuhSiipi::DampedRounds);
  EXPECT_EQ(s->FCurveMode, 0);
}

// Every impeller entry of the catalogue: its class, its default motor (which
// must exist), its loss coefficient and loss text.
struct TSiipiEntry {
  int32_t fanId;
  const char* cls;
  int32_t motorId;
  double loss;
  int32_t lossText;
};

const TSiipiEntry kEntries[] = {
    {7340, "TPuhSiipiNicotra_N4_305_28", 7340, 0.4, 11801},
    {7350, "TPuhSiipiNicotra_N4_305_40", 7340, 0.4, 11801},
    {7440, "TPuhSiipiNicotra_N4_406_22", 7340, 0.4, 11801},
    {7450, "TPuhSiipiNicotra_N4_406_32", 7450, 0.4, 11801},
    {7540, "TPuhSiipiMultifan_560_5GL_30", 7540, 0.4, 11801},
    {7610, "TPuhSiipiMultifan_630_5_37", 7610, 0.2, 11802},
    {7611, "TPuhSiipiMultifan_630_5_37", 7611, 0.2, 11802},
    {7620, "TPuhSiipiUTQMultifan_630_5_37", 7610, 0.2, 11802},
    {7621, "TPuhSiipiUTQMultifan_630_5_37", 7611, 0.2, 11802},
    {7710, "TPuhSiipiMultifan_710_5_40", 7710, 0.2, 11802},
    {7711, "TPuhSiipiMultifan_710_5_40", 7711, 0.2, 11802},
    {7910, "TPuhSiipiAxt_914_5_32", 7910, 0.12, 11801},
    {7911, "TPuhSiipiAxt_914_5_32", 7911, 0.12, 11801},
    {7912, "TPuhSiipiAxt_914_5_32", 7912, 0.12, 11801},
    {7913, "TPuhSiipiAxt_914_5_32", 7913, 0.12, 11801},
    {7914, "TPuhSiipiAxt_914_5_32", 7914, 0.12, 11801},
    {7921, "TPuhSiipiAxt_914_5_33", 7911, 0.12, 11801},
    {7930, "TPuhSiipiAxt_914_5_34", 7910, 0.12, 11801},
    {7931, "TPuhSiipiAxt_914_5_34", 7911, 0.12, 11801},
    {7932, "TPuhSiipiAxt_914_5_34", 7912, 0.12, 11801},
    {7933, "TPuhSiipiAxt_914_5_34", 7913, 0.12, 11801},
    {7940, "TPuhSiipi_WMax_Axt_914_5_32", 7910, 0.4, 11801},
    {7941, "TPuhSiipi_WMax_Axt_914_5_32", 7911, 0.4, 11801},
    {7942, "TPuhSiipi_WMax_Axt_914_5_32", 7912, 0.4, 11801},
    {7943, "TPuhSiipi_WMax_Axt_914_5_32", 7913, 0.4, 11801},
    {7944, "TPuhSiipi_WMax_Axt_914_5_32", 7914, 0.4, 11801},
    {7010, "TPuhSiipiAxt_1240_5_29", 7010, 0.4, 11801},
    {7011, "TPuhSiipiAxt_1240_5_32", 7011, 0.12, 11801},
    {7012, "TPuhSiipiAxt_1240_5_32", 7012, 0.12, 11801},
    {7013, "TPuhSiipiAxt_1240_5_32", 7013, 0.12, 11801},
    {7014, "TPuhSiipiAxt_1240_5_32", 7014, 0.12, 11801},
    {7020, "TPuhSiipi_WMax_MW_1240_6_6_45_7X_950", 7020, 0.2, 11801},
    {7021, "TPuhSiipi_WMax_MW_1240_6_6_45_7X_720", 7041, 0.2, 11801},
    {7022, "TPuhSiipi_WMax_Axt_1240_5_32", 7012, 0.4, 11801},
    {7023, "TPuhSiipi_WMax_Axt_1240_5_32", 7013, 0.4, 11801},
    {7024, "TPuhSiipi_WMax_Axt_1240_5_32", 7014, 0.4, 11801},
    {7063, "TPuhSiipiAxt_1965_6_29", 7083, 0.4, 11801},
    {7073, "TPuhSiipiAxt_1965_6_30", 7083, 0.4, 11801},
    {7083, "TPuhSiipiAxt_1965_6_31", 7083, 0.4, 11801},
    {7093, "TPuhSiipiAxt_1965_6_32", 7083, 0.4, 11801},
    {7541, "TPuhSiipiMultifan_552_5_37", 7541, 0.2, 11802},
    {7542, "TPuhSiipiMultifan_552_5_45", 7542, 0.2, 11802},
    {7543, "TPuhSiipiMultifan_552_5_30", 7543, 0.2, 11802},
    {7544, "TPuhSiipiMultifan_552_5_37", 7544, 0.2, 11802},
    {7630, "TPuhSiipiMultiFan_625_5_37", 7630, 0.2, 11802},
    {7631, "TPuhSiipiMultiFan_625_5_45", 7631, 0.2, 11802},
    {7632, "TPuhSiipiMultiFan_625_5_30", 7632, 0.2, 11802},
    {7633, "TPuhSiipiMultiFan_625_5_37", 7633, 0.2, 11802},
    {7720, "TPuhSiipiMultiFan_704_5_40", 7720, 0.2, 11802},
    {7721, "TPuhSiipiMultiFan_704_5_45", 7721, 0.2, 11802},
    {7722, "TPuhSiipiMultiFan_704_5_30", 7722, 0.2, 11802},
    {7723, "TPuhSiipiMultiFan_704_5_37", 7723, 0.2, 11802},
    {7730, "TPuhSiipiMultiFan_794_6_35", 7730, 0.2, 11802},
    {7731, "TPuhSiipiMultiFan_794_6_40", 7731, 0.2, 11802},
    {7732, "TPuhSiipiMultiFan_794_6_30", 7732, 0.2, 11802},
    {7733, "TPuhSiipiMultiFan_794_6_33", 7733, 0.2, 11802},
    {7950, "TPuhSiipiMW_911_4_4_43_1W", 7950, 0, 0},
    {7951, "TPuhSiipiMW_911_4_4_43_1W", 7951, 0, 0},
    {7952, "TPuhSiipiMW_911_4_4_43_1W", 7952, 0, 0},
    {7953, "TPuhSiipiMW_911_4_4_43_1W", 7953, 0, 0},
    {7954, "TPuhSiipiMW_911_4_4_43_1W", 7954, 0, 0},
};

TEST(ImpellerFan, EveryCatalogueEntryMakesItsClassWithItsMotor) {
  UseTestTexts();
  size_t impellerRows = 0;
  for (const TPuhArrRec& row : PuhArr)
    if (row.Puh_id / 1000 == 7) ++impellerRows;
  EXPECT_EQ(impellerRows, std::size(kEntries));
  for (const TSiipiEntry& e : kEntries) {
    SCOPED_TRACE(e.fanId);
    auto fan = CreateFan(e.fanId);
    TPuhSiipi* s = AsSiipi(fan);
    EXPECT_STREQ(s->ClassName(), e.cls);
    EXPECT_EQ(s->FDefaultMotorId, e.motorId);
    EXPECT_EQ(s->Motor()->MotorId, e.motorId);
    EXPECT_DOUBLE_EQ(s->LossCoefficient(), e.loss);
    std::string text = "old";
    s->LossCoefficientText(text);
    EXPECT_EQ(text, e.lossText == 0 ? "" : "text " + std::to_string(e.lossText));
    EXPECT_EQ(s->FCurveMode, 0);
    EXPECT_GT(s->FEfficiency, 0);
  }
}

TEST(ImpellerFan, IntermediateClassesOrderTheFamilies) {
  auto wmax = CreateFan(7940);
  EXPECT_NE(dynamic_cast<TPuhSiipiAxt_914_5_32_base*>(wmax.get()), nullptr);
  EXPECT_NE(dynamic_cast<TPuhSiipiAxt_914_5_xx*>(wmax.get()), nullptr);
  EXPECT_NE(dynamic_cast<TPuhSiipiAxt_914_5_xx*>(CreateFan(7921).get()), nullptr);
  EXPECT_NE(dynamic_cast<TPuhSiipiAxt_1240_5_32_base*>(CreateFan(7022).get()), nullptr);
  EXPECT_NE(dynamic_cast<TPuhSiipiXXX_Ksii_ritila_04*>(CreateFan(7021).get()), nullptr);
  EXPECT_NE(dynamic_cast<TPuhSiipiXXX_Ksii_ritila_04*>(CreateFan(7450).get()), nullptr);
  EXPECT_EQ(dynamic_cast<TPuhSiipiXXX_Ksii_ritila_04*>(CreateFan(7610).get()), nullptr);
}

}  // namespace
