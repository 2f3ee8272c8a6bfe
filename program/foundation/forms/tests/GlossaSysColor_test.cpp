// The program's layer gives the text library the palette's colours for the
// system colour indices it knows and leaves the others to the library.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>

#include "GlossaQtUi.h"

namespace {

TEST(GlossaQtUiSysColor, PaletteColoursByIndexAndNoneForTheRest) {
  const GlossaUi& ui = GlossaQtUiTable();
  ASSERT_NE(ui.sysColor, nullptr);
  const QColor base = QApplication::palette().color(QPalette::Base);
  EXPECT_EQ(ui.sysColor(5), static_cast<uint32_t>(base.red() | (base.green() << 8) | (base.blue() << 16)));
  EXPECT_EQ(ui.sysColor(1), GLOSSA_NO_SYSCOLOR);  // the desktop has no palette role
}

}  // namespace
