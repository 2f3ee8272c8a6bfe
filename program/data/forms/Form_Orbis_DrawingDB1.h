#pragma once
// The form that finds a product's dimension drawing and fits its picture
// into the area its user sets. The result and drawing windows create it,
// open the drawing database with it, and close and free it with
// themselves. Each form holds its own reference to the drawing database
// (POrbisDBDrawing): opening twice takes one reference, closing gives it
// back once, and a form destroyed while open gives it back then; another
// window's form keeps the database open.
#include <memory>

#include <QWidget>

#include "POrbisDBDrawing.h"
#include "PWmf.h"

class TWmfImage;

// A fitted picture: its size in the target area, its scale (width per
// nominal width x 10000) and the picture.
struct TDrawingFit {
  int32_t Width = 0;
  int32_t Height = 0;
  double Scale = 0;
  std::shared_ptr<const TWmfPicture> Graphic;
};

class TForm_Orbis_DrawingDB1 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm_Orbis_DrawingDB1(QWidget* owner = nullptr);
  ~TForm_Orbis_DrawingDB1() override;

  TWmfImage* Image1;

  // 0; -7 when "AkDRW.DB" is missing; -8 when it cannot be opened.
  int16_t OpenDB();
  void CloseDB();
  bool HoldsDB() const { return holdsDB_; }
  // Takes the drawing record of the series, product and model switch (0
  // horizontal, 1 vertical model); false when there is none.
  bool Search(int16_t series, int32_t product, int32_t modelSwitch);
  // Loads the found drawing's picture into Image1 and fits it into the
  // target area. A picture that cannot be read, or one that cannot be
  // fitted (a picture width, nominal width or fitted height of 0), gives
  // a zero fit without a graphic, an empty Image1 and false.
  bool FitPicture(TDrawingFit& fit);

  // The found record.
  const TDrawingRec& Found() const { return found_; }
  // The target area, set by the form's user.
  int32_t AreaWidth = 0;
  int32_t AreaHeight = 0;
  // Why the last FitPicture found no picture.
  const std::string& PictureError() const { return pictureError_; }
  // Why the drawing cannot be shown, in the user's language and naming the
  // file: the drawing database missing or damaged (from OpenDB), or the
  // found drawing's picture missing or unreadable (from FitPicture); empty
  // when neither stands in the way.
  const std::string& Problem() const { return problem_; }

 private:
  TDrawingRec found_;
  std::string pictureError_;
  std::string problem_;
  bool holdsDB_ = false;
};
