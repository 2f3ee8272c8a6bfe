#pragma once
// What the two rating dialogs share: the unit's designation, the numeric
// fields in a grid with their labels and units, the water-spray box with
// its label, the calculate button (the default button, also F12), the
// close button (Esc too, modal result Cancel) and the hidden, disabled
// circuiting button.
#include <QDialog>
#include <string>

#include "PUnits.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class TNumEdit;
struct TRatingField;

class TRatingDialog : public QDialog {
  Q_OBJECT
 public:
  QLabel* LLaite;
  QLabel* LVesiSuuttimet;
  QCheckBox* VesiSuuttimet;
  QPushButton* BtnLaske;
  QPushButton* BtnSulje;
  QPushButton* BtnPutkitus;

  // Reads the fields, rates the unit and opens its result window.
  virtual void BtnLaskeClick() = 0;

 protected:
  TRatingDialog(QWidget* owner, const char* name, const char* caption);

  // A numeric field on the next row of the grid, with its label (a design
  // caption) and unit (the language's symbol).
  TNumEdit* AddField(const char* name, const TRatingField& row, const std::string& label, TUnit unit);
  // Puts the water-spray row and the buttons under the fields and
  // translates the dialog; the subclass calls it once its fields are made.
  void FinishLayout();

  void keyPressEvent(QKeyEvent* event) override;

 private:
  QGridLayout* grid_;
};
