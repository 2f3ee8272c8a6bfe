// Air-throw pattern: the jet laws, the outlines of the three velocity
// levels and their drawing.
//
// For each level (0.2, 0.5 and 1.0 m/s) the jet is followed from the unit in
// steps of 0.1 m along x until its axis velocity falls to the level. While
// the jet clings to the ceiling (up to the separation distance) the upper
// 0.15 m/s edge is held at the ceiling; after it the axis drops as a cold
// jet. Each step adds eight segments: the upper and lower edges of the side
// view and the two edges of the view from below, each on both sides of the
// unit.
//
// How the steps keep to the jet:
// - A level's first step is taken when the jet's velocity as it leaves the
//   unit, the face velocity u0, exceeds the level: no air of the jet is
//   faster than that (the throw length caps the jet at u0 too), so a level
//   above u0 draws nothing. Testing the first step by the velocity at the
//   separation distance, which the ceiling test carries, would leave the
//   0.5 m/s level without a step (and the throw at 0 m) for a jet that
//   separates far out while its 0.2 m/s outline reaches the walls. Every
//   later step is tested by the axis velocity of the step before.
// - The separation distance is reported whether or not the 0.5 m/s level
//   takes a step: it is the jet's, not the level's.
// - The outlines stay in the room: the side view's ends at the ceiling
//   and the floor (depths above the ceiling lie on it, those below the
//   room height on the floor), as a jet spreads along what it reaches;
//   the view from below's half-width ends at the side walls, W/2.
//
// The drawing is in logical units of 1 cm: x from the unit's centre, y down
// from the ceiling; the view from below lies under the side view, and a band
// of 6 m under both holds the legend and the input values. How the drawing
// is laid out where more than one layout would do:
// - Half the width extent, wherever the drawing needs it as a coordinate
//   (the window origin, the grid's ends, the left edge of the legend and the
//   texts), is round(E/2), ties to even; so the left edge is -round(E/2).
// - The legend band is added for the drawing only; the pattern's depth
//   extent stays as computed, so a pattern draws alike every time.
// - Horizontal grid lines run across the whole width, from -round(E/2) to
//   round(E/2); the vertical line at 0 belongs to both halves of the grid.
// - Font heights are cell heights (positive); texts are drawn as the class
//   library's canvas draws them: the top-left of the cell at the point, on
//   the white brush.
// - The scale bar stands in the legend band, not in the grid's lower right
//   corner, where it would lie over the view from below: it is a legend
//   entry of its own, 1 m long with its end ticks and the text "1 m", in
//   the second column's free row beside the 0.2 m/s line. The brand text
//   is centred on 0, its top at round(H)·100 + round(height/4).
// - The room is drawn as the outlines know it: the floor line and, as
//   heavy, the ceiling line.
// - The legend's texts share one font: height 100, or the largest below it
//   (in steps of 5, down to 40) at which its rows fit the pattern's width;
//   the second column starts 100 right of the first column's widest text,
//   the velocities' among them. A designation longer than the width is
//   set smaller still.
// - The ceiling distance is printed as the computation used it (0.01 m for
//   0 or less) with one decimal, so a unit under the ceiling reads 0.0 m,
//   as its field does.
// - The device handle that goes with the canvas on the system is the canvas
//   itself here: it carries the mapping and the device's resolution.
#include "HK_1.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Canvas.h"
#include "PProc.h"
#include "PUIGlob.h"
#include "PUnits.h"

// ---------------------------------------------------------------------------
// Jet laws

double EquivalentDiameter(double a, double b) {
  return 1.27 * Power(IntPower(a * b, 3) / (a + b), 0.2);
}

double ArchimedesNumber(double u, double T, double dT, double D) {
  return D * 9.81 * dT / (u * u * T);
}

double JetDrop(double x, double D, double Ar) {
  return IntPower(std::fabs(x / D), 3) * (D * 0.065 * Ar);
}

double RoomFactor(double x, double W, double H) {
  const double c = 1.5 * std::sqrt(W * H);
  if (x <= c) return 1.0;
  const double z = (x - c) * (x - c) / (std::sqrt(2.0 * W * H) * std::sqrt(W * H));
  return 1.0 - 0.3743 * z + 0.0314 * z * z;
}

