// The least of the side games the hub reaches: the heartbeat pulse and the
// restaurant career's lock look.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "game/sidegames/HeartBeatAnimationEffect.h"
#include "game/sidegames/restaurant/CareerLevelSetup.h"
#include "game/sidegames/restaurant/CareerMapManager.h"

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

TEST(CareerMap, ButtonsBeyondTheStoredProgressShowTheirLock) {
  engine::testing::TempFolder data;
  engine::Settings::Set("dataDir", data.path().string());
  engine::PlayerPrefs::SetInt(CareerMapManager::kProgressKey, 2);
  {
    engine::testing::Harness h;
    h.RegisterScene("Career", 0, [](engine::Scene&) {
      engine::GameObject::Create("Map")->AddComponent<CareerMapManager>();
      for (int level = 1; level <= 5; ++level) {
        auto* button = engine::GameObject::Create("Level " + std::to_string(level));
        engine::GameObject::Create("Lock", button->transform());
        button->AddComponent<CareerLevelSetup>()->levelNumber = level;
      }
    });
    h.Launch();
    h.Step();
    EXPECT_EQ(CareerMapManager::userLevelAdvance, 2);
    std::vector<bool> locked;
    for (int level = 1; level <= 5; ++level)
      locked.push_back(engine::GameObject::Find("Level " + std::to_string(level))
                           ->transform()->Find("Lock")->gameObject()->activeSelf());
    EXPECT_EQ(locked, (std::vector<bool>{false, false, false, true, true}));
  }
  engine::PlayerPrefs::Close();
  engine::Settings::Reset();
}

}  // namespace
}  // namespace game::sidegames
