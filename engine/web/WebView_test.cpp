// The web view's own rules, under any screen: what a log may show of an
// address, what a listened link becomes, and the default address check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/web/HeadlessWebView.h"
#include "engine/web/WebView.h"

namespace engine {
namespace {

TEST(WebViewForLog, ShowsHostAndPathOnly) {
  struct Case {
    const char* url;
    const char* shown;
  };
  for (Case c :
       {Case{"https://Pages.example.org/h5/a?token=abc#frag", "https://pages.example.org/h5/a"},
        Case{"https://example.org:8443/", "https://example.org:8443/"},
        Case{"javascript:alert(document.cookie)", "javascript:(not shown)"},
        Case{"data:text/html,<script>x</script>", "data:(not shown)"}, Case{"", "(no address)"}}) {
    EXPECT_EQ(WebView::ForLog(c.url), c.shown) << c.url;
  }
}

TEST(WebViewMessage, SplitsSchemePathAndArguments) {
  auto m = WebViewMessage::Parse("mathgame://open/level?id=3&name=Blue%20Sea&flag");
  EXPECT_EQ(m.scheme, "mathgame");
  EXPECT_EQ(m.path, "open/level");
  EXPECT_EQ(m.args,
            (std::map<std::string, std::string>{{"flag", ""}, {"id", "3"}, {"name", "Blue Sea"}}));
  EXPECT_EQ(WebViewMessage::Parse("nothing").scheme, "nothing");
}

TEST(WebViewModel, AnswersInLaterFramesAndKeepsItsOwnChecks) {
  testing::Harness h;
  h.RegisterScene("Main", 0, [](Scene&) {});
  h.Launch();
  auto* view = GameObject::Create("View")->AddComponent<WebView>();
  std::vector<std::string> seen;
  view->OnPageStarted.Add([&](const std::string& u) { seen.push_back("start " + u); });
  view->OnPageFinished.Add(
      [&](int code, const std::string&) { seen.push_back(std::to_string(code)); });
  view->Load("http://example.org/");  // no check installed: https only
  view->Load("https://example.org/a");
  EXPECT_TRUE(seen.empty());
  h.Step(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"start https://example.org/a", "200"}));
  EXPECT_TRUE(h.LogContains("[WebView] refused web address: http://example.org/"));
  view->AddUrlScheme("https");  // a page's own scheme stays a navigation
  HeadlessWebView::Of(*view)->ClickLink("https://example.org/b");
  EXPECT_TRUE(view->CanGoBack());
}

}  // namespace
}  // namespace engine
