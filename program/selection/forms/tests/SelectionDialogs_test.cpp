// The selection dialogs driven as the user drives them: the controls show
// the records, OK writes back exactly the dialog's fields, a failed OK keeps
// the dialog open with the caller's records untouched, Cancel writes
// nothing.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <tuple>

#include "KdTestEnv.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../../../foundation/forms/tests/FormsTestSupport.h"
#include "../../../foundation/tests/TableTextSource.h"
#include "../../../records/tests/RecordCompare.h"
#include "NumEdit.h"
#include "SelectionFormsTestSupport.h"
#include "PDlgACTS.h"
#include "PDlgAT1.h"
#include "PDlgLC1.h"
#include "PDlgLCLT.h"
#include "PDlgLCTo.h"
#include "PDlgLCT2.h"
#include "PDlgLaj1.h"
#include "PSettings.h"
#include "PUIGlob.h"
#include "UIForms.h"
#include "platform/Locale.h"

namespace {

// The program folder the build wrote (texts and pictures of the series).
std::string BuiltProgramFolder() { return kdtest::ProgramDir() + "/"; }

// Binds a table text source in the language and points the program folder
// at `folder`.
struct TDialogScope {
  // The binding member is built first, so the language in `param` is in force and its text source
  // exists before the body adds texts. `folder` must end in a slash, because the program name is
  // appended to it directly.
  explicit TDialogScope(const std::string& param = "", const std::string& folder = BuiltProgramFolder())
      : binding(param) {
    // Fields are typed and compared with a point, as in "2.5", so the separator is fixed here
    // whatever the machine's locale.
    platform::SetDecimalSeparator('.');
    // Pattern of the message for a value outside its limits: field name, lowest, highest. With
    // text 10655 the tolerance dialog shows "Rise: 0.10 .. 10.00".
    UnitTexts[4] = "%s: %s .. %s";
    binding.Source->Add(10451, "Choose a series");
    binding.Source->Add(10654, "Highest above lowest");
    binding.Source->Add(10554, "At least %s m");
    binding.Source->Add(10655, "Rise");
    binding.Source->Add(10553, "Z");
    binding.Source->Add(71044, "Cannot read %s");
    ProgramPaths(folder + "kaldora");
  }
  // UnitTexts is global and outlives the scope, so the pattern is emptied again and does not reach
  // a later test. The captured messages and the binding are released after this body, in that
  // order.
  ~TDialogScope() { UnitTexts[4].clear(); }
  TTextBindingScope binding;
  TCapturedMessages messages;
};

// The mouse moving onto a control.
void Enter(QWidget* control) {
  // The event goes straight to the control and is handled before the call returns; the real
  // pointer stays where it is. The control entered earlier gets no leave event, so a logo has to
  // vanish through the next control's enter event.
  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(control, &enter);
}

void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// A definition record with some of each field a dialog might touch.
TDefRec SampleDef() {
  // Starting point that the expected values below count on: six allowed series with 14 chosen,
  // tolerances of 1.5, capacity factors 0.9 and 1.1, sort kinds 5, 0 and 7. Changing a number here
  // changes what several tests must expect.
  TDefRec d;
  d.SallitutSarjatSet = TSarjaSet{9, 11, 14, 18, 22, 58};
  d.SarjaSet = TSarjaSet{14};
  d.TuoteTyyppiSet = TTuoteTyyppiSet{1};
  d.DT2_p_ylos = 1.5;
  d.DT2_p_alas = 1.5;
  d.DTeho_alas = 0.9;
  d.DTeho_ylos = 1.1;
  d.DMax_Lp = 3;
  d.Laj_tapa1 = 5;
  d.Laj_kmn1 = -1;
  d.Laj_tapa2 = 0;
  d.Laj_kmn2 = -2;
  d.Laj_tapa3 = 7;
  d.Laj_kmn3 = 3;
  d.LaskTapa = 1;
  d.Min_w_p = 0.4;
  return d;
}

// Network 2 and the single fin spacing 40 are what the relaxing dialog's test looks for
// afterwards, and HVMalli 0 is what the series dialog turns into 1.
TInputRec SampleInput() {
  TInputRec in;
  in.T1_i = 278.15;
  in.T1_p = 271.15;
  in.HVMalli = 0;
  in.Lp_HavaintoPisteX = 10;
  in.Lp_HavaintoPisteY = 2;
  in.Lp_HavaintoPisteZ = 1.5;
  in.PuhRec.Sahkoverkko = 2;
  in.LJakoSet.Include(40);
  in.KDModule = 1;
  return in;
}

using recordtest::ExpectSameDef;
using recordtest::ExpectSameInput;

// A series box by the series it shows.
QCheckBox* BoxOf(TSeriesDialog& dlg, int32_t series) {
  // Boxes and listed series run in parallel, so the index found in one serves the other. The
  // position differs from dialog to dialog: with the sample record 14 sits at index 4 here, behind
  // 18 and 22. A series that is not listed gives null, which the callers dereference, so ask only
  // for series in the allowed set.
  const auto& listed = dlg.Listed();
  for (size_t n = 0; n < listed.size(); ++n) {
    if (listed[n] == series) return dlg.SeriesBoxes[n];
  }
  return nullptr;
}

}  // namespace

