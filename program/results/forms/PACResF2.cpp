/*
 * Builds, fills and prints the data sheet of one air cooler. The constructor first calls Build,
 * which places named boxes, captions and value labels at fixed positions, and then FillSheet,
 * which writes the record's values into those labels by name. A name must therefore match in both,
 * and a label must be added before it is filled. PrintSheet hands the finished form to
 * RunSheetPrint, and PrintACDataSheet takes a record through the whole path.
 */
#include "PACResF2.h"

#include <cmath>

#include "OnePhaseResults.h"
#include "PElem.h"
#include "PGlResF2.h"
#include "POrbisDB.h"
#include "POrbisDBMitat.h"
#include "PSettings.h"
#include "PUIGlob.h"
#include "PUnits.h"
#include "PYhde1.h"

// Process 6 is free convection. The flag is set before the body runs because FillSheet uses it to
// leave out the running costs, the fans and the sound box.
TFormACPrint1::TFormACPrint1(const TResultRec1& rec, const std::string& programDir, const std::string& projectIdText)
    : FreeConvection(rec.InputRec.Prosessi == 6), FRec(rec), FProjectId(projectIdText) {
  Build(programDir);
  FillSheet();
}

void TFormACPrint1::Build(const std::string& programDir) {
  TPrintForm& f = Form;
  BuildSheetHeader(f, programDir, 70849, 70643, 70644);
  AddPriceRows(f, 128);
  AddBox(f, "ShapeNeste", 40, 168, 521, 57, 70901);
  AddValue(f, "LNesteenNimi", 56, 180);
  AddRow(f, "LSeosSuhde", 70676, 200, "LLiuosPitoisuus", 206, 194);
  AddRow(f, "LMuuOlosuhteet1", 70682, 200, "LMuuOlosuhteet2", 206, 194);
  AddRow(f, "LMuuOminaisuudet1", 70683, 200, "LMuuOminaisuudet2", 206, 208);
  AddBox(f, "ShapeSuoritus", 40, 240, 249, 213, 0);
  AddCaption(f, "LSuoritusTitle", 70600, 48, 232, true);
  AddPerformanceHeadings(f, 248);
  AddRow(f, "LPtotCaption", 70854, PerfCaptionEnd, "LHaluttuPtot", PerfTarget, 266);
  // The achieved column starts as "--", which remains on the sheet where the fill sets no value.
  AddValue(f, "LPtot", PerfAchieved, 266, "--");
  AddRow(f, "LPeffCaption", 70918, PerfCaptionEnd, "LHaluttuPeff", PerfTarget, 282);
  AddValue(f, "LPeff", PerfAchieved, 282, "--");
  AddRow(f, "LSHRCaption", 70920, PerfCaptionEnd, "LSHR_i", PerfAchieved, 298);
  AddRow(f, "LT1Caption", 70855, PerfCaptionEnd, "LT1Haluttu_p", PerfTarget, 314);
  AddValue(f, "LT1_p", PerfAchieved, 314, "--");
  AddRow(f, "LT2Caption", 70856, PerfCaptionEnd, "LT2Haluttu_p", PerfTarget, 330);
  AddValue(f, "LT2_p", PerfAchieved, 330, "--");
  AddRow(f, "LdpCaption", 70869, PerfCaptionEnd, "LMax_dp_p", PerfTarget, 346);
  AddValue(f, "Ldp_p", PerfAchieved, 346, "--");
  AddRow(f, "LqVCaption", 70906, PerfCaptionEnd, "LqV_p", PerfAchieved, 362);
  AddRow(f, "LwCaption", 70970, PerfCaptionEnd, "Lw_Re_p", PerfTarget, 378);
  AddRow(f, "LT1iCaption", 70865, PerfCaptionEnd, "LT_and_RH_1i", PerfTarget, 400);
  AddRow(f, "LT2iCaption", 70867, PerfCaptionEnd, "LT_and_RH_2i", PerfTarget, 420);
  // The right edge is 296 + 265 = 561, the same as that of the wide boxes (40 + 521). The
  // performance box ends at 40 + 249 = 289, which leaves a gap of 7, so a change to one width
  // affects the others.
  AddBox(f, "ShapePuhaltimet", 296, 240, 265, 213, 70641);
  AddFanRows(f);
  // Lies over the area of the fan rows, so only one of the two may be visible; FillSheet decides
  // through ShowFanBox.
  AddPicture(f, "Image_YK", programDir, "YKKuva.bmp", 292, 264, 260, 150);
  AddAirSoundBox(f, 468);
  AddBox(f, "ShapeMitat", 40, 572, 521, 61, 70670);
  AddRow(f, "LPituusCaption", 70650, 120, "LPituus", 126, 582);
  AddRow(f, "LLeveysCaption", 70651, 120, "LLeveys", 126, 596);
  AddRow(f, "LKorkeusCaption", 70652, 120, "LKorkeus", 126, 610);
  AddRow(f, "LLamelliCaption", 70687, 300, "LLamelliJako", 306, 582);
  AddRow(f, "LPintaAlaCaption", 70656, 300, "LPintaAla", 306, 596);
  AddRow(f, "LSisatilavuusCaption", 70689, 300, "LSisatilavuus", 306, 610);
  AddRow(f, "LPainoCaption", 70658, 460, "LPaino", 466, 582);
  AddRow(f, "LPakkausCaption", 70660, 460, "LPakkausTilavuus", 466, 596);
  AddRow(f, "LYhdeCaption", 70662, 460, "LYhde", 466, 610);
  f.AddLabel("LVaroituksia1", 40, 638, LangText(70673), SheetFont("Times New Roman", 13));
  f.AddLabel("LHuom_YhdeLkm", 300, 638, LangText(70708), SheetFont("Times New Roman", 13));
  f.AddLabel("LHuom_YhteetEriPaadyssa", 40, 654, LangText(70707), SheetFont("Times New Roman", 13));
  // The remarks apply to some units only, so they start hidden.
  ShowControl(f, "LHuom_YhdeLkm", false);
  ShowControl(f, "LHuom_YhteetEriPaadyssa", false);
  f.AddLabel("LMuutTiedot", 40, 676, LangText(70899), SheetFont("Times New Roman", 13, fsBold));
}

