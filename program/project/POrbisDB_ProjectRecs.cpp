// The record classes of a project file and the save and read of whole
// projects (unit POrbisDB).
//
// How the open points are read here:
// - every class that fails to be written fails the save with its code
//   (general -19, input -21, definition -20, result -23, element -22); the
//   first failing class ends the writing, and the half-written file is
//   deleted, so the project in place before stays whole;
// - a save writes a fresh file, so a project saved again holds only what
//   this save wrote;
// - both readers read into copies and hand them over only on success, so a
//   project that cannot be read leaves the caller's records as they were;
// - a file is read only when it is whole: every record, item and field
//   passes the checks of PPrjFieldChecks.h, else it is refused with -26
//   (damaged, or not a project file) rather than read as far as it goes
//   with what is missing taken as 0; a file the engine cannot open at all
//   is refused alike, one that another program holds gives -11;
// - the last project name changes only when a numbered save or a read by
//   name succeeds;
// - the reader takes the project key from the file's own input record, so
//   a numbered project copied to a file name still reads;
// - texts are stored in the code page of the program's language, cut at
//   their field's width in characters (one byte each there), and come back
//   as UTF-8 cut to the characters their record field holds.
#include "Orbis.h"
#include "PLCGlob.h"
#include "POrbisDB.h"
#include "POrbisDB_Project.h"
#include "PPrjElemRecs.h"
#include "PPrjFieldChecks.h"
#include "PPrjRecIO.h"
#include "PSettings.h"
#include "PTypes.h"
#include "PUIGlob.h"
#include "platform/Messages.h"
#include "platform/ShareModeFile.h"

