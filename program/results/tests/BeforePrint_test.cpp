// The before-print rules and the remarks sheet without their windows: what
// the dialog shows, what OK refuses and writes, the numbered save with its
// messages, and where the notes of the remarks sheet print.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "BeforePrintRules.h"
#include "ProjectTestSupport.h"
#include "RecordingCanvas.h"
#include "RemarksSheet.h"
#include "TableTextSource.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/ShareModeFile.h"

namespace {

// A result with two notes, a designation, a price and options of its own.
struct TNotedResult {
  // Virheet below is set to the address of Notes, so the record can be used only while this object
  // lives, and a copied TNotedResult would still point at the first one's list.
  TResultRec1 Rec;
  TErrorList Notes;
  // Without numbers the record still gets a list, though an empty one; a record with no list at
  // all is a separate case, which a test builds from a bare TResultRec1.
  explicit TNotedResult(std::initializer_list<int32_t> notes = {}) {
    for (int32_t n : notes) Notes.Add(n);
    Rec.ValintaRec.Virheet = &Notes;
    Rec.TyyppiNimi1 = "LCA 63-2/4";
    Rec.Viite = "record reference";
    Rec.ValintaRec.Hinta = 1234.5;
    // Starts above 0, so a test can tell a call that clears the version (an accepted OK, a failed
    // save) from one that leaves it alone (a refused OK).
    Rec.ValintaRec.Version = 7;
    Rec.DefRec.Optiot.Or_ht = 1;
    Rec.DefRec.Optiot.Or_LCCt = 0;
    Rec.DefRec.Optiot.Or_val = "EUR";
  }
};

// The values set here differ from those TNotedResult puts in the record: price off against on,
// running cost on against off, SEK against EUR. An OK that writes a field therefore shows as a
// change, and a refused one as none.
TBeforePrintEntries GoodEntries() {
  TBeforePrintEntries e;
  e.Page1 = true;
  e.Reference = "Hall 2";
  e.Designation = "LCA 63-2/4 special";
  e.PriceOnPrint = false;
  e.LCCOnPrint = true;
  e.PriceText = "99.5";
  e.Currency = "SEK";
  return e;
}

}  // namespace

TEST(BeforePrintView, TheRemarksBoxFollowsTheNotesAndTheProjectBoxTheProjectFolder) {
  TPrintPageChoices choices;
  // Page3 is set against the expected result in both halves: off here, where the notes must tick
  // it, and on below, where a result without notes must clear it.
  choices.Page1 = false;
  choices.Page2 = true;
  choices.Page3 = false;
  const TNotedResult noted({201, 305});
  const TBeforePrintView v = BeforePrintView(noted.Rec, choices, true, "/projects");
  EXPECT_FALSE(v.Page1);
  EXPECT_TRUE(v.Page2);
  // Ticked because the result has notes, whatever was chosen last time.
  EXPECT_TRUE(v.Page3Visible);
  EXPECT_TRUE(v.Page3);
  EXPECT_EQ(v.Reference, "record reference");  // the result's own
  EXPECT_EQ(v.Designation, "LCA 63-2/4");
  EXPECT_TRUE(v.ProjectVisible);
  EXPECT_TRUE(v.Project);
  EXPECT_TRUE(v.ProjectFlag);
  EXPECT_TRUE(v.PriceOnPrint);
  EXPECT_FALSE(v.LCCOnPrint);
  EXPECT_EQ(v.Price, 1234.5);
  EXPECT_EQ(v.Currency, "EUR");

  choices.Page3 = true;
  const TNotedResult plain;
  // The project argument is still true, but the empty folder overrides it: the box is hidden and
  // both project values come back false.
  const TBeforePrintView w = BeforePrintView(plain.Rec, choices, true, "");
  EXPECT_FALSE(w.Page3Visible);
  EXPECT_FALSE(w.Page3);
  EXPECT_FALSE(w.ProjectVisible);
  EXPECT_FALSE(w.Project);
  EXPECT_FALSE(w.ProjectFlag);
  TResultRec1 noList;
  // A null note list has to read as no notes, even with the remarks page chosen.
  EXPECT_FALSE(BeforePrintView(noList, choices, false, "/projects").Page3Visible);
}

