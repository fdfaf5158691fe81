/*
 * Turns a named event into a GET address and sends it, with retries. Initialize stores the base
 * address, uid provider, app facts and a new session id in static fields; Track then checks that
 * state, the user's consent and the event's switches, builds the query and starts a routine on a
 * sender object. The switches come from the EventLog table, are read when first needed and stay
 * until Reset. Callers get no result: failures show only in the log.
 */
#include "game/frame/privacy/AnalyticsTracker.h"

#include <cstdio>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/device/SystemInfo.h"
#include "engine/net/WebRequest.h"
#include "engine/util/Guid.h"
#include "engine/util/PercentEncoding.h"
#include "engine/util/WallClock.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/privacy/PrivacyConsentManager.h"
#include "game/frame/configs/EventLog.h"

namespace game::frame {
namespace {

constexpr std::string_view kFallbackEnding = "（将按默认策略启用并上报 UA/app/os）";

std::string NetworkKind() {
  switch (engine::SystemInfo::internetReachability()) {
    case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
      return "wifi";
    case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
      return "cellular";
    // Any other state, including one the engine cannot name, is reported as offline.
    default:
      return "offline";
  }
}

void AddPair(std::string& query, std::string_view key, std::string_view value) {
  if (!query.empty()) query += '&';
  // Both sides are encoded, so an '&' or '=' inside a value cannot split the query.
  query += engine::PercentEncoding::Encode(key);
  query += '=';
  query += engine::PercentEncoding::Encode(value);
}

void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\b':
        out += "\\b";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
}

bool StartsWithHttp(std::string_view url) {
  return engine::Strings::StartsWithIgnoreCase(url, "http://");
}

}  // namespace

void AnalyticsTracker::Initialize(std::string_view baseUrl, UidProvider uidProvider,
                                  std::string_view appId, std::string_view appVersion) {
  // A repeated call is ignored together with its arguments; only Reset makes a new set-up
  // possible.
  if (s_initialized) return;
  s_initialized = true;
  // Track appends "/log/track?", so a trailing slash would otherwise be doubled.
  s_baseUrl = engine::Strings::TrimEnd(baseUrl, '/');
  s_uidProvider = uidProvider ? std::move(uidProvider)
                              : UidProvider([] { return std::optional<std::string>("0"); });
  s_appId = std::string(appId);
  s_appVersion = std::string(appVersion);
  s_sessionId = engine::Guid::NewGuid();
  // Creates the sender object now; Track calls Sender again, in case the object has gone by then.
  Sender();
  engine::Log::Info("[Analytics] Initialize done. baseUrl=" + s_baseUrl + ", app=" + s_appId +
                    ", ver=" + s_appVersion + ", sid=" + s_sessionId);
  // Starts loading the table early, since FillSwitches reads it without waiting. A failure is only
  // logged, so it does not stop the caller's start-up.
  try {
    ConfigManager::Instance().GetOrLoadConfigAsync<Configs::EventLog>(
        [](std::shared_ptr<const Configs::EventLog>) {
          engine::Log::Info("[Analytics] EventLog 配置预加载完成");
        },
        [](const std::string& error) {
          engine::Log::Warning("[Analytics] EventLog 配置预加载失败: " + error +
                               std::string(kFallbackEnding));
        });
  } catch (const std::exception& e) {
    engine::Log::Warning("[Analytics] 预加载 EventLog 配置异常: " + std::string(e.what()) +
                         std::string(kFallbackEnding));
  }
}

// Puts the fields back to their state before Initialize, the uid override and the cached switches
// included. Only the reference to the sender is dropped here.
void AnalyticsTracker::Reset() {
  s_baseUrl.clear();
  s_appId.clear();
  s_appVersion.clear();
  s_uidProvider = {};
  s_overrideUid.reset();
  s_sessionId.clear();
  s_initialized = false;
  s_sender = {};
  s_eventSwitches.reset();
}

void AnalyticsTracker::SetUid(std::optional<std::string> uid) {
  // An empty uid counts as none. The override may be set before Initialize, which leaves it alone.
  if (uid && uid->empty()) uid.reset();
  s_overrideUid = std::move(uid);
  engine::Log::Info("[Analytics] SetUid uid=" + s_overrideUid.value_or("0"));
}

