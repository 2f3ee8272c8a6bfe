/*
 * Holds the building blocks of the printed data sheets and the liquid-cooler sheet made from them.
 * A sheet is a form of named controls: the Add functions place them, value labels mostly starting
 * as "--", and the Fill functions later find them by name and write texts or hide them. Quantities
 * are turned into text by small formatters that also change the unit, such as W to kW. RaiseLabels
 * closes the fill by splitting captions with raised parts. The print run then draws the form and
 * calls back for the lists below it.
 */
#include "PLCResF2.h"

#include <QFont>
#include <QFontMetricsF>
#include <cmath>
#include <ctime>

#include "DrawingSheet.h"
#include "OnePhaseResults.h"
#include "PElem.h"
#include "PEnergy1.h"
#include "PGlResF2.h"
#include "POrbisDB.h"
#include "POrbisDBMitat.h"
#include "PPuhGlob.h"
#include "PProc.h"
#include "PSettings.h"
#include "PTypes.h"
#include "PUIGlob.h"
#include "PUnits.h"
#include "PYhde1.h"
#include "QtCanvas.h"
#include "RunCost.h"

// ---------------------------------------------------------------------------
// Shared parts.

namespace {
// The font is made at first use and then kept, so no call to SheetFont happens while the program's
// static objects are still being set up.
const TPrintFont& CaptionFont() {
  static const TPrintFont f = SheetFont("Times New Roman", 13);
  return f;
}
const TPrintFont& ValueFont() {
  static const TPrintFont f = SheetFont("Arial", 11);
  return f;
}
}  // namespace

std::string LabelText(const TPrintForm& form, const std::string& name) {
  const TPrintLabel* l = form.Find<TPrintLabel>(name);
  return l ? l->Caption : std::string();
}
// A name that the form does not have is passed over silently. This lets the shared Fill functions
// serve sheets with different rows, but a misspelt name shows only as a value that stays "--".
void SetLabel(TPrintForm& form, const std::string& name, const std::string& caption) {
  if (TPrintLabel* l = form.Find<TPrintLabel>(name)) l->Caption = caption;
}
// Goes through all components without stopping at the first match, so controls that share a name
// change together. An unknown name does nothing, which callers use for parts that exist only on
// some sheets.
void ShowControl(TPrintForm& form, const std::string& name, bool visible) {
  for (const auto& c : form.Components)
    if (c->Name == name)
      if (auto* control = dynamic_cast<TPrintControl*>(c.get())) control->Visible = visible;
}

TPrintLabel* AddValue(TPrintForm& form, const std::string& name, int32_t left, int32_t y, const std::string& caption) {
  return form.AddLabel(name, left, y, caption, ValueFont());
}

TPrintLabel* AddCaption(TPrintForm& form, const std::string& name, int32_t text, int32_t left, int32_t y, bool bold) {
  return form.AddLabel(name, left, y, LangText(text), SheetFont("Times New Roman", 13, bold ? uint32_t{fsBold} : 0u));
}

// The caption is set flush right in a field 150 wide that ends at captionEnd, so captions of any
// language line up beside their values. With captionEnd 410 the field runs from 260 to 410, and
// the value starts at 416. The value reads "--" until a fill replaces it; the returned label is
// the value's.
TPrintLabel* AddRow(TPrintForm& form, const std::string& captionName, int32_t captionText, int32_t captionEnd,
                    const std::string& valueName, int32_t valueLeft, int32_t y) {
  const int32_t width = 150;
  form.AddLabel(captionName, captionEnd - width, y, LangText(captionText), CaptionFont(), TAlignment::RightJustify,
                width);
  return AddValue(form, valueName, valueLeft, y, "--");
}

// The title stands 7 above the box's top so that it crosses the border line. LeaveOutSoundBox
// counts on the same 7, so the two must change together. A titleText of 0 makes a box without a
// title.
void AddBox(TPrintForm& form, const std::string& name, int32_t left, int32_t top, int32_t width, int32_t height,
            int32_t titleText) {
  TPrintShape* box = form.Add<TPrintShape>(name);
  box->Left = left, box->Top = top, box->Width = width, box->Height = height;
  box->Brush.Color = clWhite;
  if (titleText != 0) AddCaption(form, name + "Title", titleText, left + 8, top - 7, true);
}

// The rows have fixed places, 252 to 364 in steps of 16, and do not follow the box. They fit the
// fan boxes of both sheets, whose tops are 236 and 240; a sheet that moves its box must move these
// too.
void AddFanRows(TPrintForm& f) {
  AddRow(f, "LIlmavirtaCaption", 70639, 410, "LIlmavirta", 416, 252);
  AddRow(f, "LPuhLkmCaption", 70620, 410, "LPuhLkm", 416, 268);
  AddRow(f, "LPuhDCaption", 70634, 410, "LPuhD", 416, 284);
  AddRow(f, "LPuhRpmCaption", 70621, 410, "LPuhRpm", 416, 300);
  AddRow(f, "LPuhNimCaption", 70622, 410, "LPuhNimellisTeho", 416, 316);
  AddRow(f, "LPuhKayttoCaption", 70631, 410, "LPuhKayttoTilanne", 416, 332);
  AddRow(f, "LPuhMaxVirtaCaption", 70629, 410, "LPuhMaxVirta", 416, 348);
  AddRow(f, "LPuhVerkkoCaption", 70623, 410, "LPuhVerkko", 416, 364);
}

namespace {
// The names double as the ends of label names, so "LLwdB" and "500" give "LLwdB500". The order
// must match the result arrays, where the first band here is entry 1 and not entry 0.
const char* const kOctaveBands[] = {"125", "250", "500", "1000", "2000", "4000", "8000"};

// The band headings and the power row of the octave rows, at y and y + dy.
void AddOctaveBands(TPrintForm& f, int32_t y) {
  f.AddLabel("LOktaaviYks", 40, y, LangText(70698), CaptionFont(), TAlignment::RightJustify, 150);
  // Heading i + 1 takes text 70691 + i and stands at 200 + 50 * i, so the seventh is text 70697 at
  // 500. The values below start 4 further right in the same steps.
  for (int32_t i = 0; i < 7; ++i) AddCaption(f, "LOktaavi" + std::to_string(i + 1), 70691 + i, 200 + 50 * i, y, true);
}

void AddOctaveRow(TPrintForm& f, const char* caption, int32_t text, const char* prefix, int32_t y) {
  for (int32_t i = 0; i < 7; ++i) AddValue(f, std::string(prefix) + kOctaveBands[i], 204 + 50 * i, y, "--");
  f.AddLabel(caption, 40, y, LangText(text), CaptionFont(), TAlignment::RightJustify, 150);
}
}  // namespace

