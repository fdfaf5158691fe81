/*
 * Registers the restaurant's menu builders under their scene names on a test harness, so that a
 * test can open a scene, tap an object by name and read a label back. The constructor seeds the
 * store and then launches; after that Open switches scenes, Tap sends its tap through the same
 * harness, and Scene and Label report what the tap led to.
 */
#pragma once
// The restaurant's menu scenes for tests, on a fresh store, tapped with the
// mouse; the round scene is an empty stand-in.
//
//   RestaurantScreens s({{"PlayerMoney", 450}});
//   s.Open("Shop-dine");  s.Tap("shopItem-2");
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include <nlohmann/json.hpp>

#include "engine/device/Settings.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TempFolder.h"
#include "game/sidegames/restaurant/menus/RestaurantMenuScenes.h"

namespace game::sidegames::restaurant::testing {

struct RestaurantScreens {
  // Order matters: input is built on h, so h is declared before it, and destruction runs in
  // reverse, so the folder outlives the harness.
  engine::testing::TempFolder data;
  engine::testing::Harness h{{.frameDelta = 0.02, .fixedDelta = 0.02}};
  engine::testing::InputDriver input{h, engine::testing::InputDriver::Pointer::Mouse};

  explicit RestaurantScreens(const std::vector<std::pair<std::string, int>>& ints = {}) {
    // The store is opened in the temporary folder and seeded before Launch, so the scene builders
    // run with the values in place.
    engine::Settings::Set("dataDir", data.path().string());
    engine::PlayerPrefs::Open(data.path());
    for (const auto& [k, v] : ints) engine::PlayerPrefs::SetInt(k, v);
    h.RegisterScene("Start", 0, [](engine::Scene&) {});
    h.RegisterScene("Game-dine", 60, [](engine::Scene&) {});
    h.RegisterScene("Menu-dine", 61, [](engine::Scene&) { RestaurantMenuScenes::BuildMenu(); });
    h.RegisterScene("LevelSelection-dine", 62, [](engine::Scene&) { RestaurantMenuScenes::BuildCareerMap(); });
    h.RegisterScene("Shop-dine", 63, [](engine::Scene&) { RestaurantMenuScenes::BuildShop(); });
    h.RegisterScene("BuyCoinPack-dine", 64, [](engine::Scene&) { RestaurantMenuScenes::BuildCoinPacks(); });
    h.RegisterScene("DineEntry", 65, [](engine::Scene&) { RestaurantMenuScenes::BuildEntry(); });
    h.Launch();
  }

  void Open(std::string_view scene) {
    h.LoadScene(scene);
    h.Step();
  }
  static std::string Scene() { return engine::SceneManager::GetActiveScene().name(); }
  void Tap(const char* name) {
    auto* obj = engine::GameObject::Find(name);
    // On an unknown name ASSERT_TRUE returns from Tap only: the calling test records the failure
    // and runs on.
    ASSERT_TRUE(obj) << name;
    engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(obj->transform()->position());
    input.Tap({s.x, s.y});
  }
  static std::string Label(const char* path) {
    auto* obj = engine::GameObject::Find(path);
    auto* label = obj ? obj->GetComponent<engine::TextMesh>() : nullptr;
    // The marker tells an absent object or label apart from one whose text is empty.
    return label ? label->text : "<missing>";
  }
};

}  // namespace game::sidegames::restaurant::testing
