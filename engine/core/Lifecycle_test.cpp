/*
 * Pins down the order of component callbacks across scene load, frames, activation and
 * destruction, and the number of fixed steps in a frame. Probe appends its object's name and the
 * callback to a shared Calls list; passing true also records its per-frame callbacks. Most tests
 * set objects up around Launch, advance with Step and compare the whole list, so an extra or
 * missing callback fails them as surely as a wrong order.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Probe.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::Probe;
using Calls = std::vector<std::string>;

TEST(Lifecycle, SceneLoadRunsAwakeAndEnableOfAllBeforeAnyStart) {
  Calls calls;  // outlives the engine, whose teardown still reports
  Harness h;
  h.RegisterScene("Three", 0, [&](Scene&) {
    for (const char* n : {"A", "B", "C"}) GameObject::Create(n)->AddComponent<Probe>(&calls);
  });
  // Reported between the last OnEnable and the first Start, so a handler finds a scene that is
  // awake but not started.
  SceneManager::sceneLoaded().Add(
      [&](Scene& s, LoadSceneMode) { calls.push_back("loaded:" + s.name()); });
  h.Launch();
  h.Step();
  EXPECT_EQ(calls, (Calls{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable",
                          "loaded:Three", "A.Start", "B.Start", "C.Start"}));
}

TEST(Lifecycle, FrameOrderIsFixedUpdateUpdateRoutinesLateUpdate) {
  Calls calls;
  // Equal deltas give one fixed step per frame, so FixedUpdate shows once in the list.
  Harness h({.frameDelta = 0.02, .fixedDelta = 0.02});
  struct Ticker : Behaviour<Ticker> {
    Calls* calls = nullptr;
    // Each pass spans one frame: NextFrame resumes after Update and before LateUpdate,
    // WaitForEndOfFrame after LateUpdate.
    Routine Loop() {
      while (true) {
        co_await NextFrame{};
        calls->push_back("routine");
        co_await WaitForEndOfFrame{};
        calls->push_back("endOfFrame");
      }
    }
    void Start() override { StartRoutine(Loop()); }
  };
  h.RegisterScene("S", 0, [&](Scene&) {
    auto* o = GameObject::Create("A");
    o->AddComponent<Probe>(&calls, true);
    o->AddComponent<Ticker>()->calls = &calls;
  });
  h.Launch();
  h.Step();  // Start runs; the routine waits for the next frame
  calls.clear();
  h.Step();
  EXPECT_EQ(calls, (Calls{"A.FixedUpdate", "A.Update", "routine", "A.LateUpdate", "endOfFrame"}));
}

TEST(Lifecycle, StartIsDeferredAndWaitsForEnable) {
  Calls calls;  // outlives the engine, whose teardown still reports
  Harness h;
  h.Launch();
  auto* obj = GameObject::Create("A");
  auto* p = obj->AddComponent<Probe>(&calls);
  EXPECT_EQ(calls, (Calls{"A.Awake", "A.OnEnable"}));  // inside AddComponent
  p->SetEnabled(false);
  // Start is still owed when the component is disabled. Two frames pass without it, and it comes
  // in the first frame after enabling, once OnEnable has run again.
  h.Step(2);
  EXPECT_EQ(calls, (Calls{"A.Awake", "A.OnEnable", "A.OnDisable"}));
  p->SetEnabled(true);
  h.Step();
  EXPECT_EQ(calls, (Calls{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable", "A.Start"}));
}

TEST(Lifecycle, InactiveObjectAwakesOnFirstActivation) {
  Calls calls;  // outlives the engine, whose teardown still reports
  Harness h;
  h.Launch();
  auto* parent = GameObject::Create("P");
  parent->SetActive(false);
  // The child's own flag is on, but it is not active in the hierarchy, so even Awake waits until
  // the parent is switched on.
  auto* child = GameObject::Create("C", parent->transform());
  child->AddComponent<Probe>(&calls);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(calls, (Calls{"C.Awake", "C.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(calls.back(), "C.OnDisable");
}

TEST(Lifecycle, ObjectsCreatedDuringUpdateStartNextFrame) {
  Calls calls;  // outlives the engine, whose teardown still reports
  Harness h;
  struct Spawner : Behaviour<Spawner> {
    Calls* calls = nullptr;
    bool spawned = false;
    void Update() override {
      if (spawned) return;
      spawned = true;
      // Awake and OnEnable run inside AddComponent, in the middle of the Update pass. Start is
      // left to the next frame, and until then New gets no Update or LateUpdate.
      GameObject::Create("New")->AddComponent<Probe>(calls, true);
    }
  };
  h.Launch();
  GameObject::Create("S")->AddComponent<Spawner>()->calls = &calls;
  h.Step();
  EXPECT_EQ(calls, (Calls{"New.Awake", "New.OnEnable"}));
  h.Step();
  EXPECT_EQ(calls, (Calls{"New.Awake", "New.OnEnable", "New.Start", "New.FixedUpdate", "New.Update",
                          "New.LateUpdate"}));
}

TEST(Lifecycle, ComponentsEnabledMidFrameStartAtTheNextPassOfStarts) {
  Calls calls;  // outlives the engine, whose teardown still reports
  Harness h({.frameDelta = 0.02, .fixedDelta = 0.02});
  struct Spawner : Behaviour<Spawner> {
    Calls* calls = nullptr;
    Ref<GameObject> late;
    int fixedSteps = 0, updates = 0;
    void Start() override { GameObject::Create("FromStart")->AddComponent<Probe>(calls, true); }
    void FixedUpdate() override {
      // The second fixed step falls in the second frame. FromFixed misses that step but is started
      // before Update, by the pass of starts that follows the fixed steps.
      if (++fixedSteps == 2) GameObject::Create("FromFixed")->AddComponent<Probe>(calls, true);
    }
    void Update() override {
      // Late comes up when that pass has gone by, so its Start waits a frame.
      if (++updates == 2) late->SetActive(true);
    }
  };
  h.Launch();
  auto* spawner = GameObject::Create("S")->AddComponent<Spawner>();
  auto* late = GameObject::Create("Late");
  late->SetActive(false);
  late->AddComponent<Probe>(&calls);
  spawner->calls = &calls;
  spawner->late = late;
  // Enabled during the first Starts or a fixed step: started before Update.
  h.Step();
  EXPECT_EQ(calls, (Calls{"FromStart.Awake", "FromStart.OnEnable", "FromStart.Start",
                          "FromStart.Update", "FromStart.LateUpdate"}));
  calls.clear();
  h.Step();
  EXPECT_EQ(calls, (Calls{"FromFixed.Awake", "FromFixed.OnEnable", "FromStart.FixedUpdate",
                          "FromFixed.Start", "Late.Awake", "Late.OnEnable", "FromStart.Update",
                          "FromFixed.Update", "FromStart.LateUpdate", "FromFixed.LateUpdate"}));
  // Enabled during Update: started in the next frame.
  calls.clear();
  h.Step();
  // Calling front() on an empty vector is undefined, so the test must stop here if nothing was
  // recorded.
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "Late.Start");
}

TEST(Lifecycle, DestroyDuringUpdateIsSafeAndFinalizesAtFrameEnd) {
  Calls calls;  // outlives the engine, whose teardown still reports
  Harness h;
  struct Killer : Behaviour<Killer> {
    Ref<GameObject> victim;
    void Update() override {
      if (victim) Destroy(victim.Get());
    }
  };
  h.Launch();
  auto* killer = GameObject::Create("K")->AddComponent<Killer>();
  auto* victim = GameObject::Create("V");
  victim->AddComponent<Probe>(&calls, true);
  killer->victim = victim;
  h.Step();  // the victim is destroyed before its own Update in the same pass
  // The killer was created first and updates first. The probe records per-frame callbacks too, so
  // the absence of V.Update shows that the victim was skipped.
  EXPECT_EQ(calls, (Calls{"V.Awake", "V.OnEnable", "V.Start", "V.OnDisable", "V.OnDestroy"}));
  EXPECT_EQ(GameObject::Find("V"), nullptr);
}

TEST(Lifecycle, PauseAndQuitReachActiveComponents) {
  Calls calls;  // outlives the engine, whose teardown still reports
  Harness h;
  h.Launch();
  GameObject::Create("A")->AddComponent<Probe>(&calls);
  h.Step();
  calls.clear();
  h.engine().SetApplicationPaused(true);
  h.engine().SetApplicationPaused(true);  // no repeat
  h.engine().SetApplicationPaused(false);
  h.engine().Quit();
  EXPECT_EQ(calls, (Calls{"A.Pause", "A.Resume", "A.Quit"}));
  EXPECT_TRUE(h.engine().quitRequested());
}

TEST(Lifecycle, FixedStepsFollowScaledTimeWithCappedCatchUp) {
  Harness h({.frameDelta = 0.05, .fixedDelta = 0.02});
  struct Counter : Behaviour<Counter> {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  h.Launch();
  auto* c = GameObject::Create("A")->AddComponent<Counter>();
  h.Step(2);  // 0.1 s of game time
  // Two frames of 0.05 s make 0.1 s, and 0.1 / 0.02 gives 5 fixed steps; at time scale 0, ten more
  // frames add none.
  EXPECT_EQ(c->fixed, 5);
  h.SetTimeScale(0);
  h.Step(10);
  EXPECT_EQ(c->fixed, 5);
  h.SetTimeScale(1);
  c->fixed = 0;
  h.engine().Step(5.0);  // a long hitch: capped at maximumDeltaTime (1/3 s)
  // A third of a second holds 16.67 steps of 0.02 s, hence 16 or 17 depending on time carried
  // over; the full 5 s would give 250.
  EXPECT_LE(c->fixed, 17);
  EXPECT_GE(c->fixed, 16);
}
