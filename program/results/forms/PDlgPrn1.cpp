/*
 * Lets the user settle which pages, texts and price go into a print before it starts. The
 * constructor builds the widgets once and Create1 fills them from a view computed out of the
 * record; nothing flows back until OKBtnClick gathers the entries and hands them to
 * ApplyBeforePrint together with the record. mayClose_ links that handler to closeEvent: a refused
 * OK clears it, and the close request that follows is ignored and sets it again.
 * ShowBeforePrintDlg runs the whole cycle and returns the dialog's result.
 */
#include "PDlgPrn1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QLabel>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "NumEdit.h"
#include "PSettings.h"
#include "UIForms.h"

TDlgBeforePrint1::TDlgBeforePrint1(QWidget* owner, TResultRec1& rec, bool projectPreset)
    : QDialog(owner), rec_(rec) {
  setObjectName("DlgBeforePrint1");
  setWindowTitle("Tulostus#71563");
  setModal(true);
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
  auto check = [this](const char* name, const char* caption) {
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(name);
    return box;
  };
  auto label = [this](const char* name, const char* caption) {
    auto* l = new QLabel(caption, this);
    l->setObjectName(name);
    return l;
  };
  auto edit = [this](const char* name, int maxLength) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    // A length of 0 leaves Qt's default limit in place; setMaxLength(0) would let nothing be
    // typed.
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
  };
  auto button = [this](const char* name, const char* caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    return b;
  };
  Label3 = label("Label3", "Tulostettavat sivut#71566");
  ChkBox_Page1 = check("ChkBox_Page1", "Tulostelomake#71573");
  ChkBox_Page2 = check("ChkBox_Page2", "Mittakuva#71575");
  ChkBox_Page2->setToolTip("Mittakuva#71574");
  ChkBox_Page3 = check("ChkBox_Page3", "Huomautukset#71578");
  Label4 = label("Label4", "Viite#71567");
  Ed_viite = edit("Ed_viite", 0);
  // The two escapes are the UTF-8 bytes of one letter. A hex escape runs on through any hex digits
  // that follow, and here the '#' ends it.
  LTyyppiMerkinta = label("LTyyppiMerkinta", "Tyyppimerkint\xC3\xA4#71568");
  Ed_TyyppiMerkinta = edit("Ed_TyyppiMerkinta", 80);
  ChkBox_LCCOnPrint = check("ChkBox_LCCOnPrint", "Kustannuslaskelmat#71577");
  ChkBox_PriceOnPrint = check("ChkBox_PriceOnPrint", "Hinta#71572");
  ChkBox_PriceOnPrint->hide();
  Label1 = label("Label1", "Hinta#71564");
  EdNum_Price = new TNumEdit(this);
  EdNum_Price->setObjectName("EdNum_Price");
  EdNum_Price->FloatEdit = true;
  EdNum_Price->NumDigits = 2;
  Label2 = label("Label2", "Valuutta#71565");
  Ed_Currency = edit("Ed_Currency", static_cast<int>(CurrencySymbolMax));
  for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(EdNum_Price),
                     static_cast<QWidget*>(Label2), static_cast<QWidget*>(Ed_Currency)}) {
    w->hide();
    w->setEnabled(false);
  }
  ChkBox_Create_kd_id = check("ChkBox_Create_kd_id", "Tallenna KD-numerolla#71576");
  ChkBox_Create_kd_id->hide();
  OKBtn = button("OKBtn", "OK#71569");
  OKBtn->setDefault(true);
  CancelBtn = button("CancelBtn", "Peruuta#71570");
  HelpBtn = button("HelpBtn", "Ohje#71571");
  HelpBtn->hide();
  HelpBtn->setEnabled(false);

  // The layouts give hidden widgets no room, so boxes that Create1 leaves hidden make no gap in
  // the dialog.
  auto* body = new QVBoxLayout(this);
  body->addWidget(Label3);
  body->addWidget(ChkBox_Page1);
  body->addWidget(ChkBox_Page2);
  body->addWidget(ChkBox_Page3);
  auto* fields = new QFormLayout;
  fields->addRow(Label4, Ed_viite);
  fields->addRow(LTyyppiMerkinta, Ed_TyyppiMerkinta);
  body->addLayout(fields);
  body->addWidget(ChkBox_LCCOnPrint);
  body->addWidget(ChkBox_PriceOnPrint);
  auto* price = new QFormLayout;
  price->addRow(Label1, EdNum_Price);
  price->addRow(Label2, Ed_Currency);
  body->addLayout(price);
  body->addWidget(ChkBox_Create_kd_id);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(HelpBtn);
  body->addLayout(buttons);

  connect(OKBtn, &QPushButton::clicked, this, [this] { RunGuarded([this] { OKBtnClick(); }); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
  // Qt sends clicked for a click but not for setChecked, so Create1 can fill the boxes without
  // running this handler.
  connect(ChkBox_PriceOnPrint, &QCheckBox::clicked, this, [this] { ChkBox_PriceOnPrintClick(); });
  connect(ChkBox_LCCOnPrint, &QCheckBox::clicked, this, [this] { ChkBox_PriceOnPrintClick(); });
  // The translation runs once all widgets exist and before Create1, so it works on the captions
  // while the record's own texts are not yet in the fields.
  TranslateForm(this);
  Create1(projectPreset);
  OKBtn->setFocus();
}

void TDlgBeforePrint1::Create1(bool projectPreset) {
  mayClose_ = true;
  const TBeforePrintView v = BeforePrintView(rec_, PrintPageChoices(), projectPreset, ProjectFolder());
  ChkBox_Page1->setChecked(v.Page1);
  ChkBox_Page2->setChecked(v.Page2);
  Ed_viite->setText(QStr(v.Reference));
  ChkBox_Page3->setVisible(v.Page3Visible);
  ChkBox_Page3->setChecked(v.Page3);
  Ed_TyyppiMerkinta->setText(QStr(v.Designation));
  // The field shows the whole designation from its first character: it
  // widens the dialog to the text, a few characters to spare.
  const QFontMetrics metrics(Ed_TyyppiMerkinta->font());
  Ed_TyyppiMerkinta->setMinimumWidth(metrics.horizontalAdvance(Ed_TyyppiMerkinta->text()) +
                                     4 * metrics.averageCharWidth());
  // setText leaves the cursor at the end, and a text wider than the field would then show its
  // tail.
  Ed_TyyppiMerkinta->setCursorPosition(0);
  ChkBox_Create_kd_id->setVisible(v.ProjectVisible);
  ChkBox_Create_kd_id->setChecked(v.Project);
  // The flag starts from the view and is replaced only by an accepted OK, so after Cancel
  // ProjectFlag() still gives this starting value.
  projectFlag_ = v.ProjectFlag;
  ChkBox_PriceOnPrint->setChecked(v.PriceOnPrint);
  ChkBox_LCCOnPrint->setChecked(v.LCCOnPrint);
  EdNum_Price->SetValue(v.Price);
  Ed_Currency->setText(QStr(v.Currency));
  for (QWidget* w : {static_cast<QWidget*>(ChkBox_PriceOnPrint), static_cast<QWidget*>(Label1),
                     static_cast<QWidget*>(Label2), static_cast<QWidget*>(EdNum_Price),
                     static_cast<QWidget*>(Ed_Currency)})
    w->setVisible(true);
  for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2),
                     static_cast<QWidget*>(EdNum_Price), static_cast<QWidget*>(Ed_Currency)})
    w->setEnabled(true);
}

