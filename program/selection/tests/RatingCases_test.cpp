// The ratings of the rating dialogs without their windows: the fields,
// their range messages and the temperature checks; one-phase units and
// condensers chosen by real selections over the sample catalogue, rated
// again at their own conditions (the selection's results come back) and at
// changed inlet temperatures (the results of a fresh rating of the same
// unit come out).
#include <gtest/gtest.h>

#include "../../data/tests/ProgramCatalogue.h"
#include "KdTestEnv.h"

#include <cmath>
#include <functional>
#include <memory>

#include "../../foundation/tests/TableTextSource.h"
#include "NumEditRules.h"
#include "PElem.h"
#include "PEvSimF1Rules.h"
#include "PHTGlob.h"
#include "PHTSt1.h"
#include "PLCSimF1Rules.h"
#include "PTypeCode.h"
#include "PUIGlob.h"
#include "PYhde1.h"
#include "RatingCaseFixtures.h"
#include "platform/Locale.h"

namespace fs = std::filesystem;
using namespace ratingfix;

namespace {

// ---------------------------------------------------------------------------
// Fields and checks.

TEST(OnePhaseRatingFields, StoreInTheRecordsUnitsAndShowTheFlowInLitresPerSecond) {
  TInputRec in;
  in.KosteusYks1_i = 0;
  in.VirtausYks_p = 0;
  struct TCase {
    int32_t Tag;
    double Shown;
    double Stored;
    double TInputRec::*Field;
  };
  for (const TCase& c : {TCase{simf1::TagT1_i, 25, 298.15, &TInputRec::T1_i},
                         TCase{simf1::TagRH1_i, 40, 40, &TInputRec::RH1_i},
                         TCase{simf1::TagT1_p, -5, 268.15, &TInputRec::T1_p},
                         TCase{simf1::TagFlow, 2.5, 2.5, &TInputRec::Virtaama_p}}) {
    SCOPED_TRACE(c.Tag);
    simf1::StoreField(c.Tag, c.Shown, in);
    EXPECT_NEAR(in.*c.Field, c.Stored, 1e-9);
    EXPECT_NEAR(simf1::FieldValue(c.Tag, in), c.Shown, 1e-9) << "a stored value is shown as it was entered";
  }
  EXPECT_EQ(in.KosteusYks1_i, 1);
  EXPECT_EQ(in.VirtausYks_p, 1);

  // A flow stored in m³/s or kg/s shows in l/s.
  in.Neste = LiquidRecord(AineVesi, 0);
  in.T1_p = 293.15;
  in.Virtaama_p = 0.0015;
  in.VirtausYks_p = 2;
  EXPECT_NEAR(simf1::FieldValue(simf1::TagFlow, in), 1.5, 1e-9);
  auto water = CreateValiaine(in.Neste);
  water->SetLampotila(in.T1_p);
  in.Virtaama_p = 1.5;
  in.VirtausYks_p = 0;
  EXPECT_NEAR(simf1::FieldValue(simf1::TagFlow, in), 1.5 / water->GetRho() * 1000, 1e-9);
}

// The flow field shows four significant digits, so that a unit's own
// small flow opens as itself (0.047 l/s once opened as 0.05).
TEST(OnePhaseRatingFields, TheFlowFieldShowsEnoughDigitsForTheUnitsOwnFlow) {
  struct TCase {
    double Flow;
    int32_t Decimals;
  } cases[] = {{0.047, 5}, {0.01, 5}, {0.5, 4}, {1.234, 3}, {12.5, 2}, {250, 2}, {0, 2}};
  for (const TCase& c : cases) EXPECT_EQ(simf1::FlowFieldDecimals(c.Flow), c.Decimals) << c.Flow;
}

TEST(RatingFields, RangeMessagesNameTheFieldAndItsLimits) {
  TTextBindingScope binding;
  binding.Source->Add(12007, "%s: %g .. %g");
  binding.Source->Add(12304, "Fluid flow");
  binding.Source->Add(12301, "Air temperature");
  binding.Source->Add(12005, "%s: %s .. %s");
  binding.Source->Add(11457, "Air inlet");
  binding.Source->Add(50007, "Condensing");
  platform::SetDecimalSeparator('.');
  EXPECT_EQ(simf1::RangeMessage(EMinMaxError(0.01, 1000, 0.005, true, simf1::TagFlow)), "Fluid flow: 0.01 .. 1000");
  EXPECT_EQ(simf1::RangeMessage(EMinMaxError(-40, 80, 95, true, simf1::TagT1_i)), "Air temperature: -40 .. 80");
  EXPECT_EQ(evsim::RangeMessage(EMinMaxError(7, 52, 60, true, evsim::TagT1_i)), "Air inlet: 7.0 .. 52.0");
  EXPECT_EQ(evsim::RangeMessage(EMinMaxError(20, 70, 75, true, evsim::TagT_refr)), "Condensing: 20.0 .. 70.0");
}

TEST(RatingChecks, TemperatureOrderOfOnePhaseUnits) {
  struct TCase {
    const char* Name;
    bool AirCooler;
    double T1_i, T1_p;  // °C
    int32_t Error;      // 0: passes
  };
  for (const TCase& c : {TCase{"air cooler, air warmer", true, 8, 5, 0},
                         TCase{"air cooler, air colder", true, 5, 8, 11},
                         TCase{"air cooler, equal", true, 5, 5, 11},
                         TCase{"liquid cooler, air colder", false, 25, 40, 0},
                         TCase{"liquid cooler, air warmer", false, 45, 40, 10},
                         TCase{"liquid cooler, equal", false, 40, 40, 10}}) {
    SCOPED_TRACE(c.Name);
    TInputRec in;
    in.T1_i = c.T1_i + 273.15;
    in.T1_p = c.T1_p + 273.15;
    try {
      simf1::CheckTemperatureOrder(in, c.AirCooler);
      EXPECT_EQ(c.Error, 0);
    } catch (const EKDGeneralError& e) {
      EXPECT_EQ(e.ErrNum, c.Error);
    }
  }
}

TEST(RatingChecks, CondenserTemperaturesInTheirOrder) {
  struct TCase {
    const char* Name;
    double T_refr, T1_i, Subcooling;  // °C, °C, K
    int32_t Error;
    const char* Extra;
  };
  for (const TCase& c : {TCase{"DT1 15 K passes", 45, 30, 0, 0, ""},
                         TCase{"a subcooled liquid not warmer than the air", 45, 30, 14.5, 16, ""},
                         TCase{"condensing at the air temperature", 30, 30, 0, 5, ""},
                         TCase{"DT1 below 8 K", 37, 30, 0, 8, "Min(DT1) = 8.0K"},
                         TCase{"DT1 above 20 K", 51, 30, 0, 9, "Max(DT1) = 20.0K"}}) {
    SCOPED_TRACE(c.Name);
    platform::SetDecimalSeparator('.');
    TInputRec in;
    in.T_refr = c.T_refr + 273.15;
    in.T1_i = c.T1_i + 273.15;
    in.DT_alijaahdytys = c.Subcooling;
    int32_t focus = -1;
    try {
      evsim::CheckTemperatures(in, focus);
      EXPECT_EQ(c.Error, 0);
      EXPECT_EQ(focus, 0);
    } catch (const EKDGeneralError& e) {
      EXPECT_EQ(e.ErrNum, c.Error);
      EXPECT_EQ(e.ExtraText, c.Extra);
      EXPECT_EQ(focus, evsim::TagT_refr);
    }
  }
}

TEST(RatingChecks, TheLiquidCoolersBlockChangesOnlyInItsCopy) {
  struct TCase {
    uint8_t Ku, Expected;
  };
  for (const TCase& c : {TCase{1, 2}, TCase{2, 2}, TCase{3, 3}}) {
    TLSKorjausRec block;
    block.Ku = c.Ku;
    block.Ks = 1.1;
    const TLSKorjausRec copy = simf1::LiquidCoolerKorjaus(block);
    EXPECT_EQ(copy.Ku, c.Expected);
    EXPECT_EQ(copy.Const, 1.1);
    EXPECT_EQ(copy.Ks, 1.1);
    EXPECT_EQ(block.Ku, c.Ku);
  }
}

// ---------------------------------------------------------------------------
// Ratings of chosen units.

class RatingCases : public TProgramCatalogueTest {
 protected:
  // The designation templates of every series, from the language
  // database's sources, as the program loads them at start.
  void LoadDesignationTemplates() {
    texts_ = std::make_unique<TTextBindingScope>();
    ASSERT_TRUE(texts_->Source->AddFile(kdtest::SourceDir() + "/data/lang/preloaded.tsv"));
    ASSERT_TRUE(texts_->Source->AddFile(kdtest::SourceDir() + "/data/lang/typecodes.tsv"));
    LoadLanguageTexts();
    LoadTypeCodeTemplates();
    ASSERT_TRUE(TypeCodeTemplatesLoaded());
  }
  std::unique_ptr<TTextBindingScope> texts_;

