// Dictionary files: exact bytes, round trips, structured sizes, the older
// version, path resolution, binary-mode look-ups and the edit password.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DebugLog.h"
#include "Dictionary.h"
#include "Orbis.h"
#include "support/EngineFixture.h"

namespace {

using orbis::TAttEntry;
using orbis::TClassEntry;
using orbis::TDictionary;
using orbis::TMethodEntry;
using orbistest::ReadFileBytes;
using orbistest::WriteFileBytes;

// Fixture with the helpers that build in-memory dictionaries. Dictionaries live behind int16_t
// handles counted outside the fixture, so each test that creates or opens one releases it again; a
// handle left open would take a slot from later tests.
class DictionaryTest : public orbistest::EngineTest {
 protected:
  // Sets the editing flag directly on the object behind the handle. A freshly created dictionary
  // has the flag off, and ddx_savedatabase answers -1 until it is on.
  TDictionary* Editable(int16_t handle) {
    auto* d = static_cast<TDictionary*>(ddx_getdbptr(handle));
    EXPECT_NE(d, nullptr);
    d->editing = 1;
    return d;
  }
  // Builds one attribute entry. Size and flag may stay 0 when the number alone settles the size; a
  // text such as 201 needs its length, and flag 1 makes the size byte count for the whole
  // structure.
  static TAttEntry Att(int16_t number, const char* symbol, uint8_t size = 0, uint8_t flag = 0) {
    TAttEntry a;
    a.number = number;
    std::strncpy(a.symbol, symbol, sizeof a.symbol - 1);
    a.size = size;
    a.sizeFlag = flag;
    return a;
  }
  // A dictionary with attributes, a structure, classes and methods.
  int16_t Sample() {
    // Block size 1024, key kind 1, C 2, O 6 and user version 3; later tests check these values
    // after saving and reopening.
    const int16_t h = ddx_createdatabase("SAMPLE", 1024, 0, 1, 2, 6, 3);
    TDictionary* d = Editable(h);
    // Order matters: the entries numbered below 1000 belong to the structure before them. Pair
    // (1650) thus owns 212, 201 and 215, and 1651 ends it. The trailing 211 follows Fixed, whose
    // size is given and not summed.
    d->attributes = {Att(1550, "Name"), Att(1220, "Count"), Att(1650, "Pair"), Att(212, "first"),
                     Att(201, "label", 10), Att(215, "value"), Att(1651, "Fixed", 40, 1), Att(211, "a")};
    // Class IDs take four characters, padded with blanks. Look-ups accept and return them without
    // the padding, as "PU" or "LO".
    TClassEntry lo{{'L', 'O', ' ', ' '}, "Block"}, pu{{'P', 'U', ' ', ' '}, "Fan"};
    d->classes = {lo, pu};
    TMethodEntry m1{"Show", "show.exe", "%s", {'L', 'O', ' ', ' '}};
    // The class "*" makes Edit apply to every class, so it turns up in the list for LO as well.
    TMethodEntry m2{"Edit", "edit.exe", "-e", {'*', 0, 0, 0}};
    TMethodEntry m3{"Print", "print.exe", "", {'P', 'U', ' ', ' '}};
    d->methods = {m1, m2, m3};
    return h;
  }
};

TEST_F(DictionaryTest, EmptyDictionaryFileBytes) {
  const int16_t h = ddx_createdatabase("KD", 1024, 0, 1, 2, 6, 7);
  ASSERT_GE(h, 0);
  // A created dictionary is not in editing mode and cannot be saved.
  EXPECT_EQ(ddx_savedatabase(h, dir_.File("E.DDX").c_str()), -1);
  EXPECT_EQ(messages_.Texts().back(), "Cannot save DDX in binary mode!!");
  Editable(h);
  ASSERT_EQ(ddx_savedatabase(h, dir_.File("E.DDX").c_str()), 0);
  // 70 bytes are a 64-byte header followed by three 2-byte counts, all zero because there are no
  // attributes, classes or methods.
  std::vector<uint8_t> expected(70, 0);
  // The first byte is the format version. Saving writes 12; opening also accepts 11 but refuses
  // 13.
  expected[0] = 12;
  expected[4] = 'K';
  expected[5] = 'D';
  expected[20] = 2;                          // C
  expected[22] = 6;                          // O
  expected[26] = 0x00, expected[27] = 0x04;  // block size 1024
  expected[28] = 7;                          // user version
  expected[32] = 1;                          // key kind
  EXPECT_EQ(ReadFileBytes(dir_.File("E.DDX")), expected);
  ddx_releasedatabase(h);
}

TEST_F(DictionaryTest, RoundTripInEditingMode) {
  const int16_t h = Sample();
  // The trailing blanks are deliberate: the file must open below with "secret", so padding does
  // not count as part of the password.
  ASSERT_EQ(ddx_setpassword(h, "secret  "), 0);
  const std::string first = dir_.File("S.DDX"), second = dir_.File("S2.DDX");
  ASSERT_EQ(ddx_savedatabase(h, first.c_str()), 0);
  ddx_releasedatabase(h);

  // The password must be handed over before the open call, which has no parameter for it and takes
  // the pending one.
  ddx_initpassword("secret");
  const int16_t r = ddx_opendatabase(first.c_str(), 1);
  ASSERT_GE(r, 0);
  const TDictionary* d = static_cast<TDictionary*>(ddx_getdbptr(r));
  EXPECT_STREQ(d->name, "SAMPLE");
  EXPECT_EQ(d->blockSize, 1024);
  EXPECT_EQ(d->userVersion, 3);
  EXPECT_EQ(d->attributes.size(), 8u);
  EXPECT_EQ(d->classes.size(), 2u);
  EXPECT_EQ(d->methods.size(), 3u);
  // Opening with 1 turns editing on by itself, which is why the second save works without
  // Editable.
  EXPECT_EQ(d->editing, 1);
  // Structured sizes: members 4 + 10 + 4; the fixed one its own size byte.
  EXPECT_EQ(ddx_datatypesize(r, 1650), 18);
  EXPECT_EQ(ddx_attitemsize(r, 1651), 40);

  ASSERT_EQ(ddx_savedatabase(r, second.c_str()), 0);
  // Comparing whole files also covers what is not checked field by field above, such as method
  // texts and the stored password.
  EXPECT_EQ(ReadFileBytes(first), ReadFileBytes(second));
  ddx_releasedatabase(r);
}

TEST_F(DictionaryTest, LookupsInEditingModeAndBinaryMode) {
  const int16_t h = Sample();
  const std::string path = dir_.File("S.DDX");
  ASSERT_EQ(ddx_savedatabase(h, path.c_str()), 0);
  ddx_releasedatabase(h);

  const int16_t e = ddx_opendatabase(path.c_str(), 1);
  ASSERT_GE(e, 0);
  char text[64];
  // Symbols are matched without regard to case: "count" finds "Count".
  EXPECT_EQ(ddx_attsymboltoID(e, "count"), 1220);
  EXPECT_EQ(ddx_attsymboltoID(e, "first"), 0);  // members are below 1000
  // The sign of the number is ignored, so -1550 finds attribute 1550.
  EXPECT_STREQ(ddx_attIDtosymbol(e, -1550, text), "Name");
  EXPECT_STREQ(ddx_attIDtosymbol(e, 1999, text), "?");
  EXPECT_STREQ(ddx_classIDtosymbol(e, "PU", text), "Fan");
  EXPECT_STREQ(ddx_classIDtosymbol(e, "XX", text), "?");
  EXPECT_STREQ(ddx_classsymboltoID(e, "BLOCK", text), "LO");
  // A failed search returns null and also empties the buffer, so no earlier result is left in it.
  EXPECT_EQ(ddx_classsymboltoID(e, "none", text), nullptr);
  EXPECT_STREQ(text, "");
  char t1[14], t2[14];
  ASSERT_EQ(ddx_getmethodinfo(e, "show", t1, t2), 0);
  EXPECT_STREQ(t1, "show.exe");
  EXPECT_STREQ(t2, "%s");
  EXPECT_EQ(ddx_getmethodinfo(e, "nothing", t1, t2), -1);
  // LO gets its own method Show and the "*" method Edit, but not Print, which belongs to PU.
  EXPECT_EQ(ddx_getmethodlist(e, "LO", text, sizeof text), 2);
  EXPECT_STREQ(text, "Show|Edit|");
  // Asking for "*" lists the methods of all classes, not just those stored under "*".
  EXPECT_EQ(ddx_getmethodlist(e, "*", text, sizeof text), 3);
  EXPECT_STREQ(text, "Show|Edit|Print|");
  // Every name counts as 11 characters against the room.
  EXPECT_EQ(ddx_getmethodlist(e, "*", text, 22), 2);
  // A room of 22 is exactly 2 x 11, so two names fit and the third, which would need 33, is
  // dropped. The return value counts the names written.
  EXPECT_STREQ(text, "Show|Edit|");
  // 10 is less than the 11 charged for one name, so nothing is listed, although "Show|" is just
  // five characters long.
  EXPECT_EQ(ddx_getmethodlist(e, "*", text, 10), 0);
  ASSERT_EQ(ddx_makemask(e, text), 0);
  EXPECT_STREQ(text, "SAMPLE|SAMPLE|");

  std::vector<std::string> listed;
  // The list target is a context pointer with two callbacks, one to clear and one to append. Here
  // they work on the vector, so the test sees exactly what a list would receive.
  OxListTarget list{&listed, [](void* c, int16_t) { static_cast<std::vector<std::string>*>(c)->clear(); },
                    [](void* c, int16_t, const char* s) { static_cast<std::vector<std::string>*>(c)->push_back(s); }};
  // This old entry must be gone after the fill, which shows that the target is cleared before it
  // is filled.
  listed = {"old"};
  // Four of the eight attributes are listed; the members 212, 201, 215 and 211 are left out
  // because they are below 1000.
  EXPECT_EQ(ddx_fillattlist(e, &list, 0), 4);
  EXPECT_EQ(listed, (std::vector<std::string>{"Name", "Count", "Pair", "Fixed"}));
  EXPECT_EQ(ddx_fillclasslist(e, &list, 1), 2);
  EXPECT_EQ(listed, (std::vector<std::string>{"Block", "Fan"}));
  ddx_releasedatabase(e);

  // Binary mode keeps only the layout and the registered structures.
  const int16_t b = ddx_opendatabase(path.c_str(), 0);
  ASSERT_GE(b, 0);
  // Symbols are not kept in this mode, so an existing name answers 0 just like an unknown one.
  EXPECT_EQ(ddx_attsymboltoID(b, "Count"), 0);
  EXPECT_STREQ(ddx_attIDtosymbol(b, 1550, text), "?");
  EXPECT_STREQ(ddx_classIDtosymbol(b, "LO", text), "?");
  // The size was worked out on loading, so 18 is still known although the member entries are gone.
  EXPECT_EQ(ddx_datatypesize(b, 1650), 18);
  EXPECT_EQ(ddx_savedatabase(b, dir_.File("B.DDX").c_str()), -1);
  int16_t idKind, keyKind, c, o;
  ASSERT_EQ(ddx_getIDinfo(b, &idKind, &keyKind, &c, &o), 0);
  EXPECT_EQ(keyKind, 1);
  EXPECT_EQ(c, 2);
  EXPECT_EQ(o, 6);
  ddx_releasedatabase(b);

  // A bad handle answers "?" and reports itself.
  messages_.Clear();
  // No dictionary is open under 29 at this point. The caller still gets a usable text, and the
  // error goes out as a message.
  EXPECT_STREQ(ddx_attIDtosymbol(29, 1550, text), "?");
  EXPECT_EQ(messages_.Texts().back(), "Erroneous databasehandle");
}

TEST_F(DictionaryTest, StructuredSizeFromMembersOrFixed) {
  TDictionary d;
  d.attributes = {Att(1650, "S"), Att(201, "t", 7), Att(216, "d"), Att(1651, "F", 40, 1), Att(212, "i"),
                  Att(1652, "Small"), Att(210, "b"), Att(1220, "plain"), Att(211, "after a plain one")};
  // Works on a bare TDictionary without a handle. It goes by the order of the attributes and fills
  // datatypes with one entry per structure.
  ASSERT_EQ(orbis::RegisterStructuredTypes(d), 0);
  // S, F and Small are registered. The attribute 1220 is not, although 211 follows it: a member
  // behind an attribute does not make it a structure.
  ASSERT_EQ(d.datatypes.size(), 3u);
  EXPECT_EQ(d.datatypes[0].size, 15);  // 7 + 8
  // The flag makes the size byte final, so the member 212 that follows adds nothing to the 40.
  EXPECT_EQ(d.datatypes[1].size, 40);
  EXPECT_EQ(d.datatypes[2].size, 1);  // members end at the next attribute numbered 1000 or more
}

TEST_F(DictionaryTest, Version11KeyKindAndNoPassword) {
  // A 64-byte header, the attribute count, one 26-byte attribute entry, and the two zero counts
  // for classes and methods: 96 bytes.
  std::vector<uint8_t> bytes(64 + 2 + 26 + 2 + 2, 0);
  bytes[0] = 11;
  std::memcpy(bytes.data() + 4, "OLD", 3);
  // Version 11 has no key kind of its own; it is derived from the value at offset 18. A negative
  // one gives kind 2, while the 8 used further down gives kind 1.
  const int16_t numeric = -4;
  std::memcpy(bytes.data() + 18, &numeric, 2);
  bytes[20] = 2;
  bytes[22] = 4;
  bytes[27] = 2;       // block size 512
  bytes[32] = 0x77;    // no meaning in version 11
  bytes[64] = 1;       // one attribute entry
  bytes[66] = 0x8C;    // 1420
  bytes[67] = 0x05;
  // The entry starts at 66, so 90 and 91 are its last two bytes. Both must read back as 0.
  bytes[90] = 9;       // size bytes are ignored in version 11
  bytes[91] = 1;
  const std::string path = dir_.File("OLD.DDX");
  WriteFileBytes(path, bytes);
  const int16_t h = ddx_opendatabase(path.c_str(), 1);
  ASSERT_GE(h, 0);
  const TDictionary* d = static_cast<TDictionary*>(ddx_getdbptr(h));
  EXPECT_EQ(d->keyKind, 2);
  EXPECT_EQ(d->blockSize, 512);
  EXPECT_EQ(d->password[0], 0);
  ASSERT_EQ(d->attributes.size(), 1u);
  EXPECT_EQ(d->attributes[0].size, 0);
  EXPECT_EQ(d->attributes[0].sizeFlag, 0);
  ddx_releasedatabase(h);

  bytes[18] = 8, bytes[19] = 0;  // text IDs: key kind 1
  WriteFileBytes(path, bytes);
  const int16_t t = ddx_opendatabase(path.c_str(), 1);
  ASSERT_GE(t, 0);
  EXPECT_EQ(static_cast<TDictionary*>(ddx_getdbptr(t))->keyKind, 1);
  ddx_releasedatabase(t);
}

TEST_F(DictionaryTest, DamagedFilesAreRefusedWithoutLeakingHandles) {
  const int16_t h = Sample();
  const std::string path = dir_.File("S.DDX");
  ASSERT_EQ(ddx_savedatabase(h, path.c_str()), 0);
  ddx_releasedatabase(h);
  const std::vector<uint8_t> good = ReadFileBytes(path);
  // Every refused open below must bring the count back to this value, otherwise repeated failures
  // would use up the handles.
  const int before = orbis::CountDictionaries();

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int16_t expected;
  };
  std::vector<uint8_t> negative = good;
  negative[64] = 0xFF, negative[65] = 0xFF;  // attribute count -1
  std::vector<uint8_t> version = good;
  version[0] = 13;
  // Version 13 has to stay last, because the message check after the loop looks at the latest
  // message.
  const Case cases[] = {
      {"header cut", {good.begin(), good.begin() + 40}, -1},
      {"table cut", {good.begin(), good.end() - 5}, -1},
      {"negative count", negative, -1},
      {"empty", {}, -1},
      {"version 13", version, -1},
  };
  for (const Case& c : cases) {
    WriteFileBytes(path, c.bytes);
    EXPECT_EQ(ddx_opendatabase(path.c_str(), 1), c.expected) << c.what;
    EXPECT_EQ(orbis::CountDictionaries(), before) << c.what;
  }
  EXPECT_EQ(messages_.Texts().back(), "Dictionary version not compatible!");
  // A missing file answers -7, which sets it apart from a damaged one with -1.
  EXPECT_EQ(ddx_opendatabase(dir_.File("none.DDX").c_str(), 0), -7);
}

