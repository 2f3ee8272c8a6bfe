#pragma once
// Readers of the product database.
//
// Files (under the product-database folder, by default the program folder):
//   "AkDatab.DDX"                  the dictionary every series file shares;
//   "DevDB/Ak" + code + ".db"      one data file per series, code from
//                                  SeriesFileCodes (6 characters);
//   "DevDB/Ak" + code + "Ref.db"   the refrigerant-specific capacity rows
//                                  ("H1") of the catalogue evaporators, with
//                                  the dictionary "AkHT2.ddx".
//
// Record classes (the key attribute 1200, an int32, is the product number
// that joins every class to its "LO" product): LO products, P1 one-phase
// circuitings, P2 two-phase circuitings, PU fan rows, IV fin variants of a
// fan row (joined by 1200, 1113, 1114), H1 capacity rows, PK fan-coordinate
// points grouped by 1201, M1/M2 dimension records, V3 accessory prices, V4
// accessories. Attributes 11xx are int16, 12xx int32, 13xx 32-bit floats,
// 16xx fixed-length texts whose size the dictionary gives.
//
// One series is loaded at a time, program-wide: TOrbisDB2::Load opens the
// series in quick read and keeps every record of LO, P1, P2, PU, IV, M1, M2
// and PK in memory until ReleaseAll.
//
// The joined walks (P1, P2, PU and IV of the current product and fan row,
// M1 and M2 of a product, the collected H1 records, the refrigerant table
// rows, FindP2) find their records through an index built once per load:
// the positions of each join key's records in record order. A walk gives
// the records a scan of the class from its walk position would give, in
// the same order, but a step costs the same at any size of the series, so
// a whole selection grows linearly with the products. The V4 records are
// read by the engine's member walk the first time a product's accessories
// are asked for and indexed the same way. The reader that loaded the series owns
// that state; another reader cannot load, release or close it while it is
// held (Load raises EKDGeneralError 3103), so a second selection started
// while one runs is refused instead of pulling the series from under it.
// The collected H1 records of T2fOrbisDB2::Open and the refrigerant table
// of T2fOrbisDB2::LoadRefrTable are held the same way by their T2fOrbisDB2.
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PTypes.h"

// ---------------------------------------------------------------------------
// Series file codes, folders and paths.

// The 6-character database file code of each series 0..61.
extern const char* const SeriesFileCodes[SeriesCount];
// The file code of a series; empty for a code outside 0..61.
std::string SeriesFileCode(int32_t series);

// The folder the product database lies in, with a trailing "/": the folder
// set by SetProductDBFolder, else the program folder (KDProgramFolder, or
// the executable's folder before the program has read its paths).
std::string ProductDBFolder();
void SetProductDBFolder(const std::string& folder);  // empty: the program folder

std::string ProductDictionaryPath();      // folder + "AkDatab.DDX"
std::string RefrDictionaryPath();         // folder + "AkHT2.ddx"
std::string SeriesDataPath(int32_t series);  // folder + "DevDB/Ak" + code + ".db"
std::string SeriesRefrPath(int32_t series);  // folder + "DevDB/Ak" + code + "Ref.db"
std::string SeriesFolderPath();              // folder + "DevDB"

// ---------------------------------------------------------------------------
// Medium numbers: the number a substance code 0..39 has in the product
// database and the project files.

constexpr int32_t MediumNumberCount = 40;
extern const int32_t MediumNumbers[MediumNumberCount];
// The medium number of a substance code; -1 outside 0..39.
int32_t MediumNumber(int32_t substanceCode);
// The substance code of a medium number; -1 when no code has it.
int32_t SubstanceOfMediumNumber(int32_t mediumNumber);

// ---------------------------------------------------------------------------
// Price lists. 1302, 1303 and 1304 are the prices of one row in the
// domestic, the export and the third list.

enum class TPriceList { Domestic, Export, Third };
// The price list in force: the program options' price-list choice (Or_VHin:
// export or domestic), unless a source is installed (tests install one).
TPriceList PriceListInForce();
using TPriceListSource = std::function<TPriceList()>;
void SetPriceListSource(TPriceListSource source);  // nullptr: by the market
// The price of a row's three prices in the list in force.
double PriceInForce(float domestic, float exportPrice, float third);

