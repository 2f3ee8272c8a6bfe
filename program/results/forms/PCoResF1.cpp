#include "PCoResF1.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "TwoPhaseResults.h"
#include "UIForms.h"

TFormCondTulokset1::TFormCondTulokset1(QWidget* owner, const TResultRec1& rec)
    : TOnePhaseResultWindow(owner, rec, TResultSheetKind::Condenser, 72290) {
  setObjectName("FormCondTulokset1");
  QGridLayout* g = nullptr;
  AddGroup("GroupBoxSuoritusarvot", Caption("Performance", 70469), 0, 0, g);
  AddRow(g, Caption("Quantity", 70470), {"LSarakeHaluttu", "LSarakeSaavutettu"}, "LSarakeSuure");
  findChild<QLabel*>("LSarakeHaluttu")->setText(QStr(Caption("Target", 70471)));
  findChild<QLabel*>("LSarakeSaavutettu")->setText(QStr(Caption("Achieved", 70472)));
  AddRow(g, Caption("Total capacity:", 73210), {nullptr, "LPtot2"}, "PCoResF1_Ptot2");
  for (const char* name : {"PCoResF1_Ptot2", "LPtot2"}) findChild<QLabel*>(name)->setVisible(false);
  AddRow(g, Caption("Cond. capacity:", 72292), {"LHaluttuPtot", "LPtot"});
  AddRow(g, Caption("Cond. temp.:", 72294), {"LHaluttu_T_refr", "LT_refr"});
  AddRow(g, Caption("Matching cond. temp.:", 72296), {nullptr, "LT_refr_mit"});
  AddRow(g, Caption("Refrigerant:", 72312), {"LValiaine_p"});
  AddRow(g, Caption("Entering air:", 72043), {"LT_and_RH_1i"});
  AddRow(g, Caption("Leaving air:", 72045), {nullptr, "LT_and_RH_2i"}, "LIlmaUlos");
  AddRow(g, Caption("Circuits:", 72317), {nullptr, "LPJakoOsat"}, "LPJakoOsat1");
  AddRow(g, Caption("Subcooling:", 72318), {nullptr, "LPsub_2"}, "LPsub_1");
  for (const char* name : {"LPsub_1", "LPsub_2"}) findChild<QLabel*>(name)->setVisible(false);
  AddRow(g, "", {"LVesis_kaytossa"});
  findChild<QLabel*>("LVesis_kaytossa")->setText(QStr(Caption("Water spray in use", 70485)));
  AddRow(g, Caption("Inner volume", 70487), {nullptr, "LSisaTilavuus"});
  AddRow(g, Caption("Outer surface", 70488), {nullptr, "LPintaAla"});
  AddRow(g, Caption("Fin pitch", 70489), {nullptr, "LLamelliJako"});

  AddGroup("GroupBoxAanitiedot", Caption("Sound", 70490), 0, 1, g);
  AddRow(g, Caption("Observation point", 70491), {"LHavaintopiste"});
  AddRow(g, Caption("Sound pressure level", 70492), {"LAanitaso"});
  EdLp_okt = NewReadOnlyEdit("EdLp_okt");
  EdLp_okt->setToolTip(QStr(Caption("Lp, octave bands 125-8000 Hz, dB", 70493)));
  EdLw_okt = NewReadOnlyEdit("EdLw_okt");
  EdLw_okt->setToolTip(QStr(Caption("Lw, octave bands 125-8000 Hz, dB", 70494)));
  g->addWidget(EdLp_okt, g->rowCount(), 0, 1, 2);
  g->addWidget(EdLw_okt, g->rowCount(), 0, 1, 2);
  g->setRowStretch(g->rowCount(), 1);

  AddGroup("GroupBoxPuhallintiedot", Caption("Fans", 70495), 1, 0, g);
  AddRow(g, Caption("Total air flow", 70496), {"LIlmavirta"});
  AddRow(g, Caption("Number of fans", 70497), {"LPuhLkm"});
  AddRow(g, Caption("Supply network", 70498), {"LPuhVerkko"});
  AddRow(g, Caption("Fan diameter", 70499), {"LPuhD"});
  AddRow(g, Caption("Fan speed", 70500), {"LPuhRpm"});
  AddRow(g, Caption("Nominal power", 70501), {"LPuhNimellisTeho"});
  AddRow(g, Caption("Max. current", 70502), {"LPuhMaxVirta"});
  AddRow(g, Caption("Input power", 70503), {"LPuhKayttoTilanne"})->setText("--");

  AddGroup("GroupBoxMittatiedot", Caption("Dimensions, mm", 70504), 1, 1, g);
  AddRow(g, Caption("Length", 70505), {"LPituus"});
  AddRow(g, Caption("Width, V model", 70506), {"LLeveysV"});
  AddRow(g, Caption("Height, V model", 70507), {"LKorkeusV"});
  AddRow(g, Caption("Width, H model", 70508), {"LLeveysH"});
  AddRow(g, Caption("Height, H model", 70509), {"LKorkeusH"});
  AddRow(g, Caption("Packing volume", 70510), {"LPakkausTilavuus"});
  AddRow(g, Caption("Weight", 70511), {"LPaino"});
  AddRow(g, Caption("Gas inlet:", 72369), {"LYhde_in"});
  AddRow(g, Caption("Liquid outlet:", 72371), {"LYhde_out"});
  AddRow(g, Caption("Water spray", 70484), {"LVesiSuutin"});
  AddRow(g, Caption("Water spray flow", 70512), {"LVesisuutin_qV"}, "LVesisuutinQVCaption");
  AddRow(g, Caption("Water spray connection", 70513), {"LVesisuutinYhde"}, "LVesisuutinYhdeCaption");
  for (const char* name :
       {"LPituus", "LLeveysV", "LKorkeusV", "LLeveysH", "LKorkeusH", "LPakkausTilavuus", "LPaino", "LYhde_in", "LYhde_out"})
    findChild<QLabel*>(name)->setText("--");

  // The fill shows the octave-band edits when the options ask for them.
  Finish(FillCondResult(Rec()));
}

TResultFill TFormCondTulokset1::DimensionFill() const { return FillLJDimensions(Rec()); }

TFormCondTulokset1* ShowCondTulokset(QWidget* owner, const TResultRec1& rec) {
  auto* window = new TFormCondTulokset1(owner, rec);
  window->show();
  return window;
}
