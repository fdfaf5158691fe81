/*
 * Registers the builders that the scene manager runs for the loading, tutorial, bonus and world
 * scenes, plus templates for the loading pictures. A world scene uses the index captured at
 * registration, while the tutorial and bonus derive theirs from StagesParser::currentLevel; all of
 * them then go through BuildLevel. The StagesParser statics are shared state, and a world scene
 * may rewrite them before it builds.
 */
#include "game/runner/run/RunScenes.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/ui/FrameObjects.h"
#include "game/runner/level/LevelContent.h"
#include "game/runner/run/RunnerLevelBuilder.h"
#include "game/runner/scenery/WorldScenery.h"

namespace game::runner::run {
namespace {

using frame::StagesParser;

const char* const kWorldLevels[] = {"_Level 1 Banana", "_Level 2 Savanna", "_Level 3 Jungle",
                                    "_Level 4 Temple", "_Level 5 Volcano", "_Level 6 Ice"};

int WorldOfCurrentLevel() {
  // Levels count from 1: at 20 per world, level 20 gives 19 / 20 = 0 and level 21 gives 1. The
  // clamp keeps the result a valid world index.
  int world = (StagesParser::currentLevel - 1) / StagesParser::kLevelsPerWorld;
  return std::clamp(world, 0, StagesParser::kWorlds - 1);
}

// A world's scene plays a stage of that world: a current level left from
// another world would find no piece that fits it.
void AgreeOnStage(int world) {
  const int first = world * StagesParser::kLevelsPerWorld + 1;
  if (StagesParser::currentLevel >= first &&
      StagesParser::currentLevel < first + StagesParser::kLevelsPerWorld)
    return;
  // The stage index survives the move: for world 1, first is 21, so stage index 4 becomes level
  // 25. Clamping keeps that level inside the world.
  const int stage = std::clamp(StagesParser::currStageIndex, 0, StagesParser::kLevelsPerWorld - 1);
  engine::Log::Warning("[RunScenes] level " + std::to_string(StagesParser::currentLevel) +
                       " is not in world " + std::to_string(world + 1) + "; playing its stage " +
                       std::to_string(stage + 1));
  // Set, stage and level number change together so that they keep naming the same stage.
  StagesParser::currSetIndex = world;
  StagesParser::currStageIndex = stage;
  StagesParser::currentLevel = first + stage;
}

// The order matters: the scenery needs the frame's camera, and FinishRunnerLevel adds the monkey
// and run manager, which look up what is already built. The scenery is activated last, with those
// in place.
void BuildLevel(int world) {
  RunnerLevelFrame frame = BuildRunnerLevelFrame();
  engine::GameObject* scenery = scenery::BuildWorldScenery(world, frame.camera);
  level::BuildLevelContent(world);
  FinishRunnerLevel(frame);
  scenery->SetActive(true);
}

engine::GameObject* Place(const char* name, engine::Vector3 at) {
  auto* obj = engine::GameObject::Create(name);
  obj->transform()->SetPosition(at);
  return obj;
}

// The places the tutorial's triggers, screens and banana fill.
void BuildTutorialPlaces() {
  Place("Tutorial1", {25, 5, 0});
  Place("Tutorial2", {70, 5, 0});
  Place("Tutorial3", {115, 5, 0});
  // Both screens sit at the interface camera's x and y, hidden at first.
  Place("Tutorial1_Screen", {0, 200, 2})->SetActive(false);
  Place("Tutorial2_Screen", {0, 200, 2})->SetActive(false);
  Place("Banana_collect_Holder", {45, 6, 0});
}

void BuildTutorialLevel() {
  BuildLevel(WorldOfCurrentLevel());
  BuildTutorialPlaces();
}

// The loading screen's background pictures, one per tip number; three
// drawings take turns.
constexpr int kLoadingPictures = 22;

void RegisterLoadingBackgrounds() {
  for (int n = 1; n <= kLoadingPictures; ++n) {
    const std::string path = "LoadingBackground/BgP" + std::to_string(n);
    if (engine::Templates::Exists(path)) continue;
    // The factory outlives this loop pass, so it keeps its own copy of n.
    engine::Templates::Register(path, [n] {
      auto* bg = engine::GameObject::Create("BgP" + std::to_string(n));
      bg->transform()->SetLocalScale({1.25f, 1.25f, 1});
      auto* r = bg->AddComponent<engine::SpriteRenderer>();
      // Cycles through 1, 2, 3: n = 3 loads bg3 and n = 4 is back at bg1.
      r->sprite = engine::Sprite::Load("LoadingBackground/bg" + std::to_string((n - 1) % 3 + 1));
      r->sortingOrder = -10;
      return bg;
    });
  }
}

}  // namespace

void Register() {
  RegisterLoadingBackgrounds();
  engine::SceneManager::Register(kLoadingScene, kLoadingSceneIndex, [](engine::Scene&) {
    frame::CreateSceneCamera("Main Camera");
    frame::CreateLoadingTipHolders();
    frame::CreateLoadingOverlay();
  });
  engine::SceneManager::Register(kTutorialLevel, kTutorialLevelIndex,
                                 [](engine::Scene&) { BuildTutorialLevel(); });
  engine::SceneManager::Register(kBonusLevel, kBonusLevelIndex,
                                 [](engine::Scene&) { BuildLevel(WorldOfCurrentLevel()); });
  for (int world = 0; world < StagesParser::kWorlds; ++world)
    engine::SceneManager::Register(kWorldLevels[world], WorldLevelBuildIndex(world),
                                   [world](engine::Scene&) {
                                     // Must come before BuildLevel, so the content is built for a
                                     // stage of this world.
                                     AgreeOnStage(world);
                                     BuildLevel(world);
                                   });
}

int WorldLevelBuildIndex(int set) {
  if (set < 0 || set >= StagesParser::kWorlds) return -1;
  return kFirstWorldLevelIndex + set;
}

const char* WorldLevelName(int set) {
  if (set < 0 || set >= StagesParser::kWorlds) return "";
  return kWorldLevels[set];
}

}  // namespace game::runner::run
