#include "Layout.h"

#include <algorithm>
#include <optional>
#include <cmath>

#include "PProc.h"

namespace {
int32_t Round(double v) { return static_cast<int32_t>(std::nearbyint(v)); }
}  // namespace

void SetBrushColor(TCanvas& canvas, TColor color) {
  canvas.Brush.Color = color;
  if (canvas.Brush.Style == TBrushStyle::Clear) canvas.Brush.Style = TBrushStyle::Solid;
}

void TLayout::Bind(TCanvas* canvas, int32_t pageWidthPx, int32_t pageHeightPx, float pixelsPerInchX,
                   float pixelsPerInchY) {
  Canvas = canvas;
  PageWidthPx = pageWidthPx;
  PageHeightPx = pageHeightPx;
  PixelsPerCmX = static_cast<float>(pixelsPerInchX / 2.54);
  PixelsPerCmY = static_cast<float>(pixelsPerInchY / 2.54);
  PageWidth = static_cast<float>(pageWidthPx / static_cast<double>(PixelsPerCmX));
  PageHeight = static_cast<float>(pageHeightPx / static_cast<double>(PixelsPerCmY));
  ScaleX = 1;
  ScaleY = 1;
}

int32_t TLayout::CmToPxX(double cm) const { return Round(cm * PixelsPerCmX); }
int32_t TLayout::CmToPxY(double cm) const { return Round(cm * PixelsPerCmY); }

TRect TLayout::ScaledBox(const TPrintControl& c) const {
  return {Round(c.Left * static_cast<double>(ScaleX)), Round(c.Top * static_cast<double>(ScaleY)),
          Round((c.Left + c.Width) * static_cast<double>(ScaleX)),
          Round((c.Top + c.Height) * static_cast<double>(ScaleY))};
}

void TLayout::RenderForm(const TPrintForm& form, int32_t designWidth, int32_t designHeight) {
  if (designWidth < 1) designWidth = form.ClientWidth;
  if (designHeight < 1) designHeight = form.ClientHeight;
  FillArea(0, 0, PageWidthPx, PageHeightPx, form.Color);
  ScaleX = static_cast<float>(static_cast<double>(PageWidthPx) / designWidth);
  ScaleY = static_cast<float>(static_cast<double>(PageHeightPx) / designHeight);
  const std::vector<TLabelPlace> places = PlaceLabels(form);
  PlacedLabels.clear();
  for (const TLabelPlace& p : places) {
    SetLabelFont(*p.Label, p.FontHeight);
    const int32_t top = p.Baseline - Canvas->TextAscent();
    PlacedLabels.push_back({p.Label, {p.Left, top, p.Left + p.Width, top + Canvas->TextHeight(p.Label->Caption)}});
  }
  size_t nextPlace = 0;
  for (const auto& component : form.Components) {
    if (!component->IsControl()) continue;
    const auto& control = static_cast<const TPrintControl&>(*component);
    if (!control.Visible) continue;
    DoProcessMessages();
    switch (control.Kind()) {
      case TPrintControlKind::Label:
        // The places are in the order of the form's visible labels.
        if (nextPlace < places.size() && places[nextPlace].Label == &control) RenderLabel(places[nextPlace++]);
        break;
      case TPrintControlKind::Shape:
        RenderShape(static_cast<const TPrintShape&>(control));
        break;
      case TPrintControlKind::Image: {
        const auto& image = static_cast<const TPrintImage&>(control);
        if (image.Picture) Canvas->StretchDraw(ScaledBox(image), *image.Picture);
        break;
      }
      case TPrintControlKind::Bevel: {
        const auto& bevel = static_cast<const TPrintBevel&>(control);
        Canvas->Pen.Width = 1;
        const TRect box = ScaledBox(bevel);
        BevelFrame(box.Left, box.Top, box.Right, box.Bottom, bevel.Style);
        break;
      }
      case TPrintControlKind::Other:
        break;
    }
  }
}

void TLayout::SetLabelFont(const TPrintLabel& label, int32_t fontHeight) {
  TCanvas& canvas = *Canvas;
  canvas.Font.Color = label.Font.Color;
  canvas.Font.Name = label.Font.Name;
  canvas.SetFontStyle(label.Font.Style);
  canvas.SetFontPixelsPerInch(std::nearbyint(PixelsPerCmY * 2.54));
  canvas.Font.Height = fontHeight;
}

// The labels of one form as they are placed, step by step: each measured
// at its design size, then the captions fitted to their rows and evened out
// in their columns, then the values fitted, and last the baselines shared.
// boxes_[i] is the scaled box of places_[i]'s label.
class TLayout::TLabelPlacer {
 public:
  TLabelPlacer(TLayout& layout, const TPrintForm& form)
      : layout_(layout), canvas_(*layout.Canvas), margin_(Round(4 * static_cast<double>(layout.ScaleX))) {
    Measure(form);
  }

