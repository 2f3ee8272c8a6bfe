#pragma once
// The project store of unit POrbisDB: project files and the project index.
//
// A project is one saved selection case: its input record, its definition
// record and, when saved with results, one chosen alternative. Each project
// is an engine database of its own, opened with the dictionary
// "KDID-PRJ.DDX" of the program folder; a numbered project is the file
// "-" + number + ".KDW" in the project folder and is listed in the project
// index "KD-ID.NDX" there (dictionary "KDID-NDX.DDX"): one PRJ record per
// numbered project, keyed by its name "-" + number, and one USR record per
// user holding the number of the user's last saved project.
//
// The program never creates the index nor its USR records: the setup does
// (tool kdprojectindex, see README.md).
//
// Record classes of a project file, all keyed by the project number as
// text ("0" for a project saved under a file name): GE0 general record, I01
// to I08 the input record (general part, air medium, fluid medium, fan,
// sound, construction, heat transfer, energy), D01 the definition record,
// R01 the chosen alternative (written, never read back) and the element
// classes C01 to C14 (PPrjElemRecs.h).
//
// Saving is whole or nothing, and a save that reports success is on the
// disk. A project is written into a new file beside its target
// ("<file>.tmp"), synced, and renamed over the target (the folder synced
// after), so a failed or killed save keeps the former project. Any failing
// class is reported by its code, never as success.
//
// The index is changed as a whole (TDBCopyUpdate): it is held for update,
// a copy of it takes the change, and the synced copy is renamed over it,
// so a kill while the index is written leaves it as it was. A numbered save
// is made whole while it holds the index: it takes its number there,
// writes its project file beside the target, checks the user's USR record
// and prepares the index copy with the new PRJ and USR records, then
// renames the project file into place and last the index copy. Another
// numbered save into the folder waits for the index meanwhile, so no two
// take one number nor write one file. A kill before the project file's rename keeps the former project
// and its entry; a kill between the two renames leaves the new project
// with the former entry, and the index copy beside the index tells that:
// the next save, deletion, listing or reading by name that finds the copy
// brings the index in line with the project files (RepairProjectIndex).
// Deleting a project holds the index too: the copy without the entry is
// prepared, the file deleted, then the copy renamed. A temporary file left
// by a killed numbered save is removed by the next save of that project;
// those a killed save under a file name left in its folder, by the next
// save into that folder (RemoveLeftoverFinishedFiles).
//
// Who may use a project file: a file put in the place of another (a
// project saved again, the index changed) keeps the permission bits and
// the group of the file it replaces, and for root its owner too, so a
// folder shared by a group stays open to every member whoever saved last
// and under whatever umask; a new numbered project in a folder whose group
// is set (setgid) is as open to that group as the index is. A save that
// this user may not make (the index, the folder or the file not writable
// by him) fails at once, never as if another save held the index.
//
// A save that finds the file it replaces held by another program (a
// reader, another saver putting its own file in place) waits for it as a
// numbered save waits for the index, and says the file is in use only
// when the wait runs out.
//
// Names that come from the shared index are used as file names only when
// they hold no path separator and no "..". A file name longer than the
// engine takes (EngineFileNameMax) is refused with the operation's code
// before the engine sees it, which would show a box of its own first.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TElementti;
struct TInputRec;
struct TDefRec;
struct TResultRec1;

// The definition record a project was saved with, whatever window family
// saved it; none when the file holds none or holds a damaged one of
// another family.
using TStoredDefinition = std::optional<TDefRec>;

// File names.
inline constexpr const char* ProjectDictionaryName = "KDID-PRJ.DDX";
inline constexpr const char* IndexDictionaryName = "KDID-NDX.DDX";
inline constexpr const char* ProjectIndexName = "KD-ID.NDX";
inline constexpr const char* ProjectFileExt = ".KDW";

// Result codes; a code c is shown as the language text 15000 + |c|.
inline constexpr int16_t prjFileMissing = -11;       // reading: missing or cannot be opened
inline constexpr int16_t prjNewerVersion = -12;      // written by a newer program
inline constexpr int16_t prjIndexMissing = -13;
inline constexpr int16_t prjIndexOpenFailed = -14;
inline constexpr int16_t prjIndexWriteFailed = -15;  // also: the user has no USR record
inline constexpr int16_t prjAlreadyOpen = -16;
inline constexpr int16_t prjOpenFailed = -18;        // cannot be opened, created or put in place
inline constexpr int16_t prjGeneralFailed = -19;
inline constexpr int16_t prjDefinitionFailed = -20;
inline constexpr int16_t prjInputFailed = -21;
inline constexpr int16_t prjElementFailed = -22;
inline constexpr int16_t prjResultFailed = -23;
inline constexpr int16_t prjNegativeNumber = -24;
inline constexpr int16_t prjDeleteFailed = -25;
inline constexpr int16_t prjDamaged = -26;           // reading: damaged, or not a project file
inline constexpr int16_t prjIndexBusy = -27;         // another save holds the index past the wait
inline constexpr int16_t prjIndexDenied = -28;       // this user may not write the index
inline constexpr int16_t prjFileBusy = -29;          // another program holds the file past the wait
inline constexpr int16_t prjIndexCountFailed = -1305;
// The language text of a code.
int32_t ProjectCodeText(int32_t code);

