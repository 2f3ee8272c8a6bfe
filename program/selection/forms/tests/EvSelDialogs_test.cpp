// The two-phase tolerance and other-refrigerant dialogs driven as the user
// drives them: they show the record, a value out of range keeps the dialog
// open with the record untouched, OK writes back, Cancel writes nothing.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "../../../foundation/forms/tests/FormsTestSupport.h"
#include "../../../foundation/tests/TableTextSource.h"
#include "NumEdit.h"
#include "PDlgEvTo.h"
#include "PDlgMuuR.h"
#include "PUIGlob.h"
#include "platform/Locale.h"

namespace {

// The constructor body runs after both members are built, so the binding's source exists when the
// texts are added. Each test creates its scope before any dialog, and the point as decimal
// separator keeps typed values such as "0.93" independent of the machine's locale.
struct TScope {
  TScope() {
    platform::SetDecimalSeparator('.');
    // Takes a field's name and its two limits: with text 10651 a refused low factor reads "Lowest:
    // 0.01 .. 10.00".
    binding.Source->Add(12005, "%s: %s .. %s");
    binding.Source->Add(10651, "Lowest");
    binding.Source->Add(10653, "Excess");
    binding.Source->Add(10654, "Highest above lowest");
    binding.Source->Add(72238, "Ratio");
  }
  TTextBindingScope binding{""};
  TCapturedMessages messages;
};

void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

void Type(QLineEdit* field, const char* text) {
  // Key clicks insert into the text already there, so without the clear "0.8" would be added to
  // the old value.
  field->clear();
  QTest::keyClicks(field, text);
}

}  // namespace

TEST(TDlg2fValintaToleranssit, TheSoundExcessNamesItsUnit) {
  TScope scope;
  scope.binding.Source->Add(FirstUnitText + static_cast<int32_t>(TUnit::Decibel), "decibels");
  TDefRec def;
  TDlg2fValintaToleranssit dlg(nullptr, def);
  dlg.show();
  auto* unit = dlg.findChild<QLabel*>("LdMaxLpYksikko");
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->text(), "decibels");
  EXPECT_TRUE(unit->isVisible());
  // Beside its field, after it.
  const QRect field = dlg.EdNum_dMax_Lp->geometry();
  // Both rectangles are relative to the parent widget, so the comparison holds while label and
  // field share one parent.
  EXPECT_GE(unit->geometry().left(), field.right());
  // The vertical spans overlap, which means the same row without demanding equal heights or tops.
  EXPECT_TRUE(unit->geometry().top() < field.bottom() && field.top() < unit->geometry().bottom());
}

TEST(TDlg2fValintaToleranssit, WritesTheFactorsAndSoundExcessOnlyOnAGoodOK) {
  TScope scope;
  TDefRec def;
  def.DTeho_alas = 0.93;
  def.DTeho_ylos = 1.2;
  def.DMax_Lp = 3;
  // No field is typed for this value; it is set so that the check after OK can show it was left
  // alone.
  def.DT2_p_ylos = 1.5;
  TDlg2fValintaToleranssit dlg(nullptr, def);
  dlg.show();
  EXPECT_EQ(dlg.EdNum_kP_ala->text(), "0.93");
  EXPECT_EQ(dlg.EdNum_kP_yla->text(), "1.20");
  EXPECT_EQ(dlg.EdNum_dMax_Lp->text(), "3");

  struct Case {
    const char *low, *high, *excess, *message;
    QWidget* focus;
  };
  // Each row breaks one rule: 0 is below 0.01, 6 is above 5, and 1.1 against 1.1 shows that equal
  // factors are refused too.
  const Case refused[] = {
      {"0", "1.2", "3", "Lowest: 0.01 .. 10.00", dlg.EdNum_kP_ala},
      {"0.9", "1.2", "6", "Excess: 0.00 .. 5.00", dlg.EdNum_dMax_Lp},
      {"1.1", "1.1", "3", "Highest above lowest", dlg.EdNum_kP_ala},
  };
  size_t shown = 0;
  for (const Case& c : refused) {
    Type(dlg.EdNum_kP_ala, c.low);
    Type(dlg.EdNum_kP_yla, c.high);
    Type(dlg.EdNum_dMax_Lp, c.excess);
    // With the focus starting on OK, it can be on the expected field afterwards only if the
    // refusal moved it there.
    dlg.OKBtn->setFocus();
    Click(dlg.OKBtn);
    // Exactly one new message per refused click; stopping here also keeps back() off an empty
    // list.
    ASSERT_EQ(scope.messages.Messages.size(), ++shown);
    EXPECT_EQ(scope.messages.Messages.back().text, c.message);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.focusWidget(), c.focus) << c.message;
    EXPECT_EQ(def.DTeho_alas, 0.93);
    EXPECT_EQ(def.DMax_Lp, 3);
  }
  Type(dlg.EdNum_kP_ala, "0.8");
  Type(dlg.EdNum_kP_yla, "1.35");
  // 5 is the upper limit itself and is accepted.
  Type(dlg.EdNum_dMax_Lp, "5");
  Click(dlg.OKBtn);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_DOUBLE_EQ(def.DTeho_alas, 0.8);
  EXPECT_DOUBLE_EQ(def.DTeho_ylos, 1.35);
  EXPECT_EQ(def.DMax_Lp, 5);
  EXPECT_EQ(def.DT2_p_ylos, 1.5);

  TDlg2fValintaToleranssit cancelled(nullptr, def);
  cancelled.show();
  Type(cancelled.EdNum_kP_ala, "0.5");
  Click(cancelled.CancelBtn);
  EXPECT_DOUBLE_EQ(def.DTeho_alas, 0.8);
}

