/*
 * Sizes and rates pipe headers with their connections, for a liquid and for an evaporator's
 * refrigerant, from fixed tables of pipe rows. For liquids, a row choice, an item text search or a
 * saved record ends in SetData, which derives areas, volume and weight and passes the flow on to
 * SetFlow and CalcDp. For refrigerants, Reset picks a connection row and then a header row, while
 * Force takes both as given; both finish in CalcVolumeWeight. Row 0 of a table means no pipe, and
 * row numbers are kept in objects and evaporator records, so the order of the rows is part of the
 * saved data.
 */
#include "PYhde1.h"

#include <algorithm>
#include <cmath>

#include "PProc.h"
#include "PTypes.h"
#include "platform/NumberText.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kConnectionLength = 0.1;  // m, connection piece and tube stubs
// Negative, so a guard row never passes a search for a minimum diameter.
constexpr double kGuardDiameter = -0.0001;

// Squaring loses the sign: a guard diameter still gives a small positive area, so callers must
// test the diameter itself.
double Area(double d) { return kPi / 4.0 * d * d; }

// Header tables, diameters in m.
const THeaderPipeRow kCopperHeaderRows[] = {
    {kGuardDiameter, kGuardDiameter, "err", "err", "err", "err"},
    {0.0111, 0.0127, "14621", "", "R 3/8", "11551"},
    {0.0200, 0.0220, "216", "31609", "R 3/4", "5900"},
    {0.0256, 0.0280, "232", "31617", "R 1", "5918"},
    {0.0320, 0.0350, "240", "31625", "R1 1/4", "5926"},
    {0.0390, 0.0420, "257", "31633", "R1 1/2", "5934"},
    {0.0510, 0.0540, "265", "31658", "DN 50", "5611"},
    {0.0721, 0.0761, "281", "31674", "DN 65", "5645"},
    {0.0849, 0.0889, "299", "31682", "DN 80", "5652"},
    {0.1040, 0.1080, "307", "86637", "DN 100", "5660"},
    {0.1270, 0.1330, "96248", "86686", "DN 125", "5678"},
    {kGuardDiameter, kGuardDiameter, "err", "err", "err", "err"},
};

// The last pipe, row 11, serves only as a header in TYhdeValinta, where the header is one row
// above a connection of at most row 10.
const THeaderPipeRow kSteelHeaderRows[] = {
    {kGuardDiameter, kGuardDiameter, "err", "err", "err", "err"},
    {0.0223, 0.0269, "14225", "", "DN 20", ""},
    {0.0285, 0.0337, "14233", "", "DN 25", ""},
    {0.0372, 0.0424, "14241", "", "DN 32", ""},
    {0.0431, 0.0483, "14258", "", "DN 40", ""},
    {0.0545, 0.0603, "14266", "", "DN 50", ""},
    {0.0703, 0.0761, "14274", "", "DN 65", ""},
    {0.0825, 0.0889, "14282", "", "DN 80", ""},
    {0.1071, 0.1143, "14290", "", "DN 100", ""},
    {0.1317, 0.1397, "14308", "", "DN 125", ""},
    {0.1593, 0.1683, "14324", "", "DN 150", ""},
    {0.2065, 0.2191, "14332", "", "DN 200", ""},
};

const THeaderPipeRow kMaterial2HeaderRows[] = {
    {kGuardDiameter, kGuardDiameter, "err", "err", "", ""},
    {0.0173, 0.0213, "35071", "xx", "xx", ""},
    {0.0229, 0.0269, "35089", "xx", "DN 20", ""},
    {0.0297, 0.0337, "35097", "xx", "DN 25", ""},
    {0.0384, 0.0424, "35105", "xx", "DN 32", ""},
    {0.0443, 0.0483, "35113", "xx", "DN 40", ""},
    {0.0563, 0.0603, "35121", "xx", "DN 50", ""},
    {0.0721, 0.0761, "35139", "xx", "DN 65", ""},
    {0.0849, 0.0889, "35147", "xx", "DN 80", ""},
    {0.1083, 0.1143, "35154", "xx", "DN 100", ""},
    {0.1337, 0.1397, "xxxx", "xx", "DN 125", ""},
};

