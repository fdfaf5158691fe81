// The level manager and the knight's bounds in a small level: where the knight
// starts, how checkpoints are ordered and passed, the kill routine's 2 s of
// game time, the bounds that hold after half a second, and the level change.
#include "game/sidegames/platformer/level/LevelManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platformer/Character.h"
#include "engine/platformer/CharacterController2D.h"
#include "engine/platformer/Checkpoint.h"
#include "engine/platformer/FollowCamera.h"
#include "engine/platformer/GameManager.h"
#include "engine/platformer/HUDManager.h"
#include "engine/platformer/PlatformerLayers.h"
#include "engine/platformer/RespawnListener.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Image.h"
#include "game/sidegames/platformer/level/PlayerBounds.h"
#include "game/sidegames/platformer/objects/KnightTemplate.h"
#include "game/sidegames/platformer/state/KnightState.h"
#include "game/sidegames/platformer/state/MyManager.h"

namespace game::sidegames::platformer::level {
using objects::kKnightTemplate;
using objects::RegisterKnightTemplate;
using state::MyManager;

namespace {

using engine::Vector3;
using engine::platformer::Character;
using engine::platformer::Checkpoint;
using engine::platformer::GameManager;

// Does nothing on a respawn: the tests only count which checkpoint each one is assigned to.
struct Pickup : engine::Behaviour<Pickup>, engine::platformer::RespawnListener {
  void OnPlayerRespawn(Checkpoint&, Character&) override {}
};

struct Level {
  std::vector<float> checkpoints;  // x of each, in scene order
  std::vector<float> pickups;      // x of each respawn listener
  // The knight's box is 1.5 high, so a y of 0.75 puts its lower edge on the ground's top at y 0.
  Vector3 playerPos{1, 0.75f, 0};
  // Centre and half size: by default x runs from -10 to 50 and y from -5 to 15, wide enough to
  // leave the knight alone in the tests that aren't about bounds.
  Vector3 boundCenter{20, 5, 0}, boundExtends{30, 10, 5};
  int selected = 1;
};

// Runs one level in a headless game. The constructor selects the level, registers the scenes,
// launches and steps once, so a test begins with the knight already spawned and `lm` and `cam`
// set.
struct LevelScene {
  engine::testing::Harness h{{.frameDelta = 0.02, .fixedDelta = 0.02}};
  LevelManager* lm = nullptr;
  engine::platformer::FollowCamera* cam = nullptr;

  explicit LevelScene(Level level) {
    state::KnightState::Current().SelectLevel(level.selected);
    // The level is captured by value, so the builder has its own copy once the constructor's
    // parameter is gone.
    h.RegisterScene("Level", 0, [level](engine::Scene&) { Build(level); });
    h.RegisterScene("Next", 1, [](engine::Scene&) {});
    h.RegisterScene(std::string(state::kMenuScene), 2, [](engine::Scene&) {});
    h.Launch();
    h.Step();  // the objects start
    lm = LevelManager::Instance();
    cam = lm->_cameraController.Get();
  }

