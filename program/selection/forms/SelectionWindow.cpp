/*
 * Holds the common body of the selection windows: builders for the menus, inputs and result list,
 * handlers that change the case, and the run that fills the list. A changed input goes through
 * InputDataChange, which drops the list, since its alternatives belong to the earlier case.
 * RunEngine locks the window, runs the engine on FInputRec and FDefRec, then sorts and shows the
 * list taken from it. Rows of ListBoxValitut and entries of list_ share one index, on which the
 * result and cost actions rely. The builders have to make the controls before WireCommon connects
 * them.
 */
#include "PUnits.h"
#include "SelectionWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ListHeading.h"
#include "NumEdit.h"
#include "PDlgACLJ.h"
#include "PDlgACTS.h"
#include "PDlgAT1.h"
#include "PDlgCom.h"
#include "PDlgLCER.h"
#include "PDlgLCT2.h"
#include "PDlgLaj1.h"
#include "PDlgLis1.h"
#include "PDlgOpn4.h"
#include "PDlgYK1.h"
#include "PElem.h"
#include "POrbisDB_Project.h"
#include "PPrjDialogRules.h"
#include "PLCSelF1Rules.h"
#include "PProc.h"
#include "PUIGlob.h"
#include "PUIGlob_Records.h"
#include "Printer.h"
#include "ShowErrForms.h"
#include "UIForms.h"
#include "WindowKeys.h"
#include "platform/Messages.h"

namespace selwin {

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  return b;
}

QLabel* Label(QWidget* parent, const char* name, const QString& caption) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(name);
  return l;
}

QAction* Action(QMenu* menu, const char* name, const char* caption) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(name);
  return a;
}

}  // namespace selwin

using selwin::Action;
using selwin::Button;
using selwin::Label;

namespace {

// A list that shows whole lines only: the part of its height that no whole
// line fills stays empty under the last line rather than showing a line
// cut through its letters.
class TWholeLineList : public QListWidget {
 public:
  using QListWidget::QListWidget;

 protected:
  void resizeEvent(QResizeEvent* event) override {
    const int line = LineHeight();
    const int scrollBar = horizontalScrollBar()->isVisible() ? horizontalScrollBar()->height() : 0;
    // Counted from the widget's own height, not the viewport's, because the viewport already
    // shrinks by the margin set here.
    const int room = height() - 2 * frameWidth() - scrollBar;
    // With lines of 16 and room for 170 the margin is 170 % 16 = 10, which leaves 160, ten whole
    // lines. When the room is no more than one line the margin is 0, so the list keeps what little
    // height it has.
    setViewportMargins(0, 0, 0, line > 0 && room > line ? room % line : 0);
    QListWidget::resizeEvent(event);
  }

 private:
  // The height of a line in the list's font, measured once on a line of
  // its own.
  int LineHeight() {
    // A separate list is measured because this one may be empty, and sizeHintForRow gives -1 for a
    // row that does not exist. The height is then kept, so the font has to be set before the first
    // resize, as BuildResultList does.
    if (line_ == 0) {
      QListWidget probe;
      probe.setFont(font());
      probe.addItem("0");
      line_ = probe.sizeHintForRow(0);
    }
    return line_;
  }
  int line_ = 0;
};

}  // namespace

TSelectionWindow::TSelectionWindow(QWidget* owner, int32_t mode) : QMainWindow(owner, Qt::Window), mode_(mode) {
  // Escape does not close a selection window: it holds the user's case and
  // list, which a stray key must not take away; its Close button has a key.
  InstallWindowKeys(this, {.EscapeCloses = false});
}

TSelectionWindow::~TSelectionWindow() = default;

// ---------------------------------------------------------------------------
// Builders.

void TSelectionWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&Tiedosto#72866");
  Open1 = Action(file, "Open1", "&Avaa...#12422");
  HaeKDnumero1 = Action(file, "HaeKDnumero1", "&Hae KD-numero...#12423");
  SelaaKDnumeroita1 = Action(file, "SelaaKDnumeroita1", "&Selaa KD-numeroita...#12424");
  file->addSeparator();
  Save1 = Action(file, "Save1", "&Tallenna#12425");
  SaveAs1 = Action(file, "SaveAs1", "Tallenna &nimellä...#12426");
  TallennaKDnumero1 = Action(file, "TallennaKDnumero1", "Tallenna &KD-numerolla...#12427");
  // Saving under a typed number stays hidden and disabled in both windows.
  TallennaKDnumero1->setVisible(false);
  TallennaKDnumero1->setEnabled(false);
  file->addSeparator();
  Print1 = Action(file, "Print1", "T&ulosta#12428");
  PrintSetup1 = Action(file, "PrintSetup1", "&Kirjoitin...#12429");
  file->addSeparator();
  Exit1 = Action(file, "Exit1", "&Sulje#12430");
  QMenu* select = menuBar()->addMenu("&Valinta#12431");
  Valitse1 = Action(select, "Valitse1", "&Valitse#12432");
  Tuotesarjat1 = Action(select, "Tuotesarjat1", "&Tuotesarjat...#12433");
  Toleranssit1 = Action(select, "Toleranssit1", "T&oleranssit...#12434");
  Rajaarvot1 = Action(select, "Rajaarvot1", "&Raja-arvot...#12435");
  Laskentatapa1 = Action(select, "Laskentatapa1", "&Laskentatapa...#12436");
  Erikoisrakenne1 = Action(select, "Erikoisrakenne1", "&Erikoisrakenne...#12437");
  Kustannuslaskenta1 = Action(select, "Kustannuslaskenta1", "&Kustannuslaskenta...#12438");
  Muutasetukset1 = Action(select, "Muutasetukset1", "&Muuta asetuksia...#12439");
}

