// The one-phase selection window's rules without the window: fields stored
// by tag, the temperature order, the engine of a mode, the list lines, the
// mode of an opened case and the printed list.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "../../foundation/tests/TableTextSource.h"
#include "NumEditRules.h"
#include "PElem.h"
#include "PEnergy1.h"
#include "PLCSelF1Rules.h"
#include "PUIGlob.h"
#include "RecordingCanvas.h"
#include "platform/Locale.h"

using namespace lcsel;

namespace {

constexpr double K = 273.15;

TInputRec Temperatures(double t1_i, double t1_p, double t2_p) {
  TInputRec in;
  in.T1_i = t1_i + K;
  in.T1_p = t1_p + K;
  in.T2_p_haluttu = t2_p + K;
  return in;
}

// A liquid-cooler alternative as an engine stores it.
struct TSampleRec {
  TSampleRec() {
    element = CreateElementti(etY1_CA, 1, 0.0);
    element->SetGeometry(12, 4, 1.0, 4, 0, 0, 25, false);
    element->SetTubesPerCircuit(4);  // 48 tubes in 12 circuits
    rec.Elementti = element.get();
    rec.Virheet = &notes;
    rec.TyyppiStr = "LJK 063-4";
    rec.Ptot = 48765;
    rec.Peff = 12345;
    rec.T2_p = 35.04 + K;
    rec.QV_p = 0.002345;
    rec.Dp_p = 23456;
    rec.Lp_a = 47.4;
    rec.Hinta = 12345.6;
    rec.LCC.TotalCost = 98765;
    rec.LCC.EnergyCostPV = 4321;
  }
  std::unique_ptr<TElementti> element;
  TErrorList notes;
  TValintaRec rec;
};

}  // namespace

TEST(OnePhaseWindowRules, TemperatureOrderGivesTheErrorAndTheFieldToFocus) {
  struct Case {
    int32_t mode;
    double t1_i, t1_p, t2_p;
    int32_t error, focus;
  } cases[] = {
      {0, 27, 27, 20, 10, TagT1_i},   // fluid not above the air
      {0, 25, 40, 40, 12, TagT1_p},   // fluid not cooled
      {0, 25, 40, 25, 14, TagT2_p},   // fluid outlet not above the air
      {0, 25, 40, 30, 0, 0},
      {1, 20, 20, 25, 11, TagT1_i},   // fluid not below the air
      {1, 20, -2, -6, 13, TagT1_p},   // fluid not warmed
      {1, -2, -6, -2, 15, TagT2_p},   // air inlet not above the fluid outlet
      {2, 2, -8, -4, 0, 0},
  };
  for (const Case& c : cases) {
    const TTemperatureCheck check = CheckTemperatures(c.mode, Temperatures(c.t1_i, c.t1_p, c.t2_p));
    EXPECT_EQ(check.Error, c.error) << c.mode << " " << c.t1_i << " " << c.t1_p << " " << c.t2_p;
    EXPECT_EQ(check.FocusTag, c.focus);
  }
}

