#pragma once
// Address and header rules that the gateway client and the plain HTTP helper
// share, so both upgrade and redact in exactly the same way.
//
//   std::string url = game::frame::NetText::ForceHttps("HTTP://host/x");  // "https://host/x"
//   bool hide = game::frame::NetText::IsSecretHeader("Set-Cookie");        // true
#include <string>
#include <string_view>

namespace game::frame {

class NetText {
 public:
  // "http://" in any case becomes "https://"; everything else is returned as is.
  static std::string ForceHttps(std::string_view url);
  // Header names holding "token", "cookie" or "authorization" in any case.
  static bool IsSecretHeader(std::string_view name);
};

}  // namespace game::frame
