#include "PEvRes1.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include "TwoPhaseResults.h"
#include "UIForms.h"

TFormEvTulokset1::TFormEvTulokset1(QWidget* owner, const TResultRec1& rec)
    : TAirCoolingResultWindow(owner, rec, TResultSheetKind::Evaporator, 72025, TwoPhaseFreeConvection(rec)) {
  setObjectName("FormEvTulokset1");

  QGridLayout* g = AddPerformanceGroup();
  AddRow(g, Caption("Total capacity:", 72027), {"LHaluttuPtot", "LPtot"});
  // A sensible duty shows its required capacity in the same place.
  g->addWidget(NewLabel("LHaluttuPeff"), g->rowCount() - 1, 1);
  AddRow(g, Caption("Sensible capacity:", 72049), {nullptr, "LPeff"});
  AddRow(g, Caption("SHR:", 72051), {nullptr, "LSHR_i"});
  AddRow(g, Caption("Evap. temp.:", 72029), {"LHaluttu_T_refr", "LT_refr"});
  AddRow(g, Caption("Matching evap. temp.:", 72031), {nullptr, "LT_refr_mit"});
  AddRow(g, Caption("Refrigerant:", 72052), {"LValiaine_p"});
  AddRow(g, Caption("Entering air:", 72043), {"LT_and_RH_1i"});
  AddRow(g, Caption("Leaving air:", 72045), {nullptr, "LT_and_RH_2i"}, "LIlmaUlos");
  // The refrigerant connections are the inlet and suction rows of the
  // dimension group; there is no single connection row.
  AddCoilRows(g);
  // The chosen defrost with the performance, where a free-convection unit,
  // which has no fan group, shows it too (as the air-cooler window does).
  AddRow(g, Caption("Electric defrost:", 72082), {"LDefrost2"}, "LDefrost1");
  HideLabels({"LDefrost1", "LDefrost2"});

  g = AddFanGroup(0, 1);
  AddRow(g, Caption("Nominal sound level:", 72078), {"LAanitaso"});

  g = AddDimensionGroup(1, 0, false);
  AddRow(g, Caption("Inlet connection:", 72096), {"LYhde_in"})->setText("--");
  AddRow(g, Caption("Suction connection:", 72100), {"LYhde_out"})->setText("--");

  AddFreeConvectionImage();

  Finish(FillEvResult(Rec()));
}

TResultFill TFormEvTulokset1::DimensionFill() const { return FillACDimensions(Rec()); }

TFormEvTulokset1* ShowEvTulokset(QWidget* owner, const TResultRec1& rec) {
  return ShowResultWindow<TFormEvTulokset1>(owner, rec);
}
