/*
 * Moves a coil element, and the element joined to it, between memory and the records of a project
 * database. Saving flattens a TElementti into TElementRecs and writes the element record, then one
 * group of records for each part its flags announce. Reading goes the same way back: the element
 * record comes first, because its flags decide which other records are fetched, and the object is
 * rebuilt last. Both elements of a project share its key and differ only in their record classes.
 * The field numbers bind each save function to its reader, so a change to one needs the same
 * change in the other.
 */
#include "PPrjElemRecs.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "Orbis.h"
#include "POrbisDB.h"
#include "PPrjRecIO.h"
#include "platform/Messages.h"

// The position is the number kept in files and the value is the type code used in memory. Moving
// an entry would change the type of elements already saved, so the order must stay.
const uint8_t StoredElementType[StoredElementTypeCount] = {
    0, 1, 2, 3, 11, 13, 15, 17, 19, 20, 21, 4, 5, 6, 7, 8, 9, 12, 14, 16, 18, 22, 10,
};

// Searches the table backwards: type code 11 stands at position 4, so 4 is stored, and
// ReadElementRecs turns that 4 into 11 again. A code that is not in the table gives -1, which
// SaveElementRecs refuses.
int32_t StoredElementTypeOf(int32_t typeCode) {
  for (int32_t i = 0; i < StoredElementTypeCount; ++i)
    if (StoredElementType[i] == typeCode) return i;
  return -1;
}

// A substance without a medium number is stored as 0, so no negative number reaches a record.
int32_t StoredSubstance(int32_t code) {
  const int32_t stored = MediumNumber(code);
  return stored < 0 ? 0 : stored;
}

// The negative case must be caught before the cast, since -1 would turn into 255 as a uint8_t and
// look like a real code.
uint8_t SubstanceOfStored(int32_t stored) {
  const int32_t code = SubstanceOfMediumNumber(stored);
  return static_cast<uint8_t>(code < 0 ? 0 : code);
}

