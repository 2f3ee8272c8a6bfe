// The process base: creation, element and fan changes, air states, face
// share and the fan's operating-point search.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PAir.h"
#include "PHTGlob.h"
#include "PPuhIEC.h"
#include "PProc.h"
#include "RatingChecks.h"

namespace {

// The catalogue fan 56AC/4/6/20 (1400): 1.548 to 2.425191 m³/s, curve
// -146.17 q² + 310.23 q + 107.34 Pa at 1.2 kg/m³.
constexpr int32_t kFan = 2550;
constexpr double kFanMin = 1.548;
constexpr double kFanMax = 2.425191;
double FanCurve(double q) { return -146.17 * q * q + 310.23 * q + 107.34; }

TPuhallinRec FanRecord(double esp) {
  TPuhallinRec rec;
  rec.Puh_id = kFan;
  rec.PuhLkm = 1;
  rec.ESP = esp;
  return rec;
}

TPuhallinRec AirFlowRecord(uint8_t unit, double flow) {
  TPuhallinRec rec;
  rec.Puh_id = 0;
  rec.Virtaama = flow;
  rec.VirtausYksikko = unit;
  return rec;
}

TLSProsessiSetup ProcessSetup(const TPuhallinRec& fan) {
  TLSProsessiSetup s;
  s.ElemTyyppi = etY5_CA;
  s.Puhallin = fan;
  s.Ilma = AirRecord();
  s.Fluid = LiquidRecord(AineVesi, 0);
  return s;
}

// A dry coil on a Y5 element of 24 tubes per row and 1.5 m at 20 °C, 50 %.
std::unique_ptr<TIlmanLammitys1f> Coil(const TPuhallinRec& fan, int32_t rows = 4, int32_t tubesPerRow = 24,
                                       double length = 1.5) {
  auto p = std::make_unique<TIlmanLammitys1f>(ProcessSetup(fan));
  p->FMyCoil->SetGeometry(tubesPerRow, rows, length, rows, 0, 0, 10, false);
  p->FMyCoil->SetCircuits(6);
  p->ShareCPU1 = 0;
  p->ShareCPU2 = 0;
  p->SetIlma_i_RH(TKelvin{293.15}, TRelHumidity{50});
  return p;
}

struct YieldHookGuard {
  ~YieldHookGuard() { SetYieldHook(nullptr); }
};

}  // namespace

TEST(ProcessBase, NewProcessHoldsUnsetMarkersAndDefaultElement) {
  TIlmanLammitys1f p(ProcessSetup(FanRecord(0)));
  EXPECT_EQ(p.Q, -8888);
  EXPECT_EQ(p.Q_sens, -9999);
  EXPECT_EQ(p.Q_ilma, -7777);
  EXPECT_EQ(p.Q_ilma_sens, -6666);
  EXPECT_EQ(p.Q_p, -5555);
  EXPECT_FLOAT_EQ(p.w_p_min, 0.15F);
  EXPECT_FLOAT_EQ(p.w_p_max, 1.9F);
  EXPECT_EQ(p.w_yhde_max, -1);
  EXPECT_EQ(p.BalanceTolerance, 0.015);
  EXPECT_EQ(p.ShareCPU1, 1);
  EXPECT_EQ(p.ShareCPU2, 1);
  EXPECT_EQ(p.SelectConnectionsOn, 1);
  EXPECT_EQ(p.HasFan, 1);
  EXPECT_EQ(p.FanCount, 1);
  EXPECT_EQ(p.VolumeFlowFixed, 1);

  const TElementti& e = *p.FMyCoil;
  EXPECT_EQ(e.ElemTyyppi, etY5_CA);
  EXPECT_EQ(e.TubesPerRow, 12);
  EXPECT_EQ(e.Rows, 4);
  EXPECT_EQ(e.RowsInUse, 4);
  EXPECT_EQ(e.FinCode, 10);
  EXPECT_DOUBLE_EQ(e.L, 1.0);
  EXPECT_EQ(e.Circuits, 1);
}