// Refrigerant tables, diameters in m.
const TRefrPipeRow kCopperRefrRows[] = {
    {kGuardDiameter, kGuardDiameter, "err", "err"},
    {0.0160, 0.0180, "17905", "--"},
    {0.0200, 0.0220, "216", "31609"},
    {0.0250, 0.0280, "33431", "161729"},
    {0.0310, 0.0350, "33449", "161737"},
    {0.0378, 0.0420, "33456", "161745"},
    {0.0486, 0.0540, "33464", "161752"},
    {0.0566, 0.0630, "33472", "161760"},
    {0.0685, 0.0761, "180059", "181479"},
    {0.0799, 0.0889, "180067", "181487"},
    {kGuardDiameter, kGuardDiameter, "err", "err"},
};

// Rows 1 to 12 are pipes. Connections stop at row 11 so that a larger header row is always left.
const TRefrPipeRow kSteelRefrRows[] = {
    {kGuardDiameter, kGuardDiameter, "err", "err"},
    {0.0173, 0.0213, "14209", ""},
    {0.0223, 0.0269, "14225", ""},
    {0.0285, 0.0337, "14233", ""},
    {0.0372, 0.0424, "14241", ""},
    {0.0431, 0.0483, "14258", ""},
    {0.0545, 0.0603, "14266", ""},
    {0.0703, 0.0761, "14274", ""},
    {0.0825, 0.0889, "14282", ""},
    {0.1071, 0.1143, "14290", ""},
    {0.1317, 0.1397, "14308", ""},
    {0.1593, 0.1683, "14324", ""},
    {0.2065, 0.2191, "14332", ""},
    {kGuardDiameter, kGuardDiameter, "err", "err"},
};

const TRefrPipeRow kMaterial2RefrRows[] = {
    {kGuardDiameter, kGuardDiameter, "err", "err"},
    {0.0173, 0.0213, "35071", "--"},
    {0.0229, 0.0269, "35089", "--"},
    {0.0297, 0.0337, "35097", "--"},
    {0.0384, 0.0424, "35105", "--"},
    {0.0443, 0.0483, "35113", "--"},
    {0.0563, 0.0603, "35121", "--"},
    {0.0721, 0.0761, "35139", "--"},
    {0.0849, 0.0889, "35147", "--"},
    {0.1083, 0.1143, "35154", "--"},
    {0.1337, 0.1397, "xxxx", "--"},
};

// Takes the row count from the array type, so a table's Size follows when rows are added. The row
// limits written as numbers in Reset, LiuosYhde and SetTable do not follow and must be changed by
// hand.
template <class T, int32_t N>
constexpr int32_t CountOf(const T (&)[N]) {
  return N;
}

const THeaderPipeTable kCopperHeader{kCopperHeaderRows, CountOf(kCopperHeaderRows)};
const THeaderPipeTable kSteelHeader{kSteelHeaderRows, CountOf(kSteelHeaderRows)};
const THeaderPipeTable kMaterial2Header{kMaterial2HeaderRows, CountOf(kMaterial2HeaderRows)};
const TRefrPipeTable kCopperRefr{kCopperRefrRows, CountOf(kCopperRefrRows)};
const TRefrPipeTable kSteelRefr{kSteelRefrRows, CountOf(kSteelRefrRows)};
const TRefrPipeTable kMaterial2Refr{kMaterial2RefrRows, CountOf(kMaterial2RefrRows)};

// One decimal, always with a decimal point.
std::string OneDecimal(double x) { return platform::FixedNumberText(x, 1); }

}  // namespace

// Any number outside the table gives the guard row, so the caller always gets a valid reference
// but must not take it for a pipe.
const THeaderPipeRow& THeaderPipeTable::Row(int32_t i) const {
  return (i >= 0 && i < Size) ? Rows[i] : Rows[0];
}