// Result codes of the loads.
constexpr int16_t ProductDBFileMissing = -7;
constexpr int16_t ProductDBOpenFailed = -1305;
// A series or refrigerant data file that is there but damaged (empty, not
// a data file, cut short, damaged records): its walks would end early or
// read wrong values.
constexpr int16_t ProductDBDamaged = -1306;
// The error raised when the product database is held by another reader.
constexpr int32_t ProductDBInUseError = 3103;

// ---------------------------------------------------------------------------
// What every series of a run needs, checked once before the run reads any.

// Errors of a product database that no series can be read from; the extra
// text names the folder or the file.
constexpr int32_t ErrProductFolderMissing = 3105;  // the "DevDB" folder
constexpr int32_t ErrDictionaryMissing = 3106;
constexpr int32_t ErrDictionaryDamaged = 3107;     // the engine cannot read it, or it damages every series
// Every data file, or every refrigerant table, of a run's series is
// missing; the extra text is the folder, ": " and the files' names.
constexpr int32_t ErrSeriesFilesMissing = 3108;
constexpr int32_t ErrRefrTablesMissing = 3109;
// Every data file, or every refrigerant table, of a run's series is
// damaged; the extra text is the folder, ": " and the files' names.
constexpr int32_t ErrSeriesFilesDamaged = 3110;
constexpr int32_t ErrRefrTablesDamaged = 3111;

// Checks what a run of the series (those of refrigerantSeries also read
// their refrigerant tables) needs before it reads any, and raises
// EKDGeneralError once for the run rather than once per series:
// - 3105 when the "DevDB" folder is not there;
// - 3106 or 3107 when the product dictionary (with refrigerant series also
//   the refrigerant tables' dictionary) is missing or cannot be read;
// - 3108 or 3109 when every data file, or every refrigerant table, of two
//   or more series is missing;
// - 3110 or 3111 when every data file, or every refrigerant table, of two
//   or more series is there and refused as damaged;
// - 3107 when the product dictionary does not hold together (its entries
//   are not as the data builder writes them, though the engine reads it)
//   and the first series files of the run (up to three) each fail to open
//   or are refused as damaged against it: the dictionary is to blame, not every file.
// The engine's own messages on the way are not shown: these errors say
// what is wrong.
void CheckProductDatabase(const std::vector<int32_t>& series, const std::vector<int32_t>& refrigerantSeries);

// ---------------------------------------------------------------------------
// The current values of one record of each class, named by attribute.

struct TLOValues {
  int32_t A1200 = 0, A1201 = 0;
  int16_t A1102 = 0, A1103 = 0, A1104 = 0, A1105 = 0, A1106 = 0, A1107 = 0, A1108 = 0;
  float A1301 = 0, A1302 = 0, A1303 = 0, A1304 = 0;
  std::string A1601, A1602, A1603;
};

struct TP1Values {
  int32_t A1200 = 0;
  int16_t A1109 = 0, A1110 = 0, A1111 = 0, A1112 = 0;
  float A1302 = 0, A1303 = 0, A1304 = 0;
  std::string A1603, A1604, A1605;
};

struct TP2Values {
  int32_t A1200 = 0;
  int16_t A1109 = 0, A1110 = 0, A1111 = 0, A1128 = 0, A1129 = 0;
  std::string A1603, A1627 /* 10 characters */, A1628, A1629;
  float A1302 = 0, A1303 = 0, A1304 = 0;
};

struct TPUValues {
  int32_t A1200 = 0;
  int16_t A1113 = 0, A1114 = 0, A1115 = 0, A1116 = 0;
  float A1302 = 0, A1303 = 0, A1304 = 0;
  std::string A1603, A1606, A1607, A1608;
};

struct TIVValues {
  int32_t A1200 = 0;
  int16_t A1113 = 0, A1114 = 0, A1117 = 0;
  float A1302 = 0, A1303 = 0, A1304 = 0, A1305 = 0, A1306 = 0;
  std::string A1603, A1609, A1610;
};

struct TH1Values {
  int32_t A1200 = 0, A1204 = 0;
  int16_t A1113 = 0, A1114 = 0, A1117 = 0, A1130 = 0, A1131 = 0;
  std::string A1627 /* 10 characters */, A1603 /* 2 characters */;
  float A1312 = 0;
};

struct TPKValues {
  int32_t A1201 = 0;
  int16_t A1120 = 0;
  float A1307 = 0, A1308 = 0, A1309 = 0;
};

