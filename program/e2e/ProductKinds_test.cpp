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
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "../foundation/forms/tests/LanguageWording.h"
#include "FrmHK1.h"
#include "KdTestEnv.h"
#include "MainForm_v2.h"
#include "NumEdit.h"
#include "PDlgEne1.h"
#include "PDlgLCLT.h"
#include "PDlgLis1.h"
#include "PDlgPrn1.h"
#include "PDlgYK1.h"
#include "PEvSelF1.h"
#include "PEvSelF2.h"
#include "PLCSelF1.h"
#include "PUIGlob.h"
#include "PUnits.h"
#include "ProgramRun.h"
#include "RatingDialog.h"
#include "ResultWindow1.h"
#include "SeriesDialog.h"
#include "ShowErrForms.h"
#include "Tulostus.h"
#include "UIForms.h"
#include "UserLocale.h"
#include "platform/Locale.h"
#include "platform/NumberText.h"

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

// A number the test writes with a decimal point, or the user's one with a
// comma; 0 for a text that is no number.
double Value(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  double value = 0;
  platform::TextToNumber(text, value);
  return value;
}

// What a run showed the user: the list of alternatives, every label of the
// result window (name and text) and the text of every printed sheet, the
// time of printing left out.
struct TShown {
  std::vector<std::string> Lines, Figures, Sheets;
};

std::string WithoutPrintTime(const std::string& text) {
  static const std::regex time("[0-9]{2}\\.[0-9]{2}\\.[0-9]{4} [0-9]{2}:[0-9]{2}");
  return std::regex_replace(text, time, "DD.MM.YYYY hh:mm");
}

// A run of a path in a user's locale (LANG and LC_ALL): the program's
// decimal separator comes from it. The saved project is copied to
// KeepProject; OtherProject, a project another run saved, is opened too.
struct TUserLocale {
  std::string Locale;
  std::string KeepProject, OtherProject;
  TShown Shown;
};

using e2e::TTyped;

// A product kind: the main-window button that opens its selection window,
// the window's family and mode, the duty typed in and the method and
// tolerances chosen, and what its result window shows.
struct TKind {
  const char* Name;
  QPushButton* TMainForm_v2::*Button;
  bool TwoPhase;
  int32_t Mode;
  int32_t Caption, ResultCaption;  // text numbers of the two windows' captions
  int32_t SheetTitle;              // of the data sheet's title
  std::vector<int32_t> Series;     // the sample series ticked in the series dialog
  std::vector<TTyped> Duty;
  bool ConstantFlow;            // the method dialog: constant fluid flow
  const char *LowestCapacity, *HighestCapacity;  // the tolerance dialog's factors
  const char* CapacityLabel;    // the achieved capacity in the result window
  const char* KeyLabel;         // a further value the data sheet prints
  bool RunCost;                 // the unit's fans have a running cost
  // The designation that the alternative to open starts with (a series
  // whose air throw the result window draws); empty: the first one.
  const char* Opened;
};

const TKind kLiquidCooler{"LiquidCooler", &TMainForm_v2::BtnUusiLJValinta, false, 0, 12011, 70461, 70596, {22},
                          {{"EdNum_P_haluttu", "60"}, {"EdNum_T1_i", "25"}, {"EdNum_RH1_i", "40"},
                           {"EdNum_T1_p", "40"}, {"EdNum_T2_p", "35"}},
                          true, "0.9", "1.3", "LTeho", "LT2_p", true, ""};
const TKind kAirCooler{"AirCooler", &TMainForm_v2::BtnUusiACGValinta, false, 1, 12008, 70462, 70849, {14, 16},
                       {{"EdNum_P_haluttu", "3"}, {"EdNum_T1_i", "0"}, {"EdNum_RH1_i", "90"},
                        {"EdNum_T1_p", "-12"}, {"EdNum_T2_p", "-8"}},
                       false, nullptr, nullptr, "LPtot", "LT2_p", true, "NZDG"};
