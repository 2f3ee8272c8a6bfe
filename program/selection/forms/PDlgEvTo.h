#pragma once
// The two-phase tolerance dialog: the lowest and highest accepted capacity
// as factors of the required one and the allowed excess of the sound level.
#include <array>

#include "PLCGlob.h"
#include "SelectionDialog.h"
#include "SelectionDialogRules.h"

class TNumEdit;

// The fields by tag 1 to 3: lowest factor, highest factor, sound excess.
extern const std::array<TNumFieldRow, 3> TwoPhaseToleranceFields;

class TDlg2fValintaToleranssit : public TSelectionDialog {
  Q_OBJECT
 public:
  // Edits a copy of the caller's definition record (borrowed), written back
  // on a successful OK.
  TDlg2fValintaToleranssit(QWidget* owner, TDefRec& def);

  TNumEdit* EdNum_kP_ala;
  TNumEdit* EdNum_kP_yla;
  TNumEdit* EdNum_dMax_Lp;

 protected:
  bool Apply() override;

 private:
  TDefRec& def_;
  TDefRec copy_;
  std::array<TNumEdit*, 3> fields_{};
};
