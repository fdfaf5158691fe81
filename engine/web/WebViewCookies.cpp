/*
 * Keeps one process-wide cookie store that can be swapped at run time, starting with an in-memory
 * map keyed by host, then name. The scheme and path of an address play no part in a lookup.
 */
#include "engine/web/WebViewCookies.h"

#include "engine/net/Url.h"

namespace engine {
namespace {

std::unique_ptr<WebViewCookies>& Installed() {
  static std::unique_ptr<WebViewCookies> cookies = std::make_unique<MapCookies>();
  return cookies;
}

}  // namespace

WebViewCookies& WebViewCookies::Current() { return *Installed(); }

void WebViewCookies::Install(std::unique_ptr<WebViewCookies> cookies) {
  // The old store is destroyed here, so a reference taken earlier from Current() must not be kept.
  Installed() = cookies ? std::move(cookies) : std::make_unique<MapCookies>();
}

void MapCookies::Set(const std::string& url, const std::string& cookie) {
  auto parsed = Url::Parse(url);
  if (!parsed) return;
  const std::string pair = cookie.substr(0, cookie.find(';'));
  const auto eq = pair.find('=');
  if (eq == std::string::npos) return;
  // Split at the first '=', so "a=b=c" stores "b=c" under "a".
  jar_[parsed->host][pair.substr(0, eq)] = pair.substr(eq + 1);
}

std::string MapCookies::Get(const std::string& url, const std::string& key) {
  auto parsed = Url::Parse(url);
  if (!parsed) return "";
  auto host = jar_.find(parsed->host);
  if (host == jar_.end()) return "";
  auto it = host->second.find(key);
  return it == host->second.end() ? "" : it->second;
}

}  // namespace engine
