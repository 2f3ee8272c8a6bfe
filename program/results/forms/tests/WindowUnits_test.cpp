// The units of the result windows, the rating dialogs, the running-cost
// window and the air-throw window in the language of the run: an English
// window writes "kW", "kPa" and "l/s", a Russian one "кВт", "кПа" and
// "л/с" (the wordings a Russian engineer writes, given here as the test's
// own table).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QFontMetrics>
#include <QTimer>
#include <string>
#include <vector>

#include "FrmHK1.h"
#include "LanguageWalk.h"
#include "OnePhaseResults.h"
#include "PACResF1.h"
#include "PEvRes1.h"
#include "PEvSelF1.h"
#include "PGlResF2.h"
#include "PUnits.h"
#include "TwoPhaseResults.h"
#include "PCoResF1.h"
#include "PCoResF2.h"
#include "PDlgEne1.h"
#include "PLCResF1.h"
#include "PLCResF2.h"
#include "PLCSimF1.h"
#include "PLCSelF1.h"
#include "POrbisDBDrawing.h"
#include "ShowErrForms.h"

namespace {

using namespace walk;

struct TUnitCase {
  std::string Label;
  const char* English;  // how the label's text ends
  const char* Russian;
};

class WindowUnits : public TLanguageWindowsTest {
 protected:

  // The text the window gave the label (a raised part still between "^").
  static std::string Text(const QWidget* w, const std::string& name) {
    const auto* label = w->findChild<QLabel*>(QString::fromStdString(name));
    EXPECT_NE(label, nullptr) << name;
    if (!label) return {};
    const QVariant full = label->property("ResultFullText");
    return (full.isValid() ? full.toString() : label->text()).toStdString();
  }
  // Each push button leaves more than an "M" beside its text on either side.
  static void ExpectButtonRoom(const QWidget* w, std::initializer_list<const char*> names) {
    for (const char* name : names) {
      const auto* button = w->findChild<QPushButton*>(name);
      ASSERT_NE(button, nullptr) << name;
      const QFontMetrics metrics(button->font());
      QString text = button->text();
      text.remove(QLatin1Char('&'));
      EXPECT_GT(button->width(), metrics.horizontalAdvance(text) + 2 * metrics.horizontalAdvance(QLatin1Char('M')))
          << name << ": \"" << button->text().toStdString() << "\"";
    }
  }
  void ExpectUnits(const QWidget* w, const std::vector<TUnitCase>& cases) {
    for (const TUnitCase& c : cases) {
      const std::string text = Text(w, c.Label);
      const std::string unit = Russian() ? c.Russian : c.English;
      EXPECT_TRUE(text.size() >= unit.size() && text.compare(text.size() - unit.size(), unit.size(), unit) == 0)
          << c.Label << ": \"" << text << "\" does not end in \"" << unit << "\"";
    }
  }
};

// Only English and Russian differ in these units.
const TLanguage kTwoLanguages[] = {kLanguages[0], kLanguages[3]};

TEST_P(WindowUnits, TheResultWindowsWriteTheUnitsOfTheLanguage) {
  // The notes window that opens on show is not read here.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* notes = qobject_cast<TFormShowErrors*>(w); notes && notes->isVisible()) notes->reject();
  });
  closer.start(10);

  const auto dry = Select(TKind::LiquidCooler);
  ASSERT_GT(dry->List()->Count(), 0);
  QPointer<TFormLJTulokset1> w = ShowLJTulokset(nullptr, dry->Rec);
  ASSERT_TRUE(QTest::qWaitFor([&w] { return w->FirstShowDone(); }, 5000));
  ExpectUnits(w, {{"LHaluttuTeho", " kW", " кВт"},
                  {"LTeho", " kW", " кВт"},
                  {"LT1_p", " °C", " °C"},
                  {"LMax_dp_p", " kPa", " кПа"},
                  {"Ldp_p", " kPa", " кПа"},
                  {"LqV_p", " l/s", " л/с"},
                  {"LSisaTilavuus", " dm^3", " дм^3"},
                  {"LPintaAla", " m^2", " м^2"},
                  {"LLamelliJako", " mm", " мм"},
                  {"LHavaintopiste", ") m", ") м"},
                  {"LAanitaso", " dB(A)", " дБ(А)"},
                  {"LIlmavirta", " m^3^/s", " м^3^/с"},
                  {"LPuhD", " mm", " мм"},
                  {"LPuhRpm", " rpm", " об/мин"},
                  {"LPuhNimellisTeho", " kW/fan (+20°C)", " кВт/вентилятор (+20°C)"},
                  {"LPuhMaxVirta", " A/fan (-30°C)", " А/вентилятор (-30°C)"},
                  {"LPuhKayttoTilanne", " kW/fan (operating point)", " кВт/вентилятор (раб. точка)"},
                  {"LPakkausTilavuus", " m^3", " м^3"},
                  {"LPaino", " kg", " кг"}});
  // The fin pitch and the packing volume the databases hold as "2.3" and
  // "2.68" are numbers of the window like any other.
  const char other = GetParam().Decimal == ',' ? '.' : ',';
  for (const char* name : {"LLamelliJako", "LPakkausTilavuus"}) {
    EXPECT_EQ(Text(w, name).find(other), std::string::npos) << name << ": " << Text(w, name);
  }
  // The bar's push buttons leave room beside their texts, the long Russian
  // ones too: more than an "M" on either side.
  ExpectButtonRoom(w, {"BtnMittakuva", "BtnNaytaVirheet"});
  const std::string hint = w->findChild<QLabel*>("LqV_p")->toolTip().toStdString();
  EXPECT_NE(hint.find(Russian() ? " кг/с, " : " kg/s, "), std::string::npos) << hint;
  EXPECT_NE(hint.find(Russian() ? " м/с, " : " m/s, "), std::string::npos) << hint;
  w->close();

  const auto condenser = Select(TKind::Condenser);
  ASSERT_GT(condenser->List()->Count(), 0);
  QPointer<TFormCondTulokset1> c = ShowCondTulokset(nullptr, condenser->Rec);
  ExpectUnits(c, {{"LHaluttuPtot", " kW", " кВт"}, {"LPtot", " kW", " кВт"}, {"LT_refr", " °C", " °C"},
                  {"LPJakoOsat", " kW", " кВт"}});
  c->close();
}

