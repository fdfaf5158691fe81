#include "engine/net/Url.h"

#include "engine/core/Strings.h"

#include <curl/curl.h>

#include <memory>

namespace engine {
namespace {

struct UrlHandleDeleter {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlHandleDeleter>;

// The part as curl writes it; empty when the address has none.
std::string Part(CURLU* u, CURLUPart part) {
  char* text = nullptr;
  std::string out;
  if (curl_url_get(u, part, &text, 0) == CURLUE_OK && text) out = text;
  curl_free(text);
  return out;
}

bool Has(CURLU* u, CURLUPart part) {
  char* text = nullptr;
  bool found = curl_url_get(u, part, &text, 0) == CURLUE_OK;
  curl_free(text);
  return found;
}

}  // namespace

std::optional<Url> Url::Parse(std::string_view text) {
  UrlHandle u(curl_url());
  if (!u) return std::nullopt;
  const std::string address(text);
  if (curl_url_set(u.get(), CURLUPART_URL, address.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return std::nullopt;
  Url url;
  url.scheme = Strings::ToLowerInvariant(Part(u.get(), CURLUPART_SCHEME));
  url.host = Strings::ToLowerInvariant(Part(u.get(), CURLUPART_HOST));
  if (url.host.empty()) return std::nullopt;
  url.port = Part(u.get(), CURLUPART_PORT);
  url.path = Part(u.get(), CURLUPART_PATH);
  url.query = Part(u.get(), CURLUPART_QUERY);
  url.hasUserInfo = Has(u.get(), CURLUPART_USER) || Has(u.get(), CURLUPART_PASSWORD);
  curl_url_set(u.get(), CURLUPART_QUERY, nullptr, 0);
  curl_url_set(u.get(), CURLUPART_FRAGMENT, nullptr, 0);
  url.withoutQuery = Part(u.get(), CURLUPART_URL);
  return url;
}

std::string Url::Port() const {
  if (!port.empty()) return port;
  if (scheme == "https") return "443";
  if (scheme == "http") return "80";
  return {};
}

std::string Url::Origin() const { return scheme + "://" + host + ":" + Port(); }

std::string Url::Authority() const { return port.empty() ? host : host + ":" + port; }

}  // namespace engine
