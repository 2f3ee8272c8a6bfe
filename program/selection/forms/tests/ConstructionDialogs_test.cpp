// The construction and accessory dialogs driven as the user drives them:
// the controls show the records, OK writes back what the dialog edits, a
// failed OK keeps the dialog open with the caller's records untouched, and
// the show helpers end with the dialog's modal result.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "KdTestEnv.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "../../../foundation/forms/tests/FormsTestSupport.h"
#include "../../../foundation/tests/TableTextSource.h"
#include "AboutBox.h"
#include "NumEdit.h"
#include "SelectionFormsTestSupport.h"
#include "PDlgACLJ.h"
#include "PDlgLCER.h"
#include "PDlgLis1.h"
#include "PDlgSV1.h"
#include "PDlgYK1.h"
#include "PSettings.h"
#include "PUIGlob.h"
#include "UIForms.h"
#include "platform/Locale.h"

namespace {

// The program folder the build wrote (the subcooling info texts).
std::string BuiltProgramFolder() { return kdtest::ProgramDir() + "/"; }

// A file that cannot be opened gives an empty string, so a caller must check for that before
// comparing.
std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Binds a table text source in the language and points the program folder
// at `folder`.
struct TDialogScope {
  // `folder` must end with a slash, because the program's file name is appended to it directly.
  explicit TDialogScope(const std::string& param = "", const std::string& folder = BuiltProgramFolder())
      : binding(param) {
    // The expected field texts, such as 4.5, are written with a point, so the separator must not
    // depend on the machine's locale.
    platform::SetDecimalSeparator('.');
    // The range message takes the field's name and then its two bounds. The table is global, so
    // the destructor empties this entry again for the next test.
    UnitTexts[6] = "%s must lie between %g and %g.";
    binding.Source->Add(10701, "Tick a fin spacing");
    binding.Source->Add(10401, "Choose fin spacings");
    binding.Source->Add(70434, "Subcooling");
    binding.Source->Add(50010, "About subcooling");
    binding.Source->Add(72727, "Unit's own network");
    binding.Source->Add(72887, "Hot gas at least +60 C");
    ProgramPaths(folder + "kaldora");
  }
  ~TDialogScope() { UnitTexts[6].clear(); }
  TTextBindingScope binding;
  TCapturedMessages messages;
};

// Check and radio buttons take clicks only on their indicator and text, so
// they are clicked at their left edge; push buttons in their middle.
void Click(QAbstractButton* button) {
  if (qobject_cast<QPushButton*>(button)) {
    QTest::mouseClick(button, Qt::LeftButton);
  } else {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
  }
}

// Runs `act` on the modal dialog of type T once it is up; a dialog still
// open afterwards is rejected, so that the test never waits for input.
template <class T>
void WhenOpen(std::function<void(T&)> act) {
  // The zero timer fires once an event loop runs, which is inside the dialog's own modal loop.
  // WhenOpen must therefore be called before the code that opens the dialog, and `act` is copied
  // because WhenOpen has returned by then.
  QTimer::singleShot(0, [act] {
    T* dlg = qobject_cast<T*>(QApplication::activeModalWidget());
    EXPECT_NE(dlg, nullptr) << "no modal dialog of the expected kind";
    if (dlg) act(*dlg);
    // After a click on OK or Cancel that closed the dialog there is nothing left to reject here;
    // an OK that was refused ends as a rejection.
    if (auto* still = qobject_cast<QDialog*>(QApplication::activeModalWidget())) still->reject();
  });
}

// Records the wait cursor's changes while it lives (true: hourglass on).
struct TCursorLog {
  TCursorLog() {
    platform::SetWaitCursorHook([this](bool busy) { Changes.push_back(busy); });
  }
  // The hook holds a pointer to this log, so it must be removed before the log goes.
  ~TCursorLog() { platform::SetWaitCursorHook({}); }
  std::vector<bool> Changes;
};

// A record with a subcooling of 4.5 and with spacings that tick only the first fin box: 7 and 8
// belong to its group, while 152 ticks none of the three.
TInputRec Condenser() {
  TInputRec in;
  in.Prosessi = 2;
  in.KDModule = 4;
  in.LJakoSet = TLJakoSet{7, 8, 152};
  in.DT_alijaahdytys = 4.5;
  in.Rakenne.VesiSuuttimet = 0;
  in.Rakenne.LohkoSulatus = 1;
  return in;
}

}  // namespace

