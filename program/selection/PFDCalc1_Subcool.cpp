// The condenser with a subcooling section (see PFDCalc1_Subcool.h).
#include "PFDCalc1_Subcool.h"

#include <algorithm>
#include <cmath>

#include "PAineOm.h"
#include "PElem.h"
#include "PHT2f.h"
#include "PRefrP.h"

// Only the settings that stay the same for every section are filled here. RateSection writes the
// temperatures, flows, media and element before each walk.
TInputRec DefaultSectionInput() {
  TInputRec rec;
  rec.Version = 8;
  rec.Prosessi = 2;
  rec.KDModule = 2;
  rec.VertTeho = 0;
  rec.Ptot_haluttu = 1.0;
  rec.Ilma.Aine = AineIlma;
  rec.Ilma.Paine = 101325;
  rec.PuhRec = TPuhallinRec{};
  rec.PuhRec.PuhLkm = 1;
  rec.PuhRec.VirtausYksikko = 0;
  rec.PuhRec.Puh_id = 0;
  rec.Max_dp_p = 30000;
  rec.Rakenne.Version = 3;
  rec.Korjaus.Version = 2;
  rec.Korjaus.Ku = 2;
  rec.Korjaus.Ks = 1.1;
  rec.Korjaus.Const = 0;
  rec.Korjaus.R_lisa_U = 0;
  return rec;
}

// The capacity factors 0 and 1e18 leave the capacity band practically open, because a section is
// judged by its subcooling in RateWithSubcooling. The fluid limits, 0.15 to 1.9 m/s and a Reynolds
// number of at least 2300, are the ones that bind.
TDefRec DefaultSectionDef() {
  TDefRec def;
  def.Version = 6;
  def.LaskTapa = 1;
  def.DT2_p_ylos = 1000;
  def.DT2_p_alas = 1000;
  def.DTeho_ylos = 1e18;
  def.DTeho_alas = 0;
  def.OptimointiPaalla = false;
  def.KarsintaPaalla = false;
  def.Min_w_p = 0.15;
  def.Max_w_p = 1.9;
  def.Min_Re_p = 2300;
  def.ShareCPU = true;
  return def;
}

TLauhdutus_alij::TLauhdutus_alij(const TLSProsessiSetup& setup)
    : TLauhdutus(setup), SectionInput(DefaultSectionInput()), SectionDef(DefaultSectionDef()) {
  // The section reshapes its own copy of the coil, so the condenser's element stays untouched.
  // Lohko_class only points at that copy and must be set again whenever SectionElement is
  // replaced, as RateSection does.
  SectionElement = CopyElementti(*FMyCoil);
  SectionInput.Lohko_class = SectionElement.get();
  // This class's part of SetValiaine and SetIlma_i, which the base
  // constructors reached in their own versions.
  SectionAir_m = CreateValiaine(IlmaRec);
  SectionAir_o = CreateValiaine(IlmaRec);
  SectionAir_m->CopyFrom(*Ilma_i);
  SectionAir_o->CopyFrom(*Ilma_i);
}

TLauhdutus_alij::~TLauhdutus_alij() = default;

// Both section media are replaced here, so pointers taken earlier go stale. They get the inlet
// state from SetIlma_i or ClearResults.
void TLauhdutus_alij::SetValiaine(const TValiaineRec& rec) {
  TLauhdutus::SetValiaine(rec);
  SectionAir_m = CreateValiaine(IlmaRec);
  SectionAir_o = CreateValiaine(IlmaRec);
}

void TLauhdutus_alij::SetIlma_i(TKelvin T, THumidityRatio x) {
  TLauhdutus::SetIlma_i(T, x);
  SectionAir_m->CopyFrom(*Ilma_i);
  SectionAir_o->CopyFrom(*Ilma_i);
}

void TLauhdutus_alij::FreshState(bool useGlide, double dewT, double dT_l, double dT_superheat) {
  // A reset state computes everything; the glide of a gliding refrigerant
  // comes from the saturation pressure the state holds, so the state is
  // first brought to the dew temperature and then computed again.
  Refr->Reset();
  Refr->SetState(useGlide, dewT, dT_l, dT_superheat);
  Refr->Reset();
  Refr->SetState(useGlide, dewT, dT_l, dT_superheat);
}

