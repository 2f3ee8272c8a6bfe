// Impeller fans with motor: TPuhSiipi, its impeller table and the classes
// registered in CreateFan's table.
//
// The impeller's fits hold at its reference speed n_ref and 1.2 kg/m3. At a
// speed n the fan laws move them: a flow qV corresponds to the reference
// flow q_ref = (n_ref / n) qV, and the total pressure is
// (n / n_ref)^2 p_ref(q_ref) rho / 1.2. The motor's speed depends on the
// shaft power qV p_t / eta that the impeller draws, so Set_qv iterates:
//
//   speed := the motor's present speed
//   repeat
//     p_t := (n / n_ref)^2 p_ref(q_ref(n)) rho / 1.2, at least the dynamic
//            pressure (the static pressure never goes negative)
//     P   := qV p_t / eta(q_ref(n))
//     n   := the motor's speed at P
//   until the speed moved less than 1 %
//   the motor's load point := P
//
// With catalogue data the plain rounds oscillate at some flows of the larger
// impellers; after PlainRounds rounds the speed moves only halfway to the
// motor's answer, and after DampedRounds more an iteration that still does
// not settle raises EPuhException 106.
#include <cmath>
#include <utility>

#include "PPuhIEC.h"
#include "PProc.h"

namespace {

// Start copies the eight values into FRatedSpectrum, and SoundAtSpeed then shifts them all by one
// common step. The values therefore belong to the model's n_snd, where the plain sound rule gives
// a step of zero.
const float kSpectrum914_5_32[8] = {75, 80, 80.5F, 80.5F, 78.5F, 75, 72, 68};
const float kSpectrum1240_5_32[8] = {87.6F, 97, 95, 92, 90, 89, 85, 80};
const float kSpectrumMW1240[8] = {96, 103, 99, 98, 96, 93, 90, 87};
const float kSpectrum630_5_37[8] = {0.1F, 87.7F, 88.2F, 88.2F, 87.7F, 81.7F, 74.7F, 63.2F};
// Models with this table get eight zeros copied into FRatedSpectrum, so after SoundAtSpeed each
// band holds just the speed step. A null spectrum is different: Start then copies nothing.
const float kSpectrumZero[8] = {0, 0, 0, 0, 0, 0, 0, 0};

// Coefficients stand in ascending powers of the reference flow, and those left out are zero. These
// shared fits must stay above the model rows, which copy them while the file's constants are
// initialised in order.
const TCurveFit kEta914{{-1.6967, 0.6236, -0.0403}, 1.011};
const TCurveFit kEta1240_5_32Poly{{-4.59259, 1.491879, -0.16126, 0.007839, -0.000143}};
const TCurveFit kEta1965{{0.880993526, -0.046681656, 0.002461745, -3.4416e-05}};
// Bare coefficients rather than a whole fit, because the two models that share them follow them
// with different numbers, 1.05 and 1.2.
constexpr std::array<double, 6> kEtaMW1240{4.0332, -0.79986, 0.065891, -0.0022556, 2.6962e-05};

// n_ref, n_snd, D, blade angle, q_ref_min, q_ref_max, motor id offset, fixed
// motor id, loss coefficient, loss text, p_ref fit, eta fit, spectrum.
const TSiipiModel kAxt_914_5_32{
    940, 715, 0.914, 32, 5, 9.2, 0, 0, 0.12, TextLossGrille,
    {{295.66, 40.436, -6.5812}}, kEta914, kSpectrum914_5_32};
// The pressure and efficiency fits are those of kAxt_914_5_32. What differs is the upper flow
// limit, the loss coefficient and the motor offset of 30, which makes the default motor id FKind -
// 30.
const TSiipiModel kWMax_Axt_914_5_32{
    940, 715, 0.914, 32, 5, 9.001, 30, 0, 0.4, TextLossGrille,
    {{295.66, 40.436, -6.5812}}, kEta914, kSpectrum914_5_32};
const TSiipiModel kAxt_914_5_33{
    940, 940, 0.914, 33, 5, 9.3, 10, 0, 0.12, TextLossGrille,
    {{244.19, 56.209, -7.4707}}, kEta914, kSpectrumZero};
const TSiipiModel kAxt_914_5_34{
    940, 940, 0.914, 34, 5, 9.6, 20, 0, 0.12, TextLossGrille,
    {{294.87, 40.503, -6.0078}}, kEta914, kSpectrumZero};
const TSiipiModel kAxt_1240_5_29{
    843, 725, 1.24, 29, 10, 18.2023, 0, 0, 0.4, TextLossGrille,
    {{497.54, 32.495, -2.8593}}, {{-1.14304, 0.239002, -0.00799562}, 1.03}, kSpectrumZero};
// Takes just the coefficients of kEta1240_5_32Poly and adds its own 1.02, while
// kWMax_Axt_1240_5_32 uses that fit unchanged. A change to the shared coefficients moves both
// models.
const TSiipiModel kAxt_1240_5_32{
    720, 725, 1.24, 32, 10, 17.972, 0, 0, 0.12, TextLossGrille,
    {{290.14, 39.393, -2.6786}}, {kEta1240_5_32Poly.c, 1.02}, kSpectrum1240_5_32};
const TSiipiModel kWMax_Axt_1240_5_32{
    720, 725, 1.24, 32, 9.5, 17.055, 10, 0, 0.4, TextLossGrille,
    {{290.14, 40.403, -2.8177}}, kEta1240_5_32Poly, kSpectrum1240_5_32};
const TSiipiModel kWMax_MW_1240_6_6_45_7X_950{
    950, 950, 1.24, 45, 17, 23.15081, 0, 0, 0.2, TextLossGrille,
    {{-268.82, 77.749, -2.3631}}, {kEtaMW1240, 1.05}, kSpectrumMW1240};
// The fixed motor id 7041 takes precedence over the offset, so this model starts with that motor
// whatever its FKind is.
const TSiipiModel kWMax_MW_1240_6_6_45_7X_720{
    950, 950, 1.24, 45, 17, 23.98182458, 0, 7041, 0.2, TextLossGrille,
    {{-322.584, 93.2988, -2.83572}}, {kEtaMW1240, 1.2}, kSpectrumMW1240};
const TSiipiModel kAxt_1965_6_29{
    475, 475, 2, 31, 19, 39.379364, 0, 7083, 0.4, TextLossGrille,
    {{397.27108, -0.49136, -0.18578}}, kEta1965, kSpectrumZero};
const TSiipiModel kAxt_1965_6_30{
    475, 475, 2, 31, 20, 39.379364, 0, 7083, 0.4, TextLossGrille,
    {{387.249849, 1.299876, -0.206456}}, kEta1965, kSpectrumZero};
// The fixed id is 0 here, unlike in the other three 1965 rows, so the default motor id is FKind
// itself.
const TSiipiModel kAxt_1965_6_31{
    475, 475, 2, 31, 24.12, 39.379364, 0, 0, 0.4, TextLossGrille,
    {{241.12, 13.89347, -0.42319}}, kEta1965, kSpectrumZero};
const TSiipiModel kAxt_1965_6_32{
    475, 475, 2, 31, 21.9, 39.379364, 0, 7083, 0.4, TextLossGrille,
    {{324.08575, 8.21928, -0.31039}}, kEta1965, kSpectrumZero};
const TSiipiModel kMultifan_560_5GL_30{
    1450, 1450, 0.56, 30, 1.45, 2.4364294, 0, 0, 0.4, TextLossGrille,
    {{-1.9495, 284.28, -106.46}}, {{-0.5835, 1.1229, -0.2907}}, kSpectrumZero};
const TSiipiModel kMultifan_630_5_37{
    1400, 1400, 0.63, 37, 2.66, 4.17847, 0, 0, 0.2, TextLossGuard,
    {{166.79, 126.08, -33.552}}, {{-0.32616, 0.5199, -0.075843}}, kSpectrum630_5_37};
const TSiipiModel kUTQMultifan_630_5_37{
    1400, 1400, 0.63, 37.5, 2.53, 3.623700433, 10, 0, 0.2, TextLossGuard,
    {{249.75, 91.23263, -36.7867}}, {{-0.27724, 0.4651789, -0.07143158}, 1.0, 1.0, -0.04},
    kSpectrum630_5_37};
const TSiipiModel kMultifan_710_5_40{
    1400, 1400, 0.71, 40, 3.4, 6.34024, 0, 0, 0.2, TextLossGuard,
    {{242.94, 81.499, -15.07}}, {{1.543, -0.8063, 0.20544, -0.016177}}, kSpectrumZero};
const TSiipiModel kNicotra_N4_305_28{
    1475, 1475, 0.305, 28, 0.33, 0.46911, 0, 0, 0.4, TextLossGrille,
    {{-177.08, 1519.9, -2277.9}}, {{-2.6202, 15.334, -19.549}}, kSpectrumZero};
const TSiipiModel kNicotra_N4_305_40{
    1460, 1460, 0.305, 40, 0.45, 0.58597, 0, 7340, 0.4, TextLossGrille,
    {{-443.93, 2273.6, -2429.8}}, {{-4.1746, 18.524, -18.087}}, kSpectrumZero};
const TSiipiModel kNicotra_N4_406_22{
    1448, 1448, 0.406, 22, 0.62, 0.83059, 0, 7340, 0.4, TextLossGrille,
    {{-465.63, 1787.4, -1426.9}}, {{-6.3408, 19.961, -14.434}}, kSpectrumZero};
const TSiipiModel kNicotra_N4_406_32{
    1443, 1443, 0.406, 32, 0.7, 1.14888, 0, 0, 0.4, TextLossGrille,
    {{-44.119, 496.45, -348.57}}, {{-0.8635, 2.7951, -1.5086}, 1.0, 1.0, 0.05}, kSpectrumZero};
const TSiipiModel kMultifan_552_5_30{
    1400, 1400, 0.552, 30, 1.37, 2.5955, 0, 0, 0.2, TextLossGuard,
    {{77.275, 200.77, -76.245}}, {{2.9126, -6.6135, 5.9162, -2.0947, 0.2512}}, kSpectrumZero};
const TSiipiModel kMultifan_552_5_37{
    1400, 1400, 0.552, 37, 1.878, 3.1103, 0, 0, 0.2, TextLossGuard,
    {{150.75, 120.65, -41.798}}, {{-0.4902, 1.5079, -0.9651, 0.3289, -0.0458}}, kSpectrumZero};
const TSiipiModel kMultifan_552_5_45{
    1400, 1400, 0.552, 45, 2.328, 3.632, 0, 0, 0.2, TextLossGuard,
    {{86.667, 158.1, -37.525}}, {{2.3383, -3.1927, 1.8378, -0.4203, 0.0327}}, kSpectrumZero};
const TSiipiModel kMultiFan_625_5_30{
    1400, 1400, 0.625, 30, 1.899, 3.6177, 0, 0, 0.2, TextLossGuard,
    {{104.97, 164.52, -45.844}}, {{3.7752, -5.5817, 3.2948, -0.78719, 0.063933}}, kSpectrumZero};
const TSiipiModel kMultiFan_625_5_37{
    1400, 1400, 0.625, 37, 2.574, 4.3985, 0, 0, 0.2, TextLossGuard,
    {{160.71, 115.41, -26.894}}, {{2.5162, -3.0227, 1.5377, -0.3122, 0.0216}}, kSpectrumZero};
const TSiipiModel kMultiFan_625_5_45{
    1400, 1400, 0.625, 45, 2.983, 5.0466, 0, 0, 0.2, TextLossGuard,
    {{101.5, 132.26, -22.543}}, {{5.152, -5.472, 2.259, -0.39028, 0.024091}}, kSpectrumZero};
const TSiipiModel kMultiFan_704_5_30{
    1400, 1400, 0.704, 30, 2.41, 4.942, 0, 0, 0.2, TextLossGuard,
    {{185.07, 116.16, -26.329}}, {{0.0015929, 0.45772, -0.1959, 0.057797, -0.0068077}},
    kSpectrumZero};
const TSiipiModel kMultiFan_704_5_37{
    1400, 1400, 0.704, 37, 3.209, 6.095, 0, 0, 0.2, TextLossGuard,
    {{232.93, 80.442, -14.715}}, {{-0.98543, 1.0085, -0.26629, 0.037735, -0.0024043}},
    kSpectrumZero};
const TSiipiModel kMultiFan_704_5_40{
    1400, 1400, 0.704, 40, 3.656, 6.6187, 0, 0, 0.2, TextLossGuard,
    {{238.85, 73.974, -11.876}}, {{-1.1969, 0.97613, -0.20416, 0.022307, -0.0011551}},
    kSpectrumZero};
const TSiipiModel kMultiFan_704_5_45{
    1400, 1400, 0.704, 45, 4.7, 7.1997, 0, 0, 0.2, TextLossGuard,
    {{-14.131, 156.38, -16.695}}, {{5.9731, -4.4069, 1.2503, -0.1483, 0.0062828}}, kSpectrumZero};
const TSiipiModel kMultiFan_794_6_30{
    1400, 1400, 0.794, 30, 2.717, 6.9113, 0, 0, 0.2, TextLossGuard,
    {{289.05, 59.606, -11.738}}, {{-1.0314, 1.1595, -0.35729, 0.054069, -0.0032425}},
    kSpectrumZero};
const TSiipiModel kMultiFan_794_6_33{
    1400, 1400, 0.794, 33, 3.45, 7.68, 0, 0, 0.2, TextLossGuard,
    {{240.44, 77.016, -11.167}}, {{-0.58506, 0.64398, -0.17013, 0.024331, -0.0014181}},
    kSpectrumZero};
const TSiipiModel kMultiFan_794_6_35{
    1400, 1400, 0.794, 35, 4.1, 8.1896, 0, 0, 0.2, TextLossGuard,
    {{203.93, 87.332, -10.767}}, {{-0.025651, 0.19232, -0.043007, 0.0082311, -0.00060861}},
    kSpectrumZero};
const TSiipiModel kMultiFan_794_6_40{
    1400, 1400, 0.794, 40, 5.75, 9.566, 0, 0, 0.2, TextLossGuard,
    {{99.331, 110.9, -9.7414}}, {{-1.9056, 1.1944, -0.24131, 0.023794, -0.00092289}},
    kSpectrumZero};
// The null spectrum leaves FRatedSpectrum as it was before Start, and the loss text number 0 makes
// LossCoefficientText return an empty string.
const TSiipiModel kMW_911_4_4_43_1W{
    940, 715, 0.911, 43, 5, 10.29, 0, 0, 0, 0,
    {{311.41, 10.22, -2.5738}}, {{-0.73603, 0.37704, -0.030815, 0.00065586}, 1.08}, nullptr};

// Curve mode on for the life of the object, also when the curve raises.
class TCurveModeOn {
 public:
  // The flag is not a counter: the destructor clears it outright. Two guards on the same fan must
  // not overlap, or the inner one would end curve mode for the outer one.
  explicit TCurveModeOn(TPuhSiipi& fan) : fan_(fan) { fan_.FCurveMode = 1; }
  ~TCurveModeOn() { fan_.FCurveMode = 0; }
  // A copy would clear the flag when it was destroyed, while the first guard was still in use.
  TCurveModeOn(const TCurveModeOn&) = delete;
  TCurveModeOn& operator=(const TCurveModeOn&) = delete;

