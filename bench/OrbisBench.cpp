// The engine in quick update and quick read mode over 100 000 records
// (save in random order, find by key, ordered walk, delete), beside the
// same workload on SQLite. Both run without syncing to disk: the engine
// never syncs, so SQLite runs with synchronous=OFF, each phase in one
// transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BTree.h"
#include "Handles.h"
#include "OrbisFiles.h"

namespace {

// Times four phases (save, find, walk, delete) on the engine and on SQLite with the same keys and
// values. Folder, Keys, OrbisFilled and SqliteFilled build their result at the first call and
// return that same one afterwards, so the phases share one scratch folder, one key order and one
// filled file per store. Find and walk open the filled file itself, delete empties a copy of it,
// and save writes a file of its own. A record that cannot be saved or found, or a walk with the
// wrong count, aborts the process instead of giving a time. main runs the phases and then removes
// the folder.
constexpr int kRecords = 100000;
constexpr int kValueBytes = 40;
constexpr int16_t kBlockSize = 2048;
constexpr int16_t kBuffers = 18;  // the most leaf slots a file gets (20)

std::string Folder() {
  static std::string folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "orbis-bench-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so it needs a writable, null-terminated copy of the
    // pattern.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    return std::string(::mkdtemp(buffer.data()));
  }();
  return folder;
}

// Keys "00000000".."00099999" in a fixed random order.
const std::vector<std::string>& Keys() {
  static std::vector<std::string> keys = [] {
    std::vector<std::string> k;
    for (int i = 0; i < kRecords; ++i) {
      char id[16];
      // The numbers run 3, 10, 17 up to 99999 * 7 + 3 = 699996. They are distinct, and the zero
      // padding to eight digits makes text order equal number order.
      std::snprintf(id, sizeof id, "%08d", i * 7 + 3);
      k.push_back(id);
    }
    // The fixed seed gives the same order on each call of a run, and both stores take their keys
    // in it.
    std::shuffle(k.begin(), k.end(), std::mt19937(42));
    return k;
  }();
  return keys;
}

std::vector<uint8_t> Value(int i) {
  std::vector<uint8_t> v(kValueBytes);
  // The bytes count up from i * 31 and wrap at 256: record 10 starts at 310 - 256 = 54, then 55,
  // 56 and so on.
  for (int j = 0; j < kValueBytes; ++j) v[j] = static_cast<uint8_t>(i * 31 + j);
  return v;
}

// ---- Orbis ----

// Class ID "BN" (2) and object ID of 8: record = length, IDs, value.
std::vector<uint8_t> OrbisRecord(const std::string& key, int i) {
  // 2 + 2 + 8 + 40 = 52 bytes: length at offset 0, class ID at 2, key at 4, value at 12. The key
  // is copied without its terminator, so it has to be exactly eight characters long.
  std::vector<uint8_t> rec(2 + 2 + 8 + kValueBytes);
  orbis::PutI16(rec.data(), static_cast<int16_t>(rec.size()));
  std::memcpy(rec.data() + 2, "BN", 2);
  std::memcpy(rec.data() + 4, key.data(), 8);
  std::vector<uint8_t> v = Value(i);
  std::memcpy(rec.data() + 12, v.data(), v.size());
  return rec;
}

int16_t OrbisContext(const std::string& path) {
  // The 2 and the 8 are the ID widths that OrbisRecord lays out; a change to one needs the same
  // change to the other.
  return orbis::CreateFileContext(-1, path.c_str(), kBlockSize, 0, 1, 2, 8, kBuffers, 0, false);
}

void OrbisFill(int16_t db) {
  oxcreatefile(db);
  oxbeginquickupdate(db);
  const auto& keys = Keys();
  for (int i = 0; i < kRecords; ++i) {
    // Key i goes with Value(i), the same pairing SqliteFill uses, so both stores hold equal data.
    std::vector<uint8_t> rec = OrbisRecord(keys[i], i);
    if (oxsaverec(db, rec.data()) != 0) std::abort();
  }
  oxendquick(db);
}

