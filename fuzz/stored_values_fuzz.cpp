// Numbers and times the hub keeps in the player's store, as a corrupt save
// may hold them. One line each: the chest countdown "VremeBrojaca", the leave
// time "VremeQuit", the daily reward day "LevelReward"; then the hub's
// reward objects start and run a few frames over them.
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Strings.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzSupport.h"
#include "game/maps/rewards/DailyRewards.h"
#include "game/maps/rewards/RacunanjeVremena.h"
#include "game/maps/rewards/TimeReward.h"

using engine::PlayerPrefs;
using namespace game::maps;

namespace {

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> out;
  while (out.size() < 3) {
    const std::size_t newline = text.find('\n');
    out.push_back(text.substr(0, newline));
    if (newline == std::string_view::npos) break;
    text.remove_prefix(newline + 1);
  }
  out.resize(3);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  engine::testing::Harness& h = fuzz::Engine(
      "Hub", [] { engine::Settings::Set("dataDir", (fuzz::Scratch() / "data").string()); });
  const std::vector<std::string_view> line = Lines(fuzz::Text(data, size));
  PlayerPrefs::DeleteAll();
  if (float countdown = 0; engine::Strings::TryParseFloat(line[0], countdown))
    PlayerPrefs::SetFloat(TimeReward::kCountdownKey, countdown);
  if (!line[1].empty()) PlayerPrefs::SetString(RacunanjeVremena::kQuitKey, line[1]);
  if (int day = 0; engine::Strings::TryParseInt(line[2], day))
    PlayerPrefs::SetInt(DailyRewards::kDayKey, day);
  engine::GameObject* hub = engine::GameObject::Create("Hub");
  hub->AddComponent<RacunanjeVremena>();
  hub->AddComponent<TimeReward>();
  hub->AddComponent<DailyRewards>();
  h.Step(2);
  (void)TimeReward::FormatCountdown(TimeReward::VremeBrojaca);
  engine::DestroyImmediate(hub);
  return 0;
}
