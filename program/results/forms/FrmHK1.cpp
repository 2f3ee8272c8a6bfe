// The air-throw window. How it behaves:
// - The picture keeps the pattern it shows; a resize draws that pattern
//   again at the new size (the fields are not read again). A failed update
//   leaves the picture white and no pattern.
// - A field whose text is not a number is an error that passes on to the
//   application's handler, like any error but a field out of its limits.
// - A print job is titled with the window's caption, upright on the page.
// - The pattern is drawn inside a margin of its own, in the picture and on
//   paper (ThrowPatternRules), and fitted to the page inside it.
// - A picture that cannot be saved is reported (text 12657).
#include "FrmHK1.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>
#include <QShowEvent>
#include <optional>
#include <tuple>

#include "NumEdit.h"
#include "PPrjDialogRules.h"
#include "PUIGlob.h"
#include "Printer.h"
#include "QtCanvas.h"
#include "ThrowPatternRules.h"
#include "Tulostus.h"
#include "UIForms.h"
#include "WindowKeys.h"
#include "platform/Messages.h"

// ---------------------------------------------------------------------------
// The picture

THeittoKuvioImage::THeittoKuvioImage(QWidget* parent) : QWidget(parent) {
  // The picture takes the height that the fields and buttons leave over: it has the only stretch
  // in the window's layout.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void THeittoKuvioImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The white ground covers the whole widget first, so a null bitmap, or one smaller than the
  // widget, still leaves a clean white surface.
  painter.fillRect(rect(), Qt::white);
  if (!Bitmap.isNull()) painter.drawImage(0, 0, Bitmap);
}

void THeittoKuvioImage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The callback is empty until the window's constructor sets it, so a resize before that draws
  // nothing.
  if (OnResize) OnResize();
}

// ---------------------------------------------------------------------------
// The window

