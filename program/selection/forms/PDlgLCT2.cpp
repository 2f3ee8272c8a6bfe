/*
 * Extends the shared series dialog with a choice between the H and V model. The constructor puts
 * two radio buttons in the side column and loads them from the copied input record, while the base
 * class handles the series boxes and the copies. Hovering over a box switches the logo, and OK
 * stores the model before the base class finishes.
 */
#include "PDlgLCT2.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "PUIGlob.h"
#include "SelectionDialogRules.h"
#include "UIForms.h"

TDlgLCTuoteSarjat1::TDlgLCTuoteSarjat1(QWidget* owner, TDefRec& def, TInputRec& input)
    : TSeriesDialog(owner, "DlgLCTuoteSarjat1", "Tuotesarjat ja mallit#72537", true, def, input,
                    ListedSeriesLCT2(def.SallitutSarjatSet), SeriesDialogBoxes, false, "#72559") {
  auto* models = new QGroupBox("#71048", PageSarjat);
  models->setObjectName("GroupBoxMalli");
  RBtn_HMalli = new QRadioButton("#71046", models);
  RBtn_HMalli->setObjectName("RBtn_HMalli");
  RBtn_VMalli = new QRadioButton("#71047", models);
  RBtn_VMalli->setObjectName("RBtn_VMalli");
  auto* modelLayout = new QVBoxLayout(models);
  modelLayout->addWidget(RBtn_HMalli);
  modelLayout->addWidget(RBtn_VMalli);
  SideColumn->addWidget(models);
  SideColumn->addStretch();
  // The base constructor ran before these three controls existed, so they are registered here.
  for (QWidget* w : {static_cast<QWidget*>(models), static_cast<QWidget*>(RBtn_HMalli),
                     static_cast<QWidget*>(RBtn_VMalli)}) {
    WatchControl(w);
  }
  auto* body = new QVBoxLayout(this);
  body->addWidget(TabbedNotebook1);
  FinishLayout(body);
  RBtn_HMalli->setText(RBtn_HMalli->text() + QStr(LangText(72574)));
  RBtn_VMalli->setText(RBtn_VMalli->text() + QStr(LangText(72575)));

  ChkBox_BTuotteet->setChecked(defCopy_.BTuotteetOK);
  RBtn_VMalli->setChecked(VModelSelected(inputCopy_.HVMalli));
  // The buttons exclude each other, so the last call either ticks H or leaves the V just ticked
  // alone.
  RBtn_HMalli->setChecked(!VModelSelected(inputCopy_.HVMalli));
}

std::string TDlgLCTuoteSarjat1::ExtraPicture(int32_t series) const { return SeriesExtraPictureLCT2(series); }

void TDlgLCTuoteSarjat1::MouseEntered(int32_t box) {
  // A negative box means none, giving logo 0, which hides both images; logo 2 shows only
  // ImageLogo2.
  const int32_t logo = box >= 0 ? SeriesLogoLCT2(listed_[static_cast<size_t>(box)]) : 0;
  ImageLogo1->setVisible(logo == 1);
  ImageLogo2->setVisible(logo == 2);
}

bool TDlgLCTuoteSarjat1::Apply() {
  // Must come before the base Apply, which finishes the OK from the copies.
  inputCopy_.HVMalli = HVMalliOf(RBtn_VMalli->isChecked());
  return TSeriesDialog::Apply();
}
