// The one-phase selection window driven as the user drives it: a liquid
// cooler duty typed into the edits runs over the sample catalogue and lists
// its sorted alternatives; a wrong temperature order stops before the run;
// a run that finds nothing offers relaxed criteria once and restores the
// user's records; while a run goes no other selection can start.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "../../../foundation/forms/tests/FormsTestSupport.h"
#include "GlossaTextSource.h"
#include "Glossa.h"
#include "KdTestEnv.h"
#include "PdfFolder.h"
#include "NumEdit.h"
#include "PDlgLC1.h"
#include "PEvSelF1.h"
#include "PLCSelF1.h"
#include "PLCSelF1Rules.h"
#include "POptions.h"
#include "POrbisDB.h"
#include "PSettings.h"
#include "PUIGlob.h"
#include "SelectionFormsTestSupport.h"
#include "MainForm_v2.h"
#include "Printer.h"
#include "UIForms.h"
#include "platform/Locale.h"

namespace {

class LJValinta1Test : public TSampleCatalogueTest {
 protected:
  void SetUp() override {
    TSampleCatalogueTest::SetUp();
    InstallApplicationExceptionHandler();
  }

  // A dry cooler of the sample series at constant flow: 30 kW, glycol from
  // 40 to 35 °C in air at 25 °C.
  template <class Window>
  static void EnterDryCoolerDuty(Window& w, const char* capacity = "30") {
    // The sample series and limits its coils are made for.
    w.DefRec().SarjaSet = TSarjaSet{22};
    w.DefRec().LaskTapa = 1;
    w.DefRec().KarsintaPaalla = true;
    w.DefRec().OptimointiPaalla = false;
    w.DefRec().Min_w_p = 0.05;
    w.DefRec().Max_w_p = 5;
    w.DefRec().Min_Re_p = 0;
    w.DefRec().BTuotteetOK = true;
    w.DefRec().DTeho_alas = 0.9;
    w.DefRec().DTeho_ylos = 1.3;
    w.InputRec().LJakoSet = TLJakoSet{LJakoAll};
    w.InputRec().AaniTarkastelu = false;
    Type(w.EdNum_P_haluttu, capacity);
    Type(w.EdNum_T1_i, "25");
    Type(w.EdNum_RH1_i, "40");
    Type(w.EdNum_T1_p, "40");
    Type(w.EdNum_T2_p, "35");
    Type(w.EdNum_Max_dp_p, "100");
  }

  TCapturedMessages messages;
};

// Watches for a modal dialog for as long as it lives: runs `inspect` on the
// first one that opens, then closes it if inspect left it open.
class TModalWatch {
 public:
  explicit TModalWatch(std::function<void(QWidget*)> inspect) : inspect_(std::move(inspect)) {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      timer_.stop();
      if (inspect_) inspect_(modal);
      if (QWidget* still = QApplication::activeModalWidget()) still->close();
    });
    timer_.start();
  }

 private:
  std::function<void(QWidget*)> inspect_;
  QTimer timer_;
};

std::vector<std::string> Lines(const QListWidget* list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
  return lines;
}

// A window that acts while its own run goes: it looks at a second window's
// select button, tries to start that one, and cancels at a block.
class TWatchingWindow : public TFormLJValinta1 {
 public:
  using TFormLJValinta1::TFormLJValinta1;
  bool Block(int32_t n) override {
    if (Other && !Seen) {
      Seen = true;
      OtherSelectEnabled = Other->SBtnValitse->isEnabled();
      Other->SBtnValitseClick();  // must not start a second run
      OtherStarted = Other->List() != nullptr;
    }
    if (CancelAtBlock > 0 && n >= CancelAtBlock) Progress()->CancelBtn->click();
    return TFormLJValinta1::Block(n);
  }
  TFormLJValinta1* Other = nullptr;
  bool Seen = false, OtherSelectEnabled = true, OtherStarted = false;
  int32_t CancelAtBlock = 0;
};

}  // namespace

