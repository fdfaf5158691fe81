// Deferred destroys are queued by instance id and resolved at the flush; passes
// over objects survive objects being made and destroyed while they run.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Query.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Probe.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::Probe;
using Calls = std::vector<std::string>;

namespace {

// Runs `act` once, from the callback named by `when`.
struct Actor : Behaviour<Actor> {
  // Compared by content with the callback's name, so it has to be spelled as in the overrides
  // below: "Pause", not "OnApplicationPause".
  std::string when;
  std::function<void()> act;
  void Fire(const char* callback) {
    if (when != callback || !act) return;
    // Moved to a local first: the call may destroy this very component or re-enter Fire, and a
    // moved-from function is not guaranteed to be empty, hence the explicit null.
    auto once = std::move(act);
    act = nullptr;
    once();
  }
  void Update() override { Fire("Update"); }
  void OnDestroy() override { Fire("OnDestroy"); }
  void OnApplicationPause(bool) override { Fire("Pause"); }
};

// The probe keeps the pointer to `calls`, so each test declares its log before the harness and the
// log outlives it.
GameObject* Make(const char* name, Calls& calls) {
  auto* obj = GameObject::Create(name);
  obj->AddComponent<Probe>(&calls);
  return obj;
}

// On an object from Make the actor comes after the probe, so the probe has logged a callback
// before `act` runs in it.
Actor* ActOn(GameObject* obj, std::string when, std::function<void()> act) {
  auto* actor = obj->AddComponent<Actor>();
  actor->when = std::move(when);
  actor->act = std::move(act);
  return actor;
}

// Logs each message it gets and, if it has a victim, destroys that component from inside the
// handler.
struct Hit : Behaviour<Hit> {
  Calls* calls = nullptr;
  Component* victim = nullptr;
  void OnHit() {
    calls->push_back("hit");
    // Cleared before the destroy, so a later message cannot use the dangling pointer.
    if (victim) DestroyImmediate(std::exchange(victim, nullptr));
  }
  static void DeclareMethods(MethodTable& t) { t.Add("OnHit", &Hit::OnHit); }
};

}  // namespace