namespace {

// The class IDs of one element number.
struct TElementClasses {
  const char* Element;
  const char* Header;
  const char* Evaporator;
  const char* Distributor;
  const char* Items;
  const char* Gas;
  const char* Liquid;
};

// Any number but 2 means the first element. The IDs fill the struct by position and are not in
// numeric order, so a new member needs its ID at the same place in both lists. Being static, the
// lists outlive the returned reference.
const TElementClasses& ClassesOf(int32_t elementNo) {
  static const TElementClasses first{"C01", "C03", "C13", "C07", "C05", "C09", "C10"};
  static const TElementClasses second{"C02", "C04", "C14", "C08", "C06", "C11", "C12"};
  return elementNo == 2 ? second : first;
}

// The row's index is kept only in the record's key: the third row of project "A" is "A-2".
// ItemKeys takes this form apart again.
std::string ItemKey(const std::string& key, size_t index) { return key + "-" + std::to_string(index); }

// The distributor items of the project key in the file, by their index:
// pairs of index and the record's key.
std::vector<std::pair<long, std::string>> ItemKeys(int16_t db, const char* classId, const std::string& key) {
  std::vector<std::pair<long, std::string>> keys;
  // The dash is part of the prefix so that project "12" does not pick up the items of project
  // "123".
  const std::string prefix = key + "-";
  for (uint8_t* rec = oxfirstmember(db, classId); rec;) {
    const std::string k = PrjRecordKey(db, rec);
    if (k.compare(0, prefix.size(), prefix) == 0) {
      const std::string digits = k.substr(prefix.size());
      char* end = nullptr;
      const long index = std::strtol(digits.c_str(), &end, 10);
      // The whole rest must be a number. For project "A", the key "A-1-0" has the right prefix but
      // leaves "1-0", where the conversion stops at the dash; it belongs to project "A-1" and is
      // passed over.
      if (!digits.empty() && *end == '\0' && index >= 0) keys.emplace_back(index, k);
    }
    // The next member is fetched while the present one is still held, because the step starts from
    // that record.
    uint8_t* next = oxnextmember(db, rec);
    oxreleaserec(rec);
    rec = next;
  }
  // Sorts by the number, so 2 comes before 10; as text, "10" would come first. Callers rely on
  // this for the order of the rows.
  std::sort(keys.begin(), keys.end());
  return keys;
}

bool SaveElementRecord(int16_t db, const char* classId, const std::string& key, const TElementtiRec& r,
                       int32_t storedType) {
  TPrjRecWriter w(db, classId, key);
  // A fixed number is written, not r.Version, so a record read with another version is saved again
  // as 7.
  w.I32(1200, 7);
  w.I32(1211, r.PutkitusSuunta);
  w.I32(1212, r.ConnectionTotal1);
  w.I32(1213, r.ConnectionTotal2);
  w.I32(1214, r.TubesPerRow);
  w.I32(1215, r.Rows);
  w.I32(1216, r.RowsInUse);
  w.I32(1217, r.ReservedPerUsedRow);
  w.I32(1218, r.OtherReserved);
  w.I32(1219, r.Circuits);
  w.I32(1220, r.TubesPerCircuit);
  w.I16(1150, r.PutkitusTapa);
  w.I16(1151, r.Flag1);
  w.I16(1152, r.Flag2);
  w.I16(1153, r.HasHeader);
  w.I16(1154, r.HasEvaporatorConnection);
  w.I16(1155, r.HasDistributors);
  w.I16(1156, r.HasCondenserConnections);
  w.I16(1157, r.InactiveReservedTubes);
  w.I16(1158, r.HasJoined);
  // The position from StoredElementType goes into the file, not the type code itself;
  // ReadElementRecs translates it back.
  w.I16(1159, storedType);
  w.I16(1160, r.CorrectionSet);
  w.I16(1161, r.FinCode);
  w.Single(1357, r.DistributorLoad);
  w.Single(1358, r.L);
  return w.Save();
}

bool SaveHeader(int16_t db, const char* classId, const std::string& key, const TTukkiJaYhdeRec& r) {
  TPrjRecWriter w(db, classId, key);
  w.I32(1200, 1);
  w.I16(1162, r.Material);
  // The position in this list decides the field number, from 1359 for L to 1366 for rho; q, at
  // index 5, is field 1364. ReadElementRecs lists the same fields in the same order, and swapping
  // two in one place only would exchange their values.
  const double values[8] = {r.L, r.D_h, r.d_h, r.D_c, r.d_c, r.q, r.nu, r.rho};
  for (int i = 0; i < 8; ++i) w.Single(static_cast<int16_t>(1359 + i), values[i]);
  w.Fixed(1625, r.HeaderItem);
  w.Fixed(1626, r.SecondItem);
  w.Fixed(1627, r.SizeText);
  w.Fixed(1628, r.ConnectionItem);
  return w.Save();
}

// Field numbers have a meaning only within their class: 1150 is the direction here but
// PutkitusTapa in the element record.
bool SaveEvaporator(int16_t db, const char* classId, const std::string& key, const THoyrystinYhdeRec& r) {
  TPrjRecWriter w(db, classId, key);
  w.I32(1200, 2);
  w.I32(1219, r.Circuits);
  w.I32(1221, r.ConnectionRow);
  w.I32(1222, r.HeaderRow);
  w.I16(1150, r.Direction);
  w.I16(1162, r.Material);
  w.I16(1163, StoredSubstance(r.Refrigerant));
  w.Single(1359, r.L);
  w.Single(1369, r.d_i);
  w.Single(1367, r.T);
  w.Single(1368, r.Q);
  w.Fixed(1628, r.Name);
  return w.Save();
}

bool SaveDistributor(int16_t db, const char* classId, const std::string& key, const TLiquidDistributorRec& r) {
  TPrjRecWriter w(db, classId, key);
  // The distributor record keeps the version it carries, where the other records in this file
  // write a fixed one.
  w.I32(1200, r.Version);
  w.I16(1163, StoredSubstance(r.Refrigerant));
  w.I16(1171, StoredSubstance(r.PrevRefrigerant));
  w.I16(1172, r.Circuits);
  w.I16(1173, r.Status);
  w.I16(1174, r.Selected);
  w.Single(2306, r.T_l);
  w.Single(1371, r.Q);
  w.Single(2302, r.T_0);
  w.Single(2303, r.LoadFactor);
  w.Single(2304, r.Dp_min);
  w.Single(2305, r.Dp_max);
  return w.Save();
}

bool SaveItem(int16_t db, const char* classId, const std::string& key, const TDistributorRow& r) {
  TPrjRecWriter w(db, classId, key);
  w.I32(1200, 1);
  w.I16(1176, r.NozzleType);
  w.Single(2308, r.LoadFactor);
  w.Single(2309, r.Dp);
  w.Fixed(1632, r.SizeText);
  w.Fixed(1633, r.Item);
  w.Fixed(1634, r.Code);
  w.Fixed(1635, r.Designation);
  return w.Save();
}

// Writes the present rows first and then clears what is left over. With 3 rows now and items 0 to
// 4 in the file, items 0 to 2 are written and 3 and 4 deleted; otherwise the next read would bring
// the old two back. The first failure ends it.
bool SaveItems(int16_t db, const char* classId, const std::string& key, const std::vector<TDistributorRow>& rows) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (!SaveItem(db, classId, ItemKey(key, i), rows[i])) return false;
  // Items of an earlier save beyond the present rows go.
  for (const auto& [index, itemKey] : ItemKeys(db, classId, key))
    if (static_cast<size_t>(index) >= rows.size() && !DeletePrjRecord(db, classId, itemKey)) return false;
  return true;
}

