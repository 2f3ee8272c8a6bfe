/*
 * Checks pipe sizing for headers and their connections against worked numbers: the flow, pressure
 * drop, volume and weight of given pipes, the choice of table rows under limits, and evaporator
 * connections sized by circuits or, for ammonia in steel, by capacity. Helpers in the anonymous
 * namespace fill the parameter structs, which go in through SetData, Reset, Force or LiuosYhde,
 * and the tests then read the public result fields. An input that gives no size shows up as false,
 * a null pointer or the Failed flag, while an unknown material throws from Reset and Force. The
 * copy and record tests check that results and failures outlive a round trip.
 */
#include "PYhde1.h"

#include <gtest/gtest.h>

#include <cmath>

#include "PTypes.h"
#include "UserLocale.h"
#include "platform/Locale.h"

namespace {

// Turns a squared diameter into a circle's area, kPi4 * d * d.
constexpr double kPi4 = 3.14159265358979323846 / 4.0;

// The item codes and the size text stay the same whatever the material and diameters, so a test
// that reads them back checks that they are passed through, not that they fit the pipe. That is
// why the steel copy further down still expects connection item 5918, a copper code.
TTukkiJaYhdeData HeaderData(uint8_t material, double L, double D_h, double d_h, double D_c,
                            double d_c, double q, double nu, double rho) {
  TTukkiJaYhdeData d;
  d.Material = material;
  d.HeaderItem = "240";
  d.SecondItem = "31625";
  d.ConnectionItem = "5918";
  d.SizeText = "R 1";
  d.L = L;
  d.D_h = D_h;
  d.d_h = d_h;
  d.D_c = D_c;
  d.d_c = d_c;
  d.q = q;
  d.nu = nu;
  d.rho = rho;
  return d;
}

// The fluid is water-like, so velocity and pressure drop per metre depend on q and the row's bore
// alone. Tests vary the two limits to decide which of them rejects a row.
TYhdeValintaParams Selection(uint8_t material, double q, double vLimit, double dpLimit) {
  TYhdeValintaParams p;
  p.Material = material;
  p.L = 1.5;
  p.q = q;
  p.nu = 1e-6;
  p.rho = 1000.0;
  p.DpLimit = dpLimit;
  p.VLimit = vLimit;
  return p;
}

// The defaults are 263.15 K, which is -10 °C, and 20 kW. Tubes are 10 mm inside, so sizing by
// circuits needs a bore of 10 * sqrt(circuits / 1.2) mm: 24.2 mm for 7 circuits and 70.7 mm for
// 60.
THoyrystinYhdeParams Evaporator(uint8_t material, int32_t circuits, uint8_t direction,
                                uint8_t refrigerant = 15, double T = 263.15, double Q = 20000.0) {
  THoyrystinYhdeParams p;
  p.Circuits = circuits;
  p.Direction = direction;
  p.L = 1.5;
  p.d_i = 0.010;
  p.Material = material;
  p.Refrigerant = refrigerant;
  p.T = T;
  p.Q = Q;
  return p;
}

}  // namespace

TEST(MaxVelocity_T, ByTemperature) {
  // The warmer cases lie on a line falling 0.025 m/s per kelvin: 2.75025 - 0.025 * 30 = 2.00025 at
  // 363.15 K. Carried back to 303.15 K that line would give 3.50025, so the 3.5 expected there is
  // the upper limit and not a point on the line.
  const struct {
    double T, v;
  } cases[] = {{250.0, 3.5}, {303.15, 3.5}, {333.15, 2.75025}, {363.15, 2.00025}, {363.16, 2.0}};
  for (const auto& c : cases) EXPECT_NEAR(MaxVelocity_T(c.T), c.v, 1e-9) << c.T;
}