namespace {

// Makes a number field from one entry of the field rules: limits, digits, tag and start value. The
// limits switched on here are the ones ReadFields reports when it catches EMinMaxError.
TNumEdit* RoomField(QWidget* parent, const char* name, const THeittoField& field) {
  auto* edit = new TNumEdit(parent);
  edit->setObjectName(name);
  edit->FloatEdit = true;
  edit->EnableLimits = true;
  edit->Min = field.Min;
  edit->Max = field.Max;
  edit->NumDigits = field.Digits;
  edit->Tag = field.Tag;
  edit->SetValue(field.Start);
  return edit;
}

QLabel* NamedLabel(QWidget* parent, const char* name, const char* text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

QPushButton* NamedButton(QWidget* parent, const char* name, const char* text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  return button;
}

// Enables the window again when it goes, however the command ends.
class TEnableAgain {
 public:
  explicit TEnableAgain(QWidget* window) : window_(window) { window_->setEnabled(false); }
  ~TEnableAgain() { window_->setEnabled(true); }
  // A copy would enable the window when it was destroyed, while the command was still running.
  TEnableAgain(const TEnableAgain&) = delete;
  TEnableAgain& operator=(const TEnableAgain&) = delete;

 private:
  QWidget* window_;
};

}  // namespace

TForm_HeittoKuvio1::TForm_HeittoKuvio1(QWidget* owner) : QWidget(owner, Qt::Window), PrintTarget(&Printer()) {
  setObjectName("Form_HeittoKuvio1");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Heittokuvio#72248");

  Image1 = new THeittoKuvioImage(this);
  Image1->setObjectName("Image1");

  // The room: W, H, a and the deflector angle, each with its unit.
  auto* room = new QWidget(this);
  room->setObjectName("Panel1");
  lLeveys = NamedLabel(room, "lLeveys", "Huoneen leveys#72253");
  EdNum_HuoneLeveys = RoomField(room, "EdNum_HuoneLeveys", HeittoFieldW);
  Label2 = NamedLabel(room, "Label2", "m#72258");
  lKorkeus = NamedLabel(room, "lKorkeus", "Huoneen korkeus#72254");
  EdNum_HuoneKorkeus = RoomField(room, "EdNum_HuoneKorkeus", HeittoFieldH);
  Label1 = NamedLabel(room, "Label1", "m#72257");
  LEtaisyys = NamedLabel(room, "LEtaisyys", "Etäisyys katosta#72251");
  LEtaisyys->setToolTip("#72250");
  EdNum_EtaisyysKatosta = RoomField(room, "EdNum_EtaisyysKatosta", HeittoFieldA);
  EdNum_EtaisyysKatosta->setToolTip("#72267");
  Label3 = NamedLabel(room, "Label3", "m#72259");
  lLahtokulma = NamedLabel(room, "lLahtokulma", "Lähtökulma#72256");
  lLahtokulma->setToolTip("#72255");
  EdNum_SaleKulma = RoomField(room, "EdNum_SaleKulma", HeittoFieldBeta);
  EdNum_SaleKulma->setToolTip("#72266");
  Label4 = NamedLabel(room, "Label4", "°#72260");
  auto* fields = new QGridLayout(room);
  int row = 0;
  // Places two fields to a grid row, three columns each for name, field and unit. The counter row
  // counts fields, not grid rows: the first field (0) goes to grid row 0, columns 0 to 2, and the
  // last (3) to grid row 3 / 2 = 1, columns 3 to 5.
  for (auto [name, edit, unit] : {std::tuple{lLeveys, EdNum_HuoneLeveys, Label2},
                                  std::tuple{lKorkeus, EdNum_HuoneKorkeus, Label1},
                                  std::tuple{LEtaisyys, EdNum_EtaisyysKatosta, Label3},
                                  std::tuple{lLahtokulma, EdNum_SaleKulma, Label4}}) {
    fields->addWidget(name, row / 2, (row % 2) * 3);
    fields->addWidget(edit, row / 2, (row % 2) * 3 + 1);
    fields->addWidget(unit, row / 2, (row % 2) * 3 + 2);
    ++row;
  }

  // The results and the commands.
  auto* results = new QWidget(this);
  results->setObjectName("Panel2");
  Label7 = NamedLabel(results, "Label7", "Heittopituus:#72261");
  LHeittoPituus = NamedLabel(results, "LHeittoPituus", "#72262");
  Label9 = NamedLabel(results, "Label9", "Irtoamisetäisyys:#72263");
  LIrtoamiaEtaisyys = NamedLabel(results, "LIrtoamiaEtaisyys", "#72264");
  for (QLabel* value : {LHeittoPituus, LIrtoamiaEtaisyys}) value->setStyleSheet("color: navy; font-weight: bold;");
  Button1 = NamedButton(results, "Button1", "Päivitä#72270");
  ButtonTulosta = NamedButton(results, "ButtonTulosta", "Tulosta#72269");
  Button2 = NamedButton(results, "Button2", "Tallenna#72271");
  BitBtn1 = NamedButton(results, "BitBtn1", "Sulje#72268");
  auto* bottom = new QHBoxLayout(results);
  bottom->addWidget(Label7);
  bottom->addWidget(LHeittoPituus);
  bottom->addSpacing(12);
  bottom->addWidget(Label9);
  bottom->addWidget(LIrtoamiaEtaisyys);
  bottom->addStretch();
  for (QPushButton* button : {Button1, ButtonTulosta, Button2, BitBtn1}) bottom->addWidget(button);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Image1, 1);
  layout->addWidget(room);
  layout->addWidget(results);

  SaveDialog1 = new QFileDialog(this, "Save throw figure", QString(), "Bitmap files (*.bmp)");
  SaveDialog1->setObjectName("SaveDialog1");
  SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
  SaveDialog1->setOption(QFileDialog::DontUseNativeDialog);
  SaveDialog1->setDefaultSuffix("bmp");
  // It starts where the project dialogs start, never in the folder the
  // program happened to be started from.
  SaveDialog1->setDirectory(QStr(ProjectDialogFolder()));
  SaveDialog1->selectFile("hk1.bmp");

  TranslateForm(this);
  Image1->setToolTip(QStr(LangText(72249)));

