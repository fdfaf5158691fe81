// The web-page screen on the headless view: the hand-over address used once,
// refused addresses, the back key and buttons, leaving, and the errors of a
// screen without a view.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Query.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TempFolder.h"
#include "engine/web/HeadlessWebView.h"
#include "game/frame/routing/RouterManager.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/text/Phrases.h"
#include "game/media/MediaScenes.h"
#include "game/media/OfflinePage.h"
#include "game/media/WebViewController.h"

namespace game::media {
namespace {

using engine::PlayerPrefs;

std::string Active() { return engine::SceneManager::GetActiveScene().name(); }

// Gives each test a running game on a temporary data folder, with the web-page scene registered
// beside a few empty ones that serve as places to return to.
class WebViewControllerTest : public ::testing::Test {
 protected:
  // Settings are in place before SetUp launches the game. pages.example.org is the one host the
  // tests may load from.
  WebViewControllerTest() {
    engine::Settings::Set("dataDir", data.path().string());
    engine::Settings::Set("allowedWebHosts", "pages.example.org");
  }
  // Virtual, so that a derived fixture can launch with a different set of scenes.
  void SetUp() override { Launch(true); }
  // `withMaps` decides whether "All Maps", the first fallback of CloseAndBack, exists.
  void Launch(bool withMaps) {
    h.RegisterScene("Start", 0, [](engine::Scene&) {});
    h.RegisterScene("_Mapa 2 Savanna", 7, [](engine::Scene&) {});
    if (withMaps) h.RegisterScene("All Maps", 4, [](engine::Scene&) {});
    h.RegisterScene("MainScene", 1, [](engine::Scene&) {});
    RegisterWebViewScene();
    h.Launch();
  }
  // The body runs before the members are destroyed, so the store is closed while its folder still
  // exists. The reset keeps these settings out of the next test.
  ~WebViewControllerTest() override {
    PlayerPrefs::Close();
    engine::Settings::Reset();
  }

