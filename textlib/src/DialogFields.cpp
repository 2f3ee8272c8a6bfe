// Dialog field helpers: the field table, filling controls from variables,
// reading them back with checks, messages, dates, texts and memory.
#include "DialogFields.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

#include "GlossaLibrary.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"

namespace glossa::fields {

namespace {

// Caption of every message box ShowBox opens, through the program's layer or the platform.
constexpr const char* kCaption = "Glossa32";
// Selects only the texts of CheckMessage ('E', 'S' or 'F'). It is separate from State().language,
// which Language() returns for converting control texts, and fixed messages such as "Too many
// dialogfields !" do not follow it.
char g_dialogLanguage = 'E';

// Texts of the message boxes' buttons, indexed by GLOSSA_BUTTON_....
constexpr size_t kButtonCaptionLength = 30;  // characters
std::string g_buttonCaptions[4] = {"&Ok", "&Cancel", "&Yes", "&No"};

// The first `characters` characters of a UTF-8 text.
std::string FirstCharacters(const char* text, size_t characters) {
  // A byte of the form 10xxxxxx continues a character and is copied without being counted, so the
  // cut never splits one. With "Åb" and a limit of 1, both bytes of "Å" are copied; "b" then
  // starts a character while count is already 1, and the loop ends.
  std::string out;
  size_t count = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    const bool starts = (static_cast<unsigned char>(*c) & 0xC0) != 0x80;
    if (starts && count++ == characters) break;
    out += *c;
  }
  return out;
}

// A message box through the program's layer when it shows them (with the
// button texts), else through the platform's message boxes.
platform::MessageResult ShowBox(const std::string& text, platform::MessageKind kind,
                                platform::MessageButtons buttons) {
  const ::GlossaUi* ui = Ui();
  if (!ui || !ui->messageBox) return platform::ShowMessage(kCaption, text, kind, buttons);
  // The pointers reach into g_buttonCaptions, so they hold only while those captions stay
  // unchanged. All four are passed whatever buttons are shown, because the layer picks them by
  // GLOSSA_BUTTON_... index.
  const char* texts[4];
  for (int i = 0; i < 4; ++i) texts[i] = g_buttonCaptions[i].c_str();
  const int32_t box = buttons == platform::MessageButtons::YesNo      ? GLOSSA_BOX_YES_NO
                      : buttons == platform::MessageButtons::OkCancel ? GLOSSA_BOX_OK_CANCEL
                                                                      : GLOSSA_BOX_OK;
  const int32_t shown = kind == platform::MessageKind::Question ? GLOSSA_BOX_QUESTION : GLOSSA_BOX_INFORMATION;
  switch (ui->messageBox(kCaption, text.c_str(), shown, box, texts)) {
    case GLOSSA_ID_YES:
      return platform::MessageResult::Yes;
    case GLOSSA_ID_NO:
      return platform::MessageResult::No;
    case GLOSSA_ID_CANCEL:
      return platform::MessageResult::Cancel;
    // Any other ID counts as Ok, not just GLOSSA_ID_OK. AskYesNo compares with Yes and therefore
    // answers false for it.
    default:
      return platform::MessageResult::Ok;
  }
}

// The enumerators index the text arrays in CheckMessage, so a new message needs the same position
// here and in each language's array.
enum Message { kDateFormat, kWeekFormat, kYearQuestion, kFourDigits };

// The four check messages in the dialog language.
std::string CheckMessage(Message m) {
  switch (g_dialogLanguage) {
    case 'E': {
      static const char* const texts[] = {"Date format is DD.MM.YYYY", "Week format is WWYY", "Year of date ok?",
                                          "Yearnumber must has all four digits!"};
      return texts[m];
    }
    case 'S': {
      static const char* const texts[] = {"Datumformat är DD.MM.ÅÅÅÅ", "Veckaformat är ÅÅVV", "Är årnumret ok?",
                                          "År måste givas med alla fyra numret!"};
      return texts[m];
    }
    case 'F': {
      static const char* const texts[] = {"Päivämäärän muoto on PP.KK.VVVV\nEsim: 10.02.1994",
                                          "Viikon muoto on VVVV\nEsim: 9402\nViikko oltava 1..53 !",
                                          "Onko vuosiluku oikein?",
                                          "Vuosiluku annettava täydellisenä\nneljällä numerolla!"};
      return texts[m];
    }
    default:
      return "Warning:Unknown dialog language code!";
  }
}

int32_t Language() { return State().language; }

// Strips every byte up to the space, so tabs and line ends go too. The unsigned cast matters where
// char is signed: the code-page byte 0xC4 would be -60 there and be trimmed like a blank.
std::string Trim(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return text.substr(begin, end - begin);
}

// Declared apart from its definition to carry the attribute, which lets the compiler check the
// arguments against the format.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  // Longer results are cut to 511 bytes and a terminator.
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

// A number with the given decimals (six when negative, as printf's "%.*f"
// takes a negative precision) and a decimal point in every locale.
std::string Decimals(double x, int decimals) { return platform::FixedNumberText(x, decimals < 0 ? 6 : decimals); }

// Bytes of a text variable of the given length, up to its terminator.
std::string VariableText(const FieldEntry& f, size_t offset = 0) {
  const char* p = static_cast<const char*>(f.variable) + offset;
  size_t n = 0;
  while (n < static_cast<size_t>(f.length) && p[n]) ++n;
  return std::string(p, n);
}

// Clears the whole variable first, so no rest of a longer old text stays behind the new one. At
// most length - 1 bytes are copied, which keeps the last byte zero: a length of 10 takes 9 bytes
// of a 12-byte text.
void StoreText(const FieldEntry& f, const std::string& bytes, size_t offset = 0) {
  char* p = static_cast<char*>(f.variable) + offset;
  std::memset(p, 0, static_cast<size_t>(f.length));
  std::memcpy(p, bytes.data(), std::min(bytes.size(), static_cast<size_t>(f.length > 0 ? f.length - 1 : 0)));
}

bool IsCheckKind(char k) { return k == 'C' || k == 'R'; }
bool IsMultiLine(char k) { return k == 'm' || k == 'M'; }

// Field variables are reached through untyped pointers, so values are copied bytewise here and in
// Save. This needs no alignment and breaks no aliasing rule; T must match the size of the caller's
// variable.
template <typename T>
T Load(const void* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
template <typename T>
void Save(void* p, T v) {
  std::memcpy(p, &v, sizeof v);
}

// The control text of a variable (code-page bytes), without the check and
// radio kinds that show a state.
std::string ControlText(const FieldEntry& f) {
  const void* v = f.variable;
  switch (f.kind) {
    case 'b': { const uint8_t x = Load<uint8_t>(v); return x == 0 ? "" : Format("%d", x); }
    case 'B': { const uint8_t x = Load<uint8_t>(v); return x == kEmptyByte ? "" : Format("%d", x); }
    case 'i': { const int16_t x = Load<int16_t>(v); return x == 0 ? "" : Format("%hd", x); }
    case 'I': { const int16_t x = Load<int16_t>(v); return x == kEmptyInt16 ? "" : Format("%hd", x); }
    // The case of the letter is the other way round than for b, i and f: 'l' is empty at
    // kEmptyInt32 and shows a zero, while 'L' is empty at 0.
    case 'l': { const int32_t x = Load<int32_t>(v); return x == kEmptyInt32 ? "" : Format("%ld", static_cast<long>(x)); }
    case 'L': { const int32_t x = Load<int32_t>(v); return x == 0 ? "" : Format("%ld", static_cast<long>(x)); }
    case 'f': { const float x = Load<float>(v); return x == 0 ? "" : Decimals(x, f.decimals); }
    case 'F': { const float x = Load<float>(v); return x == kEmptyFloat ? "" : Decimals(x, f.decimals); }
    case 'd': { const double x = Load<double>(v); return x == 0 ? "" : Decimals(x, f.decimals); }
    case 'O': { const double x = Load<double>(v); return x == kEmptyDouble ? "" : Decimals(x, f.decimals); }
    case 'c': return std::string(1, Load<char>(v));
    case 's':
    case 'z': return Trim(VariableText(f));
    // Control characters become spaces but the ends are not trimmed, unlike 's' and 'z', so
    // leading blanks stay visible.
    case 'S': {
      std::string t = VariableText(f);
      for (char& ch : t)
        if (static_cast<unsigned char>(ch) < ' ') ch = ' ';
      return t;
    }
    // A week is four characters with no terminator of its own, so the read is bounded to 4. 'W'
    // finds them two bytes into its variable.
    case 'w': return std::string(static_cast<const char*>(v), strnlen(static_cast<const char*>(v), 4));
    case 'W': return std::string(static_cast<const char*>(v) + 2, strnlen(static_cast<const char*>(v) + 2, 4));
    case 'm':
    case 'M': return VariableText(f);
    case 'D': {
      // The variable is read by offset as day (byte 0), month (byte 1) and a 16-bit year (bytes 2
      // and 3); Parse writes the same layout.
      DateRec d{Load<uint8_t>(v), Load<uint8_t>(static_cast<const uint8_t*>(v) + 1),
                Load<int16_t>(static_cast<const uint8_t*>(v) + 2)};
      return DateToText(d);
    }
    case 'G': return DateToText(UnpackDate(Load<uint32_t>(v)));
    default: return "";
  }
}

bool CheckState(const FieldEntry& f) { return Load<uint8_t>(f.variable) != 0; }

void ShowRange(const FieldEntry& f) {
  // The bounds are held as doubles and are turned into the field's own sort of number for display;
  // real kinds show six decimals whatever the field's own setting.
  switch (f.kind) {
    case 'l':
    case 'L':
      Inform(Format("%ld ... %ld !", static_cast<long>(f.minimum), static_cast<long>(f.maximum)));
      break;
    case 'f':
    case 'F':
    case 'd':
    case 'O':
      Inform(Decimals(f.minimum, 6) + " ... " + Decimals(f.maximum, 6) + " !");
      break;
    default:
      Inform(Format("%hd ... %hd !", static_cast<short>(f.minimum), static_cast<short>(f.maximum)));
      break;
  }
}

// A range counts only when the table's check flag is set and minimum is below maximum, so equal
// bounds such as 0 and 0 mean no limit. Kind 'L' is never checked. Both bounds are allowed values,
// and a value outside them brings up the range in a message.
bool InRange(const FieldTable& t, const FieldEntry& f, double value) {
  if (!t.check || !(f.minimum < f.maximum) || f.kind == 'L') return true;
  if (value >= f.minimum && value <= f.maximum) return true;
  ShowRange(f);
  return false;
}

// Parses a whole number; false when the text is no number.
bool ParseInteger(const std::string& text, long& value) {
  // strtol reports overflow only through errno, which it never clears itself, hence the reset. The
  // end pointer must have moved and must stand at the terminator: "" and "12a" both fail.
  char* end = nullptr;
  errno = 0;
  value = std::strtol(text.c_str(), &end, 10);
  return end != text.c_str() && *end == '\0' && errno == 0;
}

// A decimal comma is accepted as a point, so "3,5" reads as 3.5. The text is taken by value
// because it is changed here.
bool ParseReal(std::string text, double& value) {
  for (char& ch : text)
    if (ch == ',') ch = '.';
  return platform::TextToNumber(text, value);
}

// Reads one control's text back into its variable; false when it fails.
bool Parse(const FieldTable& t, const FieldEntry& f, const std::string& utf8) {
  const std::string text = Trim(FromUtf8(utf8, Language()));
  void* v = f.variable;
  const bool empty = text.empty();
  long n = 0;
  double x = 0;
  switch (f.kind) {
    case 'b':
    case 'B':
      if (empty) return Save<uint8_t>(v, f.kind == 'b' ? 0 : kEmptyByte), true;
      // The type's limits are tested before the cast, which would otherwise wrap: 300 would be
      // stored in a byte as 44.
      if (!ParseInteger(text, n) || n < 0 || n > 255 || !InRange(t, f, n)) return false;
      return Save<uint8_t>(v, static_cast<uint8_t>(n)), true;
    case 'i':
    case 'I':
      if (empty) return Save<int16_t>(v, f.kind == 'i' ? 0 : kEmptyInt16), true;
      if (!ParseInteger(text, n) || n < -32768 || n > 32767 || !InRange(t, f, n)) return false;
      return Save<int16_t>(v, static_cast<int16_t>(n)), true;
    case 'l':
    case 'L':
      if (empty) return Save<int32_t>(v, f.kind == 'L' ? 0 : kEmptyInt32), true;
      if (!ParseInteger(text, n) || n < INT32_MIN || n > INT32_MAX || !InRange(t, f, static_cast<double>(n)))
        return false;
      return Save<int32_t>(v, static_cast<int32_t>(n)), true;
    case 'f':
    case 'F':
      if (empty) return Save<float>(v, f.kind == 'f' ? 0.0f : kEmptyFloat), true;
      if (!ParseReal(text, x) || !InRange(t, f, x)) return false;
      return Save<float>(v, static_cast<float>(x)), true;
    case 'd':
    case 'O':
      if (empty) return Save<double>(v, f.kind == 'd' ? 0.0 : kEmptyDouble), true;
      if (!ParseReal(text, x) || !InRange(t, f, x)) return false;
      return Save<double>(v, x), true;
    case 'c':
      // Only the first byte is kept, which is a whole character because the text is already in the
      // code page. An empty control gives a space.
      return Save<char>(v, empty ? ' ' : text[0]), true;
    case 's':
    case 'z':
    case 'S':
    case 'm':
    case 'M':
      // Multi-line texts are converted again from the raw control text, so their leading and
      // trailing blanks and line ends survive; the other kinds store the trimmed text.
      StoreText(f, IsMultiLine(f.kind) ? FromUtf8(utf8, Language()) : text);
      return true;
    case 'w':
    case 'W': {
      const size_t offset = f.kind == 'W' ? 2 : 0;
      char* week = static_cast<char*>(v) + offset;
      if (empty) return std::memset(week, 0, 4), true;
      // All four characters must be digits, and the first two must give 1 to 53: "0794" gives 7
      // and passes, "5494" gives 54 and is refused. A text that is not four digits leaves number
      // at 0, which the same test refuses.
      bool digits = text.size() == 4;
      for (char ch : text) digits = digits && std::isdigit(static_cast<unsigned char>(ch));
      const int number = digits ? (text[0] - '0') * 10 + (text[1] - '0') : 0;
      if (number < 1 || number > 53) {
        Inform(CheckMessage(kWeekFormat));
        return false;
      }
      // Exactly four bytes are written, with no terminator; ControlText reads them back with the
      // same bound.
      std::memcpy(week, text.data(), 4);
      return true;
    }
    case 'D':
    case 'G': {
      DateRec d;
      if (!empty) {
        if (!TextToDate(text, d)) {
          Inform(CheckMessage(kDateFormat));
          return false;
        }
        // Years below 1000 are refused outright, so "10.02.94" needs its full year. From 1000 up,
        // a year outside 1900 to 2100 is only questioned, and answering No fails the field.
        if (d.year < 1000) {
          Inform(CheckMessage(kFourDigits));
          return false;
        }
        if ((d.year < 1900 || d.year > 2100) && !AskYesNo(CheckMessage(kYearQuestion) + "\n" + utf8)) return false;
      }
      if (f.kind == 'D') {
        uint8_t* p = static_cast<uint8_t*>(v);
        p[0] = d.day;
        p[1] = d.month;
        Save<int16_t>(p + 2, d.year);
      } else {
        Save<uint32_t>(v, PackDate(d));
      }
      return true;
    }
    default:
      return true;
  }
}

// A field whose control is missing: "Cannot find field %hd !!" and -1.
int MissingField(int16_t controlId) {
  Inform(Format("Cannot find field %hd !!", controlId));
  return -1;
}

// Check and radio states are compared with the variable to detect a change; for text the control's
// modified mark decides. The table's changed flag is only ever set here, never reset.
int ReadEntry(FieldTable* t, void* dialog, FieldEntry& f, bool focusOnError) {
  const GlossaUi* ui = Ui();
  void* control = ui ? ui->dialogItem(dialog, f.controlId) : nullptr;
  if (!control) return MissingField(f.controlId);
  if (IsCheckKind(f.kind)) {
    const uint8_t checked = ui->isChecked(control) ? 1 : 0;
    if (checked != Load<uint8_t>(f.variable)) t->changed = true;
    Save<uint8_t>(f.variable, checked);
    return 0;
  }
  // Sizes the buffer generously, since a code-page character can take several bytes in UTF-8. A
  // multi-line length of 300 gives 601, doubled to 1202 bytes; other fields get 514.
  const int size = IsMultiLine(f.kind) && f.length > 256 ? f.length * 2 + 1 : 257;
  std::string buffer(static_cast<size_t>(size) * 2, '\0');
  const int32_t got = ui->getText(control, buffer.data(), static_cast<int32_t>(buffer.size()));
  buffer.resize(got > 0 ? static_cast<size_t>(got) : 0);
  if (!Parse(*t, f, buffer)) {
    // The focus moves only for a refused text, not for a missing control. The modified mark stays
    // set, as it is cleared only after a successful read.
    if (focusOnError) ui->setFocus(control);
    return -1;
  }
  if (ui->isModified(control)) {
    t->changed = true;
    ui->clearModified(control);
  }
  return 0;
}

int FillEntry(void* dialog, const FieldEntry& f) {
  const GlossaUi* ui = Ui();
  void* control = ui ? ui->dialogItem(dialog, f.controlId) : nullptr;
  if (!control) return MissingField(f.controlId);
  if (IsCheckKind(f.kind)) {
    ui->setChecked(control, CheckState(f) ? 1 : 0);
    return 0;
  }
  // The limit is passed on as a number; what the control shows is converted from the code page to
  // UTF-8 here, at the edge of the layer.
  ui->setTextLimit(control, IsMultiLine(f.kind) ? f.length - 1 : f.length);
  ui->setText(control, ToUtf8(ControlText(f).c_str(), Language()).c_str());
  return 0;
}

}  // namespace

FieldTable* CreateFieldTable(int16_t capacity, int16_t dialogId, int16_t setting1, int16_t setting2,
                             int16_t setting3) {
  if (capacity < 0) return nullptr;
  auto* table = new (std::nothrow) FieldTable;
  if (!table) return nullptr;
  // A capacity of 0 still allocates one entry, but the stored capacity stays 0 and AddField
  // refuses the first field. If this allocation fails, the table itself is released before
  // returning nil.
  table->entries = new (std::nothrow) FieldEntry[capacity > 0 ? capacity : 1];
  if (!table->entries) {
    delete table;
    return nullptr;
  }
  table->capacity = capacity;
  table->dialogId = dialogId;
  table->settings[0] = setting1;
  table->settings[1] = setting2;
  table->settings[2] = setting3;
  return table;
}

// Frees the table and its entries only; the variables the entries point to belong to the caller.
void FreeFieldTable(FieldTable* table) {
  if (!table) return;
  delete[] table->entries;
  delete table;
}

// Keeps the variable's address, not its value, so the variable must outlive the use of the table.
// Fields are filled and read in the order they are added. The kind is not checked: an unknown one
// shows as empty text and reads back as success without storing anything.
int AddField(FieldTable* table, char kind, int16_t controlId, void* variable, int16_t length, int16_t decimals,
             double minimum, double maximum, const char* label) {
  if (!table) return -1;
  if (table->count >= table->capacity) {
    Inform("Too many dialogfields !");
    return -1;
  }
  FieldEntry& f = table->entries[table->count++];
  f = FieldEntry{};
  // A negative control ID sets the mark and is stored as positive: -205 becomes field 205, marked.
  f.marked = controlId < 0;
  f.controlId = static_cast<int16_t>(controlId < 0 ? -controlId : controlId);
  f.kind = kind;
  f.variable = variable;
  f.length = length;
  f.decimals = decimals;
  f.minimum = minimum;
  f.maximum = maximum;
  if (label) std::snprintf(f.label, sizeof f.label, "%s", label);
  return 0;
}

std::string FieldText(const FieldEntry& f) {
  if (f.kind == 'C') return CheckState(f) ? "X" : " ";
  if (f.kind == 'R') return CheckState(f) ? "@" : "O";
  std::string text = ControlText(f);
  // The cut to 15 characters happens on code-page bytes, before the conversion, so it cannot split
  // a UTF-8 sequence. A text of 20 characters comes out as 15 and "...".
  if (IsMultiLine(f.kind) && text.size() > 15) text = text.substr(0, 15) + "...";
  return ToUtf8(text.c_str(), Language());
}

int FillField(FieldTable* table, void* dialog, int16_t controlId) {
  if (!table) return -1;
  // The first entry with the ID wins; a later one with the same ID is reached only by FillFields.
  // An ID absent from the table gives the same message as a control absent from the dialog.
  for (int i = 0; i < table->count; ++i)
    if (table->entries[i].controlId == controlId) return FillEntry(dialog, table->entries[i]);
  return MissingField(controlId);
}

// Carries on past a missing control, so the remaining fields are still filled, and reports the
// failure at the end. IDs from kFillBelow up are left out.
int FillFields(FieldTable* table, void* dialog) {
  if (!table) return -1;
  int result = 0;
  for (int i = 0; i < table->count; ++i)
    if (table->entries[i].controlId < kFillBelow && FillEntry(dialog, table->entries[i]) < 0) result = -1;
  return result;
}

// Empties the controls only; the variables keep their values until the fields are read. A control
// the dialog lacks is passed over without a message.
void ClearTextFields(FieldTable* table, void* dialog) {
  const GlossaUi* ui = Ui();
  if (!table || !ui) return;
  for (int i = 0; i < table->count; ++i) {
    const FieldEntry& f = table->entries[i];
    if (f.controlId >= kFillBelow || IsCheckKind(f.kind)) continue;
    if (void* control = ui->dialogItem(dialog, f.controlId)) ui->setText(control, "");
  }
}

int ReadField(FieldTable* table, void* dialog, int16_t controlId, bool focusOnError) {
  if (!table) return -1;
  for (int i = 0; i < table->count; ++i)
    if (table->entries[i].controlId == controlId) return ReadEntry(table, dialog, table->entries[i], focusOnError);
  return MissingField(controlId);
}

// Stops at the first field that fails, so the user gets one message at a time. Fields before it
// have already been stored, which means a failed read can leave the variables partly updated.
int ReadFields(FieldTable* table, void* dialog, bool focusOnError) {
  if (!table) return -1;
  for (int i = 0; i < table->count; ++i)
    if (table->entries[i].controlId < kReadBelow && ReadEntry(table, dialog, table->entries[i], focusOnError) < 0)
      return -1;
  return 0;
}

// No procedure counts as a cancelled dialog, while a missing layer, callback or template gives -1.
intptr_t ShowDialog(int32_t dialogId, GlossaDialogProc procedure) {
  if (!procedure) return GLOSSA_ID_CANCEL;
  const GlossaUi* ui = Ui();
  const GlossaDialogTemplate* dialog = DialogResource(dialogId);
  if (!ui || !ui->runDialog || !dialog) return -1;
  return ui->runDialog(dialog, procedure);
}

void Inform(const std::string& text) {
  ShowBox(text, platform::MessageKind::Information, platform::MessageButtons::Ok);
}

bool AskYesNo(const std::string& text) {
  return ShowBox(text, platform::MessageKind::Question, platform::MessageButtons::YesNo) ==
         platform::MessageResult::Yes;
}

bool AskOkCancel(const std::string& text) {
  return ShowBox(text, platform::MessageKind::Question, platform::MessageButtons::OkCancel) ==
         platform::MessageResult::Ok;
}

// The order of the arguments follows the GLOSSA_BUTTON_... indices. A nil argument leaves that
// caption as it was.
void SetButtonCaptions(const char* ok, const char* cancel, const char* yes, const char* no) {
  const char* texts[4] = {ok, cancel, yes, no};
  for (int i = 0; i < 4; ++i) {
    if (texts[i]) g_buttonCaptions[i] = FirstCharacters(texts[i], kButtonCaptionLength);
  }
}

const std::string& ButtonCaption(int32_t button) {
  // The result is a reference, so an index out of range needs an empty string that lives on after
  // the call.
  static const std::string none;
  return button >= 0 && button < 4 ? g_buttonCaptions[button] : none;
}

void InformFormatted(const char* format, ...) {
  // Holds 256 bytes and a terminator; a longer message is cut.
  char text[257];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  Inform(text);
}

void SetDialogLanguage(char language) { g_dialogLanguage = language; }

DateRec Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The C library counts months from 0 and years from 1900, so tm_mon 1 and tm_year 94 mean
  // February 1994.
  return DateRec{static_cast<uint8_t>(local.tm_mday), static_cast<uint8_t>(local.tm_mon + 1),
                 static_cast<int16_t>(local.tm_year + 1900)};
}

