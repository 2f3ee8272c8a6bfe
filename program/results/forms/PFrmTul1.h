#pragma once
// TFormPrinting: the small window shown while sheets print. Its Cancel
// button asks the print run to stop at its next cancel test; the window
// cannot be closed by the user, only by its opener through CloseNow.
#include <QDialog>

#include "PrintRun.h"

class QLabel;
class QPushButton;

class TFormPrinting : public QDialog, public TPrintCancelSource {
  Q_OBJECT
 public:
  explicit TFormPrinting(QWidget* owner);

  QLabel* LTulostan;
  QPushButton* CancelBtn;
  bool CancelRequested = false;  // set only by Cancel
  bool CloseAllowed = false;

  bool PrintCancelRequested() const override { return CancelRequested; }
  // Lets the window close and closes it.
  void CloseNow();
  void CancelBtnClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;  // Escape: a close request like the system menu's
};
