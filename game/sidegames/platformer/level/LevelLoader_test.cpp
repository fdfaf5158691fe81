// The level loader on small maps in a temporary streaming-assets folder (and
// once over HTTPS): where grid and object tiles land, how they are named, and
// what a missing, empty, broken or oversized map does.
#include "game/sidegames/platformer/level/LevelLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Settings.h"
#include "engine/render/TileLayerRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "game/sidegames/platformer/state/KnightState.h"
#include "game/sidegames/platformer/level/TileTemplates.h"
#include "game/sidegames/platformer/testing/TmxText.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RunUntilNetwork.h"

namespace game::sidegames::platformer::level {
namespace {

using testing::Grid;
using testing::TmxText;
using Tiles = std::vector<std::string>;

struct LoaderScene {
  engine::testing::TempFolder streaming;
  engine::testing::Harness h{{.frameDelta = 0.02, .fixedDelta = 0.02}};

  // `map` is written as map1.tmx unless empty (then no file at all).
  // A `url` folder is fetched from with the test CA at `caBundle`.
  explicit LoaderScene(const std::optional<std::string>& map, std::string url = {},
                       std::string caBundle = {}) {
    if (map) streaming.Write("map1.tmx", *map);
    LevelLoader::streamingAssetsFolder = url.empty() ? streaming.path().string() : url;
    if (!caBundle.empty()) engine::Settings::Set("caBundle", caBundle);
    state::KnightState::Current().SelectLevel(0);
    h.RegisterScene("LoaderTest", 0, [](engine::Scene&) {
      RegisterTileTemplates();
      engine::GameObject::Create("Level")->AddComponent<LevelLoader>();
    });
    h.RegisterScene("KnightMenu", 40, [](engine::Scene&) {});
    h.Launch();
  }
  ~LoaderScene() { LevelLoader::streamingAssetsFolder.clear(); }