TEST(ProcessBase, AnotherElementTypeTakesTheGeometryOfTheOld) {
  TIlmanLammitys1f p(ProcessSetup(FanRecord(0)));
  p.FMyCoil->SetGeometry(20, 6, 2.1, 5, 0, 0, 25, false);
  p.FMyCoil->SetCircuits(10);
  const double height = p.FMyCoil->H;

  // Y5-CA/Wev has the same tube pitch but no fin code 25: the rows, the
  // height and the length carry over, the fin code becomes its first one.
  p.SetElementti(etY5_CA_Wev);
  const TElementti& e = *p.FMyCoil;
  EXPECT_EQ(e.ElemTyyppi, etY5_CA_Wev);
  EXPECT_EQ(e.Rows, 6);
  EXPECT_EQ(e.RowsInUse, 5);
  EXPECT_DOUBLE_EQ(e.L, 2.1);
  EXPECT_NEAR(e.H, height, 1e-6);
  EXPECT_EQ(e.FinCode, e.AllowedFinCodes.front());
  EXPECT_EQ(e.Circuits, 1);

  // The same type again keeps the element as it is.
  p.FMyCoil->SetCircuits(4);
  p.SetElementti(etY5_CA_Wev);
  EXPECT_EQ(p.FMyCoil->Circuits, 4);
}

TEST(ProcessBase, AirFlowWithoutFanByUnit) {
  struct Case {
    uint8_t unit;
    double flow;
    bool massGiven;
    double expected;  // kg/s for unit 0, m³/s otherwise
  };
  for (const Case& c : {Case{0, 3.0, true, 3.0}, Case{1, 2500, false, 2.5}, Case{2, 1.75, false, 1.75}}) {
    TIlmanLammitys1f p(ProcessSetup(AirFlowRecord(c.unit, c.flow)));
    EXPECT_EQ(p.HasFan, 0);
    EXPECT_EQ(p.ESP, 0);
    EXPECT_EQ(p.Resistance, 0);
    if (c.massGiven) {
      EXPECT_DOUBLE_EQ(p.AirFlow().Fqm, c.expected);
    } else {
      EXPECT_DOUBLE_EQ(p.AirFlow().Fqv, c.expected) << int(c.unit);
    }
  }

  TPuhallinRec bad = AirFlowRecord(3, 1.0);
  try {
    TIlmanLammitys1f p(ProcessSetup(bad));
    FAIL() << "unit 3 accepted";
  } catch (const EInternalError& e) {
    EXPECT_STREQ(e.what(), "KD- I-error: Illegal \"VirtausYksikko\", TLSProsessi.VaihdaPuhallin() in module PHTGlob.");
  }
}

TEST(ProcessBase, FixedVolumeOrFixedMassWhenTheAirStateChanges) {
  // A flow given as a mass flow is held as a mass flow; one given as a
  // volume flow keeps its volume only with the fixed-volume flag, and
  // without the flag the mass flow stays whatever the unit.
  struct TCase {
    const char* Name;
    uint8_t Unit;
    double Flow;
    uint8_t Fixed;
    bool MassStays;
  };
  for (const TCase& c : {TCase{"mass flow, fixed volume flag", 0, 2.4, 1, true},
                         TCase{"mass flow, no flag", 0, 2.4, 0, true},
                         TCase{"volume flow, fixed volume flag", 2, 2.0, 1, false},
                         TCase{"litres per second, fixed volume flag", 1, 2000, 1, false},
                         TCase{"volume flow, no flag", 2, 2.0, 0, true}}) {
    SCOPED_TRACE(c.Name);
    TPuhallinRec rec = AirFlowRecord(c.Unit, c.Flow);
    rec.Puhallin = c.Fixed;
    rec.UlosPuh = 0;
    TIlmanLammitys1f p(ProcessSetup(rec));
    p.SetIlma_i_RH(TKelvin{283.15}, TRelHumidity{50});
    const double qm = p.AirFlow().Fqm;
    const double qv = p.AirFlow().Fqv;
    if (c.Unit == 0) {
      EXPECT_DOUBLE_EQ(qm, 2.4) << "the mass flow given";
    }
    p.SetIlma_i_RH(TKelvin{313.15}, TRelHumidity{50});
    p.FanOperatingPoint(kNoStartFlow);
    if (c.MassStays) {
      EXPECT_DOUBLE_EQ(p.AirFlow().Fqm, qm);
      EXPECT_DOUBLE_EQ(p.qm_ilma, qm);
      EXPECT_GT(p.AirFlow().Fqv, qv);
    } else {
      EXPECT_DOUBLE_EQ(p.AirFlow().Fqv, 2.0);
      EXPECT_LT(p.AirFlow().Fqm, qm);
    }
    EXPECT_DOUBLE_EQ(p.AirFlow().FT, 313.15);
  }
}