TEST(OnePhaseWindowRules, StoringAFieldConvertsToTheRecordsUnits) {
  TInputRec in;
  StoreField(TagCapacity, 25.5, in);
  EXPECT_DOUBLE_EQ(in.Ptot_haluttu, 25500);
  EXPECT_DOUBLE_EQ(in.Peff_haluttu, -1);
  // A sensible duty: the total becomes "not given" and the engines take the
  // sensible capacity.
  in.VertTeho = 1;
  StoreField(TagCapacity, 12, in);
  EXPECT_DOUBLE_EQ(in.Peff_haluttu, 12000);
  EXPECT_DOUBLE_EQ(in.Ptot_haluttu, -1);
  EXPECT_DOUBLE_EQ(FieldValue(TagCapacity, in), 12);

  StoreField(TagT1_i, 25, in);
  StoreField(TagT1_p, -6, in);
  StoreField(TagT2_p, -2.5, in);
  StoreField(TagRH1_i, 44.5, in);  // integer field: half to even
  StoreField(TagMax_Lp, 55.6, in);
  StoreField(TagConcentration, 35, in);
  EXPECT_DOUBLE_EQ(in.T1_i, 298.15);
  EXPECT_DOUBLE_EQ(in.T1_p, 267.15);
  EXPECT_DOUBLE_EQ(in.T2_p_haluttu, 270.65);
  EXPECT_DOUBLE_EQ(in.RH1_i, 44);
  EXPECT_DOUBLE_EQ(in.Max_Lp, 56);
  EXPECT_DOUBLE_EQ(in.Neste.Konsentraatio, 35);

  struct Unit {
    uint8_t unit;
    double pa;
  } units[] = {{0, 50000}, {1, 50000000}, {2, 5000000}};
  for (const Unit& u : units) {
    in.DpYksikko_p = u.unit;
    StoreField(TagMax_dp_p, 50, in);
    EXPECT_DOUBLE_EQ(in.Max_dp_p, u.pa) << int(u.unit);
    // The field shows what it stored, in its own unit.
    EXPECT_DOUBLE_EQ(FieldValue(TagMax_dp_p, in), 50) << int(u.unit);
  }
  in.DpYksikko_p = 3;
  try {
    StoreField(TagMax_dp_p, 50, in);
    FAIL() << "an unknown unit must be refused";
  } catch (const EInternalError& e) {
    EXPECT_STREQ(e.what(), "KD- I-error: Illegal \"3\" in TFormLJValinta1.EdNum_Exit in module PLCSelF1.");
  }
  EXPECT_DOUBLE_EQ(in.Max_dp_p, 5000000);
  // 60 kPa read in each unit.
  in.Max_dp_p = 60000;
  const double shown[] = {60, 0.06, 0.6};
  for (uint8_t unit = 0; unit < 3; ++unit) {
    in.DpYksikko_p = unit;
    EXPECT_DOUBLE_EQ(FieldValue(TagMax_dp_p, in), shown[unit]) << int(unit);
  }
}

TEST(OnePhaseWindowRules, FluidListAndConcentrationFollowTheModeAndCode) {
  EXPECT_EQ(FluidCodes(0), (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 22, 23, 24, 26, 28, 29, 0}));
  EXPECT_EQ(FluidCodes(1), (std::vector<int32_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0}));
  EXPECT_EQ(FluidCodes(2), FluidCodes(1));

  const TConcentrationField kept = ConcentrationField(8, 1.2);
  EXPECT_TRUE(kept.Enabled && kept.FloatEdit);
  EXPECT_DOUBLE_EQ(kept.Value, 1.2);
  EXPECT_EQ(kept.Digits, 3);
  EXPECT_DOUBLE_EQ(ConcentrationField(8, 35).Value, 1.15);  // a mass share is no density
  const TConcentrationField glycol = ConcentrationField(3, 35);
  EXPECT_TRUE(glycol.Enabled);
  EXPECT_FALSE(glycol.FloatEdit);
  EXPECT_DOUBLE_EQ(glycol.Max, 100);
  EXPECT_DOUBLE_EQ(glycol.Value, 35);
  const TConcentrationField water = ConcentrationField(2, 35);
  EXPECT_FALSE(water.Enabled);
  EXPECT_DOUBLE_EQ(water.Value, 0);
}

TEST(OnePhaseWindowRules, EngineFollowsModeAndMethodAndRefusesOthers) {
  EXPECT_EQ(EngineKindOf(0, 0), TEngineKind::LiquidConstantCapacity);
  EXPECT_EQ(EngineKindOf(0, 1), TEngineKind::LiquidConstantFlow);
  EXPECT_EQ(EngineKindOf(1, 1), TEngineKind::AirCoolerConstantFlow);
  EXPECT_EQ(EngineKindOf(2, 1), TEngineKind::FreeConvection);
  struct Bad {
    int32_t mode, method;
    const char* text;
  } bad[] = {
      {0, 2, "KD- I-error: Illegal \"2\" in TFormLJValinta1.SBtnValitseClick in module PLCSelF1."},
      {1, 0, "KD- I-error: Illegal \"0\" in TFormLJValinta1.SBtnValitseClick in module PLCSelF1."},
      {2, 0, "KD- Internal error: Illegal \"0\" in TFormLJValinta1.SBtnValitseClick in module PLCSelF1."},
  };
  for (const Bad& b : bad) {
    try {
      EngineKindOf(b.mode, b.method);
      ADD_FAILURE() << b.mode << " " << b.method;
    } catch (const EInternalError& e) {
      EXPECT_STREQ(e.what(), b.text);
    }
  }
}