double ThrowLength(double W, double H, double L, double b0, double K, double v, double u0) {
  double x = 0.1;
  for (int32_t step = 0; step < THeittoKuvio::kMaxSteps; ++step) {
    const double u = RoomFactor(x, W, H) * u0 * std::sqrt(K * b0 / x) *
                     std::sqrt(1.0 / (b0 * (x / (K * b0) - 1.0) / L + 1.0));
    x += 0.1;
    // The smaller of u0 and u; a velocity that cannot be formed (short of
    // the outlet of a coil higher than it is long) is no end yet.
    const double smaller = u0 < u ? u0 : u;
    if (smaller <= v) break;
  }
  return x;
}

double SeparationDistance(double D, double Ar, double c1, double c2) {
  return c2 * 0.63 * D / std::sqrt(c1 * Ar);
}

double IsoVelocityHalfWidth(double v, double u, double K, double x) {
  if (!(u > v)) return 0.0;
  const double ln2 = std::log(2.0);
  return (x / K) * std::sqrt(2.0 * ln2 / std::numbers::pi) * std::sqrt(-std::log(v / u) / ln2);
}

// ---------------------------------------------------------------------------
// Segment list

void TCoordList::Add(double x1, double y1, double x2, double y2) {
  items_.push_back(TCoordRec{x1, y1, x2, y2});
  MinX = std::min({MinX, x1, x2});
  MaxX = std::max({MaxX, x1, x2});
  MinY = std::min({MinY, y1, y2});
  MaxY = std::max({MaxY, y1, y2});
}

// ---------------------------------------------------------------------------
// Pattern

namespace {

struct Point {
  double h;  // horizontal, without the unit's half width
  double y;  // depth
};

}  // namespace

void THeittoKuvio::FreeLists() {
  jet_.reset();
  unit_.reset();
}

