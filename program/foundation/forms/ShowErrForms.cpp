/*
 * Shows a general error in a message box, and numbered notes in a modal dialog. The pager holds
 * the state: the dialog's handlers pass clicks to it, and ShowCurrent copies its answers back into
 * the controls. ShowErrors builds and places the dialog, runs it, and frees it before the owner's
 * window is brought forward.
 */
#include "ShowErrForms.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "UIForms.h"

platform::MessageResult ShowGeneralError(const EKDGeneralError& error, platform::MessageKind kind,
                                         platform::MessageButtons buttons, int32_t /*helpContext*/) {
  const std::string text = GeneralErrorMessage(error);
  TDefaultCursorScope cursor;
  return platform::ShowMessage(ApplicationTitle(), text, kind, buttons);
}

TFormShowErrors::TFormShowErrors(QWidget* owner, TIntegerList* hidden, const TIntegerList& notes)
    : QDialog(owner), pager_(notes, hidden) {
  setObjectName("FormShowErrors");
  setWindowTitle("Huomautukset#72947");
  Memo = new QPlainTextEdit(this);
  Memo->setObjectName("Memo1");
  Memo->setReadOnly(true);
  LNoteNumber = new QLabel(this);
  LNoteNumber->setObjectName("LNoteNumber");
  BtnShowPrevios = new QPushButton("<#72952", this);
  BtnShowPrevios->setObjectName("BtnShowPrevios");
  BtnShowNext = new QPushButton(">#72951", this);
  BtnShowNext->setObjectName("BtnShowNext");
  CancelBtn = new QPushButton("Sulje#72950", this);
  CancelBtn->setObjectName("CancelBtn");
  ChkBox_Hide = new QCheckBox("#72953", this);
  ChkBox_Hide->setObjectName("ChkBox_Hide");
  ChkBox_ShowAll = new QCheckBox("#72954", this);
  ChkBox_ShowAll->setObjectName("ChkBox_ShowAll");

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BtnShowPrevios);
  buttons->addWidget(LNoteNumber);
  buttons->addWidget(BtnShowNext);
  buttons->addStretch();
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Memo);
  layout->addWidget(ChkBox_Hide);
  layout->addWidget(ChkBox_ShowAll);
  layout->addLayout(buttons);
  resize(460, 260);

  // Has to follow the making of the controls, since it walks the form's children, and comes before
  // ShowCurrent, so that only the captions set above are looked up and not the text of a note or
  // the counter.
  TranslateForm(this);
  // Without a hidden list there is nothing for the two boxes to change.
  if (!pager_.HasHiddenList()) {
    ChkBox_Hide->hide();
    ChkBox_ShowAll->hide();
  }
  connect(BtnShowNext, &QPushButton::clicked, this, [this] {
    pager_.Next();
    ShowCurrent();
  });
  connect(BtnShowPrevios, &QPushButton::clicked, this, [this] {
    pager_.Previous();
    ShowCurrent();
  });
  // Gives the same result as ShowErrors returns when no window opens, so a caller cannot tell the
  // two apart by it.
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(ChkBox_Hide, &QCheckBox::toggled, this, [this] { ChkBox_HideClick(); });
  connect(ChkBox_ShowAll, &QCheckBox::toggled, this, [this] { ChkBox_ShowAllClick(); });
  ShowCurrent();
}

void TFormShowErrors::ShowCurrent() {
  // setChecked emits toggled as a user's click does; without the flag the handlers would take this
  // refresh for a choice and write it back to the pager.
  updating_ = true;
  QStringList lines;
  for (const std::string& line : pager_.MemoLines()) lines << QStr(line);
  Memo->setPlainText(lines.join('\n'));
  ChkBox_ShowAll->setChecked(pager_.ShowAllChecked());
  ChkBox_ShowAll->setEnabled(pager_.ShowAllEnabled());
  ChkBox_Hide->setChecked(pager_.HideChecked());
  LNoteNumber->setText(QStr(pager_.CounterText()));
  BtnShowNext->setEnabled(pager_.NextEnabled());
  BtnShowPrevios->setEnabled(pager_.PreviousEnabled());
  updating_ = false;
}

void TFormShowErrors::ChkBox_HideClick() {
  if (updating_) return;
  pager_.SetHide(ChkBox_Hide->isChecked());
  // Hiding a note can change what the other box should show, so that box alone is refreshed; the
  // note and its counter stay as they are.
  updating_ = true;
  ChkBox_ShowAll->setChecked(pager_.ShowAllChecked());
  ChkBox_ShowAll->setEnabled(pager_.ShowAllEnabled());
  updating_ = false;
}

void TFormShowErrors::ChkBox_ShowAllClick() {
  // Only ticking the box acts; clearing it leaves the pager as it is.
  if (updating_ || !ChkBox_ShowAll->isChecked()) return;
  pager_.ShowAll();
  ShowCurrent();
}

int ShowErrors(const TIntegerList& notes, TIntegerList* hidden, QWidget* owner, const QWidget* below) {
  if (!AnyVisibleNote(notes, hidden)) return QDialog::Rejected;
  // The owner may be a control inside a window; its top-level window becomes the parent, is used
  // for the placing and is raised at the end.
  QWidget* window = owner ? owner->window() : nullptr;
  std::unique_ptr<TFormShowErrors> form;
  {
    platform::WaitCursorScope hourglass;
    form = std::make_unique<TFormShowErrors>(window, hidden, notes);
    // Placed by the program, not by the window system's guess of where its
    // owner stands: at its size once its layout has taken its texts.
    form->layout()->activate();
    if (window) PlaceOnOwnersScreen(form.get(), below);
  }
  int result = QDialog::Rejected;
  {
    TDefaultCursorScope cursor;
    result = form->exec();
  }
  form.reset();
  // The window may have been hidden while the dialog ran its own event loop; then it is left so.
  if (window && window->isVisible()) {
    window->raise();
    window->activateWindow();
  }
  return result;
}
