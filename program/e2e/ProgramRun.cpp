/*
 * Runs the program's main window inside a test process, with a home, configuration and PDF folder
 * of its own, and answers the modal dialogs that open. The environment is set first, then the
 * application object is built, then two timers start, and only then the main window. One timer
 * matches the active modal against the queued answers and then the standing ones; the other looks
 * after message boxes that open while an answer is at work. A dialog without an answer is noted
 * and closed so the run can go on, and the destructor turns these notes and the leftover answers
 * into test failures.
 */
#include "ProgramRun.h"

#include <QAbstractButton>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>

#include "Glossa.h"
#include "KaldoraStart.h"
#include "KdTestEnv.h"
#include "MainForm_v2.h"
#include "PTypes.h"
#include "PUIGlob.h"
#include "StartUp.h"
#include "UIForms.h"
#include "UserLocale.h"
#include "platform/Locale.h"

namespace fs = std::filesystem;

namespace e2e {

TProgramRun::TProgramRun(const std::string& firstParam, QSize screen, int panel)
    : display_(screen.width(), screen.height(), panel) {
  using platform_test::EnvScope;
  // The user's configuration: the program's own INI file puts the private
  // folder into the test's folder.
  fs::create_directories(home_.File("config/Kaldora"));
  fs::create_directories(home_.File("private"));
  fs::create_directories(home_.File("pdf"));
  platform_test::WriteText(home_.File("config/Kaldora/kaldora.INI"),
                           "[DataBase]\nPrivDB_Path=" + home_.File("private") + "\n");
  xdg_ = std::make_unique<EnvScope>("XDG_CONFIG_HOME", home_.File("config"));
  homeEnv_ = std::make_unique<EnvScope>("HOME", home_.Path());
  pdf_ = home_.File("pdf");
  pdfEnv_ = std::make_unique<EnvScope>("KD_PRINT_PDF_DIR", pdf_);
  if (OnScreen()) {
    displayEnv_ = std::make_unique<EnvScope>("DISPLAY", display_.Display());
    platformEnv_ = std::make_unique<EnvScope>("QT_QPA_PLATFORM", "xcb");
  } else {
    platformEnv_ = std::make_unique<EnvScope>("QT_QPA_PLATFORM", "offscreen");
  }

  // A run in a user's locale needs that locale on the machine.
  if (const char* locale = std::getenv("LC_ALL"); locale && *locale) kdtest::RequireLocale(locale);
  EXPECT_EQ(Glossa_LibraryStatus(), 0) << "the language database beside libglossa32.so did not open";
  // The application object of a fresh process finds the C library's
  // locale set from the environment: Qt sets it at the first one in a
  // process only, so each run sets it as that one does.
  std::setlocale(LC_ALL, "");
  // Qt picks its platform plugin while this object is constructed, so QT_QPA_PLATFORM and DISPLAY
  // must be set by now.
  app_ = std::make_unique<TKDApplication>(argc_, argv_);
  watch_ = new QTimer(app_.get());
  watch_->setInterval(20);
  QObject::connect(watch_, &QTimer::timeout, [this] { Poll(); });
  // Started before the main window, so a dialog that runs its event loop during start-up is
  // answered too.
  watch_->start();
  // A message box that an answer's click opens (an error) runs its own loop
  // inside the answer: a timer of its own notes and closes it.
  nested_ = new QTimer(app_.get());
  nested_->setInterval(20);
  QObject::connect(nested_, &QTimer::timeout, [this] { PollWhileDriving(); });
  nested_->start();
  main_ = StartKaldora(firstParam, kdtest::ProgramDir() + "/kaldora", "tester");
  EXPECT_TRUE(QTest::qWaitForWindowExposed(main_.get(), 5000));
}

TProgramRun::~TProgramRun() {
  // Widgets must be gone before the application object is, so the main window goes first and app_
  // last.
  main_.reset();
  // The windows nobody owns (a window owned by another goes with it).
  QList<QPointer<QWidget>> unowned;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (!w->parentWidget()) unowned.append(w);
  // Deleting one window may take another in the list with it; its QPointer is then null and the
  // delete does nothing.
  for (const QPointer<QWidget>& w : unowned) delete w.data();
  delete watch_;
  delete nested_;
  app_.reset();
  ReleaseTextBinding();
  Glossa_SelectLng(GLOSSA_LNG_DEFAULT);
  SetMarket(TMarket::Other);
  for (const std::string& text : unexpected_) ADD_FAILURE() << "a dialog opened unawaited: " << text;
  for (const std::string& name : Unanswered()) ADD_FAILURE() << "awaited dialog never opened: " << name;
}

// An answer leaves the queue when its dialog matches, so what remains was never met. Standing
// answers are not counted and may go unused.
std::vector<std::string> TProgramRun::Unanswered() const {
  std::vector<std::string> names;
  for (const TModalAnswer& a : answers_) names.push_back(a.Name);
  return names;
}

void TProgramRun::Poll() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || !modal->isVisible()) return;
  // Only the front of the queue is compared, so order matters: with A and B queued, a dialog for B
  // that opens first is left to the standing answers or closed as unexpected.
  if (!answers_.empty() && answers_.front().Matches(modal)) {
    TModalAnswer answer = std::move(answers_.front());
    answers_.pop_front();
    Drive(answer, modal);
    return;
  }
  for (const TModalAnswer& answer : standing_) {
    if (!answer.Matches(modal)) continue;
    Drive(answer, modal);
    return;
  }
  NoteAndClose(modal);
}

