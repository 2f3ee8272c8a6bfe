#pragma once
// Liquid distributors of direct-expansion evaporators.
//
// The evaporator feeds its circuits through a nozzle of one of five types
// (nozzle texts "4", "5", "6", "8", "10") and a distributor body with one
// outlet per circuit. A TLiquidDistributorList is rebuilt for a refrigerant,
// evaporating and liquid temperatures, capacity, circuit count and load
// factor: for each nozzle type a selector of the refrigerant gives the
// nominal nozzle capacity P_nom (kW), and from it the nozzle's pressure drop
//
//   b  = Q_c / P_nom * k          (Q_c capacity per circuit in kW,
//                                  k = sqrt(load factor) * liquid factor)
//   dp = 100000 * (b >= 1 ? 0.351 * e^(1.0454 b) : b)   Pa.
//
// A nozzle type whose pressure drop suits the refrigerant's window becomes a
// row with a size (from the distributor table by circuits and type), an item,
// a code and a designation; one row is marked as selected.
//
// Status of the list: 502 not yet computed, 503 no distributor, 0 computed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

inline constexpr int32_t kDistributorNotComputed = 502;
inline constexpr int32_t kDistributorNone = 503;
inline constexpr int32_t kDistributorComputed = 0;
inline constexpr int32_t kNozzleTypeCount = 5;

// One nozzle type that suits the duty; the stored distributor item holds the
// same fields in this order.
struct TDistributorRow {
  int32_t Version = 1;
  uint8_t NozzleType = 0;    // 0 to 4
  float LoadFactor = 0.0f;
  double Dp = 0.0;           // Pa
  std::string SizeText;      // short text (4)
  std::string Item;          // short text (7)
  std::string Code;          // short text (14): size.nozzle.circuits
  std::string Designation;   // short text (30)
};

bool operator==(const TDistributorRow& a, const TDistributorRow& b);

// The stored distributor record: the list's values and a copy of its rows
// (an empty vector stands for an absent row list).
struct TLiquidDistributorRec {
  int32_t Version = 1;
  uint8_t Refrigerant = 0;
  uint8_t PrevRefrigerant = 0;
  double T_l = 0.0;
  double Q = 0.0;
  int32_t Circuits = 0;
  double T_0 = 0.0;
  double LoadFactor = 0.0;
  double Dp_min = 0.0;
  double Dp_max = 0.0;
  int32_t Status = 0;
  int32_t Selected = 0;
  std::vector<TDistributorRow> Rows;
};

// Nozzle text of a nozzle type 0 to 4 ("4", "5", "6", "8", "10"); empty
// outside.
std::string NozzleText(int32_t nozzleType);

// Size number (12, 16, 22, or 0 for any other code) of a distributor size
// code for a nozzle type.
int32_t DistributorSize(int32_t sizeCode, int32_t nozzleType);

// One cell of the distributor table (circuits 2 to 26, nozzle types 0 to 4):
// the size code and the item (empty where the table has none).
struct TDistributorCell {
  int32_t SizeCode;
  const char* Item;
};
// The cell for circuits and nozzle type; false outside the table.
bool DistributorCell(int32_t circuits, int32_t nozzleType, TDistributorCell* cell);

// The pressure-drop window of a refrigerant at the evaporating temperature
// T_0 (K); EInternalError for a refrigerant without one.
void Def_dp_limits(uint8_t refrigerant, double T_0, double* dp_min, double* dp_max);

// Selector of one refrigerant: holds its state and gives the nominal nozzle
// capacities and the nozzle pressure drops.
class TDistrSel1 {
 public:
  explicit TDistrSel1(uint8_t refrigerant) : Refrigerant(refrigerant) {}
  virtual ~TDistrSel1() = default;
  TDistrSel1(const TDistrSel1&) = delete;
  TDistrSel1& operator=(const TDistrSel1&) = delete;

  // Nominal capacity of a nozzle type in kW, or a negative value: -999
  // outside the refrigerant's range of t_0, -1000 for a type without nozzle.
  virtual double P_nom_kW(int32_t nozzleType) const = 0;
  // A new selector of the same class with the same state.
  virtual std::unique_ptr<TDistrSel1> Clone() const = 0;

  // Q_c is the capacity per circuit in W; its magnitude is used, so a
  // cooling duty given as a negative capacity sizes the same nozzles.
  void SetState(uint8_t refrigerant, double loadFactor, double T_l, double T_0, double Q_c);
  // Pressure drop of a nozzle type in Pa, or the negative P_nom_kW.
  double Dp(int32_t nozzleType) const;