// Walks the liquid cooler series dialog from filling to OK: the list, the tabs, the hover logos,
// then one change of each kind and a comparison of the whole definition record.
TEST(TDlgLCTuoteSarjat1, ShowsTheAllowedSeriesAndOKWritesSeriesBProductsAndModel) {
  TDialogScope scope;
  TDefRec def = SampleDef();
  TInputRec input = SampleInput();
  const TDefRec defBefore = def;
  TDlgLCTuoteSarjat1 dlg(nullptr, def, input);
  dlg.show();
  // 18 and 22 lead the list and the others follow in rising order, so box and page numbers do not
  // follow the order of the set.
  EXPECT_EQ(dlg.Listed(), (std::vector<int32_t>{18, 22, 9, 11, 14, 58}));
  QCheckBox* first = dlg.SeriesBoxes[0];
  EXPECT_EQ(first->text(), QStr(SeriesNames[18]));
  EXPECT_EQ(first->toolTip(), QStr(SeriesCodes[18]));
  EXPECT_TRUE(first->isVisible());
  // Six series fill boxes 0 to 5; box 6 is the first spare one and must stay hidden together with
  // its info button.
  EXPECT_FALSE(dlg.SeriesBoxes[6]->isVisible());
  EXPECT_FALSE(dlg.InfoButtons[6]->isVisible());
  EXPECT_TRUE(BoxOf(dlg, 14)->isChecked());
  EXPECT_FALSE(BoxOf(dlg, 9)->isChecked());
  EXPECT_TRUE(dlg.RBtn_HMalli->isChecked());
  // Page 0 holds the choices and each of the six series has one page, hence 7. Page n belongs to
  // the series at index n - 1, so page 1 is series 18.
  EXPECT_EQ(dlg.TabbedNotebook1->count(), 7);
  EXPECT_EQ(dlg.TabbedNotebook1->tabText(1), QStr(SeriesCodes[18]));
  EXPECT_FALSE(dlg.HelpBtn->isVisible());

  // The logos over the boxes of their series; another control hides them.
  struct Hover {
    QWidget* control;
    bool logo1, logo2;
  } hovers[] = {{BoxOf(dlg, 18), true, false},
                {BoxOf(dlg, 22), false, true},
                {BoxOf(dlg, 9), false, false},
                {BoxOf(dlg, 18), true, false},
                {dlg.ChkBox_BTuotteet, false, false}};
  // The rows build on each other: 22 must replace the logo left by 18, 9 must clear it, and 18 is
  // entered again so that the B-products box has a logo to clear.
  for (const Hover& h : hovers) {
    Enter(h.control);
    EXPECT_EQ(dlg.ImageLogo1->isVisible(), h.logo1) << StdStr(h.control->objectName());
    EXPECT_EQ(dlg.ImageLogo2->isVisible(), h.logo2) << StdStr(h.control->objectName());
  }

  // Ticking 9 and unticking 14 turns the chosen set {14} into {9}.
  Click(BoxOf(dlg, 9));
  Click(BoxOf(dlg, 14));
  Click(dlg.RBtn_VMalli);
  Click(dlg.ChkBox_BTuotteet);
  Click(dlg.OKBtn);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(def.SarjaSet, TSarjaSet{9});
  EXPECT_TRUE(def.BTuotteetOK);
  EXPECT_EQ(input.HVMalli, 1);
  TDefRec expected = defBefore;
  expected.SarjaSet = TSarjaSet{9};
  expected.BTuotteetOK = true;
  // Comparing the whole record catches a stray write to a field the dialog does not own; only the
  // series and the B-products flag may differ from the start.
  ExpectSameDef(def, expected);
  EXPECT_TRUE(scope.messages.Messages.empty());
}

// Where the rows of a series dialog stand in it: every shown series box and
// info button and the B-products box.
std::vector<QRect> RowPlaces(TSeriesDialog& dlg) {
  // Places are mapped to the dialog's own coordinates, so a shift of a parent panel shows as well.
  // Hidden rows are skipped, and a row that appears or vanishes changes the length of the list and
  // fails the comparison.
  std::vector<QRect> places;
  std::vector<QWidget*> rows(dlg.SeriesBoxes.begin(), dlg.SeriesBoxes.end());
  rows.insert(rows.end(), dlg.InfoButtons.begin(), dlg.InfoButtons.end());
  rows.push_back(dlg.ChkBox_BTuotteet);
  for (QWidget* w : rows)
    if (w->isVisible()) places.emplace_back(w->mapTo(&dlg, QPoint(0, 0)), w->size());
  return places;
}

