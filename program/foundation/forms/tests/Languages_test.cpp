// The program started as it starts for the user, in each of its four
// languages, against the shipped language database: the main window, the
// options dialog, the error box and Qt's own dialogs (message-box buttons,
// file dialogs) show the database's wording of that language, and a
// translated language shows no English caption.
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../../../platform/tests/TempFolder.h"
#include "DlgOptions1.h"
#include "FormsTestSupport.h"
#include "Glossa.h"
#include "GlossaTextSource.h"
#include "LanguageWording.h"
#include "MainForm_v2.h"
#include "PUIGlob.h"
#include "QtTranslations.h"
#include "StartUp.h"
#include "UIForms.h"
#include "platform/Clock.h"

using platform_test::EnvScope;
using platform_test::TempFolder;
using platform_test::WriteText;

namespace {

// Pairs a caption read from a widget with its text number in the language database. ExpectLanguage
// looks the number up and compares; what serves only to name the caption in a failure message.
struct Shown {
  std::string what;
  QString text;
  int32_t number;
  bool translated;  // false where the wording is the same in every language ("OK")
};

// The start parameter handed to InitialiseUnits and the language number it has to lead to; the
// empty parameter stands for the default language.
struct LanguageCase {
  const char* param;
  int32_t language;
};

// Starts the program anew for each test and each language. SetUp binds the text source and
// language first and then runs the main block, which builds the window from them; TearDown takes
// the window down first and then puts the process-wide language, text mode and market back, so
// that the next start does not inherit them. The tests read captions off the live widgets and hand
// them to ExpectLanguage.
class StartedInLanguage : public ::testing::TestWithParam<LanguageCase> {
 protected:
  void SetUp() override {
    // A fatal failure here skips the test body, but TearDown still runs; main_ is then null, and
    // resetting it does nothing.
    ASSERT_EQ(Glossa_LibraryStatus(), 0) << "the language database beside libglossa32.so did not open";
    // Has to be written before RunMainBlock, which reads the folders from the Kd1.ini beside the
    // program path it is given.
    WriteText(prog_.File("Kd1.ini"), "[DataBase]\nKD_id_ox_Path=" + prog_.Path() + "\n");
    // Comes before the main block, because the captions are taken from the bound source in the
    // language that this parameter selects.
    InitialiseUnits(std::make_unique<TGlossaTextSource>(), GetParam().param);
    // Replaces the null sink that sink_ set, so that a reported error opens a real QMessageBox for
    // ErrorBoxSpeaksTheLanguage to read.
    InstallQtMessageSink();
    main_ = RunMainBlock(prog_.File("kaldora"), "tester");
  }
  void TearDown() override {
    main_.reset();
    RemoveQtTranslations();
    ReleaseTextBinding();
    Glossa_SelectLng(GLOSSA_LNG_DEFAULT);
    Glossa_SetMode(GLOSSA_MODE_AMPERSAND_OFF);
    SetMarket(TMarket::Other);
  }

  // Each caption is the database's wording in the language, and, away from
  // English, not the English one.
  void ExpectLanguage(const std::vector<Shown>& shown) const {
    // The expected language comes from the test parameter and not from the program's current
    // language, so a start that chose the wrong language fails here too.
    const int32_t language = GetParam().language;
    for (const Shown& s : shown) {
      const std::string wording = LanguageWording(s.number, language);
      // Without this check a missing wording would match an empty caption and pass unnoticed.
      EXPECT_FALSE(wording.empty()) << s.what << ": text " << s.number << " has no wording in " << language;
      EXPECT_EQ(StdStr(s.text), wording) << s.what;
      // In Finnish the "cancel" caption must differ from the English wording of 71561, while "ok"
      // (71560) is marked as not translated and is only compared with its own wording.
      if (language != LngDefault && s.translated) {
        EXPECT_NE(StdStr(s.text), LanguageWording(s.number, LngDefault)) << s.what << " is in English";
      }
    }
  }

