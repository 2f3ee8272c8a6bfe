#pragma once
// The list of the user's own media: pick one for the selection window's
// medium, add, edit or delete media.
#include <string>
#include <vector>

#include <QDialog>

#include "POrbisDBMedium.h"

class QLabel;
class QPushButton;
class QTableWidget;

// The cells of a medium's grid row: name; temperature in °C (0 decimals);
// density (1); cp (1); conductivity (4); viscosity x 10^6 (4); freezing
// point in °C (0); the phase's name; the pressure in its unit (1); the unit.
std::vector<std::string> MediumGridRow(const TMediumItem& item);
// The header cells: texts 73200 to 73209.
std::vector<std::string> MediumGridHeader();
// What the working record takes of a picked medium: name, phase,
// temperature, pressure (as stored, in Pa), density, cp, conductivity,
// viscosity and freezing point.
void PickMedium(const TMediumItem& item, TValiaineRec& working);

class TDlgBrowseFluidDB : public QDialog {
  Q_OBJECT
 public:
  // owner: the selection window. The medium record is copied in as the
  // working record (as a user medium) and receives it back on OK.
  TDlgBrowseFluidDB(QWidget* owner, TValiaineRec& medium);

  QLabel* Label1;
  QTableWidget* StringGrid1;
  QPushButton* AddBtn;
  QPushButton* DeleteBtn;
  QPushButton* EditBtn;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

  // Counts and reads the media and fills the grid.
  void Fill();
  // The working record takes the current row's medium.
  void Pick();
  void OKBtnClick();
  void DeleteBtnClick();
  void AddBtnClick();
  void EditBtnClick();

  const TValiaineRec& Working() const { return working_; }
  int32_t WorkingPressureUnit() const { return workingUnit_; }
  // The media of the grid; row r (from 1) shows Media()[r - 1].
  const std::vector<TMediumItem>& Media() const { return media_; }
  // The medium of the current row, null when none is chosen.
  const TMediumItem* CurrentMedium() const;

 private:
  TValiaineRec& medium_;
  TValiaineRec working_;
  int32_t workingUnit_ = 0;
  std::vector<TMediumItem> media_;
};

// Shows the list modally (the wait cursor while it is built); its modal
// result.
int BrowseFluidDB(QWidget* selectionWindow, TValiaineRec& medium);
