/*
 * Gives the engine tests their surroundings: a temporary folder, recorded message boxes, data
 * files with a chosen layout, and records to store in them. A test usually makes a file, gets its
 * handle, builds records from the lengths in that handle's context, and compares bytes or runs the
 * tree check. Contexts live in the engine's table rather than in the fixture, so TearDown releases
 * them before the folder is deleted.
 */
#include "support/EngineFixture.h"

#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "DebugLog.h"
#include "Errors.h"
#include "FileContext.h"
#include "Handles.h"
#include "OrbisFiles.h"

namespace orbistest {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "orbis-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs a writable buffer with a terminating
  // null. If it fails, path_ stays empty, which SetUp checks.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data())) path_ = buffer.data();
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

MessageCapture::MessageCapture()
    : scope_([this](const platform::Message& m) {
        // Answering Ok at once keeps a test from waiting for a user. messages_ is declared before
        // scope_, so it outlives the sink that writes to it.
        messages_.push_back(m);
        return platform::MessageResult::Ok;
      }) {}

std::vector<std::string> MessageCapture::Texts() const {
  std::vector<std::string> texts;
  for (const auto& m : messages_) texts.push_back(m.text);
  return texts;
}

int16_t MakeContext(const std::string& path, const TLayout& l) {
  return orbis::CreateFileContext(-1, path.empty() ? nullptr : path.c_str(), l.blockSize, l.idKind, l.keyKind,
                                  l.classIdLength, l.objectIdLength, l.buffers, l.userVersion, false);
}

int16_t MakeFile(const std::string& path, const TLayout& layout) {
  int16_t db = MakeContext(path, layout);
  EXPECT_GE(db, 0);
  // Returns the negative code to the caller, since a function with a result cannot use ASSERT. A
  // context whose file could not be created stays in the table until TearDown.
  if (db < 0) return db;
  int16_t rc = oxcreatefile(db);
  EXPECT_EQ(rc, 0);
  return rc < 0 ? rc : db;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
  // A file that cannot be opened reads as empty, so check for existence separately where that
  // matters.
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

int16_t ReadI16(const std::vector<uint8_t>& bytes, size_t offset) {
  int16_t v;
  // Low byte first: EA FF gives 0xFFEA, which is -22 as a signed value.
  uint16_t u = static_cast<uint16_t>(bytes.at(offset) | (bytes.at(offset + 1) << 8));
  std::memcpy(&v, &u, 2);
  return v;
}

int32_t ReadI32(const std::vector<uint8_t>& bytes, size_t offset) {
  uint32_t u = 0;
  for (int i = 3; i >= 0; --i) u = (u << 8) | bytes.at(offset + i);
  int32_t v;
  std::memcpy(&v, &u, 4);
  return v;
}

void EngineTest::SetUp() {
  orbis::ResetWarnings();
  ASSERT_FALSE(dir_.Path().empty());
}

void EngineTest::TearDown() {
  std::vector<int16_t> handles;
  // Handles are collected first, so that no context is released while the table is being walked.
  orbis::ForEachFileContext([&](int16_t db, orbis::TFileContext&) { handles.push_back(db); });
  for (int16_t db : handles) orbis::ReleaseFileContext(db);
  orbis::ResetDebugLog();
  orbis::ResetWarnings();
}

}  // namespace orbistest

#include "BTree.h"
#include "TreeCheck.h"

namespace orbistest {

namespace {
std::vector<uint8_t> Filled(const orbis::TFileContext& f, int length, uint8_t seed) {
  // At least two bytes, so that the length field fits. The ID bytes stay zero for the caller to
  // fill.
  std::vector<uint8_t> rec(std::max(length, 2), 0);
  orbis::PutI16(rec.data(), static_cast<int16_t>(length));
  int ids = 2 + f.classIdLength + f.objectIdLength;
  for (int i = ids; i < length; ++i) rec[i] = static_cast<uint8_t>(seed + i * 7);
  return rec;
}
}  // namespace

std::vector<uint8_t> MakeRecord(int16_t db, const std::string& classId, const std::string& objectId, int length,
                                uint8_t seed) {
  const orbis::TFileContext& f = *orbis::FileContextOf(db);
  // Built long enough for both IDs even if a shorter length is asked for, so the copies below stay
  // in bounds. With ID lengths 2 and 6, length 5 is built as 10 bytes, marked 5 and cut to 5.
  std::vector<uint8_t> rec = Filled(f, std::max(length, 2 + f.classIdLength + f.objectIdLength), seed);
  orbis::PutI16(rec.data(), static_cast<int16_t>(length));
  std::memset(rec.data() + 2, ' ', f.classIdLength + f.objectIdLength);
  std::memcpy(rec.data() + 2, classId.data(), std::min<size_t>(classId.size(), f.classIdLength));
  std::memcpy(rec.data() + 2 + f.classIdLength, objectId.data(), std::min<size_t>(objectId.size(), f.objectIdLength));
  if (length < static_cast<int>(rec.size())) rec.resize(std::max(length, 2));
  return rec;
}

std::vector<uint8_t> MakeNumericRecord(int16_t db, uint32_t id, int length, uint8_t seed) {
  const orbis::TFileContext& f = *orbis::FileContextOf(db);
  // The length must cover the class ID and four more bytes, as it is not widened here.
  std::vector<uint8_t> rec = Filled(f, length, seed);
  std::memset(rec.data() + 2, 'C', f.classIdLength);
  for (int i = 0; i < 4; ++i) rec[2 + f.classIdLength + i] = static_cast<uint8_t>(id >> (8 * i));
  return rec;
}

std::vector<uint8_t> Take(uint8_t* record) {
  if (!record) return {};
  // The copy must come before the release, because the length is read from the record itself.
  std::vector<uint8_t> copy(record, record + orbis::StoredLength(record));
  orbis::FreeRecordBuffer(record);
  return copy;
}

std::string TreeProblems(int16_t db) { return orbis::CheckTree(*orbis::FileContextOf(db)).Text(); }

}  // namespace orbistest
