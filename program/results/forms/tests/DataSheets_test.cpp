// The one-phase data sheets filled from real selection results over the
// sample catalogue and printed to PDF: poppler finds the formatted values
// where the sheet puts them; the conditional rows follow the record.
#include <gtest/gtest.h>

#include "KdTestEnv.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "../../../rating/tests/RatingChecks.h"
#include "OnePhaseResults.h"
#include "PACResF2.h"
#include "PElem.h"
#include "PFrmTul1.h"
#include "PGlResF2.h"
#include "PProc.h"
#include "PLCCalc1_Engines.h"
#include "PLCResF2.h"
#include "POrbisDB.h"
#include "POrbisDBMitat.h"
#include "PUIGlob.h"
#include "Printer.h"
#include "RemarksSheet.h"
#include "SheetPrintFixture.h"

namespace fs = std::filesystem;

namespace {

struct Host : TSelectionHost {
  void ShowGeneralError(const EKDGeneralError& e) override { Errors.push_back(std::to_string(e.ErrNum)); }
  void ShowException(const std::exception& e) override { Errors.push_back(e.what()); }
  bool AskContinue() override { return false; }
  void Yield() override {}
  std::vector<std::string> Errors;
};

// The number at the front of a value with its unit ("4.76 m³/s" -> "4.76").
std::string Number(const std::string& value) { return value.substr(0, value.find(' ')); }

using Word = pdfcheck::TBox;
using sheettest::kValueDrop;

class DataSheets : public sheettest::TSheetPrintTest {
 protected:
  void SetUp() override {
    TSheetPrintTest::SetUp();
    SetProductDBFolder(kdtest::ProgramDir());
  }
  void TearDown() override {
    SetProductDBFolder("");
    TSheetPrintTest::TearDown();
  }

  // The first alternative of a run of the mode over one series; the record
  // borrows the engine's objects.
  void Select(int32_t mode, int32_t series) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    SetDefaultInputRec(mode, rec_.InputRec);
    SetDefaultDefRec(mode, rec_.DefRec);
    TInputRec& in = rec_.InputRec;
    TDefRec& def = rec_.DefRec;
    in.Neste = LiquidRecord(AineEtyleeniGlykoli, 35);
    in.Ilma = AirRecord();
    in.LJakoSet = TLJakoSet{LJakoAll};
    in.Max_dp_p = 100000;
    in.Rakenne = rakenne_;
    in.AaniTarkastelu = false;
    if (mode == 0) {
      in.T1_p = 313.15, in.T2_p_haluttu = 308.15, in.T1_i = 298.15, in.RH1_i = 40;
      in.Ptot_haluttu = in.Peff_haluttu = 30000;
      def.DTeho_alas = 0.9, def.DTeho_ylos = 1.3;
    } else {
      in.T1_i = mode == 2 ? 275.15 : 273.15, in.RH1_i = mode == 2 ? 85 : 90;
      in.T1_p = 265.15, in.T2_p_haluttu = 268.15;
      in.Ptot_haluttu = in.Peff_haluttu = mode == 2 ? 500 : 3000;
      def.DTeho_alas = mode == 2 ? 0.5 : 0.7, def.DTeho_ylos = mode == 2 ? 2.0 : 1.6;
    }
    def.DT2_p_ylos = def.DT2_p_alas = 1.5;
    def.KarsintaPaalla = true;
    def.BTuotteetOK = true;
    def.Min_w_p = 0.05, def.Max_w_p = 5, def.Min_Re_p = 0;
    def.OptimointiPaalla = def.NimIV_Esikarsinnassa = def.NimIV_aina = false;
    def.ObligatoryDefrost = def.ShareCPU = false;
    in.PuhRec.Sahkoverkko = 0;
    engine_ = CreateOnePhaseEngine(&host_, mode, 1);
    engine_->SetInput(TSarjaSet{series}, in, 0, def);
    engine_->Execute();
    ASSERT_TRUE(host_.Errors.empty()) << host_.Errors.front();
    ASSERT_GT(engine_->List().Count(), 0);
    engine_->List().Get(0, rec_.ValintaRec);
    rec_.TyyppiNimi1 = rec_.ValintaRec.TyyppiStr.Str();
    rec_.Viite = "Cold room 12";
  }

  TRakenneRec rakenne_;  // the construction options of the next selection
  Host host_;
  std::unique_ptr<TLCACValinta> engine_;
  TResultRec1 rec_;
};

