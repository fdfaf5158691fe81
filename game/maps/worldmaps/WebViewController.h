#pragma once
// The in-app web page screen, in its least form: when it starts it takes the
// address handed over in "WebViewUrl" (read once, deleted, saved) or falls back
// to its own starting address, and records what it would show.
//
//   PlayerPrefs::SetString("WebViewUrl", url);  SceneManager::LoadScene("WebView");
//   auto* view = Query::FirstComponent<WebViewController>();  view->loadedUrl;  // url
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace game::maps {

class WebViewController : public engine::Behaviour<WebViewController> {
 public:
  static constexpr std::string_view kSceneName = "WebView";
  static constexpr std::string_view kUrlKey = "WebViewUrl";

  std::string startUrl;   // the screen's own starting address
  std::string loadedUrl;  // the address loaded, "" when none
  bool shown = false;     // shown at once (the address came from the key)

  void HandleUrlLoading();
  void Start() override { HandleUrlLoading(); }
};

}  // namespace game::maps
