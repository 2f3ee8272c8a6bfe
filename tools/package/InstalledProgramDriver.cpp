// Drives an installed Kaldora from inside its own process, as a user would:
// loaded into the program with LD_PRELOAD, it waits for the main window,
// takes its screenshot and the screen's, opens the liquid-cooler selection,
// reads its fields, ticks a series, chooses the constant fluid flow and the
// capacity tolerances, types a duty, runs the selection over the catalogue,
// opens the first alternative's result window and prints its data sheet
// with the case saved as a numbered project, saves the case as a project
// file in the folder the save dialog offers, opens that file in a new
// selection window, compares the two windows' fields and ends the program
// from its main window.
//
// The installed program exports none of its own symbols, so the driver
// knows its windows only through Qt's meta-object data: class names
// (QObject::inherits) and object names. Modal dialogs are answered by a
// timer that looks for them while the program's own loops run, as the
// end-to-end tests do. Numbers are typed with the decimal separator of the
// user's locale (LC_ALL, LC_NUMERIC, LANG), as the user would type them.
//
// KD_DRIVE_SERIES names the series to select from (its code or its name).
// KD_DRIVE_OUT names the folder for the report ("report.txt", one
// "key=value" a line, "result=passed" last) and the screenshots;
// KD_DRIVE_PROJECT the name to save the project file under, in the folder
// the save dialog offers, and
// KD_PRINT_PDF_DIR (the program's own setting) the folder the sheet is
// printed into. Any failure writes "failure=<why>" and ends the process at
// once with exit code 1.
//
// KD_DRIVE_SHARED set makes the run of one member of a group that shares
// the project folder: the selection and the sheet printed with the case
// saved as a numbered project as above, then, when it names a numbered
// project ("-3"), that project opened through the project browser of a
// new selection window
// ("shared.listed" reports the browser's rows, "shared.opened" the
// project opened), and the end; KD_DRIVE_SHARED=- opens none.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

std::string g_out;
std::ofstream g_report;
std::string g_step = "start";  // what the run is doing, for a failure report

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
  const std::string point = Std(QLocale::system().decimalPoint());
  std::string typed;
  for (char c : text) typed += c == '.' ? point : std::string(1, c);
  return typed;
}

// The texts of the window's edit fields by their object names.
std::map<std::string, std::string> Fields(QWidget* window) {
  std::map<std::string, std::string> fields;
  for (QLineEdit* edit : window->findChildren<QLineEdit*>())
    if (!edit->objectName().isEmpty()) fields[Std(edit->objectName())] = Std(edit->text());
  return fields;
}

// The visible top-level windows of the class.
std::set<QWidget*> Windows(const char* className) {
  std::set<QWidget*> windows;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->inherits(className) && w->isVisible()) windows.insert(w);
  return windows;
}

// Runs the action and gives the window of the class it opened.
QWidget* Opened(const char* className, const std::function<void()>& action, const std::string& what) {
  const std::set<QWidget*> before = Windows(className);
  action();
  QWidget* opened = nullptr;
  const bool found = WaitFor(
      [&] {
        for (QWidget* w : Windows(className))
          if (!before.count(w)) opened = w;
        return opened != nullptr;
      },
      20000);
  if (!found) Fail(what + " did not open");
  return opened;
}

std::string Caption(const QAbstractButton* b) { return Std(b->text().remove('&')); }

// Types the name into the file dialog's name field and accepts it.
void ChooseInDialog(QFileDialog* dialog, const QString& name) {
  auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
  if (!edit) Fail("the file dialog has no name field");
  edit->setText(name);
  QMetaObject::invokeMethod(dialog, "accept");
  if (dialog->isVisible())
    Fail("the file dialog took no " + Std(name) + " (" + Std(dialog->selectedFiles().join(";")) + ")");
}

// ---- modal dialogs ----

struct TAnswer {
  const char* ClassName;
  std::function<void(QWidget*)> Drive;
};
std::deque<TAnswer> g_awaited;