void AddPriceRows(TPrintForm& f, int32_t y) {
  AddRow(f, "LHintaCaption", 70638, 130, "LHinta", 136, y);
  AddRow(f, "LKayttoKust1", 70721, 130, "LKayttoKust2", 136, y + 15);
  // The basis of the running cost follows its value on the same line (its
  // place is set when the value is known).
  AddValue(f, "LKayttoKust3", 136, y + 15);
}

void AddPerformanceHeadings(TPrintForm& f, int32_t y) {
  AddCaption(f, "LSuure", 70604, 48, y, true);
  AddCaption(f, "LHaluttu", 70605, PerfTarget + 2, y, true);
  AddCaption(f, "LSaavutettu", 70606, PerfAchieved + 2, y, true);
}

void AddTwoColumnDimensionRows(TPrintForm& f, int32_t top) {
  AddRow(f, "LPituusCaption", 70650, 130, "LPituus", 136, top + 10);
  AddRow(f, "LLeveysCaption", 70651, 130, "LLeveys", 136, top + 24);
  AddRow(f, "LKorkeusCaption", 70652, 130, "LKorkeus", 136, top + 38);
  AddRow(f, "LLamelliCaption", 70687, 130, "LLamelliJako", 136, top + 52);
  AddRow(f, "LPintaAlaCaption", 70656, 310, "LPintaAla", 316, top + 10);
  AddRow(f, "LSisatilavuusCaption", 70689, 310, "LSisatilavuus", 316, top + 24);
  AddRow(f, "LPainoCaption", 70658, 310, "LPaino", 316, top + 38);
  AddRow(f, "LPakkausCaption", 70660, 310, "LPakkausTilavuus", 316, top + 52);
}

void AddOctaveSoundBox(TPrintForm& f, const std::string& programDir, int32_t top) {
  AddBox(f, "ShapeAani", 40, top, 521, 121, 70649);
  AddRow(f, "LMaxAaniCaption", 70686, 190, "LMaxAaniTaso", 196, top + 10);
  AddRow(f, "LAanitasoCaption", 70645, 190, "LAanitaso", 196, top + 26);
  AddRow(f, "LHavaintoCaption", 70646, 190, "LHavaintopiste", 196, top + 42);
  AddRow(f, "LAanenTehoCaption", 70718, 190, "LAanenTehotaso", 196, top + 58);
  // The sound power row is placed but hidden. FillOctaveSoundBox still writes its value, so
  // showing these two controls would be enough to bring the row back.
  ShowControl(f, "LAanenTehoCaption", false);
  ShowControl(f, "LAanenTehotaso", false);
  AddOctaveBands(f, top + 70);
  AddOctaveRow(f, "LLpCaption", 70699, "LLpdB", top + 86);
  AddOctaveRow(f, "LLwCaption", 70709, "LLwdB", top + 101);
  AddPicture(f, "AanKuva", programDir, "AanKuva.bmp", 388, top + 4, 160, 60);
}

void FillOctaveSoundBox(TPrintForm& f, const TInputRec& I, const TValintaRec& V) {
  if (I.AaniTarkastelu) {
    // A coordinate of zero is written as "0" directly instead of going through the formatting to
    // two digits.
    const auto c = [](double x) { return x == 0 ? std::string("0") : Sig(2, x); };
    SetLabel(f, "LHavaintopiste", "(" + c(I.Lp_HavaintoPisteX) + ", " + c(I.Lp_HavaintoPisteY) + ", " +
                                      c(I.Lp_HavaintoPisteZ) + ")" + UnitSuffix(TUnit::Metre));
    SetLabel(f, "LMaxAaniTaso", Fixed(I.Max_Lp, 0) + UnitSuffix(TUnit::DecibelA));
    SetLabel(f, "LAanitaso", Fixed(V.Lp_a, 0) + UnitSuffix(TUnit::DecibelA));
    SetLabel(f, "LAanenTehotaso", Fixed(V.Lw_a, 0) + UnitSuffix(TUnit::DecibelA));
    for (size_t i = 0; i < 7; ++i) {
      // Entry 0 of the arrays is skipped: i = 0 is the 125 band and reads entry 1, and i = 6 is
      // the 8000 band and reads entry 7.
      SetLabel(f, std::string("LLpdB") + kOctaveBands[i], Fixed(V.Lp_okt[i + 1], 0));
      SetLabel(f, std::string("LLwdB") + kOctaveBands[i], Fixed(V.Lw_okt[i + 1], 0));
    }
  } else {
    // Without a sound check only these two labels are written; the level limit and the band values
    // keep the "--" they were made with.
    SetLabel(f, "LHavaintopiste", "--");
    SetLabel(f, "LAanitaso", UnitTexts[20]);
  }
}

void FillAirSoundBox(TPrintForm& f, const TInputRec& I, const TValintaRec& V) {
  if (I.AaniTarkastelu) {
    SetLabel(f, "LMaxAaniTaso", Fixed(I.Max_Lp, 0) + UnitSuffix(TUnit::DecibelA));
    SetLabel(f, "LAanitaso", Fixed(V.Lp_a, 0) + UnitSuffix(TUnit::DecibelA));
    // Sound power is printed only above 20. At 20 or below, a value of 0 included, the total and
    // the seven bands keep their "--".
    if (V.Lw_a > 20) {
      SetLabel(f, "LAanenTehotaso", Fixed(V.Lw_a, 0) + UnitSuffix(TUnit::DecibelA));
      for (size_t i = 0; i < 7; ++i) SetLabel(f, std::string("LLwdB") + kOctaveBands[i], Fixed(V.Lw_okt[i + 1], 0));
    }
  } else {
    SetLabel(f, "LMaxAaniTaso", UnitTexts[20]);
    SetLabel(f, "LAanitaso", "--");
    // Only the band values are hidden here; the band headings and the row's caption stay on the
    // sheet.
    for (const char* b : kOctaveBands) ShowControl(f, std::string("LLwdB") + b, false);
  }
}

