// The product database's series file codes, folders and paths, the medium
// numbers, the price list in force, the opening and checking of its files
// and the V3 price look-up.
#include "POrbisDB.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "Orbis.h"
#include "POptions.h"
#include "POrbisDB_State.h"
#include "POrbisRec.h"
#include "PSettings.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/ShareModeFile.h"
#include "platform/System.h"

using namespace orbisrec;

// ---------------------------------------------------------------------------
// Series file codes: "Sarj" and the series number in two digits. Series 0
// and 13 are placeholders without a data file.

const char* const SeriesFileCodes[SeriesCount] = {
    "Sarj00", "Sarj01", "Sarj02", "Sarj03", "Sarj04", "Sarj05", "Sarj06", "Sarj07", "Sarj08",
    "Sarj09", "Sarj10", "Sarj11", "Sarj12", "Sarj13", "Sarj14", "Sarj15", "Sarj16", "Sarj17",
    "Sarj18", "Sarj19", "Sarj20", "Sarj21", "Sarj22", "Sarj23", "Sarj24", "Sarj25", "Sarj26",
    "Sarj27", "Sarj28", "Sarj29", "Sarj30", "Sarj31", "Sarj32", "Sarj33", "Sarj34", "Sarj35",
    "Sarj36", "Sarj37", "Sarj38", "Sarj39", "Sarj40", "Sarj41", "Sarj42", "Sarj43", "Sarj44",
    "Sarj45", "Sarj46", "Sarj47", "Sarj48", "Sarj49", "Sarj50", "Sarj51", "Sarj52", "Sarj53",
    "Sarj54", "Sarj55", "Sarj56", "Sarj57", "Sarj58", "Sarj59", "Sarj60", "Sarj61",
};

std::string SeriesFileCode(int32_t series) {
  if (series < 0 || series >= SeriesCount) return {};
  return SeriesFileCodes[series];
}

namespace {
std::string& FolderOverride() {
  static std::string folder;
  return folder;
}
}  // namespace

std::string ProductDBFolder() {
  std::string folder = FolderOverride();
  if (folder.empty()) folder = KDProgramFolder();
  if (folder.empty()) return platform::ProgramFolder();
  if (folder.back() != '/') folder += '/';
  return folder;
}

void SetProductDBFolder(const std::string& folder) { FolderOverride() = folder; }

std::string ProductDictionaryPath() { return ProductDBFolder() + "AkDatab.DDX"; }
std::string RefrDictionaryPath() { return ProductDBFolder() + "AkHT2.ddx"; }
std::string SeriesDataPath(int32_t series) {
  return ProductDBFolder() + "DevDB/Ak" + SeriesFileCode(series) + ".db";
}
std::string SeriesRefrPath(int32_t series) {
  return ProductDBFolder() + "DevDB/Ak" + SeriesFileCode(series) + "Ref.db";
}
std::string SeriesFolderPath() { return ProductDBFolder() + "DevDB"; }

// ---------------------------------------------------------------------------
// Medium numbers.

const int32_t MediumNumbers[MediumNumberCount] = {
    0,  1,  2,  3,  4,  5,  6,  29, 30, 31, 32, 33, 7,  8,  9,  10, 11, 12, 34, 13,
    37, 14, 15, 16, 17, 18, 19, 35, 20, 38, 21, 22, 23, 24, 25, 26, 36, 27, 39, 28,
};

int32_t MediumNumber(int32_t substanceCode) {
  if (substanceCode < 0 || substanceCode >= MediumNumberCount) return -1;
  return MediumNumbers[substanceCode];
}

int32_t SubstanceOfMediumNumber(int32_t mediumNumber) {
  for (int32_t code = 0; code < MediumNumberCount; ++code)
    if (MediumNumbers[code] == mediumNumber) return code;
  return -1;
}

// ---------------------------------------------------------------------------
// Price lists.

namespace {
TPriceListSource& PriceSource() {
  static TPriceListSource source;
  return source;
}
}  // namespace

TPriceList PriceListInForce() {
  if (PriceSource()) return PriceSource()();
  return ProgramOptions().Or_VHin ? TPriceList::Export : TPriceList::Domestic;
}

void SetPriceListSource(TPriceListSource source) { PriceSource() = std::move(source); }

