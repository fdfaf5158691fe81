#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/util/PercentEncoding.h"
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

// Codes that mean the file itself is damaged: it is salvaged and moved
// aside. Anything else (cannot open, read-only, full, busy, I/O) is not the
// file's fault, and the file stays where it is.
bool MeansCorruptFile(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool Succeeded(int rc) { return rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE; }

KeyValueStore::FaultHook& Hook() {
  static KeyValueStore::FaultHook hook;
  return hook;
}

int Fault(KeyValueStore::FaultPoint point) {
  const auto& hook = Hook();
  return hook ? hook(point) : SQLITE_OK;
}

std::string Text(sqlite3_stmt* stmt, int column) {
  const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, column));
  int size = sqlite3_column_bytes(stmt, column);
  return data ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

void BindText(sqlite3_stmt* stmt, int index, std::string_view text,
              sqlite3_destructor_type lifetime = SQLITE_TRANSIENT) {
  // A null pointer would bind SQL NULL rather than an empty text.
  const char* data = text.data() ? text.data() : "";
  sqlite3_bind_text(stmt, index, data, static_cast<int>(text.size()), lifetime);
}

std::string UtcText(std::time_t when, const char* format) {
  std::tm utc{};
  gmtime_r(&when, &utc);
  char text[32];
  std::strftime(text, sizeof text, format, &utc);
  return text;
}

std::string Timestamp() {
  return UtcText(static_cast<std::time_t>(WallClock::UtcNowSeconds()), "%Y%m%d-%H%M%S");
}

std::string ModifiedText(const fs::path& file) {
  struct stat info {};
  if (stat(file.c_str(), &info) != 0) return "an unknown time";
  return UtcText(info.st_mtime, "%Y-%m-%d %H:%M:%S UTC");
}

// The write format in the file's header (byte 18); -1 when it has no
// SQLite header. SQLite reads a file of a newer write format but refuses
// every write to it.
int WriteFormatOf(const fs::path& file) {
  char header[100] = {};
  std::ifstream in(file, std::ios::binary);
  if (!in.read(header, sizeof header)) return -1;
  if (std::string_view(header, 16) != std::string_view("SQLite format 3\0", 16)) return -1;
  return static_cast<unsigned char>(header[18]);
}

// Names a few keys of a list, for a log line of what was restored.
std::string SomeKeys(const std::vector<std::string>& keys) {
  constexpr std::size_t kShown = 12;
  std::string text;
  for (std::size_t i = 0; i < keys.size() && i < kShown; ++i) text += (i ? ", " : "") + keys[i];
  if (keys.size() > kShown) text += " and " + std::to_string(keys.size() - kShown) + " more";
  return text;
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

}  // namespace

void KeyValueStore::SetFaultHook(FaultHook hook) { Hook() = std::move(hook); }

KeyValueStore::KeyValueStore(const fs::path& folder) : path_(folder / FileName) {
  Open();
  if (Exists(lastGoodPath())) lastCopyAt_ = WallClock::UtcNowSeconds();
  if (db_ != nullptr) MakeReserve();
}

KeyValueStore::~KeyValueStore() {
  batchDepth_ = 0;
  SaveAtClose();
  CloseDatabase();
}

fs::path KeyValueStore::lastGoodPath() const { return path_.parent_path() / LastGoodName; }
fs::path KeyValueStore::reservePath() const { return path_.parent_path() / ReserveName; }

void KeyValueStore::Open() {
  Opened writable = OpenWritable(/*load=*/true);
  if (Succeeded(writable.rc)) return;
  Log::Error("[KeyValueStore] Cannot open " + path_.string() + ": " + writable.problem);
  if ((MeansCorruptFile(writable.rc) || writable.newerFormat) && Exists(path_)) {
    Salvage();
    return;
  }
  if (!Exists(path_)) {
    loaded_ = true;  // nothing stored to lose; Saves keep trying to create it
    Log::Error("[KeyValueStore] No database at " + path_.string() +
               "; keeping values in memory only");
    return;
  }
  if (OpenReadOnly()) {
    readOnly_ = true;
    Log::Error("[KeyValueStore] Reading " + path_.string() +
               " without writing it; new changes are kept in memory until it can be written");
    return;
  }
  // Not read, so nothing may be written over it either.
  Log::Error("[KeyValueStore] Cannot read " + path_.string() +
             "; it is left as it is and values are kept in memory only");
}

