/*
 * Runs a cost dialog that edits a private copy of the parameters and, for a chosen unit, shows the
 * calculated costs. The constructor builds and translates the controls, picks the result page,
 * loads the fields and connects the signals last, so that loading does not count as an edit.
 * Calculate and OK both go through ReadFields, which replaces params_ only when the fields it
 * reads are valid. The enabled state of the two price fields is part of the data: it decides
 * whether they are read. The flags resultsBlank_ and mayClose_ link the handlers, one for blanking
 * outdated results and one for refusing a close.
 */
#include "PDlgEne1.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "AboutBox.h"
#include "FormImagePrint.h"
#include "NumEdit.h"
#include "POptions.h"
#include "PSettings.h"
#include "PUIGlob.h"
#include "Printer.h"
#include "UIForms.h"
#include "platform/Messages.h"

namespace {

QLabel* NewLabel(QWidget* parent, const char* name, const char* caption) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  return label;
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  // Qt makes push buttons in a dialog auto-default, so a focused button would take over the Enter
  // key. Switching that off leaves Enter to the button the constructor makes default.
  button->setAutoDefault(false);
  return button;
}

// The tag selects the number format and limits and is stored in the edit as well. ReadFields uses
// the tag of a range error to find the field to focus, so it must match the field's place in
// fields_.
TNumEdit* NewField(QWidget* parent, const char* name, int32_t tag, const char* hint) {
  const TRunCostFieldRule& rule = RunCostFieldRule(tag);
  auto* edit = new TNumEdit(parent);
  edit->setObjectName(name);
  edit->Tag = tag;
  edit->FloatEdit = rule.FloatEdit;
  edit->NumDigits = rule.NumDigits;
  edit->EnableLimits = true;
  edit->Min = rule.Min;
  edit->Max = rule.Max;
  if (hint) edit->setToolTip(hint);
  return edit;
}

// The names of a column's value labels, in the order of TRunCostTexts.
std::array<QLabel*, 8> ValueLabels(QWidget* parent, const std::string& life, const std::string& perYear) {
  static const char* const rows[] = {"LSahkoKust", "LKokKust", "LEnergia", "LToimintaAika"};
  std::array<QLabel*, 8> labels{};
  for (size_t row = 0; row < 4; ++row) {
    for (size_t column = 0; column < 2; ++column) {
      auto* label = new QLabel(NoValueText, parent);
      // The object name is the row name plus a suffix: with "VC" and "VC_per_a" the first row
      // gives "LSahkoKustVC" and "LSahkoKustVC_per_a". The suffixes must differ between the
      // columns to keep the names distinct.
      label->setObjectName(QString::fromStdString(rows[row] + (column == 0 ? life : perYear)));
      label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      label->setMinimumWidth(90);
      // Lifetime and per-year labels alternate: row 2, column 1 lands at index 2 * 2 + 1 = 5, the
      // place of EnergyPerYear in ShowTexts.
      labels[row * 2 + column] = label;
    }
  }
  return labels;
}

// The four row titles in column 0 from `row` down.
void AddRowTitles(QGridLayout* grid, QWidget* parent, int row) {
  static const char* const titles[] = {"#72626", "#72628", "#72630", "#72632"};
  for (int i = 0; i < 4; ++i) grid->addWidget(new QLabel(titles[i], parent), row + i, 0);
}

// Undoes the index order of ValueLabels: for i = 2 the labels 4 and 5 go side by side into grid
// row `row` + 2. The block takes two grid columns, starting at `column`.
void AddColumn(QGridLayout* grid, const std::array<QLabel*, 8>& labels, int row, int column) {
  for (int i = 0; i < 4; ++i) {
    grid->addWidget(labels[static_cast<size_t>(i * 2)], row + i, column);
    grid->addWidget(labels[static_cast<size_t>(i * 2 + 1)], row + i, column + 1);
  }
}

// A result page filled by its group box.
QWidget* NewResultPage(const char* pageName, QGroupBox*& box, const char* boxName, const char* caption,
                       const char* hint) {
  // The page is created without a parent and gets one when it is added to the stacked widget,
  // which then owns it.
  auto* page = new QWidget;
  page->setObjectName(pageName);
  box = new QGroupBox(caption, page);
  box->setObjectName(boxName);
  box->setToolTip(hint);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(box);
  return page;
}