  TQuietHost Host;
  TInputRec In;
  TDefRec Def;
};

// A fresh rating of the unit's own coil (a copy, with its connections) and
// fan at the case's conditions.
std::unique_ptr<T1FaasiProsessi> FreshOnePhaseRating(const TResultRec1& c, int32_t mode) {
  const TInputRec& in = c.InputRec;
  const TValintaRec& r = c.ValintaRec;
  TLSProsessiSetup setup;
  setup.ElemTyyppi = r.Elementti->ElemTyyppi;
  setup.PutkitusTapa = r.Elementti->FPutkitusTapa;
  setup.Puhallin = r.PuhRec;
  setup.Ilma = in.Ilma;
  setup.Fluid = in.Neste;
  setup.Korjaus = in.Korjaus;
  std::unique_ptr<T1FaasiProsessi> p;
  if (mode == 0) {
    p = std::make_unique<TIlmanLammitys1f>(setup);
  } else if (mode == 1) {
    p = std::make_unique<TIlmanJaahdytys1f>(setup);
  } else {
    p = TFreeConv_1ph_AirCooling::Create(setup);
  }
  p->ShareCPU1 = p->ShareCPU2 = 0;
  p->FMyCoil = CopyElementti(*r.Elementti);
  p->SelectConnectionsOn = 0;
  p->SetIlma_i_RH(TKelvin{in.T1_i}, TRelHumidity{in.RH1_i});
  p->SetFluid_qV(TKelvin{in.T1_p}, TVolumeFlow{r.QV_p});
  p->Laske(kNoStartCapacity, kNoStartFlow);
  // The connections as the selection chooses them for the rated unit.
  SelectRatedConnections(*p, r.DBYhdeLkm, r.DBYhdeKoodi.Str(), r.DBTukkiKoodi.Str());
  return p;
}

TEST_F(RatingCases, OnePhaseUnitsComeBackAtTheirOwnConditionsAndFollowAFreshRatingAtNewOnes) {
  LoadDesignationTemplates();
  struct TCase {
    const char* Name;
    int32_t Mode, Series;
    double T1_i, T1_p;  // the changed inlets, °C
  };
  for (const TCase& c : {TCase{"dry cooler", 0, 22, 18, 45}, TCase{"air cooler", 1, 14, 4, -12},
                         TCase{"free-convection cooler", 2, 59, 6, -10}}) {
    SCOPED_TRACE(c.Name);
    OnePhaseDuty(c.Mode, In, Def);
    TChosen pick;
    ASSERT_TRUE(ChooseFirst(SelectOnePhase(Host, c.Mode, c.Series, In, Def), In, Def, pick));
    ASSERT_TRUE(Host.Errors.empty()) << Host.Errors.front();
    TResultRec1& chosen = pick.Case;
    const TValintaRec& selected = chosen.ValintaRec;
    const bool airCooler = c.Mode != 0;

    // The dialog opens at the unit's own flow, in l/s.
    simf1::TRatingCase1f same(chosen, airCooler);
    EXPECT_NEAR(simf1::FieldValue(simf1::TagFlow, same.Case.InputRec), selected.QV_p * 1000, 1e-9);
    EXPECT_EQ(same.Case.InputRec.Lohko_class, same.Element.get());
    same.Rate();
    const TValintaRec& again = same.Case.ValintaRec;
    EXPECT_NEAR(again.Ptot, selected.Ptot, 0.005 * selected.Ptot);
    EXPECT_NEAR(again.Peff, selected.Peff, 0.005 * selected.Ptot);
    EXPECT_NEAR(again.T2_p, selected.T2_p, 0.05);
    EXPECT_NEAR(again.Qm_p, selected.Qm_p, 1e-9 * selected.Qm_p);
    EXPECT_NEAR(again.Dp_p, selected.Dp_p, 0.01 * selected.Dp_p + 1);
    EXPECT_NEAR(again.PuhTP_qV_tot, selected.PuhTP_qV_tot, 0.01 * selected.PuhTP_qV_tot);
    EXPECT_EQ(again.TyyppiStr, selected.TyyppiStr);
    EXPECT_EQ(again.Elementti->ConnectionTotal1, selected.Elementti->ConnectionTotal1) << "the same connections";
    EXPECT_EQ(again.Elementti->Tukki != nullptr, selected.Elementti->Tukki != nullptr);
    EXPECT_EQ(again.Hinta, selected.Hinta);
    EXPECT_EQ(again.DBLohkoNdx, selected.DBLohkoNdx);
    // The full designation begins with the short one the list shows.
    const std::string& designation = same.Case.TyyppiNimi1;
    EXPECT_EQ(designation.rfind(selected.TyyppiStr.Str(), 0), 0u) << designation;
    EXPECT_GT(designation.size(), selected.TyyppiStr.Str().size()) << designation;
    EXPECT_NE(again.Virheet, selected.Virheet) << "the case owns its notes";

    // At changed inlets the results of a fresh rating of the same coil.
    simf1::TRatingCase1f changed(chosen, airCooler);
    simf1::StoreField(simf1::TagT1_i, c.T1_i, changed.Case.InputRec);
    simf1::StoreField(simf1::TagT1_p, c.T1_p, changed.Case.InputRec);
    changed.Rate();
    const TValintaRec& rated = changed.Case.ValintaRec;
    auto fresh = FreshOnePhaseRating(changed.Case, c.Mode);
    if (c.Mode != 2) {
      EXPECT_TRUE(CheckRatingLaws(*fresh)) << "the air moved by a fan";
    }
    EXPECT_NEAR(rated.Ptot, std::fabs(fresh->Q), 0.005 * std::fabs(fresh->Q));
    EXPECT_NEAR(rated.T2_p, fresh->Fluid_o->T, 0.05);
    EXPECT_NEAR(rated.T2_i, fresh->Ilma_o->T, 0.05);
    EXPECT_NEAR(rated.Dp_p, fresh->dp_p, 0.01 * fresh->dp_p + 1);
    EXPECT_GT(rated.Ptot, 1.2 * selected.Ptot) << "a larger temperature difference";
    // The same fans: their power, and with it the running cost, moves at
    // most by the air's density between the two inlet temperatures.
    const double densityShare = std::fabs(In.T1_i / (c.T1_i + 273.15) - 1);
    EXPECT_NEAR(rated.LCC.TotalCost, again.LCC.TotalCost, (0.01 + densityShare) * again.LCC.TotalCost + 1)
        << "same fans";
    EXPECT_EQ(changed.Case.TyyppiNimi1, designation) << "the same unit at other conditions";
    EXPECT_EQ(chosen.ValintaRec.Ptot, selected.Ptot) << "the opener's case is not changed";
  }
}

// A unit rated at another flow keeps the connections it was selected with,
// and with them its inner volume and designation; its header's pressure
// drop follows the flow.
TEST_F(RatingCases, AOnePhaseUnitRatedAtAnotherFlowKeepsItsConnections) {
  OnePhaseDuty(0, In, Def);
  TChosen pick;
  ASSERT_TRUE(ChooseFirst(SelectOnePhase(Host, 0, 22, In, Def), In, Def, pick));
  const TResultRec1& chosen = pick.Case;
  const TValintaRec& selected = chosen.ValintaRec;
  TElementti& own = *selected.Elementti;
  ASSERT_NE(own.Tukki, nullptr) << "a dry cooler with headers";
  const double ownVolume = own.InnerVolume(-1);
  for (double factor : {0.4, 2.5}) {
    SCOPED_TRACE(factor);
    simf1::TRatingCase1f other(chosen, false);
    simf1::StoreField(simf1::TagFlow, factor * selected.QV_p * 1000, other.Case.InputRec);
    other.Rate();
    const TValintaRec& rated = other.Case.ValintaRec;
    ASSERT_NE(rated.Elementti, nullptr);
    ASSERT_NE(rated.Elementti->Tukki, nullptr);
    const TTukkiJaYhde& header = *rated.Elementti->Tukki;
    EXPECT_EQ(header.ConnectionItem, own.Tukki->ConnectionItem);
    EXPECT_EQ(header.HeaderItem, own.Tukki->HeaderItem);
    EXPECT_EQ(header.SizeText, own.Tukki->SizeText);
    EXPECT_EQ(rated.Elementti->ConnectionTotal1, own.ConnectionTotal1);
    EXPECT_NEAR(rated.Elementti->InnerVolume(-1), ownVolume, 1e-12);
    EXPECT_EQ(other.Case.TyyppiNimi1, chosen.TyyppiNimi1);
    EXPECT_NEAR(rated.Qm_p, factor * selected.Qm_p, 0.01 * factor * selected.Qm_p);
    // The header's velocity goes with the flow through the same pipes.
    EXPECT_NEAR(header.v_c, factor * own.Tukki->v_c, 0.02 * factor * own.Tukki->v_c);
    if (factor > 1) {
      EXPECT_GT(rated.Dp_p, selected.Dp_p);
    } else {
      EXPECT_LT(rated.Dp_p, selected.Dp_p);
    }
  }
}

TEST_F(RatingCases, OnePhaseOrderErrorsComeFirstAndLeaveTheResults) {
  OnePhaseDuty(1, In, Def);
  TChosen pick;
  ASSERT_TRUE(ChooseFirst(SelectOnePhase(Host, 1, 14, In, Def), In, Def, pick));
  TResultRec1& chosen = pick.Case;
  simf1::TRatingCase1f rating(chosen, true);
  simf1::StoreField(simf1::TagT1_i, 5, rating.Case.InputRec);
  simf1::StoreField(simf1::TagT1_p, 8, rating.Case.InputRec);
  try {
    rating.Rate();
    ADD_FAILURE() << "no error";
  } catch (const EKDGeneralError& e) {
    EXPECT_EQ(e.ErrNum, 11);
  }
  EXPECT_EQ(rating.Case.ValintaRec.Ptot, chosen.ValintaRec.Ptot);

  // An air cooler case of an unknown process kind is an internal error.
  simf1::StoreField(simf1::TagT1_p, -8, rating.Case.InputRec);
  rating.Case.InputRec.Prosessi = 3;
  EXPECT_THROW(rating.Rate(), EInternalError);
}

TEST_F(RatingCases, ALiquidCoolerRatesWithItsOwnBlockCopy) {
  // With Ku 1 in the case the rating runs with Ku 2, as with Ku 2 given.
  OnePhaseDuty(0, In, Def);
  TChosen pick;
  ASSERT_TRUE(ChooseFirst(SelectOnePhase(Host, 0, 22, In, Def), In, Def, pick));
  TResultRec1& chosen = pick.Case;
  ASSERT_EQ(chosen.InputRec.Korjaus.Ku, 2);
  simf1::TRatingCase1f withKu2(chosen, false);
  withKu2.Rate();
  chosen.InputRec.Korjaus.Ku = 1;
  chosen.InputRec.Prosessi = 5;
  simf1::TRatingCase1f withKu1(chosen, false);
  withKu1.Rate();
  EXPECT_EQ(withKu1.Case.InputRec.Korjaus.Ku, 1) << "the case keeps its block";
  EXPECT_EQ(withKu1.Case.InputRec.Korjaus.Const, 0);
  EXPECT_EQ(withKu1.Case.InputRec.Prosessi, 0) << "a liquid cooler's rating";
  EXPECT_NEAR(withKu1.Case.ValintaRec.Ptot, withKu2.Case.ValintaRec.Ptot, 1e-9 * withKu2.Case.ValintaRec.Ptot);
}

TEST_F(RatingCases, CondensersComeBackAtTheirOwnConditionsAndFollowAFreshSelectionAtNewOnes) {
  LoadDesignationTemplates();
  CondenserDuty(In, Def);
  TChosen pick;
  ASSERT_TRUE(ChooseFirst(SelectCondensers(Host, In, Def), In, Def, pick));
  ASSERT_TRUE(Host.Errors.empty()) << Host.Errors.front();
  TResultRec1& chosen = pick.Case;
  const TValintaRec& selected = chosen.ValintaRec;

  evsim::TRatingCase2f same(chosen);
  same.Rate();
  const TValintaRec& again = same.Case.ValintaRec;
  EXPECT_NEAR(again.Ptot, selected.Ptot, 1e-9 * selected.Ptot);
  // DT1 15 K, air at 25 °C: the catalogue capacity P_nim in kW times the
  // air factor, in W.
  EXPECT_NEAR(again.Ptot, (1.5963 - 0.002 * 298.15) * selected.P_nim * 1000, 1e-9 * again.Ptot);
  EXPECT_EQ(again.Peff, again.Ptot);
  // The fan's operating point is found again from another start.
  EXPECT_NEAR(again.T2_i, selected.T2_i, 0.02 * (selected.T2_i - In.T1_i));
  EXPECT_NEAR(again.PuhTP_qV_tot, selected.PuhTP_qV_tot, 0.01 * selected.PuhTP_qV_tot);
  EXPECT_NEAR(again.PuhTP_P_otto, selected.PuhTP_P_otto, 0.01 * selected.PuhTP_P_otto);
  EXPECT_EQ(again.Lp_a, selected.Lp_a) << "the sound stays";
  // The full designation begins with the short one the list shows; the
  // alternative one is there beside it.
  const std::string& designation = same.Case.TyyppiNimi1;
  EXPECT_EQ(designation.rfind(selected.TyyppiStr.Str(), 0), 0u) << designation;
  EXPECT_GT(designation.size(), selected.TyyppiStr.Str().size()) << designation;
  EXPECT_FALSE(same.Case.TyyppiNimi2.empty());

  // The same unit in a fresh selection at 30 °C air and 48 °C condensing.
  evsim::TRatingCase2f changed(chosen);
  evsim::StoreField(evsim::TagT1_i, 30, changed.Case.InputRec);
  evsim::StoreField(evsim::TagT_refr, 48, changed.Case.InputRec);
  changed.Rate();
  const TValintaRec& rated = changed.Case.ValintaRec;
  EXPECT_EQ(changed.Case.TyyppiNimi1, designation) << "the same unit at other conditions";
  EXPECT_EQ(changed.Case.TyyppiNimi2, same.Case.TyyppiNimi2);
  TInputRec freshIn;
  TDefRec freshDef;
  CondenserDuty(freshIn, freshDef);
  freshIn.T1_i = 303.15;
  freshIn.T_refr = 321.15;
  freshIn.Ptot_haluttu = freshIn.Peff_haluttu = rated.Ptot;
  auto fresh = SelectCondensers(Host, freshIn, freshDef);
  ASSERT_TRUE(Host.Errors.empty()) << Host.Errors.front();
  bool found = false;
  for (int32_t i = 0; i < fresh->List().Count(); ++i) {
    TValintaRec f;
    fresh->List().Get(i, f);
    if (f.DBLohkoNdx != selected.DBLohkoNdx || f.DBLJako != selected.DBLJako || f.DBPuhID != selected.DBPuhID ||
        f.DBRpmNdx != selected.DBRpmNdx) {
      continue;
    }
    found = true;
    EXPECT_NEAR(rated.Ptot, f.Ptot, 1e-9 * f.Ptot);
    EXPECT_NEAR(rated.T2_i, f.T2_i, 0.02 * (f.T2_i - freshIn.T1_i));
    EXPECT_NEAR(rated.PuhTP_qV_tot, f.PuhTP_qV_tot, 0.01 * f.PuhTP_qV_tot);
    EXPECT_NEAR(rated.LCC.TotalCost, f.LCC.TotalCost, 0.01 * f.LCC.TotalCost);
    break;
  }
  EXPECT_TRUE(found) << "the unit is in the fresh selection";
  EXPECT_GT(rated.Ptot, selected.Ptot) << "DT1 18 K against 15 K";
}

TEST_F(RatingCases, CondenserNotesOfItsConnectionsAndCircuiting) {
  CondenserDuty(In, Def);
  TChosen pick;
  ASSERT_TRUE(ChooseFirst(SelectCondensers(Host, In, Def), In, Def, pick));
  TResultRec1& chosen = pick.Case;
  chosen.ValintaRec.DBYhdeInLkm = 2;
  evsim::TRatingCase2f rating(chosen);
  rating.Rate();
  const TValintaRec& r = rating.Case.ValintaRec;
  EXPECT_GT(r.Ptot, 0);
  ASSERT_NE(r.Virheet, nullptr);
  EXPECT_TRUE(r.Virheet->Contains(NoteHTManyConnections));
  EXPECT_EQ(r.Virheet->Contains(NoteHTOddTubesPerCircuit), rating.Element->TubesPerCircuit % 2 != 0);
}

}  // namespace