void TLauhdutus_alij::Reset1_p(double T_v_, double dT_superheat, double dT_subcooling) {
  FreshState(GlideFlag != 0, T_v_, 0, dT_superheat);
  TLauhdutus::Reset1_p(T_v_, dT_superheat, 0);
  // A request of 0.1 K or less switches the section off. The base class gets 0 as its subcooling
  // because the section delivers it: a request of 5 K becomes DT_req = 5.
  SubcoolingOn = dT_subcooling > 0.1;
  DT_req = SubcoolingOn ? dT_subcooling : 0;
  SectionInput.T_refr = T_v_;
  SectionInput.DT_tulistus = dT_superheat;
}

void TLauhdutus_alij::SetCondensingCapacity(double T_v_, double dT_superheat, double dT_subcooling,
                                            double dT_p_estimate, double capacity) {
  Reset1_p(T_v_, dT_superheat, dT_subcooling);
  dT_p = dT_p_estimate;
  FreshState(true, T_v, -dT_p, Superheat);
  // The flow is the capacity over the enthalpy drop from superheated gas to liquid, positive for
  // either sign of the capacity: 50 kW over 200 kJ/kg gives 0.25 kg/s.
  qm_r = std::fabs(capacity / (Refr->h_sh - Refr->h_l));
}

void TLauhdutus_alij::Laske(TCapacity Q_start, TVolumeFlow qv_start) { RateWithSubcooling(false, Q_start, qv_start); }

void TLauhdutus_alij::ClearResults() {
  Notes.Clear();
  Q = kUnsetQ;
  Q_sens = kUnsetQ_sens;
  Q_condensing = 0;
  P_sub = DT_sub = DT_sub_tot = Dp_p_sub = Dp_dTsat_p_sub = W_p_sub = Re_p_sub = QV_p_sub = 0;
  SectionAir_m->CopyFrom(*Ilma_i);
  SectionAir_o->CopyFrom(*Ilma_i);
}

// Grows the section one tube per row at a time until RateSection reports enough subcooling, then
// joins the accepted section element to the condenser and adds its capacity.
void TLauhdutus_alij::RateWithSubcooling(bool quick, TCapacity Q_start, TVolumeFlow qv_start) {
  ClearResults();
  if (!quick) {
    // The full rating starts from the inlet air, not from the air states
    // the previous candidate left.
    Ilma_m->CopyFrom(*Ilma_i);
    Ilma_o->CopyFrom(*Ilma_i);
    CopyInletToSections(*Ilma_i);
    AirFlowTakes(Ilma_i->T, XOf(*Ilma_i));
  }
  TElementti& e = *FMyCoil;
  e.Joined.reset();
  e.InactiveReservedTubes = 1;
  const int32_t N_0 = e.TubesPerCircuit;
  int32_t n = std::max(e.ReservedPerUsedRow + 1, 1);

  if (!SubcoolingOn) {
    if (!quick) TLauhdutus::Laske(Q_start, qv_start);
    return;
  }

  const double m_0 = qm_r;
  const int32_t t = e.TubesPerRow;
  for (;;) {
    e.SetGeometry(t, e.Rows, e.L, e.RowsInUse, n, e.OtherReserved, e.FinCode, true);
    // SetGeometry can change the tubes per circuit, so the value from before the loop is restored
    // for every size.
    if (e.TubesPerCircuit != N_0) e.SetTubesPerCircuit(N_0);
    if (quick) {
      const double F = e.FreeTubes();
      const double X = e.LeftOverTubes;
      // Always scaled from m_0, so the reductions do not pile up from size to size. With t = 10, n
      // = 2, F = 64 and X = 3 the flow is 0.8 * 63 / 64 = 0.7875 of m_0.
      qm_r = m_0 * (t - n) / t * (F - X / 3) / F;
      Q = (Refr->h_sh - Refr->h_l) * qm_r;
      Q_sens = Q;
    } else {
      TLauhdutus::Laske(Q_start, qv_start);
    }
    try {
      RateSection(n);
    } catch (const ESuuri_qV_p&) {
      // No usable circuit count means the section is too small. DT_req is above 0.1 K here, so 0
      // makes the loop try one tube more.
      DT_sub = 0;
    }
    if (DT_sub >= DT_req) break;
    ++n;
    // At least one tube per row must stay condensing: with t = 4 the sizes end at 3.
    if (n > t - 1) throw EInternalError(TooBigSectionText);
    Q_start = TCapacity{Q};
    qv_start = TVolumeFlow{qv_ilma};
  }

  TValintaList& list = FRoute->List();
  TValintaRec first;
  list.Get(0, first);
  e.Joined = CopyElementti(*first.Elementti);
  // Must be taken before P_sub is added, or the condensing share would include the section.
  Q_condensing = Q;
  Q += P_sub;
  Q_sens += P_sub;
  if (!quick) e.CopyConnectionsToJoined();
  if (first.Virheet) Notes.AddList(*first.Virheet);
}

