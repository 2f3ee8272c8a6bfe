// The one-phase result windows opened off screen from records of real
// selections: the chosen alternative on show, the window's own record, the
// dimension part after the first showing, the notes window, the air-throw
// button, the free-convection differences, and the print command run with
// stand-in sheets that watch the window while they print.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../tests/OnePhaseRecords.h"
#include "Form_Mittakuva2.h"
#include "FrmHK1.h"
#include "POrbisDBDrawing.h"
#include "GlossaTextSource.h"
#include "KdTestEnv.h"
#include "NotesWatch.h"
#include "PACResF1.h"
#include "PDlgPrn1.h"
#include "PFrmTul1.h"
#include "PLCResF1.h"
#include "PLCSelF1.h"
#include "PSettings.h"
#include "PTypeCode.h"
#include "NumEdit.h"
#include "POrbisDBMitat.h"
#include "PProc.h"
#include "PUIGlob.h"
#include "ResultWindowFixture.h"
#include "ShowErrForms.h"
#include "UIForms.h"
#include "platform/Locale.h"

using onephase::Result;
using onephase::TKind;

namespace {


class OnePhaseResultWindows : public TResultWindowTest {
 protected:
  // Reads the label's ResultFullText property, not its text(), so a check made through it does not
  // depend on how the label lays the value out. A missing label fails the test by name but gives
  // an empty string, so the remaining checks still run.
  static QString Text(QWidget* w, const char* name) {
    auto* label = w->findChild<QLabel*>(name);
    EXPECT_NE(label, nullptr) << name;
    return label ? label->property("ResultFullText").toString() : QString();
  }
};

TEST_F(OnePhaseResultWindows, LiquidCoolerWindowShowsTheChosenAlternativeAndItsDimensions) {
  auto source = Result(TKind::DryCooler);
  // Emptied before the window opens, because the checks below expect a hidden and disabled notes
  // button and no notes window.
  source->ValintaRec.Virheet->Clear();
  source->DefRec.Optiot.Or_SoundOnScreen = 1;
  TNotesWatch notes;
  // A QPointer, since the window frees itself when closed: the pointer then turns null by itself,
  // which the last check waits for.
  QPointer<TFormLJTulokset1> w = ShowLJTulokset(nullptr, *source);
  ASSERT_TRUE(w);
  EXPECT_EQ(StdStr(w->windowTitle()), LangText(70461)) << "translated at creation";
  EXPECT_EQ(StdStr(w->LTyyppi->text()), source->TyyppiNimi1);
  EXPECT_EQ(StdStr(w->LTyyppi->toolTip()), source->TyyppiNimi2);
  EXPECT_EQ(StdStr(w->findChild<QLabel*>("LSarakeHaluttu")->text()), LangText(70471));
  EXPECT_EQ(Text(w, "LHaluttuTeho"), "30.0 kW");
  EXPECT_EQ(Text(w, "LT1_p"), "40.0 °C");
  EXPECT_EQ(Text(w, "LAanitaso"), "--");
  auto* airFlow = w->findChild<QLabel*>("LIlmavirta");
  EXPECT_TRUE(airFlow->text().endsWith(" m\u00b3/s")) << StdStr(airFlow->text()) << ": the font's raised 3";
  EXPECT_EQ(w->findChild<QLabel*>("LT1_p")->textFormat(), Qt::PlainText);
  EXPECT_FALSE(w->EdLp_okt->isHidden()) << "octaves asked for on screen";
  EXPECT_EQ(w->EdLp_okt->text(), "");
  EXPECT_TRUE(w->BtnNaytaVirheet->isHidden());
  EXPECT_FALSE(w->BtnNaytaVirheet->isEnabled());
  EXPECT_TRUE(w->findChild<QLabel*>("LVesisuutin_qV") != nullptr);

  // The window works on a copy of its own.
  EXPECT_NE(w->Rec().ValintaRec.Elementti, source->ValintaRec.Elementti);
  EXPECT_EQ(w->Rec().ValintaRec.Ptot, source->ValintaRec.Ptot);
  source->ValintaRec.Ptot = 1;

  // The dimension lists get into the window's record during the first showing, so the length,
  // weight and water-spray checks have to come after this wait.
  WaitFirstShow(w);
  ASSERT_NE(w->Rec().ValintaRec.Mitat1, nullptr);
  EXPECT_EQ(source->ValintaRec.Mitat1, nullptr) << "stored in the window's record only";
  EXPECT_EQ(StdStr(Text(w, "LPituus")), "~" + w->Rec().ValintaRec.Mitat1->TextA());
  EXPECT_EQ(StdStr(Text(w, "LPaino")), w->Rec().ValintaRec.Mitat2->TextM() + " kg");
  EXPECT_TRUE(w->findChild<QLabel*>("LVesisuutin_qV")->isHidden()) << "no water spray";
  // A value with a raised unit is one plain text, as wide as its label or
  // narrower: nothing of it is cut.
  QApplication::processEvents();
  for (const char* name : {"LIlmavirta", "LPakkausTilavuus", "LSisaTilavuus", "LPintaAla"}) {
    SCOPED_TRACE(name);
    auto* label = w->findChild<QLabel*>(name);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    // The text's right edge is measured from its own start, so the label's left margin is added
    // before comparing with the width. With a right edge of 50 and a margin of 2 the label must be
    // at least 53 wide, as 52 < 53 passes and 52 < 52 does not.
    const QRect ink = label->fontMetrics().boundingRect(label->text());
    EXPECT_LT(ink.right() + label->contentsMargins().left(), label->width())
        << StdStr(label->text());
  }
  // The watch has been polling since before the window was made, so a notes window opened on show
  // would have been counted by now.
  EXPECT_EQ(notes.Opened, 0) << "no notes";

  w->SBtnSulje->click();
  // The window need not be gone when the click returns, so the events are run for up to two
  // seconds until the pointer is null.
  EXPECT_TRUE(QTest::qWaitFor([&w] { return w.isNull(); }, 2000)) << "frees itself when closed";
}

// Two notes are stored and one of them is on the opener's hidden list. Opening on show leaves the
// hidden one out and gives 1, while the button ignores the list and gives 2.
TEST_F(OnePhaseResultWindows, NotesOpenOnShowWithTheHiddenListAndFromTheButton) {
  auto source = Result(TKind::DryCooler);
  source->ValintaRec.Virheet->Clear();
  source->ValintaRec.Virheet->Add(2108);
  source->ValintaRec.Virheet->Add(2110);
  TIntegerList hidden;
  hidden.Add(2110);
  source->HiddenNotes = &hidden;
  int shown = 0;  // the notes the window was given to show, the hidden left out
  // The watch calls this reader while the notes window is still open and rejects the window
  // afterwards. Each opening overwrites shown, so it holds the count of the latest one.
  TNotesWatch notes([&shown](TFormShowErrors* n) { shown = n->Pager().VisibleCount(); });
  TFormLJTulokset1* w = ShowLJTulokset(nullptr, *source);
  EXPECT_FALSE(w->BtnNaytaVirheet->isHidden());
  // The label counts the stored notes, the hidden one included, so it reads 2 although the window
  // that opens on show lists 1.
  EXPECT_EQ(Text(w, "LVaroituksia2"), "2");
  WaitFirstShow(w);
  ASSERT_TRUE(QTest::qWaitFor([&notes] { return notes.Opened == 1; }, 2000));
  EXPECT_EQ(shown, 1) << "the opener's hidden note stays hidden";

  QTest::mouseClick(w->BtnNaytaVirheet, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&notes] { return notes.Opened == 2; }, 2000));
  EXPECT_EQ(shown, 2) << "the button shows every note";
}

