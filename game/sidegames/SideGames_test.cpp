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

TEST(HeartBeat, RestsRisesFallsBackAndBeatsAgain) {
  engine::testing::Harness h({.frameDelta = 0.02});
  h.RegisterScene("S", 0, [](engine::Scene&) {
    engine::GameObject::Create("Card")->AddComponent<HeartBeatAnimationEffect>()->intensity = 1.5f;
  });
  h.Launch();
  auto* obj = engine::GameObject::Find("Card");
  auto x = [obj] { return obj->transform()->localScale().x; };
  h.RunFor(0.08);
  EXPECT_EQ(x(), 1);  // the rest before the rise
  h.RunFor(0.22);     // 0.1 s rest, then about 0.18 s up
  EXPECT_NEAR(x(), 1.5f, 0.01f);
  h.RunFor(0.55);     // half a second down
  EXPECT_NEAR(x(), 1, 0.01f);
  h.RunFor(0.45);     // rest, rest, and up again
  EXPECT_GT(x(), 1.3f);
}

}  // namespace
}  // namespace game::sidegames
