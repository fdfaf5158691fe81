#pragma once
// Settings: content/settings.json, overlaid by --settings files in the order
// loaded, then by environment variables, then by Set (tests, the app).
//
//   std::string api = engine::Settings::GetString("apiRoot");
//   engine::Settings::LoadOverlay("local.json");   // from --settings local.json
//   engine::Settings::Set("dataDir", "/tmp/run1");
//
// Environment variables and the keys they set:
//   GAME_API_ROOT             apiRoot
//   GAME_EVENT_LOG_BASE       eventLogBase
//   GAME_WEB_BASE             webBase
//   GAME_REMOTE_CONTENT_BASE  remoteContentBase
//   GAME_DATA_DIR             dataDir
//   GAME_CA_BUNDLE            caBundle
//   GAME_DEVICE_ID            deviceId
//   GAME_UPDATE_CONFIG_BASE   updateConfigBase
//   GAME_PROBE_URL            probeUrl
//   GAME_DATE_PAGE_URL        datePageUrl
//   GAME_SIGNUP_URL           signupUrl
// An unset or empty variable leaves the key alone. Overlays are JSON merge
// patches (RFC 7386): nested objects merge, null removes a key. The
// environment is read when the settings load and on Reload.
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Settings {
 public:
  // A missing key gives the fallback. A value of the wrong type logs an
  // error and gives the fallback; numeric and boolean getters accept a
  // string that parses whole (numbers may have surrounding blanks and a
  // leading '+'), as environment values are strings.
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static int GetInt(std::string_view key, int fallback = 0);
  static double GetDouble(std::string_view key, double fallback = 0);
  static bool GetBool(std::string_view key, bool fallback = false);
  static bool Has(std::string_view key);
  // The merged value of a key (objects included), or null.
  static nlohmann::json Get(std::string_view key);

  // False (logged) when the file is missing or not a JSON object; the
  // settings are then unchanged.
  static bool LoadOverlay(const std::filesystem::path& file);
  static void Set(std::string_view key, const nlohmann::json& value);

  // Reads settings.json and the environment again; overlays and Set stay.
  static void Reload();
  // Forgets overlays and Set values too (tests).
  static void Reset();
};

}  // namespace engine
