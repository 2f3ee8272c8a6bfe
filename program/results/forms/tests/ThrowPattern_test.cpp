// The air-throw window and its print dialog for real: the program's
// language texts, the window driven off screen, the picture saved as a BMP
// file and the pattern printed into a PDF file whose words poppler finds at
// the distances the scale asks.
#include <gtest/gtest.h>

#include "KdTestEnv.h"
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "FrmHK1.h"
#include "GlossaTextSource.h"
#include "NumEdit.h"
#include "PShowErr.h"
#include "PUIGlob.h"
#include "Printer.h"
#include "RecordingCanvas.h"
#include "ThrowPatternRules.h"
#include "Tulostus.h"
#include "UIForms.h"
#include "platform/Locale.h"
#include "platform/Messages.h"

namespace fs = std::filesystem;

namespace {

// A unit cooler of plain values: a 1.2 m × 0.5 m coil blowing 5 m/s air
// 5 K below the room.
THeittoKuvioUnit UnitCooler() {
  THeittoKuvioUnit u;
  u.L = 1.2f;
  u.b0 = 0.25f;
  u.Lu = 1.5f;
  u.Hu = 0.4f;
  u.Wu = 0.8f;
  u.T1 = 275.15f;
  u.T2 = 270.15f;
  u.Tr = 275.15f;
  u.u0 = 5.0f;
  u.Designation = "UC 12-K";
  return u;
}

// The pattern of the unit in a room, computed apart from the window.
struct TExpected {
  THeittoKuvio Pattern;
  float Separation = 0, ThrowLength = 0;
};
void Expect(const THeittoKuvioUnit& unit, double beta, double H, double W, double a, TExpected& out) {
  out.Pattern.Compute(HeittoBlock(unit, beta, H, W, a), out.Separation, out.ThrowLength);
}

struct Word {
  std::string text;
  double xMin, yMin, xMax, yMax;
};

class ThrowPattern : public ::testing::Test {
 protected:
  void SetUp() override {
    InitTextBinding(std::make_unique<TGlossaTextSource>(), "");
    LoadLanguageTexts();
    platform::SetDecimalSeparator('.');
    folder_ = fs::temp_directory_path() / ("kd_throw_" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    setenv("KD_PRINT_PDF_DIR", folder_.c_str(), 1);
  }
  void TearDown() override {
    std::vector<QPointer<TForm_HeittoKuvio1>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* form = qobject_cast<TForm_HeittoKuvio1*>(w)) windows.emplace_back(form);
    for (const auto& window : windows) delete window.data();
    unsetenv("KD_PRINT_PDF_DIR");
    ReleaseTextBinding();
    fs::remove_all(folder_);
  }

  // Runs the action while the next modal dialog is driven by the step.
  template <typename Dialog>
  static void WithDialog(const std::function<void(Dialog&)>& step, const std::function<void()>& action) {
    bool driven = false;
    QTimer::singleShot(0, [&] {
      if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
        driven = true;
        step(*dialog);
      }
    });
    action();
    EXPECT_TRUE(driven) << "no dialog opened";
  }

  std::vector<std::string> Pdfs() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
      if (entry.path().extension() == ".pdf") names.push_back(entry.path().string());
    return names;
  }
  static std::string Run(const std::string& command) { return kdtest::RunCommand(command); }
  static std::vector<Word> PdfWords(const std::string& pdf) {
    const std::string html = Run("pdftotext -bbox '" + pdf + "' -");
    std::vector<Word> words;
    const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
      words.push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
    return words;
  }
  static const Word& Find(const std::vector<Word>& words, const std::string& text) {
    for (const Word& w : words)
      if (w.text == text) return w;
    static const Word none{"", -1e9, -1e9, -1e9, -1e9};
    ADD_FAILURE() << "no word " << text;
    return none;
  }
  static bool Blank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
  }
  static void SetFields(TForm_HeittoKuvio1& w, const char* W, const char* H, const char* a, const char* beta) {
    w.EdNum_HuoneLeveys->setText(W);
    w.EdNum_HuoneKorkeus->setText(H);
    w.EdNum_EtaisyysKatosta->setText(a);
    w.EdNum_SaleKulma->setText(beta);
  }

  fs::path folder_;
};

