// Printing for real: the progress window's texts and cancel button, and a
// sheet print run into a PDF file whose text poppler finds at the places
// the layout put it; cancel and the error rules decide whether a file is
// left.
#include <gtest/gtest.h>

#include "KdTestEnv.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "Glossa.h"
#include "GlossaTextSource.h"
#include "PFrmTul1.h"
#include "PTypes.h"
#include "PUIGlob.h"
#include "PdfFolder.h"
#include "PdfPageCheck.h"
#include "Printer.h"
#include "PrintRun.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a folder from pdf_ and a fresh text binding, so file lists and the numbers in the
// file names can be compared exactly.
class PrintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so no test compares texts with the
    // library out of order.
    ASSERT_EQ(Glossa_LibraryStatus(), 0);
    InitTextBinding(std::make_unique<TGlossaTextSource>(), "");
  }
  void TearDown() override { ReleaseTextBinding(); }
  // Sorted because directory_iterator gives entries in no fixed order; the tests compare the whole
  // list, so a stray file fails them too.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  static std::string Run(const std::string& command) { return kdtest::RunCommand(command); }
  // Must stay declared before folder_, which is initialised from it.
  kdtest::TPdfFolder pdf_;
  const std::string folder_ = pdf_.Path();
};

// Positions are units of the 595 x 836 design grid, which the PDF test scales to the page. The
// right-justified label starts at 300 and is 200 wide, so its text must end at 500. "Section" sits
// across the top edge of the box, whose clear brush leaves the inside unfilled.
TPrintForm SheetForm() {
  TPrintForm form;
  form.AddLabel("Title", 40, 64, "Kaldora", {"Arial", -10, clBlack, fsBold});
  form.AddLabel("Capacity", 300, 100, "1234.5", {"Times New Roman", -12, clBlack, 0}, TAlignment::RightJustify, 200);
  TPrintShape* box = form.Add<TPrintShape>("Box");
  box->Left = 30, box->Top = 150, box->Width = 300, box->Height = 100;
  box->Brush.Style = TBrushStyle::Clear;
  form.AddLabel("BoxTitle", 40, 145, "Section", {"Arial", -9, clBlack, 0});
  return form;
}

TEST_F(PrintingTest, TheProgressWindowShowsItsStateAndCannotBeClosedByTheUser) {
  TFormPrinting window(nullptr);
  EXPECT_EQ(window.windowTitle().toStdString(), LangText(70728));
  EXPECT_EQ(window.CancelBtn->text().toStdString(), LangText(70730));
  EXPECT_FALSE(window.CancelRequested);
  window.show();
  EXPECT_EQ(window.LTulostan->text().toStdString(), "Printing, please wait...");
  EXPECT_TRUE(window.CancelBtn->isEnabled());
  EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);

  QTest::mouseClick(window.CancelBtn, Qt::LeftButton);
  EXPECT_TRUE(window.CancelRequested);
  EXPECT_FALSE(window.CancelBtn->isEnabled());
  EXPECT_EQ(window.LTulostan->text().toStdString(), LangText(11602));
  EXPECT_TRUE(window.PrintCancelRequested());

  // Neither a close event nor Escape may hide the window while a job could still be running; the
  // owner takes it down with CloseNow.
  window.close();  // as from the system menu
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_TRUE(window.isVisible());
  window.CloseNow();
  EXPECT_FALSE(window.isVisible());
}

