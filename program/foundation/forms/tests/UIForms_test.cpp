/*
 * Drives the Qt form layer through real widgets: translated captions, title widths, number fields,
 * raised label parts, the message box sink and the error forms. Tests that need texts open a
 * TTextBindingScope, fill its Source with numbered texts and then run the code on widgets built in
 * the test. Messages are either collected by TCapturedMessages or shown in a real modal box that a
 * timer inspects and closes. The decimal separator, the label gap and the message sink are set
 * through global calls, so a test that depends on one sets it itself.
 */
#include <QApplication>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "../../tests/TableTextSource.h"
#include "FormsTestSupport.h"
#include "LabelAR.h"
#include "NumEdit.h"
#include "PShowErr.h"
#include "ShowErrForms.h"
#include "UIForms.h"
#include "WidgetLayoutCheck.h"
#include "platform/Messages.h"
#include "platform/Locale.h"

TEST(TranslateForm, ReplacesCaptionsHintsMenusAndPageNames) {
  TTextBindingScope binding("/Finnish");
  auto& s = *binding.Source;
  // The text equals the caption's own words, so for the button and the menu item the visible
  // change is that the "#72867" tail goes.
  s.Add(72867, "&Lopeta", LngFinnish);
  s.Add(100, "Caption", LngFinnish);
  s.Add(101, "Hint", LngFinnish);
  s.Add(102, "Page", LngFinnish);
  s.Add(103, "Box", LngFinnish);
  s.Add(104, "Menu", LngFinnish);

  QWidget form;
  form.setWindowTitle("Design#100");
  auto* label = new QLabel("Label#100", &form);
  label->setToolTip("tip#101");
  auto* button = new QPushButton("&Lopeta#72867", &form);
  // These three must come through untouched: "x##100" has a doubled mark, "y#" has no digits after
  // the mark, and "#abc" has letters where the number should be.
  auto* check = new QCheckBox("x##100", &form);
  auto* radio = new QRadioButton("y#", &form);
  radio->setToolTip("#abc");
  auto* group = new QGroupBox("Group#103", &form);
  auto* combo = new QComboBox(&form);
  // A hint may be nothing but the mark and the number; the whole of it is then replaced.
  combo->setToolTip("#101");
  auto* list = new QListWidget(&form);
  list->setToolTip("#101");
  auto* num = new TNumEdit(&form);
  num->setToolTip("#101");
  auto* tabs = new QTabWidget(&form);
  tabs->addTab(new QWidget, "Sivu#102");
  tabs->addTab(new QWidget, "Plain");
  auto* bar = new QMenuBar(&form);
  QMenu* menu = bar->addMenu("Valikko#104");
  QAction* item = menu->addAction("&Lopeta#72867");
  item->setToolTip("#101");

  // One call on the top widget has to reach its own title, its children, the tab names, and the
  // menu's actions, which are not widgets and so are not found among the child widgets.
  TranslateForm(&form);
  EXPECT_EQ(form.windowTitle(), "Caption");
  EXPECT_EQ(label->text(), "Caption");
  EXPECT_EQ(label->toolTip(), "Hint");
  EXPECT_EQ(button->text(), "&Lopeta");
  EXPECT_EQ(check->text(), "x##100");
  EXPECT_EQ(radio->text(), "y#");
  EXPECT_EQ(radio->toolTip(), "#abc");
  EXPECT_EQ(group->title(), "Box");
  EXPECT_EQ(combo->toolTip(), "Hint");
  EXPECT_EQ(list->toolTip(), "Hint");
  EXPECT_EQ(num->toolTip(), "Hint");
  EXPECT_EQ(tabs->tabText(0), "Page");
  EXPECT_EQ(tabs->tabText(1), "Plain");
  EXPECT_EQ(menu->title(), "Menu");
  EXPECT_EQ(item->text(), "&Lopeta");
  EXPECT_EQ(item->toolTip(), "Hint");
}

