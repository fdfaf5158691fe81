#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/testing/TempFolder.h"

using engine::KeyValueStore;
using engine::Log;
using engine::LogLevel;
using engine::testing::TempFolder;
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Writes SQL straight into a store's file, as an older build or a damaged
// disk might have left it.
void RawSql(const fs::path& db, const char* sql) {
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(handle, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  sqlite3_close(handle);
}

std::vector<fs::path> MovedAside(const fs::path& folder) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos &&
        !entry.path().string().ends_with("-wal") && !entry.path().string().ends_with("-shm"))
      out.push_back(entry.path());
  return out;
}

}  // namespace

TEST(KeyValueStore, ValuesSurviveReopening) {
  TempFolder dir;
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
    store.DeleteAllExcept({"language", "volume", "never-set"});
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_FALSE(store.HasKey("never-set"));
    store.SetInt("afterwards", 1);
    ASSERT_TRUE(store.Save());
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / KeyValueStore::FileName).c_str(), &db), SQLITE_OK);
  std::vector<std::string> keys;
  sqlite3_exec(
      db, "SELECT key FROM prefs ORDER BY key",
      [](void* out, int, char** values, char**) {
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
  EXPECT_EQ(rows, 4);
}

// Damaged files of several kinds: each is kept under a new name and the
// game goes on with a fresh, working store.
TEST(KeyValueStore, UnusableDatabaseIsMovedAsideAndAFreshStoreWorks) {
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
           for (int i = 0; i < 2000; ++i) store.SetString("k" + std::to_string(i), "v");
         }
         RawSql(db, "PRAGMA wal_checkpoint(TRUNCATE)");
         std::fstream f(db, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(4096 + 100);
         f << std::string(8192, '\x5a');
       }},
      {"foreign schema",
       [](const fs::path& db) { RawSql(db, "CREATE TABLE prefs(id INTEGER PRIMARY KEY)"); }},
      {"a folder in the way", [](const fs::path& db) { fs::create_directories(db / "x"); }},
  };
  Log::SetStderrEnabled(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    fs::path db = dir / KeyValueStore::FileName;
    c.damage(db);
    std::string before = fs::is_regular_file(db) ? ReadAll(db) : "";
    Log::Clear();
    {
      KeyValueStore store(dir.path());
      ASSERT_TRUE(store.isPersistent());
      EXPECT_TRUE(Log::Contains("Moved unreadable database aside", LogLevel::Error));
      EXPECT_FALSE(store.HasKey("k1"));
      store.SetInt("fresh", 1);
      EXPECT_TRUE(store.Save());
    }
    auto aside = MovedAside(dir.path());
    ASSERT_EQ(aside.size(), 1u);
    if (!before.empty()) {
      EXPECT_TRUE(ReadAll(aside[0]) == before) << "moved file differs";
    }
    EXPECT_EQ(KeyValueStore(dir.path()).GetInt("fresh"), 1);
  }
}

TEST(KeyValueStore, WithoutAnyDatabaseItKeepsValuesInMemory) {
  TempFolder dir;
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
  store.SetInt("a", 1);
  store.DeleteAll();
  store.SetInt("b", 2);

  // Another writer holds the database past the busy time-out.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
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
      KeyValueStore store(dir.path());
      for (std::int32_t i = 1; i < 1'000'000; ++i) {
        store.SetInt("a", i);
        store.SetString(
            "s", std::string(static_cast<std::size_t>(i % 50) * 200, 'x') + std::to_string(i));
        store.SetInt("b", i);
        if (!store.Save()) _exit(2);
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
      }
      _exit(0);
    }
    close(fds[1]);
    std::int32_t acked = 0;
    const std::int32_t waitFor = 1 + round * 13;
    while (acked < waitFor && read(fds[0], &acked, sizeof acked) == sizeof acked) {
    }
    usleep(static_cast<useconds_t>(round * 97));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself: " << status;
    for (std::int32_t n; read(fds[0], &n, sizeof n) == sizeof n;) acked = n;
    close(fds[0]);
    ASSERT_GE(acked, waitFor);

    KeyValueStore store(dir.path());
    ASSERT_TRUE(store.isPersistent());
    std::int32_t a = store.GetInt("a", -1);
    EXPECT_EQ(store.GetInt("b", -2), a);
    EXPECT_TRUE(store.GetString("s").ends_with("x" + std::to_string(a)) ||
                store.GetString("s") == std::to_string(a));
    EXPECT_GE(a, acked);
    EXPECT_LE(a, acked + 1);
  }
}
