// The caches of system-colour pens and brushes.
#include <gtest/gtest.h>

#include "DialogFields.h"
#include "GlossaUi.h"

namespace fields = glossa::fields;

namespace {

uint32_t g_scheme = 0x123456;

TEST(SysColorObjects, MadeOnFirstUseAndKeptUntilReleased) {
  fields::ReleaseSysColorObjects();
  // Without the program's layer: the classic scheme.
  const fields::SysPen* windowText = fields::SysColorPen(8);
  ASSERT_NE(windowText, nullptr);
  EXPECT_EQ(windowText->color, 0x000000u);
  EXPECT_EQ(windowText->width, 1);
  EXPECT_EQ(fields::SysColorBrush(15)->color, 0xC0C0C0u);
  EXPECT_EQ(fields::SysColorBrush(5)->color, 0xFFFFFFu);
  for (int32_t bad : {-1, 20}) {
    EXPECT_EQ(fields::SysColorPen(bad), nullptr) << bad;
    EXPECT_EQ(fields::SysColorBrush(bad), nullptr) << bad;
  }

  // With a layer: a cached object keeps its colour until the release.
  GlossaUi ui{};
  ui.sysColor = [](int32_t index) {
    return index == 17 ? uint32_t{GLOSSA_NO_SYSCOLOR} : g_scheme + static_cast<uint32_t>(index);
  };
  Glossa_SetUi(&ui);
  const fields::SysBrush* face = fields::SysColorBrush(15);
  EXPECT_EQ(fields::SysColorPen(8), windowText);
  EXPECT_EQ(fields::SysColorPen(8)->color, 0x000000u);
  EXPECT_EQ(fields::SysColorPen(16)->color, 0x123456u + 16);
  EXPECT_EQ(fields::SysColorPen(17)->color, 0x808080u);  // no colour of the layer's own
  g_scheme = 0x654321;
  EXPECT_EQ(fields::SysColorBrush(15), face);
  fields::ReleaseSysColorObjects();
  EXPECT_EQ(fields::SysColorPen(8)->color, 0x654321u + 8);
  EXPECT_EQ(fields::SysColorBrush(15)->color, 0x654321u + 15);
  Glossa_SetUi(nullptr);
  fields::ReleaseSysColorObjects();
}

}  // namespace
