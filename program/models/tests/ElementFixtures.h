#pragma once
// The coil elements the element and project tests store: an evaporator
// with its evaporator connection and distributors, a condenser whose
// subcooling section is a joined element, and a liquid coil with its
// headers.
#include <memory>

#include "PElem.h"
#include "PLiqDist.h"

// An evaporator with its evaporator connection and a distributor list.
inline std::unique_ptr<TElementti> Evaporator() {
  auto e = CreateElementti(etY5_CA, 0, 0.0002);
  e->SetGeometry(16, 4, 1.5, 4, 0, 0, 10, false);
  e->SetCircuits(8);
  TElementEvaporatorParams p;
  p.Count = 1;
  p.Q = 12000;
  p.T = 263.15;
  p.Refrigerant = 13;
  p.L = 0.6;
  e->SelectEvaporatorConnection(p);
  e->Jakajat = std::make_unique<TLiquidDistributorList>();
  e->Jakajat->Reset(13, 8, 303.15, 12000, 263.15, 1.0, -1, -1);
  e->SetDistributorLoad(0.0f);
  e->CalcWeights(-1);
  return e;
}

// A condenser whose subcooling section is a joined element, with forced gas
// and liquid connections copied to the joined element.
inline std::unique_ptr<TElementti> Condenser() {
  auto e = CreateElementti(etY5_CA, 1, 0.0001);
  e->SetGeometry(20, 3, 2.0, 3, 1, 2, 8, false);
  e->FPutkitusTapa = 2;
  e->InactiveReservedTubes = 1;
  e->SetCircuiting(8, 6);
  e->Joined = CreateElementti(etY5_CA, 1, 0.0001);
  e->Joined->SetGeometry(4, 3, 2.0, 3, 0, 0, 8, false);
  e->Joined->SetCircuits(2);
  e->SetCondenserConnections(2, 1, "*NC17905", "*NC33431", 1.2f);
  e->CopyConnectionsToJoined();
  e->CalcWeights(-1);
  return e;
}

// A liquid coil with its headers.
inline std::unique_ptr<TElementti> LiquidCoil() {
  auto e = CreateElementti(etY5_CA, 0, 0.0);
  e->SetGeometry(24, 4, 2.0, 4, 0, 0, 10, false);
  e->SetCircuits(12);
  TElementHeaderParams p;
  p.Count = 2;
  p.L = 0.84;
  p.q = 0.002;
  p.nu = 1.0e-6;
  p.rho = 998;
  p.DpLimit = 1000;
  p.VLimit = 2;
  e->SelectHeaders(p);
  e->CalcWeights(-1);
  return e;
}
