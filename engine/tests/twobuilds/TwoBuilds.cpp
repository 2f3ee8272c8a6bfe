// Both engine builds loaded into one process answer from their own code.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The program folder holding both builds, as CTest names it in
// KD_PROGRAM_DIR; a bare library name would be found by the test's own
// search path instead.
std::string ProgramDir() {
  const char* dir = std::getenv("KD_PROGRAM_DIR");
  EXPECT_TRUE(dir && *dir) << "KD_PROGRAM_DIR is not set";
  return std::string(dir ? dir : "") + "/";
}

struct Library {
  explicit Library(const std::string& name)
      : handle(dlopen((ProgramDir() + name).c_str(), RTLD_NOW | RTLD_LOCAL)) {}
  ~Library() {
    if (handle) dlclose(handle);
  }
  template <typename F>
  F Get(const char* symbol) const {
    return reinterpret_cast<F>(dlsym(handle, symbol));
  }
  void* handle;
};

}  // namespace

TEST(TwoBuilds, EachBuildAnswersFromItsOwnCode) {
  Library newer("liborbis210.so");
  Library older("liborbis32w.so");
  ASSERT_NE(newer.handle, nullptr) << dlerror();
  ASSERT_NE(older.handle, nullptr) << dlerror();

  using NameFn = const char* (*)();
  auto newerName = newer.Get<NameFn>("oxbuildname");
  auto olderName = older.Get<NameFn>("oxbuildname");
  ASSERT_NE(newerName, nullptr);
  ASSERT_NE(olderName, nullptr);
  EXPECT_STREQ(newerName(), "Orbis210");
  EXPECT_STREQ(olderName(), "Orbis32w");

  // Only the newer build has the version export.
  EXPECT_NE(newer.Get<void*>("orbis210_version_nmb"), nullptr);
  EXPECT_EQ(older.Get<void*>("orbis210_version_nmb"), nullptr);
}

TEST(TwoBuilds, BuildsKeepSeparateState) {
  Library newer("liborbis210.so");
  Library older("liborbis32w.so");
  ASSERT_NE(newer.handle, nullptr) << dlerror();
  ASSERT_NE(older.handle, nullptr) << dlerror();
  using StatusFn = int16_t (*)();
  auto newerStatus = newer.Get<StatusFn>("oxlibrarystatus");
  auto olderStatus = older.Get<StatusFn>("oxlibrarystatus");
  ASSERT_NE(newerStatus, nullptr);
  ASSERT_NE(olderStatus, nullptr);
  EXPECT_NE(reinterpret_cast<void*>(newerStatus), reinterpret_cast<void*>(olderStatus));
  EXPECT_EQ(newerStatus(), 0);
  EXPECT_EQ(olderStatus(), 0);
}

namespace {

// A copy of the newer build in a folder of its own with a configuration
// file that turns its monitor on.
// The folder the loader found a library in.
std::string FolderOfLibrary(const char* name) {
  void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return ProgramDir();
  Dl_info info{};
  std::string folder = ProgramDir();
  if (dladdr(dlsym(handle, "oxbuildname"), &info) && info.dli_fname)
    folder = std::filesystem::path(info.dli_fname).parent_path().string() + "/";
  dlclose(handle);
  return folder;
}

struct MonitoredCopy {
  MonitoredCopy() {
    const std::string programDir = FolderOfLibrary((ProgramDir() + "liborbis32w.so").c_str());
    folder = std::filesystem::temp_directory_path() / ("twobuilds_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(programDir + "liborbis210.so", folder / "liborbis210.so",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(programDir + "libkdplatform.so", folder / "libkdplatform.so",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder / "ORBIS.INI") << "[ORBIS]\nDebugWnd=1\n";
  }
  ~MonitoredCopy() { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

}  // namespace

TEST(TwoBuilds, HandleTablesAndMonitorCountersAreSeparate) {
  MonitoredCopy copy;
  void* newerHandle = dlopen((copy.folder / "liborbis210.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(newerHandle, nullptr) << dlerror();
  Library older("liborbis32w.so");
  ASSERT_NE(older.handle, nullptr) << dlerror();

  using CreateFn = int16_t (*)(const char*, int16_t, int16_t, int16_t, int16_t, int16_t, int32_t);
  using ReleaseFn = int16_t (*)(int16_t);
  using CountersFn = int16_t (*)(int32_t*);
  auto newerCreate = reinterpret_cast<CreateFn>(dlsym(newerHandle, "ddx_createdatabase"));
  auto newerRelease = reinterpret_cast<ReleaseFn>(dlsym(newerHandle, "ddx_releasedatabase"));
  auto newerCounters = reinterpret_cast<CountersFn>(dlsym(newerHandle, "oxgetmonitorcounters"));
  auto olderCreate = older.Get<CreateFn>("ddx_createdatabase");
  auto olderRelease = older.Get<ReleaseFn>("ddx_releasedatabase");
  ASSERT_TRUE(newerCreate && newerRelease && newerCounters && olderCreate && olderRelease);
  EXPECT_EQ(older.Get<void*>("oxgetmonitorcounters"), nullptr);
  EXPECT_EQ(older.Get<void*>("ddx_setpassword"), nullptr);

  int32_t counters[5] = {};
  ASSERT_EQ(newerCounters(counters), 1);  // the configuration turned the monitor on
  EXPECT_EQ(counters[0], 0);

  // Both builds hand out their first dictionary handle: separate tables.
  const int16_t a = olderCreate("OLD", 512, 0, 1, 2, 4, 0);
  const int16_t b = olderCreate("OLD2", 512, 0, 1, 2, 4, 0);
  const int16_t n = newerCreate("NEW", 512, 0, 1, 2, 4, 0);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(n, 0);
  ASSERT_EQ(newerCounters(counters), 1);
  EXPECT_EQ(counters[0], 1);  // the older build's dictionaries are not counted
  olderRelease(a);
  olderRelease(b);
  newerRelease(n);
  ASSERT_EQ(newerCounters(counters), 1);
  EXPECT_EQ(counters[0], 0);
  dlclose(newerHandle);
}
