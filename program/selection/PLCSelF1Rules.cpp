#include "PLCSelF1Rules.h"

#include <array>
#include <sstream>
#include <cmath>
#include <iterator>

#include "NumEditRules.h"
#include "PElem.h"
#include "PSettings.h"
#include "PEnergy1.h"
#include "PProc.h"
#include "PTypes.h"
#include "PUIGlob.h"
#include "PUnits.h"
#include "PrintTarget.h"

namespace lcsel {

namespace {

constexpr double Kelvin = 273.15;

// Index of the 17 per-code entries and of the 11 field names in the
// one-phase list texts.
constexpr size_t PerCodeEntries = 7;
constexpr size_t FieldNameEntries = 35;

std::string Degrees(double kelvin, int32_t decimals) { return FloatToStrFixed(kelvin - Kelvin, decimals); }

[[noreturn]] void IllegalValue(int32_t value, const char* routine) {
  throw EInternalError("KD- I-error: Illegal \"" + std::to_string(value) + "\" in TFormLJValinta1." + routine +
                       " in module PLCSelF1.");
}

}  // namespace

// ---------------------------------------------------------------------------
// Fields.

double PressureDropUnitPa(uint8_t unit, const char* routine) {
  switch (unit) {
    case 0: return 1000;     // kPa
    case 1: return 1000000;  // MPa
    case 2: return 100000;   // bar
    default: IllegalValue(unit, routine);
  }
}

std::vector<int32_t> FluidCodes(int32_t mode) {
  TByteSet<8> allowed;
  allowed.Include(0);
  allowed.IncludeRange(2, 12);
  if (mode == 0) {
    for (int32_t c : {22, 23, 24, 26, 28, 29}) allowed.Include(c);
  }
  std::vector<int32_t> codes;
  for (int32_t c = 1; c <= 39; ++c) {
    if (allowed.Has(c)) codes.push_back(c);
  }
  if (allowed.Has(0)) codes.push_back(0);
  return codes;
}

TConcentrationField ConcentrationField(int32_t code, double current) {
  TConcentrationField f;
  if (code == 8) {
    f = {true, true, 1.1, 1.905, 3, current};
    if (current < f.Min || current > f.Max) f.Value = 1.15;
  } else if (code >= 3 && code <= 7) {
    f = {true, false, 0, 100, 0, current};
  }
  return f;
}

std::string ConcentrationUnitText(int32_t code) {
  if (code < 0 || code >= 17) return "";
  return ListTexts2[PerCodeEntries + static_cast<size_t>(code)];
}

std::string CapacityKindText(int32_t vertTeho) { return ListTexts2[vertTeho ? 1 : 0]; }

void StoreField(int32_t tag, double value, TInputRec& input) {
  switch (tag) {
    case TagCapacity:
      if (input.VertTeho) {
        input.Peff_haluttu = value * 1000;
        input.Ptot_haluttu = -1;
      } else {
        input.Ptot_haluttu = value * 1000;
        input.Peff_haluttu = -1;
      }
      break;
    case TagT1_i: input.T1_i = value + Kelvin; break;
    case TagRH1_i: input.RH1_i = RoundToInt32(value); break;
    case TagConcentration: input.Neste.Konsentraatio = value; break;
    case TagT1_p: input.T1_p = value + Kelvin; break;
    case TagT2_p: input.T2_p_haluttu = value + Kelvin; break;
    case TagMax_dp_p: input.Max_dp_p = value * PressureDropUnitPa(input.DpYksikko_p, "EdNum_Exit"); break;
    case TagMax_Lp: input.Max_Lp = RoundToInt32(value); break;
    default: break;
  }
}

double FieldValue(int32_t tag, const TInputRec& input) {
  switch (tag) {
    case TagCapacity: return (input.VertTeho ? input.Peff_haluttu : input.Ptot_haluttu) / 1000;
    case TagT1_i: return input.T1_i - Kelvin;
    case TagRH1_i: return input.RH1_i;
    case TagConcentration: return input.Neste.Konsentraatio;
    case TagT1_p: return input.T1_p - Kelvin;
    case TagT2_p: return input.T2_p_haluttu - Kelvin;
    case TagMax_dp_p: return input.Max_dp_p / PressureDropUnitPa(input.DpYksikko_p, "FieldValue");
    case TagMax_Lp: return RoundToInt32(input.Max_Lp);
    default: return 0;
  }
}

std::string RangeMessage(const EMinMaxError& error) {
  const int32_t k = error.Tag - 2;
  const std::string name = k >= 0 && k < 11 ? ListTexts2[FieldNameEntries + static_cast<size_t>(k)] : "";
  return FormatText(UnitTexts[4], {name, FloatToStrFixed(error.MinF, 3), FloatToStrFixed(error.MaxF, 3)});
}

// ---------------------------------------------------------------------------
// Checks.

TTemperatureCheck CheckTemperatures(int32_t mode, const TInputRec& in) {
  if (mode == 0) {
    if (in.T1_p <= in.T1_i) return {10, TagT1_i};
    if (in.T1_p <= in.T2_p_haluttu) return {12, TagT1_p};
    if (in.T2_p_haluttu <= in.T1_i) return {14, TagT2_p};
  } else {
    if (in.T1_p >= in.T1_i) return {11, TagT1_i};
    if (in.T1_p >= in.T2_p_haluttu) return {13, TagT1_p};
    if (in.T1_i <= in.T2_p_haluttu) return {15, TagT2_p};
  }
  return {};
}

bool AccessoryDialogFirst(int32_t mode, const TInputRec& in) {
  return (mode == 1 || mode == 2) && in.T1_p < 270.15 && in.Rakenne.LohkoSulatus == 0 &&
         in.Rakenne.AllasSulatus == 0;
}

TEngineKind EngineKindOf(int32_t mode, int32_t laskTapa) {
  if (mode == 0 && laskTapa == 0) return TEngineKind::LiquidConstantCapacity;
  if (mode == 0 && laskTapa == 1) return TEngineKind::LiquidConstantFlow;
  if (mode == 1 && laskTapa == 1) return TEngineKind::AirCoolerConstantFlow;
  if (mode == 2 && laskTapa == 1) return TEngineKind::FreeConvection;
  const std::string head = mode == 2 ? "KD- Internal error: Illegal \"" : "KD- I-error: Illegal \"";
  throw EInternalError(head + std::to_string(laskTapa) + "\" in TFormLJValinta1.SBtnValitseClick in module PLCSelF1.");
}

void CheckCopyAll(int32_t lines) {
  if (static_cast<int64_t>(lines) * 80 > 65520) throw EKDGeneralError(9003);
}

// ---------------------------------------------------------------------------
// Layout.

TModeLayout ModeLayout(int32_t mode, const TInputRec& in) {
  TModeLayout l;
  switch (mode) {
    case 0:
      l.Caption = UnitTexts[10];  // 12011
      l.FluidGroupCaption = LangText(12410);
      l.SoundChecked = true;
      l.ObservationPointVisible = true;
      l.SpecialConstructionVisible = true;
      l.Capacity_kW = in.Ptot_haluttu / 1000;
      break;
    case 1:
    case 2:
      l.Caption = mode == 1 ? UnitTexts[7] : UnitTexts[8];  // 12008, 12009
      l.FluidGroupCaption = LangText(12409);
      l.CapacityKindVisible = true;
      l.SoundCheckVisible = mode == 1;
      l.SoundChecked = mode == 1 && in.AaniTarkastelu;
      l.MethodVisible = false;
      l.FinSpacingVisible = mode == 1;
      l.DefrostVisible = true;
      l.SoundGroupVisible = mode == 1;
      l.NetworkVisible = mode == 1;
      l.EnergyVisible = mode == 1;
      l.Capacity_kW = (in.VertTeho ? in.Peff_haluttu : in.Ptot_haluttu) / 1000;
      break;
    default:
      throw EInternalError("KD - Internal error in TFormLJValinta1.ModeLayout() in module PLCSelF1");
  }
  return l;
}

void ApplyModeToInput(int32_t mode, TInputRec& input) {
  if (mode == 0) input.AaniTarkastelu = true;
  if (mode == 2) input.AaniTarkastelu = false;
}

// ---------------------------------------------------------------------------
// The list of alternatives.

int32_t PriceColumnMode(const TDefRec& def) {
  for (uint8_t kind : {def.Laj_tapa1, def.Laj_tapa2, def.Laj_tapa3}) {
    if (kind <= 2) return kind;
  }
  return 0;
}

TPriceHeadings PriceHeadings(int32_t priceMode) {
  const listcol::TListColumn price = listcol::PriceColumn(priceMode, "");
  return {price.Top, price.Name};
}

std::string CurrencyLabel(const TOptionsRec& options) { return listcol::CurrencyLabel(options); }

listcol::TListColumns ListColumns(const TInputRec& input, int32_t priceMode, const std::string& currencyLabel) {
  using listcol::Bracketed;
  listcol::TListColumns columns;
  auto& c = columns.Columns;
  c.push_back(listcol::DesignationColumn());
  columns.Capacity = static_cast<int32_t>(c.size());
  c.push_back(listcol::CapacityColumn(5, 1));
  c.back().Top = CapacityKindText(input.VertTeho);
  c.push_back({"", LangText(12861), Bracketed(UnitSymbol(TUnit::Celsius)), 6, 2, false});
  c.push_back({"", LangText(12862), Bracketed(UnitSymbol(TUnit::LitrePerSecond)), 4, 2, false});
  c.push_back({"", LangText(12863), Bracketed(UnitSymbol(TUnit::kPa)), 4, 2, false});
  c.push_back(listcol::SoundColumn(4, 1));
  columns.Price = static_cast<int32_t>(c.size());
  c.push_back(listcol::PriceColumn(priceMode, currencyLabel));
  listcol::FitHeadings(columns);
  return columns;
}

std::string ListLine(int32_t mode, const TInputRec& input, const TDefRec& def, const TValintaRec& rec,
                     int32_t priceMode) {
  // Short designations have their circuits beside them.
  const std::string type = rec.TyyppiStr.Str();
  std::string designation = type;
  if (type.size() <= 18) {
    const std::string circuits = rec.Elementti ? std::to_string(rec.Elementti->Circuits) : "";
    designation = PadRight(type, 19) + CenterText("(" + circuits + ")", 7);
  }
  const double capacity = input.VertTeho ? rec.Peff : rec.Ptot;
  return listcol::JoinCells(ListColumns(input, priceMode, CurrencyLabel(def.Optiot)),
                            {designation, KDFloatToStr1(3, std::fabs(capacity) / 1000),
                             FloatToStrDecimals(1, 5, rec.T2_p - Kelvin), KDFloatToStr1(3, rec.QV_p * 1000),
                             KDFloatToStr1(3, rec.Dp_p / 1000), mode == 2 ? std::string("-") : KDFloatToStr1(2, rec.Lp_a),
                             listcol::PriceText(priceMode, def, rec)});
}

std::string PositionText(int32_t index, int32_t count) {
  return std::to_string(index + 1) + "/" + std::to_string(count);
}

// ---------------------------------------------------------------------------
// Projects.

int32_t ModeOfOpenedCase(int32_t windowMode, const TInputRec& in, bool browseEntry) {
  switch (in.Prosessi) {
    case 0:
    case 2: return 0;
    case 5: return in.T1_i >= in.T1_p && in.T1_i >= in.T2_p_haluttu ? 0 : 1;
    case 1:
    case 3:
    case 4: return 1;
    case 6:
    case 7: return 2;
    default:
      (void)windowMode;
      throw EInternalError(browseEntry ? "KD - Internal error 1 in TFormLJValinta1.SelaaKDnumeroita1Click() in PLCSelF1"
                                       : "KD-internal error 1 in TFormLJValinta1.Open1Click() in PLCSelF1");
  }
}

TSaveKind SaveKindOfMode(int32_t mode) {
  switch (mode) {
    case 0: return {0, 0};
    case 1: return {1, 1};
    case 2: return {1, 6};
    default: throw EInternalError("KD - Internal error 1 in TFormLJValinta1.Save1Click() in PLCSelF1");
  }
}

// ---------------------------------------------------------------------------
// Running cost.

void StoreEnergyDefaults(int32_t mode, const TLCCParams& edited) {
  TLCCParams& own = mode == 1 ? DefEnergyHighUse : DefEnergyLowUse;
  TLCCParams& other = mode == 1 ? DefEnergyLowUse : DefEnergyHighUse;
  own = edited;
  const float utilization = other.UtilizationDegree;
  other = edited;
  other.UtilizationDegree = utilization;
}

bool& RetryAllowed() {
  static bool allowed = true;
  return allowed;
}

// ---------------------------------------------------------------------------
// The printed list.

std::vector<std::string> PrintedInputLines(const TInputRec& in) {
  std::vector<std::string> lines;
  // The desired capacity as it was entered: sensible when the duty is.
  const double desired = in.VertTeho ? in.Peff_haluttu : in.Ptot_haluttu;
  lines.push_back(LangText(TextPrintedCapacity) + KDFloatToStr1(3, desired / 1000) + UnitSuffix(TUnit::kW));
  std::string humidity;
  switch (in.KosteusYks1_i) {
    case 0: humidity = FloatToStrFixed(in.RH1_i, 4) + UnitSuffix(TUnit::KgPerKg); break;
    case 1: humidity = FloatToStrFixed(in.RH1_i, 0) + UnitSuffix(TUnit::Percent); break;
    case 2: humidity = FloatToStrFixed(in.RH1_i / 1000, 1) + UnitSuffix(TUnit::KJPerKg); break;
    default: humidity = "**ERR**"; break;
  }
  const std::string degrees = UnitSuffix(TUnit::Celsius);
  lines.push_back(LangText(TextPrintedAir) + Degrees(in.T1_i, 1) + degrees + " / " + humidity);
  const int32_t code = in.Neste.Aine;
  std::string fluid = LangText(TextPrintedFluid) + (code < 40 ? SubstanceNames[static_cast<size_t>(code)] : std::string());
  if (HasConcentration(code))
    fluid += LangText(TextPrintedConcentration) + FloatToStrFixed(in.Neste.Konsentraatio, 0) +
             UnitSuffix(TUnit::Percent);
  lines.push_back(fluid);
  lines.push_back(LangText(TextPrintedTemperatures) + Degrees(in.T1_p, 1) + "/" + Degrees(in.T2_p_haluttu, 1) +
                  degrees);
  lines.push_back(LangText(TextPrintedPressureDrop) + KDFloatToStr1(3, in.Max_dp_p / 1000) + UnitSuffix(TUnit::kPa));
  if (in.AaniTarkastelu) {
    auto coord = [](double v) { return v == 0 ? std::string("0") : KDFloatToStr1(2, v); };
    lines.push_back(LangText(TextPrintedSoundLimit) + FloatToStrFixed(in.Max_Lp, 0) + UnitSuffix(TUnit::DecibelA) +
                    LangText(TextPrintedAtPoint) + coord(in.Lp_HavaintoPisteX) + ", " + coord(in.Lp_HavaintoPisteY) +
                    ", " + coord(in.Lp_HavaintoPisteZ) + ")" + UnitSuffix(TUnit::Metre));
  } else {
    lines.push_back(LangText(TextPrintedNoSoundCheck));
  }
  if (in.Rakenne.VesiSuuttimet) lines.push_back(LangText(TextPrintedWaterSpray));
  return lines;
}

std::vector<std::array<std::string, 2>> PrintedHeadings(const std::string& currencyLabel) {
  using listcol::Bracketed;
  const std::string fluid = LangText(TextPrintedFluidHeading);
  return {{LangText(listcol::TextDesignation), ""},
          {LangText(TextPrintedCircuitsHeading), "S/N"},
          {LangText(TextPrintedCapacityHeading), Bracketed(UnitSymbol(TUnit::kW))},
          {fluid, "T2 " + Bracketed(UnitSymbol(TUnit::Celsius))},
          {fluid, Bracketed(UnitSymbol(TUnit::LitrePerSecond))},
          {fluid, "dp " + Bracketed(UnitSymbol(TUnit::kPa))},
          {LangText(TextPrintedSoundHeading), Bracketed(UnitSymbol(TUnit::DecibelA))},
          {LangText(50000), currencyLabel}};
}

std::vector<std::string> PrintedRecordCells(int32_t n, const TValintaRec& rec, bool showPrices) {
  const std::string sn =
      rec.Elementti ? std::to_string(rec.Elementti->Circuits) + "/" + std::to_string(rec.Elementti->TubesPerCircuit)
                    : "";
  return {std::to_string(n) + ". " + rec.TyyppiStr.Str(),
          sn,
          KDFloatToStr1(3, std::fabs(rec.Ptot) / 1000),
          FloatToStrFixed(rec.T2_p - Kelvin, 1),
          KDFloatToStr1(3, rec.QV_p * 1000),
          KDFloatToStr1(3, rec.Dp_p / 1000),
          KDFloatToStr1(2, rec.Lp_a),
          showPrices ? FloatToStrFixed(rec.Hinta, 2) : "--"};
}

namespace {

// Where the columns of the alternatives start, in cm from the left margin.
constexpr double kColumnCm[] = {0, 4.0, 5.5, 7.0, 8.5, 10.0, 12.0, 14.0};
constexpr size_t kColumns = std::size(kColumnCm);

// The printed list on one print job, page by page: the first page's header
// and input data, the layout of the alternatives' columns, and their rows
// over as many pages as they need, each later page under its short header.
// y_ is where the next line goes on the page being printed.
class TListPainter {
 public:
  TListPainter(TPrintTarget& printer, const TListPrintInput& in)
      : printer_(printer),
        c_(printer.Canvas()),
        in_(in),
        cmX_(static_cast<int32_t>(printer.PixelsPerInchX() / 2.54)),
        cmY_(static_cast<int32_t>(printer.PixelsPerInchY() / 2.54)),
        left_(static_cast<int32_t>(1.5 * cmX_)),
        top_(static_cast<int32_t>(1.5 * cmY_)),
        pageRight_(printer.PageWidth() - left_),
        y_(top_) {
    c_.Font.Name = "Times New Roman";
  }