// Lays the bytes out in memory as year high, year low, month, day: 10.02.1994 becomes 07 CA 02 0A.
// The numeric value of the result depends on the machine's byte order, so dates are to be unpacked
// and compared with CompareDates, not as packed numbers.
uint32_t PackDate(const DateRec& d) {
  const uint16_t year = static_cast<uint16_t>(d.year);
  const uint8_t bytes[4] = {static_cast<uint8_t>(year >> 8), static_cast<uint8_t>(year & 0xFF), d.month, d.day};
  uint32_t packed;
  std::memcpy(&packed, bytes, sizeof packed);
  return packed;
}

DateRec UnpackDate(uint32_t packed) {
  uint8_t bytes[4];
  std::memcpy(bytes, &packed, sizeof bytes);
  return DateRec{bytes[3], bytes[2], static_cast<int16_t>((bytes[0] << 8) | bytes[1])};
}

std::string DateToText(const DateRec& d) {
  // Only a date with all three parts zero is empty; 0, 0 and 1994 still give "00.00.1994". The
  // year is padded with spaces, not zeros, to four places.
  if (d.day == 0 && d.month == 0 && d.year == 0) return "";
  char day[8], month[8], year[16];
  std::snprintf(day, sizeof day, "%02d", d.day);
  std::snprintf(month, sizeof month, "%02d", d.month);
  std::snprintf(year, sizeof year, "%4d", d.year);
  return std::string(day) + "." + month + "." + year;
}

