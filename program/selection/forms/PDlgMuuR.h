#pragma once
// The dialog of a refrigerant outside the built-in list: its name and its
// capacity relative to R22, kept in the fluid record's user-medium data.
#include <QLineEdit>

#include "PAineOm.h"
#include "SelectionDialog.h"

class TNumEdit;
class QLabel;

class TDlgKylmaAineenTehosuhde : public TSelectionDialog {
  Q_OBJECT
 public:
  // Edits the fluid record (borrowed) on OK.
  TDlgKylmaAineenTehosuhde(QWidget* owner, TValiaineRec& fluid);

  QLineEdit* Ed_nimi;
  TNumEdit* EdNum_k;
  QLabel* LTehosuhde;

 protected:
  bool Apply() override;

 private:
  TValiaineRec& fluid_;
};

// Opens the dialog modally with the default cursor (the previous cursor
// comes back) and returns whether it closed with OK.
bool EditOtherRefrigerant(QWidget* owner, TValiaineRec& fluid);
