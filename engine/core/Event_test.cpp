// Listeners bound to an owning object die with it.
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Subscription.h"
#include "engine/testing/Harness.h"

using namespace engine;
using engine::testing::Harness;
using Calls = std::vector<std::string>;

namespace {

struct Listener : Behaviour<Listener> {
  Calls* calls = nullptr;
  Subscription<Scene&, LoadSceneMode> loaded;
  void OnEnable() override {
    loaded.Listen(SceneManager::sceneLoaded(), this, [this](Scene& s, LoadSceneMode) {
      calls->push_back(gameObject()->name() + " saw " + s.name());
    });
  }
  void OnDisable() override { loaded.Reset(); }
};

}  // namespace

TEST(Event, OwnedListenerIsDroppedFromTheMomentItsOwnerIsDestroyed) {
  Harness h;
  h.Launch();
  Event<int> e;
  Calls calls;
  auto* owner = GameObject::Create("Owner");
  auto* part = owner->AddComponent<Listener>();
  e.Add(owner, [&](int v) { calls.push_back("object " + std::to_string(v)); });
  e.Add(part, [&](int v) { calls.push_back("component " + std::to_string(v)); });
  e.Add([&](int v) { calls.push_back("free " + std::to_string(v)); });
  e.Invoke(1);
  EXPECT_EQ(e.Count(), 3u);

  // Raised by a listener that destroys the owner: the owner's later listener
  // is not called even though the object is only freed at frame end.
  Event<int> chain;
  chain.Add([&](int) { Destroy(owner); });
  chain.Add(part, [&](int) { calls.push_back("late component"); });
  chain.Invoke(0);
  EXPECT_EQ(chain.Count(), 1u);

  e.Invoke(2);
  EXPECT_EQ(calls, (Calls{"object 1", "component 1", "free 1", "free 2"}));
  EXPECT_EQ(e.Count(), 1u);

  auto* gone = GameObject::Create("Gone");
  Destroy(gone);
  e.Add(gone, [&](int) { calls.push_back("never"); });  // a dead owner adds nothing
  e.Invoke(3);
  EXPECT_EQ(calls.back(), "free 3");
}

TEST(Event, SceneUnloadDropsTheListenersOfItsObjects) {
  Calls calls;
  Harness h;
  // Bound to their objects and never removed by hand.
  auto listenFrom = [&calls](const char* name) {
    auto* obj = GameObject::Create(name);
    SceneManager::sceneLoaded().Add(obj, [&calls, obj](Scene& s, LoadSceneMode) {
      calls.push_back(obj->name() + " saw " + s.name());
    });
    return obj;
  };
  h.RegisterScene("First", 0, [&](Scene&) { listenFrom("Local"); });
  h.RegisterScene("Second", 1, [](Scene&) {});
  h.Launch();
  DontDestroyOnLoad(listenFrom("Keeper"));
  calls.clear();

  // The old scene's objects are destroyed before the new scene's event.
  h.LoadScene("Second");
  EXPECT_EQ(calls, (Calls{"Keeper saw Second"}));
  EXPECT_EQ(SceneManager::sceneLoaded().Count(), 1u);
}

TEST(Event, SubscriptionKeepsOneListenerAndResetDropsIt) {
  Harness h;
  h.Launch();
  Calls calls;
  auto* part = GameObject::Create("Part")->AddComponent<Listener>();
  part->calls = &calls;
  part->OnEnable();  // enabling again replaces, never doubles
  EXPECT_EQ(SceneManager::sceneLoaded().Count(), 1u);
  part->gameObject()->SetActive(false);
  EXPECT_FALSE(part->loaded.listening());
  EXPECT_EQ(SceneManager::sceneLoaded().Count(), 0u);
  part->gameObject()->SetActive(true);
  EXPECT_EQ(SceneManager::sceneLoaded().Count(), 1u);
}