const TRefrPipeRow& TRefrPipeTable::Row(int32_t i) const {
  return (i >= 0 && i < Size) ? Rows[i] : Rows[0];
}

const THeaderPipeTable& CopperHeaderTable() { return kCopperHeader; }
const THeaderPipeTable& SteelHeaderTable() { return kSteelHeader; }
const THeaderPipeTable& Material2HeaderTable() { return kMaterial2Header; }
const TRefrPipeTable& CopperRefrTable() { return kCopperRefr; }
const TRefrPipeTable& SteelRefrTable() { return kSteelRefr; }
const TRefrPipeTable& Material2RefrTable() { return kMaterial2Refr; }

// An unknown material gives 0, which makes the weight 0 instead of raising an error.
double WallDensity(uint8_t material) {
  switch (material) {
    case 0:
      return 8950.0;
    case 1:
    case 2:
    case 3:
      return 7850.0;
    default:
      return 0.0;
  }
}

// T is in kelvin. The sloping part meets both constants almost exactly: 11.079 - 0.025 * 303.15 =
// 3.50025 and 11.079 - 0.025 * 363.15 = 2.00025. At 333.15 K the limit is about 2.75.
double MaxVelocity_T(double T) {
  if (T <= 303.15) return 3.5;
  if (T > 363.15) return 2.0;
  return 11.079 - 0.025 * T;
}

// ------------------------------------------------------- TTukkiJaYhde

bool TTukkiJaYhde::SetData(const TTukkiJaYhdeData& data) {
  Material = data.Material;
  HeaderItem = FirstChars(data.HeaderItem, 7);
  SecondItem = FirstChars(data.SecondItem, 7);
  ConnectionItem = FirstChars(data.ConnectionItem, 7);
  SizeText = FirstChars(data.SizeText, 7);
  L = data.L;
  D_h = data.D_h;
  d_h = data.d_h;
  D_c = data.D_c;
  d_c = data.d_c;
  q = data.q;
  nu = data.nu;
  rho = data.rho;
  // The areas must be set before SetFlow, which divides by them.
  A_h = Area(d_h);
  A_c = Area(d_c);
  V = L * A_h + kConnectionLength * A_c;
  // Wall cross sections times length times density. A steel header 0.0603/0.0545 with L = 1 and a
  // connection 0.0483/0.0431 gives about 4.4 kg.
  W = kPi / 4.0 *
      (L * (D_h * D_h - d_h * d_h) + kConnectionLength * (D_c * D_c - d_c * d_c)) *
      WallDensity(Material);
  // The diameters are tested here because the areas cannot show a negative one. On false the
  // geometry, volume and weight are already stored, but the velocities, Re and dp keep their
  // earlier values.
  if (d_h > 0.0 && d_c > 0.0 && nu > 0.0 && rho > 0.0) return SetFlow(rho, nu, q);
  return false;
}

// Can be called again with another fluid or flow once SetData has set the areas. The three inputs
// are stored even when the call is refused.
bool TTukkiJaYhde::SetFlow(double rho_, double nu_, double q_) {
  rho = rho_;
  nu = nu_;
  q = q_;
  // Written as a negated condition so that NaN is refused too.
  if (!(A_h > 0.0 && A_c > 0.0 && nu > 0.0 && rho > 0.0)) return false;
  v_h = q / A_h;
  v_c = q / A_c;
  Re = d_h * v_h / nu;
  // Without flow CalcDp would divide 0 by 0 in v_h / v_c, so dp is set to 0 directly. A negative
  // CalcDp result means the geometry is not valid and turns into false below.
  dp = q > 0.0 ? CalcDp() : 0.0;
  return dp >= 0.0;
}

