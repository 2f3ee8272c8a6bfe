/*
 * Prepares the air-throw pattern for drawing and works out how large it prints. The print calls
 * form a chain: the page gives the area inside the margin, that area or a 1:N scale gives the
 * pattern size, and the size gives the labels, the warning and the go-ahead for printing. No state
 * is kept between calls.
 */
#include "ThrowPatternRules.h"

#include <algorithm>
#include <cmath>

#include "PUIGlob.h"
#include "PUnits.h"

THeittoKuvioParams HeittoBlock(const THeittoKuvioUnit& unit, double beta, double H, double W, double a) {
  THeittoKuvioParams block;
  static_cast<THeittoKuvioUnit&>(block) = unit;
  block.Beta = static_cast<float>(beta);
  block.H = static_cast<float>(H);
  block.W = static_cast<float>(W);
  block.a = static_cast<float>(a);
  block.Unused = 10.0f;
  return block;
}

std::string HeittoRangeMessage(const EMinMaxError& error) {
  return FormatText(UnitTexts[4],
                    {LangText(12600 + error.Tag), FloatToStrFixed(error.MinF, 1), FloatToStrFixed(error.MaxF, 1)});
}

std::string HeittoLengthText(float metres) { return WithUnit(FloatToStrFixed(metres, 0), TUnit::Metre); }

namespace {

// Halves go to the even neighbour under the default rounding mode, so 2.5 becomes 2.
int32_t RoundPixels(double x) { return static_cast<int32_t>(std::nearbyint(x)); }
double PixelsPerCm(double ppi) { return ppi / 2.54; }

}  // namespace

THeittoPrintArea HeittoPrintArea(const THeittoPage& page) {
  const int32_t mx = RoundPixels(HeittoPrintMarginCm * PixelsPerCm(page.PixelsPerInchX));
  const int32_t my = RoundPixels(HeittoPrintMarginCm * PixelsPerCm(page.PixelsPerInchY));
  // At 600 pixels per inch the margin is 236 pixels, so a page 4800 wide leaves 4328. A page
  // narrower than two margins gives 0, not a negative width.
  return {mx, my, std::max(0, page.Width - 2 * mx), std::max(0, page.Height - 2 * my)};
}

THeittoPrintSize HeittoPrintSize(const THeittoPage& page, double widthExtent, double depthExtent, bool wholePage,
                                 int32_t scale) {
  const double depth = depthExtent + THeittoKuvio::kLegendBand;
  // The negated comparisons also turn away NaN extents, which x <= 0 would let through to the
  // divisions.
  if (!(widthExtent > 0) || !(depth > 0)) return {};
  if (wholePage) {
    const THeittoPrintArea area = HeittoPrintArea(page);
    const double rw = area.Width / widthExtent;
    const double rh = area.Height / depth;
    // The smaller ratio limits the size. An area of 4000 x 6000 with extents 400 x 300 gives
    // ratios 10 and 20, so the width fills the area and the height becomes 3000.
    if (rw >= rh) return {RoundPixels(rh * widthExtent), area.Height};
    return {area.Width, RoundPixels(depth * rw)};
  }
  if (scale <= 0) return {};
  // At 254 pixels per inch, 100 per cm, an extent of 500 cm at 1:50 takes 1000 pixels.
  return {RoundPixels(widthExtent * PixelsPerCm(page.PixelsPerInchX) / scale),
          RoundPixels(depth * PixelsPerCm(page.PixelsPerInchY) / scale)};
}

THeittoPrintTexts HeittoPrintTexts(const THeittoPage& page, const THeittoPrintSize& size) {
  const double px = PixelsPerCm(page.PixelsPerInchX);
  const double py = PixelsPerCm(page.PixelsPerInchY);
  THeittoPrintTexts texts;
  texts.PaperWidth = LangText(11901) + FloatToStrFixed(page.Width / px, 2);
  texts.PaperHeight = LangText(11902) + FloatToStrFixed(page.Height / py, 2);
  texts.PictureWidth = LangText(11903) + WithUnit(FloatToStrFixed(size.Width / px, 2), TUnit::cm);
  texts.PictureHeight = LangText(11904) + WithUnit(FloatToStrFixed(size.Height / py, 2), TUnit::cm);
  const THeittoPrintArea area = HeittoPrintArea(page);
  if (size.Width > area.Width || size.Height > area.Height) texts.Warning = LangText(11905);
  return texts;
}

bool HeittoPrintable(const THeittoPrintSize& size) { return size.Width > 0 && size.Height > 0; }
