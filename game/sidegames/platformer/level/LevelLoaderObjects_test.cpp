// Typed map objects: a kind the game registered (a higher folder's, say)
// is built by name where the map puts it; an unknown kind is skipped and
// the level still loads.
#include <gtest/gtest.h>

#include "engine/core/EngineFind.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "game/sidegames/platformer/level/LevelLoader.h"
#include "game/sidegames/platformer/level/TileTemplates.h"
#include "game/sidegames/platformer/state/KnightState.h"
#include "game/sidegames/platformer/testing/TmxText.h"

namespace game::sidegames::platformer::level {
namespace {

// Runs the loader from Start on a map with one plain tile, one registered kind and one unknown
// kind.
TEST(LevelLoaderObjects, ATypedObjectIsBuiltByItsKindAndAnUnknownKindIsSkipped) {
  engine::testing::TempFolder streaming;
  // Row 12 is the bottom row, and its gid 1 is the single grid tile.
  streaming.Write("map1.tmx", testing::TmxText(
                                  3, 12, {testing::Grid(3, 12, {{12, "1,0,0"}})},
                                  {R"(<object id="1" name="Box" type="Test/Quiz" x="48" y="352"/>)",
                                   R"(<object id="2" type="Test/Nothing" x="0" y="0"/>)"}));
  // Both this folder and the selected level must be set before Launch, since Start reads them;
  // level index 0 gives "map1.tmx".
  LevelLoader::streamingAssetsFolder = streaming.path().string();
  state::KnightState::Current().SelectLevel(0);
  engine::testing::Harness h{{.frameDelta = 0.02, .fixedDelta = 0.02}};
  h.RegisterScene("LoaderTest", 0, [](engine::Scene&) {
    RegisterTileTemplates();
    engine::Templates::Register("Test/Quiz", [] { return engine::GameObject::Create("Quiz"); });
    engine::GameObject::Create("Level")->AddComponent<LevelLoader>();
  });
  // The scene FallBack would load; finding the loader below shows that it was not needed.
  h.RegisterScene("KnightMenu", 40, [](engine::Scene&) {});
  h.Launch();
  // The map is placed a frame or more after Start, so one step would not be enough.
  h.Step(3);
  auto* loader = engine::FindObjectOfType<LevelLoader>();
  ASSERT_NE(loader, nullptr) << "the level stays";
  EXPECT_TRUE(loader->loaded);
  // The name comes from the template's object, not from the map's "Box".
  engine::GameObject* quiz = engine::GameObject::Find("Level/Quiz(Clone)");
  ASSERT_NE(quiz, nullptr);
  // x is 48 / 32 = 1.5; y counts up from the bottom of 12 rows, so 12 - 352 / 32 = 1.
  EXPECT_FLOAT_EQ(quiz->transform()->position().x, 1.5f);  // 32-pixel cells
  EXPECT_FLOAT_EQ(quiz->transform()->position().y, 1);
  EXPECT_TRUE(engine::Log::Contains("no object kind \"Test/Nothing\", skipped"));
  EXPECT_EQ(loader->placed(), 2) << "the tile and the quiz object";
  EXPECT_EQ(loader->transform()->childCount(), 2) << "the tile's chunk and the quiz object";
  // The folder is static and would otherwise carry over into later tests.
  LevelLoader::streamingAssetsFolder.clear();
}

}  // namespace
}  // namespace game::sidegames::platformer::level
