#pragma once
// Headers and connections of liquid coils and evaporators.
//
// A liquid coil (water, brines) is joined to the plant by a header pipe that
// runs along the coil and a 0.1 m connection piece; TYhdeValinta sizes them
// from a velocity limit and a pressure-drop limit per metre, LiuosYhde
// rebuilds them from two item codes of a product record. An evaporator gets
// a THoyrystinYhde sized from its circuit count (ammonia in steel pipe from
// a capacity table). Every object gives the internal volume and the wall
// weight that the element adds to its own, and texts for the result sheets.
//
// Pipe tables. Pipe material codes: 0 copper, 1 galvanised steel, 2 and 3
// two steel grades. Row 0 of every table is a guard row (diameters -0.0001 m,
// texts "err") standing for "no pipe"; the copper header table and the
// copper and steel refrigerant tables also end with a guard row. Look-ups
// outside a table give its row 0.
//
// Units are SI: m, m², m³, m/s, Pa, kg/m³, m²/s, K, W.
#include <cstdint>
#include <memory>
#include <string>

// ------------------------------------------------------------ pipe tables

// A header pipe row: diameters, then header item, second item, size text and
// connection item (short texts (7)).
struct THeaderPipeRow {
  double d_i;
  double d_o;
  const char* HeaderItem;
  const char* SecondItem;
  const char* SizeText;
  const char* ConnectionItem;
};

struct THeaderPipeTable {
  const THeaderPipeRow* Rows;
  int32_t Size;  // rows including the guards
  // Row i, or row 0 when i lies outside the table.
  const THeaderPipeRow& Row(int32_t i) const;
};

// A refrigerant pipe row: diameters, item and second item (short texts (7)).
struct TRefrPipeRow {
  double d_i;
  double d_o;
  const char* Item;
  const char* SecondItem;
};

struct TRefrPipeTable {
  const TRefrPipeRow* Rows;
  int32_t Size;  // rows including the guards
  const TRefrPipeRow& Row(int32_t i) const;
};

// Header tables: copper (rows 1-10, guard 11), steel for materials 1 and 3
// (rows 1-11), material 2 (rows 1-10).
const THeaderPipeTable& CopperHeaderTable();
const THeaderPipeTable& SteelHeaderTable();
const THeaderPipeTable& Material2HeaderTable();
// Refrigerant tables: copper (rows 1-9, guard 10), steel (rows 1-12, guard
// 13), material 2 (rows 1-10).
const TRefrPipeTable& CopperRefrTable();
const TRefrPipeTable& SteelRefrTable();
const TRefrPipeTable& Material2RefrTable();

// Wall density of a pipe material: 8950 kg/m³ copper, 7850 the steels; 0
// for a code outside 0 to 3.
double WallDensity(uint8_t material);

// Allowed liquid velocity in m/s at the temperature T in K: 3.5 up to
// 303.15 K, 2.0 above 363.15 K and 11.079 - 0.025 T between.
double MaxVelocity_T(double T);

// ------------------------------------------- headers of liquid coils

// Everything a header and connection is made from.
struct TTukkiJaYhdeData {
  uint8_t Material = 0;
  std::string HeaderItem;
  std::string SecondItem;
  std::string ConnectionItem;
  std::string SizeText;
  double L = 0.0;    // header length
  double D_h = 0.0;  // header outer and inner diameter
  double d_h = 0.0;
  double D_c = 0.0;  // connection outer and inner diameter
  double d_c = 0.0;
  double q = 0.0;    // volume flow
  double nu = 0.0;   // kinematic viscosity
  double rho = 0.0;  // density
};

// The stored header-and-connection record.
struct TTukkiJaYhdeRec {
  int32_t Version = 1;
  uint8_t Material = 0;
  double L = 0.0;
  double D_h = 0.0;
  double d_h = 0.0;
  double D_c = 0.0;
  double d_c = 0.0;
  double q = 0.0;
  double nu = 0.0;
  double rho = 0.0;
  std::string HeaderItem;      // short text (7)
  std::string SecondItem;      // short text (7)
  std::string SizeText;        // short text (7)
  std::string ConnectionItem;  // short text (7)
};

// Header and connection of a liquid coil. The connection piece is 0.1 m.
class TTukkiJaYhde {
 public:
  TTukkiJaYhde() = default;
  virtual ~TTukkiJaYhde() = default;
  TTukkiJaYhde(const TTukkiJaYhde&) = delete;
  TTukkiJaYhde& operator=(const TTukkiJaYhde&) = delete;

  // Stores everything and computes the cross-sections, volume and weight;
  // when d_h, d_c, nu and rho are all positive, the result of SetFlow, else
  // false (velocities and dp keep their former values).
  bool SetData(const TTukkiJaYhdeData& data);
  // Velocities, Reynolds number and pressure drop for a flow; false when the
  // pressure drop cannot be computed (connection wider than the header, or
  // a diameter, nu or rho not positive).
  bool SetFlow(double rho, double nu, double q);
  // Pressure drop of header and connection in Pa; -1 when the connection is
  // wider than the header.
  double CalcDp() const;
  // SetData with the record's values; false also for an unknown material.
  bool FromRec(const TTukkiJaYhdeRec& rec);

  double V = 0.0;  // m³
  double W = 0.0;  // kg
  double L = 0.0;
  double D_h = 0.0, d_h = 0.0, D_c = 0.0, d_c = 0.0;
  double q = 0.0, nu = 0.0, rho = 0.0;
  uint8_t Material = 0;
  double v_h = 0.0, v_c = 0.0;
  double dp = 0.0;
  std::string HeaderItem, SecondItem, ConnectionItem, SizeText;
  double A_h = 0.0, A_c = 0.0;
  double Re = 0.0;
};

