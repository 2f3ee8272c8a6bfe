#include "DrawingSheet.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>
#include <vector>

#include "OnePhaseResults.h"
#include "PElem.h"
#include "PSettings.h"
#include "POrbisDBMitat.h"
#include "PPuhGlob.h"
#include "PProc.h"
#include "PTypes.h"
#include "PUIGlob.h"
#include "PUnits.h"
#include "PYhde1.h"
#include "TwoPhaseResults.h"
#include "PYhde2.h"

namespace {

const char* const Times = "Times New Roman";
const char* const Arial = "Arial";

// A right-justified label whose text ends at x right.
TPrintLabel* AddRight(TPrintForm& form, const std::string& name, int32_t right, int32_t top,
                      const std::string& caption, const TPrintFont& font, int32_t width = 360) {
  return form.AddLabel(name, right - width, top, caption, font, TAlignment::RightJustify, width);
}

TPrintLabel& Label(const TPrintForm& sheet, const char* name) {
  TPrintLabel* label = sheet.Find<TPrintLabel>(name);
  if (!label) throw EInternalError(std::string("drawing sheet without label ") + name);
  return *label;
}

void SetText(const TPrintForm& sheet, const char* name, const std::string& text) { Label(sheet, name).Caption = text; }

std::string Unit(int32_t number) { return UnitTexts[static_cast<size_t>(number - 12001)]; }

// A unit of the sheet's texts with its raised exponent, as one text
// ("m²").
std::string RaisedUnit(int32_t unit, int32_t raised) {
  const std::string base = LangText(unit), up = LangText(raised);
  return SuperscriptCaption(up.empty() ? base : base + "^" + up + "^");
}

// A value followed by its unit, when there is one.
std::string WithUnit(const std::string& value, const std::string& unit) {
  return unit.empty() ? value : value + " " + unit;
}

// The names of the fans block: its title, captions and values.
const char* const FanBlock[] = {"LPuhTitle", "LPuhLkmCap", "LPuhDCap", "LPuhRpmCap", "LPuhNimellisTehoCap",
                                "LPuhMaxVirtaCap", "LPuhVerkkoCap", "LPuhLkm", "LPuhD", "LPuhRpm",
                                "LPuhNimellisTeho", "LPuhMaxVirta", "LPuhVerkko"};

}  // namespace

TDrawingRemarks DrawingRemarks(const TElementti* element) {
  TDrawingRemarks r;
  if (!element) return r;
  // A subcooling section's connections count with the unit's: the total
  // that includes the joined element.
  r.Count = element->Joined ? element->ConnectionTotal2 : element->ConnectionTotal1;
  r.ShowCount = r.Count > 2;
  r.DifferentEnds = element->TubesPerCircuit % 2 != 0;
  return r;
}

std::string ConnectionCountRemark(int32_t textNumber, int32_t count) {
  return LangText(textNumber) + std::to_string(count);
}

bool DrawingSheetShowsFans(int32_t series) { return !(series == 42 || series == 43 || series == 58 || series == 59); }

std::string DrawingSheetConnections(const TValintaRec& rec, uint8_t process) {
  if (const TElementti* e = rec.Elementti) {
    // A liquid cooler's with their count, as its window and data sheet
    // show them.
    if (e->Tukki) return process == 0 ? onephase::CountedConnectionText(e) : e->Tukki->SizeText;
    // A condenser's as its result window and data sheet read them: the gas
    // inlets, then the liquid connections with a subcooling section's.
    if (const TCondenserConnections c = CondenserConnections(rec); c.Present) return c.In + "+" + c.Out;
    if (e->HoyrystinYhde) return EvaporatorConnectionText(e->HoyrystinYhde->Name);
  }
  if (!rec.Yhde_in.Empty() || !rec.Yhde_out.Empty())
    return EvaporatorConnectionText(rec.Yhde_in.Str()) + "+" + EvaporatorConnectionText(rec.Yhde_out.Str());
  return "--";
}

