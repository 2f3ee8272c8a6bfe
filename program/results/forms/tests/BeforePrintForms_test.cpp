// The before-print dialog and the remarks sheet with the real language
// database: the dialog run modally and driven by a timer (OK with a
// numbered save, a refused OK that keeps the dialog and the record, the
// price switch and the currency field), and a print command's data sheet
// and remarks sheet (the liquid-cooler data sheet's header printed again)
// written as two PDF files whose words poppler finds where the sheets put
// them.
#include <gtest/gtest.h>

#include "KdTestEnv.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include "Glossa.h"
#include "GlossaTextSource.h"
#include "NumEdit.h"
#include "PDlgPrn1.h"
#include "PErrPrn1.h"
#include "PFrmTul1.h"
#include "PLCResF2.h"
#include "POrbisDB_Project.h"
#include "PSettings.h"
#include "PUIGlob.h"
#include "PdfPageCheck.h"
#include "Printer.h"
#include "platform/Messages.h"

namespace fs = std::filesystem;

namespace {

// Clicks a check box on its box: a stretched box takes clicks only on its
// indicator and text.
void Click(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2)); }

class BeforePrintFormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Glossa_LibraryStatus(), 0);
    InitTextBinding(std::make_unique<TGlossaTextSource>(), "");
    LoadLanguageTexts();
    char pattern[] = "/tmp/kd_beforeprint_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    fs::create_directories(folder_ + "/projects");
    fs::create_directories(folder_ + "/pdf");
    PrintPageChoices() = TPrintPageChoices();
    notes_.Add(52);
    notes_.Add(210);
    rec_.ValintaRec.Virheet = &notes_;
    rec_.TyyppiNimi1 = "LCA 63-2/4";
    rec_.Viite = "Cold store";
    rec_.ValintaRec.Hinta = 2500;
    rec_.DefRec.Optiot.Or_val = "EUR";
  }
  void TearDown() override {
    unsetenv("KD_PRINT_PDF_DIR");
    SetProjectStoreFolders("", "");
    ProgramPaths("/nonexistent/kaldora");
    PrintPageChoices() = TPrintPageChoices();
    ReleaseTextBinding();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  // A program folder whose settings name the project folder, with an index
  // for the user.
  void UseProjectFolder() {
    { std::ofstream(folder_ + "/Kd1.ini") << "[DataBase]\nKD_id_ox_Path=" << folder_ << "/projects\n"; }
    ProgramPaths(folder_ + "/kaldora");
    ProgramSettings(folder_ + "/kaldora", "tester");
    SetProjectStoreFolders(kdtest::ProgramDir(), folder_ + "/projects");
    const std::string command =
        std::string(KD_PROJECTINDEX) + " '" + folder_ + "/projects' tester >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  // Runs the dialog modally; the step drives it once it is shown.
  int RunDialog(const std::function<void(TDlgBeforePrint1&)>& step) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<TDlgBeforePrint1*>(QApplication::activeModalWidget());
      ran = dialog != nullptr;
      if (!dialog) return;
      EXPECT_EQ(platform::WaitCursorDepth(), 0);  // the hourglass only while it is made
      step(*dialog);
      if (dialog->isVisible()) dialog->CancelBtnClick();
    });
    const int result = ShowBeforePrintDlg(nullptr, rec_, true);
    EXPECT_TRUE(ran);
    return result;
  }

  std::string folder_;
  TErrorList notes_;
  TResultRec1 rec_;
  std::vector<platform::Message> messages_;
  platform::MessageSinkScope sink_{[this](const platform::Message& m) {
    messages_.push_back(m);
    return platform::MessageResult::Ok;
  }};
};

TEST_F(BeforePrintFormsTest, TheDesignationFieldShowsTheWholeDesignation) {
  // A liquid cooler's full designation and the longest a record's
  // designation texts make; the field must show each from its first
  // character to its last.
  for (const char* designation :
       {"WCAG-5-4R-5-W914H-L7-64-3/400/50-2xDN 65", "NZGE-NZG 2-25-7-2-Z254-G55-H-2-1/230/50-R 3/4-K"}) {
    SCOPED_TRACE(designation);
    rec_.TyyppiNimi1 = designation;
    RunDialog([designation](TDlgBeforePrint1& d) {
      QLineEdit* field = d.Ed_TyyppiMerkinta;
      ASSERT_EQ(field->text().toStdString(), designation);
      const int text = field->fontMetrics().horizontalAdvance(field->text());
      // The frame and the field's own margins take a few pixels each side.
      EXPECT_GE(field->width() - 12, text) << "the field is " << field->width() << " wide";
      EXPECT_EQ(field->cursorPosition(), 0) << "shown from its first character";
    });
  }
}