TEST(ProcessBase, AirFlowOfKindOneHasNoOperatingPoint) {
  TIlmanLammitys1f p(ProcessSetup(AirFlowRecord(2, 1.0)));
  TPuhallinRec rec = AirFlowRecord(2, 1.0);
  rec.Puh_id = 1;
  p.VaihdaPuhallin(rec);
  p.SetIlma_i_RH(TKelvin{293.15}, TRelHumidity{50});
  try {
    p.FanOperatingPoint(kNoStartFlow);
    FAIL() << "no error";
  } catch (const EKDGeneralError& e) {
    EXPECT_EQ(e.ErrNum, 17);
  }
}

TEST(ProcessBase, WithoutFanTheFlowGivesTheAirResults) {
  TPuhallinRec rec = AirFlowRecord(0, 2.4);
  auto p = Coil(rec);
  p->FanOperatingPoint(kNoStartFlow);
  // Air at 20 °C, 50 %, 101325 Pa: p_s = 1e5 exp(11.78 (293.15 - 372.79) /
  // (293.15 - 43.15)) = 2345.58 Pa, p_w = 1172.79 Pa; ρ = 1.285 (273.15 /
  // 293.15) (100152.21 / 101325) + 1172.79 x 0.018 / (8.314 x 293.15)
  // = 1.183473 + 0.008662 = 1.192135 kg/m³. q_v = 2.4 / 1.192135 = 2.013196
  // m³/s on a face of 24 x 35 mm x 1.5 m = 1.26 m²: w = 1.597774 m/s. Y5 at
  // 2.5 mm fins: C = 13.15 / ln 2.5 = 14.35134, n = 0.218491 ln 2.5 +
  // 1.473933 = 1.674134; four rows: dp_N = C w^n = 31.4488 Pa.
  EXPECT_DOUBLE_EQ(p->qm_ilma, 2.4);
  EXPECT_DOUBLE_EQ(p->qm_ilma_eff, 2.4);
  EXPECT_NEAR(p->qv_ilma, 2.013196, 1e-6);
  EXPECT_NEAR(p->w_ilma, 1.597774, 1e-6);
  EXPECT_NEAR(p->p_puh, 31.4488, 1e-4);
}

// The external pressure and the resistance coefficient of the fan record,
// with the fan model's own loss coefficient added when asked for: none for
// the single-curve fan 56AC/4/6/20, 0.12 for the impeller 914-5-32 in its
// guard. No fan model has an extra pressure of its own.
TEST(ProcessBase, FanRecordSetsPressuresAndCount) {
  struct TCase {
    int32_t Puh_id;
    uint8_t UseFanESP, UseFanRes;
    double Resistance;
  };
  for (const TCase& c : {TCase{kFan, 1, 1, 0.5}, TCase{7910, 1, 1, 0.62}, TCase{7910, 0, 0, 0.5},
                         TCase{7910, 1, 0, 0.5}}) {
    SCOPED_TRACE(std::to_string(c.Puh_id) + " " + std::to_string(c.UseFanRes));
    TPuhallinRec rec = FanRecord(40);
    rec.Puh_id = c.Puh_id;
    rec.VastusK = 0.5;
    rec.PuhLkm = 3;
    rec.UseFanESP = c.UseFanESP;
    rec.UseFanRes = c.UseFanRes;
    TIlmanLammitys1f p(ProcessSetup(rec));
    ASSERT_NE(p.Fan(), nullptr);
    EXPECT_DOUBLE_EQ(p.ESP, 40);
    EXPECT_DOUBLE_EQ(p.Resistance, c.Resistance);
    EXPECT_EQ(p.FanCount, 3);
    EXPECT_EQ(p.AirFlow().FKind, c.Puh_id);
  }

  TPuhallinRec rec = FanRecord(40);
  TIlmanLammitys1f p(ProcessSetup(rec));
  rec.PuhLkm = 0;
  EXPECT_THROW(p.VaihdaPuhallin(rec), EInternalError);
}