TEST(OnePhaseWindowRules, ListLineColumns) {
  // The names and units without their wordings.
  struct TNoWordings {
    TNoWordings() { SetTextLookup([](int32_t) { return std::string(); }); }
    ~TNoWordings() { SetTextLookup(nullptr); }
  } noWordings;
  platform::SetDecimalSeparator('.');
  TSampleRec s;
  TInputRec in;
  TDefRec def;
  def.Optiot.Or_hn = 1;
  // Type padded to 19, "(12)" centred in 7 (the larger half before), a
  // blank, then capacity (5), T2 (6), flow (4), dp (4), sound (4) with the
  // blanks after each, and the price in a budget of 5 digits in 8.
  EXPECT_EQ(ListLine(0, in, def, s.rec, 0), "LJK 063-4            (12)   48.8   35.0  2.35  23.5    47    12346");
  // Sensible duty: the sensible capacity; free convection has no sound.
  in.VertTeho = 1;
  EXPECT_EQ(ListLine(2, in, def, s.rec, 0), "LJK 063-4            (12)   12.3   35.0  2.35  23.5     -    12346");
  in.VertTeho = 0;
  // Prices hidden, or no price: "--"; the cost columns by price mode. The
  // price column starts after 26 + 1 + 6 + 8 + 6 + 6 + 5 = 58 characters.
  def.Optiot.Or_hn = 0;
  EXPECT_EQ(ListLine(0, in, def, s.rec, 0).substr(58), "      --");
  def.Optiot.Or_hn = 1;
  s.rec.Hinta = 0;
  EXPECT_EQ(ListLine(0, in, def, s.rec, 0).substr(58), "      --");
  EXPECT_EQ(ListLine(0, in, def, s.rec, 1).substr(58), "   98765");
  EXPECT_EQ(ListLine(0, in, def, s.rec, 2).substr(58), "    4321");
  // A long designation takes the element's column; the longest one a
  // record stores (26 characters) keeps a blank before the capacity.
  s.rec.TyyppiStr = "LJK 063-4-HV-ABCDEFGH";
  EXPECT_EQ(ListLine(0, in, def, s.rec, 1).substr(0, 27), "LJK 063-4-HV-ABCDEFGH      ");
  EXPECT_EQ(ListLine(0, in, def, s.rec, 1).size(), 66u);
  s.rec.TyyppiStr = "WCAE-WCA 2-4R-2-W914-L1010";
  EXPECT_EQ(ListLine(0, in, def, s.rec, 1).substr(0, 32), "WCAE-WCA 2-4R-2-W914-L1010  48.8");
  try {
    ListLine(0, in, def, s.rec, 3);
    FAIL();
  } catch (const EInternalError& e) {
    EXPECT_STREQ(e.what(), "KD - Internal error 101 in PLCSelF1.");
  }
}

TEST(OnePhaseWindowRules, PriceColumnIsTheFirstCostSortKind) {
  TDefRec def;
  def.Laj_tapa1 = 5, def.Laj_tapa2 = 2, def.Laj_tapa3 = 1;
  EXPECT_EQ(PriceColumnMode(def), 2);
  def.Laj_tapa1 = 1;
  EXPECT_EQ(PriceColumnMode(def), 1);
  def.Laj_tapa1 = 3, def.Laj_tapa2 = 6, def.Laj_tapa3 = 7;
  EXPECT_EQ(PriceColumnMode(def), 0);
}

