// Filter items: operator parsing and the record test, over record buffers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Datatype.h"
#include "Filter.h"
#include "RecordLayout.h"

namespace {

using orbis::FilterItem;
using orbis::IdLayout;

// Builds records in memory, turns an operator text and a value into a filter item, and checks
// whether the record passes. Rec holds the record buffer, Item derives type and size from the
// attribute number before calling MakeFilterItem, and Passes hands the finished items to
// FilterAccepts. They share kLayout, so the IDs take bytes 2 to 7 and the first attribute starts
// at byte 8. No data file is involved.
constexpr IdLayout kLayout{2, 4};

// Insertion and the filter walk both get their item sizes from here, by way of the attribute's
// datatype. They have to agree, since the walk steps from one item to the next by these sizes.
orbis::ItemSizeFn Sizes() {
  return [](int16_t a) { return orbis::BuiltinDatatypeSize(orbis::DatatypeOfNumber(a, nullptr)); };
}

// A record "AB" + object ID with the attributes given.
class Rec {
 public:
  explicit Rec(const char* object = "OBJ1") {
    // Eight bytes are the ID area alone: 2 for the length, 2 for the class ID and 4 for the object
    // ID. The length has to be set before the first insertion, which extends the record from
    // there.
    bytes_ = static_cast<uint8_t*>(std::calloc(8, 1));
    orbis::SetRecordLength(bytes_, 8);
    orbis::SetIds(bytes_, kLayout, false, "AB", object);
  }
  ~Rec() { std::free(bytes_); }
  // n counts values, not bytes. Insertion may move the buffer through realloc, so it gets the
  // address of bytes_, and a pointer taken earlier from Bytes() must not be used afterwards.
  Rec& Set(int16_t att, const void* v, int32_t n) {
    EXPECT_EQ(orbis::InsertItem(&bytes_, kLayout, att, v, n, Sizes(),
                                [](uint8_t* p, size_t s) { return static_cast<uint8_t*>(std::realloc(p, s)); },
                                nullptr),
              0);
    return *this;
  }
  // Text has an item size of 1, so its count is its number of characters.
  Rec& Text(int16_t att, const std::string& t) { return Set(att, t.data(), static_cast<int32_t>(t.size())); }
  const uint8_t* Bytes() const { return bytes_; }

