// The accessory lines of the data sheets: each kind's name and details, the
// internal error of an unknown kind, and where the lines are written.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "KdTestEnv.h"
#include "PGlResF2.h"
#include "POrbisDB.h"
#include "PTypes.h"
#include "PUIGlob.h"
#include "PUIGlob_Records.h"
#include "RecordingCanvas.h"

namespace {

// Each text reads "T<number>", so a line shows which text it took.
class NumberedTexts : public TTextSource {
 public:
  const char* Str(int32_t number) override {
    text_ = "T" + std::to_string(number);
    return text_.c_str();
  }
  int32_t SetMode(int32_t) override { return 0; }
  int32_t SelectLng(int32_t) override { return 0; }

 private:
  std::string text_;
};

class AccessoryLines : public ::testing::Test {
 protected:
  void SetUp() override { InitTextBinding(std::make_unique<NumberedTexts>(), ""); }
  void TearDown() override { ReleaseTextBinding(); }
  static TVa4Item Item(int32_t type) {
    TVa4Item item;
    item.Type = type;
    // Name and description, then the three value texts.
    item.Text1 = "Name";
    item.Text2 = "Description";
    item.Text3 = "A1";
    item.Text4 = "B2";
    item.Text5 = "C3";
    return item;
  }
};

TEST_F(AccessoryLines, EachKindHasItsNameAndDetails) {
  struct Case {
    int32_t type;
    const char* line;
  };
  const Case cases[] = {
      // The units are texts too: 13414 the flow's, 13401 the power's.
      {1, "-T50200: A1, B2 T13414"},   {3, "-T50201"},           {31, "-T50202 SS: C3 T13401"},
      {61, "-T50202 SS: C3 T13401"},     {32, "-T50202 SS0: C3 T13401"}, {33, "-T50202 SSA: A1 T13401"},
      {34, "-T50202 KK"},            {35, "-T50202 KK-SSA: B2 T13401"}, {36, "-T50202 VS"},
      {37, "-T50202 VS-SSA: B2 T13401"}, {38, "-T50202 KK+"},       {80, "-T50202 SP: A1 T13401"},
      {200, "-T50203"},              {210, "-T50204A1, B2"},    {300, "-T50205A1, B2"},
      {310, "-T50206A1, B2"},        {400, "-T50207"},          {1010, "-T50208"},
      {500, "-T50209"},              {510, "-T50210"},          {520, "-T50211"},
      {530, "-T50212"},
  };
  for (const Case& c : cases) EXPECT_EQ(AccessoryLine(Item(c.type)), c.line) << c.type;
}

// The number before the power's unit in a line, empty when there is none.
std::string Kilowatts(const std::string& line) {
  const size_t unit = line.rfind(" T13401");
  if (unit == std::string::npos) return "";
  const size_t start = line.rfind(' ', unit - 1);
  return line.substr(start + 1, unit - start - 1);
}

// Every defrost and heater accessory of the sample catalogue's evaporators,
// air coolers and free-convection coolers shows its power, and the result
// window's accessory line shows the power the data sheet prints (a line
// reading "SS:  kW" beside a printed power fails).
TEST_F(AccessoryLines, TheWindowAndTheSheetShowTheSamePowerOfTheCatalogue) {
  ASSERT_TRUE(std::filesystem::exists(kdtest::ProgramDir() + "/AkDatab.DDX"));
  SetProductDBFolder(kdtest::ProgramDir());
  struct TProduct {
    uint8_t kind, series;
    int32_t product;
  } products[] = {{3, 9, 901}, {1, 14, 1401}, {3, 48, 4801}, {1, 59, 5901}};
  int32_t checked = 0;
  for (const TProduct& p : products) {
    TOrbisDBLisaVar4List list(p.kind, 0, p.series, 'A');
    ASSERT_TRUE(list.ReadAllData(nullptr, p.series, p.product, -1, TVa4Choices{}, 0)) << int(p.series);
    for (int32_t i = 0; i < list.AllCount(); ++i) {
      const int32_t type = list.GetAll(i).Type;
      if (type != 31 && type != 32 && type != 33 && type != 61 && type != 80) continue;
      for (int32_t j = 0; j < list.AllCount(); ++j) list.GetAll(j).Chosen = j == i ? 1 : 0;
      const std::string sheet = AccessoryLine(list.GetAll(i));
      SCOPED_TRACE(sheet);
      const std::string kw = Kilowatts(sheet);
      EXPECT_FALSE(kw.empty());
      EXPECT_GT(std::atof(kw.c_str()), 0.0);
      // A block defrost (61) is not on the window's line.
      if (type != 61) {
        EXPECT_EQ(Kilowatts(AccessoryListText(&list)), kw) << AccessoryListText(&list);
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 4);
  SetProductDBFolder("");
}

TEST_F(AccessoryLines, AKindOutsideTheTableIsAnInternalError) {
  for (int32_t type : {0, 2, 39, 60, 201, 999}) {
    EXPECT_EQ(AccessoryKindName(type), "Err, Va4DB_NUM=" + std::to_string(type) + ": ") << type;
    try {
      AccessoryLine(Item(type));
      ADD_FAILURE() << type << ": no error";
    } catch (const EInternalError& e) {
      EXPECT_EQ(e.Message, "KD: internal error 1 in in PrintSelectedDBLisaVar4() in PGlResF2") << type;
    }
  }
}

TEST_F(AccessoryLines, NoListAndAListWithNothingChosenWriteNothing) {
  TRecordingPrinter printer{4800, 6814, 600, 600};
  printer.BeginDoc();
  auto layout = TLayout2::New();
  layout->Bind(&printer.Canvas(), 4800, 6814, 600, 600);
  TPrintLabel label;
  label.Top = 676;
  label.Height = 16;
  layout->ScaleY = 6814.0f / 836;  // as the form rendering leaves it
  layout->SetY(3.0);
  PrintSelectedDBLisaVar4(nullptr, *layout, label, 1.5);
  EXPECT_FLOAT_EQ(layout->CurY, 3.0f) << "no list: the cursor stays";
  TOrbisDBLisaVar4List empty(0, 0, 22, 'A');
  PrintSelectedDBLisaVar4(&empty, *layout, label, 1.5);
  EXPECT_TRUE(printer.Recording().Texts().empty());
  // The cursor was set below the label: top + 1.5 x height, scaled.
  EXPECT_NEAR(layout->CurY * layout->PixelsPerCmY, std::nearbyint((676 + 24) * (6814.0f / 836)), 1.0);
  printer.EndDoc();
}

}  // namespace
