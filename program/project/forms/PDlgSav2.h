#pragma once
// Saving the case under a typed name into the private folder.
#include <QDialog>

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct TDefRec;
struct TInputRec;

// The save-by-name dialog. It works on the window's records (borrowed);
// only the input record's SaveName changes, by a save. The dialog stays
// open after every save attempt; it closes through CancelBtn or the
// window's close box.
class TDlgSaveInputData2 : public QDialog {
  Q_OBJECT
 public:
  TDlgSaveInputData2(QWidget* owner, TInputRec& input, const TDefRec& def);

  QLabel* Label1;
  QLabel* Label2;
  QLineEdit* EdNimi;
  QPlainTextEdit* Memo1;
  QLabel* LNetFD;
  QPushButton* BtnAddNew;
  QPushButton* BtnUpdate;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  void BtnAddNewClick();
  void CancelBtnClick();

  void done(int result) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  TInputRec& input_;  // the window's, borrowed
  const TDefRec& def_;
  bool closeAllowed_ = true;
};

// Shows the dialog modally (hourglass while it is built) on the window's
// records; the case number is not used. Returns the dialog's result.
int SaveInputDataDlg(QWidget* owner, int caseNumber, TInputRec& input, const TDefRec& def);