// ---------------------------------------------------------------------------
// Special construction.

TEST(TDlgLCErikoisRakenne, ShowsTheCondenserRecordAndOKWritesGroupsNozzlesAndSubcooling) {
  TDialogScope scope;
  TInputRec input = Condenser();
  TDlgLCErikoisRakenne dlg(nullptr, input);
  // Shown without exec, so the test goes on at once and can check the dialog between clicks.
  dlg.show();
  EXPECT_TRUE(dlg.FinBoxes[0]->isChecked());
  EXPECT_FALSE(dlg.FinBoxes[1]->isChecked());
  EXPECT_FALSE(dlg.FinBoxes[2]->isChecked());
  EXPECT_FALSE(dlg.ChkBox_VesiSuuttimet->isChecked());
  EXPECT_TRUE(dlg.ChkBox_Alijaahdytys->isVisible());
  EXPECT_TRUE(dlg.BtnSubCoolInfo->isVisible());
  EXPECT_TRUE(dlg.ChkBox_Alijaahdytys->isChecked());
  EXPECT_TRUE(dlg.EdNum_dT_sub->isEnabled());
  EXPECT_EQ(dlg.EdNum_dT_sub->text(), "4.5");
  EXPECT_FALSE(dlg.HelpBtn->isVisible());

  // Unticking disables the field and its labels and sets it to 0;
  // ticking again enables it with 0.
  Click(dlg.ChkBox_Alijaahdytys);
  EXPECT_FALSE(dlg.EdNum_dT_sub->isEnabled());
  EXPECT_FALSE(dlg.Lbl_dT_sub->isEnabled());
  EXPECT_FALSE(dlg.Lbl_dT_subUnit->isEnabled());
  // The 4.5 is dropped when the box is unticked, not kept aside for the next tick.
  EXPECT_EQ(dlg.EdNum_dT_sub->text(), "0.0");
  Click(dlg.ChkBox_Alijaahdytys);
  EXPECT_TRUE(dlg.EdNum_dT_sub->isEnabled());
  Type(dlg.EdNum_dT_sub, "12.3");

  // Leaves only the second fin box ticked, whose group is the single spacing 15.
  Click(dlg.FinBoxes[0]);
  Click(dlg.FinBoxes[1]);
  Click(dlg.ChkBox_VesiSuuttimet);
  Click(dlg.OKBtn);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_EQ(input.LJakoSet, TLJakoSet{15});  // 152 and the standard spacings gone
  EXPECT_EQ(input.Rakenne.VesiSuuttimet, 1);
  // The typed number passes through single precision on its way to the record. A comparison with
  // the plain double 12.3 would fail, as 12.3f widened to double is slightly different.
  EXPECT_EQ(input.DT_alijaahdytys, static_cast<double>(12.3f));
  // The dialog does not edit the defrost code, so the value it came with must survive OK.
  EXPECT_EQ(input.Rakenne.LohkoSulatus, 1);
  EXPECT_TRUE(scope.messages.Messages.empty());
}

