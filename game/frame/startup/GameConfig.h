#pragma once
// The build's settings asset "GameConfig": when the privacy dialog shows, how
// the update check decides, which store channel the build is for, store links.
//
//   std::optional<game::frame::GameConfig> config = game::frame::GameConfig::Load();
//   if (config && config->forceUpdateMode == game::frame::ForceUpdateMode::Normal) ...
//   std::string store = config->GetStoreUrlByChannelString("default");  // by device brand
//
// The asset is content/GameConfig.json; enumerations are written by name
// ("AlwaysShow") or by their int value. Unknown or ill-typed values log an
// error and keep the default.
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::frame {

enum class PrivacyPopupMode { ReinstallBased = 0, AlwaysShow = 1 };
enum class ForceUpdateMode { Normal = 0, AlwaysForceUpdate = 1, AlwaysRemindUpdate = 2 };
enum class AppChannel { Default = 0, Xiaomi = 1, Honor = 2, Oppo = 3, Vivo = 4 };

struct ChannelStoreLink {
  AppChannel channel = AppChannel::Default;
  std::string storeUrl;
};

class GameConfig {
 public:
  PrivacyPopupMode privacyPopupMode = PrivacyPopupMode::ReinstallBased;
  ForceUpdateMode forceUpdateMode = ForceUpdateMode::Normal;
  AppChannel appChannel = AppChannel::Honor;
  std::vector<ChannelStoreLink> channelStoreLinks;

  // The built-in asset "GameConfig", enabled; nullopt (logged) when missing or broken.
  static std::optional<GameConfig> Load();
  // Reads the asset's fields and enables it.
  static GameConfig FromJson(const nlohmann::json& json);

  // Fills the five default store links when the list is empty.
  void OnEnable();

  // The link of the first entry of that channel; "" when none.
  std::string GetStoreUrlByChannel(AppChannel channel) const;
  // "", "default" or "android" pick the store by device brand.
  std::string GetStoreUrlByChannelString(std::string_view channelString) const;
  static AppChannel GetDeviceBrandChannel();

  static std::string ChannelToString(AppChannel channel);  // lower-cased name
  static std::string_view ChannelName(AppChannel channel);
  static std::string_view ModeName(ForceUpdateMode mode);
  static std::string_view ModeName(PrivacyPopupMode mode);
  // Every store link scheme of the build, such as "market", "mimarket".
  std::vector<std::string> StoreSchemes() const;
};

}  // namespace game::frame
