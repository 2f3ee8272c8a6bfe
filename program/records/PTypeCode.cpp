/*
 * Builds the designation texts of a unit and the code text of its coil by filling placeholders
 * such as "%n" in a template chosen by series number. The short codes draw on a ready-made
 * TTypeCodeRec, the full ones on the input and selection records, whose common parts FullParts
 * collects first. Build then runs an ordered list of replacements over a copy of the template. The
 * main builders cut the text to ShortStringLength after each replacement, while the alternative
 * ones leave the length alone. The alternative templates are empty until LoadTypeCodeTemplates has
 * filled them, so it must run before the alternative builders are used.
 */
#include "PTypeCode.h"

#include <cmath>
#include <initializer_list>

#include "PElem.h"
#include "POrbisDB.h"
#include "PProc.h"
#include "PPuhGlob.h"
#include "PUIGlob.h"
#include "PYhde1.h"

// Indexed by HVMalli: 0 gives "H" here but "V" in AltModelLetters, because the two designations
// use the letters the other way round.
const std::array<std::string, 2> ModelLetters = {"H", "V"};
const std::array<std::string, 2> AltModelLetters = {"V", "H"};
// Indexed by KuoriMat. The empty entries 0 and 2 name no material, and Dashed then drops the
// separator too.
const std::array<std::string, 6> CasingCodes = {"", "Al", "", "PVC", "FeKS", "RSt"};
// Indexed by PuhTP_Verkko for the alternative full designation, so network 1 is written "9" and
// network 2 "7".
const std::array<std::string, 6> NetworkLetters = {"*", "9", "7", "8", "6", "5"};