TEST(TDlgLCErikoisRakenne, FailedOKsKeepTheDialogOpenAndTheRecordUntouched) {
  TDialogScope scope;
  TInputRec input = Condenser();
  const TInputRec before = input;
  // Compares the three fields that OK writes, so that a record written in part before a failed
  // check shows up.
  auto expectUntouched = [&] {
    EXPECT_EQ(input.LJakoSet, before.LJakoSet);
    EXPECT_EQ(input.DT_alijaahdytys, before.DT_alijaahdytys);
    EXPECT_EQ(input.Rakenne.VesiSuuttimet, before.Rakenne.VesiSuuttimet);
  };
  TDlgLCErikoisRakenne dlg(nullptr, input);
  dlg.show();

  // No fin-spacing box ticked.
  Click(dlg.FinBoxes[0]);
  // Leaves a valid change pending beside the invalid fin choice; it must not reach the record
  // while OK is refused.
  Click(dlg.ChkBox_VesiSuuttimet);
  Click(dlg.OKBtn);
  // Asserted rather than expected, because the next check indexes the list and would read past its
  // end if no message came.
  ASSERT_EQ(scope.messages.Messages.size(), 1u);
  EXPECT_EQ(scope.messages.Messages[0].text, "Tick a fin spacing");
  EXPECT_TRUE(dlg.isVisible());
  expectUntouched();
  // The close box is refused once, then the flag is set again.
  dlg.close();
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_TRUE(dlg.MayClose());

  // Subcooling above its range: the message names the field by its label,
  // the field becomes active.
  dlg.activateWindow();
  // A widget has the keyboard focus only in an active window, so the focus check below needs this
  // wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
  // Makes the fin choice valid again, which leaves the subcooling range as the only reason for the
  // refusal.
  Click(dlg.FinBoxes[2]);
  Type(dlg.EdNum_dT_sub, "31");
  // Takes the focus off the field first, so that finding it there after the failed OK proves the
  // dialog put it back.
  dlg.OKBtn->setFocus();
  Click(dlg.OKBtn);
  ASSERT_EQ(scope.messages.Messages.size(), 2u);
  EXPECT_EQ(scope.messages.Messages[1].text, "Subcooling must lie between 0 and 30.");
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_TRUE(dlg.EdNum_dT_sub->hasFocus());
  expectUntouched();

  // A ticked subcooling of 0 is no subcooling section.
  Type(dlg.EdNum_dT_sub, "0");
  Click(dlg.OKBtn);
  EXPECT_FALSE(dlg.isVisible());
  // Only the third box is ticked, and its group is 25 and 30; the original 7, 8 and 152 are gone.
  EXPECT_EQ(input.LJakoSet, (TLJakoSet{25, 30}));
  EXPECT_EQ(input.DT_alijaahdytys, 0);
  // The nozzle tick made before the two refused attempts is still in the dialog and is stored now.
  EXPECT_EQ(input.Rakenne.VesiSuuttimet, 1);
}

TEST(TDlgLCErikoisRakenne, OtherProductsHaveNoSubcoolingAndCancelWritesNothing) {
  TDialogScope scope;
  TInputRec input = Condenser();
  input.Prosessi = 1;
  // One spacing of a group is enough to tick its box: 16 ticks the first and 30 the third.
  input.LJakoSet = TLJakoSet{16, 30};
  const TInputRec before = input;
  TDlgLCErikoisRakenne dlg(nullptr, input);
  dlg.show();
  for (QWidget* w : std::initializer_list<QWidget*>{dlg.ChkBox_Alijaahdytys, dlg.EdNum_dT_sub, dlg.Lbl_dT_sub,
                                                    dlg.Lbl_dT_subUnit, dlg.BtnSubCoolInfo}) {
    EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
  }
  EXPECT_TRUE(dlg.FinBoxes[0]->isChecked());
  EXPECT_TRUE(dlg.FinBoxes[2]->isChecked());
  Click(dlg.FinBoxes[0]);
  Click(dlg.CancelBtn);
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  EXPECT_EQ(input.LJakoSet, before.LJakoSet);
  EXPECT_EQ(input.DT_alijaahdytys, before.DT_alijaahdytys);

  // Shown modally: OK leaves a non-condenser without subcooling.
  TDlgLCErikoisRakenne modal(nullptr, input);
  // The timer is set before exec, which does not return until the dialog is closed.
  QTimer::singleShot(0, &modal, [&modal] { Click(modal.OKBtn); });
  EXPECT_EQ(modal.exec(), QDialog::Accepted);
  // The record still held 4.5 after the cancelled dialog, so OK really cleared it.
  EXPECT_EQ(input.DT_alijaahdytys, 0);
  // OK writes whole groups: 16 became 7, 8, 10 and 16, and 30 became 25 and 30.
  EXPECT_EQ(input.LJakoSet, (TLJakoSet{7, 8, 10, 16, 25, 30}));
}