TEST_F(DataSheets, TheLiquidCoolerSheetPrintsItsValuesWhereTheLayoutPutsThem) {
  Select(0, 22);
  rec_.ValintaRec.Version = 0;
  // The achieved capacity and the leaving fluid in figures of the test's own:
  // 31.24 kW with three significant digits, 309.46 K with one decimal.
  rec_.ValintaRec.Ptot = 31240;
  rec_.ValintaRec.T2_p = 309.46;
  TFormLCPrint1 sheet(rec_, kdtest::ProgramDir(), "KD000042");
  EXPECT_EQ(LabelText(sheet.Form, "LKD_id"), "") << "not saved: no identifier";
  EXPECT_EQ(LabelText(sheet.Form, "LTeho"), "31.2 kW");
  EXPECT_EQ(LabelText(sheet.Form, "LHinta"), "-") << "prices not on print";
  EXPECT_TRUE(sheet.Form.Find<TPrintImage>("EVLogo")->Visible) << "series 22";
  EXPECT_NE(sheet.Form.Find<TPrintImage>("ArktLogo")->Picture, nullptr);
  EXPECT_EQ(LabelText(sheet.Form, "LAanitaso"), UnitTexts[20]);
  EXPECT_EQ(LabelText(sheet.Form, "LVersion"), "Kaldora v." + VersionText() + " / LC-1.3 (20-Jun-2005)");
  EXPECT_EQ(sheet.HeaderTexts().Viite, "Cold room 12");

  const auto words = Print(sheet);
  // The achieved capacity's number at its row, left edge at design x 228.
  const std::string capacity = "31.2";
  const Word* w = At(words, capacity, 266);
  ASSERT_NE(w, nullptr) << capacity;
  EXPECT_NEAR(w->xMin, X(228), 0.5);
  EXPECT_NEAR(w->yMin, Y(266) + kValueDrop * sy_ * pt_, 1.0) << "on the caption's baseline";
  // The reference and the type line of the header.
  const Word* ref = At(words, "Cold", 87);
  ASSERT_NE(ref, nullptr);
  EXPECT_NEAR(ref->xMin, X(40), 0.5);
  EXPECT_NEAR(ref->yMin, Y(87), 1.0);
  // The leaving fluid, "°C" after a blank.
  const Word* t2 = At(words, "36.3", 298);
  ASSERT_NE(t2, nullptr);
  EXPECT_NEAR(t2->xMin, X(228), 0.5);
}

TEST_F(DataSheets, TheProjectIdentifierPrintsOnlyForASavedResult) {
  Select(0, 22);
  for (int32_t version : {-5, 0, 7}) {
    rec_.ValintaRec.Version = version;
    TFormLCPrint1 sheet(rec_, kdtest::ProgramDir(), "KD000042");
    EXPECT_EQ(LabelText(sheet.Form, "LKD_id"), version > 0 ? "KD-id: KD000042" : "") << version;
  }
}

TEST_F(DataSheets, PriceAndRunningCostFollowTheOptions) {
  Select(0, 22);
  rec_.DefRec.Optiot.Or_ht = 1;
  rec_.DefRec.Optiot.Or_val = "EUR";
  rec_.DefRec.Optiot.Or_LCCt = 1;
  rec_.ValintaRec.Hinta = 0;
  TFormLCPrint1 free(rec_, kdtest::ProgramDir());
  EXPECT_EQ(LabelText(free.Form, "LHinta"), LangText(73100));
  EXPECT_TRUE(free.Form.Find<TPrintLabel>("LKayttoKust2")->Visible);
  rec_.ValintaRec.Hinta = 12345;
  rec_.DefRec.Optiot.Or_LCCt = 0;
  TFormLCPrint1 priced(rec_, kdtest::ProgramDir());
  EXPECT_EQ(LabelText(priced.Form, "LHinta"), ValueWithUnit("EUR", 12345));
  EXPECT_FALSE(priced.Form.Find<TPrintLabel>("LKayttoKust2")->Visible);
  // The life energy: exactly 10^6 Wh in kWh, above it in MWh.
  EXPECT_EQ(LifeEnergyText(1e6), "1000 kWh");
  EXPECT_EQ(LifeEnergyText(2.5e6), "2.50 MWh");
}

