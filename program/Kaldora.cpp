// The Kaldora program: checks its libraries, then runs the window loop.
#include <QApplication>
#include <QMainWindow>
#include <cstdio>

#include "Glossa.h"
#include "Orbis.h"

int main(int argc, char** argv) {
  if (oxlibrarystatus() != 0) {
    std::fprintf(stderr, "Kaldora: the database engine could not start (%d)\n", oxlibrarystatus());
    return 1;
  }
  if (Glossa_LibraryStatus() != 0) {
    std::fprintf(stderr, "Kaldora: the language database could not be opened (%d)\n",
                 Glossa_LibraryStatus());
    return 1;
  }
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle("Kaldora");
  window.resize(640, 480);
  window.show();
  if (qEnvironmentVariableIsSet("KD_EXIT_AFTER_START")) return 0;
  return app.exec();
}
