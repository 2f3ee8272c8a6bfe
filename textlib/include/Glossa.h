#pragma once
// The Glossa text library's C interface.
//
// Texts are handed out by number in the selected language from the language
// database "GLOSSA.DDX" + "GLOSSA.DB" beside the library file. Texts are bytes
// in the code page of their language (1251 for Russian 1528, else 1252);
// texts that cross the user-interface layer (GlossaUi.h) are UTF-8.
#include <cstdint>

#include "GlossaUi.h"

#if defined(GLOSSA_BUILDING)
#define GLOSSA_API extern "C" __attribute__((visibility("default")))
#else
#define GLOSSA_API extern "C"
#endif

// Outcome of opening the language database while the library was loaded:
// 0 when it opened, else a negative code. The program checks it first.
//   -1 the library's own path is unknown, too long or has no folder
//   -2 the dictionary "GLOSSA.DDX" cannot be opened
//   -3 no file context for "GLOSSA.DB" (ddx_initfile failed)
//   -4 "GLOSSA.DB" cannot be opened for reading
GLOSSA_API int16_t Glossa_LibraryStatus(void);

// Language codes (text attributes of the language database).
enum : int32_t {
  GLOSSA_LNG_FINNISH = 1510,
  GLOSSA_LNG_SWEDISH = 1511,
  GLOSSA_LNG_DEFAULT = 1512,
  GLOSSA_LNG_RUSSIAN = 1528,
  // Header attributes of record 0.
  GLOSSA_ATT_UI_LANGUAGES = 1100,     // int16 array: languages of the user interface
  GLOSSA_ATT_PRINT_LANGUAGES = 1104,  // int16 array: languages offered for printing
  GLOSSA_ATT_DEFAULT_LANGUAGE = 1105  // int16: the default language
};

// Status codes of Glossa_SetStringValue, Glossa_DialogTexts and Glossa_MenuTexts.
enum : int32_t {
  GLOSSA_ERR_NO_DATABASE = -1101,  // no language database open
  GLOSSA_ERR_NO_UPDATE = -1102,    // the data file cannot be opened for update
  GLOSSA_ERR_NO_RECORD = -1103,    // no text record of that number
  GLOSSA_ERR_NOT_STORED = -1104,   // the text cannot be stored (not a text language, bad text, save failed)
  GLOSSA_ERR_NO_DIALOG_TABLE = -1301,
  GLOSSA_ERR_NO_MENU_TABLE = -1401
};

// Missing-text modes and switches of Glossa_SetMode.
enum : int32_t {
  GLOSSA_MODE_MISSING_NIL = 0,    // a missing text gives nil
  GLOSSA_MODE_MISSING_EMPTY = 1,  // ... an empty text
  GLOSSA_MODE_MISSING_TEXT = 2,   // ... "str(N) not found"
  GLOSSA_MODE_FALLBACK_ON = 3,    // a text missing in a language is taken from the default language
  GLOSSA_MODE_FALLBACK_OFF = 4,
  GLOSSA_MODE_AMPERSAND_ON = 5,   // dialog texts get every "&" doubled
  GLOSSA_MODE_AMPERSAND_OFF = 6
};

// One entry of a menu or dialog text table. The item is a menu command ID,
// a popup number (-1, -2, ... at the top level; -11, -12, ... inside popup
// -1), a dialog control ID, or 0 for the dialog's own caption. A given text
// (in the current language's code page) is used as it stands instead of
// looking up the text number. An entry of three zeros ends the table.
struct GlossaTextEntry {
  int32_t item;
  int32_t textNumber;
  const char* text;
};

// The three calls the main program makes.
// The text of the given number in the current language, in the language's
// code page; the pointer lies in the library's ring buffer and stays valid
// only until later look-ups overwrite it. A missing text gives the result
// of the missing-text mode (nil, an empty text or "str(N) not found").
GLOSSA_API const char* Glossa_Str(int32_t textNumber);
// Modes 0, 1, 2 set the missing-text result; 3 and 4 switch the fallback to
// the default language on and off; 5 and 6 switch the doubling of "&" in
// dialog texts on and off. Returns the missing-text mode before the call.
GLOSSA_API int32_t Glossa_SetMode(int32_t mode);
// Makes the given language code current; returns the previous code.
GLOSSA_API int32_t Glossa_SelectLng(int32_t languageCode);

// The text of a number in a given language (as Glossa_Str).
GLOSSA_API const char* Glossa_StrLng(int32_t languageCode, int32_t textNumber);
// The text number found n look-ups ago (0 = the latest); 0 when none.
GLOSSA_API int32_t Glossa_GetLastStrID(int32_t n);
// Stores a text (code-page bytes) as the given language's text of an
// existing text record: 0, or one of the GLOSSA_ERR_ codes above.
GLOSSA_API int32_t Glossa_SetStringValue(int32_t languageCode, int32_t textNumber, const char* text);
GLOSSA_API int32_t Glossa_GetLng(void);
// The language dialog: the code chosen, the current code on Cancel, -1 when
// the dialog cannot be prepared (also when no user interface is installed).
// The current language is not changed. The caption is UTF-8 or nil.
GLOSSA_API int32_t Glossa_UserSelectLng(const char* caption);
GLOSSA_API int32_t Glossa_UserSelectPrintLng(const char* caption);
// The language dialog's procedure (messages of GlossaUi.h).
GLOSSA_API intptr_t sellngdlgproc(void* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Translates one menu (and its popups) or one dialog from a table.
GLOSSA_API int32_t Glossa_MenuTexts(void* menu, const GlossaTextEntry* table);
GLOSSA_API int32_t Glossa_DialogTexts(void* dialog, const GlossaTextEntry* table);
// Fills a list or combo box with the names of the languages of a header
// list (1100 or 1104), each item's data its code; the number listed.
GLOSSA_API int32_t Glossa_InsertLanguagesToListbox(void* listBox, int32_t listAttribute);
GLOSSA_API int32_t Glossa_InsertLanguagesToCombobox(void* comboBox, int32_t listAttribute);
// Any attribute of a text record, copied as the engine's oxcopyatt does: into
// the buffer when one is given, else into an allocation that
// Glossa_ReleaseAtt frees; nil when the record or the attribute is absent.
GLOSSA_API void* Glossa_GetAtt(int32_t textNumber, int16_t attribute, int16_t* count, void* buffer,
                               int16_t bufferSize);
GLOSSA_API int32_t Glossa_ReleaseAtt(void* value);
// Opens the language database beside the library (also done at load):
// 1 when the library is ready, else 0.
GLOSSA_API int32_t Glossa_Init(void* moduleHandle);
// The library's file version "major.minor.patch.build", or nil.
GLOSSA_API const char* Glossa_Version(void);
// Closes and releases the language database (also done at unload).
GLOSSA_API void Glossa_WEP(void);
