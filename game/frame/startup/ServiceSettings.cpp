/*
 * Decides from the settings which optional services are on and logs those that are off. A table
 * describes each service, and the log walks it when the launch hook fires, before the first scene.
 */
#include "game/frame/startup/ServiceSettings.h"

#include <initializer_list>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/Settings.h"

namespace game::frame {
namespace {

struct Service {
  std::string_view name;
  std::string_view setting;
  std::string_view variable;
  std::string_view fallback;  // a second setting that also turns it on, or empty
};

// The fallback column has to agree with the code that picks the address: the update check lists
// apiRoot because UpdateConfigBase falls back to it.
constexpr Service kServices[] = {
    {"device login and progress sync", "apiRoot", "GAME_API_ROOT", ""},
    {"update check", "updateConfigBase", "GAME_UPDATE_CONFIG_BASE", "apiRoot"},
    {"event log", "eventLogBase", "GAME_EVENT_LOG_BASE", "apiRoot"},
    {"connectivity probe", "probeUrl", "GAME_PROBE_URL", ""},
    {"remote content", "remoteContentBase", "GAME_REMOTE_CONTENT_BASE", ""},
    {"web pages", "webBase", "GAME_WEB_BASE", ""},
    {"date service", "datePageUrl", "GAME_DATE_PAGE_URL", ""},
    {"e-mail sign-up", "signupUrl", "GAME_SIGNUP_URL", ""},
};

// An empty key counts as not set, which lets rows without a fallback go through the same test.
bool Set(std::string_view key) {
  return !key.empty() && !engine::Settings::GetString(std::string(key)).empty();
}

}  // namespace

std::string ServiceSettings::UpdateConfigBase() {
  // Order is priority: the service's own address wins, and apiRoot serves only when that one is
  // empty.
  for (const char* key : {"updateConfigBase", "apiRoot"})
    if (std::string base = engine::Settings::GetString(key); !base.empty()) return base;
  return {};
}

bool ServiceSettings::GatewayOn() { return Set("apiRoot"); }

void ServiceSettings::LogDisabledServices() {
  for (const Service& s : kServices) {
    if (Set(s.setting) || Set(s.fallback)) continue;
    engine::Log::Info("[Services] " + std::string(s.name) + ": off; set \"" +
                      std::string(s.setting) + "\" (" + std::string(s.variable) +
                      ") to turn it on");
  }
}

// Has to be called before the first scene starts, or the hook misses its launch point.
void ServiceSettings::RegisterLaunchHook() {
  engine::Engine::Current().AddLaunchHook(engine::LaunchPoint::BeforeFirstScene,
                                          &ServiceSettings::LogDisabledServices);
}

}  // namespace game::frame