void AddAirSoundBox(TPrintForm& f, int32_t top) {
  AddBox(f, "ShapeAani", 40, top, 521, 93, 70649);
  AddRow(f, "LMaxAaniCaption", 70686, 190, "LMaxAaniTaso", 196, top + 10);
  AddRow(f, "LAanitasoCaption", 70645, 190, "LAanitaso", 196, top + 26);
  AddRow(f, "LAanenTehoCaption", 70718, 190, "LAanenTehotaso", 196, top + 42);
  AddOctaveBands(f, top + 58);
  AddOctaveRow(f, "LLwCaption", 70709, "LLwdB", top + 73);
}

TPrintImage* AddPicture(TPrintForm& form, const std::string& name, const std::string& programDir,
                        const std::string& file, int32_t left, int32_t top, int32_t width, int32_t height) {
  TPrintImage* image = form.Add<TPrintImage>(name);
  image->Left = left, image->Top = top, image->Width = width, image->Height = height;
  TBitmap bitmap = LoadBitmapFile(programDir + "/" + file);
  // When the file gives no bitmap the image control stays on the form without a picture. Code that
  // looks it up by name must therefore test Picture as well, as WriteSheetDimensionLists does.
  if (!bitmap.Empty()) image->Picture = std::make_unique<TBitmapPicture>(std::move(bitmap));
  return image;
}

void BuildSheetHeader(TPrintForm& form, const std::string& programDir, int32_t titleText, int32_t addr1Text,
                      int32_t addr2Text) {
  form.Color = clWhite;
  form.ClientWidth = 595;
  form.ClientHeight = 836;
  AddPicture(form, "ArktLogo", programDir, "ArktLogo.bmp", 8, 4, 150, 43);
  AddPicture(form, "KDLogo", programDir, "KDLogo.bmp", 456, 0, 134, 37);
  form.AddLabel("LAddr1", 176, 4, LangText(addr1Text), SheetFont("Times New Roman", 9));
  form.AddLabel("LAddr2", 176, 16, LangText(addr2Text), SheetFont("Times New Roman", 9));
  TPrintBevel* bevel = form.Add<TPrintBevel>("Bevel1");
  bevel->Left = 8, bevel->Top = 56, bevel->Width = 565, bevel->Height = 2;
  bevel->Style = TBevelStyle::Raised;
  bevel->Shape = TBevelShape::BottomLine;
  // The date stands right of the maker's logo, under the address lines.
  form.AddLabel("LDate", 176, 41, "", SheetFont("Times New Roman", 12));
  const TPrintFont small = SheetFont("Times New Roman", 9, fsItalic);
  // The version, project and user labels are flush right and all end at 272 + 300 = 572, which
  // lines up with the right end of the rule at 8 + 565 = 573.
  form.AddLabel("LVersion", 272, 48 - 9, "", small, TAlignment::RightJustify, 300);
  // The project identifier stands under the header rule, clear of it.
  form.AddLabel("LKD_id", 272, 60, "", SheetFont("Arial", 9, fsBold | fsItalic), TAlignment::RightJustify, 300);
  form.AddLabel("LUser", 272, 74 - 9, "", small, TAlignment::RightJustify, 300);
  form.AddLabel("LPaaOtsikko", 40, 64, LangText(titleText), SheetFont("Times New Roman", 19, fsBold | fsItalic));
  form.AddLabel("LViite", 40, 87, "", SheetFont("Times New Roman", 13));
  const TPrintFont type = SheetFont("Times New Roman", 16, fsBold);
  form.AddLabel("LTyyppiCaption", 40, 108, LangText(70642), type);
  form.AddLabel("LTyyppiMerk", 132, 108, "", type);
}

// Both conditions are needed: the case must be saved as a project and there must be an identifier
// to show. Otherwise the empty text leaves the label blank, without a bare "KD-id: ".
std::string SheetProjectIdLine(const TValintaRec& rec, const std::string& projectIdText) {
  if (!IsSavedProject(rec) || projectIdText.empty()) return "";
  return "KD-id: " + projectIdText;
}

void FillSheetHeader(TPrintForm& form, const TResultRec1& rec, const std::string& tag,
                     const std::string& projectIdText) {
  SetLabel(form, "LDate", UnitTexts[18] + PrintedDateTime());
  SetLabel(form, "LVersion", PrintedVersionLine(tag));
  SetLabel(form, "LKD_id", SheetProjectIdLine(rec.ValintaRec, projectIdText));
  SetLabel(form, "LUser", "");
  SetLabel(form, "LViite", rec.Viite);
  SetLabel(form, "LTyyppiMerk", rec.TyyppiNimi1);
}

// The texts are read back from the finished labels instead of being made again, so a remarks sheet
// printed with them carries the very same date and version line as the data sheet.
TSheetHeaderTexts SheetHeaderTexts(const TPrintForm& form) {
  TSheetHeaderTexts t;
  t.PaaOtsikko = LabelText(form, "LPaaOtsikko");
  t.Viite = LabelText(form, "LViite");
  t.TyyppiMerk = LabelText(form, "LTyyppiMerk");
  t.KD_id = LabelText(form, "LKD_id");
  t.User = LabelText(form, "LUser");
  t.Date = LabelText(form, "LDate");
  t.Addr1 = LabelText(form, "LAddr1");
  t.Addr2 = LabelText(form, "LAddr2");
  t.Version = LabelText(form, "LVersion");
  // This is a bare pointer into the form's image, so it is valid only while the form lives and
  // keeps that picture. It is null when the logo file gave no bitmap.
  if (const TPrintImage* logo = form.Find<TPrintImage>("ArktLogo")) t.Logo = logo->Picture.get();
  return t;
}

std::string Sig(int32_t digits, double x) { return KDFloatToStr1(digits, x); }
std::string Fixed(double x, int32_t decimals) { return FloatToStrFixed(x, decimals); }
// Temperatures are kept in kelvin throughout the records and turned to Celsius only here, with one
// decimal: 293.15 becomes 20 degrees.
std::string TemperatureText(double kelvin) { return Fixed(kelvin - 273.15, 1); }

// The unit code tells what the value holds: 0 is water per kilogram of air, 1 a percentage, and 2
// an energy in J/kg that is printed in kJ/kg, so 45000 becomes 45. Another code prints an error
// mark in place of a number with a wrong unit.
std::string HumidityText(double value, uint8_t unit) {
  switch (unit) {
    case 0: return Fixed(value, 4) + UnitSuffix(TUnit::KgPerKg);
    case 1: return Fixed(value, 0) + UnitSuffix(TUnit::Percent);
    case 2: return Fixed(value * 0.001, 1) + UnitSuffix(TUnit::KJPerKg);
    default: return "**ERR**";
  }
}

