// The offline report queue as the store keeps it between starts: restored
// from any text, a report added, and restored again by the next start, which
// finds every report the last one held (none is lost, none is made twice).
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzSupport.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/net/PlayerProgressManager.h"

using engine::PlayerPrefs;
using game::frame::PlayerPrefsKeys;
using game::net::PlayerProgressManager;

namespace {

// One start: the manager restores the queue; quitting keeps it in the store.
std::size_t Start(engine::testing::Harness& h, bool report) {
  PlayerProgressManager& manager = PlayerProgressManager::Instance();
  if (report) manager.RecordLevelComplete(3, 2, 3, 120, 45000, 1);
  h.Step(1);
  const std::size_t held = manager.pendingDeltas().size();
  engine::DestroyImmediate(manager.gameObject());
  return held;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  engine::testing::Harness& h = fuzz::Engine(
      "Hub", [] { engine::Settings::Set("dataDir", (fuzz::Scratch() / "data").string()); });
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetString(PlayerPrefsKeys::PLAYER_PROGRESS_PENDING_DELTAS, fuzz::Text(data, size));
  const std::size_t held = Start(h, true);
  if (held == 0) std::abort();  // no login token: the new report waits in the queue
  if (Start(h, false) != held) std::abort();
  return 0;
}