const TKind kFreeConvection{"FreeConvectionCooler", &TMainForm_v2::BtnUusiFKGValinta, false, 2, 12009, 70462, 70849, {59},
                            {{"EdNum_P_haluttu", "0.5"}, {"EdNum_T1_i", "2"}, {"EdNum_RH1_i", "85"},
                             {"EdNum_T1_p", "-8"}, {"EdNum_T2_p", "-5"}},
                            false, nullptr, nullptr, "LPtot", "LT2_p", false, ""};
const TKind kCondenser{"Condenser", &TMainForm_v2::BitBtn2, true, 0, 12013, 72290, 72400, {18},
                       {{"EdNum_P_haluttu", "100"}, {"EdNum_T1_i", "25"}, {"EdNum_RH1_i", "40"},
                        {"EdNum_T_refr", "40"}},
                       false, "0.8", "1.3", "LPtot", "LT_refr", true, ""};
const TKind kEvaporator{"Evaporator", &TMainForm_v2::BtnUusiHoyrystinValinta, true, 1, 12012, 72025, 72160, {9},
                        {{"EdNum_P_haluttu", "2.5"}, {"EdNum_T1_i", "0"}, {"EdNum_T_refr", "-10"}},
                        false, "0.8", "1.3", "LPtot", "LT_refr", true, ""};
const TKind kFreeConvectionDX{"FreeConvectionDXCooler", &TMainForm_v2::BtnUusiFKValinta, true, 2, 12010, 72025, 72160, {58},
                              {{"EdNum_P_haluttu", "0.5"}, {"EdNum_T1_i", "2"}, {"EdNum_RH1_i", "85"},
                               {"EdNum_T_refr", "-8"}},
                              false, "0.8", "1.3", "LPtot", "LT_refr", false, ""};