  LevelLoader* loader() const { return engine::FindObjectOfType<LevelLoader>(); }
  static std::string Active() { return engine::SceneManager::GetActiveScene().name(); }
  static std::string At(const std::string& name, engine::Vector3 p) {
    char at[64];
    std::snprintf(at, sizeof at, "@%g,%g", p.x, p.y);
    return name + at;
  }
  // "name@x,y" of every tile, in creation order: an object by its name, the
  // cells of a "Tiles" chunk by their pictures, in the order they came.
  Tiles Placed() const {
    Tiles out;
    for (engine::Transform* t : loader()->transform()->children()) {
      auto* cells = t->GetComponent<engine::TileLayerRenderer>();
      if (!cells) {
        out.push_back(At(t->gameObject()->name(), t->position()));
        continue;
      }
      for (const auto& cell : cells->cells())
        out.push_back(At(cells->brush(cell.brush).sprite->name,
                         t->TransformPoint({cell.at.x, cell.at.y, 0})));
    }
    return out;
  }
};

TEST(LevelLoader, GridLinesLandFromTheTopDownAndSkipEmptyCellsAndTrailingFields) {
  LoaderScene s(TmxText(3, 12, {Grid(3, 12, {{1, "1,0,3,"}, {6, "0,100,x ,"}, {12, "2,0,0"}})}));
  EXPECT_EQ(s.loader()->_height, 0);
  s.h.Step();  // the map arrives on a later frame
  EXPECT_TRUE(s.Placed().empty());
  s.h.Step(2);
  // Ground cells share a chunk; the wall has its own, for its tag; gid 100 is an object.
  EXPECT_EQ(s.Placed(), (Tiles{"ground_top@0,11", "ground_fill@0,0", "wall@2,11",
                               "tile_sheet_99(Clone)@1,6"}));
  EXPECT_EQ(s.loader()->levelname, "map1.tmx");
  EXPECT_EQ(s.loader()->_width, 3);
  EXPECT_EQ(s.loader()->_height, 12);
  EXPECT_EQ(s.loader()->tilesList.size(), 165u);
  EXPECT_TRUE(s.loader()->loaded);
}

TEST(LevelLoader, EveryLayerIsPlacedAndTwoTilesMayShareACell) {
  LoaderScene s(TmxText(2, 2, {Grid(2, 2, {{1, "5,0,"}}), Grid(2, 2, {{1, "11,0,"}, {2, "0,12"}})}));
  s.h.Step(3);
  EXPECT_EQ(s.Placed(), (Tiles{"plank@0,1", "grass@0,1", "flower@1,0"}));
}

TEST(LevelLoader, ObjectsArePlacedFromEditorPixelsAndNamedByTheirGid) {
  // 32-pixel tiles, 12 rows: pixel y 32 is world y 11; objects stand on their y.
  LoaderScene s(TmxText(3, 12, {Grid(3, 12, {})},
                        {R"(<object id="1" gid="7" x="64" y="32" width="32" height="32"/>)",
                         R"(<object id="2" name="" gid="7" x="64" y="32"/>)",
                         R"(<object id="3" name="door" gid="7" x="64" y="32"/>)",
                         R"(<object id="4" name="cloud" gid="14" x="48" y="160.5"/>)",
                         R"(<object id="5" gid="0" x="0" y="0"/>)"}));
  s.h.Step(3);
  EXPECT_EQ(s.Placed(), (Tiles{"Tile7@2,11", "tile_sheet_6(Clone)@2,11", "Tile7@2,11",
                               "Tile14@1.5,6.98438"}));
}

struct Broken {
  const char* what;
  std::optional<std::string> map;
  const char* logged;
  bool backToMenu;
};

std::string Huge() {
  std::string text = TmxText(3, 2, {Grid(3, 2, {})});
  text.insert(text.find("<map"), std::string(4u << 20, ' '));
  return text;
}

// A fault is logged by name and place and ends the placing; a level left
// without a single tile (nothing read, nothing placed before the fault, no
// layer at all) is logged too and goes back to the menu.
TEST(LevelLoader, AMapThatCannotBeBuiltIsLoggedByNameAndPlaceAndNothingCrashes) {
  const Broken cases[] = {
      {"missing", std::nullopt, "[LevelLoader] 关卡文件加载失败：map1.tmx，错误：cannot read",
       true},
      {"empty", "", "[LevelLoader] 关卡文件内容为空：map1.tmx", true},
      {"too big", Huge(), "[LevelLoader] 关卡文件加载失败：map1.tmx，错误：the file is", true},
      {"no layer at all", TmxText(3, 2, {}),
       "[LevelLoader] map1.tmx placed nothing to play; back to KnightMenu", true},
      {"not xml", "<map width=\"3\" height=\"2\"><data>", "map1.tmx file: does not parse", true},
      {"gid past templates", TmxText(3, 2, {Grid(3, 2, {{2, "1,166,1"}})}),
       "map1.tmx layer 1, row 2, column 2: gid 166 is past the 165 tile templates", false},
      {"negative gid", TmxText(3, 2, {Grid(3, 2, {{1, "-1,0,0,"}})}), "gid -1 is past", true},
      {"fractional size", "<map width=\"3.5\" height=\"2\" tilewidth=\"32\" tileheight=\"32\"/>",
       "width or height is missing or not a whole number", true},
      {"huge size", TmxText(5000, 2, {}), "5000 x 2 tiles is outside the limits", true},
      {"object without gid", TmxText(3, 2, {Grid(3, 2, {})}, {R"(<object x="1" y="2"/>)"}),
       "map1.tmx object 1 at offset", true},
      {"object at text", TmxText(3, 2, {Grid(3, 2, {})}, {R"(<object gid="1" x="left" y="2"/>)"}),
       "x or y is missing or not a number", true},
  };
  for (const Broken& b : cases) {
    SCOPED_TRACE(b.what);
    LoaderScene s(b.map);
    s.h.Step(4);
    EXPECT_TRUE(s.h.LogContains(b.logged, engine::LogLevel::Error));
    EXPECT_EQ(LoaderScene::Active(), b.backToMenu ? "KnightMenu" : "LoaderTest");
  }
}

// The tiles placed before a fault stay, and the level is played with them.
TEST(LevelLoader, AFaultEndsThePlacingAndKeepsTheTilesBeforeIt) {
  LoaderScene s(TmxText(3, 2, {Grid(3, 2, {{1, "4,0,0,"}, {2, "1,166,1"}})},
                        {R"(<object gid="2" x="0" y="0"/>)"}));
  s.h.Step(4);
  EXPECT_EQ(s.Placed(), (Tiles{"brick@0,1", "ground_top@0,0"}));
  EXPECT_FALSE(s.loader()->loaded);
  EXPECT_EQ(LoaderScene::Active(), "LoaderTest");
}

TEST(LevelLoader, AStreamingAssetsUrlIsFetchedThroughARequest) {
  engine::testing::LoopbackServer server;
  server.Script("/assets/map1.tmx", {.body = TmxText(2, 1, {Grid(2, 1, {{1, "3,4"}})})});
  server.Script("/missing/map1.tmx", {.status = 404, .body = "no"});
  for (const char* folder : {"/assets", "/missing"}) {
    LoaderScene s(std::nullopt, server.Url(folder), server.CaBundlePath());
    if (std::string(folder) == "/assets") {
      ASSERT_TRUE(engine::testing::RunUntilNetwork(s.h, [&] { return s.loader()->loaded; }));
      EXPECT_EQ(s.Placed(), (Tiles{"wall@0,0", "brick@1,0"}));
    } else {
      ASSERT_TRUE(engine::testing::RunUntilNetwork(
          s.h, [&] { return s.h.LogContains("关卡文件加载失败：map1.tmx", engine::LogLevel::Error); }));
    }
  }
}

}  // namespace
}  // namespace game::sidegames::platformer::level
