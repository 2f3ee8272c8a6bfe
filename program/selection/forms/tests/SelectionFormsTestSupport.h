#pragma once
// Shared set-up of the selection window and rating dialog tests: the texts
// of the language database, the sample catalogue in the program folder and
// typing into a field as the user types.
#include <QCheckBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../../../platform/tests/TempFolder.h"
#include "Glossa.h"
#include "GlossaTextSource.h"
#include "KdTestEnv.h"
#include "NumEdit.h"
#include "PDlgCom.h"
#include "PDlgLC1.h"
#include "PLCGlob.h"
#include "POrbisDB.h"
#include "PSettings.h"
#include "PUIGlob.h"
#include "UIForms.h"
#include "platform/Locale.h"

// Replaces the field's text by text, key by key.
inline void Type(TNumEdit* field, const char* text) {
  field->clear();
  QTest::keyClicks(field, text);
}

// Project files in a folder of the test's own, with the settings there
// too: the file dialogs are answered with Answer while it lives.
struct TProjectFiles {
  TProjectFiles() {
    SetProjectFileChoice([this](QFileDialog&) { return Answer; });
  }
  ~TProjectFiles() { SetProjectFileChoice(nullptr); }
  std::string File(const std::string& name) const { return Folder.File(name); }
  // Saves the case of one window under the name and opens it in another,
  // both through their File menus.
  template <class From, class To>
  void SaveAndOpen(From& from, To& to, const std::string& name) {
    Answer = File(name);
    from.Save1->trigger();
    Answer = File(name + ".KDW");
    to.Open1->trigger();
  }

  platform_test::TempFolder Folder;
  platform_test::EnvScope Config{"XDG_CONFIG_HOME", Folder.File("config")};
  std::string Answer;
};

// The sample series and the tolerances the sample two-phase coils are made
// for, with every fin spacing allowed.
inline void TwoPhaseSampleSeries(TDefRec& def, TInputRec& input, int32_t series) {
  def.SarjaSet = TSarjaSet{series};
  def.DTeho_alas = 0.8;
  def.DTeho_ylos = 1.3;
  def.BTuotteetOK = true;
  input.LJakoSet = TLJakoSet{LJakoAll};
}

// Answers the offer of relaxed criteria with the tolerances alone.
inline void AcceptTolerancesOnly(TDlgLC_EiVaihtoehtoja1& dlg) {
  for (QCheckBox* b : {dlg.ChkBox_KaikkiSarjat, dlg.ChkBox_BTuotteet, dlg.ChkBox_KaikkiLJaot, dlg.ChkBox_Sahkoverkko})
    b->setChecked(false);
  dlg.ChkBox_Toleranssit->setChecked(true);
  dlg.OKBtn->click();
}

// Opens the language texts and the program folder's catalogue for each
// test and closes them after it; programPaths also sets the program's
// paths to the program folder.
class TSampleCatalogueTest : public ::testing::Test {
 protected:
  explicit TSampleCatalogueTest(bool programPaths = true) : programPaths_(programPaths) {}

  void SetUp() override {
    ASSERT_EQ(Glossa_LibraryStatus(), 0);
    InitTextBinding(std::make_unique<TGlossaTextSource>(), "");
    LoadLanguageTexts();
    if (programPaths_) ProgramPaths(kdtest::ProgramDir() + "/kaldora");
    SetProductDBFolder(kdtest::ProgramDir());
    platform::SetDecimalSeparator('.');
  }
  void TearDown() override {
    SetProductDBFolder("");
    ReleaseTextBinding();
  }

  // Binds the language database again in the language of that first
  // parameter ("/Russian", ...).
  static void StartInLanguage(const std::string& param) {
    ReleaseTextBinding();
    InitTextBinding(std::make_unique<TGlossaTextSource>(), param);
    LoadLanguageTexts();
  }

 private:
  bool programPaths_;
};