double TTukkiJaYhde::CalcDp() const {
  // A connection wider than its header has no result; -1 is the failure mark SetFlow looks for.
  // Equal areas are accepted.
  if (A_c > A_h) return -1.0;
  const double r = A_c / A_h;
  // The line would fall below zero near r = 0.927; cutting it off at 0.91 keeps c from going
  // negative.
  const double c = r <= 0.91 ? 0.5151 - 0.5558 * r : 0.0;
  // Friction along the header is taken at two thirds of the inlet velocity, so Re is scaled by the
  // same factor.
  const double f = FrictionFactor(2.0 / 3.0 * Re, d_h, 0.0);
  const double v23 = 2.0 / 3.0 * v_h;
  // Both velocities come from the same q, so this ratio equals r. For r = 0.5, c is 0.2372 and the
  // loss factor below is 0.25 + 2 + 0.25 * 0.2372 = 2.309.
  const double ratio = v_h / v_c;
  return rho / 2.0 * v23 * v23 * f * L / d_h +
         rho / 2.0 * v_h * v_h * ((r - 1.0) * (r - 1.0) + 2.0 + ratio * ratio * c);
}

namespace {
// Gathers only the inputs; SetData derives the rest again in the copy.
TTukkiJaYhdeData DataOf(const TTukkiJaYhde& o) {
  TTukkiJaYhdeData d;
  d.Material = o.Material;
  d.HeaderItem = o.HeaderItem;
  d.SecondItem = o.SecondItem;
  d.ConnectionItem = o.ConnectionItem;
  d.SizeText = o.SizeText;
  d.L = o.L;
  d.D_h = o.D_h;
  d.d_h = o.d_h;
  d.D_c = o.D_c;
  d.d_c = o.d_c;
  d.q = o.q;
  d.nu = o.nu;
  d.rho = o.rho;
  return d;
}

// The header row gives the pipe and its two item texts, the connection row gives the connection
// item and the size text. The two rows may differ.
TTukkiJaYhdeData DataOfRows(uint8_t material, const THeaderPipeRow& header,
                            const THeaderPipeRow& connection, double L, double q, double nu,
                            double rho) {
  TTukkiJaYhdeData d;
  d.Material = material;
  d.HeaderItem = header.HeaderItem;
  d.SecondItem = header.SecondItem;
  d.ConnectionItem = connection.ConnectionItem;
  d.SizeText = connection.SizeText;
  d.L = L;
  d.D_h = header.d_o;
  d.d_h = header.d_i;
  d.D_c = connection.d_o;
  d.d_c = connection.d_i;
  d.q = q;
  d.nu = nu;
  d.rho = rho;
  return d;
}
}  // namespace

// The fields are loaded even when the result is false. A material above 3 is refused only after
// SetData, which accepts it with zero weight.
bool TTukkiJaYhde::FromRec(const TTukkiJaYhdeRec& rec) {
  TTukkiJaYhdeData d;
  d.Material = rec.Material;
  d.HeaderItem = rec.HeaderItem;
  d.SecondItem = rec.SecondItem;
  d.ConnectionItem = rec.ConnectionItem;
  d.SizeText = rec.SizeText;
  d.L = rec.L;
  d.D_h = rec.D_h;
  d.d_h = rec.d_h;
  d.D_c = rec.D_c;
  d.d_c = rec.d_c;
  d.q = rec.q;
  d.nu = rec.nu;
  d.rho = rec.rho;
  const bool ok = SetData(d);
  return ok && rec.Material <= 3;
}

// The result of SetData is ignored on purpose of copying: a source whose flow cannot be computed
// still yields a copy with the same inputs.
std::unique_ptr<TTukkiJaYhde> CopyTukkiJaYhde(const TTukkiJaYhde& source) {
  auto copy = std::make_unique<TTukkiJaYhde>();
  copy->SetData(DataOf(source));
  return copy;
}

