// The print dialog of the air-throw pattern. Readings taken here:
// - The scale is read from the field's text as it stands, on every change
//   and when the field is left; an empty field is not read (it is not set
//   to 0 while the user types).
// - OK is enabled only while the print size can be read and is at least one
//   pixel each way; an unreadable scale shows its -1 sizes in the labels.
#include "Tulostus.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "NumEdit.h"
#include "PUIGlob.h"
#include "Printer.h"
#include "UIForms.h"

TDlgHeittoTulostus::TDlgHeittoTulostus(QWidget* owner, TPrinter& printer) : QDialog(owner), printer_(printer) {
  setObjectName("DlgHeittoTulostus");
  setWindowTitle("Tulostus#72526");

  Label1 = new QLabel("Mittakaava#72527", this);
  Label1->setObjectName("Label1");
  Label2 = new QLabel("1 :#72528", this);
  Label2->setObjectName("Label2");
  NumEditMittakaava = new TNumEdit(this);
  NumEditMittakaava->setObjectName("NumEditMittakaava");
  NumEditMittakaava->FloatEdit = false;
  NumEditMittakaava->EnableLimits = true;
  NumEditMittakaava->Min = 10;
  NumEditMittakaava->Max = 32000;
  NumEditMittakaava->SetIntValue(200);
  NumEditMittakaava->setEnabled(false);
  CheckBox1 = new QCheckBox("Koko sivu#72535", this);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox1->setChecked(true);
  Label3 = new QLabel(this);
  Label3->setObjectName("Label3");
  Label4 = new QLabel(this);
  Label4->setObjectName("Label4");
  LabelLeveys = new QLabel(this);
  LabelLeveys->setObjectName("LabelLeveys");
  LabelKorkeus = new QLabel(this);
  LabelKorkeus->setObjectName("LabelKorkeus");
  Label5 = new QLabel("#72533", this);
  Label5->setObjectName("Label5");
  Label5->setStyleSheet("color: red;");
  OKBtn = new QPushButton("OK", this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton("Peruuta#72534", this);
  CancelBtn->setObjectName("CancelBtn");
  BitBtn1 = new QPushButton("Tulostin#72536", this);
  BitBtn1->setObjectName("BitBtn1");

  auto* scale = new QHBoxLayout;
  scale->addWidget(Label1);
  scale->addWidget(Label2);
  scale->addWidget(NumEditMittakaava);
  scale->addStretch();
  auto* sizes = new QGridLayout;
  sizes->addWidget(Label3, 0, 0);
  sizes->addWidget(Label4, 1, 0);
  sizes->addWidget(LabelLeveys, 0, 1);
  sizes->addWidget(LabelKorkeus, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BitBtn1);
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(CheckBox1);
  layout->addLayout(scale);
  layout->addLayout(sizes);
  layout->addWidget(Label5);
  layout->addLayout(buttons);

  TranslateForm(this);

  connect(CheckBox1, &QCheckBox::clicked, this, [this] { RunGuarded([this] { CheckBox1Click(); }); });
  connect(NumEditMittakaava, &QLineEdit::textChanged, this, [this] { RunGuarded([this] { NumEditMittakaavaExit(); }); });
  connect(NumEditMittakaava, &QLineEdit::editingFinished, this,
          [this] { RunGuarded([this] { NumEditMittakaavaExit(); }); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { RunGuarded([this] { Button1Click(); }); });
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TDlgHeittoTulostus::showEvent(QShowEvent* event) {
  FormShow();
  QDialog::showEvent(event);
}

THeittoPage TDlgHeittoTulostus::Page() const {
  return {printer_.PageWidth(), printer_.PageHeight(), printer_.PixelsPerInchX(), printer_.PixelsPerInchY()};
}

int32_t TDlgHeittoTulostus::Scale() const {
  // The text as it stands: an empty field is not read as 0 while it is
  // being typed.
  TNumEditLimits limits;
  limits.EnableLimits = true;
  limits.Min = NumEditMittakaava->Min;
  limits.Max = NumEditMittakaava->Max;
  limits.Tag = NumEditMittakaava->Tag;
  try {
    return RoundToInt32(ReadNumEditValue(StdStr(NumEditMittakaava->text()), limits));
  } catch (const EMinMaxError&) {
    return 0;
  } catch (const EConvertError&) {
    return 0;
  }
}

void TDlgHeittoTulostus::FormShow() {
  const THeittoPage page = Page();
  const THeittoPrintSize size =
      HeittoPrintSize(page, WidthExtent, DepthExtent, CheckBox1->isChecked(), CheckBox1->isChecked() ? 0 : Scale());
  PrintWidth = size.Width;
  PrintHeight = size.Height;
  const THeittoPrintTexts texts = HeittoPrintTexts(page, size);
  Label3->setText(QStr(texts.PaperWidth));
  Label4->setText(QStr(texts.PaperHeight));
  LabelLeveys->setText(QStr(texts.PictureWidth));
  LabelKorkeus->setText(QStr(texts.PictureHeight));
  Label5->setText(QStr(texts.Warning));
  OKBtn->setEnabled(HeittoPrintable(size));
}

void TDlgHeittoTulostus::CheckBox1Click() {
  NumEditMittakaava->setEnabled(!CheckBox1->isChecked());
  FormShow();
}

void TDlgHeittoTulostus::NumEditMittakaavaExit() { FormShow(); }

void TDlgHeittoTulostus::Button1Click() {
  printer_.Setup(this);
  FormShow();
}
