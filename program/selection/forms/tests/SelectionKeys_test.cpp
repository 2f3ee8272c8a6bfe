// The one-phase selection window driven from the keyboard alone: the duty
// typed at once replaces the values shown and a key that would make a
// number the field cannot hold is refused; one duty gives one list
// whatever was done in the window before (a changed sort key, dialogs left
// with Escape); the list's popup opens on Shift+F10 and its commands, the
// running cost of the unit among them, are reached by keys; dialogs open
// on their first field and the focus comes back to where it was; Tab goes
// down the left column before the right one.
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../../foundation/forms/tests/FormsTestSupport.h"
#include "NumEdit.h"
#include "PLCSelF1.h"
#include "SelectionDialog.h"
#include "SelectionFormsTestSupport.h"
#include "UIForms.h"
#include "WindowKeys.h"

namespace {

class SelectionKeys : public TSampleCatalogueTest {
 protected:
  void SetUp() override {
    TSampleCatalogueTest::SetUp();
    InstallApplicationExceptionHandler();
    TOnePhaseOpeners openers;
    openers.RunCostOfUnit = [this](QWidget*, TLCCParams&, const std::string& title) { costOfUnit.push_back(title); };
    openers.RunCostParams = [this](QWidget*, TLCCParams&) {
      ++costOfParams;
      return false;
    };
    SetOnePhaseOpeners(openers);
  }
  void TearDown() override {
    SetOnePhaseOpeners({});
    TSampleCatalogueTest::TearDown();
  }

  // The window shown and active, as the main window opens it.
  static void Open(TFormLJValinta1& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QApplication::processEvents();
  }

  // Waits until the window is active again with one of its controls
  // focused (after a dialog has closed); true when it is. The window
  // system gives the window back its activation when its dialog closes,
  // the off-screen platform does not: the test does it for it.
  static bool BackIn(QWidget& w) {
    if (!QApplication::activeModalWidget() && !QApplication::activeWindow()) w.activateWindow();
    return QTest::qWaitFor(
        [&w] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == &w; }, 3000);
  }

  // F12 where the focus is; the number of lines listed.
  static int Run(TFormLJValinta1& w) {
    EXPECT_TRUE(BackIn(w));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    return w.ListBoxValitut->count();
  }

  // Runs `drive` on the next modal dialog that the keys open, then
  // presses Escape in it unless drive closed it. The dialog of a button's
  // key opens once the button's press has been shown: Answered() waits
  // for it.
  void OnModal(std::function<void(QWidget*)> drive) {
    answered_ = std::make_shared<bool>(false);
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, drive, done = answered_] {
      QWidget* dialog = QApplication::activeModalWidget();
      // Once it is active: the keys go to its focused control.
      if (!dialog || !dialog->isActiveWindow()) return;
      poll->stop();
      poll->deleteLater();
      if (drive) drive(dialog);
      if (QApplication::activeModalWidget() == dialog) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      *done = true;
    });
    poll->start();
  }
  bool Answered() const {
    return QTest::qWaitFor([done = answered_] { return *done && !QApplication::activeModalWidget(); }, 3000);
  }
  std::shared_ptr<bool> answered_;

  std::vector<std::string> costOfUnit;
  int costOfParams = 0;
  TCapturedMessages messages;
};

// A liquid-cooler duty typed field by field from the focus the window
// opens with, Tab between the fields.
void TypeDuty(const char* capacity, const char* maxLp) {
  QTest::keyClicks(QApplication::focusWidget(), capacity);
  // Capacity, air temperature, humidity, then the sound level.
  for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClicks(QApplication::focusWidget(), maxLp);
}

}  // namespace

