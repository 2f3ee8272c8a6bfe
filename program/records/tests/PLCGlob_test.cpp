// The selection records, the alternatives list and its keys and sort, the
// per-mode defaults and the default speed controller.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FreeTracker.h"
#include "PElem.h"
#include "PEnergy1.h"
#include "PLCGlob.h"
#include "POrbisDB.h"
#include "POrbisDBMitat.h"
#include "POptions.h"
#include "PPuhGlob.h"
#include "PUIGlob_Records.h"

namespace {

// A selection record with its own notes and element, as an engine holds
// one before adding it to the list.
struct TEngineRec {
  // Rec holds plain pointers into Objects, so a record copied from it must not be used after this
  // TEngineRec has ended.
  TValintaRec Rec;
  TValintaRecObjects Objects;

  // The notes are added in the given order, so LastError is the last of them. The id goes into
  // DBLohkoNdx, by which the tests recognise a record after sorting or swapping.
  explicit TEngineRec(int32_t id, std::vector<int32_t> notes = {}) {
    Objects.Virheet = std::make_unique<TErrorList>();
    for (int32_t n : notes) Objects.Virheet->Add(n);
    Objects.Elementti = CreateElementti(etY1_CA, 1, 0.0);
    // The 12 and the 4 come back as TubesPerRow and Rows in the ownership tests.
    Objects.Elementti->SetGeometry(12, 4, 1.0, 4, 0, 0, 25, false);
    Objects.Lend(Rec);
    Rec.DBLohkoNdx = id;
  }
  void WithAllObjects() {
    Objects.LisaVarusteet = std::make_unique<TOrbisDBLisaVar4List>(1, 0, 14, 'A');
    Objects.Mitat1 = std::make_unique<TOrbisDBMitat1>();
    Objects.Mitat2 = std::make_unique<TOrbisDBMitat2>();
    // Needed again: the constructor lent Rec its pointers before these three lists existed, so
    // without this call Rec would not point at them.
    Objects.Lend(Rec);
  }
};

// Gives the ids in list order. Get only lends the objects, so the temporary record has nothing to
// free.
std::vector<int32_t> Ids(const TValintaList& list) {
  std::vector<int32_t> ids;
  for (int32_t i = 0; i < list.Count(); ++i) {
    TValintaRec r;
    list.Get(i, r);
    ids.push_back(r.DBLohkoNdx);
  }
  return ids;
}

// Each string type carries its own width: "Sarj14x" keeps five of its seven characters, and the
// record field Viite keeps 80 of 100. Assigning a shorter text replaces the old one wholly.
TEST(ShortStrings, HoldTheirWidthAndCutLongerTexts) {
  TShortString<5> s("Sarj14x");
  EXPECT_EQ(s.Str(), "Sarj1");
  EXPECT_EQ(s.Length(), 5);
  s = "ab";
  EXPECT_EQ(s, "ab");
  TValintaRec rec;
  rec.Viite = std::string(100, 'v');
  EXPECT_EQ(rec.Viite.Length(), 80);
  rec.PutkMerk = "(e)";
  EXPECT_EQ(rec.PutkMerk.Str(), "(e)");
}

// The width counts characters of the text, not its bytes of UTF-8: "Ø"
// and Cyrillic take two bytes each, "€" three, and one place.
TEST(ShortStrings, CountCharactersNotBytes) {
  struct TCase {
    const char* Text;
    const char* Kept10;  // in a string[10]
  };
  // The first text has ten characters but eleven bytes, so a cut by bytes would lose its last "m";
  // the second has eleven characters and loses the "2". The last has two plain characters and nine
  // signs of three bytes, of which eight stay.
  for (const TCase& c : {TCase{"2xØ12.7 mm", "2xØ12.7 mm"}, TCase{"2xØ12.7 mm2", "2xØ12.7 mm"},
                         TCase{"Ø22", "Ø22"}, TCase{"Конденсатор", "Конденсато"},
                         TCase{"ØØØØØØØØØØØ", "ØØØØØØØØØØ"}, TCase{"1x€€€€€€€€€", "1x€€€€€€€€"}}) {
    SCOPED_TRACE(c.Text);
    TShortString<10> s(c.Text);
    EXPECT_EQ(s.Str(), c.Kept10);
    TValintaRec rec;
    rec.Yhde_in = c.Text;
    // Compared with the ten-character string, so the record field has to cut at the same place.
    EXPECT_EQ(rec.Yhde_in, s);
  }
  TShortString<5> cyrillic("Привет");
  EXPECT_EQ(cyrillic.Str(), "Приве");
  EXPECT_EQ(cyrillic.Length(), 5);
  // Four bytes are two Cyrillic letters. The view lies inside the string being assigned, so the
  // assignment has to cope with its own storage as the source.
  cyrillic = cyrillic.View().substr(0, 4);  // "Пр", from the string itself
  EXPECT_EQ(cyrillic.Str(), "Пр");
  EXPECT_EQ(cyrillic.Length(), 2);
}

// Number n sits in bit n mod 8 of byte n div 8. 0 and 7 give 0x81 in byte 0; 152, 153 and 159 are
// bits 0, 1 and 7 of byte 19, which is 1 + 2 + 128 = 0x83. 160 and -1 fall outside 0 to 159 and
// leave no trace, as does 64 in the series set.
TEST(ByteSets, KeepMembersInTheirBitsAndIgnoreNumbersOutsideTheRange) {
  TLJakoSet set{0, 7, 8, 152, 153, 159, 160, -1};
  EXPECT_EQ(set.Members(), (std::vector<int32_t>{0, 7, 8, 152, 153, 159}));
  EXPECT_EQ(set.Bytes[0], 0x81);
  EXPECT_EQ(set.Bytes[1], 0x01);
  EXPECT_EQ(set.Bytes[19], 0x83);  // 152, 153 and 159
  set.Exclude(7);
  EXPECT_FALSE(set.Has(7));
  EXPECT_FALSE(set.Has(160));
  TSarjaSet series{61, 62, 63, 64};
  EXPECT_EQ(series.Members(), (std::vector<int32_t>{61, 62, 63}));
}

// A project number of -5 is stored as 0, so afterwards it cannot be told from a result without a
// project.
TEST(SavedProject, OnlyAPositiveProjectNumberMarksASavedResult) {
  struct Case {
    int32_t saveResult;
    int32_t stored;
    bool saved;
  };
  for (const Case& c : {Case{17, 17, true}, Case{0, 0, false}, Case{-5, 0, false}}) {
    TValintaRec rec;
    rec.Version = SavedProjectVersion(c.saveResult);
    EXPECT_EQ(rec.Version, c.stored) << c.saveResult;
    EXPECT_EQ(IsSavedProject(rec), c.saved) << c.saveResult;
  }
}

// ---------------------------------------------------------------------------
// Keys.

TEST(RoundedKeys, KeepTheDigitsOfTheirLevel) {
  struct Case {
    double x;
    int32_t digits;
    int64_t key;
  };
  // A level of 0 or below counts decimals: -2 gives hundredths. A positive level counts leading
  // digits, and for values from 1 up the key is the rounded digits times the value's own power of
  // ten, so 12345 gives 123 x 10^4 at 3 digits and 1234 x 10^4 at 4. Keys made with different
  // digits therefore cannot be compared with each other.
  const Case cases[] = {
      {1234.567, -2, 123457},           // two decimals
      {1234.571, -2, 123457},           // ties with the one above
      {12.345, -1, 123},                // one decimal, below the half
      {0.25, -1, 2},                    // an exact half goes to the even neighbour
      {45.5, 0, 46},
      {46.5, 0, 46},
      {-45.5, 0, -46},
      {12345, 3, 1230000},              // 123 x 10^4
      {12372, 3, 1240000},              // 124 x 10^4: no tie with 12345
      {12345, 4, 12340000},             // 1234.5 -> 1234
      {12351, 4, 12350000},
      {1000, 3, 100000},                // 100 x 10^3: log10 of an exact power of ten is 3
      {999.6, 3, 100000},               // 1000 x 10^2: rounds up into the next decade
      {0.5, 3, 50},                     // below 1: one digit fewer
      {0.05, 3, 0},                     // below 0.1: every value is 0
      {0, 3, 0},
      {-12345, 3, -1230000},            // negative values keep their digits too
      {-0.5, 3, -50},
      {5.0e7, -2, 5000000000},          // beyond 32 bits
      {123456789012.0, 3, 12300000000000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundedKey(c.x, c.digits), c.key) << c.x << " at " << c.digits;
  }
}

TEST(RoundedKeys, GetValReadsTheFieldOfEachKind) {
  TEngineRec e(1);
  e.Rec.Hinta = 1234.567;
  e.Rec.LCC.TotalCost = 4321;
  e.Rec.LCC.EnergyCostPV = 987;
  e.Rec.Ptot = 12345;
  e.Rec.Peff = 9876;
  e.Rec.T2_p = 280.26;
  e.Rec.Lp_a = 45.5;
  e.Rec.Dp_p = 23456;
  TValintaList list;
  list.Add(e.Rec);
  struct Case {
    uint8_t kind;
    int64_t key;
  };
  // Each key is the field set above at the default digits of its kind. The price 1234.567 keeps
  // two decimals and becomes 123457; Peff 9876 keeps three digits, 988 x 10^3; T2_p 280.26 keeps
  // one decimal, 2803; Lp_a 45.5 keeps none and goes to the even 46.
  const Case cases[] = {{0, 123457}, {1, 432100}, {2, 98700}, {3, 1230000},
                        {4, 988000}, {5, 2803}, {6, 46}, {7, 2350000}};
  for (const Case& c : cases) {
    list.SetSortLevels(c.kind, SortDefaultDigits[c.kind], 0, 0, 0, 0);
    EXPECT_EQ(list.GetVal(0, 1), c.key) << int(c.kind);
  }
  // SetSortLevels accepts kind 8; the error comes only when GetVal reads the level.
  list.SetSortLevels(8, 0, 0, 0, 0, 0);
  EXPECT_THROW(list.GetVal(0, 1), EInternalError);
  // EXPECT_THROW checks only the type, so the call is repeated to compare the message.
  try {
    list.GetVal(0, 1);
  } catch (const EInternalError& err) {
    EXPECT_STREQ(err.what(), "KD - Internal error in TValintaList.GetVal() in module PLCGlob");
  }
  // Levels run from 1 to 3, so 4 is refused.
  EXPECT_THROW(list.GetVal(0, 4), EInternalError);
  EXPECT_THROW(list.GetVal(1, 1), EInternalError);
}

// ---------------------------------------------------------------------------
// Sort.

TEST(SelectionListSort, OrdersByThreeRoundedKeysWhereTheLevelsAboveTie) {
  // Level 1 price (2 decimals), level 2 fluid outlet (1 decimal), level 3
  // pressure drop (3 digits).
  struct Row {
    int32_t id;
    double hinta, t2p, dp;
  };
  // Row 5 leads on price alone, although its outlet is the warmest. Rows 2, 3, 4 and 6 share the
  // price key 123457 and are split by the outlet: 2790 for row 6, 2800 for 3 and 4, 2810 for 2.
  // Row 1 comes last by its price, whatever its lower levels say.
  const Row rows[] = {
      {1, 2000.0, 280.0, 10000},
      {2, 1234.571, 281.0, 30000},
      {3, 1234.567, 280.04, 20000},  // ties with 4 on levels 1 and 2
      {4, 1234.567, 280.0, 10040},   // ... and level 3 decides: 10000 < 20000
      {5, 999.0, 290.0, 5000},
      {6, 1234.567, 279.0, 99999},
  };
  TValintaList list;
  std::vector<std::unique_ptr<TEngineRec>> engine;
  for (const Row& r : rows) {
    engine.push_back(std::make_unique<TEngineRec>(r.id));
    engine.back()->Rec.Hinta = r.hinta;
    engine.back()->Rec.T2_p = r.t2p;
    engine.back()->Rec.Dp_p = r.dp;
    list.Add(engine.back()->Rec);
  }
  // The arguments are three pairs of kind and digits, the first pair weighing most.
  list.SetSortLevels(0, -2, 5, -1, 7, 3);
  // A selected place is set so that the reset can be seen: after Sort the same index could name
  // another record, so the list drops it.
  list.ItemIndex = 3;
  list.Sort();
  EXPECT_EQ(list.ItemIndex, -1);
  EXPECT_EQ(Ids(list), (std::vector<int32_t>{5, 6, 4, 3, 2, 1}));
  // The keys ascend lexicographically.
  for (int32_t i = 0; i + 1 < list.Count(); ++i) {
    // Vectors compare element by element, which is the rule of the sort: a later key counts only
    // when those before it are equal. The check below is "less or equal" because full ties are
    // allowed.
    const auto key = [&](int32_t k) {
      return std::vector<int64_t>{list.GetVal(k, 1), list.GetVal(k, 2), list.GetVal(k, 3)};
    };
    EXPECT_LE(key(i), key(i + 1)) << i;
  }
}

TEST(SelectionListSort, RecordsEqualOnEveryKeyStayTogetherAndSmallListsStay) {
  TValintaList list;
  // Sorts by Ptot to three digits, then Lp_a, then price. Lp_a is the same in every record and the
  // price is left alone, so Ptot decides.
  list.SetSortLevels(3, 3, 6, 0, 0, -2);
  list.Sort();  // empty
  EXPECT_EQ(list.Count(), 0);
  std::vector<std::unique_ptr<TEngineRec>> engine;
  const double ptot[] = {5000, 12345, 12372, 12349, 4000};
  for (int32_t i = 0; i < 5; ++i) {
    engine.push_back(std::make_unique<TEngineRec>(i + 1));
    engine.back()->Rec.Ptot = ptot[i];
    engine.back()->Rec.Lp_a = 45.5;
  }
  // Record 2 goes in alone to sort a list of one. The others follow it, so the next sort starts
  // from 2, 1, 3, 4, 5.
  list.Add(engine[1]->Rec);
  list.Sort();
  EXPECT_EQ(Ids(list), (std::vector<int32_t>{2}));
  for (int32_t i : {0, 2, 3, 4}) list.Add(engine[static_cast<size_t>(i)]->Rec);
  list.Sort();
  const std::vector<int32_t> ids = Ids(list);
  ASSERT_EQ(ids.size(), 5u);
  // Ptot 4000 and 5000 give 400 x 10^3 and 500 x 10^3, both below 123 x 10^4, so records 5 and 1
  // lead.
  EXPECT_EQ(ids[0], 5);
  EXPECT_EQ(ids[1], 1);
  // 12345 and 12349 tie on every key; 12372 rounds to 124 x 10^4.
  EXPECT_TRUE((ids[2] == 2 && ids[3] == 4) || (ids[2] == 4 && ids[3] == 2));
  EXPECT_EQ(ids[4], 3);
}

// ---------------------------------------------------------------------------
// Ownership.

TEST(SelectionListOwnership, AddCopiesTheObjectsAndClearFreesEachOfThemOnceInOrder) {
  TEngineRec a(1, {5, 7});
  a.WithAllObjects();
  TEngineRec b(2, {9});  // no accessory or dimension lists
  TValintaList list;
  list.Add(a.Rec);
  list.Add(b.Rec);
  EXPECT_EQ(list.ItemIndex, -1);

  // These records borrow the list's objects. After Clear their pointers serve only as addresses to
  // look up and must not be followed.
  TValintaRec got[2];
  list.Get(0, got[0]);
  list.Get(1, got[1]);
  EXPECT_NE(got[0].Virheet, a.Rec.Virheet);
  EXPECT_NE(got[0].Elementti, a.Rec.Elementti);
  EXPECT_NE(got[0].LisaVarusteet, a.Rec.LisaVarusteet);
  EXPECT_NE(got[0].Mitat1, a.Rec.Mitat1);
  EXPECT_NE(got[0].Mitat2, a.Rec.Mitat2);
  // A null pointer would also differ from the source's list, so the copy has to be shown to exist.
  ASSERT_NE(got[0].Mitat1, nullptr);
  EXPECT_EQ(got[0].Virheet->Count(), 2);
  EXPECT_EQ(got[0].Virheet->LastError, 7);
  EXPECT_EQ(got[0].Elementti->TubesPerRow, 12);
  EXPECT_EQ(got[1].LisaVarusteet, nullptr);
  EXPECT_EQ(got[1].Mitat1, nullptr);
  EXPECT_EQ(got[1].Mitat2, nullptr);
  // A second Get borrows the same objects.
  TValintaRec again;
  list.Get(0, again);
  EXPECT_EQ(again.Elementti, got[0].Elementti);

  // Started only now, so that frees during Add and Get stay out of the counts.
  TFreeTracker tracker;
  list.Clear();
  // Stopped before the checks allocate anything: malloc may hand out a freed address again, and
  // its next free would count as a second one for the same object.
  tracker.Stop();
  EXPECT_EQ(list.Count(), 0);
  for (const TValintaRec& r : got) {
    for (const void* p : {static_cast<const void*>(r.Virheet), static_cast<const void*>(r.Elementti)}) {
      EXPECT_EQ(tracker.TimesFreed(p), 1);
    }
  }
  // The order asked for is notes, element, the two dimension lists, accessories. FreeOrder gives
  // the first free of each, so every position has to lie below the next.
  const std::vector<const void*> inOrder = {got[0].Virheet, got[0].Elementti, got[0].Mitat1, got[0].Mitat2,
                                            got[0].LisaVarusteet};
  for (size_t i = 0; i < inOrder.size(); ++i) {
    EXPECT_EQ(tracker.TimesFreed(inOrder[i]), 1) << i;
    if (i > 0) {
      EXPECT_LT(tracker.FreeOrder(inOrder[i - 1]), tracker.FreeOrder(inOrder[i])) << i;
    }
  }
  // The caller's objects are untouched and still its own.
  for (const void* p : {static_cast<const void*>(a.Rec.Virheet), static_cast<const void*>(a.Rec.Elementti),
                        static_cast<const void*>(a.Rec.LisaVarusteet), static_cast<const void*>(a.Rec.Mitat1),
                        static_cast<const void*>(a.Rec.Mitat2), static_cast<const void*>(b.Rec.Virheet)}) {
    EXPECT_EQ(tracker.TimesFreed(p), 0);
  }
  // Reading the caller's notes and element here would touch freed memory had the list shared them
  // instead of copying.
  EXPECT_EQ(a.Rec.Virheet->Count(), 2);
  EXPECT_EQ(a.Rec.Elementti->Rows, 4);
}

TEST(SelectionListOwnership, TheListFreesItsObjectsWhenItEnds) {
  TEngineRec a(1);
  a.WithAllObjects();
  TValintaRec got;
  // Declared outside the block, so that the frees made by the list's destructor are still
  // recorded.
  TFreeTracker tracker;
  {
    TValintaList list;
    list.Add(a.Rec);
    list.Get(0, got);
  }
  tracker.Stop();
  for (const void* p : {static_cast<const void*>(got.Virheet), static_cast<const void*>(got.Elementti),
                        static_cast<const void*>(got.LisaVarusteet), static_cast<const void*>(got.Mitat1),
                        static_cast<const void*>(got.Mitat2)}) {
    EXPECT_EQ(tracker.TimesFreed(p), 1);
  }
  EXPECT_EQ(tracker.TimesFreed(a.Rec.Elementti), 0);
}

TEST(SelectionListOwnership, PutWritesBackValuesAndCopiesObjectsThatAreNotTheLists) {
  TEngineRec a(1, {5});
  TValintaList list;
  list.Add(a.Rec);
  TValintaRec r;
  list.Get(0, r);
  // Remembers which notes object the list holds, to tell a kept object from a replaced one after
  // each Put.
  TErrorList* ownNotes = r.Virheet;

  // Write-back of a borrowed record whose objects were updated in place.
  r.Virheet->Add(11);
  r.Hinta = 1500;
  {
    // The tracker's counts are global and its constructor resets them, so this one ends with its
    // block before the next begins. A second tracker started while one is alive would wipe the
    // first one's counts.
    TFreeTracker tracker;
    list.Put(0, r);
    EXPECT_EQ(tracker.TimesFreed(ownNotes), 0);
  }
  TValintaRec back;
  list.Get(0, back);
  // Put has to recognise its own pointer. Had it copied and freed the notes here, r would be left
  // pointing at freed memory for the steps below.
  EXPECT_EQ(back.Virheet, ownNotes);
  EXPECT_EQ(back.Hinta, 1500);
  EXPECT_EQ(back.Virheet->Count(), 2);

  // A record carrying the caller's own dimension list and notes: the list
  // takes copies, frees its previous notes and never the caller's objects.
  auto callerMitat = std::make_unique<TOrbisDBMitat1>();
  TErrorList callerNotes;
  callerNotes.Add(42);
  r.Mitat1 = callerMitat.get();
  // callerNotes lies on the stack, so a list that took it over instead of copying would hand
  // delete an address that never came from new.
  r.Virheet = &callerNotes;
  TFreeTracker tracker;
  list.Put(0, r);
  list.Get(0, back);
  EXPECT_EQ(tracker.TimesFreed(ownNotes), 1);
  EXPECT_NE(back.Mitat1, nullptr);
  EXPECT_NE(back.Mitat1, callerMitat.get());
  EXPECT_NE(back.Virheet, &callerNotes);
  EXPECT_EQ(back.Virheet->LastError, 42);
  list.Clear();
  tracker.Stop();
  EXPECT_EQ(tracker.TimesFreed(callerMitat.get()), 0);
  EXPECT_EQ(tracker.TimesFreed(&callerNotes), 0);
  EXPECT_EQ(tracker.TimesFreed(back.Mitat1), 1);
}

TEST(SelectionListOwnership, ExchangeSwapsRecordsWithTheirObjects) {
  TEngineRec a(1, {1}), b(2, {2});
  TValintaList list;
  list.Add(a.Rec);
  list.Add(b.Rec);
  // The id and the note are checked together, since swapping the values alone would leave record 2
  // with the notes of record 1.
  list.Exchange(0, 1);
  TValintaRec first;
  list.Get(0, first);
  EXPECT_EQ(first.DBLohkoNdx, 2);
  EXPECT_EQ(first.Virheet->LastError, 2);
}

TEST(ResultRecordCopy, GivesTheDestinationItsOwnObjectsAndKeepsItsReference) {
  TEngineRec a(1, {3});
  a.WithAllObjects();
  TIntegerList hidden;
  TResultRec1 source;
  source.InputRec.T1_i = 300.15;
  source.DefRec.LaskTapa = 1;
  source.TyyppiNimi1 = "LKA 22-4";
  source.TyyppiNimi2 = "LKA 22-4 ALT";
  source.Viite = "from the source";
  source.ValintaRec = a.Rec;
  source.HiddenNotes = &hidden;

  // Made on the heap, so that its end can be placed between the start and the stop of a tracker.
  auto dest = std::make_unique<TResultRec1>();
  dest->Viite = "kept";
  CopyResultRec1(source, *dest);
  EXPECT_EQ(dest->InputRec.T1_i, 300.15);
  EXPECT_EQ(dest->DefRec.LaskTapa, 1);
  EXPECT_EQ(dest->TyyppiNimi1, "LKA 22-4");
  EXPECT_EQ(dest->TyyppiNimi2, "LKA 22-4 ALT");
  // The copy leaves the destination's own reference alone, while HiddenNotes is passed on as the
  // same borrowed pointer.
  EXPECT_EQ(dest->Viite, "kept");
  EXPECT_EQ(dest->HiddenNotes, &hidden);
  const TValintaRec& d = dest->ValintaRec;
  EXPECT_NE(d.Virheet, a.Rec.Virheet);
  EXPECT_NE(d.Elementti, a.Rec.Elementti);
  EXPECT_NE(d.Mitat2, a.Rec.Mitat2);
  // The record has to point into the destination's own Owned objects, so that both end together.
  EXPECT_EQ(d.Virheet, dest->Owned.Virheet.get());
  EXPECT_EQ(d.Virheet->LastError, 3);

  // Copying a record into itself keeps its objects whole.
  CopyResultRec1(*dest, *dest);
  // Reading the note after the self-copy shows that the new copies were made before the old
  // objects were freed.
  EXPECT_EQ(dest->ValintaRec.Virheet->LastError, 3);
  EXPECT_EQ(dest->ValintaRec.Elementti, dest->Owned.Elementti.get());

  // A plain copy keeps the addresses; reading them from dest after the reset would touch freed
  // memory.
  const TValintaRec copied = dest->ValintaRec;
  TFreeTracker tracker;
  dest.reset();
  tracker.Stop();
  EXPECT_EQ(tracker.TimesFreed(copied.Elementti), 1);
  EXPECT_EQ(tracker.TimesFreed(copied.LisaVarusteet), 1);
  EXPECT_EQ(tracker.TimesFreed(a.Rec.Elementti), 0);
}

// The two plain copies share the objects of a, each with one pointer cleared. Add has to raise for
// either and leave the list empty, so that no half-built entry remains.
TEST(ResultRecordCopy, ASourceWithoutNotesOrElementIsRefused) {
  TEngineRec a(1);
  TValintaRec noElement = a.Rec;
  noElement.Elementti = nullptr;
  TValintaRec noNotes = a.Rec;
  noNotes.Virheet = nullptr;
  TValintaList list;
  for (const TValintaRec* r : {&noElement, &noNotes}) {
    EXPECT_THROW(list.Add(*r), EInternalError);
  }
  EXPECT_EQ(list.Count(), 0);
}

// ---------------------------------------------------------------------------
// Defaults.

TEST(ModeDefaults, InputRecordOfEachMode) {
  InitLCCDefaults();
  struct Case {
    int32_t mode;
    uint8_t prosessi, kdModule;
    double ptot, t1i, rh1i, t2i, t1p, t2p, maxDp, maxLp;
    std::vector<int32_t> finCodes;
    uint8_t ku;
    double ks;
    // The expected cost values are read through this pointer, so the checks follow the default
    // blocks and not numbers written here.
    const TLCCParams* energy;
  };
  // In mode 0 the fluid warms the air: 300.15 to 305.15 K against 315.15 to 309.15 K. In modes 1
  // and 2 it cools the air, so t1p lies below t1i, and both share their fin-pitch codes and
  // limits. The one ptot column serves both Ptot_haluttu and Peff_haluttu.
  const Case cases[] = {
      {0, 0, 0, 50000, 300.15, 60, 305.15, 315.15, 309.15, 100000, 80, {7, 8, 10, 16}, 2, 1.1, &DefEnergyLowUse},
      {1, 1, 1, 4000, 275.15, 85, 273.15, 267.15, 271.15, 60000, 90, {30, 35, 45, 65, 85, 105, 135, 152}, 1, 1.0,
       &DefEnergyHighUse},
      {2, 6, 1, 2000, 281.15, 60, 279.15, 271.15, 275.15, 60000, 90, {30, 35, 45, 65, 85, 105, 135, 152}, 1, 1.0,
       &DefEnergyHighUse},
  };
  for (const Case& c : cases) {
    TInputRec rec;
    // Left-over values, so that the checks show the defaults overwriting a used record: the name
    // has to become empty and DT_tulistus 0.
    rec.SaveName = "old";
    rec.DT_tulistus = 7;
    SetDefaultInputRec(c.mode, rec);
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(rec.Version, 0);
    EXPECT_TRUE(rec.SaveName.Empty());
    EXPECT_EQ(rec.Prosessi, c.prosessi);
    EXPECT_EQ(rec.KDModule, c.kdModule);
    EXPECT_EQ(rec.Ptot_haluttu, c.ptot);
    EXPECT_EQ(rec.Peff_haluttu, c.ptot);
    EXPECT_EQ(rec.Ilma.Aine, 1);
    EXPECT_EQ(rec.Ilma.Paine, 101325);
    EXPECT_EQ(rec.T1_i, c.t1i);
    EXPECT_EQ(rec.RH1_i, c.rh1i);
    EXPECT_EQ(rec.KosteusYks1_i, 1);
    EXPECT_DOUBLE_EQ(rec.T2_i_haluttu, c.t2i);
    EXPECT_EQ(rec.RH2_i_haluttu, 100);
    EXPECT_EQ(rec.KosteusYks2_i, 1);
    EXPECT_EQ(rec.Neste.Aine, 3);
    EXPECT_EQ(rec.Neste.Konsentraatio, 40);
    EXPECT_EQ(rec.Neste.Paine, 101325);
    EXPECT_EQ(rec.T1_p, c.t1p);
    EXPECT_EQ(rec.T2_p_haluttu, c.t2p);
    EXPECT_EQ(rec.DT_tulistus, 0);
    EXPECT_EQ(rec.Virtaama_p, 1.0);
    EXPECT_EQ(rec.VirtausYks_p, 1);
    EXPECT_EQ(rec.Max_dp_p, c.maxDp);
    EXPECT_TRUE(rec.AaniTarkastelu);
    EXPECT_EQ(rec.Max_Lp, c.maxLp);
    EXPECT_TRUE(rec.Lp_NimellisPiste);
    EXPECT_EQ(rec.Lp_HavaintoPisteX, 10);
    EXPECT_EQ(rec.Lp_HavaintoPisteY, 0);
    EXPECT_EQ(rec.LJakoSet.Members(), c.finCodes);
    EXPECT_EQ(rec.HVMalli, 0);
    EXPECT_EQ(rec.Rakenne.LohkoSulatus, 0);
    EXPECT_EQ(rec.Korjaus.Version, 2);
    EXPECT_EQ(rec.Korjaus.Ku, c.ku);
    EXPECT_EQ(rec.Korjaus.Ks, c.ks);
    EXPECT_EQ(rec.Korjaus.R_lisa_U, 0);
    EXPECT_EQ(rec.Energia.UtilizationDegree, c.energy->UtilizationDegree);
    EXPECT_EQ(rec.Energia.EnergyPrice, c.energy->EnergyPrice);
    EXPECT_EQ(rec.PuhRec.Puh_id, 0);
    EXPECT_EQ(rec.Lohko_class, nullptr);
  }
  TInputRec rec;
  // Mode 3 is the first number past the three modes, and it raises.
  EXPECT_THROW(SetDefaultInputRec(3, rec), EInternalError);
}

TEST(ModeDefaults, DefinitionRecordOfEachMode) {
  struct Case {
    int32_t mode;
    uint8_t laskTapa;
    std::vector<int32_t> types, allowedSeries, series;
    double tehoYlos, tehoAlas, minW, minRe;
    bool defrost;
  };
  // The chosen series are taken from the allowed ones: mode 0 allows seven and starts with three,
  // mode 1 allows eleven and starts with six, and mode 2 has only series 59. The product types
  // need one column, because every allowed type is also chosen.
  const Case cases[] = {
      {0, 0, {6, 8}, {22, 23, 24, 25, 39, 53, 57}, {22, 53, 57}, 1.1, 0.93, 0.3, 2400, false},
      {1, 1, {2, 4}, {14, 15, 16, 17, 27, 32, 34, 37, 45, 49, 51}, {14, 15, 16, 17, 27, 49}, 1.1, 0.93, 0.15, 150,
       true},
      {2, 1, {15}, {59}, {59}, 1.4, 0.7, 0.15, 150, true},
  };
  for (const Case& c : cases) {
    TDefRec rec;
    SetDefaultDefRec(c.mode, rec);
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(rec.LaskTapa, c.laskTapa);
    EXPECT_EQ(rec.SallitutTuoteTyypitSet.Members(), c.types);
    EXPECT_EQ(rec.TuoteTyyppiSet.Members(), c.types);
    EXPECT_EQ(rec.SallitutSarjatSet.Members(), c.allowedSeries);
    EXPECT_EQ(rec.SarjaSet.Members(), c.series);
    EXPECT_EQ(rec.DT2_p_ylos, 1.5);
    EXPECT_EQ(rec.DT2_p_alas, 1.5);
    EXPECT_EQ(rec.DTeho_ylos, c.tehoYlos);
    EXPECT_EQ(rec.DTeho_alas, c.tehoAlas);
    EXPECT_EQ(rec.DMax_Lp, 3);
    EXPECT_TRUE(rec.OptimointiPaalla);
    EXPECT_TRUE(rec.KarsintaPaalla);
    EXPECT_EQ(rec.Min_w_p, c.minW);
    EXPECT_EQ(rec.Max_w_p, 1.9);
    EXPECT_EQ(rec.Min_Re_p, c.minRe);
    EXPECT_FALSE(rec.NimIV_aina);
    EXPECT_FALSE(rec.NimIV_Esikarsinnassa);
    EXPECT_TRUE(rec.ShareCPU);
    // The default sort is price at two decimals, fluid outlet at one decimal and pressure drop at
    // three digits, the same three pairs that the first sort test sets.
    EXPECT_EQ(rec.Laj_tapa1, 0);
    EXPECT_EQ(rec.Laj_kmn1, -2);
    EXPECT_EQ(rec.Laj_tapa2, 5);
    EXPECT_EQ(rec.Laj_kmn2, -1);
    EXPECT_EQ(rec.Laj_tapa3, 7);
    EXPECT_EQ(rec.Laj_kmn3, 3);
    EXPECT_FALSE(rec.BTuotteetOK);
    // Compared with the current program options and not with a fixed number, so the check follows
    // whatever they are set to.
    EXPECT_EQ(rec.Optiot.Or_k, ProgramOptions().Or_k);
    EXPECT_EQ(rec.ObligatoryDefrost, c.defrost);
  }
}

// ---------------------------------------------------------------------------

TEST(DefaultController, BySeriesFanAndNetwork) {
  struct Case {
    int32_t series, fan, network;
    uint8_t controller;
  };
  // Series, fan and network decide together. In series 40 fan 1234 gets 1 on network 1, while 1334
  // and 999 get 0. On network 2 the result is 2, also for 1334 in series 56. Series 41 gives 1334
  // a controller on network 1 as well. The rows with network 4 or 5 give 0, and so do those of
  // series 22 and 57.
  const Case cases[] = {
      {40, 1234, 1, 1}, {40, 1334, 1, 0}, {40, 999, 1, 0}, {40, 1234, 3, 1}, {56, 2234, 3, 1},
      {40, 1234, 2, 2}, {56, 1334, 2, 2}, {40, 1234, 4, 0}, {40, 1234, 5, 0},
      {41, 1334, 3, 1}, {41, 1334, 1, 1}, {57, 1234, 2, 0}, {57, 1234, 4, 0},
      {22, 1234, 1, 0}, {22, 1234, 2, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DefaultController(c.series, c.fan, c.network), c.controller)
        << c.series << " " << c.fan << " " << c.network;
  }
}

TEST(DefaultController, NetworkZeroTakesTheFansCatalogueNetwork) {
  for (int32_t i = 0; i < PuhArrCount; ++i) {
    const TPuhArrRec& fan = PuhArr[i];
    if (fan.Puh_id < 2) continue;  // no fan model
    // Network 0 asks for the fan's own network, so the answer has to equal the one for
    // DefaultNetwork given outright. The three series differ in their results above, so a lookup
    // that ignored the series would not pass there.
    for (int32_t series : {40, 41, 57}) {
      EXPECT_EQ(DefaultController(series, fan.Puh_id, 0), DefaultController(series, fan.Puh_id, fan.DefaultNetwork))
          << fan.Puh_id;
    }
  }
  EXPECT_EQ(DefaultController(40, 0, 0), 0);  // no fan: no network
}

}  // namespace