// The gas and the liquid side share this layout and are told apart only by the class. The forced
// text comes separately because it belongs to the surrounding record, not to the half.
bool SaveCondenserHalf(int16_t db, const char* classId, const std::string& key, const TLauhdutinYhdeValinta& v,
                       const std::string& forcedText) {
  TPrjRecWriter w(db, classId, key);
  w.I32(1200, 1);
  w.I16(1164, 2);
  w.I32(1223, v.Count);
  w.I32(1224, v.HeaderVariant);
  w.I32(1225, v.ElementType);
  w.I32(1226, v.Material);
  w.I16(1165, StoredSubstance(v.Refrigerant));
  w.Text(1501, forcedText);
  // As with the header, the order gives the field numbers, 1392 to 1399: dT_sh, at index 6, is
  // field 1398. ReadCondenserHalf must list them alike.
  const float values[8] = {v.dT_per_m, v.dp_per_m, v.v_min, v.v_max, v.HeaderLength, v.T_v, v.dT_sh, v.Q};
  for (int i = 0; i < 8; ++i) w.Single(static_cast<int16_t>(1392 + i), values[i]);
  return w.Save();
}

void ReadCondenserHalf(int16_t db, const char* classId, const std::string& key, TLauhdutinYhdeValinta* v,
                       std::string* forcedText) {
  TPrjRecReader r(db, classId, key);
  // A missing record leaves the half and its text as they were, which is the default state, since
  // ReadElementRecs has just reset them.
  if (!r.Exists()) return;
  v->Count = r.I32(1223);
  v->HeaderVariant = static_cast<uint8_t>(r.I32(1224));
  v->ElementType = static_cast<uint8_t>(r.I32(1225));
  v->Material = static_cast<uint8_t>(r.I32(1226));
  v->Refrigerant = SubstanceOfStored(r.I16(1165));
  *forcedText = r.Text(1501);
  // Pointers to the fields, in the order of the list in SaveCondenserHalf, so one loop fills them
  // all.
  float* values[8] = {&v->dT_per_m, &v->dp_per_m, &v->v_min, &v->v_max,
                      &v->HeaderLength, &v->T_v, &v->dT_sh, &v->Q};
  for (int i = 0; i < 8; ++i) *values[i] = r.Single(static_cast<int16_t>(1392 + i));
}

}  // namespace

TElementRecs ElementRecsOf(const TElementti& element) {
  TElementRecs recs;
  // The condenser comes before the evaporator here, while ElementtiFromRecs takes the evaporator
  // first and the condenser last.
  ElementtiToRecs(element, &recs.Element, &recs.Header, &recs.Distributor, &recs.Condenser, &recs.Evaporator);
  return recs;
}

