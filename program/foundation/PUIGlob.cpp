/*
 * Binds a numbered text source to a language, converts its bytes to UTF-8, fills the shared tables
 * of labels and names, and writes numbers as text. A text passes through RawText and
 * ToProgramText, and InitTextBinding installs the same route behind TextByNumber. InitTextBinding
 * must run before LoadLanguageTexts, because the tables hold copies in the language of that
 * moment; after a change of language they have to be loaded again. The two number formatters share
 * FixedText, which rounds on decimal digits.
 */
#include "PUIGlob.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/Locale.h"
#include "platform/NumberText.h"

namespace {

// Null before InitTextBinding and after ReleaseTextBinding; texts then read as empty strings
// instead of failing.
std::unique_ptr<TTextSource> g_source;
int32_t g_language = LngDefault;

// The text's bytes in the language's code page; empty for nil.
std::string RawText(int32_t number) {
  if (!g_source) return std::string();
  const char* text = g_source->Str(number);
  // The bytes are copied at once, so no caller keeps a pointer into the source.
  return text ? std::string(text) : std::string();
}

std::string ToProgramText(const std::string& bytes) {
  return platform::ToUtf8(bytes, CodePageOfLanguage(g_language));
}

// A short string of at most n characters: cut in the code page, where one
// byte is one character, before the conversion.
std::string ShortText(int32_t number, size_t n) {
  std::string bytes = RawText(number);
  // After the conversion a Cyrillic letter takes two bytes, so a cut at that point could split a
  // character and would count bytes, not letters.
  if (bytes.size() > n) bytes.resize(n);
  return ToProgramText(bytes);
}

}  // namespace

int32_t LanguageFromParam(const std::string& firstParam) {
  if (firstParam == "/Finnish") return LngFinnish;
  if (firstParam == "/Swedish") return LngSwedish;
  if (firstParam == "/Russian") return LngRussian;
  return LngDefault;
}

// The match is exact, including case. "/Russian" changes the language but leaves the market at
// Other.
TMarket MarketFromParam(const std::string& firstParam) {
  if (firstParam == "/Finnish") return TMarket::Finnish;
  if (firstParam == "/Swedish") return TMarket::Swedish;
  return TMarket::Other;
}

platform::CodePage CodePageOfLanguage(int32_t languageCode) {
  return languageCode == LngRussian ? platform::CodePage::Cp1251 : platform::CodePage::Cp1252;
}

// Takes ownership of the source; a second call replaces the earlier one. The language is set even
// without a source, and the look-up installed at the end captures nothing: it reads the current
// source and language at each call.
void InitTextBinding(std::unique_ptr<TTextSource> source, const std::string& firstParam) {
  g_source = std::move(source);
  g_language = LanguageFromParam(firstParam);
  if (g_source) {
    g_source->SetMode(2);
    g_source->SetMode(3);
    g_source->SetMode(5);
    g_source->SelectLng(g_language);
  }
  SetTextLookup([](int32_t number) { return LangText(number); });
}

void ReleaseTextBinding() {
  // The look-up goes first, so TextByNumber answers "str(N) not found" from here on and no longer
  // reaches the source. Tables already loaded keep their texts.
  SetTextLookup(TextLookup());
  g_source.reset();
  g_language = LngDefault;
}

int32_t CurrentLanguage() { return g_language; }

std::string LangText(int32_t number) { return ToProgramText(RawText(number)); }

std::string LangTextCopy(int32_t number) { return LangText(number); }

// Replaces a text ending in "#" and a number by the text of that number: "Save#12103" gives text
// 12103, and the words before the mark are dropped. A doubled mark, as in "##5", a missing number
// or another character after the last mark leaves the text as it is.
std::string TranslateText(const std::string& text) {
  const size_t hash = text.rfind('#');
  if (hash == std::string::npos) return text;
  if (hash > 0 && text[hash - 1] == '#') return text;
  const std::string digits = text.substr(hash + 1);
  // Ten digits fit easily into 64 bits, so the sum below cannot overflow; 2147483648 gets through
  // the loop and is turned away by the range test after it.
  if (digits.empty() || digits.size() > 10) return text;
  int64_t number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return text;
    number = number * 10 + (c - '0');
  }
  if (number > INT32_MAX) return text;
  return LangText(static_cast<int32_t>(number));
}

