#include "Layout.h"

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
  for (const auto& component : form.Components) {
    if (!component->IsControl()) continue;
    const auto& control = static_cast<const TPrintControl&>(*component);
    if (!control.Visible) continue;
    DoProcessMessages();
    switch (control.Kind()) {
      case TPrintControlKind::Label:
        RenderLabel(static_cast<const TPrintLabel&>(control));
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

void TLayout::RenderLabel(const TPrintLabel& label) {
  TCanvas& canvas = *Canvas;
  canvas.Font.Color = label.Font.Color;
  canvas.Font.Name = label.Font.Name;
  canvas.SetFontStyle(label.Font.Style);
  canvas.SetFontPixelsPerInch(std::nearbyint(PixelsPerCmY * 2.54));
  canvas.Font.Height = Round(label.Font.Height * static_cast<double>(ScaleY));
  const TRect box = ScaledBox(label);
  int32_t x = box.Left;
  if (label.Alignment == TAlignment::RightJustify) x = box.Right - canvas.TextWidth(label.Caption);
  // Opaque on the brush's colour whatever the brush's style or the label's
  // transparency: a caption blanks the frame line behind it.
  canvas.BkMode = TBkMode::Opaque;
  canvas.BkColor = canvas.Brush.Color;
  canvas.TextAlign = TA_LEFT | TA_TOP;
  canvas.TextOut(x, box.Top, label.Caption);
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
