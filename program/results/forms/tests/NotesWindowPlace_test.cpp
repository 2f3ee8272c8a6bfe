// Where the notes window of each result window opens, off screen: on its
// result window, across its middle and just under its head (button bar,
// designation, price, running cost), so that the window's buttons stay
// free, in the same place on the window whether it stands at the screen's
// edge or in its middle, on show as from its notes button. The screen test
// (screentests/NotesWindowScreen_test) holds the same under a window
// manager.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>

#include "LanguageWalk.h"
#include "NotesWatch.h"
#include "ResultWindow1.h"

namespace {

class NotesWindowPlace : public walk::TLanguageWindowsTest {};

TEST_P(NotesWindowPlace, EveryResultWindowOpensItsNotesUnderItsHeadInOnePlace) {
  QRect notes;
  TNotesWatch watch([&notes](TFormShowErrors* n) { notes = n->frameGeometry(); });
  for (const walk::TKindInfo& kind : walk::kKinds) {
    std::unique_ptr<walk::TSelection> selection = walk::Select(kind.Kind);
    ASSERT_NE(selection->Rec.ValintaRec.Virheet, nullptr);
    selection->Rec.ValintaRec.Virheet->Add(2108);
    QPoint relative;  // the notes' frame from the result window's
    // The result window at the screen's top left corner, in its middle and
    // at its bottom right corner.
    for (double at : {0.0, 0.5, 1.0}) {
      SCOPED_TRACE(std::string(kind.Name) + " at " + std::to_string(at));
      TOnePhaseResultWindow* w = walk::OpenResultWindow(kind.Kind, nullptr, selection->Rec);
      const QRect area = w->screen()->availableGeometry();
      w->move(area.left() + static_cast<int>(at * std::max(0, area.width() - w->frameGeometry().width())),
              area.top() + static_cast<int>(at * std::max(0, area.height() - w->frameGeometry().height())));
      const int opened = watch.Opened;
      ASSERT_TRUE(QTest::qWaitFor([&] { return watch.Opened == opened + 1; }, 3000)) << "the notes open on show";
      const QPoint here = ExpectNotesUnderHead(w, notes);
      if (relative.isNull()) relative = here;
      EXPECT_EQ(here, relative) << "the same place on the window wherever it stands";
      QTest::mouseClick(w->BtnNaytaVirheet, Qt::LeftButton);
      ASSERT_EQ(watch.Opened, opened + 2);
      EXPECT_EQ(ExpectNotesUnderHead(w, notes), relative) << "from the notes button";
      w->close();
      QApplication::processEvents();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, NotesWindowPlace,
                         ::testing::Values(walk::kLanguages[0], walk::kLanguages[3]), walk::LanguageName);

}  // namespace
