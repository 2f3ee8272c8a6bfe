#pragma once
// The defrost and accessory dialog of the unit air coolers: the defrost
// method, the fan-opening heater and whether only units with these
// accessories are selected.
#include <array>

#include "ConstructionDialogRules.h"
#include "PLCGlob.h"
#include "SelectionDialog.h"

class QCheckBox;
class QRadioButton;
class QTabWidget;

class TDlgLisavarusteet1 : public TSelectionDialog {
  Q_OBJECT
 public:
  // Both records are borrowed; a successful OK writes the construction
  // block of the input record and ObligatoryDefrost.
  TDlgLisavarusteet1(QWidget* owner, TInputRec& input, TDefRec& def);

  QTabWidget* NoteBook;
  // The button of defrost code c has tag c + 1.
  std::array<QRadioButton*, DefrostCodeCount> DefrostButtons{};
  QCheckBox* ChkBox_PuhAukkoLammitin;
  QCheckBox* ChkBox_ObligatoryDefrost;

  const TAccessoryChoice& Choice() const { return choice_; }

 protected:
  bool Apply() override;

 private:
  TInputRec& input_;
  TDefRec& def_;
  TAccessoryChoice choice_;
};

// Creates the dialog (hourglass until it is shown, then the default
// cursor), shows it modally, frees it and returns its modal result.
int ShowAccessoryDlg(QWidget* owner, TInputRec& input, TDefRec& def);
