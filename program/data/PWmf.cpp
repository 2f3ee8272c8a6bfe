/*
 * Turns the bytes of a placeable metafile into a list of records and replays that list on a
 * canvas. ParseWmf checks sizes while it copies the records out; the player then takes them in
 * file order, since a record's meaning depends on the mapping, objects and saved states left by
 * earlier ones. State records change the canvas or the player's own mapping, and ApplyMapping
 * combines that mapping with the frame computed from the target box. Its drawable_ flag decides
 * whether drawing records reach the canvas. PlayWmf brackets the whole run with a save and a
 * restore of the canvas state.
 */
#include "PWmf.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <variant>

#include "RecordingCanvas.h"
#include "platform/CodePage.h"

namespace {

// Copies through memcpy because a position in the file need not be aligned for the type. There is
// no bounds check here, so callers compare the position with the size first.
uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
  uint16_t v;
  std::memcpy(&v, b.data() + at, sizeof v);
  return v;
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  uint32_t v;
  std::memcpy(&v, b.data() + at, sizeof v);
  return v;
}

// Rounds to the nearest pixel: 1000 units at 1440 per inch are 66.67, so 67. The early return
// keeps a header with zero units per inch from dividing by zero.
int32_t Pixels(int32_t units, uint16_t inch) {
  if (inch == 0) return 0;
  return static_cast<int32_t>(std::nearbyint(units * 96.0 / inch));
}

constexpr size_t PlaceableSize = 22;
constexpr size_t HeaderSize = 18;

}  // namespace

// The whole word must lie inside the parameters. With 5 bytes, words 0 and 1 can be read, while
// word 2 would need 6 bytes and gives 0.
uint16_t TWmfRecord::Word(size_t i) const {
  if (2 * i + 2 > Params.size()) return 0;
  return U16(Params, 2 * i);
}

int16_t TWmfRecord::Int(size_t i) const { return static_cast<int16_t>(Word(i)); }

// The low word comes first. When just the low word lies in the record, the upper half reads as 0.
uint32_t TWmfRecord::DWord(size_t i) const {
  return static_cast<uint32_t>(Word(i)) | (static_cast<uint32_t>(Word(i + 1)) << 16);
}

// The int16 edges are widened to int before the subtraction, so a box from -30000 to 30000 gives
// 60000 units without overflow. A box with its edges swapped gives a negative size.
int32_t TWmfPicture::Width() const { return Pixels(Right - Left, Inch); }
int32_t TWmfPicture::Height() const { return Pixels(Bottom - Top, Inch); }

// The picture is reset first, so nothing of an earlier one survives. After a failure it can still
// hold the fields and records read up to that point, so callers must go by the return value.
bool ParseWmf(const std::vector<uint8_t>& bytes, TWmfPicture& picture, std::string& error) {
  picture = TWmfPicture{};
  // This size test covers the fixed-position reads of both headers below, up to byte 40. It stands
  // before the key comparison because that already reads four bytes.
  if (bytes.size() < PlaceableSize + HeaderSize || U32(bytes, 0) != wmf::PlaceableKey) {
    error = "not a placeable metafile";
    return false;
  }
  // XOR over bytes 0 to 19, compared with the word at byte 20.
  uint16_t sum = 0;
  for (size_t i = 0; i < 10; ++i) sum ^= U16(bytes, 2 * i);
  if (sum != U16(bytes, 20)) {
    error = "placeable header checksum does not match";
    return false;
  }
  picture.Left = static_cast<int16_t>(U16(bytes, 6));
  picture.Top = static_cast<int16_t>(U16(bytes, 8));
  picture.Right = static_cast<int16_t>(U16(bytes, 10));
  picture.Bottom = static_cast<int16_t>(U16(bytes, 12));
  picture.Inch = U16(bytes, 14);
  const size_t h = PlaceableSize;
  if (U16(bytes, h) != 1 || U16(bytes, h + 2) != 9) {
    error = "metafile header is damaged";
    return false;
  }
  picture.ObjectCount = U16(bytes, h + 10);
  size_t at = h + HeaderSize;
  // Each pass either leaves the loop or moves at least 6 bytes on, so the loop ends. Reaching the
  // end of the data before a record of function 0 is an error, and bytes after that record are
  // ignored.
  for (;;) {
    if (at + 6 > bytes.size()) {
      error = "metafile ends without its end record";
      return false;
    }
    const uint32_t words = U32(bytes, at);
    const uint16_t function = U16(bytes, at + 4);
    // Three words are the size and function fields themselves; a smaller size would make the
    // parameter range negative or stop the loop from advancing. The remaining bytes are halved,
    // rather than the size doubled, so that a huge size cannot wrap around in the comparison.
    if (words < 3 || words > (bytes.size() - at) / 2) {
      error = "metafile record runs past the end of the file";
      return false;
    }
    if (function == 0) break;
    TWmfRecord rec;
    rec.Function = function;
    // A record of 5 words at position 40 occupies bytes 40 to 49, and its parameters are the 4
    // bytes from 46 on.
    rec.Params.assign(bytes.begin() + static_cast<long>(at + 6),
                      bytes.begin() + static_cast<long>(at + 2 * words));
    picture.Records.push_back(std::move(rec));
    at += 2 * static_cast<size_t>(words);
  }
  return true;
}

