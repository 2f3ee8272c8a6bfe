/*
 * Drives the start screen, the options, main, about and info windows and the start sequence, with
 * texts from an in-memory table in place of the language database. A test binds the table, builds
 * a window or runs the start, clicks or triggers, and then reads the widgets, the captured
 * messages, the settings or the folders. A number that the table lacks appears as "str(N) not
 * found", which some tests look for on purpose. Text binding, market, selection factories and
 * currency hook are shared by the whole process, so a test that changes them puts them back. Time
 * runs on a fake clock where waiting matters.
 */
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>


#include "../../../../platform/tests/TempFolder.h"
#include "../../tests/TableTextSource.h"
#include "AboutBox.h"
#include "DlgOptions1.h"
#include "FormsTestSupport.h"
#include "MainForm_v2.h"
#include "NumEdit.h"
#include "POptions.h"
#include "PProc.h"
#include "PSettings.h"
#include "StartScreen.h"
#include "StartUp.h"
#include "UIForms.h"
#include "platform/Clock.h"
#include "platform/Locale.h"
#include "platform/Registry.h"
#include "platform/System.h"

using platform_test::EnvScope;
using platform_test::TempFolder;
using platform_test::WriteText;

// The remaining time is 1000 ms less the time elapsed, and never below zero: from 5000 to 5300
// leaves 700, while exactly 1000 or 1500 elapsed leaves 0.
TEST(StartScreen, StaysUpUntilASecondHasPassed) {
  EXPECT_EQ(StartScreenRemainingMs(5000, 5300), 700u);
  EXPECT_EQ(StartScreenRemainingMs(5000, 6500), 0u);
  EXPECT_EQ(StartScreenRemainingMs(5000, 6000), 0u);
  // The tick counter wraps at 2^32; the elapsed time does not go wrong.
  EXPECT_EQ(StartScreenRemainingMs(0xFFFFFF00u, 0x0000002Cu), 700u);

  platform::FakeClockScope clock(10000);
  CreateStartScreen();
  ASSERT_NE(StartScreen(), nullptr);
  EXPECT_EQ(StartScreen()->palette().color(QPalette::Window), QColor(Qt::white));
  // 300 of the 1000 ms have passed, so closing has to wait out the other 700 and bring the clock
  // from 10300 to 11000; two milliseconds of overshoot are allowed.
  clock.Advance(300);
  CloseStartScreen();
  EXPECT_EQ(StartScreen(), nullptr);
  EXPECT_GE(clock.Now(), 11000u);
  EXPECT_LE(clock.Now(), 11002u);

  CreateStartScreen();
  // More than a second has passed, so closing must not wait at all and the clock has to stand
  // still.
  clock.Advance(1500);
  const uint32_t before = clock.Now();
  CloseStartScreen();
  EXPECT_EQ(StartScreen(), nullptr);
  EXPECT_EQ(clock.Now(), before);
}

namespace {
// Expects the table to be bound already. The load comes last, because it fills the shared text
// tables from what has been added up to then; text 12005 takes the name of the value, the lower
// limit and the upper limit, in that order.
void AddOptionTexts(TTableTextSource& s) {
  s.Add(12005, "%s must lie between %s and %s.");
  s.Add(10751, "Price factor");
  s.Add(71547, "Prices");
  s.Add(71555, "Results");
  s.Add(71557, "Address");
  LoadLanguageTexts();
}
}  // namespace

