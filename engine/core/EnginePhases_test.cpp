// Each frame phase reaches the components with a callback for it, however
// the callback is declared, and stops reaching them as the tree changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

namespace {

std::vector<std::string> heard;

class Public : public engine::Behaviour<Public> {
 public:
  void Update() override { heard.push_back("Public.Update"); }
};

class Hidden : public engine::Behaviour<Hidden> {
  void LateUpdate() override { heard.push_back("Hidden.LateUpdate"); }
};

class Base : public engine::Component {
 public:
  void FixedUpdate() override { heard.push_back("Base.FixedUpdate"); }
};
class Inherits : public engine::Behaviour<Inherits, Base> {};

class Nothing : public engine::Behaviour<Nothing> {};

TEST(EnginePhases, EachPhaseCallsTheComponentsWithACallbackForIt) {
  engine::testing::Harness h({.frameDelta = 0.02, .fixedDelta = 0.02});
  h.RegisterScene("S", 0, [](engine::Scene&) {
    auto* parent = engine::GameObject::Create("Parent");
    auto* child = engine::GameObject::Create("Child", parent->transform());
    child->AddComponent<Nothing>();
    child->AddComponent<Public>();
    child->AddComponent<Hidden>();
    child->AddComponent<Inherits>();
  });
  h.Launch();
  h.Step();
  heard.clear();
  h.Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"Base.FixedUpdate", "Public.Update", "Hidden.LateUpdate"}));

  // A parent turned off in a frame stops its child's callbacks from then on.
  auto* parent = engine::GameObject::Find("Parent");
  auto* child = engine::GameObject::Find("Parent/Child");
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  heard.clear();
  h.Step();
  EXPECT_TRUE(heard.empty());

  // Moved out from under it, the child runs again.
  child->transform()->SetParent(nullptr);
  EXPECT_TRUE(child->activeInHierarchy());
  heard.clear();
  h.Step();
  EXPECT_EQ(heard.size(), 3u);

  // A component added later joins its phase; a destroyed one leaves it.
  engine::Destroy(child->GetComponent<Public>());
  child->AddComponent<Public>();
  h.Step();
  heard.clear();
  h.Step();
  EXPECT_EQ(std::count(heard.begin(), heard.end(), "Public.Update"), 1);
}

// Switches another object on or off in its Update.
class Switcher : public engine::Behaviour<Switcher> {
 public:
  engine::GameObject* target = nullptr;
  bool on = true;
  void Update() override {
    heard.push_back("Switcher.Update");
    target->SetActive(on);
  }
};

// An object switched on by a component earlier in the pass gets its Update
// in that same pass; one switched off there does not.
TEST(EnginePhases, AnObjectSwitchedDuringThePassIsCalledAsItStandsWhenReached) {
  engine::testing::Harness h;
  h.Launch();
  auto* switcher = engine::GameObject::Create("Switcher")->AddComponent<Switcher>();
  auto* later = engine::GameObject::Create("Later");
  later->AddComponent<Public>();
  switcher->target = later;
  h.Step(2);
  later->SetActive(false);
  h.Step();  // the lists are made again with the later object off
  heard.clear();
  h.Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"Switcher.Update", "Public.Update"}));

  switcher->on = false;
  heard.clear();
  h.Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"Switcher.Update"}));
}

}  // namespace