double PriceInForce(float domestic, float exportPrice, float third) {
  switch (PriceListInForce()) {
    case TPriceList::Domestic: return domestic;
    case TPriceList::Third: return third;
    default: return exportPrice;
  }
}

// ---------------------------------------------------------------------------
// Opening a data file and checking the database.

namespace {

// Whether the engine refused a data file it could open for what the file
// holds: too short for its header, not a data file of this engine or of
// this dictionary, or an unreadable root.
bool RefusedForContent(int16_t code) {
  return code == -1 || code == -3 || code == -4 || code == -12 || code == -14 || code == -20;
}

// Whether the engine reads the dictionary. What the engine would show about
// one it refuses is held back: the caller reports the file itself.
bool DictionaryReadable(const std::string& path) {
  const platform::MessageSinkScope quiet([](const platform::Message&) { return platform::MessageResult::Ok; });
  const int16_t dictionary = ddx_opendatabase(path.c_str(), 0);
  if (dictionary < 0) return false;
  ddx_releasedatabase(dictionary);
  return true;
}

void CheckDictionary(const std::string& path) {
  if (!platform::FileExists(path)) throw EKDGeneralError(ErrDictionaryMissing, path);
  if (!DictionaryReadable(path)) throw EKDGeneralError(ErrDictionaryDamaged, path);
}

// The bytes of a file; empty when it cannot be read.
std::vector<uint8_t> FileBytes(const std::string& path) {
  platform::ShareModeFile file;
  if (!file.Open(path, platform::OpenMode::Read)) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(std::max<int64_t>(file.Size(), 0)));
  if (file.ReadAt(0, bytes.data(), static_cast<int64_t>(bytes.size())) != static_cast<int64_t>(bytes.size()))
    return {};
  return bytes;
}

