#pragma once
// The product-type dialog of the selection windows: which series are
// searched, by product type A or B, and whether B-products may be offered.
#include "SelectionDialogRules.h"
#include "SeriesDialog.h"

class QFrame;
class QGroupBox;

class TDlgACTuoteTyypit : public TSeriesDialog {
  Q_OBJECT
 public:
  // Edits copies of both records (borrowed), written back on a successful
  // OK.
  TDlgACTuoteTyypit(QWidget* owner, TDefRec& def, TInputRec& input);

  QGroupBox* GroupBoxTyypit;
  QCheckBox* ChkBox_TyyppiA;
  QCheckBox* ChkBox_TyyppiB;
  QLabel* ImageTyyppiA;
  QLabel* ImageTyyppiB;
  QFrame* ShapeTyyppiA;
  QFrame* ShapeTyyppiB;
  QLabel* ImageVapaaKonv;

  void TypeBoxClick(TProductType type);

 protected:
  std::string ExtraPicture(int32_t series) const override;
  void MouseEntered(int32_t box) override;
  void SeriesBoxFocus(int32_t box, bool in) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QCheckBox* TypeBox(TProductType type) const { return type == TProductType::A ? ChkBox_TyyppiA : ChkBox_TyyppiB; }
  bool filled_ = false;
};
