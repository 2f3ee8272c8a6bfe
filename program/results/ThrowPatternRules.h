#pragma once
// What the air-throw window and its print dialog decide, without their
// windows: the room fields with their tags and limits, the parameter block
// the window draws from, the texts of a field's range error and of the two
// result labels, and the print size of the pattern (whole page or 1:N) with
// the dialog's size labels and warning.
#include <cstdint>
#include <string>

#include "HK_1.h"
#include "NumEditRules.h"

// A room field of the throw window: its tag (its name is text 12600 + tag),
// limits, start value and decimals shown.
struct THeittoField {
  int32_t Tag;
  double Min, Max, Start;
  int32_t Digits;
};
inline constexpr THeittoField HeittoFieldW{1, 2, 100, 8, 0};     // width available to the jet, m
inline constexpr THeittoField HeittoFieldH{2, 2, 10, 4, 0};      // room height, m
inline constexpr THeittoField HeittoFieldA{3, 0, 1, 0, 1};       // distance of the unit's top from the ceiling, m
inline constexpr THeittoField HeittoFieldBeta{4, 0, 40, 30, 0};  // deflector angle, degrees

// The block of one drawing: the unit part, the room as read from the
// fields and 10 in the last field.
THeittoKuvioParams HeittoBlock(const THeittoKuvioUnit& unit, double beta, double H, double W, double a);

// A field's range error: text 12005 with the field's name (text 12600 +
// tag), the minimum and the maximum, both with one decimal.
std::string HeittoRangeMessage(const EMinMaxError& error);

// The throw length or separation distance of a result label: no decimals,
// a blank and the metre's symbol.
std::string HeittoLengthText(float metres);

// The printable page in device pixels and the printer's resolution.
struct THeittoPage {
  int32_t Width = 0, Height = 0;
  double PixelsPerInchX = 0, PixelsPerInchY = 0;
};

// Where the pattern may print on the page, in printer pixels from the
// printable area's top left: inside a margin of its own of 1 cm on every
// side, so that no line or outline ends at the printer's margins. The
// pattern prints from the area's top left.
struct THeittoPrintArea {
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
};
inline constexpr double HeittoPrintMarginCm = 1.0;
THeittoPrintArea HeittoPrintArea(const THeittoPage& page);

// The margin of the pattern in the window's picture, pixels on every side:
// the outlines at the pattern's edges are drawn whole.
inline constexpr int32_t HeittoPictureMargin = 6;

// The pattern's size on the page in printer pixels; -1 and -1 when the
// scale cannot be read.
struct THeittoPrintSize {
  int32_t Width = -1, Height = -1;
  bool operator==(const THeittoPrintSize&) const = default;
};

// The print size of a pattern of the given extents (cm, the depth without
// the legend band): fitted to the print area, or at 1:scale. A scale of 0
// or below stands for a scale field that cannot be read.
THeittoPrintSize HeittoPrintSize(const THeittoPage& page, double widthExtent, double depthExtent, bool wholePage,
                                 int32_t scale);

// The dialog's labels: paper width and height in cm (texts 11901, 11902),
// picture width and height in cm (11903, 11904, then the centimetre's symbol), and the
// warning (11905) when the picture is larger than the print area, else empty.
struct THeittoPrintTexts {
  std::string PaperWidth, PaperHeight, PictureWidth, PictureHeight, Warning;
};
THeittoPrintTexts HeittoPrintTexts(const THeittoPage& page, const THeittoPrintSize& size);

// A print size that can be printed: read and not empty. The dialog's OK
// waits for one.
bool HeittoPrintable(const THeittoPrintSize& size);
