/*
 * Builds the about box and a read-only text viewer in code, and loads the viewer's text from a
 * file. Captions are set as design texts with their number after "#", then TranslateForm is called
 * on the finished form. ShowInfoDlg ties the viewer together: it creates the dialog, fills it
 * through ReadInfoText and runs it modally.
 */
#include "AboutBox.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <fstream>
#include <memory>
#include <sstream>

#include "PSettings.h"
#include "PUIGlob.h"
#include "UIForms.h"
#include "platform/Messages.h"

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner) {
  setObjectName("AboutBox");
  setWindowTitle("Tietoja#72830");
  ProductName = new QLabel("Kaldora", this);
  ProductName->setObjectName("ProductName");
  QFont big = ProductName->font();
  big.setPointSizeF(big.pointSizeF() + 6);
  big.setBold(true);
  ProductName->setFont(big);
  Version = new QLabel(QStr(VersionLine()), this);
  Version->setObjectName("Version");
  Copyright = new QLabel("#72831", this);
  Copyright->setObjectName("Copyright");
  Comments = new QLabel("#72832", this);
  Comments->setObjectName("Comments");
  Comments->setWordWrap(true);
  OKButton = new QPushButton("OK#72833", this);
  OKButton->setObjectName("OKButton");
  OKButton->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ProductName);
  layout->addWidget(Version);
  layout->addWidget(Copyright);
  layout->addWidget(Comments);
  layout->addWidget(OKButton, 0, Qt::AlignRight);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
  TranslateForm(this);
  KeepTitleWhole(this);
}

TDlgShowInfo1::TDlgShowInfo1(QWidget* owner) : QDialog(owner) {
  setObjectName("DlgShowInfo1");
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  OKBtn = new QPushButton("OK#72834", this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Memo1);
  layout->addWidget(OKBtn, 0, Qt::AlignRight);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  resize(560, 420);
  TranslateForm(this);
}

std::string ReadInfoText(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  if (!in) throw EFOpenError("Cannot open file \"" + fileName + "\".");
  std::ostringstream buffer;
  buffer << in.rdbuf();
  const std::string bytes = buffer.str();
  const QByteArray raw = QByteArray::fromStdString(bytes);
  // Bytes that are not valid UTF-8 decode to U+FFFD and so do not encode back to themselves: a
  // lone E4 returns as EF BF BD. Such a file is converted from the language's code page instead;
  // plain ASCII passes unchanged.
  if (QString::fromUtf8(raw).toUtf8() == raw) return bytes;
  return platform::ToUtf8(bytes, CodePageOfLanguage(CurrentLanguage()));
}

void ShowInfoDlg(QWidget* owner, const std::string& caption, const std::string& fileName) {
  // Declared outside the block so that the dialog outlives the wait cursor, which must be gone
  // before exec waits for the user. If ReadInfoText raises, both are released and nothing is
  // shown.
  std::unique_ptr<TDlgShowInfo1> dlg;
  {
    platform::WaitCursorScope hourglass;
    dlg = std::make_unique<TDlgShowInfo1>(owner);
    // Set after the constructor's TranslateForm call, so that call does not touch the caller's
    // caption.
    dlg->setWindowTitle(QStr(caption));
    dlg->Memo1->setPlainText(QStr(ReadInfoText(fileName)));
  }
  TDefaultCursorScope cursor;
  dlg->exec();
}