namespace {

// The position in the list is the series number, so entries must never be removed or reordered:
// without the empty entry 13, series 14 would get the template of 15. The dashes belong to the
// template here, so an empty text put into "-%k" leaves its dash standing.
const std::array<std::string, SeriesCount> kShortTemplates = {
    "UnDef",                    // 0
    "YA%e-%n-%k",               // 1
    "YB%e-%n-%k",               // 2
    "YC%e-%n-&p-%k",            // 3
    "YCL%e-%n-&p-%k",           // 4
    "YAG%e-%n-%k",              // 5
    "YBG%e-%n-%k",              // 6
    "YCG%e-%n-&p-%k",           // 7
    "YCLG%e-%n-&p-%k",          // 8
    "NZ%e-%n-%j-&p-%fd-%k",     // 9
    "NV%e-%n-%j-%k",            // 10
    "NZD%e-%n",                 // 11
    "NVDCA%e-%n-%j-%k",         // 12
    "",                         // 13
    "NZG%e-%n-%j-&p-%fd-%k",    // 14
    "NVG%e-%n-%j-%k",           // 15
    "NZDG%e-%n",                // 16
    "NVDCAG%e-%n-%j-%k",        // 17
    "WCA%e-%n-&p-%fd-%k",       // 18
    "WZA%e-%n-&p-%fd-%k",       // 19
    "WSA%e-%n-&p-%fd-%k",       // 20
    "WZZ%e-%n-&p-%fd-%k",       // 21
    "WCAG%e-%n-&p-%fd-%k",      // 22
    "WZAG%e-%n-&p-%fd-%k",      // 23
    "WSAG%e-%n-&p-%fd-%k",      // 24
    "WZZG%e-%n-&p-%fd-%k",      // 25
    "NZJ%e-%n",                 // 26
    "NZJG%e-%n",                // 27
    "NVDSA%e-%n-%j-%k",         // 28
    "NVD-ZA%e-%n-%j-%k",        // 29
    "NVSA%e-%n-%j-%k",          // 30
    "NV-ZA%e-%n-%j-%k",         // 31
    "NVDSAG%e-%n-%j-%k",        // 32
    "NVDZAG%e-%n-%j-%k",        // 33
    "NVSAG%e-%n-%j-%k",         // 34
    "NV-ZA-G%e-%n-%j-%k",       // 35
    "UHB%e-%n-%j-%k",           // 36
    "UHBG%e-%n-%j-%k",          // 37
    "WCAe%e-%n-&p-%fd-%k",      // 38
    "WCAeG%e-%n-&p-%fd-%k",     // 39
    "*WJ%e-%n-%k",              // 40
    "*WJG%e-%n-%k",             // 41
    "*YK%e-%n",                 // 42
    "*YKG%e-%n",                // 43
    "UTQ%e-%n-%j-%k",           // 44
    "UTQG%e-%n-%j-%k",          // 45
    "*WJM%e-%n-%k",             // 46
    "*WJMG%e-%n-%k",            // 47
    "YMPCA%e-%n-%j-&p-%fd-%k",  // 48
    "YMPCAG%e-%n-%j-&p-%fd-%k", // 49
    "YMPSA%e-%n-%j-&p-%fd-%k",  // 50
    "YMPSAG%e-%n-%j-&p-%fd-%k", // 51
    "WX%e-%n-&p-%fd-%k",        // 52
    "WXG%e-%n-&p-%fd-%k",       // 53
    "NVZZ%e-%n-%j-&p-%fd-%k",   // 54
    "NVZZG%e-%n-%j-&p-%fd-%k",  // 55
    "WJ%e-%n-%k",               // 56
    "WJG%e-%n-%k",              // 57
    "YK%e-%n",                  // 58
    "YKG%e-%n",                 // 59
    "WCA%e-%n-&p-%fd-%k",       // 60
    "WCAG%e-%n-&p-%fd-%k",      // 61
};

// Filled by LoadTypeCodeTemplates and indexed by series like the fixed table.
std::array<std::string, SeriesCount> g_altShortTemplates;
std::array<std::string, SeriesCount> g_altFullTemplates;

// The shared empty text that lookups return by reference when there is no entry; it lives as long
// as the program, so such a reference stays valid.
const std::string kNone;

bool InSeriesTable(int32_t series) { return series >= 0 && series < SeriesCount; }

// The entry of a fixed table, or an empty text for an index outside it.
template <size_t N>
const std::string& Entry(const std::array<std::string, N>& table, int64_t index) {
  return index >= 0 && index < static_cast<int64_t>(N) ? table[static_cast<size_t>(index)] : kNone;
}

// "-" and the text, or nothing for an empty text.
std::string Dashed(const std::string& text) { return text.empty() ? std::string() : "-" + text; }

// An alternative without a coil element, or with a fin code outside the table, gets an empty text.
const std::string& ShortFinText(const TElementti* element) {
  return element ? Entry(FinPitchTextsShort, element->FinCode) : kNone;
}

std::string BText(bool bProduct) { return bProduct ? "E" : ""; }

// The parts both full designations share, from the records.
struct TFullParts {
  // FinText and BProduct come without a separator. The optional parts below bring their own,
  // usually a leading dash, so that an absent part vanishes from the designation without leaving a
  // stray dash.
  std::string FinText;       // %j
  std::string BProduct;      // %e
  std::string DirectExp;     // %dx
  std::string PumpCirc;      // %pc
  std::string Circuits;      // %ss
  std::string BlockDefrost;  // %su of the free-convection coolers
  std::string Defrost;       // %su
  std::string FanHeater;     // %sp
  std::string WaterSpray;    // %vs
  std::string Switches;      // %tk
  std::string Tray;          // %l2
  std::string Valve;         // %tx
  std::string Te;            // %te
  std::string DryingCoil;    // %dc
  std::string Connections;   // %yk
  std::string Subcooling;    // the suffix of a subcooling section
};

// Searches the chosen accessories, and a missing list counts as nothing chosen. The value to
// compare travels as an argument because a lambda that captured it would not convert to a plain
// function pointer.
bool HasChosen(const TOrbisDBLisaVar4List* list, bool (*match)(const TVa4Item&, int32_t), int32_t value) {
  if (!list) return false;
  for (int32_t i = 0; i < list->ChosenCount(); ++i) {
    if (match(list->GetChosen(i), value)) return true;
  }
  return false;
}

// The count part of the connections: n < 3 "-", n odd "(E)x", n even
// "-" + n / 2 + "x".
std::string ConnectionCountPart(int32_t n) {
  // One or two connections are not counted in the text. With 4 the part is "-2x" and with 6 "-3x",
  // while 3 and 5 both give "(E)x", which has no dash.
  if (n < 3) return "-";
  if (n % 2 == 1) return "(E)x";
  return "-" + std::to_string(n / 2) + "x";
}

// Puts the size text of Tukki straight after the count part, so 4 connections give "-2x" followed
// by the size. Without an element or its Tukki the whole part is empty.
std::string ConnectionsPart(const TElementti* element) {
  if (!element || !element->Tukki) return std::string();
  return ConnectionCountPart(element->ConnectionTotal2) + element->Tukki->SizeText;
}

// Describes the element joined to the main one; no joined element means no suffix. With 4 tubes
// per row, 2 circuits and 6 tubes per circuit the text is "-Sub[NB=4;S=2;N=6]". The full
// designations leave out the X count, which ElementCodeText asks for.
std::string SubcoolingPart(const TElementti* element, bool withLeftOver) {
  if (!element || !element->Joined) return std::string();
  const TElementti& sub = *element->Joined;
  std::string s = "-Sub[NB=" + std::to_string(sub.TubesPerRow) + ";S=" + std::to_string(sub.Circuits) +
                  ";N=" + std::to_string(sub.TubesPerCircuit);
  if (withLeftOver) s += ";X=" + std::to_string(sub.LeftOverTubes);
  return s + "]";
}

// The free-convection coolers name their block defrost at the first "%su";
// for the other series that step is left out (an empty placeholder
// replaces nothing).
std::string_view BlockDefrostPlaceholder(int32_t series) {
  // The builders must run this step before the ordinary "%su" step: each replacement takes the
  // first match, so in these series the first "%su" receives the block defrost and the next one
  // the general defrost code.
  return series == 42 || series == 43 || series == 58 || series == 59 ? "%su" : "";
}

// Series whose maker's designation names the casing material.
bool NamesCasing(int32_t series) {
  return (series >= 1 && series <= 8) || series == 10 || series == 15 || series == 30 || series == 34;
}

// Both full designations take their optional parts from here, so a changed rule reaches both of
// them. Missing objects in the selection record are allowed and leave their parts empty.
TFullParts FullParts(const TInputRec& input, const TValintaRec& rec) {
  const TRakenneRec& r = input.Rakenne;
  const TElementti* element = rec.Elementti;
  const TOrbisDBLisaVar4List* list = rec.LisaVarusteet;
  TFullParts p;
  p.FinText = ShortFinText(element);
  p.BProduct = BText(rec.BTuote);
  // At most one of DirectExp and PumpCirc is filled; a duty kind above 2 fills neither, and both
  // placeholders then disappear.
  if (input.HoyrKayttoTapa == 0) p.DirectExp = "-Dx";
  if (input.HoyrKayttoTapa == 1) p.PumpCirc = "-Pc";
  if (input.HoyrKayttoTapa == 2) p.PumpCirc = "-Pc(g)";
  if (element) p.Circuits = "-" + std::to_string(element->Circuits);
  if (r.AllasSulatus == 1) p.BlockDefrost = "-SS";
  // The option alone is not enough: the defrost code appears when the alternative's accessory list
  // also holds a chosen item of that group. The fan heater below follows the same pattern with
  // item type 80.
  if (r.LohkoSulatus != 0 &&
      HasChosen(list, [](const TVa4Item& item, int32_t group) { return item.Group == group; }, r.LohkoSulatus)) {
    p.Defrost = Dashed(Entry(AccessoryKindCodes, r.LohkoSulatus));
  }
  if (r.KiinnitysTapa == 1 &&
      HasChosen(list, [](const TVa4Item& item, int32_t type) { return item.Type == type; }, 80)) {
    p.FanHeater = "-SP";
  }
  if (r.VesiSuuttimet) p.WaterSpray = "-D";
  if (r.TurvaKytkimet) p.Switches = "-Q";
  // LisaVaruste2 is tested bit by bit, so the parts combine freely: the value 10 (2 + 8) gives
  // both "-L" and "-TE".
  if (r.LisaVaruste2 & 2) p.Tray = "-L";
  if (r.LisaVaruste2 & 4) p.Valve = "-TX";
  if (r.LisaVaruste2 & 8) p.Te = "-TE";
  if (r.LisaVaruste2 & 16) p.DryingCoil = "-DC";
  p.Connections = ConnectionsPart(element);
  p.Subcooling = SubcoolingPart(element, false);
  return p;
}

// One replacement of a builder's list.
struct TStep {
  std::string_view Placeholder;
  std::string Text;
};

using TReplace = void (*)(std::string&, std::string_view, std::string_view);

// Steps run in the given order and each replaces at most one occurrence. Text inserted by one step
// is searched by the following ones, so the order of a step list is part of the result.
std::string Build(const std::string& pattern, std::initializer_list<TStep> steps, TReplace replace) {
  std::string s = pattern;
  for (const TStep& step : steps) replace(s, step.Placeholder, step.Text);
  return s;
}

// Keeps the first n characters of a UTF-8 text.
void CutToCharacters(std::string& s, size_t n) { s = FirstChars(s, n); }

std::string CutShort(std::string s) {
  CutToCharacters(s, ShortStringLength);
  return s;
}

}  // namespace

