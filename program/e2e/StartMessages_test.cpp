// The program started with its language database missing, damaged or cut
// short: the executable run in a process of its own from a copy of the
// program folder (its executable and libraries copied, the rest linked),
// and the message window itself shown in this process.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "KaldoraLanguageDB.h"
#include "KdTestEnv.h"
#include "StartUp.h"

namespace fs = std::filesystem;

namespace {

struct TStart {
  int Status = -1;  // exit status; -1 when the program did not exit
  std::string Err;  // its standard error
};

// Runs the program of the folder until it has started (KD_EXIT_AFTER_START).
TStart StartProgram(const fs::path& folder) {
  int err[2];
  if (pipe(err) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(err[0]);
    dup2(err[1], STDERR_FILENO);
    setenv("KD_EXIT_AFTER_START", "1", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    setenv("HOME", folder.c_str(), 1);
    const std::string program = (folder / "kaldora").string();
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(err[1]);
  TStart start;
  char buffer[512];
  for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;) start.Err.append(buffer, static_cast<size_t>(n));
  close(err[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) start.Status = WEXITSTATUS(status);
  return start;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class StartMessages : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/kdstart-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    const fs::path program = kdtest::ProgramDir();
    for (const auto& item : fs::directory_iterator(program)) {
      const std::string name = item.path().filename().string();
      if (name.rfind("GLOSSA.", 0) == 0) continue;
      // The program finds its libraries and the text library its database
      // by the real folder of the files: those are copied.
      if (name == "kaldora" || item.path().extension() == ".so") {
        fs::copy_file(item.path(), folder_ / name);
      } else {
        fs::create_symlink(item.path(), folder_ / name);
      }
    }
  }
  void TearDown() override { fs::remove_all(folder_); }

  void PutLanguageDatabase(bool dictionary, bool data, bool cutShort = false) {
    const fs::path program = kdtest::ProgramDir();
    fs::remove(folder_ / "GLOSSA.DDX");
    fs::remove(folder_ / "GLOSSA.DB");
    if (dictionary) fs::copy_file(program / "GLOSSA.DDX", folder_ / "GLOSSA.DDX");
    if (data) {
      fs::copy_file(program / "GLOSSA.DB", folder_ / "GLOSSA.DB");
      if (cutShort) fs::resize_file(folder_ / "GLOSSA.DB", fs::file_size(folder_ / "GLOSSA.DB") / 2);
    }
  }

  fs::path folder_;
};

}  // namespace

// Without its dictionary or data file the program says in a window which
// file it could not open and what to do, and ends with a status of 1; a
// line on the standard error alone would go unseen.
TEST_F(StartMessages, AMissingLanguageDatabaseIsNamedAndTheProgramEnds) {
  const std::string folder = folder_.string() + "/";
  for (const bool dictionary : {false, true}) {
    SCOPED_TRACE(dictionary ? "without GLOSSA.DB" : "without GLOSSA.DDX");
    PutLanguageDatabase(dictionary, true);
    if (dictionary) fs::remove(folder_ / "GLOSSA.DB");
    const TStart start = StartProgram(folder_);
    EXPECT_EQ(start.Status, 1) << start.Err;
    EXPECT_NE(start.Err.find("Kaldora cannot start: its language database cannot be opened."), std::string::npos)
        << start.Err;
    EXPECT_NE(start.Err.find(folder + (dictionary ? "GLOSSA.DB" : "GLOSSA.DDX")), std::string::npos) << start.Err;
    EXPECT_NE(start.Err.find("Install the program again"), std::string::npos) << start.Err;
  }
}

// A data file cut short opens, but most of its texts are gone: the program
// warns once, naming the file, and starts.
TEST_F(StartMessages, ALanguageDatabaseCutShortIsWarnedAboutOnceAtStart) {
  PutLanguageDatabase(true, true, true);
  const TStart cut = StartProgram(folder_);
  EXPECT_EQ(cut.Status, 0) << cut.Err;
  EXPECT_EQ(Count(cut.Err, "The language database of Kaldora is damaged or incomplete"), 1u) << cut.Err;
  EXPECT_NE(cut.Err.find(folder_.string() + "/GLOSSA.DB"), std::string::npos) << cut.Err;

  PutLanguageDatabase(true, true);
  const TStart whole = StartProgram(folder_);
  EXPECT_EQ(whole.Status, 0) << whole.Err;
  EXPECT_EQ(Count(whole.Err, "language database"), 0u) << whole.Err;
}

// The message is a window of its own: a critical one when the program
// cannot go on, with the text as it stands.
TEST(StartMessageWindow, ShowsTheTextInAWindowOfTheProgramsName) {
  int argc = 1;
  char name[] = "kaldora";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  FixNumericLocale();
  const std::string text = LanguageDatabaseMissingText(-4, "/opt/kaldora/");
  EXPECT_NE(text.find("/opt/kaldora/GLOSSA.DB"), std::string::npos);
  EXPECT_NE(LanguageDatabaseMissingText(-2, "/opt/kaldora/").find("/opt/kaldora/GLOSSA.DDX"), std::string::npos);
  for (const bool fatal : {true, false}) {
    QString shown, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      shown = box->text();
      title = box->windowTitle();
      icon = box->icon();
      box->accept();
    });
    ShowStartMessage(text, fatal);
    EXPECT_EQ(shown.toStdString(), text);
    EXPECT_EQ(title.toStdString(), "Kaldora");
    EXPECT_EQ(icon, fatal ? QMessageBox::Critical : QMessageBox::Warning);
  }
}
