// The fan running-cost dialog with the real language database: unit mode
// with either result page, Calculate and F12, blanking on any edit, range
// errors with the focus on the field, parameter mode's OK and Close, the
// currency, the info texts shipped beside the program and printing the
// dialog as a form image into a PDF file.
#include <gtest/gtest.h>

#include "KdTestEnv.h"
#include "PdfFolder.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <cstdio>
#include <dlfcn.h>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "../../../foundation/forms/tests/FormsTestSupport.h"
#include "AboutBox.h"
#include "FormImagePrint.h"
#include "Glossa.h"
#include "GlossaTextSource.h"
#include "NumEdit.h"
#include "PDlgEne1.h"
#include "POptions.h"
#include "PSettings.h"
#include "PUIGlob.h"
#include "platform/Locale.h"

namespace fs = std::filesystem;

namespace {

// The low-use defaults of the other market: fans of 1000 W, a unit of 4000.
TLCCParams LowUseUnit(uint8_t controller) {
  // The market is set before the defaults are filled, and the record is copied after both. The
  // changes below go into the copy, so DefEnergyLowUse keeps its values for later callers.
  SetMarket(TMarket::Other);
  InitLCCDefaults();
  TLCCParams p = DefEnergyLowUse;
  p.Investment = 4000;
  p.PowerInput = 1000;
  p.Controller = controller;
  return p;
}

// The texts come in the order of the label array, so one vector comparison checks a whole result
// column, and a failure prints both columns.
std::vector<std::string> LabelTexts(const std::array<QLabel*, 8>& labels) {
  std::vector<std::string> texts;
  for (QLabel* l : labels) texts.push_back(l->text().toStdString());
  return texts;
}

// Eight entries, one for each label of a column, because comparing vectors also compares their
// sizes.
const std::vector<std::string> Blank(8, "--");

// The program folder: the environment's, else the folder of the loaded text
// library, which lies there.
std::string ProgramDir() {
  // A variable that is set but empty counts as unset. Otherwise dladdr finds the file that holds
  // Glossa_LibraryStatus, and the last resort is the current directory.
  const char* dir = std::getenv("KD_PROGRAM_DIR");
  if (dir && *dir) return dir;
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&Glossa_LibraryStatus), &info) == 0 || !info.dli_fname) return ".";
  return fs::path(info.dli_fname).parent_path().string();
}

// Binds the texts and the currency before a test body runs and releases them after it. The state
// is global to the process, so a test that changes the language or Or_val relies on the next SetUp
// to put it back.
class RunCostDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { Bind(""); }
  void TearDown() override {
    ReleaseTextBinding();
    ProgramOptions().Or_val = "%";
  }
  void Bind(const std::string& language) {
    // A fatal assertion returns from Bind alone. When SetUp made the call, gtest then skips the
    // test body.
    ASSERT_EQ(Glossa_LibraryStatus(), 0);
    // Bind can run while a binding is live: the info-text test calls it again after SetUp. The old
    // binding is therefore released before the new one is made.
    ReleaseTextBinding();
    InitTextBinding(std::make_unique<TGlossaTextSource>(), language);
    LoadLanguageTexts();
    ProgramPaths(ProgramDir() + "/kaldora");
    // The tests type and expect numbers with a point, such as "1000.5" and "39.4 MWh", so the
    // separator must not depend on the machine's locale.
    platform::SetDecimalSeparator('.');
    SetRunCostCurrency("EUR");
    // Any value but "%" serves here: under "%" the dialog starts its prices at 0, and the
    // investment of 4000 would not show.
    ProgramOptions().Or_val = "EUR";
  }
  // Sets a field's text as the user would.
  static void Type(QLineEdit* edit, const QString& text) {
    // Selecting the old text lets the first key replace it. Real key events also pass through the
    // field's input handling, which setText would bypass.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
};

