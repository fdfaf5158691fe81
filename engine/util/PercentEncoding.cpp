/*
 * Wraps libcurl's escaping for std::string and adds the form variant that writes a space as a
 * plus. Escape and Unescape log a failure and return an empty string.
 */
#include "engine/util/PercentEncoding.h"

#include <curl/curl.h>

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine {
namespace {

// libcurl's escape functions take no handle since 7.82 and follow RFC 3986
// exactly, so they are used rather than a table of our own.
std::string Escape(std::string_view text) {
  // libcurl takes length 0 to mean "call strlen", which a view without a terminator cannot allow.
  if (text.empty()) return {};
  if (text.size() > INT_MAX) {
    Log::Error("[PercentEncoding] Text too long to encode");
    return {};
  }
  char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  if (escaped == nullptr) {
    Log::Error("[PercentEncoding] curl_easy_escape failed");
    return {};
  }
  std::string out(escaped);
  curl_free(escaped);
  return out;
}

std::string Unescape(std::string_view text) {
  if (text.empty()) return {};
  if (text.size() > INT_MAX) {
    Log::Error("[PercentEncoding] Text too long to decode");
    return {};
  }
  int length = 0;
  char* raw = curl_easy_unescape(nullptr, text.data(), static_cast<int>(text.size()), &length);
  if (raw == nullptr) {
    Log::Error("[PercentEncoding] curl_easy_unescape failed");
    return {};
  }
  // Built from the reported length because decoded text may hold a NUL: "a%00b" gives three bytes.
  std::string out(raw, static_cast<std::size_t>(length));
  curl_free(raw);
  return out;
}

}  // namespace

std::string PercentEncoding::Encode(std::string_view text) { return Escape(text); }

std::string PercentEncoding::EncodeForm(std::string_view text) {
  // A literal percent sign is already %25 here, so each %20 stands for a real space.
  return Strings::Replace(Escape(text), "%20", "+");
}

std::string PercentEncoding::Decode(std::string_view text) { return Unescape(text); }

std::string PercentEncoding::DecodeForm(std::string_view text) {
  std::string plus(text);
  // Must come before unescaping, so that "a+b%2Bc" becomes "a b+c" and the decoded plus survives.
  for (char& c : plus)
    if (c == '+') c = ' ';
  return Unescape(plus);
}

}  // namespace engine
