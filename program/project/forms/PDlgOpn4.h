#pragma once
// The project-number browser: the numbered projects of the project index,
// deleting the user's own ones, finding one by its number and opening it.
#include <memory>

#include <QDialog>

#include "PPrjDialogRules.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class TElementti;
struct TDefRec;
struct TInputRec;

class TDlgBrowse_KD_ID_projects : public QDialog {
  Q_OBJECT
 public:
  // Works on the window's records and coil-element owner (borrowed); they
  // change only when a project is opened. browse: the list page with the
  // grid focused, else the search page with the number field focused.
  TDlgBrowse_KD_ID_projects(QWidget* owner, bool browse, TInputRec& input, TDefRec& def,
                            std::unique_ptr<TElementti>& element, TStoredDefinition* stored = nullptr);

  QTabWidget* TabbedNotebook1;
  QTableWidget* StringGrid1;
  QPlainTextEdit* Memo1;
  QLabel* LInfo1;
  QLabel* LInfo2;
  QLabel* LNetFD;
  QPushButton* BtnDelete;
  QLabel* Label1;
  QLineEdit* EdStr_kd_id;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;
  QPushButton* HelpBtn;

  static constexpr int ListPage = 0;
  static constexpr int SearchPage = 1;

  const TProjectList& Projects() const { return list_; }
  // The list row (1..count) of the grid's current row; 0 when none.
  int SelectedRow() const;
  void SelectRow(int row);

  // Fills the list from the project index and the grid from the list.
  void FillList();
  // The width the grid needs to show all its columns whole.
  int GridWidth() const;
  void BtnDeleteClick();
  // Raises Exception when the searched number is not listed or the project
  // cannot be read; the dialog stays open then.
  void OKBtnClick();
  void CancelBtnClick();

  void done(int result) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  TInputRec& input_;
  TDefRec& def_;
  std::unique_ptr<TElementti>& element_;
  TStoredDefinition* stored_;  // borrowed, may be null
  TProjectList list_;
  bool closeAllowed_ = true;
};

// Shows the browser modally (hourglass while it is built) on the window's
// records: QDialog::Accepted when a project was read into them,
// QDialog::Rejected otherwise. `element` is the window's owner of the coil
// element its input record refers to; it takes the rebuilt element of an
// opened project and must live as long as the records do. `stored`, when
// given, takes the definition record the project was saved with, whatever
// its family.
int BrowseProjects(QWidget* owner, bool browse, TInputRec& input, TDefRec& def,
                   std::unique_ptr<TElementti>& element, TStoredDefinition* stored = nullptr);
