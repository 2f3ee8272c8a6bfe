/*
 * Selects liquid distributors for a refrigerant, a circuit count and a load. Reset stores the
 * inputs, settles the pressure-drop limits and gets a selector for the refrigerant, whose SetState
 * must run before Dp is asked for. It then rates each nozzle type, keeps those within a widened
 * window, builds their texts from the distributor table and marks one row as selected. Negative
 * capacities and pressure drops serve as error codes along this path. SetLoad repeats Reset with
 * the stored inputs, while the copy and record functions carry a finished list over without
 * calculating it again.
 */
#include "PLiqDist.h"

#include <cmath>

#include "PProc.h"
#include "PTypes.h"

namespace {

const char* const kNozzleTexts[kNozzleTypeCount] = {"4", "5", "6", "8", "10"};

// Distributor table: circuits 2 to 26 by nozzle type 0 to 4, each cell the
// size code and the item ("" where there is none).
const TDistributorCell kDistributorTable[25][kNozzleTypeCount] = {
    /*  2 */ {{1, "16204"}, {1, "6361"}, {2, "6411"}, {4, "6544"}, {4, ""}},
    /*  3 */ {{1, "68759"}, {1, "6379"}, {2, "6429"}, {4, "6551"}, {4, ""}},
    /*  4 */ {{1, "68767"}, {2, "6387"}, {3, "6437"}, {6, "6569"}, {5, ""}},
    /*  5 */ {{1, "68775"}, {2, "6395"}, {3, "6445"}, {6, "6577"}, {5, ""}},
    /*  6 */ {{2, "68783"}, {3, "6403"}, {4, "6452"}, {6, "6585"}, {5, ""}},
    /*  7 */ {{3, "68791"}, {4, "44271"}, {4, "6460"}, {6, "6593"}, {6, ""}},
    /*  8 */ {{4, "68510"}, {4, "90969"}, {4, "6478"}, {6, "6601"}, {6, ""}},
    /*  9 */ {{4, ""}, {4, "16279"}, {5, "6486"}, {6, "6619"}, {6, ""}},
    /* 10 */ {{4, "68528"}, {4, "90977"}, {5, "6494"}, {6, "6627"}, {7, ""}},
    /* 11 */ {{4, "9651"}, {4, "44289"}, {5, "211755"}, {6, "6635"}, {7, ""}},
    /* 12 */ {{4, ""}, {5, "57307"}, {5, "6502"}, {6, "6643"}, {7, ""}},
    /* 13 */ {{4, "68536"}, {5, "16287"}, {6, "16295"}, {7, "9662"}, {0, ""}},
    /* 14 */ {{5, ""}, {5, "44297"}, {6, "91066"}, {7, "34470"}, {0, ""}},
    /* 15 */ {{5, ""}, {5, "44305"}, {6, "6510"}, {7, "6650"}, {0, ""}},
    /* 16 */ {{7, "68544"}, {7, "9670"}, {6, "17897"}, {7, "6668"}, {0, ""}},
    /* 17 */ {{5, ""}, {6, ""}, {7, ""}, {8, ""}, {0, ""}},
    /* 18 */ {{7, "68676"}, {6, ""}, {7, "9704"}, {8, "6676"}, {0, ""}},
    /* 19 */ {{5, "9652"}, {6, "9653"}, {7, "211748"}, {8, ""}, {0, ""}},
    /* 20 */ {{5, ""}, {6, "44362"}, {7, "6528"}, {8, ""}, {0, ""}},
    /* 21 */ {{0, ""}, {7, ""}, {8, ""}, {0, ""}, {0, ""}},
    /* 22 */ {{0, ""}, {7, ""}, {8, "44388"}, {0, ""}, {0, ""}},
    /* 23 */ {{0, ""}, {7, ""}, {8, ""}, {0, ""}, {0, ""}},
    /* 24 */ {{0, ""}, {7, ""}, {8, "6536"}, {0, ""}, {0, ""}},
    /* 25 */ {{0, ""}, {7, ""}, {8, "211730"}, {0, ""}, {0, ""}},
    /* 26 */ {{7, "9654"}, {7, "44370"}, {0, ""}, {0, ""}, {0, ""}},
};

// Nominal capacities of the form C * e^(k * x) by nozzle type.
struct TExpCoef {
  double C;
  double k;
};

bool InRange(double t, double lo, double hi) { return t >= lo && t <= hi; }

// Gives the nominal capacity in kW, or -999 for a type outside the table. For R22 and type 0 it is
// 1.2025 at 0 °C and about 0.89 at -10 °C.
double ExpForm(const TExpCoef (&coef)[kNozzleTypeCount], int32_t type, double x) {
  if (type < 0 || type >= kNozzleTypeCount) return -999.0;
  return coef[type].C * std::exp(coef[type].k * x);
}

}  // namespace

