/*
 * Decides whether a web address may be opened and completes site paths. IsAllowed checks form,
 * scheme, user info and host in that order, reading the hosts afresh from the settings, and logs
 * the first reason to refuse. Resolve only joins strings, so its result still has to pass
 * IsAllowed.
 */
#include "game/media/WebAddressPolicy.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/device/Settings.h"
#include "engine/net/Url.h"
#include "engine/web/WebView.h"

namespace game::media {

std::vector<std::string> WebAddressPolicy::AllowedHosts() {
  std::vector<std::string> hosts;
  std::string current;
  auto flush = [&] {
    if (!current.empty()) hosts.push_back(current);
    current.clear();
  };
  for (char c : engine::Settings::GetString(kHostsSetting)) {
    if (c == ',' || std::isspace(static_cast<unsigned char>(c)))
      flush();
    else
      current += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  // The last entry has no separator after it.
  flush();
  // The webBase host counts only while the list is empty; a filled list has to name it.
  if (hosts.empty())
    if (auto base = engine::Url::Parse(engine::Settings::GetString("webBase")))
      if (!base->host.empty()) hosts.push_back(base->host);
  return hosts;
}

std::string WebAddressPolicy::Resolve(std::string_view url) {
  if (!url.starts_with("/")) return std::string(url);
  std::string base = engine::Settings::GetString("webBase");
  while (base.ends_with("/")) base.pop_back();
  return base.empty() ? std::string() : base + std::string(url);
}

bool WebAddressPolicy::IsAllowed(std::string_view url, std::string_view tag) {
  auto parsed = engine::Url::Parse(url);
  const char* why = nullptr;
  if (!parsed)
    why = "not an absolute address";
  else if (parsed->scheme != "https")
    why = "not https";
  else if (parsed->hasUserInfo)
    why = "carries user info";
  else {
    const auto hosts = AllowedHosts();
    // Whole names are compared, so an entry does not cover its subdomains.
    if (std::find(hosts.begin(), hosts.end(), parsed->host) == hosts.end())
      why = "host not allowed";
  }
  if (!why) return true;
  engine::Log::Warning(std::string(tag) + " refused web address (" + why +
                       "): " + engine::WebView::ForLog(std::string(url)));
  return false;
}

}  // namespace game::media
