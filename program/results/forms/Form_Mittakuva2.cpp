/*
 * Builds a window that shows a unit's dimension drawing under its designation and connection
 * remarks, and prints the drawing sheet. The constructor lays out the widgets, opens a drawing
 * database of its own, fills the texts from the record and ends with Panel1Resize, which sizes the
 * picture and calls ShowDrawing. Later resizes of Panel1 take the same path through the event
 * filter. The record is held by pointer and read again at each redraw and print, so it must
 * outlive the window.
 */
#include "Form_Mittakuva2.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "DrawingSheet.h"
#include "Form_Mittakuva1.h"
#include "Form_Orbis_DrawingDB1.h"
#include "PFrmTul1.h"
#include "UIForms.h"
#include "WindowKeys.h"
#include "WmfImage.h"

namespace {

QFont TimesFont(int points, bool bold) {
  QFont f(QStringLiteral("Times New Roman"));
  f.setPointSize(points);
  f.setBold(bold);
  return f;
}

// Without autoFillBackground a child widget does not paint its Window colour and its parent shows
// through, so both settings are needed.
void White(QWidget* w) {
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, Qt::white);
  w->setPalette(p);
}

}  // namespace

TForm_Mittakuva2::TForm_Mittakuva2(QWidget* owner, const TResultRec1& rec) : QWidget(owner, Qt::Window), rec_(&rec) {
  setObjectName("Form_Mittakuva2");
  // Closing deletes the object, so it must be created with new, and a pointer to it is dead after
  // the close.
  setAttribute(Qt::WA_DeleteOnClose);
  InstallWindowKeys(this);
  setWindowTitle("Mittakuva#72702");
  resize(640, 480);
  White(this);

  SpeedPanel = new QFrame(this);
  SpeedPanel->setObjectName("SpeedPanel");
  SpeedPanel->setFixedHeight(29);
  SpeedPanel->setFrameStyle(QFrame::Box | QFrame::Plain);
  SpeedPanel->setAutoFillBackground(true);
  QPalette face = SpeedPanel->palette();
  // The white Window colour set on the form is inherited by its children; the bar takes the Button
  // colour instead to look like a tool bar.
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  SpeedPanel->setPalette(face);
  SBtnTulosta = new QPushButton("Tulosta#72708", SpeedPanel);
  SBtnTulosta->setObjectName("SBtnTulosta");
  SBtnTulosta->setToolTip("Tulosta mittakuva#72707");
  SBtnSulje = new QPushButton("Sulje#72710", SpeedPanel);
  SBtnSulje->setObjectName("SBtnSulje");
  SBtnSulje->setToolTip("Sulje ikkuna#72709");
  auto* buttons = new QHBoxLayout(SpeedPanel);
  buttons->setContentsMargins(2, 1, 2, 1);
  buttons->addWidget(SBtnTulosta);
  buttons->addWidget(SBtnSulje);
  buttons->addStretch();

  // The designation over the drawing's note on the left, the remarks on
  // the connections on the right: stacked by layouts, so that a long
  // designation pushes the remarks aside instead of running under them.
  Panel2 = new QWidget(this);
  Panel2->setObjectName("Panel2");
  White(Panel2);
  // Reads Panel2 through this when called, so Panel2 must exist before the first label is made.
  auto label = [this](const char* name, const char* caption, int points, bool bold) {
    auto* l = new QLabel(caption, Panel2);
    l->setObjectName(name);
    l->setFont(TimesFont(points, bold));
    return l;
  };
  LTyyppiMerk = label("LTyyppiMerk", "", 16, true);
  Label1 = label("Label1", "Yleiskuva#72704", 9, false);
  LHuom_YhteetEriPaadyssa = label("LHuom_YhteetEriPaadyssa", "Yhteet eri päädyissä#72705", 13, true);
  LHuom_YhdeLkm = label("LHuom_YhdeLkm", "Yhteitä#72706", 13, true);
  LHuom_YhteetEriPaadyssa->hide();
  LHuom_YhdeLkm->hide();
  auto* designationColumn = new QVBoxLayout;
  designationColumn->setSpacing(0);
  designationColumn->addWidget(LTyyppiMerk);
  designationColumn->addWidget(Label1);
  auto* remarkColumn = new QVBoxLayout;
  remarkColumn->setSpacing(0);
  remarkColumn->addWidget(LHuom_YhteetEriPaadyssa);
  remarkColumn->addWidget(LHuom_YhdeLkm);
  remarkColumn->addStretch();
  auto* heading = new QHBoxLayout(Panel2);
  heading->setContentsMargins(8, 2, 8, 2);
  heading->setSpacing(24);
  heading->addLayout(designationColumn);
  heading->addLayout(remarkColumn);
  heading->addStretch();

  Panel1 = new QFrame(this);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameStyle(QFrame::Box | QFrame::Plain);
  White(Panel1);
  // Panel1 has no layout: Image2 and LDrawingProblem are placed by hand in Panel1Resize.
  Image2 = new TWmfImage(Panel1);
  Image2->setObjectName("Image2");
  LDrawingProblem = new QLabel(Panel1);
  LDrawingProblem->setObjectName("LDrawingProblem");
  LDrawingProblem->setWordWrap(true);
  LDrawingProblem->setAlignment(Qt::AlignCenter);
  LDrawingProblem->hide();
  Panel1->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(SpeedPanel);
  layout->addWidget(Panel2);
  layout->addWidget(Panel1, 1);

  connect(SBtnTulosta, &QPushButton::clicked, this, [this] { RunGuarded([this] { SBtnTulostaClick(); }); });
  connect(SBtnSulje, &QPushButton::clicked, this, [this] { SBtnSuljeClick(); });
  TranslateForm(this);
  drawingDB_ = new TForm_Orbis_DrawingDB1(this);
  // With the plain widget flag it is no window of its own; it serves here as a source of drawings
  // and stays hidden.
  drawingDB_->setWindowFlags(Qt::Widget);
  drawingDB_->hide();
  drawingDB_->OpenDB();  // without the database no drawing is found

  // Fill.
  LTyyppiMerk->setText(QStr(rec.TyyppiNimi1));
  const TDrawingRemarks remarks = DrawingRemarks(rec.ValintaRec.Elementti);
  if (remarks.ShowCount) {
    LHuom_YhdeLkm->setText(QStr(ConnectionCountRemark(TextViewerConnectionCount, remarks.Count)));
    LHuom_YhdeLkm->show();
  }
  LHuom_YhteetEriPaadyssa->setVisible(remarks.DifferentEnds);
  Panel1Resize();
}

