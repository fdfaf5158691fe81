/*
 * Swaps a plain http scheme for https and spots header names whose values are to be hidden, both
 * without regard to letter case.
 */
#include "game/frame/http/NetText.h"

#include "engine/core/Strings.h"

namespace game::frame {

std::string NetText::ForceHttps(std::string_view url) {
  constexpr std::string_view plain = "http://";
  if (!engine::Strings::StartsWithIgnoreCase(url, plain)) return std::string(url);
  return "https://" + std::string(url.substr(plain.size()));
}

bool NetText::IsSecretHeader(std::string_view name) {
  const std::string lower = engine::Strings::ToLowerInvariant(name);
  // A substring is enough: "X-Auth-Token" matches through "token".
  for (std::string_view word : {"token", "cookie", "authorization"})
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

}  // namespace game::frame