TEST_F(BeforePrintFormsTest, OkWritesTheRecordAndSavesANumberedProject) {
  UseProjectFolder();
  const int result = RunDialog([](TDlgBeforePrint1& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), LangText(71563));
    EXPECT_EQ(d.ChkBox_Page3->text().toStdString(), LangText(71578));
    EXPECT_TRUE(d.ChkBox_Page1->isChecked());
    EXPECT_TRUE(d.ChkBox_Page3->isVisible());
    EXPECT_TRUE(d.ChkBox_Page3->isChecked());
    EXPECT_TRUE(d.ChkBox_Create_kd_id->isVisible());
    EXPECT_TRUE(d.ChkBox_Create_kd_id->isChecked());
    EXPECT_EQ(d.Ed_TyyppiMerkinta->text().toStdString(), "LCA 63-2/4");
    EXPECT_EQ(d.Ed_TyyppiMerkinta->maxLength(), 80);
    EXPECT_EQ(d.EdNum_Price->text().toStdString(), "2500.00");
    d.Ed_viite->setText("Cold store 3");
    Click(d.ChkBox_Page2);
    Click(d.ChkBox_PriceOnPrint);
    d.EdNum_Price->setText("2400.50");
    QTest::mouseClick(d.OKBtn, Qt::LeftButton);
  });
  EXPECT_EQ(result, QDialog::Accepted);
  const TPrintPageChoices& c = PrintPageChoices();
  EXPECT_TRUE(c.Page1 && c.Page2 && c.Page3);
  EXPECT_EQ(rec_.Viite, "Cold store 3");
  EXPECT_EQ(rec_.DefRec.Optiot.Or_ht, 1);
  EXPECT_EQ(rec_.ValintaRec.Hinta, 2400.5);
  EXPECT_TRUE(IsSavedProject(rec_.ValintaRec));
  EXPECT_TRUE(fs::exists(folder_ + "/projects/-0.KDW"));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, LangText(11407) + "\n" + LangText(11408) + "-0");

  // The reference is offered again by the next print command of the same
  // result.
  RunDialog([](TDlgBeforePrint1& d) { EXPECT_EQ(d.Ed_viite->text().toStdString(), "Cold store 3"); });
}

