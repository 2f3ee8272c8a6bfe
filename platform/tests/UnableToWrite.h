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

// Runs `body` in a child process once `become` (run in the child first)
// has made it the user the piece runs as, and returns the text `body`
// returned there; "no pipe", "cannot become the user" (become gave false)
// or "child failed" when the child could not be run or did not end well.
inline std::string RunInChild(const std::function<bool()>& become, const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    if (!become()) ::_exit(3);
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
  if (WIFEXITED(status) && WEXITSTATUS(status) == 3) return "cannot become the user";
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed";
  return out;
}

// Returns the text `body` returned in the child, run as a user who cannot
// write the folder readOnly (see RunInChild for the texts of a failure).
inline std::string RunUnableToWrite(const std::string& readOnly, const std::function<std::string()>& body) {
  ::chmod(readOnly.c_str(), 0555);
  const std::string out =
      RunInChild([] { return ::getuid() != 0 || (::setgid(65534) == 0 && ::setuid(65534) == 0); }, body);
  ::chmod(readOnly.c_str(), 0755);
  return out;
}

}  // namespace platform_test