namespace {

constexpr int32_t kInputVersion = 8;

// The members 0 to last of a set, ascending.
template <size_t N>
std::vector<int16_t> Members(const TByteSet<N>& set, int32_t last) {
  std::vector<int16_t> members;
  for (int32_t m : set.Members())
    if (m <= last) members.push_back(static_cast<int16_t>(m));
  return members;
}

// A set rebuilt from its members; members beyond the set are ignored.
template <size_t N>
void SetFromMembers(TByteSet<N>& set, const std::vector<int16_t>& members) {
  set.Clear();
  for (int16_t m : members) set.Include(m);
}

// ---------------------------------------------------------------------------
// Writing.

bool SaveGeneral(int16_t db, const std::string& key) {
  TPrjRecWriter w(db, "GE0", key);
  w.Fixed(1631, FullVersionText());
  w.Single(2307, 4.3);
  w.I16(1175, 102);
  return w.Save();
}

// The description, user name and time are those the index entry of the
// save holds.
bool SaveInputGeneral(int16_t db, const std::string& key, const TInputRec& r, const TProjectIndexEntry& entry) {
  TPrjRecWriter w(db, "I01", key);
  w.Text(1500, entry.Description);
  w.Fixed(1600, r.SaveName.Str());
  w.Fixed(1601, entry.UserName);
  w.Fixed(1602, entry.DateTime);
  w.Fixed(1603, r.TuoteKoodi.Str());
  w.Fixed(1604, r.TilausNro.Str());
  w.Fixed(1605, r.TilausRiviNro.Str());
  w.I16(1100, r.Prosessi);
  w.I16(1101, r.KDModule);
  w.I16(1102, r.HoyrKayttoTapa);
  w.I16(1103, r.VertTeho);
  w.I16(1104, r.AutoTulistus);
  w.I16(1105, r.AaniTarkastelu);
  w.I16(1106, r.Lp_NimellisPiste);
  w.I16(1107, r.MoniJakoSallittu);
  w.I16(1108, r.Lohko_class ? 1 : 0);
  w.I16(1109, r.MultiCoil ? r.MultiCoil->Count() : 0);
  w.I16List(1110, Members(r.LJakoSet, 153));
  w.I32(1200, kInputVersion);
  w.I32(1201, r.PaineYksikko_i);
  w.I32(1202, r.KosteusYks1_i);
  w.I32(1203, r.KosteusYks2_i);
  w.I32(1204, r.PaineYksikko_p);
  w.I32(1205, r.VirtausYks_p);
  w.I32(1206, r.LpYksikko);
  w.I32(1207, r.HVMalli);
  w.I32(1208, r.Version);
  w.I32(1227, r.DpYksikko_p);
  const double singles[16] = {r.Ptot_haluttu, r.Peff_haluttu, r.T1_i, r.RH1_i, r.T2_i_haluttu, r.RH2_i_haluttu,
                              r.T1_p, r.T2_p_haluttu, r.T_refr, r.DT_tulistus, r.DT_alijaahdytys, r.T_Paisari,
                              r.Kiertoluku, r.Virtaama_p, r.Max_dp_p, r.Max_Lp};
  for (int i = 0; i < 16; ++i) w.Single(static_cast<int16_t>(1300 + i), singles[i]);
  w.Point(1450, r.Lp_HavaintoPisteX, r.Lp_HavaintoPisteY, r.Lp_HavaintoPisteZ);
  return w.Save();
}

bool SaveMedium(int16_t db, const char* classId, const std::string& key, const TValiaineRec& m) {
  TPrjRecWriter w(db, classId, key);
  w.I32(1200, 6);
  w.Fixed(1622, m.MuuAine.M_Nimi);
  w.I16(1127, StoredSubstance(m.Aine));
  w.I16(1126, m.MuuAine.M_OloMuoto);
  const TMuuAineRec& u = m.MuuAine;
  const double singles[10] = {u.M_T, u.M_p, u.M_Rho, u.M_cp, u.M_Lambda, u.M_Nyy, u.M_T_JP, u.M_Entalpia,
                              u.M_T_c, u.M_p_c};
  for (int i = 0; i < 10; ++i) w.Single(static_cast<int16_t>(1326 + i), singles[i]);
  w.Single(1336, m.Paine);
  w.Single(1337, m.Konsentraatio);
  return w.Save();
}

bool SavePuhallinRec(int16_t db, const std::string& key, const TPuhallinRec& f) {
  TPrjRecWriter w(db, "I04", key);
  w.I32(1200, 3);
  w.I32(1209, f.Puh_id);
  w.I32(1210, f.PuhLkm);
  w.I16(1128, f.Puhallin);
  w.I16(1129, f.UlosPuh);
  w.I16(1130, f.UseFanESP);
  w.I16(1131, f.UseFanRes);
  w.I16(1132, f.VirtausYksikko);
  int32_t network = f.Sahkoverkko;
  if (network > 6) {
    platform::ShowMessage("KD", "KD: internal error 1 in SavePuhallinRec in POrbisDB", platform::MessageKind::Error);
    network = 7;
  }
  w.I16(1133, network);
  w.Single(1338, f.ESP);
  w.Single(1339, f.VastusK);
  w.Single(1340, f.Virtaama);
  return w.Save();
}

bool SaveSound(int16_t db, const std::string& key, const TInputRec& r) {
  TPrjRecWriter w(db, "I05", key);
  w.I32(1200, 1);
  w.I16(1134, r.UseAddData);
  w.I16(1135, r.AlfaCorrType);
  w.I16(1136, r.BetaCorrType);
  w.I16(1137, r.DistCorrType);
  w.Single(1341, r.LpAAddSources);
  w.Single(1342, r.LpAAttenuations);
  int32_t bands[8];
  for (int i = 0; i < 8; ++i) bands[i] = r.LpAddSources[i];
  w.Structured(1623, bands, sizeof bands);
  for (int i = 0; i < 8; ++i) bands[i] = r.LpAttenuations[i];
  w.Structured(1624, bands, sizeof bands);
  return w.Save();
}

bool SaveConstruction(int16_t db, const std::string& key, const TRakenneRec& c) {
  TPrjRecWriter w(db, "I06", key);
  w.I32(1200, 3);
  const int32_t bytes[10] = {c.Tuote, c.KuoriMat, c.TurvaKytkimet, c.VesiSuuttimet, c.LohkoSulatus,
                             c.AllasSulatus, c.PuhAukkoSulatus, c.KiinnitysTapa, c.LiitosTapa, c.LisaVaruste1};
  for (int i = 0; i < 10; ++i) w.I16(static_cast<int16_t>(1138 + i), bytes[i]);
  w.I16(1166, c.LisaVaruste2);
  w.Single(1343, c.K1);
  w.Single(1344, c.K2);
  w.Single(1345, c.M_tot);
  return w.Save();
}

bool SaveHeatTransfer(int16_t db, const std::string& key, const TLSKorjausRec& k) {
  TPrjRecWriter w(db, "I07", key);
  w.I32(1200, 2);
  w.I16(1148, k.Ku);
  w.Double(1401, k.Ks);
  w.Single(1346, k.Const);
  w.Single(1347, k.R_lisa_U);
  return w.Save();
}

bool SaveEnergy(int16_t db, const std::string& key, const TLCCParams& p) {
  TPrjRecWriter w(db, "I08", key);
  const float singles[9] = {p.Investment, p.ControllerPrice, p.EnergyPrice, p.Inflation, p.Escalation,
                            p.Interest, p.UtilizationDegree, p.TotOperYears, p.PowerInput};
  for (int i = 0; i < 9; ++i) w.Single(static_cast<int16_t>(1348 + i), singles[i]);
  w.I16(1149, p.Controller);
  return w.Save();
}

bool SaveDefinition(int16_t db, const std::string& key, const TDefRec& d) {
  TPrjRecWriter w(db, "D01", key);
  w.I32(1200, 6);
  w.I16(1111, d.LaskTapa);
  w.I16List(1112, Members(d.SallitutTuoteTyypitSet, 15));
  w.I16List(1113, Members(d.TuoteTyyppiSet, 15));
  w.I16List(1114, Members(d.SallitutSarjatSet, 61));
  w.I16List(1115, Members(d.SarjaSet, 61));
  w.I16(1116, d.DMax_Lp);
  w.I16(1117, d.OptimointiPaalla);
  w.I16(1118, d.KarsintaPaalla);
  w.I16(1119, d.NimIV_aina);
  w.I16(1120, d.NimIV_Esikarsinnassa);
  w.I16(1121, d.ShareCPU);
  w.I16List(1122, {static_cast<int16_t>(d.Laj_kmn1), static_cast<int16_t>(d.Laj_kmn2),
                   static_cast<int16_t>(d.Laj_kmn3)});
  w.I16List(1123, {static_cast<int16_t>(d.Laj_tapa1), static_cast<int16_t>(d.Laj_tapa2),
                   static_cast<int16_t>(d.Laj_tapa3)});
  w.I16(1124, d.BTuotteetOK);
  w.I16(1125, d.ObligatoryDefrost);
  w.I16(1167, d.Optiot.Or_VHin);
  w.I16(1168, d.Optiot.Or_hn);
  w.I16(1169, d.Optiot.Or_ht);
  w.I16(1170, d.Optiot.Or_LCCt);
  const double singles[7] = {d.DT2_p_ylos, d.DT2_p_alas, d.DTeho_ylos, d.DTeho_alas, d.Min_w_p, d.Max_w_p, d.Min_Re_p};
  for (int i = 0; i < 7; ++i) w.Single(static_cast<int16_t>(1319 + i), singles[i]);
  w.Single(2301, d.Optiot.Or_k);
  w.Fixed(1629, d.Optiot.Or_val);
  return w.Save();
}

// P_nim goes into the file as the record holds it, the catalogue capacity
// in kW. The class is written for others to read and never read back, so
// no file the program opens depends on its values.
bool SaveResult(int16_t db, const std::string& key, const TValintaRec& v) {
  TPrjRecWriter w(db, "R01", key);
  w.I32(1200, 2);
  w.Fixed(1614, v.Viite.Str());
  w.Fixed(1630, v.TuoteSarja < SeriesCodes.size() ? SeriesCodes[v.TuoteSarja] : std::string());
  w.Fixed(1615, v.PutkMerk.Str());
  w.Fixed(1616, v.Yhde_in.Str());
  w.Fixed(1617, v.Yhde_out.Str());
  w.Fixed(1619, v.DBYhdeKoodi.Str());
  w.Fixed(1620, v.DBTukkiKoodi.Str());
  const double singles[22] = {v.P_nim, v.Ptot, v.Peff, 0, 0, 0, v.SHR_i, v.T2_i, v.RH2_i, v.T2_p, v.Qm_p,
                              v.QV_p, v.W_p, v.Re_p, v.Dp_p, 0, 0, 0, 0, 0, v.Lp_a, v.Lw_a};
  for (int i = 0; i < 22; ++i) w.Single(static_cast<int16_t>(1370 + i), singles[i]);
  return w.Save();
}

// Writes every class of a project into the open project database: 0 or
// the code of the first class that failed.
int16_t WriteClasses(int16_t db, const std::string& key, bool withResults, const TProjectIndexEntry& entry,
                     const TResultRec1& result, const TDefRec& def, const TInputRec& input) {
  if (!SaveGeneral(db, key)) return prjGeneralFailed;
  if (!SaveInputGeneral(db, key, input, entry) || !SaveMedium(db, "I02", key, input.Ilma) ||
      !SaveMedium(db, "I03", key, input.Neste) || !SavePuhallinRec(db, key, input.PuhRec) ||
      !SaveSound(db, key, input) || !SaveConstruction(db, key, input.Rakenne) ||
      !SaveHeatTransfer(db, key, input.Korjaus) || !SaveEnergy(db, key, input.Energia))
    return prjInputFailed;
  if (!SaveDefinition(db, key, def)) return prjDefinitionFailed;
  const TElementti* element = nullptr;
  if (withResults) {
    if (!SaveResult(db, key, result.ValintaRec)) return prjResultFailed;
    element = result.ValintaRec.Elementti;
  } else {
    element = input.Lohko_class;
  }
  if (element && SaveElementtiRec(db, key, *element) < 0) return prjElementFailed;
  return 0;
}

// Writes a project into the file (a new one; a file of that name is
// removed first) and syncs it, giving the identity of the file it wrote:
// 0 or a code, and the file is gone then.
int16_t WriteProjectFile(const std::string& file, const std::string& key, bool withResults,
                         const TProjectIndexEntry& entry, const TResultRec1& result, const TDefRec& def,
                         const TInputRec& input, TFileIdentity* written) {
  *written = {};
  if (platform::FileExists(file) && !platform::DeleteFile(file)) return prjOpenFailed;
  // Made and pinned before the engine writes it, so it is known as this
  // running save's from its first moment (the engine opens the file for
  // each of its operations, not for the whole save), and kept open to the
  // end of the save, so that no file of another saver takes its inode
  // number.
  *written = NewPinnedFile(file);
  if (*written == TFileIdentity{}) return prjOpenFailed;
  const int16_t opened = OpenProjectDB(file, true);
  if (opened < 0) {
    DeleteFinishedFile(file, *written);
    return opened;
  }
  const int16_t db = ProjectDBHandle();
  int16_t code = oxbeginquickupdate(db) < 0 ? prjOpenFailed : 0;
  if (code == 0) code = WriteClasses(db, key, withResults, entry, result, def, input);
  // Ending the quick mode writes what is still held in memory.
  if (oxendquick(db) < 0 && code == 0) code = prjOpenFailed;
  if (CloseProjectDB() < 0 && code == 0) code = prjOpenFailed;
  if (code == 0 && !platform::SyncFile(file)) code = prjOpenFailed;
  if (code < 0) DeleteFinishedFile(file, *written);
  return code;
}


// ---------------------------------------------------------------------------
// Reading.

bool ReadInputGeneral(int16_t db, const std::string& key, TInputRec& r, int32_t* version) {
  TPrjRecReader g(db, "I01", key);
  if (!g.Exists()) return false;
  *version = g.I32(1200);
  r.SaveName = g.Text(1600, 30);
  r.TuoteKoodi = g.Text(1603, 7);
  r.TilausNro = g.Text(1604, 10);
  r.TilausRiviNro = g.Text(1605, 5);
  r.Prosessi = static_cast<uint8_t>(g.I16(1100));
  r.KDModule = static_cast<uint8_t>(g.I16(1101));
  r.HoyrKayttoTapa = static_cast<uint8_t>(g.I16(1102));
  r.VertTeho = static_cast<uint8_t>(g.I16(1103));
  r.AutoTulistus = g.I16(1104) != 0;
  r.AaniTarkastelu = g.I16(1105) != 0;
  r.Lp_NimellisPiste = g.I16(1106) != 0;
  r.MoniJakoSallittu = g.I16(1107) != 0;
  SetFromMembers(r.LJakoSet, g.I16List(1110));
  r.PaineYksikko_i = static_cast<uint8_t>(g.I32(1201));
  r.KosteusYks1_i = static_cast<uint8_t>(g.I32(1202));
  r.KosteusYks2_i = static_cast<uint8_t>(g.I32(1203));
  r.PaineYksikko_p = static_cast<uint8_t>(g.I32(1204));
  r.VirtausYks_p = static_cast<uint8_t>(g.I32(1205));
  r.LpYksikko = static_cast<uint8_t>(g.I32(1206));
  r.HVMalli = g.I32(1207);
  r.Version = g.I32(1208);
  r.DpYksikko_p = static_cast<uint8_t>(g.I32(1227));
  double* singles[16] = {&r.Ptot_haluttu, &r.Peff_haluttu, &r.T1_i, &r.RH1_i, &r.T2_i_haluttu,
                         &r.RH2_i_haluttu, &r.T1_p, &r.T2_p_haluttu, &r.T_refr, &r.DT_tulistus,
                         &r.DT_alijaahdytys, &r.T_Paisari, &r.Kiertoluku, &r.Virtaama_p, &r.Max_dp_p, &r.Max_Lp};
  for (int i = 0; i < 16; ++i) *singles[i] = g.Single(static_cast<int16_t>(1300 + i));
  g.Point(1450, &r.Lp_HavaintoPisteX, &r.Lp_HavaintoPisteY, &r.Lp_HavaintoPisteZ);
  return true;
}

void ReadMedium(int16_t db, const char* classId, const std::string& key, TValiaineRec& m) {
  TPrjRecReader r(db, classId, key);
  if (!r.Exists()) return;
  m.MuuAine.M_Nimi = r.Text(1622, 30);
  m.Aine = SubstanceOfStored(r.I16(1127));
  m.MuuAine.M_OloMuoto = static_cast<uint8_t>(r.I16(1126));
  TMuuAineRec& u = m.MuuAine;
  double* singles[10] = {&u.M_T, &u.M_p, &u.M_Rho, &u.M_cp, &u.M_Lambda, &u.M_Nyy, &u.M_T_JP, &u.M_Entalpia,
                         &u.M_T_c, &u.M_p_c};
  for (int i = 0; i < 10; ++i) *singles[i] = r.Single(static_cast<int16_t>(1326 + i));
  m.Paine = r.Single(1336);
  m.Konsentraatio = r.Single(1337);
}

void ReadFan(int16_t db, const std::string& key, TPuhallinRec& f) {
  TPrjRecReader r(db, "I04", key);
  if (!r.Exists()) return;
  f.Puh_id = r.I32(1209);
  f.PuhLkm = r.I32(1210);
  f.Puhallin = static_cast<uint8_t>(r.I16(1128));
  f.UlosPuh = static_cast<uint8_t>(r.I16(1129));
  f.UseFanESP = static_cast<uint8_t>(r.I16(1130));
  f.UseFanRes = static_cast<uint8_t>(r.I16(1131));
  f.VirtausYksikko = static_cast<uint8_t>(r.I16(1132));
  f.Sahkoverkko = static_cast<uint8_t>(r.I16(1133));
  f.ESP = r.Single(1338);
  f.VastusK = r.Single(1339);
  f.Virtaama = r.Single(1340);
}

void ReadSound(int16_t db, const std::string& key, TInputRec& in) {
  TPrjRecReader r(db, "I05", key);
  if (!r.Exists()) return;
  in.UseAddData = r.I16(1134) != 0;
  in.AlfaCorrType = static_cast<uint8_t>(r.I16(1135));
  in.BetaCorrType = static_cast<uint8_t>(r.I16(1136));
  in.DistCorrType = static_cast<uint8_t>(r.I16(1137));
  in.LpAAddSources = r.Single(1341);
  in.LpAAttenuations = r.Single(1342);
  int32_t bands[8];
  if (r.Structured(1623, bands, sizeof bands))
    for (int i = 0; i < 8; ++i) in.LpAddSources[i] = bands[i];
  if (r.Structured(1624, bands, sizeof bands))
    for (int i = 0; i < 8; ++i) in.LpAttenuations[i] = bands[i];
}

void ReadConstruction(int16_t db, const std::string& key, TRakenneRec& c) {
  TPrjRecReader r(db, "I06", key);
  if (!r.Exists()) return;
  uint8_t* bytes[10] = {&c.Tuote, &c.KuoriMat, &c.TurvaKytkimet, &c.VesiSuuttimet, &c.LohkoSulatus,
                        &c.AllasSulatus, &c.PuhAukkoSulatus, &c.KiinnitysTapa, &c.LiitosTapa, &c.LisaVaruste1};
  for (int i = 0; i < 10; ++i) *bytes[i] = static_cast<uint8_t>(r.I16(static_cast<int16_t>(1138 + i)));
  c.LisaVaruste2 = static_cast<uint8_t>(r.I16(1166));
  c.K1 = r.Single(1343);
  c.K2 = r.Single(1344);
  c.M_tot = r.Single(1345);
}

void ReadHeatTransfer(int16_t db, const std::string& key, TLSKorjausRec& k) {
  TPrjRecReader r(db, "I07", key);
  if (!r.Exists()) return;
  k.Version = 2;
  k.Ku = static_cast<uint8_t>(r.I16(1148));
  k.Ks = r.Double(1401);
  k.Const = r.Single(1346);
  k.R_lisa_U = r.Single(1347);
}

void ReadEnergy(int16_t db, const std::string& key, TLCCParams& p) {
  TPrjRecReader r(db, "I08", key);
  if (!r.Exists()) return;
  float* singles[9] = {&p.Investment, &p.ControllerPrice, &p.EnergyPrice, &p.Inflation, &p.Escalation,
                       &p.Interest, &p.UtilizationDegree, &p.TotOperYears, &p.PowerInput};
  for (int i = 0; i < 9; ++i) *singles[i] = r.Single(static_cast<int16_t>(1348 + i));
  p.Controller = static_cast<uint8_t>(r.I16(1149));
}

// False when the file holds no definition record.
bool ReadDefinition(int16_t db, const std::string& key, TDefRec& d) {
  TPrjRecReader r(db, "D01", key);
  if (!r.Exists()) return false;
  d.Version = r.I32(1200);
  d.LaskTapa = static_cast<uint8_t>(r.I16(1111));
  SetFromMembers(d.SallitutTuoteTyypitSet, r.I16List(1112));
  SetFromMembers(d.TuoteTyyppiSet, r.I16List(1113));
  SetFromMembers(d.SallitutSarjatSet, r.I16List(1114));
  SetFromMembers(d.SarjaSet, r.I16List(1115));
  d.DMax_Lp = r.I16(1116);
  d.OptimointiPaalla = r.I16(1117) != 0;
  d.KarsintaPaalla = r.I16(1118) != 0;
  d.NimIV_aina = r.I16(1119) != 0;
  d.NimIV_Esikarsinnassa = r.I16(1120) != 0;
  d.ShareCPU = r.I16(1121) != 0;
  std::vector<int16_t> digits = r.I16List(1122), kinds = r.I16List(1123);
  digits.resize(3, 0);
  kinds.resize(3, 0);
  d.Laj_kmn1 = static_cast<int8_t>(digits[0]);
  d.Laj_kmn2 = static_cast<int8_t>(digits[1]);
  d.Laj_kmn3 = static_cast<int8_t>(digits[2]);
  d.Laj_tapa1 = static_cast<uint8_t>(kinds[0]);
  d.Laj_tapa2 = static_cast<uint8_t>(kinds[1]);
  d.Laj_tapa3 = static_cast<uint8_t>(kinds[2]);
  d.BTuotteetOK = r.I16(1124) != 0;
  d.ObligatoryDefrost = r.I16(1125) != 0;
  d.Optiot.Or_VHin = static_cast<uint8_t>(r.I16(1167));
  d.Optiot.Or_hn = static_cast<uint8_t>(r.I16(1168));
  d.Optiot.Or_ht = static_cast<uint8_t>(r.I16(1169));
  d.Optiot.Or_LCCt = static_cast<uint8_t>(r.I16(1170));
  double* singles[7] = {&d.DT2_p_ylos, &d.DT2_p_alas, &d.DTeho_ylos, &d.DTeho_alas,
                        &d.Min_w_p, &d.Max_w_p, &d.Min_Re_p};
  for (int i = 0; i < 7; ++i) *singles[i] = r.Single(static_cast<int16_t>(1319 + i));
  d.Optiot.Or_k = r.Single(2301);
  d.Optiot.Or_val = r.Text(1629, 5);
  return true;
}

// An input record with every field zero.
TInputRec ZeroInputRec() {
  TInputRec r;
  r.Korjaus = TLSKorjausRec{};
  r.Korjaus.Version = 0;
  r.Korjaus.Ku = 0;
  r.Korjaus.Ks = 0;
  return r;
}

// Reads the project of an open project file into the records (copies of
// the caller's): 0, -12, or -26 when the file or a value read is damaged
// (PPrjFieldChecks.h).
int16_t ReadClasses(int16_t db, TInputRec& input, TDefRec& def, std::unique_ptr<TElementti>* element,
                    TStoredDefinition* stored) {
  const uint8_t callerModule = input.KDModule;
  input = ZeroInputRec();
  if (element) element->reset();
  // The key is the project number; the input record tells it.
  std::string key;
  if (!ProjectFileSound(db, &key)) return prjDamaged;
  int32_t version = 0;
  if (!ReadInputGeneral(db, key, input, &version)) return prjFileMissing;
  if (version > kInputVersion) return prjNewerVersion;
  ReadMedium(db, "I02", key, input.Ilma);
  ReadMedium(db, "I03", key, input.Neste);
  ReadFan(db, key, input.PuhRec);
  ReadSound(db, key, input);
  ReadConstruction(db, key, input.Rakenne);
  ReadHeatTransfer(db, key, input.Korjaus);
  ReadEnergy(db, key, input.Energia);
  if (TPrjRecReader(db, "I01", key).I16(1108) > 0 && element) {
    *element = ReadElementti(db, key);
    input.Lohko_class = element->get();
  }
  if (!UnsoundInputField(input).empty()) return prjDamaged;
  TStoredDefinition read = def;
  if (!ReadDefinition(db, key, *read)) read.reset();
  const bool sound = !read || UnsoundDefinitionField(*read).empty();
  if (input.KDModule == callerModule) {
    if (!sound) return prjDamaged;
    if (read) def = *read;
  } else if (!sound) {
    // Another family's definition is not the caller's to take: a damaged
    // one leaves the project readable, without a stored definition.
    read.reset();
  }
  if (stored) *stored = std::move(read);
  return 0;
}

int16_t ReadFile(const std::string& file, TInputRec& input, TDefRec& def, std::unique_ptr<TElementti>* element,
                 TStoredDefinition* stored) {
  if (!platform::FileExists(file)) return prjFileMissing;
  if (ProjectDBHandle() >= 0) return prjAlreadyOpen;
  if (OpenProjectDB(file) < 0) return prjFileMissing;
  TInputRec inputCopy = input;
  TDefRec defCopy = def;
  std::unique_ptr<TElementti> elementCopy;
  TStoredDefinition storedCopy;
  int16_t code = 0;
  const int16_t db = ProjectDBHandle();
  // Held for reading over the whole read: one open, and no writer between.
  // A file that another program holds cannot be opened now; any other file
  // that the engine cannot open (too short, not an engine file, of another
  // dictionary) is no project file.
  if (const int16_t opened = oxbeginquickread(db); opened < 0)
    code = opened == -16 || opened == -13 ? prjFileMissing : prjDamaged;
  try {
    if (code == 0) code = ReadClasses(db, inputCopy, defCopy, element ? &elementCopy : nullptr, &storedCopy);
  } catch (const Exception&) {
    // A damaged file whose coil element cannot be rebuilt (geometry out of
    // range, an unknown type).
    code = prjDamaged;
  }
  oxendquick(db);
  CloseProjectDB();
  if (code < 0) return code;
  input = inputCopy;
  def = defCopy;
  if (element) *element = std::move(elementCopy);
  if (stored) *stored = std::move(storedCopy);
  return 0;
}

}  // namespace

