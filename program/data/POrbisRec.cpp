#include "POrbisRec.h"

#include <cctype>

namespace orbisrec {

std::string Trim(const std::string& text) {
  size_t b = text.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  size_t e = text.find_last_not_of(' ');
  return text.substr(b, e - b + 1);
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string Cut(std::string text, size_t length) {
  if (text.size() > length) text.resize(length);
  return text;
}

bool Has(int16_t db, const uint8_t* rec, int16_t att) {
  int16_t count = 0;
  void* value = oxcopyatt(db, rec, att, &count, nullptr, 0);
  if (!value) return false;
  oxreleaseatt(value);
  return true;
}

std::string Text(int16_t db, const uint8_t* rec, int16_t att, size_t length) {
  void* value = oxcopyatt(db, rec, att, nullptr, nullptr, 0);
  if (!value) return {};
  std::string text(static_cast<const char*>(value));
  oxreleaseatt(value);
  return Trim(Cut(text, length));
}

}  // namespace orbisrec
