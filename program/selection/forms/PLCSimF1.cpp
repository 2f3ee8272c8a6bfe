/*
 * Lets the user re-rate one chosen unit at other inlet conditions. The dialog works on the case
 * held by its rating object: ShowCase fills the edits from that record, and leaving an edit writes
 * its value back. The calculate button stores all the inputs once more, rates the case in place
 * and hands it to the opener, with the dialog as owner.
 */
#include "PLCSimF1.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>

#include "NumEdit.h"
#include "NumEditRules.h"
#include "PUIGlob.h"
#include "ShowErrForms.h"
#include "UIForms.h"
#include "platform/Messages.h"

TDlg1f_Simulointi::TDlg1f_Simulointi(QWidget* owner, const TResultRec1& caseRec, bool airCooler,
                                     TOnePhaseResultOpener resultWindow)
    : TRatingDialog(owner, "Dlg1f_Simulointi", "Simulointi#71627"),
      rating_(std::make_unique<simf1::TRatingCase1f>(caseRec, airCooler)),
      resultWindow_(std::move(resultWindow)) {
  using namespace simf1;
  EdNum_T1_i = AddField("EdNum_T1_i", Fields[0], "#12301", TUnit::Celsius);
  EdNum_RH1_i = AddField("EdNum_RH1_i", Fields[1], "#12302", TUnit::Percent);
  EdNum_T1_p = AddField("EdNum_T1_p", Fields[2], "#12303", TUnit::Celsius);
  EdNum_qV_p = AddField("EdNum_qV_p", Fields[3], "#12304", TUnit::LitrePerSecond);
  FinishLayout();
  for (TNumEdit* e : {EdNum_T1_i, EdNum_RH1_i, EdNum_T1_p, EdNum_qV_p}) e->installEventFilter(this);
  ShowCase();
}

TDlg1f_Simulointi::~TDlg1f_Simulointi() = default;

void TDlg1f_Simulointi::ShowCase() {
  const TInputRec& in = rating_->Case.InputRec;
  LLaite->setText(QString::fromStdString(rating_->Case.TyyppiNimi1));
  // The flow with the digits that rate the unit at its own flow.
  EdNum_qV_p->NumDigits = simf1::FlowFieldDecimals(simf1::FieldValue(simf1::TagFlow, in));
  // The edit's Tag selects the record field, both here and when EdNum_Exit stores the value.
  for (TNumEdit* e : {EdNum_T1_i, EdNum_RH1_i, EdNum_T1_p, EdNum_qV_p}) {
    e->SetInitValue(simf1::FieldValue(e->Tag, in));
  }
  // Set even when hidden, because BtnLaskeClick always writes the box back; a nonzero flag returns
  // as 1.
  VesiSuuttimet->setChecked(in.Rakenne.VesiSuuttimet != 0);
  VesiSuuttimet->setVisible(!rating_->AirCooler);
  LVesiSuuttimet->setVisible(!rating_->AirCooler);
}

bool TDlg1f_Simulointi::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    // EdNum_Exit catches only EMinMaxError, and Qt does not support exceptions escaping an event
    // handler.
    if (auto* edit = qobject_cast<TNumEdit*>(watched)) RunGuarded([this, edit] { EdNum_Exit(edit); });
  }
  return TRatingDialog::eventFilter(watched, event);
}

void TDlg1f_Simulointi::EdNum_Exit(TNumEdit* edit) {
  try {
    simf1::StoreField(edit->Tag, edit->Value(), rating_->Case.InputRec);
  } catch (const EMinMaxError& e) {
    platform::ShowMessage(ApplicationTitle(), simf1::RangeMessage(e), platform::MessageKind::Error);
    edit->setFocus();
  }
}

void TDlg1f_Simulointi::BtnLaskeClick() {
  // The calculation can start while an edit still has the focus, before its FocusOut has stored
  // the value.
  for (TNumEdit* e : {EdNum_T1_i, EdNum_RH1_i, EdNum_T1_p, EdNum_qV_p}) EdNum_Exit(e);
  rating_->Case.InputRec.Rakenne.VesiSuuttimet = VesiSuuttimet->isChecked() ? 1 : 0;
  try {
    rating_->Rate();
  } catch (const EKDGeneralError& e) {
    ::ShowGeneralError(e, platform::MessageKind::Error, platform::MessageButtons::Ok, 0);
    // After a failed rating no result window opens and the dialog stays open for other values.
    return;
  }
  platform::WaitCursorScope hourglass;
  if (resultWindow_) resultWindow_(this, rating_->Case, rating_->AirCooler);
}

void ShowRatingDlg1f(QWidget* owner, bool airCooler, const TResultRec1& caseRec, TOnePhaseResultOpener resultWindow) {
  // Declared outside the block so that the hourglass ends before exec starts waiting for the user.
  std::unique_ptr<TDlg1f_Simulointi> dialog;
  {
    platform::WaitCursorScope hourglass;
    dialog = std::make_unique<TDlg1f_Simulointi>(owner, caseRec, airCooler, std::move(resultWindow));
  }
  dialog->exec();
}
