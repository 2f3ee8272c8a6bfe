// Share modes, creation, positioned access and the file helpers, on real
// files in a temporary folder.
#include "platform/ShareModeFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "TempFolder.h"
#include "UnableToWrite.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

using namespace platform;
using platform_test::ReadText;
using platform_test::TempFolder;
using platform_test::WriteText;

// Both opens are made in one process, so a lock has to belong to the single open, not to the
// process. Locks owned by a process would let the second open through.
TEST(ShareModeFile, SecondOpenFollowsTheShareModeOfTheFirst) {
  TempFolder dir;
  const std::string path = dir.File("data.db");
  WriteText(path, "contents");
  struct Case {
    OpenMode first;
    OpenMode second;
    bool secondOpens;
  };
  // Readers share with readers; an update shares with nobody, whichever of the two comes first.
  const Case cases[] = {
      {OpenMode::Read, OpenMode::Read, true},
      {OpenMode::Read, OpenMode::Update, false},
      {OpenMode::Update, OpenMode::Read, false},
      {OpenMode::Update, OpenMode::Update, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "first " << static_cast<int>(c.first) << " second "
                                    << static_cast<int>(c.second));
    ShareModeFile first;
    ASSERT_TRUE(first.Open(path, c.first));
    ShareModeFile second;
    EXPECT_EQ(second.Open(path, c.second), c.secondOpens);
    // A successful open leaves None, so the error tells of the latest attempt.
    EXPECT_EQ(second.LastError(), c.secondOpens ? OpenError::None : OpenError::Locked);
    // Once the first lets go, the second open succeeds.
    first.Close();
    // In the read and read case the second object is still open here, so Open must also work on an
    // object that already holds a file.
    EXPECT_TRUE(second.Open(path, c.second));
  }
}

TEST(ShareModeFile, OpenOfMissingFileFailsAsNotFound) {
  TempFolder dir;
  ShareModeFile file;
  EXPECT_FALSE(file.Open(dir.File("missing.db"), OpenMode::Read));
  // NotFound is kept apart from the other failures because OpenWithRetries answers it with a
  // result of its own.
  EXPECT_EQ(file.LastError(), OpenError::NotFound);
  EXPECT_FALSE(file.IsOpen());
  // A folder is not a file.
  EXPECT_FALSE(file.Open(dir.Path(), OpenMode::Read));
  EXPECT_EQ(file.LastError(), OpenError::Other);
}

