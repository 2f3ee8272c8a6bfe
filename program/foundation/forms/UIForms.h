#pragma once
// What every window of the program shares: translation of a window's
// design captions, the cursor scopes, the message box and wait cursor on Qt,
// enabling a panel or a menu bar, and the application-wide exception
// handler with which event handlers end.
#include <exception>
#include <functional>
#include <string>

#include <QString>

class QPushButton;

#include "platform/Messages.h"

class QWidget;
class QMenuBar;

inline QString QStr(const std::string& utf8) { return QString::fromStdString(utf8); }
inline std::string StdStr(const QString& text) { return text.toStdString(); }

// Applies TranslateText to the window's own caption and, for every control
// of it: the caption and hint of labels, buttons (push, tool, check and
// radio buttons) and group boxes, the text and hint of menu items and menus,
// the hint of combo boxes, lists and line edits, and the page names of tab
// widgets. Every window calls it first when it is created.
void TranslateForm(QWidget* form);

// Shows the default arrow cursor for its life (over a wait cursor).
class TDefaultCursorScope {
 public:
  TDefaultCursorScope();
  ~TDefaultCursorScope();
  TDefaultCursorScope(const TDefaultCursorScope&) = delete;
  TDefaultCursorScope& operator=(const TDefaultCursorScope&) = delete;
};

// Routes platform messages to Qt message boxes and the wait cursor to Qt's
// override cursor. A box wraps its text to its width, long unbroken names
// (folders, files) too.
void InstallQtMessageSink();
void InstallQtWaitCursor();
// The application's title, the caption of its message boxes ("Kaldora").
const std::string& ApplicationTitle();

// Keeps room beside a push button's text in every language: the button at
// least as wide as its text (the accelerator's "&" left out) with an "M" on
// either side and 4 px a side for its frame.
void KeepButtonRoom(QPushButton* button);

// Makes the window at least as wide as its title needs beside the icon and
// the buttons of its title bar, so that the title is never cut.
void KeepTitleWhole(QWidget* window);

// Places a window that is about to be shown for the first time where the
// user sees all of it: centred over the window that owns it (a window
// without an owner in the middle of its screen), then moved as little as
// needed for its frame to lie wholly on the available area (the screen
// less its panels) of the screen that shows the owner, and made smaller
// where it is larger than that area and its layout allows. The frame a
// window not yet shown will get is taken to be its owner's. The
// application object calls it at every window's first showing; a window
// the code has placed itself (moved) keeps its place.
// With `below`, a control of the owner, the window stands under it rather
// than centred over the owner's height: the top of its frame a few pixels
// under the control's lower edge, so that what the owner shows above that
// edge stays in sight.
void PlaceOnOwnersScreen(QWidget* window, const QWidget* below = nullptr);

// Runs `then` (from the event loop) once the shown window is on the screen:
// exposed, so that the window manager has placed and framed it and where
// it stands is known; at once when it is, and after 3 s at the latest when
// the manager keeps it off the screen meanwhile; never when the window has
// been closed or hidden by then.
void WhenOnScreen(QWidget* window, std::function<void()> then);

// Sets the enabled state of every control of the panel and repaints it; a
// missing panel is ignored.
void EnablePanel(QWidget* panel, bool enabled);
// Enables or disables every top-level item of the menu bar.
void EnableMainMenu(QMenuBar* menu, bool enabled);

// The application-wide exception handler: an EKDGeneralError is shown with
// the error box, an EKDSilentError is ignored, every other exception with
// the standard exception dialog (its message). The main window installs it
// when it is created; the application object routes every exception that
// leaves an event to it.
void InstallApplicationExceptionHandler();
bool ApplicationExceptionHandlerInstalled();
void HandleApplicationException(std::exception_ptr error);
// The standard exception dialog: the exception's message as an error.
void ShowStandardException(const std::exception& error);
// Runs an event handler; an exception that leaves it goes to the handler.
void RunGuarded(const std::function<void()>& handler);
