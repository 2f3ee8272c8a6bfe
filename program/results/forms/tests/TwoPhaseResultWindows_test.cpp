// The two-phase result windows opened off screen from records of real
// selections of evaporators, free-convection coolers and condensers (with
// and without a subcooling section) over the sample catalogue: the rows on
// show, the dimension part after the first showing, the air-throw button,
// and the print command printing the window's own data sheet into PDF.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "../../../foundation/forms/tests/LanguageWording.h"
#include "../../tests/TwoPhaseRecords.h"
#include "FrmHK1.h"
#include "GlossaTextSource.h"
#include "KdTestEnv.h"
#include "NotesWatch.h"
#include "PCoResF1.h"
#include "PElem.h"
#include "PEvRes1.h"
#include "PFrmTul1.h"
#include "POrbisDBDrawing.h"
#include "POrbisDBMitat.h"
#include "PProc.h"
#include "PSettings.h"
#include "PUIGlob.h"
#include "ResultWindowFixture.h"
#include "TwoPhaseResults.h"
#include "UIForms.h"
#include "platform/Locale.h"

namespace fs = std::filesystem;
using twophase::Result;
using twophase::TKind;

namespace {

// Each test takes a record from Result, sets a few figures so that the expected texts can be
// worked by hand, opens the window and reads its rows back by object name. What the window fills
// at creation is checked at once; the dimension rows are checked only after WaitFirstShow, since
// they are filled on the first showing. The window keeps a record of its own, reached through
// Rec(), so changes to the source record have to be made before it opens. The printing tests build
// on the same fixture, send the sheets to a folder of their own and search the text extracted from
// the PDF files.
class TwoPhaseResultWindows : public TResultWindowTest {
 protected:
  // A result without notes, so that no notes window opens on show.
  static std::unique_ptr<TResultRec1> Quiet(TKind kind) {
    // The list of notes may be null in a record, so it is emptied only when there is one.
    auto rec = Result(kind);
    if (rec->ValintaRec.Virheet) rec->ValintaRec.Virheet->Clear();
    return rec;
  }
  // Reads the whole text the window gave the label, kept in the property "ResultFullText", and not
  // what the label currently displays. A wrong name is reported as a failure and yields an empty
  // string, so the remaining checks of the test still run.
  static std::string Text(QWidget* w, const char* name) {
    auto* label = w->findChild<QLabel*>(name);
    EXPECT_NE(label, nullptr) << name;
    return label ? StdStr(label->property("ResultFullText").toString()) : std::string();
  }
  // isHidden tells whether the widget itself was hidden, whatever the state of its parents;
  // testing for not visible would also be true of a row whose window is not on show. An unknown
  // name fails the test and counts as not hidden.
  static bool Hidden(QWidget* w, const char* name) {
    auto* c = w->findChild<QWidget*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c && c->isHidden();
  }
  // Whether a label of the window shows the text (a translated caption).
  static bool HasCaption(QWidget* w, int32_t number) {
    // The caption must equal the label's text in full; a label that merely contains it does not
    // count.
    for (QLabel* l : w->findChildren<QLabel*>())
      if (StdStr(l->text()) == LangText(number)) return true;
    return false;
  }
};

// The result windows (two-phase and one-phase) name the entering air and a
// condenser's circuits with the words the selection windows use, in every
// language.
TEST(TwoPhaseResultTerms, TheResultWindowsUseTheSelectionWindowsTerms) {
  ASSERT_EQ(Glossa_LibraryStatus(), 0);
  // Takes off one closing colon at most. Only the result window's wording goes through it, so a
  // selection wording that itself ended in a colon would not match.
  const auto withoutColon = [](std::string text) {
    if (!text.empty() && text.back() == ':') text.pop_back();
    return text;
  };
  // Pairs the text number of a selection window with that of a result window; What only names the
  // pair in failure messages.
  struct TTerm {
    const char* What;
    int32_t Selection, Result;
  };
  for (const TTerm& t : {TTerm{"entering air", 12446, 72043}, TTerm{"entering air, one-phase", 12446, 70482},
                         TTerm{"circuits", 12481, 72317}}) {
    for (int32_t language : {LngDefault, LngFinnish, LngSwedish, LngRussian}) {
      const std::string selection = LanguageWording(t.Selection, language);
      // Two empty wordings would compare equal, so a text that is not found has to stop the test
      // here.
      ASSERT_FALSE(selection.empty()) << t.What << " " << language;
      EXPECT_EQ(withoutColon(LanguageWording(t.Result, language)), selection) << t.What << " " << language;
    }
  }
}

TEST_F(TwoPhaseResultWindows, EvaporatorWindowShowsTheRefrigerantRowsAndItsDimensions) {
  auto source = Quiet(TKind::Evaporator);
  // A reference into the source record, not a copy: it sees the changes made below, and later
  // shows that the window left this record alone.
  const TValintaRec& v = source->ValintaRec;
  // Results in figures worked by hand: 2.7 kW for the 2.5 kW duty matches
  // the refrigerant 2.5 / 2.7 x 10 K = 9.259 K below the air at 0 °C.
  source->ValintaRec.Ptot = 2700;
  source->ValintaRec.SHR_i = 0.8127;
  // The window deletes itself once closed; the QPointer then turns null, which the last check of
  // this test relies on.
  QPointer<TFormEvTulokset1> w = ShowEvTulokset(nullptr, *source);
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->FreeConv());
  EXPECT_EQ(StdStr(w->windowTitle()), LangText(72025)) << "translated at creation";
  for (int32_t caption : {72027, 72049, 72051, 72029, 72031, 72052, 72043, 72045, 72078, 72096, 72100})
    EXPECT_TRUE(HasCaption(w, caption)) << caption;
  EXPECT_EQ(StdStr(w->LTyyppi->text()), source->TyyppiNimi1);
  EXPECT_EQ(StdStr(w->LTyyppi->toolTip()), source->TyyppiNimi2);
  // Capacities are shown in kW to three figures: 2700 W as 2.70, and in the subcooling test 98320
  // W as 98.3 and 104560 W as 105.
  EXPECT_EQ(Text(w, "LHaluttuPtot"), "2.50 kW");
  EXPECT_TRUE(Hidden(w, "LHaluttuPeff")) << "a total-capacity duty";
  EXPECT_EQ(Text(w, "LPtot"), "2.70 kW");
  EXPECT_EQ(Text(w, "LValiaine_p"), SubstanceNames2[AineR404A]);
  // As plain text, a name holding markup characters is displayed literally and not interpreted.
  EXPECT_EQ(w->findChild<QLabel*>("LValiaine_p")->textFormat(), Qt::PlainText);
  EXPECT_EQ(Text(w, "LHaluttu_T_refr"), "-10.0 °C");
  EXPECT_EQ(Text(w, "LT_refr"), "-10.0 °C");
  // 0 °C less 9.259 K is -9.259 °C, rounded to one decimal.
  EXPECT_EQ(Text(w, "LT_refr_mit"), "-9.3 °C");
  EXPECT_EQ(Text(w, "LT_and_RH_1i"), "0.0°C");
  EXPECT_EQ(Text(w, "LSHR_i"), "~0.81");
  EXPECT_EQ(Text(w, "LYhde_in"), v.Yhde_in.Str());
  EXPECT_EQ(Text(w, "LYhde_out"), v.Yhde_out.Str());
  // Null means the row was never made for this window, unlike the rows above that exist but are
  // hidden.
  EXPECT_EQ(w->findChild<QLabel*>("LT1_p"), nullptr) << "no fluid rows";
  EXPECT_TRUE(w->SBtnHeittokuvio->isHidden()) << "series 9 throws no air";
  EXPECT_TRUE(w->Image_YK->isHidden());
  EXPECT_FALSE(Hidden(w, "GroupBoxPuhallintiedot"));
  EXPECT_TRUE(Hidden(w, "LDefrost1")) << "no defrost accessory";