const std::string& ShortTypeCodeTemplate(int32_t series) {
  return InSeriesTable(series) ? kShortTemplates[series] : kNone;
}

// Returns a reference into the loaded table, so its content changes when the templates are loaded
// again.
const std::string& AltShortTypeCodeTemplate(int32_t series) {
  return InSeriesTable(series) ? g_altShortTemplates[series] : kNone;
}

const std::string& AltTypeCodeTemplate(int32_t series) {
  return InSeriesTable(series) ? g_altFullTemplates[series] : kNone;
}

// Expects the language texts of the series to be numbered consecutively from each base. Every
// template is cut to its fixed width on loading; calling this again overwrites all entries.
void LoadTypeCodeTemplates() {
  for (int32_t i = 0; i < SeriesCount; ++i) {
    g_altShortTemplates[i] = LangTextCopy(AltShortTypeCodeTextBase + i);
    CutToCharacters(g_altShortTemplates[i], ShortTemplateLength);
    g_altFullTemplates[i] = LangTextCopy(AltTypeCodeTextBase + i);
    CutToCharacters(g_altFullTemplates[i], FullTemplateLength);
  }
}

void ReplaceFirst(std::string& s, std::string_view placeholder, std::string_view text) {
  // Searching for an empty text would match at position 0 and put the new text in front of the
  // designation; this check is what lets a builder switch a step off with an empty placeholder.
  if (placeholder.empty()) return;
  const size_t at = s.find(placeholder);
  // A template without the placeholder stays as it is, so one step list can serve templates with
  // different placeholders.
  if (at == std::string::npos) return;
  s.replace(at, placeholder.size(), text);
}

