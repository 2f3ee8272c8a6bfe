/*
 * Edits the program's options on three tabs: prices, results and address. The constructor builds
 * and translates the controls, then loads them from options_. OK and Save both go through
 * ReadControls, which checks the price factor and writes options_ back in one step; OK then closes
 * the dialog, while Save stores the options in the registry and leaves it open.
 */
#include "DlgOptions1.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "NumEdit.h"
#include "PUIGlob.h"
#include "UIForms.h"

std::string PriceFactorRangeMessage(const EMinMaxError& error) {
  // UnitTexts[4] is text 12005, the format that takes the field's name and both limits. The lower
  // limit shows only the digits it needs, the upper one always one decimal: limits of 0.01 and 100
  // would read "0.01" and "100.0" with a point as separator.
  return FormatText(UnitTexts[4], {LangText(10751), FloatToStrGeneral(error.MinF, 15), FloatToStrFixed(error.MaxF, 1)});
}

TDlgOptions1::TDlgOptions1(QWidget* owner, TOptionsRec& options) : QDialog(owner), options_(options) {
  setObjectName("DlgOptions1");
  setWindowTitle("Asetukset#71546");
  TabbedNotebook1 = new QTabWidget(this);
  TabbedNotebook1->setObjectName("TabbedNotebook1");

  // The page has no parent yet; addTab hands it to the notebook, which then owns it and its
  // controls.
  auto* prices = new QWidget;
  RBtn_Kotimaa = new QRadioButton("#71548", prices);
  RBtn_Kotimaa->setObjectName("RBtn_Kotimaa");
  RBtn_Vienti = new QRadioButton("#71549", prices);
  RBtn_Vienti->setObjectName("RBtn_Vienti");
  NumEd_PriceFactor = new TNumEdit(prices);
  NumEd_PriceFactor->setObjectName("NumEd_PriceFactor");
  NumEd_PriceFactor->FloatEdit = true;
  NumEd_PriceFactor->EnableLimits = true;
  NumEd_PriceFactor->Min = PriceFactorMin;
  NumEd_PriceFactor->Max = PriceFactorMax;
  NumEd_PriceFactor->NumDigits = 4;
  // The tag comes back in EMinMaxError, where ReadControls uses it to recognise this field.
  NumEd_PriceFactor->Tag = PriceFactorTag;
  Ed_Currency = new QLineEdit(prices);
  Ed_Currency->setObjectName("Ed_Currency");
  Ed_Currency->setMaxLength(static_cast<int>(CurrencySymbolMax));
  ChkBox_PriceOnScreen = new QCheckBox("#71552", prices);
  ChkBox_PriceOnScreen->setObjectName("ChkBox_PriceOnScreen");
  ChkBox_PriceOnPrint = new QCheckBox("#71553", prices);
  ChkBox_PriceOnPrint->setObjectName("ChkBox_PriceOnPrint");
  ChkBox_LCCOnPrint = new QCheckBox("#71554", prices);
  ChkBox_LCCOnPrint->setObjectName("ChkBox_LCCOnPrint");
  auto* pricesLayout = new QFormLayout(prices);
  pricesLayout->addRow(RBtn_Kotimaa);
  pricesLayout->addRow(RBtn_Vienti);
  pricesLayout->addRow(new QLabel("#71550", prices), NumEd_PriceFactor);
  pricesLayout->addRow(new QLabel("#71551", prices), Ed_Currency);
  pricesLayout->addRow(ChkBox_PriceOnScreen);
  pricesLayout->addRow(ChkBox_PriceOnPrint);
  pricesLayout->addRow(ChkBox_LCCOnPrint);
  TabbedNotebook1->addTab(prices, "Hinnat#71547");

  auto* results = new QWidget;
  ChkBox_SoundDataOnScreen = new QCheckBox("#71556", results);
  ChkBox_SoundDataOnScreen->setObjectName("ChkBox_SoundDataOnScreen");
  auto* resultsLayout = new QVBoxLayout(results);
  resultsLayout->addWidget(ChkBox_SoundDataOnScreen);
  resultsLayout->addStretch();
  TabbedNotebook1->addTab(results, "Tulokset#71555");

  auto* address = new QWidget;
  Ed_Address1 = new QLineEdit(address);
  Ed_Address1->setObjectName("Ed_Address1");
  Ed_Address2 = new QLineEdit(address);
  Ed_Address2->setObjectName("Ed_Address2");
  auto* addressLayout = new QFormLayout(address);
  addressLayout->addRow(new QLabel("#71558", address), Ed_Address1);
  addressLayout->addRow(new QLabel("#71559", address), Ed_Address2);
  TabbedNotebook1->addTab(address, "Osoite#71557");

  OKBtn = new QPushButton("OK#71560", this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton("#71561", this);
  CancelBtn->setObjectName("CancelBtn");
  BtnSave = new QPushButton("#71562", this);
  BtnSave->setObjectName("BtnSave");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(BtnSave);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TabbedNotebook1);
  layout->addLayout(buttons);

  // Runs before the option values are loaded, so the user's currency text is not yet in the form
  // when the captions are replaced.
  TranslateForm(this);

  // Hiding the buttons does not take them out of use: they are still set below and read back by
  // ReadControls, so the stored choice survives in markets that do not show it.
  if (Market() != TMarket::Finnish) {
    RBtn_Kotimaa->hide();
    RBtn_Vienti->hide();
  }
  RBtn_Vienti->setChecked(options_.Or_VHin != 0);
  RBtn_Kotimaa->setChecked(options_.Or_VHin == 0);
  NumEd_PriceFactor->SetValue(options_.Or_k);
  Ed_Currency->setText(QStr(options_.Or_val));
  ChkBox_PriceOnScreen->setChecked(options_.Or_hn != 0);
  ChkBox_PriceOnPrint->setChecked(options_.Or_ht != 0);
  ChkBox_LCCOnPrint->setChecked(options_.Or_LCCt != 0);
  ChkBox_SoundDataOnScreen->setChecked(options_.Or_SoundOnScreen != 0);

  connect(OKBtn, &QPushButton::clicked, this, [this] { RunGuarded([this] { OKBtnClick(); }); });
  connect(BtnSave, &QPushButton::clicked, this, [this] { RunGuarded([this] { BtnSaveClick(); }); });
  // Cancel skips ReadControls, so edits since the last read are dropped. Values already taken over
  // by Save stay in options_ and in the registry.
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

bool TDlgOptions1::ReadControls() {
  // Works on a copy, so a rejected price factor leaves options_ untouched, and fields without a
  // control here keep their values.
  TOptionsRec o = options_;
  o.Or_VHin = RBtn_Vienti->isChecked() ? 1 : 0;
  try {
    o.Or_k = NumEd_PriceFactor->Value();
  } catch (const EMinMaxError& e) {
    if (e.Tag == PriceFactorTag) NumEd_PriceFactor->setFocus();
    platform::ShowMessage(ApplicationTitle(), PriceFactorRangeMessage(e), platform::MessageKind::Error,
                          platform::MessageButtons::Ok);
    // False keeps the dialog open after OK and stops Save from writing, so the user can correct
    // the factor.
    return false;
  }
  // The limit counts UTF-16 units of the QString, not bytes of the std::string: "€" is one unit
  // but three bytes in UTF-8.
  std::string currency = StdStr(Ed_Currency->text().left(static_cast<int>(CurrencySymbolMax)));
  o.Or_val = currency;
  o.Or_hn = ChkBox_PriceOnScreen->isChecked() ? 1 : 0;
  o.Or_ht = ChkBox_PriceOnPrint->isChecked() ? 1 : 0;
  o.Or_LCCt = ChkBox_LCCOnPrint->isChecked() ? 1 : 0;
  o.Or_SoundOnScreen = ChkBox_SoundDataOnScreen->isChecked() ? 1 : 0;
  // Reached only when every control has been read; the program's currency is set right after, so
  // it follows Save as well as OK.
  options_ = o;
  SetProgramCurrency(o.Or_val);
  return true;
}

// Takes the values over without writing the registry; only Save does that.
void TDlgOptions1::OKBtnClick() {
  if (ReadControls()) accept();
}

void TDlgOptions1::BtnSaveClick() {
  if (ReadControls()) SaveOptionsToRegistry(options_);
}