TEST(ProcessBase, AirStatesShareTheInletHumidity) {
  auto p = Coil(FanRecord(0));
  p->SetAirStates(TAirStates{283.15, 303.15, 60});
  const double x = X_from_RH(283.15, 60, 101325);
  auto& in = dynamic_cast<TIlma&>(*p->Ilma_i);
  auto& mean = dynamic_cast<TIlma&>(*p->Ilma_m);
  auto& out = dynamic_cast<TIlma&>(*p->Ilma_o);
  EXPECT_DOUBLE_EQ(in.x, x);
  EXPECT_DOUBLE_EQ(mean.x, x);
  EXPECT_DOUBLE_EQ(out.x, x);
  EXPECT_DOUBLE_EQ(mean.T, 293.15);
  EXPECT_DOUBLE_EQ(out.T, 303.15);
  EXPECT_EQ(p->Q_ilma, 0.001);
  EXPECT_EQ(p->Q_ilma_sens, 0.001);
  EXPECT_EQ(p->Q_p, 0.001);
  // This fan sits at the coil outlet, so its air is the outlet air.
  EXPECT_DOUBLE_EQ(p->AirFlow().FT, 303.15);
  EXPECT_NEAR(p->AirFlow().FX, x, 1e-7);
}

TEST(ProcessBase, FaceShareFromReservedTubes) {
  struct Case {
    int32_t reserved;
    uint8_t inactiveFlag;
    double share;
  };
  for (const Case& c : {Case{0, 0, 1.0}, Case{1, 0, 1.0}, Case{2, 0, 22.0 / 24}, Case{1, 1, 23.0 / 24},
                        Case{3, 1, 21.0 / 24}}) {
    auto p = Coil(FanRecord(0));
    p->FMyCoil->SetGeometry(24, 4, 1.5, 4, c.reserved, 0, 10, false);
    p->FMyCoil->InactiveReservedTubes = c.inactiveFlag;
    EXPECT_DOUBLE_EQ(p->FaceShare(), c.share) << c.reserved << " " << int(c.inactiveFlag);
    p->FanOperatingPoint(kNoStartFlow);
    EXPECT_DOUBLE_EQ(p->qm_ilma_eff, c.share * p->qm_ilma);
  }
}

// The search pass by pass: each pass's fan and system pressure match the fan
// curve and the element's pressure drop; the flow moves by the step in the
// direction of the pressure surplus, the step halves at every reversal
// (and on the first move up, since the search starts as if moving down),
// and the search ends within the tolerance with the air results at the
// final flow.
TEST(FanOperatingPoint, SearchTraceFollowsTheStepAndHalvingRules) {
  const double esp = 60;
  auto p = Coil(FanRecord(esp));
  std::vector<TFanSearchPass> trace;
  p->FanSearchTrace = [&](const TFanSearchPass& pass) { trace.push_back(pass); };
  p->FanOperatingPoint(TVolumeFlow{kFanMin});

  const TElementti& e = *p->FMyCoil;
  const double rhoMean = p->Ilma_m->GetRho();
  const double nuMean = p->Ilma_m->GetNyy();
  const double rhoFan = p->Fan()->FRho;
  const double tolerance = 0.5;  // 2 % of the greatest pressure, limited to 0.5 Pa
  ASSERT_GT(0.02 * p->Fan()->MaxPressure(), 0.5);

  ASSERT_GE(trace.size(), 3u);
  EXPECT_DOUBLE_EQ(trace[0].q, kFanMin);
  double step = (kFanMax - kFanMin) / 6;
  bool lastUp = false;
  int32_t ups = 0, downs = 0;
  for (size_t k = 0; k < trace.size(); ++k) {
    const TFanSearchPass& pass = trace[k];
    EXPECT_EQ(pass.Pass, static_cast<int32_t>(k + 1));
    EXPECT_NEAR(pass.p_fan, FanCurve(pass.q) * rhoFan / 1.2, 1e-9);
    const double w = pass.q * rhoFan / rhoMean / e.FaceArea;
    const double dp = e.C * std::pow(w, e.n) * e.Rows / 4 * rhoMean / 1.2 * std::pow(1.5086e-5 / nuMean, 0.25);
    EXPECT_NEAR(pass.dp_sys, dp + esp, 1e-9);

    const double diff = pass.p_fan - pass.dp_sys;
    if (k + 1 == trace.size()) {
      EXPECT_LT(std::fabs(diff), tolerance);
      break;
    }
    ASSERT_GE(std::fabs(diff), tolerance) << "pass " << k + 1;
    const bool up = diff > 0;
    if (up != lastUp) step /= 2;
    lastUp = up;
    up ? ++ups : ++downs;
    EXPECT_DOUBLE_EQ(pass.Step, step) << "pass " << k + 1;
    const double next = std::clamp(up ? pass.q + step : pass.q - step, kFanMin, kFanMax);
    EXPECT_DOUBLE_EQ(trace[k + 1].q, next) << "pass " << k + 2;
  }
  EXPECT_EQ(p->FanPasses, static_cast<int32_t>(trace.size()));
  EXPECT_EQ(p->FanUpSteps, ups);
  EXPECT_EQ(p->FanDownSteps, downs);
  EXPECT_GT(downs, 0);  // the search did reverse

  const double q = trace.back().q;
  EXPECT_DOUBLE_EQ(p->Fan()->Fqv, q);
  EXPECT_DOUBLE_EQ(p->qm_ilma, p->Fan()->Fqm);
  EXPECT_DOUBLE_EQ(p->qv_ilma, p->qm_ilma / rhoMean);
  EXPECT_DOUBLE_EQ(p->w_ilma, p->qv_ilma / e.FaceArea);
  EXPECT_NEAR(p->p_puh, FanCurve(q), 1e-9);
  EXPECT_FALSE(p->Notes.Contains(303));
  EXPECT_FALSE(p->Notes.Contains(304));
}

