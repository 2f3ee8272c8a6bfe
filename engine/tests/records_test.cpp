// Record buffers and attribute items: byte layout, insert, replace, remove,
// copy, and the record exports over a file context.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Datatype.h"
#include "Dictionary.h"
#include "Errors.h"
#include "Orbis.h"
#include "RecordLayout.h"
#include "support/EngineFixture.h"

namespace {

using orbis::IdLayout;
using orbis::ItemRef;
using orbis::ItemWalk;

// A record buffer in a vector, grown through the insert's reallocation.
struct Buffer {
  // Starts with the bare ID area, 2 + C + O bytes. The IDs go to the fixed offsets 2 and 4, so the
  // constructor fits only a layout with a 2-byte class ID and a 4-byte object ID.
  explicit Buffer(IdLayout l) : layout(l) {
    bytes = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(l.IdArea()), 1));
    orbis::SetRecordLength(bytes, l.IdArea());
    std::memcpy(bytes + 2, "AB", 2);
    std::memcpy(bytes + 4, "OBJ1", 4);
  }
  ~Buffer() { std::free(bytes); }
  // Hands over the address of bytes, since a growing record may move. Pointers into the record are
  // stale after an insertion.
  int16_t Insert(int16_t att, const void* values, int32_t count) {
    return orbis::InsertItem(&bytes, layout, att, values, count, Sizes(), Realloc(), nullptr);
  }
  // A number without a known datatype gets size 0 here, which InsertItem refuses with -1.
  static orbis::ItemSizeFn Sizes() {
    return [](int16_t a) { return orbis::BuiltinDatatypeSize(orbis::DatatypeOfNumber(a, nullptr)); };
  }
  static orbis::ReallocFn Realloc() {
    return [](uint8_t* p, size_t n) { return static_cast<uint8_t*>(std::realloc(p, n)); };
  }
  int16_t Length() const { return orbis::RecordLength(bytes); }
  // Runs from the end of the ID area to the stored length, so bytes left over in the allocation
  // after a record shrinks are not compared.
  std::vector<uint8_t> Items() const { return {bytes + layout.IdArea(), bytes + Length()}; }
  IdLayout layout;
  uint8_t* bytes;
};

constexpr IdLayout kLayout{2, 4};  // C = 2, O = 4: items start at 8

// Low byte first, as in the record. Negative numbers work too: -1410 is 0xFA7E and gives 7E FA.
std::vector<uint8_t> Le16(int16_t v) {
  return {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>((v >> 8) & 0xFF)};
}

std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(RecordItems, ItemsAreLaidOutWithCountOnlyForTextAndArrays) {
  Buffer r(kLayout);
  EXPECT_EQ(r.Length(), 8);
  ASSERT_EQ(r.Insert(1550, "abc", 3), 0);  // text: 2 + 2 + 3
  EXPECT_EQ(r.Length(), 8 + 7);
  const int32_t v = 0x01020304;
  ASSERT_EQ(r.Insert(1220, &v, 1), 0);  // single int32: 2 + 4
  EXPECT_EQ(r.Length(), 8 + 7 + 6);
  const double five[5] = {1, 2, 3, 4, 5};
  ASSERT_EQ(r.Insert(1410, five, 5), 0);  // array of doubles: 2 + 2 + 40, number negated
  EXPECT_EQ(r.Length(), 8 + 7 + 6 + 44);

  std::vector<uint8_t> doubles(40);
  std::memcpy(doubles.data(), five, 40);
  // A negated number tells the reader that a count follows. Text always has a count and keeps its
  // positive number, while a single value has none, so 1220 is followed directly by its four
  // bytes.
  const std::vector<uint8_t> expected = Cat({Le16(1550), Le16(3), {'a', 'b', 'c'}, Le16(1220),
                                             {4, 3, 2, 1}, Le16(-1410), Le16(5), doubles});
  EXPECT_EQ(r.Items(), expected);
}

