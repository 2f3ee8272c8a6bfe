/*
 * Converts between stored construction settings and what dialog boxes and buttons show, using bit
 * sets of fin-spacing codes, accessory bits and text numbers. Special construction, accessories
 * and free-convection accessories go through a choice record that an Apply function later writes
 * back. Fin spacing and supply network have no such record: their click and OK functions work
 * directly on the code set or the button number passed in. The functions keep no state between
 * calls. The OKError functions return 0 to pass or a text number, and the Apply functions do not
 * repeat that check, so the caller must check first.
 */
#include "ConstructionDialogRules.h"

#include "NumEditRules.h"
#include "PPuhGlob.h"
#include "PUIGlob.h"

namespace {

// One shared code is enough, so {8} matches the standard group {7, 8, 10, 16}; an empty set
// matches nothing.
bool HasAny(const TLJakoSet& set, const TLJakoSet& codes) {
  for (size_t i = 0; i < set.Bytes.size(); ++i) {
    if ((set.Bytes[i] & codes.Bytes[i]) != 0) return true;
  }
  return false;
}

void Unite(TLJakoSet& set, const TLJakoSet& codes) {
  for (size_t i = 0; i < set.Bytes.size(); ++i) set.Bytes[i] = static_cast<uint8_t>(set.Bytes[i] | codes.Bytes[i]);
}

void Subtract(TLJakoSet& set, const TLJakoSet& codes) {
  for (size_t i = 0; i < set.Bytes.size(); ++i) set.Bytes[i] = static_cast<uint8_t>(set.Bytes[i] & ~codes.Bytes[i]);
}

size_t Index(TConstructionFins group) { return static_cast<size_t>(group); }

TLJakoSet Range(int32_t lo, int32_t hi) {
  TLJakoSet s;
  s.IncludeRange(lo, hi);
  return s;
}

}  // namespace

// ---------------------------------------------------------------------------
// Special construction.

TLJakoSet ConstructionFinCodes(TConstructionFins group) {
  switch (group) {
    case TConstructionFins::Standard: return TLJakoSet{7, 8, 10, 16};
    case TConstructionFins::Special3mm: return TLJakoSet{15};
    case TConstructionFins::Special4mm: return TLJakoSet{25, 30};
  }
  // Reached only by a value outside the enumeration; the empty set then ticks no box and adds no
  // codes.
  return {};
}

int32_t ConstructionFinText(TConstructionFins group) { return 70430 + static_cast<int32_t>(group); }

bool SubcoolingShown(const TInputRec& input) { return input.Prosessi == 2; }

TSpecialConstruction SpecialConstructionOf(const TInputRec& input) {
  TSpecialConstruction c;
  // A ticked box does not record which of its codes were present: {7} opens as Standard, and OK
  // then stores {7, 8, 10, 16}.
  for (TConstructionFins g : AllConstructionFins) c.Fins[Index(g)] = HasAny(input.LJakoSet, ConstructionFinCodes(g));
  c.WaterNozzles = input.Rakenne.VesiSuuttimet != 0;
  // The comparison is strict, so exactly 0.1 K opens unticked; otherwise the defaults of false and
  // 0 remain.
  if (SubcoolingShown(input) && input.DT_alijaahdytys > SubcoolingTickedAbove) {
    c.Subcooling = true;
    c.DT_sub = input.DT_alijaahdytys;
  }
  return c;
}

int32_t SpecialConstructionOKError(const TSpecialConstruction& choice) {
  // Only the fin boxes count; water nozzles or subcooling alone do not satisfy OK.
  for (bool ticked : choice.Fins) {
    if (ticked) return 0;
  }
  return 10701;
}

