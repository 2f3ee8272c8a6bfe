#include "PEvRes1.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include "TwoPhaseResults.h"
#include "UIForms.h"

TFormEvTulokset1::TFormEvTulokset1(QWidget* owner, const TResultRec1& rec)
    : TOnePhaseResultWindow(owner, rec, TResultSheetKind::Evaporator, 72025),
      freeConv_(TwoPhaseFreeConvection(rec)) {
  setObjectName("FormEvTulokset1");
  SBtnHeittokuvio = AddThrowButton();

  QGridLayout* g = nullptr;
  AddGroup("GroupBoxSuoritusarvot", Caption("Performance", 70469), 0, 0, g);
  AddRow(g, Caption("Quantity", 70470), {"LSarakeHaluttu", "LSarakeSaavutettu"}, "LSarakeSuure");
  findChild<QLabel*>("LSarakeHaluttu")->setText(QStr(Caption("Target", 70471)));
  findChild<QLabel*>("LSarakeSaavutettu")->setText(QStr(Caption("Achieved", 70472)));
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
  AddRow(g, Caption("Connection", 70486), {nullptr, "LYhde"});
  AddRow(g, Caption("Inner volume", 70487), {nullptr, "LSisaTilavuus"});
  AddRow(g, Caption("Outer surface", 70488), {nullptr, "LPintaAla"});
  AddRow(g, Caption("Fin pitch", 70489), {nullptr, "LLamelliJako"});

  AddGroup("GroupBoxPuhallintiedot", Caption("Fans", 70495), 0, 1, g);
  AddRow(g, Caption("Total air flow", 70496), {"LIlmavirta"});
  AddRow(g, Caption("Number of fans", 70497), {"LPuhLkm"});
  AddRow(g, Caption("Supply network", 70498), {"LPuhVerkko"});
  AddRow(g, Caption("Fan diameter", 70499), {"LPuhD"});
  AddRow(g, Caption("Fan speed", 70500), {"LPuhRpm"});
  AddRow(g, Caption("Nominal power", 70501), {"LPuhNimellisTeho"});
  AddRow(g, Caption("Max. current", 70502), {"LPuhMaxVirta"});
  AddRow(g, Caption("Input power", 70503), {"LPuhKayttoTilanne"})->setText("--");
  AddRow(g, Caption("Nominal sound level:", 72078), {"LAanitaso"});
  AddRow(g, Caption("Electric defrost:", 72082), {"LDefrost2"}, "LDefrost1");
  findChild<QLabel*>("LDefrost1")->setVisible(false);
  findChild<QLabel*>("LDefrost2")->setVisible(false);

  AddGroup("GroupBoxMittatiedot", Caption("Dimensions, mm", 70504), 1, 0, g);
  AddRow(g, Caption("Length", 70505), {"LPituus"});
  AddRow(g, Caption("Width", 70526), {"LLeveysH"});
  AddRow(g, Caption("Height", 70527), {"LKorkeusH"});
  AddRow(g, Caption("Packing volume", 70510), {"LPakkausTilavuus"});
  AddRow(g, Caption("Weight", 70511), {"LPaino"});
  AddRow(g, Caption("Inlet connection:", 72096), {"LYhde_in"});
  AddRow(g, Caption("Suction connection:", 72100), {"LYhde_out"});
  for (const char* name : {"LPituus", "LLeveysH", "LKorkeusH", "LPakkausTilavuus", "LPaino", "LYhde_in", "LYhde_out"})
    findChild<QLabel*>(name)->setText("--");

  Image_YK = NewLabel("Image_YK");
  Image_YK->setVisible(false);
  Body()->addWidget(Image_YK, 1, 1);

  Finish(FillEvResult(Rec()));
}

TResultFill TFormEvTulokset1::DimensionFill() const { return FillACDimensions(Rec()); }

void TFormEvTulokset1::SBtnHeittokuvioClick() { ThrowCommand(SBtnHeittokuvio); }

TFormEvTulokset1* ShowEvTulokset(QWidget* owner, const TResultRec1& rec) {
  auto* window = new TFormEvTulokset1(owner, rec);
  window->show();
  return window;
}
