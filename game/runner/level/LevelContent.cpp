/*
 * Builds the content of one world in code: the start ground, the terrain pieces, the entity pools,
 * the destroyer and the templates, and then a LevelFactory that is given the pieces and templates.
 * Terrain comes from the Shapes table by way of BuildPiece, while Entity turns a Kind into either
 * a pool member or a template. Slots and entities are matched by type number, and pools, slot
 * groups and borders carry fixed node names. Levels count 20 to a world, so world 2 covers 41 to
 * 60.
 */
#include "game/runner/level/LevelContent.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/runner/collectables/BarrelExplode.h"
#include "game/runner/collectables/CollectCoin.h"
#include "game/runner/enemies/EnemyParts.h"
#include "game/runner/level/EntityProperties.h"
#include "game/runner/level/LevelFactory.h"
#include "game/runner/level/LevelPrefabProperties.h"
#include "game/runner/level/SlotProperties.h"
#include "game/runner/level/UnistiteljEvents.h"
#include "game/runner/player/RunnerLayers.h"

namespace game::runner::level {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr const char* kArt = "Runner/Level/";
// Heights are local to the piece's origin, not to the foot: ground fills y -5 to 3, so a slot at
// 3.6 lies 0.6 above the surface.
constexpr float kGroundTop = 3, kGroundFoot = -5;

// A stretch from left edge to right edge; Block turns it into a centre and a width.
struct Span {
  float x0, x1;
};
struct SlotAt {
  float x, y;
  // Entity types, to be read within the slot's own pool: 7 is the boomerang baboon in an enemy
  // slot but the green diamond in a special slot.
  std::vector<int> accepts;
};
// A row of the piece's own coins from (x, y), `step` apart, raised along an
// arch of height `lift` (0: a straight row).
struct CoinRow {
  float x, y;
  int count;
  float step, lift;
};

// One piece kind; x from the piece's left edge, y from the ground's foot.
struct Shape {
  const char* name;
  // The number by which successor lists refer to this kind; it ends up in tipTerena.
  int tip;
  // Holds tips, not table positions. Gap's {1, 3, 5} names Flat, Platform and Barrels.
  std::vector<int> successors;
  int fromLevelInWorld;  // 1..20
  // Where the right border goes, and so where the next piece begins. The ground spans of each
  // shape start at 0 and end at this value; a shorter last span would leave a hole at the seam.
  float width;
  std::vector<Span> ground;
  std::vector<Span> platforms;  // tops at 5.5, in reach of a held jump
  std::vector<SlotAt> enemies, environment, coins, specials;
  std::vector<CoinRow> pieceCoins;  // part of the piece: the builder leaves coin slots empty
};

const std::vector<Shape>& Shapes() {
  // Built on the first call and kept, so the returned reference stays valid. Enemy slots sit 0.6
  // above their surface: 3.6 on the ground, whose top is 3, and 6.1 on a platform, whose top is
  // 5.5. Moving a surface means moving its slots and coin rows too.
  static const std::vector<Shape> shapes = {
      {"Flat", 1, {}, 1, 30, {{0, 30}}, {},
       {{12, 3.6f, {1}}, {24, 3.6f, {1, 7, 18}}}, {{4, 3.35f, {}}, {16, 3.35f, {}}, {27, 3.35f, {}}},
       {{8, 4.5f, {}}, {10, 4.5f, {}}, {12, 4.5f, {}}}, {{18, 5.5f, {}}},
       {{5, 4.3f, 5, 1.2f, 0}, {19, 4.5f, 5, 1.2f, 2.5f}}},
      {"Gap", 2, {1, 3, 5}, 1, 32, {{0, 12}, {18, 32}}, {},
       {{26, 3.6f, {1, 3, 7}}}, {{4, 3.35f, {}}, {29, 3.35f, {}}},
       {{13, 6, {}}, {15, 7, {}}, {17, 6, {}}}, {{15, 8, {5, 6, 7}}},
       {{4, 4.3f, 4, 1.2f, 0}, {11.5f, 5, 6, 1.4f, 2.5f}, {22, 4.3f, 4, 1.2f, 0}}},
      {"Platform", 3, {}, 1, 34, {{0, 34}}, {{12, 22}},
       {{17, 6.1f, {3, 10}}, {29, 3.6f, {1, 14}}}, {{6, 3.35f, {}}, {31, 3.35f, {}}},
       {{14, 6.5f, {}}, {17, 6.5f, {}}, {20, 6.5f, {}}}, {{17, 8, {}}, {9, 3.5f, {2}}},
       {{2, 4.3f, 3, 1.2f, 0}, {13, 6.3f, 7, 1.3f, 0}, {25, 4.3f, 3, 1.2f, 0}}},
      {"DoubleGap", 4, {1}, 5, 40, {{0, 10}, {15, 25}, {30, 40}}, {},
       {{20, 3.6f, {1, 7}}, {36, 3.6f, {3, 10}}}, {{3, 3.35f, {}}, {37, 3.35f, {}}},
       {{12.5f, 6, {}}, {27.5f, 6, {}}}, {{20, 6, {5, 6, 7}}},
       {{9.5f, 5, 5, 1.4f, 2}, {24.5f, 5, 5, 1.4f, 2}, {33, 4.3f, 3, 1.2f, 0}}},
      {"Barrels", 5, {1, 3}, 3, 30, {{0, 30}}, {},
       {{10, 3.6f, {18}}, {18, 3.6f, {18}}, {25, 3.6f, {1, 14}}}, {{4, 3.35f, {}}},
       {{14, 5.5f, {}}, {22, 5.5f, {}}}, {{14, 7, {}}},
       {{5, 4.3f, 4, 1.2f, 0}, {12, 5.5f, 5, 1.1f, 2}, {26, 4.3f, 3, 1, 0}}},
      {"HighPlatforms", 6, {}, 9, 44, {{0, 14}, {30, 44}}, {{12, 20}, {22, 30}},
       {{16, 6.1f, {3, 10}}, {38, 3.6f, {1, 7, 14}}}, {{5, 3.35f, {}}, {40, 3.35f, {}}},
       {{16, 6.5f, {}}, {26, 6.5f, {}}}, {{26, 8, {}}, {9, 3.5f, {2}}},
       {{2, 4.3f, 4, 1.2f, 0}, {13, 6.3f, 6, 1.3f, 0}, {23, 6.3f, 6, 1.3f, 0},
        {33, 4.3f, 4, 1.2f, 0}}},
  };
  return shapes;
}

// The picture is given without its folder, which is added here. Orders used in this code are 0 for
// blocks, 2 for the rock at the start, 4 for the TV and 5 for entities and coins.
void Draw(GameObject* obj, const std::string& picture, int order) {
  auto* r = obj->AddComponent<engine::SpriteRenderer>();
  r->sprite = engine::Sprite::Load(std::string(kArt) + picture);
  r->sortingOrder = order;
}

// With a null parent the node is made at the root, where its local position is also its world
// position.
GameObject* Node(const std::string& name, Transform* parent, Vector3 local) {
  auto* obj = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
  obj->transform()->SetLocalPosition(local);
  return obj;
}

// Takes edges and derives centre and size: ground from 0 to 30 and from -5 to 3 gets its centre at
// (15, -1) and a scale of (30, 8). The scale sizes picture and collider together, so the collider
// gets no size of its own.
void Block(Transform* piece, const std::string& name, float x0, float x1, float y0, float y1,
           int layer, const std::string& picture) {
  auto* obj = Node(name, piece, {(x0 + x1) / 2, (y0 + y1) / 2, 0});
  obj->SetTag("Footer");
  obj->SetLayer(layer);
  obj->transform()->SetLocalScale({x1 - x0, y1 - y0, 1});
  obj->AddComponent<engine::BoxCollider2D>();
  Draw(obj, picture, 0);
}

void Border(Transform* piece, float x) {
  // At ground level: the next piece's origin goes where it stands.
  auto* b = Node("__GranicaDesno", piece, {x, 0, 0});
  auto* box = b->AddComponent<engine::BoxCollider2D>();
  box->SetSize({0.5f, 16});
  // Lifts the 16 high box so that it spans y -2 to 14, from inside the ground to well above the
  // platforms.
  box->SetOffset({0, 6});
  box->SetIsTrigger(true);
}

// Makes the group node even for an empty list. Slot names count from 1 within each group.
void Slots(Transform* piece, const char* group, const std::vector<SlotAt>& slots) {
  auto* g = Node(group, piece, {});
  int i = 0;
  for (const SlotAt& s : slots)
    Node("Slot" + std::to_string(++i), g->transform(), {s.x, s.y, 0})
        ->AddComponent<SlotProperties>()
        ->availableEntities = s.accepts;
}

void PieceCoins(Transform* piece, const std::vector<CoinRow>& rows);

GameObject* BuildPiece(const Shape& s, int world, Transform* pool) {
  auto* piece = Node(std::string("Teren_") + s.name, pool, {});
  std::string w = "_w" + std::to_string(world);
  // Shared by both loops, so platform numbers carry on from the ground's: HighPlatforms gets
  // Ground1, Ground2, Platform3 and Platform4.
  int i = 0;
  for (Span g : s.ground)
    Block(piece->transform(), "Ground" + std::to_string(++i), g.x0, g.x1, kGroundFoot, kGroundTop,
          kGroundLayer, "ground" + w);
  for (Span p : s.platforms)
    Block(piece->transform(), "Platform" + std::to_string(++i), p.x0, p.x1, 5.1f, 5.5f,
          kPlatformLayer, "platform" + w);
  Border(piece->transform(), s.width);
  Slots(piece->transform(), "Enemies_Slots", s.enemies);
  Slots(piece->transform(), "Environment_Slots", s.environment);
  Slots(piece->transform(), "CoinsStart_Slots", s.coins);
  Slots(piece->transform(), "Special_Slots", s.specials);
  PieceCoins(piece->transform(), s.pieceCoins);
  auto* props = piece->AddComponent<LevelPrefabProperties>();
  props->tipTerena = s.tip;
  props->moguDaSeNakace = s.successors;
  // Turns a level within the world into an overall level: DoubleGap starts at 5, so in world 1 it
  // is allowed from 25 up to 40.
  props->minimumLevel = world * 20 + s.fromLevelInWorld;
  props->maximumLevel = world * 20 + 20;
  return piece;
}

void BuildFinishPiece(int world, Transform* pool) {
  auto* piece = Node("TerenPrefab11_Finish", pool, {});
  Block(piece->transform(), "Ground", 0, 30, kGroundFoot, kGroundTop, kGroundLayer,
        "ground_w" + std::to_string(world));
  Border(piece->transform(), 30);
  // The line whose crossing ends the run with the win.
  auto* line = Node("Finish", piece->transform(), {15, 0, 0});
  // The line stands at x 15, halfway along the 30 wide ground, so there is still floor under the
  // monkey after the crossing.
  line->SetTag("Finish");
  auto* box = line->AddComponent<engine::BoxCollider2D>();
  box->SetSize({0.5f, 16});
  box->SetOffset({0, 6});
  box->SetIsTrigger(true);
  // The same four groups that BuildPiece makes, but without slots, so nothing gets a place on the
  // finish piece.
  for (const char* g : {"Enemies_Slots", "Environment_Slots", "CoinsStart_Slots", "Special_Slots"})
    Node(g, piece->transform(), {});
  // Outside the shapes' tips, which run from 1 to 6, and in no successor list, so it cannot be
  // mistaken for an ordinary piece.
  piece->AddComponent<LevelPrefabProperties>()->tipTerena = -10;
}

struct Kind {
  const char* name;
  // Unique among the enemy kinds, where it also gives the index in enemiesForInstantiate. Other
  // pools reuse numbers: bush, rock, coin and banana are all 1.
  int type;
  const char* picture;
  // Serves as the picture's scale or the enemy's drawn height, and as the side of the square
  // trigger box.
  float size;
};

// What the monkey's touch does to a coin or barrel; the other pickups and
// enemies are recognised by the monkey and the enemies' own code.
void AttachBehaviour(GameObject* obj, const Kind& k) {
  std::string name = k.name;
  // Told by name, because type 1 is shared with the baboon, the banana and others. Types 18 and 2
  // belong to barrels alone, so the number is enough there.
  if (name == "Coin_collect") {
    obj->AddComponent<collectables::CollectCoin>();
  } else if (k.type == 18 || k.type == 2) {
    obj->AddComponent<collectables::BarrelExplode>();
  }
}

// A pool member or template: the picture, and the parts placement and
// recycling send their calls to (baboon parts, the barrel's model).
GameObject* Entity(const Kind& k, Transform* pool, int minLevel, int chance, bool scales = false,
                   int cap = 0) {
  // Parked far from the level until placed. The z of -1 matters, since PlaceAt keeps a member's
  // local z.
  auto* obj = Node(k.name, pool, {-1000, -1000, -1});
  const std::string name = k.name;
  if (k.type != 18 && (name.find("Baboon") != std::string::npos ||
                       name.find("Gorilla") != std::string::npos)) {
    // The group's name tells a gorilla from a baboon.
    auto* group = Node(name, obj->transform(), {0, -0.25f, 0});  // feet on the ground
    // Build takes a full sprite path, so the folder is added here, whereas Draw adds it by itself.
    enemies::EnemyParts::Build(group, enemies::EnemyParts::KindFor(name), kArt + std::string(k.picture),
                               k.size);
  } else {
    // The scale goes on a child, not on the member itself, whose trigger box is already given in
    // world units. Scaling the member would count the size twice: a coin of 0.5 would get a box of
    // 0.25.
    auto* body = Node("Body", obj->transform(), {});
    body->transform()->SetLocalScale({k.size, k.size, 1});
    Draw(body, k.picture, 5);
    if (k.type == 18 || k.type == 2) Node("BureModel", body->transform(), {});
  }
  auto* box = obj->AddComponent<engine::BoxCollider2D>();
  box->SetSize({k.size, k.size});
  box->SetIsTrigger(true);
  auto* e = obj->AddComponent<EntityProperties>();
  e->Type = k.type;
  e->minimumLevel = minLevel;
  e->Verovatnoca = chance;
  e->DozvoljenoSkaliranje = scales;
  e->maxBrojPojavljivanja = cap;
  AttachBehaviour(obj, k);
  return obj;
}

// Kept as constants because pool members and templates are both made from them and must agree on
// type, picture and size.
const Kind kBaboon{"Baboon", 1, "baboon", 1.2f}, kFlyingBaboon{"FlyingBaboon", 3, "flying_baboon", 1.2f},
    kBoomerangBaboon{"BoomerangBaboon", 7, "boomerang_baboon", 1.2f},
    kFlyingGorilla{"FlyingGorilla", 10, "flying_gorilla", 1.5f},
    kSpearGorilla{"SpearGorilla", 14, "spear_gorilla", 1.5f}, kEnemyBarrel{"Barrel", 18, "barrel", 1},
    kRed{"RedDiamond_collect", 5, "diamond_red", 0.6f}, kBlue{"BlueDiamond_collect", 6, "diamond_blue", 0.6f},
    kGreen{"GreenDiamond_collect", 7, "diamond_green", 0.6f};

GameObject* BuildPool(const char* name) { return GameObject::Create(name); }

// Coins that belong to the piece: taken ones come back by themselves, so they
// need no pool member's bookkeeping.
void PieceCoins(Transform* piece, const std::vector<CoinRow>& rows) {
  constexpr float kPi = 3.14159265f;
  auto* group = Node("Coins", piece, {});
  for (const CoinRow& r : rows)
    for (int i = 0; i < r.count; ++i) {
      // Half a sine wave over the row: five coins with a lift of 2.5 rise by 0, 1.77, 2.5, 1.77
      // and 0. Dividing by count - 1 puts the last coin back at the row's base height; a single
      // coin would divide by zero, so it stays flat.
      float arch = r.count > 1 ? std::sin(kPi * float(i) / float(r.count - 1)) : 0;
      auto* coin = Node("Coin_collect", group->transform(),
                        {r.x + float(i) * r.step, r.y + r.lift * arch, -1});
      auto* body = Node("Body", coin->transform(), {});
      body->transform()->SetLocalScale({0.5f, 0.5f, 1});
      Draw(body, "coin", 5);
      auto* box = coin->AddComponent<engine::BoxCollider2D>();
      box->SetSize({0.5f, 0.5f});
      box->SetIsTrigger(true);
      coin->AddComponent<collectables::CollectCoin>();
    }
}

void BuildEntityPools(int world) {
  // Added to the minimum levels of kinds that join partway through a world: the flying baboon
  // starts at 3 in world 0 and at 23 in world 1. Kinds with a plain 1 are allowed from the start
  // in any world.
  int base = world * 20;
  Transform* enemies = BuildPool("__EnemiesPool")->transform();
  for (int i = 0; i < 4; ++i) Entity(kBaboon, enemies, 1, 100);
  for (int i = 0; i < 2; ++i) {
    Entity(kFlyingBaboon, enemies, base + 3, 80);
    Entity(kBoomerangBaboon, enemies, base + 5, 80);
    Entity(kFlyingGorilla, enemies, base + 9, 70);
    Entity(kSpearGorilla, enemies, base + 13, 70);
  }
  for (int i = 0; i < 3; ++i) Entity(kEnemyBarrel, enemies, 1, 100);

  Transform* env = BuildPool("__EnvironmentPool")->transform();
  for (int i = 0; i < 4; ++i) {
    Entity({"Bush", 1, "bush", 1.2f}, env, 1, 100, true);
    Entity({"Rock", 1, "rock", 0.9f}, env, 1, 60, true);
  }
  Transform* coins = BuildPool("__CoinsPool")->transform();
  for (int i = 0; i < 20; ++i) Entity({"Coin_collect", 1, "coin", 0.5f}, coins, 1, 100);

  Transform* specials = BuildPool("__SpecialPool")->transform();
  for (int i = 0; i < 2; ++i) {
    // The diamonds' types 5, 6 and 7 are the ones that the special slots over the gaps accept.
    Entity(kRed, specials, base + 1, 40, false, 4);
    Entity(kBlue, specials, base + 1, 40, false, 4);
    Entity(kGreen, specials, base + 1, 40, false, 4);
    // Same name and picture as the enemy barrel, but type 2, which the special slots at x 9 on the
    // platform pieces ask for.
    Entity({"Barrel", 2, "barrel", 1}, specials, 1, 100);
  }
  for (int i = 0; i < 4; ++i) Entity({"Banana_collect", 1, "banana", 0.6f}, specials, 1, 100, true);
  Entity({"Magnet_collect", 1, "magnet", 0.7f}, specials, 1, 30, false, 2);
  Entity({"Shield_collect", 1, "shield", 0.7f}, specials, 1, 30, false, 2);
  Entity({"DoubleCoins_collect", 1, "doublecoins", 0.7f}, specials, 1, 30, false, 2);
}

// Registers a path once and reuses it when another level is built. The maker captures the Kind by
// value, so it does not depend on the caller's object still being there when it runs. Templates
// have no parent, a minimum level of 1 and a chance of 100, whatever the pool members of that kind
// use.
GameObject* Template(const Kind& k) {
  // The type is part of the path, so kinds that share a name stay apart: the enemy barrel is
  // "Barrel_18".
  std::string path = std::string("Runner/Level/") + k.name + "_" + std::to_string(k.type);
  if (!engine::Templates::Exists(path))
    engine::Templates::Register(path, [k] { return Entity(k, nullptr, 1, 100); });
  return engine::Templates::Load(path);
}

GameObject* TvTemplate() {
  const char* path = "Runner/Level/TV";
  if (!engine::Templates::Exists(path))
    engine::Templates::Register(path, [] {
      auto* tv = GameObject::Create("TV");
      Draw(tv, "tv", 4);
      auto* box = tv->AddComponent<engine::BoxCollider2D>();
      box->SetSize({1, 0.9f});
      box->SetIsTrigger(true);
      return tv;
    });
  return engine::Templates::Load(path);
}

void BuildDestroyer() {
  // Found by tag: the camera is not enabled while the scene is being built.
  GameObject* cam = GameObject::FindWithTag("MainCamera");
  // Without a tagged camera the destroyer is made at the root, and then it does not follow the
  // view.
  auto* u = Node("Unistitelj", cam ? cam->transform() : nullptr, {0, 0, 0});
  auto* box = u->AddComponent<engine::BoxCollider2D>();
  // Reaches 20 units up and down, against borders that are 16 high, so it still meets them when
  // the camera rises or sinks.
  box->SetSize({0.5f, 40});
  box->SetIsTrigger(true);
  // Moves with the camera; kinematic so it meets the pieces' static borders.
  u->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  u->AddComponent<UnistiteljEvents>();
}

}  // namespace

