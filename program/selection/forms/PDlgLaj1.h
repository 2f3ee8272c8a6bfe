#pragma once
// The sort-order dialog: the three keys by which the alternatives of a run
// are sorted.
#include <array>
#include <vector>

#include "PLCGlob.h"
#include "SelectionDialogRules.h"
#include "SelectionDialog.h"

class QComboBox;

class TDlgLajitteluTapa : public TSelectionDialog {
  Q_OBJECT
 public:
  // `digits` (borrowed, one per sort kind 0 to 7) gives each kind's default
  // significant digits. Edits a copy of the definition record, written back
  // on OK; the input record (borrowed) is only read.
  TDlgLajitteluTapa(QWidget* owner, const int8_t* digits, TDefRec& def, const TInputRec& input);

  QComboBox* CBox_Laj1;
  QComboBox* CBox_Laj2;
  QComboBox* CBox_Laj3;

  const TDefRec& Copy() const { return copy_; }

 protected:
  bool Apply() override;

 private:
  void Fill();
  void Choose(int32_t level, int32_t index);

  const int8_t* digits_;
  TDefRec& def_;
  TDefRec copy_;
  std::vector<int32_t> offered_;
  TSortBoxes boxes_;
  std::array<QComboBox*, 3> combos_{};
};
