#pragma once
// What the result windows share (the one-phase windows and the two-phase
// windows built on them): the window's own copy of
// the result record, the button bar, the main menu, the notes line, the
// filling of controls by name from a fill, the dimension part on the first
// showing, the notes window, the drawing viewer and the print command.
//
// A window is modeless, owned by the window that opened it, and frees
// itself when closed.
//
// How unclear rules are read here:
// - A text with raised parts ("m^3^/s") is shown as rich text of its own
//   label with the parts raised and smaller, since the window's labels are
//   placed by layouts and separate raised labels would not follow them.
// - The print command disables the window's controls, its button bar and
//   its menu, not the window itself: a disabled window would also disable
//   the progress window it owns and so its Cancel button.
// - The notes window stands on its result window in one place, across the
//   window and just under its head (button bar, designation, price and
//   running cost), so that its buttons and what names the unit stay in
//   sight; on show it opens once the window manager has put the window on
//   the screen, since until then where the window stands is not known.
#include <QMainWindow>
#include <functional>
#include <string>

#include "OnePhaseResults.h"
#include "ResultPrintCommand.h"

class QAction;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TOnePhaseResultWindow : public QMainWindow {
  Q_OBJECT
 public:
  ~TOnePhaseResultWindow() override;

  // The window's own record (a deep copy of the opener's).
  TResultRec1& Rec() { return rec_; }
  const TResultRec1& Rec() const { return rec_; }
  bool FirstShowDone() const { return firstShowDone_; }

  // Sets what the fill names on the window's controls; a name the window
  // has no control of raises EInternalError.
  void ApplyFill(const TResultFill& fill);

  void SBtnTulostaClick();
  void BtnMittakuvaClick();
  void BtnNaytaVirheetClick();
  void MenuPrintClick();
  void MenuPrinterSetupClick();

  QWidget* PanelBtnBar;
  QToolButton* SBtnTulosta;
  QPushButton* BtnMittakuva;
  QToolButton* SBtnSulje;
  QLabel* Image2;
  QLabel* LTyyppi;
  QLabel* LHinta;
  QLabel* LKayttoKust1;
  QLabel* LKayttoKust2;
  QLabel* LVaroituksia1;
  QLabel* LVaroituksia2;
  QPushButton* BtnNaytaVirheet;
  QAction* MenuOpen;
  QAction* MenuSave;
  QAction* MenuSaveAs;
  QAction* MenuPrint;
  QAction* MenuPrinterSetup;
  QAction* MenuClose;
  QAction* MenuHelp;

 protected:
  // Copies the record and builds the shared controls; the subclass builds
  // its group boxes into Body() and then calls Finish.
  TOnePhaseResultWindow(QWidget* owner, const TResultRec1& rec, TResultSheetKind kind, int32_t captionText);
  // Translates the window and applies the creation fill.
  void Finish(const TResultFill& fill);
  // The fill of the dimension part (after EnsureDimensions).
  virtual TResultFill DimensionFill() const = 0;

  QGridLayout* Body() const { return body_; }
  // A group box in the body at (row, column) with a grid of its own.
  QGroupBox* AddGroup(const char* name, const std::string& caption, int row, int column, QGridLayout*& grid);
  // A caption label (design text with its number) and value labels named
  // by names (nullptr: an empty column), in one row of the grid; returns
  // the first value label.
  QLabel* AddRow(QGridLayout* grid, const std::string& caption, std::initializer_list<const char*> names,
                 const char* captionName = nullptr);
  QLabel* NewLabel(const char* name, const std::string& text = "");
  // A design text: the English caption with its text number after "#".
  static std::string Caption(const char* english, int32_t number);
  // The air-throw button in the button bar, hidden until the fill shows
  // it; a click runs ThrowCommand.
  QToolButton* AddThrowButton();
  // Opens the air-throw window for a throw series; for any other series
  // it hides the button.
  void ThrowCommand(QToolButton* button);
  QLineEdit* NewReadOnlyEdit(const char* name);

  // The parts the windows' bodies share, built in the order a window
  // places them.
  // The performance group at (0, 0) with its column heads (quantity,
  // target, achieved); returns its grid.
  QGridLayout* AddPerformanceGroup();
  // The fluid and air rows of a one-phase window's performance group: the
  // fluid, its inlet and outlet temperatures, pressure drop and flow (its
  // caption hidden until the fill shows it), entering and leaving air. The
  // air coolers' fluid is named the brine, as their selection window names
  // it; the liquid cooler's the fluid.
  void AddFluidAndAirRows(QGridLayout* grid, bool brine = false);
  // The coil rows of the performance group: inner volume, outer surface
  // and fin pitch.
  void AddCoilRows(QGridLayout* grid);
  // The fan group at (row, column) with the rows from the total air flow
  // to the input power; returns its grid for the rows a window adds.
  QGridLayout* AddFanGroup(int row, int column);
  // The dimension group at (row, column) with length, widths and heights
  // (of the V and H models when vAndH, else the unit's own), packing volume
  // and weight, each "--" until the dimension part is filled; returns its
  // grid for the rows a window adds.
  QGridLayout* AddDimensionGroup(int row, int column, bool vAndH);
  void HideLabels(std::initializer_list<const char*> names);

  void showEvent(QShowEvent* event) override;

 private:
  void FirstShow();
  // The lowest control of the window's head (button bar, designation,
  // price, running cost): the notes window stands under it.
  const QWidget* HeadEnd() const;

  TResultRec1 rec_;
  TResultSheetKind kind_;
  bool firstShowDone_ = false;
  bool firstShowQueued_ = false;
  QGridLayout* body_ = nullptr;
};

// The windows of the units that cool air with a fluid or a refrigerant
// (air coolers, evaporators): the air-throw button in the button bar and
// the free-convection picture.
class TAirCoolingResultWindow : public TOnePhaseResultWindow {
  Q_OBJECT
 public:
  // The unit is a free-convection unit; set at creation.
  bool FreeConv() const { return freeConv_; }
  // Opens the air-throw window for the throw series; hides the button for
  // any other series.
  void SBtnHeittokuvioClick();

  QToolButton* SBtnHeittokuvio;
  QLabel* Image_YK = nullptr;  // placed by the window after its groups

 protected:
  TAirCoolingResultWindow(QWidget* owner, const TResultRec1& rec, TResultSheetKind kind, int32_t captionText,
                          bool freeConv);
  // Image_YK, hidden, at (1, 1) of the body.
  void AddFreeConvectionImage();

 private:
  bool freeConv_;
};

// The windows with a sound group (liquid coolers, condensers): its two
// octave-band edits.
class TOctaveBandResultWindow : public TOnePhaseResultWindow {
  Q_OBJECT
 public:
  QLineEdit* EdLp_okt = nullptr;
  QLineEdit* EdLw_okt = nullptr;

 protected:
  using TOnePhaseResultWindow::TOnePhaseResultWindow;
  // The sound group at (row, column): observation point, sound pressure
  // level and the two octave-band edits (hidden until the fill shows them).
  void AddSoundGroup(int row, int column);
};

// Creates a result window of type T for the record, owned by owner, and
// shows it (it frees itself when closed; the pointer is borrowed).
template <class T>
T* ShowResultWindow(QWidget* owner, const TResultRec1& rec) {
  auto* window = new T(owner, rec);
  window->show();
  return window;
}