std::unique_ptr<TPrintForm> NewDrawingSheetForm() {
  auto form = std::make_unique<TPrintForm>();
  TPrintForm& f = *form;
  f.ClientWidth = DrawingSheetWidth;
  f.ClientHeight = DrawingSheetHeight;
  auto image = [&f](const char* name, int32_t left, int32_t top, int32_t width, int32_t height) {
    TPrintImage* i = f.Add<TPrintImage>(name);
    i->Left = left;
    i->Top = top;
    i->Width = width;
    i->Height = height;
    return i;
  };
  // Header.
  image("ArktLogo", 24, 4, 150, 43);
  f.AddLabel("LOsoite1", 289, 4, "#71580", SheetFont(Times, 9));
  f.AddLabel("LOsoite2", 298, 16, "#71581", SheetFont(Times, 9));
  image("KDLogo", 659, 0, 134, 37);
  // The date stands right of the maker's logo, under the address lines.
  f.AddLabel("LDate", 200, 42, "", SheetFont(Times, 12));
  AddRight(f, "LVersion", 793, 44, "", SheetFont(Times, 9, fsItalic));
  TPrintBevel* rule = f.Add<TPrintBevel>("Bevel1");
  rule->Left = 24;
  rule->Top = 56;
  rule->Width = 769;
  rule->Height = 2;
  rule->Shape = TBevelShape::BottomLine;
  f.AddLabel("LTyyppiMerk", 24, 60, "", SheetFont(Times, 16, fsBold));
  AddRight(f, "Label1", 793, 60, "#71618", SheetFont(Times, 11));
  AddRight(f, "Label5", 793, 72, "#72955", SheetFont(Times, 11));
  // The drawing and its remarks.
  image("Image2", 20, 80, 769, 317);
  AddRight(f, "Label4", 513, 400, "#72956", SheetFont(Times, 11));
  f.AddLabel("LHuom_YhteetEriPaadyssa", 528, 402, "#71619", SheetFont(Times, 13, fsBold))->Visible = false;
  f.AddLabel("LHuom_YhdeLkm", 528, 418, "#71620", SheetFont(Times, 13, fsBold))->Visible = false;
  f.AddLabel("LMittaTiedot", 24, 426, "#71617", SheetFont(Times, 13, fsBold))->Height = 15;
  // Fans.
  f.AddLabel(FanBlock[0], 372, 440, "#71616", SheetFont(Times, 13, fsBold));
  const int32_t fanY[] = {460, 475, 491, 506, 521, 537};
  const char* const fanCaptions[] = {"#71603", "#71614", "#71604", "#71605", "#71612", "#71606"};
  for (size_t i = 0; i < 6; ++i) AddRight(f, FanBlock[1 + i], 482, fanY[i], fanCaptions[i], SheetFont(Times, 13), 150);
  for (size_t i = 0; i < 6; ++i)
    f.AddLabel(FanBlock[7 + i], 488, fanY[i], "", i == 0 ? SheetFont(Times, 13, fsBold) : SheetFont(Arial, 11));
  // Element.
  const int32_t elementY[] = {444, 460, 476, 503, 519, 534};
  const char* const elementCaptions[] = {"#71588", "#71586", "#71585", "#71598", "#71590", "#71592"};
  const char* const elementCaptionNames[] = {"LPintaAlaCap", "LLamelliJakoCap", "LYhdeCap",
                                             "LSisatilavuusCap", "LPainoCap", "LPakkausTilavuusCap"};
  const char* const elementValues[] = {"LPintaAla", "LLamelliJako", "LYhde", "LSisatilavuus", "LPaino",
                                       "LPakkausTilavuus"};
  for (size_t i = 0; i < 6; ++i)
    AddRight(f, elementCaptionNames[i], 736, elementY[i], elementCaptions[i], SheetFont(Times, 13), 150);
  for (size_t i = 0; i < 6; ++i)
    f.AddLabel(elementValues[i], 744, elementY[i], "", SheetFont(Arial, 11));
  for (const auto& c : f.Components)
    if (auto* label = dynamic_cast<TPrintLabel*>(c.get())) label->Caption = TranslateText(label->Caption);
  return form;
}