  WaitFirstShow(w);
  const TValintaRec& own = w->Rec().ValintaRec;
  ASSERT_NE(own.Mitat1, nullptr);
  // The dimensions fetched on the first showing must not find their way back into the caller's
  // record.
  EXPECT_EQ(v.Mitat1, nullptr) << "stored in the window's record only";
  EXPECT_EQ(Text(w, "LPituus"), "~" + own.Mitat1->TextA());
  EXPECT_EQ(Text(w, "LKorkeusH"), own.Mitat1->TextE());
  EXPECT_EQ(Text(w, "LPaino"), own.Mitat2->TextM() + " kg");

  w->SBtnSulje->click();
  // The deletion may come with a later event, so the wait keeps the event loop running, for two
  // seconds at most.
  EXPECT_TRUE(QTest::qWaitFor([&w] { return w.isNull(); }, 2000)) << "frees itself when closed";
}

TEST_F(TwoPhaseResultWindows, EvaporatorWindowOfASensibleDutyOrAThrowSeries) {
  auto source = Quiet(TKind::Evaporator);
  // With VertTeho at 1 the duty compared is the sensible one: the Peff row with its 1800 W takes
  // the place of the Ptot row.
  source->InputRec.VertTeho = 1;
  source->InputRec.Peff_haluttu = 1800;
  // Series 11 has an air-throw window, while the record's own series 9 keeps the button hidden.
  source->ValintaRec.TuoteSarja = 11;
  TFormEvTulokset1* w = ShowEvTulokset(nullptr, *source);
  EXPECT_FALSE(Hidden(w, "LHaluttuPeff"));
  EXPECT_TRUE(Hidden(w, "LHaluttuPtot"));
  EXPECT_EQ(Text(w, "LHaluttuPeff"), "1.80 kW");
  ExpectThrowWindowOpens(w);
}

