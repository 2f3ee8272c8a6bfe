#pragma once
// The folders and the user name the whole program shares, read once at
// start:
// - program folder: the folder of the program file, ending in "/";
// - project folder: the site's "Kd1.ini" (the program folder's; for an
//   installed program, below), section "DataBase", key "KD_id_ox_Path";
//   empty when not set;
// - private folder: the program's own INI file (the program file's name
//   with ".INI", looked up without a folder), section "DataBase", key
//   "PrivDB_Path"; default program folder + "PrivDB";
// - user name: the first 12 characters of the login name, "Undefined" when
//   none is known.
// An installed program folder is read-only for its users. When the user
// cannot write the program folder, what the program writes goes to the
// user's own folders: the private folder defaults to the user's data
// folder ($XDG_DATA_HOME/Kaldora/) + "PrivDB", created on demand, and a
// "Kd1.ini" in the user's configuration folder ($XDG_CONFIG_HOME/Kaldora/)
// goes before the site's one, key by key. The site's "Kd1.ini" is then the
// program folder's when it has one, else the one of the site's
// configuration folder (SiteConfigFolder, /etc/kaldora/): an installed
// program folder holds no configuration. A program folder the user can
// write (a build run from its folder) keeps its own "Kd1.ini" alone. The
// program's own INI file and the per-user settings are in the
// configuration folder anyway.
// Folders are kept whole; one too long for the engine's file names is
// reported by CheckFolderForEngine rather than cut.
// An empty "PrivDB_Path" is taken as not set; a relative one lies under the
// program folder, never under the working directory the program happened
// to start in. The private folder is made at start when it is missing
// (EnsurePrivateFolder), and said once when it cannot be made.
#include <cstdint>
#include <string>

const std::string& KDProgramFolder();
const std::string& ProjectFolder();
const std::string& PrivateFolder();
const std::string& KDUserName();
// Whether the user could write the program folder when ProgramPaths read it.
bool ProgramFolderWritable();

// The site's configuration folder of an installed program, ending in "/".
const std::string& SiteConfigFolder();

// Reads the program folder and the project folder; the site's "Kd1.ini"
// is looked for in siteFolder when the program folder has none.
void ProgramPaths(const std::string& programFile);
void ProgramPaths(const std::string& programFile, const std::string& siteFolder);
// A key of the site's "Kd1.ini"; when the program folder cannot be written,
// the user's "Kd1.ini" is asked first.
std::string Kd1IniString(const std::string& section, const std::string& key, const std::string& defaultValue);
// Reads the private folder and takes the user name from loginName.
void ProgramSettings(const std::string& programFile, const std::string& loginName);
// Makes the private folder (with its parents) when it is not there; raises
// Exception with the language text 72840, naming the folder and the INI
// file that sets it, when it cannot be made.
void EnsurePrivateFolder();

// The program's own INI file name: the program file's name with ".INI".
std::string ProgramIniName(const std::string& programFile);
// Where that file is looked up: the user's configuration folder.
std::string ProgramIniPath(const std::string& programFile);
// The first 12 characters of a login name; "Undefined" for an empty one.
std::string ShortUserName(const std::string& loginName);

// The engine takes file names of at most 128 characters; a folder must
// leave room for the longest name the program puts in it.
constexpr size_t EngineFileNameMax = 128;
constexpr size_t LongestFileNameInFolder = 16;
// Raises Exception with the language text 72839 naming the folder when
// files in it could not be opened by the engine; an empty folder passes.
void CheckFolderForEngine(const std::string& folder);

// The version line of the main window and the about box:
// "v." + the full version text + " (20-Jun-2005)".
std::string VersionLine();

// What every printed sheet and the printed list carry in their header, in
// one format on every sheet: the version line "Kaldora v." + the version
// text + " / " + the sheet's tag + " (20-Jun-2005)", and the date and time
// of printing, "dd.mm.yyyy hh:mm" in local time.
std::string PrintedVersionLine(const std::string& tag);
std::string PrintedDateTime();
