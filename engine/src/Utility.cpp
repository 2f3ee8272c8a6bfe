// Text, path and date helpers of the engine.
#include "Utility.h"

#include <cstring>

namespace orbis {

// Finds the end first and then steps back over trailing blanks, so "A B  " gives 3. The comparison
// is unsigned: as signed characters, letters above 127 would be negative and be cut off as well.
// Null gives 0.
size_t TrimmedLength(const char* text, size_t maxLength) {
  if (!text) return 0;
  size_t n = 0;
  while (n < maxLength && text[n] != 0) ++n;
  while (n > 0 && static_cast<uint8_t>(text[n - 1]) <= 32) --n;
  return n;
}

uint8_t UpperLatin1(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
  if (c == 228) return 196;  // ä -> Ä
  if (c == 246) return 214;  // ö -> Ö
  if (c == 229) return 197;  // å -> Å
  return c;
}

void UpperCaseInPlace(char* text) {
  if (!text) return;
  for (; *text; ++text) *text = static_cast<char>(UpperLatin1(static_cast<uint8_t>(*text)));
}

// Works by length, so zero bytes do not end it.
void UpperCaseInPlace(uint8_t* bytes, size_t length) {
  for (size_t i = 0; i < length; ++i) bytes[i] = UpperLatin1(bytes[i]);
}

void RemoveBlanks(char* text) {
  if (!text) return;
  // Writing never overtakes reading, so the text can be packed in place.
  char* out = text;
  for (char* in = text; *in; ++in)
    if (*in != ' ') *out++ = *in;
  *out = 0;
}

// The year is copied out because it may lie at an odd address. Only the sign of the result
// matters.
int CompareDates(const uint8_t* a, const uint8_t* b) {
  int16_t ya = 0, yb = 0;
  std::memcpy(&ya, a + 2, 2);
  std::memcpy(&yb, b + 2, 2);
  if (ya != yb) return ya - yb;
  if (a[1] != b[1]) return a[1] - b[1];
  return a[0] - b[0];
}

namespace {
size_t LastSeparator(const std::string& path) { return path.find_last_of("\\/"); }
}  // namespace

std::string FolderOf(const std::string& path) {
  size_t at = LastSeparator(path);
  return at == std::string::npos ? std::string() : path.substr(0, at);
}

std::string BaseNameOf(const std::string& path) {
  size_t at = path.find_last_of("\\/:");
  std::string name = at == std::string::npos ? path : path.substr(at + 1);
  // Cuts at the first dot, where ExtensionOf takes the last: "a.b.c" has the base name "a" and the
  // extension "c".
  size_t dot = name.find('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

bool ExtensionOf(const std::string& path, std::string* extension) {
  size_t sep = LastSeparator(path);
  size_t dot = path.rfind('.');
  // A dot before the last separator belongs to a folder: "a.b/c" has no extension, and the output
  // stays untouched.
  if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return false;
  *extension = path.substr(dot + 1);
  return true;
}

// ext comes without a dot: "d/x.db" with "bak" gives "d/x.bak".
bool ReplaceExtension(const std::string& path, const std::string& ext, std::string* out) {
  size_t sep = LastSeparator(path);
  size_t dot = path.rfind('.');
  if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return false;
  *out = path.substr(0, dot + 1) + ext;
  return true;
}

std::string JoinFolder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder + "/" + name;
}

// Null equals nothing, not even another null. Unlike UpperLatin1, it does not fold ä, ö and å.
bool EqualNoCase(const char* a, const char* b) {
  if (!a || !b) return false;
  for (;; ++a, ++b) {
    char ca = *a, cb = *b;
    if (ca >= 'a' && ca <= 'z') ca = static_cast<char>(ca - 'a' + 'A');
    if (cb >= 'a' && cb <= 'z') cb = static_cast<char>(cb - 'a' + 'A');
    if (ca != cb) return false;
    if (ca == 0) return true;
  }
}

}  // namespace orbis