TEST(TDlgLCErikoisRakenne, InfoButtonShowsTheSubcoolingTextOfTheLanguage) {
  struct Case {
    const char* param;
    const char* letter;
  } cases[] = {{"/Finnish", ""}, {"/Swedish", "S"}, {"/Russian", "E"}, {"", "E"}};
  // Finnish uses the file name without a letter, Swedish adds S, and both Russian and the default
  // language read the E file.
  for (const Case& c : cases) {
    TDialogScope scope(c.param);
    TInputRec input = Condenser();
    TDlgLCErikoisRakenne dlg(nullptr, input);
    dlg.show();
    const std::string text = FileText(BuiltProgramFolder() + "SubCI1" + c.letter + ".txt");
    // An empty expected text would make the comparison with the memo worthless, so the test stops
    // here if the file is absent.
    ASSERT_FALSE(text.empty()) << c.param;
    // Stays false when no information dialog of the right type opens, so checks that were skipped
    // cannot pass unnoticed.
    bool seen = false;
    WhenOpen<TDlgShowInfo1>([&](TDlgShowInfo1& info) {
      seen = true;
      EXPECT_EQ(info.windowTitle(), "About subcooling") << c.param;
      EXPECT_EQ(info.Memo1->toPlainText(), QString::fromStdString(text)) << c.param;
    });
    Click(dlg.BtnSubCoolInfo);
    EXPECT_TRUE(seen) << c.param;
    EXPECT_TRUE(scope.messages.Messages.empty()) << c.param;
    EXPECT_TRUE(dlg.isVisible());
  }
}

TEST(TDlgLCErikoisRakenne, MissingInfoTextIsReportedAndTheDialogStays) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kd_subcoolinfo_" + std::to_string(::getpid()));
  // The folder is left empty, so the text file is sure to be missing; the process number in its
  // name keeps test runs at the same time apart.
  std::filesystem::create_directories(folder);
  {
    // The inner block ends the dialog and the scope before the folder is removed.
    TDialogScope scope("/Swedish", folder.string() + "/");
    TInputRec input = Condenser();
    TDlgLCErikoisRakenne dlg(nullptr, input);
    dlg.show();
    Click(dlg.BtnSubCoolInfo);
    ASSERT_EQ(scope.messages.Messages.size(), 1u);
    // Only the full path is looked for, so the wording around it may change.
    EXPECT_NE(scope.messages.Messages[0].text.find(folder.string() + "/SubCI1S.txt"), std::string::npos);
    EXPECT_EQ(QApplication::activeModalWidget(), &dlg);  // no info dialog over it
    EXPECT_TRUE(dlg.isVisible());
  }
  std::filesystem::remove_all(folder);
}

// ---------------------------------------------------------------------------
// Fin spacing.

