/*
 * Edits how the selection calculates: one of two calculation modes and a set of switches in the
 * definition record. The constructor loads the controls from the record and Apply writes them all
 * back. In between, NimIVAinaClick ties one switch to another, so that the first can force the
 * second on.
 */
#include "PDlgLCLT.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "SelectionDialogRules.h"

TDlgLCLaskTapa::TDlgLCLaskTapa(QWidget* owner, TDefRec& def)
    : TSelectionDialog(owner, "DlgLCLaskTapa", "Laskentatapa#70384", true), def_(def) {
  auto* group = new QGroupBox("#71054", this);
  group->setObjectName("GroupBoxLaskTapa");
  RBtn_VakioTeho = new QRadioButton("#70389", group);
  RBtn_VakioTeho->setObjectName("RBtn_VakioTeho");
  RBtn_VakioVirtaama = new QRadioButton("#70390", group);
  RBtn_VakioVirtaama->setObjectName("RBtn_VakioVirtaama");
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(RBtn_VakioTeho);
  groupLayout->addWidget(RBtn_VakioVirtaama);
  ChkBox_NimIV_aina = new QCheckBox("#71055", this);
  ChkBox_NimIV_aina->setObjectName("ChkBox_NimIV_aina");
  ChkBox_NimIV_Esikarsinnassa = new QCheckBox("#71056", this);
  ChkBox_NimIV_Esikarsinnassa->setObjectName("ChkBox_NimIV_Esikarsinnassa");
  ChkBox_ShareCPU = new QCheckBox("#71057", this);
  ChkBox_ShareCPU->setObjectName("ChkBox_ShareCPU");
  ChkBox_KarsintaPaalla = new QCheckBox("#70394", this);
  ChkBox_KarsintaPaalla->setObjectName("ChkBox_KarsintaPaalla");
  ChkBox_OptimointiPaalla = new QCheckBox("#70395", this);
  ChkBox_OptimointiPaalla->setObjectName("ChkBox_OptimointiPaalla");
  auto* body = new QVBoxLayout(this);
  body->addWidget(group);
  body->addWidget(ChkBox_NimIV_aina);
  body->addWidget(ChkBox_NimIV_Esikarsinnassa);
  body->addWidget(ChkBox_ShareCPU);
  body->addWidget(ChkBox_KarsintaPaalla);
  body->addWidget(ChkBox_OptimointiPaalla);
  FinishLayout(body);
  // These three boxes are not offered to the user, but they are still loaded from the record
  // below. Apply reads them as well, so the loading is what keeps their stored values through an
  // OK.
  ChkBox_NimIV_aina->hide();
  ChkBox_NimIV_Esikarsinnassa->hide();
  ChkBox_ShareCPU->hide();

  // Only the value 1 selects RBtn_VakioVirtaama; any other value selects RBtn_VakioTeho, which
  // Apply stores as 0.
  RBtn_VakioVirtaama->setChecked(def_.LaskTapa == 1);
  RBtn_VakioTeho->setChecked(def_.LaskTapa != 1);
  ChkBox_NimIV_Esikarsinnassa->setChecked(def_.NimIV_Esikarsinnassa);
  ChkBox_NimIV_aina->setChecked(def_.NimIV_aina);
  ChkBox_ShareCPU->setChecked(def_.ShareCPU);
  ChkBox_KarsintaPaalla->setChecked(def_.KarsintaPaalla);
  ChkBox_OptimointiPaalla->setChecked(def_.OptimointiPaalla);
  // Applies the tie to the loaded values. It has to come after both boxes are set, or loading
  // ChkBox_NimIV_Esikarsinnassa could undo the forced tick.
  NimIVAinaClick();
  connect(ChkBox_NimIV_aina, &QCheckBox::toggled, this, [this] { NimIVAinaClick(); });
}

void TDlgLCLaskTapa::NimIVAinaClick() {
  if (PreselectionNominalForced(ChkBox_NimIV_aina->isChecked())) {
    // A forced box is ticked and locked. When the force ends it is only unlocked: the tick stays,
    // and the earlier state is not brought back.
    ChkBox_NimIV_Esikarsinnassa->setChecked(true);
    ChkBox_NimIV_Esikarsinnassa->setEnabled(false);
  } else {
    ChkBox_NimIV_Esikarsinnassa->setEnabled(true);
  }
}

bool TDlgLCLaskTapa::Apply() {
  // Writes straight into the caller's record, without a copy, since no check here can refuse the
  // values. A tick forced by NimIVAinaClick is stored like one made by the user.
  def_.LaskTapa = RBtn_VakioVirtaama->isChecked() ? 1 : 0;
  def_.NimIV_aina = ChkBox_NimIV_aina->isChecked();
  def_.NimIV_Esikarsinnassa = ChkBox_NimIV_Esikarsinnassa->isChecked();
  def_.ShareCPU = ChkBox_ShareCPU->isChecked();
  def_.KarsintaPaalla = ChkBox_KarsintaPaalla->isChecked();
  def_.OptimointiPaalla = ChkBox_OptimointiPaalla->isChecked();
  return true;
}
