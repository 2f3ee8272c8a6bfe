#pragma once
// What the program's windows do with the keyboard, the same in every
// window that installs it:
// - Return or Enter on a focused push or tool button presses it, as in the
//   dialogs (a window of its own gives Return to no button otherwise);
// - Escape closes the window where the window says so;
// - Shift+F10 opens the popup menu of the focused control, as the Menu key
//   does (most laptop keyboards have no Menu key);
// - the focused control is always marked, also before the first key: the
//   window counts as driven from the keyboard from its creation;
// - the window remembers which of its controls had the focus last (menus
//   and popups aside), and when the window is active again after a dialog
//   or another window with none of its controls focused, the focus goes
//   back there.
//
// The focus mark: the application's style draws a 2-pixel frame in the
// palette's highlight colour around the focused button, check box, radio
// button, combo box and current list line (the style's own mark is a
// faint 1-pixel line).
#include <initializer_list>

class QWidget;

struct TWindowKeys {
  bool EscapeCloses = true;
};

void InstallWindowKeys(QWidget* window, TWindowKeys keys = {});

// The control of the window that had the focus last, menus and popups
// aside (the focus a menu takes comes back); the window's own focus widget
// when none is remembered (a window without InstallWindowKeys), else null.
QWidget* LastFocusOf(const QWidget* window);

// Sets the application's style to the focus-marking one, over the style in
// use; a second call does nothing. InstallWindowKeys calls it.
void InstallFocusMarkStyle();

// The Tab order: each widget after the one before it; null entries are
// left out.
void SetTabChain(std::initializer_list<QWidget*> widgets);
// Puts the buttons, in the order given, after the window's other controls
// in the Tab order, and gives the first of those the focus, so that a
// dialog opens on its first field and its buttons come last. Call it once
// the controls are made and shown or hidden as the window opens.
void ButtonsLastInTabChain(QWidget* window, std::initializer_list<QWidget*> buttons);