 private:
  TPuhSiipi& fan_;
};

}  // namespace

// Evaluates a polynomial of up to the fifth degree. Factor and Divisor scale the polynomial alone;
// Offset is added afterwards and is not scaled. For the pressure polynomial of kAxt_914_5_32 at x
// = 5 the sum is 295.66 + 202.18 - 164.53 = 333.31.
double EvalCurveFitExtended(const TCurveFit& fit, double x) {
  const long double X = x;
  const long double X2 = X * X;
  const long double X3 = X2 * X;
  // The powers and the sum stay in long double and are rounded to double once, at the return.
  // Terms of opposite sign largely cancel in these fits, so early rounding would show more in the
  // result.
  const long double p = fit.c[0] + fit.c[1] * X + fit.c[2] * X2 + fit.c[3] * X3 +
                        fit.c[4] * (X2 * X2) + fit.c[5] * (X2 * X3);
  return static_cast<double>(p * fit.Factor / fit.Divisor + fit.Offset);
}

// ---- TPuhSiipi ----

TPuhSiipi::TPuhSiipi(int32_t Puh_id, int32_t catalogueIndex, const TSiipiModel& model)
    : TPuhallin(Puh_id, catalogueIndex), model_(model) {
  // No motor exists yet at this point. The object becomes usable when the concrete class's
  // constructor calls Start.
  FMaxCurrent = 0;
  FRatedWatts = 0;
}

