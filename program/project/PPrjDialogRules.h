#pragma once
// What the project dialogs decide, without their windows: the file names
// they save under, the folder their file dialogs start in, the texts of
// their questions and messages, the browser's list and grid, and the
// flows of saving, opening, deleting and finding a project. The windows
// (forms/PDlgCom, PDlgSav2, PDlgOpn4) only gather the user's choices and
// call these. Questions and messages go through the platform's message
// sink, so a test answers them.
//
// How unclear rules are read here:
// - A failed save names its file (text 10963) and says on a line of its
//   own what failed (SaveFailureDetail), without the store's code, which
//   tells the user nothing.
// - The ".KDW" test of a file name ignores letter case: a chosen
//   "plan.kdw" is saved as it stands, never as "plan.kdw.KDW".
// - A name typed for the private folder is a file name: one that holds a
//   path separator or ".." is refused with text 71404 and nothing changes.
// - The browser sizes its list from what ListProjects returns, not from
//   the count taken before it, so neither a negative count nor an index
//   that grew in between can make it read past its entries. An index that
//   cannot be opened leaves the list empty and LInfo1 shows text 15014.
// - Family and process labels come from GeneralLabels only for the values
//   that have one there (families 0 to 12, process kinds 0 to 14); any
//   other value read from a file is shown as its number.
// - Opening by number reads into copies of the records, as opening a file
//   does: a failed read leaves the window's records and coil element as
//   they were.
// - A project that cannot be read is never passed over in silence:
//   opening a file says so in a warning, and opening by number in the
//   exception's text, both naming the file and giving the store's reason
//   (UnreadableProjectMessage).
// - The file dialogs start in the private folder only where the user can
//   see it: one inside a hidden folder gives way to the home folder.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "POrbisDB_Project.h"

class TElementti;
struct TInputRec;
struct TDefRec;

// ---- File names and folders ----

// True when the name's extension is ".KDW" in any letter case.
bool HasProjectFileExt(const std::string& fileName);
// The name with ".KDW" appended unless HasProjectFileExt.
std::string WithProjectFileExt(const std::string& fileName);
// The folder the file dialogs start in: the current user's registry value
// "Directories"/"ProjectDirectory", or the private folder when it is empty.
// A folder that is not there (removed since, or a private folder that could
// not be made) is passed over, and with neither the dialogs start in the
// user's data folder: never in the working directory, where a file dialog
// given a missing folder would start. A private folder that lies in a
// hidden folder (the default one of an installed program,
// $XDG_DATA_HOME/Kaldora/PrivDB, in ~/.local), where the user would not
// find the files, gives way to the home folder.
std::string ProjectDialogFolder();
// Writes the folder of the file to "Directories"/"ProjectDirectory".
void RememberProjectDirectory(const std::string& fileName);
// The longest name of a project saved into the private folder.
inline constexpr size_t SaveNameMax = 30;
// True when a typed name may name a file of the private folder: not
// empty, no path separator, no "..".
bool IsPlainFileName(const std::string& name);
// The private folder + "/" + name, with ".KDW" appended unless it has it.
std::string PrivateProjectFile(const std::string& saveName);

// ---- Texts ----

// Text 11202 + line break + text 11203, and with the file's name (without
// its folder) after two more line breaks when withName.
std::string OverwriteQuestion(const std::string& fileName, bool withName);
// Format(text 10963, name) and Format(text 10956, name).
std::string SaveFailedMessage(const std::string& name);
std::string SavedMessage(const std::string& name);
// What stopped a save into the file, the line a failure message closes
// with: for a code of writing the file (any but -13, -16, -24 and the
// codes of a file or index in use or not to be written, -27, -28, -29) the
// folder is tried as the save would use it, and a name too long for the
// database engine (a folder that leaves no room for a short name, or for
// the short name a save under a file name writes first, text 10959; else
// the file's name, too long for its folder, 10964, with the characters the
// name may have there), a folder that is not there (10960), one that
// cannot be written (10961) or a disk without room for a project file
// (10962) is said, naming the folder; otherwise, and when the folder takes
// a file, the text of the store's code (15000 + |code|).
// A numbered save (numbered) writes its file first as file + ".tmp", a save
// under a file name as its own finished file (OwnFinishedFileName). A
// numbered save refused by the index names the folder and what mends it:
// a project folder that is not there (10965), an index missing from it
// (10966), one this user may not write (10968, naming the index and the
// folder), and one that is there but cannot be opened (10967, damaged).
std::string SaveFailureDetail(const std::string& file, int32_t code, bool numbered = false);
// The longest file name a save takes, its folder included: the engine's
// limit less what the name of the file a save writes first adds to it.
size_t SaveFileNameMax(bool numbered = false);
// A project that cannot be read: Format(text 10958, file name), and on a
// line of its own the text of the store's code (15000 + |code|).
std::string UnreadableProjectMessage(const std::string& fileName, int32_t code);
// GeneralLabels entry 26 + family, and entry 11 + process kind; a value
// without a label gives its number.
std::string FamilyLabel(int32_t kdModule);
std::string ProcessLabel(int32_t prosessi);
// UnitTexts entry 15 + the family's label: the question before opening a
// project of another family.
std::string OtherFamilyQuestion(int32_t kdModule);

