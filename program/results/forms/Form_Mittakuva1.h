#pragma once
// TForm_Mittakuva1: the dimension-drawing sheet, a hidden print form of
// 836 x 595 design units printed in landscape (DrawingSheet) with its own
// access to the drawing database and a button panel that does not print.
//
// A sheet has one owner, the unique pointer its creator holds, which frees
// it; closing the sheet (its Close button, the end of a print run) only
// hides it. The window given to Create1 (the result window, or the
// viewer's progress window) is not kept: the sheet is a top-level window
// of its own, so that no window but its creator can free it.
#include <functional>
#include <memory>

#include <QWidget>

#include "DrawingSheet.h"
#include "PLCGlob.h"

class QPushButton;
class TForm_Orbis_DrawingDB1;
class TPrintTarget;
class TFormPrinting;

class TForm_Mittakuva1 : public QWidget {
  Q_OBJECT
 public:
  // Creates the sheet, opens its drawing access and fills it from the
  // record (borrowed: it must outlive the sheet).
  static std::unique_ptr<TForm_Mittakuva1> Create1(QWidget* owner, const TResultRec1& rec);
  ~TForm_Mittakuva1() override;

  // Prints the filled sheet on the printer (the program's printer when
  // none is given); false when the progress window's Cancel stopped it.
  // Other errors abandon the job and pass on. The sheet is closed (hidden)
  // at the end.
  bool PrintDrawingSheet(const TPrintCancelSource& progress, TPrintTarget* printer = nullptr);
  // Finds the drawing and shows it in Image2, fitted into Image2's box.
  void ShowDrawing();

  TPrintForm& Sheet() { return *sheet_; }
  const TResultRec1& Record() const { return *rec_; }
  TForm_Orbis_DrawingDB1* DrawingDB() const { return drawingDB_; }

  QWidget* SpeedPanel;
  QPushButton* SBtnTulosta;
  QPushButton* SBtnSulje;

  void SBtnTulostaClick();
  void SBtnSuljeClick() { close(); }

 private:
  TForm_Mittakuva1(QWidget* owner, const TResultRec1& rec);
  const TResultRec1* rec_;              // borrowed
  std::unique_ptr<TPrintForm> sheet_;
  TForm_Orbis_DrawingDB1* drawingDB_;   // a child, freed with the sheet
};

// The print command's entry: creates the sheet for the record with the
// owner window, prints it with the progress window the command shows and
// frees it; false when cancelled. Errors pass on.
bool PrintDrawingSheet(QWidget* owner, const TResultRec1& rec, TFormPrinting& progress,
                       TPrintTarget* printer = nullptr);

// Shows a print progress window owned by the owner, runs the print with it
// and closes and frees it, also after an error. The sheet's and the
// viewer's Print buttons print this way.
void PrintWithProgress(QWidget* owner, const std::function<void(TFormPrinting&)>& print);
