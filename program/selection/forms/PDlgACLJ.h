#pragma once
// The fin-spacing dialog of the unit air coolers: all spacings, or the
// spacing groups a unit may have.
#include <array>

#include "ConstructionDialogRules.h"
#include "PLCGlob.h"
#include "SelectionDialog.h"

class QCheckBox;

class TDlgACLamellijako : public TSelectionDialog {
  Q_OBJECT
 public:
  // Edits a copy of the input record's fin spacings (the record is
  // borrowed), written back on a successful OK.
  TDlgACLamellijako(QWidget* owner, TInputRec& input);

  QCheckBox* ChkBox_Kaikki;
  QCheckBox* ChkBox_Automaattinen;  // hidden and disabled
  std::array<QCheckBox*, FinSpacingGroupCount> GroupBoxes{};

  const TLJakoSet& Copy() const { return copy_; }

 protected:
  bool Apply() override;

 private:
  // Shows the copy. Only a user's click changes the copy: the boxes report
  // clicks, which setting them here does not make.
  void UpdateControls();

  TInputRec& input_;
  TLJakoSet copy_;
};