// Areas, volume, weight and pressure drop are not stored, since FromRec computes them again.
void TukkiJaYhdeToRec(const TTukkiJaYhde& o, TTukkiJaYhdeRec* rec) {
  rec->Version = 1;
  rec->Material = o.Material;
  rec->L = o.L;
  rec->D_h = o.D_h;
  rec->d_h = o.d_h;
  rec->D_c = o.D_c;
  rec->d_c = o.d_c;
  rec->q = o.q;
  rec->nu = o.nu;
  rec->rho = o.rho;
  rec->HeaderItem = o.HeaderItem;
  rec->SecondItem = o.SecondItem;
  rec->SizeText = o.SizeText;
  rec->ConnectionItem = o.ConnectionItem;
}

// ------------------------------------------------------- TYhdeValinta

bool TYhdeValinta::Reset(const TYhdeValintaParams& p) {
  ConnectionRowNo = 0;
  HeaderRowNo = 0;
  Name.clear();
  TTukkiJaYhdeData fluid;
  fluid.Material = p.Material;
  fluid.L = p.L;
  fluid.q = p.q;
  fluid.nu = p.nu;
  fluid.rho = p.rho;
  SetData(fluid);  // stores the fluid and the length; its result is not used
  DpLimit = p.DpLimit;
  VLimit = p.VLimit;

  switch (p.Material) {
    case 0:
      Table = &kCopperHeader;
      CandidateCount = 10;
      break;
    case 2:
      Table = &kMaterial2Header;
      // One less than the last pipe row, because the header will be the row after the connection.
      CandidateCount = 9;
      break;
    case 1:
    case 3:
      Table = &kSteelHeader;
      CandidateCount = 10;
      break;
    default:
      // Raised after the inputs have been stored and the old choice cleared, so the object no
      // longer holds its previous selection.
      throw EInternalError("KD-internal error 1 in TYhdeValinta.Reset() in PYhde1");
  }

  int32_t chosen = 0;
  // Rows grow in diameter, so the first that meets both limits is the smallest. With steel, q =
  // 0.001 and VLimit = 1, row 2 gives 1.57 m/s and row 3 gives 0.92 m/s, so row 3 is taken if its
  // pressure drop also fits. DpPerM is left at the last row tried, which is the chosen one on
  // success.
  for (int32_t i = 1; i <= CandidateCount; ++i) {
    const double d = Table->Row(i).d_i;
    const double v = p.q / Area(d);
    const double f = FrictionFactor(v * d / p.nu, d, 0.0);
    DpPerM = p.rho * v * v * f / (2.0 * d);
    if (v <= VLimit && DpPerM <= DpLimit) {
      chosen = i;
      break;
    }
  }
  if (chosen == 0) {
    Name = "err";
    return false;
  }
  ConnectionRowNo = chosen;
  // Copper uses the same size for header and connection, the other materials one size more. The
  // connection is thus never wider than the header, as CalcDp requires.
  HeaderRowNo = p.Material == 0 ? chosen : chosen + 1;
  const bool ok =
      SetData(DataOfRows(p.Material, HeaderRow(), ConnectionRow(), p.L, p.q, p.nu, p.rho));
  Name = FirstChars(ConnectionRow().SizeText, 30);
  return ok;
}

// Before the first Reset there is no table; the copper table then supplies its guard row.
const THeaderPipeRow& TYhdeValinta::ConnectionRow() const {
  return (Table ? *Table : kCopperHeader).Row(ConnectionRowNo);
}

const THeaderPipeRow& TYhdeValinta::HeaderRow() const {
  return (Table ? *Table : kCopperHeader).Row(HeaderRowNo);
}

// ----------------------------------------------------------- LiuosYhde

