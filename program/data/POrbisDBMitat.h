#pragma once
// Dimension records of a product, read from the "M1" and "M2" records of its
// series' product database.
//
// TOrbisDBMitat1 (from M1) holds four item lists, by the record's kind:
// list 1 kind "2" (main dimensions), list 2 kind "6", list 3 kind "A",
// list 4 kind "E"; the texts A-E (kind "2" records by their sub-kind: A
// length, B width and C height of the vertical model, D width and E height
// of the horizontal model), "@P" (fan rows, also kept as an integer), "@k",
// "@V" (packing volume), "@q" and "@r". TOrbisDBMitat2 (from M2, by fin
// qualifier) holds one item list and the "@m" text (the unit's weight).
// Texts start as "--".
//
// A record counts when its letter (1611) is empty or one of the allowed
// letters: "b", and "l" for the series of left-hand construction, else "r".
//
// Readings taken here:
// - With a reader given to Load, the series code becomes the reader's; the
//   allowed letters stay those of the series code passed to Load.
// - Load resets the "@P" integer to 0 with the texts; a "@P" text that is no
//   integer leaves the value it had before in that walk.
// - A kind "E" record with an "@" key other than "@V" adds an item whose key
//   is its value from the second character on, cut to 2 characters, and
//   whose value is its value.
// - An M2 record with an empty letter counts as an M1 record does.
// - Item indices are 0-based; GetItem of an index outside the list gives
//   false and an empty item.
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QObject;
class TOrbisDB2;

// One dimension: a key of at most 2 characters and a value of at most 10.
struct TMitatItem {
  std::string Key;
  std::string Value;
};

using TMitatList = std::vector<TMitatItem>;

constexpr const char* MitatEmptyText = "--";

// The dimension base: owner, series code, allowed letters and the reader in
// use.
class TOrbisDBMitat {
 public:
  // owner: the form the object was made for (borrowed, may be null).
  explicit TOrbisDBMitat(QObject* owner = nullptr);
  virtual ~TOrbisDBMitat();
  TOrbisDBMitat(const TOrbisDBMitat&) = delete;
  TOrbisDBMitat& operator=(const TOrbisDBMitat&) = delete;

  // Sets the series code and its allowed letters.
  void SetSeries(uint8_t series);
  uint8_t Series() const { return FSeries; }
  bool LetterAllowed(uint8_t letter) const { return FAllowed.test(letter); }
  // Whether a record's letter (1611) counts: empty or allowed.
  bool RecordLetterCounts(const std::string& letter) const;
  QObject* Owner() const { return FOwner; }
  // The reader of the last Load that was given one (borrowed); null when
  // Load made its own (it frees that reader before returning).
  TOrbisDB2* Reader() const { return FReader; }

  // Whether series code s builds left-hand units (letter "l" instead of "r").
  static bool LeftHandSeries(uint8_t series);

 protected:
  // Empties a list.
  static void MakeList(TMitatList& list);
  // Adds (key, value), cut to 2 and 10 characters.
  static void AddItem(TMitatList& list, const std::string& key, const std::string& value);
  static void CopyList(const TMitatList& from, TMitatList& to);
  static bool GetFrom(const TMitatList& list, int32_t i, TMitatItem& out);
  // Steps 1, 2 of both loads: sets the series, and gives the reader to walk,
  // the given one or a new one that has loaded the series (own). Returns
  // the load result (0 when a reader was given).
  int16_t BeginLoad(TOrbisDB2* reader, uint8_t series, std::unique_ptr<TOrbisDB2>& own);
  // Copies the base's part to another object (shares the reader).
  void CopyBaseTo(TOrbisDBMitat& to) const;

 private:
  QObject* FOwner = nullptr;
  uint8_t FSeries = 0;
  std::bitset<256> FAllowed;
  TOrbisDB2* FReader = nullptr;
};

