/*
 * Builds the program's main window and opens the other windows from it. The constructor creates
 * buttons and menus with their design captions, translates the form, and connects the handlers.
 * Selection windows come from two factories registered from outside, one for the single buttons'
 * first group and one for the second, so this code needs to know only QWidget. OpenSelection and
 * the menu handlers run inside RunGuarded. The start screen stays until this window is first
 * shown.
 */
#include "MainForm_v2.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "AboutBox.h"
#include "DlgOptions1.h"
#include "POptions.h"
#include "PSettings.h"
#include "StartScreen.h"
#include "UIForms.h"
#include "WindowKeys.h"
#include "platform/Messages.h"

namespace {
// A static inside a function exists from its first use, so a factory can be registered at any time
// during start-up. It is empty until then, and the reference serves both for setting and for
// reading.
TSelectionWindowFactory& LJFactory() {
  static TSelectionWindowFactory factory;
  return factory;
}
TSelectionWindowFactory& TwoPhaseFactory() {
  static TSelectionWindowFactory factory;
  return factory;
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* design) {
  auto* b = new QPushButton(design, parent);
  b->setObjectName(name);
  b->setMinimumHeight(40);
  return b;
}
}  // namespace

// Both factories must be set before the form is created, because the constructor enables the
// selection buttons according to them and does not look again.
void SetLJSelectionFactory(TSelectionWindowFactory factory) { LJFactory() = std::move(factory); }
void Set2fSelectionFactory(TSelectionWindowFactory factory) { TwoPhaseFactory() = std::move(factory); }