TEST(OnePhaseWindowRules, SavedCaseOpensInTheWindowOfItsProductKind) {
  struct Case {
    uint8_t prosessi;
    int32_t windowMode;
    int32_t mode;
  } cases[] = {
      {0, 1, 0}, {2, 2, 0},
      // An indirect air cooler opens in mode 1 and a free-convection cooler
      // in mode 2, from whichever window.
      {1, 0, 1}, {1, 2, 1}, {6, 0, 2}, {6, 1, 2}, {7, 1, 2}, {3, 2, 1},
  };
  for (const Case& c : cases) {
    TInputRec in;
    in.Prosessi = c.prosessi;
    EXPECT_EQ(ModeOfOpenedCase(c.windowMode, in, false), c.mode) << int(c.prosessi) << " " << c.windowMode;
  }
  // A liquid coil: a liquid cooler when the air is the warmest.
  TInputRec coil = Temperatures(30, 20, 25);
  coil.Prosessi = 5;
  EXPECT_EQ(ModeOfOpenedCase(1, coil, false), 0);
  coil.T1_i = 10 + K;
  EXPECT_EQ(ModeOfOpenedCase(0, coil, false), 1);
  // Each save kind opens again in its own mode.
  for (int32_t mode = 0; mode < 3; ++mode) {
    TInputRec in;
    in.Prosessi = SaveKindOfMode(mode).Prosessi;
    for (int32_t window = 0; window < 3; ++window) EXPECT_EQ(ModeOfOpenedCase(window, in, false), mode);
  }
  TInputRec bad;
  bad.Prosessi = 8;
  EXPECT_THROW(ModeOfOpenedCase(0, bad, false), EInternalError);
  try {
    ModeOfOpenedCase(0, bad, true);
  } catch (const EInternalError& e) {
    EXPECT_STREQ(e.what(), "KD - Internal error 1 in TFormLJValinta1.SelaaKDnumeroita1Click() in PLCSelF1");
  }
  EXPECT_THROW(SaveKindOfMode(3), EInternalError);
}

TEST(OnePhaseWindowRules, AccessoryDialogOnlyForColdAirCoolersWithoutDefrost) {
  TInputRec cold = Temperatures(0, -5, -2);
  EXPECT_TRUE(AccessoryDialogFirst(1, cold));
  EXPECT_TRUE(AccessoryDialogFirst(2, cold));
  EXPECT_FALSE(AccessoryDialogFirst(0, cold));
  TInputRec withDefrost = cold;
  withDefrost.Rakenne.LohkoSulatus = 2;
  EXPECT_FALSE(AccessoryDialogFirst(1, withDefrost));
  withDefrost = cold;
  withDefrost.Rakenne.AllasSulatus = 1;
  EXPECT_FALSE(AccessoryDialogFirst(2, withDefrost));
  EXPECT_FALSE(AccessoryDialogFirst(1, Temperatures(20, -3.0 + 0.0001, 2)));  // 270.1501 K
}

TEST(OnePhaseWindowRules, CopyingAllLinesStopsAbove819) {
  EXPECT_NO_THROW(CheckCopyAll(819));
  try {
    CheckCopyAll(820);
    FAIL();
  } catch (const EKDGeneralError& e) {
    EXPECT_EQ(e.ErrNum, 9003);
  }
}

TEST(OnePhaseWindowRules, EditedRunningCostBecomesTheKindsDefault) {
  const TLCCParams high = DefEnergyHighUse, low = DefEnergyLowUse;
  TLCCParams edited = high;
  edited.EnergyPrice = 0.5f;
  edited.UtilizationDegree = 33;
  StoreEnergyDefaults(1, edited);
  EXPECT_FLOAT_EQ(DefEnergyHighUse.UtilizationDegree, 33);
  EXPECT_FLOAT_EQ(DefEnergyLowUse.EnergyPrice, 0.5f);
  EXPECT_FLOAT_EQ(DefEnergyLowUse.UtilizationDegree, low.UtilizationDegree);
  DefEnergyHighUse = high;
  DefEnergyLowUse = low;
  StoreEnergyDefaults(0, edited);
  EXPECT_FLOAT_EQ(DefEnergyLowUse.UtilizationDegree, 33);
  EXPECT_FLOAT_EQ(DefEnergyHighUse.UtilizationDegree, high.UtilizationDegree);
  DefEnergyHighUse = high;
  DefEnergyLowUse = low;
}

namespace {

// The printed list's texts as the language database's sources word them.
void BindPrintedListTexts(TTextBindingScope& binding) {
  for (const char* file : {"selwindow1.tsv", "selwindow2b.tsv", "preloaded.tsv", "units.tsv"})
    EXPECT_TRUE(binding.Source->AddFile(kdtest::SourceDir() + "/data/lang/" + file)) << file;
}

}  // namespace