void FillDrawingSheet(TPrintForm& sheet, const TResultRec1& rec, const std::string& dateTime) {
  const TValintaRec& v = rec.ValintaRec;
  SetText(sheet, "LVersion", PrintedVersionLine("LC-1.3"));
  SetText(sheet, "LDate", Unit(12019) + dateTime);
  SetText(sheet, "LTyyppiMerk", rec.TyyppiNimi1);
  const bool fans = DrawingSheetShowsFans(v.TuoteSarja);
  for (const char* name : FanBlock) Label(sheet, name).Visible = fans;
  SetText(sheet, "LYhde", DrawingSheetConnections(v, rec.InputRec.Prosessi));
  const TDrawingRemarks remarks = DrawingRemarks(v.Elementti);
  if (TElementti* e = v.Elementti) {
    if (e->FinCode < FinPitchCodeCount)
      SetText(sheet, "LLamelliJako", onephase::LocalNumberText(FinPitchTexts[e->FinCode]) + UnitSuffix(TUnit::mm));
    SetText(sheet, "LSisatilavuus",
            WithUnit(onephase::InnerVolumeText(e->InnerVolume(-1) * 1000.0), RaisedUnit(71600, 71601)));
    SetText(sheet, "LPintaAla", WithUnit(KDFloatToStr1(3, e->A_o), RaisedUnit(71597, 71596)));
  }
  if (remarks.ShowCount) {
    SetText(sheet, "LHuom_YhdeLkm", ConnectionCountRemark(TextSheetConnectionCount, remarks.Count));
    Label(sheet, "LHuom_YhdeLkm").Visible = true;
  }
  Label(sheet, "LHuom_YhteetEriPaadyssa").Visible = remarks.DifferentEnds;
  if (v.Mitat1) SetText(sheet, "LPuhLkm", std::to_string(v.PuhRec.PuhLkm) + Unit(12001));
  SetText(sheet, "LPuhD", "Ø" + std::to_string(v.PuhTP_D) + UnitSuffix(TUnit::mm));
  SetText(sheet, "LPuhRpm", std::to_string(v.PuhTP_RPM) + UnitSuffix(TUnit::Rpm));
  SetText(sheet, "LPuhVerkko", SupplyNetworkText(v.PuhTP_Verkko));
  SetText(sheet, "LPuhNimellisTeho", onephase::FanNominalInputText(v));
  SetText(sheet, "LPuhMaxVirta", onephase::FanMaxCurrentText(v));
  if (v.Mitat1) {
    const std::string volume = onephase::LocalNumberText(v.Mitat1->TextV());
    SetText(sheet, "LPakkausTilavuus", WithUnit(volume, RaisedUnit(71595, 71594)));
  }
  if (v.Mitat2) SetText(sheet, "LPaino", v.Mitat2->TextM() + UnitSuffix(TUnit::Kg));
}

void SetDrawingSheetPicture(TPrintForm& sheet, std::shared_ptr<const TWmfPicture> picture, int32_t width,
                            int32_t height) {
  TPrintImage* image = sheet.Find<TPrintImage>("Image2");
  if (!image) throw EInternalError("drawing sheet without Image2");
  image->Picture = picture ? std::make_unique<TSharedWmfPicture>(std::move(picture)) : nullptr;
  image->Width = width;
  image->Height = height;
}

TDrawingSheetLists DrawingSheetLists(const TOrbisDBMitat1* mitat1, const TOrbisDBMitat2* mitat2) {
  TDrawingSheetLists lists;
  if (mitat1) {
    lists.List1 = mitat1->List1();
    lists.List2 = mitat1->List2();
    lists.List3 = mitat1->List3();
    lists.List4 = mitat1->List4();
    lists.K = mitat1->TextK();
  }
  if (mitat2) lists.Weights = mitat2->List();
  return lists;
}