std::string AirText(double kelvin, double humidity, uint8_t unit) {
  return TemperatureText(kelvin) + UnitSymbol(TUnit::Celsius) + " / " + HumidityText(humidity, unit);
}

// Substance 0 is the user's own medium, whose name comes from the record and is put in quotes.
// Others index the name table, and a number past its end gives "--".
std::string FluidNameText(const TValiaineRec& fluid) {
  if (fluid.Aine == 0) return UnitTexts[19] + " \"" + fluid.MuuAine.M_Nimi + "\"";
  return fluid.Aine < SubstanceNames.size() ? SubstanceNames[fluid.Aine] : std::string("--");
}

// Only substances 3 to 8 have a concentration. Number 8 is stated as a density with three
// decimals, the others as a whole percentage. FillFluidRows tests the same range to show the row,
// so a new mixture has to be added in both places.
std::string ConcentrationText(const TValiaineRec& fluid) {
  if (fluid.Aine < 3 || fluid.Aine > 8) return "";
  return WithUnit(Fixed(fluid.Konsentraatio, fluid.Aine == 8 ? 3 : 0),
                  fluid.Aine == 8 ? TUnit::GramPerCubicCm : TUnit::Percent);
}

// The pressure is stored in Pa and shown in kPa: 300000 becomes 300. An unknown phase number
// leaves the phase text empty but keeps the rest of the line.
std::string UserMediumConditionsText(const TMuuAineRec& m) {
  const std::string phase = m.M_OloMuoto < GeneralLabels.size() ? GeneralLabels[m.M_OloMuoto] : std::string();
  return phase + ", " + TemperatureText(m.M_T) + UnitSymbol(TUnit::Celsius) + ", " +
         WithUnit(Sig(3, m.M_p / 1000), TUnit::kPa);
}

std::string UserMediumPropertiesText(const TMuuAineRec& m) {
  return WithUnit(Sig(3, m.M_Rho), TUnit::KgPerCubicMetre) + ", " + WithUnit(Sig(3, m.M_cp / 1000), TUnit::KJPerKgK) +
         ", " + WithUnit(Sig(3, m.M_Lambda), TUnit::WPerMK) + ", " +
         WithUnit(Sig(3, m.M_Nyy * 1e6) + "E-6", TUnit::SquareMetrePerSecond) + ", " + "MIN " +
         TemperatureText(m.M_T_JP) + UnitSymbol(TUnit::Celsius);
}

std::string SheetFinPitchText(const TElementti& e) {
  const std::string fin = e.FinCode < FinPitchTexts.size() ? onephase::LocalNumberText(FinPitchTexts[e.FinCode]) : "--";
  return WithUnit(fin, TUnit::mm);
}

std::string SheetInnerVolumeText(const TElementti& e) {
  // The cast is there because InnerVolume is called on an element that is const here. The factor
  // 1000 turns cubic metres into cubic decimetres, so 0.012 becomes 12.
  return WithUnit(onephase::InnerVolumeText(const_cast<TElementti&>(e).InnerVolume(-1) * 1000), TUnit::CubicDecimetre);
}

std::string NetworkName(int32_t network) {
  return network >= 0 && network < SupplyNetworkCount ? SupplyNetworkText(network) : "--";
}

// The factor that turns the stored air flow into the flow of the whole unit. With a fan from the
// records the flow counts per fan, so 2.5 with 4 fans gives 10; with Puh_id 0 the stored flow is
// used as it is.
int32_t AirFlowFans(const TValintaRec& v) { return v.PuhRec.Puh_id == 0 ? 1 : v.PuhRec.PuhLkm; }

// The price option is tested first, so with it off even a known price prints "-". With it on, a
// price of 0 is taken as not known and gets a text instead of a zero amount.
std::string SheetPriceText(const TDefRec& def, double price) {
  if (def.Optiot.Or_ht == 0) return "-";
  if (price == 0) return LangText(73100);
  return ValueWithUnit(def.Optiot.Or_val, price);
}

// The energy is in Wh. Above one million it is shown in MWh, so 2500000 becomes 2.5 MWh; exactly
// one million still goes the other way and is shown as 1000 kWh.
std::string LifeEnergyText(double lifeEnergyWh) {
  if (lifeEnergyWh > 1e6) return Sig(3, lifeEnergyWh * 1e-6) + UnitSuffix(TUnit::MWh);
  return Sig(3, lifeEnergyWh * 0.001) + UnitSuffix(TUnit::kWh);
}

std::string SheetRunningCostText(const TLCCResult& lcc, const TLCCParams& energy) {
  return std::to_string(lcc.EnergyCostPV) + " " + RunCostCurrency() + " (" + LifeEnergyText(lcc.LifeEnergy) +
         ") / " + Fixed(energy.TotOperYears, 0) + UnitSuffix(TUnit::Year);
}

// The degree of use is a fraction, so 0.8 prints as 80 percent. The energy price is kept per Wh
// and is multiplied by 1000 for the price per kWh: 0.0001 becomes 0.1.
std::string SheetRunningCostBasisText(const TLCCParams& energy) {
  return "-" + LangText(50004) + " " + Fixed(energy.UtilizationDegree * 100.0, 0) + UnitSymbol(TUnit::Percent) + ", " +
         LangText(50005) + " " +
         Sig(3, energy.EnergyPrice * 1000.0) + " " + RunCostCurrency() + "/" + UnitSymbol(TUnit::kWh);
}

namespace {
// Measures a text in the form's own units by using the font's height as the pixel size, so the
// result can be added to a control's Left. The height may be negative, while setPixelSize needs a
// positive size, hence the abs.
double DesignTextWidth(const TPrintFont& font, const std::string& text) {
  QFont f(FontFace(font.Name));
  f.setPixelSize(std::abs(font.Height));
  f.setBold(font.Style & fsBold);
  f.setItalic(font.Style & fsItalic);
  return QFontMetricsF(f).horizontalAdvance(QString::fromStdString(text));
}
}  // namespace

