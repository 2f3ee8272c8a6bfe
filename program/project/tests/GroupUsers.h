#pragma once
// Two ordinary users of one group, for tests of a folder that a group
// shares: made when missing (only root can), and a piece of a test run in
// a child process as one of them, with his groups and a umask of his own.
// The child runs the code of this process (a fork), so the users need not
// reach the test's program; what the piece opens must be open to them.
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "../../../platform/tests/UnableToWrite.h"

namespace project_test {

inline constexpr const char* kShareGroup = "kdt-share";
inline const std::vector<std::string> kShareUsers = {"kdt-anna", "kdt-bob"};

// Runs a command, tried again while another program holds the user
// database's lock: true when it ended well.
inline bool RunTried(const std::string& command) {
  for (int i = 0; i < 20; ++i) {
    if (std::system(command.c_str()) == 0) return true;
    ::usleep(200 * 1000);
  }
  return false;
}

// The group and its users, made when missing: empty, or why they cannot
// be had (not root, no useradd).
inline std::string EnsureGroupUsers() {
  if (::geteuid() != 0) return "only root can make the users of the test";
  if (std::system("command -v useradd >/dev/null && command -v groupadd >/dev/null") != 0)
    return "useradd and groupadd are not installed";
  if (!::getgrnam(kShareGroup) && !RunTried(std::string("groupadd ") + kShareGroup + " 2>/dev/null"))
    return std::string("cannot make the group ") + kShareGroup;
  for (const std::string& user : kShareUsers) {
    if (::getpwnam(user.c_str())) continue;
    // Each with a primary group of his own, as Debian makes users, and the
    // shared group besides.
    if (!RunTried("useradd -M -U -s /usr/sbin/nologin -G " + std::string(kShareGroup) + " " + user +
                  " 2>/dev/null") &&
        !::getpwnam(user.c_str()))
      return "cannot make the user " + user;
  }
  return {};
}

// What `body` returned in a child running as the user under the umask;
// "cannot become <user>" or "child failed" when it could not run or end
// well.
inline std::string RunAsUser(const std::string& user, mode_t umask, const std::function<std::string()>& body) {
  const passwd* pw = ::getpwnam(user.c_str());
  if (!pw) return "no user " + user;
  const uid_t uid = pw->pw_uid;
  const gid_t gid = pw->pw_gid;
  const std::string out = platform_test::RunInChild(
      [&] {
        if (::initgroups(user.c_str(), gid) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) return false;
        ::umask(umask);
        return true;
      },
      body);
  return out == "cannot become the user" ? "cannot become " + user : out;
}

// "mode owner:group" of a file, the mode in octal ("0664 kdt-anna:kdt-share").
inline std::string AccessOf(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return "missing";
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
  const passwd* pw = ::getpwuid(st.st_uid);
  const group* gr = ::getgrgid(st.st_gid);
  return std::string(mode) + " " + (pw ? pw->pw_name : std::to_string(st.st_uid)) + ":" +
         (gr ? gr->gr_name : std::to_string(st.st_gid));
}

}  // namespace project_test
