#pragma once
// TDlg1f_Simulointi: the one-phase rating dialog. It rates one chosen
// liquid cooler, indirect air cooler or free-convection brine cooler again
// at an air inlet state, fluid inlet temperature and fluid flow the user
// enters, keeps its coil, circuiting, connections and fan, and opens the
// result window of the re-rated unit (owned by the dialog, so it closes
// with it). The rating itself is simf1::TRatingCase1f (PLCSimF1Rules).
//
// The result windows live in the results layer above this one: the dialog
// calls the opener it is given.
#include <functional>
#include <memory>

#include "PLCSimF1Rules.h"
#include "RatingDialog.h"

// Opens the result window of a re-rated one-phase unit on the case (it
// makes its own copy), owned by owner; airCooler picks the air cooler's
// window.
using TOnePhaseResultOpener = std::function<void(QWidget* owner, const TResultRec1& rec, bool airCooler)>;

class TDlg1f_Simulointi : public TRatingDialog {
  Q_OBJECT
 public:
  // Copies the case; airCooler in the one-phase window's modes 1 and 2.
  TDlg1f_Simulointi(QWidget* owner, const TResultRec1& caseRec, bool airCooler, TOnePhaseResultOpener resultWindow);
  ~TDlg1f_Simulointi() override;

  TNumEdit* EdNum_T1_i;
  TNumEdit* EdNum_RH1_i;
  TNumEdit* EdNum_T1_p;
  TNumEdit* EdNum_qV_p;

  const simf1::TRatingCase1f& Rating() const { return *rating_; }

  // Stores a field's value; a value outside its limits is shown, the field
  // made active and the record keeps its value.
  void EdNum_Exit(TNumEdit* edit);
  void BtnLaskeClick() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowCase();
  std::unique_ptr<simf1::TRatingCase1f> rating_;
  TOnePhaseResultOpener resultWindow_;
};

// Opens the rating dialog modally on the case with the hourglass meanwhile
// while it is built, and frees it when it closes.
void ShowRatingDlg1f(QWidget* owner, bool airCooler, const TResultRec1& caseRec, TOnePhaseResultOpener resultWindow);
