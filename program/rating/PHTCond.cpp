/*
 * Finds the steady operating point of an air-cooled condensing coil. Reset1_p stores the
 * condensing temperature and superheat, Alustukset turns a start capacity into a first mass flow
 * qm_r, and Laske corrects qm_r pass by pass until air and refrigerant agree on the capacity of
 * the condensing section. The steps pass their results on through members: Calc_r_side has to run
 * before CondensingCoefficient, which reads its Alfa_l, p_r04 and q. Factors, picked in
 * Alustukset, scales the coefficients and the pressure drops. The free functions hold the
 * refrigerant tables and correlations and keep no state beyond a per-thread node cache.
 */
#include "PHTCond.h"

#include <cmath>
#include <limits>

#include "Integral.h"
#include "PHTGlob.h"
#include "PRefrP.h"

// ---------------------------------------------------------------------------
// Refrigerant tables of the condenser, by two-phase code.

namespace {
struct TCondenserRow {
  int32_t Code;
  TCondenserFactors Factors;
};
// C_c, C_v, C_dp. Code 16 has no row.
constexpr TCondenserRow kCondenserFactors[] = {
    {13, {1.0F, 0.85F, 1.08F}},  // R404A
    {14, {1.0F, 0.8F, 1.0F}},    // R134a
    {15, {1.0F, 0.85F, 1.0F}},   // R22
    {17, {0.95F, 0.85F, 1.0F}},  // R407C
    {18, {1.0F, 0.85F, 1.08F}},
    {19, {1.0F, 0.8F, 1.0F}},    // R717
    {20, {1.0F, 0.8F, 1.0F}},    // R744
    {21, {1.0F, 0.85F, 1.0F}},   // test medium
};
}  // namespace

std::string RefrigerantName(int32_t refrigerant) {
  switch (refrigerant) {
    case AineR404A: return "R404A";
    case AineR134a: return "R134a";
    case AineR22: return "R22";
    case AineR407C: return "R407C";
    case AineR717: return "R717";
    case AineR744: return "R744";
    case AineRxxx: return "Rxxx";
    default: return "code " + std::to_string(refrigerant);
  }
}

void RaiseCondensingNotImplemented(int32_t refrigerant) {
  throw EInternalError("TLauhdutus.CalcAlfaS() for refrigerant " + RefrigerantName(refrigerant) +
                       " NOT IMPLEMENTED!");
}

// The scan needs an exact code, so an unlisted one such as 16 ends in the exception and never in
// the struct's default factors of 1.
TCondenserFactors CondenserFactors(int32_t refrigerant) {
  for (const TCondenserRow& row : kCondenserFactors) {
    if (row.Code == refrigerant) return row.Factors;
  }
  RaiseCondensingNotImplemented(refrigerant);
}

// The numbers are read by position in FillSelectionLimits: dT_per_m, dp_per_m, v_min, v_max.
TConnectionLimits CondenserGasLimits(int32_t refrigerant) {
  if (refrigerant == AineR717) return {{0.012F, -1.0F, 0.0F, 12.0F}};
  return {{0.025F, -1.0F, 0.0F, 15.0F}};
}

TConnectionLimits CondenserLiquidLimits(int32_t refrigerant) {
  if (refrigerant == AineR717) return {{0.005F, -1.0F, 0.0F, 0.6F}};
  return {{0.015F, -1.0F, 0.0F, 1.5F}};
}

// ---------------------------------------------------------------------------
// Condensing coefficients.

namespace {
// The bracket of the Shah coefficient, 1 + 3.8 / Z^0.95, from the power
// (1/x - 1)^0.8 of the quality and the reduced pressure to the power 0.4.
double ShahBracket(double z08, double p_r04) { return 1.0 + 3.8 / std::pow(z08 * p_r04, 0.95); }

// The powers (1/x - 1)^0.8 and (1 - x)^0.8 of a node's quality, with its
// bracket at the reduced pressure it was last worked out for. The outer
// iteration of a condenser integrates over the same qualities pass after
// pass at one condensing pressure with only the liquid coefficient
// changed, so the nodes (TNodeParts) and their brackets repeat.
struct TShahParts {
  double z08 = 0, l08 = 0;
  // NaN compares unequal to every pressure, so the first ShahOfParts call on a new node always
  // works out its bracket.
  double p_r04 = std::numeric_limits<double>::quiet_NaN(), bracket = 0;
};

TShahParts ShahPartsOf(double x) { return {std::pow(1.0 / x - 1.0, 0.8), std::pow(1.0 - x, 0.8)}; }

double ShahOfParts(TShahParts& n, double alfa_l, double p_r04) {
  // The comparison is exact, so any change of p_r04 rebuilds the bracket. The liquid coefficient
  // is kept out of the cached parts and may change on every call.
  if (n.p_r04 != p_r04) {
    n.p_r04 = p_r04;
    n.bracket = ShahBracket(n.z08, p_r04);
  }
  return alfa_l * n.l08 * n.bracket;
}
}  // namespace

