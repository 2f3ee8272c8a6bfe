// Saving and reading whole projects: every mode's records, every class
// written and read back, the failure paths keeping the files and the index
// as they were, and two processes saving into one index.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "../../../platform/tests/TempFolder.h"
#include "../../models/tests/ElementFixtures.h"
#include "../../records/tests/RecordCompare.h"
#include "Orbis.h"
#include "PLCGlob.h"
#include "POptions.h"
#include "PPrjElemRecs.h"
#include "PUIGlob.h"
#include "PYhde1.h"
#include "ProjectTestSupport.h"
#include "UserLocale.h"
#include "platform/Locale.h"
#include "platform/Messages.h"
#include "platform/Registry.h"
#include "platform/Clock.h"
#include "platform/ShareModeFile.h"

namespace {

using recordtest::ExpectSameDef;
using recordtest::ExpectSameInput;

// An input record of a mode with every block moved off its defaults.
TInputRec Input(int32_t mode) {
  TInputRec r;
  SetDefaultInputRec(mode, r);
  r.SaveName = "Cold room " + std::to_string(mode);
  r.TuoteKoodi = "KD-1";
  r.TilausNro = "4711";
  r.TilausRiviNro = "12";
  r.HoyrKayttoTapa = 1;
  r.VertTeho = 1;
  r.Ilma.MuuAine.M_Nimi = "Dry air";
  r.Neste.Aine = 7;  // stored as 29
  r.Neste.Konsentraatio = 30;
  r.Neste.MuuAine.M_T_JP = 255.15;
  r.PuhRec.Puhallin = 1;
  r.PuhRec.Puh_id = 23;
  r.PuhRec.PuhLkm = 3;
  r.PuhRec.ESP = 50;
  r.PuhRec.Sahkoverkko = 4;
  r.T_refr = 265.15;
  r.AutoTulistus = true;
  r.DT_tulistus = 6;
  r.LJakoSet = {8, 16, 45, 152, 153};
  r.UseAddData = true;
  r.LpAddSources = {40, 41, 42, 43, 44, 45, 46, 47};
  r.LpAttenuations = {-1, -2, -3, -4, 5, 6, 7, 8};
  r.LpAAddSources = 52.5;
  r.AlfaCorrType = 2;
  r.MoniJakoSallittu = true;
  r.HVMalli = 1;
  r.Rakenne.Tuote = 3;
  r.Rakenne.LohkoSulatus = 2;
  r.Rakenne.LisaVaruste2 = 0x81;
  r.Rakenne.K1 = 1.25;
  r.Korjaus.Const = 1500;
  r.Korjaus.Ks = 1.0123456789;
  r.Energia.Controller = 2;
  r.Energia.TotOperYears = 15;
  return r;
}

TDefRec Def(int32_t mode) {
  TDefRec d;
  SetDefaultDefRec(mode, d);
  d.Laj_kmn2 = -3;
  d.NimIV_aina = true;
  d.SarjaSet.Include(61);
  d.Optiot.Or_val = "EUR";
  d.Optiot.Or_k = 0.85;
  return d;
}

TResultRec1 NoResult() { return TResultRec1{}; }

class ProjectStore : public ProjectFolder {
 protected:
  void SetUp() override {
    ProjectFolder::SetUp();
    PrepareIndex();
  }
  bool Leftovers() const {
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
      if (entry.path().extension() == ".tmp") return true;
    return false;
  }
  // The description of a PRJ record; "" without one.
  std::string IndexedDescription(const std::string& name) {
    std::vector<KDIDINFO> list;
    ListProjects(list);
    for (const KDIDINFO& e : list)
      if (e.Key == name) return e.Description;
    return "";
  }
};

}  // namespace

