/*
 * Builds and runs the window that shows one calculated result. The base constructor makes the
 * button bar, heading, notes row and menus; further calls add groups of rows to the body grid, and
 * Finish then translates, sets the tab order and applies the first fill. Labels are tied to fill
 * entries by object name alone, so a renamed label must be renamed in the fill too. After the
 * first show the dimensions are worked out, filled in, and the notes opened if there are any. All
 * commands work on the window's own record rec_.
 */
#include "ResultWindow1.h"

#include <QApplication>
#include <QGridLayout>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "FrmHK1.h"
#include "PSettings.h"
#include "PTypes.h"
#include "PrintForm.h"
#include "Printer.h"
#include "ShowErrForms.h"
#include "UIForms.h"
#include "WindowKeys.h"

namespace {
// The text the fill gave a label (its caption may be rich text).
const char* const kFullText = "ResultFullText";

// Joins the English text and its number: "Print" and 70463 give "Print#70463". Captions stand in
// this form until Finish passes the window to TranslateForm.
std::string Design(const char* english, int32_t number) { return std::string(english) + "#" + std::to_string(number); }

// A text whose parts after a "^" (up to the next "^" or the end) are drawn
// smaller and raised: "m^3^/s" is m, a raised 3 and /s. The window's
// labels are placed by layouts, so the raised parts are rich text of the
// label itself rather than labels of their own.
QString RaisedText(const std::string& text) {
  QString out;
  bool raised = false;
  // Pieces alternate between normal and raised, starting with normal: "m^3^/s" splits into m, 3
  // and /s, and only the 3 is raised. A leading "^" gives an empty first piece, so the alternation
  // still holds. Each piece is escaped by itself, so a "<" or "&" in the text is not taken for
  // markup.
  for (const QString& piece : QStr(text).split('^')) {
    out += raised ? "<sup>" + piece.toHtmlEscaped() + "</sup>" : piece.toHtmlEscaped();
    raised = !raised;
  }
  return out;
}
}  // namespace

// A picture of the program folder shown by a label; a file that cannot be
// read leaves the label empty.
static void ShowProgramPicture(QLabel* label, const std::string& file) {
  label->setPixmap(QPixmap(QString::fromStdString(KDProgramFolder() + file)));
}

