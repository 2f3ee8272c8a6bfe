#pragma once
// TFormEvSeuranta, the progress window of a two-phase selection run: the
// series walked, its block count and alternatives, the current block and
// fin variant, the number accepted, a gauge and the Cancel button the
// engine polls through the block and variant notices.
#include <QDialog>

#include "PLCCalc1.h"

class QLabel;
class QProgressBar;
class QPushButton;

class TFormEvSeuranta : public QDialog {
  Q_OBJECT
 public:
  explicit TFormEvSeuranta(QWidget* owner);

  QLabel* LSarjaNimi;
  QLabel* LLohkoLkm;
  QLabel* LVaihtoEhtoLkm;
  QLabel* LLohkoNum;
  QLabel* LIVNum;
  QLabel* LValittuNum;
  QProgressBar* Gauge1;
  QPushButton* CancelBtn;

  bool CancelRequested = false;

  void SeriesStarted(const TSeriesNotice& notice);
  void AcceptedCount(int32_t n);
  // Both return whether the user asked to cancel.
  bool BlockProgress(int32_t n);
  bool VariantProgress(int32_t n);
  void CancelBtnClick();

 protected:
  void showEvent(QShowEvent* event) override;
};
