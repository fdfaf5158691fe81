/*
 * Checks SystemInfo at its two extremes: an empty settings file, where defaults and host values
 * answer, and an overlay that describes a whole device. The fixture gives each test a fresh
 * Settings state over a temporary content folder, and values reach SystemInfo through Settings,
 * except for the reachability override.
 */
#include "engine/device/SystemInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdlib.h>

#include <nlohmann/json.hpp>

#include "engine/device/Settings.h"
#include "engine/testing/TempFolder.h"
#include "engine/util/ContentFolder.h"

using engine::NetworkReachability;
using engine::Settings;
using engine::SystemInfo;

class SystemInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("content/settings.json", "{}");
    engine::ContentFolder::Set(dir_ / "content");
    Settings::Reset();
  }
  void TearDown() override {
    // The override is static and Settings::Reset does not touch it, so it would carry over into
    // later tests.
    SystemInfo::SetInternetReachability(std::nullopt);
    Settings::Reset();
    engine::ContentFolder::Set({});
  }

  engine::testing::TempFolder dir_;
};

// Expects GAME_DEVICE_ID and GAME_DATA_DIR to be unset or empty, as they would override the empty
// file.
TEST_F(SystemInfoTest, DefaultsWhenNothingIsSet) {
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), "n/a");
  EXPECT_EQ(SystemInfo::platform(), "Android");
  EXPECT_EQ(SystemInfo::BuildProperty("MANUFACTURER"), "unknown");
  EXPECT_EQ(SystemInfo::BuildProperty("BRAND"), "unknown");
  EXPECT_EQ(SystemInfo::PackageMetadata("CHANNEL"), "");
  EXPECT_EQ(SystemInfo::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
  // Host values differ between machines, so these are only checked for being non-empty or
  // positive.
  EXPECT_FALSE(SystemInfo::operatingSystem().empty());
  EXPECT_FALSE(SystemInfo::processorType().empty());
  EXPECT_GT(SystemInfo::systemMemorySize(), 0);
  EXPECT_EQ(SystemInfo::graphicsDeviceName(), "");
  EXPECT_EQ(SystemInfo::graphicsMemorySize(), 0);
  EXPECT_GE(SystemInfo::processorCount(), 1);

  const char* before = std::getenv("XDG_DATA_HOME");
  // Copied because the setenv below may invalidate the pointer that getenv returned.
  const std::string kept = before ? before : "";
  setenv("XDG_DATA_HOME", "/xdg", 1);
  EXPECT_EQ(SystemInfo::persistentDataPath(), "/xdg/" + SystemInfo::identifier());
  // Tests the pointer and not the copy, so a variable that was set but empty is restored as empty
  // instead of being removed.
  if (before) setenv("XDG_DATA_HOME", kept.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
}

TEST_F(SystemInfoTest, SettingsDescribeTheDevice) {
  ASSERT_TRUE(Settings::LoadOverlay(dir_.Write("device.json", R"({
      "deviceId": "abc123", "deviceModel": "Pixel 7", "operatingSystem": "Android OS 14",
      "processorType": "ARM64", "systemMemorySize": 8192, "platform": "IPhonePlayer",
      "graphicsDeviceName": "Mali-G710", "graphicsMemorySize": 2048,
      "dataDir": "/data/game", "appIdentifier": "com.example.kids", "appVersion": "2.3.1",
      "internetReachability": "ReachableViaCarrierDataNetwork",
      "androidBuild": {"MANUFACTURER": "Google", "BRAND": "google"},
      "packageMetadata": {"CHANNEL": "store"}})")));
  EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), "abc123");
  EXPECT_EQ(SystemInfo::deviceModel(), "Pixel 7");
  EXPECT_EQ(SystemInfo::operatingSystem(), "Android OS 14");
  EXPECT_EQ(SystemInfo::processorType(), "ARM64");
  EXPECT_EQ(SystemInfo::systemMemorySize(), 8192);
  EXPECT_EQ(SystemInfo::graphicsDeviceName(), "Mali-G710");
  EXPECT_EQ(SystemInfo::graphicsMemorySize(), 2048);
  EXPECT_EQ(SystemInfo::platform(), "IPhonePlayer");
  // dataDir is used as it stands: the appIdentifier from the same overlay is not appended.
  EXPECT_EQ(SystemInfo::persistentDataPath(), "/data/game");
  EXPECT_EQ(SystemInfo::identifier(), "com.example.kids");
  EXPECT_EQ(SystemInfo::version(), "2.3.1");
  EXPECT_EQ(SystemInfo::BuildProperty("MANUFACTURER"), "Google");
  EXPECT_EQ(SystemInfo::PackageMetadata("CHANNEL"), "store");
  EXPECT_EQ(SystemInfo::internetReachability(),
            NetworkReachability::ReachableViaCarrierDataNetwork);

  // The override has to beat a setting that names another state.
  SystemInfo::SetInternetReachability(NetworkReachability::NotReachable);
  EXPECT_EQ(SystemInfo::internetReachability(), NetworkReachability::NotReachable);
  // Clearing it must bring back the overlay's carrier network, which differs from the built-in
  // default and so proves that the setting is read again.
  SystemInfo::SetInternetReachability(std::nullopt);
  EXPECT_EQ(SystemInfo::internetReachability(),
            NetworkReachability::ReachableViaCarrierDataNetwork);
}