int16_t SaveElementRecs(int16_t db, int32_t elementNo, const std::string& key, const TElementRecs& recs) {
  const TElementClasses& c = ClassesOf(elementNo);
  const TElementtiRec& e = recs.Element;
  const int32_t storedType = StoredElementTypeOf(e.ElemTyyppi);
  // Tested before anything is written, so an element of an unknown type leaves the database
  // untouched.
  if (storedType < 0) {
    platform::ShowMessage("KD", "KD: internal error 1 in SaveElementtiRec in POrbisDB",
                          platform::MessageKind::Error);
    return ElementRecordFailed;
  }
  if (!SaveElementRecord(db, c.Element, key, e, storedType)) return ElementRecordFailed;
  // A part whose flag is off is neither written nor deleted. A record of it from an earlier save
  // may stay in the file, but ReadElementRecs goes by the flag and does not fetch it.
  if (e.HasHeader && !SaveHeader(db, c.Header, key, recs.Header)) return ElementRecordFailed;
  if (e.HasEvaporatorConnection && !SaveEvaporator(db, c.Evaporator, key, recs.Evaporator))
    return ElementRecordFailed;
  if (e.HasDistributors) {
    if (!SaveDistributor(db, c.Distributor, key, recs.Distributor)) return ElementRecordFailed;
    // The items need the distributor record beside them, since reading looks for them only when
    // that record exists.
    if (!SaveItems(db, c.Items, key, recs.Distributor.Rows)) return ElementRecordFailed;
  }
  if (e.HasCondenserConnections) {
    const TLauhdutinYhteetRec& r = recs.Condenser;
    if (!SaveCondenserHalf(db, c.Gas, key, r.Gas, r.GasForcedText)) return ElementRecordFailed;
    if (!SaveCondenserHalf(db, c.Liquid, key, r.Liquid, r.LiquidForcedText)) return ElementRecordFailed;
  }
  return 0;
}

// Saves the element under the first set of classes and the joined one, if present, under the
// second. The second is not begun when the first fails.
int16_t SaveElementtiRec(int16_t db, const std::string& key, const TElementti& element) {
  TElementRecs recs = ElementRecsOf(element);
  // Brings the flag in line with the pointer: it guards the dereference below, and it keeps a
  // later read from looking for a second element that was not saved.
  if (!element.Joined) recs.Element.HasJoined = 0;
  if (const int16_t code = SaveElementRecs(db, 1, key, recs); code < 0) return code;
  // Goes one level deep: an element joined to the second one is not saved, and ReadElementti looks
  // only at the first element's flag.
  if (recs.Element.HasJoined) return SaveElementRecs(db, 2, key, ElementRecsOf(*element.Joined));
  return 0;
}