TEST(TTukkiJaYhde, CopperHeaderOfOneRowAndItsPressureDrop) {
  // Copper row 3 as header and connection: r = 1, c = 0, so
  // dp = rho/2 ((2/3 v)^2 f L/d + 2 v^2); v = 1.94281 m/s, Re = 49735.9,
  // f = 0.3164 / (2/3 Re)^0.25.
  TTukkiJaYhde h;
  ASSERT_TRUE(h.SetData(HeaderData(0, 1.0, 0.028, 0.0256, 0.028, 0.0256, 0.001, 1e-6, 1000.0)));
  EXPECT_NEAR(h.v_h, 1.9428094, 1e-6);
  EXPECT_DOUBLE_EQ(h.v_h, h.v_c);
  EXPECT_NEAR(h.Re, 49735.92, 0.01);
  const double f = 0.3164 / std::pow(2.0 / 3.0 * h.Re, 0.25);
  const double v = h.v_h;
  EXPECT_NEAR(h.dp, 500.0 * (std::pow(2.0 / 3.0 * v, 2) * f * 1.0 / 0.0256 + 2.0 * v * v), 1e-9);
  EXPECT_NEAR(h.dp, 4542.753, 0.001);
  // Volume and weight count the header's length plus a 0.1 m connection piece. Both pipes have the
  // same section here, so V = pi/4 * 0.0256^2 * 1.1, and W is the metal section over the same 1.1
  // m times 8950 kg/m³.
  EXPECT_NEAR(h.V, 0.00056619039, 1e-11);
  EXPECT_NEAR(h.W, 0.99467599, 1e-7);
  EXPECT_EQ(h.SizeText, "R 1");
}

TEST(TTukkiJaYhde, SteelHeaderOneSizeAboveTheConnection) {
  // Header 48.3 x 43.1, connection 42.4 x 37.2, L 2 m, 2 l/s, nu 1.5e-6,
  // rho 1050: r = 0.74496, c = 0.10105.
  TTukkiJaYhde h;
  ASSERT_TRUE(
      h.SetData(HeaderData(1, 2.0, 0.0483, 0.0431, 0.0424, 0.0372, 0.002, 1.5e-6, 1050.0)));
  EXPECT_NEAR(h.v_h, 1.37083623, 1e-7);
  EXPECT_NEAR(h.v_c, 1.84015427, 1e-7);
  EXPECT_NEAR(h.dp, 2598.381, 0.001);
  EXPECT_NEAR(h.V, 0.0030266135, 1e-10);
  // The two sections differ, so each has its own length: 2 m of 48.3 x 43.1 and 0.1 m of 42.4 x
  // 37.2, at 7850 kg/m³ for steel.
  EXPECT_NEAR(h.W, 6.1157566, 1e-6);
}

TEST(TTukkiJaYhde, FailuresOfSetData) {
  // Connection wider than the header: CalcDp gives -1 and SetData fails.
  TTukkiJaYhde wide;
  EXPECT_FALSE(
      wide.SetData(HeaderData(0, 1.0, 0.028, 0.0256, 0.042, 0.039, 0.001, 1e-6, 1000.0)));
  EXPECT_DOUBLE_EQ(wide.CalcDp(), -1.0);
  EXPECT_DOUBLE_EQ(wide.dp, -1.0);

  // A zero diameter or viscosity stores the values and computes no flow.
  TTukkiJaYhde h;
  EXPECT_FALSE(h.SetData(HeaderData(0, 1.0, 0.028, 0.0256, 0.0, 0.0, 0.001, 1e-6, 1000.0)));
  EXPECT_DOUBLE_EQ(h.v_h, 0.0);
  EXPECT_DOUBLE_EQ(h.dp, 0.0);
  EXPECT_DOUBLE_EQ(h.d_h, 0.0256);
  ASSERT_TRUE(h.SetData(HeaderData(0, 1.0, 0.028, 0.0256, 0.028, 0.0256, 0.001, 1e-6, 1000.0)));
  const double v = h.v_h;
  // The flow is doubled as well, so a velocity worked out anew would be 2v. Finding v unchanged
  // shows that the results belong to the earlier call, which is why a caller must look at the
  // return value before using them.
  EXPECT_FALSE(h.SetData(HeaderData(0, 1.0, 0.028, 0.0256, 0.028, 0.0256, 0.002, 0.0, 1000.0)));
  EXPECT_DOUBLE_EQ(h.v_h, v);  // keeps its former velocity

  // No flow: no pressure drop, success.
  EXPECT_TRUE(h.SetData(HeaderData(0, 1.0, 0.028, 0.0256, 0.028, 0.0256, 0.0, 1e-6, 1000.0)));
  EXPECT_DOUBLE_EQ(h.dp, 0.0);
}

