/*
 * Lays out the condenser result window row by row in its constructor and then fills it. The AddRow
 * calls give captions and values object names, and HideLabels and findChild address them by those
 * names, so a name changed in one place must change in the others. Finish comes last, when the
 * rows it is to fill exist. DimensionFill supplies the dimension values from the window's own
 * record.
 */
#include "PCoResF1.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "TwoPhaseResults.h"
#include "UIForms.h"

TFormCondTulokset1::TFormCondTulokset1(QWidget* owner, const TResultRec1& rec)
    : TOctaveBandResultWindow(owner, rec, TResultSheetKind::Condenser, 72290) {
  setObjectName("FormCondTulokset1");
  QGridLayout* g = AddPerformanceGroup();
  AddRow(g, Caption("Total capacity:", 73210), {nullptr, "LPtot2"}, "PCoResF1_Ptot2");
  HideLabels({"PCoResF1_Ptot2", "LPtot2"});
  AddRow(g, Caption("Cond. capacity:", 72292), {"LHaluttuPtot", "LPtot"});
  AddRow(g, Caption("Cond. temp.:", 72294), {"LHaluttu_T_refr", "LT_refr"});
  AddRow(g, Caption("Matching cond. temp.:", 72296), {nullptr, "LT_refr_mit"});
  AddRow(g, Caption("Refrigerant:", 72312), {"LValiaine_p"});
  AddRow(g, Caption("Entering air:", 72043), {"LT_and_RH_1i"});
  AddRow(g, Caption("Leaving air:", 72045), {nullptr, "LT_and_RH_2i"}, "LIlmaUlos");
  AddRow(g, Caption("Circuits:", 72317), {nullptr, "LPJakoOsat"}, "LPJakoOsat1");
  AddRow(g, Caption("Subcooling:", 72318), {nullptr, "LPsub_2"}, "LPsub_1");
  // Caption and value are hidden together, since one label alone would leave half a row.
  HideLabels({"LPsub_1", "LPsub_2"});
  // The water-spray warning stands alone in its row: without it the row
  // takes no room.
  AddRow(g, "", {"LVesis_kaytossa"}, "LVesis_kaytossaCaption");
  HideLabels({"LVesis_kaytossaCaption"});
  // The lookup result is used unchecked, so the row must already exist under exactly this name.
  findChild<QLabel*>("LVesis_kaytossa")->setText(QStr(Caption("Water spray in use", 70485)));
  AddCoilRows(g);

  AddSoundGroup(0, 1);
  AddFanGroup(1, 0);

  g = AddDimensionGroup(1, 1, true);
  // The connection values start as "--" so that the rows are not empty until a text is set.
  AddRow(g, Caption("Gas inlet:", 72369), {"LYhde_in"})->setText("--");
  AddRow(g, Caption("Liquid outlet:", 72371), {"LYhde_out"})->setText("--");
  AddRow(g, Caption("Water spray", 70484), {"LVesiSuutin"});
  AddRow(g, Caption("Water spray flow", 70512), {"LVesisuutin_qV"}, "LVesisuutinQVCaption");
  AddRow(g, Caption("Water spray connection", 70513), {"LVesisuutinYhde"}, "LVesisuutinYhdeCaption");

  // The fill shows the octave-band edits when the options ask for them.
  Finish(FillCondResult(Rec()));
}

TResultFill TFormCondTulokset1::DimensionFill() const { return FillLJDimensions(Rec()); }

TFormCondTulokset1* ShowCondTulokset(QWidget* owner, const TResultRec1& rec) {
  return ShowResultWindow<TFormCondTulokset1>(owner, rec);
}
