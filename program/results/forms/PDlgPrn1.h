#pragma once
// TDlgBeforePrint1: the before-print dialog of the result windows' print
// command. It shows the page choices, the reference and the designation,
// the price and cost switches with the price and currency, and the box
// that saves the case as a numbered project; OK checks every field before
// it writes (BeforePrintRules), and a refused OK keeps the dialog open
// with the record as it was.
//
// The entry of the result windows is ShowBeforePrintDlg; after OK they
// read the page choices from PrintPageChoices().
#include <QDialog>

#include "BeforePrintRules.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TNumEdit;

class TDlgBeforePrint1 : public QDialog {
  Q_OBJECT
 public:
  // The dialog on the record (borrowed: it must outlive the dialog), with
  // the project flag preset; shows the record's and the program-wide
  // values.
  TDlgBeforePrint1(QWidget* owner, TResultRec1& rec, bool projectPreset);

  QLabel* Label3;
  QCheckBox* ChkBox_Page1;
  QCheckBox* ChkBox_Page2;
  QCheckBox* ChkBox_Page3;
  QLabel* Label4;
  QLineEdit* Ed_viite;
  QLabel* LTyyppiMerkinta;
  QLineEdit* Ed_TyyppiMerkinta;
  QCheckBox* ChkBox_LCCOnPrint;
  QCheckBox* ChkBox_PriceOnPrint;
  QLabel* Label1;
  TNumEdit* EdNum_Price;
  QLabel* Label2;
  QLineEdit* Ed_Currency;
  QCheckBox* ChkBox_Create_kd_id;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  bool ProjectFlag() const { return projectFlag_; }
  bool MayClose() const { return mayClose_; }

  void OKBtnClick();
  void CancelBtnClick();
  void ChkBox_PriceOnPrintClick();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Create1(bool projectPreset);
  TResultRec1& rec_;  // borrowed
  bool projectFlag_ = false;
  bool mayClose_ = true;
};

// Shows the before-print dialog on the record modally, with the wait
// cursor while it is made, and frees it; the dialog's result (Accepted
// after OK). The result windows pass their own record and the preset true
// and print only after OK, the pages of PrintPageChoices().
int ShowBeforePrintDlg(QWidget* owner, TResultRec1& rec, bool projectPreset = true);