TEST_F(OnePhaseResultWindows, AirCoolerWindowOpensTheThrowWindowForThrowSeriesOnly) {
  auto source = Result(TKind::AirCooler);
  source->ValintaRec.Virheet->Clear();
  // Set before the window opens, because the window shows its own copy of the record. 2874 W is
  // 2.874 kW, which rounds to the 2.87 expected below.
  source->ValintaRec.Ptot = 2874;  // W
  {
    TFormACTulokset1* w = ShowACTulokset(nullptr, *source);
    EXPECT_FALSE(w->FreeConv());
    EXPECT_EQ(StdStr(w->windowTitle()), LangText(70462));
    EXPECT_TRUE(w->SBtnHeittokuvio->isHidden()) << "series 14 throws no air";
    EXPECT_FALSE(w->findChild<QGroupBox*>("GroupBoxPuhallintiedot")->isHidden());
    EXPECT_TRUE(w->Image_YK->isHidden());
    EXPECT_EQ(StdStr(Text(w, "LPtot")), "2.87 kW") << "2874 W in kW to three significant digits";
    w->close();
  }
  // Only the product series differs from the first window's record, so the series alone decides
  // whether the air throw is offered.
  source->ValintaRec.TuoteSarja = 11;
  TFormACTulokset1* w = ShowACTulokset(nullptr, *source);
  ExpectThrowWindowOpens(w);
}

