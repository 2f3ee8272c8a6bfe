// The decisions of the project dialogs without their windows: file names,
// labels, the browser's list, and the flows of saving, opening, deleting
// and finding projects, with their failure paths keeping what was there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "../../../platform/tests/UnableToWrite.h"
#include "DialogTestSupport.h"
#include "POptions.h"
#include "PPrjDialogRules.h"
#include "PSettings.h"
#include "PUIGlob.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/ShareModeFile.h"

using platform_test::ReadText;
using platform_test::WriteText;

namespace {

class ProjectDialogRules : public DialogFolder {
 protected:
  // Saves the records as a numbered project.
  void SaveNumbered(int32_t number, const TWindowRecords& r) {
    ASSERT_EQ(SaveNewProject(number, false, "", TResultRec1{}, r.Def, r.Input), number + 1);
  }
};

}  // namespace

TEST(ProjectFileNames, KdwExtensionIsKeptInAnyCaseAndAddedOtherwise) {
  const struct {
    const char* chosen;
    const char* saved;
  } cases[] = {
      {"/p/plan", "/p/plan.KDW"},          {"/p/plan.KDW", "/p/plan.KDW"},     {"/p/plan.kdw", "/p/plan.kdw"},
      {"/p/plan.Kdw", "/p/plan.Kdw"},      {"/p/plan.kdx", "/p/plan.kdx.KDW"}, {"/p/plan.KDW.bak", "/p/plan.KDW.bak.KDW"},
      {"/p.KDW/plan", "/p.KDW/plan.KDW"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithProjectFileExt(c.chosen), c.saved) << c.chosen;
}

TEST(ProjectFileNames, TypedNameIsAFileNameNeverAPath) {
  const struct {
    const char* name;
    bool plain;
  } cases[] = {
      {"Cold room 1", true}, {"a.b", true},    {"", false},         {"../x", false}, {"..", false},
      {"sub/x", false},      {"/etc/x", false}, {"sub\\x", false}, {"x..", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsPlainFileName(c.name), c.plain) << c.name;
}

TEST_F(ProjectDialogRules, LabelTablesAreReadOnlyForValuesTheyHold) {
  EXPECT_EQ(FamilyLabel(0), "label26");
  EXPECT_EQ(FamilyLabel(6), "label32");
  EXPECT_EQ(FamilyLabel(12), "label38");
  EXPECT_EQ(ProcessLabel(0), "label11");
  EXPECT_EQ(ProcessLabel(14), "label25");
  // Values from a damaged or foreign file show as their numbers.
  for (int32_t bad : {-1, 13, 200, 70000}) EXPECT_EQ(FamilyLabel(bad), std::to_string(bad));
  for (int32_t bad : {-5, 15, 255}) EXPECT_EQ(ProcessLabel(bad), std::to_string(bad));
  EXPECT_EQ(OtherFamilyQuestion(5), "other family: label31");
  EXPECT_EQ(OtherFamilyQuestion(99), "other family: 99");
  EXPECT_EQ(OverwriteQuestion("/a/b/plan.KDW", true), "exists\noverwrite?\n\nplan.KDW");
  EXPECT_EQ(OverwriteQuestion("/a/b/plan.KDW", false), "exists\noverwrite?");
  EXPECT_EQ(SaveFailedMessage("plan"), "failed plan");
}

// A folder that is not there is passed over, down to the user's data
// folder: a private folder that cannot be made does not leave the file
// dialog in the working directory, where a save would land.
TEST_F(ProjectDialogRules, FileDialogsStartInTheRememberedFolderElseThePrivateOne) {
  const platform_test::EnvScope data("XDG_DATA_HOME", folder_ + "/data");
  EXPECT_EQ(ProjectDialogFolder(), private_);
  const std::string cases = folder_ + "/cases";
  std::filesystem::create_directories(cases);
  RememberProjectDirectory(cases + "/plan.KDW");
  EXPECT_EQ(ReadRegString(true, "Directories", "ProjectDirectory"), cases);
  EXPECT_EQ(ProjectDialogFolder(), cases);
  std::filesystem::remove_all(cases);
  EXPECT_EQ(ProjectDialogFolder(), private_);
  std::filesystem::remove_all(private_);
  EXPECT_EQ(ProjectDialogFolder(), folder_ + "/data/Kaldora");
  EXPECT_TRUE(std::filesystem::is_directory(ProjectDialogFolder()));
}

// Until a folder is remembered, the dialogs start in the private folder
// where the user can see it; inside a hidden folder (an installed
// program's default, ~/.local/share/Kaldora/PrivDB) they start at home.
TEST_F(ProjectDialogRules, FileDialogsStartAtHomeWhileThePrivateFolderIsHidden) {
  const std::string home = folder_ + "/home/anna";
  const platform_test::EnvScope homeScope("HOME", home);
  const struct {
    std::string privateFolder;
    std::string start;
  } cases[] = {
      {folder_ + "/PrivDB", folder_ + "/PrivDB"},
      {home + "/.local/share/Kaldora/PrivDB", home},
      {home + "/.kaldora/PrivDB", home},
      {folder_ + "/.cases/", home},
      {folder_ + "/v.1/PrivDB", folder_ + "/v.1/PrivDB"},
      {folder_ + "/x./PrivDB", folder_ + "/x./PrivDB"},
      {home + "/./PrivDB", home + "/./PrivDB"},
  };
  std::filesystem::create_directories(home);
  for (const auto& c : cases) {
    std::filesystem::create_directories(c.privateFolder);
    ASSERT_TRUE(platform::WriteProfileString(platform::ResolveProfilePath("kaldora.INI"), "DataBase", "PrivDB_Path",
                                             c.privateFolder));
    ProgramSettings(folder_ + "/kaldora", kTestUser);
    ASSERT_EQ(PrivateFolder(), c.privateFolder);
    EXPECT_EQ(ProjectDialogFolder(), c.start) << c.privateFolder;
  }
  // A remembered folder goes first, hidden or not.
  std::filesystem::create_directories(home + "/.cases");
  RememberProjectDirectory(home + "/.cases/plan.KDW");
  EXPECT_EQ(ProjectDialogFolder(), home + "/.cases");
}

TEST_F(ProjectDialogRules, SavingToAFileAsksBeforeReplacingAndRemembersTheFolder) {
  TScriptedMessages messages;
  TWindowRecords r = MakeWindowRecords(kWindowCases[0], "first");
  ASSERT_EQ(SaveCaseToFile(Path("plan"), r.Def, r.Input), TSaveOutcome::Saved);
  EXPECT_TRUE(platform::FileExists(Path("plan.KDW")));
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"saved " + Path("plan.KDW")});
  EXPECT_EQ(ProjectDialogFolder(), folder_);
  const std::string saved = ReadText(Path("plan.KDW"));

  // No keeps the file and shows nothing more.
  messages.Shown.clear();
  messages.Answers = {false};
  r.Input.SaveName = "second";
  EXPECT_EQ(SaveCaseToFile(Path("plan.KDW"), r.Def, r.Input), TSaveOutcome::Declined);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"exists\noverwrite?\n\nplan.KDW"});
  EXPECT_EQ(ReadText(Path("plan.KDW")), saved);

  // A failed save keeps the former file and says so with its code and, as
  // the folder takes the file, the code's text.
  messages.Shown.clear();
  messages.Answers = {true};
  SetPrjSaveFault([](const std::string& cls, const std::string&) { return cls == "I03"; });
  EXPECT_EQ(SaveCaseToFile(Path("plan.KDW"), r.Def, r.Input), TSaveOutcome::Failed);
  SetPrjSaveFault(nullptr);
  ASSERT_EQ(messages.Shown.size(), 2u);
  EXPECT_EQ(messages.Shown[1].text, "failed " + Path("plan.KDW") + "\ninput failed");
  EXPECT_EQ(messages.Shown[1].kind, platform::MessageKind::Warning);
  EXPECT_EQ(ReadText(Path("plan.KDW")), saved);

  messages.Answers = {true};
  EXPECT_EQ(SaveCaseToFile(Path("plan.KDW"), r.Def, r.Input), TSaveOutcome::Saved);
  TWindowRecords back = MakeWindowRecords(kWindowCases[0], "");
  std::unique_ptr<TElementti> element;
  ASSERT_EQ(OpenCaseFromFile(Path("plan.KDW"), back.Input, back.Def, element), ProjectOpened);
  EXPECT_EQ(back.Input.SaveName, "second");
  // The name typed as it was saved, without the ".KDW" the save appended.
  TWindowRecords typed = MakeWindowRecords(kWindowCases[0], "");
  ASSERT_EQ(OpenCaseFromFile(Path("plan"), typed.Input, typed.Def, element), ProjectOpened);
  EXPECT_EQ(typed.Input.SaveName, "second");
}

