#pragma once
// TDlg2f_Simulointi: the condenser rating dialog. It rates one chosen
// air-cooled condenser again at an air inlet state and condensing
// temperature the user enters, keeps its coil, circuiting, connections and
// fan, and opens the result window of the re-rated unit. The rating itself
// is evsim::TRatingCase2f (PEvSimF1Rules).
//
// The result window lives in the results layer above this one: the dialog
// calls the opener it is given, with itself as the owner.
#include <functional>
#include <memory>

#include "PEvSimF1Rules.h"
#include "RatingDialog.h"

// Opens the result window of a re-rated condenser on the case (it makes
// its own copy), owned by owner.
using TCondenserResultOpener = std::function<void(QWidget* owner, const TResultRec1& rec)>;

class TDlg2f_Simulointi : public TRatingDialog {
  Q_OBJECT
 public:
  // Copies the case and creates its process.
  TDlg2f_Simulointi(QWidget* owner, const TResultRec1& caseRec, TCondenserResultOpener resultWindow);
  ~TDlg2f_Simulointi() override;

  TNumEdit* EdNum_T1_i;
  TNumEdit* EdNum_RH1_i;
  TNumEdit* EdNum_T_refr;
  QLabel* LT_refr;

  const evsim::TRatingCase2f& Rating() const { return *rating_; }

  // Reads and checks the fields (a range error or a numbered error makes
  // its field active and ends the calculation), rates the condenser and
  // opens its result window.
  void BtnLaskeClick() override;

 private:
  TNumEdit* FieldOfTag(int32_t tag) const;
  std::unique_ptr<evsim::TRatingCase2f> rating_;
  TCondenserResultOpener resultWindow_;
};

// Opens the condenser rating dialog modally on the case (a condenser of the
// two-phase window's list) and frees it when it closes.
void ShowCondenserRatingDialog(QWidget* owner, const TResultRec1& caseRec, TCondenserResultOpener resultWindow);
