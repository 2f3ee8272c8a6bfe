// The designation templates of the program's own language database: every
// slot of the two alternative tables has a template that fits it and names
// the circuiting mark before the evaporator use (the shared-text tests check
// the maker's full templates so); every template of the four tables holds
// only placeholders its builder fills; two series read as their
// designations should.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Glossa.h"
#include "GlossaTextSource.h"
#include "PTypeCode.h"
#include "PUIGlob.h"
#include "../../../records/tests/TypeCodeFixtures.h"

using typecode_fixture::TCase;

namespace {

class ShippedTypeCodes : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Glossa_LibraryStatus(), 0) << "the language database beside libglossa32.so did not open";
    language_ = Glossa_GetLng();
    InitTextBinding(std::make_unique<TGlossaTextSource>(), "");
    LoadLanguageTexts();
    LoadTypeCodeTemplates();
  }
  void TearDown() override {
    ReleaseTextBinding();
    Glossa_SelectLng(language_);
    Glossa_SetMode(GLOSSA_MODE_AMPERSAND_OFF);
  }

 private:
  int32_t language_ = GLOSSA_LNG_DEFAULT;
};

TEST_F(ShippedTypeCodes, EveryTemplateFitsItsSlotWithTheMarkBeforeTheUse) {
  struct Table {
    int32_t base;
    size_t length;
  };
  for (const Table t : {Table{AltTypeCodeTextBase, FullTemplateLength},
                        Table{AltShortTypeCodeTextBase, ShortTemplateLength}}) {
    for (int32_t series = 0; series < SeriesCount; ++series) {
      const int32_t number = t.base + series;
      const std::string text = LangText(number);
      EXPECT_FALSE(text.empty()) << number;
      EXPECT_EQ(text.find("not found"), std::string::npos) << number << ": " << text;
      EXPECT_LE(text.size(), t.length) << number << ": " << text;
      const size_t pc = text.find("%pc");
      if (pc != std::string::npos) {
        EXPECT_LT(text.find("%p"), pc) << number << ": " << text;
      }
    }
  }
}

// Every field set, with headers, so that each placeholder has a value.
void FillAll(TCase& c, TTypeCodeRec& r, int32_t series) {
  r.Series = static_cast<uint8_t>(series);
  r.BTuote = true;
  r.BlockText = "045-4";
  r.AltBlockText = "0454";
  r.Mark = "A";
  r.FanCount = 2;
  r.VariantText = "N";
  r.AltVariantText = "L";
  r.FinText = "4.5";
  r.FanCode = "A45";
  r.AltFanCode = "S45";
  c.Rec.TuoteSarja = static_cast<uint8_t>(series);
  c.Rec.BTuote = true;
  c.Rec.LohkoStr = "045-4";
  c.Rec.LohkoStr2 = "0454";
  c.Rec.PutkMerk = "A";
  c.Rec.PuhRec.PuhLkm = 2;
  c.Rec.PuhKoodi = "A45";
  c.Rec.PuhKoodi2 = "S45";
  c.Rec.VarianttiKoodi = "N";
  c.Rec.VarianttiKoodi2 = "L";
  c.Rec.PuhTP_Verkko = 1;
  c.Input.HVMalli = 1;
  c.Input.Rakenne.KuoriMat = 1;
  c.Input.Rakenne.TurvaKytkimet = 1;
  c.Input.Rakenne.VesiSuuttimet = 1;
  c.Input.Rakenne.AllasSulatus = 1;
  c.Input.Rakenne.LisaVaruste2 = 2 | 16;
  typecode_fixture::AddHeaders(c.Element(), 4, "DN20");
}

TEST_F(ShippedTypeCodes, EveryDesignationIsFilledCompletely) {
  for (int32_t series = 0; series < SeriesCount; ++series) {
    TCase c;
    TTypeCodeRec r;
    FillAll(c, r, series);
    for (const std::string& code :
         {ShortTypeCode(r), AltShortTypeCode(r), FullTypeCode(c.Input, c.Rec), AltFullTypeCode(c.Input, c.Rec)}) {
      EXPECT_EQ(code.find('%'), std::string::npos) << series << ": " << code;
      EXPECT_EQ(code.find("&p"), std::string::npos) << series << ": " << code;
    }
  }
}

TEST_F(ShippedTypeCodes, DesignationsOfAnAirCoolerAndAFreeConvectionCooler) {
  TCase nv;
  TTypeCodeRec r;
  FillAll(nv, r, 10);
  EXPECT_EQ(ShortTypeCode(r), "NVE-045-4-4.5-N");
  EXPECT_EQ(AltShortTypeCode(r), "NVE 0454.4.5/L");
  nv.Rec.BTuote = false;
  EXPECT_EQ(FullTypeCode(nv.Input, nv.Rec), "NV-045-4-4.5-N-A-Dx-V-Al-9-3/400/50-Q-2xDN20");
  EXPECT_EQ(AltFullTypeCode(nv.Input, nv.Rec), "NV 0454.4.5/L H9-A-Dx-9-Q-2xDN20");

  // The free-convection cooler names the block defrost; without an
  // accessory list the second defrost part is empty.
  TCase yk;
  FillAll(yk, r, 58);
  yk.Rec.LohkoStr = "12-3";
  yk.Rec.LohkoStr2 = "123";
  yk.Rec.PuhTP_Verkko = 0;
  yk.Input.HoyrKayttoTapa = 1;
  yk.Objects.Elementti = typecode_fixture::Y5Element();
  typecode_fixture::AddSubcooling(yk.Element());
  yk.Relend();
  EXPECT_EQ(FullTypeCode(yk.Input, yk.Rec), "YKE-12-3-A-Pc-9-SS-Q-Sub[NB=4;S=2;N=6]");
  EXPECT_EQ(AltFullTypeCode(yk.Input, yk.Rec), "YKE 123 *-A-Pc-9-SS-Q-Sub[NB=4;S=2;N=6]");
}

}  // namespace
