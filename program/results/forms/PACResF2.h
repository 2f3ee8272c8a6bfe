#pragma once
// The data sheet of an indirect or free-convection air-cooler result
// (TFormACPrint1): the header and formats of the liquid-cooler sheet, its
// own rows, and the chosen accessories below "LMuutTiedot".
#include <string>

#include "PLCResF2.h"

class TFormACPrint1 {
 public:
  // Builds and fills the sheet; the record is borrowed. A record of process
  // 6 is a free-convection unit.
  TFormACPrint1(const TResultRec1& rec, const std::string& programDir, const std::string& projectIdText = "");

  void FillSheet();
  // The print run; false when cancelled. On another error the job is ended
  // so that what was drawn prints, and the error passes on.
  bool PrintSheet(TPrintTarget& printer, const TPrintCancelSource& progress);
  TSheetHeaderTexts HeaderTexts() const { return SheetHeaderTexts(Form); }

  TPrintForm Form;
  bool FreeConvection = false;

 private:
  void Build(const std::string& programDir);
  const TResultRec1& FRec;  // borrowed
  std::string FProjectId;
};

// Builds, fills and prints the data sheet of an air-cooler result; false
// when the print was cancelled.
bool PrintACDataSheet(const TResultRec1& rec, TPrintTarget& printer, const TPrintCancelSource& progress,
                      const std::string& projectIdText);
