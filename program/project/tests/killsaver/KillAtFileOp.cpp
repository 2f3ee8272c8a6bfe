// A library loaded before the C library (LD_PRELOAD) into a process whose
// file operations are to be cut off: once armed, every operation that
// changes what is on the disk is counted (a file created or truncated, a
// write to a regular file, a truncation, a sync, a rename, a link, an
// unlink), and the process kills itself with SIGKILL just before the
// operation numbered KD_KILL_AT (from 1). Without KD_KILL_AT it only counts.
// Reads and closes change nothing on the disk and are not counted.
//
// With KD_FILE_OP_LOG naming a file, the syncs, renames and unlinks are
// also written there one a line ("fsync PATH", "rename FROM TO",
// "unlink PATH"), the path of a synced descriptor as the system names it.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

bool g_armed = false;
long g_killAt = 0;
long g_count = 0;

// Counts one operation; kills the process in its place when it is the one.
void Step() {
  if (!g_armed) return;
  ++g_count;
  if (g_killAt > 0 && g_count >= g_killAt) {
    g_armed = false;
    raise(SIGKILL);
  }
}

int g_log = -1;

template <typename F>
F Next(const char* name);

// Writes one line to the log with the system's own write.
void Log(const std::string& line) {
  if (g_log < 0) return;
  const std::string text = line + "\n";
  Next<ssize_t (*)(int, const void*, size_t)>("write")(g_log, text.data(), text.size());
}

std::string PathOf(int fd) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char path[4096];
  const ssize_t n = readlink(link, path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<size_t>(n)) : "?";
}

bool IsRegular(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

bool Changes(int flags) { return (flags & (O_CREAT | O_TRUNC)) != 0; }

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Counts an open that creates or truncates, then makes the call: the
// arguments before the flags are `lead`, the mode follows the flags only
// when the call creates a file.
template <typename... Lead>
int PassOpen(const char* name, int flags, va_list args, Lead... lead) {
  const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
  if (Changes(flags)) Step();
  return Next<int (*)(Lead..., int, ...)>(name)(lead..., flags, mode);
}

}  // namespace

extern "C" {

// Starts counting (and killing) from here on.
__attribute__((visibility("default"))) void kd_killat_arm() {
  const char* at = getenv("KD_KILL_AT");
  g_killAt = at ? atol(at) : 0;
  g_count = 0;
  g_armed = true;
  const char* log = getenv("KD_FILE_OP_LOG");
  if (log && g_log < 0)
    g_log = Next<int (*)(const char*, int, ...)>("open")(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

// The operations counted since arming; counting stops.
__attribute__((visibility("default"))) long kd_killat_disarm() {
  g_armed = false;
  return g_count;
}

// The open family: `params` are the call's parameters, `...` the names of
// those before the flags, passed on as they came.
#define KD_OPEN(name, params, ...)                                     \
  __attribute__((visibility("default"))) int name params {             \
    va_list args;                                                      \
    va_start(args, flags);                                             \
    const int fd = PassOpen(#name, flags, args, __VA_ARGS__);          \
    va_end(args);                                                      \
    return fd;                                                         \
  }
KD_OPEN(open, (const char* path, int flags, ...), path)
KD_OPEN(open64, (const char* path, int flags, ...), path)
KD_OPEN(openat, (int dir, const char* path, int flags, ...), dir, path)
KD_OPEN(openat64, (int dir, const char* path, int flags, ...), dir, path)

__attribute__((visibility("default"))) int creat(const char* path, mode_t mode) {
  Step();
  return Next<int (*)(const char*, mode_t)>("creat")(path, mode);
}

__attribute__((visibility("default"))) ssize_t write(int fd, const void* buffer, size_t count) {
  if (IsRegular(fd)) Step();
  return Next<ssize_t (*)(int, const void*, size_t)>("write")(fd, buffer, count);
}

__attribute__((visibility("default"))) ssize_t writev(int fd, const struct iovec* iov, int count) {
  if (IsRegular(fd)) Step();
  return Next<ssize_t (*)(int, const struct iovec*, int)>("writev")(fd, iov, count);
}

__attribute__((visibility("default"))) ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
  if (IsRegular(fd)) Step();
  return Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite")(fd, buffer, count, offset);
}

__attribute__((visibility("default"))) ssize_t pwrite64(int fd, const void* buffer, size_t count, off_t offset) {
  if (IsRegular(fd)) Step();
  return Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64")(fd, buffer, count, offset);
}

__attribute__((visibility("default"))) int ftruncate(int fd, off_t length) {
  Step();
  return Next<int (*)(int, off_t)>("ftruncate")(fd, length);
}

__attribute__((visibility("default"))) int ftruncate64(int fd, off_t length) {
  Step();
  return Next<int (*)(int, off_t)>("ftruncate64")(fd, length);
}

__attribute__((visibility("default"))) int fsync(int fd) {
  Step();
  if (g_armed) Log("fsync " + PathOf(fd));
  return Next<int (*)(int)>("fsync")(fd);
}

__attribute__((visibility("default"))) int fdatasync(int fd) {
  Step();
  if (g_armed) Log("fsync " + PathOf(fd));
  return Next<int (*)(int)>("fdatasync")(fd);
}

__attribute__((visibility("default"))) int rename(const char* from, const char* to) {
  Step();
  if (g_armed) Log(std::string("rename ") + from + " " + to);
  return Next<int (*)(const char*, const char*)>("rename")(from, to);
}

__attribute__((visibility("default"))) int renameat(int fromDir, const char* from, int toDir, const char* to) {
  Step();
  return Next<int (*)(int, const char*, int, const char*)>("renameat")(fromDir, from, toDir, to);
}

__attribute__((visibility("default"))) int renameat2(int fromDir, const char* from, int toDir, const char* to,
                                                     unsigned flags) {
  Step();
  if (g_armed) Log(std::string("rename ") + from + " " + to);
  return Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2")(fromDir, from, toDir, to, flags);
}

__attribute__((visibility("default"))) int link(const char* from, const char* to) {
  Step();
  return Next<int (*)(const char*, const char*)>("link")(from, to);
}

__attribute__((visibility("default"))) int unlink(const char* path) {
  Step();
  if (g_armed) Log(std::string("unlink ") + path);
  return Next<int (*)(const char*)>("unlink")(path);
}

__attribute__((visibility("default"))) int unlinkat(int dir, const char* path, int flags) {
  Step();
  return Next<int (*)(int, const char*, int)>("unlinkat")(dir, path, flags);
}

}  // extern "C"
