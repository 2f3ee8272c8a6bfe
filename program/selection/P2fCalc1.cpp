// The two-phase selection engines (see P2fCalc1.h).
#include "P2fCalc1.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "PAineOm.h"
#include "PElem.h"
#include "PEnergy1.h"
#include "PHT2f.h"
#include "PHTSt1.h"
#include "POptions.h"
#include "PProc.h"
#include "PTypeCode.h"
#include "PUIGlob.h"
#include "PUIGlob_Records.h"

namespace {

// Notes (texts 25000 + n) and errors (texts 100000 + n) of this unit.
constexpr int32_t NoteFinBelowLowest = 2107;

// The circuit mark of a candidate without connection data.
constexpr const char* kNoMark = "(e)";

bool Contains(std::initializer_list<int32_t> list, int32_t v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

// An empty status counts as not A, so such a row is skipped while pruning unless B products are
// allowed.
bool IsA(const std::string& status) { return !status.empty() && status[0] == 'A'; }

// The engine's process: the element, the fan or air flow and the air
// stream of a candidate whose capacity comes from the catalogue. It rates
// nothing itself.
uint8_t NetworkOf(int32_t index) {
  return index >= 0 && index < 7 ? NetworkOfFanIndex[static_cast<size_t>(index)] : 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Tables and relations.

double CatalogueFactor(int32_t series, int32_t dutyKind) {
  // A factor of 0 stands for a pairing without catalogue data, for example series 10 with duty
  // kind 2, or a series missing from the rows. The capacity then becomes 0, which RateCircuitRows
  // does not take as a best row. Series 28 with duty kind 0 gives 0.8.
  if (dutyKind < 0 || dutyKind > 2) return 0;
  struct TRow {
    std::initializer_list<int32_t> Series;
    std::array<double, 3> Factors;
  };
  static const TRow kRows[] = {
      {{9, 11, 26, 42, 58}, {1.0, 0, 0}},
      {{10, 12, 48}, {1.0, 1.1, 0}},
      {{28, 29, 30, 31, 36, 44, 50}, {0.8, 1.0, 0.95}},
      {{54}, {0.85, 1.0, 0.95}},
  };
  for (const TRow& row : kRows) {
    if (Contains(row.Series, series)) return row.Factors[static_cast<size_t>(dutyKind)];
  }
  return 0;
}

// Ratio of total to sensible capacity, by the air temperature in kelvin. The pieces meet at their
// limits: 1.0 at 246.15, 1.15 at 273.15 and 1.35 at 278.15, so a change to one line must keep
// these joints. With T_refr 263.15 and ITD 8 the air is at 271.15 and the factor is about 1.139.
// Air below 20 % humidity is taken as dry.
double EvaporatorFactor(double RH, double ITD, double T_refr) {
  if (RH < 20) return 1;
  const double T_a = ITD + T_refr;
  if (T_a >= 278.15) return 1.35;
  if (T_a < 246.15) return 1.0;
  if (T_a < 273.15) return 0.0055556 * T_a - 0.3675;
  return 0.04 * T_a - 9.776;
}

bool HasRefrTable(int32_t series) {
  return Contains({9, 10, 11, 12, 26, 28, 29, 30, 31, 36, 44, 48, 50}, series);
}

// Limits in watts, widened for small duties where a percentage would leave almost no choice. For
// 10000 W with factors 0.9 and 1.2 the window 9000 to 12000 becomes 8000 to 13000. For 1000 W the
// lower limit goes from 900 to 800 and then to 1, the upper from 1200 to 4000. The last two tests
// work on the limits already adjusted, so their order matters.
TDutyWindow2f DutyWindow2f(double Peff, double Ptot, double factorDown, double factorUp) {
  TDutyWindow2f w;
  w.Q_req = std::max(Peff, Ptot);
  w.Q_min = factorDown * w.Q_req;
  w.Q_max = factorUp * w.Q_req;
  if (w.Q_min < 2000) w.Q_min = std::min(w.Q_min, 800.0);
  if (w.Q_max < 3000) w.Q_max = 4000;
  if (w.Q_req - w.Q_min < 2000) w.Q_min = std::max(1.0, w.Q_req - 2000);
  if (w.Q_max - w.Q_req < 3000) w.Q_max = w.Q_req + 3000;
  return w;
}

// Factors for scaling the one catalogue row that CondenserCapacity looks up. A is 1 at an ITD of
// 15 (about 1.0008 by the formula for 16 and 17), and B is 1 at an inlet air of 298.15 K, falling
// by 0.002 per kelvin above it.
TCatalogueCondenserFactors CatalogueCondenserFactors(const TValiaineRec& refrigerant, double ITD, double T1_i) {
  const TRefrGroup group = RefrigerantGroup(refrigerant);
  TCatalogueCondenserFactors f;
  f.Group = group.Group;
  f.RefrFactor = group.Factor;
  const int32_t t = refrigerant.Aine;
  switch (t) {
    case 16:
    case 17:
      f.Group = 13;
      f.RefrFactor = t == 16 ? 0.83 : 0.87;
      f.A = 0.0766 * ITD - 0.1482;
      break;
    // Keeps the factor that RefrigerantGroup took from the refrigerant record; the default case
    // below replaces it with 1.
    case 0:
      f.A = ITD / 15;
      break;
    default:
      f.RefrFactor = 1.0;
      f.A = ITD / 15;
      break;
  }
  f.B = 1.5963 - 0.002 * T1_i;
  return f;
}

namespace {

// The process of the two-phase engines: a fan and an air stream over the
// element, whose capacity the catalogue gives.
class TCatalogueProcess : public TLSProsessi {
 public:
  using TLSProsessi::TLSProsessi;
  void Alustukset() override {}
  void Laske(TCapacity, TVolumeFlow) override {
    // SetUpCandidate writes the catalogue capacity into the process by hand, so a call to this
    // method is a programming error and not a failed rating.
    throw EInternalError("KD- internal error: the catalogue process rates nothing, in module P2fCalc1");
  }
  // A unit without a fan model moves the air flow its record gives, also
  // one of kind 1 (Puh_id 1): its operating point is that flow's.
  void FanOperatingPoint(TVolumeFlow qv_start) override {
    if (HasFan) {
      TLSProsessi::FanOperatingPoint(qv_start);
    } else {
      FixedFlowOperatingPoint();
    }
  }
};

}  // namespace

std::unique_ptr<TLSProsessi> CreateCatalogueProcess(const TLSProsessiSetup& setup) {
  return std::make_unique<TCatalogueProcess>(setup);
}

// Chooses the product group whose tables are read. Only refrigerant 0 brings its own factor; the
// other cases keep the default of TRefrGroup. Refrigerant 18 reads the tables of group 13.
TRefrGroup RefrigerantGroup(const TValiaineRec& refrigerant) {
  TRefrGroup g;
  switch (refrigerant.Aine) {
    case 0:
      g.Group = 15;
      g.Factor = refrigerant.MuuAine.M_p_c;
      break;
    case 18:
      g.Group = 13;
      break;
    default:
      g.Group = refrigerant.Aine;
      break;
  }
  return g;
}

// Equals 1 at an ITD of 8, the value with which TYKValinta1 looks up its catalogue row, and
// reaches the cap of 2.3 at about 14. ITD must not be negative, since pow would give NaN and clamp
// lets that through; InletAir provides an absolute value.
double FreeConvDxFactor(double ITD) {
  const double x = 0.0452 * std::pow(ITD, 1.48752) + 0.003441;
  return std::clamp(x, 0.0, 2.3);
}

namespace {

// The capacity of one DT1 group [first, last] at T_refr; false outside its
// temperatures. The row at or above m is the one read last.
bool GroupCapacity(const std::vector<TCatalogueRow>& rows, size_t first, size_t last, double T_refr, double& kW,
                   int32_t& lastRow) {
  // The small addition keeps a temperature such as 262.9995, a whole number but for rounding, from
  // being cut to 262. The rows of the group must be in ascending order of Temp.
  const int32_t m = static_cast<int32_t>(std::trunc(T_refr + 0.001));
  size_t at = first;
  while (at <= last && rows[at].Temp < m) ++at;
  if (at > last) return false;
  // Set before the range test below, so the caller learns of a row even when the temperature turns
  // out to lie under the group.
  lastRow = static_cast<int32_t>(at);
  // A whole T_refr on a row, or the group's top row of m: that row. Above
  // a row of m: toward the next row; otherwise from the row before.
  size_t lo = 0, hi = 0;
  if (rows[at].Temp == m) {
    // The top row also serves the fraction of a degree above it: with a last row at 273, a T_refr
    // of 273.15 takes that row's capacity unchanged, while 274 is outside.
    if (T_refr - m <= 0.001 || at == last) {
      kW = rows[at].kW;
      return true;
    }
    lo = at;
    hi = at + 1;
    lastRow = static_cast<int32_t>(hi);
  } else {
    // No row lies below, and capacities are not extrapolated.
    if (at == first) return false;
    lo = at - 1;
    hi = at;
  }
  const TCatalogueRow& a = rows[lo];
  const TCatalogueRow& b = rows[hi];
  // With rows at 258 and 263 and a T_refr of 260.5, the result lies halfway between their
  // capacities.
  kW = a.kW + (T_refr - a.Temp) / (b.Temp - a.Temp) * (b.kW - a.kW);
  return true;
}

// The first and last row of the DT1 group that row i belongs to.
void GroupBounds(const std::vector<TCatalogueRow>& rows, size_t i, size_t& first, size_t& last) {
  // Walks outward from row i, so rows with one DT1 must stand next to each other. DT1 is compared
  // exactly, without the tolerance used for ITD.
  first = i;
  while (first > 0 && rows[first - 1].DT1 == rows[i].DT1) --first;
  last = i;
  while (last + 1 < rows.size() && rows[last + 1].DT1 == rows[i].DT1) ++last;
}

}  // namespace

// Interpolates first over T_refr inside a DT1 group and then over ITD between two groups. Rows
// must be sorted by DT1 and, within a group, by Temp. With 12 kW at DT1 8 and 16 kW at DT1 10, an
// ITD of 9 gives 14 kW. A false result means kW must not be used, though lastRow may still name a
// row.
bool CatalogueCapacity(const std::vector<TCatalogueRow>& rows, double ITD, double T_refr, double& kW,
                       int32_t* lastRow) {
  constexpr double kTolerance = 0.05;
  int32_t last = -1;
  auto done = [&](bool inside) {
    if (lastRow) *lastRow = last;
    return inside;
  };
  if (rows.empty() || rows.front().DT1 > ITD) return done(false);
  // Starts at the last row so that an ITD above the top group falls to that group. The tolerance
  // test after the loop then accepts 10.04 for a top group of 10 but refuses 10.1.
  size_t u = rows.size() - 1;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].DT1 >= ITD) {
      u = i;
      break;
    }
  }
  const double DT1_u = rows[u].DT1;
  if (DT1_u < ITD - kTolerance) return done(false);
  size_t uFirst = 0, uLast = 0;
  GroupBounds(rows, u, uFirst, uLast);
  if (std::fabs(DT1_u - ITD) <= kTolerance) return done(GroupCapacity(rows, uFirst, uLast, T_refr, kW, last));
  // Without a group below there is nothing to interpolate from, and uFirst - 1 would wrap around.
  if (uFirst == 0) return done(false);
  size_t fFirst = 0, fLast = 0;
  GroupBounds(rows, uFirst - 1, fFirst, fLast);
  const double DT1_f = rows[fFirst].DT1;
  double c_f = 0, c_u = 0;
  // The search above takes the first group at or over ITD, so 8.03 picks the group of 10. This
  // test brings it back to the group of 8, which is within the tolerance.
  if (std::fabs(DT1_f - ITD) <= kTolerance) {
    const bool inside = GroupCapacity(rows, fFirst, fLast, T_refr, c_f, last);
    kW = c_f;
    return done(inside);
  }
  if (!GroupCapacity(rows, fFirst, fLast, T_refr, c_f, last)) return done(false);
  // Runs after the lower group and overwrites last, so the reported row, and with it the circuit,
  // comes from the upper group.
  if (!GroupCapacity(rows, uFirst, uLast, T_refr, c_u, last)) return done(false);
  kW = c_f + (ITD - DT1_f) / (DT1_u - DT1_f) * (c_u - c_f);
  return done(true);
}

