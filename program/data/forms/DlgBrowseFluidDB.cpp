/*
 * Lists the media of a database in a grid, lets the user add, change or delete them, and hands the
 * chosen one back to the caller. Fill reads the media into media_ and rebuilds the grid, with the
 * header texts in row 0 and media_[i] in row i + 1; the button handlers find their medium through
 * that relation. Pick copies the current row into working_, and the caller's record is written
 * just when OK is clicked. Add, Edit and Delete go to the database at once, so Cancel does not
 * undo them.
 */
#include "DlgBrowseFluidDB.h"

#include <memory>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "DlgValiAineMuu6.h"
#include "PUIGlob.h"
#include "UIForms.h"
#include "platform/Messages.h"

namespace {
constexpr double KelvinOffset = 273.15;
constexpr int RowHeight = 15;
constexpr int ColumnWidths[10] = {90, 65, 65, 65, 65, 65, 65, 45, 45, 45};
// Media read beyond the count, for those another program adds meanwhile.
constexpr size_t ReadReserve = 100;
}  // namespace

// Ten texts for the ten columns; their order must match the cells of MediumGridRow.
std::vector<std::string> MediumGridHeader() {
  std::vector<std::string> cells;
  for (int32_t n = 73200; n <= 73209; ++n) cells.push_back(LangText(n));
  return cells;
}

// Converts stored values to the displayed units: a temperature of 293.15 appears as 20, a M_Nyy of
// 0.000001 as 1.0000, and the pressure is divided by the factor of the medium's own unit. A phase
// number without a label leaves its cell empty.
std::vector<std::string> MediumGridRow(const TMediumItem& item) {
  const TMuuAineRec& m = item.Rec.MuuAine;
  const size_t phase = m.M_OloMuoto;
  return {m.M_Nimi,
          FloatToStrFixed(m.M_T - KelvinOffset, 0),
          FloatToStrFixed(m.M_Rho, 1),
          FloatToStrFixed(m.M_cp, 1),
          FloatToStrFixed(m.M_Lambda, 4),
          FloatToStrFixed(m.M_Nyy * 1e6, 4),
          FloatToStrFixed(m.M_T_JP - KelvinOffset, 0),
          phase < GeneralLabels.size() ? GeneralLabels[phase] : std::string(),
          FloatToStrFixed(m.M_p / PressureUnitFactor(item.PressureUnit), 1),
          PressureUnitText(item.PressureUnit)};
}

// Copies the listed fields one by one, so whatever else working holds, such as its Aine, is kept.
void PickMedium(const TMediumItem& item, TValiaineRec& working) {
  const TMuuAineRec& from = item.Rec.MuuAine;
  TMuuAineRec& to = working.MuuAine;
  to.M_Nimi = from.M_Nimi;
  to.M_OloMuoto = from.M_OloMuoto;
  to.M_T = from.M_T;
  to.M_p = from.M_p;  // stored in Pa
  to.M_Rho = from.M_Rho;
  to.M_cp = from.M_cp;
  to.M_Lambda = from.M_Lambda;
  to.M_Nyy = from.M_Nyy;
  to.M_T_JP = from.M_T_JP;
}

