// The two-phase selection window driven as the user drives it: an
// evaporator and a condenser duty typed into the fields run over the sample
// catalogue and list their alternatives sorted, one line per alternative in
// the list format; a duty too close to the air temperature stops before the
// run with its numbered error; while a run goes no other selection starts.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "../../../foundation/forms/tests/FormsTestSupport.h"
#include "Glossa.h"
#include "GlossaTextSource.h"
#include "KdTestEnv.h"
#include "MainForm_v2.h"
#include "NumEdit.h"
#include "PEvSelF1.h"
#include "PEvSelF1Rules.h"
#include "PDlgLC1.h"
#include "POrbisDB.h"
#include "PSettings.h"
#include "PUIGlob.h"
#include "SelectionFormsTestSupport.h"
#include "UIForms.h"
#include "platform/Locale.h"

namespace {

class EvValinta1Test : public TSampleCatalogueTest {
 protected:
  // The sample series and the tolerances the sample coils are made for.
  static void SampleSeries(TForm2fValinta1& w, int32_t series) {
    TwoPhaseSampleSeries(w.FDefRec, w.FInputRec, series);
  }

  // Every line is the list format of its alternative, in the sort order.
  static void ExpectSortedLines(const TForm2fValinta1& w) {
    const TValintaList* list = w.List();
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->Count(), 1);
    ASSERT_EQ(w.ListBoxValitut->count(), list->Count());
    int64_t previous = INT64_MIN;
    for (int32_t i = 0; i < list->Count(); ++i) {
      TValintaRec rec;
      list->Get(i, rec);
      EXPECT_EQ(w.ListBoxValitut->item(i)->text().toStdString(),
                evsel::ListLine(w.Mode(), w.FInputRec, w.FDefRec, rec, 0));
      // The designation fills its 23 characters.
      EXPECT_EQ(w.ListBoxValitut->item(i)->text().left(23).trimmed().toStdString(),
                rec.TyyppiStr.Str().substr(0, 23));
      const int64_t key = RoundedKey(rec.Hinta, w.FDefRec.Laj_kmn1);
      EXPECT_GE(key, previous) << "line " << i;
      previous = key;
    }
    EXPECT_EQ(w.ListBoxValitut->currentRow(), 0);
    EXPECT_EQ(w.LValittuNum->text(), QString("1/%1").arg(list->Count()));
    EXPECT_TRUE(w.BtnNaytaLaite->isEnabled());
  }

  TCapturedMessages messages;
};

}  // namespace

TEST_F(EvValinta1Test, AnEvaporatorDutyListsSortedAlternatives) {
  TForm2fValinta1 w(nullptr, 1);
  w.show();
  // The evaporator defaults are shown: 10 kW, 0 °C air, -8 °C dew point.
  EXPECT_EQ(w.EdNum_P_haluttu->text(), "10.0");
  EXPECT_EQ(w.EdNum_T_refr->text(), "-8.0");
  EXPECT_FALSE(w.EdNum_RH1_i->isVisible());
  EXPECT_TRUE(w.ComboBox_KayttoTapa->isVisible());
  EXPECT_EQ(w.ComboBoxKylmaAine->count(), 5);
  EXPECT_EQ(w.ComboBoxKylmaAine->currentIndex(), 0);  // R404A
  SampleSeries(w, 9);
  w.FInputRec.AaniTarkastelu = false;
  w.CheckBox_ACAaniTarkastelu->setChecked(false);
  w.FInputRec.Rakenne.LohkoSulatus = 1;  // a defrost is chosen: no accessory dialog
  Type(w.EdNum_P_haluttu, "2.5");
  Type(w.EdNum_T_refr, "-10");
  QTest::mouseClick(w.SBtnValitse, Qt::LeftButton);
  EXPECT_TRUE(messages.Messages.empty()) << messages.Messages.front().text;
  EXPECT_DOUBLE_EQ(w.FInputRec.Ptot_haluttu, 2500);
  EXPECT_DOUBLE_EQ(w.FInputRec.T_refr, 263.15);
  ExpectSortedLines(w);
  EXPECT_TRUE(w.SBtnValitse->isEnabled());
}