TEST_F(PrintingTest, ASheetPrintsToAOnePagePdfWithItsTextsWhereTheLayoutPutThem) {
  TPrintForm form = SheetForm();
  TFormPrinting progress(nullptr);
  progress.show();
  TSheetPrint sheet;
  sheet.Form = &form;
  sheet.WriteLists = [](TLayout2& layout, const std::function<void()>& testCancel) {
    layout.SetFont("Arial", 10, 0);
    layout.SetY(20.0);
    layout.PrintLn("Listline", 2.0);
    testCancel();
    // No SetY before this, so the text goes on from where PrintLn left the layout, below
    // "Listline".
    layout.WrapText("Wrapped", 2.0, 0);
  };
  ASSERT_TRUE(RunSheetPrint(Printer(), progress, sheet));
  progress.CloseNow();
  ASSERT_EQ(Files(), (std::vector<std::string>{"Kaldora-001.pdf"}));
  const std::string pdf = folder_ + "/Kaldora-001.pdf";
  EXPECT_EQ(Printer().LastFile(), pdf);
  EXPECT_TRUE(std::regex_search(Run("pdfinfo '" + pdf + "'"), std::regex(R"(Pages:\s+1\n)")));
  const auto words = pdfcheck::FirstWordsByText(pdf);
  // Stops the test before the at() calls below, which would throw on a missing word.
  for (const char* expected : {"Kaldora", "1234.5", "Section", "Listline", "Wrapped"})
    ASSERT_TRUE(words.count(expected)) << expected;

  // Device pixels to points: the printable area's offset and 72 / dpi.
  QPrinter& device = Printer().Device();
  const QRectF area = device.pageRect(QPrinter::Point);
  const double pt = 72.0 / device.resolution();
  // Device pixels per design unit. With a page 4760 pixels wide sx is 8, so a label at 40 begins
  // at pixel 320; at 600 dpi pt is 0.12, which puts it 38.4 points from the area's left edge.
  // Rounding to whole pixels comes before the change to points.
  const double sx = static_cast<double>(Printer().PageWidth()) / 595, sy = Printer().PageHeight() / 836.0;
  const auto X = [&](double px) { return area.left() + px * pt; };
  const auto Y = [&](double px) { return area.top() + px * pt; };
  // Left edges at the scaled design points; the right-justified label ends
  // at its scaled right edge; the list line at 2 cm, 20 cm.
  EXPECT_NEAR(words.at("Kaldora").xMin, X(std::nearbyint(40 * sx)), 0.3);
  EXPECT_NEAR(words.at("1234.5").xMax, X(std::nearbyint(500 * sx)), 0.3);
  // Layout positions are in centimetres: at 600 dpi, 2 cm is 2.0 / 2.54 * 600 = 472.4, rounded to
  // pixel 472.
  EXPECT_NEAR(words.at("Listline").xMin, X(std::nearbyint(2.0 / 2.54 * device.resolution())), 0.3);
  // Tops of the cells: poppler's boxes reach from the baseline up by the
  // face's ascent, which is where the cell begins.
  EXPECT_NEAR(words.at("Kaldora").yMin, Y(std::nearbyint(64 * sy)), 0.3);
  EXPECT_NEAR(words.at("1234.5").yMin, Y(std::nearbyint(100 * sy)), 0.3);
  EXPECT_NEAR(words.at("Listline").yMin, Y(std::nearbyint(20.0 / 2.54 * device.resolution())), 0.3);
  // Character heights: 10 design units are 10 x the vertical scale.
  EXPECT_NEAR(words.at("Kaldora").yMax - words.at("Kaldora").yMin, 10 * sy * pt * 1.15, 1.5);
  // The next line is one line height below.
  EXPECT_GT(words.at("Wrapped").yMin, words.at("Listline").yMin + 8);
}

TEST_F(PrintingTest, CancelLeavesNoFile) {
  TPrintForm form = SheetForm();
  TFormPrinting progress(nullptr);
  progress.show();
  // The request is set before the run starts, so the run has to notice it by itself; it reports
  // the cancel by returning false, not by throwing.
  QTest::mouseClick(progress.CancelBtn, Qt::LeftButton);
  TSheetPrint sheet;
  sheet.Form = &form;
  EXPECT_FALSE(RunSheetPrint(Printer(), progress, sheet));
  progress.CloseNow();
  EXPECT_TRUE(Files().empty());
  EXPECT_FALSE(Printer().Printing());
}

TEST_F(PrintingTest, OnAnErrorTheLiquidCoolerSheetLeavesNoFileAndTheOthersPrintWhatWasDrawn) {
  // Both kinds print into the same folder, the liquid cooler first: its dropped job leaves no
  // file, so the condenser's still gets number 001.
  for (TSheetKind kind : {TSheetKind::LiquidCooler, TSheetKind::Condenser}) {
    TPrintForm form = SheetForm();
    TFormPrinting progress(nullptr);
    TSheetPrint sheet;
    sheet.Form = &form;
    sheet.Rule = SheetErrorRule(kind);
    // Fails in the list step; the title found in the file below shows that the form's labels were
    // drawn by then.
    sheet.WriteLists = [](TLayout2&, const std::function<void()>&) { throw EKDGeneralError(7301); };
    // Under either rule the error still reaches the caller; the rule decides only what becomes of
    // the job.
    EXPECT_THROW(RunSheetPrint(Printer(), progress, sheet), EKDGeneralError);
    EXPECT_FALSE(Printer().Printing());
  }
  // Only the ended job wrote its file.
  ASSERT_EQ(Files(), (std::vector<std::string>{"Kaldora-001.pdf"}));
  const std::string text = Run("pdftotext '" + folder_ + "/Kaldora-001.pdf' -");
  EXPECT_NE(text.find("Kaldora"), std::string::npos);
}

TEST_F(PrintingTest, AFolderThatCannotBeWrittenStopsTheJobWithAMessage) {
  { std::ofstream(folder_ + "/plain") << "not a folder"; }
  // "plain" is a regular file, so no folder can be made beneath it.
  setenv("KD_PRINT_PDF_DIR", (folder_ + "/plain/sub").c_str(), 1);
  try {
    Printer().BeginDoc();
    ADD_FAILURE() << "the job began";
  } catch (const Exception& e) {
    EXPECT_NE(e.Message.find(folder_ + "/plain/sub/Kaldora-001.pdf"), std::string::npos) << e.Message;
    // Compares only the first ten characters, as the rest of the text has its placeholder filled
    // in; rfind from position 0 tests for a prefix.
    EXPECT_EQ(e.Message.rfind(LangText(11603).substr(0, 10), 0), 0u) << e.Message;
  }
  EXPECT_FALSE(Printer().Printing());
  EXPECT_EQ(Files(), (std::vector<std::string>{"plain"}));
}

}  // namespace
