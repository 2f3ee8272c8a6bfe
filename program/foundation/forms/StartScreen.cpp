/*
 * Paints the start screen and keeps it up for its minimum time. The one instance is held in a
 * QPointer, which turns null by itself when the widget is deleted, so StartScreen and
 * CloseStartScreen can tell whether it is still there. The picture, logo and border are painted by
 * hand under two child labels.
 */
#include "StartScreen.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

#include "PProc.h"
#include "UIForms.h"
#include "platform/Clock.h"

namespace {
QPointer<TStartScreen> g_startScreen;

// The program's picture: a finned coil, tubes through a block of fins.
void PaintCoil(QPainter& p, const QRect& r) {
  p.setPen(QPen(QColor(90, 110, 140), 1));
  for (int x = r.left(); x <= r.right(); x += 5) p.drawLine(x, r.top(), x, r.bottom());
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(190, 110, 50));
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 5; ++col) {
      // Five tubes stand on six equal gaps, and the middle row is shifted by half a gap. With left
      // 24 and width 160 the first tube is at 24 + 26 = 50, in the middle row at 63.
      const int cx = r.left() + (col + 1) * r.width() / 6 + (row % 2 ? r.width() / 12 : 0);
      const int cy = r.top() + (row + 1) * r.height() / 4;
      p.drawEllipse(QPoint(cx, cy), 6, 6);
    }
  }
}

// The maker's logo.
void PaintLogo(QPainter& p, const QRect& r) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 60, 160));
  QPainterPath flake;
  // A height of 40 gives a circle 32 across; the text starts 40 to the right of the left edge,
  // clear of it.
  flake.addEllipse(QRectF(r.left(), r.top() + 4, r.height() - 8, r.height() - 8));
  p.drawPath(flake);
  QFont f = p.font();
  f.setBold(true);
  f.setPixelSize(r.height() - 10);
  p.setFont(f);
  p.setPen(QColor(0, 60, 160));
  p.drawText(r.adjusted(r.height(), 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, "ARKTEL");
}
}  // namespace

TStartScreen::TStartScreen(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), createdTick_(platform::TickCount()) {
  setObjectName("StartScreen");
  setFixedSize(460, 280);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  setCursor(Qt::WaitCursor);
  auto* title = new QLabel("Kaldora", this);
  title->setObjectName("LTitle");
  QFont big = title->font();
  big.setPixelSize(34);
  big.setBold(true);
  title->setFont(big);
  auto* line = new QLabel("#72837", this);
  line->setObjectName("LSubTitle");
  title->setGeometry(200, 40, 240, 44);
  line->setGeometry(200, 88, 240, 40);
  line->setWordWrap(true);
  TranslateForm(this);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    // Moving the widget also sets Qt::WA_Moved, by which TKDApplication::notify leaves it where it
    // is on its first show.
    move(screen->availableGeometry().center() - rect().center());
  }
}

void TStartScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  PaintCoil(p, QRect(24, 32, 160, 110));
  PaintLogo(p, QRect(24, 210, 220, 40));
  p.setPen(QPen(QColor(0, 0, 255), 3));
  p.setBrush(Qt::NoBrush);
  // The pen is 3 wide and centred on its line, so an inset of 1.5 keeps the whole border inside
  // the widget.
  p.drawRect(QRectF(1.5, 1.5, width() - 3, height() - 3));
}

TStartScreen* StartScreen() { return g_startScreen.data(); }

TStartScreen* CreateStartScreen() {
  g_startScreen = new TStartScreen;
  g_startScreen->show();
  g_startScreen->repaint();
  // The start goes on without returning to the event loop, so the events that bring the window up
  // are handled here.
  QCoreApplication::processEvents();
  return g_startScreen.data();
}

uint32_t StartScreenRemainingMs(uint32_t created, uint32_t now) {
  // Unsigned subtraction stays right when the counter wraps: from 0xFFFFFF00 to 0x00000100 is 512
  // ms, which leaves 488.
  const uint32_t elapsed = now - created;  // the tick counter never runs back
  return elapsed < StartScreenMinMs ? StartScreenMinMs - elapsed : 0;
}

void CloseStartScreen() {
  if (!g_startScreen) return;
  const uint32_t rest = StartScreenRemainingMs(g_startScreen->CreatedTick(), platform::TickCount());
  if (rest > 0) WaitMs(static_cast<int32_t>(rest), true);
  // Read from the QPointer again, since messages handled during the wait may have deleted the
  // widget; deleting null does nothing.
  delete g_startScreen.data();
}