TEST_F(TwoPhaseResultWindows, FreeConvectionCoolerHidesFansRunningCostAndLeavingAir) {
  ProgramPaths(kdtest::ProgramDir() + "/kaldora");  // the pictures lie in the program folder
  auto source = Quiet(TKind::FreeConvection);
  TFormEvTulokset1* w = ShowEvTulokset(nullptr, *source);
  EXPECT_TRUE(w->FreeConv());
  EXPECT_FALSE(w->Image_YK->isHidden());
  // The free-convection unit's picture and the program's logo, the pictures
  // the data sheets print too.
  ExpectPicture(w->Image_YK, "YKKuva.bmp");
  ExpectPicture(w->Image2, "KDLogo.bmp");
  for (const char* name : {"GroupBoxPuhallintiedot", "LKayttoKust1", "LKayttoKust2", "LIlmaUlos", "LT_and_RH_2i"})
    EXPECT_TRUE(Hidden(w, name)) << name;
  EXPECT_EQ(Text(w, "LHaluttu_T_refr"), "-8.0 °C");
  WaitFirstShow(w);
}

TEST_F(TwoPhaseResultWindows, AUserRefrigerantNameIsShownAsItStands) {
  // A "^" in the user's name raises nothing on either window.
  for (const TKind kind : {TKind::Evaporator, TKind::Condenser}) {
    auto source = Quiet(kind);
    // Substance 0 stands for the user's own refrigerant, whose name is then taken from MuuAine.
    source->InputRec.Neste.Aine = 0;
    source->InputRec.Neste.MuuAine.M_Nimi = "R^2^x";
    // Both windows are handled through their common base, so the checks below serve either kind.
    TOnePhaseResultWindow* w = kind == TKind::Evaporator
                                   ? static_cast<TOnePhaseResultWindow*>(ShowEvTulokset(nullptr, *source))
                                   : static_cast<TOnePhaseResultWindow*>(ShowCondTulokset(nullptr, *source));
    auto* label = w->findChild<QLabel*>("LValiaine_p");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    // Compares the label's own text and not the stored full text, so the carets are proved to
    // reach the display unchanged.
    EXPECT_EQ(StdStr(label->text()), SubstanceNames2[0] + " \"R^2^x\"");
    WaitFirstShow(w);
  }
}

