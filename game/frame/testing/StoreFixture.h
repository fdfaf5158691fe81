#pragma once
// A player-data store for one test: a temp data folder, no connectivity
// probe, and a first scene that creates the store when launched.
//
//   class MyTest : public game::frame::testing::StoreFixture {};
//   PlayerPrefs::SetString("AllLevels", "1#3#10");  Launch();
//   EXPECT_TRUE(StagesParser::stagesLoaded);
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/LanguageManager.h"

namespace game::frame::testing {

class StoreFixture : public ::testing::Test {
 protected:
  StoreFixture() {
    StagesParser::ResetStatics();  // a launch of its own
    engine::Settings::Set("dataDir", data_.path().string());
    engine::Settings::Set(StagesParser::kProbeUrlSetting, "");
  }
  ~StoreFixture() override {
    engine::PlayerPrefs::Close();
    engine::Settings::Reset();
    LanguageManager::chosenLanguage = "_en";  // a test may have chosen another
  }

  // The store's scene, with `extra` built after the store.
  void Launch(std::function<void()> extra = {}) {
    h_.RegisterScene("Start", 0, [extra](engine::Scene&) {
      engine::GameObject::Create("Store")->AddComponent<StagesParser>();
      if (extra) extra();
    });
    h_.Launch();
    h_.Step();
  }

  // What a restart would read: the store closed and opened again.
  static void Reopen() { engine::PlayerPrefs::Close(); }

  // A saved level list with `stars` for levels 1..n and the rest locked.
  static std::string Levels(const std::vector<int>& stars, int count = StagesParser::kLevels) {
    std::string out;
    for (int i = 0; i < count; ++i) {
      const int s = i < static_cast<int>(stars.size()) ? stars[i] : -1;
      out += (i ? "_" : "") + std::to_string(i + 1) + "#" + std::to_string(s) + "#" +
             std::to_string(s > 0 ? 100 * s : 0);
    }
    return out;
  }

  engine::testing::TempFolder data_;
  engine::testing::Harness h_;
};

}  // namespace game::frame::testing