TEST_F(SelectionKeys, TheDutyTypedAtOnceReplacesTheValuesShownAndWrongNumbersAreRefused) {
  TFormLJValinta1 w(nullptr, 1);
  Open(w);
  ASSERT_EQ(QApplication::focusWidget(), w.EdNum_P_haluttu);
  EXPECT_EQ(w.EdNum_P_haluttu->selectedText(), w.EdNum_P_haluttu->text()) << "the first field opens selected";
  QTest::keyClicks(w.EdNum_P_haluttu, "15");
  EXPECT_EQ(w.EdNum_P_haluttu->text().toStdString(), "15");

  // Tab selects the next field's text; keys that would make no number of
  // the field are dropped, those that do are taken.
  // (past the capacity kind).
  for (int i = 0; i < 2; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), w.EdNum_T1_i);
  EXPECT_EQ(w.EdNum_T1_i->selectedText(), w.EdNum_T1_i->text());
  struct TCase {
    TNumEdit* Field;
    const char* Keys;
    const char* Text;
  } cases[] = {
      {w.EdNum_P_haluttu, "4.00015", "4.000"},  // three decimals at most
      {w.EdNum_P_haluttu, "4.5.1", "4.51"},     // one separator
      {w.EdNum_T1_i, "-2-5", "-25"},            // a sign only in front
      {w.EdNum_T1_i, "-2.55", "-2.5"},
      {w.EdNum_RH1_i, "85.5", "855"},  // a whole-number field takes no separator
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Keys);
    c.Field->clear();
    QTest::keyClicks(c.Field, c.Keys);
    EXPECT_EQ(c.Field->text().toStdString(), c.Text);
  }
  // A paste is held to the same rule.
  w.EdNum_P_haluttu->clear();
  w.EdNum_P_haluttu->insert("1.23456");
  EXPECT_NE(w.EdNum_P_haluttu->text().toStdString(), "1.23456");
}

TEST_F(SelectionKeys, OneDutyGivesOneListWhateverWasDoneInTheWindowBefore) {
  TFormLJValinta1 w(nullptr, 0);
  Open(w);
  w.DefRec().SarjaSet = w.DefRec().SallitutSarjatSet;
  // A sound limit that some units of the sample catalogue keep only at
  // the nominal point.
  TypeDuty("350", "65");
  const int first = Run(w);
  ASSERT_GT(first, 0);

  struct TAction {
    const char* Name;
    std::function<void()> Keys;
  } actions[] = {
      {"the other observation point left with Escape",
       [&] {
         w.RBMuuTP->setFocus(Qt::TabFocusReason);
         OnModal(nullptr);
         QTest::keyClick(w.RBMuuTP, Qt::Key_Space);
         EXPECT_TRUE(w.RBNimellisTP->isChecked());
       }},
      {"the tolerances left with Escape",
       [&] {
         OnModal(nullptr);
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
       }},
      {"the method left with Escape",
       [&] {
         OnModal(nullptr);
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
       }},
      {"another sort key chosen",
       [&] {
         w.ListBoxValitut->setFocus(Qt::TabFocusReason);
         OnModal([](QWidget* dialog) {
           QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
           QTest::keyClick(dialog, Qt::Key_Return);
         });
         QTest::keyClick(w.ListBoxValitut, Qt::Key_O, Qt::AltModifier);
       }},
  };
  for (const TAction& a : actions) {
    SCOPED_TRACE(a.Name);
    ASSERT_TRUE(BackIn(w));
    a.Keys();
    ASSERT_TRUE(Answered());
    ASSERT_TRUE(BackIn(w));
    w.EdNum_P_haluttu->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Run(w), first);
  }
  EXPECT_TRUE(w.InputRec().Lp_NimellisPiste);
}