// ---------------------------------------------------------------------------
// T2fDB2Valinta

namespace {

// The engine's fan record before a candidate: no fan model, 1 m³/s.
TPuhallinRec EngineFanRec() {
  TPuhallinRec r;
  r.Puhallin = 1;
  r.UlosPuh = 1;
  r.Puh_id = 0;
  r.PuhLkm = 1;
  r.ESP = 0;
  r.VastusK = 0;
  r.UseFanESP = 1;
  r.UseFanRes = 1;
  r.Virtaama = 1.0;
  r.VirtausYksikko = 2;
  r.Sahkoverkko = 0;
  return r;
}

}  // namespace

T2fDB2Valinta::T2fDB2Valinta(TSelectionHost* owner, uint8_t mode)
    : TDB2Valinta(owner, mode), FanRec(EngineFanRec()) {}

T2fDB2Valinta::~T2fDB2Valinta() {
  Process = nullptr;
  DB.reset();
}

// Sets the values common to a run. Derived engines call it first, because their own factors need
// the ITD and RH_air found by InletAir, and then overwrite what differs.
void T2fDB2Valinta::Prepare() {
  const TRefrGroup group = RefrigerantGroup(InputRec.Neste);
  ProductGroup = group.Group;
  RefrFactor = group.Factor;

  const TDutyWindow2f window =
      DutyWindow2f(InputRec.Peff_haluttu, InputRec.Ptot_haluttu, DefRec.DTeho_alas, DefRec.DTeho_ylos);
  Q_req = window.Q_req;
  Q_min = window.Q_min;
  Q_max = window.Q_max;

  InletAir();
  // SetUpCandidate changes FanRec for every candidate, so a new run must start from the neutral
  // record again.
  FanRec = EngineFanRec();
  Prepared = true;
}