TEST_F(DataSheets, ConnectionNotesFollowTheElement) {
  Select(0, 22);
  TElementti& e = *rec_.ValintaRec.Elementti;
  struct Case {
    int32_t connections;
    bool countShown;
  };
  // The count with the joined element, the one the result window shows.
  for (const Case c : {Case{2, false}, Case{3, true}}) {
    e.ConnectionTotal1 = 2;
    e.ConnectionTotal2 = c.connections;
    TFormLCPrint1 sheet(rec_, kdtest::ProgramDir());
    EXPECT_EQ(sheet.Form.Find<TPrintLabel>("LHuom_YhdeLkm")->Visible, c.countShown) << c.connections;
    if (c.countShown) {
      EXPECT_EQ(LabelText(sheet.Form, "LHuom_YhdeLkm"), LangText(70708) + "3");
    }
    EXPECT_EQ(LabelText(sheet.Form, "LYhde").rfind("3 x ", 0) == 0, c.countShown);
  }
}

TEST_F(DataSheets, TheSheetCountsFansAndConnectionsAsTheResultWindowDoes) {
  Select(0, 22);
  TValintaRec& v = rec_.ValintaRec;
  TElementti& e = *v.Elementti;
  struct Case {
    int32_t fanId, fans;
    int32_t ownConnections, withJoined;  // the element's two connection totals
    const char* airFlow;                 // 1.21 m³/s a fan, in three digits
  };
  // A unit without a fan model (id 0) still shows the catalogue's count;
  // the connections are counted with the joined element on both.
  v.PuhTP_qV_tot = 1.21;
  for (const Case c : {Case{0, 4, 2, 4, "1.21"}, Case{7, 2, 2, 2, "2.42"}, Case{7, 3, 4, 6, "3.63"}}) {
    v.PuhRec.Puh_id = c.fanId;
    v.PuhRec.PuhLkm = c.fans;
    e.ConnectionTotal1 = c.ownConnections;
    e.ConnectionTotal2 = c.withJoined;
    const TResultFill window = FillLJResult(rec_);
    TFormLCPrint1 sheet(rec_, kdtest::ProgramDir());
    SCOPED_TRACE(std::to_string(c.fanId) + " " + std::to_string(c.fans) + " " + std::to_string(c.withJoined));
    EXPECT_EQ(LabelText(sheet.Form, "LPuhLkm"), window.Text("LPuhLkm"));
    EXPECT_EQ(LabelText(sheet.Form, "LPuhLkm").rfind(std::to_string(c.fans), 0), 0u);
    EXPECT_EQ(LabelText(sheet.Form, "LYhde"), window.Text("LYhde"));
    // The air flow of one fan times the fans of the model, one without one.
    EXPECT_EQ(Number(LabelText(sheet.Form, "LIlmavirta")), c.airFlow);
  }
}

TEST_F(DataSheets, TheRemarksSheetSetsItsHeaderLinesAsTheDataSheetDoes) {
  // The remarks sheet repeats the data sheet's header: its reference and
  // type lines in the same face, size and style, at the same place.
  Select(0, 22);
  TFormLCPrint1 sheet(rec_, kdtest::ProgramDir());
  const std::unique_ptr<TPrintForm> remarks = NewRemarksSheetForm(nullptr);
  for (const char* name : {"LViite", "LTyyppiMerk"}) {
    SCOPED_TRACE(name);
    const TPrintLabel* data = sheet.Form.Find<TPrintLabel>(name);
    const TPrintLabel* repeated = remarks->Find<TPrintLabel>(name);
    ASSERT_NE(data, nullptr);
    ASSERT_NE(repeated, nullptr);
    EXPECT_EQ(repeated->Font.Name, data->Font.Name);
    EXPECT_EQ(repeated->Font.Height, data->Font.Height);
    EXPECT_EQ(repeated->Font.Style, data->Font.Style);
  }
  EXPECT_EQ(remarks->Find<TPrintLabel>("LViite")->Font.Name, "Times New Roman") << "the sheets' serif";
}

