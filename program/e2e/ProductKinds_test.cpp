// Each product kind driven through the program's windows as a user drives
// it, from the main window of a program started as the executable starts
// it: the duty typed into the selection window, the selection over the
// sample catalogue under its progress window, an alternative opened in its
// result window, its sheets printed into PDF files whose text carries the
// designation and the key values, the running-cost (and air-throw) dialogs
// where the kind has them, and the case saved as a project file and opened
// again into a new window that shows the same case. Every window on the
// way is saved as a screenshot (screenshots/e2e/ in the build folder).
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "FrmHK1.h"
#include "KdTestEnv.h"
#include "MainForm_v2.h"
#include "NumEdit.h"
#include "PACResF1.h"
#include "PDlgEne1.h"
#include "PDlgEvTo.h"
#include "PDlgLCLT.h"
#include "PDlgLCTo.h"
#include "PDlgLis1.h"
#include "PDlgYK1.h"
#include "PDlgPrn1.h"
#include "PEvSelF1.h"
#include "PEvSelF2.h"
#include "PFrmTul1.h"
#include "PLCResF1.h"
#include "PLCSelF1.h"
#include "ProgramRun.h"
#include "PUIGlob.h"
#include "ResultWindow1.h"
#include "SeriesDialog.h"
#include "Tulostus.h"
#include "ShowErrForms.h"
#include "UIForms.h"
#include "../foundation/forms/tests/LanguageWording.h"
#include "platform/Locale.h"

using e2e::TProgramRun;

namespace {

// Types a number as the user types it, with the decimal separator of the
// user's settings.
void Type(TNumEdit* edit, std::string text) {
  std::replace(text.begin(), text.end(), '.', platform::DecimalSeparator());
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, QString::fromStdString(text));
}

std::vector<std::string> Lines(const QListWidget* list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list->count(); ++i) lines.push_back(StdStr(list->item(i)->text()));
  return lines;
}

// The shown text of a result label (the whole text, also when the label
// shows it shortened).
std::string ResultText(QWidget* window, const char* name) {
  auto* label = window->findChild<QLabel*>(name);
  EXPECT_NE(label, nullptr) << name;
  if (!label) return {};
  const QVariant full = label->property("ResultFullText");
  return StdStr(full.isValid() ? full.toString() : label->text());
}

// The number at the front of a value with its unit ("29.8 kW" -> "29.8").
std::string Number(const std::string& value) { return value.substr(0, value.find(' ')); }

// A one-phase kind: the main-window button that opens its selection
// window, the window's mode, the duty typed into it and what its result
// window shows.
struct TOnePhaseKind {
  const char* Name;
  QPushButton* TMainForm_v2::*Button;
  int32_t Mode;
  const char *Capacity, *AirIn, *Humidity, *FluidIn, *FluidOut;
  const char* CapacityLabel;  // the achieved capacity in the result window
  bool RunCost;               // the running-cost command of the selection window
  // The designation that the alternative to open starts with (a series
  // whose air throw the result window draws); empty: the first one.
  const char* Opened;
};

const TOnePhaseKind kLiquidCooler{"LiquidCooler", &TMainForm_v2::BtnUusiLJValinta, 0, "30", "25", "40", "40", "35",
                                  "LTeho", true, ""};
const TOnePhaseKind kAirCooler{"AirCooler", &TMainForm_v2::BtnUusiACGValinta, 1, "3", "0", "90", "-12", "-8",
                               "LPtot", true, "NZDG"};
const TOnePhaseKind kFreeConvection{"FreeConvectionCooler", &TMainForm_v2::BtnUusiFKGValinta, 2, "0.5", "2", "85",
                                    "-8", "-5", "LPtot", false, ""};

// A two-phase kind: the main-window button, the window's mode, the sample
// series and the duty typed in (capacity, air, humidity where the window
// asks for it, refrigerant temperature).
struct TTwoPhaseKind {
  const char* Name;
  QPushButton* TMainForm_v2::*Button;
  int32_t Mode;
  int32_t Series;
  const char *Capacity, *AirIn, *Humidity, *Refrigerant;
};