void BuildLevelContent(int world) {
  // An unknown world falls back to the first one. This has to come before the picture names and
  // level ranges are worked out from the number.
  if (world < 0 || world >= kRunnerWorlds) world = 0;
  std::string w = "_w" + std::to_string(world);
  auto* start = GameObject::Create("Level_Start_01");
  // The start ground is 40 long from x -30, which puts its border, and so the first chained piece,
  // at x 10.
  start->transform()->SetPosition({-30, 0, 0});
  Block(start->transform(), "Ground", 0, 40, kGroundFoot, kGroundTop, kGroundLayer, "ground" + w);
  Border(start->transform(), 40);
  auto* panj = Node("Panj", nullptr, {-20, kGroundTop + 0.4f, 1});
  Draw(panj, "rock", 2);

  auto* terrain = GameObject::Create("TerrainPool");
  // Keeps waiting pieces 200 units below the run; they all lie on the pool's origin, on top of one
  // another.
  terrain->transform()->SetPosition({0, -200, 0});
  std::vector<GameObject*> teren;
  for (const Shape& s : Shapes()) {
    // Two of each, so a kind may follow itself once its first copy is out.
    teren.push_back(BuildPiece(s, world, terrain->transform()));
    teren.push_back(BuildPiece(s, world, terrain->transform()));
  }
  // Goes into the terrain pool but not into teren, so it is not offered among the ordinary pieces.
  BuildFinishPiece(world, terrain->transform());
  BuildEntityPools(world);
  BuildDestroyer();

  auto* holder = GameObject::Create("LevelFactory");
  auto* f = holder->AddComponent<LevelFactory>();
  f->terrainPool = terrain;
  f->teren = teren;
  f->terenaUPocetku = 3;
  f->currentLevelComponents = GameObject::Create("CurrentLevelComponents");
  f->tvPrefab = TvTemplate();
  // One place per type up to the highest, 18, at index type - 1: the spear gorilla, type 14, is at
  // 13. Numbers without an enemy kind, such as 2, stay null, so a reader must check. A type above
  // 18 needs a longer list.
  f->enemiesForInstantiate.assign(18, nullptr);
  for (const Kind* k : {&kBaboon, &kFlyingBaboon, &kBoomerangBaboon, &kFlyingGorilla,
                        &kSpearGorilla, &kEnemyBarrel})
    f->enemiesForInstantiate[k->type - 1] = Template(*k);
  // In order of type, so diamonds 5, 6 and 7 are at index type - 5.
  f->specialsForInstantiate = {Template(kRed), Template(kBlue), Template(kGreen)};
}

}  // namespace game::runner::level
