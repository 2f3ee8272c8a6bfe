/*
 * Checks the rules behind several construction dialogs without opening a window: plain records go
 * in, and the displayed state or the records after OK come out. Tests mostly walk a table of rows,
 * and each row's text or key value is streamed into the checks so that a failure names its row.
 * Several follow a dialog's life: derive the displayed choice from the input record, apply clicks
 * to that choice, ask whether OK is refused, then write the choice back. Fields a dialog must
 * leave alone are preset to recognisable values and compared afterwards. The subcooling message
 * test is the one that touches shared texts and the decimal separator.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../../foundation/tests/TableTextSource.h"
#include "ConstructionDialogRules.h"
#include "NumEditRules.h"
#include "PLCGlob.h"
#include "platform/Locale.h"

namespace {

TLJakoSet Fins(std::initializer_list<int32_t> members) { return TLJakoSet(members); }
// Group clicks fill whole runs of numbers, so their expected sets are built from bounds; the sets
// are compared whole, and one number too many or too few fails the row.
TLJakoSet FinRange(int32_t lo, int32_t hi) {
  TLJakoSet s;
  s.IncludeRange(lo, hi);
  return s;
}

// Sets just the four fields the special construction rules are tested on; the rest of the record
// keeps its defaults.
TInputRec InputOf(uint8_t prosessi, const TLJakoSet& fins, double dtSub, uint8_t nozzles) {
  TInputRec in;
  in.Prosessi = prosessi;
  in.LJakoSet = fins;
  in.DT_alijaahdytys = dtSub;
  in.Rakenne.VesiSuuttimet = nozzles;
  return in;
}

}  // namespace

// ---------------------------------------------------------------------------
// Special construction.

TEST(SpecialConstructionRules, FillsTheGroupBoxesByMembershipAndTheSubcoolingOfCondensersOnly) {
  // The three fin flags stand for the standard group (7, 8, 10, 16), the 3 mm group (15) and the 4
  // mm group (25, 30); one member is enough to tick a group, and 40, 152 and 153 tick none.
  // Process 2 is the condenser here. Subcooling has to exceed 0.1 to be ticked: 0.1 shows as off
  // with 0, while 0.11 shows as on with 0.11.
  struct Case {
    const char* what;
    TInputRec input;
    std::array<bool, 3> fins;
    bool nozzles;
    bool subShown;
    bool sub;
    double dtShown;
  } cases[] = {
      {"standard 7", InputOf(2, Fins({7}), 5.0, 0), {true, false, false}, false, true, true, 5.0},
      {"standard 16 and 4 mm 25", InputOf(2, Fins({16, 25}), 0, 1), {true, false, true}, true, true, false, 0},
      {"3 mm beside all", InputOf(1, Fins({15, 152}), 0, 0), {false, true, false}, false, false, false, 0},
      {"4 mm 30", InputOf(2, Fins({30}), 0, 0), {false, false, true}, false, true, false, 0},
      {"only all and automatic", InputOf(2, Fins({152, 153, 40}), 0, 0), {false, false, false}, false, true, false, 0},
      {"subcooling at the limit", InputOf(2, Fins({8}), 0.1, 0), {true, false, false}, false, true, false, 0},
      {"subcooling just above", InputOf(2, Fins({10}), 0.11, 0), {true, false, false}, false, true, true, 0.11},
      {"not a condenser", InputOf(1, Fins({7}), 5.0, 2), {true, false, false}, true, false, false, 0},
  };
  for (const Case& c : cases) {
    const TSpecialConstruction shown = SpecialConstructionOf(c.input);
    EXPECT_EQ(shown.Fins, c.fins) << c.what;
    EXPECT_EQ(shown.WaterNozzles, c.nozzles) << c.what;
    // Whether the subcooling box is visible depends on the process, not on the stored value: a
    // condenser with 0 still shows it unticked, and process 1 hides it even with 5.0 stored.
    EXPECT_EQ(SubcoolingShown(c.input), c.subShown) << c.what;
    EXPECT_EQ(shown.Subcooling, c.sub) << c.what;
    EXPECT_DOUBLE_EQ(shown.DT_sub, c.dtShown) << c.what;
  }
}

TEST(SpecialConstructionRules, OKWritesOnlyTheTickedGroupsTheNozzlesAndTheSubcoolingAsASingle) {
  // The first row carries 7.0 without the subcooling tick and expects 0, so the number counts only
  // together with its tick. The value is narrowed to single precision on the way: 12.3 comes back
  // as about 12.30000019, hence the cast in the expected value.
  struct Case {
    const char* what;
    TSpecialConstruction choice;
    TLJakoSet fins;
    uint8_t nozzles;
    double dtSub;
  } cases[] = {
      {"only 3 mm", {{false, true, false}, false, false, 7.0}, Fins({15}), 0, 0},
      {"all three groups", {{true, true, true}, true, false, 0}, Fins({7, 8, 10, 15, 16, 25, 30}), 1, 0},
      {"standard with subcooling", {{true, false, false}, false, true, 12.3}, Fins({7, 8, 10, 16}), 0,
       static_cast<double>(12.3f)},
      {"subcooling ticked with 0", {{false, false, true}, false, true, 0}, Fins({25, 30}), 0, 0},
  };
  for (const Case& c : cases) {
    // The refusal check comes before the write, as on OK; an unexpected refusal ends the whole
    // test, since the results after it would mean nothing.
    ASSERT_EQ(SpecialConstructionOKError(c.choice), 0) << c.what;
    // The record held every special member before: all, automatic and
    // spacings of no group here.
    TInputRec input = InputOf(2, Fins({152, 153, 40, 65}), 4.0, 1);
    // A defrost code this dialog does not own; it must still be 5 after the write.
    input.Rakenne.LohkoSulatus = 5;
    ApplySpecialConstruction(c.choice, input);
    EXPECT_EQ(input.LJakoSet, c.fins) << c.what;
    EXPECT_EQ(input.Rakenne.VesiSuuttimet, c.nozzles) << c.what;
    // Compared exactly on purpose: a tolerance would hide the difference between 12.3 and its
    // single precision value.
    EXPECT_EQ(input.DT_alijaahdytys, c.dtSub) << c.what;
    EXPECT_EQ(input.Rakenne.LohkoSulatus, 5) << c.what;
  }
  // Without a fin group the choice is refused, even though nozzles and subcooling are ticked.
  EXPECT_EQ(SpecialConstructionOKError({{false, false, false}, true, true, 3.0}), 10701);
}

TEST(SpecialConstructionRules, SubcoolingFieldRangeMessageAndInfoFileByLanguage) {
  TTextBindingScope binding;
  // The field's name in the message is looked up by this text number, so it has to be bound before
  // the message is built.
  binding.Source->Add(70434, "Subcooling");
  platform::SetDecimalSeparator('.');
  UnitTexts[6] = "%s must lie between %g and %g.";
  // The rejected value 30.5 does not appear in the text: the three placeholders take the field
  // name and the two limits.
  EXPECT_EQ(SubcoolingRangeMessage(EMinMaxError(SubcoolingField.Min, SubcoolingField.Max, 30.5, true, 1)),
            "Subcooling must lie between 0 and 30.");
  // The unit texts outlive this test, so the format is emptied again to keep it from reaching
  // later ones.
  UnitTexts[6].clear();
  EXPECT_TRUE(SubcoolingField.FloatEdit);
  EXPECT_EQ(SubcoolingField.Decimals, 1);

  // Finnish and Swedish have their own files; Russian gets the same file as the default language.
  struct Case {
    int32_t language;
    const char* path;
  } cases[] = {
      {LngFinnish, "/kd/SubCI1.txt"},
      {LngSwedish, "/kd/SubCI1S.txt"},
      {LngDefault, "/kd/SubCI1E.txt"},
      {LngRussian, "/kd/SubCI1E.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(SubcoolingInfoPath("/kd/", c.language), c.path) << c.language;
}

// ---------------------------------------------------------------------------
// Fin spacing.

TEST(FinSpacingRules, DisplayShowsAllAutomaticOrTheGroupsByTheirMarkerMembers) {
  // Member 152 means all and wins over 153, automatic. Either one disables the group boxes, with
  // all of them ticked for 152 and none for 153, whatever other spacings are stored. Otherwise a
  // group is ticked by its marker members alone: {65, 85, 135} ticks groups 1, 2 and 4, while {25,
  // 45} ticks nothing although a click on group 0 would store both.
  struct Case {
    const char* what;
    TLJakoSet set;
    bool all;
    bool automatic;
    bool enabled;
    std::array<bool, 5> groups;
  } cases[] = {
      {"all", Fins({152, 25}), true, false, false, {true, true, true, true, true}},
      {"all before automatic", Fins({152, 153}), true, false, false, {true, true, true, true, true}},
      {"automatic", Fins({153, 30, 85}), false, true, false, {false, false, false, false, false}},
      {"empty", Fins({}), false, false, true, {false, false, false, false, false}},
      {"30 marks 4...6", Fins({30}), false, false, true, {true, false, false, false, false}},
      {"35 marks 4...6", Fins({35, 105}), false, false, true, {true, false, false, true, false}},
      {"25 alone does not", Fins({25, 45}), false, false, true, {false, false, false, false, false}},
      {"65 marks 7...8", Fins({65, 85, 135}), false, false, true, {false, true, true, false, true}},
      {"55 alone does not", Fins({55}), false, false, true, {false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    const TFinSpacingDisplay d = FinSpacingDisplay(c.set);
    EXPECT_EQ(d.All, c.all) << c.what;
    EXPECT_EQ(d.Automatic, c.automatic) << c.what;
    EXPECT_EQ(d.GroupsEnabled, c.enabled) << c.what;
    EXPECT_EQ(d.Groups, c.groups) << c.what;
  }
}

TEST(FinSpacingRules, ClicksChangeTheCopyAndOKRefusesAnEmptyOne) {
  // A click: -1 the all box, -2 the automatic box, else a group box.
  struct Click {
    int32_t box;
    bool ticked;
  };
  // Unticking is not symmetric: clearing the all box empties the set, clearing automatic takes out
  // 153 alone, and clearing a group removes its whole run, so {30, 40, 85, 105} without group 0
  // leaves {85, 105}.
  struct Case {
    const char* what;
    TLJakoSet start;
    std::vector<Click> clicks;
    TLJakoSet result;
  } cases[] = {
      {"4...6 on an empty set", Fins({}), {{0, true}}, FinRange(25, 45)},
      {"7...8 and 15", Fins({}), {{1, true}, {4, true}}, [] {
         TLJakoSet s = FinRange(55, 65);
         s.Include(135);
         return s;
       }()},
      {"removing a group keeps the others", Fins({30, 40, 85, 105}), {{0, false}}, Fins({85, 105})},
      {"all replaces everything", Fins({30, 85, 153}), {{-1, true}}, Fins({152})},
      {"unticking all empties", Fins({152}), {{-1, false}}, Fins({})},
      {"automatic replaces everything", Fins({30, 152}), {{-2, true}}, Fins({153})},
      {"unticking automatic removes only it", Fins({153, 85}), {{-2, false}}, Fins({85})},
  };
  for (const Case& c : cases) {
    // Clicks edit a copy, so the row's start set stays as written.
    TLJakoSet set = c.start;
    for (const Click& k : c.clicks) {
      if (k.box == -1) {
        FinSpacingAllClick(set, k.ticked);
      } else if (k.box == -2) {
        FinSpacingAutomaticClick(set, k.ticked);
      } else {
        FinSpacingGroupClick(set, k.box, k.ticked);
      }
    }
    EXPECT_EQ(set, c.result) << c.what;
    // The refusal depends on emptiness alone; in this table just the row that unticks all ends in
    // 10401.
    EXPECT_EQ(FinSpacingOKError(set), set.Empty() ? 10401 : 0) << c.what;
  }
  EXPECT_EQ(FinSpacingOKError(Fins({})), 10401);
  EXPECT_EQ(FinSpacingOKError(Fins({153})), 0);
}

// ---------------------------------------------------------------------------
// Supply network.

TEST(NetworkRules, ButtonsFollowTheAllowedNetworksAndOKKeepsAStoredNetworkWithoutSelection) {
  // The allowed networks are a bit mask, one bit per button. Button 0 is enabled even for mask 0,
  // so bit 3 alone enables buttons 0 and 3.
  struct Case {
    uint8_t allowed;
    std::array<bool, 6> enabled;
  } cases[] = {
      {TwoPhaseNetworks, {true, true, true, true, true, false}},
      {NetworkBit(3), {true, false, false, true, false, false}},
      {0, {true, false, false, false, false, false}},
      {0xFF, {true, true, true, true, true, true}},
  };
  for (const Case& c : cases) {
    // The expected array has six entries, so a larger button count needs longer rows here or the
    // index runs past the end.
    for (int32_t n = 0; n < NetworkButtonCount; ++n) {
      // The mask is cast to int because a uint8_t would be streamed as a character.
      EXPECT_EQ(NetworkButtonEnabled(c.allowed, n), c.enabled[static_cast<size_t>(n)]) << int(c.allowed) << " " << n;
    }
  }
  EXPECT_EQ(NetworkAfterOK(2, 5), 2);
  // Button 0 is a real selection and replaces the stored network; only a negative index means that
  // nothing is selected.
  EXPECT_EQ(NetworkAfterOK(0, 5), 0);
  EXPECT_EQ(NetworkAfterOK(-1, 7), 7);  // no button stands for network 7
  EXPECT_EQ(NetworkButtonCaption(4), "3/440V/60Hz");
}

// ---------------------------------------------------------------------------
// Defrost and accessories.

TEST(AccessoryRules, ShowsTheStoredCodeOrNoneAndOKWritesThePendingCodeTheBlockAndTheObligation) {
  // Codes the dialog has no choice for, here 9 and 255, are shown as 0. The heater box is ticked
  // for the value 1 alone, so a stored 2 appears unticked.
  struct Case {
    const char* what;
    uint8_t stored;
    uint8_t heater;
    bool obligatory;
    int32_t shown;
    bool heaterShown;
  } cases[] = {
      {"none", 0, 0, false, 0, false},
      {"enhanced hot gas", 8, 1, true, 8, true},
      {"water in block", 7, 0, true, 7, false},
      {"code 9 of an old project", 9, 1, false, 0, true},
      {"code 255", 255, 2, false, 0, false},
  };
  for (const Case& c : cases) {
    TInputRec input;
    input.Rakenne.LohkoSulatus = c.stored;
    input.Rakenne.KiinnitysTapa = c.heater;
    // The nozzles and the accessory bits belong to other dialogs; both values are checked again
    // after the write.
    input.Rakenne.VesiSuuttimet = 1;
    input.Rakenne.LisaVaruste2 = 16;
    TDefRec def;
    def.ObligatoryDefrost = c.obligatory;
    TAccessoryChoice choice = AccessoryChoiceOf(input, def);
    EXPECT_EQ(choice.PendingDefrost, c.shown) << c.what;
    EXPECT_EQ(HeaterTicked(choice), c.heaterShown) << c.what;
    EXPECT_EQ(choice.Obligatory, c.obligatory) << c.what;

    // OK without a change stores what the dialog shows.
    TInputRec unchanged = input;
    // The first write goes to copies, because the second one below must start from the stored
    // values again.
    TDefRec unchangedDef = def;
    ApplyAccessoryChoice(choice, unchanged, unchangedDef);
    // Opening the dialog and pressing OK is therefore not neutral for an unknown code: a stored 9
    // or 255 becomes 0.
    EXPECT_EQ(unchanged.Rakenne.LohkoSulatus, c.shown) << c.what;
    EXPECT_EQ(unchanged.Rakenne.KiinnitysTapa, c.heater) << c.what;  // untouched box passes the value through
    EXPECT_EQ(unchangedDef.ObligatoryDefrost, c.obligatory) << c.what;

    // A choice of hot gas in block and tray with the heater.
    choice.PendingDefrost = 5;
    // A click, unlike an untouched box, normalises the value: ticking gives 1 even where 2 was
    // stored.
    HeaterClick(choice, true);
    // Inverted so that the obligation has to change in each row, in either direction.
    choice.Obligatory = !c.obligatory;
    ApplyAccessoryChoice(choice, input, def);
    EXPECT_EQ(input.Rakenne.LohkoSulatus, 5) << c.what;
    EXPECT_EQ(input.Rakenne.KiinnitysTapa, 1) << c.what;
    EXPECT_EQ(input.Rakenne.VesiSuuttimet, 1) << c.what;
    EXPECT_EQ(input.Rakenne.LisaVaruste2, 16) << c.what;
    EXPECT_EQ(def.ObligatoryDefrost, !c.obligatory) << c.what;
  }
  TAccessoryChoice off;
  off.Rakenne.KiinnitysTapa = 1;
  HeaterClick(off, false);
  EXPECT_EQ(off.Rakenne.KiinnitysTapa, 0);
}

// ---------------------------------------------------------------------------
// Free-convection accessories.

TEST(FreeConvAccessoryRules, FillsFromTheAccessoryBitsAndTheDefrostCodes) {
  // The display reacts to particular codes, not to any nonzero value: LohkoSulatus 3 shows the
  // block defrost while 1 and 4 do not, and AllasSulatus 1 shows the tray defrost while 2 does
  // not.
  struct Case {
    uint8_t bits;
    uint8_t allas;
    uint8_t lohko;
    TFreeConvAccessories shown;
  } cases[] = {
      {0, 0, 0, {false, false, false, false, false}},
      {2, 1, 3, {true, true, true, false, false}},
      {4 | 16, 0, 1, {false, false, false, true, true}},
      {1 | 8 | 32, 2, 4, {false, false, false, false, false}},  // bits and codes of nothing here
  };
  for (const Case& c : cases) {
    TRakenneRec r;
    r.LisaVaruste2 = c.bits;
    r.AllasSulatus = c.allas;
    r.LohkoSulatus = c.lohko;
    const TFreeConvAccessories a = FreeConvAccessoriesOf(r);
    EXPECT_EQ(a.BlockDefrost, c.shown.BlockDefrost) << int(c.bits);
    EXPECT_EQ(a.Tray, c.shown.Tray) << int(c.bits);
    EXPECT_EQ(a.TrayDefrost, c.shown.TrayDefrost) << int(c.bits);
    EXPECT_EQ(a.Valve, c.shown.Valve) << int(c.bits);
    EXPECT_EQ(a.DryingCoil, c.shown.DryingCoil) << int(c.bits);
  }
  TInputRec input;
  for (uint8_t p : {uint8_t{0}, uint8_t{5}, uint8_t{7}}) {
    input.Prosessi = p;
    EXPECT_TRUE(FreeConvValveShown(input)) << int(p);
  }
  // Of the four processes tried, 6 is the one that hides the valve.
  input.Prosessi = 6;
  EXPECT_FALSE(FreeConvValveShown(input));
}

TEST(FreeConvAccessoryRules, TrayDefrostNeedsTheTrayAndOKWritesTheBoxesAndAlwaysTheObligation) {
  TFreeConvAccessories a;
  // Ticking the tray defrost pulls the tray in with it, since it cannot stand without one.
  FreeConvTrayDefrostClick(a, true);
  EXPECT_TRUE(a.Tray);
  EXPECT_TRUE(a.TrayDefrost);
  FreeConvTrayDefrostClick(a, false);
  EXPECT_TRUE(a.Tray);  // unticking the defrost keeps the tray
  // Ticked again so that removing the tray has a defrost to clear.
  FreeConvTrayDefrostClick(a, true);
  FreeConvTrayClick(a, false);
  EXPECT_FALSE(a.Tray);
  EXPECT_FALSE(a.TrayDefrost);
  FreeConvTrayClick(a, true);
  EXPECT_FALSE(a.TrayDefrost);  // ticking the tray leaves the defrost alone

  // The last row shows how the flags combine: the first two give bit 2 and AllasSulatus 1, the
  // fourth adds bit 4, making 6, and the false third leaves LohkoSulatus at 0.
  struct Case {
    TFreeConvAccessories choice;
    uint8_t bits;
    uint8_t allas;
    uint8_t lohko;
  } cases[] = {
      {{false, false, false, false, false}, 0, 0, 0},
      {{true, true, true, false, false}, 2, 1, 3},
      {{false, false, false, true, true}, 4 | 16, 0, 0},
      {{true, true, false, true, false}, 2 | 4, 1, 0},
  };
  for (const Case& c : cases) {
    TInputRec input;
    input.Rakenne.LisaVaruste2 = 1 | 8 | 32;  // bits the dialog does not own are cleared
    // Both codes start nonzero, so a 0 afterwards proves that OK overwrote them.
    input.Rakenne.AllasSulatus = 2;
    input.Rakenne.LohkoSulatus = 8;
    // The heater value is not part of this dialog and must survive OK.
    input.Rakenne.KiinnitysTapa = 1;
    TDefRec def;
    ApplyFreeConvAccessories(c.choice, input, def);
    EXPECT_EQ(input.Rakenne.LisaVaruste2, c.bits) << int(c.bits);
    EXPECT_EQ(input.Rakenne.AllasSulatus, c.allas) << int(c.bits);
    EXPECT_EQ(input.Rakenne.LohkoSulatus, c.lohko) << int(c.bits);
    EXPECT_EQ(input.Rakenne.KiinnitysTapa, 1) << int(c.bits);
    // The obligation is expected for each choice, including the one with nothing ticked.
    EXPECT_TRUE(def.ObligatoryDefrost) << int(c.bits);
  }
}
