#pragma once
// The text library's user-interface layer on Qt widgets, so that the
// library translates real menus and dialogs, fills real list and combo boxes
// and runs its language dialog as a Qt modal dialog.
//
// Every menu, window and box crosses the layer as a QWidget* (GlossaHandle):
// - a menu is a QMenu or a QMenuBar; its items are its actions by position.
//   A separator has no command, an action with a submenu is a popup, and any
//   other action's command ID is its kGlossaItemIdProperty, else its data
//   when that holds a number; an ID that is not positive means no command.
// - a dialog's controls are its descendant widgets carrying their control ID
//   in kGlossaControlIdProperty; the text of a window is its title, of a
//   control its text (line and text edits, buttons, labels, group boxes,
//   combo boxes).
// - list boxes are QListWidget, combo boxes QComboBox; an item's data is
//   kept in Qt::UserRole.
// Dialogs of the library's own templates are QDialogs with their controls
// placed in dialog units of the dialog's font. Their procedure gets the
// initialisation message before the dialog shows, a command for every click
// of a button (and a double click in a list box), a close message when the
// window is closed (unhandled: Cancel), and Cancel on the Escape key; only
// endDialog ends them.
#include <cstdint>

#include "GlossaUi.h"

class QAction;
class QWidget;

inline constexpr char kGlossaItemIdProperty[] = "glossaItemId";
inline constexpr char kGlossaControlIdProperty[] = "glossaControlId";

// A widget as the text library's calls take it.
inline void* GlossaHandle(QWidget* widget) { return widget; }

// Gives a menu action its command ID and a dialog control its control ID.
void SetGlossaItemId(QAction* action, int32_t id);
void SetGlossaControlId(QWidget* control, int32_t id);

// The layer's callback table.
const GlossaUi& GlossaQtUiTable();
// Installs the layer in the text library (the program does so at start).
void InstallGlossaQtUi();