  uint8_t Refrigerant;  // the refrigerant code the selector was made for
  double Q_c = 0.0;     // kW
  double T_0 = 0.0;     // K
  double t_0 = 0.0;     // °C
  double t_0_2 = 0.0;
  double t_0_3 = 0.0;
  double k = 0.0;       // load-and-liquid factor

 protected:
  void CopyStateTo(TDistrSel1& other) const;
};

class DistrSel_R22 : public TDistrSel1 {
 public:
  explicit DistrSel_R22(uint8_t refrigerant = 15) : TDistrSel1(refrigerant) {}
  double P_nom_kW(int32_t nozzleType) const override;
  std::unique_ptr<TDistrSel1> Clone() const override;
};

class DistrSel_R404A : public TDistrSel1 {
 public:
  explicit DistrSel_R404A(uint8_t refrigerant = 13) : TDistrSel1(refrigerant) {}
  double P_nom_kW(int32_t nozzleType) const override;
  std::unique_ptr<TDistrSel1> Clone() const override;
};

class DistrSel_R134a : public TDistrSel1 {
 public:
  explicit DistrSel_R134a(uint8_t refrigerant = 14) : TDistrSel1(refrigerant) {}
  double P_nom_kW(int32_t nozzleType) const override;
  std::unique_ptr<TDistrSel1> Clone() const override;
};

class DistrSel_R407C : public TDistrSel1 {
 public:
  explicit DistrSel_R407C(uint8_t refrigerant = 17) : TDistrSel1(refrigerant) {}
  double P_nom_kW(int32_t nozzleType) const override;
  std::unique_ptr<TDistrSel1> Clone() const override;
};

class DistrSel_R717 : public TDistrSel1 {
 public:
  explicit DistrSel_R717(uint8_t refrigerant = 19) : TDistrSel1(refrigerant) {}
  double P_nom_kW(int32_t nozzleType) const override;
  std::unique_ptr<TDistrSel1> Clone() const override;
};

class DistrSel_R744 : public TDistrSel1 {
 public:
  explicit DistrSel_R744(uint8_t refrigerant = 20) : TDistrSel1(refrigerant) {}
  double P_nom_kW(int32_t nozzleType) const override;
  std::unique_ptr<TDistrSel1> Clone() const override;
};

// The selector class of a refrigerant code (13 and 21 R404A, 14 R134a, 15
// R22, 17 R407C, 19 R717, 20 R744); EInternalError for any other code.
std::unique_ptr<TDistrSel1> CreateDistrSel(uint8_t refrigerant);

class TLiquidDistributorList {
 public:
  TLiquidDistributorList() = default;
  TLiquidDistributorList(const TLiquidDistributorList&) = delete;
  TLiquidDistributorList& operator=(const TLiquidDistributorList&) = delete;

  // Frees the rows; no row is selected.
  void Clear();
  // Rebuilds the rows for a duty. A negative dp_min or dp_max asks for the
  // refrigerant's default window. Q is the capacity in W.
  void Reset(uint8_t refrigerant, int32_t circuits, double T_l, double Q, double T_0,
             double loadFactor, double dp_min, double dp_max);
  // Reset with the stored duty and a new load factor.
  void SetLoad(double loadFactor);
  // Takes the record's values and rows; the selector is freed and the next
  // Reset makes a new one.
  void FromRec(const TLiquidDistributorRec& rec);

  int32_t RowCount() const { return static_cast<int32_t>(Rows.size()); }
  // The selected row, or none.
  const TDistributorRow* SelectedRow() const;

  uint8_t Refrigerant = 0;
  uint8_t PrevRefrigerant = 0;
  double T_l = 0.0;
  double Q = 0.0;
  int32_t Circuits = 0;
  double T_0 = 0.0;
  double LoadFactor = 0.0;
  double Dp_min = 0.0;
  double Dp_max = 0.0;
  int32_t Status = kDistributorNotComputed;
  int32_t Selected = -1;
  std::vector<TDistributorRow> Rows;
  std::unique_ptr<TDistrSel1> Selector;
};

std::unique_ptr<TLiquidDistributorList> CopyLiquidDistributorList(
    const TLiquidDistributorList& source);
void LiquidDistributorListToRec(const TLiquidDistributorList& list, TLiquidDistributorRec* rec);
