// The commands of the two-phase selection window driven as the user drives
// them over the sample catalogue: the layout of each mode, the dialogs of
// the inputs, the chosen line opening the unit's windows through the
// installed openers (Enter, double click, rate, running cost), the reselect
// question, the copies and their limit, the price column, the
// no-alternatives retry and saving and opening projects.
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "../../../../platform/tests/TempFolder.h"
#include "Glossa.h"
#include "GlossaTextSource.h"
#include "KdTestEnv.h"
#include "NumEdit.h"
#include "PDlgLC1.h"
#include "PDlgLaj1.h"
#include "SelectionDialog.h"
#include "PEnergy1.h"
#include "PEvSelF1.h"
#include "PEvSelF1Rules.h"
#include "PEvSelF2.h"
#include "PLCSelF1.h"
#include "PLCSelF1Rules.h"
#include "POrbisDB.h"
#include "POrbisDBMitat.h"
#include "POrbisDB_Project.h"
#include "PPrjDialogRules.h"
#include "PDlgCom.h"
#include "PSettings.h"
#include "PTypeCode.h"
#include "PUIGlob.h"
#include "SelectionFormsTestSupport.h"
#include "SeriesDialog.h"
#include "UIForms.h"
#include "platform/Locale.h"
#include "platform/Messages.h"

namespace {

// Collects every message; answers the questions in turn (Yes when no
// answer is left).
class TAnsweredMessages {
 public:
  TAnsweredMessages()
      : scope_([this](const platform::Message& m) {
          Shown.push_back(m);
          if (OnShown) OnShown(m);
          if (m.buttons != platform::MessageButtons::YesNo) return platform::MessageResult::Ok;
          const bool yes = Answers.empty() || Answers.front();
          if (!Answers.empty()) Answers.pop_front();
          return yes ? platform::MessageResult::Yes : platform::MessageResult::No;
        }) {}
  int Count(const std::string& text) const {
    int n = 0;
    for (const auto& m : Shown) n += m.text.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  std::deque<bool> Answers;
  std::vector<platform::Message> Shown;
  // Runs on each message as it is shown.
  std::function<void(const platform::Message&)> OnShown;

 private:
  platform::MessageSinkScope scope_;
};

// Runs `inspect` on every modal dialog that opens while it lives, then
// closes the dialog if inspect left it open.
class TModalWatch {
 public:
  explicit TModalWatch(std::function<void(QWidget*)> inspect) : inspect_(std::move(inspect)) {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal == last_) return;
      last_ = modal;
      if (inspect_) inspect_(modal);
      if (QApplication::activeModalWidget() == modal) modal->close();
    });
    timer_.start();
  }

 private:
  std::function<void(QWidget*)> inspect_;
  QWidget* last_ = nullptr;
  QTimer timer_;
};

// What the openers received.
struct TOpened {
  std::vector<std::pair<int32_t, std::string>> Results;  // mode, designation
  std::vector<std::string> Ratings;
  std::vector<std::string> UnitCosts;
  std::vector<TLCCParams> CostParams;
  std::vector<std::string> Throws;
  TResultRec1 LastCase;
  TResultRec1 LastThrow;
  bool ParamsOk = true;
};

class EvValintaCommandsTest : public TSampleCatalogueTest {
 protected:
  void SetUp() override {
    TSampleCatalogueTest::SetUp();
    TTwoPhaseOpeners o;
    o.ResultWindow = [this](QWidget*, int32_t mode, TResultRec1& rec) {
      opened.Results.emplace_back(mode, rec.ValintaRec.TyyppiStr.Str());
      CopyResultRec1(rec, opened.LastCase);
    };
    o.RatingDialog = [this](QWidget*, TResultRec1& rec) { opened.Ratings.push_back(rec.ValintaRec.TyyppiStr.Str()); };
    o.RunCostOfUnit = [this](QWidget*, TLCCParams& p, const std::string& title) {
      opened.UnitCosts.push_back(title);
      opened.CostParams.push_back(p);
    };
    o.RunCostParams = [this](QWidget*, TLCCParams& p) {
      opened.CostParams.push_back(p);
      p.UtilizationDegree = 0.25f;
      return opened.ParamsOk;
    };
    o.ThrowPattern = [this](QWidget*, const TResultRec1& rec) {
      opened.Throws.push_back(rec.TyyppiNimi1);
      CopyResultRec1(rec, opened.LastThrow);
    };
    o.RunCostCurrency = [] { return std::string("EUR"); };
    SetTwoPhaseOpeners(std::move(o));
  }
  void TearDown() override {
    SetTwoPhaseOpeners({});
    TSampleCatalogueTest::TearDown();
  }

  // A condenser duty of the sample series 18: 100 kW, air 25 °C, condensing
  // 40 °C.
  static void CondenserDuty(TForm2fValinta1& w) {
    TwoPhaseSampleSeries(w.FDefRec, w.FInputRec, 18);
    Type(w.EdNum_P_haluttu, "100");
    Type(w.EdNum_T1_i, "25");
    Type(w.EdNum_RH1_i, "40");
    Type(w.EdNum_T_refr, "40");
  }

  // Runs the condenser duty in the shown window; it lists alternatives.
  static void ListCondensers(TForm2fValinta1& w) {
    w.show();
    CondenserDuty(w);
    w.SBtnValitseClick();
    ASSERT_GT(w.ListBoxValitut->count(), 1);
  }

  // Saves the case a fresh window of the mode shows, through its File menu.
  static void SaveNewCase(TProjectFiles& files, int32_t mode, const std::string& name) {
    TForm2fValinta1 w(nullptr, mode);
    w.show();
    files.Save(w, name);
  }

  static QPoint RowCentre(const TForm2fValinta1& w, int row) {
    return w.ListBoxValitut->visualItemRect(w.ListBoxValitut->item(row)).center();
  }

  TOpened opened;
};

}  // namespace

namespace {

// Chooses the refrigerant of this code in the window's box as the user does.
void ChooseRefrigerant(TForm2fValinta1& w, int32_t code) {
  const std::vector<int32_t>& codes = w.RefrigerantCodes();
  const auto at = std::find(codes.begin(), codes.end(), code);
  ASSERT_NE(at, codes.end()) << code;
  const int index = static_cast<int>(at - codes.begin());
  w.ComboBoxKylmaAine->setCurrentIndex(index);
  emit w.ComboBoxKylmaAine->activated(index);
}

// A condenser duty with the window's default series: air 25 °C, condensing
// 40 °C, the capacity and refrigerant given.
void DefaultSeriesCondenserDuty(TForm2fValinta1& w, const char* capacity, int32_t refrigerant) {
  ChooseRefrigerant(w, refrigerant);
  Type(w.EdNum_P_haluttu, capacity);
  Type(w.EdNum_T1_i, "25");
  Type(w.EdNum_RH1_i, "40");
  Type(w.EdNum_T_refr, "40");
}

// The series of the listed units.
std::set<int32_t> ListedSeries(const TForm2fValinta1& w) {
  std::set<int32_t> series;
  for (int32_t i = 0; w.List() && i < w.List()->Count(); ++i) {
    TValintaRec rec;
    w.List()->Get(i, rec);
    series.insert(rec.TuoteSarja);
  }
  return series;
}

}  // namespace

