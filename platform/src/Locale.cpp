// The program-wide decimal separator.
#include "platform/Locale.h"

#include <locale.h>

#include <atomic>
#include <cstring>

namespace platform {

namespace {

// Keeps one process-wide atomic character, '.' until something stores another. A locale lookup can
// supply the value, which is then set like any other.
std::atomic<char>& Separator() {
  static std::atomic<char> separator{'.'};
  return separator;
}

}  // namespace

char DecimalSeparator() { return Separator().load(); }

void SetDecimalSeparator(char separator) { Separator().store(separator); }

char DecimalSeparatorOfLocale(const std::string& localeName) {
  locale_t numeric = ::newlocale(LC_NUMERIC_MASK, localeName.c_str(), static_cast<locale_t>(0));
  if (numeric == static_cast<locale_t>(0)) return '.';
  // localeconv() answers for the thread's locale: switch to ours briefly.
  locale_t previous = ::uselocale(numeric);
  char result = '.';
  const struct lconv* conv = ::localeconv();
  // Only a one-byte separator fits the char; a longer or empty one leaves '.'. The byte is copied
  // out here because conv must not be used after the locale is freed.
  if (conv && conv->decimal_point && std::strlen(conv->decimal_point) == 1) result = conv->decimal_point[0];
  ::uselocale(previous);
  ::freelocale(numeric);
  return result;
}

void InitDecimalSeparatorFromLocale() { SetDecimalSeparator(DecimalSeparatorOfLocale("")); }

}  // namespace platform