namespace {

// Runs the save as a user who may not write the folder: its outcome and the
// texts it showed, each ending in "|".
std::string SaveAsUserWhoCannotWrite(const std::string& folder, const std::string& file, const TWindowRecords& r) {
  return platform_test::RunUnableToWrite(folder, [&] {
    TScriptedMessages messages;
    std::string out = SaveCaseToFile(file, r.Def, r.Input) == TSaveOutcome::Failed ? "failed|" : "not failed|";
    for (const std::string& text : messages.Texts()) out += text + "|";
    return out;
  });
}

}  // namespace

// A save that fails says, after the file's name, what stopped it, naming
// the folder, in one message without the store's code: the engine's own
// box about a name too long for it is not shown, and a name too long is
// told from a folder too long.
TEST_F(ProjectDialogRules, AFailedSaveSaysWhatStoppedItNamingTheFolder) {
  const TWindowRecords r = MakeWindowRecords(kWindowCases[0], "plan");
  // A folder whose path leaves no room for the file name: 130 characters.
  std::string deep = folder_;
  while (deep.size() < 130) deep += "/" + std::string(std::min<size_t>(40, 130 - deep.size()), 'd');
  std::filesystem::create_directories(deep);
  // A name of 150 characters in a short folder.
  const std::string longName = std::string(146, 'n') + ".KDW";
  struct TCase {
    const char* What;
    std::string File;
    std::string Shown;
  };
  const TCase cases[] = {
      {"a folder that is not there", Path("gone/plan.KDW"),
       "failed " + Path("gone/plan.KDW") + "\nno folder " + Path("gone")},
      {"a name too long for the engine", deep + "/plan.KDW",
       "failed " + deep + "/plan.KDW\ntoo long " + deep + " 128"},
      // The engine's 128 characters, less the folder and its separator.
      {"a name too long for its folder", Path(longName),
       "failed " + Path(longName) + "\nname too long " + longName + " " + folder_ + " " +
           std::to_string(128 - folder_.size() - 1)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    TScriptedMessages messages;
    EXPECT_EQ(SaveCaseToFile(c.File, r.Def, r.Input), TSaveOutcome::Failed);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.Shown});
    EXPECT_FALSE(platform::FileExists(c.File));
  }

  const std::string shared = Path("shared");
  std::filesystem::create_directories(shared);
  ::chmod(folder_.c_str(), 0755);
  EXPECT_EQ(SaveAsUserWhoCannotWrite(shared, shared + "/plan.KDW", r),
            "failed|failed " + shared + "/plan.KDW\nread-only " + shared + "|");
  EXPECT_FALSE(platform::FileExists(shared + "/plan.KDW"));
}

