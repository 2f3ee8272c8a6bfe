#pragma once
// Shared set-up of the selection window and rating dialog tests: the texts
// of the language database, the sample catalogue in the program folder and
// typing into a field as the user types.
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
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
#include "SelectionWindow.h"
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
  // Saves the case of a window under the name, through its File menu.
  template <class From>
  void Save(From& from, const std::string& name) {
    Answer = File(name);
    from.Save1->trigger();
  }
  // Opens the case saved under the name in a window, through its File menu.
  template <class To>
  void Open(To& to, const std::string& name) {
    Answer = File(name + ".KDW");
    to.Open1->trigger();
  }
  // Saves the case of one window under the name and opens it in another.
  template <class From, class To>
  void SaveAndOpen(From& from, To& to, const std::string& name) {
    Save(from, name);
    Open(to, name);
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

// A copy of the program folder's product database (its dictionaries and
// the DevDB folder) in a folder of its own, which the readers read while
// the copy lives: a test damages it. Restore puts the whole copy back.
class TProductDBCopy {
 public:
  TProductDBCopy()
      : folder_(std::filesystem::temp_directory_path() / ("kd_productdb_" + std::to_string(::getpid()))) {
    Restore();
    SetProductDBFolder(folder_.string());
  }
  ~TProductDBCopy() {
    SetProductDBFolder(kdtest::ProgramDir());
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  TProductDBCopy(const TProductDBCopy&) = delete;
  TProductDBCopy& operator=(const TProductDBCopy&) = delete;

  void Restore() const {
    namespace fs = std::filesystem;
    const fs::path program = kdtest::ProgramDir();
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    for (const char* f : {"AkDatab.DDX", "AkHT2.ddx"}) fs::copy_file(program / f, folder_ / f);
    fs::copy(program / "DevDB", folder_ / "DevDB", fs::copy_options::recursive);
  }
  // A file or folder of the copy by its name in the program folder.
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  void Remove(const std::string& name) const { std::filesystem::remove_all(folder_ / name); }
  // Keeps the first part of the file: its size times the fraction.
  void Cut(const std::string& name, double fraction) const {
    const std::filesystem::path file = folder_ / name;
    std::filesystem::resize_file(file, static_cast<uintmax_t>(std::filesystem::file_size(file) * fraction));
  }

 private:
  std::filesystem::path folder_;
};

// Checks an error message in Finnish: its heading first, the reason, and
// the further detail naming the folder or file.
inline void ExpectErrorNaming(const std::string& text, const std::string& heading, const std::string& named) {
  EXPECT_EQ(text.rfind(heading, 0), 0u) << text;
  EXPECT_NE(text.find("Syy: "), std::string::npos) << text;
  EXPECT_NE(text.find("\nLisätiedot: " + named), std::string::npos) << text;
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

  // Runs `check` once in every language, bound as the program starts in
  // it; a fatal failure ends the walk.
  static void ForEveryLanguage(const std::function<void()>& check) {
    for (const char* language : {"", "/Finnish", "/Swedish", "/Russian"}) {
      SCOPED_TRACE(language);
      StartInLanguage(language);
      check();
      if (HasFatalFailure()) return;
    }
  }

  // A window with a run listed keeps its size whatever its price column
  // shows: the first sort key of its definition record `def` a price, a
  // life-cycle cost, an energy cost and a price again.
  static void ExpectTheSizeKeptWhateverThePriceColumn(TSelectionWindow& window, TDefRec& def) {
    const uint8_t keys[][3] = {{2, 1, 0}, {1, 0, 3}, {0, 1, 2}};
    QApplication::processEvents();
    const QSize size = window.size();
    for (const auto& k : keys) {
      def.Laj_tapa1 = k[0];
      def.Laj_tapa2 = k[1];
      def.Laj_tapa3 = k[2];
      window.UpdatePriceColumn();
      window.FillList();
      QApplication::processEvents();
      EXPECT_EQ(window.size(), size) << "first key " << int(k[0]);
    }
  }

 private:
  bool programPaths_;
};
