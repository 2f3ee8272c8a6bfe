#pragma once
// The data builder: compiles a plain-text dictionary description and tables
// of records into an Orbis dictionary file and data files, writing the data
// through the engine's own exports. The source format is in README.md.
#include <cstdint>
#include <string>
#include <vector>

namespace databuilder {

// One column of a table: the object ID, or an attribute with the code page
// its texts are stored in.
struct Column {
  bool isId = false;
  int16_t attribute = 0;
  int codePage = 1252;
};

// A cell already turned into the bytes and count stored in the record.
struct Value {
  int16_t attribute = 0;
  std::vector<uint8_t> bytes;
  int32_t count = 0;
};

struct Row {
  std::string where;  // file:line, for messages
  std::string classId;
  std::vector<uint8_t> objectId;
  std::vector<Value> values;
};

// A table rule of the description: files matching a pattern that carry no
// header of their own get this class and these columns.
struct TableRule {
  std::string pattern;
  std::string classId;
  std::vector<std::string> columns;
};

struct MemberSpec {
  int16_t type = 0;
  std::string symbol;
  int size = 0;
};

struct AttributeSpec {
  int16_t number = 0;
  std::string symbol;
  int size = 0;
  bool fixed = false;
  std::vector<MemberSpec> members;
};

struct ClassSpec {
  std::string id;
  std::string symbol;
};

struct MethodSpec {
  std::string name, text1, text2, classId;
};

// A language whose wording every row of the tables must carry.
struct WordingSpec {
  int16_t attribute = 0;
  std::string language;  // the name the build messages use
};

// The cell that stands for "the first wording's text, in every language".
inline constexpr const char* kSameWording = "=";

struct Description {
  std::string name;
  bool numericIds = false;
  int16_t keyKind = 1;
  int16_t classLength = 2;
  int16_t objectLength = 8;
  int16_t blockSize = 1024;
  int32_t userVersion = 0;
  int codePage = 1252;
  std::string password;
  std::vector<AttributeSpec> attributes;
  std::vector<ClassSpec> classes;
  std::vector<MethodSpec> methods;
  std::vector<TableRule> tables;
  // Empty, or the languages every row needs, the first one first.
  std::vector<WordingSpec> wordings;
};

// Raised with "file:line: message" for a source fault.
struct SourceError {
  std::string message;
};

Description ReadDescription(const std::string& path);
// Every table file (*.tsv, in name order) of a folder, as rows.
std::vector<Row> ReadTables(const Description& description, const std::string& folder);

// Writes the dictionary file; throws SourceError when the engine refuses.
void WriteDictionary(const Description& description, const std::string& path);
// Writes a data file with the rows, through a context of the dictionary
// file just written. A key given twice is a fault.
void WriteDataFile(const std::string& dictionaryPath, const std::vector<Row>& rows, const std::string& path);

}  // namespace databuilder
