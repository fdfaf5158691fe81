/*
 * Runs KeyValueStore against real SQLite files in temporary folders. The usual path is to fill a
 * store in an inner scope, let its destructor save, damage or query the closed file with plain
 * file calls or raw SQL, then reopen the store and check its values, the files left in the folder
 * and the log. The place where a scope ends therefore matters as much as the calls inside it. The
 * fault hook, the log and the wall-clock source are shared by the whole process, so a test that
 * installs a hook or clock capturing its own locals removes it before those locals die.
 */
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/testing/TempFolder.h"
#include "engine/util/WallClock.h"

using engine::KeyValueStore;
using engine::Log;
using engine::LogLevel;
using engine::testing::TempFolder;
namespace fs = std::filesystem;

namespace {

// Returns the file's exact bytes, for comparing a database before and after a store has handled
// it. A file that cannot be opened gives an empty string, not an error.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Writes SQL straight into a store's file, as an older build or a damaged
// disk might have left it.
void RawSql(const fs::path& db, const char* sql) {
  // sqlite3_open creates a missing file, which the foreign-schema cases rely on to build a
  // database from nothing. A failed ASSERT leaves this helper only; the calling test goes on.
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(handle, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(handle);
}

// Adds one for each recent entry that has exactly this level and contains the fragment. Tests call
// Log::Clear first, so that messages from opening a store are not counted.
std::size_t LogCount(std::string_view fragment, LogLevel level) {
  std::size_t n = 0;
  for (const auto& entry : Log::Recent())
    n += entry.level == level && entry.text.find(fragment) != std::string::npos;
  return n;
}

// Zero-pads to four digits, so 7 becomes "row0007" and keys up to 9999 have one width and sort in
// numeric order.
std::string fmt(int i) {
  char key[16];
  std::snprintf(key, sizeof key, "row%04d", i);
  return key;
}

// Finds databases a salvage renamed, by the ".corrupt-" in their names. The -wal and -shm side
// files are left out so that one moved database counts once.
std::vector<fs::path> MovedAside(const fs::path& folder) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos &&
        !entry.path().string().ends_with("-wal") && !entry.path().string().ends_with("-shm"))
      out.push_back(entry.path());
  return out;
}

}  // namespace