TEST_F(RunCostDialogTest, UnitModeWithoutControllerShowsTheOnOffPage) {
  TLCCParams caller = LowUseUnit(0);
  // The dialog deletes itself once closed, so a QPointer holds it: it turns null at that moment,
  // where a plain pointer would dangle.
  QPointer<TDlgKustannusLaskenta1> dlg = ShowRunCostDialog(nullptr, caller, "LTC 4-63 A");
  ASSERT_TRUE(dlg);
  EXPECT_EQ(dlg->windowTitle().toStdString(), LangText(72581));
  EXPECT_EQ(dlg->LLaite->text(), "LTC 4-63 A");
  EXPECT_EQ(dlg->Notebook1->currentIndex(), TDlgKustannusLaskenta1::WithoutVCPage);
  EXPECT_EQ(LabelTexts(dlg->WithoutVCLabels), Blank);
  EXPECT_TRUE(dlg->OKBtn->isHidden());
  EXPECT_FALSE(dlg->OKBtn->isEnabled());
  EXPECT_TRUE(dlg->BtnLaske->isDefault());
  EXPECT_TRUE(dlg->BtnPrint1->isVisible());
  EXPECT_FALSE(dlg->EdNum_InvestVC->isVisible());
  EXPECT_FALSE(dlg->HelpBtn->isVisible());
  // The fields show the record scaled.
  EXPECT_EQ(dlg->EdNum_Invest->text(), "4000");
  EXPECT_EQ(dlg->EdNum_SahkonHinta->text(), "0.056");
  EXPECT_EQ(dlg->EdNum_Eskalaatio->text(), "2.0");
  // The record holds the utilization as a fraction: 0.3 shows as 30.0. Parameter mode goes the
  // other way, where an entered 75 comes back as 0.75.
  EXPECT_EQ(dlg->EdNum_KayttoAste->text(), "30.0");
  EXPECT_EQ(dlg->EdNum_KayttoAika->text(), "15");
  EXPECT_EQ(dlg->LSahkonHinta2->text(), "EUR/kWh");

  QTest::mouseClick(dlg->BtnLaske, Qt::LeftButton);
  // At 30 % of 8760 hours the fans run 2628 h a year, 39420 h in 15 years. 1000 W then take 2628
  // kWh a year, which at 0.056 costs 147 EUR. The total is 4000 + 2053 = 6053 EUR, and a fifteenth
  // of it is 404 EUR.
  EXPECT_EQ(LabelTexts(dlg->WithoutVCLabels),
            (std::vector<std::string>{"2053 EUR", "147 EUR", "6053 EUR", "404 EUR", "39.4 MWh", "2.6 MWh",
                                      "39420 h", "2628 h"}));
  EXPECT_FALSE(dlg->ResultsBlank());

  // Closing deletes the dialog; the caller's record is untouched.
  const float callerPrice = caller.EnergyPrice;
  // The edit gives the last check its meaning: the new price stays in the dialog's own values and
  // must not reach the caller's record.
  Type(dlg->EdNum_SahkonHinta, "0.1");
  QTest::mouseClick(dlg->CancelBtn, Qt::LeftButton);
  // Qt carries out a deferred deletion only when its event is delivered. No event loop runs here,
  // so the event is sent by hand; without this the pointer would not be null yet.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(dlg.isNull());
  EXPECT_EQ(caller.EnergyPrice, callerPrice);
}

TEST_F(RunCostDialogTest, UnitModeWithEachControllerFillsBothColumnsOnF12) {
  struct Case {
    uint8_t controller;
    std::vector<std::string> controlled;
  };
  // The controlled totals include the controller's price typed below: 4000 + 1100 + 817 = 5917 EUR
  // for the first case and 5100 + 1038 = 6138 EUR for the second. The on/off column leaves that
  // price out and stays at 6053 EUR in both.
  const Case cases[] = {
      {1, {"817 EUR", "59 EUR", "5917 EUR", "394 EUR", "15.7 MWh", "1.0 MWh", "82001 h", "5467 h"}},
      {2, {"1038 EUR", "74 EUR", "6138 EUR", "409 EUR", "19.9 MWh", "1.3 MWh", "69286 h", "4619 h"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.controller));
    TLCCParams caller = LowUseUnit(c.controller);
    TDlgKustannusLaskenta1 dlg(nullptr, caller, std::string("ACE 25"));
    dlg.show();
    EXPECT_EQ(dlg.Notebook1->currentIndex(), TDlgKustannusLaskenta1::WithVCPage);
    EXPECT_EQ(LabelTexts(dlg.OnOffLabels), Blank);
    EXPECT_EQ(LabelTexts(dlg.ControlledLabels), Blank);
    ASSERT_TRUE(dlg.EdNum_InvestVC->isVisible());
    EXPECT_TRUE(dlg.EdNum_InvestVC->isEnabled());
    EXPECT_TRUE(dlg.LValuuttaVC->isVisible());
    Type(dlg.EdNum_InvestVC, "1100");

    // The key goes to an edit field and not to the dialog, as it would while a user is typing, so
    // it also has to get past the field.
    QTest::keyClick(dlg.EdNum_KayttoAika, Qt::Key_F12);
    EXPECT_EQ(LabelTexts(dlg.OnOffLabels),
              (std::vector<std::string>{"2053 EUR", "147 EUR", "6053 EUR", "404 EUR", "39.4 MWh", "2.6 MWh",
                                        "39420 h", "2628 h"}));
    std::vector<std::string> controlled = c.controlled;
    EXPECT_EQ(LabelTexts(dlg.ControlledLabels), controlled);
    EXPECT_FLOAT_EQ(dlg.Params().ControllerPrice, 1100);
  }
}

