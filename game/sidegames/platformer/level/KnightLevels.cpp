/*
 * Reads the level table from JSON into plain structs, checking types before use so that bad
 * content gives a logged error and a shorter list. The small readers return false at the first bad
 * value, and that result climbs through ReadLevel to LoadKnightLevels, which drops the row and
 * stops.
 */
#include "game/sidegames/platformer/level/KnightLevels.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace game::sidegames::platformer::level {
namespace {

constexpr const char* kTable = "Platformer/KnightLevels";

// Accepts exactly three numbers and leaves out untouched otherwise; [1, 2] and [1, 2, "3"] both
// fail.
bool ReadVector(const nlohmann::json& v, engine::Vector3& out) {
  if (!v.is_array() || v.size() != 3) return false;
  for (const auto& n : v)
    if (!n.is_number()) return false;
  out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  return true;
}

// An absent list is empty; a list with a bad point breaks the row.
bool ReadPoints(const nlohmann::json& row, const char* key, std::vector<engine::Vector3>& out) {
  // The default covers a missing key alone. A key that is present but null is not an array and
  // fails the next check.
  const nlohmann::json points = row.value(key, nlohmann::json::array());
  if (!points.is_array()) return false;
  for (const auto& c : points) {
    engine::Vector3 p;
    if (!ReadVector(c, p)) return false;
    // Points read before a bad one stay in the list, which does no harm because the caller
    // discards the whole level.
    out.push_back(p);
  }
  return true;
}

bool ReadBridges(const nlohmann::json& row, std::vector<KnightBridge>& out) {
  const nlohmann::json bridges = row.value("bridges", nlohmann::json::array());
  if (!bridges.is_array()) return false;
  for (const auto& b : bridges) {
    KnightBridge bridge;
    // The object check comes first because value() throws on anything else. A missing "at" or
    // "length" reads as null and fails its test.
    if (!b.is_object() || !ReadVector(b.value("at", nlohmann::json()), bridge.at) ||
        !b.value("length", nlohmann::json()).is_number())
      return false;
    bridge.length = b["length"].get<float>();
    out.push_back(bridge);
  }
  return true;
}

bool ReadObjects(const nlohmann::json& row, KnightLevel& level) {
  return ReadPoints(row, "enemies", level.enemies) &&
         ReadPoints(row, "woodBoxes", level.woodBoxes) && ReadPoints(row, "tnt", level.tnt) &&
         ReadPoints(row, "crumbleBlocks", level.crumbleBlocks) &&
         ReadPoints(row, "movingPlatforms", level.movingPlatforms) &&
         ReadPoints(row, "switches", level.switches) && ReadBridges(row, level.bridges);
}

bool ReadLevel(const nlohmann::json& row, KnightLevel& level) {
  if (!row.is_object() || !ReadVector(row.value("playerPos", nlohmann::json()), level.playerPos) ||
      !ReadVector(row.value("levelBoundCenter", nlohmann::json()), level.boundCenter) ||
      !ReadVector(row.value("levelBoundExtends", nlohmann::json()), level.boundExtends))
    return false;
  // Optional, but not lenient: a "princess" that is present and malformed breaks the row.
  if (row.contains("princess")) {
    engine::Vector3 p;
    if (!ReadVector(row["princess"], p)) return false;
    level.princess = p;
  }
  return ReadPoints(row, "checkpoints", level.checkpoints) &&
         ReadPoints(row, "coins", level.coins) && ReadObjects(row, level);
}

}  // namespace

std::vector<KnightLevel> LoadKnightLevels() {
  std::optional<nlohmann::json> doc = engine::Resources::LoadJson(kTable);
  // Points into doc, which must therefore live as long as the loop over the rows.
  const nlohmann::json* rows =
      doc && doc->is_object() && doc->contains("levels") ? &(*doc)["levels"] : nullptr;
  if (!rows || !rows->is_array()) {
    engine::Log::Error(std::string("[KnightLevels] ") + kTable + " has no \"levels\" list");
    return {};
  }
  std::vector<KnightLevel> levels;
  for (const auto& row : *rows) {
    KnightLevel level;
    if (!ReadLevel(row, level)) {
      // The rows before this one were all kept, so with four levels read the message names level
      // 5.
      engine::Log::Error("[KnightLevels] level " + std::to_string(levels.size() + 1) + " of " +
                         kTable + " is broken; the levels after it are left out");
      // Stops instead of skipping: levels are looked up by index, and leaving out one row would
      // shift those after it.
      break;
    }
    levels.push_back(std::move(level));
  }
  return levels;
}

}  // namespace game::sidegames::platformer::level
