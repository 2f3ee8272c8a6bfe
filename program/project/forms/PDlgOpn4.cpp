/*
 * Shows the stored projects in a grid, lets the user pick one by row or by a typed number, and
 * opens or deletes it. FillList loads list_ and rebuilds the grid from it, and the buttons then
 * work on the selected row, so grid and list must stay in step. Rows of list_ count from 1 and
 * grid rows from 0; SelectedRow and SelectRow convert between them. Opening goes through
 * OpenListedProject, and the dialog is accepted only when that succeeds. The flag closeAllowed_,
 * tested in done, decides whether a request to close goes through.
 */
#include "PDlgOpn4.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "PElem.h"
#include "PLCGlob.h"
#include "PSettings.h"
#include "PUIGlob.h"
#include "UIForms.h"
#include "platform/Messages.h"

namespace {

QLabel* RedLabel(const char* text, const char* name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  // The label gets a changed copy of its own palette, so the red stays with this label; WindowText
  // is the role a QLabel draws its text in.
  QPalette red = label->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  label->setPalette(red);
  return label;
}

}  // namespace

TDlgBrowse_KD_ID_projects::TDlgBrowse_KD_ID_projects(QWidget* owner, bool browse, TInputRec& input, TDefRec& def,
                                                     std::unique_ptr<TElementti>& element, TStoredDefinition* stored)
    : QDialog(owner), input_(input), def_(def), element_(element), stored_(stored) {
  setObjectName("DlgBrowse_KD_ID_projects");
  setWindowTitle("Projektit#72980");
  TabbedNotebook1 = new QTabWidget(this);
  TabbedNotebook1->setObjectName("TabbedNotebook1");

  auto* listPage = new QWidget;
  StringGrid1 = new QTableWidget(listPage);
  StringGrid1->setObjectName("StringGrid1");
  Memo1 = new QPlainTextEdit(listPage);
  Memo1->setObjectName("Memo1");
  LInfo1 = RedLabel("#72982", "LInfo1", listPage);
  LInfo2 = RedLabel("#72983", "LInfo2", listPage);
  LNetFD = RedLabel("#72984", "LNetFD", listPage);
  BtnDelete = new QPushButton("Poista#72985", listPage);
  BtnDelete->setObjectName("BtnDelete");
  BtnDelete->hide();
  auto* listLayout = new QVBoxLayout(listPage);
  listLayout->addWidget(StringGrid1, 1);
  // The memo stays empty: the grid keeps the page's height for its rows.
  Memo1->setMaximumHeight(4 * Memo1->fontMetrics().lineSpacing());
  listLayout->addWidget(Memo1);
  listLayout->addWidget(LInfo1);
  listLayout->addWidget(LInfo2);
  listLayout->addWidget(LNetFD);
  listLayout->addWidget(BtnDelete, 0, Qt::AlignLeft);
  TabbedNotebook1->addTab(listPage, "Lista#72981");

  auto* searchPage = new QWidget;
  Label1 = new QLabel("Numero#72987", searchPage);
  Label1->setObjectName("Label1");
  EdStr_kd_id = new QLineEdit(searchPage);
  EdStr_kd_id->setObjectName("EdStr_kd_id");
  auto* searchLayout = new QVBoxLayout(searchPage);
  searchLayout->addWidget(Label1);
  searchLayout->addWidget(EdStr_kd_id);
  searchLayout->addStretch();
  TabbedNotebook1->addTab(searchPage, "Haku#72986");

  OKBtn = new QPushButton("OK", this);
  OKBtn->setObjectName("OKBtn");
  // As the default button, OK also answers Enter typed in the number field, so a search needs no
  // mouse.
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton("Sulje#72988", this);
  CancelBtn->setObjectName("CancelBtn");
  HelpBtn = new QPushButton("Help", this);
  HelpBtn->setObjectName("HelpBtn");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TabbedNotebook1, 1);
  layout->addLayout(buttons);

  // Runs once all captioned widgets exist and before the texts set below, which would otherwise be
  // open to being replaced by it.
  TranslateForm(this);

  HelpBtn->hide();
  HelpBtn->setEnabled(false);
  closeAllowed_ = true;
  BtnDelete->show();
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  StringGrid1->verticalHeader()->hide();
  // Must come before the width is worked out further down, as GridWidth adds up the column widths
  // set here.
  FillList();
  if (browse) {
    // Browsing starts on the list with the keyboard in the grid; otherwise the dialog starts on
    // the search page, ready for a number. The list is filled in both cases, since the search
    // looks through it.
    TabbedNotebook1->setCurrentIndex(ListPage);
    StringGrid1->setFocus();
  } else {
    TabbedNotebook1->setCurrentIndex(SearchPage);
    EdStr_kd_id->setFocus();
  }
  LInfo2->setText(QStr("PRIV_OX_PATH : " + PrivateFolder()));
  LNetFD->setText(QStr(LangText(15003) + " " + ProjectStoreFolder()));
  Memo1->clear();
  Memo1->setEnabled(false);

  // Wide enough to show every column whole, as far as the screen that
  // shows the window that opened it allows, and centred on that screen.
  QScreen* screen = owner && owner->window()->screen() ? owner->window()->screen() : QGuiApplication::primaryScreen();
  // Beside the grid: the margins of the dialog and of its page, and the
  // page's frame.
  const int around = 4 * style()->pixelMetric(QStyle::PM_LayoutLeftMargin) + 8;
  // At least 640, and at most the screen's free width less 40. With a layout margin of 9, around
  // is 44: a grid of 900 asks for 944 and one of 500 gets 640, while a screen 900 wide cuts the
  // first to 860.
  int width = std::max(640, GridWidth() + around);
  if (screen) width = std::min(width, screen->availableGeometry().width() - 40);
  resize(width, 420);
  // Comes after resize, because rect() must already have the final size for the dialog's centre to
  // fall on the screen's.
  if (screen) move(screen->availableGeometry().center() - rect().center());

  connect(BtnDelete, &QPushButton::clicked, this, [this] { RunGuarded([this] { BtnDeleteClick(); }); });
  connect(OKBtn, &QPushButton::clicked, this, [this] { RunGuarded([this] { OKBtnClick(); }); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

void TDlgBrowse_KD_ID_projects::FillList() {
  FillProjectList(list_);
  // An index that cannot be read shows as an empty list with its reason.
  LInfo1->setText(list_.Code < 0 ? QStr(LangText(ProjectCodeText(prjIndexOpenFailed))) : QString());
  // This clears the headings along with the items, so both are set again on each fill.
  StringGrid1->clear();
  StringGrid1->setColumnCount(BrowseColumns);
  StringGrid1->setRowCount(list_.Count);
  QStringList headers;
  for (int32_t c = 0; c < BrowseColumns; ++c) headers << QStr(BrowseHeader(c));
  StringGrid1->setHorizontalHeaderLabels(headers);
  for (int32_t row = 1; row <= list_.Count; ++row) {
    // Row 1 of the list goes to grid row 0. The texts of a row must number at least BrowseColumns,
    // as they are taken by column index without a check.
    const std::vector<std::string> texts = BrowseRowTexts(*list_.Row(row));
    for (int c = 0; c < BrowseColumns; ++c) {
      StringGrid1->setItem(row - 1, c, new QTableWidgetItem(QStr(texts[static_cast<size_t>(c)])));
    }
    StringGrid1->setRowHeight(row - 1, 20);
  }
  // Columns 1 to 4 are 100 px wide, or as wide as their longest text and
  // heading need (a process kind's name is often longer).
  for (int c = 1; c < BrowseColumns; ++c) {
    // Measured only now that the cells hold their texts. A column needing 60 px becomes 100 and
    // one needing 140 stays at 140; column 0 is left at the width it has.
    StringGrid1->resizeColumnToContents(c);
    StringGrid1->setColumnWidth(c, std::max(100, StringGrid1->columnWidth(c)));
  }
  // A filled list always has a selected row, so OK and Delete have one to work on without a click;
  // after a refill it is the first again.
  if (list_.Count > 0) StringGrid1->setCurrentCell(0, 0);
}

int TDlgBrowse_KD_ID_projects::GridWidth() const {
  // Room for the vertical scroll bar is counted even when it is not showing, so that its
  // appearance does not cover part of the last column.
  int width = 2 * StringGrid1->frameWidth() + StringGrid1->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < StringGrid1->columnCount(); ++c) width += StringGrid1->columnWidth(c);
  return width;
}

int TDlgBrowse_KD_ID_projects::SelectedRow() const {
  const int current = StringGrid1->currentRow();
  // Gives 0 for no selection, which is no valid list row: grid row 0 gives 1, and Qt's -1 for no
  // current cell gives 0.
  return current >= 0 && current < list_.Count ? current + 1 : 0;
}

void TDlgBrowse_KD_ID_projects::SelectRow(int row) {
  // Numbers outside 1 to Count leave the selection as it is.
  if (row >= 1 && row <= list_.Count) StringGrid1->setCurrentCell(row - 1, 0);
}

void TDlgBrowse_KD_ID_projects::BtnDeleteClick() {
  DeleteListedProject(list_, SelectedRow());
  // The deletion may have changed the list, so it is read anew before a row number is used again.
  FillList();
}

void TDlgBrowse_KD_ID_projects::OKBtnClick() {
  // Held back until the project has been opened, so the early returns below leave the dialog up
  // for another choice.
  closeAllowed_ = false;
  if (TabbedNotebook1->currentIndex() == SearchPage) {
    SelectRow(SearchedProjectRow(list_, StdStr(EdStr_kd_id->text())));
  }
  const KDIDINFO* entry = list_.Row(SelectedRow());
  if (!entry) return;
  if (!OpenListedProject(*entry, input_, def_, element_, stored_)) return;
  // Must be set before accept, which ends in done and would be refused there otherwise.
  closeAllowed_ = true;
  accept();
}

void TDlgBrowse_KD_ID_projects::CancelBtnClick() {
  // An earlier OK that opened nothing may have left the flag cleared; setting it lets this close
  // go through.
  closeAllowed_ = true;
  reject();
}

void TDlgBrowse_KD_ID_projects::done(int result) {
  // The flag is read and set again at once, so a refusal holds for one call only and the next
  // request to close passes.
  const bool allowed = closeAllowed_;
  closeAllowed_ = true;
  if (allowed) QDialog::done(result);
}

void TDlgBrowse_KD_ID_projects::closeEvent(QCloseEvent* event) {
  // QDialog answers a close of the window by calling reject, which comes to done; the flag is set
  // first so that it is not refused.
  closeAllowed_ = true;
  QDialog::closeEvent(event);
}

int BrowseProjects(QWidget* owner, bool browse, TInputRec& input, TDefRec& def,
                   std::unique_ptr<TElementti>& element, TStoredDefinition* stored) {
  std::unique_ptr<TDlgBrowse_KD_ID_projects> dialog;
  {
    // The wait cursor covers building the dialog, which reads the project list, and ends with this
    // block, before exec waits for the user. The dialog is declared outside so that it outlives
    // the block.
    platform::WaitCursorScope wait;
    dialog = std::make_unique<TDlgBrowse_KD_ID_projects>(owner, browse, input, def, element, stored);
  }
  // Gives QDialog::Accepted (1) when a project was opened and QDialog::Rejected (0) when the
  // dialog was closed without one.
  return dialog->exec();
}
