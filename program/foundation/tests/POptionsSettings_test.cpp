/*
 * Checks where the program's options and folders come from and where they are written. Options
 * start from defaults chosen by market and are saved as texts under a registry key; folders come
 * from INI files, looked up in an order that depends on whether the program folder can be written.
 * The market, the options, the paths and the decimal separator are state shared by the whole
 * process, so a test sets what it relies on. After an INI file changes, ProgramPaths and then
 * ProgramSettings run again to read it. Temporary folders and XDG variables keep the real user's
 * configuration out of the results.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "../../../platform/tests/TempFolder.h"
#include "../../../platform/tests/UnableToWrite.h"
#include "POptions.h"
#include "PSettings.h"
#include "PUIGlob.h"
#include "TableTextSource.h"
#include "platform/IniFile.h"
#include "platform/Locale.h"
#include "platform/Registry.h"
#include "platform/System.h"

using platform_test::EnvScope;
using platform_test::TempFolder;
using platform_test::WriteText;

TEST(Options, DefaultsFollowTheMarket) {
  const TOptionsRec fi = DefaultOptionsFor(TMarket::Finnish);
  EXPECT_EQ(fi.Or_VHin, 0);
  EXPECT_DOUBLE_EQ(fi.Or_k, 0.001);
  EXPECT_EQ(fi.Or_val, "%");
  EXPECT_EQ(fi.Or_hn, 1);
  EXPECT_EQ(fi.Or_ht, 0);
  EXPECT_EQ(fi.Or_LCCt, 0);
  EXPECT_EQ(fi.Or_SoundOnScreen, 0);
  EXPECT_EQ(DefaultOptionsFor(TMarket::Swedish).Or_VHin, 1);
  EXPECT_EQ(DefaultOptionsFor(TMarket::Other).Or_VHin, 1);

  SetMarket(TMarket::Finnish);
  // A value unlike the default, so that the 0.001 read below proves that InitOptions overwrote it.
  ProgramOptions().Or_k = 5;
  InitOptions();
  EXPECT_EQ(ProgramOptions().Or_VHin, 0);
  EXPECT_DOUBLE_EQ(ProgramOptions().Or_k, 0.001);
  SetMarket(TMarket::Other);
  InitOptions();
  EXPECT_EQ(DefaultOptions().Or_VHin, 1);
}

TEST(Options, SaveWritesTheSevenValuesUnderTheUsersKey) {
  TempFolder home;
  EnvScope xdg("XDG_CONFIG_HOME", home.Path());
  // Or_k is stored as text, and the expected \"0.25\" has a point; setting the separator keeps the
  // result free of what an earlier test left.
  platform::SetDecimalSeparator('.');
  TOptionsRec o;
  o.Or_VHin = 0;
  o.Or_k = 0.25;
  o.Or_val = "EUR";
  o.Or_hn = 0;
  o.Or_ht = 1;
  o.Or_LCCt = 1;
  o.Or_SoundOnScreen = 0;
  SaveOptionsToRegistry(o);
  const std::string key = "Software\\Arktel\\Kaldora\\CurrentVersion\\DlgOptions1";
  const std::pair<const char*, const char*> expected[] = {{"opt_1", "0"}, {"opt_2", "0.25"}, {"opt_3", "EUR"},
                                                          {"opt_4", "0"}, {"opt_5", "1"},    {"opt_6", "1"},
                                                          {"opt_7", "0"}};
  // Each value is read twice, by the full key path and by section name through ReadRegString, so
  // the path that ReadRegString builds is checked too.
  for (const auto& [name, value] : expected) {
    std::string read;
    ASSERT_TRUE(platform::RegistryReadString(key, name, read)) << name;
    EXPECT_EQ(read, value) << name;
    EXPECT_EQ(ReadRegString(true, "DlgOptions1", name), value);
  }
  EXPECT_EQ(ReadRegString(false, "DlgOptions1", "opt_1"), "");  // the machine's key is another
  // The first argument picks the key: false is the machine's, true the user's. A value written to
  // one is not seen in the other, and a missing section or name reads as an empty text.
  WriteRegString(false, "Directories", "ProjectDirectory", "/srv/kd");
  EXPECT_EQ(ReadRegString(false, "Directories", "ProjectDirectory"), "/srv/kd");
  EXPECT_EQ(ReadRegString(true, "Directories", "ProjectDirectory"), "");
  EXPECT_EQ(ReadRegString(true, "NoSuchSection", "x"), "");
}

TEST(Settings, FoldersComeFromTheIniFilesOrTheirDefaults) {
  TempFolder prog;
  TempFolder home;
  EnvScope xdg("XDG_CONFIG_HOME", home.Path());
  const std::string exe = prog.File("kaldora");

  // First run with no INI file at all: the project folder stays empty, the private folder falls
  // back to PrivDB under the program folder, and an empty user name becomes \"Undefined\".
  ProgramPaths(exe);
  EXPECT_EQ(KDProgramFolder(), prog.Path());
  EXPECT_EQ(ProjectFolder(), "");  // no Kd1.ini
  ProgramSettings(exe, "");
  EXPECT_EQ(ProgramIniName(exe), "kaldora.INI");
  EXPECT_EQ(PrivateFolder(), prog.Path() + "PrivDB");
  EXPECT_EQ(KDUserName(), "Undefined");

  // The section and key are in lower case with spaces around the equals sign, while other tests
  // write [DataBase] and KD_id_ox_Path; both spellings must be found.
  WriteText(prog.File("Kd1.ini"), "[database]\nkd_id_ox_path = /data/projects/\n");
  WriteText(platform::UserConfigFolder() + "kaldora.INI", "[DataBase]\nPrivDB_Path=/home/u/priv\n");
  ProgramPaths(exe);
  ProgramSettings(exe, "averyverylongusername");
  EXPECT_EQ(ProjectFolder(), "/data/projects/");
  EXPECT_EQ(PrivateFolder(), "/home/u/priv");
  EXPECT_EQ(KDUserName(), "averyverylon");
}

using platform_test::RunUnableToWrite;

// An installed program folder holds no configuration: the site's Kd1.ini
// lies in the site's configuration folder, unless the program folder has
// one.
TEST(Settings, AProgramFolderTheUserCannotWriteSendsWhatIsWrittenToTheUsersFolders) {
  TempFolder prog;
  TempFolder home;
  TempFolder site;
  ::chmod(prog.Path().c_str(), 0755);
  ::chmod(home.Path().c_str(), 0777);
  ::chmod(site.Path().c_str(), 0755);
  EnvScope xdgConfig("XDG_CONFIG_HOME", home.File("config"));
  EnvScope xdgData("XDG_DATA_HOME", home.File("data"));
  const std::string folder = prog.File("kaldora.d");
  ASSERT_TRUE(platform::CreateFolders(folder));
  const std::string exe = folder + "/kaldora";
  // The program's, the site's and the user's files name different folders, so the folder that
  // comes out tells which file it was read from.
  const std::string programKd1 = "[DataBase]\nKD_id_ox_Path=/srv/shared/\n[Printing]\nPdfFolder=/srv/pdf\n";
  WriteText(site.File("Kd1.ini"), "[DataBase]\nKD_id_ox_Path=/srv/site/\n[Printing]\nPdfFolder=/srv/site-pdf\n");
  const std::string userIni = home.File("config/Kaldora/Kd1.ini");

  struct Case {
    const char* Name;
    bool ProgramFolderHasKd1;
    std::string UsersKd1, UsersProgramIni;
    std::string Project, Pdf, Private;
  };
  const std::string userPrivate = home.File("data/Kaldora/PrivDB");
  // Has no [Printing] section, so PdfFolder must still come from the next file although the
  // project folder comes from this one.
  const std::string usersProject = "[database]\nkd_id_ox_path=/home/u/projects/\n";
  const Case cases[] = {
      {"the site's Kd1.ini alone", false, "", "", "/srv/site/", "/srv/site-pdf", userPrivate},
      {"the user's key before the site's, key by key", false, usersProject, "", "/home/u/projects/",
       "/srv/site-pdf", userPrivate},
      {"the program folder's Kd1.ini before the site's", true, "", "", "/srv/shared/", "/srv/pdf", userPrivate},
      {"the user's key before the program folder's", true, usersProject, "", "/home/u/projects/", "/srv/pdf",
       userPrivate},
      {"a private folder the user names", true, "", "[DataBase]\nPrivDB_Path=/home/u/priv\n", "/srv/shared/",
       "/srv/pdf", "/home/u/priv"},
  };
  for (const Case& c : cases) {
    // Clears what the previous case left, the private folder included; otherwise \"made\" could
    // report a folder that an earlier case created.
    std::filesystem::remove_all(home.File("config"));
    std::filesystem::remove_all(home.File("data"));
    std::filesystem::remove(folder + "/Kd1.ini");
    if (c.ProgramFolderHasKd1) WriteText(folder + "/Kd1.ini", programKd1);
    if (!c.UsersKd1.empty() || !c.UsersProgramIni.empty()) {
      ASSERT_TRUE(platform::CreateFolders(home.File("config/Kaldora")));
      if (!c.UsersKd1.empty()) WriteText(userIni, c.UsersKd1);
      if (!c.UsersProgramIni.empty()) WriteText(home.File("config/Kaldora/kaldora.INI"), c.UsersProgramIni);
      ::chmod(home.File("config").c_str(), 0777);
      ::chmod(home.File("config/Kaldora").c_str(), 0777);
    }
    // RunUnableToWrite hands back a text, so the results are joined with '|' into one string and
    // compared as a whole.
    const std::string seen = RunUnableToWrite(folder, [&] {
      ProgramPaths(exe, site.Path());
      ProgramSettings(exe, "someone");
      struct stat st;
      const bool made = ::stat(PrivateFolder().c_str(), &st) == 0 && S_ISDIR(st.st_mode);
      return std::string(ProgramFolderWritable() ? "writable" : "read-only") + "|" + ProjectFolder() + "|" +
             Kd1IniString("Printing", "PdfFolder", "") + "|" + PrivateFolder() + "|" + (made ? "made" : "absent");
    });
    // Only the default folder below the user's data folder is expected to exist after
    // ProgramSettings; the folder named in the INI file, /home/u/priv, is expected to be absent.
    const bool madeByDefault = c.Private == userPrivate;
    EXPECT_EQ(seen, "read-only|" + c.Project + "|" + c.Pdf + "|" + c.Private + "|" +
                        (madeByDefault ? "made" : "absent"))
        << c.Name;
  }

  // The same folder written by its owner: the program folder's files
  // alone, as a program run from its build folder; without a Kd1.ini of its
  // own it has no project folder, whatever the site's says.
  std::filesystem::remove_all(home.File("config"));
  ASSERT_TRUE(platform::CreateFolders(home.File("config/Kaldora")));
  // Written to show that it is ignored: with a writable program folder the project folder below is
  // /srv/shared/, not this one.
  WriteText(userIni, "[DataBase]\nKD_id_ox_Path=/home/u/projects/\n");
  ProgramPaths(exe, site.Path());
  ProgramSettings(exe, "someone");
  EXPECT_TRUE(ProgramFolderWritable());
  // Relies on the Kd1.ini that the last case of the table put into the program folder. A case
  // added at the end without that file would break this check.
  EXPECT_EQ(ProjectFolder(), "/srv/shared/");
  EXPECT_EQ(PrivateFolder(), folder + "/PrivDB");
  std::filesystem::remove(folder + "/Kd1.ini");
  ProgramPaths(exe, site.Path());
  EXPECT_EQ(ProjectFolder(), "");
  EXPECT_EQ(Kd1IniString("Printing", "PdfFolder", "none"), "none");
}

// A private folder that is not there is made, with its parents; one that
// cannot be made is named with the INI file that sets it. An empty key is
// the default and a relative one lies under the program folder: the folder
// is not taken as it stands, with no word at start and the save dialog in
// the working directory (where a relative folder would lie too).
TEST(Settings, APrivateFolderThatIsNotThereIsMadeOrNamed) {
  TTextBindingScope binding;
  // The first %s receives the folder and the second the INI file, the order in which the expected
  // error is put together below.
  binding.Source->Add(72840, "no private folder %s, see %s");
  TempFolder prog;
  TempFolder home;
  EnvScope xdg("XDG_CONFIG_HOME", home.Path());
  const std::string exe = prog.File("kaldora");
  const std::string ini = platform::UserConfigFolder() + "kaldora.INI";
  // A regular file in the middle of a path makes creating a folder below it fail whatever the
  // user's rights are.
  WriteText(prog.File("blocker"), "a file, not a folder");
  struct Case {
    const char* Name;
    std::string Key;
    std::string Folder;
    bool Made;
  };
  // The order matters: \"there already\" uses the folder that the first case made.
  const Case cases[] = {
      {"missing with its parents", "PrivDB_Path=" + home.File("a/b/priv"), home.File("a/b/priv"), true},
      {"empty", "PrivDB_Path=", prog.Path() + "PrivDB", true},
      {"relative", "PrivDB_Path=mine/priv", prog.Path() + "mine/priv", true},
      {"there already", "PrivDB_Path=" + home.File("a/b/priv"), home.File("a/b/priv"), true},
      {"under a file", "PrivDB_Path=" + prog.File("blocker/priv"), prog.File("blocker/priv"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteText(ini, "[DataBase]\n" + c.Key + "\n");
    ProgramPaths(exe);
    ProgramSettings(exe, "");
    EXPECT_EQ(PrivateFolder(), c.Folder);
    // Stays empty when EnsurePrivateFolder throws nothing, which is the expected text for a folder
    // that could be made.
    std::string error;
    try {
      EnsurePrivateFolder();
    } catch (const Exception& e) {
      error = e.Message;
    }
    EXPECT_EQ(error, c.Made ? "" : "no private folder " + c.Folder + ", see " + ini);
    EXPECT_EQ(std::filesystem::is_directory(c.Folder), c.Made);
  }
}

TEST(Settings, UserNameKeepsTwelveCharacters) {
  EXPECT_EQ(ShortUserName("abcdefghijklmnopqrst"), "abcdefghijkl");
  EXPECT_EQ(ShortUserName("kim"), "kim");
  // Thirteen two-byte letters come back as twelve, 24 bytes, so the limit counts characters and
  // does not split one.
  EXPECT_EQ(ShortUserName("\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4"),
            "\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4");
  EXPECT_EQ(ShortUserName(""), "Undefined");
}

TEST(Settings, AFolderTooLongForTheEngineIsReportedNotCut) {
  TTextBindingScope binding;
  binding.Source->Add(72839, "The folder %s is too long (at most %s characters).");
  const std::string fits(EngineFileNameMax - LongestFileNameInFolder - 1, 'a');
  // The slash replaces the first letter, so the path is exactly as long as fits. An empty folder
  // is accepted as well.
  EXPECT_NO_THROW(CheckFolderForEngine("/" + fits.substr(1)));
  EXPECT_NO_THROW(CheckFolderForEngine(""));
  const std::string tooLong = "/" + std::string(EngineFileNameMax, 'b');
  try {
    CheckFolderForEngine(tooLong);
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "The folder " + tooLong + " is too long (at most 111 characters).");
  }

  TempFolder prog;
  // 3 + 200 + 1 = 204 characters, over the limit of 111. Reading the setting neither cuts nor
  // refuses it; the error comes only from CheckFolderForEngine.
  const std::string longFolder = "/x/" + std::string(200, 'p') + "/";
  WriteText(prog.File("Kd1.ini"), "[DataBase]\nKD_id_ox_Path=" + longFolder + "\n");
  ProgramPaths(prog.File("kaldora"));
  EXPECT_EQ(ProjectFolder(), longFolder);  // kept whole
  EXPECT_THROW(CheckFolderForEngine(ProjectFolder()), Exception);
}