// The child is still alive here: Qt deletes children in the base class destructor, after this
// body.
TForm_Mittakuva2::~TForm_Mittakuva2() { drawingDB_->CloseDB(); }

void TForm_Mittakuva2::ShowDrawing() {
  const TValintaRec& v = rec_->ValintaRec;
  if (drawingDB_->Search(v.TuoteSarja, v.DBLohkoNdx, rec_->InputRec.HVMalli)) {
    // The area is Image2's present size, and the resize below changes that size to the fitted
    // drawing's. Panel1Resize therefore gives Image2 the full panel first; otherwise each redraw
    // would fit the drawing into the previous fit.
    drawingDB_->AreaWidth = Image2->width();
    drawingDB_->AreaHeight = Image2->height();
    TDrawingFit fit;
    drawingDB_->FitPicture(fit);
    Image2->SetPicture(fit.Graphic);
    Image2->resize(fit.Width, fit.Height);
  }
  // Read after a failed search as well as a successful one, so that an old message goes when there
  // is no longer a problem.
  LDrawingProblem->setText(QStr(drawingDB_->Problem()));
  LDrawingProblem->setVisible(!drawingDB_->Problem().empty());
}

void TForm_Mittakuva2::Panel1Resize() {
  Image2->resize(Panel1->size());
  // Keeps 16 pixels free on each side: in a panel of 300 by 200 the label gets 268 by 168.
  LDrawingProblem->setGeometry(Panel1->rect().adjusted(16, 16, -16, -16));
  ShowDrawing();
}

bool TForm_Mittakuva2::eventFilter(QObject* watched, QEvent* event) {
  // The event is only observed, not consumed, so Panel1 still handles its own resize.
  if (watched == Panel1 && event->type() == QEvent::Resize) Panel1Resize();
  return QWidget::eventFilter(watched, event);
}

void TForm_Mittakuva2::SBtnTulostaClick() {
  // The sheet is made from the record, not from the picture fitted on the screen.
  PrintWithProgress(this, [this](TFormPrinting& progress) { PrintDrawingSheet(&progress, *rec_, progress); });
}

TForm_Mittakuva2* ShowDrawingViewer(QWidget* owner, const TResultRec1& rec) {
  TForm_Mittakuva2* viewer = nullptr;
  {
    platform::WaitCursorScope wait;
    viewer = new TForm_Mittakuva2(owner, rec);
    // Declared inside the wait scope, so the normal cursor holds while the window is shown and
    // ends before the hourglass scope does.
    TDefaultCursorScope arrow;
    viewer->show();
  }
  return viewer;
}
