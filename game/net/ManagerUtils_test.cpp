// The device id: which path derives it, that it is stable, and that the
// platform's own identifier never shows up in the id or the log.
#include "game/net/ManagerUtils.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/Settings.h"
#include "engine/util/Sha256.h"
#include "engine/util/WallClock.h"

using game::net::ManagerUtils;

namespace {

constexpr const char* kRawId = "8c3f-RAW-PLATFORM-ID";

// Searches the recent entries whatever their level, so the raw identifier is caught in a warning
// as well as in an info line.
bool LogMentions(std::string_view fragment) {
  for (const auto& e : engine::Log::Recent())
    if (e.text.find(fragment) != std::string::npos) return true;
  return false;
}

// Sets fixed device facts before each test and undoes the global state after it: the failure
// switch, clock, settings and stderr output outlive a test and would otherwise change the next
// one.
class ManagerUtilsTest : public ::testing::Test {
 protected:
  ManagerUtilsTest() {
    engine::Settings::Set("deviceModel", "Pixel 7");
    engine::Settings::Set("operatingSystem", "Android OS 14");
    engine::Settings::Set("processorType", "ARM64");
    engine::Settings::Set("systemMemorySize", 8192);
    engine::Settings::Set("graphicsMemorySize", 2048);
    engine::Settings::Set("platform", "Android");
    engine::Settings::Set("dataDir", "/data/game");
    engine::Log::SetStderrEnabled(false);
    engine::Log::Clear();
  }
  ~ManagerUtilsTest() override {
    engine::Log::SetStderrEnabled(true);
    ManagerUtils::SimulateDigestFailure(false);
    engine::WallClock::Reset();
    engine::Settings::Reset();
  }
};

TEST_F(ManagerUtilsTest, DeviceIdIsAStableDigestOfTheIdentifierOrOfTheDeviceFacts) {
  // The graphics device is unknown here, so its part reads "Unknown".
  const std::string facts = "Pixel 7|Android OS 14|ARM64|Unknown|8192|2048|Android|/data/game";
  struct Case {
    const char* identifier;  // nullptr: the platform has none
    std::string digested;
    std::vector<std::string> logLines;
  };
  // Only the first case digests the identifier; the other two reach the facts text. The log lines
  // show the first four characters and the length: 13 + 16 = 29 for an id, 64 for a digest.
  const std::vector<Case> cases = {
      {kRawId, kRawId, {"[ManagerUtils] 使用系统设备ID生成: nero…(29)"}},
      {"n/a",
       facts,
       {"[ManagerUtils] 使用备用方案生成设备ID: nero…(29)",
        "[ManagerUtils] 设备信息哈希: " + engine::Sha256::Hex(facts).substr(0, 4) + "…(64)"}},
      {nullptr, facts, {"[ManagerUtils] 使用备用方案生成设备ID: nero…(29)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.identifier ? c.identifier : "(none)");
    if (c.identifier)
      engine::Settings::Set("deviceId", c.identifier);
    else
      engine::Settings::Set("deviceId", "");
    // Clearing per case keeps an earlier case's lines from satisfying the checks below.
    engine::Log::Clear();
    std::string id = ManagerUtils::GenerateUniqueDeviceId();
    // Rebuilds the id from the engine's own digest, which pins the prefix, the digested text and
    // the 16-digit cut together.
    EXPECT_EQ(id, "nerox_device_" + engine::Sha256::Hex(c.digested).substr(0, 16));
    EXPECT_EQ(id.size(), 29u);
    EXPECT_EQ(ManagerUtils::GenerateUniqueDeviceId(), id);
    for (const auto& line : c.logLines)
      EXPECT_TRUE(engine::Log::Contains(line, engine::LogLevel::Info)) << line;
    EXPECT_FALSE(engine::Log::Contains(id));  // the id is a secret of the device
    EXPECT_FALSE(LogMentions(kRawId));
  }
}

TEST_F(ManagerUtilsTest, DigestIsLowerCaseHexOfTheUtf8Bytes) {
  EXPECT_EQ(ManagerUtils::ComputeSHA256Hash("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(ManagerUtils::ComputeSHA256Hash(""),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  // The three bytes spelled out show that the digest runs over UTF-8 bytes, here all above 0x7F.
  EXPECT_EQ(ManagerUtils::ComputeSHA256Hash("中"), engine::Sha256::Hex("\xE4\xB8\xAD"));
}

TEST_F(ManagerUtilsTest, WithoutDigestsTheIdentifierIsStillOnlySentHashed) {
  ManagerUtils::SimulateDigestFailure(true);
  std::string code = ManagerUtils::ComputeSHA256Hash(kRawId);
  EXPECT_TRUE(engine::Log::Contains("[ManagerUtils] SHA256计算失败: ", engine::LogLevel::Warning));
  // A 32-bit hash code has at most 8 hex digits, fewer when its top digits are zero, hence no
  // exact length.
  EXPECT_LE(code.size(), 8u);
  EXPECT_EQ(code.find_first_not_of("0123456789ABCDEF"), std::string::npos) << code;

  engine::Settings::Set("deviceId", kRawId);
  std::string id = ManagerUtils::GenerateUniqueDeviceId();
  EXPECT_TRUE(engine::Log::Contains("[ManagerUtils] 生成设备ID失败，使用最终备用方案: ",
                                    engine::LogLevel::Warning));
  // Stops the test on a wrong length, since substr(13) below throws on an id shorter than the
  // prefix.
  ASSERT_EQ(id.size(), 29u) << id;
  EXPECT_TRUE(id.starts_with("nerox_device_"));
  // Skips the 13 characters of the prefix; lower case tells this 64-bit hash from the upper-case
  // ticks.
  EXPECT_EQ(id.substr(13).find_first_not_of("0123456789abcdef"), std::string::npos) << id;
  EXPECT_EQ(id.find(kRawId), std::string::npos);
  EXPECT_EQ(ManagerUtils::GenerateUniqueDeviceId(), id);
  EXPECT_FALSE(LogMentions(kRawId));

  // No identifier at all: the local time in ticks since the year 1.
  engine::Settings::Set("deviceId", "n/a");
  engine::WallClock::SetUtcOffset(std::chrono::hours(1));
  engine::WallClock::SetSource([] { return engine::WallClock::FromUnixSeconds(0); });
  // Digests still fail here, so without a usable identifier the ticks are used. One hour is 3600 *
  // 10,000,000 = 36,000,000,000 ticks, and the sum 621356004000000000 is 89F7FFE5979E800 in hex,
  // unpadded.
  EXPECT_EQ(ManagerUtils::GenerateUniqueDeviceId(), "nerox_device_fallback_89F7FFE5979E800")
      << "621355968000000000 + one hour of ticks";
}

}  // namespace
