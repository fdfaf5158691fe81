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
// state, never a mix. A Batch holds the Saves made inside it back to one
// commit at its end, so a result and all it implies land together:
//
//   { engine::KeyValueStore::Batch batch(prefs);  stars, unlock, report...  }
//
// A failed Save keeps every change in memory for the next one; each kind of
// failure is logged once until a Save succeeds again. A corrupt database (or
// one whose header says a newer write format, which SQLite reads but never
// writes) is salvaged: the rows that still read are copied into a fresh file
// and the damaged one is renamed aside (kept, with a timestamp). A database
// that cannot be written for any other reason (read-only folder or file,
// full disk, busy, a side file that will not open) is read as it is and
// never moved; Saves then fail until it can be written again. One thread.
//
// After the first good Save, every few minutes of saving and at close, the
// store copies itself with SQLite's online backup to prefs.sqlite.lastgood;
// a salvage takes every row it could not read from that copy. A small
// reserve file beside the store is given up at close when the disk is full,
// so the last save still finds room.
#include <cstdint>
#include <filesystem>
#include <functional>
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
  static constexpr const char* LastGoodName = "prefs.sqlite.lastgood";
  static constexpr const char* ReserveName = "prefs.sqlite.reserve";
  static constexpr std::int64_t kCopyEverySeconds = 180;
  static constexpr std::size_t kReserveBytes = 256 * 1024;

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

  // True when every change is on disk (or, inside a Batch, held for its
  // commit); false (logged) otherwise, and the changes are kept to be tried
  // again on the next Save.
  bool Save();

  // Saves inside it wait for the outermost batch's end, which saves once.
  class Batch {
   public:
    explicit Batch(KeyValueStore& store) : store_(store) { ++store_.batchDepth_; }
    ~Batch() {
      if (--store_.batchDepth_ == 0) store_.Save();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    KeyValueStore& store_;
  };

  // True while the database file is written to; false when the store reads
  // a file it cannot write or holds its values in memory only.
  bool isPersistent() const { return db_ != nullptr; }
  bool isReadOnly() const { return readOnly_; }
  bool hasUnsavedChanges() const { return cleared_ || !dirty_.empty(); }
  // True from a failed Save until one succeeds.
  bool saveFailing() const { return saveFailing_; }
  const std::filesystem::path& databasePath() const { return path_; }
  // True when the file was found damaged at open: what it held may be
  // older than what was last saved (salvaged, or taken from the copy).
  bool repairedAtOpen() const { return repairedAtOpen_; }
  std::filesystem::path lastGoodPath() const;

  // Copies the saved state to the last good copy now; false (logged) when
  // there are unsaved changes or the copy cannot be written.
  bool KeepLastGoodCopy();

  // Test seam: makes a step fail as SQLite would with the returned code;
  // SQLITE_OK (0) lets it run. Process-wide; an empty hook removes it.
  enum class FaultPoint { OpenWritable, Commit, Backup };
  using FaultHook = std::function<int(FaultPoint)>;
  static void SetFaultHook(FaultHook hook);

 private:
  using Value = std::variant<std::int32_t, float, std::string>;

  struct Opened {
    int rc = 0;
    std::string problem;
    bool newerFormat = false;  // read, but written by a newer SQLite format
  };

  void Open();
  Opened OpenWritable(bool load);
  bool OpenReadOnly();
  int CheckAndLoad(std::string& problem);
  bool LoadRows();
  bool AddRow(sqlite3_stmt* row);
  int PrepareWrites();
  void Salvage();
  std::size_t FillFromLastGoodCopy();
  void MakeReserve();
  void SaveAtClose();
  void KeepCopyWhenDue();
  std::filesystem::path reservePath() const;
  std::size_t ReadSurvivors();
  bool Reconnect();
  bool MoveAside();
  void CloseDatabase();
  void Set(std::string_view key, Value value);
  bool Write();
  int Run(sqlite3_stmt* statement);
  bool Fail(int rc, const std::string& kind, const std::string& detail);

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> dirty_;  // keys written or deleted since Save
  bool cleared_ = false;                      // every stored row goes at the next Save
  bool loaded_ = false;    // values_ holds what the file held (or there was no file)
  bool readOnly_ = false;  // read, but not writable when opened
  int batchDepth_ = 0;
  bool saveFailing_ = false;
  int lastFailure_ = 0;          // SQLite's primary code of the last failed Save
  bool repairedAtOpen_ = false;
  std::int64_t lastCopyAt_ = 0;  // wall-clock seconds of the last good copy; 0 none this run
  std::set<std::string, std::less<>> reported_;  // failure kinds logged since the last good Save
};

}  // namespace engine