// Puts ready-made strings in place of the conversions, in order. Width, precision and letter are
// skipped, not applied: "%5.2f" inserts its argument whole, and "*" uses up no argument. A percent
// sign meant literally must be doubled, because a blank counts as a flag: in "5 % of" the part "%
// o" is taken as a conversion.
std::string FormatText(const std::string& format, const std::vector<std::string>& args) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    // Flags, width, precision and length, then the conversion letter.
    size_t j = i + 1;
    while (j < format.size() && std::string("-+ #0123456789.*lhL").find(format[j]) != std::string::npos) ++j;
    // A conversion without its letter is copied as it stands, and the text ends there.
    if (j >= format.size()) {
      out += format.substr(i);
      break;
    }
    // A conversion without an argument vanishes: "%d of %s" with only "3" gives "3 of ".
    if (next < args.size()) out += args[next];
    ++next;
    i = j;
  }
  return out;
}

namespace {

// The exact decimal expansion of |x|: integer digits and fraction digits.
void ExactDecimal(double x, std::string& intPart, std::string& fracPart) {
  // Every double's fraction ends within 1074 decimal places.
  const std::string s = platform::FixedNumberText(std::fabs(x), 1100);
  const size_t dot = s.find('.');
  intPart = s.substr(0, dot);
  fracPart = dot == std::string::npos ? std::string() : s.substr(dot + 1);
}

// Puts the program's separator in place of the text's decimal point.
std::string WithSeparator(std::string s, char separator) {
  for (char& c : s) {
    if (c == '.') c = separator;
  }
  return s;
}

std::string FixedText(double x, int32_t decimals, char sep) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
  if (decimals < 0) decimals = 0;
  if (decimals > 18) decimals = 18;
  if (std::fabs(x) >= 1e18) return WithSeparator(platform::ScientificNumberText(x, 17, true), sep);
  std::string ip, fp;
  ExactDecimal(x, ip, fp);
  // Pads with zeros so that the rounding digit exists for up to 18 decimals, even when x has no
  // fraction.
  fp.resize(1100, '0');
  std::string digits = ip + fp.substr(0, static_cast<size_t>(decimals));
  // The carry runs left through the nines. 9.999 with two decimals starts as "999", becomes "000"
  // and then "1000".
  if (fp[static_cast<size_t>(decimals)] >= '5') {
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
      ++digits[static_cast<size_t>(i)];
    } else {
      digits.insert(digits.begin(), '1');
    }
  }
  // Counted from the right after the carry, so an added digit joins the integer part: "1000"
  // splits into "10" and "00".
  const size_t intLen = digits.size() - static_cast<size_t>(decimals);
  std::string body = digits.substr(0, intLen);
  if (decimals > 0) body += sep + digits.substr(intLen);
  // The sign is kept only when a digit other than 0 is left, so -0.004 with two decimals reads
  // "0.00".
  bool nonZero = false;
  for (char c : digits) nonZero = nonZero || c != '0';
  if (x < 0 && nonZero) body.insert(body.begin(), '-');
  return body;
}

}  // namespace

std::string FloatToStrFixed(double x, int32_t decimals) {
  return FixedText(x, decimals, platform::DecimalSeparator());
}

std::string FloatToStrGeneral(double x, int32_t precision) {
  return FloatToStrGeneral(x, precision, platform::DecimalSeparator());
}

// Writes x with at most the given number of significant digits and no trailing zeros. The exponent
// is read from the text already rounded to that precision, so 9.996 with three digits counts as
// 1.00E+1 and comes out as "10".
std::string FloatToStrGeneral(double x, int32_t precision, char separator) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
  if (precision < 1) precision = 1;
  if (precision > 18) precision = 18;
  if (x == 0) return "0";
  const std::string e = platform::ScientificNumberText(x, precision - 1, true);
  const size_t ePos = e.find('E');
  int exp10 = 0;
  // from_chars accepts a minus sign but no plus, so the plus is stepped over.
  std::from_chars(e.data() + ePos + (e[ePos + 1] == '+' ? 2 : 1), e.data() + e.size(), exp10);
  // With precision 3, 1234 becomes "1.23E+3", while 0.00001, with exponent -5, is still written
  // out in full.
  if (exp10 < -5 || exp10 >= precision) {
    std::string mant = e.substr(0, ePos);
    if (mant.find('.') != std::string::npos) {
      while (mant.back() == '0') mant.pop_back();
      if (mant.back() == '.') mant.pop_back();
    }
    return WithSeparator(mant, separator) + (exp10 < 0 ? "E-" : "E+") + std::to_string(std::abs(exp10));
  }
  std::string s = FixedText(x, precision - 1 - exp10, separator);
  // Zeros are dropped only behind a separator; without this test "100" would shrink to "1".
  if (s.find(separator) != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == separator) s.pop_back();
  }
  return s;
}

