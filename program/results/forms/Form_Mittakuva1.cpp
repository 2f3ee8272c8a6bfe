/*
 * Shows a dimension drawing on a sheet form and prints that sheet. Create1 builds the window,
 * fills the sheet from the record and then looks up the drawing, which is fitted into the sheet's
 * image box. Printing works on the sheet form rather than on the window, which is hidden
 * meanwhile. The free functions at the end wrap this for callers that need a temporary sheet or a
 * progress window.
 */
#include "Form_Mittakuva1.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>

#include "Form_Orbis_DrawingDB1.h"
#include "PFrmTul1.h"
#include "PSettings.h"
#include "QtCanvas.h"
#include "Printer.h"
#include "PrintRun.h"
#include "UIForms.h"

namespace {

// A logo of the program folder in the sheet's image; a missing picture
// draws nothing.
void LoadLogo(TPrintForm& sheet, const char* name, const char* file) {
  TBitmap bitmap = LoadBitmapFile(KDProgramFolder() + file);
  if (!bitmap.Empty()) sheet.Find<TPrintImage>(name)->Picture = std::make_unique<TBitmapPicture>(std::move(bitmap));
}

// Hides a widget for its life and shows it again.
class TShownAgainScope {
 public:
  explicit TShownAgainScope(QWidget* w) : w_(w) { w_->hide(); }
  ~TShownAgainScope() { w_->show(); }
  TShownAgainScope(const TShownAgainScope&) = delete;
  TShownAgainScope& operator=(const TShownAgainScope&) = delete;

 private:
  QWidget* w_;
};

}  // namespace

// The owner parameter is left unnamed and Qt gets a null parent, so deleting the owner does not
// delete this window.
TForm_Mittakuva1::TForm_Mittakuva1(QWidget*, const TResultRec1& rec)
    : QWidget(nullptr), rec_(&rec), sheet_(NewDrawingSheetForm()) {
  setObjectName("Form_Mittakuva1");
  LoadLogo(*sheet_, "ArktLogo", "ArktLogo.bmp");
  LoadLogo(*sheet_, "KDLogo", "KDLogo.bmp");
  setWindowTitle("Mittakuva#71579");
  resize(DrawingSheetWidth, DrawingSheetHeight);
  SpeedPanel = new QWidget(this);
  SpeedPanel->setObjectName("SpeedPanel");
  SBtnTulosta = new QPushButton("Tulosta#71624", SpeedPanel);
  SBtnTulosta->setObjectName("SBtnTulosta");
  SBtnTulosta->setToolTip("Tulosta mittakuva#71623");
  SBtnSulje = new QPushButton("Sulje#71626", SpeedPanel);
  SBtnSulje->setObjectName("SBtnSulje");
  SBtnSulje->setToolTip("Sulje#71625");
  auto* buttons = new QHBoxLayout(SpeedPanel);
  buttons->addWidget(SBtnTulosta);
  buttons->addWidget(SBtnSulje);
  buttons->addStretch();
  connect(SBtnTulosta, &QPushButton::clicked, this, [this] { RunGuarded([this] { SBtnTulostaClick(); }); });
  connect(SBtnSulje, &QPushButton::clicked, this, [this] { SBtnSuljeClick(); });
  // Runs after the captions and tool tips are set, because widgets created later would not be
  // covered by this call.
  TranslateForm(this);
  drawingDB_ = new TForm_Orbis_DrawingDB1(this);
  drawingDB_->hide();
  drawingDB_->OpenDB();  // without the database no drawing is found
}

// The database is closed while the child still exists; QWidget's destructor deletes it after this
// body.
TForm_Mittakuva1::~TForm_Mittakuva1() { drawingDB_->CloseDB(); }

std::unique_ptr<TForm_Mittakuva1> TForm_Mittakuva1::Create1(QWidget* owner, const TResultRec1& rec) {
  std::unique_ptr<TForm_Mittakuva1> form(new TForm_Mittakuva1(owner, rec));
  FillDrawingSheet(*form->sheet_, rec, PrintedDateTime());
  form->ShowDrawing();
  return form;
}

void TForm_Mittakuva1::ShowDrawing() {
  const TValintaRec& v = rec_->ValintaRec;
  // When no drawing is found the sheet keeps its filled texts and gets no picture.
  if (!drawingDB_->Search(v.TuoteSarja, v.DBLohkoNdx, rec_->InputRec.HVMalli)) return;
  TPrintImage* image = sheet_->Find<TPrintImage>("Image2");
  // The box size must be set before FitPicture, which gets no size through its argument.
  drawingDB_->AreaWidth = image->Width;
  drawingDB_->AreaHeight = image->Height;
  TDrawingFit fit;
  drawingDB_->FitPicture(fit);
  SetDrawingSheetPicture(*sheet_, fit.Graphic, fit.Width, fit.Height);
}

bool TForm_Mittakuva1::PrintDrawingSheet(const TPrintCancelSource& progress, TPrintTarget* printer) {
  platform::WaitCursorScope wait;
  bool printed = false;
  {
    // The inner block ends before close, so the panel is set visible again for a later showing of
    // the window, also when printing throws.
    TShownAgainScope panel(SpeedPanel);
    // Hiding here means the window is already off the screen if an error skips the close below.
    hide();
    printed = RunSheetPrint(printer ? *printer : Printer(), progress, DrawingSheetPrint(*sheet_, rec_->ValintaRec));
  }
  close();
  return printed;
}

void TForm_Mittakuva1::SBtnTulostaClick() {
  PrintWithProgress(this, [this](TFormPrinting& progress) { PrintDrawingSheet(progress); });
}

bool PrintDrawingSheet(QWidget* owner, const TResultRec1& rec, TFormPrinting& progress, TPrintTarget* printer) {
  std::unique_ptr<TForm_Mittakuva1> sheet = TForm_Mittakuva1::Create1(owner, rec);
  // The local pointer frees the sheet on return and also when printing throws.
  return sheet->PrintDrawingSheet(progress, printer);
}

void PrintWithProgress(QWidget* owner, const std::function<void(TFormPrinting&)>& print) {
  auto progress = std::make_unique<TFormPrinting>(owner);
  // Declared after the progress pointer, the closer is destroyed first, so CloseNow runs on a
  // window that still exists, whether print returns or throws.
  struct TCloser {
    TFormPrinting* p;
    ~TCloser() { p->CloseNow(); }
  } closer{progress.get()};
  progress->show();
  print(*progress);
}