KeyValueStore::Opened KeyValueStore::OpenWritable(bool load) {
  std::error_code ec;
  fs::create_directories(path_.parent_path(), ec);
  if (ec) return {SQLITE_CANTOPEN, "cannot create " + path_.parent_path().string() + ": " + ec.message()};
  Opened result;
  if (int fault = Fault(FaultPoint::OpenWritable); fault != SQLITE_OK)
    return {fault, sqlite3_errstr(fault)};
  if (load) values_.clear();
  int& rc = result.rc;
  rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Everything is read and checked before anything is written, so a file
  // that turns out damaged is salvaged from exactly what was found.
  if (Succeeded(rc)) {
    sqlite3_busy_timeout(db_, 2000);
    if (load) rc = CheckAndLoad(result.problem);
  }
  if (Succeeded(rc)) {
    // NORMAL is enough under WAL: a commit is atomic either way; only the
    // newest commits may roll back on power loss, never tear.
    Statement wal(db_, "PRAGMA journal_mode=WAL");
    if (wal.Step() && Text(wal.get(), 0) != "wal")
      Log::Warning("[KeyValueStore] " + path_.string() + " is not in WAL mode");
    rc = wal.rc();
  }
  if (Succeeded(rc)) {
    rc = sqlite3_exec(db_,
                      "PRAGMA synchronous=NORMAL;"
                      "CREATE TABLE IF NOT EXISTS prefs("
                      "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL)"
                      " WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
  }
  if (Succeeded(rc)) rc = PrepareWrites();
  // Opened, yet refused for writing: a read-only file, or a header of a newer
  // write format (which would swallow every save if it were kept).
  if (db_ != nullptr && (Succeeded(rc) || (rc & 0xff) == SQLITE_READONLY) &&
      sqlite3_db_readonly(db_, "main") == 1) {
    const int format = WriteFormatOf(path_);
    result.newerFormat = format > 2;
    result.problem = result.newerFormat ? "its header says write format " +
                                              std::to_string(format) + ", which is never written"
                                        : "the file is read-only";
    rc = SQLITE_READONLY;
  }
  if (Succeeded(rc)) {
    rc = SQLITE_OK;
    if (load) loaded_ = true;
    return result;
  }
  if (result.problem.empty()) result.problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  if (load) values_.clear();
  CloseDatabase();
  return result;
}

bool KeyValueStore::OpenReadOnly() {
  // The plain read-only open needs the side files; an immutable one reads
  // the main file alone, for a folder where they cannot be made.
  // SQLite decodes every %HH of a file name given as a URI.
  const std::string file = "file:" + PercentEncoding::Encode(path_.string());
  const std::string uris[] = {file + "?mode=ro", file + "?immutable=1"};
  for (const std::string& uri : uris) {
    values_.clear();
    std::string problem;
    int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (Succeeded(rc)) {
      sqlite3_busy_timeout(db_, 2000);
      rc = CheckAndLoad(problem);
    }
    CloseDatabase();
    if (Succeeded(rc)) {
      loaded_ = true;
      return true;
    }
    values_.clear();
    if (MeansCorruptFile(rc)) return false;
  }
  return false;
}

int KeyValueStore::CheckAndLoad(std::string& problem) {
  Statement check(db_, "PRAGMA quick_check");
  if (check.Step() && Text(check.get(), 0) != "ok") {
    problem = Text(check.get(), 0);
    return SQLITE_CORRUPT;
  }
  if (!check.ok()) return check.rc();
  Statement table(db_, "SELECT 1 FROM sqlite_master WHERE name = 'prefs'");
  bool exists = table.Step();
  if (!table.ok()) return table.rc();
  if (!exists) {
    // Tables without ours: another program's database, never written into.
    Statement others(db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table'");
    if (others.Step() && sqlite3_column_int64(others.get(), 0) > 0) {
      problem = "it holds other tables and no prefs table";
      return SQLITE_NOTADB;
    }
    return others.ok() ? SQLITE_OK : others.rc();
  }
  if (!LoadRows()) {
    // A table not of our making is no store of ours: handled as damage.
    int rc = sqlite3_errcode(db_);
    return Succeeded(rc) || (rc & 0xff) == SQLITE_ERROR ? SQLITE_NOTADB : rc;
  }
  return SQLITE_OK;
}

bool KeyValueStore::LoadRows() {
  Statement rows(db_, "SELECT key, type, value FROM prefs");
  while (rows.Step()) AddRow(rows.get());
  return rows.ok();
}

bool KeyValueStore::AddRow(sqlite3_stmt* s) {
  std::string key = Text(s, 0);
  std::string type = Text(s, 1);
  int column = sqlite3_column_type(s, 2);
  if (type == kTypeInt && column == SQLITE_INTEGER) {
    sqlite3_int64 v = sqlite3_column_int64(s, 2);
    if (v >= std::numeric_limits<std::int32_t>::min() &&
        v <= std::numeric_limits<std::int32_t>::max()) {
      values_.insert_or_assign(std::move(key), static_cast<std::int32_t>(v));
      return true;
    }
  } else if (type == kTypeFloat && (column == SQLITE_FLOAT || column == SQLITE_INTEGER)) {
    values_.insert_or_assign(std::move(key), static_cast<float>(sqlite3_column_double(s, 2)));
    return true;
  } else if (type == kTypeString && column == SQLITE_TEXT) {
    values_.insert_or_assign(std::move(key), Text(s, 2));
    return true;
  }
  // Left in the file untouched, so nothing is lost if a later build reads it.
  Log::Error("[KeyValueStore] Skipping stored \"" + key + "\": bad " + type + " value");
  return false;
}

int KeyValueStore::PrepareWrites() {
  // Prepared once per connection: a save then only binds and steps.
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&upsert_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
      {&erase_, "DELETE FROM prefs WHERE key = ?1"},
      {&commit_, "COMMIT"}};
  for (const auto& [statement, sql] : statements)
    if (int rc = sqlite3_prepare_v2(db_, sql, -1, statement, nullptr); rc != SQLITE_OK) return rc;
  return SQLITE_OK;
}

void KeyValueStore::Salvage() {
  values_.clear();
  std::size_t unreadable = 0;
  long long stored = -1;
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    unreadable = ReadSurvivors();
    Statement count(db_, "SELECT count(*) FROM prefs");
    if (count.Step()) stored = sqlite3_column_int64(count.get(), 0);
  }
  CloseDatabase();
  std::map<std::string, Value, std::less<>> kept = std::move(values_);
  values_.clear();
  const std::size_t keptRows = kept.size();
  const std::string lost =
      stored >= 0 ? std::to_string(std::max<long long>(0, stored - static_cast<long long>(keptRows)))
                  : std::string("the rest");
  const bool fresh = MoveAside() && Succeeded(OpenWritable(/*load=*/true).rc);
  values_ = std::move(kept);
  repairedAtOpen_ = true;
  FillFromLastGoodCopy();
  if (!fresh) {
    // Not moved: the damaged file stays as it was, and what was read is used.
    loaded_ = !Exists(path_);  // a damaged file still there is never written over
    Log::Error("[KeyValueStore] Keeping the " + std::to_string(values_.size()) +
               " rows read from the damaged database and its copy in memory only");
    return;
  }
  for (const auto& [key, value] : values_) dirty_.insert(key);
  Log::Error("[KeyValueStore] Salvaged the damaged database: kept " + std::to_string(keptRows) +
             " rows, lost " + lost + (unreadable ? " (" + std::to_string(unreadable) + " with bad values)" : std::string()));
  Save();
}

