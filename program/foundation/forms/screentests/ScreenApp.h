#pragma once
// The program's application object on a virtual X display: DISPLAY names
// the display and Qt's X platform is chosen for as long as the object
// lives. A screen test checks OnX() before it relies on the display.
#include <QGuiApplication>

#include "../../../../platform/tests/TempFolder.h"
#include "StartUp.h"
#include "VirtualDisplay.h"

class TScreenApp {
 public:
  explicit TScreenApp(const kdtest::VirtualDisplay& xvfb)
      : display_("DISPLAY", xvfb.Display()), platform_("QT_QPA_PLATFORM", "xcb"), app_(argc_, argv_) {}
  TScreenApp(const TScreenApp&) = delete;
  TScreenApp& operator=(const TScreenApp&) = delete;

  // Qt draws on the X display, not on a platform of its own choice.
  static bool OnX() { return QGuiApplication::platformName() == "xcb"; }

 private:
  platform_test::EnvScope display_;
  platform_test::EnvScope platform_;
  int argc_ = 1;
  char arg0_[8] = "kaldora";
  char* argv_[2] = {arg0_, nullptr};
  TKDApplication app_;
};
