#pragma once
// A candidate of the catalogue set up as the selection engines set one up:
// the block's element and geometry with the fin variant's fin pitch, one
// circuiting, and the fan row's fans with the variant's air flow. The tests
// that rate the catalogue's products and the benchmarks share it; it needs
// no test framework.
#include <cstdint>
#include <memory>

#include "PHTGlob.h"
#include "PLCCalc1.h"
#include "POrbisDB.h"

namespace cattest {

// One candidate of a series: a block with one circuiting, fan row and fin
// variant, its values copied from the records so that the series can be
// released and another one read.
struct TCandidate {
  uint8_t ElemTyyppi = 0;
  int32_t TubesPerRow = 0, Rows = 0, RowsInUse = 0, Reserved = 0, Other = 0;
  double Length = 0;
  uint8_t FinCode = 0;
  int32_t Circuits = 0, Passes = 0, Mode = -1;  // mode -1: the process's own
  TPuhallinRec Fan;
  double AirFlow = 0;  // the fin variant's catalogue air flow
  int32_t FanCount = 0;
};

// The current block, fan row and fin variant of a reader with the current
// one-phase (P1) or two-phase (P2) circuiting. The fans run on their
// curves, at the outlet, with their own extra pressure and loss; the
// variant's air flow (m³/s) stands for a fan row without a fan model.
inline TCandidate CandidateOfRecords(const TOrbisDB2& db, bool twoPhase) {
  TCandidate c;
  c.ElemTyyppi = ElementTypeOfBlock(db.LO.A1103);
  c.TubesPerRow = db.LO.A1104;
  c.Rows = db.LO.A1105;
  c.RowsInUse = db.LO.A1106;
  c.Reserved = db.LO.A1107;
  c.Other = db.LO.A1108;
  c.Length = db.LO.A1301;
  c.FinCode = static_cast<uint8_t>(db.IV.A1117);
  if (twoPhase) {
    c.Circuits = db.P2.A1109;
    c.Passes = db.P2.A1110;
  } else {
    c.Circuits = db.P1.A1109;
    c.Passes = db.P1.A1110;
    c.Mode = db.P1.A1111;
  }
  c.Fan.Puhallin = 1;
  c.Fan.UlosPuh = 1;
  c.Fan.Puh_id = db.PU.A1115;
  c.Fan.PuhLkm = db.PU.A1116;
  c.Fan.UseFanESP = 1;
  c.Fan.UseFanRes = 1;
  c.Fan.Virtaama = db.IV.A1305;
  c.Fan.VirtausYksikko = 2;
  c.Fan.Sahkoverkko = static_cast<uint8_t>(db.PU.A1114);
  c.AirFlow = db.IV.A1305;
  c.FanCount = db.PU.A1116;
  return c;
}

// A process of the candidate in air at standard pressure with the tube-side
// medium given (the refrigerant of a two-phase process); a
// constant-coefficient process takes 3000 W/(m² K) on the tube side, unless
// a correction record is given (a window's, for its rating of the coil).
// The processes do not yield while they iterate.
template <class TProcess>
std::unique_ptr<TProcess> ProcessOf(const TCandidate& c, const TValiaineRec& tubeSide,
                                    const TLSKorjausRec* correction = nullptr) {
  TLSProsessiSetup setup;
  setup.ElemTyyppi = c.ElemTyyppi;
  setup.Puhallin = c.Fan;
  setup.Ilma.Aine = AineIlma;
  setup.Ilma.Paine = 101325;
  setup.Fluid = tubeSide;
  if (correction) {
    setup.Korjaus = *correction;
  } else {
    setup.Korjaus.Const = 3000;
  }
  auto p = std::make_unique<TProcess>(setup);
  p->ShareCPU1 = 0;
  p->ShareCPU2 = 0;
  p->SetElementti(setup.ElemTyyppi);
  p->FMyCoil->SetGeometry(c.TubesPerRow, c.Rows, c.Length, c.RowsInUse, c.Reserved, c.Other, c.FinCode, false);
  if (c.Mode >= 0) p->VaihdaPutkitusTapa(static_cast<uint8_t>(c.Mode));
  p->FMyCoil->SetCircuiting(c.Circuits, c.Passes);
  p->VaihdaPuhallin(setup.Puhallin);
  return p;
}

}  // namespace cattest
