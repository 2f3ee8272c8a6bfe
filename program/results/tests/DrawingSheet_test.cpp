// The dimension-drawing sheet without its window: where the dimension
// lists print, what the sheet shows of a unit's element and fans, and the
// drawing in its print image.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "../../foundation/tests/TableTextSource.h"
#include "DrawingSheet.h"
#include "PElem.h"
#include "PProc.h"
#include "PUIGlob.h"
#include "PYhde1.h"
#include "PYhde2.h"
#include "RecordingCanvas.h"
#include "platform/Locale.h"

namespace {

constexpr double Dpi = 600;
int32_t Px(double cm) { return static_cast<int32_t>(std::nearbyint(cm * Dpi / 2.54)); }

// A landscape page of 6814 x 4800 pixels at 600 dpi with the sheet's scale.
struct TLandscapePage {
  TRecordingCanvas Canvas{Dpi, Dpi};
  std::unique_ptr<TLayout2> Layout = TLayout2::New();
  std::unique_ptr<TPrintForm> Sheet = NewDrawingSheetForm();
  TLandscapePage() {
    Layout->Bind(&Canvas, 6814, 4800, Dpi, Dpi);
    Layout->ScaleX = 6814.0f / DrawingSheetWidth;
    Layout->ScaleY = 4800.0f / DrawingSheetHeight;
  }
  // The text ops by their text.
  std::map<std::string, TCanvasOp> Texts() const {
    std::map<std::string, TCanvasOp> texts;
    for (const TCanvasOp& op : Canvas.Texts()) texts[op.Text] = op;
    return texts;
  }
};

// Blanks the preloaded unit texts for its lifetime and gives back what an
// earlier test loaded.
struct TBlankUnitTexts {
  decltype(UnitTexts) Saved = UnitTexts;
  TBlankUnitTexts() { UnitTexts.fill({}); }
  ~TBlankUnitTexts() { UnitTexts = Saved; }
};

TMitatList Items(const std::string& prefix, int n) {
  TMitatList list;
  for (int i = 1; i <= n; ++i) list.push_back({prefix + std::to_string(i), std::to_string(100 * i)});
  return list;
}

}  // namespace

