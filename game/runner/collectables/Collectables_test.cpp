// The level's collectables and hazards met by the monkey of the runner test
// level: coins and the magnet, barrels, mushrooms, the platform sensor and
// the tutorial triggers.
#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/runner/collectables/BarrelExplode.h"
#include "game/runner/collectables/CheckGroundUp.h"
#include "game/runner/collectables/CollectCoin.h"
#include "game/runner/collectables/MushroomAnimationEvents.h"
#include "game/runner/collectables/MushroomDogadjaji.h"
#include "game/runner/collectables/TutorialEvents.h"
#include "game/runner/collectables/testing/PickupFixture.h"
#include "game/runner/run/testing/CounterProbe.h"

namespace game::runner::collectables {
namespace {

using engine::GameObject;
using player::MonkeyController2D;
using run::Manage;
using State = MonkeyController2D::State;
using testlevel::Layout;
using Plays = std::vector<std::string>;

// A coin on the level: its mesh is the second child of "NovcicNovi".
CollectCoin* Coin(PickupFixture& f, float x, float y = Layout::groundTop + 0.7f) {
  GameObject* obj = f.Trigger("Coin_collect", x, y, "Novcic");
  auto* mesh = GameObject::Create("NovcicNovi", obj->transform());
  GameObject::Create("Glow", mesh->transform());
  GameObject::Create("Mesh", mesh->transform())->AddComponent<engine::SpriteRenderer>();
  return obj->AddComponent<CollectCoin>();
}

// Calls the trigger callback directly, so a contact happens exactly here and not when physics
// finds an overlap. The component must also be a ContactReceiver2D, a separate base that only a
// dynamic_cast can reach from Component, and `who` must carry a collider; neither is checked.
void Enter(engine::Component* c, GameObject* who) {
  dynamic_cast<engine::ContactReceiver2D*>(c)->OnTriggerEnter2D(*who->GetComponent<engine::Collider2D>());
}

// The ring follows the count before each coin: 0 and 3 divide by 3 and give the third ring, 1 is
// odd and gives the first, 2 is even and gives the second.
TEST(Coins, RingByTheCountAndDoubleCoinsCountTwiceButScoreOnce) {
  PickupFixture f;
  f.h.Step();
  run::testing::CounterProbe probe;
  std::vector<std::string> rings;
  for (int i = 0; i < 4; ++i) {
    CollectCoin* coin = Coin(f, 20 + i);
    f.h.Step();
    Enter(coin, f.monkey->gameObject());
    // Taken once per coin, so `rings` keeps the order of the coins; the inner loop's order would
    // matter only if one coin rang twice.
    Plays plays = f.TakePlays();
    for (const char* s : {"CollectCoin", "CollectCoin_2nd", "CollectCoin_3rd"})
      if (PickupFixture::Has(plays, s)) rings.push_back(s);
  }
  EXPECT_EQ(rings, (Plays{"CollectCoin_3rd", "CollectCoin", "CollectCoin_2nd", "CollectCoin_3rd"}));
  EXPECT_EQ(Manage::coinsCollected, 4);
  EXPECT_EQ(Manage::points, 40);
  EXPECT_EQ(f.manage->coinsCollectedText->text, "4");

  f.manage->PowerUp_doubleCoins = true;
  Enter(Coin(f, 30), f.monkey->gameObject());  // count 4: an even count
  EXPECT_TRUE(PickupFixture::Has(f.TakePlays(), "CollectCoin_2nd"));
  // Doubling applies to coins but not to points: 4 + 2 = 6 coins, while the score goes from 40 to
  // 50.
  EXPECT_EQ(Manage::coinsCollected, 6);
  EXPECT_EQ(Manage::points, 50);
  // The doubled coin arrives as a single report of 2. Two reports of 1 would reach the same total
  // of 6 but fail here.
  EXPECT_EQ(probe.coins, (std::vector<int>{1, 1, 1, 1, 2}));  // once a coin
  EXPECT_EQ(probe.points, (std::vector<int>{10, 10, 10, 10, 10}));
}

// Follows one coin through a full return, then through a touch whose return is blocked, and ends
// with a coin that a dead monkey cannot take.
TEST(Coins, ComeBackAfterFiveSecondsOnlyWhileRespawningIsAllowed) {
  PickupFixture f;
  f.h.Step();
  CollectCoin* back = Coin(f, 20);
  CollectCoin* gone = Coin(f, 22);
  auto* backBox = back->GetComponent<engine::Collider2D>();
  Enter(back, f.monkey->gameObject());
  Enter(gone, f.monkey->gameObject());
  // The collider goes off at the touch itself, while the mesh is only checked after 1.1 s, since
  // it may stay visible for a moment.
  EXPECT_FALSE(backBox->enabled());
  f.h.RunFor(1.1);
  EXPECT_FALSE(back->novcicMeshRenderer->enabled());
  // 1.1 + 3.85 = 4.95 s, just short of the five seconds; the next 0.1 s brings it to 5.05 s.
  // Together the two checks pin the delay to that narrow window.
  f.h.RunFor(3.85);
  EXPECT_FALSE(backBox->enabled());
  f.h.RunFor(0.1);
  EXPECT_TRUE(backBox->enabled());
  EXPECT_TRUE(back->novcicMeshRenderer->enabled());

  Enter(back, f.monkey->gameObject());
  // Cleared after the touch and before the five seconds are over, so the coin must look at the
  // flag when its return is due and not only when it is taken.
  MonkeyController2D::canRespawnThings = false;  // the monkey died meanwhile
  f.h.RunFor(5.1);
  EXPECT_FALSE(backBox->enabled());
  EXPECT_FALSE(back->novcicMeshRenderer->enabled());

  // A dead monkey takes nothing.
  f.monkey->state = State::wasted;
  CollectCoin* ignored = Coin(f, 24);
  // Earlier touches have already raised the count, so the check compares with this snapshot and
  // not with zero.
  int coins = Manage::coinsCollected;
  Enter(ignored, f.monkey->gameObject());
  EXPECT_EQ(Manage::coinsCollected, coins);
  EXPECT_TRUE(ignored->GetComponent<engine::Collider2D>()->enabled());
}

// The magnet's field, not the monkey, touches the coin here. The coin has to travel, count on its
// own and later be found back at its starting place.
TEST(Coins, TheMagnetPullsACoinThatCountsAfterAboutThreeQuartersOfASecondAndReturnsHome) {
  PickupFixture f;
  f.h.Step();
  CollectCoin* coin = Coin(f, 6, Layout::groundTop + 3);
  // The local position is kept because the coin must return exactly to it; the comparison at the
  // end has no tolerance.
  engine::Vector3 home = coin->transform()->localPosition();
  GameObject* field = f.Trigger("CoinMagnetField", 0, 0, "Magnet");
  Enter(coin, field);
  EXPECT_TRUE(coin->magnetDrag);
  // -1 means not counted yet. If the coin does not count within 2 s the loop ends and -1 fails the
  // range check, so the test cannot hang.
  double counted = -1, t = 0;
  float startGap = (coin->transform()->position() - f.pos()).magnitude();
  while (t < 2 && counted < 0) {
    f.h.Step();
    // Adds 0.02 s for each step, so `t` is true game time only while the harness steps by that
    // amount.
    t += 0.02;
    if (Manage::coinsCollected == 1) counted = t;
  }
  // Accepts 0.70 to 0.80 s, which is 35 to 40 steps of 0.02 s.
  EXPECT_NEAR(counted, 0.75, 0.05);
  EXPECT_LT((coin->transform()->position() - f.pos()).magnitude(), startGap);
  EXPECT_EQ(Manage::points, 10);
  EXPECT_FALSE(coin->magnetDrag);
  f.h.RunFor(5.1);
  EXPECT_EQ(coin->transform()->localPosition(), home);
  EXPECT_TRUE(coin->GetComponent<engine::Collider2D>()->enabled());
}

// Builds the least a barrel needs: a whole and a broken model, the broken one hidden, and a reward
// label with its shadow nested below it, the layout that ShowCoinsReward searches. The name is a
// parameter because the tests use it to choose the kind of barrel.
BarrelExplode* Barrel(PickupFixture& f, const std::string& name) {
  GameObject* obj = f.Trigger(name, 20);
  auto* model = GameObject::Create("Model", obj->transform());
  model->AddComponent<engine::Animator>()->AddState("Idle", 1, true).AddState("BarrelBoom", 0.5f);
  GameObject::Create("Barrel", model->transform());
  GameObject::Create("BarrelBrokenBottom", model->transform())->SetActive(false);
  auto* reward = GameObject::Create("Reward", obj->transform());
  reward->AddComponent<engine::Animator>()->AddState("Idle", 1, true).AddState("FadeOutCoins", 1);
  GameObject::Create("+3Coins", reward->transform())->AddComponent<engine::TextMesh>();
  GameObject::Create("+3CoinsShadow", reward->transform()->Find("+3Coins"))->AddComponent<engine::TextMesh>();
  auto* b = obj->AddComponent<BarrelExplode>();
  b->coinsReward = reward->GetComponent<engine::Animator>();
  return b;
}

// Breaks and restores one barrel 60 times, because the reward is random and all six amounts must
// turn up. If the amounts are equally likely, the chance of missing one of them is about 1 in
// 9000.
TEST(Barrels, GiveTwentyPointsAndFiveToTenCoinsOnceUntilRestored) {
  PickupFixture f;
  f.h.Step();
  BarrelExplode* barrel = Barrel(f, "Barrel");
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    // The totals grow from round to round, so each round is measured as a difference from these
    // snapshots.
    int coins = Manage::coinsCollected, points = Manage::points;
    // A new probe each round, so it holds this round's report alone.
    run::testing::CounterProbe probe;
    Enter(barrel, f.monkey->gameObject());
    int n = Manage::coinsCollected - coins;
    seen.insert(n);
    // ASSERT and not EXPECT: a failed round ends the test at once instead of repeating the same
    // failure in the rounds that follow.
    ASSERT_EQ(Manage::points - points, 20);
    ASSERT_EQ(probe.coins, std::vector<int>{n});
    ASSERT_EQ(f.manage->coinsCollectedText->text, std::to_string(Manage::coinsCollected));
    ASSERT_EQ(barrel->coinsReward->transform()->Find("+3Coins")->gameObject()->GetComponent<engine::TextMesh>()->text,
              "+" + std::to_string(n));
    // Broken: a second touch gives nothing.
    Enter(barrel, f.monkey->gameObject());
    ASSERT_EQ(Manage::coinsCollected - coins, n);
    barrel->gameObject()->SendMessage("ObnoviBure");  // as the level builder's recycler does
    ASSERT_FALSE(barrel->razbijenoBure);
    ASSERT_TRUE(barrel->GetComponent<engine::Collider2D>()->enabled());
  }
  EXPECT_EQ(seen, (std::set<int>{5, 6, 7, 8, 9, 10}));
  // Each round touches the barrel twice but smashes it once, hence 60 and not 120.
  EXPECT_EQ(Manage::barrelsSmashed, 60);
  // The last round ended with a restore, so the whole model must be showing and the broken one
  // hidden again.
  EXPECT_TRUE(barrel->transform()->Find("Model/Barrel")->gameObject()->activeSelf());
  EXPECT_FALSE(barrel->transform()->Find("Model/BarrelBrokenBottom")->gameObject()->activeSelf());
}

// A barrel pays whatever the monkey's state; a coin only refuses a dead monkey.
TEST(Barrels, PayAFinishedOrDeadMonkeyAndCoinsPayAFinishedOne) {
  for (State end : {State::completed, State::wasted}) {
    // Prints the state's number with a failure, which tells the two rounds of the loop apart.
    SCOPED_TRACE(int(end));
    // Built inside the loop so that each state starts from fresh counters; the exact 20 points
    // below depend on it.
    PickupFixture f;
    f.h.Step();
    f.monkey->state = end;
    BarrelExplode* barrel = Barrel(f, "Barrel");
    Enter(barrel, f.monkey->gameObject());
    EXPECT_EQ(Manage::points, 20);
    EXPECT_GE(Manage::coinsCollected, 5);
    const int coins = Manage::coinsCollected;
    Enter(Coin(f, 24), f.monkey->gameObject());
    // Completed adds one coin and wasted adds none, matching MonkeyTakesCoins, which refuses only
    // the wasted state.
    EXPECT_EQ(Manage::coinsCollected, coins + (end == State::completed ? 1 : 0));
  }
}

// Only the name passed to Barrel differs from the paying barrels. Two touches must burst it twice,
// which needs the collider to stay on after the first.
TEST(Barrels, ATntBarrelOnlyBursts) {
  PickupFixture f;
  f.h.Step();
  BarrelExplode* tnt = Barrel(f, "BarrelTNT");
  Enter(tnt, f.monkey->gameObject());
  Enter(tnt, f.monkey->gameObject());
  // One sum covers three counters: none of them goes down here, so a total of 0 means that each is
  // 0.
  EXPECT_EQ(Manage::coinsCollected + Manage::points + Manage::barrelsSmashed, 0);
  EXPECT_TRUE(tnt->GetComponent<engine::Collider2D>()->enabled());
  Plays plays = f.TakePlays();
  EXPECT_EQ(std::count(plays.begin(), plays.end(), "TNTBarrelExplode"), 2);
}

// Builds a mushroom with the two children that BounceMonkey looks up by name: "Goal", where the
// carry starts, and "BounceObj", whose clip leads the monkey.
MushroomDogadjaji* Mushroom(PickupFixture& f, MushroomDogadjaji::Tip tip) {
  GameObject* obj = f.Trigger("Mushroom", 20);
  obj->AddComponent<engine::Animator>()->AddState("Idle", 1, true).AddState("Blong", 0.5f);
  GameObject::Create("Goal", obj->transform())->transform()->SetLocalPosition({0, 1, 0});
  auto* bounce = GameObject::Create("BounceObj", obj->transform());
  auto clip = std::make_shared<engine::AnimationClip>("MonkeyBounceFromMushroom", 0.6f);
  // Placed at the clip's full length of 0.6 s, so the monkey is let go when the ride ends and not
  // during it.
  clip->AddEvent(0.6f, "ReturnFromMushroom");
  bounce->AddComponent<engine::Animation>()->AddClip(clip);
  bounce->AddComponent<MushroomAnimationEvents>();
  auto* m = obj->AddComponent<MushroomDogadjaji>();
  // Can be set after the component is added, because the kind is read only when a monkey touches
  // the mushroom.
  m->tip = tip;
  return m;
}

TEST(Mushrooms, ARunnerPassesABounceMushroomCarriesAJumperAndThePoisonOneFlingsIt) {
  PickupFixture f;
  f.Begin();
  f.h.Step();
  MushroomDogadjaji* feder = Mushroom(f, MushroomDogadjaji::Tip::Feder);
  auto* box = feder->GetComponent<engine::Collider2D>();
  Enter(feder, f.monkey->gameObject());  // running: passes through
  EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(f.monkey->mushroomJumped);
  // The collider is due back 1 s after the touch; 0.05 s more covers the rounding to whole steps.
  f.h.RunFor(1.05);
  EXPECT_TRUE(box->enabled());

  f.monkey->state = State::jumped;
  // Both are cleared first, so finding them true after the ride shows that the end of the clip set
  // them.
  f.monkey->SlideNaDole = f.monkey->Glide = false;
  Enter(feder, f.monkey->gameObject());
  EXPECT_TRUE(f.monkey->mushroomJumped);
  EXPECT_EQ(f.body()->bodyType(), engine::RigidbodyType2D::Kinematic);
  EXPECT_NEAR(f.pos().y, feder->transform()->Find("BounceObj")->position().y, 0.01f);  // carried
  // The return to a dynamic body marks the release. The 0.6 s clip should bring it well inside the
  // 2 s limit.
  ASSERT_TRUE(f.h.RunUntil([&] { return f.body()->bodyType() == engine::RigidbodyType2D::Dynamic; }, 2));
  EXPECT_TRUE(f.monkey->SlideNaDole && f.monkey->Glide);
  // Released at -10; the margin of 1 allows for any change between the release and this check.
  EXPECT_NEAR(f.body()->velocity().y, -10, 1);

  PickupFixture g;
  g.h.Step();
  g.monkey->state = State::jumped;
  auto* bg = GameObject::Find("Background")->GetComponent<engine::SpriteRenderer>();
  Enter(Mushroom(g, MushroomDogadjaji::Tip::Bunika), g.monkey->gameObject());
  // Poison only adds a force, which becomes velocity in the next physics step, so the velocity
  // cannot be read before this.
  g.h.Step();
  EXPECT_GT(g.body()->velocity().x, 0);
  EXPECT_GT(g.body()->velocity().y, 0);
  EXPECT_EQ(bg->material().color, (engine::Color{0.82f, 0.07f, 0.75f, 1}));
}

// Walks the sensor through its cases in order: on the ground nothing changes, in the air the
// monkey turns into a trigger, leaving restores it only once the probe flag is off, and sliding
// blocks the change.
TEST(PlatformSensor, TurnsTheMonkeyIntoATriggerBelowAPlatformAndSolidAgainAfter) {
  PickupFixture f;
  f.h.Step();
  auto* sensor = GameObject::Create("CheckGroundUp", f.monkey->transform());
  auto* check = sensor->AddComponent<CheckGroundUp>();
  GameObject* platform = GameObject::Find("Platform");
  auto* own = f.monkeyCollider();
  f.monkey->state = State::running;
  Enter(check, platform);
  EXPECT_FALSE(own->isTrigger());  // only while in the air

  f.monkey->state = State::jumped;
  f.Teleport(Layout::platformX, Layout::platformTop - 2);
  f.monkey->triggerCheckDownTrigger = true;  // under a platform: probes see it
  Enter(check, platform);
  EXPECT_TRUE(own->isTrigger());
  // An exit while the probe flag is still on must not make the monkey solid, or it would collide
  // with the platform it is still passing through.
  check->OnTriggerExit2D(*platform->GetComponent<engine::Collider2D>());
  EXPECT_TRUE(own->isTrigger());  // still inside its reach
  f.monkey->triggerCheckDownTrigger = false;
  check->OnTriggerExit2D(*platform->GetComponent<engine::Collider2D>());
  EXPECT_FALSE(own->isTrigger());

  // The state is still jumped here, so being in the air is not enough once the monkey slides.
  f.monkey->isSliding = true;
  Enter(check, platform);
  EXPECT_FALSE(own->isTrigger());
}

TEST(Tutorials, ATriggerFreezesTheRunEnablesItsControlAndOpensItsPopup) {
  PickupFixture f;
  f.Begin();
  f.h.Step();
  GameObject* obj = f.Trigger("Tutorial 12", 20);  // "1" first: tutorial 1
  auto* holder = GameObject::Create("Holder", obj->transform());
  // Must be the holder's first child, since the trigger looks for the popup's animator there, and
  // must have this name, since Start finds the text by path.
  auto* popup = GameObject::Create("AnimationHolder", holder->transform());
  popup->AddComponent<engine::Animator>()->AddState("Idle", 1, true).AddState("OpenPopup", 0.5f);
  auto* text = GameObject::Create("Tutorial1 Popup", popup->transform());
  GameObject::Create("Tutorial Text", text->transform())->AddComponent<engine::TextMesh>();
  auto* t = obj->AddComponent<TutorialEvents>();
  // Lets Start run, which fills in the text and then hides the holder; the two checks below rely
  // on both.
  f.h.Step();
  EXPECT_FALSE(holder->activeSelf());
  EXPECT_FALSE(popup->transform()->Find("Tutorial1 Popup/Tutorial Text")
                   ->gameObject()->GetComponent<engine::TextMesh>()->text.empty());

  // Both flags are set to the opposite of what the trigger should leave, so the checks cannot pass
  // on values that were already there.
  f.monkey->KontrolisaniSkok = false;
  TutorialEvents::postavljenCollider = true;
  Enter(t, f.monkey->gameObject());
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(f.monkey->KontrolisaniSkok);
  EXPECT_FALSE(Manage::pauseEnabled);
  EXPECT_FALSE(TutorialEvents::postavljenCollider);
  EXPECT_FALSE(obj->GetComponent<engine::Collider2D>()->enabled());
  EXPECT_TRUE(holder->activeSelf());
  auto* a = popup->GetComponent<engine::Animator>();
  f.h.Step(5);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("OpenPopup"));
  EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);  // animates while frozen
  // The animation has just moved on, yet ten more steps must leave the monkey's x exactly the
  // same: the run is frozen, the popup is not.
  float x = f.pos().x;
  f.h.Step(10);
  EXPECT_EQ(f.pos().x, x);
  // The time scale is shared state that the trigger left at 0, so it is put back to normal speed
  // here.
  engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace game::runner::collectables