// The fields of a dictionary file, read in turn (the engine's README gives
// the layout); each read fails past the end.
class TDictionaryBytes {
 public:
  explicit TDictionaryBytes(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  bool Int16(int16_t* value) {
    if (at_ + 2 > bytes_.size()) return false;
    *value = static_cast<int16_t>(bytes_[at_] | (bytes_[at_ + 1] << 8));
    at_ += 2;
    return true;
  }
  // A text field of `width` bytes: printable characters up to a zero, and
  // zeros after it (empty only when allowed).
  bool Text(size_t width, bool mayBeEmpty) {
    if (at_ + width > bytes_.size()) return false;
    size_t end = 0;
    while (end < width && bytes_[at_ + end] != 0) {
      if (bytes_[at_ + end] < 32 || bytes_[at_ + end] > 126) return false;
      ++end;
    }
    if (end == width || (end == 0 && !mayBeEmpty)) return false;
    for (size_t i = end; i < width; ++i)
      if (bytes_[at_ + i] != 0) return false;
    at_ += width;
    return true;
  }
  // A class ID of 4 bytes: the first `length` printable and not all blank,
  // the rest blanks or zeros.
  bool ClassId(int16_t length) {
    if (at_ + 4 > bytes_.size()) return false;
    bool blank = true;
    for (size_t i = 0; i < 4; ++i) {
      const uint8_t c = bytes_[at_ + i];
      if (static_cast<int16_t>(i) < length) {
        if (c < 32 || c > 126) return false;
        blank = blank && c == ' ';
      } else if (c != 0 && c != ' ') {
        return false;
      }
    }
    at_ += 4;
    return !blank;
  }
  uint8_t Byte(size_t offset) const { return offset < bytes_.size() ? bytes_[offset] : 0; }
  bool Zeros(size_t from, size_t to) const {
    for (size_t i = from; i < to; ++i)
      if (Byte(i) != 0) return false;
    return to <= bytes_.size();
  }
  void Seek(size_t at) { at_ = at; }
  bool Skip(size_t n) {
    at_ += n;
    return at_ <= bytes_.size();
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  std::vector<uint8_t> bytes_;
  size_t at_ = 0;
};

// Whether a dictionary of format 12 holds together as the data builder
// writes one: its header's reserved bytes are zero and its name a text; its
// attribute, class and method entries fill the file exactly; every symbol
// and name is a text padded with zeros; attribute numbers are not given
// twice and only a structured attribute is followed by member entries
// (numbers below 999) or carries a size. The engine reads a dictionary
// with damaged entries all the same, and then refuses every data file that
// does not match what the entries say.
bool DictionaryHoldsTogether(const std::string& path) {
  TDictionaryBytes d(FileBytes(path));
  d.Seek(4);
  if (d.Byte(0) != 12 || !d.Zeros(1, 4) || !d.Text(14, false)) return false;
  int16_t idKind = 0, classLength = 0, objectLength = 0;
  if (!d.Int16(&idKind) || !d.Int16(&classLength) || !d.Int16(&objectLength)) return false;
  if (!d.Zeros(24, 26) || !d.Zeros(44, 64)) return false;
  d.Seek(32);
  int16_t keyKind = 0;
  if (!d.Int16(&keyKind) || (keyKind != 1 && keyKind != 2)) return false;
  d.Seek(64);
  int16_t count = 0;
  if (!d.Int16(&count) || count < 0) return false;
  std::set<int16_t> numbers;
  bool inStructured = false;
  for (int16_t i = 0; i < count; ++i) {
    int16_t number = 0;
    if (!d.Int16(&number) || !d.Text(22, false)) return false;
    int16_t sizes = 0;  // the size byte and the size flag
    if (!d.Int16(&sizes)) return false;
    const uint8_t flag = static_cast<uint8_t>(sizes >> 8);
    if (flag > 1) return false;
    if (number >= 1000) {
      if (!numbers.insert(number).second) return false;
      inStructured = number % 1000 >= 600 && number % 1000 <= 899;
      if (!inStructured && sizes != 0) return false;
    } else if (number <= 0 || !inStructured) {
      return false;
    }
  }
  if (!d.Int16(&count) || count < 0) return false;
  for (int16_t i = 0; i < count; ++i)
    if (!d.ClassId(classLength) || !d.Text(22, false)) return false;
  if (!d.Int16(&count) || count < 0) return false;
  for (int16_t i = 0; i < count; ++i)
    if (!d.Text(10, true) || !d.Text(14, true) || !d.Text(14, true) || !d.Skip(4)) return false;
  return d.AtEnd();
}

// Whether the file of the series is there and the engine does not open it
// against the dictionary, or refuses it as damaged when it is read whole.
// The engine's own messages on the way are held back.
bool FileRefused(int32_t series, std::string (*path)(int32_t), const std::string& dictionary) {
  const std::string file = path(series);
  if (SeriesFileCode(series).empty() || !platform::FileExists(file)) return false;
  const platform::MessageSinkScope quiet([](const platform::Message&) { return platform::MessageResult::Ok; });
  const int16_t db = orbisdb::OpenQuickRead(dictionary, file);
  if (db < 0) return true;
  const bool whole = DataFileWhole(db, KnownAttributes(dictionary));
  orbisdb::CloseDatabase(db);
  return !whole;
}

bool SeriesFileRefused(int32_t series) { return FileRefused(series, SeriesDataPath, ProductDictionaryPath()); }

// How many of the run's first series files are read against a dictionary
// that does not hold together: when each one is refused, the dictionary is
// to blame rather than the files.
constexpr size_t kSeriesFilesTried = 3;

// The files of the series that are not in the series folder, by name.
std::vector<std::string> MissingFiles(const std::vector<int32_t>& series, std::string (*path)(int32_t)) {
  std::vector<std::string> missing;
  for (int32_t s : series) {
    const std::string file = path(s);
    if (SeriesFileCode(s).empty() || !platform::FileExists(file)) missing.push_back(platform::ExtractFileName(file));
  }
  return missing;
}

// Raises `error` naming the folder and the files when every file of a set
// of two or more is missing: one error for the set, not one per series.
void CheckSetNotMissing(const std::vector<int32_t>& series, std::string (*path)(int32_t), int32_t error) {
  if (series.size() < 2) return;
  const std::vector<std::string> missing = MissingFiles(series, path);
  if (missing.size() < series.size()) return;
  std::string names;
  for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
  throw EKDGeneralError(error, SeriesFolderPath() + ": " + names);
}

// Raises `error` naming the folder and the files when every file of a set
// of two or more is there and refused as damaged: one error for the set,
// not one per series (a set with a file missing too is left to its
// series, as one with a file that reads). The files are tried in turn and
// the first one missing or read whole ends the check, so a sound set costs
// the read of one file.
void CheckSetNotDamaged(const std::vector<int32_t>& series, std::string (*path)(int32_t),
                        const std::string& dictionary, int32_t error) {
  if (series.size() < 2) return;
  std::vector<std::string> damaged;
  for (int32_t s : series) {
    const std::string file = path(s);
    if (SeriesFileCode(s).empty() || !platform::FileExists(file)) return;
    if (!FileRefused(s, path, dictionary)) return;
    damaged.push_back(platform::ExtractFileName(file));
  }
  std::string names;
  for (const std::string& name : damaged) names += (names.empty() ? "" : ", ") + name;
  throw EKDGeneralError(error, SeriesFolderPath() + ": " + names);
}

}  // namespace

namespace orbisdb {

void CloseDatabase(int16_t db) {
  oxendquick(db);
  oxclosedatabase(db);
}

int16_t OpenQuickRead(const std::string& dictionary, const std::string& data) {
  int16_t db = oxopendatabase(dictionary.c_str(), data.c_str(), 0);
  if (db < 0) return ProductDBOpenFailed;
  if (const int16_t opened = oxbeginquickread(db); opened < 0) {
    oxclosedatabase(db);
    return RefusedForContent(opened) ? ProductDBDamaged : ProductDBOpenFailed;
  }
  return db;
}

void RaiseInUse() { throw EKDGeneralError(ProductDBInUseError); }

}  // namespace orbisdb

using orbisdb::CloseDatabase;
using orbisdb::OpenQuickRead;

void CheckProductDatabase(const std::vector<int32_t>& series, const std::vector<int32_t>& refrigerantSeries) {
  const std::string folder = SeriesFolderPath();
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) throw EKDGeneralError(ErrProductFolderMissing, folder);
  CheckDictionary(ProductDictionaryPath());
  if (!refrigerantSeries.empty()) CheckDictionary(RefrDictionaryPath());
  CheckSetNotMissing(series, SeriesDataPath, ErrSeriesFilesMissing);
  CheckSetNotMissing(refrigerantSeries, SeriesRefrPath, ErrRefrTablesMissing);
  if (!DictionaryHoldsTogether(ProductDictionaryPath())) {
    size_t tried = 0;
    bool sound = false;
    for (int32_t s : series) {
      if (tried == kSeriesFilesTried) break;
      if (SeriesFileCode(s).empty() || !platform::FileExists(SeriesDataPath(s))) continue;
      if (!SeriesFileRefused(s)) {
        sound = true;
        break;
      }
      ++tried;
    }
    if (!sound && tried > 0) throw EKDGeneralError(ErrDictionaryDamaged, ProductDictionaryPath());
  }
  CheckSetNotDamaged(series, SeriesDataPath, ProductDictionaryPath(), ErrSeriesFilesDamaged);
  CheckSetNotDamaged(refrigerantSeries, SeriesRefrPath, RefrDictionaryPath(), ErrRefrTablesDamaged);
}

