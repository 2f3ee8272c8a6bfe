/*
 * Lets the user pick three sort keys, one combo box per level. Each pick changes a private copy of
 * the definition record, after which all three boxes are rebuilt from it, because the choice at
 * one level can affect what the others show. OK writes the copy to the caller's record.
 */
#include "PDlgLaj1.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "PUIGlob.h"
#include "UIForms.h"

TDlgLajitteluTapa::TDlgLajitteluTapa(QWidget* owner, const int8_t* digits, TDefRec& def, const TInputRec&)
    : TSelectionDialog(owner, "DlgLajitteluTapa", "Lajittelujärjestys#70731", false),
      digits_(digits),
      def_(def),
      copy_(def),
      offered_(OfferedSortKinds(CurrentLanguage())) {
  const char* names[] = {"CBox_Laj1", "CBox_Laj2", "CBox_Laj3"};
  auto* form = new QFormLayout;
  for (size_t i = 0; i < combos_.size(); ++i) {
    combos_[i] = new QComboBox(this);
    combos_[i]->setObjectName(names[i]);
    form->addRow(new QLabel(QString("#%1").arg(71050 + static_cast<int>(i)), this), combos_[i]);
  }
  CBox_Laj1 = combos_[0];
  CBox_Laj2 = combos_[1];
  CBox_Laj3 = combos_[2];
  auto* body = new QVBoxLayout(this);
  body->addLayout(form);
  FinishLayout(body);

  Fill();
  for (size_t i = 0; i < combos_.size(); ++i) {
    const int32_t level = static_cast<int32_t>(i) + 1;
    connect(combos_[i], &QComboBox::activated, this, [this, level](int index) { Choose(level, index); });
  }
}

void TDlgLajitteluTapa::Fill() {
  boxes_ = BuildSortBoxes(copy_, offered_, digits_);
  for (size_t i = 0; i < combos_.size(); ++i) {
    const QSignalBlocker block(combos_[i]);
    combos_[i]->clear();
    // Labels start at index 3, so kind 0 shows GeneralLabels[3] and kind 2 shows GeneralLabels[5].
    for (int32_t kind : boxes_.Kinds[i]) combos_[i]->addItem(QStr(GeneralLabels[static_cast<size_t>(3 + kind)]), kind);
    combos_[i]->setCurrentIndex(boxes_.Index[i]);
  }
}

void TDlgLajitteluTapa::Choose(int32_t level, int32_t index) {
  // The index is a position in the list that Fill last showed, not a sort kind. The reference
  // points into boxes_, which Fill replaces, so it must not be used after that call.
  const auto& kinds = boxes_.Kinds[static_cast<size_t>(level - 1)];
  if (index < 0 || index >= static_cast<int32_t>(kinds.size())) return;
  ChooseSortKind(copy_, level, kinds[static_cast<size_t>(index)], digits_);
  Fill();
}

bool TDlgLajitteluTapa::Apply() {
  def_ = copy_;
  return true;
}
