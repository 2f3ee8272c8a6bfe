#pragma once
// The options dialog: price list, price factor, currency and the display
// and print switches of the program options.
#include <QDialog>

#include "POptions.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TNumEdit;

class TDlgOptions1 : public QDialog {
  Q_OBJECT
 public:
  // Edits the given record (the program options) in place on OK.
  TDlgOptions1(QWidget* owner, TOptionsRec& options);

  QTabWidget* TabbedNotebook1;
  QRadioButton* RBtn_Kotimaa;
  QRadioButton* RBtn_Vienti;
  TNumEdit* NumEd_PriceFactor;
  QLineEdit* Ed_Currency;
  QCheckBox* ChkBox_PriceOnScreen;
  QCheckBox* ChkBox_PriceOnPrint;
  QCheckBox* ChkBox_LCCOnPrint;
  QCheckBox* ChkBox_SoundDataOnScreen;
  QLineEdit* Ed_Address1;
  QLineEdit* Ed_Address2;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* BtnSave;

  void OKBtnClick();
  void BtnSaveClick();

  // Limits of the price factor.
  static constexpr double PriceFactorMin = 0.0001;
  static constexpr double PriceFactorMax = 1000;
  static constexpr int32_t PriceFactorTag = 4;

 private:
  // Reads the controls into the record; false (record unchanged) after
  // showing the range message of a price factor outside its limits.
  bool ReadControls();

  TOptionsRec& options_;
};

// The range message of the price factor: entry 4 of UnitTexts filled with
// text 10751, the minimum as general float text and the maximum with one
// decimal.
class EMinMaxError;
std::string PriceFactorRangeMessage(const EMinMaxError& error);
