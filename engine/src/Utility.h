#pragma once
// Small text, path and date helpers shared by the engine's record, filter,
// dictionary and session code.
#include <cstddef>
#include <cstdint>
#include <string>

namespace orbis {

// Length of a text of at most maxLength bytes (it ends earlier at a zero
// byte) less its trailing characters of code 32 or below.
size_t TrimmedLength(const char* text, size_t maxLength);

// Upper case in place: a-z and the Latin-1 letters ä, ö, å; every other
// byte stays as it is.
uint8_t UpperLatin1(uint8_t c);
void UpperCaseInPlace(char* text);
void UpperCaseInPlace(uint8_t* bytes, size_t length);
// Removes every blank (code 32) from a zero-terminated text.
void RemoveBlanks(char* text);

// Dates as stored: byte day, byte month, int16 year. Year first, then
// month, then day, by difference.
int CompareDates(const uint8_t* a, const uint8_t* b);

// Paths with "\" or "/" as the separator.
// Folder of a path: everything up to its last separator ("" when none).
std::string FolderOf(const std::string& path);
// Base name: after the last separator or ":", cut at its first ".".
std::string BaseNameOf(const std::string& path);
// Extension: the characters after the last "." of the name ("" when none).
bool ExtensionOf(const std::string& path, std::string* extension);
// Replaces everything after the last "." of the name by ext; false when the
// name has no ".".
bool ReplaceExtension(const std::string& path, const std::string& ext, std::string* out);
// Joins a folder and a name; a folder that is empty leaves the name bare.
std::string JoinFolder(const std::string& folder, const std::string& name);

// Case-insensitive comparison of two zero-terminated texts (ASCII letters).
bool EqualNoCase(const char* a, const char* b);

}  // namespace orbis