// A logo shown under the pointer or hidden again moves no row and does not
// resize the dialog (a click would tick the box beside the one aimed at),
// and the series rows stand one row height apart whatever the dialog shows
// beside them.
TEST(TSeriesDialog, LogosUnderThePointerMoveNoRowAndTheRowsStandEvenly) {
  TDialogScope scope;
  TDefRec def = SampleDef();
  TInputRec input = SampleInput();
  TDlgLCTuoteSarjat1 series(nullptr, def, input);
  // The first dialog already exists when the allowed set is replaced. Its boxes for 18 and 22 are
  // looked up afterwards, so its list must stand as it was at construction.
  def.SallitutSarjatSet = TSarjaSet{9, 10, 11, 12, 14, 15, 16, 17, 28, 30, 48};
  TDlgACTuoteTyypit types(nullptr, def, input);
  struct TCase {
    TSeriesDialog* Dialog;
    std::vector<QWidget*> Hovered;
  } cases[] = {
      {&series, {BoxOf(series, 18), BoxOf(series, 22), BoxOf(series, 9), BoxOf(series, 18), series.ChkBox_BTuotteet}},
      {&types, {BoxOf(types, 9), types.ChkBox_TyyppiA, BoxOf(types, 48), BoxOf(types, 14)}},
  };
  for (const TCase& c : cases) {
    TSeriesDialog& dlg = *c.Dialog;
    SCOPED_TRACE(StdStr(dlg.objectName()));
    dlg.show();
    // Positions mean something only after the window is on screen and its layout has run, so both
    // are waited for before the reference places are taken.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QApplication::processEvents();
    const std::vector<QRect> before = RowPlaces(dlg);
    const QSize size = dlg.size();
    // Guards against an empty success: if no hover brought up a logo, unchanged rows would prove
    // nothing.
    bool logoShown = false;
    for (QWidget* control : c.Hovered) {
      Enter(control);
      QApplication::processEvents();
      logoShown = logoShown || dlg.ImageLogo1->isVisible() || dlg.ImageLogo2->isVisible();
      EXPECT_EQ(RowPlaces(dlg), before) << StdStr(control->objectName());
      EXPECT_EQ(dlg.size(), size) << StdStr(control->objectName());
    }
    EXPECT_TRUE(logoShown) << "a logo was shown";
    std::vector<int> tops;
    for (QCheckBox* box : dlg.SeriesBoxes)
      if (box->isVisible()) tops.push_back(box->mapTo(&dlg, QPoint(0, 0)).y());
    // The first two boxes give the row distance and the later ones are measured against it, with
    // one pixel allowed for rounding. Five boxes leave at least three distances to compare.
    ASSERT_GE(tops.size(), 5u);
    for (size_t i = 2; i < tops.size(); ++i)
      EXPECT_NEAR(tops[i] - tops[i - 1], tops[1] - tops[0], 1) << "row " << i;
    dlg.close();
  }
}

// A refused OK must leave both records as they were, and the close box and Cancel must still
// behave afterwards.
TEST(TDlgLCTuoteSarjat1, NoSeriesChosenKeepsTheDialogOpenUntilCancel) {
  TDialogScope scope;
  TDefRec def = SampleDef();
  TInputRec input = SampleInput();
  const TDefRec defBefore = def;
  const TInputRec inputBefore = input;
  TDlgLCTuoteSarjat1 dlg(nullptr, def, input);
  dlg.show();
  Click(BoxOf(dlg, 14));  // the only one ticked
  // Changes the model as well, so the input record would differ if the failed OK wrote anything
  // before its check: HVMalli has to stay 0.
  Click(dlg.RBtn_VMalli);
  Click(dlg.OKBtn);
  ASSERT_EQ(scope.messages.Messages.size(), 1u);
  EXPECT_EQ(scope.messages.Messages[0].text, "Choose a series");
  EXPECT_TRUE(dlg.isVisible());
  // The failed OK clears the flag. The next close() is refused but sets it again, which is why the
  // flag reads true further down while the dialog is still visible.
  EXPECT_FALSE(dlg.MayClose());
  ExpectSameDef(def, defBefore);
  ExpectSameInput(input, inputBefore);

  // The close box is refused once after the failed OK, then allowed.
  dlg.close();
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_TRUE(dlg.MayClose());

  Click(dlg.CancelBtn);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  ExpectSameDef(def, defBefore);
  ExpectSameInput(input, inputBefore);
}

// The language picks the file by a letter after the series number: Finnish reads Sarj18.txt,
// Swedish Sarj18S.txt and Russian Sarj18E.txt.
TEST(TDlgLCTuoteSarjat1, InfoPageReadsTheSeriesTextAndPicturesOfTheLanguage) {
  struct Case {
    const char* param;
    const char* letter;
  } cases[] = {{"/Finnish", ""}, {"/Swedish", "S"}, {"/Russian", "E"}};
  for (const Case& c : cases) {
    // A scope for each case, made before the dialog, so that the language is bound when the dialog
    // is built and undone before the next case.
    TDialogScope scope(c.param);
    TDefRec def = SampleDef();
    TInputRec input = SampleInput();
    TDlgLCTuoteSarjat1 dlg(nullptr, def, input);
    dlg.show();
    EXPECT_EQ(dlg.InfoMemo(1), nullptr);  // built when first shown
    Click(dlg.InfoButtons[0]);            // series 18
    EXPECT_EQ(dlg.TabbedNotebook1->currentIndex(), 1);
    QPlainTextEdit* memo = dlg.InfoMemo(1);
    ASSERT_NE(memo, nullptr) << c.param;
    std::ifstream file(BuiltProgramFolder() + "Sarj18" + c.letter + ".txt");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Without this a missing file would read as empty text and could match an empty memo.
    ASSERT_FALSE(text.empty()) << c.param;
    EXPECT_EQ(memo->toPlainText(), QString::fromStdString(text)) << c.param;
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->geometry(), QRect(12, 20, 480, 125));
    ASSERT_NE(dlg.InfoPicture(1), nullptr);
    EXPECT_EQ(dlg.InfoPicture(1)->pos(), QPoint(12, 148));
    EXPECT_FALSE(dlg.InfoPicture(1)->pixmap().isNull());
    QLabel* extra = dlg.InfoExtraPicture(1);  // series 18 carries "Ev2"
    ASSERT_NE(extra, nullptr);
    // The extra picture stands 10 pixels to the right of the first one, whose left edge is at 12.
    EXPECT_EQ(extra->x(), 12 + dlg.InfoPicture(1)->width() + 10);
    // The extra picture is centred on y = 208, 60 pixels below the top of the first. One 80 pixels
    // high would start at 168.
    EXPECT_EQ(extra->y() + extra->height() / 2, 148 + 60);
    EXPECT_TRUE(scope.messages.Messages.empty()) << c.param;
  }
}