TEST(BeforePrintOk, ARefusedOkWritesNothing) {
  TTextBindingScope texts;
  texts.Source->Add(TextNoPage1, "no page");
  texts.Source->Add(TextNoPage2, "nothing printed");
  struct TCase {
    const char* name;
    TBeforePrintEntries entries;
    std::string error;
  };
  TBeforePrintEntries noPage = GoodEntries();
  // GoodEntries chooses no other page, so this leaves nothing to print. The refusal joins the two
  // bound texts with a line break.
  noPage.Page1 = false;
  TBeforePrintEntries badPrice = GoodEntries();
  // The price begins with a valid number, so a parser that stopped at the x would accept it as 12.
  // With Project ticked as well, the case also shows that a refused OK asks for no project save.
  badPrice.PriceText = "12x";
  badPrice.Project = true;
  const TCase cases[] = {{"no page", noPage, "no page\nnothing printed"},
                         {"price not a number", badPrice, "'12x' is not a valid floating point value"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TNotedResult noted({201});
    TPrintPageChoices choices;
    const TBeforePrintOk ok = ApplyBeforePrint(c.entries, noted.Rec, choices);
    EXPECT_FALSE(ok.Accepted);
    EXPECT_FALSE(ok.SaveProject);
    EXPECT_EQ(ok.ErrorText, c.error);
    // A fresh TPrintPageChoices has Page1 on. In the first case the entries have it off, so a
    // choice written before the check would show here.
    EXPECT_TRUE(choices.Page1);
    EXPECT_EQ(noted.Rec.TyyppiNimi1, "LCA 63-2/4");
    EXPECT_EQ(noted.Rec.Viite, "record reference");
    EXPECT_EQ(noted.Rec.ValintaRec.Hinta, 1234.5);
    EXPECT_EQ(noted.Rec.ValintaRec.Version, 7);
    EXPECT_EQ(noted.Rec.DefRec.Optiot.Or_ht, 1);
    EXPECT_EQ(noted.Rec.DefRec.Optiot.Or_val, "EUR");
  }
}

TEST(BeforePrintOk, AnAcceptedOkWritesTheChoicesAndTheRecord) {
  TNotedResult noted({201});
  TPrintPageChoices choices;
  TBeforePrintEntries e = GoodEntries();
  // Page1 goes off and Page3 on, so the remarks page alone is enough for the OK to be accepted.
  e.Page1 = false;
  e.Page3 = true;
  const TBeforePrintOk ok = ApplyBeforePrint(e, noted.Rec, choices);
  ASSERT_TRUE(ok.Accepted);
  EXPECT_FALSE(ok.SaveProject);
  EXPECT_FALSE(choices.Page1);
  EXPECT_FALSE(choices.Page2);
  EXPECT_TRUE(choices.Page3);
  EXPECT_EQ(noted.Rec.Viite, "Hall 2");
  EXPECT_EQ(noted.Rec.TyyppiNimi1, "LCA 63-2/4 special");
  EXPECT_EQ(noted.Rec.DefRec.Optiot.Or_ht, 0);
  EXPECT_EQ(noted.Rec.DefRec.Optiot.Or_LCCt, 1);
  EXPECT_EQ(noted.Rec.ValintaRec.Hinta, 99.5);
  EXPECT_EQ(noted.Rec.DefRec.Optiot.Or_val, "SEK");
  // The accepted OK takes the version from 7 to 0, the value of an unsaved record, so an earlier
  // project number no longer counts for the changed data.
  EXPECT_EQ(noted.Rec.ValintaRec.Version, 0);

  // An empty price reads 0; a currency keeps its first five characters.
  struct TCurrency {
    const char* typed;
    const char* stored;
  };
  // The euro sign is one character but three bytes in UTF-8. Five characters of the second
  // currency are seven bytes; a cut after five bytes would leave the sign and "ur".
  for (const TCurrency& c : {TCurrency{"12345", "12345"}, TCurrency{"\xE2\x82\xAC" "uroXY", "\xE2\x82\xAC" "uroX"},
                             TCurrency{"", ""}}) {
    e.Currency = c.typed;
    e.PriceText = "";
    e.Project = true;
    ASSERT_TRUE(ApplyBeforePrint(e, noted.Rec, choices).SaveProject);
    EXPECT_EQ(noted.Rec.DefRec.Optiot.Or_val, c.stored);
    EXPECT_EQ(noted.Rec.ValintaRec.Hinta, 0);
  }
}

class BeforePrintSave : public ProjectFolder {
 protected:
  void SetUp() override {
    ProjectFolder::SetUp();
    texts_ = std::make_unique<TTextBindingScope>();
    texts_->Source->Add(TextProjectSaved1, "saved");
    texts_->Source->Add(TextProjectSaved2, "number: ");
    texts_->Source->Add(TextProjectSaveFailed, "not saved");
    texts_->Source->Add(10966, "no index in %s");
    texts_->Source->Add(15027, "index busy");
    texts_->Source->Add(10959, "too long %s %s");
  }
  // The bound texts go before the base class clears up, the reverse of the order in SetUp.
  void TearDown() override {
    texts_.reset();
    ProjectFolder::TearDown();
  }
  std::unique_ptr<TTextBindingScope> texts_;
  std::vector<platform::Message> messages_;
  // Declared after messages_ and so destroyed before it: the sink writes into that vector and must
  // not outlive it. It answers Ok to whatever message comes.
  platform::MessageSinkScope sink_{[this](const platform::Message& m) {
    messages_.push_back(m);
    return platform::MessageResult::Ok;
  }};
};

TEST_F(BeforePrintSave, EachSaveTakesTheNextNumberAndTheRecordMarksItSaved) {
  // The index has to exist before a save; the next test leaves this call out and gets
  // prjIndexMissing.
  PrepareIndex();
  TNotedResult noted({201});
  // The return value is the project number plus one, and the record keeps it as Version: project 0
  // gives 1 and the file -0.KDW, project 1 gives 2 and -1.KDW. That leaves 0 free to mean not
  // saved.
  EXPECT_EQ(SaveBeforePrintProject(noted.Rec), 1);
  EXPECT_TRUE(std::filesystem::exists(Path("-0.KDW")));
  EXPECT_TRUE(IsSavedProject(noted.Rec.ValintaRec));  // also for project number 0
  EXPECT_EQ(SaveBeforePrintProject(noted.Rec), 2);
  EXPECT_TRUE(std::filesystem::exists(Path("-1.KDW")));
  EXPECT_EQ(noted.Rec.ValintaRec.Version, 2);
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_EQ(messages_[1].kind, platform::MessageKind::Information);
  EXPECT_EQ(messages_[1].text, "saved\nnumber: -1");
}

TEST_F(BeforePrintSave, AFailedSaveWarnsWithTheCodesTextAndLeavesTheRecordUnsaved) {
  TNotedResult noted({201});  // Version 7 before
  // On failure the return value is an error code instead of a version, and the 7 the record held
  // is cleared, so it does not pass for saved.
  EXPECT_EQ(SaveBeforePrintProject(noted.Rec), prjIndexMissing);
  EXPECT_EQ(noted.Rec.ValintaRec.Version, 0);
  EXPECT_FALSE(IsSavedProject(noted.Rec.ValintaRec));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].kind, platform::MessageKind::Warning);
  EXPECT_EQ(messages_[0].text, "not saved\nno index in " + folder_);
  EXPECT_FALSE(std::filesystem::exists(Path("-0.KDW")));
}

