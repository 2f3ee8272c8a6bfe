/*
 * Works out where the program finds its folders and INI files, and keeps the results in file-level
 * strings that the getters return by reference. ProgramPaths must run first, since ProgramSettings
 * builds on its program folder and write flag, and EnsurePrivateFolder then creates the folder
 * ProgramSettings chose. Where the program folder cannot be written, user and site folders can
 * take over. The rest checks folder lengths and builds the version and date texts.
 */
#include "PSettings.h"

#include <ctime>

#include "PTypes.h"
#include "PUIGlob.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/ShareModeFile.h"
#include "platform/System.h"

namespace {
std::string g_programFolder;
std::string g_projectFolder;
std::string g_privateFolder;
std::string g_programIni;  // the INI file the private folder is read from
std::string g_siteKd1Ini;  // the site's Kd1.ini
std::string g_userName = "Undefined";
bool g_programFolderWritable = true;

// The private folder when the program's INI file names none.
std::string DefaultPrivateFolder() {
  if (g_programFolderWritable) return g_programFolder + "PrivDB";
  const std::string folder = platform::UserDataFolder() + "PrivDB";
  // The result is not looked at here; EnsurePrivateFolder asks for the folder again and raises on
  // failure.
  platform::CreateFolders(folder);
  return folder;
}
}  // namespace

const std::string& KDProgramFolder() { return g_programFolder; }
const std::string& ProjectFolder() { return g_projectFolder; }
const std::string& PrivateFolder() { return g_privateFolder; }
const std::string& KDUserName() { return g_userName; }
bool ProgramFolderWritable() { return g_programFolderWritable; }

const std::string& SiteConfigFolder() {
  static const std::string folder = platform::IncludeTrailingSeparator(KD_SITE_CONFIG_FOLDER);
  return folder;
}

void ProgramPaths(const std::string& programFile) { ProgramPaths(programFile, SiteConfigFolder()); }

void ProgramPaths(const std::string& programFile, const std::string& siteFolder) {
  g_programFolder = platform::IncludeTrailingSeparator(platform::ExtractFilePath(programFile));
  g_programFolderWritable = platform::IsWritableFolder(g_programFolder);
  const std::string own = g_programFolder + "Kd1.ini";
  // A Kd1.ini beside the program wins even in a read-only folder; the site's file is used only
  // when that folder has none.
  g_siteKd1Ini = g_programFolderWritable || platform::FileExists(own)
                     ? own
                     : platform::IncludeTrailingSeparator(siteFolder) + "Kd1.ini";
  // Has to come last, because Kd1IniString reads the write flag and the INI path set above.
  g_projectFolder = Kd1IniString("DataBase", "KD_id_ox_Path", std::string());
}

std::string Kd1IniString(const std::string& section, const std::string& key, const std::string& defaultValue) {
  std::string value;
  // The user's file overrides key by key: one it lacks is still read from g_siteKd1Ini.
  if (!g_programFolderWritable &&
      platform::FindProfileString(platform::UserConfigFolder() + "Kd1.ini", section, key, value)) {
    return value;
  }
  return platform::GetProfileString(g_siteKd1Ini, section, key, defaultValue);
}

std::string ProgramIniName(const std::string& programFile) {
  return platform::ChangeFileExt(platform::ExtractFileName(programFile), ".INI");
}

std::string ShortUserName(const std::string& loginName) {
  if (loginName.empty()) return "Undefined";
  // Twelve characters, not bytes, of a UTF-8 name.
  size_t chars = 0;
  for (size_t i = 0; i < loginName.size(); ++i) {
    if ((static_cast<unsigned char>(loginName[i]) & 0xC0) != 0x80) {
      // The cut falls on the first byte of the thirteenth character, so no multi-byte letter is
      // split; twelve two-byte letters keep all 24 bytes.
      if (chars == 12) return loginName.substr(0, i);
      ++chars;
    }
  }
  return loginName;
}

std::string ProgramIniPath(const std::string& programFile) {
  return platform::ResolveProfilePath(ProgramIniName(programFile));
}

void ProgramSettings(const std::string& programFile, const std::string& loginName) {
  g_programIni = ProgramIniPath(programFile);
  std::string folder;
  if (platform::FindProfileString(g_programIni, "DataBase", "PrivDB_Path", folder) && !folder.empty()) {
    // A path starting with a separator is taken as absolute; any other is joined to the program
    // folder, so "PrivDB" lands beside the program.
    g_privateFolder = platform::IsSeparator(folder.front()) ? folder : g_programFolder + folder;
  } else {
    g_privateFolder = DefaultPrivateFolder();
  }
  g_userName = ShortUserName(loginName);
}

void EnsurePrivateFolder() {
  // An empty folder, as before ProgramSettings has run, passes without an error.
  if (g_privateFolder.empty() || platform::CreateFolders(g_privateFolder)) return;
  throw Exception(FormatText(TextByNumber(72840), {g_privateFolder, g_programIni}));
}

void CheckFolderForEngine(const std::string& folder) {
  if (folder.empty()) return;
  const std::string withSep = platform::IncludeTrailingSeparator(folder);
  if (withSep.size() + LongestFileNameInFolder <= EngineFileNameMax) return;
  // The text names the longest folder allowed without its trailing separator, hence the extra 1
  // taken off.
  throw Exception(FormatText(TextByNumber(72839),
                             {folder, std::to_string(EngineFileNameMax - LongestFileNameInFolder - 1)}));
}

std::string VersionLine() { return "v." + FullVersionText() + " (" + "20-Jun-2005" + ")"; }

std::string PrintedVersionLine(const std::string& tag) {
  return "Kaldora v." + VersionText() + " / " + tag + " (" + "20-Jun-2005" + ")";
}

std::string PrintedDateTime() {
  char now[64] = "";
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  std::strftime(now, sizeof now, "%d.%m.%Y %H:%M", &local);
  return now;
}
