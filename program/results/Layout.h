#pragma once
// TLayout paints a print form onto a printer canvas, scaled so that the
// form's design grid covers the printable page, and offers the drawing
// helpers the sheets use (fonts, text at a point in cm, fills, bevels).
//
// [v] is v rounded to the nearest integer, ties to even. A design point
// (x, y) lands on pixel ([x x ScaleX], [y x ScaleY]); a control's box has
// each corner scaled and rounded on its own. Fields are stored as the
// single-precision values they are; arithmetic is done in double.
//
// Text is drawn top-left at its point. Labels are always opaque on the
// colour of the brush the last fill or shape left, so a caption blanks the
// frame line behind it; TextOutCm draws as the class library's canvas does,
// opaque on the brush's colour unless the brush is clear.
#include <cstdint>
#include <string>

#include "Canvas.h"
#include "PrintForm.h"

class TLayout {
 public:
  TLayout() = default;
  virtual ~TLayout() = default;
  TLayout(const TLayout&) = delete;
  TLayout& operator=(const TLayout&) = delete;

  float PageWidth = 0;   // printable width, cm
  float PageHeight = 0;  // printable height, cm
  TCanvas* Canvas = nullptr;  // borrowed: the printer's
  float PixelsPerCmX = 0, PixelsPerCmY = 0;
  float ScaleX = 1, ScaleY = 1;  // device pixels per design unit
  int32_t PageWidthPx = 0, PageHeightPx = 0;

  void Bind(TCanvas* canvas, int32_t pageWidthPx, int32_t pageHeightPx, float pixelsPerInchX,
            float pixelsPerInchY);
  // Paints the form's visible labels, shapes, images and bevels; a design
  // size below 1 takes the form's client size. Pending window messages are
  // processed before each drawn control.
  void RenderForm(const TPrintForm& form, int32_t designWidth, int32_t designHeight);
  // Font name, size in points and style bits, at [PixelsPerCmY x 2.54] pixels
  // per inch.
  virtual void SetFont(const std::string& name, int32_t size, uint32_t style);
  // Text with its top-left corner at the point in cm.
  void TextOutCm(const std::string& text, double x, double y);
  // Fills the rectangle (pixels) in the colour.
  void FillArea(int32_t left, int32_t top, int32_t right, int32_t bottom, TColor color);
  // A raised frame is white on its left and top edges and black on its right
  // and bottom edges; a lowered one the reverse (pixels).
  void BevelFrame(int32_t x1, int32_t y1, int32_t x2, int32_t y2, TBevelStyle style);

  // Pixels of a length in cm on each axis.
  int32_t CmToPxX(double cm) const;
  int32_t CmToPxY(double cm) const;

 private:
  void RenderLabel(const TPrintLabel& label);
  void RenderShape(const TPrintShape& shape);
  TRect ScaledBox(const TPrintControl& control) const;
};

// Sets the brush colour as the class library does: a clear brush becomes
// solid.
void SetBrushColor(TCanvas& canvas, TColor color);