TEST_F(EvValinta1Test, ACondenserDutyListsSortedAlternativesWithTheirRoutes) {
  TForm2fValinta1 w(nullptr, 0);
  w.show();
  EXPECT_EQ(w.EdNum_P_haluttu->text(), "30.0");
  EXPECT_TRUE(w.EdNum_RH1_i->isVisible());
  EXPECT_EQ(w.ComboBoxKylmaAine->count(), 6);
  SampleSeries(w, 18);
  Type(w.EdNum_P_haluttu, "100");  // the range of series 18
  Type(w.EdNum_T1_i, "25");
  Type(w.EdNum_RH1_i, "40");
  Type(w.EdNum_T_refr, "40");
  QTest::mouseClick(w.SBtnValitse, Qt::LeftButton);
  EXPECT_TRUE(messages.Messages.empty()) << messages.Messages.front().text;
  ExpectSortedLines(w);
  // The routes column of a condenser: circuits * capacity per circuit, 9
  // wide after the designation (26 and a blank) and the capacity (5 and
  // two blanks).
  EXPECT_NE(w.ListBoxValitut->item(0)->text().mid(34, 9).indexOf('*'), -1);
}

TEST_F(EvValinta1Test, ADutyTooCloseToTheAirStopsBeforeTheRun) {
  TForm2fValinta1 w(nullptr, 1);
  w.show();
  Type(w.EdNum_T1_i, "0");
  Type(w.EdNum_T_refr, "-3");
  QTest::mouseClick(w.SBtnValitse, Qt::LeftButton);
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_NE(messages.Messages[0].text.find("Min(DT1) = 5.0K"), std::string::npos) << messages.Messages[0].text;
  EXPECT_EQ(w.List(), nullptr);
  EXPECT_EQ(w.ListBoxValitut->count(), 0);
}

// A product database that the evaporator run cannot read from is one
// message in the program's language naming the file. A dictionary that no
// series with refrigerant tables can be read without ends the run at once,
// with no relaxed run offered; a series' own refrigerant table that is
// damaged or missing names that file, and the run does not go on to blame
// the refrigerant temperature or DT1 (error 2106) for tables it never read.
// Select again says it once more: a damaged AkHT2.ddx gives no English box
// of the engine's, no error 3102 for every series with tables, no error
// 2106 and no offer of relaxed criteria; a damaged table names its file, not
// only its series.
TEST_F(EvValinta1Test, AnUnreadableRefrigerantTableIsOneMessageNamingItInTheProgramsLanguage) {
  StartInLanguage("/Finnish");
  const TProductDBCopy copy;
  struct TCase {
    const char* What;
    std::function<void()> Damage;
    TSarjaSet Series;
    const char* Heading;  // the error's first line, in Finnish
    std::string Named;
    bool Offered;         // the relaxed run is offered
  };
  const TCase cases[] = {
      {"tables' dictionary cut in half", [&] { copy.Cut("AkHT2.ddx", 0.5); }, TSarjaSet{9, 10, 48}, "Virhe 3107.",
       copy.Path("AkHT2.ddx"), false},
      {"tables' dictionary missing", [&] { copy.Remove("AkHT2.ddx"); }, TSarjaSet{9, 10, 48}, "Virhe 3106.",
       copy.Path("AkHT2.ddx"), false},
      {"a series' table cut short", [&] { copy.Cut("DevDB/AkSarj09Ref.db", 0.5); }, TSarjaSet{9}, "Virhe 3104.",
       "NZ: " + copy.Path("DevDB/AkSarj09Ref.db"), true},
      {"a series' table empty", [&] { copy.Cut("DevDB/AkSarj09Ref.db", 0); }, TSarjaSet{9}, "Virhe 3104.",
       "NZ: " + copy.Path("DevDB/AkSarj09Ref.db"), true},
      {"a series' table missing", [&] { copy.Remove("DevDB/AkSarj09Ref.db"); }, TSarjaSet{9}, "Virhe 3102.",
       "NZ: " + copy.Path("DevDB/AkSarj09Ref.db"), true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    copy.Restore();
    c.Damage();
    TForm2fValinta1 w(nullptr, 1);
    w.show();
    SampleSeries(w, 9);
    w.FDefRec.SarjaSet = c.Series;
    w.FInputRec.Rakenne.LohkoSulatus = 1;  // a defrost is chosen: no accessory dialog
    Type(w.EdNum_P_haluttu, "2.5");
    Type(w.EdNum_T_refr, "-10");
    messages.Messages.clear();
    for (int run = 1; run <= 2; ++run) {
      SCOPED_TRACE("run " + std::to_string(run));
      // The offer of relaxed criteria, declined.
      int32_t offers = 0;
      QTimer watch;
      watch.setInterval(0);
      QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
          offers += qobject_cast<TDlgLC_EiVaihtoehtoja1*>(modal) != nullptr ? 1 : 100;
          modal->close();
        }
      });
      watch.start();
      w.SBtnValitseClick();
      watch.stop();
      ASSERT_EQ(messages.Messages.size(), static_cast<size_t>(run)) << messages.Messages.back().text;
      ExpectErrorNaming(messages.Messages.back().text, c.Heading, c.Named);
      EXPECT_EQ(offers, c.Offered ? 1 : 0);
      EXPECT_EQ(w.ListBoxValitut->count(), 0);
    }
  }
}

