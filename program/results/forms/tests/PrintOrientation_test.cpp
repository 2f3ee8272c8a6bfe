// Every print job turns the paper its own way, whatever the job before it
// turned: the dimension-drawing sheet prints landscape, every other job
// (the selection list from its window, the data and remarks sheets, the
// air-throw pattern from its window and the running cost from its dialog)
// upright, each printed right after a job of the other orientation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>

#include "Form_Mittakuva1.h"
#include "FrmHK1.h"
#include "LanguageWalk.h"
#include "NumEdit.h"
#include "OnePhaseResults.h"
#include "PACResF2.h"
#include "PDlgEne1.h"
#include "PErrPrn1.h"
#include "PFrmTul1.h"
#include "PLCSelF1.h"
#include "PdfFolder.h"
#include "Printer.h"
#include "ResultWindowFixture.h"
#include "Tulostus.h"

namespace fs = std::filesystem;

namespace {

class PrintOrientation : public ::testing::Test {
 protected:
  void SetUp() override {
    walk::UseLanguage(walk::kLanguages[0]);
  }
  void TearDown() override { walk::LeaveLanguage(); }

  // Whether the page of the last job lies on its side; fails the test when
  // the job wrote no file.
  static bool LastPageLandscape() {
    const std::string pdf = Printer().LastFile();
    EXPECT_TRUE(fs::exists(pdf));
    const std::string info = kdtest::RunCommand("pdfinfo '" + pdf + "'");
    std::smatch size;
    EXPECT_TRUE(std::regex_search(info, size, std::regex(R"(Page size:\s+([0-9.]+) x ([0-9.]+))"))) << info;
    return size.size() == 3 && std::stod(size[1]) > std::stod(size[2]);
  }

  // Prints the dimension-drawing sheet of the record: landscape.
  static void DrawingSheet(const TResultRec1& rec) {
    std::unique_ptr<TForm_Mittakuva1> drawing = TForm_Mittakuva1::Create1(nullptr, rec);
    TFormPrinting progress(nullptr);
    ASSERT_TRUE(drawing->PrintDrawingSheet(progress));
    progress.CloseNow();
    EXPECT_TRUE(LastPageLandscape()) << "the drawing sheet";
  }

  // Runs the action while the next modal dialog is accepted by its OK.
  static void AcceptingThePrintDialog(const std::function<void()>& action) {
    bool driven = false;
    QTimer::singleShot(0, [&] {
      if (auto* dialog = qobject_cast<TDlgHeittoTulostus*>(QApplication::activeModalWidget())) {
        driven = true;
        QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
      }
    });
    action();
    EXPECT_TRUE(driven) << "no print dialog opened";
  }

  kdtest::TPdfFolder pdf_;
  const std::string folder_ = pdf_.Path();
};

TEST_F(PrintOrientation, EachJobPrintsOnItsOwnOrientationAfterAJobOfTheOther) {
  const auto selection = walk::Select(walk::TKind::AirCooler);
  ASSERT_GT(selection->List()->Count(), 0);
  const TResultRec1& rec = selection->Rec;

  // The selection list from its window, twice in a row after a drawing
  // sheet.
  TFormLJValinta1 window(nullptr, 0);
  window.show();
  EnterDryCoolerDuty(window);
  QTest::mouseClick(window.SBtnValitse, Qt::LeftButton);
  ASSERT_NE(window.List(), nullptr);
  ASSERT_GT(window.List()->Count(), 0);
  DrawingSheet(rec);
  for (int time = 1; time <= 2; ++time) {
    QTest::mouseClick(window.BtnTulosta, Qt::LeftButton);
    EXPECT_FALSE(LastPageLandscape()) << "the selection list, print " << time;
  }

  // The data and remarks sheets.
  DrawingSheet(rec);
  TFormACPrint1 sheet(rec, kdtest::ProgramDir());
  TFormPrinting progress(nullptr);
  ASSERT_TRUE(sheet.PrintSheet(Printer(), progress));
  EXPECT_FALSE(LastPageLandscape()) << "the data sheet";
  DrawingSheet(rec);
  TFormErrorMsgPrint remarks(rec, RemarksHeaderOf(sheet.HeaderTexts()));
  ASSERT_TRUE(remarks.PrintRemarks(progress));
  EXPECT_FALSE(LastPageLandscape()) << "the remarks sheet";
  progress.CloseNow();

  // The air-throw pattern from its window, whole page.
  DrawingSheet(rec);
  TForm_HeittoKuvio1* throwWindow = ShowHeittoKuvio(nullptr, ThrowUnit(rec));
  AcceptingThePrintDialog([&] { QTest::mouseClick(throwWindow->ButtonTulosta, Qt::LeftButton); });
  EXPECT_FALSE(LastPageLandscape()) << "the air-throw pattern";
  delete throwWindow;

  // The running cost from its dialog.
  DrawingSheet(rec);
  TLCCParams energy = rec.InputRec.Energia;
  energy.Investment = rec.ValintaRec.Hinta;
  energy.PowerInput = rec.ValintaRec.PuhRec.PuhLkm * rec.ValintaRec.PuhTP_P_otto;
  TDlgKustannusLaskenta1 dialog(nullptr, energy, rec.ValintaRec.TyyppiStr.Str());
  dialog.show();
  QTest::mouseClick(dialog.BtnLaske, Qt::LeftButton);
  QTest::mouseClick(dialog.BtnPrint1, Qt::LeftButton);
  EXPECT_FALSE(LastPageLandscape()) << "the running cost";
}

}  // namespace
