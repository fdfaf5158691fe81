/*
 * Tests the object tree as game code uses it: poses under a parent, sibling order, lookup,
 * destruction, cloning and templates. The tests launch a Harness first and then build objects in
 * the running engine; h.Step and h.RunFor advance frames where a result is due only later.
 * Callback order is checked through Probe, which adds entries such as "Now.OnDisable" to a Calls
 * vector the test owns. Two of the destroy tests clear that vector after setup, so only the calls
 * under test are compared.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Probe.h"

using namespace engine;
using engine::testing::Harness;
using engine::testing::Probe;
using Calls = std::vector<std::string>;

namespace {
// Compares within a tolerance, because poses that passed through a rotation carry float rounding
// and would fail an exact comparison.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}
}  // namespace

TEST(Transform, WorldPoseComposesAndSetParentKeepsOrNot) {
  Harness h;
  h.Launch();
  auto* parent = GameObject::Create("P");
  parent->transform()->SetLocalPosition({10, 0, 0});
  parent->transform()->SetLocalEulerAngles({0, 0, 90});
  parent->transform()->SetLocalScale({2, 2, 1});
  auto* child = GameObject::Create("C");
  child->transform()->SetLocalPosition({1, 0, 0});

  // With true the world pose is kept and the local one recomputed. The offset from the parent is
  // (1,0,0) - (10,0,0) = (-9,0,0); turned back by 90 degrees it is (0,9,0), and divided by the
  // scale of 2 it is (0,4.5,0).
  child->transform()->SetParent(parent->transform(), true);
  ExpectNear(child->transform()->position(), {1, 0, 0});
  ExpectNear(child->transform()->localPosition(), {0, 4.5f, 0});

  // Detaching with true makes the local position equal the world one again, (1,0,0). Attaching
  // with false then keeps those local values: scaled to (2,0,0), turned to (0,2,0) and moved by
  // the parent, they give (10,2,0), and the child takes on the parent's 90 degrees.
  child->transform()->SetParent(nullptr, true);
  child->transform()->SetParent(parent->transform(), false);
  ExpectNear(child->transform()->localPosition(), {1, 0, 0});
  ExpectNear(child->transform()->position(), {10, 2, 0});
  EXPECT_NEAR(child->transform()->eulerAngles().z, 90, 1e-3);
}

TEST(Transform, ChildrenKeepSiblingOrderAndFindWorksOnInactive) {
  Harness h;
  h.Launch();
  auto* root = GameObject::Create("Root");
  for (const char* n : {"A", "B", "C"}) GameObject::Create(n, root->transform());
  auto* deep = GameObject::Create("Deep", root->transform()->GetChild(1));
  // Switching off B takes Deep out of the active tree as well, though Deep's own flag is not
  // touched.
  root->transform()->GetChild(1)->gameObject()->SetActive(false);

  // Moving C to the front shifts the others without swapping them: A, B, C becomes C, A, B.
  root->transform()->GetChild(2)->SetAsFirstSibling();
  EXPECT_EQ(root->transform()->GetChild(0)->name(), "C");
  EXPECT_EQ(root->transform()->GetChild(1)->name(), "A");
  EXPECT_EQ(root->transform()->Find("B/Deep"), deep->transform());
  EXPECT_EQ(root->transform()->Find("B/Missing"), nullptr);
  EXPECT_EQ(GameObject::Find("Root/B/Deep"), nullptr);  // inactive: not found globally
  EXPECT_EQ(root->GetComponentInChildren<Transform>(false), root->transform());
  // The search includes the object it starts from: root, C and A are active, which makes 3;
  // inactive B and Deep bring it to 5.
  EXPECT_EQ(root->GetComponentsInChildren<Transform>(false).size(), 3u);
  EXPECT_EQ(root->GetComponentsInChildren<Transform>(true).size(), 5u);
}

TEST(Transform, DestroyedChildLeavesCountAndIndexAtOnce) {
  Harness h;
  h.Launch();
  auto* root = GameObject::Create("Root");
  auto* only = GameObject::Create("Only", root->transform());
  Destroy(only);
  EXPECT_EQ(root->transform()->childCount(), 0);  // before the end-of-frame flush

  for (const char* n : {"A", "B", "C"}) GameObject::Create(n, root->transform());
  // C is last, so the indexes of A and B must stay as they are, with no empty slot left for the
  // loop below to meet.
  Destroy(root->transform()->GetChild(2)->gameObject());
  ASSERT_EQ(root->transform()->childCount(), 2);
  for (int i = 0; i < root->transform()->childCount(); ++i)
    ASSERT_NE(root->transform()->GetChild(i), nullptr) << i;
  EXPECT_EQ(root->transform()->GetChild(1)->name(), "B");
  // The flush at the end of the frame must not take the child out of the count a second time.
  h.Step();
  EXPECT_EQ(root->transform()->childCount(), 2);
}

TEST(GameObject, FindByNamePathAndTag) {
  Harness h;
  h.Launch();
  auto* canvas = GameObject::Create("Canvas");
  auto* popup = GameObject::Create("Popup", canvas->transform());
  auto* ok = GameObject::Create("OkButton", popup->transform());
  auto* other = GameObject::Create("OkButton");
  ok->SetTag("Button");
  other->SetTag("Button");

  // Both OkButton objects match by name and by tag. The one created first wins, even though it
  // lies deeper in the tree.
  EXPECT_EQ(GameObject::Find("OkButton"), ok);  // creation order
  EXPECT_EQ(GameObject::Find("Canvas/Popup/OkButton"), ok);
  // Without a leading slash a path may start at any depth, so Popup need not be a root.
  EXPECT_EQ(GameObject::Find("Popup/OkButton"), ok);
  EXPECT_EQ(GameObject::Find("/Popup/OkButton"), nullptr);  // anchored at a root
  EXPECT_EQ(GameObject::Find("/Canvas/Popup/OkButton"), ok);
  EXPECT_EQ(GameObject::FindWithTag("Button"), ok);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Button"), (std::vector<GameObject*>{ok, other}));
  // An inactive ancestor hides ok from the search, so the later object of the same name is found
  // instead.
  popup->SetActive(false);
  EXPECT_EQ(GameObject::Find("OkButton"), other);
}

TEST(GameObject, DestroyedObjectReadsNullAtOnceAndIsFinalizedAtFrameEnd) {
  // Declared before the harness and so destroyed after it: the pointer given to the probe stays
  // valid for as long as the engine runs.
  Calls calls;
  Harness h;
  h.Launch();
  auto* obj = GameObject::Create("Gone");
  auto* child = GameObject::Create("Child", obj->transform());
  obj->AddComponent<Probe>(&calls);
  Ref<GameObject> ref = obj;
  Ref<Probe> probeRef = obj->GetComponent<Probe>();
  Ref<GameObject> childRef = child;
  // Drops what the probe recorded while it was being added.
  calls.clear();

  // Destruction has two steps. References to the object, its component and its child read null at
  // once and lookup misses them, but the callbacks wait for the end of the frame.
  Destroy(obj);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(probeRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(GameObject::Find("Gone"), nullptr);
  EXPECT_EQ(GameObject::Find("Child"), nullptr);
  EXPECT_TRUE(calls.empty());
  h.Step();
  EXPECT_EQ(calls, (Calls{"Gone.OnDisable", "Gone.OnDestroy"}));
}

TEST(GameObject, DestroyImmediateAndDelayedDestroy) {
  Calls calls;
  Harness h;
  h.Launch();
  auto* now = GameObject::Create("Now");
  now->AddComponent<Probe>(&calls);
  auto* later = GameObject::Create("Later");
  later->AddComponent<Probe>(&calls);
  calls.clear();
  // Runs the callbacks inside the call itself; no frame passes before the check.
  DestroyImmediate(now);
  EXPECT_EQ(calls, (Calls{"Now.OnDisable", "Now.OnDestroy"}));

  Ref<GameObject> laterRef = later;
  Destroy(later, 0.5);
  // Checks both sides of the 0.5 s delay: alive after 0.45 s, gone after 0.45 + 0.06 = 0.51 s.
  h.RunFor(0.45);
  EXPECT_TRUE(laterRef);
  h.RunFor(0.06);
  EXPECT_FALSE(laterRef);
}

TEST(GameObject, DestroyingComponentLeavesObject) {
  Calls calls;
  Harness h;
  h.Launch();
  auto* obj = GameObject::Create("O");
  auto* p = obj->AddComponent<Probe>(&calls);
  // The lookup misses the component at once, while the component list is checked only after the
  // frame has ended.
  Destroy(p);
  EXPECT_EQ(obj->GetComponent<Probe>(), nullptr);
  h.Step();
  EXPECT_EQ(obj->components().size(), 1u);  // the transform
  // An object cannot lose its transform: the request is refused with an error in the log.
  Destroy(obj->transform());
  EXPECT_TRUE(h.LogContains("transform component is not allowed", LogLevel::Error));
}

namespace {
// Carries the kinds of field a clone must handle: references to an object and to a component
// inside the cloned tree, a reference out of it, and a plain value.
struct Holder : Behaviour<Holder> {
  Ref<GameObject> target;
  Ref<Holder> peer;
  Ref<GameObject> outside;
  int value = 0;
};
}  // namespace

TEST(Instantiate, CloneReferencesIntoTheTreeAreRemapped) {
  Harness h;
  h.Launch();
  auto* outside = GameObject::Create("Outside");
  auto* root = GameObject::Create("Enemy");
  auto* eye = GameObject::Create("Eye", root->transform());
  auto* rootHolder = root->AddComponent<Holder>();
  auto* eyeHolder = eye->AddComponent<Holder>();
  rootHolder->target = eye;
  rootHolder->peer = eyeHolder;
  rootHolder->outside = outside;
  rootHolder->value = 7;
  root->transform()->SetLocalPosition({3, 4, 0});

  // References to something inside the copied tree must point to its counterpart in the copy, so
  // the clone's target is the clone's own Eye. Other references and plain values are carried over
  // as they are.
  GameObject* clone = Instantiate(root);
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->name(), "Enemy(Clone)");
  auto* cloneHolder = clone->GetComponent<Holder>();
  GameObject* cloneEye = clone->transform()->Find("Eye")->gameObject();
  EXPECT_NE(cloneEye, eye);
  EXPECT_EQ(cloneHolder->target.Get(), cloneEye);
  EXPECT_EQ(cloneHolder->peer.Get(), cloneEye->GetComponent<Holder>());
  EXPECT_EQ(cloneHolder->outside.Get(), outside);  // outside the tree: unchanged
  EXPECT_EQ(cloneHolder->value, 7);
  EXPECT_EQ(clone->transform()->position(), (Vector3{3, 4, 0}));
  EXPECT_EQ(rootHolder->target.Get(), eye);  // the original is untouched
}

TEST(Templates, BuildOnceInertAndInstantiateLive) {
  Calls calls;
  Harness h;
  h.Launch();
  int builds = 0;
  // The builder counts its runs: one Load and two Instantiate calls must share a single build.
  Templates::Register("Prefab/Coin", [&] {
    ++builds;
    auto* coin = GameObject::Create("Coin");
    coin->AddComponent<Probe>(&calls);
    return coin;
  });
  GameObject* t = Templates::Load("Prefab/Coin");
  EXPECT_TRUE(calls.empty());  // templates never run
  EXPECT_EQ(GameObject::Find("Coin"), nullptr);
  auto* a = Templates::Instantiate("Prefab/Coin");
  Templates::Instantiate("Prefab/Coin");
  EXPECT_EQ(builds, 1);
  EXPECT_NE(a, t);
  // Each copy wakes and is enabled within its own Instantiate call, so the pairs follow one
  // another without any Step.
  EXPECT_EQ(calls, (Calls{"Coin(Clone).Awake", "Coin(Clone).OnEnable", "Coin(Clone).Awake",
                          "Coin(Clone).OnEnable"}));
  EXPECT_EQ(Templates::Load("Prefab/Missing"), nullptr);
  EXPECT_TRUE(h.LogContains("No template is registered at 'Prefab/Missing'", LogLevel::Error));
}

TEST(Templates, ATemplateRegisteredAgainIsBuiltAnewAndTheOldOneFreed) {
  Harness h;
  h.Launch();
  // Returns a builder that creates an object of the given name. It keeps only the pointer, which
  // is enough for string literals.
  auto coin = [](const char* name) {
    return [name] { return GameObject::Create(name); };
  };
  Templates::Register("Prefab/Coin", coin("Old"));
  Ref<GameObject> old = Templates::Load("Prefab/Coin");
  GameObject* clone = Templates::Instantiate("Prefab/Coin");
  Templates::Register("Prefab/Coin", coin("New"));
  EXPECT_EQ(Templates::Load("Prefab/Coin")->name(), "New");
  // The old template is checked after a full frame; the clone made from it must live on
  // independently.
  h.Step();
  EXPECT_FALSE(old) << "the old template is freed";
  ASSERT_NE(GameObject::Find("Old(Clone)"), nullptr);  // what was made from it stays
  EXPECT_EQ(GameObject::Find("Old(Clone)"), clone);
}
