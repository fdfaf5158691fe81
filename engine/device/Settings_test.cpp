/*
 * Exercises the layers, the refusal of bad overlays, the conversions in the getters and the
 * loading of the settings file. The fixture points ContentFolder at a temporary folder with a
 * known settings.json, and tests add overlays, environment variables and Set values on top.
 * Settings and the environment are shared by the whole process, so they are put back around each
 * fixture test.
 */
#include "engine/device/Settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/testing/TempFolder.h"
#include "engine/util/ContentFolder.h"

using engine::Log;
using engine::LogLevel;
using engine::Settings;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("content/settings.json", R"({
      "apiRoot": "https://base.example", "webBase": "https://web.example",
      "dataDir": "/base/data", "frameRate": 30, "volume": 0.5, "sound": true,
      "androidBuild": {"MANUFACTURER": "Acme", "BRAND": "Base"}})");
    engine::ContentFolder::Set(dir_ / "content");
    // A value inherited from the shell would override the file and break the expectations on the
    // base layer.
    unsetenv("GAME_API_ROOT");
    unsetenv("GAME_DATA_DIR");
    Settings::Reset();
    Log::Clear();
  }
  void TearDown() override {
    unsetenv("GAME_API_ROOT");
    unsetenv("GAME_DATA_DIR");
    Settings::Reset();
    engine::ContentFolder::Set({});
  }

  engine::testing::TempFolder dir_;
};

TEST_F(SettingsTest, LayersApplyInOrderFileOverlaysEnvironmentSet) {
  EXPECT_EQ(Settings::GetString("apiRoot"), "https://base.example");
  // One patch covers three cases: a replaced string, a removed key and a nested object, where
  // MANUFACTURER must survive from the base file.
  ASSERT_TRUE(Settings::LoadOverlay(dir_.Write("one.json", R"({
      "apiRoot": "https://one.example", "webBase": null,
      "androidBuild": {"BRAND": "One"}})")));
  ASSERT_TRUE(
      Settings::LoadOverlay(dir_.Write("two.json", R"({"apiRoot": "https://two.example"})")));
  EXPECT_EQ(Settings::GetString("apiRoot"), "https://two.example");
  EXPECT_FALSE(Settings::Has("webBase"));  // null removes
  EXPECT_EQ(Settings::Get("androidBuild"),
            (nlohmann::json{{"MANUFACTURER", "Acme"}, {"BRAND", "One"}}));  // objects merge

  setenv("GAME_API_ROOT", "https://env.example", 1);
  setenv("GAME_DATA_DIR", "", 1);  // empty: left alone
  // Rebuilds with the overlays kept, so the environment value has to beat two.example and not just
  // the base file.
  Settings::Reload();
  EXPECT_EQ(Settings::GetString("apiRoot"), "https://env.example");
  EXPECT_EQ(Settings::GetString("dataDir"), "/base/data");

  Settings::Set("apiRoot", "https://set.example");
  EXPECT_EQ(Settings::GetString("apiRoot"), "https://set.example");
  // A later overlay still sits below the environment and Set.
  ASSERT_TRUE(Settings::LoadOverlay(dir_.Write("three.json", R"({"apiRoot": "x"})")));
  // The "x" lands last among the overlays, yet the rebuild applies the environment and then the
  // Set value after it.
  EXPECT_EQ(Settings::GetString("apiRoot"), "https://set.example");
}

TEST_F(SettingsTest, BadOverlayIsRefusedAndChangesNothing) {
  // Each case fails at a different step: a null text means no file is written, so reading fails;
  // the second is cut off and does not parse; the third parses but is an array.
  const std::pair<const char*, const char*> cases[] = {
      {"missing.json", nullptr}, {"broken.json", "{\"apiRoot\": "}, {"array.json", "[1,2]"}};
  for (auto [name, text] : cases) {
    SCOPED_TRACE(name);
    auto file = text ? dir_.Write(name, text) : dir_ / name;
    Log::Clear();
    EXPECT_FALSE(Settings::LoadOverlay(file));
    EXPECT_TRUE(Log::Contains("[Settings]", LogLevel::Error));
    EXPECT_EQ(Settings::GetString("apiRoot"), "https://base.example");
  }
}

TEST_F(SettingsTest, TypedGettersCoerceStringsAndFallBackOnWrongTypes) {
  // Strings stand in for what an environment variable would deliver.
  Settings::Set("fromEnv", "45");
  Settings::Set("flag", "false");
  EXPECT_EQ(Settings::GetInt("frameRate"), 30);
  EXPECT_EQ(Settings::GetInt("fromEnv"), 45);
  EXPECT_EQ(Settings::GetDouble("volume"), 0.5);
  EXPECT_EQ(Settings::GetDouble("fromEnv"), 45.0);
  EXPECT_TRUE(Settings::GetBool("sound"));
  EXPECT_FALSE(Settings::GetBool("flag", true));
  EXPECT_EQ(Settings::GetInt("absent", 7), 7);
  // Neither a converted string nor an absent key may log. This has to come before the wrong-type
  // lookups below, which do.
  EXPECT_FALSE(Log::Contains("[Settings]", LogLevel::Error));

  EXPECT_EQ(Settings::GetInt("apiRoot", 7), 7);
  // 0.5 is refused, not truncated to 0.
  EXPECT_EQ(Settings::GetInt("volume", 7), 7);
  // Conversion goes one way: strings may become numbers, but a number is not turned into a string.
  EXPECT_EQ(Settings::GetString("frameRate", "d"), "d");
  EXPECT_TRUE(Settings::GetBool("apiRoot", true));
  EXPECT_TRUE(Log::Contains("\"apiRoot\" is not an integer", LogLevel::Error));
  EXPECT_TRUE(Log::Contains("\"frameRate\" is not a string", LogLevel::Error));
}

TEST_F(SettingsTest, MissingSettingsFileIsLoggedAndGivesFallbacks) {
  engine::ContentFolder::Set(dir_ / "nowhere");
  Settings::Reset();
  // The failed load leaves an empty base object, so lookups behave as for missing keys.
  EXPECT_EQ(Settings::GetString("apiRoot", "fallback"), "fallback");
  EXPECT_TRUE(Log::Contains("Cannot read", LogLevel::Error));
}

// A fresh checkout plays offline: every server address is there, and empty.
TEST(ShippedSettings, NameNoServer) {
  engine::ContentFolder::Set({});
  Log::Clear();  // what earlier tests logged is not this reading's
  Settings::Reset();
  for (const char* key : {"apiRoot", "eventLogBase", "webBase", "probeUrl", "remoteContentBase",
                          "updateConfigBase", "datePageUrl", "allowedWebHosts"}) {
    EXPECT_TRUE(Settings::Has(key)) << key;
    // The fallback "unset" tells an address that is present and empty from one that is missing or
    // not a string. A non-empty GAME_ variable for one of these keys would show up here.
    EXPECT_EQ(Settings::GetString(key, "unset"), "") << key;
  }
  EXPECT_FALSE(Log::Contains("[Settings]", LogLevel::Error));
}