// A window that, while its own run goes, tries another window's select.
class TWatchingWindow : public TForm2fValinta1 {
 public:
  using TForm2fValinta1::TForm2fValinta1;
  void Yield() override {
    if (Other && !Tried) {
      Tried = true;
      Other->SBtnValitseClick();  // must not start a second run
    }
    TForm2fValinta1::Yield();
  }
  TForm2fValinta1* Other = nullptr;
  bool Tried = false;
};

TEST_F(EvValinta1Test, NoSecondSelectionStartsWhileOneRuns) {
  TWatchingWindow w(nullptr, 1);
  TForm2fValinta1 other(nullptr, 0);
  w.Other = &other;
  w.show();
  SampleSeries(w, 9);
  SampleSeries(other, 18);
  w.FInputRec.Rakenne.LohkoSulatus = 1;
  Type(w.EdNum_P_haluttu, "2.5");
  Type(w.EdNum_T_refr, "-10");
  w.SBtnValitseClick();
  EXPECT_TRUE(w.Tried);
  EXPECT_EQ(other.List(), nullptr);
  EXPECT_GT(w.ListBoxValitut->count(), 0);
  // Afterwards the other window selects again.
  w.Other = nullptr;
  Type(other.EdNum_P_haluttu, "100");  // the range of series 18
  Type(other.EdNum_T1_i, "25");
  Type(other.EdNum_T_refr, "40");
  other.SBtnValitseClick();
  EXPECT_NE(other.List(), nullptr);
}

TEST_F(EvValinta1Test, MainWindowButtonsOpenTheWindowInTheirModes) {
  InstallTwoPhaseSelectionWindows();
  TMainForm_v2 main;
  struct Case {
    QPushButton* button;
    int32_t mode;
    int32_t caption;
  } cases[] = {{main.BitBtn2, 0, 12013}, {main.BtnUusiHoyrystinValinta, 1, 12012}, {main.BtnUusiFKValinta, 2, 12010}};
  for (const Case& c : cases) {
    ASSERT_TRUE(c.button->isEnabled());
    QTest::mouseClick(c.button, Qt::LeftButton);
    const auto windows = main.findChildren<TForm2fValinta1*>();
    ASSERT_FALSE(windows.isEmpty());
    TForm2fValinta1* opened = windows.back();
    EXPECT_EQ(opened->Mode(), c.mode);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_EQ(opened->windowTitle().toStdString(), LangText(c.caption));
    delete opened;
  }
}

TEST_F(EvValinta1Test, AColdDutyWithoutDefrostAsksForAccessoriesAndCancelRunsNothing) {
  TForm2fValinta1 w(nullptr, 1);
  w.show();
  SampleSeries(w, 9);
  Type(w.EdNum_P_haluttu, "2.5");
  Type(w.EdNum_T_refr, "-5");
  Type(w.EdNum_T1_i, "5");
  bool asked = false;
  QTimer watch;
  watch.setInterval(0);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      asked = true;
      watch.stop();
      modal->close();
    }
  });
  watch.start();
  w.SBtnValitseClick();
  EXPECT_TRUE(asked);
  EXPECT_EQ(w.List(), nullptr);
  EXPECT_EQ(w.ListBoxValitut->count(), 0);
}
