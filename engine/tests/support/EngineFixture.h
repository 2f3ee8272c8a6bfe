#pragma once
// Shared helpers of the engine tests: a temporary folder, captured message
// boxes, data-file contexts with a chosen key layout, file bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Messages.h"

namespace orbistest {

// A fresh folder under the system's temporary folder, removed at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Collects every message box shown while it lives.
class MessageCapture {
 public:
  MessageCapture();
  const std::vector<platform::Message>& Messages() const { return messages_; }
  std::vector<std::string> Texts() const;
  void Clear() { messages_.clear(); }

 private:
  std::vector<platform::Message> messages_;
  platform::MessageSinkScope scope_;
};

// Key layout of a test file.
struct TLayout {
  int16_t blockSize = 128;
  int16_t idKind = 0;  // -4 numeric object IDs
  int16_t keyKind = 1;
  int16_t classIdLength = 2;
  int16_t objectIdLength = 6;
  int16_t buffers = 2;
  int32_t userVersion = 0;
};

// Sets up a context (no dictionary) for path, or a virtual file for "".
int16_t MakeContext(const std::string& path, const TLayout& layout);
// Sets up a context and creates its file; fails the test on error.
int16_t MakeFile(const std::string& path, const TLayout& layout);

std::vector<uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);
int16_t ReadI16(const std::vector<uint8_t>& bytes, size_t offset);
int32_t ReadI32(const std::vector<uint8_t>& bytes, size_t offset);

// Base fixture: a temporary folder, captured messages, a fresh warning
// state, and every context still in use released at the end.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  TempDir dir_;
  MessageCapture messages_;
};

}  // namespace orbistest

namespace orbistest {

// A record buffer of the given total length for a file's layout: the IDs
// blank-padded (a numeric object ID as its 4 bytes), then filler bytes
// derived from seed. The B-tree stores it as it stands.
std::vector<uint8_t> MakeRecord(int16_t db, const std::string& classId, const std::string& objectId, int length,
                                uint8_t seed = 0);
std::vector<uint8_t> MakeNumericRecord(int16_t db, uint32_t id, int length, uint8_t seed = 0);
// Copies a record the engine returned and releases it; empty for nullptr.
std::vector<uint8_t> Take(uint8_t* record);
// Runs the tree checker on the file; an empty text when it holds.
std::string TreeProblems(int16_t db);

}  // namespace orbistest
