/*
 * Builds a small platformer scene in code and runs it in a harness, so that tests can drive the
 * managers and read back what they show and store. The constructor takes a RulesLevel, seeds the
 * preferences, selects the level and launches; the launch runs Build, which first registers the
 * object templates and then wires up the managers. Bind then looks up the singletons that tests
 * work through. The scene and the preferences are shared state: preferences must be open before
 * the launch and stay open while the level runs, and the looked-up pointers are good only for the
 * scene they were found in.
 */
#pragma once
// A small knight level with the game's rules in a harness: a floor, the
// scene manager with its HUD, panels and pools, and the knight. Preferences
// live in a fresh folder; `prefs` seeds them before the level starts.
//
//   KnightRules s({.prefs = {{"coin", 300}}});
//   s.my->TakeCoin();  EXPECT_EQ(s.Label(s.ui->scoreText), "Score: 10");
#include <map>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platformer/CharacterShoot.h"
#include "engine/platformer/Checkpoint.h"
#include "engine/platformer/PlatformerLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/Text.h"
#include "game/sidegames/platformer/PlatformerScenes.h"
#include "game/sidegames/platformer/level/LevelManager.h"
#include "game/sidegames/platformer/objects/Coin.h"
#include "game/sidegames/platformer/objects/KnightTemplate.h"
#include "game/sidegames/platformer/objects/ObjectPooling.h"
#include "game/sidegames/platformer/objects/PlayerController.h"
#include "game/sidegames/platformer/objects/ThrowingStar.h"
#include "game/sidegames/platformer/screens/PauseGame.h"
#include "game/sidegames/platformer/screens/UIManager.h"
#include "game/sidegames/platformer/state/KnightState.h"
#include "game/sidegames/platformer/state/KnightWallet.h"
#include "game/sidegames/platformer/state/MyManager.h"

namespace game::sidegames::platformer::testing {

using level::LevelManager;
using objects::Coin;
using objects::ItemType;
using objects::kKnightTemplate;
using objects::ObjectPooling;
using objects::RegisterKnightTemplate;
using objects::ThrowingStar;
using screens::PauseGame;
using screens::UIManager;
using state::kGameScene;
using state::kMenuScene;
using state::KnightWallet;
using state::MyManager;

// Every field has a default, so a test names only what it changes. An empty checkpoints list
// builds a level with none.
struct RulesLevel {
  std::map<std::string, int> prefs;
  // Index of the selected level, from 0. Build sizes the per-level lists from it, so a negative
  // value would leave them empty.
  int selected = 0;
  engine::Vector3 start{0, 0.75f, 0};
  engine::Vector3 respawn{6, 0.75f, 0};
  std::vector<float> checkpoints;  // x of each
};

struct KnightRules {
  // Declared before the harness, so it is destroyed after it: the folder outlasts the scene that
  // was running on it.
  engine::testing::TempFolder data;
  // Frame and physics steps are equal, so 50 frames make one second of game time.
  engine::testing::Harness h{{.frameDelta = 0.02, .fixedDelta = 0.02}};
  MyManager* my = nullptr;
  UIManager* ui = nullptr;
  PauseGame* pause = nullptr;
  ObjectPooling* pools = nullptr;

  // Order matters: seeded values and the selected level must be in place before Launch, because
  // the scene's objects may read them as they start.
  explicit KnightRules(RulesLevel level = {}) {
    engine::PlayerPrefs::Open(data.path());
    for (const auto& [key, value] : level.prefs) engine::PlayerPrefs::SetInt(key, value);
    state::KnightState::Current().SelectLevel(level.selected);
    // The level is captured by copy because the harness keeps this builder after the constructor's
    // argument is gone.
    h.RegisterScene(std::string(kGameScene), 0, [level](engine::Scene&) { Build(level); });
    h.RegisterScene(std::string(kMenuScene), 1, [](engine::Scene&) {});
    h.Launch();
    h.Step();
    Bind();
  }
  ~KnightRules() { engine::PlayerPrefs::Close(); }

  // The pointers are looked up, not owned. Call this again after the game scene is rebuilt, since
  // Build creates new managers and the old pointers don't follow.
  void Bind() {
    my = MyManager::Instance();
    ui = UIManager::Instance();
    pause = engine::FindObjectOfType<PauseGame>(true);
    pools = ObjectPooling::INSTANCE();
  }