// The definition record of either selection window.
TDefRec& Def(TFormLJValinta1* w) { return w->DefRec(); }
TDefRec& Def(TForm2fValinta1* w) { return w->FDefRec; }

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
  static W* OpenSelection(TProgramRun& run, const TKind& kind) {
    QTest::mouseClick(run.Main().*kind.Button, Qt::LeftButton);
    W* w = Newest<W>(&run.Main());
    EXPECT_NE(w, nullptr) << "owned by the main window";
    if (!w) return nullptr;
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w, 5000));
    EXPECT_EQ(w->Mode(), kind.Mode);
    return w;
  }

  // Ticks in the series dialog the kind's series of the sample catalogue
  // and only those.
  static void ChooseSeries(TProgramRun& run, QPushButton* seriesButton, const TKind& kind, const std::string& shot) {
    for (int32_t series : kind.Series) EXPECT_TRUE(InSampleCatalogue(series)) << series;
    run.Answer<TSeriesDialog>("series", [&run, kind, shot](TSeriesDialog* d) {
      const std::vector<int32_t>& listed = d->Listed();
      size_t ticked = 0;
      for (size_t i = 0; i < listed.size() && i < d->SeriesBoxes.size(); ++i) {
        QCheckBox* box = d->SeriesBoxes[i];
        if (!box || !box->isVisible()) continue;
        const bool wanted = std::count(kind.Series.begin(), kind.Series.end(), listed[i]) > 0;
        if (box->isChecked() != wanted) box->click();
        ticked += box->isChecked();
      }
      EXPECT_EQ(ticked, kind.Series.size()) << "every series of the kind is listed";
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

  // The method and the capacity tolerances the sample series are made for,
  // chosen in their dialogs.
  template <typename W>
  static void ChooseMethodAndTolerances(TProgramRun& run, W* w, const TKind& kind, const std::string& shot) {
    if (kind.ConstantFlow) {
      run.Answer<TDlgLCLaskTapa>("method", [&run, shot](TDlgLCLaskTapa* d) {
        d->RBtn_VakioVirtaama->click();
        run.Screenshot(d, shot + "_Method");
        d->OKBtn->click();
      });
      QTest::mouseClick(w->SBtnValintaTapa, Qt::LeftButton);
      EXPECT_EQ(Def(w).LaskTapa, 1);
    }
    if (kind.LowestCapacity) {
      run.Answer<TSelectionDialog>("tolerances", [&run, kind, shot](TSelectionDialog* d) {
        auto* lowest = d->findChild<TNumEdit*>("EdNum_kP_ala");
        auto* highest = d->findChild<TNumEdit*>("EdNum_kP_yla");
        ASSERT_TRUE(lowest && highest) << d->metaObject()->className();
        Type(lowest, kind.LowestCapacity);
        Type(highest, kind.HighestCapacity);
        run.Screenshot(d, shot + "_Tolerances");
        d->OKBtn->click();
      });
      QTest::mouseClick(w->SBtnToleranssit, Qt::LeftButton);
      EXPECT_DOUBLE_EQ(Def(w).DTeho_alas, Value(kind.LowestCapacity));
    }
    EXPECT_TRUE(run.Unanswered().empty());
  }

  // Types the duty into the window's fields.
  static void EnterDuty(QWidget* w, const TKind& kind) {
    for (const TTyped& t : kind.Duty) {
      auto* field = w->findChild<TNumEdit*>(t.Field);
      ASSERT_NE(field, nullptr) << t.Field;
      EXPECT_TRUE(field->isVisible()) << t.Field;
      Type(field, t.Text);
    }
  }

  // Runs the selection from the window's select button; its progress
  // window (of type P) must be seen while it goes and be gone after it.
  // A cooler for a cold room asks for its defrost and accessories first:
  // the user takes the defaults.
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

  // The running cost of the chosen unit's fans: the user clicks the
  // alternative in the list, then the running-cost button.
  static void RunningCost(TProgramRun& run, QMainWindow* w, QListWidget* list, QPushButton* button, int row,
                          const std::string& shot) {
    // The window that closed last hands the activation on through the
    // window system's queue, which on a busy machine can come after this
    // window has been activated; the click is repeated until the list
    // holds the focus in the active window.
    list->scrollToItem(list->item(row));
    const QPoint at = list->visualItemRect(list->item(row)).center();
    ASSERT_TRUE(list->viewport()->rect().contains(at));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          if (list->hasFocus()) return true;
          w->activateWindow();
          if (QTest::qWaitForWindowActive(w, 1000)) QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
          return list->hasFocus();
        },
        10000));
    ASSERT_EQ(list->currentRow(), row);
    QTest::mouseClick(button, Qt::LeftButton);
    TDlgKustannusLaskenta1* cost = Newest<TDlgKustannusLaskenta1>(w);
    ASSERT_NE(cost, nullptr) << "owned by the selection window";
    EXPECT_TRUE(cost->UnitMode());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(cost, 5000));
    QTest::mouseClick(cost->BtnLaske, Qt::LeftButton);
    EXPECT_FALSE(cost->ResultsBlank());
    EXPECT_GT(cost->ResultOnOff().AnnualEnergyCost, 0) << "the unit's fans cost to run";
    run.Screenshot(cost, shot + "_RunningCost");
    cost->close();
  }

  // The path of a kind in the language of the first parameter, in its
  // selection window W with its progress window P; the screenshots carry
  // the prefix. In Finnish the user's numbers carry a decimal comma, from
  // the user's locale when one is given.
  template <typename W, typename P>
  void Path(const TKind& kind, const std::string& firstParam = "", const std::string& prefix = "",
            TUserLocale* user = nullptr) {
    std::unique_ptr<platform_test::EnvScope> all, lang;
    if (user) {
      ASSERT_TRUE(kdtest::RequireLocale(user->Locale));
      all = std::make_unique<platform_test::EnvScope>("LC_ALL", user->Locale);
      lang = std::make_unique<platform_test::EnvScope>("LANG", user->Locale);
    }
    TProgramRun run(firstParam);
    const int32_t language = LanguageFromParam(firstParam);
    if (user) {
      EXPECT_EQ(platform::DecimalSeparator(), user->Locale == "C" ? '.' : ',') << "from the user's locale";
    } else if (language == LngFinnish) {
      platform::SetDecimalSeparator(',');
    }
    const std::string shot = prefix + kind.Name;
    run.Screenshot(&run.Main(), prefix + "MainWindow");
    run.AnswerEach<TFormShowErrors>("notes", [&run, shot](TFormShowErrors* notes) {
      run.Screenshot(notes, shot + "_Notes");
      notes->reject();
    });

    // The duty and the run.
    W* w = OpenSelection<W>(run, kind);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(StdStr(w->windowTitle()), LanguageWording(kind.Caption, language));
    ChooseSeries(run, w->SBtnTuoteSarjat, kind, shot);
    ChooseMethodAndTolerances(run, w, kind, shot);
    EnterDuty(w, kind);
    // The one-phase coolers ask for their accessories before every run;
    // a two-phase cooler only for a cold duty without a defrost chosen.
    if (kind.TwoPhase && kind.Mode != 0) {
      run.AnswerEach<TSelectionDialog>("accessories", [&run, shot](TSelectionDialog* d) {
        EXPECT_TRUE(qobject_cast<TDlgLisavarusteet1*>(d) || qobject_cast<TDlgYKLisavarusteet1*>(d))
            << d->metaObject()->className();
        run.Screenshot(d, shot + "_Accessories");
        d->OKBtn->click();
      });
    }
    const bool accessoriesFirst = !kind.TwoPhase && kind.Mode != 0;
    Select<P>(run, w->SBtnValitse, accessoriesFirst, shot);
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
    EXPECT_EQ(StdStr(result->windowTitle()), LanguageWording(kind.ResultCaption, language));
    const std::string designation = StdStr(result->findChild<QLabel*>("LTyyppi")->text());
    // The list's short designation (up to its first blank) begins the full
    // one.
    const std::string& line = lines[static_cast<size_t>(row)];
    const std::string shortDesignation = line.substr(0, std::min<size_t>(10, line.find(' ')));
    EXPECT_EQ(designation.rfind(shortDesignation, 0), 0u) << "the list line starts with the designation: " << line;
    const std::string capacity = ResultText(result, kind.CapacityLabel);
    const std::string key = ResultText(result, kind.KeyLabel);
    EXPECT_NE(capacity.find(UnitSuffix(TUnit::kW)), std::string::npos) << capacity;
    EXPECT_NE(ResultText(result, "LPaino"), "--") << "the dimensions are read on the first showing";
    run.Screenshot(result, shot + "_Result");
    if (user) {
      user->Shown.Lines = lines;
      for (QLabel* label : result->findChildren<QLabel*>())
        if (!label->objectName().isEmpty())
          user->Shown.Figures.push_back(StdStr(label->objectName()) + " " +
                                        ResultText(result, qPrintable(label->objectName())));
    }

    // Rated again at the conditions it was selected with, the unit comes
    // back with about the capacity its own result window shows (the
    // rating's own iteration, and a liquid cooler's heat-transfer block,
    // differ a little from the selection's).
    if (w->BtnSimuloi->isEnabled()) {
      std::string rated;
      run.Answer<TRatingDialog>("rating", [&run, &rated, &kind, shot](TRatingDialog* d) {
        EXPECT_FALSE(d->LLaite->text().isEmpty());
        run.Screenshot(d, shot + "_Rating");
        // The notes window of the rated unit opens over this dialog.
        QTimer notes;
        QObject::connect(&notes, &QTimer::timeout, [] {
          if (auto* n = qobject_cast<TFormShowErrors*>(QApplication::activeModalWidget())) n->reject();
        });
        notes.start(50);
        QTest::mouseClick(d->BtnLaske, Qt::LeftButton);
        TOnePhaseResultWindow* again = Newest<TOnePhaseResultWindow>(d);
        ASSERT_NE(again, nullptr) << "owned by the rating dialog";
        ASSERT_TRUE(TProgramRun::WaitFor([again] { return again->FirstShowDone(); }));
        rated = ResultText(again, kind.CapacityLabel);
        run.Screenshot(again, shot + "_Rated");
        again->close();
      });
      QTest::mouseClick(w->BtnSimuloi, Qt::LeftButton);
      EXPECT_TRUE(run.Unanswered().empty());
      ASSERT_TRUE(run.Unexpected().empty()) << run.Unexpected().front();
      const auto value = [](const std::string& text) { return Value(Number(text)); };
      ASSERT_FALSE(rated.empty());
      EXPECT_NEAR(value(rated), value(capacity), 0.02 * value(capacity)) << rated << " against " << capacity;
      EXPECT_NE(rated.find(UnitSuffix(TUnit::kW)), std::string::npos) << rated;
    }

    // Its sheets into PDF files: the data sheet, the remarks and the
    // dimension drawing, each a document of its own.
    run.Answer<TDlgBeforePrint1>("before-print", [&run, shot](TDlgBeforePrint1* d) {
      for (QCheckBox* page : {d->ChkBox_Page1, d->ChkBox_Page2, d->ChkBox_Page3}) page->setChecked(true);
      d->ChkBox_Create_kd_id->setChecked(false);
      run.Screenshot(d, shot + "_BeforePrint");
      d->OKBtn->click();
    });
    QTest::mouseClick(result->SBtnTulosta, Qt::LeftButton);
    EXPECT_TRUE(run.Unanswered().empty());
    const std::vector<std::string> pdfs = run.PdfFiles();
    ASSERT_EQ(pdfs.size(), 3u);
    const std::string sheet = TProgramRun::PdfText(pdfs[0]);
    for (const std::string& value : {designation, Number(capacity), Number(key)})
      EXPECT_NE(sheet.find(value), std::string::npos) << value << " not on the data sheet:\n" << sheet;
    const std::string title = LanguageWording(kind.SheetTitle, language);
    EXPECT_NE(sheet.find(title), std::string::npos) << title << " not on the data sheet:\n" << sheet;
    for (const std::string& file : {pdfs[1], pdfs[2]}) {
      const std::string text = TProgramRun::PdfText(file);
      EXPECT_NE(text.find(designation), std::string::npos) << designation << " not on " << file << ":\n" << text;
    }
    EXPECT_TRUE(result->centralWidget()->isEnabled()) << "given back after printing";

    // The air throw of a ceiling unit that blows to both sides.
    auto* throwButton = result->findChild<QToolButton*>("SBtnHeittokuvio");
    EXPECT_EQ(throwButton && !throwButton->isHidden(), *kind.Opened != '\0');
    if (*kind.Opened) ThrowPattern(run, result, throwButton, shot);

    if (kind.RunCost) RunningCost(run, w, w->ListBoxValitut, w->SBtnEnergia, row, shot);
    if (user) {
      for (const std::string& file : run.PdfFiles())
        user->Shown.Sheets.push_back(WithoutPrintTime(TProgramRun::PdfText(file)));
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
    W* again = OpenSelection<W>(run, kind);
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, w);
    run.Answer<QFileDialog>("open", [project](QFileDialog* d) {
      d->selectFile(QString::fromStdString(project + ".KDW"));
      QMetaObject::invokeMethod(d, "accept");
    });
    again->Open1->trigger();
    ASSERT_TRUE(run.Unanswered().empty());
    ExpectSameWindow(w, again);
    Select<P>(run, again->SBtnValitse, accessoriesFirst, shot + "_Opened");
    EXPECT_EQ(Lines(again->ListBoxValitut), lines) << "the opened case selects the same alternatives";
    run.Screenshot(again, shot + "_Opened");
    if (!user) return;
    if (!user->KeepProject.empty())
      std::filesystem::copy_file(project + ".KDW", user->KeepProject,
                                 std::filesystem::copy_options::overwrite_existing);
    if (user->OtherProject.empty()) return;

    // The case another run saved in its own locale opens the same here.
    W* other = OpenSelection<W>(run, kind);
    ASSERT_NE(other, nullptr);
    run.Answer<QFileDialog>("open", [user](QFileDialog* d) {
      d->selectFile(QString::fromStdString(user->OtherProject));
      QMetaObject::invokeMethod(d, "accept");
    });
    other->Open1->trigger();
    ASSERT_TRUE(run.Unanswered().empty());
    ExpectSameWindow(w, other);
    Select<P>(run, other->SBtnValitse, accessoriesFirst, shot + "_OpenedFromOtherLocale");
    EXPECT_EQ(Lines(other->ListBoxValitut), lines) << "the case of the other locale selects the same alternatives";
  }

  // The path of a kind in C and again in a user's locale whose decimal
  // separator is a comma, each opening the other's project: the same list,
  // result window and sheets, byte for byte, but for the comma in place of
  // the point of every number.
  template <typename W, typename P>
  void SameInLocale(const TKind& kind, const std::string& firstParam, const std::string& locale) {
    platform_test::TempFolder keep;
    TUserLocale c{"C", keep.File("C.KDW"), "", {}};
    Path<W, P>(kind, firstParam, "C_", &c);
    ASSERT_FALSE(HasFailure()) << "the run in C";
    TUserLocale comma{locale, "", c.KeepProject, {}};
    Path<W, P>(kind, firstParam, locale.substr(0, locale.find('.')) + "_", &comma);
    size_t commas = 0;
    const auto same = [&commas](const std::vector<std::string>& inC, const std::vector<std::string>& inLocale,
                                const char* what) {
      ASSERT_EQ(inC.size(), inLocale.size()) << what;
      for (size_t i = 0; i < inC.size(); ++i) {
        const std::string &a = inC[i], &b = inLocale[i];
        bool alike = a.size() == b.size();
        for (size_t k = 0; alike && k < a.size(); ++k) {
          alike = a[k] == b[k] || (a[k] == '.' && b[k] == ',');
          commas += a[k] != b[k];
        }
        EXPECT_TRUE(alike) << what << " differ:\n" << a << "\n" << b;
      }
    };
    same(c.Shown.Lines, comma.Shown.Lines, "list lines");
    same(c.Shown.Figures, comma.Shown.Figures, "result window labels");
    same(c.Shown.Sheets, comma.Shown.Sheets, "printed sheets");
    EXPECT_GT(commas, 0u) << "the numbers carry the user's separator";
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

TEST_F(ProductKinds, LiquidCooler) { Path<TFormLJValinta1, TFormLCSeuranta>(kLiquidCooler); }
TEST_F(ProductKinds, IndirectAirCooler) { Path<TFormLJValinta1, TFormLCSeuranta>(kAirCooler); }
TEST_F(ProductKinds, FreeConvectionIndirectCooler) { Path<TFormLJValinta1, TFormLCSeuranta>(kFreeConvection); }
TEST_F(ProductKinds, Condenser) { Path<TForm2fValinta1, TFormEvSeuranta>(kCondenser); }
TEST_F(ProductKinds, Evaporator) { Path<TForm2fValinta1, TFormEvSeuranta>(kEvaporator); }
TEST_F(ProductKinds, FreeConvectionDXCooler) { Path<TForm2fValinta1, TFormEvSeuranta>(kFreeConvectionDX); }
TEST_F(ProductKinds, LiquidCoolerInFinnish) {
  Path<TFormLJValinta1, TFormLCSeuranta>(kLiquidCooler, "/Finnish", "Finnish_");
}

// Each kind in a locale with a decimal comma, in its language or in English.
TEST_F(ProductKinds, LiquidCoolerInAFinnishLocale) {
  SameInLocale<TFormLJValinta1, TFormLCSeuranta>(kLiquidCooler, "/Finnish", "fi_FI.UTF-8");
}
TEST_F(ProductKinds, IndirectAirCoolerInASwedishLocale) {
  SameInLocale<TFormLJValinta1, TFormLCSeuranta>(kAirCooler, "/Swedish", "sv_SE.UTF-8");
}
TEST_F(ProductKinds, FreeConvectionIndirectCoolerInARussianLocale) {
  SameInLocale<TFormLJValinta1, TFormLCSeuranta>(kFreeConvection, "/Russian", "ru_RU.UTF-8");
}
TEST_F(ProductKinds, CondenserInEnglishInAGermanLocale) {
  SameInLocale<TForm2fValinta1, TFormEvSeuranta>(kCondenser, "", "de_DE.UTF-8");
}
TEST_F(ProductKinds, EvaporatorInARussianLocale) {
  SameInLocale<TForm2fValinta1, TFormEvSeuranta>(kEvaporator, "/Russian", "ru_RU.UTF-8");
}
TEST_F(ProductKinds, FreeConvectionDXCoolerInASwedishLocale) {
  SameInLocale<TForm2fValinta1, TFormEvSeuranta>(kFreeConvectionDX, "/Swedish", "sv_SE.UTF-8");
}
