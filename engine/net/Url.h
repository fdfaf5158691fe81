#pragma once
// An absolute address split into its parts by libcurl's URL parser, the same
// parser the transfers use, so that what we check is what curl will reach.
//
//   auto url = engine::Url::Parse("HTTPS://Api.Example.com/v1?x=1");
//   if (url) Use(url->host, url->Port(), url->path);  // "api.example.com", "443", "/v1"
//   std::string origin = url->Origin();                  // "https://api.example.com:443"
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Url {
  std::string scheme;        // lower case
  std::string host;          // lower case; an IPv6 address keeps its brackets
  std::string port;          // only when written in the address
  std::string path;          // "/" when none is written
  std::string query;         // without the '?'
  bool hasUserInfo = false;  // a user name or password before the host
  std::string withoutQuery;  // the whole address as curl writes it, minus query and fragment

  // Nothing for a relative address, a blank host, spaces, a bad port, ...
  // Schemes curl does not speak parse too.
  static std::optional<Url> Parse(std::string_view text);

  // The written port, else the scheme's own ("443", "80"); empty when neither.
  std::string Port() const;
  // "scheme://host:port" with the port filled in as by Port().
  std::string Origin() const;
  // host, with ":port" when one is written.
  std::string Authority() const;
};

}  // namespace engine
