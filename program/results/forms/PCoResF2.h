#pragma once
// The data sheet of a condenser result (TFormCondPrint1): the header,
// formats, fan, sound and dimension rows of the liquid-cooler sheet, with
// a refrigerant box, the condensing-temperature rows, circuits or
// subcooling, and the two condenser connection rows.
#include <string>

#include "PLCResF2.h"

class TFormCondPrint1 {
 public:
  // Builds and fills the sheet; the record is borrowed and must outlive it.
  TFormCondPrint1(const TResultRec1& rec, const std::string& programDir, const std::string& projectIdText = "");

  void FillSheet();
  // The print run with the dimension lists below "LMuutTiedot"; false when
  // cancelled. On another error the job is ended so that what was drawn
  // prints, and the error passes on.
  bool PrintSheet(TPrintTarget& printer, const TPrintCancelSource& progress);
  TSheetHeaderTexts HeaderTexts() const { return SheetHeaderTexts(Form); }

  TPrintForm Form;

 private:
  void Build(const std::string& programDir);
  const TResultRec1& FRec;  // borrowed
  std::string FProjectId;
};

// The refrigerant box of both two-phase sheets.
void FillRefrigerantBox(TPrintForm& form, const TValiaineRec& fluid);

// Builds, fills and prints the data sheet of a condenser result; false
// when the print was cancelled.
bool PrintCondDataSheet(const TResultRec1& rec, TPrintTarget& printer, const TPrintCancelSource& progress,
                        const std::string& projectIdText);
