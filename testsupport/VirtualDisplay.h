#pragma once
// An Xvfb server started for a test and stopped with it, its one screen
// of the size given (1280 x 1024 unless told); Display() is empty when
// none could be started (no Xvfb installed). A panel of `panel` px along
// the screen's top edge is kept out of the area windows are given, as a
// desktop's panel is: the root window's work area (_NET_WORKAREA, set with
// xprop) says so to the programs that run on it.
// A test that starts one connects to an X display: its executable is
// registered with X_DISPLAY (cmake/KdTargets.cmake), which gives its tests
// the label xdisplay. Run by CTest without it, the test fails.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace kdtest {

class VirtualDisplay {
 public:
  explicit VirtualDisplay(int width = 1280, int height = 1024, int panel = 0) {
    // CTest gives every test the source tree; the label's tests the mark.
    if (std::getenv("KD_SOURCE_DIR") && !std::getenv("KD_X_DISPLAY_LABEL"))
      ADD_FAILURE() << "a test on an X display without the CTest label xdisplay: register its executable with "
                       "kd_add_tests(... X_DISPLAY ...)";
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      const int devnull = ::open("/dev/null", O_WRONLY);
      if (devnull >= 0) {
        ::dup2(devnull, 1);
        ::dup2(devnull, 2);
      }
      const std::string fd = std::to_string(fds[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    if (pid_ < 0) {
      ::close(fds[0]);
      return;
    }
    // The server writes its display number once it accepts clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (::poll(&p, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
    if (!display_.empty() && panel > 0) {
      const std::string area =
          "0, " + std::to_string(panel) + ", " + std::to_string(width) + ", " + std::to_string(height - panel);
      Run({"xprop", "-display", display_.c_str(), "-root", "-f", "_NET_WORKAREA", "32c", "-set", "_NET_WORKAREA",
           area.c_str()});
    }
  }
  ~VirtualDisplay() {
    if (wm_ > 0) {
      ::kill(wm_, SIGTERM);
      ::waitpid(wm_, nullptr, 0);
    }
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  const std::string& Display() const { return display_; }

  // Starts a window manager (openbox) on the display, as a user's desktop
  // has one: it frames each window with its title bar and places it. False
  // when none could be started; it stops with the server.
  bool StartWindowManager() {
    if (display_.empty() || wm_ > 0) return wm_ > 0;
    // Its start-up command runs once it has managed the windows already
    // there, as it enters its event loop; it marks the root window.
    const std::string started = std::string("xprop -root -f ") + kStartedMark + " 8s -set " + kStartedMark + " yes";
    wm_ = ::fork();
    if (wm_ == 0) {
      const int devnull = ::open("/dev/null", O_WRONLY);
      if (devnull >= 0) {
        ::dup2(devnull, 1);
        ::dup2(devnull, 2);
      }
      ::setenv("DISPLAY", display_.c_str(), 1);
      ::execlp("openbox", "openbox", "--sm-disable", "--startup", started.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    if (wm_ < 0) return false;
    // Running once its start-up command has marked the root window. Its
    // own supporting-window property is no sign: openbox sets it as soon
    // as it has taken the screen, before it has read its settings, and a
    // window mapped meanwhile waits, unmanaged and unmapped, until some
    // later event reaches the manager (its map request was read with the
    // replies of the start-up and is looked at only then). A manager that
    // is missing exits at once. A busy machine can take some seconds to
    // start it.
    const std::string marked = "xprop -display " + display_ + " -root " + kStartedMark + " | grep -q '\"yes\"'";
    for (int i = 0; i < 400; ++i) {
      int status = 0;
      if (::waitpid(wm_, &status, WNOHANG) == wm_) {
        wm_ = -1;
        return false;
      }
      if (Run({"sh", "-c", marked.c_str()}) == 0) return true;
      ::usleep(50000);
    }
    return false;
  }

 private:
  // The root window's property the window manager's start-up command sets.
  static constexpr const char* kStartedMark = "_KD_WINDOW_MANAGER_STARTED";

  // Runs a program to its end, its output dropped; its exit status (-1
  // when it did not run).
  static int Run(std::initializer_list<const char*> args) {
    std::vector<char*> argv;
    for (const char* a : args) argv.push_back(const_cast<char*>(a));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
      const int devnull = ::open("/dev/null", O_WRONLY);
      if (devnull >= 0) {
        ::dup2(devnull, 1);
        ::dup2(devnull, 2);
      }
      ::execvp(argv[0], argv.data());
      ::_exit(127);
    }
    int status = -1;
    if (child > 0) ::waitpid(child, &status, 0);
    return child > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  pid_t pid_ = -1;
  pid_t wm_ = -1;
  std::string display_;
};

}  // namespace kdtest