TEST(TDlgACLamellijako, AllBoxTicksAndLocksTheGroupsAndAnEmptyChoiceIsRefused) {
  TDialogScope scope;
  TInputRec input;
  // Each value ticks one of the five boxes: 35 the first, 65 the second and 135 the last.
  input.LJakoSet = TLJakoSet{35, 65, 135};
  const TLJakoSet before = input.LJakoSet;
  TDlgACLamellijako dlg(nullptr, input);
  dlg.show();
  EXPECT_FALSE(dlg.ChkBox_Automaattinen->isVisible());
  EXPECT_FALSE(dlg.ChkBox_Automaattinen->isEnabled());
  const std::array<bool, 5> shown = {true, true, false, false, true};
  for (size_t g = 0; g < shown.size(); ++g) {
    EXPECT_EQ(dlg.GroupBoxes[g]->isChecked(), shown[g]) << g;
    EXPECT_TRUE(dlg.GroupBoxes[g]->isEnabled()) << g;
  }

  Click(dlg.ChkBox_Kaikki);
  // The choice of everything is held as the single marker LJakoAll, not as a list of all spacings.
  EXPECT_EQ(dlg.Copy(), TLJakoSet{LJakoAll});
  for (QCheckBox* box : dlg.GroupBoxes) {
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(box->isEnabled());
  }
  Click(dlg.GroupBoxes[0]);  // disabled: nothing changes
  EXPECT_EQ(dlg.Copy(), TLJakoSet{LJakoAll});

  Click(dlg.ChkBox_Kaikki);
  // Unticking gives an empty set; the spacings chosen before, 35, 65 and 135, do not come back.
  EXPECT_TRUE(dlg.Copy().Empty());
  for (QCheckBox* box : dlg.GroupBoxes) {
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(box->isEnabled());
  }
  Click(dlg.OKBtn);
  ASSERT_EQ(scope.messages.Messages.size(), 1u);
  EXPECT_EQ(scope.messages.Messages[0].text, "Choose fin spacings");
  EXPECT_TRUE(dlg.isVisible());
  // The edits were made in the dialog's copy, so the refused OK left the caller's set alone.
  EXPECT_EQ(input.LJakoSet, before);
  dlg.close();
  EXPECT_TRUE(dlg.isVisible());

  Click(dlg.GroupBoxes[0]);
  Click(dlg.GroupBoxes[3]);
  Click(dlg.OKBtn);
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  TLJakoSet expected;
  // The first box stands for the range from 25 to 45 and the fourth for 105 alone, so the original
  // 65 and 135 must be gone.
  expected.IncludeRange(25, 45);
  expected.Include(105);
  EXPECT_EQ(input.LJakoSet, expected);
}

TEST(TDlgACLamellijako, AutomaticChoiceLocksTheGroupsAndCancelKeepsTheRecord) {
  TDialogScope scope;
  TInputRec input;
  // The automatic marker takes precedence: the 85 stored beside it ticks no group box.
  input.LJakoSet = TLJakoSet{LJakoAutomatic, 85};
  const TLJakoSet before = input.LJakoSet;
  TDlgACLamellijako dlg(nullptr, input);
  QTimer::singleShot(0, &dlg, [&dlg] {
    EXPECT_TRUE(dlg.ChkBox_Automaattinen->isChecked());
    EXPECT_FALSE(dlg.ChkBox_Kaikki->isChecked());
    for (QCheckBox* box : dlg.GroupBoxes) {
      EXPECT_FALSE(box->isChecked());
      EXPECT_FALSE(box->isEnabled());
    }
    // Changes the copy just before Cancel, so that the final comparison has something to catch.
    Click(dlg.ChkBox_Kaikki);
    Click(dlg.CancelBtn);
  });
  EXPECT_EQ(dlg.exec(), QDialog::Rejected);
  EXPECT_EQ(input.LJakoSet, before);
}

// ---------------------------------------------------------------------------
// Supply network.

