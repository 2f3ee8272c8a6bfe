// Every printed sheet read as a user reads it, in each of the program's
// languages: a selection of each of the six product kinds over the sample
// catalogue, its data, remarks and dimension-drawing sheets, the
// air-throw pattern and the running cost of a unit with fans, and the
// printed selection list of each one-phase kind, all printed to PDF. No two
// words may overlap, no word may cross its frame or run into a picture.
// Each page is left as a PNG in screenshots/sheets/ of the build folder
// (<language>_<kind>_<sheet>.png) for a reviewer to look at.
#include <gtest/gtest.h>

#include "KdTestEnv.h"

#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Form_Mittakuva1.h"
#include "HK_1.h"
#include "LanguageWalk.h"
#include "OnePhaseResults.h"
#include "PACResF2.h"
#include "PCoResF2.h"
#include "PDlgEne1.h"
#include "PErrPrn1.h"
#include "PEvResF2.h"
#include "PFrmTul1.h"
#include "PLCResF2.h"
#include "PLCSelF1Rules.h"
#include "POrbisDBMitat.h"
#include "POptions.h"
#include "PSettings.h"
#include "PTypeCode.h"
#include "PUIGlob.h"
#include "PdfPageCheck.h"
#include "Printer.h"
#include "RunCost.h"
#include "ThrowPatternRules.h"
#include "platform/Locale.h"

namespace fs = std::filesystem;