std::unique_ptr<TTukkiJaYhde> LiuosYhde(const TLiuosYhdeParams& p) {
  struct Candidate {
    uint8_t material;
    const THeaderPipeTable* table;
    int32_t lastRow;
  };
  const Candidate candidates[] = {
      {0, &kCopperHeader, 10}, {1, &kSteelHeader, 11},
      {2, &kMaterial2Header, 10}, {3, &kSteelHeader, 11}};
  // Both items must be found in the same material's table; a table with only one of them is passed
  // over.
  for (const auto& c : candidates) {
    int32_t connectionRow = 0, headerRow = 0;
    for (int32_t i = 1; i <= c.lastRow && (connectionRow == 0 || headerRow == 0); ++i) {
      const THeaderPipeRow& row = c.table->Row(i);
      // The test for an empty text keeps a missing item from matching a row whose text is blank.
      // The first matching row is kept.
      if (connectionRow == 0 && !p.ConnectionItem.empty() && p.ConnectionItem == row.ConnectionItem) {
        connectionRow = i;
      }
      if (headerRow == 0 && !p.HeaderItem.empty() && p.HeaderItem == row.HeaderItem) {
        headerRow = i;
      }
    }
    if (connectionRow == 0 || headerRow == 0) continue;
    auto header = std::make_unique<TTukkiJaYhde>();
    if (!header->SetData(DataOfRows(c.material, c.table->Row(headerRow),
                                    c.table->Row(connectionRow), p.L, p.q, p.nu, p.rho))) {
      // The search ends here without trying the remaining materials.
      return nullptr;  // the pipes found cannot carry the flow
    }
    return header;
  }
  return nullptr;
}

// ------------------------------------------------ evaporator connection

double AmmoniaPipeInnerDiameter(double t, double Q) {
  struct Pipe {
    double OD, wall;  // mm
    double a, b, c;
  };
  static const Pipe kPipes[] = {
      {21.3, 2.0, 0.0025, 0.2795, 8.9},   {26.9, 2.3, 0.0034, 0.4469, 16.1},
      {33.7, 2.6, 0.0068, 0.8745, 30.7},  {42.4, 2.6, 0.0137, 1.6871, 57.3},
      {48.3, 2.6, 0.022, 2.7206, 92.9},   {60.3, 2.9, 0.0245, 4.0663, 160},
      {76.1, 2.9, 0.0644, 8.8097, 320},   {88.9, 3.2, 0.0941, 12.729, 462},
      {114.3, 3.6, 0.1807, 24.859, 911},  {139.7, 4.0, 0.6251, 69.402, 2121},
  };
  // The capacities C are in kW.
  const double Q_kW = std::fabs(Q) / 1000.0;
  // 1.0e9 is larger than every table diameter, so the search in Reset finds no row and the
  // connection stays failed.
  if (t <= -52.0 || t >= 15.0) return 1.0e9;
  for (const auto& pipe : kPipes) {
    // The first pipe with enough capacity wins. At t = -10 and Q = 20000 the second pipe carries
    // 12.6 kW and the third 23.8 kW, so the result is 33.7 - 5.2 - 1 = 27.5 mm. The 1 mm taken off
    // lets the matching table row, 0.0285 in steel, pass the comparison in Reset.
    const double C = 1.05 * (pipe.a * t * t + pipe.b * t + pipe.c);
    if (C >= Q_kW) return (pipe.OD - 2.0 * pipe.wall - 1.0) / 1000.0;
  }
  return 1.0e9;
}

// RowCount is the highest row allowed for a connection; the header may go one row further. The
// routine name only goes into the error text.
void THoyrystinYhde::SetTable(uint8_t material, const char* routine) {
  switch (material) {
    case 0:
      Table = &kCopperRefr;
      RowCount = 8;
      Density = 8950.0;
      break;
    case 1:
    case 3:
      Table = &kSteelRefr;
      RowCount = 11;
      Density = 7850.0;
      break;
    case 2:
      Table = &kMaterial2Refr;
      RowCount = 9;
      Density = 7850.0;
      break;
    default:
      throw EInternalError(std::string("KD-internal error 1 in THoyrystinYhde.") + routine +
                           "() in PYhde1");
  }
}

void THoyrystinYhde::MarkFailed() {
  Failed = 1;
  Name.clear();
  Volume = 0.0;
  Weight = 0.0;
}

