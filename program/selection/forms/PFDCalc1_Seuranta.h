#pragma once
// The progress window of a circuiting walk (TFormFDPutkVal_Seuranta): the
// alternative being rated, its circuit count S and tubes per circuit N, the
// number of the circuiting being stored, and a cancel button whose answer
// the walk reads at its next notice. It is shown without blocking.
#include <QDialog>
#include <QPointer>

#include "PFDCalc1.h"

class QLabel;
class QPushButton;

class TFormFDPutkVal_Seuranta : public QDialog, public TFDProgress {
  Q_OBJECT
 public:
  // The owner form is borrowed (it may go first); it comes to the front
  // when the walk ends.
  explicit TFormFDPutkVal_Seuranta(QWidget* owner);

  void Start() override;
  bool Alternative(int32_t n, int32_t S, int32_t N) override;
  bool Selected(int32_t n) override;
  void Finish() override;

  bool CancelAnswer() const { return cancel_; }

  QLabel* LVaihtoehtoNum;
  QLabel* LS;
  QLabel* LN;
  QLabel* LValittuNum;
  QPushButton* CancelBtn;

 private:
  QPointer<QWidget> owner_;
  bool cancel_ = false;
};

// The factory a walk makes its window with, under the wait cursor.
TFDProgressFactory FDProgressWindowFactory(QWidget* owner);