// ---- Saving and opening files ----

enum class TSaveOutcome { Declined, Refused, Failed, Saved };

// Saves the case under a name chosen in the save dialog: ".KDW" appended
// when missing, an existing file only after the user agreed, the result
// reported; a successful save remembers the file's folder.
TSaveOutcome SaveCaseToFile(const std::string& chosenName, const TDefRec& def, const TInputRec& input);
// Saves the case under a typed name into the private folder, with the
// description: an empty name shows text 11201, a name that is not a plain
// file name text 71404, and neither changes anything. Otherwise SaveName
// becomes the name cut to 30 characters, an existing file is replaced only
// after the user agreed and the result is reported.
TSaveOutcome SaveCaseByName(const std::string& typedName, const std::string& description, TInputRec& input,
                            const TDefRec& def);

// Opened and not-opened results of OpenProjectFile.
inline constexpr int32_t ProjectOpened = 1;
inline constexpr int32_t ProjectNotOpened = 2;
// Reads the project file into copies of the records and a coil element of
// its own (a name that is no file but is one with ".KDW" appended, as a
// save appends it, reads that file); a project of another family only after the user agreed. On
// success both records are replaced whole (the stored family included),
// `element` takes the rebuilt coil element the input record refers to
// (none when the project has none), the file's folder is remembered and
// the result is ProjectOpened. Otherwise nothing changes; a file that
// cannot be read is named in a warning. `stored`, when given, takes the
// definition record the project was saved with, whatever its family
// (ReadProjectFile).
int32_t OpenCaseFromFile(const std::string& chosenName, TInputRec& input, TDefRec& def,
                         std::unique_ptr<TElementti>& element, TStoredDefinition* stored = nullptr);

// ---- The project browser ----

// The numbered projects of the index; entry 0 is left empty, entries 1 to
// Count are the projects. Code is 0, or the index's code when it could
// not be read (Count is then 0).
struct TProjectList {
  std::vector<KDIDINFO> Entries;
  int32_t Count = 0;
  int32_t Code = 0;
  // The entry of a row 1..Count; nullptr for any other row.
  const KDIDINFO* Row(int32_t row) const;
};
void FillProjectList(TProjectList& list);

inline constexpr int32_t BrowseColumns = 5;
// Text 72990 + column.
std::string BrowseHeader(int32_t column);
// Key, family, process kind, date and time, user name.
std::vector<std::string> BrowseRowTexts(const KDIDINFO& entry);

// The row (1..Count) whose trimmed key equals the trimmed text, the first
// one; 0 when none.
int32_t FindProjectRow(const TProjectList& list, const std::string& text);
// Leading and trailing blanks and control characters removed.
std::string TrimText(const std::string& text);

// Deletes the project of the row after the user agreed; only a project
// saved under the user's own name (text 15002 otherwise). True when it
// asked DeleteProject to delete it. The caller fills the list again.
bool DeleteListedProject(const TProjectList& list, int32_t row);

// Opens the project of the entry into the records: one of another family
// only after the user agreed (false when not). The window keeps its own
// family, options copy and the Ku and Const of its heat-transfer block.
// A failed read raises Exception with UnreadableProjectMessage and leaves
// the records and the element as they were; on success `element` takes the
// rebuilt coil element and the result is true; `stored`, when given, the
// definition record the project was saved with, whatever its family.
bool OpenListedProject(const KDIDINFO& entry, TInputRec& input, TDefRec& def, std::unique_ptr<TElementti>& element,
                       TStoredDefinition* stored = nullptr);
// Raises Exception with text 15011 when no row of the list has the
// number; else the row.
int32_t SearchedProjectRow(const TProjectList& list, const std::string& text);
