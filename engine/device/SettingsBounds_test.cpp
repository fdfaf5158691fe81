// Settings integers out of an int's range fall back (logged), never wrap;
// a deeply nested overlay is refused.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/device/Settings.h"
#include "engine/testing/TempFolder.h"

using engine::Log;
using engine::Settings;

class SettingsBoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("content/settings.json", "{}");
    engine::Resources::SetContentDir(dir_ / "content");
    // Settings load lazily, so after this the first lookup reads the file written above.
    Settings::Reset();
    Log::Clear();
  }
  void TearDown() override {
    Settings::Reset();
    engine::Resources::SetContentDir({});
  }

  engine::testing::TempFolder dir_;
};

// Both ends of the int range are accepted. Beyond them, a plain narrowing would turn 4294967297
// into 1 and 2147483648 into -2147483648, so the fallback 7 shows that no wrapped value got out.
TEST_F(SettingsBoundsTest, IntegersOutOfRangeKeepTheFallback) {
  ASSERT_TRUE(Settings::LoadOverlay(dir_.Write("n.json", R"({
      "max": 2147483647, "min": -2147483648, "all": 18446744073709551615,
      "wide": 4294967297, "over": 2147483648, "under": -2147483649})")));
  EXPECT_EQ(Settings::GetInt("max", 7), 2147483647);
  EXPECT_EQ(Settings::GetInt("min", 7), -2147483648);
  for (const char* key : {"all", "wide", "over", "under"}) {
    // Cleared for each key so that the error found below belongs to this lookup.
    Log::Clear();
    EXPECT_EQ(Settings::GetInt(key, 7), 7) << key;
    EXPECT_TRUE(Log::Contains(key, engine::LogLevel::Error)) << key;
  }
}

TEST_F(SettingsBoundsTest, DeeplyNestedOverlayIsRefused) {
  // The brackets are balanced, so the text is well-formed and only its depth, far past 64, can
  // cause the refusal.
  std::string deep = R"({"a": )" + std::string(75000, '[') + std::string(75000, ']') + "}";
  EXPECT_FALSE(Settings::LoadOverlay(dir_.Write("deep.json", deep)));
  EXPECT_TRUE(Log::Contains("JSON nested deeper than 64", engine::LogLevel::Error));
  EXPECT_FALSE(Settings::Has("a"));
}
