// Private profile files: a small line-based reader and writer that keeps
// every line it does not change exactly as it was.
#include "platform/IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/ShareModeFile.h"
#include "platform/System.h"

namespace platform {

namespace {

// Text of blanks only gives an empty string, since both loops stop where begin meets end. The
// casts are needed because isspace is undefined for negative char values.
std::string Trim(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

// Folds case byte by byte, so letters that take several bytes in UTF-8 are not folded as whole
// characters.
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

// Other covers blank lines, comments and a "[" line without "]". Such lines are kept but never
// matched by a lookup.
enum class LineKind { Other, Section, Entry };

// The raw text is what WriteProfileString writes back; name and value are parsed copies for
// lookups. Changing only these copies would not reach the file.
struct IniLine {
  std::string raw;
  LineKind kind = LineKind::Other;
  std::string name;
  std::string value;
  // Tells "key=" (present, with an empty value) from a bare "key".
  bool hasValue = false;
};

IniLine ParseLine(const std::string& raw) {
  IniLine line;
  line.raw = raw;
  std::string text = Trim(raw);
  if (text.empty() || text[0] == ';') return line;
  if (text[0] == '[') {
    size_t close = text.find(']');
    if (close != std::string::npos) {
      line.kind = LineKind::Section;
      // Text after the "]" is ignored. In "[Main] x" the bracket is at 5, so the four characters
      // from 1 give "Main".
      line.name = Trim(text.substr(1, close - 1));
    }
    return line;
  }
  line.kind = LineKind::Entry;
  size_t eq = text.find('=');
  if (eq == std::string::npos) {
    // A line without "=" is still an entry: it is listed among the keys and can be replaced, but
    // FindProfileString reports it as missing.
    line.name = text;
    return line;
  }
  // The first "=" splits the line, so "a=b=c" has the name "a" and the value "b=c".
  line.name = Trim(text.substr(0, eq));
  std::string value = Trim(text.substr(eq + 1));
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  line.value = value;
  line.hasValue = true;
  return line;
}

struct IniText {
  std::vector<IniLine> lines;
  bool crlf = false;
  bool bom = false;  // UTF-8 byte-order mark, kept when written again
};

// A missing file gives an IniText without lines, the same as an empty file, which is how
// WriteProfileString comes to create one.
IniText Load(const std::string& path) {
  IniText ini;
  std::ifstream in(path, std::ios::binary);
  if (!in) return ini;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  std::string data = buffer.str();
  // The mark must go before parsing; otherwise a "[" on the first line would not be the first
  // character and its section would be lost.
  if (data.rfind("\xEF\xBB\xBF", 0) == 0) {
    ini.bom = true;
    data.erase(0, 3);
  }
  // One CRLF anywhere decides for the whole file: WriteProfileString then ends every line with
  // CRLF.
  ini.crlf = data.find("\r\n") != std::string::npos;
  size_t pos = 0;
  // A final line break adds no empty line: "a\nb\n" and "a\nb" both give two lines.
  while (pos < data.size()) {
    size_t nl = data.find('\n', pos);
    std::string raw = data.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    ini.lines.push_back(ParseLine(raw));
    if (nl == std::string::npos) break;
    pos = nl + 1;
  }
  return ini;
}

// Index of the first section line of that name, or -1.
long FindSection(const IniText& ini, const std::string& section) {
  for (size_t i = 0; i < ini.lines.size(); ++i) {
    if (ini.lines[i].kind == LineKind::Section && SameName(ini.lines[i].name, section)) return static_cast<long>(i);
  }
  return -1;
}

// Index one past the last line of the section that starts at index s.
size_t SectionEnd(const IniText& ini, size_t s) {
  size_t i = s + 1;
  while (i < ini.lines.size() && ini.lines[i].kind != LineKind::Section) ++i;
  return i;
}

// Searches the first matching section only; a key in a later section of the same name is not
// found.
long FindEntry(const IniText& ini, const std::string& section, const std::string& key) {
  long s = FindSection(ini, section);
  if (s < 0) return -1;
  size_t end = SectionEnd(ini, static_cast<size_t>(s));
  for (size_t i = static_cast<size_t>(s) + 1; i < end; ++i) {
    if (ini.lines[i].kind == LineKind::Entry && SameName(ini.lines[i].name, key)) return static_cast<long>(i);
  }
  return -1;
}

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// Writes the whole text to a new file beside the old one and renames it
// over, so that a failed write leaves the old file as it was.
bool Store(const std::string& path, const std::string& data) {
  static std::atomic<unsigned> counter{0};
  // Process id and counter keep the names of concurrent writers apart. The file must be in the
  // target's folder because rename cannot cross file systems.
  std::string temp = path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
  // With O_EXCL the open fails if the name is already taken, so a file already there is not
  // overwritten.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  struct stat st;
  // The rename puts a new file in place of the old, so the old permission bits are copied over
  // first.
  if (::stat(path.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07777);
  bool ok = true;
  size_t done = 0;
  while (ok && done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    // A write may take only part of the data; the next round continues from done.
    done += static_cast<size_t>(n);
  }
  // The new text is on the disk before its name replaces the old file's,
  // and the folder after, so a crash finds the old file or the new one.
  while (ok && ::fsync(fd) != 0) {
    if (errno != EINTR) ok = false;
  }
  // Close can still report a write error, so it is checked before the rename replaces the old
  // file.
  if (::close(fd) != 0) ok = false;
  if (ok) ok = ::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temp.c_str());
  // When only the folder sync fails the result is false, although the new text already stands
  // under the path.
  return ok && SyncFolderOf(path);
}

}  // namespace

std::string ResolveProfilePath(const std::string& path) {
  // An empty path is returned as it is; with the folder put before it, it would name the folder
  // itself.
  if (path.empty() || path.find_first_of("/\\") != std::string::npos) return path;
  return UserConfigFolder() + path;
}

bool FindProfileString(const std::string& path, const std::string& section, const std::string& key,
                       std::string& value) {
  // The file is read again on each call, so changes made by other programs are seen.
  IniText ini = Load(ResolveProfilePath(path));
  long i = FindEntry(ini, Trim(section), Trim(key));
  if (i < 0 || !ini.lines[static_cast<size_t>(i)].hasValue) return false;
  value = ini.lines[static_cast<size_t>(i)].value;
  return true;
}

std::string GetProfileString(const std::string& path, const std::string& section, const std::string& key,
                             const std::string& defaultValue) {
  std::string value;
  return FindProfileString(path, section, key, value) ? value : defaultValue;
}

int GetProfileInt(const std::string& path, const std::string& section, const std::string& key,
                  int defaultValue) {
  std::string value;
  // An empty value gives the default, but "abc" goes on and gives 0.
  if (!FindProfileString(path, section, key, value) || value.empty()) return defaultValue;
  size_t i = 0;
  bool negative = false;
  if (value[i] == '-' || value[i] == '+') negative = value[i++] == '-';
  long long result = 0;
  while (i < value.size() && std::isdigit(static_cast<unsigned char>(value[i]))) {
    result = result * 10 + (value[i++] - '0');
    // Capping at INT_MAX + 1 keeps long digit strings from overflowing, yet leaves room for
    // INT_MIN: "-2147483648" reaches 2147483648 and is negated exactly, while "99999999999" ends
    // as INT_MAX.
    if (result > static_cast<long long>(INT_MAX) + 1) result = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) result = -result;
  if (result > INT_MAX) result = INT_MAX;
  if (result < INT_MIN) result = INT_MIN;
  return static_cast<int>(result);
}

bool WriteProfileString(const std::string& path, const std::string& section, const std::string& key,
                        const std::string& value) {
  const std::string sectionName = Trim(section);
  const std::string keyName = Trim(key);
  if (HasLineBreak(sectionName) || HasLineBreak(keyName) || HasLineBreak(value)) return false;
  if (sectionName.find(']') != std::string::npos) return false;
  // A key starting with ";" or "[" would be read back as a comment or a section line.
  if (keyName.empty() || keyName.find('=') != std::string::npos || keyName[0] == ';' || keyName[0] == '[')
    return false;

  const std::string file = ResolveProfilePath(path);
  IniText ini = Load(file);
  long s = FindSection(ini, sectionName);
  long e = FindEntry(ini, sectionName, keyName);
  if (e >= 0) {
    IniLine& line = ini.lines[static_cast<size_t>(e)];
    // Keeps the spelling of the key already in the file, but not the line's indentation or blanks
    // around "=". The value is written without added quotes, so outer blanks survive a later read
    // only if the caller quotes them.
    line.raw = line.name + "=" + value;
  } else if (s >= 0) {
    // After the last non-blank line of the section.
    size_t end = SectionEnd(ini, static_cast<size_t>(s));
    // Starts right below the header, for a section without entries. With the header at 3, entries
    // at 4 and 5, a blank at 6 and the next section at 7, it ends as 6, so the new key goes before
    // the blank line.
    size_t at = static_cast<size_t>(s) + 1;
    for (size_t i = static_cast<size_t>(s) + 1; i < end; ++i) {
      if (!Trim(ini.lines[i].raw).empty()) at = i + 1;
    }
    ini.lines.insert(ini.lines.begin() + static_cast<long>(at), ParseLine(keyName + "=" + value));
  } else {
    ini.lines.push_back(ParseLine("[" + sectionName + "]"));
    ini.lines.push_back(ParseLine(keyName + "=" + value));
  }
  const char* eol = ini.crlf ? "\r\n" : "\n";
  std::string data = ini.bom ? "\xEF\xBB\xBF" : "";
  // Each line gets an ending, so the stored file ends with a line break even if the old one did
  // not.
  for (const IniLine& line : ini.lines) {
    data += line.raw;
    data += eol;
  }
  return Store(file, data);
}

std::vector<std::string> GetProfileSectionKeys(const std::string& path, const std::string& section) {
  std::vector<std::string> keys;
  IniText ini = Load(ResolveProfilePath(path));
  long s = FindSection(ini, Trim(section));
  if (s < 0) return keys;
  size_t end = SectionEnd(ini, static_cast<size_t>(s));
  for (size_t i = static_cast<size_t>(s) + 1; i < end; ++i) {
    const IniLine& line = ini.lines[i];
    if (line.kind != LineKind::Entry) continue;
    bool seen = false;
    // The first spelling of a repeated key is kept, matching FindEntry, which also stops at the
    // first match.
    for (const std::string& k : keys) seen = seen || SameName(k, line.name);
    if (!seen) keys.push_back(line.name);
  }
  return keys;
}

}  // namespace platform
