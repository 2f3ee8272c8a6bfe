// Data-file contexts, creating and opening files, quick modes, share modes
// and timed retries.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>

#include "DataFile.h"
#include "DebugLog.h"
#include "Errors.h"
#include "Handles.h"
#include "OrbisFiles.h"
#include "OrbisRecords.h"
#include "platform/Clock.h"
#include "platform/ShareModeFile.h"
#include "support/EngineFixture.h"

using namespace orbistest;
using orbis::TFileContext;

namespace {

class DataFileTest : public EngineTest {};

// The expected values follow from the layout: the key offset counts from the start of a record,
// the ID kind is the text key's length or -4 for numeric IDs. Class 2 + object 6 gives a key of 8
// at offset 2; an object-only key after a class ID of 3 starts at 2 + 3 = 5.
struct FreshFileCase {
  const char* name;
  TLayout layout;
  int16_t keyOffset;
  int16_t idKind;
  int keyLength;
};

TEST_F(DataFileTest, FreshFileHasTheInitialLayout) {
  const FreshFileCase cases[] = {
      {"text key", {128, 0, 1, 2, 6, 2, 7}, 2, 8, 8},
      {"numeric key", {64, -4, 1, 2, 9, 2, 0}, 4, -4, 4},
      {"object-only text key", {128, 0, 2, 3, 5, 2, 0}, 5, 5, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = dir_.File(std::string(c.name) + ".db");
    int16_t db = MakeFile(path, c.layout);
    ASSERT_GE(db, 0);
    const int bs = c.layout.blockSize;
    // An index entry is a key followed by the int16 number of the block it leads to, hence E = K +
    // 2: 10 bytes for the text key, 6 for the numeric one.
    const int P = c.keyOffset, K = c.keyLength, E = K + 2;
    std::vector<uint8_t> bytes = ReadFileBytes(path);
    // A new file holds four blocks: the header, the root, one second-level index block and one
    // leaf. With blocks of 128 that is 512 bytes.
    ASSERT_EQ(bytes.size(), static_cast<size_t>(4 * bs));
    // Header.
    EXPECT_EQ(ReadI16(bytes, 0), 103);
    EXPECT_EQ(ReadI16(bytes, 2), 0);
    EXPECT_EQ(ReadI32(bytes, 4), c.layout.userVersion);
    EXPECT_EQ(ReadI16(bytes, 8), 0);
    EXPECT_EQ(ReadI16(bytes, 10), bs);
    EXPECT_EQ(ReadI16(bytes, 12), P);
    EXPECT_EQ(ReadI16(bytes, 14), c.idKind);
    // The block count of the new file, then the root's block number, then the head of the free
    // chain, where -1 means that no block is free.
    EXPECT_EQ(ReadI16(bytes, 16), 4);
    EXPECT_EQ(ReadI16(bytes, 18), 1);
    EXPECT_EQ(ReadI16(bytes, 20), -1);
    EXPECT_EQ(ReadI32(bytes, 22), 0);
    for (int i = 26; i < bs; ++i) ASSERT_EQ(bytes[i], 0) << "block 0 byte " << i;
    // Root and second-level index block: one end-marker entry each.
    for (int block = 1; block <= 2; ++block) {
      // A block starts with one kind byte and an int16 used length, so its entries begin at byte
      // 3. The marker entry leads one level down: root block 1 names block 2, which names leaf 3.
      size_t b = static_cast<size_t>(block) * bs;
      EXPECT_EQ(bytes[b], 1);
      EXPECT_EQ(ReadI16(bytes, b + 1), E);
      for (int i = 0; i < K; ++i) EXPECT_EQ(bytes[b + 3 + i], 0xFF);
      EXPECT_EQ(ReadI16(bytes, b + 3 + K), block + 1);
      for (int i = 3 + E; i < bs; ++i) ASSERT_EQ(bytes[b + i], 0);
    }
    // Last leaf: the end-marker record.
    size_t leaf = 3 * static_cast<size_t>(bs);
    EXPECT_EQ(bytes[leaf], 2);
    // The block's used length and the record's own length agree because the marker is the sole
    // record and has no data after its key: 2 + 8 = 10 for the text key. Its key of 0xFF bytes
    // sorts after the ordinary keys, so a search ends there at the latest.
    EXPECT_EQ(ReadI16(bytes, leaf + 1), P + K);
    EXPECT_EQ(ReadI16(bytes, leaf + 3), P + K);
    for (int i = 2; i < P; ++i) EXPECT_EQ(bytes[leaf + 3 + i], 0);
    for (int i = 0; i < K; ++i) EXPECT_EQ(bytes[leaf + 3 + P + i], 0xFF);
    for (int i = 3 + P + K; i < bs; ++i) ASSERT_EQ(bytes[leaf + i], 0);
    EXPECT_EQ(orbis::FileContextOf(db)->fileOpen, false);
  }
}

TEST_F(DataFileTest, CreatedFileIsSharedByPermission) {
  // The umask belongs to the whole process, so it is put back before the first ASSERT, which could
  // leave the test early. With 022 masked out of 0666 the file gets 0644.
  mode_t old = ::umask(022);
  int16_t db = MakeFile(dir_.File("perm.db"), TLayout{});
  ::umask(old);
  ASSERT_GE(db, 0);
  struct stat st;
  ASSERT_EQ(::stat(dir_.File("perm.db").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(DataFileTest, RequestedBuffersGiveClampedSlotCounts) {
  const struct {
    int16_t requested;
    int16_t leafSlots;
  } cases[] = {{-5, 2}, {0, 2}, {1, 3}, {10, 12}, {17, 19}, {18, 20}, {40, 20}};
  // The leaf slots are the request plus 2, held within 2 to 20: -5 gives 2, 17 gives 19, and both
  // 18 and 40 give 20. Three more slots come before them, which is why the first leaf slot is
  // number 3.
  for (const auto& c : cases) {
    TLayout layout;
    layout.buffers = c.requested;
    int16_t db = MakeContext("", layout);
    ASSERT_GE(db, 0);
    TFileContext* file = orbis::FileContextOf(db);
    EXPECT_EQ(file->slotCount, c.leafSlots + 3) << "requested " << c.requested;
    EXPECT_EQ(file->firstLeafSlot, 3);
    oxclosedatabase(db);
  }
}

TEST_F(DataFileTest, ContextLayoutFollowsTheKeyKind) {
  const struct {
    TLayout layout;
    // Key kind 1 takes class and object ID together, so the key starts right after the record's
    // int16 length, at 2. Kind 2 takes the object ID alone and skips the class ID: 2 + 2 = 4, or 2
    // + 3 = 5 in the numeric case.
    int16_t keyOffset, keyLength, idKind, keyKind, objectIdLength;
  } cases[] = {
      {{128, 0, 1, 2, 6}, 2, 8, 8, 1, 6},
      {{128, 0, 2, 2, 6}, 4, 6, 6, 2, 6},
      {{128, -4, 1, 3, 10}, 5, 4, -4, 2, 4},  // numeric IDs force key kind 2 and O = 4
  };
  for (const auto& c : cases) {
    int16_t db = MakeContext(dir_.File("x.db"), c.layout);
    ASSERT_GE(db, 0);
    TFileContext* f = orbis::FileContextOf(db);
    EXPECT_EQ(f->KeyOffset(), c.keyOffset);
    EXPECT_EQ(f->keyLength, c.keyLength);
    EXPECT_EQ(f->header.idKind, c.idKind);
    EXPECT_EQ(f->keyKind, c.keyKind);
    EXPECT_EQ(f->objectIdLength, c.objectIdLength);
    // The object ID's place does not depend on the key kind: it follows the int16 length and the
    // class ID even when the key begins earlier.
    EXPECT_EQ(f->objectIdOffset, c.layout.classIdLength + 2);
    EXPECT_EQ(f->entrySize, c.keyLength + 2);
    EXPECT_EQ(f->usable, c.layout.blockSize - 3);
    oxclosedatabase(db);
  }
}

TEST_F(DataFileTest, UnusableKeyLayoutsAreRefused) {
  const struct {
    const char* what;
    // Each layout breaks one rule. A block must hold three index entries after its 3 header bytes:
    // 32 - 3 = 29 is less than 3 x 10. The block of 24 would pass that check, with 21 bytes for
    // three entries of 3, and fails on the long record's leaf part instead.
    TLayout layout;
  } cases[] = {
      {"class ID of 5", {128, 0, 1, 5, 6}},
      {"class and object adding to 51", {512, 0, 1, 4, 47}},
      {"negative ID kind other than -4", {128, -3, 1, 2, 6}},
      {"object ID of 0", {128, 0, 1, 2, 0}},
      {"negative class ID", {128, 0, 1, -1, 6}},
      {"unknown key kind", {128, 0, 3, 2, 6}},
      {"block too small for three index entries", {32, 0, 1, 2, 6}},
      {"block too small for a long record's leaf part", {24, 0, 2, 4, 1}},
      {"negative block size", {-200, 0, 1, 2, 6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared in every round, so that the count below proves one message per refusal. A refused
    // layout must also leave no context behind, or it would use up a handle.
    messages_.Clear();
    EXPECT_EQ(MakeContext(dir_.File("x.db"), c.layout), orbis::kErrRecordId);
    ASSERT_EQ(messages_.Messages().size(), 1u);
    EXPECT_EQ(messages_.Messages()[0].text, "Too long record-ID");
    EXPECT_EQ(messages_.Messages()[0].caption, "Orbis");
    EXPECT_EQ(orbis::CountFileContexts(), 0);
  }
  // The smallest block that fits a layout is accepted: here 3 x 10 + 3.
  EXPECT_GE(MakeContext(dir_.File("x.db"), TLayout{33, 0, 1, 2, 6}), 0);
}

TEST_F(DataFileTest, HandleAndNameLimits) {
  std::vector<int16_t> handles;
  for (int i = 0; i < 30; ++i) {
    int16_t db = MakeContext("", TLayout{});
    // Handles are slot numbers given out from 0, so thirty contexts take 0 to 29 and the next one
    // finds no slot.
    ASSERT_EQ(db, i);
    handles.push_back(db);
  }
  EXPECT_EQ(MakeContext("", TLayout{}), orbis::kErrTooManyFiles);
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Too many files"});
  oxclosedatabase(handles[7]);
  EXPECT_EQ(MakeContext("", TLayout{}), 7);  // the first empty slot is reused
  // Slot 7 was filled again above, so this closes all thirty. Without it the name checks below
  // would meet the handle limit first.
  for (int16_t db : handles) oxclosedatabase(db);

  messages_.Clear();
  std::string name128(128, 'n');
  std::string name129(129, 'n');
  int16_t db = MakeContext(name128, TLayout{});
  EXPECT_GE(db, 0);
  EXPECT_EQ(MakeContext(name129, TLayout{}), orbis::kErrFileName);
  EXPECT_EQ(messages_.Texts(), std::vector<std::string>{"Too long filename"});
  EXPECT_EQ(oxswitchfile(db, name129.c_str()), orbis::kErrFileName);
  EXPECT_EQ(oxswitchfile(db, dir_.File("other.db").c_str()), 0);
  EXPECT_EQ(orbis::FileContextOf(db)->fileName, dir_.File("other.db"));
}

TEST_F(DataFileTest, BadHandlesReportErroneousFilehandle) {
  // -1 and 30 lie outside the slots, while 0 and 29 are in range but hold no context; both kinds
  // must give the same error.
  for (int16_t db : {int16_t(-1), int16_t(0), int16_t(29), int16_t(30)}) {
    messages_.Clear();
    EXPECT_EQ(oxopenfile(db, 0), orbis::kErrFileHandle);
    EXPECT_EQ(oxflush(db), orbis::kErrFileHandle);
    EXPECT_EQ(oxclosedatabase(db), orbis::kErrFileHandle);
    EXPECT_EQ(messages_.Texts(), std::vector<std::string>(3, "Erroneous filehandle"));
    messages_.Clear();
    // Asking for the last error returns the bad-handle code without showing a message, unlike the
    // three calls above.
    EXPECT_EQ(oxgetlasterror(db), orbis::kErrFileHandle);
    EXPECT_TRUE(messages_.Messages().empty());
  }
}

TEST_F(DataFileTest, QuickModesKeepTheFileOpenInTheirMode) {
  int16_t db = MakeFile(dir_.File("q.db"), TLayout{});
  TFileContext& file = *orbis::FileContextOf(db);
  EXPECT_EQ(oxflush(db), orbis::kErrNotOpen);

  ASSERT_EQ(oxbeginquickread(db), 0);
  EXPECT_TRUE(file.fileOpen);
  EXPECT_EQ(file.updateMode, 0);
  {
    // The second argument asks for update access. Inside a quick read that is refused, not
    // answered by reopening the file in another mode.
    orbis::TFileUse use(file, true);
    EXPECT_EQ(use.Status(), orbis::kErrReadOnly);
  }
  {
    orbis::TFileUse use(file, false);
    EXPECT_EQ(use.Status(), 0);
    // A use that finds the file already open leaves it open when it goes out of scope, so the
    // quick mode lasts until it is ended.
    EXPECT_FALSE(use.OpenedHere());
  }
  EXPECT_TRUE(file.fileOpen);
  EXPECT_EQ(oxendquick(db), 0);
  EXPECT_FALSE(file.fileOpen);

  ASSERT_EQ(oxbeginquickupdate(db), 0);
  EXPECT_EQ(file.updateMode, 1);
  {
    orbis::TFileUse use(file, true);
    EXPECT_EQ(use.Status(), 0);
    EXPECT_FALSE(use.OpenedHere());
  }
  EXPECT_EQ(oxflush(db), 0);
  // Closing the file ends a quick update too, so the block below starts with a closed file.
  EXPECT_EQ(oxclosefile(db), 0);

  // Closed: a single call opens the file for itself and closes it again.
  {
    orbis::TFileUse use(file, true);
    EXPECT_EQ(use.Status(), 0);
    // This use opened the file itself, so it also has to close it; the check after the block
    // confirms that.
    EXPECT_TRUE(use.OpenedHere());
    EXPECT_TRUE(file.fileOpen);
    EXPECT_EQ(use.Finish(0), 0);
  }
  EXPECT_FALSE(file.fileOpen);
}

TEST_F(DataFileTest, VirtualFileNeedsNoOpening) {
  int16_t db = MakeFile("", TLayout{});
  ASSERT_GE(db, 0);
  TFileContext& file = *orbis::FileContextOf(db);
  // An empty name makes the file live in memory, under a fixed name. Its area holds the same four
  // initial blocks as a new file on disk.
  EXPECT_EQ(file.fileName, "VIRTUAL");
  EXPECT_TRUE(file.isVirtual);
  EXPECT_EQ(file.virtualArea.size(), 4u * 128);
  EXPECT_EQ(oxbeginquickread(db), 0);
  EXPECT_EQ(oxflush(db), 0);
  EXPECT_EQ(oxendquick(db), 0);
  orbis::TFileUse use(file, true);
  EXPECT_EQ(use.Status(), 0);
  EXPECT_EQ(oxclosedatabase(db), 0);
}

TEST_F(DataFileTest, HeaderVersionsAndLayoutAreChecked) {
  std::string path = dir_.File("h.db");
  TLayout layout;
  layout.userVersion = 5;
  int16_t db = MakeFile(path, layout);
  std::vector<uint8_t> fresh = ReadFileBytes(path);
  // Gives a copy of the untouched file with one int16 replaced, low byte first: -4 becomes FC FF.
  // Starting from the fresh bytes each time keeps the cases from adding up.
  auto withField = [&](size_t offset, int16_t value) {
    std::vector<uint8_t> bytes = fresh;
    bytes[offset] = static_cast<uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
    return bytes;
  };
  const struct {
    const char* what;
    size_t offset;
    int16_t value;
    // The context expects the layout and user version 5 it was made with. Format 102 still opens,
    // 104 does not. A free head of 4 is just outside, since the blocks run from 0 to 3.
    int16_t expected;
  } cases[] = {
      {"version 103", 0, 103, 0},
      {"version 102", 0, 102, 0},
      {"version 104", 0, 104, orbis::kErrNotCompatible},
      {"version 200", 0, 200, orbis::kErrNotCompatible},
      {"another user version", 4, 6, orbis::kErrUserVersion},
      {"another key offset", 12, 4, orbis::kErrNotCompatible},
      {"another key length", 14, 7, orbis::kErrNotCompatible},
      {"numeric IDs", 14, -4, orbis::kErrNotCompatible},
      {"tiny block size", 10, 20, orbis::kErrNotCompatible},
      {"root outside the file", 18, 9, orbis::kErrNotCompatible},
      {"free head outside the file", 20, 4, orbis::kErrNotCompatible},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileBytes(path, withField(c.offset, c.value));
    EXPECT_EQ(oxopenfile(db, 0), c.expected);
    EXPECT_EQ(oxgetlasterror(db), c.expected);
    // A failed check must not leave the file open, and the error must still be readable afterwards
    // through oxgetlasterror.
    EXPECT_EQ(orbis::FileContextOf(db)->fileOpen, c.expected == 0);
    oxclosefile(db);
  }
  EXPECT_TRUE(messages_.Messages().empty());  // open failures are not shown

  // An expected user version of 0 accepts any.
  layout.userVersion = 0;
  int16_t any = MakeContext(path, layout);
  WriteFileBytes(path, withField(4, 99));
  EXPECT_EQ(oxopenfile(any, 0), 0);
  EXPECT_EQ(oxendquick(any), 0);
  // A short header is an I/O error.
  WriteFileBytes(path, std::vector<uint8_t>(fresh.begin(), fresh.begin() + 20));
  EXPECT_EQ(oxopenfile(any, 0), orbis::kErrIO);
}

TEST_F(DataFileTest, FileOfAnotherBlockSizeOpensAtItsOwn) {
  std::string path = dir_.File("bs.db");
  TLayout big;
  big.blockSize = 256;
  int16_t creator = MakeFile(path, big);
  oxclosedatabase(creator);
  // The context is made for blocks of 128, but the file's header decides: opening recomputes the
  // usable length as 256 - 3 = 253 and puts the root, block 1, into slot 0.
  int16_t db = MakeContext(path, TLayout{});
  ASSERT_EQ(oxopenfile(db, 0), 0);
  TFileContext& file = *orbis::FileContextOf(db);
  EXPECT_EQ(file.BlockSize(), 256);
  EXPECT_EQ(file.usable, 253);
  EXPECT_EQ(file.slots[0].blockNumber, 1);
  EXPECT_EQ(file.slots[0].Kind(), 1);
}

TEST_F(DataFileTest, MissingAndLockedFilesAreRetriedOnTheClock) {
  // The retry waits run on a fake clock, so the test takes no real time and can check the exact
  // total waited.
  platform::FakeClockScope clock;
  int16_t db = MakeContext(dir_.File("missing.db"), TLayout{});
  uint32_t start = clock.Now();
  EXPECT_EQ(oxopenfile(db, 0), orbis::kErrFileNotFound);
  EXPECT_EQ(clock.Now() - start, 1000u);  // 5 x 200 ms
  EXPECT_EQ(oxgetlasterror(db), orbis::kErrFileNotFound);

  std::string path = dir_.File("locked.db");
  // Two contexts of one process on the same file exclude each other just as two processes do.
  int16_t other = MakeFile(path, TLayout{});
  ASSERT_EQ(oxbeginquickupdate(other), 0);  // holds the file for update
  int16_t db2 = MakeContext(path, TLayout{});
  start = clock.Now();
  EXPECT_EQ(oxopenfile(db2, 0), orbis::kErrLockedRetry);
  EXPECT_EQ(clock.Now() - start, 5000u);  // 10 x 500 ms
  EXPECT_EQ(oxopenfile(db2, 1), orbis::kErrLockedRetry);
  EXPECT_EQ(oxendquick(other), 0);

  // Readers share the file; a reader keeps writers out.
  ASSERT_EQ(oxbeginquickread(other), 0);
  start = clock.Now();
  EXPECT_EQ(oxopenfile(db2, 0), 0);
  // An unchanged clock shows that the second reader got in at the first try.
  EXPECT_EQ(clock.Now(), start);
  EXPECT_EQ(oxendquick(db2), 0);
  EXPECT_EQ(oxopenfile(db2, 1), orbis::kErrLockedRetry);
  // Nor can the file be created anew while it is held.
  std::vector<uint8_t> before = ReadFileBytes(path);
  EXPECT_EQ(oxcreatefile(db2), orbis::kErrIO);
  EXPECT_EQ(oxgetlasterror(db2), orbis::kErrIO);
  EXPECT_EQ(ReadFileBytes(path), before);
  EXPECT_EQ(oxendquick(other), 0);
  EXPECT_TRUE(messages_.Messages().empty());
}

// Runs fn in a child process that holds its work until the parent ends it
// by closing the pipe (the child then runs `then`); returns when the child
// is ready.
class ChildProcess {
 public:
  template <typename Fn>
  explicit ChildProcess(Fn fn) : ChildProcess(fn, [] {}) {}
  template <typename Fn, typename Then>
  ChildProcess(Fn fn, Then then) {
    int ready[2], release[2];
    // Two pipes: the child reports through the first with one byte; the second carries no data,
    // and its closing is the signal to go on.
    if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
    pid_ = ::fork();
    // The child has its own copy of the memory, open contexts included, so a handle made before
    // the fork works in it. It must close its copy of the release pipe's write end, or its read
    // below would never see the end of the pipe.
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      char ok = fn() ? 1 : 0;
      (void)!::write(ready[1], &ok, 1);
      // Blocks until the parent closes its end; until then the child keeps whatever fn opened.
      char c;
      (void)!::read(release[0], &c, 1);
      // The child then leaves by _exit, which runs no destructors, so the parent's test directory
      // and fixture are not torn down from here.
      then();
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    char ok = 0;
    // If the child dies before reporting, the read returns 0 because the parent has closed its own
    // write end, and the child counts as not ready instead of hanging the test.
    ready_ = ::read(ready[0], &ok, 1) == 1 && ok == 1;
    ::close(ready[0]);
  }
  ~ChildProcess() {
    // Closing has to come before waiting, since the child ends only after it sees the close. Once
    // the destructor returns, the child is gone and so are its locks.
    if (release_ >= 0) ::close(release_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  bool Ready() const { return ready_; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool ready_ = false;
};

TEST_F(DataFileTest, AnotherProcessIsKeptOutByShareModes) {
  platform::FakeClockScope clock;
  std::string path = dir_.File("shared.db");
  int16_t db = MakeFile(path, TLayout{});
  {
    // The child opens the file in its own copy of the context; the parent's context stays closed
    // and competes for the file under the same handle number.
    ChildProcess child([&] { return oxbeginquickupdate(db) == 0; });
    ASSERT_TRUE(child.Ready());
    EXPECT_EQ(oxopenfile(db, 0), orbis::kErrLockedRetry);
    EXPECT_EQ(oxopenfile(db, 1), orbis::kErrLockedRetry);
  }
  {
    ChildProcess child([&] { return oxbeginquickread(db) == 0; });
    ASSERT_TRUE(child.Ready());
    EXPECT_EQ(oxopenfile(db, 0), 0);
    EXPECT_EQ(oxendquick(db), 0);
    EXPECT_EQ(oxopenfile(db, 1), orbis::kErrLockedRetry);
  }
  // The child has gone: the file is free again.
  EXPECT_EQ(oxopenfile(db, 1), 0);
  EXPECT_EQ(oxendquick(db), 0);
}

// Records of 24 bytes keyed "AB" + six digits: five to a leaf of the
// default layout, whose file keeps two leaf slots, so that a few dozen
// saves write back many blocks.
std::string SixDigits(int i) {
  char id[8];
  // Padding with zeros makes text order equal number order: 7 becomes "000007", which sorts before
  // "000010".
  std::snprintf(id, sizeof id, "%06d", i);
  return id;
}
std::vector<std::vector<uint8_t>> NumberedRecords(int16_t db, int count) {
  std::vector<std::vector<uint8_t>> records;
  for (int i = 0; i < count; ++i) records.push_back(MakeRecord(db, "AB", SixDigits(i), 24, static_cast<uint8_t>(i)));
  return records;
}
// Saves records [from, to) in a scattered order; false on the first error.
bool SaveScattered(int16_t db, const std::vector<std::vector<uint8_t>>& records, int from, int to) {
  const int n = to - from;
  for (int i = 0; i < n; ++i) {
    // The step 37 is prime, so each record is saved exactly once as long as n is not a multiple of
    // 37. For n = 40 the order starts 0, 37, 34, 31.
    if (oxsaverec(db, records[from + (i * 37) % n].data()) != 0) return false;
  }
  return true;
}

TEST_F(DataFileTest, AnotherProcessReadsAQuickUpdateOnceItEnds) {
  platform::FakeClockScope clock;
  std::string path = dir_.File("held.db");
  int16_t db = MakeFile(path, TLayout{});
  const auto records = NumberedRecords(db, 120);
  {
    // The child holds blocks it has not written yet until it is released
    // and ends its quick update.
    ChildProcess child([&] { return oxbeginquickupdate(db) == 0 && SaveScattered(db, records, 0, 120); },
                       [&] { oxendquick(db); });
    ASSERT_TRUE(child.Ready());
    int16_t reader = MakeContext(path, TLayout{});
    EXPECT_EQ(oxopenfile(reader, 0), orbis::kErrLockedRetry);
    // A call that returns a record opens the file itself and can only answer null; the reason has
    // to be fetched from oxgetlasterror.
    EXPECT_EQ(oxfirstrec(reader), nullptr);
    EXPECT_EQ(oxgetlasterror(reader), orbis::kErrLockedRetry);
  }
  EXPECT_EQ(TreeProblems(db), "");
  EXPECT_EQ(oxgetnrecs(db), 120);
  // The quick read keeps the file open across the loop, so the look-ups do not each open and close
  // it.
  ASSERT_EQ(oxbeginquickread(db), 0);
  for (int i = 0; i < 120; ++i) {
    EXPECT_EQ(Take(oxfindrec(db, "AB", SixDigits(i).c_str(), 0)), records[i]) << i;
  }
  EXPECT_EQ(oxendquick(db), 0);
}

TEST_F(DataFileTest, WriterKilledInAQuickUpdateLeavesTheFileOfItsLastFlush) {
  std::string path = dir_.File("killed.db");
  int16_t db = MakeFile(path, TLayout{});
  const auto records = NumberedRecords(db, 200);
  ASSERT_TRUE(SaveScattered(db, records, 0, 40));  // each save flushed by its call
  pid_t pid = ::fork();
  if (pid == 0) {
    // Records 40 to 79 are flushed. The saves of 80 to 199 and the deletion of 0 to 19 come after
    // the flush and must not show in the file, although the few leaf slots force blocks out along
    // the way.
    bool ok = oxbeginquickupdate(db) == 0 && SaveScattered(db, records, 40, 80) && oxflush(db) == 0 &&
              SaveScattered(db, records, 80, 200);
    for (int i = 0; ok && i < 20; ++i) ok = oxdeleterec(db, "AB", SixDigits(i).c_str()) == 0;
    // SIGKILL cannot be caught, so no closing code runs. If a step failed, the child exits with 1
    // instead, which the parent tells apart by the missing signal.
    if (ok) ::kill(::getpid(), SIGKILL);
    ::_exit(1);
  }
  ASSERT_GT(pid, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child failed before its kill";

  // Sound, with every record saved up to the flush and none after it.
  EXPECT_EQ(TreeProblems(db), "");
  EXPECT_EQ(oxgetnrecs(db), 80);
  ASSERT_EQ(oxbeginquickread(db), 0);
  // Records 0 to 19 are among these: their deletion was never flushed, so they must be back.
  for (int i = 0; i < 80; ++i) {
    EXPECT_EQ(Take(oxfindrec(db, "AB", SixDigits(i).c_str(), 0)), records[i]) << i;
  }
  for (int i = 80; i < 200; ++i) EXPECT_EQ(oxexistrec(db, "AB", SixDigits(i).c_str()), 0) << i;
  EXPECT_EQ(oxendquick(db), 0);
}

TEST_F(DataFileTest, FlushThatCannotGrowTheFileReportsItAndLeavesTheFileSound) {
  std::string path = dir_.File("full.db");
  int16_t db = MakeFile(path, TLayout{});
  const auto records = NumberedRecords(db, 100);
  ASSERT_TRUE(SaveScattered(db, records, 0, 20));
  const std::vector<uint8_t> before = ReadFileBytes(path);
  // The child may not let the file grow, so the blocks its saves need
  // cannot be appended. It ends with the number of the single save that
  // failed, or with a code below 20 for what went wrong.
  pid_t pid = ::fork();
  if (pid == 0) {
    // By default this signal ends a process that writes past its file size limit. Ignored, it lets
    // the write fail with an error that the engine can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // The limit is the file's present size, so existing blocks can be rewritten but none appended.
    // It binds the child alone.
    struct rlimit limit = {static_cast<rlim_t>(before.size()), static_cast<rlim_t>(before.size())};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
    // A quick update reports the failure when it ends, and the file is as
    // it was.
    if (oxbeginquickupdate(db) != 0) ::_exit(11);
    // The result is ignored on purpose: what counts is that ending the quick update reports the
    // error and that the file's bytes have not changed.
    SaveScattered(db, records, 20, 100);
    if (oxendquick(db) != orbis::kErrIO) ::_exit(12);
    if (ReadFileBytes(path) != before) ::_exit(13);
    // A single save reports it when it returns: the first whose leaf must
    // split.
    for (int i = 20; i < 100; ++i) {
      int16_t rc = oxsaverec(db, records[i].data());
      // The exit status carries the record's number, 20 to 99, which cannot be confused with the
      // failure codes 10 to 15.
      if (rc == orbis::kErrIO) ::_exit(i);
      if (rc != 0) ::_exit(14);
    }
    ::_exit(15);
  }
  ASSERT_GT(pid, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  const int failed = WEXITSTATUS(status);
  ASSERT_GE(failed, 20) << "the child ended with " << failed;
  EXPECT_EQ(TreeProblems(db), "");
  // The saves ran in number order, so the failing number is also the count: if record 22 failed,
  // records 0 to 21 are stored.
  EXPECT_EQ(oxgetnrecs(db), failed);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(oxexistrec(db, "AB", SixDigits(i).c_str()), i < failed ? 1 : 0) << i;
}

TEST_F(DataFileTest, WorkingCopyOfAnotherSessionLocksUpdates) {
  std::string path = dir_.File("session.db");
  int16_t db = MakeFile(path, TLayout{});
  // The name of the working copy replaces the last character of the file name by a tilde.
  EXPECT_EQ(orbis::WorkingCopyName(path), dir_.File("session.d~"));
  {
    // Another process runs a session: its working copy exists.
    ChildProcess child([&] {
      platform::ShareModeFile copy;
      bool ok = copy.Create(orbis::WorkingCopyName(path));
      // The copy is closed at once: its mere existence refuses updates, and with kErrLocked, not
      // the code given after timed retries. Reading stays allowed.
      copy.Close();
      return ok;
    });
    ASSERT_TRUE(child.Ready());
    EXPECT_EQ(oxopenfile(db, 1), orbis::kErrLocked);
    EXPECT_FALSE(orbis::FileContextOf(db)->fileOpen);
    EXPECT_EQ(oxopenfile(db, 0), 0);
    EXPECT_EQ(oxendquick(db), 0);
  }
  // During its own session the file opens its working copy instead.
  ASSERT_TRUE(platform::CopyFile(path, orbis::WorkingCopyName(path), false));
  // Set by hand to put the context into a session. The update that was refused above now succeeds,
  // although the working copy exists.
  orbis::FileContextOf(db)->sessionState = 1;
  EXPECT_EQ(oxopenfile(db, 1), 0);
  EXPECT_EQ(oxendquick(db), 0);
  // Releasing the file during a session deletes the working copy.
  EXPECT_EQ(oxclosedatabase(db), 0);
  EXPECT_FALSE(platform::FileExists(orbis::WorkingCopyName(path)));
  EXPECT_TRUE(platform::FileExists(path));
}

TEST_F(DataFileTest, ContextChangesAreLogged) {
  std::string log = dir_.File("orbis.log");
  {
    // The inner block closes the stream, so the old text is on disk before the log starts and the
    // test can show that it is replaced.
    std::ofstream old(log);
    old << "old run\n";
  }
  orbis::StartDebugLog(log);
  std::string path = dir_.File("log.db");
  int16_t db = MakeFile(path, TLayout{});
  ASSERT_EQ(oxopenfile(db, 0), 0);
  EXPECT_EQ(oxclosefile(db), 0);
  EXPECT_EQ(oxclosedatabase(db), 0);
  orbis::StopDebugLog();
  orbis::DebugLogLine("not written");
  std::vector<uint8_t> bytes = ReadFileBytes(log);
  std::string text(bytes.begin(), bytes.end());
  // Each line is the call's name, a colon and the path. Creating the file in MakeFile adds no line
  // of its own, and the line written after the stop is dropped.
  EXPECT_EQ(text, "oxinitfile:" + path + "\noxopenfile:" + path + "\noxclosefile:" + path + "\noxreleasefile:" + path +
                      "\n");
}

}  // namespace