TEST_F(SelectionKeys, TheListsPopupAndCommandsAreReachedByKeys) {
  TFormLJValinta1 w(nullptr, 0);
  Open(w);
  TypeDuty("350", "80");
  ASSERT_GT(Run(w), 1);
  ASSERT_EQ(QApplication::focusWidget(), w.ListBoxValitut);
  QTest::keyClick(w.ListBoxValitut, Qt::Key_Down);
  EXPECT_EQ(w.ListBoxValitut->currentRow(), 1);

  // Shift+F10 opens the list's popup as the Menu key does; its running
  // cost is the unit's.
  QMenu* popup = w.ListPopup;
  QTest::keyClick(w.ListBoxValitut, Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_TRUE(popup->isVisible());
  popup->setActiveAction(w.Kustannuslaskenta2);
  QTest::keyClick(popup, Qt::Key_Return);
  ASSERT_EQ(costOfUnit.size(), 1u) << "the popup did not run the unit's running cost";
  // The off-screen platform leaves the closed popup the active window.
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));

  // Energy from the keyboard with the list focused: the unit's running
  // cost, by the button's key and by the Selection menu.
  w.ListBoxValitut->setFocus(Qt::TabFocusReason);
  QTest::keyClick(w.ListBoxValitut, Qt::Key_E, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([this] { return costOfUnit.size() == 2; }, 2000));
  w.Kustannuslaskenta1->trigger();
  EXPECT_EQ(costOfUnit.size(), 3u) << "the menu's running cost with the list focused";
  EXPECT_EQ(costOfParams, 0);
  // From a field: the parameters only.
  ASSERT_TRUE(BackIn(w));
  w.EdNum_T1_i->setFocus(Qt::TabFocusReason);
  w.Kustannuslaskenta1->trigger();
  EXPECT_EQ(costOfParams, 1);
}

TEST_F(SelectionKeys, DialogsOpenOnTheirFirstFieldAndTheFocusComesBack) {
  TFormLJValinta1 w(nullptr, 0);
  Open(w);
  TypeDuty("350", "80");
  ASSERT_GT(Run(w), 1);
  // The dialog opened and whether it opened on one of its buttons.
  QWidget* opened = nullptr;
  bool onButton = true;
  std::string focused;
  auto look = [&](QWidget* dialog) {
    opened = dialog;
    QWidget* focus = QApplication::focusWidget();
    focused = focus ? focus->objectName().toStdString() : "nothing";
    auto* d = qobject_cast<TSelectionDialog*>(dialog);
    onButton = !d || focus == d->OKBtn || focus == d->CancelBtn || !focus || focus->window() != dialog;
  };
  struct TDialog {
    const char* Name;
    Qt::Key Key;
  } dialogs[] = {{"tolerances", Qt::Key_T}, {"method", Qt::Key_M}, {"series", Qt::Key_I}};
  for (const TDialog& d : dialogs) {
    SCOPED_TRACE(d.Name);
    w.ListBoxValitut->setFocus(Qt::TabFocusReason);
    opened = nullptr;
    OnModal(look);
    QTest::keyClick(w.ListBoxValitut, d.Key, Qt::AltModifier);
    ASSERT_TRUE(Answered());
    ASSERT_NE(opened, nullptr);
    EXPECT_FALSE(onButton) << "the dialog opened on " << focused;
    EXPECT_TRUE(BackIn(w));
    EXPECT_EQ(QApplication::focusWidget(), w.ListBoxValitut) << "the focus came back to the list";
  }
  // Down moves the list again.
  const int row = w.ListBoxValitut->currentRow();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(w.ListBoxValitut->currentRow(), row + 1);

  // Tab reads the left column down to the sound group before the fluid's.
  std::vector<QWidget*> order;
  w.EdNum_P_haluttu->setFocus(Qt::TabFocusReason);
  for (QWidget* f = w.EdNum_P_haluttu; order.size() < 8; f = QApplication::focusWidget()) {
    order.push_back(f);
    QTest::keyClick(f, Qt::Key_Tab);
  }
  const std::vector<QWidget*> expected = {w.EdNum_P_haluttu, w.EdNum_T1_i,    w.EdNum_RH1_i,
                                          w.EdNum_Max_Lp,    w.RBNimellisTP,  w.ComboBoxLiuos,
                                          w.EdNum_LiuosPitoisuus, w.EdNum_T1_p};
  EXPECT_EQ(order, expected);
}