TEST_F(EvValintaCommandsTest, EachModeShowsItsLabelsControlsAndLimits) {
  struct Case {
    int32_t mode;
    int32_t caption, capacityKind, capacity, refrTemp;
    bool rhField, useBox, soundGroup, pointButtons, soundCheck, special, finSpacing, defrost, network, routes;
    double refrMin, refrMax, airMin, airMax;
    int refrigerants;
  } cases[] = {
      {0, 12013, 11455, 11454, 50007, true, false, true, true, false, true, false, false, true, true, 20, 70, 7, 52, 6},
      {1, 12012, 12136, 11453, 50006, false, true, true, false, true, false, true, true, true, false, -50, 10, -45, 30, 5},
      {2, 12010, 12136, 11453, 50006, true, false, false, false, false, false, false, true, false, false, -15, 10, -5, 25, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TForm2fValinta1 w(nullptr, c.mode);
    w.show();
    EXPECT_EQ(w.windowTitle().toStdString(), LangText(c.caption));
    EXPECT_EQ(w.LTehoTapa1->text().toStdString(), LangText(c.capacityKind));
    EXPECT_EQ(w.LPtot->text().toStdString(), LangText(c.capacity));
    EXPECT_EQ(w.LTrefr->text().toStdString(), LangText(c.refrTemp) + ":");
    EXPECT_EQ(w.EdNum_RH1_i->isVisible(), c.rhField);
    EXPECT_EQ(w.ComboBox_ACRH1->isVisible(), !c.rhField);
    EXPECT_EQ(w.ComboBox_KayttoTapa->isVisible(), c.useBox);
    EXPECT_EQ(w.GrBoxAani->isVisible(), c.soundGroup);
    EXPECT_EQ(w.RBNimellisTP->isVisibleTo(&w) && w.RBNimellisTP->isEnabled(), c.pointButtons);
    EXPECT_EQ(w.RBMuuTP->isVisibleTo(&w), c.pointButtons);
    EXPECT_EQ(w.CheckBox_ACAaniTarkastelu->isVisibleTo(&w), c.soundCheck);
    EXPECT_EQ(w.BtnErikoisrakenne->isVisible(), c.special);
    EXPECT_EQ(w.BtnACLamellijako->isVisible(), c.finSpacing);
    EXPECT_EQ(w.BtnDefrost->isVisible(), c.defrost);
    EXPECT_EQ(w.BtnSahkoverkko->isVisible(), c.network);
    EXPECT_EQ(w.LJakoOsat1->isVisible(), c.routes);
    EXPECT_EQ(w.EdNum_T_refr->Min, c.refrMin);
    EXPECT_EQ(w.EdNum_T_refr->Max, c.refrMax);
    EXPECT_EQ(w.EdNum_T1_i->Min, c.airMin);
    EXPECT_EQ(w.EdNum_T1_i->Max, c.airMax);
    EXPECT_EQ(w.ComboBoxKylmaAine->count(), c.refrigerants);
    // The condenser's sound check is always on; the DX cooler has none.
    EXPECT_EQ(w.CheckBox_ACAaniTarkastelu->isChecked(), c.mode != 2);
    // The numbered-project items stay hidden until a numbered project was
    // saved or opened; save by number stays hidden in this window.
    EXPECT_FALSE(w.SelaaKDnumeroita1->isVisible());
    EXPECT_FALSE(w.TallennaKDnumero1->isVisible());
    EXPECT_FALSE(w.TallennaKDnumero1->isEnabled());
    // Before a run nothing can be shown, rated or sorted.
    for (QPushButton* b : {w.BtnNaytaLaite, w.BtnSimuloi, w.BtnLajittelu}) EXPECT_FALSE(b->isEnabled());
  }
}

TEST_F(EvValintaCommandsTest, TheRefrigerantRowsStandTogetherAtTheTopOfTheirGroup) {
  for (int32_t mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    TForm2fValinta1 w(nullptr, mode);
    w.show();
    QApplication::processEvents();
    auto* group = w.findChild<QGroupBox*>("GrBoxKylmaAine");
    ASSERT_NE(group, nullptr);
    const QRect fluid = w.ComboBoxKylmaAine->geometry(), temperature = w.EdNum_T_refr->geometry();
    // One row's spacing between the rows, the first under the group's title.
    EXPECT_LE(temperature.top() - fluid.bottom(), 16);
    EXPECT_LE(fluid.top(), group->contentsRect().top() + group->fontMetrics().height() + 16);
    if (w.ComboBox_KayttoTapa->isVisible()) {
      EXPECT_LE(w.ComboBox_KayttoTapa->geometry().top() - temperature.bottom(), 16);
    }
  }
}

TEST_F(EvValintaCommandsTest, SoundInputsFollowTheirControls) {
  TAnsweredMessages messages;
  TForm2fValinta1 condenser(nullptr, 0);
  condenser.show();
  bool pointDialog = false;
  {
    TModalWatch watch([&](QWidget* modal) {
      pointDialog = modal->inherits("TDlgAaniTarkasteluPiste");
      if (auto* dialog = qobject_cast<TSelectionDialog*>(modal)) dialog->OKBtn->click();
    });
    QTest::mouseClick(condenser.RBMuuTP, Qt::LeftButton);
  }
  EXPECT_TRUE(pointDialog);
  EXPECT_FALSE(condenser.FInputRec.Lp_NimellisPiste);
  condenser.FInputRec.Lp_HavaintoPisteX = 4;
  QTest::mouseClick(condenser.RBNimellisTP, Qt::LeftButton);
  EXPECT_TRUE(condenser.FInputRec.Lp_NimellisPiste);
  EXPECT_EQ(condenser.FInputRec.Lp_HavaintoPisteX, 10);
  EXPECT_TRUE(condenser.InputChanged());

  TForm2fValinta1 evaporator(nullptr, 1);
  evaporator.show();
  ASSERT_TRUE(evaporator.CheckBox_ACAaniTarkastelu->isChecked());
  QTest::mouseClick(evaporator.CheckBox_ACAaniTarkastelu, Qt::LeftButton, {}, QPoint(6, evaporator.CheckBox_ACAaniTarkastelu->height() / 2));
  EXPECT_FALSE(evaporator.FInputRec.AaniTarkastelu);
  EXPECT_FALSE(evaporator.EdNum_Max_Lp->isEnabled());
  EXPECT_FALSE(evaporator.LMaxAaniTaso1->isEnabled());
  // The sound level is then not read: a value out of its limits passes.
  Type(evaporator.EdNum_Max_Lp, "500");
  evaporator.LueLahtotiedot();
  EXPECT_EQ(messages.Shown.size(), 0u);
}

TEST_F(EvValintaCommandsTest, TheRefrigerantBoxSetsTheFluidAndAnOtherOneAsksForItsRatioFirst) {
  TAnsweredMessages messages;
  TForm2fValinta1 w(nullptr, 1);
  w.show();
  w.FDefRec.SarjaSet = TSarjaSet{9};
  w.FInputRec.Rakenne.LohkoSulatus = 1;
  // No item chosen: the error text, and the first item is taken.
  w.ComboBoxKylmaAine->setCurrentIndex(-1);
  w.ComboBoxKylmaAineClick();
  EXPECT_EQ(messages.Count("VIRHE DIALOGISSA! / ERROR IN DIALOG!"), 1);
  EXPECT_EQ(w.ComboBoxKylmaAine->currentIndex(), 0);
  EXPECT_EQ(w.FInputRec.Neste.Aine, w.RefrigerantCodes()[0]);

  // The last item is a refrigerant outside the list; the select asks for
  // its capacity ratio, and Cancel runs nothing.
  const int other = w.ComboBoxKylmaAine->count() - 1;
  w.ComboBoxKylmaAine->setCurrentIndex(other);
  emit w.ComboBoxKylmaAine->activated(other);
  EXPECT_EQ(w.FInputRec.Neste.Aine, 0);
  EXPECT_TRUE(w.InputChanged());
  std::string dialog;
  {
    TModalWatch watch([&](QWidget* modal) {
      dialog = modal->metaObject()->className();
      qobject_cast<QDialog*>(modal)->reject();
    });
    QTest::mouseClick(w.SBtnValitse, Qt::LeftButton);
  }
  EXPECT_EQ(dialog, "TDlgKylmaAineenTehosuhde");
  EXPECT_EQ(w.List(), nullptr);
  EXPECT_TRUE(w.SBtnValitse->isEnabled());
  // The box and the record are back on the refrigerant chosen before.
  EXPECT_EQ(w.ComboBoxKylmaAine->currentIndex(), 0);
  EXPECT_EQ(w.FInputRec.Neste.Aine, w.RefrigerantCodes()[0]);

  // Chosen again and given its ratio with OK, the other refrigerant stays
  // and the run goes.
  w.ComboBoxKylmaAine->setCurrentIndex(other);
  emit w.ComboBoxKylmaAine->activated(other);
  {
    TModalWatch watch([&](QWidget* modal) {
      if (modal->metaObject()->className() == std::string("TDlgKylmaAineenTehosuhde"))
        qobject_cast<QDialog*>(modal)->accept();
    });
    QTest::mouseClick(w.SBtnValitse, Qt::LeftButton);
  }
  EXPECT_EQ(w.ComboBoxKylmaAine->currentIndex(), other);
  EXPECT_EQ(w.FInputRec.Neste.Aine, 0);
  EXPECT_NE(w.List(), nullptr);
}

TEST_F(EvValintaCommandsTest, ButtonsOpenTheirDialogsAndOkMarksTheInputChanged) {
  struct Case {
    int32_t mode;
    std::function<QPushButton*(TForm2fValinta1&)> button;
    const char* dialog;
  } cases[] = {
      {0, [](TForm2fValinta1& w) { return w.SBtnTuoteSarjat; }, "TDlgLCTuoteSarjat1"},
      {1, [](TForm2fValinta1& w) { return w.SBtnTuoteSarjat; }, "TDlgACTuoteTyypit"},
      {2, [](TForm2fValinta1& w) { return w.SBtnToleranssit; }, "TDlg2fValintaToleranssit"},
      {0, [](TForm2fValinta1& w) { return w.BtnErikoisrakenne; }, "TDlgLCErikoisRakenne"},
      {1, [](TForm2fValinta1& w) { return w.BtnACLamellijako; }, "TDlgACLamellijako"},
      {0, [](TForm2fValinta1& w) { return w.BtnSahkoverkko; }, "TDlgSahkoverkko1"},
      {1, [](TForm2fValinta1& w) { return w.BtnDefrost; }, "TDlgLisavarusteet1"},
      {2, [](TForm2fValinta1& w) { return w.BtnDefrost; }, "TDlgYKLisavarusteet1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    for (bool ok : {false, true}) {
      TForm2fValinta1 w(nullptr, c.mode);
      w.show();
      std::string seen;
      {
        TModalWatch watch([&](QWidget* modal) {
          seen = modal->metaObject()->className();
          auto* dlg = qobject_cast<QDialog*>(modal);
          if (ok) {
            dlg->accept();
          } else {
            dlg->reject();
          }
        });
        QTest::mouseClick(c.button(w), Qt::LeftButton);
      }
      EXPECT_EQ(seen, c.dialog);
      EXPECT_EQ(w.InputChanged(), ok);
    }
  }
  // The supply network offers the networks 1 to 4.
  TForm2fValinta1 w(nullptr, 1);
  w.show();
  std::vector<bool> enabled;
  {
    TModalWatch watch([&](QWidget* modal) {
      for (QRadioButton* b : modal->findChildren<QRadioButton*>()) enabled.push_back(b->isEnabled());
    });
    w.BtnSahkoverkkoClick();
  }
  ASSERT_GE(enabled.size(), 6u);
  EXPECT_EQ(std::vector<bool>(enabled.begin() + 1, enabled.begin() + 6),
            (std::vector<bool>{true, true, true, true, false}));
}

TEST_F(EvValintaCommandsTest, TheChosenLineOpensTheUnitsWindowsThroughTheOpeners) {
  LoadTypeCodeTemplates();  // as the program does at start
  TAnsweredMessages messages;
  TForm2fValinta1 w(nullptr, 0);
  w.show();
  CondenserDuty(w);
  QTest::keyClick(&w, Qt::Key_F12);  // F12 selects
  ASSERT_NE(w.List(), nullptr);
  ASSERT_GT(w.List()->Count(), 1) << (messages.Shown.empty() ? "" : messages.Shown.front().text);
  EXPECT_TRUE(w.BtnSimuloi->isEnabled());  // a condenser without subcooling is rated
  EXPECT_FALSE(w.LBValitut_Simuloi1->isEnabled());
  EXPECT_FALSE(w.InputChanged());

  // Enter on the second line shows that unit, built as the window's case.
  w.ListBoxValitut->setCurrentRow(1);
  QTest::keyClick(w.ListBoxValitut, Qt::Key_Return);
  TValintaRec second;
  w.List()->Get(1, second);
  ASSERT_EQ(opened.Results.size(), 1u);
  EXPECT_EQ(opened.Results[0], std::make_pair(0, second.TyyppiStr.Str()));
  // The case carries the unit's full designations: the maker's begins with
  // the short one the list shows and names the unit's block; the
  // alternative one is there beside it.
  const std::string& full = opened.LastCase.TyyppiNimi1;
  const std::string& alt = opened.LastCase.TyyppiNimi2;
  EXPECT_EQ(full.rfind(second.TyyppiStr.Str(), 0), 0u) << full;
  EXPECT_GT(full.size(), second.TyyppiStr.Str().size()) << full;
  ASSERT_FALSE(second.LohkoStr.Str().empty());
  EXPECT_NE(full.find(second.LohkoStr.Str()), std::string::npos) << full;
  EXPECT_FALSE(alt.empty());
  EXPECT_NE(alt, full);
  EXPECT_DOUBLE_EQ(opened.LastCase.InputRec.T_refr, 313.15);
  EXPECT_EQ(opened.LastCase.DefRec.SarjaSet, TSarjaSet{18});
  EXPECT_EQ(opened.LastCase.HiddenNotes, &w.HiddenNotes());

  // A double click on the first line shows the first unit.
  QTest::mouseClick(w.ListBoxValitut->viewport(), Qt::LeftButton, {}, RowCentre(w, 0));
  QTest::mouseDClick(w.ListBoxValitut->viewport(), Qt::LeftButton, {}, RowCentre(w, 0));
  TValintaRec first;
  w.List()->Get(0, first);
  ASSERT_EQ(opened.Results.size(), 2u);
  EXPECT_EQ(opened.Results[1].second, first.TyyppiStr.Str());
  EXPECT_EQ(w.LValittuNum->text().toStdString(), "1/" + std::to_string(w.List()->Count()));

  QTest::mouseClick(w.BtnSimuloi, Qt::LeftButton);
  EXPECT_EQ(opened.Ratings, std::vector<std::string>{first.TyyppiStr.Str()});

  // The running cost of the chosen unit from the list's menu.
  w.Kustannuslaskenta2->trigger();
  ASSERT_EQ(opened.UnitCosts, std::vector<std::string>{first.TyyppiStr.Str()});
  EXPECT_FLOAT_EQ(opened.CostParams[0].Investment, static_cast<float>(first.Hinta));
  EXPECT_FLOAT_EQ(opened.CostParams[0].PowerInput, static_cast<float>(first.PuhRec.PuhLkm * first.PuhTP_P_otto));

  // The throw pattern is drawn for the series 12 and 17 only.
  w.PopupMenu_LBValitutPopup();
  EXPECT_FALSE(w.LBValitut_Piirrheittokuvio1->isEnabled());

  // Copies: the chosen line, then every line ended by a line break.
  w.LBValitut_Kopioi1->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), w.ListBoxValitut->item(0)->text());
  w.LBValitut_KopioiKaikki->trigger();
  QString all;
  for (int i = 0; i < w.ListBoxValitut->count(); ++i) all += w.ListBoxValitut->item(i)->text() + "\n";
  EXPECT_EQ(QApplication::clipboard()->text(), all);
  EXPECT_TRUE(messages.Shown.empty());
}

