// Not a benchmark: writes the table of the fans' operating points that
// data/products/make_catalogue.py builds the catalogue's air flows, fan
// texts, sound and capacities from (data/products/fan_points.tsv). Every
// fin variant of every series of the program folder's catalogue is set up
// as the selection engines set a candidate up and rated with the process of
// its product kind at that kind's duty (as CatalogueRating rates them), and
// the rows are the medians per series, fan, coil rows and fin code; of the
// motor's shaft load the largest and of its allowed load the smallest, so
// that a row shows the hardest-worked motor of its units. Each variant's fan
// is also set at its variant's catalogue air flow in air of +20 °C, the
// state its nominal input is given for; a row keeps the largest input of its
// units there.
//
// A second table (RATINGS_FILE) gives the capacity of every unit that its
// series' selection lists at the conditions its info page names, as a user
// checks the page (program/selection/tests/InfoPageSelections.h): the info
// pages' capacity ranges are written from it.
//
//   fan_points PROGRAM_FOLDER OUT_FILE RATINGS_FILE
//
// After a change of the product lines: make the catalogue, build, run this
// on the build's program folder, make the catalogue again (and once more if
// the air flows moved by more than a few per cent).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "../program/selection/tests/CatalogueCandidate.h"
#include "../program/selection/tests/InfoPageSelections.h"
#include "PHT2f.h"
#include "PHTCond.h"
#include "PHTGlob.h"
#include "PLCGlob.h"
#include "POrbisDB.h"
#include "PPuhGlob.h"
#include "PPuhIEC.h"
#include "PRefrP.h"
#include "platform/NumberText.h"