struct TM1Values {
  int32_t A1200 = 0;
  std::string A1611, A1620, A1621, A1622, A1623;
};

struct TM2Values {
  int32_t A1200 = 0;
  int16_t A1117 = 0;
  std::string A1611, A1620, A1621, A1623;
};

struct TV4Values {
  int32_t A1200 = 0;
  int16_t A1119 = 0, A1118 = -1;
  float A1302 = 0, A1303 = 0, A1304 = 0;
  std::string A1611, A1603, A1612, A1613, A1614, A1615, A1616;
};

// One row of the refrigerant table: an H1 record of the table's file.
using TRefrRow = TH1Values;

// ---------------------------------------------------------------------------
// TOrbisDB2: the cursor over one loaded series.

class TOrbisDB2 {
 public:
  // The classes kept in memory, in load order.
  enum TClass { cLO, cP1, cP2, cPU, cIV, cM1, cM2, cPK, ClassCount };

  TOrbisDB2() = default;
  ~TOrbisDB2();  // releases what this reader holds
  TOrbisDB2(const TOrbisDB2&) = delete;
  TOrbisDB2& operator=(const TOrbisDB2&) = delete;

  // Opens the series and loads its records: 0, -7 (data file missing),
  // -1305 (open failed) or -1306 (damaged). A reader that holds the series
  // already releases it first; the state held by another reader raises
  // EKDGeneralError 3103.
  // The product group is not used.
  int16_t Load(int32_t series, int32_t productGroup);
  // Releases every loaded record, ends quick read and closes the series.
  // Does nothing to a series another reader holds.
  void ReleaseAll();
  // True while this reader holds the loaded series.
  bool IsLoaded() const;

  bool FirstLO();
  bool NextLO();
  // Records of the current product (LO.1200).
  bool FirstP1();
  bool NextP1();
  bool FirstP2();
  bool NextP2();
  bool FirstPU();
  bool NextPU();
  // Records of the current product and fan row (PU.1113, PU.1114).
  bool FirstIV();
  bool NextIV();
  bool FirstPK();
  bool NextPK();
  bool FirstM1(int32_t product);
  bool NextM1(int32_t product);
  bool FirstM2(int32_t product, uint8_t qualifier);
  bool NextM2(int32_t product, uint8_t qualifier);

  // The first collected H1 record (T2fOrbisDB2::Open) of the current
  // product, fan row and fin variant whose 1130 equals x and 1131 equals
  // value; the found record's values become current.
  bool FindH1(int32_t value, double x);

  // V4 records of the open series, walked with the engine's member walk.
  bool HasV4();
  bool FirstV4(int32_t product, int32_t variant);
  bool NextV4(int32_t product, int32_t variant);

  // The refrigerant table rows of the current product, fan row and fin
  // variant; a found row becomes the current H1 values.
  bool FirstRefr();
  bool NextRefr();
  bool PrevRefr();

  // The series and its file code; the counts per class; the estimate of the
  // candidate combinations.
  uint8_t Series() const { return FSeries; }
  const std::string& FileCode() const { return FFileCode; }
  int32_t Count(TClass c) const;
  int32_t Estimate() const { return FEstimate; }
  // The handle of the open series database, -1 when none is open.
  static int16_t OpenHandle();
  // The series whose database is open, -1 when none is.
  static int32_t OpenSeries();

  TLOValues LO;
  TP1Values P1;
  TP2Values P2;
  TPUValues PU;
  TIVValues IV;
  TH1Values H1;
  TPKValues PK;
  TM1Values M1;
  TM2Values M2;
  TV4Values V4;

 private:
  friend class T2fOrbisDB2;
  // The medium number whose H1 records a load collects.
  struct TH1Collection {
    int32_t Medium;
  };
  int16_t LoadSeries(int32_t series, const TH1Collection* collect);
  void ReadDimensions() const;
  template <typename Match>
  bool Walk(TClass c, bool first, Match match);
  bool WalkV4(int32_t product, int32_t variant, size_t from);
  void TakeRefrRow(int32_t row);