TOnePhaseResultWindow::TOnePhaseResultWindow(QWidget* owner, const TResultRec1& rec, TResultSheetKind kind,
                                             int32_t captionText)
    : QMainWindow(owner, Qt::Window), kind_(kind) {
  // Closing deletes the window, so it must be created with new and not be used after it is closed.
  setAttribute(Qt::WA_DeleteOnClose);
  InstallWindowKeys(this);
  // The caller's record is const, while EnsureDimensions and the before-print dialog take a record
  // they may change; they get this one.
  CopyResultRec1(rec, rec_);
  setWindowTitle(QStr("#" + std::to_string(captionText)));

  auto* central = new QWidget(this);
  auto* outer = new QVBoxLayout(central);
  // Must come before the first NewLabel call, which takes centralWidget() as the parent.
  setCentralWidget(central);

  PanelBtnBar = new QWidget(central);
  PanelBtnBar->setObjectName("PanelBtnBar");
  auto* bar = new QHBoxLayout(PanelBtnBar);
  bar->setContentsMargins(2, 2, 2, 2);
  SBtnTulosta = new QToolButton(PanelBtnBar);
  SBtnTulosta->setObjectName("SBtnTulosta");
  SBtnTulosta->setText(QStr(Design("Print", 70463)));
  BtnMittakuva = new QPushButton(QStr(Design("Dimension drawing", 70464)), PanelBtnBar);
  BtnMittakuva->setObjectName("BtnMittakuva");
  SBtnSulje = new QToolButton(PanelBtnBar);
  SBtnSulje->setObjectName("SBtnSulje");
  SBtnSulje->setText(QStr(Design("Close", 70465)));
  Image2 = new QLabel(PanelBtnBar);
  Image2->setObjectName("Image2");
  ShowProgramPicture(Image2, "KDLogo.bmp");
  bar->addWidget(SBtnTulosta);
  bar->addWidget(BtnMittakuva);
  bar->addWidget(SBtnSulje);
  bar->addStretch();
  bar->addWidget(Image2);
  outer->addWidget(PanelBtnBar);

  auto* top = new QGridLayout();
  LTyyppi = NewLabel("LTyyppi");
  QFont bold = LTyyppi->font();
  bold.setBold(true);
  LTyyppi->setFont(bold);
  top->addWidget(LTyyppi, 0, 0, 1, 2);
  top->addWidget(NewLabel("LHintaCaption", Design("Price:", 70467)), 1, 0);
  LHinta = NewLabel("LHinta");
  top->addWidget(LHinta, 1, 1);
  LKayttoKust1 = NewLabel("LKayttoKust1", Design("Running cost (PV/total):", 70468));
  LKayttoKust2 = NewLabel("LKayttoKust2");
  top->addWidget(LKayttoKust1, 2, 0);
  top->addWidget(LKayttoKust2, 2, 1);
  top->setColumnStretch(1, 1);
  outer->addLayout(top);

  // Left empty here; AddGroup puts the group boxes into its cells.
  body_ = new QGridLayout();
  outer->addLayout(body_);

  auto* notes = new QHBoxLayout();
  LVaroituksia1 = NewLabel("LVaroituksia1", Design("Notes:", 70514));
  LVaroituksia2 = NewLabel("LVaroituksia2");
  BtnNaytaVirheet = new QPushButton(QStr(Design("Show notes", 70515)), central);
  BtnNaytaVirheet->setObjectName("BtnNaytaVirheet");
  notes->addWidget(LVaroituksia1);
  notes->addWidget(LVaroituksia2);
  notes->addWidget(BtnNaytaVirheet);
  notes->addStretch();
  outer->addLayout(notes);
  outer->addStretch();

  QMenu* file = menuBar()->addMenu(QStr(Design("&File", 70516)));
  MenuOpen = file->addAction(QStr(Design("&Open...", 70517)));
  MenuSave = file->addAction(QStr(Design("&Save", 70518)));
  MenuSaveAs = file->addAction(QStr(Design("Save &as...", 70519)));
  file->addSeparator();
  MenuPrint = file->addAction(QStr(Design("&Print...", 70520)));
  MenuPrinterSetup = file->addAction(QStr(Design("P&rinter setup...", 70521)));
  file->addSeparator();
  MenuClose = file->addAction(QStr(Design("&Close", 70522)));
  QMenu* help = menuBar()->addMenu(QStr(Design("&Help", 70523)));
  MenuHelp = help->menuAction();
  for (QAction* off : {MenuOpen, MenuSave, MenuSaveAs}) off->setEnabled(false);
  // The help menu holds nothing this window offers.
  help->setEnabled(false);

  // Exceptions must not leave a slot into Qt's event loop, so handlers with work of their own run
  // inside RunGuarded. The two close commands connect straight to QWidget::close.
  connect(SBtnTulosta, &QToolButton::clicked, this, [this] { RunGuarded([this] { SBtnTulostaClick(); }); });
  connect(BtnMittakuva, &QPushButton::clicked, this, [this] { RunGuarded([this] { BtnMittakuvaClick(); }); });
  connect(SBtnSulje, &QToolButton::clicked, this, &QWidget::close);
  connect(BtnNaytaVirheet, &QPushButton::clicked, this, [this] { RunGuarded([this] { BtnNaytaVirheetClick(); }); });
  connect(MenuPrint, &QAction::triggered, this, [this] { RunGuarded([this] { MenuPrintClick(); }); });
  connect(MenuPrinterSetup, &QAction::triggered, this, [this] { RunGuarded([this] { MenuPrinterSetupClick(); }); });
  connect(MenuClose, &QAction::triggered, this, &QWidget::close);
}

TOnePhaseResultWindow::~TOnePhaseResultWindow() = default;

