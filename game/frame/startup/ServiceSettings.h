#pragma once
// Servers are optional: a service whose address setting is empty is off, and
// the game plays without it. The shipped settings name no server at all.
//
//   if (!ServiceSettings::GatewayOn()) return;       // no login, progress stays queued
//   std::string base = ServiceSettings::UpdateConfigBase();  // "" when the check is off
//   ServiceSettings::LogDisabledServices();          // once, before the first scene
#include <string>

namespace game::frame {

class ServiceSettings {
 public:
  // "updateConfigBase", else "apiRoot"; empty when neither is set.
  static std::string UpdateConfigBase();
  // "apiRoot": device registration, login and progress sync.
  static bool GatewayOn();

  // One information line for each service that is off, naming the setting
  // and the environment variable that turn it on.
  static void LogDisabledServices();
  static void RegisterLaunchHook();
};

}  // namespace game::frame
