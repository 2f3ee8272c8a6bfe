#pragma once
// The about box and the text-file viewer.
#include <string>

#include <QDialog>

#include "PTypes.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutBox(QWidget* owner = nullptr);
  QLabel* ProductName;
  QLabel* Version;
  QLabel* Copyright;
  QLabel* Comments;
  QPushButton* OKButton;
};

class TDlgShowInfo1 : public QDialog {
  Q_OBJECT
 public:
  explicit TDlgShowInfo1(QWidget* owner = nullptr);
  QPlainTextEdit* Memo1;
  QPushButton* OKBtn;
};

// A file that cannot be opened.
class EFOpenError : public Exception {
 public:
  using Exception::Exception;
};

// The lines of a text file in UTF-8 (a file that is not UTF-8 is read in
// the language's code page); raises EFOpenError when it cannot be opened.
std::string ReadInfoText(const std::string& fileName);
// Shows the text file in TDlgShowInfo1 with the caption, modally.
void ShowInfoDlg(QWidget* owner, const std::string& caption, const std::string& fileName);
