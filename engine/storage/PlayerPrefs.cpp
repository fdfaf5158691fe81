/*
 * Keeps one KeyValueStore for the whole process in a function-local static slot and forwards the
 * preference calls to it. The forwarders go through Store(), which fills an empty slot, so even a
 * read or HasKey can open the store. Open and Close work on the slot itself.
 */
#include "engine/storage/PlayerPrefs.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/device/SystemInfo.h"

namespace engine {
namespace {

std::unique_ptr<KeyValueStore>& Current() {
  static std::unique_ptr<KeyValueStore> store = [] {
    // Touch the log first so it is destroyed after the store, whose last
    // save (and any error it logs) happens during exit.
    Log::Recent();
    return std::unique_ptr<KeyValueStore>();
  }();
  return store;
}

}  // namespace

// The data folder is read only while the slot is empty, so a changed path takes effect after
// Close(). References returned earlier dangle once Open() or Close() destroys the store.
KeyValueStore& PlayerPrefs::Store() {
  auto& store = Current();
  if (!store) store = std::make_unique<KeyValueStore>(SystemInfo::persistentDataPath());
  return *store;
}

void PlayerPrefs::Open(const std::filesystem::path& folder) {
  // Assignment alone would construct the new store before destroying the old one, leaving both
  // open at once.
  Close();
  Current() = std::make_unique<KeyValueStore>(folder);
}

void PlayerPrefs::Close() { Current().reset(); }

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  return Store().GetInt(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return Store().GetFloat(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}
bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
void PlayerPrefs::DeleteAllExcept(const std::vector<std::string>& keep) {
  Store().DeleteAllExcept(keep);
}
bool PlayerPrefs::Save() { return Store().Save(); }

}  // namespace engine