TEST(TDlgLCTuoteSarjat1, MissingInfoTextIsReportedAndThePageStaysWithoutText) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kd_selinfo_" + std::to_string(::getpid()));
  // A fresh folder, named by process id so that parallel runs do not meet, holds no series files;
  // the page has nothing to read.
  std::filesystem::create_directories(folder);
  TDialogScope scope("/Finnish", folder.string() + "/");
  TDefRec def = SampleDef();
  TInputRec input = SampleInput();
  TDlgLCTuoteSarjat1 dlg(nullptr, def, input);
  dlg.show();
  Click(dlg.InfoButtons[0]);
  // One message for the text alone: the picture is missing too, but it is left out without a
  // report.
  ASSERT_EQ(scope.messages.Messages.size(), 1u);
  EXPECT_EQ(scope.messages.Messages[0].text, "Cannot read " + folder.string() + "/Sarj18.txt");
  ASSERT_NE(dlg.InfoMemo(1), nullptr);
  EXPECT_TRUE(dlg.InfoMemo(1)->toPlainText().isEmpty());
  EXPECT_EQ(dlg.InfoPicture(1), nullptr);
  // Coming back to the page does not report it again.
  dlg.TabbedNotebook1->setCurrentIndex(0);
  // Leaving and returning triggers the page change again. The message count stays at 1, so a page
  // that failed to load counts as built.
  dlg.TabbedNotebook1->setCurrentIndex(1);
  EXPECT_EQ(scope.messages.Messages.size(), 1u);
  std::filesystem::remove_all(folder);
}

// Follows the type boxes: ticking one enables and ticks its series, unticking disables them, and
// the caller's record changes at OK.
TEST(TDlgACTuoteTyypit, TypeBoxesChooseTheirSeriesAndOKWritesTheCopies) {
  TDialogScope scope;
  TDefRec def = SampleDef();
  def.SallitutSarjatSet = TSarjaSet{9, 11, 14, 16, 22};
  def.SarjaSet = TSarjaSet{22};
  def.TuoteTyyppiSet = TTuoteTyyppiSet{1};  // type A ticked, B not
  def.BTuotteetOK = true;
  TInputRec input = SampleInput();
  TDlgACTuoteTyypit dlg(nullptr, def, input);
  dlg.show();
  // Plain rising order here, with 22 last, unlike the liquid cooler dialog. Box text and tooltip
  // are swapped as well: the code is on the box and the name in the tip.
  EXPECT_EQ(dlg.Listed(), (std::vector<int32_t>{9, 11, 14, 16, 22}));
  EXPECT_EQ(BoxOf(dlg, 9)->text(), QStr(SeriesCodes[9]));
  EXPECT_EQ(BoxOf(dlg, 9)->toolTip(), QStr(SeriesNames[9]));
  EXPECT_TRUE(dlg.ChkBox_TyyppiA->isChecked());
  EXPECT_FALSE(dlg.ChkBox_TyyppiB->isChecked());
  EXPECT_TRUE(dlg.ChkBox_BTuotteet->isChecked());
  // Filling ran the click rule: type-B series are disabled, no series moved.
  EXPECT_TRUE(BoxOf(dlg, 9)->isEnabled());
  EXPECT_FALSE(BoxOf(dlg, 11)->isEnabled());
  EXPECT_FALSE(BoxOf(dlg, 16)->isEnabled());
  EXPECT_TRUE(BoxOf(dlg, 22)->isEnabled());
  EXPECT_FALSE(BoxOf(dlg, 9)->isChecked());
  // Filling already wrote to the dialog's copy: 2 was not in the caller's set {1} and came in with
  // the ticked box A.
  EXPECT_TRUE(dlg.DefCopy().TuoteTyyppiSet.Has(2));

  Enter(BoxOf(dlg, 11));
  EXPECT_TRUE(dlg.ImageLogo1->isVisible());
  Enter(dlg.ChkBox_TyyppiA);
  EXPECT_FALSE(dlg.ImageLogo1->isVisible());

  Click(dlg.ChkBox_TyyppiB);  // ticks and enables 11 and 16
  EXPECT_TRUE(BoxOf(dlg, 11)->isEnabled());
  EXPECT_TRUE(BoxOf(dlg, 11)->isChecked());
  EXPECT_TRUE(BoxOf(dlg, 16)->isChecked());
  // Box A goes off through its picture, and series 9, which depends on it, is disabled with it.
  QTest::mouseClick(dlg.ImageTyyppiA, Qt::LeftButton);  // the picture toggles box A off
  EXPECT_FALSE(dlg.ChkBox_TyyppiA->isChecked());
  EXPECT_FALSE(BoxOf(dlg, 9)->isEnabled());
  Click(BoxOf(dlg, 22));  // untick

  // A series box with the focus frames its type; the dialog, its frames and
  // its buttons keep their size and place meanwhile.
  dlg.activateWindow();
  // Qt delivers focus events only in the active window; without this wait setFocus would frame
  // nothing.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
  // Runs the pending layout requests before measuring. The frame line grows from 1 to 2 pixels,
  // and a shift caused by that would otherwise appear only after the comparison.
  auto settled = [&dlg] {
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
    return std::make_tuple(dlg.size(), dlg.ShapeTyyppiB->geometry(), dlg.OKBtn->geometry());
  };
  const auto before = settled();
  BoxOf(dlg, 11)->setFocus();
  EXPECT_EQ(dlg.ShapeTyyppiB->lineWidth(), 2);
  EXPECT_EQ(dlg.ShapeTyyppiA->lineWidth(), 1);
  EXPECT_EQ(settled(), before) << "the framed type moves nothing";
  dlg.OKBtn->setFocus();
  EXPECT_EQ(dlg.ShapeTyyppiB->lineWidth(), 1);
  EXPECT_EQ(settled(), before);

  Click(dlg.ChkBox_BTuotteet);
  Click(dlg.OKBtn);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  // 22 was unticked and 9 never ticked, so the two series that came with type B remain.
  EXPECT_EQ(def.SarjaSet, (TSarjaSet{11, 16}));
  // The 2 left the set when box A went off, 4 came with box B, and the 1 from the start is kept.
  EXPECT_EQ(def.TuoteTyyppiSet, (TTuoteTyyppiSet{1, 4}));
  EXPECT_FALSE(def.BTuotteetOK);
}