TEST_F(EvValintaCommandsTest, TheListsPopupOffersTheThrowPatternOfEveryUnitThatHasOne) {
  // Evaporators of series 12 (the ceiling units that blow to both sides)
  // have a throw pattern, those of series 9 none. A right click on a line
  // opens the popup; its throw pattern item is offered by the line's unit
  // before any result window has opened, and draws the unit with the
  // dimensions of its drawing.
  LoadTypeCodeTemplates();
  TAnsweredMessages messages;
  for (int32_t series : {12, 9}) {
    SCOPED_TRACE(series);
    TForm2fValinta1 w(nullptr, 1);
    w.show();
    TwoPhaseSampleSeries(w.FDefRec, w.FInputRec, series);
    w.FInputRec.Rakenne.LohkoSulatus = 1;  // a defrost is chosen: no accessory dialog
    w.FInputRec.AaniTarkastelu = false;
    w.CheckBox_ACAaniTarkastelu->setChecked(false);
    Type(w.EdNum_P_haluttu, "2.5");
    Type(w.EdNum_T_refr, "-10");
    QTest::mouseClick(w.SBtnValitse, Qt::LeftButton);
    ASSERT_GT(w.ListBoxValitut->count(), 1) << (messages.Shown.empty() ? "" : messages.Shown.front().text);
    for (int row : {1, 0}) {
      // The press chooses the line, the context-menu event that the window
      // system sends with it opens the popup.
      QWidget* viewport = w.ListBoxValitut->viewport();
      QTest::mouseClick(viewport, Qt::RightButton, {}, RowCentre(w, row));
      QContextMenuEvent menu(QContextMenuEvent::Mouse, RowCentre(w, row), viewport->mapToGlobal(RowCentre(w, row)));
      QApplication::sendEvent(viewport, &menu);
      ASSERT_TRUE(QTest::qWaitFor([&w] { return w.PopupMenu_LBValitut->isVisible(); }, 2000));
      EXPECT_EQ(w.ListBoxValitut->currentRow(), row);
      EXPECT_EQ(w.LBValitut_Piirrheittokuvio1->isEnabled(), series == 12) << row;
      if (series == 12) {
        opened.Throws.clear();
        w.LBValitut_Piirrheittokuvio1->trigger();
        TValintaRec unit;
        w.List()->Get(row, unit);
        ASSERT_EQ(opened.Throws.size(), 1u);
        EXPECT_EQ(opened.Throws[0].rfind(unit.TyyppiStr.Str(), 0), 0u) << opened.Throws[0];
        ASSERT_NE(opened.LastThrow.ValintaRec.Mitat1, nullptr);
        EXPECT_FALSE(opened.LastThrow.ValintaRec.Mitat1->TextA().empty()) << "the unit's length";
        EXPECT_FALSE(opened.LastThrow.ValintaRec.Mitat1->TextE().empty()) << "its height";
      }
      w.PopupMenu_LBValitut->hide();
    }
  }
  EXPECT_TRUE(messages.Shown.empty());
}