// Covers the extremes of each type, keys and values with awkward bytes, and changes left for the
// destructor. Both the deletion of "gone" and the write of "unsaved" come after the explicit Save,
// so only the save at close can put them on disk.
TEST(KeyValueStore, ValuesSurviveReopening) {
  TempFolder dir;
  // The explicit length of 4 keeps the bytes after the embedded NUL; without it the key would be
  // just "a". The last byte, 0xff, is not valid UTF-8 either, so keys must be handled as counted
  // bytes.
  const std::string binary("a\0b\xff", 4);
  const std::string injection = "x'); DROP TABLE prefs; --";
  {
    KeyValueStore store(dir.path());
    ASSERT_TRUE(store.isPersistent());
    store.SetInt("max", std::numeric_limits<std::int32_t>::max());
    store.SetInt("min", std::numeric_limits<std::int32_t>::min());
    store.SetFloat("tenth", 0.1f);
    store.SetFloat("inf", -std::numeric_limits<float>::infinity());
    store.SetString("name", "Ünïcödé 名前 😀");
    store.SetString("empty", "");
    store.SetString(binary, injection);
    store.SetString("gone", "soon");
    ASSERT_TRUE(store.Save());
    store.DeleteKey("gone");
    store.SetInt("unsaved", 7);  // left for the destructor to save
  }
  KeyValueStore store(dir.path());
  EXPECT_EQ(store.GetInt("max"), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(store.GetInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store.GetFloat("tenth"), 0.1f);
  EXPECT_EQ(store.GetFloat("inf"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(store.GetString("name"), "Ünïcödé 名前 😀");
  // HasKey together with a non-empty default tells a stored empty string from a missing key.
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_EQ(store.GetString("empty", "default"), "");
  EXPECT_EQ(store.GetString(binary), injection);
  EXPECT_FALSE(store.HasKey("gone"));
  EXPECT_EQ(store.GetInt("unsaved"), 7);
  EXPECT_FALSE(store.hasUnsavedChanges());
}

// A key holds one type; reading it as another gives the caller's default.
TEST(KeyValueStore, TypeRuleHoldsBeforeAndAfterReopening) {
  TempFolder dir;
  {
    KeyValueStore store(dir.path());
    store.SetInt("i", 5);
    store.SetFloat("f", 2.5f);
    // Digits in a string key: a numeric conversion anywhere on the way to disk and back would make
    // GetInt("s") give 12 instead of the default.
    store.SetString("s", "12");
    store.SetInt("changed", 1);
    store.SetString("changed", "now text");
    store.Save();
  }
  KeyValueStore store(dir.path());
  for (const char* key : {"i", "f", "s", "changed"}) EXPECT_TRUE(store.HasKey(key)) << key;
  EXPECT_EQ(store.GetInt("i", -1), 5);
  EXPECT_EQ(store.GetFloat("i", -1), -1);
  EXPECT_EQ(store.GetString("i", "d"), "d");
  EXPECT_EQ(store.GetFloat("f", -1), 2.5f);
  EXPECT_EQ(store.GetInt("f", -1), -1);
  EXPECT_EQ(store.GetString("s", "d"), "12");
  EXPECT_EQ(store.GetInt("s", -1), -1);
  EXPECT_EQ(store.GetInt("changed", -1), -1);
  EXPECT_EQ(store.GetString("changed"), "now text");
}

TEST(KeyValueStore, NanIsRefusedAndTheOldValueKept) {
  TempFolder dir;
  KeyValueStore store(dir.path());
  store.SetFloat("speed", 1.5f);
  store.SetFloat("speed", std::nanf(""));
  EXPECT_EQ(store.GetFloat("speed"), 1.5f);
  EXPECT_TRUE(Log::Contains("refused NaN", LogLevel::Error));
  EXPECT_TRUE(store.Save());
}

// The wipe must remove stored rows and not just the keys in memory, and it must not undo writes
// made after it but before the same Save.
TEST(KeyValueStore, DeleteAllExceptKeepsExactlyTheListedKeys) {
  TempFolder dir;
  {
    KeyValueStore store(dir.path());
    store.SetInt("coins", 10);
    store.SetString("language", "fr");
    store.SetFloat("volume", 0.5f);
    store.SetString("token", "secret");
    store.Save();
  }
  // A row this build cannot read must not survive a log-out wipe either.
  RawSql(dir / KeyValueStore::FileName,
         "INSERT INTO prefs(key, type, value) VALUES('legacy', 'blob', x'00')");
  {
    KeyValueStore store(dir.path());
    // "never-set" is listed but has no value; keeping it must not create it.
    store.DeleteAllExcept({"language", "volume", "never-set"});
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_FALSE(store.HasKey("never-set"));
    store.SetInt("afterwards", 1);
    ASSERT_TRUE(store.Save());
  }
  // The rows are read with plain SQL because the store skips a row it cannot read:
  // HasKey("legacy") would be false even if the row had survived the wipe.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / KeyValueStore::FileName).c_str(), &db), SQLITE_OK);
  std::vector<std::string> keys;
  sqlite3_exec(
      db, "SELECT key FROM prefs ORDER BY key",
      [](void* out, int, char** values, char**) {
        // Returning 0 tells sqlite3_exec to go on to the next row; another value would stop the
        // query.
        static_cast<std::vector<std::string>*>(out)->push_back(values[0]);
        return 0;
      },
      &keys, nullptr);
  sqlite3_close(db);
  EXPECT_EQ(keys, (std::vector<std::string>{"afterwards", "language", "volume"}));

  KeyValueStore store(dir.path());
  EXPECT_EQ(store.GetString("language"), "fr");
  EXPECT_EQ(store.GetFloat("volume"), 0.5f);
}

// The clearing and the new value of "b" go out in one Save, so the old rows must be deleted before
// "b" is written. In the other order "b" would be lost too.
TEST(KeyValueStore, DeleteAllThenWritesSavesOnlyTheNewKeys) {
  TempFolder dir;
  {
    KeyValueStore store(dir.path());
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.Save();
    store.DeleteAll();
    store.SetInt("b", 3);
    store.Save();
  }
  KeyValueStore store(dir.path());
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(store.GetInt("b"), 3);
}

TEST(KeyValueStore, UnreadableRowsAreSkippedAndLeftInTheFile) {
  TempFolder dir;
  { KeyValueStore(dir.path()).SetInt("good", 1); }
  // Three ways for a row to be unreadable: text under type int, a number outside the 32-bit range
  // (4294967296 is 2^32, which plain truncation would turn into 0), and a type name the store does
  // not know.
  RawSql(dir / KeyValueStore::FileName,
         "INSERT INTO prefs(key, type, value) VALUES"
         "('text-as-int', 'int', 'abc'), ('too-big', 'int', 4294967296), ('odd', 'uuid', 'x')");
  Log::Clear();
  {
    KeyValueStore store(dir.path());
    EXPECT_EQ(store.GetInt("good"), 1);
    for (const char* key : {"text-as-int", "too-big", "odd"}) {
      EXPECT_FALSE(store.HasKey(key)) << key;
      EXPECT_TRUE(Log::Contains(std::string("Skipping stored \"") + key, LogLevel::Error)) << key;
    }
    store.SetInt("good", 2);
    ASSERT_TRUE(store.Save());
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / KeyValueStore::FileName).c_str(), &db), SQLITE_OK);
  int rows = 0;
  sqlite3_exec(
      db, "SELECT count(*) FROM prefs",
      [](void* out, int, char** v, char**) { return *static_cast<int*>(out) = std::atoi(v[0]), 0; },
      &rows, nullptr);
  sqlite3_close(db);
  // "good" plus the three skipped rows: the Save changed one row and did not rewrite the table
  // from what was in memory.
  EXPECT_EQ(rows, 4);
}

// Damaged files of several kinds: each is kept under a new name and the
// game goes on with a fresh, working store.
TEST(KeyValueStore, DamagedDatabaseIsMovedAsideAndAFreshStoreWorks) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& db)> damage;
  };
  const Case cases[] = {
      {"garbage", [](const fs::path& db) { std::ofstream(db) << "this is not a database"; }},
      {"overwritten pages",
       [](const fs::path& db) {
         {
           KeyValueStore store(db.parent_path());
           // Enough rows to fill several pages, so that the overwrite below lands on pages in use.
           for (int i = 0; i < 2000; ++i) store.SetString("k" + std::to_string(i), "v");
         }
         // Moves everything from the WAL into the main file and empties the WAL. Otherwise SQLite
         // could read intact pages from the WAL and never see the damage.
         RawSql(db, "PRAGMA wal_checkpoint(TRUNCATE)");
         std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
         // With 4096-byte pages, the 8192 bytes from offset 4196 cover most of page 2, all of page
         // 3 and the first 100 bytes of page 4. Page 1 with the file header stays whole, so the
         // file still looks like a database when opened.
         f.seekp(4096 + 100);
         f << std::string(8192, '\x5a');
       }},
      {"foreign schema",
       [](const fs::path& db) { RawSql(db, "CREATE TABLE prefs(id INTEGER PRIMARY KEY)"); }},
  };
  // Quiets the expected errors on stderr; the entries are still recorded, and Log::Contains finds
  // them below.
  Log::SetStderrEnabled(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    fs::path db = dir / KeyValueStore::FileName;
    c.damage(db);
    std::string before = ReadAll(db);
    Log::Clear();
    {
      KeyValueStore store(dir.path());
      ASSERT_TRUE(store.isPersistent());
      EXPECT_TRUE(Log::Contains("Moved unreadable database aside", LogLevel::Error));
      EXPECT_TRUE(Log::Contains("Salvaged the damaged database: kept ", LogLevel::Error));
      store.SetInt("fresh", 1);
      EXPECT_TRUE(store.Save());
    }
    auto aside = MovedAside(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    // Compared inside EXPECT_TRUE, so a failure prints the short message and not two whole binary
    // files.
    EXPECT_TRUE(ReadAll(aside[0]) == before) << "moved file differs";
    EXPECT_EQ(KeyValueStore(dir.path()).GetInt("fresh"), 1);
  }
}

