/*
 * Drives Animators through a Harness: each test launches the engine, creates its objects, advances
 * simulated time and reads back state info, parameters or the head's angle. The expected numbers
 * follow from the state lengths given when the states are added, so a changed length means new
 * expectations. The tests cover the clock, transitions, direct Play calls and the head look-at in
 * turn.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;

namespace {

// Idle is added first, so it is the default state the tests start in and return to. The object's
// name matters too: the warnings looked up further down contain "Door".
Animator* MakeDoor() {
  auto* a = GameObject::Create("Door")->AddComponent<Animator>();
  a->AddState("Idle", 1, true).AddState("Closing", 1.2f).AddState("Closed", 0.5f);
  return a;
}

}  // namespace

TEST(Animator, AtTimeScaleZeroOnlyAnUnscaledAnimatorAdvances) {
  Harness h;
  h.Launch();
  auto* scaled = MakeDoor();
  auto* unscaled = MakeDoor();
  unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
  h.Step();
  h.SetTimeScale(0);
  scaled->Play("Closing", 0, 0);
  unscaled->Play("Closing", 0, 0);
  h.RunFor(0.6);

  EXPECT_TRUE(scaled->GetCurrentAnimatorStateInfo(0).IsName("Closing"));
  EXPECT_EQ(scaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
  AnimatorStateInfo info = unscaled->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Base Layer.Closing"));
  // 0.6 s of the 1.2 s state is 0.5.
  EXPECT_NEAR(info.normalizedTime, 0.5, 1e-3);
  EXPECT_FLOAT_EQ(info.length, 1.2f);

  unscaled->speed = 2;  // the door's double-speed opening
  h.RunFor(0.3);
  // 0.3 s at speed 2 counts as 0.6 s, another half of 1.2 s, which brings 0.5 to 1.0.
  EXPECT_NEAR(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0, 1e-3);
}

TEST(Animator, TransitionsFollowTriggersConditionsAndExitTime) {
  Harness h;
  h.Launch();
  auto* a = MakeDoor();
  a->AddTransition("Idle", "Closing").WhenTrigger("Close");
  a->AddTransition("Closing", "Closed").AtExitTime(1);
  a->AddAnyStateTransition("Idle").When("hits", AnimatorConditionMode::Greater, 2);
  h.Step();
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));

  a->SetTrigger("Close");
  h.Step();
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Closing"));
  EXPECT_FALSE(a->GetBool("Close"));  // the trigger was used up

  // 1.1 s is short of Closing's 1.2 s, so the exit time is not reached yet; the further 0.15 s
  // makes about 1.25 s and passes it.
  h.RunFor(1.1);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Closing"));
  h.RunFor(0.15);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Closed"));

  // Greater is strict: with a threshold of 2, the value 2 holds the transition back and 3 lets it
  // fire.
  a->SetInteger("hits", 2);
  h.Step();
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Closed"));
  a->SetInteger("hits", 3);
  h.Step();
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));
  // hits stays at 3, so the condition holds on each of these steps. Re-entering Idle every time
  // would keep its time near 0 and fail the check below.
  h.Step(5);  // an any-state transition does not re-enter the state it leads to
  EXPECT_GT(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.05);
}

TEST(Animator, PlayKeepsOrRestartsTimeAndRefusesUnknownStates) {
  Harness h;
  h.Launch();
  auto* a = MakeDoor();
  h.Step();
  a->Play("Idle", 0, 0.25f);
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  a->Play("Idle");  // current state, no time: keeps going
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  a->Play("Closed");
  EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);

  a->Play("Nope");
  // The only layer is 0, so this call must leave Closed playing even though Idle itself exists.
  a->Play("Idle", 3);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Closed"));
  EXPECT_TRUE(
      Log::Contains("[Animator] Door: state \"Nope\" could not be found", LogLevel::Warning));
  EXPECT_TRUE(Log::Contains("[Animator] Door: layer 3 does not exist", LogLevel::Warning));

  a->SetBool("open", true);
  a->SetFloat("open", 1);  // another type: refused
  EXPECT_TRUE(a->GetBool("open"));
  // A bool is stored as 0 or 1, so reading it as a float gives 1.
  EXPECT_EQ(a->GetFloat("open"), 1);

  // This relies on keepAnimatorStateOnDisable being false by default.
  a->gameObject()->SetActive(false);  // disabling rebinds: default state, parameters reset
  a->gameObject()->SetActive(true);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_FALSE(a->GetBool("open"));
}

// The head look-at turns the head in its plane toward the point by the
// weight, from the head's own turn, and a weight of 0 gives that turn back.
TEST(Animator, TheHeadLookAtTurnsTheHeadInItsPlaneByTheWeight) {
  Harness h;
  h.Launch();
  auto* model = GameObject::Create("Model");
  auto* a = model->AddComponent<Animator>();
  a->AddState("Idle", 1, true);
  Transform* head = GameObject::Create("Head", model->transform())->transform();
  head->SetLocalEulerAngles({0, 0, 10});
  a->SetLookAtPosition({0, 5, 0});  // straight up from the head: 90 degrees
  h.Step();
  EXPECT_NEAR(head->eulerAngles().z, 10, 1e-3) << "no head yet";
  a->lookAtHead = head;
  struct Case {
    float weight, z;
  };
  // The expected angle is 10 + (90 - 10) * weight, so 0.5 gives 50. The order of the cases
  // matters: after weight 1 has left the head at 90, 0.5 must still be measured from the head's
  // own 10 degrees and not from the last result.
  for (Case c : {Case{1, 90}, Case{0.5f, 50}, Case{0, 10}, Case{2, 90}}) {
    a->SetLookAtWeight(c.weight);
    h.Step();
    EXPECT_NEAR(head->eulerAngles().z, c.z, 1e-2) << c.weight;
  }
  EXPECT_EQ(a->lookAtWeight(), 1) << "the weight is held to 0..1";
}
