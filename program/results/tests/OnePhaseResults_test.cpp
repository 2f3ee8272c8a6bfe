// The one-phase result fills from records of real selections: the formats
// of the labels, the rows hidden by kind and options, prices on and off,
// the dimension part read from the series database, the air-throw block,
// and the order and clean-up of the print command.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "../../foundation/tests/TableTextSource.h"
#include "OnePhaseRecords.h"
#include "OnePhaseResults.h"
#include "PElem.h"
#include "POrbisDBMitat.h"
#include "PUIGlob.h"
#include "PYhde1.h"
#include "RunCost.h"
#include "platform/Locale.h"

using namespace onephase;

namespace {

// Gives each fill test the same texts, decimal point and currency, so that the expected labels can
// be written out as literals. The records come from Result, which hands out a deep copy of a
// selection run once per program; a test may therefore overwrite any value in its copy without
// disturbing the next test.
class OnePhaseFill : public ::testing::Test {
 protected:
  void SetUp() override {
    // The texts the expected labels are built from: 73100 stands in for a price of zero, and 73101
    // leads the running cost in that case. 12001 carries its own leading blank because it is
    // joined directly to the fan count.
    Texts.Source->Add(73100, "On request");
    Texts.Source->Add(73101, "Energy");
    Texts.Source->Add(12001, " pcs");
    Texts.Source->Add(12027, "No");
    Texts.Source->Add(12028, "Yes");
    Texts.AddUnitSymbols();
    // Follows the Add calls so that the load finds the texts in the source.
    LoadLanguageTexts();
    // The separator is a program-wide setting, and the formats test switches it to a comma for a
    // while. Setting it here keeps these tests independent of the order they run in.
    platform::SetDecimalSeparator('.');
    SetRunCostCurrency("EUR");
  }