// Restores a window's background colour when it goes out of scope.
class TBackgroundScope {
 public:
  // The old palette and fill flag are saved before the widget is changed, as the destructor needs
  // them to undo both changes.
  TBackgroundScope(QWidget& widget, const QColor& color)
      : widget_(widget), palette_(widget.palette()), autoFill_(widget.autoFillBackground()) {
    QPalette white = palette_;
    white.setColor(QPalette::Window, color);
    widget_.setPalette(white);
    widget_.setAutoFillBackground(true);
  }
  // Running in the destructor, the restore also happens when an exception leaves the scope.
  ~TBackgroundScope() {
    widget_.setPalette(palette_);
    widget_.setAutoFillBackground(autoFill_);
  }
  // A copy would restore the widget a second time, possibly after it had been given other colours.
  TBackgroundScope(const TBackgroundScope&) = delete;
  TBackgroundScope& operator=(const TBackgroundScope&) = delete;

 private:
  QWidget& widget_;
  QPalette palette_;
  bool autoFill_;
};

}  // namespace

TDlgKustannusLaskenta1::TDlgKustannusLaskenta1(QWidget* owner, TLCCParams& params,
                                               std::optional<std::string> description)
    : QDialog(owner),
      callerParams_(description ? nullptr : &params),
      params_(params),
      currency_(RunCostCurrency()),
      unitMode_(description.has_value()) {
  BuildControls();
  // Translation needs the controls to exist, and it comes before the device name and the Cancel
  // caption are set from run-time texts below.
  TranslateForm(this);

  // The page that fits the controller, its values blank.
  Notebook1->setCurrentIndex(params_.Controller != 0 ? WithVCPage : WithoutVCPage);
  BlankVisiblePage();
  // The flag stays false although the page is already blank; the first edit therefore blanks it
  // once more and then sets the flag.
  resultsBlank_ = false;

  // Only the dialog's copy is zeroed, and this must come before the fields are loaded from it
  // further down.
  if (RelativePrices(ProgramOptions())) {
    params_.Investment = 0;
    params_.ControllerPrice = 0;
  }
  EdValuutta->setText(QStr(currency_));
  // Called directly because setText does not emit editingFinished and the signals are not
  // connected yet. It puts the currency into the unit labels beside the price fields.
  EdValuuttaExit();
  LLaite->setText(QStr(description.value_or("")));

  const bool controller = params_.Controller != 0;
  if (unitMode_) {
    OKBtn->hide();
    OKBtn->setEnabled(false);
    // With Calculate as the default button, Enter starts the calculation in unit mode.
    BtnLaske->setDefault(true);
    BtnPrint1->show();
    LInvestVC1->setVisible(controller);
    EdNum_InvestVC->setVisible(controller);
    // Hiding alone is not enough: ReadFields goes by the enabled state, so a unit without a
    // controller must have this field disabled to keep it from being read.
    EdNum_InvestVC->setEnabled(controller);
    LValuuttaVC->setVisible(controller);
    // Set in unit mode only, where the dialog is allocated with new. EditRunCostParams keeps its
    // dialog on the stack, and deleting that on close would destroy it twice.
    setAttribute(Qt::WA_DeleteOnClose);
  } else {
    LInvest->hide();
    EdNum_Invest->hide();
    // Disabled as well as hidden, so that ReadFields passes over it. The controller price needs no
    // such step here, since BuildControls leaves it hidden and disabled.
    EdNum_Invest->setEnabled(false);
    LValuutta->hide();
    GroupBox2->hide();
    GroupBox3->hide();
    Notebook1->hide();
    BtnLaske->setEnabled(false);
    BtnPrint1->hide();
    CancelBtn->setText(QStr(UnitTexts[2]));
    OKBtn->setDefault(true);
  }

  const TRunCostFieldValues values = RunCostFieldsFromParams(params_);
  // Values and fields share one index. The fields are set before the connections below, so that
  // this loading does not reach EdNum_xxxChange.
  for (size_t i = 0; i < fields_.size(); ++i) fields_[i]->SetInitValue(values[i]);

  // Every edit blanks the results from here on.
  for (TNumEdit* field : fields_) connect(field, &QLineEdit::textChanged, this, [this] { EdNum_xxxChange(); });
  connect(EdValuutta, &QLineEdit::textChanged, this, [this] { EdNum_xxxChange(); });
  connect(EdValuutta, &QLineEdit::editingFinished, this, [this] { EdValuuttaExit(); });
  connect(BtnLaske, &QPushButton::clicked, this, [this] { RunGuarded([this] { BtnLaskeClick(); }); });
  connect(OKBtn, &QPushButton::clicked, this, [this] { RunGuarded([this] { OKBtnClick(); }); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
  connect(BtnEskalaatio, &QPushButton::clicked, this, [this] { RunGuarded([this] { BtnEskalaatioClick(); }); });
  connect(BtnShowInfo1, &QPushButton::clicked, this, [this] { RunGuarded([this] { BtnShowInfo1Click(); }); });
  connect(BtnPrint1, &QPushButton::clicked, this, [this] { RunGuarded([this] { BtnPrint1Click(); }); });
}

void TDlgKustannusLaskenta1::BuildControls() {
  setObjectName("DlgKustannusLaskenta1");
  setWindowTitle("#72581");

  LLaite = NewLabel(this, "LLaite", "#72582");
  QFont bold = LLaite->font();
  bold.setBold(true);
  LLaite->setFont(bold);
  Label18 = NewLabel(this, "Label18", "#72583");
  Label19 = NewLabel(this, "Label19", "#72584");

  Label20 = NewLabel(this, "Label20", "#72588");
  EdValuutta = new QLineEdit(this);
  EdValuutta->setObjectName("EdValuutta");
  EdNum_Invest = NewField(this, "EdNum_Invest", RcInvestment, "#72587");
  LInvest = NewLabel(this, "LInvest", "#72586");
  LInvest->setToolTip("#72615");
  LValuutta = NewLabel(this, "LValuutta", "#72585");
  EdNum_InvestVC = NewField(this, "EdNum_InvestVC", RcControllerPrice, "#72590");
  // The field starts hidden and disabled; the constructor turns it on for a unit with a controller
  // and leaves it off in parameter mode.
  EdNum_InvestVC->hide();
  EdNum_InvestVC->setEnabled(false);
  LInvestVC1 = NewLabel(this, "LInvestVC1", "#72589");
  LInvestVC1->setToolTip("#72701");
  LInvestVC1->hide();
  LValuuttaVC = NewLabel(this, "LValuuttaVC", "#72591");
  LValuuttaVC->hide();
  EdNum_SahkonHinta = NewField(this, "EdNum_SahkonHinta", RcEnergyPrice, nullptr);
  Label2 = NewLabel(this, "Label2", "#72596");
  LSahkonHinta2 = NewLabel(this, "LSahkonHinta2", "#72603");
  EdNum_Inflaatio = NewField(this, "EdNum_Inflaatio", RcInflation, nullptr);
  EdNum_Eskalaatio = NewField(this, "EdNum_Eskalaatio", RcEscalation, "#72598");
  BtnEskalaatio = NewButton(this, "BtnEskalaatio", "#72614");
  BtnEskalaatio->setToolTip("#72612");
  EdNum_Korko = NewField(this, "EdNum_Korko", RcInterest, nullptr);
  EdNum_KayttoAste = NewField(this, "EdNum_KayttoAste", RcUtilization, "#72601");
  EdNum_KayttoAika = NewField(this, "EdNum_KayttoAika", RcOperYears, nullptr);
  // The order must follow the tags: Field(tag) returns the element at tag - 1, and the values
  // loaded and read in the loops use the same index. A field moved here without its tag would swap
  // two parameters.
  fields_ = {EdNum_Invest, EdNum_InvestVC, EdNum_SahkonHinta, EdNum_Inflaatio,
             EdNum_Eskalaatio, EdNum_Korko, EdNum_KayttoAste, EdNum_KayttoAika};

  auto* params = new QGridLayout;
  int row = 0;
  // The row counter advances in the call that places the last widget of a line: the currency label
  // and edit are both in row 0, and the investment line starts in row 1. A widget added at the end
  // of a line has to take over the increment.
  params->addWidget(Label20, row, 0);
  params->addWidget(EdValuutta, row++, 1);
  params->addWidget(LInvest, row, 0);
  params->addWidget(EdNum_Invest, row, 1);
  params->addWidget(LValuutta, row++, 2);
  params->addWidget(LInvestVC1, row, 0);
  params->addWidget(EdNum_InvestVC, row, 1);
  params->addWidget(LValuuttaVC, row++, 2);
  params->addWidget(Label2, row, 0);
  params->addWidget(EdNum_SahkonHinta, row, 1);
  params->addWidget(LSahkonHinta2, row++, 2);
  params->addWidget(NewLabel(this, "Label8", "#72611"), row, 0);
  params->addWidget(EdNum_Inflaatio, row, 1);
  params->addWidget(NewLabel(this, "Label1", "#72610"), row++, 2);
  params->addWidget(NewLabel(this, "Label3", "#72597"), row, 0);
  params->addWidget(EdNum_Eskalaatio, row, 1);
  params->addWidget(NewLabel(this, "Label9", "#72605"), row, 2);
  params->addWidget(BtnEskalaatio, row++, 3);
  params->addWidget(NewLabel(this, "Label4", "#72599"), row, 0);
  params->addWidget(EdNum_Korko, row, 1);
  params->addWidget(NewLabel(this, "Label10", "#72606"), row++, 2);
  QLabel* label5 = NewLabel(this, "Label5", "#72600");
  label5->setToolTip("#72613");
  params->addWidget(label5, row, 0);
  params->addWidget(EdNum_KayttoAste, row, 1);
  params->addWidget(NewLabel(this, "Label11", "#72608"), row++, 2);
  params->addWidget(NewLabel(this, "Label6", "#72602"), row, 0);
  params->addWidget(EdNum_KayttoAika, row, 1);
  params->addWidget(NewLabel(this, "Label12", "#72609"), row++, 2);
  // Columns 0 to 3 hold the widgets; the empty column 4 takes the spare width, so the fields stay
  // together at the left.
  params->setColumnStretch(4, 1);

  Notebook1 = new QStackedWidget(this);
  Notebook1->setObjectName("Notebook1");
  // The order of these two calls fixes the page indexes and must match WithVCPage = 0 and
  // WithoutVCPage = 1.
  Notebook1->addWidget(BuildWithVCPage());
  Notebook1->addWidget(BuildWithoutVCPage());

  BtnLaske = NewButton(this, "BtnLaske", "#72592");
  OKBtn = NewButton(this, "OKBtn", "#72616");
  CancelBtn = NewButton(this, "CancelBtn", "#72593");
  BtnPrint1 = NewButton(this, "BtnPrint1", "#72618");
  BtnPrint1->setToolTip("#72617");
  HelpBtn = NewButton(this, "HelpBtn", "#72594");
  HelpBtn->hide();
  HelpBtn->setEnabled(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BtnLaske);
  buttons->addStretch();
  buttons->addWidget(BtnPrint1);
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LLaite);
  layout->addWidget(Label18);
  layout->addWidget(Label19);
  layout->addLayout(params);
  layout->addWidget(Notebook1);
  layout->addLayout(buttons);
}

QWidget* TDlgKustannusLaskenta1::BuildWithVCPage() {
  // Sets GroupBox2 through the reference parameter, so it must come before anything that uses the
  // box as parent.
  QWidget* page = NewResultPage("With_VC", GroupBox2, "GroupBox2", "#72619", "#72620");
  OnOffLabels = ValueLabels(GroupBox2, "", "_per_a");
  ControlledLabels = ValueLabels(GroupBox2, "VC", "VC_per_a");
  auto* grid = new QGridLayout(GroupBox2);
  grid->addWidget(new QLabel("#72650", GroupBox2), 0, 1, 1, 2, Qt::AlignCenter);
  grid->addWidget(new QLabel("#72652", GroupBox2), 1, 1, 1, 2, Qt::AlignCenter);
  grid->addWidget(new QLabel("#72622", GroupBox2), 0, 3, 1, 2, Qt::AlignCenter);
  grid->addWidget(new QLabel("#72654", GroupBox2), 1, 3, 1, 2, Qt::AlignCenter);
  // Columns 1 and 2 belong to on/off running, 3 and 4 to controlled running; each pair gets the
  // same two headings.
  for (int column : {1, 3}) {
    grid->addWidget(new QLabel("#72623", GroupBox2), 2, column, Qt::AlignRight);
    grid->addWidget(new QLabel("#72624", GroupBox2), 2, column + 1, Qt::AlignRight);
  }
  // Rows 0 to 2 are headings, so the four value rows fill 3 to 6, and the note and the button
  // follow in 7 and 8. Another value row would have to move those two down.
  AddRowTitles(grid, GroupBox2, 3);
  AddColumn(grid, OnOffLabels, 3, 1);
  AddColumn(grid, ControlledLabels, 3, 3);
  auto* note = new QLabel("#72655", GroupBox2);
  note->setObjectName("LNote");
  note->setWordWrap(true);
  grid->addWidget(note, 7, 0, 1, 5);
  BtnShowInfo1 = NewButton(GroupBox2, "BtnShowInfo1", "#72672");
  grid->addWidget(BtnShowInfo1, 8, 0, Qt::AlignLeft);
  return page;
}

QWidget* TDlgKustannusLaskenta1::BuildWithoutVCPage() {
  QWidget* page = NewResultPage("Without_VC", GroupBox3, "GroupBox3", "#72673", "#72674");
  // The "0" suffix keeps these names apart from those on the other page, for example "LSahkoKust0"
  // beside "LSahkoKust".
  WithoutVCLabels = ValueLabels(GroupBox3, "0", "0_per_a");
  auto* grid = new QGridLayout(GroupBox3);
  grid->addWidget(new QLabel("#72623", GroupBox3), 0, 1, Qt::AlignRight);
  grid->addWidget(new QLabel("#72624", GroupBox3), 0, 2, Qt::AlignRight);
  AddRowTitles(grid, GroupBox3, 1);
  AddColumn(grid, WithoutVCLabels, 1, 1);
  // The values end in row 4; the empty row 5 takes the spare height and keeps them at the top.
  grid->setRowStretch(5, 1);
  return page;
}

void TDlgKustannusLaskenta1::ShowTexts(const std::array<QLabel*, 8>& labels, const TRunCostTexts& t) {
  // The pointer order must match the label order from ValueLabels, a total and then its per-year
  // value for each row. Changing one without the other would put figures beside the wrong titles.
  const std::array<const std::string*, 8> texts = {&t.EnergyCost, &t.EnergyCostPerYear, &t.TotalCost,
                                                   &t.TotalCostPerYear, &t.Energy, &t.EnergyPerYear,
                                                   &t.Hours, &t.HoursPerYear};
  for (size_t i = 0; i < labels.size(); ++i) labels[i]->setText(QStr(*texts[i]));
}

void TDlgKustannusLaskenta1::BlankVisiblePage() {
  const TRunCostTexts blank = BlankRunCostTexts();
  if (Notebook1->currentIndex() == WithVCPage) {
    ShowTexts(OnOffLabels, blank);
    ShowTexts(ControlledLabels, blank);
  } else {
    ShowTexts(WithoutVCLabels, blank);
  }
}

void TDlgKustannusLaskenta1::EdNum_xxxChange() {
  // Once the page is blank, further keystrokes have nothing to do until BtnLaskeClick shows new
  // results and clears the flag.
  if (resultsBlank_) return;
  BlankVisiblePage();
  resultsBlank_ = true;
}

void TDlgKustannusLaskenta1::EdValuuttaExit() {
  // The edit keeps what was typed; currency_ and the unit labels take the cut form.
  currency_ = CutCurrency(StdStr(EdValuutta->text()));
  LValuutta->setText(QStr(currency_));
  LValuuttaVC->setText(QStr(currency_));
  LSahkonHinta2->setText(QStr(EnergyPriceUnit(currency_)));
}

bool TDlgKustannusLaskenta1::ReadFields() {
  // F12 does not move the focus, so a currency still being typed may not have raised
  // editingFinished. Taking it over here keeps currency_ in step with the edit.
  EdValuuttaExit();
  // Values are collected locally and params_ is replaced after the loop, so a bad entry in the
  // last field leaves the earlier parameters untouched.
  TRunCostFieldValues values{};
  for (size_t i = 0; i < fields_.size(); ++i) {
    TNumEdit* field = fields_[i];
    // A disabled price field is not read.
    if (!field->isEnabled()) {
      // The zero only fills the slot. The two enabled flags passed after the loop tell
      // RunCostParamsFromFields which price fields were in use.
      values[i] = 0;
      continue;
    }
    try {
      values[i] = field->FloatEdit ? field->Value() : field->IntValue();
    } catch (const EMinMaxError& e) {
      platform::ShowMessage(ApplicationTitle(), RunCostRangeMessage(e), platform::MessageKind::Error,
                            platform::MessageButtons::Ok);
      // The tag counts from 1 and Field subtracts 1, with a checked access that throws outside the
      // array. The range test keeps an error without a usable tag from raising a second exception
      // inside this handler.
      if (e.Tag >= 1 && e.Tag <= RunCostFieldCount) Field(e.Tag)->setFocus();
      return false;
    } catch (const EConvertError& e) {
      // A text that is no number stops the reading as a range error does.
      platform::ShowMessage(ApplicationTitle(), e.Message, platform::MessageKind::Error,
                            platform::MessageButtons::Ok);
      // This error is handled through the loop's own field, without a tag.
      field->setFocus();
      return false;
    }
  }
  params_ = RunCostParamsFromFields(params_, values, EdNum_Invest->isEnabled(), EdNum_InvestVC->isEnabled());
  return true;
}

void TDlgKustannusLaskenta1::BtnLaskeClick() {
  if (!ReadFields()) return;
  {
    // The calculation object lives for this block only, so both results are copied into members
    // before it goes.
    TLCC_Energy energy(params_);
    result_ = energy.Result;
    resultVC_ = energy.ResultControlled;
  }
  // Clearing the flag arms EdNum_xxxChange again: the next edit removes figures that no longer fit
  // the fields.
  resultsBlank_ = false;
  const double years = params_.TotOperYears;
  // The page without a controller shows result_ alone, though resultVC_ is stored in either case.
  if (Notebook1->currentIndex() == WithVCPage) {
    ShowTexts(OnOffLabels, FormatRunCostResult(result_, years, currency_));
    ShowTexts(ControlledLabels, FormatRunCostResult(resultVC_, years, currency_));
  } else {
    ShowTexts(WithoutVCLabels, FormatRunCostResult(result_, years, currency_));
  }
}

void TDlgKustannusLaskenta1::OKBtnClick() {
  if (ReadFields()) {
    // The caller's record is written before accept ends the modal loop, so the new values are in
    // place when EditRunCostParams returns. The pointer is null in unit mode, hence the test.
    if (callerParams_) *callerParams_ = params_;
    SetRunCostCurrency(currency_);
    mayClose_ = true;
    accept();
  } else {
    // The close that the OK button asks for is refused once.
    mayClose_ = false;
    close();
  }
}

void TDlgKustannusLaskenta1::CancelBtnClick() {
  // Allows the close even if an earlier refusal left the flag false. For a modal dialog the close
  // ends exec as rejected, and the caller's parameters stay as they were.
  mayClose_ = true;
  close();
}

void TDlgKustannusLaskenta1::keyPressEvent(QKeyEvent* event) {
  // F12 anywhere in the dialog: a key that no control takes comes here.
  if (event->key() == Qt::Key_F12 && event->modifiers() == Qt::NoModifier) {
    RunGuarded([this] { BtnLaskeClick(); });
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TDlgKustannusLaskenta1::closeEvent(QCloseEvent* event) {
  const bool allowed = mayClose_;
  // The flag is read first and then reset, so a refusal lasts for one close event: after a failed
  // OK the next attempt to close succeeds.
  mayClose_ = true;
  if (!allowed) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TDlgKustannusLaskenta1::OpenInfo(const char* base, int32_t captionText) {
  ShowInfoDlg(this, LangText(captionText), RunCostInfoFile(KDProgramFolder(), base, CurrentLanguage()));
}

void TDlgKustannusLaskenta1::BtnEskalaatioClick() { OpenInfo(EscalationInfoBase, 50008); }

void TDlgKustannusLaskenta1::BtnShowInfo1Click() { OpenInfo(GeneralInfoBase, 50009); }

void TDlgKustannusLaskenta1::BtnPrint1Click() {
  platform::WaitCursorScope hourglass;
  // The window is white while its image is taken. The scopes end in reverse order, so the colours
  // return before the cursor does, also when printing throws.
  TBackgroundScope white(*this, Qt::white);
  PrintFormImage(*this, Printer(), ApplicationTitle());
}

TDlgKustannusLaskenta1* ShowRunCostDialog(QWidget* owner, TLCCParams& params, const std::string& description) {
  // The dialog copies the parameters and in unit mode keeps no pointer to them, so the caller's
  // record may go while the window is still open.
  auto* dlg = new TDlgKustannusLaskenta1(owner, params, description);
  dlg->show();
  return dlg;
}

bool EditRunCostParams(QWidget* owner, TLCCParams& params) {
  // Passing no description selects parameter mode. OKBtnClick has already written the record when
  // exec returns Accepted; any other result leaves it unchanged.
  TDlgKustannusLaskenta1 dlg(owner, params, std::nullopt);
  return dlg.exec() == QDialog::Accepted;
}
