// The program started as it starts for the user, in each of its four
// languages, against the shipped language database: the main window, the
// options dialog and the error box show the database's wording of that
// language, and a translated language shows no English caption.
#include <QCheckBox>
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
#include "StartUp.h"
#include "UIForms.h"
#include "platform/Clock.h"

using platform_test::EnvScope;
using platform_test::TempFolder;
using platform_test::WriteText;

namespace {

struct Shown {
  std::string what;
  QString text;
  int32_t number;
  bool translated;  // false where the wording is the same in every language ("OK")
};

struct LanguageCase {
  const char* param;
  int32_t language;
};

class StartedInLanguage : public ::testing::TestWithParam<LanguageCase> {
 protected:
  void SetUp() override {
    ASSERT_EQ(Glossa_LibraryStatus(), 0) << "the language database beside libglossa32.so did not open";
    WriteText(prog_.File("Kd1.ini"), "[DataBase]\nKD_id_ox_Path=" + prog_.Path() + "\n");
    InitialiseUnits(std::make_unique<TGlossaTextSource>(), GetParam().param);
    InstallQtMessageSink();
    main_ = RunMainBlock(prog_.File("kaldora"), "tester");
  }
  void TearDown() override {
    main_.reset();
    ReleaseTextBinding();
    Glossa_SelectLng(GLOSSA_LNG_DEFAULT);
    Glossa_SetMode(GLOSSA_MODE_AMPERSAND_OFF);
    SetMarket(TMarket::Other);
  }

  // Each caption is the database's wording in the language, and, away from
  // English, not the English one.
  void ExpectLanguage(const std::vector<Shown>& shown) const {
    const int32_t language = GetParam().language;
    for (const Shown& s : shown) {
      const std::string wording = LanguageWording(s.number, language);
      EXPECT_FALSE(wording.empty()) << s.what << ": text " << s.number << " has no wording in " << language;
      EXPECT_EQ(StdStr(s.text), wording) << s.what;
      if (language != LngDefault && s.translated) {
        EXPECT_NE(StdStr(s.text), LanguageWording(s.number, LngDefault)) << s.what << " is in English";
      }
    }
  }

  TempFolder prog_;
  TempFolder home_;
  EnvScope xdg_{"XDG_CONFIG_HOME", home_.Path()};
  platform::FakeClockScope clock_;  // the start screen's second passes at once
  platform::MessageSinkScope sink_{nullptr};  // restores the sink the Qt one replaces
  std::unique_ptr<TMainForm_v2> main_;
};

TEST_P(StartedInLanguage, MainWindowShowsItsCaptionsInTheLanguage) {
  ASSERT_EQ(CurrentLanguage(), GetParam().language);
  TMainForm_v2& m = *main_;
  const QList<QAction*> menus = m.menuBar()->actions();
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
  bool opened = false;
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
  const std::string label = LanguageWording(10101, language), reason = LanguageWording(103102, language);
  ASSERT_FALSE(label.empty());
  ASSERT_FALSE(reason.empty());
  EXPECT_EQ(text.rfind(label + "3102.", 0), 0u) << text;
  EXPECT_NE(text.find(LanguageWording(10102, language) + reason), std::string::npos) << text;
  if (language != LngDefault) {
    EXPECT_EQ(text.find(LanguageWording(103102, LngDefault)), std::string::npos) << text;
    EXPECT_EQ(text.find(LanguageWording(10101, LngDefault)), std::string::npos) << text;
  }
}

INSTANTIATE_TEST_SUITE_P(FourLanguages, StartedInLanguage,
                         ::testing::Values(LanguageCase{"", LngDefault}, LanguageCase{"/Finnish", LngFinnish},
                                           LanguageCase{"/Swedish", LngSwedish},
                                           LanguageCase{"/Russian", LngRussian}),
                         [](const ::testing::TestParamInfo<LanguageCase>& info) {
                           const std::string p = info.param.param;
                           return p.empty() ? std::string("English") : p.substr(1);
                         });

}  // namespace
