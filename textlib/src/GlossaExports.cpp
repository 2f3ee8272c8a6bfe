// The exports of texts by number, modes, language selection, stored values,
// attributes, version, and the load and unload of the library.
#include <cstdio>
#include <cstring>

#include "Glossa.h"
#include "GlossaLibrary.h"
#include "Orbis.h"
#include "platform/System.h"

#ifndef GLOSSA_FILE_VERSION
#define GLOSSA_FILE_VERSION "1.0.0.0"
#endif

using glossa::FindText;
using glossa::OpenFile;
using glossa::Record;
using glossa::State;

namespace {

// Work done when the library is loaded and unloaded: the language database
// beside the library file is opened, and its outcome kept for the status.
__attribute__((constructor)) void LoadLibrary() { Glossa_Init(nullptr); }
__attribute__((destructor)) void UnloadLibrary() { Glossa_WEP(); }

}  // namespace

GLOSSA_API int16_t Glossa_LibraryStatus(void) { return State().loadStatus; }

GLOSSA_API int32_t Glossa_Init(void* moduleHandle) {
  auto& s = State();
  if (s.initialised) return 1;
  s.module = moduleHandle;
  return glossa::OpenFrom(platform::LibraryFolderOf(reinterpret_cast<const void*>(&Glossa_Init)));
}

GLOSSA_API void Glossa_WEP(void) { glossa::Close(); }

GLOSSA_API const char* Glossa_Str(int32_t textNumber) { return Glossa_StrLng(State().language, textNumber); }

GLOSSA_API const char* Glossa_StrLng(int32_t languageCode, int32_t textNumber) {
  return glossa::LookUp(languageCode, textNumber);
}

GLOSSA_API int32_t Glossa_GetLastStrID(int32_t n) {
  const auto& s = State();
  const int64_t slot = (static_cast<int64_t>(s.foundIndex) - n - 1) % glossa::kFoundRingSize;
  return s.found[slot < 0 ? slot + glossa::kFoundRingSize : slot];
}

GLOSSA_API int32_t Glossa_SetMode(int32_t mode) {
  auto& s = State();
  const int32_t before = s.missingMode;
  switch (mode) {
    case 0:
    case 1:
    case 2: s.missingMode = mode; break;
    case 3: s.fallback = true; break;
    case 4: s.fallback = false; break;
    case 5: s.doubleAmpersands = true; break;
    case 6: s.doubleAmpersands = false; break;
    default: break;
  }
  return before;
}

GLOSSA_API int32_t Glossa_SelectLng(int32_t languageCode) {
  auto& s = State();
  const int32_t before = s.language;
  s.language = languageCode;
  return before;
}

GLOSSA_API int32_t Glossa_GetLng(void) { return State().language; }

GLOSSA_API int32_t Glossa_SetStringValue(int32_t languageCode, int32_t textNumber, const char* text) {
  const auto& s = State();
  if (s.file < 0) return GLOSSA_ERR_NO_DATABASE;
  OpenFile open(s.file, 1);
  if (!open.ok()) return GLOSSA_ERR_NO_UPDATE;
  Record record(FindText(s.file, textNumber));
  if (!record.get()) return GLOSSA_ERR_NO_RECORD;
  // Only a text attribute takes the characters; an overlong text or a failed
  // store is reported, never passed off as stored.
  if (!text || !glossa::IsTextAttribute(languageCode)) return GLOSSA_ERR_NOT_STORED;
  // An empty text removes the language's text (the engine's insert of no
  // characters).
  const size_t length = std::strlen(text);
  if (length > 32000) return GLOSSA_ERR_NOT_STORED;
  if (oxinsertatt(s.file, record.address(), static_cast<int16_t>(languageCode), text,
                  static_cast<int16_t>(length)) < 0)
    return GLOSSA_ERR_NOT_STORED;
  if (oxsaverec(s.file, record.get()) < 0) return GLOSSA_ERR_NOT_STORED;
  return 0;
}

GLOSSA_API void* Glossa_GetAtt(int32_t textNumber, int16_t attribute, int16_t* count, void* buffer,
                               int16_t bufferSize) {
  const auto& s = State();
  if (count) *count = 0;
  if (s.file < 0) return nullptr;
  OpenFile open(s.file, 0);
  if (!open.ok()) return nullptr;
  Record record(FindText(s.file, textNumber));
  if (!record.get()) return nullptr;
  int16_t stored = 0;
  void* value = oxcopyatt(s.file, record.get(), attribute, &stored, buffer, bufferSize);
  if (value && count) *count = stored;
  return value;
}

GLOSSA_API int32_t Glossa_ReleaseAtt(void* value) {
  oxreleaseatt(value);
  return 0;
}

GLOSSA_API const char* Glossa_Version(void) {
  unsigned parts[4] = {0, 0, 0, 0};
  if (std::sscanf(GLOSSA_FILE_VERSION, "%u.%u.%u.%u", &parts[0], &parts[1], &parts[2], &parts[3]) < 1)
    return nullptr;
  char* out = State().staticText;
  std::snprintf(out, sizeof State().staticText, "%u.%u.%u.%u", parts[0], parts[1], parts[2], parts[3]);
  return out;
}

