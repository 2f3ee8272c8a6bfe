// Every printed sheet read as a user reads it, in each of the program's
// languages: a selection of each of the six product kinds over the sample
// catalogue, its data, remarks and dimension-drawing sheets, the
// air-throw pattern and the running cost of a unit with fans, and the
// printed selection list of each one-phase kind, all printed to PDF. No two
// words may overlap, no word may cross its frame, run into a picture or
// leave the sheet's margins, and the captions of one column print in one
// size. Every page comes out in its own orientation: the dimension drawing,
// printed landscape, goes before each of the other pages, which are
// portrait. The data sheets are those of a case saved as a numbered
// project, so their header carries its identifier. Each page is left as a
// PNG in screenshots/sheets/ of the build folder
// (<language>_<kind>_<sheet>.png) to be looked at.
#include <gtest/gtest.h>

#include "KdTestEnv.h"
#include "PdfFolder.h"

#include <QApplication>
#include <QDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <algorithm>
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
#include "NumEdit.h"
#include "OnePhaseResults.h"
#include "PACResF2.h"
#include "PCoResF2.h"
#include "PDlgEne1.h"
#include "PErrPrn1.h"
#include "PEvResF2.h"
#include "PFrmTul1.h"
#include "PLCResF2.h"
#include "PLCSelF1.h"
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
#include "UserLocale.h"
#include "platform/Locale.h"

namespace fs = std::filesystem;