bool LoadWmfFile(const std::string& path, TWmfPicture& picture, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // ParseWmf is not reached on this path, so the picture is cleared here to give the same empty
    // result.
    picture = TWmfPicture{};
    error = "cannot open " + path;
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!ParseWmf(bytes, picture, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// The player.

namespace {

// The file's mapping modes.
enum : uint16_t {
  MM_TEXT = 1, MM_LOMETRIC = 2, MM_HIMETRIC = 3, MM_LOENGLISH = 4, MM_HIENGLISH = 5, MM_TWIPS = 6,
  MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8
};
constexpr uint16_t ETO_OPAQUE = 2, ETO_CLIPPED = 4;
constexpr uint8_t RUSSIAN_CHARSET = 204;
constexpr TColor PatternGrey = 0x808080;

// Device pixels per logical unit beyond which a mapping is not drawn, the
// largest device origin, and the highest font drawn.
constexpr double MaxScale = 4096;
constexpr double MaxOrigin = 1 << 28;
constexpr int32_t MaxFontPixels = 10000;

struct TPenObj { TPenSpec Spec; };
struct TBrushObj { TBrushSpec Spec; };
struct TFontObj { TFontSpec Spec; uint8_t Charset = 0; };
// The alternative std::monostate marks a free slot. Objects that are not drawn still need a type
// of their own, or their slot would be handed to the next object and the file's later indexes
// would point at the wrong one.
struct TOtherObj {};  // a palette or a region: holds its slot
using TObject = std::variant<std::monostate, TPenObj, TBrushObj, TFontObj, TOtherObj>;

// The file's window and viewport, in its logical units and in bounding-box
// units.
struct TWmfMapping {
  uint16_t Mode = MM_ANISOTROPIC;
  double WOrgX = 0, WOrgY = 0, WExtX = 1, WExtY = 1;
  double VOrgX = 0, VOrgY = 0, VExtX = 1, VExtY = 1;
};

// The low four bits select the style, so 0x0102 is still Dot. Values without a case, 0 among them,
// become Solid.
TPenStyle PenStyleOf(uint16_t style) {
  switch (style & 0x0F) {
    case 1: return TPenStyle::Dash;
    case 2: return TPenStyle::Dot;
    case 3: return TPenStyle::DashDot;
    case 4: return TPenStyle::DashDotDot;
    case 5: return TPenStyle::Clear;
    case 6: return TPenStyle::InsideFrame;
    default: return TPenStyle::Solid;
  }
}

// A hatch number outside 0 to 5 falls back to a solid fill in the same colour. Styles from 3 on
// ignore the colour and give the grey used for patterns.
TBrushSpec BrushOf(uint16_t style, TColor color, uint16_t hatch) {
  switch (style) {
    case 0: return {color, TBrushStyle::Solid};
    case 1: return {color, TBrushStyle::Clear};
    case 2: {
      static constexpr TBrushStyle hatches[] = {TBrushStyle::Horizontal, TBrushStyle::Vertical,
                                                TBrushStyle::FDiagonal, TBrushStyle::BDiagonal,
                                                TBrushStyle::Cross, TBrushStyle::DiagCross};
      return {color, hatch < 6 ? hatches[hatch] : TBrushStyle::Solid};
    }
    default: return {PatternGrey, TBrushStyle::Solid};
  }
}

TPenMode PenModeOf(uint16_t rop2) {
  // The binary raster operations R2_BLACK (1) to R2_WHITE (16).
  static constexpr TPenMode modes[] = {
      TPenMode::Black,       TPenMode::NotMerge,    TPenMode::MaskNotPen, TPenMode::NotCopy,
      TPenMode::MaskPenNot,  TPenMode::Not,         TPenMode::Xor,        TPenMode::NotMask,
      TPenMode::Mask,        TPenMode::NotXor,      TPenMode::Nop,        TPenMode::MergeNotPen,
      TPenMode::Copy,        TPenMode::MergePenNot, TPenMode::Merge,      TPenMode::White};
  // The codes start at 1 and the table at 0: code 7 reads entry 6, Xor, and code 13 reads entry
  // 12, Copy. Codes outside the table also mean Copy.
  return rop2 >= 1 && rop2 <= 16 ? modes[rop2 - 1] : TPenMode::Copy;
}

// Takes up to length bytes from the byte offset and converts them to UTF-8. The offset is tested
// first so that the subtraction below cannot wrap; a length beyond the record is cut to what is
// there.
std::string TextOf(const std::vector<uint8_t>& params, size_t at, size_t length, uint8_t charset) {
  if (at > params.size()) return std::string();
  length = std::min(length, params.size() - at);
  const std::string bytes(params.begin() + static_cast<long>(at), params.begin() + static_cast<long>(at + length));
  return platform::ToUtf8(bytes, charset == RUSSIAN_CHARSET ? platform::CodePage::Cp1251
                                                            : platform::CodePage::Cp1252);
}

class TWmfPlayer {
 public:
  // baseDepth: the canvas's depth once the player saved its state.
  TWmfPlayer(TCanvas& canvas, const TWmfPicture& picture, const TRect& box, int32_t baseDepth)
      : c_(canvas), baseDepth_(baseDepth) {
    // The slots start out as std::monostate, that is, free. Add fills them in order and enlarges
    // the table if the header's count was too low.
    objects_.resize(picture.ObjectCount);
    // The frame: bounding-box units to device pixels.
    const TPoint a = c_.LPtoDP({box.Left, box.Top});
    const TPoint b = c_.LPtoDP({box.Right, box.Bottom});
    const double bw = static_cast<double>(picture.Right) - picture.Left;
    const double bh = static_cast<double>(picture.Bottom) - picture.Top;
    // Example: a bounding box from 100 to 1380 over device pixels 0 to 640 gives kx_ = 0.5 and ox_
    // = -50, so unit 100 lands on pixel 0 and unit 1380 on 640. For a box without width or height
    // the factors stay 0, and ApplyMapping then finds the picture not drawable.
    if (bw != 0 && bh != 0) {
      kx_ = (static_cast<double>(b.X) - a.X) / bw;
      ky_ = (static_cast<double>(b.Y) - a.Y) / bh;
      ox_ = a.X - picture.Left * kx_;
      oy_ = a.Y - picture.Top * ky_;
    }
    inch_ = picture.Inch;
    map_.WOrgX = map_.VOrgX = picture.Left;
    map_.WOrgY = map_.VOrgY = picture.Top;
    map_.WExtX = map_.VExtX = bw;
    map_.WExtY = map_.VExtY = bh;
    // The file starts from fixed drawing defaults, so its look does not depend on what the caller
    // had selected.
    c_.Pen = TPenSpec{clBlack, TPenStyle::Solid, TPenMode::Copy, 0};
    c_.Brush = TBrushSpec{clWhite, TBrushStyle::Solid};
    c_.Font = TFontSpec{};
    c_.BkColor = clWhite;
    c_.BkMode = TBkMode::Opaque;
    c_.TextAlign = TA_LEFT | TA_TOP;
    c_.PolyFillMode = TPolyFillMode::Alternate;
    c_.MoveTo(0, 0);
    ApplyMapping();
  }

  void Play(const TWmfRecord& r) {
    switch (r.Function) {
      // State.
      case wmf::SaveDC:
        // The canvas and savedMaps_ must grow together, because Restore uses the size of
        // savedMaps_ to work out which canvas state to bring back. The object table is not part of
        // a saved state.
        c_.SaveState();
        savedMaps_.push_back({map_, align_, charset_});
        break;
      case wmf::RestoreDC: Restore(r.Int(0)); break;
      case wmf::SetBkColor: c_.BkColor = r.DWord(0) & 0xFFFFFF; break;
      case wmf::SetBkMode: c_.BkMode = r.Word(0) == 1 ? TBkMode::Transparent : TBkMode::Opaque; break;
      // The raster operation is kept on the canvas's pen, and the text colour below on its font.
      // Select therefore carries both over when it replaces the pen or the font.
      case wmf::SetROP2: c_.Pen.Mode = PenModeOf(r.Word(0)); break;
      case wmf::SetPolyFillMode:
        c_.PolyFillMode = r.Word(0) == 2 ? TPolyFillMode::Winding : TPolyFillMode::Alternate;
        break;
      case wmf::SetTextAlign: align_ = r.Word(0); break;
      case wmf::SetTextColor: c_.Font.Color = r.DWord(0) & 0xFFFFFF; break;
      case wmf::SetMapMode:
        // The extents and origins stay as they were; ApplyMapping reads the extents just in the
        // isotropic and anisotropic modes.
        map_.Mode = r.Word(0);
        ApplyMapping();
        break;
      // Window and viewport.
      case wmf::SetWindowOrg: SetPair(r, map_.WOrgX, map_.WOrgY, false); break;
      case wmf::SetWindowExt: SetPair(r, map_.WExtX, map_.WExtY, true); break;
      case wmf::SetViewportOrg: SetPair(r, map_.VOrgX, map_.VOrgY, false); break;
      case wmf::SetViewportExt: SetPair(r, map_.VExtX, map_.VExtY, true); break;
      case wmf::OffsetWindowOrg: Offset(r, map_.WOrgX, map_.WOrgY); break;
      case wmf::OffsetViewportOrg: Offset(r, map_.VOrgX, map_.VOrgY); break;
      case wmf::ScaleWindowExt: Scale(r, map_.WExtX, map_.WExtY); break;
      case wmf::ScaleViewportExt: Scale(r, map_.VExtX, map_.VExtY); break;
      // Objects.
      case wmf::CreatePenIndirect:
        // Word 0 is the style, word 1 the width, and words 3 and 4 the colour; word 2 is not used.
        // A record that is too short still takes a slot, so the indexes of later objects stay
        // right.
        if (r.WordCount() >= 5)
          Add(TPenObj{{r.DWord(3) & 0xFFFFFF, PenStyleOf(r.Word(0)), TPenMode::Copy,
                       std::abs(static_cast<int32_t>(r.Int(1)))}});
        else Add(TOtherObj{});
        break;
      case wmf::CreateBrushIndirect:
        if (r.WordCount() >= 4) Add(TBrushObj{BrushOf(r.Word(0), r.DWord(1) & 0xFFFFFF, r.Word(3))});
        else Add(TOtherObj{});
        break;
      case wmf::CreatePatternBrush:
      case wmf::DibCreatePatternBrush: Add(TBrushObj{{PatternGrey, TBrushStyle::Solid}}); break;
      case wmf::CreateFontIndirect: Add(FontOf(r)); break;
      case wmf::CreatePalette:
      case wmf::CreateRegion: Add(TOtherObj{}); break;
      case wmf::SelectObject: Select(r.Word(0)); break;
      case wmf::DeleteObject:
        // Select copied the object into the canvas, so emptying the slot leaves the current pen,
        // brush or font as it is.
        if (r.Word(0) < objects_.size()) objects_[r.Word(0)] = std::monostate{};
        break;
      // Drawing.
      case wmf::MoveTo:
        // The position is tracked even while the mapping is not drawable, so a line drawn after
        // the mapping recovers starts at the right point.
        if (Has(r, 2)) c_.MoveTo(r.Int(1), r.Int(0));
        break;
      case wmf::LineTo:
        if (Has(r, 2)) {
          if (drawable_) c_.LineTo(r.Int(1), r.Int(0));
          else c_.MoveTo(r.Int(1), r.Int(0));
        }
        break;
      case wmf::Polyline:
      case wmf::Polygon: {
        const std::vector<TPoint> points = Points(r, 1, r.WordCount() ? r.Word(0) : 0);
        if (!drawable_) break;
        if (r.Function == wmf::Polyline) c_.Polyline(points);
        else c_.Polygon(points);
        break;
      }
      case wmf::PolyPolygon: PolyPolygon(r); break;
      case wmf::Rectangle:
        // The words are passed in reverse: word 3 is left, 2 top, 1 right and 0 bottom. The shapes
        // below follow the same pattern with more words.
        if (Draws(r, 4)) c_.Rectangle(r.Int(3), r.Int(2), r.Int(1), r.Int(0));
        break;
      case wmf::Ellipse:
        if (Draws(r, 4)) c_.Ellipse(r.Int(3), r.Int(2), r.Int(1), r.Int(0));
        break;
      case wmf::RoundRect:
        if (Draws(r, 6)) c_.RoundRect(r.Int(5), r.Int(4), r.Int(3), r.Int(2), r.Int(1), r.Int(0));
        break;
      case wmf::Arc:
        if (Draws(r, 8)) c_.Arc(r.Int(7), r.Int(6), r.Int(5), r.Int(4), r.Int(3), r.Int(2), r.Int(1), r.Int(0));
        break;
      case wmf::Pie:
        if (Draws(r, 8)) c_.Pie(r.Int(7), r.Int(6), r.Int(5), r.Int(4), r.Int(3), r.Int(2), r.Int(1), r.Int(0));
        break;
      case wmf::Chord:
        if (Draws(r, 8))
          c_.Chord(r.Int(7), r.Int(6), r.Int(5), r.Int(4), r.Int(3), r.Int(2), r.Int(1), r.Int(0));
        break;
      case wmf::SetPixel:
        if (Draws(r, 4)) c_.SetPixel(r.Int(3), r.Int(2), r.DWord(0) & 0xFFFFFF);
        break;
      case wmf::PatBlt: PatBlt(r); break;
      case wmf::TextOut: TextOutRecord(r); break;
      case wmf::ExtTextOut: ExtTextOutRecord(r); break;
      default: break;  // bitmaps, clipping, escapes, palettes in use
    }
  }

 private:
  struct TSaved {
    TWmfMapping Map;
    uint16_t Align;
    uint8_t Charset;
  };

  static bool Has(const TWmfRecord& r, size_t words) { return r.WordCount() >= words; }
  bool Draws(const TWmfRecord& r, size_t words) const { return drawable_ && Has(r, words); }

  // A negative level counts back from the newest save, a positive one from the first. After three
  // saves, both -2 and 2 give target 1; that save and the one above it are dropped, leaving one
  // entry. Level 0 and levels outside the file's own saves are ignored, so a file cannot pop the
  // state that PlayWmf saved.
  void Restore(int16_t level) {
    const int32_t depth = static_cast<int32_t>(savedMaps_.size());
    const int32_t target = level < 0 ? depth + level : level - 1;  // index of the state that comes back
    if (level == 0 || target < 0 || target >= depth) return;
    // Negative levels are passed on as they are, while positive ones are shifted by baseDepth_
    // because the canvas also counts the saves made before the file began.
    c_.RestoreState(level < 0 ? level : baseDepth_ + level);
    map_ = savedMaps_[static_cast<size_t>(target)].Map;
    align_ = savedMaps_[static_cast<size_t>(target)].Align;
    charset_ = savedMaps_[static_cast<size_t>(target)].Charset;
    savedMaps_.resize(static_cast<size_t>(target));
    // drawable_ is not stored in TSaved, so it has to be worked out again from the restored
    // mapping.
    ApplyMapping();
  }

  // Word 0 is y and word 1 is x. If either extent is zero both old values stay, so a pair is not
  // half applied.
  void SetPair(const TWmfRecord& r, double& x, double& y, bool extent) {
    if (!Has(r, 2)) return;
    if (extent && (r.Int(0) == 0 || r.Int(1) == 0)) return;  // a zero extent is refused
    y = r.Int(0);
    x = r.Int(1);
    ApplyMapping();
  }
  void Offset(const TWmfRecord& r, double& x, double& y) {
    if (!Has(r, 2)) return;
    y += r.Int(0);
    x += r.Int(1);
    ApplyMapping();
  }
  void Scale(const TWmfRecord& r, double& x, double& y) {
    if (!Has(r, 4)) return;
    const int16_t yDen = r.Int(0), yNum = r.Int(1), xDen = r.Int(2), xNum = r.Int(3);
    if (xDen == 0 || yDen == 0 || xNum == 0 || yNum == 0) return;
    // The result is cut to a whole number, and 0 becomes 1 so that ApplyMapping has a divisor: 100
    // * 1 / 3 gives 33, and 1 * 1 / 2 gives 0 and then 1.
    x = std::trunc(x * xNum / xDen);
    y = std::trunc(y * yNum / yDen);
    if (x == 0) x = 1;
    if (y == 0) y = 1;
    ApplyMapping();
  }

  // The file's mapping composed with the frame, set on the canvas as an
  // anisotropic mapping of a fixed window extent.
  void ApplyMapping() {
    // Viewport units per logical unit. They stay 0 when an extent is zero, which makes the mapping
    // not drawable below.
    double sx = 0, sy = 0;
    double wox = map_.WOrgX, woy = map_.WOrgY;
    switch (map_.Mode) {
      case MM_LOMETRIC: case MM_HIMETRIC: case MM_LOENGLISH: case MM_HIENGLISH: case MM_TWIPS: {
        static constexpr double perInch[] = {254.0, 2540.0, 100.0, 1000.0, 1440.0};
        // Logical units per inch, indexed from MM_LOMETRIC. With 1440 units per inch in the
        // header, MM_TWIPS gives a scale of 1 and MM_LOENGLISH 14.4. The negative sy makes y run
        // upwards.
        sx = inch_ / perInch[map_.Mode - MM_LOMETRIC];
        sy = -sx;
        break;
      }
      case MM_ISOTROPIC:
      case MM_ANISOTROPIC:
        if (map_.WExtX == 0 || map_.WExtY == 0) break;
        sx = map_.VExtX / map_.WExtX;
        sy = map_.VExtY / map_.WExtY;
        if (map_.Mode == MM_ISOTROPIC) {
          // The smaller magnitude goes to both axes, and each axis keeps its sign so that a
          // mirrored axis stays mirrored.
          const double m = std::min(std::fabs(sx), std::fabs(sy));
          sx = std::copysign(m, sx);
          sy = std::copysign(m, sy);
        }
        break;
      default: sx = sy = 1; break;  // the text mode and unknown modes
    }
    const double dx = sx * kx_, dy = sy * ky_;
    const double vox = map_.VOrgX * kx_ + ox_, voy = map_.VOrgY * ky_ + oy_;
    // These limits keep the conversions to int32 below in range: the largest scale times 65536 is
    // 2 to the power 28. A NaN fails the comparisons and counts as not drawable. In that case the
    // canvas keeps its previous mapping, and drawable_ holds the drawing records back.
    drawable_ = dx != 0 && dy != 0 && std::fabs(dx) <= MaxScale && std::fabs(dy) <= MaxScale &&
                std::fabs(vox) <= MaxOrigin && std::fabs(voy) <= MaxOrigin && std::fabs(wox) <= 65536 &&
                std::fabs(woy) <= 65536;
    if (!drawable_) return;
    // A window extent of 65536 lets whole viewport extents express fractional scales: 0.5 pixels
    // per unit becomes a viewport extent of 32768, so 100 units span 50 pixels.
    constexpr int32_t ext = 1 << 16;
    c_.SetMapMode(TMapMode::Anisotropic);
    c_.SetWindowOrg(static_cast<int32_t>(wox), static_cast<int32_t>(woy));
    c_.SetWindowExt(ext, ext);
    c_.SetViewportOrg(static_cast<int32_t>(std::nearbyint(vox)), static_cast<int32_t>(std::nearbyint(voy)));
    const int32_t vx = static_cast<int32_t>(std::nearbyint(dx * ext));
    const int32_t vy = static_cast<int32_t>(std::nearbyint(dy * ext));
    // A scale that is not zero can still round to an extent of 0, for example 0.000001 * 65536 =
    // 0.066.
    if (vx == 0 || vy == 0) {
      drawable_ = false;
      return;
    }
    c_.SetViewportExt(vx, vy);
  }

  void Add(const TObject& o) {
    for (auto& slot : objects_)
      if (std::holds_alternative<std::monostate>(slot)) {
        slot = o;
        return;
      }
    // Indexes in the file are 16-bit, so slots past 65536 could not be selected; further objects
    // are dropped.
    if (objects_.size() < 0x10000) objects_.push_back(o);
  }

  static TObject FontOf(const TWmfRecord& r) {
    // Nine words are 18 bytes, which covers the direct byte reads at 10 to 13 and puts the name at
    // byte 18.
    if (!Has(r, 9)) return TOtherObj{};
    TFontObj f;
    f.Spec.Height = r.Int(0);
    f.Spec.Escapement = r.Int(2);
    f.Spec.Weight = r.Int(4) > 0 ? r.Int(4) : FW_NORMAL;
    f.Spec.Italic = r.Params[10] != 0;
    f.Spec.Underline = r.Params[11] != 0;
    f.Spec.StrikeOut = r.Params[12] != 0;
    f.Charset = r.Params[13];
    // The name ends at a zero byte, after 32 bytes or at the end of the record, whichever comes
    // first. It is decoded with charset 0, hence in code page 1252, whatever the font's own
    // charset.
    size_t end = 18;
    while (end < r.Params.size() && end < 18 + 32 && r.Params[end]) ++end;
    f.Spec.Name = TextOf(r.Params, 18, end - 18, 0);
    if (f.Spec.Name.empty()) f.Spec.Name = "Arial";
    return f;
  }

  void Select(uint16_t index) {
    if (index >= objects_.size()) return;
    const TObject& o = objects_[index];
    if (const auto* pen = std::get_if<TPenObj>(&o)) {
      const TPenMode mode = c_.Pen.Mode;
      c_.Pen = pen->Spec;
      c_.Pen.Mode = mode;
    } else if (const auto* brush = std::get_if<TBrushObj>(&o)) {
      c_.Brush = brush->Spec;
    } else if (const auto* font = std::get_if<TFontObj>(&o)) {
      const TColor color = c_.Font.Color;
      c_.Font = font->Spec;
      c_.Font.Color = color;
      // Texts that follow are decoded by this charset, so it changes together with the font.
      charset_ = font->Charset;
    }
  }

  // count points (x, y) from word `at`; only the points the record holds.
  static std::vector<TPoint> Points(const TWmfRecord& r, size_t at, size_t count) {
    std::vector<TPoint> points;
    const size_t words = r.WordCount();
    if (at > words) return points;
    // With 10 words, a start at word 1 and a stated count of 6, there is room for (10 - 1) / 2 = 4
    // points, and 4 are returned.
    count = std::min(count, (words - at) / 2);
    points.reserve(count);
    for (size_t i = 0; i < count; ++i) points.push_back({r.Int(at + 2 * i), r.Int(at + 2 * i + 1)});
    return points;
  }

  // Word 0 is the number of polygons, then comes one point count per polygon, then the points in
  // one run. For counts 3 and 4 the points start at words 3 and 9, and the record needs 17 words.
  // At the first polygon that does not fit the loop stops, and the complete ones before it are
  // drawn.
  void PolyPolygon(const TWmfRecord& r) {
    if (!Has(r, 1)) return;
    const size_t n = r.Word(0);
    if (1 + n > r.WordCount()) return;
    std::vector<std::vector<TPoint>> polygons;
    size_t at = 1 + n;
    for (size_t i = 0; i < n; ++i) {
      const size_t count = r.Word(1 + i);
      if (at + 2 * count > r.WordCount()) break;
      polygons.push_back(Points(r, at, count));
      at += 2 * count;
    }
    if (drawable_) c_.PolyPolygon(polygons);
  }

  // Words 0 and 1 hold the raster operation, then come height, width, y and x. Operations other
  // than the two tested here fill with the current brush. A negative size extends to the other
  // side: x = 10 with width -4 fills 6 to 10.
  void PatBlt(const TWmfRecord& r) {
    if (!Draws(r, 6)) return;
    const uint32_t rop = r.DWord(0);
    const int32_t h = r.Int(2), w = r.Int(3), y = r.Int(4), x = r.Int(5);
    const TBrushSpec brush = c_.Brush;
    if (rop == 0x00000042) c_.Brush = {clBlack, TBrushStyle::Solid};       // blackness
    else if (rop == 0x00FF0062) c_.Brush = {clWhite, TBrushStyle::Solid};  // whiteness
    c_.FillRect({std::min(x, x + w), std::min(y, y + h), std::max(x, x + w), std::max(y, y + h)});
    c_.Brush = brush;
  }

  // Both text records end here. The file's alignment word is kept in align_ and handed to the
  // canvas just before a text is drawn, reduced to the bits named below.
  void DrawText(int32_t x, int32_t y, const std::string& text) {
    if (!drawable_ || text.empty()) return;
    if (std::abs(c_.DeviceFont().Height) > MaxFontPixels) return;
    // The canvas draws at the current position and moves it when the
    // alignment asks for it.
    c_.TextAlign = align_ & (TA_UPDATECP | TA_CENTER | TA_BASELINE);
    c_.TextOut(x, y, text);
  }

  void TextOutRecord(const TWmfRecord& r) {
    if (!Has(r, 1)) return;
    const size_t length = static_cast<size_t>(std::max<int16_t>(0, r.Int(0)));
    // The text is padded to whole words and the position follows it. A length of 5 takes 3 words,
    // so y is word 4, x is word 5 and the record needs 6 words. A negative length counts as 0 and
    // draws nothing.
    const size_t words = (length + 1) / 2;
    if (!Has(r, 1 + words + 2)) return;
    DrawText(r.Int(1 + words + 1), r.Int(1 + words), TextOf(r.Params, 2, length, charset_));
  }

  void ExtTextOutRecord(const TWmfRecord& r) {
    if (!Has(r, 4)) return;
    const int32_t y = r.Int(0), x = r.Int(1);
    const size_t length = static_cast<size_t>(std::max<int16_t>(0, r.Int(2)));
    const uint16_t options = r.Word(3);
    size_t at = 4;
    // With either option a rectangle stands in words 4 to 7 and the text starts at word 8, byte
    // 16; otherwise the text starts at word 4. The rectangle must be skipped even when it is not
    // filled.
    if (options & (ETO_OPAQUE | ETO_CLIPPED)) {
      if (!Has(r, 8)) return;
      // The background is filled before the text so that it lies beneath it, and it is filled even
      // if the text turns out empty or too long for the record.
      if ((options & ETO_OPAQUE) && drawable_) {
        const TBrushSpec brush = c_.Brush;
        c_.Brush = {c_.BkColor, TBrushStyle::Solid};
        c_.FillRect({std::min(r.Int(4), r.Int(6)), std::min(r.Int(5), r.Int(7)), std::max(r.Int(4), r.Int(6)),
                     std::max(r.Int(5), r.Int(7))});
        c_.Brush = brush;
      }
      at = 8;
    }
    if (2 * at + length > r.Params.size()) return;
    DrawText(x, y, TextOf(r.Params, 2 * at, length, charset_));
  }

  TCanvas& c_;
  int32_t baseDepth_;
  // Device pixel = bounding-box unit * k + o, per axis. Fixed by the constructor.
  double kx_ = 0, ky_ = 0, ox_ = 0, oy_ = 0;
  uint16_t inch_ = 0;
  TWmfMapping map_;
  bool drawable_ = false;
  uint16_t align_ = TA_LEFT | TA_TOP;
  uint8_t charset_ = 0;
  std::vector<TObject> objects_;
  // One entry per SaveDC not yet restored, oldest first.
  std::vector<TSaved> savedMaps_;
};

}  // namespace

void PlayWmf(TCanvas& canvas, const TWmfPicture& picture, const TRect& box) {
  const int32_t depth = canvas.SaveState();
  TWmfPlayer player(canvas, picture, box, depth);
  for (const TWmfRecord& r : picture.Records) player.Play(r);
  // Returning to the absolute depth also discards the states of SaveDC records that the file left
  // without a RestoreDC.
  canvas.RestoreState(depth);
}

void TWmfPicture::Draw(TCanvas& canvas, const TRect& box) const { PlayWmf(canvas, *this, box); }

int32_t PlayWmfBytes(const uint8_t* data, size_t size) {
  TWmfPicture picture;
  std::string error;
  // An empty input fails the size test in ParseWmf and so gives -1, while a valid file that draws
  // nothing gives 0.
  if (!ParseWmf(std::vector<uint8_t>(data, data + size), picture, error)) return -1;
  TRecordingCanvas canvas;
  picture.Draw(canvas, {0, 0, 640, 480});
  return static_cast<int32_t>(canvas.Ops.size());
}