// One bad leaf page among a dozen: every row that a direct look-up still
// finds in the damaged file is copied into the fresh store (and the keys
// the table's inner pages repeat, which a look-up may miss).
TEST(KeyValueStore, DamagedDatabaseKeepsEveryRowThatStillReads) {
  TempFolder dir;
  fs::path db = dir / KeyValueStore::FileName;
  std::vector<std::string> keys = {"AllLevels", "PrivacyPolicyAgreed", "TotalMoney"};
  for (int i = 0; i < 724; ++i) keys.push_back(fmt(i));
  {
    KeyValueStore store(dir.path());
    for (const auto& key : keys) store.SetString(key, "value of " + key + std::string(20, '.'));
  }
  {
    std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(4096 * 5);  // page 6: a leaf of the table, past its root
    // Sixteen zero bytes cover the page's b-tree header, whose first byte gives the page type.
    // Zero is no valid type, so SQLite cannot read the rows on this page through the table.
    f << std::string(16, '\x00');
  }
  const std::string damaged = ReadAll(db);
  // With the copy present the lost rows would be filled in again, and the check below that some
  // rows are missing would fail.
  fs::remove(dir / KeyValueStore::LastGoodName);  // the salvage alone
  Log::SetStderrEnabled(false);
  Log::Clear();
  KeyValueStore store(dir.path());
  ASSERT_TRUE(store.isPersistent());

  auto aside = MovedAside(dir.path());
  ASSERT_EQ(aside.size(), 1u);
  ASSERT_TRUE(ReadAll(aside[0]) == damaged);
  sqlite3* raw = nullptr;
  // Opened read-only so that probing the moved file does not alter it.
  ASSERT_EQ(sqlite3_open_v2(aside[0].c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  std::size_t readable = 0, kept = 0;
  for (const auto& key : keys) {
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(raw, "SELECT value FROM prefs WHERE key = ?1", -1, &q, nullptr);
    sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    const bool reads = sqlite3_step(q) == SQLITE_ROW;
    sqlite3_finalize(q);
    readable += reads;
    // Checked in one direction only: the store may hold a key that the look-up misses, but not the
    // reverse.
    if (reads) EXPECT_TRUE(store.HasKey(key)) << key;
    kept += store.HasKey(key);
  }
  sqlite3_close(raw);
  EXPECT_LT(kept, keys.size()) << "the damage hit no row";
  // There are 3 + 724 = 727 keys, so more than 607 must still read. One broken leaf may cost fewer
  // than 120 rows; a larger loss means the damage hit more than intended.
  EXPECT_GT(readable, keys.size() - 120);
  for (const char* key : {"AllLevels", "PrivacyPolicyAgreed", "TotalMoney"})
    EXPECT_TRUE(store.HasKey(key)) << key;
  EXPECT_TRUE(Log::Contains("kept " + std::to_string(kept) + " rows, lost ", LogLevel::Error));
  // The first store is still open here, so the salvaged rows must already be on disk and cannot be
  // waiting for its destructor.
  EXPECT_EQ(KeyValueStore(dir.path()).GetString("AllLevels"), store.GetString("AllLevels"));
}

// A database that cannot be opened for a reason of its surroundings is
// never moved: the game reads what it can and writes nothing over it.
TEST(KeyValueStore, FileThatCannotBeOpenedIsLeftWhereItIs) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& db)> block;
  };
  const Case cases[] = {
      {"side file that cannot be opened",
       [](const fs::path& db) { fs::create_directories(db.string() + "-wal"); }},
      {"a folder in the way",
       [](const fs::path& db) {
         // The file has to go before a folder can take its name. The inner "x" makes that folder
         // non-empty.
         fs::remove(db);
         fs::create_directories(db / "x");
       }},
  };
  Log::SetStderrEnabled(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    fs::path db = dir / KeyValueStore::FileName;
    { KeyValueStore(dir.path()).SetInt("stars", 3); }
    c.block(db);
    // Only the side-file case still has a regular file to compare; for the folder case the byte
    // check at the end is skipped.
    const std::string before = fs::is_regular_file(db) ? ReadAll(db) : "";
    {
      KeyValueStore store(dir.path());
      EXPECT_FALSE(store.isPersistent());
      store.SetInt("stars", 1);
      EXPECT_FALSE(store.Save()) << "nothing is written over a file it could not read";
    }
    EXPECT_TRUE(MovedAside(dir.path()).empty());
    if (!before.empty()) EXPECT_TRUE(ReadAll(db) == before);
  }
}