  void Paint() {
    FirstPageHeader();
    InputSection();
    Section(LangText(TextPrintedAlternativesSection));
    LayOutColumns();
    PrintAlternatives();
  }

 private:
  void Font(double points, uint32_t style) {
    c_.SetFontSize(points);
    c_.SetFontStyle(style);
  }
  // The line step of a font: factor times the height of the sample.
  int32_t StepOf(double points, uint32_t style, const char* sample, double factor) {
    Font(points, style);
    return static_cast<int32_t>(factor * c_.TextHeight(sample));
  }

  // The list's own header, on its first page in full and on every later
  // page in short: the title, the date, the input lines run together, and
  // the page number, when there is more than one page, at the right end of
  // the title line.
  void PageNumber(int32_t page, int32_t pages, int32_t top) {
    if (pages < 2) return;
    Font(9, fsItalic);
    const std::string text = FormatText(LangText(TextPrintedPage), {std::to_string(page), std::to_string(pages)});
    c_.TextOut(pageRight_ - c_.TextWidth(text), top, text);
  }
  // The input lines run together, broken at blanks to the page's width.
  std::vector<std::string> ShortInputLines() {
    Font(9, fsItalic);
    std::string all;
    for (const std::string& line : PrintedInputLines(*in_.Input)) {
      const size_t start = line.find_first_not_of(' ');
      if (start != std::string::npos) all += (all.empty() ? "" : "; ") + line.substr(start);
    }
    std::vector<std::string> lines{""};
    std::istringstream words(all);
    for (std::string word; words >> word;) {
      const std::string longer = lines.back().empty() ? word : lines.back() + " " + word;
      if (!lines.back().empty() && c_.TextWidth(longer) > pageRight_ - left_) lines.push_back(word);
      else lines.back() = longer;
    }
    return lines;
  }
  // A later page's header from the top margin; returns the line below it,
  // where the headings start. Drawn only when asked, so that its height is
  // known before the pages are counted.
  int32_t LaterHeader(bool draw, int32_t page, int32_t pages) {
    int32_t at = top_;
    if (draw) PageNumber(page, pages, at);
    Font(16, fsBold | fsItalic);
    if (draw) c_.TextOut(left_, at, LangText(12412));
    at += c_.TextHeight(LangText(12412));
    const int32_t lineStep = StepOf(9, fsItalic, "Fy", 1.2);
    std::vector<std::string> lines{LangText(12414) + in_.DateTime};
    for (const std::string& line : ShortInputLines()) lines.push_back(line);
    Font(9, fsItalic);
    for (const std::string& line : lines) {
      if (draw) c_.TextOut(left_, at, line);
      at += lineStep;
    }
    Font(14, fsBold);
    return at + c_.TextHeight("L");
  }