void AnalyticsTracker::Track(std::string_view eventName,
                             const std::optional<Properties>& properties, std::string_view scene) {
  if (!s_initialized) {
    engine::Log::Warning("[Analytics] 尚未 Initialize，已忽略本次 Track");
    return;
  }
  if (s_baseUrl.empty()) {
    engine::Log::Warning("[Analytics] baseUrl 为空，已忽略本次 Track");
    return;
  }
  if (eventName.empty()) {
    engine::Log::Warning("[Analytics] eventName 为空，已忽略本次 Track");
    return;
  }
  const std::string name(eventName);
  // Every event carries device facts, so none leaves before consent.
  if (!PrivacyConsentManager::CanCollectDeviceInfo()) {
    engine::Log::Warning("[Analytics] 用户尚未同意隐私政策，已丢弃事件 " + name);
    return;
  }
  // Looked up only after the consent check, so events dropped for lack of consent do not trigger
  // the reading of the table.
  const Switches switches = SwitchesFor(name);
  if (!switches.enabled) {
    engine::Log::Info("[Analytics] 事件 " + name + " 已在配置表中禁用，跳过打点");
    return;
  }

  std::string query;
  AddPair(query, "ts", std::to_string(engine::WallClock::UtcNowSeconds()));
  AddPair(query, "uid", CurrentUid());
  AddPair(query, "sid", s_sessionId);
  AddPair(query, "event", name);
  AddPair(query, "ver", s_appVersion);
  // A switch that is off removes the whole pair, whereas use_ua below is sent either way as 1 or
  // 0.
  if (switches.useApp) AddPair(query, "app", s_appId);
  AddPair(query, "dm", engine::SystemInfo::deviceModel());
  if (switches.useOs) AddPair(query, "os", engine::SystemInfo::operatingSystem());
  AddPair(query, "net", NetworkKind());
  AddPair(query, "use_ua", switches.useUa ? "1" : "0");
  if (!scene.empty()) AddPair(query, "scene", scene);

  std::string url = s_baseUrl + "/log/track?" + query;
  if (properties) {
    std::string json = PropertiesToJson(*properties);
    // Added last, so that shortening the address costs only the extra part and never the fields
    // above.
    if (!json.empty()) url = AppendExtra(url, engine::PercentEncoding::Encode(json));
  }

  // The address begins with the base address, so this tests the configured scheme. A plain http
  // address is not upgraded here; the event is dropped.
  if (StartsWithHttp(url)) {
    engine::Log::Warning(
        "[Analytics] 检测到使用非安全的 http，部分平台会被系统拦截。已跳过发送，事件=" + name +
        ", url=" + url);
    return;
  }
  if (s_enableLog)
    engine::Log::Info("[Analytics] Track event=" + name +
                      ", urlLen=" + std::to_string(engine::Strings::Utf16Length(url)) +
                      ", scene=" + std::string(scene));
  // Without a current engine there is no sender, and the event is dropped silently.
  if (auto* sender = Sender()) sender->StartRoutine(sender->Send(std::move(url)));
}

std::string AnalyticsTracker::PropertiesToJson(const Properties& properties) {
  std::string json = "{";
  bool first = true;
  for (const auto& [key, value] : properties) {
    if (!first) json += ',';
    first = false;
    json += '"';
    AppendEscaped(json, key);
    json += "\":\"";
    AppendEscaped(json, value);
    json += '"';
  }
  // An empty map gives "{}".
  json += '}';
  return json;
}

std::string AnalyticsTracker::AppendExtra(const std::string& address,
                                          const std::string& encodedExtra) {
  constexpr std::string_view kExtra = "&extra=";
  // The address is measured in UTF-16 units. The encoded extra is plain ASCII, so its byte count
  // is the same measure.
  const auto addressLength = static_cast<std::size_t>(engine::Strings::Utf16Length(address));
  if (addressLength + kExtra.size() + encodedExtra.size() <= MaxUrlLength)
    return address + std::string(kExtra) + encodedExtra;
  // Guards the unsigned subtraction below, which would wrap round to a huge number.
  if (addressLength + kExtra.size() >= MaxUrlLength) return address;
  std::size_t room = MaxUrlLength - (addressLength + kExtra.size());
  // A cut inside "%XX" would leave an escape the server cannot decode.
  for (std::size_t back = 1; back <= 2 && back <= room; ++back)
    if (encodedExtra[room - back] == '%') {
      // For "ab%E9%A6" with room for 4, the cut would leave "ab%E"; the '%' is found two back, so
      // "ab" remains. With room for 5, "ab%E9" is complete and stays.
      room -= back;
      break;
    }
  // Nothing is left of the extra, so its key is left out as well.
  if (room == 0) return address;
  return address + std::string(kExtra) + encodedExtra.substr(0, room);
}