const TTwoPhaseKind kCondenser{"Condenser", &TMainForm_v2::BitBtn2, 0, 18, "30", "25", "40", "40"};
const TTwoPhaseKind kEvaporator{"Evaporator", &TMainForm_v2::BtnUusiHoyrystinValinta, 1, 9, "2.5", "0", nullptr,
                                "-10"};
const TTwoPhaseKind kFreeConvectionDX{"FreeConvectionDXCooler", &TMainForm_v2::BtnUusiFKValinta, 2, 58, "0.5", "2",
                                      "85", "-8"};

// The newest window of type T owned by the owner.
template <typename T>
T* Newest(QWidget* owner) {
  const auto windows = owner->findChildren<T*>();
  return windows.isEmpty() ? nullptr : windows.back();
}

class ProductKinds : public ::testing::Test {
 protected:
  // Opens the selection window of type W from the main-window button and
  // checks its mode.
  template <typename W>
  static W* OpenSelection(TProgramRun& run, QPushButton* TMainForm_v2::*button, int32_t mode) {
    QTest::mouseClick(run.Main().*button, Qt::LeftButton);
    W* w = Newest<W>(&run.Main());
    EXPECT_NE(w, nullptr) << "owned by the main window";
    if (!w) return nullptr;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w, 5000));
    EXPECT_EQ(w->Mode(), mode);
    return w;
  }
  TFormLJValinta1* OpenOnePhase(TProgramRun& run, const TOnePhaseKind& kind) {
    return OpenSelection<TFormLJValinta1>(run, kind.Button, kind.Mode);
  }
  void EnterOnePhaseDuty(TFormLJValinta1* w, const TOnePhaseKind& kind) {
    Type(w->EdNum_P_haluttu, kind.Capacity);
    Type(w->EdNum_T1_i, kind.AirIn);
    Type(w->EdNum_RH1_i, kind.Humidity);
    Type(w->EdNum_T1_p, kind.FluidIn);
    Type(w->EdNum_T2_p, kind.FluidOut);
  }

  // Ticks in the series dialog the series that the sample catalogue holds
  // and only those.
  static void ChooseSampleSeries(TProgramRun& run, QPushButton* seriesButton, const std::string& shot) {
    run.Answer<TSeriesDialog>("series", [&run, shot](TSeriesDialog* d) {
      const std::vector<int32_t>& listed = d->Listed();
      for (size_t i = 0; i < listed.size() && i < d->SeriesBoxes.size(); ++i) {
        QCheckBox* box = d->SeriesBoxes[i];
        if (!box || !box->isVisible()) continue;
        const bool sample = InSampleCatalogue(listed[i]);
        if (box->isChecked() != sample) box->click();
      }
      run.Screenshot(d, shot + "_Series");
      d->OKBtn->click();
    });
    QTest::mouseClick(seriesButton, Qt::LeftButton);
    EXPECT_TRUE(run.Unanswered().empty());
  }
  static bool InSampleCatalogue(int32_t series) {
    char name[32];
    std::snprintf(name, sizeof name, "/DevDB/AkSarj%02d.db", static_cast<int>(series));
    return std::filesystem::exists(kdtest::ProgramDir() + name);
  }

  // Runs the selection from the window's select button; its progress
  // window (of type P) must be seen while it goes and be gone after it.
  // A cooler asks for its defrost and accessories first: the user takes
  // the defaults.
  template <typename P>
  static void Select(TProgramRun& run, QPushButton* selectButton, bool accessories, const std::string& shot) {
    bool progressSeen = false;
    const auto progress = [] {
      for (QWidget* w : QApplication::allWidgets())
        if (auto* p = qobject_cast<P*>(w); p && p->isVisible()) return p;
      return static_cast<P*>(nullptr);
    };
    QTimer look;
    look.setInterval(0);
    QObject::connect(&look, &QTimer::timeout, [&] {
      P* p = progress();
      if (!progressSeen && p && !p->LSarjaNimi->text().isEmpty()) {
        progressSeen = true;
        run.Screenshot(p, shot + "_Progress");
      }
    });
    look.start();
    if (accessories) {
      run.Answer<TSelectionDialog>("accessories", [&run, shot](TSelectionDialog* d) {
        EXPECT_TRUE(qobject_cast<TDlgLisavarusteet1*>(d) || qobject_cast<TDlgYKLisavarusteet1*>(d))
            << d->metaObject()->className();
        run.Screenshot(d, shot + "_Accessories");
        d->OKBtn->click();
      });
    }
    QTest::mouseClick(selectButton, Qt::LeftButton);
    look.stop();
    EXPECT_TRUE(run.Unanswered().empty());
    EXPECT_TRUE(progressSeen) << "the run went under its progress window";
    EXPECT_EQ(progress(), nullptr) << "closed after the run";
  }
  static void SelectOnePhase(TProgramRun& run, TFormLJValinta1* w, const std::string& shot) {
    Select<TFormLCSeuranta>(run, w->SBtnValitse, w->Mode() != 0, shot);
    EXPECT_EQ(w->Progress(), nullptr);
  }

  // The throw window opened from the result window: the pattern drawn for
  // the default room, its lengths shown, and printed into a PDF file.
  static void ThrowPattern(TProgramRun& run, QWidget* result, QToolButton* button, const std::string& shot) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    TForm_HeittoKuvio1* hk = Newest<TForm_HeittoKuvio1>(result);
    ASSERT_NE(hk, nullptr) << "owned by the result window";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(hk, 5000));
    QTest::mouseClick(hk->Button1, Qt::LeftButton);
    ASSERT_NE(hk->Pattern(), nullptr);
    for (QLabel* length : {hk->LHeittoPituus, hk->LIrtoamiaEtaisyys}) {
      const std::string text = StdStr(length->text());
      EXPECT_TRUE(text.size() > 2 && text.substr(text.size() - 2) == " m") << text;
    }
    EXPECT_NE(StdStr(hk->LHeittoPituus->text()), "0 m") << "the jet reaches into the room";
    run.Screenshot(hk, shot + "_Throw");

    const size_t before = run.PdfFiles().size();
    run.Answer<TDlgHeittoTulostus>("throw print", [&run, shot](TDlgHeittoTulostus* d) {
      run.Screenshot(d, shot + "_ThrowPrint");
      d->OKBtn->click();
    });
    QTest::mouseClick(hk->ButtonTulosta, Qt::LeftButton);
    EXPECT_TRUE(run.Unanswered().empty());
    EXPECT_EQ(run.PdfFiles().size(), before + 1) << "the pattern printed";
    EXPECT_TRUE(hk->isEnabled()) << "given back after printing";
    hk->close();
  }

  // The one-phase path of a kind in the language of the first parameter;
  // the screenshots carry the prefix.
  // In Finnish the user's numbers carry a decimal comma.
  void OnePhasePath(const TOnePhaseKind& kind, const std::string& firstParam, const std::string& prefix) {
    TProgramRun run(firstParam);
    const int32_t language = LanguageFromParam(firstParam);
    if (language == LngFinnish) platform::SetDecimalSeparator(',');
    const std::string shot = prefix + kind.Name;
    run.Screenshot(&run.Main(), prefix + "MainWindow");
    run.AnswerEach<TFormShowErrors>("notes", [&run, shot](TFormShowErrors* notes) {
      run.Screenshot(notes, shot + "_Notes");
      notes->reject();
    });

    // The duty and the run.
    TFormLJValinta1* w = OpenOnePhase(run, kind);
    ASSERT_NE(w, nullptr);
    const int32_t captions[] = {12011, 12008, 12009};
    EXPECT_EQ(StdStr(w->windowTitle()), LanguageWording(captions[kind.Mode], language));
    ChooseSampleSeries(run, w->SBtnTuoteSarjat, shot);
    EnterOnePhaseDuty(w, kind);
    if (kind.Mode == 0) {
      // The liquid coolers of the sample series at constant fluid flow,
      // with the capacity allowed 10 % under and 30 % over the duty.
      run.Answer<TDlgLCLaskTapa>("method", [&run, shot](TDlgLCLaskTapa* d) {
        d->RBtn_VakioVirtaama->click();
        run.Screenshot(d, shot + "_Method");
        d->OKBtn->click();
      });
      QTest::mouseClick(w->SBtnValintaTapa, Qt::LeftButton);
      run.Answer<TDlgLCToleranssit>("tolerances", [&run, shot](TDlgLCToleranssit* d) {
        Type(d->EdNum_kP_ala, "0.9");
        Type(d->EdNum_kP_yla, "1.3");
        run.Screenshot(d, shot + "_Tolerances");
        d->OKBtn->click();
      });
      QTest::mouseClick(w->SBtnToleranssit, Qt::LeftButton);
      ASSERT_TRUE(run.Unanswered().empty());
      EXPECT_EQ(w->DefRec().LaskTapa, 1);
      EXPECT_DOUBLE_EQ(w->DefRec().DTeho_alas, 0.9);
    }
    SelectOnePhase(run, w, shot);
    ASSERT_TRUE(run.Unexpected().empty()) << run.Unexpected().front();
    ASSERT_NE(w->List(), nullptr);
    ASSERT_GT(w->List()->Count(), 0) << "no alternative for the duty";
    const std::vector<std::string> lines = Lines(w->ListBoxValitut);
    ASSERT_EQ(static_cast<int32_t>(lines.size()), w->List()->Count());
    EXPECT_TRUE(w->BtnNaytaLaite->isEnabled());
    run.Screenshot(w, shot + "_Selection");

    // The alternative in its result window.
    int row = 0;
    while (row < static_cast<int>(lines.size()) && lines[static_cast<size_t>(row)].rfind(kind.Opened, 0) != 0) ++row;
    ASSERT_LT(row, static_cast<int>(lines.size())) << "no alternative " << kind.Opened;
    w->ListBoxValitut->setCurrentRow(row);
    QTest::mouseClick(w->BtnNaytaLaite, Qt::LeftButton);
    TOnePhaseResultWindow* result = Newest<TOnePhaseResultWindow>(w);
    ASSERT_NE(result, nullptr) << "owned by the selection window";
    ASSERT_TRUE(TProgramRun::WaitFor([result] { return result->FirstShowDone(); }));
    const std::string designation = StdStr(result->findChild<QLabel*>("LTyyppi")->text());
    EXPECT_EQ(lines[static_cast<size_t>(row)].substr(0, 10), designation.substr(0, 10))
        << "the list line starts with the designation";
    const std::string capacity = ResultText(result, kind.CapacityLabel);
    const std::string fluidOut = ResultText(result, "LT2_p");
    EXPECT_NE(capacity.find(" kW"), std::string::npos) << capacity;
    EXPECT_NE(ResultText(result, "LPaino"), "--") << "the dimensions are read on the first showing";
    EXPECT_EQ(StdStr(result->windowTitle()), LanguageWording(kind.Mode == 0 ? 70461 : 70462, language));
    run.Screenshot(result, shot + "_Result");

    // Its sheets into PDF files: the data sheet, the remarks and the
    // dimension drawing, each a document of its own.
    run.Answer<TDlgBeforePrint1>("before-print", [&run, shot](TDlgBeforePrint1* d) {
      run.Screenshot(d, shot + "_BeforePrint");
      for (QCheckBox* page : {d->ChkBox_Page1, d->ChkBox_Page2, d->ChkBox_Page3}) page->setChecked(true);
      d->ChkBox_Create_kd_id->setChecked(false);
      d->OKBtn->click();
    });
    QTest::mouseClick(result->SBtnTulosta, Qt::LeftButton);
    EXPECT_TRUE(run.Unanswered().empty());
    const std::vector<std::string> pdfs = run.PdfFiles();
    ASSERT_GE(pdfs.size(), 2u);
    const std::string sheet = TProgramRun::PdfText(pdfs.front());
    EXPECT_NE(sheet.find(designation), std::string::npos) << designation << "\n" << sheet;
    EXPECT_NE(sheet.find(Number(capacity)), std::string::npos) << capacity << "\n" << sheet;
    EXPECT_NE(sheet.find(Number(fluidOut)), std::string::npos) << fluidOut << "\n" << sheet;
    EXPECT_TRUE(result->centralWidget()->isEnabled()) << "given back after printing";

    // The air throw of a ceiling unit that blows to both sides.
    auto* throwButton = result->findChild<QToolButton*>("SBtnHeittokuvio");
    EXPECT_EQ(throwButton && !throwButton->isHidden(), *kind.Opened != '\0');
    if (*kind.Opened) ThrowPattern(run, result, throwButton, shot);

    // The running cost of the chosen unit's fans.
    if (kind.RunCost) {
      // The user clicks the alternative in the list, then the button.
      w->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(w, 5000));
      QListWidget* list = w->ListBoxValitut;
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
      ASSERT_TRUE(list->hasFocus());
      QTest::mouseClick(w->SBtnEnergia, Qt::LeftButton);
      TDlgKustannusLaskenta1* cost = Newest<TDlgKustannusLaskenta1>(w);
      ASSERT_NE(cost, nullptr);
      EXPECT_TRUE(cost->UnitMode());
      EXPECT_TRUE(QTest::qWaitForWindowExposed(cost, 5000));
      QTest::mouseClick(cost->BtnLaske, Qt::LeftButton);
      EXPECT_FALSE(cost->ResultsBlank());
      EXPECT_GT(cost->ResultOnOff().AnnualEnergyCost, 0) << "the unit's fans cost to run";
      run.Screenshot(cost, shot + "_RunningCost");
      cost->close();
    }

    // The case saved as a project file and opened into a new window.
    const std::string project = run.File(kind.Name);
    run.Answer<QFileDialog>("save as", [project](QFileDialog* d) {
      d->selectFile(QString::fromStdString(project));
      QMetaObject::invokeMethod(d, "accept");
    });
    run.Answer<QMessageBox>("saved", [project](QMessageBox* box) {
      EXPECT_NE(StdStr(box->text()).find(project + ".KDW"), std::string::npos) << StdStr(box->text());
      box->accept();
    });
    w->SaveAs1->trigger();
    ASSERT_TRUE(run.Unanswered().empty());
    TFormLJValinta1* again = OpenOnePhase(run, kind);
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, w);
    run.Answer<QFileDialog>("open", [project](QFileDialog* d) {
      d->selectFile(QString::fromStdString(project + ".KDW"));
      QMetaObject::invokeMethod(d, "accept");
    });
    again->Open1->trigger();
    ASSERT_TRUE(run.Unanswered().empty());
    ExpectSameWindow(w, again);
    SelectOnePhase(run, again, shot + "_Opened");
    EXPECT_EQ(Lines(again->ListBoxValitut), lines) << "the opened case selects the same alternatives";
    run.Screenshot(again, shot + "_Opened");
  }

  // The two-phase path of a kind.
  void TwoPhasePath(const TTwoPhaseKind& kind) {
    TProgramRun run("");
    const std::string shot = kind.Name;
    run.AnswerEach<TFormShowErrors>("notes", [&run, shot](TFormShowErrors* notes) {
      run.Screenshot(notes, shot + "_Notes");
      notes->reject();
    });
    // A cold duty asks for the defrost and accessories first.
    run.AnswerEach<TSelectionDialog>("accessories", [&run, shot](TSelectionDialog* d) {
      EXPECT_TRUE(qobject_cast<TDlgLisavarusteet1*>(d) || qobject_cast<TDlgYKLisavarusteet1*>(d))
          << d->metaObject()->className();
      run.Screenshot(d, shot + "_Accessories");
      d->OKBtn->click();
    });

    TForm2fValinta1* w = OpenSelection<TForm2fValinta1>(run, kind.Button, kind.Mode);
    ASSERT_NE(w, nullptr);
    const int32_t captions[] = {12013, 12012, 12010};
    EXPECT_EQ(StdStr(w->windowTitle()), LanguageWording(captions[kind.Mode], LngDefault));
    // The window has no series command: the sample series is set as the
    // series dialog would set it.
    ASSERT_TRUE(InSampleCatalogue(kind.Series));
    w->FDefRec.SarjaSet = TSarjaSet{kind.Series};
    run.Answer<TDlg2fValintaToleranssit>("tolerances", [&run, shot](TDlg2fValintaToleranssit* d) {
      Type(d->EdNum_kP_ala, "0.8");
      Type(d->EdNum_kP_yla, "1.3");
      run.Screenshot(d, shot + "_Tolerances");
      d->OKBtn->click();
    });
    QTest::mouseClick(w->SBtnToleranssit, Qt::LeftButton);
    ASSERT_TRUE(run.Unanswered().empty());
    EXPECT_DOUBLE_EQ(w->FDefRec.DTeho_alas, 0.8);

    Type(w->EdNum_P_haluttu, kind.Capacity);
    Type(w->EdNum_T1_i, kind.AirIn);
    if (kind.Humidity) Type(w->EdNum_RH1_i, kind.Humidity);
    Type(w->EdNum_T_refr, kind.Refrigerant);
    Select<TFormEvSeuranta>(run, w->SBtnValitse, false, shot);
    ASSERT_TRUE(run.Unexpected().empty()) << run.Unexpected().front();
    ASSERT_NE(w->List(), nullptr);
    ASSERT_GT(w->List()->Count(), 0) << "no alternative for the duty";
    EXPECT_EQ(w->ListBoxValitut->count(), w->List()->Count());
    EXPECT_TRUE(w->BtnNaytaLaite->isEnabled());
    run.Screenshot(w, shot + "_Selection");
  }

  // Two selection windows show the same case: every edit, choice and
  // switch alike.
  static void ExpectSameWindow(QWidget* a, QWidget* b) {
    EXPECT_EQ(StdStr(a->windowTitle()), StdStr(b->windowTitle()));
    const auto editsA = a->findChildren<TNumEdit*>(), editsB = b->findChildren<TNumEdit*>();
    ASSERT_EQ(editsA.size(), editsB.size());
    for (qsizetype i = 0; i < editsA.size(); ++i) {
      EXPECT_EQ(editsA[i]->objectName(), editsB[i]->objectName());
      EXPECT_EQ(editsA[i]->isVisible(), editsB[i]->isVisible()) << StdStr(editsA[i]->objectName());
      // The typed and the shown text differ in their decimals only.
      if (editsA[i]->isVisible() && !editsA[i]->text().isEmpty()) {
        EXPECT_DOUBLE_EQ(editsA[i]->Value(), editsB[i]->Value()) << StdStr(editsA[i]->objectName());
      }
    }
    const auto combosA = a->findChildren<QComboBox*>(), combosB = b->findChildren<QComboBox*>();
    ASSERT_EQ(combosA.size(), combosB.size());
    for (qsizetype i = 0; i < combosA.size(); ++i)
      EXPECT_EQ(StdStr(combosA[i]->currentText()), StdStr(combosB[i]->currentText()))
          << StdStr(combosA[i]->objectName());
    const auto checksA = a->findChildren<QCheckBox*>(), checksB = b->findChildren<QCheckBox*>();
    ASSERT_EQ(checksA.size(), checksB.size());
    for (qsizetype i = 0; i < checksA.size(); ++i)
      EXPECT_EQ(checksA[i]->isChecked(), checksB[i]->isChecked()) << StdStr(checksA[i]->objectName());
  }
};

}  // namespace

TEST_F(ProductKinds, LiquidCooler) { OnePhasePath(kLiquidCooler, "", ""); }
TEST_F(ProductKinds, IndirectAirCooler) { OnePhasePath(kAirCooler, "", ""); }
TEST_F(ProductKinds, FreeConvectionIndirectCooler) { OnePhasePath(kFreeConvection, "", ""); }
TEST_F(ProductKinds, Condenser) { TwoPhasePath(kCondenser); }
TEST_F(ProductKinds, Evaporator) { TwoPhasePath(kEvaporator); }
TEST_F(ProductKinds, FreeConvectionDXCooler) { TwoPhasePath(kFreeConvectionDX); }
TEST_F(ProductKinds, LiquidCoolerInFinnish) { OnePhasePath(kLiquidCooler, "/Finnish", "Finnish_"); }