// Frees the motor while the other members of the fan still exist, instead of leaving it to the
// order in which members are destroyed.
TPuhSiipi::~TPuhSiipi() { FMotor.reset(); }

// Loads the model into the fan's fields and ends with a motor fitted and an operating point set.
// The order matters: SetMotor reaches SetSpeed, MaxPressure and Set_qv, which read the reference
// speed and flow bounds and divide by FArea, so all of these must be in place before it is called.
void TPuhSiipi::Start() {
  FRpm = model_.n_ref;
  Fn_snd = model_.n_snd;
  // With the speed equal to the reference speed, ToRefFlow returns a flow unchanged until SetMotor
  // puts in the motor's own speed.
  FSpeed = model_.n_ref;
  FD = model_.D;
  FBladeAngle = model_.BladeAngle;
  if (model_.Spectrum != nullptr)
    for (int i = 0; i < 8; ++i) FRatedSpectrum[i] = model_.Spectrum[i];
  // A fixed motor id wins over the offset. With the offset 10 of kAxt_914_5_33, a fan of kind k
  // gets motor k - 10. SetMotor returns to this id when it is given -1.
  FDefaultMotorId = model_.FixedMotorId != 0 ? model_.FixedMotorId : FKind - model_.MotorIdOffset;
  Fq_ref_min = model_.q_ref_min;
  Fq_ref_max = model_.q_ref_max;
  SetUp();
  SetMotor(FDefaultMotorId);
  // The iteration worked out the efficiency at the speed its last round started from; this brings
  // it to the speed the fan ended at.
  FEfficiency = Efficiency();
}

