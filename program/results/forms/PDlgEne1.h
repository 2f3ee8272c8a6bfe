#pragma once
// The fan running-cost dialog. In unit mode (a description of the chosen
// unit is given) it is shown modeless, edits its own copy of the cost
// parameters and shows the running cost of the unit's fans on and off and
// with a speed controller when Calculate (or F12) is pressed; it deletes
// itself when closed. In parameter mode (no description) it is shown
// modally and only edits the parameters, which reach the caller's record
// on OK.
#include <array>
#include <optional>
#include <string>

#include <QDialog>

#include "PEnergy1.h"
#include "RunCost.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TNumEdit;

class TDlgKustannusLaskenta1 : public QDialog {
  Q_OBJECT
 public:
  // params: the caller's record (borrowed; written only on OK in parameter
  // mode). description: the unit's designation in unit mode, none in
  // parameter mode.
  TDlgKustannusLaskenta1(QWidget* owner, TLCCParams& params, std::optional<std::string> description);

  bool UnitMode() const { return unitMode_; }
  const TLCCParams& Params() const { return params_; }
  const std::string& Currency() const { return currency_; }
  const TLCCResult& ResultOnOff() const { return result_; }
  const TLCCResult& ResultControlled() const { return resultVC_; }
  bool ResultsBlank() const { return resultsBlank_; }
  TNumEdit* Field(int32_t tag) const { return fields_.at(static_cast<size_t>(tag - 1)); }

  void EdNum_xxxChange();
  void EdValuuttaExit();
  void BtnLaskeClick();
  void OKBtnClick();
  void CancelBtnClick();
  void BtnEskalaatioClick();
  void BtnShowInfo1Click();
  void BtnPrint1Click();

  QLabel* LLaite;
  QLabel* Label18;
  QLabel* Label19;
  QLabel* Label20;
  QLineEdit* EdValuutta;
  TNumEdit* EdNum_Invest;
  QLabel* LInvest;
  QLabel* LValuutta;
  TNumEdit* EdNum_InvestVC;
  QLabel* LInvestVC1;
  QLabel* LValuuttaVC;
  TNumEdit* EdNum_SahkonHinta;
  QLabel* Label2;
  QLabel* LSahkonHinta2;
  TNumEdit* EdNum_Inflaatio;
  TNumEdit* EdNum_Eskalaatio;
  QPushButton* BtnEskalaatio;
  TNumEdit* EdNum_Korko;
  TNumEdit* EdNum_KayttoAste;
  TNumEdit* EdNum_KayttoAika;
  QPushButton* BtnLaske;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* BtnPrint1;
  QPushButton* HelpBtn;
  QStackedWidget* Notebook1;
  QGroupBox* GroupBox2;
  QGroupBox* GroupBox3;
  QPushButton* BtnShowInfo1;
  // The value labels in the order of TRunCostTexts: page 0 on/off running,
  // page 0 speed-controlled running, page 1.
  std::array<QLabel*, 8> OnOffLabels{};
  std::array<QLabel*, 8> ControlledLabels{};
  std::array<QLabel*, 8> WithoutVCLabels{};

  static constexpr int WithVCPage = 0;
  static constexpr int WithoutVCPage = 1;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  QWidget* BuildWithVCPage();
  QWidget* BuildWithoutVCPage();
  // Reads the fields into the dialog's record; false after the range box.
  bool ReadFields();
  void ShowTexts(const std::array<QLabel*, 8>& labels, const TRunCostTexts& texts);
  void BlankVisiblePage();
  void OpenInfo(const char* base, int32_t captionText);

  TLCCParams* callerParams_;  // borrowed; nullptr in unit mode
  TLCCParams params_;
  std::string currency_;
  TLCCResult result_;
  TLCCResult resultVC_;
  bool mayClose_ = true;
  bool resultsBlank_ = false;
  bool unitMode_;
  std::array<TNumEdit*, RunCostFieldCount> fields_{};
};

// Opens the dialog in unit mode beside its owner; it deletes itself when
// closed (the pointer is borrowed).
TDlgKustannusLaskenta1* ShowRunCostDialog(QWidget* owner, TLCCParams& params, const std::string& description);
// Opens the dialog modally on the record; true when OK wrote the edited
// parameters into it.
bool EditRunCostParams(QWidget* owner, TLCCParams& params);