  uint8_t FSeries = 0;
  std::string FFileCode;
  std::array<int32_t, ClassCount> FCounts{};
  int32_t FEstimate = 0;
  static constexpr size_t NoV4Walk = static_cast<size_t>(-1);
  size_t FV4Pos = NoV4Walk;  // the V4 walk goes on from this record; NoV4Walk: none runs
  int32_t FRefrRow = 0;      // 1-based current row of the refrigerant table
};

// A two-phase circuiting found by T2fOrbisDB2::FindP2.
struct TP2Rec {
  int32_t Product = 0;
  std::string Name;  // up to 4 characters
  int32_t A1109 = 0, A1110 = 0;
  uint8_t A1111 = 0;
  std::string A1603;  // up to 2 characters
  float A1302 = 0, A1303 = 0;
  std::string A1628, A1629;  // up to 10 characters each
  int32_t A1128 = 0, A1129 = 0;
};

// TOrbisDB2 with the capacity rows of the two-phase products.
class T2fOrbisDB2 {
 public:
  T2fOrbisDB2();
  ~T2fOrbisDB2();  // releases what this object holds and closes its table
  T2fOrbisDB2(const T2fOrbisDB2&) = delete;
  T2fOrbisDB2& operator=(const T2fOrbisDB2&) = delete;

  // Collects the series file's H1 records of the refrigerant group (their
  // 1204 equals its medium number), closes the file and loads the series
  // into the reader: Load's result, or -7 / -1305 / -1306.
  int16_t Open(int32_t series, int32_t refrigerantGroup);
  // Releases the collected H1 records and the reader's records.
  void Release();
  // The loaded P2 record of the product whose 1627 equals the name
  // (trimmed, upper case); false with the default record when none does.
  bool FindP2(int32_t product, const std::string& name, TP2Rec& out) const;
  // Fills the refrigerant table from the series' refrigerant data file: the
  // number of rows, -7, -1305 or -1306. The file stays open until CloseRefrTable.
  int32_t LoadRefrTable(int32_t series, int32_t refrigerantGroup);
  void CloseRefrTable();

  TOrbisDB2& Reader() { return *FReader; }
  int32_t H1Count() const;

 private:
  std::unique_ptr<TOrbisDB2> FReader;
};

// The refrigerant table (program-wide, 1-based rows).
int32_t RefrTableCount();
const TRefrRow& RefrTableRow(int32_t row);

// The price of the speed controller (V3 row of type 1010) of a product's fan
// on a network; 0 when the series cannot be opened or no row matches.
double GetV3Price(int32_t series, int32_t product, int32_t fanId, int32_t productKind,
                  int32_t network);

// ---------------------------------------------------------------------------
// Fan-coordinate points: one list per run of PK records with one 1201.

class TOrbisDBFanCoordList {
 public:
  struct TPoint {
    double X = 0, Y = 0, Z = 0;
  };
  int32_t FanNumber = 0;  // 1201 of the run
  std::vector<TPoint> Points;
};

class TOrbisDBFanCoordMemTable {
 public:
  explicit TOrbisDBFanCoordMemTable(TOrbisDB2& reader);
  int32_t Count() const { return static_cast<int32_t>(FLists.size()); }
  // Points of fan entry n (1-based); 0 for an entry outside the table.
  int32_t PointCount(int32_t fan) const;
  // Point p (1-based) of fan entry n; false (and zeros) outside the table.
  bool GetPoint(int32_t fan, int32_t point, double& x, double& y, double& z) const;

 private:
  std::vector<TOrbisDBFanCoordList> FLists;
};

// ---------------------------------------------------------------------------
// The accessory list of one product.

// Raised when the accessories of a series cannot be read at all.
class EVa4TableNotExist : public Exception {
 public:
  using Exception::Exception;
};

struct TVa4Item {
  uint8_t Kind = 1;
  uint8_t Chosen = 0;
  uint8_t Group = 0;     // accessory group (types 31-37), else 0
  int32_t Product = 0;   // 1200
  int32_t Type = 0;      // 1119
  int32_t Variant = -1;  // 1118, -1 none
  uint8_t Letter = 0;    // first character of 1611, 0 when empty
  std::string Code;      // 1603, up to 2
  std::string Text1;     // 1612, up to 18
  std::string Text2;     // 1613, up to 20
  std::string Text3;     // 1614, up to 10
  std::string Text4;     // 1615, up to 10
  std::string Text5;     // 1616, up to 10
  double Price = 0;      // in the price list in force
  double Price1 = 0;     // 1302
  double Price2 = 0;     // 1303
  double Price3 = 0;     // 1304
};

