// The game's whole registration, as app/main.cpp makes it: no scene is
// refused, every scene the code, the card table and the map rows name is
// there, and each one loads and draws a frame that is not one flat colour.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Application.h"
#include "engine/device/Settings.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "game/GameRegistration.h"
#include "game/frame/routing/RouterManager.h"
#include "game/testing/RoadPlayer.h"
#include "tests/support/LaunchServers.h"

namespace {

namespace fs = std::filesystem;
using engine::SceneManager;
using engine::Settings;

// A file that cannot be opened reads as an empty string: the source scans then find nothing in it,
// while the JSON parse of the card table throws.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Scene names the game's own code loads or keeps as a scene to load: literal
// loads and the scene-name constants and fields.
std::set<std::string> ScenesNamedInCode() {
  // A literal load fills group 1 and an assigned name fills group 2: LoadScene("Shop") gives Shop
  // by the first, kMenuScene = "Menu" gives Menu by the second. The raw string needs its "re"
  // delimiter because the pattern itself contains a parenthesis followed by a quote.
  static const std::regex named(
      R"re((?:LoadScene(?:Async)?\(\s*"([^"\n]+)")|(?:\b\w*[Ss]cene\w*[ \t]*(?:=|\{)[ \t]*"([^"\n]+)"))re");
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(GAME_SOURCE_DIR) / "game")) {
    const std::string path = entry.path().string();
    // Tests and testing helpers may name scenes that exist nowhere else, so their names are not
    // demanded of the registration.
    if (!entry.is_regular_file() || path.find("/testing/") != std::string::npos ||
        path.ends_with("_test.cpp") || !(path.ends_with(".cpp") || path.ends_with(".h")))
      continue;
    const std::string text = Read(entry.path());
    for (std::sregex_iterator it(text.begin(), text.end(), named), end; it != end; ++it)
      names.insert((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
  }
  return names;
}

// The build indices the code loads as numbers.
std::set<int> IndicesLoadedInCode() {
  // Matches only a bare number with the closing bracket right after it: LoadScene(2) gives 2,
  // while LoadScene(index) and LoadScene(2, mode) give nothing.
  static const std::regex loaded(R"re(LoadScene(?:Async)?\(\s*(\d+)\s*\))re");
  std::set<int> indices;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(GAME_SOURCE_DIR) / "game")) {
    const std::string path = entry.path().string();
    if (!entry.is_regular_file() || path.ends_with("_test.cpp") || !path.ends_with(".cpp")) continue;
    const std::string text = Read(entry.path());
    for (std::sregex_iterator it(text.begin(), text.end(), loaded), end; it != end; ++it)
      indices.insert(std::stoi((*it)[1].str()));
  }
  return indices;
}

// The scenes the shipped card table and map rows open.
std::set<std::string> ScenesNamedInContent() {
  std::set<std::string> names;
  auto table = nlohmann::json::parse(Read(fs::path(GAME_SOURCE_DIR) / "content/configs/MapAll.json"));
  // A row with no "map_scene", or an empty one, names no scene and is passed over. A table without
  // "mDataMap" throws, which fails the test instead of leaving the set empty.
  for (const auto& [id, row] : table.at("mDataMap").items())
    if (auto scene = row.value("map_scene", std::string()); !scene.empty()) names.insert(scene);
  return names;
}

class FullRegistration : public ::testing::Test {
 protected:
  void SetUp() override {
    servers.ApplySettings();
    Settings::Set("dataDir", (data / "data").string());
    Settings::Set("developerMode", true);  // its test scenes are registered too
    engine::Application::Reset();
    // Comes after the settings, since what gets registered depends on them. The harness already
    // exists here, because members are constructed before SetUp runs.
    game::RegisterAll();
  }
  void TearDown() override {
    if (HasFailure())
      for (const auto& e : engine::Log::Recent())
        if (e.level != engine::LogLevel::Info) std::cerr << "LOG " << e.text << "\n";
  }
  // The body runs before the members are destroyed, so the store is closed while its temporary
  // folder still exists. The static flag of the router would otherwise carry over into the next
  // test of the process.
  ~FullRegistration() override {
    engine::PlayerPrefs::Close();
    Game::Routing::RouterManager::s_hasEnteredMain = false;
    Settings::Reset();
    engine::Application::Reset();
  }

  // The order of these members matters: servers takes the folder's path, hands takes the harness
  // and road takes hands. Destruction runs backwards, so the folder goes last.
  engine::testing::TempFolder data;
  game::testing::LaunchServers servers{data.path()};
  engine::testing::Harness h;
  game::testing::HarnessHands hands{h};
  game::testing::RoadPlayer road{hands};
};

TEST_F(FullRegistration, NothingIsRefusedAndEverySceneNamedAnywhereIsThere) {
  EXPECT_FALSE(h.LogContains("[SceneManager] Scene '", engine::LogLevel::Error));
  std::set<std::string> names = ScenesNamedInCode();
  names.merge(ScenesNamedInContent());
  for (const char* restaurant : {"Menu-dine", "LevelSelection-dine", "Game-dine", "Shop-dine",
                                 "BuyCoinPack-dine", "DineEntry"})
    names.insert(restaurant);
  // Guards the loop below, which would pass without checking anything if the patterns stopped
  // matching.
  EXPECT_GT(names.size(), 30u) << "the scan found the code's scene names";
  for (const std::string& name : names) EXPECT_TRUE(SceneManager::IsRegistered(name)) << name;
  for (int index : IndicesLoadedInCode()) EXPECT_NE(SceneManager::Lookup(index), nullptr) << index;
}

TEST_F(FullRegistration, EverySceneLoadsAndDrawsAFrame) {
  engine::SdlFrontEnd frontEnd({.window = false, .softwareRenderer = true, .audio = false});
  if (!frontEnd.Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  h.Launch();
  ASSERT_TRUE(road.AgreeToPrivacy());
  for (const std::string& scene : SceneManager::RegisteredNames()) {
    SCOPED_TRACE(scene);
    // Emptied for each scene, so the check for a failed load at the end of the loop blames the
    // scene named in the trace.
    engine::Log::Clear();
    h.LoadScene(scene);
    EXPECT_EQ(road.Active(), scene);
    h.Step(3);
    frontEnd.Present();
    const engine::TextureData frame = frontEnd.ReadPixels();
    ASSERT_FALSE(frame.rgba.empty());
    std::set<uint32_t> colours;
    // Looks at every 97th pixel of four bytes (offsets 0, 388, 776 and so on) and stops once three
    // colours are found. Red, green and blue are packed into one number, so 1, 2, 3 becomes
    // 0x010203; alpha is left out.
    for (size_t i = 0; i + 3 < frame.rgba.size() && colours.size() < 3; i += 4 * 97)
      colours.insert(uint32_t(frame.rgba[i]) << 16 | uint32_t(frame.rgba[i + 1]) << 8 |
                     frame.rgba[i + 2]);
    EXPECT_GE(colours.size(), 3u) << "a flat screen";
    EXPECT_FALSE(h.LogContains("couldn't be loaded", engine::LogLevel::Error));
  }
}

}  // namespace
