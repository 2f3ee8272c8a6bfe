// The chosen line of every selection window's list, driven with the keys
// and the mouse as the user drives it over the sample catalogue: the
// counter beside the list names the current line after each key and click,
// and Show unit opens the very unit it names.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../../foundation/forms/tests/FormsTestSupport.h"
#include "../../tests/SelectionDuties.h"
#include "NumEdit.h"
#include "PEvSelF1.h"
#include "PLCSelF1.h"
#include "PLCSelF1Rules.h"
#include "SelectionFormsTestSupport.h"
#include "UIForms.h"

namespace {

// One window with a duty that lists several units.
struct TListedWindow {
  const char* Name;
  std::function<std::unique_ptr<TSelectionWindow>()> Make;
  // Enters the duty into the shown window.
  std::function<void(TSelectionWindow&)> Duty;
};

// A one-phase duty of the mode (seltest::OnePhaseDuty) over the series,
// shown in the window's fields as the user would have typed it.
void OnePhaseDuty(TSelectionWindow& window, int32_t mode, int32_t series) {
  auto& w = static_cast<TFormLJValinta1&>(window);
  seltest::OnePhaseDuty(mode, w.InputRec(), w.DefRec());
  w.DefRec().SarjaSet = TSarjaSet{series};
  w.DefRec().LaskTapa = 1;
  // A defrost is chosen: the cold duties open no accessory dialog first.
  w.InputRec().Rakenne.LohkoSulatus = 1;
  for (TNumEdit* e : {w.EdNum_P_haluttu, w.EdNum_T1_i, w.EdNum_RH1_i, w.EdNum_T1_p, w.EdNum_T2_p, w.EdNum_Max_dp_p,
                      w.EdNum_LiuosPitoisuus, w.EdNum_Max_Lp})
    e->SetValue(lcsel::FieldValue(e->Tag, w.InputRec()));
}

// A two-phase duty typed into the fields: capacity, air, humidity and the
// refrigerant temperature, over the series; an evaporator has a defrost
// chosen, so that its cold duty opens no accessory dialog first.
void TwoPhaseDuty(TSelectionWindow& window, int32_t series, const char* capacity, const char* air,
                  const char* refrigerant) {
  auto& w = static_cast<TForm2fValinta1&>(window);
  TwoPhaseSampleSeries(w.FDefRec, w.FInputRec, series);
  if (w.Mode() == 1) w.FInputRec.Rakenne.LohkoSulatus = 1;
  w.FInputRec.AaniTarkastelu = false;
  w.CheckBox_ACAaniTarkastelu->setChecked(w.Mode() == 0);
  Type(w.EdNum_P_haluttu, capacity);
  Type(w.EdNum_T1_i, air);
  if (w.Mode() != 1) Type(w.EdNum_RH1_i, "85");
  Type(w.EdNum_T_refr, refrigerant);
}

// Closes every modal dialog that opens while it lives and keeps its class.
class TUnexpectedDialogs {
 public:
  TUnexpectedDialogs() {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        Seen.push_back(modal->metaObject()->className());
        modal->close();
      }
    });
    timer_.start();
  }
  std::vector<std::string> Seen;

 private:
  QTimer timer_;
};

class SelectionListLine : public TSampleCatalogueTest {
 protected:
  void SetUp() override {
    TSampleCatalogueTest::SetUp();
    TOnePhaseOpeners one;
    one.ResultWindow = [this](QWidget*, int32_t, TResultRec1& rec) { opened.push_back(rec.ValintaRec.TyyppiStr.Str()); };
    SetOnePhaseOpeners(std::move(one));
    TTwoPhaseOpeners two;
    two.ResultWindow = [this](QWidget*, int32_t, TResultRec1& rec) { opened.push_back(rec.ValintaRec.TyyppiStr.Str()); };
    SetTwoPhaseOpeners(std::move(two));
  }
  void TearDown() override {
    SetOnePhaseOpeners({});
    SetTwoPhaseOpeners({});
    TSampleCatalogueTest::TearDown();
  }

