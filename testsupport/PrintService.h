#pragma once
// A print service of the test's own: a CUPS scheduler started by the test
// on a socket in a fresh folder under /tmp (configuration, spool, logs and
// output all there, so tests running at once never meet), with one queue,
// "Kaldora_Test", that prints PDF into a file of that folder and is the
// default. For the life of the object CUPS_SERVER names the socket (set in
// the environment and for the process's print-service client). The test
// stops it, starts it again, pauses the queue, makes it reject jobs and
// deletes it.
//
// Unavailable() says why the machine cannot run one (no scheduler, not
// root, no PDF driver); the test then skips with that reason.
#include <gtest/gtest.h>

#include <cups/cups.h>
#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "KdTestEnv.h"

namespace kdtest {

class TPrintService {
 public:
  static constexpr const char* Scheduler = "/usr/sbin/cupsd";
  static constexpr const char* PdfDriver = "/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd";
  static constexpr const char* QueueName = "Kaldora_Test";

  static std::string Unavailable() {
    if (access(Scheduler, X_OK) != 0) return std::string("no CUPS scheduler (") + Scheduler + "; package cups)";
    if (geteuid() != 0) return "the test's own CUPS scheduler runs only as root";
    if (access(PdfDriver, R_OK) != 0) return std::string("no PDF printer driver (") + PdfDriver + "; package cups-filters)";
    if (access("/usr/sbin/lpadmin", X_OK) != 0) return "no lpadmin (package cups-client)";
    return {};
  }

  TPrintService() {
    char pattern[] = "/tmp/kd_cups_XXXXXX";
    if (!mkdtemp(pattern)) {
      ADD_FAILURE() << "no folder for the print service";
      return;
    }
    dir_ = pattern;
    namespace fs = std::filesystem;
    for (const char* sub : {"spool", "cache", "state", "log", "tmp", "out"}) fs::create_directories(dir_ + "/" + sub);
    // The scheduler's helpers run as lp: they go through the folder and
    // write their temporary files and the output.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    for (const char* sub : {"tmp", "out"}) fs::permissions(dir_ + "/" + sub, fs::perms::all | fs::perms::sticky_bit);
    std::ofstream(dir_ + "/cups-files.conf") << "ServerRoot " << dir_ << "\nRequestRoot " << dir_ << "/spool\n"
                                             << "CacheDir " << dir_ << "/cache\nStateDir " << dir_ << "/state\n"
                                             << "TempDir " << dir_ << "/tmp\nErrorLog " << dir_ << "/log/error_log\n"
                                             << "AccessLog " << dir_ << "/log/access_log\nPageLog " << dir_
                                             << "/log/page_log\nFileDevice Yes\nSystemGroup root\n";
    std::ofstream(dir_ + "/cupsd.conf") << "Listen " << Socket() << "\nLogLevel info\nBrowsing No\n"
                                        << "DefaultAuthType None\nWebInterface No\nPreserveJobFiles Yes\n"
                                        << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                        << "<Policy default>\n  JobPrivateAccess default\n"
                                        << "  JobPrivateValues default\n  SubscriptionPrivateAccess default\n"
                                        << "  SubscriptionPrivateValues default\n  <Limit All>\n"
                                        << "    Order deny,allow\n    Allow all\n  </Limit>\n</Policy>\n";
    setenv("CUPS_SERVER", Socket().c_str(), 1);
    cupsSetServer(Socket().c_str());
    if (!Start()) return;
    Admin(std::string("-p ") + QueueName + " -E -v file://" + dir_ + "/out/" + QueueName + ".pdf -P " + PdfDriver);
    Admin(std::string("-d ") + QueueName);
  }
  ~TPrintService() {
    Stop();
    unsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  TPrintService(const TPrintService&) = delete;
  TPrintService& operator=(const TPrintService&) = delete;

  const std::string& Folder() const { return dir_; }
  std::string Socket() const { return dir_ + "/cups.sock"; }

  // Starts the scheduler; true once it answers.
  bool Start() {
    if (pid_ > 0) return true;
    // The child calls only what is safe between fork and exec.
    const std::string conf = dir_ + "/cupsd.conf", files = dir_ + "/cups-files.conf";
    pid_ = fork();
    if (pid_ == 0) {
      // The scheduler ends with the test, however the test ends.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      const int null = open("/dev/null", O_RDWR);
      for (int fd : {0, 1, 2}) dup2(null, fd);
      execl(Scheduler, Scheduler, "-f", "-c", conf.c_str(), "-s", files.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    for (int i = 0; i < 200; ++i) {
      if (RunCommand("lpstat -r 2>/dev/null").find("scheduler is running") != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ADD_FAILURE() << "the print service did not start:\n" << Log();
    return false;
  }
  // Stops the scheduler; its queues stay in its folder for the next start.
  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
  }
  void Pause() { Run(std::string("cupsdisable ") + QueueName); }
  void Resume() { Run(std::string("cupsenable ") + QueueName); }
  void Reject() { Run(std::string("cupsreject ") + QueueName); }
  void Accept() { Run(std::string("cupsaccept ") + QueueName); }
  void Delete() { Admin(std::string("-x ") + QueueName); }

  // The number of pages printed (copies counted) of each finished job,
  // oldest first, once at least `jobs` have finished (or after 30 s).
  std::vector<int> PagesOfJobs(size_t jobs) const {
    std::vector<int> pages;
    for (int i = 0; i < 600; ++i) {
      pages.clear();
      std::ifstream log(dir_ + "/log/page_log");
      std::string line;
      while (std::getline(log, line)) {
        const size_t at = line.find(" total ");
        if (at != std::string::npos) pages.push_back(std::atoi(line.c_str() + at + 7));
      }
      if (pages.size() >= jobs) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return pages;
  }
  // The documents the service was handed, oldest first.
  std::vector<std::string> Documents() const {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir_ + "/spool"))
      if (entry.path().filename().string().rfind("d", 0) == 0) files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
  }
  std::string Log() const {
    std::ifstream in(dir_ + "/log/error_log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  static void Run(const std::string& command) { RunCommand(command + " 2>&1"); }
  static void Admin(const std::string& args) { Run("lpadmin " + args); }

  std::string dir_;
  pid_t pid_ = 0;
};

}  // namespace kdtest