// Free convection opens in the same window class as the air cooler, and FreeConv() tells the two
// apart. The expectations mirror the air cooler's test: there the fan group is shown and the unit
// picture hidden, here the reverse.
TEST_F(OnePhaseResultWindows, FreeConvectionWindowHidesFansRunningCostAndLeavingAir) {
  ProgramPaths(kdtest::ProgramDir() + "/kaldora");  // the pictures lie in the program folder
  auto source = Result(TKind::FreeConvection);
  source->ValintaRec.Virheet->Clear();
  TFormACTulokset1* w = ShowACTulokset(nullptr, *source);
  EXPECT_TRUE(w->FreeConv());
  EXPECT_FALSE(w->Image_YK->isHidden());
  // The free-convection unit's picture and the program's logo, the pictures
  // the data sheets print too.
  ExpectPicture(w->Image_YK, "YKKuva.bmp");
  ExpectPicture(w->Image2, "KDLogo.bmp");
  EXPECT_TRUE(w->findChild<QGroupBox*>("GroupBoxPuhallintiedot")->isHidden());
  for (const char* name : {"LKayttoKust1", "LKayttoKust2", "LIlmaUlos", "LT_and_RH_2i"})
    EXPECT_TRUE(w->findChild<QLabel*>(name)->isHidden()) << name;
  EXPECT_EQ(StdStr(w->LTyyppi->text()), source->TyyppiNimi1);
  // No check follows; this carries the first showing through for a unit without fans as well.
  WaitFirstShow(w);
}

// ---------------------------------------------------------------------------
// The print command with stand-in sheets.

struct TPrintWatch {
  // One entry for each event, in the order of the calls, so that a single comparison proves both
  // which steps ran and their order.
  std::vector<std::string> Log;
  // The step that is to throw. Left empty it stops nothing, as each step has a name.
  std::string FailAt;

  // What the window looks like while a sheet prints.
  void Step(TOnePhaseResultWindow* w, const std::string& step) {
    // The emptiness test comes first because findChild gives null when there is no progress
    // window, and isVisible() must not be called on that.
    const bool progress = !w->findChildren<TFormPrinting*>().isEmpty() && w->findChild<TFormPrinting*>()->isVisible();
    // A data sheet printed with the window locked and the progress window up logs "data sheet
    // disabled progress". Had the first menu stayed enabled, the entry would read "data sheet
    // disabled menu progress".
    Log.push_back(step + (w->centralWidget()->isEnabled() ? " enabled" : " disabled") +
                  (w->menuBar()->actions().first()->isEnabled() ? " menu" : "") + (progress ? " progress" : ""));
    // Thrown after the entry is logged, so a failing step still appears in the log.
    if (step == FailAt) throw std::runtime_error("printer out of paper");
  }
};

// Stands in for a print form. Its destructor logs too, which shows when the print command lets go
// of the form, also when an error unwinds through it.
class TStandInForm : public TResultPrintForm {
 public:
  TStandInForm(TPrintWatch& watch, TOnePhaseResultWindow* w) : watch_(watch), w_(w) {}
  ~TStandInForm() override { watch_.Log.push_back("form closed"); }
  void Print(TFormPrinting&) override { watch_.Step(w_, "data sheet"); }
  // The designation put here comes back in the remarks step's log entry, which proves that the
  // remarks get their heading from the print form.
  TSheetHeaderTexts Heading() const override {
    TSheetHeaderTexts h;
    h.TyyppiMerk = w_->Rec().TyyppiNimi1;
    return h;
  }

 private:
  TPrintWatch& watch_;
  TOnePhaseResultWindow* w_;
};

