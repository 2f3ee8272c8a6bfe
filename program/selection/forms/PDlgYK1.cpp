/*
 * Edits the accessories of a cooler through five check boxes that mirror choice_. Each click
 * changes choice_ first; for the tray and its defrost a rule function does this, and the boxes are
 * then redrawn from the result. OK applies the whole choice to both records, and a helper builds
 * and runs the dialog.
 */
#include "PDlgYK1.h"

#include <memory>

#include <QCheckBox>
#include <QVBoxLayout>

#include "UIForms.h"
#include "platform/Messages.h"

TDlgYKLisavarusteet1::TDlgYKLisavarusteet1(QWidget* owner, TInputRec& input, TDefRec& def)
    : TSelectionDialog(owner, "DlgYKLisavarusteet1", "Lisävarusteet#72939", true),
      input_(input),
      def_(def),
      choice_(FreeConvAccessoriesOf(input.Rakenne)) {
  auto box = [this](const char* caption, const char* name) {
    auto* b = new QCheckBox(caption, this);
    b->setObjectName(name);
    return b;
  };
  ChkBox_LohkoSulatus = box("#72942", "ChkBox_LohkoSulatus");
  ChkBox_Allas = box("#72943", "ChkBox_Allas");
  ChkBox_AllasSulatus = box("#72944", "ChkBox_AllasSulatus");
  ChkBox_Paisuntaventtiili = box("#72945", "ChkBox_Paisuntaventtiili");
  ChkBox_Kuivatuspatteri = box("#72946", "ChkBox_Kuivatuspatteri");
  auto* body = new QVBoxLayout(this);
  for (QCheckBox* b : {ChkBox_LohkoSulatus, ChkBox_Allas, ChkBox_AllasSulatus, ChkBox_Paisuntaventtiili,
                       ChkBox_Kuivatuspatteri}) {
    body->addWidget(b);
  }
  FinishLayout(body);
  const bool valve = FreeConvValveShown(input_);
  // Only the visibility changes: a hidden box keeps its value in choice_, and Apply still passes
  // that on.
  ChkBox_Paisuntaventtiili->setVisible(valve);
  ChkBox_Kuivatuspatteri->setVisible(valve);
  UpdateControls();

  connect(ChkBox_LohkoSulatus, &QCheckBox::clicked, this, [this](bool ticked) { choice_.BlockDefrost = ticked; });
  // The tray and its defrost depend on each other, so a click on one may change the flag of the
  // other. Redrawing all the boxes keeps the screen equal to choice_.
  connect(ChkBox_Allas, &QCheckBox::clicked, this, [this](bool ticked) {
    FreeConvTrayClick(choice_, ticked);
    UpdateControls();
  });
  connect(ChkBox_AllasSulatus, &QCheckBox::clicked, this, [this](bool ticked) {
    FreeConvTrayDefrostClick(choice_, ticked);
    UpdateControls();
  });
  connect(ChkBox_Paisuntaventtiili, &QCheckBox::clicked, this, [this](bool ticked) { choice_.Valve = ticked; });
  connect(ChkBox_Kuivatuspatteri, &QCheckBox::clicked, this, [this](bool ticked) { choice_.DryingCoil = ticked; });
}

void TDlgYKLisavarusteet1::UpdateControls() {
  // setChecked does not emit clicked, so this refresh cannot call the click handlers again.
  ChkBox_LohkoSulatus->setChecked(choice_.BlockDefrost);
  ChkBox_Allas->setChecked(choice_.Tray);
  ChkBox_AllasSulatus->setChecked(choice_.TrayDefrost);
  ChkBox_Paisuntaventtiili->setChecked(choice_.Valve);
  ChkBox_Kuivatuspatteri->setChecked(choice_.DryingCoil);
}

bool TDlgYKLisavarusteet1::Apply() {
  ApplyFreeConvAccessories(choice_, input_, def_);
  return true;
}

int ShowFreeConvAccessoryDlg(QWidget* owner, TInputRec& input, TDefRec& def) {
  // The pointer is declared outside the block so that the hourglass ends once the dialog is built,
  // before it is shown.
  std::unique_ptr<TDlgYKLisavarusteet1> dlg;
  {
    platform::WaitCursorScope hourglass;
    dlg = std::make_unique<TDlgYKLisavarusteet1>(owner, input, def);
  }
  TDefaultCursorScope cursor;
  return dlg->exec();
}