TEST_F(TwoPhaseResultWindows, CondenserWindowShowsCircuitsConnectionsAndOctaves) {
  auto source = Quiet(TKind::Condenser);
  source->DefRec.Optiot.Or_SoundOnScreen = 1;
  source->InputRec.AaniTarkastelu = true;
  // Results in figures worked by hand: 108 kW for the 100 kW duty matches
  // the refrigerant 100 / 108 x 15 K = 13.889 K above the air at 25 °C; the
  // air leaves at 307.45 K; 12 circuits of 9.0 kW.
  source->ValintaRec.Ptot = 108000;
  // 307.45 K less 273.15 is 34.30 °C, shown below as 34.3°C.
  source->ValintaRec.T2_i = 307.45;
  source->ValintaRec.SarjaVariantti = 0;
  // 108 kW over 12 circuits gives the 9.0 kW of the row "12*9.0 kW".
  source->Owned.Elementti->Circuits = 12;
  TFormCondTulokset1* w = ShowCondTulokset(nullptr, *source);
  EXPECT_EQ(StdStr(w->windowTitle()), LangText(72290));
  for (int32_t caption : {72292, 72294, 72296, 72312, 72317, 72369, 72371})
    EXPECT_TRUE(HasCaption(w, caption)) << caption;
  EXPECT_EQ(StdStr(w->LTyyppi->toolTip()), source->TyyppiNimi2 + " == " + source->TyyppiNimi1);
  EXPECT_EQ(Text(w, "LHaluttuPtot"), "100 kW");
  EXPECT_EQ(Text(w, "LPtot"), "108 kW");
  EXPECT_EQ(Text(w, "LHaluttu_T_refr"), "40.0 °C");
  EXPECT_EQ(Text(w, "LT_refr_mit"), "38.9 °C");
  EXPECT_EQ(Text(w, "LT_and_RH_1i"), "25.0°C / 40 %") << "with humidity";
  EXPECT_EQ(Text(w, "LT_and_RH_2i"), "34.3°C") << "without";
  EXPECT_EQ(Text(w, "LPJakoOsat"), "12*9.0 kW");
  EXPECT_FALSE(Hidden(w, "LPJakoOsat1"));
  // The total and subcooling rows belong to a condenser with a subcooling section; there they show
  // and the circuit rows hide instead.
  for (const char* name : {"PCoResF1_Ptot2", "LPtot2", "LPsub_1", "LPsub_2"}) EXPECT_TRUE(Hidden(w, name)) << name;
  // The expected texts are worked out from the same record, so the check follows the catalogue and
  // not fixed sizes.
  const TCondenserConnections c = CondenserConnections(source->ValintaRec);
  ASSERT_TRUE(c.Present);
  EXPECT_EQ(Text(w, "LYhde_in"), c.In);
  EXPECT_EQ(Text(w, "LYhde_out"), c.Out);
  EXPECT_EQ(w->findChild<QLabel*>("LYhde"), nullptr) << "no single connection row";
  EXPECT_EQ(w->findChild<QLabel*>("LTeho"), nullptr);
  EXPECT_EQ(Text(w, "LHavaintopiste"), "(10, 0, 0) m");
  EXPECT_FALSE(w->EdLp_okt->isHidden()) << "octaves asked for on screen";
  // Doubling from 125 to 8000 Hz gives seven bands, and the line holds one tab for each.
  EXPECT_EQ(w->EdLp_okt->text().count('\t'), 7) << "125 to 8000 Hz";
  EXPECT_TRUE(Hidden(w, "LVesis_kaytossa"));

  WaitFirstShow(w);
  const TValintaRec& own = w->Rec().ValintaRec;
  ASSERT_NE(own.Mitat1, nullptr);
  EXPECT_EQ(Text(w, "LLeveysV"), own.Mitat1->TextB());
  EXPECT_EQ(Text(w, "LPaino"), own.Mitat2->TextM() + " kg");
  EXPECT_EQ(Text(w, "LVesiSuutin"), WaterSprayTexts[0]);
  EXPECT_TRUE(Hidden(w, "LVesisuutin_qV"));
}