TEST(ShareModeFile, AnotherProcessIsRefusedWhileUpdateIsHeld) {
  TempFolder dir;
  const std::string path = dir.File("shared.db");
  WriteText(path, "parent data");
  ShareModeFile held;
  ASSERT_TRUE(held.Open(path, OpenMode::Update));

  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child leaves through _exit, so the destructors of its copies do not run. The one of dir
  // would delete the folder while the parent still needs the file.
  if (child == 0) {
    // Bit set for every open the child was wrongly given.
    int wronglyGranted = 0;
    ShareModeFile f;
    // The bits add up in the exit status: 3, for example, would mean that both opens were granted
    // but Create was refused as locked.
    if (f.Open(path, OpenMode::Read)) wronglyGranted |= 1;
    if (f.Open(path, OpenMode::Update)) wronglyGranted |= 2;
    if (f.Create(path)) wronglyGranted |= 4;
    if (f.LastError() != OpenError::Locked) wronglyGranted |= 8;
    ::_exit(wronglyGranted);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The refused Create in the child must not have emptied the file on its way to failing.
  EXPECT_EQ(ReadText(path), "parent data");
}

TEST(ShareModeFile, CreateNeverTruncatesAFileAnotherOpenHolds) {
  TempFolder dir;
  const std::string path = dir.File("held.db");
  // A mere reader is enough to stop Create, just as an update is.
  for (OpenMode mode : {OpenMode::Read, OpenMode::Update}) {
    WriteText(path, "precious");
    ShareModeFile holder;
    ASSERT_TRUE(holder.Open(path, mode));
    ShareModeFile creator;
    // Create has to gain the lock before it empties the file. Truncating as part of the open would
    // lose the contents even though the call then fails.
    EXPECT_FALSE(creator.Create(path));
    EXPECT_EQ(creator.LastError(), OpenError::Locked);
    EXPECT_EQ(ReadText(path), "precious");
    holder.Close();
    // Free now: Create empties it and holds it for update.
    ASSERT_TRUE(creator.Create(path));
    EXPECT_EQ(creator.Size(), 0);
    EXPECT_EQ(creator.Mode(), OpenMode::Update);
    // The lock Create takes is exclusive, so even a reader is refused while creator lives.
    ShareModeFile reader;
    EXPECT_FALSE(reader.Open(path, OpenMode::Read));
  }
}

TEST(ShareModeFile, CreateGivesNewFilesMode0666LessTheUmask) {
  TempFolder dir;
  for (mode_t mask : {mode_t(022), mode_t(027), mode_t(077)}) {
    // Each mask gets its own file, since the umask acts only when a file is first made. The number
    // in the name is decimal: 022 gives "new18.db".
    const std::string path = dir.File("new" + std::to_string(mask) + ".db");
    // The umask belongs to the process, so it is put back before the first ASSERT can leave the
    // test.
    mode_t old = ::umask(mask);
    ShareModeFile file;
    bool created = file.Create(path);
    ::umask(old);
    ASSERT_TRUE(created);
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // For the mask 027 this is 0666 & ~027 = 0640: the group loses writing and others lose
    // everything.
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << "umask " << std::oct << mask;
  }
}

TEST(ShareModeFile, PositionedReadWriteSizeAndTruncate) {
  TempFolder dir;
  const std::string path = dir.File("blocks.db");
  ShareModeFile file;
  ASSERT_TRUE(file.Create(path));
  EXPECT_EQ(file.WriteAt(0, "0123456789", 10), 10);
  EXPECT_EQ(file.WriteAt(20, "XY", 2), 2);  // past the end: the gap reads as zeros
  // The write at 20 of 2 bytes sets the size: 20 + 2 = 22.
  EXPECT_EQ(file.Size(), 22);
  char buf[32] = {};
  EXPECT_EQ(file.ReadAt(4, buf, 3), 3);
  EXPECT_EQ(std::string(buf, 3), "456");
  // Bytes 8 and 9 are the last digits, 10 to 19 the gap, 20 and 21 the "XY": 2 + 10 + 2 = 14. The
  // string is built with its length because the zeros would end it early.
  EXPECT_EQ(file.ReadAt(8, buf, 14), 14);
  EXPECT_EQ(std::string(buf, 14), std::string("89") + std::string(10, '\0') + "XY");
  // Only 22 - 18 = 4 bytes are left. A start beyond the end gives 0, which is no error; errors
  // give -1.
  EXPECT_EQ(file.ReadAt(18, buf, 10), 4);  // short at the end of the file
  EXPECT_EQ(file.ReadAt(30, buf, 5), 0);
  EXPECT_TRUE(file.Truncate(5));
  EXPECT_EQ(file.Size(), 5);
  EXPECT_TRUE(file.Sync());
  file.Close();
  EXPECT_EQ(ReadText(path), "01234");

  ShareModeFile reader;
  ASSERT_TRUE(reader.Open(path, OpenMode::Read));
  // An open for reading refuses both ways of changing the file, and the contents stay as they
  // were.
  EXPECT_EQ(reader.WriteAt(0, "zz", 2), -1);
  EXPECT_FALSE(reader.Truncate(0));
  EXPECT_EQ(ReadText(path), "01234");

  ShareModeFile closed;
  EXPECT_EQ(closed.ReadAt(0, buf, 1), -1);
  EXPECT_EQ(closed.Size(), -1);
}

TEST(ShareModeFile, MovedFileKeepsItsLock) {
  TempFolder dir;
  const std::string path = dir.File("moved.db");
  WriteText(path, "x");
  ShareModeFile a;
  ASSERT_TRUE(a.Open(path, OpenMode::Update));
  ShareModeFile b(std::move(a));
  // The moved-from object must report itself closed, as it holds no file any more.
  EXPECT_FALSE(a.IsOpen());
  EXPECT_TRUE(b.IsOpen());
  ShareModeFile other;
  // Still refused, so the move carried the lock along instead of dropping and retaking it later.
  EXPECT_FALSE(other.Open(path, OpenMode::Read));
  ShareModeFile c;
  c = std::move(b);
  EXPECT_FALSE(other.Open(path, OpenMode::Read));
  // Closing the last owner alone frees the file; a and b are still in scope but have no hold on
  // it.
  c.Close();
  EXPECT_TRUE(other.Open(path, OpenMode::Read));
}

TEST(OpenWithRetries, MissingFileIsReportedAfterFiveLooks) {
  TempFolder dir;
  FakeClockScope clock;
  ShareModeFile file;
  EXPECT_EQ(OpenWithRetries(file, dir.File("none.db"), OpenMode::Read, 10), RetryResult::NotFound);
  // The 10 tries passed in are for a locked file; a missing one gets five waits of 200 ms, 1000 ms
  // in all. The fake clock counts them without real waiting.
  EXPECT_EQ(clock.TotalSlept(), 5u * 200u);
  EXPECT_EQ(clock.SleepCalls(), 5);
}

TEST(OpenWithRetries, LockedFileIsRefusedAfterAllTriesAndTheCursorIsRestored) {
  TempFolder dir;
  const std::string path = dir.File("locked.db");
  WriteText(path, "x");
  ShareModeFile holder;
  ASSERT_TRUE(holder.Open(path, OpenMode::Update));
  std::vector<bool> cursor;
  // The hook keeps a reference to the local vector, so it has to be taken out again before the
  // test ends.
  SetWaitCursorHook([&](bool busy) { cursor.push_back(busy); });
  {
    FakeClockScope clock;
    ShareModeFile file;
    EXPECT_EQ(OpenWithRetries(file, path, OpenMode::Read, 10), RetryResult::Refused);
    // Each of the 10 tries costs 500 ms, the last one included: 5000 ms.
    EXPECT_EQ(clock.TotalSlept(), 10u * 500u);
  }
  SetWaitCursorHook(nullptr);
  // One true and one false for the whole call: the cursor changes around the loop, not at every
  // try.
  EXPECT_EQ(cursor, (std::vector<bool>{true, false}));
  EXPECT_EQ(WaitCursorDepth(), 0);
}

TEST(OpenWithRetries, OpensOnceTheOtherOpenEnds) {
  TempFolder dir;
  const std::string path = dir.File("busy.db");
  WriteText(path, "x");
  ShareModeFile holder;
  ASSERT_TRUE(holder.Open(path, OpenMode::Read));
  uint32_t now = 0;
  // The sleep hook drives everything: it moves the time on and closes the holder at the third
  // call, so the outcome does not hang on real timing.
  int sleeps = 0;
  // The holder lets go during the third wait.
  SetClockHooks([&] { return now; },
                [&](uint32_t ms) {
                  now += ms;
                  if (++sleeps == 3) holder.Close();
                });
  ShareModeFile file;
  RetryResult result = OpenWithRetries(file, path, OpenMode::Update, 10);
  // Both hooks refer to locals of this test, so they are cleared before anything else can use the
  // clock.
  SetClockHooks(nullptr, nullptr);
  EXPECT_EQ(result, RetryResult::Opened);
  EXPECT_EQ(sleeps, 3);
  // Three waits of 500 ms, then the next try succeeds at once.
  EXPECT_EQ(now, 1500u);
  EXPECT_TRUE(file.IsOpen());
}

// A file this user may not open so is refused at once, told from one that
// another open holds: no wait can change a permission.
TEST(OpenWithRetries, AFileTheUserMayNotOpenIsDeniedWithoutWaiting) {
  // mkdtemp makes the folder for its owner alone, so it is opened to others first. Otherwise the
  // child, running as another user, could not even reach the file.
  TempFolder dir;
  ::chmod(dir.Path().c_str(), 0755);
  const std::string path = dir.File("theirs.db");
  WriteText(path, "x");
  ::chmod(path.c_str(), 0444);
  // The folder argument need not exist here, as only the change of user matters. The findings come
  // back as text because a failed expectation in the child would not reach the parent's test
  // result.
  const std::string said = platform_test::RunUnableToWrite(dir.File("unused"), [&] {
    FakeClockScope clock;
    ShareModeFile file;
    const RetryResult result = OpenWithRetries(file, path, OpenMode::Update, 10);
    return std::string(result == RetryResult::Denied ? "denied" : "not denied") + " " +
           (file.LastError() == OpenError::Denied ? "as denied" : "as other") + " after " +
           std::to_string(clock.TotalSlept()) + " ms";
  });
  EXPECT_EQ(said, "denied as denied after 0 ms");
}

// A file written in the place of another takes its mode and group, and for
// root its owner; a new file in a setgid folder takes the model's group
// access, in a folder without the bit nothing.
TEST(FileAccess, AFileTakesTheAccessOfTheOneItReplaces) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file another owner and group takes root";
  TempFolder dir;
  const std::string model = dir.File("index"), copy = dir.File("index.new");
  WriteText(model, "old");
  // The copy is created by root, so it can only get this owner and group by taking them from the
  // model.
  ASSERT_EQ(::chown(model.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(model.c_str(), 0660), 0);
  ShareModeFile m, c;
  ASSERT_TRUE(m.Open(model, OpenMode::Read));
  ASSERT_TRUE(c.Create(copy));
  // Access is passed between open descriptors, so both files must be open first. m stays open as
  // the model for the second half.
  ASSERT_TRUE(TakeAccessOf(c.Fd(), m.Fd()));
  struct stat st;
  ASSERT_EQ(::stat(copy.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0660u);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);

  const std::string shared = dir.File("shared"), plain = dir.File("plain");
  ::mkdir(shared.c_str(), 0775);
  ::mkdir(plain.c_str(), 0775);
  ::chmod(shared.c_str(), 02775);
  for (const std::string& folder : {shared, plain}) {
    SCOPED_TRACE(folder);
    ShareModeFile made;
    ::umask(022);
    ASSERT_TRUE(made.Create(folder + "/-0.KDW"));
    ::umask(022);
    ASSERT_TRUE(TakeGroupAccessOf(made.Fd(), folder, m.Fd()));
    ASSERT_EQ(::stat((folder + "/-0.KDW").c_str(), &st), 0);
    // Under the umask 022 the new file starts as 0644. In the setgid folder the model's 0660 adds
    // writing for the group, giving 0664, while reading for others stays.
    EXPECT_EQ(st.st_mode & 0777, folder == shared ? 0664u : 0644u);
  }
}

TEST(FileHelpers, ExistsAndDelete) {
  TempFolder dir;
  const std::string path = dir.File("a.db");
  EXPECT_FALSE(FileExists(path));
  EXPECT_FALSE(FileExists(dir.Path()));
  EXPECT_FALSE(DeleteFile(path));
  WriteText(path, "a");
  EXPECT_TRUE(FileExists(path));
  {
    ShareModeFile holder;
    ASSERT_TRUE(holder.Open(path, OpenMode::Read));
    // An open for reading is enough to block the deletion, although the system itself would allow
    // it.
    EXPECT_FALSE(DeleteFile(path));  // held by another open
    EXPECT_TRUE(FileExists(path));
  }
  EXPECT_TRUE(DeleteFile(path));
  EXPECT_FALSE(FileExists(path));
}

TEST(FileHelpers, CopyFile) {
  TempFolder dir;
  const std::string from = dir.File("from.db");
  const std::string to = dir.File("to.db");
  std::string big(200000, '\0');
  // 7 and 256 share no factor, so the bytes run through all 256 values, zeros included; a copy
  // that treats the data as text would show.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  WriteText(from, big);
  EXPECT_TRUE(CopyFile(from, to, true));
  EXPECT_EQ(ReadText(to), big);

  WriteText(from, "short");
  // The last argument true means fail if the target exists.
  EXPECT_FALSE(CopyFile(from, to, true));  // target exists
  EXPECT_EQ(ReadText(to), big);
  EXPECT_TRUE(CopyFile(from, to, false));  // replaced, not left longer
  EXPECT_EQ(ReadText(to), "short");

  {
    ShareModeFile target;
    // Replacing needs the target to itself, so even a reader on it stops the copy.
    ASSERT_TRUE(target.Open(to, OpenMode::Read));
    WriteText(from, "other");
    EXPECT_FALSE(CopyFile(from, to, false));
    EXPECT_EQ(ReadText(to), "short");
  }
  {
    ShareModeFile source;
    // The copy has to read its source, which an update by someone else forbids.
    ASSERT_TRUE(source.Open(from, OpenMode::Update));
    EXPECT_FALSE(CopyFile(from, dir.File("third.db"), false));
  }
  // Emptying the target would destroy the source here, so the same path twice is refused.
  EXPECT_FALSE(CopyFile(from, from, false));
  EXPECT_EQ(ReadText(from), "other");
  EXPECT_FALSE(CopyFile(dir.File("missing.db"), dir.File("x.db"), false));
  // A failed copy leaves no empty target behind.
  EXPECT_FALSE(FileExists(dir.File("x.db")));
}

TEST(FileHelpers, RenameFile) {
  TempFolder dir;
  const std::string a = dir.File("a.db");
  const std::string b = dir.File("b.db");
  WriteText(a, "A");
  WriteText(b, "B");
  // The system's rename would silently replace b, so RenameFile has to refuse by itself.
  EXPECT_FALSE(RenameFile(a, b));  // target exists
  EXPECT_EQ(ReadText(b), "B");
  EXPECT_TRUE(DeleteFile(b));
  {
    ShareModeFile holder;
    ASSERT_TRUE(holder.Open(a, OpenMode::Read));
    EXPECT_FALSE(RenameFile(a, b));
  }
  EXPECT_TRUE(RenameFile(a, b));
  EXPECT_FALSE(FileExists(a));
  EXPECT_EQ(ReadText(b), "A");
}

TEST(FileHelpers, CommitFileReplacesTheTargetInOneStep) {
  TempFolder dir;
  const std::string finished = dir.File("index.new");
  const std::string target = dir.File("index.db");
  WriteText(target, "old");
  WriteText(finished, "new");
  // A holder of the old file keeps it; opens from then on get the new one.
  ShareModeFile holder;
  // Unlike DeleteFile and RenameFile, CommitFile goes through even while the target is held for
  // update.
  ASSERT_TRUE(holder.Open(target, OpenMode::Update));
  EXPECT_TRUE(CommitFile(finished, target));
  EXPECT_FALSE(FileExists(finished));
  char old[4] = {};
  // The holder's descriptor still leads to the old file, which lives on without a name until it is
  // closed.
  EXPECT_EQ(holder.ReadAt(0, old, 3), 3);
  EXPECT_EQ(std::string(old), "old");
  ShareModeFile after;
  ASSERT_TRUE(after.Open(target, OpenMode::Update)) << "the new file is not held by the old file's holder";
  char now[4] = {};
  EXPECT_EQ(after.ReadAt(0, now, 3), 3);
  EXPECT_EQ(std::string(now), "new");

  // A missing file cannot be synced nor committed; the target stays.
  EXPECT_FALSE(SyncFile(dir.File("missing")));
  EXPECT_FALSE(CommitFile(dir.File("missing"), target));
  EXPECT_EQ(ReadText(target), "new");
  EXPECT_TRUE(SyncFile(target));
  // The argument is a file's path, but its folder is synced: the new name of a replaced file is
  // stored there, not in the file.
  EXPECT_TRUE(SyncFolderOf(target));
  EXPECT_FALSE(SyncFolderOf(dir.File("no-folder/x")));
}