// The object starts as failed, so an unknown material, which raises an error in SetTable, or a
// search without a result leaves it in that state.
void THoyrystinYhde::Reset(const THoyrystinYhdeParams& p) {
  Name.clear();
  Failed = 1;
  Volume = 0.0;
  Weight = 0.0;
  Density = 0.0;
  ConnectionRowNo = 0;
  HeaderRowNo = 0;
  Circuits = p.Circuits;
  Direction = p.Direction;
  L = p.L;
  d_i = p.d_i;
  Material = p.Material;
  Refrigerant = p.Refrigerant;
  T = p.T;
  Q = p.Q;
  SetTable(Material, "Reset");

  double required;
  // Code 19 is R717, sized by capacity in these materials. Otherwise the connection needs at least
  // the total area of the circuit tubes divided by 1.2: 12 circuits of 0.010 m need 0.0316 m,
  // which in copper skips row 4 (0.0310) and takes row 5 (0.0378).
  if (Refrigerant == 19 && Material >= 1 && Material <= 3) {
    required = AmmoniaPipeInnerDiameter(T - 273.15, Q);
  } else {
    required = d_i * std::sqrt(Circuits / 1.2);
  }
  for (int32_t i = 1; i <= RowCount; ++i) {
    if (Table->Row(i).d_i >= required) {
      ConnectionRowNo = i;
      break;
    }
  }
  if (ConnectionRowNo == 0) return;
  Failed = 0;
  SelectTNdx();
  if (Failed) {
    MarkFailed();
    return;
  }
  CalcVolumeWeight();
}

// Needs ConnectionRowNo and RowCount to be set. Copper takes the next larger row, but at least row
// 3.
void THoyrystinYhde::SelectTNdx() {
  if (Material == 0) {
    HeaderRowNo = std::max(ConnectionRowNo + 1, 3);
    return;
  }
  int32_t s;
  // The lowest header row allowed: small connections need a header several sizes larger, from row
  // 5 on the next size is enough.
  switch (ConnectionRowNo) {
    case 1:
    case 2:
      s = 4;
      break;
    case 3:
      s = 5;
      break;
    case 4:
      s = 6;
      break;
    default:
      s = ConnectionRowNo + 1;
  }
  double x;
  // The smallest header outer diameter by direction, each 1 mm below a pipe in the tables. An
  // unknown direction asks for 1 m, which no pipe reaches, so the selection fails.
  switch (Direction) {
    case 1:
      x = 0.0414;
      break;
    case 2:
      x = 0.0879;
      break;
    case 3:
      x = 0.1133;
      break;
    case 4:
      x = 0.1387;
      break;
    default:
      x = 1.0;
  }
  const TRefrPipeTable& table = Table ? *Table : kSteelRefr;
  // With steel, connection row 2 and direction 2, the search starts at row 4 and stops at row 8,
  // where 0.0889 is above 0.0879.
  for (int32_t i = s; i <= RowCount + 1; ++i) {
    if (table.Row(i).d_o > x) {
      HeaderRowNo = i;
      Failed = 0;
      return;
    }
  }
  HeaderRowNo = 0;
  Failed = 1;
}

// Needs both rows, L, Density, Circuits and d_i. The volume includes a stub for each circuit, the
// weight does not.
void THoyrystinYhde::CalcVolumeWeight() {
  const TRefrPipeTable& table = Table ? *Table : kCopperRefr;
  const TRefrPipeRow& h = table.Row(HeaderRowNo);
  const TRefrPipeRow& c = table.Row(ConnectionRowNo);
  Volume = kPi / 4.0 *
           (h.d_i * h.d_i * L + c.d_i * c.d_i * kConnectionLength +
            Circuits * kConnectionLength * d_i * d_i);
  Weight = kPi / 4.0 *
           ((h.d_o * h.d_o - h.d_i * h.d_i) * L + (c.d_o * c.d_o - c.d_i * c.d_i) * kConnectionLength) *
           Density;
  // The connection's outer diameter and wall: 0.0540 and 0.0486 give "54.0 x 2.7 mm".
  Name = FirstChars(
      OneDecimal(c.d_o * 1000.0) + " x " + OneDecimal((c.d_o - c.d_i) / 2.0 * 1000.0) + " mm", 30);
}