namespace {

using cattest::CandidateOfRecords;
using cattest::ProcessOf;

enum class TKind { Liquid, AirCooler, Condenser, Evaporator, Flooded };

struct TSeries {
  int32_t Series;
  TKind Kind;
  TAineKoodi Refrigerant;  // the two-phase kinds
};

const TSeries kSeries[] = {
    {22, TKind::Liquid, 0},          {23, TKind::Liquid, 0},          {24, TKind::Liquid, 0},
    {25, TKind::Liquid, 0},          {39, TKind::Liquid, 0},          {53, TKind::Liquid, 0},
    {57, TKind::Liquid, 0},          {14, TKind::AirCooler, 0},       {15, TKind::AirCooler, 0},
    {16, TKind::AirCooler, 0},       {17, TKind::AirCooler, 0},       {27, TKind::AirCooler, 0},
    {32, TKind::AirCooler, 0},       {34, TKind::AirCooler, 0},       {37, TKind::AirCooler, 0},
    {45, TKind::AirCooler, 0},       {49, TKind::AirCooler, 0},       {51, TKind::AirCooler, 0},
    {18, TKind::Condenser, AineR404A}, {19, TKind::Condenser, AineR717}, {20, TKind::Condenser, AineR717},
    {21, TKind::Condenser, AineR717}, {38, TKind::Condenser, AineR404A}, {52, TKind::Condenser, AineR404A},
    {56, TKind::Condenser, AineR404A}, {9, TKind::Evaporator, AineR404A}, {10, TKind::Evaporator, AineR404A},
    {11, TKind::Evaporator, AineR404A}, {12, TKind::Evaporator, AineR404A}, {26, TKind::Evaporator, AineR404A},
    {28, TKind::Evaporator, AineR717}, {30, TKind::Evaporator, AineR717}, {36, TKind::Evaporator, AineR717},
    {44, TKind::Evaporator, AineR717}, {48, TKind::Evaporator, AineR404A}, {50, TKind::Evaporator, AineR717},
    {54, TKind::Flooded, AineR717},
};

// The series whose info pages state a capacity range: every series of the
// catalogue.
const int32_t kInfoPageSeries[] = {9,  10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30,
                                   32, 34, 36, 37, 38, 39, 44, 45, 48, 49, 50, 51, 52, 53, 54, 56, 57, 58, 59};

TValiaineRec Medium(TAineKoodi code, double concentration = 0) {
  TValiaineRec rec;
  rec.Aine = code;
  rec.Paine = 101325;
  rec.Konsentraatio = concentration;
  return rec;
}

// One rated fin variant: one fan's flow, speed, input at 1.2 kg/m³, its
// A-weighted sound power, the capacity per kelvin of one fan's module, and
// for a fan with an IEC motor the motor's shaft load at 1.2 kg/m³, its
// maximum load and its rated input (W; all 0 without one). The motor is allowed its maximum
// load in air of 20 °C and above and, in colder air, that load times the
// density / 1.2 (PPuhIEC), while the fan's load follows the density: a
// load at 1.2 kg/m³ within the maximum keeps the motor in range in air of
// every temperature at this operating point.
struct TPoint {
  double Flow, Rpm, Input, LwA, PerK, Shaft, AllowedShaft, Input20, RatedInput;
};

// A motor's rated input (W): its input at its largest shaft load on its
// network.
double RatedInput(const TIECMoottori& motor) {
  std::unique_ptr<TIECMoottori> rated = CreateMotor(motor.MotorId);
  rated->SetVerkko(motor.Verkko);
  rated->SetLoad(rated->MaxLoad);
  return rated->P_in;
}

// The fan's input (W) at the variant's air flow per fan in air of +20 °C,
// 50 %; -1 when that flow lies outside the fan's curve.
double InputAt20C(TLSProsessi& p, const TOrbisDB2& db) {
  TPuhallin& fan = *p.Fan();
  const TIECMoottori* motor = p.FPuhSiipi ? p.FPuhSiipi->Motor() : nullptr;
  try {
    fan.SetT(293.15);
    fan.Set_qv(db.IV.A1305 / db.PU.A1116);
  } catch (const std::exception&) {
    return -1;
  }
  return motor ? motor->P_in : fan.InputWatts();
}

TPoint PointOf(TLSProsessi& p, const TOrbisDB2& db, TKind kind) {
  TPuhallin& fan = *p.Fan();
  const TIECMoottori* motor = p.FPuhSiipi ? p.FPuhSiipi->Motor() : nullptr;
  float spectrum[8];
  fan.GetSoundSpectrum(spectrum);
  const double aWeighting[8] = {-26.2, -16.1, -8.6, -3.2, 0, 1.2, 1.0, -1.1};
  double sum = 0;
  for (int i = 0; i < 8; ++i) sum += std::pow(10.0, 0.1 * (spectrum[i] + aWeighting[i]));
  const double n = db.PU.A1116;
  double perK = 0;
  if (kind == TKind::Condenser || kind == TKind::Liquid) perK = std::fabs(p.Q) / 1000 / n / 15.0;
  if (kind == TKind::Evaporator) perK = std::fabs(p.Q) / 1000 / n / (8.0 * (0.04 * 273.15 - 9.776));
  if (kind == TKind::AirCooler || kind == TKind::Flooded) perK = std::fabs(p.Q) / 1000 / n / 8.0;
  return {p.qv_ilma / n,
          motor ? motor->RPM : fan.FRpm,
          motor ? motor->P_in * 1.2 / fan.FRho : fan.InputWatts(),
          10 * std::log10(sum),
          perK,
          motor ? motor->Load * 1.2 / fan.FRho : 0.0,
          motor ? motor->MaxLoad : 0.0,
          0.0,
          motor ? RatedInput(*motor) : 0.0};
}

// Rates the variant with the kind's process at its duty; with several
// circuitings (two-phase) the best one, as the engines keep it.
bool Rate(TOrbisDB2& db, TKind kind, TAineKoodi refrigerant, TPoint& point) {
  const TValiaineRec glycol = Medium(AineEtyleeniGlykoli, 35);
  auto fluidFlow = [&](double T1, double T2, double watts) {
    std::unique_ptr<TValiaine> mean = CreateValiaine(glycol);
    mean->SetLampotila((T1 + T2) / 2);
    return watts / (std::fabs(T1 - T2) * mean->GetCp());
  };
  try {
    if (kind == TKind::Liquid || kind == TKind::AirCooler) {
      if (!db.FirstP1()) return false;
      if (kind == TKind::Liquid) {
        auto p = ProcessOf<TIlmanLammitys1f>(CandidateOfRecords(db, false), glycol);
        p->SetIlma_i_RH(TKelvin{298.15}, TRelHumidity{40});
        p->SetFluid_qm(TKelvin{313.15}, TMassFlow{fluidFlow(313.15, 308.15, 3500.0 * db.IV.A1305)});
        p->Laske(kNoStartCapacity, TVolumeFlow{db.IV.A1305});
        point = PointOf(*p, db, kind);
        point.Input20 = InputAt20C(*p, db);
      } else {
        auto p = ProcessOf<TIlmanJaahdytys1f>(CandidateOfRecords(db, false), glycol);
        p->SetIlma_i_RH(TKelvin{273.15}, TRelHumidity{90});
        p->SetFluid_qm(TKelvin{265.15}, TMassFlow{fluidFlow(265.15, 268.15, 4000.0 * db.IV.A1305)});
        p->Laske(kNoStartCapacity, TVolumeFlow{db.IV.A1305});
        point = PointOf(*p, db, kind);
        point.Input20 = InputAt20C(*p, db);
      }
      return true;
    }
  } catch (const std::exception&) {
    return false;
  }
  bool found = false;
  double best = 0;
  for (bool p2 = db.FirstP2(); p2; p2 = db.NextP2()) {
    try {
      std::unique_ptr<TLSProsessi> p;
      if (kind == TKind::Condenser) {
        auto c = ProcessOf<TLauhdutus>(CandidateOfRecords(db, true), Medium(refrigerant));
        c->SetIlma_i_RH(TKelvin{298.15}, TRelHumidity{40});
        c->Reset1_p(313.15, 25.0, 0);
        c->Laske(kNoStartCapacity, TVolumeFlow{db.IV.A1305});
        p = std::move(c);
      } else if (kind == TKind::Flooded) {
        auto f = ProcessOf<TMarkahoyrystys>(CandidateOfRecords(db, true), Medium(refrigerant));
        f->FMyCoil->FPutkitusSuunta = 3;
        f->SetIlma_i_RH(TKelvin{273.15}, TRelHumidity{90});
        f->Reset1_p(265.15, 4.0, 0);
        f->Laske(kNoStartCapacity, TVolumeFlow{db.IV.A1305});
        p = std::move(f);
      } else {
        auto e = ProcessOf<TSuorahoyrystys>(CandidateOfRecords(db, true), Medium(refrigerant));
        e->SetIlma_i_RH(TKelvin{273.15}, TRelHumidity{90});
        e->Reset1_p(265.15, 303.15, 5.0);
        e->Laske(kNoStartCapacity, TVolumeFlow{db.IV.A1305});
        p = std::move(e);
      }
      if (std::fabs(p->Q) > best) {
        best = std::fabs(p->Q);
        point = PointOf(*p, db, kind);
        point.Input20 = InputAt20C(*p, db);
        found = true;
      }
    } catch (const std::exception&) {
      // a circuiting the duty does not suit; the others decide
    }
  }
  return found;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A number with a point whatever the locale, as the tables are read.
std::string Fixed(double x, int decimals) { return platform::FixedNumberText(x, decimals); }

// One table row: the fields tab-separated, closed by a line break.
std::string Row(std::initializer_list<std::string> fields) {
  std::string line;
  for (const std::string& f : fields) line += (line.empty() ? "" : "\t") + f;
  return line + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: fan_points PROGRAM_FOLDER OUT_FILE RATINGS_FILE\n");
    return 2;
  }
  SetProductDBFolder(argv[1]);
  using TKey = std::tuple<int32_t, int32_t, int32_t, int32_t>;  // series, fan, rows, fin code
  std::map<TKey, std::vector<TPoint>> points;
  struct TRating {
    int32_t Series, Product, Speed, Fan, Fin;
    double Kw;
  };
  std::vector<TRating> ratings;
  int32_t failed = 0;
  for (const TSeries& s : kSeries) {
    T2fOrbisDB2 two;
    TOrbisDB2 one;
    const bool twoPhase = s.Kind != TKind::Liquid && s.Kind != TKind::AirCooler;
    if ((twoPhase ? two.Open(s.Series, s.Refrigerant) : one.Load(s.Series, 2)) != 0) {
      std::fprintf(stderr, "fan_points: series %d not read\n", s.Series);
      return 1;
    }
    TOrbisDB2& db = twoPhase ? two.Reader() : one;
    for (bool lo = db.FirstLO(); lo; lo = db.NextLO()) {
      for (bool pu = db.FirstPU(); pu; pu = db.NextPU()) {
        if (db.PU.A1115 <= 1) continue;  // rated by its catalogue air flow
        for (bool iv = db.FirstIV(); iv; iv = db.NextIV()) {
          TPoint point{};
          if (Rate(db, s.Kind, s.Refrigerant, point)) {
            points[{s.Series, db.PU.A1115, db.LO.A1105, db.IV.A1117}].push_back(point);
          } else {
            ++failed;
          }
        }
      }
    }
  }
  // The info pages' ratings: what each series' selection lists at its
  // page's conditions.
  for (int32_t series : kInfoPageSeries) {
    std::vector<std::string> errors;
    for (const auto& [name, unit] :
         infopage::ListedAtPage(series, infopage::PageSpanFromKw, infopage::PageSpanToKw, errors))
      ratings.push_back({series, unit.Product, unit.Speed, unit.Fan, unit.Fin, unit.Kw});
    std::sort(errors.begin(), errors.end());
    errors.erase(std::unique(errors.begin(), errors.end()), errors.end());
    for (const std::string& e : errors) std::fprintf(stderr, "fan_points: series %d: %s\n", series, e.c_str());
  }
  std::sort(ratings.begin(), ratings.end(), [](const TRating& a, const TRating& b) {
    return std::tie(a.Series, a.Product, a.Speed, a.Fan, a.Fin) < std::tie(b.Series, b.Product, b.Speed, b.Fan, b.Fin);
  });
  FILE* out = std::fopen(argv[2], "w");
  if (!out) {
    std::fprintf(stderr, "fan_points: cannot write %s\n", argv[2]);
    return 1;
  }
  std::fprintf(out,
               "# The operating points of the catalogue's fans on the coils of their series, as the\n"
               "# program's fan models and coil rating give them at the duty of the product kind\n"
               "# (one fan: air flow m3/s, speed rpm, input W at 1.2 kg/m3, A-weighted sound power dB, and\n"
               "# the capacity of one fan's module per kelvin of inlet temperature difference, kW/K:\n"
               "# condensing at 40 C in air at 25 C; the catalogue evaporators' sensible capacity, evaporating\n"
               "# at -8 C in air at 0 C, 90 %%, R717 for the ammonia series and R404A for the others; the\n"
               "# flooded evaporators' total capacity at -8 C in air at 0 C, 90 %%; the liquid coolers' at\n"
               "# glycol 40/35 C in air at 25 C; the indirect air coolers' at glycol -8/-5 C in air at 0 C);\n"
               "# for a fan with an IEC motor the largest shaft load of its motor at that duty at 1.2 kg/m3\n"
               "# and the motor's maximum load, W (0 for the other fans); the largest input of one fan of\n"
               "# these units at its variant's catalogue air flow in air of +20 C, 50 %%, W (-1: that flow lies\n"
               "# outside the fan's curve); the rated input of its IEC motor, its input at its maximum load, W\n"
               "# (0 for the other fans);\n"
               "# written by bench/FanPoints.cpp, read by make_catalogue.py and catalogue_checks.py.\n"
               "series\tfan\trows\tfin\tflow\trpm\tinput\tLwA\tkW/K\tshaft\tallowed\tinput20\trated\n");
  for (const auto& [key, list] : points) {
    auto values = [&list](double TPoint::*field) {
      std::vector<double> v;
      for (const TPoint& p : list) v.push_back(p.*field);
      return v;
    };
    auto median = [&values](double TPoint::*field) { return Median(values(field)); };
    const std::vector<double> shaft = values(&TPoint::Shaft);
    const std::vector<double> allowed = values(&TPoint::AllowedShaft);
    const std::vector<double> input20 = values(&TPoint::Input20);
    const bool outside = std::find(input20.begin(), input20.end(), -1.0) != input20.end();
    const std::string line = Row({std::to_string(std::get<0>(key)), std::to_string(std::get<1>(key)),
                                  std::to_string(std::get<2>(key)), std::to_string(std::get<3>(key)),
                                  Fixed(median(&TPoint::Flow), 4), Fixed(median(&TPoint::Rpm), 0),
                                  Fixed(median(&TPoint::Input), 0), Fixed(median(&TPoint::LwA), 1),
                                  Fixed(median(&TPoint::PerK), 4), Fixed(*std::max_element(shaft.begin(), shaft.end()), 0),
                                  Fixed(*std::min_element(allowed.begin(), allowed.end()), 0),
                                  Fixed(outside ? -1.0 : *std::max_element(input20.begin(), input20.end()), 0),
                                  Fixed(median(&TPoint::RatedInput), 0)});
    std::fputs(line.c_str(), out);
  }
  if (std::fclose(out) != 0) {
    std::fprintf(stderr, "fan_points: cannot write %s\n", argv[2]);
    return 1;
  }
  FILE* rated = std::fopen(argv[3], "w");
  if (!rated) {
    std::fprintf(stderr, "fan_points: cannot write %s\n", argv[3]);
    return 1;
  }
  std::fprintf(rated,
               "# The capacity of every unit that its series' selection lists at the conditions its info page\n"
               "# names, as a user checks the page (program/selection/tests/InfoPageSelections.h): the liquid\n"
               "# coolers glycol 40/35 C in air of 25 C; the indirect air coolers and the free-convection\n"
               "# brine coolers glycol -8/-5 C in air of 0 C, 90 %%; the condensers condensing at 40 C in air of\n"
               "# 25 C; the evaporators at -10 C in air of -2 C, the ammonia ones pumped at -30 C in air of\n"
               "# -22 C, the free-convection DX coolers at 0 C in air of 8 C; kW; written by\n"
               "# bench/FanPoints.cpp, read by make_catalogue.py and catalogue_checks.py.\n"
               "series\tproduct\tspeed\tfan\tfin\tkW\n");
  for (const TRating& r : ratings) {
    const std::string line = Row({std::to_string(r.Series), std::to_string(r.Product), std::to_string(r.Speed),
                                  std::to_string(r.Fan), std::to_string(r.Fin), Fixed(r.Kw, 5)});
    std::fputs(line.c_str(), rated);
  }
  if (std::fclose(rated) != 0) {
    std::fprintf(stderr, "fan_points: cannot write %s\n", argv[3]);
    return 1;
  }
  std::printf("%zu operating points, %d variants not rated\n", points.size(), failed);
  return 0;
}
