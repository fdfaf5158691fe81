#pragma once
// Ints, floats and strings by key, held in memory and saved to SQLite.
//
//   engine::KeyValueStore prefs(engine::SystemInfo::persistentDataPath());
//   prefs.SetInt("coins", 120);  prefs.Save();
//   int coins = prefs.GetInt("coins", 0);
//
// Types are per key: a key holds one type at a time, and writing another
// type replaces the old value. Reading a key as a type it does not hold
// (GetFloat of an int key, say) returns the caller's default; HasKey is true
// whatever the type.
//
// Changes stay in memory until Save, which writes all of them in one SQLite
// transaction (WAL journal), so a crash or kill leaves the old or the new
// state, never a mix. The destructor saves what is unsaved. A database that
// cannot be opened or is corrupt is renamed aside (kept, with a timestamp)
// and a fresh one is started; if no database can be had at all the store
// works in memory only and Save fails with a logged error. One thread.
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
 public:
  static constexpr const char* FileName = "prefs.sqlite";

  // Opens (creating as needed) `folder`/prefs.sqlite and loads every value.
  explicit KeyValueStore(const std::filesystem::path& folder);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  void SetInt(std::string_view key, std::int32_t value);
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  // NaN is refused (logged) and the key keeps its value.
  void SetFloat(std::string_view key, float value);
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  void SetString(std::string_view key, std::string_view value);
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Deletes every key not in `keep` (a log-out wipe keeps device settings).
  void DeleteAllExcept(const std::vector<std::string>& keep);

  // True when every change is on disk; false (logged) otherwise, and the
  // changes are kept to be tried again on the next Save.
  bool Save();

  bool isPersistent() const { return db_ != nullptr; }
  bool hasUnsavedChanges() const { return cleared_ || !dirty_.empty(); }
  const std::filesystem::path& databasePath() const { return path_; }

 private:
  using Value = std::variant<std::int32_t, float, std::string>;

  void Open();
  bool TryOpen(bool& fileUnusable);
  bool LoadRows();
  int PrepareWrites();
  bool MoveAside();
  void CloseDatabase();
  void Set(std::string_view key, Value value);
  bool Fail(const char* what);

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> dirty_;  // keys written or deleted since Save
  bool cleared_ = false;                      // every stored row goes at the next Save
  bool warnedMemoryOnly_ = false;
};

}  // namespace engine