// Substance 0 shows the two rows of the user's medium, 3 to 8 show the concentration row, and the
// rest show neither. The conditions cannot both hold, which matters because the concentration and
// the first user row share one place on the liquid-cooler sheet.
void FillFluidRows(TPrintForm& f, const TValiaineRec& fluid) {
  SetLabel(f, "LNesteenNimi", FluidNameText(fluid));
  const bool user = fluid.Aine == 0;
  const bool concentration = fluid.Aine >= 3 && fluid.Aine <= 8;
  for (const char* n : {"LSeosSuhde", "LLiuosPitoisuus"}) ShowControl(f, n, concentration);
  SetLabel(f, "LLiuosPitoisuus", ConcentrationText(fluid));
  for (const char* n : {"LMuuOlosuhteet1", "LMuuOlosuhteet2", "LMuuOminaisuudet1", "LMuuOminaisuudet2"})
    ShowControl(f, n, user);
  if (user) {
    SetLabel(f, "LMuuOlosuhteet2", UserMediumConditionsText(fluid.MuuAine));
    SetLabel(f, "LMuuOminaisuudet2", UserMediumPropertiesText(fluid.MuuAine));
  }
}

void FillFanRows(TPrintForm& f, const TValintaRec& V, const TOrbisDBMitat1* L1) {
  // The unit follows the value in one text.
  SetLabel(f, "LIlmavirta", Sig(3, V.PuhTP_qV_tot * AirFlowFans(V)) + " " + LangText(70640));
  const int32_t fans = V.PuhRec.PuhLkm;
  std::string puhLkm = std::to_string(fans) + UnitTexts[0];
  // Fans standing in several rows are printed as rows times fans per row: 6 fans with a PValue of
  // 2 give "2 x 3". The test for at least 1 also keeps the division from dividing by zero. The
  // division drops a remainder.
  if (L1 != nullptr && L1->PValue() >= 1)
    puhLkm = L1->TextP() + " x " + std::to_string(fans / L1->PValue()) + UnitTexts[0];
  SetLabel(f, "LPuhLkm", puhLkm);
  SetLabel(f, "LPuhVerkko", NetworkName(V.PuhTP_Verkko));
  SetLabel(f, "LPuhD", "Ø" + std::to_string(V.PuhTP_D) + UnitSuffix(TUnit::mm));
  SetLabel(f, "LPuhRpm", std::to_string(V.PuhTP_RPM) + UnitSuffix(TUnit::Rpm));
  SetLabel(f, "LPuhNimellisTeho", onephase::FanNominalInputText(V));
  // Without a fan from the records there is no operating input to work out, and the row keeps its
  // "--".
  if (V.PuhRec.Puh_id != 0) SetLabel(f, "LPuhKayttoTilanne", onephase::FanOperatingInputText(V));
  SetLabel(f, "LPuhMaxVirta", onephase::FanMaxCurrentText(V));
}

// The remark appears only from three connections up. The count is added to a freshly read text and
// not to the label's caption, so filling again does not add it twice.
void FillConnectionCountRow(TPrintForm& f, int32_t connections) {
  ShowControl(f, "LHuom_YhdeLkm", connections > 2);
  if (connections > 2) SetLabel(f, "LHuom_YhdeLkm", LangText(70708) + std::to_string(connections));
}

void FillNotesRow(TPrintForm& f, const TValintaRec& V) {
  // A record without a note list counts as one without notes, and the line is hidden in both
  // cases.
  const int32_t notes = V.Virheet ? V.Virheet->Count() : 0;
  ShowControl(f, "LVaroituksia1", notes > 0);
  if (notes > 0) SetLabel(f, "LVaroituksia1", LangText(70673) + " " + std::to_string(notes) + UnitTexts[0] + "!");
}

void FillElementRows(TPrintForm& f, const TElementti* e) {
  // Without an element the rows keep their "--" and the remark about the ends keeps the state
  // Build gave it.
  if (e == nullptr) return;
  SetLabel(f, "LLamelliJako", SheetFinPitchText(*e));
  SetLabel(f, "LSisatilavuus", SheetInnerVolumeText(*e));
  SetLabel(f, "LPintaAla", Sig(3, e->A_o) + UnitSuffix(TUnit::SquareMetre));
  // Each tube of a circuit crosses the element once, so an even number brings the fluid back to
  // the end where it entered and an odd number leaves it at the other: 4 tubes return, 5 do not.
  ShowControl(f, "LHuom_YhteetEriPaadyssa", e->TubesPerCircuit % 2 != 0);
}

// The dimension record holds two pairs for width and height: B and C for the V model, D and E
// otherwise. The length is A for both. Either record may be missing, and its rows then keep "--".
void FillDimensionRows(TPrintForm& f, const TValintaRec& v, bool vModel) {
  if (const TOrbisDBMitat1* L1 = v.Mitat1) {
    SetLabel(f, "LPituus", "~" + L1->TextA() + UnitSuffix(TUnit::mm));
    SetLabel(f, "LLeveys", (vModel ? L1->TextB() : L1->TextD()) + UnitSuffix(TUnit::mm));
    SetLabel(f, "LKorkeus", (vModel ? L1->TextC() : L1->TextE()) + UnitSuffix(TUnit::mm));
    SetLabel(f, "LPakkausTilavuus", WithUnit(onephase::LocalNumberText(L1->TextV()), TUnit::CubicMetre));
  }
  if (v.Mitat2 != nullptr) SetLabel(f, "LPaino", v.Mitat2->TextM() + UnitSuffix(TUnit::Kg));
}

void FillWaterSprayRows(TPrintForm& f, const TInputRec& I, const TValintaRec& V) {
  const bool spray = I.Rakenne.VesiSuuttimet != 0;
  SetLabel(f, "LVesiSuutin", WaterSprayTexts[spray ? 1 : 0]);
  ShowControl(f, "LVesis_kaytossa", spray);
  // The flow and connection texts come from the accessory list, so their rows need both the spray
  // and a list. The yes or no text and the heading mark above depend on the spray alone.
  const bool sprayRows = V.LisaVarusteet != nullptr && spray;
  for (const char* n : {"LVesisuutin_qVCaption", "LVesisuutin_qV", "LVesisuutinYhdeCaption", "LVesisuutinYhde"})
    ShowControl(f, n, sprayRows);
  if (sprayRows) {
    SetLabel(f, "LVesisuutin_qV", V.LisaVarusteet->MarkedText2() + UnitSuffix(TUnit::CubicMetrePerHour));
    SetLabel(f, "LVesisuutinYhde", V.LisaVarusteet->MarkedText1());
  }
}