TEST_F(ProjectStore, EveryModeRoundTripsWithItsElement) {
  struct Case {
    int32_t mode;
    uint8_t prosessi, module;
    std::unique_ptr<TElementti> (*element)();
  };
  const Case cases[] = {
      {0, 0, 0, nullptr},  // liquid cooler without an element
      {1, 1, 1, Evaporator},
      {2, 6, 1, Evaporator},
      {1, 3, 2, Condenser},  // a two-phase family's record
  };
  int32_t number = 12;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 10 + c.prosessi);
    TInputRec in = Input(c.mode);
    in.Prosessi = c.prosessi;
    in.KDModule = c.module;
    auto element = c.element ? c.element() : nullptr;
    in.Lohko_class = element.get();
    const TDefRec def = Def(c.mode);
    ASSERT_EQ(SaveNewProject(number, false, "case", NoResult(), def, in), number + 1);
    EXPECT_TRUE(platform::FileExists(Path("-" + std::to_string(number) + ".KDW")));
    EXPECT_EQ(LastProjectName(), ProjectName(number));
    EXPECT_EQ(IndexedDescription(ProjectName(number)), "case");

    TInputRec back;
    back.KDModule = c.module;
    TDefRec backDef;
    std::unique_ptr<TElementti> owner;
    SetLastProjectName("");
    ASSERT_EQ(ReadProject(true, ProjectName(number), backDef, back, &owner), 0);
    EXPECT_EQ(LastProjectName(), ProjectName(number));
    ExpectSameInput(in, back);
    ExpectSameDef(def, backDef);
    if (element) {
      ASSERT_TRUE(owner);
      EXPECT_EQ(back.Lohko_class, owner.get());
      EXPECT_EQ(owner->Circuits, element->Circuits);
      EXPECT_EQ(static_cast<bool>(owner->Joined), static_cast<bool>(element->Joined));
      EXPECT_EQ(static_cast<bool>(owner->Jakajat), static_cast<bool>(element->Jakajat));
    } else {
      EXPECT_EQ(back.Lohko_class, nullptr);
    }
    ++number;
  }
  EXPECT_FALSE(Leftovers());
}

// Fixed-width texts hold their width in characters: a Russian save name
// of 30 Cyrillic characters (55 bytes of UTF-8, 30 of code page 1251) comes
// back whole, and one longer loses only its characters past the 30th.
TEST_F(ProjectStore, RussianTextsKeepTheirWidthInCharacters) {
  InitTextBinding(nullptr, "/Russian");
  struct TLanguageGuard {
    ~TLanguageGuard() { ReleaseTextBinding(); }
  } guard;
  const std::string name = "Холодильная камера склада №123";
  for (const std::string& typed : {name, name + "4"}) {
    TInputRec in = Input(1);
    in.SaveName = typed;
    EXPECT_EQ(in.SaveName.Str(), name);
    EXPECT_EQ(in.SaveName.Length(), 30);
    const std::string file = Path("russian.prj");
    ASSERT_EQ(SaveProjectFileAs(file, false, "Камера", NoResult(), Def(1), in), 0);
    TInputRec back;
    back.KDModule = in.KDModule;
    TDefRec backDef;
    ASSERT_EQ(ReadProjectFile(file, back, backDef), 0);
    EXPECT_EQ(back.SaveName.Str(), name);
  }
}

TEST_F(ProjectStore, ResultsWriteTheAlternativeAndItsElement) {
  auto element = Evaporator();
  TResultRec1 result;
  TValintaRec& v = result.ValintaRec;
  v.TuoteSarja = 14;
  v.Viite = "Line 3";
  v.PutkMerk = "(e)";
  v.Yhde_in = "2xØ12.7 mm";  // ten characters
  v.DBYhdeKoodi = "C22";
  v.Ptot = 12345;
  v.Lw_a = 71.5;
  v.Elementti = element.get();
  const std::string file = Path("case.prj");
  ASSERT_EQ(SaveProjectFileAs(file, true, "with results", result, Def(1), Input(1)), 0);

  const int16_t db = oxopendatabase(ProjectDictionaryPath().c_str(), file.c_str(), 0);
  ASSERT_GE(db, 0);
  TPrjRecReader r01(db, "R01", "0");
  EXPECT_EQ(r01.I32(1200), 2);
  EXPECT_EQ(r01.Text(1614), "Line 3");
  EXPECT_EQ(r01.Text(1630), SeriesCodes[14]);
  EXPECT_EQ(r01.Text(1615), "(e)");
  EXPECT_EQ(r01.Text(1616), "2xØ12.7 mm");
  EXPECT_FLOAT_EQ(r01.Single(1371), 12345.0f);
  EXPECT_FLOAT_EQ(r01.Single(1391), 71.5f);
  EXPECT_EQ(TPrjRecReader(db, "GE0", "0").Text(1631), FullVersionText());
  EXPECT_EQ(TPrjRecReader(db, "I03", "0").I16(1127), 29);
  EXPECT_EQ(oxexistrec(db, "C01", "0"), 1);
  EXPECT_EQ(oxexistrec(db, "C07", "0"), 1);
  oxclosedatabase(db);
}

