// Enemies in the runner test level: wake-up and switch-off by the view edges,
// movement, contacts with the monkey, kills, rewards and the reset for reuse.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "game/runner/enemies/testing/EnemyFixture.h"
#include "game/runner/run/testing/CounterProbe.h"

namespace game::runner::enemies {
namespace {

using Kind = EnemyParts::Kind;
using run::Manage;
using State = player::MonkeyController2D::State;

// True when each circle on the contact node is enabled, and also when there are none. A false
// result therefore means that at least one circle is off, not that both are.
bool CollidersOn(BabunDogadjaji_new* b) {
  for (auto* c : b->GetComponents<engine::CircleCollider2D>())
    if (!c->enabled()) return false;
  return true;
}

// Climbs from the contact node past the body to the group, because a kill takes the reward label
// out of the body. It can be used only between a kill and the label's return; at other times the
// lookup under the group finds nothing to read.
std::string Label(BabunDogadjaji_new* b) {
  engine::Transform* group = b->transform()->parent()->parent();
  return group->Find("+3CoinsHolder/+3Coins")->gameObject()->GetComponent<engine::TextMesh>()->text;
}

TEST(BabunDogadjaji_new, WakesWithinDistanceOfTheRightEdgeAndSwitchesOffFiveBehindTheLeft) {
  EnemyFixture f;
  // With a distance of 2, an enemy 4 past the right edge must stay asleep and one 1 past it must
  // wake.
  auto* far = f.Spawn(Kind::patrol, f.RightEdge() + 4, "Baboon", 2);
  auto* near = f.Spawn(Kind::patrol, f.RightEdge() + 1, "Baboon", 2);
  // At 40 past the edge the distance rule could not wake this one, so its waking comes from
  // animateInstantly alone.
  auto* instant = f.Spawn(Kind::patrol, f.RightEdge() + 40, "Baboon", 2);
  instant->animateInstantly = true;
  f.h.Step(1);
  EXPECT_FALSE(far->patrolinjo);
  EXPECT_TRUE(far->proveraJednom);
  EXPECT_TRUE(near->patrolinjo);
  EXPECT_TRUE(instant->patrolinjo);
  EXPECT_TRUE(near->anim->GetCurrentAnimatorStateInfo().IsName("Walking_left"));

  // Behind the left edge by a little less than 5 it keeps going; past 5 it goes off.
  auto* behind = f.Spawn(Kind::patrol, f.LeftEdge() - 4.5f);
  auto* gone = f.Spawn(Kind::patrol, f.LeftEdge() - 5.5f);
  f.h.Step(1);
  EXPECT_FALSE(behind->ugasen);
  EXPECT_TRUE(gone->ugasen);
  EXPECT_FALSE(gone->enabled());
  EXPECT_FALSE(gone->patrolinjo);
  EXPECT_TRUE(f.Body(gone)->isKinematic());
  EXPECT_FALSE(CollidersOn(gone));
}

TEST(BabunDogadjaji_new, PatrolWalksAtFiveAndTurnsEvery265Seconds) {
  EnemyFixture f;
  // The large distance of 100 wakes the patrol at once, so its turning clock starts with the first
  // steps.
  auto* b = f.Spawn(Kind::patrol, f.pos().x + 20, "Baboon", 100);
  f.h.Step(2);
  ASSERT_TRUE(b->patrolinjo);
  EXPECT_FLOAT_EQ(f.Body(b)->velocity().x, -5);
  // The checks straddle the turns: about 2.5 s is before the first at 2.65 s, 2.7 s is just after
  // it, and a further 2.65 s reaches about 5.35 s, just past the second at 5.3 s.
  f.h.RunFor(2.5);
  EXPECT_EQ(b->pravac.x, -1);
  f.h.RunFor(0.2);
  EXPECT_EQ(b->pravac.x, 1);
  EXPECT_TRUE(b->anim->GetBool("changeSide"));
  f.h.RunFor(2.65);
  EXPECT_EQ(b->pravac.x, -1);

  struct Case { float vy, speed; };
  // Vertical speed stands in for a slope. Rising at 3 adds a quarter to the walk of 5 (6.25),
  // falling at 3 takes a quarter off (3.75), and a rise of only 1 leaves it alone.
  for (Case c : {Case{3, 6.25f}, Case{-3, 3.75f}, Case{1, 5}}) {
    f.Body(b)->SetVelocity({0, c.vy});
    // Called directly rather than through a step, so no gravity or contact changes the velocity
    // between the write and the check.
    b->FixedUpdate();
    EXPECT_FLOAT_EQ(std::abs(f.Body(b)->velocity().x), c.speed) << c.vy;
  }
}

TEST(BabunDogadjaji_new, RunAndLeapLeapsOncePerResetAndRunsAgainOnLanding) {
  EnemyFixture f;
  auto* b = f.Spawn(Kind::runAndLeap, f.RightEdge() - 31);
  f.Body(b)->SetGravityScale(0);  // holds the leap's velocity for the look
  f.h.Step(1);
  ASSERT_TRUE(b->skocioOdmah);
  EXPECT_TRUE(b->jumpNow);
  EXPECT_FALSE(b->anim->GetBool("Land"));
  f.h.Step(1);
  // In the air the enemy holds 0.45 of its full speed: 17 * 0.45 = 7.65.
  EXPECT_NEAR(f.Body(b)->velocity().x, -7.65f, 1e-4);
  // The x of -3 is deliberately wrong. The next step must bring it back to -7.65 while leaving the
  // upward 43 as it is.
  f.Body(b)->SetVelocity({-3, 43});
  f.h.Step(1);
  EXPECT_NEAR(f.Body(b)->velocity().y, 43, 0.01);  // no second leap
  EXPECT_NEAR(f.Body(b)->velocity().x, -7.65f, 1e-4);

  // Down on the ground ("Footer"), it runs at its full speed.
  f.Body(b)->SetGravityScale(1);
  // Pushed down with gravity back on, so the landing comes well inside the 3 s limit.
  f.Body(b)->SetVelocity({0, -20});
  ASSERT_TRUE(f.h.RunUntil([&] { return !b->jumpNow; }, 3));
  EXPECT_TRUE(b->anim->GetBool("Land"));
  f.h.Step(1);
  EXPECT_NEAR(f.Body(b)->velocity().x, -17, 0.2);  // set before the step; ground friction takes a little

  // The reset clears the leap flag. The enemy is still within leaping range, so the very next step
  // sets the flag again.
  b->gameObject()->SendMessage("ResetujBabuna");
  EXPECT_FALSE(b->skocioOdmah);
  f.h.Step(1);
  EXPECT_TRUE(b->skocioOdmah);
}

TEST(BabunDogadjaji_new, WithSeveralKindsSetJumpComesBeforeRunAndLeap) {
  EnemyFixture f;
  auto* b = f.Spawn(Kind::runAndLeap, f.RightEdge() + 1);
  // Spawn has already set the run-and-leap flag, so both flags are now up and the order of the
  // checks decides. Jump2 playing with runinjo still false shows that the hop was chosen.
  b->jump = true;
  f.h.Step(1);
  EXPECT_TRUE(b->anim->GetCurrentAnimatorStateInfo().IsName("Jump2"));
  EXPECT_FALSE(b->runinjo);
}

TEST(BabunDogadjaji_new, TheLeapSetsItsVelocityFromTheSpeed) {
  EnemyFixture f;
  auto* b = f.Spawn(Kind::runAndLeap, f.RightEdge() - 31);
  // Only Update runs here. A whole step would also run FixedUpdate, which replaces the launch
  // speed of 17 * 0.7 = 11.9 with the slower speed held in the air.
  b->Update();
  EXPECT_NEAR(f.Body(b)->velocity().x, -11.9f, 1e-4);
  EXPECT_NEAR(f.Body(b)->velocity().y, 43, 1e-4);
}

TEST(BabunDogadjaji_new, AShieldedMonkeyKillsTheEnemyAndLosesTheShield) {
  EnemyFixture f;
  f.Begin();
  f.h.Step(2);
  f.monkey->activeShield = true;
  f.manage->ApplyPowerUp(3);
  auto* b = f.Spawn(Kind::patrol, f.pos().x + 1.2f, "Baboon", 30);
  // Circles going off are the sign that the contact was handled, so the checks below don't depend
  // on the exact step at which the two meet.
  ASSERT_TRUE(f.h.RunUntil([&] { return !CollidersOn(b); }, 2));
  EXPECT_FALSE(f.monkey->activeShield);
  EXPECT_EQ(f.monkey->state, State::running);
  EXPECT_FALSE(f.monkey->killed);
  EXPECT_EQ(Manage::baboonsKilled, 1);
  EXPECT_TRUE(EnemyFixture::Zone(b)->collidersTurnedOff);
  EXPECT_TRUE(b->anim->GetCurrentAnimatorStateInfo().IsName("Death"));
}

TEST(BabunDogadjaji_new, AnUnprotectedMonkeyIsKilledAndTheGroundedRunnerStops) {
  EnemyFixture f;
  f.Begin();
  f.h.Step(2);
  auto* b = f.Spawn(Kind::run, f.pos().x + 2.5f, "Baboon", 30);
  ASSERT_TRUE(f.h.RunUntil([&] { return f.monkey->killed; }, 2));
  EXPECT_EQ(f.monkey->state, State::wasted);
  EXPECT_EQ(Manage::baboonsKilled, 0);
  // The run flag goes down, and runTurnedOff remembers that it was up. The reset below needs that
  // memory to make this enemy a runner again.
  EXPECT_FALSE(b->run);
  EXPECT_TRUE(b->runTurnedOff);
  EXPECT_EQ(b->maxSpeedX, 0);
  EXPECT_TRUE(b->anim->GetCurrentAnimatorStateInfo().IsName("Strike_1"));
  // A later contact with the dead monkey changes nothing.
  b->maxSpeedX = 3;
  // The 3 is a marker: handling the contact a second time would write 0 over it.
  f.h.Step(5);
  EXPECT_EQ(b->maxSpeedX, 3);

  b->gameObject()->SendMessage("ResetujBabuna");
  EXPECT_TRUE(b->run);
  EXPECT_FALSE(b->runTurnedOff);
  EXPECT_EQ(b->maxSpeedX, 17);
}

TEST(BabunDogadjaji_new, InTheAirTheBodyCollidersComeBackAfter035Seconds) {
  EnemyFixture f;
  auto* b = f.Spawn(Kind::hover, f.RightEdge() - 3);
  f.h.Step(1);
  // Clearing Land makes the enemy count as airborne, which selects the path that restores the
  // circles by timer.
  b->anim->SetBool("Land", false);
  b->OnTriggerEnter2D(*f.monkey->GetComponent<engine::Collider2D>());
  EXPECT_TRUE(f.monkey->killed);
  EXPECT_FALSE(CollidersOn(b));
  // The two waits lie on either side of 0.35 s: at 0.3 s the circles are still off, at 0.4 s they
  // are back.
  f.h.RunFor(0.3);
  EXPECT_FALSE(CollidersOn(b));
  f.h.RunFor(0.1);
  EXPECT_TRUE(CollidersOn(b));
  EXPECT_TRUE(EnemyFixture::Zone(b)->collidersTurnedOff);  // the head stays off until the reset
}

TEST(BabunDogadjaji_new, AStompBouncesTheMonkeyOnTheNextPhysicsStep) {
  EnemyFixture f;
  f.Begin();
  f.h.Step(2);
  auto* b = f.Spawn(Kind::patrol, f.pos().x + 8, "Baboon", 30);
  f.h.Step(1);
  f.body()->SetVelocity({5, -1});
  // The zone's handler is called by hand, so the kill happens between physics steps and the delay
  // of the bounce can be seen.
  EnemyFixture::Zone(b)->OnTriggerEnter2D(*f.monkey->GetComponent<engine::Collider2D>());
  EXPECT_EQ(f.body()->velocity().y, -1);  // not yet
  EXPECT_FALSE(CollidersOn(b));
  f.h.Step(1);
  EXPECT_GT(f.body()->velocity().y, 3);
  EXPECT_EQ(Manage::points, 40);

  // The impact collider kills without a bounce.
  auto* c = f.Spawn(Kind::patrol, f.pos().x + 8, "Baboon", 30);
  f.h.Step(1);
  f.body()->SetVelocity({5, -1});
  auto* impact = engine::GameObject::Create("Impact");
  auto* box = impact->AddComponent<engine::BoxCollider2D>();
  box->SetIsTrigger(true);
  c->OnTriggerEnter2D(*box);
  EXPECT_FALSE(c->impact);
  EXPECT_TRUE(EnemyFixture::Zone(c)->collidersTurnedOff);
  // The fall is set again after the kill, so a bounce left waiting for the next step would show up
  // as upward speed.
  f.body()->SetVelocity({5, -1});
  f.h.Step(1);
  EXPECT_LT(f.body()->velocity().y, 0);
  // Two patrol kills at 40 each; the total carries on from the stomp above.
  EXPECT_EQ(Manage::points, 80);
}

TEST(BabunDogadjaji_new, PointsCoinsAndCountersByKind) {
  struct Case {
    Kind kind;
    const char* group;
    int points, coins;
    int* counter;
    int* special;
  };
  // Coins follow the kind, while the group's name picks the gorilla or baboon counter and also
  // matters for points. The two boomerang enemies show it: both pay 6 coins, but in the
  // "BoomerangBaboon" group the kill gives 70 points and a special count, in the plain "Gorilla"
  // group 40 and none.
  const Case cases[] = {
      {Kind::hover, "FlyingGorilla", 60, 4, &Manage::gorillasKilled, &Manage::fly_GorillasKilled},
      {Kind::hover, "FlyingBaboon", 60, 4, &Manage::baboonsKilled, &Manage::fly_BaboonsKilled},
      {Kind::boomerang, "BoomerangBaboon", 70, 6, &Manage::baboonsKilled, &Manage::boomerang_BaboonsKilled},
      {Kind::spear, "SpearGorilla", 70, 6, &Manage::gorillasKilled, &Manage::koplje_GorillasKilled},
      {Kind::patrol, "Baboon", 40, 3, &Manage::baboonsKilled, nullptr},
      {Kind::runAndLeap, "Baboon", 80, 5, &Manage::baboonsKilled, nullptr},
      {Kind::run, "Baboon", 70, 4, &Manage::baboonsKilled, nullptr},
      {Kind::hop, "Baboon", 50, 4, &Manage::baboonsKilled, nullptr},
      {Kind::chestDrum, "Gorilla", 40, 3, &Manage::gorillasKilled, nullptr},
      {Kind::boomerang, "Gorilla", 40, 6, &Manage::gorillasKilled, nullptr},  // counts by the second rule
  };
  for (const Case& c : cases) {
    // A new fixture for each row, because the counters are static and each row expects its totals
    // to start from zero.
    EnemyFixture f;
    auto* b = f.Spawn(c.kind, f.RightEdge() + 20, c.group, 0);
    // Must exist before the kill to hear its rewards. Comparing with a one-element list also
    // proves that each reward is reported exactly once.
    run::testing::CounterProbe probe;
    EnemyFixture::Zone(b)->DestoyEnemy();
    EXPECT_EQ(probe.coins, std::vector<int>{c.coins}) << c.group;
    EXPECT_EQ(probe.points, std::vector<int>{c.points}) << c.group;
    EXPECT_EQ(Manage::points, c.points) << c.group;
    EXPECT_EQ(Manage::coinsCollected, c.coins) << c.group;
    EXPECT_EQ(*c.counter, 1) << c.group;
    if (c.special) EXPECT_EQ(*c.special, 1) << c.group;
    EXPECT_EQ(Label(b), "+" + std::to_string(c.coins)) << c.group;
    EXPECT_EQ(engine::GameObject::Find("CoinsGamePlayText")->GetComponent<engine::TextMesh>()->text,
              std::to_string(c.coins));
    // The label stays where the enemy died, then goes back under the body.
    engine::Transform* body = b->transform()->parent();
    EXPECT_EQ(body->Find("+3CoinsHolder"), nullptr);
    f.h.RunFor(1.25);
    EXPECT_NE(body->Find("+3CoinsHolder"), nullptr) << c.group;
  }
}

TEST(BabunDogadjaji_new, AResetMakesAKilledEnemyWholeAndCancelsItsEarlierTimers) {
  EnemyFixture f;
  auto* b = f.Spawn(Kind::hover, f.RightEdge() - 3, "FlyingBaboon");
  f.h.Step(1);
  ASSERT_TRUE(b->flyinjo);
  b->anim->SetBool("Land", false);
  EnemyFixture::Zone(b)->DestoyEnemy();  // a death jump: hidden 1 s later
  EXPECT_FALSE(b->flyinjo);
  // The reset comes at 0.5 s, halfway to the hide. If that timer survived, it would fire 0.5 s
  // into the new life, inside the 1 s run below.
  f.h.RunFor(0.5);
  b->gameObject()->SendMessage("ResetujBabuna");
  EXPECT_TRUE(CollidersOn(b));
  EXPECT_FALSE(EnemyFixture::Zone(b)->collidersTurnedOff);
  EXPECT_TRUE(b->bureRaketa->activeSelf());
  EXPECT_TRUE(b->proveraJednom);
  EXPECT_NE(b->transform()->parent()->Find("+3CoinsHolder"), nullptr);
  f.h.RunFor(1);
  // The earlier life's hide did not happen, and the hover turns on its own clock.
  auto* model = b->transform()->parent()->Find("Baboon")->gameObject();
  EXPECT_TRUE(model->GetComponent<engine::Renderer>()->enabled());
  EXPECT_TRUE(b->flyinjo);
  EXPECT_TRUE(b->bureRaketa->activeSelf());
}

TEST(BabunDogadjaji_new, HoverRisesAndSinksAtThreeUnitsPerSecond) {
  EnemyFixture f;
  auto* b = f.Spawn(Kind::hover, f.RightEdge() - 3);
  f.h.Step(1);
  float y0 = b->transform()->position().y;
  f.h.RunFor(1.0);
  EXPECT_NEAR(b->transform()->position().y - y0, 3, 0.07);
  f.h.RunFor(2.0);
  // Up for 1.5 s to 4.5 units, then down for 1.5 s at the same speed: after 3 s in all the enemy
  // is back at its starting height.
  EXPECT_NEAR(b->transform()->position().y - y0, 0, 0.07);  // turned down after 1.5 s
}

}  // namespace
}  // namespace game::runner::enemies