void ApplySpecialConstruction(const TSpecialConstruction& choice, TInputRec& input) {
  // The round trip through float can shift the value slightly: 0.1 becomes about 0.1000000015,
  // which is above the ticking limit when the dialog opens again.
  input.DT_alijaahdytys = choice.Subcooling ? static_cast<double>(static_cast<float>(choice.DT_sub)) : 0.0;
  // Starts empty rather than from the input's set, so codes outside the ticked groups are dropped.
  TLJakoSet fins;
  for (TConstructionFins g : AllConstructionFins) {
    if (choice.Fins[Index(g)]) Unite(fins, ConstructionFinCodes(g));
  }
  input.LJakoSet = fins;
  input.Rakenne.VesiSuuttimet = choice.WaterNozzles ? 1 : 0;
}

const TNumFieldRow SubcoolingField = {1, true, 0, 30, 1, 0, 70434};

std::string SubcoolingRangeMessage(const EMinMaxError& error) {
  return FormatText(UnitTexts[6], {LangText(SubcoolingField.NameText), FloatToStrGeneral(error.MinF),
                                   FloatToStrGeneral(error.MaxF)});
}

std::string SubcoolingInfoPath(const std::string& folder, int32_t languageCode) {
  return folder + "SubCI1" + InfoFileLanguageLetter(languageCode) + ".txt";
}

// ---------------------------------------------------------------------------
// Fin spacing.

TLJakoSet FinSpacingGroupCodes(int32_t group) {
  switch (group) {
    case 0: return Range(25, 45);
    case 1: return Range(55, 65);
    case 2: return TLJakoSet{85};
    case 3: return TLJakoSet{105};
    case 4: return TLJakoSet{135};
    default: return {};
  }
}

int32_t FinSpacingGroupText(int32_t group) { return 71385 + group; }

TFinSpacingDisplay FinSpacingDisplay(const TLJakoSet& set) {
  TFinSpacingDisplay d;
  // This test comes first, so a set holding both special members shows as all.
  if (set.Has(LJakoAll)) {
    d.All = true;
    d.GroupsEnabled = false;
    d.Groups.fill(true);
  } else if (set.Has(LJakoAutomatic)) {
    d.Automatic = true;
    d.GroupsEnabled = false;
  } else {
    // The members that show a group ticked.
    d.Groups = {set.Has(30) || set.Has(35), set.Has(65), set.Has(85), set.Has(105), set.Has(135)};
  }
  return d;
}

void FinSpacingAllClick(TLJakoSet& set, bool ticked) {
  set.Clear();
  if (ticked) set.Include(LJakoAll);
}

void FinSpacingAutomaticClick(TLJakoSet& set, bool ticked) {
  if (ticked) {
    set.Clear();
    set.Include(LJakoAutomatic);
  } else {
    // Ticking left 153 as the sole member, so unticking straight afterwards empties the set, and
    // OK fails until something else is chosen.
    set.Exclude(LJakoAutomatic);
  }
}

// The two special members are left alone here; FinSpacingDisplay disables the group boxes while
// either is present. An unknown group has no codes and changes nothing.
void FinSpacingGroupClick(TLJakoSet& set, int32_t group, bool ticked) {
  if (ticked) {
    Unite(set, FinSpacingGroupCodes(group));
  } else {
    Subtract(set, FinSpacingGroupCodes(group));
  }
}

int32_t FinSpacingOKError(const TLJakoSet& set) { return set.Empty() ? 10401 : 0; }

// ---------------------------------------------------------------------------
// Supply network.

bool NetworkButtonEnabled(uint8_t allowed, int32_t button) {
  if (button == 0) return true;
  // The range is checked before the bit is formed. With TwoPhaseNetworks, buttons 1 to 4 pass and
  // 5 is disabled.
  return button >= 1 && button < NetworkButtonCount && (allowed & NetworkBit(button)) != 0;
}

std::string NetworkButtonCaption(int32_t button) {
  if (button == 0) return LangText(72727);
  return SupplyNetworkText(button);
}

