// A level's plain tiles as cells of chunk objects: the frame drawn from them
// is the frame the same tiles drew as objects of their own, and their solid
// cells stop rays and bodies as the tiles did (walls keep their tag, one-way
// planks their layer and thin top, slopes their incline).
#include "game/sidegames/platformer/level/TileChunks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/frontend/SceneDrawer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platformer/PlatformerLayers.h"
#include "engine/render/TileLayerRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "game/sidegames/platformer/level/LevelLoader.h"
#include "game/sidegames/platformer/level/TileTemplates.h"
#include "game/sidegames/platformer/level/TmxReader.h"
#include "game/sidegames/platformer/state/KnightState.h"
#include "game/sidegames/platformer/testing/TmxText.h"

namespace game::sidegames::platformer::level {
namespace {

namespace kit = engine::platformer;
using engine::Physics2D;
using engine::Vector2;
using testing::Grid;
using testing::TmxText;

// 20 x 4, two layers: ground (two themes) under a wall, a plank, both
// slopes, spikes and clouds across a chunk's edge at x 16; in the second
// layer grass over the up-right slope, a flower over the ground and a cloud
// behind the wall's top; and a cloud object over the first cloud's corner.
//   row 1 (y 3):  cloud at x 2, cloud at x 15 and 16
//   row 2 (y 2):  planks at x 5 and 6, wall at x 9
//   row 3 (y 1):  slope up-right at x 3, wall at 9, slope up-left at 12, spikes at 14
//   row 4 (y 0):  ground top x 0..19, theme 3 from x 10
std::string Map() {
  auto gid = [](TileKind k, int theme = 0) { return std::to_string(GidOf(k, theme)); };
  auto row = [](std::vector<std::string> cells, bool last = false) {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i)
      out += (cells[i].empty() ? "0" : cells[i]) + (last && i + 1 == cells.size() ? "" : ",");
    return out;
  };
  std::vector<std::string> top(20), mid(20), low(20), ground(20);
  top[2] = top[15] = top[16] = gid(TileKind::Cloud);
  mid[5] = mid[6] = gid(TileKind::OneWay);
  mid[9] = low[9] = gid(TileKind::Wall);
  low[3] = gid(TileKind::SlopeUpRight);
  low[12] = gid(TileKind::SlopeUpLeft);
  low[14] = gid(TileKind::Spikes);
  for (int x = 0; x < 20; ++x) ground[x] = gid(TileKind::GroundTop, x < 10 ? 0 : 3);
  std::vector<std::string> decorMid(20), decorLow(20), decorGround(20);
  decorMid[9] = gid(TileKind::Cloud);
  decorLow[3] = gid(TileKind::Grass);
  decorGround[17] = gid(TileKind::Flower);
  return TmxText(
      20, 4,
      {Grid(20, 4, {{1, row(top)}, {2, row(mid)}, {3, row(low)}, {4, row(ground, true)}}),
       Grid(20, 4, {{2, row(decorMid)}, {3, row(decorLow)}, {4, row(decorGround, true)}})},
      {R"(<object id="1" name="" gid=")" + gid(TileKind::Cloud) + R"(" x="80" y="16"/>)"});
}

struct TileScene {
  engine::testing::TempFolder streaming;
  engine::testing::Harness h{{.frameDelta = 0.02, .fixedDelta = 0.02}};

  TileScene() {
    streaming.Write("map1.tmx", Map());
    LevelLoader::streamingAssetsFolder = streaming.path().string();
    state::KnightState::Current().SelectLevel(0);
    h.RegisterScene("TileTest", 0, [](engine::Scene&) {
      RegisterTileTemplates();
      auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
      camera->SetAspect(2);
      camera->SetOrthographicSize(3);
      camera->transform()->SetPosition({10, 2, -10});
      engine::GameObject::Create("Level")->AddComponent<LevelLoader>();
    });
    h.RegisterScene("KnightMenu", 40, [](engine::Scene&) {});
    h.Launch();
    h.Step(3);
  }
  ~TileScene() { LevelLoader::streamingAssetsFolder.clear(); }

