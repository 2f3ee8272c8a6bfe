#pragma once
// The rules of the construction and accessory dialogs, kept apart from
// their windows so that they can be used and tested without one: what a
// dialog shows for the records it opens with, what a click changes in its
// copy, what OK checks and what OK writes back.
//
// Each dialog works on a small choice record made from the caller's
// records (the ...Of functions); its controls change only the choice, and
// a successful OK writes the choice back through the Apply... function. All
// checks come before the first write, so a failed OK leaves the caller's
// records as they were.
//
// How unclear rules are read here:
// - A defrost code outside 0 to 8, which an old project may carry, is shown
//   as "no defrost" rather than making the accessory dialog impossible to
//   open; OK then stores what the dialog shows.
// - The fan-opening heater box is ticked when KiinnitysTapa is 1; the copy
//   changes only when the box is clicked, so any other stored value passes
//   through an OK that leaves the box alone.
// - The supply-network dialog's button 0 (the unit's default network) is
//   always enabled. A stored network above 5 selects no button, and OK
//   without a selected button keeps the stored network.
// - The special-construction dialog writes no subcooling for a product
//   other than a condenser: its subcooling box is hidden and unticked, so
//   OK stores 0.
// - The design texts of the nine defrost buttons are 72877 to 72885 in code
//   order, the fan-opening heater box 72886, and the hints of the two
//   hot-gas defrosts (codes 4 and 5) 72887 and 72888.
#include <array>
#include <cstdint>
#include <string>

#include "PLCGlob.h"
#include "PPuhGlob.h"
#include "SelectionDialogRules.h"

class EMinMaxError;

// ---------------------------------------------------------------------------
// Special construction: fin-spacing groups, water nozzles, subcooling.

// The fin-spacing groups of the special-construction dialog.
enum class TConstructionFins { Standard, Special3mm, Special4mm };
constexpr std::array<TConstructionFins, 3> AllConstructionFins = {
    TConstructionFins::Standard, TConstructionFins::Special3mm, TConstructionFins::Special4mm};
// The fin-spacing codes of a group: standard 2.3, 2.5 or 3.1 mm {7, 8, 10,
// 16}, special 3 mm {15}, special 4 or 4.5 mm {25, 30}.
TLJakoSet ConstructionFinCodes(TConstructionFins group);
// The design text of a group's box (70430 to 70432).
int32_t ConstructionFinText(TConstructionFins group);

struct TSpecialConstruction {
  std::array<bool, 3> Fins{};  // by TConstructionFins
  bool WaterNozzles = false;
  bool Subcooling = false;     // the subcooling box
  double DT_sub = 0;           // what the subcooling field shows, K
};

// The subcooling box, its field, labels and info button are shown only for
// condensers (Prosessi 2).
bool SubcoolingShown(const TInputRec& input);
// The subcooling temperature difference above which a condenser opens the
// dialog with its subcooling box ticked, K.
constexpr double SubcoolingTickedAbove = 0.1;
// A group box is ticked when the fin spacings hold one of its codes; the
// subcooling box of a condenser when DT_alijaahdytys is above 0.1 K (the
// field then shows it, else 0).
TSpecialConstruction SpecialConstructionOf(const TInputRec& input);
// The text of a failed OK: 10701 when no fin-spacing box is ticked, else 0.
int32_t SpecialConstructionOKError(const TSpecialConstruction& choice);
// DT_alijaahdytys := the field (held as a single) when the subcooling box is
// ticked, else 0; LJakoSet := the union of the ticked groups, nothing else;
// VesiSuuttimet := the water-nozzle box.
void ApplySpecialConstruction(const TSpecialConstruction& choice, TInputRec& input);

// The subcooling field: tag 1, float 0 to 30 K with one decimal; its name
// is the text of its label.
extern const TNumFieldRow SubcoolingField;
// Text 12007 with the field's label text, the minimum and the maximum.
std::string SubcoolingRangeMessage(const EMinMaxError& error);
// folder + "SubCI1" + the language letter + ".txt".
std::string SubcoolingInfoPath(const std::string& folder, int32_t languageCode);
// The caption of the subcooling info text.
constexpr int32_t SubcoolingInfoCaption = 50010;

// ---------------------------------------------------------------------------
// Fin spacing of the unit air coolers.

// The five group boxes: "4...6 mm" {25..45}, "7...8 mm" {55..65}, "10 mm"
// {85}, "12 mm" {105}, "15 mm" {135}.
constexpr int32_t FinSpacingGroupCount = 5;
// The codes a group box adds or removes.
TLJakoSet FinSpacingGroupCodes(int32_t group);
// The design text of a group box (71385 to 71389).
int32_t FinSpacingGroupText(int32_t group);