// A folder that cannot be written (or a disk full at start): what is stored
// reads as before, nothing is moved, and new changes wait in memory.
TEST(KeyValueStore, UnwritableFolderOpensReadOnlyAndSavesOnceWritable) {
  TempFolder dir;
  {
    KeyValueStore store(dir.path());
    store.SetInt("PrivacyPolicyAgreed", 1);
    store.SetString("AllLevels", "1#3#40_2#0#0");
  }
  for (int refused : {SQLITE_READONLY, SQLITE_FULL}) {
    SCOPED_TRACE(refused);
    // Refuses each writable open with the given code while reading still works, which drives the
    // store into its read-only state.
    KeyValueStore::SetFaultHook([refused](KeyValueStore::FaultPoint p) {
      return p == KeyValueStore::FaultPoint::OpenWritable ? refused : SQLITE_OK;
    });
    Log::SetStderrEnabled(false);
    KeyValueStore store(dir.path());
    EXPECT_TRUE(store.isReadOnly());
    EXPECT_EQ(store.GetInt("PrivacyPolicyAgreed"), 1);
    EXPECT_EQ(store.GetString("AllLevels"), "1#3#40_2#0#0");
    // The refusal code doubles as the value, so the two rounds store different numbers and the
    // final check for SQLITE_FULL proves that the second round's save landed.
    store.SetInt("coins", refused);
    Log::Clear();
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(LogCount("Save failed", LogLevel::Error), 1u);
    EXPECT_TRUE(store.saveFailing());
    KeyValueStore::SetFaultHook({});
    // The same store object, opened read-only, must regain a writable connection inside Save; no
    // restart is needed.
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.saveFailing());
    EXPECT_TRUE(MovedAside(dir.path()).empty());
  }
  KeyValueStore reopened(dir.path());
  EXPECT_EQ(reopened.GetInt("coins"), SQLITE_FULL);
  EXPECT_EQ(reopened.GetString("AllLevels"), "1#3#40_2#0#0");
}