  // Starts inactive, so Shown() turns true only once something has opened the panel.
  static engine::GameObject* Panel(const char* name) {
    auto* o = engine::GameObject::Create(name);
    o->SetActive(false);
    return o;
  }
  static engine::ui::Text* Label(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<engine::ui::Text>();
  }
  // The names registered here must match the strings Build gives the ObjectPooling fields.
  static void Templates() {
    RegisterKnightTemplate();
    engine::Templates::Register("Test/Gem", [] {
      auto* o = engine::GameObject::Create("Gem");
      o->AddComponent<engine::SpriteRenderer>();
      o->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
      o->AddComponent<Coin>()->type = ItemType::bluegem;
      return o;
    });
    // Both effects are bare objects; tests can count them but there is nothing to draw.
    for (const char* effect : {"Test/Wood", "Test/Blood"})
      engine::Templates::Register(effect, [] { return engine::GameObject::Create("Effect"); });
    engine::Templates::Register("Test/Star", [] {
      auto* o = engine::GameObject::Create("Star");
      // Kinematic, so gravity doesn't pull the star down in flight.
      o->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
      auto* box = o->AddComponent<engine::BoxCollider2D>();
      box->SetSize({0.3f, 0.3f});
      box->SetIsTrigger(true);
      o->AddComponent<ThrowingStar>();
      return o;
    });
  }

  static void Build(const RulesLevel& level) {
    Templates();
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(5);
    camera->SetAspect(2);  // the view spans x -10..10, y -5..5
    auto* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(engine::platformer::kGroundLayer);
    // Centre -0.5 with height 1 puts the floor's top at y = 0; width 200 covers x from -100 to
    // 100.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({200, 1});

    auto* m = engine::GameObject::Create("MyManager")->AddComponent<MyManager>();
    // Inclusive bound, so the selected index is valid: selected = 2 gives three entries, 0 to 2,
    // all alike.
    for (int i = 0; i <= level.selected; ++i) {
      m->playerPos.push_back(level.start);
      m->respawnPos.push_back(level.respawn);
      m->levelBoundCenter.push_back({50, 5, 0});
      m->levelBoundExtends.push_back({100, 20, 5});
    }
    m->thunder = Panel("Thunder");
    m->gameoverSplash = Panel("GameOver");
    // Order counts: index 0 is the plain content, index 1 the one for checkpoints.
    m->gameOverContent = {Panel("GameOverPlain"), Panel("GameOverCheckpoint")};
    m->levelComplete = Panel("LevelComplete");
    m->realCoinBox = Panel("CoinBox");
    m->fakeCoinBox = Panel("OpenedBox");
    m->gameTip = Panel("GameTip");

    auto* hud = engine::GameObject::Create("HUD")->AddComponent<UIManager>();
    for (int i = 0; i < 3; ++i) hud->lifeHeart[i] = engine::GameObject::Create("Heart");
    hud->scoreText = Label("Score");
    hud->bestScore = Label("Best");
    hud->gemText = Label("Gems");
    hud->shurikenText = Label("Stars");
    hud->coinText = Label("Coins");
    hud->levelText = Label("Level");

    auto* p = engine::GameObject::Create("Panels")->AddComponent<PauseGame>();
    p->coinText = Label("ShopCoins");
    p->gemText = Label("ShopGems");
    p->shurikenText = Label("ShopStars");
    p->bonusCoinText = Label("BonusCoins");
    p->pausesplas = Panel("Pause");
    p->shopPanel = Panel("Shop");
    p->bonusCoinPanel = Panel("BonusCoins");

    auto* pool = engine::GameObject::Create("Pools")->AddComponent<ObjectPooling>();
    pool->gem = "Test/Gem";
    pool->woodPar = "Test/Wood";
    pool->bullet = "Test/Star";
    pool->aiblood = "Test/Blood";

    for (float x : level.checkpoints) {
      auto* cp = engine::GameObject::Create("Checkpoint");
      cp->transform()->SetPosition({x, 0.8f, 0});
      cp->AddComponent<engine::platformer::Checkpoint>();
    }
    // Only the template's key is handed over; the knight itself isn't created in Build.
    engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>()->characterTemplate =
        kKnightTemplate;
  }

  // Needs a bound MyManager, and gives null while no player is set; Shooter() needs a knight to
  // exist.
  engine::platformer::Character* knight() const { return my->player1.Get(); }
  engine::platformer::CharacterShoot* Shooter() const {
    return knight()->GetComponent<engine::platformer::CharacterShoot>();
  }
  static std::string Text(const engine::Ref<engine::ui::Text>& label) { return label->text(); }
  static bool Shown(const engine::Ref<engine::GameObject>& o) { return o->activeSelf(); }
  static int Pref(const char* key) { return engine::PlayerPrefs::GetInt(key); }
  // Counts the active objects only, as pooled ones stay in the list when switched off: five stars
  // with two active give 2.
  static int InFlight(const ObjectPooling::Pool& pool) {
    int n = 0;
    for (const auto& o : pool) n += o->activeSelf() ? 1 : 0;
    return n;
  }
};

}  // namespace game::sidegames::platformer::testing