// Takes the state at the moment of the call, so it has to be called again when the last project
// name changes. BuildMenus must have made the entries first.
void TSelectionWindow::ShowNumberedProjectEntries() {
  const bool numbered = !LastProjectName().empty();
  SelaaKDnumeroita1->setVisible(numbered);
  SelaaKDnumeroita1->setEnabled(numbered);
  HaeKDnumero1->setVisible(numbered);
  HaeKDnumero1->setEnabled(numbered);
}

void TSelectionWindow::BuildButtonBar(QWidget* central, QVBoxLayout* root) {
  ButtonBar = new QWidget(central);
  ButtonBar->setObjectName("ButtonBar");
  auto* bar = new QHBoxLayout(ButtonBar);
  bar->setContentsMargins(0, 0, 0, 0);
  SBtnValitse = Button(ButtonBar, "SBtnValitse", "&Valitse#12432");
  SBtnTuoteSarjat = Button(ButtonBar, "SBtnTuoteSarjat", "&Tuotesarjat#12440");
  SBtnToleranssit = Button(ButtonBar, "SBtnToleranssit", "T&oleranssit#12441");
  SBtnValintaTapa = Button(ButtonBar, "SBtnValintaTapa", "&Laskentatapa#12442");
  SBtnEnergia = Button(ButtonBar, "SBtnEnergia", "&Energia#12443");
  SBtnSulje = Button(ButtonBar, "SBtnSulje", "&Sulje#12430");
  for (QPushButton* b : {SBtnValitse, SBtnTuoteSarjat, SBtnToleranssit, SBtnValintaTapa, SBtnEnergia}) bar->addWidget(b);
  bar->addStretch();
  bar->addWidget(SBtnSulje);
  // A click on the bar leaves the focus where it is. The field being edited gets no FocusOut from
  // it, and the list can still be the last focus that RunCost asks about.
  for (QPushButton* b : {SBtnValitse, SBtnTuoteSarjat, SBtnToleranssit, SBtnValintaTapa, SBtnEnergia, SBtnSulje})
    b->setFocusPolicy(Qt::NoFocus);
  root->addWidget(ButtonBar);
}

// The numeric field comes from the caller through maxLp, which is called with the new group
// because the field needs it as its parent. It has to return a field, as the result is placed in
// the grid and later wired.
QGroupBox* TSelectionWindow::BuildSoundGroup(QWidget* parent, const char* name,
                                             const std::function<TNumEdit*(QWidget*)>& maxLp) {
  auto* group = new QGroupBox("Äänitiedot#12453", parent);
  group->setObjectName(name);
  auto* sound = new QGridLayout(group);
  CheckBox_ACAaniTarkastelu = new QCheckBox("Äänitarkastelu#12454", group);
  CheckBox_ACAaniTarkastelu->setObjectName("CheckBox_ACAaniTarkastelu");
  LMaxAaniTaso1 = Label(group, "LMaxAaniTaso1", "Suurin äänitaso#12455");
  EdNum_Max_Lp = maxLp(group);
  LMaxAaniTaso2 = Label(group, "LMaxAaniTaso2", QStr(UnitSymbol(TUnit::DecibelA)));
  // Both radio buttons have the group as parent, which makes Qt keep them exclusive without a
  // button group.
  RBNimellisTP = new QRadioButton("Nimellispiste#12456", group);
  RBNimellisTP->setObjectName("RBNimellisTP");
  RBMuuTP = new QRadioButton("Muu piste...#12457", group);
  RBMuuTP->setObjectName("RBMuuTP");
  sound->addWidget(CheckBox_ACAaniTarkastelu, 0, 0, 1, 3);
  sound->addWidget(LMaxAaniTaso1, 1, 0);
  sound->addWidget(EdNum_Max_Lp, 1, 1);
  sound->addWidget(LMaxAaniTaso2, 1, 2);
  sound->addWidget(RBNimellisTP, 2, 0);
  sound->addWidget(RBMuuTP, 2, 1, 1, 2);
  return group;
}

