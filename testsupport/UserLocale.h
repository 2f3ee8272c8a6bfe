#pragma once
// The users' locales the tests run under: C and the locales whose decimal
// separator is a comma (tools/setup.sh generates them as root). A test that
// needs one and finds it missing fails: a machine without them would hide
// every fault that shows only in a user's locale.
#include <gtest/gtest.h>
#include <locale.h>

#include <clocale>
#include <cstdio>
#include <locale>
#include <string>
#include <vector>

namespace kdtest {

// C first, then the comma locales.
inline const std::vector<std::string>& NumberLocales() {
  static const std::vector<std::string> names = {"C", "fi_FI.UTF-8", "sv_SE.UTF-8", "ru_RU.UTF-8", "de_DE.UTF-8"};
  return names;
}

// True when the locale exists on this machine; a missing one fails the
// running test.
inline bool RequireLocale(const std::string& name) {
  const locale_t loc = ::newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) {
    ADD_FAILURE() << "the locale " << name << " is not generated on this machine (tools/setup.sh generates it)";
    return false;
  }
  ::freelocale(loc);
  return true;
}

// For its lifetime the C library's locale (every category) and the C++
// global locale are the named one of NumberLocales(), as a desktop toolkit
// sets them from the user's environment; then both are what they were. A missing locale
// fails the test and changes nothing (Ok() tells).
class CLibraryLocale {
 public:
  explicit CLibraryLocale(const std::string& name)
      : saved_(std::setlocale(LC_ALL, nullptr)), previous_(std::locale()), ok_(RequireLocale(name)) {
    if (!ok_) return;
    std::locale::global(std::locale(name.c_str()));
    ok_ = std::setlocale(LC_ALL, nullptr) == name;
    EXPECT_TRUE(ok_) << "the C library's locale did not become " << name;
    // The C library now writes numbers as the locale does: what the
    // program's own helpers must not.
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 2.5);
    EXPECT_EQ(std::string(text), name == "C" ? "2.5" : "2,5") << "printf in " << name;
  }
  ~CLibraryLocale() {
    std::locale::global(previous_);
    std::setlocale(LC_ALL, saved_.c_str());
  }
  CLibraryLocale(const CLibraryLocale&) = delete;
  CLibraryLocale& operator=(const CLibraryLocale&) = delete;
  bool Ok() const { return ok_; }

 private:
  std::string saved_;
  std::locale previous_;
  bool ok_;
};

}  // namespace kdtest
