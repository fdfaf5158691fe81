// The build's settings asset: reading it, default store links, channel text
// mapping and the device-brand store choice.
#include "game/frame/startup/GameConfig.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/Log.h"
#include "engine/device/Settings.h"

using engine::Settings;
using game::frame::AppChannel;
using game::frame::ForceUpdateMode;
using game::frame::GameConfig;
using game::frame::PrivacyPopupMode;

namespace {

// Starts each test from reset settings with a known app identifier, so whole links can be compared
// as text. The reset afterwards keeps a brand set by one test out of the next.
class GameConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings::Reset();
    Settings::Set("appIdentifier", "com.test.app");
  }
  void TearDown() override { Settings::Reset(); }

  // Fills the two build properties that GetDeviceBrandChannel reads, in the mixed case a device
  // may report, so the lower-casing is exercised too.
  static void SetBrand(const std::string& manufacturer, const std::string& brand) {
    Settings::Set("androidBuild", {{"MANUFACTURER", manufacturer}, {"BRAND", brand}});
  }
};

// Goes through Load and the built-in asset, so a changed mode, channel or link list there fails
// this test as well.
TEST_F(GameConfigTest, BuiltInAssetLoadsWithDefaultLinksInOrder) {
  auto config = GameConfig::Load();
  ASSERT_TRUE(config.has_value());
  EXPECT_EQ(config->privacyPopupMode, PrivacyPopupMode::ReinstallBased);
  EXPECT_EQ(config->forceUpdateMode, ForceUpdateMode::Normal);
  EXPECT_EQ(config->appChannel, AppChannel::Honor);
  ASSERT_EQ(config->channelStoreLinks.size(), 5u);
  EXPECT_EQ(config->channelStoreLinks[0].storeUrl, "market://details?id=com.test.app");
  EXPECT_EQ(config->GetStoreUrlByChannel(AppChannel::Xiaomi), "mimarket://details?id=com.test.app");
  EXPECT_EQ(config->GetStoreUrlByChannel(AppChannel::Honor), "appmarket://details?id=com.test.app");
  EXPECT_EQ(config->GetStoreUrlByChannel(AppChannel::Oppo),
            "oppomarket://details?packagename=com.test.app");
  EXPECT_EQ(config->GetStoreUrlByChannel(AppChannel::Vivo), "vivomarket://details?id=com.test.app");
}

// Mixes an int, a valid name and an unknown name in one document, to show that a bad field does
// not disturb its neighbours.
TEST_F(GameConfigTest, ListedLinksStayAndBadValuesKeepDefaults) {
  auto config = GameConfig::FromJson(nlohmann::json::parse(R"({
    "privacyPopupMode": 1, "forceUpdateMode": "AlwaysRemindUpdate", "appChannel": "Nokia",
    "channelStoreLinks": [{"channel": "Vivo", "storeUrl": "https://vivo.example/app"},
                          {"channel": 1}]})"));
  EXPECT_EQ(config.privacyPopupMode, PrivacyPopupMode::AlwaysShow);
  EXPECT_EQ(config.forceUpdateMode, ForceUpdateMode::AlwaysRemindUpdate);
  // The fallback is the field's own initial value, Honor, and not AppChannel::Default.
  EXPECT_EQ(config.appChannel, AppChannel::Honor);
  EXPECT_TRUE(engine::Log::Contains("appChannel", engine::LogLevel::Error));
  // Two listed entries stay two: OnEnable adds nothing to a list that is not empty, which is also
  // why Honor has no link below.
  ASSERT_EQ(config.channelStoreLinks.size(), 2u);
  EXPECT_EQ(config.GetStoreUrlByChannel(AppChannel::Vivo), "https://vivo.example/app");
  EXPECT_EQ(config.GetStoreUrlByChannel(AppChannel::Xiaomi), "");  // entry without a url
  EXPECT_EQ(config.GetStoreUrlByChannel(AppChannel::Honor), "");   // no entry
}

TEST_F(GameConfigTest, ChannelTextPicksTheStore) {
  // With a Xiaomi device, the rows decided by brand expect mimarket, while "huawei" expects
  // market. That tells the brand path apart from the plain Default fallback.
  SetBrand("Xiaomi", "Redmi");
  // An empty object lists no links, so the lookups run on the five defaults.
  auto config = GameConfig::FromJson(nlohmann::json::object());
  struct Case {
    const char* channel;
    const char* scheme;
  } cases[] = {{"MI", "mimarket"},     {"xiaomi", "mimarket"},  {"Honor", "appmarket"},
               {"oppo", "oppomarket"}, {"VIVO", "vivomarket"},  {"huawei", "market"},
               {"", "mimarket"},       {"Android", "mimarket"}, {"default", "mimarket"}};
  for (const auto& c : cases) {
    std::string url = config.GetStoreUrlByChannelString(c.channel);
    EXPECT_EQ(url.substr(0, url.find("://")), c.scheme) << c.channel;
  }
}

// Covers sister brands that share a store, such as OnePlus under Oppo, a match by manufacturer
// alone (realme with "x"), and makers that belong to no group.
TEST_F(GameConfigTest, DeviceBrandDetection) {
  struct Case {
    const char* manufacturer;
    const char* brand;
    AppChannel expected;
  } cases[] = {
      {"Xiaomi", "Redmi", AppChannel::Xiaomi},    {"OnePlus", "OnePlus", AppChannel::Oppo},
      {"realme", "x", AppChannel::Oppo},          {"vivo", "iQOO", AppChannel::Vivo},
      {"HUAWEI", "nova", AppChannel::Honor},      {"samsung", "galaxy", AppChannel::Default},
      {"unknown", "unknown", AppChannel::Default}};
  for (const auto& c : cases) {
    // Set before each call, because the properties are read anew every time and nothing is
    // remembered between rows.
    SetBrand(c.manufacturer, c.brand);
    EXPECT_EQ(GameConfig::GetDeviceBrandChannel(), c.expected) << c.manufacturer;
  }
  EXPECT_EQ(GameConfig::ChannelToString(AppChannel::Xiaomi), "xiaomi");
}

}  // namespace
