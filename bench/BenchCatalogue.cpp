#include "BenchCatalogue.h"

#include <malloc.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

namespace bench {

std::string ProgramDir() {
  const char* dir = std::getenv("KD_PROGRAM_DIR");
  return dir && *dir ? dir : KD_PROGRAM_FOLDER;
}

std::string CatalogueDir(int64_t scale) {
  return scale == 1 ? ProgramDir() : KD_LARGE_CATALOGUES + std::to_string(scale) + "/";
}

std::unique_ptr<TFreeConv_1ph_AirCooling> FreeConvectionOf(const TCandidate& c, const TValiaineRec& brine) {
  TLSProsessiSetup setup;
  setup.ElemTyyppi = c.ElemTyyppi;
  setup.PutkitusTapa = static_cast<uint8_t>(c.Mode < 0 ? 0 : c.Mode);
  setup.Puhallin.Puh_id = 1;
  setup.Puhallin.Puhallin = 0;
  setup.Puhallin.UlosPuh = 1;
  setup.Puhallin.PuhLkm = 1;
  setup.Puhallin.VirtausYksikko = 2;
  setup.Puhallin.Virtaama = 1.0;
  setup.Ilma = AirRecord();
  setup.Fluid = brine;
  auto p = TFreeConv_1ph_AirCooling::Create(setup);
  p->FMyCoil->SetGeometry(c.TubesPerRow, c.Rows, c.Length, c.RowsInUse, c.Reserved, c.Other, c.FinCode, false);
  p->FMyCoil->SetCircuits(c.Circuits);
  p->ShareCPU1 = 0;
  p->ShareCPU2 = 0;
  return p;
}

TValiaineRec AirRecord() {
  TValiaineRec rec;
  rec.Aine = AineIlma;
  rec.Paine = 101325;
  return rec;
}

TValiaineRec LiquidRecord(TAineKoodi aine, double concentration) {
  TValiaineRec rec;
  rec.Aine = aine;
  rec.Paine = 101325;
  rec.Konsentraatio = concentration;
  return rec;
}

TValiaineRec Refrigerant(TAineKoodi aine) {
  TValiaineRec rec;
  rec.Aine = aine;
  return rec;
}

const TValiaineRec kGlycol35 = LiquidRecord(AineEtyleeniGlykoli, 35);

double DesignMassFlow(const TValiaineRec& fluid, double T_in, double T_out, double Q) {
  std::unique_ptr<TValiaine> mean = CreateValiaine(fluid);
  mean->SetLampotila((T_in + T_out) / 2);
  return Q / (std::fabs(T_in - T_out) * mean->GetCp());
}

// Glycol from 40 to 35 °C in air at 25 °C, 40 %, 30 kW a fan.
void DryCoolerDuty(TIlmanLammitys1f& p, const TCandidate& c) {
  p.SetIlma_i_RH(TKelvin{298.15}, TRelHumidity{40});
  p.SetFluid_qm(TKelvin{313.15}, TMassFlow{DesignMassFlow(kGlycol35, 313.15, 308.15, 30000.0 * c.FanCount)});
}

// Air at 0 °C, 90 % cooled by glycol entering at -8 °C, 1 kW a fan, 3 K rise.
void AirCoolerDuty(TIlmanJaahdytys1f& p, const TCandidate& c) {
  p.SetIlma_i_RH(TKelvin{273.15}, TRelHumidity{90});
  p.SetFluid_qm(TKelvin{265.15}, TMassFlow{DesignMassFlow(kGlycol35, 265.15, 268.15, 1000.0 * c.FanCount)});
}

// A cold store at 2 °C, 85 % cooled by glycol entering at -8 °C.
void FreeConvectionDuty(T1FaasiProsessi& p) {
  p.SetIlma_i_RH(TKelvin{275.15}, TRelHumidity{85});
  p.SetFluid_qm(TKelvin{265.15}, TMassFlow{0.3});
}

// R404A at a dew point of -8 °C, liquid at 30 °C, 5 K superheat; air at 0 °C, 90 %.
void DirectExpansionDuty(TSuorahoyrystys& p) {
  p.SetIlma_i_RH(TKelvin{273.15}, TRelHumidity{90});
  p.Reset1_p(265.15, 303.15, 5.0);
}

// Ammonia at -8 °C, circulation ratio 4, circuits up the coil; air at 0 °C, 90 %.
void FloodedDuty(TMarkahoyrystys& p) {
  p.FMyCoil->FPutkitusSuunta = 3;
  p.SetIlma_i_RH(TKelvin{273.15}, TRelHumidity{90});
  p.Reset1_p(265.15, 4.0, 0);
}

// R134a condensing at 45 °C with 25 K gas superheat; air at 30 °C, 40 %.
void CondenserDuty(TLauhdutus& p) {
  p.SetIlma_i_RH(TKelvin{303.15}, TRelHumidity{40});
  p.Reset1_p(318.15, 25.0, 0);
}

// The same with the liquid subcooled by 3 K in a subcooling section.
void CondenserWithSubcoolingDuty(TLauhdutus& p) {
  p.SetIlma_i_RH(TKelvin{303.15}, TRelHumidity{40});
  p.Reset1_p(318.15, 25.0, 3.0);
}

void ResetPeakMemory() {
  // What the heap keeps free from the benchmarks before goes back first, or
  // a run reusing it would seem to need nothing.
  malloc_trim(0);
  std::ofstream refs("/proc/self/clear_refs");
  refs << "5";
}

namespace {
// A size line of /proc/self/status ("VmRSS:", "VmHWM:") in MB.
double StatusMB(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024.0;
  }
  return 0;
}
}  // namespace

double PeakMemoryMB() { return StatusMB("VmHWM:"); }
double ResidentMB() { return StatusMB("VmRSS:"); }

}  // namespace bench