  // GoogleTest builds a new fixture object for each test, so the text binding lasts for one test
  // and ends with it.
  TTextBindingScope Texts;
};

// The number in front of a text ("30.1 kW" -> 30.1).
double Lead(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// Checks the text helpers alone, without a selection record. It is not built on the fixture, so it
// has to bind the texts, add the unit symbols and set the decimal point itself.
TEST(OnePhaseFormats, AirFluidPointAndNetworkTexts) {
  TTextBindingScope texts;
  texts.AddUnitSymbols();
  platform::SetDecimalSeparator('.');
  struct THumidity {
    double Value;
    uint8_t Unit;
    const char* Text;
  };
  // The unit code picks the form: 0 prints four decimals, 1 whole percent, and 2 divides by 1000
  // and keeps one decimal. 40.5 and 45250 / 1000 = 45.25 are exact halves and must go up to 41 and
  // 45.3; rounding half to even would give 40 and 45.2. A code outside these three gives the error
  // mark in place of a number.
  for (const THumidity& h : {THumidity{0.00376, 0, "0.0038 kg/kg"}, THumidity{40.5, 1, "41 %"},
                             THumidity{45250, 2, "45.3 kJ/kg"}, THumidity{40, 3, "**ERR**"},
                             THumidity{40, 255, "**ERR**"}}) {
    EXPECT_EQ(HumidityText(h.Value, h.Unit), h.Text) << int(h.Unit);
  }
  // The temperature comes in kelvin: 298.15 - 273.15 = 25.0. In the second call the unknown
  // humidity unit 9 spoils its own half of the text and leaves the temperature readable.
  EXPECT_EQ(AirText(298.15, 40, 1), "25.0°C / 40 %");
  EXPECT_EQ(AirText(263.15, 90, 9), "-10.0°C / **ERR**");

  // The names are indexed by substance code and written directly, since this test loads no
  // language texts. The blank at the end of this one must not lead to two blanks before the
  // concentration.
  SubstanceNames2[3] = "Ethylene glycol ";  // the stored name ends in a blank
  SubstanceNames2[8] = "Brine";
  SubstanceNames2[0] = "User";
  SubstanceNames2[1] = "Water";
  struct TFluid {
    TAineKoodi Code;
    double Concentration;
    const char* Text;
  };
  // What follows the name depends on the substance: code 3 shows whole percent (35.4 becomes 35),
  // code 8 a density with three decimals (1.2346 becomes 1.235), and water nothing at all.
  for (const TFluid& c : {TFluid{3, 35.4, "Ethylene glycol 35 %"}, TFluid{8, 1.2346, "Brine 1.235 g/cm^3"},
                          TFluid{1, 0, "Water"}}) {
    TValiaineRec fluid;
    fluid.Aine = c.Code;
    fluid.Konsentraatio = c.Concentration;
    EXPECT_EQ(FluidText(fluid), c.Text);
  }
  // For code 0 the name typed for the fluid follows the general name in quotes, so the text needs
  // both SubstanceNames2[0] and MuuAine.
  TValiaineRec user;
  user.Aine = 0;
  user.MuuAine.M_Nimi = "Oil 32";
  EXPECT_EQ(FluidText(user), "User \"Oil 32\"");

  // The coordinates have no fixed number of decimals: 1.234 is shortened to 1.2 while 0.05 keeps
  // both of its decimals, and whole numbers print without a point.
  EXPECT_EQ(ObservationPointText(10, 0, 0), "(10, 0, 0) m");
  EXPECT_EQ(ObservationPointText(1.234, -2.5, 0.05), "(1.2, -2.5, 0.05) m");

  struct TNet {
    int32_t Network;
    const char* Name;
  };
  // A code without a network name, negative ones included, must come out as a dash. The
  // free-convection test relies on this for its network 6.
  for (const TNet& n : {TNet{0, "Default"}, TNet{1, "3/400V/50Hz"}, TNet{5, "3/230V/60Hz"}, TNet{6, "-"},
                        TNet{-1, "-"}, TNet{255, "-"}}) {
    EXPECT_EQ(NetworkName(n.Network), n.Name) << n.Network;
  }

  // Small volumes keep two significant digits; the databases' decimal
  // points become the program's separator.
  for (const auto& [volume, text] : std::vector<std::pair<double, const char*>>{
           {25.4, "25"}, {1.4, "1"}, {0.5, "1"}, {0.314, "0.31"}, {0.046, "0.046"}, {0, "0"}}) {
    // The limit between whole numbers and two significant digits lies between 0.314 and 0.5: 0.5
    // already rounds to a whole 1, while 0.314 still prints as 0.31. Zero must stay a plain 0.
    EXPECT_EQ(InnerVolumeText(volume), text) << volume;
  }
  // From here to the reset below, numbers are expected with a comma. InnerVolumeText formats a
  // number, whereas LocalNumberText exchanges the point in a finished text and must leave a word
  // such as "multi" alone.
  platform::SetDecimalSeparator(',');
  EXPECT_EQ(InnerVolumeText(0.314), "0,31");
  EXPECT_EQ(LocalNumberText("2.3"), "2,3");
  EXPECT_EQ(LocalNumberText("0.45"), "0,45");
  EXPECT_EQ(LocalNumberText("multi"), "multi");
  // Puts the point back, because the octave texts below expect it and the setting outlives this
  // test.
  platform::SetDecimalSeparator('.');

  // The first band holds 99 so that it would stand out if it were printed. Seven values remain,
  // each followed by a tab, the last one too. The second argument is the number of decimals: 61.25
  // gives 61.3 with one and 61 with none.
  std::array<float, 8> bands{99, 61.25f, 60, 58.04f, 55, 50, 45.5f, 40};
  EXPECT_EQ(OctaveText(bands, 1), "61.3\t60.0\t58.0\t55.0\t50.0\t45.5\t40.0\t") << "63 Hz is not shown";
  EXPECT_EQ(OctaveText(bands, 0), "61\t60\t58\t55\t50\t46\t40\t");
}

// Labels that repeat the duty are compared with literals, since the duty is fixed. Labels that
// show what the selection found are compared with the record by number, so a change in the
// catalogue or the calculation does not break the format checks.
TEST_F(OnePhaseFill, LiquidCoolerShowsTheChosenAlternative) {
  auto rec = Result(TKind::DryCooler);
  // A reference into the record, not a copy: values written through rec further down are seen
  // through v as well.
  const TValintaRec& v = rec->ValintaRec;
  ASSERT_NE(v.Elementti, nullptr);
  rec->ValintaRec.Dp_p = 23456;  // Pa: 23 kPa
  const TResultFill f = FillLJResult(*rec);

  EXPECT_EQ(f.Text("LTyyppi"), rec->TyyppiNimi1);
  // The hint holds the alternative designation. Hint, Text and Visible are optional parts of an
  // entry, so dereferencing one is valid only where the fill has set it.
  EXPECT_EQ(*f.Find("LTyyppi")->Hint, rec->TyyppiNimi2);
  EXPECT_FALSE(rec->TyyppiNimi1.empty());
  EXPECT_EQ(f.Text("LHaluttuTeho"), "30.0 kW");
  // One decimal is printed, so the label may differ from the record by half a step, 0.05. Where
  // the number of digits follows the size of the value, as for the flow and the surface below, the
  // tolerance is 1 % instead.
  EXPECT_NEAR(Lead(f.Text("LTeho")), v.Ptot / 1000, 0.05);
  EXPECT_EQ(f.Text("LT1Haluttu_p"), "40.0 °C");
  EXPECT_EQ(f.Text("LT1_p"), "40.0 °C");
  EXPECT_EQ(f.Text("LT2Haluttu_p"), "35.0 °C");
  EXPECT_NEAR(Lead(f.Text("LT2_p")), v.T2_p - 273.15, 0.05);
  EXPECT_EQ(f.Text("LMax_dp_p"), "< 100 kPa");
  EXPECT_EQ(f.Text("LT_and_RH_1i"), "25.0°C / 40 %");
  EXPECT_NE(f.Text("LT_and_RH_2i").find("°C / "), std::string::npos);
  EXPECT_EQ(f.Text("LValiaine_p"), SubstanceNames2[rec->InputRec.Neste.Aine] + " 35 %");
  EXPECT_NEAR(Lead(f.Text("LqV_p")), v.QV_p * 1000, 0.01 * v.QV_p * 1000);
  EXPECT_EQ(f.Text("LqV_p").substr(f.Text("LqV_p").size() - 4), " l/s");
  // The flow and its caption must carry the same kind of hint, with mass flow, velocity and
  // Reynolds number in this order. A result of 0 from rfind means that the hint begins with the
  // text.
  for (const char* name : {"LqV_p", "LqVCaption_p"}) {
    const std::string hint = *f.Find(name)->Hint;
    EXPECT_EQ(hint.rfind("qm = ", 0), 0U) << hint;
    EXPECT_NE(hint.find(" kg/s, w = "), std::string::npos) << hint;
    EXPECT_NE(hint.find(" m/s, Re = "), std::string::npos) << hint;
  }
  EXPECT_TRUE(*f.Find("LqVCaption_p")->Visible);
  EXPECT_EQ(f.Text("Ldp_p"), "23 kPa");
  EXPECT_EQ(f.Text("LPintaAla").substr(f.Text("LPintaAla").size() - 4), " m^2");
  EXPECT_NEAR(Lead(f.Text("LPintaAla")), v.Elementti->A_o, 0.01 * v.Elementti->A_o);
  // The fin pitch in its short form: code 8 is 2.30 mm in full, code 16
  // 3.08 mm.
  ASSERT_EQ(v.Elementti->FinCode, 8);
  EXPECT_EQ(f.Text("LLamelliJako"), "2.3 mm");
  // Changes the element the record owns, while the fill reads it through ValintaRec.Elementti; the
  // new pitch appears only if both are the same object. The fill has to be run again, because f
  // keeps the texts it was made with.
  rec->Owned.Elementti->FinCode = 16;
  EXPECT_EQ(FillLJResult(*rec).Text("LLamelliJako"), "3.1 mm");
  rec->Owned.Elementti->FinCode = 8;
  EXPECT_GT(Lead(f.Text("LSisaTilavuus")), 0);
  EXPECT_EQ(f.Text("LVesiSuutin"), "No");
  EXPECT_FALSE(*f.Find("LVesis_kaytossa")->Visible);

  // Fans of a dry cooler with its network and operating point.
  EXPECT_EQ(f.Text("LPuhLkm"), std::to_string(v.PuhRec.PuhLkm) + " pcs");
  // PuhTP_qV_tot is the flow of one fan despite its name; the label shows it multiplied by the
  // number of fans.
  EXPECT_NEAR(Lead(f.Text("LIlmavirta")), v.PuhTP_qV_tot * v.PuhRec.PuhLkm, 0.01 * v.PuhTP_qV_tot * v.PuhRec.PuhLkm);
  // The label keeps the ^3^ marks of its unit. Turning them into the font's superscript is the
  // work of SuperscriptCaption, not of the fill.
  EXPECT_EQ(f.Text("LIlmavirta").substr(f.Text("LIlmavirta").size() - 7), " m^3^/s");
  EXPECT_EQ(f.Text("LPuhD"), "Ø" + std::to_string(v.PuhTP_D) + " mm");
  EXPECT_EQ(f.Text("LPuhRpm"), std::to_string(v.PuhTP_RPM) + " rpm");
  EXPECT_EQ(f.Text("LPuhVerkko"), NetworkName(v.PuhTP_Verkko));
  EXPECT_NE(f.Text("LPuhKayttoTilanne"), "") << "rated with a fan model";
}

// The price and the running cost depend on each other and on the option that shows prices, so each
// case checks both labels, and in both windows.
TEST_F(OnePhaseFill, PricesOnAndOffAndAPriceOfZero) {
  struct TCase {
    const char* Name;
    uint8_t PricesOn;
    double Hinta;
    const char* Price;
    const char* RunCost;
  };
  // From the cases: 1234.4 prints whole, and 850.256, being below 1000, with two decimals. The
  // running cost reads energy / total, 500/1700; with a price of zero only the energy part
  // remains, under its own word. With prices switched off both labels are a dash, and this goes
  // before the text for a zero price.
  for (const TCase& c : {TCase{"prices shown", 1, 1234.4, "1234 EUR", "500/1700 EUR"},
                         TCase{"below 1000 with decimals", 1, 850.256, "850.26 EUR", "500/1700 EUR"},
                         TCase{"price zero", 1, 0, "On request", "Energy 500 EUR"},
                         TCase{"prices not shown", 0, 1234.4, "-", "-"},
                         TCase{"not shown, price zero", 0, 0, "-", "-"}}) {
    SCOPED_TRACE(c.Name);
    for (TKind kind : {TKind::DryCooler, TKind::AirCooler}) {
      auto rec = Result(kind);
      rec->DefRec.Optiot.Or_hn = c.PricesOn;
      rec->DefRec.Optiot.Or_val = "EUR";
      // The price and both cost figures are overwritten in the copy, so the expected texts do not
      // depend on what the selection calculated.
      rec->ValintaRec.Hinta = c.Hinta;
      rec->ValintaRec.LCC.EnergyCostPV = 500;
      rec->ValintaRec.LCC.TotalCost = 1700;
      const TResultFill f = kind == TKind::DryCooler ? FillLJResult(*rec) : FillACResult(*rec);
      EXPECT_EQ(f.Text("LHinta"), c.Price);
      EXPECT_EQ(f.Text("LKayttoKust2"), c.RunCost);
    }
  }
}

// Fills one record three times: as selected, then with sound, water spray and an empty note list,
// and last with two notes. Each fill is a new result, so nothing shown in one step carries over to
// the next.
TEST_F(OnePhaseFill, SoundOctavesWaterSprayAndNotesShowOrHideTheirRows) {
  auto rec = Result(TKind::DryCooler);
  {
    const TResultFill f = FillLJResult(*rec);
    EXPECT_EQ(f.Text("LAanitaso"), "--");
    EXPECT_EQ(f.Text("LHavaintopiste"), "--");
    EXPECT_EQ(*f.Find("EdLp_okt")->Text, "");
    EXPECT_EQ(*f.Find("EdLw_okt")->Text, "");
    // An unset Visible is not the same as false: the fill then says nothing about the control,
    // which keeps the state it has in the form's design.
    EXPECT_FALSE(f.Find("EdLp_okt")->Visible.has_value()) << "hidden as designed";
  }
  rec->InputRec.AaniTarkastelu = true;
  rec->InputRec.Lp_HavaintoPisteX = 10;
  rec->InputRec.Lp_HavaintoPisteY = 0;
  rec->InputRec.Lp_HavaintoPisteZ = 0;
  rec->ValintaRec.Lp_a = 44.5;
  // The first band of each list, 70 here and 80 below, must not appear in the texts. The pressure
  // levels print with one decimal (44.25 becomes 44.3) and the power levels whole (60.5 becomes
  // 61).
  rec->ValintaRec.Lp_okt = {70, 44.25f, 43, 42, 41, 40, 39, 38};
  rec->ValintaRec.Lw_okt = {80, 60.5f, 59, 58, 57, 56, 55, 54};
  rec->DefRec.Optiot.Or_SoundOnScreen = 1;
  rec->InputRec.Rakenne.VesiSuuttimet = 1;
  // The selection may have left notes of its own. Without clearing them the rows would not be
  // hidden now, and the count at the end would not be 2.
  rec->ValintaRec.Virheet->Clear();
  {
    const TResultFill f = FillLJResult(*rec);
    EXPECT_EQ(f.Text("LAanitaso"), "45 dB(A)");
    EXPECT_EQ(f.Text("LHavaintopiste"), "(10, 0, 0) m");
    EXPECT_EQ(f.Text("EdLp_okt"), "44.3\t43.0\t42.0\t41.0\t40.0\t39.0\t38.0\t");
    EXPECT_EQ(f.Text("EdLw_okt"), "61\t59\t58\t57\t56\t55\t54\t");
    EXPECT_TRUE(*f.Find("EdLp_okt")->Visible);
    EXPECT_TRUE(*f.Find("EdLw_okt")->Visible);
    EXPECT_TRUE(*f.Find("LVesis_kaytossa")->Visible);
    EXPECT_EQ(f.Text("LVesiSuutin"), "Yes");
    for (const char* name : {"LVaroituksia1", "LVaroituksia2", "BtnNaytaVirheet"})
      EXPECT_FALSE(*f.Find(name)->Visible) << name;
  }
  // The label shows how many notes there are, not their codes: two entries give "2".
  rec->ValintaRec.Virheet->Add(2108);
  rec->ValintaRec.Virheet->Add(2110);
  const TResultFill f = FillLJResult(*rec);
  for (const char* name : {"LVaroituksia1", "LVaroituksia2", "BtnNaytaVirheet"})
    EXPECT_TRUE(*f.Find(name)->Visible) << name;
  EXPECT_EQ(f.Text("LVaroituksia2"), "2");
}

// Both fills run on the same dry cooler record, so a difference in the connection label comes from
// the window's fill and not from the data.
TEST_F(OnePhaseFill, ConnectionCountShowsFromThreeConnectionsOnLiquidCoolersOnly) {
  auto rec = Result(TKind::DryCooler);
  TElementti& e = *rec->ValintaRec.Elementti;
  e.Tukki = std::make_unique<TTukkiJaYhde>();
  e.Tukki->SizeText = "DN50";
  struct TCase {
    int32_t Total;
    const char* LJ;
  };
  for (const TCase& c : {TCase{2, "DN50"}, TCase{3, "3 x DN50"}, TCase{4, "4 x DN50"}}) {
    // Two connections give the bare size and three give "3 x DN50" in the liquid cooler window.
    // The air cooler fill leaves the count out whatever it is.
    e.ConnectionTotal2 = c.Total;
    EXPECT_EQ(FillLJResult(*rec).Text("LYhde"), c.LJ);
    EXPECT_EQ(FillACResult(*rec).Text("LYhde"), "DN50");
  }
  // Without a connection object the size becomes "--", but the count of 4 left by the last case
  // still stands before it.
  e.Tukki.reset();
  EXPECT_EQ(FillLJResult(*rec).Text("LYhde"), "4 x --");
  // With no element there is neither count nor size, and the fill must not follow the null
  // pointer. The element itself stays alive in Owned, from where the pointer is restored below.
  rec->ValintaRec.Elementti = nullptr;
  EXPECT_EQ(FillLJResult(*rec).Text("LYhde"), "--");
  rec->ValintaRec.Elementti = rec->Owned.Elementti.get();
}

// Covers what differs from the liquid cooler window: the choice between two target rows, entries
// this window does not have, and the throw button, which depends on the series.
TEST_F(OnePhaseFill, AirCoolerTargetRowsThrowButtonAndAccessories) {
  auto rec = Result(TKind::AirCooler);
  const TValintaRec& v = rec->ValintaRec;
  struct TCase {
    uint8_t VertTeho;
    const char* Shown;
    const char* Hidden;
  };
  rec->InputRec.Peff_haluttu = 2500;
  // VertTeho decides which target the selection was compared with, and only that row is shown. The
  // values print in kW with two decimals: 3000 W of the duty as 3.00 and the 2500 W set above as
  // 2.50.
  for (const TCase& c : {TCase{0, "LHaluttuPtot", "LHaluttuPeff"}, TCase{1, "LHaluttuPeff", "LHaluttuPtot"}}) {
    rec->InputRec.VertTeho = c.VertTeho;
    const TResultFill f = FillACResult(*rec);
    EXPECT_TRUE(*f.Find(c.Shown)->Visible);
    EXPECT_FALSE(*f.Find(c.Hidden)->Visible);
    EXPECT_EQ(f.Text(c.Shown), c.VertTeho ? "2.50 kW" : "3.00 kW");
  }
  rec->ValintaRec.SHR_i = 0.8763;
  const TResultFill f = FillACResult(*rec);
  EXPECT_NEAR(Lead(f.Text("LPtot")), v.Ptot / 1000, 0.01 * v.Ptot / 1000);
  // Half a step of the last decimal, 0.005, is added to the 1 %, because on a small output the
  // rounding weighs more.
  EXPECT_NEAR(Lead(f.Text("LPeff")), v.Peff / 1000, 0.01 * v.Peff / 1000 + 0.005);
  EXPECT_EQ(f.Text("LSHR_i"), "0.88");
  EXPECT_FALSE(*f.Find("Image_YK")->Visible);
  // A null result means that the fill holds no entry of that name and leaves the control
  // untouched. It differs from an entry with Visible set to false, such as the image above.
  EXPECT_EQ(f.Find("GroupBoxPuhallintiedot"), nullptr) << "fans shown";
  EXPECT_EQ(f.Find("LHavaintopiste"), nullptr);
  EXPECT_EQ(f.Find("EdLp_okt"), nullptr);
  EXPECT_EQ(f.Find("LVesiSuutin"), nullptr);
  EXPECT_EQ(f.Text("LDefrost2"), "");
  EXPECT_FALSE(*f.Find("LDefrost1")->Visible);

  struct TSeries {
    int32_t Series;
    bool Throw;
  };
  // The button belongs to the listed series only. 13 and 46 lie right beside series that have it,
  // so a test by range would fail here.
  for (const TSeries& s : {TSeries{11, true}, TSeries{12, true}, TSeries{16, true}, TSeries{17, true},
                           TSeries{28, true}, TSeries{32, true}, TSeries{44, true}, TSeries{45, true},
                           TSeries{14, false}, TSeries{13, false}, TSeries{46, false}, TSeries{0, false}}) {
    // Only the series number in the copy is changed and no new selection is run, so the button's
    // state follows from this field alone.
    rec->ValintaRec.TuoteSarja = static_cast<uint8_t>(s.Series);
    EXPECT_EQ(*FillACResult(*rec).Find("SBtnHeittokuvio")->Visible, s.Throw) << s.Series;
  }
}

TEST_F(OnePhaseFill, FreeConvectionHidesFansRunningCostAndLeavingAir) {
  auto rec = Result(TKind::FreeConvection);
  // Makes sure that the record really counts as free convection; otherwise the hidden rows checked
  // below would prove nothing.
  ASSERT_TRUE(FreeConvection(*rec));
  const TResultFill f = FillACResult(*rec);
  EXPECT_TRUE(*f.Find("Image_YK")->Visible);
  for (const char* name : {"LKayttoKust1", "LKayttoKust2", "LIlmaUlos", "LT_and_RH_2i", "GroupBoxPuhallintiedot"})
    EXPECT_FALSE(*f.Find(name)->Visible) << name;
  EXPECT_EQ(f.Text("LPuhVerkko"), "-") << "network 6";
  EXPECT_FALSE(*f.Find("SBtnHeittokuvio")->Visible);
}

// Follows the dimension part from the database into the record, then into the labels of both
// windows, and last into the block for the throw pattern. The order matters, since the labels and
// the block take their texts from the part EnsureDimensions has filled in.
TEST_F(OnePhaseFill, DimensionPartIsReadOnceAndGivesTheThrowBlock) {
  for (TKind kind : {TKind::DryCooler, TKind::AirCooler}) {
    auto rec = Result(kind);
    // A fresh copy has no dimension part yet, so whatever is found after the call was put there by
    // it.
    ASSERT_EQ(rec->ValintaRec.Mitat1, nullptr);
    EnsureDimensions(*rec, nullptr);
    ASSERT_NE(rec->ValintaRec.Mitat1, nullptr);
    ASSERT_NE(rec->ValintaRec.Mitat2, nullptr);
    // The record owns the part and the selection data only points to it, so the pointer is valid
    // for as long as the record keeps it.
    EXPECT_EQ(rec->ValintaRec.Mitat1, rec->Owned.Mitat1.get()) << "kept by the record";
    const TOrbisDBMitat1* held = rec->ValintaRec.Mitat1;
    // The second call finds the part in place and must leave the same object there; a new one
    // would make pointers taken earlier invalid.
    EnsureDimensions(*rec, nullptr);
    EXPECT_EQ(rec->ValintaRec.Mitat1, held) << "read once";

    const TOrbisDBMitat1& m1 = *rec->ValintaRec.Mitat1;
    EXPECT_NE(m1.TextA(), MitatEmptyText) << "the sample catalogue gives the length";
    const TResultFill f = kind == TKind::DryCooler ? FillLJDimensions(*rec) : FillACDimensions(*rec);
    EXPECT_EQ(f.Text("LPituus"), "~" + m1.TextA());
    EXPECT_EQ(f.Text("LLeveysH"), m1.TextD());
    EXPECT_EQ(f.Text("LKorkeusH"), m1.TextE());
    EXPECT_EQ(f.Text("LPakkausTilavuus"), m1.TextV() + " m^3");
    EXPECT_EQ(f.Text("LPaino"), rec->ValintaRec.Mitat2->TextM() + " kg");
    const int32_t rows = m1.PValue();
    const int32_t fans = rec->ValintaRec.PuhRec.PuhLkm;
    // With rows known, the label is rows x fans per row, so 6 fans in 2 rows give 6 / 2 = 3 as the
    // second figure. With no rows it falls back to the plain count, which also avoids a division
    // by zero.
    EXPECT_EQ(f.Text("LPuhLkm"), rows > 0 ? m1.TextP() + " x " + std::to_string(fans / rows)
                                          : std::to_string(fans) + " pcs");
    // The dry cooler fill has entries for the water spray and hides them here, as none is in use.
    // The air cooler fill has no such entries at all.
    if (kind == TKind::DryCooler) {
      EXPECT_EQ(f.Text("LLeveysV"), m1.TextB());
      EXPECT_EQ(f.Text("LKorkeusV"), m1.TextC());
      for (const char* name : {"LVesisuutin_qV", "LVesisuutinYhde", "LVesisuutinQVCaption", "LVesisuutinYhdeCaption"})
        EXPECT_FALSE(*f.Find(name)->Visible) << name;
    } else {
      EXPECT_EQ(f.Find("LLeveysV"), nullptr);
      EXPECT_EQ(f.Find("LVesisuutin_qV"), nullptr);
    }

    const THeittoKuvioUnit u = ThrowUnit(*rec);
    const TElementti& e = *rec->ValintaRec.Elementti;
    EXPECT_FLOAT_EQ(u.L, static_cast<float>(e.L));
    EXPECT_FLOAT_EQ(u.b0, static_cast<float>(e.H / 2));
    // The dimension texts are in millimetres and the block wants metres, so a text of "2400"
    // becomes 2.4. The length is read from the bare text, without the "~" its label puts in front.
    EXPECT_FLOAT_EQ(u.Lu, static_cast<float>(std::strtod(m1.TextA().c_str(), nullptr) / 1000));
    EXPECT_FLOAT_EQ(u.Hu, static_cast<float>(std::strtod(m1.TextE().c_str(), nullptr) / 1000));
    EXPECT_FLOAT_EQ(u.Wu, static_cast<float>(std::strtod(m1.TextD().c_str(), nullptr) / 1000));
    EXPECT_GT(u.Lu, 0);
    EXPECT_FLOAT_EQ(u.T1, static_cast<float>(rec->InputRec.T1_i));
    // Tr takes the same temperature as T1, the entering air of the duty.
    EXPECT_FLOAT_EQ(u.Tr, u.T1);
    EXPECT_FLOAT_EQ(u.T2, static_cast<float>(rec->ValintaRec.T2_i));
    EXPECT_FLOAT_EQ(u.u0, static_cast<float>(rec->ValintaRec.PuhTP_dp_kenno));
    EXPECT_EQ(u.Designation, rec->TyyppiNimi1 + "-K") << "the full designation with the throw pattern's suffix";
  }
}

TEST_F(OnePhaseFill, ThrowBlockOfAUnitWithoutDimensionsAndALongDesignation) {
  auto rec = Result(TKind::AirCooler);
  // The 300 characters and the suffix "-K" would make 302; the designation in the block must stop
  // at 255.
  rec->TyyppiNimi1 = std::string(300, 'A');
  auto m = std::make_unique<TOrbisDBMitat1>();
  rec->Owned.Mitat1 = std::move(m);
  // Taken from Owned because m is null after the move. Nothing is read from the database here: the
  // part is in its default state, where the length text is "--" and strtod finds no number in it.
  rec->ValintaRec.Mitat1 = rec->Owned.Mitat1.get();
  const THeittoKuvioUnit u = ThrowUnit(*rec);
  EXPECT_EQ(u.Lu, 0) << "\"--\" counts as 0";
  EXPECT_EQ(u.Designation.size(), 255U);
}

// ---------------------------------------------------------------------------
// The print command.

class TLoggedSteps : public TResultPrintSteps {
 public:
  // Stands for the dialog before printing: it hands over the prepared choices, and a result of
  // false means that the user cancelled. It writes to the log directly and not through Step, so
  // FailAt cannot make it throw.
  bool BeforePrint(TPrintChoices& c) override {
    Log.push_back("before-print");
    c = Choices;
    return Ok;
  }
  void SetBusy(bool busy) override { Step(busy ? "busy" : "ready"); }
  void OpenProgress() override { Step("progress"); }
  void CloseProgress() override { Step("progress closed"); }
  void OpenPrintForm() override { Step("print form"); }
  void PrintDataSheet() override { Step("data sheet"); }
  void PrintRemarksSheet() override { Step("remarks sheet"); }
  void ClosePrintForm() override { Step("print form closed"); }
  void PrintDrawingSheet() override { Step("drawing sheet"); }

  // Logs first and throws afterwards, so a failing step still appears in the log and the steps
  // that follow it show how the command cleaned up.
  void Step(const std::string& s) {
    Log.push_back(s);
    if (s == FailAt) throw std::runtime_error("printer failed at " + s);
  }

  TPrintChoices Choices;
  bool Ok = true;
  std::string FailAt;
  std::vector<std::string> Log;
};

// Compares the complete log of each run, which checks the order of the steps as well as that what
// was opened is closed again, also after an exception.
TEST(ResultPrint, RunsTheChosenSheetsAndComesBackOnEveryPath) {
  using L = std::vector<std::string>;
  struct TCase {
    const char* Name;
    TPrintChoices Choices;
    bool Ok;
    const char* FailAt;
    L Log;
  };
  // The flags stand in the order data sheet, drawing, remarks, which is not the order of printing:
  // the remarks come before the drawing, as both use the print form and the drawing does not.
  const TPrintChoices all{true, true, true};
  // The rule behind the expected logs: a thing is closed only if it was opened. If the print form
  // cannot be made there is no "print form closed", and if the progress window fails there is no
  // "progress closed", but "ready" follows every "busy". After a failed data sheet the remaining
  // sheets are left out.
  for (const TCase& c : {
           TCase{"cancelled", all, false, "", L{"before-print"}},
           TCase{"all three", all, true, "",
                 L{"before-print", "busy", "progress", "print form", "data sheet", "remarks sheet",
                   "print form closed", "drawing sheet", "progress closed", "ready"}},
           TCase{"drawing only: no print form", {false, true, false}, true, "",
                 L{"before-print", "busy", "progress", "drawing sheet", "progress closed", "ready"}},
           TCase{"remarks only", {false, false, true}, true, "",
                 L{"before-print", "busy", "progress", "print form", "remarks sheet", "print form closed",
                   "progress closed", "ready"}},
           TCase{"data sheet fails", all, true, "data sheet",
                 L{"before-print", "busy", "progress", "print form", "data sheet", "print form closed",
                   "progress closed", "ready"}},
           TCase{"print form cannot be made", all, true, "print form",
                 L{"before-print", "busy", "progress", "print form", "progress closed", "ready"}},
           TCase{"drawing fails", all, true, "drawing sheet",
                 L{"before-print", "busy", "progress", "print form", "data sheet", "remarks sheet",
                   "print form closed", "drawing sheet", "progress closed", "ready"}},
           TCase{"progress window fails", all, true, "progress", L{"before-print", "busy", "progress", "ready"}},
       }) {
    SCOPED_TRACE(c.Name);
    TLoggedSteps steps;
    steps.Choices = c.Choices;
    steps.Ok = c.Ok;
    steps.FailAt = c.FailAt;
    // A failing step must reach the caller as an exception, so the clean-up may not swallow it.
    // Otherwise the command returns what BeforePrint returned, false when cancelled.
    if (*c.FailAt) {
      EXPECT_THROW(RunResultPrint(steps), std::runtime_error);
    } else {
      EXPECT_EQ(RunResultPrint(steps), c.Ok);
    }
    // Also reached after a caught exception, so the clean-up steps of the failing cases are
    // compared too.
    EXPECT_EQ(steps.Log, c.Log);
  }
}

}  // namespace
