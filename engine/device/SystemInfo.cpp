/*
 * Reports device facts by asking Settings first and then using a fixed default or the Linux host,
 * through uname, /proc/cpuinfo and sysconf. Nothing is cached, so an overlay or Set value shows on
 * the next call. The one piece of state here is the reachability override, which wins over the
 * setting while it holds a value.
 */
#include "engine/device/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/device/Settings.h"

namespace engine {
namespace {

std::optional<NetworkReachability>& ReachabilityOverride() {
  static std::optional<NetworkReachability> value;
  return value;
}

std::string HostOperatingSystem() {
  utsname u{};
  if (uname(&u) != 0) return "Linux";
  return std::string(u.sysname) + " " + u.release;
}

std::string HostProcessor() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line)) {
    // Matches only at the start of the line; the first usable entry answers for all cores.
    if (line.rfind("model name", 0) != 0) continue;
    auto colon = line.find(':');
    // Skips the colon and the blank after it. The size check keeps substr in range when the line
    // ends at the colon; the machine name from uname is then the last resort.
    if (colon != std::string::npos && colon + 2 <= line.size()) return line.substr(colon + 2);
  }
  utsname u{};
  return uname(&u) == 0 ? u.machine : "unknown";
}

int HostMemoryMegabytes() {
  long pages = sysconf(_SC_PHYS_PAGES);
  long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  // Widened before multiplying, since the byte count can exceed a 32-bit long: 4194304 pages of
  // 4096 bytes are 17179869184 bytes, giving 16384.
  return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
}

// A missing object, a missing member and a member that is not a string all give "", without a log
// line.
std::string Member(std::string_view objectKey, std::string_view name) {
  nlohmann::json object = Settings::Get(objectKey);
  if (!object.is_object()) return {};
  auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

}  // namespace

std::string SystemInfo::deviceUniqueIdentifier() {
  std::string id = Settings::GetString("deviceId");
  return id.empty() ? "n/a" : id;
}

std::string SystemInfo::deviceModel() { return Settings::GetString("deviceModel", "Linux PC"); }
std::string SystemInfo::deviceName() { return Settings::GetString("deviceName", "Player"); }

std::string SystemInfo::operatingSystem() {
  std::string os = Settings::GetString("operatingSystem");
  // An empty setting counts as unset, so the host is asked.
  return os.empty() ? HostOperatingSystem() : os;
}

std::string SystemInfo::processorType() {
  std::string cpu = Settings::GetString("processorType");
  return cpu.empty() ? HostProcessor() : cpu;
}

int SystemInfo::processorCount() {
  // A setting of 0, or one of the wrong type, still reports 1.
  if (Settings::Has("processorCount")) return std::max(1, Settings::GetInt("processorCount"));
  // hardware_concurrency may return 0 when the count is unknown.
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int SystemInfo::systemMemorySize() {
  // The host is asked only when the key is absent; a value of the wrong type gives 0.
  return Settings::Has("systemMemorySize") ? Settings::GetInt("systemMemorySize")
                                           : HostMemoryMegabytes();
}

// Headless builds have no graphics device unless the settings describe one.
std::string SystemInfo::graphicsDeviceName() { return Settings::GetString("graphicsDeviceName"); }
int SystemInfo::graphicsMemorySize() { return Settings::GetInt("graphicsMemorySize", 0); }

std::string SystemInfo::platform() { return Settings::GetString("platform", "Android"); }

std::string SystemInfo::persistentDataPath() {
  std::string dir = Settings::GetString("dataDir");
  if (!dir.empty()) return dir;
  std::string app = identifier();
  // Only an absolute path is accepted, which also rules out an empty variable; otherwise HOME is
  // tried, then /tmp. The path is only composed here, not created.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/')
    return std::string(xdg) + "/" + app;
  if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/')
    return std::string(home) + "/.local/share/" + app;
  return "/tmp/" + app;
}

std::string SystemInfo::identifier() {
  return Settings::GetString("appIdentifier", "com.example.game");
}

std::string SystemInfo::version() { return Settings::GetString("appVersion", "1.0"); }

NetworkReachability SystemInfo::internetReachability() {
  if (auto forced = ReachabilityOverride()) return *forced;
  std::string name = Settings::GetString("internetReachability", "ReachableViaLocalAreaNetwork");
  if (name == "NotReachable") return NetworkReachability::NotReachable;
  if (name == "ReachableViaCarrierDataNetwork")
    return NetworkReachability::ReachableViaCarrierDataNetwork;
  // The default and unknown names both end as local area network; only an unknown one is logged.
  if (name != "ReachableViaLocalAreaNetwork")
    Log::Error("[SystemInfo] Unknown internetReachability \"" + name + "\"");
  return NetworkReachability::ReachableViaLocalAreaNetwork;
}

void SystemInfo::SetInternetReachability(std::optional<NetworkReachability> reachability) {
  ReachabilityOverride() = reachability;
}

std::string SystemInfo::BuildProperty(std::string_view name) {
  std::string value = Member("androidBuild", name);
  // A property set to "" also reads as "unknown".
  return value.empty() ? "unknown" : value;
}

std::string SystemInfo::PackageMetadata(std::string_view name) {
  return Member("packageMetadata", name);
}

}  // namespace engine
