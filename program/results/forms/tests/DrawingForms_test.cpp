// The dimension-drawing sheet and viewer on the program folder's catalogue,
// drawing database and pictures: the landscape sheet printed to PDF with
// its texts in place and the drawing as vectors, the viewer refitting its
// drawing on resize, each window's own access to the drawing database,
// and missing or damaged drawings that show no picture and no message.
#include <gtest/gtest.h>

#include "KdTestEnv.h"
#include "UserLocale.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

#include "Form_Mittakuva1.h"
#include "Form_Mittakuva2.h"
#include "Form_Orbis_DrawingDB1.h"
#include "Glossa.h"
#include "GlossaTextSource.h"
#include "PElem.h"
#include "PFrmTul1.h"
#include "POrbisDB.h"
#include "POrbisDBDrawing.h"
#include "POrbisDBMitat.h"
#include "PUIGlob.h"
#include "PSettings.h"
#include "PWmf.h"
#include "PdfPageCheck.h"
#include "Printer.h"
#include "RecordingCanvas.h"
#include "UIForms.h"
#include "WmfImage.h"
#include "platform/Locale.h"
#include "platform/Messages.h"

namespace fs = std::filesystem;

namespace {

std::string ProgramDir() { return kdtest::ProgramDir(); }

// A unit of series 22, product 2201 (vertical model) with its dimension
// lists from the catalogue and an element of four connections and odd
// tubes per circuit.
struct TUnit {
  TResultRec1 Rec;
  std::unique_ptr<TElementti> Element = CreateElementti(etY5_CA, 1, 0.0001);
  TOrbisDBMitat1 Mitat1;
  TOrbisDBMitat2 Mitat2;
  TUnit() {
    Element->SetGeometry(20, 3, 2.0, 3, 1, 2, 8, false);
    Element->SetCircuiting(8, 5);
    Element->ConnectionTotal1 = 4;
    EXPECT_EQ(Mitat1.Load(nullptr, 2201, 22), 0);
    for (int q = 0; q < 154 && Mitat2.TextM() == MitatEmptyText; ++q)
      EXPECT_EQ(Mitat2.Load(nullptr, 2201, 22, static_cast<uint8_t>(q)), 0);
    Rec.TyyppiNimi1 = "KDTEST-2201-V";
    Rec.InputRec.HVMalli = 1;
    TValintaRec& v = Rec.ValintaRec;
    v.TuoteSarja = 22;
    v.DBLohkoNdx = 2201;
    v.Elementti = Element.get();
    v.Mitat1 = &Mitat1;
    v.Mitat2 = &Mitat2;
    v.Yhde_in = "DN25";
    v.Yhde_out = "DN32";
    v.PuhRec.PuhLkm = 2;
    v.PuhTP_D = 450;
    v.PuhTP_RPM = 1390;
    v.PuhTP_Verkko = 1;
    v.PuhTP_P_nim = 780;
    v.PuhTP_I_max = 1.7f;
  }
};

class DrawingForms : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Glossa_LibraryStatus(), 0);
    InitTextBinding(std::make_unique<TGlossaTextSource>(), "");
    LoadLanguageTexts();
    platform::SetDecimalSeparator('.');
    SetProductDBFolder(ProgramDir());
    char pattern[] = "/tmp/kd_drawing_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    setenv("KD_PRINT_PDF_DIR", (folder_ + "/pdf").c_str(), 1);
    fs::create_directories(folder_ + "/pdf");
  }
  void TearDown() override {
    unsetenv("KD_PRINT_PDF_DIR");
    while (DrawingDBHandle() >= 0) CloseDrawingDB();
    SetProductDBFolder("");
    ReleaseTextBinding();
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  // The PDF files written, by name.
  std::vector<std::string> Pdfs() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_ + "/pdf")) names.push_back(entry.path().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // A copy of the drawing database whose picture of 2201 V is the bytes.
  void UseDrawingsWithPicture(const std::string& bytes) {
    const fs::path db = folder_ + "/db";
    fs::create_directories(db / "WMF");
    for (const char* name : {"AkDatab.DDX", "AkDRW.DB"}) fs::copy_file(fs::path(ProgramDir()) / name, db / name);
    std::ofstream(db / "WMF/MP22_2201V.wmf", std::ios::binary) << bytes;
    SetProductDBFolder(db.string());
  }
  std::string folder_;
};