  std::vector<TLabelPlace> Place() {
    FitCaptions();
    EvenCaptionColumns();
    FitValues();
    ShareBaselines();
    return places_;
  }

 private:
  // The frames, the header rule (the widest bottom-line bevel) and each
  // visible label at its design size, with the word space of its font.
  void Measure(const TPrintForm& form) {
    for (const auto& component : form.Components) {
      if (!component->IsControl()) continue;
      const auto& control = static_cast<const TPrintControl&>(*component);
      if (!control.Visible) continue;
      if (control.Kind() == TPrintControlKind::Shape) frames_.push_back(layout_.ScaledBox(control));
      if (control.Kind() == TPrintControlKind::Bevel &&
          static_cast<const TPrintBevel&>(control).Shape == TBevelShape::BottomLine) {
        const TRect box = layout_.ScaledBox(control);
        if (!rule_ || box.Right - box.Left > rule_->Right - rule_->Left) rule_ = box;
      }
      if (control.Kind() != TPrintControlKind::Label) continue;
      const auto& label = static_cast<const TPrintLabel&>(control);
      TLabelPlace place;
      place.Label = &label;
      place.FontHeight = Round(label.Font.Height * static_cast<double>(layout_.ScaleY));
      layout_.SetLabelFont(label, place.FontHeight);
      place.Width = canvas_.TextWidth(label.Caption);
      const TRect box = layout_.ScaledBox(label);
      place.Left = label.Alignment == TAlignment::RightJustify ? box.Right - place.Width : box.Left;
      places_.push_back(place);
      boxes_.push_back(box);
    }
    framesLeft_ = layout_.PageWidthPx;
    framesRight_ = 0;
    for (const TRect& f : frames_) {
      framesLeft_ = std::min(framesLeft_, f.Left);
      framesRight_ = std::max(framesRight_, f.Right);
    }
    spaces_.resize(places_.size());
    for (size_t i = 0; i < places_.size(); ++i) {
      SetFont(i);
      spaces_[i] = canvas_.TextWidth(" ");
    }
  }

  void SetFont(size_t i) { layout_.SetLabelFont(*places_[i].Label, places_[i].FontHeight); }
  static bool RightJustified(const TLabelPlace& p) { return p.Label->Alignment == TAlignment::RightJustify; }
  bool IsCaption(size_t i) const { return RightJustified(places_[i]) && !places_[i].Label->Caption.empty(); }
  bool IsValue(size_t i) const { return !RightJustified(places_[i]) && !places_[i].Label->Caption.empty(); }

  // The smallest frame holding the point. A text outside every frame keeps
  // within the header's width (its rule's ends), below the rule within the
  // frames' left and right edges, so that the body reads as one column;
  // without a rule it keeps twice the margin from the page's edges. The area
  // is given a margin wider, as the margin is kept inside a frame.
  TRect FrameOf(int32_t x, int32_t y) const {
    TRect best{margin_, margin_, layout_.PageWidthPx - margin_, layout_.PageHeightPx - margin_};
    if (rule_) {
      const bool body = y > rule_->Bottom && !frames_.empty();
      best.Left = (body ? framesLeft_ : rule_->Left) - margin_;
      best.Right = (body ? framesRight_ : rule_->Right) + margin_;
    }
    int64_t bestArea = -1;
    for (const TRect& f : frames_) {
      if (x < f.Left || x > f.Right || y < f.Top || y > f.Bottom) continue;
      const int64_t area = static_cast<int64_t>(f.Right - f.Left) * (f.Bottom - f.Top);
      if (bestArea < 0 || area < bestArea) best = f, bestArea = area;
    }
    return best;
  }
  TRect FrameOfPlace(size_t i) {
    const TRect& box = boxes_[i];
    SetFont(i);
    const int32_t middle = box.Top + canvas_.TextHeight(places_[i].Label->Caption) / 2;
    return FrameOf(RightJustified(places_[i]) ? box.Right : box.Left, middle);
  }
  // Shrinks the label's font until its text is no wider than the room.
  void Fit(TLabelPlace& p, int32_t room) {
    if (p.Width <= room) return;
    const int32_t designHeight = std::abs(p.FontHeight);
    const auto smallest = static_cast<int32_t>(std::ceil(designHeight * 0.6));
    int32_t height = designHeight;
    while (p.Width > room && height > smallest) {
      const auto scaled = static_cast<int32_t>(std::floor(height * std::max(0.0, room / double(p.Width))));
      height = std::max(smallest, std::min(height - 1, scaled));
      layout_.SetLabelFont(*p.Label, p.FontHeight < 0 ? -height : height);
      p.Width = canvas_.TextWidth(p.Label->Caption);
    }
    p.FontHeight = p.FontHeight < 0 ? -height : height;
  }
  // Labels beside each other: their cells overlap by more than a third of
  // the lower one's height.
  int32_t CellHeight(size_t i) const { return std::abs(places_[i].FontHeight) * 115 / 100; }
  bool SameRow(size_t i, size_t j) const {
    if (i == j) return false;
    const int32_t top = std::max(boxes_[i].Top, boxes_[j].Top);
    const int32_t bottom = std::min(boxes_[i].Top + CellHeight(i), boxes_[j].Top + CellHeight(j));
    return bottom - top > std::min(CellHeight(i), CellHeight(j)) / 3;
  }
  // Two texts of one row keep a clear gap: the margin, and at least two
  // word spaces of the larger design font, so that two fields never read as
  // one phrase.
  int32_t GapBetween(size_t i, size_t j) const { return std::max(margin_, 2 * std::max(spaces_[i], spaces_[j])); }