  static void Build(const Level& level) {
    RegisterKnightTemplate();
    auto* camObj = engine::GameObject::Create("Main Camera");
    camObj->AddComponent<engine::Camera>();
    camObj->AddComponent<engine::platformer::FollowCamera>();
    auto* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(engine::platformer::kGroundLayer);
    // One unit high and centred at -0.5, so its top lies at y 0; it reaches from x -30 to 50.
    ground->transform()->SetPosition({10, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({80, 1});
    auto* my = engine::GameObject::Create("MyManager")->AddComponent<MyManager>();
    // The lists are indexed by level. Entries before the selected one get a start far away at
    // (-50, -50), so a manager reading the wrong index would put the knight visibly elsewhere.
    for (int i = 0; i <= level.selected; ++i) {
      my->playerPos.push_back(i == level.selected ? level.playerPos : Vector3{-50, -50, 0});
      my->levelBoundCenter.push_back(level.boundCenter);
      my->levelBoundExtends.push_back(level.boundExtends);
    }
    int n = 0;
    for (float x : level.checkpoints) {
      // Names follow the order given, not x: the first in the list is CP1 wherever it stands.
      auto* cp = engine::GameObject::Create("CP" + std::to_string(++n));
      cp->transform()->SetPosition({x, 0.8f, 0});
      cp->AddComponent<Checkpoint>();
    }
    for (float x : level.pickups) {
      auto* p = engine::GameObject::Create("Pickup");
      p->transform()->SetPosition({x, 1, 0});
      p->AddComponent<Pickup>();
    }
    auto* hud = engine::GameObject::Create("HUD")->AddComponent<engine::platformer::HUDManager>();
    hud->fader = engine::GameObject::Create("Fader")->AddComponent<engine::ui::Image>();
    engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>()->characterTemplate =
        kKnightTemplate;
  }

  Character* knight() const { return lm->_player.Get(); }
  Vector3 at() const { return knight()->transform()->position(); }
  // The manager's own order of the checkpoints, by name, to compare with the order they were made
  // in.
  std::vector<std::string> Order() const {
    std::vector<std::string> out;
    for (const auto& c : lm->_checkpoints) out.push_back(c->gameObject()->name());
    return out;
  }
  static std::string Active() { return engine::SceneManager::GetActiveScene().name(); }
};

TEST(LevelManager, WithoutCheckpointsTheKnightStartsAtItsLevelsStartRaisedByOneAndAHalf) {
  LevelScene s({.playerPos = {4, 3, 0}});
  ASSERT_NE(s.knight(), nullptr);
  EXPECT_EQ(GameManager::Instance().Player(), s.knight());
  EXPECT_EQ(s.knight()->gameObject()->name(), "Knight(Clone)");
  EXPECT_EQ(s.lm->_currentCheckPointIndex, -1);
  // x is taken over unchanged, while y is 3 + 1.5 = 4.5.
  EXPECT_EQ(s.at().x, 4);
  EXPECT_NEAR(s.at().y, 4.5f, 0.05f);  // the first frame's fall aside
  EXPECT_EQ(engine::platformer::HUDManager::Instance()->LevelName(), "Level");
  EXPECT_EQ(s.lm->LevelBounds.center, (Vector3{20, 5, 0}));
  // The size is twice the extends of {30, 10, 5}.
  EXPECT_EQ(s.lm->LevelBounds.size, (Vector3{60, 20, 10}));
}

TEST(LevelManager, WithCheckpointsTheKnightStartsAtTheLeftmostAndPassesOnePerFrame) {
  LevelScene s({.checkpoints = {12, 3, 7, 7}, .pickups = {1, 3.5f, 8, 30}});
  // CP1 stands at 12, CP2 at 3, CP3 and CP4 both at 7. Sorting by x gives 3, 7, 7, 12, and the two
  // equal ones keep their scene order.
  EXPECT_EQ(s.Order(), (std::vector<std::string>{"CP2", "CP3", "CP4", "CP1"}));
  EXPECT_EQ(s.lm->_currentCheckPointIndex, 0);
  EXPECT_EQ(s.at().x, 3);
  // Listeners go to the checkpoint on their left; the one left of all to none.
  std::vector<std::size_t> assigned;
  for (const auto& c : s.lm->_checkpoints) assigned.push_back(c->AssignedCount());
  // The pickup at 1 has no checkpoint on its left, 3.5 goes to CP2, 8 to CP4, the later of the two
  // at 7, and 30 to CP1.
  EXPECT_EQ(assigned, (std::vector<std::size_t>{1, 0, 1, 1}));

  std::vector<std::string> told;
  for (const auto& c : s.lm->_checkpoints) {
    std::string name = c->gameObject()->name();
    c->onHit.Add([&told, name] { told.push_back("hit " + name); });
    c->onLeft.Add([&told, name] { told.push_back("left " + name); });
  }
  GameManager::Instance().SetPoints(40);
  // 7.5 is beyond both checkpoints at 7 and short of 12, so two are due at once, yet each frame
  // advances the index by one.
  s.knight()->RespawnAt({7.5f, 0.75f, 0});
  s.h.Step();
  EXPECT_EQ(s.lm->_currentCheckPointIndex, 1);
  s.h.Step();
  EXPECT_EQ(s.lm->_currentCheckPointIndex, 2);
  s.h.Step(3);
  EXPECT_EQ(s.lm->_currentCheckPointIndex, 2);  // 12 is still ahead
  // The old checkpoint is told it was left before the new one is told it was hit.
  EXPECT_EQ(told, (std::vector<std::string>{"left CP2", "hit CP3", "left CP3", "hit CP4"}));
  // The points held when a checkpoint is passed are the ones saved with it.
  EXPECT_EQ(s.lm->_savedPoints, 40);
}

TEST(LevelManager, AKillRespawnsAtTheCheckpointAfterTwoSecondsOfGameTimeWithThePointsOfThere) {
  LevelScene s({.checkpoints = {2}});
  GameManager& gm = GameManager::Instance();
  EXPECT_EQ(s.lm->_savedPoints, gm.Points());
  int saved = gm.Points();
  // Away from the checkpoint at 2, so that the respawn shows as a change of x.
  s.knight()->RespawnAt({9, 0.75f, 0});
  // Earned after the checkpoint, so these 25 must be gone after the respawn.
  gm.AddPoints(25);
  s.lm->KillPlayer();
  EXPECT_TRUE(s.knight()->isDead);
  EXPECT_FALSE(s.cam->FollowsPlayer);
  s.h.SetTimeScale(0);  // a paused game holds the routine
  // Longer than the routine's 2 s: a wait counted in real time would have ended here.
  s.h.RunFor(3);
  EXPECT_TRUE(s.knight()->isDead);
  s.h.SetTimeScale(1);
  // 1.9 s and then 0.2 s more close in on the 2 s from both sides: still dead at 1.9, alive by
  // 2.1.
  s.h.RunFor(1.9);
  EXPECT_TRUE(s.knight()->isDead);
  s.h.RunFor(0.2);
  EXPECT_FALSE(s.knight()->isDead);
  EXPECT_EQ(s.at().x, 2);
  EXPECT_EQ(gm.Points(), saved);
  EXPECT_TRUE(s.cam->FollowsPlayer);
}

TEST(LevelManager, WithoutACheckpointAKilledKnightStaysDead) {
  LevelScene s({});
  s.lm->KillPlayer();
  ASSERT_TRUE(MyManager::Instance()->isGameOver);  // a kill ends the game and holds the routine
  s.h.SetTimeScale(1);
  s.h.RunFor(3);
  EXPECT_TRUE(s.knight()->isDead);
  // The camera is expected to follow after the wait even though nobody was respawned.
  EXPECT_TRUE(s.cam->FollowsPlayer);
}

TEST(PlayerBounds, HoldOnlyFromHalfASecondAfterStart) {
  // The bounds run from 0 to 10 in x, so the knight starts 2 units outside on the right and must
  // stay there until they are copied.
  LevelScene s({.playerPos = {12, 0.75f, 0}, .boundCenter = {5, 5, 0}, .boundExtends = {5, 5, 5}});
  s.h.RunFor(0.4);
  EXPECT_NEAR(s.at().x, 12, 1e-4);
  s.h.RunFor(0.2);
  // 0.4 is half the knight's width: its right edge is held at 10, not its centre.
  EXPECT_NEAR(s.at().x, 10 - 0.4f, 1e-4);  // the right side is held
  EXPECT_FALSE(s.knight()->isDead);
}

TEST(PlayerBounds, AConstrainedTopIsMovedDownToTheBoundAndFallingOutBelowKills) {
  LevelScene s({.checkpoints = {3}, .boundCenter = {5, 5, 0}, .boundExtends = {5, 5, 5}});
  s.h.RunFor(0.6);
  auto* bounds = s.knight()->GetComponent<PlayerBounds>();
  bounds->Above = BoundsBehavior::Constrain;
  auto* cc = s.knight()->controller();
  // Without gravity and velocity only the bounds can move the knight, which the tight tolerance on
  // y relies on.
  cc->gravityActive = false;
  cc->velocity = {};
  // The upper edge is at 10.3, or 0.3 over the bound. The z of 3 is there to show that a
  // correction also puts z back to 0.
  s.knight()->transform()->SetPosition({4, 10 - 0.75f + 0.3f, 3});
  s.h.Step();
  EXPECT_NEAR(s.at().y, 10 - 0.75f, 1e-4);
  EXPECT_EQ(s.at().z, 0);

  cc->gravityActive = true;
  // The lower edge is at -2.75, under the bound at 0. The test leaves `Below` as the knight's
  // template set it.
  s.knight()->transform()->SetPosition({4, -2, 0});
  s.h.Step();
  EXPECT_TRUE(s.knight()->isDead);
  EXPECT_NEAR(s.at().y, 0.75f, 1e-4);  // moved back to the bottom bound too
  s.h.SetTimeScale(1);                 // past the game over the kill brings
  s.h.RunFor(2.1);
  EXPECT_FALSE(s.knight()->isDead);
  EXPECT_EQ(s.at().x, 3);
}

TEST(LevelManager, GotoLevelFadesOutDisablesTheKnightAndLoadsTheSceneAfterTheFade) {
  LevelScene s({});
  s.h.RunFor(1.2);  // past the fade-in
  s.lm->GotoLevel("Next");
  EXPECT_FALSE(s.knight()->canControl);
  // With 0.9 s gone the screen is nearly covered but the old scene still runs; 0.2 s later the new
  // one is active.
  s.h.RunFor(0.9);
  EXPECT_EQ(LevelScene::Active(), "Level");
  EXPECT_GT(engine::platformer::HUDManager::Instance()->FaderAlpha(), 0.8f);
  s.h.RunFor(0.2);
  EXPECT_EQ(LevelScene::Active(), "Next");
}

// The castle's start screen is its menu: no scene of another name exists.
TEST(LevelManager, GotoLevelFromAPausedGameUnpausesAndGoesAtOnceAndAnEmptyNameMeansTheMenu) {
  LevelScene s({});
  GameManager::Instance().Pause();
  s.lm->GotoLevel("");
  // Two frames are far too few for a fade, so the load can't have waited for one.
  s.h.Step(2);
  EXPECT_EQ(LevelScene::Active(), state::kMenuScene);
  EXPECT_FALSE(GameManager::Instance().Paused());
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST(LevelManager, OnLevelSevenTheCameraZoomIsFixedAtFifteen) {
  // `selected` counts from 0, so 6 is the seventh level. Equal minimum and maximum leave the
  // camera no range to zoom in.
  LevelScene s({.selected = 6});
  s.h.Step();
  EXPECT_EQ(s.cam->minimumZoom, 15);
  EXPECT_EQ(s.cam->maximumZoom, 15);
}

}  // namespace
}  // namespace game::sidegames::platformer::level