  // The first page's title with the version, the copyright and the date
  // under it; its page number follows once the pages are counted.
  void FirstPageHeader() {
    Font(16, fsBold | fsItalic);
    titleTop_ = y_;
    c_.TextOut(left_, y_, LangText(12412));
    // The lines below start under the title, not one small line below its
    // top.
    y_ += c_.TextHeight(LangText(12412));
    const int32_t step = StepOf(9, fsItalic, "Fy", 1.2);
    Font(9, fsItalic);
    for (const std::string& line : {PrintedVersionLine("LC-1.3"), LangText(12413), LangText(12414) + in_.DateTime}) {
      c_.TextOut(left_, y_, line);
      y_ += step;
    }
  }
  void Section(const std::string& title) {
    Font(14, fsBold);
    y_ += 2 * c_.TextHeight("L");
    c_.TextOut(left_, y_, title);
    y_ += c_.TextHeight("L");
  }
  void InputSection() {
    Section(LangText(TextPrintedInputSection));
    const int32_t step = StepOf(12, 0, "Äy", 1.5);
    for (const std::string& line : PrintedInputLines(*in_.Input)) {
      c_.TextOut(left_, y_, line);
      y_ += step;
    }
  }

  // The widest text of a column at the size, its odd lines in italic.
  int32_t Widest(size_t k, double points) {
    int32_t w = 0;
    for (size_t i = 0; i < rows_.size(); ++i) {
      Font(points, i % 2 == 1 ? uint32_t{fsItalic} : 0u);
      w = std::max(w, c_.TextWidth(rows_[i][k]));
    }
    return w;
  }
  int32_t ColumnX(size_t k) const { return left_ + static_cast<int32_t>(kColumnCm[k] * cmX_); }
  int32_t X(size_t k) const { return ColumnX(k) + (k > 0 ? shift_ : 0); }
  // Every designation prints at one size: the designation column widens to
  // the longest one and the gap between columns, moving the other columns
  // right, as far as the last column then keeps inside the page; what still
  // does not fit takes one smaller size for the whole column. Two columns
  // keep two blanks of plain 10 apart (1.8 mm), so that two cells never
  // read as one text.
  void LayOutColumns() {
    headings_ = PrintedHeadings(in_.CurrencyLabel);
    for (int32_t i = 0; i < in_.List->Count(); ++i) {
      TValintaRec rec;
      in_.List->Get(i, rec);
      rows_.push_back(PrintedRecordCells(i + 1, rec, in_.ShowPrices));
    }
    Font(10, 0);
    blank_ = 2 * c_.TextWidth(" ");
    const int32_t lastRoom = pageRight_ - ColumnX(kColumns - 1) - Widest(kColumns - 1, 10) - blank_;
    shift_ = std::clamp(Widest(0, 10) + blank_ - (ColumnX(1) - ColumnX(0)), 0, std::max(0, lastRoom));
    while (designationPoints_ > 6) {
      const int32_t w = Widest(0, designationPoints_);
      Font(10, 0);
      if (w + blank_ <= ColumnX(1) + shift_ - ColumnX(0)) break;
      designationPoints_ -= 0.5;
    }
  }
  // A cell ends the gap before the next column; a text wider than its
  // cell is printed in a smaller font (down to 60 % of its size) so that it
  // never runs into the next column, on the row's baseline.
  void Cell(size_t k, const std::string& text, double points, uint32_t style) {
    Font(points, style);
    const int32_t baseline = y_ + c_.TextAscent();
    const int32_t right = (k + 1 < kColumns ? X(k + 1) : pageRight_) - blank_;
    for (double p = points; c_.TextWidth(text) > right - X(k) && p > points * 0.6; p -= 0.5) Font(p - 0.5, style);
    c_.TextAlign = TA_LEFT | TA_BASELINE;
    c_.TextOut(X(k), baseline, text);
    c_.TextAlign = TA_LEFT | TA_TOP;
  }
  void PrintHeadings() {
    for (size_t row = 0; row < 2; ++row) {
      for (size_t k = 0; k < headings_.size(); ++k) Cell(k, headings_[k][row], 11, fsBold);
      y_ += headStep_;
    }
  }
  // The list goes on over as many pages as it needs, each later one with
  // its short header and the headings; a line never crosses the bottom
  // margin. The pages are counted first, for the page numbers.
  void PrintAlternatives() {
    Font(11, fsBold);
    headStep_ = c_.TextHeight("Äy");
    const int32_t firstRow = y_ + 2 * headStep_;
    const int32_t step = StepOf(10, 0, "Ä", 1.35);
    const int32_t bottom = printer_.PageHeight() - top_;
    const int32_t lineHeight = StepOf(10, 0, "Ä", 1.0);
    const int32_t laterRow = LaterHeader(false, 0, 0) + 2 * headStep_;
    int32_t pages = 1;
    for (int32_t at = firstRow, i = 0; i < static_cast<int32_t>(rows_.size()); ++i, at += step) {
      if (at + lineHeight > bottom && at != laterRow) {
        ++pages;
        at = laterRow;
      }
    }
    int32_t page = 1;
    PageNumber(page, pages, titleTop_);
    PrintHeadings();
    for (size_t i = 0; i < rows_.size(); ++i) {
      if (y_ + lineHeight > bottom && y_ != laterRow) {
        printer_.NewPage();
        y_ = LaterHeader(true, ++page, pages);
        PrintHeadings();
      }
      const uint32_t style = i % 2 == 1 ? uint32_t{fsItalic} : 0u;
      for (size_t k = 0; k < rows_[i].size(); ++k) Cell(k, rows_[i][k], k == 0 ? designationPoints_ : 10, style);
      y_ += step;
    }
  }

  TPrintTarget& printer_;
  TCanvas& c_;
  const TListPrintInput& in_;
  const int32_t cmX_, cmY_, left_, top_, pageRight_;
  int32_t y_;
  int32_t titleTop_ = 0;
  std::vector<std::array<std::string, 2>> headings_;
  std::vector<std::vector<std::string>> rows_;
  int32_t blank_ = 0, shift_ = 0, headStep_ = 0;
  double designationPoints_ = 10;
};

}  // namespace

void PaintSelectionList(TPrintTarget& printer, const TListPrintInput& in) { TListPainter(printer, in).Paint(); }

}  // namespace lcsel
