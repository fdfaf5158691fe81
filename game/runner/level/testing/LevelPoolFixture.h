/*
 * Builds a small runner scene from lists of piece and member specs and gives tests handles to
 * drive it. A test fills the specs, calls Build once, then reports border crossings straight to
 * the destroyer and lets the harness run so that its timed routine can finish. BuildScene creates
 * the camera, start ground, terrain and entity pools before the builder, because the builder is
 * handed the terrain objects. The specs are read only while the scene is built, so later changes
 * to them have no effect on existing objects.
 */
#pragma once
// A synthetic runner scene for the level builder's tests and benchmark: a
// camera with the destroyer, the start ground, a terrain pool of pieces and
// the four entity pools, all described by small specs.
//
//   LevelPoolFixture f;  f.pieces = {Piece("A").Enemies(2)};  f.enemies = {Member("Baboon", 1)};
//   f.Build();  f.CrossStart();  f.h.RunFor(2);
//   EXPECT_EQ(f.factory->prefaboviUIgri.size(), 2u);
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/testing/Harness.h"
#include "game/frame/store/StagesParser.h"
#include "game/runner/level/EntityProperties.h"
#include "game/runner/level/LevelFactory.h"
#include "game/runner/level/LevelPrefabProperties.h"
#include "game/runner/level/SlotProperties.h"
#include "game/runner/level/UnistiteljEvents.h"

namespace game::runner::level::testing {

// Each setter returns the spec itself, so calls chain on the temporary that Piece returns.
// Defaults give a piece 20 units wide with no slots, open to levels 1 to 1000.
struct PieceSpec {
  std::string name;
  int tip = 0;
  std::vector<int> successors;
  int minLevel = 1, maxLevel = 1000;
  float width = 20;
  int enemySlots = 0, envSlots = 0, coinSlots = 0, specialSlots = 0;
  std::vector<int> enemyAccepts, specialAccepts;
  // A piece with this off is still created in the terrain pool; it is only left out of the list
  // given to the builder.
  bool start = true;  // listed in `teren`

  PieceSpec& Tip(int t) { tip = t; return *this; }
  PieceSpec& Then(std::vector<int> s) { successors = std::move(s); return *this; }
  PieceSpec& Levels(int lo, int hi) { minLevel = lo; maxLevel = hi; return *this; }
  // An empty accepts list means the slots take every type, as SlotProperties::Accepts reads it.
  PieceSpec& Enemies(int n, std::vector<int> accepts = {}) {
    enemySlots = n; enemyAccepts = std::move(accepts); return *this;
  }
  PieceSpec& Env(int n) { envSlots = n; return *this; }
  PieceSpec& Coins(int n) { coinSlots = n; return *this; }
  PieceSpec& Specials(int n, std::vector<int> accepts = {}) {
    specialSlots = n; specialAccepts = std::move(accepts); return *this;
  }
  PieceSpec& NotAtStart() { start = false; return *this; }
};
inline PieceSpec Piece(std::string name) { return PieceSpec{.name = std::move(name)}; }

// The values are copied to the EntityProperties of the member built from the spec.
struct MemberSpec {
  std::string name;
  int type = 0;
  int minLevel = 1, chance = 100, cap = 0;
  bool scale = false;
};
inline MemberSpec Member(std::string name, int type) { return {.name = std::move(name), .type = type}; }

// Records the calls by name recycling and placement send to a member's parts.
class CallProbe : public engine::Behaviour<CallProbe> {
 public:
  int resets = 0, restores = 0;
  void ResetujBabuna() { ++resets; }
  void ObnoviBure() { ++restores; }
  // Registers both calls under their names, since they arrive as messages by name; a method left
  // out of the table would not be counted.
  static void DeclareMethods(engine::MethodTable& t) {
    t.Add("ResetujBabuna", &CallProbe::ResetujBabuna);
    t.Add("ObnoviBure", &CallProbe::ObnoviBure);
  }
};

struct LevelPoolFixture {
  // The level and its flags are the store's: each scene starts from a fresh one.
  LevelPoolFixture() { frame::StagesParser::ResetStatics(); }

  // Frame and physics steps are both 0.01 s, finer than the 0.02 s waits in the destroyer's
  // routine.
  engine::testing::Harness h{{.frameDelta = 0.01, .fixedDelta = 0.01}};
  std::vector<PieceSpec> pieces;
  std::vector<MemberSpec> enemies, environment, coins, specials;
  int startPieces = 3;
  bool withTv = true, withFinish = false;
  // Runs at the very end of BuildScene, when factory, destroyer and the pools can already be
  // reached, so a test can adjust them there.
  std::function<void()> beforeStart;  // in the builder, once the scene's objects exist