const std::string& OrbisFilled() {
  static std::string path = [] {
    std::string p = Folder() + "/filled.db";
    int16_t db = OrbisContext(p);
    OrbisFill(db);
    // Closed before the path is handed out, because the phases open the file again through
    // contexts of their own.
    oxclosedatabase(db);
    return p;
  }();
  return path;
}

void BM_Orbis_Save(benchmark::State& state) {
  std::string path = Folder() + "/save.db";
  for (auto _ : state) {
    int16_t db = OrbisContext(path);
    OrbisFill(db);
    oxclosedatabase(db);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_Orbis_Find(benchmark::State& state) {
  int16_t db = OrbisContext(OrbisFilled());
  oxbeginquickread(db);
  const auto& keys = Keys();
  // Looks the keys up in the reverse of the order they were saved in. The copy is made before the
  // loop and is not timed.
  std::vector<std::string> order(keys.rbegin(), keys.rend());
  for (auto _ : state) {
    for (const std::string& key : order) {
      uint8_t* rec = oxfindrec(db, "BN", key.c_str(), 0);
      if (!rec) std::abort();
      // The caller owns each record returned and has to free it, or every pass would leak 100 000
      // buffers.
      orbis::FreeRecordBuffer(rec);
    }
  }
  oxendquick(db);
  oxclosedatabase(db);
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_Orbis_Walk(benchmark::State& state) {
  int16_t db = OrbisContext(OrbisFilled());
  oxbeginquickread(db);
  for (auto _ : state) {
    int n = 0;
    // The position of the walk is kept by the database handle: rec is already freed when oxnextrec
    // is called, and it is not passed on.
    for (uint8_t* rec = oxfirstrec(db); rec; rec = oxnextrec(db, nullptr)) {
      benchmark::DoNotOptimize(rec[5]);
      orbis::FreeRecordBuffer(rec);
      ++n;
    }
    // A null record ends the loop whatever its cause, so the count is what tells a full walk from
    // one that stopped early.
    if (n != kRecords) std::abort();
  }
  oxendquick(db);
  oxclosedatabase(db);
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_Orbis_Delete(benchmark::State& state) {
  std::string path = Folder() + "/delete.db";
  const auto& keys = Keys();
  for (auto _ : state) {
    state.PauseTiming();
    // Each pass empties the file, so it starts from a fresh copy, made with the clock stopped. The
    // first pass may also build the filled file here, equally untimed.
    std::filesystem::copy_file(OrbisFilled(), path, std::filesystem::copy_options::overwrite_existing);
    int16_t db = OrbisContext(path);
    state.ResumeTiming();
    oxbeginquickupdate(db);
    for (const std::string& key : keys) {
      if (oxdeleterec(db, "BN", key.c_str()) != 0) std::abort();
    }
    oxendquick(db);
    oxclosedatabase(db);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

// ---- SQLite ----

sqlite3* SqliteOpen(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) std::abort();
  // SQLite keeps this setting per connection and not in the file, so it is set at each open.
  sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
  return db;
}

void SqliteFill(const std::string& path) {
  // Without this a second pass would meet the table of the first. Removing a file that does not
  // exist is no error.
  std::filesystem::remove(path);
  sqlite3* db = SqliteOpen(path);
  // WITHOUT ROWID keeps the value in the primary key's own tree, so a find by key needs no second
  // lookup through a row number.
  sqlite3_exec(db, "CREATE TABLE r (k TEXT PRIMARY KEY, v BLOB) WITHOUT ROWID", nullptr, nullptr, nullptr);
  // Without an explicit transaction each insert would commit by itself.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO r VALUES (?, ?)", -1, &insert, nullptr);
  const auto& keys = Keys();
  for (int i = 0; i < kRecords; ++i) {
    std::vector<uint8_t> v = Value(i);
    // SQLITE_STATIC makes SQLite keep the pointer without copying. That holds for the keys, which
    // live until the process ends; the value dies with this pass of the loop, hence
    // SQLITE_TRANSIENT below.
    sqlite3_bind_text(insert, 1, keys[i].c_str(), 8, SQLITE_STATIC);
    sqlite3_bind_blob(insert, 2, v.data(), kValueBytes, SQLITE_TRANSIENT);
    if (sqlite3_step(insert) != SQLITE_DONE) std::abort();
    // A statement has to be reset after a step before new values can be bound to it.
    sqlite3_reset(insert);
  }
  // Finalized before the close, because sqlite3_close refuses a connection that still has open
  // statements.
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

const std::string& SqliteFilled() {
  static std::string path = [] {
    std::string p = Folder() + "/filled.sqlite";
    SqliteFill(p);
    return p;
  }();
  return path;
}

void BM_Sqlite_Save(benchmark::State& state) {
  std::string path = Folder() + "/save.sqlite";
  for (auto _ : state) SqliteFill(path);
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_Sqlite_Find(benchmark::State& state) {
  sqlite3* db = SqliteOpen(SqliteFilled());
  sqlite3_stmt* select;
  sqlite3_prepare_v2(db, "SELECT k, v FROM r WHERE k = ?", -1, &select, nullptr);
  const auto& keys = Keys();
  std::vector<std::string> order(keys.rbegin(), keys.rend());
  // One transaction around all passes spares each lookup from taking and releasing the file lock.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  for (auto _ : state) {
    for (const std::string& key : order) {
      sqlite3_bind_text(select, 1, key.c_str(), 8, SQLITE_STATIC);
      if (sqlite3_step(select) != SQLITE_ROW) std::abort();
      // Result columns count from 0, so 1 is v, while the bound parameters count from 1.
      benchmark::DoNotOptimize(sqlite3_column_blob(select, 1));
      sqlite3_reset(select);
    }
  }
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_finalize(select);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_Sqlite_Walk(benchmark::State& state) {
  sqlite3* db = SqliteOpen(SqliteFilled());
  sqlite3_stmt* select;
  sqlite3_prepare_v2(db, "SELECT k, v FROM r ORDER BY k", -1, &select, nullptr);
  for (auto _ : state) {
    int n = 0;
    while (sqlite3_step(select) == SQLITE_ROW) {
      benchmark::DoNotOptimize(sqlite3_column_blob(select, 1));
      ++n;
    }
    // Rewinds the statement so that the next pass starts again at the first key.
    sqlite3_reset(select);
    if (n != kRecords) std::abort();
  }
  sqlite3_finalize(select);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_Sqlite_Delete(benchmark::State& state) {
  std::string path = Folder() + "/delete.sqlite";
  const auto& keys = Keys();
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::copy_file(SqliteFilled(), path, std::filesystem::copy_options::overwrite_existing);
    state.ResumeTiming();
    sqlite3* db = SqliteOpen(path);
    sqlite3_stmt* remove;
    sqlite3_prepare_v2(db, "DELETE FROM r WHERE k = ?", -1, &remove, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const std::string& key : keys) {
      // Binding without a copy is enough here too, since keys refers to the static list.
      sqlite3_bind_text(remove, 1, key.c_str(), 8, SQLITE_STATIC);
      if (sqlite3_step(remove) != SQLITE_DONE) std::abort();
      sqlite3_reset(remove);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(remove);
    sqlite3_close(db);
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

}  // namespace

// Registered in pairs, so the report shows each phase of the engine directly above the same phase
// of SQLite.
BENCHMARK(BM_Orbis_Save)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite_Save)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Orbis_Find)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite_Find)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Orbis_Walk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite_Walk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Orbis_Delete)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sqlite_Delete)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Keys();  // built once here, so that no phase times the making of its keys
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  // Runs after all benchmarks, as the filled files are shared between them. With the error code
  // passed in, a failed removal does not throw.
  std::filesystem::remove_all(Folder(), ec);
  return 0;
}
