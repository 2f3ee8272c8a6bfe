#pragma once
// The engine's numbered errors with their fixed English texts, the error
// report and the warnings (message boxes captioned "Orbis"), and the memory
// helpers every engine part allocates through.
#include <cstddef>
#include <cstdint>
#include <string>

namespace orbis {

// Error codes: every failing engine call returns one of these (int16).
constexpr int16_t kOk = 0;
constexpr int16_t kErrIO = -1;  // "I/O error"
constexpr int16_t kErrOutOfMemory = -2;  // "Out of memory"
constexpr int16_t kErrNotCompatible = -3;  // "File is not Orbis compatible"
constexpr int16_t kErrRecSize = -4;  // "Erroneous recsize"
constexpr int16_t kErrFileName = -5;  // "Too long filename"
constexpr int16_t kErrRecordId = -6;  // "Too long record-ID"
constexpr int16_t kErrFileNotFound = -7;  // "File not found"
constexpr int16_t kErrTooManyFiles = -8;  // "Too many files"
constexpr int16_t kErrLogicallyFull = -9;  // "File is logically full"
constexpr int16_t kErrNotOpen = -10;  // "File is not open"
constexpr int16_t kErrNoDictionary = -11;  // "Data dictionary not initialized"
constexpr int16_t kErrUserVersion = -12;  // "User version number conflict"
constexpr int16_t kErrLocked = -13;  // "Another process has locked file"
constexpr int16_t kErrRecordStructure = -14;  // "Erroneous record structure"
constexpr int16_t kErrNotInitialized = -15;  // "File not initialized"
constexpr int16_t kErrLockedRetry = -16;  // "Another process has locked file?"
constexpr int16_t kErrReadOnly = -17;  // "File is opened for read only"
constexpr int16_t kErrDatatype = -18;  // "Datatype conflict in ID or Att"
constexpr int16_t kErrNullAttribute = -19;  // "NULL-attribute"
constexpr int16_t kErrDatafile = -20;  // "Erroneous datafile"
constexpr int16_t kErrFileHandle = -21;  // "Erroneous filehandle"
constexpr int16_t kErrSession = -22;  // "Session conflict"
constexpr int16_t kErrSessionFile = -23;  // "Cannot create sessionfile"
constexpr int16_t kErrRecordNotInit = -24;  // "Record not initialized"
constexpr int16_t kErrFilterSyntax = -25;  // "Filter syntax - error"
constexpr int16_t kErrFilterItems = -26;  // "Too many filter items"
constexpr int16_t kErrDatabaseHandle = -27;  // "Erroneous databasehandle"

// Size of one slot of the error table (texts are at most 39 characters).
constexpr size_t kErrorTextSlot = 40;
constexpr int kErrorCount = 27;

// The text of an error code; empty for a code outside -27..-1.
const char* ErrorText(int code);

// Shows the error in a message box (warning icon, caption "Orbis"): its
// text, followed by CR LF and the detail when one is given. Returns code.
int16_t ReportError(int16_t code, const char* detail = nullptr);

// Shows a warning with its own text, unless the same number was shown less
// than 5000 ms ago; a suppressed warning renews the time all the same.
constexpr uint32_t kWarningRepeatMs = 5000;
void ShowWarning(int16_t number, const std::string& text);
// Forgets the last warning (library start, tests).
void ResetWarnings();

// Memory: allocation failure shows "Out of memory" and gives nullptr.
// Reallocation keeps the contents (and the old block when it fails); free
// accepts nullptr.
void* OxAlloc(size_t bytes);
void* OxRealloc(void* block, size_t bytes);
void OxFree(void* block);

// Waits the given number of milliseconds by the tick counter, letting the
// system's pending work run meanwhile.
void TimedWait(uint32_t ms);

}  // namespace orbis
