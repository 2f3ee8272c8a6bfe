#pragma once
// Runs a piece of a test in a child process as a user who cannot write a
// folder: root becomes the user nobody, anyone else loses the folder's
// write bits. The folders the piece uses must be open to that user.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace platform_test {

// Returns the text `body` returned in the child, or "no pipe" / "child
// failed" when the child could not be run or did not end well.
inline std::string RunUnableToWrite(const std::string& readOnly, const std::function<std::string()>& body) {
  ::chmod(readOnly.c_str(), 0555);
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    const std::string out = body();
    const bool written = ::write(fds[1], out.data(), out.size()) == static_cast<ssize_t>(out.size());
    ::_exit(written ? 0 : 4);
  }
  ::close(fds[1]);
  std::string out;
  char buffer[512];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ::chmod(readOnly.c_str(), 0755);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed";
  return out;
}

}  // namespace platform_test