TMainForm_v2::TMainForm_v2(QWidget* parent) : QMainWindow(parent) {
  setObjectName("MainForm_v2");
  setWindowTitle("Kaldora");
  // Escape never ends the program.
  InstallWindowKeys(this, {.EscapeCloses = false});
  auto* central = new QWidget(this);
  central->setObjectName("Panel1");
  setCentralWidget(central);

  // Captions of buttons and menus carry their "#" number from the start, and TranslateForm is
  // called on the form only after they are all in place. A new control with a caption belongs
  // above that call.
  BtnUusiLJValinta = NewButton(central, "BtnUusiLJValinta", "Nesteenjäähdyttimet#72853");
  BtnUusiACGValinta = NewButton(central, "BtnUusiACGValinta", "Ilmanjäähdyttimet#72857");
  BtnUusiFKGValinta = NewButton(central, "BtnUusiFKGValinta", "Luonnonkierto#72861");
  BitBtn2 = NewButton(central, "BitBtn2", "Lauhduttimet#72855");
  BtnUusiHoyrystinValinta = NewButton(central, "BtnUusiHoyrystinValinta", "Höyrystimet#72846");
  BtnUusiFKValinta = NewButton(central, "BtnUusiFKValinta", "Luonnonkierto#72863");
  Btn_FDSim_v2 = NewButton(central, "Btn_FDSim_v2", "#72849");
  UusiMitoitus = NewButton(central, "UusiMitoitus", "#72851");
  BtnHinnoittelu = NewButton(central, "BtnHinnoittelu", "#72859");
  Btn_DirectSim1 = NewButton(central, "Btn_DirectSim1", "#72865");
  Button1 = NewButton(central, "Button1", "&Lopeta#72847");
  LVersion = new QLabel(QStr(VersionLine()), central);
  LVersion->setObjectName("LVersion");

  auto* grid = new QGridLayout;
  grid->addWidget(BtnUusiLJValinta, 0, 0);
  grid->addWidget(BtnUusiACGValinta, 1, 0);
  grid->addWidget(BtnUusiFKGValinta, 2, 0);
  grid->addWidget(BitBtn2, 0, 1);
  grid->addWidget(BtnUusiHoyrystinValinta, 1, 1);
  grid->addWidget(BtnUusiFKValinta, 2, 1);
  grid->addWidget(Btn_FDSim_v2, 3, 0);
  grid->addWidget(UusiMitoitus, 3, 1);
  grid->addWidget(BtnHinnoittelu, 4, 0);
  grid->addWidget(Btn_DirectSim1, 4, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(LVersion);
  bottom->addStretch();
  bottom->addWidget(Button1);
  auto* layout = new QVBoxLayout(central);
  layout->addLayout(grid);
  layout->addStretch();
  layout->addLayout(bottom);

  QMenu* file = menuBar()->addMenu("&Tiedosto#72866");
  Tiedosto1 = file->menuAction();
  Tiedosto1->setObjectName("Tiedosto1");
  Lopeta1 = file->addAction("&Lopeta#72867");
  Lopeta1->setObjectName("Lopeta1");
  QMenu* settings = menuBar()->addMenu("&Asetukset#72868");
  Asetukset1 = settings->menuAction();
  Asetukset1->setObjectName("Asetukset1");
  Yleisetasetukset1 = settings->addAction("&Yleiset asetukset#72869");
  Yleisetasetukset1->setObjectName("Yleisetasetukset1");
  QMenu* help = menuBar()->addMenu("&Apua#72870");
  Apua1 = help->menuAction();
  Apua1->setObjectName("Apua1");
  Tietoja1 = help->addAction("&Tietoja#72871");
  Tietoja1->setObjectName("Tietoja1");
  resize(560, 380);

  // Creation: translate, install the exception handler, the version line.
  TranslateForm(this);
  InstallApplicationExceptionHandler();
  // Set again after the translation, so the label shows the version line whatever was done to its
  // text.
  LVersion->setText(QStr(VersionLine()));

  // An empty factory converts to false, and its three buttons are then disabled rather than doing
  // nothing when clicked.
  const bool lj = static_cast<bool>(LJFactory());
  const bool twoPhase = static_cast<bool>(TwoPhaseFactory());
  for (auto* b : {BtnUusiLJValinta, BtnUusiACGValinta, BtnUusiFKGValinta}) b->setEnabled(lj);
  for (auto* b : {BitBtn2, BtnUusiHoyrystinValinta, BtnUusiFKValinta}) b->setEnabled(twoPhase);

  // Turns a member function into a slot that runs inside RunGuarded. The function pointer is
  // captured by value because the slot outlives this constructor.
  auto guarded = [this](auto f) { return [this, f] { RunGuarded([this, f] { (this->*f)(); }); }; };
  // The number tells the factory which of its three kinds of selection was asked for; it is passed
  // on unchanged.
  connect(BtnUusiLJValinta, &QPushButton::clicked, this, [this] { OpenSelection(false, 0); });
  connect(BtnUusiACGValinta, &QPushButton::clicked, this, [this] { OpenSelection(false, 1); });
  connect(BtnUusiFKGValinta, &QPushButton::clicked, this, [this] { OpenSelection(false, 2); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { OpenSelection(true, 0); });
  connect(BtnUusiHoyrystinValinta, &QPushButton::clicked, this, [this] { OpenSelection(true, 1); });
  connect(BtnUusiFKValinta, &QPushButton::clicked, this, [this] { OpenSelection(true, 2); });
  connect(Yleisetasetukset1, &QAction::triggered, this, guarded(&TMainForm_v2::YleisetasetuksetClick));
  connect(Tietoja1, &QAction::triggered, this, guarded(&TMainForm_v2::TietojaClick));
  connect(Lopeta1, &QAction::triggered, this, guarded(&TMainForm_v2::LopetaClick));
  connect(Button1, &QPushButton::clicked, this, guarded(&TMainForm_v2::LopetaClick));
}

void TMainForm_v2::OpenSelection(bool twoPhase, int32_t mode) {
  RunGuarded([&] {
    const TSelectionWindowFactory& factory = twoPhase ? TwoPhaseFactory() : LJFactory();
    // Calling an empty std::function would throw, so this check stands even though the buttons are
    // disabled in that case.
    if (!factory) return;
    QWidget* window = nullptr;
    {
      platform::WaitCursorScope hourglass;  // restored also when creating fails
      window = factory(this, mode);
    }
    if (!window) return;
    // Nobody keeps the pointer after show, so the window has to free itself when the user closes
    // it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
  });
}

void TMainForm_v2::YleisetasetuksetClick() {
  std::unique_ptr<TDlgOptions1> dlg;
  {
    platform::WaitCursorScope hourglass;
    // The dialog holds a reference to the program options and changes them in place on OK, so
    // there is nothing to copy back here. The inner block ends before exec, so the wait cursor
    // covers only the building.
    dlg = std::make_unique<TDlgOptions1>(this, ProgramOptions());
  }
  dlg->exec();
}

void TMainForm_v2::TietojaClick() {
  TAboutBox box(this);
  box.exec();
}

void TMainForm_v2::LopetaClick() {
  // The window gets its close event first; quit then asks the event loop to end, whichever other
  // windows may be open.
  close();
  QCoreApplication::quit();
}

void TMainForm_v2::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Show events come again when the window is restored or shown anew, so the flag limits closing
  // the start screen to the first one.
  if (!shown_) {
    shown_ = true;
    CloseStartScreen();
  }
}

// Qt's default handling treats a double click as another mouse press; ignoring the event here
// avoids that.
void TMainForm_v2::mouseDoubleClickEvent(QMouseEvent* event) { event->ignore(); }
