/*
 * Prints the notes of the chosen alternative as a sheet of its own. The constructor makes the form
 * and fills its header, while the notes are taken from the borrowed record only when PrintRemarks
 * runs, so the record must live until then.
 */
#include "PErrPrn1.h"

#include "PSettings.h"
#include "Printer.h"
#include "QtCanvas.h"
#include "platform/Messages.h"

namespace {

std::unique_ptr<TPicture> ProgramLogo() {
  TBitmap bitmap = LoadBitmapFile(KDProgramFolder() + "KDLogo.bmp");
  if (bitmap.Width <= 0 || bitmap.Height <= 0) return nullptr;
  return std::make_unique<TBitmapPicture>(std::move(bitmap));
}

}  // namespace

TRemarksHeader RemarksHeaderOf(const TSheetHeaderTexts& t) {
  TRemarksHeader h;
  h.Title = t.PaaOtsikko;
  h.Reference = t.Viite;
  h.TypeDesignation = t.TyyppiMerk;
  h.ProjectId = t.KD_id;
  h.User = t.User;
  h.Date = t.Date;
  h.Addr1 = t.Addr1;
  h.Addr2 = t.Addr2;
  h.Version = t.Version;
  h.Logo = t.Logo;
  return h;
}

TFormErrorMsgPrint::TFormErrorMsgPrint(const TResultRec1& rec, const TRemarksHeader& header)
    : rec_(&rec), sheet_(NewRemarksSheetForm(ProgramLogo())) {
  FillRemarksSheet(*sheet_, header);
}

bool TFormErrorMsgPrint::PrintRemarks(const TPrintCancelSource& progress, TPrintTarget* printer) {
  return RunSheetPrint(printer ? *printer : Printer(), progress, RemarksSheetPrint(*sheet_, rec_->ValintaRec));
}

bool PrintRemarksSheet(const TPrintCancelSource& progress, const TResultRec1& rec, const TRemarksHeader& header,
                       TPrintTarget* printer) {
  // Made before the sheet and so destroyed after it: the wait cursor lasts until the sheet is
  // freed, also when printing throws.
  platform::WaitCursorScope wait;
  TFormErrorMsgPrint sheet(rec, header);
  return sheet.PrintRemarks(progress, printer);
}