TEST_F(DataSheets, TheAirCoolerSheetPrintsItsRowsAndHidesTheFansOfAFreeConvectionUnit) {
  Select(1, 14);
  {
    // 2.46 m/s in two digits, the Reynolds number whole, the ratio in two
    // decimals.
    rec_.ValintaRec.W_p = 2.46;
    rec_.ValintaRec.Re_p = 1234.6;
    rec_.ValintaRec.SHR_i = 0.8763;
    TFormACPrint1 sheet(rec_, kdtest::ProgramDir());
    EXPECT_FALSE(sheet.FreeConvection);
    EXPECT_EQ(LabelText(sheet.Form, "LVersion"), "Kaldora v." + VersionText() + " / AC-1.3 (20-Jun-2005)");
    EXPECT_EQ(LabelText(sheet.Form, "Lw_Re_p"), "2.5 m/s (Re=1235)");
    EXPECT_TRUE(sheet.Form.Find<TPrintShape>("ShapePuhaltimet")->Visible);
    const auto words = Print(sheet);
    const Word* shr = At(words, "0.88", 298);
    ASSERT_NE(shr, nullptr);
    EXPECT_NEAR(shr->xMin, X(228), 0.5);
    EXPECT_NEAR(shr->yMin, Y(298) + kValueDrop * sy_ * pt_, 1.0);
  }
  // Sound on, but an emitted level of 20 dB(A) prints no emitted level.
  rec_.InputRec.AaniTarkastelu = true;
  rec_.ValintaRec.Lw_a = 20;
  {
    TFormACPrint1 sheet(rec_, kdtest::ProgramDir());
    EXPECT_EQ(LabelText(sheet.Form, "LAanenTehotaso"), "--");
    EXPECT_EQ(LabelText(sheet.Form, "LLwdB1000"), "--");
  }
  Select(2, 59);
  rec_.InputRec.Prosessi = 6;
  TFormACPrint1 yk(rec_, kdtest::ProgramDir());
  EXPECT_TRUE(yk.FreeConvection);
  EXPECT_TRUE(yk.Form.Find<TPrintImage>("Image_YK")->Visible);
  for (const char* hidden : {"ShapePuhaltimet", "LPuhLkm", "LT_and_RH_2i", "LKayttoKust2"})
    EXPECT_FALSE(yk.Form.Find<TPrintControl>(hidden)->Visible) << hidden;
  // A fanless unit makes no sound: no sound box, and the dimension box
  // takes its place (its top at y 468, where the sound box's was); without
  // chosen accessories their heading is left out too.
  for (const char* hidden : {"ShapeAani", "ShapeAaniTitle", "LMaxAaniCaption", "LMaxAaniTaso", "LAanitaso",
                             "LAanenTehotaso", "LOktaaviYks", "LOktaavi1", "LLwCaption", "LLwdB125"})
    EXPECT_FALSE(yk.Form.Find<TPrintControl>(hidden)->Visible) << hidden;
  EXPECT_EQ(yk.Form.Find<TPrintShape>("ShapeMitat")->Top, 468);
  EXPECT_TRUE(yk.Form.Find<TPrintShape>("ShapeMitat")->Visible);
  EXPECT_TRUE(yk.Form.Find<TPrintLabel>("LPituus")->Visible);
  ASSERT_TRUE(rec_.ValintaRec.LisaVarusteet == nullptr || rec_.ValintaRec.LisaVarusteet->ChosenCount() == 0);
  EXPECT_FALSE(yk.Form.Find<TPrintLabel>("LMuutTiedot")->Visible);
  const auto words = Print(yk);
  for (const std::string& text : {LangText(70649), LangText(70899)})
    EXPECT_EQ(words.count(text.substr(0, text.find(' '))), 0u) << text << " printed";
}

}  // namespace