 private:
  uint8_t* bytes_;
};

FilterItem Item(int16_t att, const char* op, const void* value, int32_t length) {
  int16_t type = static_cast<int16_t>(orbis::DatatypeOfNumber(att, nullptr));
  int16_t size = orbis::BuiltinDatatypeSize(type);
  // Attribute 0 selects the object ID, which lies in the ID area and not among the items. Its
  // number yields no usable datatype, so type and width are set by hand.
  if (att == 0) {
    type = orbis::kTypeText;
    size = kLayout.objectLength;
  }
  FilterItem item;
  EXPECT_EQ(orbis::MakeFilterItem(att, type, size, op, value, length, &item), 0) << op;
  return item;
}

bool Passes(const Rec& r, std::initializer_list<FilterItem> items) {
  return orbis::FilterAccepts(r.Bytes(), kLayout, false, orbis::FilterList(items), Sizes());
}

TEST(FilterParse, OperatorsAreFoundInTableOrder) {
  struct Case {
    const char* text;
    uint8_t op;
  };
  // The two-character operators have the lowest codes, so ">=" gives 1 and not 4. Blanks are
  // skipped, even inside "> =". The text "=>" holds no ">=", and ">" comes before "=", hence 4.
  const Case cases[] = {{">=", 1}, {"<=", 2}, {"<>", 3}, {">", 4}, {"<", 5}, {"=", 6}, {"!", 7},
                        {"> =", 1}, {" =>", 4}, {"==", 6}, {" ! ", 7}};
  const int16_t v = 1;
  for (const Case& c : cases) EXPECT_EQ(Item(1120, c.text, &v, 2).op, c.op) << c.text;

  // An unknown sign is refused, and so is a component letter on an attribute that is not a point.
  FilterItem item;
  EXPECT_EQ(orbis::MakeFilterItem(1120, orbis::kTypeInt16, 2, "~", &v, 2, &item), orbis::kFilterSyntax);
  EXPECT_EQ(orbis::MakeFilterItem(1120, orbis::kTypeInt16, 2, "x>", &v, 2, &item), orbis::kFilterSyntax);
  // A point component: X by default, Y and Z by prefix, compared as floats.
  const float f = 1;
  // A point is three floats of 4 bytes, which puts X at 0, Y at 4 and Z at 8. The letter may be in
  // either case and may be followed by a blank.
  for (auto [text, offset] : {std::pair{"x>", 0}, {">", 0}, {"Y=", 4}, {"z <", 8}}) {
    ASSERT_EQ(orbis::MakeFilterItem(1460, orbis::kTypePoint, 12, text, &f, 4, &item), 0);
    EXPECT_EQ(item.type, orbis::kTypeFloat);
    EXPECT_EQ(item.offset, offset) << text;
  }
  // No operator text: no test; an empty one with a text value: contains.
  EXPECT_EQ(Item(1550, nullptr, nullptr, 0).op, 0);
  // A blank alone counts as an empty operator. Only the text attribute turns it into "contains";
  // the int16 below gets no test although a value is given.
  EXPECT_EQ(Item(1550, " ", "abc", 3).op, 8);
  EXPECT_EQ(Item(1120, "", &v, 2).op, 0);
  // Values are cut to 15 bytes; text values lose trailing blanks.
  const FilterItem longText = Item(1550, "=", "0123456789ABCDEFGH", 18);
  // The 18 characters fill all 15 value bytes, so the string is built with an explicit length, and
  // the zero is checked in the separate terminator field.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(longText.value), 15), "0123456789ABCDE");
  EXPECT_EQ(longText.terminator, 0);
  const FilterItem blanks = Item(1550, "=", "ab  ", 4);
  EXPECT_STREQ(reinterpret_cast<const char*>(blanks.value), "ab");
}

TEST(FilterTest, NumericOperatorsOnEveryType) {
  // Read as a signed byte this would be -56 and sort below 100, which the second row of the table
  // rules out.
  const uint8_t byte = 200;
  const int16_t i16 = -5;
  const int32_t i32 = 100000;
  // The bytes are day, month, then the year with its low byte first: 0x07D0 is 2000.
  const uint8_t date[4] = {15, 6, 0xD0, 0x07};  // 15.6.2000
  const float f32 = 2.5f;
  const double f64 = -1.25;
  Rec r;
  // The count is 1 for the date too, because its four bytes form a single value.
  r.Set(1010, &byte, 1).Set(1120, &i16, 1).Set(1220, &i32, 1).Set(1270, date, 1).Set(1350, &f32, 1).Set(1410, &f64, 1);

  struct Case {
    int16_t att;
    std::vector<uint8_t> value;
    // expected result of >=, <=, <>, >, <, =
    bool expected[6];
  };
  // Copies the value's bytes as they lie in memory, so its C++ type must have the attribute's
  // width, as int16_t has for 1120.
  auto bytes = [](const auto& v) {
    std::vector<uint8_t> b(sizeof v);
    std::memcpy(b.data(), &v, sizeof v);
    return b;
  };
  // With the bytes compared in storage order, day 20 would rank after day 15, and 1.1.2001 before
  // 15.6.2000. The two dates catch both mistakes.
  const uint8_t earlier[4] = {20, 5, 0xD0, 0x07};  // 20.5.2000: earlier despite the day
  const uint8_t later[4] = {1, 1, 0xD1, 0x07};     // 1.1.2001
  // The record's value is the left operand. For 1120, -5 against -6 makes >=, <> and > true and
  // the other three false.
  const Case cases[] = {
      {1010, {200}, {true, true, false, false, false, true}},
      {1010, {100}, {true, false, true, true, false, false}},  // bytes compare unsigned
      {1120, bytes(int16_t(-6)), {true, false, true, true, false, false}},
      {1120, bytes(int16_t(3)), {false, true, true, false, true, false}},
      {1220, bytes(int32_t(100000)), {true, true, false, false, false, true}},
      {1270, {earlier, earlier + 4}, {true, false, true, true, false, false}},
      {1270, {later, later + 4}, {false, true, true, false, true, false}},
      {1350, bytes(2.5f), {true, true, false, false, false, true}},
      {1410, bytes(-1.0), {false, true, true, false, true, false}},
  };
  const char* ops[6] = {">=", "<=", "<>", ">", "<", "="};
  // Column i of expected belongs to ops[i], so the two arrays must keep the same order.
  for (const Case& c : cases)
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(Passes(r, {Item(c.att, ops[i], c.value.data(), static_cast<int32_t>(c.value.size()))}),
                c.expected[i])
          << c.att << " " << ops[i];
}

TEST(FilterTest, ArraysPassWhenAnyElementDoes) {
  const int16_t values[3] = {4, 9, 2};
  Rec r;
  r.Set(1120, values, 3);
  const int16_t nine = 9, ten = 10;
  EXPECT_TRUE(Passes(r, {Item(1120, "=", &nine, 2)}));
  EXPECT_FALSE(Passes(r, {Item(1120, "=", &ten, 2)}));
  // "<>" is no negation of "=" on arrays: 4 and 2 differ from 9, so it passes here just as "="
  // does.
  EXPECT_TRUE(Passes(r, {Item(1120, "<>", &nine, 2)}));
  // A point array: the Y component of each point.
  const float points[6] = {1, 2, 3, 4, 5, 6};
  // The count is in points: six floats make (1,2,3) and (4,5,6). The Y values are 2 and 5, so "Y="
  // 6 must fail although 6 occurs as a Z.
  r.Set(1460, points, 2);
  const float five = 5, six = 6;
  EXPECT_TRUE(Passes(r, {Item(1460, "Y=", &five, 4)}));
  EXPECT_FALSE(Passes(r, {Item(1460, "Y=", &six, 4)}));
  FilterItem z;
  ASSERT_EQ(orbis::MakeFilterItem(1460, orbis::kTypePoint, 12, "Z>=", &six, 4, &z), 0);
  EXPECT_TRUE(Passes(r, {z}));
}

TEST(FilterTest, TextsCompareCaseSensitiveAndContainsFoldsLatin1) {
  Rec r;
  r.Text(1550, "Pump \xE4\xF6\xE5 unit");  // "Pump äöå unit" in Latin-1
  EXPECT_TRUE(Passes(r, {Item(1550, "=", "Pump \xE4\xF6\xE5 unit", 13)}));
  EXPECT_FALSE(Passes(r, {Item(1550, "=", "pump \xE4\xF6\xE5 unit", 13)}));
  // A text that continues past an equal beginning is the greater one.
  EXPECT_TRUE(Passes(r, {Item(1550, ">", "Pump", 4)}));
  EXPECT_TRUE(Passes(r, {Item(1550, "<", "Q", 1)}));
  EXPECT_TRUE(Passes(r, {Item(1550, "", "ump", 3)}));
  EXPECT_TRUE(Passes(r, {Item(1550, "", "UNI", 3)}));
  EXPECT_TRUE(Passes(r, {Item(1550, "", "\xE4\xF6\xE5", 3)}));  // äöå finds ÄÖÅ of the folded text
  // The stored text has a blank after "Pump", so the "s" finds no match.
  EXPECT_FALSE(Passes(r, {Item(1550, "", "pumps", 5)}));
}

TEST(FilterTest, AbsentAttributesAndObjectIds) {
  Rec r("K12");
  const int16_t v = 1;
  r.Set(1120, &v, 1);
  // "!" passes when the attribute is absent, and an item without an operator when it is present. A
  // comparison with a value fails on an absent attribute.
  EXPECT_TRUE(Passes(r, {Item(1121, "!", nullptr, 0)}));
  EXPECT_FALSE(Passes(r, {Item(1120, "!", nullptr, 0)}));
  EXPECT_TRUE(Passes(r, {Item(1120, nullptr, nullptr, 0)}));
  EXPECT_FALSE(Passes(r, {Item(1121, nullptr, nullptr, 0)}));
  EXPECT_FALSE(Passes(r, {Item(1121, "=", &v, 2)}));
  // The object ID compares without its trailing blanks; "!" rejects all.
  EXPECT_TRUE(Passes(r, {Item(0, "=", "K12", 3)}));
  // IDs compare as text, not as numbers: "K12" is below "K2" because "1" is below "2".
  EXPECT_TRUE(Passes(r, {Item(0, "<", "K2", 2)}));
  EXPECT_FALSE(Passes(r, {Item(0, "!", nullptr, 0)}));
  // Every item must pass.
  EXPECT_FALSE(Passes(r, {Item(0, "=", "K12", 3), Item(1120, "!", nullptr, 0)}));
  EXPECT_TRUE(Passes(r, {Item(0, "=", "K12", 3), Item(1120, "=", &v, 2)}));
}

}  // namespace
