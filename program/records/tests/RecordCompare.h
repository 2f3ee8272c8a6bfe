/*
 * Compares two records field by field and reports each difference through the calling test.
 * ExpectSameInput covers an input record and hands its two media, Ilma and Neste, to
 * ExpectSameMedium; ExpectSameDef stands by itself for definition records. The checks are EXPECT
 * macros, so one run lists all differing fields instead of stopping at the first. Nothing is
 * returned, and a caller that must stop on a difference has to ask the test framework for its
 * failure state. A field added to one of these records goes unchecked until it gets a line here.
 */
#pragma once
// Field-by-field comparisons of the records a case is saved and opened
// with, for the tests that follow a record through a store, a dialog or a
// window: every field an input, medium or definition record holds, the
// stored floats ("Single") compared as floats.
#include <gtest/gtest.h>

#include "PLCGlob.h"

namespace recordtest {

// Two values of a field stored as a float.
#define EXPECT_SINGLE(a, b) EXPECT_FLOAT_EQ(static_cast<float>(a), static_cast<float>(b))


// Used for the air side and the fluid side alike, so a failure message names the same fields for
// both; a SCOPED_TRACE in the caller helps to tell them apart.
inline void ExpectSameMedium(const TValiaineRec& a, const TValiaineRec& b) {
  EXPECT_EQ(a.Aine, b.Aine);
  // Both sides are narrowed to float first, so a double that went through a float store still
  // matches: 0.1 and the 0.1f read back become the same value. A NaN on either side fails, even
  // against another NaN.
  EXPECT_SINGLE(a.Paine, b.Paine);
  EXPECT_SINGLE(a.Konsentraatio, b.Konsentraatio);
  // The MuuAine part is compared whatever Aine holds, so two media with the same Aine still differ
  // when, say, their M_T does.
  const TMuuAineRec &u = a.MuuAine, &v = b.MuuAine;
  EXPECT_EQ(u.M_Nimi, v.M_Nimi);
  EXPECT_EQ(u.M_OloMuoto, v.M_OloMuoto);
  EXPECT_SINGLE(u.M_T, v.M_T);
  EXPECT_SINGLE(u.M_p, v.M_p);
  EXPECT_SINGLE(u.M_Rho, v.M_Rho);
  EXPECT_SINGLE(u.M_cp, v.M_cp);
  EXPECT_SINGLE(u.M_Lambda, v.M_Lambda);
  EXPECT_SINGLE(u.M_Nyy, v.M_Nyy);
  EXPECT_SINGLE(u.M_T_JP, v.M_T_JP);
  EXPECT_SINGLE(u.M_Entalpia, v.M_Entalpia);
  EXPECT_SINGLE(u.M_T_c, v.M_T_c);
  EXPECT_SINGLE(u.M_p_c, v.M_p_c);
}

// The order of the arguments does not affect the outcome, only which value the failure message
// prints first. Both records are only read.
inline void ExpectSameInput(const TInputRec& a, const TInputRec& b) {
  // Version and SaveName count like any other field. When the step under test changes one of them
  // on purpose, the expected record must be given the new value before the call.
  EXPECT_EQ(a.Version, b.Version);
  EXPECT_EQ(a.TuoteKoodi, b.TuoteKoodi);
  EXPECT_EQ(a.TilausNro, b.TilausNro);
  EXPECT_EQ(a.TilausRiviNro, b.TilausRiviNro);
  EXPECT_EQ(a.SaveName, b.SaveName);
  EXPECT_EQ(a.Prosessi, b.Prosessi);
  EXPECT_EQ(a.KDModule, b.KDModule);
  EXPECT_EQ(a.HoyrKayttoTapa, b.HoyrKayttoTapa);
  EXPECT_EQ(a.VertTeho, b.VertTeho);
  EXPECT_SINGLE(a.Ptot_haluttu, b.Ptot_haluttu);
  EXPECT_SINGLE(a.Peff_haluttu, b.Peff_haluttu);
  ExpectSameMedium(a.Ilma, b.Ilma);
  EXPECT_EQ(a.PaineYksikko_i, b.PaineYksikko_i);
  EXPECT_SINGLE(a.T1_i, b.T1_i);
  EXPECT_SINGLE(a.RH1_i, b.RH1_i);
  EXPECT_EQ(a.KosteusYks1_i, b.KosteusYks1_i);
  EXPECT_SINGLE(a.T2_i_haluttu, b.T2_i_haluttu);
  EXPECT_SINGLE(a.RH2_i_haluttu, b.RH2_i_haluttu);
  EXPECT_EQ(a.KosteusYks2_i, b.KosteusYks2_i);
  // Short names for the nested records: f belongs to a and g to b. The same pairing holds for c
  // and d and for p and q further down, and a line that mixes them up would compare a record with
  // itself.
  const TPuhallinRec &f = a.PuhRec, &g = b.PuhRec;
  EXPECT_EQ(f.Puhallin, g.Puhallin);
  EXPECT_EQ(f.UlosPuh, g.UlosPuh);
  EXPECT_EQ(f.Puh_id, g.Puh_id);
  EXPECT_EQ(f.PuhLkm, g.PuhLkm);
  EXPECT_SINGLE(f.ESP, g.ESP);
  EXPECT_SINGLE(f.VastusK, g.VastusK);
  EXPECT_EQ(f.UseFanESP, g.UseFanESP);
  EXPECT_EQ(f.UseFanRes, g.UseFanRes);
  EXPECT_SINGLE(f.Virtaama, g.Virtaama);
  EXPECT_EQ(f.VirtausYksikko, g.VirtausYksikko);
  EXPECT_EQ(f.Sahkoverkko, g.Sahkoverkko);
  ExpectSameMedium(a.Neste, b.Neste);
  EXPECT_EQ(a.PaineYksikko_p, b.PaineYksikko_p);
  EXPECT_SINGLE(a.T1_p, b.T1_p);
  EXPECT_SINGLE(a.T2_p_haluttu, b.T2_p_haluttu);
  EXPECT_SINGLE(a.T_refr, b.T_refr);
  EXPECT_EQ(a.AutoTulistus, b.AutoTulistus);
  EXPECT_SINGLE(a.DT_tulistus, b.DT_tulistus);
  EXPECT_SINGLE(a.DT_alijaahdytys, b.DT_alijaahdytys);
  EXPECT_SINGLE(a.T_Paisari, b.T_Paisari);
  EXPECT_SINGLE(a.Kiertoluku, b.Kiertoluku);
  EXPECT_SINGLE(a.Virtaama_p, b.Virtaama_p);
  EXPECT_EQ(a.VirtausYks_p, b.VirtausYks_p);
  EXPECT_SINGLE(a.Max_dp_p, b.Max_dp_p);
  EXPECT_EQ(a.DpYksikko_p, b.DpYksikko_p);
  EXPECT_EQ(a.AaniTarkastelu, b.AaniTarkastelu);
  EXPECT_SINGLE(a.Max_Lp, b.Max_Lp);
  EXPECT_EQ(a.LpYksikko, b.LpYksikko);
  EXPECT_EQ(a.Lp_NimellisPiste, b.Lp_NimellisPiste);
  EXPECT_SINGLE(a.Lp_HavaintoPisteX, b.Lp_HavaintoPisteX);
  EXPECT_SINGLE(a.Lp_HavaintoPisteY, b.Lp_HavaintoPisteY);
  EXPECT_SINGLE(a.Lp_HavaintoPisteZ, b.Lp_HavaintoPisteZ);
  // Compared through the member lists, so a missing code, an extra one and a lost automatic entry
  // each show up.
  EXPECT_EQ(a.LJakoSet.Members(), b.LJakoSet.Members());
  EXPECT_EQ(a.UseAddData, b.UseAddData);
  // These two are compared whole with ==, without the float tolerance given to the two values
  // after them.
  EXPECT_EQ(a.LpAddSources, b.LpAddSources);
  EXPECT_EQ(a.LpAttenuations, b.LpAttenuations);
  EXPECT_SINGLE(a.LpAAddSources, b.LpAAddSources);
  EXPECT_SINGLE(a.LpAAttenuations, b.LpAAttenuations);
  EXPECT_EQ(a.AlfaCorrType, b.AlfaCorrType);
  EXPECT_EQ(a.BetaCorrType, b.BetaCorrType);
  EXPECT_EQ(a.DistCorrType, b.DistCorrType);
  EXPECT_EQ(a.MoniJakoSallittu, b.MoniJakoSallittu);
  EXPECT_EQ(a.HVMalli, b.HVMalli);
  const TRakenneRec &c = a.Rakenne, &d = b.Rakenne;
  EXPECT_EQ(c.Tuote, d.Tuote);
  EXPECT_EQ(c.KuoriMat, d.KuoriMat);
  EXPECT_EQ(c.TurvaKytkimet, d.TurvaKytkimet);
  EXPECT_EQ(c.VesiSuuttimet, d.VesiSuuttimet);
  EXPECT_EQ(c.LohkoSulatus, d.LohkoSulatus);
  EXPECT_EQ(c.AllasSulatus, d.AllasSulatus);
  EXPECT_EQ(c.PuhAukkoSulatus, d.PuhAukkoSulatus);
  EXPECT_EQ(c.KiinnitysTapa, d.KiinnitysTapa);
  EXPECT_EQ(c.LiitosTapa, d.LiitosTapa);
  EXPECT_EQ(c.LisaVaruste1, d.LisaVaruste1);
  EXPECT_EQ(c.LisaVaruste2, d.LisaVaruste2);
  EXPECT_SINGLE(c.K1, d.K1);
  EXPECT_SINGLE(c.K2, d.K2);
  EXPECT_SINGLE(c.M_tot, d.M_tot);
  EXPECT_EQ(a.Korjaus.Ku, b.Korjaus.Ku);
  // The one field here held to double precision. A value that passed through a float on its way
  // fails: 0.1 would come back as about 0.10000000149.
  EXPECT_DOUBLE_EQ(a.Korjaus.Ks, b.Korjaus.Ks);
  EXPECT_SINGLE(a.Korjaus.Const, b.Korjaus.Const);
  EXPECT_SINGLE(a.Korjaus.R_lisa_U, b.Korjaus.R_lisa_U);
  const TLCCParams &p = a.Energia, &q = b.Energia;
  // These take the plain float comparison, which accepts values up to four float steps apart, the
  // same tolerance as EXPECT_SINGLE.
  EXPECT_FLOAT_EQ(p.Investment, q.Investment);
  EXPECT_FLOAT_EQ(p.ControllerPrice, q.ControllerPrice);
  EXPECT_FLOAT_EQ(p.EnergyPrice, q.EnergyPrice);
  EXPECT_FLOAT_EQ(p.Inflation, q.Inflation);
  EXPECT_FLOAT_EQ(p.Escalation, q.Escalation);
  EXPECT_FLOAT_EQ(p.Interest, q.Interest);
  EXPECT_FLOAT_EQ(p.UtilizationDegree, q.UtilizationDegree);
  EXPECT_FLOAT_EQ(p.TotOperYears, q.TotOperYears);
  EXPECT_FLOAT_EQ(p.PowerInput, q.PowerInput);
  EXPECT_EQ(p.Controller, q.Controller);
}

// Covers the calculation settings, the sets and the print options in Optiot. It does not look at
// an input record, so a test that follows a whole case calls ExpectSameInput as well.
inline void ExpectSameDef(const TDefRec& a, const TDefRec& b) {
  EXPECT_EQ(a.LaskTapa, b.LaskTapa);
  // The four sets are compared whole, so a member too many fails just as a missing one does.
  EXPECT_EQ(a.SallitutTuoteTyypitSet, b.SallitutTuoteTyypitSet);
  EXPECT_EQ(a.TuoteTyyppiSet, b.TuoteTyyppiSet);
  EXPECT_EQ(a.SallitutSarjatSet, b.SallitutSarjatSet);
  EXPECT_EQ(a.SarjaSet, b.SarjaSet);
  EXPECT_SINGLE(a.DT2_p_ylos, b.DT2_p_ylos);
  EXPECT_SINGLE(a.DT2_p_alas, b.DT2_p_alas);
  EXPECT_SINGLE(a.DTeho_ylos, b.DTeho_ylos);
  EXPECT_SINGLE(a.DTeho_alas, b.DTeho_alas);
  // Compared exactly, unlike the limits around it: no rounding is allowed for here.
  EXPECT_EQ(a.DMax_Lp, b.DMax_Lp);
  EXPECT_EQ(a.OptimointiPaalla, b.OptimointiPaalla);
  EXPECT_EQ(a.KarsintaPaalla, b.KarsintaPaalla);
  EXPECT_SINGLE(a.Min_w_p, b.Min_w_p);
  EXPECT_SINGLE(a.Max_w_p, b.Max_w_p);
  EXPECT_SINGLE(a.Min_Re_p, b.Min_Re_p);
  EXPECT_EQ(a.NimIV_aina, b.NimIV_aina);
  EXPECT_EQ(a.NimIV_Esikarsinnassa, b.NimIV_Esikarsinnassa);
  EXPECT_EQ(a.ShareCPU, b.ShareCPU);
  EXPECT_EQ(a.Laj_tapa1, b.Laj_tapa1);
  EXPECT_EQ(a.Laj_kmn1, b.Laj_kmn1);
  EXPECT_EQ(a.Laj_tapa2, b.Laj_tapa2);
  EXPECT_EQ(a.Laj_kmn2, b.Laj_kmn2);
  EXPECT_EQ(a.Laj_tapa3, b.Laj_tapa3);
  EXPECT_EQ(a.Laj_kmn3, b.Laj_kmn3);
  EXPECT_EQ(a.BTuotteetOK, b.BTuotteetOK);
  EXPECT_EQ(a.ObligatoryDefrost, b.ObligatoryDefrost);
  // Or_ht, Or_LCCt and Or_val are among the fields that an accepted before-print dialog rewrites,
  // so records taken before and after it can differ here.
  EXPECT_EQ(a.Optiot.Or_VHin, b.Optiot.Or_VHin);
  EXPECT_SINGLE(a.Optiot.Or_k, b.Optiot.Or_k);
  EXPECT_EQ(a.Optiot.Or_val, b.Optiot.Or_val);
  EXPECT_EQ(a.Optiot.Or_hn, b.Optiot.Or_hn);
  EXPECT_EQ(a.Optiot.Or_ht, b.Optiot.Or_ht);
  EXPECT_EQ(a.Optiot.Or_LCCt, b.Optiot.Or_LCCt);
}

}  // namespace recordtest
