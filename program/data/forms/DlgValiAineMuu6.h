#pragma once
// The editor of one user medium, opened by the media list to add (mode 1)
// or edit (mode 2) a medium.
#include <QDialog>

#include "POrbisDBMedium.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TNumEdit;
class EMinMaxError;

constexpr int32_t MediumEditNew = 1;
constexpr int32_t MediumEditChange = 2;

// The tags of the numeric fields: the index of their name in RangeTexts3.
enum TMediumFieldTag : int32_t {
  TagTemperature = 0,
  TagPressure = 1,
  TagDensity = 3,
  TagHeatCapacity = 4,
  TagConductivity = 5,
  TagViscosity = 6,
  TagFreezingPoint = 7,
};

// The range message of a field: its name (RangeTexts3 by tag) and limits
// in the format of UnitTexts[6].
std::string MediumRangeMessage(const EMinMaxError& error);
// The question before a medium of the same name is overwritten: in mode 1
// text 11202 and a CR first; text 11203, a CR and the name.
std::string SameNameQuestion(int32_t mode, const std::string& name);
// The index of the stored medium named name, -1 when none is.
int32_t FindMediumByName(const std::vector<TMediumItem>& media, const std::string& name);

class TDlgValiAineMuu6 : public QDialog {
  Q_OBJECT
 public:
  // owner: the media list. item: the medium shown (mode 2) or the values a
  // new medium starts from (mode 1); it receives what was stored.
  TDlgValiAineMuu6(QWidget* owner, int32_t mode, TMediumItem& item);

  TNumEdit* NumEd_T;
  TNumEdit* NumEd_p;
  QComboBox* CBox_pUnit;
  TNumEdit* NumEd_Rho;
  TNumEdit* NumEd_cp;
  TNumEdit* NumEd_Lambda;
  TNumEdit* NumEd_Nyy;
  TNumEdit* NumEd_TJP;
  QLineEdit* Ed_Name;
  QRadioButton* RBtn_Liquid;
  QRadioButton* RBtn_Gas;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

  // Reads, checks and stores the medium; closes the dialog when stored.
  void OKBtnClick();

 private:
  // Reads the fields into a copy of the item; false after showing why.
  bool ReadFields(TMediumItem& out);

  int32_t mode_;
  TMediumItem& item_;
};

// Shows the editor modally; its modal result.
int EditMedium(QWidget* browseDialog, int32_t mode, TMediumItem& item);