TEST_F(EvValintaCommandsTest, TheSortDialogsKeysResortTheListAndSetThePriceColumn) {
  TAnsweredMessages messages;
  TForm2fValinta1 w(nullptr, 0);
  ASSERT_NO_FATAL_FAILURE(ListCondensers(w));
  int32_t chosen = -1;
  {
    TModalWatch watch([&](QWidget* modal) {
      auto* dlg = qobject_cast<TDlgLajitteluTapa*>(modal);
      ASSERT_NE(dlg, nullptr);
      // The first key becomes the first kind offered after the price.
      for (int i = 0; i < dlg->CBox_Laj1->count() && chosen < 0; ++i) {
        if (dlg->CBox_Laj1->itemData(i).toInt() >= 3) {
          chosen = dlg->CBox_Laj1->itemData(i).toInt();
          dlg->CBox_Laj1->setCurrentIndex(i);
          emit dlg->CBox_Laj1->activated(i);
        }
      }
      dlg->OKBtn->click();
    });
    QTest::mouseClick(w.BtnLajittelu, Qt::LeftButton);
  }
  ASSERT_GE(chosen, 3);
  EXPECT_EQ(w.FDefRec.Laj_tapa1, chosen);
  EXPECT_FALSE(w.InputChanged());
  // The second box no longer lists the first box's kind and falls back to
  // its first kind, 0 (the unit price); the third keeps its 6. The first
  // price kind (0 to 2) among the keys is that 0: the column shows the unit
  // price under text 50000.
  EXPECT_EQ(w.FDefRec.Laj_tapa2, 0);
  EXPECT_EQ(w.FDefRec.Laj_tapa3, 6);
  EXPECT_EQ(w.PriceKind(), 0);
  EXPECT_EQ(w.LHinta1->text().toStdString(), "");
  EXPECT_EQ(w.LHinta2->text().toStdString(), LangText(50000));
  ASSERT_EQ(w.ListBoxValitut->count(), w.List()->Count());
  for (int32_t i = 0; i < w.List()->Count(); ++i) {
    SCOPED_TRACE(i);
    TValintaRec rec;
    w.List()->Get(i, rec);
    // The lines follow the sorted list: a line starts with its record's
    // designation in 23 characters and a blank, and ends with its price
    // (prices are shown by default) right-justified in 8 to one decimal.
    const std::string line = w.ListBoxValitut->item(i)->text().toStdString();
    std::string designation = rec.TyyppiStr.Str().substr(0, 23);
    designation.resize(23, ' ');
    EXPECT_EQ(line.substr(0, 24), designation + " ");
    ASSERT_GT(line.size(), 32U);
    const std::string price = line.substr(line.size() - 8);
    ASSERT_GT(rec.Hinta, 0);
    EXPECT_NE(price.back(), ' ');
    EXPECT_NEAR(std::stod(price), rec.Hinta, 0.05) << price;
    if (i > 0) {
      EXPECT_LE(w.List()->GetVal(i - 1, 1), w.List()->GetVal(i, 1)) << i;
    }
  }
}