// Because the cut follows every single replacement, whatever a long text pushes past the limit is
// gone before the next step, placeholders not yet filled included.
void ReplaceFirstShort(std::string& s, std::string_view placeholder, std::string_view text) {
  ReplaceFirst(s, placeholder, text);
  CutToCharacters(s, ShortStringLength);
}

// For series 3 with block text "A", 3 fans, variant "B" and BTuote set, "YC%e-%n-&p-%k" becomes
// "YC%e-A-&p-%k", "YC%e-A-3-%k", "YC%e-A-3-B" and finally "YCE-A-3-B". A series outside the table
// gives an empty text.
std::string ShortTypeCode(const TTypeCodeRec& rec) {
  return Build(ShortTypeCodeTemplate(rec.Series),
               {{"%n", rec.BlockText.Str()},
                {"%p", rec.Mark.Str()},
                {"&p", std::to_string(rec.FanCount)},
                {"%fd", rec.FanCode.Str()},
                {"%j", rec.FinText.Str()},
                {"%k", rec.VariantText.Str()},
                {"%e", BText(rec.BTuote)}},
               ReplaceFirstShort);
}

// Takes block, fan and variant from the alternative fields of the record, while fan count, fin
// text and the "E" mark are shared with ShortTypeCode.
std::string AltShortTypeCode(const TTypeCodeRec& rec) {
  return Build(AltShortTypeCodeTemplate(rec.Series),
               {{"%n", rec.AltBlockText.Str()},
                {"&p", std::to_string(rec.FanCount)},
                {"%fd", rec.AltFanCode.Str()},
                {"%k", rec.AltVariantText.Str()},
                {"%j", rec.FinText.Str()},
                {"%e", BText(rec.BTuote)}},
               ReplaceFirst);
}

