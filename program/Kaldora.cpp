// The Kaldora program: checks its libraries and its language database,
// starts up and runs the window loop.
#include <QIcon>
#include <cstdio>

#include "Glossa.h"
#include "KaldoraLanguageDB.h"
#include "KaldoraStart.h"
#include "MainForm_v2.h"
#include "Orbis.h"
#include "StartUp.h"
#include "platform/System.h"

int main(int argc, char** argv) {
  if (oxlibrarystatus() != 0) {
    std::fprintf(stderr, "Kaldora: the database engine could not start (%d)\n", oxlibrarystatus());
    return 1;
  }
  if (Glossa_LibraryStatus() != 0) {
    // Started from a desktop the user sees a window, not only a line on
    // the standard error.
    QApplication app(argc, argv);
    FixNumericLocale();
    ShowStartMessage(LanguageDatabaseMissingText(Glossa_LibraryStatus(), LanguageDatabaseFolder()), true);
    return 1;
  }
  TKDApplication app(argc, argv);
  // The desktop entry and the icon an installation puts in the icon theme
  // (none when run from the build folder).
  QGuiApplication::setDesktopFileName("kaldora");
  QApplication::setWindowIcon(QIcon::fromTheme("kaldora"));
  if (const std::string folder = LanguageDatabaseFolder(); !LanguageDatabaseWhole(folder))
    ShowStartMessage(LanguageDatabaseDamagedText(folder), false);
  std::unique_ptr<TMainForm_v2> mainForm =
      StartKaldora(argc > 1 ? argv[1] : "", platform::ProgramFile(), platform::UserName());
  if (qEnvironmentVariableIsSet("KD_EXIT_AFTER_START")) return 0;
  return app.exec();
}
