#pragma once
// The two-phase selection window TForm2fValinta1 (mode 0 air-cooled
// condensers, 1 evaporators, 2 free-convection DX coolers).
//
// The window owns its input and definition records and the result list of
// its last run. It shows the records in its fields, stores each field when
// it is left, checks the duty, runs the engine of its mode under the
// progress window TFormEvSeuranta (the window is the engine's host) and
// lists the alternatives sorted. What it decides without its controls is
// in PEvSelF1Rules.
//
// Only one selection runs at a time in the program: while any selection
// runs, a select command of this window does nothing.
#include <QMainWindow>
#include <memory>
#include <vector>

#include "PLCCalc1.h"
#include "PLCGlob.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class TFormEvSeuranta;
class TNumEdit;

class TForm2fValinta1 : public QMainWindow, public TSelectionHost {
  Q_OBJECT
 public:
  // Create1: a window of the mode (0..2) with the defaults of its mode.
  TForm2fValinta1(QWidget* owner, int32_t mode);
  ~TForm2fValinta1() override;

  TNumEdit* EdNum_P_haluttu;
  TNumEdit* EdNum_T1_i;
  TNumEdit* EdNum_RH1_i;
  TNumEdit* EdNum_T_refr;
  TNumEdit* EdNum_Max_Lp;
  QComboBox* ComboBoxKylmaAine;
  QComboBox* ComboBox_KayttoTapa;
  QComboBox* ComboBox_ACRH1;
  QCheckBox* CheckBox_ACAaniTarkastelu;
  QLabel* LPtot;
  QLabel* LTrefr;
  QGroupBox* GrBoxAani;
  QPushButton* SBtnValitse;
  QPushButton* SBtnToleranssit;
  QPushButton* SBtnSulje;
  QPushButton* BtnNaytaLaite;
  QGroupBox* GrBoxTulokset;
  QListWidget* ListBoxValitut;
  QLabel* LValittuNum;

  int32_t Mode() const { return mode_; }
  TInputRec FInputRec;
  TDefRec FDefRec;
  const TValintaList* List() const { return list_.get(); }
  const std::vector<int32_t>& RefrigerantCodes() const { return refrCodes_; }

  void SetDefaults();
  void ShowInputs();
  void SBtnValitseClick();
  void LueLahtotiedot();
  void TarkistaLahtotiedot();
  void SuoritaValinta();
  void FillList();
  void EdNum_Exit(TNumEdit* field);
  void ComboBoxKylmaAineClick();

  // The engine's host.
  void ShowGeneralError(const EKDGeneralError& error) override;
  void ShowException(const std::exception& error) override;
  bool AskContinue() override;
  void Yield() override;

 private:
  TNumEdit* FieldOfTag(int32_t tag) const;
  void InputDataChange();

  int32_t mode_;
  int32_t priceKind_ = 0;
  bool inputChanged_ = false;
  bool readAborted_ = false;
  std::vector<int32_t> refrCodes_;
  std::unique_ptr<TValintaList> list_;
  std::unique_ptr<TFormEvSeuranta> progress_;
};

// Gives the main window the factory of this window, so that its three
// two-phase buttons open it in their modes.
void InstallTwoPhaseSelectionWindows();
