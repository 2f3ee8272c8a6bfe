#pragma once
// An air-cooled condenser with a subcooling section (TLauhdutus_alij).
//
// The section is a few tubes of every used row of the condenser element,
// reserved from condensing: the liquid leaving the condensing circuits runs
// through them and gives its sensible heat to the air as a one-phase liquid
// coil. The section is rated by the circuiting walk of a constant fluid
// flow (TReittiValinta1f_Const_qm, PFDCalc1.h) at the condenser's liquid
// flow and a share of its air flow; it grows by one tube per row until the
// liquid is subcooled by the required temperature difference. The condenser
// is rated again for every section size (in quick mode its capacity only
// scales with the tubes left to it).
//
// This is the part of unit PFDCalc1 that rates a condenser; it lives in the
// selection folder beside the walk it rates its section with.
//
// How unclear rules are read here:
// - The section's heat-transfer block has Ks 1.1 and Const 0 like every
//   other default block (Ks is the factor on the tube-side coefficient; 0
//   would leave the section no tube-side coefficient).
// - Every candidate starts from cleared results and notes, in quick mode
//   too: the section results 0, the capacities unset, the notes empty; in
//   quick mode the condenser's sensible capacity is its capacity (a
//   condenser's heat is all sensible) before the section's is added.
// - The refrigerant state of the operating point is computed in full for
//   its own temperatures by Reset1_p and SetCondensingCapacity (the change
//   thresholds of the state keep no earlier candidate's properties), so the
//   same condenser rated twice gives the same results.
// - The notes of the section are those of the circuiting taken (the first
//   accepted record), not those of a later circuiting the walk rejected.
// - A full rating starts from the inlet air in every air medium of the
//   condenser and in its air flow, so no earlier candidate's air states
//   seed its iteration.
// - With subcooling off there is no section to leave out: the condensing
//   capacity without the section keeps its cleared value (0), and Q is the
//   condenser's capacity.
#include <cstdint>
#include <memory>

#include "PFDCalc1.h"
#include "PHTCond.h"
#include "PLCGlob.h"

class TLauhdutus_alij : public TLauhdutus {
 public:
  explicit TLauhdutus_alij(const TLSProsessiSetup& setup);
  ~TLauhdutus_alij() override;

  void SetValiaine(const TValiaineRec& rec) override;
  void SetIlma_i(TKelvin T, THumidityRatio x) override;
  // (T_condensing, gas superheat, required subcooling)
  void Reset1_p(double T_v_, double dT_superheat, double dT_subcooling) override;
  void Laske(TCapacity Q_start, TVolumeFlow qv_start) override;

  // The operating point of a candidate rated in quick mode: the liquid end
  // lies dT_p_estimate below saturation and the refrigerant flow carries
  // the capacity Q.
  void SetCondensingCapacity(double T_v_, double dT_superheat, double dT_subcooling, double dT_p_estimate,
                             double capacity);
  // Sizes the section: quick takes the condensing capacity from
  // SetCondensingCapacity, full rates the condenser for every size.
  void RateWithSubcooling(bool quick, TCapacity Q_start, TVolumeFlow qv_start);
  // Rates a section of n tubes in every used row.
  void RateSection(int32_t n);

  // The section's liquid inlet temperature, K.
  double T1_p_sub() const { return SectionInput.T1_p; }
  // The section's mean and outlet air temperatures, K.
  double Tav_i() const { return SectionAir_m->T; }
  double T2_i_sub() const { return SectionAir_o->T; }
  // The route selection (none before the first section rating).
  TReittiValinta1f_Const_qm* Route() const { return FRoute.get(); }

  bool SubcoolingOn = false;
  double DT_req = 0;  // K, 0 when off
  TInputRec SectionInput;
  TDefRec SectionDef;
  std::unique_ptr<TElementti> SectionElement;
  std::unique_ptr<TValiaine> SectionAir_m, SectionAir_o;
  TSelectionHost* RouteOwner = nullptr;  // borrowed; none
  uint8_t RouteNoticeLevel = 0;
  double Q_condensing = 0;  // W, without the section
  double P_sub = 0;         // W
  double DT_sub = 0;        // K
  double DT_sub_tot = 0;    // K
  double Dp_p_sub = 0;      // Pa
  double Dp_dTsat_p_sub = 0;  // K
  double W_p_sub = 0;       // m/s
  double Re_p_sub = 0;
  double QV_p_sub = 0;      // m³/s

 private:
  // The refrigerant state computed in full at these temperatures.
  void FreshState(bool useGlide, double dewT, double dT_l, double dT_superheat);
  void ClearResults();
  void NoSection();

  std::unique_ptr<TReittiValinta1f_Const_qm> FRoute;
};

// The section records before a section is rated.
TInputRec DefaultSectionInput();
TDefRec DefaultSectionDef();

// The error of a section larger than the tubes of a row less one.
constexpr const char* TooBigSectionText = "Internal error: too big sub cooling section!";
