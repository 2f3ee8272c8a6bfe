#pragma once
// Shared pieces of the program's fuzz targets: silent messages, the
// program's settings for a reader without a window, and a scratch folder
// for the file under test.
#include <string>

namespace kdfuzz {

// Silences message boxes, sets the settings of a program without its
// folder and points the project store at the dictionaries of the program
// folder KD_PROGRAM_DIR and at a scratch project folder (made on first
// use, one per process). Exits with a message when KD_PROGRAM_DIR is not
// set.
void PrepareProjectStore();
// A file of the scratch folder.
std::string ScratchPath(const std::string& name);

}  // namespace kdfuzz
