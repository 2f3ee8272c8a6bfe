#pragma once
// The product-series dialog of the selection windows: which series are
// searched, whether B-products may be offered, and the H or V model.
#include "SeriesDialog.h"

class QRadioButton;

class TDlgLCTuoteSarjat1 : public TSeriesDialog {
  Q_OBJECT
 public:
  // Edits copies of both records (borrowed), written back on a successful
  // OK.
  TDlgLCTuoteSarjat1(QWidget* owner, TDefRec& def, TInputRec& input);

  QRadioButton* RBtn_HMalli;
  QRadioButton* RBtn_VMalli;

 protected:
  std::string ExtraPicture(int32_t series) const override;
  void MouseEntered(int32_t box) override;
  bool Apply() override;
};
