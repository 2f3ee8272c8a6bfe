/*
 * Lays out the condenser data sheet at fixed coordinates, fills it from a result record and prints
 * it. Build creates the labels, boxes and pictures under string names; FillSheet then sets their
 * texts and visibility by the same names, so it must run after Build and both must agree on each
 * name. The constructor does both, which leaves PrintSheet with a finished form to hand to the
 * print run. The record is held by reference and read again while printing, when the dimension
 * lists are written.
 */
#include "PCoResF2.h"

#include "OnePhaseResults.h"
#include "PElem.h"
#include "POrbisDB.h"
#include "POrbisDBMitat.h"
#include "PSettings.h"
#include "PUIGlob.h"
#include "PUnits.h"
#include "TwoPhaseResults.h"

namespace {
TPrintFont Caption() { return SheetFont("Times New Roman", 13); }
}  // namespace

// The ratio caption and its value are switched together by RatioShown. The value is set only when
// shown, so a hidden label may keep an earlier text.
void FillRefrigerantBox(TPrintForm& form, const TValiaineRec& fluid) {
  const TSheetRefrigerant r = SheetRefrigerant(fluid);
  SetLabel(form, "LNesteenNimi", r.Name);
  ShowControl(form, "LMuuOminaisuudet1", r.RatioShown);
  ShowControl(form, "LMuuOminaisuudet2", r.RatioShown);
  if (r.RatioShown) SetLabel(form, "LMuuOminaisuudet2", r.Ratio);
}

TFormCondPrint1::TFormCondPrint1(const TResultRec1& rec, const std::string& programDir,
                                 const std::string& projectIdText)
    : FRec(rec), FProjectId(projectIdText) {
  // FillSheet addresses labels by name, so they must be built first.
  Build(programDir);
  FillSheet();
}

void TFormCondPrint1::Build(const std::string& programDir) {
  TPrintForm& f = Form;
  BuildSheetHeader(f, programDir, 72400, 70643, 70644);
  AddPriceRows(f, 128);
  // Refrigerant.
  AddBox(f, "ShapeNeste", 40, 168, 521, 57, 72425);
  AddValue(f, "LNesteenNimi", 56, 180);
  AddRow(f, "LMuuOminaisuudet1", 72427, 200, "LMuuOminaisuudet2", 206, 204);
  // Performance.
  AddBox(f, "ShapeSuoritus", 38, 236, 249, 165, 0);
  AddCaption(f, "LSuoritusTitle", 70600, 48, 228, true);
  f.AddLabel("LVesis_kaytossa", 136, 228, LangText(70725), SheetFont("Times New Roman", 13, fsBold));
  AddPerformanceHeadings(f, 244);
  AddRow(f, "PCoResF2_Ptot2", 73210, PerfCaptionEnd, "LPtot2", PerfAchieved, 260);
  AddRow(f, "LPtotCaption", 72401, PerfCaptionEnd, "LHaluttuPtot", PerfTarget, 276);
  AddValue(f, "LPtot", PerfAchieved, 276, "--");
  // The circuits row and the subcooling row below share y = 292 and would print over each other.
  // FillSheet shows one pair and hides the other from the same flag.
  AddRow(f, "LPJakoOsat1", 72516, PerfCaptionEnd, "LPJakoOsat", PerfTarget, 292);
  AddRow(f, "LPsub_1", 72518, PerfCaptionEnd, "LPsub_2", PerfTarget, 292);
  AddRow(f, "LT_refrCaption", 72402, PerfCaptionEnd, "LHaluttu_T_refr", PerfTarget, 308);
  AddValue(f, "LT_refr", PerfAchieved, 308, "--");
  AddRow(f, "LT_refr_mitCaption", 72403, PerfCaptionEnd, "LT_refr_mit", PerfAchieved, 324);
  AddValue(f, "LT_refr_mitMark", 274, 324, LangText(72450));
  AddRow(f, "LT1iCaption", 70612, PerfCaptionEnd, "LT_and_RH_1i", PerfTarget, 344);
  AddRow(f, "LT2iCaption", 70614, PerfCaptionEnd, "LT_and_RH_2i", PerfTarget, 362);
  f.AddLabel("LT_refr_mitHuom", 44, 382, LangText(72523), SheetFont("Times New Roman", 9, fsItalic));
  // Until a fill decides otherwise the sheet is that of a unit without subcooling, so the circuits
  // row is the visible one at y = 292.
  for (const char* n : {"PCoResF2_Ptot2", "LPtot2", "LPsub_1", "LPsub_2"}) ShowControl(f, n, false);
  // Fans.
  AddBox(f, "ShapePuhaltimet", 296, 236, 265, 165, 70641);
  AddFanRows(f);
  // Sound.
  // The emitted level is filled but, as on the liquid-cooler sheet, not
  // printed: its octave row is.
  AddOctaveSoundBox(f, programDir, 416);
  // Dimensions.
  AddBox(f, "ShapeMitat", 40, 552, 521, 89, 70670);
  AddTwoColumnDimensionRows(f, 552);
  AddRow(f, "LYhde_inCaption", 72497, 460, "LYhde_in", 466, 562);
  AddRow(f, "LYhde_outCaption", 72510, 460, "LYhde_out", 466, 576);
  AddRow(f, "LVesiSuutinCaption", 70668, 460, "LVesiSuutin", 466, 590);
  AddRow(f, "LVesisuutin_qVCaption", 70664, 460, "LVesisuutin_qV", 466, 604);
  AddRow(f, "LVesisuutinYhdeCaption", 70667, 460, "LVesisuutinYhde", 466, 618);
  // Notes and other data.
  f.AddLabel("LVaroituksia1", 40, 646, LangText(70673), Caption());
  f.AddLabel("LHuom_YhdeLkm", 300, 646, LangText(70708), Caption());
  f.AddLabel("LHuom_YhteetEriPaadyssa", 40, 662, LangText(70707), Caption());
  // Both connection notes start hidden; the first is shown by FillSheet when there are more than
  // two connections.
  ShowControl(f, "LHuom_YhdeLkm", false);
  ShowControl(f, "LHuom_YhteetEriPaadyssa", false);
  f.AddLabel("LMuutTiedot", 40, 680, LangText(72422), SheetFont("Times New Roman", 13, fsBold));
  f.AddLabel("LMuutTiedotHuom", 200, 680, LangText(70672), SheetFont("Times New Roman", 9, fsItalic));
  AddPicture(f, "EVLogo", programDir, "EVLogo.bmp", 428, 688, 120, 40);
}