// Converts a flow at the present FSpeed to the reference speed and enforces the fit's range with a
// margin of 2 %. For kAxt_914_5_32 at 715 rpm, 7 m3/s becomes 9.203 and passes, since the limit is
// 9.2 x 1.02 = 9.384, while 3.7 becomes 4.864, below 4.9, and raises. FSpeed must not be zero.
double TPuhSiipi::ToRefFlow(double q) const {
  const double qRef = static_cast<double>(static_cast<long double>(FRpm) / FSpeed * q);
  if (qRef / Fq_ref_min < 0.98) throw EPuhException(ErrPuhFlowTooSmall);
  if (qRef / Fq_ref_max > 1.02) throw EPuhException(ErrPuhFlowTooLarge);
  return qRef;
}

// Gives the total pressure at reference speed and 1.2 kg/m3, not at the present speed;
// IterateSpeed does that scaling. A negative value of the fit becomes zero, and the dynamic
// pressure then takes over as the lower bound there.
double TPuhSiipi::ImpellerPressure(double qV) const {
  const double p = EvalCurveFitExtended(model_.PressureFit, ToRefFlow(qV));
  return p < 0 ? 0.0 : p;
}

// Reads Fqv and FSpeed rather than taking arguments, so both must already describe the point
// wanted. It raises the same flow errors as ToRefFlow.
double TPuhSiipi::Efficiency() { return EvalCurveFitExtended(model_.EfficiencyFit, ToRefFlow(Fqv)); }

void TPuhSiipi::SetSpeed(double n) {
  FSpeed = n;
  const double r = n / FRpm;
  Fqv_min = r * Fq_ref_min;
  Fqv_max = r * Fq_ref_max;
  Fps_max = MaxPressure();
}