// Both targets are written but only the one the duty is compared by is shown, so they can share
// one place or stand in separate rows. The achieved values always show both capacities. Values
// change from W to kW: 12500 becomes 12.5.
void FillComparedCapacityRows(TPrintForm& f, const TInputRec& I, const TValintaRec& V) {
  const bool sensible = I.VertTeho != 0;
  ShowControl(f, "LHaluttuPeff", sensible);
  ShowControl(f, "LHaluttuPtot", !sensible);
  SetLabel(f, "LHaluttuPeff", Sig(3, I.Peff_haluttu / 1000) + UnitSuffix(TUnit::kW));
  SetLabel(f, "LHaluttuPtot", Sig(3, I.Ptot_haluttu / 1000) + UnitSuffix(TUnit::kW));
  SetLabel(f, "LPtot", Sig(3, V.Ptot / 1000) + UnitSuffix(TUnit::kW));
  SetLabel(f, "LPeff", Sig(3, V.Peff / 1000) + UnitSuffix(TUnit::kW));
}

void ShowFanBox(TPrintForm& f, bool shown) {
  ShowControl(f, "Image_YK", !shown);
  // With the fan box shown nothing more is done, as its controls are visible from the start. The
  // function therefore does not bring them back after an earlier call has hidden them.
  if (shown) return;
  for (const char* n : {"ShapePuhaltimet", "ShapePuhaltimetTitle", "LT2iCaption", "LT_and_RH_2i",
                        "LIlmavirtaCaption", "LIlmavirta", "LPuhLkmCaption", "LPuhLkm",
                        "LPuhDCaption", "LPuhD", "LPuhRpmCaption", "LPuhRpm", "LPuhNimCaption", "LPuhNimellisTeho",
                        "LPuhKayttoCaption", "LPuhKayttoTilanne", "LPuhMaxVirtaCaption", "LPuhMaxVirta",
                        "LPuhVerkkoCaption", "LPuhVerkko"})
    ShowControl(f, n, false);
}

std::function<void(TLayout2&, const std::function<void()>&)> AccessoryListWriter(const TPrintForm& form,
                                                                                 const TValintaRec& v) {
  // The function returned keeps references to the form and the result, so both must outlive the
  // print run that calls it. The form must have an "LMuutTiedot" label, as its place is where the
  // list is attached.
  return [&form, &v](TLayout2& layout, const std::function<void()>&) {
    PrintSelectedDBLisaVar4(v.LisaVarusteet, layout, *form.Find<TPrintLabel>("LMuutTiedot"), 1.5);
  };
}

void FillRunningCostRows(TPrintForm& f, bool cost, const TLCCResult& lcc, const TLCCParams& energy) {
  for (const char* n : {"LKayttoKust1", "LKayttoKust2", "LKayttoKust3"}) ShowControl(f, n, cost);
  if (cost) {
    SetLabel(f, "LKayttoKust2", SheetRunningCostText(lcc, energy));
    SetLabel(f, "LKayttoKust3", SheetRunningCostBasisText(energy));
    TPrintLabel* value = f.Find<TPrintLabel>("LKayttoKust2");
    TPrintLabel* basis = f.Find<TPrintLabel>("LKayttoKust3");
    // The basis starts 12 after the end of the cost text, so its place can be set only once that
    // caption is known. With the value at 136 and a text 150.3 wide, it starts at 136 + 151 + 12 =
    // 299.
    if (value && basis)
      basis->Left = value->Left + static_cast<int32_t>(std::ceil(DesignTextWidth(value->Font, value->Caption))) + 12;
  }
}

// Hides the controls whose top lies from top up to but not including bottom, and moves those
// further down up by the height of the band. Only Top is looked at: a control that starts above
// the band stays as it is even if it reaches into it.
void LeaveOutBand(TPrintForm& form, int32_t top, int32_t bottom) {
  for (const auto& c : form.Components) {
    auto* control = dynamic_cast<TPrintControl*>(c.get());
    if (!control) continue;
    if (control->Top >= bottom) control->Top -= bottom - top;
    else if (control->Top >= top) control->Visible = false;
  }
}

// Closes the gap left by the sound box by leaving out everything from its title to the title of
// the dimension box. On the evaporator sheet the tops are 452 and 556, so the band is 445 to 549
// and all that follows moves up by 104. Nothing happens if either box is missing or their order is
// reversed.
void LeaveOutSoundBox(TPrintForm& form) {
  const TPrintShape* sound = form.Find<TPrintShape>("ShapeAani");
  const TPrintShape* next = form.Find<TPrintShape>("ShapeMitat");
  // A box's title stands across its top edge, 7 units above it.
  if (sound && next && next->Top > sound->Top) LeaveOutBand(form, sound->Top - 7, next->Top - 7);
}

void ShowAccessoryHeading(TPrintForm& form, const TOrbisDBLisaVar4List* accessories) {
  ShowControl(form, "LMuutTiedot", accessories != nullptr && accessories->ChosenCount() > 0);
}

// Splits captions that mark a raised part with '^': "m^3^/h" becomes the label "m", a smaller
// raised "3" and a tail "/h". The new labels take the old name with "_AR1" and "_AR2" added.
// Without a closing mark everything after the first '^' is raised, and only the first pair in a
// caption is handled.
void RaiseLabels(TPrintForm& form) {
  // The labels are collected first because AddLabel below adds to form.Components, which must not
  // grow while it is being walked. The label pointers stay good, as the components are held
  // through pointers.
  std::vector<TPrintLabel*> raised;
  for (const auto& c : form.Components)
    if (auto* l = dynamic_cast<TPrintLabel*>(c.get())) {
      l->Caption = SuperscriptCaption(l->Caption);
      if (l->Caption.find('^') != std::string::npos) raised.push_back(l);
    }
  for (TPrintLabel* l : raised) {
    const std::string caption = l->Caption;
    const size_t open = caption.find('^');
    // A '^' as the last character leaves nothing to raise and is reported as an error instead of
    // making an empty label.
    if (open + 1 >= caption.size()) throw Exception("Error 1 in LabelAR1() in unit LabelAR");
    const size_t close = caption.find('^', open + 1);
    const std::string base = caption.substr(0, open);
    const std::string up = caption.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    const std::string rest = close == std::string::npos ? "" : caption.substr(close + 1);
    const double gap = DesignTextWidth(l->Font, "m") / 3;
    l->Caption = base;
    TPrintFont upFont = l->Font;
    // With a negative height, adding 2 makes the font smaller: -13 becomes -11. The raised text
    // then moves up by a quarter of the full height, 13 / 4 = 3.
    upFont.Height = l->Font.Height + 2;
    const double upLeft = l->Left + DesignTextWidth(l->Font, base) + gap;
    const int32_t raise = std::abs(l->Font.Height) / 4;
    TPrintLabel* r = form.AddLabel(l->Name + "_AR1", static_cast<int32_t>(std::lround(upLeft)), l->Top - raise, up,
                                   upFont);
    // The visibility is copied once. After this, hiding the first label leaves its parts visible
    // unless they are named too, as PrintSheet does for the spray flow.
    r->Visible = l->Visible;
    if (!rest.empty()) {
      const double restLeft = upLeft + DesignTextWidth(upFont, up) + gap;
      TPrintLabel* tail = form.AddLabel(l->Name + "_AR2", static_cast<int32_t>(std::lround(restLeft)), l->Top, rest,
                                        l->Font);
      tail->Visible = l->Visible;
    }
  }
}

