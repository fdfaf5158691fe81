#pragma once
// The cookies every web view shares. Headless they are a map of the model's
// own, by host and name; in a window the browser engine installs its cookie
// store, so what a page sets the game reads and what the game sets a page sends.
//
//   engine::WebViewCookies::Current().Set("https://pages.example.org/", "kid=7; Path=/");
//   std::string kid = engine::WebViewCookies::Current().Get("https://pages.example.org/", "kid");
#include <map>
#include <memory>
#include <string>

namespace engine {

class WebViewCookies {
 public:
  virtual ~WebViewCookies() = default;
  virtual void Clear() = 0;
  // `cookie` as a Set-Cookie header's value: "name=value" and its attributes.
  virtual void Set(const std::string& url, const std::string& cookie) = 0;
  // The value of `key` that a request to `url` would carry; "" when none.
  virtual std::string Get(const std::string& url, const std::string& key) = 0;

  static WebViewCookies& Current();
  // Null: back to the model's map.
  static void Install(std::unique_ptr<WebViewCookies> cookies);
};

// The model's map: one value per host and name, attributes not kept.
class MapCookies final : public WebViewCookies {
 public:
  void Clear() override { jar_.clear(); }
  void Set(const std::string& url, const std::string& cookie) override;
  std::string Get(const std::string& url, const std::string& key) override;

 private:
  std::map<std::string, std::map<std::string, std::string>> jar_;
};

}  // namespace engine
