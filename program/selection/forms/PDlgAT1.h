#pragma once
// The sound observation-point dialog: the point at which the sound pressure
// level of the unit is judged.
#include <array>

#include "PLCGlob.h"
#include "SelectionDialog.h"

class TNumEdit;

class TDlgAaniTarkasteluPiste : public TSelectionDialog {
  Q_OBJECT
 public:
  // Edits a copy of the caller's input record (borrowed), written back on a
  // successful OK.
  TDlgAaniTarkasteluPiste(QWidget* owner, TInputRec& input);

  TNumEdit* EdNum_X;
  TNumEdit* EdNum_Y;
  TNumEdit* EdNum_Z;

  const TInputRec& Copy() const { return copy_; }

 protected:
  bool Apply() override;

 private:
  TInputRec& input_;
  TInputRec copy_;
};