// ---------------------------------------------------------------------------
// The liquid-cooler sheet.

TFormLCPrint1::TFormLCPrint1(const TResultRec1& rec, const std::string& programDir, const std::string& projectIdText)
    : FRec(rec), FProjectId(projectIdText) {
  // The controls must exist before the fill, because SetLabel skips names it cannot find and the
  // sheet would otherwise print with "--" throughout.
  Build(programDir);
  FillSheet();
}

void TFormLCPrint1::Build(const std::string& programDir) {
  TPrintForm& f = Form;
  BuildSheetHeader(f, programDir, 70596, 70643, 70644);
  // Price and running cost.
  AddPriceRows(f, 128);
  // Fluid.
  AddBox(f, "ShapeNeste", 40, 168, 521, 57, 70674);
  AddValue(f, "LNesteenNimi", 56, 180);
  // This row and the next stand on the same line at 194. FillFluidRows shows at most one of them.
  AddRow(f, "LSeosSuhde", 70676, 200, "LLiuosPitoisuus", 206, 194);
  AddRow(f, "LMuuOlosuhteet1", 70682, 200, "LMuuOlosuhteet2", 206, 194);
  AddRow(f, "LMuuOminaisuudet1", 70683, 200, "LMuuOminaisuudet2", 206, 208);
  // Performance.
  AddBox(f, "ShapeSuoritus", 40, 240, 249, 153, 0);
  AddCaption(f, "LSuoritusTitle", 70600, 48, 232, true);
  // Stands beside the group's title and not among the rows; FillWaterSprayRows shows it only for a
  // unit with water spray.
  f.AddLabel("LVesis_kaytossa", 136, 232, LangText(70725), SheetFont("Times New Roman", 13, fsBold));
  AddPerformanceHeadings(f, 248);
  AddRow(f, "LTehoCaption", 70601, PerfCaptionEnd, "LHaluttuTeho", PerfTarget, 266);
  AddValue(f, "LTeho", PerfAchieved, 266, "--");
  AddRow(f, "LT1Caption", 70602, PerfCaptionEnd, "LT1Haluttu_p", PerfTarget, 282);
  AddValue(f, "LT1_p", PerfAchieved, 282, "--");
  AddRow(f, "LT2Caption", 70603, PerfCaptionEnd, "LT2Haluttu_p", PerfTarget, 298);
  AddValue(f, "LT2_p", PerfAchieved, 298, "--");
  AddRow(f, "LqVCaption", 70679, PerfCaptionEnd, "LqV_p", PerfAchieved, 314);
  AddRow(f, "LdpCaption", 70616, PerfCaptionEnd, "LMax_dp_p", PerfTarget, 330);
  AddValue(f, "Ldp_p", PerfAchieved, 330, "--");
  AddRow(f, "LT1iCaption", 70612, PerfCaptionEnd, "LT_and_RH_1i", PerfTarget, 350);
  AddRow(f, "LT2iCaption", 70614, PerfCaptionEnd, "LT_and_RH_2i", PerfTarget, 370);
  // Fans.
  AddBox(f, "ShapePuhaltimet", 296, 240, 265, 153, 70641);
  AddFanRows(f);
  AddOctaveSoundBox(f, programDir, 408);
  // Dimensions.
  AddBox(f, "ShapeMitat", 40, 544, 521, 77, 70670);
  AddTwoColumnDimensionRows(f, 544);
  AddRow(f, "LYhdeCaption", 70662, 460, "LYhde", 466, 554);
  AddRow(f, "LVesiSuutinCaption", 70668, 460, "LVesiSuutin", 466, 568);
  AddRow(f, "LVesisuutin_qVCaption", 70664, 460, "LVesisuutin_qV", 466, 582);
  AddRow(f, "LVesisuutinYhdeCaption", 70667, 460, "LVesisuutinYhde", 466, 596);
  // Notes and other data.
  f.AddLabel("LVaroituksia1", 40, 626, LangText(70673), CaptionFont());
  f.AddLabel("LHuom_YhdeLkm", 300, 626, LangText(70708), CaptionFont());
  f.AddLabel("LHuom_YhteetEriPaadyssa", 40, 640, LangText(70707), CaptionFont());
  // Hidden until FillConnectionCountRow and FillElementRows find a reason to show them, so a
  // record without an element prints neither.
  ShowControl(f, "LHuom_YhdeLkm", false);
  ShowControl(f, "LHuom_YhteetEriPaadyssa", false);
  f.AddLabel("LMuutTiedot", 40, 658, LangText(70671), SheetFont("Times New Roman", 13, fsBold));
  f.AddLabel("LMuutTiedotHuom", 200, 658, LangText(70672), SheetFont("Times New Roman", 9, fsItalic));
  AddPicture(f, "EVLogo", programDir, "EVLogo.bmp", 428, 688, 120, 40);
}