void TPuhSiipi::SetMotor(int32_t motorId) {
  // The new motor is made before the present one is freed, so an unknown
  // motor id leaves the fan with the motor it had.
  std::unique_ptr<TIECMoottori> motor = CreateMotor(motorId == -1 ? FDefaultMotorId : motorId);
  // From here on the fan has the new motor, and an error raised by the steps below does not bring
  // the old one back.
  FMotor = std::move(motor);
  FT_max = static_cast<float>(FMotor->MaxAirT);
  FT_min = static_cast<float>(FMotor->MinAirT);
  FD04 = FMotor->FanFigure;
  FMaxCurrent = FMotor->I_max;
  FAllowedNetworks = FMotor->AllowedNetworks;
  // Sets the flow bounds for the new motor's speed, which the starting flow on the next line is
  // taken from.
  SetSpeed(FMotor->RPM);
  // Starts at 80 % of the way through the flow range: for kAxt_914_5_32 at 940 rpm that is 5 + 0.8
  // x 4.2 = 8.36 m3/s. Set_qv then finds the speed at that flow, and the bounds move with it.
  Set_qv(Fqv_min + 0.8 * (Fqv_max - Fqv_min));
}

// Makes qV the operating point: clears the noted errors, lets IterateSpeed find the speed at which
// impeller and motor agree, and then derives the bounds from that speed. It raises if the flow
// leaves the fit's range at a speed tried, or if the speed does not settle.
void TPuhSiipi::Set_qv(double qV) {
  FVirheet.Clear();
  // The speed iteration reads only the speed itself; the flow bounds and the
  // maximum pressure that follow from a speed are made once it has ended,
  // also when it raises, as if every speed it tried had set them.
  FSpeed = FMotor->RPM;
  try {
    IterateSpeed(qV);
  } catch (...) {
    // Makes the bounds match the last speed tried before the error goes on to the caller. Fqv
    // already holds the refused flow by then, and the motor has not been given a new load.
    SetSpeed(FSpeed);
    throw;
  }
  // Takes the speed from the motor after SetLoad, so that fan and motor agree on it.
  SetSpeed(FMotor->RPM);
}

// Fills in the flow, pressure and efficiency fields for qV and moves FSpeed until the motor's
// answer agrees with it. It leaves the flow bounds alone, so it has to be called through Set_qv.
void TPuhSiipi::IterateSpeed(double qV) {
  FMassFlowGiven = 0;
  Fqv = qV;
  Fqm = FRho * qV;
  Fv = qV / FArea;
  // Depends on flow and density but not on speed, so it is computed once, ahead of the rounds. At
  // 1.2 kg/m3 and 10 m/s it is 60 Pa.
  Fpd = FRho / 2 * Fv * Fv;
  // The speed is about to change, so a spectrum made earlier no longer applies until SoundAtSpeed
  // runs again.
  FSpectrumValid = 0;

  double P = 0;
  bool settled = false;
  FSpeedRounds = 0;
  for (int32_t round = 0; round < PlainRounds + DampedRounds && !settled; ++round) {
    FSpeedRounds = round + 1;
    double f;
    {
      // In curve mode CurvePressure reads the impeller's curve. Without it the call would go to
      // Set_qv and from there back into this method without end.
      TCurveModeOn curveMode(*this);
      f = CurvePressure(qV);
    }
    // Pressure goes with the square of the speed: at r = 0.95, a curve value of 300 Pa and 1.2
    // kg/m3, the total pressure is 270.75 Pa.
    const double r = FSpeed / FRpm;
    double pt = r * r * f * FRho / 1.2;
    if (Fpd > pt) pt = Fpd;
    Fpt = pt;
    Fps = pt - Fpd;
    // The static pressure converted to 1.2 kg/m3, which CurvePressure returns outside curve mode.
    // At a density of 1.1, 220 Pa becomes 240 Pa.
    Fps_ref = 1.2 / FRho * (pt - Fpd);
    // Has to come before FSpeed changes below, so that pressure and efficiency in P belong to the
    // same speed.
    FEfficiency = Efficiency();
    const double e = FSpeed;
    P = qV * pt / FEfficiency;
    const double answer = FMotor->Speed(P);
    // The change is measured against the speed this round used. From 940 rpm an answer of 931
    // settles, at 0.96 %, and 930 does not, at 1.06 %.
    settled = std::fabs(answer - e) / e < 0.01;
    // A settled round takes the motor's answer in full, even among the damped ones. An unsettled
    // damped round goes halfway: 940 tried and 900 answered gives 920 for the next.
    FSpeed = settled || round < PlainRounds ? answer : (e + answer) / 2;
  }
  if (!settled) throw EPuhException(ErrPuhSpeedNotSettled);
  // Reached only when the speed has settled, so the motor is never loaded with the power of an
  // abandoned iteration.
  FMotor->SetLoad(P);
}

// Has two meanings. In curve mode it returns the total pressure at reference speed and changes
// nothing; otherwise it makes qV the operating point and returns the static pressure at the speed
// found, for 1.2 kg/m3.
double TPuhSiipi::CurvePressure(double qV) {
  if (FCurveMode) return ImpellerPressure(qV);
  Set_qv(qV);
  return Fps_ref;
}

// Called for its effect: CurvePressure moves the fan to qV, and Fps is then the static pressure at
// the actual density, where the value it returns is for 1.2 kg/m3. The fan stays at qV afterwards.
double TPuhSiipi::PressureAt(double qV) {
  CurvePressure(qV);
  return Fps;
}

