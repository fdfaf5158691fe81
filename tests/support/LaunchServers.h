#pragma once
// Everything the game's launch talks to, on loopback HTTPS: the gateway with
// its back end, the content host (update configuration with no app update, a
// remote catalogue adding one bundle under the start-up label "Common") and
// the event log with the connectivity probe. One CA bundle trusts all three.
//
//   game::testing::LaunchServers servers(tempDir);
//   servers.ApplySettings();                    // or servers.SettingsOverlay() for a game process
//   ... launch ...
//   EXPECT_EQ(servers.Events("app_start").size(), 1u);
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/LoopbackEventLog.h"
#include "tests/support/LoopbackGateway.h"
#include "tests/support/LoopbackServer.h"

namespace game::testing {

class LaunchServers {
 public:
  static constexpr const char* kBundleText = "Welcome back to the jungle!";
  // The built catalogue's remote base; the update configuration moves it here.
  static constexpr const char* kBuiltRemoteBase = "https://content.invalid/cdn";

  // The CA bundle is written into `folder`.
  explicit LaunchServers(const std::filesystem::path& folder);

  // The settings that point the game at these servers.
  nlohmann::json SettingsOverlay() const;
  void ApplySettings() const;

  // Event requests of that name, in arrival order.
  std::vector<engine::testing::LoopbackServer::Request> Events(const std::string& name) const;
  std::vector<LoopbackGateway::Request> Gateway(api::up_msg::DataCase dataCase) const;
  // Arrival of the first request for `path` on the content host; 0 when none came.
  std::uint64_t ContentArrival(const std::string& path) const;
  // Requests to any server, the connectivity probe aside.
  std::size_t RequestsSoFar() const;

  LoopbackGateway gateway;
  engine::testing::LoopbackServer content;
  engine::testing::LoopbackEventLog events;

 private:
  void ServeContent();
  std::string caBundle_;
};

}  // namespace game::testing
