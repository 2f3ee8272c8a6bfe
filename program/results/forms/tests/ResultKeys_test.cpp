// The result window of each product kind and its drawing viewer driven
// from the keyboard, in each of the program's languages: every button of the window
// has a key of its own, Return presses the focused button, Tab goes along
// the button bar as it reads, and Escape closes the viewer and the window.
// Each window is kept with its focused button as
// screenshots/keys/<language>_<kind>.png of the build folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <string>
#include <vector>

#include "Form_Mittakuva2.h"
#include "LanguageWalk.h"
#include "NotesWatch.h"
#include "ResultWindow1.h"
#include "WidgetLayoutCheck.h"

namespace {

using namespace walk;

// Each visible button of the window that Alt and a letter do not reach.
std::vector<std::string> ButtonsWithoutKey(const QWidget* window) {
  std::vector<std::string> faults;
  for (const QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
    if (b->window() != window || !b->isVisibleTo(window) || b->text().isEmpty()) continue;
    if (QKeySequence::mnemonic(b->text()).isEmpty())
      faults.push_back(kdtest::DescribeWidget(b) + " has no key of its own");
  }
  return faults;
}

class ResultKeys : public TLanguageWindowsTest {
 protected:
  static void Keys(QWidget* window, const std::string& name) {
    SCOPED_TRACE(name);
    for (const std::string& f : ButtonsWithoutKey(window)) ADD_FAILURE() << f;
    for (const std::string& f : kdtest::AcceleratorFaults(window)) ADD_FAILURE() << f;
  }
};

TEST_P(ResultKeys, TheWindowsOfAUnitAnswerTheirKeys) {
  for (const TKindInfo& kind : kKinds) {
    SCOPED_TRACE(kind.Name);
    const auto selection = Select(kind.Kind);
    if (selection->List()->Count() == 0) continue;
    TNotesWatch notes;
    QPointer<TOnePhaseResultWindow> w = OpenResultWindow(kind.Kind, selection->Rec);
    ASSERT_TRUE(w);
    ASSERT_TRUE(QTest::qWaitFor([&w] { return w->FirstShowDone(); }, 5000));
    QApplication::processEvents();
    Keys(w, "result window");
    EXPECT_TRUE(w->testAttribute(Qt::WA_KeyboardFocusChange)) << "the focus is marked from the start";

    // Tab along the bar as it reads: Print, Dimension drawing, the air
    // throw where the window has it, Close.
    std::vector<QWidget*> bar = {w->SBtnTulosta, w->BtnMittakuva};
    if (auto* throwButton = w->findChild<QToolButton*>("SBtnHeittokuvio"); throwButton && throwButton->isVisible())
      bar.push_back(throwButton);
    bar.push_back(w->SBtnSulje);
    auto nextStop = [](QWidget* from) {
      QWidget* next = from->nextInFocusChain();
      while (next != from && (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisible() || !next->isEnabled()))
        next = next->nextInFocusChain();
      return next;
    };
    for (size_t i = 0; i + 1 < bar.size(); ++i) EXPECT_EQ(nextStop(bar[i]), bar[i + 1]) << i;

    // Return on the focused Dimension drawing opens the viewer; Escape
    // closes it.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->BtnMittakuva->setFocus(Qt::TabFocusReason);
    // The focus mark as it is drawn: screenshots/keys/<language>_<kind>.png.
    EXPECT_TRUE(kdtest::SaveScreenshot(w, "keys", std::string(GetParam().Name) + "_" + kind.Name));
    QTest::keyClick(w->BtnMittakuva, Qt::Key_Return);
    QPointer<TForm_Mittakuva2> viewer = w->findChild<TForm_Mittakuva2*>();
    ASSERT_TRUE(viewer) << "Return did not press Dimension drawing";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    Keys(viewer, "drawing viewer");
    viewer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : viewer.data(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&viewer] { return !viewer || !viewer->isVisible(); }, 2000))
        << "Escape did not close the viewer";

    // Escape closes the result window.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.data(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&w] { return !w; }, 2000)) << "Escape did not close the result window";
    if (w) w->close();
    QApplication::processEvents();
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, ResultKeys, ::testing::ValuesIn(kLanguages), LanguageName);

}  // namespace