TEST(OnePhaseWindowRules, PrintedListStatesTheDutyAsEnteredInTheLanguageOfTheRun) {
  // Each language's lines worked out from the wordings of its sources: the
  // duty of 5 kW sensible, air at -1 °C and 85 %, ethylene glycol 35 % from
  // -6 to -2 °C, 50 kPa, no sound check and then 45 dB(A) at (10, 0, 0).
  struct Case {
    const char* param;
    const char* glycol;  // the substance name the start-up preloads
    std::vector<std::string> lines;
    const char* soundLine;
    std::vector<std::array<std::string, 2>> headings;
  };
  const Case cases[] = {
      {"", "Ethylene glycol",
       {"Required capacity: 5.00 kW", "Entering air: -1.0 °C / 85 %", "Fluid: Ethylene glycol / concentration 35 %",
        " -temperatures: -6.0/-2.0 °C", " -max. pressure drop: 50.0 kPa", "No sound check!"},
       "Max. allowed sound level: 45 dB(A) at point (10, 0, 0) m",
       {{"Unit type", ""}, {"Circ.", "S/N"}, {"Cap.", "[kW]"}, {"Fluid", "T2 [°C]"}, {"Fluid", "[l/s]"},
        {"Fluid", "dp [kPa]"}, {"Sound", "[dB(A)]"}, {"Price", "[EUR]"}}},
      // The printed list's own Finnish wording.
      {"/Finnish", "Etyleeniglykoli",
       {"Haluttu teho: 5.00 kW", "Tuleva ilma: -1.0 °C / 85 %", "Liuos: Etyleeniglykoli / seossuhde 35 %",
        " -lämpötilat: -6.0/-2.0 °C", " -maksimi painehäviö: 50.0 kPa", "Ei äänitarkastelua!"},
       "Suurin sallittu melutaso: 45 dB(A) pisteessä (10, 0, 0) m",
       {{"Laitetyyppi", ""}, {"Putk.", "S/N"}, {"Teho", "[kW]"}, {"Liuos", "T2 [°C]"}, {"Liuos", "[l/s]"},
        {"Liuos", "dp [kPa]"}, {"Äänit.", "[dB(A)]"}, {"Hinta", "[EUR]"}}},
      {"/Swedish", "Etylenglykol",
       {"Önskad effekt: 5.00 kW", "Inkommande luft: -1.0 °C / 85 %", "Vätska: Etylenglykol / koncentration 35 %",
        " -temperaturer: -6.0/-2.0 °C", " -max. tryckfall: 50.0 kPa", "Ingen ljudkontroll!"},
       "Högsta tillåtna ljudnivå: 45 dB(A) i punkten (10, 0, 0) m",
       {{"Aggregattyp", ""}, {"Kretsn.", "S/N"}, {"Kap.", "[kW]"}, {"Vätska", "T2 [°C]"},
        {"Vätska", "[l/s]"}, {"Vätska", "dp [kPa]"}, {"Ljud", "[dB(A)]"}, {"Pris", "[EUR]"}}},
      {"/Russian", "Этиленгликоль",
       {"Требуемая мощность: 5.00 кВт", "Входящий воздух: -1.0 °C / 85 %",
        "Жидкость: Этиленгликоль / концентрация 35 %", " -температуры: -6.0/-2.0 °C",
        " -макс. потеря давления: 50.0 кПа", "Без проверки шума!"},
       "Макс. допустимый уровень шума: 45 дБ(А) в точке (10, 0, 0) м",
       {{"Тип аппарата", ""}, {"Конт.", "S/N"}, {"Мощн.", "[кВт]"}, {"Жидк.", "T2 [°C]"},
        {"Жидк.", "[л/с]"}, {"Жидк.", "dp [кПа]"}, {"Шум", "[дБ(А)]"}, {"Цена", "[EUR]"}}},
  };
  platform::SetDecimalSeparator('.');
  const std::string savedGlycol = SubstanceNames[3];
  for (const Case& c : cases) {
    SCOPED_TRACE(*c.param ? c.param : "English");
    TTextBindingScope binding(c.param);
    BindPrintedListTexts(binding);
    SubstanceNames[3] = c.glycol;
    TInputRec in = Temperatures(-1, -6, -2);
    in.VertTeho = 1;
    in.Peff_haluttu = 5000;
    in.Ptot_haluttu = -1;
    in.KosteusYks1_i = 1;
    in.RH1_i = 85;
    in.Neste.Aine = 3;
    in.Neste.Konsentraatio = 35;
    in.Max_dp_p = 50000;
    in.AaniTarkastelu = false;
    EXPECT_EQ(PrintedInputLines(in), c.lines);  // the sensible duty, not -0.001 kW
    in.AaniTarkastelu = true;
    in.Max_Lp = 45;
    in.Lp_HavaintoPisteX = 10;
    const std::vector<std::string> withSound = PrintedInputLines(in);
    ASSERT_GE(withSound.size(), 6u);
    EXPECT_EQ(withSound[5], c.soundLine);
    EXPECT_EQ(PrintedHeadings("[EUR]"), c.headings);
  }
  SubstanceNames[3] = savedGlycol;
}