void THeittoKuvio::Compute(const THeittoKuvioParams& p, float& separationDistance,
                           float& throwLength) {
  // The negated tests refuse a missing value (NaN) too.
  if (!(p.Tr > p.T2)) throw EKDGeneralError(ErrHeittoRoomNotWarmer);
  if (!(p.u0 > 0.0f)) throw EKDGeneralError(ErrHeittoNoOutletVelocity);
  separationDistance = 0.0f;
  throwLength = 0.0f;
  const double L = p.L, b0 = p.b0, Lu = p.Lu, Hu = p.Hu, Wu = p.Wu;
  const double T2 = p.T2, Tr = p.Tr, u0 = p.u0;
  const double beta = p.Beta, H = p.H, W = p.W;
  const double a = p.a <= 0.0f ? 0.01 : static_cast<double>(p.a);
  const double m = 2.0 * Lu + H;
  const double half = Wu / 2.0;

  jet_ = std::make_unique<TCoordList>();
  unit_ = std::make_unique<TCoordList>();
  TCoordList& jet = *jet_;
  TCoordList& unit = *unit_;
  // The unit from the side (its top edge is always 1.415 m wide) ...
  unit.Add(-half, a + Hu, half, a + Hu);
  unit.Add(half, a + Hu, 0.7075, a);
  unit.Add(0.7075, a, -0.7075, a);
  unit.Add(-0.7075, a, -half, a + Hu);
  // ... and from below.
  unit.Add(-half, m - Lu / 2, half, m - Lu / 2);
  unit.Add(half, m - Lu / 2, half, m + Lu / 2);
  unit.Add(half, m + Lu / 2, -half, m + Lu / 2);
  unit.Add(-half, m - Lu / 2, -half, m + Lu / 2);
  Counts[hl02] = Counts[hl05] = Counts[hl10] = 0;

  // Axis velocity of the free jet at the length s along it.
  auto um = [&](double s) {
    return u0 * std::sqrt(5.5 * b0 / s) * std::sqrt(1.0 / ((s / (5.5 * b0) - 1.0) * b0 / L + 1.0));
  };

  const double D = EquivalentDiameter(b0, L);
  const double Ar = ArchimedesNumber(u0, Tr, Tr - T2, D);
  // A room warmer than the jet and an outlet velocity above zero give a
  // positive Archimedes number; only one that overflows has no jet.
  const bool falling = Ar > 0.0 && std::isfinite(Ar);

  // The side view stays in the room: depths above the ceiling lie on it,
  // those below the floor (of a room of some height) on the floor.
  auto InRoom = [H](double y) { return std::max(0.0, H > 0.0 ? std::min(y, H) : y); };

  double dz = 0.0;
  double v = 0.2;
  for (int level = hl02; falling && level <= hl10; ++level) {
    // Effective deflection of the deflector near the ceiling.
    const double E = beta * (1.0215 - 0.1655 * a - 1.4386 * a * a + 1.1122 * IntPower(a, 3) -
                             0.2408 * IntPower(a, 4));
    const double G1 = 0.0181 + 0.0539 * E - 0.0008 * E * E;
    const double G2 = 0.9905 + 0.0054 * E - 0.0002 * E * E;
    const double Er = std::numbers::pi * E / 180.0;

    double xs = SeparationDistance(D, Ar, 4.3, 5.5);
    xs = RoomFactor(xs, W, H) * G1 * xs;
    double z = JetDrop(0.1, D, Ar);
    double u = RoomFactor(xs, W, H) * G2 * um(xs);
    const double ys = IsoVelocityHalfWidth(0.15, u, 5.5, xs);

    bool ceilingContact = false;
    double zPrev = 0.0;
    double x = 0.1;
    double s = 0.1;
    const double xv = ThrowLength(W, H, L, b0, 5.5, v, u0);

    Point prevUpper{1.0, a};
    Point prevLower{1.0, a + b0};
    double prevDist = 1.0;  // view from below: distance and half-width
    double prevHalf = 0.0;

    // The separation distance is the jet's, whatever the level.
    if (level == hl05 && std::isfinite(xs)) separationDistance = static_cast<float>(xs);
    // The first step is taken while the air leaving the unit (u0) is faster
    // than the level; the later ones while the axis velocity of the step
    // before is. The room factor at the first step is 1 in any room of some
    // size; a room without one gives no number, and no jet.
    const double uFirst = RoomFactor(0.1, W, H) * u0;

    for (int32_t step = 0; v < (step == 0 ? uFirst : u) && step < kMaxSteps; ++step) {
      u = RoomFactor(x, W, H) * G2 * u;
      const double y15 = IsoVelocityHalfWidth(0.15, u, 5.5, x);
      if (x > xs) {
        z = ceilingContact ? JetDrop(x - xs, D, Ar) + ys - a : JetDrop(x, D, Ar) - x * std::sin(Er);
      } else if (a + z - y15 <= 0.0) {
        // The 0.15 m/s edge reaches the ceiling and the jet clings to it.
        z = y15 - a;
        ceilingContact = true;
      } else {
        z = JetDrop(x, D, Ar) - x * std::sin(Er);
      }
      u = RoomFactor(s, W, H) * G2 * um(s);
      const double phi = std::atan(dz / 0.1);
      auto h = [&](double xx) { return IsoVelocityHalfWidth(v, u, 5.5, xx); };
      const double f = (xv - x) / xv;
      // The side view's outline ends at the ceiling and the floor: a jet
      // that reaches either spreads along it, it does not go through it;
      // the view from below ends at the side walls, W/2 from the axis.
      const Point upper{x + std::sin(phi) * h(x - 0.1), InRoom(a + z - std::cos(phi) * h(x))};
      const Point lower{x - std::sin(phi) * h(x - 0.1),
                        InRoom(f * b0 / 2 + a + z + std::cos(phi) * h(x - 0.1))};
      const double q = W > 0.0 ? std::min(f * L / 2 + h(x) / G2, W / 2) : f * L / 2 + h(x) / G2;

      const double xBefore = x;
      x += 0.1;
      dz = z - zPrev;
      s += std::sqrt(dz * dz + 0.1 * 0.1);
      zPrev = z;

      jet.Add(half + prevUpper.h, prevUpper.y, half + upper.h, upper.y);
      jet.Add(half + prevDist, m + prevHalf, half + xBefore, m + q);
      jet.Add(-(half + prevUpper.h), prevUpper.y, -(half + upper.h), upper.y);
      jet.Add(-(half + prevDist), m + prevHalf, -(half + xBefore), m + q);
      jet.Add(half + prevLower.h, prevLower.y, half + lower.h, lower.y);
      jet.Add(half + prevDist, m - prevHalf, half + xBefore, m - q);
      jet.Add(-(half + prevLower.h), prevLower.y, -(half + lower.h), lower.y);
      jet.Add(-(half + prevDist), m - prevHalf, -(half + xBefore), m - q);
      prevUpper = upper;
      prevLower = lower;
      prevDist = xBefore;
      prevHalf = q;

      Counts[level] += 8;
      if (level == hl05) throwLength = static_cast<float>(x);
    }
    v = static_cast<int>(10 * v) == 2 ? 0.5 : 1.0;
  }

  // Without jet segments the unit's outline sets the width.
  const TCoordList& across = jet.Count() > 0 ? jet : unit;
  WidthExtent = static_cast<int32_t>(
      std::nearbyint(200.0 * std::max(std::fabs(across.MinX), across.MaxX)));
  DepthExtent = static_cast<int32_t>(std::nearbyint(100.0 * std::max(jet.MaxY, unit.MaxY)));
}

