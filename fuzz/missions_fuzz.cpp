// The runner's mission table (Missions.xml), from the content folder or the
// network: loaded by a running manager, then each row set up for a run.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "fuzz/FuzzEngine.h"
#include "fuzz/FuzzSupport.h"
#include "game/frame/text/LanguageManager.h"
#include "game/runner/missions/MissionManager.h"

using game::runner::missions::MissionManager;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  engine::testing::Harness& h = fuzz::Engine("Run", [] {
    MissionManager::streamingAssetsFolder = fuzz::Scratch().string();
    game::frame::LanguageManager::chosenLanguage = "_en";
  });
  MissionManager::missions.clear();
  fuzz::WriteScratch("Missions.xml", fuzz::Text(data, size));
  engine::GameObject* loader = engine::GameObject::Create("Loader");
  loader->AddComponent<MissionManager>();
  h.Step();
  const int rows = static_cast<int>(MissionManager::missions.size());
  for (int level = 0; level < rows && level < 64; ++level) {
    if (const auto* row = MissionManager::Row(level)) (void)row->IspisiDescriptionNaIspravnomJeziku();
    MissionManager::OdrediMisiju(level, false);
  }
  engine::DestroyImmediate(loader);
  h.Step();
  return 0;
}
