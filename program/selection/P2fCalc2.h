#pragma once
// The condensers with a subcooling section and the factory of the
// two-phase engines.
//
// TLauhdutin_alij_Valinta1 rates a condenser from its catalogue row like
// TLauhdutinValinta1; when subcooling is asked for (DT_alijaahdytys above
// 0.1 K) a candidate whose condenser capacity lies between Q_min and
// 2 Q_max gets its subcooling section sized and rated, and its record
// carries the section's results. The compared capacity stays the
// condensing capacity without the section.
//
// How unclear rules are read here:
// - The section is sized in quick mode: the condensing capacity comes from
//   the catalogue, scaled by the tubes the section takes.
// - The stored element is the condenser element of the section's process
//   (its reserved tubes, the circuiting left to it and the joined section
//   element), with the condenser connections of the circuit row.
// - A candidate whose section cannot be sized (an error of the section's
//   rating) keeps compared capacity 0, so it is never stored with pruning.
#include <cstdint>
#include <memory>

#include "P2fCalc1.h"
#include "PFDCalc1_Subcool.h"

class TLauhdutin_alij_Valinta1 : public TLauhdutinValinta1 {
 public:
  TLauhdutin_alij_Valinta1(TSelectionHost* owner, uint8_t mode);
  ~TLauhdutin_alij_Valinta1() override;

  void Prepare() override;
  void CheckEnd() override {}
  void LaskeLaiteTeho() override;
  void StoreCandidate() override;

  bool SubcoolingOn = false;
  std::unique_ptr<TLauhdutus_alij> Section;  // while subcooling is on

 protected:
  // Sizes and rates the section of the current candidate; false when no
  // section could be rated (the candidate then keeps its condenser
  // capacity and the record no section).
  virtual bool RateSection(double condenserCapacity);
  bool FSectionRated = false;
};

// The engine of a two-phase selection window mode: 0 condensers (with or
// without a subcooling section, by the duty), 1 evaporators, 2
// free-convection DX coolers. Another mode raises EInternalError. The owner
// is borrowed.
std::unique_ptr<T2fDB2Valinta> CreateTwoPhaseEngine(TSelectionHost* owner, int32_t mode);