// Dark pixels of a widget as drawn.
int DarkPixels(QWidget* w) {
  const QImage image = w->grab().toImage();
  int dark = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
  return dark;
}

}  // namespace

TEST_F(DrawingForms, TheSheetPrintsLandscapeWithItsTextsInPlaceAndTheDrawingAsVectors) {
  TUnit unit;
  ProgramPaths(ProgramDir() + "/kaldora");  // the logos lie in the program folder
  std::unique_ptr<TForm_Mittakuva1> sheet = TForm_Mittakuva1::Create1(nullptr, unit.Rec);
  EXPECT_EQ(StdStr(sheet->windowTitle()), "Dimension drawing sheet");
  // The header as on the data sheets: both logos, the version line of the
  // version text, the date and time in one format.
  for (const char* logo : {"ArktLogo", "KDLogo"}) EXPECT_NE(sheet->Sheet().Find<TPrintImage>(logo)->Picture, nullptr) << logo;
  EXPECT_EQ(sheet->Sheet().Find<TPrintLabel>("LVersion")->Caption, "Kaldora v.4.3 / LC-1.3 (20-Jun-2005)");
  EXPECT_TRUE(std::regex_match(sheet->Sheet().Find<TPrintLabel>("LDate")->Caption,
                               std::regex("Printed: [0-9]{2}\\.[0-9]{2}\\.[0-9]{4} [0-9]{2}:[0-9]{2}")))
      << sheet->Sheet().Find<TPrintLabel>("LDate")->Caption;
  // The units follow their values in one text.
  for (const char* value : {"LPintaAla", "LSisatilavuus"}) {
    const std::string text = sheet->Sheet().Find<TPrintLabel>(value)->Caption;
    EXPECT_TRUE(text.find(" m\u00b2") != std::string::npos || text.find(" dm\u00b3") != std::string::npos) << text;
  }
  TPrintImage* image = sheet->Sheet().Find<TPrintImage>("Image2");
  ASSERT_TRUE(image->Picture) << "the drawing of 2201 V";
  EXPECT_TRUE(image->Width == 769 || image->Height == 317) << "fitted into the picture area";
  EXPECT_LE(image->Width, 769);
  EXPECT_LE(image->Height, 317);
  TFormPrinting progress(nullptr);
  progress.show();
  sheet->show();
  ASSERT_TRUE(sheet->PrintDrawingSheet(progress));
  progress.CloseNow();
  EXPECT_FALSE(sheet->isVisible()) << "the print run closes the sheet";
  EXPECT_FALSE(sheet->SpeedPanel->isHidden()) << "the button panel is back";
  EXPECT_EQ(Printer().Orientation(), TPrintOrientation::Landscape);
  ASSERT_EQ(Pdfs().size(), 1u);
  const std::string pdf = Pdfs()[0];
  if (const char* keep = std::getenv("KD_DRAWING_PDF")) fs::copy_file(pdf, keep, fs::copy_options::overwrite_existing);
  const std::string info = kdtest::RunCommand("pdfinfo '" + pdf + "'");
  std::smatch size;
  ASSERT_TRUE(std::regex_search(info, size, std::regex(R"(Page size:\s+([0-9.]+) x ([0-9.]+))")));
  EXPECT_GT(std::stod(size[1]), std::stod(size[2])) << "a landscape page";

  auto words = pdfcheck::WordsByText(pdf);
  // The lowest of the words of a text (the lists stand below the drawing).
  auto lowest = [&words](const std::string& text) {
    pdfcheck::TBox w = words.at(text).front();
    for (const pdfcheck::TBox& x : words.at(text))
      if (x.yMin > w.yMin) w = x;
    return w;
  };
  auto first = [&words](const std::string& text) { return words.at(text).front(); };
  for (const char* expected : {"KDTEST-2201-V", "Printed:", "Fans", "Ø450", "1390", "3/400V/50Hz", "DN25+DN32",
                               "Dimensions", "Accessories", "Electrical", "K1", "Un", "Po", "Quantity:"})
    EXPECT_TRUE(words.count(expected)) << expected;
  ASSERT_TRUE(words.count("A") && words.count("K1") && words.count("F") && words.count("Un") && words.count("Po"));
  // Four columns 3.5 cm (99.2 pt) apart would run into the fans block: they
  // close up, each to its own widest text and a gap, so that the last one
  // ends before the block's first word ("Fans" or a caption).
  const double starts[] = {lowest("A").xMin, lowest("K1").xMin, lowest("F").xMin, lowest("Un").xMin};
  for (size_t k = 1; k < std::size(starts); ++k) {
    EXPECT_GT(starts[k] - starts[k - 1], 0) << k;
    EXPECT_LT(starts[k] - starts[k - 1], 99.2) << k;
  }
  double block = 1e9;
  for (const auto& [text, list] : words)
    for (const pdfcheck::TBox& w : list)
      if (w.yMin > lowest("Quantity:").yMin - 20 && w.xMin > lowest("Un").xMin + 5) block = std::min(block, w.xMin);
  for (const char* text : {"Un", "Po"}) EXPECT_LT(lowest(text).xMax, block) << text;
  EXPECT_NEAR(lowest("Po").xMin, lowest("Un").xMin, 1.0) << "the weights' list goes on in the last column";
  EXPECT_GT(lowest("Po").yMin, lowest("Un").yMax);
  EXPECT_NEAR(lowest("Quantity:").yMin, lowest("Un").yMin, 0.5) << "the columns start on one line";
  // The type designation is at the top left, the drawing's letters below
  // it, the lists below the drawing.
  EXPECT_LT(first("KDTEST-2201-V").yMin, first("A").yMin);
  EXPECT_GE(words.at("A").size(), 2u) << "the drawing's letter A and the list's";
  EXPECT_LT(first("A").yMax, lowest("A").yMin);
  EXPECT_LT(first("KDTEST-2201-V").xMin, starts[0] + 5);
  // The connection-count remark and the different-ends remark print.
  EXPECT_TRUE(words.count("4")) << "four connections";
  EXPECT_TRUE(words.count("ends!"));

  // The drawing is vectors and letters, not a picture: the only pictures
  // are the two logos.
  std::istringstream images(kdtest::RunCommand("pdfimages -list '" + pdf + "'"));
  int32_t pictures = 0;
  for (std::string line; std::getline(images, line);) pictures += line.find(" image ") != std::string::npos;
  EXPECT_EQ(pictures, 2);
  const std::string svg = folder_ + "/sheet.svg";
  kdtest::RunCommand("pdftocairo -svg '" + pdf + "' '" + svg + "'");
  std::ifstream in(svg);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t paths = 0;
  for (size_t at = text.find("<path"); at != std::string::npos; at = text.find("<path", at + 1)) ++paths;
  EXPECT_GT(paths, 50u);
}