struct TFinSpacingDisplay {
  bool All = false;
  bool Automatic = false;
  bool GroupsEnabled = true;
  std::array<bool, FinSpacingGroupCount> Groups{};
};
// With member 152 the all box and the five boxes are ticked and the five
// disabled; else with 153 the automatic box is ticked and the five unticked
// and disabled; otherwise the five are enabled and ticked when the set holds
// 30 or 35, 65, 85, 105 and 135 respectively.
TFinSpacingDisplay FinSpacingDisplay(const TLJakoSet& set);
// The all box: ticked makes the set {152}, unticked empties it.
void FinSpacingAllClick(TLJakoSet& set, bool ticked);
// The automatic box: ticked makes the set {153}, unticked removes 153.
void FinSpacingAutomaticClick(TLJakoSet& set, bool ticked);
// A group box adds its whole group or removes it.
void FinSpacingGroupClick(TLJakoSet& set, int32_t group, bool ticked);
// The text of a failed OK: 10401 for an empty set, else 0.
int32_t FinSpacingOKError(const TLJakoSet& set);

// ---------------------------------------------------------------------------
// Supply network.

// The networks the dialog offers besides the default: 1 to 5.
constexpr int32_t NetworkButtonCount = 6;
// A set of networks 1 to 5 is a byte, bit n = network n (NetworkBit).
// Networks 1 to 4: what the two-phase window allows.
constexpr uint8_t TwoPhaseNetworks = NetworkBit(1) | NetworkBit(2) | NetworkBit(3) | NetworkBit(4);
// Button 0 is always enabled, button n (1 to 5) when n is allowed.
bool NetworkButtonEnabled(uint8_t allowed, int32_t button);
// The caption of button n: text 72727 for 0, else the network's name.
std::string NetworkButtonCaption(int32_t button);
// The network OK stores: the first selected button (-1: none), else the
// stored one.
uint8_t NetworkAfterOK(int32_t selectedButton, uint8_t stored);

// ---------------------------------------------------------------------------
// Defrost and accessories of the unit air coolers.

constexpr int32_t DefrostCodeCount = 9;  // codes 0 to 8
// The design text of the radio button of a defrost code, and of its hint
// (0: none).
int32_t DefrostButtonText(int32_t code);
int32_t DefrostHintText(int32_t code);
// The code shown for a stored one: itself within 0 to 8, else 0.
int32_t ShownDefrostCode(int32_t stored);

struct TAccessoryChoice {
  TRakenneRec Rakenne;        // the copy of the construction block
  int32_t PendingDefrost = 0;  // the code of the chosen radio button
  bool Obligatory = false;
};
TAccessoryChoice AccessoryChoiceOf(const TInputRec& input, const TDefRec& def);
bool HeaterTicked(const TAccessoryChoice& choice);
// The heater box sets the copy's KiinnitysTapa to 1 or 0.
void HeaterClick(TAccessoryChoice& choice, bool ticked);
// LohkoSulatus := the pending code, the block written back,
// ObligatoryDefrost := the box.
void ApplyAccessoryChoice(const TAccessoryChoice& choice, TInputRec& input, TDefRec& def);

// ---------------------------------------------------------------------------
// Accessories of the free-convection coolers.

// LisaVaruste2 bits.
constexpr uint8_t PlateTrayBit = 2;
constexpr uint8_t ExpansionValveBit = 4;
constexpr uint8_t DryingCoilBit = 16;
// LohkoSulatus of an electric defrost in the tray.
constexpr uint8_t TrayElectricDefrost = 3;

struct TFreeConvAccessories {
  bool BlockDefrost = false;
  bool Tray = false;
  bool TrayDefrost = false;
  bool Valve = false;
  bool DryingCoil = false;
};
// The valve and drying-coil boxes are hidden for process kind 6.
bool FreeConvValveShown(const TInputRec& input);
TFreeConvAccessories FreeConvAccessoriesOf(const TRakenneRec& rakenne);
// Ticking the tray-defrost box ticks the tray box too.
void FreeConvTrayDefrostClick(TFreeConvAccessories& choice, bool ticked);
// Unticking the tray box unticks the tray-defrost box too.
void FreeConvTrayClick(TFreeConvAccessories& choice, bool ticked);
// LisaVaruste2 := tray 2 + valve 4 + drying coil 16, AllasSulatus := 1 or 0,
// LohkoSulatus := 3 or 0, ObligatoryDefrost := true.
void ApplyFreeConvAccessories(const TFreeConvAccessories& choice, TInputRec& input, TDefRec& def);