// A numbered save that the project folder or its index refuses says why,
// naming the folder (and the index), and what mends it; "another save" only
// when another save holds the index, and a file another program keeps held
// past the wait is said to be in use.
TEST_F(ProjectDialogRules, ARefusedNumberedSaveSaysWhyNamingTheFolder) {
  const TWindowRecords r = MakeWindowRecords(kWindowCases[0], "plan");
  const std::string index = Path(ProjectIndexName);
  const auto numbered = [&](int32_t number) {
    const int32_t code = number < 0 ? SaveNextProject(false, "plan", TResultRec1{}, r.Def, r.Input)
                                    : SaveNewProject(number, false, "plan", TResultRec1{}, r.Def, r.Input);
    return code >= 0 ? std::string("saved")
                     : SaveFailureDetail(ProjectFilePath(ProjectName(std::max(number, 0))), code, true);
  };
  ASSERT_EQ(numbered(3), "saved");
  {
    SCOPED_TRACE("a project folder that is not there");
    SetProjectStoreFolders(kdtest::ProgramDir(), Path("gone"));
    EXPECT_EQ(numbered(-1), "no project folder " + Path("gone"));
    SetProjectStoreFolders(kdtest::ProgramDir(), folder_);
  }
  {
    SCOPED_TRACE("an index held by another save past the wait");
    platform::ShareModeFile holder;
    ASSERT_TRUE(holder.Open(index, platform::OpenMode::Update));
    platform::FakeClockScope clock;
    EXPECT_EQ(numbered(-1), "index busy");
  }
  {
    SCOPED_TRACE("a project held by another program past the wait");
    platform::ShareModeFile reader;
    ASSERT_TRUE(reader.Open(ProjectFilePath(ProjectName(3)), platform::OpenMode::Read));
    platform::FakeClockScope clock;
    EXPECT_EQ(numbered(3), "file busy");
  }
  {
    SCOPED_TRACE("an index this user may not write");
    // The dictionaries where that user reaches them, whatever folder the
    // build lies in.
    const std::string dictionaries = Path("dictionaries");
    std::filesystem::create_directories(dictionaries);
    for (const char* name : {ProjectDictionaryName, IndexDictionaryName})
      std::filesystem::copy_file(kdtest::ProgramDir() + "/" + name, dictionaries + "/" + name);
    ::chmod(index.c_str(), 0644);
    ::chmod(folder_.c_str(), 0777);
    const std::string said = platform_test::RunUnableToWrite(dictionaries, [&] {
      SetProjectStoreFolders(dictionaries, folder_);
      return numbered(-1);
    });
    EXPECT_EQ(said, ::getuid() == 0 ? "may not write " + index + " in " + folder_ : "saved");
    ::chmod(folder_.c_str(), 0700);
  }
  const std::string sound = ReadText(index);
  {
    SCOPED_TRACE("a damaged index");
    WriteText(index, "not an index at all");
    EXPECT_EQ(numbered(-1), "damaged index " + index + " in " + folder_);
  }
  {
    SCOPED_TRACE("an index missing from its folder");
    std::filesystem::remove(index);
    EXPECT_EQ(numbered(-1), "no index in " + folder_);
  }
  WriteText(index, sound);
  EXPECT_EQ(numbered(-1), "saved");
}