TEST_F(DictionaryTest, PasswordGuardsOnlyEditingMode) {
  // This handle stays open through the whole test, because the same dictionary is saved again
  // later with its password removed.
  const int16_t h = Sample();
  ASSERT_EQ(ddx_setpassword(h, "pw"), 0);
  const std::string path = dir_.File("P.DDX");
  ASSERT_EQ(ddx_savedatabase(h, path.c_str()), 0);
  const int before = orbis::CountDictionaries();
  EXPECT_EQ(ddx_opendatabase(path.c_str(), 1), -2);  // no pending password
  EXPECT_EQ(orbis::CountDictionaries(), before);
  ddx_initpassword("PW");
  EXPECT_EQ(ddx_opendatabase(path.c_str(), 1), -2);  // case matters
  ddx_initpassword("pw");
  const int16_t e = ddx_opendatabase(path.c_str(), 1);
  EXPECT_GE(e, 0);
  EXPECT_EQ(ddx_opendatabase(path.c_str(), 1), -2);  // the pending password was used up
  // No password is pending at this point, yet binary mode opens the file.
  const int16_t b = ddx_opendatabase(path.c_str(), 0);
  EXPECT_GE(b, 0);
  // An empty text clears the password.
  ASSERT_EQ(ddx_setpassword(h, ""), 0);
  // Clearing the password changes the dictionary in memory; the file opens freely only once it has
  // been saved again.
  ASSERT_EQ(ddx_savedatabase(h, path.c_str()), 0);
  const int16_t open = ddx_opendatabase(path.c_str(), 1);
  EXPECT_GE(open, 0);
  for (int16_t x : {h, e, b, open}) ddx_releasedatabase(x);
}