// Replaces four hooks of the shared ResultSheets(). The hooks keep a reference to watch, so it
// must live for as long as a print command can run with them; choices is copied. The owner passed
// to the hooks has to be the result window itself, since they cast it without a check.
void InstallStandIns(TPrintWatch& watch, TPrintChoices choices, TResultSheetKind expectedKind) {
  TResultSheets& s = ResultSheets();
  // Takes the dialog's place: it fills in the choices and returns true, which lets the printing go
  // on.
  s.BeforePrint = [&watch, choices](QWidget*, TResultRec1& rec, TPrintChoices& c) {
    watch.Log.push_back("before-print " + rec.TyyppiNimi1);
    c = choices;
    return true;
  };
  s.CreatePrintForm = [&watch, expectedKind](QWidget* owner, const TResultRec1&, TResultSheetKind kind) {
    EXPECT_EQ(kind, expectedKind);
    return std::make_unique<TStandInForm>(watch, static_cast<TOnePhaseResultWindow*>(owner));
  };
  s.PrintRemarks = [&watch](QWidget* owner, const TResultRec1&, const TSheetHeaderTexts& heading, TFormPrinting&) {
    watch.Step(static_cast<TOnePhaseResultWindow*>(owner), "remarks " + heading.TyyppiMerk);
  };
  s.PrintDrawingSheet = [&watch](QWidget* owner, const TResultRec1& rec, TFormPrinting&) {
    EXPECT_NE(rec.ValintaRec.Mitat1, nullptr) << "read on the first showing";
    watch.Step(static_cast<TOnePhaseResultWindow*>(owner), "drawing");
  };
}

TEST_F(OnePhaseResultWindows, PrintCommandDisablesTheWindowWhilePrintingAndGivesItBackAfterAnError) {
  auto source = Result(TKind::DryCooler);
  source->ValintaRec.Virheet->Clear();
  TFormLJTulokset1* w = ShowLJTulokset(nullptr, *source);
  WaitFirstShow(w);
  const std::string type = source->TyyppiNimi1;

  TPrintWatch watch;
  // The three choices are the data sheet, the drawing sheet and the remarks, in that order. All
  // are on here, so each step leaves its entry.
  InstallStandIns(watch, TPrintChoices{true, true, true}, TResultSheetKind::LiquidCooler);
  QTest::mouseClick(w->SBtnTulosta, Qt::LeftButton);
  // The form is closed only after the remarks, which use its heading, and before the drawing
  // sheet, which does not need it.
  EXPECT_EQ(watch.Log, (std::vector<std::string>{"before-print " + type, "data sheet disabled progress",
                                                 "remarks " + type + " disabled progress", "form closed",
                                                 "drawing disabled progress"}));
  EXPECT_TRUE(w->centralWidget()->isEnabled());
  EXPECT_TRUE(w->SBtnTulosta->isEnabled());
  EXPECT_TRUE(w->MenuPrint->isEnabled());
  EXPECT_TRUE(w->menuBar()->actions().first()->isEnabled());
  EXPECT_TRUE(w->findChildren<TFormPrinting*>().isEmpty()) << "the progress window is freed";

  // The data sheet fails: the print form is closed, the window comes back
  // and the error passes on to the window's handler.
  watch.Log.clear();
  watch.FailAt = "data sheet";
  // Called directly instead of through a mouse click, so that the exception reaches this check
  // without passing through Qt's event delivery, which does not support exceptions.
  EXPECT_THROW(w->SBtnTulostaClick(), std::runtime_error);
  // The failure skips the remarks and the drawing, yet the form is still closed on the way out.
  EXPECT_EQ(watch.Log, (std::vector<std::string>{"before-print " + type, "data sheet disabled progress", "form closed"}));
  EXPECT_TRUE(w->centralWidget()->isEnabled());
  EXPECT_TRUE(w->PanelBtnBar->isEnabled());
  EXPECT_TRUE(w->BtnMittakuva->isEnabled());
  EXPECT_TRUE(w->menuBar()->actions().first()->isEnabled());
  EXPECT_TRUE(w->findChildren<TFormPrinting*>().isEmpty());
  EXPECT_EQ(platform::WaitCursorDepth(), 0) << "the cursor is restored";

  // Without a before-print dialog nothing happens.
  ResultSheets() = TResultSheets{};
  EXPECT_FALSE(RunResultPrintCommand(w, w->PanelBtnBar, w->Rec(), TResultSheetKind::LiquidCooler));
}

