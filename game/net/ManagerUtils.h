#pragma once
// The device's identity towards the back end, and hex SHA-256 digests. The
// platform's own identifier never leaves here: only digests of it do.
//
//   std::string deviceId = game::net::ManagerUtils::GenerateUniqueDeviceId();  // "nerox_device_…"
//   std::string hex = game::net::ManagerUtils::ComputeSHA256Hash("abc");      // 64 digits
//   pm.StartRoutine(pm.RegisterDevice(deviceId));
#include <string>
#include <string_view>

namespace game::net {

class ManagerUtils {
 public:
  static constexpr std::string_view kDeviceIdPrefix = "nerox_device_";

  // "nerox_device_" + 16 hex digits, the same on every call on one device.
  // Never fails.
  static std::string GenerateUniqueDeviceId();
  // 64 lower-case hex digits of the UTF-8 bytes' digest; when the digest
  // cannot be computed, a short upper-case hex hash code (logged).
  static std::string ComputeSHA256Hash(std::string_view input);

  // Test seam: makes every digest fail until switched off again.
  static void SimulateDigestFailure(bool fail);
};

}  // namespace game::net
