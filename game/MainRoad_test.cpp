// The main road played through headless, as a child plays it: the real game
// and content, a data folder of its own, the loopback back end, and nothing
// but taps on what the screens show. A second run on the same data folder
// starts where the child left off.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/device/Settings.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "game/GameRegistration.h"
#include "game/frame/privacy/PrivacyDialogController.h"
#include "game/frame/routing/RouterManager.h"
#include "game/frame/store/StagesParser.h"
#include "game/maps/levelmap/KameraMovement.h"
#include "game/testing/RoadPlayer.h"
#include "tests/support/LaunchServers.h"

namespace {

using engine::Settings;
using game::frame::StagesParser;
using game::testing::RoadPlayer;

class MainRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    servers.ApplySettings();
    Settings::Set("dataDir", (data / "data").string());
    Settings::Set("deviceId", "RAW-ANDROID-ID-road");
    Settings::Set("remoteContentBase", game::testing::LaunchServers::kBuiltRemoteBase);
    engine::Application::Reset();
  }
  void TearDown() override {
    if (HasFailure())
      for (const auto& e : engine::Log::Recent()) std::cerr << "LOG " << e.text << "\n";
    Quit();
    Settings::Reset();
    engine::Application::Reset();
  }
  void Start() {
    h.emplace();
    game::RegisterAll();
    h->Launch();
    hands.emplace(*h);
    road.emplace(*hands);
  }
  // The app ends; its store is on disk.
  void Quit() {
    road.reset();
    hands.reset();
    h.reset();
    engine::PlayerPrefs::Close();
    // What a new process starts without: the next run reads it from the store.
    Game::Routing::RouterManager::s_hasEnteredMain = false;
    StagesParser::allLevels.fill("");
    StagesParser::StarsPoNivoima.fill(-1);
    game::maps::KameraMovement::makniPopup = 0;
  }

  // From the island map: level 1's three sub-levels, each from the level
  // selection to its result, back on the island map at the end.
  void PlayFirstLevel() {
    ASSERT_TRUE(road->PlayMapLevel(1));
    for (int sub = 1; sub <= 3; ++sub) {
      SCOPED_TRACE(sub);
      ASSERT_TRUE(road->PlaySubLevel(sub));
      ASSERT_TRUE(road->PlayLesson("lesson-" + std::to_string(sub)));
      ASSERT_TRUE(road->NextFromPopup());
    }
    ASSERT_TRUE(road->WaitForScene("_Mapa 1 Banana"));
  }

  // What the island map shows of level `n`: its stars and whether it is open.
  static bool StarsShown(int n) { return RoadPlayer::CardStars(n) > 0; }
  // Open: its number shows and its padlock is gone (not drawn, or burst to nothing).
  static bool Open(int n) {
    auto* label = engine::GameObject::Find(Level(n) + "/TextNumberLevel");
    auto* padlock = engine::GameObject::Find(Level(n) + "/Katanac");
    return label && label->GetComponent<engine::TextMesh>()->text == std::to_string(n) &&
           (!padlock || !padlock->GetComponent<engine::SpriteRenderer>()->enabled() ||
            padlock->transform()->localScale().x < 1e-3f);
  }
  static std::string Level(int n) { return "LevelsWorld0/Level" + std::to_string(n); }

  std::vector<api::level_complete_event> Completes(std::uint32_t mapId) const {
    std::vector<api::level_complete_event> found;
    for (const auto& r : servers.Gateway(api::up_msg::kProgressMerge))
      for (const auto& c : r.up.progress_merge().delta().level_completes())
        if (c.map_id() == mapId) found.push_back(c);
    return found;
  }
  std::vector<std::uint32_t> Unlocks() const {
    std::vector<std::uint32_t> ids;
    for (const auto& r : servers.Gateway(api::up_msg::kProgressMerge))
      for (auto id : r.up.progress_merge().delta().unlock_map_ids()) ids.push_back(id);
    return ids;
  }

  engine::testing::TempFolder data;
  game::testing::LaunchServers servers{data.path()};
  std::optional<engine::testing::Harness> h;
  std::optional<game::testing::HarnessHands> hands;
  std::optional<RoadPlayer> road;
};

TEST_F(MainRoad, AFirstRunPlaysLevelOneToTheEndAndTheNextRunStartsWhereItLeftOff) {
  Start();
  ASSERT_TRUE(road->AgreeToPrivacy());
  ASSERT_TRUE(road->OpenIslandsFromHub());
  ASSERT_TRUE(road->OpenIsland(0));
  EXPECT_TRUE(Open(1));
  EXPECT_FALSE(Open(2));
  PlayFirstLevel();

  EXPECT_EQ(RoadPlayer::CardStars(1), 3);
  EXPECT_TRUE(Open(2));
  EXPECT_FALSE(Open(3));
  EXPECT_EQ(StagesParser::allLevels[0], "1#3#0");

  // The back end heard of each sub-level, the island's level and the unlock.
  ASSERT_TRUE(road->RunUntil([&] { return !Unlocks().empty() && Completes(1).size() >= 3; }));
  std::vector<std::uint32_t> subLevels;
  for (const auto& c : Completes(101)) subLevels.push_back(c.level_id());
  EXPECT_EQ(subLevels, (std::vector<std::uint32_t>{1, 2, 3}));
  EXPECT_EQ(Completes(1).back().stars(), 3u);
  EXPECT_EQ(Unlocks(), (std::vector<std::uint32_t>{2}));

  Quit();
  Start();
  // No consent asked again; the hub, the islands and the same island map.
  ASSERT_TRUE(road->WaitForScene("MainScene"));
  auto* dialog = engine::GameObject::Find("PrivacyDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(
      dialog->GetComponentInChildren<game::frame::PrivacyDialogController>(true)->IsVisible());
  ASSERT_TRUE(road->OpenIslandsFromHub());
  ASSERT_TRUE(road->OpenIsland(0));
  EXPECT_TRUE(StarsShown(1));
  EXPECT_TRUE(Open(2));
  EXPECT_FALSE(Open(3));
}

}  // namespace