// A project with its results and element, and the settings file, written
// while the C library is in a user's locale with a decimal comma and the
// program's separator is a comma, read the same in C and the other way
// round; the settings file holds the bytes it holds when written in C.
TEST_F(ProjectStore, FilesWrittenInOneLocaleReadTheSameInAnother) {
  platform_test::TempFolder home;
  platform_test::EnvScope xdg("XDG_CONFIG_HOME", home.Path());
  TOptionsRec options = Def(1).Optiot;
  options.Or_k = 0.0125;
  // Writes the project and the settings under the name; gives the settings
  // file's bytes and the element's connection name.
  const auto write = [&](const std::string& name, std::string& settings, std::string& connection) {
    auto element = Evaporator();
    ASSERT_TRUE(element->HoyrystinYhde);
    connection = element->HoyrystinYhde->Name;
    TResultRec1 result;
    result.ValintaRec.TuoteSarja = 14;
    result.ValintaRec.Lw_a = 71.5;
    result.ValintaRec.Elementti = element.get();
    TInputRec in = Input(1);
    in.Lohko_class = element.get();
    ASSERT_EQ(SaveProjectFileAs(Path(name + ".prj"), true, "case", result, Def(1), in), 0);
    std::filesystem::remove(platform::RegistryFile());
    SaveOptionsToRegistry(options);
    std::ifstream file(platform::RegistryFile(), std::ios::binary);
    settings.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  };
  const auto read = [&](const std::string& name) {
    SCOPED_TRACE(name);
    TInputRec back;
    back.KDModule = Input(1).KDModule;
    TDefRec backDef;
    std::unique_ptr<TElementti> owner;
    ASSERT_EQ(ReadProjectFile(Path(name + ".prj"), back, backDef, &owner), 0);
    ExpectSameInput(Input(1), back);
    ExpectSameDef(Def(1), backDef);
    ASSERT_TRUE(owner && owner->HoyrystinYhde);
    EXPECT_EQ(owner->HoyrystinYhde->Name, Evaporator()->HoyrystinYhde->Name);
    EXPECT_FLOAT_EQ(static_cast<float>(owner->HoyrystinYhde->d_i),
                    static_cast<float>(Evaporator()->HoyrystinYhde->d_i));
  };

  platform::SetDecimalSeparator('.');
  std::string settingsC, connectionC;
  write("C", settingsC, connectionC);
  EXPECT_NE(settingsC.find("opt_2=0.0125"), std::string::npos) << settingsC;
  EXPECT_TRUE(connectionC.find(" x ") != std::string::npos && connectionC.find(',') == std::string::npos)
      << "the connection's diameters carry a decimal point: " << connectionC;
  for (const std::string& locale : kdtest::NumberLocales()) {
    if (locale == "C") continue;
    SCOPED_TRACE(locale);
    {
      kdtest::CLibraryLocale scope(locale);
      platform::SetDecimalSeparator(',');
      std::string settings, connection;
      write(locale, settings, connection);
      EXPECT_EQ(settings, settingsC);
      EXPECT_EQ(connection, connectionC);
      read("C");
    }
    platform::SetDecimalSeparator('.');
    read(locale);
  }
}