// Returns the static pressure at the lowest flow for the present speed and density. The impeller's
// pressure there is evaluated at reference speed and kept until Fq_ref_min or FRpm changes, so the
// frequent calls from SetSpeed need only the scaling.
double TPuhSiipi::MaxPressure() {
  const double n = FSpeed;
  if (FLowFlowPressureFlow != Fq_ref_min || FLowFlowPressureRpm != FRpm) {
    // Lends the fan its reference speed, so that Fq_ref_min goes into the fit unscaled. The
    // present speed must be put back on both ways out.
    FSpeed = FRpm;
    try {
      TCurveModeOn curveMode(*this);
      FLowFlowPressure = CurvePressure(Fq_ref_min);
    } catch (...) {
      FSpeed = n;
      throw;
    }
    FSpeed = n;
    // The keys are stored after the evaluation has succeeded, so a failed one is tried again at
    // the next call.
    FLowFlowPressureFlow = Fq_ref_min;
    FLowFlowPressureRpm = FRpm;
  }
  const double a = FLowFlowPressure;
  const double r = n / FRpm;
  const double lowFlowVelocity = r * Fq_ref_min / FArea;
  // The 0.6 is half of 1.2 kg/m3, so the subtracted term is the dynamic pressure at the low flow.
  // Both terms go with the square of the speed, and the density is applied at the return. At half
  // speed a low-flow pressure of 333.3 Pa counts as 83.3 Pa.
  const double c = r * r * a - 0.6 * lowFlowVelocity * lowFlowVelocity;
  FpCurveMin = c;
  return FRho / 1.2 * c;
}

// The change in sound level from the speed Fn_snd to n, zero when they are equal. Half the speed
// gives 55 x log10(0.5), about -16.6 dB.
float TPuhSiipi::SoundStep(double n) const {
  return static_cast<float>(55 * Log10(n / Fn_snd));
}

// Starts from the rated values each time, so repeated calls do not add up. The total gets the same
// shift as the bands instead of being summed from them.
void TPuhSiipi::SoundAtSpeed() {
  const float x = SoundStep(FSpeed);
  for (int i = 0; i < 8; ++i) FSpectrum[i] = FRatedSpectrum[i] + x;
  FSpectrumTotal = FLW + x;
  FSpectrumValid = 1;
}

// Converts the motor's input power to 1.2 kg/m3: 1100 W at a density of 1.1 becomes 1200 W.
// InputWatts gives the power without this conversion.
float TPuhSiipi::RatedWatts() {
  FRatedWatts = static_cast<float>(FMotor->P_in * 1.2 / FRho);
  return FRatedWatts;
}

float TPuhSiipi::InputWatts() { return static_cast<float>(FMotor->P_in); }

void TPuhSiipi::SetVerkko(uint8_t network) {
  // Zero stands for the fan's default network, so FNetwork records the network actually chosen.
  if (network == 0) network = FDefaultNetwork;
  // The motor is told first, so FNetwork keeps its old value if the motor raises. This method does
  // not work out the operating point again.
  FMotor->SetVerkko(network);
  FNetwork = network;
}

double TPuhSiipi::LossCoefficient() { return model_.LossCoefficient; }

void TPuhSiipi::LossCoefficientText(std::string& text) {
  if (model_.LossText != 0)
    text = TextByNumber(model_.LossText);
  else
    text.clear();
}

// Checks the point that Set_qv left behind, so it has to run after it. The base class's checks
// come first, and an error raised there skips the ones here.
void TPuhSiipi::CheckLimits() {
  TPuhallin::CheckLimits();
  // A motor outside its load range is noted, not raised: the check runs at
  // every operating point a rating tries.
  if (const int32_t error = FMotor->LoadError(static_cast<float>(FT), static_cast<float>(FRho))) {
    FVirheet.Add(error);
  }
  // Worked out again with the density of the moment, as MaxPressure depends on FRho as well as on
  // the speed.
  Fps_max = MaxPressure();
  if (Fps > Fps_max) throw EKDGeneralError(302);
}

// ---- the sound rules of two impellers ----

float TPuhSiipiAxt_914_5_32_base::SoundStep(double n) const {
  // Adds a fixed correction by speed range, so the level jumps at 690 and 800 rpm. With Fn_snd at
  // 715, 800 rpm gives 2.68 + 0.62 = 3.30 dB, and 715 rpm itself gives 0.32 instead of zero.
  if (n >= 800) return static_cast<float>(55 * Log10(n / Fn_snd) + 0.62);
  if (n >= 690) return static_cast<float>(55 * Log10(n / Fn_snd) + 0.32);
  return TPuhSiipi::SoundStep(n);
}

// Lowers the plain step by 0.5 dB from 400 up to 500 rpm and by 1.5 dB below 400. With Fn_snd at
// 715, 450 rpm gives -11.06 - 0.5 = -11.56 dB.
float TPuhSiipiMW_911_4_4_43_1W::SoundStep(double n) const {
  const float x = TPuhSiipi::SoundStep(n);
  if (n >= 500) return x;
  if (n >= 400) return x - 0.5F;
  return x - 1.5F;
}

