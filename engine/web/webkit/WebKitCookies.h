#pragma once
// The web views' cookies in a window: WebKitGTK's own cookie manager (of the
// default web context every view uses). Its calls answer later; each here
// waits for its answer, running GLib's main context, for at most two seconds.
#include <string>

#include "engine/web/WebViewCookies.h"

namespace engine {

class WebKitCookies final : public WebViewCookies {
 public:
  void Clear() override;
  void Set(const std::string& url, const std::string& cookie) override;
  std::string Get(const std::string& url, const std::string& key) override;
};

}  // namespace engine