TEST_F(ProjectStore, ReadingKeepsTheCallersRecordsUnlessItSucceeds) {
  const std::string file = Path("p.prj");
  ASSERT_EQ(SaveProjectFileAs(file, false, "", NoResult(), Def(1), Input(1)), 0);
  const TInputRec callerIn = Input(0);
  const TDefRec callerDef = Def(0);

  // Another window family's project keeps the caller's definition record.
  TInputRec in = callerIn;
  TDefRec def = callerDef;
  ASSERT_EQ(ReadProjectFile(file, in, def), 0);
  ExpectSameInput(Input(1), in);
  ExpectSameDef(callerDef, def);

  // A project written by a newer program leaves both records alone.
  const int16_t db = oxopendatabase(ProjectDictionaryPath().c_str(), file.c_str(), 0);
  ASSERT_GE(db, 0);
  const int32_t nine = 9;
  ASSERT_GE(oxsaveatt(db, "I01", "0", 1200, &nine, 1), 0);
  // and a missing fluid medium reads as zero in the projects that can be read
  ASSERT_GE(oxdeleterec(db, "I03", "0"), 0);
  oxclosedatabase(db);
  in = callerIn;
  EXPECT_EQ(ReadProjectFile(file, in, def), prjNewerVersion);
  ExpectSameInput(callerIn, in);

  const int16_t db2 = oxopendatabase(ProjectDictionaryPath().c_str(), file.c_str(), 0);
  const int32_t eight = 8;
  ASSERT_GE(oxsaveatt(db2, "I01", "0", 1200, &eight, 1), 0);
  oxclosedatabase(db2);
  ASSERT_EQ(ReadProjectFile(file, in, def), 0);
  EXPECT_EQ(in.Neste.Aine, 0);
  EXPECT_EQ(in.Neste.Konsentraatio, 0.0);

  EXPECT_EQ(ReadProjectFile(Path("none.prj"), in, def), prjFileMissing);
  EXPECT_EQ(ReadProject(true, "../p", def, in), prjFileMissing);
  EXPECT_EQ(ProjectDBHandle(), -1);
}

TEST_F(ProjectStore, AFailingClassKeepsTheFormerProjectAndIndexEntry) {
  auto element = Evaporator();
  TInputRec in = Input(1);
  in.Lohko_class = element.get();
  TResultRec1 result;
  result.ValintaRec.Elementti = element.get();
  ASSERT_EQ(SaveNewProject(5, false, "first", NoResult(), Def(1), in), 6);

  struct Case {
    const char* cls;
    int32_t code;
  };
  const Case cases[] = {{"GE0", prjGeneralFailed},  {"I01", prjInputFailed},  {"I05", prjInputFailed},
                        {"I08", prjInputFailed},    {"D01", prjDefinitionFailed}, {"R01", prjResultFailed},
                        {"C01", prjElementFailed},  {"C05", prjElementFailed}, {"PRJ", prjIndexWriteFailed},
                        {"USR", prjIndexWriteFailed}};
  TInputRec second = in;
  second.SaveName = "second";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    SetPrjSaveFault([&c](const std::string& cls, const std::string&) { return cls == c.cls; });
    EXPECT_EQ(SaveNewProject(5, true, "second", result, Def(1), second), c.code);
    // A save under a file name writes no index entry.
    EXPECT_EQ(SaveProjectFileAs(Path("-5.KDW"), true, "second", result, Def(1), second),
              std::string(c.cls) == "PRJ" || std::string(c.cls) == "USR" ? 0 : c.code);
    SetPrjSaveFault(nullptr);
    // Put the numbered project back when the unnumbered save replaced it.
    if (std::string(c.cls) == "PRJ" || std::string(c.cls) == "USR") {
      ASSERT_EQ(SaveNewProject(5, false, "first", NoResult(), Def(1), in), 6);
    }
    TInputRec back;
    back.KDModule = in.KDModule;
    TDefRec backDef;
    ASSERT_EQ(ReadProject(true, "-5", backDef, back), 0);
    EXPECT_EQ(back.SaveName, in.SaveName);
    EXPECT_EQ(IndexedDescription("-5"), "first");
    EXPECT_FALSE(Leftovers());
  }
}