// ---- Preloaded texts ----

std::array<std::string, 4> ErrorLabelTexts;
// This table and those down to FinPitchTextsShort hold empty strings until LoadLanguageTexts runs.
std::array<std::string, 26> UnitTexts;
std::array<std::string, 2> WaterSprayTexts;
std::array<std::string, 40> SubstanceNames;
std::array<std::string, 40> SubstanceNames2;
std::array<std::string, 42> GeneralLabels;
std::array<std::string, 3> RangeTexts1;
std::array<std::string, 8> RangeTexts2;
std::array<std::string, 8> RangeTexts3;
std::array<std::string, 36> ListTexts1;
std::array<std::string, 46> ListTexts2;
std::array<std::string, 5> LetterTexts;
std::array<std::string, FinPitchCodeCount> FinPitchTexts;
std::array<std::string, FinPitchCodeCount> FinPitchTextsShort;

namespace {

// An entry of a table: a text, a short text of at most `len` characters, or
// an empty slot.
struct TEntry {
  int32_t number;  // 0: empty slot
  size_t len;      // 0: whole text
};

constexpr TEntry T(int32_t n) { return {n, 0}; }
constexpr TEntry Empty() { return {0, 0}; }

template <size_t N>
void Fill(std::array<std::string, N>& table, const std::vector<TEntry>& entries) {
  // Checked before a slot is touched, so a list of the wrong length leaves the table unchanged.
  if (entries.size() != N) throw EInternalError("KD - Internal error in LoadLanguageTexts() in module PUIGlob");
  for (size_t i = 0; i < N; ++i) {
    const TEntry e = entries[i];
    if (e.number == 0) {
      table[i].clear();
    } else {
      table[i] = e.len ? ShortText(e.number, e.len) : LangText(e.number);
    }
  }
}

// Both ends are included: 10101 to 10104 gives four entries.
std::vector<TEntry> Range(int32_t from, int32_t to, size_t len = 0) {
  std::vector<TEntry> v;
  for (int32_t n = from; n <= to; ++n) v.push_back({n, len});
  return v;
}

std::vector<TEntry> Join(std::initializer_list<std::vector<TEntry>> parts) {
  std::vector<TEntry> v;
  for (const auto& p : parts) v.insert(v.end(), p.begin(), p.end());
  return v;
}

// Text numbers of the substance names: codes 0 to 19 from base + code, 20
// the first special number, 21 to 28 from base - 1 + code, 29 the second,
// 30 to 37 from base - 2 + code, 38 the third and 39 the last.
std::vector<TEntry> SubstanceEntries(int32_t base, int32_t s20, int32_t s29, int32_t s38, int32_t s39) {
  // The special numbers take no place in the run, hence the growing offset. From base 12029, code
  // 19 gives 12048, 21 gives 12049, 28 gives 12056 and 30 gives 12057.
  std::vector<TEntry> v;
  for (int32_t code = 0; code < 40; ++code) {
    int32_t n;
    if (code <= 19) {
      n = base + code;
    } else if (code == 20) {
      n = s20;
    } else if (code <= 28) {
      n = base - 1 + code;
    } else if (code == 29) {
      n = s29;
    } else if (code <= 37) {
      n = base - 2 + code;
    } else if (code == 38) {
      n = s38;
    } else {
      n = s39;
    }
    v.push_back(T(n));
  }
  return v;
}

std::array<std::string, SeriesCount> g_templates;
bool g_templatesLoaded = false;

}  // namespace