// What the screen holds at a failure: the modal dialog and its text.
std::string ModalText() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return "no dialog open";
  std::string text = std::string(modal->metaObject()->className()) + " " + Std(modal->windowTitle());
  if (auto* box = qobject_cast<QMessageBox*>(modal)) text += ": " + Std(box->text());
  return text;
}

// The dialogs answered so far; an answer runs from a timer of its own, so
// that a dialog it opens in turn is answered too, and a dialog answered
// stays passed over while it finishes (its own handler may still be
// running after a dialog it opened has closed).
std::vector<QPointer<QWidget>> g_answered;

bool Answered(QWidget* w) {
  for (const QPointer<QWidget>& a : g_answered)
    if (a == w) return true;
  return false;
}

bool AnswerRunning() {
  for (const QPointer<QWidget>& a : g_answered)
    if (a && a->isVisible()) return true;
  return false;
}

void AnswerModal() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || !modal->isVisible() || Answered(modal)) return;
  // The notes of a run or of a unit: read and closed.
  if (modal->inherits("TFormShowErrors")) {
    Report("notes", Std(modal->windowTitle()));
    static_cast<QDialog*>(modal)->reject();
    return;
  }
  if (!g_awaited.empty() && modal->inherits(g_awaited.front().ClassName)) {
    auto answer = std::make_shared<TAnswer>(std::move(g_awaited.front()));
    g_awaited.pop_front();
    g_answered.push_back(modal);
    QPointer<QWidget> target(modal);
    QTimer::singleShot(0, [answer, target] {
      if (!target) return;
      answer->Drive(target);
      if (target && QApplication::activeModalWidget() == target && target->isVisible()) target->close();
    });
    return;
  }
  Fail(g_step + ": a dialog opened unawaited: " + ModalText());
}

void Step(const std::string& step) {
  g_step = step;
  Report("step", step);
}

void Await(const char* className, std::function<void(QWidget*)> drive) {
  g_awaited.push_back({className, std::move(drive)});
}

void ExpectAnswered(const std::string& step) {
  // The last answer may still be running its dialog's own loop.
  WaitFor([] { return g_awaited.empty() && !AnswerRunning(); }, 20000);
  if (!g_awaited.empty())
    Fail(step + ": the dialog " + g_awaited.front().ClassName + " never opened (" + ModalText() + ")");
}

// ---- the run ----

// The series, the method, the tolerances and the duty of the test case
// entered in a liquid-cooler selection window.
void EnterCase(QWidget* w) {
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
  Step("series");
  Child<QAbstractButton>(w, "SBtnTuoteSarjat")->click();
  ExpectAnswered("series");

  Await("TDlgLCLaskTapa", [](QWidget* d) {
    Child<QAbstractButton>(d, "RBtn_VakioVirtaama")->click();
    Child<QAbstractButton>(d, "OKBtn")->click();
  });
  Step("method");
  Child<QAbstractButton>(w, "SBtnValintaTapa")->click();
  ExpectAnswered("method");

  Await("TSelectionDialog", [](QWidget* d) {
    Type(Child<QLineEdit>(d, "EdNum_kP_ala"), Number("0.9"));
    Type(Child<QLineEdit>(d, "EdNum_kP_yla"), Number("1.3"));
    Child<QAbstractButton>(d, "OKBtn")->click();
  });
  Step("tolerances");
  Child<QAbstractButton>(w, "SBtnToleranssit")->click();
  ExpectAnswered("tolerances");

  const std::pair<const char*, const char*> duty[] = {
      {"EdNum_P_haluttu", "60"}, {"EdNum_T1_i", "25"}, {"EdNum_RH1_i", "40"}, {"EdNum_T1_p", "40"},
      {"EdNum_T2_p", "35"}, {"EdNum_Max_dp_p", "50.5"}};
  Step("duty");
  for (const auto& [field, text] : duty) Type(Child<QLineEdit>(w, field), Number(text));
}

