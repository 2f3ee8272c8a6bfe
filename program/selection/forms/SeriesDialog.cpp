/*
 * Builds a notebook with one page of series check boxes and an information page per series, and
 * edits private copies of the caller's records until Apply writes them back. Position ties the
 * parts together: box n, entry n of listed_ and tab n + 1 belong to the same series, and tab 0
 * holds the boxes. A click on a box changes the copied series set at once, while an info button
 * only switches the tab, and the tab change makes BuildInfoPage read the files. The event filter
 * turns mouse and focus events into hooks for the derived dialog.
 */
#include "SeriesDialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "PSettings.h"
#include "PUIGlob.h"
#include "SelectionDialogRules.h"
#include "UIForms.h"
#include "platform/Messages.h"

namespace {

// Raises Exception with text 71044 naming the file.
[[noreturn]] void FileNotRead(const std::string& path) {
  throw Exception(FormatText(LangText(71044), {path}));
}

// A picture that does not load raises an exception here, unlike the logos of the first page, which
// just stay empty.
QPixmap ReadPicture(const std::string& path) {
  QImage image;
  if (!image.load(QStr(path))) FileNotRead(path);
  return QPixmap::fromImage(image);
}

}  // namespace

TSeriesDialog::TSeriesDialog(QWidget* owner, const char* name, const char* caption, bool reArm, TDefRec& def,
                             TInputRec& input, std::vector<int32_t> listed, int32_t boxes, bool codeCaptions,
                             const char* bProductsCaption)
    : TSelectionDialog(owner, name, caption, reArm),
      def_(def),
      input_(input),
      defCopy_(def),
      inputCopy_(input),
      listed_(std::move(listed)) {
  TabbedNotebook1 = new QTabWidget(this);
  TabbedNotebook1->setObjectName("TabbedNotebook1");
  PageSarjat = new QWidget;
  PageSarjat->setObjectName("PageSarjat");
  // The series rows at their own height, one under the other, and the
  // dialog's own controls in a column beside them: nothing one column
  // shows or hides moves the other's rows.
  auto* page = new QHBoxLayout(PageSarjat);
  MainGrid = new QGridLayout;
  SideColumn = new QVBoxLayout;
  page->addLayout(MainGrid);
  page->addLayout(SideColumn, 1);
  // Every row starts hidden and disabled; the loop over the listed series opens the rows it needs.
  // With 8 boxes and 5 series, rows 5 to 7 stay hidden.
  for (int32_t n = 0; n < boxes; ++n) {
    auto* box = new QCheckBox(PageSarjat);
    box->setObjectName(QString("ChkBox_Sarja%1").arg(n + 1));
    box->hide();
    box->setEnabled(false);
    box->installEventFilter(this);
    auto* info = new QPushButton("Info#71043", PageSarjat);
    info->setObjectName(QString("BtnInfo%1").arg(n + 1));
    info->hide();
    info->setEnabled(false);
    info->installEventFilter(this);
    MainGrid->addWidget(box, n, 0);
    MainGrid->addWidget(info, n, 1);
    SeriesBoxes.push_back(box);
    InfoButtons.push_back(info);
  }
  ChkBox_BTuotteet = new QCheckBox(bProductsCaption, PageSarjat);
  ChkBox_BTuotteet->setObjectName("ChkBox_BTuotteet");
  ChkBox_BTuotteet->installEventFilter(this);
  MainGrid->addWidget(ChkBox_BTuotteet, boxes, 0, 1, 2);
  ImageLogo1 = new QLabel(PageSarjat);
  ImageLogo1->setObjectName("ImageLogo1");
  ImageLogo2 = new QLabel(PageSarjat);
  ImageLogo2->setObjectName("ImageLogo2");
  // The logos are part of the window; one that is not there stays empty.
  ImageLogo1->setPixmap(QPixmap(QStr(KDProgramFolder() + "Logo1.bmp")));
  ImageLogo2->setPixmap(QPixmap(QStr(KDProgramFolder() + "Logo2.bmp")));
  // The logos keep their place while hidden, so that showing one under the
  // pointer moves no box.
  for (QLabel* logo : {ImageLogo1, ImageLogo2}) {
    QSizePolicy policy = logo->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    logo->setSizePolicy(policy);
    logo->hide();
  }
  // One place under the rows for either logo (one shows at a time).
  MainGrid->addWidget(ImageLogo1, boxes + 1, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
  MainGrid->addWidget(ImageLogo2, boxes + 1, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
  // The empty row under the logos takes the spare height. With 10 boxes the B-products box is in
  // row 10, the logos in row 11 and the stretch in row 12.
  MainGrid->setRowStretch(boxes + 2, 1);
  PageSarjat->installEventFilter(this);
  TabbedNotebook1->addTab(PageSarjat, "Sarjat#71045");

  // Slot 0 stands for the page of boxes and stays empty, so a tab index can be used here
  // unchanged.
  pages_.resize(listed_.size() + 1);
  for (size_t n = 0; n < listed_.size() && n < SeriesBoxes.size(); ++n) {
    const int32_t s = listed_[n];
    const auto sn = static_cast<size_t>(s);
    QCheckBox* box = SeriesBoxes[n];
    box->setText(QStr(codeCaptions ? SeriesCodes[sn] : SeriesNames[sn]));
    box->setToolTip(QStr(codeCaptions ? SeriesNames[sn] : SeriesCodes[sn]));
    box->show();
    box->setEnabled(true);
    box->setChecked(defCopy_.SarjaSet.Has(s));
    InfoButtons[n]->show();
    InfoButtons[n]->setEnabled(true);
    auto* page = new QWidget;
    page->setObjectName(QString("PageInfo%1").arg(n + 1));
    // The memo and the pictures are placed by position: room for both.
    page->setMinimumSize(12 + 480 + 12, 148 + 120 + 8);
    pages_[n + 1].Page = page;
    TabbedNotebook1->addTab(page, QStr(SeriesCodes[sn]));
    const int32_t index = static_cast<int32_t>(n);
    // The clicked signal comes from the user's clicks only, so setChecked above does not run the
    // handler. The index is captured by value because the loop variable is gone by then.
    connect(box, &QCheckBox::clicked, this, [this, index](bool ticked) { SeriesBoxClicked(index, ticked); });
    connect(InfoButtons[n], &QPushButton::clicked, this, [this, index] { InfoBtnClick(index); });
  }
  // Connected after all tabs are added, so that adding them builds nothing. BuildInfoPage can
  // throw, and an exception must not travel through Qt's signal delivery, hence the guard.
  connect(TabbedNotebook1, &QTabWidget::currentChanged, this, [this](int page) {
    RunGuarded([this, page] { BuildInfoPage(page); });
  });
}

void TSeriesDialog::SeriesBoxClicked(int32_t box, bool ticked) {
  SetSeriesChosen(defCopy_.SarjaSet, listed_[static_cast<size_t>(box)], ticked);
}

// Box 0 opens tab 1. The page is built by the tab change this causes, not here.
void TSeriesDialog::InfoBtnClick(int32_t box) { TabbedNotebook1->setCurrentIndex(box + 1); }

QPlainTextEdit* TSeriesDialog::InfoMemo(int32_t page) const {
  return page > 0 && page < static_cast<int32_t>(pages_.size()) ? pages_[static_cast<size_t>(page)].Memo : nullptr;
}
// Also null on a built page whose series has no picture.
QLabel* TSeriesDialog::InfoPicture(int32_t page) const {
  return page > 0 && page < static_cast<int32_t>(pages_.size()) ? pages_[static_cast<size_t>(page)].Picture : nullptr;
}
QLabel* TSeriesDialog::InfoExtraPicture(int32_t page) const {
  return page > 0 && page < static_cast<int32_t>(pages_.size()) ? pages_[static_cast<size_t>(page)].Extra : nullptr;
}

void TSeriesDialog::BuildInfoPage(int32_t page) {
  // Index 0 is the page of boxes, and Qt reports -1 when no tab is current.
  if (page <= 0 || page >= static_cast<int32_t>(pages_.size())) return;
  TInfoPage& p = pages_[static_cast<size_t>(page)];
  if (p.Built) return;
  // Set before the files are read: after a failed read, coming back to the page neither adds a
  // second memo nor tries the files again.
  p.Built = true;
  const platform::WaitCursorScope wait;
  const int32_t series = listed_[static_cast<size_t>(page - 1)];
  const std::string folder = KDProgramFolder();

  p.Memo = new QPlainTextEdit(p.Page);
  p.Memo->setObjectName("MemoInfo");
  p.Memo->setReadOnly(true);
  p.Memo->setFont(QFont("Times New Roman", 10));
  p.Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  p.Memo->setGeometry(12, 20, 480, 125);
  // A child added to a parent already on screen stays hidden until it is shown explicitly.
  p.Memo->show();
  const std::string textPath = SeriesInfoTextPath(folder, series, CurrentLanguage());
  QFile text(QStr(textPath));
  if (!text.open(QIODevice::ReadOnly)) FileNotRead(textPath);
  p.Memo->setPlainText(QString::fromUtf8(text.readAll()));

  const std::string picturePath = SeriesPicturePath(folder, series);
  // Without a main picture there is no extra one either, since its place is reckoned from the main
  // picture's width.
  if (picturePath.empty()) return;
  p.Picture = new QLabel(p.Page);
  p.Picture->setObjectName("ImageSarja");
  const QPixmap picture = ReadPicture(picturePath);
  p.Picture->setPixmap(picture);
  // The memo ends at 20 + 125 = 145, so the picture band from 148 to 268 clears it.
  p.Picture->setGeometry(12, 148, picture.width(), 120);
  p.Picture->show();

  const std::string extra = ExtraPicture(series);
  if (extra.empty()) return;
  p.Extra = new QLabel(p.Page);
  p.Extra->setObjectName("ImageEv");
  const QPixmap extraPicture = ReadPicture(folder + extra);
  p.Extra->setPixmap(extraPicture);
  // Centres the extra picture on the 120 high band: a height of 80 gives 148 + 20 = 168.
  const int top = 148 + (120 - extraPicture.height()) / 2;
  p.Extra->setGeometry(12 + picture.width() + 10, top, extraPicture.width(), extraPicture.height());
  p.Extra->show();
}

void TSeriesDialog::WatchControl(QWidget* control) { control->installEventFilter(this); }

bool TSeriesDialog::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::Enter || type == QEvent::FocusIn || type == QEvent::FocusOut) {
    // Stays -1 for a watched control that is no series box; its mouse entry is reported as -1 and
    // its focus changes are not reported.
    int32_t box = -1;
    for (size_t n = 0; n < SeriesBoxes.size(); ++n) {
      if (SeriesBoxes[n] == watched) box = static_cast<int32_t>(n);
    }
    if (type == QEvent::Enter) {
      if (box >= 0 && box < static_cast<int32_t>(listed_.size())) {
        MouseEntered(box);
      } else {
        MouseEntered(-1);
      }
    } else if (box >= 0 && box < static_cast<int32_t>(listed_.size())) {
      SeriesBoxFocus(box, type == QEvent::FocusIn);
    }
  }
  return TSelectionDialog::eventFilter(watched, event);
}

bool TSeriesDialog::Apply() {
  // The series ticks are already in the copy; this box has no click handler here, so it is read at
  // OK.
  defCopy_.BTuotteetOK = ChkBox_BTuotteet->isChecked();
  if (const int32_t text = SeriesOKError(defCopy_)) {
    ShowErrorText(LangText(text));
    return false;
  }
  // Both records are written only after the check has passed, so a refused OK leaves the caller's
  // data as it was.
  def_ = defCopy_;
  input_ = inputCopy_;
  return true;
}