// A list always belongs to the input shown: a typed field, a chosen box, a
// dialog left with OK and a case opened in another mode each clear it, and
// every command on a listed unit goes off with it; the next run lists for
// the input shown.
TEST_F(EvValintaCommandsTest, AChangedInputOrModeClearsTheList) {
  TAnsweredMessages messages;
  TProjectFiles files;
  SaveNewCase(files, 1, "evaporator");

  TForm2fValinta1 w(nullptr, 0);
  ASSERT_NO_FATAL_FAILURE(ListCondensers(w));
  auto expectCleared = [&w, this] {
    EXPECT_EQ(w.ListBoxValitut->count(), 0);
    EXPECT_TRUE(w.List() == nullptr || w.List()->Count() == 0);
    EXPECT_TRUE(w.LValittuNum->text().isEmpty());
    for (QPushButton* b : {w.BtnNaytaLaite, w.BtnTulosta, w.BtnLajittelu, w.BtnSimuloi, w.BtnFD})
      EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (QAction* a : {w.Print1, w.LBValitut_NaytaLaite, w.LBValitut_Tulosta1})
      EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
    QTest::keyClick(w.ListBoxValitut, Qt::Key_Return);
    EXPECT_TRUE(opened.Results.empty());
  };
  struct TChange {
    const char* name;
    std::function<void()> change;
  };
  const TChange changes[] = {
      {"capacity typed", [&w] { Type(w.EdNum_P_haluttu, "80"); }},
      {"refrigerant chosen", [&w] { ChooseRefrigerant(w, 14); }},
      {"tolerances OK",
       [&w] {
         TModalWatch watch([](QWidget* modal) {
           auto* dlg = qobject_cast<QDialog*>(modal);
           ASSERT_NE(dlg, nullptr);
           dlg->accept();
         });
         QTest::mouseClick(w.SBtnToleranssit, Qt::LeftButton);
       }},
  };
  for (const TChange& c : changes) {
    SCOPED_TRACE(c.name);
    if (w.ListBoxValitut->count() == 0) {
      CondenserDuty(w);
      w.SBtnValitseClick();
    }
    ASSERT_GT(w.ListBoxValitut->count(), 1);
    ASSERT_TRUE(w.BtnLajittelu->isEnabled());
    c.change();
    EXPECT_TRUE(w.InputChanged());
    expectCleared();
  }

  // The next run lists for the capacity shown.
  CondenserDuty(w);
  Type(w.EdNum_P_haluttu, "120");
  w.SBtnValitseClick();
  EXPECT_FALSE(w.InputChanged());
  EXPECT_DOUBLE_EQ(w.FInputRec.Ptot_haluttu, 120000);
  ASSERT_GT(w.ListBoxValitut->count(), 0);
  EXPECT_TRUE(w.BtnNaytaLaite->isEnabled());

  // An evaporator case opened over the condensers' list: no condenser line
  // stands under the evaporator headings.
  files.Open(w, "evaporator");
  ASSERT_EQ(w.Mode(), 1);
  expectCleared();
}

TEST_F(EvValintaCommandsTest, CopyingAllStopsAt820Lines) {
  TAnsweredMessages messages;
  TForm2fValinta1 w(nullptr, 1);
  for (int lines : {819, 820}) {
    SCOPED_TRACE(lines);
    QApplication::clipboard()->clear();
    messages.Shown.clear();
    w.ListBoxValitut->clear();
    for (int i = 0; i < lines; ++i) w.ListBoxValitut->addItem(QString("line %1").arg(i));
    w.LBValitut_KopioiKaikki->trigger();
    const bool copied = lines < 820;
    EXPECT_EQ(QApplication::clipboard()->text().count('\n'), copied ? lines : 0);
    EXPECT_EQ(messages.Count(LangText(109003)), copied ? 0 : 1);
  }
}

TEST_F(EvValintaCommandsTest, RunningCostWithoutAChosenUnitEditsTheDefaults) {
  TAnsweredMessages messages;
  const TLCCParams low = DefEnergyLowUse, high = DefEnergyHighUse;
  TForm2fValinta1 w(nullptr, 1);
  w.show();
  w.FInputRec.Energia.Investment = 500;
  w.EdNum_P_haluttu->setFocus();
  QTest::mouseClick(w.SBtnEnergia, Qt::LeftButton);
  ASSERT_EQ(opened.CostParams.size(), 1u);
  EXPECT_TRUE(opened.UnitCosts.empty());
  EXPECT_EQ(opened.CostParams[0].Investment, 0);
  // An evaporator's parameters become the high-use default; the low-use
  // default keeps its own utilization degree.
  EXPECT_FLOAT_EQ(DefEnergyHighUse.UtilizationDegree, 0.25f);
  EXPECT_FLOAT_EQ(DefEnergyLowUse.UtilizationDegree, low.UtilizationDegree);
  // Cancel changes no default.
  DefEnergyHighUse = high;
  opened.ParamsOk = false;
  w.SBtnEnergiaClick(false);
  EXPECT_FLOAT_EQ(DefEnergyHighUse.UtilizationDegree, high.UtilizationDegree);
  DefEnergyLowUse = low;
  DefEnergyHighUse = high;
}

TEST_F(EvValintaCommandsTest, PriceColumnHeadingsFollowTheFirstPriceSortKey) {
  TForm2fValinta1 w(nullptr, 0);
  struct Case {
    uint8_t k1, k2, k3;
    int32_t kind;
    std::string line1, line2, unit;
  } cases[] = {
      {3, 6, 4, 0, "", LangText(50000), lcsel::CurrencyLabel(w.FDefRec.Optiot)},
      {3, 1, 0, 1, LangText(50001), LangText(50003), "[EUR]"},
      {2, 1, 0, 2, LangText(50002), LangText(50003), "[EUR]"},
      {0, 1, 2, 0, "", LangText(50000), lcsel::CurrencyLabel(w.FDefRec.Optiot)},
  };
  for (const Case& c : cases) {
    w.FDefRec.Laj_tapa1 = c.k1;
    w.FDefRec.Laj_tapa2 = c.k2;
    w.FDefRec.Laj_tapa3 = c.k3;
    w.UpdatePriceColumn();
    EXPECT_EQ(w.PriceKind(), c.kind);
    EXPECT_EQ(w.LHinta1->text().toStdString(), c.line1);
    EXPECT_EQ(w.LHinta2->text().toStdString(), c.line2);
    EXPECT_EQ(w.LValuutta->text().toStdString(), c.unit);
  }
}

TEST_F(EvValintaCommandsTest, UnitsAreTheTextsOfTheLanguage) {
  StartInLanguage("/Russian");
  TForm2fValinta1 w(nullptr, 1);
  w.show();
  auto unit = [&w](const char* name) {
    auto* label = w.findChild<QLabel*>(name);
    return label != nullptr ? label->text() : QString("(no %1)").arg(name);
  };
  EXPECT_EQ(unit("LPtotYksikko"), QStr(UnitSymbol(TUnit::kW)));
  EXPECT_EQ(unit("LPtotYksikko"), QString::fromUtf8("кВт"));
  EXPECT_EQ(unit("LTrefrYksikko"), QStr(UnitSymbol(TUnit::Celsius)));
  EXPECT_EQ(w.LMaxAaniTaso2->text(), QString::fromUtf8("дБ(А)"));
}

TEST_F(EvValintaCommandsTest, TheWindowKeepsItsSizeWhateverThePriceColumn) {
  ForEveryLanguage([] {
    TForm2fValinta1 w(nullptr, 0);
    ListCondensers(w);
    ExpectTheSizeKeptWhateverThePriceColumn(w, w.FDefRec);
  });
}