TEST_F(DictionaryTest, ThirtyHandles) {
  std::vector<int16_t> handles;
  for (int i = 0; i < 30; ++i) {
    const int16_t x = ddx_createdatabase("X", 512, 0, 1, 2, 4, 0);
    if (x >= 0) handles.push_back(x);
  }
  // With thirty dictionaries open the table is full, so one more is refused with -1 and a message.
  EXPECT_EQ(ddx_createdatabase("Y", 512, 0, 1, 2, 4, 0), -1);
  EXPECT_EQ(messages_.Texts().back(), "Too many files");
  for (int16_t x : handles) ddx_releasedatabase(x);
}

TEST_F(DictionaryTest, OpenDatabaseResolvesTheDictionaryPath) {
  const int16_t h = Sample();
  const std::string folder = dir_.Path();
  const std::string data = dir_.File("ABCDEFG.XY");
  WriteFileBytes(data, {});
  // For ABCDEFG.XY the fallback name is ABCDE plus XY, hence ABCDEXY.DDX. XY.DDX does not exist
  // yet, so the first open has to use the fallback.
  ASSERT_EQ(ddx_savedatabase(h, dir_.File("ABCDEXY.DDX").c_str()), 0);
  // No dictionary given: XY.DDX first, then the 5-character stem and XY.
  int16_t db = oxopendatabase(nullptr, data.c_str(), 0);
  ASSERT_GE(db, 0);
  EXPECT_EQ(oxclosedatabase(db), 0);
  ASSERT_EQ(ddx_savedatabase(h, dir_.File("XY.DDX").c_str()), 0);
  auto* d = static_cast<TDictionary*>(ddx_getdbptr(h));
  // XY.DDX was saved with user version 3. Marking the fallback with 99 afterwards makes it visible
  // which of the two files was opened.
  d->userVersion = 99;
  ASSERT_EQ(ddx_savedatabase(h, dir_.File("ABCDEXY.DDX").c_str()), 0);
  db = oxopendatabase("", data.c_str(), 0);
  ASSERT_GE(db, 0);
  EXPECT_EQ(oxgetuserversID(db) == 99, false);  // XY.DDX won
  oxclosedatabase(db);
  // A given name is taken as it stands, else in the data file's folder.
  ASSERT_EQ(ddx_savedatabase(h, dir_.File("OWN.DDX").c_str()), 0);
  db = oxopendatabase("OWN.DDX", data.c_str(), 0);
  ASSERT_GE(db, 0);
  oxclosedatabase(db);
  messages_.Clear();
  EXPECT_EQ(oxopendatabase("MISSING.DDX", data.c_str(), 0), -7);
  // The message repeats the name as the caller gave it, without the folder that was searched.
  EXPECT_EQ(messages_.Texts().back(), "File not found\r\nMISSING.DDX");
  // A missing data file: -7 without create, and no handle left in use.
  const int before = orbis::CountDictionaries();
  EXPECT_EQ(oxopendatabase("OWN.DDX", dir_.File("NEW.XY").c_str(), 0), -7);
  EXPECT_EQ(orbis::CountDictionaries(), before);
  db = oxopendatabase("OWN.DDX", dir_.File("NEW.XY").c_str(), 1);
  ASSERT_GE(db, 0);
  // With create set to 1, a new data file starts with four blocks of the dictionary's block size,
  // 4 x 1024 bytes, and holds no records.
  EXPECT_EQ(ReadFileBytes(dir_.File("NEW.XY")).size(), 4u * 1024);
  EXPECT_EQ(oxgetnrecs(db), 0);
  oxclosedatabase(db);
  EXPECT_EQ(orbis::CountDictionaries(), before);  // the file owned its dictionary
  // A virtual data file.
  db = oxopendatabase(dir_.File("OWN.DDX").c_str(), nullptr, 0);
  ASSERT_GE(db, 0);
  oxclosedatabase(db);
  ddx_releasedatabase(h);
}

TEST_F(DictionaryTest, OpenDatabaseLogsTheDictionaryAsGiven) {
  const int16_t h = Sample();
  const std::string data = dir_.File("LOGGED.XY");
  WriteFileBytes(data, {});
  ASSERT_EQ(ddx_savedatabase(h, dir_.File("OWN.DDX").c_str()), 0);
  const std::string log = dir_.File("orbis.log");
  orbis::StartDebugLog(log);
  int16_t db = oxopendatabase("OWN.DDX", data.c_str(), 0);
  ASSERT_GE(db, 0);
  EXPECT_EQ(oxclosedatabase(db), 0);
  // Logging ends before the file is read back. The close above may add lines of its own, so just
  // the first line is compared.
  orbis::StopDebugLog();
  const std::vector<uint8_t> bytes = ReadFileBytes(log);
  const std::string text(bytes.begin(), bytes.end());
  // The dictionary appears as passed in, "OWN.DDX", and not as the path it was resolved to; the
  // data file appears with its full path.
  EXPECT_EQ(text.substr(0, text.find('\n')), "oxopendatabase:OWN.DDX::" + data);
  ddx_releasedatabase(h);
}

}  // namespace