TEST_F(ThrowPattern, PrintSizeFitsThePageOrFollowsTheScale) {
  const THeittoPage a4{4960, 7016, 600, 600};  // A4 at 600 dpi
  struct Case {
    const char* what;
    double width, depth;  // extents, cm, the depth without the legend band
    bool wholePage;
    int32_t scale;
    THeittoPrintSize expected;
  };
  const Case cases[] = {
      // Inside a margin of 1 cm (236 pixels) on every side: 4488 × 6544.
      // Wider than high (12 m × 4 m + 6 m): the area's width, the height at
      // the same scale (1000 × 4488 / 1200).
      {"whole page, wide", 1200, 400, true, 0, {4488, 3740}},
      // Higher than wide: the area's height (500 × 6544 / 2000).
      {"whole page, high", 500, 1400, true, 0, {1636, 6544}},
      // 1:200 at 600 dpi: 236.2 pixels a centimetre, so 1 m is 118 pixels.
      {"1:200", 1000, 400, false, 200, {1181, 1181}},
      {"1:20, larger than the paper", 1000, 400, false, 20, {11811, 11811}},
      {"scale not read", 1000, 400, false, 0, {-1, -1}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HeittoPrintSize(a4, c.width, c.depth, c.wholePage, c.scale), c.expected) << c.what;

  const THeittoPrintTexts fits = HeittoPrintTexts(a4, {1181, 1181});
  EXPECT_EQ(fits.PaperWidth, LangText(11901) + "21.00");
  EXPECT_EQ(fits.PaperHeight, LangText(11902) + "29.70");
  EXPECT_EQ(fits.PictureWidth, LangText(11903) + "5.00 cm");
  EXPECT_EQ(fits.PictureHeight, LangText(11904) + "5.00 cm");
  EXPECT_EQ(fits.Warning, "");
  EXPECT_EQ(HeittoPrintTexts(a4, {11811, 11811}).Warning, LangText(11905));
  EXPECT_EQ(HeittoPrintTexts(a4, {4960, 7017}).Warning, LangText(11905));
  EXPECT_EQ(HeittoPrintTexts(a4, {4488, 6544}).Warning, "") << "the whole print area";
  EXPECT_EQ(HeittoPrintTexts(a4, {4489, 100}).Warning, LangText(11905)) << "into the margin";
  EXPECT_EQ(HeittoPrintArea(a4).Left, 236);
  EXPECT_EQ(HeittoPrintArea(a4).Top, 236);
  EXPECT_TRUE(HeittoPrintable({1181, 1181}));
  EXPECT_FALSE(HeittoPrintable({-1, -1}));
  EXPECT_FALSE(HeittoPrintable({0, 3}));  // a scale too small to leave a pixel

  // Drawn at the size of 1:200 on that printer, a 1 m grid square is 118 pixels.
  TExpected room;
  Expect(UnitCooler(), 30, 4, 8, 0, room);
  const THeittoKuvio& k = room.Pattern;
  const THeittoPrintSize size = HeittoPrintSize(a4, k.WidthExtent, k.DepthExtent, false, 200);
  TRecordingPrinter printer(a4.Width, a4.Height, 600, 600);
  printer.BeginDoc();
  k.Draw(printer.Canvas(), HeittoBlock(UnitCooler(), 30, 4, 8, 0), size.Width, size.Height);
  printer.EndDoc();
  const auto lines = printer.Recording().OpsOf(TCanvasOpKind::Polyline);
  ASSERT_GE(lines.size(), 2u);
  const std::vector<TPoint>& atZero = lines[0].Points[0];  // the vertical lines at 0 and 1 m
  const std::vector<TPoint>& atOne = lines[1].Points[0];
  EXPECT_NEAR(atOne[0].X - atZero[0].X, 118, 1);
  EXPECT_NEAR(atZero[1].Y - atZero[0].Y, k.DepthExtent * 600 / 2.54 / 200, 1);
}

TEST_F(ThrowPattern, OpeningDrawsAtOnceAndUpdateFollowsTheFields) {
  QWidget owner;
  TForm_HeittoKuvio1* w = ShowHeittoKuvio(&owner, UnitCooler());
  EXPECT_EQ(w->parentWidget(), &owner);
  EXPECT_TRUE(w->isWindow());
  EXPECT_EQ(StdStr(w->windowTitle()), LangText(72248));
  EXPECT_EQ(StdStr(w->Button1->text()), LangText(72270));
  EXPECT_EQ(StdStr(w->Image1->toolTip()), LangText(72249));
  EXPECT_EQ(platform::WaitCursorDepth(), 0);

  // W 8 m, H 4 m, β 30°, a 0 m.
  const THeittoKuvioParams& block = w->Block();
  EXPECT_EQ(block.W, 8.0f);
  EXPECT_EQ(block.H, 4.0f);
  EXPECT_EQ(block.Beta, 30.0f);
  EXPECT_EQ(block.a, 0.0f);
  EXPECT_EQ(block.Unused, 10.0f);
  EXPECT_EQ(block.Designation, "UC 12-K");
  EXPECT_EQ(block.u0, 5.0f);
  TExpected start;
  Expect(UnitCooler(), 30, 4, 8, 0, start);
  ASSERT_NE(w->Pattern(), nullptr);
  EXPECT_EQ(w->Pattern()->WidthExtent, start.Pattern.WidthExtent);
  EXPECT_EQ(StdStr(w->LHeittoPituus->text()), HeittoLengthText(start.ThrowLength));
  EXPECT_EQ(StdStr(w->LIrtoamiaEtaisyys->text()), HeittoLengthText(start.Separation));
  EXPECT_EQ(w->Image1->Bitmap.size(), w->Image1->size());
  EXPECT_FALSE(Blank(w->Image1->Bitmap));

  // A wider room and a flatter deflector throw further.
  SetFields(*w, "20", "6", "0.5", "10");
  QTest::mouseClick(w->Button1, Qt::LeftButton);
  TExpected wider;
  Expect(UnitCooler(), 10, 6, 20, 0.5, wider);
  EXPECT_EQ(StdStr(w->LHeittoPituus->text()), HeittoLengthText(wider.ThrowLength));
  EXPECT_EQ(StdStr(w->LIrtoamiaEtaisyys->text()), HeittoLengthText(wider.Separation));
  EXPECT_NE(w->LHeittoPituus->text(), QStr(HeittoLengthText(start.ThrowLength)));
  EXPECT_EQ(w->Pattern()->DepthExtent, wider.Pattern.DepthExtent);

  // A resize draws the same pattern again at the picture's new size.
  const THeittoKuvio* pattern = w->Pattern();
  w->resize(800, 700);
  QApplication::processEvents();
  EXPECT_EQ(w->Pattern(), pattern);
  EXPECT_EQ(w->Image1->Bitmap.size(), w->Image1->size());
  EXPECT_GT(w->Image1->Bitmap.width(), 597 - 40);
  EXPECT_FALSE(Blank(w->Image1->Bitmap));

  // Close frees the window.
  QPointer<TForm_HeittoKuvio1> alive(w);
  QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
}

TEST_F(ThrowPattern, AFieldOutsideItsLimitsShowsItsRangeAndDrawsNothing) {
  // The English range message of each field (texts 12005 and 12601 to 12604).
  struct Case {
    const char *W, *H, *a, *beta;
    int32_t field;  // 0 width, 1 height, 2 distance, 3 angle
    const char* message;
  };
  const Case cases[] = {
      {"1", "4", "0", "30", 0, "Room width must lie between 2.0 and 100.0."},
      {"8", "11", "0", "30", 1, "Room height must lie between 2.0 and 10.0."},
      {"8", "4", "1.5", "30", 2, "Distance from ceiling must lie between 0.0 and 1.0."},
      {"8", "4", "0", "45", 3, "Deflector angle must lie between 0.0 and 40.0."},
  };
  TForm_HeittoKuvio1* w = ShowHeittoKuvio(nullptr, UnitCooler());
  for (const Case& c : cases) {
    SetFields(*w, c.W, c.H, c.a, c.beta);
    std::vector<platform::Message> shown;
    platform::MessageSinkScope sink([&](const platform::Message& m) {
      shown.push_back(m);
      return platform::MessageResult::Ok;
    });
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    ASSERT_EQ(shown.size(), 1u) << c.message;
    EXPECT_EQ(shown[0].text, c.message);
    EXPECT_EQ(shown[0].kind, platform::MessageKind::Error);
    EXPECT_EQ(w->Pattern(), nullptr);
    EXPECT_TRUE(Blank(w->Image1->Bitmap));
    const TNumEdit* fields[] = {w->EdNum_HuoneLeveys, w->EdNum_HuoneKorkeus, w->EdNum_EtaisyysKatosta,
                                w->EdNum_SaleKulma};
    EXPECT_EQ(w->focusWidget(), fields[c.field]) << c.message;
    // The print command reads the fields alike and opens no dialog.
    shown.clear();
    QTest::mouseClick(w->ButtonTulosta, Qt::LeftButton);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->focusWidget(), fields[c.field]) << c.message;
    EXPECT_EQ(platform::WaitCursorDepth(), 0);
  }
  EXPECT_TRUE(Pdfs().empty());
}

