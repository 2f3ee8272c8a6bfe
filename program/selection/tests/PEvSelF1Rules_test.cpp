// The two-phase selection window's rules without the window: the defaults
// of each mode, fields stored by tag, the checks and their numbered errors,
// the refrigerant box and filter, the list lines and the mode of an opened
// case.
#include <gtest/gtest.h>

#include "PElem.h"
#include "PEvSelF1Rules.h"
#include "PRefrP.h"
#include "PTypes.h"

using namespace evsel;

namespace {

constexpr double K = 273.15;

std::vector<int32_t> Members(const TSarjaSet& set) {
  std::vector<int32_t> out;
  for (int32_t s = 0; s < 64; ++s) {
    if (set.Has(s)) out.push_back(s);
  }
  return out;
}

TInputRec Duty(int32_t mode, double t1_i, double t_refr, double subcooling = 0) {
  TInputRec in;
  TDefRec def;
  SetDefaults(mode, in, def);
  in.T1_i = t1_i + K;
  in.T_refr = t_refr + K;
  in.DT_alijaahdytys = subcooling;
  return in;
}

}  // namespace

TEST(EvSelRules, DefaultsByMode) {
  struct Case {
    int32_t mode;
    uint8_t prosessi, module;
    double capacity, t1_i, t_refr, maxLp;
    bool sound, autoSuperheat;
    std::vector<int32_t> chosen;
    double up, down;
  };
  const Case cases[] = {
      {0, 2, 6, 30000, 298.15, 313.15, 80, true, false, {18, 52, 56}, 1.2, 0.93},
      {1, 3, 5, 10000, 273.15, 265.15, 90, true, true, {9, 10, 11, 12, 26, 48}, 1.2, 0.93},
      {2, 7, 5, 2000, 275.15, 267.15, 67, false, true, {58}, 1.7, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TInputRec in;
    TDefRec def;
    in.SaveName = "old";
    in.VertTeho = 1;
    in.Rakenne.LohkoSulatus = 3;
    in.Neste.Aine = 19;
    SetDefaults(c.mode, in, def);
    EXPECT_EQ(in.SaveName.Str(), "");
    EXPECT_EQ(in.Prosessi, c.prosessi);
    EXPECT_EQ(in.KDModule, c.module);
    EXPECT_EQ(in.Ptot_haluttu, c.capacity);
    EXPECT_EQ(in.Peff_haluttu, c.capacity);
    EXPECT_DOUBLE_EQ(in.T1_i, c.t1_i);
    EXPECT_DOUBLE_EQ(in.T_refr, c.t_refr);
    EXPECT_EQ(in.Max_Lp, c.maxLp);
    EXPECT_EQ(in.AaniTarkastelu, c.sound);
    EXPECT_EQ(in.AutoTulistus, c.autoSuperheat);
    // The sensible-duty choice survives only in a condenser window.
    EXPECT_EQ(in.VertTeho, c.mode == 0 ? 1 : 0);
    EXPECT_EQ(in.Neste.Aine, 13);
    EXPECT_EQ(in.Neste.Paine, 101325);
    EXPECT_EQ(in.Neste.MuuAine.M_p_c, 1.0);
    EXPECT_EQ(in.Ilma.Aine, 1);
    EXPECT_EQ(in.Rakenne.LohkoSulatus, 0);
    EXPECT_TRUE(in.Lp_NimellisPiste);
    EXPECT_EQ(in.Lp_HavaintoPisteX, 10);
    EXPECT_EQ(in.Korjaus.Version, 2);
    EXPECT_EQ(in.Korjaus.Ku, 1);
    EXPECT_EQ(in.Korjaus.Ks, 1.0);
    EXPECT_EQ(Members(def.SarjaSet), c.chosen);
    EXPECT_DOUBLE_EQ(def.DTeho_ylos, c.up);
    EXPECT_DOUBLE_EQ(def.DTeho_alas, c.down);
    EXPECT_EQ(def.Laj_tapa1, 0);
    EXPECT_EQ(def.Laj_tapa2, 3);
    EXPECT_EQ(def.Laj_tapa3, 6);
    EXPECT_EQ(def.LaskTapa, 0);
  }
  TInputRec in;
  TDefRec def;
  SetDefaults(2, in, def);
  EXPECT_TRUE(in.LJakoSet.Has(65) && in.LJakoSet.Has(LJakoAll) && !in.LJakoSet.Has(30));
  EXPECT_TRUE(def.ObligatoryDefrost);
  EXPECT_THROW(SetDefaults(3, in, def), EInternalError);
}

TEST(EvSelRules, FieldsStoreInRecordUnits) {
  TInputRec in;
  StoreField(TagCapacity, 12.5, in);
  EXPECT_EQ(in.Ptot_haluttu, 12500);
  EXPECT_EQ(in.Peff_haluttu, -1.0);
  in.VertTeho = 1;
  StoreField(TagCapacity, 7, in);
  EXPECT_EQ(in.Peff_haluttu, 7000);
  EXPECT_EQ(in.Ptot_haluttu, -1.0);
  EXPECT_DOUBLE_EQ(FieldValue(TagCapacity, in), 7);
  StoreField(TagT1_i, -3.5, in);
  EXPECT_DOUBLE_EQ(in.T1_i, K - 3.5);
  StoreField(TagT_refr, 40, in);
  EXPECT_DOUBLE_EQ(FieldValue(TagT_refr, in), 40);
  StoreField(TagRH1_i, 84.6, in);
  EXPECT_EQ(in.RH1_i, 85);
  StoreField(TagMax_Lp, 72.5, in);  // half to even
  EXPECT_EQ(in.Max_Lp, 72);
  const TInputRec before = in;
  StoreField(6, 99, in);
  EXPECT_EQ(in.T1_i, before.T1_i);
  EXPECT_EQ(in.Max_Lp, before.Max_Lp);

  struct Limits {
    int32_t mode, tag;
    double min, max;
  };
  for (const Limits& l : std::initializer_list<Limits>{
           {0, TagT_refr, 20, 70}, {1, TagT_refr, -50, 10}, {2, TagT_refr, -15, 10},
           {0, TagT1_i, 7, 52}, {1, TagT1_i, -45, 30}, {2, TagT1_i, -5, 25}, {1, TagCapacity, 0.1, 2000}}) {
    const TFieldLimits f = FieldLimits(l.mode, l.tag);
    EXPECT_EQ(f.Min, l.min) << l.mode << "/" << l.tag;
    EXPECT_EQ(f.Max, l.max) << l.mode << "/" << l.tag;
  }
}

TEST(EvSelRules, TemperatureChecksRaiseNumberedErrors) {
  struct Case {
    int32_t mode;
    double t1_i, t_refr, subcooling;
    int32_t error;
    std::string extra;
  };
  const Case cases[] = {
      {1, 0, -3, 0, 6, "Min(DT1) = 5.0K"},
      {2, 2, -3, 0, 6, "Min(DT1) = 6.0K"},
      {1, 0, 0, 0, 4, ""},
      {1, 20, -5, 0, 7, "Max(DT1) = 20.0K"},
      {2, 10, -6, 0, 7, "Max(DT1) = 15.0K"},
      {0, 25, 25, 0, 5, ""},
      {0, 25, 30, 0, 8, "Min(DT1) = 8.0K"},
      {0, 15, 40, 0, 9, "Max(DT1) = 20.0K"},
      {0, 25, 40, 15, 16, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 1000 + c.error);
    TInputRec in = Duty(c.mode, c.t1_i, c.t_refr, c.subcooling);
    TDefRec def;
    SetDefaults(c.mode, in, def);
    in.T1_i = c.t1_i + K;
    in.T_refr = c.t_refr + K;
    in.DT_alijaahdytys = c.subcooling;
    int32_t focus = 0;
    try {
      CheckInputs(c.mode, in, def, focus);
      ADD_FAILURE() << "no error";
    } catch (const EKDGeneralError& e) {
      EXPECT_EQ(e.ErrNum, c.error);
      EXPECT_EQ(e.ExtraText, c.extra);
      EXPECT_EQ(focus, TagT_refr);
    }
  }
  // A refrigerant outside the list cannot take a subcooling section: a
  // numbered error the user can mend.
  TInputRec in = Duty(0, 25, 40, 5);
  TDefRec def;
  in.Neste.Aine = 0;
  int32_t focus = 0;
  try {
    CheckInputs(0, in, def, focus);
    ADD_FAILURE() << "no error";
  } catch (const EKDGeneralError& e) {
    EXPECT_EQ(e.ErrNum, 19);
  }
  // Accepted duties: 24 < 40 - 1 - 14, and an evaporator 8 K below the air.
  for (int32_t mode : {0, 1}) {
    TInputRec ok;
    TDefRec okDef;
    SetDefaults(mode, ok, okDef);
    if (mode == 0) ok.DT_alijaahdytys = 14, ok.T1_i = 24 + K, ok.T_refr = 40 + K;
    EXPECT_NO_THROW(CheckInputs(mode, ok, okDef, focus));
  }
}

TEST(EvSelRules, RefrigerantBoxAndSeriesFilter) {
  // Only refrigerants with properties: no reserved code (16, 18), no test
  // medium (21).
  EXPECT_EQ(RefrigerantCodes(0), (std::vector<int32_t>{13, 14, 15, 17, 19, 0}));
  EXPECT_EQ(RefrigerantCodes(1), (std::vector<int32_t>{13, 14, 15, 19, 0}));
  EXPECT_EQ(RefrigerantCodes(2), RefrigerantCodes(1));
  for (int32_t mode = 0; mode < 3; ++mode) {
    for (int32_t code : RefrigerantCodes(mode)) {
      if (code == 0) continue;
      TValiaineRec medium;
      medium.Aine = static_cast<TAineKoodi>(code);
      std::unique_ptr<TRefrigerant_2f> refrigerant;
      EXPECT_NO_THROW(refrigerant = CreateRefr_2f(medium)) << code;
      EXPECT_NE(refrigerant, nullptr) << code;
    }
  }

  // Code 19 in an evaporator window: none of the chosen series takes it, so
  // the run goes through the allowed series that do take it; the choice
  // stays the user's.
  TInputRec in;
  TDefRec def;
  SetDefaults(1, in, def);
  in.Neste.Aine = 19;
  int32_t focus = 0;
  TCheckNotes notes = CheckInputs(1, in, def, focus);
  EXPECT_TRUE(notes.SeriesRemoved);
  EXPECT_TRUE(notes.SeriesReplaced);
  EXPECT_EQ(Members(notes.RunSeries), (std::vector<int32_t>{28, 30, 36, 44, 50, 54}));
  EXPECT_EQ(Members(def.SarjaSet), (std::vector<int32_t>{9, 10, 11, 12, 26, 48}));

  // R404A-like code 16 in a condenser window: 52 cannot take it, 18 and 56 stay.
  SetDefaults(0, in, def);
  in.Neste.Aine = 16;
  notes = CheckInputs(0, in, def, focus);
  EXPECT_TRUE(notes.SeriesRemoved);
  EXPECT_FALSE(notes.SeriesReplaced);
  EXPECT_EQ(Members(notes.RunSeries), (std::vector<int32_t>{18, 56}));
  EXPECT_EQ(Members(def.SarjaSet), (std::vector<int32_t>{18, 52, 56}));

  // Every series takes the default refrigerant: nothing is shown and the
  // run goes through the chosen series.
  SetDefaults(0, in, def);
  notes = CheckInputs(0, in, def, focus);
  EXPECT_FALSE(notes.SeriesRemoved || notes.SeriesReplaced);
  EXPECT_EQ(notes.RunSeries, def.SarjaSet);

  // A code above 39 belongs to no set: the run's set may stay empty.
  def.SarjaSet = TSarjaSet{18};
  EXPECT_TRUE(Members(RunSeriesForRefrigerant(def, 45, notes)).empty());

  // Series 9 below -30 °C is a notice only.
  SetDefaults(1, in, def);
  in.T_refr = -32 + K;
  in.T1_i = -24 + K;
  notes = CheckInputs(1, in, def, focus);
  EXPECT_TRUE(notes.LowTempSeries9);
}

TEST(EvSelRules, ListLineColumns) {
  // The names and units without their wordings.
  struct TNoWordings {
    TNoWordings() { SetTextLookup([](int32_t) { return std::string(); }); }
    ~TNoWordings() { SetTextLookup(nullptr); }
  } noWordings;
  auto element = CreateElementti(etY5_CA, 1, 0.0);
  element->SetGeometry(20, 4, 1.0, 4, 0, 0, 25, false);
  element->SetCircuits(10);
  TValintaRec rec;
  rec.Elementti = element.get();
  rec.TyyppiStr = "LKA 063-4";
  rec.Ptot = 55000;
  rec.Peff = 40000;
  rec.Lp_a = 54.4;
  rec.Hinta = 1234.5;
  TInputRec in;
  TDefRec def;
  SetDefaults(0, in, def);
  def.Optiot.Or_hn = 1;
  struct Case {
    int32_t mode;
    uint8_t variant;
    bool subcooled;
    int32_t price;
    std::string line;
  };
  // The designation column holds 26 characters and a blank.
  const std::string type = "LKA 063-4                  ";
  const Case cases[] = {
      {0, 0, false, 0, type + " 55.0     10*5.5   54       1235"},
      {0, 1, false, 0, type + " 55.0    2*5*5.5   54       1235"},
      {0, 0, true, 0, type + " 50.0         --   54       1235"},
      {1, 0, false, 0, type + " 55.0              54       1235"},
  };
  for (const Case& c : cases) {
    rec.SarjaVariantti = c.variant;
    rec.Alijaahdytys = c.subcooled;
    rec.P_sub = 5000;
    EXPECT_EQ(ListLine(c.mode, in, def, rec, c.price), c.line);
  }
  rec.Alijaahdytys = false;
  // A free-convection cooler has no fans and so no sound level: its sound
  // column shows "--" (the sheets leave the sound out), not a level of
  // "0.00" four characters wide in a column of three.
  rec.Lp_a = 0;
  for (int32_t mode : {1, 2}) EXPECT_EQ(ListLine(mode, in, def, rec, 0), type + " 55.0              --       1235") << mode;
  rec.Lp_a = 54.4;
  in.VertTeho = 1;
  EXPECT_EQ(ListLine(1, in, def, rec, 0).substr(27, 5), " 40.0");
  def.Optiot.Or_hn = 0;
  EXPECT_EQ(ListLine(1, in, def, rec, 0).substr(51), "      --");
  rec.LCC.TotalCost = 20500;
  EXPECT_EQ(ListLine(1, in, def, rec, 1).substr(51), "   20500");
  // Designations that differ only after the 23rd character read apart.
  rec.TyyppiStr = "WCAE-WCA 2-4R-2-W914-C1";
  const std::string c1 = ListLine(1, in, def, rec, 1);
  rec.TyyppiStr = "WCAE-WCA 2-4R-2-W914-C10";
  const std::string c10 = ListLine(1, in, def, rec, 1);
  EXPECT_EQ(c1.substr(0, 27), "WCAE-WCA 2-4R-2-W914-C1    ");
  EXPECT_EQ(c10.substr(0, 27), "WCAE-WCA 2-4R-2-W914-C10   ");
  EXPECT_THROW(ListLine(1, in, def, rec, 3), EInternalError);
}

TEST(EvSelRules, OpenedCaseModeAndSaveKind) {
  TInputRec in;
  struct Case {
    uint8_t prosessi;
    int32_t windowMode;
    double t1_i;
    int32_t mode;
  };
  for (const Case& c : std::initializer_list<Case>{{0, 1, 0, 0}, {2, 2, 0, 0}, {3, 0, 0, 1}, {4, 2, 0, 1},
                                                   {6, 0, 0, 2}, {7, 1, 0, 2}, {5, 1, 40, 0}, {5, 1, 0, 1},
                                                   {5, 0, 0, 2}, {9, 1, 0, 1}}) {
    in.Prosessi = c.prosessi;
    in.T1_i = c.t1_i + K;
    in.T1_p = 30 + K;
    in.T2_p_haluttu = 35 + K;
    EXPECT_EQ(ModeOfOpenedCase(c.windowMode, in), c.mode) << int(c.prosessi) << "/" << c.windowMode;
  }
  for (int32_t mode : {0, 1, 2}) {
    for (uint8_t use : {0, 2}) {
      in.HoyrKayttoTapa = use;
      SetSaveKind(mode, in);
      const uint8_t expected = mode == 0 ? 2 : use != 0 ? 4 : mode == 2 ? 7 : 3;
      EXPECT_EQ(in.Prosessi, expected);
      EXPECT_EQ(in.KDModule, mode == 0 ? 6 : 5);
      // A saved case opens in the window of its kind.
      EXPECT_EQ(ModeOfOpenedCase(1, in), mode == 2 && use != 0 ? 1 : mode);
    }
  }
}
