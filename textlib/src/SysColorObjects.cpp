// The caches of system-colour pens and brushes.
#include <memory>

#include "DialogFields.h"
#include "GlossaLibrary.h"

namespace glossa::fields {
namespace {

std::unique_ptr<SysPen> g_pens[kSysColorCount];
std::unique_ptr<SysBrush> g_brushes[kSysColorCount];

// The classic scheme, 0x00BBGGRR, by index.
constexpr uint32_t kClassic[kSysColorCount] = {
    0xC0C0C0,  // 0 scroll bar
    0x808000,  // 1 desktop
    0x800000,  // 2 active caption
    0x808080,  // 3 inactive caption
    0xC0C0C0,  // 4 menu
    0xFFFFFF,  // 5 window
    0x000000,  // 6 window frame
    0x000000,  // 7 menu text
    0x000000,  // 8 window text
    0xFFFFFF,  // 9 caption text
    0xC0C0C0,  // 10 active border
    0xC0C0C0,  // 11 inactive border
    0x808080,  // 12 application workspace
    0x800000,  // 13 highlight
    0xFFFFFF,  // 14 highlight text
    0xC0C0C0,  // 15 button face
    0x808080,  // 16 button shadow
    0x808080,  // 17 grey text
    0x000000,  // 18 button text
    0xC0C0C0,  // 19 inactive caption text
};

bool ValidIndex(int32_t index) { return index >= 0 && index < kSysColorCount; }

uint32_t SysColor(int32_t index) {
  const GlossaUi* ui = Ui();
  const uint32_t color = ui && ui->sysColor ? ui->sysColor(index) : GLOSSA_NO_SYSCOLOR;
  return color == GLOSSA_NO_SYSCOLOR ? kClassic[index] : color & 0xFFFFFFu;
}

}  // namespace

uint32_t DefaultSysColor(int32_t index) { return ValidIndex(index) ? kClassic[index] : 0; }

const SysPen* SysColorPen(int32_t index) {
  if (!ValidIndex(index)) return nullptr;
  if (!g_pens[index]) g_pens[index] = std::make_unique<SysPen>(SysPen{SysColor(index), 1});
  return g_pens[index].get();
}

const SysBrush* SysColorBrush(int32_t index) {
  if (!ValidIndex(index)) return nullptr;
  if (!g_brushes[index]) g_brushes[index] = std::make_unique<SysBrush>(SysBrush{SysColor(index)});
  return g_brushes[index].get();
}

void ReleaseSysColorObjects() {
  for (auto& pen : g_pens) pen.reset();
  for (auto& brush : g_brushes) brush.reset();
}

}  // namespace glossa::fields