TEST(TDlgSahkoverkko1, StoredNetworkNotAllowedStaysSelectedAndOKKeepsIt) {
  TDialogScope scope;
  TPuhallinRec fan;
  // Network 5 is not among those TwoPhaseNetworks allows, yet it must be shown and kept.
  fan.Sahkoverkko = 5;
  // Must exist before the dialog is created, or the first change of the cursor would be missed.
  TCursorLog cursor;
  WhenOpen<TDlgSahkoverkko1>([&cursor](TDlgSahkoverkko1& dlg) {
    EXPECT_EQ(cursor.Changes, (std::vector<bool>{true, false}));  // the hourglass only while it is created
    EXPECT_EQ(dlg.NetworkButtons[0]->text(), "Unit's own network");
    EXPECT_EQ(dlg.NetworkButtons[1]->text(), "3/400V/50Hz");
    EXPECT_EQ(dlg.NetworkButtons[5]->text(), "3/230V/60Hz");
    const std::array<bool, 6> enabled = {true, true, true, true, true, false};
    for (size_t n = 0; n < enabled.size(); ++n) EXPECT_EQ(dlg.NetworkButtons[n]->isEnabled(), enabled[n]) << n;
    // The button is disabled and still checked: the mask limits what can be newly chosen, not what
    // is already stored.
    EXPECT_TRUE(dlg.NetworkButtons[5]->isChecked());
    Click(dlg.OKBtn);
  });
  ShowNetworkDlg(nullptr, fan, TwoPhaseNetworks);
  EXPECT_EQ(fan.Sahkoverkko, 5);
  // The same two changes as inside the dialog, so closing it with OK did not touch the hourglass
  // again.
  EXPECT_EQ(cursor.Changes, (std::vector<bool>{true, false}));
}

TEST(TDlgSahkoverkko1, OKStoresTheChosenNetworkAndCancelNothing) {
  TDialogScope scope;
  TPuhallinRec fan;
  fan.Sahkoverkko = 1;
  WhenOpen<TDlgSahkoverkko1>([](TDlgSahkoverkko1& dlg) {
    EXPECT_TRUE(dlg.NetworkButtons[1]->isChecked());
    EXPECT_FALSE(dlg.NetworkButtons[2]->isEnabled());
    Click(dlg.NetworkButtons[2]);  // not allowed: stays unselected
    EXPECT_TRUE(dlg.NetworkButtons[1]->isChecked());
    Click(dlg.NetworkButtons[3]);
    Click(dlg.CancelBtn);
  });
  // Cancel came after network 3 was selected, so the record must still hold 1.
  ShowNetworkDlg(nullptr, fan, NetworkBit(1) | NetworkBit(3));
  EXPECT_EQ(fan.Sahkoverkko, 1);

  WhenOpen<TDlgSahkoverkko1>([](TDlgSahkoverkko1& dlg) {
    Click(dlg.NetworkButtons[3]);
    Click(dlg.OKBtn);
  });
  ShowNetworkDlg(nullptr, fan, NetworkBit(1) | NetworkBit(3));
  EXPECT_EQ(fan.Sahkoverkko, 3);

  WhenOpen<TDlgSahkoverkko1>([](TDlgSahkoverkko1& dlg) {
    Click(dlg.NetworkButtons[0]);
    Click(dlg.OKBtn);
  });
  ShowNetworkDlg(nullptr, fan, NetworkBit(1) | NetworkBit(3));
  // Bit 0 is not in the mask, yet the unit's own network could be chosen: it is offered whatever
  // the mask holds.
  EXPECT_EQ(fan.Sahkoverkko, 0);
}

// ---------------------------------------------------------------------------
// Defrost and accessories.

