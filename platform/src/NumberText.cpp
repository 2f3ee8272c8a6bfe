// Numbers to and from text through std::to_chars and std::from_chars,
// which never consult a locale.
#include "platform/NumberText.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <vector>

namespace platform {

namespace {

std::string Chars(double x, std::chars_format format, int decimals) {
  // 309 integer digits of the largest double, a sign, a point, the
  // decimals and an exponent.
  std::vector<char> buffer(static_cast<size_t>(decimals) + 330);
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, format, decimals);
  if (result.ec != std::errc()) return std::string();
  return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string FixedNumberText(double x, int decimals) {
  return Chars(x, std::chars_format::fixed, std::clamp(decimals, 0, 1100));
}

std::string ScientificNumberText(double x, int decimals, bool upperE) {
  std::string text = Chars(x, std::chars_format::scientific, std::clamp(decimals, 0, 800));
  if (upperE) {
    for (char& c : text) {
      if (c == 'e') c = 'E';
    }
  }
  return text;
}

size_t ReadNumber(std::string_view text, double& value) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars takes a minus sign only; a plus sign before the digits is
  // read here.
  const bool plus = first != last && *first == '+';
  if (plus && (last - first < 2 || first[1] == '-' || first[1] == '+')) return 0;
  double read = 0;
  const auto result = std::from_chars(first + (plus ? 1 : 0), last, read);
  if (result.ec != std::errc()) return 0;
  value = read;
  return static_cast<size_t>(result.ptr - first);
}

bool TextToNumber(std::string_view text, double& value) {
  double read = 0;
  if (text.empty() || ReadNumber(text, read) != text.size()) return false;
  value = read;
  return true;
}

}  // namespace platform
