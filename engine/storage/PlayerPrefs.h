#pragma once
// The game's preferences: a static face over the current KeyValueStore,
// opened in SystemInfo::persistentDataPath() on first use.
//
//   engine::PlayerPrefs::SetInt("level", 3);
//   engine::PlayerPrefs::Save();
//   std::string name = engine::PlayerPrefs::GetString("playerName", "");
//
// The type rule and save guarantees are KeyValueStore's; what is unsaved
// at exit is saved when the store closes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/KeyValueStore.h"

namespace engine {

class PlayerPrefs {
 public:
  static void SetInt(std::string_view key, std::int32_t value);
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void DeleteAllExcept(const std::vector<std::string>& keep);
  static bool Save();

  static KeyValueStore& Store();
  // Saves and closes the current store, then opens `folder`'s.
  static void Open(const std::filesystem::path& folder);
  // Saves and closes the current store; the next call opens it again.
  static void Close();
};

}  // namespace engine