TEST(DestroyQueue, RepeatedAndStaleDestroysAreHarmless) {
  struct Case {
    const char* name;
    std::function<void(GameObject* obj, Component* probe)> destroy;
  };
  // Whatever the pair of destroys, A must be finalized exactly once.
  const Case cases[] = {
      {"twice queued",
       [](GameObject* o, Component*) {
         Destroy(o);
         Destroy(o);
       }},
      {"queued then immediate",
       [](GameObject* o, Component*) {
         Destroy(o);
         // The first call has already marked the object dead, so this one returns early and the
         // queued id does the work at the frame's end.
         DestroyImmediate(o);
       }},
      {"component then object",
       [](GameObject* o, Component* p) {
         Destroy(p);
         Destroy(o);
       }},
      {"object then component",
       [](GameObject* o, Component* p) {
         Destroy(o);
         Destroy(p);
       }},
      {"delayed then immediate",
       [](GameObject* o, Component*) {
         Destroy(o, 0.1);
         // The object is gone by the time the delayed entry comes due; its id then resolves to
         // nothing.
         DestroyImmediate(o);
       }},
      {"delayed twice",
       [](GameObject* o, Component*) {
         Destroy(o, 0.1);
         // The later call is due first, at 0.05; the entry for 0.1 finds no object.
         Destroy(o, 0.05);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Calls calls;
    Harness h;
    h.Launch();
    GameObject* obj = Make("A", calls);
    Component* probe = obj->GetComponent<Probe>();
    Make("Bystander", calls);
    h.Step();
    calls.clear();
    // Runs the destroys from an Update, inside a frame, where even DestroyImmediate leaves the
    // freeing to the end of the frame.
    ActOn(GameObject::Create("Driver"), "Update", [&] { c.destroy(obj, probe); });
    h.RunFor(0.2);
    EXPECT_EQ(calls, (Calls{"A.OnDisable", "A.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("A"), nullptr);
    EXPECT_NE(GameObject::Find("Bystander"), nullptr);
  }
}

TEST(DestroyQueue, QueuedChildOfAParentDestroyedAtOnceIsFinalizedOnce) {
  Calls calls;
  Harness h;
  h.Launch();
  GameObject* parent = Make("Parent", calls);
  GameObject* child = Make("Child", calls);
  child->transform()->SetParent(parent->transform(), false);
  Destroy(child);            // queued by id, outside a frame: waits for a flush
  DestroyImmediate(parent);  // finalizes and frees the whole tree, child included
  // The flush within DestroyImmediate meets the child's queued id before anything is freed, so
  // finalizing the child a second time must log nothing.
  EXPECT_EQ(calls,
            (Calls{"Parent.Awake", "Parent.OnEnable", "Child.Awake", "Child.OnEnable",
                   "Parent.OnDisable", "Parent.OnDestroy", "Child.OnDisable", "Child.OnDestroy"}));
  calls.clear();
  h.Step();
  EXPECT_TRUE(calls.empty());
}

TEST(DestroyQueue, DestroyInOnDestroyIsFlushedInTheSameFrame) {
  Calls calls;
  Harness h;
  h.Launch();
  GameObject* first = Make("First", calls);
  GameObject* second = Make("Second", calls);
  // Second's id is queued while the flush works through the batch holding First; the flush loops
  // until the queue is empty, so it takes Second in its next round.
  ActOn(first, "OnDestroy", [second] { Destroy(second); });
  h.Step();
  calls.clear();
  Destroy(first);
  h.Step();
  EXPECT_EQ(calls,
            (Calls{"First.OnDisable", "First.OnDestroy", "Second.OnDisable", "Second.OnDestroy"}));
  EXPECT_EQ(GameObject::Find("Second"), nullptr);
}

TEST(DestroyQueue, PassOutsideAFrameSurvivesImmediateDestroys) {
  // Outside a frame DestroyImmediate frees at once; the pause pass must still
  // reach every live component once and none that was destroyed.
  Calls calls;
  Harness h;
  h.Launch();
  GameObject* objects[4];
  const char* names[] = {"A", "B", "C", "D"};
  for (int i = 0; i < 4; ++i) objects[i] = Make(names[i], calls);
  // If A and C left the object list at once, D would move down two places, behind the pass, and
  // miss its call. Freeing therefore waits for the pass to end, though the OnDisable and OnDestroy
  // calls come immediately.
  ActOn(objects[1], "Pause", [&] {
    DestroyImmediate(objects[0]);
    DestroyImmediate(objects[2]);
    DestroyImmediate(objects[1]->GetComponent<Probe>());
  });
  h.Step();
  calls.clear();
  h.engine().SetApplicationPaused(true);
  // C has no Pause entry because it was destroyed before the pass reached it.
  EXPECT_EQ(calls, (Calls{"A.Pause", "B.Pause", "A.OnDisable", "A.OnDestroy", "C.OnDisable",
                          "C.OnDestroy", "B.OnDisable", "B.OnDestroy", "D.Pause"}));
  EXPECT_EQ(GameObject::Find("A"), nullptr);
  EXPECT_EQ(GameObject::Find("C"), nullptr);
  EXPECT_EQ(objects[1]->GetComponent<Probe>(), nullptr);
}

TEST(DestroyQueue, CallbacksMayDestroyAtOnceWhatIsBeingWalked) {
  // Outside a frame every DestroyImmediate flushes; the object whose callback
  // is running must stay allocated until that walk is over.
  struct SelfDestroyer : Behaviour<SelfDestroyer> {
    void Awake() override { DestroyImmediate(gameObject()); }
  };
  Calls calls;
  Harness h;
  h.Launch();
  GameObject* a = Make("A", calls);
  GameObject* b = Make("B", calls);
  // The inner destroy finalizes B but may not free anything, since A's own OnDestroy is still on
  // the stack.
  ActOn(a, "OnDestroy", [b] { DestroyImmediate(b); });
  GameObject* c = GameObject::Create("C");
  // Inactive before its components are added, so none wakes until SetActive(true) below wakes them
  // in order.
  c->SetActive(false);
  c->AddComponent<Probe>(&calls);
  c->AddComponent<SelfDestroyer>();
  c->AddComponent<Probe>(&calls);  // never wakes: its object is gone first
  calls.clear();

  DestroyImmediate(a);
  c->SetActive(true);
  EXPECT_EQ(calls, (Calls{"A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy", "C.Awake",
                          "C.OnEnable", "C.OnDisable", "C.OnDestroy"}));
  EXPECT_TRUE(Query::Objects(Query::Inactive::Include).empty());
}

TEST(DestroyQueue, SendMessageSurvivesAHandlerDestroyingASiblingAtOnce) {
  Calls calls;
  Harness h;
  h.Launch();
  auto* obj = GameObject::Create("Target");
  auto* first = obj->AddComponent<Hit>();
  auto* second = obj->AddComponent<Hit>();
  auto* third = obj->AddComponent<Hit>();
  for (auto* hit : {first, second, third}) hit->calls = &calls;
  second->victim = first;  // one the pass has passed: later ones must not shift
  obj->SendMessage("OnHit");
  // Erasing the first component during the pass would move the third from index 2 to 1, and only
  // two hits would be logged.
  EXPECT_EQ(calls, (Calls{"hit", "hit", "hit"}));
  EXPECT_EQ(obj->GetComponents<Hit>().size(), 2u);
}