TEST_F(OnePhaseResultWindows, AirCoolerPrintsWithItsOwnPrintFormAndTheViewerGetsTheRecord) {
  auto source = Result(TKind::AirCooler);
  source->ValintaRec.Virheet->Clear();
  TFormACTulokset1* w = ShowACTulokset(nullptr, *source);
  WaitFirstShow(w);
  TPrintWatch watch;
  // Only the data sheet is chosen, so neither remarks nor a drawing may show up in the log.
  InstallStandIns(watch, TPrintChoices{true, false, false}, TResultSheetKind::AirCooler);
  const TResultRec1* viewed = nullptr;
  ResultSheets().ShowDrawingViewer = [&viewed](QWidget*, const TResultRec1& rec) { viewed = &rec; };
  w->SBtnTulostaClick();
  EXPECT_EQ(watch.Log, (std::vector<std::string>{"before-print " + source->TyyppiNimi1,
                                                 "data sheet disabled progress", "form closed"}));
  QTest::mouseClick(w->BtnMittakuva, Qt::LeftButton);
  // Compares addresses: the viewer is handed the window's own record, which holds the dimension
  // lists, and not a copy or the source.
  EXPECT_EQ(viewed, &w->Rec());
}

TEST_F(OnePhaseResultWindows, TheDataAndDrawingSheetsPrintIntoPdfFilesAndTheViewerOpens) {
  namespace fs = std::filesystem;
  // The process number in the name keeps test programs running side by side out of each other's
  // folder. Anything left under the same name is removed first, as the files are counted below.
  const fs::path folder = fs::temp_directory_path() / ("kd-result-pdf-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  setenv("KD_PRINT_PDF_DIR", folder.c_str(), 1);

  auto source = Result(TKind::DryCooler);
  source->ValintaRec.Virheet->Clear();
  TFormLJTulokset1* w = ShowLJTulokset(nullptr, *source);
  WaitFirstShow(w);
  ResultSheets().BeforePrint = [](QWidget*, TResultRec1&, TPrintChoices& c) {
    c = TPrintChoices{true, true, false};
    return true;
  };
  EXPECT_TRUE(RunResultPrintCommand(w, w->PanelBtnBar, w->Rec(), TResultSheetKind::LiquidCooler));
  const auto pdfs = [&folder] {
    int n = 0;
    // The comparison is added as 0 or 1, so files with other endings do not count.
    for (const auto& entry : fs::directory_iterator(folder)) n += entry.path().extension() == ".pdf";
    return n;
  };
  EXPECT_EQ(pdfs(), 2) << "the data sheet and the drawing sheet, each its own document";
  EXPECT_TRUE(w->centralWidget()->isEnabled());

  // Menu Print: the print dialog (with a PDF folder, confirmed at once),
  // then the same command; Open, Save, Save as and Help stay disabled.
  w->MenuPrint->trigger();
  // The folder is not emptied in between: two files from the first command and two from the menu
  // make four.
  EXPECT_EQ(pdfs(), 4);
  for (QAction* off : {w->MenuOpen, w->MenuSave, w->MenuSaveAs}) EXPECT_FALSE(off->isEnabled());
  EXPECT_FALSE(w->MenuHelp->menu()->isEnabled()) << "also after the menu bar was enabled again";

  QTest::mouseClick(w->BtnMittakuva, Qt::LeftButton);
  auto* viewer = w->findChild<TForm_Mittakuva2*>();
  ASSERT_NE(viewer, nullptr) << "owned by the result window";
  EXPECT_TRUE(viewer->isVisible());

  // The variable belongs to the whole process, so it is taken back before other tests run.
  unsetenv("KD_PRINT_PDF_DIR");
  w->close();
  QApplication::processEvents();
  fs::remove_all(folder);
}

// The before-print dialog of each result window starts from that window's
// own case: the reference typed when a dry cooler was printed comes back
// for that dry cooler, never for an air cooler printed after it.
TEST_F(OnePhaseResultWindows, EachPrintStartsFromTheReferenceOfItsOwnCase) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("kd-result-ref-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  setenv("KD_PRINT_PDF_DIR", folder.c_str(), 1);
  // The page choices are shared by the whole program, so they are reset here and again at the end,
  // to keep references from passing between tests.
  PrintPageChoices() = TPrintPageChoices();

  auto dry = Result(TKind::DryCooler);
  dry->ValintaRec.Virheet->Clear();
  auto air = Result(TKind::AirCooler);
  air->ValintaRec.Virheet->Clear();
  TFormLJTulokset1* dryWindow = ShowLJTulokset(nullptr, *dry);
  TFormACTulokset1* airWindow = ShowACTulokset(nullptr, *air);
  WaitFirstShow(dryWindow);
  WaitFirstShow(airWindow);

  // Prints from the window's print button; the dialog's reference as it
  // opened, then typed replaces it and OK prints, or Cancel when empty.
  auto print = [](QWidget* window, QAbstractButton* button, const QString& typed) {
    // Stays as it is when no dialog opens, so the comparison then fails with a text that tells
    // why.
    QString offered = "(no dialog)";
    // Queued before the click, because the click does not return while the modal dialog is open;
    // the timer fires inside the dialog's own event loop. The references it captures stay valid,
    // since the lambda is still waiting in the click.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<TDlgBeforePrint1*>(QApplication::activeModalWidget());
      if (!dialog) return;
      offered = dialog->Ed_viite->text();
      if (typed.isEmpty()) {
        QTest::mouseClick(dialog->CancelBtn, Qt::LeftButton);
        return;
      }
      dialog->Ed_viite->setText(typed);
      QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(window->isEnabled());
    return offered.toStdString();
  };
  EXPECT_EQ(print(dryWindow, dryWindow->SBtnTulosta, "Site A dry cooler"), "");
  EXPECT_EQ(dryWindow->Rec().Viite, "Site A dry cooler");
  EXPECT_EQ(print(airWindow, airWindow->SBtnTulosta, ""), "") << "the air cooler's own, empty reference";
  // The first print stored "Site A dry cooler" in the dry cooler's window, and the cancelled air
  // cooler print in between did not disturb it.
  EXPECT_EQ(print(dryWindow, dryWindow->SBtnTulosta, ""), "Site A dry cooler");
  EXPECT_EQ(airWindow->Rec().Viite, "");

  unsetenv("KD_PRINT_PDF_DIR");
  PrintPageChoices() = TPrintPageChoices();
  fs::remove_all(folder);
}

TEST_F(OnePhaseResultWindows, TheSelectionWindowOpensTheResultWindowOfTheChosenAlternative) {
  ProgramPaths(kdtest::ProgramDir() + "/kaldora");
  SetProductDBFolder(kdtest::ProgramDir());
  TOnePhaseOpeners openers;
  // Mode 0 opens the liquid cooler window and other modes the air cooler window, which serves free
  // convection too.
  openers.ResultWindow = [](QWidget* owner, int32_t mode, TResultRec1& rec) {
    if (mode == 0) {
      ShowLJTulokset(owner, rec);
    } else {
      ShowACTulokset(owner, rec);
    }
  };
  SetOnePhaseOpeners(openers);
  // The alternatives come from a real run and keep their notes, so the watch closes a notes window
  // that opens with the result window.
  TNotesWatch notes;

  TFormLJValinta1 sel(nullptr, 0);
  sel.show();
  EnterDryCoolerDuty(sel);
  QTest::mouseClick(sel.SBtnValitse, Qt::LeftButton);
  ASSERT_NE(sel.List(), nullptr);
  // At least two are needed, as the second is chosen below. Choosing the first would not show that
  // the selected row is followed.
  ASSERT_GT(sel.List()->Count(), 1);
  sel.ListBoxValitut->setCurrentRow(1);
  TValintaRec chosen;
  sel.List()->Get(1, chosen);

  QTest::mouseClick(sel.BtnNaytaLaite, Qt::LeftButton);
  auto* w = sel.findChild<TFormLJTulokset1*>();
  ASSERT_NE(w, nullptr) << "owned by the selection window";
  EXPECT_TRUE(w->isVisible());
  // The list line starts with the unit's short designation (its first ten
  // characters at most, up to a blank), which begins the full one the
  // window shows.
  const std::string line = StdStr(sel.ListBoxValitut->item(1)->text());
  // Without a blank, find gives the largest size and the limit of 10 applies; a blank at position
  // 7 gives the first 7 characters.
  const std::string listed = line.substr(0, std::min<size_t>(10, line.find(' ')));
  // An empty start would match any designation and make the next check pass for nothing.
  ASSERT_FALSE(listed.empty()) << line;
  // rfind from position 0 can match only at the very start, so 0 means that the designation begins
  // with the listed text.
  EXPECT_EQ(StdStr(w->LTyyppi->text()).rfind(listed, 0), 0u) << line;
  EXPECT_GT(w->LTyyppi->text().size(), static_cast<qsizetype>(listed.size())) << "the full designation";
  EXPECT_EQ(w->Rec().ValintaRec.Ptot, chosen.Ptot);
  EXPECT_NE(w->Rec().ValintaRec.Elementti, chosen.Elementti) << "a copy of its own";
  WaitFirstShow(w);
  w->close();
  // The openers are shared by the program, so they are cleared for the tests that follow.
  SetOnePhaseOpeners({});
}

}  // namespace