TEST(KeepTitleWhole, TheWindowIsAsWideAsItsTitleOrItsContentWhicheverIsWider) {
  // The expected width is measured in the font of subwindow title bars, which may differ from the
  // dialog's own font.
  const QFontMetrics fm(QApplication::font("QMdiSubWindowTitleBar"));
  // A title wider than the content, also once a wide control hides after.
  QDialog narrow;
  narrow.setWindowTitle(QString(30, 'W'));
  auto* narrowBody = new QVBoxLayout(&narrow);
  narrowBody->addWidget(new QLabel("x", &narrow));
  // This label is still part of the layout when KeepTitleWhole runs and is hidden only afterwards.
  // A decision made once, from the content's width at the call, would let the window shrink below
  // its title.
  auto* hidden = new QLabel(QString(60, 'm'), &narrow);
  narrowBody->addWidget(hidden);
  KeepTitleWhole(&narrow);
  hidden->hide();
  narrow.show();
  QApplication::processEvents();
  EXPECT_GE(narrow.width(), fm.horizontalAdvance(narrow.windowTitle()) + 140);

  // Content wider than the title, and a caption grown after: the window
  // keeps to its content's width.
  QDialog wide;
  wide.setWindowTitle("T");
  auto* body = new QVBoxLayout(&wide);
  auto* button = new QRadioButton(QString(20, 'm'), &wide);
  body->addWidget(button);
  // The height is taken before the call and compared after it, since keeping the title's width
  // must not make the window taller.
  const int wideHeight = wide.minimumSizeHint().height();
  KeepTitleWhole(&wide);
  EXPECT_EQ(wide.minimumSizeHint().height(), wideHeight);
  // The caption grows from 20 to 48 letters after the call, so the window's minimum has to follow
  // the layout and not a width stored earlier.
  button->setText(QString(48, 'm'));
  wide.show();
  QApplication::processEvents();
  EXPECT_GE(button->width(), button->sizeHint().width());
  EXPECT_GE(wide.minimumWidth(), button->sizeHint().width());

  // A grid's window the same; the title takes no row's spacing.
  QDialog gridded;
  gridded.setWindowTitle(QString(30, 'W'));
  auto* grid = new QGridLayout(&gridded);
  grid->addWidget(new QLabel("a", &gridded), 0, 0);
  grid->addWidget(new QLabel("b", &gridded), 0, 1);
  // An added grid row would bring its vertical spacing with it, even if the row were empty; equal
  // heights before and after rule that out.
  const int height = gridded.minimumSizeHint().height();
  KeepTitleWhole(&gridded);
  gridded.show();
  QApplication::processEvents();
  EXPECT_GE(gridded.width(), fm.horizontalAdvance(gridded.windowTitle()) + 140);
  EXPECT_EQ(gridded.minimumSizeHint().height(), height);
}

TEST(TNumEdit, TypedKeysFollowTheFieldsKind) {
  platform::SetDecimalSeparator(',');
  TNumEdit whole;
  // A new field holds "0", and the typed keys would be added to it.
  whole.clear();
  QTest::keyClicks(&whole, "1,5.2a-");
  // A sign after the first character would make no number.
  EXPECT_EQ(whole.text(), "152");
  TNumEdit decimal;
  decimal.FloatEdit = true;
  decimal.clear();
  // The typed point becomes the separator in force, here a comma, and the letter is dropped.
  QTest::keyClicks(&decimal, "1.5x");
  EXPECT_EQ(decimal.text(), "1,5");
  // Backspace passes the key filter, and the unfinished "1," may stand while the user is still
  // typing.
  QTest::keyClick(&decimal, Qt::Key_Backspace);
  EXPECT_EQ(decimal.text(), "1,");
  platform::SetDecimalSeparator('.');
}

TEST(TNumEdit, ReadsChecksAndShowsItsValue) {
  platform::SetDecimalSeparator('.');
  TNumEdit edit;
  EXPECT_EQ(edit.text(), "0");
  edit.FloatEdit = true;
  edit.NumDigits = 2;
  // Only the shown text is rounded to two decimals; InitValue still returns the full 12.345.
  edit.SetInitValue(12.345);
  EXPECT_EQ(edit.text(), "12.35");
  EXPECT_DOUBLE_EQ(edit.InitValue(), 12.345);
  edit.clear();
  // Reading an empty field gives 0 and also writes "0" into the field, so Value() can change what
  // the user sees.
  EXPECT_DOUBLE_EQ(edit.Value(), 0);
  EXPECT_EQ(edit.text(), "0");
  edit.EnableLimits = true;
  edit.Min = 0;
  edit.Max = 100;
  // The limits belong to the range: 100 is accepted with Max at 100, and 100.5 raises the range
  // error.
  edit.setText("100");
  EXPECT_DOUBLE_EQ(edit.Value(), 100);
  edit.setText("100.5");
  EXPECT_THROW(edit.Value(), EMinMaxError);
  edit.setText("2.5");
  // A half is not rounded up here: 2.5 gives 2.
  EXPECT_EQ(edit.IntValue(), 2);
  edit.setText("abc");
  // Limits are still on, yet a text that is no number raises the conversion error and not the
  // range error.
  EXPECT_THROW(edit.Value(), EConvertError);
}

