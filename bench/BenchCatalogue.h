#pragma once
// What the program's benchmarks share: the folders they read, the
// candidates of the catalogue as the selection engines set them up, and
// the peak resident memory of a measured stretch.
#include <cstdint>
#include <memory>
#include <string>

#include "../program/selection/tests/CatalogueCandidate.h"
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

// The candidates of the catalogue and their processes, as the catalogue
// tests set them up.
using cattest::CandidateOfRecords;
using cattest::ProcessOf;
using cattest::TCandidate;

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
