/*
 * Turns the settings asset into a GameConfig and answers store-link questions from it. Load
 * fetches the JSON and hands it to FromJson, which reads the fields over the class defaults and
 * then calls OnEnable to supply links if none were listed. The lookups afterwards walk that one
 * list in order. Channel text goes either straight to a channel or, for the generic words, through
 * the device's brand first.
 */
#include "game/frame/startup/GameConfig.h"

#include <nlohmann/json.hpp>

#include <array>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/device/SystemInfo.h"

namespace game::frame {
namespace {

// The position of a name is the int value of its AppChannel, since ReadEnum casts the index and
// ChannelName indexes by the value. A new channel has to be added at the same place in both.
constexpr std::array<std::string_view, 5> kChannelNames = {"Default", "Xiaomi", "Honor", "Oppo",
                                                           "Vivo"};
constexpr std::array<std::string_view, 3> kForceModeNames = {"Normal", "AlwaysForceUpdate",
                                                             "AlwaysRemindUpdate"};
constexpr std::array<std::string_view, 2> kPrivacyModeNames = {"ReinstallBased", "AlwaysShow"};

// An enumeration field by name or int value; the default stays on anything else.
template <class E, std::size_t N>
void ReadEnum(const nlohmann::json& json, const char* field,
              const std::array<std::string_view, N>& names, E& out) {
  auto it = json.find(field);
  // A missing or null field is normal and keeps the default without a log line.
  if (it == json.end() || it->is_null()) return;
  if (it->is_number_integer()) {
    auto v = it->get<long long>();
    // The bound is checked before the cast, so no value without a name gets in: forceUpdateMode 2
    // is AlwaysRemindUpdate, while 3 falls through to the error.
    if (v >= 0 && v < static_cast<long long>(N)) {
      out = static_cast<E>(v);
      return;
    }
  } else if (it->is_string()) {
    auto text = it->get<std::string>();
    for (std::size_t i = 0; i < N; ++i) {
      // The comparison is exact, case included: "Vivo" matches and "vivo" does not.
      if (names[i] == text) {
        out = static_cast<E>(i);
        return;
      }
    }
  }
  // Reached by a wrong type, an int out of range or an unknown name, with `out` untouched: "Nokia"
  // as appChannel leaves Honor.
  engine::Log::Error(std::string("[GameConfig] 无效的配置值: ") + field + " = " + it->dump());
}

bool ContainsAny(const std::string& a, const std::string& b,
                 std::initializer_list<std::string_view> words) {
  for (auto w : words)
    if (a.find(w) != std::string::npos || b.find(w) != std::string::npos) return true;
  return false;
}

}  // namespace

std::optional<GameConfig> GameConfig::Load() {
  auto json = engine::Resources::LoadJson("GameConfig");
  // A root that is not an object fails here, while FromJson given the same value returns a config
  // of defaults.
  if (!json || !json->is_object()) {
    engine::Log::Error("[GameConfig] 无法加载配置资源 GameConfig");
    return std::nullopt;
  }
  return FromJson(*json);
}

GameConfig GameConfig::FromJson(const nlohmann::json& json) {
  GameConfig config;
  if (json.is_object()) {
    ReadEnum(json, "privacyPopupMode", kPrivacyModeNames, config.privacyPopupMode);
    ReadEnum(json, "forceUpdateMode", kForceModeNames, config.forceUpdateMode);
    ReadEnum(json, "appChannel", kChannelNames, config.appChannel);
    auto links = json.find("channelStoreLinks");
    if (links != json.end() && links->is_array()) {
      for (const auto& item : *links) {
        // One entry that is not an object is passed over without losing the others.
        if (!item.is_object()) continue;
        ChannelStoreLink link;
        // An entry with no readable channel stays under Default, and one with no text url is still
        // added with an empty link.
        ReadEnum(item, "channel", kChannelNames, link.channel);
        auto url = item.find("storeUrl");
        if (url != item.end() && url->is_string()) link.storeUrl = url->get<std::string>();
        config.channelStoreLinks.push_back(std::move(link));
      }
    }
  }
  // Runs last because it looks at whether the asset listed any links.
  config.OnEnable();
  return config;
}

void GameConfig::OnEnable() {
  // One listed entry is enough to keep all five defaults out, so a channel the asset leaves out
  // then has no link.
  if (!channelStoreLinks.empty()) return;
  const std::string appId = engine::SystemInfo::identifier();
  // The app identifier is read at this moment and becomes part of the text; a later change of it
  // does not reach these links.
  channelStoreLinks = {
      {AppChannel::Default, "market://details?id=" + appId},
      {AppChannel::Xiaomi, "mimarket://details?id=" + appId},
      {AppChannel::Honor, "appmarket://details?id=" + appId},
      {AppChannel::Oppo, "oppomarket://details?packagename=" + appId},
      {AppChannel::Vivo, "vivomarket://details?id=" + appId},
  };
}

std::string GameConfig::GetStoreUrlByChannel(AppChannel channel) const {
  for (const auto& link : channelStoreLinks)
    if (link.channel == channel) return link.storeUrl;
  return {};
}

std::string GameConfig::GetStoreUrlByChannelString(std::string_view channelString) const {
  const std::string lower = engine::Strings::ToLowerInvariant(channelString);
  // Text that names no particular store defers to the device: "Android" on a Redmi phone becomes
  // Xiaomi and gives the mimarket link.
  if (lower.empty() || lower == "default" || lower == "android") {
    AppChannel brand = GetDeviceBrandChannel();
    if (brand == AppChannel::Default) return GetStoreUrlByChannel(AppChannel::Default);
    engine::Log::Info("[GameConfig] 渠道为通用渠道(" + std::string(channelString) +
                      ")，自动识别设备品牌并匹配商店: " + std::string(ChannelName(brand)));
    return GetStoreUrlByChannel(brand);
  }
  // Other text that matches no name below keeps Default and does not ask for the brand, so
  // "huawei" gets the Default link.
  AppChannel channel = AppChannel::Default;
  if (lower == "xiaomi" || lower == "mi")
    channel = AppChannel::Xiaomi;
  else if (lower == "honor")
    channel = AppChannel::Honor;
  else if (lower == "oppo")
    channel = AppChannel::Oppo;
  else if (lower == "vivo")
    channel = AppChannel::Vivo;
  return GetStoreUrlByChannel(channel);
}

AppChannel GameConfig::GetDeviceBrandChannel() {
  const std::string manufacturer =
      engine::Strings::ToLowerInvariant(engine::SystemInfo::BuildProperty("MANUFACTURER"));
  const std::string brand =
      engine::Strings::ToLowerInvariant(engine::SystemInfo::BuildProperty("BRAND"));
  engine::Log::Info("[GameConfig] 检测到设备品牌: manufacturer=" + manufacturer +
                    ", brand=" + brand);
  // A word found anywhere in either lower-cased property counts, and the first matching group
  // wins. "HUAWEI" with "nova" misses three groups and ends as Honor.
  if (ContainsAny(manufacturer, brand, {"xiaomi", "redmi"})) return AppChannel::Xiaomi;
  if (ContainsAny(manufacturer, brand, {"oppo", "oneplus", "realme"})) return AppChannel::Oppo;
  if (ContainsAny(manufacturer, brand, {"vivo", "iqoo"})) return AppChannel::Vivo;
  if (ContainsAny(manufacturer, brand, {"honor", "huawei"})) return AppChannel::Honor;
  return AppChannel::Default;
}

std::string_view GameConfig::ChannelName(AppChannel channel) {
  auto i = static_cast<std::size_t>(channel);
  // Keeps a value cast from a stray int from reading past the table; a negative one turns into a
  // huge index and also gives "Default".
  return i < kChannelNames.size() ? kChannelNames[i] : "Default";
}

std::string GameConfig::ChannelToString(AppChannel channel) {
  return engine::Strings::ToLowerInvariant(ChannelName(channel));
}

std::string_view GameConfig::ModeName(ForceUpdateMode mode) {
  auto i = static_cast<std::size_t>(mode);
  return i < kForceModeNames.size() ? kForceModeNames[i] : "Normal";
}

std::string_view GameConfig::ModeName(PrivacyPopupMode mode) {
  auto i = static_cast<std::size_t>(mode);
  return i < kPrivacyModeNames.size() ? kPrivacyModeNames[i] : "ReinstallBased";
}

// Collects schemes in the order of the links, each once. The five default links give market,
// mimarket, appmarket, oppomarket and vivomarket.
std::vector<std::string> GameConfig::StoreSchemes() const {
  std::vector<std::string> schemes;
  for (const auto& link : channelStoreLinks) {
    auto colon = link.storeUrl.find("://");
    // Skips links with no "://" and those with nothing before it.
    if (colon == std::string::npos || colon == 0) continue;
    std::string scheme = engine::Strings::ToLowerInvariant(link.storeUrl.substr(0, colon));
    // Web links name no store app, so their schemes are left out.
    if (scheme == "http" || scheme == "https") continue;
    bool seen = false;
    for (const auto& s : schemes) seen = seen || s == scheme;
    if (!seen) schemes.push_back(std::move(scheme));
  }
  return schemes;
}

}  // namespace game::frame