TEST_F(DrawingForms, TheViewerShowsItsRemarksAndRefitsTheDrawingWhenResized) {
  TUnit unit;
  auto owner = std::make_unique<QWidget>();
  QPointer<TForm_Mittakuva2> viewer = ShowDrawingViewer(owner.get(), unit.Rec);
  ASSERT_TRUE(viewer);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_FALSE(viewer->isModal());
  EXPECT_EQ(StdStr(viewer->windowTitle()), "Dimension drawing");
  EXPECT_EQ(StdStr(viewer->SBtnTulosta->text()), "&Print");
  EXPECT_EQ(StdStr(viewer->LTyyppiMerk->text()), "KDTEST-2201-V");
  EXPECT_TRUE(viewer->LHuom_YhdeLkm->isVisible());
  EXPECT_EQ(viewer->LHuom_YhdeLkm->text().right(1), "4");
  EXPECT_TRUE(viewer->LHuom_YhteetEriPaadyssa->isVisible());
  ASSERT_TRUE(viewer->Image2->Picture());

  struct TSizeCase {
    int width, height;
  };
  double aspect = 0;
  for (const TSizeCase& s : {TSizeCase{640, 480}, TSizeCase{1000, 380}, TSizeCase{420, 600}}) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    viewer->resize(s.width, s.height);
    QApplication::processEvents();
    const QSize panel = viewer->Panel1->size();
    const QSize fitted = viewer->Image2->size();
    EXPECT_TRUE(fitted.width() == panel.width() || fitted.height() == panel.height());
    EXPECT_LE(fitted.width(), panel.width());
    EXPECT_LE(fitted.height(), panel.height());
    const double a = static_cast<double>(fitted.width()) / fitted.height();
    if (aspect > 0) {
      EXPECT_NEAR(a, aspect, 0.02 * aspect) << "the drawing keeps its aspect";
    }
    aspect = a;
    EXPECT_GT(DarkPixels(viewer->Image2), 100);
  }
  if (const char* png = std::getenv("KD_DRAWING_PNG")) viewer->grab().save(png);

  // Closing frees the viewer; the owner frees the ones still open.
  QPointer<TForm_Mittakuva2> second = ShowDrawingViewer(owner.get(), unit.Rec);
  ASSERT_TRUE(second);
  EXPECT_NE(second.data(), viewer.data()) << "every call opens a new viewer";
  QTest::mouseClick(viewer->SBtnSulje, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(viewer);
  EXPECT_EQ(DrawingDBReferences(), 1);
  owner.reset();
  EXPECT_FALSE(second);
  EXPECT_EQ(DrawingDBHandle(), -1);
}

