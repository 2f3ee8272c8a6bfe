#pragma once
// The main window: buttons that open the selection windows of the six
// product kinds, the options dialog, the about box and exit.
//
// The selection windows belong to a later layer of the program; it hands
// the main window a factory for each family (one-phase: liquid coolers,
// indirect air coolers, free-convection indirect coolers; two-phase:
// condensers, evaporators, free-convection direct-expansion coolers).
// Until a family's factory is set, its buttons are present and disabled.
#include <cstdint>
#include <functional>

#include <QMainWindow>

class QAction;
class QLabel;
class QPushButton;

// Creates the selection window of a family in a mode (0 to 2), owned by
// owner; the main window shows it and it frees itself when closed.
using TSelectionWindowFactory = std::function<QWidget*(QWidget* owner, int32_t mode)>;
void SetLJSelectionFactory(TSelectionWindowFactory factory);
void Set2fSelectionFactory(TSelectionWindowFactory factory);

class TMainForm_v2 : public QMainWindow {
  Q_OBJECT
 public:
  explicit TMainForm_v2(QWidget* parent = nullptr);

  QPushButton* BtnUusiLJValinta;
  QPushButton* BtnUusiACGValinta;
  QPushButton* BtnUusiFKGValinta;
  QPushButton* BitBtn2;
  QPushButton* BtnUusiHoyrystinValinta;
  QPushButton* BtnUusiFKValinta;
  QPushButton* Btn_FDSim_v2;
  QPushButton* UusiMitoitus;
  QPushButton* BtnHinnoittelu;
  QPushButton* Btn_DirectSim1;
  QPushButton* Button1;
  QLabel* LVersion;
  QAction* Tiedosto1;
  QAction* Lopeta1;
  QAction* Asetukset1;
  QAction* Yleisetasetukset1;
  QAction* Apua1;
  QAction* Tietoja1;

  // The handlers of the menu items, also called by tests.
  void YleisetasetuksetClick();
  void TietojaClick();
  void LopetaClick();

 protected:
  void showEvent(QShowEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void OpenSelection(bool twoPhase, int32_t mode);
  bool shown_ = false;
};
