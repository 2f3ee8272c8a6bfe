#pragma once
// The start of the program, in this order:
// 1. unit initialisation: the text binding (modes and the language of the
//    first parameter), the market of the same parameter, the default and
//    program options;
// 2. the main block: the yield hook, the program folder and the project
//    folder ("Kd1.ini"), the application title, the translations of Qt's
//    own dialogs (QtTranslations), the start screen, then,
//    guarded so that an error is shown and the start goes on, the private
//    folder, the user name and the preloaded language texts; then, each
//    guarded alike, the private folder made when it is missing and the
//    three folders checked for the engine's file names; then the main
//    window, whose first showing closes the start screen.
#include <memory>
#include <string>

#include <QApplication>

#include "PUIGlob.h"

class TMainForm_v2;

// Sets the C library's numeric locale back to "C" after the application
// object has set every category from the user's environment: the numbers
// the program shows and reads carry its own separator (platform/Locale.h),
// and no library call that formats or reads a number (printf, strtod, the
// streams) may follow the user's locale.
void FixNumericLocale();

// The face the windows are laid out in, which the installed package
// depends on (fonts-dejavu-core).
inline constexpr const char* ApplicationFontFamily = "DejaVu Sans";

// The application object: it fixes the numeric locale as soon as it is
// made, and its font is ApplicationFontFamily at the platform's size;
// every exception that leaves an event handler goes to the
// application-wide exception handler.
class TKDApplication : public QApplication {
 public:
  TKDApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

void InitialiseUnits(std::unique_ptr<TTextSource> source, const std::string& firstParam);
// Runs the main block up to the main window, which it returns shown.
std::unique_ptr<TMainForm_v2> RunMainBlock(const std::string& programFile, const std::string& loginName);
