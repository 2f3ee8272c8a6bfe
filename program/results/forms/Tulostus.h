#pragma once
// TDlgHeittoTulostus: the print dialog of the air-throw pattern. It shows
// the paper's size, lets the user fit the pattern to the whole page or
// print it at 1:N, shows the picture's size on paper and warns when the
// picture is larger than the paper. OK is enabled only while the print size
// can be read (a scale field out of its limits or not a number gives none).
// The window that prints gives it the pattern's extents and, after OK,
// takes the print width and height.
#include <QDialog>

#include "ThrowPatternRules.h"

class QCheckBox;
class QLabel;
class QPushButton;
class TNumEdit;
class TPrinter;

class TDlgHeittoTulostus : public QDialog {
  Q_OBJECT
 public:
  // The printer is borrowed; its page and settings are the dialog's.
  TDlgHeittoTulostus(QWidget* owner, TPrinter& printer);

  // The pattern's extents in cm (the depth without the legend band).
  double WidthExtent = 0;
  double DepthExtent = 0;
  // The size to print in printer pixels; -1 when it cannot be read.
  int32_t PrintWidth = -1;
  int32_t PrintHeight = -1;

  TNumEdit* NumEditMittakaava;
  QLabel* Label1;
  QLabel* Label2;
  QCheckBox* CheckBox1;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* LabelLeveys;
  QLabel* LabelKorkeus;
  QLabel* Label5;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* BitBtn1;

  // Brings the paper size, the print size, its labels, the warning and OK
  // up to date.
  void FormShow();
  void CheckBox1Click();
  void NumEditMittakaavaExit();
  // The printer settings, then FormShow.
  void Button1Click();

  // The page as the dialog reads it from the printer.
  THeittoPage Page() const;
  // The scale field's N, 0 when it cannot be read.
  int32_t Scale() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TPrinter& printer_;
};
