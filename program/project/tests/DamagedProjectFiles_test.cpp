// Damaged project files: each gives a code and leaves the caller's records
// and the store as they were, so that the next project opens.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <random>
#include <set>

#include "DialogTestSupport.h"
#include "Orbis.h"
#include "PPrjDialogRules.h"
#include "PPrjFieldChecks.h"

namespace {

std::vector<char> Bytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void Write(const std::string& file, const std::vector<char>& bytes) {
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class DamagedProjects : public DialogFolder {};

}  // namespace

TEST_F(DamagedProjects, ADamagedFileGivesACodeAndTheNextProjectOpens) {
  const std::string good = Path("good.KDW");
  TWindowRecords saved = MakeWindowRecords(kWindowCases[1], "good");
  ASSERT_EQ(SaveProjectFileAs(good, false, "", TResultRec1{}, saved.Def, saved.Input), 0);
  const std::vector<char> whole = Bytes(good);
  struct TDamage {
    const char* Name;
    std::vector<char> Bytes;
  };
  const TDamage damages[] = {
      // A coil element whose stored rows are beyond what a coil can have:
      // rebuilding it throws.
      {"element rows out of range", Bytes(kdtest::SourceDir() +
                                          "/program/project/tests/fixture/element-rows-out-of-range.KDW")},
      {"empty", {}},
      {"cut in its first block", std::vector<char>(whole.begin(), whole.begin() + 100)},
      {"cut in half", std::vector<char>(whole.begin(), whole.begin() + whole.size() / 2)},
  };
  ASSERT_FALSE(damages[0].Bytes.empty()) << "the fixture is missing";
  for (const TDamage& d : damages) {
    SCOPED_TRACE(d.Name);
    const std::string file = Path("damaged.KDW");
    Write(file, d.Bytes);
    TWindowRecords caller = MakeWindowRecords(kWindowCases[1], "unchanged");
    std::unique_ptr<TElementti> element;
    EXPECT_LT(ReadProjectFile(file, caller.Input, caller.Def, &element), 0);
    EXPECT_EQ(caller.Input.SaveName.Str(), "unchanged");
    EXPECT_EQ(caller.Input.Lohko_class, caller.Element.get());
    EXPECT_FALSE(element);
    EXPECT_EQ(ProjectDBHandle(), -1) << "the damaged project stayed open";

    TInputRec back;
    back.KDModule = saved.Input.KDModule;
    TDefRec def;
    ASSERT_EQ(ReadProjectFile(good, back, def, &element), 0);
    EXPECT_EQ(back.SaveName.Str(), "good");
    EXPECT_TRUE(element);
  }
}

namespace {

int16_t I16At(const std::vector<uint8_t>& b, size_t at) {
  int16_t v;
  std::memcpy(&v, b.data() + at, 2);
  return v;
}

void PutI16At(std::vector<uint8_t>& b, size_t at, int16_t v) { std::memcpy(b.data() + at, &v, 2); }

// The offset of an attribute's item in a record buffer of a project file
// (class 3 and key 16 bytes), walked by the record layout; 0 when absent.
size_t ItemAt(const std::vector<uint8_t>& rec, int16_t number) {
  size_t at = 2 + 3 + 16;
  while (at + 2 <= rec.size()) {
    const int16_t stored = I16At(rec, at);
    const int16_t a = static_cast<int16_t>(std::abs(stored));
    const int m = a % 1000;
    const bool text = m >= 500 && m < 600;
    const bool counted = text || stored < 0;
    const int16_t count = counted ? I16At(rec, at + 2) : 1;
    int size = m < 200 ? 2 : m < 250 ? 4 : m < 400 ? 4 : m < 450 ? 8 : m < 500 ? 12 : m < 600 ? 1 : 0;
    if (m >= 600) size = ddx_attitemsize(oxgetddx(ProjectDBHandle()), a);
    if (a == number) return at;
    at += (counted ? 4 : 2) + static_cast<size_t>(count) * static_cast<size_t>(size);
  }
  return 0;
}

// Changes one stored record of a project file through the engine: the
// edit works on the record's bytes or through the engine's attribute
// calls, and the record is saved back as the bytes then stand.
void EditRecord(const std::string& file, const char* classId, const std::function<void(uint8_t*&)>& edit) {
  ASSERT_EQ(OpenProjectDB(file), 1);
  const int16_t db = ProjectDBHandle();
  uint8_t* rec = oxfindrec(db, classId, "0", 0);
  ASSERT_NE(rec, nullptr) << classId;
  edit(rec);
  EXPECT_EQ(oxsaverec(db, rec), 0);
  oxreleaserec(rec);
  CloseProjectDB();
}

// As EditRecord, on a copy of the record's bytes whose length field then
// tells their size.
void EditBytes(const std::string& file, const char* classId, const std::function<void(std::vector<uint8_t>&)>& edit) {
  EditRecord(file, classId, [&](uint8_t*& rec) {
    std::vector<uint8_t> bytes(rec, rec + I16At(std::vector<uint8_t>(rec, rec + 2), 0));
    edit(bytes);
    PutI16At(bytes, 0, static_cast<int16_t>(bytes.size()));
    uint8_t* copy = oxcopyrec(bytes.data());
    oxreleaserec(rec);
    rec = copy;
  });
}

template <typename T>
std::function<void(uint8_t*&)> Set(int16_t att, std::vector<T> values) {
  return [att, values](uint8_t*& rec) {
    ASSERT_EQ(oxinsertatt(ProjectDBHandle(), &rec, att, values.data(), static_cast<int16_t>(values.size())), 0);
  };
}

std::function<void(uint8_t*&)> Remove(int16_t att) {
  return [att](uint8_t*& rec) { ASSERT_GE(oxremoveatt(ProjectDBHandle(), &rec, att), 0); };
}

// Renames an item: its values stay, read as another attribute's.
std::function<void(std::vector<uint8_t>&)> Rename(int16_t from, int16_t to) {
  return [from, to](std::vector<uint8_t>& b) {
    const size_t at = ItemAt(b, from);
    ASSERT_NE(at, 0u) << from;
    PutI16At(b, at, static_cast<int16_t>(I16At(b, at) < 0 ? -to : to));
  };
}

}  // namespace

// Damaged records of a saved project: each is refused as a whole with a
// warning naming the file, and the window keeps its records; none is read
// in part with the rest zeroed (a concentration of 40 read as 0, an air
// pressure of 0, Ks 0). No engine warning comes first.
TEST_F(DamagedProjects, DamagedRecordsAreRefusedNamingTheFile) {
  const std::string good = Path("good.KDW");
  TWindowRecords saved = MakeWindowRecords(kWindowCases[1], "good");
  ASSERT_EQ(saved.Input.Neste.Konsentraatio, 40);
  ASSERT_EQ(SaveProjectFileAs(good, false, "", TResultRec1{}, saved.Def, saved.Input), 0);
  const std::vector<char> whole = Bytes(good);
  const float nan = std::numeric_limits<float>::quiet_NaN();

  struct TDamage {
    const char* What;
    const char* ClassId;
    std::function<void(uint8_t*&)> Edit;
    std::function<void(std::vector<uint8_t>&)> Bytes;
  };
  const TDamage damages[] = {
      {"fluid concentration missing", "I03", Remove(1337), nullptr},
      {"air pressure read as another attribute", "I02", nullptr, Rename(1336, 1338)},
      {"Ks read as another attribute", "I07", nullptr, Rename(1401, 1402)},
      {"an attribute twice", "I02", nullptr, Rename(1336, 1337)},
      {"process kind 300", "I01", Set<int16_t>(1100, {300}), nullptr},
      {"flag 257", "I01", Set<int16_t>(1104, {257}), nullptr},
      {"air temperature not a number", "I01", Set<float>(1302, {nan}), nullptr},
      {"air temperature of 2000 K", "I01", Set<float>(1302, {2000}), nullptr},
      {"fluid substance 77", "I03", Set<int16_t>(1127, {77}), nullptr},
      {"negative fan count", "I04", Set<int32_t>(1210, {-2}), nullptr},
      {"sort kind 9", "D01", Set<int16_t>(1123, {0, 9, 7}), nullptr},
      {"two sort levels", "D01", Set<int16_t>(1123, {0, 5}), nullptr},
      {"fin pitches out of order", "I01", Set<int16_t>(1110, {65, 30}), nullptr},
      {"series 70", "D01", Set<int16_t>(1115, {14, 70}), nullptr},
      {"a text where no text belongs", "I04", Set<char>(1500, {'x'}), nullptr},
      {"an item running past its record", "I01",
       nullptr, [](std::vector<uint8_t>& b) {
         const size_t at = ItemAt(b, 1110);
         ASSERT_NE(at, 0u);
         PutI16At(b, at + 2, 400);
       }},
      {"an item cut off at its record's end", "I08", nullptr, [](std::vector<uint8_t>& b) { b.pop_back(); }},
  };
  // Damage outside the records: a record under another key, a record of a
  // class no project has, a header counting one record too many, a file
  // cut after its third block.
  const auto refuse = [&](const std::string& what) {
    SCOPED_TRACE(what);
    TScriptedMessages messages;
    TWindowRecords window = MakeWindowRecords(kWindowCases[1], "unchanged");
    const TElementti* own = window.Element.get();
    EXPECT_EQ(OpenCaseFromFile(good, window.Input, window.Def, window.Element), ProjectNotOpened);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"cannot read " + good + "\ndamaged"});
    EXPECT_EQ(window.Input.SaveName.Str(), "unchanged");
    EXPECT_EQ(window.Element.get(), own);
    EXPECT_EQ(ProjectDBHandle(), -1);
  };
  for (const TDamage& d : damages) {
    Write(good, whole);
    if (d.Edit) EditRecord(good, d.ClassId, d.Edit);
    if (d.Bytes) EditBytes(good, d.ClassId, d.Bytes);
    refuse(d.What);
  }
  Write(good, whole);
  EditRecord(good, "I03", [](uint8_t*& rec) { ASSERT_EQ(oxsetID(ProjectDBHandle(), rec, nullptr, "1"), 0); });
  refuse("fluid record under another key");
  Write(good, whole);
  EditRecord(good, "I08", [](uint8_t*& rec) { ASSERT_EQ(oxsetID(ProjectDBHandle(), rec, "X99", nullptr), 0); });
  refuse("a record of another class");
  std::vector<char> counted = whole;
  int32_t records = 0;
  std::memcpy(&records, counted.data() + 22, 4);
  ++records;
  std::memcpy(counted.data() + 22, &records, 4);
  Write(good, counted);
  refuse("the header counting one record too many");
  Write(good, std::vector<char>(whole.begin(), whole.begin() + 3 * 2048));
  refuse("cut after its third block");

  // What a reader is told to do without still reads: the sound bands.
  Write(good, whole);
  EditRecord(good, "I05", Remove(1623));
  EditRecord(good, "I05", Remove(1624));
  TScriptedMessages messages;
  TWindowRecords window = MakeWindowRecords(kWindowCases[1], "unchanged");
  EXPECT_EQ(OpenCaseFromFile(good, window.Input, window.Def, window.Element), ProjectOpened);
  EXPECT_EQ(window.Input.SaveName.Str(), "good");
  EXPECT_TRUE(messages.Shown.empty());
}

