// The rating dialogs driven as the user drives them, on units chosen by real
// selections over the sample catalogue: the fields show the case, a
// calculation at new inlet temperatures opens the result window on the
// re-rated unit (the same unit a plain rating gives), a value outside its
// limits or a wrong temperature order is shown, and the result windows
// close with the dialog.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../../foundation/forms/tests/FormsTestSupport.h"
#include "../../tests/RatingCaseFixtures.h"
#include "../../tests/SmallCatalogue.h"
#include "GlossaTextSource.h"
#include "Glossa.h"
#include "KdTestEnv.h"
#include "NumEdit.h"
#include "NumEditRules.h"
#include "PEvSimF1.h"
#include "PLCSimF1.h"
#include "PUIGlob.h"
#include "SelectionFormsTestSupport.h"
#include "UIForms.h"
#include "platform/Locale.h"

namespace fs = std::filesystem;
using namespace ratingfix;

namespace {

// The digits of a decimal text from its first non-zero one: "0.04700" and
// "12.50" have four.
size_t SignificantDigits(const std::string& text) {
  std::string digits;
  for (char c : text) {
    if (c >= '0' && c <= '9') digits += c;
  }
  const size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? 0 : digits.size() - first;
}

class RatingDialogs : public TSampleCatalogueTest {
 protected:
  RatingDialogs() : TSampleCatalogueTest(false) {}
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kdtest::ProgramDir() + "/AkDatab.DDX")) << kdtest::ProgramDir();
    TSampleCatalogueTest::SetUp();
    InstallApplicationExceptionHandler();
  }

  // The texts of the messages shown since the last call.
  std::vector<std::string> TakeMessages() {
    std::vector<std::string> texts;
    for (const platform::Message& m : messages.Messages) texts.push_back(m.text);
    messages.Messages.clear();
    return texts;
  }

  // Every result window the dialog opened, with a copy of its record.
  struct TOpened {
    std::vector<std::unique_ptr<TResultRec1>> Records;
    std::vector<bool> AirCooler;
    std::vector<QPointer<QWidget>> Windows;
    void Open(QWidget* owner, const TResultRec1& rec, bool airCooler) {
      auto copy = std::make_unique<TResultRec1>();
      CopyResultRec1(rec, *copy);
      Records.push_back(std::move(copy));
      AirCooler.push_back(airCooler);
      auto* window = new QWidget(owner, Qt::Window);
      window->show();
      Windows.push_back(window);
    }
  };

  TCapturedMessages messages;
  TQuietHost Host;
  TInputRec In;
  TDefRec Def;
};