TEST(OnePhaseWindowRules, PrintedListPutsOneLinePerRecordInTheDevicesCmGrid) {
  platform::SetDecimalSeparator('.');
  TTextBindingScope binding;
  BindPrintedListTexts(binding);
  TInputRec in = Temperatures(-1, -6, -2);
  in.Ptot_haluttu = 5000;
  TSampleRec a, b;
  TValintaList list;
  list.Add(a.rec);
  list.Add(b.rec);
  TRecordingPrinter printer(4960, 7016, 600, 600);
  printer.BeginDoc();
  PaintSelectionList(printer, {&in, &list, false, "16.12.2026 12:00", "[EUR]"});
  printer.EndDoc();
  std::vector<std::string> texts;
  for (const auto& op : printer.Recording().Texts()) texts.push_back(op.Text);
  auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
  EXPECT_TRUE(has("Selection list"));
  EXPECT_TRUE(has("Kaldora v.4.3 / LC-1.3 (20-Jun-2005)"));
  EXPECT_TRUE(has("Required capacity: 5.00 kW"));
  EXPECT_TRUE(has("1. INPUT DATA"));
  EXPECT_TRUE(has("2. ALTERNATIVES"));
  EXPECT_TRUE(has("[EUR]"));
  EXPECT_TRUE(has("1. LJK 063-4"));
  EXPECT_TRUE(has("2. LJK 063-4"));
  EXPECT_TRUE(has("12/4"));
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "--"), 2);  // prices hidden
  // The second record sits one line below the first, in the device's cm grid.
  const auto ops = printer.Recording().Texts();
  auto at = [&](const std::string& t) {
    return std::find_if(ops.begin(), ops.end(), [&](const auto& op) { return op.Text == t; });
  };
  EXPECT_GT(at("2. LJK 063-4")->Rect.Top, at("1. LJK 063-4")->Rect.Top);
  EXPECT_EQ(at("1. LJK 063-4")->Rect.Left, 354);  // 1.5 cm at 236 pixels per cm
  EXPECT_EQ(at("12/4")->Rect.Left, 354 + 4 * 236);
}