// Codes 1 to 7 stand for 1.7 to 2.3 and codes 9 to 145, apart from 16, for 2.4 to 16.0, in tenths;
// 8, 16 and 146 to 149 are set singly. The short form drops ".0" from code 9 on, so 15 gives "3"
// instead of "3.0", while code 4 gives "2.0" in both forms. The decimal point is fixed and does
// not follow the platform's separator.
std::string FixedFinPitchText(int32_t code, bool shortForm) {
  auto tenths = [](int32_t t) { return std::to_string(t / 10) + "." + std::to_string(t % 10); };
  if (code <= 0 || code >= 150) return "**ERR*";
  if (code <= 7) return tenths(code + 16);
  if (code == 8) return shortForm ? "2.3" : "2.30";
  if (code == 16) return shortForm ? "3.1" : "3.08";
  if (code <= 145) {
    const int32_t t = code + 15;
    if (shortForm && t % 10 == 0) return std::to_string(t / 10);
    return tenths(t);
  }
  static const int32_t whole[] = {18, 20, 24, 25};
  // Only 146 to 149 get here, so the index stays within 0 to 3.
  const int32_t w = whole[code - 146];
  return shortForm ? std::to_string(w) : std::to_string(w) + ".0";
}

void LoadLanguageTexts() {
  Fill(ErrorLabelTexts, Range(10101, 10104));
  Fill(UnitTexts, Range(12001, 12026));
  Fill(WaterSprayTexts, Range(12027, 12028, 5));
  Fill(SubstanceNames, SubstanceEntries(12029, 13001, 13002, 13003, 12065));
  Fill(SubstanceNames2, SubstanceEntries(12066, 13004, 13005, 13006, 12102));
  Fill(GeneralLabels, Range(12103, 12144));
  Fill(RangeTexts1, Range(10551, 10553));
  Fill(RangeTexts2, {T(10651), T(10652), T(10653), T(10655), T(10656), T(10651), T(10652), T(10653)});
  Fill(RangeTexts3, {T(11351), T(11352), Empty(), T(11353), T(11354), T(11355), T(11356), T(11357)});
  // The parts must add up to the table's size, or Fill raises its error: 16 + 10 + 3 + 1 + 6 = 36.
  // An Empty slot keeps the later entries at their index.
  Fill(ListTexts1,
       Join({Range(12201, 12203), Range(12204, 12206, 4), Range(12207, 12209), Range(12213, 12219),
             {T(12222), Empty(), T(12223), T(12224), Empty(), Empty(), T(12223), T(12225), T(12226), Empty()},
             {T(12227), T(12228), Empty()}, {T(12229)}, Range(12232, 12237)}));
  // Here the sum is 16 + 8 + 1 + 10 + 11 = 46.
  Fill(ListTexts2,
       Join({Range(12202, 12203), Range(12205, 12206, 4), Range(12207, 12209), Range(12213, 12221),
             {T(12222), Empty(), T(12223), T(12224), T(12225), T(12226), Empty(), T(12231)}, {T(12229)},
             Range(12232, 12241),
             {T(12401), T(12402), T(12403), Empty(), T(12404), T(12405), T(12406), T(12407), Empty(), Empty(),
              T(12408)}}));
  Fill(LetterTexts, Range(12501, 12505, 1));

  for (int32_t code = 0; code < FinPitchCodeCount; ++code) {
    if (code >= 150) {
      // From code 150 on the words come from the text source, starting at text 10004, and one text
      // serves both forms.
      FinPitchTexts[code] = ShortText(10004 + code - 150, 6);
      FinPitchTextsShort[code] = FinPitchTexts[code];
    } else {
      FinPitchTexts[code] = FixedFinPitchText(code, false);
      FinPitchTextsShort[code] = FixedFinPitchText(code, true);
    }
  }

  for (int32_t i = 0; i < SeriesCount; ++i) g_templates[i] = ShortText(42001 + i, 55);
  // Set last, so a first load broken off by an error does not count as loaded.
  g_templatesLoaded = true;
}

// Returns a reference into the table, so a later load changes what the caller sees. A series
// outside 0 to 61 gets a lasting empty string.
const std::string& TypeCodeTemplate(int32_t series) {
  static const std::string none;
  if (series < 0 || series >= SeriesCount) return none;
  return g_templates[series];
}

bool TypeCodeTemplatesLoaded() { return g_templatesLoaded; }

