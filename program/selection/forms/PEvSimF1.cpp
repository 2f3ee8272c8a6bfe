/*
 * Rates one chosen condenser again at the inlet state and temperature the user enters. The
 * constructor fills the fields from the dialog's own case; a click stores them back by tag, checks
 * the temperatures, rates the case and hands it to the opener. Repeated clicks work on that same
 * case.
 */
#include "PEvSimF1.h"

#include <QCheckBox>
#include <QLabel>

#include "NumEdit.h"
#include "NumEditRules.h"
#include "PUIGlob.h"
#include "UIForms.h"
#include "platform/Messages.h"

TDlg2f_Simulointi::TDlg2f_Simulointi(QWidget* owner, const TResultRec1& caseRec, TCondenserResultOpener resultWindow)
    : TRatingDialog(owner, "Dlg2f_Simulointi", "Simulointi#72793"),
      rating_(std::make_unique<evsim::TRatingCase2f>(caseRec)),
      resultWindow_(std::move(resultWindow)) {
  using namespace evsim;
  EdNum_T1_i = AddField("EdNum_T1_i", Fields[0], "#11457", TUnit::Celsius);
  EdNum_RH1_i = AddField("EdNum_RH1_i", Fields[1], "#11458", TUnit::Percent);
  EdNum_T_refr = AddField("EdNum_T_refr", Fields[2], "", TUnit::Celsius);
  // The caption is looked up by object name, so renaming the field without this string would leave
  // a null pointer for setText below.
  LT_refr = findChild<QLabel*>("LEdNum_T_refr");
  FinishLayout();
  LT_refr->setText(QString::fromStdString(LangText(FieldNameText(TagT_refr)) + ":"));

  const TResultRec1& c = rating_->Case;
  LLaite->setText(QString::fromStdString(c.TyyppiNimi1));
  LLaite->setToolTip(LLaite->text());
  for (TNumEdit* e : {EdNum_T1_i, EdNum_RH1_i, EdNum_T_refr}) e->SetInitValue(FieldValue(e->Tag, c.InputRec));
  VesiSuuttimet->setChecked(c.InputRec.Rakenne.VesiSuuttimet != 0);
}

TDlg2f_Simulointi::~TDlg2f_Simulointi() = default;

TNumEdit* TDlg2f_Simulointi::FieldOfTag(int32_t tag) const {
  for (TNumEdit* e : {EdNum_T1_i, EdNum_RH1_i, EdNum_T_refr}) {
    if (e->Tag == tag) return e;
  }
  return nullptr;
}

void TDlg2f_Simulointi::BtnLaskeClick() {
  platform::WaitCursorScope hourglass;
  TInputRec& in = rating_->Case.InputRec;
  for (TNumEdit* e : {EdNum_T1_i, EdNum_RH1_i, EdNum_T_refr}) {
    try {
      evsim::StoreField(e->Tag, e->Value(), in);
    } catch (const EMinMaxError& error) {
      platform::ShowMessage(ApplicationTitle(), evsim::RangeMessage(error), platform::MessageKind::Error);
      e->setFocus();
      // The user has seen the message already; this error just ends the calculation before
      // anything is rated.
      throw EKDSilentError();
    }
  }
  in.Rakenne.VesiSuuttimet = VesiSuuttimet->isChecked() ? 1 : 0;
  // CheckTemperatures names the field at fault here. The error goes on to the caller after the
  // focus has moved; a tag outside the three fields gives nullptr and leaves the focus alone.
  int32_t focusTag = 0;
  try {
    evsim::CheckTemperatures(in, focusTag);
  } catch (const EKDGeneralError&) {
    if (TNumEdit* field = FieldOfTag(focusTag)) field->setFocus();
    throw;
  }
  rating_->Rate();
  if (resultWindow_) resultWindow_(this, rating_->Case);
}

void ShowCondenserRatingDialog(QWidget* owner, const TResultRec1& caseRec, TCondenserResultOpener resultWindow) {
  TDlg2f_Simulointi dialog(owner, caseRec, std::move(resultWindow));
  dialog.exec();
}
