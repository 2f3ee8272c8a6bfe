#pragma once
// TForm_Mittakuva2: the modeless dimension-drawing viewer. It shows the
// type designation, the remarks on the connections and the drawing fitted
// into its panel, fitted anew whenever the panel is resized, and prints
// the sheet with its Print button. It has its own access to the drawing
// database, so that the database stays open for it while sheets and other
// viewers open and close theirs.
//
// A viewer frees itself when it is closed; its owner window frees the
// viewers still open when it is destroyed.
#include <QWidget>

#include "PLCGlob.h"

class QFrame;
class QLabel;
class QPushButton;
class TForm_Orbis_DrawingDB1;
class TWmfImage;

class TForm_Mittakuva2 : public QWidget {
  Q_OBJECT
 public:
  // A new viewer of the record (borrowed: the owner keeps it while the
  // viewer lives), filled and showing its drawing, not yet shown.
  TForm_Mittakuva2(QWidget* owner, const TResultRec1& rec);
  ~TForm_Mittakuva2() override;

  // Finds the drawing and shows it in Image2 fitted into Image2's size.
  void ShowDrawing();
  // Image2 takes the size of Panel1, then the drawing is shown anew.
  void Panel1Resize();

  QFrame* SpeedPanel;
  QPushButton* SBtnTulosta;
  QPushButton* SBtnSulje;
  QWidget* Panel2;
  QLabel* LTyyppiMerk;
  QLabel* Label1;
  QLabel* LHuom_YhteetEriPaadyssa;
  QLabel* LHuom_YhdeLkm;
  QFrame* Panel1;
  TWmfImage* Image2;
  // Over the empty drawing area: why the drawing cannot be shown, naming
  // the missing or damaged file (hidden when the drawing shows or the unit
  // has none).
  QLabel* LDrawingProblem;

  TForm_Orbis_DrawingDB1* DrawingDB() const { return drawingDB_; }
  const TResultRec1& Record() const { return *rec_; }

  void SBtnTulostaClick();
  void SBtnSuljeClick() { close(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const TResultRec1* rec_;             // borrowed
  TForm_Orbis_DrawingDB1* drawingDB_;  // a child, freed with the viewer
};

// Opens a new viewer of the record owned by the owner window and shows it
// modelessly; the hourglass shows while it is built. Every call opens a
// new viewer.
TForm_Mittakuva2* ShowDrawingViewer(QWidget* owner, const TResultRec1& rec);
