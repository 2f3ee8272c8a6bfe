/*
 * Looks up a product's drawing record and scales its picture into a given area. The calls run
 * OpenDB, Search, FitPicture, with AreaWidth and AreaHeight set before the last; found_ carries
 * the record from Search to FitPicture. OpenDB and FitPicture both write problem_, so it tells of
 * the latest of them that got that far.
 */
#include "Form_Orbis_DrawingDB1.h"

#include <QVBoxLayout>

#include "PUIGlob.h"
#include "UIForms.h"
#include "platform/ShareModeFile.h"
#include "WmfImage.h"

TForm_Orbis_DrawingDB1::TForm_Orbis_DrawingDB1(QWidget* owner) : QWidget(owner) {
  setObjectName("Form_Orbis_DrawingDB1");
  setWindowTitle("#71545");
  Image1 = new TWmfImage(this);
  Image1->setObjectName("Image1");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Image1);
  TranslateForm(this);
}

TForm_Orbis_DrawingDB1::~TForm_Orbis_DrawingDB1() { CloseDB(); }

int16_t TForm_Orbis_DrawingDB1::OpenDB() {
  if (holdsDB_) return 0;
  const int16_t result = OpenDrawingDB();
  holdsDB_ = result == 0;
  problem_.clear();
  if (!holdsDB_)
    problem_ = FormatText(LangText(result == DrawingDBMissing ? TextDrawingFileMissing : TextDrawingFileDamaged),
                          {DrawingDataPath()});
  return result;
}

void TForm_Orbis_DrawingDB1::CloseDB() {
  // The flag makes a second close harmless to the references of other forms, and lets the
  // destructor close unconditionally.
  if (!holdsDB_) return;
  holdsDB_ = false;
  CloseDrawingDB();
}

bool TForm_Orbis_DrawingDB1::Search(int16_t series, int32_t product, int32_t modelSwitch) {
  if (!holdsDB_) return false;  // without its own access the form finds nothing
  // A local record keeps found_ at the former drawing when the search fails, so FitPicture belongs
  // after a successful Search.
  TDrawingRec rec;
  if (!SearchDrawing(series, product, modelSwitch, rec)) return false;
  found_ = rec;
  return true;
}

bool TForm_Orbis_DrawingDB1::FitPicture(TDrawingFit& fit) {
  fit = TDrawingFit{};
  auto picture = std::make_shared<TWmfPicture>();
  const std::string file = DrawingPicturePath(found_.Picture);
  if (!LoadWmfFile(file, *picture, pictureError_)) {
    problem_ = FormatText(
        LangText(platform::FileExists(file) ? TextDrawingFileDamaged : TextDrawingFileMissing), {file});
    Image1->SetPicture(nullptr);
    return false;
  }
  const TFitSize size = FitPictureSize(picture->Width(), found_.NominalWidth,
                                       found_.NominalHeight, AreaWidth, AreaHeight);
  if (!size.Fitted) {
    // An empty picture or a drawing without a nominal size cannot be fitted.
    pictureError_ = "the drawing has no size";
    problem_ = FormatText(LangText(TextDrawingFileDamaged), {file});
    Image1->SetPicture(nullptr);
    return false;
  }
  pictureError_.clear();
  problem_.clear();
  // Image1 and the caller's fit share this one picture, which lives until both let go of it.
  Image1->SetPicture(picture);
  fit.Width = size.Width;
  fit.Height = size.Height;
  fit.Scale = size.Scale;
  fit.Graphic = picture;
  return true;
}