// Floating-point fields are compared exactly, so rows calculated from slightly different inputs
// count as different.
bool operator==(const TDistributorRow& a, const TDistributorRow& b) {
  return a.Version == b.Version && a.NozzleType == b.NozzleType && a.LoadFactor == b.LoadFactor &&
         a.Dp == b.Dp && a.SizeText == b.SizeText && a.Item == b.Item && a.Code == b.Code &&
         a.Designation == b.Designation;
}

std::string NozzleText(int32_t nozzleType) {
  if (nozzleType < 0 || nozzleType >= kNozzleTypeCount) return {};
  return kNozzleTexts[nozzleType];
}

int32_t DistributorSize(int32_t sizeCode, int32_t nozzleType) {
  switch (sizeCode) {
    case 1:
    case 2:
    case 3:
      return 12;
    case 4:
    case 5:
      return 16;
    case 6:
      // The one size code whose result depends on the nozzle: 16 for types 0 and 1, 22 for the
      // larger ones.
      return (nozzleType == 0 || nozzleType == 1) ? 16 : 22;
    case 7:
    case 8:
      return 22;
    default:
      return 0;
  }
}

// On false the cell is left untouched. True means just that the indices are valid: the cell may
// still hold size code 0 or an empty item.
bool DistributorCell(int32_t circuits, int32_t nozzleType, TDistributorCell* cell) {
  if (circuits < 2 || circuits > 26 || nozzleType < 0 || nozzleType >= kNozzleTypeCount) {
    return false;
  }
  *cell = kDistributorTable[circuits - 2][nozzleType];
  return true;
}

// Limits in Pa, chosen by evaporating temperature in K; 257.15 is -16 °C and 273.15 is 0 °C. At
// -10 °C the minimum is 70000 for each refrigerant listed. At 5 °C it stays 70000 for R717 and
// R744 but is 100000 for the last group.
void Def_dp_limits(uint8_t refrigerant, double T_0, double* dp_min, double* dp_max) {
  switch (refrigerant) {
    case 19:  // R717
      *dp_min = T_0 <= 257.15 ? 100000.0 : 70000.0;
      *dp_max = 180000.0;
      return;
    case 20:  // R744
      *dp_min = 70000.0;
      *dp_max = 200000.0;
      return;
    case 13:
    case 14:
    case 15:
    case 17:
    case 18:
    case 21:
      *dp_min = (T_0 > 257.15 && T_0 <= 273.15) ? 70000.0 : 100000.0;
      *dp_max = 200000.0;
      return;
    default:
      throw EInternalError(
          "KD - Internal error 1 in TLiquidDistributorList.Def_dp_limits() in module PLiqDist");
  }
}

// ---------------------------------------------------------------- selectors

void TDistrSel1::SetState(uint8_t refrigerant, double loadFactor, double T_l, double T_0_,
                          double Q_c_) {
  // The sign is dropped, so either convention for the load gives the same result, and W become kW
  // to match the nominal capacities.
  Q_c = std::fabs(Q_c_) * 0.001;
  T_0 = T_0_;
  t_0 = T_0_ - 273.15;
  t_0_2 = t_0 * t_0;
  t_0_3 = t_0_2 * t_0;
  const double t_l = T_l - 273.15;
  // Correction for the liquid temperature: about 1 at 35.5 °C and higher for warmer liquid, which
  // raises the pressure drop.
  double m = 0.3918 * std::exp(0.0264 * t_l);
  if (refrigerant == 20) {  // R744
    const double t_0_4 = t_0_3 * t_0;
    const double A = 2.25503e-4 - 1.50316e-6 * t_0 - 4.23996e-7 * t_0_2 - 1.232e-8 * t_0_3 -
                     1.01713e-10 * t_0_4;
    const double B = 0.0413529 + 0.00179782 * t_0 + 5.04864e-5 * t_0_2 + 5.02488e-7 * t_0_3;
    const double C = 0.0844656 - 0.035665 * t_0 - 9.52318e-4 * t_0_2 - 9.13721e-6 * t_0_3;
    // For R744 the exponential is replaced by a quadratic in the liquid temperature, whose
    // coefficients themselves depend on the evaporating temperature.
    m = A * t_l * t_l + B * t_l + C;
  }
  // Load factor and liquid correction are merged into one multiplier for the load ratio in Dp. A
  // load factor of 0.25 halves it.
  k = std::sqrt(loadFactor) * m;
}