// ---- the impeller classes ----

#define KD_SIIPI_CTOR(cls, base, model)                                              \
  cls::cls(int32_t Puh_id, int32_t catalogueIndex) : base(Puh_id, catalogueIndex, model) { \
    Start();                                                                         \
  }
// Each line ties a class to its row of the model table, and the second argument has to be its
// direct base. Start runs in the concrete constructor's body, when the base parts are complete, so
// virtual calls made from it reach that class's overrides.
KD_SIIPI_CTOR(TPuhSiipiAxt_914_5_32, TPuhSiipiAxt_914_5_32_base, kAxt_914_5_32)
KD_SIIPI_CTOR(TPuhSiipi_WMax_Axt_914_5_32, TPuhSiipiAxt_914_5_32_base, kWMax_Axt_914_5_32)
KD_SIIPI_CTOR(TPuhSiipiAxt_914_5_33, TPuhSiipiAxt_914_5_xx, kAxt_914_5_33)
KD_SIIPI_CTOR(TPuhSiipiAxt_914_5_34, TPuhSiipiAxt_914_5_xx, kAxt_914_5_34)
KD_SIIPI_CTOR(TPuhSiipiAxt_1240_5_29, TPuhSiipi, kAxt_1240_5_29)
KD_SIIPI_CTOR(TPuhSiipiAxt_1240_5_32, TPuhSiipiAxt_1240_5_32_base, kAxt_1240_5_32)
KD_SIIPI_CTOR(TPuhSiipi_WMax_Axt_1240_5_32, TPuhSiipiAxt_1240_5_32_base, kWMax_Axt_1240_5_32)
KD_SIIPI_CTOR(TPuhSiipi_WMax_MW_1240_6_6_45_7X_950, TPuhSiipiXXX_Ksii_ritila_04,
              kWMax_MW_1240_6_6_45_7X_950)
KD_SIIPI_CTOR(TPuhSiipi_WMax_MW_1240_6_6_45_7X_720, TPuhSiipiXXX_Ksii_ritila_04,
              kWMax_MW_1240_6_6_45_7X_720)
KD_SIIPI_CTOR(TPuhSiipiAxt_1965_6_29, TPuhSiipi, kAxt_1965_6_29)
KD_SIIPI_CTOR(TPuhSiipiAxt_1965_6_30, TPuhSiipi, kAxt_1965_6_30)
KD_SIIPI_CTOR(TPuhSiipiAxt_1965_6_31, TPuhSiipi, kAxt_1965_6_31)
KD_SIIPI_CTOR(TPuhSiipiAxt_1965_6_32, TPuhSiipi, kAxt_1965_6_32)
KD_SIIPI_CTOR(TPuhSiipiMultifan_560_5GL_30, TPuhSiipi, kMultifan_560_5GL_30)
KD_SIIPI_CTOR(TPuhSiipiMultifan_630_5_37, TPuhSiipi, kMultifan_630_5_37)
KD_SIIPI_CTOR(TPuhSiipiUTQMultifan_630_5_37, TPuhSiipi, kUTQMultifan_630_5_37)
KD_SIIPI_CTOR(TPuhSiipiMultifan_710_5_40, TPuhSiipi, kMultifan_710_5_40)
KD_SIIPI_CTOR(TPuhSiipiNicotra_N4_305_28, TPuhSiipiXXX_Ksii_ritila_04, kNicotra_N4_305_28)
KD_SIIPI_CTOR(TPuhSiipiNicotra_N4_305_40, TPuhSiipiXXX_Ksii_ritila_04, kNicotra_N4_305_40)
KD_SIIPI_CTOR(TPuhSiipiNicotra_N4_406_22, TPuhSiipiXXX_Ksii_ritila_04, kNicotra_N4_406_22)
KD_SIIPI_CTOR(TPuhSiipiNicotra_N4_406_32, TPuhSiipiXXX_Ksii_ritila_04, kNicotra_N4_406_32)
KD_SIIPI_CTOR(TPuhSiipiMultifan_552_5_30, TPuhSiipi, kMultifan_552_5_30)
KD_SIIPI_CTOR(TPuhSiipiMultifan_552_5_37, TPuhSiipi, kMultifan_552_5_37)
KD_SIIPI_CTOR(TPuhSiipiMultifan_552_5_45, TPuhSiipi, kMultifan_552_5_45)
KD_SIIPI_CTOR(TPuhSiipiMultiFan_625_5_30, TPuhSiipi, kMultiFan_625_5_30)
KD_SIIPI_CTOR(TPuhSiipiMultiFan_625_5_37, TPuhSiipi, kMultiFan_625_5_37)
KD_SIIPI_CTOR(TPuhSiipiMultiFan_625_5_45, TPuhSiipi, kMultiFan_625_5_45)
KD_SIIPI_CTOR(TPuhSiipiMultiFan_704_5_30, TPuhSiipi, kMultiFan_704_5_30)
KD_SIIPI_CTOR(TPuhSiipiMultiFan_704_5_37, TPuhSiipi, kMultiFan_704_5_37)
KD_SIIPI_CTOR(TPuhSiipiMultiFan_704_5_40, TPuhSiipi, kMultiFan_704_5_40)
KD_SIIPI_CTOR(TPuhSiipiMultiFan_704_5_45, TPuhSiipi, kMultiFan_704_5_45)
KD_SIIPI_CTOR(TPuhSiipiMultiFan_794_6_30, TPuhSiipi, kMultiFan_794_6_30)
KD_SIIPI_CTOR(TPuhSiipiMultiFan_794_6_33, TPuhSiipi, kMultiFan_794_6_33)
KD_SIIPI_CTOR(TPuhSiipiMultiFan_794_6_35, TPuhSiipi, kMultiFan_794_6_35)
KD_SIIPI_CTOR(TPuhSiipiMultiFan_794_6_40, TPuhSiipi, kMultiFan_794_6_40)
KD_SIIPI_CTOR(TPuhSiipiMW_911_4_4_43_1W, TPuhSiipi, kMW_911_4_4_43_1W)
#undef KD_SIIPI_CTOR

