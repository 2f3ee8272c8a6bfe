#pragma once
// The supply-network dialog: the unit's default network or one of the
// networks 1 to 5 that the opener allows.
#include <array>
#include <cstdint>

#include "ConstructionDialogRules.h"
#include "PHTGlob.h"
#include "SelectionDialog.h"

class QButtonGroup;
class QRadioButton;

class TDlgSahkoverkko1 : public TSelectionDialog {
  Q_OBJECT
 public:
  // The fan record is borrowed; OK stores the chosen network in it.
  // `allowed`: networks 1 to 5, bit n = network n.
  TDlgSahkoverkko1(QWidget* owner, TPuhallinRec& fan, uint8_t allowed);

  // Button n (tag n) stands for network n; button 0 for the default.
  std::array<QRadioButton*, NetworkButtonCount> NetworkButtons{};

 protected:
  bool Apply() override;

 private:
  TPuhallinRec& fan_;
  QButtonGroup* group_;
};

// Creates the dialog (hourglass until it is created), shows it modally and
// frees it.
void ShowNetworkDlg(QWidget* owner, TPuhallinRec& fan, uint8_t allowed);
