#pragma once
// The accessory dialog of the free-convection coolers: block and tray
// defrost, the plate tray, the expansion valve and the drying coil.
#include "ConstructionDialogRules.h"
#include "PLCGlob.h"
#include "SelectionDialog.h"

class QCheckBox;

class TDlgYKLisavarusteet1 : public TSelectionDialog {
  Q_OBJECT
 public:
  // Both records are borrowed; a successful OK writes the accessories of
  // the construction block and sets ObligatoryDefrost.
  TDlgYKLisavarusteet1(QWidget* owner, TInputRec& input, TDefRec& def);

  QCheckBox* ChkBox_LohkoSulatus;
  QCheckBox* ChkBox_Allas;
  QCheckBox* ChkBox_AllasSulatus;
  QCheckBox* ChkBox_Paisuntaventtiili;  // hidden for process kind 6
  QCheckBox* ChkBox_Kuivatuspatteri;    // hidden for process kind 6

  const TFreeConvAccessories& Choice() const { return choice_; }

 protected:
  bool Apply() override;

 private:
  void UpdateControls();

  TInputRec& input_;
  TDefRec& def_;
  TFreeConvAccessories choice_;
};

// As ShowAccessoryDlg, with the free-convection accessory dialog.
int ShowFreeConvAccessoryDlg(QWidget* owner, TInputRec& input, TDefRec& def);
