// Dimension records of the sample catalogue and of a small fixture series.
#include "POrbisDBMitat.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "POrbisDB.h"

namespace fs = std::filesystem;

namespace {

std::string ProgramDir() {
  const char* dir = std::getenv("KD_PROGRAM_DIR");
  return dir && *dir ? dir : KD_PROGRAM_FOLDER;
}

class MitatCatalogue : public ::testing::Test {
 protected:
  void SetUp() override { SetProductDBFolder(ProgramDir()); }
  void TearDown() override { SetProductDBFolder(""); }
};

std::vector<std::pair<std::string, std::string>> Pairs(const TMitatList& list) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const TMitatItem& item : list) out.emplace_back(item.Key, item.Value);
  return out;
}

using PairList = std::vector<std::pair<std::string, std::string>>;

}  // namespace

TEST_F(MitatCatalogue, ALoadWithoutReaderReadsTheProductsDimensionsAndClosesTheSeries) {
  TOrbisDBMitat1 m;
  ASSERT_EQ(m.Load(nullptr, 2201, 22), 0);
  EXPECT_EQ(TOrbisDB2::OpenHandle(), -1) << "the series is closed again";
  EXPECT_EQ(m.Reader(), nullptr);
  EXPECT_EQ(m.Series(), 22);
  EXPECT_EQ(m.TextA(), "1500");
  EXPECT_EQ(m.TextB(), "1250");
  EXPECT_EQ(m.TextC(), "1100");
  EXPECT_EQ(m.TextD(), "950");
  EXPECT_EQ(m.TextE(), "620");
  EXPECT_EQ(m.TextP(), "2");
  EXPECT_EQ(m.PValue(), 2);
  EXPECT_EQ(m.TextK(), "M10");
  EXPECT_EQ(m.TextQ(), "2");
  EXPECT_EQ(m.TextR(), "400");
  EXPECT_EQ(Pairs(m.List1()),
            (PairList{{"A", "1500"}, {"B", "1250"}, {"C", "1100"}, {"D", "950"}, {"E", "620"}}));
  EXPECT_EQ(Pairs(m.List2()), (PairList{{"K1", "750"}}));
  EXPECT_EQ(Pairs(m.List3()), (PairList{{"F", "1310"}}));
  EXPECT_EQ(m.TextV(), "18.8");
  EXPECT_EQ(Pairs(m.List4()), (PairList{{"G1", "1100"}}));

  TOrbisDBMitat2 w;
  ASSERT_EQ(w.Load(nullptr, 2201, 22, 8), 0);
  EXPECT_EQ(w.TextM(), "294");
  EXPECT_EQ(Pairs(w.List()), (PairList{{"W1", "29"}}));
}

TEST_F(MitatCatalogue, ALoadThroughAReaderKeepsItAndCopiesShareIt) {
  TOrbisDB2 db;
  ASSERT_EQ(db.Load(22, 2), 0);
  TOrbisDBMitat1 m;
  ASSERT_EQ(m.Load(&db, 2201, 22), 0);
  EXPECT_TRUE(db.IsLoaded()) << "a given reader stays loaded";
  EXPECT_EQ(m.Reader(), &db);
  std::unique_ptr<TOrbisDBMitat1> copy = m.Copy();
  m.Load(&db, 999999, 22);
  EXPECT_EQ(m.TextA(), "--");
  EXPECT_EQ(m.Count1(), 0);
  EXPECT_EQ(copy->Reader(), &db);
  EXPECT_EQ(copy->TextA(), "1500");
  EXPECT_EQ(copy->Count1(), 5);
  TMitatItem item;
  EXPECT_TRUE(copy->GetItem1(4, item));
  EXPECT_EQ(item.Key, "E");
  EXPECT_FALSE(copy->GetItem1(5, item));
  EXPECT_TRUE(item.Key.empty());
  copy.reset();
  EXPECT_TRUE(db.IsLoaded()) << "a copy does not own the reader";
}
