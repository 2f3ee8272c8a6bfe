#pragma once
// Reads a printed PDF as a reader sees it: every word's box of every page
// (poppler's pdftotext -bbox-layout), and checks the rules a sheet must
// keep in every language: no two words of different lines overlap, no word
// crosses the edge of a frame (a title may sit across a frame's top edge)
// or comes closer than a margin to its left, right or bottom edge, no word
// runs into a picture or a rule line, every word lies inside the sheet's
// margins (the header's width), no word below the header stands outside the
// column of the sheet's frames, two fields of one line keep a clear gap
// (at least 1 mm and more than a word space and a half), and the captions
// of one column (the words ending in ":" that end at one x) print in one
// size. The orientation of each page is read with
// pdfinfo; pages are written as PNG files with pdftoppm.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <cstdio>
#include <locale>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "KdTestEnv.h"

namespace pdfcheck {

struct TBox {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  double Width() const { return xMax - xMin; }
  double Height() const { return yMax - yMin; }
};

struct TWord {
  std::string Text;
  TBox Box;
  int32_t Page = 0, Line = 0;  // the line's number over the whole document
};

inline std::string Describe(const TWord& w) {
  std::ostringstream s;
  s.imbue(std::locale::classic());
  s << '"' << w.Text << "\" (" << w.Box.xMin << ", " << w.Box.yMin << ")-(" << w.Box.xMax << ", " << w.Box.yMax
    << ") page " << w.Page + 1;
  return s.str();
}

// A number as poppler writes it, whatever the C library's locale.
inline double PdfNumber(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The words of every page of the file.
inline std::vector<TWord> Words(const std::string& pdf) {
  const std::string html = kdtest::RunCommand("pdftotext -bbox-layout '" + pdf + "' -");
  std::vector<TWord> words;
  const std::regex token(
      R"re(<page |<line |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
  int32_t page = -1, line = -1;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), token); it != std::sregex_iterator(); ++it) {
    const std::string t = it->str();
    if (t.rfind("<page", 0) == 0) {
      ++page;
    } else if (t.rfind("<line", 0) == 0) {
      ++line;
    } else {
      TWord w;
      w.Text = (*it)[5];
      w.Box = {PdfNumber((*it)[1]), PdfNumber((*it)[2]), PdfNumber((*it)[3]), PdfNumber((*it)[4])};
      w.Page = page;
      w.Line = line;
      words.push_back(w);
    }
  }
  return words;
}

// The boxes of the file's words by their text, each text's in reading order.
inline std::map<std::string, std::vector<TBox>> WordsByText(const std::string& pdf) {
  std::map<std::string, std::vector<TBox>> words;
  for (const TWord& w : Words(pdf)) words[w.Text].push_back(w.Box);
  return words;
}

// The box of the first word of each text of the file.
inline std::map<std::string, TBox> FirstWordsByText(const std::string& pdf) {
  std::map<std::string, TBox> words;
  for (const TWord& w : Words(pdf)) words.emplace(w.Text, w.Box);
  return words;
}

// How far two boxes run into each other on each axis (negative: apart).
inline double OverlapX(const TBox& a, const TBox& b) { return std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin); }
inline double OverlapY(const TBox& a, const TBox& b) { return std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin); }

// A page's frames and pictures in PDF points.
struct TPageRules {
  TBox Page;  // the printable area: every word inside it
  std::vector<TBox> Frames;
  std::vector<TBox> Pictures;
  // A picture whose own words (a drawing's texts) are its content: words
  // inside it are not checked against each other.
  std::vector<TBox> Drawings;
  // The sheet's text area, the header's width: every word inside it (none:
  // the page).
  std::optional<TBox> Margins;
  // The sheet's body below its header: from the left edge of its frames to
  // the header's right end; every word below the header inside it (none:
  // not checked).
  std::optional<TBox> Body;
};

// Words of different lines overlapping by more than the tolerance (points)
// on both axes; words at all that run into each other on one line.
constexpr double kTolerance = 0.6;
// A word inside a frame keeps this far from its left, right and bottom
// edges (points).
constexpr double kFrameMargin = 1.0;

inline bool Inside(const TBox& outer, const TBox& inner, double margin = 0) {
  return inner.xMin >= outer.xMin + margin && inner.xMax <= outer.xMax - margin &&
         inner.yMin >= outer.yMin + margin && inner.yMax <= outer.yMax - margin;
}