  TempFolder prog_;
  TempFolder home_;
  // Takes its value from home_, so home_ has to be declared above it. Settings are then looked up
  // in an empty temporary folder and not in those of whoever runs the tests.
  EnvScope xdg_{"XDG_CONFIG_HOME", home_.Path()};
  platform::FakeClockScope clock_;  // the start screen's second passes at once
  platform::MessageSinkScope sink_{nullptr};  // restores the sink the Qt one replaces
  std::unique_ptr<TMainForm_v2> main_;
};

TEST_P(StartedInLanguage, MainWindowShowsItsCaptionsInTheLanguage) {
  // Fatal, so that a wrong language gives one clear failure and not seventeen wrong captions.
  ASSERT_EQ(CurrentLanguage(), GetParam().language);
  TMainForm_v2& m = *main_;
  const QList<QAction*> menus = m.menuBar()->actions();
  // The list is indexed up to menus[2] below, so a different count has to stop the test here.
  ASSERT_EQ(menus.size(), 3);
  ExpectLanguage({{"liquid coolers", m.BtnUusiLJValinta->text(), 72853, true},
                  {"indirect air coolers", m.BtnUusiACGValinta->text(), 72857, true},
                  {"free-convection indirect", m.BtnUusiFKGValinta->text(), 72861, true},
                  {"condensers", m.BitBtn2->text(), 72855, true},
                  {"evaporators", m.BtnUusiHoyrystinValinta->text(), 72846, true},
                  {"free-convection DX", m.BtnUusiFKValinta->text(), 72863, true},
                  {"simulation", m.Btn_FDSim_v2->text(), 72849, true},
                  {"new dimensioning", m.UusiMitoitus->text(), 72851, true},
                  {"pricing", m.BtnHinnoittelu->text(), 72859, true},
                  {"direct simulation", m.Btn_DirectSim1->text(), 72865, true},
                  {"exit button", m.Button1->text(), 72847, true},
                  {"file menu", menus[0]->text(), 72866, true},
                  {"exit item", m.Lopeta1->text(), 72867, true},
                  {"settings menu", menus[1]->text(), 72868, true},
                  {"general settings item", m.Yleisetasetukset1->text(), 72869, true},
                  {"help menu", menus[2]->text(), 72870, true},
                  {"about item", m.Tietoja1->text(), 72871, true}});
}

TEST_P(StartedInLanguage, OptionsDialogShowsItsCaptionsInTheLanguage) {
  std::vector<Shown> shown;
  // A fatal assertion inside the callback leaves only the callback. Without this flag a dialog
  // that never opened would leave shown empty, and ExpectLanguage would pass with nothing to
  // compare.
  bool opened = false;
  // Registered before the menu item is triggered, because the dialog is modal and the trigger
  // returns only after it has closed. The captions are copied out here, while the widgets exist.
  WhenModalOpens([&](QWidget* w) {
    auto* dlg = qobject_cast<TDlgOptions1*>(w);
    ASSERT_NE(dlg, nullptr);
    opened = true;
    shown = {{"title", dlg->windowTitle(), 71546, true},
             {"prices page", dlg->TabbedNotebook1->tabText(0), 71547, true},
             {"results page", dlg->TabbedNotebook1->tabText(1), 71555, true},
             {"address page", dlg->TabbedNotebook1->tabText(2), 71557, true},
             {"prices on screen", dlg->ChkBox_PriceOnScreen->text(), 71552, true},
             {"prices printed", dlg->ChkBox_PriceOnPrint->text(), 71553, true},
             {"costs printed", dlg->ChkBox_LCCOnPrint->text(), 71554, true},
             {"octave bands", dlg->ChkBox_SoundDataOnScreen->text(), 71556, true},
             {"ok", dlg->OKBtn->text(), 71560, false},
             {"cancel", dlg->CancelBtn->text(), 71561, true},
             {"save", dlg->BtnSave->text(), 71562, true}};
  });
  main_->Yleisetasetukset1->trigger();
  ASSERT_TRUE(opened);
  ExpectLanguage(shown);
}

TEST_P(StartedInLanguage, ErrorBoxSpeaksTheLanguage) {
  const int32_t language = GetParam().language;
  QString shown;
  WhenModalOpens([&](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    shown = box->text();
  });
  // A product database that does not open, as a window's handler reports it.
  HandleApplicationException(std::make_exception_ptr(EKDGeneralError(3102)));
  const std::string text = StdStr(shown);
  // For error 3102 the reason is text 103102, which is 100000 above the code. The box must start
  // with label 10101 followed by "3102." and hold label 10102 directly followed by that reason.
  const std::string label = LanguageWording(10101, language), reason = LanguageWording(103102, language);
  // Searching for an empty string succeeds at position 0, so empty wordings would make the checks
  // below pass without proving anything.
  ASSERT_FALSE(label.empty());
  ASSERT_FALSE(reason.empty());
  // rfind with position 0 can match only at the start, which makes this a test for the prefix.
  EXPECT_EQ(text.rfind(label + "3102.", 0), 0u) << text;
  EXPECT_NE(text.find(LanguageWording(10102, language) + reason), std::string::npos) << text;
  // In English the searched wordings are the expected ones, so their absence can be asked for only
  // in the other languages.
  if (language != LngDefault) {
    EXPECT_EQ(text.find(LanguageWording(103102, LngDefault)), std::string::npos) << text;
    EXPECT_EQ(text.find(LanguageWording(10101, LngDefault)), std::string::npos) << text;
  }
}

// The buttons of a message box and of the file dialogs, the file dialogs'
// titles and labels are the language database's wordings; the rest of Qt's
// dialogs comes from Qt's own catalogue of the language where it is
// installed, and without it the database's wordings still hold.
TEST_P(StartedInLanguage, QtsOwnDialogsSpeakTheLanguage) {
  const int32_t language = GetParam().language;
  // Run twice, with and without Qt's catalogue. The message box and both file dialogs are built
  // afresh in each run, so their texts come from the translations installed at that moment.
  auto expectButtons = [&](const std::string& when) {
    SCOPED_TRACE(when);
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    std::vector<Shown> shown = {{"OK", box.button(QMessageBox::Ok)->text(), 12880, false},
                                {"Cancel", box.button(QMessageBox::Cancel)->text(), 12881, true},
                                {"Yes", box.button(QMessageBox::Yes)->text(), 12882, true},
                                {"No", box.button(QMessageBox::No)->text(), 12883, true}};
    QFileDialog open;
    // A native file dialog has no Qt child widgets, and the findChild calls below would return
    // null.
    open.setOption(QFileDialog::DontUseNativeDialog);
    open.setAcceptMode(QFileDialog::AcceptOpen);
    // Shown with show() and not exec(), so control stays with the test; processEvents then lets
    // both dialogs finish their pending work before they are read.
    open.show();
    QFileDialog save;
    save.setOption(QFileDialog::DontUseNativeDialog);
    save.setAcceptMode(QFileDialog::AcceptSave);
    save.show();
    QApplication::processEvents();
    auto* openButtons = open.findChild<QDialogButtonBox*>();
    auto* saveButtons = save.findChild<QDialogButtonBox*>();
    // The pointers are used straight after, so a missing button box ends this run of the lambda;
    // the test itself goes on after the call.
    ASSERT_TRUE(openButtons && saveButtons);
    // Found by the object names that Qt gives these labels in its own widget dialog.
    auto* lookIn = open.findChild<QLabel*>("lookInLabel");
    auto* fileName = open.findChild<QLabel*>("fileNameLabel");
    ASSERT_TRUE(lookIn && fileName);
    shown.push_back({"open button", openButtons->button(QDialogButtonBox::Open)->text(), 12886, true});
    shown.push_back({"cancel of the open dialog", openButtons->button(QDialogButtonBox::Cancel)->text(), 12881, true});
    shown.push_back({"save button", saveButtons->button(QDialogButtonBox::Save)->text(), 12887, true});
    shown.push_back({"open title", open.windowTitle(), 12884, true});
    shown.push_back({"save title", save.windowTitle(), 12888, true});
    shown.push_back({"look in", lookIn->text(), 12889, true});
    shown.push_back({"file name", fileName->text(), 12890, true});
    ExpectLanguage(shown);
  };
  expectButtons("with Qt's catalogue");
  // Qt's own catalogue of a translated language is there (Debian's
  // qt6-translations-l10n) and translates what the database leaves to it.
  const QString back = QCoreApplication::translate("QFileDialog", "Back");
  // English needs no catalogue: translate returns the source text "Back" unchanged. In the other
  // languages a changed "Back" proves that the catalogue is in use, as this word is not among the
  // database captions tested above.
  if (language == LngDefault) {
    EXPECT_FALSE(QtCatalogueInstalled());
    EXPECT_EQ(back, "Back");
  } else {
    EXPECT_TRUE(QtCatalogueInstalled());
    EXPECT_NE(back, "Back");
  }

  // An empty folder offers no catalogue to load, so the second run shows that the database
  // wordings do not depend on Qt's catalogue being installed.
  TempFolder noCatalogues;
  InstallQtTranslations(QString::fromStdString(noCatalogues.Path()));
  EXPECT_FALSE(QtCatalogueInstalled());
  expectButtons("without Qt's catalogue");
}

INSTANTIATE_TEST_SUITE_P(FourLanguages, StartedInLanguage,
                         ::testing::Values(LanguageCase{"", LngDefault}, LanguageCase{"/Finnish", LngFinnish},
                                           LanguageCase{"/Swedish", LngSwedish},
                                           LanguageCase{"/Russian", LngRussian}),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) {
                           // A test name may hold only letters, digits and underscores, so the
                           // slash is dropped ("/Finnish" gives "Finnish") and the empty parameter
                           // gets a name of its own.
                           const std::string p = info.param.param;
                           return p.empty() ? std::string("English") : p.substr(1);
                         });

}  // namespace
