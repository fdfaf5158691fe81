// Contact and trigger events: what reaches whom, when, and that they stay paired.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/testing/ContactLog.h"
#include "engine/physics/testing/PhysicsScene.h"

using namespace engine;
using engine::testing::ContactLog;
using engine::testing::Harness;
using World = engine::testing::PhysicsScene;
using engine::testing::Box;
using Events = std::vector<std::string>;

namespace {

// The rigidbody is added first and its type set afterwards. Boxes that never go through here have
// no rigidbody, and the tests use them as static colliders.
Rigidbody2D* Body(GameObject* o, RigidbodyType2D type = RigidbodyType2D::Dynamic) {
  auto* rb = o->AddComponent<Rigidbody2D>();
  rb->SetBodyType(type);
  return rb;
}

}  // namespace

// Both objects write to one shared log, so the comparison checks the order between them as well as
// what each receives. No exit may appear either, so settling and falling asleep must not break the
// contact.
TEST(Physics2DEvents, FallingBoxCollidesOnceAndStopsReportingStaysWhenAsleep) {
  Events log;
  World w;
  auto* floor = Box("Floor", {0, 0}, {10, 1});
  floor->AddComponent<ContactLog>(&log);
  auto* box = Box("Box", {0, 3});
  auto* rb = Body(box);
  auto* boxLog = box->AddComponent<ContactLog>(&log);
  w.h.RunFor(3);
  // In creation order of the pair: the floor's side first.
  EXPECT_EQ(log, (Events{"Floor.CollisionEnter(Box)", "Box.CollisionEnter(Floor)"}));
  // The floor is 1 high and centred on 0, so its top is at 0.5. The box rests with its centre half
  // its own height above that, at 1.0.
  EXPECT_NEAR(box->transform()->position().y, 1.0f, 0.03f);
  EXPECT_NEAR(rb->velocity().magnitude(), 0, 1e-3);
  EXPECT_TRUE(rb->IsSleeping());
  // The count is taken once the body is asleep. Comparing it after 20 more steps shows that no
  // further stay arrived, while the check for more than 10 shows that stays did arrive earlier.
  int stays = boxLog->stayCount;
  EXPECT_GT(stays, 10);
  w.h.Step(20);
  EXPECT_EQ(boxLog->stayCount, stays);  // sleeping bodies report no stay
}

TEST(Physics2DEvents, CollisionCarriesTheOtherSideContactsAndImpactVelocity) {
  World w;
  auto* floor = Box("Floor", {0, 0}, {10, 1});
  auto* floorLog = floor->AddComponent<ContactLog>();
  auto* ball = GameObject::Create("Ball");
  ball->transform()->SetPosition({0, 2});
  auto* circle = ball->AddComponent<CircleCollider2D>();
  auto* rb = Body(ball);
  auto* ballLog = ball->AddComponent<ContactLog>();
  // Running only until the first collision keeps the recorded velocity that of the impact, not of
  // a later bounce or rest. The assert also guards the checks below, which read the contact list.
  ASSERT_TRUE(w.h.RunUntil([&] { return ballLog->lastCollision.collider != nullptr; }, 2));

  const Collision2D& c = ballLog->lastCollision;
  EXPECT_EQ(c.collider, floor->GetComponent<BoxCollider2D>());
  // The floor has no rigidbody, so this side is null although its collider is set. In each report,
  // the plain names describe the object that was hit and the "other" names the receiver's own
  // parts.
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.otherCollider, circle);
  EXPECT_EQ(c.otherRigidbody, rb);
  EXPECT_EQ(c.gameObject(), floor);
  ASSERT_EQ(c.contactCount(), 1);
  EXPECT_NEAR(c.contacts[0].normal.y, 1, 1e-4);  // from the floor towards the ball
  EXPECT_NEAR(c.contacts[0].point.y, 0.5f, 0.02f);
  // The velocity is that of the hit object as seen from the receiver. A floor at 0 minus a
  // negative falling speed gives a positive y.
  EXPECT_GT(c.relativeVelocity.y, 3);  // the floor comes up at the falling ball

  // The floor's report describes the same contact from its own side: the collider and body are now
  // the ball's, and the normal and the relative velocity change sign.
  const Collision2D& f = floorLog->lastCollision;
  EXPECT_EQ(f.collider, circle);
  EXPECT_EQ(f.rigidbody, rb);
  EXPECT_NEAR(f.contacts[0].normal.y, -1, 1e-4);
  EXPECT_NEAR(f.relativeVelocity.y, -c.relativeVelocity.y, 1e-4);
}