TEST_F(RatingDialogs, OnePhaseDialogRatesTheUnitAtTheTypedConditions) {
  OnePhaseDuty(0, In, Def);
  TChosen pick;
  ASSERT_TRUE(ChooseFirst(SelectOnePhase(Host, 0, 22, In, Def), In, Def, pick));
  TResultRec1& chosen = pick.Case;

  TOpened opened;
  auto dialog = std::make_unique<TDlg1f_Simulointi>(
      nullptr, chosen, false, [&opened](QWidget* owner, const TResultRec1& rec, bool air) { opened.Open(owner, rec, air); });
  TDlg1f_Simulointi& d = *dialog;
  d.show();
  EXPECT_EQ(d.windowTitle().toStdString(), LangText(71627));
  EXPECT_EQ(d.LLaite->text().toStdString(), chosen.TyyppiNimi1);
  EXPECT_EQ(d.EdNum_T1_i->text().toStdString(), "25.0");
  EXPECT_EQ(d.EdNum_RH1_i->text().toStdString(), "40");
  EXPECT_EQ(d.EdNum_T1_p->text().toStdString(), "40.0");
  // The unit's own flow in l/s with four significant digits and at least
  // two decimals ("0.04700", "12.50", "123.45"), reading back as the flow to
  // half its last digit.
  const double ownFlow = chosen.ValintaRec.QV_p * 1000;
  const std::string flowText = d.EdNum_qV_p->text().toStdString();
  const size_t point = flowText.find('.');
  ASSERT_NE(point, std::string::npos) << flowText;
  const size_t decimals = flowText.size() - point - 1;
  EXPECT_GE(decimals, 2U) << flowText;
  EXPECT_EQ(SignificantDigits(flowText), std::max<size_t>(4, SignificantDigits(flowText.substr(0, point)) + 2)) << flowText;
  EXPECT_LE(std::fabs(d.EdNum_qV_p->text().toDouble() - ownFlow), 0.5 * std::pow(10.0, -double(decimals)) + 1e-12)
      << flowText;
  EXPECT_TRUE(d.VesiSuuttimet->isVisible()) << "a liquid cooler may have water spray";
  EXPECT_FALSE(d.BtnPutkitus->isVisible());
  EXPECT_FALSE(d.BtnPutkitus->isEnabled());

  // New inlets: the result window opens on the unit a plain rating gives.
  Type(d.EdNum_T1_i, "18");
  Type(d.EdNum_T1_p, "45");
  QTest::mouseClick(d.BtnLaske, Qt::LeftButton);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
  ASSERT_EQ(opened.Records.size(), 1U);
  simf1::TRatingCase1f plain(chosen, false);
  simf1::StoreField(simf1::TagT1_i, 18, plain.Case.InputRec);
  simf1::StoreField(simf1::TagT1_p, 45, plain.Case.InputRec);
  // The flow as the field holds it.
  simf1::StoreField(simf1::TagFlow, d.EdNum_qV_p->text().toDouble(), plain.Case.InputRec);
  plain.Rate();
  const TResultRec1& rated = *opened.Records[0];
  EXPECT_NEAR(rated.InputRec.Virtaama_p, ownFlow, 0.0005 * ownFlow);
  EXPECT_NEAR(rated.ValintaRec.Ptot, plain.Case.ValintaRec.Ptot, 1e-9 * plain.Case.ValintaRec.Ptot);
  EXPECT_NEAR(rated.InputRec.T1_p, 318.15, 1e-9);
  EXPECT_EQ(rated.TyyppiNimi1, plain.Case.TyyppiNimi1);
  EXPECT_FALSE(opened.AirCooler[0]);

  // A flow below its limit is shown; the rating goes on at the flow held.
  const double heldFlow = d.Rating().Case.InputRec.Virtaama_p;
  Type(d.EdNum_qV_p, "0.005");
  QTest::mouseClick(d.BtnLaske, Qt::LeftButton);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Fluid flow must lie between 0.01 and 1000."});
  ASSERT_EQ(opened.Records.size(), 2U);
  EXPECT_EQ(opened.Records[1]->InputRec.Virtaama_p, heldFlow);
  EXPECT_NEAR(opened.Records[1]->ValintaRec.Ptot, rated.ValintaRec.Ptot, 1e-9 * rated.ValintaRec.Ptot);

  // Air warmer than the fluid: error 10, no result window.
  Type(d.EdNum_qV_p, "2");
  Type(d.EdNum_T1_i, "45");
  Type(d.EdNum_T1_p, "40");
  QTest::mouseClick(d.BtnLaske, Qt::LeftButton);
  const std::vector<std::string> shown = TakeMessages();
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_NE(shown[0].find(LangText(100010)), std::string::npos) << shown[0];
  EXPECT_EQ(opened.Records.size(), 2U);

  // The result windows close with the dialog.
  ASSERT_TRUE(opened.Windows[0]);
  dialog.reset();
  EXPECT_FALSE(opened.Windows[0]);
  EXPECT_FALSE(opened.Windows[1]);
}

TEST_F(RatingDialogs, AirCoolerDialogOpensModallyAndF12Calculates) {
  OnePhaseDuty(1, In, Def);
  TChosen pick;
  ASSERT_TRUE(ChooseFirst(SelectOnePhase(Host, 1, 14, In, Def), In, Def, pick));
  TResultRec1& chosen = pick.Case;

  TOpened opened;
  bool inspected = false;
  WhenModalOpens([&inspected](QWidget* modal) {
    auto* d = qobject_cast<TDlg1f_Simulointi*>(modal);
    ASSERT_NE(d, nullptr);
    inspected = true;
    EXPECT_FALSE(d->VesiSuuttimet->isVisible()) << "no water spray on an air cooler";
    EXPECT_FALSE(d->LVesiSuuttimet->isVisible());
    QTest::keyClick(d->EdNum_T1_i, Qt::Key_F12);
  });
  ShowRatingDlg1f(nullptr, true, chosen,
                  [&opened](QWidget* owner, const TResultRec1& rec, bool air) { opened.Open(owner, rec, air); });
  EXPECT_TRUE(inspected);
  ASSERT_EQ(opened.Records.size(), 1U);
  EXPECT_TRUE(opened.AirCooler[0]);
  EXPECT_NEAR(opened.Records[0]->ValintaRec.Ptot, chosen.ValintaRec.Ptot, 0.005 * chosen.ValintaRec.Ptot);
  EXPECT_FALSE(opened.Windows[0]) << "closed with the dialog";
}