TEST(PrintedList, ALongListGoesOnOverPagesAndLosesNoRecord) {
  // A4 at 600 dpi: 7016 pixels high, 236 a cm; the margins are 1.5 cm
  // (354 pixels), so the lines end at 7016 - 354 = 6662. A list line steps
  // 1.35 x 83 = 112 pixels: 60 records need more than the first page.
  TTextBindingScope binding;
  BindPrintedListTexts(binding);
  TInputRec in;
  in.Ptot_haluttu = 5000;
  TSampleRec sample;
  TValintaList list;
  constexpr int32_t records = 60;
  for (int32_t i = 0; i < records; ++i) list.Add(sample.rec);
  TRecordingPrinter printer(4960, 7016, 600, 600);
  printer.BeginDoc();
  PaintSelectionList(printer, {&in, &list, false, "16.12.2026 12:00", "[EUR]"});
  printer.EndDoc();
  const auto ops = printer.Recording().Texts();
  int32_t lastPage = 0;
  for (const TCanvasOp& op : ops) {
    EXPECT_GE(op.Rect.Top, 354) << op.Text << " on page " << op.Page;
    EXPECT_LE(op.Rect.Bottom, 6662) << op.Text << " on page " << op.Page;
    lastPage = std::max(lastPage, op.Page);
  }
  EXPECT_EQ(lastPage, 1) << "the records go on on a second page";
  // Every record once, in order, the numbering going on over the pages;
  // every page's records under that page's column headings.
  int32_t previousPage = 0, previousTop = 0;
  for (int32_t n = 1; n <= records; ++n) {
    const std::string line = std::to_string(n) + ". LJK 063-4";
    ASSERT_EQ(std::count_if(ops.begin(), ops.end(), [&](const auto& op) { return op.Text == line; }), 1) << line;
    const auto op = std::find_if(ops.begin(), ops.end(), [&](const auto& o) { return o.Text == line; });
    EXPECT_TRUE(op->Page > previousPage || (op->Page == previousPage && op->Rect.Top > previousTop)) << line;
    previousPage = op->Page;
    previousTop = op->Rect.Top;
  }
  // Each page names itself among two; the second starts with the list's
  // title, its date and the input lines run together on one line, above
  // its headings, without the first page's version line and sections.
  auto onPage = [&](int32_t page, const std::string& text) {
    return std::find_if(ops.begin(), ops.end(), [&](const auto& op) { return op.Page == page && op.Text == text; });
  };
  EXPECT_NE(onPage(0, "Page 1 of 2"), ops.end());
  EXPECT_NE(onPage(1, "Page 2 of 2"), ops.end());
  for (const char* text : {"Selection list", "Printed: 16.12.2026 12:00"}) {
    ASSERT_NE(onPage(1, text), ops.end()) << text;
    EXPECT_LT(onPage(1, text)->Rect.Bottom, onPage(1, "Unit type")->Rect.Top) << text;
  }
  const std::string input = "Required capacity: 5.00 kW; Entering air: ";
  const auto shortInput = std::find_if(ops.begin(), ops.end(), [&](const auto& op) {
    return op.Page == 1 && op.Text.rfind(input, 0) == 0 && op.Text.find("; Fluid: ") != std::string::npos;
  });
  ASSERT_NE(shortInput, ops.end()) << "the input lines in short";
  EXPECT_LT(shortInput->Rect.Bottom, onPage(1, "Unit type")->Rect.Top);
  EXPECT_EQ(onPage(1, "Kaldora v.4.3 / LC-1.3 (20-Jun-2005)"), ops.end());
  EXPECT_EQ(onPage(1, "1. INPUT DATA"), ops.end());
  for (int32_t page = 0; page <= lastPage; ++page) {
    const auto heading = std::find_if(ops.begin(), ops.end(), [&](const auto& op) {
      return op.Page == page && op.Text == "Unit type";
    });
    ASSERT_NE(heading, ops.end()) << "the headings on page " << page;
    for (const TCanvasOp& op : ops) {
      if (op.Page == page && op.Text.find(". LJK 063-4") != std::string::npos) {
        EXPECT_GT(op.Rect.Top, heading->Rect.Bottom) << op.Text;
      }
    }
  }
}