namespace {

// The attribute values of the input and definition classes of a project
// file, by class and attribute: what its records say, as bytes.
std::map<std::pair<std::string, int16_t>, std::vector<uint8_t>> InputAttributes(const std::string& file) {
  std::map<std::pair<std::string, int16_t>, std::vector<uint8_t>> atts;
  const int16_t db = oxopendatabase(ProjectDictionaryPath().c_str(), file.c_str(), 0);
  if (db < 0) return atts;
  for (uint8_t* rec = oxfirstrec(db); rec;) {
    const std::string cls(reinterpret_cast<const char*>(rec) + 2, 3);
    if (cls[0] == 'I' || cls == "D01") {
      int16_t att = 0, count = 0;
      for (void* v = oxcopyfirstatt(db, rec, &att, &count, nullptr, 0); v;
           v = oxcopynextatt(db, rec, &att, &count, nullptr, 0)) {
        const int16_t size = static_cast<int16_t>(att % 1000 >= 500 && att % 1000 < 600 ? 1 : ddx_attitemsize(oxgetddx(db), att));
        const auto* bytes = static_cast<const uint8_t*>(v);
        atts[{cls, att}] = std::vector<uint8_t>(bytes, bytes + count * size);
        oxreleaseatt(v);
      }
    }
    uint8_t* next = oxnextrec(db, rec);
    oxreleaserec(rec);
    rec = next;
  }
  oxclosedatabase(db);
  // The user and the time of saving belong to the save, not to the case.
  atts.erase({"I01", 1601});
  atts.erase({"I01", 1602});
  return atts;
}

// The attributes in which two such sets differ.
std::vector<std::string> Differences(const std::map<std::pair<std::string, int16_t>, std::vector<uint8_t>>& a,
                                     const std::map<std::pair<std::string, int16_t>, std::vector<uint8_t>>& b) {
  std::vector<std::string> differ;
  std::set<std::pair<std::string, int16_t>> keys;
  for (const auto& [k, v] : a) keys.insert(k);
  for (const auto& [k, v] : b) keys.insert(k);
  for (const auto& k : keys) {
    const auto x = a.find(k), y = b.find(k);
    if (x == a.end() || y == b.end() || x->second != y->second) differ.push_back(k.first + "." + std::to_string(k.second));
  }
  return differ;
}

}  // namespace

