#pragma once
// The page the web screen shows in place of the browser's own error text
// ("Error resolving ...") when a page cannot be loaded: a friendly note in
// the chosen language, drawn by the view itself so it needs no network.
//
//   view->LoadHTMLString(OfflinePage::Html(), "");
#include <string>

namespace game::media {

class OfflinePage {
 public:
  static constexpr const char* kTitle = "现在没有网络";
  static constexpr const char* kHint = "请大人帮忙检查一下网络，然后再试一次。";
  // The whole page, its texts in the chosen language.
  static std::string Html();
};

}  // namespace game::media