// What the construction options ask for. The engines fill it from the
// construction block: Type1 from VesiSuuttimet, Group from LohkoSulatus,
// Type61 from AllasSulatus, Type80 from KiinnitysTapa, Sel200 from
// LiitosTapa, Sel300 from LisaVaruste1, Bits from LisaVaruste2.
struct TVa4Choices {
  uint8_t Type1 = 0;   // water spray (type 1) chosen
  uint8_t Group = 0;   // defrost group 1..7 of types 31-37
  uint8_t Type61 = 0;  // 1: type 61 chosen by the variant rule
  uint8_t Type80 = 0;  // 1: type 80 chosen by the variant rule
  uint8_t Sel200 = 0;  // 1: type 200, 2: type 210
  uint8_t Sel300 = 0;  // 1: type 300, 2: type 310
  uint8_t Bits = 0;    // bit 1..4: types 500, 510, 520, 530
};

class TOrbisDBLisaVar4List {
 public:
  // Allowed letters: {letter}, or for "A" {"b", "l"} for product kinds
  // below 2 and kind 6, else {"b", "r"}.
  TOrbisDBLisaVar4List(uint8_t productKind, uint8_t productGroup, uint8_t series, char letter);
  ~TOrbisDBLisaVar4List() = default;
  TOrbisDBLisaVar4List(const TOrbisDBLisaVar4List&) = delete;
  TOrbisDBLisaVar4List& operator=(const TOrbisDBLisaVar4List&) = delete;

  // Reads the accessories of a product through the reader, or with a nil
  // reader through one of its own for the duration of the call (raises
  // EVa4TableNotExist when the series cannot be loaded). With a variant
  // other than -1 and nothing found for it, a second pass reads every
  // variant. Result: whether the pass that ran last added an item.
  bool ReadAllData(TOrbisDB2* reader, uint8_t series, int32_t product, int32_t variant,
                   const TVa4Choices& choices, char variantChar);
  void RecomputeChosen();
  void Clear();
  void ClearAndSet(uint8_t series, int32_t product);
  std::unique_ptr<TOrbisDBLisaVar4List> Copy() const;

  std::string MarkedText1() const;  // 1614 of the type-1 item
  std::string MarkedText2() const;  // 1615 of the type-1 item

  int32_t AllCount() const { return static_cast<int32_t>(FAll.size()); }
  int32_t SelectableCount() const { return static_cast<int32_t>(FSelectable.size()); }
  int32_t ChosenCount() const { return static_cast<int32_t>(FChosen.size()); }
  TVa4Item& GetAll(int32_t i) { return *FAll.at(static_cast<size_t>(i)); }
  const TVa4Item& GetAll(int32_t i) const { return *FAll.at(static_cast<size_t>(i)); }
  const TVa4Item& GetSelectable(int32_t i) const { return *FSelectable.at(static_cast<size_t>(i)); }
  const TVa4Item& GetChosen(int32_t i) const { return *FChosen.at(static_cast<size_t>(i)); }

  double SumAll() const { return FSumAll; }
  double SumChosen() const { return FSumChosen; }
  uint8_t ProductKind() const { return FProductKind; }
  uint8_t Letter() const { return FLetter; }
  uint8_t Series() const { return FSeries; }
  int32_t Product() const { return FProduct; }
  uint8_t ProductGroup() const { return FProductGroup; }
  bool LetterAllowed(uint8_t letter) const { return FAllowed.test(letter); }
  // Indices in the all-items list of the items of types 1, 200, 210, 300
  // and 310; -1 when absent.
  int32_t Index1 = -1, Index200 = -1, Index210 = -1, Index300 = -1, Index310 = -1;

 private:
  bool Pass(TOrbisDB2& reader, int32_t variant, const TVa4Choices& choices, char variantChar);

  uint8_t FProductKind;
  uint8_t FLetter;
  std::bitset<256> FAllowed;
  std::vector<std::unique_ptr<TVa4Item>> FAll;
  std::vector<TVa4Item*> FSelectable;
  std::vector<TVa4Item*> FChosen;
  double FSumAll = 0;
  double FSumChosen = 0;
  uint8_t FSeries;
  int32_t FProduct = 0;
  uint8_t FProductGroup;
};