TEST(PrintedList, EveryTextKeepsClearOfTheOthersAndALongTypeCodeOfTheNextColumn) {
  TTextBindingScope binding;
  BindPrintedListTexts(binding);
  TInputRec in;
  in.Ptot_haluttu = 5000;
  TSampleRec shortCode, longCode;
  longCode.rec.TyyppiStr = "NZGE-NZG 2-25-7-2-Z254-G55-H-2-1/230/50-R 3/4-K";
  TValintaList list;
  list.Add(shortCode.rec);
  list.Add(longCode.rec);
  TRecordingPrinter printer(4960, 7016, 600, 600);
  printer.BeginDoc();
  PaintSelectionList(printer, {&in, &list, true, "16.12.2026 12:00", "[%]"});
  printer.EndDoc();
  const auto ops = printer.Recording().Texts();
  for (size_t i = 0; i < ops.size(); ++i)
    for (size_t j = i + 1; j < ops.size(); ++j) {
      const TRect& a = ops[i].Rect;
      const TRect& b = ops[j].Rect;
      const bool apart = a.Right <= b.Left || b.Right <= a.Left || a.Bottom <= b.Top || b.Bottom <= a.Top;
      EXPECT_TRUE(apart) << '"' << ops[i].Text << "\" over \"" << ops[j].Text << '"';
    }
  // The version line once, with its tag and date once; the long code at
  // plain 10 as every text of the line, on its row's baseline, before the
  // circuits column.
  const auto find = [&](const std::string& t) {
    return std::find_if(ops.begin(), ops.end(), [&](const auto& op) { return op.Text == t; });
  };
  ASSERT_NE(find("Kaldora v.4.3 / LC-1.3 (20-Jun-2005)"), ops.end());
  const auto code = find("2. " + longCode.rec.TyyppiStr.Str());
  const auto circuits = std::find_if(code, ops.end(), [](const auto& op) { return op.Text == "12/4"; });
  ASSERT_NE(code, ops.end());
  ASSERT_NE(circuits, ops.end());
  EXPECT_LT(code->Rect.Right, circuits->Rect.Left);
  EXPECT_EQ(code->Font.Height, circuits->Font.Height);
  const auto ascent = [](const TCanvasOp& op) { return static_cast<int32_t>(std::nearbyint(-op.Font.Height * 0.8)); };
  EXPECT_EQ(code->Rect.Top + ascent(*code), circuits->Rect.Top + ascent(*circuits));
}

TEST(PrintedList, EveryDesignationPrintsAtOneSize) {
  // On the recording canvas a character is half its height wide: plain 10
  // is 83 pixels high at 600 dpi, 41.5 wide a character (rounded to whole
  // pixels in a text's width). The designation column is 4 cm (944 pixels
  // at 236 a cm), a blank 42 wide and the gap between columns two blanks,
  // 84; the price column starts at 14 cm.
  struct Case {
    const char* what;
    int32_t pageWidth;
    const char* longCode;
    bool plainTen;         // every designation at plain 10 (else one smaller size)
    int32_t circuitsLeft;  // where the circuits column starts
  };
  const Case cases[] = {
      // "2. " + 22 characters are 1038 wide and need the gap: the other
      // columns move 1038 + 84 - 944 = 178 pixels right.
      {"a designation wider than the column widens it", 4960, "NZG-3-4R-7-3-Z254-L55X", true, 354 + 944 + 178},
      // On a page 4500 wide the price column ("12345.60", 332 wide, and the
      // gap) leaves the columns 4146 - 3658 - 416 = 72 pixels to move.
      {"a designation too wide for the page sets the whole column smaller", 4500, "NZGE-NZG 2-25-7-2-Z254-G55",
       false, 354 + 944 + 72},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TInputRec in;
    TSampleRec shortCode, longCode;
    longCode.rec.TyyppiStr = c.longCode;
    TValintaList list;
    list.Add(shortCode.rec);
    list.Add(longCode.rec);
    list.Add(shortCode.rec);
    TRecordingPrinter printer(c.pageWidth, 7016, 600, 600);
    printer.BeginDoc();
    PaintSelectionList(printer, {&in, &list, true, "16.12.2026 12:00", "[%]"});
    printer.EndDoc();
    const auto ops = printer.Recording().Texts();
    const auto find = [&](const std::string& t) {
      return std::find_if(ops.begin(), ops.end(), [&](const auto& op) { return op.Text == t; });
    };
    const auto first = find("1. LJK 063-4"), second = find("2. " + std::string(c.longCode)),
               third = find("3. LJK 063-4");
    const auto circuits = find("12/4");
    ASSERT_NE(first, ops.end());
    ASSERT_NE(second, ops.end());
    ASSERT_NE(third, ops.end());
    ASSERT_NE(circuits, ops.end());
    EXPECT_EQ(first->Font.Height, second->Font.Height);
    EXPECT_EQ(third->Font.Height, second->Font.Height);
    EXPECT_EQ(first->Font.Height == circuits->Font.Height, c.plainTen);
    EXPECT_LT(second->Rect.Right, circuits->Rect.Left);
    EXPECT_EQ(circuits->Rect.Left, c.circuitsLeft);
  }
}
