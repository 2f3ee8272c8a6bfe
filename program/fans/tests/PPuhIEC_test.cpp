/*
 * Checks the electric motor models, which turn a shaft load into speed, efficiency, power factor,
 * input power and current. CreateMotor() picks the class from the motor id and returns a motor
 * already at its starting load; SetLoad() then works out a new point from the fits and the network
 * in force. Range checks are separate: SetLoad() takes loads outside the motor's range as long as
 * the fits stay positive, and CheckLoad() judges them against the air. SetVerkko() changes the
 * network without any calculation, so new values appear after the next SetLoad().
 */
#include "PPuhIEC.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>

namespace {

void UseTestTexts() {
  SetTextLookup([](int32_t n) -> std::string {
    // The full stop belongs to this text and shows up in the middle of the expected message,
    // before " Module:".
    if (n == 119000) return "Network not allowed.";
    return "text " + std::to_string(n);
  });
}

// Expected values below were worked out from the motor table's fits:
// speed at the load clamped into the range with the frequency conversion,
// efficiency and power factor at the load, input power = load / efficiency,
// current = input power / (phase factor x power factor x voltage).
struct TLoadCase {
  const char* what;
  int32_t motorId;
  uint8_t network;  // stored directly: some cases show a conversion that
                    // the motor's allowed networks never reach
  double load;
  double rpm, eta, cosPhi, pIn, current;
};

// First row traced: 600 W / 0.7187692 = 834.76 W input, and 834.76 / (1.732051 x 0.4136596 x 400
// V) = 2.9127 A. On network 4 a 50 Hz speed is multiplied by 60 / 50, so motor 7910 at 1000 W goes
// from 977.80 to 1173.35 rpm. Motor 1 has a separate fit for input power: 2576.39 W, where load /
// efficiency would give about 2579 W. In the last row the speed is that of the maximum load, but
// efficiency and input power still use the full 1500 W.
const TLoadCase kLoadCases[] = {
    {"50 Hz fit on network 1", 7911, 1, 600, 750.468660, 0.71876920, 0.41365960, 834.760310, 2.91271516},
    {"50 Hz fit on network 4", 7910, 4, 1000, 1173.354720, 0.74050280, 0.50595000, 1350.433786, 3.50229192},
    {"60 Hz fit on network 4, efficiency / 1.07", 7340, 4, 150, 1727.399437, 0.63915689, 0.57321650,
     234.684162, 0.53721947},
    {"60 Hz fit on network 1", 7450, 1, 300, 1438.623667, 0.69728600, 0.61948630, 430.239529, 1.00243896},
    {"fit without conversion on network 4", 7951, 4, 600, 736.305064, 0.77264717, 0.45489560, 776.551089,
     2.23998415},
    {"input power from its own fit", 1, 4, 2000, 1596.000960, 0.77546440, 0.73119960, 2576.390000, 4.62340893},
    {"current at 460 V", 7010, 4, 5000, 880.360825, 0.84564538, 0.63212951, 5912.643938, 11.73970419},
    {"efficiency fit times 0.0095", 7610, 1, 1000, 1441.220000, 0.73682000, 0.66310000, 1357.183573, 2.95419324},
    {"constant fits, 50 Hz speed on network 4", 7012, 4, 2000, 678.0, 0.77, 0.62, 2597.402597, 5.49710749},
    {"load above the range: speed at the maximum", 7911, 1, 1500, 704.519400, 0.64410250, 0.67362550,
     2328.821888, 4.98996028},
};

TEST(IECMotor, LoadPointFollowsTheFitsAndTheNetwork) {
  for (const TLoadCase& c : kLoadCases) {
    SCOPED_TRACE(c.what);
    auto m = CreateMotor(c.motorId);
    // Writing the field skips the check in SetVerkko(). It must come before SetLoad(), which reads
    // the network while it works out the point.
    m->Verkko = c.network;
    m->SetLoad(c.load);
    EXPECT_DOUBLE_EQ(m->Load, c.load);
    EXPECT_DOUBLE_EQ(m->Load2, c.load * c.load);
    // Speed, input power and current are compared relative to their size, because they range from
    // below 1 to thousands; efficiency and power factor stay near 1 and take a fixed tolerance.
    EXPECT_NEAR(m->RPM, c.rpm, 1e-6 * c.rpm);
    EXPECT_NEAR(m->Eta, c.eta, 1e-7);
    EXPECT_NEAR(m->CosPhi, c.cosPhi, 1e-7);
    EXPECT_NEAR(m->P_in, c.pIn, 1e-6 * c.pIn);
    EXPECT_NEAR(m->I, c.current, 1e-6 * c.current);
  }
}

TEST(IECMotor, ConstantSpeedModelOnItsOwnNetwork) {
  auto m = CreateMotor(7012);
  EXPECT_EQ(m->Verkko, 1);
  for (double load : {800.0, 1700.0, 3000.0}) {
    m->SetLoad(load);
    EXPECT_DOUBLE_EQ(m->RPM, 565.0);
    EXPECT_DOUBLE_EQ(m->Eta, 0.77);
    EXPECT_DOUBLE_EQ(m->CosPhi, 0.62);
  }
}

// Motor id, class, name and the network it starts on.
struct TMotorIdCase {
  int32_t motorId;
  // A reference is enough here, because type_info objects live until the program ends.
  const std::type_info& cls;
  const char* name;
  uint8_t network;
};

// Several ids may share one class and differ just in the starting network, such as 7541 on network
// 1 and 7543 on network 4. A new id needs a row here, and a new class also changes the class count
// below.
const TMotorIdCase kMotorIds[] = {
    {1, typeid(TIECDefault_1400), "DEFAULT IEC - TEST", 1},
    {2, typeid(TIECBC1802_880), "B&C 1802 - TEST", 4},
    {7910, typeid(TIECWevra_950), "VEM/KPER 112M6 2.5kW, 6 pole", 1},
    {7950, typeid(TIECWevra_950), "VEM/KPER 112M6 2.5kW, 6 pole", 1},
    {7911, typeid(TIECWevra_720), "Brook&Hansen 1.2kW WUD 100LB, 8 pole", 1},
    {7912, typeid(TIECWevra_600), "Brook&Hansen 0.55kW WUD 100LB, 10 pole", 1},
    {7913, typeid(TIECWevra_500), "Brook&Hansen 0.37kW WUD 100LB, 12 pole", 1},
    {7914, typeid(TIECWevra_350), "ABB 0.14kW MT 90L, 16 pole", 1},
    {7020, typeid(TIECBH_WUA_DA160LV_950), "B&H 11kW WUA-DA60LV, 6 pole 50Hz", 1},
    {7010, typeid(TIECBrookHansen_UDFNV160L_60Hz), "Brook&Hansen 7.8kW UDFNV160L, 8 pole 60Hz", 4},
    {7011, typeid(TIECWevraIso_750), "Brook&Hansen 5.5kW UDNV 160MB, 8 pole", 1},
    {7041, typeid(TIECWevraMaxIso_750), "Brook&Hansen 5.5kW WU-DA 160MM, 8 pole", 1},
    {7012, typeid(TIECWevraIso_600), "Brook&Hansen 3.0kW UDNV 160MA, 10 pole", 1},
    {7013, typeid(TIECWevraIso_500), "Brook&Hansen 1.5kW UD 132M, 12 pole", 1},
    {7014, typeid(TIECWevraIso_375), "Brook&Hansen 0.75kW UD 132M, 16 pole", 1},
    {7710, typeid(TIEC_VEM_KPER100LX4), "VEM KPER100LX4 3kW", 1},
    {7711, typeid(TIEC_VEM_KPER90L6), "VEM KPER90L6/S42 1.2kW", 1},
    {7610, typeid(TIEC_VEM_KPER90L4), "VEM KPER90L4 1.5kW", 1},
    {7611, typeid(TIEC_VEM_KPER80G6), "VEM KPER80G6 0.55kW", 1},
    {7063, typeid(TIECBrookHansen_U_DF180LB_475), "Brook&Hansen 11kW U-DF180LB 12 pole", 1},
    {7073, typeid(TIECBrookHansen_U_DF180LB_475), "Brook&Hansen 11kW U-DF180LB 12 pole", 1},
    {7083, typeid(TIECBrookHansen_U_DF180LB_475), "Brook&Hansen 11kW U-DF180LB 12 pole", 1},
    {7093, typeid(TIECBrookHansen_U_DF180LB_475), "Brook&Hansen 11kW U-DF180LB 12 pole", 1},
    {7540, typeid(TIECBrookHansen_WU_DA80MG), "B&H WU-DA80MG", 1},
    {7450, typeid(TIECBrookHansen_WU_DA71SK_P_60Hz), "B&H WU-DA71SK-P", 4},
    {7340, typeid(TIECBrookHansen_U_DA63SG_P_60Hz), "B&H U-DA63SG-P", 4},
    {7541, typeid(TIEC_VEM_K21R90S4), "VEM K21R90S4 1,1 kW", 1},
    {7543, typeid(TIEC_VEM_K21R90S4), "VEM K21R90S4 1,1 kW", 4},
    {7542, typeid(TIEC_VEM_K21R90L4), "VEM K21R90L4 1,5 kW", 1},
    {7544, typeid(TIEC_VEM_K21R90L4), "VEM K21R90L4 1,5 kW", 4},
    {7630, typeid(TIEC_VEM_K21R90L4), "VEM K21R90L4 1,5 kW", 1},
    {7632, typeid(TIEC_VEM_K21R90L4), "VEM K21R90L4 1,5 kW", 4},
    {7631, typeid(TIEC_VEM_K21R100LX4), "VEM K21R100LX4 3,0 kW", 1},
    {7633, typeid(TIEC_VEM_K21R100LX4), "VEM K21R100LX4 3,0 kW", 4},
    {7720, typeid(TIEC_VEM_K21R100LX4), "VEM K21R100LX4 3,0 kW", 1},
    {7722, typeid(TIEC_VEM_K21R100LX4), "VEM K21R100LX4 3,0 kW", 4},
    {7721, typeid(TIEC_VEM_K21R112M4), "VEM K21R112M4 4,0 kW", 1},
    {7723, typeid(TIEC_VEM_K21R112M4), "VEM K21R112M4 4,0 kW", 4},
    {7730, typeid(TIEC_VEM_K21R112M4), "VEM K21R112M4 4,0 kW", 1},
    {7732, typeid(TIEC_VEM_K21R112M4), "VEM K21R112M4 4,0 kW", 4},
    {7731, typeid(TIEC_VEM_K11R132S4), "VEM K11R132S4 5,5 kW", 1},
    {7733, typeid(TIEC_VEM_K11R132S4), "VEM K11R132S4 5,5 kW", 4},
    {7951, typeid(TIECWevra_8_pole), "ATB / YA100L/8F-11, 1.2kW, 8 pole", 1},
    {7952, typeid(TIECWevra_10_pole), "ATB / YA100L/10A-11, 0.55kW, 10 pole", 1},
    {7953, typeid(TIECWevra_12_pole), "ATB / YA100L/12A-11, 0.37kW, 12 pole", 1},
    {7954, typeid(TIECWevra_16_pole), "ATB / A90L/16D-12, 0.14kW, 16 pole", 1},
};

TEST(IECMotor, CreateMotorMakesTheClassOfEveryIdOnItsStartingNetwork) {
  std::set<std::string> classes;
  for (const TMotorIdCase& c : kMotorIds) {
    SCOPED_TRACE(c.motorId);
    auto m = CreateMotor(c.motorId);
    // typeid compares the exact class; a dynamic_cast would also accept a class derived from the
    // expected one.
    EXPECT_EQ(typeid(*m), c.cls);
    EXPECT_EQ(m->Name, c.name);
    // The motor keeps the id it was asked for, even where ids share a class: 7950 stays 7950
    // although it makes the same class as 7910.
    EXPECT_EQ(m->MotorId, c.motorId);
    EXPECT_EQ(m->Verkko, c.network);
    EXPECT_FLOAT_EQ(m->FanFigure, 0.5F);
    classes.insert(typeid(*m).name());
  }
  EXPECT_EQ(classes.size(), 31U);
}

TEST(IECMotor, CreateMotorRejectsAnUnknownIdWithItsText) {
  for (int32_t id : {0, 3, 7915, 7021}) {
    try {
      CreateMotor(id);
      // Reached when CreateMotor() returns instead of throwing, which would otherwise let the test
      // pass unnoticed.
      ADD_FAILURE() << id;
    } catch (const EInternalError& e) {
      EXPECT_STREQ(e.what(), "KD: Internal error:  UNKNOWN MOTOR TYPE! CreateMotor(), module PPuhIEC");
    }
  }
}

TEST(IECMotor, ConstructionSetsTheStartingLoadPointAndMaximumCurrent) {
  auto m = CreateMotor(7910);  // 500 to 2500 W, rated current 5.781 A
  EXPECT_DOUBLE_EQ(m->MinLoad, 500);
  EXPECT_DOUBLE_EQ(m->MaxLoad, 2500);
  EXPECT_DOUBLE_EQ(m->MinAirT, 223.15);
  EXPECT_DOUBLE_EQ(m->MaxAirT, 333.15);
  EXPECT_EQ(m->AllowedNetworks, (1 << 1) | (1 << 4));
  // The starting load is 2250 W, and the speed fit gives 988.92 - 7.98 - 38.37 = 942.57 rpm there.
  EXPECT_DOUBLE_EQ(m->Load, 0.9 * 2500);
  EXPECT_NEAR(m->RPM, 988.92 - 0.0035452 * 2250 - 7.5792e-06 * 2250 * 2250, 1e-9);
  // The maximum current comes from the rated current and not from the load point: 5.781 x 1.453 /
  // 1.2 = 7.0 A.
  EXPECT_FLOAT_EQ(m->I_max, static_cast<float>(5.781F * 1.453 / 1.2));
}

// A motor whose range is too narrow for 0.9 x maximum: it starts in the
// middle of its range.
class TNarrowMotor : public TIECMoottori {
 public:
  // The limits, the allowed networks and the rated current must be in place before the two calls:
  // SetVerkko() checks against the networks, and InitLoadPoint() needs the rest. Here 0.9 x 104 =
  // 93.6 W is below the minimum of 100 W, so the motor starts at (100 + 104) / 2 = 102 W.
  TNarrowMotor() : TIECMoottori(99) {
    MinLoad = 100;
    MaxLoad = 104;
    AllowedNetworks = 1 << 1;
    RatedCurrent = 1.2F;
    SetVerkko(1);
    InitLoadPoint();
  }
  double Efficiency() override { return 0.5; }
  double PowerFactor() override { return 0.8; }
  // The load comes in as an argument, so the speed can be asked for at a load clamped into the
  // range while Load itself keeps the full value.
  double Speed(double load) override { return 1000 - load; }
};

TEST(IECMotor, NarrowRangeStartsInItsMiddle) {
  TNarrowMotor m;
  EXPECT_DOUBLE_EQ(m.Load, 102);
  EXPECT_DOUBLE_EQ(m.RPM, 898);
  // 102 W / 0.5 = 204 W, which at 400 V and power factor 0.8 draws about 0.368 A.
  EXPECT_DOUBLE_EQ(m.P_in, 204);
  EXPECT_NEAR(m.I, 204 / (1.7320510 * 0.8 * 400), 1e-6);
  EXPECT_FLOAT_EQ(m.I_max, static_cast<float>(1.2F * 1.453 / 1.2));
}

struct TCheckCase {
  double load;
  float airT, airDensity;
  int32_t error;  // 0: none
};

TEST(IECMotor, CheckLoadBoundaries) {
  // Motor 7910: 500 to 2500 W.
  const TCheckCase cases[] = {
      {2750, 253.15F, 1.39F, 0},    // 1.1 x max, allowed 1.158 x max when cold
      {2750, 293.15F, 1.39F, 105},  // not scaled from 293.15 K on
      {2500, 293.15F, 1.2F, 0},     // at the maximum
      {2500.01, 293.15F, 1.2F, 105},
      {2500, 273.15F, 1.1F, 105},   // thin cold air lowers the maximum
      {500, 293.15F, 1.2F, 0},      // at the minimum
      {499.99, 293.15F, 1.2F, 104},
      {499.99, 253.15F, 1.39F, 104},
  };
  // Below 293.15 K the maximum is scaled by density / 1.2: 1.39 / 1.2 = 1.158 allows up to about
  // 2896 W, while 1.1 / 1.2 = 0.917 lowers it to about 2292 W. From 293.15 K on it stays at 2500
  // W. The minimum is not scaled, so 499.99 W fails in cold air too. Error 104 means too little
  // load and 105 too much.
  auto m = CreateMotor(7910);
  for (const TCheckCase& c : cases) {
    SCOPED_TRACE(c.load);
    // Loads outside 500 to 2500 W are accepted here without an error; the range is judged in
    // CheckLoad() alone.
    m->SetLoad(c.load);
    if (c.error == 0) {
      EXPECT_NO_THROW(m->CheckLoad(c.airT, c.airDensity));
    } else {
      try {
        m->CheckLoad(c.airT, c.airDensity);
        ADD_FAILURE() << "no error";
      } catch (const EMotorErr& e) {
        EXPECT_EQ(e.ErrNum, c.error);
      }
    }
  }
}

TEST(IECMotor, SetVerkkoStoresOnlyAllowedNetworksAndComputesNothing) {
  UseTestTexts();
  auto m = CreateMotor(7910);  // networks 1 and 4
  const double rpm = m->RPM;
  m->SetVerkko(4);
  EXPECT_EQ(m->Verkko, 4);
  EXPECT_DOUBLE_EQ(m->RPM, rpm);
  // Setting the same load again is what brings in the new network: 942.57 rpm x 60 / 50 = 1131.09
  // rpm.
  m->SetLoad(m->Load);
  EXPECT_NEAR(m->RPM, rpm * 1.2, 1e-9);
  // Unlike a fan, a motor has no default behind network 0 and refuses it. 8 and 255 must be
  // refused as well and not wrap round to a bit that is set.
  for (uint8_t n : {0, 2, 3, 5, 8, 255}) {
    SCOPED_TRACE(n);
    try {
      m->SetVerkko(n);
      ADD_FAILURE() << "no error";
    } catch (const EInternalError& e) {
      EXPECT_STREQ(e.what(), "Network not allowed. Module: PPuhIEC, TIECMoottori.SetVerkko()");
    }
    EXPECT_EQ(m->Verkko, 4);
  }
}

// Far outside the fitted range a fit turns negative; the motor then reports
// its load error instead of an infinite or negative power, and keeps its
// previous load point.
TEST(IECMotor, LoadWhereAFitIsNotPositiveRaisesTheLoadError) {
  struct {
    int32_t motorId;
    double load;
    int32_t error;
  } const cases[] = {
      {7010, 20, 104},    // power factor -0.0036 at 20 W
      {7912, 2000, 105},  // efficiency -2.58 at 2000 W
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.motorId);
    auto m = CreateMotor(c.motorId);
    // The whole point is saved because SetLoad() must check its fits before it stores anything; a
    // half-changed motor would mix the new load with the old speed and current.
    const double load = m->Load, rpm = m->RPM, pIn = m->P_in, current = m->I;
    try {
      m->SetLoad(c.load);
      ADD_FAILURE() << "no error";
    } catch (const EMotorErr& e) {
      // The number tells on which side of the range the fit failed: 104 at the low load, 105 at
      // the high one.
      EXPECT_EQ(e.ErrNum, c.error);
    }
    EXPECT_DOUBLE_EQ(m->Load, load);
    EXPECT_DOUBLE_EQ(m->RPM, rpm);
    EXPECT_DOUBLE_EQ(m->P_in, pIn);
    EXPECT_DOUBLE_EQ(m->I, current);
  }
}

}  // namespace
