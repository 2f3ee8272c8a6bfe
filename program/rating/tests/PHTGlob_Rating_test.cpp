// Ratings of real coils: the dry coil, the wet coil and the constant
// tube-side coefficient, with the effectiveness routines and the
// iteration limits.
#include <gtest/gtest.h>

#include <cmath>

#include "PAir.h"
#include "PHTGlob.h"
#include "PProc.h"
#include "RatingChecks.h"

namespace {

// A Y5 coil of 24 tubes per row, 4 rows, 1.5 m, fin code 10, 12 circuits,
// with one catalogue fan 56AC/4/6/20 against an external pressure.
TLSProsessiSetup CoilWithFan(TValiaineRec fluid, double esp) {
  TLSProsessiSetup s;
  s.ElemTyyppi = etY5_CA;
  s.PutkitusTapa = 0;
  s.Puhallin.Puh_id = 2550;
  s.Puhallin.PuhLkm = 1;
  s.Puhallin.ESP = esp;
  s.Ilma = AirRecord();
  s.Fluid = fluid;
  return s;
}

template <class TProcess>
std::unique_ptr<TProcess> MakeCoil(const TLSProsessiSetup& s) {
  auto p = std::make_unique<TProcess>(s);
  p->FMyCoil->SetGeometry(24, 4, 1.5, 4, 0, 0, 10, false);
  p->FMyCoil->SetCircuits(12);
  p->ShareCPU1 = 0;
  p->ShareCPU2 = 0;
  return p;
}

}  // namespace

TEST(DryCoil, Explore) {
  auto p = MakeCoil<TIlmanLammitys1f>(CoilWithFan(LiquidRecord(AineVesi, 0), 60));
  p->SetIlma_i_RH(TKelvin{293.15}, TRelHumidity{50});
  p->SetFluid_qm(TKelvin{333.15}, TMassFlow{1.2});
  p->Laske(kNoStartCapacity, kNoStartFlow);
  printf("Q %g Qi %g Qp %g Tao %g Tfo %g qv %g w %g dp %g dpp %g wp %g Re %g AU %g AS %g passes %d\n", p->Q, p->Q_ilma, p->Q_p,
         p->Ilma_o->T, p->Fluid_o->T, p->qv_ilma, p->w_ilma, p->dp_ilma, p->dp_p, p->w_p, p->Re_p, p->AlfaU, p->AlfaS, p->FanPasses);
  for (int i = 0; i < p->Notes.Count(); ++i) printf("note %d\n", p->Notes.GetItem(i));
  EXPECT_TRUE(CheckRatingLaws(*p));
}