TEST_F(LJValinta1Test, LiquidCoolerDutyListsSortedAlternativesInTheListFormat) {
  TFormLJValinta1 w(nullptr, 0);
  w.show();
  EXPECT_EQ(w.windowTitle().toStdString(), UnitTexts[10]);
  EXPECT_FALSE(w.BtnNaytaLaite->isEnabled());
  EnterDryCoolerDuty(w);
  TModalWatch guard(nullptr);  // an unexpected offer of relaxed criteria must not hang
  QTest::mouseClick(w.SBtnValitse, Qt::LeftButton);

  ASSERT_NE(w.List(), nullptr);
  ASSERT_GT(w.List()->Count(), 1) << (messages.Messages.empty() ? "" : messages.Messages.front().text);
  EXPECT_DOUBLE_EQ(w.InputRec().Ptot_haluttu, 30000);
  EXPECT_DOUBLE_EQ(w.InputRec().T1_p, 313.15);
  // One line per alternative, in list order, as the list-line rule makes them.
  const std::vector<std::string> lines = Lines(w.ListBoxValitut);
  ASSERT_EQ(static_cast<int32_t>(lines.size()), w.List()->Count());
  for (int32_t i = 0; i < w.List()->Count(); ++i) {
    TValintaRec rec;
    w.List()->Get(i, rec);
    EXPECT_EQ(lines[static_cast<size_t>(i)],
              lcsel::ListLine(0, w.InputRec(), w.DefRec(), rec, lcsel::PriceColumnMode(w.DefRec())));
    if (i + 1 < w.List()->Count()) {
      EXPECT_LE(w.List()->GetVal(i, 1), w.List()->GetVal(i + 1, 1));
    }
  }
  EXPECT_EQ(w.ListBoxValitut->currentRow(), 0);
  EXPECT_EQ(w.LValittuNum->text().toStdString(), "1/" + std::to_string(w.List()->Count()));
  EXPECT_TRUE(w.BtnNaytaLaite->isEnabled());
  EXPECT_TRUE(w.SBtnValitse->isEnabled());
  EXPECT_TRUE(w.centralWidget()->isEnabled());
  EXPECT_EQ(w.Progress(), nullptr);
  EXPECT_FALSE(w.InputChanged());

  // Copy all: one line per alternative.
  w.LBValitut_KopioiKaikkiClick();
  EXPECT_EQ(QApplication::clipboard()->text().split('\n').size(), w.List()->Count());

  // The printed list, on a PDF page: the duty and one line per alternative.
  {
    kdtest::TPdfFolder folder;
    QTest::mouseClick(w.BtnTulosta, Qt::LeftButton);
    const std::string pdf = Printer().LastFile();
    ASSERT_FALSE(pdf.empty());
    const std::string text = kdtest::RunCommand("pdftotext -layout '" + pdf + "' -");
    EXPECT_NE(text.find("Required capacity: 30.0 kW"), std::string::npos) << text;
    EXPECT_NE(text.find("2. ALTERNATIVES"), std::string::npos);
    TValintaRec last;
    w.List()->Get(w.List()->Count() - 1, last);
    EXPECT_NE(text.find(std::to_string(w.List()->Count()) + ". " + last.TyyppiStr.Str()), std::string::npos);
  }

  if (qEnvironmentVariableIsSet("KD_SCREENSHOT")) {
    w.resize(820, 680);
    w.grab().save(qEnvironmentVariable("KD_SCREENSHOT"));
  }
}

// A list belongs to the input shown: a typed field clears it with every
// command on a listed unit, and the next run lists for the new duty.
TEST_F(LJValinta1Test, AChangedInputClearsTheList) {
  TFormLJValinta1 w(nullptr, 0);
  w.show();
  EnterDryCoolerDuty(w);
  TModalWatch guard(nullptr);
  QTest::mouseClick(w.SBtnValitse, Qt::LeftButton);
  ASSERT_NE(w.List(), nullptr);
  ASSERT_GT(w.List()->Count(), 1);
  ASSERT_TRUE(w.BtnSimuloi->isEnabled());

  Type(w.EdNum_P_haluttu, "60");
  EXPECT_TRUE(w.InputChanged());
  EXPECT_EQ(w.ListBoxValitut->count(), 0);
  EXPECT_TRUE(w.List() == nullptr || w.List()->Count() == 0);
  for (QPushButton* b : {w.BtnNaytaLaite, w.BtnTulosta, w.BtnLajittelu, w.BtnSimuloi, w.BtnFD})
    EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
  EXPECT_FALSE(w.Print1->isEnabled());
  EXPECT_TRUE(w.LValittuNum->text().isEmpty());

  QTest::mouseClick(w.SBtnValitse, Qt::LeftButton);
  EXPECT_DOUBLE_EQ(w.InputRec().Ptot_haluttu, 60000);
  ASSERT_NE(w.List(), nullptr);
  EXPECT_EQ(w.ListBoxValitut->count(), w.List()->Count());
}

