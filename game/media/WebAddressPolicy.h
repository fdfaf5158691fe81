#pragma once
// Which addresses the game may open (map cards, links, the in-app page and
// every page it navigates to): https only, and only on a host of the
// "allowedWebHosts" setting (a list split by commas or spaces; empty: the
// host of "webBase"). Anything else is refused and logged by host and path.
//
//   if (WebAddressPolicy::IsAllowed(row.url, "[LevelMapController]"))
//     engine::Application::OpenURL(row.url);
#include <string>
#include <string_view>
#include <vector>

namespace game::media {

class WebAddressPolicy {
 public:
  static constexpr std::string_view kHostsSetting = "allowedWebHosts";

  // The hosts in force now, lower case.
  static std::vector<std::string> AllowedHosts();
  // True when `url` may be opened; otherwise a warning starting with `tag`.
  static bool IsAllowed(std::string_view url, std::string_view tag);
  // A card's page: an absolute address as it is, a path ("/h5/songs") on
  // the site of "webBase"; "" for a path while no site is configured.
  static std::string Resolve(std::string_view url);
};

}  // namespace game::media
