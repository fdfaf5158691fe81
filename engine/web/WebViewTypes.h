#pragma once
// Values that pass between a web view, its backend and the screen using it.
//
//   view->OnMessageReceived.Add([](const engine::WebViewMessage& m) { Use(m.scheme, m.path); });
//   view->Show(false, engine::WebViewTransitionEdge::None, 0.4f);
#include <map>
#include <string>

#include "engine/core/Rect.h"

namespace engine {

// A link of a scheme the view listens to ("app://close?x=1"), handed back.
struct WebViewMessage {
  std::string rawMessage;
  std::string scheme;
  std::string path;
  std::map<std::string, std::string> args;

  // Nothing but the scheme when `raw` has no "scheme:".
  static WebViewMessage Parse(const std::string& raw);
};

enum class WebViewTransitionEdge { None, Top, Left, Bottom, Right };

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

const char* ToString(ScreenOrientation o);

}  // namespace engine