void T2fDB2Valinta::CreateRatingProcess() {
  TLSProsessiSetup setup;
  setup.ElemTyyppi = 11;
  setup.Puhallin = FanRec;
  setup.Ilma = InputRec.Ilma;
  setup.Fluid = InputRec.Neste;
  setup.Korjaus = InputRec.Korjaus;
  FProcess = CreateCatalogueProcess(setup);
}

// Water sprays change the state of the air before it meets the coil, so ITD is taken from the
// sprayed air and not from the input. The absolute value serves both directions: refrigerant at
// 263.15 with air at 271.15 gives 8, and 318.15 with 303.15 gives 15.
void T2fDB2Valinta::InletAir() {
  T_air = InputRec.T1_i;
  RH_air = InputRec.RH1_i;
  if (InputRec.Rakenne.VesiSuuttimet) {
    LaskeVesisuutinKostutus1(InputRec.Ilma.Paine, InputRec.T1_i, InputRec.RH1_i, T_air, RH_air);
  }
  ITD = std::fabs(InputRec.T_refr - T_air);
}

// Needs FProcess, so it can run only after CreateRatingProcess.
void T2fDB2Valinta::SetInletAir() {
  InletAir();
  FProcess->SetIlma_i_RH(TKelvin{T_air}, TRelHumidity{RH_air});
}

// Evaporator capacities are negative and condenser capacities positive; the absolute value lets
// both be held against the same window. The routine name only goes into the error text.
double T2fDB2Valinta::ComparedOf(double total, double sensible, const char* routine) const {
  switch (InputRec.VertTeho) {
    case 0:
      return std::fabs(total);
    case 1:
      return std::fabs(sensible);
    default:
      throw EInternalError(std::string("KD- internal error 1 in ") + routine + "() in P2fCalc1");
  }
}

// Reads the block and circuit rows on which the reader stands, and the FinCode set by WalkFins.
// The reader must therefore be on the candidate's rows when this is called.
void T2fDB2Valinta::SetUpElement(TLSProsessi& p) const {
  const TOrbisDB2& db = *DB;
  p.SetElementti(ElementTypeOfBlock(db.LO.A1103));
  p.FMyCoil->SetGeometry(db.LO.A1104, db.LO.A1105, db.LO.A1301, db.LO.A1106, db.LO.A1107, db.LO.A1108, FinCode,
                         false);
  p.FMyCoil->SetCircuiting(db.P2.A1109, db.P2.A1110);
  p.SelectConnectionsOn = 0;
}

// The fan's operating point depends on the air temperatures, and the outlet temperature depends on
// the air flow. It is solved in two passes: an outlet estimated from the catalogue flow, a fan
// point, then an outlet from the mass flow found and a second fan point. With -12000 W and 1 m³/s
// of air at 1.3 kg/m³ and 1005 J/kgK, the first estimate is about 9.2 K below the inlet. A fan
// with Puh_id 1 keeps the inlet temperature in both passes.
void T2fDB2Valinta::SetUpCandidate() {
  const TOrbisDB2& db = *DB;
  TLSProsessi& p = *FProcess;
  FanRec.PuhLkm = db.PU.A1116;
  FanRec.Puh_id = db.PU.A1115;
  FanRec.Virtaama = db.IV.A1305;
  FanRec.Sahkoverkko = NetworkOf(db.PU.A1114);
  p.VaihdaPuhallin(FanRec);
  SetUpElement(p);

  const double T_in = T_air;
  double T_out = T_in;
  if (FanRec.Puh_id != 1 && db.IV.A1305 > 0) {
    T_out = T_in + Sensible / (p.Ilma_i->GetCp() * p.Ilma_i->GetRho() * db.IV.A1305);
  }
  p.SetAirStates({T_in, T_out, RH_air});
  p.FanOperatingPoint(TVolumeFlow{0});
  if (FanRec.Puh_id != 1 && p.qm_ilma > 0) T_out = T_in + Sensible / (p.Ilma_i->GetCp() * p.qm_ilma);
  p.SetAirStates({T_in, T_out, RH_air});
  p.FanOperatingPoint(kNoStartFlow);
  // The catalogue process cannot calculate these, so the rating made by LaskeLaiteTeho is copied
  // in before the closing checks.
  p.Q = Total;
  p.Q_sens = Sensible;
  p.SHR = SHR;
  p.FinishChecks();
}