// Neither object is dynamic here, yet events are expected: a kinematic body is enough for a
// trigger without a rigidbody to report it.
TEST(Physics2DEvents, KinematicBodyThroughStaticTriggerEntersAndExitsOnce) {
  Events log;
  World w;
  Box("Gate", {5, 0}, {1, 1}, true)->AddComponent<ContactLog>(&log);
  auto* mover = Box("Mover", {0, 0});
  auto* rb = Body(mover, RigidbodyType2D::Kinematic);
  mover->AddComponent<ContactLog>(&log);
  // The gate spans x 4.5 to 5.5 and the mover reaches 0.5 to each side. At 2.0 its right edge is
  // at 2.5, clear of the gate; at 4.6, 5.0 and 5.4 it overlaps. Three positions inside must still
  // give a single enter.
  for (float x : {2.0f, 4.6f, 5.0f, 5.4f}) {
    rb->MovePosition({x, 0});
    w.h.Step(3);
  }
  EXPECT_NEAR(mover->transform()->position().x, 5.4f, 1e-4);
  EXPECT_EQ(log, (Events{"Gate.TriggerEnter(Mover)", "Mover.TriggerEnter(Gate)"}));
  // At 8 the mover's left edge is at 7.5, past the gate's end at 5.5, so the contact has to end.
  rb->MovePosition({8, 0});
  w.h.Step(3);
  EXPECT_EQ(log, (Events{"Gate.TriggerEnter(Mover)", "Mover.TriggerEnter(Gate)",
                         "Gate.TriggerExit(Mover)", "Mover.TriggerExit(Gate)"}));
}

TEST(Physics2DEvents, TriggersSeeTriggersButTwoStaticCollidersNeverMeet) {
  Events log;
  World w;
  Box("Zone", {0, 0}, {2, 2}, true)->AddComponent<ContactLog>(&log);
  Box("Wall", {0, 0}, {1, 1})->AddComponent<ContactLog>(&log);  // static inside a static trigger
  auto* probe = Box("Probe", {5, 0}, {1, 1}, true);
  // The probe is the only object with a rigidbody, so every pair that can report must include it.
  // Zone and Wall overlap from the start, and the empty log below shows that this pair stays
  // silent.
  Body(probe, RigidbodyType2D::Kinematic);
  probe->AddComponent<ContactLog>(&log);
  w.h.Step(2);
  EXPECT_TRUE(log.empty());
  probe->transform()->SetPosition({0, 0});  // a teleport by transform
  w.h.Step(2);
  // Zone and Wall each report the probe, and the probe reports both. Pairs come in the order in
  // which Zone and Wall were created, with the older object first in each pair.
  EXPECT_EQ(log, (Events{"Zone.TriggerEnter(Probe)", "Probe.TriggerEnter(Zone)",
                         "Wall.TriggerEnter(Probe)", "Probe.TriggerEnter(Wall)"}));
}

