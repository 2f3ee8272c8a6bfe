#pragma once
// The user-interface layer the text library works through. The library has
// no window system of its own: the program installs a table of callbacks
// (Glossa_SetUi) that reach its menus, dialogs, list and combo boxes. Menus,
// windows and boxes are opaque pointers of the program's. Every text that
// crosses this layer is UTF-8.
#include <cstdint>

#if defined(GLOSSA_BUILDING)
#define GLOSSA_UI_API extern "C" __attribute__((visibility("default")))
#else
#define GLOSSA_UI_API extern "C"
#endif

// Menu item identifiers as the layer reports them.
enum : int32_t {
  GLOSSA_MENU_SEPARATOR = 0,  // separators (and items without a command)
  GLOSSA_MENU_POPUP = -1      // an item that opens a submenu
};
// Menu item state flags.
enum : uint32_t { GLOSSA_MENU_GRAYED = 1u, GLOSSA_MENU_DISABLED = 2u, GLOSSA_MENU_CHECKED = 8u };

// Dialog messages handed to a dialog procedure (the values are the
// window system's: initialisation, command, close).
enum : uint32_t { GLOSSA_MSG_CLOSE = 0x0010u, GLOSSA_MSG_INITDIALOG = 0x0110u, GLOSSA_MSG_COMMAND = 0x0111u };
// A command's wParam: control ID in the low 16 bits, notification in the high 16.
enum : uint32_t { GLOSSA_NOTIFY_CLICKED = 0u, GLOSSA_NOTIFY_DBLCLK = 2u };
// Standard button IDs and results of a modal dialog.
enum : int32_t { GLOSSA_ID_OK = 1, GLOSSA_ID_CANCEL = 2, GLOSSA_ID_YES = 6, GLOSSA_ID_NO = 7 };

// A dialog procedure: handles one message, nonzero when it did.
typedef intptr_t (*GlossaDialogProc)(void* dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);

// One control of a dialog template; positions in dialog units (a quarter of
// the average character width, an eighth of the character height).
enum GlossaControlKind : int32_t {
  GLOSSA_CONTROL_LABEL = 0,
  GLOSSA_CONTROL_BUTTON = 1,
  GLOSSA_CONTROL_DEFAULT_BUTTON = 2,
  GLOSSA_CONTROL_EDIT = 3,
  GLOSSA_CONTROL_MULTILINE_EDIT = 4,
  GLOSSA_CONTROL_LIST_BOX = 5,
  GLOSSA_CONTROL_COMBO_BOX = 6,
  GLOSSA_CONTROL_CHECK_BOX = 7,
  GLOSSA_CONTROL_RADIO_BUTTON = 8
};
struct GlossaControlTemplate {
  int32_t id;
  GlossaControlKind kind;
  const char* text;
  int16_t x, y, width, height;
};
// A dialog of the library's own resources.
struct GlossaDialogTemplate {
  int32_t id;
  const char* caption;
  int16_t width, height;
  int32_t controlCount;
  const GlossaControlTemplate* controls;
};

// Message boxes of the dialog field helpers: the kind (its icon) and the
// buttons shown.
enum : int32_t { GLOSSA_BOX_INFORMATION = 0, GLOSSA_BOX_QUESTION = 1 };
enum : int32_t { GLOSSA_BOX_OK = 0, GLOSSA_BOX_OK_CANCEL = 1, GLOSSA_BOX_YES_NO = 2 };
// Index of each button's text in the texts given to messageBox.
enum : int32_t { GLOSSA_BUTTON_OK = 0, GLOSSA_BUTTON_CANCEL = 1, GLOSSA_BUTTON_YES = 2, GLOSSA_BUTTON_NO = 3 };

enum : uint32_t { GLOSSA_NO_SYSCOLOR = 0xFFFFFFFFu };

struct GlossaUi {
  // Menus, item by position (0 ... count - 1).
  int32_t (*menuItemCount)(void* menu);
  // The item's command ID, GLOSSA_MENU_SEPARATOR or GLOSSA_MENU_POPUP.
  int32_t (*menuItemId)(void* menu, int32_t position);
  void* (*menuSubMenu)(void* menu, int32_t position);
  uint32_t (*menuItemState)(void* menu, int32_t position);
  // Replaces the item's text and sets its state flags.
  void (*menuSetItem)(void* menu, int32_t position, const char* text, uint32_t state);

  // Windows: a dialog's control by ID (nil when it has none), texts.
  void* (*dialogItem)(void* dialog, int32_t controlId);
  void (*setText)(void* window, const char* text);
  // Copies at most size - 1 bytes and a terminator; the length copied.
  int32_t (*getText)(void* window, char* buffer, int32_t size);
  void (*setTextLimit)(void* window, int32_t limit);
  // The edit's modified mark (set by the user's typing) and its clearing.
  int32_t (*isModified)(void* window);
  void (*clearModified)(void* window);
  int32_t (*isChecked)(void* window);
  void (*setChecked)(void* window, int32_t checked);
  void (*setFocus)(void* window);

  // List (combo 0) and combo boxes (combo 1).
  void (*boxReset)(void* box, int32_t combo);
  // Appends an item; its index.
  int32_t (*boxAdd)(void* box, int32_t combo, const char* text);
  void (*boxSetData)(void* box, int32_t combo, int32_t index, intptr_t data);
  // The selected index, -1 when none.
  int32_t (*boxSelected)(void* box, int32_t combo);
  intptr_t (*boxData)(void* box, int32_t combo, int32_t index);

  // Runs a modal dialog built from the template, calling the procedure
  // with GLOSSA_MSG_INITDIALOG first and with every command and close; the
  // result given to endDialog, or -1 when it cannot be shown.
  intptr_t (*runDialog)(const GlossaDialogTemplate* dialog, GlossaDialogProc procedure);
  void (*endDialog)(void* dialog, intptr_t result);
  // Queues a command message to the dialog's procedure.
  void (*postCommand)(void* dialog, int32_t controlId, int32_t notification);

  // A modal message box with the caption and text, of a kind and with a set
  // of buttons (GLOSSA_BOX_...), each button labelled with its text of the
  // four (indexed by GLOSSA_BUTTON_...); the focus goes back where it was.
  // The standard ID of the button chosen (GLOSSA_ID_...). Without it the
  // library's messages go to the platform's message boxes, whose buttons
  // keep their own texts.
  int32_t (*messageBox)(const char* caption, const char* text, int32_t kind, int32_t buttons,
                        const char* const* buttonTexts);

  // The colour (0x00BBGGRR) of a system colour index (0 ... 19, the
  // window system's numbering: 5 window, 8 window text, 15 button face ...).
  // GLOSSA_NO_SYSCOLOR for an index the layer has no colour of its own for,
  // or a nil callback: the library takes the classic default scheme.
  uint32_t (*sysColor)(int32_t index);
};

// Installs the program's layer (nil removes it); the table is copied.
GLOSSA_UI_API void Glossa_SetUi(const GlossaUi* ui);