TEST(TDlgLisavarusteet1, OKWritesTheChosenDefrostTheHeaterAndTheObligation) {
  TDialogScope scope;
  TInputRec input;
  input.Rakenne.LohkoSulatus = 2;
  input.Rakenne.KiinnitysTapa = 0;
  input.Rakenne.VesiSuuttimet = 1;
  TDefRec def;
  def.ObligatoryDefrost = false;
  TCursorLog cursor;
  WhenOpen<TDlgLisavarusteet1>([&cursor](TDlgLisavarusteet1& dlg) {
    EXPECT_EQ(cursor.Changes, (std::vector<bool>{true, false}));  // the hourglass only while it is created
    EXPECT_EQ(dlg.NoteBook->count(), 1);
    EXPECT_TRUE(dlg.DefrostButtons[2]->isChecked());
    EXPECT_EQ(dlg.DefrostButtons[4]->toolTip(), "Hot gas at least +60 C");
    EXPECT_TRUE(dlg.DefrostButtons[3]->toolTip().isEmpty());
    EXPECT_FALSE(dlg.ChkBox_PuhAukkoLammitin->isChecked());
    EXPECT_FALSE(dlg.ChkBox_ObligatoryDefrost->isChecked());
    // A failed assertion returns from this lambda only; WhenOpen then rejects the dialog, so the
    // test still ends.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);  // the default cursor while shown
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
    Click(dlg.DefrostButtons[4]);
    Click(dlg.ChkBox_PuhAukkoLammitin);
    Click(dlg.ChkBox_ObligatoryDefrost);
    Click(dlg.OKBtn);
  });
  EXPECT_EQ(ShowAccessoryDlg(nullptr, input, def), QDialog::Accepted);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the previous cursor is back
  // The button's index is the defrost code stored, here 4 in place of 2.
  EXPECT_EQ(input.Rakenne.LohkoSulatus, 4);
  // The fan heater's tick is kept in this field as 0 or 1.
  EXPECT_EQ(input.Rakenne.KiinnitysTapa, 1);
  // Not edited by this dialog, so it must come through OK unchanged.
  EXPECT_EQ(input.Rakenne.VesiSuuttimet, 1);
  EXPECT_TRUE(def.ObligatoryDefrost);
}

TEST(TDlgLisavarusteet1, DefrostCodeOfAnOldProjectShowsNoneAndCancelWritesNothing) {
  TDialogScope scope;
  TInputRec input;
  // No button stands for code 12, so the dialog falls back to button 0.
  input.Rakenne.LohkoSulatus = 12;
  input.Rakenne.KiinnitysTapa = 1;
  TDefRec def;
  def.ObligatoryDefrost = true;
  WhenOpen<TDlgLisavarusteet1>([](TDlgLisavarusteet1& dlg) {
    EXPECT_TRUE(dlg.DefrostButtons[0]->isChecked());
    EXPECT_TRUE(dlg.ChkBox_PuhAukkoLammitin->isChecked());
    EXPECT_TRUE(dlg.ChkBox_ObligatoryDefrost->isChecked());
    Click(dlg.DefrostButtons[8]);
    Click(dlg.ChkBox_PuhAukkoLammitin);
    Click(dlg.CancelBtn);
  });
  EXPECT_EQ(ShowAccessoryDlg(nullptr, input, def), QDialog::Rejected);
  // Showing code 12 as none does not alter the record by itself; only the OK below turns it into
  // 0.
  EXPECT_EQ(input.Rakenne.LohkoSulatus, 12);
  EXPECT_EQ(input.Rakenne.KiinnitysTapa, 1);
  EXPECT_TRUE(def.ObligatoryDefrost);

  WhenOpen<TDlgLisavarusteet1>([](TDlgLisavarusteet1& dlg) { Click(dlg.OKBtn); });
  EXPECT_EQ(ShowAccessoryDlg(nullptr, input, def), QDialog::Accepted);
  EXPECT_EQ(input.Rakenne.LohkoSulatus, 0);
  EXPECT_EQ(input.Rakenne.KiinnitysTapa, 1);
}

// ---------------------------------------------------------------------------
// Free-convection accessories.