TEST_F(TwoPhaseResultWindows, ARatedCondensersNotesHandTheFrontBackToItsWindow) {
  // As a condenser is rated: the selection window, the rating dialog over
  // it and the rated unit's window modal over the dialog, opening its
  // notes. Closed, the notes give the front and the focus back to the
  // result window, not to the selection window behind it; so do the notes
  // opened again from the window's button.
  auto rec = Result(TKind::Condenser);
  // The next lines write through this pointer, so a null list must end the test here.
  ASSERT_NE(rec->ValintaRec.Virheet, nullptr);
  rec->ValintaRec.Virheet->Clear();
  rec->ValintaRec.Virheet->Add(2105);  // more than two connections
  QWidget selection;
  selection.setWindowTitle("selection");
  selection.show();
  // A child of the selection window that also lives on the stack: it has to be declared after its
  // parent, so that it is destroyed first and the parent does not delete it.
  QDialog rating(&selection);
  rating.show();
  int opened = 0;
  // Called for each notes window that opens; the count tells the showing by itself from the one
  // asked for with the button.
  TNotesWatch notes([&](TFormShowErrors* n) {
    ++opened;
    EXPECT_NE(n->parentWidget(), nullptr) << "the notes stand over their window";
  });
  auto* w = new TFormCondTulokset1(&rating, *rec);
  // Qt applies a change of modality only when the window is next shown, so it is set before show;
  // hence the window is built here directly and not through ShowCondTulokset.
  w->setWindowModality(Qt::WindowModal);
  w->show();
  WaitFirstShow(w);
  ASSERT_TRUE(QTest::qWaitFor([&] { return opened == 1; }, 3000));
  // Activation reaches the application through the event loop, so it is waited for and not read
  // once.
  EXPECT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 2000))
      << "the active window after the notes: "
      << (QApplication::activeWindow() ? StdStr(QApplication::activeWindow()->windowTitle()) : std::string("none"));
  // The selection window is asked to the front first, so that the check after the second notes
  // does not merely find what the first left behind.
  selection.activateWindow();
  w->BtnNaytaVirheetClick();
  // Checked without waiting: the notes must have opened by the time the click handler returns.
  EXPECT_EQ(opened, 2);
  EXPECT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 2000));
  w->close();
}

TEST_F(TwoPhaseResultWindows, SubcooledCondenserShowsTheTotalAndSubcoolingRowsInPlaceOfTheCircuits) {
  auto source = Quiet(TKind::SubcooledCondenser);
  const TValintaRec& v = source->ValintaRec;
  // The rows below appear only with a subcooling section, so the record must really have one.
  ASSERT_TRUE(v.Alijaahdytys);
  // Of 104.56 kW the section takes 6.24 kW, leaving 98.32 kW for
  // condensing; 3.46 K of subcooling.
  source->ValintaRec.Ptot = 104560;
  source->ValintaRec.P_sub = 6240;
  source->ValintaRec.DT_sub = 3.46f;
  TFormCondTulokset1* w = ShowCondTulokset(nullptr, *source);
  for (const char* name : {"PCoResF1_Ptot2", "LPtot2", "LPsub_1", "LPsub_2"}) EXPECT_FALSE(Hidden(w, name)) << name;
  for (const char* name : {"LPJakoOsat1", "LPJakoOsat"}) EXPECT_TRUE(Hidden(w, name)) << name;
  EXPECT_TRUE(HasCaption(w, 73210));
  // With a subcooling section LPtot shows the condensing share, 104.56 - 6.24 = 98.32 kW, and the
  // whole capacity moves to LPtot2.
  EXPECT_EQ(Text(w, "LPtot"), "98.3 kW");
  EXPECT_EQ(Text(w, "LPtot2"), "105 kW");
  // The subcooling is rounded to one decimal, 3.46 to 3.5 K, while the section's capacity keeps
  // three figures.
  EXPECT_EQ(Text(w, "LPsub_2"), "3.5 K, 6.24 kW");
  WaitFirstShow(w);
}

// ---------------------------------------------------------------------------
// Printing into PDF files.

std::string PdfText(const fs::path& pdf) {
  // Runs pdftotext with its output on standard output; -layout keeps the words of a row together
  // on a line. If the tool cannot be run the text stays empty, and the searches made in it fail.
  std::string text;
  if (FILE* pipe = popen(("pdftotext -layout '" + pdf.string() + "' -").c_str(), "r")) {
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

// Adds to the window fixture a PDF folder for each test and a ready answer to the question of what
// to print, so that a print command runs through without a user.
class TwoPhaseResultPrint : public TwoPhaseResultWindows {
 protected:
  void SetUp() override {
    TwoPhaseResultWindows::SetUp();
    // The process number keeps test programs running at the same time out of each other's folders.
    folder_ = fs::temp_directory_path() / ("kd-result2-pdf-" + std::to_string(::getpid()));
    // The tests count the files, so anything left under the same name has to go first.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    setenv("KD_PRINT_PDF_DIR", folder_.c_str(), 1);
    // Answers for the user: all three sheets are chosen, and returning true lets the printing go
    // on. A test wanting fewer sheets sets its own function before it prints.
    ResultSheets().BeforePrint = [](QWidget*, TResultRec1&, TPrintChoices& c) {
      c = TPrintChoices{true, true, true};
      return true;
    };
  }
  void TearDown() override {
    unsetenv("KD_PRINT_PDF_DIR");
    TwoPhaseResultWindows::TearDown();
    fs::remove_all(folder_);
  }
  // The texts of the PDF files printed so far, in the order of their names.
  std::vector<std::string> Printed() const {
    // A directory is listed in no particular order, so the paths are sorted; the tests then take
    // the first text for the data sheet.
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder_))
      if (entry.path().extension() == ".pdf") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<std::string> texts;
    for (const fs::path& f : files) texts.push_back(PdfText(f));
    return texts;
  }
  static bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

  fs::path folder_;
};