// Scales the catalogue row to the run's conditions and turns kW into W: 50 kW with a 0.8, b 1 and
// factor 1 gives 40000. Without a row the circuit is cleared too, so that nothing of the previous
// candidate stays behind.
double T2fDB2Valinta::CondenserCapacity(double a, double b) {
  TOrbisDB2& db = *DB;
  if (!db.FindH1(313, 15)) {
    RowCapacity = 0;
    RowCircuit.clear();
    return 0;
  }
  RowCapacity = db.H1.A1312;
  RowCircuit = db.H1.A1627;
  return a * b * RefrFactor * db.H1.A1312 * 1000;
}

void T2fDB2Valinta::SetCondenserConnections(TElementti& element, const TP2Rec& conn) {
  element.SetCondenserConnections(conn.A1128, conn.A1129, conn.A1629, conn.A1628,
                                  static_cast<float>(element.d_i > 0 ? element.d_o / element.d_i : 0));
  element.CopyConnectionsToJoined();
}

// RowCircuit comes from the last rating, so the row to be stored must be the one rated last.
bool T2fDB2Valinta::GetConnectionData(TP2Rec& out) {
  return DB2f->FindP2(DB->LO.A1200, RowCircuit, out);
}

void T2fDB2Valinta::Execute() {
  // Tested before the guard is created, so a refused start leaves the running selection's state
  // alone.
  if (TDB2Valinta::SelectionRunning()) {
    ShowError(EKDGeneralError(ProductDBInUseError));
    return;
  }
  std::vector<int32_t> refrSeries;
  for (int32_t s : RunSeries())
    if (HasRefrTable(s)) refrSeries.push_back(s);
  CheckDatabaseBeforeRun(refrSeries);
  TRunGuard guard(this);
  if (NoticeLevel > 0) NotifyStart();
  Prepared = false;
  Prepare();
  Distance = std::sqrt(InputRec.Lp_HavaintoPisteX * InputRec.Lp_HavaintoPisteX +
                       InputRec.Lp_HavaintoPisteY * InputRec.Lp_HavaintoPisteY +
                       InputRec.Lp_HavaintoPisteZ * InputRec.Lp_HavaintoPisteZ);
  if (InputRec.AaniTarkastelu && !InputRec.Lp_NimellisPiste) DefRec.NimIV_Esikarsinnassa = false;
  // Rounded to whole decibels, like the levels compared with it. A tolerance of 2 and a limit of
  // 45 give 47: a level of 47.4 passes and 47.6 does not.
  SoundLimit = static_cast<int32_t>(std::nearbyint(DefRec.DMax_Lp + InputRec.Max_Lp));
  FList->Clear();
  AccessoriesExcluded = false;
  SeriesUnread = false;
  CreateRatingProcess();
  FProcess->ShareCPU1 = FProcess->ShareCPU2 = DefRec.ShareCPU ? 1 : 0;
  // Process is a plain pointer to what FProcess owns. The release object below clears both on
  // every way out, an exception included, so neither outlives the run.
  Process = FProcess.get();
  struct TRelease {
    T2fDB2Valinta& Engine;
    ~TRelease() {
      Engine.Process = nullptr;
      Engine.FProcess.reset();
    }
  } release{*this};
  // Has to wait for the process created above, whose inlet air it sets.
  SetInletAir();
  FinSetRestricted = !InputRec.LJakoSet.Has(LJakoAll);

  for (int32_t s = 0; s < SeriesCount && !Cancel; ++s) {
    if (!SarjaSet.Has(s)) continue;
    SetSeriesOptions();
    FCurrSarja = static_cast<uint8_t>(s);
    WalkSeries(s);
  }

  try {
    // An engine may report here that the whole run found no data. After a cancel or an unread
    // series that conclusion would not hold, so the check is left out.
    if (!Cancel && !SeriesUnread) CheckEnd();
  } catch (const EKDGeneralError& e) {
    FList->Clear();
    ShowError(e);
  }
  if (NoticeLevel > 0) NotifyEnd();
  FList->SetSortLevels(DefRec);
  if (FList->Count() > 1) FList->Sort();
}

// Opens one series, walks it and closes it again. Errors are caught here and shown, and the user
// is asked whether to go on, so that one bad series need not end the run.
void T2fDB2Valinta::WalkSeries(int32_t series) {
  const bool refrTable = HasRefrTable(series);
  try {
    DB2f = std::make_unique<T2fOrbisDB2>();
    // A series that cannot be read is shown and the question follows, as
    // after any error of a series: Yes goes on with the next one.
    if (const int32_t rows = refrTable ? DB2f->LoadRefrTable(series, ProductGroup) : 0; rows < 0) {
      DB2f->CloseRefrTable();
      SeriesUnread = true;
      RaiseSeriesNotRead(static_cast<int16_t>(rows), SeriesRefrPath(series));
    }
    if (const int16_t opened = DB2f->Open(series, ProductGroup); opened < 0) {
      DB2f->Release();
      SeriesUnread = true;
      RaiseSeriesNotRead(opened, SeriesDataPath(series));
    }
    // DB refers to the reader inside DB2f, so DB2f has to outlive every use of DB; it is reset
    // last, after EndSeries.
    DB = TReaderPtr(&DB2f->Reader(), TReaderRelease{false});
    if (!Cancel && !SeriesLacksAccessories()) {
      StartSeriesWalk(SeriesSound);
      WalkBlocks();
    }
  } catch (const std::exception& e) {
    ShowError(e);
    AskToContinueAfterSeries();
  }
  // Reached after a normal walk and after a caught error alike. DB2f is null when its construction
  // failed.
  if (DB2f && refrTable) DB2f->CloseRefrTable();
  EndSeries();
  DB2f.reset();
}

