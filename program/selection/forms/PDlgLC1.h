#pragma once
// The no-alternatives dialog: offered when a run found no unit, it relaxes
// the chosen criteria so that the window can select again.
#include "PLCGlob.h"
#include "SelectionDialogRules.h"
#include "SelectionDialog.h"

class QCheckBox;

class TDlgLC_EiVaihtoehtoja1 : public TSelectionDialog {
  Q_OBJECT
 public:
  // Edits copies of both records (borrowed), written back on OK.
  TDlgLC_EiVaihtoehtoja1(QWidget* owner, TInputRec& input, TDefRec& def);

  QCheckBox* ChkBox_Toleranssit;
  QCheckBox* ChkBox_KaikkiSarjat;
  QCheckBox* ChkBox_BTuotteet;
  QCheckBox* ChkBox_KaikkiLJaot;
  QCheckBox* ChkBox_Sahkoverkko;

  // The boxes as they are ticked.
  TNoAlternativesChoice Choice() const;

 protected:
  bool Apply() override;

 private:
  TInputRec& input_;
  TDefRec& def_;
};
