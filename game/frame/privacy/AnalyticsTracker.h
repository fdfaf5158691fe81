#pragma once
// The client behind Analytics: builds one HTTPS GET per event from the
// event name, time, user, session, device and network facts, switched per
// event by the EventLog table, and sends it fire-and-forget with two resends.
//
//   AnalyticsTracker::Initialize(base, [] { return std::string("0"); }, appId, version);
//   AnalyticsTracker::Track("app_start");
//   AnalyticsTracker::Track("lesson_end", AnalyticsTracker::Properties{{"stars", "3"}},
//   "MathGame");
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game::frame {

class AnalyticsTracker {
 public:
  // An absent answer is sent as "0", an empty one empty.
  using UidProvider = std::function<std::optional<std::string>()>;
  // Sent in this order.
  using Properties = std::vector<std::pair<std::string, std::string>>;

  static constexpr std::size_t MaxUrlLength = 2000;
  static constexpr double RequestTimeoutSeconds = 5;
  static constexpr int MaxRetry = 2;

  // Once per launch; later calls change nothing.
  static void Initialize(std::string_view baseUrl, UidProvider uidProvider, std::string_view appId,
                         std::string_view appVersion);
  static void Track(std::string_view eventName, const std::optional<Properties>& properties = {},
                    std::string_view scene = {});
  // Empty or absent: the provider is asked again.
  static void SetUid(std::optional<std::string> uid);
  // Back to before Initialize: a new launch in this process starts clean.
  static void Reset();

  // The properties as a compact JSON object, keys and values escaped.
  static std::string PropertiesToJson(const Properties& properties);
  // address + "&extra=" + the longest head of encodedExtra that keeps the
  // whole within MaxUrlLength and ends on a whole percent escape; the
  // address alone when no head fits.
  static std::string AppendExtra(const std::string& address, const std::string& encodedExtra);

  // Runs the send routines; on a hidden object kept across scenes.
  class AnalyticsSender : public engine::Behaviour<AnalyticsSender> {
   public:
    engine::Routine Send(std::string url);
  };

 private:
  struct Switches {
    bool enabled = true, useUa = true, useApp = true, useOs = true;
  };
  static Switches SwitchesFor(const std::string& eventName);
  static void FillSwitches();
  static AnalyticsSender* Sender();
  static std::string CurrentUid();

  inline static std::string s_baseUrl;
  inline static std::string s_appId;
  inline static std::string s_appVersion;
  inline static UidProvider s_uidProvider;
  inline static std::optional<std::string> s_overrideUid;
  inline static std::string s_sessionId;
  inline static bool s_initialized = false;
  inline static engine::Ref<AnalyticsSender> s_sender;
  inline static bool s_enableLog = true;
  inline static std::optional<std::map<std::string, Switches, std::less<>>> s_eventSwitches;
};

}  // namespace game::frame
