// Profile files with the system's semantics and the registry stand-in.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TempFolder.h"
#include "platform/IniFile.h"
#include "platform/Registry.h"
#include "platform/System.h"

using namespace platform;
using platform_test::EnvScope;
using platform_test::ReadText;
using platform_test::TempFolder;
using platform_test::WriteText;

namespace {

// Runs the profile-file functions on small files in a temporary folder, then the registry
// functions built on them. The sample text serves the two lookup tests and packs duplicate names,
// stray spaces, quotes, a comment and a line without "=" into one file. The write tests compare
// the whole file afterwards, so an unwanted change to another line shows too. Tests that use the
// user config folder first point XDG_CONFIG_HOME into the temporary folder.
const char* const kSample =
    "; settings of the program\n"
    "top=outside any section\n"
    "[DataBase]\n"
    "  KD_id_ox_Path  =  /data/projects  \n"
    "PrivDB_Path=/data/priv\n"
    "kd_ID_OX_PATH=second wins never\n"
    ";Commented=yes\n"
    "Quoted=\" padded \"\n"
    "Single='x'\n"
    "Count= 42 apples\n"
    "Negative=-17\n"
    "Word=abc\n"
    "Empty=\n"
    "NoEquals\n"
    "[ database ]\n"
    "PrivDB_Path=from the second section\n"
    "Extra=only in the second\n"
    "[Other]\n"
    "PrivDB_Path=other\n";

}  // namespace

TEST(IniFile, LookupsFollowTheProfileRules) {
  TempFolder dir;
  const std::string ini = dir.File("Kd1.ini");
  WriteText(ini, kSample);
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"DataBase", "KD_id_ox_Path", "/data/projects"},  // names and value trimmed
      {"DATABASE", "kd_id_ox_path", "/data/projects"},  // case-insensitive, first match wins
      {" database ", " PrivDB_Path ", "/data/priv"},     // first section wins over the second
      {"DataBase", "Extra", "default"},                 // only in a later duplicate section
      {"DataBase", "Commented", "default"},             // comment line
      {"DataBase", ";Commented", "default"},
      {"DataBase", "Quoted", " padded "},  // matching quotes removed, inside kept
      {"DataBase", "Single", "x"},
      {"DataBase", "Empty", ""},           // present and empty
      {"DataBase", "NoEquals", "default"}, // an entry without a value
      {"DataBase", "top", "default"},      // lines before any section belong to none
      {"DataBase", "Missing", "default"},
      {"Nowhere", "PrivDB_Path", "default"},
      {"Other", "PrivDB_Path", "other"},
  };
  // A result of "default" means the entry was not found, which sets a missing key apart from the
  // present but empty one that yields "".
  for (const Case& c : cases) {
    EXPECT_EQ(GetProfileString(ini, c.section, c.key, "default"), c.expected)
        << "[" << c.section << "] " << c.key;
  }
  EXPECT_EQ(GetProfileString(dir.File("absent.ini"), "DataBase", "PrivDB_Path", "dflt"), "dflt");
  std::string value = "untouched";
  // A miss must leave the output alone, so a caller can load its fallback into the variable
  // beforehand.
  EXPECT_FALSE(FindProfileString(ini, "DataBase", "Missing", value));
  EXPECT_EQ(value, "untouched");
}

TEST(IniFile, IntegersTakeTheLeadingNumber) {
  TempFolder dir;
  const std::string ini = dir.File("n.ini");
  WriteText(ini, kSample);
  // Reading stops at the first character that is not part of the number: "42 apples" gives 42.
  EXPECT_EQ(GetProfileInt(ini, "database", "Count", 5), 42);
  EXPECT_EQ(GetProfileInt(ini, "database", "Negative", 5), -17);
  // Text without a leading number counts as 0, while an empty value, like a missing key, gives the
  // fallback 5.
  EXPECT_EQ(GetProfileInt(ini, "database", "Word", 5), 0);
  EXPECT_EQ(GetProfileInt(ini, "database", "Empty", 5), 5);
  EXPECT_EQ(GetProfileInt(ini, "database", "Missing", 5), 5);
}