// The object name is the key by which ApplyFill, HideLabels and findChild reach the label later;
// an empty name suits a caption nobody looks up.
QLabel* TOnePhaseResultWindow::NewLabel(const char* name, const std::string& text) {
  auto* label = new QLabel(QStr(text), centralWidget());
  label->setObjectName(name);
  return label;
}

std::string TOnePhaseResultWindow::Caption(const char* english, int32_t number) { return Design(english, number); }

QToolButton* TOnePhaseResultWindow::AddThrowButton() {
  auto* button = new QToolButton(PanelBtnBar);
  button->setObjectName("SBtnHeittokuvio");
  button->setText(QStr(Design("Air throw", 70466)));
  button->setVisible(false);
  // The bar already holds print at 0, dimension drawing at 1 and close at 2, so index 2 puts this
  // button just before close. The cast relies on the constructor having given the bar a
  // QHBoxLayout.
  static_cast<QHBoxLayout*>(PanelBtnBar->layout())->insertWidget(2, button);
  connect(button, &QToolButton::clicked, this, [this, button] { RunGuarded([this, button] { ThrowCommand(button); }); });
  return button;
}

// A product series without a throw pattern hides the button instead of opening anything. Otherwise
// the dimensions are ensured first, because ThrowUnit builds its unit from the same record.
void TOnePhaseResultWindow::ThrowCommand(QToolButton* button) {
  if (!ThrowSeries(rec_.ValintaRec.TuoteSarja)) {
    button->setVisible(false);
    return;
  }
  EnsureDimensions(rec_, this);
  ShowHeittoKuvio(this, ThrowUnit(rec_));
}

// Starts hidden; a fill entry with Visible set to true shows it.
QLineEdit* TOnePhaseResultWindow::NewReadOnlyEdit(const char* name) {
  auto* edit = new QLineEdit(centralWidget());
  edit->setObjectName(name);
  edit->setReadOnly(true);
  edit->setVisible(false);
  return edit;
}

// The new layout is returned through grid and belongs to the box, so callers need not free it. The
// box is a direct child of the central widget, which is where Finish looks for boxes.
QGroupBox* TOnePhaseResultWindow::AddGroup(const char* name, const std::string& caption, int row, int column,
                                           QGridLayout*& grid) {
  auto* box = new QGroupBox(QStr(caption), centralWidget());
  box->setObjectName(name);
  grid = new QGridLayout(box);
  body_->addWidget(box, row, column);
  return box;
}

// Appends a row with the caption in column 0 and the values from column 1 on. A null name skips a
// column: {nullptr, "LqV_p"} leaves column 1 empty and puts the value in column 2. Returns the
// first value label, or null if no name was given, so a caller may chain setText only when it
// passes a real name.
QLabel* TOnePhaseResultWindow::AddRow(QGridLayout* grid, const std::string& caption,
                                      std::initializer_list<const char*> names, const char* captionName) {
  const int row = grid->rowCount();
  QLabel* c = NewLabel(captionName ? captionName : "", caption);
  grid->addWidget(c, row, 0);
  QLabel* first = nullptr;
  int column = 1;
  for (const char* name : names) {
    if (!name) {  // an empty column
      ++column;
      continue;
    }
    QLabel* value = NewLabel(name);
    if (!first) first = value;
    grid->addWidget(value, row, column++);
  }
  return first;
}

// The first row is the heading: target values in column 1, achieved values in column 2. Rows added
// later to the returned grid must keep to these columns.
QGridLayout* TOnePhaseResultWindow::AddPerformanceGroup() {
  QGridLayout* g = nullptr;
  AddGroup("GroupBoxSuoritusarvot", Design("Performance", 70469), 0, 0, g);
  AddRow(g, Design("Quantity", 70470), {"LSarakeHaluttu", "LSarakeSaavutettu"}, "LSarakeSuure");
  findChild<QLabel*>("LSarakeHaluttu")->setText(QStr(Design("Target", 70471)));
  findChild<QLabel*>("LSarakeSaavutettu")->setText(QStr(Design("Achieved", 70472)));
  return g;
}

