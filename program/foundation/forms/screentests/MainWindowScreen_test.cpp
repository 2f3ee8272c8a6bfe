// The main window on a real X display: the program is started in Russian on
// a virtual X server of its own (Xvfb), the screen is grabbed from the server
// and saved as screenshots/MainWindow_Russian.png in the build folder. The
// captions must be the database's Cyrillic wordings and the window's font
// must have a glyph for each of their characters. Without Xvfb (and no
// display) the test is skipped.
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../../../../platform/tests/TempFolder.h"
#include "../tests/LanguageWording.h"
#include "Glossa.h"
#include "GlossaTextSource.h"
#include "MainForm_v2.h"
#include "PUIGlob.h"
#include "ScreenApp.h"
#include "StartUp.h"
#include "UIForms.h"
#include "VirtualDisplay.h"
#include "platform/Clock.h"

using platform_test::EnvScope;
using platform_test::TempFolder;
using platform_test::WriteText;

namespace {

bool HasCyrillic(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() >= 0x0400 && c.unicode() <= 0x04FF) return true;
  return false;
}

TEST(MainWindowOnScreen, RussianCaptionsAreDrawnInCyrillic) {
  ASSERT_EQ(Glossa_LibraryStatus(), 0) << "the language database beside libglossa32.so did not open";
  kdtest::VirtualDisplay xvfb;
  if (xvfb.Display().empty()) GTEST_SKIP() << "no virtual X server (Xvfb) could be started";
  TempFolder prog, home;
  EnvScope xdg("XDG_CONFIG_HOME", home.Path());
  WriteText(prog.File("Kd1.ini"), "[DataBase]\nKD_id_ox_Path=" + prog.Path() + "\n");

  {
    TScreenApp app(xvfb);
    ASSERT_TRUE(TScreenApp::OnX());
    InitialiseUnits(std::make_unique<TGlossaTextSource>(), "/Russian");
    InstallQtMessageSink();
    platform::FakeClockScope clock;
    std::unique_ptr<TMainForm_v2> main = RunMainBlock(prog.File("kaldora"), "tester");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get(), 5000));
    QTest::qWait(200);

    // The captions are Russian and the font draws each of their characters.
    const QList<QAction*> menus = main->menuBar()->actions();
    ASSERT_EQ(menus.size(), 3);
    const struct {
      QString text;
      QFont font;
      int32_t number;
    } captions[] = {{main->BtnUusiHoyrystinValinta->text(), main->BtnUusiHoyrystinValinta->font(), 72846},
                    {main->BitBtn2->text(), main->BitBtn2->font(), 72855},
                    {main->Button1->text(), main->Button1->font(), 72847},
                    {menus[0]->text(), main->menuBar()->font(), 72866}};
    for (const auto& c : captions) {
      EXPECT_EQ(StdStr(c.text), LanguageWording(c.number, LngRussian));
      EXPECT_TRUE(HasCyrillic(c.text)) << StdStr(c.text);
      const QFontMetrics metrics(c.font);
      for (const QChar ch : c.text) {
        EXPECT_TRUE(metrics.inFont(ch)) << "no glyph for U+" << std::hex << static_cast<int>(ch.unicode()) << " in "
                                        << StdStr(c.font.family());
      }
    }

    // The screen as the X server holds it, cut to the window.
    const QRect frame = main->frameGeometry();
    const QPixmap shot = main->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    ASSERT_FALSE(shot.isNull());
    const QImage image = shot.toImage();
    bool varied = false;
    for (int y = 0; y < image.height() && !varied; y += 3)
      for (int x = 0; x < image.width() && !varied; x += 3) varied = image.pixel(x, y) != image.pixel(0, 0);
    EXPECT_TRUE(varied) << "the grabbed window is one colour";
    std::filesystem::create_directories("screenshots");
    EXPECT_TRUE(image.save("screenshots/MainWindow_Russian.png", "PNG"));

    main.reset();
    ReleaseTextBinding();
    Glossa_SelectLng(GLOSSA_LNG_DEFAULT);
    SetMarket(TMarket::Other);
  }
}

TEST(WindowsOnScreen, AWindowOpenedOverItsOwnerShowsItsWholeFrameOnTheScreen) {
  // A 1600 x 1000 screen with a window manager that frames every window
  // with a title bar. An owner along the screen's top edge opens a window
  // that, centred over it, would reach above the screen: it opens lower,
  // its whole frame, title bar included, on the screen's work area.
  kdtest::VirtualDisplay xvfb(1600, 1000);
  if (xvfb.Display().empty()) GTEST_SKIP() << "no virtual X server (Xvfb) could be started";
  if (!xvfb.StartWindowManager()) GTEST_SKIP() << "no window manager (openbox) could be started";
  TScreenApp app(xvfb);
  ASSERT_TRUE(TScreenApp::OnX());
  QWidget owner;
  owner.resize(1000, 150);
  owner.move(0, 0);
  owner.show();
  // The window manager maps it once it has read its settings.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner, 20000));
  // The manager has framed the owner once the frame it sets has a title
  // bar. The frames are those the platform windows read from the manager:
  // a widget keeps the margins it read at its last move, which can be from
  // before the manager framed it. A busy machine can take some seconds to
  // frame it.
  const auto titled = [](const QWidget& w) { return w.windowHandle()->frameMargins().top() > 0; };
  ASSERT_TRUE(QTest::qWaitFor([&] { return titled(owner); }, 20000));
  auto* viewer = new QWidget(&owner, Qt::Window);
  viewer->setAttribute(Qt::WA_DeleteOnClose);
  viewer->resize(640, 480);
  // Made before it is shown, as a window with a picture or a print device.
  (void)viewer->winId();
  viewer->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer, 20000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return titled(*viewer); }, 20000));
  QTest::qWait(200);
  const QRect area = viewer->screen()->availableGeometry();
  const QRect frame = viewer->windowHandle()->frameGeometry();
  EXPECT_TRUE(area.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                    << frame.height() << " on " << area.width() << "x" << area.height();
  EXPECT_GE(viewer->windowHandle()->geometry().top(), frame.top() + 10) << "a title bar above the window's client area";
  viewer->close();
}

}  // namespace