TEST_P(WindowUnits, TheRatingRunningCostAndThrowWindowsWriteTheUnitsOfTheLanguage) {
  const auto dry = Select(TKind::LiquidCooler);
  ASSERT_GT(dry->List()->Count(), 0);
  {
    TDlg1f_Simulointi rating(nullptr, dry->Rec, false, nullptr);
    std::vector<std::string> units;
    for (const QLabel* l : rating.findChildren<QLabel*>())
      if (l->objectName().isEmpty()) units.push_back(l->text().toStdString());
    using TTexts = std::vector<std::string>;
    const TTexts expected = Russian() ? TTexts{"°C", "%", "°C", "л/с"} : TTexts{"°C", "%", "°C", "l/s"};
    EXPECT_EQ(units, expected) << "the unit beside each field";
  }

  TLCCParams energy = dry->Rec.InputRec.Energia;
  energy.Investment = dry->Rec.ValintaRec.Hinta;
  energy.PowerInput = dry->Rec.ValintaRec.PuhRec.PuhLkm * dry->Rec.ValintaRec.PuhTP_P_otto;
  TDlgKustannusLaskenta1 cost(nullptr, energy, dry->Rec.TyyppiNimi1);
  cost.show();
  QTest::mouseClick(cost.BtnLaske, Qt::LeftButton);
  // The life column of the page shown; energy in kWh or MWh.
  const std::string life = cost.Notebook1->currentIndex() == TDlgKustannusLaskenta1::WithVCPage ? "" : "0";
  ExpectUnits(&cost, {{"LEnergia" + life, "Wh", "Вт·ч"},
                      {"LToimintaAika" + life, " h", " ч"},
                      {"LSahkonHinta2", "EUR/kWh", "EUR/кВт·ч"}});

  // The air-throw window of a unit that cools the room's air.
  const auto cooler = Select(TKind::Evaporator);
  ASSERT_GT(cooler->List()->Count(), 0);
  QPointer<TForm_HeittoKuvio1> throwWindow = ShowHeittoKuvio(nullptr, ThrowUnit(cooler->Rec));
  ExpectUnits(throwWindow, {{"LHeittoPituus", " m", " м"}, {"LIrtoamiaEtaisyys", " m", " м"}});
  throwWindow->close();
}

