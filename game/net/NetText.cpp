/*
 * Text checks that ignore letter case, used to turn http URLs into https and to pick out headers
 * that carry secrets.
 */
#include "game/net/NetText.h"

#include "engine/core/Strings.h"

namespace game::net {

// The prefix must already be lower case, as only the text is lowered; a shorter text never
// matches.
bool NetText::StartsWithNoCase(std::string_view text, std::string_view lowerPrefix) {
  return text.size() >= lowerPrefix.size() &&
         engine::Strings::ToLowerInvariant(text.substr(0, lowerPrefix.size())) == lowerPrefix;
}

std::string NetText::ForceHttps(std::string_view url) {
  constexpr std::string_view plain = "http://";
  if (!StartsWithNoCase(url, plain)) return std::string(url);
  return "https://" + std::string(url.substr(plain.size()));
}

bool NetText::IsSecretHeader(std::string_view name) {
  const std::string lower = engine::Strings::ToLowerInvariant(name);
  // Matches anywhere in the name, so "Set-Cookie" counts.
  for (std::string_view word : {"token", "cookie", "authorization"})
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

}  // namespace game::net
