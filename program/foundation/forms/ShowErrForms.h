#pragma once
// The error box of a numbered general error and the modal notes window.
#include <QDialog>

#include "PShowErr.h"
#include "PTypes.h"
#include "platform/Messages.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// Shows the message of the error (GeneralErrorMessage) in a message box of
// the given kind and buttons, with the default cursor meanwhile.
platform::MessageResult ShowGeneralError(const EKDGeneralError& error, platform::MessageKind kind,
                                         platform::MessageButtons buttons, int32_t helpContext);

// Pages through the notes; the hidden list (may be absent) belongs to the
// window that opened it and is changed by the two check boxes.
class TFormShowErrors : public QDialog {
  Q_OBJECT
 public:
  TFormShowErrors(QWidget* owner, TIntegerList* hidden, const TIntegerList& notes);

  QPlainTextEdit* Memo;
  QLabel* LNoteNumber;
  QPushButton* BtnShowNext;
  QPushButton* BtnShowPrevios;
  QPushButton* CancelBtn;
  QCheckBox* ChkBox_Hide;
  QCheckBox* ChkBox_ShowAll;

  const TNotesPager& Pager() const { return pager_; }

 private:
  void ShowCurrent();
  void ChkBox_HideClick();
  void ChkBox_ShowAllClick();

  TNotesPager pager_;
  bool updating_ = false;  // set while the window itself sets the boxes
};

// Opens the notes window modally (hourglass while it is built, default
// cursor while shown) and returns its result; without a visible note no
// window opens and the result is QDialog::Rejected. The notes of a window
// (owner, may be none) stand over it, in one place each time:
// centred across it, under `below` where given (a control of the owner
// whose lower edge ends what stays in sight, see PlaceOnOwnersScreen),
// else centred over it, and wholly on the screen; once closed, they hand
// it back the front and the focus, so that it never drops behind another
// window.
int ShowErrors(const TIntegerList& notes, TIntegerList* hidden, QWidget* owner = nullptr,
               const QWidget* below = nullptr);