// Same formula as ShahOfParts, without the cache. At x = 0.5 and a reduced pressure of 0.2, p_r04
// is about 0.525 and the bracket about 8.0, which gives about 4.6 times alfa_l.
double ShahCoefficient(double x, double alfa_l, double p_r04) {
  return alfa_l * std::pow(1.0 - x, 0.8) * ShahBracket(std::pow(1.0 / x - 1.0, 0.8), p_r04);
}

double ShahIntegral(double alfa_l, double p_r04, double x_in, double x_out, bool checkIntegrals) {
  // The nodes outlive the call, which lets the next pass reuse them, and each thread has its own
  // set, so no lock is needed.
  thread_local TNodeParts<TShahParts> nodes;
  auto alfa = [&](double x) { return ShahOfParts(nodes.At(x, ShahPartsOf), alfa_l, p_r04); };
  nodes.Restart();
  TAdaptiveGaussResult I = AdaptiveGauss(500, alfa, 10.0, x_in, x_out);
  if (I.Status != agsOk) throw EHTException(ErrHTCoefficientIntegral);
  if (checkIntegrals) {
    nodes.Restart();
    const TAdaptiveGaussResult tight = AdaptiveGauss(500, alfa, 1e-6, x_in, x_out);
    // The difference is taken relative to the tight result: 1000 against 1025 is 2.4 % and raises
    // the error.
    if (tight.Status != agsOk || std::fabs(I.Value - tight.Value) / tight.Value > 0.02) {
      throw EHTException(ErrHTCoefficientIntegral);
    }
    I = tight;
  }
  return I.Value;
}

// The factor CcKs08 scales the heat flux term only; the mass flux, length and constant terms are
// added unscaled. For R134a the exponent of G_r is negative, so G_r must not be zero.
double EnhancedCondensingCoefficient(int32_t refrigerant, double CcKs08, double q, double G_r,
                                     double L_tp) {
  switch (refrigerant) {
    case AineR22:
      return CcKs08 * 190.52688 * std::pow(q, 0.37823191) + 3.3374412 * std::pow(G_r, 1.2054812) +
             0.001143295 * std::pow(L_tp, 4.6526494) + 0.98790002;
    case AineR404A:
    case 18:
      return CcKs08 * 302.18463 * std::pow(q, 0.29795274) + 5.3367996 * std::pow(G_r, 1.1750076) +
             1.1657647 * std::pow(L_tp, 2.1898382) + 1.0029581;
    case AineR134a:
      return CcKs08 * 12.905148 * std::pow(q, 0.70640421) + 7.8168211 * std::pow(G_r, -0.40539911) +
             8.1687622 * std::pow(L_tp, 2.2456529) + 1.1002779;
    default:
      RaiseCondensingNotImplemented(refrigerant);
  }
}

// ---------------------------------------------------------------------------
// TLauhdutus

namespace {
constexpr double kLowCapacity = 100.0;  // W, condensing capacity of error 405
constexpr double kAbsoluteTolerance = 10.0;  // W, outer convergence
}  // namespace

TLauhdutus::TLauhdutus(const TLSProsessiSetup& setup) : T2FaasiProsessi(setup) {
  // The circuiting mode again through this class's own operation (the base
  // constructor reached the base one): a condenser is counter-flow only.
  VaihdaPutkitusTapa(setup.PutkitusTapa);
  // The section media have to exist before the inlet state can be copied into them. During base
  // construction the overrides of this class do not run, so both steps are done here.
  CreateSectionMedia(IlmaRec);
  CopyInletToSections(*Ilma_i);
  CheckIntegrals = 1;
  GasHeaderVariant = 0;
  LiquidHeaderVariant = 0;
  FillSelectionLimits();
}

