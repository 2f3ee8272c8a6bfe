// The condensers with a subcooling section and the engine factory (see
// P2fCalc2.h).
#include "P2fCalc2.h"

#include <cmath>

#include "PElem.h"

TLauhdutin_alij_Valinta1::TLauhdutin_alij_Valinta1(TSelectionHost* owner, uint8_t mode)
    : TLauhdutinValinta1(owner, mode) {}

TLauhdutin_alij_Valinta1::~TLauhdutin_alij_Valinta1() = default;

// Section is built once, on the first Prepare with subcooling on, and is kept when a later Prepare
// turns subcooling off. LaskeLaiteTeho therefore tests SubcoolingOn, not Section, and RateSection
// relies on both having been set here.
void TLauhdutin_alij_Valinta1::Prepare() {
  TLauhdutinValinta1::Prepare();
  SubcoolingOn = InputRec.DT_alijaahdytys > 0.1;
  if (SubcoolingOn && !Section) {
    TLSProsessiSetup setup;
    setup.ElemTyyppi = 11;
    setup.Puhallin = FanRec;
    setup.Ilma = InputRec.Ilma;
    setup.Fluid = InputRec.Neste;
    setup.Korjaus = InputRec.Korjaus;
    Section = std::make_unique<TLauhdutus_alij>(setup);
    Section->ShareCPU1 = Section->ShareCPU2 = DefRec.ShareCPU ? 1 : 0;
  }
  if (Section) Section->SetIlma_i_RH(TKelvin{T_air}, TRelHumidity{RH_air});
  InputRec.DT_tulistus = 25;
}

// SetUpCandidate must come first: the element, the air flows and the fan record read from FProcess
// below then belong to the current candidate. Without connection data, the tubes per circuit fall
// back to the rows in use.
bool TLauhdutin_alij_Valinta1::RateSection(double condenserCapacity) {
  TLauhdutus_alij& s = *Section;
  SetUpCandidate();
  TLSProsessi& p = *FProcess;
  TElementti& rated = *p.FMyCoil;
  const TOrbisDB2& db = *DB;
  TP2Rec conn;
  rated.SetTubesPerCircuit(GetConnectionData(conn) ? conn.A1110 : rated.RowsInUse);

  s.SetElementti(rated.ElemTyyppi);
  s.FMyCoil->SetGeometry(db.LO.A1104, db.LO.A1105, db.LO.A1301, db.LO.A1106, db.LO.A1107, db.LO.A1108, FinCode,
                         false);
  TPuhallinRec air;
  // The section gets the flow already found on FProcess as its fan record, so condenser and
  // section move the same air.
  air.Puh_id = 0;
  air.PuhLkm = 1;
  air.VirtausYksikko = 0;
  air.Virtaama = p.qm_ilma;
  air.Puhallin = p.FPuhallinRec.Puhallin;
  air.UlosPuh = p.FPuhallinRec.UlosPuh;
  s.VaihdaPuhallin(air);
  s.FanOperatingPoint(kNoStartFlow);
  s.SetCondensingCapacity(InputRec.T_refr, InputRec.DT_tulistus, InputRec.DT_alijaahdytys, 0.75,
                          condenserCapacity);
  s.FMyCoil->SetTubesPerCircuit(rated.TubesPerCircuit);
  s.RateWithSubcooling(true, TCapacity{condenserCapacity}, TVolumeFlow{p.qv_ilma});
  // The stored capacities come from s.Q but the window is tested with s.Q_condensing, so the
  // section's own share does not decide whether the candidate fits.
  Total = Sensible = s.Q;
  Compared = s.Q_condensing;
  return true;
}

// A condenser up to twice Q_max is let through because the section takes tubes from it and lowers
// its condensing capacity. With Q_max 36 kW, a 70 kW row still gets a section, while a 73 kW row
// is compared as 0.
void TLauhdutin_alij_Valinta1::LaskeLaiteTeho() {
  TLauhdutinValinta1::LaskeLaiteTeho();
  // Cleared before the early returns, so a candidate never inherits the section result of the one
  // before it.
  FSectionRated = false;
  const double capacity = Compared;
  if (capacity < Q_min || capacity > 2 * Q_max) {
    Compared = 0;
    return;
  }
  if (!SubcoolingOn) return;
  try {
    FSectionRated = RateSection(capacity);
  } catch (const EKDGeneralError&) {
    Compared = 0;
  } catch (const EInternalError&) {
    Compared = 0;
  }
}

// The base part fills FRec first, the section's results are added next, and AddCondenserRecord
// comes last because it adds the finished record.
void TLauhdutin_alij_Valinta1::StoreCandidate() {
  T2fDB2Valinta::StoreCandidate();
  TValintaRec& rec = FRec;
  rec.Alijaahdytys = SubcoolingOn && FSectionRated;
  if (rec.Alijaahdytys) {
    const TLauhdutus_alij& s = *Section;
    rec.P_sub = static_cast<float>(s.P_sub);
    rec.Tav_i = static_cast<float>(s.Tav_i());
    rec.T2_i_sub = static_cast<float>(s.T2_i_sub());
    rec.DT_sub = static_cast<float>(s.DT_sub);
    rec.DT_sub_tot = static_cast<float>(s.DT_sub_tot);
    rec.T1_p_sub = static_cast<float>(s.T1_p_sub());
    rec.Dp_p_sub = static_cast<float>(s.Dp_p_sub);
    rec.Dp_dTsat_p_sub = static_cast<float>(s.Dp_dTsat_p_sub);
    rec.W_p_sub = static_cast<float>(s.W_p_sub);
    rec.Re_p_sub = static_cast<float>(s.Re_p_sub);
    rec.QV_p_sub = static_cast<float>(s.QV_p_sub);
    rec.PutkMerk = "(e)";
    // The condenser element with its reserved tubes and joined section,
    // with the circuit row's condenser connections.
    TP2Rec conn;
    GetConnectionData(conn);
    // The record gets a copy because the section's own coil is set up again for the next
    // candidate. rec.Elementti points into FProcess, so it is set only after FMyCoil has been
    // replaced.
    FProcess->FMyCoil = CopyElementti(*s.FMyCoil);
    TElementti& element = *FProcess->FMyCoil;
    SetCondenserConnections(element, conn);
    rec.Elementti = &element;
  }
  AddCondenserRecord();
}

std::unique_ptr<T2fDB2Valinta> CreateTwoPhaseEngine(TSelectionHost* owner, int32_t mode) {
  switch (mode) {
    case 0:
      return std::make_unique<TLauhdutin_alij_Valinta1>(owner, 0);
    case 1:
      return std::make_unique<THoyrystinValinta1>(owner, 1);
    case 2:
      return std::make_unique<TYKValinta1>(owner, 2);
    default:
      throw EInternalError("KD- internal error: mode " + std::to_string(mode) +
                           " in CreateTwoPhaseEngine in module P2fCalc2");
  }
}
