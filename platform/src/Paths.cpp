// Path helpers: "\" and "/" both separate folders.
#include "platform/Paths.h"

namespace platform {

namespace {

// Index of the last separator, or npos.
size_t LastSeparator(const std::string& path) { return path.find_last_of("/\\"); }

// Index of the dot that starts the extension of the name part, or npos.
size_t ExtensionDot(const std::string& path) {
  size_t dot = path.find_last_of('.');
  if (dot == std::string::npos) return dot;
  size_t sep = LastSeparator(path);
  // A dot before the last separator belongs to a folder: in "a.b/c" the dot is at 1 and the
  // separator at 3, so there is no extension.
  return sep != std::string::npos && sep > dot ? std::string::npos : dot;
}

}  // namespace

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::string NormalizeSeparators(const std::string& path) {
  std::string result = path;
  for (char& c : result) {
    if (c == '\\') c = '/';
  }
  return result;
}

std::string ExtractFilePath(const std::string& path) {
  size_t sep = LastSeparator(path);
  // The separator stays on the result, so path and name concatenate back to the input.
  return sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
}

std::string ExtractFileName(const std::string& path) {
  size_t sep = LastSeparator(path);
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

std::string ExtractFileExt(const std::string& path) {
  size_t dot = ExtensionDot(path);
  return dot == std::string::npos ? std::string() : path.substr(dot);
}

std::string ChangeFileExt(const std::string& path, const std::string& ext) {
  size_t dot = ExtensionDot(path);
  // ext must bring its own dot: "a/b.txt" with ".ini" gives "a/b.ini", and an empty ext strips the
  // extension.
  return (dot == std::string::npos ? path : path.substr(0, dot)) + ext;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  // With no folder the name keeps its leading separators; otherwise they are dropped, so "a" and
  // "/b" give "a/b".
  if (folder.empty()) return name;
  size_t start = 0;
  while (start < name.size() && IsSeparator(name[start])) ++start;
  return IncludeTrailingSeparator(folder) + name.substr(start);
}

std::string IncludeTrailingSeparator(const std::string& folder) {
  // Empty stays empty, since adding "/" would turn "here" into the root.
  if (folder.empty() || IsSeparator(folder.back())) return folder;
  return folder + "/";
}

std::string ExcludeTrailingSeparator(const std::string& folder) {
  // Stopping at one character keeps the root: "//" becomes "/", not "".
  size_t end = folder.size();
  while (end > 1 && IsSeparator(folder[end - 1])) --end;
  return folder.substr(0, end);
}

}  // namespace platform