// The walk nests blocks, fans, fin spacings and circuit rows, and each level reads the rows
// belonging to the reader's position on the level above. Without pruning the status, fan and fin
// filters are off and the candidates go on to be rated.
void T2fDB2Valinta::WalkBlocks() {
  TOrbisDB2& db = *DB;
  for (bool block = db.FirstLO(); block && !Cancel; block = db.NextLO()) {
    ++BlockCount;
    if (NoticeLevel > 0) NotifyBlock();
    Yield();
    if (Pruning() && !DefRec.BTuotteetOK && !IsA(db.LO.A1603)) continue;
    if (!BlockTakesAccessories()) continue;
    for (bool fan = db.FirstPU(); fan && !Cancel; fan = db.NextPU()) {
      if (!Pruning() || FanOffered()) WalkFins();
    }
  }
}

void T2fDB2Valinta::WalkFins() {
  TOrbisDB2& db = *DB;
  FinCount = 0;
  for (bool fin = db.FirstIV(); fin && !Cancel; fin = db.NextIV()) {
    ++FinCount;
    if (NoticeLevel > 3) NotifyFin();
    const int32_t code = db.IV.A1117;
    FinCode = static_cast<uint8_t>(code);
    if (Pruning() && ((FinSetRestricted && !InputRec.LJakoSet.Has(code)) ||
                      (!DefRec.BTuotteetOK && !IsA(db.IV.A1603)))) {
      continue;
    }
    if (InputRec.AaniTarkastelu) {
      // The catalogue level counts only for the nominal point or a distance below 10. Otherwise Lp
      // is 0, which lets the candidate through to the test after CalcSound.
      Lp = InputRec.Lp_NimellisPiste || Distance < 10 ? db.IV.A1306 : 0;
      if (Pruning() && std::nearbyint(Lp) > SoundLimit) continue;
    } else {
      Lp = db.IV.A1306;
    }
    RateCircuitRows();
    // Position 0 means that there were no circuit rows or that the user cancelled.
    if (FCircuitPosition > 0) AcceptCandidate();
  }
}

// Picks the circuit with the largest capacity inside the window. With 9000, 12000 and 15000 W and
// a window of 8000 to 13000, row 2 wins; the reader has run on to row 3, so it is taken back to
// the first row and stepped once. If no row fits, the last one stays current, and AcceptCandidate
// refuses it while pruning.
void T2fDB2Valinta::RateCircuitRows() {
  TOrbisDB2& db = *DB;
  double best = 0;
  BestPosition = 0;
  FCircuitPosition = 0;
  for (bool row = db.FirstP2(); row && !Cancel; row = db.NextP2()) {
    ++FCircuitPosition;
    LaskeLaiteTeho();
    if (Compared > best && Q_min <= Compared && Compared <= Q_max) {
      best = Compared;
      BestPosition = FCircuitPosition;
    }
  }
  if (FCircuitPosition == 0 || Cancel) {
    FCircuitPosition = 0;
    return;
  }
  // The reader can only step forward or return to the first row, hence the restart. When the last
  // row wins it already stands there.
  if (BestPosition > 0 && BestPosition != FCircuitPosition) {
    db.FirstP2();
    for (int32_t i = 1; i < BestPosition; ++i) db.NextP2();
    FCircuitPosition = BestPosition;
  }
  // The candidate carries the rating of the row the reader stands on.
  LaskeLaiteTeho();
}

void T2fDB2Valinta::AcceptCandidate() {
  // Holds without pruning too: a candidate outside the table has no capacity to show.
  if (OutsideTable) return;
  if (Pruning() && !(Q_min <= Compared && Compared <= Q_max)) return;
  // Also sets up the element and, where the engine has a fan, its operating point, which
  // StoreCandidate reads. It must run even when sound is not considered.
  CalcSound();
  if (Pruning() && InputRec.AaniTarkastelu && std::nearbyint(Lp) > SoundLimit) return;
  if (AccessoriesOK()) {
    StoreCandidate();
    NotifyAccepted();
  }
}

