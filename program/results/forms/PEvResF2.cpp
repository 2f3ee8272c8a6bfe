/*
 * Makes the printed data sheet of an evaporator or a free-convection cooler from one result
 * record. Build places labels, boxes and pictures under fixed names, and FillSheet then writes to
 * those names, largely with helpers shared with the liquid-cooler sheet. One layout serves both
 * kinds of unit: near the end of the fill FreeConvection decides whether the fan box or a picture
 * shows and whether the sound box is taken out. PrintSheet hands the filled form and the accessory
 * list to the shared print run.
 */
#include "PEvResF2.h"

#include "PCoResF2.h"
#include "OnePhaseResults.h"
#include "PElem.h"
#include "PGlResF2.h"
#include "POrbisDB.h"
#include "POrbisDBMitat.h"
#include "PSettings.h"
#include "PUIGlob.h"
#include "PUnits.h"
#include "TwoPhaseResults.h"

TFormEvPrint2::TFormEvPrint2(const TResultRec1& rec, const std::string& programDir, const std::string& projectIdText)
    : FreeConvection(rec.InputRec.Prosessi == 7), FRec(rec), FProjectId(projectIdText) {
  Build(programDir);
  FillSheet();
}

void TFormEvPrint2::Build(const std::string& programDir) {
  TPrintForm& f = Form;
  const TPrintFont caption = SheetFont("Times New Roman", 13);
  BuildSheetHeader(f, programDir, 72160, 70643, 70644);
  AddPriceRows(f, 127);
  // Refrigerant and duty kind.
  AddBox(f, "ShapeNeste", 40, 164, 521, 57, 72167);
  AddValue(f, "LNesteenNimi", 56, 176);
  AddRow(f, "LMuuOminaisuudet1", 72169, 200, "LMuuOminaisuudet2", 206, 200);
  AddRow(f, "LKayttotapaCaption", 72231, 440, "LKayttotapa", 446, 178);
  // Performance.
  AddBox(f, "ShapeSuoritus", 40, 236, 249, 201, 0);
  AddCaption(f, "LSuoritusTitle", 70600, 48, 228, true);
  AddPerformanceHeadings(f, 244);
  AddRow(f, "LPtotCaption", 70854, PerfCaptionEnd, "LHaluttuPtot", PerfTarget, 262);
  AddValue(f, "LPtot", PerfAchieved, 262, "--");
  AddRow(f, "LPeffCaption", 70918, PerfCaptionEnd, "LHaluttuPeff", PerfTarget, 278);
  AddValue(f, "LPeff", PerfAchieved, 278, "--");
  AddRow(f, "LSHRCaption", 70920, PerfCaptionEnd, "LSHR_i", PerfAchieved, 294);
  AddRow(f, "LT_refrCaption", 72029, PerfCaptionEnd, "LHaluttu_T_refr", PerfTarget, 310);
  AddValue(f, "LT_refr", PerfAchieved, 310, "--");
  AddRow(f, "LT_refr_mitCaption", 72031, PerfCaptionEnd, "LT_refr_mit", PerfAchieved, 326);
  AddRow(f, "LT1iCaption", 70865, PerfCaptionEnd, "LT_and_RH_1i", PerfTarget, 348);
  AddRow(f, "LT2iCaption", 70867, PerfCaptionEnd, "LT_and_RH_2i", PerfTarget, 366);
  f.AddLabel("LT_refr_mitHuom", 44, 410, LangText(72234), SheetFont("Times New Roman", 9, fsItalic));
  // Fans.
  AddBox(f, "ShapePuhaltimet", 296, 236, 265, 201, 70641);
  AddFanRows(f);
  // The picture lies over the area of the fan rows. ShowFanBox later leaves just one of the two
  // visible.
  AddPicture(f, "Image_YK", programDir, "YKKuva.bmp", 292, 264, 260, 150);
  // Sound.
  AddAirSoundBox(f, 452);
  // Dimensions.
  AddBox(f, "ShapeMitat", 40, 556, 521, 81, 70670);
  AddRow(f, "LPituusCaption", 70650, 120, "LPituus", 126, 566);
  AddRow(f, "LLeveysCaption", 70651, 120, "LLeveys", 126, 580);
  AddRow(f, "LKorkeusCaption", 70652, 120, "LKorkeus", 126, 594);
  AddRow(f, "LLamelliCaption", 70687, 300, "LLamelliJako", 306, 566);
  AddRow(f, "LPintaAlaCaption", 70656, 300, "LPintaAla", 306, 580);
  AddRow(f, "LSisatilavuusCaption", 70689, 300, "LSisatilavuus", 306, 594);
  AddRow(f, "LPainoCaption", 70658, 460, "LPaino", 466, 566);
  AddRow(f, "LPakkausCaption", 70660, 460, "LPakkausTilavuus", 466, 580);
  AddRow(f, "LYhde_inCaption", 72096, 460, "LYhde_in", 466, 594);
  AddRow(f, "LYhde_outCaption", 72100, 460, "LYhde_out", 466, 608);
  // Notes and other data.
  f.AddLabel("LVaroituksia1", 40, 638, LangText(70673), caption);
  f.AddLabel("LHuom_YhdeLkm", 300, 638, LangText(70708), caption);
  f.AddLabel("LHuom_YhteetEriPaadyssa", 40, 654, LangText(70707), caption);
  // Both remarks start hidden and are turned on by the fill from the element's data, so they stay
  // hidden when the record has no element.
  ShowControl(f, "LHuom_YhdeLkm", false);
  ShowControl(f, "LHuom_YhteetEriPaadyssa", false);
  f.AddLabel("LMuutTiedot", 40, 672, LangText(72165), SheetFont("Times New Roman", 13, fsBold));
  AddPicture(f, "EVLogo", programDir, "EVLogo.bmp", 444, 676, 120, 40);
}