// A full disk: every commit fails, the changes stay in memory (said once per
// kind of failure) and are all written once space returns.
TEST(KeyValueStore, FullDiskKeepsChangesUntilSpaceReturns) {
  TempFolder dir;
  int commits = 0;
  bool full = true;
  // Captures locals by reference. The hook must stay until the inner store has closed, since
  // closing may commit too, and be removed before the test returns.
  KeyValueStore::SetFaultHook([&](KeyValueStore::FaultPoint p) {
    if (p != KeyValueStore::FaultPoint::Commit) return SQLITE_OK;
    ++commits;
    return full ? SQLITE_FULL : SQLITE_OK;
  });
  Log::SetStderrEnabled(false);
  {
    KeyValueStore store(dir.path());
    Log::Clear();
    for (int level = 1; level <= 3; ++level) {
      store.SetInt("level" + std::to_string(level), 3);
      EXPECT_FALSE(store.Save());
    }
    EXPECT_EQ(LogCount("Save failed (database or disk is full)", LogLevel::Error), 1u);
    EXPECT_TRUE(store.saveFailing());
    EXPECT_EQ(store.GetInt("level2"), 3);
    // The hook stays in place and merely stops failing. The one Save that follows must write all
    // three levels, including those whose own Saves failed.
    full = false;
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(Log::Contains("Saved again", LogLevel::Info));
  }
  KeyValueStore::SetFaultHook({});
  KeyValueStore reopened(dir.path());
  for (int level = 1; level <= 3; ++level)
    EXPECT_EQ(reopened.GetInt("level" + std::to_string(level)), 3) << level;
}

