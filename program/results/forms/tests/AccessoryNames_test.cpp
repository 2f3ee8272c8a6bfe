// The data sheets name each free-convection accessory as the accessory
// dialog that chooses it does: the tray, the expansion valve and the drying
// coil that the user ticks are what the sheet lists, in every language.
#include <gtest/gtest.h>

#include <string>

#include "LanguageWalk.h"
#include "PGlResF2.h"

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

INSTANTIATE_TEST_SUITE_P(Languages, AccessoryNames, ::testing::ValuesIn(kLanguages), walk::LanguageName);

}  // namespace