// Every drawing of the database, fitted into the viewer's picture panel as
// the viewer fits it, at its opening size and at a larger one: the drawing
// takes at least half of the panel (it keeps its aspect, so a long, flat
// unit would leave most of it empty) and its letters are at least 11
// pixels high, so that "A = 6260" can be read. A long ceiling unit (series
// 48, 8 m long and 0.44 m high) is shown so by the viewer itself.
TEST_F(DrawingForms, EveryDrawingFillsTheViewerWithLegibleLetters) {
  TUnit unit;
  unit.Rec.ValintaRec.TuoteSarja = 48;
  unit.Rec.ValintaRec.DBLohkoNdx = 4806;
  auto owner = std::make_unique<QWidget>();
  QPointer<TForm_Mittakuva2> viewer = ShowDrawingViewer(owner.get(), unit.Rec);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
  ASSERT_TRUE(viewer->Image2->Picture()) << "the drawing of 4806 V";
  ASSERT_EQ(OpenDrawingDB(), 0);
  // The letters of a picture drawn into its box, in pixels.
  const auto letters = [](const TWmfPicture& picture, int width, int height) {
    TRecordingCanvas canvas;
    picture.Draw(canvas, {0, 0, width, height});
    int smallest = 1 << 20, count = 0;
    for (const TCanvasOp& op : canvas.OpsOf(TCanvasOpKind::Text)) {
      smallest = std::min(smallest, std::abs(op.Font.Height));
      ++count;
    }
    return std::pair{smallest, count};
  };
  for (const QSize window : {QSize(640, 480), QSize(1000, 700)}) {
    SCOPED_TRACE(std::to_string(window.width()) + " x " + std::to_string(window.height()));
    viewer->resize(window);
    QApplication::processEvents();
    const QSize panel = viewer->Panel1->size();
    // The viewer's own drawing.
    const QSize shown = viewer->Image2->size();
    EXPECT_GE(shown.width() * shown.height(), panel.width() * panel.height() / 2);
    EXPECT_GE(letters(*viewer->Image2->Picture(), shown.width(), shown.height()).first, 11);
    // Every drawing of the database.
    std::ifstream table(kdtest::SourceDir() + "/data/products/drawings/DR.tsv");
    int32_t drawings = 0;
    for (std::string line; std::getline(table, line);) {
      std::istringstream fields(line);
      std::string id, series, product, side;
      fields >> id >> series >> product >> side;
      if (id.empty() || id[0] < '0' || id[0] > '9') continue;  // the comment and the heading
      SCOPED_TRACE(series + " " + product + " " + side);
      TDrawingRec rec;
      ASSERT_TRUE(SearchDrawing(static_cast<int16_t>(std::stoi(series)), std::stoi(product), side == "V" ? 1 : 0, rec));
      TWmfPicture picture;
      std::string error;
      ASSERT_TRUE(LoadWmfFile(DrawingPicturePath(rec.Picture), picture, error)) << error;
      const TFitSize fit = FitPictureSize(picture.Width(), rec.NominalWidth, rec.NominalHeight, panel.width(),
                                          panel.height());
      ASSERT_TRUE(fit.Fitted);
      EXPECT_GE(fit.Width * fit.Height, panel.width() * panel.height() / 2) << fit.Width << " x " << fit.Height;
      const auto [smallest, count] = letters(picture, fit.Width, fit.Height);
      EXPECT_GE(count, 3) << "its dimensions";
      EXPECT_GE(smallest, 11);
      ++drawings;
    }
    EXPECT_GT(drawings, 100);
  }
  CloseDrawingDB();
}

