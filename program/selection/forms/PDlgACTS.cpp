/*
 * Adds the product types A and B to the series dialog: a type's box, its picture and the series
 * boxes of that type act together. TypeBoxClick is the centre of it, run once per type while the
 * dialog fills and again on each click on a type box or its picture. It changes defCopy_ first and
 * then sets the series boxes from it. The mouse and focus handlers only change what is displayed:
 * the logo and the line width of the type frames.
 */
#include "PDlgACTS.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "PSettings.h"
#include "UIForms.h"

namespace {
// Adding the box and the picture to the frame's layout also makes the frame their parent, which
// eventFilter relies on when it asks whether the box's parent is hidden.
QFrame* TypeShape(QWidget* parent, const char* name, QCheckBox* box, QLabel* picture) {
  auto* shape = new QFrame(parent);
  shape->setObjectName(name);
  shape->setFrameShape(QFrame::Box);
  shape->setLineWidth(1);
  auto* layout = new QHBoxLayout(shape);
  layout->addWidget(box);
  layout->addWidget(picture);
  return shape;
}

// A type's frame drawn with a line of 1 or 2 px: its layout gives up what
// the line takes, so that the frame and the dialog keep their size and
// nothing moves while the focus goes from box to box.
void SetShapeLine(QFrame* shape, int width) {
  if (shape->lineWidth() == width) return;
  // Going from 1 to 2 pixels gives grow = 1, so a margin of 9 becomes 8; going back gives -1 and
  // restores 9.
  const int grow = width - shape->lineWidth();
  if (QLayout* layout = shape->layout()) {
    const QMargins m = layout->contentsMargins();
    layout->setContentsMargins(m.left() - grow, m.top() - grow, m.right() - grow, m.bottom() - grow);
  }
  shape->setLineWidth(width);
}

QLabel* Picture(QWidget* parent, const char* name, const char* file) {
  auto* label = new QLabel(parent);
  // The file name is joined straight to the folder, so the folder text has to end with its own
  // separator.
  label->setObjectName(name);
  // The pictures are part of the window; one that is not there stays empty.
  label->setPixmap(QPixmap(QStr(KDProgramFolder() + file)));
  return label;
}
}  // namespace

TDlgACTuoteTyypit::TDlgACTuoteTyypit(QWidget* owner, TDefRec& def, TInputRec& input)
    : TSeriesDialog(owner, "DlgACTuoteTyypit", "Tuotesarjat ja tyypit#70974", false, def, input,
                    ListedSeriesACTS(def.SallitutSarjatSet), TypesDialogBoxes, true, "#70996") {
  GroupBoxTyypit = new QGroupBox("#71049", PageSarjat);
  GroupBoxTyypit->setObjectName("GroupBoxTyypit");
  ChkBox_TyyppiA = new QCheckBox("#71016", GroupBoxTyypit);
  ChkBox_TyyppiA->setObjectName("ChkBox_TyyppiA");
  ChkBox_TyyppiB = new QCheckBox("#71017", GroupBoxTyypit);
  ChkBox_TyyppiB->setObjectName("ChkBox_TyyppiB");
  ImageTyyppiA = Picture(GroupBoxTyypit, "ImageTyyppiA", "TyyppiA.bmp");
  ImageTyyppiB = Picture(GroupBoxTyypit, "ImageTyyppiB", "TyyppiB.bmp");
  ShapeTyyppiA = TypeShape(GroupBoxTyypit, "ShapeTyyppiA", ChkBox_TyyppiA, ImageTyyppiA);
  ShapeTyyppiB = TypeShape(GroupBoxTyypit, "ShapeTyyppiB", ChkBox_TyyppiB, ImageTyyppiB);
  ImageVapaaKonv = Picture(GroupBoxTyypit, "ImageVapaaKonv", "VapaaKonv.bmp");
  ImageVapaaKonv->hide();
  auto* typeLayout = new QVBoxLayout(GroupBoxTyypit);
  typeLayout->addWidget(ShapeTyyppiA);
  typeLayout->addWidget(ShapeTyyppiB);
  typeLayout->addWidget(ImageVapaaKonv);
  SideColumn->addWidget(GroupBoxTyypit);
  SideColumn->addStretch();
  ImageLogo1->setPixmap(QPixmap(QStr(KDProgramFolder() + "Logo3.bmp")));
  for (QWidget* w : {static_cast<QWidget*>(GroupBoxTyypit), static_cast<QWidget*>(ChkBox_TyyppiA),
                     static_cast<QWidget*>(ChkBox_TyyppiB), static_cast<QWidget*>(ShapeTyyppiA),
                     static_cast<QWidget*>(ShapeTyyppiB)}) {
    WatchControl(w);
  }
  // A label has no click signal, so presses on the pictures are caught in eventFilter.
  ImageTyyppiA->installEventFilter(this);
  ImageTyyppiB->installEventFilter(this);
  auto* body = new QVBoxLayout(this);
  body->addWidget(TabbedNotebook1);
  FinishLayout(body);

  // For free convection one picture takes the place of both type frames. The type boxes still
  // exist inside the hidden frames and are filled below like the others.
  if (ListsFreeConvection(listed_)) {
    ImageVapaaKonv->show();
    ShapeTyyppiA->hide();
    ShapeTyyppiB->hide();
  }
  // With the types locked, the boxes are not filled from the copy and TypeBoxClick is not run, so
  // defCopy_ and the series boxes are left as they are here.
  if (ProductTypesLocked(defCopy_.TuoteTyyppiSet)) {
    GroupBoxTyypit->setEnabled(false);
    ChkBox_BTuotteet->setEnabled(false);
    ChkBox_TyyppiA->setEnabled(false);
    ChkBox_TyyppiB->setEnabled(false);
  } else {
    ChkBox_BTuotteet->setChecked(defCopy_.BTuotteetOK);
    ChkBox_TyyppiA->setChecked(TypeBoxTicked(defCopy_.TuoteTyyppiSet, TProductType::A));
    ChkBox_TyyppiB->setChecked(TypeBoxTicked(defCopy_.TuoteTyyppiSet, TProductType::B));
    // Run while filled_ is still false, which lets ApplyTypeBoxClick tell this first filling from
    // a user's click. The ticks must be set before, as TypeBoxClick reads them.
    TypeBoxClick(TProductType::A);
    TypeBoxClick(TProductType::B);
  }
  filled_ = true;
  connect(ChkBox_TyyppiA, &QCheckBox::clicked, this, [this] { TypeBoxClick(TProductType::A); });
  connect(ChkBox_TyyppiB, &QCheckBox::clicked, this, [this] { TypeBoxClick(TProductType::B); });
}

