// The data sheets name each free-convection accessory as the accessory
// dialog that chooses it does: the tray, the expansion valve and the drying
// coil that the user ticks are what the sheet lists, in every language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "LanguageWalk.h"
#include "PEvResF2.h"
#include "PFrmTul1.h"
#include "PGlResF2.h"
#include "PdfPageCheck.h"
#include "Printer.h"

namespace {

using walk::kLanguages;
using walk::TLanguage;

class AccessoryNames : public ::testing::TestWithParam<TLanguage> {
 protected:
  void SetUp() override { walk::UseLanguage(GetParam()); }
  void TearDown() override { walk::LeaveLanguage(); }
};

TEST_P(AccessoryNames, TheSheetNamesTheFreeConvectionAccessoriesAsTheirDialogBoxes) {
  struct TCase {
    int32_t Kind;       // accessory type of the catalogue (1119)
    int32_t DialogBox;  // the caption of its box in the free-convection accessory dialog
  };
  for (const TCase& c : {TCase{500, 72943}, TCase{510, 72945}, TCase{530, 72946}}) {
    EXPECT_EQ(AccessoryKindName(c.Kind), LangText(c.DialogBox)) << c.Kind;
  }
}

// A free-convection DX cooler chosen with the block defrost, the sheet-metal
// tray and the expansion valve ticked in its accessory dialog: its data
// sheet lists those three and nothing else (no fan guard on a unit without
// fans). The sheet's pages are left in screenshots/sheets/ of the build
// folder.
TEST_P(AccessoryNames, TheFreeConvectionDXSheetListsTheTickedAccessories) {
  namespace fs = std::filesystem;
  auto s = walk::Select(walk::TKind::FreeConvectionDX, [](TInputRec& in, TDefRec& def) {
    in.Rakenne.AllasSulatus = 1;
    in.Rakenne.LisaVaruste2 = 2 | 4;  // the tray and the valve
    def.ObligatoryDefrost = true;
  });
  ASSERT_GT(s->List()->Count(), 0);
  const TOrbisDBLisaVar4List* list = s->Rec.ValintaRec.LisaVarusteet;
  ASSERT_NE(list, nullptr);
  std::map<int32_t, std::string> chosen;
  for (int32_t i = 0; i < list->ChosenCount(); ++i) chosen[list->GetChosen(i).Type] = AccessoryLine(list->GetChosen(i));
  ASSERT_EQ(chosen.size(), 3u);
  ASSERT_TRUE(chosen.count(61));
  const std::string defrost = "-" + LangText(50202) + " SS: ";
  EXPECT_EQ(chosen[61].substr(0, defrost.size()), defrost);
  EXPECT_EQ(chosen[500], "-" + LangText(72943));
  EXPECT_EQ(chosen[510], "-" + LangText(72945));

  char pattern[] = "/tmp/kd_accessories_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  setenv("KD_PRINT_PDF_DIR", pattern, 1);
  {
    TFormEvPrint2 sheet(s->Rec, kdtest::ProgramDir());
    TFormPrinting progress(nullptr);
    ASSERT_TRUE(sheet.PrintSheet(Printer(), progress));
    progress.CloseNow();
  }
  unsetenv("KD_PRINT_PDF_DIR");
  const std::string pdf = Printer().LastFile();
  std::map<int32_t, std::string> lines;
  for (const pdfcheck::TWord& w : pdfcheck::Words(pdf)) lines[w.Line] += (lines[w.Line].empty() ? "" : " ") + w.Text;
  int32_t listed = 0;
  for (const auto& [line, text] : lines) {
    // An accessory line: "-" and a name (not a negative value, not "--").
    if (text.size() < 2 || text[0] != '-' || text[1] == '-' || (text[1] >= '0' && text[1] <= '9')) continue;
    ++listed;
    EXPECT_TRUE(text == chosen[61] || text == chosen[500] || text == chosen[510]) << text;
  }
  EXPECT_EQ(listed, 3);
  fs::create_directories("screenshots/sheets");
  pdfcheck::WritePages(pdf, "screenshots/sheets/" + std::string(GetParam().Name) + "_FreeConvectionDX_Accessories");
  std::error_code ec;
  fs::remove_all(pattern, ec);
}

INSTANTIATE_TEST_SUITE_P(Languages, AccessoryNames, ::testing::ValuesIn(kLanguages), walk::LanguageName);

}  // namespace