std::unique_ptr<TTukkiJaYhde> CopyTukkiJaYhde(const TTukkiJaYhde& source);
void TukkiJaYhdeToRec(const TTukkiJaYhde& object, TTukkiJaYhdeRec* rec);

// What a header selection is asked for.
struct TYhdeValintaParams {
  uint8_t Material = 0;
  double L = 0.0;         // header length
  double q = 0.0;         // volume flow through the pair
  double nu = 0.0;
  double rho = 0.0;
  double DpLimit = 0.0;   // allowed pressure drop per metre, Pa/m
  double VLimit = 0.0;    // allowed velocity, m/s
};

// Header selection: the first pipe whose velocity and pressure drop per
// metre stay within the limits. Copper uses one row for header and
// connection; the steels take the next row up as the header.
class TYhdeValinta : public TTukkiJaYhde {
 public:
  // EInternalError for a material other than 0 to 3.
  bool Reset(const TYhdeValintaParams& params);
  const THeaderPipeRow& ConnectionRow() const;
  const THeaderPipeRow& HeaderRow() const;

  std::string Name;             // short text (30)
  double DpLimit = 0.0;
  double VLimit = 0.0;
  double DpPerM = 0.0;          // of the row tried last
  const THeaderPipeTable* Table = nullptr;
  int32_t ConnectionRowNo = 0;
  int32_t HeaderRowNo = 0;
  int32_t CandidateCount = 0;
};

// What a header rebuilt from product item codes is made of.
struct TLiuosYhdeParams {
  std::string ConnectionItem;
  std::string HeaderItem;
  double L = 0.0;
  double q = 0.0;
  double nu = 0.0;
  double rho = 0.0;
};

// The header and connection named by two item codes, from the first material
// whose table holds both; none when no table does, or when the pipes found
// cannot carry the flow (SetData fails).
std::unique_ptr<TTukkiJaYhde> LiuosYhde(const TLiuosYhdeParams& params);

// --------------------------------------------- evaporator connections

// Required inner diameter in m of an ammonia steel pipe at the evaporating
// temperature t (°C) for the capacity Q (W, its magnitude); 1.0e9 m when
// t lies outside -52 to 15 °C or the largest pipe is too small.
double AmmoniaPipeInnerDiameter(double t, double Q);

struct THoyrystinYhdeParams {
  int32_t Circuits = 0;
  uint8_t Direction = 0;    // the element's circuiting direction
  double L = 0.0;           // header length
  double d_i = 0.0;         // tube inner diameter of the element
  uint8_t Material = 0;
  uint8_t Refrigerant = 0;  // two-phase refrigerant code
  double T = 0.0;           // evaporating (dew) temperature, K
  double Q = 0.0;           // capacity, W
};

struct THoyrystinYhdeForce {
  uint8_t Direction = 0;
  uint8_t Material = 0;
  double L = 0.0;
  int32_t ConnectionRow = 0;
  int32_t HeaderRow = 0;
};

// The stored evaporator-connection record.
struct THoyrystinYhdeRec {
  int32_t Version = 2;
  std::string Name;  // short text (30)
  double L = 0.0;
  double d_i = 0.0;
  int32_t Circuits = 0;
  uint8_t Direction = 0;
  uint8_t Material = 0;
  uint8_t Refrigerant = 0;
  double T = 0.0;
  double Q = 0.0;
  int32_t ConnectionRow = 0;
  int32_t HeaderRow = 0;
};

// Evaporator connection: a header along the length L, a 0.1 m connection
// piece and a 0.1 m tube stub of the element's tube per circuit.
class THoyrystinYhde {
 public:
  THoyrystinYhde() = default;
  virtual ~THoyrystinYhde() = default;
  THoyrystinYhde(const THoyrystinYhde&) = delete;
  THoyrystinYhde& operator=(const THoyrystinYhde&) = delete;

  // Sizes the connection for the circuits; EInternalError for a material
  // other than 0 to 3. A connection that finds no pipe stays failed.
  void Reset(const THoyrystinYhdeParams& params);
  void SelectTNdx();
  void CalcVolumeWeight();
  // Takes the given rows; only real rows of the table count as a size.
  // EInternalError for a material other than 0 to 3.
  void Force(const THoyrystinYhdeForce& params);
  // Rebuilds the connection from a stored record; false (and failed) for a
  // record whose material is unknown.
  bool FromRec(const THoyrystinYhdeRec& rec);

  std::string Name;     // short text (30)
  uint8_t Failed = 1;
  double L = 0.0;
  double Volume = 0.0;
  double Weight = 0.0;
  double d_i = 0.0;
  uint8_t Material = 0;
  int32_t Circuits = 0;
  uint8_t Refrigerant = 0;
  double T = 0.0;
  double Q = 0.0;
  uint8_t Direction = 0;
  double Density = 0.0;
  const TRefrPipeTable* Table = nullptr;
  int32_t ConnectionRowNo = 0;
  int32_t HeaderRowNo = 0;
  int32_t RowCount = 0;

 private:
  void SetTable(uint8_t material, const char* routine);
  void MarkFailed();
};

std::unique_ptr<THoyrystinYhde> CopyHoyrystinYhde(const THoyrystinYhde& source);
void HoyrystinYhdeToRec(const THoyrystinYhde& object, THoyrystinYhdeRec* rec);
