#pragma once
// What a series' selection lists at the conditions its info page states its
// capacities at, as a user checks a page: the window of the series' kind
// with its defaults, the page's air and fluid (the liquid coolers glycol
// 40/35 °C in air of 25 °C, 40 %; the indirect air coolers and the
// free-convection brine coolers glycol -8/-5 °C in air of 0 °C, 90 %; the
// condensers condensing at 40 °C in air of 25 °C, 40 %; the direct-expansion
// evaporators at -10 °C in air of -2 °C, the ammonia evaporators pumped at
// -30 °C in air of -22 °C, the free-convection DX coolers at 0 °C in air of
// 8 °C, DT1 8 K), every fin pitch and the B products, the series alone
// ticked, and the capacity asked stepped from 20 W to 5 MW. The fan-point
// tool writes the info pages' ratings from it (data/products/
// unit_ratings.tsv) and the selection tests hold the pages against it; it
// needs no test framework.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "P2fCalc2.h"
#include "PEvSelF1Rules.h"
#include "PLCCalc1_Engines.h"
#include "PLCGlob.h"
#include "PLCSelF1Rules.h"
#include "PRefrP.h"
#include "SelectionDuties.h"

namespace infopage {

// A one-phase window's records as it opens (defaults of the mode) with
// every allowed series ticked.
inline void OnePhaseDefaults(int32_t mode, TInputRec& in, TDefRec& def) {
  SetDefaultInputRec(mode, in);
  SetDefaultDefRec(mode, def);
  lcsel::ApplyModeToInput(mode, in);
  def.SarjaSet = def.SallitutSarjatSet;
  def.ShareCPU = false;
}

// A two-phase window's records as it opens, every allowed series ticked
// and then kept to those that take the refrigerant, as the window's check
// keeps them.
inline void TwoPhaseDefaults(int32_t mode, TInputRec& in, TDefRec& def) {
  evsel::SetDefaults(mode, in, def);
  def.SarjaSet = def.SallitutSarjatSet;
  def.ShareCPU = false;
}

// The records a run lists (plain copies, valid while the list lives) and
// the errors its host was given.
struct TRun {
  std::vector<std::string> Errors;
  std::vector<TValintaRec> Records;
  std::unique_ptr<TValintaList> List;
};

// Runs the engine over the series and copies out the records it listed.
template <class TEngine>
TRun Run(TEngine& engine, const seltest::TQuietHost& host, const TSarjaSet& series, const TInputRec& in,
         const TDefRec& def) {
  TRun run;
  run.List = engine.TakeList();
  engine.SetInput(series, in, 4, def);
  engine.Execute();
  run.Errors = host.Errors;
  for (int32_t i = 0; i < run.List->Count(); ++i) {
    TValintaRec r;
    run.List->Get(i, r);
    run.Records.push_back(r);
  }
  return run;
}

// A one-phase run as the window starts it: the window's temperature check
// (its error number, 0 when it lets the run start) and the engine.
inline TRun RunOnePhase(int32_t mode, const TInputRec& in, const TDefRec& def, int32_t* checkError = nullptr) {
  const lcsel::TTemperatureCheck check = lcsel::CheckTemperatures(mode, in);
  if (checkError) *checkError = check.Error;
  seltest::TQuietHost host;
  std::unique_ptr<TLCACValinta> engine = CreateOnePhaseEngine(&host, mode, def.LaskTapa);
  return Run(*engine, host, def.SarjaSet, in, def);
}

// A two-phase run over the series the window's check keeps.
inline TRun RunTwoPhase(int32_t mode, const TInputRec& in, const TDefRec& def) {
  int32_t focus = 0;
  const evsel::TCheckNotes checked = evsel::CheckInputs(mode, in, def, focus);
  seltest::TQuietHost host;
  std::unique_ptr<T2fDB2Valinta> engine = CreateTwoPhaseEngine(&host, evsel::HasSubcooling(in) ? 3 : mode);
  return Run(*engine, host, checked.RunSeries, in, def);
}

// The conditions of a series' info page: the window (two-phase or not, its
// mode), the refrigerant and the evaporators' duty kind, the air, the
// fluid in and out (two-phase: the refrigerant's temperature), °C.
struct TPageConditions {
  bool TwoPhase;
  int32_t Mode;
  TAineKoodi Refrigerant;
  uint8_t DutyKind;
  double AirC, RH, FluidInC, FluidOutC;
};

inline TPageConditions PageConditions(int32_t series) {
  auto in = [series](std::initializer_list<int32_t> list) {
    for (int32_t s : list)
      if (s == series) return true;
    return false;
  };
  if (in({22, 23, 24, 25, 39, 53, 57})) return {false, 0, 0, 0, 25, 40, 40, 35};
  if (in({14, 15, 16, 17, 27, 32, 34, 37, 45, 49, 51})) return {false, 1, 0, 0, 0, 90, -8, -5};
  if (series == 59) return {false, 2, 0, 0, 0, 90, -8, -5};
  if (in({18, 38, 52, 56})) return {true, 0, AineR404A, 0, 25, 40, 40, 0};
  if (in({19, 20, 21})) return {true, 0, AineR717, 0, 25, 40, 40, 0};
  if (in({28, 30, 36, 44, 50, 54})) return {true, 1, AineR717, 1, -22, 90, -30, 0};
  if (series == 58) return {true, 2, AineR404A, 0, 8, 80, 0, 0};
  return {true, 1, AineR404A, 0, -2, 90, -10, 0};
}

// The window's records at the page's conditions, asking for kw.
inline void PageDuty(int32_t series, double kw, TInputRec& in, TDefRec& def) {
  const TPageConditions c = PageConditions(series);
  if (c.TwoPhase) {
    TwoPhaseDefaults(c.Mode, in, def);
    in.Neste.Aine = c.Refrigerant;
    in.HoyrKayttoTapa = c.DutyKind;
  } else {
    OnePhaseDefaults(c.Mode, in, def);
  }
  in.Ptot_haluttu = in.Peff_haluttu = kw * 1000;
  in.T1_i = c.AirC + 273.15;
  in.RH1_i = c.RH;
  in.T1_p = c.FluidInC + 273.15;
  in.T2_p_haluttu = c.FluidOutC + 273.15;
  in.T2_i_haluttu = in.T1_i;
  in.T_refr = c.FluidInC + 273.15;
  in.LJakoSet = TLJakoSet{LJakoAll};
  def.SarjaSet = TSarjaSet{static_cast<uint8_t>(series)};
  def.BTuotteetOK = true;
}

// A unit the selection listed: its product, speed index, fan and fin code
// and its capacity at the page's conditions, kW: the largest the lists give
// it, a one-phase unit's where its leaving fluid is the page's, between the
// lists that leave it just below and just above.
struct TListedUnit {
  int32_t Product = 0, Speed = 0, Fan = 0, Fin = 0;
  double Kw = 0;
};

// Every unit the series' selection lists at its page's conditions, asked
// for the capacities from fromKw to toKw of the steps of 10 % up from 20 W
// (so that every span asks the same capacities), by designation; the errors
// of the runs.
// The span of the capacities asked, kW: every unit of the catalogue lies
// inside it.
constexpr double PageSpanFromKw = 0.02, PageSpanToKw = 5000;

inline std::map<std::string, TListedUnit> ListedAtPage(int32_t series, double fromKw, double toKw,
                                                       std::vector<std::string>& errors) {
  const TPageConditions c = PageConditions(series);
  struct TSeen {
    TListedUnit Unit;
    std::map<double, double> KwByMiss;  // by the leaving fluid's miss of the page's, K
  };
  std::map<std::string, TSeen> seen;
  const double first = std::ceil(std::log(fromKw / 0.02) / std::log(1.1) - 1e-9);
  for (double step = std::max(0.0, first), kw = 0.02 * std::pow(1.1, step); kw < toKw;
       kw = 0.02 * std::pow(1.1, ++step)) {
    TInputRec in;
    TDefRec def;
    PageDuty(series, kw, in, def);
    const TRun run = c.TwoPhase ? RunTwoPhase(c.Mode, in, def) : RunOnePhase(c.Mode, in, def);
    errors.insert(errors.end(), run.Errors.begin(), run.Errors.end());
    for (const TValintaRec& r : run.Records) {
      TSeen& s = seen[r.TyyppiStr.Str()];
      s.Unit = {r.DBLohkoNdx, r.DBRpmNdx, r.DBPuhID, r.DBLJako, 0};
      const double compared = std::fabs(in.VertTeho ? r.Peff : r.Ptot) / 1000;
      // A list keeps a unit's circuiting of the largest capacity inside
      // its window: the unit's capacity is the largest of the lists'.
      double& kw = s.KwByMiss[c.TwoPhase ? 0.0 : r.T2_p - in.T2_p_haluttu];
      kw = std::max(kw, compared);
    }
  }
  std::map<std::string, TListedUnit> out;
  for (auto& [name, s] : seen) {
    const std::map<double, double>& byMiss = s.KwByMiss;
    auto above = byMiss.lower_bound(0.0);
    double kw;
    if (above == byMiss.end()) {
      kw = std::prev(above)->second;
    } else if (above == byMiss.begin() || above->first == 0.0) {
      kw = above->second;
    } else {
      auto below = std::prev(above);
      kw = below->second + (0.0 - below->first) / (above->first - below->first) * (above->second - below->second);
    }
    s.Unit.Kw = kw;
    out[name] = s.Unit;
  }
  return out;
}

}  // namespace infopage