// A save that waits for another save's hold on the index shows the wait
// cursor all the while, and its warning only once the cursor is back.
TEST_F(BeforePrintSave, ASaveThatWaitsShowsTheWaitCursorUntilItsMessage) {
  PrepareIndex();
  std::vector<std::string> events;
  platform::SetWaitCursorHook([&](bool busy) { events.push_back(busy ? "wait cursor" : "cursor back"); });
  // Holds the index open for update through the whole save, so the save keeps waiting and ends
  // with prjIndexBusy.
  platform::ShareModeFile holder;
  ASSERT_TRUE(holder.Open(Path(ProjectIndexName), platform::OpenMode::Update));
  int sleeps = 0, sleepsWithoutCursor = 0;
  // Looks at the cursor depth during each sleep. The event list alone could not show that the
  // waiting itself fell between the two cursor changes.
  platform::SetClockHooks(nullptr, [&](uint32_t) {
    ++sleeps;
    if (platform::WaitCursorDepth() == 0) ++sleepsWithoutCursor;
  });
  TNotedResult noted({201});
  EXPECT_EQ(SaveBeforePrintProject(noted.Rec), prjIndexBusy);
  // Both hooks refer to locals of this test, so they are removed before it ends, and ahead of the
  // ASSERT below, which returns early when it fails.
  platform::SetClockHooks(nullptr, nullptr);
  platform::SetWaitCursorHook(nullptr);
  EXPECT_GT(sleeps, 10);
  EXPECT_EQ(sleepsWithoutCursor, 0);
  // One pair of events for more than ten sleeps: the cursor is set once around all the retries,
  // not once for each.
  EXPECT_EQ(events, (std::vector<std::string>{"wait cursor", "cursor back"}));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0].text, "not saved\nindex busy");
  EXPECT_EQ(platform::WaitCursorDepth(), 0);
}

