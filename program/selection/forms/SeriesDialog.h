#pragma once
// What the two series dialogs share: a notebook whose first page holds one
// check box and one info button per listed series and the B-products box,
// and one info page per listed series, built the first time it is shown:
// the series' info text in a read-only memo with the series picture and the
// extra picture below it, all read from the program folder.
//
// The info texts are UTF-8 text files.
#include <string>
#include <vector>

#include "PLCGlob.h"
#include "SelectionDialog.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QVBoxLayout;

class TSeriesDialog : public TSelectionDialog {
  Q_OBJECT
 public:
  QTabWidget* TabbedNotebook1;
  QWidget* PageSarjat;
  QCheckBox* ChkBox_BTuotteet;
  std::vector<QCheckBox*> SeriesBoxes;   // one per box of the design
  std::vector<QPushButton*> InfoButtons;
  QLabel* ImageLogo1;
  QLabel* ImageLogo2;

  // The listed series, box n showing series n.
  const std::vector<int32_t>& Listed() const { return listed_; }
  const TDefRec& DefCopy() const { return defCopy_; }
  const TInputRec& InputCopy() const { return inputCopy_; }

  // The memo and pictures of an info page once built (page 1 is the first
  // series); nullptr before.
  QPlainTextEdit* InfoMemo(int32_t page) const;
  QLabel* InfoPicture(int32_t page) const;
  QLabel* InfoExtraPicture(int32_t page) const;

  void InfoBtnClick(int32_t box);

 protected:
  // Copies both records (borrowed). `codeCaptions`: boxes and pages are
  // named by the series code and hinted with the name; otherwise the
  // reverse. Fills the boxes of the listed series.
  TSeriesDialog(QWidget* owner, const char* name, const char* caption, bool reArm, TDefRec& def,
                TInputRec& input, std::vector<int32_t> listed, int32_t boxes, bool codeCaptions,
                const char* bProductsCaption);

  // The extra picture of a series' info page, or empty.
  virtual std::string ExtraPicture(int32_t series) const = 0;
  // The mouse entered series box `box`, or (box -1) another control of the
  // first page.
  virtual void MouseEntered(int32_t box) = 0;
  // Series box `box` took (true) or lost the focus.
  virtual void SeriesBoxFocus(int32_t box, bool in) { (void)box, (void)in; }
  virtual void SeriesBoxClicked(int32_t box, bool ticked);

  // Watches the control's mouse entries as another control of the page.
  void WatchControl(QWidget* control);
  // The first page: the series rows (box and info button), the B-products
  // box and the logos in a grid, and beside it the column where the dialog
  // puts its own controls.
  QGridLayout* MainGrid;
  QVBoxLayout* SideColumn;

  bool eventFilter(QObject* watched, QEvent* event) override;
  bool Apply() override;

  TDefRec& def_;
  TInputRec& input_;
  TDefRec defCopy_;
  TInputRec inputCopy_;
  std::vector<int32_t> listed_;

 private:
  void BuildInfoPage(int32_t page);
  struct TInfoPage {
    QWidget* Page = nullptr;
    bool Built = false;
    QPlainTextEdit* Memo = nullptr;
    QLabel* Picture = nullptr;
    QLabel* Extra = nullptr;
  };
  std::vector<TInfoPage> pages_;
};