TEST_F(EvValintaCommandsTest, NoAlternativesOffersRelaxedCriteriaOncePerSelection) {
  TAnsweredMessages messages;
  TForm2fValinta1 w(nullptr, 1);
  w.show();
  w.FDefRec.SarjaSet = TSarjaSet{9};
  w.FInputRec.Rakenne.LohkoSulatus = 1;  // no accessory dialog first
  w.FInputRec.LJakoSet = TLJakoSet{LJakoAll};
  Type(w.EdNum_P_haluttu, "2000");  // far beyond the sample series
  const double tolerance = w.FDefRec.DTeho_ylos;
  int offers = 0;
  {
    TModalWatch watch([&](QWidget* modal) {
      auto* dlg = qobject_cast<TDlgLC_EiVaihtoehtoja1*>(modal);
      ASSERT_NE(dlg, nullptr);
      ++offers;
      EXPECT_FALSE(evsel::RetryAllowed());
      AcceptTolerancesOnly(*dlg);
    });
    w.SBtnValitseClick();
  }
  EXPECT_EQ(offers, 1);  // the relaxed run that found nothing offers no second retry
  ASSERT_NE(w.List(), nullptr);
  EXPECT_EQ(w.List()->Count(), 0);
  // It says so, once; the empty list carries no line about criteria.
  EXPECT_EQ(messages.Count(LangText(12771)), 1);
  EXPECT_FALSE(w.LRelaxedCriteria->isVisibleTo(&w));
  EXPECT_TRUE(evsel::RetryAllowed());
  EXPECT_DOUBLE_EQ(w.FInputRec.Ptot_haluttu, 2000e3);
  EXPECT_DOUBLE_EQ(w.FDefRec.DTeho_ylos, tolerance);
  EXPECT_FALSE(w.BtnNaytaLaite->isEnabled());
  EXPECT_TRUE(w.SBtnValitse->isEnabled());

  // The next ordinary run that finds nothing offers it again; Cancel keeps
  // the records.
  {
    TModalWatch watch([&](QWidget* modal) {
      ++offers;
      qobject_cast<QDialog*>(modal)->reject();
    });
    w.SBtnValitseClick();
  }
  EXPECT_EQ(offers, 2);
  EXPECT_TRUE(evsel::RetryAllowed());
  EXPECT_DOUBLE_EQ(w.FDefRec.DTeho_ylos, tolerance);
}

TEST_F(EvValintaCommandsTest, ProjectsAreSavedWithTheModesKindAndOpenInTheirMode) {
  TAnsweredMessages messages;
  TProjectFiles files;

  // An evaporator with pump circulation is saved as process 4.
  TForm2fValinta1 evaporator(nullptr, 1);
  evaporator.show();
  evaporator.ComboBox_KayttoTapa->setCurrentIndex(1);
  emit evaporator.ComboBox_KayttoTapa->activated(1);
  Type(evaporator.EdNum_P_haluttu, "7.5");
  files.Save(evaporator, "pump");
  TInputRec saved;
  TDefRec savedDef;
  ASSERT_EQ(ReadProjectFile(files.File("pump.KDW"), saved, savedDef), 0)
      << (messages.Shown.empty() ? "" : messages.Shown.back().text);
  EXPECT_EQ(saved.KDModule, 5);
  EXPECT_EQ(saved.Prosessi, 4);
  EXPECT_DOUBLE_EQ(saved.Ptot_haluttu, 7500);

  // Opened in a free-convection window it shows the evaporator's mode; the
  // refrigerant box keeps its own items.
  TForm2fValinta1 w(nullptr, 2);
  w.show();
  files.Open(w, "pump");
  EXPECT_EQ(w.Mode(), 1);
  EXPECT_EQ(w.windowTitle().toStdString(), LangText(12012));
  EXPECT_EQ(w.EdNum_P_haluttu->text(), "7.5");
  EXPECT_TRUE(w.ComboBox_KayttoTapa->isVisible());
  EXPECT_EQ(w.ComboBox_KayttoTapa->currentIndex(), 1);
  EXPECT_EQ(w.ComboBoxKylmaAine->count(), 5);

  // A case of process 5 with the air warmer than both fluid temperatures
  // opens as a condenser, with the condenser's limits.
  TInputRec warm = saved;
  warm.Prosessi = 5;
  warm.T1_i = 300;
  warm.T1_p = 290;
  warm.T2_p_haluttu = 295;
  ASSERT_EQ(SaveCaseToFile(files.File("warm"), savedDef, warm), TSaveOutcome::Saved);
  files.Open(w, "warm");
  EXPECT_EQ(w.Mode(), 0);
  EXPECT_EQ(w.windowTitle().toStdString(), LangText(12013));
  EXPECT_EQ(w.EdNum_T_refr->Min, 20);
  EXPECT_TRUE(w.LJakoOsat1->isVisible());
  // The evaporator's series came with the file; a condenser chooses from
  // the condensers.
  EXPECT_EQ(w.FDefRec.SallitutSarjatSet, (TSarjaSet{18, 19, 20, 21, 38, 52, 56}));
  EXPECT_EQ(w.FDefRec.SarjaSet, (TSarjaSet{18, 52, 56}));

  // Save as empties the saved name first; a field out of its limits stops
  // the save.
  w.FInputRec.SaveName = "kept";
  Type(w.EdNum_T_refr, "90");
  files.Answer = files.File("refused");
  w.SaveAs1->trigger();
  EXPECT_FALSE(platform_test::ReadText(files.File("refused.KDW")).size() > 0);
  EXPECT_EQ(w.FInputRec.SaveName.Str(), "");
}

// A condenser case opened in the free-convection DX window turns the window
// into a condenser window with the condenser series, so its runs rate
// condensers (with the DX cooler's series 58 kept, every run would fail
// with an internal error and find nothing). A case of the window's own
// kind keeps the series it was saved with.
TEST_F(EvValintaCommandsTest, AnOpenedCaseBringsTheSeriesOfItsOwnMode) {
  TAnsweredMessages messages;
  TProjectFiles files;

  SaveNewCase(files, 0, "condenser");

  TForm2fValinta1 w(nullptr, 2);
  w.show();
  ASSERT_EQ(w.FDefRec.SarjaSet, TSarjaSet{58});
  files.Open(w, "condenser");
  ASSERT_EQ(w.Mode(), 0);
  EXPECT_EQ(w.FDefRec.SallitutSarjatSet, (TSarjaSet{18, 19, 20, 21, 38, 52, 56}));
  EXPECT_EQ(w.FDefRec.SarjaSet, (TSarjaSet{18, 52, 56}));
  EXPECT_EQ(w.FDefRec.TuoteTyyppiSet, TTuoteTyyppiSet{5});

  messages.Shown.clear();
  w.SBtnValitseClick();
  for (const platform::Message& m : messages.Shown) ADD_FAILURE() << m.text;
  ASSERT_NE(w.List(), nullptr);
  EXPECT_GT(w.List()->Count(), 0);

  // Saved again from this window with the series narrowed to 52 and opened
  // in another condenser window: the narrowed choice comes along.
  w.FDefRec.SarjaSet = TSarjaSet{52};
  TForm2fValinta1 other(nullptr, 0);
  other.show();
  files.SaveAndOpen(w, other, "narrowed");
  EXPECT_EQ(other.FDefRec.SarjaSet, TSarjaSet{52});
}