// The hook counts commits without failing any. Ending the inner batch takes the depth from 2 to 1
// and must not write; the outer one takes it to 0 and makes the single commit.
TEST(KeyValueStore, SavesInsideABatchMakeOneCommitAtItsEnd) {
  TempFolder dir;
  int commits = 0;
  KeyValueStore::SetFaultHook([&](KeyValueStore::FaultPoint p) {
    commits += p == KeyValueStore::FaultPoint::Commit;
    return SQLITE_OK;
  });
  KeyValueStore store(dir.path());
  {
    KeyValueStore::Batch outer(store);
    store.SetInt("stars", 3);
    // True here means held for the batch's commit, not yet on disk.
    EXPECT_TRUE(store.Save());
    {
      KeyValueStore::Batch inner(store);
      store.SetInt("unlock", 2);
      store.Save();
    }
    store.SetString("report", "queued");
    store.Save();
    EXPECT_EQ(commits, 0);
    EXPECT_TRUE(store.hasUnsavedChanges());
  }
  EXPECT_EQ(commits, 1);
  EXPECT_FALSE(store.hasUnsavedChanges());
  KeyValueStore::SetFaultHook({});
  KeyValueStore reopened(dir.path());
  EXPECT_EQ(reopened.GetInt("unlock"), 2);
  EXPECT_EQ(reopened.GetString("report"), "queued");
}

TEST(KeyValueStore, WithoutAnyDatabaseItKeepsValuesInMemory) {
  TempFolder dir;
  // A regular file where the store expects its folder: no database can be made below it, whatever
  // the user's permissions.
  std::ofstream(dir / "not-a-folder") << "x";
  KeyValueStore store(dir / "not-a-folder");
  EXPECT_FALSE(store.isPersistent());
  store.SetInt("coins", 3);
  EXPECT_EQ(store.GetInt("coins"), 3);
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(Log::Contains("in memory only", LogLevel::Error));
  EXPECT_TRUE(store.hasUnsavedChanges());
}

TEST(KeyValueStore, FailedSaveKeepsChangesForTheNextSave) {
  TempFolder dir;
  fs::path file = dir / KeyValueStore::FileName;
  KeyValueStore store(dir.path());
  // Leaves a pending clear and a pending write together. Both must outlast the failed Save, or the
  // retry would write an incomplete state.
  store.SetInt("a", 1);
  store.DeleteAll();
  store.SetInt("b", 2);

  // Another writer holds the database past the busy time-out.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and leave
  // the store free to save.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  Log::Clear();
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(Log::Contains("Save failed", LogLevel::Error));
  EXPECT_TRUE(store.hasUnsavedChanges());
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_TRUE(store.Save());
  KeyValueStore reopened(dir.path());
  EXPECT_FALSE(reopened.HasKey("a"));
  EXPECT_EQ(reopened.GetInt("b"), 2);
}

// A child saves "a", a long string and "b" together, over and over, and
// tells the parent the number of each save that returned; it is killed at
// varying points. The reopened store must hold one whole save, at least
// the last one acknowledged.
TEST(KeyValueStore, KillDuringSavesLeavesACompleteSave) {
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    TempFolder dir;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      Log::SetStderrEnabled(false);
      // Opened after the fork, because an SQLite connection must not be carried from a parent into
      // its child.
      KeyValueStore store(dir.path());
      for (std::int32_t i = 1; i < 1'000'000; ++i) {
        store.SetInt("a", i);
        // The string's length changes with every save: 49 gives 9800 x's and then "49", while 50
        // gives just "50". Saves thus differ in size, and the kill can fall at different stages of
        // writing.
        store.SetString(
            "s", std::string(static_cast<std::size_t>(i % 50) * 200, 'x') + std::to_string(i));
        store.SetInt("b", i);
        // _exit ends the child without running destructors or the test framework's exit code. Any
        // normal exit shows up in the parent as a failed WIFSIGNALED check.
        if (!store.Save()) _exit(2);
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
      }
      _exit(0);
    }
    // The parent must drop its own write end, or the draining read after the kill would never
    // reach end of file.
    close(fds[1]);
    std::int32_t acked = 0;
    // Rounds wait for 1, 14, 27 and so on up to 118 saves, then for up to 873 microseconds more,
    // which spreads the kills over the save cycle.
    const std::int32_t waitFor = 1 + round * 13;
    while (acked < waitFor && read(fds[0], &acked, sizeof acked) == sizeof acked) {
    }
    usleep(static_cast<useconds_t>(round * 97));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself: " << status;
    // Numbers the child sent before it died may still be in the pipe; the last of them is the true
    // last acknowledged save.
    for (std::int32_t n; read(fds[0], &n, sizeof n) == sizeof n;) acked = n;
    close(fds[0]);
    ASSERT_GE(acked, waitFor);

    KeyValueStore store(dir.path());
    ASSERT_TRUE(store.isPersistent());
    std::int32_t a = store.GetInt("a", -1);
    // The defaults differ, so two missing keys cannot pass as equal.
    EXPECT_EQ(store.GetInt("b", -2), a);
    // The second form is for multiples of 50, where the string has no x's before the number.
    EXPECT_TRUE(store.GetString("s").ends_with("x" + std::to_string(a)) ||
                store.GetString("s") == std::to_string(a));
    EXPECT_GE(a, acked);
    // The kill can fall after a commit but before its number is sent, so the file may be one save
    // ahead of the last acknowledgement, never more.
    EXPECT_LE(a, acked + 1);
  }
}

