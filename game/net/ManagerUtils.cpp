/*
 * Derives a device id and hex SHA-256 digests, with a substitute ready when no digest can be had.
 * The id comes from the digest of the platform's identifier, or of a text of device facts when
 * there is none. A digest too short for an id, or an exception, leads to a last stage that uses a
 * 64-bit hash or the local time. One process-wide switch forces the digest to fail and so drives
 * both public methods onto their fallbacks.
 */
#include "game/net/ManagerUtils.h"

#include "engine/core/Log.h"
#include "engine/device/SystemInfo.h"
#include "engine/util/Sha256.h"
#include "engine/util/WallClock.h"
#include "game/net/gateway/GatewayLog.h"

#include <chrono>
#include <cstdint>
#include <optional>

namespace game::net {
namespace {

// Serves as cut, threshold and padding width, so ids from a digest and from the 64-bit hash both
// have 13 + 16 = 29 characters.
constexpr std::size_t kIdDigits = 16;

bool& DigestFails() {
  static bool fails = false;
  return fails;
}

bool IsUsableIdentifier(std::string_view id) { return !id.empty() && id != "n/a"; }

std::string OrUnknown(std::string value) { return value.empty() ? "Unknown" : value; }

// Builds the digits from the low end; the do-while gives 0 one digit. Padding only lengthens: 10
// with minDigits 2 gives "0a", and longer values are never cut.
std::string Hex(std::uint64_t value, bool upper, int minDigits) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  do {
    out.insert(out.begin(), digits[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  while (static_cast<int>(out.size()) < minDigits) out.insert(out.begin(), '0');
  return out;
}

// The stand-in when no digest can be had: stable per input, never the input.
std::uint32_t HashCode32(std::string_view text) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h;
}

std::uint64_t HashCode64(std::string_view text) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Field order and separators are part of the id: changing either changes the digest, and with it
// the id of a device without an identifier.
std::string DeviceInfoText() {
  using engine::SystemInfo;
  return OrUnknown(SystemInfo::deviceModel()) + "|" + OrUnknown(SystemInfo::operatingSystem()) +
         "|" + OrUnknown(SystemInfo::processorType()) + "|" +
         OrUnknown(SystemInfo::graphicsDeviceName()) + "|" +
         std::to_string(SystemInfo::systemMemorySize()) + "|" +
         std::to_string(SystemInfo::graphicsMemorySize()) + "|" + SystemInfo::platform() + "|" +
         SystemInfo::persistentDataPath();
}

// Local date and time in 100-nanosecond ticks since 0001-01-01.
std::uint64_t LocalTicks() {
  using namespace std::chrono;
  constexpr std::int64_t kEpochOffsetSeconds = 62135596800;  // 0001-01-01 to 1970-01-01
  std::tm local = engine::WallClock::LocalNow();
  auto days = sys_days{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday};
  std::int64_t seconds = days.time_since_epoch().count() * 86400LL + local.tm_hour * 3600LL +
                         local.tm_min * 60LL + local.tm_sec;
  auto sinceEpoch = engine::WallClock::Now().time_since_epoch();
  // The tm holds whole seconds only, so the sub-second part comes from the clock; floor keeps it
  // non-negative before 1970 too.
  auto fraction = duration_cast<nanoseconds>(sinceEpoch - floor<std::chrono::seconds>(sinceEpoch));
  return static_cast<std::uint64_t>(seconds + kEpochOffsetSeconds) * 10'000'000ull +
         static_cast<std::uint64_t>(fraction.count() / 100);
}

std::optional<std::string> IdFromDigest(const std::string& digest) {
  // Turns away the substitute hash code, which has at most 8 digits.
  if (digest.size() < kIdDigits) return std::nullopt;
  return std::string(ManagerUtils::kDeviceIdPrefix) + digest.substr(0, kIdDigits);
}

}  // namespace

std::string ManagerUtils::GenerateUniqueDeviceId() {
  std::string failure;
  try {
    std::string identifier = engine::SystemInfo::deviceUniqueIdentifier();
    if (IsUsableIdentifier(identifier)) {
      // A digest too short here goes on to the last stage, not to the device facts.
      if (auto id = IdFromDigest(ComputeSHA256Hash(identifier))) {
        engine::Log::Info("[ManagerUtils] 使用系统设备ID生成: " + GatewayLog::Mask(*id));
        return *id;
      }
    } else {
      std::string digest = ComputeSHA256Hash(DeviceInfoText());
      if (auto id = IdFromDigest(digest)) {
        engine::Log::Info("[ManagerUtils] 使用备用方案生成设备ID: " + GatewayLog::Mask(*id));
        // The digest would give the id away: only its length shows.
        engine::Log::Info("[ManagerUtils] 设备信息哈希: " + GatewayLog::Mask(digest));
        return *id;
      }
    }
    failure = "设备ID摘要不足16位";
  } catch (const std::exception& e) {
    failure = e.what();
  }
  engine::Log::Warning("[ManagerUtils] 生成设备ID失败，使用最终备用方案: " + failure);
  // Even here the platform's identifier is sent only as a hash of it.
  std::string identifier = engine::SystemInfo::deviceUniqueIdentifier();
  if (IsUsableIdentifier(identifier))
    return std::string(kDeviceIdPrefix) + Hex(HashCode64(identifier), false, kIdDigits);
  return std::string(kDeviceIdPrefix) + "fallback_" + Hex(LocalTicks(), true, 1);
}

std::string ManagerUtils::ComputeSHA256Hash(std::string_view input) {
  auto digest = DigestFails() ? std::nullopt : engine::Sha256::TryDigest(input);
  if (!digest) {
    engine::Log::Warning("[ManagerUtils] SHA256计算失败: EVP_Digest failed");
    return Hex(HashCode32(input), true, 1);
  }
  std::string hex;
  hex.reserve(digest->size() * 2);
  // Two digits per byte keep leading zeros, so 32 bytes give 64 digits.
  for (unsigned char byte : *digest) hex += Hex(byte, false, 2);
  return hex;
}

void ManagerUtils::SimulateDigestFailure(bool fail) { DigestFails() = fail; }

}  // namespace game::net