  // Captions first: each yields to the values before it in its row.
  void FitCaptions() {
    for (size_t i = 0; i < places_.size(); ++i) {
      if (!IsCaption(i)) continue;
      TLabelPlace& p = places_[i];
      const int32_t right = boxes_[i].Right;
      int32_t limit = FrameOfPlace(i).Left + margin_;
      for (size_t j = 0; j < places_.size(); ++j)
        if (SameRow(i, j) && IsValue(j) && places_[j].Left < right)
          limit = std::max(limit, places_[j].Left + places_[j].Width + GapBetween(i, j));
      Fit(p, right - limit);
      p.Left = right - p.Width;
    }
  }
  // The captions of one column (one frame, one right edge, one design font)
  // take the smallest size any of them needed, so that the column reads in
  // one size; each keeps its right edge.
  void EvenCaptionColumns() {
    std::vector<bool> done(places_.size(), false);
    for (size_t i = 0; i < places_.size(); ++i) {
      if (done[i] || !IsCaption(i)) continue;
      const TRect frame = FrameOfPlace(i);
      std::vector<size_t> column;
      for (size_t j = i; j < places_.size(); ++j) {
        if (done[j] || !IsCaption(j)) continue;
        const TPrintFont& a = places_[i].Label->Font;
        const TPrintFont& b = places_[j].Label->Font;
        if (boxes_[j].Right != boxes_[i].Right || a.Name != b.Name || a.Height != b.Height || a.Style != b.Style)
          continue;
        const TRect other = FrameOfPlace(j);
        if (other.Left != frame.Left || other.Top != frame.Top || other.Right != frame.Right ||
            other.Bottom != frame.Bottom)
          continue;
        column.push_back(j);
        done[j] = true;
      }
      int32_t height = std::abs(places_[i].FontHeight);
      for (size_t j : column) height = std::min(height, std::abs(places_[j].FontHeight));
      for (size_t j : column) {
        TLabelPlace& p = places_[j];
        if (std::abs(p.FontHeight) == height) continue;
        p.FontHeight = p.FontHeight < 0 ? -height : height;
        SetFont(j);
        p.Width = canvas_.TextWidth(p.Label->Caption);
        p.Left = boxes_[j].Right - p.Width;
      }
    }
  }
  // Then the left-justified labels, each up to the next label in its row.
  void FitValues() {
    for (size_t i = 0; i < places_.size(); ++i) {
      if (!IsValue(i)) continue;
      TLabelPlace& p = places_[i];
      int32_t limit = FrameOfPlace(i).Right - margin_;
      for (size_t j = 0; j < places_.size(); ++j)
        if (SameRow(i, j) && !places_[j].Label->Caption.empty() && places_[j].Left > p.Left)
          limit = std::min(limit, places_[j].Left - GapBetween(i, j));
      Fit(p, limit - p.Left);
    }
  }
  // One baseline for the labels of one design top that follow each other
  // closely (less than eight times the larger font's height apart): their top
  // plus the highest ascent among them.
  void ShareBaselines() {
    std::vector<int32_t> ascents(places_.size());
    for (size_t i = 0; i < places_.size(); ++i) {
      SetFont(i);
      ascents[i] = canvas_.TextAscent();
    }
    std::vector<size_t> order;
    for (size_t i = 0; i < places_.size(); ++i)
      if (!places_[i].Label->Caption.empty()) order.push_back(i);
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      const TPrintLabel& la = *places_[a].Label;
      const TPrintLabel& lb = *places_[b].Label;
      return la.Top != lb.Top ? la.Top < lb.Top : places_[a].Left < places_[b].Left;
    });
    const auto joined = [&](size_t a, size_t b) {
      const TLabelPlace& pa = places_[a];
      const TLabelPlace& pb = places_[b];
      const int32_t gap = pb.Left - (pa.Left + pa.Width);
      return pa.Label->Top == pb.Label->Top && !pb.Label->Caption.empty() &&
             gap < 8 * std::max(std::abs(pa.FontHeight), std::abs(pb.FontHeight));
    };
    for (size_t k = 0; k < order.size();) {
      size_t end = k + 1;
      while (end < order.size() && joined(order[end - 1], order[end])) ++end;
      int32_t ascent = 0;
      for (size_t m = k; m < end; ++m) ascent = std::max(ascent, ascents[order[m]]);
      for (size_t m = k; m < end; ++m) places_[order[m]].Baseline = boxes_[order[m]].Top + ascent;
      k = end;
    }
  }

  TLayout& layout_;
  TCanvas& canvas_;
  const int32_t margin_;
  std::vector<TRect> frames_;
  std::optional<TRect> rule_;
  int32_t framesLeft_ = 0, framesRight_ = 0;
  std::vector<TLabelPlace> places_;
  std::vector<TRect> boxes_;
  std::vector<int32_t> spaces_;
};