void TFormACPrint1::FillSheet() {
  TPrintForm& f = Form;
  const TInputRec& I = FRec.InputRec;
  const TDefRec& D = FRec.DefRec;
  const TValintaRec& V = FRec.ValintaRec;
  // May be null: the connection rows below are filled only when there is an element.
  const TElementti* E = V.Elementti;
  FillSheetHeader(f, FRec, "AC-1.3", FProjectId);
  FillFluidRows(f, I.Neste);
  // Performance: the compared capacity's target.
  FillComparedCapacityRows(f, I, V);
  SetLabel(f, "LSHR_i", Fixed(V.SHR_i, 2));
  SetLabel(f, "LT1Haluttu_p", TemperatureText(I.T1_p) + UnitSuffix(TUnit::Celsius));
  SetLabel(f, "LT2Haluttu_p", TemperatureText(I.T2_p_haluttu) + UnitSuffix(TUnit::Celsius));
  // The record holds pascals and the sheet shows kilopascals: a limit of 50000 is printed as 50
  // kPa.
  SetLabel(f, "LMax_dp_p", "< " + Sig(3, I.Max_dp_p / 1000) + UnitSuffix(TUnit::kPa));
  // T1_p is an input, not a result, so the achieved column repeats the target. The text is read
  // back from the label, which must already be set above.
  SetLabel(f, "LT1_p", LabelText(f, "LT1Haluttu_p"));
  SetLabel(f, "LT2_p", TemperatureText(V.T2_p) + UnitSuffix(TUnit::Celsius));
  // From cubic metres to litres per second: 0.002 becomes 2.
  SetLabel(f, "LqV_p", Sig(3, V.QV_p * 1000) + UnitSuffix(TUnit::LitrePerSecond));
  SetLabel(f, "Ldp_p", Fixed(V.Dp_p / 1000, 0) + UnitSuffix(TUnit::kPa));
  SetLabel(f, "Lw_Re_p", Sig(2, V.W_p) + UnitSuffix(TUnit::MetrePerSecond) + " (Re=" + Fixed(V.Re_p, 0) + ")");
  SetLabel(f, "LT_and_RH_1i", AirText(I.T1_i, I.RH1_i, I.KosteusYks1_i));
  // The state of the leaving air is a result, but the unit its humidity is shown in is the user's
  // choice and comes from the input.
  SetLabel(f, "LT_and_RH_2i", AirText(V.T2_i, V.RH2_i, I.KosteusYks2_i));
  FillElementRows(f, E);
  if (E != nullptr) {
    SetLabel(f, "LYhde", E->Tukki ? E->Tukki->SizeText : "--");
    // The count of the connections as on the liquid-cooler sheet: in its
    // remark, not in front of the size.
    FillConnectionCountRow(f, E->ConnectionTotal2);
  }
  // Sound.
  FillAirSoundBox(f, I, V);
  SetLabel(f, "LHinta", SheetPriceText(D, V.Hinta));
  // The running costs need both the option in the settings and a unit with fans.
  const bool cost = D.Optiot.Or_LCCt != 0 && !FreeConvection;
  FillRunningCostRows(f, cost, V.LCC, I.Energia);
  FillFanRows(f, V, V.Mitat1);
  // A free-convection unit has no fans: its picture takes their place.
  ShowFanBox(f, !FreeConvection);
  FillDimensionRows(f, V, false);
  FillNotesRow(f, V);
  ShowAccessoryHeading(f, V.LisaVarusteet);
  if (FreeConvection) LeaveOutSoundBox(f);
  RaiseLabels(f);
}

// The print job points to this object's Form and its list writer is made from the same form, so
// the object must stay alive until RunSheetPrint returns.
bool TFormACPrint1::PrintSheet(TPrintTarget& printer, const TPrintCancelSource& progress) {
  TSheetPrint sheet;
  sheet.Form = &Form;
  sheet.Rule = SheetErrorRule(TSheetKind::AirCooler);
  sheet.WriteLists = AccessoryListWriter(Form, FRec.ValintaRec);
  return RunSheetPrint(printer, progress, sheet);
}

bool PrintACDataSheet(const TResultRec1& rec, TPrintTarget& printer, const TPrintCancelSource& progress,
                      const std::string& projectIdText) {
  // The sheet lives only for this call; printing is finished, or has failed, before it is
  // destroyed, and the caller gets the result of PrintSheet.
  TFormACPrint1 sheet(rec, KDProgramFolder(), projectIdText);
  return sheet.PrintSheet(printer, progress);
}