TEST(DrawingSheetLists, ColumnsStandWhereTheirListsHaveItemsAndTheWeightsFollowTheLastColumn) {
  struct TCase {
    const char* name;
    int list1, list3, list4;
    double weightsX;  // cm: the column the second list continues in
    const char* lastItem;  // the last line of that column
  };
  const TCase cases[] = {
      {"all lists", 5, 1, 2, 11.5, "G2 = 200"},
      {"empty lists 1 and 3", 0, 0, 2, 8.0, "G2 = 200"},
      {"empty list 4: below column 3", 5, 3, 0, 8.0, "F3 = 300"},
      {"only column 2", 0, 0, 0, 4.5, "K4 = 400"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TLandscapePage page;
    TDrawingSheetLists lists;
    lists.List1 = Items("A", c.list1);
    lists.List2 = Items("K", 4);
    lists.List3 = Items("F", c.list3);
    lists.List4 = Items("G", c.list4);
    lists.K = "M10";
    // The quantity line stands between two preloaded unit texts; blank them
    // so the line reads as the bare value whatever an earlier test loaded.
    const TBlankUnitTexts blankUnits;
    lists.Weights = Items("W", 2);
    int cancelTests = 0;
    WriteDrawingSheetLists(*page.Layout, *page.Sheet, lists, [&cancelTests] { ++cancelTests; });
    EXPECT_EQ(cancelTests, 1);
    const auto texts = page.Texts();
    const int32_t top = static_cast<int32_t>(std::nearbyint(448.5 * 4800.0 / DrawingSheetHeight));
    // Column 2 always, 4.5 cm in, its heading on the top line.
    ASSERT_TRUE(texts.count("K1 = 100"));
    EXPECT_EQ(texts.at("K1 = 100").Rect.Left, Px(4.5));
    ASSERT_TRUE(texts.count("M10"));
    EXPECT_EQ(texts.at("M10").Rect.Left, Px(4.5)) << "the quantity line of column 2";
    EXPECT_EQ(texts.count("A1 = 100"), c.list1 ? 1u : 0u);
    if (c.list1) {
      EXPECT_EQ(texts.at("A1 = 100").Rect.Left, Px(1));
    }
    if (c.list4) {
      EXPECT_EQ(texts.at("G1 = 100").Rect.Left, Px(c.weightsX));
    }
    if (c.list3) {
      EXPECT_EQ(texts.at("F1 = 100").Rect.Left, Px(8));
    }
    // Every column starts on the top line: their first lines below their
    // headings stand level, one heading line below it.
    const int32_t firstLine = texts.at("M10").Rect.Top;
    for (const char* first : {"A1 = 100", "F1 = 100", "G1 = 100"})
      if (texts.count(first)) {
        EXPECT_EQ(texts.at(first).Rect.Top, firstLine) << first;
      }
    EXPECT_NEAR(firstLine, top + 1.5 * page.Layout->LineHeight * Dpi / 2.54, 2);
    // The weights continue in the last column, below its last line.
    const TCanvasOp& w1 = texts.at("W1 = 100");
    const TCanvasOp& last = texts.at(c.lastItem);
    EXPECT_EQ(w1.Rect.Left, Px(c.weightsX));
    EXPECT_EQ(last.Rect.Left, Px(c.weightsX));
    EXPECT_GE(w1.Rect.Top, last.Rect.Bottom) << "no weight overprints the column";
    EXPECT_GT(texts.at("W2 = 200").Rect.Top, w1.Rect.Top);
  }
}

TEST(DrawingSheetLists, CatalogueValuesPrintWithTheProgramsDecimalSeparator) {
  // The catalogue stores "3.10kW"; a user with a decimal comma reads
  // "3,10kW" as in every other number of the sheet, and a value without a
  // decimal point prints as stored.
  for (const char separator : {'.', ','}) {
    SCOPED_TRACE(std::string(1, separator));
    platform::SetDecimalSeparator(separator);
    TLandscapePage page;
    TDrawingSheetLists lists;
    lists.List4 = {{"Un", "3~400V"}, {"Pn", "3.10kW"}, {"Im", "7.00A"}};
    const TBlankUnitTexts blankUnits;
    WriteDrawingSheetLists(*page.Layout, *page.Sheet, lists, [] {});
    const auto texts = page.Texts();
    const std::string s(1, separator);
    EXPECT_TRUE(texts.count("Un = 3~400V"));
    EXPECT_TRUE(texts.count("Pn = 3" + s + "10kW"));
    EXPECT_TRUE(texts.count("Im = 7" + s + "00A"));
  }
  platform::SetDecimalSeparator('.');
}

TEST(DrawingSheetLists, ColumnsCloseUpToKeepTheirHeadingsWholeAndAWrappedHeadingKeepsTheListsOnOneLine) {
  // Four columns from 1 cm. With a right limit at 13.5 cm, 3.5 cm steps
  // would leave the last heading too little room: the columns close up to
  // their own widths and every heading stands on one line. At 8.5 cm not
  // even that fits: the columns stand at one step and the last heading
  // takes two lines. Either way the lists of all four columns start on one
  // line, the headings' lines and a half below the top.
  const TBlankUnitTexts headings;
  UnitTexts[12022 - 12001] = "Dimensions";
  UnitTexts[12023 - 12001] = "Other data";
  UnitTexts[12025 - 12001] = "Accessories";
  UnitTexts[12026 - 12001] = "Electrical data";
  TDrawingSheetLists lists;
  lists.List1 = Items("A", 2);
  lists.List2 = Items("K", 2);
  lists.List3 = Items("F", 2);
  lists.List4 = Items("G", 2);
  lists.K = "M10";
  for (const double right : {13.5, 8.5}) {
    SCOPED_TRACE(right);
    TLandscapePage page;
    page.Layout->SetY(3.0);
    WriteDimensionColumns(*page.Layout, 1, std::string::npos, right, lists, [] {});
    const auto texts = page.Texts();
    const bool wraps = right < 10;
    ASSERT_EQ(texts.count("Electrical"), wraps ? 1u : 0u);
    ASSERT_EQ(texts.count("Electrical data"), wraps ? 0u : 1u);
    if (wraps) { EXPECT_GT(texts.at("data").Rect.Top, texts.at("Electrical").Rect.Top) << "the heading wraps"; }
    page.Layout->SetFont("Times New Roman", 9, fsBold);
    const double line = page.Layout->LineHeight;
    for (const char* first : {"A1 = 100", "M10", "F1 = 100", "G1 = 100"}) {
      ASSERT_TRUE(texts.count(first)) << first;
      EXPECT_NEAR(texts.at(first).Rect.Top, (3.0 + (wraps ? 2.5 : 1.5) * line) * Dpi / 2.54, 2) << first;
    }
    EXPECT_LT(texts.at("G1 = 100").Rect.Left, right * Dpi / 2.54);
  }
}

TEST(DrawingSheetFill, FansBlockRemarksAndElementValuesFollowTheRecord) {
  // The units' symbols; every other text empty.
  TTextBindingScope texts;
  texts.AddUnitSymbols();
  texts.Source->MissingMode = 0;
  auto element = CreateElementti(etY5_CA, 1, 0.0001);
  element->SetGeometry(20, 3, 2.0, 3, 1, 2, 8, false);
  element->SetCircuiting(8, 5);
  element->ConnectionTotal1 = 4;
  element->Tukki = std::make_unique<TTukkiJaYhde>();
  element->Tukki->SizeText = "DN40";
  element->A_o = 41.67;  // m², shown to three significant digits
  for (int32_t series : {22, 42, 43, 58, 59}) {
    SCOPED_TRACE(series);
    TResultRec1 rec;
    rec.TyyppiNimi1 = "LJ 22-2201";
    rec.ValintaRec.TuoteSarja = static_cast<uint8_t>(series);
    rec.ValintaRec.Elementti = element.get();
    rec.ValintaRec.PuhTP_D = 450;
    rec.ValintaRec.PuhTP_RPM = 1390;
    rec.ValintaRec.PuhTP_Verkko = 1;
    rec.ValintaRec.PuhTP_P_nim = 1234;
    rec.ValintaRec.PuhTP_I_max = 2.345f;
    auto sheet = NewDrawingSheetForm();
    FillDrawingSheet(*sheet, rec, "1.2.2026 10.00.00");
    auto label = [&sheet](const char* name) -> TPrintLabel& { return *sheet->Find<TPrintLabel>(name); };
    const bool fans = series == 22;
    for (const char* name : {"LPuhTitle", "LPuhLkmCap", "LPuhVerkkoCap", "LPuhLkm", "LPuhD", "LPuhVerkko"})
      EXPECT_EQ(label(name).Visible, fans) << name;
    EXPECT_EQ(label("LTyyppiMerk").Caption, "LJ 22-2201");
    EXPECT_EQ(label("LVersion").Caption.rfind("Kaldora v.", 0), 0u);
    EXPECT_NE(label("LVersion").Caption.find(" / LC-1.3 (20-Jun-2005)"), std::string::npos);
    EXPECT_EQ(label("LPuhD").Caption, "Ø450 mm");
    EXPECT_EQ(label("LPuhRpm").Caption, "1390 rpm");
    EXPECT_EQ(label("LPuhVerkko").Caption, "3/400V/50Hz");
    EXPECT_EQ(label("LPuhNimellisTeho").Caption.rfind("1.2 kW", 0), 0u);
    EXPECT_NE(label("LPuhNimellisTeho").Caption.find(" (+20°C)"), std::string::npos);
    EXPECT_EQ(label("LPuhMaxVirta").Caption.rfind("2.3 A", 0), 0u);
    EXPECT_EQ(label("LPuhLkm").Caption, "") << "the count needs the first dimension list";
    EXPECT_EQ(label("LYhde").Caption, "DN40");
    EXPECT_TRUE(label("LHuom_YhdeLkm").Visible);
    EXPECT_EQ(label("LHuom_YhdeLkm").Caption.back(), '4');
    EXPECT_TRUE(label("LHuom_YhteetEriPaadyssa").Visible) << "5 tubes per circuit";
    EXPECT_EQ(label("LSisatilavuus").Caption,
              FloatToStrFixed(element->InnerVolume(-1) * 1000.0, 0));
    EXPECT_EQ(label("LPintaAla").Caption, "41.7") << "the unit's text is empty here";
  }
  // Even tubes per circuit and two connections: neither remark.
  element->SetCircuiting(8, 6);
  element->ConnectionTotal1 = 2;
  const TDrawingRemarks remarks = DrawingRemarks(element.get());
  EXPECT_FALSE(remarks.ShowCount);
  EXPECT_FALSE(remarks.DifferentEnds);
}

TEST(DrawingSheetFill, TheConnectionsNameTheConnectionObjectsOrTheRecordsTexts) {
  auto condenser = CreateElementti(etY5_CA, 1, 0.0001);
  condenser->SetGeometry(20, 3, 2.0, 3, 1, 2, 8, false);
  condenser->SetCircuiting(8, 6);
  condenser->SetCondenserConnections(2, 1, "*NC17905", "*NC33431", 1.2f);
  auto evaporator = CreateElementti(etY5_CA, 1, 0.0001);
  evaporator->HoyrystinYhde = std::make_unique<THoyrystinYhde>();
  evaporator->HoyrystinYhde->Name = "28x1.5";
  auto bare = CreateElementti(etY5_CA, 1, 0.0001);
  struct TCase {
    const char* name;
    TElementti* element;
    const char* in;
    const char* out;
    std::string expected;
  };
  // A condenser's counts and sizes as its result window shows them: two gas
  // inlets, one liquid outlet.
  const std::string pair = "2x\xC3\x98" + condenser->LauhdutinYhteet->Gas->SizeText + "+1x\xC3\x98" +
                           condenser->LauhdutinYhteet->Liquid->SizeText;
  const TCase cases[] = {
      {"condenser connections", condenser.get(), "", "", pair},
      {"evaporator connection", evaporator.get(), "R1", "R2", "28x1.5"},
      {"the record's texts", bare.get(), "R1 1/2", "", "R1 1/2+"},
      {"nothing", bare.get(), "", "", "--"},
      {"no element", nullptr, "", "R2", "+R2"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TValintaRec rec;
    rec.Elementti = c.element;
    rec.Yhde_in = c.in;
    rec.Yhde_out = c.out;
    EXPECT_EQ(DrawingSheetConnections(rec), c.expected);
  }
  EXPECT_NE(pair, "+");
}

TEST(DrawingSheetPicture, TheDrawingPrintsAsVectorsInTheFittedBoxOfImage2) {
  auto picture = std::make_shared<TWmfPicture>();
  picture->Left = 0;
  picture->Top = 0;
  picture->Right = 100;
  picture->Bottom = 50;
  picture->Inch = 96;
  TWmfRecord rect;
  rect.Function = wmf::Rectangle;
  for (int16_t w : {int16_t(50), int16_t(100), int16_t(0), int16_t(0)}) {
    rect.Params.push_back(static_cast<uint8_t>(w));
    rect.Params.push_back(static_cast<uint8_t>(w >> 8));
  }
  picture->Records.push_back(rect);
  auto sheet = NewDrawingSheetForm();
  SetDrawingSheetPicture(*sheet, picture, 600, 300);
  TRecordingCanvas canvas(72, 72);
  TLayout layout;
  layout.Bind(&canvas, 836, 595, 72, 72);
  layout.RenderForm(*sheet, DrawingSheetWidth, DrawingSheetHeight);
  EXPECT_TRUE(canvas.OpsOf(TCanvasOpKind::Bitmap).empty());
  const auto rects = canvas.OpsOf(TCanvasOpKind::Rectangle);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].Rect, (TRect{20, 80, 620, 380})) << "stretched over Image2 from its left and top";
  SetDrawingSheetPicture(*sheet, nullptr, 0, 0);
  TRecordingCanvas empty(72, 72);
  layout.Bind(&empty, 836, 595, 72, 72);
  layout.RenderForm(*sheet, DrawingSheetWidth, DrawingSheetHeight);
  EXPECT_TRUE(empty.OpsOf(TCanvasOpKind::Rectangle).empty());
}
