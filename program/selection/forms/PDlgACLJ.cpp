/*
 * Lets the user tick fin spacings on a private copy of the record's set. A click passes through a
 * rule function that changes copy_, and UpdateControls then redraws the boxes from that copy, so
 * the boxes never hold state of their own. Apply checks the copy before it replaces the set in the
 * record.
 */
#include "PDlgACLJ.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

#include "PUIGlob.h"

TDlgACLamellijako::TDlgACLamellijako(QWidget* owner, TInputRec& input)
    : TSelectionDialog(owner, "DlgACLamellijako", "Lamellijako#71377", true), input_(input), copy_(input.LJakoSet) {
  ChkBox_Kaikki = new QCheckBox("Kaikki lamellijaot#71383", this);
  ChkBox_Kaikki->setObjectName("ChkBox_Kaikki");
  ChkBox_Automaattinen = new QCheckBox("Automaattinen#71384", this);
  ChkBox_Automaattinen->setObjectName("ChkBox_Automaattinen");
  auto* groups = new QGroupBox(this);
  groups->setObjectName("GroupBoxLJaot");
  auto* groupsLayout = new QVBoxLayout(groups);
  for (int32_t g = 0; g < FinSpacingGroupCount; ++g) {
    QCheckBox* box = new QCheckBox(QString("#%1").arg(FinSpacingGroupText(g)), groups);
    box->setObjectName(QString("ChkBox_LJako%1").arg(g + 1));
    groupsLayout->addWidget(box);
    GroupBoxes[static_cast<size_t>(g)] = box;
    // The group number g is captured by value, as the loop variable is gone when the click comes.
    // Redrawing afterwards also corrects a tick that the rule did not take into the copy.
    connect(box, &QCheckBox::clicked, this, [this, g](bool ticked) {
      FinSpacingGroupClick(copy_, g, ticked);
      UpdateControls();
    });
  }
  auto* body = new QVBoxLayout(this);
  body->addWidget(ChkBox_Kaikki);
  body->addWidget(groups);
  body->addWidget(ChkBox_Automaattinen);
  FinishLayout(body);
  ChkBox_Automaattinen->hide();
  ChkBox_Automaattinen->setEnabled(false);

  connect(ChkBox_Kaikki, &QCheckBox::clicked, this, [this](bool ticked) {
    FinSpacingAllClick(copy_, ticked);
    UpdateControls();
  });
  connect(ChkBox_Automaattinen, &QCheckBox::clicked, this, [this](bool ticked) {
    FinSpacingAutomaticClick(copy_, ticked);
    UpdateControls();
  });
  // Comes last because it needs all the boxes to exist.
  UpdateControls();
}

void TDlgACLamellijako::UpdateControls() {
  const TFinSpacingDisplay d = FinSpacingDisplay(copy_);
  ChkBox_Kaikki->setChecked(d.All);
  ChkBox_Automaattinen->setChecked(d.Automatic);
  for (size_t g = 0; g < GroupBoxes.size(); ++g) {
    GroupBoxes[g]->setChecked(d.Groups[g]);
    GroupBoxes[g]->setEnabled(d.GroupsEnabled);
  }
}

bool TDlgACLamellijako::Apply() {
  // Zero means no error; any other number is the text to show, and the record stays unchanged.
  if (const int32_t text = FinSpacingOKError(copy_)) {
    ShowErrorText(LangText(text));
    return false;
  }
  input_.LJakoSet = copy_;
  return true;
}