// The refrigerant filter acts on the run: an R717 run goes through the
// series that can take R717 and says so, while the series the user chose
// stay chosen (the series dialog shows them); an R404A run after it lists
// what an R404A run lists in a window that never ran for R717.
TEST_F(EvValintaCommandsTest, TheRefrigerantFilterLeavesTheChosenSeriesAsTheUserChoseThem) {
  constexpr int32_t R404A = 13, R407C = 17, R717 = 19;
  TAnsweredMessages messages;
  std::map<int32_t, int32_t> fresh;  // refrigerant -> units a window that ran for it alone lists
  for (int32_t refrigerant : {R404A, R407C}) {
    TForm2fValinta1 w(nullptr, 0);
    w.show();
    DefaultSeriesCondenserDuty(w, refrigerant == R404A ? "200" : "50", refrigerant);
    w.SBtnValitseClick();
    ASSERT_NE(w.List(), nullptr);
    fresh[refrigerant] = w.List()->Count();
    ASSERT_GT(fresh[refrigerant], 1) << refrigerant;
  }

  TForm2fValinta1 w(nullptr, 0);
  w.show();
  const TSarjaSet chosen = w.FDefRec.SarjaSet;
  ASSERT_EQ(chosen, (TSarjaSet{18, 52, 56}));
  DefaultSeriesCondenserDuty(w, "200", R717);
  messages.Shown.clear();
  w.SBtnValitseClick();
  // None of the chosen series takes R717: the run says so and goes through
  // the allowed steel series 19, 20 and 21.
  EXPECT_EQ(messages.Count(LangText(11451)), 1);
  EXPECT_EQ(messages.Count(LangText(11452)), 1);
  ASSERT_NE(w.List(), nullptr);
  EXPECT_GT(w.List()->Count(), 0);
  for (int32_t series : ListedSeries(w)) EXPECT_TRUE((TSarjaSet{19, 20, 21}).Has(series)) << series;
  EXPECT_EQ(w.FDefRec.SarjaSet, chosen);
  {
    std::vector<int32_t> ticked;
    TModalWatch watch([&ticked](QWidget* modal) {
      auto* dlg = qobject_cast<TSeriesDialog*>(modal);
      ASSERT_NE(dlg, nullptr);
      for (size_t n = 0; n < dlg->Listed().size(); ++n) {
        if (dlg->SeriesBoxes[n]->isChecked()) ticked.push_back(dlg->Listed()[n]);
      }
    });
    QTest::mouseClick(w.SBtnTuoteSarjat, Qt::LeftButton);
    std::sort(ticked.begin(), ticked.end());
    EXPECT_EQ(ticked, (std::vector<int32_t>{18, 52, 56}));
  }

  for (int32_t refrigerant : {R404A, R407C}) {
    SCOPED_TRACE(refrigerant);
    DefaultSeriesCondenserDuty(w, refrigerant == R404A ? "200" : "50", refrigerant);
    messages.Shown.clear();
    w.SBtnValitseClick();
    ASSERT_NE(w.List(), nullptr);
    EXPECT_EQ(w.List()->Count(), fresh[refrigerant]);
    EXPECT_EQ(messages.Count(LangText(11452)), 0);
    EXPECT_EQ(w.FDefRec.SarjaSet, chosen);
  }
}

// A case opened in a window of another mode selects with the tolerances,
// series and sort keys it was saved with; where the file holds none for
// the mode it opens in, with that mode's defaults, never with those the
// window had for its former mode.
TEST_F(EvValintaCommandsTest, AnOpenedCaseSelectsWithTheDefinitionItWasSavedWith) {
  TAnsweredMessages messages;  // the question about another family is answered Yes
  TProjectFiles files;

  // A condenser case over all seven condenser series, with tolerances and
  // sort keys of its own.
  TForm2fValinta1 condenser(nullptr, 0);
  condenser.show();
  condenser.FDefRec.SarjaSet = condenser.FDefRec.SallitutSarjatSet;
  condenser.FDefRec.DTeho_alas = 0.95;
  condenser.FDefRec.DTeho_ylos = 1.15;
  condenser.FDefRec.Laj_tapa1 = 3;
  condenser.FDefRec.Laj_tapa2 = 0;
  Type(condenser.EdNum_P_haluttu, "50");
  // Opened in the free-convection DX window, whose own tolerances are 0.50
  // and 1.70 over series 58.
  TForm2fValinta1 w(nullptr, 2);
  w.show();
  ASSERT_EQ(w.FDefRec.DTeho_alas, 0.5);
  files.SaveAndOpen(condenser, w, "condenser");
  ASSERT_EQ(w.Mode(), 0);
  EXPECT_EQ(w.FDefRec.SarjaSet, (TSarjaSet{18, 19, 20, 21, 38, 52, 56}));
  EXPECT_FLOAT_EQ(w.FDefRec.DTeho_alas, 0.95f);
  EXPECT_FLOAT_EQ(w.FDefRec.DTeho_ylos, 1.15f);
  EXPECT_EQ(w.FDefRec.Laj_tapa1, 3);
  EXPECT_EQ(w.FDefRec.Laj_tapa2, 0);
  EXPECT_EQ(w.PriceKind(), 0);
  // Its run lists no unit below the lowest capacity the saved tolerance
  // accepts: 0.95 x 50 kW = 47.5 kW, which lies below the 2 kW the engine
  // keeps at least.
  Type(w.EdNum_T_refr, "40");
  Type(w.EdNum_T1_i, "25");
  w.SBtnValitseClick();
  ASSERT_NE(w.List(), nullptr);
  ASSERT_GT(w.List()->Count(), 0);
  for (int32_t i = 0; i < w.List()->Count(); ++i) {
    TValintaRec rec;
    w.List()->Get(i, rec);
    EXPECT_GE(std::fabs(rec.Ptot), 47500 * (1 - 1e-6)) << rec.TyyppiStr.Str();
  }

  // A liquid cooler's case opens in a two-phase window as a condenser: its
  // definition is not of condensers, so the condensers' defaults hold, not
  // the free-convection DX cooler's.
  TFormLJValinta1 dryCooler(nullptr, 0);
  dryCooler.show();
  dryCooler.DefRec().DTeho_alas = 0.8;
  TForm2fValinta1 other(nullptr, 2);
  other.show();
  files.SaveAndOpen(dryCooler, other, "drycooler");
  ASSERT_EQ(other.Mode(), 0);
  TInputRec modeInput;
  TDefRec modeDef;
  evsel::SetDefaults(0, modeInput, modeDef);
  EXPECT_EQ(other.FDefRec.SarjaSet, modeDef.SarjaSet);
  EXPECT_EQ(other.FDefRec.SallitutSarjatSet, modeDef.SallitutSarjatSet);
  EXPECT_EQ(other.FDefRec.DTeho_alas, modeDef.DTeho_alas);
  EXPECT_EQ(other.FDefRec.DTeho_ylos, modeDef.DTeho_ylos);
  EXPECT_EQ(other.FDefRec.Min_Re_p, modeDef.Min_Re_p);
}

