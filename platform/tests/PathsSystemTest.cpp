// Path helpers, the program's and the user's folders, the user name and
// the decimal separator.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TempFolder.h"
#include "UserLocale.h"
#include "platform/Locale.h"
#include "platform/Paths.h"
#include "platform/ShareModeFile.h"
#include "platform/System.h"

using namespace platform;
using platform_test::EnvScope;
using platform_test::TempFolder;

// The folder part keeps its trailing separator, so folder and name put together give back the
// whole path.
TEST(Paths, SplittingAcceptsBothSeparators) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
    const char* ext;
  };
  // The extension runs from the last dot of the name, dot included: "file.tar.gz" gives ".gz" and
  // "trail." gives ".". The dot in "dir.d\\noext" belongs to the folder, so that name has no
  // extension.
  const Case cases[] = {
      {"/opt/kaldora/DevDB/LJ01.DB", "/opt/kaldora/DevDB/", "LJ01.DB", ".DB"},
      {"C:\\Kaldora\\AkDatab.DDX", "C:\\Kaldora\\", "AkDatab.DDX", ".DDX"},
      {"mixed/dir\\file.tar.gz", "mixed/dir\\", "file.tar.gz", ".gz"},
      {"dir.d\\noext", "dir.d\\", "noext", ""},
      {"plain", "", "plain", ""},
      {"folder/", "folder/", "", ""},
      {"trail.", "", "trail.", "."},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExtractFilePath(c.path), c.folder) << c.path;
    EXPECT_EQ(ExtractFileName(c.path), c.name) << c.path;
    EXPECT_EQ(ExtractFileExt(c.path), c.ext) << c.path;
  }
}

TEST(Paths, ChangingJoiningAndSeparators) {
  EXPECT_EQ(ChangeFileExt("/p/kaldora", ".INI"), "/p/kaldora.INI");
  EXPECT_EQ(ChangeFileExt("data\\X.DB", ".BAK"), "data\\X.BAK");
  EXPECT_EQ(ChangeFileExt("dir.d/file", ".x"), "dir.d/file.x");
  // An empty extension takes away just the last one, with its dot.
  EXPECT_EQ(ChangeFileExt("a.b.c", ""), "a.b");
  EXPECT_EQ(JoinPath("/opt/k", "WMF/a.wmf"), "/opt/k/WMF/a.wmf");
  // A separator on both sides of the joint is reduced to one, so "/a" does not count as an
  // absolute path here.
  EXPECT_EQ(JoinPath("/opt/k/", "/a"), "/opt/k/a");
  EXPECT_EQ(JoinPath("C:\\k\\", "\\a"), "C:\\k\\a");
  EXPECT_EQ(JoinPath("", "a"), "a");
  EXPECT_EQ(IncludeTrailingSeparator("/opt"), "/opt/");
  EXPECT_EQ(IncludeTrailingSeparator("C:\\opt\\"), "C:\\opt\\");
  // Empty stays empty: a separator added to it would turn "no folder" into the root.
  EXPECT_EQ(IncludeTrailingSeparator(""), "");
  EXPECT_EQ(ExcludeTrailingSeparator("/opt//"), "/opt");
  // The root keeps its slash, since without it the path would be empty.
  EXPECT_EQ(ExcludeTrailingSeparator("/"), "/");
  EXPECT_EQ(NormalizeSeparators("\\Software\\Arktel/x"), "/Software/Arktel/x");
  EXPECT_TRUE(IsSeparator('/'));
  EXPECT_TRUE(IsSeparator('\\'));
  EXPECT_FALSE(IsSeparator(':'));
}

TEST(System, ProgramAndLibraryFolders) {
  const std::string exe = ProgramFile();
  // This ties the test to the name of its executable; renaming the build target breaks it.
  EXPECT_EQ(ExtractFileName(exe), "platform_tests");
  EXPECT_EQ(ProgramFolder(), ExtractFilePath(exe));
  EXPECT_TRUE(FileExists(exe));
  // An address inside the platform library gives the library's folder;
  // the library file lies there.
  const std::string libFolder = LibraryFolderOf(reinterpret_cast<const void*>(&FileExists));
  ASSERT_FALSE(libFolder.empty());
  EXPECT_EQ(libFolder.back(), '/');
  EXPECT_TRUE(FileExists(libFolder + "libkdplatform.so"));
  // The library has to be built into another folder than the test program, or the two lookups
  // could not be told apart.
  EXPECT_NE(libFolder, ProgramFolder());
  // An address in the test program itself gives the program folder.
  static int here = 0;
  EXPECT_EQ(LibraryFolderOf(&here), ProgramFolder());
  EXPECT_EQ(LibraryFolderOf(nullptr), "");
}

