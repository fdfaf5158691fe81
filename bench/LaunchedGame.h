#pragma once
// The game launched headless up to its hub for the benchmarks: consent
// already stored, the settings pointing at loopback servers.
//
//   game::testing::LaunchServers servers(folder.path());
//   LaunchedGame game(servers, folder / "data");  game.AtHub();  game.road->OpenIslandsFromHub();
#include <filesystem>
#include <optional>

#include "engine/device/Application.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "game/GameRegistration.h"
#include "game/testing/RoadPlayer.h"
#include "tests/support/LaunchServers.h"

// A data folder with consent given, and the settings pointing at `servers`.
inline void PrepareLaunch(const game::testing::LaunchServers& servers,
                          const std::filesystem::path& data) {
  engine::Settings::Reset();
  servers.ApplySettings();
  engine::Settings::Set("dataDir", data.string());
  engine::Settings::Set("deviceId", "RAW-ANDROID-ID-bench");
  engine::Settings::Set("remoteContentBase", game::testing::LaunchServers::kBuiltRemoteBase);
  engine::Application::Reset();
  engine::PlayerPrefs::SetInt("PrivacyPolicyAgreed", 1);
  engine::PlayerPrefs::Save();
  engine::PlayerPrefs::Close();
}

// The game, launched headless up to its hub.
struct LaunchedGame {
  LaunchedGame(const game::testing::LaunchServers& servers, const std::filesystem::path& data) {
    PrepareLaunch(servers, data);
    h.emplace();
    game::RegisterAll();
    h->Launch();
    hands.emplace(*h);
    road.emplace(*hands);
  }
  ~LaunchedGame() {
    road.reset();
    hands.reset();
    h.reset();
    engine::PlayerPrefs::Close();
    engine::Settings::Reset();
  }
  bool AtHub() {
    return road->RunUntil([] { return game::testing::RoadPlayer::Active() == "MainScene"; });
  }

  std::optional<engine::testing::Harness> h;
  std::optional<game::testing::HarnessHands> hands;
  std::optional<game::testing::RoadPlayer> road;
};