TEST(RecordItems, ReplaceKeepsPlaceAndAdjustsLength) {
  Buffer r(kLayout);
  const int16_t one = 7;
  ASSERT_EQ(r.Insert(1120, &one, 1), 0);
  ASSERT_EQ(r.Insert(1550, "0123456789", 10), 0);
  const uint8_t b = 9;
  ASSERT_EQ(r.Insert(1010, &b, 1), 0);
  const int16_t before = r.Length();
  ASSERT_EQ(r.Insert(1550, "wxyz", 4), 0);
  // Ten characters became four. Number and count keep their size, so the record shrinks by exactly
  // 6.
  EXPECT_EQ(r.Length(), before - 6);
  EXPECT_EQ(r.Items(), Cat({Le16(1120), Le16(7), Le16(1550), Le16(4), {'w', 'x', 'y', 'z'}, Le16(1010), {9}}));

  // Growing back, and a single value turning into an array, stay in place.
  const int16_t pair[2] = {1, 2};
  // The item grows from 2 + 2 bytes to 2 + 2 + 4, as a count and a second value are added. The
  // items behind it have to move up by 4 before it is written.
  ASSERT_EQ(r.Insert(1120, pair, 2), 0);
  EXPECT_EQ(r.Items(), Cat({Le16(-1120), Le16(2), Le16(1), Le16(2), Le16(1550), Le16(4),
                            {'w', 'x', 'y', 'z'}, Le16(1010), {9}}));

  // Remove: the following items move down; count 0 removes as well.
  EXPECT_EQ(orbis::RemoveItem(r.bytes, kLayout, 1550, Buffer::Sizes(), nullptr), 1);
  // RemoveItem tells the cases apart: 1 for an item removed, 0 for one not found.
  EXPECT_EQ(orbis::RemoveItem(r.bytes, kLayout, 1550, Buffer::Sizes(), nullptr), 0);
  ASSERT_EQ(r.Insert(1120, pair, 0), 0);
  EXPECT_EQ(r.Items(), Cat({Le16(1010), {9}}));
}

TEST(RecordItems, InsertRefusals) {
  Buffer r(kLayout);
  // Missing values are refused with -19 and a missing record, below, with -24.
  EXPECT_EQ(r.Insert(1220, nullptr, 1), -19);
  uint8_t* none = nullptr;
  const int32_t v = 1;
  EXPECT_EQ(orbis::InsertItem(&none, kLayout, 1220, &v, 1, Buffer::Sizes(), Buffer::Realloc(), nullptr), -24);
  // 1075 has no datatype: item size 0.
  EXPECT_EQ(r.Insert(1075, &v, 1), -1);
  // The longest record is 32000 bytes: 8 + 4 + 31988 fits, one more does not.
  std::vector<char> text(31989, 'x');
  // 8 bytes of IDs, 4 of number and count and 31989 of text make 32001, one over the limit. The
  // length check that follows shows that a refused insertion leaves the record as it was.
  EXPECT_EQ(r.Insert(1500, text.data(), 31989), -4);
  EXPECT_EQ(r.Length(), 8);
  EXPECT_EQ(r.Insert(1500, text.data(), 31988), 0);
  EXPECT_EQ(r.Length(), 32000);
}

