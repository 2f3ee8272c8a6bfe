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
  for (int i = 1; i < 9; ++i) list.Add(i);
  EXPECT_EQ(list.Capacity(), 72);
  for (int i = 9; i < 73; ++i) list.Add(i);
  EXPECT_EQ(list.Capacity(), 328);
  EXPECT_EQ(list.GetItem(72), 72);
}

TEST(TIntegerList, SetCapacityRulesAndIndexErrors) {
  TIntegerList list;
  for (int i = 0; i < 8; ++i) list.Add(i);
  EXPECT_THROW(list.SetCapacity(list.Count()), EInternalError);
  ASSERT_TRUE(list.Remove(3));
  ASSERT_TRUE(list.Remove(4));
  EXPECT_FALSE(list.Remove(42));
  list.SetCapacity(list.Count() + 1);
  EXPECT_EQ(list.Capacity(), 7);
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
  EXPECT_EQ(list.LastError, 7);

  TErrorList empty;
  list.Assign(empty);
  EXPECT_EQ(list.LastError, 0);
  EXPECT_EQ(list.Count(), 0);

  TErrorList other;
  other.Add(1);
  other.Add(2);
  list.Add(2);
  list.AddList(other);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetItem(1), 1);
  EXPECT_EQ(list.LastError, 1);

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
