/*
 * Locates the text library's database, reads it through the engine as a trial, and words and shows
 * the fixed messages for a failure. The folder found first is handed to the check and to both
 * message builders, which join file names straight onto it, so it must end with a separator or be
 * empty. No state is kept between calls.
 */
#include "KaldoraLanguageDB.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <cstdio>

#include "Glossa.h"
#include "Orbis.h"
#include "POrbisRec.h"
#include "platform/Paths.h"
#include "platform/ShareModeFile.h"
#include "platform/System.h"

namespace {

const char* const kDictionary = "GLOSSA.DDX";
const char* const kDataFile = "GLOSSA.DB";

std::string Reinstall(const std::string& folder) {
  return "Install the program again, or copy the files " + std::string(kDictionary) + " and " + kDataFile +
         " of its installation into the folder " + (folder.empty() ? std::string("of the program") : folder) + ".";
}

}  // namespace

std::string LanguageDatabaseFolder() {
  // The address of one of the library's own functions leads to the folder it was loaded from.
  const std::string folder = platform::LibraryFolderOf(reinterpret_cast<const void*>(&Glossa_Str));
  return folder.empty() ? folder : platform::IncludeTrailingSeparator(folder);
}

std::string LanguageDatabaseMissingText(int16_t status, const std::string& folder) {
  std::string file;
  // Status -3 with folder "/opt/kd/" names "/opt/kd/GLOSSA.DB"; an unlisted status falls back to
  // the dictionary.
  switch (status) {
    case -2: file = folder + kDictionary; break;
    case -3:
    case -4: file = folder + kDataFile; break;
    default: file = folder.empty() ? "(the folder of the text library is not known)" : folder + kDictionary; break;
  }
  return "Kaldora cannot start: its language database cannot be opened.\n\n" + file + "\n\n" + Reinstall(folder);
}

bool LanguageDatabaseWhole(const std::string& folder) {
  const std::string dictionary = folder + kDictionary;
  const std::string data = folder + kDataFile;
  if (!platform::FileExists(dictionary) || !platform::FileExists(data)) return false;
  const int16_t db = oxopendatabase(dictionary.c_str(), data.c_str(), 0);
  if (db < 0) return false;
  // A failed quick read skips the record check but still reaches the two closing calls, so the
  // handle is released either way.
  bool whole = oxbeginquickread(db) >= 0;
  if (whole) whole = orbisrec::DataFileWhole(db, orbisrec::KnownAttributes(dictionary));
  oxendquick(db);
  oxclosedatabase(db);
  return whole;
}

std::string LanguageDatabaseDamagedText(const std::string& folder) {
  return "The language database of Kaldora is damaged or incomplete, so many texts of the program will read "
         "\"str(N) not found\".\n\n" +
         folder + kDataFile + "\n\n" + Reinstall(folder);
}

void ShowStartMessage(const std::string& text, bool fatal) {
  // Written before the window, because exec() blocks until it is closed.
  std::fprintf(stderr, "%s\n", text.c_str());
  QMessageBox box(fatal ? QMessageBox::Critical : QMessageBox::Warning, "Kaldora", QString::fromStdString(text),
                  QMessageBox::Ok);
  box.setObjectName("StartMessage");
  // The zero timer fires only once exec() runs its event loop.
  if (qEnvironmentVariableIsSet("KD_EXIT_AFTER_START")) QTimer::singleShot(0, &box, &QMessageBox::accept);
  box.exec();
}
