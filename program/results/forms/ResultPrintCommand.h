#pragma once
// The print command of the result windows (one-phase and two-phase): the
// before-print dialog, the busy window, the progress window, the data and
// remarks sheets through the window's print form, the dimension-drawing
// sheet, and the window given back on every path.
//
// The sheets and dialogs the command uses are reached through
// ResultSheets(), a program-wide table that starts as DefaultResultSheets()
// (the before-print dialog, the data sheets of the print forms,
// the remarks sheet, the dimension-drawing sheet and viewer); tests put
// stand-ins in it. A step whose entry is empty is left out; without a
// before-print dialog the command does nothing.
#include <functional>
#include <memory>
#include <string>

#include "OnePhaseResults.h"
#include "PLCResF2.h"

class QMainWindow;
class QWidget;
class TFormPrinting;

// Which print form a result window prints its data sheet with.
enum class TResultSheetKind { LiquidCooler, AirCooler, Evaporator, Condenser };

// A window's print form made for one record; freeing it closes it.
class TResultPrintForm {
 public:
  virtual ~TResultPrintForm() = default;
  // Prints the data sheet; the progress window's Cancel may stop it.
  virtual void Print(TFormPrinting& progress) = 0;
  // The heading the remarks sheet prints again: the texts of the labels
  // LPaaOtsikko, LViite, LTyyppiMerk, LKD_id, LUser, LDate, LAddr1,
  // LAddr2, LVersion and the logo (valid while the form lives).
  virtual TSheetHeaderTexts Heading() const = 0;
};

struct TResultSheets {
  // The before-print dialog for the record; true when it returned OK with
  // the page choices.
  std::function<bool(QWidget* owner, TResultRec1& rec, TPrintChoices& choices)> BeforePrint;
  std::function<std::unique_ptr<TResultPrintForm>(QWidget* owner, const TResultRec1& rec, TResultSheetKind kind)>
      CreatePrintForm;
  // The remarks sheet of the record, as its own print document.
  std::function<void(QWidget* owner, const TResultRec1& rec, const TSheetHeaderTexts& heading,
                     TFormPrinting& progress)>
      PrintRemarks;
  // The dimension-drawing sheet: created for the record, printed, freed.
  std::function<void(QWidget* owner, const TResultRec1& rec, TFormPrinting& progress)> PrintDrawingSheet;
  // The dimension-drawing viewer for the record.
  std::function<void(QWidget* owner, const TResultRec1& rec)> ShowDrawingViewer;
};

// The program-wide table.
TResultSheets& ResultSheets();
// The entries known here: the before-print dialog (its page choices), the
// data sheets (LiquidCooler: TFormLCPrint1, AirCooler: TFormACPrint1,
// Evaporator: TFormEvPrint2, Condenser: TFormCondPrint1) printing on the
// program's printer, the remarks sheet with
// the data sheet's heading, the dimension-drawing sheet and the viewer.
TResultSheets DefaultResultSheets();

// Runs the print command for the window (its button bar and main menu are
// disabled meanwhile) on its record; the window stays the owner of the
// progress window and the print form. Errors pass on after the window is
// enabled again. Returns whether the before-print dialog returned OK.
bool RunResultPrintCommand(QMainWindow* window, QWidget* buttonBar, TResultRec1& rec, TResultSheetKind kind);
