#pragma once
// One record of a project file or of the project index, written or read
// attribute by attribute through the engine.
//
// Attribute types follow the engine's numbering: x100-x199 int16, x200-x249
// int32, x300-x399 single, x400-x449 double, x450-x499 point, x500-x599
// text of any length, x600-x899 structured types of the dictionary (here
// fixed texts and the 8 x int32 band arrays). Doubles of a record are
// stored as singles, bytes and booleans as int16.
//
// Texts are stored in the single-byte code page of the program's language
// (1252, or 1251 in Russian), one byte a character, and come back as UTF-8.
// Fixed texts are written zero-padded to the width the dictionary gives
// (cut there) and read up to the first zero byte, cut to the number of
// characters the reader asks for.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A record being built for saving. Every failure (the record cannot be
// created, an attribute cannot be inserted, the save fails) is kept, and
// Save reports it.
class TPrjRecWriter {
 public:
  TPrjRecWriter(int16_t db, const char* classId, const std::string& key);
  ~TPrjRecWriter();
  TPrjRecWriter(const TPrjRecWriter&) = delete;
  TPrjRecWriter& operator=(const TPrjRecWriter&) = delete;

  // Integers are stored in the width of their attribute number, whichever
  // of the two is called.
  void I16(int16_t att, int32_t value);
  void I32(int16_t att, int32_t value);
  void Single(int16_t att, double value);
  void Double(int16_t att, double value);
  void Point(int16_t att, double x, double y, double z);
  void Text(int16_t att, const std::string& text);   // x500-x599
  void Fixed(int16_t att, const std::string& text);  // structured text
  void I16List(int16_t att, const std::vector<int16_t>& values);
  void Structured(int16_t att, const void* bytes, size_t size);  // one whole item
  // Saves the record; false when anything failed on the way.
  bool Save();

 private:
  void Insert(int16_t att, const void* values, int16_t count);

  int16_t db_;
  std::string class_;
  std::string key_;
  uint8_t* rec_ = nullptr;
  void Integer(int16_t att, int32_t value);
  bool ok_ = true;
};

// A stored record found by its exact key; absent attributes read as 0 or
// empty.
class TPrjRecReader {
 public:
  TPrjRecReader(int16_t db, const char* classId, const std::string& key);
  // Takes over a record the engine handed out (released here).
  TPrjRecReader(int16_t db, uint8_t* record);
  ~TPrjRecReader();
  TPrjRecReader(const TPrjRecReader&) = delete;
  TPrjRecReader& operator=(const TPrjRecReader&) = delete;

  bool Exists() const { return rec_ != nullptr; }
  int16_t I16(int16_t att) const;
  int32_t I32(int16_t att) const;
  float Single(int16_t att) const;
  double Double(int16_t att) const;
  void Point(int16_t att, double* x, double* y, double* z) const;
  std::string Text(int16_t att, size_t maxLength = std::string::npos) const;
  std::vector<int16_t> I16List(int16_t att) const;
  // Copies one structured item; false when absent.
  bool Structured(int16_t att, void* bytes, size_t size) const;

 private:
  int32_t Integer(int16_t att) const;
  int16_t db_;
  uint8_t* rec_ = nullptr;
};

// The object ID of a record, trailing blanks removed.
std::string PrjRecordKey(int16_t db, const uint8_t* record);

// Deletes a record; true also when it was not there.
bool DeletePrjRecord(int16_t db, const char* classId, const std::string& key);

// A save fault for tests of the failure paths: when installed and it
// answers true for a record's class and key, that record's save fails as a
// failed engine write would. nullptr removes it.
using TPrjSaveFault = std::function<bool(const std::string& classId, const std::string& key)>;
void SetPrjSaveFault(TPrjSaveFault fault);
