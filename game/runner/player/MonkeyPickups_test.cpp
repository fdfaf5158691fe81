// The monkey's pickups, the shield and the enemy contact, its two deaths,
// the revive, the finish and the outfit, in the runner test level.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/store/StagesParser.h"
#include "engine/render/TextMesh.h"
#include "game/runner/collectables/testing/PickupFixture.h"
#include "game/runner/missions/MissionManager.h"
#include "game/runner/player/MonkeyEnemyController2D.h"
#include "game/runner/player/RunnerLayers.h"
#include "game/runner/run/testing/CounterProbe.h"

namespace game::runner::player {
namespace {

using collectables::PickupFixture;
using engine::GameObject;
using frame::StagesParser;
using run::Manage;
using State = MonkeyController2D::State;
using testlevel::Layout;
using Calls = std::vector<std::string>;

// Each round clears its flag and the probe's calls first, so what is checked afterwards comes from
// that one pickup. BananaCoinX2_collect and DoubleCoins_collect share code 2 and one flag, which
// is why the flag has to be cleared between them.
TEST(MonkeyPickups, PowerUpsAreKnownByNameAndReachTheRunManager) {
  PickupFixture f;  // the monkey stands idle, so the run cannot end meanwhile
  struct Case {
    const char* name;
    const char* call;
    // A pointer to member lets one loop body clear and read a different flag of the monkey in each
    // case.
    bool MonkeyController2D::*flag;
  };
  for (Case c : {Case{"Magnet_collect", "ApplyPowerUp 1", &MonkeyController2D::magnet},
                 Case{"BananaCoinX2_collect", "ApplyPowerUp 2", &MonkeyController2D::doublecoins},
                 Case{"DoubleCoins_collect", "ApplyPowerUp 2", &MonkeyController2D::doublecoins},
                 Case{"Shield_collect", "ApplyPowerUp 3", &MonkeyController2D::activeShield}}) {
    // Puts the pickup's name into a failure message, as the same checks run for four names.
    SCOPED_TRACE(c.name);
    f.monkey->*c.flag = false;
    f.probe->calls.clear();
    GameObject* item = f.Trigger(c.name, 20);
    f.Touch(item);
    EXPECT_EQ(f.probe->calls, Calls{c.call});
    EXPECT_TRUE(f.monkey->*c.flag);
    EXPECT_FALSE(item->activeSelf());
    // Passes when the level has no collectItem effect; if there is one, it has to be playing.
    EXPECT_TRUE(f.monkey->collectItem == nullptr || f.monkey->collectItem->isPlaying());
    f.h.RunFor(5.6);
    EXPECT_TRUE(item->activeSelf());  // back while respawning is allowed
  }
}

// The score runs 200 after the banana and 300 after the two diamonds, and must still be 300 after
// the bag, which pays in coins only.
TEST(MonkeyPickups, BananaIsSavedAtOnceGemsAndBagsCount) {
  PickupFixture f;
  f.Begin();
  f.h.Step();
  // Starting from 7 makes the one added banana visible as 8, both in memory and in the value read
  // back from PlayerPrefs.
  StagesParser::currentBananas = 7;
  f.Touch(f.Trigger("Banana_collect", 20));
  EXPECT_EQ(Manage::points, 200);
  EXPECT_EQ(StagesParser::currentBananas, 8);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TotalBananas"), 8);
  EXPECT_EQ(StagesParser::ServerUpdate, 1);

  f.Touch(f.Trigger("RedDiamond_collect", 20));
  f.Touch(f.Trigger("Diamond_collect", 20));  // no colour: score only
  EXPECT_EQ(Manage::points, 300);
  EXPECT_EQ(Manage::redDiamonds, 1);
  EXPECT_EQ(Manage::blueDiamonds + Manage::greenDiamonds, 0);

  GameObject* bag = f.Trigger("CoinsBagMedium 1", 20);
  int coins = Manage::coinsCollected;
  // Created just before the touch, so its list holds only what this bag reports: a single 250 and
  // not a series of smaller amounts.
  run::testing::CounterProbe probe;
  f.Touch(bag);
  EXPECT_EQ(probe.coins, std::vector<int>{250});
  EXPECT_EQ(Manage::coinsCollected, coins + 250);
  EXPECT_EQ(Manage::points, 300);
  // Unlike the gems and power-ups, the bag is still active right after it is taken.
  EXPECT_TRUE(bag->activeSelf());
  EXPECT_EQ(f.manage->coinsCollectedText->text, std::to_string(coins + 250));

  GameObject* heart = f.Trigger("Srce_collect", 20);
  f.Touch(heart);  // "AddLife" finds nobody; the heart still goes and comes back
  EXPECT_FALSE(heart->activeSelf());
  f.h.RunFor(5.6);
  EXPECT_TRUE(heart->activeSelf());
}

// The respawn switch counts at the moment of the touch: the early gem, taken while it was on,
// returns although it has gone off since, and the late one stays away.
TEST(MonkeyPickups, OnlyPickupsTakenWhileRespawningComeBackAndTheRunOffStillCollects) {
  PickupFixture f;
  f.Begin();
  f.h.RunFor(0.3);
  GameObject* early = f.Trigger("BlueDiamond_collect", 20);
  f.Touch(early);
  MonkeyController2D::canRespawnThings = false;  // as when the level builder places the finish
  GameObject* late = f.Trigger("GreenDiamond_collect", 20);
  f.Touch(late);
  EXPECT_EQ(Manage::points, 100);
  // 4 seconds here and 1.6 after Finish make the same 5.6 the other tests wait, so the early gem's
  // return has to survive the finish in between.
  f.h.RunFor(4);
  f.monkey->Finish();
  f.h.RunFor(1.6);
  EXPECT_TRUE(early->activeSelf());
  EXPECT_FALSE(late->activeSelf());

  // Finished, and then dead: the pickups still count, they only stay gone.
  for (State end : {State::completed, State::wasted}) {
    SCOPED_TRACE(int(end));
    // The end state is set by hand, with killed to match it, so only the pickup handling is under
    // test and no death sequence runs.
    f.monkey->state = end;
    f.monkey->killed = end == State::wasted;
    StagesParser::currentBananas = 3;
    // Both rounds add to the same run, so the checks are relative: 200 points for the banana, and
    // 100 coins but no points for the small bag.
    const int points = Manage::points, coins = Manage::coinsCollected;
    GameObject* banana = f.Trigger("Banana_collect", f.pos().x);
    f.Touch(banana);
    f.Touch(f.Trigger("CoinsBagSmall", f.pos().x));
    EXPECT_EQ(Manage::points, points + 200);
    EXPECT_EQ(StagesParser::currentBananas, 4);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TotalBananas"), 4);
    EXPECT_EQ(Manage::coinsCollected, coins + 100);
    // Longer than the 5.6 seconds after which a respawning pickup is seen back elsewhere, so a
    // banana still inactive now is not merely late.
    f.h.RunFor(6);
    EXPECT_FALSE(banana->activeSelf());
  }
}

// A bag's coins are the run's but no coin mission's; a coin's are both.
TEST(MonkeyPickups, ABagOfCoinsMovesNoCoinMission) {
  PickupFixture f;
  // The assertions end the test early if no mission is loaded or no coin mission is active, since
  // the text checks below would then prove nothing.
  ASSERT_TRUE(f.h.RunUntil([] { return !missions::MissionManager::missions.empty(); }, 5));
  missions::MissionManager::OdrediMisiju(0, false);
  ASSERT_TRUE(missions::MissionManager::activeCoinsMission);
  engine::TextMesh* mission = missions::MissionManager::coinsText.Get();
  ASSERT_TRUE(mission);
  // A marker that a mission update would overwrite. It survives the bag's 500 coins; the single
  // coin then writes 501, so the mission shows the run's whole total, bag included, once something
  // does update it.
  mission->text = "before";
  f.Begin();
  f.h.Step();
  f.Touch(f.Trigger("CoinsBagBig", 20));
  EXPECT_EQ(Manage::coinsCollected, 500);
  EXPECT_EQ(mission->text, "before");
  Manage::AddCoins(1);  // what a coin does
  EXPECT_EQ(mission->text, "501");
}

// The second controller class keeps its own respawn switch: its pickups come
// back by that switch, whatever the main class's says.
TEST(MonkeyPickups, TheSecondControllerClassBringsPickupsBackByItsOwnSwitch) {
  // The two switches are set to opposite values in both rounds, so a copy that read the main
  // class's switch would fail each time.
  for (bool own : {true, false}) {
    SCOPED_TRACE(own);
    PickupFixture f;
    f.h.Step();
    GameObject* obj = GameObject::Create("Second Monkey");
    obj->SetActive(false);
    auto* copy = obj->AddComponent<MonkeyEnemyController2D>();
    obj->SetActive(true);
    f.h.Step();
    // Set after the step, because a controller's start turns its own switch on and would undo a
    // false written earlier.
    MonkeyEnemyController2D::canRespawnThings = own;
    MonkeyController2D::canRespawnThings = !own;
    GameObject* gem = f.Trigger("RedDiamond_collect", 40);
    // Handed straight to the copy's handler, so the second class takes the gem and not the
    // fixture's monkey.
    copy->OnTriggerEnter2D(*gem->GetComponent<engine::Collider2D>());
    EXPECT_FALSE(gem->activeSelf());
    f.h.RunFor(5.6);
    EXPECT_EQ(gem->activeSelf(), own);
  }
}

// A shielded hit costs the shield and switches the enemy's collider off for a while, but leaves
// the monkey running. The two waits bracket the return: still off after 0.9 seconds, on again
// after 1.1.
TEST(MonkeyHazards, TheShieldTakesOneHitAndTheEnemyColliderComesBackAfterASecond) {
  PickupFixture f;
  f.Begin();
  f.h.RunFor(0.3);
  f.Touch(f.Trigger("Shield_collect", 20));
  // Drops the call made by picking the shield up, so the list below holds only its loss, code -3.
  f.probe->calls.clear();
  GameObject* spikes = f.Trigger("Spikes", 20, Layout::groundTop + 0.5f, "Enemy");
  auto* box = spikes->GetComponent<engine::Collider2D>();
  f.Touch(spikes);
  EXPECT_EQ(f.probe->calls, Calls{"ApplyPowerUp -3"});
  EXPECT_FALSE(f.monkey->activeShield);
  EXPECT_FALSE(box->enabled());
  EXPECT_EQ(f.monkey->state, State::running);
  f.h.RunFor(0.9);
  EXPECT_FALSE(box->enabled());
  f.h.RunFor(0.2);
  EXPECT_TRUE(box->enabled());
  // The monkey's reference must be empty again once the collider is back, so that no old enemy is
  // held on to.
  EXPECT_FALSE(f.monkey->enemyCollider);

  // No shield now: the next hit kills.
  f.Touch(spikes);
  EXPECT_TRUE(f.monkey->killed);
  EXPECT_EQ(f.monkey->state, State::wasted);
}

// With keepPlayingCount at 0 the death leads to the offer to keep playing; with 1 it goes to the
// failed screen. The rest of the sequence is the same in both rounds.
TEST(MonkeyHazards, AGroundDeathKnocksBackThenOffersKeepPlayingOrTheFailedScreen) {
  for (int count : {0, 1}) {
    SCOPED_TRACE(count);
    PickupFixture f;
    f.Begin();
    f.h.RunFor(0.5);
    f.manage->keepPlayingCount = count;
    // Both power-ups are on at the moment of death, so that it has something to end.
    f.monkey->magnet = f.monkey->doublecoins = true;
    f.probe->calls.clear();
    float x0 = f.pos().x;
    f.Touch(f.Trigger("Biljka 1", x0 + 1, Layout::groundTop + 0.5f, "Enemy"));
    EXPECT_EQ(f.monkey->state, State::wasted);
    EXPECT_FALSE(MonkeyController2D::canRespawnThings);
    EXPECT_EQ(f.monkey->gameObject()->layer(), kMonkeyShadowLayer);
    f.h.RunFor(0.45);
    EXPECT_TRUE(f.probe->calls.empty());  // -1 and -2 go to Manage directly
    f.h.RunFor(1);
    // The enemy stood one unit ahead, yet the monkey ends about 5 units behind where it was:
    // anywhere from x0 - 6.5 to x0 - 3.5 passes.
    EXPECT_NEAR(f.pos().x, x0 - 5, 1.5f);
    const char* screen = count == 0 ? "ShowKeepPlayingScreen" : "showFailedScreen";
    EXPECT_EQ(f.probe->calls, Calls{screen});
    EXPECT_TRUE(f.rig->stopFollow);
    f.Touch(f.Trigger("Spikes", f.pos().x, Layout::groundTop + 0.5f, "Enemy"));
    f.h.RunFor(2);
    EXPECT_EQ(f.probe->calls, Calls{screen});  // killed: later hits are ignored
    // Passes when the model has no such node; where it exists, it has to be active after the
    // death.
    EXPECT_TRUE(f.monkey->transform()->Find("Particles/HolderKillStars") == nullptr ||
                f.monkey->transform()->Find("Particles/HolderKillStars")->gameObject()->activeSelf());
  }
}

// Each half has its own block, so the first fixture is torn down before the second is built and
// the two deaths share no run.
TEST(MonkeyHazards, AnAirDeathIsReportedAfterTheLandingAndOverAGap) {
  {
    PickupFixture f;
    f.Begin();
    f.h.RunFor(0.5);
    f.input.Press({900, 360});
    // Three frames with the press held bring the monkey into the jumped state. The assertion below
    // matters, as a hit on the ground would take the other death.
    f.h.Step(3);
    f.input.Release();
    ASSERT_EQ(f.monkey->state, State::jumped);
    f.Touch(f.Trigger("Spikes", f.pos().x, f.pos().y, "Enemy"));
    EXPECT_EQ(f.monkey->state, State::wasted);
    EXPECT_TRUE(f.monkey->utepanULetu);
    f.h.Step(2);
    EXPECT_LT(f.body()->velocity().x, 0);  // thrown up and back
    // Switched on by hand to give the landing a camera step to finish; it has to be off again once
    // the monkey is down.
    f.monkey->startSpustanje = true;
    ASSERT_TRUE(f.h.RunUntil([&] { return !f.monkey->utepanULetu; }, 5));  // landed on a Footer
    EXPECT_FALSE(f.monkey->startSpustanje);  // the landing's camera step ran
    // Landing alone reports nothing. The failed screen is asked for later, within the next 5
    // seconds.
    EXPECT_TRUE(f.probe->calls.empty());
    ASSERT_TRUE(f.h.RunUntil([&] { return !f.probe->calls.empty(); }, 5));
    EXPECT_EQ(f.probe->calls, Calls{"showFailedScreen"});
  }
  {
    PickupFixture f;
    f.Begin();
    f.h.RunFor(0.5);
    // One unit past the start of the gap there is no Footer to land on, so the report has to come
    // without a landing.
    f.Teleport(Layout::gapStart + 1, Layout::groundTop + 2, {8, 0});
    f.monkey->state = State::jumped;
    f.monkey->majmunUtepanULetu();
    ASSERT_TRUE(f.h.RunUntil([&] { return !f.probe->calls.empty(); }, 8));
    EXPECT_EQ(f.probe->calls, Calls{"showFailedScreen"});
    // One more second shows that the screen is asked for once and not again while the monkey goes
    // on falling.
    f.h.RunFor(1);
    EXPECT_EQ(f.probe->calls.size(), 1u);
  }
}

TEST(MonkeyHazards, TheReviveStopsTheKnockBackThrowsTheMonkeyUpAndBlinksForThreeSeconds) {
  PickupFixture f;
  f.Begin();
  f.h.RunFor(0.5);
  f.Touch(f.Trigger("Spikes", f.pos().x + 1, Layout::groundTop + 0.5f, "Enemy"));
  // Short enough that the knock-back is still under way when the revive arrives, which is the case
  // the position check below depends on.
  f.h.RunFor(0.2);
  f.manage->reviveMonkey();  // what a paid keep-playing does
  EXPECT_EQ(f.monkey->state, State::jumped);
  EXPECT_FALSE(f.monkey->killed);
  EXPECT_TRUE(f.monkey->invincible);
  EXPECT_NEAR(f.body()->velocity().y, 50, 0.01f);
  float x = f.pos().x;
  f.h.Step();
  EXPECT_GT(f.pos().x, x);  // the knock-back no longer pulls it back

  auto* body = GameObject::Find("VaziduZivivaz")->GetComponent<engine::SpriteRenderer>();
  // Samples the renderer for twelve frames and asks only for at least one shown and one hidden, so
  // the test proves the blinking without fixing its rhythm.
  std::vector<bool> shown;
  for (int i = 0; i < 12; ++i) {
    f.h.Step();
    shown.push_back(body->enabled());
  }
  EXPECT_NE(std::count(shown.begin(), shown.end(), true), 0);
  EXPECT_NE(std::count(shown.begin(), shown.end(), false), 0);
  // Harmless while it blinks.
  f.Touch(f.Trigger("Spikes", f.pos().x, f.pos().y, "Enemy"));
  EXPECT_FALSE(f.monkey->killed);
  // Together with the twelve frames this outlasts the blink. The renderer must be left on,
  // whichever phase the blink ended in.
  f.h.RunFor(3);
  EXPECT_FALSE(f.monkey->invincible);
  EXPECT_TRUE(body->enabled());
  EXPECT_TRUE(MonkeyController2D::canRespawnThings);
}

// Follows the finish in order: the line is touched, the speed comes down to 0, the dance plays,
// the speed returns to 16 and the win screen is asked for.
TEST(MonkeyFinish, DeceleratesDancesRunsOffAndAsksForTheWinScreen) {
  PickupFixture f;
  f.Begin();
  f.h.RunFor(1);
  GameObject* line = f.Trigger("Line", f.pos().x, f.pos().y, "Finish");
  f.Touch(line);
  // The line's collider goes off at the first touch, so the same line cannot start the finish
  // twice.
  EXPECT_FALSE(line->GetComponent<engine::Collider2D>()->enabled());
  EXPECT_EQ(f.monkey->state, State::completed);
  EXPECT_FALSE(f.rig->cameraFollowX);
  ASSERT_TRUE(f.h.RunUntil([&] { return f.monkey->dancing; }, 2));
  EXPECT_EQ(f.monkey->maxSpeedX, 0);
  // Off the ground the dance drops the monkey straight down, fast.
  f.Teleport(f.pos().x, f.pos().y + 3);
  f.h.Step(2);  // the first frame's ground test finds it in the air
  EXPECT_EQ(f.monkey->proveraGround, 0);
  EXPECT_LT(f.body()->velocity().y, -25);
  EXPECT_NEAR(f.body()->velocity().x, 0, 1e-4);
  // Starts at 0.04 for the two steps of 0.02 already run since the dance was seen. The limit of 5
  // turns a dance that never ends into a failed check instead of a hang.
  double danced = 0.04;
  while (f.monkey->dancing && danced < 5) {
    f.h.Step();
    danced += 0.02;
  }
  EXPECT_NEAR(danced, 2.15, 0.05);
  EXPECT_EQ(f.monkey->maxSpeedX, 16);
  // The waits bracket the call: nothing 1.2 seconds after the dance, exactly one ShowWinScreen at
  // 1.3.
  f.h.RunFor(1.2);
  EXPECT_TRUE(f.probe->calls.empty());
  f.h.RunFor(0.1);
  EXPECT_EQ(f.probe->calls, Calls{"ShowWinScreen"});
  EXPECT_GT(f.body()->velocity().x, 8);  // carried off to the right
}

// The glide is cut at once by Finish, but maxSpeedX must hold for as long as the monkey is in the
// air; the dance can follow only after the landing.
TEST(MonkeyFinish, InTheAirTheGlideEndsAndTheDecelerationWaitsForTheLanding) {
  PickupFixture f;
  f.Begin();
  f.h.RunFor(0.5);
  f.input.Press({900, 360});
  f.h.Step(3);
  ASSERT_TRUE(f.monkey->inAir);
  f.monkey->canGlide = true;
  f.monkey->Finish();
  EXPECT_FALSE(f.monkey->canGlide);
  f.input.Release();
  // Read after Finish, so the comparison five frames later would catch a slowdown that began
  // before the landing.
  float speed = f.monkey->maxSpeedX;
  f.h.Step(5);
  EXPECT_EQ(f.monkey->maxSpeedX, speed);
  ASSERT_TRUE(f.h.RunUntil([&] { return !f.monkey->inAir; }, 3));
  ASSERT_TRUE(f.h.RunUntil([&] { return f.monkey->dancing; }, 2));
}

TEST(MonkeyOutfit, WornItemsAreShownAndMissingHairAndEarsHidden) {
  // The outfit is read when the scene starts: dress the model before it does.
  StagesParser::imaKosu = false;
  // Head item 2 goes with the node named 2 under Head, whose Hat starts inactive and has to be
  // switched on.
  StagesParser::glava = 2;
  StagesParser::majica = 4;
  StagesParser::bojaMajice = engine::Color::red();
  collectables::DataFolder data;
  engine::testing::Harness h({.frameDelta = 0.02, .fixedDelta = 0.02});
  // The extra nodes are added inside the scene's builder, so they are in place before the
  // controller's start looks for them.
  h.RegisterScene(testlevel::kRunnerTestLevel, 0, [](engine::Scene&) {
    testlevel::BuildRunnerTestLevel();
    auto* model = GameObject::Find("VaziduZivivaz")->transform();
    GameObject::Create("Kosa", model)->AddComponent<engine::SpriteRenderer>();
    GameObject::Create("Usi", model)->AddComponent<engine::SpriteRenderer>();
    auto* shirt = GameObject::Create("custom_Majica", model);
    shirt->AddComponent<engine::SpriteRenderer>();
    shirt->SetActive(false);
    auto* node = GameObject::Create("ROOT", model);
    // Hangs each node under the one before it, giving the path ROOT/Hip/Spine/Chest/Neck/Head/2
    // that is looked up at the end.
    for (const char* n : {"Hip", "Spine", "Chest", "Neck", "Head", "2"})
      node = GameObject::Create(n, node->transform());
    auto* hat = GameObject::Create("Hat", node->transform());
    hat->SetActive(false);
  });
  h.Launch();
  h.Step();
  auto* model = GameObject::Find("VaziduZivivaz")->transform();
  EXPECT_FALSE(model->Find("Kosa")->gameObject()->activeSelf());
  EXPECT_TRUE(model->Find("Usi")->gameObject()->activeSelf());
  EXPECT_TRUE(model->Find("ROOT/Hip/Spine/Chest/Neck/Head/2/Hat")->gameObject()->activeSelf());
  auto* shirt = model->Find("custom_Majica")->gameObject();
  EXPECT_TRUE(shirt->activeSelf());
  EXPECT_EQ(shirt->GetComponent<engine::SpriteRenderer>()->material().color, engine::Color::red());
  // These fields are static and outlive the test, so they are put back for the tests that run
  // after it.
  StagesParser::imaKosu = true;
  StagesParser::glava = StagesParser::majica = -1;
  StagesParser::bojaMajice = engine::Color::white();
}

}  // namespace
}  // namespace game::runner::player