// Adds every row of the last good copy whose key the salvage did not find:
// those are the rows the damage took, as they were at the copy's time.
std::size_t KeyValueStore::FillFromLastGoodCopy() {
  const fs::path copy = lastGoodPath();
  if (!Exists(copy)) {
    Log::Error("[KeyValueStore] No last good copy at " + copy.string() + " to restore from");
    return 0;
  }
  auto salvaged = std::move(values_);
  values_.clear();
  // Immutable: the copy is only read, and no side file is made beside it.
  const std::string uri = "file:" + PercentEncoding::Encode(copy.string()) + "?immutable=1";
  sqlite3* copyDb = nullptr;
  std::swap(db_, copyDb);  // CheckAndLoad reads db_; the fresh store waits aside
  std::string problem;
  int rc = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  if (Succeeded(rc)) rc = CheckAndLoad(problem);
  if (problem.empty() && !Succeeded(rc)) problem = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
  sqlite3_close_v2(db_);
  db_ = copyDb;
  auto fromCopy = std::move(values_);
  values_ = std::move(salvaged);
  if (!Succeeded(rc)) {
    Log::Error("[KeyValueStore] The last good copy " + copy.string() +
               " cannot be read either (" + problem + "); nothing restored from it");
    return 0;
  }
  std::vector<std::string> restored;
  for (auto& [key, value] : fromCopy)
    if (values_.emplace(key, std::move(value)).second) restored.push_back(key);
  Log::Error("[KeyValueStore] Restored " + std::to_string(restored.size()) +
             " rows from the last good copy of " + ModifiedText(copy) +
             (restored.empty() ? std::string() : ": " + SomeKeys(restored)));
  return restored.size();
}