// ---------------------------------------------------------------------------
// Drawing

namespace {

int32_t RoundCm(double metres) { return static_cast<int32_t>(std::nearbyint(100.0 * metres)); }
int32_t RoundHalf(int32_t value) { return static_cast<int32_t>(std::nearbyint(value / 2.0)); }

void Line(TCanvas& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

void Segments(TCanvas& canvas, const TCoordList& list, int32_t first, int32_t count) {
  const int32_t end = std::min(first + count, list.Count());
  for (int32_t i = first; i < end; ++i) {
    const TCoordRec& s = list.Items(i);
    Line(canvas, RoundCm(s.x1), RoundCm(s.y1), RoundCm(s.x2), RoundCm(s.y2));
  }
}

void SetPen(TCanvas& canvas, TColor color, int32_t width) {
  canvas.Pen = TPenSpec{};
  canvas.Pen.Color = color;
  canvas.Pen.Width = width;
}

// A language text, ": ", the value and its unit.
// "Room width: 8.0 m"; a degree sign follows its value without a blank.
std::string ValueText(int32_t textNumber, const std::string& value, TUnit unit) {
  const std::string text = TextByNumber(textNumber) + ": ";
  return unit == TUnit::Degree ? text + value + UnitSymbol(unit) : text + WithUnit(value, unit);
}

}  // namespace

void THeittoKuvio::Draw(TCanvas& canvas, const THeittoKuvioParams& p, int32_t targetWidth,
                        int32_t targetHeight) const {
  if (!jet_ || !unit_) throw EInternalError("KD - Internal error in THeittoKuvio.Draw() in module HK_1");
  constexpr int32_t r = 100;
  const int32_t E = WidthExtent;
  const int32_t depth = DepthExtent + kLegendBand;
  const int32_t half = RoundHalf(E);
  const int32_t left = -half;

  canvas.SaveState();
  canvas.SetMapMode(TMapMode::Isotropic);
  canvas.SetWindowExt(E, depth);
  canvas.SetWindowOrg(-half, 0);
  canvas.SetViewportExt(targetWidth, targetHeight);
  canvas.Font = TFontSpec{};
  canvas.Font.Name = "Times New Roman";
  canvas.Font.Height = 100;
  canvas.Brush = TBrushSpec{};

  // The 1 m grid over the two views.
  SetPen(canvas, clGray, 1);
  for (int32_t x = 0; x < half; x += 100) Line(canvas, x, 0, x, depth - kLegendBand);
  for (int32_t x = 0; x > -half; x -= 100) Line(canvas, x, 0, x, depth - kLegendBand);
  for (int32_t y = 100; y < depth - kLegendBand; y += 100) Line(canvas, -half, y, half, y);

  // The unit from the side and from below.
  SetPen(canvas, clBlack, 1);
  Segments(canvas, *unit_, 0, unit_->Count());

  // The three velocity levels.
  const TColor levelColor[3] = {clGray, clBlack, clBlack};
  const int32_t levelWidth[3] = {1, 5, 10};
  int32_t first = 0;
  for (int level = hl02; level <= hl10; ++level) {
    SetPen(canvas, levelColor[level], levelWidth[level]);
    Segments(canvas, *jet_, first, Counts[level]);
    first += Counts[level];
  }

  // The room: its ceiling and its floor.
  SetPen(canvas, clBlack, 10);
  Line(canvas, left, 0, half, 0);
  Line(canvas, left, RoundCm(p.H), half, RoundCm(p.H));

  // The legend band: the designation; a line of each level's pen with its
  // velocity; the input values in two columns; the scale bar of 1 m in
  // the second column's free row, beside the 0.2 m/s line.
  const double a = p.a <= 0.0f ? 0.01 : static_cast<double>(p.a);
  const std::string velocity[3] = {WithUnit(FloatToStrFixed(0.2, 1), TUnit::MetrePerSecond),
                                   WithUnit(FloatToStrFixed(0.5, 1), TUnit::MetrePerSecond),
                                   WithUnit(FloatToStrFixed(1.0, 1), TUnit::MetrePerSecond)};
  const std::string width = ValueText(12651, FloatToStrFixed(p.W, 1), TUnit::Metre);
  const std::string height = ValueText(12652, FloatToStrFixed(p.H, 1), TUnit::Metre);
  const std::string column2[] = {ValueText(12653, FloatToStrFixed(a, 1), TUnit::Metre),
                                 ValueText(12654, FloatToStrFixed(p.Beta, 0), TUnit::Degree),
                                 ValueText(12655, FloatToStrFixed(p.T1 - 273.15, 1), TUnit::Celsius),
                                 ValueText(12656, FloatToStrFixed(p.T2 - 273.15, 1), TUnit::Celsius)};
  const std::string metre = WithUnit("1", TUnit::Metre);
  // Where the second column starts, 100 right of the first column's
  // widest text (the velocities stand 300 in), at the current font.
  const auto secondColumn = [&] {
    int32_t widest = std::max(canvas.TextWidth(width), canvas.TextWidth(height));
    for (const std::string& t : velocity) widest = std::max(widest, 300 + canvas.TextWidth(t));
    return left + widest + 100;
  };
  const auto rightEdge = [&] {
    int32_t widest = 150 + canvas.TextWidth(metre);
    for (const std::string& t : column2) widest = std::max(widest, canvas.TextWidth(t));
    return secondColumn() + widest;
  };
  // The legend's texts share one font, of height 100 unless the pattern is
  // too narrow for them: then the largest that fits its width.
  for (canvas.Font.Height = 100; canvas.Font.Height > 40 && rightEdge() > half;) canvas.Font.Height -= 5;
  const int32_t legendFont = canvas.Font.Height;
  // A designation too long for the pattern's width is set smaller still.
  while (canvas.Font.Height > 40 && left + canvas.TextWidth(p.Designation) > half) canvas.Font.Height -= 5;
  canvas.TextOutOnBrush(left, depth - 6 * r, p.Designation);
  canvas.Font.Height = legendFont;
  const int32_t second = secondColumn();
  const double lineDepth[3] = {4.5, 3.5, 2.5}, textDepth[3] = {5.0, 4.0, 3.0};  // above the lower edge, in r
  for (int level = hl02; level <= hl10; ++level) {
    SetPen(canvas, levelColor[level], levelWidth[level]);
    const int32_t y = depth - static_cast<int32_t>(lineDepth[level] * r);
    Line(canvas, left, y, 200 + left, y);
    canvas.TextOutOnBrush(300 + left, depth - static_cast<int32_t>(textDepth[level] * r), velocity[level]);
  }
  canvas.TextOutOnBrush(left, depth - 2 * r, width);
  canvas.TextOutOnBrush(left, depth - r, height);
  canvas.TextOutOnBrush(second, depth - 2 * r, column2[0]);
  canvas.TextOutOnBrush(second, depth - r, column2[1]);
  canvas.TextOutOnBrush(second, depth - 4 * r, column2[2]);
  canvas.TextOutOnBrush(second, depth - 3 * r, column2[3]);
  const int32_t bar = depth - static_cast<int32_t>(4.5 * r);
  SetPen(canvas, clBlack, 10);
  Line(canvas, second, bar, second + 100, bar);
  Line(canvas, second, bar - 25, second, bar + 25);
  Line(canvas, second + 100, bar - 25, second + 100, bar + 25);
  canvas.TextOutOnBrush(second + 150, depth - 5 * r, metre);

  // The brand under the floor line.
  canvas.Font.Name = "Arial";
  canvas.Font.Height = 200;
  const std::string brand = "Arktel";
  const int32_t floorTop = static_cast<int32_t>(std::nearbyint(p.H)) * 100;
  int32_t brandTop = floorTop + static_cast<int32_t>(std::nearbyint(canvas.TextHeight(brand) / 4.0));
  // A floor at the foot of the pattern leaves no room under it: the brand
  // then stands above the floor line instead of over the legend.
  if (brandTop + canvas.TextHeight(brand) > depth - 6 * r)
    brandTop = floorTop - canvas.TextHeight(brand) - static_cast<int32_t>(std::nearbyint(canvas.TextHeight(brand) / 4.0));
  canvas.TextOutOnBrush(-RoundHalf(canvas.TextWidth(brand)), brandTop, brand);
  canvas.RestoreState();
}