TEST_F(RunCostDialogTest, AnyEditBlanksTheVisiblePageUntilCalculate) {
  TLCCParams caller = LowUseUnit(1);
  TDlgKustannusLaskenta1 dlg(nullptr, caller, std::string("ACE 25"));
  dlg.show();
  // The edits add up over the loop, since one dialog serves all the fields. Each changed value
  // must stay within its limits, or the next Calculate would leave the page blank.
  const std::vector<QLineEdit*> edits = {dlg.EdValuutta,   dlg.EdNum_Invest,     dlg.EdNum_InvestVC,
                                         dlg.EdNum_SahkonHinta, dlg.EdNum_Inflaatio, dlg.EdNum_Eskalaatio,
                                         dlg.EdNum_Korko,  dlg.EdNum_KayttoAste, dlg.EdNum_KayttoAika};
  for (QLineEdit* edit : edits) {
    SCOPED_TRACE(edit->objectName().toStdString());
    // Calculating first puts figures on the page. The assertion after it keeps the blank check
    // below from passing on a page that was never filled.
    QTest::mouseClick(dlg.BtnLaske, Qt::LeftButton);
    ASSERT_NE(LabelTexts(dlg.ControlledLabels), Blank);
    edit->setFocus();
    // With the cursor at the end and nothing selected, the two keys swap the last character: "15"
    // becomes "11" and "30.0" becomes "30.1". The currency ends as "EUR" again, so the results
    // must go blank on the edit itself and not on a changed value.
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, edit == dlg.EdValuutta ? "R" : "1");
    EXPECT_TRUE(dlg.ResultsBlank());
    EXPECT_EQ(LabelTexts(dlg.OnOffLabels), Blank);
    EXPECT_EQ(LabelTexts(dlg.ControlledLabels), Blank);
  }
  // Calculate shows the edited case: a utilization of 30.1 % (2636.76 h a
  // year) over a life of 11 years.
  QTest::mouseClick(dlg.BtnLaske, Qt::LeftButton);
  EXPECT_FALSE(dlg.ResultsBlank());
  EXPECT_FLOAT_EQ(dlg.Params().TotOperYears, 11);
  // 2636.76 h times 11 is 29004.36 h. The rounded 2637 h would give 29007, so the total has to
  // come from the unrounded hours.
  EXPECT_EQ(dlg.OnOffLabels[6]->text(), "29004 h");
  EXPECT_EQ(dlg.OnOffLabels[7]->text(), "2637 h");
}

