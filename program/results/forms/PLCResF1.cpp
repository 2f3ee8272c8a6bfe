#include "PLCResF1.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "UIForms.h"

namespace {
std::string Design(const char* english, int32_t number) { return std::string(english) + "#" + std::to_string(number); }
}  // namespace

TFormLJTulokset1::TFormLJTulokset1(QWidget* owner, const TResultRec1& rec)
    : TOnePhaseResultWindow(owner, rec, TResultSheetKind::LiquidCooler, 70461) {
  setObjectName("FormLJTulokset1");
  QGridLayout* g = nullptr;
  AddGroup("GroupBoxSuoritusarvot", Design("Performance", 70469), 0, 0, g);
  AddRow(g, Design("Quantity", 70470), {"LSarakeHaluttu", "LSarakeSaavutettu"}, "LSarakeSuure");
  findChild<QLabel*>("LSarakeHaluttu")->setText(QStr(Design("Target", 70471)));
  findChild<QLabel*>("LSarakeSaavutettu")->setText(QStr(Design("Achieved", 70472)));
  AddRow(g, Design("Capacity", 70473), {"LHaluttuTeho", "LTeho"});
  AddRow(g, Design("Fluid", 70477), {"LValiaine_p"});
  AddRow(g, Design("Fluid inlet temperature", 70478), {"LT1Haluttu_p", "LT1_p"});
  AddRow(g, Design("Fluid outlet temperature", 70479), {"LT2Haluttu_p", "LT2_p"});
  AddRow(g, Design("Fluid pressure drop", 70480), {"LMax_dp_p", "Ldp_p"});
  AddRow(g, Design("Fluid flow", 70481), {nullptr, "LqV_p"}, "LqVCaption_p");
  findChild<QLabel*>("LqVCaption_p")->setVisible(false);
  AddRow(g, Design("Entering air", 70482), {"LT_and_RH_1i"});
  AddRow(g, Design("Leaving air", 70483), {nullptr, "LT_and_RH_2i"}, "LIlmaUlos");
  AddRow(g, Design("Water spray", 70484), {"LVesiSuutin", "LVesis_kaytossa"});
  findChild<QLabel*>("LVesis_kaytossa")->setText(QStr(Design("Water spray in use", 70485)));
  AddRow(g, Design("Connection", 70486), {nullptr, "LYhde"});
  AddRow(g, Design("Inner volume", 70487), {nullptr, "LSisaTilavuus"});
  AddRow(g, Design("Outer surface", 70488), {nullptr, "LPintaAla"});
  AddRow(g, Design("Fin pitch", 70489), {nullptr, "LLamelliJako"});

  AddGroup("GroupBoxAanitiedot", Design("Sound", 70490), 0, 1, g);
  AddRow(g, Design("Observation point", 70491), {"LHavaintopiste"});
  AddRow(g, Design("Sound pressure level", 70492), {"LAanitaso"});
  EdLp_okt = NewReadOnlyEdit("EdLp_okt");
  EdLp_okt->setToolTip(QStr(Design("Lp, octave bands 125-8000 Hz, dB", 70493)));
  EdLw_okt = NewReadOnlyEdit("EdLw_okt");
  EdLw_okt->setToolTip(QStr(Design("Lw, octave bands 125-8000 Hz, dB", 70494)));
  g->addWidget(EdLp_okt, g->rowCount(), 0, 1, 2);
  g->addWidget(EdLw_okt, g->rowCount(), 0, 1, 2);
  g->setRowStretch(g->rowCount(), 1);

  AddGroup("GroupBoxPuhallintiedot", Design("Fans", 70495), 1, 0, g);
  AddRow(g, Design("Total air flow", 70496), {"LIlmavirta"});
  AddRow(g, Design("Number of fans", 70497), {"LPuhLkm"});
  AddRow(g, Design("Supply network", 70498), {"LPuhVerkko"});
  AddRow(g, Design("Fan diameter", 70499), {"LPuhD"});
  AddRow(g, Design("Fan speed", 70500), {"LPuhRpm"});
  AddRow(g, Design("Nominal power", 70501), {"LPuhNimellisTeho"});
  AddRow(g, Design("Max. current", 70502), {"LPuhMaxVirta"});
  AddRow(g, Design("Input power", 70503), {"LPuhKayttoTilanne"})->setText("--");

  AddGroup("GroupBoxMittatiedot", Design("Dimensions, mm", 70504), 1, 1, g);
  AddRow(g, Design("Length", 70505), {"LPituus"});
  AddRow(g, Design("Width, V model", 70506), {"LLeveysV"});
  AddRow(g, Design("Height, V model", 70507), {"LKorkeusV"});
  AddRow(g, Design("Width, H model", 70508), {"LLeveysH"});
  AddRow(g, Design("Height, H model", 70509), {"LKorkeusH"});
  AddRow(g, Design("Packing volume", 70510), {"LPakkausTilavuus"});
  AddRow(g, Design("Weight", 70511), {"LPaino"});
  AddRow(g, Design("Water spray flow", 70512), {"LVesisuutin_qV"}, "LVesisuutinQVCaption");
  AddRow(g, Design("Water spray connection", 70513), {"LVesisuutinYhde"}, "LVesisuutinYhdeCaption");
  for (const char* name : {"LPituus", "LLeveysV", "LKorkeusV", "LLeveysH", "LKorkeusH", "LPakkausTilavuus", "LPaino"})
    findChild<QLabel*>(name)->setText("--");

  // The fill shows the octave-band edits when the options ask for them.
  Finish(FillLJResult(Rec()));
}

TResultFill TFormLJTulokset1::DimensionFill() const { return FillLJDimensions(Rec()); }

TFormLJTulokset1* ShowLJTulokset(QWidget* owner, const TResultRec1& rec) {
  auto* window = new TFormLJTulokset1(owner, rec);
  window->show();
  return window;
}
