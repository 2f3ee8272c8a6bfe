#include "PACResF1.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include "UIForms.h"

namespace {
std::string Design(const char* english, int32_t number) { return std::string(english) + "#" + std::to_string(number); }
}  // namespace

TFormACTulokset1::TFormACTulokset1(QWidget* owner, const TResultRec1& rec)
    : TOnePhaseResultWindow(owner, rec, TResultSheetKind::AirCooler, 70462), freeConv_(FreeConvection(rec)) {
  setObjectName("FormACTulokset1");
  SBtnHeittokuvio = AddThrowButton();

  QGridLayout* g = nullptr;
  AddGroup("GroupBoxSuoritusarvot", Design("Performance", 70469), 0, 0, g);
  AddRow(g, Design("Quantity", 70470), {"LSarakeHaluttu", "LSarakeSaavutettu"}, "LSarakeSuure");
  findChild<QLabel*>("LSarakeHaluttu")->setText(QStr(Design("Target", 70471)));
  findChild<QLabel*>("LSarakeSaavutettu")->setText(QStr(Design("Achieved", 70472)));
  AddRow(g, Design("Total capacity", 70474), {"LHaluttuPtot", "LPtot"});
  AddRow(g, Design("Sensible capacity", 70475), {"LHaluttuPeff", "LPeff"});
  AddRow(g, Design("Sensible heat ratio", 70476), {nullptr, "LSHR_i"});
  AddRow(g, Design("Fluid", 70477), {"LValiaine_p"});
  AddRow(g, Design("Fluid inlet temperature", 70478), {"LT1Haluttu_p", "LT1_p"});
  AddRow(g, Design("Fluid outlet temperature", 70479), {"LT2Haluttu_p", "LT2_p"});
  AddRow(g, Design("Fluid pressure drop", 70480), {"LMax_dp_p", "Ldp_p"});
  AddRow(g, Design("Fluid flow", 70481), {nullptr, "LqV_p"}, "LqVCaption_p");
  findChild<QLabel*>("LqVCaption_p")->setVisible(false);
  AddRow(g, Design("Entering air", 70482), {"LT_and_RH_1i"});
  AddRow(g, Design("Leaving air", 70483), {nullptr, "LT_and_RH_2i"}, "LIlmaUlos");
  AddRow(g, Design("Connection", 70486), {nullptr, "LYhde"});
  AddRow(g, Design("Inner volume", 70487), {nullptr, "LSisaTilavuus"});
  AddRow(g, Design("Outer surface", 70488), {nullptr, "LPintaAla"});
  AddRow(g, Design("Fin pitch", 70489), {nullptr, "LLamelliJako"});
  AddRow(g, Design("Accessories:", 70525), {"LDefrost2"}, "LDefrost1");
  findChild<QLabel*>("LDefrost1")->setVisible(false);
  findChild<QLabel*>("LDefrost2")->setVisible(false);

  AddGroup("GroupBoxPuhallintiedot", Design("Fans", 70495), 0, 1, g);
  AddRow(g, Design("Total air flow", 70496), {"LIlmavirta"});
  AddRow(g, Design("Number of fans", 70497), {"LPuhLkm"});
  AddRow(g, Design("Supply network", 70498), {"LPuhVerkko"});
  AddRow(g, Design("Fan diameter", 70499), {"LPuhD"});
  AddRow(g, Design("Fan speed", 70500), {"LPuhRpm"});
  AddRow(g, Design("Nominal power", 70501), {"LPuhNimellisTeho"});
  AddRow(g, Design("Max. current", 70502), {"LPuhMaxVirta"});
  AddRow(g, Design("Input power", 70503), {"LPuhKayttoTilanne"})->setText("--");
  AddRow(g, Design("Nominal sound level", 70524), {"LAanitaso"});

  AddGroup("GroupBoxMittatiedot", Design("Dimensions, mm", 70504), 1, 0, g);
  AddRow(g, Design("Length", 70505), {"LPituus"});
  AddRow(g, Design("Width", 70526), {"LLeveysH"});
  AddRow(g, Design("Height", 70527), {"LKorkeusH"});
  AddRow(g, Design("Packing volume", 70510), {"LPakkausTilavuus"});
  AddRow(g, Design("Weight", 70511), {"LPaino"});
  for (const char* name : {"LPituus", "LLeveysH", "LKorkeusH", "LPakkausTilavuus", "LPaino"})
    findChild<QLabel*>(name)->setText("--");

  Image_YK = NewLabel("Image_YK");
  Image_YK->setVisible(false);
  Body()->addWidget(Image_YK, 1, 1);

  Finish(FillACResult(Rec()));
}

TResultFill TFormACTulokset1::DimensionFill() const { return FillACDimensions(Rec()); }

void TFormACTulokset1::SBtnHeittokuvioClick() { ThrowCommand(SBtnHeittokuvio); }

TFormACTulokset1* ShowACTulokset(QWidget* owner, const TResultRec1& rec) {
  auto* window = new TFormACTulokset1(owner, rec);
  window->show();
  return window;
}