TEST(FanOperatingPoint, TooWeakFanFailsBeforeAnyPass) {
  auto p = Coil(FanRecord(300));  // above the curve's 237 Pa at the smallest flow
  int32_t passes = 0;
  p->FanSearchTrace = [&](const TFanSearchPass&) { ++passes; };
  try {
    p->FanOperatingPoint(kNoStartFlow);
    FAIL() << "no error";
  } catch (const EHTLowFanPressure& e) {
    EXPECT_EQ(e.ErrNum, 302);
  }
  EXPECT_EQ(passes, 0);
  EXPECT_EQ(p->FanPasses, 0);
}

TEST(FanOperatingPoint, SearchWithoutEndStopsAtPassFiftyOnTheLastFlow) {
  // The yield hook moves the external pressure between passes, so that the
  // search never meets its tolerance.
  auto p = Coil(FanRecord(40));
  p->ShareCPU2 = 1;
  YieldHookGuard guard;
  int32_t yields = 0;
  SetYieldHook([&] { p->ESP = (++yields % 2) ? 20 : 120; });
  std::vector<TFanSearchPass> trace;
  p->FanSearchTrace = [&](const TFanSearchPass& pass) { trace.push_back(pass); };
  p->FanOperatingPoint(kNoStartFlow);

  EXPECT_EQ(yields, 49);
  ASSERT_EQ(trace.size(), 49u);
  EXPECT_EQ(p->FanPasses, 50);
  EXPECT_TRUE(p->Notes.Contains(303));
  // The fan is at the flow the search reached, and the results follow it.
  const double last = std::clamp(trace.back().q + (trace.back().p_fan > trace.back().dp_sys ? 1 : -1) *
                                                      trace.back().Step,
                                 kFanMin, kFanMax);
  EXPECT_DOUBLE_EQ(p->Fan()->Fqv, last);
  EXPECT_DOUBLE_EQ(p->qm_ilma, p->Fan()->Fqm);
  EXPECT_GT(p->w_ilma, 0);
}

TEST(FanOperatingPoint, FanStrongerThanTheCoilEndsAtItsLargestFlow) {
  // The fan FB056-SDK.4F.6L (700) keeps 0.7 Pa at its largest flow of
  // 1.64927 m³/s; one row of a large face with wide fins needs less.
  TPuhallinRec rec = FanRecord(0);
  rec.Puh_id = 1546;
  auto p = Coil(rec, 1, 48, 3.0);
  p->FMyCoil->SetLJ(105);
  std::vector<TFanSearchPass> trace;
  p->FanSearchTrace = [&](const TFanSearchPass& pass) { trace.push_back(pass); };
  p->FanOperatingPoint(kNoStartFlow);
  EXPECT_TRUE(p->Notes.Contains(304));
  ASSERT_GE(trace.size(), 2u);
  EXPECT_DOUBLE_EQ(trace.back().q, 1.64927);
  EXPECT_GT(trace.back().p_fan - trace.back().dp_sys, 0.5);
  // The flow is held at the fan's largest, not one step beyond it.
  EXPECT_DOUBLE_EQ(p->Fan()->Fqv, 1.64927);
  EXPECT_DOUBLE_EQ(p->qm_ilma, p->Fan()->Fqm);
  // The curve at 1.64927 m³/s: -5.292 q² - 38.382 q + 78.434 = 0.73699 Pa.
  EXPECT_NEAR(p->p_puh, 0.73699, 1e-5);
}

