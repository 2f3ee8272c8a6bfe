#pragma once
// What the selection dialogs share: the OK, Cancel and (hidden, disabled)
// help buttons, translation when created, and the may-close flag.
//
// A dialog edits copies of the caller's records. OK clears the flag, lets
// the dialog check and write back its copies (Apply) and, when that
// succeeds, sets the flag and closes with OK; a failed Apply has shown its
// message and the dialog stays open with the caller's records untouched.
// Closing the window asks the flag; a dialog that re-arms sets it again
// after a refused close, so that the next attempt closes. Cancel sets the
// flag and closes with Cancel without writing.
#include <string>

#include <QDialog>

#include "PUnits.h"

class QBoxLayout;
class QHBoxLayout;
class QPushButton;
class QWidget;
class TNumEdit;
struct TNumFieldRow;

class TSelectionDialog : public QDialog {
  Q_OBJECT
 public:
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  bool MayClose() const { return mayClose_; }

  void OKBtnClick();
  void CancelBtnClick();

 protected:
  // `reArm`: whether a refused close sets the flag again.
  TSelectionDialog(QWidget* owner, const char* name, const char* caption, bool reArm);

  // Checks the copies and writes them back; false (nothing written) after
  // showing the error box.
  virtual bool Apply() = 0;

  // Puts the button row under the body, its buttons last in the Tab order
  // (the dialog opens on its first field), and translates the dialog; the
  // subclass calls it once its controls are built, before filling them.
  void FinishLayout(QBoxLayout* body);

  // A numeric field made after its table row: kind, limits (on), decimals,
  // tag and design value.
  static TNumEdit* MakeNumField(QWidget* parent, const char* name, const TNumFieldRow& row);

  // The field with the unit's text (from the language database) in a label
  // of that name after it.
  QHBoxLayout* FieldWithUnit(QWidget* field, const char* unitName, TUnit unit);

  // An error box with an OK button.
  static void ShowErrorText(const std::string& text);

  void closeEvent(QCloseEvent* event) override;

 private:
  bool mayClose_ = true;
  bool reArm_;
};