  LevelLoader* loader() const { return engine::FindObjectOfType<LevelLoader>(); }

  // The same map as the loader once placed it: a copy of its template per
  // tile, in the map's order.
  void PlaceAsObjects() {
    engine::Destroy(loader()->gameObject());
    h.Step();
    auto* level = engine::GameObject::Create("Level");
    TmxReader reader(LevelLoader::kTileCount, [&](const TmxTile& t, std::string&) {
      auto* tile = engine::Templates::Instantiate("tile_sheet_" + std::to_string(t.gid - 1));
      tile->transform()->SetPosition({t.x, t.y, 0});
      tile->transform()->SetParent(level->transform(), true);
      return true;
    });
    EXPECT_TRUE(reader.Read(Map()));
    h.Step();
  }
};

struct Drawn {
  std::vector<Vector2> corners;
  engine::Color color;
  std::string picture;
  bool operator==(const Drawn&) const = default;
  friend void PrintTo(const Drawn& d, std::ostream* os) {
    *os << d.picture << " (" << d.color.r << " " << d.color.g << " " << d.color.b << ")";
    for (Vector2 p : d.corners) *os << " " << p.x << "," << p.y;
  }
};

// Where a drawing covers the screen.
engine::Rect Box(const Drawn& d) {
  float x0 = d.corners[0].x, x1 = x0, y0 = d.corners[0].y, y1 = y0;
  for (Vector2 p : d.corners) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const Drawn& a, const Drawn& b) {
  engine::Rect p = Box(a), q = Box(b);
  return p.x < q.xMax() && q.x < p.xMax() && p.y < q.yMax() && q.y < p.yMax();
}

// `drawn` paints the pixels `expected` does: the same drawings, and where two
// overlap, the same one on top.
void ExpectSamePicture(const std::vector<Drawn>& drawn, const std::vector<Drawn>& expected) {
  ASSERT_EQ(drawn.size(), expected.size());
  std::vector<std::size_t> at;
  for (const Drawn& e : expected) {
    auto it = std::find(drawn.begin(), drawn.end(), e);
    ASSERT_NE(it, drawn.end()) << ::testing::PrintToString(e) << " is not drawn";
    at.push_back(std::size_t(it - drawn.begin()));
  }
  int overlaps = 0;
  for (std::size_t i = 0; i < expected.size(); ++i)
    for (std::size_t j = i + 1; j < expected.size(); ++j)
      if (Overlap(expected[i], expected[j])) {
        ++overlaps;
        EXPECT_LT(at[i], at[j]) << ::testing::PrintToString(expected[j]) << " is drawn under "
                                << ::testing::PrintToString(expected[i]);
      }
  EXPECT_EQ(overlaps, 4) << "the map's overlapping pictures";
}

std::vector<Drawn> Frame() {
  std::vector<Drawn> out;
  for (const engine::DrawCommand& c : engine::SceneDrawer::Build({800, 400}).commands)
    if (auto* mesh = std::get_if<engine::DrawMesh>(&c)) {
      Drawn d{{}, mesh->color, mesh->picture.file + mesh->picture.textureResource};
      for (const engine::DrawVertex& v : mesh->vertices) d.corners.push_back(v.position);
      out.push_back(d);
    }
  return out;
}

TEST(TileChunks, TheFrameDrawnFromCellsIsTheFrameTheTileObjectsDrew) {
  TileScene s;
  ASSERT_TRUE(s.loader()->loaded);
  // 20 ground, 2 walls, 2 planks, 2 slopes, 4 clouds, the cloud object, grass
  // and a flower as cells; only the spikes are an object.
  EXPECT_EQ(s.loader()->placed(), 34);
  int objects = 0, cells = 0;
  for (engine::Transform* t : s.loader()->transform()->children()) {
    if (auto* r = t->GetComponent<engine::TileLayerRenderer>())
      cells += int(r->cells().size());
    else
      ++objects;
  }
  EXPECT_EQ(objects, 1);
  EXPECT_EQ(cells, 33);
  const std::vector<Drawn> chunked = Frame();
  s.PlaceAsObjects();
  ExpectSamePicture(chunked, Frame());
}

TEST(TileChunks, SolidCellsStopRaysAndBodiesAsTheirTilesDid) {
  TileScene s;
  const int ground = 1 << kit::kGroundLayer, oneWay = 1 << kit::kOneWayLayer;
  // The ground's top, across the chunk edge at x 16 and under both themes.
  for (float x : {0.5f, 8.5f, 15.9f, 16.1f, 19.5f}) {
    auto hit = Physics2D::Raycast({x, 2.9f}, {0, -1}, 5, ground);
    ASSERT_TRUE(hit) << x;
    SCOPED_TRACE(x);
    EXPECT_NEAR(hit.point.y, 1, 1e-4);
    EXPECT_EQ(hit.collider->gameObject()->layer(), kit::kGroundLayer);
    EXPECT_FALSE(hit.collider->CompareTag("wall"));
  }
  // The wall's face carries its tag.
  auto wall = Physics2D::Raycast({7.5f, 1.5f}, {1, 0}, 5, ground);
  ASSERT_TRUE(wall);
  EXPECT_NEAR(wall.point.x, 9, 1e-4);
  EXPECT_TRUE(wall.collider->CompareTag("wall"));
  EXPECT_TRUE(wall.collider->gameObject()->CompareTag("wall"));
  // The plank: its top quarter, only on the one-way layer, which the knight's
  // rays upwards leave out.
  EXPECT_FALSE(Physics2D::Raycast({5.5f, 1.2f}, {0, 1}, 2, ground));
  for (float x : {5.5f, 6.0f, 6.9f}) {
    auto plank = Physics2D::Raycast({x, 3.5f}, {0, -1}, 2, oneWay);
    ASSERT_TRUE(plank) << x;
    EXPECT_NEAR(plank.point.y, 3, 1e-4) << x;
  }
  EXPECT_FALSE(Physics2D::Raycast({4.5f, 2.875f}, {1, 0}, 0.4f, oneWay)) << "left of the planks";
  auto side = Physics2D::Raycast({7.5f, 2.875f}, {-1, 0}, 2, oneWay);
  ASSERT_TRUE(side);
  EXPECT_NEAR(side.point.x, 7, 1e-4) << "the planks end at x 7";
  auto under = Physics2D::Raycast({5.5f, 1.2f}, {0, 1}, 2, oneWay);
  ASSERT_TRUE(under);
  EXPECT_NEAR(under.point.y, 2.75f, 1e-4);
  // Slopes: up to the right at x 3, up to the left at x 12.
  auto right = Physics2D::Raycast({3.25f, 2.9f}, {0, -1}, 5, ground);
  auto left = Physics2D::Raycast({12.25f, 2.9f}, {0, -1}, 5, ground);
  ASSERT_TRUE(right && left);
  EXPECT_NEAR(right.point.y, 1.25f, 1e-4);
  EXPECT_NEAR(left.point.y, 1.75f, 1e-4);
  // Decorations and clouds stop nothing.
  EXPECT_FALSE(Physics2D::Raycast({2.5f, 3.9f}, {0, -1}, 0.8f, Physics2D::AllLayers));
  EXPECT_FALSE(Physics2D::Raycast({14.5f, 3.5f}, {1, 0}, 3, Physics2D::AllLayers));
  // A crate dropped on the ground comes to rest on it.
  auto* crate = engine::GameObject::Create("Crate");
  crate->transform()->SetPosition({6.5f, 1.8f, 0});
  crate->AddComponent<engine::Rigidbody2D>();
  crate->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
  s.h.RunFor(1.5);
  EXPECT_NEAR(crate->transform()->position().y, 1.25f, 0.02f);
}

}  // namespace
}  // namespace game::sidegames::platformer::level