// Fills the record from the reader's rows, the process and the last rating; derived engines then
// add it to their list. The record starts afresh, so fields that are not set here do not keep
// values of the previous candidate.
void T2fDB2Valinta::StoreCandidate() {
  TOrbisDB2& db = *DB;
  TLSProsessi& p = *FProcess;
  TValintaRec& rec = FRec;
  rec = TValintaRec{};
  TP2Rec conn;
  const bool found = GetConnectionData(conn);

  rec.Version = 0;
  rec.TuoteSarja = FCurrSarja;
  rec.SarjaVariantti = 0;
  const bool allA = IsA(db.PU.A1603) && IsA(db.IV.A1603) && IsA(db.LO.A1603) && IsA(db.P2.A1603);
  // Treated as a B product when no connection data is found, when B products are allowed and one
  // of the four rows is not A, or when the fin pitch is not standard for the series.
  rec.BTuote = !found || (DefRec.BTuotteetOK && !allA) || !IsStandardFinPitch(FCurrSarja, FinCode);

  StoreDesignations(rec, conn.Name);
  rec.PutkMerk = conn.Name;
  rec.P_nim = RowCapacity;  // kW, the row's own unit

  rec.Ptot = std::fabs(Total);
  rec.Peff = std::fabs(Sensible);
  rec.SHR_i = SHR;
  // Series 54 is calculated in a process of its own, whose outlet temperature RateFlooded has
  // kept.
  rec.T2_i = FCurrSarja == 54 ? T2_flooded : p.Ilma_o->T;

  TElementti& element = *p.FMyCoil;
  switch (InputRec.Prosessi) {
    case 2:
      SetCondenserConnections(element, conn);
      break;
    case 3:
    case 4:
    case 7: {
      auto text = [](int32_t count, const std::string& size) {
        // Two connections of size 28 read "2xØ28"; a count of 0 leaves out the number. The two
        // bytes are Ø in UTF-8.
        return (count > 0 ? std::to_string(count) + "x" : std::string()) + "\xC3\x98" + size;
      };
      rec.Yhde_in = text(conn.A1128, conn.A1628);
      rec.Yhde_out = text(conn.A1129, conn.A1629);
      break;
    }
    default:
      break;
  }

  if (SoundSetUp && Sound) {
    rec.Lp_a = Sound->LpATotal;
    rec.Lw_a = Sound->LwATotal;
    rec.Lp_okt = Sound->Lp;
    rec.Lw_okt = Sound->Lw;
  } else if ((InputRec.Prosessi == 3 || InputRec.Prosessi == 4) && Sound) {
    rec.Lp_a = Sound->LpATotal;
    rec.Lw_a = Sound->LwATotal;
    rec.Lw_okt = Sound->Lw;
  }
  if (InputRec.AaniTarkastelu && std::nearbyint(Lp) > InputRec.Max_Lp) p.Notes.Add(NoteSoundAboveLimit);

  element.FPutkitusTapa = conn.A1111;
  if (conn.Name != kNoMark) {
    element.SetCircuiting(conn.A1109, conn.A1110);
  } else {
    // Without connection data the circuiting values are placeholders, so the element gets a single
    // circuit.
    element.SetCircuits(1);
  }
  if (conn.A1110 % 2 != 0) p.Notes.Add(NoteHTOddTubesPerCircuit);
  AccessoriesOK();
  const bool hasAccessories = LisaVarusteet && LisaVarusteet->AllCount() > 0;
  if (hasAccessories) element.AccessoryCheck(InputRec.Rakenne.LohkoSulatus, p.Notes);
  // The record points to objects that the engine owns and reuses for the next candidate. Notes
  // added further down still reach it through this pointer.
  rec.Virheet = &p.Notes;
  rec.Elementti = &element;
  rec.LisaVarusteet = hasAccessories ? LisaVarusteet.get() : nullptr;

  rec.PuhRec = FanRec;
  StoreFanPointOrCatalogueFan(rec, p, db.PU.A1606, FanRec.Sahkoverkko);

  rec.Hinta = Price(false);
  rec.SarjaDBName = db.FileCode();
  rec.DBLJako = FinCode;
  rec.DBLohkoNdx = db.LO.A1200;
  rec.DBPutkTapa = conn.A1111;
  rec.DBPuhID = db.PU.A1115;
  rec.DBRpmNdx = db.PU.A1113;
  rec.DBSVerkko = db.PU.A1114;
  rec.DBYhdeLkm = 0;
  rec.DBYhdeInLkm = conn.A1128;
  rec.DBYhdeOutLkm = conn.A1129;
  if (conn.A1128 > 1 || conn.A1129 > 1) p.Notes.Add(NoteHTManyConnections);

  const double power = p.FanCount * static_cast<double>(rec.PuhTP_P_otto);
  // Follows the price and the fan data, from which the investment and the power of all the fans
  // together are taken.
  LCC->SetParams(0, LifeCycleInvestment(rec.Hinta, DefRec.Optiot), static_cast<float>(power), 0);
  rec.LCC = LCC->Result;
  if (rec.Alijaahdytys) rec.PutkMerk = kNoMark;
}

// ---------------------------------------------------------------------------
// Evaporators.

THoyrystinValinta1::THoyrystinValinta1(TSelectionHost* owner, uint8_t mode) : T2fDB2Valinta(owner, mode) {}

THoyrystinValinta1::~THoyrystinValinta1() = default;

void THoyrystinValinta1::Prepare() {
  SeriesSound = false;
  // Must come before the factors below, which need RH_air and ITD.
  T2fDB2Valinta::Prepare();
  DataFound = false;
  E = EvaporatorFactor(RH_air, ITD, InputRec.T_refr);
  // Matches LaskeLaiteTeho, where the total is E times the sensible capacity: an E of 1.35 gives a
  // ratio of about 0.74.
  SHR = 1 / E;
  const TAutoLJResult fins = AutoLJ1(InputRec);
  LowestFinCode = fins.Lowest;
  AutoFinSet = fins.Set;
}

void THoyrystinValinta1::CalcSound() {
  SetUpCandidate();
  CalcUnitSound();
}

// Raised only when no series of the run had a row for the temperatures asked for or, for flooded
// units, connection data.
void THoyrystinValinta1::CheckEnd() {
  if (!DataFound) throw EEv_Trefr_or_DT1_out_of_DB();
}

std::vector<TCatalogueRow> THoyrystinValinta1::CatalogueRows() {
  TOrbisDB2& db = *DB;
  std::vector<TCatalogueRow> rows;
  // Kept parallel to the returned rows, so that the row index from CatalogueCapacity finds the
  // circuit as well.
  FRowCircuits.clear();
  for (bool row = db.FirstRefr(); row; row = db.NextRefr()) {
    rows.push_back({db.H1.A1130, db.H1.A1131, db.H1.A1312});
    FRowCircuits.push_back(db.H1.A1627);
  }
  return rows;
}