// With 14 in the type set the type boxes are locked, and the choice is made on the series boxes
// alone.
TEST(TDlgACTuoteTyypit, LockedTypesLeaveOnlyTheSeriesBoxesAndAFailedOKHoldsTheCloseBox) {
  TDialogScope scope;
  TDefRec def = SampleDef();
  def.SallitutSarjatSet = TSarjaSet{9, 11, 14};
  def.SarjaSet = TSarjaSet{11};
  def.TuoteTyyppiSet = TTuoteTyyppiSet{14};
  const TDefRec defBefore = def;
  TInputRec input = SampleInput();
  TDlgACTuoteTyypit dlg(nullptr, def, input);
  dlg.show();
  EXPECT_FALSE(dlg.ChkBox_TyyppiA->isEnabled());
  EXPECT_FALSE(dlg.ChkBox_TyyppiB->isEnabled());
  EXPECT_FALSE(dlg.GroupBoxTyypit->isEnabled());
  EXPECT_FALSE(dlg.ChkBox_BTuotteet->isEnabled());
  // No type is ticked, yet the series stay enabled: the rule that ties a series to its type box
  // does not apply while the types are locked.
  for (int32_t s : {9, 11, 14}) EXPECT_TRUE(BoxOf(dlg, s)->isEnabled()) << s;
  QTest::mouseClick(dlg.ImageTyyppiA, Qt::LeftButton);  // does nothing
  EXPECT_FALSE(dlg.ChkBox_TyyppiA->isChecked());

  Click(BoxOf(dlg, 11));  // nothing chosen now
  Click(dlg.OKBtn);
  ASSERT_EQ(scope.messages.Messages.size(), 1u);
  EXPECT_EQ(scope.messages.Messages[0].text, "Choose a series");
  ExpectSameDef(def, defBefore);
  // This dialog does not set the flag again: the close box stays refused.
  dlg.close();
  dlg.close();
  EXPECT_TRUE(dlg.isVisible());
  Click(BoxOf(dlg, 14));
  Click(dlg.OKBtn);
  // An accepted OK closes the dialog even though the close box was refused twice just before.
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(def.SarjaSet, TSarjaSet{14});
  // The 14 is a member of the type set, not the series of that number, and the locked set comes
  // back unchanged.
  EXPECT_EQ(def.TuoteTyyppiSet, TTuoteTyyppiSet{14});
}

TEST(TDlgACTuoteTyypit, FreeConvectionSeriesShowTheirPictureInsteadOfTheTypeBoxes) {
  TDialogScope scope;
  TDefRec def = SampleDef();
  def.SallitutSarjatSet = TSarjaSet{58, 59};
  def.SarjaSet = TSarjaSet{58};
  TInputRec input = SampleInput();
  TDlgACTuoteTyypit dlg(nullptr, def, input);
  dlg.show();
  EXPECT_TRUE(dlg.ImageVapaaKonv->isVisible());
  EXPECT_FALSE(dlg.ChkBox_TyyppiA->isVisible());
  EXPECT_FALSE(dlg.ShapeTyyppiB->isVisible());
  // Info button n opens page n + 1, because page 0 holds the choices.
  Click(dlg.InfoButtons[1]);  // series 59: text and picture, no extra picture
  ASSERT_NE(dlg.InfoMemo(2), nullptr);
  EXPECT_FALSE(dlg.InfoMemo(2)->toPlainText().isEmpty());
  EXPECT_NE(dlg.InfoPicture(2), nullptr);
  EXPECT_EQ(dlg.InfoExtraPicture(2), nullptr);
  EXPECT_TRUE(scope.messages.Messages.empty());
}