// The state is read from the price box itself and not from the sender, so more than one signal can
// be connected here.
void TDlgBeforePrint1::ChkBox_PriceOnPrintClick() {
  const bool on = ChkBox_PriceOnPrint->isChecked();
  EdNum_Price->setEnabled(on);
  Ed_Currency->setEnabled(on);
}

void TDlgBeforePrint1::OKBtnClick() {
  TBeforePrintEntries e;
  e.Page1 = ChkBox_Page1->isChecked();
  e.Page2 = ChkBox_Page2->isChecked();
  // isChecked also answers for a hidden box, so when Page3 is not shown the value set by Create1
  // is passed on. The same holds for the project box below.
  e.Page3 = ChkBox_Page3->isChecked();
  e.Reference = StdStr(Ed_viite->text());
  e.Designation = StdStr(Ed_TyyppiMerkinta->text());
  e.PriceOnPrint = ChkBox_PriceOnPrint->isChecked();
  e.LCCOnPrint = ChkBox_LCCOnPrint->isChecked();
  // The price goes on as typed text, so the check of the number is left to ApplyBeforePrint, which
  // can refuse it with a message.
  e.PriceText = StdStr(EdNum_Price->text());
  e.Currency = StdStr(Ed_Currency->text());
  e.Project = ChkBox_Create_kd_id->isChecked();
  const TBeforePrintOk ok = ApplyBeforePrint(e, rec_, PrintPageChoices());
  if (!ok.Accepted) {
    // Must be cleared before close() below, because close() calls closeEvent at once and that
    // reads the flag.
    mayClose_ = false;
    platform::ShowMessage(ApplicationTitle(), ok.ErrorText, platform::MessageKind::Error,
                          platform::MessageButtons::Ok);
    close();  // refused once by the close query, which sets the flag again
    return;
  }
  mayClose_ = true;
  projectFlag_ = ok.SaveProject;
  // Saving comes after ApplyBeforePrint has taken the entries and before accept(): if it throws,
  // the dialog has not been accepted.
  if (projectFlag_) SaveBeforePrintProject(rec_);
  accept();
}

void TDlgBeforePrint1::CancelBtnClick() {
  mayClose_ = true;
  reject();
}

void TDlgBeforePrint1::closeEvent(QCloseEvent* event) {
  // The flag is copied before it is set again, so one refused OK blocks exactly one close. Without
  // the reset the user's next try to close the window would be ignored too.
  const bool may = mayClose_;
  mayClose_ = true;
  if (may) {
    QDialog::closeEvent(event);
  } else {
    event->ignore();
  }
}

int ShowBeforePrintDlg(QWidget* owner, TResultRec1& rec, bool projectPreset) {
  // Declared outside the inner block so that the dialog outlives the wait cursor: the cursor
  // covers only the construction and is gone before exec() waits for the user. The pointer frees
  // the dialog on return, and Qt then takes it off its owner's child list, so it is not deleted
  // twice.
  std::unique_ptr<TDlgBeforePrint1> dialog;
  {
    platform::WaitCursorScope wait;
    dialog = std::make_unique<TDlgBeforePrint1>(owner, rec, projectPreset);
  }
  return dialog->exec();
}
