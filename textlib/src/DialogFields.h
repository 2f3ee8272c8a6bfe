#pragma once
// Dialog field helpers: a table that binds dialog controls to variables of
// typed kinds, fills the controls from the variables and reads them back
// with parsing and range checks; message boxes with the library's name as
// caption; date, week and text helpers; memory helpers.
//
// Field kinds (variable; text form in the control; empty when):
//   b byte "%d" (0)            B byte "%d" (empty marker 128)
//   i int16 "%hd" (0)          I int16 "%hd" (marker -32768)
//   l int32 "%ld" (marker 134217728)   L int32 "%ld" (0), no range check
//   f float "%0.*f" (0)        F float (marker -3.4e38)
//   d double "%0.*lf" (0)      O double (marker -1.7e308)
//   c one character            C check box ("X" or blank)   R radio button ("@" or "O")
//   s, z text of the length, trimmed      S text, control characters shown as blanks
//   w week text WWYY (4 bytes) W the same after a 2-byte prefix (6 bytes)
//   m, M multi-line text buffer of the length (text form: 15 characters and "...")
//   D date: byte day, byte month, int16 year  G packed: year high byte, low byte, month, day
// An empty control stores the kind's empty value; a marked variable shows
// an empty control. Texts in variables are bytes of the current language's
// code page. Range checks run while the table's check flag is set and the
// field's minimum lies below its maximum.
#include <cstdint>
#include <string>

#include "GlossaUi.h"

namespace glossa::fields {

constexpr uint8_t kEmptyByte = 128;
constexpr int16_t kEmptyInt16 = -32768;
constexpr int32_t kEmptyInt32 = 134217728;  // hexadecimal 08000000
constexpr float kEmptyFloat = -3.4e38f;
constexpr double kEmptyDouble = -1.7e308;

// Controls of fields below these IDs are filled and read back.
constexpr int32_t kFillBelow = 160;
constexpr int32_t kReadBelow = 140;

struct FieldEntry {
  int16_t controlId = 0;
  bool marked = false;  // given with a negative ID
  int16_t setting1 = 0, setting2 = 0;
  int16_t length = 0;
  int16_t decimals = 0;
  double minimum = 0, maximum = 0;
  char kind = 0;
  void* variable = nullptr;
  char label[32] = {};
};

struct FieldTable {
  int16_t count = 0;
  int16_t capacity = 0;
  bool changed = false;
  int16_t check = 1;
  int16_t dialogId = 0;
  int16_t settings[3] = {};
  FieldEntry* entries = nullptr;
};

struct DateRec {
  uint8_t day = 0;
  uint8_t month = 0;
  int16_t year = 0;
};

// Nil when out of memory.
FieldTable* CreateFieldTable(int16_t capacity, int16_t dialogId, int16_t setting1, int16_t setting2,
                             int16_t setting3);
void FreeFieldTable(FieldTable* table);
// Fills the next entry; beyond the capacity "Too many dialogfields !" and -1.
int AddField(FieldTable* table, char kind, int16_t controlId, void* variable, int16_t length, int16_t decimals,
             double minimum, double maximum, const char* label);

// The variable's text form as its control shows it (UTF-8).
std::string FieldText(const FieldEntry& field);
// Fills the controls of one field (by ID) or of all fields below 160;
// -1 when a control is missing ("Cannot find field %hd !!").
int FillField(FieldTable* table, void* dialog, int16_t controlId);
int FillFields(FieldTable* table, void* dialog);
void ClearTextFields(FieldTable* table, void* dialog);
// Reads one field or all fields below 140 back into their variables: 0, or
// -1 at the first failing field (its control gets the focus when asked).
int ReadField(FieldTable* table, void* dialog, int16_t controlId, bool focusOnError);
int ReadFields(FieldTable* table, void* dialog, bool focusOnError);

// A modal dialog of the library's own resources; 2 (Cancel) without a
// procedure, -1 when it cannot be shown.
intptr_t ShowDialog(int32_t dialogId, GlossaDialogProc procedure);

// Message boxes with the library's name as caption (UTF-8 texts).
void Inform(const std::string& text);
// Yes/No question: true for Yes.
bool AskYesNo(const std::string& text);
bool AskOkCancel(const std::string& text);
void InformFormatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Dialog language of the messages: 'E', 'F' or 'S'.
void SetDialogLanguage(char language);
// Replaces the texts of the message boxes' buttons (UTF-8, at most 30
// characters each, longer texts are cut); a nil text keeps the present
// one. The defaults are "&Ok", "&Cancel", "&Yes" and "&No".
void SetButtonCaptions(const char* ok, const char* cancel, const char* yes, const char* no);
// The present texts, Ok, Cancel, Yes and No in this order.
const std::string& ButtonCaption(int32_t button);

// Dates.
DateRec Today();
uint32_t PackDate(const DateRec& date);  // bytes: year high, year low, month, day
DateRec UnpackDate(uint32_t packed);
std::string DateToText(const DateRec& date);  // "DD.MM.YYYY", empty for all zeros
bool TextToDate(const std::string& text, DateRec& date);
int CompareDates(const DateRec& a, const DateRec& b);

// Texts.
size_t TrimmedLength(const char* text, size_t maximum);
std::string TrimmedCopy(const char* text, size_t maximum);
// Exactly length bytes, control characters as blanks, padded with blanks.
std::string FixedCopy(const char* text, size_t length);

// System-colour pens and brushes: one solid pen of width 1 and one solid
// brush per system colour index 0 ... 19, made on first use in the colour
// the program's layer gives for the index (the classic default scheme
// without a layer) and kept, colour and address, until released. Nil for
// any other index.
constexpr int32_t kSysColorCount = 20;
struct SysPen {
  uint32_t color;  // 0x00BBGGRR
  int32_t width;
};
struct SysBrush {
  uint32_t color;
};
const SysPen* SysColorPen(int32_t index);
const SysBrush* SysColorBrush(int32_t index);
// Deletes every cached pen and brush; the next use makes them anew.
void ReleaseSysColorObjects();
uint32_t DefaultSysColor(int32_t index);

// Zeroed memory; nil with "Not enough memory !!" on failure.
void* AllocateMemory(size_t bytes);
void ReleaseMemory(void* memory);

}  // namespace glossa::fields
