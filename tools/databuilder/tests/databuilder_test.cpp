// The data builder: sources in, a dictionary and a data file out that the
// engine opens and walks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "DataBuilder.h"
#include "Orbis.h"
#include "platform/Messages.h"

namespace {

namespace fs = std::filesystem;

const std::string kFixtures = KD_DATABUILDER_FIXTURES;

// Gives each test an empty scratch folder of its own, made before the body runs and removed with
// everything in it afterwards.
class DataBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process ID keeps runs going on at the same time apart, and the test name keeps the tests
    // of one process apart.
    dir_ = fs::temp_directory_path() / ("kddatabuild_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string File(const std::string& name) const { return (dir_ / name).string(); }
  // Makes the parent folder first, so a name like "t/LO.tsv" works. The temporary stream closes at
  // the end of its statement, so the text is on disk before the builder reads it.
  void Write(const std::string& name, const std::string& text) {
    fs::create_directories(fs::path(File(name)).parent_path());
    std::ofstream(File(name)) << text;
  }
  fs::path dir_;
};

// A null from oxcopyatt becomes "<absent>", which tells a missing attribute from an empty text.
// The buffer is read as a C string, so this suits text attributes only.
std::string Text(int16_t db, const uint8_t* record, int16_t attribute) {
  char buffer[64];
  return oxcopyatt(db, record, attribute, nullptr, buffer, sizeof buffer) ? buffer : "<absent>";
}

TEST_F(DataBuilderTest, BuildsADatabaseTheEngineWalks) {
  const auto d = databuilder::ReadDescription(kFixtures + "/sample.dict");
  // SetUp makes only the scratch folder, so the data file can be written only if the builder
  // creates "sub" itself.
  const std::string dictionary = File("SAMPLE.DDX"), data = File("sub/SAMPLE.DB");
  databuilder::WriteDictionary(d, dictionary);
  // The data file is built against the written dictionary, so WriteDictionary has to come first.
  databuilder::WriteDataFile(dictionary, databuilder::ReadTables(d, kFixtures + "/data"), data);

  // The dictionary is first opened without any data, and that handle is released before the pair
  // is opened together.
  const int16_t editing = ddx_opendatabase(dictionary.c_str(), 1);
  ASSERT_GE(editing, 0);
  EXPECT_EQ(ddx_attsymboltoID(editing, "Flow"), 1350);
  char symbol[22];
  EXPECT_STREQ(ddx_classIDtosymbol(editing, "PU", symbol), "Fan");
  EXPECT_EQ(ddx_datatypesize(editing, 1650), 10);
  ddx_releasedatabase(editing);

  const int16_t db = oxopendatabase(dictionary.c_str(), data.c_str(), 0);
  ASSERT_GE(db, 0);
  EXPECT_EQ(oxgetnrecs(db), 5);
  EXPECT_EQ(oxgetuserversID(db), 5);

  uint8_t* b1 = oxfindrec(db, "LO", "B1", 0);
  ASSERT_NE(b1, nullptr);
  EXPECT_EQ(Text(db, b1, 1550), "Kylm\xE4");  // stored in code page 1252
  int16_t count = 0;
  int16_t speeds[3] = {};
  // The buffer holds three 16-bit values, and count receives the number of elements, not of bytes.
  ASSERT_NE(oxcopyatt(db, b1, 1120, &count, speeds, sizeof speeds), nullptr);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(speeds[2], 3);
  float flow = 0;
  ASSERT_NE(oxcopyatt(db, b1, 1350, nullptr, &flow, 4), nullptr);
  EXPECT_FLOAT_EQ(flow, 1.5f);
  uint8_t made[4];
  ASSERT_NE(oxcopyatt(db, b1, 1270, nullptr, made, 4), nullptr);
  EXPECT_EQ(made[0], 3);
  EXPECT_EQ(made[1], 2);
  float place[3];
  ASSERT_NE(oxcopyatt(db, b1, 1460, nullptr, place, 12), nullptr);
  EXPECT_FLOAT_EQ(place[2], 3.0f);
  uint8_t pair[10];
  ASSERT_NE(oxcopyatt(db, b1, 1650, &count, pair, 10), nullptr);
  EXPECT_EQ(pair[0], 7);
  // The text part starts at byte 4 and is padded with zeros to 6 bytes, 10 in all as
  // ddx_datatypesize reports. The length is given to both strings because a plain C string would
  // stop after "abc" and miss the padding.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(pair) + 4, 6), std::string("abc\0\0\0", 6));
  oxreleaserec(b1);

  // Empty cells leave the attribute out.
  uint8_t* b2 = oxfindrec(db, "LO", "B2", 0);
  ASSERT_NE(b2, nullptr);
  EXPECT_EQ(Text(db, b2, 1120), "<absent>");
  oxreleaserec(b2);

  // Member walk over the fans; the table rule's class and code pages.
  std::string fans;
  // The next member is looked up from the current record, so the current one is released only
  // after that.
  for (uint8_t* r = oxfirstmember(db, "PU"); r; ) {
    fans += Text(db, r, 1550) + "|";
    uint8_t* next = oxnextmember(db, r);
    oxreleaserec(r);
    r = next;
  }
  // The second fan has no 1550 text. Comparing the whole string checks the number of members and
  // their order too.
  EXPECT_EQ(fans, "Fan one|<absent>|");
  uint8_t* note = oxfindrec(db, "NT", "N1", 0);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(Text(db, note, 1551), "\xD0\xF3\xF1\xF1\xEA\xE8\xE9");  // "Русский" in 1251
  oxreleaserec(note);
  oxclosedatabase(db);
}

TEST_F(DataBuilderTest, SourceFaultsNameTheirLine) {
  Write("d.dict", "name T\nclasslength 2\nobjectlength 4\nattribute 1220 Count\n");
  const auto d = databuilder::ReadDescription(File("d.dict"));
  struct Case {
    const char* table;
    const char* message;
  };
  const Case cases[] = {
      {"id\tCount\nA\tx\n", "LO.tsv:2: not an integer in range: \"x\""},
      {"id\tNope\n", "LO.tsv:1: unknown column \"Nope\""},
      {"id\tCount\nTOOLONG\t1\n", "LO.tsv:2: object ID longer than 4"},
      {"Count\n1\n", "LO.tsv:2: a row needs its id"},
      {"id\tCount\nA\t1\nA\t2\n", "LO.tsv:3: this key is given twice"},
  };
  for (const Case& c : cases) {
    // Clears the table of the case before, so that each fault comes from its own input.
    fs::remove_all(File("t"));
    Write("t/LO.tsv", c.table);
    try {
      // The whole build stands inside the try, so a fault counts whether it is raised while
      // reading the tables or while writing.
      databuilder::WriteDictionary(d, File("T.DDX"));
      databuilder::WriteDataFile(File("T.DDX"), databuilder::ReadTables(d, File("t")), File("T.DB"));
      ADD_FAILURE() << "no fault for " << c.table;
    } catch (const databuilder::SourceError& e) {
      EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;
    }
  }
  Write("bad.dict", "name T\nattribute 1075 Odd\n");
  // This fault has to come from the description alone, before any table is read.
  EXPECT_THROW(databuilder::ReadDescription(File("bad.dict")), databuilder::SourceError);
}

// Adds a description with three languages and numeric IDs. Its table rule names the columns, so
// the tables have no header row: each line is the number, then English, Finnish and Russian, the
// last stored in code page 1251.
class WordingsTest : public DataBuilderTest {
 protected:
  void SetUp() override {
    // The base class makes the scratch folder that Write needs.
    DataBuilderTest::SetUp();
    Write("lang.dict",
          "name L\nidkind numeric\nclass A0 TEXTS\n"
          "wordings 1512 English 1510 Finnish 1528 Russian\n"
          "table *.tsv class A0 columns id 1512 1510 1528:1251\n");
  }
  // Builds the folder t/ with the one table; the fault's message, or "".
  std::string Build(const std::string& table) {
    fs::remove_all(File("t"));
    Write("t/texts.tsv", table);
    try {
      const auto d = databuilder::ReadDescription(File("lang.dict"));
      databuilder::WriteDictionary(d, File("L.DDX"));
      databuilder::WriteDataFile(File("L.DDX"), databuilder::ReadTables(d, File("t")), File("L.DB"));
    } catch (const databuilder::SourceError& e) {
      return e.message;
    }
    return "";
  }
};

TEST_F(WordingsTest, TheSameMarkTakesTheFirstLanguagesTextIntoEachCodePage) {
  // Text 14 passes because "%%" is no placeholder, which leaves one "%s" in each language. Text 15
  // checks that a percent sign before a space is plain text, although printf would read the "% e"
  // of "50 % enemmän" as a conversion.
  ASSERT_EQ(Build("# codes and units\n7\tR404A (°C)\t=\t=\n8\tFan\tPuhallin\tВентилятор\n"
                  "14\t100 %% of %s\t%s: 100 %%\t%s: 100 %%\n15\t50 % more\t50 % enemmän\tна 50 % больше\n"),
            "");
  const int16_t db = oxopendatabase(File("L.DDX").c_str(), File("L.DB").c_str(), 0);
  ASSERT_GE(db, 0);
  // With numeric IDs the key is the four bytes of the integer, not its digits as text, hence
  // variables whose address can be passed.
  const uint32_t seven = 7, eight = 8;
  uint8_t* r = oxfindrec(db, "A0", reinterpret_cast<const char*>(&seven), 0);
  ASSERT_NE(r, nullptr);
  // The literal is split because "\xB0C" would be read as one longer hex escape.
  EXPECT_EQ(Text(db, r, 1512), "R404A (\xB0" "C)");
  EXPECT_EQ(Text(db, r, 1510), "R404A (\xB0" "C)");
  EXPECT_EQ(Text(db, r, 1528), "R404A (\xB0" "C)");  // the degree sign is 0xB0 in 1251 too
  oxreleaserec(r);
  r = oxfindrec(db, "A0", reinterpret_cast<const char*>(&eight), 0);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(Text(db, r, 1528), "\xC2\xE5\xED\xF2\xE8\xEB\xFF\xF2\xEE\xF0");
  oxreleaserec(r);
  oxclosedatabase(db);
}

TEST_F(WordingsTest, AMissingWordingStopsTheBuildNamingTextLineAndLanguage) {
  struct Case {
    const char* table;
    const char* message;
  };
  const Case cases[] = {
      {"1\tOne\tYksi\tОдин\n2\tTwo\tKaksi\n", "texts.tsv:2: text 2 has no Russian wording (the line has no cell for it)"},
      {"# c\n\n3\tThree\t\tТри\n", "texts.tsv:3: text 3 has no Finnish wording (cell 3 is empty)"},
      {"4\t\tNelj\u00e4\tЧетыре\n", "texts.tsv:1: text 4 has no English wording"},
      {"5\n", "texts.tsv:1: text 5 has no English wording"},
      {"6\t=\t=\t=\n", "texts.tsv:1: text 6: \"=\" stands for the English text"},
      {"9\tm\u00b3/s\t=\t=\n", "texts.tsv:1: \"m\u00b3/s\" holds a character that code page 1251 does not have"},
      {"10\tOK\tOK\t\u041e\u041a\u2192\n", "code page 1251 does not have"},
      {"11\t%s of %d\t%d / %s\t%s из %d\n",
       "texts.tsv:1: text 11: the Finnish wording has the format placeholders \"%d %s\" where the English text has "
       "\"%s %d\""},
      {"12\tRange %s...%5.1f W\t%s...%5.1f W\t%s...%.1f Вт\n", "the Russian wording has the format placeholders"},
      {"13\t%ld pcs\t%ld kpl\t%d шт.\n", "the Russian wording has the format placeholders \"%d\""},
  };
  for (const Case& c : cases) {
    const std::string message = Build(c.table);
    EXPECT_NE(message.find(c.message), std::string::npos) << c.table << " gave: " << message;
  }
  // The message tells the author what to write.
  const std::string message = Build("2\tTwo\tKaksi\n");
  EXPECT_NE(message.find("number, English, Finnish, Russian"), std::string::npos) << message;
  EXPECT_NE(message.find("or \"=\""), std::string::npos) << message;
}

}  // namespace
