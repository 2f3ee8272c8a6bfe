/*
 * Moves the rating dialog's values between their shown units and the input record, tests the
 * condensing temperature against the inlet air, and rates a chosen condenser from catalogue
 * factors and its fan. Entered values go through StoreField into a record in kelvin,
 * CheckTemperatures throws at the first rule they break, and Rate then works on the case's own
 * record. Rate repeats none of those tests, so they have to pass first. It leaves its results,
 * notes and designations in the same Case it reads from.
 */
#include "PEvSimF1Rules.h"

#include <cmath>

#include "NumEditRules.h"
#include "P2fCalc1.h"
#include "PAineOm.h"
#include "PElem.h"
#include "PHTGlob.h"
#include "PLCCalc1.h"
#include "PLCCalc1_Engines.h"
#include "PProc.h"
#include "PTypeCode.h"
#include "PUIGlob.h"

namespace evsim {

const std::array<TRatingField, 3> Fields = {{
    {TagT1_i, 7, 52, 1},
    {TagRH1_i, 0, 100, 0},
    {TagT_refr, 20, 70, 1},
}};

namespace {

constexpr const char* kNoMark = "(e)";

// "Min(DT1) = 8.0K" and the like.
std::string LimitText(const char* name, double limit) {
  return std::string(name) + " = " + FloatToStrFixed(limit, 1) + "K";
}

}  // namespace

int32_t FieldNameText(int32_t tag) {
  switch (tag) {
    case TagT1_i:
      return 11457;
    case TagRH1_i:
      return 11458;
    case TagT_refr:
      return 50007;
    default:
      return 0;
  }
}

double FieldValue(int32_t tag, const TInputRec& in) {
  if (std::optional<double> air = InletAirFieldValue(tag, in)) return *air;
  switch (tag) {
    case TagT_refr:
      return in.T_refr - ZeroCelsius;
    default:
      return 0;
  }
}

void StoreField(int32_t tag, double value, TInputRec& in) {
  switch (tag) {
    case TagT1_i:
      in.T1_i = value + ZeroCelsius;
      break;
    case TagRH1_i:
      in.RH1_i = value;
      break;
    case TagT_refr:
      in.T_refr = value + ZeroCelsius;
      break;
    default:
      break;
  }
}

std::string RangeMessage(const EMinMaxError& e) {
  return FormatText(LangText(12005), {LangText(FieldNameText(e.Tag)), FloatToStrFixed(RangeMin(e), 1),
                                      FloatToStrFixed(RangeMax(e), 1)});
}

// focusTag is set before the first test, so a caller that catches the error already has the field;
// it becomes 0 only after the last test has passed.
void CheckTemperatures(const TInputRec& in, int32_t& focusTag) {
  focusTag = TagT_refr;
  if (in.T_refr <= in.T1_i) throw EKDGeneralError(5);
  const double dt1 = in.T_refr - in.T1_i;
  if (dt1 < 8) throw EKDGeneralError(8, LimitText("Min(DT1)", 8));
  if (dt1 > 20) throw EKDGeneralError(9, LimitText("Max(DT1)", 20));
  // With air at 25 °C, condensing at 40 °C and 14 K of subcooling, 40 - 1 - 14 = 25 is not above
  // the air and raises error 16; 13 K passes.
  if (in.T_refr - 1 - in.DT_alijaahdytys <= in.T1_i) throw EKDGeneralError(16);
  focusTag = 0;
}

TRatingCase2f::TRatingCase2f(const TResultRec1& source) : TRatingCase(source) {
  Process = CreateCatalogueProcess(ProcessSetup());
}

TRatingCase2f::~TRatingCase2f() = default;

void TRatingCase2f::Rate() {
  TInputRec& in = Case.InputRec;
  TValintaRec& r = Case.ValintaRec;
  TLSProsessi& p = *Process;
  p.ShareCPU1 = p.ShareCPU2 = Case.DefRec.ShareCPU ? 1 : 0;

  // Inlet air and the capacity.
  double T = 0, RH = 0;
  InletAir(T, RH);
  p.SetIlma_i_RH(TKelvin{T}, TRelHumidity{RH});
  const TCatalogueCondenserFactors f = CatalogueCondenserFactors(in.Neste, std::fabs(in.T_refr - T), in.T1_i);
  Q = f.A * f.B * f.RefrFactor * r.P_nim * 1000;

  // The fan and the air side.
  p.VaihdaPuhallin(in.PuhRec);
  // The process lives as long as the case, so notes from an earlier Rate would otherwise be stored
  // again.
  p.Notes.Clear();
  p.SetElementti(Element->ElemTyyppi);
  GiveGeometry(*p.FMyCoil);
  p.SelectConnectionsOn = 0;
  const bool fanModel = in.PuhRec.Puh_id != 1;
  double T_out = T;
  if (fanModel && in.PuhRec.Virtaama > 0) {
    // First estimate, from the fan record's flow and the inlet density: 48 000 W over 1000 J/kgK,
    // 1.2 kg/m³ and 4 m³/s puts the outlet 10 K above the inlet.
    T_out = Q / (p.Ilma_i->GetCp() * p.Ilma_i->GetRho() * in.PuhRec.Virtaama) + T;
  }
  p.SetAirStates({T, T_out, RH});
  p.FanOperatingPoint(kNoStartFlow);
  if (fanModel) {
    // The operating point just found supplies the mass flow, so the outlet is corrected and the
    // fan point solved once more, without further iteration.
    if (p.qm_ilma > 0) T_out = Q / (p.Ilma_i->GetCp() * p.qm_ilma) + T;
    p.SetAirStates({T, T_out, RH});
    p.FanOperatingPoint(kNoStartFlow);
  }
  p.FinishChecks();

  // The results.
  r.Ptot = Q;
  r.Peff = Q;
  r.T2_i = T_out;
  AddSoundNote(p.Notes);
  if (Element->TubesPerCircuit % 2 != 0) p.Notes.Add(NoteHTOddTubesPerCircuit);
  // Without a fan the condenser also keeps the air side's pressures and
  // face velocity.
  if (!StoreFanPointOrAirFlow(r, p)) StoreAirFlowPoint(r, p);
  if (r.DBYhdeInLkm > 1 || r.DBYhdeOutLkm > 1) p.Notes.Add(NoteHTManyConnections);
  // Has to follow the last Notes.Add, or the later notes would miss the case.
  StoreNotes(p.Notes);
  StoreRunningCost(p.FanCount);
  if (r.Alijaahdytys) r.PutkMerk = kNoMark;
  Case.TyyppiNimi1 = FullTypeCode(in, r);
  Case.TyyppiNimi2 = AltFullTypeCode(in, r);
}

}  // namespace evsim