// The buttons belong to the given parent at once, but the returned layout has none until the
// caller adds it to its own.
QHBoxLayout* TSelectionWindow::BuildInputButtons(QWidget* parent) {
  auto* extras = new QHBoxLayout;
  BtnErikoisrakenne = Button(parent, "BtnErikoisrakenne", "Erikoisrakenne...#12458");
  BtnACLamellijako = Button(parent, "BtnACLamellijako", "Lamellijako...#12459");
  BtnSahkoverkko = Button(parent, "BtnSahkoverkko", "Sähköverkko...#12460");
  BtnDefrost = Button(parent, "BtnDefrost", "Sulatus ja lisävarusteet...#12461");
  for (QPushButton* b : {BtnErikoisrakenne, BtnACLamellijako, BtnSahkoverkko, BtnDefrost}) extras->addWidget(b);
  extras->addStretch();
  return extras;
}

// Comes before BuildResultList, which needs the returned grid and makes its controls as children
// of GrBoxTulokset.
QGridLayout* TSelectionWindow::BuildResultGroup(QWidget* central) {
  GrBoxTulokset = new QGroupBox("Vaihtoehdot#12462", central);
  GrBoxTulokset->setObjectName("GrBoxTulokset");
  return new QGridLayout(GrBoxTulokset);
}

// Needs the buttons that BuildResultList makes, so it is called after it.
void TSelectionWindow::KeepResultButtonsRoom() {
  for (QPushButton* b : {BtnNaytaLaite, BtnSimuloi, BtnLajittelu, BtnTulosta, BtnFD}) KeepButtonRoom(b);
}

void TSelectionWindow::BuildResultList(QGridLayout* results, const QFont& font) {
  ListBoxValitut = new TWholeLineList(GrBoxTulokset);
  ListBoxValitut->setObjectName("ListBoxValitut");
  // Set before the list is first laid out, because the line height is measured once, in the font
  // of that moment.
  ListBoxValitut->setFont(font);
  ListBoxValitut->setMinimumHeight(160);
  ListBoxValitut->setContextMenuPolicy(Qt::CustomContextMenu);
  results->addWidget(ListBoxValitut, 1, 0, 1, 6);
  // Made after the list, which it takes as an argument, although it stands on the row above it.
  ListHeading = new TListHeading(ListBoxValitut, GrBoxTulokset);
  results->addWidget(ListHeading, 0, 0, 1, 6);
  const listcol::TListColumns columns = Columns();
  // These three are not new labels but the heading's own cells in the price column, given names
  // here so that they can be found by them.
  LHinta1 = ListHeading->Cell(0, columns.Price);
  LHinta2 = ListHeading->Cell(1, columns.Price);
  LValuutta = ListHeading->Cell(2, columns.Price);
  LHinta1->setObjectName("LHinta1");
  LHinta2->setObjectName("LHinta2");
  LValuutta->setObjectName("LValuutta");
  LValittuNum = Label(GrBoxTulokset, "LValittuNum");
  BtnNaytaLaite = Button(GrBoxTulokset, "BtnNaytaLaite", "&Näytä laite#12464");
  BtnSimuloi = Button(GrBoxTulokset, "BtnSimuloi", "&Simuloi#12465");
  BtnLajittelu = Button(GrBoxTulokset, "BtnLajittelu", "&Lajittelu#12466");
  BtnTulosta = Button(GrBoxTulokset, "BtnTulosta", "T&ulosta#12428");
  BtnFD = Button(GrBoxTulokset, "BtnFD", "FD#12467");
  results->addWidget(LValittuNum, 2, 0);
  // Column 0 holds the position text and the five buttons take columns 1 to 5; that makes the six
  // columns which the heading, the list and the note below span.
  int col = 1;
  for (QPushButton* b : {BtnNaytaLaite, BtnSimuloi, BtnLajittelu, BtnTulosta, BtnFD}) results->addWidget(b, 2, col++);
  LRelaxedCriteria = Label(GrBoxTulokset, "LRelaxedCriteria");
  LRelaxedCriteria->setWordWrap(true);
  // Stays hidden until ShowRelaxedOutcome has alternatives to explain; ClearList and a new run
  // hide it again.
  LRelaxedCriteria->setVisible(false);
  results->addWidget(LRelaxedCriteria, 3, 0, 1, 6);
}