TEST(FanOperatingPoint, ImpellerFanPressureIsItsCurveAtTheFlowSetAgain) {
  // The impeller fan 914-5-32 with its motor on a large coil. The search
  // ends where the fan meets the coil; the pressure it then reports is its
  // curve's at the flow found, at 1.2 kg/m³, once its speed settled there
  // (a second speed iteration), not the search's last pressure.
  TPuhallinRec rec = FanRecord(0);
  rec.Puh_id = 7910;
  auto p = Coil(rec, 4, 64, 3.5);
  std::vector<TFanSearchPass> trace;
  p->FanSearchTrace = [&](const TFanSearchPass& pass) { trace.push_back(pass); };
  p->FanOperatingPoint(kNoStartFlow);
  ASSERT_FALSE(trace.empty());
  TPuhallin& fan = *p->Fan();
  const TFanSearchPass& last = trace.back();
  EXPECT_NEAR(last.p_fan, last.dp_sys, 0.5) << "the search's tolerance";
  EXPECT_DOUBLE_EQ(fan.Fqv, last.q);

  // The fan laws at the speed n the fan settled to: the impeller's fit at
  // the reference flow q n_ref / n, times (n / n_ref)², less the dynamic
  // pressure 1.2 / 2 v². The speed is settled to 1 %, the pressure so to
  // about 3 %; the search's last pressure at 1.2 kg/m³ lies outside.
  auto& impeller = dynamic_cast<TPuhSiipi&>(fan);
  const double r = fan.FSpeed / fan.FRpm;
  const double v = fan.Fqv / fan.FArea;
  const double byLaws = r * r * EvalCurveFitExtended(impeller.Model().PressureFit, fan.Fqv / r) - 0.6 * v * v;
  EXPECT_NEAR(p->p_puh, byLaws, 0.03 * byLaws);
  EXPECT_GT(std::fabs(last.p_fan * 1.2 / fan.FRho - byLaws), 0.03 * byLaws) << "the check tells the two apart";
  EXPECT_DOUBLE_EQ(p->qm_ilma, fan.Fqm);
}

TEST(ProcessErrors, RecordAndFlagErrorsGiveTheirTexts) {
  TLSProsessiSetup s = ProcessSetup(FanRecord(0));
  s.Ilma = LiquidRecord(AineVesi, 0);
  try {
    TIlmanJaahdytys1f p(s);
    FAIL() << "water accepted as air";
  } catch (const EInternalError& e) {
    EXPECT_STREQ(e.what(),
                 "KD- I-error: Illegal type of \"Valiaine_i\" in TIlmanJaahdytys1f.Create() in module PHTGlob");
  }

  auto p = Coil(FanRecord(0));
  p->SetFluid_qm(TKelvin{323.15}, TMassFlow{1.0});
  p->VaihdaPutkitusTapa(3);
  try {
    p->Laske(kNoStartCapacity, kNoStartFlow);
    FAIL() << "mode 3 accepted";
  } catch (const EInternalError& e) {
    EXPECT_STREQ(e.what(),
                 "KD- I-error: Illegal \"CurrElem.FPutkitusTapa \" in TIlmanLammitys1f.Create(), module PHTGlob");
  }
}

TEST(ProcessErrors, ConstantCoefficientOutsideItsRange) {
  SetTextLookup([](int32_t n) { return n == TextHTAlfaSRange ? std::string("%s ... %s W/(m2K)") : std::string(); });
  struct Case {
    double alfa;
    int32_t err;
  };
  for (const Case& c : {Case{9.99, 2}, Case{500001, 3}}) {
    TLSProsessiSetup s = ProcessSetup(FanRecord(0));
    s.Korjaus.Const = c.alfa;
    try {
      TLSProsessiVakioAlfaS p(s);
      FAIL() << c.alfa << " accepted";
    } catch (const EKDGeneralError& e) {
      EXPECT_EQ(e.ErrNum, c.err);
      EXPECT_EQ(e.ExtraText, "10 ... 500000 W/(m2K)");
    }
  }
  for (double ok : {10.0, 500000.0}) {
    TLSProsessiSetup s = ProcessSetup(FanRecord(0));
    s.Korjaus.Const = ok;
    TLSProsessiVakioAlfaS p(s);
    EXPECT_EQ(p.AlfaS, ok);
  }
  SetTextLookup(nullptr);
}