// Folders: the dictionaries lie in the program folder, projects and the
// index in the project folder. Both default to the program's settings
// (KDProgramFolder, ProjectFolder); SetProjectStoreFolders sets others
// (empty: the default again).
std::string ProjectStoreProgramFolder();
std::string ProjectStoreFolder();
void SetProjectStoreFolders(const std::string& programFolder, const std::string& projectFolder);
std::string ProjectIndexPath();
std::string ProjectDictionaryPath();
std::string IndexDictionaryPath();

// "-" + number.
std::string ProjectName(int32_t number);
// The project folder + name + ".KDW".
std::string ProjectFilePath(const std::string& name);
// A name from the index that may name a file in the project folder: not
// empty, no path separator, no "..".
bool IsSafeProjectName(const std::string& name);

// The open project database (-1 when none) and the index (-1 between
// operations).
int16_t ProjectDBHandle();
int16_t ProjectIndexHandle();
// Opens a project file with the project dictionary, creating it when it
// does not exist (or, with fresh, whatever the file holds: a file made
// empty to be written): 1, -16 while one is open, -18 when it fails.
int16_t OpenProjectDB(const std::string& fileName, bool fresh = false);
// 0, or the engine's code when the last writes could not be completed.
int16_t CloseProjectDB();

// One PRJ record of the index.
struct KDIDINFO {
  std::string Key;          // at most 20 characters
  int32_t KDModule = 0;
  int32_t Prosessi = 0;
  std::string DateTime;     // at most 30 characters
  std::string UserName;     // at most 30 characters
  std::string Description;  // at most 256 characters
};

// The number of PRJ records; 0 for an empty index, -1305 when the index
// cannot be opened.
int32_t CountProjects();
// Fills entries 1 to count with the PRJ records in key order (entry 0 is
// left empty; the list is sized to count + 1): the count or -1305.
int32_t ListProjects(std::vector<KDIDINFO>& entries);

// What a PRJ record holds. An empty user name or time stands for the
// program's user and the time of writing.
struct TProjectIndexEntry {
  std::string Description;
  std::string SaveName;
  int32_t Prosessi = 0;
  int32_t KDModule = 0;
  std::string UserName;
  std::string DateTime;
};
// Mode 2 deletes the PRJ record of the name; any other mode writes it and
// stores the number in the user's USR record: 0 or -13, -14, -15, -27.
int16_t UpdateProjectIndexEntry(const std::string& name, int32_t mode, int32_t number,
                                const TProjectIndexEntry& entry);
int16_t UpdateProjectIndex(const std::string& name, int32_t mode, int32_t number, const TInputRec& input,
                           const std::string& description);
TProjectIndexEntry IndexEntryOf(const TInputRec& input, const std::string& description);

// When a change of the index was cut off (its copy is lying beside it),
// holds the index and brings it in line with the numbered project files:
// an entry of a file that is there is made to say what the file's input
// record says, an entry whose file is gone is removed. Waits for another
// holder only when wait is set. 0 when there was nothing to do or it was
// done, else the index's code.
int16_t RepairProjectIndex(bool wait);

// The date and time of saving in the program's own form, dd.mm.yyyy hh:mm,
// as the sheets print the date, whatever the user's locale: the browser
// lists the index with one date form.
std::string ProjectSaveTimeText();

// Deletes the project file name + ".KDW" of the project folder (-25 when it
// is there and cannot be deleted; a file already missing is no failure)
// and then its PRJ record: 0, or the index's code when the record cannot
// be removed.
int16_t DeleteProject(const std::string& name);

// Saving and reading (see the top of this file).
int16_t SaveProjectFileAs(const std::string& fileName, bool withResults, const std::string& description,
                          const TResultRec1& result, const TDefRec& def, const TInputRec& input);
// number + 1, or a code.
int32_t SaveNewProject(int32_t number, bool withResults, const std::string& description,
                       const TResultRec1& result, const TDefRec& def, const TInputRec& input);
// Saves under the first number that is free while the index is held, so
// that programs saving into one folder at once each get a number of their
// own: number + 1, or a code.
int32_t SaveNextProject(bool withResults, const std::string& description, const TResultRec1& result,
                        const TDefRec& def, const TInputRec& input);