TEST_F(TwoPhaseResultPrint, EvaporatorWindowPrintsTheEvaporatorSheetWithRemarksAndDrawing) {
  auto source = Quiet(TKind::Evaporator);
  source->ValintaRec.Ptot = 2700;
  TFormEvTulokset1* w = ShowEvTulokset(nullptr, *source);
  // The source record is gone before the first showing and the printing, so both must manage with
  // the window's own record.
  source.reset();
  WaitFirstShow(w);
  QTest::mouseClick(w->SBtnTulosta, Qt::LeftButton);
  const std::vector<std::string> texts = Printed();
  // The texts are reached by index below, so a wrong count ends the test.
  ASSERT_EQ(texts.size(), 3u) << "the data sheet, the remarks sheet and the drawing sheet";
  const TValintaRec& v = w->Rec().ValintaRec;
  const std::string& sheet = texts[0];
  EXPECT_TRUE(Has(sheet, "Evap-1.5")) << sheet;
  EXPECT_TRUE(Has(sheet, w->Rec().TyyppiNimi1)) << sheet;
  EXPECT_TRUE(Has(sheet, SubstanceNames[AineR404A]));
  EXPECT_TRUE(Has(sheet, "2.70"));
  EXPECT_TRUE(Has(sheet, "-10.0"));
  EXPECT_TRUE(Has(sheet, v.Yhde_out.Str()));
  EXPECT_TRUE(Has(texts[1], w->Rec().TyyppiNimi1)) << "the remarks sheet repeats the heading";
  // Once printing is over the window must accept input again and no printing form may remain among
  // its children.
  EXPECT_TRUE(w->centralWidget()->isEnabled());
  EXPECT_TRUE(w->findChildren<TFormPrinting*>().isEmpty());
}

TEST_F(TwoPhaseResultPrint, CondenserWindowPrintsTheCondenserSheet) {
  auto source = Quiet(TKind::SubcooledCondenser);
  source->ValintaRec.Ptot = 104560;
  source->ValintaRec.P_sub = 6240;
  TFormCondTulokset1* w = ShowCondTulokset(nullptr, *source);
  WaitFirstShow(w);
  // Replaces the answer given in SetUp: only the first choice is taken, which leaves the data
  // sheet as the single file.
  ResultSheets().BeforePrint = [](QWidget*, TResultRec1&, TPrintChoices& c) {
    c = TPrintChoices{true, false, false};
    return true;
  };
  w->SBtnTulostaClick();
  const std::vector<std::string> texts = Printed();
  ASSERT_EQ(texts.size(), 1u);
  const TValintaRec& v = w->Rec().ValintaRec;
  const std::string& sheet = texts[0];
  EXPECT_TRUE(Has(sheet, "Cond-1.5")) << sheet;
  EXPECT_TRUE(Has(sheet, w->Rec().TyyppiNimi1)) << sheet;
  EXPECT_TRUE(Has(sheet, "40.0"));
  // The total, 104.56 kW, prints as 105, and the condensing share, 98.32 kW, as the 98.3 looked
  // for next.
  EXPECT_TRUE(Has(sheet, "105")) << "the total row of the subcooling section";
  EXPECT_TRUE(Has(sheet, "98.3"));
  EXPECT_TRUE(Has(sheet, CondenserConnections(v).In));
}

}  // namespace
