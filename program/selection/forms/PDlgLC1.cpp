/*
 * Offers five ways to relax the criteria after a run without results. Choice turns the ticks into
 * a plain structure, and Apply hands that to ApplyNoAlternatives, which works on both records. The
 * dialog itself holds no rule about what a tick changes.
 */
#include "PDlgLC1.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDlgLC_EiVaihtoehtoja1::TDlgLC_EiVaihtoehtoja1(QWidget* owner, TInputRec& input, TDefRec& def)
    : TSelectionDialog(owner, "DlgLC_EiVaihtoehtoja1", "Ei vaihtoehtoja#71021", true), input_(input), def_(def) {
  auto* explain = new QLabel("#71053", this);
  explain->setObjectName("LSelitys");
  explain->setWordWrap(true);
  ChkBox_Toleranssit = new QCheckBox("#71028", this);
  ChkBox_Toleranssit->setObjectName("ChkBox_Toleranssit");
  ChkBox_KaikkiSarjat = new QCheckBox("#71030", this);
  ChkBox_KaikkiSarjat->setObjectName("ChkBox_KaikkiSarjat");
  ChkBox_BTuotteet = new QCheckBox("#71032", this);
  ChkBox_BTuotteet->setObjectName("ChkBox_BTuotteet");
  ChkBox_KaikkiLJaot = new QCheckBox("#71033", this);
  ChkBox_KaikkiLJaot->setObjectName("ChkBox_KaikkiLJaot");
  ChkBox_Sahkoverkko = new QCheckBox("#71034", this);
  ChkBox_Sahkoverkko->setObjectName("ChkBox_Sahkoverkko");
  OKBtn->setText("Valitse uudestaan#71024");
  auto* body = new QVBoxLayout(this);
  body->addWidget(explain);
  // Everything starts ticked, so pressing OK at once asks for all five changes; the user unticks
  // what should stay as it was.
  for (QCheckBox* box : {ChkBox_Toleranssit, ChkBox_KaikkiSarjat, ChkBox_BTuotteet, ChkBox_KaikkiLJaot, ChkBox_Sahkoverkko}) {
    box->setChecked(true);
    body->addWidget(box);
  }
  FinishLayout(body);
}

TNoAlternativesChoice TDlgLC_EiVaihtoehtoja1::Choice() const {
  TNoAlternativesChoice c;
  c.LargeTolerances = ChkBox_Toleranssit->isChecked();
  c.AllSeries = ChkBox_KaikkiSarjat->isChecked();
  c.BProducts = ChkBox_BTuotteet->isChecked();
  c.AllFinSpacings = ChkBox_KaikkiLJaot->isChecked();
  c.DefaultNetwork = ChkBox_Sahkoverkko->isChecked();
  return c;
}

bool TDlgLC_EiVaihtoehtoja1::Apply() {
  // The rule works on local copies, so if it throws, neither of the caller's records has been
  // changed by half.
  TInputRec input = input_;
  TDefRec def = def_;
  ApplyNoAlternatives(Choice(), input, def);
  input_ = input;
  def_ = def;
  return true;
}