TEST_F(ProjectDialogRules, SavingByNameRefusesEmptyNamesAndPathsAndCutsLongNames) {
  TScriptedMessages messages;
  TWindowRecords r = MakeWindowRecords(kWindowCases[3], "before");
  const struct {
    const char* typed;
    const char* message;
  } refused[] = {{"", "no name"}, {"../outside", "not a file name"}, {"sub/x", "not a file name"}};
  for (const auto& c : refused) {
    messages.Shown.clear();
    EXPECT_EQ(SaveCaseByName(c.typed, "", r.Input, r.Def), TSaveOutcome::Refused) << c.typed;
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(r.Input.SaveName, "before");
  }
  EXPECT_TRUE(std::filesystem::is_empty(private_));
  EXPECT_FALSE(platform::FileExists(folder_ + "/outside.KDW"));

  messages.Shown.clear();
  const std::string longName(40, 'n');
  EXPECT_EQ(SaveCaseByName(longName, "notes", r.Input, r.Def), TSaveOutcome::Saved);
  const std::string cut(30, 'n');
  EXPECT_EQ(r.Input.SaveName, cut);
  EXPECT_TRUE(platform::FileExists(PrivatePath(cut + ".KDW")));
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"saved " + cut});

  // An existing file is replaced only after Yes.
  messages.Shown.clear();
  messages.Answers = {false};
  EXPECT_EQ(SaveCaseByName("room.kdw", "", r.Input, r.Def), TSaveOutcome::Saved);
  EXPECT_TRUE(platform::FileExists(PrivatePath("room.kdw")));
  EXPECT_EQ(SaveCaseByName("room.kdw", "", r.Input, r.Def), TSaveOutcome::Declined);
  EXPECT_EQ(messages.Texts().back(), "exists\noverwrite?");
}

