#pragma once
// The series the selection windows allow, by product family, as the
// windows' own default records name them: what the tests over the whole
// catalogue in the program folder walk.
#include <cstdint>
#include <vector>

#include "PEvSelF1Rules.h"
#include "PLCGlob.h"

namespace cattest {

enum class TFamily { Liquid, AirCooler, FreeBrine, Condenser, Evaporator, FreeDx };

struct TAllowed {
  int32_t Series;
  TFamily Family;
};

inline std::vector<TAllowed> AllowedSeries() {
  std::vector<TAllowed> out;
  const TFamily onePhase[] = {TFamily::Liquid, TFamily::AirCooler, TFamily::FreeBrine};
  const TFamily twoPhase[] = {TFamily::Condenser, TFamily::Evaporator, TFamily::FreeDx};
  for (int32_t mode = 0; mode < 3; ++mode) {
    TDefRec def;
    SetDefaultDefRec(mode, def);
    for (int32_t s = 0; s <= 61; ++s) {
      if (def.SallitutSarjatSet.Has(s)) out.push_back({s, onePhase[mode]});
    }
    TInputRec in;
    TDefRec def2;
    evsel::SetDefaults(mode, in, def2);
    for (int32_t s = 0; s <= 61; ++s) {
      if (def2.SallitutSarjatSet.Has(s)) out.push_back({s, twoPhase[mode]});
    }
  }
  return out;
}

// The allowed series of one family.
inline std::vector<int32_t> SeriesOf(TFamily family) {
  std::vector<int32_t> out;
  for (const TAllowed& a : AllowedSeries()) {
    if (a.Family == family) out.push_back(a.Series);
  }
  return out;
}

// The evaporator series whose capacity rows lie in a refrigerant data file
// of their own, and those of them that take ammonia only.
inline bool HasRefrigerantFile(int32_t s) {
  return (s >= 9 && s <= 12) || s == 26 || (s >= 28 && s <= 31) || s == 36 || s == 44 || s == 48 || s == 50;
}
inline bool AmmoniaSeries(int32_t s) { return s == 28 || s == 30 || s == 36 || s == 44 || s == 50 || s == 54; }

}  // namespace cattest
