// The condensers with a subcooling section and the engine factory (see
// P2fCalc2.h).
#include "P2fCalc2.h"

TLauhdutin_alij_Valinta1::TLauhdutin_alij_Valinta1(TSelectionHost* owner, uint8_t mode)
    : TLauhdutinValinta1(owner, mode) {}

TLauhdutin_alij_Valinta1::~TLauhdutin_alij_Valinta1() = default;

void TLauhdutin_alij_Valinta1::Prepare() {
  TLauhdutinValinta1::Prepare();
  SubcoolingOn = InputRec.DT_alijaahdytys > 0.1;
  InputRec.DT_tulistus = 25;
}

bool TLauhdutin_alij_Valinta1::RateSection(double /*condenserCapacity*/) { return false; }

void TLauhdutin_alij_Valinta1::LaskeLaiteTeho() {
  TLauhdutinValinta1::LaskeLaiteTeho();
  FSectionRated = false;
  const double capacity = Compared;
  if (capacity < Q_min || capacity > 2 * Q_max) {
    Compared = 0;
    return;
  }
  if (SubcoolingOn) FSectionRated = RateSection(capacity);
}

void TLauhdutin_alij_Valinta1::StoreCandidate() {
  T2fDB2Valinta::StoreCandidate();
  FRec.Alijaahdytys = false;
  AddCondenserRecord();
}

std::unique_ptr<T2fDB2Valinta> CreateTwoPhaseEngine(TSelectionHost* owner, int32_t mode) {
  switch (mode) {
    case 0:
      return std::make_unique<TLauhdutin_alij_Valinta1>(owner, 0);
    case 1:
      return std::make_unique<THoyrystinValinta1>(owner, 1);
    case 2:
      return std::make_unique<TYKValinta1>(owner, 2);
    default:
      throw EInternalError("KD- internal error: mode " + std::to_string(mode) +
                           " in CreateTwoPhaseEngine in module P2fCalc2");
  }
}