TEST_F(ProjectDialogRules, OpeningAFileTakesTheProjectWholeWithItsElement) {
  for (const TWindowCase& c : kWindowCases) {
    SCOPED_TRACE(c.Name);
    TScriptedMessages messages;
    const TWindowRecords saved = MakeWindowRecords(c, c.Name);
    const std::string file = Path(std::string(c.Name) + ".KDW");
    ASSERT_EQ(SaveCaseToFile(file, saved.Def, saved.Input), TSaveOutcome::Saved);

    TWindowRecords window = MakeWindowRecords(c, "window");
    window.Input.Ptot_haluttu = 1;
    ASSERT_EQ(OpenCaseFromFile(file, window.Input, window.Def, window.Element), ProjectOpened);
    ExpectSameCase(saved.Input, window.Input);
    EXPECT_EQ(window.Def.Optiot.Or_val, "EUR");
    EXPECT_EQ(window.Input.Lohko_class, window.Element.get());
    EXPECT_EQ(static_cast<bool>(window.Element), c.Element != nullptr);
    EXPECT_EQ(messages.Shown.size(), 1u);  // only the saved message
  }
}

TEST_F(ProjectDialogRules, AProjectOfTheOtherFamilyOpensOnlyAfterYes) {
  TScriptedMessages messages;
  const TWindowRecords twoPhase = MakeWindowRecords(kWindowCases[3], "condenser");
  ASSERT_EQ(SaveCaseToFile(Path("c.KDW"), twoPhase.Def, twoPhase.Input), TSaveOutcome::Saved);

  TWindowRecords window = MakeWindowRecords(kWindowCases[0], "mine");
  auto ownElement = Evaporator();
  const TElementti* own = ownElement.get();
  window.Element = std::move(ownElement);
  window.Input.Lohko_class = own;
  const TInputRec before = window.Input;
  messages.Shown.clear();
  messages.Answers = {false};
  EXPECT_EQ(OpenCaseFromFile(Path("c.KDW"), window.Input, window.Def, window.Element), ProjectNotOpened);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"other family: label32"});
  ExpectSameCase(before, window.Input);
  EXPECT_EQ(window.Element.get(), own);
  EXPECT_EQ(window.Input.Lohko_class, own);
  EXPECT_EQ(ProjectDialogFolder(), folder_);  // from the save only

  messages.Answers = {true};
  RememberProjectDirectory("/elsewhere/x");
  ASSERT_EQ(OpenCaseFromFile(Path("c.KDW"), window.Input, window.Def, window.Element), ProjectOpened);
  EXPECT_EQ(window.Input.KDModule, 6);  // the stored family replaces the window's
  EXPECT_EQ(window.Input.SaveName, "condenser");
  EXPECT_NE(window.Element.get(), own);
  EXPECT_EQ(window.Input.Lohko_class, window.Element.get());
  // The definition record of another family is not read: the window's stays.
  EXPECT_DOUBLE_EQ(window.Def.DTeho_ylos, 7);
  EXPECT_EQ(ProjectDialogFolder(), folder_);
}