namespace {

TEST_F(DataSheets, TheDimensionListsPrintInTheirColumnsBelowOtherData) {
  Select(0, 22);
  TOrbisDBMitat1 l1;
  TOrbisDBMitat2 l2;
  TValintaRec& v = rec_.ValintaRec;
  ASSERT_EQ(l1.Load(nullptr, v.DBLohkoNdx, v.TuoteSarja), 0);
  ASSERT_EQ(l2.Load(nullptr, v.DBLohkoNdx, v.TuoteSarja, v.DBLJako), 0);
  ASSERT_GT(l1.Count1() + l1.Count2(), 0) << "the sample unit has dimensions";
  v.Mitat1 = &l1;
  v.Mitat2 = &l2;
  TFormLCPrint1 sheet(rec_, kdtest::ProgramDir());
  // Without the EV logo at their right the columns keep 3.5 cm apart.
  ShowControl(sheet.Form, "EVLogo", false);
  EXPECT_EQ(LabelText(sheet.Form, "LPituus"), "~" + l1.TextA() + " mm");
  EXPECT_EQ(LabelText(sheet.Form, "LLeveys"), l1.TextD() + " mm") << "horizontal model";
  EXPECT_EQ(LabelText(sheet.Form, "LPaino"), l2.TextM() + " kg");
  const auto words = Print(sheet);
  // The lists start one and a half label heights below "LMuutTiedot"
  // (y 658, 13 high); the first column at 1.5 cm, the second at 5 cm.
  QPrinter& device = Printer().Device();
  const double cm = device.resolution() / 2.54;
  const double top = area_.top() + std::nearbyint((658 + 1.5 * 13) * sy_) * pt_;
  const auto column = [&](double c) { return area_.left() + std::nearbyint((c + 1.5) * cm) * pt_; };
  const std::string second = UnitTexts[22].substr(0, UnitTexts[22].find(' '));
  const Word* heading2 = At(words, second, 658 + 19.5);
  ASSERT_NE(heading2, nullptr) << second;
  EXPECT_NEAR(heading2->xMin, column(3.5), 0.5);
  EXPECT_NEAR(heading2->yMin, top, 1.0);
  if (l1.Count1() > 0) {
    const std::string first = UnitTexts[21].substr(0, UnitTexts[21].find(' '));
    const Word* heading1 = At(words, first, 658 + 19.5);
    ASSERT_NE(heading1, nullptr) << first;
    EXPECT_NEAR(heading1->xMin, column(0), 0.5);
    EXPECT_NEAR(heading1->yMin, top, 1.0);
    TMitatItem item;
    ASSERT_TRUE(l1.GetItem1(0, item));
    const Word* key = At(words, item.Key, 700);
    ASSERT_NE(key, nullptr) << item.Key;
    EXPECT_NEAR(key->xMin, column(0), 0.5);
    EXPECT_GT(key->yMin, heading1->yMax);
  }
  // The weights go on in the last column printed, below its last line,
  // also when list 4 (or list 3) is empty: they never print over it.
  ASSERT_FALSE(l2.List().empty());
  const double last = column(3.5 * (1 + (l1.Count3() > 0) + (l1.Count4() > 0)));
  const TMitatList& own = l1.Count4() > 0 ? l1.List4() : l1.Count3() > 0 ? l1.List3() : l1.List2();
  double ownBottom = 0;
  for (const TMitatItem& item : own)
    for (auto [it, end] = words.equal_range(item.Key); it != end; ++it)
      if (std::fabs(it->second.xMin - last) < 0.5) ownBottom = std::max(ownBottom, it->second.yMax);
  const Word* weight = nullptr;
  for (auto [it, end] = words.equal_range(l2.List().front().Key); it != end; ++it)
    if (std::fabs(it->second.xMin - last) < 0.5 && it->second.yMin >= ownBottom - 0.5) weight = &it->second;
  EXPECT_GT(ownBottom, 0);
  ASSERT_NE(weight, nullptr) << l2.List().front().Key << " in the last column, below its lines";
}

}  // namespace

namespace {

TEST_F(DataSheets, TheAirCoolerSheetListsTheChosenAccessoriesBelowItsCaption) {
  rakenne_.LiitosTapa = 2;  // threaded ends
  Select(1, 14);
  const TOrbisDBLisaVar4List* list = rec_.ValintaRec.LisaVarusteet;
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->ChosenCount(), 0);
  TFormACPrint1 sheet(rec_, kdtest::ProgramDir());
  EXPECT_TRUE(sheet.Form.Find<TPrintLabel>("LMuutTiedot")->Visible) << "the heading over the accessories";
  const auto words = Print(sheet);
  // The first chosen item's line: "-", its kind's name and its details, at
  // 1.5 + 0.8 cm, one and a half caption heights below the caption (y 676).
  const std::string line = AccessoryLine(list->GetChosen(0));
  const std::string first = line.substr(0, line.find(' '));
  const Word* w = At(words, first, 676 + 19.5);
  ASSERT_NE(w, nullptr) << line;
  const double cm = Printer().Device().resolution() / 2.54;
  EXPECT_NEAR(w->xMin, area_.left() + std::nearbyint(2.3 * cm) * pt_, 0.5);
  EXPECT_NEAR(w->yMin, area_.top() + std::nearbyint((676 + 19.5) * sy_) * pt_, 1.0);
  EXPECT_EQ(line, "-Pipe connection: Threaded, R1");
}

}  // namespace