// ---- CreateFan's table ----

// Anchor that the link options name so that the table below is linked in.
extern "C" {
// A const at namespace scope is local to its file in C++ unless it is declared extern, and the
// linker could then not find it by name. The C linkage keeps that name undecorated.
extern const int KdFanUnit_PPuhIEC;
const int KdFanUnit_PPuhIEC = 0;
}

namespace {

// Turns the class name itself into the registered text, so renaming a class also changes the name
// it is registered under.
#define KD_SIIPI_ENTRY(cls) {#cls, NewFanOfClass<cls>}
// The registrars are built during static initialisation. A new impeller needs a model row, a
// constructor line and an entry here; without the entry it compiles but is not registered.
const TFanClassRegistrar kSiipiClasses[] = {
    KD_SIIPI_ENTRY(TPuhSiipiAxt_914_5_32),
    KD_SIIPI_ENTRY(TPuhSiipi_WMax_Axt_914_5_32),
    KD_SIIPI_ENTRY(TPuhSiipiAxt_914_5_33),
    KD_SIIPI_ENTRY(TPuhSiipiAxt_914_5_34),
    KD_SIIPI_ENTRY(TPuhSiipiAxt_1240_5_29),
    KD_SIIPI_ENTRY(TPuhSiipiAxt_1240_5_32),
    KD_SIIPI_ENTRY(TPuhSiipi_WMax_Axt_1240_5_32),
    KD_SIIPI_ENTRY(TPuhSiipi_WMax_MW_1240_6_6_45_7X_950),
    KD_SIIPI_ENTRY(TPuhSiipi_WMax_MW_1240_6_6_45_7X_720),
    KD_SIIPI_ENTRY(TPuhSiipiAxt_1965_6_29),
    KD_SIIPI_ENTRY(TPuhSiipiAxt_1965_6_30),
    KD_SIIPI_ENTRY(TPuhSiipiAxt_1965_6_31),
    KD_SIIPI_ENTRY(TPuhSiipiAxt_1965_6_32),
    KD_SIIPI_ENTRY(TPuhSiipiMultifan_560_5GL_30),
    KD_SIIPI_ENTRY(TPuhSiipiMultifan_630_5_37),
    KD_SIIPI_ENTRY(TPuhSiipiUTQMultifan_630_5_37),
    KD_SIIPI_ENTRY(TPuhSiipiMultifan_710_5_40),
    KD_SIIPI_ENTRY(TPuhSiipiNicotra_N4_305_28),
    KD_SIIPI_ENTRY(TPuhSiipiNicotra_N4_305_40),
    KD_SIIPI_ENTRY(TPuhSiipiNicotra_N4_406_22),
    KD_SIIPI_ENTRY(TPuhSiipiNicotra_N4_406_32),
    KD_SIIPI_ENTRY(TPuhSiipiMultifan_552_5_30),
    KD_SIIPI_ENTRY(TPuhSiipiMultifan_552_5_37),
    KD_SIIPI_ENTRY(TPuhSiipiMultifan_552_5_45),
    KD_SIIPI_ENTRY(TPuhSiipiMultiFan_625_5_30),
    KD_SIIPI_ENTRY(TPuhSiipiMultiFan_625_5_37),
    KD_SIIPI_ENTRY(TPuhSiipiMultiFan_625_5_45),
    KD_SIIPI_ENTRY(TPuhSiipiMultiFan_704_5_30),
    KD_SIIPI_ENTRY(TPuhSiipiMultiFan_704_5_37),
    KD_SIIPI_ENTRY(TPuhSiipiMultiFan_704_5_40),
    KD_SIIPI_ENTRY(TPuhSiipiMultiFan_704_5_45),
    KD_SIIPI_ENTRY(TPuhSiipiMultiFan_794_6_30),
    KD_SIIPI_ENTRY(TPuhSiipiMultiFan_794_6_33),
    KD_SIIPI_ENTRY(TPuhSiipiMultiFan_794_6_35),
    KD_SIIPI_ENTRY(TPuhSiipiMultiFan_794_6_40),
    KD_SIIPI_ENTRY(TPuhSiipiMW_911_4_4_43_1W),
};
#undef KD_SIIPI_ENTRY

}  // namespace