  std::vector<std::string> opened;  // the designations the result windows got
  TCapturedMessages messages;
};

// Whether the line of the window's list names the unit of that designation.
bool LineNames(const TSelectionWindow& w, int row, const std::string& designation) {
  return w.ListBoxValitut->item(row)->text().startsWith(QStr(designation) + ' ');
}

TEST_F(SelectionListLine, TheCounterNamesTheLineTheKeysOrTheMouseMadeCurrentAndShowUnitOpensIt) {
  const TListedWindow windows[] = {
      {"liquid cooler", [] { return std::make_unique<TFormLJValinta1>(nullptr, 0); },
       [](TSelectionWindow& w) { OnePhaseDuty(w, 0, 22); }},
      {"indirect air cooler", [] { return std::make_unique<TFormLJValinta1>(nullptr, 1); },
       [](TSelectionWindow& w) { OnePhaseDuty(w, 1, 14); }},
      {"free-convection indirect cooler", [] { return std::make_unique<TFormLJValinta1>(nullptr, 2); },
       [](TSelectionWindow& w) { OnePhaseDuty(w, 2, 59); }},
      {"condenser", [] { return std::make_unique<TForm2fValinta1>(nullptr, 0); },
       [](TSelectionWindow& w) { TwoPhaseDuty(w, 18, "100", "25", "40"); }},
      {"evaporator", [] { return std::make_unique<TForm2fValinta1>(nullptr, 1); },
       [](TSelectionWindow& w) { TwoPhaseDuty(w, 9, "2.5", "0", "-10"); }},
      {"free-convection DX cooler", [] { return std::make_unique<TForm2fValinta1>(nullptr, 2); },
       [](TSelectionWindow& w) { TwoPhaseDuty(w, 58, "0.8", "5", "-2"); }},
  };
  for (const TListedWindow& c : windows) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<TSelectionWindow> w = c.Make();
    w->show();
    c.Duty(*w);
    TUnexpectedDialogs dialogs;
    QTest::mouseClick(w->SBtnValitse, Qt::LeftButton);
    EXPECT_EQ(dialogs.Seen, std::vector<std::string>{});
    const int n = w->ListBoxValitut->count();
    ASSERT_GE(n, 3) << (messages.Messages.empty() ? "" : messages.Messages.front().text);
    const QString of = "/" + QString::number(n);
    QListWidget* list = w->ListBoxValitut;
    list->setFocus();
    EXPECT_EQ(w->LValittuNum->text(), "1" + of);

    // Each key moves the line, and the counter with it.
    const struct {
      Qt::Key key;
      int row;
    } keys[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_End, n - 1}, {Qt::Key_Up, n - 2}, {Qt::Key_Home, 0}};
    for (const auto& k : keys) {
      QTest::keyClick(list, k.key);
      ASSERT_EQ(list->currentRow(), k.row) << k.key;
      EXPECT_EQ(w->LValittuNum->text(), QString::number(k.row + 1) + of) << k.key;
    }
    QTest::keyClick(list, Qt::Key_PageDown);
    ASSERT_GT(list->currentRow(), 0);
    EXPECT_EQ(w->LValittuNum->text(), QString::number(list->currentRow() + 1) + of);

    // Show unit opens the line the counter names.
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_Down);
    opened.clear();
    QTest::mouseClick(w->BtnNaytaLaite, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(LineNames(*w, 1, opened[0])) << opened[0];
    EXPECT_FALSE(LineNames(*w, 0, opened[0]) && LineNames(*w, 2, opened[0])) << "the lines name different units";
    EXPECT_EQ(w->LValittuNum->text(), "2" + of);

    // A click on a line does the same as the keys.
    const QPoint third = list->visualItemRect(list->item(2)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third);
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(w->LValittuNum->text(), "3" + of);
  }
  EXPECT_TRUE(messages.Messages.empty()) << messages.Messages.front().text;
}

}  // namespace