void TDlgACTuoteTyypit::TypeBoxClick(TProductType type) {
  const bool ticked = TypeBox(type)->isChecked();
  ApplyTypeBoxClick(defCopy_, type, ticked, filled_, listed_);
  // The index n is shared: SeriesBoxes[n] must be the box of listed_[n]. Series of the other type
  // are passed over, so a click on A leaves those that belong to B alone untouched.
  for (size_t n = 0; n < listed_.size(); ++n) {
    if (!IsSeriesOfType(type, listed_[n])) continue;
    SeriesBoxes[n]->setEnabled(ticked);
    // The tick is copied from defCopy_, so the box's signals are held back and no connected slot
    // takes it for a change by the user.
    const QSignalBlocker block(SeriesBoxes[n]);
    SeriesBoxes[n]->setChecked(defCopy_.SarjaSet.Has(listed_[n]));
  }
}

std::string TDlgACTuoteTyypit::ExtraPicture(int32_t series) const { return SeriesExtraPictureACTS(series); }

void TDlgACTuoteTyypit::MouseEntered(int32_t box) {
  // A negative box means that the mouse is over no series; it is tested first because it must not
  // be used as an index.
  ImageLogo1->setVisible(box >= 0 && SeriesLogoACTS(listed_[static_cast<size_t>(box)]));
}

void TDlgACTuoteTyypit::SeriesBoxFocus(int32_t box, bool in) {
  const int32_t s = listed_[static_cast<size_t>(box)];
  // Losing the focus sets both frames back to 1 pixel. With the focus on a series of type A only,
  // A's frame gets 2 pixels and B's gets 1.
  SetShapeLine(ShapeTyyppiA, in && IsSeriesOfType(TProductType::A, s) ? 2 : 1);
  SetShapeLine(ShapeTyyppiB, in && IsSeriesOfType(TProductType::B, s) ? 2 : 1);
}

bool TDlgACTuoteTyypit::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && (watched == ImageTyyppiA || watched == ImageTyyppiB)) {
    const TProductType type = watched == ImageTyyppiA ? TProductType::A : TProductType::B;
    // A press on the picture counts only when the box itself could be used: not while the types
    // are locked, nor while the frame is hidden.
    if (TypeBox(type)->isEnabled() && !TypeBox(type)->parentWidget()->isHidden()) {
      // toggle() does not emit clicked, so TypeBoxClick is called by hand, and after the toggle
      // because it reads the new tick. The press is consumed even when the box did not change.
      TypeBox(type)->toggle();
      TypeBoxClick(type);
    }
    return true;
  }
  if (event->type() == QEvent::Enter && (watched == ImageTyyppiA || watched == ImageTyyppiB)) MouseEntered(-1);
  return TSeriesDialog::eventFilter(watched, event);
}
