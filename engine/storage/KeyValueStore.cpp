#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "engine/core/Log.h"
#include "engine/util/WallClock.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kTypeInt = "int";
constexpr const char* kTypeFloat = "float";
constexpr const char* kTypeString = "string";

// Statement that finalizes itself; failures keep SQLite's code and message.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return rc_ == SQLITE_OK || rc_ == SQLITE_ROW || rc_ == SQLITE_DONE; }
  // True while rows come; check ok() after the last.
  bool Step() {
    if (!ok() || rc_ == SQLITE_DONE) return false;
    rc_ = sqlite3_step(stmt_);
    return rc_ == SQLITE_ROW;
  }
  sqlite3_stmt* get() const { return stmt_; }
  int rc() const { return rc_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_;
};

// Codes that mean the file itself is no good to us: it is moved aside.
// Anything else (busy, out of memory, I/O) is not the file's fault.
bool MeansUnusableFile(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_CANTOPEN ||
         primary == SQLITE_ERROR;
}

std::string Text(sqlite3_stmt* stmt, int column) {
  const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
  int size = sqlite3_column_bytes(stmt, column);
  return data ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

void BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
  // A null pointer would bind SQL NULL rather than an empty text.
  const char* data = text.data() ? text.data() : "";
  sqlite3_bind_text(stmt, index, data, static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string Timestamp() {
  std::time_t now = static_cast<std::time_t>(WallClock::UtcNowSeconds());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

KeyValueStore::KeyValueStore(const fs::path& folder) : path_(folder / FileName) { Open(); }

KeyValueStore::~KeyValueStore() {
  if (db_ != nullptr && hasUnsavedChanges()) Save();
  CloseDatabase();
}

void KeyValueStore::Open() {
  std::error_code ec;
  fs::create_directories(path_.parent_path(), ec);
  if (ec) {
    Log::Error("[KeyValueStore] Cannot create " + path_.parent_path().string() + ": " +
               ec.message() + "; keeping values in memory only");
    return;
  }
  bool unusable = false;
  if (TryOpen(unusable)) return;
  if (unusable && Exists(path_) && MoveAside() && TryOpen(unusable)) return;
  Log::Error("[KeyValueStore] No database at " + path_.string() +
             "; keeping values in memory only");
}

bool KeyValueStore::TryOpen(bool& fileUnusable) {
  fileUnusable = false;
  values_.clear();
  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  std::string problem;
  auto succeeded = [&rc] { return rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE; };
  // Everything is read and checked before anything is written, so a file
  // that turns out unusable is moved aside exactly as it was found.
  if (succeeded()) {
    sqlite3_busy_timeout(db_, 2000);
    Statement check(db_, "PRAGMA quick_check");
    if (check.Step() && Text(check.get(), 0) != "ok") {
      rc = SQLITE_CORRUPT;
      problem = Text(check.get(), 0);
    } else {
      rc = check.rc();
    }
  }
  if (succeeded()) {
    Statement table(db_, "SELECT 1 FROM sqlite_master WHERE name = 'prefs'");
    bool exists = table.Step();
    rc = table.rc();
    if (succeeded() && exists && !LoadRows()) {
      rc = sqlite3_errcode(db_);
      if (succeeded()) rc = SQLITE_ERROR;
    }
  }
  if (succeeded()) {
    // NORMAL is enough under WAL: a commit is atomic either way; only the
    // newest commits may roll back on power loss, never tear.
    Statement wal(db_, "PRAGMA journal_mode=WAL");
    if (wal.Step() && Text(wal.get(), 0) != "wal")
      Log::Warning("[KeyValueStore] " + path_.string() + " is not in WAL mode");
    rc = wal.rc();
  }
  if (succeeded()) {
    rc = sqlite3_exec(db_,
                      "PRAGMA synchronous=NORMAL;"
                      "CREATE TABLE IF NOT EXISTS prefs("
                      "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL)"
                      " WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
  }
  if (succeeded()) rc = PrepareWrites();
  if (succeeded()) return true;

  if (problem.empty()) problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  fileUnusable = MeansUnusableFile(rc);
  Log::Error("[KeyValueStore] Cannot open " + path_.string() + ": " + problem);
  values_.clear();
  CloseDatabase();
  return false;
}

bool KeyValueStore::LoadRows() {
  Statement rows(db_, "SELECT key, type, value FROM prefs");
  while (rows.Step()) {
    sqlite3_stmt* s = rows.get();
    std::string key = Text(s, 0);
    std::string type = Text(s, 1);
    int column = sqlite3_column_type(s, 2);
    if (type == kTypeInt && column == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(s, 2);
      if (v >= std::numeric_limits<std::int32_t>::min() &&
          v <= std::numeric_limits<std::int32_t>::max()) {
        values_.emplace(std::move(key), static_cast<std::int32_t>(v));
        continue;
      }
    } else if (type == kTypeFloat && (column == SQLITE_FLOAT || column == SQLITE_INTEGER)) {
      values_.emplace(std::move(key), static_cast<float>(sqlite3_column_double(s, 2)));
      continue;
    } else if (type == kTypeString && column == SQLITE_TEXT) {
      values_.emplace(std::move(key), Text(s, 2));
      continue;
    }
    // Left in the file untouched, so nothing is lost if a later build reads it.
    Log::Error("[KeyValueStore] Skipping stored \"" + key + "\": bad " + type + " value");
  }
  return rows.ok();
}

int KeyValueStore::PrepareWrites() {
  int rc =
      sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)",
                         -1, &upsert_, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &erase_, nullptr);
  return rc;
}

bool KeyValueStore::MoveAside() {
  fs::path aside = path_;
  aside += ".corrupt-" + Timestamp();
  for (int n = 2; Exists(aside); ++n) {
    aside = path_;
    aside += ".corrupt-" + Timestamp() + "-" + std::to_string(n);
  }
  std::error_code ec;
  fs::rename(path_, aside, ec);
  if (ec) {
    Log::Error("[KeyValueStore] Cannot move " + path_.string() + " aside: " + ec.message());
    return false;
  }
  // The journal belongs with its database; moved under the matching name.
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path from = path_.string() + suffix;
    if (Exists(from)) fs::rename(from, aside.string() + suffix, ec);
  }
  Log::Error("[KeyValueStore] Moved unreadable database aside to " + aside.string() +
             "; starting with a fresh store");
  return true;
}

void KeyValueStore::CloseDatabase() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  upsert_ = erase_ = nullptr;
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

void KeyValueStore::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void KeyValueStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }

void KeyValueStore::SetFloat(std::string_view key, float value) {
  // SQLite stores NaN as NULL, which would fail the whole Save.
  if (std::isnan(value)) {
    Log::Error("[KeyValueStore] SetFloat(\"" + std::string(key) + "\") refused NaN");
    return;
  }
  Set(key, value);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<std::int32_t>(&it->second);
  return v ? *v : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it != values_.end())
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  return std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const { return values_.contains(key); }

void KeyValueStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

void KeyValueStore::DeleteAll() {
  values_.clear();
  dirty_.clear();
  cleared_ = true;
}

void KeyValueStore::DeleteAllExcept(const std::vector<std::string>& keep) {
  // Clearing the table (not only the keys we know) also drops rows this
  // build could not read; the kept keys are written back at the next Save.
  std::map<std::string, Value, std::less<>> kept;
  for (const std::string& key : keep)
    if (auto node = values_.extract(key)) kept.insert(std::move(node));
  DeleteAll();
  values_ = std::move(kept);
  for (const auto& [key, value] : values_) dirty_.insert(key);
}

bool KeyValueStore::Fail(const char* what) {
  Log::Error(std::string("[KeyValueStore] Save failed (") + what + "): " + sqlite3_errmsg(db_));
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool KeyValueStore::Save() {
  if (db_ == nullptr) {
    if (!warnedMemoryOnly_)
      Log::Error("[KeyValueStore] Save failed: no database; values are kept in memory only");
    warnedMemoryOnly_ = true;
    return false;
  }
  if (!hasUnsavedChanges()) return true;
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    Log::Error(std::string("[KeyValueStore] Save failed (begin): ") + sqlite3_errmsg(db_));
    return false;
  }
  if (cleared_ && sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK)
    return Fail("clear");
  for (const std::string& key : dirty_) {
    auto it = values_.find(key);
    sqlite3_stmt* s = it == values_.end() ? erase_ : upsert_;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    BindText(s, 1, key);
    if (it != values_.end()) {
      const Value& v = it->second;
      if (const auto* i = std::get_if<std::int32_t>(&v)) {
        BindText(s, 2, kTypeInt);
        sqlite3_bind_int(s, 3, *i);
      } else if (const auto* f = std::get_if<float>(&v)) {
        BindText(s, 2, kTypeFloat);
        sqlite3_bind_double(s, 3, *f);
      } else {
        BindText(s, 2, kTypeString);
        BindText(s, 3, std::get<std::string>(v));
      }
    }
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    if (rc != SQLITE_DONE) return Fail("write");
  }
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return Fail("commit");
  dirty_.clear();
  cleared_ = false;
  return true;
}

}  // namespace engine
