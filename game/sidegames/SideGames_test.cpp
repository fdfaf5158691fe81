// The least of the side games the hub reaches: the heartbeat pulse.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/Harness.h"
#include "game/sidegames/HeartBeatAnimationEffect.h"

namespace game::sidegames {
namespace {

TEST(HeartBeat, PulsesUpToItsIntensityAndStopsAtTheStartScaleWhenDisabled) {
  engine::testing::Harness h;
  h.RegisterScene("S", 0, [](engine::Scene&) {
    auto* obj = engine::GameObject::Create("Button");
    obj->transform()->SetLocalScale({2, 2, 1});
    obj->AddComponent<HeartBeatAnimationEffect>()->intensity = 1.2f;
  });
  h.Launch();
  auto* obj = engine::GameObject::Find("Button");
  float largest = 0;
  for (int i = 0; i < 60; ++i) {
    h.Step();
    largest = std::max(largest, obj->transform()->localScale().x);
  }
  EXPECT_NEAR(largest, 2.4f, 0.01f);
  EXPECT_GE(obj->transform()->localScale().x, 2.0f);
  h.Step(20);
  obj->GetComponent<HeartBeatAnimationEffect>()->SetEnabled(false);
  EXPECT_EQ(obj->transform()->localScale(), (engine::Vector3{2, 2, 1}));
}

}  // namespace
}  // namespace game::sidegames
