#pragma once
// TLayout2: a line cursor below the fixed layout of a sheet, measuring in
// cm from the top of the printable area. Each PrintLn writes one line at
// the cursor and moves it down by LineFactor x LineHeight; WrapText breaks
// a long text into lines that fit the page less a reserve.
//
// WrapText breaks at tab, carriage return and space, each break character
// staying on the line it ends. A line ends where the next piece up to a
// break would reach the width, at a carriage return, or at the end of the
// text. A word wider than the line is printed whole on a line of its own,
// with no empty line before it.
#include <memory>
#include <string>

#include "Layout.h"

class TLayout2 : public TLayout {
 public:
  // A new layout with its virtual Create run.
  static std::unique_ptr<TLayout2> New();
  virtual void Create();

  float LineFactor = 1;  // multiplier of the line height per line advance
  float CurY = 0;        // cm from the top of the printable area
  float LineHeight = 0;  // cm, of the current font

  // The inherited SetFont, then LineHeight from the font's text height.
  void SetFont(const std::string& name, int32_t size, uint32_t style) override;
  void SetY(double y) { CurY = static_cast<float>(y); }
  void SetYPx(int32_t px) { CurY = static_cast<float>(px / static_cast<double>(PixelsPerCmY)); }
  void PrintLn(const std::string& text, double x);
  void WrapText(const std::string& text, double x, double reserve);
  double TextWidthCm(const std::string& text);
};