void TFormLCPrint1::FillSheet() {
  TPrintForm& f = Form;
  const TInputRec& I = FRec.InputRec;
  const TDefRec& D = FRec.DefRec;
  const TValintaRec& V = FRec.ValintaRec;
  const TElementti* E = V.Elementti;
  const TOrbisDBMitat1* L1 = V.Mitat1;
  // 1. Header.
  FillSheetHeader(f, FRec, "LC-1.3", FProjectId);
  // 2. Fluid.
  FillFluidRows(f, I.Neste);
  // 3. Performance.
  SetLabel(f, "LHaluttuTeho", Sig(3, I.Ptot_haluttu / 1000) + UnitSuffix(TUnit::kW));
  SetLabel(f, "LT1Haluttu_p", TemperatureText(I.T1_p) + UnitSuffix(TUnit::Celsius));
  SetLabel(f, "LT2Haluttu_p", TemperatureText(I.T2_p_haluttu) + UnitSuffix(TUnit::Celsius));
  SetLabel(f, "LMax_dp_p", "< " + Sig(3, I.Max_dp_p / 1000) + UnitSuffix(TUnit::kPa));
  SetLabel(f, "LT_and_RH_1i", AirText(I.T1_i, I.RH1_i, I.KosteusYks1_i));
  SetLabel(f, "LTeho", Sig(3, V.Ptot / 1000) + UnitSuffix(TUnit::kW));
  // The entering temperature is given and not calculated, so the achieved column repeats the
  // target. The target label must already be filled, as the text is copied from it.
  SetLabel(f, "LT1_p", LabelText(f, "LT1Haluttu_p"));
  SetLabel(f, "LT2_p", TemperatureText(V.T2_p) + UnitSuffix(TUnit::Celsius));
  // The flow is stored in cubic metres per second: 0.0035 prints as 3.5 litres per second.
  SetLabel(f, "LqV_p", Sig(3, V.QV_p * 1000) + UnitSuffix(TUnit::LitrePerSecond));
  SetLabel(f, "Ldp_p", Fixed(V.Dp_p / 1000, 0) + UnitSuffix(TUnit::kPa));
  SetLabel(f, "LT_and_RH_2i", AirText(V.T2_i, V.RH2_i, I.KosteusYks2_i));
  // 4. Element.
  FillElementRows(f, E);
  // FillElementRows does its own null test, but the connection text and count read the element
  // here and need this one.
  if (E != nullptr) {
    const int32_t connections = E->ConnectionTotal2;
    SetLabel(f, "LYhde", onephase::CountedConnectionText(E));
    FillConnectionCountRow(f, connections);
  }
  // 5. Sound, with the observation point.
  FillOctaveSoundBox(f, I, V);
  // 6. Price.
  SetLabel(f, "LHinta", SheetPriceText(D, V.Hinta));
  // 7. Running cost.
  const bool cost = D.Optiot.Or_LCCt != 0;
  FillRunningCostRows(f, cost, V.LCC, I.Energia);
  // 8. Fans.
  FillFanRows(f, V, L1);
  // 9. Dimensions.
  FillDimensionRows(f, V, I.HVMalli != 0);
  // 10. Water spray.
  FillWaterSprayRows(f, I, V);
  // 11. Notes.
  FillNotesRow(f, V);
  // Other data: the logo of the EV series.
  ShowControl(f, "EVLogo", V.TuoteSarja == 22 || V.TuoteSarja == 53 || V.TuoteSarja == 57);
  // Has to stay the last step: it cuts captions apart and gives the new parts the present place
  // and visibility, so every text and every ShowControl must be done before it.
  RaiseLabels(f);
}

void TFormLCPrint1::WriteDimensionLists(TLayout2& layout, const std::function<void()>& testCancel) const {
  WriteSheetDimensionLists(Form, FRec.ValintaRec, layout, testCancel);
}

void WriteSheetDimensionLists(const TPrintForm& form, const TValintaRec& v, TLayout2& layout,
                              const std::function<void()>& testCancel) {
  const TOrbisDBMitat1* L1 = v.Mitat1;
  const TOrbisDBMitat2* L2 = v.Mitat2;
  if (L1 == nullptr) return;
  const TPrintLabel& label = *form.Find<TPrintLabel>("LMuutTiedot");
  // The lists start one and a half label heights below the top of the heading, turned from form
  // units to the printer's pixels. The heading must exist on the form; moving it moves the lists
  // with it.
  layout.SetYPx(static_cast<int32_t>(std::nearbyint((label.Top + 1.5 * label.Height) * layout.ScaleY)));
  // The columns keep left of the EV logo where it is shown.
  double right = layout.PageWidth;
  // The logo limits the columns only when it is really drawn, that is, visible and with a picture
  // loaded. Its left edge is turned from form units to pixels and then to centimetres: 428 with a
  // scale of 4 and 118 pixels per centimetre gives about 14.5.
  if (const TPrintImage* logo = form.Find<TPrintImage>("EVLogo"); logo && logo->Visible && logo->Picture)
    right = logo->Left * static_cast<double>(layout.ScaleX) / layout.PixelsPerCmX;
  WriteDimensionColumns(layout, 1.5, 15, right, DrawingSheetLists(L1, L2), testCancel);
}

bool TFormLCPrint1::PrintSheet(TPrintTarget& printer, const TPrintCancelSource& progress) {
  TSheetPrint sheet;
  sheet.Form = &Form;
  sheet.Rule = SheetErrorRule(TSheetKind::LiquidCooler);
  // Shows or hides the spray rows again by name. The raised parts of the flow's unit are labels of
  // their own since RaiseLabels, so they are listed here; where a part was not made, the name has
  // no effect.
  sheet.AdjustLabels = [this](TPrintForm& f) {
    const bool spray = FRec.InputRec.Rakenne.VesiSuuttimet != 0;
    for (const char* n : {"LVesisuutin_qVCaption", "LVesisuutin_qV", "LVesisuutin_qV_AR1", "LVesisuutin_qV_AR2",
                          "LVesisuutinYhdeCaption", "LVesisuutinYhde"})
      ShowControl(f, n, spray);
  };
  // Both functions hold this object, which is sound because the run finishes before PrintSheet
  // returns.
  sheet.WriteLists = [this](TLayout2& layout, const std::function<void()>& testCancel) {
    WriteDimensionLists(layout, testCancel);
  };
  return RunSheetPrint(printer, progress, sheet);
}

bool PrintLCDataSheet(const TResultRec1& rec, TPrintTarget& printer, const TPrintCancelSource& progress,
                      const std::string& projectIdText) {
  // The sheet lives only for this call. It borrows the record and is freed on return, also when
  // printing throws, so nothing taken from its form may be kept afterwards.
  TFormLCPrint1 sheet(rec, KDProgramFolder(), projectIdText);
  return sheet.PrintSheet(printer, progress);
}
