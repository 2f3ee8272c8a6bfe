// The notes window of every result window on a real X display with a
// window manager (Xvfb and openbox), as the user sees it: each result
// window, opened from a selection window at the screen's left edge, in its
// middle or at its right edge, in English and in Russian, opens its notes
// on itself, under its head, so that its buttons, designation and price
// stay in sight, in the same place each time. The screen is saved as
// screenshots/notes/<language>_<kind>_<place>.png in the build folder.
// Without Xvfb or openbox the test is skipped.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "../../../../platform/tests/TempFolder.h"
#include "../tests/LanguageWalk.h"
#include "../tests/NotesWatch.h"
#include "../../../foundation/forms/screentests/ScreenApp.h"
#include "ShowErrForms.h"
#include "StartUp.h"
#include "UIForms.h"
#include "VirtualDisplay.h"


namespace {

// Where a notes window stood, and the screen with it, once the window
// manager has framed it.
struct TSeenNotes {
  QRect Frame;
  QImage Screen;
  int Count = 0;
};

TEST(NotesOnScreen, EachResultWindowOpensItsNotesOnItselfUnderItsHeadInOnePlace) {
  ASSERT_EQ(Glossa_LibraryStatus(), 0);
  kdtest::VirtualDisplay xvfb(1280, 1024);
  if (xvfb.Display().empty()) GTEST_SKIP() << "no virtual X server (Xvfb) could be started";
  if (!xvfb.StartWindowManager()) GTEST_SKIP() << "no window manager (openbox) could be started";
  TScreenApp app(xvfb);
  ASSERT_TRUE(TScreenApp::OnX());
  InstallQtMessageSink();
  std::filesystem::create_directories("screenshots/notes");

  TSeenNotes seen;
  QTimer watch;
  watch.setInterval(20);
  const TFormShowErrors* waitingFor = nullptr;
  QElapsedTimer waited;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* notes = qobject_cast<TFormShowErrors*>(QApplication::activeModalWidget());
    if (!notes || !notes->isVisible()) return;
    if (notes != waitingFor) {
      waitingFor = notes;
      waited.start();
    }
    // Framed: the manager's title bar stands above the client area; one
    // that is not framed in time is read as it stands, and the test reads
    // the place it got.
    if (notes->frameGeometry().height() <= notes->height() && waited.elapsed() < 10000) return;
    QTest::qWait(300);
    seen.Frame = notes->frameGeometry();
    seen.Screen = notes->screen()->grabWindow(0).toImage();
    ++seen.Count;
    notes->reject();
  });
  watch.start();

  const walk::TLanguage languages[] = {walk::kLanguages[0], walk::kLanguages[3]};
  for (const walk::TLanguage& language : languages) {
    walk::UseLanguage(language);
    for (const walk::TKindInfo& kind : walk::kKinds) {
      std::unique_ptr<walk::TSelection> selection = walk::Select(kind.Kind);
      TResultRec1& rec = selection->Rec;
      ASSERT_NE(rec.ValintaRec.Virheet, nullptr);
      rec.ValintaRec.Virheet->Add(2108);
      // The selection window the result window opens from, at three places.
      const struct {
        const char* Name;
        QPoint At;
      } places[] = {{"left", {0, 40}}, {"middle", {330, 300}}, {"right", {660, 120}}};
      QPoint relative;  // the notes' frame from the result window's frame
      for (const auto& place : places) {
        SCOPED_TRACE(std::string(language.Name) + " " + kind.Name + " " + place.Name);
        QWidget owner;
        owner.setWindowTitle("selection");
        owner.resize(620, 560);
        owner.move(place.At);
        owner.show();
        // A manager that maps no window at all (it starts late on a busy
        // machine) leaves nothing to see here.
        if (!QTest::qWaitForWindowExposed(&owner, 20000)) {
          if (relative.isNull() && &kind == &walk::kKinds[0] && &language == &languages[0])
            GTEST_SKIP() << "the window manager mapped no window";
          FAIL() << "the selection window was not mapped";
        }
        seen.Count = 0;
        TOnePhaseResultWindow* w = walk::OpenResultWindow(kind.Kind, &owner, rec);
        ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Count == 1; }, 20000)) << "the notes open on show";
        // On the result window, under its head, in the same place each time.
        const QPoint here = ExpectNotesUnderHead(w, seen.Frame);
        if (relative.isNull()) relative = here;
        EXPECT_LE((here - relative).manhattanLength(), 1);
        EXPECT_TRUE(seen.Screen.save(QString::fromStdString(std::string("screenshots/notes/") + language.Name + "_" +
                                                            kind.Name + "_" + place.Name + ".png")));
        QTest::mouseClick(w->BtnNaytaVirheet, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return seen.Count == 2; }, 20000));
        EXPECT_LE((ExpectNotesUnderHead(w, seen.Frame) - relative).manhattanLength(), 1) << "from the notes button";
        w->close();
        QApplication::processEvents();
      }
    }
    while (DrawingDBHandle() >= 0) CloseDrawingDB();
    walk::LeaveLanguage();
  }
}

}  // namespace