TEST(Physics2DEvents, DestroyingInsideTriggerEnterIsSafeAndTheOtherSideGetsItsExit) {
  enum class Who { CoinDestroysItself, PlayerDestroysCoin, PlayerDestroysItself };
  // Each case gets its own log and world, so nothing left by one destruction can reach the next.
  for (Who who : {Who::CoinDestroysItself, Who::PlayerDestroysCoin, Who::PlayerDestroysItself}) {
    Events log;
    World w;
    auto* coin = Box("Coin", {3, 0}, {1, 1}, true);
    auto* coinLog = coin->AddComponent<ContactLog>(&log);
    auto* player = Box("Player", {0, 0});
    Body(player, RigidbodyType2D::Kinematic)->SetVelocity({10, 0});
    auto* playerLog = player->AddComponent<ContactLog>(&log);
    if (who == Who::CoinDestroysItself)
      coinLog->onEvent = [coin](const std::string& e, Collider2D&) {
        // The handler also runs for other events, so it filters by name and destroys the coin only
        // on entering.
        if (e == "TriggerEnter") Destroy(coin);
      };
    else
      playerLog->onEvent = [player, who](const std::string& e, Collider2D& other) {
        // Without this check the player would act again on the exit that its first Destroy causes,
        // and ask for the same coin a second time.
        if (e != "TriggerEnter") return;
        Destroy(who == Who::PlayerDestroysCoin ? other.gameObject() : player);
      };
    w.h.Step(30);
    const char* gone = who == Who::PlayerDestroysItself ? "Player" : "Coin";
    const char* stays = who == Who::PlayerDestroysItself ? "Coin" : "Player";
    // Both enters are expected even when the coin destroys itself in the first of them. After that
    // only the survivor hears the exit: if the player destroys itself, the last line is
    // "Coin.TriggerExit(Player)".
    Events expected{"Coin.TriggerEnter(Player)", "Player.TriggerEnter(Coin)",
                    std::string(stays) + ".TriggerExit(" + gone + ")"};
    EXPECT_EQ(log, expected) << "case " << static_cast<int>(who);
    EXPECT_EQ(GameObject::Find(gone), nullptr);
  }
}

TEST(Physics2DEvents, EveryWayOfEndingAContactSendsOneExit) {
  struct Case {
    const char* name;
    std::function<void(GameObject* mover, Rigidbody2D* rb)> end;
  };
  const Case cases[] = {
      {"disable collider",
       [](GameObject* m, Rigidbody2D*) { m->GetComponent<BoxCollider2D>()->SetEnabled(false); }},
      {"deactivate object", [](GameObject* m, Rigidbody2D*) { m->SetActive(false); }},
      {"destroy collider",
       [](GameObject* m, Rigidbody2D*) { Destroy(m->GetComponent<BoxCollider2D>()); }},
      {"destroy object", [](GameObject* m, Rigidbody2D*) { Destroy(m); }},
      {"stop simulating", [](GameObject*, Rigidbody2D* rb) { rb->SetSimulated(false); }},
      {"teleport away",
       [](GameObject* m, Rigidbody2D*) {
         // The zone spans x -1 to 1, so at 20 the mover is far outside. The move goes through the
         // transform, not the body, and must still end the contact.
         m->transform()->SetPosition({20, 0});
       }},
  };
  for (const Case& c : cases) {
    Events log;
    World w;
    Box("Zone", {0, 0}, {2, 2}, true)->AddComponent<ContactLog>(&log);
    // The mover carries no log of its own, so the lists below hold only the zone's side of each
    // event.
    auto* mover = Box("Mover", {0, 0});
    auto* rb = Body(mover, RigidbodyType2D::Kinematic);
    w.h.Step(2);
    // The contact must have begun before a case ends it; otherwise a missing exit would say
    // nothing about that case.
    ASSERT_EQ(log, (Events{"Zone.TriggerEnter(Mover)"})) << c.name;
    c.end(mover, rb);
    // Five steps leave time for a second exit or a new enter to show up, and either would fail the
    // exact comparison.
    w.h.Step(5);
    EXPECT_EQ(log, (Events{"Zone.TriggerEnter(Mover)", "Zone.TriggerExit(Mover)"})) << c.name;
  }
}

TEST(Physics2DEvents, ChangingBodyTypeEndsContactsAndTheyBeginAgain) {
  Events log;
  World w;
  Box("Zone", {0, 0}, {2, 2}, true)->AddComponent<ContactLog>(&log);
  auto* rb = Body(Box("Mover", {0, 0}), RigidbodyType2D::Kinematic);
  w.h.Step(2);
  rb->SetBodyType(RigidbodyType2D::Dynamic);
  // Without gravity the mover, now dynamic, stays inside the zone, so the contact can begin again
  // there.
  rb->SetGravityScale(0);
  // No step has run since the type changed, so the exit must be sent by the change itself. The new
  // enter waits for the steps below.
  EXPECT_EQ(log, (Events{"Zone.TriggerEnter(Mover)", "Zone.TriggerExit(Mover)"}));
  w.h.Step(3);
  EXPECT_EQ(log, (Events{"Zone.TriggerEnter(Mover)", "Zone.TriggerExit(Mover)",
                         "Zone.TriggerEnter(Mover)"}));
}