bool TextToDate(const std::string& text, DateRec& date) {
  size_t i = 0;
  // Reads up to `most` digits from the shared position i and fails when there is none, so
  // "1.2.1994" is accepted as well as "10.02.1994". In "100.2.1994" the day takes "10" and the
  // next character is no point, which fails the date.
  auto number = [&](size_t most, int& out) {
    size_t n = 0;
    out = 0;
    while (i < text.size() && n < most && std::isdigit(static_cast<unsigned char>(text[i]))) {
      out = out * 10 + (text[i++] - '0');
      ++n;
    }
    return n > 0;
  };
  int day, month, year;
  if (!number(2, day) || i >= text.size() || text[i++] != '.') return false;
  if (!number(2, month) || i >= text.size() || text[i++] != '.') return false;
  // The text must end with the year, so anything after it is refused. The caller's date is written
  // only once all parts are read.
  if (!number(5, year) || i != text.size()) return false;
  date = DateRec{static_cast<uint8_t>(day), static_cast<uint8_t>(month), static_cast<int16_t>(year)};
  return true;
}

// Negative, zero or positive as a is earlier than, equal to or later than b. The parts are widened
// to int before subtracting, so the difference cannot overflow.
int CompareDates(const DateRec& a, const DateRec& b) {
  if (a.year != b.year) return a.year - b.year;
  if (a.month != b.month) return a.month - b.month;
  return a.day - b.day;
}