TEST_F(RatingDialogs, CondenserDialogChecksItsFieldsAndRatesTheCondenser) {
  CondenserDuty(In, Def);
  TChosen pick;
  ASSERT_TRUE(ChooseFirst(SelectCondensers(Host, In, Def), In, Def, pick));
  TResultRec1& chosen = pick.Case;

  std::vector<std::unique_ptr<TResultRec1>> rated;
  std::vector<std::string> shownBefore, shownRange;
  bool inspected = false;
  WhenModalOpens([&](QWidget* modal) {
    auto* d = qobject_cast<TDlg2f_Simulointi*>(modal);
    ASSERT_NE(d, nullptr);
    inspected = true;
    EXPECT_EQ(d->windowTitle().toStdString(), LangText(72793));
    EXPECT_EQ(d->LLaite->text().toStdString(), chosen.TyyppiNimi1);
    EXPECT_EQ(d->LT_refr->text().toStdString(), LangText(50007) + ":");
    EXPECT_EQ(d->EdNum_T1_i->text().toStdString(), "25.0");
    EXPECT_EQ(d->EdNum_T_refr->text().toStdString(), "40.0");

    // Condensing at the air temperature: error 5.
    Type(d->EdNum_T_refr, "25");
    QTest::mouseClick(d->BtnLaske, Qt::LeftButton);
    shownBefore = TakeMessages();
    // An air temperature above its limit.
    Type(d->EdNum_T1_i, "60");
    QTest::mouseClick(d->BtnLaske, Qt::LeftButton);
    shownRange = TakeMessages();
    // New conditions.
    Type(d->EdNum_T1_i, "30");
    Type(d->EdNum_T_refr, "48");
    QTest::mouseClick(d->BtnLaske, Qt::LeftButton);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{});
    QTest::mouseClick(d->BtnSulje, Qt::LeftButton);
  });
  ShowCondenserRatingDialog(nullptr, chosen, [&rated](QWidget*, const TResultRec1& rec) {
    auto copy = std::make_unique<TResultRec1>();
    CopyResultRec1(rec, *copy);
    rated.push_back(std::move(copy));
  });
  ASSERT_TRUE(inspected);
  ASSERT_EQ(shownBefore.size(), 1U);
  EXPECT_NE(shownBefore[0].find(LangText(100005)), std::string::npos) << shownBefore[0];
  EXPECT_EQ(shownRange, std::vector<std::string>{LangText(11457) + " must lie between 7.0 and 52.0."});
  ASSERT_EQ(rated.size(), 1U) << "only the calculation that passed its checks";

  evsim::TRatingCase2f plain(chosen);
  evsim::StoreField(evsim::TagT1_i, 30, plain.Case.InputRec);
  evsim::StoreField(evsim::TagT_refr, 48, plain.Case.InputRec);
  plain.Rate();
  EXPECT_NEAR(rated[0]->ValintaRec.Ptot, plain.Q, 1e-9 * plain.Q);
  EXPECT_NEAR(rated[0]->ValintaRec.T2_i, plain.Case.ValintaRec.T2_i, 1e-9);
  EXPECT_GT(rated[0]->ValintaRec.Ptot, chosen.ValintaRec.Ptot);
  // The same unit rated again: its designation stays the chosen one's.
  ASSERT_FALSE(chosen.TyyppiNimi1.empty());
  EXPECT_EQ(rated[0]->TyyppiNimi1, chosen.TyyppiNimi1);
}

// A condenser whose air is moved by a fan outside the fan catalogue
// (Puh_id 1, the small catalogue's): the dialog rates it at new conditions
// without an error, the outlet air at the inlet temperature, the capacity
// its catalogue row's 36 kW times 18 / 15 and the air factor of 30 °C.
TEST_F(RatingDialogs, CondenserDialogRatesAUnitWithoutAFanModel) {
  const fs::path folder = fs::temp_directory_path() / ("kd_small_catalogue_dialog_" + std::to_string(::getpid()));
  struct TRemove {
    fs::path Folder;
    ~TRemove() { fs::remove_all(Folder); }
  } remove{folder};
  ASSERT_TRUE(smallcat::Build(folder));
  SetProductDBFolder(folder.string());
  CondenserDuty(In, Def);
  In.Ptot_haluttu = In.Peff_haluttu = 30000;  // the small catalogue's 36 kW unit
  TChosen pick;
  ASSERT_TRUE(ChooseFirst(SelectCondensers(Host, In, Def), In, Def, pick));
  ASSERT_TRUE(Host.Errors.empty()) << Host.Errors.front();
  ASSERT_EQ(pick.Case.ValintaRec.PuhRec.Puh_id, 1);

  std::vector<std::unique_ptr<TResultRec1>> rated;
  std::vector<std::string> shown;
  WhenModalOpens([&](QWidget* modal) {
    auto* d = qobject_cast<TDlg2f_Simulointi*>(modal);
    ASSERT_NE(d, nullptr);
    Type(d->EdNum_T1_i, "30");
    Type(d->EdNum_T_refr, "48");
    QTest::mouseClick(d->BtnLaske, Qt::LeftButton);
    shown = TakeMessages();
    QTest::mouseClick(d->BtnSulje, Qt::LeftButton);
  });
  ShowCondenserRatingDialog(nullptr, pick.Case, [&rated](QWidget*, const TResultRec1& rec) {
    auto copy = std::make_unique<TResultRec1>();
    CopyResultRec1(rec, *copy);
    rated.push_back(std::move(copy));
  });
  EXPECT_EQ(shown, std::vector<std::string>{});
  ASSERT_EQ(rated.size(), 1U);
  const TValintaRec& r = rated[0]->ValintaRec;
  const double Q = 36000 * 18.0 / 15 * (1.5963 - 0.002 * 303.15);
  EXPECT_NEAR(r.Ptot, Q, 1e-6 * Q);
  EXPECT_NEAR(r.T2_i, 303.15, 1e-9);
  EXPECT_NEAR(r.PuhTP_qV_tot, 6.38, 1e-6);
}

}  // namespace
