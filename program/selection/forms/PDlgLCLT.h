#pragma once
// The calculation-method dialog: constant capacity or constant fluid flow,
// pruning and optimisation. It edits the caller's definition record itself,
// on OK.
#include "PLCGlob.h"
#include "SelectionDialog.h"

class QCheckBox;
class QRadioButton;

class TDlgLCLaskTapa : public TSelectionDialog {
  Q_OBJECT
 public:
  // The record is borrowed; OK writes the six values into it.
  TDlgLCLaskTapa(QWidget* owner, TDefRec& def);

  QRadioButton* RBtn_VakioTeho;
  QRadioButton* RBtn_VakioVirtaama;
  QCheckBox* ChkBox_NimIV_aina;            // hidden
  QCheckBox* ChkBox_NimIV_Esikarsinnassa;  // hidden
  QCheckBox* ChkBox_ShareCPU;              // hidden
  QCheckBox* ChkBox_KarsintaPaalla;
  QCheckBox* ChkBox_OptimointiPaalla;

 protected:
  bool Apply() override;

 private:
  void NimIVAinaClick();

  TDefRec& def_;
};