// The steps for "%l1" and "%m2" carry an empty text and serve to remove those placeholders from
// the result.
std::string FullTypeCode(const TInputRec& input, const TValintaRec& rec) {
  const int32_t series = rec.TuoteSarja;
  const TFullParts p = FullParts(input, rec);
  // For a series that does not name its casing the text stays empty, and the "%m1" step then
  // merely removes the placeholder.
  const std::string casing = NamesCasing(series) ? Dashed(Entry(CasingCodes, input.Rakenne.KuoriMat)) : "";
  const std::string network =
      rec.PuhTP_Verkko <= SupplyNetworkCount ? Dashed(SupplyNetworkShortNames[rec.PuhTP_Verkko]) : "";
  const std::string s = Build(TypeCodeTemplate(series),
                              {{"%n", rec.LohkoStr.Str()},
                               {"%p", rec.PutkMerk.Str()},
                               {"&p", std::to_string(rec.PuhRec.PuhLkm)},
                               {"%fd", rec.PuhKoodi.Str()},
                               {"%j", p.FinText},
                               {"%k", rec.VarianttiKoodi.Str()},
                               {"%e", p.BProduct},
                               {"%dx", p.DirectExp},
                               {"%pc", p.PumpCirc},
                               {"%hv", Dashed(Entry(ModelLetters, input.HVMalli))},
                               {"%l1", ""},
                               {"%m1", casing},
                               {"%m2", ""},
                               {"%ss", p.Circuits},
                               {"%vl", network},
                               {BlockDefrostPlaceholder(series), p.BlockDefrost},
                               {"%su", p.Defrost},
                               {"%sp", p.FanHeater},
                               {"%vs", p.WaterSpray},
                               {"%tk", p.Switches},
                               {"%l2", p.Tray},
                               {"%tx", p.Valve},
                               {"%te", p.Te},
                               {"%dc", p.DryingCoil},
                               {"%yk", p.Connections}},
                              ReplaceFirstShort);
  // The suffix is added after the last replacement and can exceed the limit again, hence the
  // second cut. A designation that already fills the width loses the suffix.
  return CutShort(s + p.Subcooling);
}

// Unlike in FullTypeCode, network and model letter are inserted without a dash, so any separator
// has to stand in the template. With an empty template the result is just the subcooling suffix.
std::string AltFullTypeCode(const TInputRec& input, const TValintaRec& rec) {
  const int32_t series = rec.TuoteSarja;
  const TFullParts p = FullParts(input, rec);
  return Build(AltTypeCodeTemplate(series),
               {{"%n", rec.LohkoStr2.Str()},
                {"&p", std::to_string(rec.PuhRec.PuhLkm)},
                {"%fd", rec.PuhKoodi2.Str()},
                {"%k", rec.VarianttiKoodi2.Str()},
                {"%j", p.FinText},
                {"%e", p.BProduct},
                {"%vl", Entry(NetworkLetters, rec.PuhTP_Verkko)},
                {"%hv", Entry(AltModelLetters, input.HVMalli)},
                {"%p", rec.PutkMerk.Str()},
                {"%ss", p.Circuits},
                {"%vs", p.WaterSpray},
                {"%tk", p.Switches},
                {"%yk", p.Connections},
                {"%dx", p.DirectExp},
                {"%pc", p.PumpCirc},
                {BlockDefrostPlaceholder(series), p.BlockDefrost},
                {"%su", p.Defrost},
                {"%l2", p.Tray},
                {"%tx", p.Valve},
                {"%te", p.Te},
                {"%dc", p.DryingCoil},
                {"%sp", p.FanHeater},
                {"%l1", ""}},
               ReplaceFirst) +
         p.Subcooling;
}

void ElementCodeText(const TElementti& element, bool multiPitch, std::string& text) {
  static const std::array<std::string, 3> flowCodes = {"VV", "MV", "RV"};
  // With several fin pitches in one coil no single fin code applies, so the fixed entry 150 is
  // used and FinCode is not read.
  const std::string& fin = multiPitch ? FinPitchTexts[150] : Entry(FinPitchTexts, element.FinCode);
  // Rounds to whole millimetres instead of truncating, so that a length stored as 1.4999999 m is
  // written 1500 and not 1499.
  auto mm = [](double metres) { return std::to_string(static_cast<int64_t>(std::nearbyint(metres * 1000.0))); };
  std::string head = ElementDesignation(element.ElemTyyppi) + "-";
  // The limit of 13 characters includes the dash just added: a 12-character designation keeps it,
  // a longer one is cut before it.
  CutToCharacters(head, 13);
  std::string s = head + mm(element.L) + "-" + mm(element.H) + "-" + std::to_string(element.Rows) + "/" +
                  std::to_string(element.RowsInUse) + "-" + fin + "; S=" + std::to_string(element.Circuits) +
                  "; N=" + std::to_string(element.TubesPerCircuit) + "; X=" +
                  std::to_string(element.LeftOverTubes);
  const std::string& flow = Entry(flowCodes, element.FPutkitusTapa);
  // A tubing code outside the three known ones yields an empty text, and its separator is then
  // left out as well.
  if (!flow.empty()) s += "; " + flow;
  s += SubcoolingPart(&element, true);
  text = CutShort(s);
}