// An opened case selects with the tolerances, series and sort keys it was
// saved with where they are of the mode it opens in, else with that mode's
// defaults, never with the window's former mode's.
TEST_F(LJValinta1Test, AnOpenedCaseSelectsWithTheDefinitionItWasSavedWith) {
  TProjectFiles files;  // the question about another family is answered Yes

  // An indirect air cooler's case with a definition of its own, opened in
  // a liquid-cooler window, of another family.
  TFormLJValinta1 airCooler(nullptr, 1);
  airCooler.show();
  airCooler.DefRec().SarjaSet = TSarjaSet{14, 15};
  airCooler.DefRec().DTeho_alas = 0.85;
  airCooler.DefRec().DTeho_ylos = 1.25;
  airCooler.DefRec().Laj_tapa1 = 6;
  TFormLJValinta1 w(nullptr, 0);
  w.show();
  ASSERT_EQ(w.DefRec().DTeho_ylos, 1.1);
  files.SaveAndOpen(airCooler, w, "aircooler");
  ASSERT_EQ(w.Mode(), 1);
  EXPECT_EQ(w.DefRec().SarjaSet, (TSarjaSet{14, 15}));
  EXPECT_FLOAT_EQ(w.DefRec().DTeho_alas, 0.85f);
  EXPECT_FLOAT_EQ(w.DefRec().DTeho_ylos, 1.25f);
  EXPECT_EQ(w.DefRec().Laj_tapa1, 6);
  EXPECT_EQ(w.DefRec().LaskTapa, 1);

  // A condenser's case opens in a one-phase window as a liquid cooler: its
  // definition is not of liquid coolers, so theirs are the defaults, not
  // the free-convection cooler's the window had.
  TForm2fValinta1 condenser(nullptr, 0);
  condenser.show();
  TFormLJValinta1 freeConvection(nullptr, 2);
  freeConvection.show();
  files.SaveAndOpen(condenser, freeConvection, "condenser");
  ASSERT_EQ(freeConvection.Mode(), 0);
  TDefRec modeDef;
  SetDefaultDefRec(0, modeDef);
  EXPECT_EQ(freeConvection.DefRec().SarjaSet, modeDef.SarjaSet);
  EXPECT_EQ(freeConvection.DefRec().DTeho_alas, modeDef.DTeho_alas);
  EXPECT_EQ(freeConvection.DefRec().DTeho_ylos, modeDef.DTeho_ylos);
  EXPECT_EQ(freeConvection.DefRec().LaskTapa, modeDef.LaskTapa);
}

TEST_F(LJValinta1Test, WrongTemperatureOrderStopsBeforeTheRun) {
  struct Case {
    int32_t mode;
    const char *t1_i, *t1_p, *t2_p;
    int32_t error;
  } cases[] = {
      {0, "27", "27", "20", 10},
      {0, "25", "40", "25", 14},
      {1, "-2", "-6", "-2", 15},
  };
  for (const Case& c : cases) {
    TFormLJValinta1 w(nullptr, c.mode);
    w.show();
    w.InputRec().Rakenne.LohkoSulatus = 1;  // no accessory dialog first
    Type(w.EdNum_T1_i, c.t1_i);
    Type(w.EdNum_T1_p, c.t1_p);
    Type(w.EdNum_T2_p, c.t2_p);
    messages.Messages.clear();
    QTest::mouseClick(w.SBtnValitse, Qt::LeftButton);
    EXPECT_EQ(w.List(), nullptr) << c.error;
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_NE(messages.Messages[0].text.find(LangText(100000 + c.error)), std::string::npos)
        << messages.Messages[0].text;
    EXPECT_TRUE(w.SBtnValitse->isEnabled());
  }
}