void THoyrystinValinta1::LaskeLaiteTeho() {
  FProcess->Notes.Clear();
  OutsideTable = false;
  if (FCurrSarja == 54) {
    RateFlooded();
    return;
  }
  const std::vector<TCatalogueRow> rows = CatalogueRows();
  double kW = 0;
  int32_t last = -1;
  const bool inside = CatalogueCapacity(rows, ITD, InputRec.T_refr, kW, &last);
  // Tested on its own and not by inside, since a row may be known although the temperatures lie
  // outside the table.
  if (last >= 0) {
    RowCapacity = rows[static_cast<size_t>(last)].kW;
    RowCircuit = FRowCircuits[static_cast<size_t>(last)];
  } else {
    RowCapacity = 0;
    RowCircuit.clear();
  }
  if (!inside) {
    OutsideTable = true;
    Total = Sensible = Compared = 0;
    return;
  }
  DataFound = true;
  // The table gives sensible kW; the minus sign marks heat taken from the air. With 10 kW, a duty
  // factor of 0.8 and a refrigerant factor of 1 this is -8000 W, and an E of 1.15 makes the total
  // -9200 W.
  Sensible = -1000 * RefrFactor * CatalogueFactor(FCurrSarja, InputRec.HoyrKayttoTapa) * kW;
  Total = E * Sensible;
  Compared = ComparedOf(Total, Sensible, "THoyrystinValinta1.LaskeLaiteTeho");
}

// Series 54 has no capacity table here, so its rating is calculated. The capacities are zeroed
// first, and an early return or a caught error leaves the candidate at 0 W, outside a window with
// a positive lower limit, while the walk goes on.
void THoyrystinValinta1::RateFlooded() {
  const TOrbisDB2& db = *DB;
  Total = Sensible = Compared = 0;
  RowCapacity = 0;
  RowCircuit = db.P2.A1627;
  try {
    TPuhallinRec fan = FanRec;
    fan.Puh_id = db.PU.A1115;
    fan.PuhLkm = db.PU.A1116;
    fan.Sahkoverkko = NetworkOf(db.PU.A1114);
    fan.Virtaama = db.IV.A1305;
    // Built for the first flooded candidate and then reused; later candidates only exchange the
    // fan and the element.
    if (!FFlooded) {
      TLSProsessiSetup setup;
      setup.ElemTyyppi = ElementTypeOfBlock(db.LO.A1103);
      setup.Puhallin = fan;
      setup.Ilma = InputRec.Ilma;
      setup.Fluid = InputRec.Neste;
      setup.Korjaus = InputRec.Korjaus;
      if (setup.Korjaus.Ku == 1 || setup.Korjaus.Ku == 2) setup.Korjaus.Ku = 1;
      setup.Korjaus.Ks = 1.0;
      FFlooded = std::make_unique<TMarkahoyrystys>(setup);
      FFlooded->ShareCPU1 = FFlooded->ShareCPU2 = DefRec.ShareCPU ? 1 : 0;
    }
    TMarkahoyrystys& p = *FFlooded;
    p.Notes.Clear();
    p.VaihdaPuhallin(fan);
    SetUpElement(p);
    // The header data of the engine's element; a direction that flooded
    // evaporation refuses (0, 1) becomes the vertical one (3).
    const TElementti& own = *FProcess->FMyCoil;
    p.FMyCoil->FPutkitusSuunta = own.FPutkitusSuunta >= 2 ? own.FPutkitusSuunta : 3;
    p.FMyCoil->StoredFlag1 = own.StoredFlag1;
    p.FMyCoil->StoredFlag2 = own.StoredFlag2;
    if (InputRec.Rakenne.VesiSuuttimet && InputRec.KosteusYks1_i != 1) {
      throw EInternalError("KD-error: with Water Sprays you must input air inlet RH!");
    }
    // RH1_i holds a humidity ratio, a relative humidity or an enthalpy, depending on the unit
    // chosen. Only the relative humidity case uses the sprayed air, which is why sprays demand
    // that unit.
    switch (InputRec.KosteusYks1_i) {
      case 0:
        p.SetIlma_i(TKelvin{InputRec.T1_i}, THumidityRatio{InputRec.RH1_i});
        break;
      case 1:
        p.SetIlma_i_RH(TKelvin{T_air}, TRelHumidity{RH_air});
        break;
      default:
        p.SetIlma_i_H(TKelvin{InputRec.T1_i}, TEnthalpy{InputRec.RH1_i});
        break;
    }
    p.Reset1_p(InputRec.T_refr, InputRec.Kiertoluku, 0);
    p.Laske(kNoStartCapacity, kNoStartFlow);
    // A note from the calculation means it does not stand, so the zeros set above remain.
    if (p.Notes.Count() > 0) return;
    const double factor = RefrFactor * CatalogueFactor(FCurrSarja, InputRec.HoyrKayttoTapa);
    Total = factor * p.Q;
    Sensible = factor * p.Q_sens;
    SHR = p.SHR;
    T2_flooded = p.Ilma_o->T;
    Compared = ComparedOf(Total, Sensible, "THoyrystinValinta1.LaskeLaiteTeho");
  } catch (const EInternalError&) {
    // The input error about water sprays would recur for every candidate, so it is passed on to be
    // shown; other internal errors only rule out this one.
    if (InputRec.Rakenne.VesiSuuttimet && InputRec.KosteusYks1_i != 1) throw;
    Total = Sensible = Compared = 0;
  } catch (const std::exception&) {
    Total = Sensible = Compared = 0;
  }
}

// Connection data is looked up only for series that fit the duty kind. Others get a placeholder
// with one circuit of two tubes, an even number, so the note on odd tubes is not added.
// StoreCandidate marks such a unit as a B product.
bool THoyrystinValinta1::GetConnectionData(TP2Rec& out) {
  const int32_t s = FCurrSarja;
  const uint8_t kind = InputRec.HoyrKayttoTapa;
  const bool listed = (kind == 0 && Contains({9, 10, 11, 12, 26, 42, 48, 58}, s)) ||
                      ((kind == 1 || kind == 2) && Contains({28, 29, 30, 31, 36, 44, 50, 54}, s));
  bool found = false;
  if (listed) {
    found = DB2f->FindP2(DB->LO.A1200, s == 54 ? DB->P2.A1627 : RowCircuit, out);
  } else {
    out = TP2Rec{};
    out.Product = DB->LO.A1200;
    out.Name = kNoMark;
    out.A1109 = 1;
    out.A1110 = 2;
    out.A1628 = out.A1629 = kNoMark;
  }
  // RateFlooded does not set DataFound, so for series 54 this is what keeps CheckEnd from raising
  // its error.
  DataFound = DataFound || found;
  return found;
}

