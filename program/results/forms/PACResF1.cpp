/*
 * Lays out the result window of an air cooler and fills it from the record. The constructor adds
 * the performance, fan and dimension groups row by row and calls Finish last, with the values from
 * FillACResult, when the labels exist.
 */
#include "PACResF1.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include "UIForms.h"

TFormACTulokset1::TFormACTulokset1(QWidget* owner, const TResultRec1& rec)
    : TAirCoolingResultWindow(owner, rec, TResultSheetKind::AirCooler, 70462, FreeConvection(rec)) {
  setObjectName("FormACTulokset1");

  QGridLayout* g = AddPerformanceGroup();
  AddRow(g, Caption("Total capacity", 70474), {"LHaluttuPtot", "LPtot"});
  AddRow(g, Caption("Sensible capacity", 70475), {"LHaluttuPeff", "LPeff"});
  // The first name is the requested value, the second the achieved one; nullptr leaves the first
  // column empty for a quantity that has no target.
  AddRow(g, Caption("Sensible heat ratio", 70476), {nullptr, "LSHR_i"});
  AddFluidAndAirRows(g, true);
  AddRow(g, Caption("Connection", 70486), {nullptr, "LYhde"});
  AddCoilRows(g);
  AddRow(g, Caption("Accessories:", 70525), {"LDefrost2"}, "LDefrost1");
  HideLabels({"LDefrost1", "LDefrost2"});

  g = AddFanGroup(0, 1);
  AddRow(g, Caption("Nominal sound level", 70524), {"LAanitaso"});

  AddDimensionGroup(1, 0, false);
  AddFreeConvectionImage();

  Finish(FillACResult(Rec()));
}

// Supplies the base class with the dimension values alone, separately from the full fill given to
// Finish.
TResultFill TFormACTulokset1::DimensionFill() const { return FillACDimensions(Rec()); }

TFormACTulokset1* ShowACTulokset(QWidget* owner, const TResultRec1& rec) {
  return ShowResultWindow<TFormACTulokset1>(owner, rec);
}