// The index is the series number, so the order must match SeriesNames. Codes are not unique: "WCA"
// stands at 18 and 60 and "WCAG" at 22 and 61, so a code alone does not identify a series.
const std::array<std::string, SeriesCount> SeriesCodes = {
    "****",   "YA",     "*YB*",  "YC",    "YCL",   "YAG",    "*YBG",   "YCG",    "YCLG",   "NZ",
    "NV",     "NZD",    "NVDCA", "err",   "NZG",   "NVG",    "NZDG",   "NVDCAG", "WCA",    "WZA",
    "WSA",    "WZZ",    "WCAG",  "WZAG",  "WSAG",  "WZZG",   "NZJ",    "NZJG",   "NVDSA",  "NVDZA",
    "NVSA",   "NVZA",   "NVDSAG", "NVDZAG", "NVSAG", "NVZAG", "UHB",    "UHBG",   "WCAe",   "WCAeG",
    "*WJ",    "*WJG",   "*YK",   "*YKG",  "UTQ",   "UTQG",   "*WJM",   "*WJMG",  "YMPCA",  "YMPCAG",
    "YMPSA",  "YMPSAG", "WX",    "WXG",   "NVZZ",  "NVZZG",  "WJ",     "WJG",    "YK",     "YKG",
    "WCA",    "WCAG"};

const std::array<std::string, SeriesCount> SeriesNames = {
    "****",
    "YA",
    "*YB*",
    "YC",
    "YCL",
    "YAG",
    "*YBG",
    "YCG",
    "YCLG",
    "Zentra",
    "Voltari",
    "Zentra Duo",
    "Voltari Duo-CA",
    "err",
    "Zentra-G",
    "Voltari-G",
    "Zentra Duo-G",
    "Voltari Duo-CA-G",
    "Wevra-CA",
    "Wevra-ZA",
    "Wevra-SA",
    "Wevra-ZZ",
    "Wevra-CA-G",
    "Wevra-ZA-G",
    "Wevra-SA-G",
    "Wevra-ZZ-G",
    "Zentra Junior",
    "Zentra Junior -G",
    "Voltari Duo-SA",
    "Voltari Duo-ZA",
    "Voltari-SA",
    "Voltari-ZA",
    "Voltari Duo-SA-G",
    "Voltari Duo-ZA-G",
    "Voltari-SA-G",
    "Voltari-ZA-G",
    "UHB",
    "UHBG",
    "Wevra-CA(Epox)",
    "Wevra-CA(Epox)-G",
    "*Wevra Junior",
    "*Wevra Junior G",
    "*YK",
    "*YKG",
    "UTQ",
    "UTQG",
    "*Wevra Jr.Mega",
    "*Wevra Jr.Mega G",
    "YMPCA",
    "YMPCAG",
    "YMPSA",
    "YMPSAG",
    "Wevra Max",
    "Wevra Max G",
    "Voltari ZZ",
    "Voltari ZZ G",
    "Wevra Junior",
    "Wevra Junior G",
    "YK",
    "YKG",
    "Wevra-CA",
    "Wevra-CA-G"};

const std::array<std::string, 8> AccessoryKindCodes = {"df_None", "SS", "SS0", "SSA",
                                                       "KK-SSA",  "KK", "VS",  "VS-SSA"};

std::string ValueWithUnit(const std::string& unit, double x) {
  // The limit is tested before rounding: 999.996 still gets two decimals and reads 1000 with two
  // zeros, while 1000 itself has none.
  return FloatToStrFixed(x, x >= 1000 ? 0 : 2) + " " + unit;
}

// Appends to the lines already there and returns only the number added. Empty pieces are skipped,
// so "\r\n" counts as one break and blank lines disappear.
int32_t SplitLines(const std::string& text, std::vector<std::string>& lines) {
  int32_t added = 0;
  std::string piece;
  auto flush = [&] {
    if (!piece.empty()) {
      lines.push_back(piece);
      ++added;
      piece.clear();
    }
  };
  for (char c : text) {
    if (c == '\r' || c == '\n') {
      flush();
    } else {
      piece += c;
    }
  }
  // Stores the last piece when the text does not end in a line break.
  flush();
  return added;
}

int32_t AddTextLines(int32_t number, std::vector<std::string>& lines) {
  // Reads the bound source directly, so a look-up installed with SetTextLookup has no effect here.
  return SplitLines(LangText(number), lines);
}