// Does no sizing. Circuits and d_i are cleared, so the volume lacks the circuit stubs until the
// caller sets them and runs CalcVolumeWeight again.
void THoyrystinYhde::Force(const THoyrystinYhdeForce& p) {
  Name.clear();
  Volume = 0.0;
  Weight = 0.0;
  d_i = 0.0;
  Circuits = 0;
  Refrigerant = 0;
  T = 0.0;
  Q = 0.0;
  Failed = 1;
  ConnectionRowNo = 0;
  HeaderRowNo = 0;
  L = p.L;
  Material = p.Material;
  Direction = p.Direction;
  SetTable(Material, "Force");
  // Row 0 is the guard row, not a pipe.
  if (p.ConnectionRow < 1 || p.ConnectionRow > RowCount) return;
  // The header may use the one pipe row beyond the connection limit.
  if (p.HeaderRow < 1 || p.HeaderRow > RowCount + 1) return;
  ConnectionRowNo = p.ConnectionRow;
  HeaderRowNo = p.HeaderRow;
  Failed = 0;
  CalcVolumeWeight();
}

bool THoyrystinYhde::FromRec(const THoyrystinYhdeRec& rec) {
  if (rec.Material > 3) {
    // SetTable would raise an error for this material, so the object is cleared with material 0
    // and rows 0, and the record's material is put back afterwards.
    Force(THoyrystinYhdeForce{rec.Direction, 0, rec.L, 0, 0});
    Material = rec.Material;
    Table = nullptr;
    RowCount = 0;
    return false;
  }
  Force(THoyrystinYhdeForce{rec.Direction, rec.Material, rec.L, rec.ConnectionRow, rec.HeaderRow});
  Circuits = rec.Circuits;
  d_i = rec.d_i;
  Refrigerant = rec.Refrigerant;
  T = rec.T;
  Q = rec.Q;
  // True means that the record could be read; a connection saved as failed comes back as failed.
  if (Failed) return true;
  // Run again because Circuits and d_i were set only after Force. The stored name then replaces
  // the computed one.
  CalcVolumeWeight();
  Name = FirstChars(rec.Name, 30);
  return true;
}

std::unique_ptr<THoyrystinYhde> CopyHoyrystinYhde(const THoyrystinYhde& source) {
  auto copy = std::make_unique<THoyrystinYhde>();
  if (source.Material > 3) {
    copy->Material = source.Material;
    return copy;  // a connection that never had a table stays failed
  }
  // A failed selection has header row 0, which Force refuses, so the copy is failed as well.
  copy->Force(THoyrystinYhdeForce{source.Direction, source.Material, source.L,
                                  source.ConnectionRowNo, source.HeaderRowNo});
  copy->Circuits = source.Circuits;
  copy->d_i = source.d_i;
  copy->Refrigerant = source.Refrigerant;
  copy->T = source.T;
  copy->Q = source.Q;
  if (!copy->Failed) {
    copy->CalcVolumeWeight();
    copy->Name = source.Name;
  }
  return copy;
}

// Volume, weight and the failed state are not stored; FromRec derives them from the row numbers.
void HoyrystinYhdeToRec(const THoyrystinYhde& o, THoyrystinYhdeRec* rec) {
  rec->Version = 2;
  rec->Name = o.Name;
  rec->L = o.L;
  rec->d_i = o.d_i;
  rec->Circuits = o.Circuits;
  rec->Direction = o.Direction;
  rec->Material = o.Material;
  rec->Refrigerant = o.Refrigerant;
  rec->T = o.T;
  rec->Q = o.Q;
  rec->ConnectionRow = o.ConnectionRowNo;
  rec->HeaderRow = o.HeaderRowNo;
}
