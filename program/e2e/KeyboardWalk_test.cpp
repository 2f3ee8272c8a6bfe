// The six selection windows walked from the keyboard alone, in English
// and Finnish, as a user without a mouse works: from the main window Tab
// to the kind's button and Return; the duty typed over the values shown,
// Tab from field to field; F12; Down moves the list; Shift+F10 opens its
// popup and Escape closes it; the unit opened by its button's key; in the
// result window the dimension drawing and the air throw opened by their
// keys and each closed with Escape, then the result window with Escape; the
// window's dialogs opened by their keys and left with Escape; last the
// selection window, which Escape leaves open, closed by its Close button's
// key. Only the window system's part is
// done by the test itself: making the window that opens active.
#include <QApplication>
#include <QKeySequence>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Form_Mittakuva2.h"
#include "FrmHK1.h"
#include "MainForm_v2.h"
#include "NumEdit.h"
#include "PDlgLC1.h"
#include "PDlgLis1.h"
#include "PDlgYK1.h"
#include "PEvSelF1.h"
#include "PLCSelF1.h"
#include "ProgramRun.h"
#include "ResultWindow1.h"
#include "SelectionWindow.h"
#include "ShowErrForms.h"
#include "UIForms.h"
#include "platform/Locale.h"

using e2e::TProgramRun;

namespace {

using e2e::TLanguage;
using e2e::TTyped;

struct TKind {
  const char* Name;
  QPushButton* TMainForm_v2::*Button;
  std::vector<TTyped> Duty;
};

const TKind kKinds[] = {
    {"LiquidCooler", &TMainForm_v2::BtnUusiLJValinta,
     {{"EdNum_P_haluttu", "60"}, {"EdNum_T1_i", "25"}, {"EdNum_RH1_i", "40"}, {"EdNum_T1_p", "40"}, {"EdNum_T2_p", "35"}}},
    {"AirCooler", &TMainForm_v2::BtnUusiACGValinta,
     {{"EdNum_P_haluttu", "3"}, {"EdNum_T1_i", "0"}, {"EdNum_RH1_i", "90"}, {"EdNum_T1_p", "-12"}, {"EdNum_T2_p", "-8"}}},
    {"FreeConvectionCooler", &TMainForm_v2::BtnUusiFKGValinta,
     {{"EdNum_P_haluttu", "0.5"}, {"EdNum_T1_i", "2"}, {"EdNum_RH1_i", "85"}, {"EdNum_T1_p", "-8"}, {"EdNum_T2_p", "-5"}}},
    {"Condenser", &TMainForm_v2::BitBtn2,
     {{"EdNum_P_haluttu", "100"}, {"EdNum_T1_i", "25"}, {"EdNum_RH1_i", "40"}, {"EdNum_T_refr", "40"}}},
    {"Evaporator", &TMainForm_v2::BtnUusiHoyrystinValinta,
     {{"EdNum_P_haluttu", "2.5"}, {"EdNum_T1_i", "0"}, {"EdNum_T_refr", "-10"}}},
    {"FreeConvectionDXCooler", &TMainForm_v2::BtnUusiFKValinta,
     {{"EdNum_P_haluttu", "0.5"}, {"EdNum_T1_i", "2"}, {"EdNum_RH1_i", "85"}, {"EdNum_T_refr", "-8"}}},
};

QWidget* Focus() { return QApplication::focusWidget(); }

// The window system's part: the window that opened is made active.
bool Activate(QWidget* w) {
  if (!w) return false;
  if (!w->isActiveWindow()) w->activateWindow();
  return QTest::qWaitForWindowActive(w, 5000) &&
         QTest::qWaitFor([w] { return Focus() && Focus()->window() == w; }, 5000);
}

// The key a button's caption gives it, with Alt.
void PressKeyOf(QAbstractButton* button) {
  const QKeySequence key = QKeySequence::mnemonic(button->text());
  ASSERT_FALSE(key.isEmpty()) << StdStr(button->text()) << " has no key";
  QTest::keySequence(Focus() ? Focus() : button->window(), key);
}

// Tab until the widget has the focus; false when it never comes.
bool TabTo(QWidget* target) {
  for (int i = 0; i < 40 && Focus() != target; ++i) {
    if (!Focus()) return false;
    QTest::keyClick(Focus(), Qt::Key_Tab);
  }
  return Focus() == target;
}

template <typename T>
T* Newest(QWidget* owner) {
  const auto windows = owner->findChildren<T*>();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    if ((*it)->isVisible()) return *it;
  return nullptr;
}

class KeyboardWalk : public ::testing::TestWithParam<TLanguage> {
 protected:
  void SetUp() override {
    run_ = std::make_unique<TProgramRun>(GetParam().Param);
    // Every dialog of the walk is left with Escape in its focused control.
    auto escape = [](QWidget* dialog) {
      QWidget* focus = Focus() && Focus()->window() == dialog ? Focus() : dialog;
      QTest::keyClick(focus, Qt::Key_Escape);
    };
    run_->AnswerEach<TFormShowErrors>("notes", escape);
    // The accessories asked for before a run: OK, by Return.
    run_->AnswerEach<TDlgLisavarusteet1>("accessories", [](TDlgLisavarusteet1* d) {
      QTest::keyClick(Focus() && Focus()->window() == d ? Focus() : d, Qt::Key_Return);
    });
    run_->AnswerEach<TDlgYKLisavarusteet1>("accessories", [](TDlgYKLisavarusteet1* d) {
      QTest::keyClick(Focus() && Focus()->window() == d ? Focus() : d, Qt::Key_Return);
    });
    // A duty that the window's default series and tolerances do not meet:
    // the relaxed criteria offered, taken by Return.
    run_->AnswerEach<TDlgLC_EiVaihtoehtoja1>("relaxed", [](TDlgLC_EiVaihtoehtoja1* d) {
      QTest::keyClick(Focus() && Focus()->window() == d ? Focus() : d, Qt::Key_Return);
    });
  }
  void TearDown() override {
    EXPECT_TRUE(run_->Unexpected().empty()) << run_->Unexpected().front();
    run_.reset();
  }

