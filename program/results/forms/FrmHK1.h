#pragma once
// TForm_HeittoKuvio1: the air-throw window of a chosen unit cooler. The
// user describes the room (width available to the jet, height, the unit's
// distance from the ceiling, the deflector angle); the window computes the
// pattern, draws it into its picture, shows the throw length and the
// separation distance, saves the picture as a bitmap and prints it through
// TDlgHeittoTulostus.
//
// The result windows and the two-phase selection window open it with
// ShowHeittoKuvio, giving the unit part of the parameter block:
//
//   THeittoKuvioUnit unit;
//   unit.L = element finned length;  unit.b0 = finned height / 2;   (m)
//   unit.Lu, unit.Hu, unit.Wu = length, height, width of the unit;  (m)
//   unit.T1 = air inlet, unit.T2 = air outlet, unit.Tr = room air;  (K)
//   unit.u0 = face velocity (m/s); unit.Designation = designation + "-K";
//   ShowHeittoKuvio(resultWindow, unit);
//
// The window is modeless, owned by its opener, and frees itself when
// closed. The picture keeps the last pattern drawn and draws it again at
// its new size when the window is resized.
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "HK_1.h"

class QFileDialog;
class QLabel;
class QPushButton;
class TNumEdit;
class TPrinter;

// The picture of the window: shows its bitmap at its top-left corner.
class THeittoKuvioImage : public QWidget {
  Q_OBJECT
 public:
  explicit THeittoKuvioImage(QWidget* parent);
  QImage Bitmap;
  std::function<void()> OnResize;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};

class TForm_HeittoKuvio1 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm_HeittoKuvio1(QWidget* owner);
  ~TForm_HeittoKuvio1() override;

  // The unit part of the block; the room comes from the fields.
  void SetUnit(const THeittoKuvioUnit& unit) { unit_ = unit; }
  const THeittoKuvioUnit& Unit() const { return unit_; }
  // The block of the last reading of the fields.
  const THeittoKuvioParams& Block() const { return block_; }
  // The pattern on the picture; null before the first drawing and after a
  // failed one.
  const THeittoKuvio* Pattern() const { return pattern_.get(); }

  THeittoKuvioImage* Image1;
  TNumEdit* EdNum_HuoneLeveys;
  TNumEdit* EdNum_HuoneKorkeus;
  TNumEdit* EdNum_EtaisyysKatosta;
  TNumEdit* EdNum_SaleKulma;
  QLabel* lLeveys;
  QLabel* Label2;
  QLabel* lKorkeus;
  QLabel* Label1;
  QLabel* LEtaisyys;
  QLabel* Label3;
  QLabel* lLahtokulma;
  QLabel* Label4;
  QLabel* Label7;
  QLabel* LHeittoPituus;
  QLabel* Label9;
  QLabel* LIrtoamiaEtaisyys;
  QPushButton* Button1;
  QPushButton* ButtonTulosta;
  QPushButton* Button2;
  QPushButton* BitBtn1;
  QFileDialog* SaveDialog1;
  // Where print jobs go: the program's printer unless set (borrowed).
  TPrinter* PrintTarget;

  // Update: reads the fields, computes, draws the picture and shows the
  // throw length and separation distance.
  void Button1Click();
  // Print: reads the fields, computes a new pattern, asks for the print
  // size and prints it. The window is disabled meanwhile and enabled again
  // however the command ends.
  void ButtonTulostaClick();
  // Save: the picture's bitmap to the file the save dialog returns.
  void Button2Click();
  void BitBtn1Click();
  // Saves the picture's bitmap as a BMP file; a file that cannot be
  // written is reported.
  bool SavePicture(const std::string& fileName);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Reads the four fields into the block. A field out of its limits shows
  // its range error and is returned (nothing is read then); null when all
  // were read.
  TNumEdit* ReadFields();
  // The picture's bitmap at the picture's size, white, with the pattern on
  // it when there is one.
  void DrawPicture();

  THeittoKuvioUnit unit_;
  THeittoKuvioParams block_;
  std::unique_ptr<THeittoKuvio> pattern_;
  THeittoKuvioParams patternBlock_;  // the block the pattern was computed from
};

// Hourglass while it works; creates the window owned by the owner (which
// may be null), copies the unit part into it and shows it. The window
// frees itself when closed.
TForm_HeittoKuvio1* ShowHeittoKuvio(QWidget* owner, const THeittoKuvioUnit& unit);