std::vector<TLayout::TLabelPlace> TLayout::PlaceLabels(const TPrintForm& form) {
  return TLabelPlacer(*this, form).Place();
}

void TLayout::RenderLabel(const TLabelPlace& place) {
  TCanvas& canvas = *Canvas;
  SetLabelFont(*place.Label, place.FontHeight);
  // Opaque on the brush's colour whatever the brush's style or the label's
  // transparency: a caption blanks the frame line behind it.
  canvas.BkMode = TBkMode::Opaque;
  canvas.BkColor = canvas.Brush.Color;
  canvas.TextAlign = TA_LEFT | TA_BASELINE;
  canvas.TextOut(place.Left, place.Baseline, place.Label->Caption);
  canvas.TextAlign = TA_LEFT | TA_TOP;
}


void TLayout::RenderShape(const TPrintShape& shape) {
  TCanvas& canvas = *Canvas;
  canvas.Brush = shape.Brush;
  canvas.Pen.Color = shape.Pen.Color;
  canvas.Pen.Mode = shape.Pen.Mode;
  canvas.Pen.Style = shape.Pen.Style;
  canvas.Pen.Width = shape.Pen.Width * Round((static_cast<double>(ScaleX) + ScaleY) / 2);
  const TRect box = ScaledBox(shape);
  switch (shape.Shape) {
    case TShapeType::Rectangle:
    case TShapeType::Square:
      canvas.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
      break;
    case TShapeType::RoundRect:
    case TShapeType::RoundSquare:
      canvas.RoundRect(box.Left, box.Top, box.Right, box.Bottom, Round(shape.Width * static_cast<double>(ScaleX)) / 2,
                       Round(shape.Height * static_cast<double>(ScaleY)) / 2);
      break;
    case TShapeType::Ellipse:
    case TShapeType::Circle:
      canvas.Ellipse(box.Left, box.Top, box.Right, box.Bottom);
      break;
  }
}

void TLayout::SetFont(const std::string& name, int32_t size, uint32_t style) {
  Canvas->SetFontPixelsPerInch(std::nearbyint(PixelsPerCmY * 2.54));
  Canvas->Font.Name = name;
  Canvas->SetFontSize(size);
  Canvas->SetFontStyle(style);
}

void TLayout::TextOutCm(const std::string& text, double x, double y) {
  Canvas->TextOutOnBrush(CmToPxX(x), CmToPxY(y), text);
}

void TLayout::FillArea(int32_t left, int32_t top, int32_t right, int32_t bottom, TColor color) {
  SetBrushColor(*Canvas, color);
  Canvas->FillRect({left, top, right, bottom});
}

void TLayout::BevelFrame(int32_t x1, int32_t y1, int32_t x2, int32_t y2, TBevelStyle style) {
  const bool raised = style == TBevelStyle::Raised;
  Canvas->Pen.Color = raised ? clWhite : clBlack;
  Canvas->MoveTo(x1, y2);
  Canvas->LineTo(x1, y1);
  Canvas->LineTo(x2, y1);
  Canvas->Pen.Color = raised ? clBlack : clWhite;
  Canvas->LineTo(x2, y2);
  Canvas->LineTo(x1, y2);
}