uint8_t NetworkAfterOK(int32_t selectedButton, uint8_t stored) {
  // With no selection (-1), a stored 7 comes back as 7 instead of becoming the default network.
  if (selectedButton < 0 || selectedButton >= NetworkButtonCount) return stored;
  return static_cast<uint8_t>(selectedButton);
}

// ---------------------------------------------------------------------------
// Defrost and accessories.

int32_t DefrostButtonText(int32_t code) { return 72877 + code; }

int32_t DefrostHintText(int32_t code) {
  if (code == 4) return 72887;
  if (code == 5) return 72888;
  return 0;
}

int32_t ShownDefrostCode(int32_t stored) { return stored >= 0 && stored < DefrostCodeCount ? stored : 0; }

TAccessoryChoice AccessoryChoiceOf(const TInputRec& input, const TDefRec& def) {
  TAccessoryChoice c;
  c.Rakenne = input.Rakenne;
  // The chosen code is held apart from the copied block, whose own LohkoSulatus keeps the old
  // value until the choice is applied.
  c.PendingDefrost = ShownDefrostCode(input.Rakenne.LohkoSulatus);
  c.Obligatory = def.ObligatoryDefrost;
  return c;
}

bool HeaterTicked(const TAccessoryChoice& choice) { return choice.Rakenne.KiinnitysTapa == 1; }

void HeaterClick(TAccessoryChoice& choice, bool ticked) { choice.Rakenne.KiinnitysTapa = ticked ? 1 : 0; }

void ApplyAccessoryChoice(const TAccessoryChoice& choice, TInputRec& input, TDefRec& def) {
  input.Rakenne = choice.Rakenne;
  // Must follow the block assignment, which would otherwise overwrite the chosen code with the old
  // one.
  input.Rakenne.LohkoSulatus = static_cast<uint8_t>(ShownDefrostCode(choice.PendingDefrost));
  def.ObligatoryDefrost = choice.Obligatory;
}

// ---------------------------------------------------------------------------
// Free-convection accessories.

bool FreeConvValveShown(const TInputRec& input) { return input.Prosessi != 6; }

TFreeConvAccessories FreeConvAccessoriesOf(const TRakenneRec& rakenne) {
  TFreeConvAccessories c;
  c.Tray = (rakenne.LisaVaruste2 & PlateTrayBit) != 0;
  c.BlockDefrost = rakenne.AllasSulatus == 1;
  // Only code 3 ticks this box; any other defrost code shows unticked and is stored as 0 on OK.
  c.TrayDefrost = rakenne.LohkoSulatus == TrayElectricDefrost;
  c.Valve = (rakenne.LisaVaruste2 & ExpansionValveBit) != 0;
  c.DryingCoil = (rakenne.LisaVaruste2 & DryingCoilBit) != 0;
  return c;
}

// Together with FreeConvTrayClick this keeps tray defrost from being ticked without a tray;
// unticking the defrost leaves the tray as it is.
void FreeConvTrayDefrostClick(TFreeConvAccessories& choice, bool ticked) {
  choice.TrayDefrost = ticked;
  if (ticked) choice.Tray = true;
}

void FreeConvTrayClick(TFreeConvAccessories& choice, bool ticked) {
  choice.Tray = ticked;
  if (!ticked) choice.TrayDefrost = false;
}

void ApplyFreeConvAccessories(const TFreeConvAccessories& choice, TInputRec& input, TDefRec& def) {
  TRakenneRec& r = input.Rakenne;
  // The whole byte is rebuilt, so bits other than these three are cleared: a tray and a drying
  // coil give 2 + 16 = 18.
  r.LisaVaruste2 = static_cast<uint8_t>((choice.Tray ? PlateTrayBit : 0) | (choice.Valve ? ExpansionValveBit : 0) |
                                        (choice.DryingCoil ? DryingCoilBit : 0));
  r.AllasSulatus = choice.BlockDefrost ? 1 : 0;
  r.LohkoSulatus = choice.TrayDefrost ? TrayElectricDefrost : 0;
  def.ObligatoryDefrost = true;
}