// Fails with -1 only when the element record is missing. A missing record of another part leaves
// that part at its defaults while its flag stays set, and the result is still 0.
int16_t ReadElementRecs(int16_t db, int32_t elementNo, const std::string& key, TElementRecs* recs) {
  *recs = TElementRecs{};
  const TElementClasses& c = ClassesOf(elementNo);
  TPrjRecReader r(db, c.Element, key);
  if (!r.Exists()) return -1;
  TElementtiRec& e = recs->Element;
  e.Version = r.I32(1200);
  e.PutkitusSuunta = r.I32(1211);
  e.ConnectionTotal1 = r.I32(1212);
  e.ConnectionTotal2 = r.I32(1213);
  e.TubesPerRow = r.I32(1214);
  e.Rows = r.I32(1215);
  e.RowsInUse = r.I32(1216);
  e.ReservedPerUsedRow = r.I32(1217);
  e.OtherReserved = r.I32(1218);
  e.Circuits = r.I32(1219);
  e.TubesPerCircuit = r.I32(1220);
  e.PutkitusTapa = static_cast<uint8_t>(r.I16(1150));
  e.Flag1 = static_cast<uint8_t>(r.I16(1151));
  e.Flag2 = static_cast<uint8_t>(r.I16(1152));
  e.HasHeader = static_cast<uint8_t>(r.I16(1153));
  e.HasEvaporatorConnection = static_cast<uint8_t>(r.I16(1154));
  e.HasDistributors = static_cast<uint8_t>(r.I16(1155));
  e.HasCondenserConnections = static_cast<uint8_t>(r.I16(1156));
  e.InactiveReservedTubes = static_cast<uint8_t>(r.I16(1157));
  e.HasJoined = static_cast<uint8_t>(r.I16(1158));
  const int16_t stored = r.I16(1159);
  // A stored number outside the table, such as -1 or 23, becomes type 0 instead of reading past
  // the 23 entries.
  e.ElemTyyppi = stored >= 0 && stored < StoredElementTypeCount ? StoredElementType[stored] : 0;
  e.CorrectionSet = static_cast<uint8_t>(r.I16(1160));
  e.FinCode = static_cast<uint8_t>(r.I16(1161));
  e.DistributorLoad = r.Single(1357);
  e.L = r.Single(1358);

  // From here on each part is fetched only when its flag, read above, is set, so the element
  // record has to be read first.
  if (e.HasHeader) {
    TPrjRecReader h(db, c.Header, key);
    if (h.Exists()) {
      TTukkiJaYhdeRec& t = recs->Header;
      t.Material = static_cast<uint8_t>(h.I16(1162));
      double* values[8] = {&t.L, &t.D_h, &t.d_h, &t.D_c, &t.d_c, &t.q, &t.nu, &t.rho};
      for (int i = 0; i < 8; ++i) *values[i] = h.Single(static_cast<int16_t>(1359 + i));
      t.HeaderItem = h.Text(1625, 7);
      t.SecondItem = h.Text(1626, 7);
      t.SizeText = h.Text(1627, 7);
      t.ConnectionItem = h.Text(1628, 7);
    }
  }
  if (e.HasEvaporatorConnection) {
    TPrjRecReader h(db, c.Evaporator, key);
    if (h.Exists()) {
      THoyrystinYhdeRec& t = recs->Evaporator;
      t.Circuits = h.I32(1219);
      t.ConnectionRow = h.I32(1221);
      t.HeaderRow = h.I32(1222);
      t.Direction = static_cast<uint8_t>(h.I16(1150));
      t.Material = static_cast<uint8_t>(h.I16(1162));
      // Goes back through the medium number, the reverse of StoredSubstance; the number in the
      // record is not the substance code used in memory.
      t.Refrigerant = SubstanceOfStored(h.I16(1163));
      t.L = h.Single(1359);
      t.d_i = h.Single(1369);
      t.T = h.Single(1367);
      t.Q = h.Single(1368);
      t.Name = h.Text(1628, 30);
    }
  }
  if (e.HasCondenserConnections) {
    TLauhdutinYhteetRec& t = recs->Condenser;
    ReadCondenserHalf(db, c.Gas, key, &t.Gas, &t.GasForcedText);
    ReadCondenserHalf(db, c.Liquid, key, &t.Liquid, &t.LiquidForcedText);
  }
  if (e.HasDistributors) {
    TPrjRecReader d(db, c.Distributor, key);
    if (d.Exists()) {
      TLiquidDistributorRec& t = recs->Distributor;
      t.Version = d.I32(1200);
      t.Refrigerant = SubstanceOfStored(d.I16(1163));
      t.PrevRefrigerant = SubstanceOfStored(d.I16(1171));
      t.Circuits = d.I16(1172);
      t.Status = d.I16(1173);
      t.Selected = d.I16(1174);
      t.T_l = d.Single(2306);
      t.Q = d.Single(1371);
      t.T_0 = d.Single(2302);
      t.LoadFactor = d.Single(2303);
      t.Dp_min = d.Single(2304);
      t.Dp_max = d.Single(2305);
      // The keys come sorted by index, so the rows return in the order they were saved. Gaps close
      // up: items 0 and 2 become rows 0 and 1.
      for (const auto& [index, itemKey] : ItemKeys(db, c.Items, key)) {
        TPrjRecReader i(db, c.Items, itemKey);
        TDistributorRow row;
        row.NozzleType = static_cast<uint8_t>(i.I16(1176));
        row.LoadFactor = i.Single(2308);
        row.Dp = i.Single(2309);
        row.SizeText = i.Text(1632, 4);
        row.Item = i.Text(1633, 7);
        row.Code = i.Text(1634, 14);
        row.Designation = i.Text(1635, 30);
        t.Rows.push_back(std::move(row));
      }
    }
  }
  return 0;
}

// Gives nullptr when the project has no first element. The caller owns the result, and the joined
// element belongs to the first.
std::unique_ptr<TElementti> ReadElementti(int16_t db, const std::string& key) {
  TElementRecs first;
  if (ReadElementRecs(db, 1, key, &first) < 0) return nullptr;
  auto element = ElementtiFromRecs(first.Element, first.Header, first.Evaporator, first.Distributor,
                                   first.Condenser);
  if (first.Element.HasJoined) {
    TElementRecs second;
    // A second element that cannot be read does not spoil the first, which is then returned with
    // nothing attached to it here.
    if (ReadElementRecs(db, 2, key, &second) == 0)
      element->Joined = ElementtiFromRecs(second.Element, second.Header, second.Evaporator,
                                          second.Distributor, second.Condenser);
  }
  return element;
}
