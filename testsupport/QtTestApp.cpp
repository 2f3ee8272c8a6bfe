// The application object every window test needs, made before the tests
// run; windows are drawn off screen. Linked into every window test binary.
#include <QApplication>

namespace {
int g_argc = 1;
char g_arg0[] = "kaldora_window_tests";
char* g_argv[] = {g_arg0, nullptr};

QApplication* MakeApp() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  return new QApplication(g_argc, g_argv);
}

[[maybe_unused]] QApplication* const g_app = MakeApp();
}  // namespace