// The brine flag changes only the captions; the value labels have the same names either way, so
// one set of fill names serves both.
void TOnePhaseResultWindow::AddFluidAndAirRows(QGridLayout* g, bool brine) {
  AddRow(g, brine ? Design("Brine", 70528) : Design("Fluid", 70477), {"LValiaine_p"});
  AddRow(g, brine ? Design("Brine inlet temperature", 70529) : Design("Fluid inlet temperature", 70478),
         {"LT1Haluttu_p", "LT1_p"});
  AddRow(g, brine ? Design("Brine outlet temperature", 70530) : Design("Fluid outlet temperature", 70479),
         {"LT2Haluttu_p", "LT2_p"});
  AddRow(g, brine ? Design("Brine pressure drop", 70531) : Design("Fluid pressure drop", 70480),
         {"LMax_dp_p", "Ldp_p"});
  AddRow(g, brine ? Design("Brine flow", 70532) : Design("Fluid flow", 70481), {nullptr, "LqV_p"}, "LqVCaption_p");
  // The flow caption stays hidden until a fill makes it visible.
  HideLabels({"LqVCaption_p"});
  AddRow(g, Design("Entering air", 70482), {"LT_and_RH_1i"});
  AddRow(g, Design("Leaving air", 70483), {nullptr, "LT_and_RH_2i"}, "LIlmaUlos");
}

// Column 1 is skipped so that, in the performance grid, these values stand under the achieved
// heading.
void TOnePhaseResultWindow::AddCoilRows(QGridLayout* g) {
  AddRow(g, Design("Inner volume", 70487), {nullptr, "LSisaTilavuus"});
  AddRow(g, Design("Outer surface", 70488), {nullptr, "LPintaAla"});
  AddRow(g, Design("Fin pitch", 70489), {nullptr, "LLamelliJako"});
}

void TOctaveBandResultWindow::AddSoundGroup(int row, int column) {
  QGridLayout* g = nullptr;
  AddGroup("GroupBoxAanitiedot", Design("Sound", 70490), row, column, g);
  AddRow(g, Design("Observation point", 70491), {"LHavaintopiste"});
  AddRow(g, Design("Sound pressure level", 70492), {"LAanitaso"});
  EdLp_okt = NewReadOnlyEdit("EdLp_okt");
  EdLp_okt->setToolTip(QStr(Design("Lp, octave bands 125-8000 Hz, dB", 70493)));
  EdLw_okt = NewReadOnlyEdit("EdLw_okt");
  EdLw_okt->setToolTip(QStr(Design("Lw, octave bands 125-8000 Hz, dB", 70494)));
  // rowCount() is read anew for each field, so the second lands one row below the first; both span
  // the caption and value columns.
  g->addWidget(EdLp_okt, g->rowCount(), 0, 1, 2);
  g->addWidget(EdLw_okt, g->rowCount(), 0, 1, 2);
  g->setRowStretch(g->rowCount(), 1);
}

QGridLayout* TOnePhaseResultWindow::AddFanGroup(int row, int column) {
  QGridLayout* g = nullptr;
  AddGroup("GroupBoxPuhallintiedot", Design("Fans", 70495), row, column, g);
  AddRow(g, Design("Total air flow", 70496), {"LIlmavirta"});
  AddRow(g, Design("Number of fans", 70497), {"LPuhLkm"});
  AddRow(g, Design("Supply network", 70498), {"LPuhVerkko"});
  AddRow(g, Design("Fan diameter", 70499), {"LPuhD"});
  AddRow(g, Design("Fan speed", 70500), {"LPuhRpm"});
  AddRow(g, Design("Nominal power", 70501), {"LPuhNimellisTeho"});
  AddRow(g, Design("Max. current", 70502), {"LPuhMaxVirta"});
  // The dashes stand until a fill replaces them.
  AddRow(g, Design("Input power", 70503), {"LPuhKayttoTilanne"})->setText("--");
  return g;
}

