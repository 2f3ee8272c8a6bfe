#include <gtest/gtest.h>

#include "../../../platform/tests/TempFolder.h"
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
  for (const auto& [name, value] : expected) {
    std::string read;
    ASSERT_TRUE(platform::RegistryReadString(key, name, read)) << name;
    EXPECT_EQ(read, value) << name;
    EXPECT_EQ(ReadRegString(true, "DlgOptions1", name), value);
  }
  EXPECT_EQ(ReadRegString(false, "DlgOptions1", "opt_1"), "");  // the machine's key is another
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

  ProgramPaths(exe);
  EXPECT_EQ(KDProgramFolder(), prog.Path());
  EXPECT_EQ(ProjectFolder(), "");  // no Kd1.ini
  ProgramSettings(exe, "");
  EXPECT_EQ(ProgramIniName(exe), "kaldora.INI");
  EXPECT_EQ(PrivateFolder(), prog.Path() + "PrivDB");
  EXPECT_EQ(KDUserName(), "Undefined");

  WriteText(prog.File("Kd1.ini"), "[database]\nkd_id_ox_path = /data/projects/\n");
  WriteText(platform::UserConfigFolder() + "kaldora.INI", "[DataBase]\nPrivDB_Path=/home/u/priv\n");
  ProgramPaths(exe);
  ProgramSettings(exe, "averyverylongusername");
  EXPECT_EQ(ProjectFolder(), "/data/projects/");
  EXPECT_EQ(PrivateFolder(), "/home/u/priv");
  EXPECT_EQ(KDUserName(), "averyverylon");
}

TEST(Settings, UserNameKeepsTwelveCharacters) {
  EXPECT_EQ(ShortUserName("abcdefghijklmnopqrst"), "abcdefghijkl");
  EXPECT_EQ(ShortUserName("kim"), "kim");
  EXPECT_EQ(ShortUserName("\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4"),
            "\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4\u00e4");
  EXPECT_EQ(ShortUserName(""), "Undefined");
}

TEST(Settings, AFolderTooLongForTheEngineIsReportedNotCut) {
  TTextBindingScope binding;
  binding.Source->Add(72839, "The folder %s is too long (at most %s characters).");
  const std::string fits(EngineFileNameMax - LongestFileNameInFolder - 1, 'a');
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
  const std::string longFolder = "/x/" + std::string(200, 'p') + "/";
  WriteText(prog.File("Kd1.ini"), "[DataBase]\nKD_id_ox_Path=" + longFolder + "\n");
  ProgramPaths(prog.File("kaldora"));
  EXPECT_EQ(ProjectFolder(), longFolder);  // kept whole
  EXPECT_THROW(CheckFolderForEngine(ProjectFolder()), Exception);
}