TEST_F(DrawingForms, AViewerKeepsItsDrawingWhileASheetIsPrintedAndFreedFromItsPrintButton) {
  TUnit unit;
  auto owner = std::make_unique<QWidget>();
  QPointer<TForm_Mittakuva2> viewer = ShowDrawingViewer(owner.get(), unit.Rec);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
  QTest::mouseClick(viewer->SBtnTulosta, Qt::LeftButton);
  EXPECT_EQ(Pdfs().size(), 1u) << "the Print button printed the sheet";
  EXPECT_TRUE(viewer->isVisible());
  EXPECT_EQ(DrawingDBReferences(), 1) << "the sheet gave back its own access";
  viewer->Image2->SetPicture(nullptr);
  viewer->resize(800, 500);
  QApplication::processEvents();
  EXPECT_TRUE(viewer->Image2->Picture()) << "the drawing is found again at the resize";

  // A sheet's Close only hides it; its owner frees it.
  std::unique_ptr<TForm_Mittakuva1> sheet = TForm_Mittakuva1::Create1(viewer, unit.Rec);
  sheet->show();
  QPointer<TForm_Mittakuva1> watched = sheet.get();
  QTest::mouseClick(sheet->SBtnSulje, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watched);
  EXPECT_FALSE(sheet->isVisible());
  sheet.reset();
  EXPECT_FALSE(watched);
}

