// The shipped library and language database in the program folder: the
// library opens the database beside itself while it is loaded.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "GlossaFixture.h"

namespace {

// The program folder of the build, as CTest names it in KD_PROGRAM_DIR.
std::string ProgramFolder() {
  const char* folder = std::getenv("KD_PROGRAM_DIR");
  EXPECT_TRUE(folder && *folder) << "KD_PROGRAM_DIR is not set";
  return std::string(folder ? folder : "") + "/";
}

// The library loaded from a path, with its exports looked up by name.
class LoadedGlossa {
 public:
  explicit LoadedGlossa(const std::string& path) : handle_(::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}
  ~LoadedGlossa() {
    if (handle_) ::dlclose(handle_);
  }
  LoadedGlossa(const LoadedGlossa&) = delete;
  LoadedGlossa& operator=(const LoadedGlossa&) = delete;
  bool ok() const { return handle_ != nullptr; }
  template <typename F>
  F Export(const char* name) const {
    return reinterpret_cast<F>(::dlsym(handle_, name));
  }

 private:
  void* handle_;
};

TEST(ShippedGlossa, OpensTheDatabaseBesideTheLibrary) {
  LoadedGlossa glossa(ProgramFolder() + "libglossa32.so");
  ASSERT_TRUE(glossa.ok()) << ::dlerror();
  auto status = glossa.Export<int16_t (*)()>("Glossa_LibraryStatus");
  auto str = glossa.Export<const char* (*)(int32_t)>("Glossa_Str");
  auto strLng = glossa.Export<const char* (*)(int32_t, int32_t)>("Glossa_StrLng");
  auto setMode = glossa.Export<int32_t (*)(int32_t)>("Glossa_SetMode");
  auto getAtt = glossa.Export<void* (*)(int32_t, int16_t, int16_t*, void*, int16_t)>("Glossa_GetAtt");
  ASSERT_TRUE(status && str && strLng && setMode && getAtt);
  EXPECT_EQ(status(), 0);
  EXPECT_STREQ(str(9266), "OK");
  EXPECT_STREQ(strLng(1510, 9041), "Peruuta");
  EXPECT_STREQ(strLng(1528, 9041), "\xce\xf2\xec\xe5\xed\xe0");  // "Отмена" in code page 1251
  // Every language list names its languages; the default language is set.
  int16_t count = 0;
  int16_t codes[8] = {};
  ASSERT_NE(getAtt(0, 1100, &count, codes, sizeof codes), nullptr);
  EXPECT_EQ(count, 4);
  int16_t language = 0;
  ASSERT_NE(getAtt(0, 1105, nullptr, &language, sizeof language), nullptr);
  EXPECT_EQ(language, 1512);
  setMode(2);
  EXPECT_STREQ(str(2147483000), "str(2147483000) not found");
}

TEST(ShippedGlossa, LibraryWithoutItsDatabaseReportsIt) {
  glossa_test::TempFolder folder;
  const std::string copy = folder.Path() + "libglossa32.so";
  std::filesystem::copy_file(ProgramFolder() + "libglossa32.so", copy);
  LoadedGlossa glossa(copy);
  ASSERT_TRUE(glossa.ok()) << ::dlerror();
  auto status = glossa.Export<int16_t (*)()>("Glossa_LibraryStatus");
  auto str = glossa.Export<const char* (*)(int32_t)>("Glossa_Str");
  ASSERT_TRUE(status && str);
  EXPECT_EQ(status(), -2);
  EXPECT_EQ(str(9266), nullptr);
}

}  // namespace