// ---------------------------------------------------------------------------
// GetV3Price

double GetV3Price(int32_t series, int32_t product, int32_t fanId, int32_t productKind,
                  int32_t network) {
  // The open series is read in place; any other series is opened for this
  // look-up alone, so that it never reads another series' prices.
  int16_t db = TOrbisDB2::OpenSeries() == series ? TOrbisDB2::OpenHandle() : -1;
  bool own = db < 0;
  if (own) {
    std::string dataPath = SeriesDataPath(series);
    if (SeriesFileCode(series).empty() || !platform::FileExists(dataPath)) return 0;
    db = OpenQuickRead(ProductDictionaryPath(), dataPath);
    if (db < 0) return 0;
  }
  const char* side = (productKind < 2 || productKind == 6) ? "l" : "r";
  double price = 0;
  bool found = false;
  ForEachMember(db, "V3", [&](const uint8_t* r) {
    if (found) return;
    if (I32(db, r, 1200) == product && I16(db, r, 1115) == fanId && I16(db, r, 1114) == network &&
        I16(db, r, 1119) == 1010 && Text(db, r, 1611) == side) {
      found = true;
      price = PriceListInForce() == TPriceList::Export ? F32(db, r, 1303) : F32(db, r, 1302);
    }
  });
  if (own) CloseDatabase(db);
  return price;
}

