/*
 * Checks the integer and error lists, the lookup of texts by number, and the fixed program values
 * that depend on the market. The error list behaves like the integer list but also remembers the
 * last error. The text lookup and the market are shared by the whole process, so the tests put
 * them back when they are done.
 */
#include "PTypes.h"

#include <gtest/gtest.h>

TEST(TIntegerList, KeepsEachValueOnceUnlessDuplicatesAllowed) {
  TIntegerList list;
  list.Add(5);
  list.Add(5);
  EXPECT_EQ(list.Count(), 1);
  TIntegerList dup;
  dup.AllowDuplicates = true;
  dup.Add(5);
  dup.Add(5);
  EXPECT_EQ(dup.Count(), 2);
}

TEST(TIntegerList, GrowsBy8Then64Then256) {
  TIntegerList list;
  list.Add(0);
  EXPECT_EQ(list.Capacity(), 8);
  // The ninth value does not fit in 8 places, so the capacity becomes 8 + 64 = 72; the 73rd then
  // makes it 72 + 256 = 328.
  for (int i = 1; i < 9; ++i) list.Add(i);
  EXPECT_EQ(list.Capacity(), 72);
  for (int i = 9; i < 73; ++i) list.Add(i);
  EXPECT_EQ(list.Capacity(), 328);
  EXPECT_EQ(list.GetItem(72), 72);
}

TEST(TIntegerList, SetCapacityRulesAndIndexErrors) {
  TIntegerList list;
  for (int i = 0; i < 8; ++i) list.Add(i);
  // The capacity must exceed the count: 8 is refused for 8 values, while 7 is accepted below for
  // the 6 that remain.
  EXPECT_THROW(list.SetCapacity(list.Count()), EInternalError);
  ASSERT_TRUE(list.Remove(3));
  ASSERT_TRUE(list.Remove(4));
  EXPECT_FALSE(list.Remove(42));
  list.SetCapacity(list.Count() + 1);
  EXPECT_EQ(list.Capacity(), 7);
  // Remove takes a value, not an index: 0, 1, 2, 5, 6, 7 are left, so index 3 holds 5. Index 6 is
  // refused although the capacity is 7.
  EXPECT_EQ(list.GetItem(3), 5);
  try {
    list.GetItem(6);
    FAIL();
  } catch (const EInternalError& e) {
    EXPECT_STREQ(e.what(), "KD: Internal error in module PTypes: TIntegerList.GetItem() - index out of bounds");
  }
  EXPECT_THROW(list.SetItem(-1, 0), EInternalError);
}

TEST(TErrorList, LastErrorFollowsAddsAssignAndAppend) {
  TErrorList list;
  list.Add(7);
  list.Add(9);
  list.Add(7);
  EXPECT_EQ(list.Count(), 2);
  // The second 7 is not stored again, but it still counts as the last error.
  EXPECT_EQ(list.LastError, 7);

  TErrorList empty;
  list.Assign(empty);
  EXPECT_EQ(list.LastError, 0);
  EXPECT_EQ(list.Count(), 0);

  TErrorList other;
  other.Add(1);
  other.Add(2);
  list.Add(2);
  // The list holds 2 and is given 1 and 2. Only 1 is new, so it is appended and becomes LastError,
  // although 2 comes last in the other list.
  list.AddList(other);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetItem(1), 1);
  EXPECT_EQ(list.LastError, 1);

  // The caller owns the clone, so a smart pointer takes it.
  std::unique_ptr<TErrorList> copy(list.Clone());
  EXPECT_EQ(copy->Count(), 2);
  EXPECT_EQ(copy->LastError, 1);
}

TEST(TextByNumber, FallsBackToNotFoundText) {
  SetTextLookup(nullptr);
  EXPECT_EQ(TextByNumber(123), "str(123) not found");
  SetTextLookup([](int32_t n) { return "t" + std::to_string(n); });
  EXPECT_EQ(TextByNumber(5), "t5");
  SetTextLookup(nullptr);
}

TEST(ProgramValues, VersionFluidsAndSortKeysByMarket) {
  EXPECT_EQ(BuildText(), "102");
  EXPECT_EQ(VersionText(), "4.3");
  EXPECT_EQ(FullVersionText(), "4.3.102");
  EXPECT_EQ(MaxRefrigerantCode, 21);
  // Runs past 29, the highest code offered, so that the gaps and the codes above it are checked as
  // well.
  for (int32_t code = 0; code < 40; ++code) {
    const bool offered = code == 0 || (code >= 2 && code <= 12) || code == 22 || code == 23 || code == 24 ||
                         code == 26 || code == 28 || code == 29;
    EXPECT_EQ(IsLiquidCoolerFluid(code), offered) << code;
  }
  const TMarket saved = Market();
  struct Case {
    TMarket market;
    TSortKeySet keys1f, keys2f;
  } cases[] = {{TMarket::Finnish, 0xFF, 0x5F}, {TMarket::Swedish, 0xFD, 0x5D}, {TMarket::Other, 0xFD, 0x5D}};
  for (const Case& c : cases) {
    SetMarket(c.market);
    EXPECT_EQ(SortKeys1f(), c.keys1f);
    EXPECT_EQ(SortKeys2f(), c.keys2f);
  }
  // The market is still Other from the last case. Its keys 0xFD have bit 0 set and bit 1 clear,
  // and key 8 lies beyond the eight bits.
  EXPECT_TRUE(HasSortKey(SortKeys1f(), 0));
  EXPECT_FALSE(HasSortKey(SortKeys1f(), 1));
  EXPECT_FALSE(HasSortKey(SortKeys1f(), 8));
  SetMarket(saved);
}
