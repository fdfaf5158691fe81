// The kit's parts around the character: the game manager's pause, the HUD
// fader, checkpoints and their respawn listeners, button zones, the follow
// camera, and the optional abilities with their projectiles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/platformer/ButtonActivatedZone.h"
#include "engine/platformer/CharacterJetpack.h"
#include "engine/platformer/CharacterMelee.h"
#include "engine/platformer/CharacterShoot.h"
#include "engine/platformer/Checkpoint.h"
#include "engine/platformer/FollowCamera.h"
#include "engine/platformer/GameManager.h"
#include "engine/platformer/HUDManager.h"
#include "engine/platformer/Projectile.h"
#include "engine/platformer/RespawnListener.h"
#include "engine/platformer/testing/KitScene.h"
#include "engine/ui/Image.h"

namespace engine::platformer {
namespace {

using testing::KitScene;

TEST(GameManager, PauseTogglesTimeScaleAndPauseScreenAndTellsListeners) {
  KitScene s;
  auto* screen = GameObject::Create("PauseScreen");
  screen->SetActive(false);
  GameObject::Create("HUD")->AddComponent<HUDManager>()->pauseScreen = screen;
  GameManager& gm = GameManager::Instance();
  std::vector<bool> told;
  gm.onPauseChanged.Add([&](bool p) { told.push_back(p); });
  // A scale other than 1 shows that resuming brings back the saved value and not simply normal
  // speed.
  gm.SetTimeScale(0.5f);
  gm.UnPause();  // not paused: nothing
  gm.Pause();
  EXPECT_TRUE(gm.Paused());
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(screen->activeSelf());
  gm.Pause();
  EXPECT_FALSE(gm.Paused());
  EXPECT_EQ(Time::timeScale(), 0.5);
  EXPECT_FALSE(screen->activeSelf());
  // The early UnPause is missing from the list, since it returns before raising the event.
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
  // Time stopped by a panel: the toggle neither pauses nor resumes it.
  gm.SetTimeScale(0);
  gm.Pause();
  EXPECT_FALSE(gm.Paused());
  EXPECT_FALSE(screen->activeSelf());
  // Not paused, so this returns early; otherwise it would put the saved 0.5 back and restart time
  // behind the panel.
  gm.UnPause();
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_EQ(told.size(), 2u);
}

TEST(HUDManager, FadesInOverItsDurationOnRealTimeEvenWhilePaused) {
  KitScene s;
  auto* hud = GameObject::Create("HUD")->AddComponent<HUDManager>();
  auto* fader = GameObject::Create("Fader")->AddComponent<ui::Image>();
  hud->fader = fader;
  // With scaled time stopped, the fade can only advance through the unscaled delta.
  s.h.SetTimeScale(0);
  hud->FaderOn(false, 1);  // from black
  EXPECT_EQ(hud->FaderAlpha(), 1);
  s.h.RunFor(0.5);
  EXPECT_NEAR(hud->FaderAlpha(), 0.5f, 0.03f);
  // Together 1.1 s, past the fade's end. MoveTowards stops on the target itself, so the alpha can
  // be compared with exactly 0.
  s.h.RunFor(0.6);
  EXPECT_EQ(hud->FaderAlpha(), 0);
  EXPECT_FALSE(fader->gameObject()->activeSelf());
  // A zero duration sets and shows the alpha inside the call, so no step is needed before the
  // check.
  hud->FaderOn(true, 0);
  EXPECT_EQ(fader->color().a, 1);
}

// Counts its respawn calls. It is both a component and a listener, because a checkpoint keeps only
// listeners that are also components.
struct Gem : Behaviour<Gem>, RespawnListener {
  int respawns = 0;
  void OnPlayerRespawn(Checkpoint&, Character&) override { ++respawns; }
};

TEST(Checkpoint, SpawnsTheDeadPlayerOnItselfAndTellsOnlyItsOwnListeners) {
  KitScene s;
  s.Ground(-5, 20, 0);
  auto* cp = GameObject::Create("CP")->AddComponent<Checkpoint>();
  // The z of 3 is there to show that the player is spawned at z 0 and doesn't take over the
  // checkpoint's depth.
  cp->transform()->SetPosition({6, 1, 3});
  auto* mine = GameObject::Create("Gem")->AddComponent<Gem>();
  auto* other = GameObject::Create("Gem2")->AddComponent<Gem>();
  cp->AssignObjectToCheckPoint(*mine);
  Character* c = s.Hero({0, 0.75f});
  // Killed first, so that the spawn has to revive the character as well as move it.
  c->Kill();
  cp->SpawnPlayer(*c);
  EXPECT_FALSE(c->isDead);
  EXPECT_EQ(KitScene::At(c).x, 6);
  EXPECT_EQ(KitScene::At(c).z, 0);
  EXPECT_EQ(mine->respawns, 1);
  EXPECT_EQ(other->respawns, 0);
  Destroy(mine->gameObject());
  s.h.Step();
  cp->SpawnPlayer(*c);  // a listener gone since is skipped
  // The destroyed gem still counts: SpawnPlayer passes over its empty reference but doesn't remove
  // it from the list.
  EXPECT_EQ(cp->AssignedCount(), 1u);
}

TEST(ButtonActivatedZone, TheCharacterInsideCarriesTheZoneWhichTriggersItsAction) {
  KitScene s;
  s.Ground(-5, 20, 0);
  auto* zoneObj = GameObject::Create("Lever");
  zoneObj->transform()->SetPosition({3, 1});
  auto* box = zoneObj->AddComponent<BoxCollider2D>();
  // One unit wide around x 3, the zone spans 2.5 to 3.5, and the character starts well to its
  // left.
  box->SetSize({1, 2});
  box->SetIsTrigger(true);
  auto* zone = zoneObj->AddComponent<ButtonActivatedZone>();
  int pulls = 0;
  zone->onActivated.Add([&] { ++pulls; });
  Character* c = s.Hero({0, 0.75f});
  c->SetHorizontalMove(1);
  ASSERT_TRUE(s.h.RunUntil([&] { return c->inButtonActivatedZone; }, 2));
  EXPECT_EQ(c->buttonActivatedZone.Get(), zone);
  // Triggered through the character's own reference, the way a game's action button would reach
  // the zone.
  c->buttonActivatedZone->TriggerButtonAction();
  EXPECT_EQ(pulls, 1);
  // The move input is still set, so the character walks out at the far side, which has to clear
  // both the flag and the reference.
  ASSERT_TRUE(s.h.RunUntil([&] { return !c->inButtonActivatedZone; }, 2));
  EXPECT_EQ(c->buttonActivatedZone.Get(), nullptr);
}

TEST(FollowCamera, FollowsThePlayerInsideTheBoundsCopiedHalfASecondAfterStart) {
  KitScene s;
  s.Ground(-50, 50, 0);
  auto* camObj = GameObject::Create("Camera");
  auto* cam = camObj->AddComponent<Camera>();
  cam->SetAspect(2);
  // Outside the zoom range, which is narrowed to 3 below, so the first LateUpdate has to correct
  // it.
  cam->SetOrthographicSize(9);
  auto* follow = camObj->AddComponent<FollowCamera>();
  // Snapping puts the camera on its goal in one frame, so the positions below can be checked
  // closely.
  follow->smoothing = 0;
  follow->minimumZoom = follow->maximumZoom = 3;
  // A centre of (0, 5) and a size of 20 by 10 give a level from -10 to 10 across and from 0 to 10
  // up.
  follow->boundsSource = [] { return std::optional(Bounds{{0, 5, 0}, {20, 10, 10}}); };
  Character* c = s.Hero({-9, 0.75f});
  GameManager::Instance().SetPlayer(c);
  s.h.Step(2);
  EXPECT_EQ(cam->orthographicSize(), 3);
  EXPECT_NEAR(camObj->transform()->position().x, -9, 1e-3);  // bounds not copied yet
  s.h.RunFor(0.5);
  // Half the view is 3 high and, at aspect 2, 6 wide. The goal of (-9, 1.75), offset included, is
  // therefore pushed to (-4, 3).
  EXPECT_NEAR(camObj->transform()->position().x, -10 + 6, 1e-3);  // left bound + half width
  EXPECT_NEAR(camObj->transform()->position().y, 3, 1e-3);        // bottom bound + half height
  follow->FollowsPlayer = false;
  c->RespawnAt({5, 0.75f});
  s.h.Step(2);
  // Following would have moved the camera to 4, the right limit for a player at 5, so -4 proves
  // that it stood still.
  EXPECT_NEAR(camObj->transform()->position().x, -4, 1e-3);
}

// A level with a hero that shoots a small trigger box, ready for the shooting tests.
struct ShotScene : KitScene {
  Character* hero;
  CharacterShoot* shoot;
  ShotScene() {
    // Several tests build this scene, so the template is registered only if an earlier one hasn't
    // done so.
    if (!Templates::Exists("Test/Shot"))
      Templates::Register("Test/Shot", [] {
        auto* o = GameObject::Create("Shot");
        o->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize({0.2f, 0.2f});
        box->SetIsTrigger(true);
        o->AddComponent<Projectile>();
        return o;
      });
    Ground(-5, 20, 0);
    hero = Hero({0, 0.75f});
    shoot = hero->gameObject()->AddComponent<CharacterShoot>();
    shoot->projectileTemplate = "Test/Shot";
  }
};

TEST(CharacterShoot, ShootsWhereItAimsUntilItHitsAWallAndOnlyWhileAllowed) {
  ShotScene s;
  // The muzzle is at y 1.25, below the wall's top at 2, so a level shot meets it.
  s.Ground(6, 7, 2);  // a wall in the line of fire
  std::vector<std::string> hits;
  int ammo = 1;
  s.shoot->canShoot = [&] { return ammo > 0; };
  // The game spends ammunition in onShot, which is raised only for a shot really made; canShoot
  // then refuses the second one before anything is created.
  s.shoot->onShot.Add([&](Projectile& p) {
    --ammo;
    p.onHit.Add([&](Collider2D& what) { hits.push_back(what.gameObject()->name()); });
  });
  s.shoot->SetVerticalAim(0);
  s.shoot->SetHorizontalAim(1);
  Projectile* shot = s.shoot->ShootOnce();
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(s.shoot->ShootOnce(), nullptr);  // out of ammunition
  // A Ref becomes empty when its object is destroyed, so it can be tested after the hit, unlike
  // the plain pointer.
  Ref<Projectile> alive = shot;
  s.h.RunFor(1);
  // The exact list also shows that the shot didn't report its own shooter.
  EXPECT_EQ(hits, (std::vector<std::string>{"Ground"}));
  EXPECT_FALSE(alive) << "a shot that hit a wall is gone";
}

TEST(CharacterShoot, AGamesOwnFireGetsTheMuzzleAndAimInPlaceOfANewShot) {
  ShotScene s;
  std::vector<Vector3> fired;
  int shots = 0;
  s.shoot->onShot.Add([&](Projectile&) { ++shots; });
  s.shoot->fire = [&](Vector3 at, Vector2 aim) {
    fired.push_back(at);
    // A vertical aim alone leaves x at 0; the facing direction is used only when both parts are
    // zero.
    EXPECT_EQ(aim, (Vector2{0, 1}));
  };
  s.shoot->SetVerticalAim(1);
  // Null although a shot was fired, since the game's own function made it and there is no
  // Projectile to return.
  EXPECT_EQ(s.shoot->ShootOnce(), nullptr);
  ASSERT_EQ(fired.size(), 1u);
  Vector3 hero = s.hero->transform()->position();
  EXPECT_EQ(fired[0], (Vector3{hero.x + 0.5f, hero.y + 0.5f, hero.z}));
  EXPECT_EQ(shots, 0);
  EXPECT_EQ(FindObjectOfType<Projectile>(), nullptr);
}

TEST(CharacterShoot, HeldFireShootsAtItsRateAndAimsTheWayTheCharacterFaces) {
  ShotScene s;
  // One step of movement turns the character left. It stays turned after stopping, and with no aim
  // set Aim follows it.
  s.hero->SetHorizontalMove(-1);
  s.h.Step();
  s.hero->SetHorizontalMove(0);
  EXPECT_EQ(s.shoot->Aim().x, -1);
  int shots = 0;
  s.shoot->onShot.Add([&](Projectile&) { ++shots; });
  s.shoot->ShootStart();
  EXPECT_TRUE(s.hero->isFiring);
  // The fifth shot falls near 1.0 s and a sixth can't come before 1.25 s, so ending at 1.1 s
  // leaves room for shots delayed to the next step.
  s.h.RunFor(1.1);
  s.shoot->ShootStop();
  EXPECT_FALSE(s.hero->isFiring);
  EXPECT_EQ(shots, 5);  // at once, then four a second
}

TEST(CharacterMelee, ShowsItsHitAreaForItsActiveTime) {
  KitScene s;
  Character* c = s.Hero({0, 0.75f});
  auto* area = GameObject::Create("Sword", c->transform());
  auto* melee = c->gameObject()->AddComponent<CharacterMelee>();
  melee->damageArea = area;
  // The step lets the component's Start run, which hides the area until the first attack.
  s.h.Step();
  EXPECT_FALSE(area->activeSelf());
  melee->Attack();
  // Visible without a step, because the routine runs up to its first wait inside Attack.
  EXPECT_TRUE(area->activeSelf());
  // Slightly longer than the default activeTime of 0.25 s, so the swing has ended.
  s.h.RunFor(0.3);
  EXPECT_FALSE(area->activeSelf());
  EXPECT_FALSE(melee->attacking);
}

TEST(CharacterJetpack, RisesWhileOnAndFallsBackWhenOff) {
  KitScene s;
  s.Ground(-5, 5, 0);
  Character* c = s.Hero({0, 0.75f});
  auto* jetpack = c->gameObject()->AddComponent<CharacterJetpack>();
  jetpack->JetpackStart();
  s.h.RunFor(1);
  // With maxRiseSpeed at 5, a second allows about five units of climb; the limit of 3 leaves time
  // for the speed to build up.
  EXPECT_GT(KitScene::At(c).y, 3);
  jetpack->JetpackStop();
  s.h.RunFor(2);
  EXPECT_NEAR(KitScene::At(c).y, 0.75f, 0.01f);
}

}  // namespace
}  // namespace engine::platformer
