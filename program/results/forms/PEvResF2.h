#pragma once
// The data sheet of a direct-expansion evaporator or free-convection
// direct-expansion cooler result (TFormEvPrint2): the header, formats and
// rows of the air-cooler sheet, with the refrigerant box and the duty kind,
// the evaporating-temperature rows, two connection rows and the chosen
// accessories below "LMuutTiedot".
#include <string>

#include "PLCResF2.h"

class TFormEvPrint2 {
 public:
  // Builds and fills the sheet; the record is borrowed. A record of process
  // 7 is a free-convection cooler.
  TFormEvPrint2(const TResultRec1& rec, const std::string& programDir, const std::string& projectIdText = "");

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

// Builds, fills and prints the data sheet of an evaporator result; false
// when the print was cancelled.
bool PrintEvDataSheet(const TResultRec1& rec, TPrintTarget& printer, const TPrintCancelSource& progress,
                      const std::string& projectIdText);