TDlgBrowseFluidDB::TDlgBrowseFluidDB(QWidget* owner, TValiaineRec& medium)
    : QDialog(owner), medium_(medium), working_(medium) {
  setObjectName("DlgBrowseFluidDB");
  setWindowTitle("#72808");
  working_.Aine = 0;  // a user medium
  Label1 = new QLabel("#72809", this);
  Label1->setObjectName("Label1");
  StringGrid1 = new QTableWidget(this);
  StringGrid1->setObjectName("StringGrid1");
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  AddBtn = new QPushButton("#72811", this);
  AddBtn->setObjectName("AddBtn");
  DeleteBtn = new QPushButton("#72810", this);
  DeleteBtn->setObjectName("DeleteBtn");
  EditBtn = new QPushButton("#72812", this);
  EditBtn->setObjectName("EditBtn");
  OKBtn = new QPushButton("#72813", this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton("#72814", this);
  CancelBtn->setObjectName("CancelBtn");

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(AddBtn);
  buttons->addWidget(DeleteBtn);
  buttons->addWidget(EditBtn);
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(StringGrid1);
  layout->addWidget(Label1);
  layout->addLayout(buttons);
  resize(680, 320);

  // Runs after the widgets have been created as children of this dialog, so their texts are in
  // place for it.
  TranslateForm(this);
  connect(OKBtn, &QPushButton::clicked, this, [this] { RunGuarded([this] { OKBtnClick(); }); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(DeleteBtn, &QPushButton::clicked, this, [this] { RunGuarded([this] { DeleteBtnClick(); }); });
  connect(AddBtn, &QPushButton::clicked, this, [this] { RunGuarded([this] { AddBtnClick(); }); });
  connect(EditBtn, &QPushButton::clicked, this, [this] { RunGuarded([this] { EditBtnClick(); }); });
  // Comes last because it uses the grid and the buttons created above.
  Fill();
}

// Called again after each change, so the grid shows what the database holds. It replaces the
// contents of media_, which makes pointers from CurrentMedium invalid, and moves the selection to
// the first medium.
void TDlgBrowseFluidDB::Fill() {
  const int32_t count = MediumCount();
  // A count of 12 gives a buffer of 112; if 13 media are then read, the list is cut to 13. A
  // negative count skips the reading and is reported like a failed read, leaving just the header
  // row.
  media_.assign(static_cast<size_t>(std::max(0, count)) + ReadReserve, TMediumItem{});
  const int32_t read = count < 0 ? count : ReadAllMedia(media_);
  media_.resize(static_cast<size_t>(std::max(0, read)));
  if (read < 0)
    platform::ShowMessage(ApplicationTitle(), LangText(72819), platform::MessageKind::Error);
  const bool any = !media_.empty();
  DeleteBtn->setEnabled(any);
  EditBtn->setEnabled(any);

  StringGrid1->clearContents();
  StringGrid1->setRowCount(static_cast<int>(media_.size()) + 1);
  StringGrid1->setColumnCount(10);
  for (int c = 0; c < 10; ++c) StringGrid1->setColumnWidth(c, ColumnWidths[c]);
  auto put = [this](int row, const std::vector<std::string>& cells) {
    for (size_t c = 0; c < cells.size() && c < 10; ++c)
      StringGrid1->setItem(row, static_cast<int>(c), new QTableWidgetItem(QStr(cells[c])));
    StringGrid1->setRowHeight(row, RowHeight);
  };
  put(0, MediumGridHeader());
  // Without the selectable flag the header row cannot be chosen like a medium.
  for (int c = 0; c < 10; ++c) StringGrid1->item(0, c)->setFlags(Qt::ItemIsEnabled);
  for (size_t i = 0; i < media_.size(); ++i) put(static_cast<int>(i) + 1, MediumGridRow(media_[i]));
  if (any) StringGrid1->setCurrentCell(1, 0);
}

// Row 1 is media_[0]. The header row and the -1 for no current cell give null.
const TMediumItem* TDlgBrowseFluidDB::CurrentMedium() const {
  const int row = StringGrid1->currentRow();
  if (row < 1 || static_cast<size_t>(row) > media_.size()) return nullptr;
  return &media_[static_cast<size_t>(row) - 1];
}

void TDlgBrowseFluidDB::Pick() {
  if (const TMediumItem* item = CurrentMedium()) PickMedium(*item, working_);
}

// Without a current medium Pick changes nothing, and the caller gets working_ as it stands, with
// Aine set to 0.
void TDlgBrowseFluidDB::OKBtnClick() {
  Pick();
  medium_ = working_;
  accept();
}

// The item points into media_, so its last use has to come before Fill. The list is read again
// even when the deletion failed.
void TDlgBrowseFluidDB::DeleteBtnClick() {
  const TMediumItem* item = CurrentMedium();
  if (!item) return;
  const std::string text = LangText(11359) + "\r" + item->Rec.MuuAine.M_Nimi;
  if (platform::ShowMessage(ApplicationTitle(), text, platform::MessageKind::Warning,
                            platform::MessageButtons::YesNo) != platform::MessageResult::Yes)
    return;
  if (WriteMedium(item->ObjectId, MediumOpDelete, *item) != 0)
    platform::ShowMessage(ApplicationTitle(), LangText(72820), platform::MessageKind::Error);
  Fill();
}

// The current medium serves as the starting values of the new one. The unit is set separately
// because PickMedium copies the pressure but no unit.
void TDlgBrowseFluidDB::AddBtnClick() {
  Pick();
  TMediumItem item;
  item.Rec = working_;
  item.PressureUnit = workingUnit_;
  EditMedium(this, MediumEditNew, item);
  Fill();
}

void TDlgBrowseFluidDB::EditBtnClick() {
  Pick();
  const TMediumItem* current = CurrentMedium();
  if (!current) return;
  // The editor gets a copy, so media_ stays unchanged until Fill reads the database again.
  TMediumItem item = *current;
  EditMedium(this, MediumEditChange, item);
  Fill();
}

int BrowseFluidDB(QWidget* selectionWindow, TValiaineRec& medium) {
  std::unique_ptr<TDlgBrowseFluidDB> dialog;
  {
    // The constructor reads the database, so the wait cursor covers it; the scope ends before
    // exec, while the user works with the dialog.
    platform::WaitCursorScope busy;
    dialog = std::make_unique<TDlgBrowseFluidDB>(selectionWindow, medium);
  }
  return dialog->exec();
}
