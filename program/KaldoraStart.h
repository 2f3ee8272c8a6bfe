#pragma once
// The start-up of the program after its libraries were checked: the units,
// the market's running-cost defaults and currency, the designation
// templates, the message box, the text library's dialogs and the openers
// of the selection and result windows, then the main block up to the shown
// main window. The program and the end-to-end tests start through it.
#include <memory>
#include <string>

class TMainForm_v2;

// Runs the start-up in an application object that exists already, with the
// program's first parameter (the language, "" for the default), the
// program file and the login name; returns the shown main window.
std::unique_ptr<TMainForm_v2> StartKaldora(const std::string& firstParam, const std::string& programFile,
                                           const std::string& loginName);