// SQLite reads a file whose header names a newer write format but refuses
// every write to it: such a store must not swallow the saves of a session.
TEST(KeyValueStore, NewerWriteFormatIsSalvagedAndSavesLandAgain) {
  TempFolder dir;
  fs::path db = dir / KeyValueStore::FileName;
  {
    KeyValueStore store(dir.path());
    store.SetInt("PrivacyPolicyAgreed", 1);
    store.SetString("AllLevels", "1#3#40_2#0#0");
  }
  {
    std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(18);
    // Byte 18 of an SQLite header is the write version, where 2 stands for WAL. A 3 makes the file
    // unwritable, while the read version in the next byte is untouched and the rows still read.
    f.put('\x03');
  }
  const std::string before = ReadAll(db);
  Log::SetStderrEnabled(false);
  {
    KeyValueStore store(dir.path());
    EXPECT_EQ(store.GetString("AllLevels"), "1#3#40_2#0#0");
    store.SetInt("coins", 120);
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.saveFailing());
  }
  auto aside = MovedAside(dir.path());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(ReadAll(aside[0]) == before) << "the original is kept as it was";
  KeyValueStore next(dir.path());
  EXPECT_EQ(next.GetInt("coins"), 120);
  EXPECT_EQ(next.GetInt("PrivacyPolicyAgreed"), 1);
  EXPECT_EQ(next.GetString("AllLevels"), "1#3#40_2#0#0");
}

// A store damaged past salvage comes back from the last good copy, made by
// the last close, with every row it had; the damaged file is kept aside.
TEST(KeyValueStore, BadlyDamagedStoreIsRestoredFromTheLastGoodCopy) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& db)> damage;
  };
  const Case cases[] = {
      {"truncated", [](const fs::path& db) { fs::resize_file(db, fs::file_size(db) / 3); }},
      {"scribbled header",
       [](const fs::path& db) {
         std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
         f << "scribbled over by something else";
       }},
      {"another file", [](const fs::path& db) { std::ofstream(db) << "\x89PNG\r\n\x1a\n..."; }},
      {"another schema",
       [](const fs::path& db) {
         // Leaves a sound database with no prefs table at all, so there is nothing to salvage and
         // every row has to come from the copy.
         fs::remove(db);
         RawSql(db, "CREATE TABLE users(id INTEGER PRIMARY KEY, name TEXT)");
       }},
  };
  Log::SetStderrEnabled(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    fs::path db = dir / KeyValueStore::FileName;
    {
      KeyValueStore store(dir.path());
      store.SetInt("PrivacyPolicyAgreed", 1);
      store.SetString("AllLevels", "1#3#40_2#2#20_3#0#0");
      for (int i = 0; i < 400; ++i) store.SetString(fmt(i), std::string(40, 'v'));
    }
    ASSERT_TRUE(fs::exists(dir / KeyValueStore::LastGoodName));
    c.damage(db);
    const std::string damaged = ReadAll(db);
    Log::Clear();
    {
      KeyValueStore store(dir.path());
      ASSERT_TRUE(store.isPersistent());
      EXPECT_TRUE(store.repairedAtOpen());
      EXPECT_EQ(store.GetInt("PrivacyPolicyAgreed"), 1);
      EXPECT_EQ(store.GetString("AllLevels"), "1#3#40_2#2#20_3#0#0");
      for (int i = 0; i < 400; ++i) ASSERT_TRUE(store.HasKey(fmt(i))) << fmt(i);
      EXPECT_TRUE(Log::Contains("rows from the last good copy of 20", LogLevel::Error));
      EXPECT_TRUE(Log::Contains(" UTC: ", LogLevel::Error)) << "says what was restored";
    }
    auto aside = MovedAside(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadAll(aside[0]) == damaged);
    KeyValueStore next(dir.path());
    // A second open must find a healthy file: the repair happens once and its result is saved, not
    // repeated at each start.
    EXPECT_FALSE(next.repairedAtOpen()) << "the restored rows were saved";
    EXPECT_EQ(next.GetString("AllLevels"), "1#3#40_2#2#20_3#0#0");
  }
}