void TProgramRun::Drive(const TModalAnswer& answer, QWidget* modal) {
  driven_.push_back(modal);
  answer.Drive(modal);
  // The pointer comparison comes first because the answer may have destroyed the dialog; a modal
  // left open would be taken for a new one at the next tick.
  if (QApplication::activeModalWidget() == modal && modal->isVisible()) modal->close();
  driven_.pop_back();
}

void TProgramRun::PollWhileDriving() {
  if (driven_.empty()) return;
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  // A box that is itself being answered is in driven_ and is left alone; only one opened on top of
  // it or of another dialog is closed.
  if (box && box->isVisible() && std::find(driven_.begin(), driven_.end(), box) == driven_.end()) NoteAndClose(box);
}

void TProgramRun::NoteAndClose(QWidget* modal) {
  std::string text = StdStr(modal->windowTitle());
  if (auto* box = qobject_cast<QMessageBox*>(modal)) text += ": " + StdStr(box->text());
  // A message box has given its text already; another dialog is described by its labels, as in
  // "QDialog Setup | Name | Path".
  for (QLabel* label : modal->findChildren<QLabel*>())
    if (!qobject_cast<QMessageBox*>(modal) && !label->text().isEmpty()) text += " | " + StdStr(label->text());
  unexpected_.push_back(std::string(modal->metaObject()->className()) + " " + text);
  if (auto* dialog = qobject_cast<QDialog*>(modal)) {
    dialog->reject();
  } else {
    modal->close();
  }
}

// The condition is tested before the clock, so one that already holds succeeds even with a limit
// of 0. Events run between tests, which lets the timers answer dialogs meanwhile.
bool TProgramRun::WaitFor(const std::function<bool()>& done, int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > milliseconds) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QTest::qWait(10);
  }
  return true;
}

void TProgramRun::Screenshot(QWidget* window, const std::string& name) const {
  ASSERT_NE(window, nullptr) << name;
  QApplication::processEvents();
  const QImage image = window->grab().toImage();
  ASSERT_FALSE(image.isNull()) << name;
  bool varied = false;
  // Samples every third pixel in both directions against the top left one and stops at the first
  // difference; a width of 10 is read at x = 0, 3, 6 and 9.
  for (int y = 0; y < image.height() && !varied; y += 3)
    for (int x = 0; x < image.width() && !varied; x += 3) varied = image.pixel(x, y) != image.pixel(0, 0);
  EXPECT_TRUE(varied) << name << ": the window is drawn in one colour";
  fs::create_directories("screenshots/e2e");
  EXPECT_TRUE(image.save(QString::fromStdString("screenshots/e2e/" + name + ".png"), "PNG")) << name;
}

std::vector<std::string> TProgramRun::PdfFiles() const {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(pdf_))
    if (entry.path().extension() == ".pdf") files.push_back(entry.path().string());
  // Directory iteration has no specified order; sorting gives tests a stable one.
  std::sort(files.begin(), files.end());
  return files;
}

std::string TProgramRun::PdfText(const std::string& file) {
  // The final dash sends the text to standard output instead of a file beside the PDF.
  return kdtest::RunCommand("pdftotext -layout '" + file + "' -");
}

}  // namespace e2e