TEST(TDlgOptions1, ShowsTheRecordAndHidesThePriceListOutsideFinland) {
  TTextBindingScope binding;
  AddOptionTexts(*binding.Source);
  // Fixes the separator, so that "0.0010" below does not depend on the locale of the machine.
  platform::SetDecimalSeparator('.');
  TOptionsRec options = DefaultOptionsFor(TMarket::Finnish);
  options.Or_val = "EUR";
  options.Or_ht = 1;
  // Set before the dialog is built, because the choice between the price lists is shown or hidden
  // for the market in force at that time; the loop below builds a new dialog for each other market
  // for the same reason.
  SetMarket(TMarket::Finnish);
  {
    TDlgOptions1 dlg(nullptr, options);
    EXPECT_FALSE(dlg.RBtn_Kotimaa->isHidden());
    EXPECT_TRUE(dlg.RBtn_Kotimaa->isChecked());
    EXPECT_EQ(dlg.NumEd_PriceFactor->text(), "0.0010");
    EXPECT_EQ(dlg.Ed_Currency->text(), "EUR");
    EXPECT_TRUE(dlg.ChkBox_PriceOnScreen->isChecked());
    EXPECT_TRUE(dlg.ChkBox_PriceOnPrint->isChecked());
    EXPECT_FALSE(dlg.ChkBox_LCCOnPrint->isChecked());
    EXPECT_EQ(dlg.TabbedNotebook1->tabText(0), "Prices");
    EXPECT_EQ(dlg.TabbedNotebook1->tabText(2), "Address");
  }
  for (TMarket m : {TMarket::Swedish, TMarket::Other}) {
    SetMarket(m);
    TDlgOptions1 dlg(nullptr, options);
    EXPECT_TRUE(dlg.RBtn_Kotimaa->isHidden());
    EXPECT_TRUE(dlg.RBtn_Vienti->isHidden());
  }
  SetMarket(TMarket::Other);
}

TEST(TDlgOptions1, OkOutsideTheLimitsShowsTheRangeMessageAndStaysOpen) {
  TTextBindingScope binding;
  AddOptionTexts(*binding.Source);
  platform::SetDecimalSeparator('.');
  TOptionsRec options;
  TDlgOptions1 dlg(nullptr, options);
  dlg.show();
  TCapturedMessages captured;
  dlg.NumEd_PriceFactor->setText("5000");
  QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
  // Fatal, because the first message is read right after it.
  ASSERT_EQ(captured.Messages.size(), 1u);
  // Text 12005 filled with the label "Price factor" and the two limits as the dialog prints them.
  EXPECT_EQ(captured.Messages[0].text, "Price factor must lie between 0.0001 and 1000.0.");
  EXPECT_EQ(captured.Messages[0].kind, platform::MessageKind::Error);
  EXPECT_TRUE(dlg.isVisible());
  // Result 0 means that the dialog has been neither accepted nor closed; the record also still
  // holds its factor of 0.001, so a refused value does not reach it.
  EXPECT_EQ(dlg.result(), 0);
  EXPECT_DOUBLE_EQ(options.Or_k, 0.001);

  // Not a number at all: it fails in the conversion, before any limit can be compared, and again
  // leaves the dialog open.
  dlg.NumEd_PriceFactor->setText("x");
  QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
  EXPECT_EQ(captured.Messages.size(), 2u);  // the conversion error
  EXPECT_TRUE(dlg.isVisible());
}