TEST_F(LJValinta1Test, NoAlternativesOffersRelaxedCriteriaOnceAndRestoresTheInput) {
  TFormLJValinta1 w(nullptr, 0);
  w.show();
  EnterDryCoolerDuty(w, "90000");  // far beyond the sample series
  const double tolerance = w.DefRec().DT2_p_ylos;
  int32_t offers = 0;
  TModalWatch watch([&](QWidget* modal) {
    auto* dlg = qobject_cast<TDlgLC_EiVaihtoehtoja1*>(modal);
    ASSERT_NE(dlg, nullptr);
    ++offers;
    EXPECT_FALSE(lcsel::RetryAllowed());
    AcceptTolerancesOnly(*dlg);
  });
  QTest::mouseClick(w.SBtnValitse, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(offers, 1);  // the relaxed run offers no second retry
  ASSERT_NE(w.List(), nullptr);
  EXPECT_EQ(w.List()->Count(), 0);
  EXPECT_TRUE(lcsel::RetryAllowed());
  // The relaxed run that found nothing says so, once.
  int32_t told = 0;
  for (const platform::Message& m : messages.Messages) told += m.text == LangText(12771) ? 1 : 0;
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(w.LRelaxedCriteria->isVisibleTo(&w));
  // The window shows again what the user entered.
  EXPECT_DOUBLE_EQ(w.InputRec().Ptot_haluttu, 90000e3);
  EXPECT_DOUBLE_EQ(w.DefRec().DT2_p_ylos, tolerance);
  EXPECT_EQ(w.DefRec().SarjaSet, TSarjaSet{22});
  EXPECT_EQ(w.EdNum_P_haluttu->text(), "90000");
  EXPECT_FALSE(w.BtnNaytaLaite->isEnabled());
}

// A product database that the run cannot read from is one message in the
// program's language naming the folder or the file: the run ends there and
// offers no relaxed criteria, and Select again says it once more: not an
// error box and a question for every series of the set (a damaged
// dictionary the engine's English box first), and all of it again in a
// relaxed run, the folder or the dictionary unnamed.
TEST_F(LJValinta1Test, AnUnreadableProductDatabaseIsOneMessageNamingItInTheProgramsLanguage) {
  StartInLanguage("/Finnish");
  const TProductDBCopy copy;
  struct TCase {
    const char* What;
    std::function<void()> Damage;
    const char* Heading;  // the error's first line, in Finnish
    std::string Named;
  };
  const TCase cases[] = {
      {"no DevDB folder", [&] { copy.Remove("DevDB"); }, "Virhe 3105.", copy.Path("DevDB")},
      {"no dictionary", [&] { copy.Remove("AkDatab.DDX"); }, "Virhe 3106.", copy.Path("AkDatab.DDX")},
      {"dictionary cut in half", [&] { copy.Cut("AkDatab.DDX", 0.5); }, "Virhe 3107.", copy.Path("AkDatab.DDX")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    copy.Restore();
    c.Damage();
    TFormLJValinta1 w(nullptr, 0);
    w.show();
    EnterDryCoolerDuty(w);
    w.DefRec().SarjaSet = TSarjaSet{22, 23, 25};
    int32_t dialogs = 0;
    TModalWatch watch([&](QWidget*) { ++dialogs; });
    messages.Messages.clear();
    for (int run = 1; run <= 2; ++run) {
      SCOPED_TRACE("run " + std::to_string(run));
      QTest::mouseClick(w.SBtnValitse, Qt::LeftButton);
      QApplication::processEvents();
      ASSERT_EQ(messages.Messages.size(), static_cast<size_t>(run));
      ExpectErrorNaming(messages.Messages.back().text, c.Heading, c.Named);
      EXPECT_EQ(dialogs, 0) << "no relaxed run is offered";
      EXPECT_EQ(w.ListBoxValitut->count(), 0);
      EXPECT_TRUE(w.SBtnValitse->isEnabled());
    }
  }
  // The whole copy selects as the program folder does, without a message.
  copy.Restore();
  TFormLJValinta1 w(nullptr, 0);
  w.show();
  EnterDryCoolerDuty(w);
  messages.Messages.clear();
  QTest::mouseClick(w.SBtnValitse, Qt::LeftButton);
  EXPECT_TRUE(messages.Messages.empty()) << messages.Messages.front().text;
  EXPECT_GT(w.ListBoxValitut->count(), 0);
}

TEST_F(LJValinta1Test, TheRelaxedRunsInputChangesAreGoneAfterIt) {
  TFormLJValinta1 w(nullptr, 0);
  w.show();
  EnterDryCoolerDuty(w, "90000");  // far beyond the sample series
  w.InputRec().PuhRec.Sahkoverkko = 2;
  TModalWatch watch([&](QWidget* modal) {
    auto* dlg = qobject_cast<TDlgLC_EiVaihtoehtoja1*>(modal);
    ASSERT_NE(dlg, nullptr);
    // The default supply network is a relaxed criterion of the input record.
    dlg->ChkBox_Sahkoverkko->setChecked(true);
    dlg->OKBtn->click();
  });
  QTest::mouseClick(w.SBtnValitse, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_NE(w.List(), nullptr);
  EXPECT_EQ(w.List()->Count(), 0);
  EXPECT_EQ(w.InputRec().PuhRec.Sahkoverkko, 2);
}

TEST_F(LJValinta1Test, WhileARunGoesNoOtherSelectionStartsAndCancelEndsIt) {
  TFormLJValinta1 other(nullptr, 0);
  other.show();
  TWatchingWindow w(nullptr, 0);
  w.show();
  w.Other = &other;
  w.CancelAtBlock = 1;
  EnterDryCoolerDuty(w);
  EnterDryCoolerDuty(other);
  TModalWatch guard(nullptr);  // the cancelled run found nothing: no relaxed run
  QTest::mouseClick(w.SBtnValitse, Qt::LeftButton);
  ASSERT_TRUE(w.Seen);
  EXPECT_FALSE(w.OtherSelectEnabled);
  EXPECT_FALSE(w.OtherStarted);
  // After the run both can select again.
  EXPECT_TRUE(other.SBtnValitse->isEnabled());
  EXPECT_TRUE(w.SBtnValitse->isEnabled());
  EXPECT_FALSE(OnePhaseSelectionRunning());
  EXPECT_EQ(w.Progress(), nullptr);
  ASSERT_NE(w.List(), nullptr);
}

TEST_F(LJValinta1Test, ModeLayoutShowsTheControlsOfTheProductKind) {
  // The sound check: on by default and kept in modes 0 and 1, off in the
  // free-convection mode. The fluid list: mode 0 allows codes 0, 2 to 12,
  // 22, 23, 24, 26, 28 and 29 (1 + 11 + 6 = 18 entries), modes 1 and 2 the
  // codes 0 and 2 to 12 (12 entries). The currency label is the options'
  // currency in brackets.
  struct Case {
    int32_t mode;
    bool capacityKind, soundGroup, observationPoint, special, method, finSpacing, defrost, network, energy;
    bool soundCheck;
    size_t fluids;
  } cases[] = {
      {0, false, true, true, true, true, false, false, true, true, true, 18},
      {1, true, true, false, false, false, true, true, true, true, true, 12},
      {2, true, false, false, false, false, false, true, false, false, false, 12},
  };
  struct TCurrencyBack {
    std::string Was = ProgramOptions().Or_val;
    ~TCurrencyBack() { ProgramOptions().Or_val = Was; }
  } back;
  ProgramOptions().Or_val = "EUR";
  for (const Case& c : cases) {
    TFormLJValinta1 w(nullptr, c.mode);
    w.show();
    SCOPED_TRACE(c.mode);
    EXPECT_EQ(w.ComboBox_ACTehoTapa->isVisible(), c.capacityKind);
    EXPECT_TRUE(w.LTehoTapa1->isVisible());
    EXPECT_EQ(w.LTehoTapa1->text().toStdString(), lcsel::CapacityKindText(w.InputRec().VertTeho));
    EXPECT_EQ(w.GrBoxAanitiedot->isVisible(), c.soundGroup);
    EXPECT_EQ(w.RBNimellisTP->isVisibleTo(&w), c.observationPoint && c.soundGroup);
    EXPECT_EQ(w.BtnErikoisrakenne->isVisible(), c.special);
    EXPECT_EQ(w.SBtnValintaTapa->isVisible(), c.method);
    EXPECT_EQ(w.BtnACLamellijako->isVisible(), c.finSpacing);
    EXPECT_EQ(w.BtnDefrost->isVisible(), c.defrost);
    EXPECT_EQ(w.BtnSahkoverkko->isVisible(), c.network);
    EXPECT_EQ(w.SBtnEnergia->isVisible(), c.energy);
    EXPECT_EQ(w.InputRec().AaniTarkastelu, c.soundCheck);
    EXPECT_EQ(static_cast<size_t>(w.ComboBoxLiuos->count()), c.fluids);
    EXPECT_EQ(w.LValuutta->text().toStdString(), "[EUR]");
    // Saving under a typed number is offered in neither window.
    EXPECT_FALSE(w.TallennaKDnumero1->isVisible());
    EXPECT_FALSE(w.TallennaKDnumero1->isEnabled());
  }
}

TEST_F(LJValinta1Test, TheCapacityKindChosenHeadsTheCapacityColumnAndShowsOnceInTheInput) {
  // The indirect air coolers offer the total (index 0) and the sensible
  // capacity (index 1); the label over the list's capacity column names the
  // kind chosen, and the input group shows it in its box alone.
  for (int32_t mode : {1, 2}) {
    SCOPED_TRACE(mode);
    TFormLJValinta1 w(nullptr, mode);
    w.show();
    ASSERT_EQ(w.ComboBox_ACTehoTapa->count(), 2);
    for (int index : {1, 0}) {
      w.ComboBox_ACTehoTapa->setCurrentIndex(index);
      emit w.ComboBox_ACTehoTapa->activated(index);
      QApplication::processEvents();
      const QString kind = w.ComboBox_ACTehoTapa->itemText(index);
      EXPECT_EQ(w.InputRec().VertTeho, index);
      EXPECT_EQ(w.LTehoTapa1->text(), kind);
      EXPECT_TRUE(w.LTehoTapa1->isVisible());
      EXPECT_TRUE(w.GrBoxTulokset->isAncestorOf(w.LTehoTapa1));
      for (QLabel* label : w.GrBoxInput->findChildren<QLabel*>())
        EXPECT_FALSE(label->isVisible() && label->text() == kind) << label->objectName().toStdString();
    }
  }
}

TEST_F(LJValinta1Test, ARunningCostColumnNamesTheRunningCostsCurrency) {
  // The options price a unit relative to the list ("%"); a life-cycle or
  // energy cost is money all the same, in the running costs' currency.
  struct TCurrencyBack {
    std::string Was = ProgramOptions().Or_val;
    ~TCurrencyBack() {
      ProgramOptions().Or_val = Was;
      InstallOnePhaseSelectionWindows({});
    }
  } back;
  ProgramOptions().Or_val = "%";
  TOnePhaseOpeners openers;
  openers.RunCostCurrency = [] { return std::string("SEK"); };
  InstallOnePhaseSelectionWindows(std::move(openers));
  TFormLJValinta1 w(nullptr, 0);
  TSelectionWindow& window = w;
  struct Case {
    uint8_t firstKey;
    const char* currency;
  } cases[] = {{0, "[%]"}, {1, "[SEK]"}, {2, "[SEK]"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.firstKey));
    w.DefRec().Laj_tapa1 = c.firstKey;
    w.DefRec().Laj_tapa2 = 3;
    w.DefRec().Laj_tapa3 = 4;
    window.UpdatePriceColumn();
    EXPECT_EQ(w.LValuutta->text().toStdString(), c.currency);
  }
}

TEST_F(LJValinta1Test, UnitsAreTheTextsOfTheLanguage) {
  StartInLanguage("/Russian");
  TFormLJValinta1 w(nullptr, 0);
  w.show();
  ASSERT_EQ(w.ComboBox_dp_p_yksikko->count(), 3);
  EXPECT_EQ(w.ComboBox_dp_p_yksikko->itemText(0), QStr(UnitSymbol(TUnit::kPa)));
  EXPECT_EQ(w.ComboBox_dp_p_yksikko->itemText(1), QStr(UnitSymbol(TUnit::MPa)));
  EXPECT_EQ(w.ComboBox_dp_p_yksikko->itemText(2), QStr(UnitSymbol(TUnit::bar)));
  EXPECT_EQ(w.ComboBox_dp_p_yksikko->itemText(0), QString::fromUtf8("кПа"));
  EXPECT_EQ(w.LMaxAaniTaso2->text(), QStr(UnitSymbol(TUnit::DecibelA)));
  EXPECT_EQ(w.LMaxAaniTaso2->text(), QString::fromUtf8("дБ(А)"));
}

// The largest pressure drop keeps its value when its unit changes: the
// field reads it in the unit chosen, and leaving the field stores it back
// unchanged. Typing in the new unit stores that unit's value.
TEST_F(LJValinta1Test, ThePressureDropKeepsItsValueInEachUnit) {
  TFormLJValinta1 w(nullptr, 0);
  w.show();
  Type(w.EdNum_Max_dp_p, "60");
  w.EdNum_Exit(w.EdNum_Max_dp_p);
  auto choose = [&w](int unit) {
    w.ComboBox_dp_p_yksikko->setCurrentIndex(unit);
    emit w.ComboBox_dp_p_yksikko->activated(unit);
  };
  struct Case {
    int unit;
    const char* shown;
  } cases[] = {{1, "0.060"}, {2, "0.600"}, {0, "60.000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unit);
    choose(c.unit);
    EXPECT_EQ(w.EdNum_Max_dp_p->text().toStdString(), c.shown);
    w.EdNum_Exit(w.EdNum_Max_dp_p);
    EXPECT_DOUBLE_EQ(w.InputRec().Max_dp_p, 60000);
  }
  choose(2);
  Type(w.EdNum_Max_dp_p, "0.5");
  w.EdNum_Exit(w.EdNum_Max_dp_p);
  EXPECT_DOUBLE_EQ(w.InputRec().Max_dp_p, 50000);  // 0.5 bar
}

TEST_F(LJValinta1Test, TheWindowKeepsItsSizeWhateverThePriceColumn) {
  ForEveryLanguage([] {
    TFormLJValinta1 w(nullptr, 0);
    w.show();
    EnterDryCoolerDuty(w);
    TModalWatch guard(nullptr);
    QTest::mouseClick(w.SBtnValitse, Qt::LeftButton);
    ASSERT_NE(w.List(), nullptr);
    ASSERT_GT(w.List()->Count(), 0);
    ExpectTheSizeKeptWhateverThePriceColumn(w, w.DefRec());
  });
}

TEST_F(LJValinta1Test, MainWindowButtonsOpenTheWindowInTheirModes) {
  InstallOnePhaseSelectionWindows({});
  TMainForm_v2 main;
  struct Case {
    QPushButton* button;
    int32_t mode;
  } cases[] = {{main.BtnUusiLJValinta, 0}, {main.BtnUusiACGValinta, 1}, {main.BtnUusiFKGValinta, 2}};
  for (const Case& c : cases) {
    ASSERT_TRUE(c.button->isEnabled());
    QTest::mouseClick(c.button, Qt::LeftButton);
    const auto windows = main.findChildren<TFormLJValinta1*>();
    ASSERT_FALSE(windows.isEmpty());
    TFormLJValinta1* opened = windows.back();
    EXPECT_EQ(opened->Mode(), c.mode);
    EXPECT_TRUE(opened->isVisible());
    const size_t caption[] = {10, 7, 8};  // texts 12011, 12008, 12009
    EXPECT_EQ(opened->windowTitle().toStdString(), UnitTexts[caption[c.mode]]);
    delete opened;
  }
  SetLJSelectionFactory(nullptr);
}