TEST_F(ThrowPattern, ARoomNotWarmerThanTheJetIsAnErrorAndLeavesTheWindowEnabled) {
  THeittoKuvioUnit unit = UnitCooler();
  unit.Tr = unit.T2;
  std::vector<platform::Message> shown;
  platform::MessageSinkScope sink([&](const platform::Message& m) {
    shown.push_back(m);
    return platform::MessageResult::Ok;
  });
  TForm_HeittoKuvio1* w = ShowHeittoKuvio(nullptr, unit);
  const std::string message = GeneralErrorMessage(EKDGeneralError(ErrHeittoRoomNotWarmer));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, message);
  EXPECT_NE(message.find(LangText(101651)), std::string::npos);
  EXPECT_EQ(w->Pattern(), nullptr);
  EXPECT_TRUE(Blank(w->Image1->Bitmap));
  shown.clear();
  QTest::mouseClick(w->ButtonTulosta, Qt::LeftButton);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, message);
  EXPECT_TRUE(w->isEnabled());
  EXPECT_EQ(platform::WaitCursorDepth(), 0);
  EXPECT_TRUE(Pdfs().empty());
}

TEST_F(ThrowPattern, SaveWritesThePictureAsABitmap) {
  TForm_HeittoKuvio1* w = ShowHeittoKuvio(nullptr, UnitCooler());
  EXPECT_EQ(w->SaveDialog1->defaultSuffix(), "bmp");
  EXPECT_EQ(w->SaveDialog1->windowTitle(), "Save throw figure");
  EXPECT_EQ(w->SaveDialog1->nameFilters(), QStringList{"Bitmap files (*.bmp)"});
  const std::string file = (folder_ / "hk1.bmp").string();
  WithDialog<QFileDialog>(
      [&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        dialog.setDirectory(QStr(folder_.string()));
        dialog.selectFile("hk1.bmp");  // the name it offers
        static_cast<QDialog&>(dialog).accept();
      },
      [&] { QTest::mouseClick(w->Button2, Qt::LeftButton); });
  ASSERT_TRUE(fs::exists(file));
  std::ifstream in(file, std::ios::binary);
  char magic[2] = {};
  in.read(magic, 2);
  EXPECT_EQ(std::string(magic, 2), "BM");
  const QImage saved(QStr(file));
  EXPECT_EQ(saved.size(), w->Image1->Bitmap.size());
  EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), w->Image1->Bitmap.convertToFormat(QImage::Format_RGB32));

  // A folder that is not there: the user is told, nothing is written.
  std::vector<platform::Message> shown;
  platform::MessageSinkScope sink([&](const platform::Message& m) {
    shown.push_back(m);
    return platform::MessageResult::Ok;
  });
  const std::string missing = (folder_ / "no such folder" / "hk1.bmp").string();
  EXPECT_FALSE(w->SavePicture(missing));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "The picture could not be saved to " + missing + ".");
}

