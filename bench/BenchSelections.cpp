#include "BenchSelections.h"

#include <stdexcept>

#include "P2fCalc2.h"
#include "PLCCalc1_Engines.h"
#include "../program/selection/tests/SelectionDuties.h"

namespace bench {

namespace {

// A host that shows nothing and never asks; it keeps the first error.
class TQuietHost : public TSelectionHost {
 public:
  void ShowGeneralError(const EKDGeneralError& e) override { Keep("error " + std::to_string(e.ErrNum)); }
  void ShowException(const std::exception& e) override { Keep(e.what()); }
  bool AskContinue() override { return false; }
  void Yield() override {}
  std::string Error;

 private:
  void Keep(const std::string& text) {
    if (Error.empty()) Error = text;
  }
};

// 35 % glycol from 40 to 35 °C in air at 25 °C, 40 %, 30 kW.
void LiquidCoolers(TInputRec& in, TDefRec& def) { seltest::DryCoolerDuty(in, def, 30000, 0); }

// Air at 0 °C, 90 % cooled by glycol from -8 to -5 °C, 3 kW.
void AirCoolers(TInputRec& in, TDefRec& def) {
  seltest::DryCoolerDuty(in, def, 3000, 1);
  in.T1_i = 273.15;
  in.RH1_i = 90;
  in.T1_p = 265.15;
  in.T2_p_haluttu = 268.15;
  def.DTeho_alas = 0.7;
  def.DTeho_ylos = 1.6;
}

// A cold store at 2 °C, 85 % cooled by glycol from -8 to -5 °C, 500 W.
void FreeConvection(TInputRec& in, TDefRec& def) {
  seltest::DryCoolerDuty(in, def, 500, 2);
  in.T1_i = 275.15;
  in.RH1_i = 85;
  in.T1_p = 265.15;
  in.T2_p_haluttu = 268.15;
  def.DTeho_alas = 0.5;
  def.DTeho_ylos = 2.0;
}

// Unit air coolers by the catalogue capacity table: R404A at -10 °C, 5 K
// superheat, in air at 0 °C, 85 %, 2.5 kW.
void Evaporators(TInputRec& in, TDefRec& def) { seltest::EvaporatorDuty(in, def, 2500); }

// Condensers, R404A at 40 °C in air at 25 °C, 40 %, 60 kW (the smallest
// units of series 18 give 44 to 68 kW).
void Condensers(TInputRec& in, TDefRec& def) { seltest::CondenserDuty(in, def, 60000); }

// Flooded ammonia coolers rated by their process at -10 °C, circulation
// ratio 4, in air at 0 °C, 85 %, 20 kW.
void FloodedEvaporators(TInputRec& in, TDefRec& def) {
  seltest::EvaporatorDuty(in, def, 20000);
  in.Neste.Aine = AineR717;
  in.Kiertoluku = 4;
  in.HoyrKayttoTapa = 1;
  def.DTeho_alas = 0.5;
  def.DTeho_ylos = 2.0;
}

// Free-convection DX coolers by their capacity rows: R404A at -6 °C in a
// cold room at 2 °C, 80 %, 800 W.
void FreeConvectionDX(TInputRec& in, TDefRec& def) {
  seltest::EvaporatorDuty(in, def, 800);
  in.Prosessi = 7;
  in.T1_i = 275.15;
  in.RH1_i = 80;
  in.T_refr = 267.15;
  def.DTeho_alas = 0.5;
  def.DTeho_ylos = 2.0;
}

}  // namespace

const std::vector<TSelectionKind>& SelectionKinds() {
  static const std::vector<TSelectionKind> kinds = {
      {"LiquidCoolersConstantFlow", false, 0, 1, 22, LiquidCoolers},
      {"LiquidCoolersConstantCapacity", false, 0, 0, 22, LiquidCoolers},
      {"AirCoolers", false, 1, 1, 14, AirCoolers},
      {"FreeConvection", false, 2, 1, 59, FreeConvection},
      {"Evaporators", true, 1, 0, 9, Evaporators},
      {"Condensers", true, 0, 0, 18, Condensers},
      {"FloodedEvaporators", true, 1, 0, 54, FloodedEvaporators},
      {"FreeConvectionDX", true, 2, 0, 58, FreeConvectionDX},
  };
  return kinds;
}

const TSelectionKind& SelectionKind(const std::string& name) {
  for (const TSelectionKind& kind : SelectionKinds())
    if (name == kind.Name) return kind;
  throw std::invalid_argument("no selection kind " + name);
}

TSelectionRun RunSelection(const TSelectionKind& kind) {
  TInputRec in;
  TDefRec def;
  kind.Duty(in, def);
  FlowSearchMemory() = FlowMemoryNone;  // every run starts its flow search afresh
  TQuietHost host;
  TSelectionRun run;
  TProgressHandlers handlers;
  handlers.Fin = [&run](int32_t) {
    ++run.Tried;
    return false;
  };
  const TSarjaSet series{static_cast<uint8_t>(kind.Series)};
  if (kind.TwoPhase) {
    std::unique_ptr<T2fDB2Valinta> engine = CreateTwoPhaseEngine(&host, kind.Mode);
    run.List = engine->TakeList();
    engine->SetInput(series, in, 4, def);
    engine->SetCallbacks(handlers);
    engine->Execute();
  } else {
    std::unique_ptr<TLCACValinta> engine = CreateOnePhaseEngine(&host, kind.Mode, kind.Method);
    run.List = engine->TakeList();
    engine->SetInput(series, in, 4, def);
    engine->SetCallbacks(handlers);
    engine->Execute();
  }
  run.Error = host.Error;
  return run;
}

}  // namespace bench
