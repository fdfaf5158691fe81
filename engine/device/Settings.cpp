/*
 * Answers typed lookups from one merged JSON object held in a static State. Find, which the
 * getters share, goes through Loaded, so the first lookup reads settings.json. LoadOverlay, Set
 * and Reload change one layer and then have Rebuild recompute the merged object from the start,
 * which keeps the precedence of the layers independent of the order of calls. The state has no
 * lock, so a change must not overlap with a call from another thread.
 */
#include "engine/device/Settings.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/util/ContentFolder.h"
#include "engine/util/BoundedJson.h"
#include "engine/util/Files.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct EnvKey {
  const char* variable;
  const char* key;
};

constexpr EnvKey kEnvironment[] = {
    {"GAME_API_ROOT", "apiRoot"},   {"GAME_EVENT_LOG_BASE", "eventLogBase"},
    {"GAME_WEB_BASE", "webBase"},   {"GAME_REMOTE_CONTENT_BASE", "remoteContentBase"},
    {"GAME_DATA_DIR", "dataDir"},   {"GAME_CA_BUNDLE", "caBundle"},
    {"GAME_DEVICE_ID", "deviceId"},  {"GAME_UPDATE_CONFIG_BASE", "updateConfigBase"},
    {"GAME_PROBE_URL", "probeUrl"},   {"GAME_DATE_PAGE_URL", "datePageUrl"},
    {"GAME_SIGNUP_URL", "signupUrl"},
};

struct State {
  bool loaded = false;
  json base = json::object();
  std::vector<json> overlays;
  json explicitValues = json::object();
  json merged = json::object();
};

State& TheState() {
  static State state;
  return state;
}

// Guarantees an object or nothing, which Rebuild relies on: merging a non-object patch would
// replace the whole document.
std::optional<json> ReadJsonObject(const fs::path& file) {
  std::optional<std::string> text = ReadWholeFile(file);
  if (!text) {
    Log::Error("[Settings] Cannot read " + file.string());
    return std::nullopt;
  }
  json doc = ParseBoundedJson(*text, file.string());
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("[Settings] " + file.string() + " is not a JSON object");
    return std::nullopt;
  }
  return doc;
}

void Rebuild(State& state) {
  state.merged = state.base;
  for (const json& overlay : state.overlays) state.merged.merge_patch(overlay);
  // Runs on each rebuild, so LoadOverlay and Set also pick up changed variables. Values go in as
  // JSON strings, which is why the numeric and boolean getters parse strings.
  for (const EnvKey& e : kEnvironment)
    if (const char* value = std::getenv(e.variable); value != nullptr && *value != '\0')
      state.merged[e.key] = value;
  // Being a merge patch too, a Set object merges into the one below it, and a Set null hides the
  // key.
  state.merged.merge_patch(state.explicitValues);
}

void LoadBase(State& state) {
  auto doc = ReadJsonObject(ContentFolder::Path() / "settings.json");
  state.base = doc ? std::move(*doc) : json::object();
  // Set even when the read failed, so a missing file is logged once and not retried on each
  // lookup.
  state.loaded = true;
  Rebuild(state);
}

State& Loaded() {
  State& state = TheState();
  if (!state.loaded) LoadBase(state);
  return state;
}

const json* Find(std::string_view key) {
  const json& merged = Loaded().merged;
  auto it = merged.find(key);
  // A null written in settings.json itself survives the merge, so it is treated as absent here.
  // The returned pointer is good only until the next rebuild.
  if (it == merged.end() || it->is_null()) return nullptr;
  return &*it;
}

void WrongType(std::string_view key, const char* wanted) {
  Log::Error("[Settings] \"" + std::string(key) + "\" is not " + wanted + "; using the default");
}

}  // namespace

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
  const json* v = Find(key);
  if (v == nullptr) return std::string(fallback);
  if (v->is_string()) return v->get<std::string>();
  WrongType(key, "a string");
  return std::string(fallback);
}

int Settings::GetInt(std::string_view key, int fallback) {
  const json* v = Find(key);
  if (v == nullptr) return fallback;
  if (v->is_number_integer()) {
    auto n = v->get<long long>();
    // 18446744073709551615 read as long long becomes -1, which passes the range test; a negative n
    // from an unsigned value is therefore rejected.
    if (n >= INT32_MIN && n <= INT32_MAX && (n >= 0 || !v->is_number_unsigned()))
      return static_cast<int>(n);
  }
  int parsed = 0;
  if (v->is_string() && Strings::TryParseInt(v->get<std::string>(), parsed)) return parsed;
  WrongType(key, "an integer");
  return fallback;
}

double Settings::GetDouble(std::string_view key, double fallback) {
  const json* v = Find(key);
  if (v == nullptr) return fallback;
  if (v->is_number()) return v->get<double>();
  double parsed = 0;
  if (v->is_string() && Strings::TryParseDouble(v->get<std::string>(), parsed)) return parsed;
  WrongType(key, "a number");
  return fallback;
}

bool Settings::GetBool(std::string_view key, bool fallback) {
  const json* v = Find(key);
  if (v == nullptr) return fallback;
  if (v->is_boolean()) return v->get<bool>();
  // Matching is exact: "True" or a JSON number 1 falls through to the logged fallback.
  if (v->is_string()) {
    const auto& s = v->get_ref<const std::string&>();
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
  }
  WrongType(key, "a boolean");
  return fallback;
}

bool Settings::Has(std::string_view key) { return Find(key) != nullptr; }

json Settings::Get(std::string_view key) {
  const json* v = Find(key);
  return v ? *v : json();
}

bool Settings::LoadOverlay(const fs::path& file) {
  auto doc = ReadJsonObject(file);
  if (!doc) return false;
  State& state = Loaded();
  state.overlays.push_back(std::move(*doc));
  Rebuild(state);
  return true;
}

void Settings::Set(std::string_view key, const json& value) {
  State& state = Loaded();
  // Replaces an earlier Set of the same key outright; only the layers below are merged with it.
  state.explicitValues[std::string(key)] = value;
  Rebuild(state);
}

// Calls LoadBase directly, since going through Loaded would read the file twice on first use.
void Settings::Reload() { LoadBase(TheState()); }

void Settings::Reset() { TheState() = State{}; }

}  // namespace engine