namespace {

using namespace walk;

class SheetWalk : public ::testing::TestWithParam<TLanguage> {
 protected:
  void SetUp() override {
    UseLanguage(GetParam());
    char pattern[] = "/tmp/kd_walk_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    setenv("KD_PRINT_PDF_DIR", folder_.c_str(), 1);
    fs::create_directories("screenshots/sheets");
  }
  void TearDown() override {
    unsetenv("KD_PRINT_PDF_DIR");
    LeaveLanguage();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  // The design rectangle (design units of a grid of designWidth x
  // designHeight) in PDF points of the last job's page.
  static pdfcheck::TBox Points(const TPrintControl& c, int32_t designWidth, int32_t designHeight) {
    QPrinter& device = Printer().Device();
    const QRectF area = device.pageRect(QPrinter::Point);
    const double pt = 72.0 / device.resolution();
    const double sx = Printer().PageWidth() / static_cast<double>(designWidth);
    const double sy = Printer().PageHeight() / static_cast<double>(designHeight);
    return {area.left() + std::nearbyint(c.Left * sx) * pt, area.top() + std::nearbyint(c.Top * sy) * pt,
            area.left() + std::nearbyint((c.Left + c.Width) * sx) * pt,
            area.top() + std::nearbyint((c.Top + c.Height) * sy) * pt};
  }
  // The frames and pictures of a print form: its visible shapes, and its
  // images and bevels, which no word may run into (a picture whose words
  // are its own content is a drawing).
  static pdfcheck::TPageRules Rules(const TPrintForm& form, const std::vector<std::string>& drawings = {}) {
    pdfcheck::TPageRules rules;
    QPrinter& device = Printer().Device();
    const QRectF area = device.pageRect(QPrinter::Point);
    rules.Page = {area.left(), area.top(), area.right(), area.bottom()};
    for (const auto& c : form.Components) {
      const auto* control = dynamic_cast<const TPrintControl*>(c.get());
      if (!control || !control->Visible) continue;
      const pdfcheck::TBox box = Points(*control, form.ClientWidth, form.ClientHeight);
      if (dynamic_cast<const TPrintShape*>(control)) rules.Frames.push_back(box);
      if (dynamic_cast<const TPrintBevel*>(control)) rules.Pictures.push_back(box);  // a rule line
      if (const auto* image = dynamic_cast<const TPrintImage*>(control); image && image->Picture) {
        if (std::find(drawings.begin(), drawings.end(), image->Name) != drawings.end())
          rules.Drawings.push_back(box);
        else
          rules.Pictures.push_back(box);
      }
    }
    return rules;
  }
  static pdfcheck::TPageRules PageRules() {
    pdfcheck::TPageRules rules;
    const QRectF area = Printer().Device().pageRect(QPrinter::Point);
    rules.Page = {area.left(), area.top(), area.right(), area.bottom()};
    return rules;
  }

  // Checks the last job's file by the rules and leaves its pages as PNG.
  void Check(const std::string& kind, const std::string& sheet, const pdfcheck::TPageRules& rules) {
    const std::string pdf = Printer().LastFile();
    SCOPED_TRACE(kind + " " + sheet);
    ASSERT_TRUE(fs::exists(pdf));
    const std::vector<pdfcheck::TWord> words = pdfcheck::Words(pdf);
    EXPECT_FALSE(words.empty());
    for (const std::string& fault : pdfcheck::Faults(words, rules)) ADD_FAILURE() << fault;
    pdfcheck::WritePages(pdf, "screenshots/sheets/" + std::string(GetParam().Name) + "_" + kind + "_" + sheet);
  }

  // The data sheet of the kind printed and checked; its header for the
  // remarks sheet.
  template <typename Sheet>
  void DataAndRemarks(const std::string& name, const TResultRec1& rec) {
    Sheet sheet(rec, kdtest::ProgramDir());
    TFormPrinting progress(nullptr);
    ASSERT_TRUE(sheet.PrintSheet(Printer(), progress));
    Check(name, "Data", Rules(sheet.Form));
    TFormErrorMsgPrint remarks(rec, RemarksHeaderOf(sheet.HeaderTexts()));
    ASSERT_TRUE(remarks.PrintRemarks(progress));
    Check(name, "Remarks", Rules(remarks.Sheet()));
    progress.CloseNow();
  }

  std::string folder_;
};

TEST_P(SheetWalk, TheDataRemarksAndDrawingSheetsOfEveryKindReadRight) {
  for (const TKindInfo& kind : kKinds) {
    SCOPED_TRACE(kind.Name);
    const auto selection = Select(kind.Kind);
    const TResultRec1& rec = selection->Rec;
    if (selection->List()->Count() == 0) continue;
    switch (kind.Kind) {
      case TKind::LiquidCooler: DataAndRemarks<TFormLCPrint1>(kind.Name, rec); break;
      case TKind::AirCooler:
      case TKind::FreeConvectionCooler: DataAndRemarks<TFormACPrint1>(kind.Name, rec); break;
      case TKind::Evaporator:
      case TKind::FreeConvectionDX: DataAndRemarks<TFormEvPrint2>(kind.Name, rec); break;
      case TKind::Condenser: DataAndRemarks<TFormCondPrint1>(kind.Name, rec); break;
    }
    std::unique_ptr<TForm_Mittakuva1> drawing = TForm_Mittakuva1::Create1(nullptr, rec);
    TFormPrinting progress(nullptr);
    ASSERT_TRUE(drawing->PrintDrawingSheet(progress));
    progress.CloseNow();
    Check(kind.Name, "Drawing", Rules(drawing->Sheet(), {"Image2"}));
  }
}

TEST_P(SheetWalk, TheThrowPatternAndRunningCostPrintsReadRight) {
  for (const TKindInfo& kind : kKinds) {
    if (!kind.Fans) continue;
    SCOPED_TRACE(kind.Name);
    const auto selection = Select(kind.Kind);
    const TResultRec1& rec = selection->Rec;
    if (selection->List()->Count() == 0) continue;
    if (kind.Throw) {
      // The window's room and the whole page, as its print dialog starts.
      const THeittoKuvioParams block =
          HeittoBlock(ThrowUnit(rec), HeittoFieldBeta.Start, HeittoFieldH.Start, HeittoFieldW.Start,
                      HeittoFieldA.Start);
      THeittoKuvio pattern;
      float separation = 0, length = 0;
      pattern.Compute(block, separation, length);
      TPrinter& printer = Printer();
      printer.SetTitle("Kaldora");
      printer.SetOrientation(TPrintOrientation::Portrait);
      const THeittoPrintSize size =
          HeittoPrintSize({printer.PageWidth(), printer.PageHeight(), printer.PixelsPerInchX(),
                           printer.PixelsPerInchY()},
                          pattern.WidthExtent, pattern.DepthExtent, true, 50);
      printer.BeginDoc();
      pattern.Draw(printer.Canvas(), block, size.Width, size.Height);
      printer.EndDoc();
      Check(kind.Name, "Throw", PageRules());
    }
    TLCCParams energy = rec.InputRec.Energia;
    energy.Investment = rec.ValintaRec.Hinta;
    energy.PowerInput = rec.ValintaRec.PuhRec.PuhLkm * rec.ValintaRec.PuhTP_P_otto;
    TDlgKustannusLaskenta1 dialog(nullptr, energy, rec.ValintaRec.TyyppiStr.Str());
    dialog.show();
    QTest::mouseClick(dialog.BtnLaske, Qt::LeftButton);
    QTest::mouseClick(dialog.BtnPrint1, Qt::LeftButton);
    // The dialog prints as one picture: its page is left for the eye.
    const std::string pdf = Printer().LastFile();
    ASSERT_TRUE(fs::exists(pdf));
    pdfcheck::WritePages(pdf, "screenshots/sheets/" + std::string(GetParam().Name) + "_" + kind.Name + "_RunningCost");
  }
}

TEST_P(SheetWalk, ThePrintedSelectionListsReadRight) {
  for (const TKindInfo& kind : kKinds) {
    if (kind.Kind != TKind::LiquidCooler && kind.Kind != TKind::AirCooler && kind.Kind != TKind::FreeConvectionCooler)
      continue;
    SCOPED_TRACE(kind.Name);
    const auto selection = Select(kind.Kind);
    TPrinter& printer = Printer();
    printer.SetTitle("Kaldora");
    printer.SetOrientation(TPrintOrientation::Portrait);
    lcsel::TListPrintInput in;
    in.Input = &selection->Rec.InputRec;
    in.List = selection->List();
    in.ShowPrices = true;
    in.DateTime = PrintedDateTime();
    printer.BeginDoc();
    lcsel::PaintSelectionList(printer, in);
    printer.EndDoc();
    Check(kind.Name, "List", PageRules());
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, SheetWalk, ::testing::ValuesIn(kLanguages), LanguageName);

}  // namespace
