#pragma once
// What the units of the product database readers share inside the data
// library: the program-wide state of the loaded series and of the
// refrigerant table, the index of the joined walks, the readers of each
// record class and the opening of a data file. Nothing outside POrbisDB's
// own files includes it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "POrbisDB.h"
#include "POrbisRec.h"

namespace orbisdb {

using orbisrec::TKnownAttributes;
using orbisrec::TRecordValues;

// The key a joined walk matches its records by: the product number (1200)
// and up to three more attributes, those a class does not join by 0.
struct TJoinKey {
  int32_t Product = 0;
  int16_t A = 0, B = 0, C = 0;
  bool operator==(const TJoinKey&) const = default;
};

struct TJoinKeyHash {
  size_t operator()(const TJoinKey& k) const noexcept {
    const uint64_t rest = static_cast<uint64_t>(static_cast<uint16_t>(k.A)) << 32 |
                          static_cast<uint64_t>(static_cast<uint16_t>(k.B)) << 16 | static_cast<uint16_t>(k.C);
    uint64_t h = (static_cast<uint64_t>(static_cast<uint32_t>(k.Product)) << 16 ^ rest) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h ^ h >> 29);
  }
};

// The positions of a class's records grouped by join key, each group in
// record order, built in one pass over the records.
class TJoinIndex {
 public:
  static constexpr size_t None = static_cast<size_t>(-1);

  template <typename V, typename KeyOf>
  void Build(const std::vector<V>& records, KeyOf keyOf) {
    FGroups.clear();
    FGroups.reserve(records.size());
    std::vector<uint32_t> groupOf(records.size());
    std::vector<uint32_t> sizes;
    for (size_t i = 0; i < records.size(); ++i) {
      const auto [it, added] = FGroups.try_emplace(keyOf(records[i]), static_cast<uint32_t>(sizes.size()));
      if (added) sizes.push_back(0);
      groupOf[i] = it->second;
      ++sizes[it->second];
    }
    FStarts.assign(sizes.size() + 1, 0);
    for (size_t g = 0; g < sizes.size(); ++g) FStarts[g + 1] = FStarts[g] + sizes[g];
    FPositions.assign(records.size(), 0);
    std::vector<uint32_t> next(FStarts.begin(), FStarts.end() - 1);
    for (size_t i = 0; i < records.size(); ++i) FPositions[next[groupOf[i]]++] = static_cast<uint32_t>(i);
  }

  // The positions of the records with the key, rising.
  std::span<const uint32_t> Of(const TJoinKey& key) const {
    const auto it = FGroups.find(key);
    if (it == FGroups.end()) return {};
    return std::span<const uint32_t>(FPositions).subspan(FStarts[it->second],
                                                          FStarts[it->second + 1] - FStarts[it->second]);
  }
  // The first position at or after from of a record with the key; None
  // when there is none.
  size_t NextOf(const TJoinKey& key, size_t from) const {
    const std::span<const uint32_t> group = Of(key);
    const auto it = std::lower_bound(group.begin(), group.end(), from);
    return it == group.end() ? None : *it;
  }
  // The last position before `before` of a record with the key; None when
  // there is none.
  size_t PrevOf(const TJoinKey& key, size_t before) const {
    const std::span<const uint32_t> group = Of(key);
    const auto it = std::lower_bound(group.begin(), group.end(), before);
    return it == group.begin() ? None : *(it - 1);
  }

 private:
  std::unordered_map<TJoinKey, uint32_t, TJoinKeyHash> FGroups;  // key -> group number
  std::vector<uint32_t> FStarts;     // group g holds FPositions[FStarts[g] .. FStarts[g + 1])
  std::vector<uint32_t> FPositions;  // the positions, group by group
};

inline TJoinKey ProductKey(int32_t product) { return {product}; }
inline TJoinKey FinKey(int32_t product, int16_t speed, int16_t network) { return {product, speed, network}; }
inline TJoinKey CapacityKey(int32_t product, int16_t speed, int16_t network, int16_t fin) {
  return {product, speed, network, fin};
}

// The program-wide state of the loaded series: the values of every record
// of the classes kept in memory with the indexes of the joined walks, the
// collected H1 records and the open database, all held by one reader. The
// V4 records are read when they are first walked.
struct TSeriesState {
  const TOrbisDB2* Owner = nullptr;
  int16_t Handle = -1;
  int32_t Series = -1;
  std::vector<TLOValues> LO;
  std::vector<TP1Values> P1;
  std::vector<TP2Values> P2;
  std::vector<TPUValues> PU;
  std::vector<TIVValues> IV;
  std::vector<TM1Values> M1;
  std::vector<TM2Values> M2;
  std::vector<TPKValues> PK;
  std::vector<TH1Values> H1;
  std::vector<TV4Values> V4;
  const TKnownAttributes* Known = nullptr;  // the attributes of the series' dictionary
  int32_t IdArea = 0;
  bool DimensionsRead = false;  // M1 and M2
  bool V4Read = false;
  TJoinIndex P1Index, P2Index, PUIndex, IVIndex, M1Index, M2Index, H1Index, V4Index;
  std::array<size_t, TOrbisDB2::ClassCount + 1> Pos{};  // walk positions, H1 last
};

TSeriesState& State();

// The refrigerant table and its open database, held by one T2fOrbisDB2.
struct TRefrState {
  const T2fOrbisDB2* Owner = nullptr;
  int16_t Handle = -1;
  std::vector<TRefrRow> Rows;  // row n is Rows[n - 1]
  TJoinIndex Index;            // by product, fan row and fin variant
};

TRefrState& RefrState();

// The values of one record of each class.
TLOValues ReadLO(const TRecordValues& r);
TP1Values ReadP1(const TRecordValues& r);
TP2Values ReadP2(const TRecordValues& r);
TPUValues ReadPU(const TRecordValues& r);
TIVValues ReadIV(const TRecordValues& r);
TH1Values ReadH1(const TRecordValues& r);
TPKValues ReadPK(const TRecordValues& r);
TM1Values ReadM1(const TRecordValues& r);
TM2Values ReadM2(const TRecordValues& r);
TV4Values ReadV4(const TRecordValues& r);

// Whether a record is of the class: its class ID, padded with blanks.
inline bool OfClass(const uint8_t* rec, const char* padded, size_t length) {
  return std::memcmp(rec + 2, padded, length) == 0;
}

// A class ID padded with blanks to the file's class ID length.
inline std::string PaddedClassId(const char* id, size_t length) {
  return (std::string(id) + std::string(8, ' ')).substr(0, length);
}

// The records of a class read by the engine's member walk.
template <typename V, typename Read>
void ReadMembers(const TSeriesState& s, const char* classId, std::vector<V>& records, Read read) {
  orbisrec::ForEachMember(s.Handle, classId,
                [&](const uint8_t* r) { records.push_back(read(TRecordValues(r, s.IdArea, *s.Known))); });
}


// Ends the quick read of a database and closes it.
void CloseDatabase(int16_t db);
// Opens a data file with its dictionary in quick read: the handle, -1306
// when the file is there but is no sound data file (an empty file, say),
// or -1305 when it cannot be opened (held by another process).
int16_t OpenQuickRead(const std::string& dictionary, const std::string& data);
// Another reader holds the state asked for: EKDGeneralError 3103.
[[noreturn]] void RaiseInUse();

}  // namespace orbisdb
