// Dimension records of the sample catalogue and of a small fixture series.
#include "POrbisDBMitat.h"

#include <gtest/gtest.h>

#include "CatalogueSource.h"
#include "KdTestEnv.h"

#include <cstdlib>
#include <filesystem>

#include "POrbisDB.h"

namespace fs = std::filesystem;

namespace {

std::string ProgramDir() { return kdtest::ProgramDir(); }

// The folder set here is shared by all the product database readers, so it is set before each test
// and cleared after it. Otherwise a later test would read the series of an earlier one.
class MitatCatalogue : public ::testing::Test {
 protected:
  void SetUp() override { SetProductDBFolder(ProgramDir()); }
  void TearDown() override { SetProductDBFolder(""); }
};

// Flattens a list into key and value pairs in list order. Comparing the vectors therefore checks
// the order and the number of items as well as their texts.
std::vector<std::pair<std::string, std::string>> Pairs(const TMitatList& list) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const TMitatItem& item : list) out.emplace_back(item.Key, item.Value);
  return out;
}

using PairList = std::vector<std::pair<std::string, std::string>>;

}  // namespace

TEST_F(MitatCatalogue, ALoadWithoutReaderReadsTheProductsDimensionsAndClosesTheSeries) {
  // The source records of product 2201 by letter, kind and key; the liquid
  // coolers' own letter is "l", so the records of letter "r" stay out.
  const auto m1 = kdtest::SourceRowsWhere(kdtest::SourceTable("series", 22, "M1"), "1200", "2201");
  // Gives the value (1623) of the first record that matches letter (1611), kind (1620) and key
  // (1621). A missing record is reported with ADD_FAILURE, because the fatal assertions return
  // nothing and cannot stand in a lambda that returns a string; the empty string only lets the
  // test go on.
  auto value = [&](const char* letter, const char* kind, const char* key) {
    for (const auto& r : m1) {
      if (r.at("1611") == letter && r.at("1620") == kind && r.at("1621") == key) return r.at("1623");
    }
    ADD_FAILURE() << letter << " " << kind << " " << key;
    return std::string();
  };
  TOrbisDBMitat1 m;
  ASSERT_EQ(m.Load(nullptr, 2201, 22), 0);
  // Only one series can be open at a time, and a second reader's load is refused meanwhile. A
  // series left open here would block the loads that follow.
  EXPECT_EQ(TOrbisDB2::OpenHandle(), -1) << "the series is closed again";
  EXPECT_EQ(m.Reader(), nullptr);
  EXPECT_EQ(m.Series(), 22);
  EXPECT_EQ(m.TextA(), value("b", "2", "A"));
  EXPECT_EQ(m.TextB(), value("b", "2", "B"));
  EXPECT_EQ(m.TextC(), value("b", "2", "C"));
  EXPECT_EQ(m.TextD(), value("b", "2", "D"));
  EXPECT_EQ(m.TextE(), value("b", "2", "E"));
  EXPECT_EQ(m.TextP(), "1");
  EXPECT_EQ(m.PValue(), 1);
  EXPECT_EQ(m.TextK(), value("l", "6", "@k"));
  EXPECT_EQ(m.TextQ(), value("b", "I", "@q"));
  EXPECT_EQ(m.TextR(), value("b", "I", "@r"));
  EXPECT_EQ(Pairs(m.List1()), (PairList{{"A", m.TextA()}, {"B", m.TextB()}, {"C", m.TextC()}, {"D", m.TextD()},
                                        {"E", m.TextE()}}));
  // "@k" and "K1" are both records of kind 6, but the one with the "@" key fills TextK and does
  // not appear in the list. "@V" and List4 share kind E in the same way.
  EXPECT_EQ(Pairs(m.List2()), (PairList{{"K1", value("l", "6", "K1")}})) << "not the other hand's K1";
  EXPECT_EQ(Pairs(m.List3()), (PairList{{"F", value("b", "A", "F")}}));
  EXPECT_EQ(m.TextV(), value("l", "E", "@V"));
  EXPECT_EQ(Pairs(m.List4()), (PairList{{"Un", value("l", "E", "Un")}, {"Im", value("l", "E", "Im")}}))
      << "the fans' electrical data (an impeller fan's nominal input is the program's, from its motor)";

  const auto m2 = kdtest::SourceRowsWhere(
      kdtest::SourceRowsWhere(kdtest::SourceTable("series", 22, "M2"), "1200", "2201"), "1117", "8");
  // Stops the test before m2[0] and m2[1] are read below. The records were narrowed to 1117 = 8,
  // the value given to Load as its last argument.
  ASSERT_EQ(m2.size(), 2u);
  TOrbisDBMitat2 w;
  ASSERT_EQ(w.Load(nullptr, 2201, 22, 8), 0);
  EXPECT_EQ(w.TextM(), m2[0].at("1623"));
  EXPECT_EQ(Pairs(w.List()), (PairList{{"Po", m2[1].at("1623")}})) << "the fans' input at the variant's air flow in air of +20 C";
}

