#pragma once
// What the program's benchmarks share: the folders they read, the
// candidates of the catalogue as the selection engines set them up, and
// the peak resident memory of a measured stretch.
#include <cstdint>
#include <memory>
#include <string>

#include "PHT2f.h"
#include "PHTCond.h"
#include "PHTGlob.h"
#include "PHTSt1.h"
#include "POrbisDB.h"

namespace bench {

// The program folder (KD_PROGRAM_DIR, else the build's), and the product
// folder of a catalogue of scale times the sample: the program folder for
// 1, the generated one beside the benchmark for 20 and 200.
std::string ProgramDir();
std::string CatalogueDir(int64_t scale);

// Media records: air at standard pressure, a liquid, a refrigerant.
TValiaineRec AirRecord();
TValiaineRec LiquidRecord(TAineKoodi aine, double concentration);
TValiaineRec Refrigerant(TAineKoodi aine);
extern const TValiaineRec kGlycol35;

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
// one-phase (P1) or two-phase (P2) circuiting.
TCandidate CandidateOfRecords(const TOrbisDB2& db, bool twoPhase);

// A process set up for a candidate as the selection engines set it up: the
// block's element and geometry with the variant's fin pitch, the
// circuiting and the fan.
template <class TProcess>
std::unique_ptr<TProcess> ProcessOf(const TCandidate& c, const TValiaineRec& tubeSide) {
  TLSProsessiSetup setup;
  setup.ElemTyyppi = c.ElemTyyppi;
  setup.Puhallin = c.Fan;
  setup.Ilma = AirRecord();
  setup.Fluid = tubeSide;
  setup.Korjaus.Const = 3000;  // the tube-side coefficient of the constant-coefficient process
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

// A free-convection brine cooler of a candidate: no fan, the block's
// geometry and circuits.
std::unique_ptr<TFreeConv_1ph_AirCooling> FreeConvectionOf(const TCandidate& c, const TValiaineRec& brine);

// The design mass flow of a capacity over a temperature change.
double DesignMassFlow(const TValiaineRec& fluid, double T_in, double T_out, double Q);

// The duties of the product kinds, set on a process for a candidate.
void DryCoolerDuty(TIlmanLammitys1f& p, const TCandidate& c);
void AirCoolerDuty(TIlmanJaahdytys1f& p, const TCandidate& c);
void FreeConvectionDuty(T1FaasiProsessi& p);
void DirectExpansionDuty(TSuorahoyrystys& p);
void FloodedDuty(TMarkahoyrystys& p);
void CondenserDuty(TLauhdutus& p);
void CondenserWithSubcoolingDuty(TLauhdutus& p);

// Resident memory (MB): ResetPeakMemory() hands the heap's free memory back
// and lowers the kernel's high-water mark to the present size,
// PeakMemoryMB() reads it, ResidentMB() the present size.
void ResetPeakMemory();
double PeakMemoryMB();
double ResidentMB();

}  // namespace bench
