// The application object every window test needs, made before the tests
// run; windows are drawn off screen. Linked into every window test binary.
// As the program does, it sets the C library's numeric locale back to "C"
// once the application object has set it from the environment.
#include <QApplication>

#include <clocale>

namespace {
int g_argc = 1;
char g_arg0[] = "kaldora_window_tests";
char* g_argv[] = {g_arg0, nullptr};

QApplication* MakeApp() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  auto* app = new QApplication(g_argc, g_argv);
  std::setlocale(LC_NUMERIC, "C");
  return app;
}

[[maybe_unused]] QApplication* const g_app = MakeApp();
}  // namespace