TEST(TYhdeValinta, CopperRowByVelocityAndPressureDropLimits) {
  // 2 l/s of water: row 4 (32.0 mm) 2.487 m/s and 1820 Pa/m, row 5 (39.0 mm)
  // 1.674 m/s and 711 Pa/m.
  const struct {
    double vLimit, dpLimit;
    int32_t row;
    const char* name;
  } cases[] = {
      {3.5, 2000.0, 4, "R1 1/4"},
      {3.5, 900.0, 5, "R1 1/2"},  // the pressure drop decides
      {2.0, 2000.0, 5, "R1 1/2"},  // the velocity decides
  };
  for (const auto& c : cases) {
    TYhdeValinta sel;
    ASSERT_TRUE(sel.Reset(Selection(0, 0.002, c.vLimit, c.dpLimit))) << c.vLimit << c.dpLimit;
    EXPECT_EQ(sel.ConnectionRowNo, c.row);
    // Copper uses one row for both pipes, which makes d_h equal to the connection row's bore
    // below. Steel and material 2 take the header from the next row.
    EXPECT_EQ(sel.HeaderRowNo, c.row);
    EXPECT_EQ(sel.Name, c.name);
    EXPECT_EQ(sel.SizeText, c.name);
    EXPECT_DOUBLE_EQ(sel.d_h, sel.ConnectionRow().d_i);
    EXPECT_EQ(sel.ConnectionItem, sel.ConnectionRow().ConnectionItem);
    EXPECT_EQ(sel.HeaderItem, sel.HeaderRow().HeaderItem);
    EXPECT_DOUBLE_EQ(sel.L, 1.5);
  }
  TYhdeValinta row4;
  ASSERT_TRUE(row4.Reset(Selection(0, 0.002, 3.5, 2000.0)));
  EXPECT_EQ(row4.HeaderItem, "240");
  EXPECT_EQ(row4.SecondItem, "31625");
  EXPECT_EQ(row4.ConnectionItem, "5926");
  EXPECT_NEAR(row4.DpPerM, 1820.3, 0.1);
}

TEST(TYhdeValinta, SteelTakesTheNextRowAsHeader) {
  // 60 l/s: rows 1 to 9 exceed 3.5 m/s, row 10 (159.3 mm) carries 3.01 m/s.
  TYhdeValinta sel;
  ASSERT_TRUE(sel.Reset(Selection(1, 0.06, 3.5, 1000.0)));
  EXPECT_EQ(sel.ConnectionRowNo, 10);
  EXPECT_EQ(sel.HeaderRowNo, 11);
  EXPECT_EQ(sel.Name, "DN 150");
  EXPECT_EQ(sel.HeaderItem, "14332");  // DN 200
  EXPECT_DOUBLE_EQ(sel.D_h, 0.2191);
  EXPECT_DOUBLE_EQ(sel.d_c, 0.1593);
  EXPECT_EQ(sel.ConnectionItem, "");

  // Material 2: candidates 1 to 9, header one row up.
  TYhdeValinta m2;
  ASSERT_TRUE(m2.Reset(Selection(2, 0.002, 3.5, 900.0)));
  EXPECT_EQ(m2.HeaderRowNo, m2.ConnectionRowNo + 1);
  EXPECT_EQ(m2.SecondItem, "xx");
}

TEST(TYhdeValinta, NoPassingRowAndUnknownMaterial) {
  TYhdeValinta sel;
  // The pressure limit of 1e6 Pa/m is loose, so the velocity decides: 2 l/s at 0.1 m/s needs 0.02
  // m², a bore of about 160 mm, and no copper row offers that.
  EXPECT_FALSE(sel.Reset(Selection(0, 0.002, 0.1, 1e6)));
  EXPECT_EQ(sel.Name, "err");
  EXPECT_EQ(sel.ConnectionRowNo, 0);
  // Row number 0 can still be read and yields a row marked "err". The std::string makes this a
  // comparison of text, since two C strings would be compared by address.
  EXPECT_EQ(sel.ConnectionRow().HeaderItem, std::string("err"));
  EXPECT_DOUBLE_EQ(sel.q, 0.002);  // the fluid is stored
  try {
    sel.Reset(Selection(4, 0.002, 3.5, 900.0));
    // Reached when Reset throws nothing. The try block is used in place of EXPECT_THROW because
    // the message is checked too.
    FAIL();
  } catch (const EInternalError& e) {
    EXPECT_STREQ(e.what(), "KD-internal error 1 in TYhdeValinta.Reset() in PYhde1");
  }
}