double TDistrSel1::Dp(int32_t nozzleType) const {
  const double P = P_nom_kW(nozzleType);
  // Passes the error code on unchanged, which also keeps it out of the division below.
  if (P < 0.0) return P;
  const double b = Q_c / P * k;
  // The result is linear up to the nominal load and exponential from there on. A ratio of 0.5
  // gives 50000 Pa and 2 gives about 284000 Pa. At 1 the exponential yields about 99800 Pa, so the
  // two parts nearly meet.
  return 100000.0 * (b >= 1.0 ? 0.351 * std::exp(1.0454 * b) : b);
}

// SetState does not keep the load factor or liquid temperature, so the derived values are copied
// as they are. A field added to SetState must be added here too, or clones would lack it.
void TDistrSel1::CopyStateTo(TDistrSel1& other) const {
  other.Refrigerant = Refrigerant;
  other.Q_c = Q_c;
  other.T_0 = T_0;
  other.t_0 = t_0;
  other.t_0_2 = t_0_2;
  other.t_0_3 = t_0_3;
  other.k = k;
}

double DistrSel_R22::P_nom_kW(int32_t type) const {
  static const TExpCoef kCoef[kNozzleTypeCount] = {
      {1.2025, 0.03013}, {1.8981, 0.030155}, {3.8964, 0.030132},
      {10.738, 0.030128}, {22.026, 0.030107}};
  // Outside this range, whose ends are included, the regression is not used and Dp hands the -999
  // to its caller.
  if (!InRange(t_0, -60.0, 10.0)) return -999.0;
  return ExpForm(kCoef, type, t_0);
}

double DistrSel_R404A::P_nom_kW(int32_t type) const {
  static const TExpCoef kCoef[kNozzleTypeCount] = {
      {0.831376, 0.032457}, {1.311563, 0.032447}, {2.693108, 0.032429},
      {7.421638, 0.032423}, {15.237195, 0.032425}};
  if (!InRange(t_0, -60.0, 10.0)) return -999.0;
  return ExpForm(kCoef, type, t_0);
}

double DistrSel_R407C::P_nom_kW(int32_t type) const {
  // The exponent of this selector is the evaporating temperature in K.
  static const TExpCoef kCoef[kNozzleTypeCount] = {
      {0.0002280379, 0.03097618}, {0.0003603886, 0.03096964}, {0.0007241448, 0.03105006},
      {0.002020237, 0.03100364}, {0.00415565, 0.03099598}};
  if (!InRange(t_0, -55.0, 10.0)) return -999.0;
  // Takes T_0 in K although the range check is in °C. At 273.15 K type 0 gives about 1.08 kW; with
  // t_0 these coefficients would give almost nothing.
  return ExpForm(kCoef, type, T_0);
}

double DistrSel_R717::P_nom_kW(int32_t type) const {
  static const TExpCoef kCoef[kNozzleTypeCount] = {
      {0.0, 0.0}, {6.470327, 0.033143}, {13.282244, 0.033141},
      {36.601772, 0.033139}, {75.137, 0.033138}};
  if (!InRange(t_0, -60.0, 10.0)) return -999.0;
  // Returns before the zero coefficients of type 0 can give a zero capacity, by which Dp would
  // divide.
  if (type == 0) return -1000.0;  // no nozzle of type 0 for ammonia
  return ExpForm(kCoef, type, t_0);
}

double DistrSel_R744::P_nom_kW(int32_t type) const {
  static const TExpCoef kCoef[kNozzleTypeCount] = {
      {2.26014, 0.0292656}, {3.57379, 0.0292041}, {7.35637, 0.0291098},
      {20.3078, 0.0289829}, {41.6817, 0.0288971}};
  if (!InRange(t_0, -50.0, 5.0)) return -999.0;
  return ExpForm(kCoef, type, t_0);
}

double DistrSel_R134a::P_nom_kW(int32_t type) const {
  // P = c3 t^3 + c2 t^2 + c1 t + c0
  static const double kCoef[kNozzleTypeCount][4] = {
      {3.4747e-6, 4.5346e-4, 0.029437, 0.8618},
      {4.9924e-6, 6.7878e-4, 0.046316, 1.3755},
      {1.0278e-5, 0.0013901, 0.09499, 2.8246},
      {2.8348e-5, 0.0038235, 0.26159, 7.7854},
      {5.8285e-5, 0.0078509, 0.537, 15.983}};
  if (!InRange(t_0, -30.0, 10.0)) return -999.0;
  // Checked here because this selector indexes its table directly and does not go through ExpForm.
  if (type < 0 || type >= kNozzleTypeCount) return -999.0;
  const double* c = kCoef[type];
  // At 0 °C the last coefficient alone remains, 0.8618 kW for type 0.
  return c[0] * t_0_3 + c[1] * t_0_2 + c[2] * t_0 + c[3];
}