// The copy follows play: made at the first save, again once a few minutes
// have passed, and at close; a damaged copy restores nothing and harms nothing.
TEST(KeyValueStore, LastGoodCopyIsRefreshedEveryFewMinutesOfSaving) {
  TempFolder dir;
  std::int64_t now = 1'800'000'000;
  // Refers to the local clock value, so moving `now` forward moves the store's time. It is reset
  // below, once the store that uses it has closed.
  engine::WallClock::SetSource([&] { return engine::WallClock::FromUnixSeconds(now); });
  // Reads one int straight from the copy, bypassing the store; -1 means the row or a readable copy
  // is missing.
  auto copied = [&](const char* key) {
    sqlite3* raw = nullptr;
    sqlite3_open_v2((dir / KeyValueStore::LastGoodName).c_str(), &raw, SQLITE_OPEN_READONLY,
                    nullptr);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(raw, "SELECT value FROM prefs WHERE key = ?1", -1, &q, nullptr);
    sqlite3_bind_text(q, 1, key, -1, SQLITE_TRANSIENT);
    const int value = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int(q, 0) : -1;
    sqlite3_finalize(q);
    sqlite3_close(raw);
    return value;
  };
  {
    KeyValueStore store(dir.path());
    store.SetInt("stars", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(copied("stars"), 1) << "the first save";
    now += 60;
    store.SetInt("stars", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(copied("stars"), 1) << "not at every save";
    // Now 60 + 180 = 240 seconds after the first copy, past the interval of 180; the save at 60
    // seconds was within it and left the copy alone.
    now += KeyValueStore::kCopyEverySeconds;
    store.SetInt("stars", 3);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(copied("stars"), 3);
    // Not saved here: the destructor has to save first and copy afterwards for the copy to hold 4.
    store.SetInt("stars", 4);
  }
  EXPECT_EQ(copied("stars"), 4) << "at close";
  engine::WallClock::Reset();

  std::ofstream(dir / KeyValueStore::LastGoodName) << "not a copy";
  std::ofstream(dir / KeyValueStore::FileName) << "not a store";
  Log::SetStderrEnabled(false);
  Log::Clear();
  KeyValueStore store(dir.path());
  EXPECT_TRUE(store.isPersistent());
  EXPECT_FALSE(store.HasKey("stars"));
  EXPECT_TRUE(Log::Contains("cannot be read either", LogLevel::Error));
}

// The disk fills while the child plays: saves wait in memory, and at quit
// the reserve made at start is given up so the last save lands.
TEST(KeyValueStore, FullDiskAtCloseSavesIntoTheReserve) {
  TempFolder dir;
  const fs::path reserve = dir / KeyValueStore::ReserveName;
  // Full while the reserve takes the last room on the disk.
  KeyValueStore::SetFaultHook([&](KeyValueStore::FaultPoint p) {
    return p == KeyValueStore::FaultPoint::Commit && fs::exists(reserve) ? SQLITE_FULL
                                                                         : SQLITE_OK;
  });
  Log::SetStderrEnabled(false);
  {
    KeyValueStore store(dir.path());
    EXPECT_EQ(fs::file_size(reserve), KeyValueStore::kReserveBytes);
    store.SetString("AllLevels", "1#3#40_2#0#0");
    EXPECT_FALSE(store.Save());
  }
  // Removed only after the store has closed; any earlier and the closing save would succeed
  // without giving up the reserve.
  KeyValueStore::SetFaultHook({});
  EXPECT_TRUE(Log::Contains("the reserve is given up", LogLevel::Warning));
  KeyValueStore next(dir.path());
  EXPECT_EQ(next.GetString("AllLevels"), "1#3#40_2#0#0");
  EXPECT_TRUE(fs::exists(reserve)) << "made again at the next start";
}
