#pragma once
// The remarks sheet without its window: a portrait print form of 595 x 836
// design units that prints the page header of the data sheet and below it,
// one by one, the lines of every note of the chosen alternative.
//
// The header texts come from the data sheet printed before it (its labels
// and the maker's logo) as a TRemarksHeader; RemarksHeaderOfRecord puts
// one together from the record for a caller without a data sheet.
//
// All notes of the record print, also those hidden in the selection
// window. The sheet is one page; lines below its end are cut off.
//
// Readings taken here:
// - The notes are written without cancel tests between them; the run
//   tests cancel before and after the form is painted.
// - The empty line after a note draws nothing; it only moves the cursor.
// - The header is handed over as texts and a borrowed logo, so the data
//   sheet that lent them is kept until the remarks sheet has printed.
#include <functional>
#include <memory>
#include <string>

#include "PLCGlob.h"
#include "PLayout.h"
#include "PrintForm.h"
#include "PrintRun.h"

// The header of the data sheet that the remarks sheet prints again.
struct TRemarksHeader {
  std::string Title, Reference, TypeDesignation, ProjectId, User, Date, Addr1, Addr2, Version;
  const TPicture* Logo = nullptr;  // the maker's logo; borrowed, may be none
};

// The header of a record: its reference and first designation, the
// project identifier ("KD-id: " and the given identifier for a saved
// record, else empty), the date line (text 12019 and the given date and
// time), the version line of the sheet tag and the given title.
TRemarksHeader RemarksHeaderOfRecord(const TResultRec1& rec, const std::string& title, const std::string& tag,
                                     const std::string& projectIdText, const std::string& dateTime);
// "Kaldora v." + the full version + " / " + tag + " (20-Jun-2005)".
std::string RemarksVersionLine(const std::string& tag);

// A picture drawn by another one it borrows.
class TBorrowedPicture : public TPicture {
 public:
  explicit TBorrowedPicture(const TPicture* picture) : Picture(picture) {}
  void Draw(TCanvas& canvas, const TRect& box) const override {
    if (Picture) Picture->Draw(canvas, box);
  }
  TSize Size() const override { return Picture ? Picture->Size() : TSize{}; }
  const TPicture* Picture;
};

// The sheet's design with its captions translated; programLogo goes to
// KDLogo (none draws nothing).
std::unique_ptr<TPrintForm> NewRemarksSheetForm(std::unique_ptr<TPicture> programLogo);
// Fills the header labels and the maker's logo from the header.
void FillRemarksSheet(TPrintForm& sheet, const TRemarksHeader& header);

// The lines a note prints: the lines of text 25000 + n, the first with
// n and ": " before it.
std::vector<std::string> NoteLines(int32_t note);
// Writes the notes below LVirheet: from (top + 2 x height) of it, scaled,
// in Times New Roman 12 with line factor 1.5, each line wrapped at 1.5 cm
// with a reserve of 2 cm and an empty line after each note, in the
// list's order.
void WriteRemarks(TLayout2& layout, const TPrintForm& sheet, const TErrorList* notes);

// The print run of the sheet: portrait, 595 x 836, the notes of the
// record; on an error other than cancel the job is ended so that what was
// drawn prints.
TSheetPrint RemarksSheetPrint(TPrintForm& sheet, const TValintaRec& rec);
