#pragma once
// Dictionaries: the schema of an Orbis database, kept in a dictionary file
// (".DDX") and, once read, behind one of 30 dictionary handles.
//
// Dictionary file (little-endian), format version 12 (11 is read too):
//   offset  size  content
//   0       int32 format version
//   4       14    name, zero-terminated
//   18      int16 ID kind: -4 numeric object IDs, else the text key length
//   20      int16 class-ID length C
//   22      int16 object-ID length O
//   24      2     reserved
//   26      int16 block size of the data files
//   28      int32 user version
//   32      int16 key kind: 1 class and object, 2 object only   (12 only)
//   34      10    scrambled edit password, zeros for none          (12 only)
//   44      20    reserved zeros                                   (12 only)
//   64      int16 Na, then Na attribute entries of 26 bytes
//           int16 Nc, then Nc class entries of 26 bytes
//           int16 Nm, then Nm method entries of 42 bytes
// Version 11 keeps 32 bytes of no meaning from offset 32; its key kind is 2
// for numeric IDs, else 1, and it has no password and no size bytes.
//
// Attribute entry: int16 number, 22 bytes symbol, byte size, byte size flag.
// A structured attribute (an attribute number of 1000 or more whose datatype
// is the number itself) is followed by its member entries, numbered by
// datatype; each adds its item size, a member 201 (fixed text) its size
// byte. The structure's size is that sum, or its own size byte when its size
// flag is 1. Structured attributes are registered as datatypes on reading.
// Class entry: 4 bytes class ID (the first C used), 22 bytes symbol.
// Method entry: 10 bytes name, 14 + 14 bytes of method texts, 4 bytes class
// ID ("*" in the first byte: every class).
//
// Binary mode keeps no attribute, class or method table; editing mode keeps
// them and checks the edit password.
#include <cstdint>
#include <string>
#include <vector>

namespace orbis {

constexpr int kDictionarySlots = 30;
constexpr int kDictionaryHeaderSize = 64;
constexpr int kAttEntrySize = 26;
constexpr int kClassEntrySize = 26;
constexpr int kMethodEntrySize = 42;

struct TAttEntry {
  int16_t number = 0;
  char symbol[22] = {};
  uint8_t size = 0;
  uint8_t sizeFlag = 0;
};

struct TClassEntry {
  char id[4] = {};
  char symbol[22] = {};
};

struct TMethodEntry {
  char name[10] = {};
  char text1[14] = {};
  char text2[14] = {};
  char classId[4] = {};
};

struct TDatatypePair {
  int16_t type = 0;
  int16_t size = 0;
};

struct TDictionary {
  char name[14] = {};
  int16_t idKind = 0;
  int16_t classLength = 0;
  int16_t objectLength = 0;
  uint8_t reserved[2] = {};
  int16_t blockSize = 0;
  int32_t userVersion = 0;
  int16_t keyKind = 1;
  uint8_t password[10] = {};
  int16_t editing = 0;
  std::vector<TDatatypePair> datatypes;
  std::vector<TAttEntry> attributes;
  std::vector<TClassEntry> classes;
  std::vector<TMethodEntry> methods;
};

// The dictionary behind a handle; nil for a bad handle (no message).
TDictionary* DictionaryAt(int16_t handle);
// The same, reporting -27 "Erroneous databasehandle" for a bad handle.
TDictionary* CheckedDictionary(int16_t handle);
int CountDictionaries();

// Looks a datatype up among the registered ones of a dictionary.
bool RegisteredDatatypeSize(int16_t dictionary, int16_t type, int16_t* size);
// Registers or updates a datatype: 0, or -1 when the table cannot grow.
int16_t RegisterDatatype(TDictionary& dictionary, int16_t type, int16_t size);
// Registers every structured attribute of the attribute table: 0 or -1.
int16_t RegisterStructuredTypes(TDictionary& dictionary);
// Size of the structured attribute at index i of the attribute table.
int16_t StructuredSize(const TDictionary& dictionary, size_t index);

// Parses dictionary file bytes. Editing mode keeps the class and method
// tables and checks the password against the pending one. Results: 0;
// -1 short or malformed, or a header whose class-ID length lies outside
// 0..4, whose ID lengths add up to more than 50 or whose block size is not
// above 0; -105 an unknown version; -2 a wrong password.
int16_t ParseDictionary(const std::vector<uint8_t>& bytes, bool editing, TDictionary* out);
// The version-12 file bytes of a dictionary.
std::vector<uint8_t> SerializeDictionary(const TDictionary& dictionary);

// Takes a handle for a new dictionary: the handle, -8 when all are in use
// ("Too many files" shown).
int16_t NewDictionaryHandle();
void ReleaseDictionaryHandle(int16_t handle);

// Reads a dictionary file (logLine: write the "ddx_opendatabase:" line):
// the handle or a negative error, reported as the engine reports it.
int16_t ReadDictionaryFile(const std::string& path, int16_t mode, bool logLine);

// Resolves the dictionary of a data file for oxopendatabase: true with the
// path found, false when none exists (the path shown in the message is set).
bool ResolveDictionaryPath(const char* dictionary, const char* dataFile, std::string* resolved,
                           std::string* shown);

// Names of the dictionaries in use, for the state dump.
std::vector<std::string> DictionaryNames();

}  // namespace orbis