TEST_F(ProjectStore, IndexFailuresLeaveNoFileAndNoEntry) {
  const TInputRec in = Input(0);
  EXPECT_EQ(SaveNewProject(-1, false, "", NoResult(), Def(0), in), prjNegativeNumber);

  ProgramSettings("/nonexistent/kaldora", "stranger");
  EXPECT_EQ(SaveNewProject(3, false, "", NoResult(), Def(0), in), prjIndexWriteFailed);
  ProgramSettings("/nonexistent/kaldora", kTestUser);
  EXPECT_FALSE(platform::FileExists(Path("-3.KDW")));
  EXPECT_EQ(CountProjects(), 0);

  std::filesystem::remove(ProjectIndexPath());
  EXPECT_EQ(SaveNewProject(3, false, "", NoResult(), Def(0), in), prjIndexMissing);
  EXPECT_FALSE(platform::FileExists(Path("-3.KDW")));
  EXPECT_FALSE(Leftovers());
}

// A project that another program holds is waited for a few seconds: a
// holder that stays past the wait keeps the project as it was and the
// save says the file is in use; one that lets go meanwhile lets the save
// through.
TEST_F(ProjectStore, AHeldProjectIsWaitedForAndReplacedOnlyOnceLetGo) {
  const TInputRec in = Input(0);
  ASSERT_EQ(SaveNewProject(1, false, "first", NoResult(), Def(0), in), 2);
  platform::ShareModeFile reader;
  ASSERT_TRUE(reader.Open(ProjectFilePath("-1"), platform::OpenMode::Read));
  {
    platform::FakeClockScope clock;
    EXPECT_EQ(SaveNewProject(1, false, "second", NoResult(), Def(0), in), prjFileBusy);
    EXPECT_GE(clock.TotalSlept(), 3000u) << "it did not wait a few seconds";
    EXPECT_LE(clock.TotalSlept(), 8000u);
  }
  EXPECT_EQ(IndexedDescription("-1"), "first");
  EXPECT_FALSE(Leftovers());
  // A reader that lets go while the save waits: the save goes through.
  int slept = 0;
  platform::SetClockHooks(nullptr, [&](uint32_t) {
    if (++slept == 10) reader.Close();
  });
  EXPECT_EQ(SaveNewProject(1, false, "second", NoResult(), Def(0), in), 2);
  platform::SetClockHooks(nullptr, nullptr);
  EXPECT_EQ(slept, 10);
  EXPECT_EQ(IndexedDescription("-1"), "second");
  EXPECT_FALSE(Leftovers());
}

// What killed saves under a file name left beside it is taken away by the
// next save into the folder, unless a running save still holds it; what
// is no save's file stays.
TEST_F(ProjectStore, ANamedSaveTakesAwayTheLeftoversOfKilledSaves) {
  const std::string file = Path("plan.KDW");
  for (const char* name : {".kd0123abcd.tmp", "plan.KDW.89abcdef.tmp", ".kd5555eeee.tmp", "other.KDW.89abcdef.tmp",
                           "notes.tmp", ".kd0123.tmp", "plan.KDW.xyz.tmp"}) {
    std::ofstream(Path(name)) << "left";
  }
  // A file a running save holds: it marks it from the moment it made it.
  TFileIdentity running = PinnedFileIdentity(Path(".kd5555eeee.tmp"));
  const TInputRec in = Input(0);
  ASSERT_EQ(SaveProjectFileAs(file, false, "first", NoResult(), Def(0), in), 0);
  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) left.insert(entry.path().filename());
  const std::set<std::string> kept{"KD-ID.NDX",  "plan.KDW",    ".kd5555eeee.tmp", "other.KDW.89abcdef.tmp",
                                   "notes.tmp", ".kd0123.tmp", "plan.KDW.xyz.tmp"};
  EXPECT_EQ(left, kept);
  running = {};
  ASSERT_EQ(SaveProjectFileAs(file, false, "second", NoResult(), Def(0), in), 0);
  EXPECT_FALSE(platform::FileExists(Path(".kd5555eeee.tmp"))) << "once its save ended it is a leftover";
  TInputRec read;
  TDefRec def;
  ASSERT_EQ(ReadProjectFile(file, read, def), 0);
}

