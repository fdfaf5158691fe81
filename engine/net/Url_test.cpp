#include "engine/net/Url.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct Case {
  std::string text;
  std::string scheme, host, port, path, query, origin, authority;
  bool userInfo = false;
};

TEST(Url, SplitsAbsoluteAddressesIntoTheirParts) {
  const std::vector<Case> cases = {
      {"https://api.example.com/api/index/gateway", "https", "api.example.com", "",
       "/api/index/gateway", "", "https://api.example.com:443", "api.example.com"},
      {"HTTP://Api.Example.COM:8080/a/b?x=1&y=2#top", "http", "api.example.com", "8080", "/a/b",
       "x=1&y=2", "http://api.example.com:8080", "api.example.com:8080"},
      {"https://127.0.0.1:4443", "https", "127.0.0.1", "4443", "/", "", "https://127.0.0.1:4443",
       "127.0.0.1:4443"},
      {"https://[::1]:9000/x", "https", "[::1]", "9000", "/x", "", "https://[::1]:9000",
       "[::1]:9000"},
      {"http://localhost/", "http", "localhost", "", "/", "", "http://localhost:80", "localhost"},
      {"https://user:secret@host.test/p", "https", "host.test", "", "/p", "",
       "https://host.test:443", "host.test", true},
      {"ftp://files.test/f", "ftp", "files.test", "", "/f", "", "ftp://files.test:", "files.test"},
      {"myapp://thing/open?id=3", "myapp", "thing", "", "/open", "id=3", "myapp://thing:", "thing"},
      // Read as curl reads it, which is where a transfer would go.
      {"https:///path", "https", "path", "", "/", "", "https://path:443", "path"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<engine::Url> url = engine::Url::Parse(c.text);
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme, c.scheme);
    EXPECT_EQ(url->host, c.host);
    EXPECT_EQ(url->port, c.port);
    EXPECT_EQ(url->path, c.path);
    EXPECT_EQ(url->query, c.query);
    EXPECT_EQ(url->Origin(), c.origin);
    EXPECT_EQ(url->Authority(), c.authority);
    EXPECT_EQ(url->hasUserInfo, c.userInfo);
  }
}

TEST(Url, RefusesAddressesCurlWouldNotReach) {
  for (const char* text :
       {"", "not a url", "/relative/path", "api.example.com/x", "https://", "https://bad host/x",
        "https://a\\b/x", "https://host:99999/", "https://host:port/", "https://[::1/x"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(engine::Url::Parse(text));
  }
}

TEST(Url, WithoutQueryDropsQueryAndFragmentButKeepsTheRest) {
  auto url = engine::Url::Parse("https://Host.test:8443/a/b?token=secret#frag");
  ASSERT_TRUE(url);
  EXPECT_EQ(url->withoutQuery.find("secret"), std::string::npos);
  EXPECT_EQ(url->withoutQuery.find("frag"), std::string::npos);
  EXPECT_NE(url->withoutQuery.find(":8443/a/b"), std::string::npos);
}

TEST(Url, AnEmptyUserBeforeTheHostStillCountsAsUserInfo) {
  auto url = engine::Url::Parse("https://@host.test/");
  ASSERT_TRUE(url);
  EXPECT_TRUE(url->hasUserInfo);
}

}  // namespace
