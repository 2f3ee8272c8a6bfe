// Library entry of the text library: loading the language database, texts
// by number with the missing-text modes and the default-language fallback,
// the ring buffer and the ring of recent numbers, language selection, a
// text's stored value and attributes, and the version.
#include "Glossa.h"

#include <cstdarg>
#include <cstdio>

#include "GlossaLibrary.h"
#include "Orbis.h"
#include "platform/CodePage.h"

namespace glossa {

namespace {

// The one state behind every lookup; returned texts point into its ring or its static text, so
// they live only until that place is written again.
LibraryState g_state;
char g_trace[512];

constexpr size_t kMaxLibraryPath = 255;

}  // namespace

// A negative file number never reaches the engine, and the destructor closes only what this object
// opened itself.
OpenFile::OpenFile(int16_t file, int16_t mode) : file_(file), ok_(file >= 0 && oxopenfile(file, mode) >= 0) {}
OpenFile::~OpenFile() {
  if (ok_) oxclosefile(file_);
}
Record::~Record() { oxreleaserec(record_); }

// The key is the number's four bytes as they lie in memory, not its digits; number 0 addresses the
// header record that OpenFrom reads.
uint8_t* FindText(int16_t file, int32_t textNumber) {
  const uint32_t id = static_cast<uint32_t>(textNumber);
  return oxfindrec(file, kTextClass, reinterpret_cast<const char*>(&id), 0);
}

// Modes 1 and 2 share one static buffer with Glossa_Version, so the next such call overwrites the
// text returned here.
const char* MissingText(int32_t textNumber) {
  switch (g_state.missingMode) {
    case 1:
      g_state.staticText[0] = '\0';
      return g_state.staticText;
    case 2:
      std::snprintf(g_state.staticText, sizeof g_state.staticText, "str(%ld) not found",
                    static_cast<long>(textNumber));
      return g_state.staticText;
    default:
      return nullptr;
  }
}

namespace {

// Copies the text attribute of a language into the ring; nil when the
// record has no such text.
char* CopyIntoRing(int16_t file, const uint8_t* record, int32_t languageCode) {
  // Passing this check also bounds the code to 32767, so the narrowing below keeps its value.
  if (!IsTextAttribute(languageCode)) return nullptr;
  const int16_t attribute = static_cast<int16_t>(languageCode);
  // The stored length first (a one-byte buffer takes no characters), so
  // that the place in the ring is chosen for the whole text.
  char probe[1];
  int16_t stored = 0;
  if (!oxcopyatt(file, record, attribute, &stored, probe, 1)) return nullptr;
  if (stored < 0) stored = 0;
  // One byte more for the terminator: a stored length of 5 needs 6 bytes.
  const int32_t needed = stored + 1;
  int32_t& offset = g_state.ringOffset;
  // A text is never split across the ring's end; when the rest is too short, writing restarts at
  // the front and overwrites the oldest texts there.
  if (kRingSize - offset < kRingReserve || kRingSize - offset < needed) offset = 0;
  const int32_t room = kRingSize - offset;
  char* text = g_state.ring + offset;
  if (!oxcopyatt(file, record, attribute, nullptr, text, static_cast<int16_t>(room))) return nullptr;
  // After the wrap above, only a text that does not fit the whole ring is cut, to leave a byte for
  // the terminator.
  const int32_t copied = stored < room ? stored : room - 1;
  text[copied] = '\0';
  offset += copied + 1;
  if (offset >= kRingSize) offset = 0;
  return text;
}

void RememberFound(int32_t textNumber) {
  // The index names the next slot to write, so Glossa_GetLastStrID(0) steps one back from it to
  // reach the newest number.
  g_state.found[g_state.foundIndex] = textNumber;
  g_state.foundIndex = (g_state.foundIndex + 1) % kFoundRingSize;
}

void VTrace(const char* prefix, const char* format, va_list args) {
  int used = std::snprintf(g_trace, sizeof g_trace, "%s", prefix);
  if (used < 0) used = 0;
  // snprintf reports the length it wanted, not the length written; without this test the remaining
  // size could wrap around to a huge value.
  if (static_cast<size_t>(used) < sizeof g_trace) std::vsnprintf(g_trace + used, sizeof g_trace - used, format, args);
}

}  // namespace

LibraryState& State() { return g_state; }

// The last three digits must lie in 500 to 599: 1500 and 7599 pass, while 500 and 1600 fail.
bool IsTextAttribute(int32_t code) { return code >= 1000 && code <= 32767 && code % 1000 >= 500 && code % 1000 < 600; }

bool IsCyrillicLanguage(int32_t code) { return code == GLOSSA_LNG_RUSSIAN; }

std::string ToUtf8(const char* bytes, int32_t languageCode) {
  if (!bytes) return {};
  return platform::ToUtf8(bytes, IsCyrillicLanguage(languageCode) ? platform::CodePage::Cp1251
                                                                  : platform::CodePage::Cp1252);
}

std::string FromUtf8(const std::string& utf8, int32_t languageCode) {
  return platform::FromUtf8(utf8, IsCyrillicLanguage(languageCode) ? platform::CodePage::Cp1251
                                                                   : platform::CodePage::Cp1252);
}

// Works in place, since an escape only ever shrinks: backslash and n, two bytes, become one line
// feed. An unknown escape keeps its second character, so a doubled backslash yields one.
size_t DecodeEscapes(char* text) {
  char* out = text;
  for (const char* in = text; *in; ++in) {
    if (*in != '\\') {
      *out++ = *in;
      continue;
    }
    const char next = in[1];
    // Stepping on would put the loop on the terminator, and its increment would then read past the
    // end.
    if (next == '\0') break;  // a single backslash at the end
    ++in;
    switch (next) {
      case 'a': *out++ = '\a'; break;
      case 'b': *out++ = '\b'; break;
      case 'n': *out++ = '\n'; break;
      case 'r': *out++ = '\r'; break;
      case 't': *out++ = '\t'; break;
      default: *out++ = next; break;
    }
  }
  *out = '\0';
  return static_cast<size_t>(out - text);
}

void Trace(const char* format, ...) {
  va_list args;
  va_start(args, format);
  VTrace("", format, args);
  va_end(args);
}

void TraceFatal(long number, const char* format, ...) {
  char prefix[32];
  std::snprintf(prefix, sizeof prefix, "FATAL #%ld: ", number);
  va_list args;
  va_start(args, format);
  VTrace(prefix, format, args);
  va_end(args);
}

const char* LastTrace() { return g_trace; }

// Acquires the dictionary, then the data file, then tries to open it. Each failure releases what
// was acquired before and leaves its own load status, -1 to -4; a repeated call after success
// changes nothing.
int32_t OpenFrom(const std::string& folder) {
  if (g_state.initialised) return 1;
  g_state.loadStatus = -1;
  // The file names are appended directly, so the folder must end with a slash.
  if (folder.empty() || folder.back() != '/') {
    TraceFatal(9111, "Cannot find the folder of the library");
    return 0;
  }
  const std::string dictionaryPath = folder + "GLOSSA.DDX";
  const std::string dataPath = folder + "GLOSSA.DB";
  if (dataPath.size() > kMaxLibraryPath || dictionaryPath.size() > kMaxLibraryPath) {
    TraceFatal(9111, "Too long path of the library");
    return 0;
  }
  g_state.dictionary = ddx_opendatabase(dictionaryPath.c_str(), 1);
  if (g_state.dictionary < 0) {
    g_state.dictionary = -1;
    g_state.loadStatus = -2;
    TraceFatal(9111, "Cannot ddx_opendatabase(%s)", dictionaryPath.c_str());
    return 0;
  }
  g_state.file = ddx_initfile(g_state.dictionary, dataPath.c_str(), 10, 0);
  if (g_state.file < 0) {
    g_state.file = -1;
    ddx_releasedatabase(g_state.dictionary);
    g_state.dictionary = -1;
    g_state.loadStatus = -3;
    TraceFatal(9112, "Cannot ddx_initfile(%s)", dataPath.c_str());
    return 0;
  }
  if (oxopenfile(g_state.file, 0) < 0) {
    oxreleasefile(g_state.file);
    g_state.file = -1;
    ddx_releasedatabase(g_state.dictionary);
    g_state.dictionary = -1;
    g_state.loadStatus = -4;
    TraceFatal(9113, "Cannot oxopenfile(%s)", dataPath.c_str());
    return 0;
  }
  const uint32_t header = 0;
  int16_t defaultLanguage = 0;
  // Without this attribute in the header record, the default language keeps its earlier value.
  if (oxfindatt(g_state.file, kTextClass, reinterpret_cast<const char*>(&header), GLOSSA_ATT_DEFAULT_LANGUAGE,
                nullptr, &defaultLanguage, sizeof defaultLanguage))
    g_state.defaultLanguage = defaultLanguage;
  // The file stays initialised but not open; each lookup opens it for itself.
  oxclosefile(g_state.file);
  g_state.initialised = true;
  g_state.loadStatus = 0;
  Trace("Glossa ready: %s", dataPath.c_str());
  return 1;
}

void Close() {
  if (g_state.file >= 0) {
    oxclosefile(g_state.file);
    oxreleasefile(g_state.file);
  }
  if (g_state.dictionary >= 0) ddx_releasedatabase(g_state.dictionary);
  g_state.file = -1;
  g_state.dictionary = -1;
  g_state.initialised = false;
}

// Closing comes first, because the fresh state would forget the numbers needed to release the file
// and dictionary.
void ResetState() {
  Close();
  g_state = LibraryState{};
}

char* LookUpFound(int32_t languageCode, int32_t textNumber) {
  if (g_state.file < 0) return nullptr;
  char* text = nullptr;
  {
    OpenFile open(g_state.file, 0);
    if (!open.ok()) return nullptr;
    // Declared after the file guard, so the record is released before the file is closed.
    Record record(FindText(g_state.file, textNumber));
    if (!record.get()) return nullptr;
    text = CopyIntoRing(g_state.file, record.get(), languageCode);
    // The fallback covers a missing language text, not a missing record, which has already
    // returned nil.
    if (!text && g_state.fallback) text = CopyIntoRing(g_state.file, record.get(), g_state.defaultLanguage);
  }
  if (!text) return nullptr;
  // The ring offset already counts the undecoded length, so shrinking the text here cannot touch
  // its neighbour.
  DecodeEscapes(text);
  RememberFound(textNumber);
  return text;
}

const char* LookUp(int32_t languageCode, int32_t textNumber) {
  const char* text = LookUpFound(languageCode, textNumber);
  return text ? text : MissingText(textNumber);
}

}  // namespace glossa