void TLauhdutus::FillSelectionLimits() {
  const int32_t code = Refr->GetAine();
  auto fill = [&](TLauhdutinYhdeValinta& rec, const TConnectionLimits& lim, uint8_t variant) {
    // The whole record is emptied first, so nothing from an earlier selection survives a change of
    // refrigerant.
    rec = TLauhdutinYhdeValinta{};
    rec.Count = -1;
    rec.HeaderVariant = variant;
    rec.dT_per_m = lim.v[0];
    rec.dp_per_m = lim.v[1];
    rec.v_min = lim.v[2];
    rec.v_max = lim.v[3];
    rec.ElementType = FMyCoil->ElemTyyppi;
  };
  fill(GasSelection, CondenserGasLimits(code), GasHeaderVariant);
  fill(LiquidSelection, CondenserLiquidLimits(code), LiquidHeaderVariant);
}

// The base replaces the inlet, mean and outlet media, and the section media must be rebuilt from
// the same record to stay of the same kind.
void TLauhdutus::SetValiaine(const TValiaineRec& rec) {
  TLSProsessi::SetValiaine(rec);
  CreateSectionMedia(IlmaRec);
}

void TLauhdutus::SetIlma_i(TKelvin T, THumidityRatio x) {
  TLSProsessi::SetIlma_i(T, x);
  CopyInletToSections(*Ilma_i);
}

void TLauhdutus::SetRefrigerant(const TValiaineRec& rec) {
  T2FaasiProsessi::SetRefrigerant(rec);
  // The limits depend on the refrigerant code and are refilled, but only once the air object of
  // the superheat section exists.
  if (Ilma_sh) FillSelectionLimits();
}

void TLauhdutus::VaihdaPutkitusTapa(uint8_t mode) {
  if (mode != 0) throw EHTException(ErrHTCircuitingMode);
  TLSProsessi::VaihdaPutkitusTapa(0);
}

void TLauhdutus::Reset1_p(double T_v_, double dT_superheat, double /*unused*/) {
  T_v = T_v_;
  Superheat = dT_superheat;
  Refr->SetState(GlideFlag != 0, T_v, 0, Superheat);
  GlideSection = GlideFlag ? Refr->Glide : 0;
  // The "in" values belong to the liquid end and the "out" values to the vapour end, against the
  // direction of condensing, so the quality integral runs upwards.
  h_in = Refr->h_l;
  h_out = Refr->h_v;
  // At x = 0 the Shah terms divide by zero, and at x = 1 a zero factor meets an infinite bracket;
  // the range stops short of both.
  x_in = 0.0001;
  x_out = 0.9999;
}

void TLauhdutus::ResetState() {
  // The liquid end is colder by the pressure-drop shift and the glide.
  Refr->SetState(GlideFlag != 0, T_v, -dT_p, Superheat);
  // K_phi is built from the properties at the shifted state, so this must come after SetState.
  K_phi = KPhi(G_r, Refr->Liquid->GetMyy(), Refr->Vapour->GetMyy(), Refr->Liquid->GetRho(),
               Refr->Vapour->GetRho());
}

void TLauhdutus::Alustukset(TCapacity Q_start) {
  TubeFactor = 1;
  const uint8_t tubeType = TwoPhaseTubeType();
  const uint8_t type = FMyCoil->ElemTyyppi;
  if (tubeType == 1) {
    if (type < 4 || type > 9) {
      throw EInternalError("KD- Internal error 1 in TLauhdutus.CalcAlfaS() in module PHT2f");
    }
    TubeFactor = 2;
    // These are the codes that have a regression in EnhancedCondensingCoefficient. A new
    // regression has to be added in both places, or the refrigerant is refused here before the
    // iteration starts.
    const int32_t code = Refr->GetAine();
    if (code != AineR404A && code != 18 && code != AineR134a && code != AineR22) {
      RaiseCondensingNotImplemented(code);
    }
  } else if (tubeType != 0) {
    throw EInternalError("KD- Internal error 1 in TLauhdutus.CalcAlfaS() in module PHT2f");
  }
  Factors = CondenserFactors(Refr->GetAine());

  StartCapacity(Q_start, tubeType == 1 ? 9000.0 : 3000.0, T_v, T_v - 1.0);
  // First guess of the shift, in line with the T_v - 1.0 above. ResetState reads it, and the mass
  // flow below needs the enthalpies ResetState leaves.
  dT_p = 1.0;
  ResetState();
  // The enthalpy step runs from superheated gas to liquid and so covers both sections: 10000 W
  // over 200000 J/kg gives 0.05 kg/s.
  qm_r = Q / (Refr->h_sh - Refr->h_l);
  CircuitFlow();
}