// Single-byte mutants of a saved project with a coil element, spread over
// the bytes the file uses (its header, the used part of each index and
// leaf block, the overflow blocks): each is refused with one warning
// naming the file, or it reads into records whose every field passes the
// field checks and that, saved again, differ from the project in at most
// one stored attribute of its input and definition classes: the one the
// mutated byte belongs to. A damaged file is never read into a case that
// is silently another one.
TEST_F(DamagedProjects, EverySingleByteMutantIsRefusedOrReadsSound) {
  const std::string good = Path("good.KDW");
  TWindowRecords saved = MakeWindowRecords(kWindowCases[4], "good");
  ASSERT_EQ(SaveProjectFileAs(good, false, "", TResultRec1{}, saved.Def, saved.Input), 0);
  const std::vector<char> whole = Bytes(good);
  constexpr size_t kBlock = 2048;
  ASSERT_EQ(whole.size() % kBlock, 0u);

  // The resaved original: what a mutant read is compared with.
  const std::string resaved = Path("resaved.KDW");
  const auto readAndResave = [&](TWindowRecords& window) {
    return SaveProjectFileAs(resaved, false, "", TResultRec1{}, window.Def, window.Input) == 0
               ? InputAttributes(resaved)
               : decltype(InputAttributes(resaved)){};
  };
  TWindowRecords original = MakeWindowRecords(kWindowCases[4], "good");
  {
    TScriptedMessages quiet;
    ASSERT_EQ(OpenCaseFromFile(good, original.Input, original.Def, original.Element), ProjectOpened);
  }
  const auto baseline = readAndResave(original);
  ASSERT_FALSE(baseline.empty());

  std::vector<size_t> live;
  for (size_t i = 0; i < 26; ++i) live.push_back(i);
  for (size_t block = 1; block * kBlock < whole.size(); ++block) {
    const size_t at = block * kBlock;
    const uint8_t kind = static_cast<uint8_t>(whole[at]);
    int16_t used = 0;
    std::memcpy(&used, whole.data() + at + 1, 2);
    const size_t end = kind == 4 ? static_cast<size_t>(used) : kind == 1 || kind == 2 ? 3 + static_cast<size_t>(used) : 3;
    for (size_t i = 0; i < std::min(end, kBlock); ++i) live.push_back(at + i);
  }
  std::mt19937 random(20240611);
  constexpr int kMutants = 2500;
  int refused = 0, read = 0;
  const std::string mutant = Path("mutant.KDW");
  for (int n = 0; n < kMutants; ++n) {
    const size_t at = live[random() % live.size()];
    const uint8_t flip = static_cast<uint8_t>(1 + random() % 255);
    std::vector<char> bytes = whole;
    bytes[at] = static_cast<char>(static_cast<uint8_t>(bytes[at]) ^ flip);
    Write(mutant, bytes);
    SCOPED_TRACE("byte " + std::to_string(at) + " xor " + std::to_string(flip));
    TScriptedMessages messages;  // a question about another family is answered Yes
    TWindowRecords window = MakeWindowRecords(kWindowCases[4], "good");
    window.Def = original.Def;
    if (OpenCaseFromFile(mutant, window.Input, window.Def, window.Element) == ProjectNotOpened) {
      ++refused;
      std::vector<std::string> warnings;
      for (const auto& m : messages.Shown)
        if (m.buttons != platform::MessageButtons::YesNo) warnings.push_back(m.text);
      ASSERT_EQ(warnings.size(), 1u) << "messages: " << ::testing::PrintToString(messages.Texts());
      EXPECT_EQ(warnings[0].rfind("cannot read " + mutant + "\n", 0), 0u) << warnings[0];
      EXPECT_EQ(window.Input.SaveName.Str(), "good");
      continue;
    }
    ++read;
    EXPECT_EQ(UnsoundInputField(window.Input), "");
    EXPECT_EQ(UnsoundDefinitionField(window.Def), "");
    const std::vector<std::string> differ = Differences(baseline, readAndResave(window));
    EXPECT_LE(differ.size(), 1u) << ::testing::PrintToString(differ);
    EXPECT_EQ(ProjectDBHandle(), -1);
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(read, 0);
}