TEST(RecordItems, MalformedItemsReadAsAbsent) {
  Buffer r(kLayout);
  ASSERT_EQ(r.Insert(1550, "abc", 3), 0);
  ItemRef item;
  ASSERT_EQ(orbis::FindItem(r.bytes, kLayout, 1550, Buffer::Sizes(), &item), ItemWalk::Found);
  EXPECT_EQ(item.count, 3);
  // The first item starts at 8, and its number and count take 2 bytes each, so the text begins at
  // 12.
  EXPECT_EQ(item.valueOffset, 12);

  // Values running past L.
  orbis::SetRecordLength(r.bytes, r.Length() - 1);
  EXPECT_EQ(orbis::FindItem(r.bytes, kLayout, 1550, Buffer::Sizes(), &item), ItemWalk::Overflow);
  // The length is put back so that the next case fails on its count alone.
  orbis::SetRecordLength(r.bytes, r.Length() + 1);
  // A negative count never walks backwards.
  const int16_t negative = -3;
  // The count lies at byte 10, behind the item's number at 8.
  std::memcpy(r.bytes + 10, &negative, 2);
  EXPECT_EQ(orbis::FindItem(r.bytes, kLayout, 1550, Buffer::Sizes(), &item), ItemWalk::Malformed);
  // A damaged item gives -1, so a caller can tell it from an absent one, which gives 0.
  EXPECT_EQ(orbis::RemoveItem(r.bytes, kLayout, 1550, Buffer::Sizes(), nullptr), -1);
  // L below the ID area.
  orbis::SetRecordLength(r.bytes, 7);
  EXPECT_EQ(orbis::FindItem(r.bytes, kLayout, 1550, Buffer::Sizes(), &item), ItemWalk::Malformed);
}

TEST(RecordItems, CopyCutsToTheBuffer) {
  Buffer r(kLayout);
  ASSERT_EQ(r.Insert(1550, "0123456789", 10), 0);
  const int32_t values[3] = {10, 20, 30};
  ASSERT_EQ(r.Insert(1220, values, 3), 0);
  ItemRef text, ints;
  ASSERT_EQ(orbis::FindItem(r.bytes, kLayout, 1550, Buffer::Sizes(), &text), ItemWalk::Found);
  ASSERT_EQ(orbis::FindItem(r.bytes, kLayout, 1220, Buffer::Sizes(), &ints), ItemWalk::Found);

  // size is the buffer size told to CopyItemValue, while expected also sets how long the real
  // buffer is. The two may differ: a size of 3 is tested on a single byte, which must stay
  // untouched.
  struct Case {
    const ItemRef* item;
    bool text;
    int32_t size;
    std::vector<uint8_t> expected;  // the buffer afterwards (0xEE untouched)
  };
  // Text keeps one byte for the final zero, so size 5 takes four characters and size 1 only the
  // zero. Other values are copied whole or not at all: 9 bytes hold two int32 and leave the ninth
  // alone, and 3 bytes hold none. Zero and negative sizes write nothing.
  const Case cases[] = {
      {&text, true, 5, {'0', '1', '2', '3', 0, 0xEE}},
      {&text, true, 1, {0, 0xEE}},
      {&text, true, 0, {0xEE}},
      {&text, true, -3, {0xEE}},
      {&ints, false, 9, Cat({{10, 0, 0, 0, 20, 0, 0, 0}, {0xEE}})},
      {&ints, false, 3, {0xEE}},
  };
  for (const Case& c : cases) {
    // Filled with 0xEE, so that a byte written by mistake shows up in the comparison.
    std::vector<uint8_t> buffer(c.expected.size(), 0xEE);
    orbis::CopyItemValue(r.bytes, *c.item, c.text, buffer.data(), c.size);
    EXPECT_EQ(buffer, c.expected) << "buffer size " << c.size;
  }
}

TEST(Datatypes, AttributeNumbersCarryTheirDatatype) {
  struct Case {
    int32_t number;
    int32_t type;
    int16_t size;
    bool unknown;
  };
  // The sign of an array's number does not matter, so -1410 has the type of 1410, and a datatype
  // number such as 212 stands for itself. 1650 has no built-in size but is not unknown, unlike
  // 1075 and 1950, which also give size 0.
  const Case cases[] = {
      {1550, 200, 1, false}, {1350, 215, 4, false}, {1410, 216, 8, false}, {1220, 212, 4, false},
      {1204, 212, 4, false}, {1120, 211, 2, false}, {1010, 210, 1, false}, {1270, 214, 4, false},
      {1460, 217, 12, false}, {1650, 1650, 0, false}, {-1410, 216, 8, false}, {212, 212, 4, false},
      {1075, 1075, 0, true},  {1950, 1950, 0, true},
  };
  for (const Case& c : cases) {
    // Reset for each case, so that a flag set by an earlier number cannot carry over.
    bool unknown = false;
    EXPECT_EQ(orbis::DatatypeOfNumber(c.number, &unknown), c.type) << c.number;
    EXPECT_EQ(unknown, c.unknown) << c.number;
    EXPECT_EQ(orbis::BuiltinDatatypeSize(c.type), c.size) << c.number;
  }
}