// With vAndH false the single width and height use the H names. A fill for such a window must not
// name LLeveysV or LKorkeusV, since ApplyFill throws on a control it cannot find.
QGridLayout* TOnePhaseResultWindow::AddDimensionGroup(int row, int column, bool vAndH) {
  QGridLayout* g = nullptr;
  AddGroup("GroupBoxMittatiedot", Design("Dimensions, mm", 70504), row, column, g);
  AddRow(g, Design("Length", 70505), {"LPituus"})->setText("--");
  if (vAndH) {
    AddRow(g, Design("Width, V model", 70506), {"LLeveysV"})->setText("--");
    AddRow(g, Design("Height, V model", 70507), {"LKorkeusV"})->setText("--");
    AddRow(g, Design("Width, H model", 70508), {"LLeveysH"})->setText("--");
    AddRow(g, Design("Height, H model", 70509), {"LKorkeusH"})->setText("--");
  } else {
    AddRow(g, Design("Width", 70526), {"LLeveysH"})->setText("--");
    AddRow(g, Design("Height", 70527), {"LKorkeusH"})->setText("--");
  }
  AddRow(g, Design("Packing volume", 70510), {"LPakkausTilavuus"})->setText("--");
  AddRow(g, Design("Weight", 70511), {"LPaino"})->setText("--");
  return g;
}

TAirCoolingResultWindow::TAirCoolingResultWindow(QWidget* owner, const TResultRec1& rec, TResultSheetKind kind,
                                                 int32_t captionText, bool freeConv)
    : TOnePhaseResultWindow(owner, rec, kind, captionText), freeConv_(freeConv) {
  // Relies on the base constructor having filled the bar, as the button is inserted by position.
  SBtnHeittokuvio = AddThrowButton();
}

void TAirCoolingResultWindow::SBtnHeittokuvioClick() { ThrowCommand(SBtnHeittokuvio); }

void TAirCoolingResultWindow::AddFreeConvectionImage() {
  Image_YK = NewLabel("Image_YK");
  ShowProgramPicture(Image_YK, "YKKuva.bmp");
  // A hidden widget takes no room in the grid, so the cell stays free until the picture is shown.
  Image_YK->setVisible(false);
  Body()->addWidget(Image_YK, 1, 1);
}

// Each name must belong to a label already added, because the result of findChild is used
// untested.
void TOnePhaseResultWindow::HideLabels(std::initializer_list<const char*> names) {
  for (const char* name : names) findChild<QLabel*>(name)->setVisible(false);
}

// To be called once all groups and rows are in place: the stretch, the translation and the fill
// reach only controls that exist by then.
void TOnePhaseResultWindow::Finish(const TResultFill& fill) {
  // A group box beside a taller one keeps its rows together at its top.
  for (QGroupBox* box : centralWidget()->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) grid->setRowStretch(grid->rowCount(), 1);
  }
  // Comes before ApplyFill, so the pass meets the design captions and not the result texts, and
  // before KeepButtonRoom, which needs the final button texts.
  TranslateForm(this);
  // Tab goes along the bar as it reads, then to the notes.
  SetTabChain({SBtnTulosta, BtnMittakuva, findChild<QToolButton*>("SBtnHeittokuvio"), SBtnSulje, BtnNaytaVirheet});
  // The bar's push buttons keep room beside their texts in every language.
  for (QPushButton* button : {BtnMittakuva, BtnNaytaVirheet}) KeepButtonRoom(button);
  ApplyFill(fill);
}

