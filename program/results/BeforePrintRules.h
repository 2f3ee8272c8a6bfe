#pragma once
// The before-print dialog without its window: the program-wide page
// choices, what the dialog shows for a result, what OK checks and writes,
// and the numbered project save.
//
// How unclear rules are read here:
// - OK reads and checks every field before it writes anything: with no
//   page ticked, or a price that is not a number, neither the program-wide
//   choices nor the record change and the dialog stays open.
// - A failed numbered save stores Version 0 (SavedProjectVersion), so that
//   a result whose save failed never counts as a saved project; a
//   successful one stores the save's result, the project number + 1, which
//   is above 0 also for project number 0. The sheets print the last
//   project name as the identifier, not Version.
// - The number of a new project is the first one that neither the index
//   nor the project folder uses, taken by the store while it holds the
//   index (SaveNextProject), so two programs saving at once never take
//   one number.
// - The currency keeps its first 5 characters (not bytes).
// - The line breaks of the messages are "\n".
// - The reference field starts from the result's own Viite, which OK sets:
//   each result window's print starts from its own case, and a reference
//   typed for one unit never comes back for another.
#include <cstdint>
#include <string>

#include "PLCGlob.h"

// Text numbers of the dialog's messages.
constexpr int32_t TextNoPage1 = 11001;
constexpr int32_t TextNoPage2 = 11002;
constexpr int32_t TextProjectSaved1 = 11407;
constexpr int32_t TextProjectSaved2 = 11408;
constexpr int32_t TextProjectSaveFailed = 15004;

// The page choices that hold from one print command to the next; only OK
// changes them.
struct TPrintPageChoices {
  bool Page1 = true;   // the data sheet
  bool Page2 = false;  // the dimension-drawing sheet
  bool Page3 = false;  // the remarks sheet
};
// The program-wide choices, with their start values when the program
// starts.
TPrintPageChoices& PrintPageChoices();

// What the dialog shows when it opens.
struct TBeforePrintView {
  bool Page1 = false, Page2 = false;
  bool Page3Visible = false, Page3 = false;  // only a result with notes
  std::string Reference;                     // the record's Viite
  std::string Designation;                   // the first full designation
  bool ProjectVisible = false, Project = false;
  bool ProjectFlag = false;  // the dialog's project flag after showing
  bool PriceOnPrint = false, LCCOnPrint = false;
  double Price = 0;
  std::string Currency;
};
// The view of a record with the program-wide choices, the caller's project
// preset and the project folder setting (the project box shows only with a
// project folder).
TBeforePrintView BeforePrintView(const TResultRec1& rec, const TPrintPageChoices& choices, bool projectPreset,
                                 const std::string& projectFolder);

// What the user left in the dialog's fields when OK is pressed.
struct TBeforePrintEntries {
  bool Page1 = false, Page2 = false, Page3 = false;
  std::string Reference;
  std::string Designation;
  bool PriceOnPrint = false, LCCOnPrint = false;
  std::string PriceText;  // the price field's text
  std::string Currency;
  bool Project = false;   // the project box
};

// The result of OK.
struct TBeforePrintOk {
  bool Accepted = false;
  std::string ErrorText;     // the message of a refused OK
  bool SaveProject = false;  // accepted with the project box ticked
};

// Checks the entries and, when they pass, writes the choices and the
// record: designation, Viite, Or_ht, Or_LCCt, Hinta, Or_val (5 characters)
// and Version 0. Refused: nothing is written.
TBeforePrintOk ApplyBeforePrint(const TBeforePrintEntries& entries, TResultRec1& rec, TPrintPageChoices& choices);

// The numbered save of an accepted OK with the project box: saves the
// record with its results under the next project number, reports the
// outcome in a message box (information with the project's name, or a
// warning saying what stopped the save) and stores Version. Returns the
// save's result.
int32_t SaveBeforePrintProject(TResultRec1& rec);
// The messages of the save's outcome; a failure closes with what stopped
// the save of the file (SaveFailureDetail).
std::string ProjectSavedMessage(const std::string& projectName);
std::string ProjectSaveFailedMessage(int32_t code, const std::string& file);