TEST(TDlgYKLisavarusteet1, TrayAndTrayDefrostGoTogetherAndOKWritesTheBits) {
  TDialogScope scope;
  TInputRec input;
  input.Prosessi = 5;
  // Of these two bits, 4 is the expansion valve's; the tray's bit 2 is absent, so the tray box
  // starts unticked.
  input.Rakenne.LisaVaruste2 = 4 | 1;
  input.Rakenne.AllasSulatus = 0;
  input.Rakenne.LohkoSulatus = 0;
  TDefRec def;
  WhenOpen<TDlgYKLisavarusteet1>([](TDlgYKLisavarusteet1& dlg) {
    EXPECT_TRUE(dlg.ChkBox_Paisuntaventtiili->isVisible());
    EXPECT_TRUE(dlg.ChkBox_Kuivatuspatteri->isVisible());
    EXPECT_TRUE(dlg.ChkBox_Paisuntaventtiili->isChecked());
    EXPECT_FALSE(dlg.ChkBox_Allas->isChecked());
    // The link works both ways: ticking the tray defrost brings the tray, and unticking the tray
    // drops its defrost.
    Click(dlg.ChkBox_AllasSulatus);
    EXPECT_TRUE(dlg.ChkBox_Allas->isChecked());
    Click(dlg.ChkBox_Allas);
    EXPECT_FALSE(dlg.ChkBox_AllasSulatus->isChecked());
    // Ticks the pair again, so that OK has both to write.
    Click(dlg.ChkBox_AllasSulatus);
    Click(dlg.ChkBox_LohkoSulatus);
    Click(dlg.ChkBox_Kuivatuspatteri);
    Click(dlg.OKBtn);
  });
  EXPECT_EQ(ShowFreeConvAccessoryDlg(nullptr, input, def), QDialog::Accepted);
  // From 5 to 22: the valve's 4 stays, the tray's 2 and the drying coil's 16 are added, and the 1
  // is not carried over.
  EXPECT_EQ(input.Rakenne.LisaVaruste2, 2 | 4 | 16);
  EXPECT_EQ(input.Rakenne.AllasSulatus, 1);
  // A ticked coil defrost is stored as code 3, an unticked one as 0.
  EXPECT_EQ(input.Rakenne.LohkoSulatus, 3);
  EXPECT_TRUE(def.ObligatoryDefrost);
}

TEST(TDlgYKLisavarusteet1, BrineCoolerHidesValveAndDryingCoilAndOKAlwaysSetsTheObligation) {
  TDialogScope scope;
  TInputRec input;
  input.Prosessi = 6;
  input.Rakenne.LisaVaruste2 = 2 | 16;
  input.Rakenne.AllasSulatus = 1;
  input.Rakenne.LohkoSulatus = 3;
  TDefRec def;
  WhenOpen<TDlgYKLisavarusteet1>([](TDlgYKLisavarusteet1& dlg) {
    EXPECT_FALSE(dlg.ChkBox_Paisuntaventtiili->isVisible());
    EXPECT_FALSE(dlg.ChkBox_Kuivatuspatteri->isVisible());
    EXPECT_TRUE(dlg.ChkBox_LohkoSulatus->isChecked());
    EXPECT_TRUE(dlg.ChkBox_AllasSulatus->isChecked());
    Click(dlg.ChkBox_LohkoSulatus);
    // The tray's bit 2 and the tray defrost both go with this one click, which leaves 16 of the
    // original 18.
    Click(dlg.ChkBox_Allas);  // unticks the tray defrost too
    Click(dlg.OKBtn);
  });
  EXPECT_EQ(ShowFreeConvAccessoryDlg(nullptr, input, def), QDialog::Accepted);
  // The hidden drying-coil box carries its value through.
  EXPECT_EQ(input.Rakenne.LisaVaruste2, 16);
  EXPECT_EQ(input.Rakenne.AllasSulatus, 0);
  EXPECT_EQ(input.Rakenne.LohkoSulatus, 0);
  // Set by OK even though both defrosts were just unticked.
  EXPECT_TRUE(def.ObligatoryDefrost);

  // Cleared first, since the OK above left it true and a Cancel that wrote it would otherwise go
  // unseen.
  def.ObligatoryDefrost = false;
  WhenOpen<TDlgYKLisavarusteet1>([](TDlgYKLisavarusteet1& dlg) { Click(dlg.CancelBtn); });
  EXPECT_EQ(ShowFreeConvAccessoryDlg(nullptr, input, def), QDialog::Rejected);
  EXPECT_FALSE(def.ObligatoryDefrost);
}
