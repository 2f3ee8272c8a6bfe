// Translation of menus and dialogs from text tables, and the language lists
// of list and combo boxes, through the program's user-interface layer.
//
// Menu popups have no command ID, so a table names them by a popup number:
// the k-th popup of a menu level with base B is B - k, and its own submenu
// is walked with base (B - k) x 10. At the top (B = 0) the popups are -1,
// -2, ...; the popups inside -1 are -11, -12, ...
#include <cstdio>
#include <cstring>
#include <string>

#include "Glossa.h"
#include "GlossaLibrary.h"
#include "Orbis.h"

namespace {

GlossaUi g_ui{};
bool g_haveUi = false;

bool IsEnd(const GlossaTextEntry& e) { return e.item == 0 && e.textNumber == 0 && e.text == nullptr; }

const GlossaTextEntry* FindEntry(const GlossaTextEntry* table, int64_t item) {
  for (const GlossaTextEntry* e = table; !IsEnd(*e); ++e)
    if (e->item == item) return e;
  return nullptr;
}

// The entry's own text, else its language text, else the missing note
// "<kind>str(N) not found"; bytes of the current language.
std::string EntryText(const GlossaTextEntry& entry, const char* missingFormat) {
  if (entry.text) return entry.text;
  const int32_t language = glossa::State().language;
  if (const char* text = glossa::LookUpFound(language, entry.textNumber)) return text;
  char note[64];
  std::snprintf(note, sizeof note, missingFormat, static_cast<long>(entry.textNumber));
  return note;
}

void WalkMenu(const GlossaUi& ui, void* menu, const GlossaTextEntry* table, int64_t base, int depth) {
  const int32_t language = glossa::State().language;
  const int32_t count = ui.menuItemCount(menu);
  int64_t popups = 0;
  for (int32_t position = 0; position < count; ++position) {
    const int32_t id = ui.menuItemId(menu, position);
    if (id == GLOSSA_MENU_SEPARATOR) continue;
    if (id == GLOSSA_MENU_POPUP) {
      const int64_t number = base - ++popups;
      const GlossaTextEntry* entry = FindEntry(table, number);
      if (!entry) continue;
      ui.menuSetItem(menu, position, glossa::ToUtf8(EntryText(*entry, "menustr(%ld) not found").c_str(), language).c_str(),
                     0);
      // Deeper levels would leave the range of the item numbers.
      void* sub = ui.menuSubMenu(menu, position);
      if (sub && depth < 8) WalkMenu(ui, sub, table, number * 10, depth + 1);
      continue;
    }
    if (const GlossaTextEntry* entry = FindEntry(table, id)) {
      const uint32_t state = ui.menuItemState(menu, position);
      ui.menuSetItem(menu, position,
                     glossa::ToUtf8(EntryText(*entry, "menustr(%ld) not found").c_str(), language).c_str(), state);
    }
  }
}

// Fills a list or combo box with the languages of a header list attribute.
int32_t InsertLanguages(void* box, int32_t combo, int32_t listAttribute) {
  const GlossaUi* ui = glossa::Ui();
  if (!ui || !box) return 0;
  ui->boxReset(box, combo);
  const auto& s = glossa::State();
  if (s.file < 0) return 0;
  // The lists are int16 arrays; any other attribute is no list.
  if (listAttribute < 1000 || listAttribute > 32767 || listAttribute % 1000 < 100 || listAttribute % 1000 > 199)
    return 0;
  glossa::OpenFile open(s.file, 0);
  if (!open.ok()) return 0;
  glossa::Record header(glossa::FindText(s.file, 0));
  if (!header.get()) return 0;
  int16_t count = 0;
  void* codes = oxcopyatt(s.file, header.get(), static_cast<int16_t>(listAttribute), &count, nullptr, 0);
  if (!codes) return 0;
  for (int16_t i = 0; i < count; ++i) {
    int16_t code = 0;
    std::memcpy(&code, static_cast<const uint8_t*>(codes) + 2 * i, sizeof code);
    std::string name;
    char* stored = glossa::IsTextAttribute(code)
                       ? static_cast<char*>(oxcopyatt(s.file, header.get(), code, nullptr, nullptr, 0))
                       : nullptr;
    if (stored) {
      name = glossa::ToUtf8(stored, code);
      oxreleaseatt(stored);
    } else {
      char fallback[24];
      std::snprintf(fallback, sizeof fallback, "LNG %d", code);
      name = fallback;
    }
    const int32_t index = ui->boxAdd(box, combo, name.c_str());
    ui->boxSetData(box, combo, index, code);
  }
  oxreleaseatt(codes);
  return count;
}

}  // namespace

namespace glossa {
const GlossaUi* Ui() { return g_haveUi ? &g_ui : nullptr; }
}  // namespace glossa

GLOSSA_UI_API void Glossa_SetUi(const GlossaUi* ui) {
  g_haveUi = ui != nullptr;
  g_ui = ui ? *ui : GlossaUi{};
}

GLOSSA_API int32_t Glossa_MenuTexts(void* menu, const GlossaTextEntry* table) {
  if (!table) return GLOSSA_ERR_NO_MENU_TABLE;
  const GlossaUi* ui = glossa::Ui();
  if (!menu || !ui) return 0;
  WalkMenu(*ui, menu, table, 0, 0);
  return 0;
}

GLOSSA_API int32_t Glossa_DialogTexts(void* dialog, const GlossaTextEntry* table) {
  if (!table) return GLOSSA_ERR_NO_DIALOG_TABLE;
  const GlossaUi* ui = glossa::Ui();
  if (!dialog || !ui) return 0;
  const int32_t language = glossa::State().language;
  for (const GlossaTextEntry* e = table; !IsEnd(*e); ++e) {
    std::string text = EntryText(*e, "dialogstr(%ld) not found");
    if (glossa::State().doubleAmpersands) {
      // The doubled copy is kept to 259 characters.
      std::string doubled;
      for (char ch : text) {
        const size_t need = ch == '&' ? 2 : 1;
        if (doubled.size() + need > 259) break;
        doubled.append(need, ch);
      }
      text = doubled;
    }
    const std::string utf8 = glossa::ToUtf8(text.c_str(), language);
    if (e->item == 0) {
      ui->setText(dialog, utf8.c_str());
    } else if (void* control = ui->dialogItem(dialog, e->item)) {
      ui->setText(control, utf8.c_str());
    }
  }
  return 0;
}

GLOSSA_API int32_t Glossa_InsertLanguagesToListbox(void* listBox, int32_t listAttribute) {
  return InsertLanguages(listBox, 0, listAttribute);
}

GLOSSA_API int32_t Glossa_InsertLanguagesToCombobox(void* comboBox, int32_t listAttribute) {
  return InsertLanguages(comboBox, 1, listAttribute);
}