TEST(Physics2DEvents, ATriggerAppearingAroundASleepingBodyReportsIt) {
  Events log;
  World w;
  Box("Floor", {0, 0}, {10, 1});
  // The box starts 0.1 above its resting height of 1.0, so it settles and falls asleep quickly.
  auto* rb = Body(Box("Box", {0, 1.1f}));
  w.h.RunFor(1.5);
  // With the body still awake, the test would not show that a new trigger finds a sleeping one.
  ASSERT_TRUE(rb->IsSleeping());
  // The zone covers y -0.5 to 2.5 and so overlaps the floor too. Neither of those has a rigidbody,
  // which is why only the box is reported.
  Box("Zone", {0, 1}, {3, 3}, true)->AddComponent<ContactLog>(&log);
  w.h.Step(2);
  EXPECT_EQ(log, (Events{"Zone.TriggerEnter(Box)"}));
}

TEST(Physics2DEvents, ChildColliderEventsReachTheChildAndTheBodyObject) {
  Events log;
  World w;
  Box("Floor", {0, 0}, {10, 1})->AddComponent<ContactLog>(&log);
  auto* player = GameObject::Create("Player");
  player->transform()->SetPosition({0, 2});
  auto* rb = Body(player);
  player->AddComponent<ContactLog>(&log);
  auto* feet = GameObject::Create("Feet", player->transform());
  feet->transform()->SetLocalPosition({0, -0.5f});
  auto* feetBox = feet->AddComponent<BoxCollider2D>();
  feetBox->SetSize({0.5f, 0.2f});
  auto* feetLog = feet->AddComponent<ContactLog>(&log);
  // The child has no rigidbody of its own, so its collider belongs to the body on its parent.
  EXPECT_EQ(feetBox->attachedRigidbody(), rb);
  w.h.RunFor(1.5);
  // The floor hears of the contact once and is told the child's name, since the child owns the
  // collider. The child and the body's object each get their own event.
  EXPECT_EQ(log, (Events{"Floor.CollisionEnter(Feet)", "Feet.CollisionEnter(Floor)",
                         "Player.CollisionEnter(Floor)"}));
  EXPECT_EQ(player->GetComponent<ContactLog>()->lastCollision.otherCollider, feetBox);
  EXPECT_EQ(feetLog->lastCollision.otherRigidbody, rb);
  // The feet rest on the floor: the body sits their offset and half height above it.
  EXPECT_NEAR(player->transform()->position().y, 0.5f + 0.1f + 0.5f, 0.03f);
}

TEST(Physics2DEvents, LayerMatrixStopsACollisionAndTurningItOnLater) {
  Events log;
  World w;
  Physics2D::IgnoreLayerCollision(8, 9);
  // The layers are passed the other way round on purpose: ignoring a pair must hold in both
  // orders. The next check reads the same setting as a cleared bit 9 in the mask of layer 8.
  EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
  EXPECT_EQ(Physics2D::GetLayerCollisionMask(8) & (1 << 9), 0);
  auto* floor = Box("Floor", {0, 0}, {10, 1});
  floor->SetLayer(9);
  floor->AddComponent<ContactLog>(&log);
  auto* ghost = Box("Ghost", {0, 2});
  ghost->SetLayer(8);
  Body(ghost);
  auto* solid = Box("Solid", {3, 2});
  solid->SetLayer(10);
  auto* solidBody = Body(solid);
  w.h.RunFor(2);
  // The matrix change further down must act on a body at rest and asleep, which is the harder
  // case: it has to lose its contact and start to fall.
  ASSERT_TRUE(solidBody->IsSleeping());
  // The floor's underside is at -0.5, so a centre below -1 means that the ghost went right
  // through.
  EXPECT_LT(ghost->transform()->position().y, -1);
  EXPECT_NEAR(solid->transform()->position().y, 1.0f, 0.03f);
  EXPECT_EQ(log, (Events{"Floor.CollisionEnter(Solid)"}));

  // Changing the matrix at run time ends contacts that it now forbids.
  Physics2D::IgnoreLayerCollision(9, 10);
  w.h.Step(2);
  EXPECT_EQ(log, (Events{"Floor.CollisionEnter(Solid)", "Floor.CollisionExit(Solid)"}));
  w.h.RunFor(1);
  EXPECT_LT(solid->transform()->position().y, -1);
}

