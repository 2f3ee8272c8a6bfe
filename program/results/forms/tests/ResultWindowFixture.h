#pragma once
// The set-up the result-window tests share: the texts of the language
// database, "." as the decimal separator, and on tear-down the default
// sheet table, every result window closed and the drawing database shut;
// and the checks the windows of several kinds share.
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