  // A dialog that the button's key opens, left with Escape.
  void DialogOf(QAbstractButton* button, const std::string& name) {
    if (!button->isVisible() || !button->isEnabled()) return;
    bool seen = false;
    run_->Answer<QDialog>(name, [&seen](QDialog* d) {
      seen = true;
      QTest::keyClick(Focus() && Focus()->window() == d ? Focus() : d, Qt::Key_Escape);
    });
    PressKeyOf(button);
    EXPECT_TRUE(TProgramRun::WaitFor([&seen] { return seen && !QApplication::activeModalWidget(); })) << name;
    EXPECT_TRUE(run_->Unanswered().empty()) << name;
  }

  std::unique_ptr<TProgramRun> run_;
};

TEST_P(KeyboardWalk, EveryKindFromTheMainWindowToItsUnitAndBack) {
  TMainForm_v2& main = run_->Main();
  ASSERT_TRUE(Activate(&main));
  // The focus is marked from the start: screenshots/e2e/<language>_KeyboardStart.png.
  EXPECT_TRUE(main.testAttribute(Qt::WA_KeyboardFocusChange));
  run_->Screenshot(&main, std::string(GetParam().Name) + "_KeyboardStart");
  for (const TKind& kind : kKinds) {
    SCOPED_TRACE(kind.Name);
    ASSERT_TRUE(Activate(&main));
    QPushButton* open = main.*kind.Button;
    ASSERT_TRUE(TabTo(open));
    QTest::keyClick(open, Qt::Key_Return);
    QPointer<TSelectionWindow> w = Newest<TSelectionWindow>(&main);
    ASSERT_TRUE(w) << "Return did not open the selection window";
    ASSERT_TRUE(Activate(w));

    // The duty, typed over the values shown.
    ASSERT_EQ(Focus(), w->EdNum_P_haluttu) << (Focus() ? StdStr(Focus()->objectName()) + " of " + StdStr(Focus()->window()->objectName()) : "nothing");
    for (const TTyped& t : kind.Duty) {
      auto* field = w->findChild<TNumEdit*>(t.Field);
      ASSERT_NE(field, nullptr) << t.Field;
      ASSERT_TRUE(TabTo(field)) << t.Field;
      EXPECT_EQ(field->selectedText(), field->text()) << t.Field;
      std::string text = t.Text;
      std::replace(text.begin(), text.end(), '.', platform::DecimalSeparator());
      QTest::keyClicks(field, QString::fromStdString(text));
      EXPECT_EQ(StdStr(field->text()), text) << t.Field;
    }
    QTest::keyClick(Focus(), Qt::Key_F12);
    ASSERT_TRUE(TProgramRun::WaitFor([&w] { return w->ListBoxValitut->count() > 1; }))
        << "no list" << (run_->Unexpected().empty() ? "" : ": " + run_->Unexpected().back());
    ASSERT_TRUE(Activate(w));
    ASSERT_TRUE(TProgramRun::WaitFor([&w] { return Focus() == w->ListBoxValitut; }));
    QTest::keyClick(w->ListBoxValitut, Qt::Key_Down);
    EXPECT_EQ(w->ListBoxValitut->currentRow(), 1);

    // The list's popup, and Escape closes it.
    QTest::keyClick(w->ListBoxValitut, Qt::Key_F10, Qt::ShiftModifier);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_TRUE(popup && qobject_cast<QMenu*>(popup)) << "Shift+F10 opened no popup";
    QTest::keyClick(popup, Qt::Key_Escape);
    EXPECT_FALSE(QApplication::activePopupWidget());
    ASSERT_TRUE(Activate(w));

    // The unit, its drawing and its air throw.
    PressKeyOf(w->BtnNaytaLaite);
    QPointer<TOnePhaseResultWindow> result;
    ASSERT_TRUE(TProgramRun::WaitFor([&] { return (result = Newest<TOnePhaseResultWindow>(w)) != nullptr; }))
        << "the unit's key opened no result window";
    ASSERT_TRUE(TProgramRun::WaitFor([&result] { return result->FirstShowDone() && !QApplication::activeModalWidget(); }));
    ASSERT_TRUE(Activate(result));
    PressKeyOf(result->BtnMittakuva);
    QPointer<TForm_Mittakuva2> viewer;
    ASSERT_TRUE(TProgramRun::WaitFor([&] { return (viewer = Newest<TForm_Mittakuva2>(result)) != nullptr; }));
    ASSERT_TRUE(Activate(viewer));
    QTest::keyClick(Focus(), Qt::Key_Escape);
    EXPECT_TRUE(TProgramRun::WaitFor([&viewer] { return !viewer || !viewer->isVisible(); })) << "viewer";
    if (auto* throwButton = result->findChild<QToolButton*>("SBtnHeittokuvio");
        throwButton && throwButton->isVisible() && throwButton->isEnabled()) {
      ASSERT_TRUE(Activate(result));
      PressKeyOf(throwButton);
      QPointer<TForm_HeittoKuvio1> pattern;
      ASSERT_TRUE(TProgramRun::WaitFor([&] { return (pattern = Newest<TForm_HeittoKuvio1>(result)) != nullptr; }));
      ASSERT_TRUE(Activate(pattern));
      QTest::keyClick(Focus(), Qt::Key_Escape);
      EXPECT_TRUE(TProgramRun::WaitFor([&pattern] { return !pattern || !pattern->isVisible(); })) << "air throw";
    }
    ASSERT_TRUE(Activate(result));
    QTest::keyClick(Focus(), Qt::Key_Escape);
    EXPECT_TRUE(TProgramRun::WaitFor([&result] { return !result || !result->isVisible(); })) << "result window";

    // The window's dialogs by their keys.
    ASSERT_TRUE(Activate(w));
    DialogOf(w->SBtnToleranssit, "tolerances");
    ASSERT_TRUE(Activate(w));
    DialogOf(w->SBtnTuoteSarjat, "series");
    // (The two-phase window's method button does nothing.)
    if (qobject_cast<TFormLJValinta1*>(w.data())) {
      ASSERT_TRUE(Activate(w));
      DialogOf(w->SBtnValintaTapa, "method");
    }
    ASSERT_TRUE(Activate(w));
    DialogOf(w->BtnLajittelu, "sort");

    // Escape leaves the selection window open; its Close button's key
    // closes it.
    ASSERT_TRUE(Activate(w));
    QTest::keyClick(Focus(), Qt::Key_Escape);
    EXPECT_TRUE(w && w->isVisible()) << "Escape closed the selection window";
    const QString close = w->SBtnSulje->text();
    const qsizetype amp = close.indexOf('&');
    ASSERT_GE(amp, 0) << "no key on " << close.toStdString();
    QTest::keyClick(Focus(), QKeySequence(close.mid(amp + 1, 1).toUpper())[0].key(), Qt::AltModifier);
    EXPECT_TRUE(TProgramRun::WaitFor([&w] { return !w || !w->isVisible(); })) << "selection window";
    if (w) w->close();
  }
}

const TLanguage kLanguages[] = {{"", "English"}, {"/Finnish", "Finnish"}};
INSTANTIATE_TEST_SUITE_P(Languages, KeyboardWalk, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<TLanguage>& info) { return std::string(info.param.Name); });

}  // namespace