// Applies each entry to the control of that name. Visibility, hint and text are optional, and a
// part left out keeps its present state, so a later fill may touch just a few controls. An unknown
// name throws, with the entries before it already applied.
void TOnePhaseResultWindow::ApplyFill(const TResultFill& fill) {
  for (const TControlFill& c : fill.Controls()) {
    QWidget* w = findChild<QWidget*>(QStr(c.Name));
    if (!w) throw EInternalError("KD- Internal error: no control \"" + c.Name + "\" in the result window");
    if (c.Visible) {
      w->setVisible(*c.Visible);
      // A control hidden by the fill is disabled as well, and enabled again when shown.
      w->setEnabled(*c.Visible);
    }
    if (c.Hint) w->setToolTip(QStr(*c.Hint));
    if (!c.Text) continue;
    if (auto* label = qobject_cast<QLabel*>(w)) {
      // Keeps the text as the fill gave it, with its "^" marks, since the label's own text may be
      // superscripted or turned into rich text below.
      label->setProperty(kFullText, QStr(*c.Text));
      // A raised 2 or 3 is the font's own superscript, so the label is
      // one plain text measured as it is drawn ("m³/s").
      const std::string text = c.Plain ? *c.Text : SuperscriptCaption(*c.Text);
      // Rich text is used only when a "^" is left after SuperscriptCaption. "m^3^/s" becomes
      // "m³/s" and stays plain, while a Plain text is shown literally even if it contains "^".
      if (c.Plain || text.find('^') == std::string::npos) {
        // The format is set on both branches because an earlier fill may have left the other one,
        // and Qt's automatic detection could take a result text for markup.
        label->setTextFormat(Qt::PlainText);
        label->setText(QStr(text));
      } else {
        label->setTextFormat(Qt::RichText);
        label->setText(RaisedText(text));
      }
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      edit->setText(QStr(*c.Text));
    }
  }
}

void TOnePhaseResultWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Qt sends a show event each time the window is shown again, and the work in FirstShow is to be
  // queued just once.
  if (firstShowQueued_) return;
  firstShowQueued_ = true;
  // After the window has been shown and its pending messages are handled.
  QTimer::singleShot(0, this, [this] { RunGuarded([this] { FirstShow(); }); });
}

// The inner block ends the wait cursor before any notes are opened.
void TOnePhaseResultWindow::FirstShow() {
  {
    platform::WaitCursorScope wait;
    // Lets the window paint itself before the dimensions are worked out.
    QApplication::processEvents();
    EnsureDimensions(rec_, this);
    ApplyFill(DimensionFill());
    // Reached only if the dimensions and their fill succeed; an exception above leaves it false.
    firstShowDone_ = true;
  }
  const TValintaRec& v = rec_.ValintaRec;
  if (v.Virheet && v.Virheet->Count() > 0) {
    // The notes stand on the window where the window manager has put it.
    // The hidden list belongs to the selection window, which lets the notes
    // window change it.
    WhenOnScreen(this, [this] {
      RunGuarded([this] {
        ShowErrors(*rec_.ValintaRec.Virheet, const_cast<TIntegerList*>(rec_.HiddenNotes), this, HeadEnd());
      });
    });
  }
}

// Opens the notes on request, whatever their number, and passes no hidden list, unlike the
// automatic showing in FirstShow.
void TOnePhaseResultWindow::BtnNaytaVirheetClick() {
  if (rec_.ValintaRec.Virheet) ShowErrors(*rec_.ValintaRec.Virheet, nullptr, this, HeadEnd());
}

// Gives the lowest heading value on view: the running cost in row 2, or else the price in row 1.
// isVisible() is also false while the window itself is not shown, so the price label is the answer
// then.
const QWidget* TOnePhaseResultWindow::HeadEnd() const {
  return LKayttoKust2->isVisible() ? static_cast<const QWidget*>(LKayttoKust2) : LHinta;
}

void TOnePhaseResultWindow::BtnMittakuvaClick() {
  // With an empty table entry the button does nothing.
  if (ResultSheets().ShowDrawingViewer) ResultSheets().ShowDrawingViewer(this, rec_);
}

// Passes rec_ itself and not a copy, so changes made by the before-print dialog stay in the
// window's record.
void TOnePhaseResultWindow::SBtnTulostaClick() { RunResultPrintCommand(this, PanelBtnBar, rec_, kind_); }

// Printer setup comes first, and only a confirmed setup goes on to the same command as the print
// button, including its before-print dialog. The wait cursor of the setup ends with the block,
// before the print command sets its own.
void TOnePhaseResultWindow::MenuPrintClick() {
  bool confirmed = false;
  {
    platform::WaitCursorScope wait;
    confirmed = Printer().Setup(this);
  }
  if (confirmed) SBtnTulostaClick();
}

// Only changes the printer settings; the answer is dropped because nothing is printed afterwards.
void TOnePhaseResultWindow::MenuPrinterSetupClick() { Printer().Setup(this); }
