#pragma once
// The set-up the result-window tests share: the texts of the language
// database, "." as the decimal separator, and on tear-down the default
// sheet table, every result window closed and the drawing database shut;
// the checks the windows of several kinds share; and a duty that lists
// several dry coolers in the selection window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "FrmHK1.h"
#include "GlossaTextSource.h"
#include "NumEdit.h"
#include "PLCSelF1.h"
#include "POrbisDBDrawing.h"
#include "PSettings.h"
#include "PUIGlob.h"
#include "ResultPrintCommand.h"
#include "ResultWindow1.h"
#include "platform/Locale.h"

class TResultWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitTextBinding(std::make_unique<TGlossaTextSource>(), "");
    LoadLanguageTexts();
    platform::SetDecimalSeparator('.');
  }
  void TearDown() override {
    ResultSheets() = DefaultResultSheets();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (qobject_cast<TOnePhaseResultWindow*>(w)) w->close();
    }
    QApplication::processEvents();
    while (DrawingDBHandle() >= 0) CloseDrawingDB();
    ReleaseTextBinding();
  }

  // Waits for the dimension part of the first showing.
  static void WaitFirstShow(TOnePhaseResultWindow* w) {
    ASSERT_TRUE(QTest::qWaitFor([w] { return w->FirstShowDone(); }, 3000));
  }
  // The label shows the picture of that file of the program folder.
  static void ExpectPicture(const QLabel* label, const std::string& file) {
    const QImage expected(QString::fromStdString(KDProgramFolder() + file));
    ASSERT_FALSE(expected.isNull()) << file << " ships with the program";
    const QPixmap shown = label->pixmap();
    ASSERT_FALSE(shown.isNull()) << file;
    EXPECT_EQ(shown.toImage().convertToFormat(QImage::Format_RGB32),
              expected.convertToFormat(QImage::Format_RGB32))
        << file;
  }
  // A click on the air-throw button of a throw series' window, once its
  // first showing is done, opens the air-throw window it owns.
  static void ExpectThrowWindowOpens(TAirCoolingResultWindow* w) {
    EXPECT_FALSE(w->SBtnHeittokuvio->isHidden());
    WaitFirstShow(w);
    QTest::mouseClick(w->SBtnHeittokuvio, Qt::LeftButton);
    auto* throwWindow = w->findChild<TForm_HeittoKuvio1*>();
    ASSERT_NE(throwWindow, nullptr) << "owned by the result window";
    EXPECT_TRUE(throwWindow->isVisible());
  }
};

// A dry cooler of the sample series at constant flow, entered into the
// selection window: 60 kW, glycol from 40 to 35 °C in air at 25 °C.
inline void EnterDryCoolerDuty(TFormLJValinta1& sel) {
  sel.DefRec().SarjaSet = TSarjaSet{22};
  sel.DefRec().LaskTapa = 1;
  sel.DefRec().KarsintaPaalla = true;
  sel.DefRec().Min_w_p = 0.05;
  sel.DefRec().Max_w_p = 5;
  sel.DefRec().BTuotteetOK = true;
  sel.DefRec().DTeho_alas = 0.9;
  sel.DefRec().DTeho_ylos = 1.3;
  sel.InputRec().LJakoSet = TLJakoSet{LJakoAll};
  sel.InputRec().AaniTarkastelu = false;
  for (auto [edit, text] : {std::pair{sel.EdNum_P_haluttu, "60"}, std::pair{sel.EdNum_T1_i, "25"},
                            std::pair{sel.EdNum_RH1_i, "40"}, std::pair{sel.EdNum_T1_p, "40"},
                            std::pair{sel.EdNum_T2_p, "35"}, std::pair{sel.EdNum_Max_dp_p, "100"}}) {
    edit->clear();
    QTest::keyClicks(edit, text);
  }
}