TEST_F(ProjectDialogRules, AFailedReadLeavesTheWindowsRecordsAndElement) {
  TScriptedMessages messages;
  WriteText(Path("damaged.KDW"), "not a database");
  TWindowRecords window = MakeWindowRecords(kWindowCases[4], "mine");
  const TElementti* own = window.Element.get();
  const TInputRec before = window.Input;
  const struct {
    std::string File;
    std::string Reason;
  } cases[] = {{Path("damaged.KDW"), "damaged"}, {Path("missing.KDW"), "no such project"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    messages.Shown.clear();
    EXPECT_EQ(OpenCaseFromFile(c.File, window.Input, window.Def, window.Element), ProjectNotOpened);
    ExpectSameCase(before, window.Input);
    EXPECT_EQ(window.Element.get(), own);
    EXPECT_EQ(window.Input.Lohko_class, own);
    // Said, naming the file, never passed over.
    ASSERT_EQ(messages.Shown.size(), 1u);
    EXPECT_EQ(messages.Shown[0].text, "cannot read " + c.File + "\n" + c.Reason);
    EXPECT_EQ(messages.Shown[0].kind, platform::MessageKind::Warning);
  }
  EXPECT_EQ(ProjectDialogFolder(), private_);
}

TEST_F(ProjectDialogRules, BrowserListCannotBeOverrunByTheIndex) {
  TProjectList list;
  // No index: an empty list with the reason, whatever the rows asked for.
  std::filesystem::remove(Path(ProjectIndexName));
  FillProjectList(list);
  EXPECT_EQ(list.Count, 0);
  EXPECT_LT(list.Code, 0);
  EXPECT_EQ(list.Row(0), nullptr);
  EXPECT_EQ(list.Row(1), nullptr);
  EXPECT_EQ(FindProjectRow(list, "-1"), 0);

  PrepareIndex();
  for (int32_t n = 1; n <= 3; ++n) SaveNumbered(n, MakeWindowRecords(kWindowCases[n], "p"));
  FillProjectList(list);
  EXPECT_EQ(list.Code, 0);
  ASSERT_EQ(list.Count, 3);
  EXPECT_EQ(list.Row(1)->Key, "-1");
  EXPECT_EQ(list.Row(4), nullptr);
  EXPECT_EQ(list.Row(-1), nullptr);

  // A list made for fewer projects than the index now holds: rows come from
  // what was listed, never beyond the entries.
  for (int32_t n = 4; n <= 8; ++n) SaveNumbered(n, MakeWindowRecords(kWindowCases[0], "p"));
  FillProjectList(list);
  EXPECT_EQ(list.Count, 8);
  EXPECT_GE(static_cast<int32_t>(list.Entries.size()), list.Count + 1);
  list.Entries.resize(3);  // as if the index had grown after the listing
  EXPECT_EQ(list.Row(5), nullptr);
  EXPECT_EQ(FindProjectRow(list, "-7"), 0);
}

TEST_F(ProjectDialogRules, BrowserRowsShowKeyFamilyProcessTimeAndUser) {
  SaveNumbered(3, MakeWindowRecords(kWindowCases[3], "p"));
  TProjectList list;
  FillProjectList(list);
  ASSERT_EQ(list.Count, 1);
  const std::vector<std::string> row = BrowseRowTexts(*list.Row(1));
  ASSERT_EQ(row.size(), 5u);
  EXPECT_EQ(row[0], "-3");
  EXPECT_EQ(row[1], "label32");  // family 6
  EXPECT_EQ(row[2], "label13");  // process kind 2
  EXPECT_FALSE(row[3].empty());
  EXPECT_EQ(row[4], kTestUser);
  EXPECT_EQ(BrowseHeader(0), "column0");
  EXPECT_EQ(BrowseHeader(4), "column4");

  KDIDINFO foreign;
  foreign.KDModule = 77;
  foreign.Prosessi = -2;
  EXPECT_EQ(BrowseRowTexts(foreign)[1], "77");
  EXPECT_EQ(BrowseRowTexts(foreign)[2], "-2");
}

TEST_F(ProjectDialogRules, SearchComparesTrimmedNumbersExactly) {
  TProjectList list;
  FillProjectList(list);
  try {
    SearchedProjectRow(list, "-1");
    FAIL() << "an empty list finds nothing";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "no such project");
  }
  for (int32_t n : {1, 12, 2}) SaveNumbered(n, MakeWindowRecords(kWindowCases[0], "p"));
  FillProjectList(list);
  const struct {
    const char* typed;
    const char* key;
  } found[] = {{"-12", "-12"}, {"  -2 ", "-2"}, {"-1\t", "-1"}};
  for (const auto& c : found) EXPECT_EQ(list.Row(SearchedProjectRow(list, c.typed))->Key, c.key) << c.typed;
  for (const char* missing : {"12", "-", "-13", "- 1"}) EXPECT_EQ(FindProjectRow(list, missing), 0) << missing;
}

TEST_F(ProjectDialogRules, OnlyTheUsersOwnProjectsAreDeleted) {
  TScriptedMessages messages;
  SaveNumbered(1, MakeWindowRecords(kWindowCases[0], "p"));
  SaveNumbered(2, MakeWindowRecords(kWindowCases[4], "p"));
  TProjectList list;
  FillProjectList(list);
  ASSERT_EQ(list.Count, 2);

  list.Entries[1].UserName = "someone";  // an entry another user saved
  EXPECT_FALSE(DeleteListedProject(list, 1));
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"not yours"});
  EXPECT_TRUE(platform::FileExists(Path("-1.KDW")));

  messages.Shown.clear();
  messages.Answers = {false, true};
  EXPECT_FALSE(DeleteListedProject(list, 2));
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"delete -2 ?"});
  EXPECT_TRUE(platform::FileExists(Path("-2.KDW")));
  EXPECT_TRUE(DeleteListedProject(list, 2));
  EXPECT_FALSE(platform::FileExists(Path("-2.KDW")));
  FillProjectList(list);
  EXPECT_EQ(list.Count, 1);
  EXPECT_FALSE(DeleteListedProject(list, 0));
  EXPECT_FALSE(DeleteListedProject(list, 7));
}

