#pragma once
// TFormErrorMsgPrint: the remarks sheet, a hidden print form (RemarksSheet)
// that prints the data sheet's header and the notes of the chosen
// alternative as a print document of its own. The program's logo is
// "KDLogo.bmp" of the program folder (a missing picture draws nothing).
#include <memory>

#include "PLCResF2.h"
#include "RemarksSheet.h"

class TPrintTarget;

// The header of a data sheet as the remarks sheet takes it: the texts of
// the sheet's labels and its maker's logo (borrowed from the sheet, which
// must outlive the remarks print).
TRemarksHeader RemarksHeaderOf(const TSheetHeaderTexts& texts);

class TFormErrorMsgPrint {
 public:
  // The sheet for the record (borrowed: it must outlive the sheet), its
  // header filled from the given one.
  TFormErrorMsgPrint(const TResultRec1& rec, const TRemarksHeader& header);

  // The print run of the sheet on the printer (the program's printer when
  // none is given); false when the progress window's Cancel stopped it.
  // Other errors end the job and pass on.
  bool PrintRemarks(const TPrintCancelSource& progress, TPrintTarget* printer = nullptr);

  TPrintForm& Sheet() { return *sheet_; }

 private:
  const TResultRec1* rec_;  // borrowed
  std::unique_ptr<TPrintForm> sheet_;
};

// The print command's entry: makes the remarks sheet of the record with
// the data sheet's header, prints it with the progress window the command
// shows and frees it; false when cancelled. The cursor is as before
// afterwards, also after an error, which passes on.
bool PrintRemarksSheet(const TPrintCancelSource& progress, const TResultRec1& rec, const TRemarksHeader& header,
                       TPrintTarget* printer = nullptr);