TEST(TNumEdit, LeavingAFieldOutsideItsLimitsReportsIt) {
  QWidget form;
  auto* field = new TNumEdit(&form);
  auto* other = new TNumEdit(&form);
  field->EnableLimits = true;
  field->Min = 1;
  field->Max = 10;
  field->Tag = 9;
  int reported = 0;
  int tag = 0;
  // The handler receives the field and the exception. The field's Tag travels in EMinMaxError, so
  // a form with many fields can tell which one failed.
  field->OnExitError = [&](TNumEdit& f, const Exception& e) {
    ++reported;
    if (auto* range = dynamic_cast<const EMinMaxError*>(&e)) tag = range->Tag;
    EXPECT_EQ(&f, field);
  };
  form.show();
  // Focus moves between widgets only in a window that is shown and active; without these steps
  // leaving the field might not be noticed.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QApplication::setActiveWindow(&form);
  field->setFocus();
  field->setText("11");
  // Taking the focus away is what runs the check: 11 is above Max 10, so one report comes, with
  // tag 9.
  other->setFocus();
  EXPECT_EQ(reported, 1);
  EXPECT_EQ(tag, 9);
  field->setFocus();
  field->setText("5");
  // 5 lies within 1 to 10, so leaving adds no report and the count stays at 1.
  other->setFocus();
  EXPECT_EQ(reported, 1);
}

TEST(LabelAR, RaisesThePartsBetweenCarets) {
  QWidget form;
  // The carets switch raising on and off: "m" stays in the label itself, "3" becomes a raised
  // part, and "/s" a part back on the label's own height.
  auto* unit = new QLabel("m^3^/s", &form);
  unit->move(10, 40);
  SetLabelARGap(1);
  LabelARSelf(unit);
  EXPECT_EQ(unit->text(), "m");
  QList<QLabel*> parts = LabelARParts(unit);
  ASSERT_EQ(parts.size(), 2);
  // The parts are told apart by their text, so the test does not depend on the order in which
  // LabelARParts lists them.
  QLabel* raised = parts[0]->text() == "3" ? parts[0] : parts[1];
  QLabel* rest = parts[0]->text() == "3" ? parts[1] : parts[0];
  EXPECT_EQ(raised->text(), "3");
  EXPECT_EQ(rest->text(), "/s");
  // The gap of 1 set above comes between the label and its first part; the next part follows the
  // raised one with no gap.
  EXPECT_EQ(raised->x(), unit->x() + unit->width() + 1);
  // The raised part goes up by a quarter of the label's height, rounded with ties to even: a
  // height of 18 gives 4.5 and so 4 pixels.
  EXPECT_EQ(raised->y(), unit->y() - static_cast<int>(std::nearbyint(0.25 * unit->height())));
  EXPECT_LT(raised->font().pointSizeF(), unit->font().pointSizeF());
  EXPECT_EQ(rest->x(), raised->x() + raised->width());
  EXPECT_EQ(rest->y(), unit->y());

  // Again on a new caption: the parts of the earlier call are freed.
  unit->setText("x^2");
  // The closing caret may be missing: in "x^2" the raised part runs to the end of the text, which
  // leaves a single part.
  LabelARSelf(unit);
  parts = LabelARParts(unit);
  ASSERT_EQ(parts.size(), 1);
  EXPECT_EQ(unit->text(), "x");
  EXPECT_EQ(parts[0]->text(), "2");
  SetLabelARGap(0);

  auto* plain = new QLabel("kW", &form);
  LabelARSelf(plain);
  EXPECT_EQ(plain->text(), "kW");
  EXPECT_TRUE(LabelARParts(plain).isEmpty());
  // A caret with nothing after it has no part to raise and is reported by an exception.
  auto* bad = new QLabel("m^", &form);
  try {
    LabelARSelf(bad);
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "Error 1 in LabelAR1() in unit LabelAR");
  }
}

namespace {
// Fills in the texts the error tests expect. An error's text stands at 100000 plus its number (310
// at 100310) and a note's at 25000 plus its number (5 at 25005); 10101 to 10104 are the words put
// before the number, reason, details and code. LoadLanguageTexts comes last, once the source holds
// them all.
void AddErrorTexts(TTableTextSource& s) {
  s.Add(10101, "Error ");
  s.Add(10102, "Reason: ");
  s.Add(10103, "Details: ");
  s.Add(10104, "Code: ");
  s.Add(100310, "Too small.");
  s.Add(25005, "Note five");
  s.Add(25007, "Note seven");
  s.Add(25009, "Note nine");
  s.Add(72953, "Hide");
  LoadLanguageTexts();
}
}  // namespace