void TLauhdutus::Calc_r_side() {
  h_in = Refr->h_l;
  T2FaasiProsessi::Calc_r_side();
  // Taken again so that h_in matches the liquid enthalpy after the base calculation.
  h_in = Refr->h_l;
  p_r04 = std::pow(Refr->p_pcrit_mean, 0.4);
  Alfa_l = DittusBoelter(Re_l, Refr->Liquid->Pr, Refr->Liquid->Lambda, FMyCoil->d_i);
  q = A_i_tp > 0 ? Q_tp / A_i_tp : 0;
}

double TLauhdutus::CondensingCoefficient() {
  if (TwoPhaseTubeType() == 0) {
    // The integral is used as a mean without dividing by the quality range, which is 0.9998 wide
    // and changes the value by only 0.02 %.
    return Factors.C_c * Ks * ShahIntegral(Alfa_l, p_r04, x_in, x_out, CheckIntegrals != 0);
  }
  return EnhancedCondensingCoefficient(Refr->GetAine(), Factors.C_c * Ks * 0.8, q, G_r, L_tp);
}

void TLauhdutus::LaskeTulistusOsa() {
  const double A_o = FMyCoil->A_o;
  SuperheatCoefficients(*Ilma_sh, Factors.C_v);
  // At 0.2 K of superheat or less, the outlet air temperature and the section areas are not
  // touched here.
  if (Superheat > 0.2) {
    const double T_between = Ilma_between->T;
    const double T_out = T_between + Q_sh / (Ilma_sh->GetCp() * qm_ilma_eff);
    Ilma_o->SetLampotila(T_out);
    // Counter-flow pairing: air entering this section faces gas at T_v, and air leaving it faces
    // the hottest gas at T_sh.
    const double lmtd = Lmtd(std::fabs(T_v - T_between), std::fabs(Refr->T_sh - T_out));
    // Without a temperature difference at one end the section would need an
    // infinite area; an area of the whole coil leaves nothing to condense.
    if (!(lmtd > 0)) throw EHTTooLowCapacity();
    // U refers to the outer area, so the inner resistance is multiplied by A_o / A_i.
    const double U_sh = 1.0 / (1.0 / Alfa_o_sh + (A_o / A_i) / Alfa_v);
    A_o_sh = Q_sh / (U_sh * lmtd);
    // Written as a negation so that a NaN area is refused as well.
    if (!(A_o_sh < A_o)) throw EHTTooLowCapacity();
    A_i_sh = A_i * A_o_sh / A_o;
  }
  SuperheatSectionDrop(Factors.C_dp);
}

double TLauhdutus::Calc_dp_p() {
  const TPressureDrop tp = TwoPhaseSectionDrop();
  dp_tp = tp.dp;
  dT_tp = tp.dT;
  if (TwoPhaseTubeType() == 0) {
    // The shifts stay those of the unscaled drops.
    dp_tp *= Factors.C_dp;
    // dp_sh is scaled in place, so each call needs a freshly calculated superheat drop; otherwise
    // the factor would be applied twice.
    dp_sh *= Factors.C_dp;
  } else {
    dp_tp *= 1.9 * Factors.C_dp;
    dp_sh *= 1.2 * Factors.C_dp;
    // For enhanced tubes the temperature shifts follow the raised drops, so this has to come after
    // the scaling.
    ShiftsOfDrops();
  }
  AddUpDrops();
  return dp_r;
}

double TLauhdutus::HeaderLength() const {
  const TElementti& e = *FMyCoil;
  const double height = e.InactiveReservedTubes ? FaceShare() * e.H : e.H;
  // A height of 0.6 gives 0.55; a height of 0.12 would give 0.07 and is lifted to 0.1.
  return std::max(height - 0.05, 0.1);
}

void TLauhdutus::SelectConnections_2f(double /*x*/, double headerLength) {
  // Only the operating data are written; the limits put in by FillSelectionLimits stay in the
  // record.
  auto fill = [&](TLauhdutinYhdeValinta& rec, uint8_t variant) {
    rec.Count = -1;
    rec.HeaderVariant = variant;
    rec.HeaderLength = static_cast<float>(headerLength);
    rec.Material = FMyCoil->TubeMaterial;
    rec.Refrigerant = static_cast<uint8_t>(Refr->GetAine());
    rec.T_v = static_cast<float>(Refr->Vapour->T);
    rec.dT_sh = static_cast<float>(Superheat);
    rec.Q = static_cast<float>(Q);
  };
  fill(GasSelection, GasHeaderVariant);
  fill(LiquidSelection, LiquidHeaderVariant);
  FMyCoil->SelectCondenserConnections(GasSelection, LiquidSelection);
}