// The refrigerant number goes through the constructor because one class can serve several:
// DistrSel_R404A is made for both 13 and 21. The clone keeps the concrete class behind the base
// pointer.
#define KD_DISTRSEL_CLONE(Class)                              \
  std::unique_ptr<TDistrSel1> Class::Clone() const {          \
    auto copy = std::make_unique<Class>(Refrigerant);         \
    CopyStateTo(*copy);                                       \
    return copy;                                              \
  }
KD_DISTRSEL_CLONE(DistrSel_R22)
KD_DISTRSEL_CLONE(DistrSel_R404A)
KD_DISTRSEL_CLONE(DistrSel_R134a)
KD_DISTRSEL_CLONE(DistrSel_R407C)
KD_DISTRSEL_CLONE(DistrSel_R717)
KD_DISTRSEL_CLONE(DistrSel_R744)
#undef KD_DISTRSEL_CLONE

std::unique_ptr<TDistrSel1> CreateDistrSel(uint8_t refrigerant) {
  switch (refrigerant) {
    case 13:
    case 21:
      return std::make_unique<DistrSel_R404A>(refrigerant);
    case 14:
      return std::make_unique<DistrSel_R134a>(refrigerant);
    case 15:
      return std::make_unique<DistrSel_R22>(refrigerant);
    case 17:
      return std::make_unique<DistrSel_R407C>(refrigerant);
    case 19:
      return std::make_unique<DistrSel_R717>(refrigerant);
    case 20:
      return std::make_unique<DistrSel_R744>(refrigerant);
    default:
      throw EInternalError(
          "KD - Internal error 1 in TLiquidDistributorList.Reset() in module PLiqDist");
  }
}

// ------------------------------------------------------------------- list

void TLiquidDistributorList::Clear() {
  Rows.clear();
  Selected = -1;
}

// The pointer refers into Rows and becomes invalid when the list is reset or refilled. It is null
// when nothing is selected, and also when an index loaded from a record lies outside the rows.
const TDistributorRow* TLiquidDistributorList::SelectedRow() const {
  if (Selected < 0 || Selected >= RowCount()) return nullptr;
  return &Rows[static_cast<size_t>(Selected)];
}

void TLiquidDistributorList::Reset(uint8_t refrigerant, int32_t circuits, double T_l_, double Q_,
                                   double T_0_, double loadFactor, double dp_min, double dp_max) {
  // Set before anything that can throw, so a failed Reset leaves an empty list with no result
  // instead of the former rows.
  Status = kDistributorNone;
  Clear();
  PrevRefrigerant = Refrigerant;
  Refrigerant = refrigerant;
  T_l = T_l_;
  Q = Q_;
  Circuits = circuits;
  T_0 = T_0_;
  LoadFactor = loadFactor;
  // A single circuit needs no distributor. Returning here also keeps zero out of the division by
  // circuits below; the new inputs are already stored.
  if (circuits <= 1) return;

  // Both limits must be given. If either is negative, the pair is replaced by the refrigerant's
  // defaults.
  if (dp_min >= 0.0 && dp_max >= 0.0) {
    Dp_min = dp_min;
    Dp_max = dp_max;
  } else {
    Def_dp_limits(refrigerant, T_0, &Dp_min, &Dp_max);
  }

  // The selector is renewed by the refrigerant it was made for, so that a
  // Reset that ended early cannot leave the next refrigerant rated with the
  // nozzles of the previous one.
  if (!Selector || Selector->Refrigerant != refrigerant) {
    Selector.reset();
    Selector = CreateDistrSel(refrigerant);
  }
  // The selector rates one circuit, so the total load is divided evenly between them.
  Selector->SetState(refrigerant, LoadFactor, T_l, T_0, Q / circuits);
  Status = kDistributorComputed;

  for (int32_t type = 0; type < kNozzleTypeCount; ++type) {
    const double dp = Selector->Dp(type);
    if (dp < 0.0) {
      // Provisional: one type without a capacity, such as type 0 with ammonia, clears the status,
      // but the last line of Reset restores it if any row was kept.
      Status = kDistributorNone;
      continue;
    }
    // Rows are kept somewhat beyond the limits: with 100000 and 200000 Pa the window is 70000 to
    // 260000. Type 0 has no lower bound.
    const bool passes = dp <= 1.3 * Dp_max && (type == 0 || dp >= 0.7 * Dp_min);
    if (!passes) continue;

    TDistributorRow row;
    row.NozzleType = static_cast<uint8_t>(type);
    row.LoadFactor = static_cast<float>(LoadFactor);
    row.Dp = dp;
    TDistributorCell cell{};
    // With 4 circuits and type 1 the cell holds size code 2, hence size 12, code 12.5.4,
    // designation VK 12.5.4 - Type B and item 6387.
    if (DistributorCell(circuits, type, &cell)) {
      const std::string size = std::to_string(DistributorSize(cell.SizeCode, type));
      const std::string tail = size + "." + NozzleText(type) + "." + std::to_string(circuits);
      row.Item = FirstChars(cell.Item, 7);
      row.SizeText = FirstChars(size, 4);
      row.Code = FirstChars(tail, 14);
      row.Designation = FirstChars("VK " + tail + " - Type B", 30);
    } else {
      // Reached for more than 26 circuits. The row is still listed with its pressure drop, but
      // without a size or item.
      row.Code = "Err";
      row.Designation = "Err";
    }
    Rows.push_back(row);
    // The first row within the strict limits wins, which is the lowest fitting nozzle type because
    // the loop goes upwards.
    if (Selected < 0 && dp >= Dp_min && dp <= Dp_max) Selected = RowCount() - 1;
  }
  // When rows lie only in the widened margins, the middle one is taken: index 1 of two or three
  // rows, 0 of one.
  if (Selected < 0 && !Rows.empty()) Selected = RowCount() / 2;
  if (!Rows.empty()) Status = kDistributorComputed;
}