class RecordExports : public orbistest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Class IDs have 4 characters and object IDs 6, so an empty record is 2 + 4 + 6 = 12 bytes
    // long and the object ID starts at byte 6.
    dict_ = ddx_createdatabase("T", 512, 0, 1, 4, 6, 0);
    ASSERT_GE(dict_, 0);
    // The file gets no name, and these tests never open or create it. They need the handle only
    // for its layout and datatypes.
    db_ = ddx_initfile(dict_, nullptr, 2, 0);
    ASSERT_GE(db_, 0);
  }
  void TearDown() override {
    // The file handle goes first, then the dictionary it was made from, and the base fixture last.
    oxclosedatabase(db_);
    ddx_releasedatabase(dict_);
    EngineTest::TearDown();
  }
  int16_t dict_ = -1;
  int16_t db_ = -1;
};

TEST_F(RecordExports, CreateSetsPaddedIdsAndResetDropsAttributes) {
  uint8_t* rec = oxcreaterec(db_, "MED", "AB");
  ASSERT_NE(rec, nullptr);
  // Both IDs are padded with blanks to their full width: "MED" to 4 and "AB" to 6 characters.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(rec) + 2, 10), "MED AB    ");
  EXPECT_EQ(orbis::RecordLength(rec), 12);
  EXPECT_EQ(oxismember(db_, rec, "MED"), 1);
  // A trailing blank makes no difference, since the stored class ID is padded in the same way.
  EXPECT_EQ(oxismember(db_, rec, "MED "), 1);
  EXPECT_EQ(oxismember(db_, rec, "MEX"), 0);

  char text[16];
  ASSERT_EQ(oxobjIDtosz(db_, reinterpret_cast<char*>(rec) + 6, text), 0);
  EXPECT_STREQ(text, "AB");
  char object[6];
  ASSERT_EQ(oxobjIDfromsz(db_, object, "XYZ"), 0);
  // The converted ID fills all six bytes and has no final zero, so the string needs an explicit
  // length.
  EXPECT_EQ(std::string(object, 6), "XYZ   ");

  ASSERT_EQ(oxinsertatt(db_, &rec, 1550, "hello", 5), 0);
  const int16_t n = 3;
  ASSERT_EQ(oxinsertatt(db_, &rec, 1120, &n, 1), 0);
  uint8_t* copy = oxcopyrec(rec);
  EXPECT_EQ(oxequalrecs(rec, copy), 1);
  // Inserting the value that is already there replaces it in place, so both records still match
  // byte for byte. The different value further down breaks the match.
  ASSERT_EQ(oxinsertatt(db_, &copy, 1120, &n, 1), 0);
  EXPECT_EQ(oxequalrecs(rec, copy), 1);
  const int16_t m = 4;
  ASSERT_EQ(oxinsertatt(db_, &copy, 1120, &m, 1), 0);
  EXPECT_EQ(oxequalrecs(rec, copy), 0);
  EXPECT_EQ(oxequalrecs(rec, nullptr), 0);

  EXPECT_EQ(oxresetrec(db_, rec), 0);
  // Resetting drops the attributes but keeps the IDs, leaving the bare 12 bytes.
  EXPECT_EQ(orbis::RecordLength(rec), 12);
  int16_t att = 0, count = 0;
  EXPECT_EQ(oxcopyfirstatt(db_, rec, &att, &count, nullptr, 0), nullptr);
  // Release returns nil, which lets a caller clear its pointer in the same statement, and it
  // accepts nil itself.
  EXPECT_EQ(oxreleaserec(rec), nullptr);
  EXPECT_EQ(oxreleaserec(copy), nullptr);
  EXPECT_EQ(oxreleaserec(nullptr), nullptr);
}