  LevelFactory* factory = nullptr;
  UnistiteljEvents* destroyer = nullptr;
  engine::GameObject* startBorder = nullptr;

  // Set every spec and flag before this call. Launching runs BuildScene through the registered
  // callback, and the single step then gives the new components a first frame.
  void Build() {
    h.RegisterScene("LevelPools", 0, [this](engine::Scene&) { BuildScene(); });
    h.Launch();
    h.Step();
  }

  engine::GameObject* Pool(const char* name) const { return engine::GameObject::Find(name); }
  // Gives null both for an unknown name and for an object without a piece record.
  LevelPrefabProperties* PieceNamed(const std::string& name) const {
    auto* obj = engine::GameObject::Find(name);
    return obj ? obj->GetComponent<LevelPrefabProperties>() : nullptr;
  }
  // Skips objects that are no longer alive, so instantiated members the destroyer has removed are
  // not counted even if they are still listed as children. The pool must not be null.
  static std::vector<EntityProperties*> Members(engine::GameObject* pool) {
    std::vector<EntityProperties*> out;
    for (auto* t : pool->transform()->children())
      if (t->gameObject()->IsAlive())
        if (auto* m = t->gameObject()->GetComponent<EntityProperties>()) out.push_back(m);
    return out;
  }
  // Adds one for each member that is not free: three members with one free give 2.
  static int Placed(engine::GameObject* pool) {
    int n = 0;
    for (auto* m : Members(pool)) n += !m->slobodanEntitet;
    return n;
  }

  // The destroyer meets a border, as the physics step reports it.
  void Cross(engine::GameObject* border) {
    // Calls the handler directly, so no real overlap or physics step is needed and the border may
    // be anywhere. The border needs a collider, as it is dereferenced unchecked.
    destroyer->OnTriggerEnter2D(*border->GetComponent<engine::Collider2D>());
  }
  // Meant to come before any piece crossing: the destroyer treats its first border as the start
  // and returns nothing to the pools for it.
  void CrossStart() { Cross(startBorder); }
  void CrossPiece(LevelPrefabProperties* p) {
    Cross(p->transform()->Find("__GranicaDesno")->gameObject());
  }
  // Crosses the border of chain piece `index`, then lets the work finish.
  void CrossChain(int index, double settle = 2.0) {
    // The index must be in range, since at() throws otherwise. The default 2 s is far more than
    // the four 0.02 s waits of the return routine.
    CrossPiece(factory->prefaboviUIgri.at(index));
    h.RunFor(settle);
  }

 private:
  // The name must match exactly, because both the destroyer and LevelPrefabProperties::Border look
  // for it. x is measured from the parent's origin, so for a piece it equals the width.
  static engine::GameObject* Border(engine::Transform* parent, float x) {
    auto* b = engine::GameObject::Create("__GranicaDesno", parent);
    b->transform()->SetLocalPosition({x, 0, 0});
    auto* box = b->AddComponent<engine::BoxCollider2D>();
    box->SetSize({0.5f, 20});
    box->SetIsTrigger(true);
    return b;
  }

  // The group is created even for n = 0, so a piece has all four groups and some may simply be
  // empty.
  static void Slots(engine::Transform* piece, const char* group, int n, std::vector<int> accepts,
                    float width) {
    auto* g = engine::GameObject::Create(group, piece);
    for (int i = 0; i < n; ++i) {
      auto* s = engine::GameObject::Create("Slot" + std::to_string(i), g->transform());
      // Spreads the slots evenly and keeps them off both edges: with width 20 and n = 3 they stand
      // at x = 5, 10 and 15.
      s->transform()->SetLocalPosition({width * (i + 1) / (n + 1), 2, 0});
      s->AddComponent<SlotProperties>()->availableEntities = accepts;
    }
  }

  // With a null pool the object is made at the top level, which is how templates are built.
  static engine::GameObject* MakeMember(const MemberSpec& s, engine::Transform* pool) {
    auto* obj = pool ? engine::GameObject::Create(s.name, pool) : engine::GameObject::Create(s.name);
    // Parked far from the track, so a member that was never placed is easy to tell from one that
    // was.
    obj->transform()->SetLocalPosition({-1000, -1000, 1});
    // Baboon and barrel parts, where placement and recycling send their calls.
    auto* part = engine::GameObject::Create("Part", obj->transform());
    auto* inner = engine::GameObject::Create("Inner", part->transform());
    inner->AddComponent<CallProbe>();
    auto* real = engine::GameObject::Create("BaboonReal", part->transform());
    engine::GameObject::Create("_MajmunceNadrlja", real->transform())->AddComponent<CallProbe>();
    // Probes sit on Part, on Inner and below BaboonReal. Inner is the first child of Part, so it
    // is what the destroyer reaches two levels down for an enemy of type 18, while Part is what it
    // reaches for a special of type 2. Creating Inner after BaboonReal would change that.
    part->AddComponent<CallProbe>();
    auto* e = obj->AddComponent<EntityProperties>();
    e->Type = s.type;
    e->minimumLevel = s.minLevel;
    e->Verovatnoca = s.chance;
    e->maxBrojPojavljivanja = s.cap;
    e->DozvoljenoSkaliranje = s.scale;
    return obj;
  }

