// The icon drawn at every size the package installs: its fins cover whole
// pixels, so a row across the fin block holds only the block's and the
// fins' own colours, never a blend of the two, and every fin shows.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include <set>
#include <string>

namespace {

// The colours of the fin block and the fins (DrawIcon.cpp lays the
// drawing out on 256 units: the block from 52 to 204 across, 48 to 208
// down).
const QRgb kBlock = qRgb(214, 222, 230);
const QRgb kFin = qRgb(120, 134, 150);

TEST(Icon, FinsCoverWholePixelsAtEverySize) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kd-icon-" + std::to_string(::getpid()));
  const struct {
    int size;
    int fins;
  } cases[] = {{16, 4}, {22, 4}, {24, 4}, {32, 8}, {48, 8}, {64, 8}, {128, 14}, {256, 14}};
  std::string command = std::string(KD_DRAW_ICON) + " " + folder.string();
  for (const auto& c : cases) command += " " + std::to_string(c.size);
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  for (const auto& c : cases) {
    const std::string file =
        (folder / "hicolor" / (std::to_string(c.size) + "x" + std::to_string(c.size)) / "apps" / "kaldora.png")
            .string();
    const QImage image = QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(image.isNull()) << file;
    ASSERT_EQ(image.width(), c.size);
    const double s = c.size / 256.0;
    // A row inside the block below the tube's last pass (at 172 units, its
    // copper at least 2 pixels wide), above the block's bottom edge.
    const double copper = std::max(2.0, 18 * s);
    const int y = static_cast<int>(std::floor((172 * s + copper / 2 + 208 * s) / 2));
    const int left = static_cast<int>(std::ceil(52 * s));
    const int right = static_cast<int>(std::floor(204 * s)) - 1;
    int fins = 0;
    bool inFin = false;
    for (int x = left; x <= right; ++x) {
      const QRgb pixel = image.pixel(x, y) | 0xff000000u;
      EXPECT_TRUE(pixel == kBlock || pixel == kFin)
          << c.size << " px: pixel " << x << "," << y << " is " << QColor(pixel).name().toStdString()
          << ", a blend of fin and block";
      const bool fin = pixel == kFin;
      if (fin && !inFin) ++fins;
      inFin = fin;
    }
    EXPECT_EQ(fins, c.fins) << c.size << " px";
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
