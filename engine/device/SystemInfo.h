#pragma once
// What the game reports about the device, from Settings with defaults.
//
//   std::string id = engine::SystemInfo::deviceUniqueIdentifier();   // "n/a" when none
//   std::string brand = engine::SystemInfo::BuildProperty("BRAND");
//   engine::SystemInfo::SetInternetReachability(engine::NetworkReachability::NotReachable);
//
// Settings keys: deviceId, deviceModel, deviceName, operatingSystem,
// processorType, processorCount, systemMemorySize (MB), graphicsDeviceName,
// graphicsMemorySize (MB), platform, dataDir, appIdentifier,
// appVersion, internetReachability (a NetworkReachability name),
// androidBuild {"MANUFACTURER": ..., "BRAND": ...} and packageMetadata
// {"CHANNEL": ...}. Unset machine values come from the host.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};

class SystemInfo {
 public:
  static std::string deviceUniqueIdentifier();
  static std::string deviceModel();
  static std::string deviceName();
  static std::string operatingSystem();
  static std::string processorType();
  static int processorCount();
  static int systemMemorySize();            // MB
  static std::string graphicsDeviceName();  // "" when the device reports none
  static int graphicsMemorySize();          // MB, 0 when unknown
  static std::string platform();            // "Android" unless set
  // dataDir, else $XDG_DATA_HOME/<appIdentifier>, else ~/.local/share/<appIdentifier>.
  static std::string persistentDataPath();
  static std::string identifier();  // appIdentifier
  static std::string version();     // appVersion

  static NetworkReachability internetReachability();
  // Tests and the offline switch; nullopt goes back to the setting.
  static void SetInternetReachability(std::optional<NetworkReachability> reachability);

  // android.os.Build fields such as "MANUFACTURER" and "BRAND"; "unknown"
  // when not set, as Android reports it.
  static std::string BuildProperty(std::string_view name);
  // The package's meta-data, such as "CHANNEL"; "" when not set.
  static std::string PackageMetadata(std::string_view name);
};

}  // namespace engine