TEST(System, UserFoldersAreCreatedOnDemand) {
  struct Case {
    const char* Variable;
    const char* UnderHome;
    std::string (*Folder)();
  };
  for (const Case& c : {Case{"XDG_CONFIG_HOME", "home/.config/Kaldora/", &UserConfigFolder},
                        Case{"XDG_DATA_HOME", "home/.local/share/Kaldora/", &UserDataFolder}}) {
    TempFolder dir;
    {
      // Neither "a" nor "b" exists yet, so the call has to create the parents as well as the last
      // folder.
      EnvScope xdg(c.Variable, dir.Path() + "a/b");
      EXPECT_EQ(c.Folder(), dir.Path() + "a/b/Kaldora/") << c.Variable;
      struct stat st;
      EXPECT_EQ(::stat((dir.Path() + "a/b/Kaldora").c_str(), &st), 0) << c.Variable;
      EXPECT_TRUE(S_ISDIR(st.st_mode)) << c.Variable;
    }
    {
      // Without the variable (or with a relative one) it is under HOME.
      EnvScope home("HOME", dir.Path() + "home");
      // A relative value is passed over in favour of HOME, which points into the temporary folder
      // to keep the test out of the real home.
      EnvScope xdg(c.Variable, "relative/path");
      EXPECT_EQ(c.Folder(), dir.Path() + c.UnderHome) << c.Variable;
      // This also proves the folder was made, as a missing one counts as not writable.
      EXPECT_TRUE(IsWritableFolder(dir.Path() + c.UnderHome)) << c.Variable;
    }
  }
}

TEST(System, FoldersAreMadeWithTheirParentsAndAMissingOneIsNotWritable) {
  TempFolder dir;
  EXPECT_TRUE(IsWritableFolder(dir.Path()));
  EXPECT_FALSE(IsWritableFolder(dir.Path() + "x/y"));
  EXPECT_FALSE(IsWritableFolder(""));
  EXPECT_TRUE(CreateFolders(dir.Path() + "x/y"));
  EXPECT_TRUE(IsWritableFolder(dir.Path() + "x/y"));
  EXPECT_TRUE(CreateFolders(dir.Path() + "x/y"));  // already there
  // A file stands where a folder would go.
  platform_test::WriteText(dir.File("file"), "");
  EXPECT_FALSE(CreateFolders(dir.Path() + "file/z"));
  EXPECT_FALSE(IsWritableFolder(dir.File("file")));
}

TEST(System, UserNameIsTheLoginName) {
  const std::string name = UserName();
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(name.find('/'), std::string::npos);
}

TEST(Locale, DecimalSeparatorIsSetAndReadFromTheLocale) {
  // The separator is shared by the whole process, so the old one is put back at the end for the
  // tests that follow.
  const char saved = DecimalSeparator();
  SetDecimalSeparator(',');
  EXPECT_EQ(DecimalSeparator(), ',');
  {
    // LC_ALL outranks LC_NUMERIC and LANG, so the result does not depend on the environment the
    // tests run in.
    EnvScope all("LC_ALL", "C");
    InitDecimalSeparatorFromLocale();
    EXPECT_EQ(DecimalSeparator(), '.');
  }
  EXPECT_EQ(DecimalSeparatorOfLocale("C"), '.');
  EXPECT_EQ(DecimalSeparatorOfLocale("no_SUCH.locale"), '.');
  for (const std::string& comma : kdtest::NumberLocales()) {
    // "C" is in the list too but has a point, so it is left out of the comma checks.
    if (comma == "C" || !kdtest::RequireLocale(comma)) continue;
    EXPECT_EQ(DecimalSeparatorOfLocale(comma), ',') << comma;
    {
      EnvScope all("LC_ALL", comma);
      InitDecimalSeparatorFromLocale();
      EXPECT_EQ(DecimalSeparator(), ',') << comma;
    }
    // Only the numbers in the user's format, the rest in English.
    EnvScope all("LC_ALL", ""), lang("LANG", "C"), numeric("LC_NUMERIC", comma);
    // An empty LC_ALL counts as unset, so LC_NUMERIC decides before LANG is looked at.
    InitDecimalSeparatorFromLocale();
    EXPECT_EQ(DecimalSeparator(), ',') << comma;
  }
  SetDecimalSeparator(saved);
}