TEST(IniFile, WritingCreatesTheFileAndSectionThenReplacesInPlace) {
  TempFolder dir;
  const std::string ini = dir.File("sub.ini");
  EXPECT_TRUE(WriteProfileString(ini, "DataBase", "PrivDB_Path", "/p"));
  EXPECT_TRUE(WriteProfileString(ini, "DataBase", "Second", "2"));
  EXPECT_TRUE(WriteProfileString(ini, "Other", "A", "1"));
  // The first write made the file and its section, the second added to that section, and the third
  // opened a new section at the end.
  EXPECT_EQ(ReadText(ini), "[DataBase]\nPrivDB_Path=/p\nSecond=2\n[Other]\nA=1\n");
  // Replaced in place, with the key's spelling in the file kept.
  EXPECT_TRUE(WriteProfileString(ini, "DATABASE", "privdb_path", "/new"));
  EXPECT_TRUE(WriteProfileString(ini, "database", "Third", "3"));  // after the section's last entry
  EXPECT_EQ(ReadText(ini), "[DataBase]\nPrivDB_Path=/new\nSecond=2\nThird=3\n[Other]\nA=1\n");
  EXPECT_EQ(GetProfileString(ini, "DataBase", "PrivDB_Path", ""), "/new");
  // Keys come back in file order and in the file's spelling, whatever case the section was asked
  // for in.
  EXPECT_EQ(GetProfileSectionKeys(ini, "database"), (std::vector<std::string>{"PrivDB_Path", "Second", "Third"}));
  EXPECT_TRUE(GetProfileSectionKeys(ini, "none").empty());
}

TEST(IniFile, WritingKeepsCommentsLineEndsAndOtherLines) {
  TempFolder dir;
  const std::string ini = dir.File("keep.ini");
  WriteText(ini, "; header\r\n[A]\r\nx = 1 ; not a comment\r\n\r\n[B]\r\ny=2\r\n");
  // A semicolon starts a comment only at the head of a line; later on it is part of the value.
  EXPECT_EQ(GetProfileString(ini, "A", "x", ""), "1 ; not a comment");
  EXPECT_TRUE(WriteProfileString(ini, "A", "z", "3"));  // before the blank line that ends A
  EXPECT_TRUE(WriteProfileString(ini, "B", "y", "two"));
  // The added line takes the file's \r\n ending. The x line keeps the spaces around its "="
  // because it was not rewritten.
  EXPECT_EQ(ReadText(ini), "; header\r\n[A]\r\nx = 1 ; not a comment\r\nz=3\r\n\r\n[B]\r\ny=two\r\n");
}

TEST(IniFile, WritingRefusesWhatWouldBreakTheFile) {
  TempFolder dir;
  const std::string ini = dir.File("safe.ini");
  WriteText(ini, "[A]\nx=1\n");
  // Written as is, the line breaks would end the value early and open a section of their own.
  EXPECT_FALSE(WriteProfileString(ini, "A", "x", "1\n[Evil]\ny=2"));
  // This would read back as key "a" with the value "b=1".
  EXPECT_FALSE(WriteProfileString(ini, "A", "a=b", "1"));
  EXPECT_FALSE(WriteProfileString(ini, "A", "", "1"));
  // A leading semicolon would make the entry a comment that no lookup finds.
  EXPECT_FALSE(WriteProfileString(ini, "A", ";x", "1"));
  // The bracket would close the section header too soon.
  EXPECT_FALSE(WriteProfileString(ini, "A]x", "k", "1"));
  EXPECT_FALSE(WriteProfileString(ini, "A\rB", "k", "1"));
  EXPECT_EQ(ReadText(ini), "[A]\nx=1\n");
  // The writer creates a missing file but not missing parent folders.
  EXPECT_FALSE(WriteProfileString(dir.File("no/such/folder.ini"), "A", "x", "1"));
}

