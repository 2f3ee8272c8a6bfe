// The language dialog: the library's own dialog 10 with a list of the
// languages, OK and Cancel, and its dialog procedure.
#include "DialogFields.h"
#include "Glossa.h"
#include "GlossaLibrary.h"

namespace {

constexpr int32_t kLanguageDialog = 10;
constexpr int32_t kLanguageList = 101;
// Passed to CreateFieldTable as the table's capacity.
constexpr int16_t kLanguageDialogFields = 7;

const GlossaControlTemplate kLanguageControls[] = {
    {kLanguageList, GLOSSA_CONTROL_LIST_BOX, "", 8, 8, 124, 84},
    {GLOSSA_ID_OK, GLOSSA_CONTROL_DEFAULT_BUTTON, "OK", 8, 98, 56, 14},
    {GLOSSA_ID_CANCEL, GLOSSA_CONTROL_BUTTON, "Cancel", 76, 98, 56, 14},
};
const GlossaDialogTemplate kLanguageDialogTemplate = {kLanguageDialog, "Select language", 140, 120, 3,
                                                      kLanguageControls};

// What the dialog procedure needs while the dialog is up.
const char* g_caption = nullptr;
int32_t g_listAttribute = GLOSSA_ATT_UI_LANGUAGES;
int32_t g_chosen = 0;

// Returns the chosen language code, the current language when the dialog ends other than by OK, or
// -1 when the field table cannot be made or ShowDialog gives a negative result. OK with nothing
// selected gives 0. The caption and list attribute travel to the dialog procedure in file-level
// variables, so two of these dialogs cannot be up at once. The choice is returned, not made
// current here.
int32_t SelectLanguage(const char* caption, int32_t listAttribute) {
  glossa::fields::FieldTable* table =
      glossa::fields::CreateFieldTable(kLanguageDialogFields, kLanguageDialog, 0, 0, 0);
  if (!table) {
    glossa::TraceFatal(5001, "Cannot init #%u", static_cast<unsigned>(kLanguageDialog));
    return -1;
  }
  g_caption = caption;
  g_listAttribute = listAttribute;
  g_chosen = 0;
  const intptr_t result = glossa::fields::ShowDialog(kLanguageDialog, sellngdlgproc);
  glossa::fields::FreeFieldTable(table);
  g_caption = nullptr;
  if (result < 0) return -1;
  return result == GLOSSA_ID_OK ? g_chosen : glossa::State().language;
}

}  // namespace

namespace glossa {
// Dialog 10 is the one resource defined here; another number gives nil.
const GlossaDialogTemplate* DialogResource(int32_t dialogId) {
  return dialogId == kLanguageDialog ? &kLanguageDialogTemplate : nullptr;
}
}  // namespace glossa

GLOSSA_API int32_t Glossa_UserSelectLng(const char* caption) {
  return SelectLanguage(caption, GLOSSA_ATT_UI_LANGUAGES);
}

GLOSSA_API int32_t Glossa_UserSelectPrintLng(const char* caption) {
  return SelectLanguage(caption, GLOSSA_ATT_PRINT_LANGUAGES);
}

// Returns 1 for a message it has handled and 0 otherwise. Without a user-interface layer it
// handles nothing.
GLOSSA_API intptr_t sellngdlgproc(void* dialog, uint32_t message, uintptr_t wParam, intptr_t) {
  const GlossaUi* ui = glossa::Ui();
  if (!ui) return 0;
  switch (message) {
    case GLOSSA_MSG_INITDIALOG: {
      // A nil caption leaves the template's "Select language" in place.
      if (g_caption) ui->setText(dialog, g_caption);
      // The filling stores the language code as the data of each list entry, and the OK branch
      // reads it back from there.
      Glossa_InsertLanguagesToListbox(ui->dialogItem(dialog, kLanguageList), g_listAttribute);
      // The all-zero entry ends the table. A text missing in the current language replaces the
      // button's template text with a note such as "dialogstr(9266) not found".
      static const GlossaTextEntry texts[] = {{GLOSSA_ID_OK, 9266, nullptr}, {GLOSSA_ID_CANCEL, 9041, nullptr}, {0, 0, nullptr}};
      Glossa_DialogTexts(dialog, texts);
      return 1;
    }
    case GLOSSA_MSG_CLOSE:
      // Closing is turned into a Cancel command, so the dialog ends through the same branch as the
      // button.
      ui->postCommand(dialog, GLOSSA_ID_CANCEL, GLOSSA_NOTIFY_CLICKED);
      return 1;
    case GLOSSA_MSG_COMMAND: {
      // The low 16 bits hold the control ID and the next 16 the notification: a list message n
      // arrives as n x 65536 + 101.
      const int32_t id = static_cast<int32_t>(wParam & 0xFFFFu);
      const uint32_t notification = static_cast<uint32_t>((wParam >> 16) & 0xFFFFu);
      if (id == GLOSSA_ID_OK) {
        void* list = ui->dialogItem(dialog, kLanguageList);
        const int32_t selected = list ? ui->boxSelected(list, 0) : -1;
        // Set before the dialog ends, because SelectLanguage reads it once ShowDialog returns.
        g_chosen = selected >= 0 ? static_cast<int32_t>(ui->boxData(list, 0, selected)) : 0;
        ui->endDialog(dialog, GLOSSA_ID_OK);
        return 1;
      }
      if (id == GLOSSA_ID_CANCEL) {
        ui->endDialog(dialog, GLOSSA_ID_CANCEL);
        return 1;
      }
      if (id == kLanguageList && notification == GLOSSA_NOTIFY_DBLCLK) {
        ui->postCommand(dialog, GLOSSA_ID_OK, GLOSSA_NOTIFY_CLICKED);
        return 1;
      }
      return 0;
    }
    default:
      return 0;
  }
}