TEST_F(BeforePrintFormsTest, ARefusedOkKeepsTheDialogOnceAndTheRecordAsItWas) {
  rec_.ValintaRec.Virheet = nullptr;  // no notes: no remarks box
  const int result = RunDialog([this](TDlgBeforePrint1& d) {
    EXPECT_FALSE(d.ChkBox_Page3->isVisible());
    EXPECT_FALSE(d.ChkBox_Create_kd_id->isVisible());  // no project folder
    EXPECT_FALSE(d.ProjectFlag());
    Click(d.ChkBox_Page1);
    d.Ed_TyyppiMerkinta->setText("changed");
    QTest::mouseClick(d.OKBtn, Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].kind, platform::MessageKind::Error);
    EXPECT_EQ(messages_[0].text, LangText(11001) + "\n" + LangText(11002));
    EXPECT_EQ(rec_.TyyppiNimi1, "LCA 63-2/4");
    EXPECT_TRUE(PrintPageChoices().Page1);
    // The close box closes it now.
    d.close();
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(rec_.TyyppiNimi1, "LCA 63-2/4");
}

TEST_F(BeforePrintFormsTest, ThePriceBoxEnablesThePriceAndCurrencyWhichKeepsFiveCharacters) {
  RunDialog([](TDlgBeforePrint1& d) {
    // Shown and enabled when the dialog opens, whether or not the box is ticked.
    EXPECT_FALSE(d.ChkBox_PriceOnPrint->isChecked());
    EXPECT_TRUE(d.EdNum_Price->isVisible() && d.EdNum_Price->isEnabled());
    EXPECT_TRUE(d.Ed_Currency->isVisible() && d.Ed_Currency->isEnabled());
    Click(d.ChkBox_LCCOnPrint);
    EXPECT_FALSE(d.EdNum_Price->isEnabled());
    EXPECT_FALSE(d.Ed_Currency->isEnabled());
    Click(d.ChkBox_PriceOnPrint);
    EXPECT_TRUE(d.EdNum_Price->isEnabled());
    d.Ed_Currency->clear();
    QTest::keyClicks(d.Ed_Currency, "KRONOR");
    EXPECT_EQ(d.Ed_Currency->text().toStdString(), "KRONO");
    EXPECT_FALSE(d.HelpBtn->isVisible());
  });
}

// ---- Printing ----

TEST_F(BeforePrintFormsTest, APrintCommandWritesTheDataSheetAndTheRemarksSheetAsTwoPdfs) {
  setenv("KD_PRINT_PDF_DIR", (folder_ + "/pdf").c_str(), 1);
  TFormPrinting progress(nullptr);
  progress.show();
  TFormLCPrint1 data(rec_, kdtest::ProgramDir(), "-4");
  ASSERT_TRUE(data.PrintSheet(Printer(), progress));
  ASSERT_TRUE(PrintRemarksSheet(progress, rec_, RemarksHeaderOf(data.HeaderTexts())));
  progress.CloseNow();
  EXPECT_EQ(platform::WaitCursorDepth(), 0);
  const std::string first = folder_ + "/pdf/Kaldora-001.pdf", second = folder_ + "/pdf/Kaldora-002.pdf";
  ASSERT_TRUE(fs::exists(first));
  ASSERT_TRUE(fs::exists(second));
  EXPECT_EQ(Printer().LastFile(), second);

  // The data sheet's own rows stay on its page; its header comes again on
  // the remarks page with the notes.
  const std::string title = LangText(70596);
  const std::string firstTitleWord = title.substr(0, title.find(' '));
  const auto dataWords = pdfcheck::FirstWordsByText(first);
  EXPECT_TRUE(dataWords.count(firstTitleWord)) << firstTitleWord;
  EXPECT_FALSE(dataWords.count("52:"));
  const std::string performance = LangText(70600).substr(0, LangText(70600).find(' '));
  EXPECT_TRUE(dataWords.count(performance)) << performance;
  const auto words = pdfcheck::FirstWordsByText(second);
  EXPECT_FALSE(words.count(performance));
  for (const std::string& w : {firstTitleWord, std::string("Cold"), std::string("LCA"), std::string("52:"),
                               std::string("210:")})
    EXPECT_TRUE(words.count(w)) << w;

  QPrinter& device = Printer().Device();
  const QRectF area = device.pageRect(QPrinter::Point);
  const double pt = 72.0 / device.resolution();
  const double sx = Printer().PageWidth() / 595.0, sy = Printer().PageHeight() / 836.0;
  // The header where the remarks sheet's design puts it: the title at
  // (40, 64); the designation at x 40, not where the data sheet had it.
  EXPECT_NEAR(words.at(firstTitleWord).xMin, area.left() + std::nearbyint(40 * sx) * pt, 0.3);
  EXPECT_NEAR(words.at(firstTitleWord).yMin, area.top() + std::nearbyint(64 * sy) * pt, 0.3);
  EXPECT_NEAR(words.at("LCA").xMin, area.left() + std::nearbyint(40 * sx) * pt, 0.3);
  EXPECT_NEAR(dataWords.at("LCA").xMin, area.left() + std::nearbyint(132 * sx) * pt, 0.3);
  // The notes 1.5 cm in, the first at 174 design units, each note's words
  // after its number, the second note below the first's empty line.
  const double noteX = area.left() + std::nearbyint(1.5 / 2.54 * device.resolution()) * pt;
  EXPECT_NEAR(words.at("52:").xMin, noteX, 0.3);
  EXPECT_NEAR(words.at("52:").yMin, area.top() + std::nearbyint(174 * sy) * pt, 0.5);
  EXPECT_NEAR(words.at("210:").xMin, noteX, 0.3);
  EXPECT_GT(words.at("210:").yMin, words.at("52:").yMin + 2 * 1.5 * 12 * 0.9);
  EXPECT_TRUE(words.count("freezing"));
  EXPECT_NEAR(words.at("freezing").yMin, words.at("52:").yMin, 0.5);
}

TEST_F(BeforePrintFormsTest, CancelDuringTheDataSheetLeavesTheRemarksSheetUnprinted) {
  setenv("KD_PRINT_PDF_DIR", (folder_ + "/pdf").c_str(), 1);
  TFormPrinting progress(nullptr);
  progress.show();
  QTest::mouseClick(progress.CancelBtn, Qt::LeftButton);
  TFormLCPrint1 data(rec_, kdtest::ProgramDir());
  EXPECT_FALSE(data.PrintSheet(Printer(), progress));
  EXPECT_FALSE(PrintRemarksSheet(progress, rec_, RemarksHeaderOf(data.HeaderTexts())));
  progress.CloseNow();
  EXPECT_TRUE(fs::is_empty(folder_ + "/pdf"));
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(platform::WaitCursorDepth(), 0);
}

}  // namespace
