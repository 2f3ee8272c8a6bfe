#include "PLayout.h"

std::unique_ptr<TLayout2> TLayout2::New() {
  auto layout = std::make_unique<TLayout2>();
  layout->Create();
  return layout;
}

void TLayout2::Create() { LineFactor = 1; }

void TLayout2::SetFont(const std::string& name, int32_t size, uint32_t style) {
  TLayout::SetFont(name, size, style);
  LineHeight = static_cast<float>(Canvas->TextHeight("Åpq|ÄÖA") / static_cast<double>(PixelsPerCmY));
}

void TLayout2::PrintLn(const std::string& text, double x) {
  TextOutCm(text, x, CurY);
  CurY = static_cast<float>(CurY + static_cast<double>(LineFactor) * LineHeight);
}

double TLayout2::TextWidthCm(const std::string& text) {
  return Canvas->TextWidth(text) / static_cast<double>(PixelsPerCmX);
}

void TLayout2::WrapText(const std::string& text, double x, double reserve) {
  if (text.empty()) return;
  const double w = PageWidth - reserve;
  if (TextWidthCm(text) <= w) {
    PrintLn(text, x);
    return;
  }
  // 1-based positions as the steps count them: Char(i) is text[i - 1].
  const auto isBreak = [](char c) { return c == '\t' || c == '\r' || c == ' '; };
  const auto Char = [&](size_t i) { return text[i - 1]; };
  const auto Piece = [&](size_t from, size_t to) { return text.substr(from - 1, to - from + 1); };
  const size_t length = text.size();
  size_t start = 1;
  size_t b = 0;
  long f = -1;  // the last position a line was cut back to
  while (start <= length) {
    const size_t p = b;
    size_t e = length;
    for (size_t i = b + 1; i < length; ++i)
      if (isBreak(Char(i))) {
        e = i;
        break;
      }
    std::string piece = Piece(start, e);
    const bool tooWide = TextWidthCm(piece) >= w;
    if (tooWide || Char(e) == '\r' || e == length) {
      // Cut back to the last break only when that leaves a word on the
      // line; a single word wider than the line goes out whole.
      if (tooWide && static_cast<long>(p) > f && p >= start) {
        piece = Piece(start, p);
        f = static_cast<long>(p);
        e = p;
      }
      PrintLn(piece, x);
      start = e + 1;
    }
    b = e;
  }
}