TEST_F(ProjectDialogRules, OpeningByNumberKeepsTheWindowsFamilyOptionsAndCorrections) {
  TScriptedMessages messages;
  TWindowRecords stored = MakeWindowRecords(kWindowCases[4], "evaporator");
  stored.Input.Korjaus.Ku = 5;
  stored.Input.Korjaus.Const = 900;
  stored.Input.Korjaus.Ks = 1.3;
  stored.Def.Optiot.Or_val = "SEK";
  SaveNumbered(4, stored);
  TProjectList list;
  FillProjectList(list);
  ASSERT_EQ(list.Count, 1);

  for (const TWindowCase& c : {kWindowCases[5], kWindowCases[0]}) {
    SCOPED_TRACE(c.Name);
    TWindowRecords window = MakeWindowRecords(c, "mine");
    window.Def.Optiot.Or_val = "NOK";
    const uint8_t family = window.Input.KDModule;
    messages.Shown.clear();
    ASSERT_TRUE(OpenListedProject(*list.Row(1), window.Input, window.Def, window.Element));
    EXPECT_EQ(window.Input.SaveName, "evaporator");
    EXPECT_EQ(window.Input.Prosessi, 4);
    EXPECT_FLOAT_EQ(static_cast<float>(window.Input.Korjaus.Ks), 1.3f);
    EXPECT_EQ(window.Input.KDModule, family);
    EXPECT_EQ(window.Def.Optiot.Or_val, "NOK");
    EXPECT_EQ(window.Input.Korjaus.Ku, 3);
    EXPECT_FLOAT_EQ(static_cast<float>(window.Input.Korjaus.Const), 150);
    EXPECT_EQ(window.Input.Lohko_class, window.Element.get());
    EXPECT_TRUE(window.Element);
    EXPECT_EQ(LastProjectName(), "-4");
    // Only the other family asks first.
    EXPECT_EQ(messages.Shown.size(), family == 5 ? 0u : 1u);
  }

  TWindowRecords window = MakeWindowRecords(kWindowCases[0], "mine");
  messages.Answers = {false};
  EXPECT_FALSE(OpenListedProject(*list.Row(1), window.Input, window.Def, window.Element));
  EXPECT_EQ(window.Input.SaveName, "mine");
}

TEST_F(ProjectDialogRules, AFailedReadByNumberRaisesItsTextAndKeepsTheRecords) {
  TScriptedMessages messages;
  SaveNumbered(5, MakeWindowRecords(kWindowCases[1], "stored"));
  TProjectList list;
  FillProjectList(list);
  ASSERT_EQ(list.Count, 1);
  KDIDINFO entries[] = {*list.Row(1), *list.Row(1), *list.Row(1)};
  entries[1].Key = "../-5";  // a name from the shared index that is a path
  WriteText(Path("-5.KDW"), "damaged");
  entries[2].Key = "-6";     // listed but without its file
  const std::string said[] = {"cannot read " + Path("-5.KDW") + "\ndamaged", "cannot read ../-5\nno such project",
                              "cannot read " + Path("-6.KDW") + "\nno such project"};
  for (size_t i = 0; i < 3; ++i) {
    const KDIDINFO& entry = entries[i];
    SCOPED_TRACE(entry.Key);
    TWindowRecords window = MakeWindowRecords(kWindowCases[2], "mine");
    const TElementti* own = window.Element.get();
    const TInputRec before = window.Input;
    try {
      OpenListedProject(entry, window.Input, window.Def, window.Element);
      FAIL() << "the read should fail";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message, said[i]);  // text 10958 with the file, and text 15000 + |code|
    }
    ExpectSameCase(before, window.Input);
    EXPECT_EQ(window.Element.get(), own);
    EXPECT_EQ(window.Input.Lohko_class, own);
  }
}
