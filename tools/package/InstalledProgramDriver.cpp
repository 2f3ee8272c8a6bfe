// Drives an installed Kaldora from inside its own process, as a user would:
// loaded into the program with LD_PRELOAD, it waits for the main window,
// takes its screenshot and the screen's, opens the liquid-cooler selection,
// ticks a series, chooses the constant fluid flow and the capacity
// tolerances, types a duty, runs the selection over the catalogue, saves
// the case as a project file in the folder the save dialog offers and
// ends the program from its main window.
//
// The installed program exports none of its own symbols, so the driver
// knows its windows only through Qt's meta-object data: class names
// (QObject::inherits) and object names. Modal dialogs are answered by a
// timer that looks for them while the program's own loops run, as the
// end-to-end tests do.
//
// KD_DRIVE_SERIES names the series to select from (its code or its name).
// KD_DRIVE_OUT names the folder for the report ("report.txt", one
// "key=value" a line, "result=passed" last) and the screenshots. Any
// failure writes "failure=<why>" and ends the process at once with
// exit code 1.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <clocale>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <string>

namespace {

std::string g_out;
std::ofstream g_report;

std::string Std(const QString& s) { return s.toStdString(); }

void Report(const std::string& key, const std::string& value) {
  std::string oneLine = value;
  for (char& c : oneLine)
    if (c == '\n' || c == '\r') c = ' ';
  g_report << key << "=" << oneLine << "\n";
  g_report.flush();
}

[[noreturn]] void Fail(const std::string& why) {
  Report("failure", why);
  std::_Exit(1);
}

// The newest visible widget of the class (by name), inside `within` when
// given.
QWidget* Find(const char* className, QWidget* within = nullptr) {
  QWidget* found = nullptr;
  for (QWidget* w : QApplication::allWidgets()) {
    if (!w->inherits(className) || !w->isVisible()) continue;
    if (within && w != within && !within->isAncestorOf(w)) continue;
    found = w;
  }
  return found;
}

template <typename T>
T* Child(QWidget* parent, const char* name) {
  T* child = parent->findChild<T*>(name);
  if (!child) Fail(std::string("no ") + name + " in " + parent->metaObject()->className());
  return child;
}

bool WaitFor(const std::function<bool()>& done, int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > milliseconds) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

void Shot(QWidget* window, const std::string& name) {
  QCoreApplication::processEvents();
  if (!window->grab().toImage().save(QString::fromStdString(g_out + "/" + name + ".png"), "PNG"))
    Fail("cannot save the screenshot " + name);
}

// The whole X screen as the display server has it.
void ScreenShot(const std::string& name) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) Fail("no screen");
  if (!screen->grabWindow(0).save(QString::fromStdString(g_out + "/" + name + ".png"), "PNG"))
    Fail("cannot save the screen " + name);
}

// Types text into a field key by key, as a user types it.
void Type(QLineEdit* edit, const std::string& text) {
  edit->setFocus();
  edit->selectAll();
  for (char c : text) {
    const QString s(QChar::fromLatin1(c));
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, s);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, s);
    QApplication::sendEvent(edit, &press);
    QApplication::sendEvent(edit, &release);
  }
}

// A number with the decimal separator of the user's locale, which the
// program takes for its own at start.
std::string Number(std::string text) {
  const char* point = std::localeconv()->decimal_point;
  for (char& c : text)
    if (c == '.' && point && *point) c = *point;
  return text;
}

std::string Caption(const QAbstractButton* b) { return Std(b->text().remove('&')); }

// ---- modal dialogs ----

struct TAnswer {
  const char* ClassName;
  std::function<void(QWidget*)> Drive;
};
std::deque<TAnswer> g_awaited;

void AnswerModal() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || !modal->isVisible()) return;
  // The notes of a run or of a unit: read and closed.
  if (modal->inherits("TFormShowErrors")) {
    Report("notes", Std(modal->windowTitle()));
    static_cast<QDialog*>(modal)->reject();
    return;
  }
  if (!g_awaited.empty() && modal->inherits(g_awaited.front().ClassName)) {
    TAnswer answer = std::move(g_awaited.front());
    g_awaited.pop_front();
    answer.Drive(modal);
    if (QApplication::activeModalWidget() == modal && modal->isVisible()) modal->close();
    return;
  }
  std::string text = std::string(modal->metaObject()->className()) + " " + Std(modal->windowTitle());
  if (auto* box = qobject_cast<QMessageBox*>(modal)) text += ": " + Std(box->text());
  Fail("a dialog opened unawaited: " + text);
}

void Await(const char* className, std::function<void(QWidget*)> drive) {
  g_awaited.push_back({className, std::move(drive)});
}

void ExpectAnswered(const std::string& step) {
  if (!g_awaited.empty()) Fail(step + ": the dialog " + g_awaited.front().ClassName + " never opened");
}

// ---- the run ----