TEST(TDlgKylmaAineenTehosuhde, StoresNameAndRatioAndRefusesARatioOutOfRange) {
  TScope scope;
  TValiaineRec fluid;
  fluid.MuuAine.M_Nimi = "R1234yf";
  fluid.MuuAine.M_p_c = 0.85;
  {
    TDlgKylmaAineenTehosuhde dlg(nullptr, fluid);
    dlg.show();
    EXPECT_EQ(dlg.Ed_nimi->text(), "R1234yf");
    EXPECT_EQ(dlg.EdNum_k->text(), "0.850");
    // This name is good, yet it must not reach the record while the ratio beside it, 12 against a
    // limit of 10.0, is refused.
    Type(dlg.Ed_nimi, "R452A");
    Type(dlg.EdNum_k, "12");
    Click(dlg.OKBtn);
    ASSERT_EQ(scope.messages.Messages.size(), 1u);
    EXPECT_EQ(scope.messages.Messages[0].text, "Ratio: 0.001 .. 10.0");
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.focusWidget(), dlg.EdNum_k);
    EXPECT_EQ(fluid.MuuAine.M_Nimi, "R1234yf");
    // Only the ratio is retyped; the name field still holds R452A, which the second OK stores.
    Type(dlg.EdNum_k, "1.125");
    Click(dlg.OKBtn);
    EXPECT_FALSE(dlg.isVisible());
  }
  EXPECT_EQ(fluid.MuuAine.M_Nimi, "R452A");
  EXPECT_DOUBLE_EQ(fluid.MuuAine.M_p_c, 1.125);

  // The modal opening counts OK only; a name is cut to 31 characters.
  QTimer::singleShot(0, [] {
    // EditOtherRefrigerant blocks while its dialog is open, so this callback is queued beforehand
    // and runs inside the dialog's event loop.
    auto* dlg = qobject_cast<TDlgKylmaAineenTehosuhde*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    Type(dlg->Ed_nimi, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    dlg->CancelBtn->click();
  });
  EXPECT_FALSE(EditOtherRefrigerant(nullptr, fluid));
  EXPECT_EQ(fluid.MuuAine.M_Nimi, "R452A");
  QTimer::singleShot(0, [] {
    auto* dlg = qobject_cast<TDlgKylmaAineenTehosuhde*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    Type(dlg->Ed_nimi, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    dlg->OKBtn->click();
  });
  EXPECT_TRUE(EditOtherRefrigerant(nullptr, fluid));
  // Of the 36 characters typed, the 26 letters and the first five digits remain, 31 in all.
  EXPECT_EQ(fluid.MuuAine.M_Nimi, "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234");
}
