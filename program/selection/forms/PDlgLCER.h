#pragma once
// The special-construction dialog of the selection windows: the fin-spacing
// groups a unit may have, water nozzles and, for condensers, the subcooling
// section with its info text.
#include <array>

#include "ConstructionDialogRules.h"
#include "PLCGlob.h"
#include "SelectionDialog.h"

class QCheckBox;
class QLabel;
class QPushButton;
class TNumEdit;

class TDlgLCErikoisRakenne : public TSelectionDialog {
  Q_OBJECT
 public:
  // The input record is borrowed; a successful OK writes the fin spacings,
  // the water nozzles and the subcooling into it.
  TDlgLCErikoisRakenne(QWidget* owner, TInputRec& input);

  std::array<QCheckBox*, 3> FinBoxes{};  // by TConstructionFins
  QCheckBox* ChkBox_VesiSuuttimet;
  QCheckBox* ChkBox_Alijaahdytys;  // shown for condensers only
  TNumEdit* EdNum_dT_sub;
  QLabel* Lbl_dT_sub;
  QLabel* Lbl_dT_subUnit;
  QPushButton* BtnSubCoolInfo;

  // What the controls show.
  TSpecialConstruction Choice() const;

 protected:
  bool Apply() override;

 private:
  void SubcoolingClick();
  void SubcoolingInfoClick();

  TInputRec& input_;
};