void Drive(QWidget* main) {
  WaitFor([] { return false; }, 300);  // painted on the display
  Report("main.title", Std(main->windowTitle()));
  Report("main.BtnUusiLJValinta", Caption(Child<QAbstractButton>(main, "BtnUusiLJValinta")));
  Report("main.version", Std(Child<QLabel>(main, "LVersion")->text()));
  Report("application.icon", QApplication::windowIcon().isNull() ? "none" : "themed");
  Report("platform", Std(QGuiApplication::platformName()));
  Shot(main, "MainWindow");
  ScreenShot("Screen");

  Child<QAbstractButton>(main, "BtnUusiLJValinta")->click();
  QWidget* w = nullptr;
  if (!WaitFor([&] { return (w = Find("TFormLJValinta1")) != nullptr; }, 10000))
    Fail("the liquid-cooler selection window did not open");
  Report("selection.title", Std(w->windowTitle()));

  // The series of KD_DRIVE_SERIES (its code or name) alone.
  Await("TSeriesDialog", [](QWidget* d) {
    const QString wanted = QString::fromLocal8Bit(qgetenv("KD_DRIVE_SERIES"));
    QAbstractButton* ticked = nullptr;
    for (QCheckBox* box : d->findChildren<QCheckBox*>()) {
      if (!box->objectName().startsWith("ChkBox_Sarja") || !box->isVisible()) continue;
      const bool wants = !ticked && (box->text() == wanted || box->toolTip() == wanted);
      if (box->isChecked() != wants) box->click();
      if (wants) ticked = box;
    }
    if (!ticked) Fail("the series dialog does not list " + Std(wanted));
    Report("series", Caption(ticked));
    Child<QAbstractButton>(d, "OKBtn")->click();
  });
  Child<QAbstractButton>(w, "SBtnTuoteSarjat")->click();
  ExpectAnswered("series");

  Await("TDlgLCLaskTapa", [](QWidget* d) {
    Child<QAbstractButton>(d, "RBtn_VakioVirtaama")->click();
    Child<QAbstractButton>(d, "OKBtn")->click();
  });
  Child<QAbstractButton>(w, "SBtnValintaTapa")->click();
  ExpectAnswered("method");

  Await("TSelectionDialog", [](QWidget* d) {
    Type(Child<QLineEdit>(d, "EdNum_kP_ala"), Number("0.9"));
    Type(Child<QLineEdit>(d, "EdNum_kP_yla"), Number("1.3"));
    Child<QAbstractButton>(d, "OKBtn")->click();
  });
  Child<QAbstractButton>(w, "SBtnToleranssit")->click();
  ExpectAnswered("tolerances");

  const std::pair<const char*, const char*> duty[] = {
      {"EdNum_P_haluttu", "30"}, {"EdNum_T1_i", "25"}, {"EdNum_RH1_i", "40"}, {"EdNum_T1_p", "40"},
      {"EdNum_T2_p", "35"}};
  for (const auto& [field, text] : duty) Type(Child<QLineEdit>(w, field), Number(text));

  QElapsedTimer run;
  run.start();
  Child<QAbstractButton>(w, "SBtnValitse")->click();
  auto* list = Child<QListWidget>(w, "ListBoxValitut");
  if (!WaitFor([&] { return list->count() > 0; }, 120000)) Fail("the selection found no alternative");
  Report("selection.ms", std::to_string(run.elapsed()));
  Report("selection.count", std::to_string(list->count()));
  Report("selection.first", Std(list->item(0)->text()));
  Shot(w, "Selection");

  // Saved as a project file under a name typed into the folder the save
  // dialog offers.
  Await("QFileDialog", [](QWidget* d) {
    auto* dialog = static_cast<QFileDialog*>(d);
    Report("save.folder", Std(dialog->directory().absolutePath()));
    dialog->selectFile("Installed");
    QMetaObject::invokeMethod(dialog, "accept");
  });
  Await("QMessageBox", [](QWidget* d) {
    auto* box = static_cast<QMessageBox*>(d);
    Report("save.message", Std(box->text()));
    box->accept();
  });
  Child<QAction>(w, "Save1")->trigger();
  ExpectAnswered("save");

  Report("result", "passed");
  Child<QAbstractButton>(main, "Button1")->click();
  // Ends the application; should it not, the run has failed.
  QTimer::singleShot(10000, [] { Fail("the program did not end from its main window"); });
}

void Start() {
  const char* out = std::getenv("KD_DRIVE_OUT");
  if (!out || !*out) return;
  g_out = out;
  g_report.open(g_out + "/report.txt", std::ios::trunc);
  auto* watch = new QTimer(QCoreApplication::instance());
  QObject::connect(watch, &QTimer::timeout, [] { AnswerModal(); });
  watch->start(20);
  // The run starts in the program's own message loop: once the main
  // window is shown, the start screen has been freed, and the start-up
  // runs no loop of its own after that.
  auto* start = new QTimer(QCoreApplication::instance());
  QObject::connect(start, &QTimer::timeout, [start] {
    QWidget* main = Find("TMainForm_v2");
    if (!main || Find("TStartScreen")) {
      if (start->property("ticks").toInt() > 1500) Fail("the main window did not open");
      start->setProperty("ticks", start->property("ticks").toInt() + 1);
      return;
    }
    start->stop();
    Drive(main);
  });
  start->start(20);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)
