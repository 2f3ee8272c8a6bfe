// Refrigerant properties and the medium factories.
#include "PRefrP.h"

std::unique_ptr<TValiaine> CreateValiaine(const TValiaineRec& rec) {
  switch (rec.Aine) {
    case AineMuuAine: return TMuuAine::Create1(rec.MuuAine, rec.Paine, rec.Konsentraatio);
    case AineIlma: return std::make_unique<TIlma>(rec.Paine);
    case AineVesi: return std::make_unique<TVesi>();
    case AineEtyleeniGlykoli: return std::make_unique<TEtyleeniGlykoli>(101325, rec.Konsentraatio);
    case AinePropyleeniGlykoli: return std::make_unique<TPropyleeniGlykoli>(101325, rec.Konsentraatio);
    case AineFreezium: return std::make_unique<TFreezium>(101325, rec.Konsentraatio);
    case AinePekasol50: return std::make_unique<TPekasol50>(101325, rec.Konsentraatio);
    case AineEthylAlcohol: return std::make_unique<TEthylAlcohol>(101325, rec.Konsentraatio);
    case AineTyfoxit: return std::make_unique<TTyfoxit>(101325, rec.Konsentraatio);
    case AineTemper20: return std::make_unique<TTemper_20>();
    case AineTemper40: return std::make_unique<TTemper_40>();
    case AineTemper60: return std::make_unique<TTemper_60>();
    case AineRimula: return std::make_unique<TRimula>();
    default: break;
  }
  throw EInternalError("KD- Internal error: Invalid \"Aine\" in CreateValiaine() in module PRefrP");
}