TEST(LiuosYhde, HeaderFromItemCodes) {
  TLiuosYhdeParams p;
  p.ConnectionItem = "5918";  // copper row 3
  p.HeaderItem = "240";       // copper row 4
  p.L = 1.0;
  p.q = 0.001;
  p.nu = 1e-6;
  p.rho = 1000.0;
  auto h = LiuosYhde(p);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->Material, 0);
  EXPECT_EQ(h->SizeText, "R 1");
  // The second item belongs to the header's row 4, while the size text "R 1" comes from the
  // connection's row 3, whose bore is 25.6 mm.
  EXPECT_EQ(h->SecondItem, "31625");
  EXPECT_DOUBLE_EQ(h->d_h, 0.032);
  EXPECT_DOUBLE_EQ(h->d_c, 0.0256);
  EXPECT_GT(h->dp, 0.0);

  const struct {
    const char* connection;
    const char* header;
    const char* why;
  } none[] = {
      {"99999", "240", "no table holds the connection item"},
      {"5918", "14241", "steel header, but steel has no connection items"},
      {"", "14241", "an empty item matches nothing"},
      {"5934", "232", "connection wider than the header"},
  };
  for (const auto& c : none) {
    // Length, flow and fluid keep the values that worked above, so a null result can be due to the
    // item codes alone.
    p.ConnectionItem = c.connection;
    p.HeaderItem = c.header;
    EXPECT_EQ(LiuosYhde(p), nullptr) << c.why;
  }
}

TEST(TTukkiJaYhde, CopyAndRecordRoundTrip) {
  TTukkiJaYhde h;
  ASSERT_TRUE(
      h.SetData(HeaderData(1, 2.0, 0.0483, 0.0431, 0.0424, 0.0372, 0.002, 1.5e-6, 1050.0)));
  auto copy = CopyTukkiJaYhde(h);
  EXPECT_DOUBLE_EQ(copy->dp, h.dp);
  EXPECT_DOUBLE_EQ(copy->V, h.V);
  EXPECT_DOUBLE_EQ(copy->W, h.W);
  EXPECT_EQ(copy->ConnectionItem, "5918");

  TTukkiJaYhdeRec rec;
  TukkiJaYhdeToRec(h, &rec);
  EXPECT_EQ(rec.Version, 1);
  EXPECT_EQ(rec.SecondItem, "31625");
  TTukkiJaYhde back;
  EXPECT_TRUE(back.FromRec(rec));
  EXPECT_DOUBLE_EQ(back.dp, h.dp);
  EXPECT_DOUBLE_EQ(back.W, h.W);
  EXPECT_EQ(back.SizeText, "R 1");

  rec.Material = 9;  // damaged record
  EXPECT_FALSE(back.FromRec(rec));
}

TEST(AmmoniaPipeInnerDiameter, CapacityTable) {
  // -10 °C, 50 kW: pipes 1 to 4 carry 6.67, 12.57, 23.77, 43.89 kW, pipe 5
  // 71.29 kW, so 48.3 - 2 * 2.6 - 1 mm.
  EXPECT_NEAR(AmmoniaPipeInnerDiameter(-10.0, 50000.0), 0.0421, 1e-12);
  // This load and the next lie 10 W either side of pipe 4's 43.89 kW, and the step from 36.2 to
  // 42.1 mm must fall between them.
  EXPECT_NEAR(AmmoniaPipeInnerDiameter(-10.0, 43880.0), 0.0362, 1e-12);
  EXPECT_NEAR(AmmoniaPipeInnerDiameter(-10.0, 43900.0), 0.0421, 1e-12);
  EXPECT_NEAR(AmmoniaPipeInnerDiameter(-10.0, -50000.0), 0.0421, 1e-12);  // cooling duty
  EXPECT_NEAR(AmmoniaPipeInnerDiameter(-10.0, 1563000.0), 0.1307, 1e-12);
  // A diameter of 1.0e9 m stands for no pipe, as no table row can reach it. It is returned for a
  // load above the table and for temperatures outside it: -52 °C is out while -51.9 °C is in.
  EXPECT_DOUBLE_EQ(AmmoniaPipeInnerDiameter(-10.0, 1565000.0), 1.0e9);
  EXPECT_DOUBLE_EQ(AmmoniaPipeInnerDiameter(-52.0, 1000.0), 1.0e9);
  EXPECT_DOUBLE_EQ(AmmoniaPipeInnerDiameter(15.0, 1000.0), 1.0e9);
  EXPECT_NEAR(AmmoniaPipeInnerDiameter(-51.9, 1000.0), 0.0163, 1e-12);
}