void TLauhdutus::Laske(TCapacity Q_start, TVolumeFlow /*qv_start*/) {
  TFlowSearch search;
  StartRating(Q_start, search);
  Calc_r_side();
  SHR = 1;

  const double T_in = Ilma_i->T;
  for (int32_t i = 1;; ++i) {
    // 1. Air temperatures of the sections.
    const double cp_mean = Ilma_m->GetCp();
    // The whole refrigerant capacity heats the air to T_out, the condensing part only to
    // T_between0. With 10000 W, 8000 W, 1000 W/K and 300 K inlet these are 310 K and 308 K, so the
    // section means become 309 K and 304 K.
    const double T_out = T_in + Q_p / (cp_mean * qm_ilma_eff);
    Ilma_o->SetLampotila(T_out);
    Ilma_m->SetLampotila((T_in + T_out) / 2);
    const double T_between0 = T_in + Q_tp / (cp_mean * qm_ilma_eff);
    Ilma_between->SetLampotila(T_between0);
    Ilma_sh->SetLampotila((T_between0 + T_out) / 2);
    Ilma_tp->SetLampotila((T_in + T_between0) / 2);

    // 2. Refrigerant side, operating point, desuperheating section, drops.
    PassAtOperatingPoint([this] { LaskeTulistusOsa(); });
    Alfa_tp = CondensingCoefficient();

    // 3.-6. The condensing section by its effectiveness.
    int32_t status = 0;
    Alfa_o_tp = FMyCoil->AirSideU(status, w_ilma, Ilma_tp->Pr, Ilma_tp->GetLambda(), Ilma_tp->GetNyy());
    const double C_air = Ilma_tp->GetCp() * qm_ilma_eff;
    U = 1.0 / (1.0 / Alfa_o_tp + (FMyCoil->A_o / A_i) / Alfa_tp);
    NTU = U * A_o_tp / C_air;
    // Effectiveness with one side at constant temperature: NTU = 1 gives 0.632. The changing
    // refrigerant temperature enters only through its mean T_r.
    Eps = 1.0 - std::exp(-NTU);
    // The mean lies half of the total shift below T_v: with 1 K of drop and 5 K of glide, 3 K
    // below.
    const double T_r = GlideFlag ? T_v - (dT_p + GlideSection) / 2 : T_v - dT_p / 2;
    const double dT = std::fabs(T_r - T_in);
    Q_tp_ilma = C_air * Eps * dT;
    // More heat taken by the air than given by the refrigerant calls for more mass flow, and so a
    // larger drop; from a relative shift of 0.3 on, the rating is given up.
    if (Q_tp_ilma > Q_tp && dT_p_rel >= 0.3) throw EHTMaxRelativeDT();
    Ilma_between->SetLampotila(T_in + Eps * dT);

    // 7.-11. The refrigerant mass flow.
    if (Q_tp_ilma < kLowCapacity && qm_r < search.q_prev) throw EHTTooLowCapacity();
    DampAfterOvershoot(search);
    // Both limits must hold. With 0.3 %, the 10 W limit decides at 5000 W (0.3 % is 15 W) and the
    // relative one at 2000 W (6 W).
    if (std::fabs(Q_tp_ilma - Q_tp) <= kAbsoluteTolerance && RelativeChange(Q_tp_ilma, Q_tp) <= OuterTolerance) {
      break;
    }
    if (i > 500) throw EHTException(ErrHT2fNoConvergence);
    UpdateMassFlow(search, i);
  }

  if (Re_l < 2400) Notes.Add(NoteHTCorrelationRange);
  // The coil is dry, so the outlet air keeps the inlet humidity.
  if (TIlma* out = AsIlma(Ilma_o.get())) out->SetX_T(out->T, XOf(*Ilma_i));
  FinishSections();
  Q_ilma_sens = Q_ilma;
  // The two sides still differ within the tolerance, so their mean is reported. It must be set
  // before the connection selection and FinishChecks, which read Q.
  Q = (Q_ilma + Q_p) / 2;
  Q_sens = Q;
  Q2 = Q;
  Field1 = 0;
  Field2 = 0;
  if (SelectConnectionsOn) SelectConnections_2f(0, HeaderLength());
  FinishChecks();
  CollectNotes();
}
