/*
 * Holds no state and adds no checks of its own: the calls land in the static state of
 * AnalyticsTracker. Initialize therefore has to run before Track, or the event is dropped with a
 * warning.
 */
#pragma once
// The game's face for usage events; forwards to AnalyticsTracker.
//
//   Analytics::Initialize(engine::Settings::GetString("eventLogBase"), uid, appId, version);
//   Analytics::Track("enter_main_scene", std::nullopt, "main_scene");
//   Analytics::SetUid("42");
#include <optional>
#include <string>
#include <string_view>

#include "game/frame/privacy/AnalyticsTracker.h"

namespace game::frame {

class Analytics {
 public:
  using Properties = AnalyticsTracker::Properties;

  static void Initialize(std::string_view baseUrl, AnalyticsTracker::UidProvider uidProvider,
                         std::string_view appId, std::string_view appVersion) {
    AnalyticsTracker::Initialize(baseUrl, std::move(uidProvider), appId, appVersion);
  }
  static void Track(std::string_view eventName, const std::optional<Properties>& properties = {},
                    std::string_view scene = {}) {
    AnalyticsTracker::Track(eventName, properties, scene);
  }
  // An absent or empty uid removes the override, so events take their uid from the provider given
  // to Initialize again.
  static void SetUid(std::optional<std::string> uid) { AnalyticsTracker::SetUid(std::move(uid)); }
};

}  // namespace game::frame