TEST(THoyrystinYhde, RowsByMaterialAndDirection) {
  const struct {
    const char* what;
    THoyrystinYhdeParams params;
    int32_t connection, header;
    // The name gives the connection's outer diameter and wall, so "42.0 x 2.1 mm" means a bore of
    // 42.0 - 2 * 2.1 = 37.8 mm.
    const char* name;
  } cases[] = {
      // d_i sqrt(12 / 1.2) = 31.6 mm: copper row 5 (37.8 mm), header row 6.
      {"copper 12 circuits", Evaporator(0, 12, 1), 5, 6, "42.0 x 2.1 mm"},
      // copper header at least row 3
      {"copper 2 circuits", Evaporator(0, 2, 1), 1, 3, "18.0 x 1.0 mm"},
      // R717 in steel at -10 °C and 50 kW needs 42.1 mm: steel row 5; the
      // header from row 6 with outer diameter above 41.4 mm.
      {"ammonia steel", Evaporator(1, 12, 1, 19, 263.15, 50000.0), 5, 6, "48.3 x 2.6 mm"},
      // 7 circuits need 24.2 mm: steel row 3; direction 2 searches from row 5
      // for more than 87.9 mm: row 8.
      {"steel direction 2", Evaporator(3, 7, 2), 3, 8, "33.7 x 2.6 mm"},
      {"steel direction 4", Evaporator(1, 7, 4), 3, 10, "33.7 x 2.6 mm"},
      {"steel row 4", Evaporator(1, 12, 1), 4, 6, "42.4 x 2.6 mm"},
      {"material 2", Evaporator(2, 12, 1), 4, 6, "42.4 x 2.0 mm"},
      // ammonia in copper sizes by circuits
      {"ammonia copper", Evaporator(0, 12, 1, 19, 263.15, 50000.0), 5, 6, "42.0 x 2.1 mm"},
  };
  // The name carries a decimal point in every locale and whatever the
  // program's separator.
  for (const std::string& locale : kdtest::NumberLocales()) {
    kdtest::CLibraryLocale scope(locale);
    for (const char separator : {'.', ','}) {
      platform::SetDecimalSeparator(separator);
      for (const auto& c : cases) {
        THoyrystinYhde e;
        e.Reset(c.params);
        EXPECT_EQ(e.Failed, 0) << c.what;
        EXPECT_EQ(e.ConnectionRowNo, c.connection) << c.what;
        EXPECT_EQ(e.HeaderRowNo, c.header) << c.what;
        EXPECT_EQ(e.Name, c.name) << c.what << " in " << locale << " with " << separator;
      }
    }
  }
  // The loops end with ',' set. The separator is shared by the whole program, so leaving it would
  // change the texts seen by later tests.
  platform::SetDecimalSeparator('.');
}

TEST(THoyrystinYhde, VolumeAndWeightWithTubeStubs) {
  THoyrystinYhde e;
  e.Reset(Evaporator(0, 12, 1));
  // header 54.0 x 48.6, connection 42.0 x 37.8, L 1.5 m, 12 stubs of 10 mm
  const double volume =
      kPi4 * (0.0486 * 0.0486 * 1.5 + 0.0378 * 0.0378 * 0.1 + 12 * 0.1 * 0.010 * 0.010);
  EXPECT_NEAR(e.Volume, volume, 1e-15);
  EXPECT_NEAR(e.Volume, 0.00298908718, 1e-12);
  // The tube stubs add to the volume but not to the weight: 1.5 m of header and 0.1 m of
  // connection at 8950 kg/m³ already make 6.077 kg.
  EXPECT_NEAR(e.Weight, 6.0773758, 1e-6);
  EXPECT_DOUBLE_EQ(e.Density, 8950.0);
}

