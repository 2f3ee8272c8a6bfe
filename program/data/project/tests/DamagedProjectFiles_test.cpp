// Damaged project files: each gives a code and leaves the caller's records
// and the store as they were, so that the next project opens.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "DialogTestSupport.h"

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
  // The cut files below are made from these bytes, so they are well formed up to the cut.
  const std::vector<char> whole = Bytes(good);
  struct TDamage {
    const char* Name;
    std::vector<char> Bytes;
  };
  const TDamage damages[] = {
      // A coil element whose stored rows are beyond what a coil can have:
      // rebuilding it throws.
      {"element rows out of range", Bytes(kdtest::SourceDir() +
                                          "/program/data/project/tests/fixture/element-rows-out-of-range.KDW")},
      {"empty", {}},
      {"cut in its first block", std::vector<char>(whole.begin(), whole.begin() + 100)},
      {"cut in half", std::vector<char>(whole.begin(), whole.begin() + whole.size() / 2)},
  };
  // Bytes returns nothing for a file it cannot open, so without this check a missing fixture would
  // pass as a second empty file.
  ASSERT_FALSE(damages[0].Bytes.empty()) << "the fixture is missing";
  for (const TDamage& d : damages) {
    SCOPED_TRACE(d.Name);
    const std::string file = Path("damaged.KDW");
    Write(file, d.Bytes);
    // The records are made anew for each damage and carry a name of their own, so a partly
    // finished read would show in them.
    TWindowRecords caller = MakeWindowRecords(kWindowCases[1], "unchanged");
    std::unique_ptr<TElementti> element;
    EXPECT_LT(ReadProjectFile(file, caller.Input, caller.Def, &element), 0);
    EXPECT_EQ(caller.Input.SaveName.Str(), "unchanged");
    // The pointer must still lead to the caller's own element, not to one that the failed read
    // built or freed.
    EXPECT_EQ(caller.Input.Lohko_class, caller.Element.get());
    EXPECT_FALSE(element);
    EXPECT_EQ(ProjectDBHandle(), -1) << "the damaged project stayed open";

    TInputRec back;
    back.KDModule = saved.Input.KDModule;
    TDefRec def;
    // Reading the good file straight after the failure shows that nothing of the damaged one
    // blocks the next open. The element is filled only now.
    ASSERT_EQ(ReadProjectFile(good, back, def, &element), 0);
    EXPECT_EQ(back.SaveName.Str(), "good");
    EXPECT_TRUE(element);
  }
}