// Each box leaves out the kinds taken by the boxes above it, so a choice higher up refills the
// lower ones, and a wanted kind that is gone gives way to another.
TEST(TDlgLajitteluTapa, SwedishNeverOffersKindOneAndChoicesRebuildTheLowerBoxes) {
  TDialogScope scope("/Swedish");
  TDefRec def = SampleDef();
  def.Laj_tapa1 = 1;  // not offered in Swedish: the first item shows
  def.Laj_kmn1 = 9;
  const TDefRec defBefore = def;
  TInputRec input = SampleInput();
  input.KDModule = 5;
  TDlgLajitteluTapa dlg(nullptr, SortDefaultDigits.data(), def, input);
  dlg.show();
  for (QComboBox* box : {dlg.CBox_Laj1, dlg.CBox_Laj2, dlg.CBox_Laj3}) {
    for (int i = 0; i < box->count(); ++i) EXPECT_NE(box->itemData(i).toInt(), 1);
  }
  EXPECT_EQ(dlg.CBox_Laj1->count(), 7);
  EXPECT_EQ(dlg.CBox_Laj1->currentData().toInt(), 0);
  // The record asks for 0 here, but the first box fell back to 0 because kind 1 is not offered, so
  // this box shows 2.
  EXPECT_EQ(dlg.CBox_Laj2->currentData().toInt(), 2);  // its 0 is taken
  EXPECT_EQ(dlg.CBox_Laj3->currentData().toInt(), 7);

  // Choosing kind 3 in the first box.
  const int at = dlg.CBox_Laj1->findData(3);
  // Setting the index from code does not emit activated, which Qt sends only for a user's pick;
  // the signal is emitted by hand so that the dialog's reaction runs.
  dlg.CBox_Laj1->setCurrentIndex(at);
  emit dlg.CBox_Laj1->activated(at);  // picked from the list
  EXPECT_EQ(dlg.CBox_Laj1->currentData().toInt(), 3);
  for (QComboBox* box : {dlg.CBox_Laj2, dlg.CBox_Laj3}) EXPECT_EQ(box->findData(3), -1);
  // The key follows the kind: it was 9 in the record and becomes 3 as soon as kind 3 is picked.
  EXPECT_EQ(dlg.Copy().Laj_kmn1, 3);
  ExpectSameDef(def, defBefore);  // only the copy so far

  Click(dlg.OKBtn);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(def.Laj_tapa1, 3);
  EXPECT_EQ(def.Laj_kmn1, 3);
  // Kind 2 was not taken by the new first choice, so the rebuilt second box keeps it.
  EXPECT_EQ(def.Laj_tapa2, 2);
  EXPECT_EQ(def.Laj_kmn2, -2);
  EXPECT_EQ(def.Laj_tapa3, 7);
  EXPECT_EQ(def.Laj_kmn3, 3);
}

TEST(TDlgLajitteluTapa, OnePhaseProductsInFinnishShowTheirDefaultKeys) {
  TDialogScope scope("/Finnish");
  TDefRec def = SampleDef();  // kinds 5, 0 and 7: the one-phase defaults
  const TDefRec defBefore = def;
  TInputRec input = SampleInput();
  TDlgLajitteluTapa dlg(nullptr, SortDefaultDigits.data(), def, input);
  EXPECT_EQ(dlg.CBox_Laj1->count(), 8);
  EXPECT_EQ(dlg.CBox_Laj1->currentData().toInt(), 5);
  EXPECT_EQ(dlg.CBox_Laj2->currentData().toInt(), 0);
  EXPECT_EQ(dlg.CBox_Laj3->currentData().toInt(), 7);
  Click(dlg.OKBtn);
  // OK without a change must be a round trip: kinds 5, 0 and 7 with keys -1, -2 and 3 come back as
  // they went in.
  ExpectSameDef(def, defBefore);
}

TEST(TDlgLC_EiVaihtoehtoja1, OnlyTheTickedCriteriaAreRelaxedOnSelectAgain) {
  TDialogScope scope;
  struct Case {
    bool tolerances, series, bProducts, finSpacings, network;
  } cases[] = {{false, false, false, true, false}, {true, true, true, true, true}};
  // The first case leaves a single box ticked, the second leaves all five, so each criterion is
  // seen both kept and relaxed.
  for (const Case& c : cases) {
    TDefRec def = SampleDef();
    TInputRec input = SampleInput();
    TDlgLC_EiVaihtoehtoja1 dlg(nullptr, input, def);
    dlg.show();
    for (QCheckBox* box : {dlg.ChkBox_Toleranssit, dlg.ChkBox_KaikkiSarjat, dlg.ChkBox_BTuotteet,
                           dlg.ChkBox_KaikkiLJaot, dlg.ChkBox_Sahkoverkko}) {
      EXPECT_TRUE(box->isChecked());
    }
    // The boxes start ticked, so a click is needed for the criteria that are to stay as they are.
    if (!c.tolerances) Click(dlg.ChkBox_Toleranssit);
    if (!c.series) Click(dlg.ChkBox_KaikkiSarjat);
    if (!c.bProducts) Click(dlg.ChkBox_BTuotteet);
    if (!c.finSpacings) Click(dlg.ChkBox_KaikkiLJaot);
    if (!c.network) Click(dlg.ChkBox_Sahkoverkko);
    Click(dlg.OKBtn);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Relaxing the series widens the choice from {14} to all the allowed ones.
    EXPECT_EQ(def.SarjaSet, c.series ? def.SallitutSarjatSet : TSarjaSet{14});
    EXPECT_DOUBLE_EQ(def.DT2_p_ylos, c.tolerances ? 7.0 : 1.5);
    EXPECT_DOUBLE_EQ(def.DTeho_ylos, c.tolerances ? 2.0 : 1.1);
    EXPECT_EQ(def.BTuotteetOK, c.bProducts);
    // The marker for all spacings is added beside the chosen 40 and does not replace it, as the
    // next line confirms.
    EXPECT_EQ(input.LJakoSet.Has(LJakoAll), c.finSpacings);
    EXPECT_TRUE(input.LJakoSet.Has(40));
    // Network 0 stands for the relaxed state; an unticked box leaves the chosen 2.
    EXPECT_EQ(input.PuhRec.Sahkoverkko, c.network ? 0 : 2);
  }

  TDefRec def = SampleDef();
  TInputRec input = SampleInput();
  const TDefRec defBefore = def;
  const TInputRec inputBefore = input;
  TDlgLC_EiVaihtoehtoja1 dlg(nullptr, input, def);
  dlg.show();
  // Every box is still ticked here, so a write on Cancel would show up in both records.
  Click(dlg.CancelBtn);
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  ExpectSameDef(def, defBefore);
  ExpectSameInput(input, inputBefore);
}