TEST(ShowGeneralError, ShowsTheNumberedMessageWithItsButtons) {
  TTextBindingScope binding;
  AddErrorTexts(*binding.Source);
  TCapturedMessages captured;
  // The number picks the reason text, while 4 and "NZ" end up on the code and details lines. The
  // capturing sink answers without opening a box.
  EXPECT_EQ(ShowGeneralError(EKDGeneralError(310, 4, "NZ"), platform::MessageKind::Error,
                             platform::MessageButtons::YesNo, 0),
            platform::MessageResult::Yes);
  ASSERT_EQ(captured.Messages.size(), 1u);
  EXPECT_EQ(captured.Messages[0].text, "Error 310.\nReason: Too small.\nDetails: NZ\nCode: 4");
  EXPECT_EQ(captured.Messages[0].kind, platform::MessageKind::Error);
  EXPECT_EQ(captured.Messages[0].buttons, platform::MessageButtons::YesNo);
}

// A message naming a long folder or file is wrapped to its box: every
// line of it stands inside the box, and the box inside the screen, however
// long an unbroken name is: a folder of 400 characters does not make the
// message as wide as the name and run it off the box's edge.
TEST(QtMessageSink, ALongNameIsWrappedToTheBox) {
  InstallQtMessageSink();
  const std::string deep = "/srv/" + std::string(120, 'k') + "/" + std::string(150, 'p') + "/projekti" +
                           std::string(110, 'x');
  struct TCase {
    const char* Name;
    std::string Text;
    bool ShownAsItStands;  // no run long enough to need a break chance
  };
  const TCase cases[] = {
      {"LongFolder", "Kansion \"" + deep + "\" nimi on liian pitkä: sen tietokantatiedostoja ei voi avata.", false},
      {"LongWord", "Virhe 3107.\nLisätiedot: " + std::string(400, 'w'), false},
      {"ShortText", "Tallennettu.", true},
      {"OrdinaryPath", "Projekti tallennettu: /home/kayttaja/projektit/2024/Kohde-A/asuinrakennus.kpr", true},
      {"BackslashPath", "Tallennettu: C:\\Projektit\\Kohde\\" + std::string(30, 'q') + ".kpr", true},
  };
  const QRect screen = QApplication::primaryScreen()->availableGeometry();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    bool seen = false;
    // ShowMessage blocks until its box closes, so the checks are queued first. The zero timer
    // fires inside the box's own event loop, finds the box as the active modal widget and accepts
    // it at the end, which lets ShowMessage return.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seen = true;
      // This is the object name Qt itself gives to the label that holds a message box's text.
      auto* label = box->findChild<QLabel*>("qt_msgbox_label");
      ASSERT_NE(label, nullptr);
      EXPECT_LE(box->frameGeometry().width(), screen.width());
      EXPECT_GE(label->width(), label->minimumSizeHint().width()) << "a line runs off the label";
      // Wrapped text needs more height as the label gets narrower; with less than this the last
      // lines would be cut.
      EXPECT_GE(label->height(), label->heightForWidth(label->width()));
      EXPECT_LE(label->geometry().right(), box->width());
      // Nothing of the text is lost: the words and the name, in order.
      EXPECT_EQ(label->text().remove(QChar(0x200B)).toStdString(), c.Text);
      if (c.ShownAsItStands) {
        EXPECT_EQ(label->text().toStdString(), c.Text);
      }
      // A copy of the box, or of a part of its text, holds the text as it
      // was written.
      QClipboard* clipboard = QApplication::clipboard();
      // Cleared first, so that text left from the case before cannot pass for this copy.
      clipboard->clear();
      QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
      EXPECT_EQ(clipboard->text().toStdString(), c.Text);
      const QString shown = label->text();
      // Imitates copying a selected part: text with its break marks is put on the clipboard
      // directly, so cleaning only what Ctrl+C on the box copies would not be enough.
      clipboard->setText(shown.mid(shown.size() / 3));
      EXPECT_FALSE(clipboard->text().contains(QChar(0x200B)));
      kdtest::SaveScreenshot(box, "messages", c.Name);
      box->accept();
    });
    platform::ShowMessage("Kaldora", c.Text, platform::MessageKind::Warning, platform::MessageButtons::Ok);
    // Expectations inside a timer that never found a box would go unnoticed; this flag makes such
    // a run fail.
    EXPECT_TRUE(seen);
  }
  // The sink is global, so it is taken out again before other tests run.
  platform::SetMessageSink(nullptr);
}