void Drive(QWidget* main) {
  WaitFor([] { return false; }, 300);  // painted on the display
  Report("main.title", Std(main->windowTitle()));
  Report("main.BtnUusiLJValinta", Caption(Child<QAbstractButton>(main, "BtnUusiLJValinta")));
  Report("main.version", Std(Child<QLabel>(main, "LVersion")->text()));
  Report("main.font", Std(QFontInfo(Child<QAbstractButton>(main, "BtnUusiLJValinta")->font()).family()));
  Report("application.icon", QApplication::windowIcon().isNull() ? "none" : "themed");
  Report("platform", Std(QGuiApplication::platformName()));
  Report("locale.decimal", Number("."));
  Shot(main, "MainWindow");
  ScreenShot("Screen");

  auto* newSelection = Child<QAbstractButton>(main, "BtnUusiLJValinta");
  QWidget* w = Opened("TFormLJValinta1", [newSelection] { newSelection->click(); }, "the liquid-cooler selection window");
  WaitFor([] { return false; }, 200);
  Report("selection.title", Std(w->windowTitle()));
  for (const auto& [name, text] : Fields(w)) Report("field." + name, text);

  EnterCase(w);
  Step("selection");
  QElapsedTimer run;
  run.start();
  Child<QAbstractButton>(w, "SBtnValitse")->click();
  auto* list = Child<QListWidget>(w, "ListBoxValitut");
  if (!WaitFor([&] { return list->count() > 0; }, 120000)) Fail("the selection found no alternative");
  Report("selection.ms", std::to_string(run.elapsed()));
  Report("selection.count", std::to_string(list->count()));
  Report("selection.first", Std(list->item(0)->text()));
  for (const auto& [name, text] : Fields(w)) Report("selected." + name, text);
  Shot(w, "Selection");

  // The first alternative's data sheet, printed with the case saved as a
  // numbered project of the project folder.
  Step("result window");
  list->setCurrentRow(0);
  auto* show = Child<QAbstractButton>(w, "BtnNaytaLaite");
  QWidget* result = Opened("TOnePhaseResultWindow", [show] { show->click(); }, "the result window");
  WaitFor([] { return false; }, 300);
  Report("result.title", Std(result->windowTitle()));
  Shot(result, "Result");
  Await("TDlgBeforePrint1", [](QWidget* d) {
    auto* project = Child<QCheckBox>(d, "ChkBox_Create_kd_id");
    Report("print.project.offered", project->isVisible() ? "yes" : "no");
    Child<QCheckBox>(d, "ChkBox_Page1")->setChecked(true);
    Child<QCheckBox>(d, "ChkBox_Page2")->setChecked(false);
    Child<QCheckBox>(d, "ChkBox_Page3")->setChecked(false);
    project->setChecked(true);
    Shot(d, "BeforePrint");
    Child<QAbstractButton>(d, "OKBtn")->click();
  });
  // The case saved as a numbered project is reported with its number.
  Await("QMessageBox", [](QWidget* d) {
    auto* box = static_cast<QMessageBox*>(d);
    Report("print.project.message", Std(box->text()));
    box->accept();
  });
  Step("print");
  const QDir sheets(QString::fromLocal8Bit(qgetenv("KD_PRINT_PDF_DIR")));
  Child<QAbstractButton>(result, "SBtnTulosta")->click();
  ExpectAnswered("print");
  if (!WaitFor([&] { return !sheets.entryList({"*.pdf"}, QDir::Files).isEmpty(); }, 30000))
    Fail("no sheet was printed into " + Std(sheets.path()));
  Report("print.sheet", Std(sheets.entryList({"*.pdf"}, QDir::Files).first()));
  result->close();

  if (!qEnvironmentVariableIsEmpty("KD_DRIVE_SHARED")) {
    const QString wanted = QString::fromLocal8Bit(qgetenv("KD_DRIVE_SHARED"));
    if (wanted != "-") {
      Await("TDlgBrowse_KD_ID_projects", [wanted](QWidget* d) {
        auto* grid = Child<QTableWidget>(d, "StringGrid1");
        std::string listed;
        int found = -1;
        for (int row = 0; row < grid->rowCount(); ++row) {
          std::string texts;
          for (int c = 0; c < grid->columnCount(); ++c)
            texts += (c ? "," : "") + (grid->item(row, c) ? Std(grid->item(row, c)->text()) : std::string());
          listed += (row ? ";" : "") + texts;
          if (grid->item(row, 0) && grid->item(row, 0)->text() == wanted) found = row;
        }
        Report("shared.listed", listed);
        if (found < 0) Fail("the project browser does not list " + Std(wanted));
        grid->setCurrentCell(found, 0);
        Child<QAbstractButton>(d, "OKBtn")->click();
      });
      // A selection window made after a numbered save offers the project
      // browser.
      Step("open by number");
      QWidget* browsing =
          Opened("TFormLJValinta1", [newSelection] { newSelection->click(); }, "a second selection window");
      WaitFor([] { return false; }, 200);
      Child<QAction>(browsing, "SelaaKDnumeroita1")->trigger();
      ExpectAnswered("open by number");
      Report("shared.opened", Std(wanted));
    }
    Step("end");
    Report("result", "passed");
    Child<QAbstractButton>(main, "Button1")->click();
    QTimer::singleShot(10000, [] { Fail("the program did not end from its main window"); });
    return;
  }

  // Saved as a project file under a name typed into the folder the save
  // dialog offers, then opened in a new selection window.
  const QString project = QString::fromLocal8Bit(qgetenv("KD_DRIVE_PROJECT"));
  Await("QFileDialog", [project](QWidget* d) {
    auto* dialog = static_cast<QFileDialog*>(d);
    Report("save.folder", Std(dialog->directory().absolutePath()));
    ChooseInDialog(dialog, project);
  });
  Await("QMessageBox", [](QWidget* d) {
    auto* box = static_cast<QMessageBox*>(d);
    Report("save.message", Std(box->text()));
    box->accept();
  });
  Step("save");
  Child<QAction>(w, "Save1")->trigger();
  ExpectAnswered("save");

  Step("open");
  QWidget* again = Opened("TFormLJValinta1", [newSelection] { newSelection->click(); }, "a second selection window");
  WaitFor([] { return false; }, 200);
  Await("QFileDialog", [project](QWidget* d) {
    auto* dialog = static_cast<QFileDialog*>(d);
    Report("open.folder", Std(dialog->directory().absolutePath()));
    ChooseInDialog(dialog, project + ".KDW");
  });
  Child<QAction>(again, "Open1")->trigger();
  ExpectAnswered("open");
  WaitFor([] { return false; }, 200);
  const auto saved = Fields(w);
  const auto opened = Fields(again);
  for (const auto& [name, text] : opened) Report("opened." + name, text);
  // The same value in each field: the same number (the opened window
  // formats what the user typed) or the same text.
  const auto same = [](const std::string& a, const std::string& b) {
    const QString point = QLocale::system().decimalPoint();
    bool aNumber = false, bNumber = false;
    const double x = QString::fromStdString(a).replace(point, ".").toDouble(&aNumber);
    const double y = QString::fromStdString(b).replace(point, ".").toDouble(&bNumber);
    return aNumber && bNumber ? std::abs(x - y) <= 1e-9 * std::max(1.0, std::abs(x)) : a == b;
  };
  std::string differing;
  for (const auto& [name, text] : saved) {
    auto found = opened.find(name);
    if (found == opened.end() || !same(found->second, text))
      differing += " " + name + " '" + text + "' opened as '" + (found == opened.end() ? "" : found->second) + "'";
  }
  Report("reopen.differing", differing.empty() ? "none" : differing);
  Shot(again, "Reopened");

  Step("end");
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
  // A run that hangs is ended with what it was doing.
  QTimer::singleShot(120000, [] { Fail(g_step + ": the run took longer than 120 s (" + ModalText() + ")"); });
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