void TFormCondPrint1::FillSheet() {
  TPrintForm& f = Form;
  const TInputRec& I = FRec.InputRec;
  const TDefRec& D = FRec.DefRec;
  const TValintaRec& V = FRec.ValintaRec;
  const TElementti* E = V.Elementti;
  FillSheetHeader(f, FRec, "Cond-1.5", FProjectId);
  FillRefrigerantBox(f, I.Neste);
  // Performance.
  SetLabel(f, "LHaluttuPtot", Sig(3, I.Ptot_haluttu / 1000) + UnitSuffix(TUnit::kW));
  SetLabel(f, "LHaluttu_T_refr", RefrigerantTemperatureText(I));
  // The wanted and the achieved column take the same text from the input record; a temperature
  // that comes from the selection result stands in the matching row below.
  SetLabel(f, "LT_refr", RefrigerantTemperatureText(I));
  SetLabel(f, "LT_refr_mit", MatchingRefrigerantTemperatureText(I, V, true));
  SetLabel(f, "LT_and_RH_1i", AirText(I.T1_i, I.RH1_i, I.KosteusYks1_i));
  SetLabel(f, "LT_and_RH_2i", TemperatureText(V.T2_i) + UnitSymbol(TUnit::Celsius));
  const TSubcoolingRows sub = SubcoolingRows(V);
  SetLabel(f, "LPtot", sub.Capacity);
  // These four labels and the two circuits labels take opposite values of one flag, so the shared
  // line holds exactly one row. Both directions are set on every fill, which lets a repeated fill
  // switch from one kind of unit to the other.
  for (const char* n : {"PCoResF2_Ptot2", "LPtot2", "LPsub_1", "LPsub_2"}) ShowControl(f, n, sub.Subcooled);
  for (const char* n : {"LPJakoOsat1", "LPJakoOsat"}) ShowControl(f, n, !sub.Subcooled);
  if (sub.Subcooled) {
    SetLabel(f, "LPtot2", sub.Total);
    SetLabel(f, "LPsub_2", sub.Subcooling);
  } else {
    SetLabel(f, "LPJakoOsat", CircuitsText(V));
  }
  // Element and connections.
  FillElementRows(f, E);
  const TCondenserConnections yhteet = CondenserConnections(V);
  // Without connection data the two rows keep the texts they were built with, and the count note
  // stays as it was.
  if (yhteet.Present) {
    SetLabel(f, "LYhde_in", yhteet.In);
    SetLabel(f, "LYhde_out", yhteet.Out);
    // The note appears from three connections up: a total of 2 hides it, a total of 4 shows it
    // with "4" appended. The text is rebuilt from LangText, so filling twice does not append the
    // number twice.
    ShowControl(f, "LHuom_YhdeLkm", yhteet.Total > 2);
    if (yhteet.Total > 2) SetLabel(f, "LHuom_YhdeLkm", LangText(70708) + std::to_string(yhteet.Total));
  }
  // Sound, with the observation point.
  FillOctaveSoundBox(f, I, V);
  SetLabel(f, "LHinta", SheetPriceText(D, V.Hinta));
  FillRunningCostRows(f, D.Optiot.Or_LCCt != 0, V.LCC, I.Energia);
  FillFanRows(f, V, V.Mitat1);
  FillDimensionRows(f, V, I.HVMalli != 0);
  FillWaterSprayRows(f, I, V);
  FillNotesRow(f, V);
  ShowControl(f, "EVLogo", CondSheetLogoSeries(V.TuoteSarja));
  RaiseLabels(f);
}

bool TFormCondPrint1::PrintSheet(TPrintTarget& printer, const TPrintCancelSource& progress) {
  // The print description borrows the form and, through the lambda, this object. Both outlive it,
  // because the description is local to this call.
  TSheetPrint sheet;
  sheet.Form = &Form;
  sheet.Rule = SheetErrorRule(TSheetKind::Condenser);
  sheet.WriteLists = [this](TLayout2& layout, const std::function<void()>& testCancel) {
    WriteSheetDimensionLists(Form, FRec.ValintaRec, layout, testCancel);
  };
  return RunSheetPrint(printer, progress, sheet);
}

bool PrintCondDataSheet(const TResultRec1& rec, TPrintTarget& printer, const TPrintCancelSource& progress,
                        const std::string& projectIdText) {
  // The sheet lives for this call, so the borrowed record has to stay valid only until the
  // function returns.
  TFormCondPrint1 sheet(rec, KDProgramFolder(), projectIdText);
  return sheet.PrintSheet(printer, progress);
}
