#pragma once
// The program's checks of its language database ("GLOSSA.DDX" and
// "GLOSSA.DB" beside the text library) at start, and the fixed English
// messages about it: nearly every text comes from that database, so none
// of these can.
//
// - The text library could not open the database (missing or damaged
//   dictionary or data file): the program cannot start. A message window
//   names the file and what to do, the same text goes to the standard
//   error, and the program ends with a non-zero status.
// - The database opens but cannot be read whole (a data file cut short,
//   damaged records): the program starts, after one warning naming the
//   file, since most captions would read "str(N) not found".
#include <cstdint>
#include <string>

// The folder of the text library, with a trailing separator ("" when it
// is unknown).
std::string LanguageDatabaseFolder();

// The message when the text library's load status is negative (see
// Glossa_LibraryStatus), naming the file it could not open in the folder.
std::string LanguageDatabaseMissingText(int16_t status, const std::string& folder);

// Whether the language database of the folder can be read whole: every
// record with sound items, each reachable by its key, as many as the file
// counts.
bool LanguageDatabaseWhole(const std::string& folder);
// The warning when it cannot.
std::string LanguageDatabaseDamagedText(const std::string& folder);

// Shows a fixed message in a message window of the program's name (a
// critical one when the program cannot go on, else a warning) and writes
// it to the standard error. Needs an application object. With the
// environment variable KD_EXIT_AFTER_START set (a start that is only
// tested), the window closes by itself.
void ShowStartMessage(const std::string& text, bool fatal);
