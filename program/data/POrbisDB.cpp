// The product database's series file codes, folders and paths, the medium
// numbers, the price list in force, the opening and checking of its files
// and the V3 price look-up.
#include "POrbisDB.h"

#include <filesystem>

#include "Orbis.h"
#include "POptions.h"
#include "POrbisDB_State.h"
#include "POrbisRec.h"
#include "PSettings.h"
#include "platform/Messages.h"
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

void CheckProductDatabase(bool refrigerantTables) {
  const std::string folder = SeriesFolderPath();
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) throw EKDGeneralError(ErrProductFolderMissing, folder);
  CheckDictionary(ProductDictionaryPath());
  if (refrigerantTables) CheckDictionary(RefrDictionaryPath());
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

