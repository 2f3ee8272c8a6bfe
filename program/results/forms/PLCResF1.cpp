/*
 * Builds the result window of a liquid cooler. The constructor adds the groups and their rows,
 * with empty value labels under fixed names, and passes the computed texts to Finish at the end.
 * DimensionFill gives the base class the dimension texts separately.
 */
#include "PLCResF1.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "UIForms.h"

TFormLJTulokset1::TFormLJTulokset1(QWidget* owner, const TResultRec1& rec)
    : TOctaveBandResultWindow(owner, rec, TResultSheetKind::LiquidCooler, 70461) {
  setObjectName("FormLJTulokset1");
  QGridLayout* g = AddPerformanceGroup();
  AddRow(g, Caption("Capacity", 70473), {"LHaluttuTeho", "LTeho"});
  AddFluidAndAirRows(g);
  AddRow(g, Caption("Water spray", 70484), {"LVesiSuutin", "LVesis_kaytossa"});
  // This text is fixed although it stands in a value column, so it is set here. The lookup works
  // only after AddRow has made the label.
  findChild<QLabel*>("LVesis_kaytossa")->setText(QStr(Caption("Water spray in use", 70485)));
  AddRow(g, Caption("Connection", 70486), {nullptr, "LYhde"});
  AddCoilRows(g);

  AddSoundGroup(0, 1);
  AddFanGroup(1, 0);

  g = AddDimensionGroup(1, 1, true);
  AddRow(g, Caption("Water spray flow", 70512), {"LVesisuutin_qV"}, "LVesisuutinQVCaption");
  AddRow(g, Caption("Water spray connection", 70513), {"LVesisuutinYhde"}, "LVesisuutinYhdeCaption");

  // The fill shows the octave-band edits when the options ask for them.
  Finish(FillLJResult(Rec()));
}

TResultFill TFormLJTulokset1::DimensionFill() const { return FillLJDimensions(Rec()); }

TFormLJTulokset1* ShowLJTulokset(QWidget* owner, const TResultRec1& rec) {
  return ShowResultWindow<TFormLJTulokset1>(owner, rec);
}