size_t TrimmedLength(const char* text, size_t maximum) {
  if (!text) return 0;
  // maximum bounds the search for the terminator, so a full buffer without one is accepted.
  size_t n = strnlen(text, maximum);
  while (n > 0 && static_cast<unsigned char>(text[n - 1]) <= ' ') --n;
  return n;
}

std::string TrimmedCopy(const char* text, size_t maximum) { return std::string(text, TrimmedLength(text, maximum)); }

// Gives exactly length characters, padded with spaces: "AB" with 5 becomes "AB" and three spaces.
// Control characters turn into spaces, and a nil text gives spaces only.
std::string FixedCopy(const char* text, size_t length) {
  std::string out(length, ' ');
  for (size_t i = 0; text && i < length && text[i]; ++i)
    out[i] = static_cast<unsigned char>(text[i]) < ' ' ? ' ' : text[i];
  return out;
}

void* AllocateMemory(size_t bytes) {
  // The memory comes zeroed. A request for 0 bytes is raised to 1, because calloc may answer 0
  // with nil, which would look like a failure here.
  void* memory = std::calloc(bytes ? bytes : 1, 1);
  if (!memory) Inform("Not enough memory !!");
  return memory;
}

// Pairs with the calloc of AllocateMemory; nil is accepted.
void ReleaseMemory(void* memory) { std::free(memory); }

}  // namespace glossa::fields