TEST(IniFile, ANameWithoutFolderIsLookedUpInTheUserConfigFolder) {
  TempFolder dir;
  // The variable counts only when it holds an absolute path; otherwise the folder under the home
  // folder would be used.
  EnvScope xdg("XDG_CONFIG_HOME", dir.Path() + "config");
  EXPECT_EQ(ResolveProfilePath("kaldora.INI"), dir.Path() + "config/Kaldora/kaldora.INI");
  // Any folder part, even "./", keeps the path as given.
  EXPECT_EQ(ResolveProfilePath("./kaldora.INI"), "./kaldora.INI");
  EXPECT_TRUE(WriteProfileString("kaldora.INI", "DataBase", "PrivDB_Path", "/priv"));
  EXPECT_EQ(ReadText(dir.Path() + "config/Kaldora/kaldora.INI"), "[DataBase]\nPrivDB_Path=/priv\n");
  EXPECT_EQ(GetProfileString("kaldora.INI", "DataBase", "PrivDB_Path", ""), "/priv");
}

TEST(Registry, RoundTripUnderTheUserConfigFolder) {
  TempFolder dir;
  EnvScope xdg("XDG_CONFIG_HOME", dir.Path() + "cfg");
  // Asking for the folder also creates it, so the registry writes below have a place for their
  // file.
  EXPECT_EQ(UserConfigFolder(), dir.Path() + "cfg/Kaldora/");
  EXPECT_EQ(RegistryFile(), dir.Path() + "cfg/Kaldora/registry.ini");
  const std::string key = "Software\\Arktel\\Kaldora\\CurrentVersion\\Directories";
  std::string value = "untouched";
  // The registry file does not exist yet; that reads as a missing value.
  EXPECT_FALSE(RegistryReadString(key, "ProjectDir", value));
  EXPECT_EQ(value, "untouched");

  // The outer backslashes are stripped, so this lands in the same section as the plain key used
  // below.
  EXPECT_TRUE(RegistryWriteString("\\" + key + "\\", "ProjectDir", "/home/u/projects"));
  EXPECT_TRUE(RegistryWriteString("Software\\Arktel\\Kaldora\\CurrentVersion\\DlgOptions1", "opt_1", "1"));
  EXPECT_TRUE(RegistryWriteString(key, "", "default value"));
  EXPECT_TRUE(RegistryWriteString(key, "ProjectDir", "/srv/projects"));  // replaces

  // Slashes are turned into backslashes by the registry code, and the difference in case is
  // absorbed by the profile lookup.
  ASSERT_TRUE(RegistryReadString("software/arktel/kaldora/currentversion/directories", "projectdir", value));
  EXPECT_EQ(value, "/srv/projects");
  ASSERT_TRUE(RegistryReadString(key, "", value));
  EXPECT_EQ(value, "default value");
  ASSERT_TRUE(RegistryReadString("Software\\Arktel\\Kaldora\\CurrentVersion\\DlgOptions1", "opt_1", value));
  EXPECT_EQ(value, "1");
  // The name exists only under DlgOptions1; values are not shared between keys.
  EXPECT_FALSE(RegistryReadString(key, "opt_1", value));
  EXPECT_FALSE(RegistryWriteString(key, "bad", "two\nlines"));
  // ProjectDir stays first because its second write replaced the line in place. The unnamed value
  // was written after DlgOptions1 but still goes to the end of its own section, and the refused
  // "bad" left no trace.
  EXPECT_EQ(ReadText(RegistryFile()),
            "[" + key + "]\nProjectDir=/srv/projects\n@=default value\n"
            "[Software\\Arktel\\Kaldora\\CurrentVersion\\DlgOptions1]\nopt_1=1\n");
}