int16_t UpdateProjectIndex(const std::string& name, int32_t mode, int32_t number, const TInputRec& input,
                           const std::string& description) {
  return UpdateProjectIndexEntry(name, mode, number, IndexEntryOf(input, description));
}

int16_t SaveProjectFileAs(const std::string& fileName, bool withResults, const std::string& description,
                          const TResultRec1& result, const TDefRec& def, const TInputRec& input) {
  // A name the engine would not open again is refused before anything is
  // written; the finished file's short name can take any other.
  if (fileName.size() > EngineFileNameMax) return prjOpenFailed;
  RemoveLeftoverFinishedFiles(fileName);
  const std::string finished = OwnFinishedFileName(fileName);
  TFileIdentity written;
  int16_t code =
      WriteProjectFile(finished, "0", withResults, IndexEntryOf(input, description), result, def, input, &written);
  if (code < 0) return code;
  code = ReplaceProjectFile(finished, fileName, written);
  if (code < 0) DeleteFinishedFile(finished, written);
  return code;
}

namespace {

// A numbered save: number < 0 takes the first free one.
int32_t SaveNumbered(int32_t number, bool withResults, const std::string& description, const TResultRec1& result,
                     const TDefRec& def, const TInputRec& input) {
  const TProjectIndexEntry entry = IndexEntryOf(input, description);
  return SaveNumberedProject(number, entry, [&](const std::string& finished, int32_t taken, TFileIdentity* written) {
    return WriteProjectFile(finished, std::to_string(taken), withResults, entry, result, def, input, written);
  });
}

}  // namespace