  // The step lets Start run, so the address is already taken and loading when this returns. Tests
  // that must set fields or listeners first load the scene themselves and step later. Use the
  // reference only while the scene stays loaded.
  WebViewController& Open() {
    h.LoadScene("WebView");
    h.Step();
    auto* screen = engine::Query::FirstComponent<WebViewController>();
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  // The headless backend behind the view, through which a test plays the user and the network.
  static engine::HeadlessWebView& Model(WebViewController& s) {
    return *engine::HeadlessWebView::Of(*s.WebView());
  }

  // Order matters: members are destroyed in reverse, so the driver goes before the harness it
  // refers to, and the folder goes last.
  engine::testing::TempFolder data;
  engine::testing::Harness h;
  engine::testing::InputDriver input{h};
};

TEST_F(WebViewControllerTest, TheHandedOverAddressLoadsShowsAndIsUsedOnce) {
  PlayerPrefs::SetString("WebViewUrl", "https://pages.example.org/h5/story?token=secret#top");
  auto& screen = Open();
  EXPECT_TRUE(screen.IsInitialized());
  EXPECT_EQ(screen.GetCurrentUrl(), "https://pages.example.org/h5/story?token=secret#top");
  EXPECT_TRUE(screen.WebView()->visible());
  // Gone right after the start, not just once the page has finished.
  EXPECT_FALSE(PlayerPrefs::HasKey("WebViewUrl"));
  // Gives the page time to finish, as the log line below comes from the finish event.
  h.Step(2);
  EXPECT_TRUE(h.LogContains(
      "WebViewController: 页面加载完成 - https://pages.example.org/h5/story (状态码: 200)"));
  // Host and path only: the query and fragment may carry tokens.
  EXPECT_FALSE(h.LogContains("secret"));

  screen.initialUrl = "";
  // A second visit finds no key and no starting address, so nothing loads and the view stays
  // hidden.
  auto& again = Open();
  EXPECT_EQ(again.GetCurrentUrl(), "");
  EXPECT_FALSE(again.WebView()->visible());
}

TEST_F(WebViewControllerTest, WithoutAHandedOverAddressTheStartingOneLoadsHidden) {
  struct Case {
    bool writeKey;
    bool showOnStart;
    bool shown;
  };
  // Fields in order are writeKey, showOnStart, shown. The first row is the subtle one: the key
  // exists but is empty, so initialUrl loads and the view shows although showOnStart is false.
  for (Case c : {Case{true, false, true}, Case{false, false, false}, Case{false, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.writeKey << c.showOnStart);
    if (c.writeKey) PlayerPrefs::SetString("WebViewUrl", "");
    // Loaded without a step, so Start has not yet read the fields set below.
    h.LoadScene("WebView");
    auto* screen = engine::Query::FirstComponent<WebViewController>();
    // Scene data is in place before the screen starts.
    screen->initialUrl = "https://pages.example.org/start";
    screen->showOnStart = c.showOnStart;
    h.Step();
    EXPECT_EQ(screen->GetCurrentUrl(), "https://pages.example.org/start");
    EXPECT_EQ(screen->WebView()->visible(), c.shown);
  }
}

TEST_F(WebViewControllerTest, AddressesOutsideTheAllowListNeverLoad) {
  // Covers schemes other than https, plain http on the allowed host, an https host not on the
  // list, and an allowed host with a user name and password in front.
  const std::vector<std::string> refused = {
      "javascript:alert(document.cookie)", "file:///etc/passwd",
      "data:text/html,<b>hi</b>",          "intent://scan/#Intent;scheme=zxing;end",
      "http://pages.example.org/h5",       "https://evil.example.net/h5/phish",
      "https://user:pw@pages.example.org/"};
  for (const auto& url : refused) {
    SCOPED_TRACE(url);
    // Each round must find its own warning, not one left by the address before it.
    engine::Log::Clear();
    PlayerPrefs::SetString("WebViewUrl", url);
    auto& screen = Open();
    // Extra steps, so that a load which slipped through would have time to show up in the log.
    h.Step(3);
    EXPECT_EQ(screen.GetCurrentUrl(), "");
    EXPECT_TRUE(h.LogContains("refused web address", engine::LogLevel::Warning));
    EXPECT_FALSE(h.LogContains("页面开始加载"));
  }
}

TEST_F(WebViewControllerTest, LinksInsideThePageAreCheckedToo) {
  PlayerPrefs::SetString("WebViewUrl", "https://pages.example.org/a");
  auto& screen = Open();
  auto& model = Model(screen);
  // The three links are an allowed one, one to a host not on the list and a script. Just the first
  // may join the history.
  model.ClickLink("https://pages.example.org/b");
  model.ClickLink("https://elsewhere.example.com/c");
  model.ClickLink("javascript:steal()");
  EXPECT_EQ(model.history(), (std::vector<std::string>{"https://pages.example.org/a",
                                                       "https://pages.example.org/b"}));
}

TEST_F(WebViewControllerTest, MessagesComeOnlyFromAllowedPagesAndAreLoggedWithoutTheirText) {
  PlayerPrefs::SetString("WebViewUrl", "https://pages.example.org/a");
  auto& screen = Open();
  std::vector<std::string> paths;
  screen.OnMessageReceived.Add([&](const engine::WebViewMessage& m) { paths.push_back(m.path); });
  // Without a registered scheme the link would be an ordinary address; with it, the click arrives
  // as a message.
  screen.AddUrlScheme("mathgame");
  Model(screen).ClickLink("mathgame://close?secret=1");
  EXPECT_EQ(paths, (std::vector<std::string>{"close"}));
  EXPECT_TRUE(
      h.LogContains("收到网页消息 - Scheme: mathgame, Path: close, RawMessage: (25 bytes)"));
  EXPECT_FALSE(h.LogContains("secret=1"));
  // Same scheme, but the page comes from a string with an empty base address, so the click must
  // add nothing to `paths`.
  screen.LoadHTMLString("<a href='mathgame://x'>x</a>", "");
  h.Step(2);
  Model(screen).ClickLink("mathgame://x");
  EXPECT_EQ(paths.size(), 1u);  // a page of no allowed host
}

TEST_F(WebViewControllerTest, TheBackKeyGoesBackThenLeaves) {
  // Set by hand because Open loads the scene directly, not by way of the router.
  Game::Routing::RouterManager::Instance().lastSceneName = "_Mapa 2 Savanna";
  PlayerPrefs::SetString("WebViewUrl", "https://pages.example.org/a");
  auto& screen = Open();
  auto* back = engine::GameObject::Find("BtnBack")->GetComponent<engine::ui::Button>();
  h.Step();
  // One page in the history, so there is nothing to go back to.
  EXPECT_FALSE(back->interactable());
  Model(screen).ClickLink("https://pages.example.org/b");
  // The buttons are refreshed in Update, so the new history reaches them with the next step.
  h.Step();
  EXPECT_TRUE(back->interactable());
  EXPECT_TRUE(
      engine::GameObject::Find("BtnClose")->GetComponent<engine::ui::Button>()->interactable());
  EXPECT_TRUE(
      engine::GameObject::Find("BtnReload")->GetComponent<engine::ui::Button>()->interactable());
  input.BackKey();
  EXPECT_EQ(screen.GetCurrentUrl(), "https://pages.example.org/a");
  // Going back keeps page b ahead in the history.
  EXPECT_TRUE(screen.CanGoForward());
  // Now on the first page, the same key leaves the scene instead.
  input.BackKey();
  h.Step();
  EXPECT_EQ(Active(), "_Mapa 2 Savanna");
  EXPECT_TRUE(h.LogContains("[WebViewController] CloseAndBack: 返回上一个场景: _Mapa 2 Savanna"));
  // Shows that the router did the navigation: it noted the scene being left.
  EXPECT_EQ(Game::Routing::RouterManager::Instance().lastSceneName, "WebView");
}

TEST_F(WebViewControllerTest, ClosingWithoutAPreviousSceneLoadsTheMaps) {
  // Two ways of having nowhere to return to: no last scene at all, and a last scene that is this
  // one.
  for (const std::string last : {"", "WebView"}) {
    SCOPED_TRACE(last);
    engine::Log::Clear();
    auto& screen = Open();
    // Written after Open, so the way into the scene cannot overwrite it.
    Game::Routing::RouterManager::Instance().lastSceneName = last;
    screen.CloseAndBack();
    // The view hides at once, while the scene changes with the next step.
    EXPECT_FALSE(screen.WebView()->visible());
    h.Step();
    EXPECT_EQ(Active(), "All Maps");
    EXPECT_TRUE(
        h.LogContains("[WebViewController] CloseAndBack: "
                      "未获取到上一个场景名（RouterManager.lastSceneName为空），尝试兜底跳转。",
                      engine::LogLevel::Warning));
    // The first fallback worked, so the error that precedes the second must be absent.
    EXPECT_FALSE(h.LogContains("兜底跳转失败"));
  }
}

// The same fixture without "All Maps", which forces CloseAndBack on to its second fallback.
class WebViewWithoutMapsTest : public WebViewControllerTest {
 protected:
  void SetUp() override { Launch(false); }
};

// No last scene is set and the maps are not registered, so MainScene is what remains, and the log
// must carry the error.
TEST_F(WebViewWithoutMapsTest, ClosingFallsBackToTheHubWhenTheMapsCannotLoad) {
  auto& screen = Open();
  screen.CloseAndBack();
  h.Step();
  EXPECT_EQ(Active(), "MainScene");
  EXPECT_TRUE(
      h.LogContains("[WebViewController] CloseAndBack: 兜底跳转失败: ", engine::LogLevel::Error));
}

TEST_F(WebViewControllerTest, PageEventsAreForwardedAfterTheScreensOwnHandling) {
  PlayerPrefs::SetString("WebViewUrl", "https://pages.example.org/a");
  // Not stepped yet: the listeners below have to be in place before Start loads the page, or the
  // first events would be missed.
  h.LoadScene("WebView");
  auto* screen = engine::Query::FirstComponent<WebViewController>();
  std::vector<std::string> seen;
  screen->OnPageStarted.Add([&](const std::string&) { seen.push_back("started"); });
  screen->OnLoadingChanged.Add([&](bool on) { seen.push_back(on ? "loading" : "loaded"); });
  screen->OnPageFinished.Add(
      [&](int code, const std::string&) { seen.push_back(std::to_string(code)); });
  screen->OnPageError.Add(
      [&](int code, const std::string&) { seen.push_back("error " + std::to_string(code)); });
  screen->OnWebViewClosed.Add([&] { seen.push_back("closed"); });
  screen->OnOrientationChanged.Add([&](engine::ScreenOrientation) { seen.push_back("turned"); });
  h.Step(3);
  // Makes the reload fail, so one test sees both the good and the bad sequence.
  Model(*screen).FailNextLoad(-1009, "offline");
  screen->Reload();
  h.Step(2);
  // Closes the view as the toolbar's done button would; this goes through OnShouldClose and raises
  // "closed".
  EXPECT_TRUE(Model(*screen).PressDone());
  screen->WebView()->NotifyOrientationChanged(engine::ScreenOrientation::Portrait);
  // The first four entries are the good load, the next four the failed reload. In both, the
  // loading change comes ahead of the page event. The last two come from the done button and the
  // rotation.
  EXPECT_EQ(seen,
            (std::vector<std::string>{"loading", "started", "loaded", "200", "loading", "started",
                                      "loaded", "error -1009", "closed", "turned"}));
  EXPECT_TRUE(h.LogContains("WebViewController: 页面加载错误 - offline (错误码: -1009)",
                            engine::LogLevel::Error));
  EXPECT_TRUE(h.LogContains("WebViewController: 屏幕方向改变 - Portrait"));
  EXPECT_FALSE(screen->WebView()->visible());
  // Closing the view by its own button hides it but does not change scene.
  EXPECT_EQ(Active(), "WebView");
}

// A page that cannot load shows a friendly note in the chosen language, not
// the browser's error text, at every failure and over the failed page: it
// is no page of the history, so Reload tries the address again and back
// goes where it would have gone.
TEST_F(WebViewControllerTest, AFailedPageShowsTheOfflineNoteOverItself) {
  PlayerPrefs::SetString("WebViewUrl", "https://pages.example.org/a");
  h.LoadScene("WebView");
  auto* screen = engine::Query::FirstComponent<WebViewController>();
  h.Step(3);
  auto& model = Model(*screen);
  // Two failures in two languages: the note must be built anew each time, not kept from the first.
  const std::pair<const char*, const char*> tries[] = {{"_en", "https://pages.example.org/b"},
                                                       {"_ch", "https://pages.example.org/c"}};
  for (const auto& [language, url] : tries) {
    SCOPED_TRACE(language);
    game::frame::LanguageManager::chosenLanguage = language;
    // The message has a recognisable text, so the check below can prove that it stays off the
    // page.
    model.FailNextLoad(-1009, "Error resolving pages.example.org");
    screen->LoadUrl(url);
    h.Step(2);
    ASSERT_TRUE(model.showsErrorPage());
    EXPECT_NE(model.lastHtml().find(game::frame::Phrases::Say(OfflinePage::kTitle)),
              std::string::npos);
    EXPECT_EQ(model.lastHtml().find("Error resolving"), std::string::npos);
    // The note does not replace the address, which is what lets Reload try it again.
    EXPECT_EQ(screen->GetCurrentUrl(), url);
  }
  // The language is a static value, so it is set back for whatever runs next.
  game::frame::LanguageManager::chosenLanguage = "_en";
  // Both failed pages are listed and the notes are not.
  EXPECT_EQ(model.history(), (std::vector<std::string>{"https://pages.example.org/a",
                                                       "https://pages.example.org/b",
                                                       "https://pages.example.org/c"}));

  screen->Reload();  // the network is back
  h.Step(2);
  EXPECT_FALSE(model.showsErrorPage());
  EXPECT_TRUE(h.LogContains("页面加载完成 - https://pages.example.org/c (状态码: 200)"));
  // From c this must reach b, the page before it, even though b had failed when it was loaded.
  input.BackKey();
  h.Step(2);
  EXPECT_EQ(screen->GetCurrentUrl(), "https://pages.example.org/b");
  EXPECT_EQ(Active(), "WebView");
}

TEST_F(WebViewControllerTest, BackOnAFailedFirstPageLeavesTheScreen) {
  Game::Routing::RouterManager::Instance().lastSceneName = "_Mapa 2 Savanna";
  PlayerPrefs::SetString("WebViewUrl", "https://pages.example.org/a");
  h.LoadScene("WebView");
  auto* screen = engine::Query::FirstComponent<WebViewController>();
  // Armed before the first step, as Start is what begins the load.
  Model(*screen).FailNextLoad(-1009, "offline");
  h.Step(3);
  ASSERT_TRUE(Model(*screen).showsErrorPage());
  // The note over the first page adds no history, so the back key has to leave instead of going
  // back.
  EXPECT_FALSE(screen->CanGoBack());
  input.BackKey();
  h.Step(3);
  EXPECT_EQ(Active(), "_Mapa 2 Savanna");
}

TEST_F(WebViewControllerTest, FrameAlphaAndRotation) {
  auto& screen = Open();
  // One value above and one below the range, each pulled to its nearest end.
  screen.SetAlpha(1.5f);
  EXPECT_EQ(Model(screen).look().alpha, 1.f);
  screen.SetAlpha(-0.2f);
  EXPECT_EQ(Model(screen).look().alpha, 0.f);
  screen.SetFullScreen(true);
  EXPECT_EQ(Model(screen).frame().width, float(engine::Screen::width()));
  // Ends full-screen mode, so the rotation that follows must leave x at 10 and the height at 400.
  screen.SetFrame(10, 20, 300, 400);
  screen.WebView()->NotifyOrientationChanged(engine::ScreenOrientation::LandscapeLeft);
  EXPECT_EQ(Model(screen).frame().x, 10.f);
  EXPECT_EQ(Model(screen).frame().height, 400.f);
}

TEST_F(WebViewControllerTest, RemoteDebuggingNeedsTheDeveloperSettingAndWindowsStayClosed) {
  // enableDebugging is true in both rounds, so the setting alone decides the outcome.
  for (bool setting : {false, true}) {
    engine::Settings::Set("webViewDebugging", setting);
    h.LoadScene("WebView");
    auto* screen = engine::Query::FirstComponent<WebViewController>();
    // Set ahead of the step because ApplySettings reads it during Start.
    screen->enableDebugging = true;
    h.Step();
    EXPECT_EQ(Model(*screen).globals().remoteDebugging, setting);
    EXPECT_FALSE(Model(*screen).globals().javaScriptCanOpenWindows);
    EXPECT_TRUE(Model(*screen).globals().javaScriptEnabled);
  }
}

TEST_F(WebViewControllerTest, DisablingTheScreenHidesTheViewAndEnablingShowsIt) {
  PlayerPrefs::SetString("WebViewUrl", "https://pages.example.org/a");
  auto& screen = Open();
  // Goes through OnDisable and OnEnable, which act here because Open has already let the screen
  // start.
  screen.gameObject()->SetActive(false);
  EXPECT_FALSE(Model(screen).visible());
  screen.gameObject()->SetActive(true);
  EXPECT_TRUE(Model(screen).visible());
}

TEST_F(WebViewControllerTest, WithoutAViewEveryOperationLogsItsErrorAndCloseStillLeaves) {
  // The component sits on an object with no view beside it, so Awake finds none.
  h.RegisterScene("Bare", 52, [](engine::Scene&) {
    engine::GameObject::Create("Page")->AddComponent<WebViewController>();
  });
  h.LoadScene("Bare");
  h.Step();
  auto* s = engine::Query::FirstComponent<WebViewController>();
  // Start gave up, yet the object remains and its methods can still be called.
  EXPECT_FALSE(s->IsInitialized());
  EXPECT_TRUE(h.LogContains("未找到 WebView 组件，无法初始化", engine::LogLevel::Error));
  // Each operation is paired with the words it hands to Require. An operation added with a new
  // guard belongs in this list too.
  const std::vector<std::pair<std::function<void()>, std::string>> ops = {
      {[&] { EXPECT_FALSE(s->Show()); }, "显示"},
      {[&] { EXPECT_FALSE(s->Hide()); }, "隐藏"},
      {[&] { s->LoadUrl("https://pages.example.org/"); }, "加载URL"},
      {[&] { s->LoadHTMLString("<p/>", ""); }, "加载HTML"},
      {[&] { s->Reload(); }, "重新加载"},
      {[&] { s->Stop(); }, "停止"},
      {[&] { s->GoBack(); }, "返回"},
      {[&] { s->GoForward(); }, "前进"},
      {[&] { s->EvaluateJavaScript("1"); }, "执行JavaScript"},
      {[&] { s->AddJavaScript("1"); }, "添加JavaScript"},
      {[&] { s->AddUrlScheme("x"); }, "添加URL Scheme"},
      {[&] { s->RemoveUrlScheme("x"); }, "移除URL Scheme"},
      {[&] { s->SetFrame(0, 0, 1, 1); }, "设置Frame"},
      {[&] { s->UpdateFrame(); }, "更新Frame"},
      {[&] { s->SetBackgroundColor({}); }, "设置背景颜色"},
      {[&] { s->SetAlpha(1); }, "设置透明度"},
      {[&] { s->ClearCache(); }, "清理缓存"}};
  for (const auto& [op, what] : ops) {
    // Cleared each time so that an operation cannot pass on the error of another.
    engine::Log::Clear();
    op();
    EXPECT_TRUE(
        h.LogContains("WebViewController: WebView未初始化，无法" + what, engine::LogLevel::Error))
        << what;
  }
  // The queries answer with an empty string or false instead of logging an error.
  EXPECT_EQ(s->GetCurrentUrl(), "");
  EXPECT_FALSE(s->CanGoBack());
  // Leaving does not depend on the view; with no last scene known it takes the maps fallback.
  s->CloseAndBack();
  h.Step();
  EXPECT_EQ(Active(), "All Maps");
}

}  // namespace
}  // namespace game::media