// The faults of the words of one document, one text each.
inline std::vector<std::string> Faults(const std::vector<TWord>& words, const TPageRules& rules) {
  std::vector<std::string> faults;
  auto inDrawing = [&](const TWord& w) {
    return std::any_of(rules.Drawings.begin(), rules.Drawings.end(), [&](const TBox& d) { return Inside(d, w.Box); });
  };
  for (size_t i = 0; i < words.size(); ++i) {
    const TWord& a = words[i];
    for (size_t j = i + 1; j < words.size(); ++j) {
      const TWord& b = words[j];
      if (a.Page != b.Page) continue;
      if (inDrawing(a) && inDrawing(b)) continue;
      const double tolerance = a.Line == b.Line ? 0.0 : kTolerance;
      if (OverlapX(a.Box, b.Box) > tolerance && OverlapY(a.Box, b.Box) > tolerance)
        faults.push_back("overlap: " + Describe(a) + " and " + Describe(b));
    }
    for (const TBox& f : rules.Frames) {
      if (OverlapX(f, a.Box) <= 0 || OverlapY(f, a.Box) <= 0) continue;  // outside
      const bool title = a.Box.yMin < f.yMin && a.Box.yMax > f.yMin && a.Box.xMin > f.xMin && a.Box.xMax < f.xMax;
      if (title) continue;
      const bool inside = a.Box.xMin >= f.xMin + kFrameMargin && a.Box.xMax <= f.xMax - kFrameMargin &&
                          a.Box.yMin >= f.yMin && a.Box.yMax <= f.yMax - kFrameMargin;
      if (!inside) faults.push_back("leaves its frame: " + Describe(a));
    }
    if (!Inside(rules.Page, a.Box)) faults.push_back("leaves the page: " + Describe(a));
    if (rules.Margins && !Inside(*rules.Margins, a.Box, -kTolerance))
      faults.push_back("outside the header's width: " + Describe(a));
    if (rules.Body && a.Box.yMin >= rules.Body->yMin &&
        (a.Box.xMin < rules.Body->xMin - kTolerance || a.Box.xMax > rules.Body->xMax + kTolerance))
      faults.push_back("outside the column of the frames: " + Describe(a));
    if (!inDrawing(a))
      for (const TBox& p : rules.Pictures)
        if (OverlapX(p, a.Box) > 0 && OverlapY(p, a.Box) > 0) faults.push_back("runs into a picture or rule: " + Describe(a));
  }
  return faults;
}

// Two words of one line closer than a clear gap and further apart than a
// word space: two fields that read as one phrase. The words of one line
// stand side by side (their boxes overlap by more than half the lower one's
// height); a word's box is its font's ascent and descent, 1.11 of its size,
// and a word space a quarter of that in Arial (0.278 of the size), less in
// Times (0.25 of the size). Within a field the words stand a space apart;
// a gap of more than 1.1 spaces parts two fields, and two fields keep at
// least 1 mm and more than a space and a half.
inline std::vector<std::string> GapFaults(const std::vector<TWord>& words) {
  std::vector<std::string> faults;
  constexpr double kSpace = 0.25, kMm = 72 / 25.4;
  for (const TWord& a : words) {
    const TWord* next = nullptr;
    for (const TWord& b : words) {
      if (&a == &b || a.Page != b.Page || b.Box.xMin < a.Box.xMax - kTolerance) continue;
      if (OverlapY(a.Box, b.Box) <= std::min(a.Box.Height(), b.Box.Height()) / 2) continue;
      if (!next || b.Box.xMin < next->Box.xMin) next = &b;
    }
    if (!next) continue;
    const double space = kSpace * std::max(a.Box.Height(), next->Box.Height());
    const double gap = next->Box.xMin - a.Box.xMax;
    if (gap > 1.1 * space && (gap < kMm || gap <= 1.5 * space)) {
      std::ostringstream mm;
      mm.imbue(std::locale::classic());
      mm.precision(2);
      mm << gap / kMm;
      faults.push_back("no clear gap (" + mm.str() + " mm): " + Describe(a) + " and " + Describe(*next));
    }
  }
  return faults;
}

// Captions of one column that print in different sizes: the words ending
// in ":" of one page that end at one x (within half a point), each less
// than three of its heights below the one above it, are the last words of
// the right-justified captions of one column, and the height of a word's
// box is its font's size.
inline std::vector<std::string> CaptionSizeFaults(const std::vector<TWord>& words) {
  std::vector<std::string> faults;
  std::vector<const TWord*> captions;
  for (const TWord& w : words)
    if (w.Text.size() > 1 && w.Text.back() == ':') captions.push_back(&w);
  std::sort(captions.begin(), captions.end(), [](const TWord* a, const TWord* b) {
    return a->Page != b->Page ? a->Page < b->Page : a->Box.yMin < b->Box.yMin;
  });
  std::vector<bool> seen(captions.size(), false);
  for (size_t i = 0; i < captions.size(); ++i) {
    if (seen[i]) continue;
    std::vector<const TWord*> column{captions[i]};
    for (size_t j = i + 1; j < captions.size(); ++j) {
      const TWord& w = *captions[j];
      const TWord& above = *column.back();
      if (seen[j] || w.Page != above.Page || std::fabs(w.Box.xMax - above.Box.xMax) >= 0.5) continue;
      if (w.Box.yMin - above.Box.yMin > 3 * above.Box.Height()) break;
      column.push_back(&w);
      seen[j] = true;
    }
    for (const TWord* w : column)
      if (std::fabs(w->Box.Height() - column.front()->Box.Height()) > 0.1)
        faults.push_back("a caption of another size in its column: " + Describe(*w) + " beside " +
                         Describe(*column.front()));
  }
  return faults;
}

// Whether the (first) page of the file is wider than it is high.
inline bool Landscape(const std::string& pdf) {
  const std::string info = kdtest::RunCommand("pdfinfo '" + pdf + "'");
  std::smatch m;
  static const std::regex size(R"re(Page size:\s+([0-9.]+) x ([0-9.]+) pts)re");
  if (!std::regex_search(info, m, size)) {
    ADD_FAILURE() << "no page size in " << info;
    return false;
  }
  return PdfNumber(m[1]) > PdfNumber(m[2]);
}

// Writes the (first) page of the file as <stem>.png.
inline void WritePages(const std::string& pdf, const std::string& stem) {
  kdtest::RunCommand("pdftoppm -r 110 -png -singlefile '" + pdf + "' '" + stem + "'");
}

}  // namespace pdfcheck
