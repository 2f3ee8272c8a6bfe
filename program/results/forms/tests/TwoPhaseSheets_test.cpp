// The two-phase data sheets filled from real selection results over the
// sample catalogue and printed to PDF: poppler finds the refrigerant,
// capacity and connection rows where the sheet puts them; the subcooling,
// circuits, connection and refrigerant rows follow the record.
#include <gtest/gtest.h>

#include "KdTestEnv.h"

#include <cmath>
#include <map>
#include <string>

#include "../../tests/TwoPhaseRecords.h"
#include "DrawingSheet.h"
#include "PCoResF2.h"
#include "PElem.h"
#include "PEvResF2.h"
#include "PFrmTul1.h"
#include "PProc.h"
#include "PUIGlob.h"
#include "Printer.h"
#include "SheetPrintFixture.h"
#include "TwoPhaseResults.h"
#include "platform/Locale.h"

using twophase::Result;
using twophase::TKind;

namespace {

using TWord = pdfcheck::TBox;

class TwoPhaseSheets : public sheettest::TSheetPrintTest {
 protected:
  // A value of a row stands on its caption's baseline.
  void ExpectAt(const sheettest::TWords& words, const std::string& text, double x, double y,
                bool besideCaption = true) {
    SCOPED_TRACE(text);
    const TWord* w = At(words, text, y);
    ASSERT_NE(w, nullptr);
    EXPECT_NEAR(w->xMin, X(x), 0.5);
    EXPECT_NEAR(w->yMin, Y(y) + (besideCaption ? sheettest::kValueDrop * sy_ * pt_ : 0.0), 1.0);
  }
  static bool Shown(const TPrintForm& f, const std::string& name) { return f.Find<TPrintLabel>(name)->Visible; }
};

TEST_F(TwoPhaseSheets, TheCondenserSheetPrintsItsRefrigerantCircuitsAndConnections) {
  auto rec = Result(TKind::Condenser);
  const TValintaRec& v = rec->ValintaRec;
  // 108 kW for the 100 kW duty matches the refrigerant 100 / 108 x 15 K =
  // 13.889 K above the air at 25 °C, 38.9 °C.
  rec->ValintaRec.Ptot = 108000;
  TFormCondPrint1 sheet(*rec, kdtest::ProgramDir());
  const TPrintForm& f = sheet.Form;
  EXPECT_EQ(LabelText(f, "LVersion"), "Kaldora v." + VersionText() + " / Cond-1.5 (20-Jun-2005)");
  EXPECT_EQ(LabelText(f, "LNesteenNimi"), SubstanceNames[AineR404A]);
  EXPECT_FALSE(Shown(f, "LMuuOminaisuudet2")) << "a table refrigerant has no capacity ratio";
  EXPECT_EQ(LabelText(f, "LHaluttuPtot"), "100 kW");
  EXPECT_EQ(LabelText(f, "LT_refr_mit"), "38.9 °C");
  EXPECT_TRUE(Shown(f, "LPJakoOsat"));
  EXPECT_FALSE(Shown(f, "LPtot2"));
  EXPECT_FALSE(Shown(f, "LPsub_2"));
  const TCondenserConnections c = CondenserConnections(v);
  ASSERT_TRUE(c.Present);
  EXPECT_EQ(LabelText(f, "LYhde_in"), c.In);
  EXPECT_EQ(LabelText(f, "LYhde_out"), c.Out);
  EXPECT_EQ(Shown(f, "LHuom_YhdeLkm"), c.Total > 2);
  EXPECT_TRUE(f.Find<TPrintImage>("EVLogo")->Visible) << "series 18";
  EXPECT_FALSE(Shown(f, "LAanenTehotaso")) << "the emitted level is not printed, its octave row is";
  EXPECT_FALSE(Shown(f, "LAanenTehoCaption"));

  const auto words = Print(sheet);
  ExpectAt(words, "108", 228, 276);
  ExpectAt(words, "40.0", 164, 308);
  // The long caption of the matching temperature is printed smaller to fit
  // its place; the value stays beside it on the row's baseline.
  ExpectAt(words, "38.9", 228, 324);
  ExpectAt(words, c.In, 466, 562);
  ExpectAt(words, c.Out, 466, 576);
}

TEST_F(TwoPhaseSheets, ASubcooledCondenserPrintsTheTotalRowInPlaceOfTheCircuits) {
  auto rec = Result(TKind::SubcooledCondenser);
  // Of 104.56 kW the section takes 6.24 kW, leaving 98.32 kW for
  // condensing; 3.46 K of subcooling.
  rec->ValintaRec.Ptot = 104560;
  rec->ValintaRec.P_sub = 6240;
  rec->ValintaRec.DT_sub = 3.46f;
  TFormCondPrint1 sheet(*rec, kdtest::ProgramDir());
  const TPrintForm& f = sheet.Form;
  EXPECT_TRUE(Shown(f, "PCoResF2_Ptot2"));
  EXPECT_TRUE(Shown(f, "LPsub_2"));
  EXPECT_FALSE(Shown(f, "LPJakoOsat"));
  EXPECT_FALSE(Shown(f, "LPJakoOsat1"));
  EXPECT_EQ(LabelText(f, "LPtot"), "98.3 kW");
  const auto words = Print(sheet);
  ExpectAt(words, "105", 228, 260);
  ExpectAt(words, "98.3", 228, 276);
  ExpectAt(words, "3.5", 164, 292);
}

TEST_F(TwoPhaseSheets, ACondensersWindowDataSheetAndDrawingCountItsConnectionsAlike) {
  // Both units are of series 18's first product, one gas inlet of Ø35 and
  // one liquid outlet of Ø28. A plain condenser has just those. A subcooled
  // one has besides them the section's liquid inlet and outlet, as many as
  // the condensing part's liquid outlets (the section is fed from them): the
  // window shows the liquid side as 1 + 1 + 1 = 3, and the sheet and the
  // drawing count every connection of the unit, 1 + 3 = 4. Two connections
  // bring no count remark.
  struct TConnectionCase {
    TKind Kind;
    const char* Name;
    const char* In;
    const char* Out;
    const char* Total;  // the count remark's number; empty when none stands
  };
  const TConnectionCase cases[] = {{TKind::Condenser, "plain", "1xØ35", "1xØ28", ""},
                                   {TKind::SubcooledCondenser, "subcooled", "1xØ35", "3xØ28", "4"}};
  for (const TConnectionCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto rec = Result(c.Kind);
    const TElementti& e = *rec->ValintaRec.Elementti;
    ASSERT_TRUE(e.LauhdutinYhteet);
    ASSERT_EQ(e.Joined != nullptr, c.Kind == TKind::SubcooledCondenser);
    const std::string total = c.Total;
    const bool counted = !total.empty();

    const TResultFill window = FillCondResult(*rec);
    EXPECT_EQ(window.Text("LYhde_in"), c.In);
    EXPECT_EQ(window.Text("LYhde_out"), c.Out);

    TFormCondPrint1 sheet(*rec, kdtest::ProgramDir());
    EXPECT_EQ(LabelText(sheet.Form, "LYhde_in"), c.In);
    EXPECT_EQ(LabelText(sheet.Form, "LYhde_out"), c.Out);
    EXPECT_EQ(Shown(sheet.Form, "LHuom_YhdeLkm"), counted);
    if (counted) {
      EXPECT_EQ(LabelText(sheet.Form, "LHuom_YhdeLkm"), LangText(70708) + total);
    }

    std::unique_ptr<TPrintForm> drawing = NewDrawingSheetForm();
    FillDrawingSheet(*drawing, *rec, "18.12.2026 12:00");
    EXPECT_EQ(LabelText(*drawing, "LYhde"), std::string(c.In) + "+" + c.Out);
    EXPECT_EQ(Shown(*drawing, "LHuom_YhdeLkm"), counted);
    if (counted) {
      EXPECT_EQ(LabelText(*drawing, "LHuom_YhdeLkm"), LangText(TextSheetConnectionCount) + total);
    }
  }
}

TEST_F(TwoPhaseSheets, TheCondenserSheetKeepsTheDesignTextsWithoutCondenserConnections) {
  auto rec = Result(TKind::Condenser);
  const std::string in = LabelText(TFormCondPrint1(*rec, kdtest::ProgramDir()).Form, "LYhde_in");
  rec->Owned.Elementti->LauhdutinYhteet.reset();
  rec->Owned.Elementti->ConnectionTotal1 = 6;
  TFormCondPrint1 sheet(*rec, kdtest::ProgramDir());
  EXPECT_NE(LabelText(sheet.Form, "LYhde_in"), in);
  EXPECT_EQ(LabelText(sheet.Form, "LYhde_in"), "--");
  EXPECT_EQ(LabelText(sheet.Form, "LYhde_out"), "--");
  EXPECT_FALSE(Shown(sheet.Form, "LHuom_YhdeLkm"));
}

TEST_F(TwoPhaseSheets, AUserRefrigerantPrintsItsQuotedNameAndCapacityRatio) {
  auto rec = Result(TKind::Condenser);
  rec->InputRec.Neste.Aine = 0;
  rec->InputRec.Neste.MuuAine.M_Nimi = "R-X9";
  rec->InputRec.Neste.MuuAine.M_p_c = 0.9;
  TFormCondPrint1 sheet(*rec, kdtest::ProgramDir());
  EXPECT_EQ(LabelText(sheet.Form, "LNesteenNimi"), UnitTexts[19] + " \"R-X9\"");
  EXPECT_TRUE(Shown(sheet.Form, "LMuuOminaisuudet2"));
  EXPECT_EQ(LabelText(sheet.Form, "LMuuOminaisuudet2"), "0.900");
  const auto words = Print(sheet);
  // The name's first word at the box's name row; poppler writes the quotes
  // as entities.
  ExpectAt(words, UnitTexts[19].substr(0, UnitTexts[19].find(' ')), 56, 180, false);
  EXPECT_NE(At(words, "&quot;R-X9&quot;", 180), nullptr);
}

TEST_F(TwoPhaseSheets, TheEvaporatorSheetPrintsItsRefrigerantRowsDutyKindAndConnections) {
  auto rec = Result(TKind::Evaporator);
  const TValintaRec& v = rec->ValintaRec;
  // 2.7 kW for the 2.5 kW duty matches the refrigerant 2.5 / 2.7 x 10 K =
  // 9.259 K below the air at 0 °C, -9.3 °C.
  rec->ValintaRec.Ptot = 2700;
  rec->ValintaRec.SHR_i = 0.8127;
  TFormEvPrint2 sheet(*rec, kdtest::ProgramDir());
  const TPrintForm& f = sheet.Form;
  EXPECT_EQ(LabelText(f, "LVersion"), "Kaldora v." + VersionText() + " / Evap-1.5 (20-Jun-2005)");
  EXPECT_EQ(LabelText(f, "LKayttotapa"), GeneralLabels[39]);
  EXPECT_EQ(LabelText(f, "LNesteenNimi"), SubstanceNames[AineR404A]);
  EXPECT_EQ(LabelText(f, "LSHR_i"), "~0.81");
  EXPECT_EQ(LabelText(f, "LT_and_RH_1i"), "0.0°C");
  EXPECT_TRUE(f.Find<TPrintImage>("EVLogo")->Visible) << "series 9";
  EXPECT_FALSE(f.Find<TPrintImage>("Image_YK")->Visible);
  const auto words = Print(sheet);
  ExpectAt(words, "-10.0", 164, 310);
  ExpectAt(words, "-9.3", 228, 326);
  ExpectAt(words, v.Yhde_in.Str(), 466, 594);
}

// An ammonia unit's steel connections, named by the catalogue with a
// decimal point, print with the comma of a user whose numbers carry one.
TEST_F(TwoPhaseSheets, TheEvaporatorSheetPrintsConnectionSizesWithTheProgramsSeparator) {
  auto rec = Result(TKind::Evaporator);
  rec->ValintaRec.Yhde_in = "1x\xC3\x98" "21.3";
  rec->ValintaRec.Yhde_out = "1x\xC3\x98" "48.3";
  platform::SetDecimalSeparator(',');
  TFormEvPrint2 sheet(*rec, kdtest::ProgramDir());
  platform::SetDecimalSeparator('.');
  EXPECT_EQ(LabelText(sheet.Form, "LYhde_in"), "1x\xC3\x98" "21,3");
  EXPECT_EQ(LabelText(sheet.Form, "LYhde_out"), "1x\xC3\x98" "48,3");
  const auto words = Print(sheet);
  ExpectAt(words, "1x\xC3\x98" "21,3", 466, 594);
}

TEST_F(TwoPhaseSheets, AFreeConvectionEvaporatorSheetHidesEveryFanRowAndTheRunningCost) {
  auto rec = Result(TKind::FreeConvection);
  rec->DefRec.Optiot.Or_LCCt = 1;
  TFormEvPrint2 sheet(*rec, kdtest::ProgramDir());
  const TPrintForm& f = sheet.Form;
  EXPECT_TRUE(sheet.FreeConvection);
  EXPECT_TRUE(f.Find<TPrintImage>("Image_YK")->Visible);
  for (const char* n : {"LPuhLkm", "LPuhD", "LPuhRpm", "LPuhNimellisTeho", "LPuhVerkko", "LIlmavirta",
                        "LT_and_RH_2i", "LKayttoKust1", "LKayttoKust2"}) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(Shown(f, n));
  }
  EXPECT_FALSE(f.Find<TPrintImage>("EVLogo")->Visible) << "series 58";
  // No sound box: the dimension box takes its place (top 452).
  for (const char* n : {"ShapeAani", "ShapeAaniTitle", "LMaxAaniTaso", "LAanitaso", "LLwCaption", "LOktaavi1"}) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(f.Find<TPrintControl>(n)->Visible);
  }
  EXPECT_EQ(f.Find<TPrintShape>("ShapeMitat")->Top, 452);
  EXPECT_TRUE(Shown(f, "LPituus"));
}

}  // namespace