// The dimensions of a product from its M1 records.
class TOrbisDBMitat1 : public TOrbisDBMitat {
 public:
  explicit TOrbisDBMitat1(QObject* owner = nullptr);
  ~TOrbisDBMitat1() override;

  // Fills the lists and texts from the M1 records of product N. With a nil
  // reader the series is loaded for the call and released again. Result:
  // 0, or the series load's result (-7, -1305), the lists then empty.
  // Raises EKDGeneralError 3103 when another reader holds the series.
  int16_t Load(TOrbisDB2* reader, int32_t product, uint8_t series);

  // Item i (0-based) of list 1 (kind "2"), 2 ("6"), 3 ("A"), 4 ("E").
  bool GetItem1(int32_t i, TMitatItem& out) const { return GetFrom(FList1, i, out); }
  bool GetItem2(int32_t i, TMitatItem& out) const { return GetFrom(FList2, i, out); }
  bool GetItem3(int32_t i, TMitatItem& out) const { return GetFrom(FList3, i, out); }
  bool GetItem4(int32_t i, TMitatItem& out) const { return GetFrom(FList4, i, out); }
  int32_t Count1() const { return static_cast<int32_t>(FList1.size()); }
  int32_t Count2() const { return static_cast<int32_t>(FList2.size()); }
  int32_t Count3() const { return static_cast<int32_t>(FList3.size()); }
  int32_t Count4() const { return static_cast<int32_t>(FList4.size()); }
  const TMitatList& List1() const { return FList1; }
  const TMitatList& List2() const { return FList2; }
  const TMitatList& List3() const { return FList3; }
  const TMitatList& List4() const { return FList4; }

  const std::string& TextA() const { return FA; }  // length, vertical model
  const std::string& TextB() const { return FB; }  // width, vertical model
  const std::string& TextC() const { return FC; }  // height, vertical model
  const std::string& TextD() const { return FD; }  // width, horizontal model
  const std::string& TextE() const { return FE; }  // height, horizontal model
  const std::string& TextP() const { return FP; }  // "@P": fan rows
  const std::string& TextK() const { return FK; }  // "@k"
  const std::string& TextV() const { return FV; }  // "@V": packing volume
  const std::string& TextQ() const { return FQ; }  // "@q"
  const std::string& TextR() const { return FR; }  // "@r"
  int32_t PValue() const { return FPValue; }       // "@P" as an integer

  // A new object with copies of the lists, texts and series code, sharing
  // this object's reader without owning it.
  std::unique_ptr<TOrbisDBMitat1> Copy() const;

 private:
  void Reset();

  TMitatList FList1, FList2, FList3, FList4;
  std::string FA = MitatEmptyText, FB = MitatEmptyText, FC = MitatEmptyText,
              FD = MitatEmptyText, FE = MitatEmptyText;
  std::string FP = MitatEmptyText, FK = MitatEmptyText, FV = MitatEmptyText,
              FQ = MitatEmptyText, FR = MitatEmptyText;
  int32_t FPValue = 0;
};

// The qualified dimensions (weights) of a product from its M2 records.
class TOrbisDBMitat2 : public TOrbisDBMitat {
 public:
  explicit TOrbisDBMitat2(QObject* owner = nullptr);
  ~TOrbisDBMitat2() override;

  // Fills the list and the "@m" text from the M2 records of product N and
  // qualifier Q (1117). Result and reader as TOrbisDBMitat1::Load.
  int16_t Load(TOrbisDB2* reader, int32_t product, uint8_t series, uint8_t qualifier);

  bool GetItem(int32_t i, TMitatItem& out) const { return GetFrom(FList, i, out); }
  int32_t Count() const { return static_cast<int32_t>(FList.size()); }
  const TMitatList& List() const { return FList; }
  const std::string& TextM() const { return FM; }  // "@m": the unit's weight

  std::unique_ptr<TOrbisDBMitat2> Copy() const;

 private:
  TMitatList FList;
  std::string FM = MitatEmptyText;
};