bool KeyValueStore::KeepLastGoodCopy() {
  if (db_ == nullptr || readOnly_ || batchDepth_ > 0 || hasUnsavedChanges()) return false;
  const fs::path copy = lastGoodPath();
  fs::path partial = copy;
  partial += ".part";
  std::error_code ec;
  fs::remove(partial, ec);
  // Written beside and renamed over, so the copy before stays whole until
  // the new one is.
  sqlite3* out = nullptr;
  int rc = sqlite3_open_v2(partial.c_str(), &out, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                           nullptr);
  // The partial file needs no journal of its own: until the rename it is
  // nobody's copy, and a torn one is removed by the next try. Its pages are
  // still synced before the rename.
  if (rc == SQLITE_OK) rc = sqlite3_exec(out, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_backup* backup = sqlite3_backup_init(out, "main", db_, "main");
    rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(out);
    if (backup && sqlite3_backup_finish(backup) != SQLITE_OK && rc == SQLITE_DONE)
      rc = sqlite3_errcode(out);
  }
  // One file alone, readable without side files: the header the copy took
  // from the store says WAL until this.
  if (rc == SQLITE_DONE) rc = sqlite3_exec(out, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
  const std::string problem = out ? sqlite3_errmsg(out) : sqlite3_errstr(rc);
  sqlite3_close_v2(out);
  if (rc == SQLITE_OK) fs::rename(partial, copy, ec);
  if (rc != SQLITE_OK || ec) {
    fs::remove(partial, ec);
    if (reported_.insert("last good copy").second)
      Log::Error("[KeyValueStore] Cannot keep the last good copy " + copy.string() + ": " +
                 (rc != SQLITE_OK ? problem : ec.message()) + "; the one before is kept");
    return false;
  }
  lastCopyAt_ = WallClock::UtcNowSeconds();
  return true;
}

void KeyValueStore::KeepCopyWhenDue() {
  if (lastCopyAt_ == 0 || WallClock::UtcNowSeconds() - lastCopyAt_ >= kCopyEverySeconds)
    KeepLastGoodCopy();
}

void KeyValueStore::MakeReserve() {
  const fs::path reserve = reservePath();
  std::error_code ec;
  if (fs::file_size(reserve, ec) == kReserveBytes) return;
  {
    // Real bytes, not a sparse file: the room must exist on the disk.
    std::ofstream out(reserve, std::ios::binary | std::ios::trunc);
    const std::vector<char> zeros(kReserveBytes, '\0');
    out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
    out.flush();
    if (out) return;
  }
  fs::remove(reserve, ec);
  Log::Warning("[KeyValueStore] Cannot keep a reserve at " + reserve.string() +
               "; a full disk at close may lose the last save");
}

void KeyValueStore::SaveAtClose() {
  if (hasUnsavedChanges() && !Save() && lastFailure_ == SQLITE_FULL) {
    std::error_code ec;
    if (fs::remove(reservePath(), ec)) {
      Log::Warning("[KeyValueStore] The disk is full: the reserve is given up for the last save");
      if (Save()) Log::Info("[KeyValueStore] The last save found room in the reserve");
    }
  }
  if (!hasUnsavedChanges()) KeepLastGoodCopy();
}

// Reads every row that still reads, into values_. A damaged page ends a
// scan, so scans start afresh from each first byte of a key, upwards and
// downwards, each stopping at a row already read; the table's own search
// reaches them past the bad pages. Returns the rows with values that do not parse.
std::size_t KeyValueStore::ReadSurvivors() {
  std::set<std::string, std::less<>> seen;
  std::size_t bad = 0;
  auto scan = [&](const char* sql, const std::string& from) {
    Statement rows(db_, sql);
    if (!rows.ok()) return;
    BindText(rows.get(), 1, from);
    while (rows.Step()) {
      std::string key = Text(rows.get(), 0);
      if (!seen.insert(key).second) return;
      if (!AddRow(rows.get())) ++bad;
    }
  };
  for (int byte = 0; byte < 256; ++byte) {
    const std::string from = byte == 0 ? std::string() : std::string(1, static_cast<char>(byte));
    scan("SELECT key, type, value FROM prefs WHERE key >= ?1 ORDER BY key", from);
    if (byte > 0)
      scan("SELECT key, type, value FROM prefs WHERE key < ?1 ORDER BY key DESC", from);
  }
  scan("SELECT key, type, value FROM prefs WHERE key >= ?1 ORDER BY key DESC", std::string());
  return bad;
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
  for (sqlite3_stmt** statement : {&begin_, &upsert_, &erase_, &commit_}) {
    sqlite3_finalize(*statement);
    *statement = nullptr;
  }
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

bool KeyValueStore::Fail(int rc, const std::string& kind, const std::string& detail) {
  saveFailing_ = true;
  lastFailure_ = rc & 0xff;
  if (db_ != nullptr && sqlite3_get_autocommit(db_) == 0)
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  // Retried on every change and by the game's timer: said once per kind.
  if (reported_.insert(kind).second)
    Log::Error("[KeyValueStore] Save failed (" + kind + "): " + detail +
               "; the changes are kept in memory and saved again later");
  return false;
}

bool KeyValueStore::Reconnect() {
  if (!loaded_)
    return Fail(SQLITE_CANTOPEN, "unread database",
                path_.string() + " could not be read, so nothing is written over it; "
                "values are kept in memory only");
  Opened writable = OpenWritable(/*load=*/false);
  if (!Succeeded(writable.rc)) return Fail(writable.rc, sqlite3_errstr(writable.rc), writable.problem);
  if (readOnly_) Log::Info("[KeyValueStore] " + path_.string() + " can be written again");
  readOnly_ = false;
  return true;
}

bool KeyValueStore::Save() {
  if (batchDepth_ > 0) return true;
  if (!hasUnsavedChanges()) return true;
  if (db_ == nullptr && !Reconnect()) return false;
  if (!Write()) return false;
  if (saveFailing_) Log::Info("[KeyValueStore] Saved again: nothing kept in memory is lost");
  saveFailing_ = false;
  reported_.clear();
  KeepCopyWhenDue();
  return true;
}

bool KeyValueStore::Write() {
  auto failed = [this](int rc) { return Fail(rc, sqlite3_errstr(rc & 0xff), sqlite3_errmsg(db_)); };
  if (int rc = Run(begin_); rc != SQLITE_DONE) return failed(rc);
  if (cleared_ && sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK)
    return failed(sqlite3_extended_errcode(db_));
  for (const std::string& key : dirty_) {
    auto it = values_.find(key);
    sqlite3_stmt* s = it == values_.end() ? erase_ : upsert_;
    // The key and value stay put until the step is done, so nothing is copied.
    BindText(s, 1, key, SQLITE_STATIC);
    if (it != values_.end()) {
      const Value& v = it->second;
      if (const auto* i = std::get_if<std::int32_t>(&v)) {
        BindText(s, 2, kTypeInt, SQLITE_STATIC);
        sqlite3_bind_int(s, 3, *i);
      } else if (const auto* f = std::get_if<float>(&v)) {
        BindText(s, 2, kTypeFloat, SQLITE_STATIC);
        sqlite3_bind_double(s, 3, *f);
      } else {
        BindText(s, 2, kTypeString, SQLITE_STATIC);
        BindText(s, 3, std::get<std::string>(v), SQLITE_STATIC);
      }
    }
    if (int rc = Run(s); rc != SQLITE_DONE) return failed(rc);
  }
  if (int fault = Fault(FaultPoint::Commit); fault != SQLITE_OK)
    return Fail(fault, sqlite3_errstr(fault), sqlite3_errstr(fault));
  if (int rc = Run(commit_); rc != SQLITE_DONE) return failed(rc);
  dirty_.clear();
  cleared_ = false;
  return true;
}

// Steps a prepared statement once and makes it ready again, with no
// bindings left pointing at the caller's texts; the extended code when it
// did not finish.
int KeyValueStore::Run(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) rc = sqlite3_extended_errcode(db_);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc;
}

}  // namespace engine
