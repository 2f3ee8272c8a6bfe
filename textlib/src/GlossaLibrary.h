#pragma once
// State of the text library and the internal routines its exports share.
//
// The language database is one Orbis dictionary and one data file whose
// records are class "A0" with numeric object IDs: the object ID is the text
// number, and a text record holds one text attribute per language (the
// attribute number is the language code). Record 0 is the header: 1100 the
// int16 array of user-interface languages, 1104 the int16 array of print
// languages, 1105 the int16 default language, and attribute <code> the name
// of that language in its own words.
//
// Every returned text lies in a ring buffer of 10240 bytes. A text is placed
// at the write offset when it fits there whole with its terminator and at
// least 1024 bytes remain; otherwise writing starts again at offset 0. So a
// caller's text stays valid until about 9 KB of later texts have been
// returned, and no text is ever cut because of where the ring stood.
#include <cstddef>
#include <cstdint>
#include <string>

#include "GlossaUi.h"

namespace glossa {

constexpr int32_t kRingSize = 10240;
constexpr int32_t kRingReserve = 1024;
constexpr int32_t kFoundRingSize = 512;
constexpr const char* kTextClass = "A0";

struct LibraryState {
  int16_t dictionary = -1;
  int16_t file = -1;
  bool initialised = false;
  void* module = nullptr;
  int16_t loadStatus = 0;
  int32_t language = 1512;
  int32_t defaultLanguage = 1512;
  int32_t missingMode = 0;
  bool fallback = false;
  bool doubleAmpersands = false;
  char ring[kRingSize] = {};
  int32_t ringOffset = 0;
  int32_t found[kFoundRingSize] = {};
  int32_t foundIndex = 0;
  char staticText[64] = {};
};

LibraryState& State();

// Opens "GLOSSA.DDX" and "GLOSSA.DB" in the folder (with a trailing "/");
// 1 when ready, else 0 with the status recorded. Already open -> 1.
int32_t OpenFrom(const std::string& folder);
// Closes and releases the database; the language and modes stay.
void Close();
// Back to the state of a freshly loaded library without a database (tests).
void ResetState();

// Texts by number: the text of a language in the ring buffer, or the
// missing-text result of the current mode.
const char* LookUp(int32_t languageCode, int32_t textNumber);
// The same, nil for a missing text whatever the mode.
char* LookUpFound(int32_t languageCode, int32_t textNumber);
const char* MissingText(int32_t textNumber);
// The text record of a number (exact key), or nil; release with oxreleaserec.
uint8_t* FindText(int16_t file, int32_t textNumber);

// The data file is open only for the duration of one call.
class OpenFile {
 public:
  OpenFile(int16_t file, int16_t mode);
  ~OpenFile();
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  bool ok() const { return ok_; }

 private:
  int16_t file_;
  bool ok_;
};

// A record buffer handed out by the engine, released on leaving.
class Record {
 public:
  explicit Record(uint8_t* record) : record_(record) {}
  ~Record();
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
  uint8_t* get() const { return record_; }
  uint8_t** address() { return &record_; }

 private:
  uint8_t* record_;
};

// True when the code names a text attribute (datatype 200: x500-x599).
bool IsTextAttribute(int32_t code);
// Code page of a language's texts: 1251 for Russian, else 1252.
bool IsCyrillicLanguage(int32_t code);
std::string ToUtf8(const char* bytes, int32_t languageCode);
std::string FromUtf8(const std::string& utf8, int32_t languageCode);

// The installed user-interface layer, nil when none.
const ::GlossaUi* Ui();
// A dialog of the library's own resources, nil when there is none.
const ::GlossaDialogTemplate* DialogResource(int32_t dialogId);

// Decodes "\a" "\b" "\n" "\r" "\t" and a backslash before any other
// character in place; a single backslash at the end is dropped. The new
// length.
size_t DecodeEscapes(char* text);

// Progress and failure notes go to an internal buffer that nothing shows.
void Trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
void TraceFatal(long number, const char* format, ...) __attribute__((format(printf, 2, 3)));
const char* LastTrace();

}  // namespace glossa
