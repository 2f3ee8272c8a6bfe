/*
 * Turns a user's choice of file or project into a finished store operation, or into a message
 * saying why it stopped. Saving settles the file name, asks before replacing a file, then goes
 * through one helper that writes and words any failure. Opening reads into local copies and
 * assigns them to the caller's records only after the last point that can refuse or throw. The
 * browser functions share a TProjectList, which FillProjectList must fill first and whose rows
 * count from 1. SaveCaseToFile and OpenCaseFromFile keep the file's folder in the registry, where
 * ProjectDialogFolder looks first.
 */
#include "PPrjDialogRules.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>

#include "PElem.h"
#include "PLCGlob.h"
#include "POptions.h"
#include "PSettings.h"
#include "PTypes.h"
#include "PUIGlob.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/ShareModeFile.h"
#include "platform/System.h"

namespace {

constexpr const char* kDirectoriesSection = "Directories";
constexpr const char* kProjectDirectoryValue = "ProjectDirectory";

// Where the families and the process kinds lie in GeneralLabels.
constexpr int32_t kFirstFamilyLabel = 26;
constexpr int32_t kFamilyLabels = 13;
constexpr int32_t kFirstProcessLabel = 11;
constexpr int32_t kProcessLabels = 15;

// The value is checked before the offset is added, because the two label blocks touch: process
// kinds take entries 11 to 25 and families start at 26. Unchecked, process kind 15 would show the
// first family's label; here it gives "15".
std::string LabelOf(int32_t first, int32_t count, int32_t value) {
  if (value < 0 || value >= count) return std::to_string(value);
  return GeneralLabels[static_cast<size_t>(first + value)];
}

// Any result other than Yes counts as a refusal, so callers go on only after an explicit
// agreement.
bool AskYesNo(const std::string& text) {
  return platform::ShowMessage("", text, platform::MessageKind::Question, platform::MessageButtons::YesNo) ==
         platform::MessageResult::Yes;
}

void Tell(const std::string& text, platform::MessageKind kind) {
  platform::ShowMessage("", text, kind, platform::MessageButtons::Ok);
}

// The cast matters where char is signed: bytes from 0x80 up, as in accented letters, would be
// negative there and would count as blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// True when a folder on the path has a name beginning with ".", which file
// managers and file dialogs hide.
bool InHiddenFolder(const std::string& path) {
  const std::string p = platform::NormalizeSeparators(path);
  for (size_t start = 0; start < p.size();) {
    size_t end = p.find('/', start);
    if (end == std::string::npos) end = p.size();
    // For "/home/u/.local/share" the pieces are "", "home", "u" and ".local", and the fourth ends
    // the search. The last piece of the path is tested like the others.
    const std::string name = p.substr(start, end - start);
    // The size test passes over "." and the empty pieces that a leading or doubled separator
    // gives; ".." is the parent folder, not a hidden name.
    if (name.size() > 1 && name[0] == '.' && name != "..") return true;
    start = end + 1;
  }
  return false;
}

// Saves the case without results, reporting the result under the name.
TSaveOutcome SaveAndReport(const std::string& file, const std::string& shownName, const std::string& description,
                           const TDefRec& def, const TInputRec& input) {
  const TResultRec1 noResult;
  // Only a negative code is a failure. The detail is worked out after the failed save, so it
  // describes the folder as it is at that moment.
  const int16_t code = SaveProjectFileAs(file, false, description, noResult, def, input);
  if (code < 0) {
    Tell(SaveFailedMessage(shownName) + "\n" + SaveFailureDetail(file, code), platform::MessageKind::Warning);
    return TSaveOutcome::Failed;
  }
  return TSaveOutcome::Saved;
}

// The texts of what stopped a save.
constexpr int32_t kTextFolderTooLong = 10959;
constexpr int32_t kTextFileNameTooLong = 10964;
constexpr int32_t kTextFolderMissing = 10960;
constexpr int32_t kTextFolderNotWritable = 10961;
constexpr int32_t kTextDiskFull = 10962;
constexpr int32_t kTextProjectFolderMissing = 10965;
constexpr int32_t kTextIndexMissing = 10966;
constexpr int32_t kTextIndexDamaged = 10967;
constexpr int32_t kTextIndexDenied = 10968;

// The room a short file name takes with its ".KDW": a folder that leaves
// less is too long for any name, else the name is too long for it.
constexpr size_t kShortNameRoom = 12;

// Room a project file takes, with some to spare: a save whose folder
// cannot take this much failed for lack of room.
constexpr size_t kProjectFileRoom = 64 * 1024;

// Tries the folder as a save uses it: a new file in it, written with a
// project file's bytes and removed again. The text of what failed, or
// empty when the folder takes the file.
std::string FolderTrialFailure(const std::string& folder) {
  // With an error_code the test does not throw: a path that cannot be examined simply counts as no
  // folder.
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return FormatText(LangText(kTextFolderMissing), {folder});
  // The process number keeps two running programs from trying the same name in a shared folder.
  const std::string trial = platform::JoinPath(folder, ".kaldora-trial-" + std::to_string(::getpid()));
  // O_EXCL makes the open fail when the name is already there, so an existing file is not
  // overwritten, and the unlink below removes only what this call created.
  const int fd = ::open(trial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  // errno is copied at once, since the later close and unlink may change it.
  int failure = fd < 0 ? errno : 0;
  if (fd >= 0) {
    const std::vector<char> bytes(kProjectFileRoom, 0);
    size_t written = 0;
    // One write may take only part of the bytes: if the first takes 40960 of the 65536, the next
    // pass offers the remaining 24576.
    while (written < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
      if (n <= 0) {
        // A write of 0 bytes sets no errno, so it is counted as a full disk; without leaving the
        // loop here it would repeat forever.
        failure = n < 0 ? errno : ENOSPC;
        break;
      }
      written += static_cast<size_t>(n);
    }
    ::close(fd);
    ::unlink(trial.c_str());
  }
  if (failure == 0) return {};
  // A full disk, a used-up quota and a file size limit all mean lack of room and share one text.
  // Any other error is told as a folder that cannot be written.
  if (failure == ENOSPC || failure == EDQUOT || failure == EFBIG) return FormatText(LangText(kTextDiskFull), {folder});
  return FormatText(LangText(kTextFolderNotWritable), {folder});
}

}  // namespace

// ---- File names and folders ----

bool HasProjectFileExt(const std::string& fileName) {
  // Only this copy of the extension is put in upper case, so the file name keeps its letters. The
  // lambda takes unsigned char because toupper is undefined for negative values.
  std::string ext = platform::ExtractFileExt(fileName);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
  return ext == ProjectFileExt;
}

// Another extension is kept and added to: "plan.v2" becomes "plan.v2.KDW". Applying it twice
// changes nothing more.
std::string WithProjectFileExt(const std::string& fileName) {
  return HasProjectFileExt(fileName) ? fileName : fileName + ProjectFileExt;
}

std::string ProjectDialogFolder() {
  std::error_code error;
  const auto isFolder = [&error](const std::string& folder) {
    return !folder.empty() && std::filesystem::is_directory(folder, error);
  };
  const std::string remembered = ReadRegString(true, kDirectoriesSection, kProjectDirectoryValue);
  // A remembered folder needs only to exist. It is used even when it lies in a hidden folder,
  // since the hidden test below concerns the private folder alone.
  if (isFolder(remembered)) return remembered;
  const std::string& privateFolder = PrivateFolder();
  const bool hidden = InHiddenFolder(privateFolder);
  if (!hidden && isFolder(privateFolder)) return privateFolder;
  if (hidden && isFolder(platform::HomeFolder())) return platform::HomeFolder();
  // Reached when the private folder is visible but missing, or when it is hidden and the home
  // folder is missing too.
  return platform::ExcludeTrailingSeparator(platform::UserDataFolder());
}

// The trailing separator is dropped before storing. An empty folder stored here reads back as
// nothing remembered, and ProjectDialogFolder goes on to its next choice.
void RememberProjectDirectory(const std::string& fileName) {
  WriteRegString(true, kDirectoriesSection, kProjectDirectoryValue,
                 platform::ExcludeTrailingSeparator(platform::ExtractFilePath(fileName)));
}

bool IsPlainFileName(const std::string& name) { return IsSafeProjectName(name); }

// Expects a name that has already passed IsPlainFileName, as SaveCaseByName arranges.
std::string PrivateProjectFile(const std::string& saveName) {
  return platform::JoinPath(PrivateFolder(), WithProjectFileExt(saveName));
}

// ---- Texts ----

std::string OverwriteQuestion(const std::string& fileName, bool withName) {
  std::string text = LangText(11202) + "\n" + LangText(11203);
  if (withName) text += "\n\n" + platform::ExtractFileName(fileName);
  return text;
}

std::string SaveFailedMessage(const std::string& name) { return FormatText(LangText(10963), {name}); }

std::string SavedMessage(const std::string& name) { return FormatText(LangText(10956), {name}); }

// Building the finished name from an empty one leaves just what a numbered save adds, so its
// length is the room lost; an ending of ".tmp" costs 4 characters.
size_t SaveFileNameMax(bool numbered) {
  return EngineFileNameMax - (numbered ? FinishedFileName("").size() : 0);
}

// The causes are tried from the most specific to the most general: the index, the lengths, a trial
// write, and last the plain text of the code. The first that fits is returned.
std::string SaveFailureDetail(const std::string& file, int32_t code, bool numbered) {
  const size_t nameMax = SaveFileNameMax(numbered);
  std::string folder = platform::ExcludeTrailingSeparator(platform::ExtractFilePath(file));
  // A name without a folder is saved in the working directory, so that is the folder to try and to
  // name.
  if (folder.empty()) folder = ".";
  std::error_code error;
  if (numbered && (code == prjIndexMissing || code == prjIndexOpenFailed || code == prjIndexDenied)) {
    const std::string index = platform::JoinPath(folder, ProjectIndexName);
    // The folder is tested before the codes are told apart, because a missing folder also explains
    // a missing index and is the more useful thing to say.
    if (!std::filesystem::is_directory(folder, error)) return FormatText(LangText(kTextProjectFolderMissing), {folder});
    if (code == prjIndexMissing) return FormatText(LangText(kTextIndexMissing), {folder});
    if (code == prjIndexDenied) return FormatText(LangText(kTextIndexDenied), {index, folder});
    // Only prjIndexOpenFailed gets this far. An index that is present but would not open is called
    // damaged; if it is absent, the code's own text is used.
    if (platform::FileExists(index)) return FormatText(LangText(kTextIndexDamaged), {index, folder});
    return LangText(ProjectCodeText(code));
  }
  // These codes do not concern writing the file, so trying the folder would say nothing about them
  // and could name an unrelated cause.
  const bool writing = code != prjIndexMissing && code != prjAlreadyOpen && code != prjNegativeNumber &&
                       code != prjIndexBusy && code != prjFileBusy && code != prjIndexDenied;
  if (writing) {
    // The folder is to blame when it leaves no room for a short name, or
    // for the name of the file a save under a file name writes first.
    const size_t needed = numbered ? kShortNameRoom : std::max(kShortNameRoom, OwnFinishedNameSize);
    // The 1 is the separator after the folder. With a limit of 100, a folder of 80 characters
    // leaves 100 - 81 = 19. One of 120 leaves 0, where a plain unsigned subtraction would wrap to
    // a huge number.
    const size_t room = nameMax - std::min(nameMax, folder.size() + 1);
    if (room < needed) return FormatText(LangText(kTextFolderTooLong), {folder, std::to_string(nameMax)});
    if (file.size() > nameMax)
      return FormatText(LangText(kTextFileNameTooLong),
                        {platform::ExtractFileName(file), folder, std::to_string(room)});
    // Comes after the length tests because it really writes to the disk, and a name that is too
    // long needs no such trial.
    if (std::string failure = FolderTrialFailure(folder); !failure.empty()) return failure;
  }
  return LangText(ProjectCodeText(code));
}

std::string UnreadableProjectMessage(const std::string& fileName, int32_t code) {
  return FormatText(LangText(10958), {fileName}) + "\n" + LangText(ProjectCodeText(code));
}

std::string FamilyLabel(int32_t kdModule) { return LabelOf(kFirstFamilyLabel, kFamilyLabels, kdModule); }

std::string ProcessLabel(int32_t prosessi) { return LabelOf(kFirstProcessLabel, kProcessLabels, prosessi); }

// A family without a label, such as 13, ends the question with its number.
std::string OtherFamilyQuestion(int32_t kdModule) { return UnitTexts[15] + FamilyLabel(kdModule); }

// ---- Saving and opening files ----

TSaveOutcome SaveCaseToFile(const std::string& chosenName, const TDefRec& def, const TInputRec& input) {
  // The extension is settled before the existence test, so the question concerns the file that
  // will be written: "plan" asks about "plan.KDW".
  const std::string file = WithProjectFileExt(chosenName);
  if (platform::FileExists(file) && !AskYesNo(OverwriteQuestion(file, true))) return TSaveOutcome::Declined;
  const TSaveOutcome outcome = SaveAndReport(file, file, "", def, input);
  if (outcome == TSaveOutcome::Saved) {
    // Only a folder that took the file is remembered, so a failed save does not change where the
    // next dialog starts.
    RememberProjectDirectory(file);
    Tell(SavedMessage(file), platform::MessageKind::Information);
  }
  return outcome;
}

TSaveOutcome SaveCaseByName(const std::string& typedName, const std::string& description, TInputRec& input,
                            const TDefRec& def) {
  if (typedName.empty()) {
    Tell(LangText(11201), platform::MessageKind::Error);
    return TSaveOutcome::Refused;
  }
  // Cut before it is checked, so the name tested is the name used. Two names that share their
  // first 30 characters lead to the same file, and the overwrite question then stands between
  // them.
  const std::string saveName = TShortString<SaveNameMax>(typedName).Str();
  if (!IsPlainFileName(saveName)) {
    Tell(LangText(71404), platform::MessageKind::Error);
    return TSaveOutcome::Refused;
  }
  // Set before the overwrite question: after Declined or Failed the input record already carries
  // the new name, while after Refused it keeps the old one.
  input.SaveName = saveName;
  const std::string file = PrivateProjectFile(saveName);
  if (platform::FileExists(file) && !AskYesNo(OverwriteQuestion(file, false))) return TSaveOutcome::Declined;
  const TSaveOutcome outcome = SaveAndReport(file, saveName, description, def, input);
  if (outcome == TSaveOutcome::Saved) Tell(SavedMessage(saveName), platform::MessageKind::Information);
  return outcome;
}

// The name as chosen wins: with both "plan" and "plan.KDW" present, "plan" is opened. With neither
// present it also stays as typed, so the warning shows what the user entered.
int32_t OpenCaseFromFile(const std::string& chosenName, TInputRec& input, TDefRec& def,
                         std::unique_ptr<TElementti>& element, TStoredDefinition* stored) {
  // A name typed without the ".KDW" that a save appended opens that file.
  const std::string fileName = platform::FileExists(chosenName) || !platform::FileExists(WithProjectFileExt(chosenName))
                                   ? chosenName
                                   : WithProjectFileExt(chosenName);
  // The copies start from the caller's values, so a field the read leaves alone keeps what the
  // window had.
  TInputRec readInput = input;
  TDefRec readDef = def;
  std::unique_ptr<TElementti> readElement;
  TStoredDefinition readStored;
  // Any code but 0 stops the opening here, positive ones included.
  if (const int16_t code = ReadProjectFile(fileName, readInput, readDef, &readElement, &readStored); code != 0) {
    Tell(UnreadableProjectMessage(fileName, code), platform::MessageKind::Warning);
    return ProjectNotOpened;
  }
  // Asked after the read, because the family is known only from the file's contents.
  if (readInput.KDModule != input.KDModule && !AskYesNo(OtherFamilyQuestion(readInput.KDModule))) {
    return ProjectNotOpened;
  }
  RememberProjectDirectory(fileName);
  input = readInput;
  def = readDef;
  // The caller's previous element is destroyed here, so pointers into it must not be used
  // afterwards.
  element = std::move(readElement);
  if (stored) *stored = std::move(readStored);
  return ProjectOpened;
}

// ---- The project browser ----

const KDIDINFO* TProjectList::Row(int32_t row) const {
  // Both limits are tested, so a Count that does not match Entries cannot lead outside the vector.
  // The pointer holds only until Entries is filled again.
  if (row < 1 || row > Count || static_cast<size_t>(row) >= Entries.size()) return nullptr;
  return &Entries[static_cast<size_t>(row)];
}

void FillProjectList(TProjectList& list) {
  list.Count = 0;
  list.Code = 0;
  // One empty entry keeps index 0 in place even for an empty list or a failed count.
  list.Entries.assign(1, KDIDINFO{});
  const int32_t counted = CountProjects();
  if (counted < 0) {
    list.Code = counted;
    return;
  }
  // The spare entries take projects added between the two calls. A count of 5 gives 105 entries,
  // entry 0 included, so up to 104 projects fit.
  list.Entries.assign(static_cast<size_t>(counted) + 100, KDIDINFO{});
  const int32_t listed = ListProjects(list.Entries);
  if (listed < 0) {
    list.Code = listed;
    list.Entries.assign(1, KDIDINFO{});
    return;
  }
  // Entry 0 holds no project, hence the 1 less. With 105 entries and a result of 110, Count
  // becomes 104 and each row up to it exists.
  const int32_t room = static_cast<int32_t>(list.Entries.size()) - 1;
  list.Count = std::min(listed, room);
}

std::string BrowseHeader(int32_t column) { return LangText(72990 + column); }

// Gives as many texts as BrowseColumns says; a column added here needs that constant and a header
// text changed with it.
std::vector<std::string> BrowseRowTexts(const KDIDINFO& entry) {
  return {entry.Key, FamilyLabel(entry.KDModule), ProcessLabel(entry.Prosessi), entry.DateTime, entry.UserName};
}

// Blanks inside the text stay: " a b " ends with first 1 and last 4 and gives "a b". A text of
// blanks alone ends with first equal to last and gives an empty one.
std::string TrimText(const std::string& text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

int32_t FindProjectRow(const TProjectList& list, const std::string& text) {
  const std::string wanted = TrimText(text);
  // Starts at 1 because entry 0 is the empty one, which leaves 0 free to mean not found. Keys are
  // compared as text, so "07" does not find "7".
  for (int32_t row = 1; row <= list.Count; ++row) {
    const KDIDINFO* entry = list.Row(row);
    if (!entry) break;
    if (TrimText(entry->Key) == wanted) return row;
  }
  return 0;
}

int32_t SearchedProjectRow(const TProjectList& list, const std::string& text) {
  const int32_t row = FindProjectRow(list, text);
  if (row == 0) throw Exception(LangText(15011));
  return row;
}

bool DeleteListedProject(const TProjectList& list, int32_t row) {
  const KDIDINFO* entry = list.Row(row);
  if (!entry) return false;
  // The owner is checked before the question, so nobody is asked to confirm a deletion that would
  // then be refused.
  if (KDUserName() != entry->UserName) {
    Tell(LangText(15002), platform::MessageKind::Warning);
    return false;
  }
  const std::string key = TrimText(entry->Key);
  if (!AskYesNo(LangText(15001) + " " + key + " ?")) return false;
  DeleteProject(key);
  return true;
}

bool OpenListedProject(const KDIDINFO& entry, TInputRec& input, TDefRec& def, std::unique_ptr<TElementti>& element,
                       TStoredDefinition* stored) {
  // The list entry already tells the family, so the question comes before the file is read, unlike
  // in OpenCaseFromFile.
  if (entry.KDModule != input.KDModule && !AskYesNo(OtherFamilyQuestion(entry.KDModule))) return false;
  TInputRec readInput = input;
  TDefRec readDef = def;
  std::unique_ptr<TElementti> readElement;
  TStoredDefinition readStored;
  const std::string key = TrimText(entry.Key);
  const int16_t code = ReadProject(true, key, readDef, readInput, &readElement, &readStored);
  if (code < 0) {
    // A name that is a path names no file of the project folder.
    throw Exception(UnreadableProjectMessage(IsSafeProjectName(key) ? ProjectFilePath(key) : key, code));
  }
  // The window's own family, options and heat-transfer settings stay.
  readInput.KDModule = input.KDModule;
  // The kept values go into the copies, because the whole-record assignments below would otherwise
  // replace them. OpenCaseFromFile does not do this and takes the stored family.
  readDef.Optiot = def.Optiot;
  readInput.Korjaus.Ku = input.Korjaus.Ku;
  readInput.Korjaus.Const = input.Korjaus.Const;
  input = readInput;
  def = readDef;
  element = std::move(readElement);
  if (stored) *stored = std::move(readStored);
  return true;
}
