// Both engine builds loaded into one process answer from their own code.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::string ProgramDir() {
  const char* dir = std::getenv("KD_PROGRAM_DIR");
  return dir ? std::string(dir) + "/" : std::string();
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