TEST_F(RunCostDialogTest, AFieldOutsideItsLimitsShowsTheRangeAndTakesTheFocus) {
  struct Case {
    // A pointer to member lets the table name the field before a dialog exists; it is resolved
    // against the new dialog of each pass.
    TNumEdit* TDlgKustannusLaskenta1::*field;
    const char* text;
    const char* max;
  };
  const Case cases[] = {
      {&TDlgKustannusLaskenta1::EdNum_KayttoAste, "150", "100.0"},
      {&TDlgKustannusLaskenta1::EdNum_KayttoAika, "51", "50.0"},
      {&TDlgKustannusLaskenta1::EdNum_Korko, "1000.5", "1000.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TLCCParams caller = LowUseUnit(0);
    TDlgKustannusLaskenta1 dlg(nullptr, caller, std::string("ACE 25"));
    dlg.show();
    QTest::mouseClick(dlg.BtnLaske, Qt::LeftButton);
    TNumEdit* field = dlg.*c.field;
    Type(field, c.text);
    // Typing left the focus in the field. Moving it away first means the focus check below passes
    // only if the error handling brings it back.
    dlg.BtnLaske->setFocus();
    // Created just before the failing click, so the count of one covers that click alone.
    TCapturedMessages captured;
    QTest::mouseClick(dlg.BtnLaske, Qt::LeftButton);
    ASSERT_EQ(captured.Messages.size(), 1u);
    EXPECT_EQ(captured.Messages[0].kind, platform::MessageKind::Error);
    EXPECT_EQ(captured.Messages[0].buttons, platform::MessageButtons::Ok);
    EXPECT_EQ(captured.Messages[0].text,
              FormatText(UnitTexts[4], {LangText(10501), "0.0", c.max}));
    // The comparison above builds its expected text with the same FormatText call, so it would
    // also hold if the name were lost on both sides. This checks that the name really is in the
    // message.
    EXPECT_NE(captured.Messages[0].text.find(LangText(10501)), std::string::npos);
    EXPECT_EQ(dlg.focusWidget(), field);
    EXPECT_EQ(LabelTexts(dlg.WithoutVCLabels), Blank);  // nothing computed
  }
}

TEST_F(RunCostDialogTest, ParameterModeEditsTheCallersRecordOnOk) {
  TLCCParams caller = LowUseUnit(0);
  caller.Investment = 777;
  bool checked = false;
  // The callback is set up before the call because EditRunCostParams does not return until the
  // dialog closes. The checks run inside that call, and the flag proves that they ran.
  WhenModalOpens([&](QWidget* w) {
    auto* dlg = qobject_cast<TDlgKustannusLaskenta1*>(w);
    ASSERT_NE(dlg, nullptr);
    checked = true;
    EXPECT_FALSE(dlg->UnitMode());
    EXPECT_TRUE(dlg->EdNum_Invest->isHidden());
    EXPECT_FALSE(dlg->EdNum_Invest->isEnabled());
    EXPECT_TRUE(dlg->LInvest->isHidden());
    EXPECT_TRUE(dlg->GroupBox2->isHidden());
    EXPECT_TRUE(dlg->GroupBox3->isHidden());
    EXPECT_FALSE(dlg->BtnLaske->isEnabled());
    EXPECT_FALSE(dlg->BtnPrint1->isVisible());
    EXPECT_TRUE(dlg->OKBtn->isDefault());
    EXPECT_EQ(dlg->CancelBtn->text().toStdString(), UnitTexts[2]);
    dlg->EdNum_KayttoAste->setText("75");
    // Inflation and escalation both get 0 but come back differently: inflation is raised to 1e-6,
    // while escalation stays 0.
    dlg->EdNum_Inflaatio->setText("0");
    dlg->EdNum_Eskalaatio->setText("0");
    dlg->EdNum_Korko->setText("0");
    dlg->EdValuutta->setText("NOKNOK");
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
  });
  EXPECT_TRUE(EditRunCostParams(nullptr, caller));
  EXPECT_TRUE(checked);
  EXPECT_FLOAT_EQ(caller.UtilizationDegree, 0.75f);
  EXPECT_FLOAT_EQ(caller.Inflation, 1e-6f);  // the floor
  EXPECT_FLOAT_EQ(caller.Escalation, 0);
  EXPECT_FLOAT_EQ(caller.Investment, 777);  // its field is disabled
  EXPECT_EQ(RunCostCurrency(), "NOKNO");
}

TEST_F(RunCostDialogTest, ParameterModeStaysOpenAfterARangeErrorAndCloseLeavesTheRecord) {
  TLCCParams caller = LowUseUnit(0);
  TCapturedMessages captured;
  bool stayedOpen = false;
  WhenModalOpens([&](QWidget* w) {
    auto* dlg = qobject_cast<TDlgKustannusLaskenta1*>(w);
    ASSERT_NE(dlg, nullptr);
    dlg->EdNum_KayttoAste->setText("150");
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    // Visibility is noted while the dialog is still open and checked after the call. The Close
    // click that follows is what lets EditRunCostParams return.
    stayedOpen = dlg->isVisible();
    EXPECT_EQ(dlg->focusWidget(), dlg->EdNum_KayttoAste);
    QTest::mouseClick(dlg->CancelBtn, Qt::LeftButton);
  });
  EXPECT_FALSE(EditRunCostParams(nullptr, caller));
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(captured.Messages.size(), 1u);
  EXPECT_FLOAT_EQ(caller.UtilizationDegree, 0.3f);
  EXPECT_EQ(RunCostCurrency(), "EUR");
}

TEST_F(RunCostDialogTest, CurrencyIsCutToFiveCharactersAndPricesStartAtZeroUnderThePercentSymbol) {
  // This replaces the "EUR" from Bind and must come before the dialog is built, which is when the
  // starting prices are chosen. The record's prices, 4000 and 300, are not zero, so the "0" in
  // both fields can't come from them.
  ProgramOptions().Or_val = "%";
  SetRunCostCurrency("SEK");
  TLCCParams caller = LowUseUnit(1);
  caller.ControllerPrice = 300;
  TDlgKustannusLaskenta1 dlg(nullptr, caller, std::string("ACE 25"));
  dlg.show();
  EXPECT_EQ(dlg.EdValuutta->text(), "SEK");
  EXPECT_EQ(dlg.EdNum_Invest->text(), "0");
  EXPECT_EQ(dlg.EdNum_InvestVC->text(), "0");
  Type(dlg.EdValuutta, "ABCDEF");
  dlg.BtnLaske->setFocus();
  QTest::mouseClick(dlg.BtnLaske, Qt::LeftButton);
  EXPECT_EQ(dlg.Currency(), "ABCDE");
  EXPECT_EQ(dlg.LValuutta->text(), "ABCDE");
  EXPECT_EQ(dlg.LValuuttaVC->text(), "ABCDE");
  EXPECT_EQ(dlg.LSahkonHinta2->text(), "ABCDE/kWh");
  // The same 2053 as with an investment of 4000: the energy cost does not depend on the purchase
  // price.
  EXPECT_EQ(dlg.OnOffLabels[0]->text(), "2053 ABCDE");
  EXPECT_EQ(RunCostCurrency(), "SEK");  // only OK hands it on
}

TEST_F(RunCostDialogTest, ZeroOperatingYearsShowNoAverageYear) {
  TLCCParams caller = LowUseUnit(0);
  TDlgKustannusLaskenta1 dlg(nullptr, caller, std::string("ACE 25"));
  dlg.show();
  Type(dlg.EdNum_KayttoAika, "0");
  QTest::mouseClick(dlg.BtnLaske, Qt::LeftButton);
  // Averages over the life have no value at 0 years and show "--", while the yearly cost and
  // energy remain. The same 2628 kWh reads "2.6 MWh" beside a life total of 39.4 MWh, but stays in
  // kWh beside a total of 0.
  EXPECT_EQ(LabelTexts(dlg.WithoutVCLabels),
            (std::vector<std::string>{"0 EUR", "147 EUR", "4000 EUR", "--", "0.0 kWh", "2628.0 kWh", "0 h", "--"}));
}

TEST_F(RunCostDialogTest, InfoButtonsOpenTheTextOfTheLanguage) {
  struct Case {
    const char* language;
    QPushButton* TDlgKustannusLaskenta1::*button;
    int32_t caption;
    const char* firstLine;
  };
  // The Russian case expects the English info text, while its caption is still compared with the
  // text of the bound language.
  const Case cases[] = {
      {"/Finnish", &TDlgKustannusLaskenta1::BtnEskalaatio, 50008, "Sähkön hinnan nousu (eskalaatio)"},
      {"/Swedish", &TDlgKustannusLaskenta1::BtnShowInfo1, 50009, "Beräkning av fläktarnas driftkostnad"},
      {"", &TDlgKustannusLaskenta1::BtnEskalaatio, 50008, "Energy price escalation"},
      {"/Russian", &TDlgKustannusLaskenta1::BtnShowInfo1, 50009, "Fan running-cost calculation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Bind(c.language);
    TLCCParams caller = LowUseUnit(1);
    TDlgKustannusLaskenta1 dlg(nullptr, caller, std::string("ACE 25"));
    dlg.show();
    std::string caption, text;
    WhenModalOpens([&](QWidget* w) {
      auto* info = qobject_cast<TDlgShowInfo1*>(w);
      ASSERT_NE(info, nullptr);
      caption = info->windowTitle().toStdString();
      text = info->Memo1->toPlainText().toStdString();
    });
    QTest::mouseClick(dlg.*c.button, Qt::LeftButton);
    EXPECT_EQ(caption, LangText(c.caption));
    // If the text has no line break, find returns npos and substr yields the whole text.
    EXPECT_EQ(text.substr(0, text.find('\n')), c.firstLine);
  }
}

TEST(FormImagePageRect, KeepsTheWindowsSizeInInchesAndShrinksToThePage) {
  // 480 x 300 screen pixels at 96 dpi on a 600-dpi page: 5 x 3.125 inches.
  EXPECT_EQ(FormImagePageRect(480, 300, 96, 96, 4800, 6814, 600, 600), (TRect{0, 0, 3000, 1875}));
  // Twice the page's width: halved, proportions kept.
  EXPECT_EQ(FormImagePageRect(1536, 96, 96, 96, 4800, 6814, 600, 600), (TRect{0, 0, 4800, 300}));
  // A window without width gives an empty rectangle, not one with a height alone.
  EXPECT_EQ(FormImagePageRect(0, 10, 96, 96, 4800, 6814, 600, 600), (TRect{}));
}

class RunCostPrintTest : public RunCostDialogTest {
 protected:
  void SetUp() override {
    RunCostDialogTest::SetUp();
  }
  void TearDown() override { RunCostDialogTest::TearDown(); }
  static std::string Run(const std::string& command) { return kdtest::RunCommand(command); }
  kdtest::TPdfFolder pdf_;
  // Members are initialised in the order of their declaration, so pdf_ must stay above this line,
  // which reads its path.
  const std::string folder_ = pdf_.Path();
};

TEST_F(RunCostPrintTest, PrintsTheDialogAsOneImageOnOnePage) {
  TLCCParams caller = LowUseUnit(1);
  TDlgKustannusLaskenta1 dlg(nullptr, caller, std::string("ACE 25"));
  dlg.show();
  QTest::mouseClick(dlg.BtnLaske, Qt::LeftButton);
  const QColor before = dlg.palette().color(QPalette::Window);
  QTest::mouseClick(dlg.BtnPrint1, Qt::LeftButton);
  EXPECT_EQ(dlg.palette().color(QPalette::Window), before);

  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder_)) files.push_back(entry.path());
  // The folder must hold the print job's file and nothing else, so the files are listed before
  // pdfimages writes its PNG there.
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].extension(), ".pdf");
  const std::string info = Run("pdfinfo '" + files[0].string() + "'");
  const size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  // "Pages:" is six characters long, and stoi skips the blanks before the number.
  EXPECT_EQ(std::stoi(info.substr(pages + 6)), 1) << info;
  // One image of the dialog's size, on a white background.
  const std::string images = Run("pdfimages -list '" + files[0].string() + "'");
  const QImage shown = FormImage(dlg);
  std::istringstream lines(images);
  std::string line;
  std::vector<std::string> sizes;
  while (std::getline(lines, line)) {
    std::istringstream cells(line);
    std::string page, num, type, w, h;
    cells >> page >> num >> type >> w >> h;
    // The type column keeps out the heading and the dashed line of the listing. Comparing the
    // whole vector then also proves that there is exactly one image.
    if (type == "image") sizes.push_back(w + " " + h);
  }
  EXPECT_EQ(sizes, std::vector<std::string>{std::to_string(shown.width()) + " " + std::to_string(shown.height())})
      << images;
  Run("pdfimages -png '" + files[0].string() + "' '" + folder_ + "/img'");
  QImage printed(QString::fromStdString(folder_ + "/img-000.png"));
  ASSERT_FALSE(printed.isNull());
  EXPECT_EQ(printed.pixelColor(1, 1), QColor(Qt::white));
  EXPECT_NE(shown.pixelColor(1, 1), QColor(Qt::white));  // the screen's colour is back
}

}  // namespace