// The file a save writes first has a short name of its own, so a file
// may have a whole name (its folder included) as long as the engine takes,
// 128 characters; a longer one is refused before anything is written.
TEST_F(ProjectStore, ANamedSaveTakesWholeNamesUpToTheEnginesLimit) {
  const TInputRec in = Input(0);
  for (const size_t size : {size_t{116}, size_t{122}, size_t{128}, size_t{129}}) {
    SCOPED_TRACE(size);
    const std::string file = folder_ + "/" + std::string(size - folder_.size() - 5, 'p') + ".KDW";
    ASSERT_EQ(file.size(), size);
    if (size <= EngineFileNameMax) {
      ASSERT_EQ(SaveProjectFileAs(file, false, "long", NoResult(), Def(0), in), 0);
      ASSERT_EQ(SaveProjectFileAs(file, false, "again", NoResult(), Def(0), in), 0) << "saved over";
      TInputRec read;
      TDefRec def;
      EXPECT_EQ(ReadProjectFile(file, read, def), 0);
      EXPECT_EQ(read.SaveName.Str(), in.SaveName.Str());
    } else {
      EXPECT_EQ(SaveProjectFileAs(file, false, "long", NoResult(), Def(0), in), prjOpenFailed);
      EXPECT_FALSE(std::filesystem::exists(file));
    }
    EXPECT_FALSE(Leftovers());
  }
}

TEST_F(ProjectStore, FanNetworkOutsideTheTableIsStoredAsSeven) {
  std::vector<std::string> shown;
  platform::MessageSinkScope sink([&](const platform::Message& m) {
    shown.push_back(m.text);
    return platform::MessageResult::Ok;
  });
  TInputRec in = Input(0);
  in.PuhRec.Sahkoverkko = 9;
  ASSERT_EQ(SaveProjectFileAs(Path("f.prj"), false, "", NoResult(), Def(0), in), 0);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "KD: internal error 1 in SavePuhallinRec in POrbisDB");
  TDefRec def;
  ASSERT_EQ(ReadProjectFile(Path("f.prj"), in, def), 0);
  EXPECT_EQ(in.PuhRec.Sahkoverkko, 7);
}

TEST_F(ProjectStore, TwoProcessesSavingIntoOneIndexKeepItConsistent) {
  ASSERT_EQ(PrepareIndex(folder_, "other"), 0);
  constexpr int kEach = 6;
  std::vector<KDIDINFO> list;
  ASSERT_NO_FATAL_FAILURE(WriteFromTwoProcesses(
      [](int c) {
        int failures = 0;
        auto element = Evaporator();
        TInputRec in = Input(1);
        in.Lohko_class = element.get();
        for (int i = 0; i < kEach; ++i) {
          const int32_t n = 2 * i + c;
          in.SaveName = "case " + std::to_string(n);
          if (SaveNewProject(n, false, std::to_string(n), NoResult(), Def(1), in) != n + 1) ++failures;
        }
        return failures;
      },
      2 * kEach, list));
  for (size_t i = 1; i < list.size(); ++i) {
    TInputRec back;
    back.KDModule = 1;
    TDefRec def;
    std::unique_ptr<TElementti> owner;
    ASSERT_EQ(ReadProject(true, list[i].Key, def, back, &owner), 0) << list[i].Key;
    EXPECT_EQ(back.SaveName.Str(), "case " + list[i].Description);
    EXPECT_TRUE(owner);
  }
  EXPECT_EQ(NextProjectNumber(), 2 * kEach);
}

TEST_F(ProjectStore, TextsAreStoredOneByteACharacterInTheLanguagesCodePage) {
  TInputRec in = Input(1);
  in.SaveName = "Kylmähuone Åbo";
  const TDefRec def = Def(1);
  ASSERT_EQ(SaveNewProject(30, false, "Pakastamo ÄÖ", NoResult(), def, in), 31);

  // The index keeps the description as code-page bytes, not UTF-8.
  const std::string file = Path("KD-ID.NDX");
  std::ifstream raw(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
  EXPECT_NE(bytes.find("Pakastamo \xC4\xD6"), std::string::npos);
  EXPECT_EQ(bytes.find("Pakastamo \xC3\x84"), std::string::npos);

  EXPECT_EQ(IndexedDescription(ProjectName(30)), "Pakastamo ÄÖ");
  TInputRec back;
  back.KDModule = in.KDModule;
  TDefRec backDef;
  ASSERT_EQ(ReadProject(true, ProjectName(30), backDef, back, nullptr), 0);
  EXPECT_EQ(back.SaveName.Str(), "Kylmähuone Åbo");
}