TEST_F(RecordExports, CopyAttributesInOrderAndIntoAllocations) {
  uint8_t* rec = oxcreaterec(db_, "A", "1");
  const float f = 2.5f;
  ASSERT_EQ(oxinsertatt(db_, &rec, 1350, &f, 1), 0);
  ASSERT_EQ(oxinsertatt(db_, &rec, 1550, "0123456789", 10), 0);
  const int32_t ints[2] = {-1, 7};
  ASSERT_EQ(oxinsertatt(db_, &rec, 1220, ints, 2), 0);

  int16_t att = 0, count = 0;
  char buffer[5] = {'x', 'x', 'x', 'x', 'x'};
  EXPECT_EQ(oxcopyatt(db_, rec, 1550, &count, buffer, 5), buffer);
  // Five bytes hold four characters and the final zero.
  EXPECT_STREQ(buffer, "0123");
  EXPECT_EQ(count, 10);  // the stored count, whatever was cut

  // Without a buffer the value comes back in an allocation of its own, uncut, which the caller
  // gives back through oxreleaseatt.
  auto* value = static_cast<char*>(oxcopyatt(db_, rec, 1550, &count, nullptr, 0));
  ASSERT_NE(value, nullptr);
  EXPECT_STREQ(value, "0123456789");
  EXPECT_EQ(oxreleaseatt(value), nullptr);

  EXPECT_EQ(oxcopyatt(db_, rec, 1551, &count, buffer, 5), nullptr);
  // An absent attribute clears the first byte of the buffer, so the "0123" from before is gone.
  EXPECT_EQ(buffer[0], 0);

  std::vector<int16_t> order;
  uint8_t any[64];
  int32_t got[2] = {};
  // The first call starts the walk and each further one fetches the next item into the same
  // buffer, until nil marks the end.
  for (void* v = oxcopyfirstatt(db_, rec, &att, &count, any, sizeof any); v;
       v = oxcopynextatt(db_, rec, &att, &count, any, sizeof any)) {
    order.push_back(att);
    if (att == 1220) {
      EXPECT_EQ(count, 2);
      // Saved inside the loop, because the next step overwrites the shared buffer.
      std::memcpy(got, any, 8);
    }
  }
  // Attributes come in the order of insertion, not sorted by number.
  EXPECT_EQ(order, (std::vector<int16_t>{1350, 1550, 1220}));
  EXPECT_EQ(any[0], 0);  // the end leaves a zero first byte
  EXPECT_EQ(got[0], -1);
  EXPECT_EQ(got[1], 7);

  uint8_t** none = nullptr;
  EXPECT_EQ(oxremoveatt(db_, none, 1550), -24);
  EXPECT_EQ(oxremoveatt(db_, &rec, 1550), 0);
  // Removing an absent attribute counts as success here, unlike in RemoveItem, where the result
  // tells whether there was one.
  EXPECT_EQ(oxremoveatt(db_, &rec, 1550), 0);
  EXPECT_EQ(oxinsertatt(99, &rec, 1550, "a", 1), -21);
  oxreleaserec(rec);
}

TEST_F(RecordExports, TooLongRecordWarnsAndKeepsRecord) {
  uint8_t* rec = oxcreaterec(db_, "A", "1");
  std::vector<char> text(32000, 'x');
  // 12 + 4 + 31990 bytes come to 32006, above the limit of 32000. The error is returned, kept as
  // the file's last error and shown as a message, while the record stays at 12 bytes.
  EXPECT_EQ(oxinsertatt(db_, &rec, 1500, text.data(), 31990), -4);
  EXPECT_EQ(oxgetlasterror(db_), -4);
  EXPECT_EQ(orbis::RecordLength(rec), 12);
  ASSERT_FALSE(messages_.Texts().empty());
  EXPECT_EQ(messages_.Texts().back(), "Maximum record len!");
  oxreleaserec(rec);
}