void TLiquidDistributorList::SetLoad(double loadFactor) {
  // Passing the stored limits back keeps limits the caller once chose, instead of returning to the
  // defaults. The inputs must come from an earlier Reset or FromRec.
  Reset(Refrigerant, Circuits, T_l, Q, T_0, loadFactor, Dp_min, Dp_max);
}

void TLiquidDistributorList::FromRec(const TLiquidDistributorRec& rec) {
  Refrigerant = rec.Refrigerant;
  PrevRefrigerant = rec.PrevRefrigerant;
  T_l = rec.T_l;
  Q = rec.Q;
  Circuits = rec.Circuits;
  T_0 = rec.T_0;
  LoadFactor = rec.LoadFactor;
  Dp_min = rec.Dp_min;
  Dp_max = rec.Dp_max;
  Status = rec.Status;
  Selected = rec.Selected;
  Rows = rec.Rows;
  // The record holds no selector, and the present one may belong to another refrigerant. The next
  // Reset creates a fitting one; until then the stored rows serve as they are.
  Selector.reset();
}

std::unique_ptr<TLiquidDistributorList> CopyLiquidDistributorList(
    const TLiquidDistributorList& source) {
  auto copy = std::make_unique<TLiquidDistributorList>();
  copy->Refrigerant = source.Refrigerant;
  copy->PrevRefrigerant = source.PrevRefrigerant;
  copy->T_l = source.T_l;
  copy->Q = source.Q;
  copy->Circuits = source.Circuits;
  copy->T_0 = source.T_0;
  copy->LoadFactor = source.LoadFactor;
  copy->Dp_min = source.Dp_min;
  copy->Dp_max = source.Dp_max;
  copy->Status = source.Status;
  copy->Selected = source.Selected;
  copy->Rows = source.Rows;
  // Cloned so that a Reset of one list cannot change the selector state of the other. A source
  // loaded from a record may have none.
  if (source.Selector) copy->Selector = source.Selector->Clone();
  return copy;
}

void LiquidDistributorListToRec(const TLiquidDistributorList& list, TLiquidDistributorRec* rec) {
  rec->Version = 1;
  rec->Refrigerant = list.Refrigerant;
  rec->PrevRefrigerant = list.PrevRefrigerant;
  rec->T_l = list.T_l;
  rec->Q = list.Q;
  rec->Circuits = list.Circuits;
  rec->T_0 = list.T_0;
  rec->LoadFactor = list.LoadFactor;
  rec->Dp_min = list.Dp_min;
  rec->Dp_max = list.Dp_max;
  rec->Status = list.Status;
  rec->Selected = list.Selected;
  rec->Rows = list.Rows;
  // The version takes part in row comparison, so the rows of a record get one common value
  // whatever the list held.
  for (auto& row : rec->Rows) row.Version = 1;
}