// A missing or damaged drawing, drawing database or picture folder shows
// no picture and no message box: the viewer names the file over its empty
// area, once, and the sheet prints without the drawing.
TEST_F(DrawingForms, MissingOrDamagedDrawingsShowNoPictureAndTheViewerNamesTheFile) {
  std::vector<platform::Message> messages;
  platform::MessageSinkScope sink([&messages](const platform::Message& m) {
    messages.push_back(m);
    return platform::MessageResult::Ok;
  });
  std::ifstream in(ProgramDir() + "/WMF/MP22_2201V.wmf", std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string picture = folder_ + "/db/WMF/MP22_2201V.wmf";
  const std::string database = folder_ + "/db/AkDRW.DB";
  const std::string damagedWords = " is damaged or cannot be read, so the dimension drawing cannot be shown.";
  const std::string missingWords = " is missing, so the dimension drawing cannot be shown.";
  struct TCase {
    const char* What;
    std::string Bytes;                 // of the picture
    std::function<void()> Damage;      // of the copy in folder_/db
    std::string Named;                 // the file named
    std::string Words;
  };
  const TCase cases[] = {
      {"an empty picture", "", [] {}, picture, damagedWords},
      {"a cut picture", good.substr(0, good.size() / 2), [] {}, picture, damagedWords},
      {"not a metafile", "GIF89a" + std::string(100, '\x01'), [] {}, picture, damagedWords},
      {"no WMF folder", good, [&] { fs::remove_all(folder_ + "/db/WMF"); }, picture, missingWords},
      {"a cut drawing database", good, [&] { fs::resize_file(database, fs::file_size(database) / 2); }, database,
       damagedWords},
      {"no drawing database", good, [&] { fs::remove(database); }, database, missingWords},
  };
  TUnit unit;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    UseDrawingsWithPicture(c.Bytes);
    c.Damage();
    auto owner = std::make_unique<QWidget>();
    TForm_Mittakuva2* viewer = ShowDrawingViewer(owner.get(), unit.Rec);
    QApplication::processEvents();
    EXPECT_FALSE(viewer->Image2->Picture());
    EXPECT_TRUE(viewer->LDrawingProblem->isVisible());
    EXPECT_EQ(StdStr(viewer->LDrawingProblem->text()).rfind("The drawing file " + c.Named + c.Words, 0), 0u)
        << StdStr(viewer->LDrawingProblem->text());
    // Resizing fits the drawing anew; the word stays one.
    viewer->resize(800, 600);
    QApplication::processEvents();
    EXPECT_EQ(viewer->findChildren<QLabel*>("LDrawingProblem").size(), 1);
    EXPECT_TRUE(viewer->Panel1->geometry().contains(viewer->LDrawingProblem->geometry().translated(viewer->Panel1->pos())));
    std::unique_ptr<TForm_Mittakuva1> sheet = TForm_Mittakuva1::Create1(nullptr, unit.Rec);
    EXPECT_FALSE(sheet->Sheet().Find<TPrintImage>("Image2")->Picture);
    TFormPrinting progress(nullptr);
    EXPECT_TRUE(sheet->PrintDrawingSheet(progress)) << "the sheet prints without its drawing";
    owner.reset();
    sheet.reset();
    fs::remove_all(folder_ + "/db");
  }
  EXPECT_TRUE(messages.empty()) << messages.front().text;
  EXPECT_EQ(Pdfs().size(), std::size(cases));

  // With its drawing the viewer has no word to say.
  UseDrawingsWithPicture(good);
  auto owner = std::make_unique<QWidget>();
  TForm_Mittakuva2* viewer = ShowDrawingViewer(owner.get(), unit.Rec);
  QApplication::processEvents();
  EXPECT_TRUE(viewer->Image2->Picture());
  EXPECT_FALSE(viewer->LDrawingProblem->isVisible());
}

// The viewer's word on a missing drawing database speaks the user's
// language in the user's locale.
TEST_F(DrawingForms, TheWordOnAMissingDrawingIsInTheUsersLanguage) {
  struct TCase {
    const char* Language;
    const char* Locale;
    const char* Start;  // the wording's start, before the file
  };
  const TCase cases[] = {{"/Finnish", "fi_FI.UTF-8", "Piirustustiedosto "},
                         {"/Swedish", "sv_SE.UTF-8", "Ritningsfilen "},
                         {"/Russian", "ru_RU.UTF-8", "Файл чертежа "}};
  TUnit unit;  // its dimension lists from the catalogue
  const std::string database = folder_ + "/nothing/AkDRW.DB";
  SetProductDBFolder(folder_ + "/nothing");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Language);
    kdtest::CLibraryLocale locale(c.Locale);
    ReleaseTextBinding();
    InitTextBinding(std::make_unique<TGlossaTextSource>(), c.Language);
    LoadLanguageTexts();
    auto owner = std::make_unique<QWidget>();
    TForm_Mittakuva2* viewer = ShowDrawingViewer(owner.get(), unit.Rec);
    QApplication::processEvents();
    EXPECT_TRUE(viewer->LDrawingProblem->isVisible());
    EXPECT_EQ(StdStr(viewer->LDrawingProblem->text()).rfind(c.Start + database, 0), 0u)
        << StdStr(viewer->LDrawingProblem->text());
  }
}