int32_t SaveNewProject(int32_t number, bool withResults, const std::string& description,
                       const TResultRec1& result, const TDefRec& def, const TInputRec& input) {
  if (number < 0) return prjNegativeNumber;
  return SaveNumbered(number, withResults, description, result, def, input);
}

int32_t SaveNextProject(bool withResults, const std::string& description, const TResultRec1& result,
                        const TDefRec& def, const TInputRec& input) {
  return SaveNumbered(-1, withResults, description, result, def, input);
}

int16_t ReadProjectFile(const std::string& fileName, TInputRec& input, TDefRec& def,
                        std::unique_ptr<TElementti>* element, TStoredDefinition* stored) {
  return ReadFile(fileName, input, def, element, stored);
}

int16_t ReadProject(bool byName, const std::string& nameOrFile, TDefRec& def, TInputRec& input,
                    std::unique_ptr<TElementti>* element, TStoredDefinition* stored) {
  if (byName && !IsSafeProjectName(nameOrFile)) return prjFileMissing;
  if (byName) RepairProjectIndex(false);
  const std::string file = byName ? ProjectFilePath(nameOrFile) : nameOrFile;
  const int16_t code = ReadFile(file, input, def, element, stored);
  if (code == 0 && byName) SetLastProjectName(nameOrFile);
  return code;
}

TProjectIndexEntry IndexEntryOf(const TInputRec& input, const std::string& description) {
  TProjectIndexEntry entry;
  entry.Description = description;
  entry.SaveName = input.SaveName.Str();
  entry.Prosessi = input.Prosessi;
  entry.KDModule = input.KDModule;
  entry.UserName = KDUserName();
  entry.DateTime = ProjectSaveTimeText();
  return entry;
}