// The chain runs through the caller's left fields, the sound group, the caller's right fields, and
// then the extra buttons, the list and its buttons. All of these have to exist before the call.
void TSelectionWindow::SetReadingTabOrder(std::initializer_list<QWidget*> left,
                                          std::initializer_list<QWidget*> right) {
  std::vector<QWidget*> chain(left);
  chain.insert(chain.end(), {CheckBox_ACAaniTarkastelu, EdNum_Max_Lp, RBNimellisTP, RBMuuTP});
  chain.insert(chain.end(), right);
  chain.insert(chain.end(), {BtnErikoisrakenne, BtnACLamellijako, BtnSahkoverkko, BtnDefrost, ListBoxValitut,
                             BtnNaytaLaite, BtnSimuloi, BtnLajittelu, BtnTulosta, BtnFD});
  // Qt links the widgets pair by pair, so the pairs go from the front: for A, B, C first A to B,
  // then B to C. Another order could undo a link already made.
  for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

// The list's popup menu is made in two calls, head and tail, so that a window can put entries of
// its own between them.
void TSelectionWindow::AddListMenuHead(QMenu* popup) {
  LBValitut_NaytaLaite = Action(popup, "LBValitut_NaytaLaite", "&Näytä laite#12464");
  LBValitut_Simuloi1 = Action(popup, "LBValitut_Simuloi1", "&Simuloi#12465");
  LBValitut_Lajittele = Action(popup, "LBValitut_Lajittele", "&Lajittelu#12466");
  Kustannuslaskenta2 = Action(popup, "Kustannuslaskenta2", "&Kustannuslaskenta...#12438");
}

void TSelectionWindow::AddListMenuTail(QMenu* popup) {
  LBValitut_Kopioi1 = Action(popup, "LBValitut_Kopioi1", "&Kopioi rivi#12468");
  LBValitut_KopioiKaikki = Action(popup, "LBValitut_KopioiKaikki", "Kopioi &kaikki#12469");
  LBValitut_Tulosta1 = Action(popup, "LBValitut_Tulosta1", "T&ulosta#12428");
  LBValitut_VieFDmoduuliin = Action(popup, "LBValitut_VieFDmoduuliin", "FD#12467");
}

// Connects the controls both windows share; edits are the numeric fields whose typing and leaving
// are to be followed. Print1, BtnTulosta, BtnFD, Laskentatapa1 and SBtnValintaTapa get no handler
// here, so a window that uses them connects them itself.
void TSelectionWindow::WireCommon(std::initializer_list<TNumEdit*> edits) {
  // Every handler ends through the application's handler.
  auto on = [this](auto* sender, auto signal, auto handler) {
    // The slot takes no arguments, so the checked state or row that a signal carries is dropped,
    // and the handlers read the control instead.
    connect(sender, signal, this, [this, handler] { RunGuarded([this, handler] { handler(this); }); });
  };
  using W = TSelectionWindow;
  on(SBtnValitse, &QPushButton::clicked, [](W* w) { w->SBtnValitseClick(); });
  on(Valitse1, &QAction::triggered, [](W* w) { w->SBtnValitseClick(); });
  // The clicked signal comes from the user only. Setting a check mark from code, as RBMuuTPClick
  // does after a cancelled dialog, runs no handler and so does not clear the list.
  on(CheckBox_ACAaniTarkastelu, &QCheckBox::clicked, std::mem_fn(&W::CheckBox_ACAaniTarkasteluClick));
  on(RBNimellisTP, &QRadioButton::clicked, std::mem_fn(&W::RBNimellisTPClick));
  on(RBMuuTP, &QRadioButton::clicked, std::mem_fn(&W::RBMuuTPClick));
  on(SBtnTuoteSarjat, &QPushButton::clicked, std::mem_fn(&W::SBtnTuoteSarjatClick));
  on(Tuotesarjat1, &QAction::triggered, std::mem_fn(&W::SBtnTuoteSarjatClick));
  on(SBtnToleranssit, &QPushButton::clicked, [](W* w) { w->SBtnToleranssitClick(); });
  on(Toleranssit1, &QAction::triggered, [](W* w) { w->SBtnToleranssitClick(); });
  on(Rajaarvot1, &QAction::triggered, [](W* w) { w->SBtnToleranssitClick(); });
  on(BtnErikoisrakenne, &QPushButton::clicked, std::mem_fn(&W::BtnErikoisrakenneClick));
  on(Erikoisrakenne1, &QAction::triggered, std::mem_fn(&W::BtnErikoisrakenneClick));
  on(BtnACLamellijako, &QPushButton::clicked, std::mem_fn(&W::BtnACLamellijakoClick));
  on(BtnSahkoverkko, &QPushButton::clicked, [](W* w) { w->BtnSahkoverkkoClick(); });
  on(BtnDefrost, &QPushButton::clicked, std::mem_fn(&W::BtnDefrostClick));
  on(Muutasetukset1, &QAction::triggered, [](W* w) { w->Muutasetukset1Click(); });
  on(BtnLajittelu, &QPushButton::clicked, std::mem_fn(&W::BtnLajitteluClick));
  on(LBValitut_Lajittele, &QAction::triggered, std::mem_fn(&W::BtnLajitteluClick));
  // This signal also comes when code changes the row, as in FillLines, and with row -1 when the
  // list is emptied; the handler has to bear both.
  on(ListBoxValitut, &QListWidget::currentRowChanged, std::mem_fn(&W::ListBoxValitutClick));
  on(BtnNaytaLaite, &QPushButton::clicked, [](W* w) { w->BtnNaytaLaiteClick(); });
  on(LBValitut_NaytaLaite, &QAction::triggered, [](W* w) { w->BtnNaytaLaiteClick(); });
  on(BtnSimuloi, &QPushButton::clicked, [](W* w) { w->BtnSimuloiClick(); });
  on(LBValitut_Simuloi1, &QAction::triggered, [](W* w) { w->BtnSimuloiClick(); });
  // The argument tells whether the command came from the list's own popup menu; the bar and the
  // main menu pass false.
  on(SBtnEnergia, &QPushButton::clicked, [](W* w) { w->SBtnEnergiaClick(false); });
  on(Kustannuslaskenta1, &QAction::triggered, [](W* w) { w->SBtnEnergiaClick(false); });
  on(Kustannuslaskenta2, &QAction::triggered, [](W* w) { w->SBtnEnergiaClick(true); });
  on(LBValitut_Kopioi1, &QAction::triggered, std::mem_fn(&W::LBValitut_Kopioi1Click));
  on(LBValitut_KopioiKaikki, &QAction::triggered, [](W* w) { w->LBValitut_KopioiKaikkiClick(); });
  on(PrintSetup1, &QAction::triggered, [](W* w) { Printer().Setup(w); });
  on(Open1, &QAction::triggered, [](W* w) { w->OpenClick(0); });
  on(HaeKDnumero1, &QAction::triggered, [](W* w) { w->OpenClick(1); });
  on(SelaaKDnumeroita1, &QAction::triggered, [](W* w) { w->OpenClick(2); });
  on(Save1, &QAction::triggered, [](W* w) { w->SaveClick(false, false); });
  on(SaveAs1, &QAction::triggered, [](W* w) { w->SaveClick(false, true); });
  on(TallennaKDnumero1, &QAction::triggered, [](W* w) { w->SaveClick(true, false); });
  // Both ways of closing go through closeEvent, so they too are refused while a run goes on.
  on(Exit1, &QAction::triggered, [](W* w) { w->close(); });
  on(SBtnSulje, &QPushButton::clicked, [](W* w) { w->close(); });
  for (TNumEdit* e : edits) {
    // The filter serves EdNum_Exit: eventFilter watches these fields for the loss of focus.
    e->installEventFilter(this);
    // Only typing by the user sends textEdited. Text set from code does not, so filling the fields
    // from a record leaves the list alone.
    connect(e, &QLineEdit::textEdited, this, [this] { InputDataChange(); });
  }
}

// ---------------------------------------------------------------------------
// Events.

bool TSelectionWindow::eventFilter(QObject* watched, QEvent* event) {
  // A filter runs before the field's own handler, so EdNum_Exit is called before the field itself
  // has dealt with the loss of focus. The event is then passed on, never swallowed here.
  if (event->type() == QEvent::FocusOut && LeavesField(static_cast<QFocusEvent*>(event)->reason())) {
    if (auto* field = qobject_cast<TNumEdit*>(watched)) RunGuarded([this, field] { EdNum_Exit(field); });
  }
  return QMainWindow::eventFilter(watched, event);
}

// Tab, a click on another field and a focus set from code count as leaving; opening a menu or
// switching to another window does not.
bool TSelectionWindow::LeavesField(Qt::FocusReason reason) {
  // The focus that a menu, a popup or another window takes comes back.
  return reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason &&
         reason != Qt::ActiveWindowFocusReason;
}

void TSelectionWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F12) {
    RunGuarded([this] { SBtnValitseClick(); });
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void TSelectionWindow::closeEvent(QCloseEvent* event) {
  // No window closes under a running selection of its own.
  if (OwnRunGoes()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

// ---------------------------------------------------------------------------
// The inputs.

void TSelectionWindow::InputDataChange() {
  // Stays set until the end of the next run, where RunEngine clears it.
  inputChanged_ = true;
  ClearList();
}

void TSelectionWindow::ClearList() {
  // Dropped before FillList, which would otherwise show the old alternatives again; without a list
  // FillLines gives no rows and disables the buttons that need one.
  list_.reset();
  LRelaxedCriteria->setVisible(false);
  FillList();
}

// Takes the result of a dialog's exec. Anything but Accepted keeps the list and the changed flag
// as they are.
void TSelectionWindow::MarkChangedOn(int result) {
  if (result == QDialog::Accepted) InputDataChange();
}

void TSelectionWindow::EnableSoundLevel(bool enabled) {
  for (QWidget* w : {static_cast<QWidget*>(LMaxAaniTaso1), static_cast<QWidget*>(LMaxAaniTaso2),
                     static_cast<QWidget*>(EdNum_Max_Lp)})
    w->setEnabled(enabled);
}

void TSelectionWindow::CheckBox_ACAaniTarkasteluClick() {
  FInputRec.AaniTarkastelu = CheckBox_ACAaniTarkastelu->isChecked();
  EnableSoundLevel(FInputRec.AaniTarkastelu);
  InputDataChange();
}

void TSelectionWindow::RBNimellisTPClick() {
  FInputRec.Lp_NimellisPiste = true;
  // The observation point goes back to 10, 0, 0, so that no coordinates confirmed earlier for
  // another point stay in the record.
  FInputRec.Lp_HavaintoPisteX = 10;
  FInputRec.Lp_HavaintoPisteY = 0;
  FInputRec.Lp_HavaintoPisteZ = 0;
  InputDataChange();
}

void TSelectionWindow::RBMuuTPClick() {
  // A cancelled dialog leaves the case with the point it had, the nominal
  // one too: the run selects by the point the user confirmed.
  const bool nominal = FInputRec.Lp_NimellisPiste;
  // Cleared before the dialog is made, because the dialog is given the record. A cancel puts the
  // earlier value back.
  FInputRec.Lp_NimellisPiste = false;
  TDlgAaniTarkasteluPiste dlg(this, FInputRec);
  if (dlg.exec() != QDialog::Accepted) {
    FInputRec.Lp_NimellisPiste = nominal;
    // The click has already moved the mark to RBMuuTP. If the nominal point was in force the mark
    // goes back to RBNimellisTP; if another point was, RBMuuTP keeps it.
    RBNimellisTP->setChecked(nominal);
    RBMuuTP->setChecked(!nominal);
    return;
  }
  InputDataChange();
}

void TSelectionWindow::SBtnTuoteSarjatClick() {
  std::unique_ptr<QDialog> dlg;
  {
    // The hourglass covers only the making of the dialog. The block ends before exec, or the wait
    // cursor would stay while the user works in it.
    platform::WaitCursorScope hourglass;
    // Mode 0 has a dialog of its own; the other modes share the second one.
    if (mode_ == 0)
      dlg = std::make_unique<TDlgLCTuoteSarjat1>(this, FDefRec, FInputRec);
    else
      dlg = std::make_unique<TDlgACTuoteTyypit>(this, FDefRec, FInputRec);
  }
  MarkChangedOn(dlg->exec());
}

void TSelectionWindow::BtnErikoisrakenneClick() {
  TDlgLCErikoisRakenne dlg(this, FInputRec);
  MarkChangedOn(dlg.exec());
}

void TSelectionWindow::BtnACLamellijakoClick() {
  TDlgACLamellijako dlg(this, FInputRec);
  MarkChangedOn(dlg.exec());
}

// Mode 2 has its own accessory dialog. Either way the result is compared with QDialog::Accepted by
// the callers.
int TSelectionWindow::ShowAccessories() {
  return mode_ == 2 ? ShowFreeConvAccessoryDlg(this, FInputRec, FDefRec) : ShowAccessoryDlg(this, FInputRec, FDefRec);
}

void TSelectionWindow::BtnDefrostClick() { MarkChangedOn(ShowAccessories()); }

// ---------------------------------------------------------------------------
// The run.

bool TSelectionWindow::SettleFinsAndAccessories(TAccessoriesFirstRule accessoriesFirst) {
  // Replaces an automatic choice with the set worked out for this case. It is done before the rule
  // is asked, since the rule reads the same record.
  if (FInputRec.LJakoSet.Has(LJakoAutomatic)) FInputRec.LJakoSet = AutoLJ1(FInputRec).Set;
  return !accessoriesFirst(mode_, FInputRec) || ShowAccessories() == QDialog::Accepted;
}

// Called after the run, because LockForRun hides the note when a run starts. With alternatives
// found the note appears under the list; with none, or no list at all, it is hidden and a message
// box tells the user.
void TSelectionWindow::ShowRelaxedOutcome() {
  const bool found = list_ && list_->Count() > 0;
  LRelaxedCriteria->setText(found ? QStr(LangText(12772)) : QString());
  LRelaxedCriteria->setVisible(found);
  if (!found) {
    platform::ShowMessage(ApplicationTitle(), LangText(12771), platform::MessageKind::Information,
                          platform::MessageButtons::Ok);
  }
}

void TSelectionWindow::TellAccessoriesExcluded(bool excluded) {
  // Silent as soon as there is one alternative: the message is only for an empty result from which
  // accessories were excluded.
  if (!excluded || (list_ && list_->Count() > 0)) return;
  platform::ShowMessage(ApplicationTitle(), LangText(12773), platform::MessageKind::Information,
                        platform::MessageButtons::Ok);
}

// Lets offer change the case, for instance for a run with other criteria, and then puts both
// records back. Only the records return: list_ stays as offer leaves it, so the alternatives it
// found can be shown beside the user's own inputs.
void TSelectionWindow::RunWithRecordsKept(bool& retryAllowed, const std::function<void()>& offer) {
  const TInputRec input = FInputRec;
  const TDefRec def = FDefRec;
  // Runs on both ways out, also when offer throws, so retryAllowed always ends true and the case
  // is never left half changed.
  auto restore = [&] {
    retryAllowed = true;
    FInputRec = input;
    FDefRec = def;
  };
  try {
    offer();
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

// ---------------------------------------------------------------------------
// The list.

void TSelectionWindow::BtnLajitteluClick() {
  TDlgLajitteluTapa dlg(this, SortDefaultDigits.data(), FDefRec, FInputRec);
  if (dlg.exec() != QDialog::Accepted) return;
  // Done even without a list, since the price heading is visible then too.
  UpdatePriceColumn();
  if (!list_) return;
  // The order is not an input of the case, so the list is kept and only sorted anew. With no or
  // one alternative there is nothing to reorder and the rows are not filled again.
  list_->SetSortLevels(FDefRec);
  if (list_->Count() > 1) {
    list_->Sort();
    FillList();
  }
}

void TSelectionWindow::ShowHeadings() { ListHeading->SetColumns(Columns()); }

void TSelectionWindow::ListBoxValitutClick() {
  const int row = ListBoxValitut->currentRow();
  // The row is -1 while nothing is current, as when the list is emptied; the old text then stays
  // until FillLines sets or clears it. Row 0 of 12 is passed on as 0 and 12.
  if (row >= 0 && row < ListBoxValitut->count())
    LValittuNum->setText(QStr(lcsel::PositionText(row, ListBoxValitut->count())));
}

void TSelectionWindow::LBValitut_Kopioi1Click() {
  // With no current row the clipboard keeps what it had.
  if (QListWidgetItem* item = ListBoxValitut->currentItem()) QApplication::clipboard()->setText(item->text());
}

// Shows list_ through the caller's line function and returns the number of rows, 0 when there is
// no list. The rows follow the order of list_, so row i is alternative i; BuildResultRec and
// RunCost read the list by the current row, and any change of its order has to be followed by a
// refill.
int32_t TSelectionWindow::FillLines(const std::function<std::string(const TValintaRec& rec)>& line) {
  ListBoxValitut->clear();
  const int32_t count = list_ ? list_->Count() : 0;
  for (int32_t i = 0; i < count; ++i) {
    TValintaRec rec;
    list_->Get(i, rec);
    ListBoxValitut->addItem(QStr(line(rec)));
  }
  const bool any = count > 0;
  // BtnSimuloi is not among these; its state is left as it was.
  for (QPushButton* b : {BtnNaytaLaite, BtnTulosta, BtnLajittelu, BtnFD}) b->setEnabled(any);
  Print1->setEnabled(any);
  LBValitut_NaytaLaite->setEnabled(any);
  LBValitut_Tulosta1->setEnabled(false);
  if (any) {
    ListBoxValitut->setCurrentRow(0);
    // Called directly so that the position text is set even when setCurrentRow sends no signal or
    // the signal is not connected yet.
    ListBoxValitutClick();
  } else {
    LValittuNum->clear();
  }
  return count;
}

// Runs one selection from locking to showing. The window is locked before the engine is made, and
// finish unlocks it whether the run succeeds or throws; an exception goes on to the caller only
// after that.
void TSelectionWindow::RunEngine(const std::function<std::unique_ptr<TDB2Valinta>()>& make, const TSarjaSet& series,
                                 TProgressHandlers handlers, bool priceColumn,
                                 const std::function<void()>& closeProgress) {
  LockForRun(true);
  std::unique_ptr<TDB2Valinta> engine;
  auto finish = [&] {
    // Sorted before the rows are filled, since row and list index have to agree.
    SortList();
    if (priceColumn) UpdatePriceColumn();
    FillList();
    GrBoxTulokset->setEnabled(true);
    inputChanged_ = false;
    // The engine was given the progress handlers, so it goes before the progress window is closed.
    engine.reset();
    closeProgress();
    LockForRun(false);
    // The window was not active while the progress window was up.
    activateWindow();
    // Comes after the unlocking, because a disabled widget does not take the focus.
    ListBoxValitut->setFocus();
  };
  try {
    engine = make();
    list_.reset();
    // Taken before Execute, so the window owns the list while the engine works and keeps it after
    // the engine is gone, also when the run breaks off. If make throws, this line is not reached
    // and the earlier list remains.
    list_ = engine->TakeList();
    engine->SetInput(series, FInputRec, 4, FDefRec);
    engine->SetCallbacks(std::move(handlers));
    engine->Execute();
  } catch (...) {
    finish();
    throw;
  }
  // Read before finish, which destroys the engine.
  const bool accessoriesExcluded = engine->AccessoriesExcluded;
  finish();
  // Told last, when the list is filled and the window unlocked; after an exception it is not told
  // at all.
  TellAccessoriesExcluded(accessoriesExcluded);
}

void TSelectionWindow::SortList() {
  // There may be no list when the engine could not be made.
  if (!list_) return;
  list_->SetSortLevels(FDefRec);
  if (list_->Count() > 1) list_->Sort();
}

// Locks or unlocks everything the user could start something with. The menu bar lies outside the
// central widget and so needs a call of its own; closing is held back separately by closeEvent.
void TSelectionWindow::LockForRun(bool locked) {
  if (locked) {
    // A new run: its list is of the criteria it runs with.
    LRelaxedCriteria->setVisible(false);
  }
  EnablePanel(ButtonBar, !locked);
  menuBar()->setEnabled(!locked);
  centralWidget()->setEnabled(!locked);
}

// ---------------------------------------------------------------------------
// One alternative.

bool TSelectionWindow::BuildResultRec(TResultRec1& rec, int32_t& index) {
  index = ListBoxValitut->currentRow();
  if (!list_ || index < 0 || index >= list_->Count()) return false;
  BuildCaseOfAlternative(FInputRec, FDefRec, *list_, index, &hidden_, rec);
  return true;
}

void TSelectionWindow::ShowResultWindow(const TResultWindowOpener& open) {
  platform::WaitCursorScope hourglass;
  TResultRec1 rec;
  int32_t index = 0;
  if (!BuildResultRec(rec, index)) return;
  if (open) open(this, mode_, rec);
  // Whatever stands in the record after the opener returns goes back to the same place in the
  // list, so a second opening starts from it. The text of the row is not refreshed here.
  list_->Put(index, rec.ValintaRec);
}

// Opens the cost calculation either for the selected unit or for the general parameters. fromList
// alone is not enough for the first: without a valid row it falls through to the second.
void TSelectionWindow::RunCost(bool fromList, const TRunCostOfUnitOpener& ofUnit,
                               const TRunCostParamsOpener& params) {
  // A reference, so what is filled in or edited below is stored in the case itself.
  TLCCParams& energy = FInputRec.Energia;
  const int32_t index = ListBoxValitut->currentRow();
  // The focus the menu bar or a popup took meanwhile counts as the list's.
  if ((fromList || LastFocusOf(this) == ListBoxValitut) && list_ && index >= 0 && index < list_->Count()) {
    TValintaRec rec;
    list_->Get(index, rec);
    FillUnitEnergy(rec, FInputRec.Prosessi, energy);
    if (ofUnit) ofUnit(this, energy, rec.TyyppiStr.Str());
    return;
  }
  // There is no unit here to take an investment from, and one left by an earlier unit must not be
  // carried over.
  energy.Investment = 0;
  // The defaults are stored only when the parameters were confirmed; with no opener given nothing
  // is stored.
  if (params && params(this, energy)) lcsel::StoreEnergyDefaults(mode_, energy);
}

// Entry 0 opens a project file, entries 1 and 2 browse the projects, with only 2 passing true to
// BrowseProjects. The two functions report success in different ways, and both are turned into one
// bool here.
bool TSelectionWindow::OpenProject(int32_t entry, TStoredDefinition& stored) {
  if (entry == 0) return OpenProjectFile(this, FInputRec, FDefRec, element_, &stored) == ProjectOpened;
  return BrowseProjects(this, entry == 2, FInputRec, FDefRec, element_, &stored) == QDialog::Accepted;
}

// ---------------------------------------------------------------------------
// The engine's host.

void TSelectionWindow::ShowGeneralError(const EKDGeneralError& error) {
  ::ShowGeneralError(error, platform::MessageKind::Error, platform::MessageButtons::Ok, 0);
}
void TSelectionWindow::ShowException(const std::exception& error) { ShowStandardException(error); }
// Only Yes continues; closing the question in another way counts as No.
bool TSelectionWindow::AskContinue() {
  return platform::ShowMessage(ApplicationTitle(), UnitTexts[14], platform::MessageKind::Question,
                               platform::MessageButtons::YesNo) == platform::MessageResult::Yes;
}
// Waiting events are handled here, so clicks and close requests can arrive in the middle of a run;
// LockForRun and closeEvent are what hold them off.
void TSelectionWindow::Yield() { DoProcessMessages(); }