// Opening a project replaces the fields, so File > Open opens while a
// field holds a value out of its limits: choosing the menu and the file
// dialog taking the input leave the field without its range message, and
// the file's values fill the fields. Leaving the field for another field
// still shows the message.
TEST_F(EvValintaCommandsTest, FileOpenOpensWhileAFieldHoldsAValueOutOfItsLimits) {
  TAnsweredMessages messages;
  // A message box takes the input as the real one does: an open menu
  // closes under it.
  messages.OnShown = [](const platform::Message&) {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  };
  TProjectFiles files;
  // The file dialog comes up over the window before the file is chosen.
  SetProjectFileChoice([&](QFileDialog& dialog) {
    dialog.open();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.reject();
    return files.Answer;
  });
  TForm2fValinta1 saved(nullptr, 0);
  saved.show();
  Type(saved.EdNum_T_refr, "45");
  files.Save(saved, "condenser");
  ASSERT_EQ(messages.Count(files.File("condenser.KDW")), 1);  // saved
  messages.Shown.clear();

  TForm2fValinta1 w(nullptr, 0);
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.EdNum_T_refr->setFocus();
  Type(w.EdNum_T_refr, "90");  // condensing at most 70 °C
  ASSERT_TRUE(w.EdNum_T_refr->hasFocus());
  QMenuBar* bar = w.menuBar();
  QAction* fileMenu = bar->actions().first();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileMenu).center());
  QMenu* menu = fileMenu->menu();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
  files.Answer = files.File("condenser.KDW");
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(w.Open1).center());
  for (const platform::Message& m : messages.Shown) ADD_FAILURE() << m.text;
  EXPECT_DOUBLE_EQ(w.EdNum_T_refr->Value(), 45);
  EXPECT_FLOAT_EQ(static_cast<float>(w.FInputRec.T_refr), 45 + 273.15f);  // stored as a single

  // Out of its limits again and left for another field: the range message.
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.EdNum_T_refr->setFocus();
  Type(w.EdNum_T_refr, "90");
  QTest::keyClick(w.EdNum_T_refr, Qt::Key_Tab);
  EXPECT_EQ(messages.Shown.size(), 1u);
  EXPECT_TRUE(w.EdNum_T_refr->hasFocus()) << "the field takes the focus back";
  EXPECT_FLOAT_EQ(static_cast<float>(w.FInputRec.T_refr), 45 + 273.15f);  // stored as a single
}

// Series 42 takes the window's refrigerant but has no data in the sample
// catalogue: its error names it while the progress window shows it, and Yes
// to the question goes on with series 48, whose units are listed as in a
// run of series 48 alone.
TEST_F(EvValintaCommandsTest, YesAfterASeriesThatCannotBeOpenedGoesOnWithTheNextSeries) {
  TForm2fValinta1 w(nullptr, 1);
  w.show();
  TwoPhaseSampleSeries(w.FDefRec, w.FInputRec, 48);
  w.FInputRec.Rakenne.LohkoSulatus = 1;  // no accessory dialog first
  Type(w.EdNum_P_haluttu, "2.5");
  Type(w.EdNum_T1_i, "0");
  Type(w.EdNum_T_refr, "-10");
  int32_t alone = 0;
  {
    TAnsweredMessages quiet;
    w.SBtnValitseClick();
    ASSERT_TRUE(quiet.Shown.empty()) << quiet.Shown.front().text;
    ASSERT_NE(w.List(), nullptr);
    alone = w.List()->Count();
    ASSERT_GT(alone, 0);
  }

  TAnsweredMessages messages;
  messages.Answers = {true};
  std::vector<std::string> progress;
  messages.OnShown = [&progress](const platform::Message&) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* p = qobject_cast<TFormEvSeuranta*>(top);
      if (p != nullptr && p->isVisible()) progress.push_back(p->LSarjaNimi->text().toStdString());
    }
  };
  w.FDefRec.SarjaSet = TSarjaSet{42, 48};
  const std::string code = SeriesCodes[42];
  w.SBtnValitseClick();
  std::string shown;
  for (const platform::Message& m : messages.Shown) shown += m.text + "\n";
  ASSERT_EQ(messages.Shown.size(), 2u) << shown;
  EXPECT_NE(messages.Shown[0].text.find("3102"), std::string::npos) << messages.Shown[0].text;
  EXPECT_NE(messages.Shown[0].text.find(code), std::string::npos) << messages.Shown[0].text;
  EXPECT_EQ(messages.Shown[1].buttons, platform::MessageButtons::YesNo);
  EXPECT_EQ(progress, (std::vector<std::string>{code, code}));
  ASSERT_NE(w.List(), nullptr);
  EXPECT_EQ(w.List()->Count(), alone) << "series 48 was walked";
}

// A relaxed run that lists units says beside the list that they meet the
// relaxed criteria, not the duty entered, until the next run; a run whose
// accessories leave out every unit says that the accessories did.
TEST_F(EvValintaCommandsTest, TheListSaysWhenItsUnitsMeetRelaxedCriteriaOrAccessoriesLeftAllOut) {
  TAnsweredMessages messages;
  TForm2fValinta1 w(nullptr, 1);
  w.show();
  w.FDefRec.SarjaSet = TSarjaSet{9};
  w.FInputRec.Rakenne.LohkoSulatus = 1;  // no accessory dialog first
  w.FInputRec.LJakoSet = TLJakoSet{LJakoAll};
  Type(w.EdNum_P_haluttu, "60");  // beyond the small NZ units, within the larger series
  int offers = 0;
  {
    TModalWatch watch([&](QWidget* modal) {
      auto* dlg = qobject_cast<TDlgLC_EiVaihtoehtoja1*>(modal);
      ASSERT_NE(dlg, nullptr);
      ++offers;
      dlg->OKBtn->click();  // every relaxation: all series, wide tolerances
    });
    w.SBtnValitseClick();
  }
  ASSERT_EQ(offers, 1);
  ASSERT_NE(w.List(), nullptr);
  ASSERT_GT(w.List()->Count(), 0) << "the relaxed run lists units";
  EXPECT_TRUE(w.LRelaxedCriteria->isVisibleTo(&w));
  EXPECT_EQ(w.LRelaxedCriteria->text().toStdString(), LangText(12772));
  EXPECT_EQ(messages.Count(LangText(12771)), 0);
  // Sorting keeps the line; the next run, of the duty as entered, drops it.
  w.FDefRec.SarjaSet = TSarjaSet{9};
  Type(w.EdNum_P_haluttu, "2.5");
  w.SBtnValitseClick();
  ASSERT_GT(w.List()->Count(), 0);
  EXPECT_FALSE(w.LRelaxedCriteria->isVisibleTo(&w));

  // A free-convection DX cooler with an electric defrost, which no unit of
  // series 58 has: the accessories left every unit out.
  TForm2fValinta1 dx(nullptr, 2);
  dx.show();
  dx.FInputRec.Rakenne.LohkoSulatus = 1;
  {
    TModalWatch watch([&](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    dx.SBtnValitseClick();
  }
  ASSERT_NE(dx.List(), nullptr);
  EXPECT_EQ(dx.List()->Count(), 0);
  EXPECT_EQ(messages.Count(LangText(12773)), 1);
  // Without the defrost the same duty lists units and says nothing of it.
  dx.FInputRec.Rakenne.LohkoSulatus = 0;
  dx.FInputRec.Rakenne.AllasSulatus = 1;
  {
    TModalWatch watch([&](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    dx.SBtnValitseClick();
  }
  EXPECT_GT(dx.List()->Count(), 0);
  EXPECT_EQ(messages.Count(LangText(12773)), 1);
}
