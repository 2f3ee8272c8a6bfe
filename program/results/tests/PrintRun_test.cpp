// The print run of a sheet on a recording printer: its steps, where cancel
// is tested, and what each sheet kind does with the job on an error.
#include <gtest/gtest.h>

#include <string>

#include "PProc.h"
#include "PTypes.h"
#include "PrintRun.h"
#include "RecordingCanvas.h"
#include "platform/Messages.h"

namespace {

// The flag is a plain field, so a test can set it before the run or flip it from the yield hook
// while RunSheetPrint is working; the run sees the change the next time it asks.
struct Cancel : TPrintCancelSource {
  bool Requested = false;
  bool PrintCancelRequested() const override { return Requested; }
};

// Sheet points at the Form beside it, so a copied SheetRun would still print the original's form.
// Use one in place and make a new one for each run.
struct SheetRun {
  TRecordingPrinter Printer{4800, 6814, 600, 600};
  Cancel Progress;
  TPrintForm Form;
  TSheetPrint Sheet;
  SheetRun() {
    Form.AddLabel("Title", 40, 64, "design text");
    Form.Visible = true;
    Form.ClientWidth = 400;
    Form.ClientHeight = 300;
    Sheet.Form = &Form;
    // Landscape, a visible form and a size of 400 x 300 all differ from what the run must leave
    // behind, so the first test can tell that the run set them itself.
    Printer.SetOrientation(TPrintOrientation::Landscape);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    // The cast lets this const method reach the recording, which it just reads. The texts come out
    // in drawing order.
    for (const TCanvasOp& op : const_cast<TRecordingPrinter&>(Printer).Recording().Texts()) out.push_back(op.Text);
    return out;
  }
};

TEST(SheetPrintRun, PrintsTheAdjustedFormAndItsListsOnOneJob) {
  SheetRun run;
  // The caption has to change before the form is drawn: the expected texts hold "Kaldora sheet"
  // and no "design text".
  run.Sheet.AdjustLabels = [](TPrintForm& form) { form.Find<TPrintLabel>("Title")->Caption = "Kaldora sheet"; };
  float layoutScale = 0;
  run.Sheet.WriteLists = [&](TLayout2& layout, const std::function<void()>& testCancel) {
    layoutScale = layout.ScaleX;
    layout.SetFont("Arial", 9, 0);
    layout.SetY(20);
    layout.PrintLn("first list", 2);
    testCancel();
    layout.PrintLn("second list", 2);
  };
  EXPECT_TRUE(RunSheetPrint(run.Printer, run.Progress, run.Sheet));
  EXPECT_EQ(run.Printer.Title, "Kaldora");
  EXPECT_EQ(run.Printer.Orientation, TPrintOrientation::Portrait);
  EXPECT_EQ(run.Printer.Begun, 1);
  EXPECT_EQ(run.Printer.Ended, 1);
  EXPECT_EQ(run.Printer.Aborted, 0);
  EXPECT_FALSE(run.Form.Visible);
  EXPECT_EQ(run.Form.ClientWidth, 595);
  EXPECT_EQ(run.Form.ClientHeight, 836);
  // Printer pixels per form unit across the page: 4800 / 595 is about 8.07.
  EXPECT_FLOAT_EQ(layoutScale, 4800.0f / 595);
  EXPECT_EQ(run.Texts(), (std::vector<std::string>{"Kaldora sheet", "first list", "second list"}));
  // A depth of 0 means the run took back any wait cursor it had set.
  EXPECT_EQ(platform::WaitCursorDepth(), 0);
}

TEST(SheetPrintRun, CancelAbandonsTheJobQuietlyAtTheNextTest) {
  struct Case {
    const char* name;
    int32_t cancelAtYield;  // the yield at which the user presses Cancel; 0 before the run
    std::vector<std::string> drawn;
  };
  // Yields: 1 after beginning, 2 after binding, 3 before the label, 4 after
  // rendering, 5 between the lists.
  const Case cases[] = {
      {"before the run", 0, {}},
      {"while the job begins", 1, {}},
      {"while the form is drawn", 3, {"design text"}},
      {"between two lists", 5, {"design text", "first list"}},
  };
  for (const Case& c : cases) {
    SheetRun run;
    // Yields count from 1, so the hook below can't match case 0 and the request has to stand
    // before the run starts.
    run.Progress.Requested = c.cancelAtYield == 0;
    int32_t yields = 0;
    SetYieldHook([&] {
      // A request takes effect at the next test, not at once: set at yield 3, just before the
      // label, it still lets "design text" be drawn.
      if (++yields == c.cancelAtYield) run.Progress.Requested = true;
    });
    bool secondList = false;
    run.Sheet.WriteLists = [&](TLayout2& layout, const std::function<void()>& testCancel) {
      layout.SetFont("Arial", 9, 0);
      layout.PrintLn("first list", 2);
      testCancel();
      // Reached only if testCancel returns, so the flag shows that a cancel leaves the list writer
      // from inside that call.
      secondList = true;
    };
    EXPECT_FALSE(RunSheetPrint(run.Printer, run.Progress, run.Sheet)) << c.name;
    // The hook refers to this pass's yields and run, so it must go before they do.
    SetYieldHook(nullptr);
    EXPECT_EQ(run.Printer.Aborted, 1) << c.name;
    EXPECT_EQ(run.Printer.Ended, 0) << c.name;
    EXPECT_FALSE(secondList) << c.name;
    EXPECT_EQ(run.Texts(), c.drawn) << c.name;
  }
}

TEST(SheetPrintRun, AnErrorPassesOnAfterTheSheetKindsJobRule) {
  struct Case {
    const char* name;
    TSheetKind kind;
    int32_t ended, aborted;
  };
  // The liquid-cooler sheet abandons the job; the others end it so that what
  // was drawn prints.
  const Case cases[] = {{"liquid cooler", TSheetKind::LiquidCooler, 0, 1},
                        {"air cooler", TSheetKind::AirCooler, 1, 0},
                        {"evaporator", TSheetKind::Evaporator, 1, 0},
                        {"condenser", TSheetKind::Condenser, 1, 0}};
  for (const Case& c : cases) {
    SheetRun run;
    run.Sheet.Rule = SheetErrorRule(c.kind);
    // The lists come after the form, so the job is already open and has content when the error is
    // thrown.
    run.Sheet.WriteLists = [](TLayout2&, const std::function<void()>&) { throw EKDGeneralError(7301); };
    try {
      RunSheetPrint(run.Printer, run.Progress, run.Sheet);
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const EKDGeneralError& e) {
      EXPECT_EQ(e.ErrNum, 7301) << c.name;
    }
    EXPECT_EQ(run.Printer.Ended, c.ended) << c.name;
    EXPECT_EQ(run.Printer.Aborted, c.aborted) << c.name;
    // Whichever way the rule closes the job, none may stay open and the wait cursor must be gone.
    EXPECT_FALSE(run.Printer.Printing()) << c.name;
    EXPECT_EQ(platform::WaitCursorDepth(), 0) << c.name;
  }
}

}  // namespace