void TFormEvPrint2::FillSheet() {
  TPrintForm& f = Form;
  const TInputRec& I = FRec.InputRec;
  const TDefRec& D = FRec.DefRec;
  const TValintaRec& V = FRec.ValintaRec;
  const TElementti* E = V.Elementti;
  FillSheetHeader(f, FRec, "Evap-1.5", FProjectId);
  FillRefrigerantBox(f, I.Neste);
  // The duty names stand in a row in GeneralLabels from entry 39: duty 0 reads entry 39 and duty 2
  // entry 41. An index past the table's end prints "--".
  const size_t kind = 39 + static_cast<size_t>(I.HoyrKayttoTapa);
  SetLabel(f, "LKayttotapa", kind < GeneralLabels.size() ? GeneralLabels[kind] : "--");
  // Performance: the compared capacity's target.
  FillComparedCapacityRows(f, I, V);
  SetLabel(f, "LSHR_i", "~" + Fixed(V.SHR_i, 2));
  // The target and the achieved column get the same text, since both are made from the input
  // alone; the computed result has a row of its own below.
  SetLabel(f, "LHaluttu_T_refr", RefrigerantTemperatureText(I));
  SetLabel(f, "LT_refr", RefrigerantTemperatureText(I));
  SetLabel(f, "LT_refr_mit", MatchingRefrigerantTemperatureText(I, V, false));
  SetLabel(f, "LT_and_RH_1i", TemperatureText(I.T1_i) + UnitSymbol(TUnit::Celsius));
  SetLabel(f, "LT_and_RH_2i", TemperatureText(V.T2_i) + UnitSymbol(TUnit::Celsius));
  SetLabel(f, "LYhde_in", EvaporatorConnectionText(V.Yhde_in.Str()));
  SetLabel(f, "LYhde_out", EvaporatorConnectionText(V.Yhde_out.Str()));
  FillElementRows(f, E);
  if (E != nullptr) FillConnectionCountRow(f, E->ConnectionTotal1);
  // Sound.
  FillAirSoundBox(f, I, V);
  SetLabel(f, "LHinta", SheetPriceText(D, V.Hinta));
  // A free-convection cooler has no fans, so its running-cost rows stay hidden even when the
  // option asks for them.
  FillRunningCostRows(f, D.Optiot.Or_LCCt != 0 && !FreeConvection, V.LCC, I.Energia);
  FillFanRows(f, V, V.Mitat1);
  // A free-convection cooler has no fans: its picture takes their place.
  ShowFanBox(f, !FreeConvection);
  FillDimensionRows(f, V, false);
  FillNotesRow(f, V);
  ShowControl(f, "EVLogo", EvSheetLogoSeries(V.TuoteSarja));
  ShowAccessoryHeading(f, V.LisaVarusteet);
  // Has to come before RaiseLabels, which places the raised parts by the label's position at that
  // moment; moving the lower rows first keeps the order of the two steps simple.
  if (FreeConvection) LeaveOutSoundBox(f);
  // Comes last because it splits captions and copies each label's place and visibility to the new
  // parts. A later SetLabel or ShowControl on the label's name would not reach those parts.
  RaiseLabels(f);
}

bool TFormEvPrint2::PrintSheet(TPrintTarget& printer, const TPrintCancelSource& progress) {
  TSheetPrint sheet;
  sheet.Form = &Form;
  sheet.Rule = SheetErrorRule(TSheetKind::Evaporator);
  // The writer keeps references to Form and to the record's result. Both outlive it here, as the
  // print run ends before this method returns.
  sheet.WriteLists = AccessoryListWriter(Form, FRec.ValintaRec);
  return RunSheetPrint(printer, progress, sheet);
}

bool PrintEvDataSheet(const TResultRec1& rec, TPrintTarget& printer, const TPrintCancelSource& progress,
                      const std::string& projectIdText) {
  TFormEvPrint2 sheet(rec, KDProgramFolder(), projectIdText);
  return sheet.PrintSheet(printer, progress);
}
