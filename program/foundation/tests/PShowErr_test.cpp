/*
 * Checks the texts shown for errors and notes, and the paging through a list of notes. The fixture
 * fills a text table by number, from which messages and pages are then built. The pager works on
 * the caller's list of hidden notes: hiding a note changes that list at once, while the pages
 * shown follow only when they are rebuilt.
 */
#include "PShowErr.h"

#include <gtest/gtest.h>

#include "PUIGlob.h"
#include "TableTextSource.h"

namespace {
// Texts are found by an offset plus the number: error 310 is text 100310 and note 5 is text 25005.
// The binding is a member, so it lasts for the whole test.
class ShowErrTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = *binding.Source;
    s.Add(10101, "Error ");
    s.Add(10102, "Reason: ");
    s.Add(10103, "Details: ");
    s.Add(10104, "Code: ");
    s.Add(100310, "The air flow is too small.");
    s.Add(25005, "Note five");
    s.Add(25007, "Note seven\nsecond line");
    s.Add(25009, "Note nine");
    // Must come after the Add calls, so that the texts are in the table when they are loaded.
    LoadLanguageTexts();
  }
  TTextBindingScope binding;
};
}  // namespace

TEST_F(ShowErrTexts, GeneralErrorMessageHasTwoToFourLines) {
  EXPECT_EQ(GeneralErrorMessage(EKDGeneralError(310)), "Error 310.\nReason: The air flow is too small.");
  EXPECT_EQ(GeneralErrorMessage(EKDGeneralError(310, 42, "series NZ")),
            "Error 310.\nReason: The air flow is too small.\nDetails: series NZ\nCode: 42");
  // Empty details drop their line, but the code keeps its own.
  EXPECT_EQ(GeneralErrorMessage(EKDGeneralError(310, 42, "")),
            "Error 310.\nReason: The air flow is too small.\nCode: 42");
}

TEST_F(ShowErrTexts, PagerSkipsHiddenNotesUntilShowAll) {
  TErrorList notes;
  notes.Add(5);
  notes.Add(7);
  notes.Add(9);
  TIntegerList hidden;
  hidden.Add(7);
  TNotesPager pager(notes, &hidden);
  EXPECT_EQ(pager.CounterText(), "1/2");
  EXPECT_EQ(pager.CurrentNote(), 5);
  EXPECT_EQ(pager.MemoLines(), (std::vector<std::string>{"Error 5:", "Note five"}));
  EXPECT_TRUE(pager.ShowAllEnabled());
  EXPECT_FALSE(pager.PreviousEnabled());
  EXPECT_TRUE(pager.NextEnabled());
  pager.Next();
  EXPECT_EQ(pager.CurrentNote(), 9);
  EXPECT_EQ(pager.CounterText(), "2/2");
  EXPECT_FALSE(pager.NextEnabled());
  // The pager stands on the second of two notes, 9. Showing all clears the caller's hidden list
  // and rebuilds the pages to 5, 7, 9, but keeps the position, so the second note is now 7.
  pager.ShowAll();
  EXPECT_EQ(hidden.Count(), 0);
  EXPECT_EQ(pager.CounterText(), "2/3");
  EXPECT_EQ(pager.CurrentNote(), 7);
  EXPECT_EQ(pager.MemoLines(), (std::vector<std::string>{"Error 7:", "Note seven", "second line"}));
  EXPECT_TRUE(pager.ShowAllChecked());
  EXPECT_FALSE(pager.ShowAllEnabled());
}

TEST_F(ShowErrTexts, HidingANoteTakesEffectAtTheNextRebuild) {
  TErrorList notes;
  notes.Add(5);
  notes.Add(9);
  TIntegerList hidden;
  TNotesPager pager(notes, &hidden);
  // With nothing hidden, \"show all\" counts as already checked and has nothing left to do, so it
  // is disabled.
  EXPECT_TRUE(pager.ShowAllChecked());
  EXPECT_FALSE(pager.ShowAllEnabled());
  pager.SetHide(true);
  EXPECT_TRUE(hidden.Contains(5));
  EXPECT_FALSE(pager.ShowAllChecked());
  EXPECT_TRUE(pager.ShowAllEnabled());
  EXPECT_EQ(pager.CounterText(), "1/2");  // still shown until rebuilt
  pager.SetHide(false);
  EXPECT_FALSE(hidden.Contains(5));
  pager.SetHide(true);
  // Note 5 now drops out and 9 is left as the only page.
  pager.Rebuild();
  EXPECT_EQ(pager.CounterText(), "1/1");
  EXPECT_EQ(pager.CurrentNote(), 9);
}

TEST_F(ShowErrTexts, AllNotesHiddenLeavesNoCurrentNote) {
  TErrorList notes;
  notes.Add(5);
  TIntegerList hidden;
  hidden.Add(5);
  TNotesPager pager(notes, &hidden);
  EXPECT_EQ(pager.Current(), -1);
  EXPECT_EQ(pager.CounterText(), "0/0");
  EXPECT_TRUE(pager.MemoLines().empty());
  EXPECT_FALSE(AnyVisibleNote(notes, &hidden));
  // Without a hidden list no note counts as hidden, so one note is enough; an empty list of notes
  // still has nothing to show.
  EXPECT_TRUE(AnyVisibleNote(notes, nullptr));
  TErrorList empty;
  EXPECT_FALSE(AnyVisibleNote(empty, nullptr));
  TNotesPager noHidden(notes, nullptr);
  EXPECT_FALSE(noHidden.HasHiddenList());
  EXPECT_EQ(noHidden.CounterText(), "1/1");
}
