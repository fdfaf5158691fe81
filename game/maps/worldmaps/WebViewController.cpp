#include "game/maps/worldmaps/WebViewController.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/maps/worldmaps/WebAddressPolicy.h"

namespace game::maps {

void WebViewController::HandleUrlLoading() {
  std::string url;
  bool fromKey = false;
  if (engine::PlayerPrefs::HasKey(std::string(kUrlKey))) {
    url = engine::PlayerPrefs::GetString(std::string(kUrlKey));
    engine::PlayerPrefs::DeleteKey(std::string(kUrlKey));
    engine::PlayerPrefs::Save();
    fromKey = !url.empty();
  }
  if (url.empty()) url = startUrl;
  // The key is written from a remote table: it passes the same check as the
  // card strip before anything is loaded.
  if (url.empty() || !WebAddressPolicy::IsAllowed(url, "[WebViewController]")) return;
  loadedUrl = url;
  shown = fromKey;
  engine::Log::Info("[WebViewController] load " + url);
}

}  // namespace game::maps