// Separates the two buttons. Save writes the controls to the registry and keeps the dialog open;
// OK copies them to the record, passes the currency to the hook and closes, without writing to the
// registry.
TEST(TDlgOptions1, OkTakesTheControlsAndSaveWritesTheRegistry) {
  TempFolder home;
  // Points the settings at a temporary folder, so the values saved here do not end up among the
  // user's own.
  EnvScope xdg("XDG_CONFIG_HOME", home.Path());
  TTextBindingScope binding;
  AddOptionTexts(*binding.Source);
  platform::SetDecimalSeparator('.');
  std::string currency;
  // The hook holds a reference to the local currency, so it has to be cleared before this test
  // returns.
  SetCurrencyHook([&](const std::string& c) { currency = c; });
  TOptionsRec options;
  {
    TDlgOptions1 dlg(nullptr, options);
    dlg.show();
    dlg.NumEd_PriceFactor->setText("0.5");
    dlg.Ed_Currency->setText("SEK");
    dlg.ChkBox_SoundDataOnScreen->setChecked(true);
    // Ends up as "0" in opt_4 and as 0 in Or_hn, while the sound box ticked above gives "1" in
    // opt_7 and 1 in Or_SoundOnScreen.
    dlg.ChkBox_PriceOnScreen->setChecked(false);
    QTest::mouseClick(dlg.BtnSave, Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(ReadRegString(true, "DlgOptions1", "opt_2"), "0.5");
    EXPECT_EQ(ReadRegString(true, "DlgOptions1", "opt_3"), "SEK");
    EXPECT_EQ(ReadRegString(true, "DlgOptions1", "opt_4"), "0");
    EXPECT_EQ(ReadRegString(true, "DlgOptions1", "opt_7"), "1");
    // Changed after Save and before OK, so the two can be told apart: the record and the hook get
    // USD, while the registry keeps SEK.
    dlg.Ed_Currency->setText("USD");
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
  }
  EXPECT_DOUBLE_EQ(options.Or_k, 0.5);
  EXPECT_EQ(options.Or_val, "USD");
  EXPECT_EQ(options.Or_hn, 0);
  EXPECT_EQ(options.Or_SoundOnScreen, 1);
  EXPECT_EQ(currency, "USD");
  EXPECT_EQ(ReadRegString(true, "DlgOptions1", "opt_3"), "SEK");  // OK alone writes nothing
  SetCurrencyHook(nullptr);
}

namespace {
// Adds the texts for one language only. Bytes such as \xe4 are single-byte characters, which the
// form has to turn into Unicode for its captions.
void AddMainTexts(TTableTextSource& s, int32_t lng) {
  s.Add(72866, "&Tiedosto", lng);
  s.Add(72867, "&Lopeta", lng);
  s.Add(72853, "Nesteenj\xe4\xe4hdyttimet", lng);
  s.Add(72847, "Lopeta", lng);
  s.Add(72871, "&Tietoja", lng);
  s.Add(72831, "Copyright Arktel", lng);
}
}  // namespace

TEST(TMainForm_v2, TranslatedWithItsVersionAndDisabledSelections) {
  TTextBindingScope binding("/Finnish");
  AddMainTexts(*binding.Source, LngFinnish);
  // Cleared before the form is built: with no factory to open a selection window, the six
  // selection buttons must come up disabled, while the simulation button does not depend on them.
  SetLJSelectionFactory(nullptr);
  Set2fSelectionFactory(nullptr);
  TMainForm_v2 main;
  EXPECT_EQ(main.BtnUusiLJValinta->text(), "Nesteenj\u00e4\u00e4hdyttimet");
  EXPECT_EQ(main.Button1->text(), "Lopeta");
  EXPECT_EQ(main.Tiedosto1->text(), "&Tiedosto");
  EXPECT_EQ(main.Lopeta1->text(), "&Lopeta");
  // Text 72869 was not added, so the placeholder shows that the caption is asked for by this
  // number.
  EXPECT_EQ(main.Yleisetasetukset1->text(), "str(72869) not found");
  EXPECT_EQ(main.LVersion->text(), "v.4.3.102 (20-Jun-2005)");
  EXPECT_TRUE(ApplicationExceptionHandlerInstalled());
  for (QPushButton* b : {main.BtnUusiLJValinta, main.BtnUusiACGValinta, main.BtnUusiFKGValinta, main.BitBtn2,
                         main.BtnUusiHoyrystinValinta, main.BtnUusiFKValinta}) {
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  }
  EXPECT_TRUE(main.Btn_FDSim_v2->isEnabled());
  EXPECT_EQ(main.menuBar()->actions().size(), 3);
}

TEST(TMainForm_v2, SelectionButtonsOpenTheirFamilyInItsMode) {
  TTextBindingScope binding;
  binding.Source->Add(10101, "Error ");
  binding.Source->Add(10102, "Reason: ");
  LoadLanguageTexts();
  std::vector<std::pair<char, int>> opened;
  // Makes a factory for one family. The inner function keeps a copy of the letter, as the
  // parameter is gone by the time a button calls it, and a reference to opened, which outlives the
  // clicks.
  auto factory = [&](char family) {
    return [&opened, family](QWidget* owner, int32_t mode) -> QWidget* {
      // Throws before anything is recorded, so the third button, which asks for family L in mode
      // 2, leaves no entry in opened and no window.
      if (mode == 2 && family == 'L') throw EKDGeneralError(77);
      opened.push_back({family, mode});
      auto* w = new QWidget(owner, Qt::Window);
      return w;
    };
  };
  SetLJSelectionFactory(factory('L'));
  Set2fSelectionFactory(factory('2'));
  TCapturedMessages captured;
  {
    TMainForm_v2 main;
    for (QPushButton* b : {main.BtnUusiLJValinta, main.BtnUusiACGValinta, main.BtnUusiFKGValinta, main.BitBtn2,
                           main.BtnUusiHoyrystinValinta, main.BtnUusiFKValinta}) {
      ASSERT_TRUE(b->isEnabled());
      QTest::mouseClick(b, Qt::LeftButton);
    }
    // Six clicks give five entries: L with modes 0 and 1, then 2 with modes 0, 1 and 2. That the
    // last three follow shows that the failed click did not hinder them.
    EXPECT_EQ(opened, (std::vector<std::pair<char, int>>{{'L', 0}, {'L', 1}, {'2', 0}, {'2', 1}, {'2', 2}}));
    ASSERT_EQ(captured.Messages.size(), 1u);
    EXPECT_EQ(captured.Messages[0].text.rfind("Error 77.", 0), 0u);
    EXPECT_EQ(platform::WaitCursorDepth(), 0);  // restored also after the failure
    int windows = 0;
    for (QWidget* w : main.findChildren<QWidget*>()) {
      // The menus are top-level widgets as well and are children of the main window, so they are
      // left out of the count.
      if (w->isWindow() && !qobject_cast<QMenu*>(w)) {
        ++windows;
        EXPECT_TRUE(w->testAttribute(Qt::WA_DeleteOnClose));
        EXPECT_TRUE(w->isVisible());
      }
    }
    EXPECT_EQ(windows, 5);
  }
  // The factories still refer to the local opened and must not outlive it.
  SetLJSelectionFactory(nullptr);
  Set2fSelectionFactory(nullptr);
}

TEST(TMainForm_v2, MenusOpenTheOptionsAndTheAboutBoxAndExit) {
  TTextBindingScope binding;
  AddMainTexts(*binding.Source, LngDefault);
  TMainForm_v2 main;
  main.show();
  // Filled from inside the callback, since the modal dialog has closed again by the time trigger
  // returns.
  QString optionsTitle;
  WhenModalOpens([&](QWidget* w) {
    ASSERT_NE(qobject_cast<TDlgOptions1*>(w), nullptr);
    optionsTitle = w->windowTitle();
  });
  main.Yleisetasetukset1->trigger();
  EXPECT_EQ(optionsTitle, "str(71546) not found");
  QString version, copyright;
  WhenModalOpens([&](QWidget* w) {
    auto* about = qobject_cast<TAboutBox*>(w);
    ASSERT_NE(about, nullptr);
    version = about->Version->text();
    copyright = about->Copyright->text();
  });
  main.Tietoja1->trigger();
  EXPECT_EQ(version, "v.4.3.102 (20-Jun-2005)");
  EXPECT_EQ(copyright, "Copyright Arktel");
  // Closes the main window, which ends up hidden and not destroyed, as it lives on this test's
  // stack.
  main.Button1->click();
  EXPECT_FALSE(main.isVisible());
}

TEST(ShowInfoDlg, ShowsTheFileAndReportsAMissingOne) {
  TempFolder folder;
  // A lone E4 byte is not valid UTF-8, so the reader has to take it as a single-byte character;
  // the second file holds the same letter as UTF-8 and must read the same.
  WriteText(folder.File("info.txt"), "First line\nSecond \xe4 line\n");
  EXPECT_EQ(ReadInfoText(folder.File("info.txt")), "First line\nSecond \u00e4 line\n");
  WriteText(folder.File("utf8.txt"), "\u00e4");
  EXPECT_EQ(ReadInfoText(folder.File("utf8.txt")), "\u00e4");
  EXPECT_THROW(ReadInfoText(folder.File("none.txt")), EFOpenError);
  QString caption, text;
  WhenModalOpens([&](QWidget* w) {
    auto* dlg = qobject_cast<TDlgShowInfo1*>(w);
    ASSERT_NE(dlg, nullptr);
    caption = dlg->windowTitle();
    text = dlg->Memo1->toPlainText();
    EXPECT_TRUE(dlg->Memo1->isReadOnly());
  });
  ShowInfoDlg(nullptr, "Series info", folder.File("info.txt"));
  EXPECT_EQ(caption, "Series info");
  EXPECT_EQ(text, "First line\nSecond \u00e4 line\n");
  // The missing file raises the error to the caller, and the wait cursor must be back at depth 0
  // even on that path.
  EXPECT_THROW(ShowInfoDlg(nullptr, "x", folder.File("none.txt")), EFOpenError);
  EXPECT_EQ(platform::WaitCursorDepth(), 0);
}

TEST(StartUp, UnitsFollowTheFirstParameter) {
  // The parameter is compared with its case: "/finnish" falls back to the default language and the
  // Other market, just as the empty parameter does.
  struct Case {
    const char* param;
    int32_t language;
    TMarket market;
    uint8_t exportList;
  } cases[] = {{"/Finnish", LngFinnish, TMarket::Finnish, 0},
               {"/Swedish", LngSwedish, TMarket::Swedish, 1},
               {"/Russian", LngRussian, TMarket::Other, 1},
               {"/finnish", LngDefault, TMarket::Other, 1},
               {"", LngDefault, TMarket::Other, 1}};
  for (const auto& c : cases) {
    auto source = std::make_unique<TTableTextSource>();
    // InitialiseUnits takes over the source, so a plain pointer is kept to look into it; it is
    // valid until ReleaseTextBinding at the end of the round.
    TTableTextSource* table = source.get();
    InitialiseUnits(std::move(source), c.param);
    EXPECT_EQ(table->Modes, (std::vector<int32_t>{2, 3, 5})) << c.param;
    EXPECT_EQ(table->Language, c.language) << c.param;
    EXPECT_EQ(Market(), c.market) << c.param;
    EXPECT_EQ(ProgramOptions().Or_VHin, c.exportList) << c.param;
    // Key 1 is offered only in the Finnish market.
    EXPECT_EQ(HasSortKey(SortKeys1f(), 1), c.market == TMarket::Finnish) << c.param;
    ReleaseTextBinding();
  }
  SetMarket(TMarket::Other);
}

TEST(StartUp, MainBlockReadsFoldersLoadsTextsAndShowsTheMainWindow) {
  TempFolder prog;
  TempFolder home;
  EnvScope xdg("XDG_CONFIG_HOME", home.Path());
  // Written before the main block runs, as the project folder is read from it during the start.
  WriteText(prog.File("Kd1.ini"), "[DataBase]\nKD_id_ox_Path=/data/kd/\n");
  auto source = std::make_unique<TTableTextSource>();
  // Stays usable through all the starts below, since the binding is released only at the end; the
  // text for number 72840 is added through it later.
  TTableTextSource* table = source.get();
  table->Add(10101, "Virhe ", LngFinnish);
  table->Add(72853, "Nesteenj\xe4\xe4hdyttimet", LngFinnish);
  InitialiseUnits(std::move(source), "/Finnish");
  platform::FakeClockScope clock;
  TCapturedMessages captured;
  {
    std::unique_ptr<TMainForm_v2> main = RunMainBlock(prog.File("kaldora"), "someone_with_a_long_name");
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(StartScreen(), nullptr);  // closed when the main window was first shown
    // Almost the whole second of the start screen is slept on the fake clock; 999 allows for a
    // millisecond that passed otherwise.
    EXPECT_GE(clock.TotalSlept(), 999u);
    EXPECT_EQ(KDProgramFolder(), prog.Path());
    EXPECT_EQ(ProjectFolder(), "/data/kd/");
    EXPECT_EQ(PrivateFolder(), prog.Path() + "PrivDB");
    // The user name is cut to its first 12 characters.
    EXPECT_EQ(KDUserName(), "someone_with");
    EXPECT_EQ(ErrorLabelTexts[0], "Virhe ");
    EXPECT_EQ(main->BtnUusiLJValinta->text(), "Nesteenj\u00e4\u00e4hdyttimet");
    EXPECT_EQ(QApplication::applicationName(), "Kaldora");
    EXPECT_TRUE(YieldHookSet());
    EXPECT_TRUE(captured.Messages.empty());
  }

  // A project folder the engine could not take is reported, and the start
  // goes on.
  WriteText(prog.File("Kd1.ini"), "[DataBase]\nKD_id_ox_Path=/" + std::string(150, 'q') + "/\n");
  {
    std::unique_ptr<TMainForm_v2> main = RunMainBlock(prog.File("kaldora"), "");
    EXPECT_TRUE(main->isVisible());
    ASSERT_EQ(captured.Messages.size(), 1u);
    EXPECT_NE(captured.Messages[0].text.find("str(72839) not found"), std::string::npos);
    // The slash, 150 letters and the closing slash make 152: the folder is reported and yet kept
    // in full.
    EXPECT_EQ(ProjectFolder().size(), 152u);
    // An empty user name is replaced by this word.
    EXPECT_EQ(KDUserName(), "Undefined");
  }

  // A private folder that cannot be made is said once, in the program's
  // language, and the start goes on; one that can be made is made.
  WriteText(prog.File("Kd1.ini"), "");
  // A plain file where a parent folder would be needed: blocker/priv cannot be created, whatever
  // rights the user has.
  WriteText(prog.File("blocker"), "a file, not a folder");
  table->Add(72840, "Omaa kansiota %s ei voi luoda (%s)", LngFinnish);
  for (const bool made : {true, false}) {
    SCOPED_TRACE(made ? "made" : "cannot be made");
    const std::string folder = made ? prog.File("own/priv") : prog.File("blocker/priv");
    // The private folder is set in the user's own INI file, which has to be in place before the
    // main block reads it.
    WriteText(platform::UserConfigFolder() + "kaldora.INI", "[DataBase]\nPrivDB_Path=" + folder + "\n");
    // Drops the messages of the earlier starts, so the count below belongs to this one.
    captured.Messages.clear();
    std::unique_ptr<TMainForm_v2> main = RunMainBlock(prog.File("kaldora"), "");
    EXPECT_TRUE(main->isVisible());
    // The setting is kept as given even when the folder could not be made; whether it exists on
    // disk is checked separately below.
    EXPECT_EQ(PrivateFolder(), folder);
    EXPECT_EQ(std::filesystem::is_directory(folder), made);
    if (made) {
      EXPECT_TRUE(captured.Messages.empty()) << captured.Messages.front().text;
    } else {
      ASSERT_EQ(captured.Messages.size(), 1u);
      // The two %s of text 72840 take the folder and the INI file that names it, so the user can
      // see where the setting comes from.
      EXPECT_EQ(captured.Messages[0].text,
                "Omaa kansiota " + folder + " ei voi luoda (" + platform::UserConfigFolder() + "kaldora.INI)");
    }
  }
  ReleaseTextBinding();
  SetMarket(TMarket::Other);
}