TEST_F(MitatCatalogue, ALoadThroughAReaderKeepsItAndCopiesShareIt) {
  TOrbisDB2 db;
  ASSERT_EQ(db.Load(22, 2), 0);
  TOrbisDBMitat1 m;
  ASSERT_EQ(m.Load(&db, 2201, 22), 0);
  EXPECT_TRUE(db.IsLoaded()) << "a given reader stays loaded";
  EXPECT_EQ(m.Reader(), &db);
  std::unique_ptr<TOrbisDBMitat1> copy = m.Copy();
  // Loading a product that has no records clears m while the copy is alive. The copy must still
  // show "1500" and five items, so it holds its own values and shares nothing but the reader
  // pointer.
  m.Load(&db, 999999, 22);
  EXPECT_EQ(m.TextA(), "--");
  EXPECT_EQ(m.Count1(), 0);
  EXPECT_EQ(copy->Reader(), &db);
  EXPECT_EQ(copy->TextA(), "1500");
  EXPECT_EQ(copy->Count1(), 5);
  TMitatItem item;
  // Indexes start at 0: with five items, 4 is the last one, "E", and 5 is past the end. A failed
  // call also empties the item, so the "E" of the call before does not linger in it.
  EXPECT_TRUE(copy->GetItem1(4, item));
  EXPECT_EQ(item.Key, "E");
  EXPECT_FALSE(copy->GetItem1(5, item));
  EXPECT_TRUE(item.Key.empty());
  copy.reset();
  EXPECT_TRUE(db.IsLoaded()) << "a copy does not own the reader";
}

// ---------------------------------------------------------------------------
// A fixture series with every kind of record, built into series 5 (letter
// "l") and series 6 (letter "r").