TEST_P(WindowUnits, TheDataSheetsWriteTheUnitsOfTheLanguage) {
  struct TSheetCase {
    std::string Label, English, Russian;
  };
  auto expect = [this](const TPrintForm& form, const std::vector<TSheetCase>& cases) {
    for (const TSheetCase& c : cases) {
      const std::string text = LabelText(form, c.Label);
      const std::string unit = Russian() ? c.Russian : c.English;
      EXPECT_TRUE(text.size() >= unit.size() && text.compare(text.size() - unit.size(), unit.size(), unit) == 0)
          << c.Label << ": \"" << text << "\" does not end in \"" << unit << "\"";
    }
  };
  const auto dry = Select(TKind::LiquidCooler);
  ASSERT_GT(dry->List()->Count(), 0);
  TFormLCPrint1 sheet(dry->Rec, kdtest::ProgramDir());
  expect(sheet.Form, {{"LTeho", " kW", " кВт"},
                      {"Ldp_p", " kPa", " кПа"},
                      {"LqV_p", " l/s", " л/с"},
                      {"LPuhRpm", " rpm", " об/мин"},
                      {"LAanitaso", " dB(A)", " дБ(А)"},
                      {"LPaino", " kg", " кг"},
                      {"LLamelliJako", " mm", " мм"}});
  const char other = GetParam().Decimal == ',' ? '.' : ',';
  const std::string fin = LabelText(sheet.Form, "LLamelliJako");
  EXPECT_EQ(fin.find(other), std::string::npos) << fin;

  const auto condenser = Select(TKind::Condenser);
  ASSERT_GT(condenser->List()->Count(), 0);
  TFormCondPrint1 condenserSheet(condenser->Rec, kdtest::ProgramDir());
  expect(condenserSheet.Form, {{"LPtot", " kW", " кВт"}, {"LPuhMaxVirta", " A/fan (-30°C)", " А/вентилятор (-30°C)"}});
}

TEST_P(WindowUnits, AFreeConvectionUnitsWindowShowsTheDefrostItsDataSheetPrints) {
  // A block defrost chosen for a free-convection cooler and a
  // free-convection direct-expansion cooler: the window's accessory row
  // shows it with the power the data sheet's accessory line prints. The
  // first unit of each list is YKG-6-10 of series 59 and YKE-4-8 of series
  // 58, whose block defrosts the catalogue gives as 0.09 and 0.05 kW.
  struct TDefrostCase {
    TKind Kind;
    const char* English;
    const char* Russian;
  };
  const TDefrostCase cases[] = {{TKind::FreeConvectionCooler, "SS: 0.09 kW", "SS: 0,09 кВт"},
                                {TKind::FreeConvectionDX, "SS: 0.05 kW", "SS: 0,05 кВт"}};
  for (const TDefrostCase& c : cases) {
    const std::string expected = Russian() ? c.Russian : c.English;
    const auto s = Select(c.Kind, [](TInputRec& in, TDefRec&) { in.Rakenne.AllasSulatus = 1; });
    ASSERT_GT(s->List()->Count(), 0);
    const TValintaRec& v = s->Rec.ValintaRec;
    ASSERT_NE(v.LisaVarusteet, nullptr);
    ASSERT_EQ(v.LisaVarusteet->ChosenCount(), 1);
    const TVa4Item& defrost = v.LisaVarusteet->GetChosen(0);
    const std::string printed = AccessoryLine(defrost);  // the data sheet's line
    ASSERT_NE(printed.find(" " + expected), std::string::npos) << printed;
    const TResultFill window = c.Kind == TKind::FreeConvectionDX ? FillEvResult(s->Rec) : FillACResult(s->Rec);
    ASSERT_NE(window.Find("LDefrost2"), nullptr);
    EXPECT_TRUE(window.Find("LDefrost1")->Visible);
    EXPECT_TRUE(window.Find("LDefrost2")->Visible);
    EXPECT_EQ(window.Text("LDefrost2"), expected);
    // And in the window itself, where a free-convection unit has no fans.
    if (s->Rec.ValintaRec.Virheet) s->Rec.ValintaRec.Virheet->Clear();
    QPointer<QWidget> w = c.Kind == TKind::FreeConvectionDX
                              ? static_cast<QWidget*>(ShowEvTulokset(nullptr, s->Rec))
                              : static_cast<QWidget*>(ShowACTulokset(nullptr, s->Rec));
    auto* row = w->findChild<QLabel*>("LDefrost2");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isVisibleTo(w));
    EXPECT_EQ(Text(w, "LDefrost2"), expected);
    w->close();
  }
}

// The selection windows' result buttons leave room beside their texts as
// the result windows' do ("Показать аппарат" the longest).
TEST_P(WindowUnits, TheSelectionWindowsButtonsLeaveRoomBesideTheirTexts) {
  const std::initializer_list<const char*> buttons = {"BtnNaytaLaite", "BtnSimuloi", "BtnLajittelu", "BtnTulosta"};
  for (int32_t mode = 0; mode < 3; ++mode) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    TFormLJValinta1 onePhase(nullptr, mode);
    onePhase.show();
    QApplication::processEvents();
    ExpectButtonRoom(&onePhase, buttons);
    QPointer<TForm2fValinta1> twoPhase = new TForm2fValinta1(nullptr, mode);
    twoPhase->show();
    QApplication::processEvents();
    ExpectButtonRoom(twoPhase, buttons);
    twoPhase->close();
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowUnits, ::testing::ValuesIn(kTwoLanguages), LanguageName);

}  // namespace