AnalyticsTracker::Switches AnalyticsTracker::SwitchesFor(const std::string& eventName) {
  if (!s_eventSwitches) FillSwitches();
  auto it = s_eventSwitches->find(eventName);
  // An event that the table does not list gets default-constructed switches.
  return it == s_eventSwitches->end() ? Switches{} : it->second;
}

void AnalyticsTracker::FillSwitches() {
  // Created before the table is read, so SwitchesFor can search the map even when the table is
  // missing or reading it throws.
  s_eventSwitches.emplace();
  try {
    auto table = ConfigManager::Instance().Get<Configs::EventLog>();
    if (!table) {
      engine::Log::Warning(
          "[Analytics] 事件打点配置表未加载或为空，所有事件默认启用并记录 UA/app/os");
      return;
    }
    for (const auto& row : table->mDataMap.values()) {
      // Rows without a name are skipped, and a later row with the same name replaces the earlier
      // one. Only the value 1 turns a switch on.
      if (row.event_name.empty()) continue;
      (*s_eventSwitches)[row.event_name] = {row.enabled == 1, row.use_ua == 1, row.use_app == 1,
                                            row.use_os == 1};
    }
    engine::Log::Info("[Analytics] 已加载事件打点配置，共 " +
                      std::to_string(s_eventSwitches->size()) + " 个事件配置");
  } catch (const std::exception& e) {
    engine::Log::Warning("[Analytics] 加载事件打点配置表失败: " + std::string(e.what()) +
                         "，所有事件默认启用并记录 UA/app/os");
  }
}

std::string AnalyticsTracker::CurrentUid() {
  // The override wins over the provider. The provider is asked anew for each event, so a changed
  // uid shows up in the next one; no answer becomes "0".
  if (s_overrideUid) return *s_overrideUid;
  if (s_uidProvider) return s_uidProvider().value_or("0");
  return "0";
}

AnalyticsTracker::AnalyticsSender* AnalyticsTracker::Sender() {
  if (auto* sender = s_sender.Get()) return sender;
  // The engine that held the last sender has gone; this one gets its own.
  if (!engine::Engine::HasCurrent()) return nullptr;
  auto* obj = engine::GameObject::Create("~AnalyticsTracker");
  // Keeps the object through scene changes, so routines waiting for a retry are not lost with a
  // scene.
  engine::DontDestroyOnLoad(obj);
  auto* sender = obj->AddComponent<AnalyticsSender>();
  s_sender = sender;
  return sender;
}

engine::Routine AnalyticsTracker::AnalyticsSender::Send(std::string url) {
  // The first try is attempt 0, so up to MaxRetry + 1 requests go out. The address is built once,
  // so a retry repeats the original timestamp.
  for (int attempt = 0;; ++attempt) {
    auto request = engine::WebRequest::Get(url);
    request->SetTimeout(RequestTimeoutSeconds)->SetHttpsOnly(true);
    request->Send();
    co_await *request;
    const long code = request->responseCode();
    // Only a 2xx status counts as delivered; a completed answer with another status is retried.
    if (request->result() == engine::WebRequest::Result::Success && code >= 200 && code <= 299) {
      engine::Log::Info("[Analytics] send ok, code=" + std::to_string(code));
      co_return;
    }
    engine::Log::Warning("[Analytics] send failed, code=" + std::to_string(code) +
                         ", error=" + engine::Strings::Trim(request->error()));
    // Lets go of the finished request before the wait instead of holding it through the pause.
    request.reset();
    if (attempt > MaxRetry - 1) co_return;
    // Half a second after the first failure, then one second after each later one.
    const double wait = attempt == 0 ? 0.5 : 1.0;
    co_await engine::WaitForSeconds{wait};
  }
}

}  // namespace game::frame
