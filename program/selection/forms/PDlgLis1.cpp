/*
 * Shows the defrost methods as radio buttons, with two check boxes for the heater and the
 * obligatory choice. The state lives in choice_, taken from both records when the dialog is built;
 * clicks on the defrost buttons and the heater update it at once. The obligatory box is read only
 * on OK, when the whole choice goes into the caller's records.
 */
#include "PDlgLis1.h"

#include <memory>

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "UIForms.h"
#include "platform/Messages.h"

TDlgLisavarusteet1::TDlgLisavarusteet1(QWidget* owner, TInputRec& input, TDefRec& def)
    : TSelectionDialog(owner, "DlgLisavarusteet1", "Lisävarusteet#72873", true),
      input_(input),
      def_(def),
      choice_(AccessoryChoiceOf(input, def)) {
  NoteBook = new QTabWidget(this);
  NoteBook->setObjectName("NoteBook");
  auto* page = new QWidget;
  page->setObjectName("PageSulatus");
  NoteBook->addTab(page, "Sulatus#72874");
  auto* group = new QGroupBox("Sulatustapa#72875", page);
  group->setObjectName("GroupBoxSulatus");
  auto* groupLayout = new QVBoxLayout(group);
  for (int32_t code = 0; code < DefrostCodeCount; ++code) {
    auto* button = new QRadioButton(QString("#%1").arg(DefrostButtonText(code)), group);
    button->setObjectName(QString("RBtn_Sulatus%1").arg(code + 1));
    // A hint number of 0 means that the button gets no tooltip.
    if (const int32_t hint = DefrostHintText(code)) button->setToolTip(QString("#%1").arg(hint));
    groupLayout->addWidget(button);
    DefrostButtons[static_cast<size_t>(code)] = button;
  }
  ChkBox_PuhAukkoLammitin = new QCheckBox("#72886", page);
  ChkBox_PuhAukkoLammitin->setObjectName("ChkBox_PuhAukkoLammitin");
  ChkBox_ObligatoryDefrost = new QCheckBox("#72876", page);
  ChkBox_ObligatoryDefrost->setObjectName("ChkBox_ObligatoryDefrost");
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->addWidget(group);
  pageLayout->addWidget(ChkBox_PuhAukkoLammitin);
  pageLayout->addWidget(ChkBox_ObligatoryDefrost);
  auto* body = new QVBoxLayout(this);
  body->addWidget(NoteBook);
  FinishLayout(body);

  // PendingDefrost is used directly as an index, so it must lie from 0 to DefrostCodeCount - 1.
  DefrostButtons[static_cast<size_t>(choice_.PendingDefrost)]->setChecked(true);
  ChkBox_PuhAukkoLammitin->setChecked(HeaterTicked(choice_));
  ChkBox_ObligatoryDefrost->setChecked(choice_.Obligatory);
  for (int32_t code = 0; code < DefrostCodeCount; ++code) {
    // The clicked signal comes only from the user, so the setChecked calls above could not alter
    // choice_.
    connect(DefrostButtons[static_cast<size_t>(code)], &QRadioButton::clicked, this,
            [this, code] { choice_.PendingDefrost = code; });
  }
  connect(ChkBox_PuhAukkoLammitin, &QCheckBox::clicked, this, [this](bool ticked) { HeaterClick(choice_, ticked); });
}

bool TDlgLisavarusteet1::Apply() {
  choice_.Obligatory = ChkBox_ObligatoryDefrost->isChecked();
  ApplyAccessoryChoice(choice_, input_, def_);
  return true;
}

int ShowAccessoryDlg(QWidget* owner, TInputRec& input, TDefRec& def) {
  // Declared outside the block so that the dialog outlives the hourglass, which ends before exec.
  // The cursor scope below is destroyed first, then the dialog.
  std::unique_ptr<TDlgLisavarusteet1> dlg;
  {
    platform::WaitCursorScope hourglass;
    dlg = std::make_unique<TDlgLisavarusteet1>(owner, input, def);
  }
  TDefaultCursorScope cursor;
  return dlg->exec();
}