TEST(THoyrystinYhde, FailedSizes) {
  const struct {
    const char* what;
    THoyrystinYhdeParams params;
  } cases[] = {
      {"copper too small", Evaporator(0, 60, 1)},  // needs 70.7 mm, row 8 is 68.5
      {"ammonia too warm", Evaporator(1, 12, 1, 19, 293.15, 50000.0)},
      {"no header for the direction", Evaporator(1, 7, 9)},
  };
  for (const auto& c : cases) {
    THoyrystinYhde e;
    e.Reset(c.params);
    // The third case does find a connection, since 7 circuits in steel give row 3 in the test
    // above, but no header. The whole result is cleared even so, with no partial size left behind.
    EXPECT_EQ(e.Failed, 1) << c.what;
    EXPECT_EQ(e.Name, "") << c.what;
    EXPECT_DOUBLE_EQ(e.Volume, 0.0) << c.what;
    EXPECT_DOUBLE_EQ(e.Weight, 0.0) << c.what;
    EXPECT_EQ(e.HeaderRowNo, 0) << c.what;
  }
  THoyrystinYhde e;
  try {
    e.Reset(Evaporator(4, 12, 1));
    FAIL();
  } catch (const EInternalError& ex) {
    EXPECT_STREQ(ex.what(), "KD-internal error 1 in THoyrystinYhde.Reset() in PYhde1");
  }
  try {
    // The values are set by position: the second is the material, and the last two are the
    // connection and header rows. Rows 2 and 3 are valid ones, so material 7 causes the exception.
    e.Force(THoyrystinYhdeForce{1, 7, 1.0, 2, 3});
    FAIL();
  } catch (const EInternalError& ex) {
    EXPECT_STREQ(ex.what(), "KD-internal error 1 in THoyrystinYhde.Force() in PYhde1");
  }
}

TEST(THoyrystinYhde, ForceAcceptsOnlyRealRows) {
  // Copper: 8 connection rows, headers up to row 9.
  const struct {
    int32_t c, h;
    bool ok;
  } cases[] = {{5, 6, true}, {8, 9, true}, {0, 3, false}, {2, 0, false},
               {9, 9, false}, {8, 10, false}, {-1, 3, false}};
  for (const auto& c : cases) {
    THoyrystinYhde e;
    e.Force(THoyrystinYhdeForce{1, 0, 1.5, c.c, c.h});
    EXPECT_EQ(e.Failed == 0, c.ok) << c.c << " " << c.h;
    EXPECT_EQ(e.Name.empty(), !c.ok) << c.c << " " << c.h;
    if (!c.ok) {
      EXPECT_DOUBLE_EQ(e.Volume, 0.0);
    }
  }
  THoyrystinYhde steel;
  steel.Force(THoyrystinYhdeForce{1, 1, 1.5, 11, 12});
  EXPECT_EQ(steel.Failed, 0);
  // 168.3 - 2 * 4.5 is a bore of 159.3 mm, found here in steel row 11 but in row 10 by
  // TYhdeValinta. Row numbers must not be carried from one class to the other.
  EXPECT_EQ(steel.Name, "168.3 x 4.5 mm");
}

TEST(THoyrystinYhde, CopyAndRecordKeepVolumeAndFailure) {
  THoyrystinYhde e;
  e.Reset(Evaporator(0, 12, 1));
  auto copy = CopyHoyrystinYhde(e);
  EXPECT_EQ(copy->Failed, 0);
  EXPECT_DOUBLE_EQ(copy->Volume, e.Volume);
  EXPECT_DOUBLE_EQ(copy->Weight, e.Weight);
  EXPECT_EQ(copy->Name, e.Name);
  EXPECT_EQ(copy->Circuits, 12);

  THoyrystinYhdeRec rec;
  HoyrystinYhdeToRec(e, &rec);
  EXPECT_EQ(rec.Version, 2);
  EXPECT_EQ(rec.ConnectionRow, 5);
  EXPECT_EQ(rec.HeaderRow, 6);
  THoyrystinYhde back;
  EXPECT_TRUE(back.FromRec(rec));
  EXPECT_EQ(back.Failed, 0);
  EXPECT_DOUBLE_EQ(back.Volume, e.Volume);
  EXPECT_EQ(back.Name, "42.0 x 2.1 mm");

  // A connection that found no header stays failed through copy and record.
  THoyrystinYhde failed;
  failed.Reset(Evaporator(1, 7, 9));
  ASSERT_EQ(failed.Failed, 1);
  EXPECT_EQ(CopyHoyrystinYhde(failed)->Failed, 1);
  HoyrystinYhdeToRec(failed, &rec);
  // True means that the record could be read, not that it holds a size. The object held a good
  // connection before, so the checks below also show that FromRec replaces the old name and flag.
  EXPECT_TRUE(back.FromRec(rec));
  EXPECT_EQ(back.Failed, 1);
  EXPECT_EQ(back.Name, "");

  // A damaged record's material leaves the connection failed, no exception.
  rec.Material = 12;
  EXPECT_FALSE(back.FromRec(rec));
  EXPECT_EQ(back.Failed, 1);
}
