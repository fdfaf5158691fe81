// Component lookups remember each cast per type: the answers, cold and
// warm, must be the plain cast's, also for a base class, an interface at
// an offset inside the object, and types that are not the one asked for.
#include "engine/core/ComponentCast.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

struct Named {
  virtual ~Named() = default;
  virtual const char* Name() const = 0;
};
struct Counter {
  virtual ~Counter() = default;
  int count = 7;
};
struct Plain : Behaviour<Plain> {};
struct Base : Component {
  std::unique_ptr<Component> Clone() const override { return nullptr; }
};
struct Left : Behaviour<Left, Base>, Named {
  const char* Name() const override { return "left"; }
};
struct Right : Behaviour<Right, Base>, Counter, Named {
  const char* Name() const override { return "right"; }
};

template <class T>
void ExpectSameAsDynamicCast(const std::vector<Component*>& all) {
  for (int pass = 0; pass < 2; ++pass)
    for (Component* c : all) EXPECT_EQ(ComponentCast<T>(c), dynamic_cast<T*>(c)) << pass;
}

TEST(ComponentCast, AnswersAsTheDynamicCastColdAndWarm) {
  engine::testing::Harness h;
  h.Launch();
  auto* obj = GameObject::Create("Thing");
  std::vector<Component*> all = {obj->AddComponent<Plain>(), obj->AddComponent<Left>(),
                                 obj->AddComponent<Right>(), obj->transform()};
  ExpectSameAsDynamicCast<Plain>(all);
  ExpectSameAsDynamicCast<Base>(all);
  ExpectSameAsDynamicCast<const Left>(all);
  ExpectSameAsDynamicCast<Named>(all);
  ExpectSameAsDynamicCast<Counter>(all);
  ExpectSameAsDynamicCast<Transform>(all);

  // Through the lookups, an interface not first in the object still reads right.
  EXPECT_STREQ(obj->GetComponent<Named>()->Name(), "left");
  EXPECT_EQ(obj->GetComponent<Counter>()->count, 7);
  EXPECT_EQ(obj->GetComponents<Named>().size(), 2u);
  EXPECT_EQ(obj->GetComponent<Base>(), all[1]);
  EXPECT_EQ(ComponentCast<Plain>(static_cast<Component*>(nullptr)), nullptr);
}

}  // namespace