namespace {

class MitatFixture : public ::testing::Test {
 protected:
  // Runs once for the whole suite, as the tests only read the built files. The process id in the
  // folder name keeps parallel runs apart, and remove_all clears what an earlier run with the same
  // id may have left.
  static void SetUpTestSuite() {
    folder_ = fs::temp_directory_path() / ("kd_mitat_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "DevDB");
    const std::string fixtures = KD_DATA_FIXTURES;
    // The builder takes the dictionary source and its output, then pairs of source folder and data
    // file. Both series come from the same "mitat" source, so differences between them in the
    // tests come from the series number and not from the records.
    const std::string command = std::string(KD_DATABUILD) + " " + fixtures + "/mitat.dict " +
                                (folder_ / "AkDatab.DDX").string() + " " + fixtures + "/mitat " +
                                (folder_ / "DevDB/AkSarj05.db").string() + " " + fixtures +
                                "/mitat " + (folder_ / "DevDB/AkSarj06.db").string();
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  static void TearDownTestSuite() { fs::remove_all(folder_); }
  void SetUp() override { SetProductDBFolder(folder_.string()); }
  void TearDown() override { SetProductDBFolder(""); }
  static fs::path folder_;
};
fs::path MitatFixture::folder_;

}  // namespace

TEST_F(MitatFixture, RecordsAreSortedByKindAndFilteredByTheSeriesLetter) {
  TOrbisDBMitat1 left;
  ASSERT_EQ(left.Load(nullptr, 10, 5), 0);
  EXPECT_EQ(Pairs(left.List1()), (PairList{{"A", "1500"}, {"H1", "700"}, {"W", "640"}}))
      << "an empty letter counts, the other hand's does not";
  EXPECT_EQ(left.TextA(), "1500");
  // 640 is the value listed under "W", and 700 below is that of "H1": these keys fill TextB and
  // TextD here, where the catalogue product has "B" and "D".
  EXPECT_EQ(left.TextB(), "640");
  // The source does have a "C" record, 999, but it counts for series 6 only, as the right-hand
  // list below shows.
  EXPECT_EQ(left.TextC(), "--");
  EXPECT_EQ(left.TextD(), "700");
  EXPECT_EQ(left.TextE(), "--");
  EXPECT_EQ(left.TextP(), "3");
  EXPECT_EQ(left.PValue(), 3);
  EXPECT_EQ(left.TextK(), "M12");
  EXPECT_EQ(Pairs(left.List2()), (PairList{{"K1", "750"}}));
  EXPECT_EQ(Pairs(left.List3()), (PairList{{"F", "1310"}}));
  EXPECT_EQ(left.TextV(), "18.8");
  // The lists are not sorted by key: "45" would come before "G1" if they were.
  EXPECT_EQ(Pairs(left.List4()), (PairList{{"G1", "1100"}, {"45", "x45 mm"}}));
  EXPECT_EQ(left.TextQ(), "2");
  EXPECT_EQ(left.TextR(), "400");

  TOrbisDBMitat1 right;
  ASSERT_EQ(right.Load(nullptr, 10, 6), 0);
  EXPECT_EQ(Pairs(right.List1()), (PairList{{"A", "1500"}, {"H1", "700"}, {"C", "999"}}));
  EXPECT_EQ(right.TextB(), "--");
  EXPECT_EQ(right.TextK(), "--");
  EXPECT_EQ(right.Count2(), 0);

  TOrbisDBMitat2 weights;
  ASSERT_EQ(weights.Load(nullptr, 10, 5, 8), 0);
  EXPECT_EQ(weights.TextM(), "294");
  EXPECT_EQ(Pairs(weights.List()), (PairList{{"W1", "29"}})) << "kind E of the letter only";
  std::unique_ptr<TOrbisDBMitat2> copy = weights.Copy();
  // Reuses the object for the other series and another last argument, 9. The old "W1" item must be
  // gone from it, while the copy taken before keeps the values and the series number of the first
  // load.
  ASSERT_EQ(weights.Load(nullptr, 10, 6, 9), 0);
  EXPECT_EQ(weights.TextM(), "300");
  EXPECT_EQ(weights.Count(), 0);
  EXPECT_EQ(copy->TextM(), "294");
  EXPECT_EQ(copy->Series(), 5);
  EXPECT_EQ(Pairs(copy->List()), (PairList{{"W1", "29"}}));
}

TEST_F(MitatFixture, APIntegerKeepsItsValueForAPTextThatIsNoInteger) {
  TOrbisDBMitat1 m;
  ASSERT_EQ(m.Load(nullptr, 20, 5), 0);
  EXPECT_EQ(m.TextP(), "4.5");
  // The text and the integer can differ: the text stays "4.5" as recorded while the integer is 4.
  // Code that needs the exact text has to use TextP.
  EXPECT_EQ(m.PValue(), 4);
  // A product without records leaves everything empty, the integer reset.
  ASSERT_EQ(m.Load(nullptr, 30, 5), 0);
  for (const std::string* t : {&m.TextA(), &m.TextB(), &m.TextC(), &m.TextD(), &m.TextE(),
                               &m.TextP(), &m.TextK(), &m.TextV(), &m.TextQ(), &m.TextR()})
    EXPECT_EQ(*t, "--");
  EXPECT_EQ(m.PValue(), 0);
  EXPECT_EQ(m.Count1() + m.Count2() + m.Count3() + m.Count4(), 0);
}

TEST_F(MitatFixture, AMissingSeriesLeavesTheListsEmpty) {
  TOrbisDBMitat1 m;
  // The suite builds series 5 and 6 only, so series 7 has no file. Load reports this by its return
  // code, and the fields still read as for a product without records.
  EXPECT_EQ(m.Load(nullptr, 10, 7), ProductDBFileMissing);
  EXPECT_EQ(m.TextA(), "--");
  EXPECT_EQ(m.Count1(), 0);
  TOrbisDBMitat2 w;
  EXPECT_EQ(w.Load(nullptr, 10, 7, 8), ProductDBFileMissing);
  EXPECT_EQ(w.TextM(), "--");
}

// The series number alone decides the letter: the listed series take "l", as 5 does in the fixture
// and 22 in the catalogue, and the others take "r". No database is needed for this.
TEST(MitatLetters, LeftHandSeries) {
  for (int s : {5, 7, 8, 14, 15, 16, 17, 22, 23, 24, 25, 27, 32, 33, 34, 35, 37, 39, 41, 43, 45, 47,
                49, 51, 53, 57, 59})
    EXPECT_TRUE(TOrbisDBMitat::LeftHandSeries(static_cast<uint8_t>(s))) << s;
  for (int s : {0, 1, 6, 9, 18, 26, 54, 58, 61}) EXPECT_FALSE(TOrbisDBMitat::LeftHandSeries(static_cast<uint8_t>(s))) << s;
  TOrbisDBMitat m;
  m.SetSeries(6);
  // Series 6 is not a left-hand one, so it takes "r" and refuses "l". The letter "b" counts for
  // either hand, as does a record whose letter is empty.
  EXPECT_TRUE(m.LetterAllowed('b'));
  EXPECT_TRUE(m.LetterAllowed('r'));
  EXPECT_FALSE(m.LetterAllowed('l'));
  EXPECT_TRUE(m.RecordLetterCounts(""));
}
