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
//
// Before a form is painted, its labels are measured with the printer's own
// font metrics and placed so that they read right whatever the language:
// - Labels of one design top that follow each other closely (less than
//   eight times the larger font's height apart) share one baseline, that of the
//   one with the highest ascent, so a caption and its value in another
//   font stand on one line; the taller text keeps its design top.
// - A label keeps inside its place. Its frame is the smallest shape whose
//   box holds the label's anchor (the left end of a left-justified label,
//   the right end of a right-justified one, at half its height); a text
//   outside every frame keeps within the header's width, the ends of the
//   header rule (the widest bottom-line bevel), and below the rule right of
//   the frames' left edge, so that the body reads as one column; a form
//   without a rule gives it the page less 8 design units. The place keeps a
//   margin of 4 design units from a frame's edges and a clear gap from the
//   texts beside it in its row (the labels whose cells overlap its own by
//   more than a third of a height): 4 design units and at least two word
//   spaces of the larger font. A right-justified label (a caption) reaches
//   left at most to the end of the left-justified labels before it in its
//   row; a left-justified label reaches right at most to the start of the
//   next label in its row, as that one is placed. A text wider than its
//   place is printed in a smaller font, down to 60 % of its design size.
// - The captions of one column (right-justified labels of one frame, one
//   right edge and one design font) print in one size, the smallest that
//   any of them needed, so a column never mixes sizes.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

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

  // The labels of the last form painted with the cells of their texts
  // (pixels), in the form's order.
  std::vector<std::pair<const TPrintLabel*, TRect>> PlacedLabels;

  // Pixels of a length in cm on each axis.
  int32_t CmToPxX(double cm) const;
  int32_t CmToPxY(double cm) const;

 private:
  // A label as it is printed: its font height in pixels, the left end of
  // its text and its baseline.
  struct TLabelPlace {
    const TPrintLabel* Label = nullptr;
    int32_t FontHeight = 0;
    int32_t Left = 0, Width = 0, Baseline = 0;
  };
  class TLabelPlacer;
  std::vector<TLabelPlace> PlaceLabels(const TPrintForm& form);
  void SetLabelFont(const TPrintLabel& label, int32_t fontHeight);
  void RenderLabel(const TLabelPlace& place);
  void RenderShape(const TPrintShape& shape);
  TRect ScaledBox(const TPrintControl& control) const;
};

// Sets the brush colour as the class library does: a clear brush becomes
// solid.
void SetBrushColor(TCanvas& canvas, TColor color);