namespace {

TEST_F(DataSheets, FluidAndAirTextsFollowTheSubstanceAndTheHumidityUnit) {
  TValiaineRec fluid;
  fluid.Aine = 8;
  fluid.Konsentraatio = 1.2346;
  EXPECT_EQ(ConcentrationText(fluid), "1.235 g/cm^3");
  fluid.Aine = 3;
  fluid.Konsentraatio = 30;
  EXPECT_EQ(ConcentrationText(fluid), "30 %");
  EXPECT_EQ(FluidNameText(fluid), SubstanceNames[3]);
  fluid.Aine = 9;
  EXPECT_EQ(ConcentrationText(fluid), "");
  fluid.Aine = 0;
  fluid.MuuAine.M_Nimi = "Brine X";
  fluid.MuuAine.M_OloMuoto = 0;
  fluid.MuuAine.M_T = 263.15;
  fluid.MuuAine.M_p = 101325;
  fluid.MuuAine.M_Rho = 1050;
  fluid.MuuAine.M_cp = 3600;
  fluid.MuuAine.M_Lambda = 0.48;
  fluid.MuuAine.M_Nyy = 4.2e-6;
  fluid.MuuAine.M_T_JP = 248.15;
  EXPECT_EQ(FluidNameText(fluid), UnitTexts[19] + " \"Brine X\"");
  EXPECT_EQ(UserMediumConditionsText(fluid.MuuAine), GeneralLabels[0] + ", -10.0°C, 101 kPa");
  EXPECT_EQ(UserMediumPropertiesText(fluid.MuuAine),
            "1050 kg/m3, 3.60 kJ/(kg*K), 0.480 W/(m*K), 4.20E-6 m2/s, MIN -25.0°C");
  struct Case {
    double humidity;
    uint8_t unit;
    const char* text;
  };
  for (const Case& c : {Case{0.00512, 0, "5.0°C / 0.0051 kg/kg"}, Case{85.4, 1, "5.0°C / 85 %"},
                        Case{18250, 2, "5.0°C / 18.3 kJ/kg"}, Case{1, 3, "5.0°C / **ERR**"}})
    EXPECT_EQ(AirText(278.15, c.humidity, c.unit), c.text) << int(c.unit);
}

TEST_F(DataSheets, SoundRowsOfTheLiquidCoolerSheet) {
  Select(0, 22);
  TInputRec& in = rec_.InputRec;
  TValintaRec& v = rec_.ValintaRec;
  in.AaniTarkastelu = true;
  in.Max_Lp = 45;
  in.Lp_HavaintoPisteX = 10, in.Lp_HavaintoPisteY = 0, in.Lp_HavaintoPisteZ = 0;
  v.Lp_a = 41.6;
  v.Lw_a = 72.4;
  for (size_t i = 0; i < 8; ++i) v.Lp_okt[i] = 30.0f + static_cast<float>(i), v.Lw_okt[i] = 60.0f + i;
  TFormLCPrint1 sheet(rec_, kdtest::ProgramDir());
  EXPECT_EQ(LabelText(sheet.Form, "LMaxAaniTaso"), "45 dB(A)");
  EXPECT_EQ(LabelText(sheet.Form, "LAanitaso"), "42 dB(A)");
  EXPECT_EQ(LabelText(sheet.Form, "LHavaintopiste"), "(10, 0, 0) m");
  EXPECT_EQ(LabelText(sheet.Form, "LLpdB125"), "31") << "the 63 Hz band is not printed";
  EXPECT_EQ(LabelText(sheet.Form, "LLwdB8000"), "67");
  EXPECT_EQ(LabelText(sheet.Form, "LAanenTehotaso"), "72 dB(A)");
}

}  // namespace

namespace {

TEST_F(DataSheets, TheEVLogoShowsOnlyForItsThreeSeries) {
  Select(0, 22);
  for (const auto& [series, shown] : {std::pair{22, true}, {53, true}, {57, true}, {23, false}, {14, false}}) {
    rec_.ValintaRec.TuoteSarja = static_cast<uint8_t>(series);
    TFormLCPrint1 sheet(rec_, kdtest::ProgramDir());
    EXPECT_EQ(sheet.Form.Find<TPrintImage>("EVLogo")->Visible, shown) << series;
  }
}

}  // namespace