TEST_F(ThrowPattern, PrintingAtOneToNPutsTheDrawingOnThePageAtThatScale) {
  TForm_HeittoKuvio1* w = ShowHeittoKuvio(nullptr, UnitCooler());
  const THeittoKuvio* shown = w->Pattern();
  ASSERT_NE(shown, nullptr);
  const int32_t E = shown->WidthExtent, D = shown->DepthExtent;

  // Cancelled: no file, the window enabled again, the picture's pattern kept.
  // A landscape job before does not turn the page the dialog reads.
  Printer().Device().setPageOrientation(QPageLayout::Landscape);
  WithDialog<TDlgHeittoTulostus>(
      [&](TDlgHeittoTulostus& dialog) {
        EXPECT_LT(dialog.Page().Width, dialog.Page().Height);
        EXPECT_FALSE(w->isEnabled());
        EXPECT_EQ(dialog.WidthExtent, E);
        EXPECT_EQ(dialog.DepthExtent, D);
        EXPECT_EQ(StdStr(dialog.windowTitle()), LangText(72526));
        QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
      },
      [&] { QTest::mouseClick(w->ButtonTulosta, Qt::LeftButton); });
  EXPECT_TRUE(Pdfs().empty());
  EXPECT_TRUE(w->isEnabled());
  EXPECT_EQ(w->Pattern(), shown);

  // 1:250; OK waits while the scale cannot be read.
  const int32_t N = 250;
  WithDialog<TDlgHeittoTulostus>(
      [&](TDlgHeittoTulostus& dialog) {
        EXPECT_TRUE(dialog.CheckBox1->isChecked());
        EXPECT_FALSE(dialog.NumEditMittakaava->isEnabled());
        EXPECT_EQ(dialog.NumEditMittakaava->text(), "200");
        EXPECT_TRUE(dialog.OKBtn->isEnabled());
        const THeittoPage page = dialog.Page();
        EXPECT_EQ(dialog.PrintWidth, HeittoPrintSize(page, E, D, true, 0).Width);
        EXPECT_EQ(StdStr(dialog.Label3->text()), HeittoPrintTexts(page, {}).PaperWidth);
        dialog.CheckBox1->click();
        EXPECT_TRUE(dialog.NumEditMittakaava->isEnabled());
        for (const char* unreadable : {"5", "40000", ""}) {
          dialog.NumEditMittakaava->setText(unreadable);
          EXPECT_FALSE(dialog.OKBtn->isEnabled()) << unreadable;
          EXPECT_EQ(dialog.PrintWidth, -1);
          EXPECT_EQ(StdStr(dialog.LabelLeveys->text()), HeittoPrintTexts(page, {}).PictureWidth);
        }
        dialog.NumEditMittakaava->setText("20");  // 1:20 is larger than the paper
        EXPECT_EQ(StdStr(dialog.Label5->text()), LangText(11905));
        EXPECT_TRUE(dialog.OKBtn->isEnabled());
        dialog.NumEditMittakaava->setText(QString::number(N));
        EXPECT_EQ(StdStr(dialog.Label5->text()), "");
        EXPECT_EQ(dialog.PrintWidth, HeittoPrintSize(page, E, D, false, N).Width);
        EXPECT_EQ(dialog.PrintHeight, HeittoPrintSize(page, E, D, false, N).Height);
        QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
      },
      [&] { QTest::mouseClick(w->ButtonTulosta, Qt::LeftButton); });
  EXPECT_TRUE(w->isEnabled());
  EXPECT_EQ(platform::WaitCursorDepth(), 0);
  const std::vector<std::string> pdfs = Pdfs();
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_TRUE(std::regex_search(Run("pdfinfo '" + pdfs[0] + "'"), std::regex(R"(Pages:\s+1\n)")));

  // On paper 1 cm of the room is 1/N cm: 72 / 2.54 / N points.
  const double pt = 72.0 / 2.54 / N;
  const auto words = PdfWords(pdfs[0]);
  const int32_t half = static_cast<int32_t>(std::nearbyint(E / 2.0));
  const Word& designation = Find(words, "UC");  // at the left edge, 6 m above the lower edge
  const Word& width = Find(words, "width:");    // 2 m above it
  const Word& height = Find(words, "height:");  // 1 m above it
  // The scale bar's "1 m" in the legend band: the "1" and the "m" right of
  // it on its line.
  const Word& one = Find(words, "1");
  Word metre = one;
  for (const Word& w : words)
    if (w.text == "m" && std::fabs(w.yMin - one.yMin) < 0.5 && w.xMin > one.xMax &&
        (metre.xMax == one.xMax || w.xMin < metre.xMax))
      metre.xMax = w.xMax;
  EXPECT_GT(metre.xMax, one.xMax) << "the metre's symbol follows the 1";
  const Word& brand = Find(words, "Arktel");    // centred on 0
  EXPECT_NEAR(width.yMin - designation.yMin, 400 * pt, 0.5);
  EXPECT_NEAR(height.yMin - width.yMin, 100 * pt, 0.5);
  EXPECT_NEAR(Find(words, "Room").xMin, designation.xMin, 0.3);
  EXPECT_NEAR((brand.xMin + brand.xMax) / 2 - designation.xMin, half * pt, 1.0);
  // It stands 1 m below the designation's top, on the 0.2 m/s row, right
  // of that row's velocity.
  EXPECT_NEAR(one.yMin - designation.yMin, 100 * pt, 0.5);
  EXPECT_GT(one.xMin, Find(words, "0.2").xMax);
  // The pattern prints from the corner of its margin of 1 cm inside the
  // printable area: the designation's top is the depth of the pattern
  // above the legend band below it.
  const double resolution = Printer().Device().resolution();
  const double margin = std::nearbyint(resolution / 2.54) * 72 / resolution;  // points
  const QRectF printable = Printer().Device().pageRect(QPrinter::Point);
  EXPECT_NEAR(designation.xMin - printable.left(), margin, 0.5);
  EXPECT_NEAR(designation.yMin - printable.top(), margin + D * pt, 1.0);

  // Whole page: the picture fills the printable width less its margins
  // (the pattern is wider than high), and nothing of it, no grid line, no
  // outline, runs into the margins.
  ASSERT_GT(E, D + THeittoKuvio::kLegendBand);
  WithDialog<TDlgHeittoTulostus>([&](TDlgHeittoTulostus& dialog) { QTest::mouseClick(dialog.OKBtn, Qt::LeftButton); },
                                 [&] { QTest::mouseClick(w->ButtonTulosta, Qt::LeftButton); });
  ASSERT_EQ(Pdfs().size(), 2u);
  const QRectF area = Printer().Device().pageRect(QPrinter::Point);
  std::string second;
  for (const std::string& pdf : Pdfs())
    if (pdf != pdfs[0]) second = pdf;
  const auto page = PdfWords(second);
  const double fit = (area.width() - 2 * margin) / E;  // points per cm of the room
  EXPECT_NEAR(Find(page, "UC").xMin, area.left() + margin, 0.5);
  EXPECT_NEAR(Find(page, "width:").yMin - Find(page, "UC").yMin, 400 * fit, 1.0);
  const Word& centre = Find(page, "Arktel");
  EXPECT_NEAR((centre.xMin + centre.xMax) / 2, area.left() + margin + half * fit, 1.5);
  // What is drawn, at 72 pixels an inch (a point a pixel): inside the
  // margins but for half the heaviest pen (10 cm of the room).
  const fs::path png = folder_ / "whole";
  Run("pdftoppm -r 72 -png -singlefile '" + second + "' '" + png.string() + "'");
  const QImage drawn(QString::fromStdString(png.string() + ".png"));
  ASSERT_FALSE(drawn.isNull());
  int left = drawn.width(), right = -1, top = drawn.height(), bottom = -1;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x)
      if (qGray(drawn.pixel(x, y)) < 250) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  const double pen = 5 * fit + 1;
  EXPECT_GE(left, area.left() + margin - pen);
  EXPECT_LE(right + 1, area.right() - margin + pen);
  EXPECT_GE(top, area.top() + margin - pen);
  EXPECT_LE(bottom + 1, area.bottom() - margin + pen);
  // And it fills the width: the grid's and outlines' ends reach the margins.
  EXPECT_LE(left, area.left() + margin + pen);
  EXPECT_GE(right + 1, area.right() - margin - pen);
}

}  // namespace