  // Qt does not support exceptions that leave a slot, so the commands that read, compute, print or
  // save run inside RunGuarded. Closing runs without it.
  connect(Button1, &QPushButton::clicked, this, [this] { RunGuarded([this] { Button1Click(); }); });
  connect(ButtonTulosta, &QPushButton::clicked, this, [this] { RunGuarded([this] { ButtonTulostaClick(); }); });
  connect(Button2, &QPushButton::clicked, this, [this] { RunGuarded([this] { Button2Click(); }); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  // Escape is the close button's own key here.
  InstallWindowKeys(this, {.EscapeCloses = false});
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, [this] { BitBtn1Click(); });
  // Set only now, when the widgets exist. DrawPicture uses the stored pattern, so a resize neither
  // reads the fields nor computes anything.
  Image1->OnResize = [this] { RunGuarded([this] { DrawPicture(); }); };

  resize(597, 513);
  // Centres the window in the free area of the screen. With a free area of 1920 by 1040 at the
  // origin, the centres are (959, 519) and (298, 256), so the window of 597 by 513 moves to (661,
  // 263). Without a screen the position is left alone.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

TForm_HeittoKuvio1::~TForm_HeittoKuvio1() = default;

void TForm_HeittoKuvio1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The first calculation waits for the show because the unit is set after construction. A
  // spontaneous show, such as restoring a minimised window, comes from the window system and must
  // not recalculate from fields the user may have half edited.
  if (!event->spontaneous()) RunGuarded([this] { Button1Click(); });
}

// The variable field always points to the edit about to be read, so the handler knows which one
// threw. The order is angle, height, width, distance from the ceiling; with two fields out of
// limits only the first in this order is reported.
TNumEdit* TForm_HeittoKuvio1::ReadFields() {
  TNumEdit* field = nullptr;
  try {
    field = EdNum_SaleKulma;
    const double beta = field->Value();
    field = EdNum_HuoneKorkeus;
    const double H = field->Value();
    field = EdNum_HuoneLeveys;
    const double W = field->Value();
    field = EdNum_EtaisyysKatosta;
    const double a = field->Value();
    // Reached only when all four values were read, so a failed reading leaves the former block
    // whole.
    block_ = HeittoBlock(unit_, beta, H, W, a);
    return nullptr;
  } catch (const EMinMaxError& error) {
    // Both callers have the hourglass on; the message needs the normal cursor while it waits for
    // the user.
    TDefaultCursorScope arrow;
    platform::ShowMessage(ApplicationTitle(), HeittoRangeMessage(error), platform::MessageKind::Error,
                          platform::MessageButtons::Ok);
    field->setFocus();
    return field;
  }
}

void TForm_HeittoKuvio1::DrawPicture() {
  const QSize size = Image1->size();
  QImage bitmap;
  // A picture without area leaves the bitmap null; paintEvent then paints plain white and
  // SavePicture reports an error.
  if (size.width() > 0 && size.height() > 0) {
    bitmap = QImage(size, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    const int32_t inner = 2 * HeittoPictureMargin;
    // The margin is taken from both sides: with a margin of 10, a picture of 400 by 300 would
    // leave 380 by 280 for the pattern. A picture no larger than its margins stays white, so Draw
    // gets only positive sizes.
    if (pattern_ && size.width() > inner && size.height() > inner) {
      // The painter ends with this block, before the bitmap is handed to Image1.
      QPainter painter(&bitmap);
      TQtCanvas canvas(&painter);
      canvas.SetViewportOrg(HeittoPictureMargin, HeittoPictureMargin);
      // Draws with the block the pattern was computed from, not with block_: a print reads the
      // fields into block_ without touching the picture, and a later resize must not mix the new
      // room with the old pattern.
      pattern_->Draw(canvas, patternBlock_, size.width() - inner, size.height() - inner);
    }
  }
  Image1->Bitmap = bitmap;
  Image1->update();
}

void TForm_HeittoKuvio1::Button1Click() {
  platform::WaitCursorScope hourglass;
  // The old pattern goes before anything can fail, so an error in the fields or in the calculation
  // cannot leave a pattern that does not belong to the fields.
  pattern_.reset();
  DrawPicture();  // cleared
  if (ReadFields()) return;
  // Computed in a local object and moved into pattern_ only after Compute has returned; if it
  // throws, the window holds no half-made pattern.
  auto pattern = std::make_unique<THeittoKuvio>();
  float separation = 0, throwLength = 0;
  pattern->Compute(block_, separation, throwLength);
  pattern_ = std::move(pattern);
  patternBlock_ = block_;
  DrawPicture();
  LHeittoPituus->setText(QStr(HeittoLengthText(throwLength)));
  LIrtoamiaEtaisyys->setText(QStr(HeittoLengthText(separation)));
}

void TForm_HeittoKuvio1::ButtonTulostaClick() {
  // Optional so that the hourglass can be taken away while the dialog waits for the user and put
  // back for the printing.
  std::optional<platform::WaitCursorScope> hourglass(std::in_place);
  TNumEdit* badField = nullptr;
  {
    // Disables only this window and its child widgets; the print dialog is a window of its own and
    // stays usable.
    TEnableAgain enable(this);
    // Printing has its own pattern, so the picture and the result texts keep the last update even
    // if the fields have changed since.
    auto pattern = std::make_unique<THeittoKuvio>();
    badField = ReadFields();
    if (!badField) {
      float separation = 0, throwLength = 0;
      pattern->Compute(block_, separation, throwLength);
      // The job prints upright; the dialog reads the page as it will print
      // (a job before may have turned the printer).
      TPrinter& printer = *PrintTarget;
      printer.SetTitle(StdStr(windowTitle()));
      printer.SetOrientation(TPrintOrientation::Portrait);
      printer.Device().setPageOrientation(QPageLayout::Portrait);
      TDlgHeittoTulostus dialog(this, printer);
      // The extents are results of Compute, so they are handed over after it and before the dialog
      // opens.
      dialog.WidthExtent = pattern->WidthExtent;
      dialog.DepthExtent = pattern->DepthExtent;
      hourglass.reset();
      if (dialog.exec() == QDialog::Accepted) {
        hourglass.emplace();
        printer.BeginDoc();
        // Once BeginDoc has run, the job must be ended on every way out. An error ends it here and
        // is then passed on to the caller.
        try {
          const THeittoPrintArea area = HeittoPrintArea(dialog.Page());
          // Moves the origin to the corner of the printable area, so the pattern is drawn from (0,
          // 0) as in the picture.
          printer.Canvas().SetViewportOrg(area.Left, area.Top);
          pattern->Draw(printer.Canvas(), block_, dialog.PrintWidth, dialog.PrintHeight);
        } catch (...) {
          printer.EndDoc();
          throw;
        }
        printer.EndDoc();
      }
    }
  }
  // ReadFields has already tried to set the focus, but a disabled window cannot take it. It is set
  // again here, after the block above has enabled the window.
  if (badField) badField->setFocus();
}

void TForm_HeittoKuvio1::Button2Click() {
  if (SaveDialog1->exec() != QDialog::Accepted) return;
  const QStringList files = SaveDialog1->selectedFiles();
  if (!files.isEmpty()) SavePicture(StdStr(files.first()));
}

bool TForm_HeittoKuvio1::SavePicture(const std::string& fileName) {
  // The null test comes first so that nothing is written without a picture. The format is named
  // outright, so the file is a BMP whatever suffix the user typed.
  if (!Image1->Bitmap.isNull() && Image1->Bitmap.save(QStr(fileName), "BMP")) return true;
  platform::ShowMessage(ApplicationTitle(), FormatText(LangText(12657), {fileName}), platform::MessageKind::Error,
                        platform::MessageButtons::Ok);
  return false;
}

void TForm_HeittoKuvio1::BitBtn1Click() { close(); }

TForm_HeittoKuvio1* ShowHeittoKuvio(QWidget* owner, const THeittoKuvioUnit& unit) {
  platform::WaitCursorScope hourglass;
  auto* window = new TForm_HeittoKuvio1(owner);
  // Must come before show, which starts the first calculation through showEvent; otherwise that
  // would run without the unit's data.
  window->SetUnit(unit);
  window->show();
  return window;
}