void WriteDrawingSheetLists(TLayout2& layout, const TPrintForm& sheet, const TDrawingSheetLists& lists,
                            const std::function<void()>& testCancel) {
  const TPrintLabel& heading = Label(sheet, "LMittaTiedot");
  layout.SetYPx(static_cast<int32_t>(std::nearbyint((heading.Height * 1.5 + heading.Top) * layout.ScaleY)));
  // The columns keep left of the fans and element blocks below the heading.
  double right = layout.PageWidth;
  for (const auto& [label, cell] : layout.PlacedLabels)
    if (label != &heading && label->Top >= heading.Top && !label->Caption.empty())
      right = std::min(right, cell.Left / static_cast<double>(layout.PixelsPerCmX));
  WriteDimensionColumns(layout, 1, std::string::npos, right, lists, testCancel);
}

void WriteDimensionColumns(TLayout2& layout, double indent, size_t valueChars, double rightCm,
                           const TDrawingSheetLists& lists, const std::function<void()>& testCancel) {
  const double top = layout.CurY;
  double c = 0;
  // The catalogue stores its values with a decimal point and its units'
  // English symbols ("3.10kW"); they print with the program's separator and
  // the language's unit words, as every other number of the sheet.
  const auto line = [&](const TMitatItem& item) {
    return item.Key + " = " + onephase::LocalItemText(FirstChars(item.Value, valueChars));
  };
  // The columns: each one's heading, its lists and the width of its widest
  // text (its heading whole); the weights go on under the last one.
  struct TColumn {
    int32_t Heading;
    std::vector<const TMitatList*> Lists;
    double Width = 0;
  };
  std::vector<TColumn> columns{{12022, {&lists.List1}}, {12023, {&lists.List2}}};
  if (!lists.List3.empty()) columns.push_back({12025, {&lists.List3}});
  if (!lists.List4.empty()) columns.push_back({12026, {&lists.List4}});
  columns.back().Lists.push_back(&lists.Weights);
  double widest = 0;  // the widest item or word of a heading
  for (TColumn& column : columns) {
    layout.SetFont("Times New Roman", 9, fsBold);
    column.Width = layout.TextWidthCm(Unit(column.Heading));
    std::istringstream words(Unit(column.Heading));
    for (std::string word; words >> word;) widest = std::max(widest, layout.TextWidthCm(word));
    layout.SetFont("Times New Roman", 9, 0);
    for (const TMitatList* list : column.Lists)
      for (const TMitatItem& item : *list) column.Width = std::max(column.Width, layout.TextWidthCm(line(item)));
  }
  if (lists.List1.empty()) columns[0].Width = 0;
  layout.SetFont("Times New Roman", 9, 0);
  columns[1].Width = std::max(columns[1].Width, layout.TextWidthCm(Unit(12024) + lists.K + Unit(12001)));
  for (const TMitatList* list : {&lists.List1, &lists.List2, &lists.List3, &lists.List4, &lists.Weights})
    for (const TMitatItem& item : *list) widest = std::max(widest, layout.TextWidthCm(line(item)));
  widest = std::max(widest, layout.TextWidthCm(Unit(12024) + lists.K + Unit(12001)));
  // The columns stand 3.5 cm apart when each one's texts, its heading on
  // one line, keep a gap before the next and the last keeps inside the
  // right limit. Otherwise they close up to their own widths and share
  // what room is left; only where even that does not fit do they stand at
  // one step, never less than the widest text or heading word and a gap,
  // and a heading wider than its column is written on more lines, broken
  // at its blanks.
  const double gap = 0.3;
  const size_t last = columns.size() - 1;
  std::vector<double> at(columns.size());
  for (size_t k = 0; k < columns.size(); ++k) at[k] = 3.5 * static_cast<double>(k);
  bool fits = indent + at[last] + columns[last].Width + gap <= rightCm;
  for (size_t k = 0; k < last; ++k) fits = fits && columns[k].Width + gap <= at[k + 1] - at[k];
  if (!fits) {
    double used = indent + gap * static_cast<double>(columns.size());
    for (const TColumn& column : columns) used += column.Width;
    const double extra = (rightCm - used) / static_cast<double>(last);
    if (extra >= 0) {
      for (size_t k = 0; k < last; ++k) at[k + 1] = at[k] + std::min(3.5, columns[k].Width + gap + extra);
    } else {
      double step = std::max(widest + gap, (rightCm - indent - widest - gap) / static_cast<double>(last));
      for (size_t k = 0; k < columns.size(); ++k) at[k] = step * static_cast<double>(k);
    }
  }
  auto regular = [&layout] {
    layout.SetFont("Times New Roman", 9, 0);
    layout.LineFactor = 1.2f;
  };
  // A heading's lines in column k: up to the next column, or to the right
  // limit for the last one.
  auto headingLines = [&](const std::string& text, size_t k) {
    layout.SetFont("Times New Roman", 9, fsBold);
    const double room = std::max(widest, k < last ? at[k + 1] - at[k] - gap : rightCm - (at[k] + indent) - gap) + 1e-6;
    std::vector<std::string> lines{""};
    std::istringstream words(text);
    for (std::string word; words >> word;) {
      const std::string longer = lines.back().empty() ? word : lines.back() + " " + word;
      if (!lines.back().empty() && layout.TextWidthCm(longer) > room) lines.push_back(word);
      else lines.back() = longer;
    }
    return lines;
  };
  // The headings of the columns printed: a heading that wraps takes the
  // line of every column's first item down with it, so the lists of all
  // columns start on one line.
  size_t headingRows = 1;
  for (size_t k = 0; k < columns.size(); ++k)
    if (k > 0 || !lists.List1.empty())
      headingRows = std::max(headingRows, headingLines(Unit(columns[k].Heading), k).size());
  layout.SetFont("Times New Roman", 9, fsBold);
  const double firstItem = top + (static_cast<double>(headingRows) - 1 + 1.5) * layout.LineHeight;
  size_t column = 0;
  auto headingLine = [&](const std::string& text) {
    const std::vector<std::string> lines = headingLines(text, column);
    layout.LineFactor = 1.0f;
    for (const std::string& l : lines) layout.PrintLn(l, c + indent);
    layout.SetY(firstItem);
    regular();
  };
  auto items = [&](const TMitatList& list) {
    for (const TMitatItem& item : list) layout.PrintLn(line(item), c + indent);
  };
  if (!lists.List1.empty()) {
    headingLine(Unit(12022));
    items(lists.List1);
  }
  layout.SetY(top);
  c = at[column = 1];
  headingLine(Unit(12023));
  layout.PrintLn(Unit(12024) + lists.K + Unit(12001), c + indent);
  items(lists.List2);
  // The line below the last column printed, where the second list goes on.
  double columnEnd = layout.CurY;
  layout.SetY(top);
  testCancel();
  if (!lists.List3.empty()) {
    c = at[++column];
    headingLine(Unit(12025));
    items(lists.List3);
    columnEnd = layout.CurY;
  }
  layout.SetY(top);
  if (!lists.List4.empty()) {
    c = at[++column];
    headingLine(Unit(12026));
    items(lists.List4);
    columnEnd = layout.CurY;
  }
  if (!lists.Weights.empty()) {
    layout.SetY(columnEnd);
    regular();
    items(lists.Weights);
  }
}

TSheetPrint DrawingSheetPrint(TPrintForm& sheet, const TValintaRec& rec) {
  TSheetPrint print;
  print.Form = &sheet;
  print.Rule = TSheetErrorRule::AbandonJob;
  print.Orientation = TPrintOrientation::Landscape;
  print.DesignWidth = DrawingSheetWidth;
  print.DesignHeight = DrawingSheetHeight;
  const TOrbisDBMitat1* mitat1 = rec.Mitat1;
  const TOrbisDBMitat2* mitat2 = rec.Mitat2;
  const TPrintForm* form = &sheet;
  print.WriteLists = [form, mitat1, mitat2](TLayout2& layout, const std::function<void()>& testCancel) {
    WriteDrawingSheetLists(layout, *form, DrawingSheetLists(mitat1, mitat2), testCancel);
  };
  return print;
}
