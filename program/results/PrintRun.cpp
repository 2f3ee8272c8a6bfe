/*
 * Takes one sheet through a print job, with the cancel request travelling as an exception. Once
 * BeginDoc has returned, each way out closes the job with either EndDoc or Abort.
 */
#include "PrintRun.h"

#include "PProc.h"
#include "PTypes.h"
#include "platform/Messages.h"

TSheetErrorRule SheetErrorRule(TSheetKind kind) {
  return kind == TSheetKind::LiquidCooler ? TSheetErrorRule::AbandonJob : TSheetErrorRule::EndJob;
}

void TestPrintCancel(const TPrintCancelSource& progress) {
  // Messages are handled first, so that a cancel still waiting in the queue counts in this test.
  DoProcessMessages();
  if (progress.PrintCancelRequested()) throw EKDAbortPrn();
}

bool RunSheetPrint(TPrintTarget& printer, const TPrintCancelSource& progress, const TSheetPrint& sheet) {
  platform::WaitCursorScope wait;
  printer.SetTitle("Kaldora");
  printer.SetOrientation(sheet.Orientation);
  std::unique_ptr<TLayout2> layout = TLayout2::New();
  printer.BeginDoc();
  TPrintForm& form = *sheet.Form;
  const auto testCancel = [&progress] { TestPrintCancel(progress); };
  // The cancel handler stands before the general one; otherwise a cancelled EndJob sheet would be
  // printed and the exception passed on.
  try {
    form.Visible = false;
    form.ClientWidth = sheet.DesignWidth;
    form.ClientHeight = sheet.DesignHeight;
    testCancel();
    // Labels must be final before RenderForm paints them.
    if (sheet.AdjustLabels) sheet.AdjustLabels(form);
    layout->Bind(&printer.Canvas(), printer.PageWidth(), printer.PageHeight(),
                 static_cast<float>(printer.PixelsPerInchX()), static_cast<float>(printer.PixelsPerInchY()));
    testCancel();
    layout->RenderForm(form, sheet.DesignWidth, sheet.DesignHeight);
    testCancel();
    if (sheet.WriteLists) sheet.WriteLists(*layout, testCancel);
  } catch (const EKDAbortPrn&) {
    printer.Abort();
    return false;
  } catch (...) {
    if (sheet.Rule == TSheetErrorRule::AbandonJob) printer.Abort();
    else printer.EndDoc();
    throw;
  }
  printer.EndDoc();
  return true;
}