TEST_F(RecordExports, StructuredTypesTakeTheirRegisteredSize) {
  EXPECT_EQ(ddx_datatypesize(dict_, 1650), 0);  // not registered: warning 101
  ASSERT_FALSE(messages_.Texts().empty());
  EXPECT_EQ(messages_.Texts().back(), "Uknown attributetype 1650 !?!");
  // Registration gives the type its size in this dictionary. Until then the size is 0 and each
  // query can only warn.
  ASSERT_EQ(ddx_registerdatatype(dict_, 1650, 6), 0);
  EXPECT_EQ(ddx_attitemsize(dict_, 1650), 6);
  EXPECT_EQ(ddx_getdatatype(1650), 1650);
  uint8_t* rec = oxcreaterec(db_, "A", "1");
  // The count is 1, since all six characters form one value. With the item's number it takes 2 + 6
  // = 8 bytes.
  ASSERT_EQ(oxinsertatt(db_, &rec, 1650, "abcdef", 1), 0);
  EXPECT_EQ(orbis::RecordLength(rec), 12 + 8);
  oxreleaserec(rec);
  EXPECT_EQ(ddx_registerdatatype(29, 700, 4), -21);
}

TEST_F(RecordExports, BadHandles) {
  EXPECT_EQ(oxcreaterec(29, "A", "1"), nullptr);
  // Each export has its own result for a bad handle: nil for a record, -1 for the record count, 0
  // for the version ID and the open test.
  EXPECT_EQ(oxgetnrecs(29), -1);
  EXPECT_EQ(oxgetuserversID(29), 0);
  EXPECT_EQ(oxfileisopen(29), 0);
  EXPECT_NE(std::find(messages_.Texts().begin(), messages_.Texts().end(), "Erroneous filehandle"),
            messages_.Texts().end());
  // The in-memory attribute exports test the handle without a message.
  messages_.Clear();
  // The record itself is valid and comes from the good handle, so only the handle 29 can make the
  // copy fail.
  uint8_t* rec = oxcreaterec(db_, "A", "1");
  EXPECT_EQ(oxcopyatt(29, rec, 1550, nullptr, nullptr, 0), nullptr);
  EXPECT_TRUE(messages_.Texts().empty());
  oxreleaserec(rec);
}

TEST(RecordExportsNumeric, NumericObjectIds) {
  // This test runs without the engine fixture, so it captures messages itself and also closes its
  // file and dictionary at the end.
  orbistest::MessageCapture messages;
  // The object ID is a 4-byte number here, and -4 is the ID type that oxgetIDtype reports back.
  const int16_t dict = ddx_createdatabase("N", 512, -4, 2, 2, 4, 0);
  const int16_t db = ddx_initfile(dict, nullptr, 2, 0);
  ASSERT_GE(db, 0);
  EXPECT_EQ(oxgetIDtype(db), -4);
  uint32_t id = 0;
  ASSERT_EQ(oxobjIDfromsz(db, reinterpret_cast<char*>(&id), "123456"), 0);
  EXPECT_EQ(id, 123456u);
  // Text that is no number is refused with -18. The record made next still gets 123456, so the
  // failed conversion must leave id alone.
  EXPECT_EQ(oxobjIDfromsz(db, reinterpret_cast<char*>(&id), "abc"), -18);
  uint8_t* rec = oxcreaterec(db, "A0", reinterpret_cast<char*>(&id));
  char text[12];
  // The object ID follows 2 bytes of length and 2 of class ID. Twelve characters are enough for
  // the ten digits of the largest 32-bit number and the final zero.
  ASSERT_EQ(oxobjIDtosz(db, reinterpret_cast<char*>(rec) + 4, text), 0);
  EXPECT_STREQ(text, "123456");
  oxreleaserec(rec);
  oxclosedatabase(db);
  ddx_releasedatabase(dict);
}

}  // namespace