// A project folder too long for the engine's file names: one warning, that
// names the folder and the longest name the engine takes, with no
// "Too long filename" of the engine's own before it.
TEST_F(BeforePrintSave, AProjectFolderTooLongForTheEngineIsNamedInOneWarning) {
  // Grows the path by names of at most 40 letters to 130 or 131 characters. From 50, for example,
  // it goes to 91 and then, with 39 letters and a slash, to 131.
  std::string deep = folder_;
  while (deep.size() < 130) deep += "/" + std::string(std::min<size_t>(40, 130 - deep.size()), 'd');
  // The folder really exists, so the save fails because of its length and not because it is
  // missing.
  std::filesystem::create_directories(deep);
  SetProjectStoreFolders(kdtest::ProgramDir(), deep);
  TNotedResult noted({201});
  EXPECT_EQ(SaveBeforePrintProject(noted.Rec), prjOpenFailed);
  ASSERT_EQ(messages_.size(), 1u) << messages_.front().text;
  EXPECT_EQ(messages_[0].kind, platform::MessageKind::Warning);
  EXPECT_EQ(messages_[0].text, "not saved\ntoo long " + deep + " 124");
  EXPECT_FALSE(IsSavedProject(noted.Rec.ValintaRec));
}

// ---- The remarks sheet ----

namespace {

constexpr double Dpi = 600;

struct TPortraitPage {
  // The page in pixels. The tests scale design units by 4800/595 across and 6814/836 down, a
  // little over 8 pixels to the unit.
  TRecordingPrinter Printer{4800, 6814, Dpi, Dpi};
  std::unique_ptr<TPrintForm> Sheet = NewRemarksSheetForm(nullptr);
};

// Answers with whatever Cancel holds: off at first, and switched on by the last test to stop a
// print.
class TNeverCancel : public TPrintCancelSource {
 public:
  bool PrintCancelRequested() const override { return Cancel; }
  bool Cancel = false;
};

}  // namespace