TEST(ApplicationExceptionHandler, ShowsGeneralErrorsIgnoresSilentOnesShowsOthers) {
  TTextBindingScope binding;
  AddErrorTexts(*binding.Source);
  TCapturedMessages captured;
  RunGuarded([] { throw EKDGeneralError(310); });
  RunGuarded([] { throw EKDSilentError(); });
  RunGuarded([] { throw EInternalError("KD - Internal error in Power() in module PProc"); });
  // Three exceptions are thrown but two messages arrive, because the silent one leaves no trace.
  ASSERT_EQ(captured.Messages.size(), 2u);
  // With neither code nor details given, their lines are left out instead of being shown empty.
  EXPECT_EQ(captured.Messages[0].text, "Error 310.\nReason: Too small.");
  EXPECT_EQ(captured.Messages[1].text, "KD - Internal error in Power() in module PProc");
  EXPECT_EQ(captured.Messages[1].kind, platform::MessageKind::Error);
}

TEST(TFormShowErrors, PagesAndHidesThroughItsControls) {
  TTextBindingScope binding;
  AddErrorTexts(*binding.Source);
  TErrorList notes;
  for (int n : {5, 7, 9}) notes.Add(n);
  TIntegerList hidden;
  hidden.Add(7);
  // Of the notes 5, 7 and 9 the hidden 7 is skipped, so the counter starts at "1/2" and Next leads
  // from 5 to 9.
  TFormShowErrors form(nullptr, &hidden, notes);
  EXPECT_EQ(form.LNoteNumber->text(), "1/2");
  EXPECT_EQ(form.Memo->toPlainText(), "Error 5:\nNote five");
  EXPECT_EQ(form.ChkBox_Hide->text(), "Hide");
  EXPECT_FALSE(form.BtnShowPrevios->isEnabled());
  QTest::mouseClick(form.BtnShowNext, Qt::LeftButton);
  EXPECT_EQ(form.LNoteNumber->text(), "2/2");
  EXPECT_EQ(form.Memo->toPlainText(), "Error 9:\nNote nine");
  form.ChkBox_Hide->click();
  // The form writes into the caller's own list, so the choice is there for the caller as soon as
  // the box is clicked.
  EXPECT_TRUE(hidden.Contains(9));
  EXPECT_FALSE(form.ChkBox_ShowAll->isChecked());
  // Showing all empties the caller's list. The form keeps its place, 2, but that place now holds
  // note 7 of 5, 7 and 9; with nothing left to bring back, the check box is disabled.
  form.ChkBox_ShowAll->click();
  EXPECT_EQ(hidden.Count(), 0);
  EXPECT_EQ(form.LNoteNumber->text(), "2/3");
  EXPECT_EQ(form.Memo->toPlainText(), "Error 7:\nNote seven");
  EXPECT_FALSE(form.ChkBox_ShowAll->isEnabled());

  TFormShowErrors noHidden(nullptr, nullptr, notes);
  // Without a list there is nowhere to record a hidden note, so both boxes go. The form was never
  // shown, so isVisible would be false for every control; isHidden tells which ones were hidden on
  // purpose.
  EXPECT_TRUE(noHidden.ChkBox_Hide->isHidden());
  EXPECT_TRUE(noHidden.ChkBox_ShowAll->isHidden());
}

TEST(ShowErrors, OpensOnlyWithAVisibleNote) {
  TTextBindingScope binding;
  AddErrorTexts(*binding.Source);
  TErrorList empty;
  bool opened = false;
  WhenModalOpens([&](QWidget* w) { opened = w != nullptr; });
  EXPECT_EQ(ShowErrors(empty, nullptr), QDialog::Rejected);
  // Gives a queued callback its turn before the flag is read.
  QApplication::processEvents();
  EXPECT_FALSE(opened);

  TErrorList notes;
  notes.Add(5);
  QString counter;
  // Registered before the call, since ShowErrors does not return until Escape closes the form.
  WhenModalOpens([&](QWidget* w) {
    auto* form = qobject_cast<TFormShowErrors*>(w);
    ASSERT_NE(form, nullptr);
    counter = form->LNoteNumber->text();
    QTest::keyClick(form, Qt::Key_Escape);
  });
  EXPECT_EQ(ShowErrors(notes, nullptr), QDialog::Rejected);
  // Both calls return Rejected, so the counter read from the form is what proves that it opened
  // this time.
  EXPECT_EQ(counter, "1/1");
}
