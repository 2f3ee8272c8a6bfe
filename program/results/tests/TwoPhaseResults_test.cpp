// The two-phase result rows shared by the windows and the data sheets, and
// the window fills, from records of real selections of evaporators,
// condensers (with and without a subcooling section) and free-convection
// coolers over the sample catalogue, and from small records where a value
// no selection gives shows the rule.
#include <gtest/gtest.h>

#include "CatalogueSource.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "../../foundation/tests/TableTextSource.h"
#include "DrawingSheet.h"
#include "PElem.h"
#include "PProc.h"
#include "PUIGlob.h"
#include "PYhde2.h"
#include "TwoPhaseRecords.h"
#include "TwoPhaseResults.h"
#include "platform/Locale.h"

using twophase::Result;
using twophase::TKind;

namespace {

class TwoPhaseFill : public ::testing::Test {
 protected:
  void SetUp() override {
    Texts.Source->Add(12001, " pcs");
    Texts.Source->Add(12020, "Refrigerant");
    Texts.AddUnitSymbols();
    LoadLanguageTexts();
    platform::SetDecimalSeparator('.');
  }

  TTextBindingScope Texts;
};

TEST_F(TwoPhaseFill, MatchingTemperatureScalesTheDifferenceByTheCapacityRatio) {
  struct TCase {
    const char* Name;
    bool Condenser;
    uint8_t VertTeho;
    double T1_i, T_refr, Ptot_req, Peff_req, Ptot, Peff;
    const char* Text;
  };
  for (const TCase& c : {
           TCase{"evaporator at its capacity", false, 0, 275.15, 265.15, 10000, 0, 10000, 7000, "-8.0 °C"},
           TCase{"evaporator above the duty", false, 0, 275.15, 265.15, 9000, 0, 10000, 7000, "-7.0 °C"},
           TCase{"evaporator below the duty", false, 0, 273.15, 263.15, 12000, 0, 10000, 7000, "-12.0 °C"},
           // A sensible duty is matched on the sensible capacity: 7 kW of
           // 8 kW, not 7 kW of the 10 kW total.
           TCase{"sensible duty", false, 1, 275.15, 265.15, 0, 7000, 10000, 8000, "-6.8 °C"},
           TCase{"condenser above the duty", true, 0, 298.15, 313.15, 27000, 27000, 30000, 30000, "38.5 °C"},
           TCase{"condenser at its capacity", true, 0, 298.15, 313.15, 30000, 30000, 30000, 30000, "40.0 °C"},
           TCase{"a unit without capacity", false, 0, 275.15, 265.15, 9000, 9000, 0, 0, "--"},
           TCase{"a sensible duty without capacity", false, 1, 275.15, 265.15, 9000, 9000, 5000, 0, "--"},
       }) {
    SCOPED_TRACE(c.Name);
    TInputRec in;
    in.VertTeho = c.VertTeho;
    in.T1_i = c.T1_i;
    in.T_refr = c.T_refr;
    in.Ptot_haluttu = c.Ptot_req;
    in.Peff_haluttu = c.Peff_req;
    TValintaRec v;
    v.Ptot = c.Ptot;
    v.Peff = c.Peff;
    EXPECT_EQ(MatchingRefrigerantTemperatureText(in, v, c.Condenser), c.Text);
  }
}

TEST_F(TwoPhaseFill, EvaporatorWindowShowsTheRefrigerantRowsOfItsSelection) {
  auto rec = Result(TKind::Evaporator);
  const TValintaRec& v = rec->ValintaRec;
  // Results of the unit's own in figures worked by hand: 2.7 kW for the
  // 2.5 kW duty matches the refrigerant 2.5 / 2.7 x 10 K = 9.259 K below
  // the air at 0 °C, -9.3 °C; the air leaves at 270.85 K, -2.3 °C.
  rec->ValintaRec.Ptot = 2700;
  rec->ValintaRec.T2_i = 270.85;
  rec->ValintaRec.SHR_i = 0.8127;
  const TResultFill f = FillEvResult(*rec);
  EXPECT_EQ(f.Text("LValiaine_p"), SubstanceNames2[AineR404A]);
  EXPECT_EQ(f.Text("LHaluttu_T_refr"), "-10.0 °C");
  EXPECT_EQ(f.Text("LT_refr"), "-10.0 °C");
  EXPECT_EQ(f.Text("LT_refr_mit"), "-9.3 °C");
  EXPECT_EQ(f.Text("LT_and_RH_1i"), "0.0°C");
  EXPECT_EQ(f.Text("LT_and_RH_2i"), "-2.3°C");
  EXPECT_EQ(f.Text("LSHR_i"), "~0.81");
  // The inlet of the circuit row the record's mark names, in the source.
  const auto circuit = kdtest::SourceRowsWhere(
      kdtest::SourceRowsWhere(kdtest::SourceTable("series", 9, "P2"), "1200", std::to_string(v.DBLohkoNdx)), "1627",
      v.PutkMerk.Str());
  ASSERT_EQ(circuit.size(), 1u) << v.PutkMerk.Str();
  EXPECT_EQ(f.Text("LYhde_in"), circuit[0].at("1128") + "x\xC3\x98" + circuit[0].at("1628"));
  EXPECT_EQ(f.Text("LYhde_out"), v.Yhde_out.Str());
  EXPECT_EQ(f.Find("Image_YK")->Visible, false);
  EXPECT_EQ(f.Find("GroupBoxPuhallintiedot"), nullptr) << "the fan group stays as designed";
}

// The catalogue names an evaporator's connections with a decimal point
// (the steel pipes of the ammonia units are 21.3 and 48.3 mm); the window
// and the drawing sheet show them with the program's separator, as the
// condensers' sizes and every other number.
TEST_F(TwoPhaseFill, EvaporatorConnectionSizesShowWithTheProgramsSeparator) {
  struct TCase {
    char Separator;
    const char *In, *Out, *Drawing;
  };
  for (const TCase& c : {TCase{'.', "1x\xC3\x98" "21.3", "1x\xC3\x98" "48.3", "1x\xC3\x98" "21.3+1x\xC3\x98" "48.3"},
                         TCase{',', "1x\xC3\x98" "21,3", "1x\xC3\x98" "48,3", "1x\xC3\x98" "21,3+1x\xC3\x98" "48,3"}}) {
    SCOPED_TRACE(c.Separator);
    platform::SetDecimalSeparator(c.Separator);
    auto rec = Result(TKind::Evaporator);
    rec->ValintaRec.Yhde_in = "1x\xC3\x98" "21.3";
    rec->ValintaRec.Yhde_out = "1x\xC3\x98" "48.3";
    const TResultFill f = FillEvResult(*rec);
    EXPECT_EQ(f.Text("LYhde_in"), c.In);
    EXPECT_EQ(f.Text("LYhde_out"), c.Out);
    TValintaRec bare;
    bare.Yhde_in = rec->ValintaRec.Yhde_in;
    bare.Yhde_out = rec->ValintaRec.Yhde_out;
    EXPECT_EQ(DrawingSheetConnections(bare), c.Drawing);
  }
  platform::SetDecimalSeparator('.');
}

TEST_F(TwoPhaseFill, FreeConvectionEvaporatorHidesItsFanRowsAndLeavingAir) {
  auto rec = Result(TKind::FreeConvection);
  const TResultFill f = FillEvResult(*rec);
  EXPECT_EQ(f.Find("Image_YK")->Visible, true);
  for (const char* name : {"LKayttoKust1", "LKayttoKust2", "LIlmaUlos", "LT_and_RH_2i", "GroupBoxPuhallintiedot"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(f.Find(name), nullptr);
    EXPECT_EQ(f.Find(name)->Visible, false);
  }
  EXPECT_EQ(f.Text("LHaluttu_T_refr"), "-8.0 °C");
}

TEST_F(TwoPhaseFill, SubcoolingRowsSplitTheCapacity) {
  TValintaRec v;
  v.Ptot = 50000;
  const TSubcoolingRows plain = SubcoolingRows(v);
  EXPECT_FALSE(plain.Subcooled);
  EXPECT_EQ(plain.Capacity, "50.0 kW");
  EXPECT_EQ(plain.Total, "");
  v.Alijaahdytys = true;
  v.DT_sub = 3.04f;
  for (float p : {2000.0f, -2000.0f}) {
    SCOPED_TRACE(p);
    v.P_sub = p;
    const TSubcoolingRows sub = SubcoolingRows(v);
    EXPECT_TRUE(sub.Subcooled);
    EXPECT_EQ(sub.Capacity, p > 0 ? "48.0 kW" : "52.0 kW");
    EXPECT_EQ(sub.Total, "50.0 kW");
    EXPECT_EQ(sub.Subcooling, "3.0 K, 2.00 kW");
  }
}

TEST_F(TwoPhaseFill, CircuitsRowHalvesTheCircuitsOfAVariantSeries) {
  auto rec = Result(TKind::Condenser);
  ASSERT_NE(rec->Owned.Elementti, nullptr);
  struct TCase {
    uint8_t Variant;
    int32_t Circuits;
    double Ptot;
    const char* Text;
  };
  for (const TCase& c : {TCase{1, 12, 60000, "2*6*5.0 kW"}, TCase{0, 12, 60000, "12*5.0 kW"},
                         TCase{0, 7, 30000, "7*4.3 kW"}, TCase{1, 7, 30000, "2*3*4.3 kW"},
                         TCase{0, 0, 30000, "0*--"}}) {
    SCOPED_TRACE(c.Text);
    TValintaRec& v = rec->ValintaRec;
    rec->Owned.Elementti->Circuits = c.Circuits;
    v.SarjaVariantti = c.Variant;
    v.Ptot = c.Ptot;
    EXPECT_EQ(CircuitsText(v), c.Text);
  }
}

TEST_F(TwoPhaseFill, CondenserWindowShowsCircuitsAndItsConnections) {
  auto rec = Result(TKind::Condenser);
  const TValintaRec& v = rec->ValintaRec;
  ASSERT_NE(v.Elementti, nullptr);
  EXPECT_GT(v.Elementti->Circuits, 0);
  // The capacity lies in the duty's window, at least 0.8 of it: it matches a
  // refrigerant at most 3.75 K above the 40 °C asked, 15 K x 100 kW / Ptot
  // <= 18.75 K.
  EXPECT_GE(v.Ptot, 100000 * 15.0 / 18.75);
  // Results of the unit's own in figures worked by hand: 108 kW for the 100
  // kW duty matches the refrigerant 100 / 108 x 15 K = 13.889 K above the
  // air at 25 °C, 38.9 °C; the air leaves at 307.45 K, 34.3 °C; 12 circuits
  // of 108 / 12 = 9.0 kW.
  rec->ValintaRec.Ptot = 108000;
  rec->ValintaRec.T2_i = 307.45;
  rec->ValintaRec.SarjaVariantti = 0;
  rec->Owned.Elementti->Circuits = 12;
  const TResultFill f = FillCondResult(*rec);
  EXPECT_EQ(f.Text("LTyyppi"), rec->TyyppiNimi1);
  EXPECT_EQ(*f.Find("LTyyppi")->Hint, rec->TyyppiNimi2 + " == " + rec->TyyppiNimi1);
  EXPECT_EQ(f.Text("LHaluttuPtot"), "100 kW");
  EXPECT_EQ(f.Text("LHaluttu_T_refr"), "40.0 °C");
  EXPECT_EQ(f.Text("LT_refr_mit"), "38.9 °C");
  EXPECT_EQ(f.Text("LT_and_RH_2i"), "34.3°C");
  EXPECT_EQ(f.Text("LPtot"), "108 kW");
  EXPECT_EQ(f.Find("LPtot2")->Visible, false);
  EXPECT_EQ(f.Find("LPsub_2")->Visible, false);
  EXPECT_EQ(f.Find("LPJakoOsat")->Visible, true);
  EXPECT_EQ(f.Text("LPJakoOsat"), "12*9.0 kW");

  const TLauhdutinYhteet& pair = *v.Elementti->LauhdutinYhteet;
  const TCondenserConnections c = CondenserConnections(v);
  ASSERT_TRUE(c.Present);
  EXPECT_GT(pair.Gas->N, 0);
  EXPECT_EQ(c.In, std::to_string(pair.Gas->N) + "x\xC3\x98" + pair.Gas->SizeText);
  EXPECT_EQ(c.Out, std::to_string(pair.Liquid->N) + "x\xC3\x98" + pair.Liquid->SizeText);
  EXPECT_EQ(f.Text("LYhde_in"), c.In);
  EXPECT_EQ(f.Text("LYhde_out"), c.Out);
}

TEST_F(TwoPhaseFill, SubcooledCondenserShowsTheTotalRowAndCountsTheJoinedConnections) {
  auto rec = Result(TKind::SubcooledCondenser);
  const TValintaRec& v = rec->ValintaRec;
  EXPECT_GE(v.DT_sub, 3.0 - 1e-4) << "at least the subcooling asked for";
  // The rows in figures worked by hand: of 104.56 kW the section takes
  // 6.24 kW, leaving 98.32 kW for condensing; 3.46 K of subcooling.
  rec->ValintaRec.Ptot = 104560;
  rec->ValintaRec.P_sub = 6240;
  rec->ValintaRec.DT_sub = 3.46f;
  const TResultFill f = FillCondResult(*rec);
  for (const char* name : {"PCoResF1_Ptot2", "LPtot2", "LPsub_1", "LPsub_2"}) EXPECT_EQ(f.Find(name)->Visible, true);
  for (const char* name : {"LPJakoOsat1", "LPJakoOsat"}) EXPECT_EQ(f.Find(name)->Visible, false);
  EXPECT_EQ(f.Text("LPtot"), "98.3 kW");
  EXPECT_EQ(f.Text("LPtot2"), "105 kW");
  EXPECT_EQ(f.Text("LPsub_2"), "3.5 K, 6.24 kW");

  const TElementti& e = *v.Elementti;
  ASSERT_NE(e.Joined, nullptr);
  int32_t joined = 0;
  if (e.Joined->LauhdutinYhteet && e.Joined->LauhdutinYhteet->Gas && e.Joined->LauhdutinYhteet->Liquid) {
    joined = e.Joined->LauhdutinYhteet->Gas->N + e.Joined->LauhdutinYhteet->Liquid->N;
  }
  const TCondenserConnections c = CondenserConnections(v);
  ASSERT_TRUE(c.Present);
  EXPECT_EQ(c.Out, std::to_string(e.LauhdutinYhteet->Liquid->N + joined) + "x\xC3\x98" +
                       e.LauhdutinYhteet->Liquid->SizeText);
}

TEST_F(TwoPhaseFill, CondenserWithoutCondenserConnectionsKeepsTheDesignTexts) {
  auto rec = Result(TKind::Condenser);
  rec->Owned.Elementti->LauhdutinYhteet.reset();
  EXPECT_FALSE(CondenserConnections(rec->ValintaRec).Present);
  const TResultFill f = FillCondResult(*rec);
  EXPECT_EQ(f.Find("LYhde_in"), nullptr);
  EXPECT_EQ(f.Find("LYhde_out"), nullptr);
}

TEST_F(TwoPhaseFill, WindowRefrigerantTextAddsTheConcentrationOrTheQuotedUserName) {
  struct TCase {
    int32_t Code;
    double Concentration;
    const char* Tail;
  };
  for (const TCase& c : {TCase{AineR404A, 0, ""}, TCase{3, 35.4, "35%"}, TCase{8, 1.125, "1%"},
                         TCase{0, 0, " \"R-X9\""}}) {
    SCOPED_TRACE(c.Code);
    TValiaineRec fluid;
    fluid.Aine = c.Code;
    fluid.Konsentraatio = c.Concentration;
    fluid.MuuAine.M_Nimi = "R-X9";
    EXPECT_EQ(RefrigerantWindowText(fluid), SubstanceNames2[c.Code] + c.Tail);
  }
}

TEST_F(TwoPhaseFill, SheetRefrigerantNamesAUserRefrigerantWithItsRatio) {
  TValiaineRec table;
  table.Aine = AineR404A;
  const TSheetRefrigerant t = SheetRefrigerant(table);
  EXPECT_EQ(t.Name, SubstanceNames[AineR404A]);
  EXPECT_FALSE(t.RatioShown);
  TValiaineRec user;
  user.Aine = 0;
  user.MuuAine.M_Nimi = "R-X9";
  user.MuuAine.M_p_c = 0.91234;
  const TSheetRefrigerant u = SheetRefrigerant(user);
  EXPECT_EQ(u.Name, "Refrigerant \"R-X9\"");
  EXPECT_TRUE(u.RatioShown);
  EXPECT_EQ(u.Ratio, "0.912");
}

TEST(TwoPhaseSheets, LogoSeries) {
  for (int32_t s : {9, 10, 11, 12, 48}) EXPECT_TRUE(EvSheetLogoSeries(s)) << s;
  for (int32_t s : {1, 3, 4, 18, 52, 56}) EXPECT_TRUE(CondSheetLogoSeries(s)) << s;
  EXPECT_FALSE(CondSheetLogoSeries(48));
  EXPECT_FALSE(EvSheetLogoSeries(18));
  EXPECT_FALSE(EvSheetLogoSeries(22));
}

}  // namespace