  void BuildScene() {
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* c = cam->AddComponent<engine::Camera>();
    c->SetOrthographicSize(5);
    c->SetAspect(2);
    auto* u = engine::GameObject::Create("Unistitelj", cam->transform());
    destroyer = u->AddComponent<UnistiteljEvents>();

    auto* start = engine::GameObject::Create("Level_Start_01");
    startBorder = Border(start->transform(), 10);

    auto* terrain = engine::GameObject::Create("TerrainPool");
    // The pool lies 100 units below the start ground, so unused pieces stay clear of the track.
    terrain->transform()->SetPosition({0, -100, 0});
    std::vector<engine::GameObject*> teren;
    for (const PieceSpec& p : pieces) {
      auto* obj = engine::GameObject::Create(p.name, terrain->transform());
      Border(obj->transform(), p.width);
      Slots(obj->transform(), "Enemies_Slots", p.enemySlots, p.enemyAccepts, p.width);
      Slots(obj->transform(), "Environment_Slots", p.envSlots, {}, p.width);
      Slots(obj->transform(), "CoinsStart_Slots", p.coinSlots, {}, p.width);
      Slots(obj->transform(), "Special_Slots", p.specialSlots, p.specialAccepts, p.width);
      // Added only after the slot groups exist, because Awake reads them at that point and groups
      // made later would not be collected.
      auto* props = obj->AddComponent<LevelPrefabProperties>();
      props->tipTerena = p.tip;
      props->moguDaSeNakace = p.successors;
      props->minimumLevel = p.minLevel;
      props->maximumLevel = p.maxLevel;
      if (p.start) teren.push_back(obj);
    }
    if (withFinish) {
      auto* fin = engine::GameObject::Create("TerenPrefab11_Finish", terrain->transform());
      Border(fin->transform(), 30);
      for (const char* g : {"Enemies_Slots", "Environment_Slots", "CoinsStart_Slots", "Special_Slots"})
        engine::GameObject::Create(g, fin->transform());
      // The finish piece has all four groups but no markers, so nothing can be placed on it. It is
      // not added to the start list.
      fin->AddComponent<LevelPrefabProperties>()->tipTerena = -10;
    }

    auto pool = [](const char* name, const std::vector<MemberSpec>& members) {
      auto* p = engine::GameObject::Create(name);
      for (const MemberSpec& m : members) MakeMember(m, p->transform());
    };
    // The four names are the ones the destroyer searches for in Start; another name would leave
    // that pool null there and its members would never be returned.
    pool("__EnemiesPool", enemies);
    pool("__EnvironmentPool", environment);
    pool("__CoinsPool", coins);
    pool("__SpecialPool", specials);

    auto* obj = engine::GameObject::Create("LevelFactory");
    factory = obj->AddComponent<LevelFactory>();
    // The builder's inputs are set right after it is added, within the same scene callback.
    factory->terrainPool = terrain;
    factory->teren = teren;
    factory->terenaUPocetku = startPieces;
    factory->currentLevelComponents = engine::GameObject::Create("CurrentLevelComponents");
    if (withTv) factory->tvPrefab = Template("Test/Tv", "TV", 0);
    // Index t - 1 holds the template of type t, so the list runs from type 1 at index 0 to type 18
    // at index 17.
    for (int t = 1; t <= 18; ++t)
      factory->enemiesForInstantiate.push_back(Template("Test/Enemy" + std::to_string(t),
                                                        "EnemyCopy" + std::to_string(t), t));
    factory->specialsForInstantiate = {Template("Test/Red", "RedDiamondCopy", 5),
                                       Template("Test/Blue", "BlueDiamondCopy", 6),
                                       Template("Test/Green", "GreenDiamondCopy", 7)};
    if (beforeStart) beforeStart();
  }

  // Registers a path only once, so several fixtures in one process can share it. The lambda keeps
  // its own copies of name and type, as it may run after this call has returned.
  static engine::GameObject* Template(const std::string& path, std::string name, int type) {
    if (!engine::Templates::Exists(path))
      engine::Templates::Register(path, [name, type] {
        return MakeMember({.name = name, .type = type}, nullptr);
      });
    return engine::Templates::Load(path);
  }
};

}  // namespace game::runner::level::testing