void THoyrystinValinta1::StoreCandidate() {
  // Added here and not while rating, because LaskeLaiteTeho clears the notes each time it is
  // called.
  if (FinCode < LowestFinCode) FProcess->Notes.Add(NoteFinBelowLowest);
  if (FCurrSarja == 54 && FFlooded) FProcess->Notes.AddList(FFlooded->Notes);
  T2fDB2Valinta::StoreCandidate();
  List().Add(FRec);
}

// ---------------------------------------------------------------------------
// Free-convection DX coolers.

void TYKValinta1::Prepare() {
  // Runs the evaporator preparation for the window, the air and ITD, then replaces its humidity
  // factors, fan and fin choice.
  THoyrystinValinta1::Prepare();
  auto air = CreateValiaine(InputRec.Ilma);
  if (auto* moist = dynamic_cast<TIlma*>(air.get())) {
    moist->SetRH_T(T_air, RH_air);
  } else {
    air->SetLampotila(T_air);
  }
  // Here the ratio comes from the air's state against the refrigerant temperature and E follows
  // from it, the reverse of the forced-air engine.
  SHR = SensibleHeatRatio(*air, InputRec.T_refr, InputRec.T_refr);
  E = WetCoilFactor(SHR);
  X = FreeConvDxFactor(ITD);
  FanRec = TPuhallinRec{};
  FanRec.Puhallin = 0;
  FanRec.UlosPuh = 1;
  FanRec.VirtausYksikko = 2;
  FanRec.Virtaama = 0.0001;
  FanRec.Puh_id = 1;
  FanRec.Sahkoverkko = 6;
  LowestFinCode = 65;
  AutoFinSet = TLJakoSet{65};
}

void TYKValinta1::CreateRatingProcess() {
  TLSProsessiSetup setup;
  setup.ElemTyyppi = 22;
  setup.Puhallin = FanRec;
  setup.Ilma = InputRec.Ilma;
  setup.Fluid = InputRec.Neste;
  // The process gets the product group as its refrigerant code, so Prepare must have run first.
  setup.Fluid.Aine = static_cast<TAineKoodi>(ProductGroup);
  setup.Korjaus = InputRec.Korjaus;
  FProcess = TFreeConv_Dx_AirCooling::Create(setup);
}

void TYKValinta1::CalcSound() {
  // No fan is set up, and Lp is put to 0, so the sound limit is tested against 0 and not the
  // catalogue level.
  SetUpElement(*FProcess);
  Lp = 0;
}

void TYKValinta1::CheckEnd() { THoyrystinValinta1::CheckEnd(); }

void TYKValinta1::LaskeLaiteTeho() {
  FProcess->Notes.Clear();
  TOrbisDB2& db = *DB;
  // One fixed row is read and then scaled by X, which is 1 at the ITD of 8 used in this lookup.
  OutsideTable = !db.FindH1(273, 8);
  if (OutsideTable) {
    RowCapacity = 0;
    RowCircuit.clear();
    Total = Sensible = Compared = 0;
    return;
  }
  DataFound = true;
  RowCapacity = db.H1.A1312;
  RowCircuit = db.H1.A1627;
  Total = -1000 * db.H1.A1312 * E * X * RefrFactor * CatalogueFactor(FCurrSarja, InputRec.HoyrKayttoTapa);
  // The table value leads to the total here, and the sensible part is derived from it;
  // THoyrystinValinta1 goes the other way.
  Sensible = SHR * Total;
  if (InputRec.VertTeho > 1) {
    throw EInternalError("KD- internal error 1 in TYKValinta1.LaskeLaiteTeho() in P2fCalc1");
  }
  Compared = std::fabs(InputRec.VertTeho ? Sensible : Total);
}

bool TYKValinta1::GetConnectionData(TP2Rec& out) { return T2fDB2Valinta::GetConnectionData(out); }

// ---------------------------------------------------------------------------
// Condensers.

TLauhdutinValinta1::TLauhdutinValinta1(TSelectionHost* owner, uint8_t mode) : T2fDB2Valinta(owner, mode) {}

void TLauhdutinValinta1::Prepare() {
  SeriesSound = true;
  // Sets the group and factor from RefrigerantGroup, which the condenser values below then
  // replace; refrigerants 16 and 17 move to group 13 this way.
  T2fDB2Valinta::Prepare();
  const TCatalogueCondenserFactors f = CatalogueCondenserFactors(InputRec.Neste, ITD, InputRec.T1_i);
  ProductGroup = f.Group;
  RefrFactor = f.RefrFactor;
  A = f.A;
  B = f.B;
  // Heating air removes no moisture, so the sensible capacity equals the total.
  SHR = 1;
}

void TLauhdutinValinta1::CalcSound() {
  SetUpCandidate();
  CalcFanSound();
}

void TLauhdutinValinta1::LaskeLaiteTeho() {
  const double capacity = CondenserCapacity(A, B);
  FProcess->Notes.Clear();
  // Positive, since the air is heated. A missing row gives 0 and does not set OutsideTable, so
  // only the capacity window keeps it out.
  Total = Sensible = Compared = capacity;
}

bool TLauhdutinValinta1::GetConnectionData(TP2Rec& out) { return T2fDB2Valinta::GetConnectionData(out); }

void TLauhdutinValinta1::AddCondenserRecord() {
  // Has to follow the base StoreCandidate, which starts a fresh record with variant 0.
  FRec.SarjaVariantti = (FCurrSarja == 40 || FCurrSarja == 41) && DB->LO.A1102 == 2 ? 1 : 0;
  List().Add(FRec);
}

void TLauhdutinValinta1::StoreCandidate() {
  T2fDB2Valinta::StoreCandidate();
  AddCondenserRecord();
}
