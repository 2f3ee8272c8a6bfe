#pragma once
// The program started for one test as the executable starts it: its own
// user folders (configuration, private folder, PDF folder), a virtual X
// display when Xvfb can be started (else the off-screen platform), the
// application object, the start-up and the shown main window. Modal
// dialogs are answered by the drivers a test queues; any other one (an
// unexpected message box) is noted with its text and closed, so no test
// waits on a dialog. Screenshots of the windows go to screenshots/e2e/ in
// the build folder.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../../platform/tests/TempFolder.h"
#include "VirtualDisplay.h"

class TKDApplication;
class TMainForm_v2;

namespace e2e {

// A language of the program: its first parameter and its name, which
// names the test cases run in it.
struct TLanguage {
  const char* Param;
  const char* Name;
};
inline void PrintTo(const TLanguage& language, std::ostream* os) { *os << language.Name; }

// A field of a selection window by its name and the text typed into it.
struct TTyped {
  const char* Field;
  const char* Text;
};

// Answers one modal dialog: true when the dialog is the one awaited (it
// is then driven and, if still open, rejected).
struct TModalAnswer {
  std::string Name;  // for the failure message
  std::function<bool(QWidget* dialog)> Matches;
  std::function<void(QWidget* dialog)> Drive;
};

class TProgramRun {
 public:
  // firstParam: the program's first parameter ("" or "/Finnish"); screen:
  // the size of the virtual display's screen, panel: the height of the
  // desktop panel along its top edge that windows must leave free.
  explicit TProgramRun(const std::string& firstParam, QSize screen = QSize(1280, 1024), int panel = 0);
  ~TProgramRun();

  TMainForm_v2& Main() const { return *main_; }
  bool OnScreen() const { return !display_.Display().empty(); }
  const std::string& PdfFolder() const { return pdf_; }
  // A file name in the test's own folder.
  std::string File(const std::string& name) const { return home_.File(name); }

  // Queues the answer of the next modal dialog.
  template <typename T>
  void Answer(const std::string& name, std::function<void(T*)> drive) {
    answers_.push_back({name, [](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
                        [drive](QWidget* w) { drive(qobject_cast<T*>(w)); }});
  }
  // Answers every dialog of type T that opens while none is awaited (a
  // notes window that opens when the alternative has notes).
  template <typename T>
  void AnswerEach(const std::string& name, std::function<void(T*)> drive) {
    standing_.push_back({name, [](QWidget* w) { return qobject_cast<T*>(w) != nullptr; },
                         [drive](QWidget* w) { drive(qobject_cast<T*>(w)); }});
  }
  // Answers still queued (awaited dialogs that never opened).
  std::vector<std::string> Unanswered() const;
  // The dialogs that opened unawaited, with their texts.
  const std::vector<std::string>& Unexpected() const { return unexpected_; }

  // Runs `each` on every pending event pass until `done` holds or the time
  // is up; true when it held.
  static bool WaitFor(const std::function<bool()>& done, int milliseconds = 5000);

  // Saves the window as screenshots/e2e/<name>.png (the picture the
  // platform draws of it) and checks that it is not blank.
  void Screenshot(QWidget* window, const std::string& name) const;

  // The PDF files written so far, oldest first, and the text of one.
  std::vector<std::string> PdfFiles() const;
  static std::string PdfText(const std::string& file);

 private:
  void Poll();
  // Drives the dialog with the answer, closing it after when still open.
  void Drive(const TModalAnswer& answer, QWidget* modal);
  // While an answer drives its dialog: a message box over it, not itself
  // driven, is unexpected.
  void PollWhileDriving();
  // Notes an unawaited dialog with what it says, then closes it.
  void NoteAndClose(QWidget* modal);

  platform_test::TempFolder home_;
  std::unique_ptr<platform_test::EnvScope> xdg_, homeEnv_, pdfEnv_, displayEnv_, platformEnv_;
  std::string pdf_;
  kdtest::VirtualDisplay display_;
  int argc_ = 1;
  char arg0_[8] = "kaldora";
  char* argv_[2] = {arg0_, nullptr};
  std::unique_ptr<TKDApplication> app_;
  std::unique_ptr<TMainForm_v2> main_;
  std::deque<TModalAnswer> answers_;
  std::vector<TModalAnswer> standing_;
  std::vector<std::string> unexpected_;
  QTimer* watch_ = nullptr;
  QTimer* nested_ = nullptr;
  std::vector<QWidget*> driven_;  // the dialogs answers drive now, innermost last
};

}  // namespace e2e
