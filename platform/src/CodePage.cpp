// Windows-1252 and Windows-1251 to and from UTF-8.
#include "platform/CodePage.h"

#include <unordered_map>

namespace platform {

namespace {

// Characters of the bytes 0x80..0xFF; 0 marks a byte the code page leaves
// undefined (it maps to the control character of its own number).
const char32_t kHigh1252[128] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,  // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,  // B8
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,  // C0
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,  // C8
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,  // D0
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,  // D8
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,  // E0
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,  // E8
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,  // F0
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,  // F8
};

// A 0 means the same as in kHigh1252; here only byte 0x98 is undefined.
const char32_t kHigh1251[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0,      0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

const char32_t* HighTable(CodePage cp) { return cp == CodePage::Cp1251 ? kHigh1251 : kHigh1252; }

// Gives a character for each of the 256 bytes. In Cp1252, 0x80 becomes U+20AC, while 0x81 has a 0
// entry and becomes U+0081.
char32_t CharOf(unsigned char byte, CodePage cp) {
  if (byte < 0x80) return byte;
  char32_t c = HighTable(cp)[byte - 0x80];
  return c != 0 ? c : byte;
}

// Both maps are built on the first call, whichever page is asked for, and stay unchanged
// afterwards. Building them from CharOf keeps the two directions in step: an undefined byte such
// as 0x81 in Cp1252 becomes U+0081 and comes back as 0x81.
const std::unordered_map<char32_t, char>& ReverseTable(CodePage cp) {
  static const auto build = [](CodePage page) {
    std::unordered_map<char32_t, char> map;
    for (int b = 0x80; b <= 0xFF; ++b) map[CharOf(static_cast<unsigned char>(b), page)] = static_cast<char>(b);
    return map;
  };
  static const std::unordered_map<char32_t, char> map1252 = build(CodePage::Cp1252);
  static const std::unordered_map<char32_t, char> map1251 = build(CodePage::Cp1251);
  return cp == CodePage::Cp1251 ? map1251 : map1252;
}

// Writes one to three bytes, so c must be below 0x10000; CharOf yields nothing higher. For
// example, U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one character at pos and advances pos; false for an invalid
// sequence (pos then moves past one byte).
bool DecodeUtf8(const std::string& text, size_t& pos, char32_t& c) {
  const unsigned char first = static_cast<unsigned char>(text[pos]);
  int extra;
  // The smallest character that needs a sequence of this length. The check after the loop uses it
  // to reject overlong forms.
  char32_t min;
  if (first < 0x80) {
    c = first;
    ++pos;
    return true;
  } else if (first >= 0xC2 && first <= 0xDF) {
    // C0 and C1 are left out of this range because they could only encode characters below 0x80,
    // which take one byte.
    extra = 1;
    c = first & 0x1F;
    min = 0x80;
  } else if (first >= 0xE0 && first <= 0xEF) {
    extra = 2;
    c = first & 0x0F;
    min = 0x800;
  } else if (first >= 0xF0 && first <= 0xF4) {
    extra = 3;
    c = first & 0x07;
    min = 0x10000;
  } else {
    // Reached by a continuation byte without a lead (80 to BF), by C0 and C1, and by F5 and above,
    // which would exceed U+10FFFF.
    ++pos;
    return false;
  }
  // The last continuation byte sits at pos + extra, so that index must lie inside the text. A text
  // ending in E2 82 fails here at E2, then fails again at the lone 82.
  if (pos + static_cast<size_t>(extra) >= text.size()) {
    ++pos;
    return false;
  }
  for (int i = 1; i <= extra; ++i) {
    const unsigned char next = static_cast<unsigned char>(text[pos + static_cast<size_t>(i)]);
    if ((next & 0xC0) != 0x80) {
      // Skipping just the lead byte lets the next byte start a character of its own: C3 41 gives
      // one failure and then "A".
      ++pos;
      return false;
    }
    c = (c << 6) | (next & 0x3F);
  }
  // The value is complete only after the loop, so range checks wait until here. E0 80 80 decodes
  // to 0, below its min of 0x800, and is refused; so are the surrogates D800 to DFFF, which are
  // not characters.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++pos;
    return false;
  }
  pos += static_cast<size_t>(extra) + 1;
  return true;
}

}  // namespace

std::string ToUtf8(const std::string& bytes, CodePage cp) {
  std::string out;
  // Only an estimate: a byte may need three bytes in UTF-8, and the string then grows by itself.
  out.reserve(bytes.size() * 2);
  for (char b : bytes) AppendUtf8(out, CharOf(static_cast<unsigned char>(b), cp));
  return out;
}

std::string FromUtf8(const std::string& utf8, CodePage cp) {
  const auto& reverse = ReverseTable(cp);
  std::string out;
  // Enough for any result, because each output byte uses up at least one input byte.
  out.reserve(utf8.size());
  size_t pos = 0;
  // The loop ends because DecodeUtf8 moves pos forward on failure too.
  while (pos < utf8.size()) {
    char32_t c;
    if (!DecodeUtf8(utf8, pos, c)) {
      out += '?';
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      auto it = reverse.find(c);
      out += it != reverse.end() ? it->second : '?';
    }
  }
  return out;
}

}  // namespace platform
