#pragma once
// What the data-sheet tests share: the program's English texts and a
// scratch folder the printed PDFs go to, a sheet printed with its words
// read back by poppler, and the mapping of the sheet's design units
// (595 x 836) to the page's points.
#include <gtest/gtest.h>

#include <QPrinter>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "Glossa.h"
#include "GlossaTextSource.h"
#include "PFrmTul1.h"
#include "PUIGlob.h"
#include "PdfFolder.h"
#include "PdfPageCheck.h"
#include "Printer.h"

namespace sheettest {

using TWords = std::multimap<std::string, pdfcheck::TBox>;

// A value of a row (Arial 11) stands on its caption's (Times New Roman 13)
// baseline: its top lies lower by the difference of the faces' ascents
// (0.891 and 0.905 of their sizes), in design units.
constexpr double kValueDrop = 13 * 0.891 - 11 * 0.905;

class TSheetPrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Glossa_LibraryStatus(), 0);
    InitTextBinding(std::make_unique<TGlossaTextSource>(), "");
    LoadLanguageTexts();
  }
  void TearDown() override { ReleaseTextBinding(); }

  // Prints the sheet and gives the words of the PDF by their text, with
  // the device's design-unit mapping.
  template <typename Sheet>
  TWords Print(Sheet& sheet) {
    TFormPrinting progress(nullptr);
    EXPECT_TRUE(sheet.PrintSheet(Printer(), progress));
    progress.CloseNow();
    const std::string pdf = Printer().LastFile();
    EXPECT_TRUE(std::filesystem::exists(pdf));
    QPrinter& device = Printer().Device();
    area_ = device.pageRect(QPrinter::Point);
    pt_ = 72.0 / device.resolution();
    sx_ = Printer().PageWidth() / 595.0;
    sy_ = Printer().PageHeight() / 836.0;
    TWords words;
    for (const pdfcheck::TWord& w : pdfcheck::Words(pdf)) words.insert({w.Text, w.Box});
    return words;
  }
  double X(double design) const { return area_.left() + std::nearbyint(design * sx_) * pt_; }
  double Y(double design) const { return area_.top() + std::nearbyint(design * sy_) * pt_; }
  // The word of the text nearest to the design row y.
  const pdfcheck::TBox* At(const TWords& words, const std::string& text, double y) const {
    const pdfcheck::TBox* best = nullptr;
    for (auto [it, end] = words.equal_range(text); it != end; ++it)
      if (!best || std::fabs(it->second.yMin - Y(y)) < std::fabs(best->yMin - Y(y))) best = &it->second;
    return best;
  }

  kdtest::TPdfFolder pdf_;
  const std::string folder_ = pdf_.Path();
  QRectF area_;
  double pt_ = 1, sx_ = 1, sy_ = 1;
};

}  // namespace sheettest