// The fields are checked first one by one, then the pair of factors, and the record is written
// when all checks have passed.
TEST(TDlgLCToleranssit, ReadsFiveFieldsAndRefusesAnOutOfRangeValueOrEqualFactors) {
  TDialogScope scope;
  TDefRec def = SampleDef();
  const TDefRec defBefore = def;
  TDlgLCToleranssit dlg(nullptr, def);
  dlg.show();
  EXPECT_EQ(dlg.EdNum_dT2_p_ylos->text(), "1.5");
  EXPECT_EQ(dlg.EdNum_kP_ala->text(), "0.90");
  EXPECT_EQ(dlg.EdNum_dMax_Lp->text(), "3");

  // A fluid tolerance above 10 K.
  Type(dlg.EdNum_dT2_p_ylos, "12");
  // Focus is moved off the field first, so finding it there afterwards shows that the dialog put
  // it back.
  dlg.OKBtn->setFocus();
  Click(dlg.OKBtn);
  ASSERT_EQ(scope.messages.Messages.size(), 1u);
  EXPECT_EQ(scope.messages.Messages[0].text, "Rise: 0.10 .. 10.00");
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_EQ(dlg.focusWidget(), dlg.EdNum_dT2_p_ylos);
  ExpectSameDef(def, defBefore);

  // Equal capacity factors.
  Type(dlg.EdNum_dT2_p_ylos, "2.5");
  Type(dlg.EdNum_kP_ala, "1");
  // Both factors are within their own limits; it is their being equal that is refused. The valid
  // 2.5 typed above must not reach the record either.
  Type(dlg.EdNum_kP_yla, "1");
  Click(dlg.OKBtn);
  ASSERT_EQ(scope.messages.Messages.size(), 2u);
  EXPECT_EQ(scope.messages.Messages[1].text, "Highest above lowest");
  EXPECT_TRUE(dlg.isVisible());
  ExpectSameDef(def, defBefore);

  // The refused dialog keeps what was typed, so the lower factor is still 1 and ends up in the
  // record as 1.0.
  Type(dlg.EdNum_kP_yla, "1.25");
  Type(dlg.EdNum_dT2_p_alas, "0.5");
  Type(dlg.EdNum_dMax_Lp, "5");
  Click(dlg.OKBtn);
  EXPECT_FALSE(dlg.isVisible());
  TDefRec expected = defBefore;
  expected.DT2_p_ylos = 2.5;
  expected.DT2_p_alas = 0.5;
  expected.DTeho_alas = 1.0;
  expected.DTeho_ylos = 1.25;
  expected.DMax_Lp = 5;
  ExpectSameDef(def, expected);
}

TEST(TDlgLCLaskTapa, HiddenSwitchesCarryThroughAndOKWritesTheMethod) {
  TDialogScope scope;
  TDefRec def = SampleDef();
  // This switch forces the pre-screening switch: the record says false for that one, the dialog
  // shows it ticked and disabled, and OK writes true.
  def.NimIV_aina = true;
  def.NimIV_Esikarsinnassa = false;
  def.ShareCPU = true;
  def.KarsintaPaalla = true;
  def.OptimointiPaalla = false;
  TDlgLCLaskTapa dlg(nullptr, def);
  dlg.show();
  EXPECT_TRUE(dlg.RBtn_VakioVirtaama->isChecked());
  EXPECT_FALSE(dlg.ChkBox_NimIV_aina->isVisible());
  EXPECT_FALSE(dlg.ChkBox_ShareCPU->isVisible());
  EXPECT_TRUE(dlg.ChkBox_NimIV_Esikarsinnassa->isChecked());  // forced by the first
  EXPECT_FALSE(dlg.ChkBox_NimIV_Esikarsinnassa->isEnabled());
  // The record started at method 1, shown by the constant-flow button; this button stands for
  // method 0.
  Click(dlg.RBtn_VakioTeho);
  Click(dlg.ChkBox_KarsintaPaalla);
  Click(dlg.ChkBox_OptimointiPaalla);
  Click(dlg.OKBtn);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_EQ(def.LaskTapa, 0);
  EXPECT_TRUE(def.NimIV_aina);
  EXPECT_TRUE(def.NimIV_Esikarsinnassa);
  // Its box is hidden, so the value has to travel from the record through the control and back.
  EXPECT_TRUE(def.ShareCPU);
  EXPECT_FALSE(def.KarsintaPaalla);
  EXPECT_TRUE(def.OptimointiPaalla);
}