// Reads into copies of both records and writes them back only on success:
// 0 or a code. The coil element of the project is rebuilt into the given
// owner, and the input record's Lohko_class points at it; without an owner
// the element is not rebuilt and Lohko_class stays empty. The definition
// record is read only when the project was made by the caller's window
// family (the caller's KDModule); `stored`, when given, takes the
// definition record of the file whatever its family (the fields a file
// does not hold are the caller's), for a window that decides itself which
// definition an opened case selects with.
int16_t ReadProjectFile(const std::string& fileName, TInputRec& input, TDefRec& def,
                        std::unique_ptr<TElementti>* element = nullptr, TStoredDefinition* stored = nullptr);
// By name the file is the project folder + name + ".KDW" (a name holding a
// path is refused with -11) and the name becomes the last project name.
int16_t ReadProject(bool byName, const std::string& nameOrFile, TDefRec& def, TInputRec& input,
                    std::unique_ptr<TElementti>* element = nullptr, TStoredDefinition* stored = nullptr);

// The name of the last numbered project saved or opened by name.
const std::string& LastProjectName();
void SetLastProjectName(const std::string& name);
// The first project number from 0 on that neither the index nor the
// project folder uses; 0 when the index cannot be read.
int32_t NextProjectNumber();

// Which file a name stands for, to tell the file a save wrote from one
// that another saver has put under the same name since. A file's inode
// number goes to the next new file once the file is deleted and closed, so
// the identity of a file a save wrote keeps the file open (Pin) until the
// save is over: another saver's file can then never carry the same number.
struct TFileIdentity {
  uint64_t Device = 0;
  uint64_t Inode = 0;
  std::shared_ptr<const int> Pin;  // an open of the file, closed with the last copy
  bool operator==(const TFileIdentity& other) const { return Device == other.Device && Inode == other.Inode; }
};
// The identity of the file at the path; zeros when there is none.
TFileIdentity FileIdentity(const std::string& path);
// The identity of the file at the path, which stays open as long as the
// identity (or a copy) is kept, with a shared record lock on the whole
// file that tells RemoveLeftoverFinishedFiles a running save holds it
// (record locks do not meet the share-mode locks); zeros when there is
// none.
TFileIdentity PinnedFileIdentity(const std::string& path);

// Makes a new empty file at the path (none may be there) and gives its
// identity, pinned as PinnedFileIdentity pins it, so that from its first
// moment the file is known as a running save's; zeros when it cannot be
// made or another program took the name away before the pin held.
TFileIdentity NewPinnedFile(const std::string& path);

// Writes a numbered project into the file it is given, with the number as
// its key, and gives the identity of the file it wrote: 0 or a code, and
// the file is gone then.
using TNumberedProjectWriter =
    std::function<int16_t(const std::string& file, int32_t number, TFileIdentity* written)>;
// A numbered save, whole under the index's hold: holds the index (waiting
// for another save as a busy database is waited for, then -27), takes the
// number (a negative one: the first free, as NextProjectNumber), lets
// `write` write the project into its finished file, writes the entry into
// the index's copy, renames the project file over "-N.KDW" and then the
// copy over the index. number + 1 or a code; on a code before the
// project's rename the finished file is removed and the index stays as it
// was.
int32_t SaveNumberedProject(int32_t number, const TProjectIndexEntry& entry, const TNumberedProjectWriter& write);
// The file a numbered save writes, under the index's hold, before it puts
// it in the target's place: target + ".tmp".
std::string FinishedFileName(const std::string& file);
// The file a save under a file name writes before it puts it in the
// target's place: a short name of its own in the target's folder that no
// other saver takes, ".kd" + 8 hexadecimal digits + ".tmp", so that two
// programs saving one file at once never write into one finished file,
// and a file name may be as long as the engine takes wherever its folder
// leaves room for the short name.
std::string OwnFinishedFileName(const std::string& file);
// The length of the name (without its folder) OwnFinishedFileName gives.
constexpr size_t OwnFinishedNameSize = 15;
// Whether a file name (without its folder) is one OwnFinishedFileName
// gives.
bool IsOwnFinishedName(const std::string& name);
// Takes away what killed saves under a file name left in the folder of
// the file: every own finished file there, and "<file>.<8 hexadecimal
// digits>.tmp" of the file itself, that no running save holds (a running
// save marks its finished file with a record lock from the moment it has
// made it, PinnedFileIdentity). The number of files taken away.
int RemoveLeftoverFinishedFiles(const std::string& file);

// Puts a finished file, the one the save wrote, in the place of a target
// (an existing target is replaced in one step), giving it the target's
// access (TakeAccessOf); a new target in a folder whose group is set takes
// the group access of accessModel when one is named (a numbered project:
// the index). A target held by another open is waited for as the index is
// (up to 5 s). 0; -29 when the target stayed held; -18 when the finished
// file is another saver's by now, the target may not be written by this
// user, or a step fails. The finished file stays on a failure.
int16_t ReplaceProjectFile(const std::string& finished, const std::string& target, const TFileIdentity& written,
                           const std::string& accessModel = {});
// Deletes the finished file a save wrote, unless another saver's file has
// taken its name since.
void DeleteFinishedFile(const std::string& finished, const TFileIdentity& written);
