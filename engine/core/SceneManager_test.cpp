/*
 * Checks scene registration, loading and the level clock on an engine run by Harness. The fixture
 * registers First (index 0) and Second (index 1), whose builders each create one object with a
 * Probe that writes its lifecycle calls to a shared list. Tests launch, request a load, step a
 * frame so that it takes effect, then look at the active scene, the surviving objects and the
 * order of calls. Launch is left to each test, so hooks and further scenes can be set up before
 * it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Probe.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::Probe;
using Calls = std::vector<std::string>;

namespace {

struct Looper : Behaviour<Looper> {
  int* ticks = nullptr;
  Routine Loop() {
    while (true) {
      // Counts before waiting, so the first tick already falls within Start; ticks must be set by
      // then.
      ++*ticks;
      co_await NextFrame{};
    }
  }
  void Start() override { StartRoutine(Loop()); }
};

class SceneTest : public ::testing::Test {
 protected:
  // Declared before the harness so that it outlives it: probes may still write here while the
  // engine shuts down.
  Calls calls;
  Harness h;
  void SetUp() override {
    h.RegisterScene("First", 0,
                    [this](Scene&) { GameObject::Create("F")->AddComponent<Probe>(&calls); });
    h.RegisterScene("Second", 1,
                    [this](Scene&) { GameObject::Create("S")->AddComponent<Probe>(&calls); });
  }
};

}  // namespace

TEST_F(SceneTest, LoadTakesEffectAtFrameEndAndDestroysWhatDoesNotSurvive) {
  h.Launch();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
  // Lets F get its start-up calls out of the way before the list is cleared.
  h.Step();
  calls.clear();
  SceneManager::LoadScene(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
  h.Step();
  // These are F's OnDisable and OnDestroy, then S's Awake and OnEnable; the new scene's Start is
  // not among them yet.
  EXPECT_EQ(calls.size(), 4u);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
  EXPECT_EQ(GameObject::Find("F"), nullptr);
  EXPECT_NE(GameObject::Find("S"), nullptr);
  EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(SceneTest, OldSceneGoesBeforeNewSceneWakes) {
  h.Launch();
  h.Step();
  calls.clear();
  h.LoadScene("Second");
  EXPECT_EQ(calls, (Calls{"F.OnDisable", "F.OnDestroy", "S.Awake", "S.OnEnable"}));
}

TEST_F(SceneTest, SurvivingObjectKeepsItsRoutineWhileSceneObjectsStop) {
  int kept = 0, dropped = 0;
  h.Launch();
  auto* keeper = GameObject::Create("Keeper");
  keeper->AddComponent<Looper>()->ticks = &kept;
  DontDestroyOnLoad(keeper);
  GameObject::Create("Local")->AddComponent<Looper>()->ticks = &dropped;
  h.Step(3);
  int keptBefore = kept, droppedBefore = dropped;
  h.LoadScene("Second");
  h.Step(3);
  // The frame inside h.LoadScene gives one tick and the three steps give three more.
  EXPECT_EQ(kept, keptBefore + 4);
  EXPECT_EQ(dropped, droppedBefore + 1);  // its last frame ran before the load
  EXPECT_NE(GameObject::Find("Keeper"), nullptr);
  EXPECT_EQ(GameObject::Find("Local"), nullptr);
}

TEST_F(SceneTest, AdditiveLoadKeepsActiveSceneAndAsyncReportsProgress) {
  h.Launch();
  auto op = SceneManager::LoadSceneAsync("Second", LoadSceneMode::Additive);
  ASSERT_TRUE(op);
  // While this is false the load stops at 0.9, however many frames go by.
  op->allowSceneActivation = false;
  h.Step();
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  h.Step(3);
  EXPECT_FALSE(op->IsDone());
  op->allowSceneActivation = true;
  h.Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(SceneManager::sceneCount(), 2);
  // An additive load adds its scene without making it the active one.
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
  EXPECT_NE(GameObject::Find("F"), nullptr);
  EXPECT_NE(GameObject::Find("S"), nullptr);
}

TEST_F(SceneTest, WaitingAsyncLoadSurvivesRegistrationsMeanwhile) {
  h.Launch();
  auto op = SceneManager::LoadSceneAsync("Second");
  ASSERT_TRUE(op);
  op->allowSceneActivation = false;
  h.Step(2);
  // Registering more scenes regrows the registry under the waiting load.
  for (int i = 2; i < 40; ++i) h.RegisterScene("More" + std::to_string(i), i, [](Scene&) {});
  // A frame with activation still held, so the waiting load is visited once after the registry has
  // grown.
  h.Step();
  op->allowSceneActivation = true;
  h.Step();
  ASSERT_TRUE(op->IsDone());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
  EXPECT_NE(GameObject::Find("S"), nullptr);
}

TEST_F(SceneTest, ATakenNameOrBuildIndexIsRefusedLoudlyAndKeepsTheFirstScene) {
  struct Case {
    const char* name;
    int buildIndex;
    const char* holder;
  };
  // The cases are a taken name, a taken index, and both taken by different scenes. In the last one
  // the holder of the name is reported.
  for (const Case& c : {Case{"First", 7, "'First' (build index 0)"},
                        Case{"Other", 1, "'Second' (build index 1)"},
                        Case{"Second", 0, "'Second' (build index 1)"}}) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so a message from an earlier one can't satisfy the check.
    Log::Clear();
    EXPECT_FALSE(SceneManager::Register(c.name, c.buildIndex,
                                        [](Scene&) { GameObject::Create("Impostor"); }));
    EXPECT_TRUE(h.LogContains(std::string("Scene '") + c.name + "' (build index " +
                                  std::to_string(c.buildIndex) + ") is refused: " + c.holder,
                              LogLevel::Error));
  }
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
  // Index 7 was free in the first case; the refusal over the name must not leave it half
  // registered.
  EXPECT_EQ(SceneManager::Lookup(7), nullptr);
  h.Launch();
  SceneManager::LoadScene(1);
  h.Step();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
  EXPECT_NE(GameObject::Find("S"), nullptr);
  EXPECT_EQ(GameObject::Find("Impostor"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsAnErrorAndChangesNothing) {
  h.Launch();
  SceneManager::LoadScene("Nowhere");
  // An unknown scene gives the async caller a null operation, which has to be checked before use.
  EXPECT_EQ(SceneManager::LoadSceneAsync(7), nullptr);
  h.Step();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
  EXPECT_TRUE(h.LogContains("Scene 'Nowhere' couldn't be loaded", LogLevel::Error));
}

TEST_F(SceneTest, LaunchHooksRunAroundTheFirstLoad) {
  Calls order;
  // The later hook is added first, so the expected order can only come from the launch points, not
  // from the order of adding.
  h.engine().AddLaunchHook(LaunchPoint::AfterFirstScene, [&] {
    order.push_back("after:" + SceneManager::GetActiveScene().name());
  });
  h.engine().AddLaunchHook(LaunchPoint::BeforeFirstScene, [&] {
    order.push_back("before:" + std::to_string(SceneManager::GetActiveScene().buildIndex()));
  });
  h.Launch();
  // Before the first scene is loaded, the active scene has build index -1.
  EXPECT_EQ(order, (Calls{"before:-1", "after:First"}));
}

TEST(SceneClock, TimeSinceLevelLoadRestartsWithEachSingleLoadAndHoldsWhilePaused) {
  Harness h(engine::testing::HarnessOptions{.frameDelta = 0.02});
  h.RegisterScene("A", 0, [](Scene&) {});
  h.RegisterScene("B", 1, [](Scene&) {});
  h.RegisterScene("Extra", 2, [](Scene&) {});
  h.Launch();
  // 50 frames of 0.02 s make 1 s.
  h.Step(50);
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 1.0, 1e-6);
  h.LoadScene("B");
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0, 1e-6);
  h.Step(10);
  h.SetTimeScale(0);
  h.Step(10);
  // Ten running frames give 0.2 s; the ten at scale 0 add nothing.
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.2, 1e-6);
  h.SetTimeScale(1);
  SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
  h.Step();
  // The additive load does not reset the clock, so one more frame takes it from 0.2 to 0.22.
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.22, 1e-6);
}