TEST(TDlgAaniTarkasteluPiste, PointNearerThanOneMetreOrOutOfRangeKeepsTheDialogOpen) {
  TDialogScope scope;
  TInputRec input = SampleInput();
  const TInputRec inputBefore = input;
  TDlgAaniTarkasteluPiste dlg(nullptr, input);
  dlg.show();
  EXPECT_EQ(dlg.EdNum_X->text(), "10.0");
  EXPECT_EQ(dlg.EdNum_Z->text(), "1.5");

  Type(dlg.EdNum_Z, "150");
  Click(dlg.OKBtn);
  ASSERT_EQ(scope.messages.Messages.size(), 1u);
  // 150 breaks the limit of the field itself, which is reported before any check of the distance.
  EXPECT_EQ(scope.messages.Messages[0].text, "Z: 0 .. 100.0");
  EXPECT_EQ(dlg.focusWidget(), dlg.EdNum_Z);

  Type(dlg.EdNum_X, "0.5");
  Type(dlg.EdNum_Y, "0.5");
  Type(dlg.EdNum_Z, "0.5");
  Click(dlg.OKBtn);
  ASSERT_EQ(scope.messages.Messages.size(), 2u);
  // Half a metre along each axis is sqrt(0.75), about 0.87 m from the origin, so the point is too
  // near although each value is within its limits.
  EXPECT_EQ(scope.messages.Messages[1].text, "At least 1 m");
  EXPECT_EQ(dlg.focusWidget(), dlg.EdNum_X);
  EXPECT_TRUE(dlg.isVisible());
  ExpectSameInput(input, inputBefore);
  dlg.close();  // not set again after a failed OK: refused
  EXPECT_TRUE(dlg.isVisible());

  // Y may be negative, and -3 moves the point about 3.08 m away: sqrt(0.25 + 9 + 0.25). X and Z
  // keep the 0.5 typed before.
  Type(dlg.EdNum_Y, "-3");
  Click(dlg.OKBtn);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_DOUBLE_EQ(input.Lp_HavaintoPisteX, 0.5);
  EXPECT_DOUBLE_EQ(input.Lp_HavaintoPisteY, -3);
  EXPECT_DOUBLE_EQ(input.Lp_HavaintoPisteZ, 0.5);
  EXPECT_EQ(input.PuhRec.Sahkoverkko, inputBefore.PuhRec.Sahkoverkko);
}

namespace {

// The unit label of that name shows the text, visible after its field on
// the field's line.
void ExpectUnitAfter(QDialog& dlg, QWidget* field, const char* name, const QString& text) {
  SCOPED_TRACE(name);
  auto* unit = dlg.findChild<QLabel*>(name);
  // Ends this helper but not the calling test, which goes on to its next field.
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->text(), text);
  EXPECT_TRUE(unit->isVisible());
  const QRect f = field->geometry();
  const QRect u = unit->geometry();
  // geometry() is relative to the parent, so this comparison needs the field and its label to have
  // the same parent.
  EXPECT_GE(u.left(), f.right());
  // The two vertical spans must overlap; equal heights or tops are not required.
  EXPECT_TRUE(u.top() < f.bottom() && f.top() < u.bottom());
}

}  // namespace

TEST(SelectionDialogs, FieldsNameTheirUnitsInTheLanguage) {
  TDialogScope scope;
  // Unit texts are numbered from FirstUnitText by the value of the unit. They are added before the
  // dialogs are built, so that the labels can find them.
  scope.binding.Source->Add(FirstUnitText + static_cast<int32_t>(TUnit::Metre), "metres");
  scope.binding.Source->Add(FirstUnitText + static_cast<int32_t>(TUnit::Kelvin), "kelvins");
  scope.binding.Source->Add(FirstUnitText + static_cast<int32_t>(TUnit::Decibel), "decibels");
  {
    TInputRec input = SampleInput();
    TDlgAaniTarkasteluPiste dlg(nullptr, input);
    dlg.show();
    ExpectUnitAfter(dlg, dlg.EdNum_X, "LXYksikko", "metres");
    ExpectUnitAfter(dlg, dlg.EdNum_Y, "LYYksikko", "metres");
    ExpectUnitAfter(dlg, dlg.EdNum_Z, "LZYksikko", "metres");
  }
  {
    TDefRec def = SampleDef();
    TDlgLCToleranssit dlg(nullptr, def);
    dlg.show();
    ExpectUnitAfter(dlg, dlg.EdNum_dT2_p_ylos, "LdT2YlosYksikko", "kelvins");
    ExpectUnitAfter(dlg, dlg.EdNum_dT2_p_alas, "LdT2AlasYksikko", "kelvins");
    ExpectUnitAfter(dlg, dlg.EdNum_dMax_Lp, "LdMaxLpYksikko", "decibels");
  }
}

TEST(SelectionDialogs, ShowModalEndsWithOKOrCancelAndCaptionsAreTranslated) {
  TDialogScope scope;
  scope.binding.Source->Add(70577, "Sound observation point");
  TInputRec input = SampleInput();
  {
    TDlgAaniTarkasteluPiste dlg(nullptr, input);
    // Read before the dialog is shown: the caption is already translated when the constructor
    // returns.
    EXPECT_EQ(dlg.windowTitle(), "Sound observation point");
    // exec() blocks, so the user's part is queued beforehand and runs once the modal loop starts.
    // Without a click that ends the dialog exec() would not return.
    QTimer::singleShot(0, &dlg, [&dlg] {
      Type(dlg.EdNum_X, "4");
      Click(dlg.OKBtn);
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(input.Lp_HavaintoPisteX, 4);
  }
  {
    TDefRec def = SampleDef();
    TDlgLCToleranssit dlg(nullptr, def);
    QTimer::singleShot(0, &dlg, [&dlg] {
      Type(dlg.EdNum_kP_yla, "3");
      // Escape rejects the dialog as Cancel does, and the 3 just typed is dropped.
      QTest::keyClick(&dlg, Qt::Key_Escape);
    });
    EXPECT_EQ(dlg.exec(), QDialog::Rejected);
    EXPECT_DOUBLE_EQ(def.DTeho_ylos, 1.1);
  }
}
