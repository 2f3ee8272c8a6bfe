#pragma once
// The whole selections the benchmarks time and the rating digest prints:
// one kind of each selection window mode the engines offer, each over one
// series at a duty its engine tests use, run as the windows run them
// (notice level 4, the progress handlers counting the fin variants the
// walk reached).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "PLCGlob.h"

namespace bench {

struct TSelectionKind {
  const char* Name;  // the benchmark's name after "BM_Selection_"
  bool TwoPhase;
  int32_t Mode;    // the selection window's mode
  int32_t Method;  // one-phase: LaskTapa (0 constant capacity, 1 constant flow)
  int32_t Series;
  void (*Duty)(TInputRec& in, TDefRec& def);
};

// Liquid coolers at constant flow and at constant capacity, indirect air
// coolers, free-convection brine coolers, unit air coolers by their
// capacity table, condensers, flooded evaporators rated by their process,
// free-convection DX coolers.
const std::vector<TSelectionKind>& SelectionKinds();
const TSelectionKind& SelectionKind(const std::string& name);

// The outcome of one whole selection.
struct TSelectionRun {
  int64_t Tried = 0;  // fin variants the walk reached
  std::unique_ptr<TValintaList> List;
  std::string Error;  // the first error a series showed, empty when none
};

// Runs the kind over the product database in the folder set by
// SetProductDBFolder.
TSelectionRun RunSelection(const TSelectionKind& kind);

}  // namespace bench
