// Error table, error report, warnings with their repeat suppression, and
// the allocation helpers.
#include "Errors.h"

#include <cstdlib>

#include "platform/Clock.h"
#include "platform/Messages.h"

namespace orbis {

namespace {

// Messages go through ShowOrbisBox, and errors take their text from this table by position: code
// -1 is entry 0 and code -27 is entry 26, so a new text must go at the end, together with its code
// and a higher kErrorCount. Warnings bring their own text and share one remembered number and
// time.
const char kErrorTexts[kErrorCount][kErrorTextSlot] = {
    "I/O error",
    "Out of memory",
    "File is not Orbis compatible",
    "Erroneous recsize",
    "Too long filename",
    "Too long record-ID",
    "File not found",
    "Too many files",
    "File is logically full",
    "File is not open",
    "Data dictionary not initialized",
    "User version number conflict",
    "Another process has locked file",
    "Erroneous record structure",
    "File not initialized",
    "Another process has locked file?",
    "File is opened for read only",
    "Datatype conflict in ID or Att",
    "NULL-attribute",
    "Erroneous datafile",
    "Erroneous filehandle",
    "Session conflict",
    "Cannot create sessionfile",
    "Record not initialized",
    "Filter syntax - error",
    "Too many filter items",
    "Erroneous databasehandle",
};

const char kCaption[] = "Orbis";

// Number 0 means no warning is remembered, so a warning numbered 0 is never suppressed.
struct TLastWarning {
  int16_t number = 0;
  uint32_t time = 0;
};
TLastWarning g_lastWarning;

void ShowOrbisBox(const std::string& text) {
  platform::ShowMessage(kCaption, text, platform::MessageKind::Warning, platform::MessageButtons::Ok);
}

}  // namespace

const char* ErrorText(int code) {
  if (code < -kErrorCount || code > -1) return "";
  return kErrorTexts[-code - 1];
}

int16_t ReportError(int16_t code, const char* detail) {
  std::string text = ErrorText(code);
  if (detail) {
    text += "\r\n";
    text += detail;
  }
  ShowOrbisBox(text);
  return code;
}

void ShowWarning(int16_t number, const std::string& text) {
  uint32_t now = platform::TickCount();
  // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFF00 to 0x100 gives 512 ms,
  // still a repeat. Only the latest number is kept, so warnings 1, 2, 1 all show.
  if (g_lastWarning.number != 0 && g_lastWarning.number == number &&
      static_cast<uint32_t>(now - g_lastWarning.time) < kWarningRepeatMs) {
    g_lastWarning.time = now;
    return;
  }
  ShowOrbisBox(text);
  g_lastWarning.number = number;
  // Read again so that time spent in the box call does not count towards the interval.
  g_lastWarning.time = platform::TickCount();
}

void ResetWarnings() { g_lastWarning = TLastWarning{}; }

void* OxAlloc(size_t bytes) {
  void* block = std::malloc(bytes ? bytes : 1);
  if (!block) ShowOrbisBox(ErrorText(kErrOutOfMemory));
  return block;
}

void* OxRealloc(void* block, size_t bytes) {
  // A size of 0 could free the block and return null, which would look like a failure here.
  void* moved = std::realloc(block, bytes ? bytes : 1);
  if (!moved) ShowOrbisBox(ErrorText(kErrOutOfMemory));
  return moved;
}

void OxFree(void* block) { std::free(block); }

void TimedWait(uint32_t ms) {
  uint32_t start = platform::TickCount();
  for (;;) {
    // Measured afresh each round, so a sleep that ends early is followed by another for the rest.
    uint32_t passed = platform::TickCount() - start;
    if (passed >= ms) return;
    platform::SleepMs(ms - passed);
  }
}

}  // namespace orbis