namespace {

using namespace walk;

class SheetWalk : public ::testing::TestWithParam<TLanguage> {
 protected:
  void SetUp() override {
    locale_ = std::make_unique<kdtest::CLibraryLocale>(GetParam().Locale);
    UseLanguage(GetParam());
    fs::create_directories("screenshots/sheets");
  }
  void TearDown() override {
    LeaveLanguage();
    locale_.reset();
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
  // The sheet's margins: the width of its header rule; below the rule, the
  // body from the left edge of the frames to the rule's right end.
  static pdfcheck::TPageRules Rules(const TPrintForm& form, const std::vector<std::string>& drawings = {}) {
    pdfcheck::TPageRules rules;
    QPrinter& device = Printer().Device();
    const QRectF area = device.pageRect(QPrinter::Point);
    rules.Page = {area.left(), area.top(), area.right(), area.bottom()};
    const TPrintBevel* rule = form.Find<TPrintBevel>("Bevel1");
    if (rule) {
      const pdfcheck::TBox box = Points(*rule, form.ClientWidth, form.ClientHeight);
      rules.Margins = pdfcheck::TBox{box.xMin, rules.Page.yMin, box.xMax, rules.Page.yMax};
    }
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
    if (rule && !rules.Frames.empty()) {
      double left = rules.Frames.front().xMin;
      for (const pdfcheck::TBox& f : rules.Frames) left = std::min(left, f.xMin);
      rules.Body = pdfcheck::TBox{left, rules.Margins->yMin, rules.Margins->xMax, rules.Page.yMax};
      rules.Body->yMin = Points(*rule, form.ClientWidth, form.ClientHeight).yMax;
    }
    return rules;
  }
  static pdfcheck::TPageRules PageRules() {
    pdfcheck::TPageRules rules;
    const QRectF area = Printer().Device().pageRect(QPrinter::Point);
    rules.Page = {area.left(), area.top(), area.right(), area.bottom()};
    return rules;
  }

  // The list's margins: 1.5 cm from the printable area's edges, where it
  // starts its lines.
  static pdfcheck::TPageRules ListRules() {
    pdfcheck::TPageRules rules = PageRules();
    const double margin = 1.5 / 2.54 * 72;
    rules.Margins = pdfcheck::TBox{rules.Page.xMin + margin, rules.Page.yMin, rules.Page.xMax - margin,
                                   rules.Page.yMax};
    return rules;
  }

  // Checks the last job's file by the rules and its orientation, and
  // leaves its pages as PNG.
  void Check(const std::string& kind, const std::string& sheet, const pdfcheck::TPageRules& rules,
             bool landscape = false) {
    const std::string pdf = Printer().LastFile();
    SCOPED_TRACE(kind + " " + sheet);
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_EQ(pdfcheck::Landscape(pdf), landscape) << "the page's orientation";
    const std::vector<pdfcheck::TWord> words = pdfcheck::Words(pdf);
    EXPECT_FALSE(words.empty());
    for (const std::string& fault : pdfcheck::Faults(words, rules)) ADD_FAILURE() << fault;
    for (const std::string& fault : pdfcheck::CaptionSizeFaults(words)) ADD_FAILURE() << fault;
    for (const std::string& fault : pdfcheck::GapFaults(words)) ADD_FAILURE() << fault;
    pdfcheck::WritePages(pdf, "screenshots/sheets/" + std::string(GetParam().Name) + "_" + kind + "_" + sheet);
  }

  // The dimension-drawing sheet of the record, printed landscape and
  // checked.
  void Drawing(const std::string& name, const TResultRec1& rec) {
    std::unique_ptr<TForm_Mittakuva1> drawing = TForm_Mittakuva1::Create1(nullptr, rec);
    TFormPrinting progress(nullptr);
    ASSERT_TRUE(drawing->PrintDrawingSheet(progress));
    progress.CloseNow();
    Check(name, "Drawing", Rules(drawing->Sheet(), {"Image2"}), true);
  }

  // The data sheet of the kind printed and checked, after a drawing sheet;
  // its header for the remarks sheet, after another drawing sheet. The
  // case is saved as project 1234.
  template <typename Sheet>
  void DataAndRemarks(const std::string& name, TResultRec1& rec) {
    rec.ValintaRec.Version = 1235;
    Drawing(name, rec);
    Sheet sheet(rec, kdtest::ProgramDir(), "-1234");
    TFormPrinting progress(nullptr);
    ASSERT_TRUE(sheet.PrintSheet(Printer(), progress));
    Check(name, "Data", Rules(sheet.Form));
    Drawing(name, rec);
    TFormErrorMsgPrint remarks(rec, RemarksHeaderOf(sheet.HeaderTexts()));
    ASSERT_TRUE(remarks.PrintRemarks(progress));
    Check(name, "Remarks", Rules(remarks.Sheet()));
    progress.CloseNow();
  }

  kdtest::TPdfFolder pdf_;
  const std::string folder_ = pdf_.Path();
  std::unique_ptr<kdtest::CLibraryLocale> locale_;  // the language's own locale
};

TEST_P(SheetWalk, TheDataRemarksAndDrawingSheetsOfEveryKindReadRight) {
  for (const TKindInfo& kind : kKinds) {
    SCOPED_TRACE(kind.Name);
    const auto selection = Select(kind.Kind);
    TResultRec1& rec = selection->Rec;
    if (selection->List()->Count() == 0) continue;
    switch (kind.Kind) {
      case TKind::LiquidCooler: DataAndRemarks<TFormLCPrint1>(kind.Name, rec); break;
      case TKind::AirCooler:
      case TKind::FreeConvectionCooler: DataAndRemarks<TFormACPrint1>(kind.Name, rec); break;
      case TKind::Evaporator:
      case TKind::FreeConvectionDX: DataAndRemarks<TFormEvPrint2>(kind.Name, rec); break;
      case TKind::Condenser: DataAndRemarks<TFormCondPrint1>(kind.Name, rec); break;
    }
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

// The duty typed into the one-phase selection window of a kind and the
// sample series and capacity tolerances it runs over.
struct TWindowDuty {
  TKind Kind;
  int32_t Mode, Series;
  double Lowest, Highest;
  std::vector<std::pair<const char*, const char*>> Fields;
};
const TWindowDuty kWindowDuties[] = {
    {TKind::LiquidCooler, 0, 22, 0.9, 1.3,
     {{"EdNum_P_haluttu", "60"}, {"EdNum_T1_i", "25"}, {"EdNum_RH1_i", "40"}, {"EdNum_T1_p", "40"}, {"EdNum_T2_p", "35"}}},
    {TKind::AirCooler, 1, 14, 0.93, 1.2,
     {{"EdNum_P_haluttu", "3"}, {"EdNum_T1_i", "0"}, {"EdNum_RH1_i", "90"}, {"EdNum_T1_p", "-12"}, {"EdNum_T2_p", "-8"}}},
    {TKind::FreeConvectionCooler, 2, 59, 0.5, 1.7,
     {{"EdNum_P_haluttu", "0.5"}, {"EdNum_T1_i", "2"}, {"EdNum_RH1_i", "85"}, {"EdNum_T1_p", "-8"}, {"EdNum_T2_p", "-5"}}},
};

void Type(TNumEdit* edit, std::string text) {
  std::replace(text.begin(), text.end(), '.', platform::DecimalSeparator());
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, QString::fromStdString(text));
}

TEST_P(SheetWalk, ThePrintedSelectionListsReadRight) {
  for (const TWindowDuty& duty : kWindowDuties) {
    const char* name = "";
    for (const TKindInfo& kind : kKinds)
      if (kind.Kind == duty.Kind) name = kind.Name;
    SCOPED_TRACE(name);
    // The selection window runs the duty; a dialog it opens on the way (the
    // accessories asked for first) is taken as it stands.
    TFormLJValinta1 window(nullptr, duty.Mode);
    window.show();
    window.DefRec().SarjaSet = TSarjaSet{duty.Series};
    if (duty.Mode == 0) window.DefRec().LaskTapa = 1;
    window.DefRec().DTeho_alas = duty.Lowest;
    window.DefRec().DTeho_ylos = duty.Highest;
    window.DefRec().Optiot.Or_hn = 1;
    for (const auto& [field, text] : duty.Fields) {
      auto* edit = window.findChild<TNumEdit*>(field);
      ASSERT_NE(edit, nullptr) << field;
      Type(edit, text);
    }
    QTimer accept;
    accept.setInterval(0);
    QObject::connect(&accept, &QTimer::timeout, [] {
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
    });
    accept.start();
    window.SBtnValitseClick();
    accept.stop();
    ASSERT_NE(window.List(), nullptr);
    ASSERT_GT(window.List()->Count(), 0);
    // A landscape drawing sheet first; the list is portrait all the same.
    const auto selection = Select(duty.Kind);
    if (selection->List()->Count() > 0) Drawing(name, selection->Rec);
    window.BtnTulostaClick();
    Check(name, "List", ListRules());
    window.close();
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, SheetWalk, ::testing::ValuesIn(kLanguages), LanguageName);

}  // namespace
