#pragma once
// The one-phase tolerance dialog: how far the leaving fluid may miss its
// target, the capacity factors of the constant-fluid-flow method and the
// allowed excess of the sound level.
#include <array>

#include "PLCGlob.h"
#include "SelectionDialog.h"

class TNumEdit;

class TDlgLCToleranssit : public TSelectionDialog {
  Q_OBJECT
 public:
  // Edits a copy of the caller's definition record (borrowed), written back
  // on a successful OK.
  TDlgLCToleranssit(QWidget* owner, TDefRec& def);

  TNumEdit* EdNum_dT2_p_ylos;
  TNumEdit* EdNum_dT2_p_alas;
  TNumEdit* EdNum_kP_ala;
  TNumEdit* EdNum_kP_yla;
  TNumEdit* EdNum_dMax_Lp;

  const TDefRec& Copy() const { return copy_; }

 protected:
  bool Apply() override;

 private:
  TDefRec& def_;
  TDefRec copy_;
  std::array<TNumEdit*, 5> fields_{};
};