TEST(Physics2DEvents, TimeScaleZeroMovesNothingAndSendsNothing) {
  Events log;
  World w;
  Box("Floor", {0, 0}, {10, 1})->AddComponent<ContactLog>(&log, true);
  Box("Zone", {5, 3}, {2, 2}, true)->AddComponent<ContactLog>(&log, true);
  auto* box = Box("Box", {0, 1.2f});
  Body(box);
  auto* rider = Box("Rider", {0, 3});
  Body(rider, RigidbodyType2D::Kinematic)->SetVelocity({1, 0});
  w.h.Step(15);
  ASSERT_FALSE(log.empty());
  // The log has shown that events arrive at normal speed. Once it is cleared, whatever is found
  // after the 60 steps must come from the time at scale 0.
  log.clear();
  Vector3 boxAt = box->transform()->position(), riderAt = rider->transform()->position();
  w.h.SetTimeScale(0);
  w.h.Step(60);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(box->transform()->position(), boxAt);
  EXPECT_EQ(rider->transform()->position(), riderAt);
  w.h.SetTimeScale(1);
  w.h.Step(5);
  EXPECT_FALSE(log.empty());
  EXPECT_GT(rider->transform()->position().x, riderAt.x);
}

TEST(Physics2DEvents, UnloadingASceneDropsItsWorldAndWhatSurvivesKeepsSimulating) {
  Events log;
  // With equal frame and fixed deltas each step advances physics by one tick of 0.02 seconds,
  // which the final position check relies on.
  Harness h({.frameDelta = 0.02, .fixedDelta = 0.02});
  h.RegisterScene("First", 0, [&](Scene&) {
    Box("Floor", {0, 0}, {10, 1})->AddComponent<ContactLog>(&log);
    Body(Box("Box", {0, 1.1f}));
    Body(Box("Keeper", {20, 0}), RigidbodyType2D::Kinematic)->SetVelocity({1, 0});
    Body(Box("LateKeeper", {30, 0}), RigidbodyType2D::Kinematic)->SetVelocity({1, 0});
  });
  h.RegisterScene("Second", 1, [&](Scene&) {
    Box("Other", {0, 0})->AddComponent<ContactLog>(&log);
  });
  h.Launch();
  DontDestroyOnLoad(GameObject::Find("Keeper"));
  h.Step(10);  // the keeper changes worlds at a step
  EXPECT_EQ(log, (Events{"Floor.CollisionEnter(Box)"}));
  DontDestroyOnLoad(GameObject::Find("LateKeeper"));
  h.SetTimeScale(0);  // no step before the load: it changes worlds as the old one goes
  h.LoadScene("Second");
  h.SetTimeScale(1);
  h.Step(10);
  EXPECT_EQ(log, (Events{"Floor.CollisionEnter(Box)"}));  // no exits into a gone scene
  EXPECT_EQ(Physics2D::OverlapPoint({0, 2}), nullptr);
  EXPECT_NE(Physics2D::OverlapPoint({0, 0}), nullptr);
  for (const char* name : {"Keeper", "LateKeeper"}) {
    auto* keeper = GameObject::Find(name);
    ASSERT_NE(keeper, nullptr) << name;
    EXPECT_GT(keeper->GetComponent<Rigidbody2D>()->velocity().x, 0.9f) << name;
    Vector3 p = keeper->transform()->position();
    // Finding a collider at the keeper's current position shows that its shape followed it into a
    // world that still exists, not only its transform.
    EXPECT_NE(Physics2D::OverlapPoint({p.x, p.y}), nullptr) << name;
  }
  // Two runs of 10 steps at 0.02 seconds make 0.4 seconds. At speed 1 that takes the keeper from
  // 20 to 20.4, so changing worlds neither loses nor repeats a tick.
  EXPECT_NEAR(GameObject::Find("Keeper")->transform()->position().x, 20.4f, 1e-3);
}