TEST(RemarksSheet, TheHeaderAndEveryNoteLinePrintWhereTheSheetPutsThem) {
  TTextBindingScope texts;
  // A note's text has the number 25000 plus the note's own: 201 is found at 25201 and 305 at
  // 25305. The line breaks inside it become separate printed lines.
  texts.Source->Add(25201, "first line\r\nsecond line\r\nthird line");
  texts.Source->Add(25305, "one line");
  LoadLanguageTexts();
  TNotedResult noted({201, 305});
  TPortraitPage page;
  TRemarksHeader header = RemarksHeaderOfRecord(noted.Rec, "Liquid cooler", "LC-1.3", "-0", "16.12.2026 10:00");
  header.Addr1 = "Arktel Oy";
  FillRemarksSheet(*page.Sheet, header);
  TNeverCancel progress;
  ASSERT_TRUE(RunSheetPrint(page.Printer, progress, RemarksSheetPrint(*page.Sheet, noted.Rec.ValintaRec)));
  EXPECT_EQ(page.Printer.Title, "Kaldora");
  EXPECT_EQ(page.Printer.Orientation, TPrintOrientation::Portrait);

  std::vector<TCanvasOp> lines;
  std::map<std::string, TCanvasOp> byText;
  for (const TCanvasOp& op : page.Printer.Recording().Texts()) {
    byText[op.Text] = op;
    // 136 design units down is pixel 1108. Texts below that are taken as note lines, the ones
    // above belong to the header.
    if (op.Rect.Top > std::nearbyint(136 * 6814.0 / 836)) lines.push_back(op);
  }
  // The header: the title at (40, 64) scaled; the project identifier of a
  // saved record; the reference and designation of the record.
  ASSERT_TRUE(byText.count("Liquid cooler"));
  // 40 units across is pixel 323 and 64 units down is pixel 522.
  EXPECT_EQ(byText["Liquid cooler"].Rect.Left, std::nearbyint(40 * 4800.0 / 595));
  EXPECT_EQ(byText["Liquid cooler"].Rect.Top, std::nearbyint(64 * 6814.0 / 836));
  EXPECT_TRUE(byText.count("KD-id: -0"));
  EXPECT_TRUE(byText.count("record reference"));
  EXPECT_TRUE(byText.count("LCA 63-2/4"));
  EXPECT_TRUE(byText.count("Arktel Oy"));

  // The notes: "n: " before the first line of each, an empty line (which
  // draws nothing) after each, 1.5 lines apart from 174 design units down,
  // 1.5 cm in.
  std::vector<std::string> texts1;
  for (const TCanvasOp& op : lines) texts1.push_back(op.Text);
  ASSERT_EQ(texts1, (std::vector<std::string>{"201: first line", "second line", "third line", "305: one line"}));
  // 1.5 cm at 600 dpi is 354 pixels.
  const int32_t x = static_cast<int32_t>(std::nearbyint(1.5 * Dpi / 2.54));
  const double top = std::nearbyint(174 * static_cast<double>(static_cast<float>(6814.0 / 836)));
  EXPECT_EQ(lines[0].Rect.Left, x);
  EXPECT_NEAR(lines[0].Rect.Top, top, 1);
  const double step = lines[1].Rect.Top - lines[0].Rect.Top;
  // A 12-point line is 100 pixels at 600 dpi, so the step is 150.
  EXPECT_NEAR(step, 1.5 * 12 * Dpi / 72, 2);  // 1.5 x the 12-point line
  // The fourth text stands four steps down, not three, because the undrawn empty line after the
  // first note still takes its step: 600 pixels in all.
  EXPECT_NEAR(lines[3].Rect.Top - lines[0].Rect.Top, 4 * step, 2);
}

TEST(RemarksSheet, ASheetWithoutNotesPrintsOnlyItsHeaderAndACancelPrintsNothing) {
  TNotedResult noted;
  TPortraitPage page;
  FillRemarksSheet(*page.Sheet, RemarksHeaderOfRecord(noted.Rec, "Title", "AC-1.3", "-3", "now"));
  TNeverCancel progress;
  // An empty note list is no failure: the print still reports success, with the header alone on
  // the page.
  ASSERT_TRUE(RunSheetPrint(page.Printer, progress, RemarksSheetPrint(*page.Sheet, noted.Rec.ValintaRec)));
  for (const TCanvasOp& op : page.Printer.Recording().Texts())
    EXPECT_LT(op.Rect.Top, std::nearbyint(136 * 6814.0 / 836)) << op.Text;
  // A record that was not saved prints no identifier.
  noted.Rec.ValintaRec.Version = 0;
  EXPECT_EQ(RemarksHeaderOfRecord(noted.Rec, "Title", "AC-1.3", "-3", "now").ProjectId, "");

  // A new page with its own printer, so the recording holds nothing from the print above.
  TPortraitPage cancelled;
  progress.Cancel = true;
  EXPECT_FALSE(RunSheetPrint(cancelled.Printer, progress, RemarksSheetPrint(*cancelled.Sheet, noted.Rec.ValintaRec)));
  EXPECT_TRUE(cancelled.Printer.Recording().Texts().empty());
}