void TLauhdutus_alij::NoSection() {
  P_sub = 0;
  DT_sub = 0;
  DT_sub_tot = dT_p;
  Dp_p_sub = Dp_dTsat_p_sub = W_p_sub = Re_p_sub = QV_p_sub = 0;
}

void TLauhdutus_alij::RateSection(int32_t n) {
  const TElementti& e = *FMyCoil;
  const int32_t t = e.TubesPerRow;
  TInputRec& in = SectionInput;
  in.Ilma = IlmaRec;
  in.Neste = TValiaineRec{};
  in.Neste.Aine = Refr->PhaseCode();
  in.T1_i = Ilma_i->T;
  TIlma* inlet = AsIlma(Ilma_i.get());
  in.RH1_i = inlet ? inlet->GetRH() : 0;
  in.KosteusYks1_i = 1;
  in.T1_p = T_v - GlideSection - dT_p;
  in.T2_p_haluttu = in.T1_p - DT_req;
  in.Virtaama_p = qm_r;
  in.VirtausYks_p = 0;
  if (e.ElemTyyppi != SectionElement->ElemTyyppi) SectionElement = CopyElementti(e);
  in.PuhRec.Puhallin = FPuhallinRec.Puhallin;
  in.PuhRec.UlosPuh = FPuhallinRec.UlosPuh;
  // The section gets 0.9 of its proportional share of the air: 2 tubes of 10 give 0.18 of qm_ilma.
  in.PuhRec.Virtaama = static_cast<double>(n) / t * 0.9 * qm_ilma;

  SectionElement->SetGeometry(n, e.Rows, e.L, e.RowsInUse, 0, 0, e.FinCode, false);
  in.Lohko_class = SectionElement.get();

  if (!FRoute) {
    FRoute = TReittiValinta1f_Const_qm::Create(RouteOwner, RouteNoticeLevel, SectionDef, in);
  } else {
    // The walk object is reused between sizes. Create has already run SetInput, so the first pass
    // needs no second call.
    FRoute->SetInput(in, SectionDef, RouteNoticeLevel);
  }
  FRoute->SuoritaValinta();

  // The results of no section only when the walk found no circuiting; a
  // walk that fails leaves the results as they were.
  TValintaList& list = FRoute->List();
  if (list.Count() == 0) {
    NoSection();
    return;
  }
  TValintaRec first;
  list.Get(0, first);
  P_sub = first.Ptot;
  DT_sub = FRoute->Process()->Fluid_i->T - first.T2_p;
  DT_sub_tot = DT_sub + dT_p;
  Dp_p_sub = first.Dp_p;
  // Expresses the section's pressure drop as a shift of the saturation temperature, in K.
  Dp_dTsat_p_sub =
      SaturationShift(Dp_p_sub, T_v, Refr->Vapour->GetRho(), Refr->Liquid->GetRho(), Refr->r);
  W_p_sub = first.W_p;
  Re_p_sub = first.Re_p;
  QV_p_sub = first.QV_p;
  SectionAir_m->SetLampotila((first.T2_i + in.T1_i) / 2);
  SectionAir_o->SetLampotila(first.T2_i);
}
