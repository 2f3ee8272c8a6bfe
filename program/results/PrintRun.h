#pragma once
// The print run of one sheet: the steps every data sheet prints with, its
// cancel tests and its error rules.
//
// 1. Wait cursor for the run. 2. Job title "Kaldora", the sheet's
// orientation (portrait for the data sheets); a new TLayout2. 3. Begin the
// document; the form hidden, its client area the sheet's design size
// (595 x 836 for the data sheets). 4. Test cancel. 5. The sheet adjusts its conditional labels;
// the layout is bound to the printer's canvas, page and resolution.
// 6. Test cancel, render the form, test cancel. 7. The sheet writes its
// lists, testing cancel between them.
// A cancel test processes pending window messages and raises EKDAbortPrn
// when cancel was asked. EKDAbortPrn abandons the job and ends the run
// quietly. Any other exception passes on; before it does, a sheet whose
// rule is AbandonJob abandons the job and one whose rule is EndJob ends it,
// so that what was drawn prints. Without an error the job is ended.
#include <functional>

#include "PLayout.h"
#include "PrintForm.h"
#include "PrintTarget.h"

// The source of the cancel request: the print progress window.
class TPrintCancelSource {
 public:
  virtual ~TPrintCancelSource() = default;
  virtual bool PrintCancelRequested() const = 0;
};

enum class TSheetErrorRule { AbandonJob, EndJob };
// The data sheets by product kind: the liquid-cooler sheet abandons its job
// on an error, the air-cooler, evaporator and condenser sheets end theirs.
enum class TSheetKind { LiquidCooler, AirCooler, Evaporator, Condenser };
TSheetErrorRule SheetErrorRule(TSheetKind kind);

constexpr int32_t PrintDesignWidth = 595;
constexpr int32_t PrintDesignHeight = 836;

// Processes pending messages; raises EKDAbortPrn when cancel was asked.
void TestPrintCancel(const TPrintCancelSource& progress);

struct TSheetPrint {
  TPrintForm* Form = nullptr;  // borrowed
  TSheetErrorRule Rule = TSheetErrorRule::EndJob;
  // A landscape sheet (the dimension drawing) turns the page and its
  // design grid: 836 x 595.
  TPrintOrientation Orientation = TPrintOrientation::Portrait;
  int32_t DesignWidth = PrintDesignWidth;
  int32_t DesignHeight = PrintDesignHeight;
  std::function<void(TPrintForm&)> AdjustLabels;
  // Writes the lists; calls the given cancel test between lists.
  std::function<void(TLayout2&, const std::function<void()>& testCancel)> WriteLists;
};

// Runs the steps above; false when the run was cancelled.
bool RunSheetPrint(TPrintTarget& printer, const TPrintCancelSource& progress, const TSheetPrint& sheet);
