// Draws the program's icon, a finned coil seen from the front: aluminium
// fins on a dark blue tile with a copper tube winding through them, a
// U-bend out at each side. Each size is drawn for itself so that the fins
// stay a whole number of pixels apart; small sizes get fewer fins.
//
// usage: kd_draw_icon <folder> <size>...
// writes <folder>/hicolor/<size>x<size>/apps/kaldora.png for every size.
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

QImage Draw(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const double s = size / 256.0;  // the drawing is laid out on 256 units

  // The tile.
  QLinearGradient sky(0, 0, 0, size);
  sky.setColorAt(0, QColor(44, 96, 168));
  sky.setColorAt(1, QColor(22, 52, 104));
  p.setPen(Qt::NoPen);
  p.setBrush(sky);
  p.drawRoundedRect(QRectF(8 * s, 8 * s, 240 * s, 240 * s), 40 * s, 40 * s);

  // The fin block, its fins a whole number of pixels apart.
  const QRectF block(52 * s, 48 * s, 152 * s, 160 * s);
  p.setBrush(QColor(214, 222, 230));
  p.drawRect(block);
  // Each fin is a whole number of pixels wide and covers whole pixels: a
  // line of odd width is centred on a pixel's middle, one of even width
  // on a pixel's edge.
  const int fins = size <= 24 ? 4 : size <= 64 ? 8 : 14;
  const double pitch = std::floor(block.width() / fins);
  const double start = block.left() + (block.width() - pitch * (fins - 1)) / 2;
  const int finWidth = std::max(1, static_cast<int>(std::lround(3 * s)));
  QPen fin(QColor(120, 134, 150), finWidth);
  fin.setCapStyle(Qt::FlatCap);
  p.setPen(fin);
  for (int i = 0; i < fins; ++i) {
    const double x = std::floor(start + i * pitch) + (finWidth % 2 ? 0.5 : 0);
    p.drawLine(QPointF(x, block.top()), QPointF(x, block.bottom()));
  }

  // The tube: three passes through the block, bends outside it.
  const double rows[] = {84 * s, 128 * s, 172 * s};
  const double bend = (rows[1] - rows[0]) / 2;
  QPainterPath tube;
  tube.moveTo(24 * s, rows[0]);
  tube.lineTo(block.right() + 8 * s, rows[0]);
  tube.arcTo(QRectF(block.right() + 8 * s - bend, rows[0], 2 * bend, 2 * bend), 90, -180);
  tube.lineTo(block.left() - 8 * s, rows[1]);
  tube.arcTo(QRectF(block.left() - 8 * s - bend, rows[1], 2 * bend, 2 * bend), 90, 180);
  tube.lineTo(232 * s, rows[2]);
  p.setBrush(Qt::NoBrush);
  QPen copper(QColor(176, 92, 40), std::max(2.0, 18 * s));
  copper.setCapStyle(Qt::FlatCap);
  p.setPen(copper);
  p.drawPath(tube);
  if (size >= 32) {
    QPen shine(QColor(238, 164, 104), std::max(1.0, 5 * s));
    shine.setCapStyle(Qt::FlatCap);
    p.setPen(shine);
    p.drawPath(tube.translated(0, -4 * s));
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: kd_draw_icon <folder> <size>...\n");
    return 2;
  }
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 16 || size > 1024) {
      std::fprintf(stderr, "kd_draw_icon: no icon of size %s\n", argv[i]);
      return 2;
    }
    const std::string dir = std::string(argv[1]) + "/hicolor/" + std::to_string(size) + "x" +
                            std::to_string(size) + "/apps";
    const QString path = QString::fromStdString(dir + "/kaldora.png");
    if (!QDir().mkpath(QString::fromStdString(dir)) || !Draw(size).save(path, "PNG")) {
      std::fprintf(stderr, "kd_draw_icon: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
